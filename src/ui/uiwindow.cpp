#include "ui/uiwindow.h"

#include <algorithm>

#include "3dlib/3ddevice.h"
#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

namespace {

// Every window takes the next number; the manager remembers hovered windows
// by it, so a deleted window is never touched through a stale pointer.
int32_t g_windowSerialCounter = 0;

// Mode message that cancels a drag.
constexpr int32_t kModeMsgCancelDrag = 18;
// The UI layer of the renderer.
constexpr uint32_t kUILayerFlags = 0x201;
// Screen quads lie in front of the whole scene.
constexpr float kQuadZ = 0.000001f;
constexpr float kQuadRhw = 0.999999f;
// One fade step is this many milliseconds.
constexpr uint32_t kFadeStepMs = 16;

CMode* CurrentMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetCurrentMode() : nullptr;
}

}  // namespace

UIWindow::UIWindow(bool composite) : m_fadeStartTime(platform::timeGetTime()), m_composite(composite ? 1 : 0) {
    m_serial = ++g_windowSerialCounter;
}

UIWindow::~UIWindow() {
    // The derived parts are gone already: only the base hook can run.
    UIWindow::OnDestroy();
    m_dc.reset();
    DeleteAllChildren();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->CancelInvalidate(this);
        windows->ForgetWindow(this);
    }
    m_screenQuads.clear();
}

void UIWindow::MakeBackBuffer(int32_t w, int32_t h) {
    m_dc.reset();
    m_dc = g_3dDevice.CreateDCBitmap(std::max(w, 0), std::max(h, 0));
    if (m_dc) m_dc->m_textCharset = m_textCharset;
}

void UIWindow::SetTextCharset(int32_t charset) {
    m_textCharset = charset;
    if (m_dc) m_dc->m_textCharset = charset;
}

void UIWindow::Create(int32_t w, int32_t h) {
    MakeBackBuffer(w, h);
    m_w = w;
    m_h = h;
    Invalidate();
    OnCreate(w, h);
    OnCreated(w, h);
}

void UIWindow::Resize(int32_t w, int32_t h) {
    MakeBackBuffer(w, h);
    // The composited image keeps its size: a new one is made at the next use.
    FreeSurface();
    m_w = w;
    m_h = h;
    Invalidate();
}

void UIWindow::Move(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

void UIWindow::DragAndDrop(int32_t, int32_t, const DRAG_INFO*) {
    if (CMode* mode = CurrentMode()) mode->SendMsg(kModeMsgCancelDrag, 0, 0, 0, 0);
}

void UIWindow::OnSetCursor(int32_t, int32_t) {
    if (CMode* mode = CurrentMode()) mode->SetCursorType(0);
}

intptr_t UIWindow::SendMsg(UIWindow*, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) {
    if ((message == MSG_DEFAULT_ACTION || message == MSG_CANCEL) && m_parent)
        m_parent->SendMsg(this, message, 0, 0, 0, 0);
    return 0;
}

void UIWindow::Invalidate() {
    m_isDirty = 1;
    if (m_parent && m_parent->m_composite) m_parent->Invalidate();
}

uint32_t UIWindow::GetColor() {
    const uint32_t step = (platform::timeGetTime() - m_fadeStartTime) / kFadeStepMs;
    if (m_alpha < m_targetAlpha)
        m_alpha = m_targetAlpha - m_alpha > step ? m_alpha + step : m_targetAlpha;
    else if (m_alpha > m_targetAlpha)
        m_alpha = m_alpha - m_targetAlpha > step ? m_alpha - step : m_targetAlpha;
    return m_alpha << 24 | 0x00FFFFFFu;
}

void UIWindow::StartFade(uint32_t targetAlpha) {
    m_targetAlpha = std::min(targetAlpha, 255u);
    m_fadeStartTime = platform::timeGetTime();
}

bool UIWindow::Render(bool force) {
    bool drew = false;
    if (m_isDirty == 1) {
        OnDraw();
        drew = true;
        m_isDirty = 0;
        force = true;
    }
    bool changed = false;
    for (const auto& child : m_children) {
        if (child->m_show == 1 && child->Render(force)) changed = true;
    }
    if (m_composite) {
        if (!force && !changed) return false;
        // The quad records live for one frame: a window composited again
        // because only a child changed refills its own list first.
        if (!drew) OnDraw();
        std::vector<RenderQuadPrim*> layers(m_quads);
        for (const auto& child : m_children) {
            if (child->m_show != 1) continue;
            if (RenderQuadPrim* quad = child->MakeQuad()) layers.push_back(quad);
        }
        UploadSurfaceToTexture(m_w, m_h, layers, m_surface);
        return m_parent != nullptr;
    }
    if (!m_parent) return false;
    if (m_parent->m_composite) return force || changed;
    if (!force && !changed) return false;
    if (m_parent->m_dc && m_dc) m_parent->m_dc->PutImage(m_x, m_y, m_w, m_h, m_dc.get());
    return true;
}

RenderQuadPrim* UIWindow::MakeQuad() {
    if (!m_composite && m_dc) m_dc->UpdateTexture(m_surface);
    if (!g_renderer || !m_surface || m_surface->m_width <= 0 || m_surface->m_height <= 0) return nullptr;
    RenderQuadPrim* quad = g_renderer->BorrowQuadPrimitive();
    if (!quad) return nullptr;
    quad->texture = m_surface;
    const float tw = static_cast<float>(m_surface->m_width), th = static_cast<float>(m_surface->m_height);
    const float ou = g_texelOffsetU, ov = g_texelOffsetV;
    const float left = static_cast<float>(m_x), top = static_cast<float>(m_y);
    const float right = static_cast<float>(m_x + m_w), bottom = static_cast<float>(m_y + m_h);
    const float uLeft = ou / tw, vTop = ov / th;
    const float uRight = (static_cast<float>(m_w) + ou) / tw, vBottom = (static_cast<float>(m_h) + ov) / th;
    const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
    const float us[4] = {uLeft, uRight, uLeft, uRight}, vs[4] = {vTop, vTop, vBottom, vBottom};
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = quad->quad[i];
        v.x = xs[i];
        v.y = ys[i];
        v.z = kQuadZ;
        v.rhw = kQuadRhw;
        v.diffuse = GetColor();
        v.u = us[i];
        v.v = vs[i];
    }
    return quad;
}

UIWindow* UIWindow::HitTest(int32_t x, int32_t y) {
    if (!IsHitTestable() || m_show == 0) return nullptr;
    if (x < m_x || x >= m_x + m_w || y < m_y || y >= m_y + m_h) return nullptr;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (UIWindow* hit = (*it)->HitTest(x - m_x, y - m_y)) return hit;
    }
    return this;
}

void UIWindow::RenderExtra() {
    for (const auto& child : m_children) child->RenderExtra();
}

int32_t UIWindow::AddChild(std::unique_ptr<UIWindow> child) {
    if (!child) return static_cast<int32_t>(m_children.size());
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return static_cast<int32_t>(m_children.size());
}

std::unique_ptr<UIWindow> UIWindow::RemoveChild(UIWindow* child, bool deleteIt) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const std::unique_ptr<UIWindow>& c) { return c.get() == child; });
    // A window that is not in the list belongs to some other owner: deleting
    // it here as well would free it twice, so it is left alone.
    if (it == m_children.end()) return nullptr;
    std::unique_ptr<UIWindow> detached = std::move(*it);
    m_children.erase(it);
    detached->m_parent = nullptr;
    if (!deleteIt) return detached;
    // Destroyed at the manager's next flush rather than now: a control that
    // removes itself from its own handler still runs in it.  The manager
    // drops every reference into it at once.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->PostDelete(std::move(detached));
        return nullptr;
    }
    return nullptr;  // no manager: nothing can still run inside it
}

void UIWindow::DeleteAllChildren() {
    // Detached first, so a child's destructor never sees a half-empty list.
    std::vector<std::unique_ptr<UIWindow>> doomed;
    doomed.swap(m_children);
    doomed.clear();
}

UIWindow* UIWindow::GetRootWindow() {
    UIWindow* window = this;
    while (window->m_parent) window = window->m_parent;
    return window;
}

void UIWindow::GetScreenPos(int32_t& x, int32_t& y) const {
    for (const UIWindow* window = this; window; window = window->m_parent) {
        x += window->m_x;
        y += window->m_y;
    }
}

bool UIWindow::IsChildOf(const UIWindow* window) const {
    if (!window) return false;
    for (const UIWindow* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == window) return true;
    }
    return false;
}

UIWindow* UIWindow::FindChildBySerial(int32_t serial) const {
    for (const auto& child : m_children) {
        if (child->m_serial == serial) return child.get();
    }
    return nullptr;
}

UIWindow* UIWindow::GetNextFocusChild(UIWindow* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const std::unique_ptr<UIWindow>& c) { return c.get() == child && c->CanGetFocus(); });
    if (it == m_children.end()) return nullptr;
    for (++it; it != m_children.end(); ++it) {
        if ((*it)->CanGetFocus()) return it->get();
    }
    return nullptr;
}

UIWindow* UIWindow::GetPrevFocusChild(UIWindow* child) {
    auto it = std::find_if(m_children.rbegin(), m_children.rend(),
                           [child](const std::unique_ptr<UIWindow>& c) { return c.get() == child && c->CanGetFocus(); });
    if (it == m_children.rend()) return nullptr;
    for (++it; it != m_children.rend(); ++it) {
        if ((*it)->CanGetFocus()) return it->get();
    }
    return nullptr;
}

void UIWindow::InvalidateAll() {
    m_isDirty = 1;
    OnInvalidate();
    for (const auto& child : m_children) {
        if (child->m_show != 0) child->InvalidateAll();
    }
}

void UIWindow::SendPageUp() {
    SendMsg(nullptr, MSG_PAGE_UP, 0, 0, 0, 0);
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->SendMsg(nullptr, MSG_PAGE_UP, 0, 0, 0, 0);
}

void UIWindow::SendPageDown() {
    SendMsg(nullptr, MSG_PAGE_DOWN, 0, 0, 0, 0);
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->SendMsg(nullptr, MSG_PAGE_DOWN, 0, 0, 0, 0);
}

void UIWindow::FlushScreenQuads() {
    if (g_renderer) {
        for (RenderQuadPrim* quad : m_screenQuads) g_renderer->AddPrimitive(quad, kUILayerFlags);
    }
    m_screenQuads.clear();
}
