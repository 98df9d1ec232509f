/*
 * Draws the cash shop's child windows and turns mouse input on them into messages to their
 * parents. A grid cell or cart row holds its own copy of an item record, set by MSG_FILL. An add
 * click goes from cell to shop to cart; plus, minus and close clicks go from row to cart. The cart
 * changes its entry list, reports the new total to the shop, and refills its rows from that list
 * when it draws. The banner turns when OnProcess is called often enough, by sending itself the
 * command that stands for a click on a dot.
 */
#include "ui/windows/uicashshopparts.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uicashshopwnd.h"

namespace {

constexpr int32_t kPartsFace = 0;
constexpr uint32_t kPartsWhite = 0xFFFFFF, kPartsBlack = 0x000000;
// The first component sits in the lowest byte: 0x3B is 59, 0x4F is 79 and 0xA4 is 164.
constexpr uint32_t kPartsCellNameColour = 0xA44F3B;  // (59, 79, 164)
constexpr uint32_t kPartsStockColour = 0x313131;     // (49, 49, 49)
constexpr uint32_t kPartsRowNameColour = 0x902418;   // (24, 36, 144)
constexpr uint32_t kPartsBalloonColour = 0xFFFFFF;
constexpr int32_t kPartsAlignRight = 2;
constexpr int32_t kPartsAddCaption = 1779, kPartsStockMsg = 1855, kPartsSaleMsg = 2522;
constexpr int32_t kPartsCartFullMsg = 3312, kPartsCountCapMsg = 1704;
constexpr int32_t kPartsCountWnd = 15, kPartsCountAskMsg = 13, kPartsTradeWnd = 31;
constexpr int32_t kPartsItemInfoWnd = 12, kPartsItemInfoMsg = 24;
// Tells the count window which question it asks; the shop passes a different value when pieces
// leave the cart.
constexpr int32_t kPartsCountIntoCart = 19;
constexpr int32_t kPartsLinkCursor = 2;

CBitmapRes* ShopBitmap(const char* name) { return controls::LoadUIBitmap(cashshop::Picture(name)); }

// Null when there is no mode manager, so callers test the result before using it.
CMode* PartsMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetCurrentMode() : nullptr;
}

// dy counts from the window's top edge, so a negative value puts the text above it: the grid cell
// passes -20, the cart row -10.
void PartsBalloon(UIWindow& window, const std::string& text, int32_t dy) {
    CMode* mode = PartsMode();
    if (!mode || text.empty()) return;
    int32_t x = 0, y = dy;
    window.GetScreenPos(x, y);
    mode->ShowBalloonText(text, x, y, kPartsBalloonColour, 0);
}

// The message carries the address of the caller's record, not a copy. Both callers pass their
// member m_item, which outlives the call.
void PartsItemInfo(const ITEM_RECORD& item) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* info = windows ? windows->MakeWindow(kPartsItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, kPartsItemInfoMsg, reinterpret_cast<intptr_t>(&item));
}

// The kind tells the drop target where the drag began: the grid starts KIND_STORAGE, which the
// cart accepts, and a cart row starts KIND_PURCHASE, which the shop accepts.
void PartsDrag(int32_t kind, const ITEM_RECORD& item, int32_t count) {
    if (CGameMode* game = itemwindows::CurrentGameMode()) game->BeginDragItem(kind, item, count, -1);
}

std::string PartsNumber(int64_t value) { return std::to_string(value); }

UIBitmapButton* PartsButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, const char* normal, const char* over,
                            const char* pressed) {
    UIBitmapButton* button = AddBitmapButton(parent, id, cashshop::Picture(normal), cashshop::Picture(over),
                                             cashshop::Picture(pressed), nullptr);
    button->Move(x, y);
    return button;
}

// An item whose picture does not load is drawn without one. Halving drops the fraction: a 75 by
// 100 picture becomes 37 by 50.
void PartsIcon(UIWindow& window, const ITEM_RECORD& item, int32_t x, int32_t y, bool halved) {
    CBitmapRes* icon = controls::LoadBitmap(cashshop::IconPath(item));
    if (!icon) return;
    if (halved)
        window.DrawBitmapScaled(x, y, icon->m_width / 2, icon->m_height / 2, icon);
    else
        window.DrawBitmap(x, y, icon, false);
}

}  // namespace

// ---------------------------------------------------------------- item cell

UICashShopWnd_Item::~UICashShopWnd_Item() = default;

void UICashShopWnd_Item::OnCreate(int32_t, int32_t) {
    auto add = std::make_unique<UIBmpTextButton>();
    add->SetBitmapName(cashshop::Picture("btn_add_normal.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    add->SetBitmapName(cashshop::Picture("btn_add_press.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    add->SetBitmapName(cashshop::Picture("btn_add_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    add->SetBitmapName(cashshop::Picture("btn_add_disable.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
    // The size is taken from the pictures, so they must be set before this call. The floor of 1
    // keeps both sides above zero when no picture gives a size.
    add->Create(std::max(add->GetLargestWidth(), 1), std::max(add->GetLargestHeight(), 1));
    add->Move(83, 85);
    add->SetId(ID_ADD);
    add->SetCaption(MsgStr(kPartsAddCaption));
    // State 3 gets a grey caption to go with the disabled picture; states 0 to 2 are white.
    for (int32_t state = 0; state < 4; ++state)
        add->AddTextStyle(state, 12, state == 3 ? 0xA0A0A0 : kPartsWhite, 0, 0, UIBmpTextButton::kCentred,
                          UIBmpTextButton::kCentred);
    // The raw pointer stays good after the move below: only the ownership passes to the child
    // list, the button stays where it is in memory.
    m_add = add.get();
    AddChild(std::move(add));
}

// A negative count stands for a stock not known yet. Zero is a known, empty stock and is printed
// as 0.
std::string UICashShopWnd_Item::StockText() const {
    if (m_item.count < 0) return FormatMsg("%s : ^b??^/b", MsgStr(kPartsStockMsg));
    return FormatMsg("%s : ^b%d^/b", MsgStr(kPartsStockMsg), m_item.count);
}

void UICashShopWnd_Item::OnDraw() {
    DrawBitmap(0, 0, ShopBitmap("img_shop_itemBg.bmp"), false);
    // Index 0 marks an empty record, so only the background is drawn. The mouse handlers of the
    // cell make the same test.
    if (m_item.index == 0) return;
    const std::string name = GetShortenedString(m_item.displayText.c_str(), 168, kPartsFace, 12, false);
    TextOutCentered(0, 6, name.c_str(), kWidth, kPartsFace, 12, kPartsCellNameColour);
    PartsIcon(*this, m_item, 5, 23, false);
    const std::string price = PartsNumber(m_item.price);
    TextOutRightAligned(160, 50, price.c_str(), static_cast<int32_t>(price.size()), kPartsFace, 12, kPartsWhite);
    // Only sale items go on to the stock line, the sale label and the countdown.
    if (!m_sale) return;
    DrawMultiLineText(160, 30, StockText().c_str(), 150, 0, kPartsAlignRight, kPartsFace, 12, kPartsStockColour,
                      false);
    const char* label = MsgStr(kPartsSaleMsg);
    const int32_t labelW = GetTextWidth(label, 0, kPartsFace, 12, false);
    // Label and countdown are centred in the 80 pixels at the left, over the picture: a label 50
    // wide starts at (80 - 50) / 2 = 15.
    TextOutWithOutline((80 - labelW) / 2, 96, label, 0, kPartsWhite, kPartsBlack, kPartsFace, 12);
    // The text is worked out from the clock at each draw, so it moves only when the cell is
    // redrawn. The shop's OnProcess invalidates the visible cells of the sale tab for this.
    const std::string left = cashshop::TimeLeftText(m_item.expireTime, platform::timeGetTime());
    const int32_t leftW = GetTextWidth(left.c_str(), 0, kPartsFace, 12, false);
    TextOutWithOutline((80 - leftW) / 2, 110, left.c_str(), 0, kPartsWhite, kPartsBlack, kPartsFace, 12);
}

void UICashShopWnd_Item::OnLBtnDown(int32_t, int32_t) {
    // One piece is dragged; the cart asks for the real number after the drop.
    if (m_item.index != 0) PartsDrag(DragState::KIND_STORAGE, m_item, 1);
}

// Only the name strip above the picture reacts. The balloon gives the full name, which OnDraw may
// have shortened.
void UICashShopWnd_Item::OnMouseHover(int32_t, int32_t y) {
    if (y <= 23 && m_item.index != 0) PartsBalloon(*this, m_item.displayText, -20);
}

// The area matches a 75 by 100 picture at the place where OnDraw puts it: 5 + 75 = 80 and 23 + 100
// = 123.
void UICashShopWnd_Item::OnRBtnUp(int32_t x, int32_t y) {
    if (m_item.index != 0 && x >= 5 && x <= 80 && y >= 23 && y <= 123) PartsItemInfo(m_item);
}

// The shop decides about drops, so the point is moved into its coordinates: (10, 20) in a cell at
// (183, 107) becomes (193, 127).
void UICashShopWnd_Item::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    if (m_parent) m_parent->DragAndDrop(x + m_x, y + m_y, drag);
}

intptr_t UICashShopWnd_Item::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    if (message == MSG_FILL) {
        const auto* record = reinterpret_cast<const ITEM_RECORD*>(wparam);
        if (!record) return 0;
        // Copied because the sender's list can be rebuilt while the cell still shows the item.
        m_item = *record;
        SetShow(1);
        // lparam is the number of the tab being shown, not a flag.
        m_sale = lparam == UICashShopWnd::kSaleTab;
        if (m_add) {
            // A sale item that ran out keeps its button, greyed.
            m_add->SetDisabledFlag(m_sale && m_item.count <= 0);
            m_add->Invalidate();
        }
        Invalidate();
        return 0;
    }
    if (message == UIButton::kCommandMsg && wparam == ID_ADD) {
        // The cart takes what it needs from this record during the call, so passing the address of
        // the member is enough.
        if (m_parent) m_parent->SendMsg(this, UICashShopWnd::MSG_ADD_TO_CART, reinterpret_cast<intptr_t>(&m_item));
        return 0;
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---------------------------------------------------------------- cart row

UICashShopWnd_CartItem::~UICashShopWnd_CartItem() = default;

void UICashShopWnd_CartItem::OnCreate(int32_t, int32_t) {
    PartsButton(*this, ID_REMOVE, 161, 2, "btn_close.bmp", "btn_close.bmp", "btn_close.bmp");
    PartsButton(*this, ID_PLUS, 82, 29, "btn_plus_normal.bmp", "btn_plus_over.bmp", "btn_plus_press.bmp");
    PartsButton(*this, ID_MINUS, 82, 38, "btn_minus_normal.bmp", "btn_minus_over.bmp", "btn_minus_press.bmp");
}

void UICashShopWnd_CartItem::OnDraw() {
    DrawBitmap(0, 0, ShopBitmap("img_shop_itemBg2.bmp"), false);
    const std::string name = GetShortenedString(m_item.displayText.c_str(), 112, kPartsFace, 11, false);
    TextOut(48, 12, name.c_str(), static_cast<int32_t>(name.size()), kPartsFace, 11, kPartsRowNameColour);
    // The halved picture is about 50 high and so fits the row's height of 54.
    PartsIcon(*this, m_item, 4, 0, true);
    const std::string price = FormatMsg("%d C", m_item.price);
    TextOutRightAligned(160, 34, price.c_str(), static_cast<int32_t>(price.size()), kPartsFace, 12, kPartsBlack);
    const std::string count = PartsNumber(m_item.count);
    TextOutCentered(50, 33, count.c_str(), 32, kPartsFace, 11, kPartsBlack);
}

void UICashShopWnd_CartItem::OnLBtnDown(int32_t, int32_t) {
    // The drag offers the whole count of the row. For more than one piece the shop asks how many
    // to take out.
    if (m_item.index != 0) PartsDrag(DragState::KIND_PURCHASE, m_item, m_item.count);
}

// Takes the same path as the close button, so there is one place that removes a row's entry.
void UICashShopWnd_CartItem::OnLBtnDblClk(int32_t, int32_t) { SendMsg(this, UIButton::kCommandMsg, ID_REMOVE); }

// The box is that of the drawn name: it starts at 48, is cut to 112, which ends at 160, and its 11
// pixel text runs from 12 to 23.
void UICashShopWnd_CartItem::OnMouseHover(int32_t x, int32_t y) {
    if (x >= 48 && x <= 160 && y >= 12 && y <= 23) PartsBalloon(*this, m_item.displayText, -10);
}

// The range covers a halved picture 75 wide: 4 + 37 = 41. The height is not tested, as the picture
// nearly fills the row.
void UICashShopWnd_CartItem::OnRBtnUp(int32_t x, int32_t) {
    if (m_item.index != 0 && x >= 4 && x <= 41) PartsItemInfo(m_item);
}

void UICashShopWnd_CartItem::OnWheel(int32_t delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

// A drop on a row counts as a drop on the cart behind it, with the point moved into the cart's
// coordinates.
void UICashShopWnd_CartItem::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    if (m_parent) m_parent->DragAndDrop(x + m_x, y + m_y, drag);
}

intptr_t UICashShopWnd_CartItem::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    if (message == MSG_FILL) {
        if (const auto* record = reinterpret_cast<const ITEM_RECORD*>(wparam)) m_item = *record;
        SetShow(1);
        Invalidate();
        return 0;
    }
    if (message == UIButton::kCommandMsg && m_parent) {
        // The parent may rebuild the rows: the item goes by copy.
        const ITEM_RECORD item = m_item;
        switch (wparam) {
            case ID_REMOVE:
                // Only the id travels, by value, so nothing refers to the entry that the cart is
                // about to erase.
                m_parent->SendMsg(this, UICashShopWnd_Cart::MSG_REMOVE, item.GetItemId());
                return 0;
            case ID_PLUS:
                m_parent->SendMsg(this, UICashShopWnd_Cart::MSG_ADD, reinterpret_cast<intptr_t>(&item), 1);
                return 0;
            // Minus is an addition of -1. The cart holds the count of an entry at 1 or more, so
            // minus on a single piece changes nothing; the close button takes it out.
            case ID_MINUS:
                m_parent->SendMsg(this, UICashShopWnd_Cart::MSG_ADD, reinterpret_cast<intptr_t>(&item), -1);
                return 0;
            default: break;
        }
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---------------------------------------------------------------- cart

UICashShopWnd_Cart::~UICashShopWnd_Cart() = default;

void UICashShopWnd_Cart::OnCreate(int32_t w, int32_t h) {
    auto bar = std::make_unique<UIScrollBar_Custom>();
    // The bar takes the last 7 pixels of the width. In a cart 185 wide it starts at 178, just
    // right of the rows, which end at 3 + 172 = 175.
    bar->CreateAtWithSize(w - 7, 0, h, UIScrollBar::ORIENT_VERTICAL, 7, 7);
    bar->SetArrowBitmaps(cashshop::Picture("shop_scroll_up.bmp").c_str(),
                         cashshop::Picture("shop_scroll_down.bmp").c_str());
    bar->SetThumbBitmaps(cashshop::Picture("shop_bar_up.bmp").c_str(), cashshop::Picture("shop_bar_mid.bmp").c_str(),
                         cashshop::Picture("shop_bar_down.bmp").c_str());
    m_bar = bar.get();
    AddChild(std::move(bar));
    // The rows are made once and reused while scrolling. At 57 pixels a step the sixth starts at 5
    // + 285 = 290 and ends at 344, inside the cart's 350.
    for (int32_t i = 0; i < kVisibleRows; ++i) {
        auto row = std::make_unique<UICashShopWnd_CartItem>();
        row->Create(UICashShopWnd_CartItem::kWidth, UICashShopWnd_CartItem::kHeight);
        row->Move(3, 5 + 57 * i);
        row->SetShow(0);
        m_rows.push_back(row.get());
        AddChild(std::move(row));
    }
}

// Rows are filled here and not where the entries change, so Add, Remove and Scroll need only
// invalidate. Row i shows entry m_firstShown + i: with eight entries and m_firstShown 2, the rows
// show entries 2 to 7, and rows past the end are hidden.
void UICashShopWnd_Cart::OnDraw() {
    DrawBitmap(0, 0, ShopBitmap("img_shop_cart_bg.bmp"), false);
    const auto n = static_cast<int32_t>(m_entries.size());
    for (int32_t i = 0; i < static_cast<int32_t>(m_rows.size()); ++i) {
        const int32_t entry = m_firstShown + i;
        if (entry < n)
            m_rows[static_cast<size_t>(i)]->SendMsg(this, UICashShopWnd_CartItem::MSG_FILL,
                                                    reinterpret_cast<intptr_t>(&m_entries[static_cast<size_t>(entry)]));
        else
            m_rows[static_cast<size_t>(i)]->SetShow(0);
    }
}

// A negative delta moves the list one row down, any other one row up.
void UICashShopWnd_Cart::OnWheel(int32_t delta) { SendMsg(this, MSG_SCROLL, delta < 0 ? 1 : -1); }

void UICashShopWnd_Cart::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // While window 31 is open, the drop is left to the base class.
    if (!drag || !windows || windows->GetWindow(kPartsTradeWnd)) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    // Only a drag from the grid can add to the cart. A cart row dropped back on the cart ends here
    // with no change.
    if (drag->kind != DragState::KIND_STORAGE) {
        itemwindows::EndDrag();
        return;
    }
    // The player types how many; the count window then tells the shop (38).
    windows->SetWindowShow(kPartsCountWnd, 1);
    // The drag is left running on purpose: the shop's Dropped still reads the item and the count
    // from it.
    if (UIWindow* count = windows->GetWindow(kPartsCountWnd))
        count->SendMsg(nullptr, kPartsCountAskMsg, kPartsCountIntoCart, 0);
}

int64_t UICashShopWnd_Cart::Total() const {
    int64_t total = 0;
    // The cast comes before the multiplication, or the product would be formed in 32 bits:
    // 30,000,000 x 100 is 3,000,000,000, above the int limit of 2,147,483,647.
    for (const ITEM_RECORD& entry : m_entries) total += static_cast<int64_t>(entry.price) * entry.count;
    return total;
}

// Returns null when the item is not in the cart. The pointer leads into m_entries, so it is good
// only until an entry is added or removed.
ITEM_RECORD* UICashShopWnd_Cart::Find(int32_t itemId) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [itemId](const ITEM_RECORD& entry) { return entry.GetItemId() == itemId; });
    return it == m_entries.end() ? nullptr : &*it;
}

void UICashShopWnd_Cart::Clear() {
    m_entries.clear();
    m_firstShown = 0;
    // On an empty list Scroll returns before it touches the bar, which is why the bar is reset by
    // hand below. The total is not reported either; the shop's EmptyCart zeroes its own.
    Scroll(0);
    if (m_bar) {
        m_bar->SetRange(0, kVisibleRows, 0);
        m_bar->SetPos(0);
    }
    Invalidate();
}

// Add and Remove call this after the entries have changed, as the shop shows the sum it is sent
// and adds up nothing itself.
void UICashShopWnd_Cart::ReportTotal() {
    if (m_parent) m_parent->SendMsg(this, UICashShopWnd::MSG_CART_TOTAL, static_cast<intptr_t>(Total()));
    Invalidate();
}

// Changes the count of an item already in the cart, or appends a new entry. Returns -1 for a null
// record or a full cart, otherwise 0, also when the count was capped.
intptr_t UICashShopWnd_Cart::Add(const ITEM_RECORD* record, int32_t change) {
    if (!record) return -1;
    if (ITEM_RECORD* entry = Find(record->GetItemId())) {
        // Summed in 64 bits so that the limits see the true value. 98 + 5 gives 103, which shows
        // the box and leaves 100; 1 - 1 gives 0, which is raised to 1.
        const int64_t n = static_cast<int64_t>(entry->count) + change;
        if (n > kMostCount) {
            cashshop::MessageBox(FormatMsg(MsgStr(kPartsCountCapMsg), kMostCount), 0);
            entry->count = kMostCount;
        } else {
            entry->count = static_cast<int32_t>(std::max<int64_t>(n, 1));
        }
        Scroll(0);
    } else {
        if (static_cast<int32_t>(m_entries.size()) >= kMostEntries) {
            cashshop::MessageBox(FormatMsg(MsgStr(kPartsCartFullMsg), kMostEntries), 0);
            return -1;
        }
        ITEM_RECORD added = *record;
        // The count in a grid record is the stock; in the cart it is the number of pieces wanted,
        // so it is replaced.
        added.count = change;
        m_entries.push_back(added);
        // Moves one row down so that a new entry past the sixth comes into view: with seven
        // entries the rows then show 1 to 6.
        Scroll(1);
    }
    ReportTotal();
    return 0;
}

void UICashShopWnd_Cart::Remove(int32_t itemId) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [itemId](const ITEM_RECORD& entry) { return entry.GetItemId() == itemId; });
    if (it == m_entries.end()) return;
    m_entries.erase(it);
    ReportTotal();
    // Must follow the erase, since the limit comes from the new size: from eight entries at top
    // row 2, a removal leaves seven and the top row becomes 1.
    Scroll(0);
    Invalidate();
}

void UICashShopWnd_Cart::Scroll(int32_t rows) {
    const auto n = static_cast<int32_t>(m_entries.size());
    if (n == 0) {
        m_firstShown = 0;
        return;
    }
    // The number of entries that do not fit the six rows, which is the furthest top row: 2 for
    // eight entries.
    const int32_t most = std::max(n - kVisibleRows, 0);
    if (most == 0) {
        if (m_firstShown > 0) {
            m_firstShown = 0;
            if (m_bar) {
                m_bar->SetRange(0, kVisibleRows, n);
                m_bar->SetPos(0);
            }
        }
        Invalidate();
        return;
    }
    const int32_t next = m_firstShown + rows;
    if (next > most)
        m_firstShown = most;
    else if (next >= 0)
        m_firstShown = next;
    // A removal may leave the top row past the new end.
    m_firstShown = std::min(m_firstShown, most);
    if (m_bar) {
        m_bar->SetRange(most, kVisibleRows, n);
        m_bar->SetPos(m_firstShown);
        m_bar->Invalidate();
    }
    Invalidate();
}

intptr_t UICashShopWnd_Cart::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    switch (message) {
        case MSG_ADD: return Add(reinterpret_cast<const ITEM_RECORD*>(wparam), static_cast<int32_t>(lparam));
        case MSG_REMOVE:
            // A removal without a sender is ignored, so callers pass themselves.
            if (sender) Remove(static_cast<int32_t>(wparam));
            return 0;
        // The bar's arrows, its track and the wheel all move by the rows given.
        case MSG_SCROLL:
        case MSG_PAGE_BACK:
        case MSG_PAGE_FORWARD: Scroll(static_cast<int32_t>(wparam)); return 0;
        default: return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// ---------------------------------------------------------------- banner

UICashShopWnd_Banner::UICashShopWnd_Banner() : m_lastSwitch(platform::timeGetTime()) {}
UICashShopWnd_Banner::~UICashShopWnd_Banner() = default;

// The entry takes no part in the turn until MakeDots has given it a dot.
void UICashShopWnd_Banner::AddEntry(const std::string& imageName, const std::string& pageAddress) {
    m_entries.emplace_back(imageName, pageAddress);
}

void UICashShopWnd_Banner::MakeDots() {
    const auto n = static_cast<int32_t>(m_entries.size());
    // Starts after the dots that exist, so a second call adds dots only for newer entries and
    // keeps dot i matched to entry i.
    for (int32_t i = static_cast<int32_t>(m_dots.size()); i < n; ++i) {
        auto dot = std::make_unique<UIBmpRadioBtn>();
        dot->SetBitmapName(cashshop::Picture("btn_ad_off.bmp").c_str(), UIBmpRadioBtn::LOOK_NORMAL);
        dot->SetBitmapName(cashshop::Picture("btn_ad_off.bmp").c_str(), UIBmpRadioBtn::LOOK_OVER);
        dot->SetBitmapName(cashshop::Picture("btn_ad_on.bmp").c_str(), UIBmpRadioBtn::LOOK_SELECTED);
        if (dot->GetWidth() == 0) dot->Create(8, 8);
        // The dots stand 12 pixels apart at the right end. Three of them in a banner 531 wide are
        // at 483, 495 and 507.
        dot->Move(m_w - 12 * (n - i) - 12, 41);
        dot->SendMsg(nullptr, UIBmpRadioBtn::MSG_SELECT, i == m_current ? 1 : 0);
        m_dots.push_back(dot.get());
        AddChild(std::move(dot));
    }
    Invalidate();
}

void UICashShopWnd_Banner::OnProcess() {
    // The turn goes through the dots: entries added after the dots were
    // made have none, so the turn runs over the dots alone (an entry without
    // its dot would be selected by a dot that does not exist).
    if (m_entries.empty() || m_dots.empty()) return;
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x00000100 is
    // 512 ms.
    if (platform::timeGetTime() - m_lastSwitch <= kTurnMs) return;
    int32_t next = m_current + 1;
    if (next >= static_cast<int32_t>(m_dots.size())) next = 0;
    // The next dot is named as the sender, so a timed turn and a clicked dot both end in Select.
    SendMsg(m_dots[static_cast<size_t>(next)], UIButton::kCommandMsg, ID_DOT);
}

void UICashShopWnd_Banner::OnDraw() {
    if (m_entries.empty() || m_current >= static_cast<int32_t>(m_entries.size())) return;
    DrawBitmap(0, 0, ShopBitmap(m_entries[static_cast<size_t>(m_current)].first.c_str()), false);
}

void UICashShopWnd_Banner::OnSetCursor(int32_t, int32_t) {
    if (CMode* mode = PartsMode()) mode->SetCursorType(kPartsLinkCursor);
}

void UICashShopWnd_Banner::OnLBtnUp(int32_t, int32_t) {
    // With no entries the index test fails and the click does nothing.
    if (m_current >= 0 && m_current < static_cast<int32_t>(m_entries.size()))
        cashshop::OpenPage(m_entries[static_cast<size_t>(m_current)].second);
}

void UICashShopWnd_Banner::Select(UIWindow* dot) {
    // A sender that is no dot is ignored. The position found here is also the index into
    // m_entries, because the dots were appended in entry order.
    const auto it = std::find(m_dots.begin(), m_dots.end(), dot);
    if (it == m_dots.end()) return;
    for (UIBmpRadioBtn* each : m_dots) each->SendMsg(this, UIBmpRadioBtn::MSG_SELECT, each == dot ? 1 : 0);
    m_current = static_cast<int32_t>(it - m_dots.begin());
    // Restarting the time here gives a picture chosen by hand its full turn as well.
    m_lastSwitch = platform::timeGetTime();
    Invalidate();
}

intptr_t UICashShopWnd_Banner::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == UIButton::kCommandMsg && wparam == ID_DOT) {
        Select(sender);
        return 0;
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}
