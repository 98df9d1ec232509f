#include "ui/windows/uimerchantitemshopwnd.h"

#include <algorithm>
#include <memory>

#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/shopwindowsupport.h"

namespace {

constexpr int32_t kListTitleX = 16, kListTitleY = 2, kListTitleW = 240, kListTitleH = 15;
constexpr int32_t kListLimitX = 12, kListLimitBottom = 26, kListLimitW = 160;
constexpr int32_t kListEdge = 15, kListBarY = 14, kListNameWidth = 95;
constexpr int32_t kListCloseRight = 61, kListCloseBottom = 24;
constexpr int32_t kBrowseTitle = 227, kBrowseBuyingTitle = 1737, kMyShopTitle = 3237, kMyStoreTitle = 1734,
                  kLimitText = 1735,
                  kTimeLeftText = 2927, kOptionNameText = 2600;
constexpr uint32_t kLastMinuteMs = 60000;
// The game mode's messages of a closing shop, and the sales logs it opens.
enum : int32_t { kCloseVendingMsg = 81, kCloseBuyingMsg = 270, kEndTalkMsg = 40 };
constexpr int32_t kVendingLogWnd = 257, kBuyingLogWnd = 258;

std::string Commas(int64_t value) {
    char buffer[kFormatNumber64BufferSize];
    return FormatNumber64(value, buffer, sizeof buffer);
}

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
}

void UIMerchantListWnd::ResizeTo(int32_t w, int32_t h) {
    const int32_t width = shopwindows::SnapWidth(w), height = shopwindows::SnapHeight(h);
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

void UIMerchantListWnd::DrawList() {
    DrawPricedRows(kListNameWidth, shopwindows::CurrencyLetter(false), m_selection);
    const std::string left = RemainingText();
    if (left.empty()) return;
    const int64_t ms = static_cast<int64_t>(m_timeStamp) + m_duration - platform::timeGetTime();
    TextOut(20, m_h - 20, left.c_str(), 0, 0, 12, ms > kLastMinuteMs ? 0 : 0xFF, true);
}

void UIMerchantListWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.index == 0) return;
    ShowCellBalloon(x, y, ShopRowName(item) + " " + Commas(item.price) + " " + shopwindows::CurrencyWord(false));
}

void UIMerchantListWnd::OnRBtnDown(int32_t x, int32_t y) { ShowInfoAt(m_selection, x, y); }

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
    SendMsg(this, MSG_REFRESH);
}

void UIMerchantItemShopWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    RefillFrom(data ? data->GetMerchantShopItemCount() : 0, [data](int32_t i) { return data->GetMerchantShopItemAt(i); });
}

void UIMerchantItemShopWnd::OnDraw() { DrawList(); }

intptr_t UIMerchantItemShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    if (!TakeListMsg(message, wparam)) return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
    // The title names the seller once the shop says who it is.
    if (message == MSG_IDENTITY && m_title) {
        std::string seller;
        if (CGameMode* game = itemwindows::CurrentGameMode()) game->GetActorName(static_cast<int32_t>(m_ownerId), seller);
        const char* label = MsgStr(m_kind == 1 ? kBrowseBuyingTitle : kBrowseTitle);
        m_title->SetText((seller.empty() ? std::string(label) : FormatMsg("%s - %s", label, seller)).c_str(), 0);
    }
    return 0;
}

// ---- The player's own shop ----

void UIMerchantItemMyShopWnd::OnCreate(int32_t w, int32_t h) {
    MakeListControls(w, h, m_kind == 1 ? kMyStoreTitle : kMyShopTitle);
    auto close = npcwindows::MakeButton("btn_close", kCloseId);
    close->Move(w - kListCloseRight, h - kListCloseBottom);
    AddChild(std::move(close));
    SendMsg(this, MSG_REFRESH);
}

void UIMerchantItemMyShopWnd::Refill() {
    const CClientData* data = InstanceCClientData();
    RefillFrom(data ? data->GetMyShopItemCount() : 0, [data](int32_t i) { return data->GetMyShopItemAt(i); });
}

void UIMerchantItemMyShopWnd::OnDraw() { DrawList(); }

// Closing: a shop in place asks the server to close it; the sales log
// takes the window's place.
void UIMerchantItemMyShopWnd::CloseShop() {
    const bool buying = m_kind == 1;
    if (!m_placed) shopwindows::ModeMsg(buying ? kCloseBuyingMsg : kCloseVendingMsg);
    shopwindows::ModeMsg(kEndTalkMsg);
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

intptr_t UIMerchantItemMyShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                          intptr_t x, intptr_t y) {
    if (message == kCommandMsg) {
        RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                      static_cast<int32_t>(y));
        if (wparam == kCloseId) CloseShop();
        return 0;
    }
    if (TakeListMsg(message, wparam)) return 0;
    return UIItemBaseWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterMerchantListWindows() {
    UIWindowMgr::RegisterWindow(UIMerchantItemShopWnd::kVendingId, [] { return std::make_unique<UIMerchantItemShopWnd>(0); });
    UIWindowMgr::RegisterWindow(UIMerchantItemShopWnd::kBuyingId, [] { return std::make_unique<UIMerchantItemShopWnd>(1); });
    UIWindowMgr::RegisterWindow(UIMerchantItemMyShopWnd::kVendingId,
                                [] { return std::make_unique<UIMerchantItemMyShopWnd>(0); });
    UIWindowMgr::RegisterWindow(UIMerchantItemMyShopWnd::kBuyingId,
                                [] { return std::make_unique<UIMerchantItemMyShopWnd>(1); });
}
