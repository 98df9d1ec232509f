// The monster information window, the talkie-box text window, the guild
// alliance box and the bargain sale tool, made by the real window manager
// on the handler bench and reached through the packets that open them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "chat_bench.h"
#include "support/recording_drawing.h"
#include "gamemode/gamemodemsgs.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextviewer.h"
#include "ui/windows/uibargainsaletoolwnd.h"
#include "ui/windows/uijoinacceptwnd.h"
#include "ui/windows/uimonsterinfownd.h"
#include "ui/windows/uitalkboxtrapinputwnd.h"

namespace chattest {
namespace {

using Bargain = UIBargainSaleToolWnd;
using Monster = UIMonsterInfoWnd;

// Base for the tests below. SetUp registers the makers first and then lists the four ids as real
// ones, and TearDown walks the same four ids, so a window added to one list belongs in the other
// as well.
class FrameWindowsTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked about here before going on.
        if (HasFatalFailure()) return;
        RegisterMonsterInfoWindow();
        RegisterTalkboxTrapInputWindow();
        RegisterJoinAcceptWindows();
        RegisterBargainSaleToolWindow();
        windows_.realIds.insert({Monster::kWindowId, UITalkboxTrapInputWnd::kWindowId, UIAllyGuildAcceptWnd::kWindowId,
                                 Bargain::kWindowId});
    }
    void TearDown() override {
        for (int32_t id : {Monster::kWindowId, UITalkboxTrapInputWnd::kWindowId, UIAllyGuildAcceptWnd::kWindowId,
                           Bargain::kWindowId})
            windows_.DeleteWindow(id);
        // Deletes can be pending, so they are carried out while the bench the windows stand on
        // still exists.
        windows_.ProcessPostDeletes();
        ChatBench::TearDown();
    }
    // Counts by message number alone and ignores the value sent with it. The list keeps growing,
    // so tests clear it just before the step they want to count.
    int32_t ModeMessages(int32_t message) const {
        int32_t n = 0;
        for (const auto& m : mode_.messages) n += m.first == message ? 1 : 0;
        return n;
    }
};

// Builds a packet of 29 bytes: 20 up to and including the element, then nine resistances of one
// byte each.
Bytes MonsterPacket(uint16_t monsterClass, uint16_t element) {
    ByteWriter w;
    w.U16(0x018C).U16(monsterClass).U16(12).U16(1).U32(4400).U16(15).U16(2).U16(7).U16(element);
    // The resistances run 10, 20 up to 90, each different, so a read that is off by one byte
    // shows: index 8 must give 90.
    for (uint8_t r = 1; r <= 9; ++r) w.U8(static_cast<uint8_t>(r * 10));
    return w.Take();
}

TEST_F(FrameWindowsTest, TheMonsterPacketFillsItsWindow) {
    // The packet carries no name. The window takes it from the actor remembered here, and drops
    // the part from the # on.
    mode_.m_lastSkill93Target = 300400;
    mode_.SetActorName(300400, "Gloomcap#17");
    // Differs from the next packet only in the class, so the class alone decides that no window
    // opens.
    Feed(MonsterPacket(1285, 21));
    EXPECT_EQ(windows_.GetWindow(Monster::kWindowId), nullptr) << "some classes are never shown";
    Feed(MonsterPacket(1002, 21));
    auto* info = dynamic_cast<Monster*>(windows_.GetWindow(Monster::kWindowId));
    ASSERT_NE(info, nullptr);
    const Monster::Record& record = info->GetRecord();
    EXPECT_EQ(record.monsterClass, 1002);
    EXPECT_EQ(record.level, 12);
    EXPECT_EQ(record.hp, 4400u);
    EXPECT_EQ(record.element, 21);
    EXPECT_EQ(record.resistances[8], 90);
    EXPECT_EQ(info->GetMonsterName(), "Gloomcap");

    // A short image leaves the rest of the record zero.
    const Bytes cut = {0x8C, 0x01, 0x05, 0x00};
    // The four bytes hold the packet number and class 5, low byte first. The level was 12 before,
    // so reading 0 afterwards shows that old values do not survive a short record.
    info->SendMsg(nullptr, Monster::kMsgMonsterRecord, reinterpret_cast<intptr_t>(cut.data()),
                  static_cast<intptr_t>(cut.size()));
    EXPECT_EQ(info->GetRecord().monsterClass, 5);
    EXPECT_EQ(info->GetRecord().level, 0);
    EXPECT_EQ(info->GetRecord().resistances[0], 0);

    EXPECT_EQ(Monster::ElementLabel(21), 415);
    EXPECT_EQ(Monster::ElementLabel(40), 414);
    // 39 is next to 40, yet it has no label; -1 is the answer for such values.
    EXPECT_EQ(Monster::ElementLabel(39), -1);
    info->SendMsg(nullptr, 0);
    // The window is gone from the manager after this, so info must not be used any more; the check
    // asks by id instead.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(Monster::kWindowId), nullptr) << "Enter presses OK";
}

TEST_F(FrameWindowsTest, TheTalkieBoxHandsItsLineToTheGameModeEvenEmpty) {
    auto* box = dynamic_cast<UITalkboxTrapInputWnd*>(windows_.MakeWindow(UITalkboxTrapInputWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    const int32_t placement[4] = {125, 40, 41, 3};
    box->SendMsg(nullptr, UITalkboxTrapInputWnd::kMsgPlacement, reinterpret_cast<intptr_t>(placement));
    box->SendMsg(nullptr, 1);
    // Carries out pending deletes first, so a close that was merely put off would be noticed by
    // the next check.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UITalkboxTrapInputWnd::kWindowId), box) << "Escape leaves it open";
    EXPECT_EQ(box->GetTextField()->m_maxLength, 78);
    mode_.messages.clear();
    box->SendMsg(nullptr, 0);
    // Nothing was typed into the field, so this one message is the empty line being handed over.
    EXPECT_EQ(ModeMessages(UITalkboxTrapInputWnd::kModeMsgText), 1);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UITalkboxTrapInputWnd::kWindowId), nullptr);
}

TEST_F(FrameWindowsTest, TheAllianceBoxClosesBeforeItAnswers) {
    ByteWriter offer;
    offer.U16(0x0171).U32(901).FixedString("Ravens", 24);
    Feed(offer.Take());
    auto* box = dynamic_cast<UIAllyGuildAcceptWnd*>(windows_.GetWindow(UIAllyGuildAcceptWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    // The guild's name from the packet stands in brackets before message string 393, which the
    // bench's table gives as M393.
    EXPECT_EQ(box->GetQuestion(), "(Ravens)M393");
    ByteWriter second;
    second.U16(0x0171).U32(902).FixedString("Owls", 24);
    mode_.messages.clear();
    // Arrives while the first question is still open. The first request gets no answer, and the
    // same box object shows the new name.
    Feed(second.Take());
    EXPECT_EQ(ModeMessages(120), 0) << "a later request takes the box over";
    EXPECT_EQ(box->GetQuestion(), "(Owls)M393");
    mode_.messages.clear();
    box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIExchangeAcceptWnd::kCancelId);
    // Checked without processing pending deletes first: the box must be gone as soon as the
    // command returns.
    EXPECT_EQ(windows_.GetWindow(UIAllyGuildAcceptWnd::kWindowId), nullptr);
    ASSERT_EQ(ModeMessages(120), 1);
    // The answer carries 902, the id of the later request, and not the 901 that opened the box.
    EXPECT_NE(std::find(mode_.messages.begin(), mode_.messages.end(), std::pair<int32_t, intptr_t>{120, 902}),
              mode_.messages.end());
}

// Runs the tool with the time zone fixed to UTC, so the start time made from the typed date can be
// compared on any machine.
class BargainToolTest : public FrameWindowsTest {
protected:
    void SetUp() override {
        FrameWindowsTest::SetUp();
        if (HasFatalFailure()) return;
        // Copied into a string because setenv may invalidate what getenv returned. The flag beside
        // it tells an empty TZ from one that was not set.
        savedTz_ = std::getenv("TZ") ? std::getenv("TZ") : "";
        hadTz_ = std::getenv("TZ") != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        tool_ = dynamic_cast<Bargain*>(windows_.MakeWindow(Bargain::kWindowId));
        ASSERT_NE(tool_, nullptr);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so the zone is put back for the tests that
        // follow; tzset makes the C library read it again.
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        FrameWindowsTest::TearDown();
    }
    void Type(Bargain::Field field, const char* text) { tool_->GetField(field)->SetText(text); }
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < tool_->GetLog()->GetItemCount(); ++i) lines.push_back(tool_->GetLog()->GetItem(i));
        return lines;
    }
    // Sends the command straight to the window, without going through the button or the mouse.
    void Press(int32_t id) { tool_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id); }
    // Kind 0 answers a search, with the item id as result, kind 1 a registration and kind 2 a
    // deletion; for the last two, result 0 is success.
    void Answer(int32_t kind, int32_t result, int32_t value) {
        tool_->SendMsg(nullptr, Bargain::kMsgAnswer, kind, result, value);
    }
    Bargain* tool_ = nullptr;
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(BargainToolTest, TheFieldsAreCheckedBeforeAnythingIsSent) {
    Press(Bargain::kSearchId);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"M2512"}) << "no name, no search";
    EXPECT_EQ(tool_->GetLog()->GetBackgroundColour(), 0xFF969696u);
    // Enter registers, even before an item is found: without a price it stops there.
    tool_->SendMsg(nullptr, 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"M2512", "M2508"}));
    Answer(0, 4001, 77);
    EXPECT_EQ(tool_->GetItemIdText()->GetText(), "4001");
    EXPECT_FALSE(tool_->GetButton(Bargain::kRegisterId)->IsDisabled());
    const struct {
        const char *price, *month, *day, *hour, *minute, *hours;
        const char* logged;
    } cases[] = {
        {"0", "5", "5", "5", "5", "5", "M2508"},  {"10", "13", "5", "5", "5", "5", "M2510"},
        {"10", "5", "0", "5", "5", "5", "M2510"}, {"10", "5", "5", "24", "5", "5", "M2510"},
        {"10", "5", "5", "5", "60", "5", "M2510"}, {"10", "5", "5", "5", "", "5", "M2509"},
        {"10", "5", "5", "5", "5", "0", "M2511"}, {"10", "5", "5", "5", "x", "5", "M2510"},
    };
    // Each row has one bad field and retypes all six, so nothing is left over from the row before.
    // An empty minute gives M2509, while "x" gives M2510 and is not read as zero.
    for (const auto& c : cases) {
        Type(Bargain::kPrice, c.price);
        Type(Bargain::kMonth, c.month);
        Type(Bargain::kDay, c.day);
        Type(Bargain::kHour, c.hour);
        Type(Bargain::kMinute, c.minute);
        Type(Bargain::kDuration, c.hours);
        Press(Bargain::kRegisterId);
        EXPECT_EQ(LogLines().back(), c.logged) << c.price << " " << c.month << "/" << c.day << " " << c.hour << ":"
                                               << c.minute << " " << c.hours;
    }
    // Read once at the end, so it covers the nameless search and every refused registration above.
    EXPECT_TRUE(SentUntilMarker().empty());
}

TEST_F(BargainToolTest, TheTwoSeparatorBarsKeepTheirColourAsGiven) {
    RecordingDrawing drawing;
    drawing.Attach(*tool_);
    tool_->OnDraw();
    std::vector<std::vector<int>> bars;
    // Height 2 and the tool as target pick out the bars from whatever else is drawn.
    for (const RecordingDrawing::Call& call : drawing.calls)
        if (call.kind == RecordingDrawing::Kind::kFill && call.window == tool_ && call.h == 2)
            bars.push_back({call.x, call.y, call.w, static_cast<int>(call.colour)});
    // Three pixels stay free on each side, hence six less than the window.
    const int width = tool_->GetWidth() - 6;
    EXPECT_EQ(bars, (std::vector<std::vector<int>>{{3, 70, width, 0x99938A}, {3, 144, width, 0x99938A}}));
}

// The request has 16 bits for the hours: a longer sale goes as the longest,
// not as the few hours left after cutting.
TEST_F(BargainToolTest, ASaleLongerThanTheRequestCanCarryGoesAsTheLongest) {
    Answer(0, 4001, 77);
    for (auto [field, text] : {std::pair{Bargain::kPrice, "250"}, std::pair{Bargain::kMonth, "3"},
                               std::pair{Bargain::kDay, "14"}, std::pair{Bargain::kHour, "21"},
                               std::pair{Bargain::kMinute, "30"}, std::pair{Bargain::kDuration, "65537"}})
        Type(field, text);
    Press(Bargain::kRegisterId);
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 20u);
    // Bytes 18 and 19 are the last two of the request, low byte first. 65537 cut to 16 bits would
    // be 1; 0xFFFF is expected instead.
    EXPECT_EQ(sent[0][18] | sent[0][19] << 8, 0xFFFF);
}

TEST_F(BargainToolTest, ARegisteredSaleEndsItsHoursAfterItsStart) {
    Type(Bargain::kName, "Fernwax");
    Press(Bargain::kSearchId);
    Answer(0, 4001, 77);
    for (auto [field, text] : {std::pair{Bargain::kPrice, "250"}, std::pair{Bargain::kMonth, "3"},
                               std::pair{Bargain::kDay, "14"}, std::pair{Bargain::kHour, "21"},
                               std::pair{Bargain::kMinute, "30"}, std::pair{Bargain::kDuration, "5"}})
        Type(field, text);
    Press(Bargain::kRegisterId);
    // No year is typed, so the start is taken from the tool and only month, day and time are
    // checked. It is read now because a successful deletion sets it back to 0.
    const int32_t start = tool_->GetStartTime();
    Press(Bargain::kDeleteId);
    Press(UIFrameWnd::kCloseButtonId);
    ByteWriter search, registered, deleted, closed;
    const uint32_t account = data_->m_accountId;
    // The length counts the whole packet: 2 bytes of number, 2 of length, 4 of account and the 7
    // letters, 15 in all, with no ending zero.
    search.U16(0x09AC).U16(7 + 8).U32(account).Bytes("Fernwax");
    registered.U16(0x0A3D).U32(account).U32(4001).U32(250).U32(static_cast<uint32_t>(start)).U16(5);
    deleted.U16(0x09B0).U32(account).U32(4001);
    closed.U16(0x09BC).U32(account);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{search.Take(), registered.Take(), deleted.Take(), closed.Take()}));
    std::tm local{};
    const auto seconds = static_cast<std::time_t>(start);
    gmtime_r(&seconds, &local);
    // tm_mon counts from 0, so March is 2.
    EXPECT_EQ(std::vector<int32_t>({local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec}),
              std::vector<int32_t>({2, 14, 21, 30, 0}));

    // A format of its own stands in for the registration line.
    std::string table;
    // A line's position in the file is its id, so every id gets a line, ended by #. Only 2514
    // needs a real format, since a plain M2514 would show none of the values.
    for (int id = 0; id < kMsgStringCount; ++id)
        table += (id == 2514 ? std::string("%s %d %d %d/%d %d:%d-%d/%d %d:%d") : "M" + std::to_string(id)) + "#\r\n";
    dir_.Write("data/msgStringTable.txt", table);
    // The cached paths are dropped before loading, so that the file just written is looked up
    // afresh.
    platform::ClearPathCache();
    LoadMsgStringTable();
    tool_->GetLog()->ClearItems();
    Answer(1, 0, 0);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    // 21:30 plus 5 hours passes midnight, so the end is 2:30 on the 15th. The 77 is the value from
    // the search answer, the 250 the typed price.
    EXPECT_EQ(lines[0], "Fernwax 77 250 3/14 21:30-3/15 2:30");
    EXPECT_EQ(lines[1], "M2515");
    EXPECT_TRUE(tool_->GetField(Bargain::kPrice)->m_disabled);
    Answer(2, 1, 0);
    EXPECT_EQ(LogLines().back(), "M2518");
    // Success, unlike the refusal just before, empties the item id, disables Register and clears
    // the start time.
    Answer(2, 0, 0);
    EXPECT_EQ(tool_->GetItemIdText()->GetText(), "");
    EXPECT_TRUE(tool_->GetButton(Bargain::kRegisterId)->IsDisabled());
    EXPECT_EQ(tool_->GetStartTime(), 0);
}

}  // namespace
}  // namespace chattest
