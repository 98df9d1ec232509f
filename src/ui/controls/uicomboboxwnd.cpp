/*
 * Implements the closed combo box controls: a window with a drop button, a text for the current
 * choice and a drop-down list as children. OnCreate or CreateWithBitmaps builds the children,
 * button first, because its size places the others. A command message with the drop button's id
 * opens or closes the control by changing the window's height. When the list reports a choice,
 * SendMsg shows its text, toggles the control and then tells the parent. The variants differ in
 * bitmaps, text alignment and, for the item store, in opening upwards.
 */
#include "ui/controls/uicomboboxwnd.h"

#include <memory>

#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "resource/bitmapres.h"
#include "ui/controls/uistatic.h"

namespace {
constexpr int32_t kComboTextX = 2;
constexpr int32_t kComboTextY = 3;

// Keeps only the low byte of each part, so 256 counts as 0, and packs them with red lowest under
// full alpha.
uint32_t ComboRgb(int32_t red, int32_t green, int32_t blue) {
    return 0xFF000000u | static_cast<uint32_t>(blue & 0xFF) << 16 | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(red & 0xFF);
}
}  // namespace

UIComboBoxDefWnd::UIComboBoxDefWnd() = default;
UIComboBoxDefWnd::~UIComboBoxDefWnd() = default;

void UIComboBoxDefWnd::OnCreate(int32_t w, int32_t) {
    const std::string folder = controls::UIPath("basic_interface\\");
    BuildChildren(w, folder + "txtbox_btn_a.bmp", folder + "txtbox_btn_b.bmp", folder + "txtbox_btn_c.bmp");
}

// With a width of 120 and a button of 15 by 20, the button goes to x = 105, the list starts at y =
// 20 and the text gets 105 by 20.
void UIComboBoxDefWnd::BuildChildren(int32_t w, const std::string& normal, const std::string& over,
                                     const std::string& pressed) {
    UIBitmapButton* button = AddDropButton(normal, over, pressed);
    const int32_t bw = button->GetWidth(), bh = button->GetHeight();
    button->Move(w - bw, 0);
    // Below the closed height: unseen until the control opens.
    AddList(std::make_unique<UIComboBoxEx>(), 0, bh, w, m_listHeight);
    AddText(w - bw, bh, kNoSelection, true);
}

UIBitmapButton* UIComboBoxDefWnd::AddDropButton(const std::string& normal, const std::string& over,
                                                const std::string& pressed) {
    auto button = std::make_unique<UIBitmapButton>();
    button->SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::BITMAP_PRESSED);
    // The size is the largest over the three pictures, so the names have to be set before this.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    // SendMsg compares wparam with this id; under another id a command would fall through to
    // UIWindow and open nothing.
    button->SetId(kDropButtonId);
    m_button = button.get();
    AddChild(std::move(button));
    return m_button;
}

// Takes any list derived from UIComboBoxEx, since the control reaches it through messages and
// GetRow. The plain pointer is kept before ownership moves to the window's children.
void UIComboBoxDefWnd::AddList(std::unique_ptr<UIComboBoxEx> list, int32_t x, int32_t y, int32_t w, int32_t h) {
    list->CreateAt(x, y, w, h, 0);
    m_list = list.get();
    AddChild(std::move(list));
}

void UIComboBoxDefWnd::AddText(int32_t w, int32_t h, const char* text, bool shadow) {
    auto control = std::make_unique<UIStaticText>();
    control->Create(w, h);
    control->SetText(text, 0);
    control->Move(kComboTextX, kComboTextY);
    if (shadow) control->SetShadow(1);
    m_text = control.get();
    AddChild(std::move(control));
}

void UIComboBoxDefWnd::OnDraw() {
    if (m_plainBackground) {
        ClearDC(ComboRgb(m_fillRed, m_fillGreen, m_fillBlue));
        return;
    }
    ClearDC(ComboRgb(m_borderRed, m_borderGreen, m_borderBlue));
    // Painted over the border colour, which covers the whole window first and shows only where
    // this leaves it.
    FillRectColor(ComboRgb(m_fillRed, m_fillGreen, m_fillBlue), 1, 1, m_w - 1, m_h - 1);
}

// A click on the control itself acts like the button. It goes through the virtual SendMsg, so a
// subclass that opens differently is served too.
void UIComboBoxDefWnd::OnLBtnUp(int32_t, int32_t) { SendMsg(this, controls::kMsgCommand, kDropButtonId); }

// m_h includes m_listHeight only while m_open is set: 20 high with a list of 100 becomes 120, then
// 20 again. The list height must therefore not change while the control is open, or closing takes
// off a different amount.
void UIComboBoxDefWnd::Toggle() {
    m_open = m_open ? 0 : 1;
    UIWindow::Resize(m_w, m_open ? m_h + m_listHeight : m_h - m_listHeight);
    if (m_parent) m_parent->Invalidate();
    Invalidate();
    if (m_list) m_list->Invalidate();
    if (UIWindow* root = GetRootWindow()) root->Invalidate();
    // Sent last, so the parent already finds the new height when it reacts.
    if (m_parent) m_parent->SendMsg(nullptr, kMsgToggled, 0, 0, 0, 0);
}

void UIComboBoxDefWnd::ShowItemText(int32_t index) {
    if (!m_text) return;
    const UIListBoxEx::Row* row = m_list ? m_list->GetRow(index) : nullptr;
    // An index without a row empties the text instead of leaving the former choice on show.
    m_text->SetText(row ? row->text.c_str() : "", 0);
}

intptr_t UIComboBoxDefWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    switch (message) {
        case controls::kMsgCommand:
            if (wparam != static_cast<intptr_t>(kDropButtonId)) break;
            Toggle();
            return 0;
        case dropdown::MSG_CHOSEN:
            // -1: released below the items; the control stays open.
            if (wparam < 0 || !controls::ClicksReach(m_parent)) return 0;
            ShowItemText(static_cast<int32_t>(wparam));
            // This toggles rather than closes, so a choice is expected only while the control is
            // open; on a closed one it would open the list.
            SendMsg(this, controls::kMsgCommand, kDropButtonId);
            // The parent hears last: by then GetText gives the new choice and the control has been
            // toggled.
            if (m_parent) m_parent->SendMsg(this, dropdown::MSG_CHOSEN, wparam, 0, 0, 0);
            return 0;
        case kMsgShowItem:
            if (wparam < 0) return 0;
            // Changes the text alone: the list keeps its selection and the parent is not told.
            ShowItemText(static_cast<int32_t>(wparam));
            Invalidate();
            return 0;
        default: break;
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

// The colour travels as the value of the add message and ends up as the colour of the row.
void UIComboBoxDefWnd::AddItem(const char* text, uint32_t colour) {
    if (m_list) m_list->SendMsg(this, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(text), colour);
}

// Sets the choice from code: the parent gets no message and the control neither opens nor closes.
void UIComboBoxDefWnd::SetCurSel(int32_t index) {
    if (m_list) m_list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, index);
    ShowItemText(index);
}

std::string UIComboBoxDefWnd::GetText() const { return m_text ? m_text->GetText() : std::string(); }

void UIComboBoxDefWnd::ResetContent() {
    // Empties the list only; the text on show stays until another item is shown.
    if (m_list) m_list->ClearItems();
}

// Only stores the values. Nothing is redrawn here, so a visible control needs an Invalidate by the
// caller.
void UIComboBoxDefWnd::SetFillColor(int32_t red, int32_t green, int32_t blue) {
    m_fillRed = red;
    m_fillGreen = green;
    m_fillBlue = blue;
}

void UIComboBoxDefWnd::SetBorderColor(int32_t red, int32_t green, int32_t blue) {
    m_borderRed = red;
    m_borderGreen = green;
    m_borderBlue = blue;
}

// ---------------------------------------------------------------------------

void UIComboBox_BmpWnd::CreateWithBitmaps(int32_t w, int32_t h, const char* buttonPrefix, const char* backgroundName) {
    UIWindow::Resize(w, h);
    // A std::string may not be made from a null pointer, so a null name becomes an empty one; the
    // prefix is treated alike.
    m_background = backgroundName ? backgroundName : "";
    const std::string prefix = buttonPrefix ? buttonPrefix : "";
    // The prefix is used as given, without UIPath, so it has to contain the folder: "dir\drop"
    // yields "dir\drop_out.bmp" and its two siblings.
    BuildChildren(w, prefix + "_out.bmp", prefix + "_over.bmp", prefix + "_press.bmp");
}

void UIComboBox_BmpWnd::OnDraw() {
    // The fill shows wherever the picture does not reach, such as the area below it while the
    // control is open.
    ClearDC(ComboRgb(m_fillRed, m_fillGreen, m_fillBlue));
    DrawBitmap(0, 0, controls::LoadUIBitmap(m_background), false);
}

// ---------------------------------------------------------------------------

void UIComboBoxDef2Wnd::OnCreate(int32_t w, int32_t) {
    // The folder style is read only here, so it must be set before creation; the same goes for the
    // alignment handed to the list.
    const std::string folder =
        controls::UIPath(m_folderStyle == FOLDER_LOGIN ? "login_interface\\" : "UIadventurerAgency\\");
    UIBitmapButton* button = AddDropButton(folder + "btn_dropdown_out.bmp", folder + "btn_dropdown_over.bmp",
                                           folder + "btn_dropdown_press.bmp");
    const int32_t bw = button->GetWidth(), bh = button->GetHeight();
    button->Move(w - bw, 0);
    auto list = std::make_unique<UIComboBoxEx2>();
    list->SetAlignment(m_alignment);
    AddList(std::move(list), 0, bh, w, m_listHeight + 2);
    AddText(w - bw, bh - 6, "", false);
    const int32_t y = m_textYOffset + kComboTextY;
    m_lastCentredX = static_cast<int32_t>(w * 0.5);  // the empty text's centre
    // AddText has put the text at the standard place; this applies the offset and the alignment to
    // it.
    m_text->Move(m_alignment == ALIGN_CENTRE ? m_lastCentredX : kComboTextX, y);
}

void UIComboBoxDef2Wnd::OnDraw() {
    ClearDC(controls::kColorKey);
    if (m_alignment != ALIGN_CENTRE || !m_text) return;
    const std::string text = m_text->GetText();
    const int32_t width = GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false);
    // The text can change at any time, so its centre is worked out at each draw: a window 100 wide
    // and a text of 41 give 50 - 20.5, cut to 29.
    const auto x = static_cast<int32_t>(m_w * 0.5 - width * 0.5);
    // Moving and redrawing the text only when its place has changed keeps a draw from asking for
    // another one each time.
    if (x == m_lastCentredX) return;
    m_lastCentredX = x;
    m_text->Move(x, m_textYOffset + kComboTextY);
    m_text->Invalidate();
}

// ---------------------------------------------------------------------------

void UIItemStoreComboBoxWnd::OnCreate(int32_t w, int32_t h) {
    const std::string folder = controls::UIPath("basic_interface\\");
    const bool pink = m_colorStyle == STYLE_PINK;
    // The normal picture is the same for both styles; only the over and pressed ones differ.
    UIBitmapButton* button = AddDropButton(folder + "combo_btn_a.bmp",
                                           folder + (pink ? "combo_btn_pink_b.bmp" : "combo_btn_b.bmp"),
                                           folder + (pink ? "combo_btn_pink_c.bmp" : "combo_btn_c.bmp"));
    const int32_t bw = button->GetWidth(), bh = button->GetHeight();
    button->Move(w - bw, h - bh);
    auto list = std::make_unique<UIItemStoreComboBox>();
    list->SetColorStyle(pink ? UIItemStoreComboBox::STYLE_PINK : UIItemStoreComboBox::STYLE_BLUE);
    AddList(std::move(list), 0, 0, kListWidth, kListHeight);
    // The list lies at the top of the control, over the closed part, and not below it as in the
    // other variants. It must stay hidden until ToggleUpwards shows it.
    m_list->SetShow(0);
    AddText(w - bw, bh, kNoSelection, true);
}

void UIItemStoreComboBoxWnd::OnDraw() {
    // The picture is tied to the bottom edge, because the closed part is the lower end of the
    // window while the list is open above it.
    if (CBitmapRes* background = controls::LoadUIBitmap(controls::UIPath("basic_interface\\bg_setting.bmp")))
        DrawBitmap(0, m_h - background->m_height, background, false);
}

// Opens upwards by growing and moving up by the same amount, so the bottom edge stays put: y 300
// and height 20 with a list of 100 become y 200 and height 120, and both end at 320. Unlike Toggle
// it sends the parent no kMsgToggled.
void UIItemStoreComboBoxWnd::ToggleUpwards() {
    m_open = m_open ? 0 : 1;
    const int32_t list = m_listHeight;
    // Worked out before the Resize below, and used again for the button, so that the result does
    // not depend on when m_h changes.
    const int32_t h = m_open ? m_h + list : m_h - list;
    if (m_list) m_list->SetShow(m_open);
    UIWindow::Resize(m_w, h);
    UIWindow::Move(kFixedX, m_open ? m_y - list : m_y + list);
    if (m_button) m_button->Move(m_w - m_button->GetWidth(), m_open ? h - m_button->GetHeight() : 0);
    // Children are placed from the window's top, which has moved, so the text has to go down by
    // the list height to stay where it was on screen.
    if (m_text) m_text->Move(kComboTextX, m_open ? list + kComboTextY : kComboTextY);
    if (m_parent) m_parent->Invalidate();
    if (m_list) m_list->Invalidate();
    Invalidate();
}

intptr_t UIItemStoreComboBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    // Catches only the toggle command. A choice is still handled by the base, whose own command
    // comes back through this override, so it closes the control upwards as well.
    if (message == controls::kMsgCommand && wparam == static_cast<intptr_t>(kDropButtonId)) {
        ToggleUpwards();
        return 0;
    }
    return UIComboBoxDefWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
