/*
 * Draws a picture button with selectable looks, a picture filled by its owner, and a stack of
 * texture quads. The radio button never selects itself: a click only sends its id and value to the
 * parent, and the selection changes when MSG_SELECT comes back through SendMsg. Each draw derives
 * the look from the fourth-look flag, the selection and the hover flag, then picks the bitmap and
 * caption style by that look.
 */
#include "ui/controls/uibmpradiobtn.h"

#include <algorithm>

#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"

namespace {

// Shadow colours of the styled caption by look (0 to 3).
constexpr uint32_t kStyledShadow[4] = {0xD7D7D7, 0xC7A796, 0xFFFFFF, 0xE2E2E2};

}  // namespace

// ---------------------------------------------------------------------------
// UIBmpRadioBtn

UIBmpRadioBtn::UIBmpRadioBtn() { m_id = kDefaultId; }

// The order of the tests is the priority: the fourth look hides the selection, and the selection
// hides the hover.
int32_t UIBmpRadioBtn::CurrentLook() const {
    if (m_fourthLook == 1) return LOOK_FOURTH;
    if (m_state == 1) return LOOK_SELECTED;
    return m_hovered ? LOOK_OVER : LOOK_NORMAL;
}

const std::string& UIBmpRadioBtn::GetBitmapName(int32_t state) const {
    // A static empty string lets the method return a reference even for a state outside 0 to 3.
    static const std::string kNone;
    return state >= 0 && state < 4 ? m_bitmaps[state] : kNone;
}

bool UIBmpRadioBtn::SetBitmapName(const char* path, int32_t state) {
    if (!path) return false;
    CBitmapRes* bitmap = controls::LoadSizingBitmap(path);
    if (!bitmap) return false;
    // The size only ever grows, so the button ends up fitting the widest and the tallest of its
    // bitmaps, whichever order they arrive in.
    const int32_t w = std::max(m_w, bitmap->m_width), h = std::max(m_h, bitmap->m_height);
    if (w != m_w || h != m_h) Resize(w, h);
    // A state outside 0 to 3 still enlarges the button and reports success, but its path is not
    // stored.
    if (state >= 0 && state < 4) m_bitmaps[state] = path;
    return true;
}

const UIBmpRadioBtn::TextStyle* UIBmpRadioBtn::FindStyle(int32_t look) const {
    for (const TextStyle& style : m_styles)
        if (style.look == look) return &style;
    return nullptr;
}

void UIBmpRadioBtn::AddTextStyle(int32_t look, int32_t fontHeight, uint32_t colour, uint8_t weight, uint8_t shadow,
                                 int32_t x, int32_t y) {
    // The values follow the field order of TextStyle, which differs from the parameter order;
    // reordering the fields would mix them up silently.
    TextStyle style{look, x, y, fontHeight, weight, colour, shadow};
    // Centring uses the caption and size of this moment, so both must be set beforehand; later
    // changes do not move the style. A text 41 wide on a button 100 wide gets x 29.
    if (x == kCentred || y == kCentred) {
        TextSize size;
        GetTextSize(&size, m_caption.c_str(), static_cast<int32_t>(m_caption.size()), 0, fontHeight, weight != 0);
        if (x == kCentred) style.x = static_cast<int32_t>((m_w - size.cx) * 0.5);
        if (y == kCentred) style.y = static_cast<int32_t>((m_h - size.cy) * 0.5);
    }
    // Overwriting in place keeps at most one style per look, which lets FindStyle stop at the
    // first match.
    for (TextStyle& existing : m_styles)
        if (existing.look == look) {
            existing = style;
            return;
        }
    m_styles.push_back(style);
}

void UIBmpRadioBtn::OnDraw() {
    ClearDC(controls::kColorKey);
    const int32_t look = CurrentLook();
    DrawBitmap(0, 0, controls::LoadUIBitmap(m_bitmaps[look]), false);
    if (m_caption.empty()) return;
    if (const TextStyle* style = FindStyle(look))
        DrawStyledCaption(look, *style);
    else
        DrawCentredCaption(look);
}

void UIBmpRadioBtn::DrawStyledCaption(int32_t look, const TextStyle& style) {
    const char* text = m_caption.c_str();
    const bool bold = style.weight != 0;
    // Looks 2 and 3 sink the caption by a pixel; 0 and 1 drop the shadow instead.
    const bool sunk = look == LOOK_SELECTED || look == LOOK_FOURTH;
    // For a style at x 10, looks 2 and 3 put the shadow at 10 and the caption at 11; looks 0 and 1
    // put the shadow at 11 and the caption at 10.
    const int32_t shift = sunk ? 1 : 0;
    if (style.shadow) {
        // The fourth look draws its shadow in normal weight even under a bold caption.
        const bool shadowBold = look == LOOK_FOURTH ? false : bold;
        TextOut(style.x + 1 - shift, style.y + 1 - shift, text, 0, 0, style.fontHeight, kStyledShadow[look],
                shadowBold);
    }
    TextOut(style.x + shift, style.y + shift, text, 0, 0, style.fontHeight, style.colour, bold);
}

// Fallback for looks without a style: plain text 12 high, measured again on each draw, so it
// follows caption and size changes. The second TextOut of each pair lands on top.
void UIBmpRadioBtn::DrawCentredCaption(int32_t look) {
    const char* text = m_caption.c_str();
    TextSize size;
    GetTextSize(&size, text, 0, 0, 12, false);
    const auto x = static_cast<int32_t>((m_w - size.cx) * 0.5);
    const auto y = static_cast<int32_t>((m_h - size.cy) * 0.5);
    switch (look) {
        case LOOK_FOURTH:
            TextOut(x, y, text, 0, 0, 12, 0xE2E2E2);
            TextOut(x + 1, y + 1, text, 0, 0, 12, 0x6F6F6F);
            break;
        case LOOK_SELECTED:
            TextOut(x, y, text, 0, 0, 12, 0xFFFFFF);
            TextOut(x + 1, y + 1, text, 0, 0, 12, 0x000000);
            break;
        case LOOK_OVER:
            TextOut(x + 1, y + 1, text, 0, 0, 12, 0xC7A796);
            TextOut(x, y, text, 0, 0, 12, 0x000000);
            break;
        default:
            TextOut(x + 1, y + 1, text, 0, 0, 12, 0xD7D7D7);
            TextOut(x, y, text, 0, 0, 12, 0x000000);
            break;
    }
}

void UIBmpRadioBtn::OnLBtnDown(int32_t, int32_t) {
    if (m_parent) m_parent->SendMsg(this, controls::kMsgCommand, static_cast<intptr_t>(m_id), m_value, 0, 0);
}

void UIBmpRadioBtn::OnMouseHover(int32_t, int32_t) {
    if (!m_toolTip.empty()) controls::ShowBalloonAt(*this, m_toolTip, 0, -20);
}

// Takes only a selection of 0 or 1. Other messages are dropped without reaching the base class,
// and the result is 0 either way.
intptr_t UIBmpRadioBtn::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (message == MSG_SELECT && (wparam == 0 || wparam == 1)) {
        m_state = static_cast<int32_t>(wparam);
        Invalidate();
    }
    return 0;
}

void UIBmpRadioBtn::OnMouseEnter() {
    m_hovered = true;
    Invalidate();
}

void UIBmpRadioBtn::OnMouseLeave() {
    m_hovered = false;
    Invalidate();
}

// ---------------------------------------------------------------------------
// UICaptchaImage

UICaptchaImage::UICaptchaImage() : m_picture(std::make_unique<CBitmapRes>()) {}

UICaptchaImage::~UICaptchaImage() { m_picture->Reset(); }

// Shows whatever the owner has put into the bitmap returned by Picture().
void UICaptchaImage::OnDraw() { DrawBitmap(0, 0, m_picture.get(), false); }

void UICaptchaImage::OnMouseHover(int32_t, int32_t) {
    if (!m_toolTip.empty()) controls::ShowBalloonAt(*this, m_toolTip, 0, -20);
}

// ---------------------------------------------------------------------------
// UIRPImageWnd

UIRPImageWnd::UIRPImageWnd(const char* texturePath, int32_t copies)
    : UIWindow(true), m_texturePath(texturePath ? texturePath : ""), m_copies(copies) {}

void UIRPImageWnd::OnDraw() {
    SetColorQuad(m_w, m_h, 0);
    // All copies lie at the same spot on top of the colour quad; a count of zero or less leaves
    // the quad alone.
    for (int32_t i = 0; i < m_copies; ++i) AddTextureQuad(0, 0, m_texturePath.c_str(), 0xFFFFFFFFu, 0, 0);
}
