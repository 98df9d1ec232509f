// The lines of the actor popup menu that act on the player's companions:
// feeding and dismissing confirmations in a plain message box, the pet's
// commands and the information windows of the pet and the homunculus; and
// the lines that block or allow another player's whispers.
#include <memory>
#include <string>

#include "base/msgstringtable.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinormalmb.h"

namespace {

constexpr int32_t kMenuChosenMsg = 24;
constexpr int32_t kMenuPetMsg = 150, kMenuHomunMsg = 184;
constexpr int32_t kMenuMailComposeWnd = 264;
constexpr int32_t kMenuPetInfoWnd = 88, kMenuHomunInfoWnd = 113;
constexpr int32_t kMenuConfirmText = 601;
constexpr int32_t kMenuMailRefusal = 2985;
constexpr uint32_t kMenuRed = 255;
constexpr int32_t kMenuYesButton = 171;

// The yes/no box whose yes runs the handler.
void MenuConfirm(UIWindowMgr& windows, UINormalMB::ButtonHandler handler) {
    auto box = std::make_unique<UINormalMB>();
    box->Setup(nullptr, MsgStr(kMenuConfirmText), 2, 1, kGameBoxCaption, 280, 120);
    box->SetButtonHandler(kMenuYesButton, handler);
    windows.AddWindow(std::move(box));
}

void MenuToggleWindow(UIWindowMgr& windows, int32_t id) {
    if (windows.GetWindow(id))
        windows.DeleteWindow(id);
    else
        windows.MakeWindow(id);
}

}  // namespace

bool HandleContextMenuMsg(CGameMode& mode, int32_t message, intptr_t v1) {
    if (message != kMenuChosenMsg) return false;
    if (v1 < 0 || static_cast<size_t>(v1) >= mode.m_contextMenuItems.size()) return true;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (mode.m_contextMenuItems[static_cast<size_t>(v1)]) {
        case 29:
            if (!windows) return true;
            if (windows->GetWindow(kMenuMailComposeWnd)) {
                windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kMenuMailRefusal)),
                                 kMenuRed, 0);
                return true;
            }
            MenuConfirm(*windows, &CGameMode::ConfirmMessage150);
            return true;
        case 12:
        case 13: {
            // Block or allow the target's whispers: the map server hears it
            // and the account's list follows.
            std::string name;
            mode.GetActorName(mode.m_contextMenuActorId, name);
            const bool block = mode.m_contextMenuItems[static_cast<size_t>(v1)] == 12;
            const std::string args[3] = {name, {}, {}};
            mode.ExecuteCommand(block ? kWhisperBlockCommand : kWhisperAllowCommand, args);
            if (CWhisperBlockMgr* blocks = InstanceCWhisperBlockMgr()) {
                if (block)
                    blocks->Add(name);
                else
                    blocks->Remove(name);
            }
            return true;
        }
        case 30: mode.SendMsg(kMenuPetMsg, 2); return true;
        case 31: mode.SendMsg(kMenuPetMsg, 3); return true;
        case 32: mode.SendMsg(kMenuPetMsg, 4); return true;
        case 33:
            mode.SendMsg(kMenuPetMsg, 0);
            if (windows) MenuToggleWindow(*windows, kMenuPetInfoWnd);
            return true;
        case 37:
            mode.SendMsg(kMenuHomunMsg, 0);
            if (windows) MenuToggleWindow(*windows, kMenuHomunInfoWnd);
            return true;
        case 38:
            if (windows) MenuConfirm(*windows, &CGameMode::ConfirmMessage184);
            return true;
        default:
            // The other lines belong to the window-message requests.
            return true;
    }
}
