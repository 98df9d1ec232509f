#pragma once
// What the list boxes share: the scroll bars, the first visible row, the
// selection, scrolling by rows and pixels (messages 7 to 12, answering the
// amount moved), keyboard selection (18, 19, 40), clicks, double clicks and
// the wheel. The plain list box and the keyed list boxes are separate
// classes built on it; each keeps its own rows and drawing.
#include <cstdint>

#include "ui/uiwindow.h"

class UIScrollBar;

class UIListBoxCore : public UIWindow {
public:
    // Messages the boxes understand.
    enum : int32_t { MSG_SELECT_UP = 18, MSG_SELECT_DOWN = 19, MSG_SELECT_INDEX = 40 };
    static constexpr int32_t kBarThickness = 13;
    static constexpr int32_t kHorizontalPageStep = 15;
    static constexpr int32_t kWheelRows = 3;
    static constexpr uint32_t kSelectionColour = 0x00FBDFCA;

    UIListBoxCore();
    ~UIListBoxCore() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    virtual void CreateAt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t style);
    virtual void ClearItems() = 0;
    virtual void UpdateScrollBar();

    // The row under a point of the box, or -1.
    int32_t HitTestItem(int32_t x, int32_t y);
    virtual int32_t GetItemCount() const = 0;
    int32_t GetVisibleRows() const { return m_rowHeight > 0 ? m_h / m_rowHeight : 0; }

    int32_t GetCurSel() const { return m_selected; }
    // The selection as it is given (-1: none), without scrolling to it.
    void SetCurSel(int32_t row) {
        m_selected = row;
        Invalidate();
    }
    int32_t GetTopRow() const { return m_topRow; }
    int32_t GetHorizontalOffset() const { return m_hOffset; }
    int32_t GetWidestText() const { return m_widestText; }
    bool IsScrolling() const { return m_scrolling != 0; }
    int32_t GetRowHeight() const { return m_rowHeight; }
    void SetRowHeight(int32_t height) { m_rowHeight = height; }
    void SetExtraRows(int32_t rows) { m_extraRows = rows; }
    void SetBackground(int32_t red, int32_t green, int32_t blue) {
        m_red = red;
        m_green = green;
        m_blue = blue;
    }
    void SetSelectionColor(uint32_t colour) { m_selectionColor = colour; }
    void SetHitTestable(bool on) { m_hitTestable = on ? 1 : 0; }
    UIScrollBar* GetVerticalBar() const { return m_vBar; }
    UIScrollBar* GetHorizontalBar() const { return m_hBar; }

protected:
    // The value a double click on the selected row reports (wparam is the box's id).
    virtual intptr_t DoubleClickValue() const { return m_selected; }
    // Also invalidate the top-level window after a vertical scroll.
    virtual bool InvalidatesRootOnScroll() const { return false; }
    intptr_t ScrollRows(int32_t message, intptr_t wparam);
    intptr_t ScrollPixels(int32_t message, intptr_t wparam);
    intptr_t SelectRow(int32_t message, intptr_t wparam);
    // Background (colour key and the parent redrawn when transparent) and the
    // range of rows to draw; false when none.
    bool BeginDraw(int32_t& first, int32_t& last);
    // Widens the widest-text measure by a text added.
    void MeasureAdded(const char* text);
    // The plain horizontal bar along the bottom of a w x h box, invisible until it has a range.
    void AddHorizontalBar(int32_t w, int32_t h);

    int32_t m_red = 255, m_green = 255, m_blue = 255;
    int32_t m_selected = 0;
    int32_t m_topRow = 0;
    int32_t m_hOffset = 0;
    int32_t m_widestText = 0;
    int32_t m_scrolling = 0;
    int32_t m_extraRows = 0;
    UIScrollBar* m_vBar = nullptr;
    UIScrollBar* m_hBar = nullptr;
    int32_t m_transparent = 0;
    int32_t m_rowHeight = 16;
    uint32_t m_selectionColor = kSelectionColour;
    uint8_t m_hitTestable = 1;
};
