/*
 * Carries out single client commands, each function standing alone as the entry point of one
 * command. Results are shown as chat lines, and most actions go on as messages to the game mode or
 * as windows opened and closed by the window manager; only the camera request builds its own
 * packet. What must last between two calls lives elsewhere: the log switch, its path and the nod
 * times in the game mode, the greeting in the client data, and the trace switch in the record the
 * companion AI shares.
 */
#include "gamemode/commandacts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/mercenaryai.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "platform/plainfile.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"

namespace commandacts {
namespace {

constexpr uint32_t kActHelpColour = 0xFFFF64;
constexpr uint32_t kActNoticeColour = 0xFFFF;
constexpr uint32_t kActGreetingColour = 0x1EFFFF;
constexpr int32_t kActEmotionListFirst = 605, kActEmotionListLast = 783;
// The chat log privilege, and the plain notice shown without it.
constexpr int32_t kActChatLogPrivilege = 7, kActNoPrivilegeMsg = 95;
constexpr int32_t kActChatLogMaxNumber = 999;
// "/doridori": no nod during this status; quick nods while seated.
constexpr int32_t kActNoNodStatus = 933, kActSeatedState = 6;
constexpr int32_t kActHeadLeft = 1, kActHeadRight = 2;
constexpr int32_t kActTurnMsg = 139, kActNodsMsg = 169;
constexpr uint32_t kActNodsFrom = 1501, kActNodsTo = 2999;
constexpr int32_t kActTraceOnMsg = 956, kActTraceOffMsg = 957;
// The vending set-up and own-shop windows, the chat room set-up window.
constexpr int32_t kActShopSetupWnds[] = {41, 174};
constexpr int32_t kActOwnShopWnds[] = {45, 176};
constexpr int32_t kActChatRoomSetupWnd = 27;
constexpr int32_t kActOpenShopMsg = 82, kActShopOpenMsg = 587;
}  // namespace

void ShowHelp() {
    ShowChatWindow();
    const CClientData* data = InstanceCClientData();
    // Without client data or a script bridge the help lines are left out and only the tip below
    // can appear. The script's lines count from 1, and one that fails or is empty is skipped
    // without ending the list.
    if (CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr) {
        int32_t count = 0;
        if (lua->Call("GetTableSizeForC", "s>d", "HelpMsgStr", &count))
            for (int32_t i = 1; i <= count; ++i) {
                std::string line;
                if (lua->Call("getHelpMsg", "d>s", i, &line) && !line.empty()) PrintChatLine(line, kActHelpColour);
            }
    }
    // Each branch draws a new random number, so the chances multiply. With even draws the first
    // pair comes up in 40 of 100 calls, message 760 in 24 (40% of the other 60), message 789 in 24
    // (two thirds of the remaining 36), and 12 calls give no tip.
    if (ClientRand() % 10 <= 3) {
        PrintChatLine(MsgStr(921), kActHelpColour);
        PrintChatLine(MsgStr(922), kActHelpColour);
    } else if (ClientRand() % 5 <= 1) {
        PrintChatLine(MsgStr(760), kActHelpColour);
    } else if (ClientRand() % 3 <= 1) {
        PrintChatLine(MsgStr(789), kActHelpColour);
    }
}

void ListEmotions() {
    PrintChatLine(MsgStr(kActEmotionListFirst), kActHelpColour);
    PrintChatLine(MsgStr(548), kActHelpColour);
    for (int32_t i = 555; i <= 573; ++i) PrintChatLine(MsgStr(i), kActHelpColour);
    for (int32_t i = 772; i <= 782; ++i) PrintChatLine(MsgStr(i), kActHelpColour);
    PrintChatLine(MsgStr(kActEmotionListLast), kActHelpColour);
}

std::string NextChatLogName(const std::string& folder) {
    namespace fs = std::filesystem;
    // The overloads that take an error code do not throw. A check that fails reports false, so its
    // name is treated as free. With "Chat.txt" and "Chat001.txt" present the result is
    // "Chat002.txt".
    std::error_code error;
    const fs::path base(folder);
    if (!fs::exists(base / "Chat.txt", error)) return (base / "Chat.txt").string();
    for (int32_t n = 1; n <= kActChatLogMaxNumber; ++n) {
        const fs::path name = base / FormatMsg("Chat%03d.txt", n);
        if (!fs::exists(name, error)) return name.string();
    }
    return std::string();
}

void ToggleChatLog(CGameMode& mode) {
    const CClientData* data = InstanceCClientData();
    // The privilege is asked for in both directions, so switching the log off needs it as well.
    // Missing client data counts as not having it.
    if (!data || !data->HasAccountPrivilege(kActChatLogPrivilege)) {
        PrintChatLine(MsgStr(kActNoPrivilegeMsg), kActNoticeColour);
        return;
    }
    if (mode.m_chatAutoSave) {
        mode.m_chatAutoSave = false;
        PrintChatLine("Chatting Auto Save END", kActNoticeColour);
        mode.CloseChatLog();
        mode.m_chatLogPath.clear();
        return;
    }
    mode.m_chatAutoSave = true;
    mode.m_commandState = 0;
    // The chat folder beside the program: the log's name never leaves it.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error) / "Chat";
    std::filesystem::create_directories(folder, error);
    // Only the path is settled here; this function creates the folder but not the file. Each start
    // picks a new name, so an earlier log is not continued.
    mode.m_chatLogPath = NextChatLogName(folder.string());
    PrintChatLine("Chatting Auto Save Start..", kActNoticeColour);
}

void NodHead(CGameMode& mode) {
    const CClientData* data = InstanceCClientData();
    CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr;
    if (!player || (data && data->IsPlayerStatusActive(kActNoNodStatus))) return;
    // Anything but right turns to the right, so a head that looks straight ahead goes right first
    // and then swaps sides.
    player->m_headDirection = player->m_headDirection == kActHeadRight ? kActHeadLeft : kActHeadRight;
    player->m_dirAngle = std::ceil(player->m_dirAngle);
    mode.SendMsg(kActTurnMsg, CGameMode::AngleToDirection(player->m_dirAngle), player->m_headDirection);
    if (player->m_state != kActSeatedState) return;
    uint32_t (&nods)[6] = mode.m_nodTimes;
    const uint32_t now = platform::timeGetTime();
    // The array is a sliding window of the last six nods, oldest first. Each seated nod drops the
    // oldest time and goes in at the end; nods made while not seated have already returned and
    // leave no time.
    std::copy(std::begin(nods) + 1, std::end(nods), std::begin(nods));
    nods[5] = now;
    const uint32_t span = now - nods[0];
    // A zero in the oldest slot means that fewer than six nods are stored. The span covers the
    // five gaps between six nods: 400 ms apart gives 2000 and sends the message, 200 ms apart
    // gives 1000 and does not.
    if (nods[0] != 0 && span >= kActNodsFrom && span <= kActNodsTo) {
        mode.SendMsg(kActNodsMsg);
        // Emptying the window makes the next message need six new nods; otherwise the seventh
        // quick nod could send it again.
        std::fill(std::begin(nods), std::end(nods), 0u);
    }
}

void TurnPlayer(CGameMode& mode, bool left) {
    CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr;
    if (!player) return;
    const int32_t d = player->GetDirection(player->m_dirAngle);
    // Directions run against the angle, hence 8 - d. Direction 0 turned left gives 360 + 45 = 405,
    // wrapped to 45; turned right it gives 315. For directions 0 to 7 the sum stays within 0 to
    // 405, so one correction is enough. The facing always lands on a multiple of 45.
    int32_t angle = (8 - d) * 45 + (left ? 45 : -45);
    if (angle >= 360) angle -= 360;
    if (angle < 0) angle += 360;
    player->m_dirAngle = static_cast<float>(angle);
    mode.SendMsg(kActTurnMsg, CGameMode::AngleToDirection(player->m_dirAngle), 0);
}

void SetFriendGreeting(const std::string& argument) {
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data) return;
    if (argument.empty()) {
        data->m_friendGreeting.clear();
        data->SendHiToFriends(nullptr);
        PrintChatLine("[ To Friends ] : (Hi) *^_^*", kActGreetingColour);
        return;
    }
    // The argument only decides between clearing and setting; the words come from the last chat
    // input, and the argument is used for them only when there is no window manager.
    const std::string text = windows ? windows->GetLastChatText() : argument;
    data->m_friendGreeting = "(Hi) " + text;
    // Every friend is whispered the greeting at once.
    data->SendHiToFriends(text.c_str());
    // The charset tag is added to the printed line only. The stored greeting has the "(Hi) " mark
    // without the tag, and the text given to SendHiToFriends has neither.
    const std::string prefix = g_serviceType != 0 && g_language ? g_language->GetCharsetTag(0) : std::string();
    PrintChatLine("[ To Friends ] : (Hi) " + prefix + text, kActGreetingColour);
}

void ToggleAiTrace() {
    CMercenaryAI::Shared& shared = CMercenaryAI::s_shared;
    shared.traceOn = shared.traceOn == 0 ? 1 : 0;
    ShowChatWindow();
    if (shared.traceOn) {
        // Replacing the file with nothing makes every trace start empty. Switching off leaves the
        // file as it is, so it can still be read.
        platform::WritePlainFile(CMercenaryAI::TraceFilePath(), {}, platform::PlainWrite::kReplace);
        PrintChatLine(MsgStr(kActTraceOnMsg), 0x64FFFF);
    } else {
        PrintChatLine(MsgStr(kActTraceOffMsg), 0x64FFFF);
    }
}

void OpenChatRoomSetup(CGameMode& mode) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const bool setup = windows->GetWindow(kActShopSetupWnds[0]) || windows->GetWindow(kActShopSetupWnds[1]);
    const bool ownShop = windows->GetWindow(kActOwnShopWnds[0]) || windows->GetWindow(kActOwnShopWnds[1]);
    // The order decides: an open shop of the player's own gives only the notice, even if a set-up
    // window is open too. A set-up window alone makes the game mode open the shop, and the chat
    // room window comes up only when neither is there.
    if (ownShop) windows->ShowModalMessageBox(MsgStr(kActShopOpenMsg), 0, 0, 0, 0, kGameBoxCaption, 0, 0, 0);
    else if (setup) mode.SendMsg(kActOpenShopMsg);
    else windows->MakeWindow(kActChatRoomSetupWnd);
}

void ToggleWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(id)) windows->DeleteWindow(id);
    else windows->MakeWindow(id);
}

void SendCameraValues(const std::string* args) {
    // The current view fills all three values first, so a command that names one sends the other
    // two unchanged. Without a game mode or view they stay 0.
    float values[3] = {0.0f, 0.0f, 0.0f};
    if (CModeMgr* modes = InstanceCModeMgr(); CGameMode* mode = modes ? modes->GetGameMode() : nullptr)
        if (const CView* view = mode->m_view.get()) {
            values[0] = view->m_distance;
            values[1] = view->m_rotation;
            values[2] = view->m_latitude;
        }
    const auto number = [](const std::string& text) { return std::strtof(text.c_str(), nullptr); };
    // The first argument is searched for the word, so it may hold other characters around it. With
    // a match args needs two strings, without one it needs three, each read as a number; text that
    // does not begin with a number becomes 0.
    if (args[0].find("range") != std::string::npos) values[0] = number(args[1]);
    else if (args[0].find("rotation") != std::string::npos) values[1] = number(args[1]);
    else if (args[0].find("latitude") != std::string::npos) values[2] = number(args[1]);
    else for (int i = 0; i < 3; ++i) values[i] = number(args[i]);
    GameRequest request(0x0A77);
    request.U8(2, 0);
    // The floats go out as their raw bits at offsets 3, 7 and 11, right after the byte at 2, and
    // are not rounded to whole numbers.
    for (int i = 0; i < 3; ++i) request.U32(3 + 4 * static_cast<size_t>(i), std::bit_cast<uint32_t>(values[i]));
    request.Send();
}

}  // namespace commandacts
