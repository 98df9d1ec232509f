#pragma once
// The scroll bar of lists, text viewers, drop-down lists and containers: two
// arrows, a track and a thumb. It holds no content and never moves its own
// thumb: clicks and drags become scroll messages to the parent (7 to 12),
// which moves its view, writes the new position back (SetPos or SetRange)
// and answers how far it really moved. A bar with range 0 is invisible and
// hands every mouse event to its parent.
#include <cstdint>

#include "ui/uiwindow.h"

class CBitmapRes;

class UIScrollBar : public UIWindow {
public:
    enum : int32_t { ORIENT_HORIZONTAL = 0, ORIENT_VERTICAL = 1 };
    enum : int32_t { HOVER_NONE = 0, HOVER_FIRST = 1, HOVER_SECOND = 2, HOVER_THUMB = 3, HOVER_DRAGGING = 6 };
    enum : int32_t {
        PART_NONE = -1, PART_FIRST_ARROW = 0, PART_TRACK_BEFORE = 1, PART_THUMB = 2, PART_TRACK_AFTER = 3,
        PART_SECOND_ARROW = 4
    };
    // Messages to the parent: vertical step and pages, horizontal step and pages.
    enum : int32_t {
        MSG_VSCROLL = 7, MSG_HSCROLL = 8, MSG_VPAGE_BACK = 9, MSG_VPAGE_FORWARD = 10, MSG_HPAGE_BACK = 11,
        MSG_HPAGE_FORWARD = 12
    };
    static constexpr int32_t kDefaultArrowSize = 13;
    static constexpr int32_t kDefaultThickness = 13;
    static constexpr int32_t kMinimumThumb = 8;

    UIScrollBar();
    ~UIScrollBar() override;

    void Resize(int32_t w, int32_t h) override;
    bool IsPassThrough() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    virtual int32_t GetThumbSize();

    void CreateAt(int32_t x, int32_t y, int32_t orientation, int32_t length);
    // Note the order: length before orientation.
    void CreateAtWithSize(int32_t x, int32_t y, int32_t length, int32_t orientation, int32_t arrowSize,
                          int32_t thickness);
    // Lowers the position to the new maximum.
    void SetRange(int32_t max, int32_t page, int32_t total);
    // Stored as given: neither clamped nor redrawn.
    void SetPos(int32_t pos) { m_pos = pos; }
    int32_t GetThumbPos();
    int32_t GetFreeTrackLength();
    int32_t HitTestPart(int32_t x, int32_t y);

    int32_t GetRangeMax() const { return m_rangeMax; }
    int32_t GetPos() const { return m_pos; }
    int32_t GetPage() const { return m_page; }
    int32_t GetTotal() const { return m_total; }
    int32_t GetOrientation() const { return m_orientation; }
    int32_t GetArrowSize() const { return m_arrowSize; }
    int32_t GetThickness() const { return m_thickness; }
    int32_t GetHoverState() const { return m_hoverState; }
    void SetMinimumThumb(bool on) { m_minimumThumb = on ? 1 : 0; }

protected:
    // The bar's length along its track.
    int32_t Length() const { return m_orientation == ORIENT_HORIZONTAL ? m_w : m_h; }
    // Sends a scroll message to the parent; its answer (0 without a parent).
    intptr_t Scroll(int32_t message, intptr_t steps);
    void FinishCreate(int32_t x, int32_t y, int32_t w, int32_t h);

    int32_t m_hoverState = HOVER_NONE;
    int32_t m_rangeMax = 0;
    int32_t m_pos = 0;
    int32_t m_orientation = ORIENT_VERTICAL;
    int32_t m_pressX = 0, m_pressY = 0;
    int32_t m_dragSent = 0;
    int32_t m_total = 0;
    int32_t m_page = 0;
    int32_t m_arrowSize = kDefaultArrowSize;
    int32_t m_thickness = kDefaultThickness;
    int32_t m_minimumThumb = 1;
};

// Dark track, light thumb, arrows of 10 (the chat history's look).
class UIScrollBar2 : public UIScrollBar {
public:
    UIScrollBar2();
    void OnDraw() override;
};

// Pale track and thumb, arrows of 9; after its first drawing the thumb may
// be shorter than the minimum.
class UIScrollBar3 : public UIScrollBar {
public:
    UIScrollBar3();
    void OnDraw() override;
};

// Arrows and thumb pieces from bitmaps the owner names; the track stays transparent.
class UIScrollBar_Custom : public UIScrollBar {
public:
    void OnDraw() override;
    void SetArrowBitmaps(const char* upName, const char* downName);
    void SetThumbBitmaps(const char* topName, const char* middleName, const char* bottomName);

private:
    CBitmapRes* m_up = nullptr;
    CBitmapRes* m_down = nullptr;
    CBitmapRes* m_thumbTop = nullptr;
    CBitmapRes* m_thumbMiddle = nullptr;
    CBitmapRes* m_thumbBottom = nullptr;
};
