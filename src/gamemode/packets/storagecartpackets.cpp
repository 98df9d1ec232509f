// Items the map server adds to the storage, the cart and the trade partner's
// side, the cart's equipment lists and the answers to equip and unequip
// requests.
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemode.h"
#include "gamemode/itemrecordlayouts.h"
#include "gamemode/packets/itempacketlines.h"
#include "gamemode/packets/tradeitems.h"
#include "platform/clock.h"

namespace {

// Decodes item records from packets by layouts that give the byte offset of each field, and passes
// the results to CClientData, which keeps the storage, cart and trade lists. Variants of a packet
// share one helper and differ just in the layout handed to it. Answers to equip and unequip
// requests first set back the request time, then update the worn items or print a refusal in the
// chat.
constexpr uint32_t kStoreCartGapMs = 2000;
constexpr int32_t kStoreCartEquipKind = 6;
// Mode message that asks the trade window to cancel (request 0x00ED).
constexpr int32_t kStoreCartTradeCancelMsg = 53;
constexpr size_t kStoreCartRecordsAt = 4;


// One item added to the storage or the cart; the later form adds options.
constexpr ItemRecordLayout StoreCartItem(bool withOptions) {
    // Offsets count from the start of the packet, with its two id bytes included. The function
    // runs at compile time, so both layouts are constants.
    ItemRecordLayout l;
    l.index = itemfield::U16(2);
    l.count = itemfield::U32(4);
    l.itemId = itemfield::U32(8);
    l.type = itemfield::U8(12);
    l.identified = itemfield::U8(13);
    l.damaged = itemfield::U8(14);
    l.refine = itemfield::U8(15);
    l.cards = itemfield::Block(16);
    // Without options the field keeps its default, and the shorter packet is not read beyond its
    // cards.
    if (withOptions) l.options = itemfield::Block(32);
    return l;
}
constexpr ItemRecordLayout kStoreCartItem = StoreCartItem(false);
constexpr ItemRecordLayout kStoreCartItem2 = StoreCartItem(true);

// One item the trade partner offers (item id 0: money); the later forms add
// options, then where it is worn and its look.
constexpr ItemRecordLayout StoreCartTradeItem(PartnerItemForm form) {
    ItemRecordLayout l;
    l.itemId = itemfield::U32(2);
    l.type = itemfield::U8(6);
    l.count = itemfield::I32(7);
    l.identified = itemfield::U8(11);
    l.damaged = itemfield::U8(12);
    l.refine = itemfield::U8(13);
    l.cards = itemfield::Block(14);
    // The forms grow by adding at the end, so a shorter form returns before fields its packet does
    // not hold. Plain ends with the cards at 14, the next adds options at 30, the last wear
    // location and look from 55 on.
    if (form == PartnerItemForm::kPlain) return l;
    l.options = itemfield::Block(30);
    if (form == PartnerItemForm::kWithOptions) return l;
    l.wearLocation = itemfield::U32(55);
    l.look = itemfield::U16(59);
    return l;
}
// Indexed by the value of PartnerItemForm, so the order here must match that enum.
constexpr ItemRecordLayout kStoreCartTradeItems[] = {StoreCartTradeItem(PartnerItemForm::kPlain),
                                                     StoreCartTradeItem(PartnerItemForm::kWithOptions),
                                                     StoreCartTradeItem(PartnerItemForm::kWithLook)};

void StoreCartAddToStorage(std::span<const uint8_t> packet, const ItemRecordLayout& layout) {
    ITEM_RECORD item;
    CClientData* data = InstanceCClientData();
    // The item is added only after a successful decode, so a packet that does not fit the layout
    // leaves the storage as it was.
    if (data && DecodeItemRecord(packet, layout, item)) data->AddStorageItem(item, true);
}

void StoreCartAddToCart(std::span<const uint8_t> packet, const ItemRecordLayout& layout) {
    ITEM_RECORD item;
    CClientData* data = InstanceCClientData();
    if (data && DecodeItemRecord(packet, layout, item)) data->AddCartItem(item);
}

// The cart's equipment lists count their places with an unsigned index: the
// shared record layouts read it signed, which would turn 65535 into -1.
void StoreCartEquipList(std::span<const uint8_t> packet, ItemRecordLayout layout) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // The layout came in by value, so this change stays in the local copy and the shared constant
    // keeps its signed index.
    layout.index = itemfield::U16(0);
    for (const ITEM_RECORD& item : DecodeItemRecords(packet, kStoreCartRecordsAt, layout)) data->AddCartItem(item);
    // Done once after the loop rather than per item, and also when the list is empty.
    data->RefreshMerchantItemWnd();
}

}  // namespace

void CGameMode::RecvStorageItemAdd(std::span<const uint8_t> packet) { StoreCartAddToStorage(packet, kStoreCartItem); }
void CGameMode::RecvStorageItemAdd2(std::span<const uint8_t> packet) { StoreCartAddToStorage(packet, kStoreCartItem2); }
void CGameMode::RecvCartItemAdd(std::span<const uint8_t> packet) { StoreCartAddToCart(packet, kStoreCartItem); }
void CGameMode::RecvCartItemAdd2(std::span<const uint8_t> packet) { StoreCartAddToCart(packet, kStoreCartItem2); }

// Shared by the forms of the packet. Item id 0 means the partner's money, with the count as its
// amount, and ends there without taking a slot.
void AddPartnerTradeItem(CGameMode& mode, std::span<const uint8_t> packet, PartnerItemForm form) {
    ITEM_RECORD item;
    CClientData* data = InstanceCClientData();
    if (!data || !DecodeItemRecord(packet, kStoreCartTradeItems[static_cast<size_t>(form)], item)) return;
    // The count is read as signed, so a negative one can be recognised here and answered with the
    // trade window's cancel message.
    if (item.count < 0) mode.SendMsg(kStoreCartTradeCancelMsg);
    if (item.GetItemId() == 0) {
        data->SetExchangeState(item.count);
        return;
    }
    // The trade layouts carry no index, so the item is marked as having no place in the player's
    // own lists.
    item.index = -1;
    // Ten slots: an eleventh item is not kept.
    data->AddTheirExchangeItem(item);
}

// Chooses between two of the three forms. The one with wear location and look is reached by
// calling AddPartnerTradeItem directly.
void CGameMode::RecvExchangeItemAdd(std::span<const uint8_t> packet, bool withOptions) {
    AddPartnerTradeItem(*this, packet, withOptions ? PartnerItemForm::kWithOptions : PartnerItemForm::kPlain);
}

void CGameMode::RecvExchangeItemAdd2(std::span<const uint8_t> packet) { RecvExchangeItemAdd(packet, false); }
void CGameMode::RecvExchangeItemAdd3(std::span<const uint8_t> packet) { RecvExchangeItemAdd(packet, true); }

void CGameMode::RecvCartItemList2(std::span<const uint8_t> packet) { StoreCartEquipList(packet, itemlayout::kEquip34); }
void CGameMode::RecvCartItemList3(std::span<const uint8_t> packet) { StoreCartEquipList(packet, itemlayout::kEquip38); }
void CGameMode::RecvCartEquipList(std::span<const uint8_t> packet) { StoreCartEquipList(packet, itemlayout::kEquip41); }
void CGameMode::RecvCartEquipList2(std::span<const uint8_t> packet) {
    StoreCartEquipList(packet, itemlayout::kEquip67);
}

void CGameMode::RecvEquipItemResult(int32_t result, int32_t index, int32_t look, uint32_t locations) {
    // Dates the request back by the full gap, so at a clock of 10000 it counts as made at 8000 and
    // the 2000 ms have already passed. This comes before the result is looked at, so a refusal
    // frees the next request too.
    m_equipRequestTime = platform::timeGetTime() - kStoreCartGapMs;
    CClientData* data = InstanceCClientData();
    if (result == 0) {
        // An answer for an item that is no longer in the inventory is ignored.
        if (!data || !data->HasInventoryIndex(index)) return;
        // Works on a copy that receives the worn location and look from the server, and hands it
        // to OnItemEquipped to carry out the change.
        ITEM_RECORD item = data->GetInventoryItemByIndex(index);
        item.wornLocation = locations;
        item.listValue = look;
        data->OnItemEquipped(item);
    } else if (result == 1) {
        itempackets::ChatLineMsg(1953, itempackets::kRed, kStoreCartEquipKind);
    } else if (result == 2) {
        itempackets::ChatLineMsg(372, itempackets::kRed, kStoreCartEquipKind);
    }
}

void CGameMode::RecvUnequipItemResult(int32_t result, uint32_t locations, int32_t index) {
    // Set back in the same way as for equipping, but on a separate time, so the two kinds of
    // request do not hold each other up.
    m_unequipRequestTime = platform::timeGetTime() - kStoreCartGapMs;
    CClientData* data = InstanceCClientData();
    if (result == 1) {
        itempackets::ChatLineMsg(1953, itempackets::kRed, kStoreCartEquipKind);
    } else if (result == 0 && locations != 0 && data) {
        // The location bits decide which set of equipment loses the item. The second set is
        // addressed by location alone, the ordinary one also needs the inventory index. With no
        // location bits nothing is taken off.
        if (CClientData::IsEquip2Location(locations))
            data->TakeOffEquipItem2(locations);
        else
            data->OnItemUnequipped(locations, index);
    }
}
