// Moving the keyboard focus onto the chat line.
#include <vector>

#include "ui/controls/uieditctrl.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kFocusChatWindowId = 1;

// The first edit line inside a window, depth first; null for none.
UIEditCtrl* FocusFirstEditLineIn(UIWindow& window) {
    for (const auto& child : window.Children()) {
        if (auto* edit = dynamic_cast<UIEditCtrl*>(child.get())) return edit;
        if (UIEditCtrl* inner = FocusFirstEditLineIn(*child)) return inner;
    }
    return nullptr;
}

}  // namespace

void UIWindowMgr::FocusChatEdit() {
    UIWindow* chat = GetWindow(kFocusChatWindowId);
    if (UIEditCtrl* line = chat ? FocusFirstEditLineIn(*chat) : nullptr) SetFocus(line);
}
