/*
 * Draws buttons that are plain text and turns mouse events on them into messages to the parent
 * window. The mouse handlers keep m_state and m_currentColor in step, and DrawCaption paints
 * m_shownText in that colour. A left click is reported by ReleasePress, a right click on the press
 * and again on a release inside, while an item tag reports on the press. Navigation links bypass
 * the parent and start guidance themselves. Report comes last in its callers, because the parent
 * may delete the button while it handles the message.
 */
#include "ui/controls/uitextbutton.h"

#include <string_view>

#include "navigation/navimgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/uiwindowmgr.h"

namespace {
constexpr uint32_t kTextButtonOpaque = 0xFF000000u;  // fill colours carry their alpha
constexpr std::string_view kTextButtonNaviOpen = "<NAVIL>";
constexpr std::string_view kTextButtonNaviClose = "</NAVIL>";
constexpr size_t kTextButtonNaviCellDigits = 4;
}  // namespace

UITextButton::UITextButton() = default;
UITextButton::~UITextButton() = default;

// Normal and hover colour start out equal, so SetColors has to follow for a hover effect. Ten
// bytes at height 12 with an outline give 12 * 10 / 2 + 4 + 12 = 76 by 14 pixels; a null text
// counts as empty.
void UITextButton::SetText(const char* text, uint32_t colour, int32_t fontType, int32_t fontHeight, bool outlined,
                           bool underlined) {
    m_caption = text ? text : "";
    m_shownText = m_caption;
    m_currentColor = m_normalColor = m_hoverColor = colour;
    m_fontType = fontType;
    m_fontHeight = fontHeight;
    m_outlined = outlined;
    m_underlined = underlined;
    const int32_t w = fontHeight * static_cast<int32_t>(m_caption.size()) / 2 + (outlined ? 4 : 0) + 12;
    const int32_t h = fontHeight + 2;
    Resize(w, h);
    OnCreate(w, h);
    OnCreated(w, h);
}

// Shows the full caption again after an earlier cut. The 2 extra pixels make room for text drawn
// at x 1; an empty caption keeps the old size.
void UITextButton::FitToText() {
    if (m_caption.empty()) return;
    m_shownText = m_caption;
    const int32_t width = GetTextWidth(m_caption.c_str(), static_cast<int32_t>(m_caption.size()), m_fontType,
                                       m_fontHeight, m_outlined);
    Resize(width + 2, m_fontHeight + 2);
}

void UITextButton::FitToWidth(int32_t maxWidth, int32_t height) {
    if (m_caption.empty()) return;
    FitToText();
    // m_w is the full width here because FitToText has just set it, 2 extra pixels included: a
    // caption measured at 100 fits in 102 and is cut at 101. When it fits, height is not used.
    if (maxWidth >= m_w) return;
    const char* shortened = GetShortenedText(m_caption.c_str(), maxWidth, m_fontType, m_fontHeight, m_outlined);
    m_shownText = shortened ? shortened : m_caption;
    Resize(maxWidth, height);
}

// The shift starts from the current place, so a second call moves the button again: at x 10, 40
// wide in a box of 100, it goes to 40 and then to 70.
void UITextButton::CenterIn(int32_t w, int32_t h) {
    Move(static_cast<int32_t>(m_x + (w - m_w) * 0.5), static_cast<int32_t>(m_y + (h - m_h) * 0.5));
}

void UITextButton::SetColors(uint32_t normal, uint32_t hover) {
    m_normalColor = normal;
    m_hoverColor = hover;
    // A button under the pointer takes the new hover colour without waiting for a mouse move.
    m_currentColor = m_state == STATE_NORMAL ? normal : hover;
}

void UITextButton::DrawCaption(int32_t y) {
    ClearDC(controls::kColorKey);
    if (m_parent) m_parent->Invalidate();
    const int32_t len = static_cast<int32_t>(m_shownText.size());
    if (m_outlined)
        TextOutWithOutline(1, y, m_shownText.c_str(), len, m_currentColor, m_outlineColor, m_fontType, m_fontHeight);
    else
        TextOut(1, y, m_shownText.c_str(), len, m_fontType, m_fontHeight, m_currentColor);
    if (m_underlined) FillBox(0, m_h - 1, m_w, 1, kTextButtonOpaque | m_currentColor);
}

void UITextButton::OnDraw() { DrawCaption(1); }

void UITextButton::OnMouseMove(int32_t x, int32_t y) {
    if (m_disabled) return;
    if (IsInside(x, y)) {
        m_currentColor = m_hoverColor;
        const int32_t state = HoldsPress() ? STATE_PRESSED : STATE_OVER;
        if (state != m_state) {
            m_state = state;
            Invalidate();
        }
        return;
    }
    m_currentColor = m_normalColor;
    if (m_state != STATE_NORMAL) {
        m_state = STATE_NORMAL;
        Invalidate();
    }
}

void UITextButton::OnMouseHover(int32_t x, int32_t y) {
    if (m_parent) m_parent->OnMouseHover(x + m_x, y + m_y);
    UIButton::OnMouseHover(x, y);
}

// For an item tag, item is the address of the button's own m_item, so it is valid only as long as
// the button lives.
void UITextButton::Report(int32_t message, intptr_t item) {
    if (!m_parent || !controls::ClicksReach(m_parent)) return;
    m_parent->SendMsg(this, message, static_cast<intptr_t>(m_id), m_value, item, 0);
}

void UITextButton::ReleasePress(int32_t x, int32_t y, int32_t message) {
    if (m_disabled || !HoldsPress()) return;
    m_pressed = false;
    const bool inside = IsInside(x, y);
    m_state = inside ? STATE_OVER : STATE_NORMAL;
    Invalidate();
    controls::ReleaseCapture();
    // Last: the receiver may delete this button.
    if (inside) Report(message, 0);
}

void UITextButton::OnLBtnUp(int32_t x, int32_t y) { ReleasePress(x, y, kMsgLinkClicked); }

void UITextButton::OnRBtnDown(int32_t, int32_t) {
    if (m_disabled) return;
    // The release reports again only to the button that saw the press.
    m_pressed = true;
    controls::TakeCapture(this);
    Invalidate();
    Report(kMsgLinkRightClicked, 0);
}

void UITextButton::OnRBtnUp(int32_t x, int32_t y) { ReleasePress(x, y, kMsgLinkRightClicked); }

void UITextButton::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

// ---------------------------------------------------------------------------

void UIItemTagButton::OnDraw() { DrawCaption(m_textTop); }

// Neither sets m_pressed nor takes the capture: the message leaves on the press, not on a release.
void UIItemTagButton::OnLBtnDown(int32_t x, int32_t y) {
    if (m_disabled) return;
    const bool inside = IsInside(x, y);
    m_state = inside ? STATE_OVER : STATE_NORMAL;
    Invalidate();
    if (inside) Report(kMsgLinkClicked, reinterpret_cast<intptr_t>(&m_item));
}

// Unlike a plain text button, the item tag does not pass the hover on to its
// parent: its own tool tip names the item.
void UIItemTagButton::OnMouseHover(int32_t x, int32_t y) {
    RefreshScriptToolTip();
    if (m_disabled) return;
    OnMouseMove(x, y);
    // The tool tip holds the full name: it adds nothing to a caption showing it whole.
    if (m_caption != "<" + m_toolTip + ">") ShowToolTip();
}

// ---------------------------------------------------------------------------

bool ParseNaviLinkTarget(const std::string& linkText, std::string& mapName, int32_t& x, int32_t& y) {
    const size_t close = linkText.find(kTextButtonNaviClose);
    if (close == std::string::npos || close < kTextButtonNaviCellDigits) return false;
    // With town0102 between the tags, the cell is "0102" and the name "town"; x is read from "01"
    // and y from "02". The digits are counted back from the closing tag because the name has no
    // fixed length. The opening tag may be absent.
    const std::string_view cell = std::string_view(linkText).substr(close - kTextButtonNaviCellDigits, 4);
    std::string_view name = std::string_view(linkText).substr(0, close - kTextButtonNaviCellDigits);
    if (name.substr(0, kTextButtonNaviOpen.size()) == kTextButtonNaviOpen) name.remove_prefix(kTextButtonNaviOpen.size());
    // The outputs are written only after this last check, so a refused link leaves them as they
    // were.
    if (name.empty()) return false;
    mapName = std::string(name);
    x = CTagMgr::DecodeBase62(cell.substr(0, 2));
    y = CTagMgr::DecodeBase62(cell.substr(2, 2));
    return true;
}

void UINaviLinkButton::StartNavigation() {
    std::string mapName;
    int32_t x = 0, y = 0;
    if (!ParseNaviLinkTarget(m_linkText, mapName, x, y)) return;
    InstanceCNaviMgr().StartNavigationToPos(mapName, x, y);
}

void UINaviLinkButton::OnLBtnDown(int32_t, int32_t) {
    if (m_disabled) return;
    StartNavigation();
}

// ---------------------------------------------------------------------------

void UIItemMoveInfo::OnMouseHover(int32_t, int32_t) {
    // Neither the parent nor the base class hears of this hover; the tool tip window gets the
    // entry's value instead.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (UIWindow* tip = windows->MakeWindow(kToolTipWndId)) tip->SendMsg(nullptr, kMsgShowEntry, m_entryValue, 0, 0, 0);
}

void UIItemMoveInfo::OnMouseLeave() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* tip = windows->GetWindow(kToolTipWndId)) tip->SetShow(0);
    Invalidate();
}
