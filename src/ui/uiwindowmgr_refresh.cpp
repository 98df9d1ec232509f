#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// The inventory, the shortcut bar, the quick slots and the barter market: the
// windows that show the inventory's items.
constexpr int32_t kRefreshedItemWindowIds[] = {8, 36, 159, 334};
constexpr int32_t kItemWindowReloadMessage = 23;
}  // namespace

void UIWindowMgr::RefreshItemWindows() {
    for (int32_t id : kRefreshedItemWindowIds) {
        if (UIWindow* window = GetWindow(id)) window->SendMsg(nullptr, kItemWindowReloadMessage);
    }
}
