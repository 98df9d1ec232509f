#include "ui/windows/uimerchantshopmakewnd.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/uinotewnd.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kMakeVendingTitle = 224, kMakeBuyingTitle = 1720;
constexpr int32_t kMakeTitleX = 41, kMakeTitleY = 22, kMakeTitleMargin = 66, kMakeTitleChars = 36;
constexpr int32_t kMakePriceRight = 119, kMakePriceW = 94, kMakePriceChars = 14;
constexpr int32_t kMakeAmountRight = 231, kMakeAmountW = 42, kMakeAmountChars = 5;
constexpr int32_t kMakeEditH = 16, kMakeGrey = 232;
constexpr int32_t kMakeOkRight = 92, kMakeCancelRight = 46, kMakeButtonBottom = 24;
constexpr int32_t kMakeVendingMostRows = 13, kMakeBuyingMostRows = 5;
// The game mode's messages: open or give up (vending, buying), the chat room's refusal.
enum : int32_t { kMakeVendingMsg = 82, kMakeBuyingMsg = 271, kMakeVendingCellMsg = 297, kMakeBuyingCellMsg = 299 };
constexpr int32_t kMakeChatRoomWnd = 28, kMakeChatRoomSetupWnd = 27;
constexpr int64_t kMakeHighestPrice = 2147483647;
constexpr int32_t kShopInfoRight = 23, kShopInfoY = 20;
constexpr int32_t kMakeExtraWidth = 60, kMakeExtraRight = 156, kMakeExtraCaption = 3637, kMakeExtraTip = 3638;
constexpr uint32_t kMakeRefusalColour = 0x6464FF;
// "메시지", the caption of the boxes.
constexpr const char* kMakeBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

// The number of an edit's text (commas allowed); false when it is not one.
bool EditNumber(UIEditCtrl* edit, int64_t& value) {
    std::string text = (edit ? edit->GetText() : std::string()) + " ";
    if (!CClientData::CheckNumberText(text.data())) return false;
    value = std::clamp<int64_t>(std::strtoll(text.c_str(), nullptr, 10), 0, kMakeHighestPrice);
    return true;
}

}  // namespace

UIMerchantShopMakeWnd::UIMerchantShopMakeWnd(int32_t kind) : UIFrameWnd(false), m_kind(kind) {}

UIEditCtrl* UIMerchantShopMakeWnd::GetPriceEdit(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(m_priceEdits.size()) ? m_priceEdits[static_cast<size_t>(row)]
                                                                        : nullptr;
}

UIEditCtrl* UIMerchantShopMakeWnd::GetAmountEdit(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(m_amountEdits.size()) ? m_amountEdits[static_cast<size_t>(row)]
                                                                         : nullptr;
}

void UIMerchantShopMakeWnd::OnCreate(int32_t w, int32_t h) {
    const CClientData* data = InstanceCClientData();
    m_rows = m_kind == 1 ? std::min(data ? data->m_buyingRowCount : 0, kMakeBuyingMostRows)
                         : std::min(data ? data->m_vendingRowCount : 0, kMakeVendingMostRows);
    m_rows = std::max(m_rows, 0);
    auto makeEdit = [&](int32_t width, int32_t x, int32_t y, int32_t chars, const char* text) {
        // The fields pass the wheel on to the window.
        auto edit = std::make_unique<UIEditCtrlWheel>();
        edit->Create(width, kMakeEditH);
        edit->Move(x, y);
        edit->m_maxLength = chars;
        edit->SetBackColor(kMakeGrey, kMakeGrey, kMakeGrey);
        edit->SetText(text);
        UIEditCtrl* raw = edit.get();
        AddChild(std::move(edit));
        return raw;
    };
    m_titleEdit = makeEdit(w - kMakeTitleMargin, kMakeTitleX, kMakeTitleY, kMakeTitleChars, "");
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_titleEdit);
    for (int32_t i = 0; i < m_rows; ++i) {
        const int32_t y = kFirstRowY + kRowHeight * i;
        if (m_kind == 1)
            m_amountEdits.push_back(makeEdit(kMakeAmountW, w - kMakeAmountRight, y, kMakeAmountChars, "0"));
        m_priceEdits.push_back(makeEdit(kMakePriceW, w - kMakePriceRight, y, kMakePriceChars, "0"));
    }
    auto ok = npcwindows::MakeButton("btn_ok", kOkId);
    ok->Move(w - kMakeOkRight, h - kMakeButtonBottom);
    AddChild(std::move(ok));
    auto cancel = npcwindows::MakeButton("btn_cancel", kCancelId);
    cancel->Move(w - kMakeCancelRight, h - kMakeButtonBottom);
    AddChild(std::move(cancel));
    m_defaultControlId = kOkId;
    if (!controls::IsReplayPlaying())
        if (CClientData* list = InstanceCClientData()) list->ClearShopMakeList();
    SendMsg(this, MSG_REFRESH);
    // The shop information button opens the note that explains setting up a shop.
    auto info = npcwindows::MakeButtonOfLooks("basic_interface\\bt_shopinfo", "basic_interface\\bt_shopinfo",
                                              "basic_interface\\bt_shopinfo", kShopInfoId);
    info->Move(w - kShopInfoRight, kShopInfoY);
    AddChild(std::move(info));
}

void UIMerchantShopMakeWnd::SetAllowedItems(int32_t count, const std::vector<uint16_t>& values) {
    m_allowed.assign(values.begin(), values.begin() + std::clamp<size_t>(static_cast<size_t>(std::max(count, 0)), 0,
                                                                            values.size()));
}

void UIMerchantShopMakeWnd::AddExtraButton() {
    if (m_extraButton) return;
    auto button = std::make_unique<UIBasicButton>();
    button->SetCaption(kMakeExtraWidth, MsgStr(kMakeExtraCaption));
    button->SetToolTip(MsgStr(kMakeExtraTip));
    button->Move(m_w - kMakeExtraRight, m_h - kMakeButtonBottom);
    button->SetId(kExtraId);
    m_extraButton = button.get();
    AddChild(std::move(button));
}

void UIMerchantShopMakeWnd::Refill() {
    m_items.clear();
    if (const CClientData* data = InstanceCClientData())
        for (int32_t i = 0; i < data->GetShopMakeItemCount(); ++i)
            if (ITEM_RECORD item = data->GetShopMakeItemAt(i); item.index != 0) m_items.push_back(std::move(item));
    Invalidate();
}

bool UIMerchantShopMakeWnd::Box(int32_t msgId, const std::string& text) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->ShowModalMessageBox(text.empty() ? std::string(MsgStr(msgId)) : text, 0, 1, 0, 0, kMakeBoxCaption,
                                     280, 120, 0);
    return false;
}

// OK: every price (and amount) a number, a title without forbidden words;
// the prices go into the set-up list and the game mode opens the shop.
void UIMerchantShopMakeWnd::Open() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (windows && (windows->GetWindow(kMakeChatRoomWnd) || windows->GetWindow(kMakeChatRoomSetupWnd))) {
        Box(587);
        if (windows) windows->DeleteWindow(m_kind == 1 ? kBuyingId : kVendingId);
        return;
    }
    if (m_items.empty()) {
        Box(m_kind == 1 ? 1724 : 2494);
        return;
    }
    int64_t total = 0;
    std::vector<int64_t> prices, amounts;
    for (size_t i = 0; i < m_items.size() && i < m_priceEdits.size(); ++i) {
        int64_t price = 0, amount = 0;
        if (!EditNumber(m_priceEdits[i], price)) {
            Box(602);
            return;
        }
        if (m_kind == 1) {
            std::string name;
            m_items[i].MakeFullName(name);
            if (price == 0) {
                Box(0, FormatMsg(MsgStr(1725), name));
                return;
            }
            if (!EditNumber(GetAmountEdit(static_cast<int32_t>(i)), amount)) {
                Box(602);
                return;
            }
            if (amount == 0) {
                Box(0, FormatMsg(MsgStr(1727), name));
                return;
            }
            total += amount * price;
        }
        prices.push_back(price);
        amounts.push_back(amount);
    }
    if (m_kind == 1 && (total > data->m_dude || total > kMakeHighestPrice)) {
        itempackets::ChatLine(MsgStr(total > data->m_dude ? 3683 : 1870), kMakeRefusalColour, 0);
        return;
    }
    const std::string title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    if (title.empty()) {
        Box(225);
        return;
    }
    if (g_wordFilter.HasForbiddenWord(title.c_str())) {
        Box(14);
        return;
    }
    if (data->m_storeBackup) data->m_storeBackup->m_title = title;
    for (size_t i = 0; i < prices.size(); ++i) {
        data->SetShopMakeItemPrice(static_cast<int32_t>(i), static_cast<int32_t>(prices[i]));
        if (m_kind == 1) data->SetShopMakeItemCount(static_cast<int32_t>(i), static_cast<int32_t>(amounts[i]));
    }
    if (CGameMode* game = itemwindows::CurrentGameMode())
        game->SendMsg(m_kind == 1 ? kMakeBuyingMsg : kMakeVendingMsg, reinterpret_cast<intptr_t>(title.c_str()), 1,
                      static_cast<intptr_t>(total));
}

// Cancel: a shop waiting for its cell leaves the place mode; any other
// set-up is given up and the window closes.
void UIMerchantShopMakeWnd::GiveUp() {
    if (m_placeMode) {
        m_placeMode = 0;
        return;
    }
    const std::string title = m_titleEdit ? m_titleEdit->GetText() : std::string();
    shopwindows::ModeMsg(m_kind == 1 ? kMakeBuyingMsg : kMakeVendingMsg,
                         m_kind == 1 ? 0 : reinterpret_cast<intptr_t>(title.c_str()), 0);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(m_kind == 1 ? kBuyingId : kVendingId);
}

// The load button stays off until a copy arrives and is applied.
void UIMerchantShopMakeWnd::LoadStoreBackup() {
    CClientData* data = InstanceCClientData();
    if (!data || !data->m_storeBackup) return;
    if (m_extraButton) m_extraButton->Enable(false);
    data->m_storeBackup->Load(data->m_accountId, data->m_charId, data->m_serverName, m_kind);
}

void UIMerchantShopMakeWnd::OpenShopNote() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && !windows->GetWindow(UINoteWnd::kWindowId)) windows->MakeWindow(UINoteWnd::kWindowId);
}

void UIMerchantShopMakeWnd::ApplyStoreBackup() {
    CClientData* data = InstanceCClientData();
    CMCStoreInfoBackup* backup = data ? data->m_storeBackup.get() : nullptr;
    if (!backup || backup->m_title.empty()) return;
    if (m_titleEdit) m_titleEdit->SetText(backup->m_title.c_str());
    backup->ApplyToShopMake(m_kind, m_rows);
    Refill();
    const std::vector<ITEM_RECORD>& items = backup->m_items;
    for (size_t i = 0; i < items.size() && i < m_items.size(); ++i) {
        if (UIEditCtrl* price = GetPriceEdit(static_cast<int32_t>(i)))
            price->SetText(std::to_string(items[i].price).c_str());
        if (UIEditCtrl* amount = GetAmountEdit(static_cast<int32_t>(i)))
            amount->SetText(std::to_string(items[i].count).c_str());
    }
    backup->ClearItems();
    if (m_extraButton) m_extraButton->Enable(true);
}

void UIMerchantShopMakeWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    const std::string title = MsgStr(m_kind == 1 ? kMakeBuyingTitle : kMakeVendingTitle);
    TextOut(12, 3, title.c_str(), 0, 0, 12, 0);
    for (int32_t row = 0; row < m_rows; ++row) {
        const int32_t y = kFirstRowY + kRowHeight * row;
        DrawItemWinMid(4, y - 8);
        if (row >= static_cast<int32_t>(m_items.size())) continue;
        const ITEM_RECORD& item = m_items[static_cast<size_t>(row)];
        DrawItemIconWithCount(8, y - 7, item, item.isIdentified != 0, false);
        std::string name;
        item.MakeFullName(name);
        TextOut(40, y, name.c_str(), 0, 0, 12, 0);
    }
}

intptr_t UIMerchantShopMakeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                        intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kOkId) Open();
            if (wparam == kExtraId) LoadStoreBackup();
            if (wparam == kShopInfoId) OpenShopNote();
            if (wparam == kCancelId) {
                GiveUp();
                RecordCommand(kCancelId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
            }
            return 0;
        case MSG_REFRESH: Refill(); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterShopMakeWindows() {
    UIWindowMgr::RegisterWindow(UIMerchantShopMakeWnd::kVendingId, [] { return std::make_unique<UIMerchantShopMakeWnd>(0); });
    UIWindowMgr::RegisterWindow(UIMerchantShopMakeWnd::kBuyingId, [] { return std::make_unique<UIMerchantShopMakeWnd>(1); });
}
