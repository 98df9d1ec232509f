/*
 * Runs the search for items on sale in player stores: it turns typed names into item ids, sends
 * the request, and pages through the answers. The rows live in the game mode, not in the window,
 * so drawing, hovering and clicking each look them up again by page and row. A search sets
 * m_searching and turns Find off until StopSearch or UpdateStatus ends the wait. Outside code
 * reports results through kRefreshMsg, where a zero wparam only refreshes and any other value
 * hands lparam to UpdateStatus as a code. Picking a store sends its ids and records the account as
 * the selected shop.
 */
#include "ui/windows/uiserachstoreinfownd.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "clientdata/servicerecords.h"
#include "gamemode/gamemode.h"
#include "gamemode/minimapmarks.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kStoreSearchTitleMsg = 1780, kSearchCountMsg = 1802, kSearchRadioMsgs[2] = {1778, 1779};
constexpr int32_t kSearchCardTipMsg = 1801, kSearchPartialMsg = 1788, kSearchPrevMsg = 1053, kSearchNextMsg = 1054;
constexpr int32_t kSearchNoNameMsg = 1809, kSearchNoItemMsg = 1799, kSearchNoCardMsg = 1812, kSearchTooManyMsg = 1784;
constexpr int32_t kSearchBadPriceMsg = 1804, kSearchWaitingMsg = 1102, kSearchNothingMsg = 1803;
constexpr int32_t kSearchFailedMsg = 1798, kSearchBusyMsg = 1800, kSearchGoneMsg = 1797, kSearchConfirmMsg = 1785;
constexpr int32_t kSearchColumnMsgs[4] = {1781, 1060, 1782, 1783};
// The table top is the header's top, 80, plus its height, 20. GetRowItem and OnDraw both count
// rows from it, so a click lands on the row that is drawn there.
constexpr int32_t kSearchTableTop = 100, kSearchEditMax = 50;
constexpr uint32_t kSearchGrey = 0x8E8E8E, kSearchHover = 0xEFB700, kSearchLabel = 0x7F3CFF, kSearchStatus = 0x0000FF;
// These fill and line colours carry FF in their top byte; the text colours above are plain
// six-digit values.
constexpr uint32_t kSearchLine = 0xFFC0C0C0u, kSearchHeader = 0xFFFEFFDFu, kSearchRowHover = 0xFFCADFFBu;
// "메시지", the caption of the window's boxes.
constexpr const char* kSearchBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

void SearchBox(int32_t msgId) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->ShowModalMessageBox(MsgStr(msgId), 0, 1, 0, 0, kSearchBoxCaption, 280, 120, 0);
}

// Writes the low byte first, so 0x0102 becomes 02 01. The caller must have sized the vector to
// hold at + 2 bytes, as nothing is checked here.
void SearchPutU16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Low byte first as well: 0x01020304 is stored as 04 03 02 01, and at + 4 must lie within the
// vector.
void SearchPutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void SearchSend(std::vector<uint8_t> packet) {
    if (!packet.empty()) InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

// GetRowItem answers a miss with a default record, and its empty id text is how callers tell that
// from a real row.
bool SearchRowPresent(const ITEM_RECORD& item) { return !item.itemIdText.empty(); }

void SetSelectedShopAccount(int32_t account) {
    if (CClientData* data = InstanceCClientData()) data->m_storeSearchSelectedAccount = account;
}

// The store title up to its first carriage return.
std::string SearchFirstLine(const std::string& title) { return title.substr(0, title.find('\r')); }

}  // namespace

// Kind 1 looks among cards, other kinds among ordinary items. An empty name gives an empty list
// without a lookup, so callers must tell "nothing typed" from "nothing found" themselves, as
// Search does.
std::vector<int32_t> FindItemIdsByName(const std::string& name, int32_t kind, bool partial) {
    std::vector<int32_t> ids;
    if (!name.empty()) SearchItemsByName(ids, name, kind == 1, partial ? 1 : 0);
    return ids;
}

// The account lives in the client data, so it can be read without a window; -1 means that no shop
// is selected.
int32_t UISerachStoreInfoWnd::SelectedShopAccount() {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_storeSearchSelectedAccount : -1;
}

// Null outside the game mode. The pointer leads into the mode object, so fetch it anew for each
// use instead of keeping it in the window.
StoreSearchResults* UISerachStoreInfoWnd::Results() {
    CModeMgr* modes = InstanceCModeMgr();
    auto* game = modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
    return game ? &game->m_storeSearchResults : nullptr;
}

int32_t UISerachStoreInfoWnd::ResultCount() const {
    const StoreSearchResults* results = Results();
    return results ? static_cast<int32_t>(results->rows.size()) : 0;
}

// The index counts over all rows received, not within the page. Null for an index out of range,
// which is normal on a partly filled last page or while the next page is still on its way.
const StoreSearchResult* UISerachStoreInfoWnd::RowAt(int32_t index) const {
    const StoreSearchResults* results = Results();
    if (!results || index < 0 || index >= static_cast<int32_t>(results->rows.size())) return nullptr;
    return &results->rows[static_cast<size_t>(index)];
}

void UISerachStoreInfoWnd::OnCreate(int32_t w, int32_t h) {
    for (int32_t i = 0; i < 2; ++i) {
        auto radio = std::make_unique<UIRadioBtn>();
        radio->Create(w / 2, 12);
        radio->Move(10 + 40 * i, 40);
        radio->SetText(MsgStr(kSearchRadioMsgs[i]));
        // Both radios share one id, so a click can be told apart only by its sender; SelectRadio
        // relies on that.
        radio->SetId(static_cast<uint32_t>(kRadioId));
        radio->SetValue(i);
        m_radios[i] = radio.get();
        AddChild(std::move(radio));
    }
    m_radios[m_searchType]->SendMsg(nullptr, UIRadioBtn::kMsgSetState, 1);
    // The fields are, in order, item name, card name, lowest price and highest price. Search,
    // OnDraw and the tooltip below depend on these indexes.
    const int32_t editX[4] = {100, 187, 275, 364};
    for (int32_t i = 0; i < 4; ++i) {
        auto edit = std::make_unique<UIEditCtrl2>();
        edit->Create(76, 16);
        edit->Move(editX[i], 36);
        edit->m_maxLength = kSearchEditMax;
        edit->m_noFrame = 0;
        edit->SetBackColor(232, 232, 232);
        edit->SetFrameColor(192, 192, 192);
        // Only the item name can be typed at first; OnDraw opens the others once it is filled.
        edit->m_disabled = i != 0;
        if (i == 1) edit->m_tooltip = MsgStr(kSearchCardTipMsg);
        m_edits[i] = edit.get();
        AddChild(std::move(edit));
    }
    MakeCheckBox(kPartialCheck, 160, 12, MsgStr(kSearchPartialMsg), 100, 60, m_partial, nullptr);
    m_find = AddBitmapButton(*this, kFindButton, controls::UIPath("btn_find.bmp"), controls::UIPath("btn_find_a.bmp"),
                             controls::UIPath("btn_find_b.bmp"), nullptr);
    if (m_find) m_find->Move(w - 45, 56);
    for (int32_t i = 0; i < 2; ++i) {
        auto page = std::make_unique<UITextButton>();
        const char* text = MsgStr(i == 0 ? kSearchPrevMsg : kSearchNextMsg);
        page->SetText(text, kSearchGrey, 0, 12, false, false);
        page->SetColors(kSearchGrey, kSearchHover);
        // The width must be fitted before the Move below, which uses it to end the left link 20
        // pixels short of the middle. The right link starts 20 past the middle, leaving 40 pixels
        // for the page number.
        page->FitToText();
        page->SetToolTip(MsgStr(kSearchPrevMsg));
        page->Move(i == 0 ? w / 2 - page->GetWidth() - 20 : w / 2 + 20, h - 21);
        page->SetId(static_cast<uint32_t>(i == 0 ? kPrevPage : kNextPage));
        (i == 0 ? m_prev : m_next) = page.get();
        AddChild(std::move(page));
    }
    MakeBaseButton();
    MakeCloseButton(nullptr, w);
    // Sent after the page links exist, so that Refresh can set whether they are enabled.
    SendMsg(nullptr, kRefreshMsg, 0);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_edits[0]);
    m_defaultControlId = kFindButton;
}

// An empty text is valid and gives 0. On a false return the value may already have been changed,
// so callers must not use it.
bool UISerachStoreInfoWnd::ParsePrice(const std::string& text, int32_t& value) {
    value = 0;
    if (text.empty()) return true;
    // Digits alone, without a leading zero, that fit: the text must read
    // back as itself ("0100", "+5", "-5", " 5" and "1,000" do not).
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // A number too large for 32 bits, such as 2147483648, is reported as an error here and
    // refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    return std::to_string(value) == text;
}

// Returns an empty packet when the request would be too long or a count would not fit its single
// byte. The layout is a 15-byte head followed by 4 bytes for each id, items before cards: two
// items and one card make 15 + 12 = 27 bytes, with the card at offset 23.
std::vector<uint8_t> UISerachStoreInfoWnd::BuildSearchRequest(uint8_t type, int32_t minimum, int32_t maximum,
                                                              const std::vector<int32_t>& items,
                                                              const std::vector<int32_t>& cards) {
    const size_t length = 15 + 4 * (items.size() + cards.size());
    if (length > kMostRequest || items.size() > 255 || cards.size() > 255) return {};
    std::vector<uint8_t> packet(length, 0);
    SearchPutU16(packet, 0, kSearchRequest);
    SearchPutU16(packet, 2, static_cast<uint16_t>(length));
    packet[4] = type;
    // The maximum comes before the minimum in the packet, the reverse of the parameter order.
    SearchPutU32(packet, 5, static_cast<uint32_t>(maximum));
    SearchPutU32(packet, 9, static_cast<uint32_t>(minimum));
    packet[13] = static_cast<uint8_t>(items.size());
    packet[14] = static_cast<uint8_t>(cards.size());
    size_t at = 15;
    for (const std::vector<int32_t>* list : {&items, &cards})
        for (int32_t id : *list) {
            SearchPutU32(packet, at, static_cast<uint32_t>(id));
            at += 4;
        }
    return packet;
}

// Ends a search that was never sent. A status of 0 keeps the text already shown.
void UISerachStoreInfoWnd::StopSearch(int32_t statusMsg) {
    if (statusMsg != 0) m_status = MsgStr(statusMsg);
    // Must be cleared before the refresh below; otherwise, with no rows, kRefreshMsg would replace
    // the reason just set with the waiting text.
    m_searching = 0;
    if (m_find) m_find->Enable(true);
    SendMsg(nullptr, kRefreshMsg, 0);
}

// Returns true only once a request has been handed on; m_searching then stays set and Find stays
// off until UpdateStatus gets the answer. Each early return must release both, through StopSearch
// or a status code.
bool UISerachStoreInfoWnd::Search() {
    m_searching = 1;
    if (m_find) m_find->Enable(false);
    const std::string item = m_edits[0] ? m_edits[0]->GetText() : std::string();
    const std::string card = m_edits[1] ? m_edits[1]->GetText() : std::string();
    if (item.empty()) {
        StopSearch(kSearchNoNameMsg);
        return false;
    }
    const std::vector<int32_t> items = FindItemIdsByName(item, 0, m_partial != 0);
    if (items.empty()) {
        StopSearch(kSearchNoItemMsg);
        return false;
    }
    std::vector<int32_t> cards;
    // An empty card field means no card filter, while a card name that matches nothing stops the
    // search.
    if (!card.empty()) {
        cards = FindItemIdsByName(card, 1, m_partial != 0);
        if (cards.empty()) {
            StopSearch(kSearchNoCardMsg);
            return false;
        }
    }
    if (items.size() + cards.size() > static_cast<size_t>(kMostIds)) {
        // Uses the same path as a reported code 1, so UpdateStatus shows the "too many" text and
        // ends the wait.
        SendMsg(nullptr, kRefreshMsg, 1, 1);
        return false;
    }
    int32_t minimum = 0, maximum = 0;
    const std::string minText = m_edits[2] ? m_edits[2]->GetText() : std::string();
    const std::string maxText = m_edits[3] ? m_edits[3]->GetText() : std::string();
    const bool pricesRead = ParsePrice(minText, minimum) && ParsePrice(maxText, maximum);
    // The order of the prices is checked only when a maximum was typed: 500 with an empty maximum
    // passes and sends 0 as the maximum, while 500 with a maximum of 100 is refused.
    if (!pricesRead || (!maxText.empty() && minimum > maximum)) {
        StopSearch(kSearchBadPriceMsg);
        return false;
    }
    const std::vector<uint8_t> request =
        BuildSearchRequest(static_cast<uint8_t>(m_searchType), minimum, maximum, items, cards);
    if (request.empty()) {
        StopSearch(0);
        return false;
    }
    SearchSend(request);
    return true;
}

void UISerachStoreInfoWnd::Refresh() {
    const StoreSearchResults* results = Results();
    const int32_t count = ResultCount();
    // A nonzero nextPage means more rows can be requested, so Next stays enabled even on the last
    // page held here.
    const bool more = results && results->nextPage != 0;
    if (m_prev) m_prev->Enable(m_page != 1);
    if (m_next) m_next->Enable(more || m_page * kPageRows < count);
    Invalidate();
}

// The old status text is dropped first, so a code that sets none leaves the line blank.
void UISerachStoreInfoWnd::UpdateStatus(intptr_t code) {
    m_status.clear();
    StoreSearchResults* results = Results();
    switch (code) {
        case 0:
            // An empty result also drops the rows of the previous search and returns to page 1; a
            // page left at 3 would point past the end of the list.
            m_page = 1;
            if (results) {
                results->rows.clear();
                results->nextPage = 0;
            }
            m_status = MsgStr(kSearchNothingMsg);
            break;
        case 1: m_status = MsgStr(kSearchTooManyMsg); break;
        case 2: m_status = MsgStr(kSearchFailedMsg); break;
        case 3: SearchBox(kSearchBusyMsg); return;
        case 4:
            g_miniMapOverlay.storeSearchX = -1;
            g_miniMapOverlay.storeSearchY = -1;
            SetSelectedShopAccount(-1);
            SearchBox(kSearchGoneMsg);
            return;
        // A new result starts at its first page; codes without a case of their own keep the page
        // the player is on.
        case kFirstPageCode: m_page = 1; break;
        default: break;
    }
    m_searching = 0;
    if (m_find) m_find->Enable(true);
    Refresh();
}

void UISerachStoreInfoWnd::SelectRadio(UIWindow* sender) {
    for (int32_t i = 0; i < 2; ++i) {
        if (!m_radios[i]) continue;
        m_radios[i]->Invalidate();
        // Both buttons are set on each click, so the pair stays exclusive and m_searchType follows
        // the one that is on.
        m_radios[i]->SendMsg(nullptr, UIRadioBtn::kMsgSetState, m_radios[i] == sender ? 1 : 0);
        if (m_radios[i] == sender) m_searchType = i;
    }
}

// Sends a packet made of its id alone, and only if the packet table gives that id a length of 2;
// otherwise nothing goes out.
void UISerachStoreInfoWnd::SendIdOnly(uint16_t id) {
    std::vector<uint8_t> packet(2);
    SearchPutU16(packet, 0, id);
    if (CTevConnection::GetPacketSize(id) == 2) SearchSend(packet);
}

// Command ids not handled here fall through to the frame window at the end.
intptr_t UISerachStoreInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == kCommandMsg) {
        switch (wparam) {
            case kCloseButtonId: {
                SendIdOnly(kCloseRequest);
                g_miniMapOverlay.storeSearchX = -1;
                g_miniMapOverlay.storeSearchY = -1;
                SetSelectedShopAccount(-1);
                if (StoreSearchResults* results = Results()) results->rows.clear();
                // Deletion comes last and is followed at once by the return, since no member may
                // be used after it.
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            }
            case kPartialCheck: m_partial = lparam != 0 ? 1 : 0; return 0;
            case kRadioId: SelectRadio(sender); return 0;
            case kFindButton: Search(); return 0;
            default: break;
        }
    }
    if (message == kRefreshMsg) {
        if (wparam != 0) {
            UpdateStatus(lparam);
            return 0;
        }
        // The waiting text appears only while there are no rows; rows from an earlier search stay
        // visible without it.
        if (ResultCount() == 0 && m_searching != 0) m_status = MsgStr(kSearchWaitingMsg);
        Refresh();
        return 0;
    }
    if (message == kLinkClickMsg && (wparam == kPrevPage || wparam == kNextPage)) {
        // The hovered row belongs to the page being left, so its highlight is dropped.
        m_hoveredRow = -1;
        if (wparam == kPrevPage) {
            if (m_page > 1) {
                --m_page;
                SendMsg(nullptr, kRefreshMsg, 0);
            }
            return 0;
        }
        const StoreSearchResults* results = Results();
        // Rows already received are shown without asking the server. Only when they run out is
        // another page requested; m_page has moved on by then, so the table is empty until those
        // rows arrive.
        if (m_page * kPageRows < ResultCount()) {
            ++m_page;
            SendMsg(nullptr, kRefreshMsg, 0);
        } else if (results && results->nextPage != 0) {
            ++m_page;
            SendIdOnly(kNextPageRequest);
        }
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Maps a point to its row and returns a copy of the item, or a default record on a miss. It also
// sets m_hoveredRow, which its callers read right afterwards to find the full row.
ITEM_RECORD UISerachStoreInfoWnd::GetRowItem(int32_t x, int32_t y) {
    m_hoveredRow = -1;
    if (ResultCount() == 0 || x <= 5 || x >= m_w - 10 || y <= kSearchTableTop ||
        y >= kSearchTableTop + kPageRows * m_rowHeight)
        return {};
    // Counts from 0 within the page. The first row overall is (m_page - 1) * kPageRows, so on page
    // 2 hovered row 3 is row kPageRows + 3.
    m_hoveredRow = (y - kSearchTableTop) / m_rowHeight;
    const StoreSearchResult* row = RowAt((m_page - 1) * kPageRows + m_hoveredRow);
    return row ? row->item : ITEM_RECORD{};
}

// Acts only on the store name column, x 51 to 159; a double click elsewhere in the row does
// nothing.
void UISerachStoreInfoWnd::SelectShop(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetRowItem(x, y);
    if (!SearchRowPresent(item) || x < 51 || x > 159) return;
    const StoreSearchResult* row = RowAt((m_page - 1) * kPageRows + m_hoveredRow);
    if (!row) return;
    // The ids are copied before the box opens, because row points into the result vector and an
    // answer handled meanwhile can clear it.
    const uint32_t account = row->accountId, store = row->storeId;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const CClientData* data = InstanceCClientData();
    // If a confirmation is required but there is no window manager to ask with, the choice counts
    // as declined.
    if (data && data->m_storeSearchConfirmFlag != 0 &&
        (!windows || windows->ShowModalMessageBox(MsgStr(kSearchConfirmMsg), 2, 1, 0, 0, kSearchBoxCaption, 280, 120,
                                                  0) != UIWindowMgr::MODAL_OK))
        return;
    // The previous shop's mark and account are cleared before the new request, so the old mark
    // does not stand for the new choice.
    g_miniMapOverlay.storeSearchX = -1;
    g_miniMapOverlay.storeSearchY = -1;
    SetSelectedShopAccount(-1);
    // Fourteen bytes: the id in 2, then account, store and item id in 4 each. The packet is sent
    // only if the packet table agrees on that length.
    std::vector<uint8_t> packet(14);
    SearchPutU16(packet, 0, kSelectRequest);
    SearchPutU32(packet, 2, account);
    SearchPutU32(packet, 6, store);
    SearchPutU32(packet, 10, static_cast<uint32_t>(item.GetItemId()));
    if (CTevConnection::GetPacketSize(kSelectRequest) == static_cast<int>(packet.size())) SearchSend(packet);
    SetSelectedShopAccount(static_cast<int32_t>(account));
}

void UISerachStoreInfoWnd::OnLBtnDblClk(int32_t x, int32_t y) { SelectShop(x, y); }

void UISerachStoreInfoWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetRowItem(x, y);
    const bool store = x >= 51 && x <= 159;
    // The bounds leave out the column lines at x 50 and 160, so no balloon is shown on them.
    if (SearchRowPresent(item) && ((x > 5 && x < 50) || store || (x > 160 && x < 330))) {
        const StoreSearchResult* row = RowAt((m_page - 1) * kPageRows + m_hoveredRow);
        std::string text;
        CModeMgr* modes = InstanceCModeMgr();
        CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
        if (store) {
            text = row ? SearchFirstLine(row->shopName) : std::string();
            if (mode) mode->SetCursorType(2);
        } else {
            item.MakeFullName(text);
        }
        if (!text.empty() && mode) {
            // Snaps the balloon to steps of 32 pixels so that it does not follow every small move:
            // x 100 and y 120 give 40 + 32 = 72 and 1 + 96 = 97. In the icon column the division
            // truncates to 0, so x stays at 40.
            int32_t bx = 40 + 32 * ((x - 40) / 32), by = 1 + 32 * ((y - 17) / 32);
            mode->ShowBalloonText(text, m_x + bx, m_y + by, CClientData::GetItemNameColor(item), 0);
        }
    }
    // Repaints on misses too, so that a highlight goes away when the pointer leaves the rows.
    Invalidate();
}

void UISerachStoreInfoWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetRowItem(x, y);
    if (!SearchRowPresent(item) || !((x > 160 && x < 330) || (x >= 6 && x <= 49))) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The record passed below is a local copy, so its address is good only until this method
    // returns.
    if (UIWindow* info = windows ? windows->MakeWindow(kItemInfoWndId) : nullptr)
        info->SendMsg(nullptr, kItemInfoShowMsg, reinterpret_cast<intptr_t>(&item));
}

void UISerachStoreInfoWnd::OnDraw() {
    // The card, price fields and Find wait for an item name.
    const bool named = m_edits[0] && !m_edits[0]->GetText().empty();
    for (int32_t i = 1; i < 4; ++i)
        if (m_edits[i]) m_edits[i]->m_disabled = !named;
    // Find also stays off while a search waits for its answer: enabling it
    // on every paint would let a second search cross the first.
    if (m_find && !m_searching) m_find->Enable(named);
    DrawBody(0, m_w, nullptr);
    DrawTitleBar(false, MsgStr(kStoreSearchTitleMsg), 0);
    const std::pair<const char*, int32_t> labels[] = {{"Type", 5}, {"Item", 98}, {"Card", 185}, {"Dude", 273}};
    for (const auto& [label, lx] : labels)
        TextOutWithOutline(lx, 20, label, static_cast<int32_t>(std::strlen(label)), kSearchLabel, 0xFFFFFF, 0, 11,
                           true);
    TextOut(353, 38, "~", 1, 0, 12, 0);
    const StoreSearchResults* results = Results();
    const std::string count = FormatMsg(MsgStr(kSearchCountMsg), results ? results->searchesLeft : 0);
    TextOutRightAligned(m_w - 60, 60, count.c_str(), static_cast<int32_t>(count.size()), 0, 12, 0);
    FillBox(5, 80, m_w - 10, 20, kSearchHeader);
    // The height covers the 20-pixel header and the rows, plus one pixel for the closing line.
    DrawRoundRect(5, 80, m_w - 10, kPageRows * m_rowHeight + 21, kSearchLine);
    DrawRect(50, 80, 110, 21, kSearchLine);
    DrawRect(330, 80, 30, 21, kSearchLine);
    FillBox(5, kSearchTableTop, m_w - 10, 1, kSearchLine);
    const std::pair<int32_t, int32_t> columns[] = {{50, 160}, {160, 330}, {330, 360}, {360, 435}};
    for (size_t i = 0; i < 4; ++i)
        TextOutCentered(columns[i].first, 85, MsgStr(kSearchColumnMsgs[i]), columns[i].second - columns[i].first, 0,
                        12, 0);
    if (!m_status.empty())
        TextOut(5, m_h - 20, m_status.c_str(), static_cast<int32_t>(m_status.size()), 0, 12, kSearchStatus);
    const int32_t first = (m_page - 1) * kPageRows;
    // The first check skips the table when the page starts beyond the rows held; a partly filled
    // page ends at the null row below.
    for (int32_t k = 0; k < kPageRows && first < ResultCount(); ++k) {
        const StoreSearchResult* row = RowAt(first + k);
        if (!row) break;
        const int32_t ry = kSearchTableTop + k * m_rowHeight;
        if (k == m_hoveredRow) FillBox(5, ry, m_w - 10, m_rowHeight, kSearchRowHover);
        DrawRect(50, ry, 110, m_rowHeight + 1, kSearchLine);
        DrawRect(330, ry, 30, m_rowHeight + 1, kSearchLine);
        // The last row draws no line of its own, as the outer frame closes the table there.
        if (k < kPageRows - 1) FillBox(5, ry + m_rowHeight, m_w - 10, 1, kSearchLine);
        DrawItemIcon(13, ry, row->item, true);
        const std::string title = GetShortenedString(SearchFirstLine(row->shopName).c_str(), 100, 0, 12, false);
        TextOut(55, ry + 7, title.c_str(), static_cast<int32_t>(title.size()), 0, 12, 0);
        std::string name;
        row->item.MakeFullName(name);
        name = GetShortenedString(name.c_str(), 160, 0, 12, false);
        TextOut(165, ry + 7, name.c_str(), static_cast<int32_t>(name.size()), 0, 12, 0);
        const std::string amount = std::to_string(row->amount);
        TextOutCentered(330, ry + 7, amount.c_str(), 30, 0, 12, 0);
        char buffer[kFormatNumberBufferSize] = {};
        const std::string price = std::string(FormatNumber(static_cast<int32_t>(row->price), buffer)) + " Z";
        // The measured width puts the right edge of the price at x 435, the end of the last
        // column, whatever its number of digits.
        const int32_t width = GetTextWidth(price.c_str(), static_cast<int32_t>(price.size()), 0, 12, false);
        TextOutDude(static_cast<int32_t>(row->price), price.c_str(), 435 - width, ry + 7);
    }
    const std::string page = " " + std::to_string(m_page) + " ";
    TextOutCentered(0, m_h - 20, page.c_str(), m_w, 0, 12, 0);
}

void RegisterStoreSearchWindow() {
    UIWindowMgr::RegisterWindow(UISerachStoreInfoWnd::kWindowId, [] { return std::make_unique<UISerachStoreInfoWnd>(); });
}
