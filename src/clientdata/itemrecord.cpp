/*
 * Fills item records, answers questions about them, builds their shown names and turns them into
 * tagged blocks and back. The item id is kept as text and converted whenever a table lookup needs
 * it. The card slots have several uses: cards, or a mark in the first slot with forge data and the
 * creator's id in the others, or a pet's named flag in the last. Code that reads a slot must
 * therefore first know which use applies, and the order of the tests in MakeFullName settles that.
 * WriteTlv and ReadTlv must agree on tags and field widths.
 */
#include "clientdata/itemrecord.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "clientdata/priceditementry.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/draginfo.h"
#include "platform/codepage.h"

namespace {

// Each piece of a shown name (an item or card name, a message, the creator's
// name) is made in a 128-byte buffer: longer ones are cut, never inside a
// double-byte character.
constexpr size_t kPieceLimit = 127;

std::string Piece(std::string_view text) {
    if (text.size() <= kPieceLimit) return std::string(text);
    // Walks from the front because a byte's role depends on those before it. With 126 single bytes
    // followed by a double-byte character, the character would need bytes 127 and 128, so the
    // result stops at 126.
    size_t end = 0;
    while (end < kPieceLimit) {
        const size_t step = platform::IsCp949LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + step > kPieceLimit) break;
        end += step;
    }
    return std::string(text.substr(0, end));
}

std::string Message(int32_t id) { return Piece(MsgStr(id)); }

// A name of the item table, or a single blank when there is none.
std::string NameOrBlank(const char* name) { return name && *name ? Piece(name) : std::string(" "); }

// The multiplier word of a card that sits in n positions (2 to 4).
int32_t MultiplierMsg(int n) {
    switch (n) {
        case 2: return 446;
        case 3: return 447;
        case 4: return 448;
        // 0 tells the callers to write no multiplier word, as for a card that appears once.
        default: return 0;
    }
}

// Walks the card slots for the named cards: a repeated card is named once,
// at its first position, with the number of positions it fills.
template <typename Emit>
void WalkCards(const int32_t (&slots)[ITEM_RECORD::kCardSlots], const char* CARD_NAME::*name, Emit emit) {
    // Works on a copy so that counted repeats can be zeroed without changing the record. With
    // named cards, slots 4001, 4002, 4001, 0 emit 4001 with 2, then 4002 with 1.
    int32_t copy[ITEM_RECORD::kCardSlots];
    std::copy(std::begin(slots), std::end(slots), copy);
    for (int k = 0; k < ITEM_RECORD::kCardSlots; ++k) {
        const int32_t card = copy[k];
        if (card <= 0) continue;
        const char* text = GetCardName(card).*name;
        // A card without this kind of name is left out, so a card may show up in the prefix, the
        // postfix, both or neither.
        if (!text || !*text) continue;
        int n = 1;
        for (int later = k + 1; later < ITEM_RECORD::kCardSlots; ++later) {
            if (copy[later] == card) {
                ++n;
                copy[later] = 0;
            }
        }
        emit(Piece(text), n);
    }
}

bool UsesBrazilOrder() { return g_serviceType == kServiceBrazil; }
bool UsesRussiaOrder() { return g_serviceType == kServiceRussia; }

template <typename T>
void PutValue(std::vector<uint8_t>& out, uint16_t tag, T value) {
    // The field's type decides the payload width, so changing a member's type also changes the
    // written bytes.
    ByteWriter w;
    if constexpr (sizeof(T) == 1)
        w.U8(static_cast<uint8_t>(value));
    else if constexpr (sizeof(T) == 2)
        w.U16(static_cast<uint16_t>(value));
    else
        w.U32(static_cast<uint32_t>(value));
    const std::vector<uint8_t> block = MakeTlvBlock(tag, w.Data().data(), static_cast<int32_t>(w.Size()));
    out.insert(out.end(), block.begin(), block.end());
}

void PutBytes(std::vector<uint8_t>& out, uint16_t tag, const void* bytes, size_t size) {
    const std::vector<uint8_t> block = MakeTlvBlock(tag, bytes, static_cast<int32_t>(size));
    out.insert(out.end(), block.begin(), block.end());
}

// A value block's payload over the field's first bytes; a longer payload is
// cut to the field's width.
template <typename T>
void TakeInto(T& field, std::span<const uint8_t> payload) {
    // A payload shorter than the field leaves the remaining bytes as they were, so the field's
    // earlier value matters. The raw copy suits only trivially copyable types.
    std::memcpy(&field, payload.data(), std::min(sizeof(T), payload.size()));
}

}  // namespace

// Names the members one by one, so a new member has to be added here too or it survives a clear.
void ITEM_RECORD::Clear() {
    type = index = 0;
    wearLocation = wornLocation = 0;
    count = price = secondAmount = 0;
    std::fill(std::begin(slot), std::end(slot), 0);
    itemIdText.clear();
    displayText.clear();
    isIdentified = isDamaged = 0;
    refiningLevel = 0;
    kindValue = 0;
    expireTime = 0;
    builderValue = 0;
    listValue = 0;
    isFavorite = isNew = flag2 = 0;
    value1 = 0;
    matchByIndex = 0;
    value2 = 0;
    optionCount = 0;
    std::fill(std::begin(options), std::end(options), ITEM_OPTION{});
}

// Members not named here, such as the wear locations and displayText, keep their values; a reused
// record needs Clear first.
void ITEM_RECORD::AssignFromShopEntry(const DRAG_INFO& entry) {
    type = entry.itemType;
    index = entry.index;
    count = entry.count;
    price = entry.valueA;
    secondAmount = entry.valueB;
    std::copy(std::begin(entry.cards), std::end(entry.cards), slot);
    itemIdText = entry.name;
    isIdentified = entry.identified;
    refiningLevel = entry.refine;
    matchByIndex = entry.itemByte;
    // A count outside 0 to kMaxOptions becomes 0, so nothing is copied. It must be settled before
    // the next line, which uses it as the length.
    optionCount = entry.optionCount >= 0 && entry.optionCount <= kMaxOptions ? entry.optionCount : 0;
    std::copy(entry.options, entry.options + optionCount, options);
}

void ITEM_RECORD::AssignFromOffer(const PRICED_ITEM_ENTRY& entry) {
    index = entry.index;
    price = entry.price;
    secondAmount = entry.secondPrice;
    type = entry.type;
    isIdentified = entry.isIdentified;
    // The bounded length allows for a text that fills the whole array without a terminator.
    itemIdText.assign(entry.itemIdText, strnlen(entry.itemIdText, sizeof entry.itemIdText));
    matchByIndex = entry.index != PRICED_ITEM_ENTRY::kNoIndex ? 1 : 0;
}

void ITEM_RECORD::SetItemId(int32_t id) { itemIdText = std::to_string(id); }

int32_t ITEM_RECORD::GetItemId() const { return DecimalTextToInt(itemIdText.c_str()); }

// Null counts as empty text. The result is true when the text ended up empty, not when one was
// set.
bool ITEM_RECORD::SetDisplayText(const char* text) {
    displayText = text ? text : "";
    return displayText.empty();
}

void ITEM_RECORD::SetOption(int32_t packed, uint8_t param, const int& i) {
    if (i < 0 || i >= kMaxOptions) return;
    // The unsigned copy keeps the shift free of sign bits. The low half is the id and the high
    // half the signed value: 0xFFFF0001 gives id 1 and value -1. optionCount is left for the
    // caller to set.
    const uint32_t bits = static_cast<uint32_t>(packed);
    options[i].id = static_cast<uint16_t>(bits & 0xFFFF);
    options[i].value = static_cast<int16_t>(bits >> 16);
    options[i].param = param;
}

void ITEM_RECORD::SetCardSlot(const int& value, const int& i) {
    if (i >= 0 && i < kCardSlots) slot[i] = value;
}

// These types alone can show refining, several cards and slot counts in their full name, apart
// from the signed items MakeFullName treats earlier.
bool ITEM_RECORD::IsEquipment() const {
    switch (type) {
        case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: case 21: return true;
        default: return false;
    }
}

bool ITEM_RECORD::IsForgedOrSigned() const { return slot[0] == kForgedMark || slot[0] == kSignedMark; }

bool ITEM_RECORD::IsPetItem() const {
    const int32_t id = GetItemId();
    // Two separate ranges: 9499 and 10000 belong, 9500 to 9999 do not.
    return (id >= 9001 && id <= 9499) || (id >= 10000 && id <= 10999);
}

bool ITEM_RECORD::IsElementStone() const {
    const int32_t id = GetItemId();
    return id >= 994 && id <= 997;
}

bool ITEM_RECORD::IsForgeIngredient() const { return GetItemId() == 1000 || IsElementStone(); }

bool ITEM_RECORD::IsIdAbove600() const { return GetItemId() > 600; }

std::string ITEM_RECORD::GetItemName() const { return NameOrBlank(GetItemDesc(GetItemId()).identifiedName); }

std::string ITEM_RECORD::GetUnidentifiedName() const {
    return NameOrBlank(GetItemDesc(GetItemId()).unidentifiedName);
}

const char* ITEM_RECORD::GetResName() const {
    const ITEM_DESC& desc = GetItemDesc(GetItemId());
    // Only the value 1 counts as identified, here as in GetDescLines and MakeFullName.
    return isIdentified == 1 ? desc.identifiedResName : desc.unidentifiedResName;
}

const std::vector<const char*>& ITEM_RECORD::GetDescLines() const {
    const ITEM_DESC& desc = GetItemDesc(GetItemId());
    return isIdentified == 1 ? desc.identifiedDesc : desc.unidentifiedDesc;
}

int32_t ITEM_RECORD::GetSlotCount() const { return GetItemDesc(GetItemId()).slotCount; }

std::string ITEM_RECORD::GetSlotCountText() const {
    const int32_t slots = GetSlotCount();
    // The leading blank lets the text follow a name directly: 3 slots give " [3]", none give
    // nothing.
    return slots != 0 ? FormatMsg(" [%d]", slots) : std::string();
}

std::string ITEM_RECORD::GetRefineText() const { return FormatMsg("+%d ", refiningLevel); }

std::string ITEM_RECORD::GetNamedPetText() const { return Piece(FormatMsg(MsgStr(756))); }

// Each word ends with a blank, so the item name can follow at once. The multiplier stands before
// the card name, while GetCardPostfixText puts it after and leads with the blanks.
std::string ITEM_RECORD::GetCardPrefixText() const {
    std::string out;
    WalkCards(slot, &CARD_NAME::prefixName, [&](const std::string& name, int n) {
        if (const int32_t msg = MultiplierMsg(n)) out += Message(msg) + " ";
        out += name + " ";
    });
    return out;
}

std::string ITEM_RECORD::GetCardPostfixText() const {
    std::string out;
    WalkCards(slot, &CARD_NAME::postfixName, [&](const std::string& name, int n) {
        out += " " + name;
        if (const int32_t msg = MultiplierMsg(n)) out += " " + Message(msg);
    });
    return out;
}

// The lowest byte of slot[1] holds the element and the next byte the strength. For 0x0A03 this
// reads 3 and takes message 451, and GetForgeStrengthText reads 10 and takes message 460.
std::string ITEM_RECORD::GetForgeElementText() const {
    switch (slot[1] & 0xFF) {
        case 0: {
            const int32_t id = GetItemId();
            return Message(id == 2634 || id == 2635 ? 2976 : 450);
        }
        case 1: return Message(452);
        case 2: return Message(454);
        case 3: return Message(451);
        case 4: return Message(453);
        default: return {};
    }
}

std::string ITEM_RECORD::GetForgeStrengthText() const {
    switch ((slot[1] >> 8) & 0xFF) {
        case 5: return Message(459);
        case 10: return Message(460);
        case 15: return Message(461);
        default: return {};
    }
}

std::string ITEM_RECORD::GetCreatorNameText() const {
    // The creator's id is split over two slots, the low 16 bits first: slot[2] = 34464 and slot[3]
    // = 1 give 34464 + 65536 = 100000.
    const uint32_t creator = static_cast<uint32_t>(slot[2]) + (static_cast<uint32_t>(slot[3]) << 16);
    const std::string name = GetPlayerName(creator);
    // An unknown creator is shown as message 581 rather than left blank.
    return name.empty() ? Message(581) : Piece(name);
}

bool ITEM_RECORD::HasCardNames() const {
    const bool first = IsCardItem(slot[0]);
    // For these items the later slots may hold forge data, a creator's id or the pet flag, which
    // must not be taken for cards. Only the first slot is judged.
    if (IsPetItem() || IsForgedOrSigned() || !IsEquipment()) return first;
    return first || IsCardItem(slot[1]) || IsCardItem(slot[2]) || IsCardItem(slot[3]);
}

uint32_t ITEM_RECORD::GetNameColor() const {
    if (!HasCardNames()) return 0;
    // Counts the cards beyond the item's own card slots.
    const int32_t slots = GetSlotCount();
    int n = 0;
    for (int position = 0; position < kCardSlots; ++position) {
        // With 2 own slots and cards in positions 0, 1 and 2, only position 2 lies beyond them, so
        // n is 1 and the colour 0xADFF2F.
        if (position >= slots && IsCardItem(slot[position])) ++n;
    }
    // n runs from 0 to kCardSlots, so the table needs one colour more than there are card slots.
    static constexpr uint32_t kColors[] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};
    return kColors[n];
}

// Tests the special cases first and returns at each, so their order decides which meaning of the
// slots applies. The result is the caller's own string, emptied first, so it must outlive the
// returned reference.
const std::string& ITEM_RECORD::MakeFullName(std::string& out) const {
    out.clear();
    out.reserve(150);
    auto add = [&out](const std::string& piece) { out += piece; };
    // Comes first so that an unidentified item reveals no refining, cards or creator.
    if (isIdentified != 1) {
        add(GetUnidentifiedName());
        return out;
    }
    if (IsPetItem() && slot[3] == 1) {
        add(GetNamedPetText());
        add(GetItemName());
        return out;
    }
    // A signed item without forge data, whatever its type.
    if (slot[0] == kSignedMark && slot[1] == 0) {
        if (refiningLevel > 0) add(GetRefineText());
        if (UsesBrazilOrder() || UsesRussiaOrder()) {
            add(GetItemName());
            add(GetForgeElementText());
            add(GetCreatorNameText());
        } else {
            add(GetCreatorNameText());
            add(GetForgeElementText());
            add(GetItemName());
        }
        return out;
    }
    if (!IsEquipment()) {
        add(GetItemName());
        return out;
    }
    if (refiningLevel > 0) add(GetRefineText());
    // A fully dressed name reads in this order: "+7 ", card prefixes, item name, card postfixes, "
    // [3]". Forged items below show no slot count.
    if (HasCardNames()) {
        add(GetCardPrefixText());
        add(GetItemName());
        add(GetCardPostfixText());
        add(GetSlotCountText());
    } else if (IsForgedOrSigned()) {
        // The pieces are the same for all services; only their order differs.
        if (UsesBrazilOrder()) {
            add(GetItemName());
            add(GetForgeElementText());
            add(GetForgeStrengthText());
            add(GetCreatorNameText());
        } else if (UsesRussiaOrder()) {
            add(GetForgeStrengthText());
            add(GetItemName());
            add(GetForgeElementText());
            add(GetCreatorNameText());
        } else {
            add(GetForgeStrengthText());
            add(GetCreatorNameText());
            add(GetForgeElementText());
            add(GetItemName());
        }
    } else {
        add(GetItemName());
        add(GetSlotCountText());
    }
    return out;
}

// Writes a run of blocks between an empty opening and an empty closing one. Favourite and new
// marks, matchByIndex, builderValue and the options, among others, are not written, so a reader
// keeps its own values for them.
void ITEM_RECORD::WriteTlv(std::vector<uint8_t>& out) const {
    PutBytes(out, kTagOpen, nullptr, 0);
    PutValue(out, kTagType, type);
    PutValue(out, kTagIndex, index);
    PutValue(out, kTagWearLocation, wearLocation);
    PutValue(out, kTagWornLocation, wornLocation);
    PutValue(out, kTagCount, count);
    PutValue(out, kTagPrice, price);
    PutValue(out, kTagSecondAmount, secondAmount);
    ByteWriter slots;
    for (int32_t card : slot) slots.I32(card);
    PutBytes(out, kTagSlots, slots.Data().data(), slots.Size());
    // The id travels as a number, so reading it back gives its plain decimal text.
    PutValue(out, kTagItemId, GetItemId());
    // The cap keeps the length from turning negative when PutBytes casts it to 32 bits.
    PutBytes(out, kTagDisplayText, displayText.data(), std::min<size_t>(displayText.size(), INT32_MAX));
    PutValue(out, kTagIdentified, isIdentified);
    PutValue(out, kTagDamaged, isDamaged);
    PutValue(out, kTagRefine, refiningLevel);
    PutValue(out, kTagKindValue, kindValue);
    PutValue(out, kTagExpireTime, expireTime);
    PutValue(out, kTagListValue, listValue);
    PutBytes(out, kTagClose, nullptr, 0);
}

int32_t ITEM_RECORD::ReadTlv(std::span<const uint8_t> range) {
    // The upper limit ensures that the final offset fits the signed result.
    if (range.empty() || range.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return -1;
    ByteReader reader(range);
    if (reader.U16() != kTagOpen || !reader.Ok()) return -1;
    reader.I32();  // the opening block carries no payload, whatever it says
    if (!reader.Ok()) return -1;

    // Blocks are read into a copy, so a -1 from a broken block further on leaves the record
    // unchanged. Starting from this record also keeps the values of tags that do not appear.
    ITEM_RECORD r = *this;
    // Each block has a 6-byte head: a 2-byte tag and a 4-byte length. The opening head was read in
    // full above, so the range holds at least 6 bytes and the subtraction in the loop cannot wrap.
    size_t offset = 6;
    while (range.size() - offset >= 6) {
        ByteReader header(range.subspan(offset, 6));
        const uint16_t tag = header.U16();
        const int32_t length = header.I32();
        // The sign is tested before the cast, which would turn a negative length into a huge one.
        // In a 20-byte range at offset 6, a payload may have at most 20 - 6 - 6 = 8 bytes.
        if (length < 0 || static_cast<size_t>(length) > range.size() - offset - 6) return -1;
        const std::span<const uint8_t> payload = range.subspan(offset + 6, static_cast<size_t>(length));
        // Only the head of the closing block is consumed, whatever length it states. A range that
        // ends without one is accepted as well.
        if (tag == kTagClose) {
            offset += 6;
            break;
        }
        switch (tag) {
            case kTagType: TakeInto(r.type, payload); break;
            case kTagWearLocation: TakeInto(r.wearLocation, payload); break;
            case kTagIndex: TakeInto(r.index, payload); break;
            case kTagWornLocation: TakeInto(r.wornLocation, payload); break;
            case kTagCount: TakeInto(r.count, payload); break;
            case kTagPrice: TakeInto(r.price, payload); break;
            case kTagSecondAmount: TakeInto(r.secondAmount, payload); break;
            case kTagSlots: TakeInto(r.slot, payload); break;
            case kTagItemId: {
                // Starts at 0 so that a short payload leaves the missing bytes zero.
                int32_t id = 0;
                TakeInto(id, payload);
                r.SetItemId(id);
                break;
            }
            case kTagDisplayText: {
                const size_t size = std::min(payload.size(), kMaxTlvText);
                const auto* text = reinterpret_cast<const char*>(payload.data());
                // The text ends at the first zero byte or at the size limit, whichever comes
                // first.
                r.displayText.assign(text, strnlen(text, size));
                break;
            }
            case kTagIdentified: TakeInto(r.isIdentified, payload); break;
            case kTagDamaged: TakeInto(r.isDamaged, payload); break;
            case kTagRefine: TakeInto(r.refiningLevel, payload); break;
            case kTagKindValue: TakeInto(r.kindValue, payload); break;
            case kTagExpireTime: TakeInto(r.expireTime, payload); break;
            case kTagListValue: TakeInto(r.listValue, payload); break;
            default: break;  // other tags are skipped by their length
        }
        offset += 6 + static_cast<size_t>(length);
    }
    *this = r;
    // The number of bytes used tells the caller where the next data in the range begins.
    return static_cast<int32_t>(offset);
}
