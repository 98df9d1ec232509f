// The name cards: requests at most one a frame, never twice within ten
// seconds, and the replay bytes.
#include <gtest/gtest.h>

#include <vector>

#include "actor/actornamecard.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"

namespace {

class RecordingNameCards : public CActorNameCardHolder {
public:
    std::vector<std::vector<uint8_t>> sent;

protected:
    void SendRequest(uint8_t (&packet)[6]) override { sent.emplace_back(packet, packet + 6); }
};

class NameCardTest : public ::testing::Test {
protected:
    platform::ScopedFakeClock clock_{50000};
    RecordingNameCards cards_;
};

TEST_F(NameCardTest, RequestsGoOneAFrameOldestFirstAndNotTwiceWithinTenSeconds) {
    const CActorNameCard& empty = cards_.GetCard(0x01020304);
    EXPECT_TRUE(empty.name.empty());
    EXPECT_EQ(&cards_.GetCard(0x01020304), &empty);  // queued once however often asked
    cards_.GetCard(77);
    EXPECT_EQ(cards_.GetPendingCount(), 2u);

    cards_.ProcessRequests();
    ASSERT_EQ(cards_.sent.size(), 1u);
    EXPECT_EQ(cards_.sent[0], (std::vector<uint8_t>{0x68, 0x03, 0x04, 0x03, 0x02, 0x01}));
    cards_.ProcessRequests();
    ASSERT_EQ(cards_.sent.size(), 2u);
    EXPECT_EQ(cards_.sent[1][2], 77);

    // Asked again 9.999 s later: dropped without a request; at 10 s sent again.
    clock_.Advance(9999);
    cards_.GetCard(77);
    cards_.ProcessRequests();
    EXPECT_EQ(cards_.sent.size(), 2u);
    EXPECT_EQ(cards_.GetPendingCount(), 0u);
    clock_.Advance(1);
    cards_.GetCard(77);
    cards_.ProcessRequests();
    EXPECT_EQ(cards_.sent.size(), 3u);

    // A card completed meanwhile leaves the queue without a request; id 0 is never asked.
    cards_.GetCard(500);
    cards_.SetCard(500, "Orla", "Tide", "Keepers", "Warden", "Sage", "", 3);
    cards_.ProcessRequests();
    cards_.GetCard(0);
    cards_.ProcessRequests();
    EXPECT_EQ(cards_.sent.size(), 3u);
    EXPECT_EQ(cards_.GetCard(500).groupId, 3);
}

TEST_F(NameCardTest, NamesAndLookups) {
    EXPECT_EQ(cards_.GetName(9), "");
    EXPECT_TRUE(cards_.HasCard(9));
    EXPECT_EQ(cards_.GetPendingCount(), 0u);
    cards_.SetName(40, "Brann");
    cards_.SetName(12, "Brann");
    EXPECT_EQ(cards_.FindIdByName("Brann"), 12u);
    EXPECT_EQ(cards_.FindIdByName("Bran"), 0u);
    cards_.RemoveCard(12);
    EXPECT_EQ(cards_.FindIdByName("Brann"), 40u);
    cards_.Clear();
    EXPECT_FALSE(cards_.HasCard(40));
}

TEST_F(NameCardTest, SaveAndLoadKeepTheFourTexts) {
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(cards_.SaveToBuffer(bytes), 0u);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3})) << "without a card the caller's bytes stay";
    bytes.clear();

    cards_.SetCard(7, "Orla", "Tide", "Keepers", "Warden", "Sage", "x", 3);
    cards_.SetName(3, "Brann");
    ASSERT_EQ(cards_.SaveToBuffer(bytes), 2u);

    RecordingNameCards loaded;
    loaded.SetName(99, "gone");
    EXPECT_EQ(loaded.LoadFromBuffer(bytes), 2u);
    EXPECT_FALSE(loaded.HasCard(99));
    EXPECT_EQ(loaded.GetName(3), "Brann");
    EXPECT_EQ(loaded.GetCard(7).name, "");  // incomplete: the shared empty card, and queued
    EXPECT_EQ(loaded.GetPendingCount(), 1u);
    std::vector<uint8_t> again;
    loaded.SaveToBuffer(again);
    EXPECT_EQ(again, bytes);  // titles, groups and completeness are not saved

    // An empty buffer changes nothing; a cut one keeps the whole cards before the cut.
    EXPECT_EQ(loaded.LoadFromBuffer({}), 0u);
    EXPECT_EQ(loaded.GetName(3), "Brann");
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3);
    EXPECT_EQ(loaded.LoadFromBuffer(cut), 1u);
    EXPECT_EQ(loaded.GetName(3), "Brann");
    std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(loaded.LoadFromBuffer(huge), 0u);
}

TEST_F(NameCardTest, TheGameModeAnswersNamesFromItsCards) {
    CGameMode mode;
    mode.SetActorName(31, "Orla#2");
    std::string name;
    mode.GetActorName(31, name);
    EXPECT_EQ(name, "Orla#2");
    mode.m_nameDisplayWaitIds = {31, 32};
    EXPECT_EQ(mode.GetActorNameCard(31).name, "");  // not complete yet: asked for, and no name display waits
    EXPECT_EQ(mode.m_nameDisplayWaitIds, (std::vector<int32_t>{32}));
    EXPECT_EQ(mode.GetNameCards().GetPendingCount(), 1u);
}

}  // namespace
