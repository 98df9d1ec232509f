/*
 * Shows an item in the information window and then, when a worn counterpart is found, fills the
 * comparison window through the same message.
 */
#include "ui/controls/iteminfowindows.h"

#include "clientdata/clientdata.h"
#include "clientdata/inventoryoptions.h"
#include "clientdata/itemrecord.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace iteminfo {

void ShowItemInformation(UIWindow* sender, const ITEM_RECORD& item, bool noCompare) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    UIWindow* info = windows->MakeWindow(kInfoWndId);
    if (!info) return;
    info->SendMsg(sender, kMsgShow, reinterpret_cast<intptr_t>(&item), 0, noCompare ? kShowAlone : 0);
    // The window is looked up again because handling the message may have closed it; without it no
    // comparison is shown.
    if (noCompare || g_itemCompare == 0 || !windows->GetWindow(kInfoWndId)) return;
    CClientData* data = InstanceCClientData();
    const ITEM_RECORD* worn = data ? data->FindEquipItemFor(item) : nullptr;
    if (!worn) return;
    // A copy keeps the record steady while the second window is made and filled.
    const ITEM_RECORD shown = *worn;
    if (UIWindow* comparison = windows->MakeWindow(kCompareWndId))
        comparison->SendMsg(sender, kMsgShow, reinterpret_cast<intptr_t>(&shown), 1);
    else
        windows->DeleteWindow(kCompareWndId);
}

}  // namespace iteminfo
