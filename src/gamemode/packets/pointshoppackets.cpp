// The shops that sell for points and the stock-limited shop, and the cash
// shop's time-limited sales: the lists fill the client data's NPC shop list
// and the shop windows; the sale notices mark the sale tab's item and say so
// in the chat and the announcement balloon.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/logincashcategory.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/priceditementry.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/itempacketlines.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiparashopwnds.h"

// The handler operations of this file (the packet id table reaches them
// through the routines at the end).
void RecvPointShopList(CGameMode& mode, std::span<const uint8_t> packet);
void RecvPointShopResult(CGameMode& mode, std::span<const uint8_t> packet);
void RecvStockShopList(CGameMode& mode, int32_t count, std::span<const uint8_t> records);
void RecvStockShopResult(CGameMode& mode, int32_t flag, int32_t count, std::span<const uint8_t> records);
void RecvCashSaleStart(CGameMode& mode, std::span<const uint8_t> packet);
void RecvCashSaleEnd(CGameMode& mode, std::span<const uint8_t> packet);

namespace {

enum : int32_t {
    kPointShopWnd = 22,
    kPointBuyWnd = 23,
    kPointCashWnd = 184,
    kStockShopWnd = 254,
    kStockBuyWnd = 255,
    kStockResultWnd = 256,
    kPointCashShopWnd = 318,
};
enum : int32_t { kPointRefreshMsg = 23, kPointModeMsg = 36 };
constexpr int32_t kSaleTab = 8;
// The stock-limited shop's result window: its height for up to two lines, and
// a row for every line once there are more.
constexpr int32_t kStockResultHeight = 120, kStockResultRow = 32, kStockResultFewLines = 2;
// A sale's mark in a cash shop item (0xFFFF: none).
constexpr uint16_t kSaleOn = 8, kSaleOff = 0xFFFF;
constexpr uint32_t kSaleLineColour = 0x00FFFF, kSaleStartBalloon = 0x62B0FF, kSaleEndBalloon = 0xFF3200;
// Said (red) to an account of the partner portal instead of the points shop.
constexpr const char* kPartnerNoPointShopText = "Accounts of the partner portal can no longer buy paid items.";

UIWindowMgr* PointWindows() { return InstanceUIWindowMgr(); }
UIWindow* OpenWindow(int32_t id) { return PointWindows() ? PointWindows()->GetWindow(id) : nullptr; }

void ModeAndRefresh(int32_t id, intptr_t first, intptr_t second) {
    if (UIWindow* window = PointWindows() ? PointWindows()->MakeWindow(id) : nullptr) {
        window->SendMsg(nullptr, kPointModeMsg, first, second);
        window->SendMsg(nullptr, kPointRefreshMsg);
    }
}

void RefreshCashShop() {
    if (UIWindow* shop = OpenWindow(kPointCashShopWnd)) shop->SendMsg(nullptr, kPointRefreshMsg);
}

std::string SaleItemName(const ITEM_RECORD& item) {
    ITEM_RECORD named = item;
    named.isIdentified = 1;
    return named.GetItemName();
}

}  // namespace

// 0x0287: what the NPC sells for points, and the player's points.
void RecvPointShopList(CGameMode& mode, std::span<const uint8_t> packet) {
    if (OpenWindow(kPointCashWnd) || OpenWindow(kPointCashShopWnd)) return;
    ByteReader reader(packet);
    reader.Skip(4);
    const uint32_t cash = reader.U32();
    const uint32_t free = reader.U32();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    data->ClearNpcShopLists();
    if (shopwindows::IsPartnerPortalAccount()) {
        itempackets::ChatLine(kPartnerNoPointShopText, itempackets::kRed, 0, true);
        return;
    }
    for (size_t at = 12; at + 13 <= packet.size(); at += 13) {
        ByteReader record(packet.subspan(at, 13));
        PRICED_ITEM_ENTRY entry;
        entry.price = record.I32();
        entry.secondPrice = record.I32();
        entry.type = record.U8();
        entry.isIdentified = 1;
        std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%u", record.U32());
        data->AddShopEntryFromInventory(entry, false);
    }
    data->m_cashPoints = static_cast<int32_t>(cash);
    data->m_freePoints = static_cast<int32_t>(free);
    mode.m_interactionBlock = 1;
    ModeAndRefresh(kPointShopWnd, 0, 1);
    ModeAndRefresh(kPointBuyWnd, 1, 0);
}

// 0x0289: the answer to a point purchase.
void RecvPointShopResult(CGameMode& mode, std::span<const uint8_t> packet) {
    static constexpr int32_t kRefusals[] = {1227, 1228, 56, 1229, 1230, 1254, 1813};
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t cash = reader.U32();
    const uint32_t free = reader.U32();
    const uint16_t result = reader.U16();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    if (result == 0 || result == 8) {
        data->m_cashPoints = static_cast<int32_t>(cash);
        data->m_freePoints = static_cast<int32_t>(free);
        if (UIWindow* shop = OpenWindow(kPointShopWnd)) shop->Invalidate();
    }
    int32_t text = 0;
    if (result == 0) text = 54;
    if (result == 8) text = 1814;
    if (result >= 1 && result <= 7) text = kRefusals[result - 1];
    if (result == 9) text = 1572;
    if (text != 0) itempackets::ChatLineMsg(text, result == 0 ? itempackets::kCyan : itempackets::kRed, 0, true);
}

// 0x0AA9: the stock-limited shop's lines; sold-out lines are left out.
void RecvStockShopList(CGameMode& mode, int32_t count, std::span<const uint8_t> records) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->ClearNpcShopLists();
    for (size_t i = 0; i < static_cast<size_t>(std::max(count, 0)) && (i + 1) * 34 <= records.size(); ++i) {
        ByteReader record(records.subspan(i * 34, 34));
        ITEM_RECORD item;
        item.SetItemId(static_cast<int32_t>(record.U32()));
        item.type = record.U8();
        item.price = item.secondAmount = record.I32();
        item.count = record.I32();
        item.value2 = record.U16() / 10;
        // The weight the purchase window sums, as the list by item id keeps it.
        item.builderValue = static_cast<uint16_t>(item.value2);
        item.refiningLevel = record.U8();
        for (int32_t& card : item.slot) card = record.I32();
        item.index = record.U16();
        item.matchByIndex = 1;
        item.isIdentified = 1;
        if (item.count > 0) data->AppendShopItem(item);
    }
    ModeAndRefresh(kStockShopWnd, 0, 0);
    ModeAndRefresh(kStockBuyWnd, 0, 0);
}

// 0x0AAB: what the stock-limited shop sold; past two lines the result window
// grows a row of 32 for every line.
void RecvStockShopResult(CGameMode& mode, int32_t flag, int32_t count, std::span<const uint8_t> records) {
    UIWindow* result = PointWindows() ? PointWindows()->MakeWindow(kStockResultWnd) : nullptr;
    if (!result) return;
    const int32_t lines = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(std::max(count, 0)), records.size() / 29));
    if (auto* bought = dynamic_cast<UIParaResultWnd*>(result)) {
        for (int32_t i = 0; i < lines; ++i) {
            ByteReader record(records.subspan(static_cast<size_t>(i) * 29, 29));
            ITEM_RECORD item;
            item.SetItemId(static_cast<int32_t>(record.U32()));
            item.count = record.I16();
            item.price = item.secondAmount = record.I32();
            item.refiningLevel = record.U8();
            for (int32_t& card : item.slot) card = record.I32();
            item.index = record.U16();
            item.isIdentified = 1;
            bought->AddItem(item);
        }
    }
    const int32_t height =
        lines > kStockResultFewLines ? kStockResultHeight + kStockResultRow * lines : kStockResultHeight;
    result->SendMsg(nullptr, kPointModeMsg, height);
    result->SendMsg(nullptr, kPointRefreshMsg);
    if (flag == 0) itempackets::ChatLineMsg(3043, itempackets::kRed, 0);
}

// 0x09B2: a sale of the cash shop starts. The shop opens on the sale tab
// next time unless it is open now.
void RecvCashSaleStart(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t itemId = reader.U32();
    const uint32_t seconds = reader.U32();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    if (ITEM_RECORD* item = data->FindCashShopItem(kSaleTab, static_cast<int32_t>(itemId))) {
        item->builderValue = kSaleOn;
        item->count = -1;
        item->expireTime = static_cast<int32_t>(platform::timeGetTime() + seconds * 1000u);
        const std::string text = FormatMsg(MsgStr(2525), SaleItemName(*item));
        itempackets::ChatLine(text, kSaleLineColour, 0);
        mode.ShowAnnouncementBalloon(text, kSaleStartBalloon);
    }
    if (OpenWindow(kPointCashShopWnd)) {
        RefreshCashShop();
    } else if (!SetCashShopCategory(kSaleTab)) {
        std::fprintf(stderr, "the cash shop's sale tab could not be stored in the settings\n");
    }
}

// 0x09B3: a sale of the cash shop ends.
void RecvCashSaleEnd(CGameMode& mode, std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t itemId = reader.U32();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    if (ITEM_RECORD* item = data->FindCashShopItem(kSaleTab, static_cast<int32_t>(itemId))) {
        item->builderValue = kSaleOff;
        const std::string text = FormatMsg(MsgStr(2526), SaleItemName(*item));
        itempackets::ChatLine(text, kSaleLineColour, 0);
        mode.ShowAnnouncementBalloon(text, kSaleEndBalloon);
    }
    RefreshCashShop();
}

namespace {

template <void (*Handler)(CGameMode&, std::span<const uint8_t>)>
void PointPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    Handler(mode, args.packet);
}

void StockListRoutine(CGameMode& mode, const GamePacketArgs& a) {
    RecvStockShopList(mode, static_cast<int32_t>(a[0].value), a[1].bytes);
}
void StockResultRoutine(CGameMode& mode, const GamePacketArgs& a) {
    RecvStockShopResult(mode, static_cast<int32_t>(a[0].value), static_cast<int32_t>(a[1].value), a[2].bytes);
}

constexpr GameHandlerRoutine kPointShopHandlers[] = {
    {"RecvPointShopList", PointPacketRoutine<&RecvPointShopList>},
    {"RecvPointShopResult", PointPacketRoutine<&RecvPointShopResult>},
    {"RecvStockShopList", StockListRoutine},
    {"RecvStockShopResult", StockResultRoutine},
    {"RecvCashSaleStart", PointPacketRoutine<&RecvCashSaleStart>},
    {"RecvCashSaleEnd", PointPacketRoutine<&RecvCashSaleEnd>},
};

}  // namespace

std::span<const GameHandlerRoutine> PointShopHandlerRoutines() { return kPointShopHandlers; }
