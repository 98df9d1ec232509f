/*
 * Runs the three windows of the para shop: the offer, the player's chosen items and the result.
 * Offer and choice live in the shared CClientData, and a drop moves an item between them:
 * DragAndDrop either sends MSG_TAKE_DROP at once or asks for a count first, then TakeDrop or
 * TakeBack changes both lists and refreshes both windows. Buying goes to the game mode as a
 * message, by item id or by inventory index according to the records. The result window instead
 * keeps its own items, whose total must be renewed by MSG_TOTAL after they are added.
 */
#include "ui/windows/uiparashopwnds.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamerequest.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/replaywindowstate.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemdropcntwnd.h"

namespace {

// The para rows write prices in "Z"; totals and balloons in Dude.
constexpr const char* kParaRowUnit = "Z";
constexpr const char* kParaUnit = "Dude";
constexpr int32_t kParaOneOnlyText = 119, kParaCapText = 1704, kParaOfferCutText = 2531, kParaNoMoneyText = 55,
                  kParaOverweightText = 2536, kParaResultTitle = 2530;
// Row layout shared by the offer and result windows. The X values count from the left edge, while
// kParaPriceRight is the gap between the price's right end and the window's right edge.
constexpr int32_t kParaRowX = 72, kParaHighlightW = 191, kParaHighlightH = 28, kParaIconX = 44, kParaNameX = 76,
                  kParaNameW = 100, kParaPriceRight = 18, kParaTextDy = 8, kParaFirstRowDy = 4;
constexpr int32_t kParaLineStep = 12;
constexpr int32_t kParaEdge = 15, kParaBarY = 14, kParaOkRight = 61, kParaButtonBottom = 24;
constexpr int32_t kParaTotalX = 12, kParaTotalBottom = 21, kParaTotalMovedBottom = 20, kParaLabelW = 160,
                  kParaLabelH = 15, kParaTitleX = 16, kParaTitleY = 2, kParaTitleW = 70;
// The para cart has no points line: its list reaches down to the total.
constexpr int32_t kParaCartListMargin = 38;
// The minimum height already holds kParaRowsBelow rows, so HeightFor adds a cell for each item
// beyond the second. ResizeTo applies the maximum.
constexpr int32_t kParaMinHeight = 120, kParaMaxHeight = 336, kParaRowsBelow = 2, kParaBorderStep = 8;
constexpr const char* kParaLeftBorder = "basic_interface\\itemwin_left.bmp";
constexpr const char* kParaRightBorder = "basic_interface\\itemwin_right.bmp";
// The request by item id takes 8 bytes an entry, by inventory index 10.
constexpr size_t kParaByIdEntry = 8, kParaByIndexEntry = 10, kParaRequestHeader = 4;

// Selects between two families of CClientData calls, by inventory index or by item id. An item
// must be removed and added within the same family.
bool ParaIndexed(const ITEM_RECORD& item) { return item.matchByIndex == 1; }

std::string ParaNumber(int64_t value) {
    char buffer[kFormatNumber64BufferSize];
    return FormatNumber64(value, buffer, sizeof buffer);
}

// " 1,350 Z", or " 1500 -> 1,350 Z" when the charged price differs.
std::string ParaPriceText(const ITEM_RECORD& item, const char* unit) {
    // price is the listed price and secondAmount the one charged; sums use secondAmount.
    if (item.price == item.secondAmount) return FormatMsg(" %s %s", ParaNumber(item.secondAmount), unit);
    return FormatMsg(" %d -> %s %s", item.price, ParaNumber(item.secondAmount), unit);
}

// Uses GetWindow rather than MakeWindow, so a window that is not open is not opened just to be
// refreshed.
void ParaRefreshWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(id) : nullptr)
        window->SendMsg(nullptr, shopwindows::MSG_REFRESH);
}

void ParaEndDrag() { shopwindows::ModeMsg(shopwindows::kModeEndDrag); }

// The chat window comes up and shows the refusal in red.
void ParaRefusal(const std::string& text) { shopwindows::RefusalLine(text); }

// What the chosen items weigh, and cost, summed in 64 bits: 30000 pieces of
// a heavy or dear ware pass the 16- and 32-bit ranges.
int64_t ParaPurchaseWeight(const CClientData& data, bool indexed) {
    int64_t total = 0;
    for (int32_t i = 0; i < data.GetPurchaseItemCount(); ++i) {
        const ITEM_RECORD entry = data.GetPurchaseItemAt(i);
        // The second price of the shop entry serves here as the weight of one piece. Three pieces
        // of 500 and two of 100 give 1,700.
        const uint16_t weight =
            indexed ? data.GetShopItemSecondPriceByIndex(entry) : data.GetShopItemSecondPriceById(entry);
        total += static_cast<int64_t>(weight) * entry.count;
    }
    return total;
}

int64_t ParaPurchaseCost(const CClientData& data) {
    int64_t total = 0;
    for (int32_t i = 0; i < data.GetPurchaseItemCount(); ++i) {
        const ITEM_RECORD entry = data.GetPurchaseItemAt(i);
        // The count is widened before multiplying: 30000 pieces at 100,000 make 3,000,000,000,
        // more than a signed 32-bit product can hold.
        total += static_cast<int64_t>(entry.count) * entry.secondAmount;
    }
    return total;
}

}  // namespace

// ---- The list window (254) ----

UIParaItemShopWnd::~UIParaItemShopWnd() = default;

void UIParaItemShopWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(false, nullptr, m_w);
    // When the title takes the whole height the window is folded, and there is no body to paint.
    if (titleHeight >= m_h) return;
    const int32_t barHeight = DrawButtonBar(m_barFlag ? 2 : 0, m_w, 1);
    const int32_t body = m_h - barHeight - titleHeight;
    FillBox(0, titleHeight, m_w, body, SkinChipFill(2, 2));
    for (const auto& [path, rightSide] : {std::pair{kParaLeftBorder, false}, std::pair{kParaRightBorder, true}}) {
        CBitmapRes* piece = controls::LoadUIBitmap(controls::UIPath(path));
        // A border picture that is missing or has no height is skipped; its height is a divisor
        // below.
        if (!piece || piece->m_height <= 0) continue;
        const int32_t x = rightSide ? m_w - piece->m_width : 0;
        const int32_t copies = body / piece->m_height;
        for (int32_t i = 0; i < copies; ++i) DrawBitmap(x, titleHeight + piece->m_height * i, piece, false);
        // The rest is filled by one more copy set against the bottom, overlapping the one above.
        // With a body of 100 and a piece 32 high, copies start at 0, 32 and 64, and the last at 68
        // so that it ends at 100.
        if (body % piece->m_height) DrawBitmap(x, m_h - piece->m_height - barHeight, piece, false);
    }
    for (int32_t i = 0; i < body / itemwindows::kCell; ++i)
        DrawItemWinMid(kGridX, titleHeight + itemwindows::kCell * i);
    // The callback advances y itself, one cell for each shown item, so rows follow the order in
    // which ForEachShown delivers them.
    int32_t y = titleHeight + kParaFirstRowDy;
    ForEachShown([&](const ITEM_RECORD& item, int32_t listIndex, int32_t) {
        if (listIndex == m_selection)
            FillBox(kParaRowX, y - 2, kParaHighlightW, kParaHighlightH, SkinChipFill(6, 2));
        // When buying, an entry with count 0 stays in the list but gets the tinted icon. An
        // unlimited offer, count -1, is drawn normally.
        if (IsSellMode() || item.count != 0)
            DrawItemIconWithCount(kParaIconX, y, item, item.isIdentified != 0, false);
        else
            DrawItemIconTinted(0, kParaIconX, y, item, item.isIdentified != 0, false);
        DrawItemName(*this, kParaNameX, y + kParaTextDy, kParaNameW, item, kParaLineStep);
        const std::string price = ParaPriceText(item, kParaRowUnit);
        TextOutRightAligned(m_w - kParaPriceRight, y + kParaTextDy, price.c_str(), static_cast<int32_t>(price.size()),
                            0, 12, 0);
        y += itemwindows::kCell;
    });
}

void UIParaItemShopWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    // While a trade window is open the shop takes no part in the drop and leaves it to the base
    // class.
    if (shopwindows::TradeWindowOpen()) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    // Only items from the purchase window can be dropped here; another kind just ends the drag.
    if (!drag || drag->kind != DragState::KIND_PURCHASE) {
        ParaEndDrag();
        return;
    }
    // One piece needs no question about the count. In the other branch the drag is not ended here,
    // because TakeBack still reads it when MSG_TAKE_DROP arrives.
    if (drag->count == 1)
        SendMsg(this, shopwindows::MSG_TAKE_DROP, 0);
    else
        shopwindows::AskCount(UIItemDropCntWnd::kBackToParaShop);
}

// An item dragged back from the purchase window leaves the purchase list
// and returns to the offer (an unlimited offer stays unlimited).
void UIParaItemShopWnd::TakeBack() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CClientData* data = InstanceCClientData();
    // The drag is looked up again, as it may be gone by the time the message arrives; then nothing
    // moves.
    if (drag && data && drag->kind != DragState::KIND_NONE) {
        ITEM_RECORD item;
        item.AssignFromShopEntry(*drag);
        // The record tells how it was listed, and the same way is used to take it from the choice
        // and to return it to the offer.
        if (ParaIndexed(item)) {
            data->RemovePurchaseItem2(item);
            data->AddShopItem(item);
        } else {
            data->RemovePurchaseItem(item);
            data->AddShopItemById(item);
        }
        ParaRefreshWindow(UIParaItemPurchaseWnd::kWindowId);
        SendMsg(this, shopwindows::MSG_REFRESH);
    }
    ParaEndDrag();
}

// Only mode 1 lists with counts; the skip-count box stays in view and takes
// clicks only then.
void UIParaItemShopWnd::SetListMode(intptr_t mode) {
    const int32_t listMode = mode == 1 ? 1 : 0;
    SetMode(listMode, 0);
    // Existing box assumed nowhere: the mode is set even when the window has no skip-count box.
    if (UICheckBox* box = GetSkipCountBox()) {
        box->SetShow(1);
        box->SetDisabled(listMode ? 0 : 1);
    }
}

intptr_t UIParaItemShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    // The mode message and the returned drop are answered here; the rest goes to the ordinary item
    // shop window.
    if (message == shopwindows::MSG_MODE) {
        SetListMode(wparam);
        return 0;
    }
    if (message == shopwindows::MSG_TAKE_DROP) {
        if (wparam == 0) TakeBack();
        return 0;
    }
    return UIItemShopWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- The purchase window (255) ----

UIParaItemPurchaseWnd::UIParaItemPurchaseWnd() { m_listMargin = kParaCartListMargin; }

UIParaItemPurchaseWnd::~UIParaItemPurchaseWnd() = default;

// Tells whether the choice fits into one request. The first record decides the entry size for the
// whole list, which relies on a list not mixing both kinds. Three entries take 4 + 3 * 8 = 28
// bytes by id, or 4 + 3 * 10 = 34 by index. An empty list fits.
bool UIParaItemPurchaseWnd::PurchaseListFits() {
    const CClientData* data = InstanceCClientData();
    if (!data || data->GetPurchaseItemCount() == 0) return true;
    const size_t entry = ParaIndexed(data->GetPurchaseItemAt(0)) ? kParaByIndexEntry : kParaByIdEntry;
    return kParaRequestHeader + entry * static_cast<size_t>(data->GetPurchaseItemCount()) <=
           GameRequest::kMaxVariableRequest;
}

void UIParaItemPurchaseWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    if (shopwindows::TradeWindowOpen()) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    if (!drag || drag->kind != DragState::KIND_SHOP_LIST) {
        ParaEndDrag();
        return;
    }
    // Types that do not stack move one at a time, so their count is not asked and 0 is passed as
    // the typed number. The other branch keeps the drag alive for TakeDrop.
    if (IsSinglePieceType(drag->itemType))
        SendMsg(this, shopwindows::MSG_TAKE_DROP, 0);
    else
        shopwindows::AskCount(UIItemDropCntWnd::kToParaPurchase);
}

// Moves the dragged item from the offer to the choice. The count is first cut to the purchase cap
// and to what is on offer, then money and weight decide whether it moves at all. Every way out
// ends the drag.
void UIParaItemPurchaseWnd::TakeDrop(intptr_t typed) {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CClientData* data = InstanceCClientData();
    if (!drag || !data || drag->kind == DragState::KIND_NONE) {
        ParaEndDrag();
        return;
    }
    const bool indexed = drag->itemByte == 1;
    // A piece that never stacks is chosen once.
    if (IsSinglePieceType(drag->itemType)) {
        // Looked up in the shared purchase list by the key that fits the listing: index for one
        // kind, item name for the other.
        const int32_t held =
            indexed ? data->GetPurchaseItemAmountByIndex(drag->index) : data->GetPurchaseItemAmount(drag->name);
        if (held > 0) {
            ParaEndDrag();
            ParaRefusal(MsgStr(kParaOneOnlyText));
            return;
        }
    }
    ITEM_RECORD item;
    item.AssignFromShopEntry(*drag);
    // Money must cover what is already chosen plus this drag. With 1,000 in hand and 600 chosen,
    // three pieces at 150 bring the cost to 1,050 and are refused further down.
    const bool affordable = static_cast<int64_t>(data->m_dude) >=
                            ParaPurchaseCost(*data) + static_cast<int64_t>(drag->valueB) * drag->count;
    // The amount already chosen is taken from this window's own rows, matched by item id, so
    // m_items has to be current; the MSG_REFRESH after a move serves that.
    const auto same = std::find_if(m_items.begin(), m_items.end(),
                                   [&](const ITEM_RECORD& e) { return e.itemIdText == item.itemIdText; });
    const int32_t chosen = same == m_items.end() ? 0 : same->count;
    if (static_cast<int64_t>(chosen) + item.count > shopwindows::kMaxPurchaseAmount) {
        // Someone 10 pieces short of the cap who drags 25 gets 10. At the cap the count becomes 0,
        // and nothing is added below.
        item.count = shopwindows::kMaxPurchaseAmount - chosen;
        ParaRefusal(FormatMsg(MsgStr(kParaCapText), shopwindows::kMaxPurchaseAmount));
    }
    const int32_t offered = indexed ? data->GetShopItemAmountByIndex(item) : data->GetShopItemAmountById(item);
    // -1 stands for an unlimited offer and is never cut.
    if (offered != -1 && offered < typed) {
        item.count = offered;
        ParaRefusal(MsgStr(kParaOfferCutText));
    }
    if (item.count > 0) {
        const uint16_t each =
            indexed ? data->GetShopItemSecondPriceByIndex(item) : data->GetShopItemSecondPriceById(item);
        // The new pieces, the pieces already chosen and the load the character carries are added
        // up; reaching the maximum weight exactly is still allowed.
        const int64_t weight = static_cast<int64_t>(each) * item.count + ParaPurchaseWeight(*data, indexed);
        if (!affordable) {
            ParaRefusal(MsgStr(kParaNoMoneyText));
        } else if (weight + data->m_weight > data->m_maxWeight) {
            ParaRefusal(MsgStr(kParaOverweightText));
        } else {
            // The item leaves the offer and enters the choice in one go. Changing only one of the
            // lists would lose or double the pieces.
            if (indexed) {
                data->RemoveShopItemByIndex(item);
                data->AddPurchaseItem2(item);
            } else {
                data->RemoveShopItemById(item);
                data->AddPurchaseItem(item);
            }
            // Both windows show part of the moved amount, so both have to read the lists again.
            SendMsg(this, shopwindows::MSG_REFRESH);
            ParaRefreshWindow(UIParaItemShopWnd::kWindowId);
        }
    }
    ParaEndDrag();
}

void UIParaItemPurchaseWnd::OnButton(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    // Recorded before the message is sent, because the game mode may close this window while
    // handling it.
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    CClientData* data = InstanceCClientData();
    if (controlId == kBuyId) {
        // A list too long for one request stays chosen: the game mode sends
        // nothing and closes nothing, and emptying the lists under the two
        // open windows would leave them showing records that are gone, for a
        // later drag to work on.
        const bool fits = PurchaseListFits();
        // The form of the request is read before sending, while the list is still whole. An empty
        // list counts as listed by id.
        const bool indexed = data && data->GetPurchaseItemCount() > 0 && ParaIndexed(data->GetPurchaseItemAt(0));
        shopwindows::ModeMsg(indexed ? kModeBuyByIndex : kModeBuyById);
        if (fits)
            if (CClientData* after = InstanceCClientData()) after->ClearNpcShopLists();
        return;
    }
    if (controlId == kCancelId) {
        // Message 40 deletes this window: nothing of it is touched after.
        shopwindows::ModeMsg(kModeShopClosed);
        shopwindows::ModeMsg(kModeCloseShops);
        if (data) data->ClearNpcShopLists();
    }
}

intptr_t UIParaItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    // Buttons and drops are handled here, and everything else stays with the ordinary purchase
    // window. The wparam of a drop is the number typed, or 0 when no count was asked.
    switch (message) {
        case kCommandMsg: OnButton(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case shopwindows::MSG_TAKE_DROP: TakeDrop(wparam); return 0;
        default: return UIItemPurchaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// ---- The result window (256) ----

UIParaResultWnd::UIParaResultWnd() { m_barFlag = 1; }

// The visit is over once the result goes.
UIParaResultWnd::~UIParaResultWnd() {
    // Covers a window that goes away without its OK; after OK the lists are simply cleared a
    // second time.
    if (CClientData* data = InstanceCClientData()) data->ClearNpcShopLists();
}

// The result can be read but not changed, so drops and double clicks are deliberately empty
// instead of falling through to the base class.
void UIParaResultWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO*) {}
void UIParaResultWnd::OnLBtnDblClk(int32_t, int32_t) {}

// One or two items give the minimum of 120, and five give 120 plus three cells. The maximum is not
// applied here but in ResizeTo.
int32_t UIParaResultWnd::HeightFor(int32_t items) {
    return items <= kParaRowsBelow ? kParaMinHeight : kParaMinHeight + itemwindows::kCell * (items - kParaRowsBelow);
}

void UIParaResultWnd::OnCreate(int32_t w, int32_t h) {
    auto total = std::make_unique<UIStaticText>();
    total->Create(kParaLabelW, kParaLabelH);
    total->Move(kParaTotalX, h - kParaTotalBottom);
    // The child list owns the labels and the button. The members only point at them, so that
    // ResizeTo and the total messages can reach them later.
    m_totalText = total.get();
    AddChild(std::move(total));
    auto title = std::make_unique<UIStaticText>();
    title->Create(kParaTitleW, kParaLabelH);
    title->Move(kParaTitleX, kParaTitleY);
    title->SetText(MsgStr(kParaResultTitle), 0);
    title->SetShadow(1);
    m_titleText = title.get();
    AddChild(std::move(title));
    MakeGrip(kGripCorner, w - kParaEdge, h - kParaEdge);
    MakeScrollBar(w - kParaEdge, kParaBarY, h - m_extraBottom - kBottomArea - kGridY);
    auto ok = npcwindows::MakeButton("btn_ok", kOkId);
    ok->Move(w - kParaOkRight, h - kParaButtonBottom);
    m_ok = ok.get();
    AddChild(std::move(ok));
    m_columns = 1;
    // The count of whole rows is held at 0 when the window is too low for a single one.
    m_visibleRows = std::max(0, (h - m_extraBottom - kBottomArea - kGridY) / itemwindows::kCell);
    // Comes last, since it writes to the total label created above. Items added after creation
    // need another MSG_TOTAL.
    SendMsg(this, MSG_TOTAL);
}

void UIParaResultWnd::OnDraw() {
    DrawTitleBar(false, nullptr, m_w);
    // A window as high as its title strip is folded and has no body to draw.
    if (m_h == kGridY) return;
    const int32_t body = m_h - kBottomArea - kGridY;
    CBitmapRes* left = controls::LoadUIBitmap(controls::UIPath(kParaLeftBorder));
    CBitmapRes* right = controls::LoadUIBitmap(controls::UIPath(kParaRightBorder));
    // Rounds up so that a partial step is covered too: a body of 100 takes 13 pieces, the last
    // starting at 96. What reaches past the body is painted over by the button bar, which is
    // therefore drawn later.
    const int32_t pieces = body / kParaBorderStep + (body % kParaBorderStep ? 1 : 0);
    for (int32_t k = 0; k < pieces; ++k) {
        if (left) DrawBitmap(0, kGridY + kParaBorderStep * k, left, false);
        if (right) DrawBitmap(m_w - right->m_width, kGridY + kParaBorderStep * k, right, false);
    }
    const uint32_t chip = SkinChipFill(2, 2);
    FillBox(20, kGridY, (m_w - 60) % itemwindows::kCell, body, chip);
    FillBox(20, kGridY + itemwindows::kCell * (body / itemwindows::kCell), m_w - 24, body % itemwindows::kCell, chip);
    DrawButtonBar(2, m_w, 1);
    const int32_t columns = (m_w - kGridX) / itemwindows::kCell;
    const int32_t rows = (m_h - m_extraBottom - kBottomArea - kGridY) / itemwindows::kCell;
    for (int32_t i = 0; i < rows; ++i) DrawItemWinMid(kGridX, kGridY + itemwindows::kCell * i);
    FillBox(kParaRowX, kGridY, itemwindows::kCell * columns - itemwindows::kCell, itemwindows::kCell * rows, chip);
    ForEachShown([&](const ITEM_RECORD& item, int32_t listIndex, int32_t n) {
        // n counts the shown items. With the single column set by OnCreate and ResizeTo, x stays 0
        // and y grows by one cell an item; the max keeps a column count of 0 from being a divisor.
        const int32_t x = itemwindows::kCell * (n % std::max(m_columns, 1));
        const int32_t y = itemwindows::kCell * (n / std::max(m_columns, 1));
        if (listIndex == m_selection)
            FillBox(x + kParaRowX, y + 19, kParaHighlightW, kParaHighlightH, SkinChipFill(6, 2));
        // The offsets match the offer window's rows: highlight 2 above the icon, name and price 8
        // below its top.
        DrawItemIconWithCount(x + kParaIconX, y + 21, item, item.isIdentified != 0, false);
        DrawItemName(*this, x + kParaNameX, y + 29, kParaNameW, item, kParaLineStep);
        const std::string price = ParaPriceText(item, kParaRowUnit);
        TextOutRightAligned(m_w - kParaPriceRight, y + 29, price.c_str(), static_cast<int32_t>(price.size()), 0, 12,
                            0);
    });
}

void UIParaResultWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kGridY) UIFrameWnd::OnLBtnDown(x, y);
    const int32_t chosen = GetItemIndexAt(x, y);
    // Clicking the row already selected does not repaint.
    if (chosen == m_selection) return;
    m_selection = chosen;
    Invalidate();
}

void UIParaResultWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t chosen = GetItemIndexAt(x, y);
    // A right click selects the row first, so the details shown belong to the highlighted item.
    if (chosen != m_selection) {
        m_selection = chosen;
        Invalidate();
    }
    const ITEM_RECORD item = GetItemByListIndex(m_selection);
    // Index 0 marks an empty record, as for a click beside the rows; no details are opened then.
    if (item.index != 0) shopwindows::ShowItemInfo(item);
}

void UIParaResultWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    // The balloon shows one price when the listed and charged prices agree and both when they
    // differ, like the row itself but with the longer unit.
    const std::string text = item.price == item.secondAmount
                                 ? FormatMsg("%s %s %s", name, ParaNumber(item.secondAmount), kParaUnit)
                                 : FormatMsg("%s %d -> %s %s", name, item.price, ParaNumber(item.secondAmount),
                                             kParaUnit);
    ShowCellBalloon(x, y, text, CClientData::GetItemNameColor(item));
}

// Turns an offer entry into a row with the given count, without refinement or damage. The total
// and the scroll bar do not follow by themselves: MSG_TOTAL is needed after the last row.
void UIParaResultWnd::AddPricedItem(const PRICED_ITEM_ENTRY& entry, int32_t count) {
    ITEM_RECORD item;
    item.AssignFromOffer(entry);
    item.count = count;
    item.refiningLevel = 0;
    item.isDamaged = 0;
    item.SetItemId(item.GetItemId());
    m_items.push_back(item);
}

void UIParaResultWnd::AddItem(const ITEM_RECORD& item) { m_items.push_back(item); }

// Clamps the wanted size, snaps it to whole cells and centres the window. Width steps count from
// 280, height steps from 120, and the integer division drops the remainder, so sizes snap towards
// those two values; a height of 120 or less gives exactly 120.
void UIParaResultWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t width = 280 + itemwindows::kCell * ((std::clamp(w, 232, 320) - 280) / itemwindows::kCell);
    const int32_t height =
        kParaMinHeight + itemwindows::kCell * ((std::clamp(h, kParaMinHeight, kParaMaxHeight) - kParaMinHeight) /
                                               itemwindows::kCell);
    // Rows, grip and scroll bar are laid out again only if the snapped size really differs, so
    // small movements of the grip cost nothing here.
    if (width != m_w || height != m_h) {
        Resize(width, height);
        m_columns = 1;
        m_visibleRows = std::max(0, (height - m_extraBottom - kBottomArea - kGridY) / itemwindows::kCell);
        if (m_grip) m_grip->Move(width - kParaEdge, height - kParaEdge);
        if (m_scrollBar) {
            m_scrollBar->Move(width - kParaEdge, kParaBarY);
            m_scrollBar->Resize(m_scrollBar->GetWidth(), height - kBottomArea - kGridY);
        }
        UpdateScrollBar();
    }
    // These run even when the size did not change, and they read m_w and m_h, so they must stay
    // after Resize.
    if (m_totalText) m_totalText->Move(kParaTotalX, m_h - kParaTotalMovedBottom);
    if (m_ok) m_ok->Move(m_w - kParaOkRight, m_h - kParaButtonBottom);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        // The window is centred at each call: 280 wide on a screen of 1024 it lands at 512 - 140 =
        // 372. The snap rectangle is updated after the move so that it matches the new place.
        Move(windows->GetScreenWidth() / 2 - m_w / 2, windows->GetScreenHeight() / 2 - m_h / 2);
        windows->UpdateSnapRect(this);
    }
}

intptr_t UIParaResultWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    switch (message) {
        case kCommandMsg:
            RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                          static_cast<int32_t>(y));
            if (wparam == kOkId) {
                // Message 40 deletes this window: nothing of it is touched after.
                shopwindows::ModeMsg(UIParaItemPurchaseWnd::kModeShopClosed);
                shopwindows::ModeMsg(UIParaItemPurchaseWnd::kModeCloseShops);
                if (CClientData* data = InstanceCClientData()) data->ClearNpcShopLists();
            }
            return 0;
        case MSG_RESIZE:
            // For the corner grip lparam carries the wanted width and x the wanted height.
            if (wparam == kGripCorner) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case MSG_TOTAL: {
            int64_t total = 0;
            // Sums the charged price times the count in 64 bits, over all rows and not just those
            // in view.
            for (const ITEM_RECORD& item : m_items) total += static_cast<int64_t>(item.secondAmount) * item.count;
            if (m_totalText) m_totalText->SetTextFitWidth(shopwindows::TotalText(total, kParaUnit).c_str());
            Invalidate();
            // Rows may have been added since the last total, so the scroll bar is renewed along
            // with it.
            UpdateScrollBar();
            return 0;
        }
        case MSG_RESET_TOTAL:
            // Shows 0 but leaves the rows alone; the next MSG_TOTAL brings their sum back.
            if (m_totalText) m_totalText->SetTextFitWidth(shopwindows::TotalText(0, kParaUnit).c_str());
            return 0;
        case MSG_HEIGHT:
            if (m_titleText) m_titleText->SetTextFitWidth(MsgStr(kParaResultTitle));
            // wparam is the wanted height. Going through MSG_RESIZE as the corner grip keeps the
            // current width and applies the same limits, snapping and centring as a resize by
            // hand.
            SendMsg(this, MSG_RESIZE, kGripCorner, m_w, wparam);
            return 0;
        default: return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Ties each window id to a factory that returns a new window owned by the caller; a further para
// window needs its own entry here.
void RegisterParaShopWindows() {
    UIWindowMgr::RegisterWindow(UIParaItemShopWnd::kWindowId, [] { return std::make_unique<UIParaItemShopWnd>(); });
    UIWindowMgr::RegisterWindow(UIParaItemPurchaseWnd::kWindowId,
                                [] { return std::make_unique<UIParaItemPurchaseWnd>(); });
    UIWindowMgr::RegisterWindow(UIParaResultWnd::kWindowId, [] { return std::make_unique<UIParaResultWnd>(); });
}
