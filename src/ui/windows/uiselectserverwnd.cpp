/*
 * Shows the login flow's pick list and reports the chosen row to the current mode. The caller
 * drives it by messages: MSG_SETUP stores the mode message and the value name and works out the
 * remembered index, MSG_ADD_ENTRY fills the list, and MSG_SELECT_REMEMBERED must come after the
 * entries because it selects among the rows already there. OK leads to Choose, which sends the row
 * index and saves it for the next time; Cancel sends its own mode message and saves nothing.
 */
#include "ui/windows/uiselectserverwnd.h"

#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"

namespace {

constexpr int32_t kTitleMsg = 2082;
constexpr int32_t kZoneTitleMsg = 2083;
// The login mode's sub-state of the zone list.
constexpr int32_t kZoneListSubState = 30;
constexpr int32_t kButtonBarVariant = 2;
// The exit button is created at the parked x; MSG_SHOW_EXIT moves it to 234, the x at which
// OnCreate places Cancel.
constexpr int32_t kExitParkedX = 434, kExitShownX = 234;

UIBitmapButton* AddSelectButton(UIWindow& window, int32_t id, const char* stem, int32_t x, int32_t y) {
    return AddStemButton(window, id, controls::UIPath(stem), x, y);
}

// False whenever the login mode is not running, so the sub-state number is compared only where it
// has this meaning.
bool InZoneList() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes && modes->GetModeType() == CModeMgr::MODE_LOGIN && modes->GetCurrentMode() &&
           modes->GetCurrentMode()->GetSubState() == kZoneListSubState;
}

}  // namespace

UISelectServerWnd::UISelectServerWnd() = default;
UISelectServerWnd::~UISelectServerWnd() = default;

void UISelectServerWnd::OnCreate(int32_t w, int32_t h) {
    auto list = std::make_unique<UIServerListBox>();
    list->CreateAt(12, 22, w - 24, h - 55, 0);
    list->SetBackground(240, 240, 240);
    list->SetId(ID_OK);
    list->ClearItems();  // nothing selected until the remembered choice is
    // The raw pointer is taken before the move; the window's children own the list from then on.
    m_list = list.get();
    AddChild(std::move(list));
    AddSelectButton(*this, ID_OK, "btn_ok", 189, h - 24);
    AddSelectButton(*this, ID_CANCEL, "btn_cancel", 234, h - 24);
    m_exitButton = AddSelectButton(*this, ID_EXIT, "login_interface\\btn_exit", kExitParkedX, h - 24);
    m_defaultControlId = ID_OK;
}

void UISelectServerWnd::OnDraw() {
    const char* title = MsgStr(InZoneList() ? kZoneTitleMsg : kTitleMsg);
    DrawTitleBar(true, title, m_w);
    DrawBody(17, 0, nullptr);
    DrawButtonBar(kButtonBarVariant, m_w, 1);
}

// With no row selected this does nothing and the window stays open.
void UISelectServerWnd::Choose() {
    if (!m_list) return;
    const int32_t selected = m_list->GetCurSel();
    if (selected < 0) return;
    // The lines below still use members, so this has to be the posted deletion and not an
    // immediate one.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
    loginwindows::SendModeMsg(m_modeMessage, selected);
    loginwindows::PlayButtonSound();
    m_rememberedIndex = selected;
    if (!m_valueName.empty()) loginwindows::WriteClientNumber(m_valueName, selected);
}

intptr_t UISelectServerWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case ID_OK: Choose(); break;
                case ID_CANCEL:
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
                    loginwindows::SendModeMsg(kModeMsgCancelled);
                    break;
                case ID_EXIT: loginwindows::ConfirmQuit(*this); break;
                default: break;
            }
            return 0;
        case UIListBoxCore::MSG_SELECT_UP:
        case UIListBoxCore::MSG_SELECT_DOWN:
            return m_list ? m_list->SendMsg(this, message) : 0;
        case MSG_ADD_ENTRY:
            // A null text still adds an empty entry, which keeps row indexes in step with the
            // caller's own order, as the index is all that Choose reports.
            if (m_list) m_list->AddItem(wparam ? reinterpret_cast<const char*>(wparam) : "");
            return 0;
        case MSG_ADD_BALLOON:
            if (m_list) m_list->HoverTexts().emplace_back(wparam ? reinterpret_cast<const char*>(wparam) : "");
            return 0;
        case MSG_SELECT_REMEMBERED:
            // The list keeps the index inside its rows (a stale one takes the last).
            if (m_list) m_list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, m_rememberedIndex);
            return 0;
        case MSG_SETUP: {
            m_modeMessage = static_cast<int32_t>(wparam);
            m_valueName = lparam ? reinterpret_cast<const char*>(lparam) : "";
            // The service type is only the fallback: if it is 0 and the stored number is 3, row 3
            // is remembered. An empty name skips the lookup, and Choose then skips the write.
            m_rememberedIndex = g_serviceType;
            int32_t stored = 0;
            if (!m_valueName.empty() && loginwindows::ReadClientNumber(m_valueName, stored)) m_rememberedIndex = stored;
            return 0;
        }
        case MSG_SHOW_EXIT:
            if (m_exitButton) m_exitButton->Move(kExitShownX, m_exitButton->GetY());
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterSelectServerWindow() {
    UIWindowMgr::RegisterWindow(UISelectServerWnd::kWindowId, [] { return std::make_unique<UISelectServerWnd>(); });
}
