#include "ui/windows/uimerchantitemshopwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiitempurchasewnd.h"
#include "ui/windows/uimerchantitemwnd.h"

namespace {

constexpr int32_t kListTitleX = 16, kListTitleY = 2, kListTitleW = 240, kListTitleH = 15;
constexpr int32_t kListLimitX = 12, kListLimitBottom = 26, kListLimitW = 160;
constexpr int32_t kListEdge = 15, kListBarY = 14, kListNameWidth = 95;
constexpr int32_t kListCloseRight = 61, kListCloseBottom = 24;
constexpr int32_t kBrowseTitle = 227, kBrowseBuyingTitle = 1737, kMyShopTitle = 3237, kMyStoreTitle = 1734,
                  kLimitText = 1735,
                  kTimeLeftText = 2927, kOptionNameText = 2600;
constexpr uint32_t kLastMinuteMs = 60000;
constexpr int32_t kListLeastRows = 4;
// The browsed shop's rows: the price and its "Z" end 18 pixels from the right
// edge; a buying shop's wanted count ends where the widest price would begin.
constexpr int32_t kBrowsePriceRight = 18, kBrowseNameX = 76, kBrowseTextDy = 12, kWantedCountText = 182;
constexpr const char* kBrowseWidestPrice = "  100,000,000Z";
constexpr uint32_t kWantedCountColour = 0xFF;
// The countdown of a buying shop pushes its limit line to the right.
constexpr int32_t kBrowseLimitBesideTimeX = 170;
// The balloon of a row pointed at beside its icon.
constexpr int32_t kBrowseRowBalloonX = 70, kBrowseRowBalloonDy = 25;
constexpr int32_t kPickNameWidth = 90;
// The own shop's balloons, its sound switch over the bottom edge and its
// countdown: a buying shop's sits lower, in the smaller font.
constexpr int32_t kMyStoreBalloonText = 1736, kMyShopOptionBalloonText = 2757;
constexpr int32_t kMySoundBottomVending = 18, kMySoundBottomBuying = 12, kMyLimitBottom = 26;
constexpr int32_t kMyTimeX = 20, kMyTimeBottom = 20, kMyTimeFont = 12;
constexpr int32_t kMyStoreTimeX = 12, kMyStoreTimeBottom = 12, kMyStoreTimeFont = 11;
// The replay blocks of the shop windows: begin and end of each, and the budgets.
constexpr uint16_t kBrowseStateBegin = 21200, kBrowseStateEnd = 21201, kBrowseBuyingStateBegin = 21250,
                   kBrowseBuyingStateEnd = 21251, kBrowseBudgetBlock = 21253;
constexpr uint16_t kPickSaleStateBegin = 21100, kPickSaleStateEnd = 21101, kPickStateBegin = 21150,
                   kPickStateEnd = 21151;
constexpr uint16_t kMyShopStateBegin = 21000, kMyShopStateEnd = 21001, kMyStoreStateBegin = 21050,
                   kMyStoreStateEnd = 21051, kMyStoreBudgetBlock = 21052;
constexpr int32_t kSoundBoxH = 12, kVendingSoundText = 2642, kBuyingSoundText = 2698, kMyShopLabel = 226;
constexpr int32_t kPlacedCloseW = 42, kPlacedCloseText = 2925, kPlacedCloseAsk = 2926, kPlacedCloseMsg = 301;
constexpr int32_t kListYesNoBox = 2, kListYes = 171;
// The game mode's messages of a closing shop, and the sales logs it opens.
enum : int32_t { kCloseVendingMsg = 81, kCloseBuyingMsg = 270, kEndTalkMsg = 40 };
constexpr int32_t kVendingLogWnd = 257, kBuyingLogWnd = 258;
// The pick from another player's shop: drags from the shop's rows (12) and
// back from the pick (13); the count box's purposes of both ways.
enum : int32_t { kDragFromShop = DragState::KIND_VENDING_SHOP, kDragFromPick = DragState::KIND_VENDING_PICK };
enum : int32_t { kCountBackToShop = 11, kCountToPick = 12, kCountToSalePick = 17 };
constexpr int32_t kPickMostPieces = 30000;
constexpr int32_t kPickPastWantText = 1739, kPickSaleCapText = 1705, kPickSaleOverflowText = 694;
constexpr int64_t kPickDudeCeiling = 2147483648LL;
constexpr int32_t kPickTitle = 228, kPickSaleTitle = 168, kPickLabelW = 160;
constexpr int32_t kPickOneOnlyText = 119, kPickPastOfferText = 1706, kPickCapText = 1704, kPickNoMoneyText = 55;
constexpr int32_t kConfirmTitleText = 2326, kConfirmAskText = 2327, kConfirmTotalText = 2328,
                  kConfirmNoteText = 2329;
constexpr int32_t kConfirmTitleW = 100, kConfirmLineX = 10, kConfirmLineW = 200, kConfirmLineH = 15;
constexpr int32_t kConfirmBuyRight = 106, kConfirmCancelRight = 61, kConfirmButtonBottom = 24;
// The game mode's messages of a pick: buying from a vending shop, selling
// to a buying store.
enum : int32_t { kBuyFromShopMsg = 83, kSellToStoreMsg = 273 };
constexpr int32_t kBuyingBudgetText = 1740;
constexpr int32_t kBuyingMirrorId = 179;
// "메시지", the caption of the shop windows' boxes.
constexpr const char* kListBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

std::string Commas(int64_t value) {
    char buffer[kFormatNumber64BufferSize];
    return FormatNumber64(value, buffer, sizeof buffer);
}

bool MerchantListAltHeld() { return (platform::GetKeyState(platform::VK_MENU) & 0x8000) != 0; }

std::string ShopRowName(const ITEM_RECORD& item) {
    std::string name;
    item.MakeFullName(name);
    if (item.isIdentified && item.optionCount > 0) return FormatMsg(MsgStr(kOptionNameText), name, item.optionCount);
    return name;
}

}  // namespace

UIMerchantListWnd::UIMerchantListWnd(int32_t kind) : m_kind(kind) {
    m_countFlag = 1;
    m_barFlag = 1;
}

void UIMerchantListWnd::MakeListControls(int32_t w, int32_t h, int32_t titleText) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(kListTitleW, kListTitleH);
    title->Move(kListTitleX, kListTitleY);
    title->SetText(MsgStr(titleText), 0);
    m_title = title.get();
    AddChild(std::move(title));
    if (m_kind == 1) {
        auto limit = std::make_unique<UIStaticText>();
        limit->Create(kListLimitW, kListTitleH);
        limit->Move(kListLimitX, h - kListLimitBottom);
        limit->SetText(FormatMsg(MsgStr(kLimitText), "0").c_str(), 0);
        m_limit = limit.get();
        AddChild(std::move(limit));
    }
    MakeGrip(UIResizer::DIR_RIGHT_BOTTOM, w - kListEdge, h - kListEdge);
    MakeScrollBar(w - kListEdge, kListBarY, h - kFrameHeight);
    m_columns = 1;
    m_visibleRows = std::max(0, (h - kFrameHeight) / 32);
    m_extraHeight = h - 32 * m_visibleRows;
}

void UIMerchantListWnd::GrowToList() {
    const int32_t rows = std::max(kListLeastRows, static_cast<int32_t>(m_items.size()));
    ResizeColumn(m_w, 32 * rows + m_extraHeight, 32 * rows);
    if (m_limit) m_limit->Move(kListLimitX, m_h - 21);
    Invalidate();
}

void UIMerchantListWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t width = shopwindows::SnapWidth(w, m_maxWidth), height = shopwindows::SnapHeight(h);
    if (width != m_w || height != m_h) {
        ResizeColumn(width, height, height - kFrameHeight);
        if (m_limit) m_limit->Move(kListLimitX, height - kListLimitBottom);
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

void UIMerchantListWnd::SetRemainingTime(uint32_t ms) {
    m_timeStamp = platform::timeGetTime();
    m_duration = ms;
}

std::string UIMerchantListWnd::RemainingText() const {
    if (m_duration == 0) return {};
    const int64_t left = static_cast<int64_t>(m_timeStamp) + m_duration - platform::timeGetTime();
    if (left <= 0) return {};
    const int64_t seconds = left / 1000;
    return FormatMsg(MsgStr(kTimeLeftText), seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

// The remaining time changes every second.
void UIMerchantListWnd::OnProcess() {
    if (m_duration != 0) Invalidate();
}

void UIMerchantListWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    ShowCellBalloon(x, y, ShopRowName(item) + " " + Commas(item.price) + " " + shopwindows::CurrencyWord(false));
}

void UIMerchantListWnd::OnRBtnDown(int32_t x, int32_t y) { ShowInfoAt(m_selection, x, y); }

// Another player's buying store keeps its budget in a block of its own
// between the tags; the own store writes none (its restore still takes one).
std::vector<uint8_t> UIMerchantListWnd::GetReplayState() {
    const auto [begin, end] = ReplayTags();
    std::vector<uint8_t> state;
    MakeTlvBlock(state, begin, {});
    if (begin == kBrowseBuyingStateBegin) MakeTlvI32Block(state, kBrowseBudgetBlock, m_budget);
    MakeTlvBlock(state, end, {});
    return state;
}

bool UIMerchantListWnd::RestoreState(intptr_t address, intptr_t count) {
    const auto [begin, end] = ReplayTags();
    int32_t budget = m_budget;
    const bool whole = shopwindows::StateReachesEnd(
        RestoreStateBytes(address, count), begin, end, [&](uint16_t tag, const uint8_t* payload, size_t size) {
            if ((tag == kBrowseBudgetBlock || tag == kMyStoreBudgetBlock) && size >= 4)
                budget = static_cast<int32_t>(payload[0] | payload[1] << 8 | payload[2] << 16 |
                                              static_cast<uint32_t>(payload[3]) << 24);
        });
    if (!whole) return false;
    if (budget != m_budget) TakeListMsg(MSG_BUDGET, budget);
    return true;
}

bool UIMerchantListWnd::TakeListMsg(int32_t message, intptr_t wparam) {
    switch (message) {
        case MSG_REFRESH: Refill(); return true;
        case MSG_IDENTITY: m_ownerId = static_cast<uint32_t>(wparam); return true;
        case MSG_BUDGET:
            m_budget = static_cast<int32_t>(wparam);
            if (m_limit) m_limit->SetText(FormatMsg(MsgStr(kLimitText), Commas(m_budget)).c_str(), 0);
            Invalidate();
            return true;
        case windowmsg::LAYOUT_RECORD: ApplyLayout(reinterpret_cast<LayoutRecord*>(wparam)); return true;
        default: return false;
    }
}

// ---- Another player's shop ----

void UIMerchantItemShopWnd::OnCreate(int32_t w, int32_t h) {
    MakeListControls(w, h, m_kind == 1 ? kBrowseBuyingTitle : kBrowseTitle);
    // The title is drawn with the seller's name, and its shadow, by OnDraw.
    if (m_title) m_title->SetShow(0);
    SendMsg(this, MSG_REFRESH);
}

void UIMerchantItemShopWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    RefillFrom(data ? data->GetMerchantShopItemCount() : 0, [data](int32_t i) { return data->GetMerchantShopItemAt(i); });
    GrowToList();
}

// The countdown and the seller's name both wait for later frames.
void UIMerchantItemShopWnd::OnProcess() { Invalidate(); }

std::string UIMerchantItemShopWnd::TitleText(bool* nameKnown) const {
    std::string seller;
    if (CGameMode* game = itemwindows::CurrentGameMode()) game->GetActorName(static_cast<int32_t>(m_ownerId), seller);
    if (nameKnown) *nameKnown = !seller.empty();
    const char* label = MsgStr(m_kind == 1 ? kBrowseBuyingTitle : kBrowseTitle);
    return seller.empty() ? std::string(label) : FormatMsg("%s - %s", label, seller);
}

void UIMerchantItemShopWnd::OnDraw() {
    DrawRows(m_selection, [this](const ITEM_RECORD& item, int32_t top) {
        const int32_t y = top + kBrowseTextDy, right = m_w - kBrowsePriceRight;
        TextOutRightAligned(right, y, "Z", 1, 0, 12, 0);
        const std::string price = " " + Commas(item.price) + " ";
        const int32_t priceLeft = right - GetTextWidth("Z", 1, 0, 12, false) -
                                  GetTextWidth(price.c_str(), static_cast<int32_t>(price.size()), 0, 12, false);
        TextOutDude(item.price, price.c_str(), priceLeft, y);
        if (m_kind == 1) {
            const std::string wanted = FormatMsg(MsgStr(kWantedCountText), item.count);
            const int32_t end = right - GetTextWidth(kBrowseWidestPrice, static_cast<int32_t>(std::strlen(kBrowseWidestPrice)),
                                                     0, 12, false);
            TextOutRightAligned(end, y, wanted.c_str(), static_cast<int32_t>(wanted.size()), 0, 12, kWantedCountColour);
        }
        DrawItemName(*this, kBrowseNameX, y, std::max(0, priceLeft - kBrowseNameX), item, 12);
    });
    if (m_h == kGridY) return;
    bool nameKnown = false;
    const std::string title = TitleText(&nameKnown);
    TextOut(kListTitleX + 1, kListTitleY + 1, title.c_str(), static_cast<int32_t>(title.size()), 0, 12, 0xFFFFFF);
    TextOut(kListTitleX, kListTitleY, title.c_str(), static_cast<int32_t>(title.size()), 0, 12, 0);
    // The seller's name may come with a later packet: ask again.
    if (!nameKnown)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostInvalidate(this);
    const std::string left = RemainingText();
    if (left.empty()) return;
    const int64_t ms = static_cast<int64_t>(m_timeStamp) + m_duration - platform::timeGetTime();
    TextOut(20, m_h - 20, left.c_str(), 0, 0, 12, ms > kLastMinuteMs ? 0 : 0xFF);
    if (m_limit) m_limit->Move(kBrowseLimitBesideTimeX, m_h - 20);
}

void UIMerchantItemShopWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kGridY) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // A buying shop's rows only show what it wants.
    if (m_kind != 0) return;
    SelectAt(m_selection, x, y);
    const ITEM_RECORD entry = GetItemByListIndex(m_selection);
    if (CGameMode* game = itemwindows::CurrentGameMode(); game && entry.index != 0)
        game->BeginDragItem(kDragFromShop, entry, 1, -1);
}

void UIMerchantItemShopWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD icon = GetItemAt(x, y);
    if (icon.index != 0) {
        ShowCellBalloon(x, y, ShopRowName(icon), CClientData::GetItemNameColor(icon));
        return;
    }
    const int32_t listIndex = GetItemIndexAt(x, y);
    if (listIndex < 0) return;
    const ITEM_RECORD item = GetItemByListIndex(listIndex);
    if (item.index == 0) return;
    const int32_t row = (y - kGridY) / 32;
    controls::ShowBalloonAt(*this, ShopRowName(item), kBrowseRowBalloonX, 32 * row + kBrowseRowBalloonDy,
                            CClientData::GetItemNameColor(item));
}

void UIMerchantItemShopWnd::OnRBtnDown(int32_t x, int32_t y) {
    SelectAt(m_selection, x, y);
    const ITEM_RECORD entry = GetItemByListIndex(m_selection);
    if (entry.index == 0) return;
    if (!MerchantListAltHeld()) {
        shopwindows::ShowItemInfo(entry);
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* pick = windows ? windows->GetWindow(UIMerchantItemPurchaseWnd::kVendingId) : nullptr;
    CGameMode* game = itemwindows::CurrentGameMode();
    if (!pick || !game) return;
    game->BeginDragItem(kDragFromShop, entry, entry.count, -1);
    pick->SendMsg(this, shopwindows::MSG_TAKE_DROP);
}

void UIMerchantItemShopWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    if (!drag || m_kind != 0 || drag->kind != kDragFromPick || shopwindows::TradeWindowOpen()) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        return;
    }
    if (drag->count == 1)
        SendMsg(this, shopwindows::MSG_TAKE_DROP);
    else
        shopwindows::AskCount(kCountBackToShop);
}

intptr_t UIMerchantItemShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    // A row dragged back: its count leaves the pick.
    if (message == shopwindows::MSG_TAKE_DROP) {
        const DRAG_INFO* drag = itemwindows::CurrentDrag();
        CClientData* data = InstanceCClientData();
        if (m_kind == 0 && drag && data && drag->kind == kDragFromPick) {
            ITEM_RECORD item;
            item.AssignFromShopEntry(*drag);
            data->RemoveMerchantBuyItem(item);
            if (UIWindowMgr* windows = InstanceUIWindowMgr())
                if (UIWindow* pick = windows->GetWindow(UIMerchantItemPurchaseWnd::kVendingId))
                    pick->SendMsg(this, MSG_REFRESH);
            Refill();
        }
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        return 0;
    }
    if (message == kRestoreStateMsg) {
        RestoreState(wparam, lparam);
        return 0;
    }
    if (!TakeListMsg(message, wparam)) return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
    if (message == MSG_BUDGET && m_limit) m_limit->Move(kListLimitX, m_h - 21);
    return 0;
}

std::pair<uint16_t, uint16_t> UIMerchantItemShopWnd::ReplayTags() const {
    return m_kind == 1 ? std::pair{kBrowseBuyingStateBegin, kBrowseBuyingStateEnd}
                       : std::pair{kBrowseStateBegin, kBrowseStateEnd};
}

// ---- The player's own shop ----

std::pair<uint16_t, uint16_t> UIMerchantItemMyShopWnd::ReplayTags() const {
    return m_kind == 1 ? std::pair{kMyStoreStateBegin, kMyStoreStateEnd} : std::pair{kMyShopStateBegin, kMyShopStateEnd};
}

void UIMerchantItemMyShopWnd::OnCreate(int32_t w, int32_t h) {
    MakeListControls(w, h, m_kind == 1 ? kMyStoreTitle : kMyShopTitle);
    if (m_title) m_title->SetFont(0, 12, 1, 0);
    // The own shop shows its items in a grid, not in priced rows.
    m_columns = std::max(1, (w - kGridX) / 32);
    auto sound = std::make_unique<UICheckBox>();
    sound->Create(kListTitleW, kSoundBoxH);
    sound->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                            MsgStr(m_kind == 1 ? kBuyingSoundText : kVendingSoundText));
    sound->FitToText();
    sound->Move(kListLimitX, h - (m_kind == 1 ? 12 : 18));
    sound->SetCheckNoNotify(s_saleSound);
    m_soundBox = sound.get();
    AddChild(std::move(sound));
    auto close = npcwindows::MakeButton("btn_close", kCloseId);
    close->Move(w - kListCloseRight, h - kListCloseBottom);
    m_closeButton = close.get();
    AddChild(std::move(close));
    SendMsg(this, MSG_REFRESH);
}

void UIMerchantItemMyShopWnd::OnProcess() { Invalidate(); }

void UIMerchantItemMyShopWnd::PlaceBottomControls() {
    if (m_soundBox) m_soundBox->Move(kListLimitX, m_h - (m_kind == 1 ? kMySoundBottomBuying : kMySoundBottomVending));
    if (m_closeButton) m_closeButton->Move(m_w - kListCloseRight, m_h - kListCloseBottom);
    if (m_limit) m_limit->Move(kListLimitX, m_h - kMyLimitBottom);
}

void UIMerchantItemMyShopWnd::ResizeTo(int32_t w, int32_t h) {
    int32_t width = w, height = h;
    UIMerchantItemWnd::SnapCartSize(width, height);
    if (ResizeGrid(width, height, kListBarY)) PlaceBottomControls();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

void UIMerchantItemMyShopWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kGridY) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMerchantItemMyShopWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    std::string text;
    if (m_kind == 1)
        text = FormatMsg(MsgStr(kMyStoreBalloonText), name, Commas(item.price), item.count);
    else if (item.isIdentified != 0 && item.optionCount > 0)
        text = FormatMsg(MsgStr(kMyShopOptionBalloonText), name, item.optionCount, Commas(item.price));
    else
        text = FormatMsg("%s %s Dude", name, Commas(item.price));
    ShowCellBalloon(x, y, text, CClientData::GetItemNameColor(item));
}

void UIMerchantItemMyShopWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index != 0) shopwindows::ShowItemInfo(item);
}

void UIMerchantItemMyShopWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    RefillFrom(data ? data->GetMyShopItemCount() : 0, [data](int32_t i) { return data->GetMyShopItemAt(i); });
}

void UIMerchantItemMyShopWnd::OnDraw() {
    UIItemBaseWnd::OnDraw();
    const std::string left = RemainingText();
    if (left.empty()) return;
    const int64_t ms = static_cast<int64_t>(m_timeStamp) + m_duration - platform::timeGetTime();
    const uint32_t colour = ms > kLastMinuteMs ? 0 : 0xFF;
    if (m_kind == 1)
        TextOut(kMyStoreTimeX, m_h - kMyStoreTimeBottom, left.c_str(), 0, 0, kMyStoreTimeFont, colour, true);
    else
        TextOut(kMyTimeX, m_h - kMyTimeBottom, left.c_str(), 0, 0, kMyTimeFont, colour, true);
}

// Closing: a shop in place asks the server to close it; the sales log
// takes the window's place.
void UIMerchantItemMyShopWnd::CloseShop() {
    const bool buying = m_kind == 1;
    if (!m_placed) shopwindows::ModeMsg(buying ? kCloseBuyingMsg : kCloseVendingMsg);
    shopwindows::ModeMsg(kEndTalkMsg);
    // The closed shop is kept on the web for the next set-up; a shop the
    // server stood on its cell is not.
    if (!m_placed)
        if (CClientData* data = InstanceCClientData(); data && data->m_storeBackup) data->m_storeBackup->Save(m_kind);
    if (CClientData* data = InstanceCClientData()) data->ClearMyShopItems();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const int32_t x = m_x, y = m_y;
    const bool placed = m_placed != 0;
    windows->DeleteWindow(buying ? kBuyingId : kVendingId);
    if (placed) return;
    if (UIWindow* log = windows->MakeWindow(buying ? kBuyingLogWnd : kVendingLogWnd)) {
        log->SetShow(1);
        log->Move(x, y);
    }
}

void UIMerchantItemMyShopWnd::UsePlacedShopButton() {
    if (!m_placed) {
        auto button = std::make_unique<UIBasicButton>();
        button->SetCaption(kPlacedCloseW, MsgStr(kPlacedCloseText));
        button->Move(m_w - button->GetWidth() - 66, m_h - kListCloseBottom);
        button->SetId(kPlacedCloseId);
        AddChild(std::move(button));
    }
    m_placed = 1;
    s_saleSound = 0;
    if (m_soundBox) {
        m_soundBox->SetCheckNoNotify(0);
        m_soundBox->SetHidden(true);
    }
    Invalidate();
}

// A shop on a cell closes only when the player says so.
void UIMerchantItemMyShopWnd::ClosePlacedShop() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || windows->ShowModalMessageBox(MsgStr(kPlacedCloseAsk), kListYesNoBox, 1, 0, 0, kListBoxCaption,
                                                 280, 120, 0) != kListYes)
        return;
    shopwindows::ModeMsg(kPlacedCloseMsg, m_ownerId);
    shopwindows::ModeMsg(kEndTalkMsg);
    windows->DeleteWindow(m_kind == 1 ? kBuyingId : kVendingId);
}

intptr_t UIMerchantItemMyShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                          intptr_t x, intptr_t y) {
    if (message == kCommandMsg) {
        RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                      static_cast<int32_t>(y));
        if (wparam == kCloseId) CloseShop();
        if (wparam == kSoundBoxId) s_saleSound = s_saleSound ? 0 : 1;
        if (wparam == kPlacedCloseId) ClosePlacedShop();
        return 0;
    }
    if (message == kRestoreStateMsg) {
        if (RestoreState(wparam, lparam)) {
            Refill();
            SendMsg(this, MSG_SHOP_TITLE);
        }
        return 0;
    }
    if (message == MSG_GRIP) {
        if (wparam == kGripCorner) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
        return 0;
    }
    if (message == MSG_SHOP_TITLE) {
        const CClientData* data = InstanceCClientData();
        if (m_title)
            m_title->SetText(FormatMsg("%s : %s", MsgStr(m_kind == 1 ? kMyStoreTitle : kMyShopLabel),
                                       data ? data->m_myShopTitle : std::string())
                                 .c_str(),
                             0);
        return 0;
    }
    if (TakeListMsg(message, wparam)) {
        if (message == MSG_BUDGET && m_limit) m_limit->Move(kListLimitX, m_h - kMyLimitBottom);
        return 0;
    }
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- The pick from another player's shop ----

std::pair<uint16_t, uint16_t> UIMerchantItemPurchaseWnd::ReplayTags() const {
    return m_kind == 1 ? std::pair{kPickSaleStateBegin, kPickSaleStateEnd} : std::pair{kPickStateBegin, kPickStateEnd};
}

UIMerchantItemPurchaseWnd::UIMerchantItemPurchaseWnd(int32_t kind) : UIMerchantListWnd(kind) {
    if (CClientData* data = InstanceCClientData()) data->ClearMerchantBuyItems();
}

void UIMerchantItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    MakeCartControls(w, h, h - kFrameHeight, m_kind == 1 ? kPickSaleTitle : kPickTitle, kPickLabelW,
                     m_kind == 1 ? "btn_sell" : "btn_buy", kBuyId);
    SendMsg(this, MSG_REFRESH);
}

void UIMerchantItemPurchaseWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    RefillFrom(data ? data->GetMerchantBuyItemCount() : 0, [data](int32_t i) { return data->GetMerchantBuyItemAt(i); });
    if (m_total) m_total->SetTextFitWidth(shopwindows::TotalText(ItemsTotal(), shopwindows::CurrencyWord(false)).c_str());
    GrowToList();
    PlaceCartBottom();
}

void UIMerchantItemPurchaseWnd::ResizeTo(int32_t w, int32_t h) {
    UIMerchantListWnd::ResizeTo(w, h);
    PlaceCartBottom();
}

void UIMerchantItemPurchaseWnd::OnDraw() {
    DrawPricedRows(kPickNameWidth, shopwindows::CurrencyWord(false), m_selection);
}

void UIMerchantItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (!PressSelects(m_selection, x, y, kGridY)) return;
    ITEM_RECORD entry = GetItemByListIndex(m_selection);
    if (const CClientData* data = InstanceCClientData(); data && entry.index != 0)
        if (const ITEM_RECORD picked = data->FindMerchantBuyItem(entry.itemIdText); picked.index != 0) entry = picked;
    if (CGameMode* game = itemwindows::CurrentGameMode(); game && entry.index != 0)
        game->BeginDragItem(m_kind == 1 ? int32_t{DragState::KIND_VENDING_PICK2} : int32_t{kDragFromPick}, entry, entry.count, -1);
}

void UIMerchantItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    std::string name;
    item.MakeFullName(name);
    ShowCellBalloon(x, y, FormatMsg("%s %d %s %s Dude", name, item.count, MsgStr(588), Commas(item.price)),
                    CClientData::GetItemNameColor(item));
}

void UIMerchantItemPurchaseWnd::OnRBtnDown(int32_t x, int32_t y) {
    SelectAt(m_selection, x, y);
    const ITEM_RECORD entry = GetItemByListIndex(m_selection);
    if (entry.index == 0) return;
    if (!MerchantListAltHeld()) {
        shopwindows::ShowItemInfo(entry);
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* shop = windows ? windows->GetWindow(UIMerchantItemShopWnd::kVendingId) : nullptr;
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    if (!shop || !game || !data) return;
    const ITEM_RECORD picked = data->FindMerchantBuyItem(entry.itemIdText);
    if (picked.index == 0) return;
    game->BeginDragItem(kDragFromPick, picked, picked.count, -1);
    shop->SendMsg(this, shopwindows::MSG_TAKE_DROP);
}

// Rows of the vending shop: a piece that never stacks goes at once (and
// only once); a stack asks how many.
void UIMerchantItemPurchaseWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    const CClientData* data = InstanceCClientData();
    // A buying store's pick takes the player's items from the mirror beside it.
    if (drag && data && m_kind == 1 && drag->kind == DragState::KIND_CART_MIRROR3 && !shopwindows::TradeWindowOpen()) {
        if (drag->count < 2)
            SendMsg(this, shopwindows::MSG_TAKE_DROP);
        else
            shopwindows::AskCount(kCountToSalePick);
        return;
    }
    if (!drag || !data || m_kind != 0 || drag->kind != kDragFromShop || shopwindows::TradeWindowOpen()) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        return;
    }
    if (!UIItemPurchaseWnd::IsSinglePieceType(drag->itemType)) {
        shopwindows::AskCount(kCountToPick);
        return;
    }
    if (data->GetMerchantBuyItemByIndex(drag->index).index != 0) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        shopwindows::RefusalLine(MsgStr(kPickOneOnlyText));
        return;
    }
    SendMsg(this, shopwindows::MSG_TAKE_DROP);
}

// The wanted count is cut to what the shop offers beyond the pick and to
// the most pieces of one row; the pick must stay within the player's money.
void UIMerchantItemPurchaseWnd::TakeDrop() {
    const DRAG_INFO* drag = itemwindows::CurrentDrag();
    CClientData* data = InstanceCClientData();
    const int32_t expected = m_kind == 1 ? int32_t{DragState::KIND_CART_MIRROR3} : int32_t{kDragFromShop};
    if (!drag || !data || drag->kind != expected) {
        shopwindows::ModeMsg(shopwindows::kModeEndDrag);
        return;
    }
    // A vending shop's row is found by its index, a buying store's want by
    // the item id (the player's item has an index of its own).
    ITEM_RECORD dropped;
    dropped.AssignFromShopEntry(*drag);
    ITEM_RECORD offer;
    for (int32_t i = 0; i < data->GetMerchantShopItemCount() && offer.index == 0; ++i) {
        const ITEM_RECORD entry = data->GetMerchantShopItemAt(i);
        if (m_kind == 0 ? entry.index == drag->index : entry.GetItemId() == dropped.GetItemId()) offer = entry;
    }
    const int64_t held = data->GetMerchantBuyItemAmountByIndex(drag->index);
    const int64_t offered = offer.index != 0 ? offer.count : 0;
    int64_t wanted = drag->count;
    if (wanted + held > offered) {
        wanted = offered - held;
        shopwindows::RefusalLine(
            FormatMsg(MsgStr(m_kind == 1 ? kPickPastWantText : kPickPastOfferText), static_cast<int32_t>(offered)));
    }
    if (held + wanted > kPickMostPieces) {
        wanted = kPickMostPieces - held;
        shopwindows::RefusalLine(FormatMsg(MsgStr(m_kind == 1 ? kPickSaleCapText : kPickCapText), kPickMostPieces));
    }
    if (wanted > 0) {
        const int64_t total = data->GetMerchantBuyTotalPrice();
        if (m_kind == 0) {
            if (total + wanted * offer.price > data->m_dude) {
                shopwindows::RefusalLine(MsgStr(kPickNoMoneyText));
            } else {
                offer.count = static_cast<int32_t>(wanted);
                data->AddMerchantBuyItem(offer);
                Refill();
            }
        } else if (total + data->m_dude + wanted * offer.price < kPickDudeCeiling) {
            // What the player holds after the sale must stay a 32-bit amount.
            dropped.count = static_cast<int32_t>(wanted);
            dropped.price = dropped.secondAmount = offer.price;
            data->AddMerchantBuyItem(dropped);
            data->RemoveMirrorItem(dropped, 2, 1);
            Refill();
        } else {
            shopwindows::RefusalLine(MsgStr(kPickSaleOverflowText));
        }
    }
    shopwindows::ModeMsg(shopwindows::kModeEndDrag);
}

void UIMerchantItemPurchaseWnd::OnControl(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const bool buying = m_kind == 1;
    const uint32_t sellerId = m_ownerId, storeId = m_storeId;
    const std::vector<int32_t> shopWindows =
        buying ? std::vector<int32_t>{UIMerchantItemShopWnd::kBuyingId, kBuyingId, kBuyingMirrorId}
               : std::vector<int32_t>{UIMerchantItemShopWnd::kVendingId, kVendingId};
    if (controlId == kCancelId) {
        if (windows)
            for (int32_t id : shopWindows) windows->DeleteWindow(id);
        shopwindows::ModeMsg(kEndTalkMsg);
        if (CClientData* data = InstanceCClientData()) data->ClearMerchantShopLists();
        return;
    }
    if (controlId != kBuyId) return;
    if (buying) {
        // The sale must stay within what the store has left to spend.
        const auto* store =
            dynamic_cast<const UIMerchantListWnd*>(windows ? windows->GetWindow(UIMerchantItemShopWnd::kBuyingId) : nullptr);
        if (store && store->GetBudget() < ItemsTotal()) {
            if (windows) windows->ShowModalMessageBox(MsgStr(kBuyingBudgetText), 0, 1, 0, 0, kListBoxCaption, 280, 120, 0);
            return;
        }
        shopwindows::ModeMsg(kSellToStoreMsg, sellerId, storeId);
    } else if (auto* confirm = dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(
                   windows ? windows->MakeWindow(UIMerchantItemPurchaseMSGWnd::kWindowId) : nullptr)) {
        confirm->SetPurchase(sellerId, storeId);
    }
    // The end of the talk closes this window too: nothing of it is used after.
    shopwindows::ModeMsg(kEndTalkMsg);
    if (windows)
        for (int32_t id : shopWindows) windows->DeleteWindow(id);
}

intptr_t UIMerchantItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                            intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg: OnControl(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case MSG_IDENTITY:
            m_ownerId = static_cast<uint32_t>(wparam);
            m_storeId = static_cast<uint32_t>(lparam);
            return 0;
        case shopwindows::MSG_TAKE_DROP: TakeDrop(); return 0;
        case kRestoreStateMsg:
            // A replayed sale to a buying store keeps no partner: its end
            // leaves the ids empty; a replayed pick shows its selection.
            if (!RestoreState(wparam, lparam)) return 0;
            if (m_kind == 1)
                SendMsg(this, MSG_IDENTITY);
            else
                Refill();
            return 0;
        default: break;
    }
    if (TakeListMsg(message, wparam)) return 0;
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- The vending purchase's confirmation ----

void UIMerchantItemPurchaseMSGWnd::OnCreate(int32_t w, int32_t h) {
    auto title = std::make_unique<UIStaticText>();
    title->Create(kConfirmTitleW, kListTitleH);
    title->Move(kListTitleX, kListTitleY);
    title->SetText(MsgStr(kConfirmTitleText), 1);
    AddChild(std::move(title));
    const struct {
        const char* stem;
        int32_t id, right;
    } buttons[] = {{"btn_buy", kBuyId, kConfirmBuyRight}, {"btn_cancel", kCancelId, kConfirmCancelRight}};
    for (const auto& b : buttons) {
        auto button = npcwindows::MakeButton(b.stem, b.id);
        button->Move(w - b.right, h - kConfirmButtonBottom);
        AddChild(std::move(button));
    }
    const std::string texts[3] = {MsgStr(kConfirmAskText), "", MsgStr(kConfirmNoteText)};
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_unique<UIStaticText>();
        line->Create(kConfirmLineW, kConfirmLineH);
        line->Move(kConfirmLineX, 20 * (i + 1));
        line->SetText(texts[i].c_str(), 0);
        m_lines[i] = line.get();
        AddChild(std::move(line));
    }
    m_defaultControlId = kBuyId;
}

void UIMerchantItemPurchaseMSGWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawTitleBar(false, "", m_w);
    DrawButtonBar(2, m_w, 1);
}

void UIMerchantItemPurchaseMSGWnd::SetPurchase(uint32_t sellerId, uint32_t storeId) {
    m_sellerId = sellerId;
    m_storeId = storeId;
    const CClientData* data = InstanceCClientData();
    const int64_t total = data ? data->GetMerchantBuyTotalPrice() : 0;
    if (m_lines[1]) m_lines[1]->SetText((Commas(total) + MsgStr(kConfirmTotalText)).c_str(), 0);
    Invalidate();
}

const std::string& UIMerchantItemPurchaseMSGWnd::GetTotalText() const {
    static const std::string kNone;
    return m_lines[1] ? m_lines[1]->GetText() : kNone;
}

intptr_t UIMerchantItemPurchaseMSGWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                               intptr_t x, intptr_t y) {
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    if (wparam != kBuyId && wparam != kCancelId) return 0;
    if (wparam == kBuyId) shopwindows::ModeMsg(kBuyFromShopMsg, m_sellerId, m_storeId);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
    if (CClientData* data = InstanceCClientData()) data->ClearMerchantShopLists();
    return 0;
}

void RegisterMerchantListWindows() {
    UIWindowMgr::RegisterWindow(UIMerchantItemShopWnd::kVendingId, [] { return std::make_unique<UIMerchantItemShopWnd>(0); });
    UIWindowMgr::RegisterWindow(UIMerchantItemShopWnd::kBuyingId, [] { return std::make_unique<UIMerchantItemShopWnd>(1); });
    UIWindowMgr::RegisterWindow(UIMerchantItemMyShopWnd::kVendingId,
                                [] { return std::make_unique<UIMerchantItemMyShopWnd>(0); });
    UIWindowMgr::RegisterWindow(UIMerchantItemMyShopWnd::kBuyingId,
                                [] { return std::make_unique<UIMerchantItemMyShopWnd>(1); });
    UIWindowMgr::RegisterWindow(UIMerchantItemPurchaseWnd::kVendingId,
                                [] { return std::make_unique<UIMerchantItemPurchaseWnd>(0); });
    UIWindowMgr::RegisterWindow(UIMerchantItemPurchaseWnd::kBuyingId,
                                [] { return std::make_unique<UIMerchantItemPurchaseWnd>(1); });
    UIWindowMgr::RegisterWindow(UIMerchantItemPurchaseMSGWnd::kWindowId,
                                [] { return std::make_unique<UIMerchantItemPurchaseMSGWnd>(); });
}
