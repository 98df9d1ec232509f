// The lines of the actor popup menu: what each line's command does with the
// player (or companion) the menu was opened for — trade, party and guild
// invitations, whispers and their blocks, the administrators' tools, the
// companions' commands and windows, the character's display code copied —
// and the short menu of a name shown in a whisper window.
#include <cstdio>
#include <memory>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamerequest.h"
#include "platform/clipboard.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uicntwnd.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uinormalmb.h"

namespace {

constexpr int32_t kLineChosenMsg = 24, kLineNameMsg = 101;
// The codes a menu line may carry.
constexpr int32_t kFirstMenuCode = 4, kLastMenuCode = 65;
constexpr int32_t kLinePetMsg = 150, kLineHomunMsg = 184, kLineMercMsg = 186;
constexpr int32_t kLineStorageWnd = 33, kLineNpcTalkWnd = 16, kLineNpcChoiceWnd = 17;
constexpr int32_t kLineMailComposeWnd = 264, kLineBlockListWnd = 103, kLineBlockListMsg = 34;
constexpr int32_t kLinePetInfoWnd = 88, kLineHomunInfoWnd = 113, kLineMercInfoWnd = 125;
constexpr int32_t kLineConfirmText = 601;
constexpr int32_t kLineMailRefusal = 2985;
constexpr uint32_t kLineRed = 255, kLineRefusedColour = 0x00FFFFFF, kLineCopiedColour = 0x0064FFFF;
constexpr int32_t kLineYesButton = 171;
// The player actor's option word that rules out trading.
constexpr int32_t kLineNoTradeOption = 2;
// The whisper window's message that makes it ask for its partner's name again.
constexpr int32_t kLineWhisperNameMsg = 48;
// The AI command that stops a companion.
constexpr int32_t kLineAiStop = 9;

// The yes/no box whose yes runs the handler.
void MenuConfirm(UIWindowMgr& windows, UINormalMB::ButtonHandler handler) {
    auto box = std::make_unique<UINormalMB>();
    box->Setup(nullptr, MsgStr(kLineConfirmText), 2, 1, nullptr, 280, 120);
    box->SetButtonHandler(kLineYesButton, handler);
    windows.AddWindow(std::move(box));
}

void MenuToggleWindow(UIWindowMgr& windows, int32_t id) {
    if (windows.GetWindow(id))
        windows.DeleteWindow(id);
    else
        windows.MakeWindow(id);
}

// The display code of the target's character; empty when it is no player character.
std::string MenuDisplayCode(CGameMode& mode) {
    CGameActor* actor = mode.m_world ? mode.m_world->GetGameActorByAID(static_cast<uint32_t>(mode.m_contextMenuActorId))
                                     : nullptr;
    const CPc* pc = dynamic_cast<const CPc*>(actor);
    return pc ? CClientData::MakeDisplayCode(pc->m_gid) : std::string();
}

// Code 57: the code goes to the clipboard as text; nothing is said when the
// clipboard cannot be had.
void MenuCopyDisplayCode(CGameMode& mode) {
    const std::string code = MenuDisplayCode(mode);
    if (code.empty() || !platform::OpenClipboard(nullptr)) return;
    platform::EmptyClipboard();
    platform::SetClipboardText(0, code);
    platform::CloseClipboard();
    ShowChatWindow();
    PrintChatLine("C-Code copied to clipboard", kLineCopiedColour);
}

// Codes 39 and 41: a companion whose script runs is told to stop.
void MenuStopCompanion(CGameMode& mode, int32_t actorId, int32_t side) {
    CGameActor* companion = mode.m_world ? mode.m_world->GetGameActorByAID(static_cast<uint32_t>(actorId)) : nullptr;
    if (!companion || !companion->GetAiHost(side)) return;
    AI_COMMAND stop;
    stop.command = kLineAiStop;
    companion->SetAiCommand(stop, side);
}

void MenuRun(CGameMode& mode, int32_t code) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CClientData* data = InstanceCClientData();
    if (!windows) return;
    const int32_t target = mode.m_contextMenuActorId;
    // The target's name, asked for only by the lines that need it.
    auto targetName = [&] {
        std::string name;
        mode.GetActorName(target, name);
        return name;
    };
    const int32_t ownAid = data ? static_cast<int32_t>(data->m_accountId) : 0;
    const bool admin = data && IsAdminAid(ownAid);
    switch (code) {
        case 4: {
            if (mode.m_interactionBlock == 1 || windows->GetWindow(kLineNpcTalkWnd) ||
                windows->GetWindow(kLineNpcChoiceWnd)) {
                PrintChatLine(MsgStr(1923), kLineRefusedColour);
                return;
            }
            const CGameActor* self = mode.m_world ? mode.m_world->m_player : nullptr;
            if (self && self->m_optionWord == kLineNoTradeOption) return;
            mode.SendMsg(49, target);
            return;
        }
        case 5: {
            const std::string name = targetName();
            mode.SendMsg(59, reinterpret_cast<intptr_t>(name.c_str()));
            return;
        }
        case 10: windows->SendNameRequest(targetName().c_str()); return;
        case 11:
            if (UIWindow* whisper = windows->FindWhisperWnd(mode.m_contextName))
                whisper->SendMsg(nullptr, kLineWhisperNameMsg);
            return;
        case 12:
        case 13: {
            // Block or allow the target's whispers: the map server hears it
            // and the account's list follows.
            const bool block = code == 12;
            const std::string name = targetName();
            const std::string args[3] = {name, {}, {}};
            mode.ExecuteCommand(block ? kWhisperBlockCommand : kWhisperAllowCommand, args);
            if (CWhisperBlockMgr* blocks = InstanceCWhisperBlockMgr()) {
                if (block)
                    blocks->Add(name);
                else
                    blocks->Remove(name);
            }
            // What the blocked actor says in view is dropped by its id.
            if (data) {
                if (block)
                    data->AddBlockedActor(target);
                else
                    data->RemoveBlockedActor(target);
            }
            return;
        }
        case 20: {
            const std::string name = targetName();
            std::string tag;
            if (data && data->IsFriendName(name))
                tag = MsgStr(102);
            else if (data && data->IsGuildMemberAid(target))
                tag = "GuildMember";
            const std::string code20 = MenuDisplayCode(mode);
            windows->SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>(name.c_str()),
                             reinterpret_cast<intptr_t>(tag.empty() ? nullptr : tag.c_str()),
                             reinterpret_cast<intptr_t>(code20.c_str()));
            return;
        }
        case 21: windows->SendNameRequest(mode.m_contextName.c_str()); return;
        case 22: mode.SendMsg(115, target); return;
        case 23:
            if (data && IsYellowAid(ownAid)) OpenModeCountBox(*windows, 151, 389);
            return;
        case 24:
            if (admin) OpenModeCountBox(*windows, 152, 390);
            return;
        case 25: mode.SendMsg(119, target); return;
        case 26: mode.SendMsg(125, target); return;
        case 28: mode.SendMsg(14, target); return;
        case 29:
            if (windows->GetWindow(kLineMailComposeWnd)) {
                PrintChatLine(MsgStr(kLineMailRefusal), kLineRed);
                return;
            }
            MenuConfirm(*windows, &CGameMode::ConfirmMessage150);
            return;
        case 30: mode.SendMsg(kLinePetMsg, 2); return;
        case 31: mode.SendMsg(kLinePetMsg, 3); return;
        case 32: mode.SendMsg(kLinePetMsg, 4); return;
        case 33:
            mode.SendMsg(kLinePetMsg, 0);
            MenuToggleWindow(*windows, kLinePetInfoWnd);
            return;
        case 34: {
            char line[128];
            std::snprintf(line, sizeof line, "%s : %d (GID)", data ? data->GetCharName() : "", target);
            if (g_language) {
                g_language->ClearInput();
                g_language->InsertText(line);
            }
            return;
        }
        case 35:
            if (UIWindow* list = windows->MakeWindow(kLineBlockListWnd)) list->SendMsg(nullptr, kLineBlockListMsg, target);
            return;
        case 36: mode.SendMsg(179, target); return;
        case 37:
            mode.SendMsg(kLineHomunMsg, 0);
            MenuToggleWindow(*windows, kLineHomunInfoWnd);
            return;
        case 38: MenuConfirm(*windows, &CGameMode::ConfirmMessage184); return;
        case 39:
            if (data) MenuStopCompanion(mode, data->m_homun.actorId, 0);
            if (mode.m_world) mode.m_world->ClearTargetIds();
            return;
        case 40:
            mode.SendMsg(kLineMercMsg, 1);
            MenuToggleWindow(*windows, kLineMercInfoWnd);
            return;
        case 41:
            if (data) MenuStopCompanion(mode, data->m_merc.actorId, 1);
            return;
        case 42: GameRequest(0x02D6).U32(2, static_cast<uint32_t>(target)).Send(); return;
        case 44:
            if (admin) GameRequest(0x07F5).U32(2, static_cast<uint32_t>(target)).Send();
            return;
        case 57: MenuCopyDisplayCode(mode); return;
        case 58: {
            const std::string name = targetName();
            mode.SendMsg(268, reinterpret_cast<intptr_t>(name.c_str()));
            return;
        }
        case 65: GameRequest(0x0AF9).U32(2, static_cast<uint32_t>(target)).Send(); return;
        default: return;
    }
}

}  // namespace

bool HandleContextMenuMsg(CGameMode& mode, int32_t message, intptr_t v1) {
    if (message == kLineNameMsg) {
        mode.m_contextName = v1 ? reinterpret_cast<const char*>(v1) : "";
        mode.m_contextMenuItems = {11, 21};
        return true;
    }
    if (message != kLineChosenMsg) return false;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->GetWindow(UIMenuWnd::kWindowId)) windows->DeleteWindow(UIMenuWnd::kWindowId);
    if (windows && windows->GetWindow(kLineStorageWnd)) return true;
    if (v1 < 0 || static_cast<size_t>(v1) >= mode.m_contextMenuItems.size()) return true;
    const int32_t code = mode.m_contextMenuItems[static_cast<size_t>(v1)];
    if (code < kFirstMenuCode || code > kLastMenuCode) return true;
    MenuRun(mode, code);
    return true;
}
