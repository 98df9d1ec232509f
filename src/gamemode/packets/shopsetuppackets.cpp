// The dispatcher's own cases of the player's shop set-up, the cash shop,
// the para shop's wares and the item tools (identify, cards, pet eggs,
// making, repair, refining). Each makes or finds its window and tells it
// what came; the lists never read past the packet's end.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <list>
#include <string>
#include <vector>

#include "base/bytereader.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/priceditementry.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/gamerequest.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimerchantshopmakewnd.h"

namespace {

enum : int32_t {
    kSetupChatRoomSetupWnd = 27,
    kSetupChatRoomWnd = 28,
    kSetupVendingWnd = 41,
    kSetupBrowseWnd = 43,
    kSetupBrowsePurchaseWnd = 44,
    kSetupMyShopWnd = 45,
    kSetupIdentifyWnd = 73,
    kSetupCardWnd = 74,
    kSetupMakingWnd = 79,
    kSetupPetEggWnd = 90,
    kSetupSpellWnd = 94,
    kSetupRepairWnd = 107,
    kSetupRefineWnd = 111,
    kSetupParaShopWnd = 254,
    kSetupParaShopBuyWnd = 255,
    kSetupCashShopWnd = 318,
};
enum : int32_t {
    kSetupRefreshMsg = 23,
    kSetupItemMsg = 31,
    kSetupKindMsg = 34,
    kSetupModeMsg = 36,
    kSetupListStartMsg = 75,
    kSetupCardIndexMsg = 77,
    kSetupListEndMsg = 60,
    kSetupCashShopOpenMsg = 120,
    kSetupCashShopBalanceMsg = 122,
};
enum : int32_t { kSetupEndTalkMsg = 40, kSetupCloseShopMsg = 81 };
constexpr int32_t kSetupLinesMin = 3, kSetupLinesMax = 13;
// The cash shop's tabs and the one whose entries carry a 16-bit mark.
constexpr int32_t kSetupCashTabs = 10, kSetupMarkedTab = 8;
// "메시지", the caption of the boxes.
constexpr const char* kSetupBoxCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

UIWindowMgr* SetupWindows() { return InstanceUIWindowMgr(); }

void SetupBox(int32_t msgId) {
    if (UIWindowMgr* windows = SetupWindows())
        windows->ShowModalMessageBox(MsgStr(msgId), 0, 1, 0, 0, kSetupBoxCaption, 280, 120, 0);
}

void DeleteSetupWindows(std::initializer_list<int32_t> ids) {
    if (UIWindowMgr* windows = SetupWindows())
        for (int32_t id : ids) windows->DeleteWindow(id);
}

// The whole records of `size` bytes from `offset` (a remainder dropped).
std::vector<std::span<const uint8_t>> Records(std::span<const uint8_t> packet, size_t offset, size_t size) {
    std::vector<std::span<const uint8_t>> records;
    for (size_t at = offset; at + size <= packet.size(); at += size) records.push_back(packet.subspan(at, size));
    return records;
}

// 0x012D: the server allows a vending set-up of this many lines. A drag
// in progress or a chat room refuses it.
void RecvShopSetupOpen(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t lines = reader.I16();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    if (mode.m_drag && mode.m_drag->kind != DRAG_INFO::KIND_NONE) {
        mode.SendMsg(kSetupCloseShopMsg);
        return;
    }
    data->m_vendingRowCount = std::clamp<int32_t>(lines, kSetupLinesMin, kSetupLinesMax);
    data->ClearShopMakeList();
    UIWindowMgr* windows = SetupWindows();
    if (windows && !windows->GetWindow(kSetupChatRoomWnd) && !windows->GetWindow(kSetupChatRoomSetupWnd)) {
        if (auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(windows->MakeWindow(kSetupVendingWnd)))
            setUp->AddLoadButton();
        return;
    }
    SetupBox(587);
    mode.SendMsg(kSetupCloseShopMsg);
}

// 0x0A28: the shop opened (0): its window takes the set-up's place and the
// chat lists what it sells. It could not open (1) or was refused (3): the
// shops' windows and lists go.
void RecvShopSetupResult(CGameMode& mode, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    UIWindowMgr* windows = SetupWindows();
    if (result == 0) {
        if (UIWindow* shop = windows ? windows->MakeWindow(kSetupMyShopWnd) : nullptr)
            shop->SendMsg(nullptr, kSetupRefreshMsg);
        if (auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(windows ? windows->MakeWindow(kSetupVendingWnd) : nullptr))
            setUp->PrintSaleList();
        DeleteSetupWindows({kSetupVendingWnd});
        mode.m_interactionBlock = 1;
        return;
    }
    if (result != 1 && result != 3) return;
    if (result == 3) DeleteSetupWindows({kSetupVendingWnd});
    mode.SendMsg(kSetupEndTalkMsg);
    DeleteSetupWindows({kSetupBrowseWnd, kSetupBrowsePurchaseWnd});
    data->ClearMerchantShopLists();
    data->ClearMyShopItems();
    if (result == 1) {
        SetupBox(2639);
        DeleteSetupWindows({kSetupVendingWnd});
    } else {
        itempackets::ChatLineMsg(3229, itempackets::kRed, 0);
    }
}

// 0x0845, 0x0A2B: the cash shop opens, or closes when it is open. A shop
// window that cannot be made is told to the server.
void RecvCashShopOpen(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t first = reader.U32();
    const uint32_t second = reader.U32();
    UIWindowMgr* windows = SetupWindows();
    if (reader.Failed() || !windows) return;
    if (windows->GetWindow(kSetupCashShopWnd)) {
        windows->DeleteWindow(kSetupCashShopWnd);
        return;
    }
    if (UIWindow* shop = windows->MakeWindow(kSetupCashShopWnd))
        shop->SendMsg(nullptr, kSetupCashShopOpenMsg, first, second);
    else
        GameRequest(0x0844).Send();
}

// 0x08D3: the cash shop's balances.
void RecvCashShopBalance(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t first = reader.U32();
    const uint32_t second = reader.U32();
    UIWindow* shop = SetupWindows() ? SetupWindows()->GetWindow(kSetupCashShopWnd) : nullptr;
    if (!reader.Failed() && shop) shop->SendMsg(nullptr, kSetupCashShopBalanceMsg, first, second);
}

// 0x08CA: a tab of the cash shop; the count never reaches past the packet.
void RecvCashShopTab(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(4);
    const int16_t count = reader.I16();
    const int16_t tab = reader.I16();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data || tab < 0 || tab >= kSetupCashTabs) return;
    const auto records = Records(args.packet, 8, 8);
    const size_t n = std::min(records.size(), static_cast<size_t>(std::max<int16_t>(count, 0)));
    std::list<ITEM_RECORD>& items = data->m_cashShopTabs[static_cast<size_t>(tab)];
    for (size_t i = 0; i < n && items.size() < CClientData::kMaxCashShopTabItems; ++i) {
        ByteReader record(records[i]);
        ITEM_RECORD item;
        item.index = -1;
        item.type = 4;
        item.count = 1;
        item.SetItemId(static_cast<int32_t>(record.U32()));
        item.price = item.secondAmount = static_cast<int32_t>(record.U32());
        item.displayText = item.GetItemName();
        // The record knows its tab (the purchase names it); a sale item is
        // off sale (-1) until its sale starts.
        item.builderValue = tab == kSetupMarkedTab ? 0xFFFF : static_cast<uint16_t>(tab);
        items.push_back(std::move(item));
    }
}

// 0x09D5: the para shop's wares, each with its count and its second price
// in tenths.
void RecvParaShopWares(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->ClearNpcShopLists();
    for (std::span<const uint8_t> bytes : Records(args.packet, 4, 15)) {
        ByteReader record(bytes);
        const uint32_t itemId = record.U32();
        const uint8_t type = record.U8();
        const int32_t price = record.I32();
        const int32_t count = record.I32();
        const uint16_t second = record.U16();
        PRICED_ITEM_ENTRY entry;
        entry.price = entry.secondPrice = price;
        entry.type = type;
        entry.isIdentified = 1;
        std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%u", itemId);
        data->AddShopEntry(entry, count, static_cast<uint16_t>(second / 10));
    }
    for (int32_t id : {kSetupParaShopWnd, kSetupParaShopBuyWnd})
        if (UIWindow* window = SetupWindows() ? SetupWindows()->MakeWindow(id) : nullptr) {
            window->SendMsg(nullptr, kSetupModeMsg);
            window->SendMsg(nullptr, kSetupRefreshMsg);
        }
}

// The inventory items of a list of int16 indexes, each told to the tool window.
void TellInventoryItems(UIWindow& tool, std::span<const uint8_t> packet) {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    for (std::span<const uint8_t> bytes : Records(packet, 4, 2)) {
        ByteReader record(bytes);
        const int16_t index = record.I16();
        if (!data->HasInventoryIndex(index)) continue;
        // The item's id as text, and its index, by which the list takes it.
        const std::string idText = std::to_string(data->GetInventoryItemByIndex(index).GetItemId());
        tool.SendMsg(nullptr, kSetupItemMsg, reinterpret_cast<intptr_t>(idText.c_str()), index);
    }
}

void ItemTool(int32_t windowId, const GamePacketArgs& args, const CGameMode* withCard) {
    UIWindow* tool = SetupWindows() ? SetupWindows()->MakeWindow(windowId) : nullptr;
    if (!tool) return;
    tool->SendMsg(nullptr, kSetupListStartMsg);
    if (withCard) tool->SendMsg(nullptr, kSetupCardIndexMsg, withCard->m_lastRequestValue);
    TellInventoryItems(*tool, args.packet);
    tool->SendMsg(nullptr, kSetupListEndMsg);
}

// 0x0177: the items that may be identified; 0x017B: the items a card fits;
// 0x01A6: the pet eggs.
void RecvIdentifyList(CGameMode&, const GamePacketArgs& args) { ItemTool(kSetupIdentifyWnd, args, nullptr); }
void RecvCardTargetList(CGameMode& mode, const GamePacketArgs& args) { ItemTool(kSetupCardWnd, args, &mode); }
void RecvPetEggList(CGameMode&, const GamePacketArgs& args) { ItemTool(kSetupPetEggWnd, args, nullptr); }

// 0x0179: an item identified (0) or not (1).
void RecvIdentifyResult(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(2);
    const int16_t index = reader.I16();
    const uint8_t result = reader.U8();
    CClientData* data = InstanceCClientData();
    if (reader.Failed() || !data) return;
    if (result == 0) {
        itempackets::ChatLineMsg(491, itempackets::kCyan, 0);
        if (!data->HasInventoryIndex(index)) return;
        ITEM_RECORD item = data->GetInventoryItemByIndex(index);
        item.isIdentified = 1;
        data->SetInventoryItem(item, true);
    } else if (result == 1) {
        itempackets::ChatLineMsg(492, itempackets::kRed, 0);
    }
}

// 0x018D, 0x01FC, 0x0221: what can be made, repaired or refined; none: a box.
void RecvToolRecords(const GamePacketArgs& args, size_t size, int32_t windowId, bool fresh,
                     void (*tell)(UIWindow&, std::span<const uint8_t>)) {
    const auto records = Records(args.packet, 4, size);
    if (records.empty()) {
        SetupBox(424);
        return;
    }
    UIWindowMgr* windows = SetupWindows();
    if (!windows) return;
    if (fresh) windows->DeleteWindow(windowId);
    UIWindow* tool = windows->MakeWindow(windowId);
    if (!tool) return;
    for (std::span<const uint8_t> record : records) tell(*tool, record);
}
void RecvMakingList(CGameMode&, const GamePacketArgs& args) {
    RecvToolRecords(args, 16, kSetupMakingWnd, true, [](UIWindow& tool, std::span<const uint8_t> record) {
        ByteReader reader(record);
        tool.SendMsg(nullptr, kSetupItemMsg, reader.U32());
    });
}
void RecvRepairList(CGameMode&, const GamePacketArgs& args) {
    RecvToolRecords(args, 23, kSetupRepairWnd, true, [](UIWindow& tool, std::span<const uint8_t> record) {
        tool.SendMsg(nullptr, kSetupItemMsg, reinterpret_cast<intptr_t>(record.data()));
    });
}
void RecvRefineList(CGameMode&, const GamePacketArgs& args) {
    RecvToolRecords(args, 23, kSetupRefineWnd, false, [](UIWindow& tool, std::span<const uint8_t> record) {
        ByteReader reader(record);
        const int16_t index = reader.I16();
        const uint32_t value = reader.U32();
        tool.SendMsg(nullptr, kSetupItemMsg, value, index);
    });
}

// 0x01FE: a repair done (0) or not (1).
void RecvRepairResult(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(4);
    const uint8_t result = reader.U8();
    if (reader.Failed()) return;
    if (result == 0) itempackets::ChatLineMsg(813, itempackets::kCyan, 0);
    if (result == 1) itempackets::ChatLineMsg(814, itempackets::kRed, 0);
}

// 0x01AD and 0x025A: the spell window's values (the later one with its kind first).
void TellValues(UIWindow& tool, std::span<const uint8_t> packet, size_t offset) {
    for (std::span<const uint8_t> value : Records(packet, offset, 4))
        tool.SendMsg(nullptr, kSetupItemMsg, reinterpret_cast<intptr_t>(value.data()));
}
void RecvSpellValues(CGameMode&, const GamePacketArgs& args) {
    UIWindow* tool = SetupWindows() ? SetupWindows()->MakeWindow(kSetupSpellWnd) : nullptr;
    if (!tool) return;
    tool->SendMsg(nullptr, kSetupListStartMsg);
    TellValues(*tool, args.packet, 4);
    tool->SendMsg(nullptr, kSetupKindMsg, 2);
}
void RecvSpellValues2(CGameMode&, const GamePacketArgs& args) {
    ByteReader reader(args.packet);
    reader.Skip(4);
    const int16_t kind = reader.I16();
    UIWindow* tool = SetupWindows() ? SetupWindows()->MakeWindow(kSetupSpellWnd) : nullptr;
    if (reader.Failed() || !tool) return;
    tool->SendMsg(nullptr, kSetupListStartMsg);
    tool->SendMsg(nullptr, kSetupKindMsg, kind);
    TellValues(*tool, args.packet, 6);
}

constexpr GameInlineRow kShopSetupInlineRows[] = {
    {0x012D, RecvShopSetupOpen},   {0x0A28, RecvShopSetupResult}, {0x0845, RecvCashShopOpen},
    {0x0A2B, RecvCashShopOpen},    {0x08D3, RecvCashShopBalance}, {0x08CA, RecvCashShopTab},
    {0x09D5, RecvParaShopWares},   {0x0177, RecvIdentifyList},    {0x0179, RecvIdentifyResult},
    {0x017B, RecvCardTargetList},  {0x01A6, RecvPetEggList},      {0x018D, RecvMakingList},
    {0x01FC, RecvRepairList},      {0x0221, RecvRefineList},      {0x01FE, RecvRepairResult},
    {0x01AD, RecvSpellValues},     {0x025A, RecvSpellValues2},
};

}  // namespace

std::span<const GameInlineRow> ShopSetupInlineRows() { return kShopSetupInlineRows; }
