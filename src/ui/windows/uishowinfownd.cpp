/*
 * Turns the difference between a previewed look and the character's current one into priced rows,
 * and the ticked rows into a purchase packet. The work happens while drawing: OnDraw updates the
 * list of changed parts, checks each price against what the player owns, then sets the ticks, tool
 * tips and the shop's buy button. Entry i of m_changes belongs to check box i of m_rows, and
 * m_listed marks the parts already in that list, so the three must change together. The purchase
 * request reads the ticks as the last draw or click left them. OnCreate has to run before
 * InitForTab, which uses the boxes it makes.
 */
#include "ui/windows/uishowinfownd.h"

#include <cstdio>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uidisplaycharacter.h"
#include "ui/windows/uimystylewnd.h"
#include "ui/windows/uistylingshopwnd.h"

namespace {


// The price unit of a money row and its icon.
constexpr const char* kStylingPriceIcon = "icon_dude.bmp";
std::string StylingPriceText(int32_t money) {
    char text[32];
    // The longest int takes 11 characters, so with the tab, the unit and the terminator the text
    // needs at most 17 of the 32 bytes.
    std::snprintf(text, sizeof text, "%d\tDude", money);
    return text;
}

constexpr int32_t kMsgNoItem = 2814, kMsgAlternative = 2815, kMsgBankCovers = 2820, kMsgTooLittleMoney = 2780;
constexpr int32_t kMsgNothingChanged = 2835;
constexpr uint32_t kGreyText = 0x00BFBFBF, kPayableText = 0x005A5A84, kBlackText = 0;
constexpr uint32_t kShowInfoOpaque = 0xFF000000u;
constexpr int32_t kShowInfoBoxW = 17, kShowInfoBoxH = 13;
constexpr int32_t kEmptyTextX = 20, kEmptyTextMargin = 20, kEmptyTextHeight = 11;
constexpr const char* kTicked = "check_able.bmp";
constexpr const char* kUnticked = "Notcheck.bmp";
constexpr const char* kTickedByAlternative = "check_disable.bmp";

// The geometry and pictures that InitForTab copies into a panel. The one flag switches the empty
// text, the price icons and the row lines together.
struct PanelLayout {
    int32_t rowTop, fontHeight;
    bool flags;
    int32_t iconX, iconY, textX, textY;
    const char *background, *ticked, *unticked;
    int32_t boxX;
};
constexpr PanelLayout kWideLayout = {6, 12, true, 35, 1, 62, 8, "checkbox_off.bmp", kTicked, kUnticked, 2};
// The icon position is zero because the flag is off here and DrawPaymentIcon then returns before
// using it.
constexpr PanelLayout kMiniLayout = {1,  11, false, 0, 0, 24, 0, "checkbox_mini_off.bmp", "checkbox_mini_on.bmp",
                                     "checkbox_mini_non.bmp", 7};

bool IsAccessoryPart(int32_t part) { return part >= stylingshop::kTopAccessory && part <= stylingshop::kBottomAccessory; }

// Any part other than top or middle yields the bottom view, so callers must have ruled out the
// hair and body parts first.
int32_t AccessoryViewOf(const stylingshop::Look& look, int32_t part) {
    return part == stylingshop::kTopAccessory ? look.topView : part == stylingshop::kMidAccessory ? look.midView : look.bottomView;
}

// A missing name becomes an empty string, so the result can go straight to the text functions.
const char* ItemName(int32_t item) {
    const char* name = GetItemDesc(item).identifiedName;
    return name ? name : "";
}

CBitmapRes* ItemBitmap(int32_t item) {
    return controls::LoadUIBitmap(CClientData::GetItemBmpName(std::to_string(item), true));
}

}  // namespace

void UIShowInfoWnd::OnCreate(int32_t w, int32_t h) {
    m_tickedBitmap = stylingshop::ShopPicture(kTicked);
    m_untickedBitmap = stylingshop::ShopPicture(kUnticked);
    for (int32_t i = 0; i < kRows; ++i) {
        auto box = std::make_unique<UICheckBox>();
        box->Create(kShowInfoBoxW, kShowInfoBoxH);
        box->SetBitmap(m_tickedBitmap.c_str(), m_untickedBitmap.c_str());
        box->SetCheckNoNotify(0);
        // The first placement uses the default row top; InitForTab later moves the boxes to the
        // column of its layout.
        box->Move(static_cast<int32_t>(w * 0.1), i * (h / kRows) + m_rowTop);
        // All boxes share one id. SendMsg need not know which was clicked, because the redraw goes
        // through every listed row.
        box->SetId(ID_ROW);
        // The raw pointer must be taken before the move. AddChild receives the ownership, and
        // m_rows only refers to the boxes.
        m_rows[static_cast<size_t>(i)] = box.get();
        AddChild(std::move(box));
    }
    m_listed = {};
    m_changes.clear();
}

// Applies the wide or the mini layout; any other tab leaves the panel as it was.
void UIShowInfoWnd::InitForTab(int32_t tab) {
    const PanelLayout* layout = tab == stylingshop::kHairTab || tab == stylingshop::kSecondCostumeTab      ? &kWideLayout
                                : tab == stylingshop::kFavouritesTab || tab == stylingshop::kAccessoryTab ? &kMiniLayout
                                                                                : nullptr;
    if (!layout) return;
    m_rowTop = layout->rowTop;
    m_fontHeight = layout->fontHeight;
    m_emptyText = m_icons = m_rowLines = layout->flags ? 1 : 0;
    m_iconX = layout->iconX, m_iconY = layout->iconY;
    m_textX = layout->textX, m_textY = layout->textY;
    m_rowBackground = layout->background;
    m_boxX = layout->boxX;
    m_tickedBitmap = stylingshop::ShopPicture(layout->ticked);
    m_untickedBitmap = stylingshop::ShopPicture(layout->unticked);
    // Only rows without a listed change get the new pictures and place, which on a fresh panel
    // means all seven. With a panel height of 140 the pitch is 20, so in the wide layout row 2
    // goes to y = 6 + 2 * 20 = 46.
    for (size_t i = m_changes.size(); i < m_rows.size(); ++i) {
        m_rows[i]->SetBitmap(m_tickedBitmap.c_str(), m_untickedBitmap.c_str());
        m_rows[i]->Move(m_boxX, m_rowTop + static_cast<int32_t>(i) * Pitch());
    }
}

intptr_t UIShowInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    // Commands end here with 0 and do not reach the base class; a click on a row only asks for a
    // redraw, which checks the payments again.
    if (message != controls::kMsgCommand) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    if (wparam == ID_ROW) Invalidate();
    return 0;
}

// The text is also copied into m_rowTips, from which RowToolTip answers. It must not be null; an
// empty string removes the tip.
void UIShowInfoWnd::SetRowTip(size_t row, const char* text) {
    if (row >= m_rows.size()) return;
    m_rows[row]->SetToolTip(text);
    m_rowTips[row] = text;
}

const std::string& UIShowInfoWnd::RowToolTip(int32_t row) const {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::string kNone;
    return row >= 0 && row < kRows ? m_rowTips[static_cast<size_t>(row)] : kNone;
}

// One reverted part empties the whole list, not just its row. BuildChangeList then lists the
// remaining parts again from row 0, so no gap is left. For example, if rows 0 and 1 hold hair
// colour and body style and the hair colour goes back, body style moves up to row 0. The flag
// comes in as true and turns false only for a Doram player whose head style may not be coloured.
void UIShowInfoWnd::ClearIfReverted(bool& allowed) {
    if (!m_preview) return;
    const stylingshop::Look& look = m_preview->GetLook();
    if (stylingshop::IsDoramPlayer()) allowed = stylingshop::MayColour(look.headStyle);
    bool clear = !allowed;
    for (int32_t part : m_changes) {
        const int32_t now = stylingshop::CurrentValueOf(part);
        switch (part) {
            case stylingshop::kHeadPalette: clear = clear || look.headPalette == now; break;
            case stylingshop::kHeadStyle: clear = clear || look.headStyle == now; break;
            case stylingshop::kBodyPalette: clear = clear || look.bodyPalette == now; break;
            case stylingshop::kBodyStyle: clear = clear || look.bodyStyle == now; break;
            default: {
                const int32_t view = AccessoryViewOf(look, part);
                // View 0 counts as reverted too, matching BuildChangeList, which does not list an
                // accessory with view 0.
                clear = clear || view == now || view == 0;
            }
        }
    }
    if (!clear) return;
    // The ticks and tips go first, since the loop is bounded by the length of the list cleared
    // below.
    for (size_t i = 0; i < m_changes.size() && i < m_rows.size(); ++i) {
        SetRowTip(i, "");
        m_rows[i]->SetCheckNoNotify(0);
    }
    m_changes.clear();
    // Marks left standing would keep BuildChangeList from ever listing those parts again.
    m_listed = {};
}

// Adds newly differing parts at the end, so a listed part keeps its row and tick while the player
// changes others. Parts found in the same pass are added in the order of their numbers.
void UIShowInfoWnd::BuildChangeList() {
    if (!m_preview) return;
    bool allowed = true;
    ClearIfReverted(allowed);
    const stylingshop::Look& look = m_preview->GetLook();
    for (int32_t part = stylingshop::kHeadPalette; part <= stylingshop::kBodyStyle; ++part) {
        bool differs = false;
        if (IsAccessoryPart(part)) {
            // Asked on every draw, listed or not.
            const int32_t seq = stylingshop::SeqnumberOf(stylingshop::TableName(part), look.GoodsOf(part));
            const int32_t view = AccessoryViewOf(look, part);
            differs = view != stylingshop::CurrentValueOf(part) && view != 0 && seq != 0;
        } else {
            differs = look.GoodsOf(part) != stylingshop::CurrentValueOf(part) && (part != stylingshop::kHeadPalette || allowed);
        }
        // The index requires part numbers from 1 to 7, one mark for each; BuildBuyRequest relies
        // on the same range.
        auto& listed = m_listed[static_cast<size_t>(part - 1)];
        if (!differs || listed || m_changes.size() >= m_rows.size()) continue;
        // A new row starts ticked, because DrawRows adds a row's price to the running total only
        // if its box is already ticked.
        m_rows[m_changes.size()]->SetCheckNoNotify(1);
        m_changes.push_back(part);
        listed = 1;
    }
}

// Checks just the first non-zero argument, in the order money, item, alternative. An item is
// therefore tested only with money 0, and an alternative only with both at 0. With all three at 0
// the answer is false.
bool UIShowInfoWnd::CheckPayment(int32_t row, int64_t moneyNeeded, int32_t item, int32_t alternative) {
    UICheckBox* box = GetRow(row);
    const CClientData* data = InstanceCClientData();
    if (!box || !data) return false;
    if (moneyNeeded != 0) {
        if (data->m_dude >= moneyNeeded) {
            SetRowTip(static_cast<size_t>(row), "");
            return true;
        }
        // Bank money affects only the tip, not the answer. With 30 in hand and 80 in the bank, a
        // need of 100 gives the bank message and still returns false. The sum is formed in 64 bits
        // so that it cannot overflow.
        const int64_t withBank = static_cast<int64_t>(data->m_dude) + data->m_bankBalance;
        SetRowTip(static_cast<size_t>(row), MsgStr(withBank >= moneyNeeded ? kMsgBankCovers : kMsgTooLittleMoney));
        return false;
    }
    // An empty id text in the returned record is taken as not owning the item.
    if (item != 0) return !data->FindInventoryItemByItemId(item, false).itemIdText.empty();
    if (alternative != 0) {
        if (data->FindInventoryItemByItemId(alternative, false).itemIdText.empty()) return false;
        box->SetBitmap(stylingshop::ShopPicture(kTickedByAlternative).c_str(), stylingshop::ShopPicture(kUnticked).c_str());
        return true;
    }
    return false;
}

void UIShowInfoWnd::DrawPaymentIcon(int32_t part, int32_t money, int32_t item, bool payable, int32_t row) {
    if (!m_icons || !m_preview || (money == 0 && item == 0)) return;
    // An accessory row shows the accessory itself; other rows show what is paid, the money icon or
    // the price item.
    CBitmapRes* icon = IsAccessoryPart(part) ? ItemBitmap(m_preview->GetLook().GoodsOf(part))
                       : money != 0          ? controls::LoadUIBitmap(stylingshop::ShopPicture(kStylingPriceIcon))
                                             : ItemBitmap(item);
    if (!icon) return;
    const int32_t y = m_iconY + row * Pitch();
    if (payable)
        DrawBitmap(m_iconX, y, icon, false);
    else
        DrawTintedBitmap(0, m_iconX, y, icon, false, false);
}

// Needs a preview, which OnDraw has checked. The all-payable flag starts at 1, and one row that
// cannot be paid sets it to 0.
void UIShowInfoWnd::DrawRows() {
    m_allPayable = 1;
    int64_t total = 0;
    const stylingshop::Look& look = m_preview->GetLook();
    CBitmapRes* background = controls::LoadUIBitmap(stylingshop::ShopPicture(m_rowBackground.c_str()));
    for (size_t r = 0; r < m_changes.size(); ++r) {
        const auto row = static_cast<int32_t>(r);
        const int32_t part = m_changes[r];
        UICheckBox* box = m_rows[r];
        if (background) DrawBitmap(box->GetX(), box->GetY(), background, false);
        uint32_t colour = kGreyText;
        const stylingshop::Payment price = stylingshop::PaymentOf(stylingshop::TableName(part), look.GoodsOf(part));
        // The total of the rows above is added so that the same money is not counted twice. With
        // 100 in hand and two ticked rows of 60, the first passes with 60 and the second fails
        // with 120. A price without money passes 0 rather than the total, or CheckPayment would
        // never get to the item.
        const bool payable = CheckPayment(row, price.money != 0 ? price.money + total : 0, price.item, 0);
        if (payable) {
            colour = kPayableText;
            // The old tick must be read before the next line overwrites it.
            if (box->GetCheck()) total += price.money;
            box->SetCheckNoNotify(1);
        } else {
            m_allPayable = 0;
            box->SetCheckNoNotify(0);
        }
        const int32_t x = m_textX, y = m_textY + row * Pitch();
        // Draws a one pixel line through the text, slightly wider than the text itself. The colour
        // needs the opaque bits added because the text colours carry none.
        const auto strike = [this, x, y](const char* text, uint32_t textColour) {
            const int32_t width = GetTextWidth(text, 0, 0, m_fontHeight, false);
            FillBox(x - 2, y + 5, width + 2, 1, kShowInfoOpaque | textColour);
        };
        if (price.money != 0) {
            DrawPaymentIcon(part, price.money, price.item, payable, row);
            const std::string text = StylingPriceText(price.money);
            if (!payable) strike(text.c_str(), colour);
            TextOut(x, y, text.c_str(), 0, 0, m_fontHeight, colour);
        } else if (price.item != 0) {
            DrawPaymentIcon(part, price.money, price.item, payable, row);
            if (payable) {
                TextOut(x, y, ItemName(price.item), 0, 0, m_fontHeight, colour);
                continue;
            }
            // Set for any item that is not owned, and replaced below if the alternative is.
            SetRowTip(r, MsgStr(kMsgNoItem));
            if (price.alternative == 0) continue;
            // Money and item are passed as 0 so that the check reaches the alternative. The row
            // stays unticked and the all-payable flag stays 0, so owning the alternative does not
            // put the part into the request.
            if (CheckPayment(row, 0, 0, price.alternative)) {
                // Draws the normal icon over the tinted one from above.
                DrawPaymentIcon(part, price.money, price.item, true, row);
                SetRowTip(r, MsgStr(kMsgAlternative));
                TextOut(x, y, ItemName(price.alternative), 0, 0, m_fontHeight, kGreyText);
            } else {
                strike(ItemName(price.item), kGreyText);
                TextOut(x, y, ItemName(price.item), 0, 0, m_fontHeight, kGreyText);
            }
        }
    }
    for (size_t r = m_changes.size(); r < m_rows.size(); ++r) m_rows[r]->SetCheckNoNotify(0);
}

// Must run between DrawRows and SetBuyButton: with no rows DrawRows leaves the all-payable flag at
// 1, and it is set to 0 here even on panels that show no text.
void UIShowInfoWnd::DrawEmptyText() {
    m_emptyLines.clear();
    if (!m_changes.empty()) return;
    m_allPayable = 0;
    if (!m_emptyText) return;
    WrapColoredText(MsgStr(kMsgNothingChanged), m_emptyLines, m_w - kEmptyTextMargin);
    // A text that cannot be measured (no font yet) still shows, on one line.
    if (m_emptyLines.empty()) m_emptyLines.emplace_back(MsgStr(kMsgNothingChanged));
    // The lines use the row pitch, so more than seven would run past the bottom of the panel.
    if (m_emptyLines.size() > static_cast<size_t>(kRows)) m_emptyLines.resize(kRows);
    for (size_t k = 0; k < m_emptyLines.size(); ++k)
        TextOut(kEmptyTextX, m_textY + static_cast<int32_t>(k) * Pitch(), m_emptyLines[k].c_str(), 0, 0,
                kEmptyTextHeight, kBlackText);
}

// While the favourites window is shown, the panel of its selected slot decides, whichever panel is
// being drawn. That panel's answer dates from its own last draw; no slot or no panel disables the
// button.
void UIShowInfoWnd::SetBuyButton() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* shop = dynamic_cast<UIStylingShopWnd*>(windows ? windows->GetWindow(stylingshop::kShopWindowId) : nullptr);
    if (!shop || !shop->GetBuyButton()) return;
    bool enabled = m_allPayable != 0;
    UIMyStyleWnd* favourites = shop->GetFavourites();
    if (favourites && favourites->GetShow()) {
        const UISlotOfMyStyleWnd* slot = favourites->GetSlot(favourites->GetSelected());
        enabled = slot && slot->GetPanel() && slot->GetPanel()->IsAllPayable();
    }
    UIBitmapButton* buy = shop->GetBuyButton();
    buy->SetValue(enabled ? 0 : 1);
    if (enabled) {
        buy->SetBitmapName(stylingshop::ShopPicture("btn_buy_out.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
        buy->SetBitmapName(stylingshop::ShopPicture("btn_buy_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
        buy->SetBitmapName(stylingshop::ShopPicture("btn_buy_down.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    } else {
        const std::string disabled = stylingshop::ShopPicture("btn_buy_disable.bmp");
        // All three states get the same picture, so a disabled button does not react visibly to
        // the mouse.
        for (int32_t state : {UIBitmapButton::BITMAP_NORMAL, UIBitmapButton::BITMAP_OVER, UIBitmapButton::BITMAP_PRESSED})
            buy->SetBitmapName(disabled.c_str(), state);
    }
    buy->Invalidate();
    shop->Invalidate();
}

// The order matters: the list must be current before rows are priced, and the button needs the
// flag that both drawing steps settle.
void UIShowInfoWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    if (!m_preview) return;
    if (m_rowLines)
        if (CBitmapRes* line = controls::LoadUIBitmap(stylingshop::ShopPicture("line_dotted_1px_light.bmp")))
            for (UICheckBox* box : m_rows) DrawBitmap(box->GetX(), box->GetY() + box->GetWidth(), line, false);
    BuildChangeList();
    DrawRows();
    DrawEmptyText();
    SetBuyButton();
}

// Builds the packet id followed by one 16 bit number for each part, low byte first; parts not
// bought stay 0. Part 3 with number 300 (0x012C) puts 0x2C into byte 6 and 0x01 into byte 7. Part
// 7 ends at byte 15, which fills the 16 bytes exactly.
std::vector<uint8_t> UIShowInfoWnd::BuildBuyRequest() const {
    if (!m_preview) return {};
    std::vector<uint8_t> packet(kBuyRequestSize, 0);
    packet[0] = static_cast<uint8_t>(kBuyRequest & 0xFF);
    packet[1] = static_cast<uint8_t>(kBuyRequest >> 8);
    bool any = false;
    const stylingshop::Look& look = m_preview->GetLook();
    for (size_t i = 0; i < m_changes.size() && i < m_rows.size(); ++i) {
        if (!m_rows[i]->GetCheck()) continue;
        const int32_t part = m_changes[i];
        const auto seq = static_cast<uint16_t>(stylingshop::SeqnumberOf(stylingshop::TableName(part), look.GoodsOf(part)));
        const auto at = static_cast<size_t>(part) * 2;
        packet[at] = static_cast<uint8_t>(seq & 0xFF);
        packet[at + 1] = static_cast<uint8_t>(seq >> 8);
        any = true;
    }
    // An id with only zeros behind it is not worth sending, so the caller gets an empty vector
    // instead.
    if (!any) return {};
    return packet;
}

bool UIShowInfoWnd::SendBuyRequest() {
    std::vector<uint8_t> packet = BuildBuyRequest();
    // The length must also match the connection's own size for this packet id; on a mismatch
    // nothing is sent and the result is false, as with no ticked row.
    if (packet.empty() || CTevConnection::GetPacketSize(kBuyRequest) != static_cast<int>(packet.size())) return false;
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
    return true;
}
