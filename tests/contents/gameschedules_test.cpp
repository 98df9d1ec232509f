// The game's schedules as the time scheduler runs them on a fake calendar
// clock, writing into a recording chat: the maintenance countdown in and out
// of the game, and the ranking display waiting for names.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/schedule/partialshutdownschedule.h"
#include "contents/schedule/showrankingscheduler.h"
#include "contents/schedule/timescheduler.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "support/message_table.h"
#include "support/recording_windows.h"

namespace {

constexpr int32_t kStart = 1700000000;

class GameSchedulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetCalendarTimeSource([this] { return int64_t{now_}; });
        oldWindows_ = UIWindowMgr::ReplaceInstance(&windows_);
        ASSERT_TRUE(CTimeScheduler::CreateInstance());
        ASSERT_TRUE(CModeMgr::CreateInstance());
        scheduler_ = InstanceCTimeScheduler();
    }
    void TearDown() override {
        CModeMgr::DestroyInstance();
        CTimeScheduler::DestroyInstance();
        UIWindowMgr::ReplaceInstance(oldWindows_);
        platform::SetCalendarTimeSource(nullptr);
    }
    void InGame(bool on) { InstanceCModeMgr()->SetCurrentMode(on ? CModeMgr::MODE_GAME : CModeMgr::MODE_LOGIN, on ? &game_ : nullptr); }

    // Announces a shutdown `ahead` seconds after now, as the login mode does.
    void Announce(int32_t ahead) {
        auto countdown = std::make_unique<CPartialShutDownSchedule>(now_, 3600, CSchedule::KIND_FIXED);
        countdown->SetTimes(now_ + ahead, now_);
        scheduler_->AddSchedule(std::move(countdown));
        shutdown_ = now_ + ahead;
    }
    // Runs one frame a second up to `until` seconds before the shutdown; each
    // chat line is kept as "<seconds left> <text>".
    void RunUntil(int32_t until) {
        while (shutdown_ - now_ > until) {
            ++now_;
            const size_t before = windows_.chatLines.size();
            scheduler_->Process();
            for (size_t i = before; i < windows_.chatLines.size(); ++i)
                lines_.push_back(std::to_string(shutdown_ - now_) + " " + windows_.chatLines[i]);
        }
    }

    ScopedMessageTable texts_{{{2348, "down at %d-%02d-%02d %02d:%02d:%02d"}, {2349, "%d h %d min left"},
                               {3481, "looking up names"}, {581, "(unknown)"}}};
    int32_t now_ = kStart;
    int32_t shutdown_ = 0;
    testsupport::RecordingGameWindows windows_;
    UIWindowMgr* oldWindows_ = nullptr;
    CTimeScheduler* scheduler_ = nullptr;
    CGameMode game_;
    std::vector<std::string> lines_;
};

std::vector<std::string> Warnings(int32_t shutdownTime, std::initializer_list<int32_t> left) {
    std::vector<std::string> out;
    for (int32_t l : left) out.push_back(std::to_string(l) + " " + ShutdownTimeText(shutdownTime));
    return out;
}

}  // namespace

namespace {

// Counts its runs; the base keeps the books unless told not to.
class CountingSchedule : public CSchedule {
public:
    CountingSchedule(int32_t interval, int32_t kind, bool callBase, int* runs)
        : CSchedule(0, interval, kind), m_callBase(callBase), m_runs(runs) {}
    void OnTime(int32_t now) override {
        ++*m_runs;
        if (m_callBase) CSchedule::OnTime(now);
    }

private:
    bool m_callBase;
    int* m_runs;
};

}  // namespace

TEST_F(GameSchedulesTest, TheSchedulerRunsDueSchedulesByKindAndDeletesFinishedOnes) {
    EXPECT_FALSE(CTimeScheduler::CreateInstance()) << "one scheduler";
    EXPECT_EQ(InstanceCTimeScheduler(), scheduler_);
    EXPECT_TRUE(scheduler_->ready);

    struct Case {
        const char* what;
        int32_t interval, kind;
        bool callBase;
        std::vector<int32_t> runSeconds;  // seconds after the add, over ten frames a second apart
        size_t leftAfter;                 // schedules left after the last frame
    };
    const Case cases[] = {
        {"interval 1: strictly later, then every 2 s", 1, CSchedule::KIND_FIXED, true, {2, 4, 6, 8, 10}, 1},
        {"never stamps its time: every frame once due", 3, CSchedule::KIND_FIXED, false, {4, 5, 6, 7, 8, 9, 10}, 1},
        {"kind 0 runs once", 2, CSchedule::KIND_ONCE, true, {3}, 0},
        {"interval 0 never runs", 0, CSchedule::KIND_FIXED, true, {}, 1},
        {"interval -5 never runs", -5, CSchedule::KIND_FIXED, true, {}, 1},
    };
    for (const Case& c : cases) {
        int runs = 0;
        std::vector<int32_t> at;
        const int32_t added = now_;
        CSchedule* schedule = scheduler_->AddSchedule(std::make_unique<CountingSchedule>(c.interval, c.kind, c.callBase, &runs));
        ASSERT_NE(schedule, nullptr);
        const int32_t id = schedule->id;
        EXPECT_EQ(schedule->lastTime, added) << "stamped by the add";
        for (int frame = 0; frame < 10; ++frame) {
            ++now_;
            const int before = runs;
            scheduler_->Process();
            if (runs != before) at.push_back(now_ - added);
        }
        EXPECT_EQ(at, c.runSeconds) << c.what;
        EXPECT_EQ(scheduler_->GetScheduleCount(), c.leftAfter) << c.what;
        // Ending it: still found until the next Process deletes it.
        if (CSchedule* left = scheduler_->FindSchedule(id)) {
            left->active = false;
            EXPECT_EQ(scheduler_->FindSchedule(id), left);
            scheduler_->Process();
        }
        EXPECT_EQ(scheduler_->FindSchedule(id), nullptr) << c.what;
        EXPECT_EQ(scheduler_->GetScheduleCount(), 0u) << c.what;
    }

    // Ids count on by one; a null schedule is not added.
    int runs = 0;
    CSchedule* first = scheduler_->AddSchedule(std::make_unique<CountingSchedule>(1, 1, true, &runs));
    CSchedule* second = scheduler_->AddSchedule(std::make_unique<CountingSchedule>(1, 1, true, &runs));
    EXPECT_EQ(second->id, first->id + 1);
    EXPECT_EQ(scheduler_->AddSchedule(nullptr), nullptr);
    EXPECT_EQ(scheduler_->GetScheduleCount(), 2u);

    // Kind 2 draws a new interval of 30 to 330 seconds at each run.
    CountingSchedule random(1, CSchedule::KIND_RANDOM, true, &runs);
    for (int i = 0; i < 50; ++i) {
        random.OnTime(now_ + i);
        EXPECT_GE(random.interval, 30);
        EXPECT_LE(random.interval, 330);
        EXPECT_EQ(random.lastTime, now_ + i);
    }
    // A paused scheduler or schedule runs nothing.
    scheduler_->paused = true;
    now_ += 5;
    const int before = runs;
    scheduler_->Process();
    scheduler_->paused = false;
    first->paused = true;
    second->paused = true;
    scheduler_->Process();
    EXPECT_EQ(runs, before);
}

TEST_F(GameSchedulesTest, AShutdownFiveThousandSecondsAheadWarnsFromFiftyMinutes) {
    InGame(true);
    Announce(5000);
    RunUntil(-200);
    EXPECT_EQ(lines_, Warnings(shutdown_, {2999, 899, 599, 299, 179, 59}));
    EXPECT_EQ(scheduler_->GetScheduleCount(), 0u) << "the run after the last warning ended it";
    EXPECT_EQ(windows_.managerCalls.back().b, 0xFFFF) << "yellow";
}

TEST_F(GameSchedulesTest, AShutdownThousandSecondsAheadWarnsAtEachThreshold) {
    InGame(true);
    Announce(1000);
    RunUntil(-60);
    EXPECT_EQ(lines_, Warnings(shutdown_, {899, 599, 299, 179, 59}));
    RunUntil(-62);
    EXPECT_EQ(scheduler_->GetScheduleCount(), 0u);
}

TEST_F(GameSchedulesTest, AShutdownThreeHoursAheadShowsTheHoursLeftInAnyMode) {
    InGame(false);
    Announce(3 * 3600);
    RunUntil(3600);
    EXPECT_EQ(lines_, (std::vector<std::string>{"7199 1 h 59 min left"})) << "the login mode shows the hours";
    InGame(true);
    RunUntil(-100);
    std::vector<std::string> expected = {"7199 1 h 59 min left"};
    for (const std::string& warning : Warnings(shutdown_, {3598, 899, 599, 299, 179, 59})) expected.push_back(warning);
    EXPECT_EQ(lines_, expected);
}

TEST_F(GameSchedulesTest, TheShutdownTimeWaitsForTheGame) {
    InGame(false);
    Announce(1000);
    RunUntil(500);
    EXPECT_TRUE(lines_.empty());
    // Tried again each interval; the first run in the game warns and skips
    // the thresholds already passed.
    InGame(true);
    RunUntil(-100);
    EXPECT_EQ(lines_, Warnings(shutdown_, {495, 299, 179, 59}));
}

TEST_F(GameSchedulesTest, AShutdownInThePastIsShownOnceAnHourLaterThenEnds) {
    InGame(true);
    Announce(0);
    RunUntil(-3600);
    EXPECT_TRUE(lines_.empty());
    RunUntil(-7300);
    EXPECT_EQ(lines_, Warnings(shutdown_, {-3601}));
    EXPECT_EQ(scheduler_->GetScheduleCount(), 0u);
}

// ---- The ranking display -----------------------------------------------------

namespace {

std::vector<uint8_t> Ranking(int16_t type, uint32_t firstId) {
    ByteWriter w;
    w.U16(0x0AF6).I16(type).U32(firstId);
    for (int i = 1; i < 10; ++i) w.U32(0);
    for (int i = 0; i < 10; ++i) w.I32(50 - i);
    w.I32(7);
    return w.Take();
}

}  // namespace

TEST_F(GameSchedulesTest, TheRankingWaitsForNamesEveryFrameThenShowsWhatItHas) {
    // A fresh dictionary: an earlier suite of this program may have left one.
    CPlayerNameDictionary::DestroyInstance();
    ASSERT_TRUE(CPlayerNameDictionary::CreateInstance());
    auto ranking = std::make_unique<CShowRankingScheduler>(now_, 1, CSchedule::KIND_FIXED);
    ranking->timeout = 3;
    ranking->SetRankingData(Ranking(9, 4242));
    ranking->OnTime(now_);
    scheduler_->AddSchedule(std::move(ranking));
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{"looking up names"}));
    // Five frames a second: due from the second that begins 2 s after the
    // creation, the waiting line on each of its frames.
    for (int second = 1; second <= 3; ++second) {
        ++now_;
        for (int frame = 0; frame < 5; ++frame) scheduler_->Process();
    }
    std::vector<std::string> lines = windows_.chatLines;
    ASSERT_EQ(lines.size(), 1u + 5u + 14u) << "at creation, on the five frames of second 2, then the ranking";
    for (size_t i = 1; i <= 5; ++i) EXPECT_EQ(lines[i], "looking up names") << i;
    lines.erase(lines.begin() + 1, lines.begin() + 5);
    // A type outside 0-3: the plain frame as header, every line in colour 0.
    EXPECT_EQ(lines[2], "===========================================");
    EXPECT_EQ(lines[3], "[  1 ] (unknown)  :    50 POINT") << "the name never came";
    EXPECT_EQ(lines[4], "[  2 ] (unknown)  :    49 POINT") << "an empty place";
    EXPECT_EQ(lines[14], "MY POINT    :     7 POINT ");
    EXPECT_EQ(windows_.managerCalls.back().b, 0);
    EXPECT_EQ(scheduler_->GetScheduleCount(), 0u) << "ended once shown";
    CPlayerNameDictionary::DestroyInstance();
}
