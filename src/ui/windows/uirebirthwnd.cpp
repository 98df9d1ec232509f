/*
 * Shows the rebirth menu and sends the game mode the message that belongs to the pressed button.
 * OnCreate builds the buttons from one table, and SendMsg later finds the action by the id that
 * the table gave the button. A new row therefore needs a case in SendMsg as well, or its press
 * does nothing. The mode messages are the constants shared with the exit menus.
 */
#include "ui/windows/uirebirthwnd.h"

#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/msgboxwindowsupport.h"
#include "ui/windows/uiquitwnd.h"

namespace {

constexpr const char* kRebirthPicture = "win_msgbox1.bmp";
constexpr int32_t kRebirthButtonX = 29;

struct RebirthButton {
    int32_t id;
    msgboxwindows::ButtonLooks looks;
    int32_t y;
};
// The first four rows stand 23 apart, from 22 to 91; the close button is set off by 28, at 119.
constexpr RebirthButton kRebirthButtons[] = {
    {UIRebirthWnd::ID_REVIVAL_ITEM, {"esc_05a", "esc_05b", "esc_05c"}, 22},
    {UIRebirthWnd::ID_RESTART, {"esc_04a", "esc_04b", "esc_04c"}, 45},
    {UIRebirthWnd::ID_CHAR_SELECT, {"esc_01a", "esc_01b", "esc_01c"}, 68},
    {UIRebirthWnd::ID_LEAVE, {"esc_03a", "esc_03b", "esc_03c"}, 91},
    {UIRebirthWnd::ID_CLOSE, {"esc_02a", "esc_02b", "esc_02c"}, 119},
};

void DeleteRebirthWindow(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

}  // namespace

UIRebirthWnd::UIRebirthWnd() : UIFrameWnd(false) {}

void UIRebirthWnd::OnCreate(int32_t, int32_t) {
    for (const RebirthButton& b : kRebirthButtons) msgboxwindows::AddButton(*this, b.looks, b.id, kRebirthButtonX, b.y);
    m_defaultControlId = ID_CHAR_SELECT;
}

void UIRebirthWnd::OnDraw() { msgboxwindows::DrawPicture(*this, kRebirthPicture); }

intptr_t UIRebirthWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case ID_CLOSE: DeleteRebirthWindow(kWindowId); break;
        case ID_RESTART:
            controls::SendModeMsg(exitmenus::kModeRestartMsg, 0, 0);
            DeleteRebirthWindow(kWindowId);
            break;
        case ID_LEAVE:
            // The menu goes before the leave request, which may end the mode.
            DeleteRebirthWindow(kWindowId);
            controls::SendModeMsg(exitmenus::kModeLeaveMsg, 0, 0);
            break;
        case ID_CHAR_SELECT:
            controls::SendModeMsg(exitmenus::kModeRestartMsg, 1, 0);
            // No member is used after this call, so it does not matter when the manager destroys
            // the window.
            DeleteRebirthWindow(kWindowId);
            DeleteRebirthWindow(exitmenus::kRouletteWnd);
            break;
        case ID_REVIVAL_ITEM:
            controls::SendModeMsg(exitmenus::kModeRevivalItemMsg, 0, 0);
            DeleteRebirthWindow(kWindowId);
            break;
        // An id without a case leaves the menu open and still returns 0.
        default: break;
    }
    return 0;
}
