#include "ui/controls/uicomboboxwnd.h"

#include <memory>

#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uistatic.h"

namespace {
constexpr int32_t kComboTextX = 2;
constexpr int32_t kComboTextY = 3;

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

void UIComboBoxDefWnd::BuildChildren(int32_t w, const std::string& normal, const std::string& over,
                                     const std::string& pressed) {
    auto button = std::make_unique<UIBitmapButton>();
    button->SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::BITMAP_PRESSED);
    const int32_t bw = button->GetLargestWidth(), bh = button->GetLargestHeight();
    button->Create(bw, bh);
    button->Move(w - bw, 0);
    button->SetId(kDropButtonId);
    m_button = button.get();
    AddChild(std::move(button));

    // Below the closed height: unseen until the control opens.
    auto list = std::make_unique<UIComboBoxEx>();
    list->CreateAt(0, bh, w, m_listHeight, 0);
    m_list = list.get();
    AddChild(std::move(list));

    auto text = std::make_unique<UIStaticText>();
    text->Create(w - bw, bh);
    text->SetText(kNoSelection, 0);
    text->Move(kComboTextX, kComboTextY);
    text->SetShadow(1);
    m_text = text.get();
    AddChild(std::move(text));
}

void UIComboBoxDefWnd::OnDraw() {
    if (m_plainBackground) {
        ClearDC(ComboRgb(m_fillRed, m_fillGreen, m_fillBlue));
        return;
    }
    ClearDC(ComboRgb(m_borderRed, m_borderGreen, m_borderBlue));
    FillRectColor(ComboRgb(m_fillRed, m_fillGreen, m_fillBlue), 1, 1, m_w - 1, m_h - 1);
}

void UIComboBoxDefWnd::OnLBtnUp(int32_t, int32_t) { SendMsg(this, controls::kMsgCommand, kDropButtonId); }

void UIComboBoxDefWnd::Toggle() {
    m_open = m_open ? 0 : 1;
    UIWindow::Resize(m_w, m_open ? m_h + m_listHeight : m_h - m_listHeight);
    if (m_parent) m_parent->Invalidate();
    Invalidate();
    if (m_list) m_list->Invalidate();
    if (UIWindow* root = GetRootWindow()) root->Invalidate();
    if (m_parent) m_parent->SendMsg(nullptr, kMsgToggled, 0, 0, 0, 0);
}

void UIComboBoxDefWnd::ShowItemText(int32_t index) {
    if (!m_text) return;
    const UIListBoxEx::Row* row = m_list ? m_list->GetRow(index) : nullptr;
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
            SendMsg(this, controls::kMsgCommand, kDropButtonId);
            if (m_parent) m_parent->SendMsg(this, dropdown::MSG_CHOSEN, wparam, 0, 0, 0);
            return 0;
        case kMsgShowItem:
            if (wparam < 0) return 0;
            ShowItemText(static_cast<int32_t>(wparam));
            Invalidate();
            return 0;
        default: break;
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIComboBoxDefWnd::AddItem(const char* text, uint32_t colour) {
    if (m_list) m_list->SendMsg(this, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>(text), colour);
}

void UIComboBoxDefWnd::SetCurSel(int32_t index) {
    if (m_list) m_list->SendMsg(this, UIListBoxCore::MSG_SELECT_INDEX, index);
    ShowItemText(index);
}

std::string UIComboBoxDefWnd::GetText() const { return m_text ? m_text->GetText() : std::string(); }

void UIComboBoxDefWnd::ResetContent() {
    if (m_list) m_list->ClearItems();
}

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
    m_background = backgroundName ? backgroundName : "";
    const std::string prefix = buttonPrefix ? buttonPrefix : "";
    BuildChildren(w, prefix + "_out.bmp", prefix + "_over.bmp", prefix + "_press.bmp");
}

void UIComboBox_BmpWnd::OnDraw() {
    ClearDC(ComboRgb(m_fillRed, m_fillGreen, m_fillBlue));
    DrawBitmap(0, 0, controls::LoadUIBitmap(m_background), false);
}
