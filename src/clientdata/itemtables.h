#pragma once
// Everything the client knows about an item id, in tables keyed by id: names,
// resource names and description lines, card names, move restrictions, the
// book and metal-processing lists. LoadItemTables fills them from the text
// tables (and the item information script); look-ups of a missing id give a
// default entry and never insert.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CCommonObject;

struct ITEM_DESC {
    ITEM_DESC() = default;
    ITEM_DESC(const ITEM_DESC&) = default;
    ITEM_DESC& operator=(const ITEM_DESC&) = default;
    virtual ~ITEM_DESC() = default;

    // The texts live in the table reader's buffers or in the item
    // information manager; null means the item has no such name.
    const char* identifiedName = nullptr;
    const char* identifiedResName = nullptr;
    std::vector<const char*> identifiedDesc;
    const char* unidentifiedName = nullptr;
    const char* unidentifiedResName = nullptr;
    std::vector<const char*> unidentifiedDesc;
    int32_t tableSlotValue = 0;  // from "itemSlotTable.txt"
    int32_t slotCount = 0;       // card slots, from the item information script
    std::vector<int32_t> params; // from "itemParamTable.txt", two per line
    int32_t viewNumber = 0;
};

struct CARD_NAME {
    const char* illustName = nullptr;
    const char* prefixName = nullptr;
    const char* postfixName = nullptr;
};

struct ITEM_MOVE_INFO {
    int32_t itemId = 0;
    uint8_t flags[8] = {};  // in the column order of the move table, 0 or 1
};

using ItemTextList = std::vector<const char*>;

// The tables. They are made on first use and live to the program's end.
std::map<int32_t, ITEM_DESC>& ItemDescTable();
std::map<int32_t, CARD_NAME>& CardNameTable();
std::map<int32_t, ItemTextList>& BookItemTable();
std::map<int32_t, ItemTextList>& MetalProcessTable();
std::map<int32_t, ITEM_MOVE_INFO>& ItemMoveTable();
// The reader whose buffers hold the tables' texts.
CCommonObject& ItemTableReader();

// Empties and fills every table but the move table, which only gains ids.
void LoadItemTables();
// Empties the tables LoadItemTables fills and frees their texts.
void UnloadItemTables();

const ITEM_DESC& GetItemDesc(int32_t id);
const char* GetCardIllustName(int32_t id);
// The card entry of an id, or the default card entry.
const CARD_NAME& GetCardName(int32_t id);
bool IsCardItem(int32_t id);
bool IsBookItem(int32_t id);
const ITEM_MOVE_INFO& GetItemMoveInfo(int32_t id);
const ItemTextList& GetMetalProcessList(int32_t group);

// Appends the ids whose identified name (or, for cards, prefix or postfix
// name) matches: contains the pattern with matchMode 1, equals it otherwise.
void SearchItemsByName(std::vector<int32_t>& result, std::string_view pattern, bool cardsOnly, int matchMode);

// Reads a table of numbers, each ended by a tab or a blank; "//" starts a
// comment to the line end. A file that cannot be opened shows a box.
bool ReadNumberTable(std::vector<int32_t>& out, const char* fileName);

// One tagged block: 16-bit tag, 32-bit length, payload. A negative length
// gives an empty vector.
std::vector<uint8_t> MakeTlvBlock(uint16_t tag, const void* payload, int32_t length);

// The texts of the default entries once the tables are loaded.
constexpr const char* kUnknownItemName = "Unknown Item";
// "사과" (apple): the picture shown for unknown items.
constexpr const char* kUnknownItemResName = "\xbb\xe7\xb0\xfa";
constexpr const char* kUnknownCardIllust = "sorry";
