/*
 * Lets the player exchange items for other items through two list windows, the market's offers and
 * the purchase list of chosen ones. Both lists live in one shared barter manager; each window
 * keeps only a copy for its grid and rebuilds it on the refresh message. A press on a row starts a
 * drag, and a drop on the other window takes it at once or asks for a count first. The take-drop
 * message then moves the pieces inside the manager, and both windows are refreshed. Buying checks
 * slots, prices and piece limits before the shared purchase steps go on. The helpers at the top
 * serve the barter windows.
 */
#include "ui/windows/uibartermarketwnd.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/barterrecords.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/barterpurchasesteps.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiexpandedbartermarketwnd.h"
#include "ui/windows/uiitemdropcntwnd.h"

namespace barterwindows {
namespace {

constexpr int32_t kChatWnd = 3;
constexpr int32_t kBaseInventorySlots = 100;

}  // namespace

void Refuse(int32_t msgId, bool openChat) { RefuseText(MsgStr(msgId), openChat); }

void RefuseText(const std::string& text, bool openChat) {
    itempackets::ChatLine(text, itempackets::kRed, 0, openChat);
}

std::string ItemName(int32_t itemId) {
    const char* name = GetItemDesc(itemId).identifiedName;
    // A missing name becomes an empty text, as a std::string must not be built from a null
    // pointer.
    return name ? name : "";
}

void ShowBalloon(UIWindow& window, const std::string& text, int32_t x, int32_t y, uint32_t colour) {
    CModeMgr* modes = CModeMgr::Instance();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    // An empty text shows nothing, which the buy button relies on while the purchase list has no
    // totals.
    if (!mode || text.empty()) return;
    // The callers give a point relative to the window; this turns x and y into screen coordinates
    // in place.
    window.GetScreenPos(x, y);
    mode->ShowBalloonText(text, x, y, colour, 0);
}

// The count of the first matching stack, not the sum of all: stacks of 30 and 20 give 30. Zero
// stands for an item not held, and also for no client data.
int32_t FirstStackCount(int32_t itemId) {
    const CClientData* data = InstanceCClientData();
    if (!data) return 0;
    for (int32_t i = 0; i < data->GetInventoryItemCount(); ++i) {
        const ITEM_RECORD item = data->GetInventoryItemAt(i);
        if (item.GetItemId() == itemId) return item.count;
    }
    return 0;
}

// The limit itself still fits: with 10 extra slots a total of 110 passes and 111 does not.
bool SlotsFit(int64_t slots) {
    const CClientData* data = InstanceCClientData();
    return slots <= kBaseInventorySlots + (data ? data->m_extraInventorySlots : 0);
}

int64_t InventorySlotsUsed() {
    const CClientData* data = InstanceCClientData();
    if (!data) return 0;
    // Equipment is counted on top of the inventory list. The first count is widened so that the
    // whole sum is made in 64 bits.
    return static_cast<int64_t>(data->GetInventoryItemCount()) + data->CountEquipItems() + data->CountEquipItems2();
}

uint32_t ChipColour(int32_t column, int32_t row) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(column, row, r, g, b);
    // Packs blue above green above red under full opacity: r 0x11, g 0x22, b 0x33 give 0xFF332211.
    // Without a skin manager the colour is opaque black.
    return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}

void RefreshWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A window that is not open is passed over; it loses nothing, since OnCreate fills it from the
    // manager.
    if (UIWindow* window = windows ? windows->GetWindow(id) : nullptr) window->SendMsg(nullptr, kBarterRefreshMsg);
}

void OpenChat() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(kChatWnd);
}

// Joins at most `most` lines and reports in `shown` how many rows the text takes, so that a
// balloon can be placed by its height. With a limit of 3, five lines give three and a row of dots,
// and `shown` is 4; exactly three lines give no dots and 3.
std::string JoinTotals(const std::vector<std::string>& lines, int32_t most, int32_t& shown) {
    std::string text;
    shown = 0;
    for (const std::string& line : lines) {
        if (shown == most) {
            text += "\n...";
            shown = most + 1;
            return text;
        }
        if (shown != 0) text += "\n";
        text += line;
        ++shown;
    }
    return text;
}

}  // namespace barterwindows

namespace {

using namespace barterwindows;

constexpr int32_t kGridX = UIItemBaseWnd::kGridX, kGridY = UIItemBaseWnd::kGridY, kRow = 32;
// The market's grid ends 29 pixels above the bottom; the purchase list's 21.
constexpr int32_t kMarketBottom = 29, kPurchaseBottom = 21, kRightMargin = 20;
constexpr int32_t kEdge = 15, kBarY = 14, kGripSize = 16;
constexpr uint32_t kGripColour = 0xFFFF00FFu;
constexpr int32_t kMarketTitle = 186, kPurchaseTitle = 3689, kPriceText = 3553, kGoneText = 3554;
constexpr int32_t kWornPriceText = 3665, kOneOnlyText = 119, kType18Text = 3569, kCapText = 1704;
constexpr int32_t kHeavyText = 56, kNoSlotsText = 3568, kShortText = 3556, kOverCapText = 3567;
constexpr int32_t kPriceItemType = 20;
constexpr int32_t kNameWidth = 100, kNameHeight = 12;
constexpr int32_t kBuyId = 168, kCancelId = 169;
constexpr int32_t kBuyRight = 106, kCancelRight = 61, kButtonBottom = 24;
constexpr int32_t kEndDragMsg = 18, kBuyMsg = 308, kCloseTalkMsg = 40;
constexpr PurchaseMessages kPurchaseMessages{kBuyMsg, kCloseTalkMsg};

// The n-th record of a list; false past its end.
template <class List, class Record>
bool NthRecord(const List& list, int32_t n, Record& out) {
    // Checked before the walk, as stepping past the end of a list is undefined and a point on no
    // row can give an index outside it. `out` stays untouched then.
    if (n < 0 || n >= static_cast<int32_t>(list.size())) return false;
    out = *std::next(list.begin(), n);
    return true;
}

// The copy of an offer that stands for its price item.
CBarterItemInfo PriceItemOf(const CBarterItemInfo& offer) {
    // Only the id text and the type change. The rest, the count among it, is still that of the
    // offer.
    CBarterItemInfo price = offer;
    price.itemIdText = std::to_string(offer.currencyItemId);
    price.itemType = kPriceItemType;
    return price;
}

CBarterMarketItemMgr* Barter() { return InstanceCBarterMarketItemMgr(); }

void ShowInfo(const CBarterItemInfo& offer) {
    ITEM_RECORD record;
    offer.ToItemInfo(record);
    shopwindows::ShowItemInfo(record);
}

// What the market (334) and the purchase list (335) do alike with a list of
// offers, one row each: the market's rows are its offers, the purchase
// list's the chosen ones with their counts.

// The offer of the row under a point, left of the scroll bar; false and an
// empty offer when none (or no list).
bool OfferAt(const UIItemBaseWnd& window, const std::list<CBarterItemInfo>* offers, int32_t x, int32_t y,
             CBarterItemInfo& out) {
    out = CBarterItemInfo{};
    // The last 20 pixels belong to the scroll bar: in a window 280 wide, x from 260 on hits no
    // offer.
    if (!offers || x >= window.GetWidth() - kRightMargin) return false;
    // The index is a place in the whole list, not on the screen; OnDraw compares the same index
    // with its running count to find the selected row.
    return NthRecord(*offers, window.GetItemIndexAt(x, y), out);
}

// Right of the icon cell a row stands for its price item.
void PriceRightOfIcon(int32_t x, CBarterItemInfo& offer) {
    // Whole division by the cell size: 31 pixels into the grid is still the icon, 32 is already
    // the price item.
    if ((x - kGridX) / kRow != 0) offer = PriceItemOf(offer);
}

// A row below its highlight: the item's icon (with its count or without)
// and name, the price item's icon and, when the offer has a price, `amount`.
void DrawOfferRow(UIFrameWnd& window, const CBarterItemInfo& offer, int32_t top, bool withCount, int64_t amount) {
    ITEM_RECORD record;
    offer.ToItemInfo(record);
    if (withCount)
        window.DrawItemIconWithCount(kGridX + 4, top + 21, record, true, false);
    else
        window.DrawItemIcon(kGridX + 4, top + 21, record, true);
    // A name too long for its 100 pixels wraps onto a second line.
    DrawItemName(window, kGridX + 36, top + 29, kNameWidth, record, kNameHeight);
    const int32_t width = window.GetWidth();
    window.DrawItemIconByName(width - 70, top + 21, std::to_string(offer.currencyItemId), true);
    // The test is on the price of one piece, while the number drawn is `amount`, which the
    // purchase list passes as price times count.
    if (offer.currencyAmount > 0) {
        const std::string text = std::to_string(amount);
        window.TextOutRightAligned(width - 25, top + 29, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, 0);
    }
}

// The balloon of the row under a point: the price item and `total` of it.
void ShowPriceBalloon(UIWindow& window, const CBarterItemInfo& offer, int64_t total, int32_t x, int32_t y) {
    // The record is needed only for the colour of the item's name; the text names the price item.
    ITEM_RECORD record;
    offer.ToItemInfo(record);
    const std::string text = FormatMsg(MsgStr(kPriceText), ItemName(offer.currencyItemId), total);
    // Rounds the point down to its cell, so the balloon stays put while the mouse moves within
    // one. A point 70 pixels into the grid both ways gives 64 across and 65 down.
    ShowBalloon(window, text, (x - kGridX) / kRow * kRow + kGridX, (y - kGridY) / kRow * kRow + 1,
                record.GetNameColor());
}

}  // namespace

// ---- Window 334 ----

void UIBartermarketWnd::OnCreate(int32_t w, int32_t h) {
    // This grip changes width and height, while that of the purchase list pulls only the bottom
    // edge.
    MakeGrip(UIResizer::DIR_RIGHT_BOTTOM, w - kEdge, h - kEdge);
    MakeScrollBar(w - kEdge, kBarY, h - kMarketBottom - kGridY);
    m_columns = 1;
    // Only whole rows count: a list 100 high shows 3. The lower bound covers a window too low for
    // its frame, where the difference is negative.
    m_visibleRows = std::max(0, (h - kMarketBottom - kGridY) / kRow);
    // The first fill takes the same path as every later refresh.
    SendMsg(this, kBarterRefreshMsg);
}

void UIBartermarketWnd::Rebuild() {
    // The copies keep the manager's order, so an index in the grid is also an index in the list of
    // offers. The scroll bar comes last because it depends on the new number of items.
    m_items.clear();
    if (const CBarterMarketItemMgr* barter = Barter())
        for (const CBarterItemInfo& offer : barter->GetMarketItems()) offer.ToItemInfo(m_items.emplace_back());
    Invalidate();
    UpdateScrollBar();
}

void UIBartermarketWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t width = shopwindows::SnapWidth(w), height = shopwindows::SnapHeight(h);
    // The sizes snap to steps first, so a pull that stays within one step rebuilds nothing.
    if (width != m_w || height != m_h) ResizeColumn(width, height, height - kMarketBottom - kGridY);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

bool UIBartermarketWnd::GetItemAt(int32_t x, int32_t y, CBarterItemInfo& out) const {
    const CBarterMarketItemMgr* barter = Barter();
    return OfferAt(*this, barter ? &barter->GetMarketItems() : nullptr, x, y, out);
}

bool UIBartermarketWnd::GetItemOrPriceAt(int32_t x, int32_t y, CBarterItemInfo& out) const {
    // A click on the icon gives the offered item, one further right in the row the item it costs.
    if (!GetItemAt(x, y, out)) return false;
    PriceRightOfIcon(x, out);
    return true;
}

void UIBartermarketWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kMarketTitle), 0);
    // At this height there is no room for a list, and only the title bar is drawn.
    if (m_h == kGridY) return;
    const int32_t listHeight = m_h - kMarketBottom - kGridY;
    DrawGridBorders(true, listHeight);
    DrawButtonBar(kButtonBarVariant, m_w, kButtonBarRows);
    const uint32_t chip = ChipColour(2, 2);
    const int32_t rows = listHeight / kRow;
    FillBox(kGridX - kRightMargin, kGridY, kRightMargin, listHeight, chip);
    // Covers the strip below the last whole row: a list 100 high has 3 rows and 4 pixels left.
    FillBox(kGridX, kGridY + rows * kRow, m_w - kGridX - kRightMargin, listHeight - rows * kRow, chip);
    for (int32_t r = 0; r < rows; ++r) DrawItemWinMid(kGridX, kGridY + r * kRow);
    // Fills the row to the right of the icon column in whole cells. With 250 pixels right of the
    // grid's edge that is 250 / 32 - 1 = 6 cells, or 192 pixels.
    FillBox(kGridX + kRow, kGridY, ((m_w - kGridX) / kRow - 1) * kRow, rows * kRow, chip);
    const CBarterMarketItemMgr* barter = Barter();
    if (!barter) return;
    const auto& offers = barter->GetMarketItems();
    int32_t n = 0;
    for (auto it = offers.begin(); it != offers.end(); ++it, ++n) {
        // Rows scrolled off the top are counted but not drawn, and the first one past the bottom
        // ends the loop. With two rows scrolled away, offer 5 lands in row 3, at 96.
        const int32_t row = n - m_scrollRow;
        if (row < 0) continue;
        if (row >= m_visibleRows) break;
        const int32_t top = kRow * row;
        // Painted before the row itself, or it would cover the name and the price. It leaves out
        // the icon cell.
        if (n == m_selection) FillBox(kGridX + kRow, top + 19, m_w - 88, 28, ChipColour(6, 2));
        // An unlimited offer has no stock to show, so its icon goes without a count. The price is
        // that of one piece.
        DrawOfferRow(*this, *it, top, !it->unlimited, it->currencyAmount);
    }
}

void UIBartermarketWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press in the top 17 pixels also goes to the frame.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
    CBarterItemInfo offer;
    const bool found = GetItemAt(x, y, offer);
    // A press on no row clears the selection with -1. The window is redrawn only when the choice
    // changes.
    const int32_t picked = found ? GetItemIndexAt(x, y) : -1;
    if (picked != m_selection) {
        m_selection = picked;
        Invalidate();
    }
    // During a replay a row can still be selected, but no drag begins.
    if (!found || controls::IsReplayPlaying()) return;
    // The drag starts with one piece whatever the stock; the purchase list asks for the real count
    // on the drop.
    if (CGameMode* game = itemwindows::CurrentGameMode()) game->BeginDragBarterItem(kOfferDrag, offer, 1, -1);
}

void UIBartermarketWnd::OnRBtnDown(int32_t x, int32_t y) {
    CBarterItemInfo offer;
    if (GetItemOrPriceAt(x, y, offer)) ShowInfo(offer);
}

void UIBartermarketWnd::OnMouseHover(int32_t x, int32_t y) {
    CBarterItemInfo offer;
    if (GetItemAt(x, y, offer)) ShowPriceBalloon(*this, offer, offer.currencyAmount, x, y);
}

void UIBartermarketWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    // Only an entry of the purchase list may be dropped here, and not while a trade window is
    // open. Any other drag ends without effect.
    if (!drag || shopwindows::TradeWindowOpen() || drag->kind != kBackToMarketDrag) {
        shopwindows::ModeMsg(kEndDragMsg);
        return;
    }
    // A single piece leaves nothing to ask. In both cases the drag is left running, because
    // TakeBack reads its kind, value and count.
    if (drag->count == 1)
        SendMsg(this, shopwindows::MSG_TAKE_DROP);
    else
        shopwindows::AskCount(UIItemDropCntWnd::kBackToBarter);
}

// An entry dropped back: its pieces leave the purchase list for the market.
void UIBartermarketWnd::TakeBack() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CBarterMarketItemMgr* barter = Barter();
    if (!drag || !barter || !itemwindows::CurrentGameMode()) return;
    CBarterItemInfo chosen;
    // The count box ended a refused drag (a count below 1): nothing is taken
    // back, as a count below 1 would take from the market and add to the
    // purchase list.
    if (drag->kind == kBackToMarketDrag && drag->count > 0) {
        // The entry is looked up again by the drag's barter value; when it has left the purchase
        // list meanwhile, the drop is refused.
        if (barter->FindPurchaseItem(drag->barterValue, chosen)) {
            // The record found has the count of the whole entry, and only the dragged pieces go
            // back. Dragging 3 out of an entry of 10 returns 3.
            chosen.count = drag->count;
            barter->ReturnToMarket(chosen);
            // The move changes both lists, so both windows rebuild.
            RefreshWindow(UIBarterItemPurchaseWnd::kWindowId);
            SendMsg(this, kBarterRefreshMsg);
        } else {
            Refuse(kGoneText, false);
        }
    }
    // Reached after a refusal and a skipped count too, so the drag does not stay on the cursor.
    shopwindows::ModeMsg(kEndDragMsg);
}

intptr_t UIBartermarketWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    switch (message) {
        case shopwindows::MSG_RESIZE:
            // The message carries the grip's direction first, then the new width and height. Other
            // directions are ignored.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case kBarterRefreshMsg: Rebuild(); return 0;
        case windowmsg::LAYOUT_RECORD: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case shopwindows::MSG_TAKE_DROP: TakeBack(); return 0;
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- The buy button's balloon ----

std::string UIPurchaseButton::TotalsText(int32_t& lines) {
    // One line for each price item rather than for each offer, as the manager has already summed
    // offers that cost the same item.
    std::vector<std::string> all;
    if (const CBarterMarketItemMgr* barter = Barter())
        for (const auto& [itemId, total] : barter->GetCurrencyTotals())
            all.push_back(FormatMsg(MsgStr(kPriceText), ItemName(itemId), total));
    return JoinTotals(all, kBarterTotalLines, lines);
}

void UIPurchaseButton::OnMouseHover(int32_t, int32_t) {
    int32_t lines = 0;
    const std::string text = TotalsText(lines);
    // The balloon rises by 16 pixels for each row of text, so that its lower end stays just above
    // the button: three rows start at -52.
    ShowBalloon(*this, text, 0, -4 - 16 * lines, 0xFFFFFFFFu);
}

// ---- Window 335 ----

void UIBarterItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    MakeGrip(UIResizer::DIR_BOTTOM, w - kEdge, h - kEdge);
    MakeScrollBar(w - kEdge, kBarY, h - kFrameHeight);
    auto buy = std::make_unique<UIPurchaseButton>();
    for (const auto& [stem, state] : {std::pair{"btn_buy.bmp", UIBitmapButton::BITMAP_NORMAL},
                                      std::pair{"btn_buy_a.bmp", UIBitmapButton::BITMAP_OVER},
                                      std::pair{"btn_buy_b.bmp", UIBitmapButton::BITMAP_PRESSED}})
        buy->SetBitmapName(controls::UIPath(stem).c_str(), state);
    // Created after the three bitmaps are set, since its size comes from them. The largest is used
    // so that each state fits.
    buy->Create(buy->GetLargestWidth(), buy->GetLargestHeight());
    buy->SetId(kBuyId);
    buy->Move(w - kBuyRight, h - kButtonBottom);
    m_firstButton = buy.get();
    AddChild(std::move(buy));
    auto cancel = npcwindows::MakeButton("btn_cancel", kCancelId);
    cancel->Move(w - kCancelRight, h - kButtonBottom);
    m_cancelButton = cancel.get();
    AddChild(std::move(cancel));
    m_columns = 1;
    m_visibleRows = std::max(0, (h - kFrameHeight) / kRow);
    SendMsg(this, kBarterRefreshMsg);
}

void UIBarterItemPurchaseWnd::Rebuild() {
    // The same mirror as in the market window, taken from the chosen entries: the order must match
    // the manager's for a row to find its entry.
    m_items.clear();
    if (const CBarterMarketItemMgr* barter = Barter())
        for (const CBarterItemInfo& chosen : barter->GetPurchaseList()) chosen.ToItemInfo(m_items.emplace_back());
    Invalidate();
    UpdateScrollBar();
}

void UIBarterItemPurchaseWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t width = shopwindows::SnapWidth(w), height = shopwindows::SnapHeight(h);
    if (width != m_w || height != m_h) ResizeColumn(width, height, height - kFrameHeight);
    PlaceCartBottom();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

bool UIBarterItemPurchaseWnd::GetItemAt(int32_t x, int32_t y, CBarterItemInfo& out) const {
    const CBarterMarketItemMgr* barter = Barter();
    return OfferAt(*this, barter ? &barter->GetPurchaseList() : nullptr, x, y, out);
}

bool UIBarterItemPurchaseWnd::GetItemOrPriceAt(int32_t x, int32_t y, CBarterItemInfo& out) const {
    if (!GetItemAt(x, y, out)) return false;
    PriceRightOfIcon(x, out);
    return true;
}

void UIBarterItemPurchaseWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kPurchaseTitle), 0);
    if (m_h == kGridY) return;
    DrawGridBorders(true);
    const uint32_t chip = ChipColour(2, 2);
    const int32_t listHeight = m_h - kFrameHeight, rows = listHeight / kRow;
    FillBox(kGridX - kRightMargin, kGridY, kRightMargin, listHeight, chip);
    DrawButtonBar(kButtonBarVariant, m_w, kButtonBarRows);
    FillBox(kGridX, kGridY, m_w - 50, rows * kRow, chip);
    for (int32_t r = 0; r < rows; ++r) DrawItemWinMid(kGridX, kGridY + r * kRow);
    const CBarterMarketItemMgr* barter = Barter();
    if (!barter) return;
    int32_t n = 0;
    for (const CBarterItemInfo& chosen : barter->GetPurchaseList()) {
        // The count moves on here, so from this line on the index of the current entry is n - 1,
        // as the selection test below has it.
        const int32_t row = n++ - m_scrollRow;
        if (row < 0) continue;
        if (row >= m_visibleRows) break;
        const int32_t top = kRow * row;
        if (n - 1 == m_selection) FillBox(kGridX + kRow, top + 19, 191, 28, ChipColour(6, 2));
        // Widened before the multiplication: a price of 2,000,000 for 2,000 pieces is
        // 4,000,000,000, more than a signed 32-bit number holds.
        DrawOfferRow(*this, chosen, top, true, static_cast<int64_t>(chosen.currencyAmount) * chosen.count);
    }
}

void UIBarterItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
    SelectAt(m_selection, x, y);
    CBarterItemInfo chosen;
    if (!GetItemAt(x, y, chosen) || controls::IsReplayPlaying()) return;
    // The drag takes the whole count of the entry. The market then asks how many to return, unless
    // it is 1.
    if (CGameMode* game = itemwindows::CurrentGameMode())
        game->BeginDragBarterItem(kBackToMarketDrag, chosen, chosen.count, -1);
}

void UIBarterItemPurchaseWnd::OnRBtnDown(int32_t x, int32_t y) {
    CBarterItemInfo chosen;
    if (GetItemOrPriceAt(x, y, chosen)) ShowInfo(chosen);
}

void UIBarterItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) {
    CBarterItemInfo chosen;
    // Shows the cost of the whole entry, where the market's balloon shows the price of one piece.
    if (GetItemAt(x, y, chosen))
        ShowPriceBalloon(*this, chosen, static_cast<int64_t>(chosen.currencyAmount) * chosen.count, x, y);
}

void UIBarterItemPurchaseWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (!drag || shopwindows::TradeWindowOpen() || drag->kind != kOfferDrag) {
        shopwindows::ModeMsg(kEndDragMsg);
        return;
    }
    // Items of these types are taken one at a time, and the drag already carries a count of 1, so
    // no count is asked.
    if (CClientData::IsSingleItemType(drag->itemType) || CClientData::IsItemType18(drag->itemType))
        SendMsg(this, shopwindows::MSG_TAKE_DROP);
    else
        shopwindows::AskCount(UIItemDropCntWnd::kToBarterPurchase);
}

// An offer dropped on the list: the checks in order, the first that fails
// refuses the drop and leaves both lists as they were.
void UIBarterItemPurchaseWnd::TakeOffer() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CBarterMarketItemMgr* barter = Barter();
    const CClientData* data = InstanceCClientData();
    if (!drag || !barter || !data || !itemwindows::CurrentGameMode()) return;
    // The count box ended a refused drag (a count below 1): nothing to add.
    if (drag->kind != kOfferDrag || drag->count < 1) return;
    auto endDrag = [] { shopwindows::ModeMsg(kEndDragMsg); };
    CBarterItemInfo offer;
    // The drag holds only what was true when it began, so the offer is fetched again from the
    // market by its barter value.
    if (!barter->FindMarketItem(drag->barterValue, offer)) {
        Refuse(kGoneText, false);
        endDrag();
        return;
    }
    // Replaces the market's stock with the dragged number; the record is a copy, so the market
    // keeps its own count until the move.
    offer.count = drag->count;
    // An item the player is wearing is not accepted as the price.
    if (data->IsItemIdEquipped(offer.currencyItemId)) {
        Refuse(kWornPriceText, true);
        endDrag();
        return;
    }
    // A second piece of a single item or of type 18 is refused, each with its own message. Other
    // items may be added to an entry already chosen.
    if (barter->IsInPurchaseList(drag->name)) {
        if (CClientData::IsSingleItemType(drag->itemType) || CClientData::IsItemType18(drag->itemType)) {
            endDrag();
            Refuse(CClientData::IsItemType18(drag->itemType) ? kType18Text : kOneOnlyText, true);
            return;
        }
    }
    // Counts the pieces of this item already chosen together with the dragged ones. A sum of
    // exactly the cap still passes.
    if (barter->GetPurchaseCountByItem(drag->name) + drag->count > kPieceCap) {
        RefuseText(FormatMsg(MsgStr(kCapText), kPieceCap), true);
        return;
    }
    // The last check adds the weight of the dragged pieces to that of the list so far. It comes
    // after the cap, so a count beyond the cap is reported as such even when it would also be too
    // heavy.
    if (RefuseByWeight(barter->GetMarketWeight(drag->barterValue), drag->count, barter->GetPurchaseWeight(), kGoneText,
                       kHeavyText)) {
        endDrag();
        return;
    }
    // The offer goes over with the dragged count. Both windows are rebuilt afterwards, since the
    // pieces leave one list and join the other.
    barter->MoveToPurchase(offer);
    SendMsg(this, kBarterRefreshMsg);
    RefreshWindow(UIBartermarketWnd::kWindowId);
    endDrag();
}

// Checks the whole list at once against the inventory: free slots first, then each price, then the
// limit of pieces per item.
bool UIBarterItemPurchaseWnd::CheckPurchase() {
    const CBarterMarketItemMgr* barter = Barter();
    if (!barter) return false;
    int64_t slots = InventorySlotsUsed();
    std::map<std::string, int64_t> perItem;
    for (const CBarterItemInfo& chosen : barter->GetPurchaseList()) {
        // Summed by item because several offers may give the same one: entries of 20 and 30 count
        // as 50 against the cap.
        perItem[chosen.itemIdText] += chosen.count;
        const int32_t id = static_cast<int32_t>(BarterItemIdOf(chosen.itemIdText));
        // A new slot is needed for an item that does not stack, or for one of which no stack is
        // held yet. With 95 slots used, one single item, one new stack and one addition to a held
        // stack make 97.
        if (CClientData::IsSingleItemType(chosen.itemType) || CClientData::IsItemType18(chosen.itemType) ||
            FirstStackCount(id) == 0)
            ++slots;
    }
    // Zero means nothing failed. The later tests run only while it is zero, so the player is told
    // the first reason and not the last.
    int32_t failure = 0;
    if (!SlotsFit(slots)) failure = kNoSlotsText;
    for (const auto& [priceId, total] : barter->GetCurrencyTotals())
        if (!failure && FirstStackCount(priceId) < total) failure = kShortText;
    if (!failure && AnyPastPieceCap(perItem)) failure = kOverCapText;
    return PurchaseCheckPasses(*this, failure, kOverCapText);
}

void UIBarterItemPurchaseWnd::Buy() {
    // The shared steps receive the function that finds the manager and the check as a callable, so
    // they can run both themselves.
    BuyPurchaseList(Barter, kPurchaseMessages, [this] { return CheckPurchase(); });
}

void UIBarterItemPurchaseWnd::Cancel() { CancelPurchaseList(Barter, kPurchaseMessages); }

intptr_t UIBarterItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                          intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            // Each command is recorded before it is acted on, whichever button it came from.
            RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                          static_cast<int32_t>(y));
            if (wparam == kBuyId) Buy();
            if (wparam == kCancelId) Cancel();
            return 0;
        case shopwindows::MSG_RESIZE:
            // Only the bottom grip counts here, the one OnCreate makes; the width still travels
            // with the message.
            if (wparam == UIResizer::DIR_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case kBarterRefreshMsg: Rebuild(); return 0;
        case windowmsg::LAYOUT_RECORD: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        case shopwindows::MSG_TAKE_DROP: TakeOffer(); return 0;
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterBarterWindows() {
    UIWindowMgr::RegisterWindow(UIBartermarketWnd::kWindowId, [] { return std::make_unique<UIBartermarketWnd>(); });
    UIWindowMgr::RegisterWindow(UIBarterItemPurchaseWnd::kWindowId,
                                [] { return std::make_unique<UIBarterItemPurchaseWnd>(); });
    // The expanded window is registered along with these two, so one call covers the barter
    // windows.
    RegisterExpandedBarterWindows();
}
