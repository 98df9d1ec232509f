// What the server says and opens, on the handler bench: a window by kind
// (the bank request byte-exact, a quest shown in the quest window), the
// attendance answer, the mileage values, the NPC dialog cleared, the warp
// choice and the warp list made afresh with their names cut to 15 bytes, the
// styling shop's result; message texts by number and formatted with the
// packet's texts, gains, codes, the party's options and the values the
// server sets.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/loginshared.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/claninfomgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/statuslists.h"
#include "support/handlerbench.h"
#include "support/loginservers.h"
#include "support/message_table.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uichoosewnd.h"

namespace {

using testsupport::Bytes;

// Feeds server packets to the handlers and looks at which windows are made, closed or called. The
// two warp windows are built as their real classes, so their contents can be read; the others are
// judged by the calls recorded for their ids.
class WindowOpenTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so without this
        // check the registrations would go on with a bench that is not ready.
        if (HasFatalFailure()) return;
        RegisterNpcTalkWindows();
        RegisterSmallWindows();
        windows_.realIds.insert({UIChooseWarpWnd::kWindowId, UIShowWarpWnd::kWindowId});
    }
    void TearDown() override {
        // The warp windows are real objects, so they are deleted and the pending deletions carried
        // out while the bench still stands; the base tear-down has to come last.
        for (int32_t id : {UIChooseWarpWnd::kWindowId, UIShowWarpWnd::kWindowId}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    // Looks through the record of windows made, which is not the same as being open now: a test
    // that needs the present state asks GetWindow instead.
    bool Made(int32_t id) const { return std::count(windows_.made.begin(), windows_.made.end(), id) > 0; }
    // The messages a recording window of the id was sent: (message, a, b).
    std::vector<std::vector<intptr_t>> CallsTo(int32_t id) const {
        // Calls are returned in the order they came, and comparing the whole list also proves that
        // the window was sent nothing else.
        std::vector<std::vector<intptr_t>> calls;
        for (const testsupport::WindowCall& call : windows_.calls)
            if (call.id == id) calls.push_back({call.message, call.a, call.b});
        return calls;
    }
    static Bytes OpenUi(uint8_t kind, uint32_t value) { return ByteWriter().U16(0x0AE2).U8(kind).U32(value).Take(); }
    // Names of 16 bytes, the last one written whole without a terminator.
    static Bytes Names(uint16_t id, const std::vector<std::string>& names, const Bytes& head, size_t trailing = 0) {
        // `head` holds the fields before the names. `trailing` adds zeros after the last whole
        // name; the tests use 7 and 9, less than one 16-byte name, so the handler meets an
        // incomplete entry at the end.
        ByteWriter body;
        body.Bytes(head.data(), head.size());
        for (const std::string& name : names) body.FixedString(name, 16);
        body.Zeros(trailing);
        return testsupport::VarPacket(id, body.Take());
    }
};

TEST_F(WindowOpenTest, AWindowByKind) {
    const uint32_t me = data_->m_accountId;
    Feed(OpenUi(0, 0));
    EXPECT_EQ(Requests(0x09AB, 1).front(), ByteWriter().U16(0x09AB).U32(me).Take());
    // While the bank is open nothing is asked: the second request the
    // listener reads is the one after it closed (another account's).
    windows_.MakeWindow(251);
    Feed(OpenUi(0, 0));
    windows_.DeleteWindow(251);
    // The id is changed so that the two requests differ. Had the call under the open bank sent
    // one, it would stand at index 1 with the old id instead of 0D 0C 0B 0A.
    data_->m_accountId = 0x0A0B0C0D;
    Feed(OpenUi(0, 0));
    data_->m_accountId = me;
    EXPECT_EQ(Requests(0x09AB, 2)[1], (Bytes{0xAB, 0x09, 0x0D, 0x0C, 0x0B, 0x0A}));

    struct Case {
        uint8_t kind;
        int32_t window;  // made, or 0 for none
    };
    for (const Case& c : {Case{1, 281}, Case{2, 284}, Case{3, 286}, Case{5, 315}, Case{6, 321}, Case{7, 328}}) {
        Feed(OpenUi(c.kind, 1001));
        EXPECT_TRUE(Made(c.window)) << int(c.kind);
    }
    // The packet's value reaches the two windows in different places: 321 gets 1001 as the second
    // argument of message 23, 328 gets it as the first of message 34.
    EXPECT_EQ(CallsTo(321), (std::vector<std::vector<intptr_t>>{{23, 0, 1001}})) << "the quest shown";
    EXPECT_EQ(CallsTo(328), (std::vector<std::vector<intptr_t>>{{34, 1001, 0}}));
    // The count is taken after the six kinds above, so one window made for kind 4 or 8 would show
    // as a difference.
    const size_t made = windows_.made.size();
    Feed({OpenUi(4, 1), OpenUi(8, 1)});
    EXPECT_EQ(windows_.made.size(), made) << "kinds 4 and 8 open nothing";
}

TEST_F(WindowOpenTest, AttendanceMileageAndTheDialogsClearing) {
    auto attendance = [](uint32_t kind, uint32_t value) {
        return ByteWriter().U16(0x0AF0).U32(kind).U32(value).Take();
    };
    // Without the window the packet must not open one, nor leave anything that is delivered once
    // the window appears further down.
    Feed(attendance(0, 4));
    EXPECT_TRUE(CallsTo(328).empty()) << "no window, nothing";
    windows_.MakeWindow(328);
    Feed({attendance(0, 4), attendance(2, 4)});
    // A value of 4 reaches the window as 41, whereas the opening packet for kind 7 hands over its
    // 1001 unchanged. Kind 2 passes nothing on, so there is just one call.
    EXPECT_EQ(CallsTo(328), (std::vector<std::vector<intptr_t>>{{34, 41, 0}}));
    // Kind 1 closes the window and tells the player in a red chat line.
    Feed(attendance(1, 0));
    EXPECT_EQ(windows_.GetWindow(328), nullptr);
    ASSERT_FALSE(windows_.chatTexts.empty());
    EXPECT_EQ(windows_.chatTexts.back().text, MsgStr(3472));
    EXPECT_EQ(windows_.chatTexts.back().colour, 0x0000FFu);

    // Of the four fields, 7, -3, 500 and 20, just the 500 appears in the call to window 267. The
    // test does not make that window itself.
    Feed(ByteWriter().U16(0x0A15).U8(7).I8(-3).U32(500).U32(20).Take());
    const std::vector<std::vector<intptr_t>> mileage = CallsTo(267);
    ASSERT_EQ(mileage.size(), 1u);
    EXPECT_EQ(mileage[0], (std::vector<intptr_t>{34, 1, 500}));

    // The sale tool: the first opens it, the second closes it.
    Feed(ByteWriter().U16(0x09B5).Take());
    EXPECT_NE(windows_.GetWindow(252), nullptr);
    Feed(ByteWriter().U16(0x09B5).Take());
    EXPECT_EQ(windows_.GetWindow(252), nullptr);

    Feed(ByteWriter().U16(0x08D6).U32(0).Take());
    // The clearing is for an open dialog: with window 16 absent the packet is dropped, and the
    // same packet gives message 75 once the window is there.
    EXPECT_TRUE(CallsTo(16).empty());
    windows_.MakeWindow(16);
    Feed(ByteWriter().U16(0x08D6).U32(0).Take());
    EXPECT_EQ(CallsTo(16), (std::vector<std::vector<intptr_t>>{{75, 0, 0}}));
}

TEST_F(WindowOpenTest, TheWarpChoiceAndTheWarpListAreMadeAfresh) {
    // The choice: its code, the named places (cut to 15 bytes), "cancel".
    Feed(Names(0x0ABE, {"harbor.gat", "", "sixteen_chars_xx"}, ByteWriter().U16(27).Take(), 7));
    auto* choice = dynamic_cast<UIChooseWarpWnd*>(windows_.GetWindow(UIChooseWarpWnd::kWindowId));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetRequestCode(), 27);
    EXPECT_EQ(choice->GetPlaces(), (std::vector<std::string>{"harbor.gat", "sixteen_chars_x", "cancel"}));
    Feed(Names(0x0ABE, {"cove.gat"}, ByteWriter().U16(3).Take()));
    // The window is made again for every packet, so the earlier pointer must not be used any more
    // and is looked up afresh, here and after each list below.
    choice = dynamic_cast<UIChooseWarpWnd*>(windows_.GetWindow(UIChooseWarpWnd::kWindowId));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetPlaces(), (std::vector<std::string>{"cove.gat", "cancel"})) << "the old places are gone";

    // The list shown: the names that are not empty, a list made anew each time.
    Feed(Names(0x0ABF, {"Random", "", "small"}, {}, 9));
    auto* list = dynamic_cast<UIShowWarpWnd*>(windows_.GetWindow(UIShowWarpWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetList()->GetItemCount(), 2);
    // "Random" is shown as message 212 and, in the next packet, "cancel" as message 218. The
    // choice window above differs: its places keep the plain word "cancel", which it adds itself.
    EXPECT_EQ(std::string(list->GetList()->GetItem(0)), MsgStr(212));
    Feed(Names(0x0ABF, {"cancel"}, {}));
    list = dynamic_cast<UIShowWarpWnd*>(windows_.GetWindow(UIShowWarpWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetList()->GetItemCount(), 1);
    EXPECT_EQ(std::string(list->GetList()->GetItem(0)), MsgStr(218));
    // A packet without names still opens the list, with no rows in it.
    Feed(Names(0x0ABF, {}, {}));
    list = dynamic_cast<UIShowWarpWnd*>(windows_.GetWindow(UIShowWarpWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetList()->GetItemCount(), 0);
}

TEST_F(WindowOpenTest, TheStylingShopsResult) {
    auto result = [](uint8_t value) { return ByteWriter().U16(0x0A47).U8(value).Take(); };
    windows_.MakeWindow(281);
    // These three results together give two boxes with the same text, and the shop stays open.
    Feed({result(1), result(2), result(3)});
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{MsgStr(1575), MsgStr(1575)}));
    EXPECT_NE(windows_.GetWindow(281), nullptr);
    // Result 0 does three things: it sends the bare request 0x0A48, shows message 2836 and closes
    // window 281.
    Feed(result(0));
    EXPECT_EQ(Requests(0x0A48, 1).front(), (Bytes{0x48, 0x0A}));
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2836));
    EXPECT_EQ(windows_.GetWindow(281), nullptr) << "done: the shop closes";
}

// Checks which chat lines and stored values a packet from the server leads to. Lines are compared
// as whole records with text, colour and kind, in order, so a line too many fails as well.
class ServerMessagesTest : public testsupport::HandlerBench {
protected:
    using Line = testsupport::RecordingGameWindows::ChatText;
    // The leading 1 is the window message that adds a chat line. Records starting with 19, written
    // out by hand in one test, reach the same list and differ in that number alone.
    static Line Chat(const std::string& text, uint32_t colour, int32_t kind = 0) { return {1, text, colour, kind, ""}; }
    // The texts go in as raw bytes, so a caller can leave out the last closing zero. The packet's
    // length then has to end the text.
    static Bytes Formatted(uint16_t number, const Bytes& texts) {
        ByteWriter body;
        body.U16(number).Bytes(texts.data(), texts.size());
        return testsupport::VarPacket(0x02C2, body.Take());
    }
    // The chat window brought up (message 3) before each chat line.
    size_t Raised() const {
        // managerCalls is not cleared between the steps of a test, so the count runs from the
        // start of the test.
        return static_cast<size_t>(std::count_if(windows_.managerCalls.begin(), windows_.managerCalls.end(),
                                                 [](const testsupport::WindowCall& c) { return c.message == 3; }));
    }
};

TEST_F(ServerMessagesTest, FormattedMessagesTakeTheirTextsOnlyFromThePacket) {
    // In 702 the first '%' is the trail byte of a double-byte character: the
    // message asks for three texts, not four, and the third is missing.
    ScopedMessageTable texts({{700, "%s met %s"}, {701, "four %s %s %s %s"}, {702, "\xb0%s %s %s %s"}, {703, "none"}});
    // Both texts carry their closing zeros. The fifth packet below sends "Rell" without one and no
    // second text, which leaves "Rell met " with an empty end.
    const Bytes two = ByteWriter().CString("Rell").CString("Oswin").Take();
    Feed({Formatted(700, two), Formatted(701, two), Formatted(702, two), Formatted(703, {}),
          Formatted(700, ByteWriter().Bytes("Rell").Take())});
    // In 702 the count and the formatting see the text differently. The count takes \xb0 and the
    // '%' after it as one character and finds three places. The formatting goes byte by byte: Rell
    // lands in the first %s, Oswin in the second, the absent third text becomes empty, and the
    // fourth %s stays as written. That is where the two spaces before it come from.
    EXPECT_EQ(windows_.chatTexts, (std::vector<Line>{Chat("Rell met Oswin", 0xFFFFFF), Chat("\xb0Rell Oswin  %s", 0xFFFFFF),
                                                     Chat("none", 0xFFFFFF), Chat("Rell met ", 0xFFFFFF)}))
        << "four texts show nothing; a last text without its zero ends at the packet";
}

TEST_F(ServerMessagesTest, MessagesByNumberCodesAndFailures) {
    ScopedMessageTable texts({{100, "plain"}, {2182, "warning"}, {890, "code"}, {915, "forty"}, {242, "f0"},
                              {243, "f1"}, {245, "f3"}, {1040, "f3 twelve"}});
    Feed({ByteWriter().U16(0x0291).U16(100).Take(), ByteWriter().U16(0x0291).U16(2182).Take(),
          ByteWriter().U16(0x09CD).U16(100).U32(0x123456).Take(), ByteWriter().U16(0x09CD).U16(2182).U32(0x123456).Take()});
    // Each packet gives two records, message 1 and message 19. Packet 0x0291 has no colour and
    // shows white; 0x09CD brings its own. Number 2182 is red either way, even when the packet asks
    // for 0x123456.
    const std::vector<Line> shown = {Chat("plain", 0xFFFFFF),  {19, "plain", 0xFFFFFF, 0, ""},
                                     Chat("warning", 0x0000FF), {19, "warning", 0x0000FF, 0, ""},
                                     Chat("plain", 0x123456),  {19, "plain", 0x123456, 0, ""},
                                     Chat("warning", 0x0000FF), {19, "warning", 0x0000FF, 0, ""}};
    EXPECT_EQ(windows_.chatTexts, shown);
    // One for each of the four packets, though eight records were made: the message 19 records do
    // not raise the chat window again.
    EXPECT_EQ(Raised(), 4u);

    windows_.chatTexts.clear();
    // Three codes are fed and two lines of kind 7 are expected, so one of the codes is passed over
    // in silence.
    for (uint32_t code : {22u, 26u, 40u}) Feed(ByteWriter().U16(0x0215).U32(code).Take());
    // The value is added to 242: 0 gives text 242 in red, 1 gives 243 and 3 gives 245, both in the
    // other colour. 4 adds no line to the expected list.
    Feed({ByteWriter().U16(0x013B).I16(0).Take(), ByteWriter().U16(0x013B).I16(1).Take(),
          ByteWriter().U16(0x013B).I16(3).Take(), ByteWriter().U16(0x013B).I16(4).Take()});
    // With job 12 the same value 3 takes text 1040 instead of 245, so the job has to be set after
    // the first round.
    data_->m_playerJob = 12;
    Feed(ByteWriter().U16(0x013B).I16(3).Take());
    EXPECT_EQ(windows_.chatTexts,
              (std::vector<Line>{Chat("code", 0x9B9BFF, 7), Chat("forty", 0x9B9BFF, 7), Chat("f0", 0x0000FF),
                                 Chat("f1", 0xFFFF64), Chat("f3", 0xFFFF64), Chat("f3 twelve", 0xFFFF64)}));
}

// The cash shop's answers (a purchase done tells the shop only), the pet
// command results, an option switched, the hunting list and a message naming
// the player and another character.
TEST_F(ServerMessagesTest, ShopPetOptionHuntingAndNameLines) {
    ScopedMessageTable texts({{1814, "no stock"}, {57, "shop refused"}, {2573, "pet busy"}, {1325, "on"},
                              {1326, "off"}, {836, "%s and %s"}});
    windows_.MakeWindow(318);
    // Each answer carries the same two amounts, 4550 and 50, whatever its result, so the calls to
    // the shop can be compared by number alone.
    auto shop = [](int16_t result) { return ByteWriter().U16(0x0849).U32(0).I16(result).U32(4550).U32(50).Take(); };
    Feed({shop(0), shop(8), shop(99)});
    std::vector<std::vector<intptr_t>> toShop;
    for (const testsupport::WindowCall& call : windows_.calls)
        if (call.id == 318) toShop.push_back({call.message, call.a, call.b});
    // Three answers, two calls: one of the failures leaves the shop window untold while the chat
    // still gets its line.
    EXPECT_EQ(toShop, (std::vector<std::vector<intptr_t>>{{122, 4550, 50}, {122, 4550, 50}}));
    EXPECT_EQ(windows_.chatTexts, (std::vector<Line>{Chat("no stock", 0x0000FF), Chat("shop refused", 0x0000FF)}))
        << "a purchase done shows no line";
    EXPECT_EQ(Raised(), 2u);

    windows_.chatTexts.clear();
    data_->m_petActorId = 3001;
    auto pet = [](uint32_t result) { return ByteWriter().U16(0x09FC).U32(result).Take(); };
    Feed({pet(2), pet(7)});
    // Checked before result 6 is fed, so that the -1 below can come from no other result.
    EXPECT_EQ(data_->m_petActorId, 3001);
    Feed(pet(6));
    EXPECT_EQ(data_->m_petActorId, -1) << "6 puts the pet away";
    // 0 switches off, and 3 counts as on just as 1 would: the byte is not matched against 1.
    Feed({ByteWriter().U16(0x02C9).U8(0).Take(), ByteWriter().U16(0x02C9).U8(3).Take()});
    data_->SetCharName("Tessa");
    // The hunting text is sent without a closing zero and ends with the packet. It is framed by
    // two fixed lines in a darker colour.
    Feed({testsupport::VarPacket(0x027A, ByteWriter().Bytes("Wisp 3/10").Take()),
          ByteWriter().U16(0x0205).FixedString("Orrin", 24).Take()});
    EXPECT_EQ(windows_.chatTexts,
              (std::vector<Line>{Chat("pet busy", 0x0000FF), Chat("off", 0x64FFFF), Chat("on", 0x64FFFF),
                                 Chat("=========== HUNTING LIST =============", 0x9BCD9B), Chat("Wisp 3/10", 0xCDFFCD),
                                 Chat("========================================", 0x9BCD9B),
                                 Chat("Tessa and Orrin", 0xFFFF00)}));
}

TEST_F(ServerMessagesTest, GainsOfThePlayersAccountOnly) {
    ScopedMessageTable texts({{1613, "+%d crowns"}, {1614, "+%d points"}, {1615, " gained"}, {1616, " lost"},
                              {3220, "+%lld crowns"}});
    const uint32_t me = data_->m_accountId;
    auto gain = [](uint32_t account, int32_t amount, uint16_t kind, uint16_t colour) {
        // The third field picks the text, 1613 for kind 1 and 1614 for kind 2. The fourth picks
        // the colour and goes with the ending, " gained" for 0 and " lost" for 1.
        return ByteWriter().U16(0x07F6).U32(account).I32(amount).U16(kind).U16(colour).Take();
    };
    // Another account's gain and an amount of 0 show nothing. Kind 9 has no text of its own, so
    // its line is just the ending " gained".
    Feed({gain(me + 1, 5, 1, 0), gain(me, 0, 1, 0), gain(me, 5, 1, 0), gain(me, -1, 2, 1), gain(me, 3, 9, 0),
          ByteWriter().U16(0x0ACC).U32(me + 1).I64(7).U16(1).U16(0).Take(),
          ByteWriter().U16(0x0ACC).U32(me).I64(5000000000LL).U16(1).U16(0).Take()});
    // The plus sign belongs to the text, hence "+-1" for a loss of 1. 5000000000 does not fit in
    // 32 bits, so the packet with the 64-bit amount uses text 3220 with its %lld.
    EXPECT_EQ(windows_.chatTexts,
              (std::vector<Line>{Chat("+5 crowns gained", 0x00FFFF, 17), Chat("+-1 points lost", 0xBE58BE, 17),
                                 Chat(" gained", 0x00FFFF, 17), Chat("+5000000000 crowns gained", 0x00FFFF, 17)}));
}

TEST_F(ServerMessagesTest, ThePartysOptionsAreKeptAndToldLineByLine) {
    ScopedMessageTable texts({{291, "Party"}, {292, "Exp"}, {293, "Pickup"}, {738, "Share"}, {287, "each"},
                              {288, "even"}, {290, "shared"}, {1535, "level gap"}});
    windows_.MakeWindow(53);
    // The three values are the experience option, 2, and the two item options, 1 and 7. All are
    // stored as they come, including the 7 for which there is no text.
    Feed(ByteWriter().U16(0x07D8).U32(2).U8(1).U8(7).Take());
    EXPECT_EQ(mode_.m_partyOption, 2);
    EXPECT_EQ(data_->m_partyItemOption1, 1);
    EXPECT_EQ(data_->m_partyItemOption2, 7);
    // The open party window 53 is told with message 60, and nothing else is called after it.
    EXPECT_EQ(windows_.calls.back().id, 53);
    EXPECT_EQ(windows_.calls.back().message, 60);
    EXPECT_EQ(windows_.chatTexts, (std::vector<Line>{Chat("Party - Exp : each(level gap)", 0x00FFFF, 11),
                                                     Chat("Party - Pickup : shared", 0x00FFFF, 11)}))
        << "item option 7 has no line";
}

// The options the server keeps for the player, one by kind or all at once:
// each is stored and told in a line; the equipment window repaints its box.
TEST_F(ServerMessagesTest, UserOptionsAreKeptAndToldAndTheEquipmentWindowRepaints) {
    // The texts for the first two options start with "off" and add the value: 1358 hidden, 1359
    // shown, 1360 for 2. The pet's pair runs the other way, 2579 on and 2580 off, yet 2 still
    // counts from the off text and gives 2582.
    ScopedMessageTable texts({{1358, "equipment hidden"}, {1359, "equipment shown"}, {2978, "second off"},
                              {2979, "second on"}, {2579, "pet feeding on"}, {2580, "pet feeding off"},
                              {3282, "homunculus feeding on"}, {3283, "homunculus feeding off"},
                              {1360, "equipment two"}, {2980, "second two"}, {2582, "pet feeding two"}});
    constexpr uint32_t kYellow = 0x64FFFF;
    windows_.MakeWindow(10);
    auto option = [](uint32_t kind, uint32_t value) { return ByteWriter().U16(0x02D9).U32(kind).U32(value).Take(); };
    // The rows build on each other, because the options are not reset between them. The second row
    // expects the first option still at 1 from the first row, so rows cannot be reordered or
    // dropped without changing the values after them.
    const struct {
        const char* name;
        std::vector<Bytes> packets;
        std::array<int32_t, 4> options;
        std::vector<std::string> lines;
    } cases[] = {
        {"kind 0", {option(0, 1)}, {1, 0, 0, 0}, {"equipment shown"}},
        {"kind 1 takes the value, the line only for 1", {option(1, 1), option(1, 2)}, {1, 2, 0, 0},
         {"second on", "second off"}},
        {"kinds 2 and 3 are the feeding switches, on above 0", {option(2, 5), option(3, 0), option(3, 4)},
         {1, 2, 1, 1}, {"pet feeding on", "homunculus feeding off", "homunculus feeding on"}},
        {"other kinds nothing", {option(4, 1)}, {1, 2, 1, 1}, {}},
        {"the byte alone", {ByteWriter().U16(0x02DA).U8(0).Take()}, {0, 2, 1, 1}, {"equipment hidden"}},
        {"both options", {ByteWriter().U16(0x0A95).U8(1).U8(0).Take()}, {1, 0, 1, 1},
         {"equipment shown", "second off"}},
        {"and the pet's feeding", {ByteWriter().U16(0x0AA8).U8(0).U8(1).U8(0).Take()}, {0, 1, 0, 1},
         {"equipment hidden", "second on", "pet feeding off"}},
        {"and the homunculus' feeding", {ByteWriter().U16(0x0ADC).U8(1).U8(0).U8(1).U8(2).Take()}, {1, 0, 1, 0},
         {"equipment shown", "second off", "pet feeding on", "homunculus feeding off"}},
        {"a byte beyond 1 counts on from the off text", {ByteWriter().U16(0x0AA8).U8(2).U8(2).U8(2).Take()},
         {2, 2, 0, 0}, {"equipment two", "second two", "pet feeding two"}},
    };
    // Only the recorded lines and calls are cleared here; the stored options stay as the row
    // before left them. A value of 2 is kept as 2 by the first two options, while the feeding
    // switches turn the byte 2 into 0. By kind and value, though, anything above 0 switches
    // feeding on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        windows_.chatTexts.clear();
        windows_.calls.clear();
        for (const Bytes& packet : c.packets) Feed(packet);
        // The equipment-open option, the second option, the pet's and the
        // homunculus' auto-feeding.
        EXPECT_EQ((std::array<int32_t, 4>{data_->m_userOptions[0], data_->m_userOptions[1], data_->m_petAutoFeed,
                                          data_->m_homunAutoFeed}),
                  c.options);
        // Every option line is the same yellow of kind 0, so the rows need to give only the texts.
        std::vector<Line> expected;
        for (const std::string& line : c.lines) expected.push_back(Chat(line, kYellow));
        EXPECT_EQ(windows_.chatTexts, expected);
        // The expectation is taken from the row's first line: window 10 must be told to repaint
        // when the equipment option was announced, and must be left alone otherwise. A row that
        // lists the equipment line later would break this check.
        const bool equipmentTold = c.lines.size() > 0 && c.lines[0].starts_with("equipment");
        const bool repainted = std::any_of(windows_.calls.begin(), windows_.calls.end(),
                                           [](const testsupport::WindowCall& call) { return call.id == 10 && call.message == 60; });
        EXPECT_EQ(repainted, equipmentTold);
    }
}

TEST_F(ServerMessagesTest, ValuesTheServerSets) {
    windows_.MakeWindow(8);
    auto slots = [](int16_t value) { return ByteWriter().U16(0x0B18).I16(value).Take(); };
    // The value is signed and has an upper limit only: 101 leaves the 40 in place, 100 is still
    // accepted, and -5 is stored.
    Feed({slots(40), slots(101)});
    EXPECT_EQ(data_->m_extraInventorySlots, 40) << "101 is refused";
    Feed(slots(-5));
    EXPECT_EQ(data_->m_extraInventorySlots, -5) << "only values above 100 are refused";
    Feed(slots(100));
    EXPECT_EQ(data_->m_extraInventorySlots, 100);
    size_t refreshes = 0;
    for (const testsupport::WindowCall& call : windows_.calls) refreshes += call.id == 8 && call.message == 23;
    // Three of the four packets were accepted, 40, -5 and 100, and each refreshes window 8 once.
    // The refused 101 does not.
    EXPECT_EQ(refreshes, 3u);

    // The threshold sits in a global that outlives the test, so it is saved here and put back once
    // the three packets are checked.
    const int32_t threshold = g_login.overweightPercent;
    auto overweight = [](int32_t percent) { return ByteWriter().U16(0x0ADE).I32(percent).Take(); };
    Feed({overweight(70), overweight(0), overweight(-3)});
    EXPECT_EQ(g_login.overweightPercent, 70) << "0 and below keep the threshold";
    g_login.overweightPercent = threshold;

    // The manager is created only if there is none yet, and destroyed below only if it was created
    // here, so one made elsewhere is left in place.
    const bool madeClan = !InstanceCClanInfoMgr() && CClanInfoMgr::CreateInstance();
    Feed(ByteWriter().U16(0x0988).U16(12).U16(30).Take());
    EXPECT_EQ(InstanceCClanInfoMgr()->m_memberCount1, 12);
    EXPECT_EQ(InstanceCClanInfoMgr()->m_memberCount2, 30);
    if (madeClan) CClanInfoMgr::DestroyInstance();

    ScopedMessageTable texts({{2962, "[%s]"}, {500, "%s"}, {3566, "roomier"}, {3563, "no money"}});
    // The layout is the text's number, a colour and then the text up to the end of the packet,
    // without a closing zero. The text fills the %s, so "Zed" with 2962 becomes "[Zed]" in the
    // packet's colour.
    auto colored = [](uint16_t number, const std::string& text) {
        ByteWriter body;
        body.U16(number).U32(0x00AA00).Bytes(text);
        return testsupport::VarPacket(0x0A6F, body.Take());
    };
    windows_.chatTexts.clear();
    Feed({colored(2962, "Zed"), colored(500, ""), ByteWriter().U16(0x0B17).U8(0).Take(),
          ByteWriter().U16(0x0B17).U8(2).Take(), ByteWriter().U16(0x0B17).U8(5).Take(),
          ByteWriter().U16(0x0A17).U32(0).Take(), ByteWriter().U16(0x0A17).U32(2).Take()});
    // The last line is not in the table above: it is a fixed text, and the space at its end is
    // part of it.
    EXPECT_EQ(windows_.chatTexts,
              (std::vector<Line>{Chat("[Zed]", 0x00AA00, 21), Chat("roomier", 0xFFFF00), Chat("no money", 0x0000FF),
                                 Chat("dynamic npc not found ", 0x64FFFF)}))
        << "an empty text and the results without a message show nothing";
}

TEST_F(ServerMessagesTest, BalloonNoticesFillTheNoticeBalloonByTheirKind) {
    ScopedMessageTable texts({{1271, "%d-%d-%d"}, {1125, "values"}, {838, "%s feels %s"}, {841, "%s hates %s"},
                              {845, "%s senses %s"}, {1033, "worth %d"}});
    // The player's name fills the first %s of the notices. The job name set next stands in when a
    // notice carries an id but no name.
    data_->SetCharName("Tessa");
    data_->SetJobName(1002, "Gloomcap");
    const int32_t savedService = g_serviceType;
    g_serviceType = kServiceKorea;
    // The same packet is fed under two services. Both rounds together leave one chat line, so the
    // second adds none, and the balloon holds the text from 1125.
    Feed(ByteWriter().U16(0x027B).U32(1).U32(20).U32(300).Take());
    g_serviceType = kServiceBrazil;
    Feed(ByteWriter().U16(0x027B).U32(1).U32(20).U32(300).Take());
    g_serviceType = savedService;
    EXPECT_EQ(windows_.chatTexts, (std::vector<Line>{Chat("1-20-300", 0x62B0FF)})) << "only the Korean service chats";
    ASSERT_NE(mode_.m_extraBalloon, nullptr);
    EXPECT_EQ(mode_.m_extraBalloon->GetLine(0), "values");

    auto notice = [](uint8_t kind, uint8_t subKind, const char* name, uint32_t value) {
        // In the packet the sub-kind comes before the kind, the reverse of this helper's
        // parameters and of the rows below.
        return ByteWriter().U16(0x020E).FixedString(name, 24).U32(value).U8(subKind).U8(kind).Take();
    };
    // Rows run in order on one balloon. Those marked unchanged expect the text of the row before,
    // so moving a row changes what they must show.
    const struct {
        uint8_t kind, subKind;
        const char* name;
        uint32_t value;
        const char* shown;  // the balloon's line afterwards
    } cases[] = {
        {0, 1, "Orrin", 0, "Tessa feels Orrin"},
        {1, 1, "Orrin", 0, "Tessa hates Orrin"},
        {0, 3, "Orrin", 0, "Tessa hates Orrin"},  // no such sub-kind: unchanged
        {10, 2, "", 1002, "Tessa senses Gloomcap"},  // the monster's name when the packet has none
        {10, 2, "Wisp", 1002, "Tessa senses Wisp"},
        {30, 0, "", 77, "worth 77"},
        {40, 0, "", 1234, "Target HP : 1234"},
        {9, 0, "Orrin", 5, "Target HP : 1234"},   // no such kind: unchanged
    };
    // The height and colour are checked for every row, including those whose kind or sub-kind is
    // unknown, so an ignored notice must leave the look alone too.
    for (const auto& c : cases) {
        Feed(notice(c.kind, c.subKind, c.name, c.value));
        ASSERT_NE(mode_.m_extraBalloon, nullptr);
        EXPECT_EQ(mode_.m_extraBalloon->GetLine(0), c.shown) << int{c.kind} << "/" << int{c.subKind};
        EXPECT_EQ(mode_.m_extraBalloon->m_fontHeight, 14);
        EXPECT_EQ(mode_.m_extraBalloon->m_textColor, 0xFFC8C8u);
    }
    // The one line is the date-like text from the Korean round above.
    EXPECT_EQ(windows_.chatTexts.size(), 1u) << "the notices do not chat";
}

TEST_F(ServerMessagesTest, RateInformationTakesTheLastPartOfEachSourceAndSkipsTheOthers) {
    ScopedMessageTable texts({{1933, "A "}, {1934, "C "}, {1935, "B "}, {3032, "%.3f %.3f %.3f %s %.3f"}});
    data_->m_serverName = "Alpha";
    auto rates = [](std::initializer_list<std::array<uint32_t, 4>> records) {
        // The body opens with three totals, followed by records of 13 bytes: a source byte and
        // three 32-bit values. The values are thousandths, so 1500 is shown as 1.500.
        ByteWriter body;
        body.U32(1500).U32(2000).U32(500);
        for (const auto& r : records) body.U8(static_cast<uint8_t>(r[0])).U32(r[1]).U32(r[2]).U32(r[3]);
        return testsupport::VarPacket(0x097B, body.Take());
    };
    data_->m_skillListWndValue1 = 2;
    data_->m_skillListWndValue2 = 0;
    Feed(rates({}));
    EXPECT_TRUE(windows_.chatTexts.empty()) << "a header alone shows nothing";
    EXPECT_EQ(mode_.m_extraBalloon, nullptr);
    // The early end for a header alone comes after this step, not before: value 1, here 2, is
    // copied to value 2 even though no line appears.
    EXPECT_EQ(data_->m_skillListWndValue2, 2) << "but the skill list's tab counts as seen";
    // Source 2 comes twice and the later record wins, so 40, 50, 60 replace 10, 20, 30. Sources 1
    // and 7 are passed over, and the order of the records does not matter: source 0 comes fourth
    // and still fills its own place.
    Feed(rates({{2, 10, 20, 30}, {2, 40, 50, 60}, {1, 999, 999, 999}, {0, 100, 200, 300}, {3, 7, 8, 9}, {7, 1, 1, 1}}));
    const std::string rule(66, '=');
    // Each line takes one column of every part. For A that is 1500 from the header, 100 from
    // source 0, 7 from source 3, the server name, then 40 from source 2. The third column is
    // printed before the second, which puts C ahead of B.
    const std::vector<std::string> lines = {"A 1.500 0.100 0.007 Alpha 0.040", "C 0.500 0.300 0.009 Alpha 0.060",
                                            "B 2.000 0.200 0.008 Alpha 0.050"};
    EXPECT_EQ(windows_.chatTexts, (std::vector<Line>{Chat(rule, 0x62B0FF), Chat(lines[0], 0x62B0FF),
                                                     Chat(lines[1], 0x62B0FF), Chat(lines[2], 0x62B0FF),
                                                     Chat(rule, 0x62B0FF)}));
    ASSERT_NE(mode_.m_extraBalloon, nullptr);
    // The balloon gets the three lines without the two rules that frame them in the chat.
    EXPECT_EQ(mode_.m_extraBalloon->GetLines(), lines);
}

TEST_F(ServerMessagesTest, APaidPurchaseWithoutItemsClosesTheShopAtTheServer) {
    ScopedMessageTable texts({{54, "bought"}, {1940, "sold out"}});
    auto result = [](int16_t code, int records) {
        ByteWriter body;
        body.U16(static_cast<uint16_t>(code));
        // Each record is 10 bytes. Its contents play no part in the expectations; what counts is
        // whether there is any.
        for (int i = 0; i < records; ++i) body.U32(1101).U16(1).U32(500);
        return testsupport::VarPacket(0x0B4E, body.Take());
    };
    Feed({result(0, 0), result(9, 1), result(5, 0)});
    EXPECT_EQ(windows_.chatTexts, (std::vector<Line>{Chat("bought", 0xFFFF00), Chat("sold out", 0x0000FF)}))
        << "result 5 has no text";
    EXPECT_EQ(Raised(), 2u);
    // The requests come from results 0 and 5, the two without records. Result 5 has no text and
    // asks all the same, while result 9 with one record shows its text and sends nothing.
    EXPECT_EQ(Requests(0x09D8, 2), (std::vector<Bytes>{{0xD8, 0x09}, {0xD8, 0x09}})) << "one per purchase without items";
}

TEST_F(ServerMessagesTest, OrdersToThePlayerAndTheConnection) {
    // A choice of target replaces the one in progress.
    mode_.m_skillTarget = {1, 28, 9, 3, 0};
    Feed(ByteWriter().U16(0x01F8).Take());
    EXPECT_EQ(mode_.m_skillTarget.useKind, 2);
    EXPECT_EQ(mode_.m_skillTarget.skillId, 20001);
    EXPECT_EQ(mode_.m_skillTarget.level, 5);
    EXPECT_EQ(mode_.m_skillTarget.value, 0);
    // The second order replaces the first in the same way: skill 10000 takes the place of 20001.
    Feed(ByteWriter().U16(0x019E).Take());
    EXPECT_EQ(mode_.m_skillTarget.skillId, 10000);

    // The name is exactly 24 letters and fills its field, so there is no closing zero and the last
    // letter must still be kept.
    Feed(ByteWriter().U16(0x01E6).FixedString("Merrin of the Downs long", 24).Take());
    EXPECT_EQ(mode_.m_castBalloonText, "Merrin of the Downs long");

    // The toggled icon: two switched on, one off takes the first away.
    const std::vector<StatusIconEntry> before = g_statusIconList;
    auto toggle = [](uint8_t on) { return ByteWriter().U16(0x0AF5).U8(on).Take(); };
    // Switching on twice adds two entries rather than renewing one, and switching off removes a
    // single one: +1 +1 -1 leaves one more than before.
    Feed({toggle(1), toggle(1), toggle(0)});
    ASSERT_EQ(g_statusIconList.size(), before.size() + 1);
    EXPECT_EQ(g_statusIconList.back().id, 184);
    EXPECT_EQ(g_statusIconList.back().endTime, StatusIconEntry::kNoEnd);
    Feed({toggle(0), toggle(0)});
    EXPECT_EQ(g_statusIconList.size(), before.size()) << "none left to take away";

    ScopedMessageTable texts({{3009, "busy"}, {3040, "refused"}});
    Feed({ByteWriter().U16(0x0A9D).U16(1).Take(), ByteWriter().U16(0x0A9D).U16(4).Take()});
    EXPECT_EQ(windows_.chatTexts, (std::vector<Line>{Chat("busy", 0x0000FF), Chat("refused", 0x0000FF)}));
    // Result 0 repeats the last attack's target as action 3, only for a
    // player who is not standing.
    ASSERT_NE(World().m_player, nullptr);
    // Shows up in the request as 01 03 00 00, followed by the action 3.
    World().m_player->m_attackTargetId = 0x0301;
    World().m_player->m_state = 0;
    Feed(ByteWriter().U16(0x0A9D).U16(0).Take());
    World().m_player->m_state = 2;
    Feed(ByteWriter().U16(0x0A9D).U16(0).Take());
    // Exactly one request is expected from the two packets. In state 0 nothing may go out, and
    // only the packet fed in state 2 repeats the attack.
    EXPECT_EQ(Requests(0x0437, 1), (std::vector<Bytes>{{0x37, 0x04, 0x01, 0x03, 0x00, 0x00, 0x03}}));
    World().m_player->m_state = 0;

    // Set to 1 first, so that the 0 below is the doing of packet 0x0B1B and not the value it
    // started with.
    data_->SetUserValue(5, 1);
    Feed({ByteWriter().U16(0x0B1B).Take(), ByteWriter().U16(0x0A29).U32(0xCAFE0102).Take()});
    EXPECT_EQ(data_->GetUserValue(5), 0);
    // The number from 0x0A29 comes back unchanged in 0x0A2A: 0xCAFE0102 is 02 01 FE CA with the
    // lowest byte first.
    EXPECT_EQ(Requests(0x0A2A, 1).front(), (Bytes{0x2A, 0x0A, 0x02, 0x01, 0xFE, 0xCA}));
}

}  // namespace
