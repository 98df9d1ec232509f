#include "navigation/naviwindows.h"

#include "navigation/navimgr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"

namespace {
// The window's control that shows the search results.
constexpr intptr_t kResultsControl = 184;
constexpr uint32_t kOpaque = 255;
}  // namespace

UIWindow* NaviWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(CNaviMgr::kNaviWindowId) : nullptr;
}

UIWindow* NaviWindowMake() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->MakeWindow(CNaviMgr::kNaviWindowId) : nullptr;
}

void NaviWindowDelete() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(CNaviMgr::kNaviWindowId);
}

void NaviWindowShowResults() {
    UIWindow* window = NaviWindow();
    if (window) window->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, kResultsControl);
    else window = NaviWindowMake();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (window && windows) windows->BringToTop(window);
}

void NaviWindowFillResults() { NaviWindowInvalidate(); }

void NaviWindowInvalidate() {
    if (UIWindow* window = NaviWindow()) window->Invalidate();
}

void NaviWindowUpdateLayout() { NaviWindowInvalidate(); }

void NaviWindowShowTarget() {
    NaviWindowMake();
    if (UIWindow* window = NaviWindow()) {
        window->StartFade(kOpaque);
        window->Invalidate();
    }
}
