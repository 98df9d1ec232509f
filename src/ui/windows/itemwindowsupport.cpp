/*
 * Gives the item windows their common steps: starting and ending a drag, colouring a listed name
 * and putting an item link into the focused input. Drags go through the current game mode, so
 * outside it these helpers do nothing or answer null or false. A drag starts from the window's
 * shown copy but carries the record looked up again by index in the client data.
 */
#include "ui/windows/itemwindowsupport.h"

#include "app/modemgr.h"
#include "gamemode/draginfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "platform/keystate.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemstorefindwnd.h"
#include "ui/windows/uiitemstorewnd.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uimerchantitemwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uisaydialogwnd.h"
#include "ui/windows/uivumalwnds.h"
#include "ui/windows/uiwhisperwnd.h"

namespace itemwindows {

namespace {
constexpr int32_t kEndDragMsg = 18;
}  // namespace

// The cast also yields null when the current mode is some other mode, so callers have to test the
// result.
CGameMode* CurrentGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
}

// The game mode keeps ownership of the state; null means no game mode or no drag state.
DragState* CurrentDrag() {
    CGameMode* game = CurrentGameMode();
    return game ? game->m_drag.get() : nullptr;
}

void EndDrag() {
    if (CGameMode* game = CurrentGameMode()) game->SendMsg(kEndDragMsg);
}

void DragStorageEntry(const ITEM_RECORD& shown) {
    const CClientData* data = InstanceCClientData();
    CGameMode* game = CurrentGameMode();
    if (controls::IsReplayPlaying() || shown.index == 0 || shown.flag2 != 0 || !data || !game) return;
    // Looked up afresh so that the drag carries the current count: if the window still shows 10
    // and the client data holds 7, 7 are dragged.
    const ITEM_RECORD entry = data->GetStoreItemByIndex(shown.index);
    // A move on its way marks the client data's entry; the window's copy is
    // refilled only when the storage changes, so the mark is read there too.
    if (entry.flag2 != 0) return;
    game->BeginDragItem(DragState::KIND_STORAGE, entry, entry.count, -1);
}

// The member function passed in selects which of the client data's lists is searched. A result
// with index 0 counts as not found and starts no drag.
void DragShownEntry(const ITEM_RECORD& shown, EntryByIndex byIndex, int32_t kind) {
    const CClientData* data = InstanceCClientData();
    CGameMode* game = CurrentGameMode();
    if (controls::IsReplayPlaying() || shown.index == 0 || !data || !game) return;
    const ITEM_RECORD entry = (data->*byIndex)(shown.index);
    if (entry.index != 0) game->BeginDragItem(kind, entry, entry.count, -1);
}

bool RefuseWornAmmunition() {
    CGameMode* game = CurrentGameMode();
    return game && game->IsDraggedItemLocked();
}

// Returns red in the high byte, unlike itemname::NameColour, which returns it in the low byte; the
// two results are not interchangeable.
uint32_t ListedNameColour(const ITEM_RECORD& item) {
    constexpr uint32_t kPaleGreen = 0xADFF2F, kReadableGreen = 0x669900;
    const uint32_t colour = item.GetNameColor();
    return colour == kPaleGreen ? kReadableGreen : colour;
}

void LinkItemOnShift(const ITEM_RECORD& item) {
    // The high bit of the key state means Shift is down now; the low bit is only its toggle state.
    if ((platform::GetKeyState(platform::VK_SHIFT) & 0x8000) == 0 || item.isIdentified == 0) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* focus = windows ? windows->GetFocus() : nullptr;
    if (!focus) return;
    // The input that takes the link is the one being typed in, known by its
    // id; a link never lands in an input the player is not looking at.
    switch (focus->GetId()) {
        case UIWhisperWnd::kInputId:
        case UIChatRoomWnd::kInputId:
            // Here the focused control is itself the edit that takes the link; the cases below
            // reach theirs through the chat window, the mail window or the field's parent. A
            // failed cast inserts nothing.
            if (auto* edit = dynamic_cast<UIChatEditCtrl*>(focus)) edit->InsertItemLink(item);
            return;
        case UINewChatWnd::kInputLineId:
            if (auto* chat = dynamic_cast<UINewChatWnd*>(windows->GetWindow(UINewChatWnd::kWindowId)))
                if (UIChatEditCtrl* line = chat->GetChatLine()) line->InsertItemLink(item);
            return;
        case UIVumalComposeWnd::ID_TEXT:
            if (auto* mail = dynamic_cast<UIVumalComposeWnd*>(windows->GetWindow(UIVumalComposeWnd::kWindowId)))
                mail->InsertItemLink(item);
            return;
        case UINpcTextEditDialogWnd::kFieldId:
            if (auto* question = dynamic_cast<UINpcTextEditDialogWnd*>(focus->GetParent()))
                question->InsertItemLink(item);
            return;
        default: return;
    }
}

}  // namespace itemwindows

// The windows of RegisterItemListWindows are not included here; they have their own call.
void RegisterItemWindows() {
    RegisterItemWindow();
    RegisterEquipWindows();
    RegisterItemDropCountWindow();
    RegisterItemStoreWindow();
    RegisterItemStoreFindWindow();
    RegisterMerchantItemWindow();
}
