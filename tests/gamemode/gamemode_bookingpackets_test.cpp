// The party booking board's answers through the real dispatcher on the
// handler bench: the player's recruitment taken or refused, ended, a page of
// search results, and other players' recruitments started, changed and ended.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "clientdata/partybooking.h"
#include "chat_bench.h"
#include "platform/clock.h"

namespace chattest {
namespace {

constexpr int32_t kRecruitingWnd = 164, kFormWnd = 168, kListWnd = 169;

// One 48-byte booking entry.
void Entry(ByteWriter& w, uint32_t id, const std::string& leader, uint32_t when, uint16_t level, uint8_t map,
           uint8_t region, std::array<int16_t, 6> jobs) {
    w.U32(id).FixedString(leader, 24).U32(when).U16(level).U8(map).U8(region);
    for (int16_t job : jobs) w.I16(job);
}

std::string ClockText(uint32_t when) {
    const std::time_t t = when;
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::snprintf(text, sizeof text, " %02d : %02d ", local.tm_hour, local.tm_min);
    return text;
}

class PartyBookingTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        savedCaps_ = data_->Tables().levelCaps;
        savedBooking_ = Booking();
        data_->Tables().levelCaps.baseLevel3rd = 60;
        Booking().m_regionNames = {"North", "South"};
        Booking().m_mapsByRegion[CPartyBookingModel::kFirstRegion] = {{"Cove", 0}, {"Ridge", 0}};
    }
    void TearDown() override {
        data_->Tables().levelCaps = savedCaps_;
        Booking() = savedBooking_;
        ChatBench::TearDown();
    }
    CPartyBookingModel& Booking() { return data_->m_partyBooking; }
    bool Open(int32_t id) { return windows_.GetWindow(id) != nullptr; }
    static Bytes Result(uint16_t id, int16_t result) { return ByteWriter().U16(id).I16(result).Take(); }

    LevelCaps savedCaps_;
    CPartyBookingModel savedBooking_;
};

TEST_F(PartyBookingTest, TheOwnRecruitmentTakenRefusedAndEnded) {
    // Taken: the time is kept, the recruiting window comes up and the form goes.
    windows_.MakeWindow(kFormWnd);
    const uint32_t before = platform::timeGetTime();
    Feed(Result(0x0803, 0));
    EXPECT_GE(Booking().m_registrationTick, before);
    EXPECT_LE(Booking().m_registrationTick, platform::timeGetTime());
    EXPECT_TRUE(Open(kRecruitingWnd));
    EXPECT_FALSE(Open(kFormWnd));
    EXPECT_TRUE(windows_.boxTexts.empty());
    // Refused: a box says why.
    Feed({Result(0x0803, 2), Result(0x0803, 7)});
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"M1941", "M1826"}));

    // Ending: 2 keeps the recruitment, values outside 0 to 3 are not
    // answers, 3 and 0 close the recruiting window (3 with a box).
    struct Case {
        int16_t result;
        std::vector<std::string> boxes;
        bool stays;
    };
    for (const Case& c : {Case{2, {"M1828"}, true}, Case{-1, {}, true}, Case{4, {}, true}, Case{3, {"M1829"}, false},
                          Case{0, {}, false}, Case{1, {}, false}}) {
        windows_.boxTexts.clear();
        windows_.MakeWindow(kRecruitingWnd);
        Feed(Result(0x0807, c.result));
        EXPECT_EQ(windows_.boxTexts, c.boxes) << c.result;
        EXPECT_EQ(Open(kRecruitingWnd), c.stays) << c.result;
    }
}

TEST_F(PartyBookingTest, APageOfResultsFillsTheListOnlyWhileItsWindowIsOpen) {
    const uint32_t when = 1700000000;
    ByteWriter body;
    body.U8(1);  // the server holds more
    Entry(body, 31, "Orrin", when, 50, 1, 0, {1, 5, -1, -1, -1, -1});
    Entry(body, 35, std::string(24, 'L'), when, 10, 0, 3, {-1, -1, -1, -1, -1, -1});
    Bytes page = Var(0x0805, body.Take());
    page.resize(page.size() + 20);  // part of an entry more: not read
    page[2] = static_cast<uint8_t>(page.size());

    // The list window closed: only marked as received.
    Feed(page);
    EXPECT_EQ(Booking().m_listReceived, 1);
    EXPECT_TRUE(Booking().m_bookings.empty());

    windows_.MakeWindow(kListWnd);
    Booking().m_bookings[5] = CPartyBookingEntry{};  // the page replaces what was listed
    Feed(page);
    ASSERT_EQ(Booking().m_bookings.size(), 2u);
    const auto& first = Booking().m_bookings.at(31).texts;
    EXPECT_EQ(first, (std::array<std::string, 6>{ClockText(when), "Orrin", "50~60", "North Ridge", "M1712,M1629",
                                                  "Orrin"}));
    const auto& second = Booking().m_bookings.at(35).texts;
    EXPECT_EQ(second[CPartyBookingEntry::kLeaderText], std::string(24, 'L')) << "a name of 24 bytes stays within them";
    EXPECT_EQ(second[CPartyBookingEntry::kLevelText], "10~25");
    EXPECT_EQ(second[CPartyBookingEntry::kPlaceText], " ") << "a region the lists lack has no name";
    EXPECT_EQ(second[CPartyBookingEntry::kJobText], "");
    EXPECT_EQ(Booking().m_moreResults, 1);
    EXPECT_EQ(Booking().m_continuationId, 35);
    EXPECT_TRUE(windows_.boxTexts.empty());

    // No entries: a box, and no more results to ask for.
    Feed(Var(0x0805, ByteWriter().U8(1).Take()));
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"M1827"});
    EXPECT_EQ(Booking().m_moreResults, 0);
    EXPECT_EQ(Booking().m_bookings.size(), 2u);
}

TEST_F(PartyBookingTest, OtherRecruitmentsStartChangeAndEnd) {
    ByteWriter added;
    added.U16(0x0809);
    Entry(added, 40, "Ann", 0, 70, 0, 1, {0, -1, -1, -1, -1, 4});
    Feed(added.Take());
    ASSERT_TRUE(Booking().m_bookings.contains(40));
    EXPECT_EQ(Booking().m_bookings.at(40).texts[CPartyBookingEntry::kJobText], "M1711,M1715");
    EXPECT_EQ(Booking().m_bookings.at(40).texts[CPartyBookingEntry::kPlaceText], "South ");

    Booking().m_otherBookings[41] = CPartyBookingEntry{};
    Feed({ByteWriter().U16(0x080A).U32(40).I16(6).I16(-1).I16(-1).I16(-1).I16(-1).I16(-1).Take(),
          ByteWriter().U16(0x080A).U32(99).I16(6).I16(-1).I16(-1).I16(-1).I16(-1).I16(-1).Take()});
    EXPECT_EQ(Booking().m_bookings.at(40).texts[CPartyBookingEntry::kJobText], "M1630");
    EXPECT_EQ(Booking().m_bookings.size(), 1u) << "an unknown id changes nothing";

    Feed({ByteWriter().U16(0x080B).U32(40).Take(), ByteWriter().U16(0x080B).U32(41).Take()});
    EXPECT_TRUE(Booking().m_bookings.empty());
    EXPECT_TRUE(Booking().m_otherBookings.empty());
}

}  // namespace
}  // namespace chattest
