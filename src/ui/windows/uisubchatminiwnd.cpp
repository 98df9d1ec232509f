/*
 * Draws two toggle icons side by side and flips one on each press. The on/off flags sit in the
 * window manager, not in the window, so drawing, pressing and GetState all fetch them through the
 * same lookup. A mouse press and the kPressId command both end in Press, which flips the flag and
 * invalidates so that OnDraw picks the other picture.
 */
#include "ui/windows/uisubchatminiwnd.h"

#include <memory>
#include <string>

#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kMiniChatTransparent = 0xFFFF00FFu;
// A command to itself after a press, which nothing handles yet.
constexpr int32_t kMiniChatPressedId = 255;

std::string MiniChatIcon(const char* name) {
    return controls::UIPath((std::string("basic_interface\\") + name).c_str());
}

// The manager's state of an icon; a window without a manager shows both off.
uint8_t* MiniChatState(int32_t icon) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Any icon number other than 0 counts as the second, so the index is only ever 0 or 1.
    return windows ? &windows->m_subChatMiniStates[icon == 0 ? 0 : 1] : nullptr;
}

}  // namespace

bool UISubChatMiniWnd::GetState(int32_t icon) const {
    const uint8_t* state = MiniChatState(icon);
    return state && *state != 0;
}

void UISubChatMiniWnd::OnCreate(int32_t, int32_t) { Resize(2 * kIconSize, kIconSize); }

void UISubChatMiniWnd::OnDraw() {
    ClearDC(kMiniChatTransparent);
    if (CBitmapRes* first = controls::LoadUIBitmap(MiniChatIcon(GetState(0) ? "st_a.tga" : "st_b.tga")))
        DrawBitmap(0, 0, first, true);
    if (CBitmapRes* second = controls::LoadUIBitmap(MiniChatIcon(GetState(1) ? "bt_a.tga" : "bt_b.tga")))
        DrawBitmap(kIconSize, 0, second, true);
}

void UISubChatMiniWnd::Press(int32_t icon) {
    if (uint8_t* state = MiniChatState(icon)) *state = *state ? 0 : 1;
    SendMsg(this, kCommandMsg, kMiniChatPressedId);
    Invalidate();
}

void UISubChatMiniWnd::OnLBtnDown(int32_t x, int32_t) { Press(x > 0 && x <= kIconSize ? 0 : 1); }

intptr_t UISubChatMiniWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message == kCommandMsg) {
        // The corner's y arrives in the x argument. The window sits one icon height above it: a
        // corner at (10, 300) puts it at (10, 268).
        if (wparam == kDockId) Move(static_cast<int32_t>(lparam), static_cast<int32_t>(x) - kIconSize);
        else if (wparam == kPressId) Press(lparam == 0 ? 0 : 1);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterSubChatMiniWindow() {
    UIWindowMgr::RegisterWindow(UISubChatMiniWnd::kWindowId, [] { return std::make_unique<UISubChatMiniWnd>(); });
}
