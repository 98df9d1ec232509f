// The friend list and friends coming and going, a friend request from
// another player, the answers to the player's whisper blocks, and the clan
// the player belongs to.
#include <algorithm>
#include <span>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/claninfomgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/partymemberinfo.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr size_t kFriendListHead = 4, kFriendRecord = 8, kFriendListNameField = 24;
constexpr int32_t kFriendAcceptWnd = 109, kFriendAcceptMsg = 95;
// The game mode's answer to a friend request (0x0208).
constexpr int32_t kModeFriendAnswerMsg = 175;
constexpr uint32_t kBlockLineColour = 0x00FFFF;
// The clan packet: its fixed head, its texts and the 24-byte names after it.
constexpr size_t kClanHead = 74, kClanNameField = 24, kClanThirdField = 16;

// 0x0201: the whole friend list; the names come from the name dictionary.
void RecvFriendList(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->ClearFriends();
    const size_t length = ChatPacketLength(args.packet);
    if (length <= kFriendListHead) return;
    const size_t count = (length - kFriendListHead) / kFriendRecord;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kFriendListHead + i * kFriendRecord;
        CPartyMemberInfo friendRecord;
        friendRecord.state = 1;
        friendRecord.accountId = static_cast<int32_t>(ChatPacketU32(args.packet, at));
        friendRecord.charId = static_cast<int32_t>(ChatPacketU32(args.packet, at + 4));
        friendRecord.charName = GetPlayerName(static_cast<uint32_t>(friendRecord.charId));
        friendRecord.offline = 1;
        data->AddFriend(friendRecord);
    }
    data->RefreshMessengerGroupWnd();
}

// 0x0206: a friend came or went (state byte 0: came).
void RecvFriendState(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const auto accountId = static_cast<int32_t>(ChatPacketU32(args.packet, 2));
    const auto charId = static_cast<int32_t>(ChatPacketU32(args.packet, 6));
    const uint8_t state = ChatPacketU8(args.packet, 10);
    const std::string name = ChatPacketField(args.packet, 11, kFriendListNameField);
    // An empty name takes the friend off the list (the client data tells the mode).
    data->SetFriendName(charId, name);
    // The byte is the friend's offline flag as it stands.
    if (data->SetFriendOnline(accountId, charId, state)) data->RefreshMessengerGroupWnd();
}

// 0x020A: a friend removed.
void RecvFriendRemoved(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (data->RemoveFriend(static_cast<int32_t>(ChatPacketU32(args.packet, 6)))) data->RefreshMessengerGroupWnd();
}

// 0x0207: another player asks to be a friend; refused at once while the
// player's account is on the yellow list or the refusal switch is on.
void RecvFriendRequest(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t accountId = ChatPacketU32(args.packet, 2);
    const uint32_t charId = ChatPacketU32(args.packet, 6);
    const std::string name = ChatPacketField(args.packet, 10, kFriendListNameField);
    const CClientData* data = InstanceCClientData();
    const bool yellow = data && IsYellowAid(static_cast<int32_t>(data->m_accountId));
    if (yellow || mode.m_refuseTrade != 0) {
        mode.SendMsg(kModeFriendAnswerMsg, accountId, charId, 0);
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->MakeWindow(kFriendAcceptWnd) : nullptr)
        window->SendMsg(nullptr, kFriendAcceptMsg, accountId, charId, reinterpret_cast<intptr_t>(name.c_str()));
}

// The line of a whisper block answer: the name, then the message of the
// kind (0 block, 1 allow) and the result; none for the other pairs.
void PrintBlockLine(const std::string& name, int32_t message) {
    if (message != 0) PrintChatLine(name + MsgStr(message), kBlockLineColour);
}

// 0x00D1: the answer to blocking or allowing the last name asked about.
void RecvWhisperBlockResult(CGameMode& mode, const GamePacketArgs& args) {
    ShowChatWindow();
    mode.m_commandFlag = 0;
    const uint8_t kind = ChatPacketU8(args.packet, 2), result = ChatPacketU8(args.packet, 3);
    static constexpr int32_t kLines[2][3] = {{0, 194, 195}, {196, 197, 198}};
    PrintBlockLine(mode.m_lastCommand, kind < 2 && result < 3 ? kLines[kind][result] : 0);
}

// 0x0AE1: the same answer naming the name itself.
void RecvWhisperBlockNameResult(CGameMode& mode, const GamePacketArgs& args) {
    ShowChatWindow();
    const std::string name = ChatPacketField(args.packet, 2, kFriendListNameField);
    mode.m_commandFlag = 0;
    const uint8_t kind = ChatPacketU8(args.packet, 26), result = ChatPacketU8(args.packet, 27);
    static constexpr int32_t kLines[2][3] = {{3389, 3390, 3391}, {3392, 3393, 3394}};
    PrintBlockLine(name, kind < 2 && result < 3 ? kLines[kind][result] : 0);
}

// 0x0989: the player left the clan.
void RecvClanLeft(CGameMode& mode, const GamePacketArgs&) {
    if (CClanInfoMgr* clan = InstanceCClanInfoMgr()) clan->Reset();
    // The player's status mark (the gauge pair the clan status sets) goes.
    if (CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr) player->SetGaugeInfo(0, 0);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshClanWindow();
}

// 0x098A: the player's clan, its master and the clans it is allied with
// (kind 0) or fights (kind 1); the names never run past the packet.
void RecvClanInfo(CGameMode&, const GamePacketArgs& args) {
    CClanInfoMgr* clan = InstanceCClanInfoMgr();
    if (!clan) return;
    const std::span<const uint8_t> packet = args.packet;
    clan->Reset();
    clan->m_hasClan = true;
    clan->m_clanId = static_cast<int32_t>(ChatPacketU32(packet, 4));
    clan->m_clanName = ChatPacketField(packet, 8, kClanNameField);
    clan->m_masterName = ChatPacketField(packet, 32, kClanNameField);
    clan->m_clanMap = ChatPacketField(packet, 56, kClanThirdField);
    const size_t allies = ChatPacketU8(packet, 72), hostile = ChatPacketU8(packet, 73);
    const size_t length = ChatPacketLength(packet);
    const size_t room = length > kClanHead ? (length - kClanHead) / kClanNameField : 0;
    const size_t names = std::min(allies + hostile, room);
    for (size_t i = 0; i < names; ++i)
        clan->m_relations.push_back({i < allies ? 0 : 1, ChatPacketField(packet, kClanHead + i * kClanNameField, kClanNameField)});
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RefreshClanWindow();
}

constexpr GameHandlerRoutine kFriendListHandlers[] = {
    {"RecvFriendList", RecvFriendList},
    {"RecvFriendState", RecvFriendState},
    {"RecvFriendRemoved", RecvFriendRemoved},
    {"RecvFriendRequest", RecvFriendRequest},
    {"RecvWhisperBlockResult", RecvWhisperBlockResult},
    {"RecvWhisperBlockNameResult", RecvWhisperBlockNameResult},
    {"RecvClanLeft", RecvClanLeft},
    {"RecvClanInfo", RecvClanInfo},
};

}  // namespace

std::span<const GameHandlerRoutine> FriendListHandlerRoutines() { return kFriendListHandlers; }
