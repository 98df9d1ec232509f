/*
 * Passes the guidance's requests on to the navigation window and the world map window. Both are
 * looked up through the window manager on every call and no pointer is kept, so a window closed in
 * between is simply not found. Calls that need a concrete window class go through a dynamic_cast,
 * which also gives null for a window of another type.
 */
#include "navigation/naviwindows.h"

#include "navigation/navimgr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinavigationv4wnd.h"
#include "ui/windows/uiqomapwnd.h"

namespace {
constexpr uint32_t kOpaque = 255;

UINavigationV4Wnd* OpenNaviWindow() { return dynamic_cast<UINavigationV4Wnd*>(NaviWindow()); }

// Gives null when there is no window manager, when the world map is closed or when the window
// under its id has another class; the NaviWorldMap functions then do nothing.
UIQoMapWnd* WorldMapWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<UIQoMapWnd*>(windows->GetWindow(UIQoMapWnd::kWindowId)) : nullptr;
}
}  // namespace

void NaviWorldMapShowTarget() {
    if (UIQoMapWnd* map = WorldMapWindow()) map->ShowNaviTargetMap();
}

void NaviWorldMapShowResults() {
    if (UIQoMapWnd* map = WorldMapWindow()) map->ShowNaviSearchResults();
}

void NaviWorldMapShowRoute() {
    if (UIQoMapWnd* map = WorldMapWindow()) map->ShowNaviRoute();
}

void NaviWorldMapPlaceSearch() {
    if (UIQoMapWnd* map = WorldMapWindow()) map->PlaceSearchControls();
}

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
    if (window) {
        // The open window gets its own maximize command, with no sending window.
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINavigationV4Wnd::ID_MAXIMIZE);
        // An open world map marks the maps of the new results.
        NaviWorldMapShowResults();
    } else {
        window = NaviWindowMake();
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The window may still be null here if making it failed.
    if (window && windows) windows->BringToTop(window);
}

void NaviWindowFillResults() {
    if (UINavigationV4Wnd* window = OpenNaviWindow()) window->FillSearchResults();
}

void NaviWindowInvalidate() {
    if (UIWindow* window = NaviWindow()) window->Invalidate();
}

void NaviWindowUpdateLayout() {
    if (UINavigationV4Wnd* window = OpenNaviWindow()) window->UpdateLayout();
}

void NaviWindowShowTarget() {
    // The result is not used: the next line looks the window up again to get it as a
    // UINavigationV4Wnd.
    NaviWindowMake();
    if (UINavigationV4Wnd* window = OpenNaviWindow()) {
        window->StartFade(kOpaque);
        // The window takes its full, shown form again before the page is laid out.
        window->UpdateLayout();
        window->LayoutSearchPage();
        window->Invalidate();
    }
}
