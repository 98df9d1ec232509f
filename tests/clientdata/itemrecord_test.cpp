/*
 * Checks ITEM_RECORD from four sides: the names and colours it builds, its setters and kind tests,
 * copying from shop entries, and its TLV byte form. Names and colours depend on process-wide
 * tables, so the first tests share a fixture that writes small data files, loads them and unloads
 * them again. The kind, setter and copy tests need no tables and run without it. The TLV tests
 * write a filled record, read it back and then feed ReadTlv damaged streams built from single
 * blocks.
 */
#include "clientdata/itemrecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/itemtables.h"
#include "clientdata/priceditementry.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/draginfo.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/clientinfo_reset.h"
#include "support/temp_dir.h"

namespace {

// Forged and signed records keep the creator's id in two halves, the low 16 bits in slot[2] and
// the high ones in slot[3]: 2 | (3 << 16) = 0x00030002.
constexpr uint32_t kCreator = 0x00030002;  // card slot 3 = 2, card slot 4 = 3

// Items from the item script (slot counts come only from there) and three
// cards: 4001 "Lucky" and 4003 "Strong" before the name, 4002 "of Power" after.
class ItemRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        ResetClientInfoSettings();
        std::string messages;
        // Every message is its own number, so an expected name such as M446 Lucky shows which
        // message id was used. The table has to reach past 2976, the highest id the tests expect.
        for (int id = 0; id < 3000; ++id) messages += "M" + std::to_string(id) + "#\r\n";
        dir.Write("data/msgStringTable.txt", messages);
        dir.Write(CItemInfoMgr::kScriptFile,
                  "function main()\n"
                  "  AddItem(1101, 'Unknown Sword', 'r', 'Sword', 'r', 3, 0)\n"
                  "  AddItem(1102, '', 'r', 'Knife', 'r', 0, 0)\n"
                  "  AddItem(2301, 'Cloth', 'r', 'Shirt', 'r', 2, 0)\n"
                  "  AddItem(501, 'Potion', 'r', 'Red Potion', 'r', 0, 0)\n"
                  "  AddItem(2634, 'Ring', 'r', 'Wedding Ring', 'r', 0, 0)\n"
                  "  AddItem(9001, 'Egg', 'r', 'Glumph Egg', 'r', 0, 0)\n"
                  "  return true, 'good'\n"
                  "end\n");
        dir.Write("data/CardItemNameTable.txt", "4001#4002#4003#\r\n");
        dir.Write("data/CardPrefixNameTable.txt", "4001#Lucky#\r\n4002#of Power#\r\n4003#Strong#\r\n");
        dir.Write("data/CardPostfixNameTable.txt", "4002#\r\n");
        LoadMsgStringTable();
        // The script manager has to exist and be loaded before LoadItemTables, because the slot
        // counts reach the item tables from it.
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
        ASSERT_TRUE(CItemInfoMgr::GetInstance()->Load());
        LoadItemTables();
        ASSERT_TRUE(CPlayerNameDictionary::CreateInstance());
        CPlayerNameDictionary::GetInstance()->SetName(kCreator, "C");
    }
    void TearDown() override {
        CPlayerNameDictionary::DestroyInstance();
        ResetClientInfoSettings();
        // With the files gone and the path cache cleared, loading again drops this test's messages
        // and card names from the shared tables. The script manager is destroyed only after that.
        std::filesystem::remove_all(dir.Path() / "data");
        platform::ClearPathCache();
        LoadMsgStringTable();
        LoadItemTables();
        CItemInfoMgr::DestroyInstance();
        ItemMoveTable().clear();
        platform::ClearPathCache();
    }

    // Slots not given keep the default of a new record, so {4001} puts one card in the first slot.
    static ITEM_RECORD Item(int32_t id, int32_t type, std::vector<int32_t> slots = {}, int32_t refine = 0) {
        ITEM_RECORD r;
        r.SetItemId(id);
        r.type = type;
        r.isIdentified = 1;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) r.SetCardSlot(slots[i], i);
        r.refiningLevel = refine;
        return r;
    }
    static std::string Name(const ITEM_RECORD& r) {
        // The junk shows that MakeFullName replaces the text it is given; if it appended, every
        // expected name would fail.
        std::string out = "junk";
        return r.MakeFullName(out);
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

// Packs the forge data of slot[1], element in the low byte and strength above it: Forge(3, 10) is
// 3 + 2560 = 0x0A03.
constexpr int32_t Forge(int element, int strength) { return element | (strength << 8); }

}  // namespace

TEST_F(ItemRecordTest, FullNames) {
    ITEM_RECORD unidentified = Item(1101, 4, {4001});
    unidentified.isIdentified = 2;  // only 1 counts as identified
    ITEM_RECORD nameless = Item(1102, 4);
    nameless.isIdentified = 0;
    ITEM_RECORD unknown = Item(12345, 4);
    unknown.isIdentified = 0;
    // The 1 in the last slot is the mark that puts message 756 before a pet's name; the row with 2
    // there shows that other values do not.
    ITEM_RECORD egg = Item(9001, 7, {0, 0, 0, 1});

    // Equal cards are counted wherever they sit and named once, in the order of their first slot.
    // Two copies add message 446 and four add 448, before a prefix name but after a postfix one.
    // The slot count closes the name of equipment and is left out when it is 0.
    struct Case {
        const char* what;
        ITEM_RECORD record;
        const char* name;
    };
    // A forged name is built from one message, the creator, a second message and the item name,
    // without the slot count. Forge data with no matching message adds nothing, and an unknown
    // creator becomes message 581. A 254 record with forge data is named like a forged one if it
    // is equipment; otherwise it gets the plain name, without even its refine level.
    const Case cases[] = {
        {"default record", ITEM_RECORD(), "Unknown Item"},
        {"unidentified", unidentified, "Unknown Sword"},
        {"unidentified without a name", nameless, " "},
        {"unidentified, not in the tables", unknown, "Unknown Item"},
        {"repeated prefix card", Item(1101, 4, {4001, 4001}, 7), "+7 M446 Lucky Sword [3]"},
        {"repeated card apart", Item(1101, 4, {4001, 4003, 4001, 4003}), "M446 Lucky M446 Strong Sword [3]"},
        {"equal postfix cards", Item(1102, 4, {4002, 4002, 4002, 4002}), "Knife of Power M448"},
        {"postfix and prefix", Item(1102, 5, {4002, 4003, 4002}), "Strong Knife of Power M446"},
        {"no cards", Item(1101, 4, {}, 2), "+2 Sword [3]"},
        {"not equipment", Item(501, 6, {4001, 4001}, 10), "Red Potion"},
        {"named pet", egg, "M756Glumph Egg"},
        {"pet without the mark", Item(9001, 7, {0, 0, 0, 2}), "Glumph Egg"},
        {"forged", Item(1101, 4, {255, Forge(3, 10), 2, 3}), "M460CM451Sword"},
        {"forged, refined", Item(1101, 4, {255, Forge(1, 5), 2, 3}, 4), "+4 M459CM452Sword"},
        {"forged, unknown creator", Item(1101, 4, {255, Forge(9, 99), 7, 0}), "M581Sword"},
        {"signed", Item(501, 6, {254, 0, 2, 3}, 5), "+5 CM450Red Potion"},
        {"signed ring", Item(2634, 6, {254, 0, 2, 3}), "CM2976Wedding Ring"},
        {"signed with forge data, not equipment", Item(501, 6, {254, Forge(2, 15), 2, 3}), "Red Potion"},
        {"signed with forge data", Item(1101, 4, {254, Forge(2, 15), 2, 3}), "M461CM454Sword"},
    };
    for (const Case& c : cases) EXPECT_EQ(Name(c.record), c.name) << c.what;
}

TEST_F(ItemRecordTest, ForgedNamesByServiceType) {
    const ITEM_RECORD forged = Item(1101, 4, {255, Forge(3, 10), 2, 3});
    const ITEM_RECORD signedItem = Item(501, 6, {254, 0, 2, 3}, 5);
    struct Case {
        int32_t service;
        const char* forged;
        const char* signedName;
    };
    // The service type decides only the order of the parts. The first two put everything before
    // the item name, Brazil puts everything after it, and Russia puts one message before it and
    // the rest behind. The refine level stays in front for all four.
    const Case cases[] = {
        {kServiceKorea, "M460CM451Sword", "+5 CM450Red Potion"},
        {kServiceAmerica, "M460CM451Sword", "+5 CM450Red Potion"},
        {kServiceBrazil, "SwordM451M460C", "+5 Red PotionM450C"},
        {kServiceRussia, "M460SwordM451C", "+5 Red PotionM450C"},
    };
    for (const Case& c : cases) {
        // A global setting, put back by ResetClientInfoSettings in TearDown.
        g_serviceType = c.service;
        EXPECT_EQ(Name(forged), c.forged) << c.service;
        EXPECT_EQ(Name(signedItem), c.signedName) << c.service;
    }
}

TEST_F(ItemRecordTest, NameColourCountsCardsBeyondTheItemsSlots) {
    struct Case {
        ITEM_RECORD record;
        uint32_t color;
    };
    // For equipment only cards at positions from the slot count on are counted. Item 2301 has 2
    // slots, so {4001, 0, 4003, 4001} counts positions 2 and 3 and gets the colour for two, while
    // {4001, 4001} counts none. Item 1102 has no slots, so all of its cards count. One to four
    // cards have a colour each, and none gives 0.
    const Case cases[] = {
        {Item(2301, 5, {4001, 0, 4003, 4001}), 0x00BFFF},  // slot count 2: positions 2 and 3
        {Item(2301, 5, {4001, 4001}), 0},
        {Item(1101, 4, {0, 0, 0, 4002}), 0xADFF2F},
        {Item(1102, 4, {4001, 4002, 4003}), 0xFFA500},
        {Item(1102, 4, {4001, 4001, 4001, 4001}), 0x9400D3},
        {Item(1102, 4, {1, 2, 3, 4}), 0},                  // no known cards
        {Item(501, 6, {0, 4001, 4001, 4001}), 0},          // not equipment: slot 1 decides
        {Item(501, 6, {4001, 4001}), 0x00BFFF},
        {Item(1102, 4, {255, 4001, 4001, 4001}), 0},       // forged: slot 1 decides
    };
    for (const Case& c : cases) EXPECT_EQ(c.record.GetNameColor(), c.color) << Name(c.record);
}

TEST_F(ItemRecordTest, TableLookups) {
    ITEM_RECORD sword = Item(1101, 4);
    EXPECT_EQ(sword.GetSlotCount(), 3);
    EXPECT_EQ(sword.GetSlotCountText(), " [3]");
    EXPECT_EQ(Item(1102, 4).GetSlotCountText(), "");
    EXPECT_EQ(sword.GetItemName(), "Sword");
    EXPECT_EQ(sword.GetUnidentifiedName(), "Unknown Sword");
    EXPECT_EQ(Item(1102, 4).GetUnidentifiedName(), " ");
    EXPECT_STREQ(sword.GetResName(), "r");
    // An item missing from the tables still gets a resource name and one description line, so
    // callers need no check of their own.
    EXPECT_STREQ(Item(777, 4).GetResName(), "\xbb\xe7\xb0\xfa");
    EXPECT_EQ(Item(777, 4).GetDescLines().size(), 1u);
    // The level is printed as it is, so a negative one keeps its sign behind the plus.
    EXPECT_EQ(Item(1101, 4, {}, -3).GetRefineText(), "+-3 ");
}

TEST(ItemRecord, KindsOfItems) {
    ITEM_RECORD r;
    // Runs past both ends of the listed types, so -1 and unused numbers must come out as no
    // equipment.
    for (int32_t type = -1; type < 30; ++type) {
        r.type = type;
        const bool equipment = type == 4 || type == 5 || type == 8 || type == 9 || type == 11 || type == 12 ||
                               type == 13 || type == 14 || type == 15 || type == 21;
        EXPECT_EQ(r.IsEquipment(), equipment) << type;
    }
    struct Case {
        int32_t id;
        bool pet, stone, ingredient, above600;
    };
    // The ids sit on both sides of each limit: pets are 9001 to 9499 and 10000 to 10999, element
    // stones 994 to 997. Forge ingredients are the stones and also 1000, but not 998, and 600
    // itself is not above 600.
    const Case cases[] = {
        {9000, false, false, false, true},   {9001, true, false, false, true},  {9499, true, false, false, true},
        {9500, false, false, false, true},   {9999, false, false, false, true}, {10000, true, false, false, true},
        {10999, true, false, false, true},   {11000, false, false, false, true}, {993, false, false, false, true},
        {994, false, true, true, true},      {997, false, true, true, true},    {998, false, false, false, true},
        {1000, false, false, true, true},    {600, false, false, false, false}, {601, false, false, false, true},
    };
    for (const Case& c : cases) {
        r.SetItemId(c.id);
        EXPECT_EQ(r.IsPetItem(), c.pet) << c.id;
        EXPECT_EQ(r.IsElementStone(), c.stone) << c.id;
        EXPECT_EQ(r.IsForgeIngredient(), c.ingredient) << c.id;
        EXPECT_EQ(r.IsIdAbove600(), c.above600) << c.id;
    }
    // Only slot[0] is changed here: 254 counts as forged or signed, and the value just below it
    // does not.
    r.slot[0] = 254;
    EXPECT_TRUE(r.IsForgedOrSigned());
    r.slot[0] = 253;
    EXPECT_FALSE(r.IsForgedOrSigned());
}

TEST(ItemRecord, SettersAndClear) {
    ITEM_RECORD r;
    EXPECT_EQ(r.GetItemId(), 0);
    r.SetItemId(-42);
    EXPECT_EQ(r.itemIdText, "-42");
    EXPECT_EQ(r.GetItemId(), -42);
    // The id is read from the text like a C number: leading blanks are skipped and reading stops
    // at the first character that is no digit. An empty text gives 0, as checked at the top.
    r.itemIdText = " 501abc";
    EXPECT_EQ(r.GetItemId(), 501);

    // The first argument packs two 16-bit halves: the low one, 0x0102, is the option id, and the
    // high one, 0xFFFE, is a signed value, here -2.
    r.SetOption(static_cast<int32_t>(0xFFFE0102u), 7, 4);
    EXPECT_EQ(r.options[4].id, 0x0102);
    EXPECT_EQ(r.options[4].value, -2);
    EXPECT_EQ(r.options[4].param, 7);
    const ITEM_RECORD before = r;
    // Positions outside 0 to 4 for options and 0 to 3 for cards are ignored without an error;
    // writing them would hit the neighbouring fields.
    r.SetOption(0x00010001, 1, 5);
    r.SetOption(0x00010001, 1, -1);
    r.SetCardSlot(99, 4);
    r.SetCardSlot(99, -1);
    EXPECT_EQ(std::memcmp(r.options, before.options, sizeof(r.options)), 0);
    // SetOption does not raise the count, so whoever sets options has to set optionCount too.
    EXPECT_EQ(r.optionCount, 0);
    r.SetCardSlot(4001, 3);
    EXPECT_EQ(r.slot[3], 4001);

    EXPECT_TRUE(r.SetDisplayText(""));
    EXPECT_FALSE(r.SetDisplayText("b"));
    ITEM_RECORD a;
    a.SetDisplayText("a");
    // Records are ordered by their display text, here a before b.
    EXPECT_TRUE(a < r);
    EXPECT_FALSE(r < a);

    r.trailNumber1 = 5;
    r.trailField1[0] = 'x';
    r.count = 3;
    r.isFavorite = 1;
    r.Clear();
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.isFavorite, 0);
    EXPECT_TRUE(r.itemIdText.empty());
    EXPECT_EQ(r.options[4].id, 0);
    EXPECT_EQ(r.slot[3], 0);
    EXPECT_EQ(r.trailNumber1, 5);  // the trailing block stays
    EXPECT_EQ(r.trailField1[0], 'x');

    ITEM_RECORD copy;
    // Assignment, unlike Clear, does take the trailing block along. The alias then makes the next
    // line an assignment to itself, which must leave the record intact.
    copy = r;
    const ITEM_RECORD& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.trailNumber1, 5);
}

namespace {

// Uses negative numbers, a set top bit and the largest 16-bit value, so a field that loses its
// sign or its width on the way through the bytes no longer compares equal.
ITEM_RECORD Filled() {
    ITEM_RECORD r;
    r.type = 4;
    r.index = -1;
    r.wearLocation = 0x80000001u;
    r.wornLocation = 2;
    r.count = 3;
    r.price = -5;
    r.secondAmount = 6;
    r.slot[0] = 255;
    r.slot[1] = 0x0A03;
    r.slot[2] = 7;
    r.slot[3] = -8;
    r.SetItemId(1101);
    r.displayText = "with text";
    r.isIdentified = 1;
    r.isDamaged = 1;
    r.refiningLevel = 9;
    r.kindValue = -2;
    r.expireTime = 1700000000;
    r.listValue = 65535;
    return r;
}

// Compares just the fields that the byte form carries. Options, marks such as isNew and the
// trailing block are not looked at, so equality here does not mean equal records.
void ExpectTlvFieldsEqual(const ITEM_RECORD& a, const ITEM_RECORD& b) {
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.wearLocation, b.wearLocation);
    EXPECT_EQ(a.wornLocation, b.wornLocation);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.price, b.price);
    EXPECT_EQ(a.secondAmount, b.secondAmount);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.slot[i], b.slot[i]) << i;
    EXPECT_EQ(a.itemIdText, b.itemIdText);
    EXPECT_EQ(a.displayText, b.displayText);
    EXPECT_EQ(a.isIdentified, b.isIdentified);
    EXPECT_EQ(a.isDamaged, b.isDamaged);
    EXPECT_EQ(a.refiningLevel, b.refiningLevel);
    EXPECT_EQ(a.kindValue, b.kindValue);
    EXPECT_EQ(a.expireTime, b.expireTime);
    EXPECT_EQ(a.listValue, b.listValue);
}

// Wraps a payload in the 6-byte header of a 16-bit tag and a 32-bit length; an empty payload gives
// the header alone.
std::vector<uint8_t> Block(uint16_t tag, std::vector<uint8_t> payload) {
    std::vector<uint8_t> block = MakeTlvBlock(tag, payload.data(), static_cast<int32_t>(payload.size()));
    return block;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace

TEST(ItemRecord, AssignFromEntries) {
    DRAG_INFO drag;
    drag.kind = DRAG_INFO::KIND_SHOP_LIST;
    drag.index = 12;
    drag.count = 3;
    drag.valueA = 500;
    drag.valueB = 450;
    drag.itemType = 4;
    drag.refine = 7;
    drag.identified = 1;
    drag.name = "1101";
    drag.spriteName = "not copied";
    for (int i = 0; i < 4; ++i) drag.cards[i] = 4001 + i;
    // Two options are announced but three are filled in, so the third shows whether the copy
    // respects the count.
    drag.optionCount = 2;
    drag.options[0] = {1, -5, 2};
    drag.options[1] = {9, 300, 0};
    drag.options[2] = {7, 7, 7};
    drag.itemByte = 1;

    ITEM_RECORD r;
    // Set beforehand to show that positions beyond the copied options are not cleared.
    r.options[2] = {3, 3, 3};
    r.AssignFromShopEntry(drag);
    EXPECT_EQ(r.type, 4);
    EXPECT_EQ(r.index, 12);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.price, 500);
    EXPECT_EQ(r.secondAmount, 450);
    EXPECT_EQ(r.slot[3], 4004);
    EXPECT_EQ(r.itemIdText, "1101");
    EXPECT_EQ(r.displayText, "");
    EXPECT_EQ(r.isIdentified, 1);
    EXPECT_EQ(r.refiningLevel, 7);
    EXPECT_EQ(r.matchByIndex, 1);
    EXPECT_EQ(r.optionCount, 2);
    EXPECT_EQ(+r.options[0].value, -5);  // packed fields are read by value
    EXPECT_EQ(+r.options[1].id, 9);
    EXPECT_EQ(+r.options[2].id, 3);  // beyond the count: left as it was

    // Counts outside 0..5 take no options at all.
    for (int bad : {6, -1, 1000}) {
        drag.optionCount = bad;
        ITEM_RECORD q;
        q.AssignFromShopEntry(drag);
        EXPECT_EQ(q.optionCount, 0) << bad;
        EXPECT_EQ(+q.options[0].id, 0) << bad;
    }

    // Offers: the index decides the flag; the id text stops at the entry's end.
    struct Case {
        int32_t index;
        uint8_t flag;
    };
    // Index 0 is a valid one, so the flag must depend on the index not being -1 and not on its
    // being above zero.
    for (Case c : {Case{-1, 0}, Case{0, 1}, Case{42, 1}}) {
        PRICED_ITEM_ENTRY offer;
        offer.index = c.index;
        offer.price = 100;
        offer.secondPrice = 90;
        offer.type = 2;
        offer.isIdentified = 1;
        std::memcpy(offer.itemIdText, "501", 4);
        ITEM_RECORD o;
        // Starts as 1 so that the case with index -1 proves the flag is cleared and not just left
        // alone.
        o.matchByIndex = 1;
        o.AssignFromOffer(offer);
        EXPECT_EQ(o.index, c.index);
        EXPECT_EQ(o.matchByIndex, c.flag) << c.index;
        EXPECT_EQ(o.price, 100);
        EXPECT_EQ(o.secondAmount, 90);
        EXPECT_EQ(o.type, 2);
        EXPECT_EQ(o.isIdentified, 1);
        EXPECT_EQ(o.GetItemId(), 501);
    }
    PRICED_ITEM_ENTRY full;
    // Fills the whole field and leaves no terminator. Reading it as a plain C string would run on
    // into whatever follows, so the length has to be limited to kIdTextSize.
    std::memset(full.itemIdText, '7', sizeof full.itemIdText);
    ITEM_RECORD f;
    f.AssignFromOffer(full);
    EXPECT_EQ(f.itemIdText, std::string(PRICED_ITEM_ENTRY::kIdTextSize, '7'));
}

TEST(ItemRecordTlv, RoundTrip) {
    const ITEM_RECORD original = Filled();
    std::vector<uint8_t> bytes = {0xEE};  // appended, not replaced
    original.WriteTlv(bytes);
    ASSERT_EQ(bytes[0], 0xEE);
    bytes.erase(bytes.begin());
    // 18 headers, 11 values of 4 bytes, the slots, the text, two bytes and a 16-bit value.
    EXPECT_EQ(bytes.size(), 18u * 6 + 11 * 4 + 16 + original.displayText.size() + 2 + 2);
    EXPECT_EQ(bytes[0], 281 & 0xFF);
    // The closing block has no payload, so its header is the last 6 bytes, and the low byte of its
    // tag comes first.
    EXPECT_EQ(bytes[bytes.size() - 6], 282 & 0xFF);

    ITEM_RECORD back;
    // A value that differs from the original, so the comparison fails if the count is not read.
    back.count = 99;
    EXPECT_EQ(back.ReadTlv(bytes), static_cast<int32_t>(bytes.size()));
    ExpectTlvFieldsEqual(back, original);

    // Only the first record of a longer stream is taken.
    std::vector<uint8_t> two = bytes;
    Filled().WriteTlv(two);
    ITEM_RECORD first;
    // The result is the length of the first record alone, which is where the next one starts.
    EXPECT_EQ(first.ReadTlv(two), static_cast<int32_t>(bytes.size()));
}

TEST(ItemRecordTlv, BadStreams) {
    ITEM_RECORD record = Filled();
    const ITEM_RECORD untouched = record;
    std::vector<uint8_t> good;
    Filled().WriteTlv(good);

    const std::vector<uint8_t> open = Block(281, {});
    const std::vector<uint8_t> close = Block(282, {});
    // Makes a bare header whose length need not match what follows, which Block cannot do.
    auto withLength = [](uint16_t tag, int32_t length) {
        ByteWriter w;
        w.U16(tag).I32(length);
        return w.Take();
    };
    // The last row claims a length close to the 32-bit limit. Adding it to the offset in 32 bits
    // would overflow and could pass as in range, so it has to be compared with the bytes that are
    // left.
    const std::vector<std::vector<uint8_t>> refused = {
        {},
        {0x19},                                                   // shorter than a header
        Join({Block(283, {1, 0, 0, 0}), open, close}),            // wrong first tag
        Join({open, withLength(283, -1), close}),                 // negative length
        Join({open, withLength(283, 5), std::vector<uint8_t>(4)}),  // runs past the range
        Join({open, withLength(292, 0x7FFFFFFF), std::vector<uint8_t>(10)}),
    };
    for (const auto& bytes : refused) {
        EXPECT_EQ(record.ReadTlv(bytes), -1) << bytes.size();
        // A refused stream must change nothing, even where its opening block was fine. The same
        // record goes through all the rows, so damage done by one would also show in the next.
        ExpectTlvFieldsEqual(record, untouched);
    }

    // A value longer than its field is cut to the field; a short one fills its
    // first bytes; unknown tags are skipped; a missing end gives the offset reached.
    ITEM_RECORD r;
    // Longer than the text field, so it has to be cut to kMaxTlvText.
    const std::vector<uint8_t> longText(300, 'a');
    const std::vector<uint8_t> stream = Join({open, Block(283, {1, 2, 3, 4, 5, 6}), Block(287, {9}),
                                              Block(999, {1, 2, 3}), Block(292, longText), {0x1B, 0x01, 0}});
    // The last 3 bytes are too few for a header, so the walk stops before them and returns that
    // offset. This counts as a missing end and not as a refused stream.
    EXPECT_EQ(r.ReadTlv(stream), static_cast<int32_t>(stream.size() - 3));
    // The first four of the six bytes, lowest first; 5 and 6 are dropped, and the next block is
    // still found because the walk moves on by the stated length.
    EXPECT_EQ(r.type, 0x04030201);
    EXPECT_EQ(r.count, 9);
    EXPECT_EQ(r.displayText, std::string(ITEM_RECORD::kMaxTlvText, 'a'));

    // The close block ends the walk just behind its header.
    ITEM_RECORD s;
    const std::vector<uint8_t> closed = Join({open, Block(291, {0x4D, 0x04, 0, 0}), close, Block(283, {7, 0, 0, 0})});
    // 6 bytes for the opening block, 6 + 4 for the id and 6 for the close make 22. The type block
    // behind it is not read, so the type stays 0, and 0x044D is 1101.
    EXPECT_EQ(s.ReadTlv(closed), 22);
    EXPECT_EQ(s.GetItemId(), 1101);
    EXPECT_EQ(s.type, 0);
}
