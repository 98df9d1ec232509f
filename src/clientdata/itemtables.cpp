/*
 * Turns the item text files into maps keyed by id and answers look-ups and name searches on them.
 * The file readers share one field vector and one text reader; the map entries keep bare pointers
 * into that reader's buffers, so entries and buffers have to be dropped together. LoadItemTables
 * fixes the order: empty the tables, read names and lines, read the other tables, write the
 * unknown-item entries, then read the move table. Look-ups return a reference to the stored entry
 * or to a shared default.
 */
#include "clientdata/itemtables.h"

#include <cstring>
#include <string>

#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/commonobject.h"
#include "base/errormsg.h"
#include "base/file.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/iteminfomgr.h"
#include "platform/messagebox.h"
#include "ui/language.h"

namespace {

// "item.txt 스크립트를 확인해주세요." (please check the item.txt script)
constexpr const char* kItemScriptMessage =
    "item.txt \xbd\xba\xc5\xa9\xb8\xb3\xc6\xae\xb8\xa6 \xc8\xae\xc0\xce\xc7\xd8\xc1\xd6\xbc\xbc\xbf\xe4.";
// The marker of an item whose unidentified name and lines are its identified
// ones (spelled as the data files spell it).
constexpr const char* kSameAsIdentified = "idenitfied equal unidentified";
constexpr size_t kFieldReserve = 20000;
// The item id followed by its eight flags.
constexpr size_t kMoveRecordSize = 9;

struct ItemTables {
    std::map<int32_t, ITEM_DESC> desc;
    std::map<int32_t, CARD_NAME> cards;
    std::map<int32_t, ItemTextList> books;
    std::map<int32_t, ItemTextList> metal;
    std::map<int32_t, ITEM_MOVE_INFO> moves;
    ITEM_DESC defaultDesc;
    CARD_NAME defaultCard;
    ITEM_MOVE_INFO defaultMove;
    ItemTextList emptyList;
    // Owns the characters that the entries point to; freeing its buffers leaves dangling each
    // pointer still kept in a map.
    CCommonObject reader;
    // Scratch list of the file being read, reused by each Read call.
    std::vector<char*> fields;
};

// Built on the first call, so other static objects may use the tables during start-up whatever the
// order of initialization.
ItemTables& Tables() {
    static ItemTables tables;
    return tables;
}

// Null and empty text give false, and so does "-1" or "12 ", because a sign or a blank is not a
// digit. ReadGroupedLines relies on this to tell ids from text lines.
bool IsDigitsOnly(const char* text) {
    if (!text || !*text) return false;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') return false;
    }
    return true;
}

// Source and destination are the same buffer, so the field is rewritten in place; this is why the
// readers hand out char* and not const char*.
char* Blanks(char* name) { return name ? CClientData::UnderscoresToBlanks(name, name) : name; }

// Returns the shared vector itself, so a caller must finish with one file before it reads the
// next; a nested call would change the list under its loop.
std::vector<char*>& Read(const char* fileName, int mode) {
    ItemTables& t = Tables();
    t.reader.LoadTextTable(t.fields, fileName, mode);
    return t.fields;
}

// "item.txt" or "eventItem.txt": per record the id, the identified name and
// lines, then either the marker or the unidentified name and lines. A record
// cut short ends the reading of the file; what was read stays.
void ReadItemFile(const char* fileName) {
    std::vector<char*>& f = Read(fileName, 2);
    const size_t n = f.size();
    size_t i = 0;
    // Collects fields up to the null that ends the group. A null at once is a valid empty group;
    // running out of fields before the null returns false, which the caller takes as a cut record.
    auto lines = [&](std::vector<const char*>& out) {
        while (i < n && f[i]) out.push_back(f[i++]);
        return i++ < n;  // past the null that closes the group
    };
    bool truncated = false;
    while (i < n && !truncated) {
        // A repeated id comes back to its existing entry: a later name replaces the earlier one,
        // while identified lines are added to those already there.
        ITEM_DESC& desc = Tables().desc[DecimalTextToInt(f[i])];
        // Each single field is followed by one more that is stepped over. With the id at 0, the
        // name is at 2 and the lines start at 4; if they take 4 and 5, the null is at 6 and the
        // marker or unidentified name at 7.
        i += 2;
        truncated = i >= n;
        if (truncated) break;
        if (f[i]) desc.identifiedName = Blanks(f[i]);
        i += 2;
        truncated = i > n || !lines(desc.identifiedDesc);
        if (truncated) break;
        // A file that ends right after the identified lines counts as complete and is treated as
        // if the marker stood there.
        if (i >= n || (f[i] && std::strstr(f[i], kSameAsIdentified))) {
            desc.unidentifiedName = desc.identifiedName;
            desc.unidentifiedDesc = desc.identifiedDesc;
            i += 2;
            continue;
        }
        if (f[i]) desc.unidentifiedName = Blanks(f[i]);
        i += 2;
        truncated = i > n || !lines(desc.unidentifiedDesc);
    }
    if (truncated) ErrorMsg(kItemScriptMessage);
}

// "id#text#" pairs; the text of each pair goes where `set` puts it.
template <typename Set>
void ReadPairs(const char* fileName, Set set) {
    // A last field without a partner is left out by the i + 1 test.
    std::vector<char*>& f = Read(fileName, 0);
    for (size_t i = 0; i + 1 < f.size(); i += 2) set(DecimalTextToInt(f[i]), f[i + 1]);
}

// A field of digits only starts the lines of that id; every other field is
// one line of the current id (0 before the first).
template <typename Add>
void ReadGroupedLines(const char* fileName, Add add) {
    int32_t current = 0;
    for (char* field : Read(fileName, 1)) {
        if (!field) continue;
        if (IsDigitsOnly(field))
            current = DecimalTextToInt(field);
        else
            add(current, field);
    }
}

void ReadDescTable(const char* fileName, std::vector<const char*> ITEM_DESC::*list) {
    // The member pointer selects which of the two line lists is filled, so one function serves
    // both description files.
    ReadGroupedLines(fileName, [list](int32_t id, char* line) {
        (Tables().desc[id].*list).push_back(MirrorLetters(line));
    });
}

void ReadItemTextFiles() {
    ItemTables& t = Tables();
    ReadPairs("EventNum2ItemDisplayNameTable.txt", [&](int32_t id, char* s) { t.desc[id].unidentifiedName = Blanks(s); });
    ReadDescTable("EventNum2itemDescTable.txt", &ITEM_DESC::unidentifiedDesc);
    ReadPairs("EventIdNum2ItemDisplayNameTable.txt", [&](int32_t id, char* s) { t.desc[id].identifiedName = Blanks(s); });
    ReadDescTable("EventIdNum2itemDescTable.txt", &ITEM_DESC::identifiedDesc);
    // The manager gets the table after the four files have been read, so their entries are already
    // in it. LoadItemTables comes here only when neither item file exists.
    if (CItemInfoMgr* mgr = CItemInfoMgr::GetInstance()) mgr->SetItemInfo(t.desc);
}

void ReadOtherTables() {
    ItemTables& t = Tables();
    // Resource names are stored as read, without the underscore conversion that the display names
    // get.
    ReadPairs("EventNum2ItemResNameTable.txt", [&](int32_t id, char* s) { t.desc[id].unidentifiedResName = s; });
    ReadPairs("EventIdNum2ItemResNameTable.txt", [&](int32_t id, char* s) { t.desc[id].identifiedResName = s; });
    ReadPairs("itemSlotTable.txt", [&](int32_t id, char* s) { t.desc[id].tableSlotValue = DecimalTextToInt(s); });
    {
        std::vector<char*>& f = Read("itemParamTable.txt", 0);
        // Fields come in threes: id, first value, second value. An id on two lines ends up with
        // four params, in file order.
        for (size_t i = 0; i + 2 < f.size(); i += 3) {
            ITEM_DESC& desc = t.desc[DecimalTextToInt(f[i])];
            desc.params.push_back(DecimalTextToInt(f[i + 1]));
            desc.params.push_back(DecimalTextToInt(f[i + 2]));
        }
    }
    // Indexing alone creates the entry, with null names. IsCardItem tests only for presence, so
    // being listed is what makes an id a card.
    for (char* field : Read("CardItemNameTable.txt", 0)) t.cards[DecimalTextToInt(field)];
    ReadPairs("Num2CardIllustNameTable.txt", [&](int32_t id, char* s) { t.cards[id].illustName = s; });
    ReadPairs("CardPrefixNameTable.txt", [&](int32_t id, char* s) { t.cards[id].prefixName = s; });
    // A card listed here shows its name after the item name instead.
    for (char* field : Read("CardPostfixNameTable.txt", 0)) {
        CARD_NAME& card = t.cards[DecimalTextToInt(field)];
        // Needs CardPrefixNameTable.txt to have been read, since the name is moved from there. An
        // id should be listed once: a second pass would move the emptied prefix over the postfix.
        card.postfixName = card.prefixName;
        card.prefixName = "";
    }
    for (char* field : Read("BookItemNameTable.txt", 0)) t.books[DecimalTextToInt(field)].push_back(field);
    ReadGroupedLines("MetalProcessItemList.txt", [&](int32_t group, char* entry) {
        if (*entry) t.metal[group].push_back(entry);
    });
}

// Uses find instead of operator[], which would insert the missing id and turn a mere question into
// an entry. The reference is writable so that SetDefaults can fill whichever object it gets.
template <typename Map, typename Value>
Value& EntryOrDefault(Map& map, int32_t id, Value& fallback) {
    const auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
}

// Runs after the readers, so texts read for ids 0 and -1 give way to the unknown-item texts.
void SetDefaults() {
    ItemTables& t = Tables();
    ITEM_DESC& unknown = EntryOrDefault(t.desc, 0, t.defaultDesc);
    unknown.identifiedName = kUnknownItemName;
    unknown.unidentifiedName = kUnknownItemName;
    unknown.identifiedResName = kUnknownItemResName;
    unknown.unidentifiedResName = kUnknownItemResName;
    unknown.identifiedDesc.assign(1, kUnknownItemName);
    unknown.unidentifiedDesc.assign(1, kUnknownItemName);
    ITEM_DESC& minusOne = EntryOrDefault(t.desc, -1, t.defaultDesc);
    // When neither id is in the table both references are the shared default and there is nothing
    // to copy. When only one is, the copy carries the texts between that entry and the default.
    if (&minusOne != &unknown) minusOne = unknown;

    CARD_NAME& sorry = EntryOrDefault(t.cards, 0, t.defaultCard);
    sorry = CARD_NAME{kUnknownCardIllust, "", ""};
    CARD_NAME& cardMinusOne = EntryOrDefault(t.cards, -1, t.defaultCard);
    if (&cardMinusOne != &sorry) cardMinusOne = sorry;
}

void ReadMoveTable() {
    std::vector<int32_t> numbers;
    if (!ReadNumberTable(numbers, "ItemMoveInfoV5.txt")) return;
    // A trailing record cut short is ignored.
    for (size_t i = 0; i + kMoveRecordSize <= numbers.size(); i += kMoveRecordSize) {
        ITEM_MOVE_INFO info;
        info.itemId = numbers[i];
        for (size_t k = 0; k < 8; ++k) info.flags[k] = numbers[i + 1 + k] != 0 ? 1 : 0;
        // emplace keeps the first record of an id. As UnloadItemTables leaves this map alone, a
        // reload adds new ids but does not change known ones.
        Tables().moves.emplace(info.itemId, info);
    }
}

// Whether the byte starts a character of two bytes.
bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x81; }

// A part of a name matches only whole characters: it starts where a
// character starts, and a pattern ending in half a character matches nothing.
// A plain byte search would pair the second byte of one double-byte character
// with the first of the next and list items whose names do not hold the text
// the player typed.
bool Matches(const char* name, std::string_view pattern, int matchMode) {
    // The name must not be null; SearchItemsByName checks that before each call.
    const std::string_view text(name);
    if (matchMode != 1) return text == pattern;
    // Walks the pattern by characters. For the three bytes B0 A1 B0 the walk goes 0, 2, 4 and
    // misses the size 3, so the pattern ends in half a character.
    size_t end = 0;
    while (end < pattern.size()) end += IsLeadByte(pattern[end]) ? 2 : 1;
    if (end != pattern.size()) return false;
    // In the name B0 A1 B1 A2 only offsets 0 and 2 are tried, so the pattern A1 B1 is not found at
    // offset 1. An empty pattern matches at once.
    for (size_t at = 0; at + pattern.size() <= text.size(); at += IsLeadByte(text[at]) ? 2 : 1)
        if (text.compare(at, pattern.size(), pattern) == 0) return true;
    return false;
}

}  // namespace

std::map<int32_t, ITEM_DESC>& ItemDescTable() { return Tables().desc; }
std::map<int32_t, CARD_NAME>& CardNameTable() { return Tables().cards; }
std::map<int32_t, ItemTextList>& BookItemTable() { return Tables().books; }
std::map<int32_t, ItemTextList>& MetalProcessTable() { return Tables().metal; }
std::map<int32_t, ITEM_MOVE_INFO>& ItemMoveTable() { return Tables().moves; }
CCommonObject& ItemTableReader() { return Tables().reader; }

// Empties the maps that hold text pointers along with the buffers. Pointers and references taken
// earlier from these tables must not be used afterwards. The move table holds numbers only, and
// the default entries point to constants, so both can stay.
void UnloadItemTables() {
    ItemTables& t = Tables();
    t.desc.clear();
    t.cards.clear();
    t.metal.clear();
    t.books.clear();
    t.reader.FreeTextBuffers();
    t.fields.clear();
}

void LoadItemTables() {
    // Lists are filled by appending, so loading over old entries would double their lines and
    // params.
    UnloadItemTables();
    ItemTables& t = Tables();
    t.fields.reserve(kFieldReserve);

    bool anyItemFile = false;
    // Both files are read when both exist, eventItem.txt second, so its names win for a shared id.
    for (const char* name : {"item.txt", "eventItem.txt"}) {
        if (!CFile::IsExist(name)) continue;
        anyItemFile = true;
        ReadItemFile(name);
    }
    if (!anyItemFile) ReadItemTextFiles();
    ReadOtherTables();
    SetDefaults();
    ReadMoveTable();
}

// The reference stays good while other ids are added, but not past UnloadItemTables.
const ITEM_DESC& GetItemDesc(int32_t id) { return EntryOrDefault(Tables().desc, id, Tables().defaultDesc); }

const CARD_NAME& GetCardName(int32_t id) { return EntryOrDefault(Tables().cards, id, Tables().defaultCard); }

const char* GetCardIllustName(int32_t id) { return GetCardName(id).illustName; }

bool IsCardItem(int32_t id) { return Tables().cards.count(id) != 0; }

bool IsBookItem(int32_t id) { return Tables().books.count(id) != 0; }

const ITEM_MOVE_INFO& GetItemMoveInfo(int32_t id) { return EntryOrDefault(Tables().moves, id, Tables().defaultMove); }

const ItemTextList& GetMetalProcessList(int32_t group) {
    return EntryOrDefault(Tables().metal, group, Tables().emptyList);
}

// Appends without clearing result first. The walk follows the map, so ids come in ascending order
// and each at most once. A card with no item entry, or with no identified name, is not found even
// if its prefix would match.
void SearchItemsByName(std::vector<int32_t>& result, std::string_view pattern, bool cardsOnly, int matchMode) {
    for (const auto& [id, desc] : Tables().desc) {
        const auto card = Tables().cards.find(id);
        const bool isCard = card != Tables().cards.end();
        if (cardsOnly && !isCard) continue;
        if (!desc.identifiedName || !*desc.identifiedName) continue;
        if (Matches(desc.identifiedName, pattern, matchMode)) {
            result.push_back(id);
            continue;
        }
        if (!isCard) continue;
        const CARD_NAME& names = card->second;
        if (names.prefixName && Matches(names.prefixName, pattern, matchMode))
            result.push_back(id);
        else if (names.postfixName && Matches(names.postfixName, pattern, matchMode))
            result.push_back(id);
    }
}

bool ReadNumberTable(std::vector<int32_t>& out, const char* fileName) {
    out.clear();
    if (!fileName) return false;
    const std::string name = g_language ? g_language->GetLocalizedPath(fileName) : std::string(fileName);
    CFile file;
    if (!file.Open(name, CFile::MODE_READ)) {
        platform::MessageBoxA(nullptr, "Can't open file", "ErrorMessage", platform::MB_OK);
        return false;
    }
    const char* bytes = reinterpret_cast<const char*>(file.GetBuffer());
    const size_t size = file.GetSize();
    // Each number needs at least its separator byte, so the file size is an upper bound on the
    // count and the vector does not grow while reading.
    out.reserve(size);
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '/' && i + 1 < size && bytes[i + 1] == '/') {
            while (i + 1 < size && bytes[i + 1] != '\r' && bytes[i + 1] != '\n') ++i;
        } else if (c == '\t' || c == ' ') {
            // Only a tab or blank stores a number, and two in a row store an entry for the empty
            // text between them.
            out.push_back(DecimalTextToInt(current.c_str()));
            current.clear();
        } else if (c == '\r' || c == '\n') {
            // Text not yet ended by a separator is dropped here: the line "12", tab, "5", blank,
            // "7" gives 12 and 5. A move-table row therefore needs a separator after its ninth
            // number, or the records after it are cut in the wrong places.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    file.Close();
    out.shrink_to_fit();
    return true;
}

std::vector<uint8_t> MakeTlvBlock(uint16_t tag, const void* payload, int32_t length) {
    // A missing payload is accepted only with length 0, which gives a block of tag and length
    // alone. The length counts the payload without those six bytes.
    if (length < 0 || (length > 0 && !payload)) return {};
    ByteWriter block;
    block.U16(tag).I32(length);
    if (length > 0) block.Bytes(payload, static_cast<size_t>(length));
    return block.Take();
}
