#pragma once
// A window whose children form a content area larger than the window: each
// child's place in content coordinates is remembered, a horizontal and a
// vertical bar show only when the content does not fit, and the children are
// shifted by the scroll offsets when the window draws (software path: each
// child's visible part is copied into the window; compositing path: the
// whole content is drawn into one texture that the window's quad views from
// the scroll offsets). Lists of controls derive from it.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "ui/uiwindow.h"

class UIScrollBar;

class UIScrollWnd : public UIWindow {
public:
    static constexpr int32_t kBarSize = 13;
    // Pixels per wheel notch.
    static constexpr int32_t kWheelStep = 3;

    UIScrollWnd(int32_t w, int32_t h, bool composite);
    ~UIScrollWnd() override;

    void Resize(int32_t w, int32_t h) override;
    // Makes both bars (again after ClearContent).
    void OnCreate(int32_t w, int32_t h) override;
    void OnWheel(int32_t delta) override;
    // 7 and 8 scroll by wparam pixels vertically and horizontally, 9 to 12 by
    // one pixel back and forth; the answer is the distance really moved.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    bool Render(bool force) override;
    RenderQuadPrim* MakeQuad() override;
    virtual void UpdateScrollBars();

    // Adds a child at its current position, which becomes its content position.
    UIWindow* AddScrollChild(std::unique_ptr<UIWindow> child);
    void MoveScrollChild(UIWindow* child, int32_t x, int32_t y);
    std::unique_ptr<UIWindow> RemoveScrollChild(UIWindow* child, bool deleteLater);
    // Deletes every child, the bars too; the owner makes new bars with OnCreate.
    void ClearContent();
    // Puts a bar of the owner's own look in place of the vertical bar, `width`
    // pixels wide at the right edge, as long as the view above the
    // horizontal bar.
    void ReplaceVerticalBar(std::unique_ptr<UIScrollBar> bar, int32_t width);

    int32_t GetScrollX() const { return m_scrollX; }
    int32_t GetScrollY() const { return m_scrollY; }
    int32_t GetViewWidth() const { return m_viewWidth; }
    int32_t GetViewHeight() const { return m_viewHeight; }
    int32_t GetContentWidth() const { return m_contentWidth; }
    int32_t GetContentHeight() const { return m_contentHeight; }
    bool IsHorizontalNeeded() const { return m_hNeeded; }
    bool IsVerticalNeeded() const { return m_vNeeded; }
    UIScrollBar* GetHorizontalBar() const { return m_hBar; }
    UIScrollBar* GetVerticalBar() const { return m_vBar; }
    bool HasOrigin(UIWindow* child) const { return m_origins.count(child) != 0; }

private:
    void MoveChildrenToOrigins(int32_t dx, int32_t dy);
    // Copies the visible part of a content child into the back buffer.
    bool CopyVisibleChild(UIWindow* child, bool force);
    bool RenderComposited(bool force);
    bool IsBar(const UIWindow* child) const;
    void TakeBarsOut(std::unique_ptr<UIWindow>& horizontal, std::unique_ptr<UIWindow>& vertical);

    int32_t m_viewWidth = 0;
    int32_t m_viewHeight = 0;
    int32_t m_contentWidth = 0;
    int32_t m_contentHeight = 0;
    UIScrollBar* m_hBar = nullptr;
    UIScrollBar* m_vBar = nullptr;
    int32_t m_vBarWidth = kBarSize;
    int32_t m_hBarHeight = kBarSize;
    int32_t m_scrollX = 0;
    int32_t m_scrollY = 0;
    bool m_hNeeded = false;
    bool m_vNeeded = false;
    std::map<UIWindow*, std::pair<int32_t, int32_t>> m_origins;
};
