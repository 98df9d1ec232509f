/*
 * Implements push buttons and the helpers that create them. A press takes the mouse capture, moves
 * switch the look while it lasts, and a release inside the button sends its id and value to the
 * parent, or to the mode when there is no parent. The bitmap, text and piece-built variants paint
 * that same state in their own way. The creation helpers give the new button to its parent window
 * and return a plain pointer that the caller must not delete.
 */
#include "ui/controls/uibutton.h"

#include <algorithm>
#include <memory>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/windowactionrecords.h"

namespace {

constexpr int32_t kButtonToolTipY = -20;
// Under a parent with this id the script is not asked and the tooltip stays as it is.
constexpr uint32_t kBehaviourNoTipParentId = 203;
constexpr uint32_t kBehaviourButtonId = 185;
constexpr uint32_t kBehaviourButtonId2 = 186;
// Clicks on buttons with these two ids first record the parent's edit texts, see OnLBtnUp.
constexpr uint32_t kRecordEditsId = 168;
constexpr uint32_t kRecordEditsId2 = 305;
constexpr const char* kBehaviourScript = "GetBeHaviorOfWindow";

// Caption colours of the text buttons by look.
constexpr uint32_t kButtonDisabledFirst = 0xE2E2E2;
constexpr uint32_t kButtonDisabledSecond = 0x6F6F6F;
constexpr uint32_t kButtonNormalShadow = 0xD7D7D7;
constexpr uint32_t kButtonOverShadow = 0xC7A796;
constexpr uint32_t kButtonPressedShadow = 0xFFFFFF;

// This table and the next are indexed by ButtonDrawState, so their entries must stay in state
// order.
const char* const kButtonStandardLook[] = {"sml_button_up.bmp", "sml_button_act.bmp", "sml_button_down.bmp"};
const char* const kBasicPieceSets[] = {"btn_out", "btn_over", "btn_press"};
constexpr const char* kBasicDisabledSet = "btn_disable";
constexpr const char* kBasicFolder = "basic_interface\\";

// Maps a state outside 0 to 2 to 0, so the result can index the three-entry tables. SetState
// stores whatever it is given, which makes this check necessary at drawing time.
int32_t ButtonDrawState(int32_t state) { return state >= 0 && state <= 2 ? state : 0; }

// Two copies of a caption: the first (shadow) and the caption itself, placed
// by the look (pressed moves the caption one pixel right and down).
void DrawButtonCaption(UIWindow& window, int32_t look, int32_t x, int32_t y, const std::string& text, int32_t height,
                     uint32_t colour, bool bold, bool withShadow) {
    const int32_t len = static_cast<int32_t>(text.size());
    // Pressed puts the shadow at x, y and the caption one pixel further; the other looks swap the
    // two places. The caption is drawn last in both cases so that it covers the shadow.
    if (look == UIButton::STATE_PRESSED) {
        if (withShadow) window.TextOut(x, y, text.c_str(), len, 0, height, kButtonPressedShadow, bold);
        window.TextOut(x + 1, y + 1, text.c_str(), len, 0, height, colour, bold);
        return;
    }
    if (withShadow)
        window.TextOut(x + 1, y + 1, text.c_str(), len, 0, height,
                       look == UIButton::STATE_OVER ? kButtonOverShadow : kButtonNormalShadow, bold);
    window.TextOut(x, y, text.c_str(), len, 0, height, colour, bold);
}

}  // namespace

UIButton::UIButton() = default;
UIButton::~UIButton() = default;

void UIButton::OnDraw() {
    // Without the standard look this class paints nothing.
    if (!m_standardLook) return;
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kButtonStandardLook[ButtonDrawState(m_state)])), false);
    TextOut(0, 0, m_caption.c_str(), static_cast<int32_t>(m_caption.size()), 0, 12, 0);
}

void UIButton::SetStandardLook(bool on, const char* caption) {
    m_standardLook = on;
    // A null caption keeps the earlier text, so the look can be switched alone.
    if (caption) m_caption = caption;
    Invalidate();
}

void UIButton::OnLBtnDown(int32_t, int32_t) {
    if (m_disabled) return;
    // With the capture held, the release is still delivered here after the pointer has left the
    // button, and EndPress can finish the press.
    controls::TakeCapture(this);
    m_pressed = true;
    m_state = STATE_PRESSED;
    Invalidate();
}

// Either sign is enough: the button's own flag or the capture.
bool UIButton::HoldsPress() const { return m_pressed || controls::HoldsCapture(this); }

// Treats the second press of a quick pair as an ordinary press, so fast clicking loses none. The
// qualified call runs this class's handler even if a derived class overrides OnLBtnDown.
void UIButton::OnLBtnDblClk(int32_t x, int32_t y) { UIButton::OnLBtnDown(x, y); }

void UIButton::OnMouseMove(int32_t x, int32_t y) {
    if (m_disabled) return;
    // Leaving the button during a press shows the normal look, and coming back shows pressed
    // again, because the press itself is still held.
    const int32_t state = !IsInside(x, y) ? STATE_NORMAL : HoldsPress() ? STATE_PRESSED : STATE_OVER;
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
    // These two parents get a report on each move, not just on a change: 1 while the pointer is
    // over the button, 0 otherwise.
    if (m_parent && (m_parent->GetId() == kBasicInfoWndId || m_parent->GetId() == kButtonsOfBasicWndId))
        m_parent->SendMsg(this, kCommandMsg, kHoverReport, m_state == STATE_OVER || m_state == STATE_PRESSED ? 1 : 0);
}

// Finishes a press and returns true only when the caller still has to send the command to the
// parent. A disabled button, a release without a press and a release outside all give false.
bool UIButton::EndPress(int32_t x, int32_t y) {
    if (m_disabled || !HoldsPress()) return false;
    m_pressed = false;
    const bool inside = IsInside(x, y);
    m_state = inside ? STATE_OVER : STATE_NORMAL;
    Invalidate();
    // State and capture are settled before any command goes out, because the receiver may destroy
    // the button. The capture is released even when the pointer is outside.
    controls::ReleaseCapture();
    if (!inside) return false;
    if (!m_parent) {
        // The mode may delete this button: nothing of it is touched after.
        controls::SendModeMsg(0, static_cast<intptr_t>(m_id), m_value);
        // False here tells OnLBtnUp that the command has already been sent, so it returns without
        // touching members.
        return false;
    }
    return true;
}

void UIButton::OnLBtnUp(int32_t x, int32_t y) {
    if (!EndPress(x, y)) return;
    // The receiver may delete this button: nothing of it is touched after.
    const intptr_t id = static_cast<intptr_t>(m_id);
    // When ClicksReach refuses the parent, the click ends here: nothing is recorded or sent,
    // though the press is already finished.
    if (!controls::ClicksReach(m_parent)) return;
    // A replay being recorded keeps what was typed before these commands.
    if (m_id == kRecordEditsId || m_id == kRecordEditsId2) RecordEditTexts(*m_parent);
    m_parent->SendMsg(this, kCommandMsg, id, m_value, 0, 0);
}

// Only takes the hover look away, never gives it. The point is in the same coordinates as m_x and
// m_y, not relative to the button, and both edges count as inside: with m_x 10 and m_w 20, x 30
// still does.
void UIButton::UpdateHover(int32_t x, int32_t y) {
    const bool inside = x >= m_x && x <= m_x + m_w && y >= m_y && y <= m_y + m_h;
    if (!inside && m_state != STATE_NORMAL) {
        m_state = STATE_NORMAL;
        Invalidate();
    }
}

void UIButton::OnSetCursor(int32_t x, int32_t y) {
    if (m_disabled) {
        UIWindow::OnSetCursor(x, y);
        return;
    }
    controls::SetCursor(controls::kCursorHand);
}

// Asks the script for the tooltip of two particular button ids; other buttons keep the text they
// were given.
void UIButton::RefreshScriptToolTip() {
    if (m_id != kBehaviourButtonId && m_id != kBehaviourButtonId2) return;
    if (!m_parent || m_parent->GetId() == kBehaviourNoTipParentId) return;
    // The second id gets a script text only under a parent whose id is 0. Under other parents its
    // tooltip is emptied, which keeps the balloon from showing.
    if (m_id == kBehaviourButtonId2 && m_parent->GetId() != 0) {
        m_toolTip.clear();
        return;
    }
    CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    std::string text;
    // The signature means one integer in and one string out. If the data, the bridge or the call
    // fails, the earlier tooltip remains.
    if (bridge && bridge->Call(kBehaviourScript, "d>s", static_cast<int32_t>(m_parent->GetId()), &text))
        m_toolTip = text;
}

void UIButton::ShowToolTip() {
    if (!m_toolTip.empty()) controls::ShowBalloonAt(*this, m_toolTip, 0, kButtonToolTipY);
}

void UIButton::OnMouseHover(int32_t x, int32_t y) {
    // Runs before the disabled check, so the stored text is refreshed even when no balloon will
    // follow.
    RefreshScriptToolTip();
    if (m_disabled) return;
    OnMouseMove(x, y);
    ShowToolTip();
}

// Enabling also shows the button and disabling hides it. SetDisabledFlag is the way to disable a
// button that must stay visible.
void UIButton::Enable(bool enable) {
    m_disabled = !enable;
    // Drops a press in progress so that the flag does not survive until the button is enabled
    // again.
    if (m_disabled) m_pressed = false;
    Invalidate();
    m_show = enable ? 1 : 0;
}

void UIButton::SetDisabledFlag(bool disabled) {
    m_disabled = disabled;
    if (m_disabled) m_pressed = false;
    Invalidate();
}

void UIButton::SetToolTip(const char* text) {
    // Null changes nothing, while an empty string removes the tooltip.
    if (text) m_toolTip = text;
}

void UIButton::SetState(int32_t state) {
    m_state = state;
    Invalidate();
}

// ---------------------------------------------------------------------------

bool UIBitmapButton::SetBitmapName(const char* path, int32_t which) {
    if (!path) return false;
    CBitmapRes* bitmap = controls::LoadSizingBitmap(path);
    if (!bitmap) return false;
    // Only notes the largest size seen; the window itself is not resized, so the caller passes
    // these sizes to Create or Resize afterwards.
    m_largestWidth = std::max(m_largestWidth, bitmap->m_width);
    m_largestHeight = std::max(m_largestHeight, bitmap->m_height);
    // A path is kept only after its bitmap has loaded. An index out of range still counts towards
    // the size and returns true.
    if (which >= BITMAP_NORMAL && which <= BITMAP_DISABLED) m_bitmaps[which] = path;
    return true;
}

const std::string& UIBitmapButton::GetBitmapName(int32_t which) const {
    static const std::string kNone;
    return which >= BITMAP_NORMAL && which <= BITMAP_DISABLED ? m_bitmaps[which] : kNone;
}

void UIBitmapButton::OnDraw() {
    const std::string* path = &m_bitmaps[ButtonDrawState(m_state)];
    // A disabled button without a disabled bitmap falls back to the picture of its current state.
    if (m_disabled && !m_bitmaps[BITMAP_DISABLED].empty()) path = &m_bitmaps[BITMAP_DISABLED];
    DrawBitmap(0, 0, controls::LoadUIBitmap(*path), false);
    if (m_invalidateParent && m_parent) m_parent->Invalidate();
}

UIBitmapButton* AddBitmapButton(UIWindow& parent, int32_t id, const std::string& normal, const std::string& over,
                                const std::string& pressed, const char* toolTip) {
    auto button = std::make_unique<UIBitmapButton>();
    // The bitmaps come before Create because the window size is taken from the largest of them.
    // Load failures are not reported to the caller.
    button->SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->SetId(static_cast<uint32_t>(id));
    if (toolTip && *toolTip) button->SetToolTip(toolTip);
    // Taken before the move, since the unique_ptr is empty once the parent owns the button.
    UIBitmapButton* raw = button.get();
    parent.AddChild(std::move(button));
    return raw;
}

// Derives the file names from one stem: "ok" gives ok.bmp, ok_a.bmp for over, ok_b.bmp for pressed
// and, on request, ok_c.bmp for disabled.
UIBitmapButton* AddStemButton(UIWindow& parent, int32_t id, const std::string& stem, int32_t x, int32_t y,
                              bool withDisabled) {
    UIBitmapButton* button =
        AddBitmapButton(parent, id, stem + ".bmp", stem + "_a.bmp", stem + "_b.bmp", nullptr);
    if (withDisabled) {
        button->SetBitmapName((stem + "_c.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
        // The disabled bitmap arrives after the window was created and may be larger than the
        // other three, so the size is applied again.
        button->Resize(button->GetLargestWidth(), button->GetLargestHeight());
    }
    button->Move(x, y);
    return button;
}

// ---------------------------------------------------------------------------

const UIBmpTextButton::TextStyle* UIBmpTextButton::FindStyle(int32_t state) const {
    for (const TextStyle& style : m_styles)
        if (style.state == state) return &style;
    return nullptr;
}

void UIBmpTextButton::AddTextStyle(int32_t state, int32_t fontHeight, uint32_t colour, uint8_t weight, uint8_t shadow,
                                   int32_t x, int32_t y) {
    // The first style added for a state wins; adding another for the same state has no effect.
    if (FindStyle(state)) return;
    TextStyle style{state, x, y, fontHeight, weight, colour, shadow};
    // Centred once, with the caption and size of now.
    if (x == kCentred || y == kCentred) {
        TextSize size;
        GetTextSize(&size, m_buttonCaption.c_str(), static_cast<int32_t>(m_buttonCaption.size()), 0, fontHeight,
                    weight != 0);
        // Integer division drops the half pixel: a text 41 wide on a button 100 wide starts at 29.
        if (x == kCentred) style.x = (m_w - size.cx) / 2;
        if (y == kCentred) style.y = (m_h - size.cy) / 2;
    }
    m_styles.push_back(style);
}

void UIBmpTextButton::OnDraw() {
    ClearDC(controls::kColorKey);
    // Disabled has a style key of its own, so a style added for the normal state is not used while
    // the button is disabled.
    const TextStyle* style = FindStyle(m_disabled ? kDisabledStyle : ButtonDrawState(m_state));
    const int32_t len = static_cast<int32_t>(m_buttonCaption.size());
    const char* text = m_buttonCaption.c_str();
    // Used when no style exists. It measures on each draw, so this caption stays centred after a
    // change of text or size, unlike a style centred in AddTextStyle.
    auto centred = [&](int32_t& x, int32_t& y) {
        TextSize size;
        GetTextSize(&size, text, len, 0, 12, false);
        x = (m_w - size.cx) / 2;
        y = (m_h - size.cy) / 2;
    };
    if (m_disabled) {
        DrawBitmap(0, 0, controls::LoadUIBitmap(m_bitmaps[BITMAP_DISABLED]), false);
        if (len > 0) {
            if (style) {
                if (style->shadow == 1)
                    TextOut(style->x, style->y, text, len, 0, style->fontHeight, kButtonDisabledFirst, style->weight != 0);
                // The disabled caption is offset by one pixel whether or not its shadow is drawn,
                // as in the pressed look.
                TextOut(style->x + 1, style->y + 1, text, len, 0, style->fontHeight, style->colour,
                        style->weight != 0);
            } else {
                int32_t x = 0, y = 0;
                centred(x, y);
                TextOut(x, y, text, len, 0, 12, kButtonDisabledFirst);
                TextOut(x + 1, y + 1, text, len, 0, 12, kButtonDisabledSecond);
            }
        }
    } else {
        const int32_t look = ButtonDrawState(m_state);
        DrawBitmap(0, 0, controls::LoadUIBitmap(m_bitmaps[look]), false);
        if (len > 0) {
            if (style) {
                DrawButtonCaption(*this, look, style->x, style->y, m_buttonCaption, style->fontHeight, style->colour,
                                style->weight != 0, style->shadow == 1);
            } else {
                int32_t x = 0, y = 0;
                centred(x, y);
                DrawButtonCaption(*this, look, x, y, m_buttonCaption, 12, 0, false, true);
            }
        }
    }
    if (m_invalidateParent && m_parent) m_parent->Invalidate();
}

// ---------------------------------------------------------------------------

UIBasicButton::UIBasicButton() { m_h = kHeight; }

// Returns false when the text is wider than the button, but by then the new width and caption are
// already in place. Only null text leaves everything unchanged.
bool UIBasicButton::SetCaption(int32_t width, const char* text) {
    if (!text) return false;
    Resize(width, m_h);
    m_buttonCaption = text;
    if (GetTextWidth(text, 0, 0, 12, false) > width) return false;
    Invalidate();
    return true;
}

void UIBasicButton::OnDraw() {
    ClearDC(controls::kColorKey);
    // The set name is completed with _left, _mid and _right, so a disabled or pressed button swaps
    // all three pieces together.
    const std::string set = m_disabled ? kBasicDisabledSet : kBasicPieceSets[ButtonDrawState(m_state)];
    auto piece = [&set](const char* part) {
        return controls::LoadUIBitmap(controls::UIPath(kBasicFolder) + set + part);
    };
    DrawBitmap(0, 0, piece("_left.bmp"), false);
    CBitmapRes* middle = piece("_mid.bmp");
    // One copy more than fits is counted, and the last is pinned against the right piece to close
    // any gap. If pieces were 10 wide, a button of 55 would get 4 copies, at 10, 20, 30 and 35.
    const int32_t count = (m_w - 2 * kPieceWidth) / kPieceWidth + 1;
    for (int32_t i = 1; i <= count; ++i)
        DrawBitmap(i == count ? m_w - 2 * kPieceWidth : kPieceWidth * i, 0, middle, false);
    DrawBitmap(m_w - kPieceWidth, 0, piece("_right.bmp"), false);

    const char* text = m_buttonCaption.c_str();
    const int32_t len = static_cast<int32_t>(m_buttonCaption.size());
    TextSize size;
    GetTextSize(&size, text, len, 0, 12, false);
    const int32_t x = (m_w - size.cx) / 2;
    const int32_t y = (m_h - size.cy) / 2;
    if (m_disabled) {
        TextOut(x, y, text, len, 0, 12, kButtonDisabledFirst);
        TextOut(x + 1, y + 1, text, len, 0, 12, kButtonDisabledSecond);
    } else {
        DrawButtonCaption(*this, ButtonDrawState(m_state), x, y, m_buttonCaption, 12, 0, false, true);
    }
    if (m_invalidateParent == 1 && m_parent) m_parent->Invalidate();
}

// Paints neither picture nor caption, just the colour key over its whole area.
void UINoneVisibleButton::OnDraw() { ClearDC(controls::kColorKey); }

UIBasicButton* AddBasicButton(UIWindow& owner, int32_t id, int32_t x, int32_t y, int32_t width, const char* caption) {
    auto button = std::make_unique<UIBasicButton>();
    // The result is ignored, so a caption too wide for the button is still used. This call also
    // sets the width; the height comes from the constructor.
    button->SetCaption(width, caption);
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    UIBasicButton* raw = button.get();
    owner.AddChild(std::move(button));
    return raw;
}
