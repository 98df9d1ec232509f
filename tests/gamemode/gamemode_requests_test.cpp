// The message operation's routing (mode base, empty rows) and the requests
// of the remaining messages, byte for byte as the map server reads them.
#include <cstring>

#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode_fixture.h"
#include "support/message_table.h"
#include "support/loopbackserver.h"
#include "ui/wordfilter.h"

namespace gamemodetest {
namespace {

using testsupport::LoopbackServer;

class GameRequestTest : public GameModeFixture {
protected:
    // Connects the client's one shared connection to a loopback server after the base set-up.
    // WaitForClient has to succeed before a test sends anything, because the tests compare what
    // the server has read.
    void SetUp() override {
        GameModeFixture::SetUp();
        ASSERT_TRUE(InstanceCTevConnection().Connect(server_.Address()));
        ASSERT_TRUE(server_.WaitForClient());
        savedServiceType_ = g_serviceType;
    }
    // Tests here set g_serviceType to 3 or 4. It is a global, so without this the value would
    // carry over into whatever test runs next.
    void TearDown() override {
        g_serviceType = savedServiceType_;
        GameModeFixture::TearDown();
    }
    // The packets the server read after `count` more arrived.
    std::vector<Bytes> Sent(size_t count) {
        bool arrived = false;
        // seen_ is passed on from call to call, and the tests count on it moving past what was
        // returned: each later Sent(n) names only the packets caused since the last one.
        std::vector<Bytes> fresh = testsupport::PacketsSince(InstanceCTevConnection(), server_, seen_, count, &arrived);
        // A fatal ASSERT cannot stand in a function that returns a value, so this only records the
        // failure. Callers therefore assert the size themselves before they index into the result.
        EXPECT_TRUE(arrived);
        return fresh;
    }
    LoopbackServer server_;
    size_t seen_ = 0;
    int32_t savedServiceType_ = 0;
};

// Silence is proved with a marker: after the messages that must send nothing comes one that is
// known to send, and it has to be the first packet the server reads.
TEST_F(GameRequestTest, TheBaseAndTheEmptyRowsAnswerZero) {
    CGameMode mode;
    for (int32_t message : {0, 323, 1000, -5, 2, 68, 3, 108, 205, 320})
        EXPECT_TRUE(IsModeBaseGameMsg(message)) << message;
    for (int32_t message : {36, 85, 98, 159, 160, 166, 295}) EXPECT_TRUE(IsEmptyGameMsg(message)) << message;
    for (int32_t message : {1, 9, 136, 207, 322}) EXPECT_FALSE(IsModeBaseGameMsg(message)) << message;
    for (int32_t message : {0, 323, 36, 85, 98, 108, 159, 160, 166, 295}) EXPECT_EQ(mode.SendMsg(message, 1, 2, 3, 4), 0);
    // Message 9 answers the same map name for the whole stay.
    const intptr_t name = mode.SendMsg(9);
    // The answer is the address of the mode's own string cast to intptr_t, not a copy, so it holds
    // only as long as the mode lives.
    EXPECT_EQ(mode.SendMsg(9), name);
    EXPECT_EQ(reinterpret_cast<const std::string*>(name), &mode.GetWorldName());
    // Nothing of these reached the server.
    mode.SendMsg(15);
    // Packets arrive in the order they were sent. Had any message above sent something, that
    // packet would stand here in place of CE 00, the little-endian form of 0x00CE.
    const std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0xCE, 0x00}));
}

TEST_F(GameRequestTest, TheRemainingRequestsByteForByte) {
    CGameMode mode;
    // The row for message 290 passes no arguments, yet expects 4, 3, 2, 1: those bytes are this
    // account id, lowest byte first.
    data_->m_accountId = 0x01020304;
    // a, b and c are SendMsg's arguments after the message number. Texts travel in them as
    // pointers cast to intptr_t.
    struct Case {
        int32_t message;
        intptr_t a, b, c;
        Bytes expected;
    };
    const char* name = "Nameless";
    const char* longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Builds a 24-byte text field padded with zeros, with at most `keep` bytes copied. "Nameless"
    // gives 8 letters and 16 zeros; the 26-letter name with keep 23 gives A to W and one closing
    // zero.
    const auto name24 = [](const char* text, size_t keep) {
        Bytes field(24, 0);
        std::memcpy(field.data(), text, std::min(std::strlen(text), keep));
        return field;
    };
    // Takes the head by value, so the braced opcode in a row becomes a fresh vector that can grow
    // by the tail.
    const auto join = [](Bytes head, const Bytes& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Some rows show a conversion. 142 sends 1 for 1 but 0 for 2, and 143 turns its third argument
    // 9 into 1. 154 changes to another packet, 0x0980, once its second argument is 0x100 instead
    // of 0. 155 sends the text "1234" as the number 0x04D2. 194 puts its second argument first and
    // widens -2 to eight bytes, FE followed by seven FF.
    const Case cases[] = {
        {14, 0x11223344, 0, 0, {0xCC, 0x00, 0x44, 0x33, 0x22, 0x11}},
        {25, 7, 0, 0, {0xB2, 0x00, 7}},
        {128, 0, 0, 0, {0x8A, 0x01, 0, 0}},
        {88, 0, 0, 0, {0x8A, 0x01, 0, 0}},
        {136, 0x0A0B0C0D, 0, 0, {0x62, 0x03, 0x0D, 0x0C, 0x0B, 0x0A}},
        {142, 1, 0, 0, {0x97, 0x01, 1, 0}},
        {142, 2, 0, 0, {0x97, 0x01, 0, 0}},
        {143, 5, 6, 9, {0x98, 0x01, 5, 0, 6, 0, 1, 0}},
        {146, -1, 0, 0, {0xA7, 0x01, 0xFF, 0xFF}},
        {154, 3, 0, 0, {0xAF, 0x01, 3, 0}},
        {154, 3, 0x100, 0, {0x80, 0x09, 0, 1, 0, 0, 3}},
        {155, reinterpret_cast<intptr_t>("1234"), 0, 0, {0x43, 0x08, 0xD2, 0x04, 0, 0}},
        {156, reinterpret_cast<intptr_t>(name), 0, 0, join({0xBB, 0x01}, name24(name, 24))},
        {145, reinterpret_cast<intptr_t>(longName), 0, 0, join({0xA5, 0x01}, name24(longName, 23))},
        {184, 4, 0, 0, {0x2D, 0x02, 0, 0, 4}},
        {194, -2, 9, 0, {0xEA, 0x09, 9, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {207, 0x01020304, 0x0506, 0, {0x5B, 0x02, 0x06, 0x05, 4, 3, 2, 1}},
        {253, 0x22, 0, 0, {0xD8, 0x02, 0, 0, 0, 0, 0x22, 0, 0, 0}},
        {256, 0x0102, 0x03040506, 0, {0x43, 0x04, 6, 5, 4, 3, 2, 1}},
        {290, 0, 0, 0, {0xB4, 0x09, 4, 3, 2, 1}},
        {306, 0, 0, 0, {0xCF, 0x02, 3, 0, 0, 0}},
        {315, 5, 0, 0, {0x28, 0x0B, 5}},
    };
    // Each message is awaited before the next goes out, so a wrong or absent packet is reported
    // under the message number that caused it.
    for (const Case& c : cases) {
        mode.SendMsg(c.message, c.a, c.b, c.c);
        const std::vector<Bytes> sent = Sent(1);
        ASSERT_EQ(sent.size(), 1u) << c.message;
        EXPECT_EQ(sent[0], c.expected) << c.message;
    }
    // Not sent: 315/316 with 0, 148 with -1, 91 without text, 32 for service type 3.
    g_serviceType = 3;
    // Only the first entry spells out its type; the other braces have none of their own and take
    // the pair type deduced from it.
    for (auto [message, a] : {std::pair<int32_t, intptr_t>{315, 0}, {316, 0}, {148, -1}, {91, 0}, {32, 0}})
        mode.SendMsg(message, a);
    // Message 73 is the marker here: its 0x0118 has to be the first packet after the five silent
    // messages.
    mode.SendMsg(73);
    const std::vector<Bytes> last = Sent(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], (Bytes{0x18, 0x01}));
}

TEST_F(GameRequestTest, StatusGuardShortcutSlotsAndMail) {
    CGameMode mode;
    // Messages 29 and 30 go once until the answer clears the flag; a
    // locked input sends nothing and leaves the flag as it was.
    mode.m_inputLocked = 1;
    mode.SendMsg(30, 13, 1);
    // The flag must still be 0. Had the locked call set it, the next call of message 30 would be
    // held back, waiting for an answer to a request that was not sent.
    EXPECT_EQ(mode.m_statusGuard, 0);
    mode.m_inputLocked = 0;
    mode.SendMsg(30, 13, 1);
    // Swallowed, because message 30 just set the flag and both messages share it. The three
    // unlocked calls thus make two packets, BB 00 and, once the flag is cleared by hand, BA 00.
    mode.SendMsg(29);
    mode.m_statusGuard = 0;
    mode.SendMsg(29);
    std::vector<Bytes> sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0xBB, 0x00, 13, 0, 1}));
    EXPECT_EQ(sent[1], (Bytes{0xBA, 0x00}));

    // Shortcut slots: the first table, the second, and slot 36 from the
    // extra pair whatever the table.
    data_->m_shortcutSlots[2] = SHORTCUT_SLOT{1, 0x11223344, 7};
    // The second argument of 313 picks the table, 0 for m_shortcutSlots and 1 for this one. Of a
    // slot's three values the first goes last in the packet: {2, 0x55, 9} becomes 0x55 in four
    // bytes, 9 in two, then 2.
    data_->m_shortcutSlots2[2] = SHORTCUT_SLOT{2, 0x55, 9};
    data_->m_quickSlots[0] = SHORTCUT_SLOT{3, 0x66, 1};
    mode.SendMsg(313, 2, 0);
    mode.SendMsg(313, 2, 1);
    // Slot 36 maps to m_quickSlots[0]. Although table 1 is asked for, the packet names table 0.
    mode.SendMsg(313, 36, 1);
    // Slot 40 lies outside the tables and the pair. The request still goes out, with the slot
    // number kept and the contents all zero.
    mode.SendMsg(313, 40, 0);
    sent = Sent(4);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], (Bytes{0x21, 0x0B, 0, 0, 2, 0, 0x44, 0x33, 0x22, 0x11, 7, 0, 1}));
    EXPECT_EQ(sent[1], (Bytes{0x21, 0x0B, 1, 0, 2, 0, 0x55, 0, 0, 0, 9, 0, 2}));
    EXPECT_EQ(sent[2], (Bytes{0x21, 0x0B, 0, 0, 36, 0, 0x66, 0, 0, 0, 1, 0, 3}));
    EXPECT_EQ(sent[3], (Bytes{0x21, 0x0B, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A mail with a 5-byte title and a 10-byte text is 85 bytes long.
    GameMailRecord mail{9, "Receiver", "Hello", "0123456789", -3};
    mode.SendMsg(192, reinterpret_cast<intptr_t>(&mail));
    sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    // The fixed part is 68 bytes; both texts follow with their closing zeros, 5 + 1 and 10 + 1, so
    // 68 + 6 + 11 = 85. The text therefore starts at 68 + 6 = 74 and its zero is byte 84.
    ASSERT_EQ(sent[0].size(), 85u);
    EXPECT_EQ(sent[0][2], 85);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][4])), "Receiver");
    // The amount -3 fills bytes 52 to 59 as a signed 64-bit number: FD in the lowest byte, FF in
    // the highest.
    EXPECT_EQ(sent[0][52], 0xFD);
    EXPECT_EQ(sent[0][59], 0xFF);
    // The lengths at 60 and 62 count the closing zeros, hence 6 and 11 for texts of 5 and 10
    // bytes.
    EXPECT_EQ(sent[0][60], 6);
    EXPECT_EQ(sent[0][62], 11);
    EXPECT_EQ(sent[0][64], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][68])), "Hello");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][74])), "0123456789");
    EXPECT_EQ(sent[0][84], 0);

    // A forbidden word in the title or the text keeps the mail back.
    g_wordFilter.AddWord("badword");
    // The filter holds "badword" in small letters, so "BadWord" is caught only if case is ignored.
    // The refusal shows one message box, and the marker from message 15 proves that no mail left.
    GameMailRecord rude{9, "Receiver", "Hi", "a BadWord here", 0};
    mode.SendMsg(192, reinterpret_cast<intptr_t>(&rude));
    EXPECT_EQ(windows_.boxTexts.size(), 1u);
    mode.SendMsg(15);
    sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0xCE, 0x00}));
}

TEST_F(GameRequestTest, StoredValuesOfferIdsMaterialsAndChecks) {
    CGameMode mode;
    // 123 and 195 keep a value; 167 and 173 send the stored offer ids.
    mode.m_offerIds[0] = 0x11;
    mode.m_offerIds[1] = 0x22;
    ITEM_RECORD materials[3];
    materials[0].itemIdText = "1001";
    // materials[1] stays as constructed, so its place in the packet is sent as 0 and the 7 keeps
    // the third place.
    materials[2].itemIdText = "7";
    mode.SendMsg(123, 5);
    mode.SendMsg(195, 7, 0x12345);
    mode.SendMsg(167, 0, 1);
    mode.SendMsg(173, 0, 0);
    mode.SendMsg(130, 501, reinterpret_cast<intptr_t>(materials));
    // With 0 as the first argument the whole body is zeros, even though the same materials are
    // handed over again.
    mode.SendMsg(130, 0, reinterpret_cast<intptr_t>(materials));
    std::vector<Bytes> sent = Sent(6);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(mode.m_lastRequestValue, 5);
    // 0x12345 is cut to its low 16 bits, in the stored value as well as in the packet, where it
    // reads 45 23.
    EXPECT_EQ(data_->m_mailComposeValue, 0x2345);
    EXPECT_EQ(sent[0], (Bytes{0x7A, 0x01, 5, 0}));
    EXPECT_EQ(sent[1], (Bytes{0x04, 0x0A, 7, 0, 0x45, 0x23}));
    EXPECT_EQ(sent[2], (Bytes{0xE3, 0x01, 0x11, 0, 0, 0, 0x22, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(sent[3], (Bytes{0xF7, 0x01, 0x11, 0, 0, 0, 0x22, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sent[4], (Bytes{0x8E, 0x01, 0xF5, 0x01, 0, 0, 0xE9, 0x03, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}));
    Bytes cancel(18, 0);
    cancel[0] = 0x8E;
    cancel[1] = 0x01;
    EXPECT_EQ(sent[5], cancel);

    // 148: values ending in 0 or 1 need a close pet or privilege 3.
    data_->m_petIntimacy = 850;
    // The last digit decides: 20 and 31 end in 0 and 1 and are held back at intimacy 850, while 22
    // goes through. At 900 the 20 goes through too.
    mode.SendMsg(148, 20);
    mode.SendMsg(148, 31);
    mode.SendMsg(148, 22);
    data_->m_petIntimacy = 900;
    mode.SendMsg(148, 20);
    sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0xA9, 0x01, 22, 0, 0, 0}));
    EXPECT_EQ(sent[1], (Bytes{0xA9, 0x01, 20, 0, 0, 0}));

    // 150: feeding without the pet's food tells the player and sends nothing.
    windows_.chatLines.clear();
    // The third argument 1 asks for food. The 2 sent further down passes 0 there and needs none.
    mode.SendMsg(150, 1, 0, 1);
    EXPECT_EQ(windows_.chatLines.size(), 1u);
    ITEM_RECORD food;
    // The food is found in the inventory by its id as decimal text, so the number from GetPetFood
    // is turned into a string here.
    food.itemIdText = std::to_string(data_->GetPetFood(data_->m_petJob));
    food.count = 1;
    data_->m_inventory.push_back(food);
    mode.SendMsg(150, 1, 0, 1);
    mode.SendMsg(150, 2, 0, 0);
    sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0xA1, 0x01, 1}));
    EXPECT_EQ(sent[1], (Bytes{0xA1, 0x01, 2}));
    EXPECT_EQ(windows_.chatLines.size(), 1u);
}

TEST_F(GameRequestTest, ItemActionsAndTheirGuards) {
    CGameMode mode;
    // Use: one at a time until the answer clears the flag.
    mode.SendMsg(27, 5);
    mode.SendMsg(27, 6);
    std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x39, 0x04, 5, 0, 0x81, 0x84, 0x1E, 0}));
    EXPECT_EQ(mode.m_inventoryGuard, 1);
    mode.m_inventoryGuard = 0;

    // The open trade window refuses with a red line and leaves the flags.
    {
        ScopedMessageTable texts({{1699, "Not while trading."}});
        // Window 31 has to be gone again before the equip part below, since the open trade refuses
        // message 20 as well and makes it answer 0.
        windows_.MakeWindow(31);
        windows_.chatLines.clear();
        windows_.managerCalls.clear();
        mode.SendMsg(27, 5);
        EXPECT_EQ(mode.SendMsg(20, 0, 0), 0);
        EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{"Not while trading.", "Not while trading."}));
        for (const WindowCall& call : windows_.managerCalls)
            if (call.message == 1) {
                EXPECT_EQ(call.b, 255) << "in red";
            }
        EXPECT_EQ(mode.m_inventoryGuard, 0);
        windows_.DeleteWindow(31);
    }

    // Equip and unequip: 2000 ms apart each; unequip answers 1 when sent.
    ITEM_RECORD worn;
    worn.index = 9;
    worn.count = 1;
    data_->m_equipment[1] = worn;
    // At 0 ms one equip and one unequip go out and their repeats are refused. At 1999 ms the equip
    // is still refused; at 2000 ms both go again. Each has its own clock, or the equip would have
    // blocked the unequip sent at the same moment.
    mode.SendMsg(87, 7, 0x10);
    mode.SendMsg(87, 8, 0x10);
    EXPECT_EQ(mode.SendMsg(20, 1, 0), 1);
    EXPECT_EQ(mode.SendMsg(20, 1, 0), 0);
    clock_.Advance(1999);
    mode.SendMsg(87, 8, 0x10);
    clock_.Advance(1);
    mode.SendMsg(87, 8, 0x20);
    EXPECT_EQ(mode.SendMsg(20, 1, 0), 1);
    sent = Sent(4);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], (Bytes{0x98, 0x09, 7, 0, 0x10, 0, 0, 0}));
    // The unequip packet carries the worn item's index 9, not the slot number 1 given to message
    // 20.
    EXPECT_EQ(sent[1], (Bytes{0xAB, 0x00, 9, 0}));
    EXPECT_EQ(sent[2], (Bytes{0x98, 0x09, 8, 0, 0x20, 0, 0, 0}));
    EXPECT_EQ(sent[3], (Bytes{0xAB, 0x00, 9, 0}));

    // A drop blocks the next use until its answer; index 0 is never dropped.
    clock_.Advance(2000);
    mode.SendMsg(16, 0, 1);
    mode.SendMsg(16, 4, 3);
    // Held back by the drop just sent. The index 0 drop before it sends nothing either, so two
    // packets remain: the drop of 3 from index 4 and message 121.
    mode.SendMsg(27, 5);
    mode.m_itemGuard = 0;
    mode.SendMsg(121, 4);
    sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x63, 0x03, 4, 0, 3, 0}));
    EXPECT_EQ(sent[1], (Bytes{0x78, 0x01, 4, 0}));
}

TEST_F(GameRequestTest, ShopViewsJoinsAndTheSwapWindowWait) {
    CGameMode mode;
    data_->m_accountId = 77;
    // Shop views share one second; the own shop and an open list send nothing.
    mode.SendMsg(84, 501);
    mode.SendMsg(272, 502);
    clock_.Advance(999);
    mode.SendMsg(272, 503);
    clock_.Advance(1);
    mode.SendMsg(84, 77);
    windows_.MakeWindow(177);
    mode.SendMsg(272, 504);
    windows_.DeleteWindow(177);
    // Sent at exactly 1000 ms after the first view. The refused views at 0 and 999 ms, the own
    // shop and the one under the open list must therefore not restart the second.
    mode.SendMsg(272, 505);
    std::vector<Bytes> sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x30, 0x01, 0xF5, 0x01, 0, 0}));
    EXPECT_EQ(sent[1], (Bytes{0x17, 0x08, 0xF9, 0x01, 0, 0}));

    // A chat-room join waits for its answer, at most a second.
    const char* password = "secret";
    mode.SendMsg(45, 9, reinterpret_cast<intptr_t>(password));
    mode.SendMsg(45, 10);
    clock_.Advance(1000);
    mode.SendMsg(45, 11);
    // The join needs more than 1000 ms: room 11 at exactly 1000 is refused, room 12 at 1001 goes.
    // The password field is 8 bytes, so "secret" gets two zeros and no password gives eight.
    clock_.Advance(1);
    mode.SendMsg(45, 12);
    sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0xD9, 0x00, 9, 0, 0, 0, 's', 'e', 'c', 'r', 'e', 't', 0, 0}));
    EXPECT_EQ(sent[1], (Bytes{0xD9, 0x00, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The swap window: 305 inside the 10 seconds after 304 counts down.
    const int32_t record[2] = {1, 0x12345};
    mode.SendMsg(304);
    clock_.Advance(2500);
    windows_.chatLines.clear();
    mode.SendMsg(305, reinterpret_cast<intptr_t>(record));
    mode.SendMsg(304);
    ASSERT_EQ(windows_.chatLines.size(), 2u);
    // Of the 10000 ms, 7500 are left, and the line opens with 8 rather than 7, so the part of a
    // second is not cut off.
    EXPECT_EQ(windows_.chatLines[0].substr(0, 1), "8");
    clock_.Advance(7500);
    mode.SendMsg(305, reinterpret_cast<intptr_t>(record));
    mode.SendMsg(305, reinterpret_cast<intptr_t>(record));
    sent = Sent(3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (Bytes{0x9C, 0x0A}));
    EXPECT_EQ(sent[1], (Bytes{0xCE, 0x0A, 0x45, 0x23}));
    EXPECT_EQ(sent[2], sent[1]);  // 305 does not restart the wait
}

TEST_F(GameRequestTest, HiGreetsEveryFriendWithTheTypedWordsOrASmile) {
    CGameMode mode;
    CPartyMemberInfo aria, bram;
    aria.charName = "Aria";
    bram.charName = "Bram";
    data_->m_friends = {aria, bram};
    data_->InitChatCommandList();
    int32_t code = 0;
    std::string a, b, c;
    // The parser finds the code and leaves the typed words in `a`. That string must stay alive and
    // unchanged until SendMsg below has used its pointer.
    data_->ProcessChatCommand("/hi good morning", code, a, b, c);
    ASSERT_EQ(code, 148);
    windows_.chatLines.clear();
    windows_.managerCalls.clear();
    mode.SendMsg(42, code, reinterpret_cast<intptr_t>(a.c_str()));
    EXPECT_EQ(windows_.GetLastChatText(), "(Hi) good morning ") << "the greeting whispered to each friend";
    EXPECT_EQ(data_->m_friendGreeting, "(Hi) good morning ");
    mode.SendMsg(42, 148);
    EXPECT_EQ(windows_.GetLastChatText(), "(Hi) *^_^*");
    EXPECT_TRUE(data_->m_friendGreeting.empty());
    // Two friends are greeted but each greeting makes one chat line, not one per friend.
    EXPECT_EQ(windows_.chatLines,
              (std::vector<std::string>{"[ To Friends ] : (Hi) good morning ", "[ To Friends ] : (Hi) *^_^*"}));
    for (const WindowCall& call : windows_.managerCalls)
        if (call.message == 1) {
            EXPECT_EQ(call.b, 0x1EFFFF);
        }
    data_->m_friends.clear();
}

TEST_F(GameRequestTest, ClientCommandsThroughMessage42) {
    CGameMode mode;
    const auto text = [](const std::string& s) { return reinterpret_cast<intptr_t>(s.c_str()); };
    // A switch flips and says so; running it again flips it back.
    windows_.chatLines.clear();
    mode.SendMsg(42, 45);
    EXPECT_EQ(mode.m_snap, 1);
    mode.SendMsg(42, 45);
    EXPECT_EQ(mode.m_snap, 0);
    EXPECT_EQ(windows_.chatLines.size(), 2u);
    // "/q3" runs the two quick-spell switches.
    mode.SendMsg(42, 119);
    EXPECT_EQ(mode.m_quickSpell, 1);
    EXPECT_EQ(mode.m_quickSpell2, 1);
    // Whisper blocks: a 25-byte name sends nothing, 24 bytes fill the field.
    const std::string longName(25, 'n'), fullName(24, 'f');
    mode.SendMsg(42, 17, text(longName));
    mode.SendMsg(42, 18, text(fullName));
    // An emotion command; indexes past 248 do nothing.
    mode.SendMsg(42, 30);
    mode.SendMsg(42, 249);
    std::vector<Bytes> sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    Bytes block{0xCF, 0x00};
    block.insert(block.end(), fullName.begin(), fullName.end());
    block.push_back(1);
    EXPECT_EQ(sent[0], block);
    EXPECT_EQ(sent[1], (Bytes{0xBF, 0x00, 2}));
    // With service type 4, "/who" prints the notice instead.
    g_serviceType = 4;
    windows_.chatLines.clear();
    mode.SendMsg(42, 6);
    EXPECT_EQ(windows_.chatLines.size(), 1u);
}

}  // namespace
}  // namespace gamemodetest
