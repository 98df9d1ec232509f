#pragma once
// The server's item records, every generation of them: where each field of
// an item sits in a record (or in a packet that carries one item), and the
// one decoder that turns such bytes into an ITEM_RECORD. Lists of records
// (inventory, cart, storage, viewed equipment, and later shop, vending and
// mail blocks) and single items are read with the same layouts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct ITEM_RECORD;

// Where one field sits: its offset inside the record (-1: the layout has no
// such field), its width in bytes and whether it is read with its sign.
struct ItemFieldAt {
    int16_t offset = -1;
    uint8_t width = 0;
    bool isSigned = false;
};

// Field positions by width, shared by the list layouts and the packets that
// carry one item.
namespace itemfield {
constexpr ItemFieldAt I16(int16_t at) { return {at, 2, true}; }
constexpr ItemFieldAt I32(int16_t at) { return {at, 4, true}; }
constexpr ItemFieldAt U8(int16_t at) { return {at, 1, false}; }
constexpr ItemFieldAt U16(int16_t at) { return {at, 2, false}; }
constexpr ItemFieldAt U32(int16_t at) { return {at, 4, false}; }
constexpr ItemFieldAt Block(int16_t at) { return {at, 0, false}; }  // cards or options: a run of entries
}  // namespace itemfield

struct ItemRecordLayout {
    // The bytes one record takes in a list (single items: the bytes from
    // their first field to the end of their last).
    uint16_t size = 0;
    ItemFieldAt index, itemId, type, identified, count, wearLocation, wornLocation, damaged, refine;
    ItemFieldAt cards;       // four uint32
    ItemFieldAt expireTime;  // uint32
    ItemFieldAt bindType;    // uint16, kept as the record's kind value
    ItemFieldAt look;        // uint16, kept as the record's list value
    ItemFieldAt options;     // five entries of id uint16, value int16, parameter byte
    ItemFieldAt favorite;    // a byte of its own
    ItemFieldAt flags;       // a byte of bits, as the three masks give them
    uint8_t identifiedBit = 0, damagedBit = 0, favoriteBit = 0;
};

// The layouts by the names the lists give them.
namespace itemlayout {
// Stackable inventory, cart and storage lists of the oldest generations.
extern const ItemRecordLayout kA;  // 12 bytes
extern const ItemRecordLayout kB;  // 28: A and cards
extern const ItemRecordLayout kC;  // 32: B and expiry
extern const ItemRecordLayout kD;  // 32: flags byte
extern const ItemRecordLayout kE;  // 30: equipment
// The normal and equipment records of the later lists.
extern const ItemRecordLayout kNormal34;
extern const ItemRecordLayout kEquip34;
extern const ItemRecordLayout kEquip37;  // also the oldest lists' layout F
extern const ItemRecordLayout kEquip38;
extern const ItemRecordLayout kEquip41;
extern const ItemRecordLayout kEquip41NoFavorite;  // the viewed equipment's
extern const ItemRecordLayout kEquip67;
}  // namespace itemlayout

// One record from its bytes. A record is built from a cleared one; fields
// the layout lacks stay cleared but the count, which is 1 without a field.
// False (the record as far as it was read) when the bytes end before a field.
bool DecodeItemRecord(std::span<const uint8_t> bytes, const ItemRecordLayout& layout, ITEM_RECORD& out);

// Every whole record of a list that starts at `start`; a remainder shorter
// than a record is dropped, and a packet shorter than `start` gives none.
std::vector<ITEM_RECORD> DecodeItemRecords(std::span<const uint8_t> packet, size_t start,
                                           const ItemRecordLayout& layout);

// The five packed options: the entries whose id is not 0, in order, and
// their number as the record's option count; the places after them empty.
void DecodeItemOptions(std::span<const uint8_t> bytes, ITEM_RECORD& out);
