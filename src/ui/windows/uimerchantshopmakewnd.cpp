/*
 * Runs the window in which a player prepares a vending shop (kind 0) or a buying store (kind 1).
 * The client data's set-up list owns the items; m_items is a copy of it rebuilt by Refill, while
 * prices and amounts live in edit fields matched to the items by row number. TakeDrop moves an
 * item from the mirror list into the set-up list, and OnProcess then watches the focused price or
 * keeps the buying total current. Open checks everything, writes the fields into the set-up list
 * and either sends the open request or hides the windows until ChoosePlaceCell gets a cell. OnDraw
 * also positions the edit fields, so scrolling takes effect on them at the next draw.
 */
#include "ui/windows/uimerchantshopmakewnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>

#include "app/shellglobals.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/packets/itempacketlines.h"
#include "platform/keystate.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uimerchantmirroritemwnd.h"
#include "ui/windows/uinotewnd.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kMakeVendingTitle = 224, kMakeBuyingTitle = 1720;
constexpr int32_t kMakeTitleX = 41, kMakeTitleY = 22, kMakeTitleMargin = 66, kMakeTitleChars = 36;
// The highest vending price with its commas, 1,000,000,000, is 13 characters and so fits the 14
// allowed.
constexpr int32_t kMakePriceRight = 119, kMakePriceW = 94, kMakePriceChars = 14;
// The amount field is created 231 from the right edge, but each draw places it at 221, so the
// second value decides where it is seen.
constexpr int32_t kMakeAmountRight = 231, kMakeAmountShownRight = 221, kMakeAmountW = 42, kMakeAmountChars = 5;
constexpr int32_t kMakeTotalW = 74, kMakeTotalChars = 11;
constexpr int32_t kMakeEditH = 16, kMakeLight = 232, kMakeGrey = 182;
constexpr int32_t kMakeOkRight = 92, kMakeCancelRight = 46, kMakeButtonBottom = 24;
// The window's created height is taken to hold four rows; UpdateLayout derives the height of
// everything else from that.
constexpr int32_t kMakeVendingMostRows = 13, kMakeBuyingMostRows = 5, kMakeLeastShownRows = 4;
// The name beside each item's icon, wrapped before the price column.
constexpr int32_t kMakeNameWidth = 100;
constexpr int32_t kMakeCheckW = 140, kMakeCheckH = 12, kMakeCheckBottom = 20, kMakeCheckLabel = 2479;
// The game mode's messages: open or give up (vending, buying), the placed
// openings and their withdrawals, the end of a drag.
enum : int32_t {
    kMakeVendingMsg = 82,
    kMakeBuyingMsg = 271,
    kMakePlacedVendingMsg = 296,
    kMakeVendingCellMsg = 297,
    kMakePlacedBuyingMsg = 298,
    kMakeBuyingCellMsg = 299,
};
constexpr int32_t kMakeChatRoomWnd = 28, kMakeChatRoomSetupWnd = 27, kMakeTradeWnd = 31;
// Prices, amounts and totals are worked out in 64 bits and capped here before they are narrowed,
// so a huge number cannot wrap to a negative one.
constexpr int64_t kMakeHighest32 = std::numeric_limits<int32_t>::max();
// Texts long enough to pass every price are read no further.
constexpr int64_t kMakeSaturated = 999999999999999LL;
constexpr int32_t kShopInfoRight = 23, kShopInfoY = 20;
constexpr int32_t kMakeLoadWidth = 60, kMakeLoadRight = 156, kMakeLoadCaption = 3637, kMakeLoadTip = 3638;
constexpr uint32_t kMakeRefusalColour = 0x6464FF, kMakePlaceColour = 0xFFFF;
constexpr uint32_t kMakeListEdge = 0x96FFFF, kMakeListLine = 0x5AFFFF, kMakeListDude = 0x78FFFF;
// Anything but this answer counts as a refusal, including the 0 that Box returns when there is no
// window manager.
constexpr int32_t kMakeYes = 171, kMakeYesNoBox = 2;
constexpr int32_t kMakeCommissionRate = 5;
constexpr int64_t kMakeCommissionFrom = 10000000;
constexpr uint16_t kMakeVendingStateBegin = 21300, kMakeVendingStateEnd = 21301, kMakeBuyingStateBegin = 21350,
                   kMakeBuyingStateEnd = 21351;
// "메시지", the caption of the boxes.
constexpr const char* kMakeBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

std::string SetUpCommas(int64_t value) {
    char buffer[kFormatNumber64BufferSize];
    return FormatNumber64(value, buffer, sizeof buffer);
}

// A missing field and a text that is no number both give 0. Where that differs from a typed 0, as
// in Open's checks, ReadPriceText is called directly.
int64_t SetUpEditValue(UIEditCtrl* edit) {
    int64_t value = 0;
    if (edit) UIMerchantShopMakeWnd::ReadPriceText(edit->GetText(), value);
    return value;
}

// The number a message text holds (the confirmation's threshold and units).
int64_t SetUpMsgNumber(int32_t id) { return std::strtoll(MsgStr(id), nullptr, 10); }
// A unit the price is divided by: a table without the number would divide
// by zero, so it counts as 1.
int64_t SetUpMsgUnit(int32_t id) { return std::max<int64_t>(1, SetUpMsgNumber(id)); }

// The packed colour is taken apart lowest byte first: 0x112233 is passed on as 0x33, 0x22, 0x11.
void SetUpColourPrice(UIEditCtrl* edit, int64_t value) {
    const auto [first, second] = UIWindow::GetDudeColor(value);
    edit->SetTextColor(first & 0xFF, first >> 8 & 0xFF, first >> 16 & 0xFF, second);
}

// Null is ignored, so a caller may pass GetPriceEdit of a row that does not exist. The flag and
// the shade change together to keep the look true to the state.
void SetUpEnableRow(UIEditCtrl* edit, bool on) {
    if (!edit) return;
    edit->m_disabled = !on;
    const int32_t shade = on ? kMakeLight : kMakeGrey;
    edit->SetBackColor(shade, shade, shade);
}

// The whole text is selected so that the first key typed replaces the "0" standing there.
void SetUpFocus(UIEditCtrl* edit) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!edit || !windows) return;
    windows->SetFocus(edit);
    edit->SelectAll();
}

// The opened shop's list in the chat: each line's commission, then the
// player's Dude and the closing rule.
void PrintCommission(int64_t price) {
    itempackets::ChatLine(FormatMsg("Commission : 1 EA = %s Dude", SetUpCommas(UIMerchantShopMakeWnd::Commission(price))),
                          kMakeListLine, 0);
}
void PrintListEnd(int64_t dude) {
    itempackets::ChatLine(FormatMsg("                                          Current Dude : %s Z", SetUpCommas(dude)),
                          kMakeListDude, 0);
    itempackets::ChatLine("============================ ============================", kMakeListEdge, 0);
}

bool SetUpAltHeld() { return (platform::GetKeyState(platform::VK_MENU) & 0x8000) != 0; }

}  // namespace

// Any kind other than 1 becomes 0, so later tests for 0 and for 1 cover all cases between them.
UIMerchantShopMakeWnd::UIMerchantShopMakeWnd(int32_t kind) : UIFrameWnd(false), m_kind(kind == 1 ? 1 : 0) {}

// The rate applies strictly above 10,000,000: that price itself costs nothing, while 20,000,000
// costs 5 percent, 1,000,000. The cast cuts off any fraction.
int64_t UIMerchantShopMakeWnd::Commission(int64_t price) {
    const int32_t rate = price > kMakeCommissionFrom ? kMakeCommissionRate : 0;
    return static_cast<int64_t>(static_cast<double>(price) * (rate * 0.01));
}

// Returns false and leaves value untouched when the text is no number. The check is given a
// writable copy, and the digits are then read from that copy, not from text.
bool UIMerchantShopMakeWnd::ReadPriceText(const std::string& text, int64_t& value) {
    std::string checked = text + " ";
    if (!CClientData::CheckNumberText(checked.data())) return false;
    // Leading blanks, then digits up to the first blank; saturating.
    value = 0;
    // A text of blanks alone finds no position, the loop does not run and the value is 0.
    size_t at = checked.find_first_not_of(' ');
    for (; at < checked.size() && checked[at] >= '0' && checked[at] <= '9'; ++at)
        value = std::min(kMakeSaturated, value * 10 + (checked[at] - '0'));
    return true;
}

// Out-of-range rows give null. FocusedPriceRow returns -1 for no row, so its result can be passed
// in as it is.
UIEditCtrl* UIMerchantShopMakeWnd::GetPriceEdit(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(m_priceEdits.size()) ? m_priceEdits[static_cast<size_t>(row)]
                                                                        : nullptr;
}

// A vending shop creates no amount fields, so this returns null for all its rows and callers test
// the result instead of the kind.
UIEditCtrl* UIMerchantShopMakeWnd::GetAmountEdit(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(m_amountEdits.size()) ? m_amountEdits[static_cast<size_t>(row)]
                                                                         : nullptr;
}

// The mirror window that holds this kind's unplaced items, or null when there is no window manager
// to ask.
UIWindow* UIMerchantShopMakeWnd::Partner() const {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(m_kind == 1 ? UIMerchantMirrorItemWnd::kBuyingMirrorId
                                                    : UIMerchantMirrorItemWnd::kCartMirrorId)
                   : nullptr;
}

// All row fields are created once, for the row count the client data allows. Later changes move
// texts and positions between them but add no fields.
void UIMerchantShopMakeWnd::OnCreate(int32_t w, int32_t h) {
    const CClientData* data = InstanceCClientData();
    m_rows = m_kind == 1 ? std::min(data ? data->m_buyingRowCount : 0, kMakeBuyingMostRows)
                         : std::min(data ? data->m_vendingRowCount : 0, kMakeVendingMostRows);
    // Without client data, or with a negative count from it, the window has no item rows at all.
    m_rows = std::max(m_rows, 0);
    // AddChild takes ownership of the field; the raw pointer returned is only borrowed, and lives
    // as long as the window keeps that child.
    auto makeEdit = [&](int32_t width, int32_t x, int32_t y, int32_t chars, const char* text) {
        // The fields pass the wheel on to the window.
        auto edit = std::make_unique<UIEditCtrlWheel>();
        edit->Create(width, kMakeEditH);
        edit->Move(x, y);
        edit->m_maxLength = chars;
        edit->SetBackColor(kMakeLight, kMakeLight, kMakeLight);
        edit->SetText(text);
        UIEditCtrl* raw = edit.get();
        AddChild(std::move(edit));
        return raw;
    };
    m_titleEdit = makeEdit(w - kMakeTitleMargin, kMakeTitleX, kMakeTitleY, kMakeTitleChars, "");
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_titleEdit);
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAtWithSize(w - 15, 17, h - 58, UIScrollBar::ORIENT_VERTICAL, UIScrollBar::kDefaultArrowSize,
                          UIScrollBar::kDefaultThickness);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
    for (int32_t i = 0; i < m_rows; ++i) {
        const int32_t y = kFirstRowY + kRowHeight * i;
        // Amount and price are added in the same pass, so index i means the same row in both
        // vectors.
        if (m_kind == 1)
            m_amountEdits.push_back(makeEdit(kMakeAmountW, w - kMakeAmountRight, y, kMakeAmountChars, "0"));
        m_priceEdits.push_back(makeEdit(kMakePriceW, w - kMakePriceRight, y, kMakePriceChars, "0"));
        // A vending row takes a price once an item stands in it.
        if (m_kind == 0) SetUpEnableRow(m_priceEdits.back(), false);
    }
    if (m_kind == 1) {
        // The field starts 10 pixels after its label, whose width depends on the message table;
        // DrawBuyingBar works out the same x again.
        const char* label = MsgStr(1723);
        m_totalEdit = makeEdit(kMakeTotalW, 10 + GetTextWidth(label, 0, 0, 12, false), h - 17, kMakeTotalChars, "0");
    }
    auto ok = npcwindows::MakeButton("btn_ok", kOkId);
    ok->Move(w - kMakeOkRight, h - kMakeButtonBottom);
    m_okButton = ok.get();
    AddChild(std::move(ok));
    auto cancel = npcwindows::MakeButton("btn_cancel", kCancelId);
    cancel->Move(w - kMakeCancelRight, h - kMakeButtonBottom);
    m_cancelButton = cancel.get();
    AddChild(std::move(cancel));
    m_defaultControlId = kOkId;
    // A playing replay keeps the set-up list it finds, since the list is part of what is being
    // shown again.
    if (!controls::IsReplayPlaying())
        if (CClientData* list = InstanceCClientData()) list->ClearShopMakeList();
    if (m_kind == 0) {
        auto box = std::make_unique<UICheckBox>();
        box->Create(kMakeCheckW, kMakeCheckH);
        box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                              MsgStr(kMakeCheckLabel));
        box->FitToText();
        box->Move(12, h - kMakeCheckBottom);
        box->SetCheckNoNotify(s_priceConfirm);
        m_confirmBox = box.get();
        AddChild(std::move(box));
    }
    // Must be set before the refresh below, because UpdateLayout computes every height from it.
    // The refresh carries no wparam, which means that no row was removed.
    m_baseHeight = h;
    SendMsg(this, MSG_REFRESH);
    // The shop information button opens the note that explains setting up a shop.
    auto info = npcwindows::MakeButtonOfLooks("basic_interface\\bt_shopinfo", "basic_interface\\bt_shopinfo",
                                              "basic_interface\\bt_shopinfo", kShopInfoId);
    info->Move(w - kShopInfoRight, kShopInfoY);
    AddChild(std::move(info));
}

// The count is held between 0 and the number of indices: a count of 10 with 3 indices copies 3, a
// negative one copies none.
void UIMerchantShopMakeWnd::EnablePlaceMode(int32_t count, const std::vector<uint16_t>& indices) {
    m_placeCapable = 1;
    m_allowed.assign(indices.begin(),
                     indices.begin() + std::clamp<size_t>(static_cast<size_t>(std::max(count, 0)), 0, indices.size()));
    // A vending shop on a cell sells only the cart items the server named.
    if (CClientData* data = InstanceCClientData(); data && m_kind == 0) {
        // The old mirror entries are dropped first, so only allowed items remain. An index no
        // longer in the cart yields a record with index 0 and is left out.
        data->ClearMirrorItems();
        for (uint16_t index : m_allowed)
            if (const ITEM_RECORD item = data->GetCartItemByIndex(index); item.index != 0) data->AddMirrorItem(item, 0, 0);
    }
    if (UIWindow* mirror = Partner()) mirror->SendMsg(this, MSG_REFRESH);
}

// Place mode hides the set-up and its mirror so the player can pick a cell on the map; leaving it
// shows both again and forgets the cell.
void UIMerchantShopMakeWnd::SetPlaceMode(bool on) {
    UIWindow* mirror = Partner();
    if (on) {
        // Without a mirror the mode is not entered, and this window stays visible.
        if (!mirror) return;
        m_inPlaceMode = 1;
        SetShow(0);
        mirror->SetShow(0);
        itempackets::ChatLineMsg(2930, kMakePlaceColour, 0);
        return;
    }
    m_inPlaceMode = 0;
    SetShow(1);
    if (mirror) mirror->SetShow(1);
    m_placeX = m_placeY = -1;
}

// SetPlaceMode(false) resets the two members to -1 but leaves the client data's copy alone.
void UIMerchantShopMakeWnd::SetPlaceCell(int16_t x, int16_t y) {
    m_placeX = x;
    m_placeY = y;
    // The game mode's placed request reads the cell from here.
    if (CClientData* data = InstanceCClientData()) data->m_vendingSetupValues = {x, y};
}

// The message carries a pointer into the local title, which is valid only until this method
// returns. A buying store also sends its total, capped to 32 bits.
void UIMerchantShopMakeWnd::SendPlacedOpenRequest() {
    const std::string title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    if (m_kind == 1)
        shopwindows::ModeMsg(kMakePlacedBuyingMsg, reinterpret_cast<intptr_t>(title.c_str()),
                             static_cast<intptr_t>(std::min(SetUpEditValue(m_totalEdit), kMakeHighest32)));
    else
        shopwindows::ModeMsg(kMakePlacedVendingMsg, reinterpret_cast<intptr_t>(title.c_str()));
}

// Returns true only when the request was sent. On any answer but yes the player is put back to
// picking a cell.
bool UIMerchantShopMakeWnd::ChoosePlaceCell(int16_t x, int16_t y) {
    if (!m_inPlaceMode) return false;
    // Place mode must end before the cell is stored, because ending it clears the cell. It also
    // brings the windows back for the question.
    SetPlaceMode(false);
    SetPlaceCell(x, y);
    if (Box(MsgStr(2915), true) == kMakeYes) {
        SendPlacedOpenRequest();
        return true;
    }
    SetPlaceMode(true);
    return false;
}

// A second call does nothing. The position set here is for the current size, and UpdateLayout
// moves the button along when the height changes.
void UIMerchantShopMakeWnd::AddLoadButton() {
    if (m_loadButton) return;
    auto button = std::make_unique<UIBasicButton>();
    button->SetCaption(kMakeLoadWidth, MsgStr(kMakeLoadCaption));
    button->SetToolTip(MsgStr(kMakeLoadTip));
    button->Move(m_w - kMakeLoadRight, m_h - kMakeButtonBottom);
    button->SetId(kLoadId);
    m_loadButton = button.get();
    AddChild(std::move(button));
}

// A row outside the items gives an empty string, so message texts can be built without testing the
// row first.
std::string UIMerchantShopMakeWnd::ItemName(int32_t row, bool full) const {
    if (row < 0 || row >= static_cast<int32_t>(m_items.size())) return {};
    const ITEM_RECORD& item = m_items[static_cast<size_t>(row)];
    if (!full) return item.GetItemName();
    std::string name;
    item.MakeFullName(name);
    return name;
}

void UIMerchantShopMakeWnd::SetPriceText(UIEditCtrl* edit, int64_t value) {
    if (!edit) return;
    SetUpColourPrice(edit, value);
    edit->SetText(SetUpCommas(value).c_str());
}

// Refill: a removed vending row moves the prices below it up one row, so
// every price stays beside its item.
void UIMerchantShopMakeWnd::Refill(int32_t removedRow) {
    // The copy is rebuilt from the start. Records with index 0 are left out, so m_items can be
    // shorter than the set-up list's count.
    m_items.clear();
    if (const CClientData* data = InstanceCClientData())
        for (int32_t i = 0; i < data->GetShopMakeItemCount(); ++i)
            if (ITEM_RECORD item = data->GetShopMakeItemAt(i); item.index != 0) m_items.push_back(std::move(item));
    const int32_t count = static_cast<int32_t>(m_items.size());
    const int32_t r = removedRow;
    // Example with prices 10, 20, 30 and row 1 removed: count is now 2, so field 1 gets the focus
    // and field 2 is switched off, then the loop moves 30 up to row 1 and leaves "0" in row 2. A
    // buying store's fields are not shifted here.
    if (m_kind == 0 && r >= 0 && r < m_rows) {
        // The watched row follows its item up. If the first row was the one removed and watched,
        // this becomes -1, no row.
        if (m_priceRow >= r) --m_priceRow;
        UIWindowMgr* windows = InstanceUIWindowMgr();
        // The last item went, so there is no price below to take its place: its field is zeroed
        // and the focus goes to the row above, or to the title when no item is left.
        if (r == count) {
            if (UIEditCtrl* edit = GetPriceEdit(r)) SetPriceText(edit, 0);
            if (windows) windows->SetFocus(r == 0 ? m_titleEdit : GetPriceEdit(r - 1));
        } else if (windows) {
            windows->SetFocus(GetPriceEdit(r));
        }
        // After the removal, count is the first row without an item, which must not take a price.
        SetUpEnableRow(GetPriceEdit(count), false);
        // Goes from the top down so that each price is read before it is overwritten. The row
        // emptied in one pass is filled by the next.
        for (int32_t i = r; i + 1 < m_rows; ++i) {
            UIEditCtrl* upper = GetPriceEdit(i);
            UIEditCtrl* lower = GetPriceEdit(i + 1);
            const std::string moved = lower->GetText();
            upper->SetText(moved.c_str());
            lower->SetText("0");
            SetUpColourPrice(upper, SetUpEditValue(upper));
            SetUpColourPrice(lower, 0);
        }
        InvalidateAll();
    }
    UpdateLayout();
    Invalidate();
}

// Sizes the window for its items and sets the scroll bar. It has to run after m_items changes,
// since the row count, range and top row all follow from it.
void UIMerchantShopMakeWnd::UpdateLayout() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!m_scrollBar || !windows) return;
    // The height of everything except the rows: title, bars and buttons.
    const int32_t b = m_baseHeight - kMakeLeastShownRows * kRowHeight;
    // As many rows as the screen has room for, but not more than the shop has and at least one.
    m_fittingRows = std::max(1, std::min((windows->GetScreenHeight() - b) / kRowHeight, std::max(m_rows, 1)));
    const int32_t items = static_cast<int32_t>(m_items.size());
    if (items >= kMakeLeastShownRows) {
        int32_t rows = m_fittingRows;
        // With room for 9 rows and 11 items, the scroll range is 2 and the top row is held between
        // 0 and 2. A top row left too far down by a removal is pulled back here.
        if (items > m_fittingRows) {
            m_scrollActive = 1;
            m_scrollBar->SetRange(items - m_fittingRows, m_fittingRows, items);
            m_topRow = std::clamp(m_topRow, 0, items - m_fittingRows);
            m_scrollBar->SetPos(m_topRow);
        } else {
            m_scrollActive = 0;
            m_topRow = 0;
            m_scrollBar->SetRange(0, m_fittingRows, items);
            rows = items;
        }
        // The resize comes first, because the controls below are placed from the new m_h.
        Resize(m_w, b + kRowHeight * rows);
        if (m_confirmBox) m_confirmBox->Move(12, m_h - kMakeCheckBottom);
        if (m_okButton) m_okButton->Move(m_w - kMakeOkRight, m_h - kMakeButtonBottom);
        if (m_cancelButton) m_cancelButton->Move(m_w - kMakeCancelRight, m_h - kMakeButtonBottom);
        if (m_loadButton) m_loadButton->Move(m_w - kMakeLoadRight, m_h - kMakeButtonBottom);
        m_scrollBar->Resize(m_scrollBar->GetWidth(), m_h - 58);
    }
    // At least four rows count as shown even when fewer hold items; drawing, hit testing and the
    // fields' visibility all use this number.
    m_shownRows = std::max(kMakeLeastShownRows, (m_h - b) / kRowHeight);
    m_scrollBar->Invalidate();
}

// Returns how many rows the list really moved. From top row 1 with a range of 2, a request for 3
// ends at row 2 and returns 1.
int32_t UIMerchantShopMakeWnd::Scroll(int32_t by) {
    const int32_t old = m_topRow;
    m_topRow += by;
    if (m_topRow == old || !m_scrollBar) {
        m_topRow = old;
        return 0;
    }
    const int32_t items = static_cast<int32_t>(m_items.size());
    const int32_t n = items - m_fittingRows;
    if (n > 0) {
        m_scrollActive = 1;
        m_scrollBar->SetRange(n, m_fittingRows, items);
        m_topRow = std::clamp(m_topRow, 0, n);
        m_scrollBar->SetPos(m_topRow);
    } else {
        m_scrollActive = 0;
        m_topRow = 0;
        m_scrollBar->SetRange(0, m_fittingRows, items);
    }
    m_scrollBar->Invalidate();
    Invalidate();
    return m_topRow - old;
}

// Three rows a step, upwards when delta is zero or more. It does nothing while all the items fit.
void UIMerchantShopMakeWnd::OnWheel(int32_t delta) {
    if (m_scrollActive) SendMsg(m_scrollBar, MSG_SCROLL_BY, delta >= 0 ? -3 : 3);
}

// Finds the item whose icon lies under a point. An empty record, index 0, means there is none, and
// callers test for that.
ITEM_RECORD UIMerchantShopMakeWnd::GetItemAt(int32_t x, int32_t y) const {
    if (x < 1 || x >= m_w - 20 || y < 27 || y >= 44 + kRowHeight * m_shownRows) return {};
    // The strip from 27 to 43 above the first row's top counts as row 0; below it, rows follow
    // every kRowHeight pixels.
    const int32_t row = y < 44 ? 0 : (y - 44) / kRowHeight;
    int32_t shown = 0;
    for (size_t i = static_cast<size_t>(std::max(m_topRow, 0)); i < m_items.size(); ++i) {
        const ITEM_RECORD& item = m_items[i];
        // Must skip the same items as OnDraw does, or the rows counted here would no longer match
        // the rows drawn.
        if (item.isDamaged != 0 && CClientData::IsPetEggItem(static_cast<uint32_t>(item.GetItemId()))) continue;
        // The row is matched over its whole width, but just the icon column, x below 35, gives the
        // item.
        if (shown++ == row) return x < 35 ? item : ITEM_RECORD{};
    }
    return {};
}

// Clicks down to y 16 belong to the title bar and go to the frame.
void UIMerchantShopMakeWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    itemwindows::DragShownEntry(GetItemAt(x, y), &CClientData::GetShopMakeItemByIndex,
                                m_kind == 1 ? DragState::KIND_VENDING_SETUP2 : DragState::KIND_VENDING_SETUP);
}

// Alt + right click sends the row back to the mirror.
void UIMerchantShopMakeWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD shown = GetItemAt(x, y);
    if (shown.index == 0) return;
    if (!SetUpAltHeld()) {
        shopwindows::ShowItemInfo(shown);
        return;
    }
    const CClientData* data = InstanceCClientData();
    CGameMode* game = itemwindows::CurrentGameMode();
    UIWindow* mirror = Partner();
    if (!data || !game || !mirror) return;
    // Read again from the set-up list so that the drag carries the entry as it is now; index 0
    // means it has gone.
    const ITEM_RECORD item = data->GetShopMakeItemByIndex(shown.index);
    if (item.index == 0) return;
    // The mirror's TakeDrop reads the current drag, so the drag has to begin before the message is
    // sent.
    game->BeginDragItem(m_kind == 1 ? DragState::KIND_VENDING_SETUP2 : DragState::KIND_VENDING_SETUP, item,
                        item.count, -1);
    mirror->SendMsg(this, MSG_TAKE_DROP);
    // With nothing focused, FocusedPriceRow returns -1, and the next WatchPrice treats a price
    // still being watched as left.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(nullptr);
}

void UIMerchantShopMakeWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!drag || (windows && windows->GetWindow(kMakeTradeWnd))) {
        UIFrameWnd::DragAndDrop(x, y, drag);
        return;
    }
    // Only vending stacks ask how many; 5 pieces open the count box, one piece goes straight in. A
    // buying store takes the item itself and asks its amount in the row.
    if (drag->kind == DragState::KIND_CART_MIRROR && drag->count != 1) {
        shopwindows::AskCount(UIItemDropCntWnd::kToVendingSetup);
        return;
    }
    // Whether the kind fits this window is not tested here: TakeDrop compares it with m_kind, and
    // on a mismatch just ends the drag.
    if (drag->kind == DragState::KIND_CART_MIRROR || drag->kind == DragState::KIND_CART_MIRROR2) {
        SendMsg(this, MSG_TAKE_DROP);
        return;
    }
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

// A dropped item: a vending row grows to at most 30,000 pieces; a new row
// takes a price from "0"; a buying row wants the item once.
void UIMerchantShopMakeWnd::TakeDrop() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CClientData* data = InstanceCClientData();
    if (drag && data && drag->kind == DragState::KIND_CART_MIRROR && m_kind == 0) {
        ITEM_RECORD item;
        item.AssignFromShopEntry(*drag);
        const int32_t held = data->GetShopMakeItemAmount(item.index);
        // With 29,500 held, a drop of 1,000 is cut to 500 and the player is told. With the row
        // already full it becomes 0, and the test below then moves nothing. The sum is made in 64
        // bits so that two large counts cannot overflow.
        if (static_cast<int64_t>(held) + item.count > kMostPiecesPerRow) {
            item.count = kMostPiecesPerRow - held;
            itempackets::ChatLine(FormatMsg(MsgStr(1705), kMostPiecesPerRow), itempackets::kRed, 0, true);
        }
        const int32_t before = data->GetShopMakeItemCount();
        // The mirror must still hold the item, and there must be a free row unless the item
        // already has one: adding to an existing row works even when all rows are taken.
        if (item.count > 0 && data->GetMirrorItemAmount(item.index) != 0 &&
            (before < m_rows || held != 0)) {
            // Both lists change by the same, possibly reduced, count, so the rest of the stack
            // stays in the mirror.
            data->AddShopMakeItem(item, false, 1);
            data->RemoveMirrorItem(item, 0, 1);
        }
        // A grown list means a new row, whose price field is opened for typing. When the pieces
        // joined an existing row, its price is left as it was.
        if (data->GetShopMakeItemCount() > before) {
            UIEditCtrl* edit = GetPriceEdit(std::min(data->GetShopMakeItemCount() - 1, kMakeVendingMostRows - 1));
            if (edit) {
                SetUpEnableRow(edit, true);
                edit->SetText("0");
                SetUpFocus(edit);
            }
        }
    } else if (drag && data && drag->kind == DragState::KIND_CART_MIRROR2 && m_kind == 1) {
        ITEM_RECORD item;
        item.AssignFromShopEntry(*drag);
        if (data->GetShopMakeItemCount() < m_rows) {
            // The mirror gives the item up only if the list accepted it; otherwise it stays there
            // and the player is told.
            if (data->AddShopMakeItem(item, true, 1))
                data->RemoveMirrorItem(item, 1, 1);
            else
                Box(MsgStr(1729));
        }
        // The last row in use, held within the five a buying store can have, so an empty list
        // gives row 0 and not -1.
        const int32_t n = std::clamp(data->GetShopMakeItemCount() - 1, 0, kMakeBuyingMostRows - 1);
        UIEditCtrl* price = GetPriceEdit(n);
        UIEditCtrl* amount = GetAmountEdit(n);
        // Fills one empty field per drop, the price before the amount. Fields that already hold a
        // text, such as their initial "0", are left alone.
        if (price && price->GetText().empty()) {
            price->SetText("0");
            SetUpFocus(price);
        } else if (amount && amount->GetText().empty()) {
            amount->SetText("0");
            SetUpFocus(amount);
        }
    }
    // Reached whether or not anything was moved, and placed last because drag is read up to here.
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

// m_asking is set for as long as the box is open, so OnProcess does not start another price check
// on top of the question.
int32_t UIMerchantShopMakeWnd::Box(const std::string& text, bool yesNo) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return 0;
    m_asking = true;
    const int32_t answer =
        windows->ShowModalMessageBox(text, yesNo ? kMakeYesNoBox : 0, 1, 0, 0, kMakeBoxCaption, 280, 120, 0);
    m_asking = false;
    return answer;
}

// Compares the focus with each price field; -1 means that the focus is elsewhere, for example in
// the title.
int32_t UIMerchantShopMakeWnd::FocusedPriceRow() const {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const UIWindow* focus = windows ? windows->GetFocus() : nullptr;
    for (size_t i = 0; focus && i < m_priceEdits.size(); ++i)
        if (m_priceEdits[i] == focus) return static_cast<int32_t>(i);
    return -1;
}

void UIMerchantShopMakeWnd::OnProcess() {
    // A buying store has no check while typing: its prices are judged when the player presses OK,
    // and here just the total is kept up to date.
    if (m_kind == 1) {
        UpdateBuyingTotal();
        return;
    }
    // No price is checked while any box waits for its answer.
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (m_asking || (windows && windows->GetCurrentMessageBox())) return;
    WatchPrice();
}

// The focused vending price is checked as it is typed: a number, shown
// with commas in the colour of its amount; past 1,000,000,000 only when
// the player says so.
void UIMerchantShopMakeWnd::WatchPrice() {
    const int32_t row = FocusedPriceRow();
    // The focus has moved, so the price that was left is settled first. CommitPriceRow makes the
    // new row the watched one if it accepts; if it refuses, the focus goes back to the old field
    // and m_priceRow stays.
    if (row != m_priceRow) {
        if (UIEditCtrl* edit = GetPriceEdit(row)) m_lastGoodPrice = edit->GetText();
        CommitPriceRow(row);
        InvalidateAll();
        return;
    }
    UIEditCtrl* edit = GetPriceEdit(row);
    if (!edit) return;
    const int32_t length = static_cast<int32_t>(edit->GetText().size());
    // Typing is noticed by a change in length. An empty field is left alone so the player can
    // clear it and start anew.
    if (length == m_lastPriceLength || length == 0) return;
    m_lastPriceLength = length;
    int64_t value = 0;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The last accepted text is put back, so one wrong key does not cost the player the whole
    // price.
    if (!ReadPriceText(edit->GetText(), value)) {
        Box(MsgStr(602));
        edit->SetText(m_lastGoodPrice.c_str());
        if (windows) windows->SetFocus(edit);
        return;
    }
    // A refusal restores the last accepted text; a yes does not keep the larger number but sets
    // the price to the maximum.
    if (value > kVendingMostPrice) {
        if (Box(MsgStr(2467), true) != kMakeYes) {
            edit->SetText(m_lastGoodPrice.c_str());
            if (windows) windows->SetFocus(edit);
            return;
        }
        value = kVendingMostPrice;
    }
    SetPriceText(edit, value);
    m_lastGoodPrice = edit->GetText();
    // Formatting changes the length, as "1000" with 4 characters becomes "1,000" with 5. The new
    // length is remembered, or the next pass would take the comma for typing.
    m_lastPriceLength = static_cast<int32_t>(m_lastGoodPrice.size());
    // The text was replaced as a whole, so the caret is put behind the last digit for the typing
    // to go on.
    edit->MoveCaretToEnd();
}

// Settles the price of the row being left and makes newRow the watched one. False means the player
// has to correct the old row, and the caller must not go on. With confirmation off, or no row
// being watched, only the row number changes.
bool UIMerchantShopMakeWnd::CommitPriceRow(int32_t newRow) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIEditCtrl* old = GetPriceEdit(m_priceRow);
    if (!old || !s_priceConfirm) {
        m_priceRow = newRow;
        return true;
    }
    // Shared by all refusals: the old price becomes 0 and its field gets the focus back, while
    // m_priceRow still names it.
    auto refuse = [&] {
        old->SetText("0");
        SetUpColourPrice(old, 0);
        SetUpFocus(old);
        return false;
    };
    int64_t value = 0;
    if (!ReadPriceText(old->GetText(), value)) {
        Box(MsgStr(602));
        return refuse();
    }
    if (value > kVendingMostPrice) {
        if (Box(MsgStr(2467), true) != kMakeYes) return refuse();
        old->SetText("1000000000");
        Invalidate();
        value = kVendingMostPrice;
    }
    // A dear price is spelled out from the message table's units.
    if (value >= SetUpMsgNumber(2476)) {
        // If the table's units were 100,000,000 and 10,000, a price of 250,000,000 would be
        // spelled as 2 of the first and 5,000 of the second. A part that comes to zero is left out
        // of the text.
        const int64_t big = SetUpMsgUnit(2474), small = SetUpMsgUnit(2476);
        std::string text = FormatMsg(MsgStr(2473), ItemName(m_priceRow, false));
        if (const int64_t q = value / big; q > 0) text += FormatMsg(MsgStr(2475), static_cast<int32_t>(q));
        if (const int64_t r = value % big / small; r > 0) text += FormatMsg(MsgStr(2477), static_cast<int32_t>(r));
        text += MsgStr(2478);
        if (Box(text, true) != kMakeYes) return refuse();
    }
    SetPriceText(old, value);
    m_priceRow = newRow;
    if (UIEditCtrl* next = GetPriceEdit(newRow)) {
        // The next field goes back to plain black while it is edited; its amount colour returns
        // when its price is next formatted.
        next->SetTextColor(0, 0, 0, -1);
        SetUpFocus(next);
    } else if (windows) {
        windows->SetFocus(nullptr);
    }
    return true;
}

// The buying store's total: every row's amount at its price with the
// commission, in 64 bits.
void UIMerchantShopMakeWnd::UpdateBuyingTotal() {
    int64_t total = 0;
    for (size_t i = 0; i < m_items.size() && i < m_priceEdits.size(); ++i) {
        std::string text = m_priceEdits[i]->GetText().substr(0, 23);
        int64_t price = 0;
        // A row whose price is no number adds nothing here; Open refuses it later with a message.
        if (!ReadPriceText(text, price)) continue;
        // Two pieces at 20,000,000 each add 42,000,000, because the commission of 1,000,000 is
        // charged on each piece.
        const int64_t amount = SetUpEditValue(GetAmountEdit(static_cast<int32_t>(i)));
        total = std::min(kMakeSaturated, total + amount * (price + Commission(price)));
    }
    if (m_totalEdit) {
        const std::string text = std::to_string(total);
        // This runs on every process step, so the field is written only when the sum has changed.
        if (m_totalEdit->GetText() != text) m_totalEdit->SetText(text.c_str());
    }
    InvalidateAll();
}

// OK: every check in turn, each refusal saying why; then the prices (and
// amounts) go into the set-up list and the game mode opens the shop, or the
// player picks its cell first.
void UIMerchantShopMakeWnd::Open() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const bool buying = m_kind == 1;
    // A chat room, or the window that sets one up, rules out a shop. A shop with place mode is
    // withdrawn through the game mode, any other set-up window is simply closed.
    if (windows && (windows->GetWindow(kMakeChatRoomWnd) || windows->GetWindow(kMakeChatRoomSetupWnd))) {
        Box(MsgStr(587));
        if (m_placeCapable)
            shopwindows::ModeMsg(buying ? kMakeBuyingCellMsg : kMakeVendingCellMsg);
        else
            windows->DeleteWindow(buying ? kBuyingId : kVendingId);
        return;
    }
    // The price still being edited has not passed its check yet. If the player refuses it, opening
    // stops here with the focus on that row.
    if (!buying && !CommitPriceRow(-1)) return;
    const int32_t count = static_cast<int32_t>(m_items.size());
    if (buying && count == 0) {
        Box(MsgStr(1724));
        return;
    }
    if (!buying && count == 0) {
        Box(MsgStr(2494));
        return;
    }
    // Both are gathered over all rows and asked about once after the loop, so several free items
    // do not raise several questions.
    bool zeroPrice = false, overLimit = false;
    for (int32_t i = 0; i < m_rows; ++i) {
        int64_t value = 0;
        if (!ReadPriceText(GetPriceEdit(i)->GetText(), value)) {
            Box(MsgStr(602));
            return;
        }
        value = std::min(value, kMakeHighest32);
        // The text of the first row past the items has been read above by now, so a wrong number
        // there is refused for both kinds. A vending shop goes on to read its other empty rows, a
        // buying store stops.
        if (i >= count) {
            if (buying) break;
            continue;
        }
        const ITEM_RECORD& item = m_items[static_cast<size_t>(i)];
        if (!buying) {
            if (item.index == 0) return;
            if (item.isIdentified == 0) {
                Box(MsgStr(603));
                return;
            }
            zeroPrice = zeroPrice || value == 0;
            // With confirmation on, CommitPriceRow has already asked about prices over the
            // maximum, so they are collected here only when it is off.
            overLimit = overLimit || (!s_priceConfirm && value > kVendingMostPrice);
        } else if (value == 0 || value > kBuyingMostPrice) {
            // A buying price must lie from 1 to kBuyingMostPrice. Unlike a vending price of 0,
            // there is no question that lets it through.
            Box(FormatMsg(MsgStr(value == 0 ? 1725 : 1726), ItemName(i, true)));
            return;
        }
    }
    if (zeroPrice && Box(MsgStr(604), true) != kMakeYes) return;
    if (overLimit && Box(MsgStr(2467), true) != kMakeYes) return;
    int64_t total = 0;
    if (buying) {
        // The first row past the items is read too: an amount typed there
        // that is no number is refused like any other.
        for (int32_t i = 0; i < m_rows; ++i) {
            int64_t amount = 0;
            if (!ReadPriceText(GetAmountEdit(i)->GetText(), amount)) {
                Box(MsgStr(602));
                return;
            }
            if (i >= count) break;
            const ITEM_RECORD& item = m_items[static_cast<size_t>(i)];
            // The amount asked for is added to the count the record already carries. The sum may
            // reach kMostHeld but not pass it, and an amount of 0 is refused.
            if (amount == 0 || amount + item.count > kMostHeld) {
                Box(FormatMsg(MsgStr(amount == 0 ? 1727 : 1728), ItemName(i, true)));
                return;
            }
        }
        // Worked out again so that the check below uses the fields as they stand now, not as they
        // were at the last process step.
        UpdateBuyingTotal();
        total = SetUpEditValue(m_totalEdit);
        // The total must be covered by the player's Dude and fit in 32 bits. When both fail, the
        // lack of Dude is the reason given.
        if (total > data->m_dude || total > kMakeHighest32) {
            itempackets::ChatLine(MsgStr(total > data->m_dude ? 3683 : 1870), kMakeRefusalColour, 0);
            return;
        }
    }
    const std::string title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    if (title.empty()) {
        Box(MsgStr(225));
        return;
    }
    if (g_wordFilter.HasForbiddenWord(title.c_str())) {
        Box(MsgStr(14));
        return;
    }
    for (int32_t i = 0; i < m_rows; ++i) {
        UIEditCtrl* price = GetPriceEdit(i);
        // An empty price would otherwise be written as 0; for this service type it is refused
        // instead.
        if (ShellServiceType() == 2 && price->GetText().empty()) {
            Box(MsgStr(602));
            return;
        }
        // From here the list holds the prices and amounts. They must be in it before either kind
        // of open request is sent, as the messages carry just the title and, for buying, the
        // total.
        data->SetShopMakeItemPrice(i, static_cast<int32_t>(std::min(SetUpEditValue(price), kMakeHighest32)));
        if (buying)
            data->SetShopMakeItemCount(i, static_cast<int32_t>(std::min(SetUpEditValue(GetAmountEdit(i)), kMakeHighest32)));
    }
    // Nothing is sent yet in this case: the request follows from ChoosePlaceCell once the player
    // confirms a cell.
    if (m_placeCapable) {
        SetPlaceMode(true);
    } else if (CGameMode* game = itemwindows::CurrentGameMode()) {
        // The 1 asks to open, where GiveUp sends 0 in its place. The total stays 0 for a vending
        // shop.
        game->SendMsg(buying ? kMakeBuyingMsg : kMakeVendingMsg, reinterpret_cast<intptr_t>(title.c_str()), 1,
                      static_cast<intptr_t>(total));
    }
    // A replay being recorded keeps the title of the shop opened.
    RecordMerchantShopText(0, title);
    if (data->m_storeBackup) data->m_storeBackup->m_title = title;
}

// Cancel: a shop waiting for its cell goes back to the set-up or is
// withdrawn; any other set-up is given up and the window closes.
void UIMerchantShopMakeWnd::GiveUp() {
    const bool buying = m_kind == 1;
    // Cancel works in two steps here: the first leaves the choice of a cell and shows the set-up
    // again, the next one withdraws the shop. The window is not closed by this method in either
    // step.
    if (m_placeCapable) {
        if (m_inPlaceMode)
            SetPlaceMode(false);
        else
            shopwindows::ModeMsg(buying ? kMakeBuyingCellMsg : kMakeVendingCellMsg);
        return;
    }
    const std::string title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    if (CGameMode* game = itemwindows::CurrentGameMode())
        game->SendMsg(buying ? kMakeBuyingMsg : kMakeVendingMsg, buying ? 0 : reinterpret_cast<intptr_t>(title.c_str()),
                      0, 0);
    // Comes after the title has been read and the message sent, since both need the window's
    // fields.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(buying ? kBuyingId : kVendingId);
}

// The load button stays off until a copy arrives and is applied.
void UIMerchantShopMakeWnd::LoadStoreBackup() {
    CClientData* data = InstanceCClientData();
    if (!data || !data->m_storeBackup) return;
    // Keeps a second request from being made while this one runs; RestoreSavedShop switches the
    // button on again, whether or not a copy was found.
    if (m_loadButton) m_loadButton->Enable(false);
    data->m_storeBackup->Load(data->m_accountId, data->m_charId, data->m_serverName, m_kind);
}

// An open note is left as it is, so pressing the button again does not make a second one.
void UIMerchantShopMakeWnd::OpenShopNote() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && !windows->GetWindow(UINoteWnd::kWindowId)) windows->MakeWindow(UINoteWnd::kWindowId);
}

void UIMerchantShopMakeWnd::RestoreSavedShop() {
    CClientData* data = InstanceCClientData();
    CMCStoreInfoBackup* backup = data ? data->m_storeBackup.get() : nullptr;
    if (!backup) return;
    // An empty title stands for no saved shop: the current set-up stays untouched and the player
    // may try again.
    if (backup->m_title.empty()) {
        if (m_loadButton) m_loadButton->Enable(true);
        return;
    }
    if (m_titleEdit) m_titleEdit->SetText(backup->m_title.c_str());
    // All rows start over, since the saved shop may have fewer items than the present one. Vending
    // fields are switched off until an item stands beside them; buying fields stay open.
    for (UIEditCtrl* price : m_priceEdits) {
        price->SetText("0");
        SetUpEnableRow(price, m_kind == 1);
    }
    // The rows placed so far go back to the mirror first.
    for (int32_t i = 0; i < data->GetShopMakeItemCount(); ++i) data->AddMirrorItem(data->GetShopMakeItemAt(i), m_kind, 0);
    // Cleared only after the rows went back to the mirror, otherwise their items would be in
    // neither list.
    data->ClearShopMakeList();
    backup->ApplyToShopMake(m_kind, m_rows);
    const std::vector<ITEM_RECORD>& saved = backup->m_items;
    // Saved rows beyond what this shop may have are dropped: 7 saved items in a shop of 5 rows
    // fill 5.
    for (size_t j = 0; j < saved.size() && static_cast<int32_t>(j) < m_rows; ++j) {
        UIEditCtrl* price = GetPriceEdit(static_cast<int32_t>(j));
        SetUpEnableRow(price, true);
        price->SelectAll();
        if (m_kind == 1) {
            // Buying prices are written as plain digits together with their amount; vending prices
            // go through SetPriceText with commas and colour.
            price->SetText(std::to_string(saved[j].price).c_str());
            if (UIEditCtrl* amount = GetAmountEdit(static_cast<int32_t>(j)))
                amount->SetText(std::to_string(saved[j].count).c_str());
        } else {
            SetPriceText(price, saved[j].price);
            m_lastPriceLength = static_cast<int32_t>(price->GetText().size());
        }
    }
    // Sent without a wparam, so Refill sees no removed row and does not shift the prices just
    // written.
    SendMsg(this, MSG_REFRESH);
    if (UIWindow* mirror = Partner()) mirror->SendMsg(this, MSG_REFRESH);
    if (m_loadButton) m_loadButton->Enable(true);
    // Has to come last, because saved refers to the backup's own vector and not to a copy.
    backup->ClearItems();
}

void UIMerchantShopMakeWnd::PrintSaleList() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    // The open request emptied the set-up list: the shop's own list holds what it sells.
    itempackets::ChatLine("======================  SALE LIST  ======================", kMakeListEdge, 0);
    for (int32_t i = 0; i < data->GetMyShopItemCount(); ++i) {
        const ITEM_RECORD item = data->GetMyShopItemAt(i);
        if (item.index == 0) continue;
        std::string name;
        item.MakeFullName(name);
        // The printed price is capped at the vending maximum, while the commission line below is
        // worked out from the price as stored.
        const int64_t price = std::min<int64_t>(item.price, kVendingMostPrice);
        itempackets::ChatLine(FormatMsg("    %s  :  %s  Dude", name, SetUpCommas(price)), kMakeListLine, 0);
        PrintCommission(item.price);
    }
    PrintListEnd(data->m_dude);
}

void UIMerchantShopMakeWnd::PrintBuyList() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    itempackets::ChatLine("======================  BUY LIST  ======================", kMakeListEdge, 0);
    // This list still comes from the set-up list, unlike the sale list, which is read from the
    // player's own shop.
    for (int32_t i = 0; i < data->GetShopMakeItemCount(); ++i) {
        const ITEM_RECORD item = data->GetShopMakeItemAt(i);
        if (item.index == 0) continue;
        // Price and amount are capped for display only; the stored record is not changed.
        const int64_t price = std::min<int64_t>(item.price, kBuyingMostPrice);
        const int64_t amount = std::min<int64_t>(item.count, kMostHeld);
        itempackets::ChatLine(FormatMsg(MsgStr(1732), item.GetItemName(), SetUpCommas(price), SetUpCommas(amount)),
                              kMakeListLine, 0);
        PrintCommission(item.price);
    }
    PrintListEnd(data->m_dude);
}

// Writes position and size into the layout record received with MSG_LAYOUT. Without a record
// nothing is saved, and a field the record lacks is skipped.
void UIMerchantShopMakeWnd::StoreInfo() {
    if (!m_layout) return;
    for (const auto& [name, value] : {std::pair<const char*, int32_t>{"X", m_x}, {"Y", m_y}, {"W", m_w}, {"H", m_h}})
        if (int32_t* field = m_layout->Field(name)) *field = value;
}

// The state is two empty marker blocks with ids of their own for each kind. Items and prices are
// not stored in it.
std::vector<uint8_t> UIMerchantShopMakeWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, m_kind == 1 ? kMakeBuyingStateBegin : kMakeVendingStateBegin, {});
    MakeTlvBlock(state, m_kind == 1 ? kMakeBuyingStateEnd : kMakeVendingStateEnd, {});
    return state;
}

void UIMerchantShopMakeWnd::OnDraw() {
    ClearDC(0xFF);
    DrawTitleBar(false, "", 0);
    DrawBody(17, m_w, nullptr);
    const int32_t barRow = DrawButtonBar(2, m_w, m_kind == 1 ? 2 : 1);
    const char* title = MsgStr(m_kind == 1 ? kMakeBuyingTitle : kMakeVendingTitle);
    // Drawn twice, first in white one pixel right and down, then in black on top, which gives the
    // title a light edge.
    TextOut(17, 4, title, 0, 0, 12, 0xFFFFFF);
    TextOut(16, 3, title, 0, 0, 12, 0);
    TextOut(2, 25, MsgStr(282), 0, 0, 12, 0);
    // Only the shown rows' edits stand in the window.
    for (int32_t i = 0; i < m_rows; ++i) {
        const bool shown = i >= m_topRow && i < m_topRow + m_shownRows;
        // Counted from the top row, so the field of item 5 stands in the second place when the
        // list starts at item 4.
        const int32_t y = kFirstRowY + kRowHeight * (i - m_topRow);
        if (UIEditCtrl* price = GetPriceEdit(i)) {
            price->SetShow(shown ? 1 : 0);
            if (shown) price->Move(m_w - kMakePriceRight, y);
        }
        // Amount fields are not hidden but moved away: 340 pixels further right, a row that is not
        // shown lies at m_w + 119, outside the window.
        if (UIEditCtrl* amount = GetAmountEdit(i))
            amount->Move(m_w - kMakeAmountShownRight + (shown ? 0 : 340), y);
    }
    // A buying store draws frames for its items and at least four; the loop's second bound still
    // keeps them within the shown rows.
    const int32_t slots = m_kind == 1 ? std::max(static_cast<int32_t>(m_items.size()), kMakeLeastShownRows)
                                      : m_shownRows;
    for (int32_t k = 0; k < slots && k < m_shownRows; ++k) {
        const int32_t y = 72 + kRowHeight * k;
        // The row's labels over its fields: the price, and for a buying shop the amount too.
        if (m_kind == 1) {
            TextOut(m_w - 155, y - 15, MsgStr(1721), 0, 0, 12, 0);
            TextOut(m_w - 176, y - 15, MsgStr(588), 0, 0, 12, 0);
        } else {
            TextOut(m_w - 165, y - 15, MsgStr(369), 0, 0, 12, 0);
        }
        DrawItemWinMid(3, y - 18);
        UIEditCtrl* price = GetPriceEdit(m_kind == 1 ? k : m_topRow + k);
        const int64_t value = SetUpEditValue(price);
        // A row with no price yet, or with a text that is no number, gets its frame and labels but
        // no amount line.
        if (value <= 0) continue;
        // What the row really costs or brings for one piece: at 20,000,000 a buyer pays 21,000,000
        // with the commission, and a seller receives 19,000,000.
        const int64_t shown = m_kind == 1 ? value + Commission(value) : value - Commission(value);
        const int32_t labelX = m_w - (m_kind == 1 ? 155 : 165);
        TextOut(labelX, y, MsgStr(3222), 0, 0, 12, 0);
        const auto [first, second] = GetDudeColor(shown);
        const std::string text = SetUpCommas(shown);
        TextOut(labelX + GetTextWidth(MsgStr(3222), 0, 0, 12, false) + 4, y, text.c_str(), 0, 0, 12,
                static_cast<uint32_t>(first), second >= 0);
    }
    if (m_kind == 0) TextOut(5, m_h - 43, MsgStr(3223), 0, 0, 12, 0xFF);
    if (m_kind == 1) DrawBuyingBar(barRow);
    int32_t k = 0;
    for (size_t i = static_cast<size_t>(std::max(m_topRow, 0)); i < m_items.size() && k < m_shownRows; ++i) {
        const ITEM_RECORD& item = m_items[i];
        // Skipped items take up no row, so k counts drawn rows and not list positions. GetItemAt
        // counts the same way and has to change together with this.
        if (item.isDamaged != 0 && CClientData::IsPetEggItem(static_cast<uint32_t>(item.GetItemId()))) continue;
        DrawItemIconWithCount(7, 48 + kRowHeight * k, item, item.isIdentified != 0, false);
        DrawItemName(*this, 39, 57 + kRowHeight * k, kMakeNameWidth, item, 12);
        ++k;
    }
}

// A buying shop's two bottom rows: the total it may spend, the player's Dude
// and weight, and the notice above them.
void UIMerchantShopMakeWnd::DrawBuyingBar(int32_t barRow) {
    const CClientData* data = InstanceCClientData();
    const char* totalLabel = MsgStr(1723);
    // Both rows are measured from the bottom edge. With a height of 300 and bars of 21, the total
    // stands at y 284 and the Dude line one bar higher at 263.
    const int32_t totalY = m_h - barRow + 5, dudeY = m_h - 2 * barRow + 5;
    const int32_t totalX = GetTextWidth(totalLabel, 0, 0, 12, false) + 10;
    // Moved on each draw, because the window's height changes with the number of items.
    if (m_totalEdit) m_totalEdit->Move(totalX, totalY);
    TextOut(5, totalY, totalLabel, 0, 0, 12, 0);
    const int32_t afterTotal = totalX + (m_totalEdit ? m_totalEdit->GetWidth() : 0) + 4;
    TextOut(afterTotal, totalY, "Dude", 0, 0, 12, 0);
    TextOut(5, dudeY, MsgStr(1722), 0, 0, 12, 0);
    const std::string dude = SetUpCommas(data ? data->m_dude : 0) + " Dude";
    TextOutRightAligned(155, dudeY, dude.c_str(), 0, 0, 12, 0);
    // The limit is at least 1, so an empty weight of 0 out of 0 is not taken for a heavy load by
    // the test below.
    const int32_t weight = data ? data->m_weight : 0, limit = data ? std::max(data->m_maxWeight, 1) : 1;
    char text[64];
    uint32_t colour = 0;
    // With place mode available just the maximum is shown, without the present weight and without
    // the warning colour.
    if (m_placeCapable) {
        std::snprintf(text, sizeof text, "Max Weight : %3d", data ? data->m_maxWeight : 0);
    } else {
        std::snprintf(text, sizeof text, "Weight : %3d / %3d", weight, data ? data->m_maxWeight : 0);
        // The colour changes from half the maximum on: 1,000 of 2,000 is marked, 999 is not.
        // Doubling in 64 bits cannot overflow.
        if (static_cast<int64_t>(weight) * 2 >= limit) colour = 0xFF;
    }
    TextOutRightAligned(m_w - 20, dudeY, text, 0, 0, 12, colour);
    TextOut(5, m_h - 72, MsgStr(3224), 0, 0, 12, 0xFF);
}

// Turns commands, scrolling, refreshes, drops and restores into calls of the methods above; other
// messages go on to the frame.
intptr_t UIMerchantShopMakeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kOkId) Open();
            if (wparam == kLoadId) LoadStoreBackup();
            if (wparam == kShopInfoId) OpenShopNote();
            if (wparam == kConfirmBoxId) s_priceConfirm = s_priceConfirm ? 0 : 1;
            if (wparam == kCancelId) {
                GiveUp();
                RecordCommand(kCancelId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
            }
            return 0;
        case MSG_SCROLL_BY: return Scroll(static_cast<int32_t>(wparam));
        case MSG_PAGE_UP: return Scroll(-3);
        case MSG_PAGE_DOWN: return Scroll(3);
        // wparam is the removed row plus one, so that 0, the default, means none: 3 removes row 2,
        // and 0 gives -1, which Refill ignores.
        case MSG_REFRESH: Refill(static_cast<int32_t>(wparam) - 1); return 0;
        case MSG_LAYOUT:
            // The pointer is kept, as StoreInfo writes back through it later, so the record must
            // outlive its use here.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            if (m_layout) {
                const int32_t* px = m_layout->Field("X");
                const int32_t* py = m_layout->Field("Y");
                // The window moves only if the record has both coordinates. The saved width and
                // height are not applied, since the height follows from the items.
                if (px && py) Move(*px, *py);
            }
            return 0;
        case MSG_TAKE_DROP: TakeDrop(); return 0;
        case kRestoreStateMsg: {
            const std::span<const uint8_t> state = RestoreStateBytes(wparam, lparam);
            const uint16_t begin = m_kind == 1 ? kMakeBuyingStateBegin : kMakeVendingStateBegin;
            const uint16_t end = m_kind == 1 ? kMakeBuyingStateEnd : kMakeVendingStateEnd;
            // The set-up is of little use without its mirror, so restoring a state that reaches
            // its end marker opens the matching mirror window too.
            if (shopwindows::StateReachesEnd(state, begin, end))
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    if (UIWindow* mirror = windows->MakeWindow(m_kind == 1 ? UIMerchantMirrorItemWnd::kBuyingMirrorId
                                                                           : UIMerchantMirrorItemWnd::kCartMirrorId))
                        mirror->SendMsg(this, MSG_REFRESH);
            return 0;
        }
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Registers the mirrors along with the two set-up windows, so one call makes the whole set of five
// available.
void RegisterShopMakeWindows() {
    UIWindowMgr::RegisterWindow(UIMerchantShopMakeWnd::kVendingId, [] { return std::make_unique<UIMerchantShopMakeWnd>(0); });
    UIWindowMgr::RegisterWindow(UIMerchantShopMakeWnd::kBuyingId, [] { return std::make_unique<UIMerchantShopMakeWnd>(1); });
    RegisterMerchantMirrorWindows();
}
