// The NPC shop packets: the buy-or-sell choice, the NPC's wares, the player's
// items the NPC buys, and the answers to a purchase or a sale. They fill the
// client data's NPC shop list and make or close the shop's windows.
#include <cstdio>
#include <initializer_list>
#include <span>

#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/priceditementry.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// Turns five shop packets into changes of one shared list and four windows. The choice packet
// opens the choosing window and closes the others. Each of the two list packets empties the client
// data's NPC shop list, refills it from fixed-size records and only then refreshes the windows, so
// that they rebuild from the new entries. The two answers print a chat line where the result has
// one and close windows. Two handlers are offered by name and three by packet id, through the
// tables at the end.
constexpr int32_t kShopWnd = 22, kShopBuyWnd = 23, kShopSellWnd = 24, kShopChooseWnd = 25;
constexpr int32_t kShopRefreshMsg = 23, kShopModeMsg = 36, kShopNpcIdMsg = 28;
// Bytes per record, which must equal what the loops read: 4 + 4 + 1 + 4 for a ware, 2 + 4 + 4 for
// an item to sell.
constexpr size_t kWaresRecord = 13, kSellRecord = 10;
constexpr uint32_t kShopGood = itempackets::kCyan, kShopBad = itempackets::kRed;

UIWindowMgr* ShopWindows() { return InstanceUIWindowMgr(); }

void DeleteWindows(std::initializer_list<int32_t> ids) {
    if (UIWindowMgr* windows = ShopWindows())
        for (int32_t id : ids) windows->DeleteWindow(id);
}

// Makes (or finds) a shop window and tells it its mode pair and to refresh.
void RefreshShopWindow(int32_t id, bool withMode, intptr_t first, intptr_t second) {
    UIWindow* window = ShopWindows() ? ShopWindows()->MakeWindow(id) : nullptr;
    if (!window) return;
    if (withMode) window->SendMsg(nullptr, kShopModeMsg, first, second);
    window->SendMsg(nullptr, kShopRefreshMsg);
}

// Both lists build their entries here; the item id is kept as decimal text, so 501 becomes "501",
// cut to the field and zero-terminated by snprintf.
PRICED_ITEM_ENTRY ShopEntry(int32_t index, int32_t price, int32_t dealPrice, int32_t type, uint8_t identified,
                            uint32_t itemId) {
    PRICED_ITEM_ENTRY entry;
    entry.index = index;
    entry.price = price;
    entry.secondPrice = dealPrice;
    entry.type = type;
    entry.isIdentified = identified;
    std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%u", itemId);
    return entry;
}

// 0x00C4: the NPC asks whether the player buys or sells.
void RecvNpcShopChoice(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t npcId = reader.U32();
    // Nothing has changed up to here, so a packet too short for the id leaves the player free and
    // the windows as they were.
    if (reader.Failed()) return;
    mode.m_interactionBlock = 1;
    if (UIWindow* choose = ShopWindows() ? ShopWindows()->MakeWindow(kShopChooseWnd) : nullptr)
        choose->SendMsg(nullptr, kShopNpcIdMsg, npcId);
    DeleteWindows({kShopWnd, kShopBuyWnd, kShopSellWnd});
}

// 0x00C6: the NPC's wares (whole records only).
void RecvNpcWares(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    // The size is unsigned: below 4 bytes, the subtraction for the record count would wrap to a
    // huge number.
    if (!data || args.packet.size() < 4) return;
    data->ClearNpcShopLists();
    ByteReader reader(args.packet);
    reader.Skip(4);
    // A packet of 33 bytes gives (33 - 4) / 13 = 2 records and its last 3 bytes are ignored; the
    // count keeps the reads within the packet, so the reader is not asked whether it failed.
    for (size_t n = (args.packet.size() - 4) / kWaresRecord; n > 0; --n) {
        const int32_t price = reader.I32();
        const int32_t dealPrice = reader.I32();
        const uint8_t type = reader.U8();
        const uint32_t itemId = reader.U32();
        // Wares are not in the player's inventory, so they carry no index and count as identified.
        data->AddShopEntryFromInventory(
            ShopEntry(PRICED_ITEM_ENTRY::kNoIndex, price, dealPrice, type, 1, itemId), false);
    }
    RefreshShopWindow(kShopWnd, true, 0, 0);
    RefreshShopWindow(kShopBuyWnd, true, 0, 0);
}

// 0x00CB: the answer to a sale; the shop closes whatever it says.
void RecvNpcSaleResult(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    if (reader.Failed()) return;
    // Results other than 0 and 1 print no line.
    if (result == 0) itempackets::ChatLineMsg(54, kShopGood, 0, true);
    if (result == 1) itempackets::ChatLineMsg(57, kShopBad, 0, true);
    if (CClientData* data = InstanceCClientData()) data->ClearNpcShopLists();
    DeleteWindows({kShopWnd, kShopBuyWnd, kShopSellWnd});
}

// 0x00C7: the player's items the NPC buys, with its prices.
void RecvNpcSellList(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data || args.packet.size() < 4) return;
    data->ClearNpcShopLists();
    ByteReader reader(args.packet);
    reader.Skip(4);
    for (size_t n = (args.packet.size() - 4) / kSellRecord; n > 0; --n) {
        const int16_t index = reader.I16();
        const int32_t price = reader.I32();
        const int32_t dealPrice = reader.I32();
        // All three fields are read before any item is skipped; skipping earlier would leave the
        // reader inside this record and shift every later one.
        if (!data->HasInventoryIndex(index)) continue;
        const ITEM_RECORD owned = data->GetInventoryItemByIndex(index);
        // Favourites stay out while their protection is on.
        if (owned.isFavorite != 0 && data->m_favoriteProtection == 1) continue;
        // The packet brings only the index and the prices; type, identified state and item id come
        // from the player's own record.
        data->AddShopEntryFromInventory(ShopEntry(index, price, dealPrice, owned.type, owned.isIdentified,
                                                  static_cast<uint32_t>(owned.GetItemId())),
                                        true);
    }
    // The first value of the pair is 1 for selling, where the wares send 0.
    RefreshShopWindow(kShopWnd, true, 1, 0);
    RefreshShopWindow(kShopSellWnd, false, 0, 0);
}

// 0x00CA: the answer to a purchase.
void RecvNpcShopResult(CGameMode&, const GamePacketArgs& args) {
    struct Line {
        uint8_t result;
        int32_t msgId;
        uint32_t colour;
    };
    // A result without a row, such as 4, prints nothing, and no result has two rows.
    static constexpr Line kLines[] = {
        {0, 54, kShopGood},    {1, 55, kShopBad},     {2, 56, kShopBad},     {3, 221, kShopBad},
        {9, 1940, kShopBad},   {10, 2917, kShopGood}, {11, 3554, kShopBad},  {12, 3555, kShopGood},
        {13, 3557, kShopBad},  {14, 3556, kShopBad},
    };
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    if (reader.Failed()) return;
    for (const Line& line : kLines)
        if (line.result == result) itempackets::ChatLineMsg(line.msgId, line.colour, 0, true);
    // Unlike the answer to a sale, this leaves the shop list and the selling window alone.
    DeleteWindows({kShopWnd, kShopBuyWnd});
}

constexpr GameHandlerRoutine kNpcShopListHandlers[] = {
    {"RecvNpcSellList", RecvNpcSellList},
    {"RecvNpcShopResult", RecvNpcShopResult},
};
constexpr GameInlineRow kNpcShopListInlineRows[] = {
    {0x00C4, RecvNpcShopChoice},
    {0x00C6, RecvNpcWares},
    {0x00CB, RecvNpcSaleResult},
};

}  // namespace

// The span points at a table with static storage, so it stays valid after the call.
std::span<const GameHandlerRoutine> NpcShopListHandlerRoutines() { return kNpcShopListHandlers; }
std::span<const GameInlineRow> NpcShopListInlineRows() { return kNpcShopListInlineRows; }
