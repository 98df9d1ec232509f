/*
 * Builds the quit and restart menus and turns their button presses into messages for the game
 * mode. The window manager makes the windows through the factories registered at the end. OnCreate
 * adds the buttons, a press reaches SendMsg as kCommandMsg with the button's id in wparam, and the
 * handler sends the mode message and deletes its own window by id. Neither window adds state of
 * its own, so nothing is lost when one is closed and made again.
 */
#include "ui/windows/uiquitwnd.h"

#include <memory>

#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/msgboxwindowsupport.h"
#include "ui/windows/uirebirthwnd.h"

namespace {

using msgboxwindows::ButtonLooks;

constexpr ButtonLooks kCharSelectLooks{"esc_01a", "esc_01b", "esc_01c"};
constexpr ButtonLooks kCloseLooks{"esc_02a", "esc_02b", "esc_02c"};
constexpr ButtonLooks kLeaveLooks{"esc_03a", "esc_03b", "esc_03c"};
constexpr ButtonLooks kRestartLooks{"esc_04a", "esc_04b", "esc_04c"};
constexpr int32_t kMenuButtonX = 29;

// Without a window manager this does nothing; the mode message of the same button is sent all the
// same.
void DeleteMenu(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

}  // namespace

UIQuitWnd::UIQuitWnd() : UIFrameWnd(false) {}

void UIQuitWnd::OnCreate(int32_t, int32_t) {
    msgboxwindows::AddButton(*this, kCharSelectLooks, ID_CHAR_SELECT, kMenuButtonX, 30);
    msgboxwindows::AddButton(*this, kLeaveLooks, ID_LEAVE, kMenuButtonX, 61);
    msgboxwindows::AddButton(*this, kCloseLooks, ID_CLOSE, kMenuButtonX, 96);
    m_defaultControlId = ID_LEAVE;
}

void UIQuitWnd::OnDraw() { msgboxwindows::DrawPicture(*this, msgboxwindows::kBoxPicture); }

intptr_t UIQuitWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                            intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    // The labels have to come from this class's own enum: 204 is the character selection here but
    // ID_RESTART in UIRestartWnd.
    switch (wparam) {
        case ID_CHAR_SELECT:
            controls::SendModeMsg(exitmenus::kModeRestartMsg, 1, 0);
            DeleteMenu(kWindowId);
            break;
        case ID_LEAVE:
            controls::SendModeMsg(exitmenus::kModeLeaveMsg, 0, 0);
            DeleteMenu(kWindowId);
            break;
        case ID_CLOSE: DeleteMenu(kWindowId); break;
        default: break;
    }
    // Commands end here, unknown ids too; the base class gets only the other messages.
    return 0;
}

UIRestartWnd::UIRestartWnd() : UIFrameWnd(false) {}

void UIRestartWnd::OnCreate(int32_t, int32_t) {
    msgboxwindows::AddButton(*this, kRestartLooks, ID_RESTART, kMenuButtonX, 22);
    msgboxwindows::AddButton(*this, kCharSelectLooks, ID_CHAR_SELECT, kMenuButtonX, 45);
    msgboxwindows::AddButton(*this, kLeaveLooks, ID_LEAVE, kMenuButtonX, 68);
    msgboxwindows::AddButton(*this, kCloseLooks, ID_CLOSE, kMenuButtonX, 96);
    m_defaultControlId = ID_CHAR_SELECT;
}

void UIRestartWnd::OnDraw() { msgboxwindows::DrawPicture(*this, msgboxwindows::kBoxPicture); }

intptr_t UIRestartWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case ID_RESTART:
            controls::SendModeMsg(exitmenus::kModeRestartMsg, 0, 0);
            DeleteMenu(kWindowId);
            break;
        case ID_CHAR_SELECT:
            controls::SendModeMsg(exitmenus::kModeRestartMsg, 1, 0);
            DeleteMenu(kWindowId);
            DeleteMenu(exitmenus::kRouletteWnd);
            break;
        case ID_LEAVE:
            // The menu goes before the leave request, which may end the mode.
            DeleteMenu(kWindowId);
            // Works after the window is deleted because it uses only a free function and
            // constants, no member.
            controls::SendModeMsg(exitmenus::kModeLeaveMsg, 0, 0);
            break;
        case ID_CLOSE: DeleteMenu(kWindowId); break;
        default: break;
    }
    return 0;
}

// The rebirth menu is registered here too. The factories capture nothing, so each call builds a
// new window.
void RegisterExitMenuWindows() {
    UIWindowMgr::RegisterWindow(UIQuitWnd::kWindowId, [] { return std::make_unique<UIQuitWnd>(); });
    UIWindowMgr::RegisterWindow(UIRestartWnd::kWindowId, [] { return std::make_unique<UIRestartWnd>(); });
    UIWindowMgr::RegisterWindow(UIRebirthWnd::kWindowId, [] { return std::make_unique<UIRebirthWnd>(); });
}
