// Single items in and out of the inventory: an item obtained, taken away or
// used, changes to one item, a party member's pick-up, a damaged worn piece,
// a refused move and an item attached to the mail being written. The player
// is told in the chat window.
#include <algorithm>
#include <iterator>
#include <string>

#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemlistops.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/itemrecordlayouts.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

using itempackets::ChatLine;
using itempackets::ChatLineMsg;
using itempackets::FullName;

constexpr int32_t kGainObtainedWnd = 58, kGainMenuIconWnd = 307, kGainItemInfoWnd = 12, kGainMailComposeWnd = 264;
constexpr int32_t kGainKind = 5;
constexpr uint32_t kGainMailColour = 0x64FFFF;
constexpr uint32_t kGainValueColour = 0x00FFFF;
constexpr int32_t kGainQuiverMark = 607;
constexpr uint32_t kGainAmmunitionLocation = 0x8000;
constexpr int32_t kGainItemIdMessage = 3278;
constexpr size_t kGainValueTextLimit = 499;
constexpr size_t kGainNameListLimit = 511;
constexpr size_t kGainCardBytes = 16, kGainOptionBytes = 25;

// One form of the item-gain packet: where its result sits, its highest
// result, when it marks the item new and whether the menu icon hears.
enum class GainNewRule : uint8_t { kNever, kResultZero, kAlways };
struct GainForm {
    uint16_t id;
    uint16_t resultAt;
    uint8_t highestResult;
    GainNewRule newRule;
    bool menuIcon;
};


constexpr GainForm kGainForms[] = {
    {0x00A0, 32, 6, GainNewRule::kNever, false},     {0x029A, 32, 6, GainNewRule::kNever, false},
    {0x02D4, 32, 7, GainNewRule::kResultZero, true}, {0x0990, 34, 8, GainNewRule::kAlways, true},
    {0x0A0C, 34, 7, GainNewRule::kAlways, true},     {0x0A37, 34, 8, GainNewRule::kAlways, true},
};

// Where the item of a gain form sits: the later forms (from 0x0990) widen the
// location to 32 bits and move the type behind it; each form adds fields.
ItemRecordLayout GainLayout(uint16_t id) {
    const bool wide = id >= 0x0990;
    ItemRecordLayout l;
    l.index = itemfield::U16(2);
    l.count = itemfield::U16(4);
    l.itemId = itemfield::U32(6);
    l.identified = itemfield::U8(10);
    l.damaged = itemfield::U8(11);
    l.refine = itemfield::U8(12);
    l.cards = itemfield::Block(13);
    l.wearLocation = wide ? itemfield::U32(29) : itemfield::U16(29);
    l.type = itemfield::U8(wide ? 33 : 31);
    if (id != 0x00A0) l.expireTime = itemfield::U32(wide ? 35 : 33);
    if (id == 0x02D4 || wide) l.bindType = itemfield::U16(wide ? 39 : 37);
    if (id == 0x0A0C || id == 0x0A37) l.options = itemfield::Block(41);
    if (id == 0x0A37) l.favorite = itemfield::U8(66), l.look = itemfield::U16(67);
    return l;
}

const GainForm* GainFormOf(uint16_t id) {
    for (const GainForm& form : kGainForms)
        if (form.id == id) return &form;
    return nullptr;
}

// The refusal texts by result; 0 and 3 are gains.
int32_t GainRefusalText(int32_t result) {
    switch (result) {
        case 1:
        case 6: return 53;
        case 2: return 52;
        case 4: return 220;
        case 5: return 279;
        case 7: return 1418;
        case 8: return 3022;
        default: return 0;
    }
}

bool GainIsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }
bool GainIsEquipmentType(int32_t type) { return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10; }

UIWindowMgr* GainWindows() { return InstanceUIWindowMgr(); }

// The item-obtained window shows the item and the amount.
void GainShowObtained(const ITEM_RECORD& item, int32_t amount) {
    ChatLine(FormatMsg(MsgStr(153), FullName(item), amount), itempackets::kCyan, kGainKind);
    UIWindowMgr* windows = GainWindows();
    UIWindow* obtained = windows ? windows->MakeWindow(kGainObtainedWnd) : nullptr;
    if (!obtained) return;
    obtained->SendMsg(nullptr, 76, item.isIdentified);
    obtained->SendMsg(nullptr, 36, amount, reinterpret_cast<intptr_t>(item.itemIdText.c_str()));
    obtained->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&item));
}

void GainMarkMenuIcon() {
    UIWindowMgr* windows = GainWindows();
    if (UIWindow* menu = windows ? windows->GetWindow(kGainMenuIconWnd) : nullptr)
        menu->SendMsg(nullptr, 6, 270, 178, 1);
}

// The cards and options of an update: 16 bytes of cards, then the options.
void GainCardsAndOptions(std::span<const uint8_t> block, ITEM_RECORD& item) {
    ByteReader reader(block);
    for (int32_t& card : item.slot) card = reader.I32();
    if (block.size() >= kGainCardBytes + kGainOptionBytes)
        DecodeItemOptions(block.subspan(kGainCardBytes, kGainOptionBytes), item);
}

// The worn item at the lowest position of a location, and that position.
ITEM_RECORD GainWornAt(const CClientData& data, uint32_t location, int32_t& position) {
    position = CClientData::GetEquipPositions(location)[2];
    return data.GetEquipItem(position);
}

}  // namespace

void CGameMode::RecvItemGained(std::span<const uint8_t> packet) {
    ByteReader head(packet);
    const GainForm* form = GainFormOf(head.U16());
    CClientData* data = InstanceCClientData();
    if (!form || !data) return;
    m_pickupRequests.clear();
    if (packet.size() <= form->resultAt) return;
    const int32_t result = packet[form->resultAt];
    if (result > form->highestResult) return;
    if (result != 0 && result != 3) {
        if (const int32_t text = GainRefusalText(result)) ChatLineMsg(text, itempackets::kRed, 0, true);
        return;
    }
    ITEM_RECORD item;
    if (!DecodeItemRecord(packet, GainLayout(form->id), item)) return;
    const int32_t packetCount = item.count;
    if (form->newRule == GainNewRule::kAlways || (form->newRule == GainNewRule::kResultZero && result == 0))
        item.isNew = 1;
    if (item.GetItemId() == kGainQuiverMark) m_item607Marks[0] = 0;
    if (GainIsAmmunitionType(item.type)) item.wornLocation = kGainAmmunitionLocation;
    if (result == 0) {
        data->AddInventoryItem(item, true);
        GainShowObtained(item, packetCount);
    } else {
        // The count is the new total: the line shows what was added.
        if (!GainIsEquipmentType(item.type)) item.wearLocation = 0;
        const int32_t shown = data->HasInventoryIndex(item.index)
                                  ? ItemCountDifference(packetCount, data->GetInventoryItemByIndex(item.index).count)
                                  : packetCount;
        GainShowObtained(item, shown);
        if (m_exchangeOpen != 0) {
            m_exchangeOpen = 0;
            data->ReturnExchangeItems();
        }
        data->SetInventoryItem(item, true);
    }
    if (form->menuIcon) GainMarkMenuIcon();
}

void CGameMode::RecvPartyItemPickup(std::span<const uint8_t> packet) {
    // The item as the oldest gain form has it, without index and count.
    ItemRecordLayout pickup = GainLayout(0x00A0);
    pickup.index = ItemFieldAt{};
    pickup.count = ItemFieldAt{};
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t accountId = reader.U32();
    const CClientData* data = InstanceCClientData();
    ITEM_RECORD item;
    if (!reader.Ok() || !data || accountId == data->m_accountId || !DecodeItemRecord(packet, pickup, item)) return;
    const CPartyMemberInfo member = data->GetPartyMemberByAid(static_cast<int32_t>(accountId));
    if (member.accountId == 0) return;
    ChatLine(FormatMsg(MsgStr(1276), member.charName, FullName(item)), itempackets::kCyan, 8);
}

void CGameMode::RecvItemRemoved(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(4);
    const int32_t index = reader.U16();
    const int32_t count = reader.I16();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    UIWindowMgr* windows = GainWindows();
    if (windows && windows->GetWindow(kGainMailComposeWnd)) {
        ChatLineMsg(2734, kGainMailColour, 0);
        SendMsg(293);
        windows->DeleteWindow(kGainMailComposeWnd);
    }
    if (m_exchangeOpen != 0) {
        m_exchangeOpen = 0;
        data->ReturnExchangeItems();
    }
    data->RemoveInventoryItem(index, count);
    data->UnmarkInventoryItemPending(index);
    m_itemGuard = 0;
    m_itemMoveReady = 1;
    if (data->m_petActorId != -1 && index == data->m_petEggIndex) data->ClearActivePet();
}

void CGameMode::RecvItemUsed(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    const int32_t itemId = static_cast<int32_t>(reader.U32());
    const uint32_t accountId = reader.U32();
    const int32_t left = reader.I16();
    const uint8_t result = reader.U8();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    if (accountId == data->m_accountId) {
        m_inventoryGuard = 0;
        if (result == 0) return;
        if (data->HasInventoryIndex(index)) {
            const ITEM_RECORD entry = data->GetInventoryItemByIndex(index);
            data->RemoveInventoryItem(index, ItemCountDifference(entry.count, left));
            if (entry.GetItemId() == kGainQuiverMark) m_item607Marks[1] = 0;
        }
    }
    if (result != 0) PlayItemUseEffect(itemId, static_cast<int32_t>(accountId));
}

void CGameMode::RecvMsgValue(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t message = reader.U16();
    const uint32_t value = reader.U32();
    if (!reader.Ok()) return;
    std::string text;
    if (message == kGainItemIdMessage) {
        ITEM_RECORD item;
        item.SetItemId(static_cast<int32_t>(value));
        text = FormatMsgCut(kGainValueTextLimit, MsgStr(message), item.GetItemName());
    } else {
        text = FormatMsg(MsgStr(message), static_cast<int32_t>(value));
    }
    if (!text.empty()) ChatLine(text, kGainValueColour, 0);
}

void CGameMode::RecvItemNameList(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(4);
    std::string names;
    while (reader.Remaining() >= sizeof(uint32_t) && names.size() < kGainNameListLimit) {
        ITEM_RECORD item;
        item.SetItemId(static_cast<int32_t>(reader.U32()));
        item.isIdentified = 1;
        names = names.empty() ? item.GetItemName() : FormatMsg("%s, %s", names, item.GetItemName());
    }
    std::string text = FormatMsg(MsgStr(2087), names);
    if (text.size() > kGainNameListLimit) text.resize(kGainNameListLimit);
    ChatLine(text, itempackets::kRed, 0, true);
}

void CGameMode::RecvEquipDamaged(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t location = reader.U16();
    const uint32_t accountId = reader.U32();
    const CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data || location == 0) return;
    std::string text;
    if (accountId == data->m_accountId) {
        int32_t position = 0;
        const ITEM_RECORD worn = GainWornAt(*data, location, position);
        if (worn.index > 0) text = FormatMsg(MsgStr(1300), FullName(worn));
    } else {
        const CPartyMemberInfo member = data->GetPartyMemberByAid(static_cast<int32_t>(accountId));
        if (member.accountId != 0) {
            if (location == 2 || location == 32) text = FormatMsg(MsgStr(1301), member.charName, MsgStr(1302));
            if (location == 16) text = FormatMsg(MsgStr(1301), member.charName, MsgStr(1303));
        }
    }
    if (!text.empty()) ChatLine(text, itempackets::kRed, 12, true);
}

void CGameMode::RecvEquipCardSlot(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const auto location = static_cast<uint32_t>(reader.I16());
    const int32_t slot = reader.I16();
    const int32_t cardId = static_cast<int32_t>(reader.U32());
    const uint8_t action = reader.U8();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    int32_t position = 0;
    ITEM_RECORD worn = GainWornAt(*data, location, position);
    // A slot outside the four card slots changes nothing.
    if (worn.index <= 0 || slot < 0 || slot >= ITEM_RECORD::kCardSlots) return;
    if (action == 1)
        worn.slot[slot] = cardId;
    else if (action == 2 || action == 3)
        worn.slot[slot] = 0;
    data->SetEquipItemAt(position, worn);
}

void CGameMode::RecvItemMoveRefused(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const int32_t index = reader.U16();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    data->UnmarkInventoryItemPending(index);
    m_itemMoveReady = 1;
    if (UIWindowMgr* windows = GainWindows()) windows->RefreshItemWindows();
    data->UnmarkCartItemPending(index);
    data->RefreshMerchantItemWnd();
    data->UnmarkStorageItemPending(index);
    data->RefreshItemStoreWnd();
}

void CGameMode::RecvItemUpdate(int32_t index, int32_t damaged, int32_t refine, std::span<const uint8_t> block) {
    CClientData* data = InstanceCClientData();
    // An update is meant for an item the player has; index 0 names none.
    if (!data || index == 0) return;
    enum class Where { kNone, kInventory, kWorn, kSecond } where = Where::kNone;
    int32_t position = -1;
    ITEM_RECORD item;
    if (data->HasInventoryIndex(index)) {
        item = data->GetInventoryItemByIndex(index);
        where = Where::kInventory;
    } else if ((item = data->FindEquipItemByIndex(index, position)).index == index) {
        where = Where::kWorn;
    } else if ((item = data->FindCostumeItemByIndex(index, position)).index == index) {
        where = Where::kSecond;
    }
    if (where == Where::kNone) return;
    item.isDamaged = static_cast<uint8_t>(damaged);
    item.refiningLevel = refine;
    GainCardsAndOptions(block, item);
    switch (where) {
        case Where::kInventory: data->SetInventoryItem(item, true); break;
        case Where::kWorn: data->SetEquipItemAt(position, item); break;
        case Where::kSecond: data->SetCostumeEquipItemAt(position, item); break;
        case Where::kNone: break;
    }
    UIWindowMgr* windows = GainWindows();
    if (UIWindow* info = windows ? windows->GetWindow(kGainItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, 24, reinterpret_cast<intptr_t>(&item), 1);
}

void CGameMode::RecvItemCardsOptions(int32_t index, int32_t refine, std::span<const uint8_t> block) {
    CClientData* data = InstanceCClientData();
    if (!data || !data->HasInventoryIndex(index)) return;
    ITEM_RECORD item = data->GetInventoryItemByIndex(index);
    item.refiningLevel = refine;
    GainCardsAndOptions(block, item);
    data->SetInventoryItem(item, true);
    UIWindowMgr* windows = GainWindows();
    if (UIWindow* info = windows ? windows->MakeWindow(kGainItemInfoWnd) : nullptr)
        info->SendMsg(nullptr, 24, reinterpret_cast<intptr_t>(&item), 1);
}

void CGameMode::RecvMailAttachmentAdded(std::span<const uint8_t> packet) {
    // The attached item: its index and count are signed here.
    ItemRecordLayout attachment;
    attachment.index = itemfield::I16(3);
    attachment.count = itemfield::I16(5);
    attachment.itemId = itemfield::U32(7);
    attachment.type = itemfield::U8(11);
    attachment.identified = itemfield::U8(12);
    attachment.damaged = itemfield::U8(13);
    attachment.refine = itemfield::U8(14);
    attachment.cards = itemfield::Block(15);
    attachment.options = itemfield::Block(31);
    attachment.favorite = itemfield::U8(58);
    attachment.wearLocation = itemfield::U32(59);
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    reader.Seek(56);
    const int16_t weight = reader.I16();
    CClientData* data = InstanceCClientData();
    if (!reader.Ok() || !data) return;
    switch (result) {
        case 0: {
            ITEM_RECORD item;
            if (!DecodeItemRecord(packet, attachment, item)) return;
            data->AddMailAttachment(item);
            data->RemoveInventoryItem(item.index, item.count);
            data->m_mailAttachWeight = weight;
            ChatLineMsg(2594, kGainMailColour, 0);
            return;
        }
        case 1: ChatLineMsg(2630, kGainMailColour, 0); return;
        case 2: ChatLineMsg(2629, kGainMailColour, 0); return;
        case 3: ChatLineMsg(2697, kGainMailColour, 0); return;
        case 4: ChatLineMsg(2699, kGainMailColour, 0); return;
        default: return;
    }
}
