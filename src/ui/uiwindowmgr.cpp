#include "ui/uiwindowmgr.h"

#include <algorithm>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "app/webbrowser.h"
#include "contents/replay/replaymgr.h"
#include "ui/windows/uiminipartywnd.h"
#include "base/clientinfo.h"
#include "ui/loginbackdrop.h"
#include "ui/snapmgr.h"
#include "ui/snaprect.h"
#include "ui/uiwindow.h"
#include "ui/windowlayouts.h"

namespace {
UIWindowMgr* g_windowMgr = nullptr;

bool IsOrIsChildOf(const UIWindow* window, const UIWindow* outer) {
    return window && (window == outer || window->IsChildOf(outer));
}

bool g_owned = false;
}  // namespace

UIWindowMgr* InstanceUIWindowMgr() { return g_windowMgr; }

bool UIWindowMgr::CreateInstance() {
    if (g_windowMgr) return false;
    g_windowMgr = new UIWindowMgr;
    g_owned = true;
    return true;
}

void UIWindowMgr::DestroyInstance() {
    UIWindowMgr* mgr = g_windowMgr;
    bool owned = g_owned;
    g_windowMgr = nullptr;
    g_owned = false;
    if (owned) delete mgr;
}

UIWindowMgr* UIWindowMgr::ReplaceInstance(UIWindowMgr* mgr) {
    UIWindowMgr* old = g_windowMgr;
    g_windowMgr = mgr;
    g_owned = false;
    return old;
}

std::map<int32_t, UIWindowMgr::WindowFactory>& UIWindowMgr::Factories() {
    static std::map<int32_t, WindowFactory> factories;
    return factories;
}

void UIWindowMgr::RegisterWindow(int32_t id, WindowFactory factory) { Factories()[id] = std::move(factory); }

UIWindowMgr::UIWindowMgr()
    : m_layouts(std::make_unique<WindowLayouts>()), m_backdrop(std::make_unique<LoginBackdrop>(g_serviceType)) {
    ResetReplayFlags();
}
UIWindowMgr::~UIWindowMgr() {
    // Windows tell the manager when they go: all of them go while it is whole.
    m_modalWindow = nullptr;
    DeleteAllWindows();
    ReleaseWallpaper();
}

UIWindow* UIWindowMgr::GetWindow(int32_t id) {
    if (id == kNoWindowId) return ReplayPlaybackFlag ? m_currentMessageBox : nullptr;
    if (id == 301) {
        if (!m_miniPartyWnds.empty()) return m_miniPartyWnds.front();
        id = 318;
    }
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

void UIWindowMgr::DeleteAllWindows() {
    // A modal loop ends with Cancel; the window whose code started it is
    // still running: it leaves the list (nothing draws or clicks it any
    // more) and is destroyed after the loop instead.
    std::unique_ptr<UIWindow> spared;
    if (m_modalWindow) {
        m_modalResult = MODAL_CANCEL;
        auto it = std::find_if(m_windows.begin(), m_windows.end(),
                               [this](const std::unique_ptr<UIWindow>& w) { return w.get() == m_closeAfterModal; });
        if (m_closeAfterModal && it != m_windows.end()) {
            spared = std::move(*it);
            m_windows.erase(it);
            m_closeAfterModalFlag = 1;
        }
    }
    // A window spared by an earlier loop is no longer running.
    if (m_sparedWindow) m_windows.push_back(std::move(m_sparedWindow));
    DestroyAllWebBrowsers();
    ClearWindowPointers();
    m_byId.clear();
    m_postDeletes.clear();
    m_modalWindow = nullptr;
    m_activeWindow = nullptr;
    m_captureWindow = m_focusWindow = m_lastMouseOverWindow = nullptr;
    m_miniPartyWnds.clear();
    m_partyRemovals.clear();
    m_draggedPartyWnd = nullptr;
    m_hiddenByToggle.clear();
    m_interfaceToggle = 0;
    // The snap manager outlives every window manager: its records go here,
    // not only when each window tells the current manager it is gone.
    for (auto& window : m_windows) {
        window->StoreInfo();
        InstanceSnapMgr().RemoveWindow(window.get());
    }
    std::vector<std::unique_ptr<UIWindow>> doomed;
    doomed.swap(m_windows);
    doomed.clear();
    std::vector<std::unique_ptr<UIWindow>> detached;
    detached.swap(m_detached);
    detached.clear();
    m_snapRects.clear();
    m_layers.clear();
    m_subChatWnds.clear();
    m_whisperWnds.clear();
    if (spared) InstanceSnapMgr().RemoveWindow(spared.get());
    m_sparedWindow = std::move(spared);
}

void UIWindowMgr::PostDelete(UIWindow* window) {
    if (!window) return;
    // These ids stop naming the window at once.
    for (int32_t id : {277, 127, 128})
        if (GetWindow(id) == window) m_byId.erase(id);
    if (m_lastMouseOverWindow == window) m_lastMouseOverWindow = nullptr;
    m_postDeletes.push_back(window);
}

bool UIWindowMgr::IsMarkedForDeletion(const UIWindow* window) const {
    return window && std::find(m_postDeletes.begin(), m_postDeletes.end(), window) != m_postDeletes.end();
}

void UIWindowMgr::PostDelete(std::unique_ptr<UIWindow> detached) {
    if (!detached) return;
    // Nothing the manager holds may point into the window from now on.
    ForgetWindow(detached.get());
    for (UIWindow** held : {&m_modalWindow, &m_captureWindow, &m_focusWindow, &m_lastMouseOverWindow})
        if (*held && (*held)->IsChildOf(detached.get())) *held = nullptr;
    m_detached.push_back(std::move(detached));
}

void UIWindowMgr::ProcessPostDeletes() {
    // Windows queued while a modal loop runs wait for its end: the code of
    // the window that started the loop may still be running.
    if (m_modalWindow) return;
    std::vector<UIWindow*> doomed;
    doomed.swap(m_postDeletes);
    for (UIWindow* window : doomed) {
        // A window queued twice finds nothing the second time.
        if (std::none_of(m_windows.begin(), m_windows.end(),
                         [window](const std::unique_ptr<UIWindow>& w) { return w.get() == window; }))
            continue;
        if (m_currentMessageBox == window) m_currentMessageBox = nullptr;
        for (UIWindow** held : {&m_captureWindow, &m_focusWindow, &m_modalWindow, &m_lastMouseOverWindow})
            if (IsOrIsChildOf(*held, window)) *held = nullptr;
        DestroyWindowNow(window);
    }
    std::vector<std::unique_ptr<UIWindow>> detached;
    detached.swap(m_detached);
    detached.clear();
}

void UIWindowMgr::ForgetWindow(UIWindow* window) {
    if (!window) return;
    if (m_modalWindow == window) m_modalWindow = nullptr;
    if (m_activeWindow == window) m_activeWindow = nullptr;
    // Input pointers into the window go with it (its children tell us too).
    if (m_captureWindow == window) m_captureWindow = nullptr;
    if (m_focusWindow == window) m_focusWindow = nullptr;
    if (m_lastMouseOverWindow == window) m_lastMouseOverWindow = nullptr;
    if (m_closeAfterModal == window) m_closeAfterModal = nullptr, m_closeAfterModalFlag = 0;
    if (m_currentMessageBox == window) m_currentMessageBox = nullptr;
    // A closed box no longer counts against the six: counted until the next
    // mode change, the seventh box of a long session would be lost behind an
    // error box although none is open.
    std::erase(m_messageBoxes, window);
    std::erase(m_postDeletes, window);
    std::erase(m_invalidates, window);
    std::erase(m_hiddenByToggle, window);
    for (auto it = m_byId.begin(); it != m_byId.end();) it = it->second == window ? m_byId.erase(it) : std::next(it);
    // Whatever the snapping switch says, no record outlives its window.
    m_snapRects.erase(window);
    InstanceSnapMgr().RemoveWindow(window);
    ForgetRegistryEntries(window);
}

void UIWindowMgr::UpdateSnapRect(UIWindow* window) {
    if (!m_snapSwitch || !window) return;
    // The party-member windows stand where their slots put them: nothing
    // snaps onto them.
    if (dynamic_cast<UIMiniPartyWnd*>(window)) return;
    auto& rect = m_snapRects[window];
    if (!rect) rect = std::make_unique<SnapEdgeRect>();
    rect->Set(window->GetX(), window->GetY(), window->GetWidth(), window->GetHeight());
}

void UIWindowMgr::RemoveSnapRect(UIWindow* window) {
    if (m_snapSwitch) m_snapRects.erase(window);
}

void UIWindowMgr::GetSnapOffset(UIWindow* window, int32_t* dx, int32_t* dy, int32_t group) {
    *dx = 0;
    *dy = 0;
    if (!window) return;
    const int32_t x = window->GetX(), y = window->GetY(), w = window->GetWidth(), h = window->GetHeight();
    bool openX = true, openY = true;
    SnapEdgeRect screen, moving;
    screen.Set(0, 0, m_screenWidth, m_screenHeight);
    screen.SwapSides();
    moving.Set(x, y, w, h);
    int32_t cx = 0, cy = 0;
    screen.GetSnapOffset(moving, cx, cy);
    if (cx != 0) *dx = cx, openX = false;
    if (cy != 0) *dy = cy, openY = false;
    if (!openX && !openY) return;
    CSnapMgr& snap = InstanceSnapMgr();
    const bool isRoot = snap.IsRootWindow(window);
    for (const auto& [other, rect] : m_snapRects) {
        if (other == window) continue;
        if (group == 1) {
            if (snap.IsRootWindow(other) || snap.AreConnected(window, other) || snap.IsAttachedToRoot(other)) continue;
        } else if (isRoot) {
            if (snap.IsAttachedToRoot(other) || snap.AreConnected(window, other)) continue;
        }
        rect->GetSnapOffset(moving, cx, cy);
        if (cx != 0 && openX) *dx = cx, openX = false;
        if (cy != 0 && openY) *dy = cy, openY = false;
        if (!openX && !openY) return;
    }
}

void UIWindowMgr::CancelInvalidate(UIWindow* window) { std::erase(m_invalidates, window); }

void UIWindowMgr::OnProcess() {
    for (size_t i = 0; i < m_windows.size(); ++i) m_windows[i]->OnProcess();
    // The pages' own work of the frame (loading, drawing), without waiting.
    CWebBrowser::ProcessControls();
    // A browser's work may close browsers: each step looks the next key up afresh.
    for (auto it = m_webBrowsers.begin(); it != m_webBrowsers.end();) {
        const platform::HWND key = it->first;
        if (it->second) it->second->OnProcess();
        it = m_webBrowsers.upper_bound(key);
    }
}

void UIWindowMgr::InvalidateAllWindows() {
    for (auto& window : m_windows) window->InvalidateAll();
}
