#include "gamemode/itemrecordlayouts.h"

#include <type_traits>

#include "base/bytereader.h"
#include "clientdata/itemrecord.h"

namespace {

constexpr size_t kOptionEntryBytes = 5;
constexpr size_t kOptionBytes = kOptionEntryBytes * ITEM_RECORD::kMaxOptions;

// A field's value, widened; false when the bytes end before it.
bool ReadItemField(std::span<const uint8_t> bytes, const ItemFieldAt& field, int64_t& value) {
    ByteReader reader(bytes);
    if (!reader.Seek(static_cast<size_t>(field.offset))) return false;
    switch (field.width) {
        case 1: value = field.isSigned ? reader.I8() : reader.U8(); break;
        case 2: value = field.isSigned ? reader.I16() : reader.U16(); break;
        case 4: value = field.isSigned ? reader.I32() : reader.U32(); break;
        default: return false;
    }
    return reader.Ok();
}

// The field's bytes (n of them) from its offset; empty when they run past the end.
std::span<const uint8_t> ItemFieldBytes(std::span<const uint8_t> bytes, const ItemFieldAt& field, size_t n) {
    const auto at = static_cast<size_t>(field.offset);
    if (at > bytes.size() || n > bytes.size() - at) return {};
    return bytes.subspan(at, n);
}

}  // namespace

namespace itemlayout {
namespace {

using itemfield::Block;
using itemfield::I16;
using itemfield::U16;
using itemfield::U32;
using itemfield::U8;

// What every generation's record begins with: the index, the item id and
// the type byte.
constexpr ItemRecordLayout RecordHead(uint16_t size) {
    ItemRecordLayout l;
    l.size = size;
    l.index = I16(0);
    l.itemId = U32(2);
    l.type = U8(6);
    return l;
}

// The stackable lists of the oldest generations: A, and B and C grown from it.
constexpr ItemRecordLayout Stackable(uint16_t size) {
    ItemRecordLayout l = RecordHead(size);
    l.identified = U8(7);
    l.count = I16(8);
    l.wornLocation = U16(10);
    if (size >= 28) l.cards = Block(12);
    if (size >= 32) l.expireTime = U32(28);
    return l;
}

// D and Normal-34: a count, the worn location (16 or 32 bits), cards, expiry
// and a flag byte (identified, favourite).
constexpr ItemRecordLayout Flagged(uint16_t size) {
    const bool wide = size == 34;
    ItemRecordLayout l = RecordHead(size);
    l.count = I16(7);
    l.wornLocation = wide ? U32(9) : U16(9);
    l.cards = Block(wide ? 13 : 11);
    l.expireTime = U32(wide ? 29 : 27);
    l.flags = U8(wide ? 33 : 31);
    l.identifiedBit = 1;
    l.favoriteBit = 2;
    return l;
}

// E, Equip-34 and Equip-38: identified and damaged bytes of their own.
constexpr ItemRecordLayout Equipment(uint16_t size) {
    ItemRecordLayout l = RecordHead(size);
    l.identified = U8(7);
    l.wearLocation = U16(8);
    l.wornLocation = U16(10);
    l.damaged = U8(12);
    l.refine = U8(13);
    l.cards = Block(14);
    if (size >= 34) l.expireTime = U32(30);
    if (size >= 38) l.bindType = U16(34), l.look = U16(36);
    return l;
}

// Equip-37 (16-bit locations), Equip-41 and Equip-67 (32-bit locations, 67
// with options): a flag byte for identified, damaged and favourite. The
// option count byte at 40 of Equip-67 is not read: the entries themselves say.
constexpr ItemRecordLayout FlaggedEquipment(uint16_t size, uint8_t favoriteBit) {
    const bool wide = size != 37;
    const int16_t shift = wide ? 4 : 0;
    ItemRecordLayout l = RecordHead(size);
    l.wearLocation = wide ? U32(7) : U16(7);
    l.wornLocation = wide ? U32(11) : U16(9);
    l.refine = U8(static_cast<int16_t>(11 + shift));
    l.cards = Block(static_cast<int16_t>(12 + shift));
    l.expireTime = U32(static_cast<int16_t>(28 + shift));
    l.bindType = U16(static_cast<int16_t>(32 + shift));
    l.look = U16(static_cast<int16_t>(34 + shift));
    if (size == 67) l.options = Block(41);
    l.flags = U8(size == 67 ? 66 : static_cast<int16_t>(36 + shift));
    l.identifiedBit = 1;
    l.damagedBit = 2;
    l.favoriteBit = favoriteBit;
    return l;
}

}  // namespace

const ItemRecordLayout kA = Stackable(12);
const ItemRecordLayout kB = Stackable(28);
const ItemRecordLayout kC = Stackable(32);
const ItemRecordLayout kD = Flagged(32);
const ItemRecordLayout kE = Equipment(30);
const ItemRecordLayout kNormal34 = Flagged(34);
const ItemRecordLayout kEquip34 = Equipment(34);
const ItemRecordLayout kEquip37 = FlaggedEquipment(37, 4);
const ItemRecordLayout kEquip38 = Equipment(38);
const ItemRecordLayout kEquip41 = FlaggedEquipment(41, 4);
const ItemRecordLayout kEquip41NoFavorite = FlaggedEquipment(41, 0);
const ItemRecordLayout kEquip67 = FlaggedEquipment(67, 4);

}  // namespace itemlayout

void DecodeItemOptions(std::span<const uint8_t> bytes, ITEM_RECORD& out) {
    ByteReader reader(bytes);
    out.optionCount = 0;
    for (ITEM_OPTION& option : out.options) option = ITEM_OPTION{};
    for (int i = 0; i < ITEM_RECORD::kMaxOptions; ++i) {
        ITEM_OPTION entry;
        entry.id = reader.U16();
        entry.value = reader.I16();
        entry.param = reader.U8();
        if (!reader.Ok()) return;
        // The entries that name an option are kept, in their order. Copying as
        // many entries as there are named ones from the front instead would
        // keep an empty entry and lose a named one behind it (5, 0, 7 would
        // keep 5 and nothing), and the item would show an option less.
        if (entry.id != 0) out.options[out.optionCount++] = entry;
    }
}

bool DecodeItemRecord(std::span<const uint8_t> bytes, const ItemRecordLayout& layout, ITEM_RECORD& out) {
    out = ITEM_RECORD{};
    out.count = 1;
    bool whole = true;
    auto number = [&](const ItemFieldAt& field, auto& target) {
        if (field.offset < 0) return;
        int64_t value = 0;
        if (!ReadItemField(bytes, field, value)) {
            whole = false;
            return;
        }
        target = static_cast<std::remove_reference_t<decltype(target)>>(value);
    };
    int64_t itemId = 0;
    number(layout.index, out.index);
    number(layout.itemId, itemId);
    out.SetItemId(static_cast<int32_t>(static_cast<uint32_t>(itemId)));
    number(layout.type, out.type);
    number(layout.identified, out.isIdentified);
    number(layout.count, out.count);
    number(layout.wearLocation, out.wearLocation);
    number(layout.wornLocation, out.wornLocation);
    number(layout.damaged, out.isDamaged);
    number(layout.refine, out.refiningLevel);
    number(layout.expireTime, out.expireTime);
    number(layout.bindType, out.kindValue);
    number(layout.look, out.listValue);
    number(layout.favorite, out.isFavorite);
    if (layout.cards.offset >= 0) {
        const auto block = ItemFieldBytes(bytes, layout.cards, sizeof out.slot);
        if (block.empty()) whole = false;
        ByteReader reader(block);
        for (int32_t& card : out.slot) card = reader.I32();
    }
    if (layout.options.offset >= 0) {
        const auto block = ItemFieldBytes(bytes, layout.options, kOptionBytes);
        if (block.empty())
            whole = false;
        else
            DecodeItemOptions(block, out);
    }
    if (layout.flags.offset >= 0) {
        int64_t flags = 0;
        if (ReadItemField(bytes, layout.flags, flags)) {
            if (layout.identifiedBit) out.isIdentified = (flags & layout.identifiedBit) ? 1 : 0;
            if (layout.damagedBit) out.isDamaged = (flags & layout.damagedBit) ? 1 : 0;
            if (layout.favoriteBit) out.isFavorite = (flags & layout.favoriteBit) ? 1 : 0;
        } else {
            whole = false;
        }
    }
    return whole;
}

std::vector<ITEM_RECORD> DecodeItemRecords(std::span<const uint8_t> packet, size_t start,
                                           const ItemRecordLayout& layout) {
    std::vector<ITEM_RECORD> records;
    if (layout.size == 0 || packet.size() < start) return records;
    const size_t count = (packet.size() - start) / layout.size;
    records.resize(count);
    for (size_t i = 0; i < count; ++i)
        DecodeItemRecord(packet.subspan(start + i * layout.size, layout.size), layout, records[i]);
    return records;
}
