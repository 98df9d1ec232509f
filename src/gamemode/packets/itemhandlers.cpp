// The handler operations of the item packets, joined to the packet id table
// by the names its rows give them.
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"

namespace {

// The handler is a template argument, so each instance is an ordinary function with the signature
// a table row holds, and the member call is fixed at compile time. The handler receives the whole
// packet and reads the fields itself; a member with any other parameter list does not fit the
// template and fails to compile.
template <void (CGameMode::*Handler)(std::span<const uint8_t>)>
void ItemPacketRoutine(CGameMode& mode, const GamePacketArgs& args) {
    (mode.*Handler)(args.packet);
}

// 0x0B09 and 0x0B0A: the list kind, the number of records and the records.
template <void (CGameMode::*Handler)(int32_t, int32_t, std::span<const uint8_t>)>
void ItemPieceRoutine(CGameMode& mode, const GamePacketArgs& a) {
    (mode.*Handler)(static_cast<int32_t>(a[0].value), static_cast<int32_t>(a[1].value), a[2].bytes);
}

// Takes two decoded values and no record bytes, so the piece routine above does not fit it. The
// routines that index `a` trust the position alone: a[0] must be the first value decoded for the
// packet, a[1] the second.
void ItemListEndRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // Both values are narrowed to signed 32 bits, the type the handler declares.
    mode.RecvItemListEnd(static_cast<int32_t>(a[0].value), static_cast<int32_t>(a[1].value));
}

// 0x0999: result, index, the second 16-bit value, worn locations.
void ItemEquipResultRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // The worn locations come last and are the one value passed on unsigned; result, index and the
    // second value stay signed.
    mode.RecvEquipItemResult(static_cast<int32_t>(a[0].value), static_cast<int32_t>(a[1].value),
                             static_cast<int32_t>(a[2].value), static_cast<uint32_t>(a[3].value));
}

// 0x099A: result, locations, index.
void ItemUnequipResultRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // Here the locations stand before the index, the reverse of the equip result above. Swapping
    // a[1] and a[2] would still compile, since both are plain numbers, and would hand the handler
    // an index as a location.
    mode.RecvUnequipItemResult(static_cast<int32_t>(a[0].value), static_cast<uint32_t>(a[1].value),
                               static_cast<int32_t>(a[2].value));
}

// 0x0B13: index, damaged, refine, then the cards and options.
void ItemUpdateRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // The cards and options go on as undecoded bytes in a[3]; this routine only unpacks the three
    // numbers before them.
    mode.RecvItemUpdate(static_cast<int32_t>(a[0].value), static_cast<int32_t>(a[1].value),
                        static_cast<int32_t>(a[2].value), a[3].bytes);
}

// 0x0AB9: index, refine, then the cards and options.
void ItemCardsOptionsRoutine(CGameMode& mode, const GamePacketArgs& a) {
    // With no damaged value in this packet, the refine moves up to a[1] and the bytes to a[2], one
    // place earlier than in the update routine above.
    mode.RecvItemCardsOptions(static_cast<int32_t>(a[0].value), static_cast<int32_t>(a[1].value), a[2].bytes);
}

// The name string is the key that joins a row to the packet id table, so renaming a handler means
// changing the string here and in that table together; the compiler checks the function but not
// the text. Handlers that read the raw packet go through ItemPacketRoutine, those that want
// decoded values through a routine that unpacks them. Being constexpr, the table is ready before
// any start-up code runs.
constexpr GameHandlerRoutine kItemHandlers[] = {
    // Inventory, cart and storage lists.
    {"RecvInventoryNormalItems", ItemPacketRoutine<&CGameMode::RecvInventoryNormalItems>},
    {"RecvInventoryEquipment", ItemPacketRoutine<&CGameMode::RecvInventoryEquipment>},
    {"RecvCartNormalItems", ItemPacketRoutine<&CGameMode::RecvCartNormalItems>},
    {"RecvStorageNormalItems", ItemPacketRoutine<&CGameMode::RecvStorageNormalItems>},
    {"RecvStorageEquipment", ItemPacketRoutine<&CGameMode::RecvStorageEquipment>},
    {"RecvItemListStart", ItemPacketRoutine<&CGameMode::RecvItemListStart>},
    {"RecvItemListNormal", ItemPieceRoutine<&CGameMode::RecvItemListNormal>},
    {"RecvItemListEquipment", ItemPieceRoutine<&CGameMode::RecvItemListEquipment>},
    {"RecvItemListEnd", ItemListEndRoutine},
    {"RecvItemFavorite", ItemPacketRoutine<&CGameMode::RecvItemFavorite>},
    // Single items in and out.
    {"RecvItemGained", ItemPacketRoutine<&CGameMode::RecvItemGained>},
    {"RecvPartyItemPickup", ItemPacketRoutine<&CGameMode::RecvPartyItemPickup>},
    {"RecvItemRemoved", ItemPacketRoutine<&CGameMode::RecvItemRemoved>},
    {"RecvItemUsed", ItemPacketRoutine<&CGameMode::RecvItemUsed>},
    {"RecvMsgValue", ItemPacketRoutine<&CGameMode::RecvMsgValue>},
    {"RecvItemNameList", ItemPacketRoutine<&CGameMode::RecvItemNameList>},
    {"RecvEquipDamaged", ItemPacketRoutine<&CGameMode::RecvEquipDamaged>},
    {"RecvEquipCardSlot", ItemPacketRoutine<&CGameMode::RecvEquipCardSlot>},
    {"RecvItemMoveRefused", ItemPacketRoutine<&CGameMode::RecvItemMoveRefused>},
    {"RecvItemUpdate", ItemUpdateRoutine},
    {"RecvItemCardsOptions", ItemCardsOptionsRoutine},
    {"RecvMailAttachmentAdded", ItemPacketRoutine<&CGameMode::RecvMailAttachmentAdded>},
    // Storage, cart and trade items; equip answers.
    {"RecvStorageItemAdd", ItemPacketRoutine<&CGameMode::RecvStorageItemAdd>},
    {"RecvStorageItemAdd2", ItemPacketRoutine<&CGameMode::RecvStorageItemAdd2>},
    {"RecvCartItemAdd", ItemPacketRoutine<&CGameMode::RecvCartItemAdd>},
    {"RecvCartItemAdd2", ItemPacketRoutine<&CGameMode::RecvCartItemAdd2>},
    {"RecvExchangeItemAdd2", ItemPacketRoutine<&CGameMode::RecvExchangeItemAdd2>},
    {"RecvExchangeItemAdd3", ItemPacketRoutine<&CGameMode::RecvExchangeItemAdd3>},
    {"RecvCartItemList2", ItemPacketRoutine<&CGameMode::RecvCartItemList2>},
    {"RecvCartItemList3", ItemPacketRoutine<&CGameMode::RecvCartItemList3>},
    {"RecvCartEquipList", ItemPacketRoutine<&CGameMode::RecvCartEquipList>},
    {"RecvCartEquipList2", ItemPacketRoutine<&CGameMode::RecvCartEquipList2>},
    {"RecvEquipItemResult", ItemEquipResultRoutine},
    {"RecvUnequipItemResult", ItemUnequipResultRoutine},
    // Another character's equipment and the swap set.
    {"RecvOtherEquipment", ItemPacketRoutine<&CGameMode::RecvOtherEquipment>},
    {"RecvSwapEquipAdd", ItemPacketRoutine<&CGameMode::RecvSwapEquipAdd>},
    {"RecvSwapEquipRemove", ItemPacketRoutine<&CGameMode::RecvSwapEquipRemove>},
    {"RecvSwapEquipList", ItemPacketRoutine<&CGameMode::RecvSwapEquipList>},
    {"RecvSwapEquipClear", ItemPacketRoutine<&CGameMode::RecvSwapEquipClear>},
};

}  // namespace

// The table itself is local to this file, and this span is how other code reaches it. It views
// static storage, so it stays valid for the whole run and the caller owns nothing.
std::span<const GameHandlerRoutine> ItemHandlerRoutines() { return kItemHandlers; }
