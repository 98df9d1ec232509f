#include "ui/uiwindowmgr.h"

#include <algorithm>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "platform/messagebox.h"
#include "ui/uiwindow.h"

namespace {
UIWindowMgr* g_windowMgr = nullptr;

// Queues a window's quads moved to its place on the screen, then its children's.
void QueueWindow(UIWindow& window, int32_t x, int32_t y) {
    window.OnDraw();
    for (RenderQuadPrim* quad : window.Quads()) {
        for (TLVertex& v : quad->quad) {
            v.x += static_cast<float>(x);
            v.y += static_cast<float>(y);
        }
        g_renderer->AddPrimitive(quad, kScreenOverlayFlags);
    }
    for (const auto& child : window.Children()) QueueWindow(*child, x + child->GetX(), y + child->GetY());
}

bool g_owned = false;

std::map<int32_t, UIWindowMgr::WindowFactory>& Factories() {
    static std::map<int32_t, UIWindowMgr::WindowFactory> factories;
    return factories;
}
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

void UIWindowMgr::RegisterWindow(int32_t id, WindowFactory factory) { Factories()[id] = std::move(factory); }

UIWindowMgr::UIWindowMgr() = default;
UIWindowMgr::~UIWindowMgr() { FreeWallpaper(); }

UIWindow* UIWindowMgr::MakeWindow(int32_t id) {
    if (UIWindow* open = GetWindow(id)) return open;
    auto it = Factories().find(id);
    if (it == Factories().end() || !it->second) return nullptr;
    std::unique_ptr<UIWindow> window = it->second();
    if (!window) return nullptr;
    window->SetId(id);
    UIWindow* raw = window.get();
    AddWindow(std::move(window));
    m_byId[id] = raw;
    return raw;
}

UIWindow* UIWindowMgr::GetWindow(int32_t id) {
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

void UIWindowMgr::DeleteWindow(int32_t id) {
    UIWindow* window = GetWindow(id);
    if (!window) return;
    m_byId.erase(id);
    std::erase(m_postDeletes, window);
    if (m_modalWindow == window) m_modalWindow = nullptr;
    std::erase_if(m_windows, [window](const std::unique_ptr<UIWindow>& w) { return w.get() == window; });
}

void UIWindowMgr::DeleteAllWindows() {
    m_byId.clear();
    m_postDeletes.clear();
    m_modalWindow = nullptr;
    m_windows.clear();
}

void UIWindowMgr::AddWindow(std::unique_ptr<UIWindow> window) { m_windows.push_back(std::move(window)); }

void UIWindowMgr::PostDelete(UIWindow* window) {
    if (window && std::find(m_postDeletes.begin(), m_postDeletes.end(), window) == m_postDeletes.end())
        m_postDeletes.push_back(window);
}

void UIWindowMgr::ProcessPostDeletes() {
    std::vector<UIWindow*> doomed;
    doomed.swap(m_postDeletes);
    for (UIWindow* window : doomed) {
        for (auto it = m_byId.begin(); it != m_byId.end();) it = it->second == window ? m_byId.erase(it) : std::next(it);
        if (m_modalWindow == window) m_modalWindow = nullptr;
        std::erase_if(m_windows, [window](const std::unique_ptr<UIWindow>& w) { return w.get() == window; });
    }
}

void UIWindowMgr::OnProcess() {
    for (size_t i = 0; i < m_windows.size(); ++i) m_windows[i]->OnProcess();
    ProcessPostDeletes();
}

intptr_t UIWindowMgr::SendMsg(int32_t, intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

void UIWindowMgr::SetScreenSize(int32_t width, int32_t height) {
    m_screenWidth = width;
    m_screenHeight = height;
}

void UIWindowMgr::InvalidateAllWindows() {
    for (auto& window : m_windows) window->Invalidate();
}

int32_t UIWindowMgr::ShowModalMessageBox(const std::string& text, int32_t kind, const std::string& caption, int32_t,
                                         int32_t) {
    // Until the game's own boxes are drawn, the system's box asks instead.
    if (kind == 2) {
        int answer = platform::MessageBoxA(nullptr, text, caption, platform::MB_YESNO);
        return answer == platform::IDYES ? 171 : 172;
    }
    platform::MessageBoxA(nullptr, text, caption, platform::MB_OK);
    return 168;
}

void UIWindowMgr::SetWallpaper(CTexture* wallpaper) {
    if (wallpaper == m_wallpaper) return;
    FreeWallpaper();
    m_wallpaper = wallpaper;
}

void UIWindowMgr::FreeWallpaper() {
    delete m_wallpaper;
    m_wallpaper = nullptr;
}

void UIWindowMgr::RenderWallpaper() {
    if (!g_renderer || !m_wallpaper) return;
    UIRPData backdrop;
    backdrop.AddQuadWithTexture(0, 0, m_wallpaper, 0xFFFFFFFFu, m_screenWidth, m_screenHeight);
    for (RenderQuadPrim* quad : backdrop.Quads()) g_renderer->AddPrimitive(quad, kScreenOverlayFlags);
}

void UIWindowMgr::Render() {
    if (!g_renderer) return;
    for (const auto& window : m_windows) QueueWindow(*window, window->GetX(), window->GetY());
}
