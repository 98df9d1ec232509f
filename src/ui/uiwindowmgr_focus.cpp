// Moving the keyboard focus onto the chat line.
#include <vector>

#include "ui/controls/uieditctrl.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kFocusChatWindowId = 1;

// The first shown edit line inside a window; null for none.
// A window's own shown edit lines come before those of its children: a
// control that keeps an edit of its own (a tab strip's rename line) must not
// take the keys meant for the window's input line.
UIEditCtrl* FocusFirstEditLineIn(UIWindow& window) {
    for (const auto& child : window.Children())
        if (auto* edit = dynamic_cast<UIEditCtrl*>(child.get()); edit && edit->GetShow()) return edit;
    for (const auto& child : window.Children())
        if (child->GetShow() && !dynamic_cast<UIEditCtrl*>(child.get()))
            if (UIEditCtrl* inner = FocusFirstEditLineIn(*child)) return inner;
    return nullptr;
}

}  // namespace

void UIWindowMgr::FocusChatEdit() {
    UIWindow* chat = GetWindow(kFocusChatWindowId);
    if (UIEditCtrl* line = chat ? FocusFirstEditLineIn(*chat) : nullptr) SetFocus(line);
}
