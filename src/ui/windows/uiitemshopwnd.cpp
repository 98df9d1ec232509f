/*
 * Shows the list that the carts are filled from: wares to buy, the player's items in sell mode, or
 * the item exchange's source list when m_exchange is set. SetMode chooses the mode and currency
 * and derives the title, the check box and the list's height from them; Refill reads the entries
 * from CClientData. A press selects a row and starts a drag towards a cart. A drag coming back
 * from a cart passes through DragAndDrop, with a count question where needed, to TakeDrop, which
 * changes the data lists and then refreshes the cart and this window.
 */
#include "ui/windows/uiitemshopwnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/shellglobals.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowactionrecords.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemdropcntwnd.h"

namespace {

constexpr int32_t kShopTitleText = 167, kShopBuyTitle = 186, kShopSellTitle = 185, kShopSkipCountText = 295;
// The item exchange's source list is always in sell mode, under a title of its own.
constexpr int32_t kExchangeListTitle = 1568;
constexpr int32_t kShopTitleX = 16, kShopTitleY = 2, kShopTitleW = 70, kShopTitleH = 15;
// kShopBoxBottom is measured up from the window's lower edge: at a height of 300 the box stands at
// y 280.
constexpr int32_t kShopBoxX = 12, kShopBoxBottom = 20, kShopBoxW = 200, kShopBoxH = 12;
constexpr int32_t kShopEdge = 15, kShopBarY = 14;
// The points shop's balance lines: cash points at the bottom (the partner
// portal's coin on the home service), free points above.
constexpr int32_t kShopCashLineText = 1210, kShopPartnerCashLineText = 1290, kShopFreeLineText = 1305;
constexpr int32_t kShopBalanceX = 12, kShopCashBottom = 21, kShopFreeBottom = 50, kShopNameWidth = 100;
// The rows: the name band from x 72, the highlight box, the text line 12
// under a row's top and the price ending 18 short of the right edge.
constexpr int32_t kShopBandX = 20, kShopNameX = 72, kShopHighlightW = 191, kShopHighlightH = 28;
constexpr int32_t kShopTextDy = 12, kShopPriceRight = 18;
// The cell behind the balance lines is covered, 15 above the last whole row's end.
constexpr int32_t kShopBalanceCellUp = 15;

// Only whole cells count as rows. The lower bound of 0 matters for a window so short that the
// height left for the list is negative.
int32_t ShopRows(int32_t listHeight) { return std::max(0, listHeight / itemwindows::kCell); }

}  // namespace

// 161 is the window id of the exchange's cart, UIItemSellWnd::kExchangeWindowId, and has to stay
// equal to it.
UIItemShopWnd::UIItemShopWnd(bool exchange) : m_exchange(exchange), m_sellCartId(exchange ? 161 : shopwindows::kSellWnd) {
    m_barFlag = 1;
}

void UIItemShopWnd::OnCreate(int32_t w, int32_t h) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(kShopTitleW, kShopTitleH);
    title->Move(kShopTitleX, kShopTitleY);
    title->SetText(MsgStr(kShopTitleText), 0);
    // The plain pointer is taken before the move, which empties the unique_ptr. The child list
    // owns the control; m_title and m_skipCountBox just refer to theirs.
    m_title = title.get();
    AddChild(std::move(title));
    MakeGrip(UIResizer::DIR_RIGHT_BOTTOM, w - kShopEdge, h - kShopEdge);
    auto box = std::make_unique<UICheckBox>();
    box->Create(kShopBoxW, kShopBoxH);
    box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                          MsgStr(kShopSkipCountText));
    box->Move(kShopBoxX, h - kShopBoxBottom);
    box->SetId(kSkipCountBoxId);
    // The flag belongs to the window manager and is shared with the sell cart, so the box starts
    // from its current value.
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) box->SetCheckNoNotify(windows->m_skipCountFlag);
    m_skipCountBox = box.get();
    AddChild(std::move(box));
    // The same height sum gives the scroll bar's length and the visible rows, and ResizeTo repeats
    // it; they must agree, or the bar and the rows would cover different ranges.
    MakeScrollBar(w - kShopEdge, kShopBarY, h - m_extraHeight - kBarHeight - kGridY);
    // One entry per row, since its name and price stand beside the icon.
    m_columns = 1;
    m_visibleRows = ShopRows(h - m_extraHeight - kBarHeight - kGridY);
    SendMsg(this, shopwindows::MSG_REFRESH);
}

void UIItemShopWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    // Missing client data gives a count of 0 and so an empty list; the lambda relies on that and
    // does not test the pointer.
    RefillFrom(data ? data->GetShopItemCount() : 0, [data](int32_t i) { return data->GetShopItemAt(i); });
}

// This does not read the entries again: whoever changes the mode sends MSG_REFRESH afterwards, as
// the sell cart does when it restores a replay.
void UIItemShopWnd::SetMode(int32_t mode, int32_t special) {
    // The exchange overrides both arguments, so it stays in sell mode without a special currency
    // whatever the message says.
    if (m_exchange) mode = 1, special = 0;
    m_specialCurrency = special;
    // Any nonzero mode is stored as 1, and m_countFlag follows it.
    m_sellMode = m_countFlag = mode != 0 ? 1 : 0;
    const int32_t title = m_exchange ? kExchangeListTitle : m_sellMode ? kShopSellTitle : kShopBuyTitle;
    if (m_title) m_title->SetTextFitWidth(MsgStr(title));
    if (m_skipCountBox) m_skipCountBox->SetShow(m_sellMode);
    // A special currency needs room for the two balance lines. The extra height is set before the
    // visible rows and the scroll bar are worked out anew.
    m_extraHeight = special ? kSpecialExtraHeight : 0;
    m_visibleRows = ShopRows(ListHeight());
    if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->GetWidth(), ListHeight());
    Invalidate();
}

void UIItemShopWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t width = shopwindows::SnapWidth(w), height = shopwindows::SnapHeight(h);
    if (width != m_w || height != m_h) {
        ResizeColumn(width, height, height - m_extraHeight - kBarHeight - kGridY);
        // The box is placed from the bottom edge, so it has to follow each change of height.
        if (m_skipCountBox) m_skipCountBox->Move(kShopBoxX, height - kShopBoxBottom);
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

// The shop list's frame stands on a taller button bar than the other item
// windows (46 pixels under the title in place of 38), and its name column is
// filled so that the names read on one band.
void UIItemShopWnd::OnDraw() {
    DrawTitleBar(false, nullptr, 0);
    // A window exactly as high as the grid's top has nothing under its title bar to draw.
    if (m_h == kGridY) return;
    // The body still includes the room for the balance lines, while ListHeight, used for the rows,
    // is the height of the list.
    const int32_t body = m_h - kGridY - kBarHeight;
    const uint32_t chip = SkinChipFill(2, 2);
    DrawGridBorders(true, body);
    // These two boxes fill what whole cells leave over: a strip as wide as the remainder of the
    // width, and one under the last whole row. A body of three and a half cells leaves a strip
    // half a cell high below the third row.
    FillBox(kShopBandX, kGridY, (m_w - 60) % itemwindows::kCell, body, chip);
    FillBox(kShopBandX, kGridY + itemwindows::kCell * (body / itemwindows::kCell), m_w - 24,
            body % itemwindows::kCell, chip);
    DrawButtonBar(m_barFlag ? 2 : 0, m_w, 1);
    const int32_t rows = ShopRows(ListHeight());
    for (int32_t r = 0; r < rows; ++r) DrawItemWinMid(kGridX, kGridY + r * itemwindows::kCell);
    // The number of whole cells right of kGridX, less one for the icon's cell.
    const int32_t nameColumn = itemwindows::kCell * ((m_w - kGridX) / itemwindows::kCell - 1);
    if (m_specialCurrency) {
        // With a special currency the band runs down the whole body, behind the balance lines too;
        // otherwise it ends with the last row.
        const int32_t bodyRows = ShopRows(body);
        FillBox(kShopNameX, kGridY, nameColumn, itemwindows::kCell * bodyRows, chip);
        FillBox(kGridX, itemwindows::kCell * bodyRows - kShopBalanceCellUp, itemwindows::kCell, itemwindows::kCell,
                chip);
    } else {
        FillBox(kShopNameX, kGridY, nameColumn, itemwindows::kCell * rows, chip);
    }
    const std::string unit = shopwindows::CurrencyLetter(m_specialCurrency != 0);
    // The list index identifies the entry and the row gives its place on screen. The highlight
    // compares the index, so it stays with its entry when the list scrolls. It is painted before
    // the icon, name and price, which would otherwise be covered.
    ForEachShown([&](const ITEM_RECORD& item, int32_t listIndex, int32_t row) {
        const int32_t top = kGridY + row * itemwindows::kCell;
        if (listIndex == m_selection)
            FillBox(kShopNameX, top + 2, kShopHighlightW, kShopHighlightH, SkinChipFill(6, 2));
        DrawItemIconWithCount(kGridX + itemwindows::kIconInset, top + itemwindows::kIconInset, item,
                              item.isIdentified != 0, false);
        DrawItemName(*this, kShopNameX + 4, top + kShopTextDy, kShopNameWidth, item, 12);
        const std::string price = shopwindows::PriceText(item, unit);
        // The price is aligned by its right end, so prices of different lengths line up: in a
        // window 280 wide they end at x 262.
        TextOutRightAligned(m_w - kShopPriceRight, top + kShopTextDy, price.c_str(),
                            static_cast<int32_t>(price.size()), 0, 12, 0);
    });
    const CClientData* data = InstanceCClientData();
    if (!m_specialCurrency || !data) return;
    // The name is cut to kShopNameWidth before it goes into both lines, which keeps a long one
    // from pushing the balance out.
    const std::string name = GetShortenedString(data->GetCharName(), kShopNameWidth, 0, 12, false);
    // The partner text needs both conditions; an account of that kind on another service type gets
    // the ordinary cash line.
    const bool partnerCoin = ShellServiceType() == 0 && shopwindows::IsPartnerPortalAccount();
    const std::string cash =
        FormatMsg(MsgStr(partnerCoin ? kShopPartnerCashLineText : kShopCashLineText), name, data->m_cashPoints);
    const std::string free = FormatMsg(MsgStr(kShopFreeLineText), name, data->m_freePoints);
    // Both lines are placed from the bottom edge: at a height of 300 the cash line is at y 279 and
    // the free points at y 250.
    TextOut(kShopBalanceX, m_h - kShopCashBottom, cash.c_str(), static_cast<int32_t>(cash.size()), 0, 12, 0);
    TextOut(kShopBalanceX, m_h - kShopFreeBottom, free.c_str(), static_cast<int32_t>(free.size()), 0, 12, 0);
}

// The same helper draws the exchange's cart, so the two windows share one look.
void UIItemShopWnd2::OnDraw() { DrawExchangeRows(m_selection); }

void UIItemShopWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (!PressSelects(m_selection, x, y, kGridY)) return;
    // Outside the exchange a press anywhere on the row drags its entry; the icon need not be hit.
    ITEM_RECORD entry = GetItemByListIndex(m_selection);
    // The exchange list takes the icon under the point; off an icon, the
    // selected entry, whose information window opens.
    if (m_exchange) {
        entry = GetItemAt(x, y);
        if (entry.index == 0) {
            entry = GetItemByListIndex(m_selection);
            if (entry.index != 0) shopwindows::ShowItemInfo(entry, true);
        }
    }
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    // Index 0 marks an empty place, so a press there may change the selection but starts no drag.
    if (entry.index == 0 || !game) return;
    // The player's own item moves with its whole stack; an NPC's ware one piece at a time.
    const int32_t count = data && data->HasInventoryIndex(entry.index) ? entry.count : 1;
    game->BeginDragItem(DragState::KIND_SHOP_LIST, entry, count, -1);
}

// With the skip-count flag a double-click in sell mode moves the item to the
// sell cart at once.
void UIItemShopWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* sell = windows ? windows->GetWindow(m_sellCartId) : nullptr;
    // Nothing happens in buy mode, with the flag off or while the cart is closed; all of this is
    // tested before the press is replayed, so no drag is left hanging.
    if (!m_sellMode || !windows || !windows->m_skipCountFlag || !sell) return;
    // The press selects the row and begins the drag, which CurrentDrag then returns. The action is
    // recorded before the drop because the cart's TakeDrop ends the drag.
    OnLBtnDown(x, y);
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    if (drag) RecordItemAction(*this, x, y, *drag, m_sellCartId);
    sell->DragAndDrop(x, y, drag);
}

void UIItemShopWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    const std::string unit = shopwindows::CurrencyWord(m_specialCurrency != 0);
    // The exchange list pays nothing: its balloons know no option forms.
    ShowCellBalloon(x, y, shopwindows::Tooltip(item, m_sellMode != 0, !m_exchange, unit),
                    CClientData::GetItemNameColor(item));
}

void UIItemShopWnd::OnRBtnDown(int32_t x, int32_t y) {
    if (!m_exchange) {
        ShowInfoAt(m_selection, x, y);
        return;
    }
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index != 0) shopwindows::ShowItemInfo(item);
}

void UIItemShopWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    // An open trade window blocks returns: the drag ends and the entry stays in its cart.
    if (!drag || shopwindows::TradeWindowOpen()) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        return;
    }
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    // The exchange list takes its cart's items back by either cart kind.
    const int32_t kind = m_exchange && drag->kind == DragState::KIND_PURCHASE ? DragState::KIND_SELL : drag->kind;
    // Each cart kind is accepted in its own mode only: purchases while buying, sales while
    // selling.
    switch (kind) {
        case DragState::KIND_PURCHASE:
            if (m_sellMode) return;
            // The skip-count flag is not consulted here, so taking back more than one piece from
            // the purchase cart asks for the count even when it is set.
            if (drag->count == 1)
                SendMsg(this, shopwindows::MSG_TAKE_DROP, 0);
            else
                shopwindows::AskCount(shopwindows::kCountBackFromPurchase);
            return;
        case DragState::KIND_SELL:
            if (!m_sellMode) return;
            // The wparam 1 tells TakeDrop that the entry comes from the sell cart. The count
            // question differs between sale and exchange, and the cart's id decides which one is
            // asked.
            if (drag->count == 1 || (windows && windows->m_skipCountFlag))
                SendMsg(this, shopwindows::MSG_TAKE_DROP, 1);
            else
                shopwindows::AskCount(m_sellCartId == shopwindows::kSellWnd
                                          ? static_cast<int32_t>(shopwindows::kCountBackFromSell)
                                          : static_cast<int32_t>(UIItemDropCntWnd::kBackFromExchange));
            return;
        default: shopwindows::ModeMsg(shopwindows::kModeEndDrag); return;
    }
}

// A confirmed drop: the item comes back from the purchase cart (0) or the
// sell cart (1).
void UIItemShopWnd::TakeDrop(int32_t fromSell) {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (drag && data && drag->kind != DragState::KIND_NONE) {
        ITEM_RECORD item;
        item.AssignFromShopEntry(*drag);
        // In a sale the entry changes lists, so it is added here and removed from the sell list.
        // In a purchase the wares stay listed, so just the purchase list shrinks.
        if (fromSell) {
            data->AddShopItem(item);
            data->RemoveSellItem(item);
        } else {
            data->RemovePurchaseItem(item);
        }
        // The cart is told after the data has changed, so its refresh reads the new list.
        const int32_t cart = fromSell ? m_sellCartId : shopwindows::kPurchaseWnd;
        if (UIWindow* window = windows ? windows->GetWindow(cart) : nullptr)
            window->SendMsg(this, shopwindows::MSG_REFRESH);
    }
    // Refilling and ending the drag happen on every path, even when there was no drag to take.
    Refill();
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

intptr_t UIItemShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg:
            // lparam is the box's new state. The exchange sets the shared flag without recording
            // the command.
            if (wparam == kSkipCountBoxId && m_exchange) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    windows->m_skipCountFlag = static_cast<int32_t>(lparam);
                return 0;
            }
            if (wparam == kSkipCountBoxId) {
                RecordCommand(kSkipCountBoxId, static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                              static_cast<int32_t>(y));
                // During a replay the command arrives without a click on the box, so its mark is
                // set by hand to match the flag.
                if (controls::IsReplayPlaying() && m_skipCountBox) {
                    m_skipCountBox->SetCheckNoNotify(static_cast<int32_t>(lparam));
                    m_skipCountBox->Invalidate();
                }
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    windows->m_skipCountFlag = static_cast<int32_t>(lparam);
                return 0;
            }
            break;
        case shopwindows::MSG_RESIZE:
            // Width comes in lparam, height in x; this window is sized by its corner grip, while
            // the sell cart takes just the bottom one.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case shopwindows::MSG_REFRESH: Refill(); return 0;
        case windowmsg::LAYOUT_RECORD: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return 0;
        // wparam is the mode, 0 for buying, and lparam the special currency.
        case shopwindows::MSG_MODE: SetMode(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        case shopwindows::MSG_TAKE_DROP: TakeDrop(static_cast<int32_t>(wparam)); return 0;
        default: break;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
