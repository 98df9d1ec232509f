#pragma once
// One item as the client holds it: an inventory, storage, cart or shop entry,
// a worn piece, a mail attachment. It holds what the server sends about the
// item; everything that depends on the id alone (names, descriptions, slot
// count, card names) comes from the item tables. Passed and stored by value.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct ITEM_OPTION {
    uint16_t id = 0;
    int16_t value = 0;
    uint8_t param = 0;
};
#pragma pack(pop)
static_assert(sizeof(ITEM_OPTION) == 5);

struct DragState;
using DRAG_INFO = DragState;
struct PRICED_ITEM_ENTRY;

struct ITEM_RECORD {
    static constexpr int kMaxOptions = 5;
    static constexpr int kCardSlots = 4;
    // Card slot 1 of forged and signed items.
    static constexpr int32_t kForgedMark = 255;
    static constexpr int32_t kSignedMark = 254;
    // Tags of the tagged form: the opening and closing blocks, then one per field.
    enum Tag : uint16_t {
        kTagOpen = 281,
        kTagClose = 282,
        kTagType = 283,
        kTagWearLocation = 284,
        kTagIndex = 285,
        kTagWornLocation = 286,
        kTagCount = 287,
        kTagPrice = 288,
        kTagSecondAmount = 289,
        kTagSlots = 290,
        kTagItemId = 291,
        kTagDisplayText = 292,
        kTagIdentified = 293,
        kTagDamaged = 294,
        kTagRefine = 295,
        kTagKindValue = 296,
        kTagExpireTime = 297,
        kTagListValue = 298,
    };
    // The longest display text taken from the tagged form.
    static constexpr size_t kMaxTlvText = 259;

    ITEM_RECORD() = default;
    explicit ITEM_RECORD(int) {}
    ITEM_RECORD(const ITEM_RECORD&) = default;
    // Copies every field, the trailing block included.
    ITEM_RECORD& operator=(const ITEM_RECORD&) = default;
    ~ITEM_RECORD() = default;

    int32_t type = 0;
    int32_t index = 0;
    uint32_t wearLocation = 0;
    uint32_t wornLocation = 0;
    int32_t count = 0;
    int32_t price = 0;
    int32_t secondAmount = 0;  // carried beside the price by shop and sale entries
    int32_t slot[kCardSlots] = {};
    std::string itemIdText;
    std::string displayText;
    uint8_t isIdentified = 0;
    uint8_t isDamaged = 0;
    int32_t refiningLevel = 0;
    int16_t kindValue = 0;  // 2 shows an identified name in yellow
    int32_t expireTime = 0;
    uint16_t builderValue = 0;  // filled by some list builders
    int32_t listValue = 0;      // from a 16-bit value of the server's item lists
    uint8_t isFavorite = 0;
    uint8_t isNew = 0;  // set when a newly obtained item enters the inventory
    uint8_t flag2 = 0;
    int32_t value1 = 0;
    uint8_t matchByIndex = 0;  // the entry it came from had an index
    int32_t value2 = 0;
    int32_t optionCount = 0;
    ITEM_OPTION options[kMaxOptions] = {};
    // Read by nothing here; kept with the record.
    int32_t trailNumber1 = 0;
    int32_t trailNumber2 = 0;
    uint8_t trailFlag = 0;
    char trailField1[24] = {};
    char trailField2[24] = {};

    // Every number, flag, slot and option to zero and both texts empty; the
    // trailing block stays.
    void Clear();
    // Fills the item fields from a dragged shop, sale or inventory entry; an
    // option count above five takes no options.
    void AssignFromShopEntry(const DRAG_INFO& entry);
    // Fills index, prices, type, identified flag and id text from a packed
    // entry; the id text ends at the entry's end even when unterminated.
    void AssignFromOffer(const PRICED_ITEM_ENTRY& entry);
    bool operator<(const ITEM_RECORD& other) const { return displayText < other.displayText; }

    void SetItemId(int32_t id);
    int32_t GetItemId() const;
    // True when the stored text is empty.
    bool SetDisplayText(const char* text);
    // Option i (0 to 4) from the packed id (low 16 bits) and value (high 16 bits).
    void SetOption(int32_t packed, uint8_t param, const int& i);
    // Card slot i+1 (i from 0 to 3).
    void SetCardSlot(const int& value, const int& i);

    bool IsEquipment() const;
    bool IsForgedOrSigned() const;
    bool IsPetItem() const;
    bool IsElementStone() const;
    bool IsForgeIngredient() const;
    bool IsIdAbove600() const;

    // The item's names, a single blank when its table entry has none.
    std::string GetItemName() const;
    std::string GetUnidentifiedName() const;
    const char* GetResName() const;
    const std::vector<const char*>& GetDescLines() const;
    int32_t GetSlotCount() const;
    // The pieces of the shown name; each carries its own blanks.
    std::string GetSlotCountText() const;
    std::string GetRefineText() const;
    std::string GetNamedPetText() const;
    std::string GetCardPrefixText() const;
    std::string GetCardPostfixText() const;
    std::string GetForgeElementText() const;
    std::string GetForgeStrengthText() const;
    std::string GetCreatorNameText() const;
    bool HasCardNames() const;
    // 0xRRGGBB of the card-name decoration, 0 for none.
    uint32_t GetNameColor() const;
    // The name shown for the item, built into out and returned.
    const std::string& MakeFullName(std::string& out) const;

    // Appends the tagged form.
    void WriteTlv(std::vector<uint8_t>& out) const;
    // Fills the record from the tagged form; the bytes consumed, or -1 (the
    // record unchanged) when the range does not open with the record's tag or
    // holds a block whose length is negative or runs past the range.
    int32_t ReadTlv(std::span<const uint8_t> range);
};
