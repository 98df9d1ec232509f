/*
 * Runs the cash shop window: pages of items for sale on the left, a cart on the right, balances
 * and buttons below. The lists and the cart live in CClientData; drawing and hit tests use two
 * copies, m_items and m_cartMirror, which go stale until RebuildShown or RebuildCartMirror runs.
 * Button clicks reach Command through SendMsg. A drag starts in OnLBtnDown, lands in DragAndDrop
 * and takes effect in Dropped, sometimes after a count window has asked for the amount. OnCreate
 * must come before Open, which marks one of the tab buttons. Purchases, stock queries and closing
 * go to the server as packets.
 */
#include "ui/windows/uilcashwnd.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

#include "app/logincashcategory.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemnamesegments.h"

namespace {

using W = UILCashWnd;

// The tabs' pictures: normal, then hover, pressed and disabled (the marked tab).
struct CashTab {
    const char* normal;
    const char* other;
    // A message id, looked up with MsgStr when the button is made.
    int32_t toolTip;
};
// The index is the category number, and the button id is kFirstTab plus it, so the order matters.
// The literals are split before the final letter because a and b are hex digits: written in one
// piece, the last escape would swallow them.
constexpr CashTab kCashTabs[W::kCategories] = {
    {"\xbd\xc5\xb1\xd4" "b", "\xbd\xc5\xb1\xd4" "a", 1846},                  // new
    {"\xc0\xce\xb1\xe2" "b", "\xc0\xce\xb1\xe2" "a", 1847},                  // popular
    {"\xc7\xd1\xc1\xa4" "b", "\xc7\xd1\xc1\xa4" "a", 1848},                  // limited
    {"\xc0\xd3\xb4\xeb\xc0\xe5\xba\xf1" "b", "\xc0\xd3\xb4\xeb\xc0\xe5\xba\xf1" "a", 1849},  // rental
    {"\xbf\xb5\xb1\xb8\xc0\xe5\xba\xf1" "b", "\xbf\xb5\xb1\xb8\xc0\xe5\xba\xf1" "a", 1850},  // permanent
    {"\xb9\xf6\xc7\xc1" "b", "\xb9\xf6\xc7\xc1" "a", 1851},                  // buffs
    {"\xc8\xb8\xba\xb9" "b", "\xc8\xb8\xba\xb9" "a", 1852},                  // recovery
    {"\xb1\xe2\xc5\xb8" "b", "\xb1\xe2\xc5\xb8" "a", 1853},                  // other
    {"\xc6\xaf\xb0\xa1" "b", "\xc6\xaf\xb0\xa1" "a", 2520},                  // special offers
    {"\xb0\xcb\xbb\xf6" "b", "\xb0\xcb\xbb\xf6" "a", 1095},                  // search
};

// The buttons after the tabs: id, picture stem, whether the stem serves all
// looks (the page buttons), tool tip (a message or a text).
struct CashButton {
    int32_t id;
    const char* stem;
    // Also decides the folder: a stem with one picture gets the basic_interface prefix in
    // OnCreate, the others are used as they stand with _a and _b variants.
    bool onePicture;
    int32_t toolTipMsg;
    // Wins over toolTipMsg when it is not null.
    const char* toolTipText;
};
// The order here is free: OnCreate places these buttons by id and GetButton finds them by id.
constexpr CashButton kCashButtons[] = {
    {W::kFirstPage, "LC_FirstPage", true, 1844, nullptr}, {W::kPrevPage, "LC_PrevPage", true, 0, "<="},
    {W::kNextPage, "LC_NextPage", true, 0, "=>"},         {W::kLastPage, "LC_LastPage", true, 1845, nullptr},
    {W::kBuyButton, "btn_buy", false, 1842, nullptr},     {W::kCancelButton, "btn_cancel", false, 1843, nullptr},
    {W::kCloseButton, "btn_close", false, 1299, nullptr}, {W::kFindButton, "btn_find", false, 1095, nullptr},
    {W::kRefreshButton, "btn_refresh", false, 2521, nullptr},
};

constexpr int32_t kCashTitleMsg = 2071, kCashNoFundsMsg = 1254, kCashOverTotalMsg = 1860;
constexpr int32_t kCashAskSplitMsg = 3772, kCashAskMsg = 3771, kCashNoHitMsg = 1069;
constexpr int32_t kCashNoStockMsg = 2523, kCashOverStockMsg = 2524;
constexpr int32_t kCashBonusMsg = 1857, kCashBalanceMsg = 1858, kCashAmountLabelMsg = 1306, kCashPriceMsg = 1854;
constexpr int32_t kCashStockMsg = 1855, kCashUnitMsg = 1856, kCashTimeLeftMsg = 2522;
constexpr int32_t kCashCountWnd = 15, kCashTradeWnd = 31, kCashCountAskMsg = 13;
constexpr int32_t kCashEndDragMsg = 18;
// A coordinate outside the window on both axes; a button moved there is out of sight without being
// hidden.
constexpr int32_t kCashParked = -100;
// The widest a cell's name is painted before it wraps: a cell less its margins.
constexpr int32_t kCashNameWidth = 170;
// Red is in the low byte: 0x0000FF is pure red, and 0x0096FF is an orange.
constexpr uint32_t kCashRed = 0x0000FF, kCashWhite = 0xFFFFFF, kCashShadow = 0x000000;
constexpr uint32_t kCashStockText = 0x0096FF, kCashStockBack = 0xA0A0A0;
constexpr const char* kCashBackground = "basic_interface\\LC_BackGround3.bmp";
constexpr const char* kCashValueName = "CASH_CATEGORY";
// "메시지", the caption of the window's boxes.
constexpr const char* kCashBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

// Null both without a mode manager and while some other mode is current, so callers test the
// result before touching drag state.
CGameMode* CashGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
}

// Goes to whichever mode is current, not just the game mode, and does nothing when there is none.
void CashModeMsg(int32_t message) {
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(message, 0, 0, 0, 0);
}

// Plain notices pass kind 0 and ignore the result; Buy passes 2 and needs MODAL_OK back. Without a
// window manager nothing is shown and 0 is returned.
int32_t CashBox(const std::string& text, int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(text, kind, 1, 0, 0, kCashBoxCaption, 280, 120, 0) : 0;
}

void CashChatRed(int32_t msgId) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(msgId)), kCashRed);
}

// A decimal text's value: 0 for a text that is not a number.
int64_t CashAmount(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Parsing stops at the first character that does not fit, so "12ab" gives 12 and "-5" gives
    // -5. A leading space or plus sign, or a number too big for 64 bits, gives 0.
    if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
    return value;
}

std::string CashNumber(int64_t value) {
    char buffer[kFormatNumber64BufferSize] = {};
    // The result is a std::string, so the text outlives the local buffer.
    return FormatNumber64(value, buffer, sizeof buffer);
}

// Writes the low byte first: 0x0123 with width 2 becomes 23 01. The caller must have sized out to
// at least at + width, as nothing is checked here, and width may not exceed 4, the size of value.
void CashPutLe(std::vector<uint8_t>& out, size_t at, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Index 0 marks an empty record; this is how callers tell a miss of GetItemAt from a hit.
bool IsValidCashItem(const ITEM_RECORD& item) { return item.index != 0; }
// The cast brings back the sign: a stored 0xFFFF reads as -1, the value RebuildShown looks for
// among the offers.
int32_t CashCategoryOf(const ITEM_RECORD& item) { return static_cast<int16_t>(item.builderValue); }

}  // namespace

UILCashWnd::UILCashWnd() = default;
UILCashWnd::~UILCashWnd() = default;

// Falls back to category 0 when the key or value is missing or has the wrong form, so the caller
// gets a usable tab in every case.
int32_t UILCashWnd::ReadStoredCategory() {
    using namespace platform;
    HKEY key = 0;
    int32_t category = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CashShopCategoryKey(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        uint32_t type = 0, size = sizeof category;
        // The query may have written into category even if the type or size is not the expected
        // one, so it is set back to 0.
        if (RegQueryValueExA(key, kCashValueName, &type, &category, &size) != ERROR_SUCCESS || type != REG_DWORD ||
            size != sizeof category)
            category = 0;
        RegCloseKey(key);
    }
    // The result is used to form a button id and to pick a client list, so it must lie in range: a
    // stored 99 comes back as kCategories - 1, a stored -4 as 0.
    return std::clamp(category, 0, kCategories - 1);
}

bool UILCashWnd::StoreCategory(int32_t category) { return SetCashShopCategory(category); }

std::string UILCashWnd::StockText(const ITEM_RECORD& item) {
    // A negative count prints as question marks, which keeps it apart from a real stock of 0.
    if (item.count < 0) return FormatMsg("%s : ??", MsgStr(kCashStockMsg));
    return FormatMsg("%s : %d", MsgStr(kCashStockMsg), item.count);
}

std::string UILCashWnd::TimeLeftText(const ITEM_RECORD& item, uint32_t now) {
    // An unsigned count of milliseconds: an offer past its end shows the
    // wrapped difference until the server takes it off.
    const auto end = static_cast<uint32_t>(item.expireTime);
    // Unsigned subtraction stays right when the millisecond clock wraps between now and the end:
    // end 500 and now 4294966796 give 1000.
    const uint32_t left = end - now;
    // With 3725000 ms left this gives 1 hour, 125000 / 60000 = 2 minutes and 5000 / 1000 = 5
    // seconds, shown as 1:02:05.
    return FormatMsg("%d:%02d:%02d", static_cast<int32_t>(left / 3600000), static_cast<int32_t>((left % 3600000) / 60000),
                     static_cast<int32_t>((left % 60000) / 1000));
}

// Returns null for an unknown id, and steps over null entries because OnCreate stores the result
// of AddBitmapButton even when it is null.
UIBitmapButton* UILCashWnd::GetButton(int32_t controlId) const {
    for (UIBitmapButton* button : m_buttons)
        if (button && static_cast<int32_t>(button->GetId()) == controlId) return button;
    return nullptr;
}

// Builds the controls in dependency order: the title's width places the search box, and the search
// box places the find button. AddChild takes ownership of each control made here, so the members
// keep plain pointers for later use.
void UILCashWnd::OnCreate(int32_t w, int32_t h) {
    if (CClientData* data = InstanceCClientData()) {
        data->ClearNpcShopLists();
        // Results of an earlier search would otherwise still be listed under the search tab.
        data->ClearCashShopTabList(kSearchCategory);
    }
    m_cartMirror.clear();
    m_pageCount = m_page = 1;
    // Needs only the client data, so it can run before any control exists.
    SendMsg(nullptr, MSG_REBUILD);
    MakeCloseButton("Alt+X", w);
    const char* title = MsgStr(kCashTitleMsg);
    const int32_t titleWidth = GetTextWidth(title, static_cast<int32_t>(std::strlen(title)), 0, 12, true);
    auto label = std::make_unique<UIStaticText>();
    label->Create(titleWidth, 12);
    label->SetText(title, 1);
    label->Move(20, 26);
    m_title = label.get();
    AddChild(std::move(label));
    auto makeEdit = [this](int32_t ew, int32_t eh, int32_t x, int32_t y, int32_t most) {
        auto edit = std::make_unique<UIEditCtrl2>();
        edit->Create(ew, eh);
        edit->m_noFrame = 0;
        edit->m_parentRefresh = 1;
        edit->Move(x, y);
        edit->m_maxLength = most;
        edit->SetBackColor(215, 215, 215);
        // Taken before the move, which leaves edit empty.
        UIEditCtrl2* raw = edit.get();
        AddChild(std::move(edit));
        return raw;
    };
    m_searchEdit = makeEdit(64, 18, 20 + titleWidth, 22, 20);
    const std::string basic = "basic_interface\\";
    for (int32_t i = 0; i < kCategories; ++i) {
        const CashTab& tab = kCashTabs[i];
        const std::string normal = controls::UIPath((basic + tab.normal + ".bmp").c_str());
        const std::string other = controls::UIPath((basic + tab.other + ".bmp").c_str());
        // One picture serves as both hover and pressed; the disabled look is set separately below
        // because it is what marks the current tab.
        UIBitmapButton* button = AddBitmapButton(*this, kFirstTab + i, normal, other, other, MsgStr(tab.toolTip));
        if (button) {
            button->SetBitmapName(other.c_str(), UIBitmapButton::BITMAP_DISABLED);
            // Tabs stand 45 pixels apart: tab 3 is at m_tabBase + 42 + 135.
            button->Move(4, m_tabBase + 42 + 45 * i);
        }
        m_buttons.push_back(button);
    }
    for (const CashButton& b : kCashButtons) {
        const std::string stem = b.onePicture ? basic + b.stem : std::string(b.stem);
        const std::string normal = controls::UIPath((stem + ".bmp").c_str());
        const std::string over = b.onePicture ? normal : controls::UIPath((stem + "_a.bmp").c_str());
        const std::string pressed = b.onePicture ? normal : controls::UIPath((stem + "_b.bmp").c_str());
        UIBitmapButton* button =
            AddBitmapButton(*this, b.id, normal, over, pressed, b.toolTipText ? b.toolTipText : MsgStr(b.toolTipMsg));
        m_buttons.push_back(button);
        if (!button) continue;
        button->SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_DISABLED);
        switch (b.id) {
            case kFirstPage: button->Move(203, h - 55); break;
            case kPrevPage: button->Move(216, h - 55); break;
            case kNextPage: button->Move(276, h - 55); break;
            case kLastPage: button->Move(290, h - 55); break;
            case kBuyButton: button->Move(w - 150, h - 40); break;
            case kCancelButton: button->Move(w - 100, h - 40); break;
            case kCloseButton: button->Move(w - 50, h - 40); break;
            case kFindButton:
                button->Move(m_searchEdit->GetX() + m_searchEdit->GetWidth() + 10, 22);
                break;
            // The refresh button ends up here and stays out of sight until PlaceRefreshButton
            // finds the offer tab selected.
            default: button->Move(kCashParked, kCashParked); break;
        }
    }
    m_amountEdit = makeEdit(64, 14, 358, h - 38, 64);
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAt(w - 15, 17, 1, m_tabBase + 431);
    bar->SetRange(4, 4, 8);
    bar->SetPos(0);
    m_cartBar = bar.get();
    AddChild(std::move(bar));
    // Hidden until Dropped puts a fourth entry into the cart; three fit without scrolling.
    m_cartBar->SetShow(0);
}

// Shows the button by moving it, and only on the offer tab, the one tab whose cells display stock.
// Must run after m_category changes.
void UILCashWnd::PlaceRefreshButton() {
    UIBitmapButton* refresh = GetButton(kRefreshButton);
    if (!refresh) return;
    if (m_category == kOfferCategory)
        refresh->Move(m_w - refresh->GetWidth() - 10, 22);
    else
        refresh->Move(kCashParked, kCashParked);
}

// Starts the window on the stored tab with the given balances. m_category has to be set first,
// since the tab lookup, PlaceRefreshButton and the recount all read it.
void UILCashWnd::Open(int32_t cash, int32_t bonus) {
    m_category = ReadStoredCategory();
    if (UIBitmapButton* tab = GetButton(kFirstTab + m_category)) {
        tab->Enable(false);
        tab->SetShow(1);
        tab->Invalidate();
    }
    PlaceRefreshButton();
    m_cash = cash;
    m_bonus = bonus;
    // Works out the page count, goes to page 1 and refills m_items for the tab just chosen.
    SendMsg(nullptr, MSG_RECOUNT);
}

void UILCashWnd::ShowCategory(int32_t category) {
    // The old tab is released before m_category changes, because its button id is derived from
    // that field. When the same tab is clicked again it is enabled here and disabled again below.
    if (UIBitmapButton* old = GetButton(kFirstTab + m_category)) {
        old->Enable(true);
        old->Invalidate();
        old->SetState(UIButton::STATE_NORMAL);
    }
    m_category = std::clamp(category, 0, kCategories - 1);
    if (UIBitmapButton* tab = GetButton(kFirstTab + m_category)) {
        // A disabled tab is the marked one: drawn with its other picture, never hidden.
        tab->Enable(false);
        tab->SetShow(1);
        tab->Invalidate();
    }
    PlaceRefreshButton();
    // Remembered on each switch, so the next Open starts on this tab.
    StoreCategory(m_category);
    SendMsg(nullptr, MSG_RECOUNT);
}

// Copies the current tab's records from the client data, so m_items has to be rebuilt whenever
// that list or m_category changes. Records dropped here make m_items shorter than the client's
// list, and an index into one is not always an index into the other.
void UILCashWnd::RebuildShown() {
    m_items.clear();
    CClientData* data = InstanceCClientData();
    if (data) {
        const int32_t n = data->GetCashShopItemCount(m_category);
        for (int32_t i = 0; i < n; ++i) {
            const ITEM_RECORD item = data->GetCashShopItemAt(m_category, i);
            if (!IsValidCashItem(item)) continue;
            if (m_category == kOfferCategory && CashCategoryOf(item) == -1) continue;
            m_items.push_back(item);
        }
    }
    Invalidate();
}

// Copies the client's cart for drawing and hit tests. It does not repaint; callers follow it with
// AfterCartShrank or Invalidate.
void UILCashWnd::RebuildCartMirror() {
    m_cartMirror.clear();
    CClientData* data = InstanceCClientData();
    if (!data) return;
    for (int32_t i = 0; i < data->GetPurchaseItemCount(); ++i) {
        const ITEM_RECORD item = data->GetPurchaseItemAt(i);
        if (IsValidCashItem(item)) m_cartMirror.push_back(item);
    }
}

// Offers are counted from m_items because RebuildShown may have left some out; the other tabs go
// by the client's count.
int32_t UILCashWnd::CategoryLimit() const {
    if (m_category == kOfferCategory) return static_cast<int32_t>(m_items.size());
    CClientData* data = InstanceCClientData();
    return data ? data->GetCashShopItemCount(m_category) : 0;
}

// Finds the record under a point and notes in m_hitSlot where it was: 0 or more for a shop cell,
// negative for a cart row. On a miss it returns an empty record and leaves m_hitSlot at its old
// value, so callers must check the record before reading the slot.
ITEM_RECORD UILCashWnd::GetItemAt(int32_t x, int32_t y) {
    if (x < 64 || x > 620 || y < 50 || y > m_tabBase + 440) return {};
    int32_t row = -1;
    for (int32_t r = 0; r < kCartRows; ++r)
        if (y >= m_firstRow + r * m_rowPitch && y <= m_firstRow + (r + 1) * m_rowPitch) {
            row = r;
            break;
        }
    if (row < 0) return {};
    if (x < kCartColumnX) {
        // Slots run down the left column, 0 to 3, then down the right one, 4 to 7. On page 2, x =
        // 300 in row 1 gives slot 5 and item kPageItems + 5.
        const int32_t k = x < 252 ? row : 4 + row;
        const int32_t n = (m_page - 1) * kPageItems + k;
        // Checked against m_items as well as the limit, since m_items may hold fewer records than
        // the client's list.
        if (n >= CategoryLimit() || n >= static_cast<int32_t>(m_items.size())) return {};
        m_hitSlot = k;
        return m_items[static_cast<size_t>(n)];
    }
    CClientData* data = InstanceCClientData();
    const int32_t n = m_cartScroll + row;
    if (!data || n >= data->GetPurchaseItemCount() || n >= static_cast<int32_t>(m_cartMirror.size())) return {};
    // The complement keeps cart entry 0 apart from shop slot 0: entry 0 becomes -1 and entry 2
    // becomes -3.
    m_hitSlot = ~n;
    return m_cartMirror[static_cast<size_t>(n)];
}

// The drag kind records where the item came from: KIND_PURCHASE for the cart, KIND_STORAGE for the
// shop. DragAndDrop and Dropped decide by it whether to remove or to add.
void UILCashWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The strip above 17 belongs to the frame; GetItemAt finds nothing above y = 50, so no drag
    // starts from there.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_RECORD item = GetItemAt(x, y);
    CGameMode* game = CashGameMode();
    if (!IsValidCashItem(item) || !game) return;
    if (m_hitSlot < 0) {
        game->BeginDragItem(DragState::KIND_PURCHASE, item, 1, -1);
    } else {
        // Taken from the record and not from m_category, as the two can differ on the search tab.
        // Dropped writes it into the cart entry.
        m_draggedCategory = CashCategoryOf(item);
        game->BeginDragItem(DragState::KIND_STORAGE, item, 1, -1);
    }
}

// Removes a cart entry with its whole count; a double click on a shop cell does nothing.
void UILCashWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    CClientData* data = InstanceCClientData();
    if (!IsValidCashItem(item) || m_hitSlot >= 0 || !data) return;
    data->RemovePurchaseItem(item);
    // Widened before multiplying so that a large count times the unit price does not overflow 32
    // bits. Three pieces at 500 take 1500 off the total.
    m_cartTotal -= static_cast<int64_t>(item.count) * item.secondAmount;
    // The mirror must be rebuilt first, because AfterCartShrank takes the number of entries from
    // it.
    RebuildCartMirror();
    AfterCartShrank();
}

void UILCashWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (!IsValidCashItem(item) || m_hitSlot < 0) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The message carries the address of a local record, which is valid only until this call
    // returns.
    if (UIWindow* info = windows ? windows->MakeWindow(kItemInfoWndId) : nullptr)
        info->SendMsg(nullptr, kItemInfoShowMsg, reinterpret_cast<intptr_t>(&item));
}

void UILCashWnd::OnWheel(int32_t delta) {
    // Up to three entries fit in the column, so the wheel has nothing to move until there are
    // four.
    if (static_cast<int32_t>(m_cartMirror.size()) > 3) SendMsg(nullptr, delta < 0 ? MSG_CART_ROW_DOWN : MSG_CART_ROW_UP);
}

// Accepts a drop only when it crosses between shop and cart, and only while window kCashTradeWnd
// is absent. Other drops just end the drag and leave the cart alone.
void UILCashWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!drag || !windows || windows->GetWindow(kCashTradeWnd)) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    CClientData* data = InstanceCClientData();
    if (drag->kind == DragState::KIND_PURCHASE && x <= kCartColumnX && data) {
        const int32_t amount = data->GetPurchaseItemAmount(drag->name);
        // With a single piece there is nothing to ask, so the drop is completed at once; otherwise
        // the count window gets the amount as its upper figure.
        if (amount <= 1) {
            SendMsg(nullptr, MSG_DROPPED);
            return;
        }
        windows->SetWindowShow(kCashCountWnd, 1);
        if (UIWindow* count = windows->GetWindow(kCashCountWnd)) count->SendMsg(nullptr, kCashCountAskMsg, kCountOutOfCart, amount);
        return;
    }
    if (drag->kind == DragState::KIND_STORAGE && x > kCartColumnX) {
        windows->SetWindowShow(kCashCountWnd, 1);
        // kCountIntoCart and kCountOutOfCart tell the count window which way the item is going.
        if (UIWindow* count = windows->GetWindow(kCashCountWnd)) count->SendMsg(nullptr, kCashCountAskMsg, kCountIntoCart, 0);
        return;
    }
    CashModeMsg(kCashEndDragMsg);
}

// Brings the bar to m_cartScroll. Passing false does not hide the bar; it leaves its visibility as
// it is.
void UILCashWnd::SyncCartBar(bool shown) {
    if (!m_cartBar) return;
    m_cartBar->SetPos(m_cartScroll);
    if (shown) m_cartBar->SetShow(1);
    m_cartBar->Invalidate();
}

// Fits the scroll position and bar to a cart that has just lost something. The rule is that
// m_cartScroll never exceeds entries - 3, so the three rows stay filled.
void UILCashWnd::AfterCartShrank() {
    const auto entries = static_cast<int32_t>(m_cartMirror.size());
    if (entries == 3) {
        m_cartScroll = 0;
        if (m_cartBar) {
            m_cartBar->SetPos(0);
            m_cartBar->SetRange(4, 4, 4);
            m_cartBar->Invalidate();
            m_cartBar->SetShow(0);
        }
    } else if (entries >= 4 && entries <= 6) {
        if (m_cartBar) m_cartBar->SetRange(4, 4, entries + 1);
        // Going from 5 entries to 4 while scrolled to 2 gives min(2, 1) = 1, which keeps the last
        // entry in the bottom row.
        m_cartScroll = std::min(m_cartScroll, entries - 3);
        SyncCartBar(false);
    }
    Invalidate();
}

void UILCashWnd::EndDrag() {
    RebuildCartMirror();
    CashModeMsg(kCashEndDragMsg);
    Invalidate();
}

// Carries out the drop held in the game mode's drag state, using the count found there. It is
// reached directly from DragAndDrop for a single piece, or by MSG_DROPPED once an amount is known.
void UILCashWnd::Dropped() {
    CGameMode* game = CashGameMode();
    CClientData* data = InstanceCClientData();
    if (!game || !game->m_drag || !data) return;
    DragState& drag = *game->m_drag;
    ITEM_RECORD record;
    record.AssignFromShopEntry(drag);
    if (drag.kind == DragState::KIND_PURCHASE) {
        data->RemovePurchaseItem(record);
        m_cartTotal -= static_cast<int64_t>(record.count) * record.secondAmount;
        RebuildCartMirror();
        AfterCartShrank();
    } else if (drag.kind == DragState::KIND_STORAGE) {
        // A full cart takes nothing more: the drag ends and neither the list nor the total
        // changes.
        if (data->GetPurchaseItemCount() >= kMostCartEntries) {
            CashModeMsg(kCashEndDragMsg);
            return;
        }
        // Only the offer tab has its stock checked here; items from the other tabs go straight to
        // the cart.
        if (m_category == kOfferCategory) {
            const int32_t id = record.GetItemId();
            const auto offer = std::find_if(m_items.begin(), m_items.end(),
                                            [id](const ITEM_RECORD& item) { return item.GetItemId() == id; });
            // An offer no longer in m_items counts as out of stock.
            const int32_t stock = offer != m_items.end() ? offer->count : 0;
            const int32_t inCart = data->GetPurchaseItemAmount(record.itemIdText);
            if (stock <= 0) {
                CashBox(MsgStr(kCashNoStockMsg), 0);
                CashModeMsg(kCashEndDragMsg);
                return;
            }
            // Pieces already in the cart count too. With a stock of 5, 3 in the cart and 4 more
            // asked for, 7 exceeds 5 and the count is cut to 2. The sum is done in 64 bits so a
            // huge count cannot wrap.
            if (static_cast<int64_t>(record.count) + inCart > stock) {
                // The box runs whole frames: the drag is kept aside meanwhile.
                const DragState saved = drag;
                CashBox(FormatMsg(MsgStr(kCashOverStockMsg), stock), 0);
                // Tested again because the drag may have ended while the box was open.
                if (game->m_drag) *game->m_drag = saved;
                record.count = stock - inCart;
            }
        }
        // BuildPurchaseRequest later sends this value as the entry's category, so it must be set
        // before the record is added.
        record.builderValue = static_cast<uint16_t>(m_draggedCategory);
        data->AddPurchaseItem(record);
        m_cartTotal += static_cast<int64_t>(record.count) * record.secondAmount;
        const int32_t entries = data->GetPurchaseItemCount();
        if (entries == 4) {
            // Scrolls by one so that the new fourth entry is visible; this is also the point where
            // the bar first appears.
            m_cartScroll = 1;
            if (m_cartBar) m_cartBar->SetRange(4, 4, 5);
            SyncCartBar(true);
        } else if (entries >= 5 && entries <= 7) {
            // Shows the last three entries: with 6 in the cart the scroll is 3 and the newest is
            // at the bottom.
            m_cartScroll = entries - 3;
            if (m_cartBar) m_cartBar->SetRange(4, 4, entries + 1);
            SyncCartBar(false);
        }
    }
    EndDrag();
}

// Clears the total, the client's list and the mirror together. They have to agree: Buy checks the
// total, but the request is built from the client's list.
void UILCashWnd::EmptyCart() {
    m_cartTotal = 0;
    if (CClientData* data = InstanceCClientData()) data->m_purchaseList.clear();
    m_cartMirror.clear();
    m_cartScroll = 0;
    if (m_cartBar) {
        m_cartBar->SetPos(0);
        m_cartBar->Invalidate();
        m_cartBar->SetShow(0);
    }
    Invalidate();
}

// Ten bytes of header (id, length, entry count, bonus amount) are followed by ten per entry (item
// id, count, category), low byte first. Two entries make 30 bytes, the second starting at 20. An
// empty cart or a request over kMostRequest gives an empty vector, and Buy then sends nothing.
std::vector<uint8_t> UILCashWnd::BuildPurchaseRequest(int32_t bonusAmount) {
    CClientData* data = InstanceCClientData();
    const size_t n = data ? static_cast<size_t>(data->GetPurchaseItemCount()) : 0;
    const size_t length = 10 * (n + 1);
    if (n == 0 || length > kMostRequest) return {};
    std::vector<uint8_t> packet(length, 0);
    CashPutLe(packet, 0, kPurchaseRequest, 2);
    CashPutLe(packet, 2, static_cast<uint32_t>(length), 2);
    CashPutLe(packet, 4, static_cast<uint32_t>(n), 2);
    CashPutLe(packet, 6, static_cast<uint32_t>(bonusAmount), 4);
    for (size_t i = 0; i < n; ++i) {
        const ITEM_RECORD item = data->GetPurchaseItemAt(static_cast<int32_t>(i));
        CashPutLe(packet, 10 + 10 * i, static_cast<uint32_t>(item.GetItemId()), 4);
        CashPutLe(packet, 14 + 10 * i, static_cast<uint32_t>(item.count), 4);
        CashPutLe(packet, 18 + 10 * i, item.builderValue, 2);
    }
    return packet;
}

// The amount box holds the part to be paid from the bonus balance; cash covers the rest. With a
// total of 1000, a bonus of 300 and cash of 800, an amount of 300 passes and the question names
// 700 and 300, while 100 is refused because 100 + 800 falls short.
void UILCashWnd::Buy() {
    if (m_cartTotal <= 0) return;
    const int64_t amount = m_amountEdit ? CashAmount(m_amountEdit->GetText()) : 0;
    // A negative amount passes whenever the cash covers the total less it:
    // the server decides.
    if (amount > m_bonus || amount + m_cash < m_cartTotal) {
        CashChatRed(kCashNoFundsMsg);
        return;
    }
    // Tested second, so the player learns about missing funds before learning that the amount is
    // more than the total.
    if (amount > m_cartTotal) {
        CashChatRed(kCashOverTotalMsg);
        return;
    }
    const std::string question = amount != 0 ? FormatMsg(MsgStr(kCashAskSplitMsg), m_cartTotal - amount, amount)
                                             : FormatMsg(MsgStr(kCashAskMsg), m_cartTotal);
    if (CashBox(question, 2) != UIWindowMgr::MODAL_OK) return;
    // Built after the player has answered. The cart is not emptied here; that happens when
    // MSG_BALANCES arrives.
    std::vector<uint8_t> request = BuildPurchaseRequest(static_cast<int32_t>(amount));
    if (!request.empty()) InstanceCTevConnection().SendPacket(static_cast<int>(request.size()), request.data());
}

void UILCashWnd::Search() {
    const std::string text = m_searchEdit ? m_searchEdit->GetText() : std::string();
    CClientData* data = InstanceCClientData();
    // An empty text has to stop here, because find would report it as contained in every name.
    if (text.empty() || !data) return;
    data->ClearCashShopTabList(kSearchCategory);
    // The offers and earlier results are not searched.
    for (int32_t category = 0; category < kOfferCategory; ++category)
        for (int32_t i = 0; i < data->GetCashShopItemCount(category); ++i) {
            const ITEM_RECORD item = data->GetCashShopItemAt(category, i);
            // Matches any part of the name byte for byte, so upper and lower case differ. Ids that
            // HasCashListItem already reports are passed over.
            if (item.displayText.find(text) == std::string::npos || data->HasCashListItem(item.GetItemId())) continue;
            data->m_cashShopTabs[kSearchCategory].push_back(item);
        }
    if (data->GetCashShopItemCount(kSearchCategory) == 0) CashBox(MsgStr(kCashNoHitMsg), 0);
    // The pointer cannot be null here: without the edit box the text would have been empty and the
    // search would have ended above.
    m_searchEdit->SetText("");
    // Goes through the normal tab switch, which recounts the pages and refills m_items. It also
    // happens after a search with no hits, leaving an empty search tab open.
    Command(kFirstTab + kSearchCategory);
}

// Sends one ten-byte query for each record of the tab, not just for the page on show: id, account
// id, item id.
void UILCashWnd::RefreshStock() {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    for (const ITEM_RECORD& item : m_items) {
        std::vector<uint8_t> packet(10, 0);
        CashPutLe(packet, 0, kStockRequest, 2);
        CashPutLe(packet, 2, data->m_accountId, 4);
        CashPutLe(packet, 6, static_cast<uint32_t>(item.GetItemId()), 4);
        // The packet goes out only if the size registered for this id matches what was built here.
        if (CTevConnection::GetPacketSize(kStockRequest) == static_cast<int>(packet.size()))
            InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
    }
}

// Single entry point for the window's buttons, also called by Search and MSG_BALANCES. The tab ids
// are handled first and return early, since ShowCategory already repaints.
void UILCashWnd::Command(int32_t controlId) {
    if (controlId >= kFirstTab && controlId < kFirstTab + kCategories) {
        ShowCategory(controlId - kFirstTab);
        return;
    }
    switch (controlId) {
        case kFirstPage: m_page = 1; break;
        case kLastPage: m_page = m_pageCount; break;
        case kPrevPage:
            if (m_page > 1) --m_page;
            break;
        case kNextPage:
            if (m_page < m_pageCount) ++m_page;
            break;
        case kFindButton: Search(); break;
        case kCancelButton: EmptyCart(); break;
        case kBuyButton: Buy(); break;
        case kCloseButton: {
            uint8_t request[2] = {static_cast<uint8_t>(kCloseRequest), static_cast<uint8_t>(kCloseRequest >> 8)};
            if (CTevConnection::GetPacketSize(kCloseRequest) == 2) InstanceCTevConnection().SendPacket(2, request);
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            // Must return at once: the window may be gone after DeleteWindow, so the Invalidate
            // below must not run.
            return;
        }
        case kRefreshButton: RefreshStock(); break;
        default: break;
    }
    Invalidate();
}

intptr_t UILCashWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    const auto entries = static_cast<int32_t>(m_cartMirror.size());
    switch (message) {
        case kCommandMsg: Command(static_cast<int32_t>(wparam)); return 0;
        case MSG_CART_SCROLL:
            // The guard also keeps clamp valid, since with fewer than three entries its upper
            // bound would be below 0.
            if (entries >= 4) {
                // Only the sign of wparam counts, so a large value still moves one row.
                m_cartScroll += wparam < 0 ? -1 : wparam > 0 ? 1 : 0;
                m_cartScroll = std::clamp(m_cartScroll, 0, entries - 3);
            }
            SyncCartBar(false);
            return 0;
        case MSG_CART_ROW_UP:
            m_cartScroll = std::max(m_cartScroll - 1, 0);
            SyncCartBar(false);
            return 0;
        case MSG_CART_ROW_DOWN:
            // Never goes past entries - 3 or past 4. With 5 entries the limit is 2; with 2 entries
            // the inner result is -1 and max brings it back to 0.
            m_cartScroll = std::max(0, std::min(m_cartScroll + 1, std::min(entries - 3, 4)));
            SyncCartBar(false);
            return 0;
        case MSG_LAYOUT: {
            // The record belongs to the sender and StoreInfo writes into it later, so it has to
            // outlive this window.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            if (!m_layout) return 0;
            UIWindowMgr* windows = InstanceUIWindowMgr();
            const LayoutContext context{windows ? windows->GetScreenWidth() : 0,
                                        windows ? windows->GetScreenHeight() : 0, false};
            if (!m_layout->IsValid(context)) m_layout->SetDefault(context);
            Move(m_layout->X(), m_layout->Y());
            return 0;
        }
        case MSG_DROPPED: Dropped(); return 0;
        case MSG_REBUILD: RebuildShown(); return 0;
        case MSG_OPEN: Open(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        case MSG_RECOUNT: {
            CClientData* data = InstanceCClientData();
            const int32_t count = data ? data->GetCashShopItemCount(m_category) : 0;
            // Rounds up: kPageItems + 1 items need 2 pages. An empty tab still has 1, which keeps
            // the page display and buttons working.
            m_pageCount = std::max(1, (count + kPageItems - 1) / kPageItems);
            m_page = 1;
            SendMsg(nullptr, MSG_REBUILD);
            return 0;
        }
        case MSG_BALANCES:
            m_cash = static_cast<int32_t>(wparam);
            m_bonus = static_cast<int32_t>(lparam);
            if (m_amountEdit) m_amountEdit->SetText("0");
            // New balances also empty the cart, by the same path as the cancel button.
            Command(kCancelButton);
            return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Writes position and size back into the record given by MSG_LAYOUT; without one there is nowhere
// to store them.
void UILCashWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
}

// Paints from the two copies and the balances and changes no shop state. Cells are placed with
// fixed numbers, while GetItemAt uses m_firstRow and m_rowPitch, so moving cells means changing
// both.
void UILCashWnd::OnDraw() {
    const int32_t h = m_h;
    if (CBitmapRes* background = controls::LoadBitmap(controls::UIPath(kCashBackground)))
        DrawBitmap(0, 0, background, false);
    auto right = [this](int32_t x, int32_t y, const std::string& text, uint32_t colour) {
        TextOutRightAligned(x, y, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, colour);
    };
    auto shadowed = [this](int32_t x, int32_t y, const std::string& text) {
        TextOutWithShadow(x, y, text.c_str(), static_cast<int32_t>(text.size()), kCashWhite, kCashShadow, 0, 12);
    };
    auto plain = [this](int32_t x, int32_t y, const std::string& text) {
        TextOut(x, y, text.c_str(), static_cast<int32_t>(text.size()), 0, 12, 0);
    };
    right(270, h - 55, FormatMsg("%d / %d", m_page, m_pageCount), 0);
    shadowed(74, h - 36, FormatMsg(MsgStr(kCashBonusMsg), CashNumber(m_bonus)));
    shadowed(74, h - 17, FormatMsg(MsgStr(kCashBalanceMsg), CashNumber(m_cash)));
    plain(260, h - 36, MsgStr(kCashAmountLabelMsg));
    plain(427, h - 36, "C");
    shadowed(260, h - 17, FormatMsg("Total              :      %s", CashNumber(m_cartTotal)));
    plain(427, h - 17, "C");
    auto picture = [this](int32_t x, int32_t y, const ITEM_RECORD& item) {
        const char* res = item.GetResName();
        // An item without a resource name, or whose bitmap does not load, is drawn without a
        // picture.
        if (!res || !*res) return;
        const std::string path = std::string("collection\\") + res + ".bmp";
        if (CBitmapRes* bitmap = controls::LoadBitmap(controls::UIPath(path.c_str()))) DrawBitmap(x, y, bitmap, false);
    };
    // Centred by the width of its one-row form, painted in the wrapping form
    // (a name wider than the cell starts that much further left and wraps).
    auto name = [this](int32_t centre, int32_t y, const ITEM_RECORD& item) {
        ItemNameSegments segments;
        MakeItemNameSegments(*this, item, segments, false, false);
        const int32_t width =
            GetTextWidth(segments.text.c_str(), static_cast<int32_t>(segments.text.size()), 0, 12, false);
        DrawItemName(*this, centre - width / 2, y, kCashNameWidth, item, 12);
    };
    // Read once, so that all offers in this frame count down from the same moment.
    const uint32_t now = platform::timeGetTime();
    const size_t first = static_cast<size_t>(std::max(0, (m_page - 1) * kPageItems));
    for (size_t k = 0; k < kPageItems && first + k < m_items.size(); ++k) {
        const ITEM_RECORD& item = m_items[first + k];
        // Slots fill the left column before the right: slot 5 is at x = 257, y = 56 + 106 = 162.
        // This has to match the slot numbering in GetItemAt.
        const int32_t x = k < 4 ? 71 : 257, y = 56 + 106 * static_cast<int32_t>(k % 4);
        picture(x, y, item);
        name(x + 90, y + 4, item);
        plain(x + 112, y + 64, MsgStr(kCashPriceMsg));
        right(x + 152, y + 84, FormatMsg(" %s C", CashNumber(item.price)), 0);
        // The stock and time lines below are drawn for offers only.
        if (m_category != kOfferCategory) continue;
        const std::string stock = StockText(item);
        TextOutOpaque(x + 10, y + 85, stock.c_str(), static_cast<int32_t>(stock.size()), 0, 12, kCashStockText,
                      kCashStockBack);
        plain(x + 110, y + 20, MsgStr(kCashTimeLeftMsg));
        right(x + 160, y + 40, TimeLeftText(item, now), 0);
    }
    // Stops at the end of the mirror, so a cart with fewer entries than rows leaves the lower rows
    // blank.
    for (int32_t r = 0; r < kCartRows && m_cartScroll + r < static_cast<int32_t>(m_cartMirror.size()); ++r) {
        const ITEM_RECORD& item = m_cartMirror[static_cast<size_t>(m_cartScroll + r)];
        const int32_t y = 56 + 106 * r;
        picture(453, y, item);
        name(535, y + 4, item);
        plain(565, y + 24, MsgStr(kCashPriceMsg));
        plain(550, y + 42, FormatMsg(" %s C", CashNumber(item.price)));
        plain(565, y + 66, MsgStr(kCashStockMsg));
        right(590, y + 84, FormatMsg(" %d %s", item.count, MsgStr(kCashUnitMsg)), 0);
    }
}

void RegisterCashShopWindow() {
    // Registers a factory under the window's id; the window itself is created only when the
    // manager calls it.
    UIWindowMgr::RegisterWindow(UILCashWnd::kWindowId, [] { return std::make_unique<UILCashWnd>(); });
}
