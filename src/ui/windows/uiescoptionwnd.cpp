/*
 * Builds the menu from two tables, one giving each button its images and one giving each mode its
 * rows and height, and turns button presses into mode messages or window toggles. The constructor
 * reads the game state once through CurrentMode, OnCreate uses the stored mode to pick the layout,
 * and SendMsg acts on the pressed button's id. The title height links creation and drawing:
 * OnCreate places the rows with its starting value, then OnDraw replaces it with the measured one.
 */
#include "ui/windows/uiescoptionwnd.h"

#include <cstdio>
#include <string>

#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/launcherwindowsupport.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/msgboxwindowsupport.h"
#include "ui/windows/uiquitwnd.h"

namespace {

constexpr int32_t kEscTitleMsg = 1483;
constexpr int32_t kEscRestartQuestionMsg = 1548;
constexpr int32_t kEscRevivalStatus = 580;
constexpr int32_t kEscHotKeyWnd = 156;
constexpr int32_t kEscGraphicSettingWnd = 305;
constexpr int32_t kEscOtherSettingWnd = 236;
// Closed with the menu when the player goes back to the character selection.
constexpr int32_t kEscCharSelectClosedWnd = 164;
constexpr int32_t kEscButtonX = 29;
constexpr int32_t kEscButtonStep = 23;
// Serves both as the coordinate of a button without a row and as OnCreate's mark for "no row
// found". Row positions are positive, so the two meanings can't clash.
constexpr int32_t kEscParked = -100;

struct EscButton {
    int32_t id;
    msgboxwindows::ButtonLooks looks;
};
// The order here sets only the order of creation; the rows come from the mode layouts. An id used
// in a layout needs an entry here, or its row stays empty.
constexpr EscButton kEscButtons[] = {
    {UIEscOptionWnd::ID_CHAR_SELECT, {"esc_01a", "esc_01b", "esc_01c"}},
    {UIEscOptionWnd::ID_GRAPHICS, {"esc_001a", "esc_001b", "esc_001c"}},
    {UIEscOptionWnd::ID_HOTKEYS, {"esc_08a", "esc_08b", "esc_08c"}},
    {UIEscOptionWnd::ID_LEAVE, {"esc_09a", "esc_09b", "esc_09c"}},
    {UIEscOptionWnd::ID_CLOSE, {"esc_02a", "esc_02b", "esc_02c"}},
    {UIEscOptionWnd::ID_REVIVAL_ITEM, {"esc_05a", "esc_05b", "esc_05c"}},
    {UIEscOptionWnd::ID_RESTART, {"esc_10a", "esc_10b", "esc_10c"}},
};

// The buttons each mode shows, top to bottom, and the body's height below
// the title bar.
struct EscModeLayout {
    // Places past the count are zero and are not read, because OnCreate stops at the count.
    int32_t ids[5];
    int32_t count;
    int32_t bodyHeight;
};
// Indexed by the Mode value, so the entries must keep the enum's order. Each further row adds one
// button step of 23 to the height: 53 for two rows, 76 for three, 122 for five.
constexpr EscModeLayout kEscModeLayouts[] = {
    {{UIEscOptionWnd::ID_CHAR_SELECT, UIEscOptionWnd::ID_GRAPHICS, UIEscOptionWnd::ID_HOTKEYS,
      UIEscOptionWnd::ID_LEAVE, UIEscOptionWnd::ID_CLOSE},
     5,
     122},
    {{UIEscOptionWnd::ID_RESTART, UIEscOptionWnd::ID_CLOSE}, 2, 53},
    {{UIEscOptionWnd::ID_REVIVAL_ITEM, UIEscOptionWnd::ID_RESTART, UIEscOptionWnd::ID_CLOSE}, 3, 76},
};

// Null when there is no mode manager, no current mode, or a current mode of another class.
CGameMode* EscGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
}

}  // namespace

UIEscOptionWnd::UIEscOptionWnd() : UIFrameWnd(false), m_mode(CurrentMode()) {}

UIEscOptionWnd::Mode UIEscOptionWnd::CurrentMode() {
    const CGameMode* game = EscGameMode();
    // Outside a game mode the menu takes the living character's layout.
    if (!game || game->m_inputLocked == 0) return MODE_ALIVE;
    const CClientData* data = InstanceCClientData();
    // Either source is enough. Without client data the status counts as absent, and the rescue
    // item alone decides.
    const bool revivable = game->HasRescueItem() || (data && data->IsPlayerStatusActive(kEscRevivalStatus));
    return revivable ? MODE_DEAD_REVIVABLE : MODE_DEAD;
}

void UIEscOptionWnd::OnCreate(int32_t w, int32_t) {
    const EscModeLayout& layout = kEscModeLayouts[m_mode];
    // Every button of the table is created in every mode; those the mode lacks are parked at -100,
    // -100.
    for (const EscButton& b : kEscButtons) {
        int32_t y = kEscParked;
        // With the starting title height of 17, row 0 lands at 17 + 5 = 22 and row 4 at 22 + 4 *
        // 23 = 114.
        for (int32_t row = 0; row < layout.count; ++row)
            if (layout.ids[row] == b.id) y = m_titleHeight + 5 + kEscButtonStep * row;
        msgboxwindows::AddButton(*this, b.looks, b.id, y == kEscParked ? kEscParked : kEscButtonX, y);
    }
    Resize(w, m_titleHeight + layout.bodyHeight);
}

void UIEscOptionWnd::OnDraw() {
    const CClientData* data = InstanceCClientData();
    const std::string code = CClientData::MakeDisplayCode(data ? data->m_charId : 0);
    char title[160];
    // A title longer than 159 bytes is cut, and the buffer stays terminated.
    std::snprintf(title, sizeof title, "%s (%s)", MsgStr(kEscTitleMsg), code.c_str());
    m_titleHeight = DrawTitleBar(false, title, m_w);
    DrawBody(m_titleHeight, m_w, nullptr);
}

intptr_t UIEscOptionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case ID_CLOSE: launcherwindows::CloseWindow(kWindowId); break;
        case ID_LEAVE:
            // The menu goes before the leave request, which may end the mode.
            launcherwindows::CloseWindow(kWindowId);
            controls::SendModeMsg(exitmenus::kModeLeaveMsg, 0, 0);
            break;
        case ID_REVIVAL_ITEM:
            // Here the request goes out while the menu still exists, the reverse of the leave
            // case.
            controls::SendModeMsg(exitmenus::kModeRevivalItemMsg, 0, 0);
            launcherwindows::CloseWindow(kWindowId);
            break;
        case ID_HOTKEYS: launcherwindows::ToggleWindow(kEscHotKeyWnd); break;
        case ID_CHAR_SELECT:
            // What the character keeps on the web side goes before it is left.
            if (CCharacterLinkedUserDataMgr* linked = InstanceCCharacterLinkedUserDataMgr()) linked->Save();
            if (CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr()) agency->StopRecruiting();
            // The 1 sets this request apart from the dead character's restart, which sends the
            // same message with 0.
            controls::SendModeMsg(exitmenus::kModeRestartMsg, 1, 0);
            launcherwindows::CloseWindow(kWindowId);
            launcherwindows::CloseWindow(kEscCharSelectClosedWnd);
            launcherwindows::CloseWindow(exitmenus::kRouletteWnd);
            break;
        case ID_RESTART: {
            UIWindowMgr* windows = InstanceUIWindowMgr();
            // The modal box returns the answer here. Anything but yes sends nothing and leaves the
            // menu open.
            if (windows && windows->ShowModalMessageBox(MsgStr(kEscRestartQuestionMsg), loginwindows::kKindYesNo, 1, 0, 0,
                                                        loginwindows::kBoxTitle, loginwindows::kBoxWidth,
                                                        loginwindows::kBoxHeight, 0) == loginwindows::kAnswerYes) {
                controls::SendModeMsg(exitmenus::kModeRestartMsg, 0, 0);
                launcherwindows::CloseWindow(kWindowId);
            }
            break;
        }
        case ID_OTHER_SETTINGS: launcherwindows::ToggleWindow(kEscOtherSettingWnd); break;
        case ID_GRAPHICS: launcherwindows::ToggleWindow(kEscGraphicSettingWnd); break;
        default: break;
    }
    return 0;
}

void RegisterEscOptionWindow() {
    // The maker runs for each new menu, so each one reads its mode afresh.
    UIWindowMgr::RegisterWindow(UIEscOptionWnd::kWindowId, [] { return std::make_unique<UIEscOptionWnd>(); });
}
