// The guild windows the window factory makes by id: the seven tabs of the
// guild window and the small guild windows around them.
#include <memory>

#include "ui/uiwindowmgr.h"
#include "ui/windows/uiguildbanishedmemberwnd.h"
#include "ui/windows/uiguildhelperwnd.h"
#include "ui/windows/uiguildinfomanagewnd.h"
#include "ui/windows/uiguildmembermanagewnd.h"
#include "ui/windows/uiguildnoticewnd.h"
#include "ui/windows/uiguildpositionmanagewnd.h"
#include "ui/windows/uiguildskillwnd.h"
#include "ui/windows/uiguildwnd.h"

namespace {

// Window must have a static kWindowId and a constructor without arguments. Registering stores only
// a way to make the window; the object itself is built when the lambda is called.
template <typename Window>
void RegisterGuildClass() {
    UIWindowMgr::RegisterWindow(Window::kWindowId, [] { return std::make_unique<Window>(); });
}

}  // namespace

// Call this before any of these windows is asked for by id. SwitchTab, for one, makes the tabs
// through the window manager by number.
void RegisterGuildWindows() {
    RegisterGuildClass<UIGuildInfoManageWnd>();
    RegisterGuildClass<UIGuildMemberManageWnd>();
    RegisterGuildClass<UIGuildPositionManageWnd>();
    RegisterGuildClass<UIGuildSkillWnd>();
    RegisterGuildClass<UIGuildBanishedMemberWnd>();
    RegisterGuildClass<UIGuildNoticeWnd>();
    RegisterGuildClass<UIGuildTotalInfoWnd>();
    RegisterGuildClass<UIGuildHelperWnd>();
    RegisterGuildClass<UIGuildTipWnd>();
    RegisterGuildClass<UIGuildLeaveReasonDescWnd>();
    RegisterGuildClass<UIGuildBanReasonDescWnd>();
    // One class serves two ids: the constructor argument, 0 or 1, tells the create window from the
    // disband window, so the template doesn't fit here.
    UIWindowMgr::RegisterWindow(UICreateGuildWnd::kCreateWindowId, [] { return std::make_unique<UICreateGuildWnd>(0); });
    UIWindowMgr::RegisterWindow(UICreateGuildWnd::kDisbandWindowId, [] { return std::make_unique<UICreateGuildWnd>(1); });
}
