/*
 * Implements small controls that switch, choose or resize, and report to their parent by message.
 * The check box and the tab strip change their own state on a click and then report it; the radio
 * button only reports, and its state changes when kMsgSetState comes back through SendMsg. The
 * resizer works across calls: the press records the pointer and the parent's size, each move sends
 * a wished size derived from them, and the release ends the drag.
 */
#include "ui/controls/uitoggle.h"

#include <algorithm>
#include <cstdio>

#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"

namespace {

constexpr int32_t kToggleTipY = -20;
constexpr int32_t kRadioTipX = 10;
constexpr int32_t kRadioLabelX = 13;
constexpr uint32_t kRadioDisabledLabel = 0xB5B5B5;
constexpr int32_t kResizerLineHeight = 2;

// Indexed by m_tabSet. The range check in UITab::OnDraw admits 0 to 3 and must follow the number
// of entries here.
const char* const kTabFamilies[] = {"basic_interface\\tab_itm_%02d.bmp", "basic_interface\\tab_cmd_%02d.bmp",
                                    "basic_interface\\tab_que_%02d.bmp", "basic_interface\\tab_item_%02d.bmp"};

}  // namespace

UICheckBox::UICheckBox() { m_id = kDefaultId; }

void UICheckBox::OnDraw() {
    // Both pictures must be named, or nothing is drawn, not even the label.
    if (m_onBitmap.empty() || m_offBitmap.empty()) return;
    if (m_disabled) {
        ClearDC(controls::kColorKey);  // a disabled check box is invisible
        return;
    }
    if (m_hidden) return;
    CBitmapRes* bitmap = controls::LoadUIBitmap(m_state == 1 ? m_onBitmap : m_offBitmap);
    int32_t bitmapWidth = 0;
    if (bitmap) {
        // Centred in the height: a picture 13 high in a box 17 high starts at y = 2.
        DrawBitmap(0, (m_h - bitmap->m_height) / 2, bitmap, false);
        bitmapWidth = bitmap->m_width;
    }
    if (!m_label.empty())
        TextOut(bitmapWidth + kLabelGap, 0, m_label.c_str(), static_cast<int32_t>(m_label.size()), 0,
                m_labelFontHeight, m_labelColor);
}

void UICheckBox::SetBitmap(const char* onPath, const char* offPath) {
    m_onBitmap = onPath ? onPath : "";
    m_offBitmap = offPath ? offPath : "";
    // The box takes the size of the on picture; if that does not load, the old size stays.
    if (CBitmapRes* bitmap = controls::LoadSizingBitmap(m_onBitmap)) {
        m_w = bitmap->m_width;
        m_h = bitmap->m_height;
    }
}

void UICheckBox::SetBitmapAndText(const char* onPath, const char* offPath, const char* label) {
    m_onBitmap = onPath ? onPath : "";
    m_offBitmap = offPath ? offPath : "";
    m_label = label ? label : "";
    // With an empty label FitToText returns at once, so the box keeps its size, unlike after
    // SetBitmap.
    FitToText();
}

void UICheckBox::FitToText() {
    if (m_label.empty()) return;
    CBitmapRes* bitmap = controls::LoadSizingBitmap(m_state == 1 ? m_onBitmap : m_offBitmap);
    // Picture, gap and label side by side: a picture 13 wide and a label 40 wide give 13 + 3 + 40
    // = 56. Without a picture the gap still counts, as it does in OnDraw.
    const int32_t width = (bitmap ? bitmap->m_width : 0) + kLabelGap +
                          GetTextWidth(m_label.c_str(), static_cast<int32_t>(m_label.size()), 0, 12, false);
    // The label is drawn from the top of the box in its own font; a face
    // whose cell is taller than the box (the Latin languages add 3 pixels
    // to the height asked for) would lose its descenders below the box's
    // lower edge ("Snap" read "Snao"), so the box grows to hold the label.
    // Its picture stays centred on the taller box.
    const int32_t height = std::max(
        m_h, GetTextHeight(m_label.c_str(), static_cast<int32_t>(m_label.size()), 0, m_labelFontHeight, false));
    // The height can only grow here, since the larger of the old and the needed one was taken; the
    // width may also shrink.
    if (width != m_w || height != m_h) Resize(width, height);
}

// A disabled box drops the change and the message alike. Setting the state it already has still
// notifies the parent, so a handler that must not be called again needs SetCheckNoNotify.
void UICheckBox::ApplyCheck(int32_t state, bool notify) {
    if (m_disabled) return;
    m_state = state;
    Invalidate();
    if (UIWindow* root = GetRootWindow()) root->Invalidate();
    if (notify && m_parent) m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), m_state);
}

void UICheckBox::SetCheck(int32_t state) { ApplyCheck(state, true); }

void UICheckBox::SetCheckNoNotify(int32_t state) { ApplyCheck(state, false); }

void UICheckBox::OnLBtnDown(int32_t, int32_t) {
    if (m_disabled || controls::IsReplayPlaying()) return;
    // Flips between 0 and 1, the two states a click expects to find.
    m_state = 1 - m_state;
    Invalidate();
    if (UIWindow* root = GetRootWindow()) root->Invalidate();
    if (!m_parent) return;
    UIWindow* parent = m_parent;
    // Copied before the command goes out, so the group message carries the values held at the
    // click even if the command's handler calls SetGroup.
    const int32_t groupFlag = m_groupFlag, groupValue = m_groupValue;
    parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), m_state);
    if (groupFlag) parent->SendMsg(this, kMsgGroup, groupValue, 0);
}

void UICheckBox::OnMouseHover(int32_t x, int32_t y) {
    if (m_disabled) return;
    OnMouseMove(x, y);
    if (!m_toolTip.empty()) controls::ShowBalloonAt(*this, m_toolTip, 0, kToggleTipY);
}

// A disabled box leaves the cursor as it is.
void UICheckBox::OnSetCursor(int32_t, int32_t) {
    if (!m_disabled) controls::SetCursor(controls::kCursorHand);
}

void UICheckBox::SetHidden(bool hidden) {
    // OnDraw tests m_hidden itself, besides the window's own show state, so both are set together.
    m_hidden = hidden;
    SetShow(hidden ? 0 : 1);
    Invalidate();
}

void UICheckBox::SetToolTip(const char* text) {
    // Null keeps the old tip; an empty string removes it, because the hover shows only a tip with
    // text.
    if (text) m_toolTip = text;
}

// ---------------------------------------------------------------------------

UIRadioBtn::UIRadioBtn() { m_id = kDefaultId; }

void UIRadioBtn::OnDraw() {
    ClearDC(controls::kColorKey);
    const uint32_t colour = m_enabled ? m_labelColor : kRadioDisabledLabel;
    const int32_t len = static_cast<int32_t>(m_label.size());
    // If either path is missing, the standard look is used for both states, with the label at a
    // fixed x.
    if (m_onBitmap.empty() || m_offBitmap.empty()) {
        // The alternate look changes only the selected picture; any state other than 1 shows the
        // off one.
        const char* look = m_state != 1 ? "radiobtn_off.bmp" : m_alternateOn ? "radiobtn_on1.bmp" : "radiobtn_on.bmp";
        DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(look)), false);
        TextOut(kRadioLabelX, 0, m_label.c_str(), len, 0, m_fontHeight, colour);
        return;
    }
    CBitmapRes* bitmap = controls::LoadUIBitmap(m_state == 1 ? m_onBitmap : m_offBitmap);
    int32_t bitmapWidth = 0;
    if (bitmap) {
        DrawBitmap(0, (m_h - bitmap->m_height) / 2, bitmap, true);
        bitmapWidth = bitmap->m_width;
    }
    const int32_t labelHeight = GetTextHeight(m_label.c_str(), len, 0, m_fontHeight, false);
    // Here the label is centred by its measured height, whereas the standard look above draws it
    // from the top.
    TextOut(bitmapWidth + 3, (m_h - labelHeight) / 2, m_label.c_str(), len, 0, m_fontHeight, colour);
}

void UIRadioBtn::OnLBtnDown(int32_t, int32_t) {
    // The owner selects the button (and clears the others of its group) by message 13.
    if (m_parent && m_enabled) m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), m_value);
}

void UIRadioBtn::OnMouseHover(int32_t x, int32_t y) {
    OnMouseMove(x, y);
    if (!m_toolTip.empty()) controls::ShowBalloonAt(*this, m_toolTip, kRadioTipX, kToggleTipY);
}

intptr_t UIRadioBtn::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    // Values other than 0 and 1 are ignored. No message is passed on to UIWindow::SendMsg, so each
    // gets the answer 0.
    if (message == kMsgSetState && (wparam == 0 || wparam == 1)) {
        m_state = static_cast<int32_t>(wparam);
        Invalidate();
    }
    return 0;
}

void UIRadioBtn::SetText(const char* text) {
    m_label = text ? text : "";
    Invalidate();
}

// ---------------------------------------------------------------------------

void UITab::OnDraw() {
    if (m_tabSet < 0 || m_tabSet > 3) return;
    char name[64];
    // States count from 0 and the picture names from 1: state 0 of set 0 asks for tab_itm_01.bmp.
    std::snprintf(name, sizeof name, kTabFamilies[m_tabSet], m_state + 1);
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(name)), false);
}

void UITab::OnLBtnDown(int32_t, int32_t y) {
    if (!m_parent || m_tabCount <= 0) return;
    const int32_t tabHeight = m_h / m_tabCount;
    if (tabHeight <= 0) return;  // a strip less high than its tab count
    // The clamp catches the rows left over by the division. With 3 tabs in a height of 100 each is
    // 33 high, so y = 99 gives 3 and becomes 2, the last tab.
    const int32_t index = std::clamp(y / tabHeight, 0, m_tabCount - 1);
    // A click on the current tab sends nothing, so the parent hears only of real changes.
    if (index == m_state) return;
    m_state = index;
    Invalidate();
    m_parent->SendMsg(this, kMsgTabChanged, index, 0);
}

intptr_t UITab::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (message == UIRadioBtn::kMsgSetState) {
        m_state = static_cast<int32_t>(wparam);
        Invalidate();
    }
    return 0;
}

// ---------------------------------------------------------------------------

void UIResizer::OnDraw() {
    // With a picture set, the line and fill colours are not used.
    if (!m_bitmap.empty()) {
        DrawBitmap(0, 0, controls::LoadUIBitmap(m_bitmap), false);
        return;
    }
    ClearDC(m_fillColor);
    FillBox(0, 0, m_w, kResizerLineHeight, m_lineColor);
}

bool UIResizer::Dragging() const { return m_dragging || controls::HoldsCapture(this); }

void UIResizer::OnLBtnDown(int32_t x, int32_t y) {
    controls::TakeCapture(this);
    m_dragging = true;
    m_pressX = x;
    m_pressY = y;
    // The press point is kept in screen coordinates. The grip can move as its parent is resized,
    // and a point relative to the grip would then shift during the drag.
    GetScreenPos(m_pressX, m_pressY);
    if (m_parent) {
        // Each move starts from this size rather than from the current one, so the steps of a drag
        // do not add up.
        m_parentWidth = m_parent->GetWidth();
        m_parentHeight = m_parent->GetHeight();
    }
}

void UIResizer::OnMouseMove(int32_t x, int32_t y) {
    if (!controls::HoldsCapture(this) || !m_parent) return;
    GetScreenPos(x, y);
    const int32_t dx = x - m_pressX, dy = y - m_pressY;
    int32_t w = m_parentWidth, h = m_parentHeight;
    // Left and top edges grow against the pointer's direction. For a parent 200 wide and a pointer
    // moved from x = 300 to 290, dx is -10: DIR_LEFT gives 210, DIR_RIGHT 190.
    switch (m_direction) {
        case DIR_LEFT: w -= dx; break;
        case DIR_RIGHT: w += dx; break;
        case DIR_TOP: h -= dy; break;
        case DIR_BOTTOM: h += dy; break;
        case DIR_LEFT_TOP: w -= dx; h -= dy; break;
        case DIR_RIGHT_TOP: w += dx; h -= dy; break;
        case DIR_LEFT_BOTTOM: w -= dx; h += dy; break;
        case DIR_RIGHT_BOTTOM: w += dx; h += dy; break;
        default: break;
    }
    // Only a wish: the size is not limited here and can even be negative, so the parent has to
    // check it and apply it.
    m_parent->SendMsg(this, kMsgResize, m_direction, w, h, 0);
}

void UIResizer::OnLBtnUp(int32_t, int32_t) {
    // Tests Dragging rather than the capture alone, since the capture may already be gone; the
    // parent would otherwise miss its Snap.
    if (!Dragging()) return;
    m_dragging = false;
    if (m_parent) m_parent->Snap();
    controls::ReleaseCapture();
}

void UIResizer::OnSetCursor(int32_t x, int32_t y) {
    const bool over = x >= 0 && x < m_w && y >= 0 && y <= m_h;
    // During a drag the hand stays even when the pointer has left the grip.
    controls::SetCursor(controls::HoldsCapture(this) || over ? controls::kCursorHand : controls::kCursorNormal);
}

void UIResizer::SetBitmap(const char* path) {
    if (!path) return;
    m_bitmap = path;
    // The grip takes the picture's size; a picture that does not load leaves the size alone,
    // though its path is kept.
    if (CBitmapRes* bitmap = controls::LoadSizingBitmap(m_bitmap)) {
        m_w = bitmap->m_width;
        m_h = bitmap->m_height;
    }
}

void UIResizer::SetColors(uint32_t lineColour, uint32_t fillColour) {
    m_lineColor = lineColour;
    m_fillColor = fillColour;
    Invalidate();
}
