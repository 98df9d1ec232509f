/*
 * Runs the cash shop window, from browsing the item lists to sending the purchase request. SendMsg
 * receives messages from the controls, the cart and the rest of the client, and Command handles
 * the control ids. A new tab makes RebuildShown copy that tab's items into m_shown, count the
 * pages and fill the cells; Search fills m_shown itself and continues from the page count. Add
 * clicks and drops change the cart, which reports its total back for drawing and which Buy reads.
 * Opening the shop or receiving balances selects the stored tab and empties the cart.
 */
#include "ui/windows/uicashshopwnd.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/logincashcategory.h"
#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uicashshopparts.h"

namespace {

using W = UICashShopWnd;

constexpr int32_t kShopFace = 0;
constexpr uint32_t kShopWhite = 0xFFFFFF, kShopBlack = 0x000000;
constexpr uint32_t kShopPageColour = 0x6B2921;  // (33, 41, 107)
constexpr int32_t kShopAlignCentre = 6;
constexpr int32_t kShopTitleMsg = 3288, kShopCartHeadingMsg = 3289, kShopFirstTabCaption = 3290;
constexpr int32_t kShopChargeCaption = 3299, kShopBuyCaption = 3300, kShopChargePageMsg = 3301;
constexpr int32_t kShopSearchHintMsg = 3302, kShopPointsLabelMsg = 3303, kShopSpendLabelMsg = 3304;
constexpr int32_t kShopCashLabelMsg = 3305, kShopRefreshCaption = 3306;
constexpr int32_t kShopNoHitMsg = 1069, kShopOverTotalMsg = 1860, kShopNoFundsMsg = 1254;
constexpr int32_t kShopAskMsg = 3771, kShopAskSplitMsg = 3772;
constexpr int32_t kShopNoStockMsg = 2523, kShopOverStockMsg = 2524;
constexpr int32_t kShopCountWnd = 15, kShopCountAskMsg = 13, kShopTradeWnd = 31;
// The counterpart of the value the cart sends when pieces are put in.
constexpr int32_t kShopCountOutOfCart = 20;
constexpr int32_t kShopBoxOk = 0, kShopBoxOkCancel = 2;
constexpr int32_t kShopMostPointDigits = 10;
constexpr uint16_t kShopOpenRequest = 0x0844;
constexpr const char* kShopBannerScript = "set_cashshop_banner";
constexpr const char* kShopCategoryValue = "CASH_CATEGORY";
// "메시지", the caption of the shop's boxes.
constexpr const char* kShopBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr uint32_t kShopHintGrey = 0xB1B1B1;  // (177, 177, 177)

// The tab a stored category opens, clamped to the ten lists: 9 (and above)
// shows the last search results, a negative value the first tab; a missing
// value, or one of another kind, is tab 0.
int32_t ReadStoredTab() {
    using namespace platform;
    HKEY key = 0;
    int32_t tab = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CashShopCategoryKey(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
    // size goes in as the room in tab and comes back as the bytes stored, so it is compared again
    // after the call.
    uint32_t type = 0, size = sizeof tab;
    // A value of another kind may already have written into tab, so each failed test sets it back
    // to 0.
    if (RegQueryValueExA(key, kShopCategoryValue, &type, &tab, &size) != ERROR_SUCCESS || type != REG_DWORD ||
        size != sizeof tab)
        tab = 0;
    RegCloseKey(key);
    return std::clamp(tab, 0, W::kSearchTab);
}

// The drag keeps the item id as decimal text. Reading starts at the first character without
// skipping blanks, and text with no number there, or one too big for an int, gives 0.
int32_t DraggedItemId(const DragState& drag) {
    int32_t id = 0;
    const char* begin = drag.name.data();
    if (std::from_chars(begin, begin + drag.name.size(), id).ec != std::errc()) return 0;
    return id;
}

// An empty packet means that no request could be built, so callers can pass the builder's result
// on without testing it.
void SendRequest(std::vector<uint8_t> packet) {
    if (!packet.empty()) InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

// The caller sets the pictures first, because the size comes from them. The parent owns the button
// afterwards; the returned pointer is only for later use.
template <typename Button>
Button* PlaceButton(UIWindow& parent, std::unique_ptr<Button> button, int32_t id, int32_t x, int32_t y) {
    button->Create(std::max(button->GetLargestWidth(), 1), std::max(button->GetLargestHeight(), 1));
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    Button* raw = button.get();
    parent.AddChild(std::move(button));
    return raw;
}

// A picture button of a normal picture (also the hover one) and a pressed one.
UIBitmapButton* ArrowButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, const char* stem) {
    // The stem "bt_arrowL" gives bt_arrowL_off.bmp for the normal and hover looks and
    // bt_arrowL_on.bmp for the pressed one.
    auto button = std::make_unique<UIBitmapButton>();
    const std::string off = cashshop::Picture(std::string(stem) + "_off.bmp");
    button->SetBitmapName(off.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(off.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(cashshop::Picture(std::string(stem) + "_on.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    return PlaceButton(parent, std::move(button), id, x, y);
}


}  // namespace

namespace cashshop {

UIBmpTextButton* CaptionButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, const char* stem,
                               int32_t caption) {
    auto button = std::make_unique<UIBmpTextButton>();
    const std::string press = cashshop::Picture(std::string(stem) + "_press.bmp");
    button->SetBitmapName(cashshop::Picture(std::string(stem) + "_normal.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(press.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(press.c_str(), UIBitmapButton::BITMAP_PRESSED);
    button->SetCaption(MsgStr(caption));
    // The styles centre the caption on the button as it is when they are
    // added: only once it has its picture's size and a back buffer to
    // measure with (before, the caption would stand in its top-left corner).
    UIBmpTextButton* placed = PlaceButton(parent, std::move(button), id, x, y);
    for (int32_t state = 0; state < 3; ++state)
        placed->AddTextStyle(state, 12, kShopWhite, 0, 0, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    return placed;
}

std::string Picture(const std::string& name) { return controls::UIPath(("cashshop\\" + name).c_str()); }

// An item without a resource name gives an empty path instead of one that ends in a bare ".bmp".
std::string IconPath(const ITEM_RECORD& item) {
    const char* res = item.GetResName();
    if (!res || !*res) return {};
    return controls::UIPath((std::string("collection\\") + res + ".bmp").c_str());
}

std::string TimeLeftText(int32_t endTime, uint32_t now) {
    // The end is a clock reading: past it the difference would wrap.
    const auto end = static_cast<uint32_t>(endTime);
    // The difference is read as signed to tell past from future: an end of 1000 at time 5000 gives
    // -4000, so 0 is left. This also holds when the clock wraps between the two, for spans below
    // 2^31 ms, about 24 days.
    const uint32_t left = static_cast<int32_t>(end - now) > 0 ? end - now : 0;
    // Hours are not limited to two digits. 3,723,000 ms is 1 hour, 2 minutes and 3 seconds, shown
    // as 1:02:03.
    return FormatMsg("%d:%02d:%02d", static_cast<int32_t>(left / 3600000), static_cast<int32_t>(left % 3600000 / 60000),
                     static_cast<int32_t>(left % 60000 / 1000));
}

// Shows the box as a modal one and returns the player's answer, which Buy relies on. Without a
// window manager nothing is shown and the result is 0.
int32_t MessageBox(const std::string& text, int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(text, kind, 1, 0, 0, kShopBoxCaption, 280, 120, 0) : 0;
}

int32_t PointsOf(const std::string& text) {
    // Read as atoi reads: leading blanks, a sign, then the digits up to the
    // first other character ("400abc" is 400). Two mends: a number past the
    // int range stops at its end instead of overflowing, and a negative
    // count is 0 (a negative spend would go out in the payment request).
    size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) return 0;
    bool negative = false;
    // The sign is stepped over whether it is plus or minus; only a minus sets the flag. A lone
    // sign leaves no digits and gives 0.
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // value is at most INT32_MAX before each step, so ten times that plus a digit fits 64 bits
        // and the test below sees the true number.
        value = value * 10 + (text[at] - '0');
        if (value > INT32_MAX) return negative ? 0 : INT32_MAX;
    }
    return negative ? 0 : static_cast<int32_t>(value);
}

void OpenPage(const std::string& address) {
    if (!platform::OpenWebPage(address))
        std::fprintf(stderr, "the cash shop did not open the page (not an http or https address)\n");
}

// Closes the shop if it is open. Otherwise it only sends the open request: the window is not made
// here.
void ToggleShop(UIWindowMgr& windows) {
    if (windows.DeleteWindow(W::kWindowId)) return;
    const std::vector<uint8_t> request = ByteWriter().U16(kShopOpenRequest).Take();
    // The request is just its two id bytes. It goes out only if the connection's packet sizes list
    // it with that same length.
    if (CTevConnection::GetPacketSize(kShopOpenRequest) == static_cast<int>(request.size())) SendRequest(request);
}

}  // namespace cashshop

UICashShopWnd::UICashShopWnd() = default;
UICashShopWnd::~UICashShopWnd() = default;

void UICashShopWnd::MakeTab(int32_t tab) {
    auto button = std::make_unique<UIBmpRadioBtn>();
    char name[48];
    std::snprintf(name, sizeof name, "img_shop_tap%d_off.bmp", tab);
    button->SetBitmapName(cashshop::Picture(name).c_str(), UIBmpRadioBtn::LOOK_NORMAL);
    button->SetBitmapName(cashshop::Picture(name).c_str(), UIBmpRadioBtn::LOOK_OVER);
    std::snprintf(name, sizeof name, "img_shop_tap%d_on.bmp", tab);
    button->SetBitmapName(cashshop::Picture(name).c_str(), UIBmpRadioBtn::LOOK_SELECTED);
    std::snprintf(name, sizeof name, "img_shop_tap%d_disable.bmp", tab);
    button->SetBitmapName(cashshop::Picture(name).c_str(), UIBmpRadioBtn::LOOK_FOURTH);
    // A tab whose pictures gave no size still gets one, so it takes up its place in the strip.
    if (button->GetWidth() == 0) button->Create(56, 30);
    // Tabs stand 58 pixels apart: tab 3 is at 8 + 174 = 182.
    button->Move(8 + 58 * tab, 72);
    button->m_caption = MsgStr(kShopFirstTabCaption + tab);
    // Sets the first highlight, as ShowTab sends selections only when the tab changes.
    button->SendMsg(nullptr, UIBmpRadioBtn::MSG_SELECT, tab == m_currentTab ? 1 : 0);
    m_tabButtons[tab] = button.get();
    AddChild(std::move(button));
}

void UICashShopWnd::MakeControls() {
    ArrowButton(*this, ID_FIRST_PAGE, 217, 493, "bt_arrowL2");
    ArrowButton(*this, ID_PREV_PAGE, 236, 493, "bt_arrowL");
    ArrowButton(*this, ID_NEXT_PAGE, 290, 493, "bt_arrowR");
    ArrowButton(*this, ID_LAST_PAGE, 304, 493, "bt_arrowR2");
    cashshop::CaptionButton(*this, ID_CHARGE, 654, 46, "btn_charge", kShopChargeCaption);
    m_refresh = cashshop::CaptionButton(*this, ID_REFRESH, 452, 516, "btn_refresh", kShopRefreshCaption);

    auto search = std::make_unique<UIEditCtrl>();
    search->Create(291, 14);
    search->Move(94, 518);
    search->m_keepInput = true;
    // The hint is ordinary text in the edit. Search and OnProcess therefore compare the text with
    // the hint to tell whether something was typed.
    search->SetText(MsgStr(kShopSearchHintMsg));
    search->SetTextColor(177, 177, 177, -1);
    m_searchEdit = search.get();
    AddChild(std::move(search));
    UIBitmapButton* find =
        AddBitmapButton(*this, ID_SEARCH, cashshop::Picture("btn_searchbar_normal.bmp"),
                        cashshop::Picture("btn_searchbar_over.bmp"), cashshop::Picture("btn_searchbar_press.bmp"), nullptr);
    find->Move(392, 516);
    cashshop::CaptionButton(*this, ID_BUY, 552, 508, "btn_buy", kShopBuyCaption);

    auto points = std::make_unique<UIEditCtrl_Custom>();
    points->Create(62, 14);
    points->Move(636, 448);
    points->m_alignment = UIEditCtrl_Custom::ALIGN_RIGHT;
    // Ten digits can pass the int range: 9999999999 is read by PointsOf as 2147483647.
    points->m_maxLength = kShopMostPointDigits;
    points->SetBackColor(206, 214, 235);
    // OnProcess puts the 0 back whenever the field is emptied.
    points->SetText("0");
    m_pointsEdit = points.get();
    AddChild(std::move(points));
}

void UICashShopWnd::OnCreate(int32_t, int32_t) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    auto banner = std::make_unique<UICashShopWnd_Banner>();
    banner->Create(UICashShopWnd_Banner::kWidth, UICashShopWnd_Banner::kHeight);
    banner->Move(3, 18);
    m_banner = banner.get();
    AddChild(std::move(banner));
    // The search list has no button. Its null slot in m_tabButtons is why the loops over that map
    // test the pointer.
    for (int32_t tab = 0; tab < kTabs; ++tab) {
        if (tab < kSearchTab)
            MakeTab(tab);
        else
            m_tabButtons[tab] = nullptr;
    }
    MakeControls();
    for (int32_t i = 0; i < kCellsPerPage; ++i) {
        auto cell = std::make_unique<UICashShopWnd_Item>();
        cell->Create(UICashShopWnd_Item::kWidth, UICashShopWnd_Item::kHeight);
        // Cells are 172 by 126 and stand 175 by 127 apart: the first is at (8, 107), its right
        // neighbour at x 183, and the second row starts at y 234.
        cell->Move(8 + 175 * (i % kColumns), 107 + 127 * (i / kColumns));
        // A cell stays hidden until RefreshPage gives it an item.
        cell->SetShow(0);
        m_cells.push_back(cell.get());
        AddChild(std::move(cell));
    }
    auto cart = std::make_unique<UICashShopWnd_Cart>();
    cart->Create(UICashShopWnd_Cart::kWidth, UICashShopWnd_Cart::kHeight);
    cart->Move(537, 72);
    m_cart = cart.get();
    AddChild(std::move(cart));
    // Nothing is stored here: a category stored while the shop was closed
    // waits for the open message.
    if (m_refresh) m_refresh->Enable(m_currentTab == kSaleTab);
    // Comes last because the rebuild fills the cells, so they must all exist by now.
    SendMsg(this, MSG_REBUILD);
}

// Rounds up: one item more than a full page makes two pages, and an empty list makes 0. The page
// goes back to the first, since the old number may not exist in the new list.
void UICashShopWnd::SetPageCount() {
    m_currentPage = 0;
    m_pageCount = static_cast<int32_t>((m_shown.size() + kCellsPerPage - 1) / kCellsPerPage);
}

void UICashShopWnd::RebuildShown() {
    m_shown.clear();
    if (const CClientData* data = InstanceCClientData()) {
        const int32_t n = data->GetCashShopItemCount(m_currentTab);
        for (int32_t i = 0; i < n; ++i) {
            // Taken as a copy, so the grid keeps what it shows until the next rebuild, even if the
            // client's list changes meanwhile.
            ITEM_RECORD item = data->GetCashShopItemAt(m_currentTab, i);
            // Empty records are left out here, so they take up no place on a page.
            if (item.index == 0) continue;
            // A sale item that is not on sale now has the tab -1.
            if (m_currentTab == kSaleTab && static_cast<int16_t>(item.builderValue) == -1) continue;
            m_shown.push_back(std::move(item));
        }
    }
    // The page count must be set before the refresh, which reads the page number it resets.
    SetPageCount();
    RefreshPage();
}

void UICashShopWnd::RefreshPage() {
    // All cells are hidden first, because a last page that is not full fills only some of them and
    // the others would keep items of the page before.
    for (UICashShopWnd_Item* cell : m_cells) cell->SetShow(0);
    // The index of the page's first item: page 0 starts at 0, page 2 after two full pages.
    const size_t first = static_cast<size_t>(std::max(m_currentPage, 0)) * kCellsPerPage;
    for (size_t i = 0; i < m_cells.size() && first + i < m_shown.size(); ++i)
        m_cells[i]->SendMsg(this, UICashShopWnd_Item::MSG_FILL, reinterpret_cast<intptr_t>(&m_shown[first + i]),
                            m_currentTab);
    Invalidate();
}

// m_currentPage counts from 0 and the player sees it from 1. No pages at all is shown as "0 / 0",
// not "1 / 0".
std::string UICashShopWnd::PageText() const {
    if (m_pageCount == 0) return "0 / 0";
    return FormatMsg("^b%d^/b / %d", m_currentPage + 1, m_pageCount);
}

// Asking for the tab already shown rebuilds nothing and so keeps the page. The refresh button is
// set in either case, and it works only on the sale tab.
void UICashShopWnd::ShowTab(int32_t tab) {
    if (tab != m_currentTab) {
        for (const auto& [number, button] : m_tabButtons)
            if (button) button->SendMsg(this, UIBmpRadioBtn::MSG_SELECT, number == tab ? 1 : 0);
        // Set before the rebuild, which reads the tab to choose its list.
        m_currentTab = tab;
        SendMsg(this, MSG_REBUILD);
    }
    if (m_refresh) m_refresh->Enable(m_currentTab == kSaleTab);
}

// Finds the tab number by comparing the sender with the buttons. A sender that is no tab button
// keeps the current tab.
void UICashShopWnd::SelectTab(UIWindow* sender) {
    int32_t tab = m_currentTab;
    for (const auto& [number, button] : m_tabButtons)
        if (button && button == sender) tab = number;
    ShowTab(tab);
    // Only a click on a tab stores the choice. SetBalances reads it back, so the shop opens on it
    // again.
    if (!SetCashShopCategory(m_currentTab))
        std::fprintf(stderr, "the cash shop's category could not be stored in the settings\n");
}

// Serves both the open message and later balance messages, so each of them also returns to the
// stored tab, sets the points to spend to 0 and drops the cart.
void UICashShopWnd::SetBalances(int32_t cash, int32_t points) {
    ShowTab(ReadStoredTab());
    m_cash = cash;
    m_points = points;
    if (m_pointsEdit) m_pointsEdit->SetText("0");
    SendMsg(this, MSG_COMMAND, ID_EMPTY_CART);
}

void UICashShopWnd::EmptyCart() {
    // The cart's Clear sends no total, so the shown sum is zeroed here.
    m_cartTotal = 0;
    if (m_cart) {
        m_cart->Clear();
        m_cart->SendMsg(this, UICashShopWnd_Cart::MSG_SCROLL, 0);
        m_cart->Invalidate();
    }
    Invalidate();
}

void UICashShopWnd::Search() {
    const std::string text = m_searchEdit ? m_searchEdit->GetText() : std::string();
    CClientData* data = InstanceCClientData();
    // The unchanged hint counts as no search at all, and so does an empty field.
    if (text.empty() || text == MsgStr(kShopSearchHintMsg) || !data) return;
    // The old results go first, since the loop below appends to the same list.
    data->ClearCashShopTabList(kSearchTab);
    // Sale items and earlier results are not searched.
    for (int32_t tab = 0; tab < kSaleTab; ++tab)
        for (int32_t i = 0; i < data->GetCashShopItemCount(tab); ++i) {
            // The match is a plain part of the name with upper and lower case kept apart: "ring"
            // finds "Spring Hat" but not "Ring".
            const ITEM_RECORD item = data->GetCashShopItemAt(tab, i);
            if (item.displayText.find(text) == std::string::npos || data->HasCashListItem(item.GetItemId())) continue;
            data->m_cashShopTabs[kSearchTab].push_back(item);
        }
    // After a search without a hit the grid stays as it was, because m_shown holds its own copies.
    if (data->GetCashShopItemCount(kSearchTab) == 0) {
        cashshop::MessageBox(MsgStr(kShopNoHitMsg), kShopBoxOk);
        return;
    }
    m_shown.clear();
    for (int32_t i = 0; i < data->GetCashShopItemCount(kSearchTab); ++i)
        m_shown.push_back(data->GetCashShopItemAt(kSearchTab, i));
    // Set directly and not through ShowTab, so the results are not rebuilt a second time, and the
    // search is not stored as the tab to open.
    m_currentTab = kSearchTab;
    SetPageCount();
    // The results belong to no tab button, so all of them lose the highlight.
    for (const auto& [number, button] : m_tabButtons)
        if (button) button->SendMsg(this, UIBmpRadioBtn::MSG_SELECT, 0);
    RefreshPage();
}

// Lays the cart out as a request: a head with id, length, entry count and points, then the id,
// count and builderValue of each entry. An empty result means there is no cart or the request
// would be too long, and SendRequest then sends nothing.
std::vector<uint8_t> UICashShopWnd::BuildPurchaseRequest(int32_t points) const {
    if (!m_cart) return {};
    // The head takes 2 + 2 + 2 + 4 = 10 bytes and an entry 4 + 4 + 2 = 10, so three entries make
    // 40. The length field counts the whole request, so a new field must be added to this sum too.
    const size_t length = 10 + 10 * m_cart->m_entries.size();
    if (length > kMostRequest) return {};
    ByteWriter request;
    request.U16(kPurchaseRequest).U16(static_cast<uint16_t>(length));
    request.U16(static_cast<uint16_t>(m_cart->m_entries.size())).U32(static_cast<uint32_t>(points));
    for (const ITEM_RECORD& entry : m_cart->m_entries)
        request.U32(static_cast<uint32_t>(entry.GetItemId())).U32(static_cast<uint32_t>(entry.count))
            .U16(entry.builderValue);
    return request.Take();
}

// Checks the cart against the points and the cash, asks the player and sends the request. Each
// early return leaves the cart as it is.
void UICashShopWnd::Buy() {
    if (!m_cart || m_cart->m_entries.empty()) return;
    const int32_t points = cashshop::PointsOf(m_pointsEdit ? m_pointsEdit->GetText() : std::string());
    const int64_t total = m_cart->Total();
    // More points than the cart costs are refused, so the cash part in the question below cannot
    // be negative.
    if (total < points) {
        cashshop::MessageBox(MsgStr(kShopOverTotalMsg), kShopBoxOk);
        return;
    }
    // With points the question names both parts: a total of 500 with 200 points asks about 300 and
    // 200.
    const std::string question = points > 0 ? FormatMsg(MsgStr(kShopAskSplitMsg), total - points, points)
                                            : FormatMsg(MsgStr(kShopAskMsg), total);
    // The sum is made in 64 bits, as cash and points may each be near the int limit. A total of
    // 500 with 200 points needs at least 300 in cash.
    if (total > static_cast<int64_t>(m_cash) + points) {
        cashshop::MessageBox(MsgStr(kShopNoFundsMsg), kShopBoxOk);
        return;
    }
    if (cashshop::MessageBox(question, kShopBoxOkCancel) != UIWindowMgr::MODAL_OK) return;
    // The cart is not emptied here; that happens with the next balance message.
    SendRequest(BuildPurchaseRequest(points));
}

void UICashShopWnd::RefreshStock() {
    const CClientData* data = InstanceCClientData();
    // A stock request is 2 bytes of id, 4 of account and 4 of item, 10 in all. If the connection
    // lists another size, none is sent.
    if (!data || CTevConnection::GetPacketSize(kStockRequest) != 10) return;
    // Sends one request for each item in the client's sale list, not only for those on the page
    // shown.
    for (int32_t i = 0; i < data->GetCashShopItemCount(kSaleTab); ++i) {
        const ITEM_RECORD item = data->GetCashShopItemAt(kSaleTab, i);
        SendRequest(ByteWriter().U16(kStockRequest).U32(data->m_accountId)
                        .U32(static_cast<uint32_t>(item.GetItemId())).Take());
    }
}

void UICashShopWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!drag || !windows || windows->GetWindow(kShopTradeWnd)) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    if (!itemwindows::CurrentGameMode()) return;
    // Only a cart entry means something here. An item dragged from the grid and dropped back on it
    // just ends the drag.
    if (drag->kind != DragState::KIND_PURCHASE) {
        itemwindows::EndDrag();
        return;
    }
    // A cart entry dropped on the shop: how many go out of the cart.
    if (drag->count > 1) {
        windows->SetWindowShow(kShopCountWnd, 1);
        if (UIWindow* count = windows->GetWindow(kShopCountWnd))
            count->SendMsg(nullptr, kShopCountAskMsg, kShopCountOutOfCart, drag->count);
        // The drag stays alive while the count window is open, because Dropped needs it
        // afterwards.
        return;
    }
    // A single piece needs no question, so it goes straight to Dropped.
    SendMsg(this, MSG_DROPPED);
}

// Carries out a drop once the number is known. Item, kind and count come from the current drag and
// not from parameters, so the drag must still be running when this is called.
void UICashShopWnd::Dropped() {
    DragState* drag = itemwindows::CurrentDrag();
    CGameMode* game = itemwindows::CurrentGameMode();
    if (!drag || !game || !m_cart) return;
    const int32_t itemId = DraggedItemId(*drag);
    if (drag->kind == DragState::KIND_PURCHASE) {
        if (ITEM_RECORD* entry = m_cart->Find(itemId)) {
            // The cart does not count an entry below 1, so taking out everything has to be a
            // removal: with 5 in the cart, 3 out sends -3 and leaves 2, while 5 out removes the
            // entry.
            if (entry->count > drag->count)
                m_cart->SendMsg(this, UICashShopWnd_Cart::MSG_ADD, reinterpret_cast<intptr_t>(entry), -drag->count);
            else
                m_cart->SendMsg(this, UICashShopWnd_Cart::MSG_REMOVE, itemId);
        }
    } else if (drag->kind == DragState::KIND_STORAGE) {
        // The item is looked up in what the grid shows, so an item not in m_shown is not added.
        const auto shown = std::find_if(m_shown.begin(), m_shown.end(),
                                        [itemId](const ITEM_RECORD& item) { return item.GetItemId() == itemId; });
        int32_t count = drag->count;
        if (m_currentTab == kSaleTab && shown != m_shown.end()) {
            const int32_t stock = shown->count;
            // Zero is sold out and a negative stock is unknown; neither can be dragged from the
            // sale tab into the cart.
            if (stock <= 0) {
                cashshop::MessageBox(MsgStr(kShopNoStockMsg), kShopBoxOk);
                itemwindows::EndDrag();
                return;
            }
            const ITEM_RECORD* inCart = m_cart->Find(itemId);
            // With a stock of 5, 3 in the cart and 4 asked for, 7 is too many: the box is shown
            // and 5 - 3 = 2 are added.
            if (inCart && static_cast<int64_t>(inCart->count) + count > stock) {
                cashshop::MessageBox(FormatMsg(MsgStr(kShopOverStockMsg), stock), kShopBoxOk);
                count = stock - inCart->count;
            }
        }
        // Nothing is left to add once the cart holds the whole stock.
        if (shown != m_shown.end() && count > 0) {
            // A copy that lives through the call, so the cart reads no entry of m_shown.
            const ITEM_RECORD record = *shown;
            m_cart->SendMsg(this, UICashShopWnd_Cart::MSG_ADD, reinterpret_cast<intptr_t>(&record), count);
        }
    }
    itemwindows::EndDrag();
}

// Carries out a control's command by its id. Only the tab command uses the sender, because the
// tabs share one id.
void UICashShopWnd::Command(UIWindow* sender, int32_t controlId) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (controlId) {
        case ID_CLOSE:
            // Nothing of this window is used after the deletion: the return goes straight back
            // through SendMsg.
            if (windows) windows->DeleteWindow(kWindowId);
            return;
        case ID_TAB: SelectTab(sender); return;
        case ID_BUY: Buy(); return;
        case ID_CHARGE: cashshop::OpenPage(MsgStr(kShopChargePageMsg)); return;
        case ID_PREV_PAGE:
            m_currentPage = std::max(m_currentPage - 1, 0);
            RefreshPage();
            return;
        case ID_NEXT_PAGE:
            // The outer limit matters with no pages: min(0 + 1, 0 - 1) is -1, which is raised to
            // 0.
            m_currentPage = std::max(std::min(m_currentPage + 1, m_pageCount - 1), 0);
            RefreshPage();
            return;
        case ID_SEARCH: Search(); return;
        case ID_EMPTY_CART: EmptyCart(); return;
        case ID_FIRST_PAGE:
            m_currentPage = 0;
            RefreshPage();
            return;
        case ID_LAST_PAGE:
            // An empty list has 0 pages, which would make the last page -1.
            m_currentPage = std::max(m_pageCount - 1, 0);
            RefreshPage();
            return;
        case ID_REFRESH: RefreshStock(); return;
        default: return;
    }
}

// Keeps the input fields in order and passes the call on to the banner, whose turn depends on it.
void UICashShopWnd::OnProcess() {
    if (m_searchEdit) {
        const std::string hint = MsgStr(kShopSearchHintMsg);
        const std::string& text = m_searchEdit->GetText();
        if (text != hint) {
            if (text.empty()) {
                m_searchEdit->SetText(hint.c_str());
                m_searchEdit->SetTextColor(177, 177, 177, -1);
            } else if (m_searchEdit->m_textColor == kShopHintGrey) {
                // Typed text that is still in the hint's grey turns black. The colour test makes
                // this happen once and not on each call.
                m_searchEdit->SetTextColor(0, 0, 0, -1);
            }
        }
    }
    if (m_pointsEdit && m_pointsEdit->GetText().empty()) m_pointsEdit->SetText("0");
    if (m_banner) m_banner->OnProcess();
    // The sale countdowns change every second.
    if (m_currentTab == kSaleTab)
        for (UICashShopWnd_Item* cell : m_cells)
            if (cell->GetShow()) cell->Invalidate();
}

void UICashShopWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(cashshop::Picture("img_shop_bg.bmp")), false);
    DrawTitleBar(false, MsgStr(kShopTitleMsg), 0);
    const std::string page = PageText();
    DrawMultiLineText(247, 494, page.c_str(), 43, 0, kShopAlignCentre, kShopFace, 12, kShopPageColour, false);
    const char* heading = MsgStr(kShopCartHeadingMsg);
    // Black goes first, one pixel right and down, so that the white text drawn over it has a
    // shadow.
    TextOutCentered(538, 27, heading, UICashShopWnd_Cart::kWidth, kShopFace, 14, kShopBlack);
    TextOutCentered(537, 26, heading, UICashShopWnd_Cart::kWidth, kShopFace, 14, kShopWhite);
    const std::string cash = std::to_string(m_cash);
    TextOutRightAligned(627, 51, cash.c_str(), static_cast<int32_t>(cash.size()), kShopFace, 12, kShopWhite);
    // Read the same way as in Buy, so the line shows the number the request would carry and not
    // the raw text.
    const int32_t spend = cashshop::PointsOf(m_pointsEdit ? m_pointsEdit->GetText() : std::string());
    const std::pair<int32_t, int64_t> lines[] = {
        {kShopPointsLabelMsg, m_points}, {kShopSpendLabelMsg, spend}, {kShopCashLabelMsg, m_cash}};
    for (size_t i = 0; i < std::size(lines); ++i) {
        // The three lines are at y 434, 450 and 466; the second is level with the points field at
        // 448.
        const int32_t y = 434 + 16 * static_cast<int32_t>(i);
        const char* label = MsgStr(lines[i].first);
        TextOut(550, y, label, 0, kShopFace, 12, kShopBlack);
        const std::string value = std::to_string(lines[i].second) + " C";
        TextOutRightAligned(708, y, value.c_str(), static_cast<int32_t>(value.size()), kShopFace, 12, kShopBlack);
    }
    // This is the sum last reported by the cart, not a fresh count of its entries.
    const std::string total = std::to_string(m_cartTotal) + " C";
    TextOutCentered(552, 492, total.c_str(), 154, kShopFace, 14, kShopWhite);
}

intptr_t UICashShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case MSG_ENTER:
            // The enter key starts a search only from the search field; from another control it is
            // taken without effect.
            if (sender && sender == m_searchEdit) Command(sender, ID_SEARCH);
            return 0;
        case MSG_COMMAND: Command(sender, static_cast<int32_t>(wparam)); return 0;
        case MSG_REBUILD: RebuildShown(); return 0;
        case MSG_ADD_TO_CART:
            // The add button puts in one piece at a time. The cart's answer goes back to the cell:
            // -1 if nothing was added.
            return m_cart ? m_cart->SendMsg(this, UICashShopWnd_Cart::MSG_ADD, wparam, 1) : -1;
        case MSG_LOAD_BANNERS: {
            const CClientData* data = InstanceCClientData();
            CLuaBridge* scripts = data ? data->GetLuaBridge() : nullptr;
            // The script must run before MakeDots, which makes dots only for the banner entries
            // present by then.
            if (scripts && m_banner && scripts->Call(kShopBannerScript, "")) {
                m_banner->MakeDots();
                Invalidate();
            }
            return 0;
        }
        case MSG_DROPPED: Dropped(); return 0;
        case MSG_OPEN:
        // wparam is the cash and lparam the points.
        case MSG_BALANCES: SetBalances(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        case MSG_CART_TOTAL:
            m_cartTotal = static_cast<int64_t>(wparam);
            Invalidate();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Gives the window manager a factory for the window's id, so the shop can be made by number when
// it is needed.
void RegisterCashShopWnd() {
    UIWindowMgr::RegisterWindow(UICashShopWnd::kWindowId, [] { return std::make_unique<UICashShopWnd>(); });
}
