/*
 * Turns mouse input into scroll messages for the parent and draws the bar from a maximum position,
 * a page and a total. GetThumbSize and GetThumbPos turn these into pixels, and hit testing,
 * dragging and painting use their results, so the thumb is grabbed where it is seen. During a drag
 * the bar counts how much of the movement the parent accepted. The create methods come first,
 * since the orientation they store decides which side is the length. The three subclasses keep
 * this behaviour and paint differently.
 */
#include "ui/controls/uiscrollbar.h"

#include <algorithm>
#include <string>

#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"

namespace {

constexpr int32_t kScrollTileLength = 13;
constexpr int32_t kScrollThumbStep = 4;

// The two tables below fill this by position, so reordering members would swap pictures without a
// compile error.
struct ScrollBarLook {
    const char* firstArrow;
    const char* tile;
    const char* secondArrow;
    const char* thumbFirst;
    const char* thumbMiddle;
    const char* thumbLast;
};
constexpr ScrollBarLook kScrollVerticalLook{"scroll0up.bmp",      "scroll0mid.bmp",     "scroll0down.bmp",
                                "scroll0bar_up.bmp",  "scroll0bar_mid.bmp", "scroll0bar_down.bmp"};
constexpr ScrollBarLook kScrollHorizontalLook{"scroll1left.bmp",     "scroll1mid.bmp",     "scroll1right.bmp",
                                  "scroll1bar_left.bmp", "scroll1bar_mid.bmp", "scroll1bar_right.bmp"};

CBitmapRes* ScrollLookBitmap(const char* name) { return controls::LoadUIBitmap(controls::UIPath(name)); }

}  // namespace

UIScrollBar::UIScrollBar() = default;
UIScrollBar::~UIScrollBar() = default;

// Names the base Resize explicitly: the bar's own would replace one side by the thickness and call
// OnCreated a second time.
void UIScrollBar::FinishCreate(int32_t x, int32_t y, int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnCreated(w, h);
}

void UIScrollBar::CreateAt(int32_t x, int32_t y, int32_t orientation, int32_t length) {
    m_orientation = orientation;
    int32_t w = length, h = length;
    if (orientation == ORIENT_HORIZONTAL) h = m_thickness;
    if (orientation == ORIENT_VERTICAL) w = m_thickness;
    FinishCreate(x, y, w, h);
}

// Overwrites the arrow size a subclass constructor chose, so a UIScrollBar2 made this way loses
// its 10. An unknown orientation gives a 0 x 0 bar, while CreateAt makes a square one.
void UIScrollBar::CreateAtWithSize(int32_t x, int32_t y, int32_t length, int32_t orientation, int32_t arrowSize,
                                   int32_t thickness) {
    m_orientation = orientation;
    m_arrowSize = arrowSize;
    m_thickness = thickness;
    int32_t w = 0, h = 0;
    if (orientation == ORIENT_HORIZONTAL) {
        w = length;
        h = thickness;
    } else if (orientation == ORIENT_VERTICAL) {
        w = thickness;
        h = length;
    }
    FinishCreate(x, y, w, h);
}

// The side across the track is replaced by m_thickness: a vertical bar of thickness 13 asked for
// 20 x 200 becomes 13 x 200.
void UIScrollBar::Resize(int32_t w, int32_t h) {
    Invalidate();
    if (m_orientation == ORIENT_HORIZONTAL) h = m_thickness;
    if (m_orientation == ORIENT_VERTICAL) w = m_thickness;
    UIWindow::Resize(w, h);
    OnCreated(w, h);
}

void UIScrollBar::SetRange(int32_t max, int32_t page, int32_t total) {
    m_rangeMax = max;
    m_page = page;
    m_total = total;
    Invalidate();
    if (m_pos > max) m_pos = max;
}

// The thumb takes the share of the track that the page takes of the total. Length 113 with arrows
// of 13 leaves a track of 87; page 100 of 400 gives 87 * 100 / 400 = 21. A total of 0 fills the
// track. Page 10 of 1000 would give 0 pixels and is raised to 8 while the minimum is on.
int32_t UIScrollBar::GetThumbSize() {
    const int32_t track = Length() - 2 * m_arrowSize;
    int32_t size = track;
    if (m_total != 0) size = static_cast<int32_t>(static_cast<int64_t>(track) * m_page / m_total);
    if (m_minimumThumb && size < kMinimumThumb) size = kMinimumThumb;
    return size;
}

// Scales by the free track, so at the maximum the thumb ends exactly at the second arrow. Free
// track 87 - 21 = 66, maximum 300, position 150: 33 pixels past the first arrow.
int32_t UIScrollBar::GetThumbPos() {
    if (m_rangeMax == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(GetFreeTrackLength()) * m_pos / m_rangeMax);
}

int32_t UIScrollBar::GetFreeTrackLength() { return Length() - 2 * m_arrowSize - GetThumbSize(); }

// Tests rising boundaries along the track, so their order matters. With that thumb of 21 at 13 +
// 33 = 46, 0-12 is the first arrow, 13-45 track before, 46-66 thumb, 67-99 track after and 100-112
// the second arrow.
int32_t UIScrollBar::HitTestPart(int32_t x, int32_t y) {
    if (m_rangeMax == 0 || x < 0 || x >= m_w || y < 0 || y >= m_h) return PART_NONE;
    if (m_orientation != ORIENT_HORIZONTAL && m_orientation != ORIENT_VERTICAL) return PART_NONE;
    const int32_t a = m_orientation == ORIENT_VERTICAL ? y : x;
    if (a < m_arrowSize) return PART_FIRST_ARROW;
    const int32_t thumbStart = m_arrowSize + GetThumbPos();
    if (a < thumbStart) return PART_TRACK_BEFORE;
    if (a < thumbStart + GetThumbSize()) return PART_THUMB;
    if (a < Length() - m_arrowSize) return PART_TRACK_AFTER;
    return PART_SECOND_ARROW;
}

intptr_t UIScrollBar::Scroll(int32_t message, intptr_t steps) {
    return m_parent ? m_parent->SendMsg(this, message, steps, 0, 0, 0) : 0;
}

void UIScrollBar::OnLBtnDown(int32_t x, int32_t y) {
    if (m_rangeMax == 0) {
        // Adding the bar's own place turns bar coordinates into the parent's.
        if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
        return;
    }
    const int32_t hover = m_hoverState;
    const int32_t part = HitTestPart(x, y);
    // The press point and the zeroed count are the base of a drag; without the reset, steps
    // accepted in the previous drag would be subtracted from this one.
    m_pressX = x;
    m_pressY = y;
    m_dragSent = 0;
    const bool vertical = m_orientation == ORIENT_VERTICAL;
    if (m_orientation == ORIENT_HORIZONTAL || vertical) {
        switch (part) {
            case PART_FIRST_ARROW: Scroll(vertical ? MSG_VSCROLL : MSG_HSCROLL, -1); break;
            case PART_TRACK_BEFORE: Scroll(vertical ? MSG_VPAGE_BACK : MSG_HPAGE_BACK, 0); break;
            case PART_THUMB:
                controls::TakeCapture(this);
                m_hoverState = HOVER_DRAGGING;
                break;
            case PART_TRACK_AFTER: Scroll(vertical ? MSG_VPAGE_FORWARD : MSG_HPAGE_FORWARD, 0); break;
            case PART_SECOND_ARROW: Scroll(vertical ? MSG_VSCROLL : MSG_HSCROLL, 1); break;
            default: break;
        }
    }
    if (m_hoverState != hover) Invalidate();
}

void UIScrollBar::OnLBtnDblClk(int32_t x, int32_t y) {
    UIScrollBar::OnLBtnDown(x, y);
    if (m_rangeMax == 0 && m_parent) m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}

void UIScrollBar::OnMouseMove(int32_t x, int32_t y) {
    if (m_rangeMax == 0) {
        if (m_parent) m_parent->OnMouseMove(x + m_x, y + m_y);
        return;
    }
    const int32_t freeTrack = GetFreeTrackLength();
    if (freeTrack == 0) return;  // the thumb fills the track
    int32_t hover = HOVER_NONE;
    switch (HitTestPart(x, y)) {
        case PART_FIRST_ARROW: hover = HOVER_FIRST; break;
        case PART_THUMB: hover = HOVER_THUMB; break;
        case PART_SECOND_ARROW: hover = HOVER_SECOND; break;
        default: break;
    }
    if (hover != m_hoverState) {
        m_hoverState = hover;
        Invalidate();
    }
    if (!controls::HoldsCapture(this) || !m_parent) return;
    const bool vertical = m_orientation != ORIENT_HORIZONTAL;
    const int64_t moved = vertical ? y - m_pressY : x - m_pressX;
    // Converts the whole distance since the press, not the last movement, so rounding does not add
    // up. With free track 66 and maximum 300, 10 pixels give 10 * 301 / 66 = 45 steps and 11 give
    // 50, so the second move sends 5.
    const auto steps = static_cast<int32_t>(moved * (static_cast<int64_t>(m_rangeMax) + 1) / freeTrack);
    // The count grows by the parent's answer, not by the request. If 10 steps are asked at the end
    // of the content and 3 are made, moving back changes nothing until the pointer is at step 3
    // again.
    if (steps - m_dragSent != 0)
        m_dragSent += static_cast<int32_t>(Scroll(vertical ? MSG_VSCROLL : MSG_HSCROLL, steps - m_dragSent));
}

void UIScrollBar::OnLBtnUp(int32_t x, int32_t y) {
    if (m_rangeMax == 0) {
        if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
        return;
    }
    if (controls::HoldsCapture(this)) controls::ReleaseCapture();
}

void UIScrollBar::OnRBtnUp(int32_t x, int32_t y) {
    if (m_rangeMax == 0 && m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

// Goes to the parent whatever the range is, unlike the button events.
void UIScrollBar::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

bool UIScrollBar::IsPassThrough() { return m_rangeMax == 0 && m_parent ? m_parent->IsPassThrough() : false; }

void UIScrollBar::OnSetCursor(int32_t x, int32_t y) {
    if (m_rangeMax != 0)
        controls::SetCursor(controls::kCursorHand);
    else
        UIWindow::OnSetCursor(x, y);
}

void UIScrollBar::OnDraw() {
    ClearDC(controls::kColorKey);
    if (m_rangeMax == 0) return;
    const bool vertical = m_orientation != ORIENT_HORIZONTAL;
    const ScrollBarLook& look = vertical ? kScrollVerticalLook : kScrollHorizontalLook;
    const int32_t length = Length();
    const int32_t a = m_arrowSize;
    // Along the track at `along`, across at 0.
    auto at = [this, vertical](int32_t along, CBitmapRes* bitmap, bool keyed) {
        if (vertical)
            DrawBitmap(0, along, bitmap, keyed);
        else
            DrawBitmap(along, 0, bitmap, keyed);
    };
    at(1, ScrollLookBitmap(look.firstArrow), false);
    CBitmapRes* tile = ScrollLookBitmap(look.tile);
    // Rounded up, so tiles may run past the track: length 113 and arrows of 13 give span 86 and 7
    // tiles, from 13 to 91, the last reaching 104.
    const int32_t span = length - a - 14;
    const int32_t tiles = span / kScrollTileLength + (span % kScrollTileLength != 0 ? 1 : 0);
    for (int32_t i = 0; i < tiles; ++i) at(a + kScrollTileLength * i, tile, false);
    at(length - a - kScrollTileLength, tile, false);
    // Clears what the tiles left in the second arrow's place. This must come after the tiles and
    // before the arrow, which is drawn keyed and would let them show through.
    if (vertical)
        FillBox(0, length - a, m_w, kScrollTileLength, controls::kColorKey);
    else
        FillBox(length - a, 0, kScrollTileLength, m_h, controls::kColorKey);
    at(length - a - 1, ScrollLookBitmap(look.secondArrow), true);

    const int32_t thumbStart = a + GetThumbPos();
    const int32_t thumb = GetThumbSize();
    at(thumbStart, ScrollLookBitmap(look.thumbFirst), true);
    CBitmapRes* middle = ScrollLookBitmap(look.thumbMiddle);
    // A thumb of 21 at 46 gets middles at 50, 54, 58 and 62 and its last piece at 63, over the
    // final middle. At the minimum of 8 there is no middle.
    for (int32_t p = thumbStart + kScrollThumbStep; p < thumbStart + thumb - kScrollThumbStep; p += kScrollThumbStep)
        at(p, middle, true);
    at(thumbStart + thumb - kScrollThumbStep, ScrollLookBitmap(look.thumbLast), true);
}

// ---------------------------------------------------------------------------

UIScrollBar2::UIScrollBar2() { m_arrowSize = 10; }

// The track's literals fit an arrow size of 10, while thumb and lower arrow follow m_arrowSize:
// change them together.
void UIScrollBar2::OnDraw() {
    ClearDC(controls::kColorKey);
    if (m_rangeMax == 0 || m_orientation != ORIENT_VERTICAL) return;
    FillBox(0, 11, 10, m_h - 21, 0x000000);
    DrawBitmap(0, 0, ScrollLookBitmap("basic_interface\\dialscr_up.bmp"), false);
    FillBox(0, m_arrowSize + GetThumbPos() + 1, 10, GetThumbSize() - 1, 0xAFAAA5);
    DrawBitmap(0, m_h - m_arrowSize - 1, ScrollLookBitmap("basic_interface\\dialscr_down.bmp"), false);
}

UIScrollBar3::UIScrollBar3() { m_arrowSize = 9; }

void UIScrollBar3::OnDraw() {
    ClearDC(controls::kColorKey);
    if (m_rangeMax == 0 || m_orientation != ORIENT_VERTICAL) return;
    FillBox(0, 10, 9, m_h - 20, 0xF1F1F1);
    DrawBitmap(0, 0, ScrollLookBitmap("basic_interface\\dialscr_up1.bmp"), false);
    const int32_t thumb = GetThumbSize();
    // With arrows of 9 the track is m_h - 18, so a thumb that fills it exceeds m_h - 20 and is not
    // painted.
    const int32_t thumbHeight = thumb > m_h - 20 ? 0 : thumb - 1;
    // The lower bound of 9 keeps the thumb below the upper arrow's place even in a bar created
    // with arrow size 0.
    FillBox(0, std::max(m_arrowSize + GetThumbPos(), 9) + 1, 9, thumbHeight, 0xE9E9E9);
    DrawBitmap(0, m_h - m_arrowSize, ScrollLookBitmap("basic_interface\\dialscr_down1.bmp"), false);
    // Cleared after the sizes were read, so this first painting still used the minimum; hit
    // testing and dragging follow the change too.
    m_minimumThumb = 0;
}

void UIScrollBar_Custom::SetArrowBitmaps(const char* upName, const char* downName) {
    m_up = controls::LoadBitmap(upName ? upName : "");
    m_down = controls::LoadBitmap(downName ? downName : "");
    Invalidate();
}

void UIScrollBar_Custom::SetThumbBitmaps(const char* topName, const char* middleName, const char* bottomName) {
    m_thumbTop = controls::LoadBitmap(topName ? topName : "");
    m_thumbMiddle = controls::LoadBitmap(middleName ? middleName : "");
    m_thumbBottom = controls::LoadBitmap(bottomName ? bottomName : "");
    Invalidate();
}

void UIScrollBar_Custom::OnDraw() {
    ClearDC(controls::kColorKey);
    if (m_rangeMax == 0 || m_orientation != ORIENT_VERTICAL) return;
    if (m_up) DrawBitmap(0, 0, m_up, true);
    if (m_down) DrawBitmap(0, m_h - m_down->m_height, m_down, true);
    const int32_t start = m_arrowSize + GetThumbPos();
    const int32_t thumb = GetThumbSize();
    const int32_t topHeight = m_thumbTop ? m_thumbTop->m_height : 0;
    if (m_thumbTop) DrawBitmap(0, start, m_thumbTop, true);
    if (m_thumbMiddle && m_thumbMiddle->m_height > 0) {
        // Whole pieces only: thumb 40, top 5 and middle 4 give 35 / 4 = 8 pieces, ending at 37.
        // The bottom piece is aligned to the thumb's end and drawn last, over any overlap.
        const int32_t count = (thumb - topHeight) / m_thumbMiddle->m_height;
        for (int32_t i = 0; i < count; ++i)
            DrawBitmap(0, start + topHeight + i * m_thumbMiddle->m_height, m_thumbMiddle, true);
    }
    if (m_thumbBottom) DrawBitmap(0, start + thumb - m_thumbBottom->m_height, m_thumbBottom, true);
}
