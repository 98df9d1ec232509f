// The achievement packets through the running game mode: the list at log-in,
// progress and completion with its banner and effect, and taken rewards with
// their titles.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/world.h"
#include "base/bytewriter.h"
#include "clientdata/achievementsummary.h"
#include "clientdata/clientdata.h"
#include "contents/achievement/achievementmgr.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "support/effect_allocators.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "ui/controls/uitransballoontext.h"

namespace {

using testsupport::Bytes;

// One achievement record as the packets carry it. Written out it takes 50 bytes: 4 for the id, 1
// for the completed byte, 40 for the counters, 4 for the time and 1 for the reward byte.
struct Achieved {
    uint32_t id;
    uint8_t completed;
    // The first eight are read back as the progress array. The last two are the low and high
    // halves of one 64-bit value.
    std::array<uint32_t, 10> counters;
    uint32_t time;
    uint8_t rewardTaken;
};

// Appends the fields in wire order with no padding. List and update packets share it, so a change
// to the record layout is made here once.
void WriteAchieved(ByteWriter& w, const Achieved& a) {
    w.U32(a.id).U8(a.completed);
    for (uint32_t counter : a.counters) w.U32(counter);
    w.U32(a.time).U8(a.rewardTaken);
}

// Builds a 22-byte header followed by the records. The count is passed separately from the records
// so a test can make the two disagree.
Bytes AchievementList(uint32_t count, const std::vector<Achieved>& records) {
    ByteWriter w;
    w.U16(0x0A23).U16(0).U32(count).U32(120).U16(3).U32(40).U32(200);
    for (const Achieved& a : records) WriteAchieved(w, a);
    Bytes packet = w.Take();
    // The length is known only once all records are written, so it replaces the zero placeholder
    // at offset 2, low byte first. Two records give 22 + 2 * 50 = 122 bytes.
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    return packet;
}

// Unlike the list, this packet has no length field and carries exactly one record, after the new
// summary values.
Bytes AchievementUpdate(uint32_t score, const Achieved& a) {
    ByteWriter w;
    w.U16(0x0A24).U32(score).U16(4).U32(10).U32(300);
    WriteAchieved(w, a);
    return w.Take();
}

// Result 0 is the accepted case; the tests use 1 for a refusal.
Bytes AchievementReward(uint8_t result, uint32_t id) { return ByteWriter().U16(0x0A26).U8(result).U32(id).Take(); }

class AchievementBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before its members are used.
        if (HasFatalFailure()) return;
        // The script is in place before the manager is created. It ties achievement 5 to title 900
        // and 6 to title 901, the ids the tests expect.
        dir_.Write("system/Achievement_list.lub",
                   "function main()\n"
                   "  InsertAchieveInfo(5, 'Cave Walker', '', '', 10)\n"
                   "  InsertAchieveRewardTitle(5, 900)\n"
                   "  InsertAchieveInfo(6, 'Lantern Keeper', '', '', 20)\n"
                   "  InsertAchieveRewardTitle(6, 901)\n"
                   "  InsertAchieveResource(6, 'light lanterns', 3, 0)\n"
                   "  InsertAchieveUIType(6, 1, 'lantern')\n"
                   "  return true, 'good'\n"
                   "end\n");
        // Drops any instance left from earlier, so each test starts with a newly created manager.
        CAchievementMgr::DestroyInstance();
        ASSERT_TRUE(CAchievementMgr::CreateInstance());
        // Registers a plain CEffect for 1094, which lets the tests look for that effect on the
        // player.
        testsupport::PlaceEffectClass(*InstanceCEffectMgr(), 1094, [] { return std::make_unique<CEffect>(); });
    }
    void TearDown() override {
        HandlerBench::TearDown();
        CAchievementMgr::DestroyInstance();
    }
    // The messages a window got, as (message, first value).
    std::vector<std::pair<int32_t, intptr_t>> CallsTo(int32_t id) const {
        // Keeps the order of the calls but drops their second value; a test that needs it has to
        // search windows_.calls itself.
        std::vector<std::pair<int32_t, intptr_t>> out;
        for (const testsupport::WindowCall& call : windows_.calls)
            if (call.id == id) out.emplace_back(call.message, call.a);
        return out;
    }
};

}  // namespace

TEST_F(AchievementBench, TheListStoresRecordsAndSummaryAndOwnsTakenTitlesOnly) {
    windows_.MakeWindow(270);
    const Achieved taken{5, 1, {1, 2, 3, 4, 5, 6, 7, 8, 0x11223344, 0x1}, 86400 * 365, 1};
    const Achieved open{6, 0, {2}, 0, 0};
    // The count says three; only the two records the packet holds are read.
    Feed(AchievementList(3, {taken, open}));

    const ACHIEVEMENT_RECORD five = data_->GetAchievementData(5);
    EXPECT_EQ(five.completed, 1);
    EXPECT_EQ(five.progress, (std::array<int32_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The ninth counter is the low half and the tenth the high half: (0x1 << 32) + 0x11223344.
    EXPECT_EQ(five.value, 0x111223344);
    EXPECT_EQ(five.flag, 1);
    // 86400 * 365 seconds is 365 days after the start of 1970, which is 1 January 1971 in UTC.
    EXPECT_EQ(five.year, 1971);
    EXPECT_EQ(data_->GetAchievementData(6).progress[0], 2);
    const AchievementSummary& summary = g_achievementSummary;
    EXPECT_EQ(summary.totalScore, 120);
    EXPECT_EQ(summary.level, 3);
    EXPECT_EQ(summary.gaugeValue, 40);
    EXPECT_EQ(summary.gaugeMax, 200);
    // Record 6 came with its reward byte at 0, so its title 901 must stay out.
    EXPECT_EQ(data_->m_ownedTitles, std::vector<int32_t>{900});
    EXPECT_TRUE(data_->m_newTitles.empty()) << "a title owned at log-in is not new";
    // The whole list causes a single refresh with value 0, where an update passes the
    // achievement's id.
    EXPECT_EQ(CallsTo(270), (std::vector<std::pair<int32_t, intptr_t>>{{60, 0}}));

    // A list cut inside its second record keeps the whole first one only.
    Bytes cut = AchievementList(2, {Achieved{7, 1, {}, 0, 0}, Achieved{8, 1, {}, 0, 0}});
    // Leaves 112 of 122 bytes. The second record starts at offset 72 and keeps only 40 of its 50
    // bytes.
    cut.resize(cut.size() - 10);
    // The length field must match the shortened packet, so that only the record is incomplete, not
    // the framing.
    cut[2] = static_cast<uint8_t>(cut.size());
    cut[3] = static_cast<uint8_t>(cut.size() >> 8);
    Feed(cut);
    EXPECT_EQ(data_->GetAchievementData(7).completed, 1);
    // The packet marks 8 as completed, so a 0 here shows that nothing of the partial record was
    // stored.
    EXPECT_EQ(data_->GetAchievementData(8).completed, 0);

    // The level is an unsigned 16-bit number.
    Bytes high = AchievementList(0, {});
    // The level sits at offset 12, after the opcode, length, count and score. Bytes 0x40, 0x9C
    // make 0x9C40, or 40000, which would come out negative as a signed 16-bit number.
    high[12] = 0x40;
    high[13] = 0x9C;
    Feed(high);
    EXPECT_EQ(g_achievementSummary.level, 40000);
}

TEST_F(AchievementBench, OnlyACompletionSeenNowIsAnnounced) {
    ScopedMessageTable texts({{2681, "Achieved: %s"}});
    windows_.MakeWindow(270);
    windows_.MakeWindow(307);
    // Tracing is switched on before any packet arrives, because the check on window 271 below
    // depends on it.
    ASSERT_TRUE(data_->ToggleAchievementTrace(6));

    // Progress first: stored, refreshed, no banner.
    Feed(AchievementUpdate(130, Achieved{6, 0, {1}, 0, 0}));
    EXPECT_EQ(mode_.m_extraBalloon, nullptr);
    EXPECT_FALSE(InstanceCEffectMgr()->HasEffect(kPlayerAid, 1094));
    EXPECT_EQ(data_->GetAchievementData(6).progress[0], 1);
    EXPECT_EQ(g_achievementSummary.totalScore, 130);
    EXPECT_EQ(CallsTo(270), (std::vector<std::pair<int32_t, intptr_t>>{{60, 6}}));
    EXPECT_TRUE(CallsTo(307).empty());
    EXPECT_NE(windows_.GetWindow(271), nullptr) << "the tracing window follows the traced achievement";

    // The completion: banner over the screen's width, the effect, the menu's mark.
    Feed(AchievementUpdate(150, Achieved{6, 1, {3}, 1000, 0}));
    auto* banner = dynamic_cast<UIAchBalloonText*>(mode_.m_extraBalloon);
    // The cast gives null for a missing balloon as well as for one of another type, so this must
    // stop the test before the pointer is used.
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetLines(), std::vector<std::string>{"Achieved: Lantern Keeper"});
    EXPECT_EQ(banner->m_fontHeight, 20);
    EXPECT_EQ(banner->m_textColor, 0xFFFFFFu);
    EXPECT_EQ(banner->GetWidth(), windows_.GetScreenWidth());
    EXPECT_EQ(banner->GetY(), 50);
    EXPECT_TRUE(InstanceCEffectMgr()->HasEffect(kPlayerAid, 1094));
    const size_t effects = InstanceCEffectMgr()->OwnerEffectCount(kPlayerAid);
    // Has to be fatal: it guarantees that the search below finds a call and that the iterator can
    // be dereferenced.
    ASSERT_EQ(CallsTo(307).size(), 1u);
    const auto mark = std::find_if(windows_.calls.begin(), windows_.calls.end(),
                                   [](const testsupport::WindowCall& c) { return c.id == 307; });
    EXPECT_EQ(mark->message, 6);
    EXPECT_EQ(mark->a, 270);
    EXPECT_EQ(mark->b, 457);
    EXPECT_EQ(data_->GetAchievementData(6).completed, 1);

    // Reported again as completed: stored and refreshed, not announced again.
    const uint32_t shownAt = mode_.m_extraBalloonTime;
    // Moves the clock on so that a banner shown again would carry a different time; without this
    // step the comparison below could not tell.
    clock_.Advance(500);
    Feed(AchievementUpdate(160, Achieved{6, 1, {3}, 1000, 1}));
    EXPECT_EQ(mode_.m_extraBalloonTime, shownAt);
    EXPECT_EQ(InstanceCEffectMgr()->OwnerEffectCount(kPlayerAid), effects);
    EXPECT_EQ(CallsTo(307).size(), 1u);
    EXPECT_EQ(data_->GetAchievementData(6).flag, 1);
    EXPECT_EQ(g_achievementSummary.totalScore, 160);
    // One refresh each for the progress, the completion and the repeat.
    EXPECT_EQ(CallsTo(270).size(), 3u);

    // An id the tables do not know still gets its banner, with an empty title.
    Feed(AchievementUpdate(170, Achieved{99, 1, {}, 0, 0}));
    // Reads through the pointer taken earlier, so it also relies on the mode reusing the same
    // balloon object for the next banner.
    EXPECT_EQ(banner->GetLines(), std::vector<std::string>{"Achieved: "});
}

TEST_F(AchievementBench, ATakenRewardMarksItsTitleNew) {
    windows_.MakeWindow(270);
    Feed(AchievementReward(1, 5));
    EXPECT_TRUE(CallsTo(270).empty()) << "a refused reward refreshes nothing";
    EXPECT_TRUE(data_->m_ownedTitles.empty());

    // Id 5 comes twice to test for duplicates, and 77 is absent from the script, so it has no
    // title to give.
    Feed({AchievementReward(0, 5), AchievementReward(0, 5), AchievementReward(0, 77)});
    EXPECT_EQ(data_->m_ownedTitles, std::vector<int32_t>{900});
    EXPECT_EQ(data_->m_newTitles, std::vector<int32_t>{900}) << "owned once, new once; an unknown id gives none";
    // Each accepted reward refreshes the window, even the repeated one and the unknown id that add
    // no title.
    EXPECT_EQ(CallsTo(270).size(), 3u);
}
