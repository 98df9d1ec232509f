/*
 * Shows content larger than the window through a scrolled view, with two bars that are children
 * themselves. m_origins keeps the unscrolled place of the content children; UpdateScrollBars
 * measures the content from it. The bars report through SendMsg, which changes the offset and
 * invalidates the window, and the next Render shifts the children. A plain window copies the
 * visible part of its children into its own bitmap; a composite one draws the whole content into a
 * texture, from which MakeQuad picks the part in view.
 */
#include "ui/controls/uiscrollwnd.h"

#include <algorithm>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "ui/controls/uiscrollbar.h"

namespace {
// The dirty flag of another window: reachable through this class only.
struct DirtyFlagAccess : UIWindow {
    // Naming the member through the derived class passes the access check, yet the pointer's type
    // belongs to UIWindow, so it can be applied to any window.
    static constexpr int32_t UIWindow::*kFlag = &DirtyFlagAccess::m_isDirty;
};

// One axis of a child's visible part: source offset, destination and length.
struct VisibleSpan {
    int32_t source, destination, length;
};
// Cuts one axis to the window. For a window of 100, start -30 and size 200 give source 30,
// destination 0, length 100; start 80 and size 50 give source 0, destination 80, length 20. The
// caller must rule out spans wholly outside, whose length would not be positive.
VisibleSpan VisiblePart(int32_t start, int32_t size, int32_t window) {
    if (start < 0) return {-start, 0, std::min(window, size + start)};
    if (start + size > window) return {0, start, window - start};
    return {0, start, size};
}
}  // namespace

UIScrollWnd::UIScrollWnd(int32_t w, int32_t h, bool composite) : UIWindow(composite) {
    UIWindow::Resize(w, h);
    UIScrollWnd::OnCreate(w, h);
}

// The bars are children: they go with the others.
UIScrollWnd::~UIScrollWnd() = default;

bool UIScrollWnd::IsBar(const UIWindow* child) const {
    return child && (child == m_hBar || child == m_vBar);
}

// Makes just the bars that are missing, so a repeated call adds no second pair. The raw pointer is
// taken before the move, which empties the unique_ptr.
void UIScrollWnd::OnCreate(int32_t w, int32_t h) {
    if (!m_hBar) {
        auto horizontal = std::make_unique<UIScrollBar>();
        horizontal->CreateAt(0, h - kBarSize, UIScrollBar::ORIENT_HORIZONTAL, w - kBarSize);
        m_hBar = horizontal.get();
        AddChild(std::move(horizontal));
    }
    if (!m_vBar) {
        auto vertical = std::make_unique<UIScrollBar>();
        vertical->CreateAt(w - kBarSize, 0, UIScrollBar::ORIENT_VERTICAL, h - kBarSize);
        m_vBar = vertical.get();
        AddChild(std::move(vertical));
    }
}

void UIScrollWnd::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    if (m_vBar) {
        m_vBar->Resize(m_vBarWidth, h - m_hBarHeight);
        m_vBar->Move(w - m_vBarWidth, 0);
    }
    if (m_hBar) {
        m_hBar->Resize(w - m_vBarWidth, m_hBarHeight);
        m_hBar->Move(0, h - m_hBarHeight);
    }
    UpdateScrollBars();
}

// One bar takes room and may make the other necessary, hence the second pair of tests. With a 100
// x 100 window and bars of 13, content of 95 x 200 needs the vertical bar; that leaves a width of
// 87, less than 95, so the horizontal one is needed too. Origins are measured, not present places,
// so scrolling does not alter the result.
void UIScrollWnd::UpdateScrollBars() {
    if (!m_hBar || !m_vBar) return;
    int32_t right = 0, bottom = 0;
    for (const auto& [child, origin] : m_origins) {
        if (child->GetShow() == 0) continue;
        right = std::max(right, origin.first + child->GetWidth());
        bottom = std::max(bottom, origin.second + child->GetHeight());
    }
    m_viewWidth = m_w;
    m_viewHeight = m_h;
    m_hNeeded = m_vNeeded = false;
    if (m_w < right) {
        m_hNeeded = true;
        m_viewHeight -= m_hBarHeight;
    }
    if (m_h < bottom) {
        m_vNeeded = true;
        m_viewWidth -= m_vBarWidth;
    }
    if (!m_hNeeded && m_viewWidth < right) {
        m_hNeeded = true;
        m_viewHeight = m_h - m_hBarHeight;
    }
    if (!m_vNeeded && m_viewHeight < bottom) {
        m_vNeeded = true;
        m_viewWidth = m_w - m_vBarWidth;
    }
    m_contentWidth = std::max(m_viewWidth, right);
    m_contentHeight = std::max(m_viewHeight, bottom);
    if (m_hNeeded) {
        m_hBar->Resize(m_viewWidth, m_hBarHeight);
        m_hBar->SetRange(m_contentWidth - m_viewWidth, m_viewWidth, m_contentWidth);
        // The window's offset is the one that counts: it is clamped to the new range, as the
        // content may have shrunk, and then written to the bar.
        m_scrollX = std::clamp(m_scrollX, 0, m_contentWidth - m_viewWidth);
        m_hBar->SetPos(m_scrollX);
        m_hBar->Invalidate();
    } else {
        // Without a bar nothing could bring shifted content back, so the offset returns to 0.
        m_scrollX = 0;
    }
    if (m_vNeeded) {
        m_vBar->Resize(m_vBarWidth, m_viewHeight);
        m_vBar->SetRange(m_contentHeight - m_viewHeight, m_viewHeight, m_contentHeight);
        m_scrollY = std::clamp(m_scrollY, 0, m_contentHeight - m_viewHeight);
        m_vBar->SetPos(m_scrollY);
        m_vBar->Invalidate();
    } else {
        m_scrollY = 0;
    }
    m_hBar->SetShow(m_hNeeded ? 1 : 0);
    m_vBar->SetShow(m_vNeeded ? 1 : 0);
}

// The bars are only lent to the caller: m_hBar and m_vBar keep pointing at them, so they must be
// added again.
void UIScrollWnd::TakeBarsOut(std::unique_ptr<UIWindow>& horizontal, std::unique_ptr<UIWindow>& vertical) {
    if (m_hBar) horizontal = RemoveChild(m_hBar, false);
    if (m_vBar) vertical = RemoveChild(m_vBar, false);
}

void UIScrollWnd::ReplaceVerticalBar(std::unique_ptr<UIScrollBar> bar, int32_t width) {
    if (!bar) return;
    if (m_vBar) RemoveChild(m_vBar, true);
    m_vBarWidth = width;
    // Arrow size 0 makes the whole length track, so HitTestPart reports no arrows. The thickness
    // equals m_vBarWidth, which keeps later Resize calls in agreement.
    bar->CreateAtWithSize(m_w - width, 0, m_h - m_hBarHeight, UIScrollBar::ORIENT_VERTICAL, 0, width);
    m_vBar = bar.get();
    AddChild(std::move(bar));
    UpdateScrollBars();
}

// Takes the bars out and adds them again after the new child, so they stay last in the list and
// are drawn over the content.
UIWindow* UIScrollWnd::AddScrollChild(std::unique_ptr<UIWindow> child) {
    if (!child) return nullptr;
    UIWindow* raw = child.get();
    std::unique_ptr<UIWindow> horizontal, vertical;
    TakeBarsOut(horizontal, vertical);
    AddChild(std::move(child));
    if (horizontal) AddChild(std::move(horizontal));
    if (vertical) AddChild(std::move(vertical));
    // Children placed before keep their content positions: while scrolled
    // they stand shifted, and their shifted places are not their origins.
    m_origins[raw] = {raw->GetX(), raw->GetY()};
    for (const auto& other : m_children)
        if (!IsBar(other.get())) m_origins.try_emplace(other.get(), other->GetX(), other->GetY());
    UpdateScrollBars();
    return raw;
}

// The place is in content coordinates. With m_scrollY 40, a child moved to y 100 stands at 100
// until the next Render puts it at 60.
void UIScrollWnd::MoveScrollChild(UIWindow* child, int32_t x, int32_t y) {
    if (!child) return;
    child->Move(x, y);
    m_origins[child] = {x, y};
    UpdateScrollBars();
}

std::unique_ptr<UIWindow> UIScrollWnd::RemoveScrollChild(UIWindow* child, bool deleteLater) {
    // Forgotten whether or not the bars exist: a later origin must never
    // point at a deleted child.
    m_origins.erase(child);
    return RemoveChild(child, deleteLater);
}

void UIScrollWnd::ClearContent() {
    m_scrollX = m_scrollY = 0;
    m_origins.clear();
    // The bars are deleted with the other children, so their pointers are cleared first.
    // UpdateScrollBars does nothing until OnCreate has made new ones.
    m_hBar = m_vBar = nullptr;
    DeleteAllChildren();
}

intptr_t UIScrollWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    if (message < UIScrollBar::MSG_VSCROLL || message > UIScrollBar::MSG_HPAGE_FORWARD)
        return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    const bool vertical = message == UIScrollBar::MSG_VSCROLL || message == UIScrollBar::MSG_VPAGE_BACK ||
                          message == UIScrollBar::MSG_VPAGE_FORWARD;
    int64_t delta = 0;
    switch (message) {
        case UIScrollBar::MSG_VSCROLL:
        case UIScrollBar::MSG_HSCROLL: delta = wparam; break;
        case UIScrollBar::MSG_VPAGE_BACK:
        case UIScrollBar::MSG_HPAGE_BACK: delta = -1; break;
        default: delta = 1; break;
    }
    int32_t& offset = vertical ? m_scrollY : m_scrollX;
    const int32_t limit = vertical ? m_contentHeight - m_viewHeight : m_contentWidth - m_viewWidth;
    const int32_t old = offset;
    // Adds in 64 bits, so a large step cannot overflow before it is clamped. With limit 100 and
    // offset 90, a step of 30 stops at 100 and the answer is 10, which a dragging bar adds to its
    // count. A page message moves by 1.
    offset = static_cast<int32_t>(std::clamp<int64_t>(old + delta, 0, std::max(limit, 0)));
    if (UIScrollBar* bar = vertical ? m_vBar : m_hBar) {
        bar->SetPos(offset);
        bar->Invalidate();
    }
    Invalidate();
    return offset - old;
}

void UIScrollWnd::OnWheel(int32_t delta) {
    if (m_vNeeded) SendMsg(m_vBar, UIScrollBar::MSG_VSCROLL, delta < 0 ? kWheelStep : -kWheelStep);
}

// Places are computed from the origins, not from the present position, so repeated calls do not
// add up. The bars have no origin and stay put.
void UIScrollWnd::MoveChildrenToOrigins(int32_t dx, int32_t dy) {
    for (const auto& [child, origin] : m_origins) child->Move(origin.first - dx, origin.second - dy);
}

// Stands in for the child's own Render, so that only its visible part is copied. A redrawn child
// forces its children to draw again, since its fresh background has covered them. False means
// nothing changed and nothing was copied.
bool UIScrollWnd::CopyVisibleChild(UIWindow* child, bool force) {
    if (child->IsDirty()) {
        child->OnDraw();
        child->*DirtyFlagAccess::kFlag = 0;
        force = true;
    }
    bool drew = false;
    for (const auto& grandchild : child->Children())
        if (grandchild->GetShow() == 1 && grandchild->Render(force)) drew = true;
    if (!force && !drew) return false;
    const CDCBitmap* source = child->GetDC();
    if (m_dc && source) {
        const VisibleSpan across = VisiblePart(child->GetX(), child->GetWidth(), m_w);
        const VisibleSpan down = VisiblePart(child->GetY(), child->GetHeight(), m_h);
        m_dc->CopyRect(across.destination, down.destination, across.source, down.source, across.length, down.length,
                       source);
    }
    return true;
}

bool UIScrollWnd::Render(bool force) {
    if (m_composite) return RenderComposited(force);
    MoveChildrenToOrigins(m_scrollX, m_scrollY);
    if (m_isDirty) {
        OnDraw();
        m_isDirty = 0;
        force = true;
    }
    bool drew = false;
    for (const auto& child : m_children) {
        UIWindow* c = child.get();
        if (IsBar(c)) {
            if (c->GetShow() == 1 && c->Render(force)) drew = true;
            continue;
        }
        if (c->GetShow() != 1) continue;
        // Guarantees VisiblePart a positive length. A child out of view is skipped and keeps its
        // dirty flag until it is scrolled in.
        const bool overlaps = c->GetX() + c->GetWidth() >= 1 && c->GetX() < m_w && c->GetY() + c->GetHeight() >= 1 &&
                              c->GetY() < m_h;
        if (overlaps && CopyVisibleChild(c, force)) drew = true;
    }
    // With a composite parent, or none, nothing is copied and the answer is false even if children
    // drew.
    if (m_parent && !m_parent->IsComposite() && (force || drew)) {
        if (CDCBitmap* target = m_parent->GetDC(); target && m_dc) target->PutImage(m_x, m_y, m_w, m_h, m_dc.get());
        return true;
    }
    return false;
}

// Children stand at their unscrolled places while the whole content is drawn, and go back to their
// shifted places at the end.
bool UIScrollWnd::RenderComposited(bool force) {
    MoveChildrenToOrigins(0, 0);
    bool drew = false;
    if (m_isDirty) {
        OnDraw();
        m_isDirty = 0;
        force = true;
        drew = true;
    }
    for (const auto& child : m_children)
        if (child->GetShow() == 1 && child->Render(force)) drew = true;
    if (drew || force) {
        std::vector<RenderQuadPrim*> quads;
        for (const auto& child : m_children) {
            if (child->GetShow() != 1) continue;
            RenderQuadPrim* quad = child->MakeQuad();
            if (!quad) continue;
            // MakeQuad shows the image from the scroll offset on, so the bars are shifted by the
            // same amount to stay fixed on screen: at m_scrollY 40 a bar at y 0 is drawn at 40 and
            // seen at 0. A new offset therefore needs a new image.
            if (IsBar(child.get()))
                for (TLVertex& corner : quad->quad) {
                    corner.x += static_cast<float>(m_scrollX);
                    corner.y += static_cast<float>(m_scrollY);
                }
            quads.push_back(quad);
        }
        // The extra kBarSize holds the bars at the far end: scrolled fully right, a vertical bar
        // beside the view begins at m_contentWidth.
        UploadSurfaceToTexture(m_contentWidth + kBarSize, m_contentHeight + kBarSize, quads, m_surface);
        drew = true;
    }
    MoveChildrenToOrigins(m_scrollX, m_scrollY);
    return drew;
}

RenderQuadPrim* UIScrollWnd::MakeQuad() {
    if (!m_composite) return UIWindow::MakeQuad();
    if (!m_surface || m_surface->m_width <= 0 || m_surface->m_height <= 0) return nullptr;
    const float tw = static_cast<float>(m_surface->m_width), th = static_cast<float>(m_surface->m_height);
    const float u = static_cast<float>(m_scrollX), v = static_cast<float>(m_scrollY);
    const float w = static_cast<float>(m_w), h = static_cast<float>(m_h);
    // Maps the window one to one onto texels, starting at the offset; the 0.5 aims at texel
    // centres. Offset 40, window width 100 and texture width 256 give 40.5 / 256 to 140.5 / 256.
    const QuadCorners corners = RectCorners(static_cast<float>(m_x), static_cast<float>(m_y), w, h, (u + 0.5f) / tw,
                                            (v + 0.5f) / th, (u + w + 0.5f) / tw, (v + h + 0.5f) / th);
    return MakeScreenQuad(corners, GetColor(), m_surface);
}
