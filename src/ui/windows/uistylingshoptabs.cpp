// The hair, accessory and second-costume tabs of the styling shop.
#include <cstdio>
#include <memory>
#include <string>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uidisplaycharacter.h"
#include "ui/windows/uishowinfownd.h"
#include "ui/windows/uistylingshopwnd.h"

namespace {


constexpr int32_t kMsgNoColouring = 2834, kMsgNormalCostume = 2837, kMsgSecondCostume = 2832;
constexpr int32_t kItemInfoWnd = 12, kItemInfoShowMsg = 24;
constexpr int32_t kWidePanelX = 142, kWidePanelY = 13, kWidePanelW = 194, kWidePanelH = 182;
constexpr int32_t kColourColumns = 4, kColourGap = 4, kColourX = 40, kColourY = 134;
constexpr int32_t kCasePitchGap = 7, kCaseShadowDrop = 10;
constexpr const char* kAccessoryTables[] = {"TopAccessory", "MidAccessory", "BottomAccessory"};

// A picture that can't be loaded is skipped and the rest of the window is still drawn.
void DrawShopPicture(UIWindow& window, const char* name, int32_t x, int32_t y) {
    if (CBitmapRes* picture = controls::LoadUIBitmap(stylingshop::ShopPicture(name))) window.DrawBitmap(x, y, picture, false);
}

// "유저인터페이스\styleshop\color%02d" + ending for hair colour n.
std::string ColourPicture(int32_t n, const char* ending) {
    // The number is padded to two digits: n = 3 with "_off.bmp" gives "color03_off.bmp".
    char name[64];
    std::snprintf(name, sizeof name, "color%02d%s", n, ending);
    return stylingshop::ShopPicture(name);
}

// Looks the shop up anew on each call instead of keeping a pointer. The result is null when there
// is no window manager, no such window or a window of another type, so callers have to check it.
UIStylingShopWnd* Shop() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return dynamic_cast<UIStylingShopWnd*>(windows ? windows->GetWindow(stylingshop::kShopWindowId) : nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// Hair tab.

void UIBasicStylingWnd::OnCreate(int32_t w, int32_t h) {
    AddPreview(static_cast<int32_t>(w * 0.33), static_cast<int32_t>(h * 0.6), 0, 0, false);
    // One button is made per entry of the palette table; a size of zero or less makes none.
    const int32_t n = stylingshop::SizeInTable(stylingshop::TableName(stylingshop::kHeadPalette));
    for (int32_t i = 0; i < n; ++i) {
        auto button = std::make_unique<UIStylingShopButton>();
        button->SetBitmapName(ColourPicture(i + 1, "_off.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
        button->SetBitmapName(ColourPicture(i + 1, "_off_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
        button->SetBitmapName(ColourPicture(i + 1, "_on.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
        const int32_t bw = button->GetLargestWidth(), bh = button->GetLargestHeight();
        button->Create(bw, bh);
        // Fills rows of four from left to right. With pictures of 16 by 16, button 5 is in column
        // 1 of row 1, at x 20 + 40 = 60 and y 20 + 134 = 154.
        button->Move((bw + kColourGap) * (i % kColourColumns) + kColourX,
                     (bh + kColourGap) * (i / kColourColumns) + kColourY);
        // All the colour buttons share this id, so SendMsg has to tell them apart by the sender's
        // pointer.
        button->SetId(ID_COLOUR);
        m_colours.push_back(button.get());
        AddChild(std::move(button));
    }
    AddPanel(kWidePanelW, kWidePanelH, stylingshop::kHairTab, kWidePanelX, kWidePanelY);
}

void UIBasicStylingWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawShopPicture(*this, "line_dotted_2px.bmp", 119, 0);
    DrawShopPicture(*this, "bg_styling_color.bmp", 4, 129);
}

// Makes the colour buttons act as one group: the clicked one sets the preview's hair palette and
// each of the others goes back to its normal look. Other commands only cause a redraw, and other
// messages go to the base class.
intptr_t UIBasicStylingWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message != controls::kMsgCommand) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    if (wparam != ID_COLOUR) {
        Invalidate();
        return 0;
    }
    // A negative size is raised to 0 first, because converting it to size_t would give a huge
    // limit.
    const auto n = static_cast<size_t>(std::max(stylingshop::SizeInTable("HeadPalette"), 0));
    for (size_t i = 0; i < m_colours.size() && i < n; ++i) {
        if (m_colours[i] != sender) {
            m_colours[i]->SetState(UIButton::STATE_NORMAL);
            continue;
        }
        if (!m_preview) continue;
        // Only a Doram player is restricted, and then by the head style the preview currently
        // wears. A refusal leaves the palette as it was and shows a message, while the loop still
        // resets the other buttons.
        const bool allowed = !stylingshop::IsDoramPlayer() || stylingshop::MayColour(m_preview->GetLook().headStyle);
        if (allowed) {
            // Palettes count from 1 and buttons from 0, so the third button sets palette 3, the
            // same number that is in its picture's name.
            m_preview->GetLook().headPalette = static_cast<int32_t>(i) + 1;
            m_preview->Invalidate();
        } else {
            stylingshop::ShowBox(kMsgNoColouring, stylingshop::kBoxOneButton);
        }
    }
    Invalidate();
    // The panel is a separate child, so it is invalidated on its own to follow the changed
    // preview.
    if (m_panel) m_panel->Invalidate();
    return 0;
}

// ---------------------------------------------------------------------------
// Accessory tab.

void UIAccBitmapButton::OnRBtnUp(int32_t, int32_t) {
    // A right click is passed to the parent as its own message, apart from the command a normal
    // click sends, so asking for information doesn't select the item.
    if (m_parent) m_parent->SendMsg(this, kInfoMsg, static_cast<intptr_t>(m_id), m_value, 0, 0);
}

UIAccessoryShowCase::UIAccessoryShowCase(int32_t w, int32_t h) : UIScrollWnd(w, h, false) {}

UIAccessoryShowCase::~UIAccessoryShowCase() = default;

void UIAccessoryShowCase::OnDraw() { ClearDC(0xFFFFFFFFu); }

void UIAccessoryShowCase::Fill(int32_t w, int32_t h) {
    // The three kinds go into one continuous grid: FillKind takes its next cell from the number of
    // buttons made so far.
    for (int32_t kind = 0; kind < 3; ++kind) FillKind(kind, stylingshop::SizeInTable(kAccessoryTables[kind]), w, h);
}

// Adds one shadow and one button per offered item, always as a pair, so both lists keep the same
// index. The kind picks the table here and the slot of the look in Select.
void UIAccessoryShowCase::FillKind(int32_t kind, int32_t n, int32_t w, int32_t h) {
    const char* table = kAccessoryTables[kind];
    const bool doram = stylingshop::IsDoramPlayer();
    // Table entries count from 1, so the last one is n itself.
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t item = stylingshop::GoodsAt(table, j);
        // A skipped item leaves no gap, because cells are counted from the buttons made and not
        // from j.
        if (doram && !stylingshop::OfferedToDoram(table, item, false)) continue;
        const std::string icon = CClientData::GetItemBmpName(std::to_string(item), true);
        auto button = std::make_unique<UIAccBitmapButton>();
        for (int32_t state : {UIBitmapButton::BITMAP_NORMAL, UIBitmapButton::BITMAP_OVER, UIBitmapButton::BITMAP_PRESSED})
            button->SetBitmapName(icon.c_str(), state);
        const int32_t bw = button->GetLargestWidth(), bh = button->GetLargestHeight();
        // At least one column, however narrow the case.
        const int32_t columns = std::max(w / (bw + kCasePitchGap) - 1, 1);
        // With a case 300 wide and icons 24 wide, 300 / 31 - 1 gives 8 columns, so p = 10 lands in
        // row 1, column 2. The pitch comes from this button's own picture, so the cells line up
        // only if the icons are equal in size.
        const auto p = static_cast<int32_t>(m_buttons.size());
        const int32_t row = p / columns, column = p % columns;
        auto shadow = std::make_unique<UIStaticBitmap>();
        shadow->SetBitmap(stylingshop::ShopPicture("shadow_item_off.bmp").c_str());
        shadow->Create(shadow->GetWidth(), shadow->GetHeight());
        // The shadow sits 10 pixels lower than the button and slightly to its left: with w = 310,
        // column 0 has the shadow at x 9 and the button at x 11.
        shadow->Move(static_cast<int32_t>(column * (bw + kCasePitchGap) + w * 0.03),
                     static_cast<int32_t>(row * (bh + kCasePitchGap) + h * 0.03 + kCaseShadowDrop));
        m_shadows.push_back(shadow.get());
        AddScrollChild(std::move(shadow));
        button->Create(bw, bh);
        button->Move(static_cast<int32_t>(column * (bw + kCasePitchGap) + w * 0.03 + 2.5),
                     static_cast<int32_t>(row * (bh + kCasePitchGap) + h * 0.03));
        button->SetId(ID_ACCESSORY);
        // The value is the cell number counted from 1; Select subtracts 1 to find the matching
        // shadow.
        button->SetValue(p + 1);
        const char* name = GetItemDesc(item).identifiedName;
        if (name) button->SetToolTip(name);
        // Kind and item are kept on the button, so a click needs no second look into the tables.
        button->m_kind = kind;
        button->m_itemId = item;
        m_buttons.push_back(button.get());
        AddScrollChild(std::move(button));
    }
}

intptr_t UIAccessoryShowCase::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    // Null when the sender is absent or of another type; both branches below test it before using
    // the button.
    auto* accessory = dynamic_cast<UIAccBitmapButton*>(sender);
    if (message == controls::kMsgCommand) {
        if (wparam == ID_ACCESSORY && accessory) Select(*accessory);
        return 0;
    }
    if (message == UIAccBitmapButton::kInfoMsg) {
        if (accessory) ShowInformation(*accessory);
        return 0;
    }
    Invalidate();
    // The whole shop is redrawn for the remaining messages, not just this case, before the base
    // class handles them.
    if (UIStylingShopWnd* shop = Shop()) shop->InvalidateAll();
    return UIScrollWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Works as a toggle on the preview: choosing an accessory puts it on, and choosing the one already
// worn takes it off. The highlight is set before the checks, so it follows the click even when the
// look stays unchanged.
void UIAccessoryShowCase::Select(UIAccBitmapButton& button) {
    for (size_t k = 0; k < m_shadows.size(); ++k)
        m_shadows[k]->SetBitmap(
            stylingshop::ShopPicture(static_cast<int32_t>(k) == button.GetValue() - 1 ? "shadow_item_on.bmp" : "shadow_item_off.bmp")
                .c_str());
    const int32_t kind = button.m_kind;
    // The kind indexes the table names and the two slot arrays below, each with three entries, so
    // any other value has to stop here.
    if (kind < 0 || kind > 2) return;
    if (stylingshop::IsDoramPlayer() && !stylingshop::OfferedToDoram(kAccessoryTables[kind], button.m_itemId, true)) return;
    UIStylingShopWnd* shop = Shop();
    UIStylingShopWnd::Tab* tab = shop ? shop->FindTab(stylingshop::kAccessoryTab) : nullptr;
    // The look that changes belongs to the preview in the accessory tab, which is reached through
    // the shop; if any link is missing, nothing is changed.
    UIDisplayCharacter* preview = tab ? tab->window->GetPreview() : nullptr;
    if (!preview) return;
    stylingshop::Look& look = preview->GetLook();
    // The order top, mid, bottom has to match kAccessoryTables, because one kind indexes all three
    // arrays.
    int32_t* views[] = {&look.topView, &look.midView, &look.bottomView};
    int32_t* items[] = {&look.topItem, &look.midItem, &look.bottomItem};
    const int32_t view = GetItemDesc(button.m_itemId).viewNumber;
    // Compared by view number and not by item, so view and item are cleared or set together. If
    // midView is 20, choosing a mid item with view 20 sets both to 0, and one with view 21
    // replaces both.
    const bool takeOff = view == *views[kind];
    *views[kind] = takeOff ? 0 : view;
    *items[kind] = takeOff ? 0 : button.m_itemId;
    tab->window->InvalidateAll();
}

// Builds a temporary record for an item the player need not own and marks it as identified. The
// record lives on the stack, so its address is valid only during the SendMsg call.
void UIAccessoryShowCase::ShowInformation(const UIAccBitmapButton& button) {
    ITEM_RECORD record;
    record.SetItemId(button.m_itemId);
    const char* name = GetItemDesc(button.m_itemId).identifiedName;
    record.SetDisplayText(name ? name : "");
    record.isIdentified = 1;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The information window puts the comparison with the worn piece beside
    // itself when the comparison option is on.
    if (UIWindow* info = windows ? windows->MakeWindow(kItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, kItemInfoShowMsg, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}

void UIAccessoryCusWnd::OnCreate(int32_t w, int32_t h) {
    AddPreview(static_cast<int32_t>(w * 0.33), static_cast<int32_t>(h * 0.6), 0, 0, false);
    // The panel fills the left column below the preview and the case the right side. With w = 345
    // the panel ends at x 120 and the case begins at x 131.
    AddPanel(static_cast<int32_t>(w * 0.35), static_cast<int32_t>(h * 0.4), stylingshop::kAccessoryTab, 0,
             static_cast<int32_t>(h * 0.6));
    const auto caseW = static_cast<int32_t>(w * 0.6);
    auto showCase = std::make_unique<UIAccessoryShowCase>(caseW, h);
    showCase->Create(caseW, h);
    // Gets the same width as the case itself, because the number of columns is worked out from it.
    showCase->Fill(caseW, h);
    showCase->Move(static_cast<int32_t>(w * 0.38), 5);
    m_showCase = showCase.get();
    AddChild(std::move(showCase));
}

void UIAccessoryCusWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawShopPicture(*this, "line_dotted_2px.bmp", 119, 0);
}

intptr_t UIAccessoryCusWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    // Accessory clicks don't get this far, since the show case handles them in its own SendMsg; a
    // command that does arrive only causes a redraw.
    if (message != controls::kMsgCommand) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    Invalidate();
    return 0;
}

// ---------------------------------------------------------------------------
// Second costume tab.

void UI2ndCostumeCheckBox::OnLBtnDown(int32_t x, int32_t y) {
    // Ignores a press on a box that is already checked, so a click can't leave both boxes empty; a
    // choice is undone only by picking the other box.
    if (GetCheck() == 0) UICheckBox::OnLBtnDown(x, y);
}

void UI2ndCostumeWnd::OnCreate(int32_t w, int32_t h) {
    AddPreview(static_cast<int32_t>(w * 0.33), static_cast<int32_t>(h * 0.6), 0, 0, false);
    // Builds a box with its label and returns a plain pointer, since the window owns the box after
    // AddChild. The box starts unchecked until SetBoxesFromLook runs.
    const auto makeBox = [this](int32_t y, int32_t label) {
        auto box = std::make_unique<UI2ndCostumeCheckBox>();
        box->Create(17, 13);
        box->SetBitmap(stylingshop::ShopPicture("check_able.bmp").c_str(), stylingshop::ShopPicture("Notcheck.bmp").c_str());
        box->SetCheckNoNotify(0);
        box->Move(6, y);
        UI2ndCostumeCheckBox* raw = box.get();
        AddChild(std::move(box));
        AddStaticText(*this, 26, y + 3, 100, 12, 11, 0, 0, 0, 0)->SetText(MsgStr(label), 0);
        return raw;
    };
    m_normal = makeBox(140, kMsgNormalCostume);
    m_second = makeBox(170, kMsgSecondCostume);
    AddPanel(kWidePanelW, kWidePanelH, stylingshop::kSecondCostumeTab, kWidePanelX, kWidePanelY);
    // Comes last because it returns without doing anything while the preview or either box is
    // still null.
    SetBoxesFromLook();
}

void UI2ndCostumeWnd::SetBoxesFromLook() {
    if (!m_preview || !m_normal || !m_second) return;
    // Body style 0 checks the normal box and any other value the second one, so exactly one ends
    // up checked.
    m_normal->SetCheck(m_preview->GetLook().bodyStyle == 0 ? 1 : 0);
    m_second->SetCheck(m_normal->GetCheck() ? 0 : 1);
}

void UI2ndCostumeWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    // These backgrounds use the same y values, 140 and 170, as the boxes made in OnCreate and have
    // to move together with them.
    DrawShopPicture(*this, "checkbox.bmp", 5, 140);
    DrawShopPicture(*this, "checkbox.bmp", 5, 170);
    DrawShopPicture(*this, "line_dotted_2px.bmp", 119, 0);
}

intptr_t UI2ndCostumeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    if (message != controls::kMsgCommand) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    if (wparam == UICheckBox::kDefaultId) {
        // Acts only when the sender is now checked. A command from a box that was just cleared
        // matches neither branch, so clearing the other box below can't switch the style back.
        if (sender == m_second && m_preview && m_normal && m_second->GetCheck()) {
            m_preview->GetLook().bodyStyle = 1;
            m_normal->SetCheck(0);
        } else if (sender == m_normal && m_preview && m_second && m_normal->GetCheck()) {
            m_preview->GetLook().bodyStyle = 0;
            m_second->SetCheck(0);
        }
        if (m_panel) m_panel->Invalidate();
    }
    Invalidate();
    return 0;
}
