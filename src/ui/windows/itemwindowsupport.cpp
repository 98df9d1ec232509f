#include "ui/windows/itemwindowsupport.h"

#include "app/modemgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemstorewnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uimerchantitemwnd.h"

namespace itemwindows {

namespace {
constexpr int32_t kEndDragMsg = 18;
}  // namespace

CGameMode* CurrentGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
}

DragState* CurrentDrag() {
    CGameMode* game = CurrentGameMode();
    return game ? game->m_drag.get() : nullptr;
}

void EndDrag() {
    if (CGameMode* game = CurrentGameMode()) game->SendMsg(kEndDragMsg);
}

}  // namespace itemwindows

void RegisterItemWindows() {
    RegisterItemWindow();
    RegisterEquipWindows();
    RegisterItemDropCountWindow();
    RegisterItemStoreWindow();
    RegisterMerchantItemWindow();
}
