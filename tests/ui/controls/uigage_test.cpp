// Gauges and bar graphs: colours by percentage, bars that stay away for a 0
// percentage or a missing source, large values, and the replay bar's click
// and hover text.
#include <filesystem>

#include "base/msgstringtable.h"
#include "control_fixture.h"
#include "platform/path.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uigage.h"

namespace {

// Draws each kind of gauge or graph into its own small surface and checks single pixels, hover
// texts and sent messages against known values. Some controls are given numbers, others pointers
// that they read again at each draw, so a test can change a local variable and just draw once
// more. Clearing to 0x123456 beforehand shows whether a draw touched the surface at all. Tests
// that need message texts call WriteMessages first, and TearDown then puts the message table back.
class GageTest : public ControlTest {
protected:
    void TearDown() override {
        if (messagesWritten) {
            // The order matters: the file goes first, then the cached paths, so that the reload no
            // longer finds the test's table.
            std::filesystem::remove(dir.Path() / "data/msgStringTable.txt");
            platform::ClearPathCache();
            LoadMsgStringTable();
        }
        ControlTest::TearDown();
    }
    void WriteMessages() {
        std::string messages;
        // A message's id is its position in the file, so every entry before the two needed ones
        // must be there as filler.
        for (int id = 0; id < 3786; ++id) {
            std::string text = "M";
            if (id == 1975) text = "%.1f%% played, go to %d:%02d:%02d";
            if (id == 1976) text = "%.1f%% played";
            messages += text + "#\r\n";
        }
        dir.Write("data/msgStringTable.txt", messages);
        LoadMsgStringTable();
        messagesWritten = true;
    }
    // The pixel as the gauge's colours give it (red in the low byte).
    static uint32_t Colour(const UIWindow& window, int32_t x, int32_t y) {
        const uint32_t p = Pixel(window, x, y);
        // Swaps the outer bytes and keeps the middle one: 0x563412 becomes 0x123456. Checks that
        // use Pixel directly, such as those for pure red, have red in the high byte instead.
        return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    }
    bool messagesWritten = false;
};

}  // namespace

TEST_F(GageTest, PcGageColoursFollowThePercentage) {
    struct Case {
        int32_t value, maximum;
        bool bar;
        bool low;
    };
    // 24 is the last low percentage and 25 the first normal one. 1 of 200 rounds down to 0 and
    // shows no bar, while 150 of 100 counts as full. The values in the millions would overflow 32
    // bits when multiplied by 100.
    const Case cases[] = {
        {24, 100, true, true},   {25, 100, true, false},  {1, 200, false, false},  {5, 0, false, false},
        {-5, 100, false, false}, {150, 100, true, false}, {30'000'000, 40'000'000, true, false},
        {2'000'000'000, 2'100'000'000, true, false},      {200'000'000, 2'100'000'000, true, true},
    };
    for (const Case& c : cases) {
        UIPcGage gauge;
        gauge.Create(60, 6);
        gauge.SetValue(c.value, c.maximum);
        gauge.OnDraw();
        EXPECT_EQ(Colour(gauge, 0, 0), gauge.m_frameColor);
        // Column 1 is the first one inside the frame, so even a short bar colours it.
        const uint32_t inside = Colour(gauge, 1, 2);
        if (!c.bar)
            EXPECT_EQ(inside, gauge.m_backgroundColor) << c.value << "/" << c.maximum;
        else
            EXPECT_EQ(inside, c.low ? gauge.m_lowColor : gauge.m_barColor) << c.value << "/" << c.maximum;
    }
    EXPECT_EQ(UIGage::Percent(2'000'000'000, 2'100'000'000), 95);
    // The smallest value whose hundredfold, 2,147,483,700, no longer fits a signed 32-bit integer.
    EXPECT_EQ(UIGage::Percent(21'474'837, 21'474'837), 100);
    // Half comes to 28 and not 30, because the bar runs inside the frame.
    EXPECT_EQ(UIGage::BarWidth(60, 50), 28);
    // Two bars: a second maximum of 0 leaves both rows empty.
    UIPcGage two;
    two.Create(60, 9);
    two.SetMode(1);
    two.SetValue(50, 100);
    // The first bar alone would be half full here, so its empty row comes from the second maximum.
    two.SetSecondValue(5, 0);
    two.OnDraw();
    EXPECT_EQ(Colour(two, 1, 1), two.m_backgroundColor);
    EXPECT_EQ(Colour(two, 1, 5), two.m_backgroundColor);
    two.SetSecondValue(5, 10);
    two.OnDraw();
    EXPECT_EQ(Colour(two, 1, 1), two.m_barColor);
    EXPECT_EQ(Colour(two, 1, 5), two.m_secondBarColor);
}

TEST_F(GageTest, MonsterPlayerAndRechargeGages) {
    UIMonsterGage monster;
    monster.Create(60, 5);
    monster.SetValue(24, 100);
    monster.OnDraw();
    EXPECT_EQ(Colour(monster, 1, 1), monster.m_lowColor);
    // A maximum of 0 must give an empty bar and not a division by zero.
    monster.SetValue(0, 0);
    monster.OnDraw();
    EXPECT_EQ(Colour(monster, 1, 1), monster.m_backgroundColor);

    int32_t hp = 300, maxHp = 200, sp = 5, maxSp = 0;
    UIPlayerGage player;
    player.Create(60, 9);
    player.ClearDC(0x123456);
    // The gauge keeps the addresses, so these variables must live as long as it is drawn.
    player.SetFirstBarSource(nullptr, &maxHp);
    player.SetSecondBarSource(&sp, &maxSp);
    player.OnDraw();  // a missing pointer: not even the frame
    EXPECT_EQ(Colour(player, 0, 0), 0x123456u);
    player.SetFirstBarSource(&hp, &maxHp);
    player.OnDraw();
    EXPECT_EQ(Colour(player, 0, 0), player.m_frameColor);
    EXPECT_EQ(Colour(player, 57, 1), player.m_barColor);  // above the maximum: the row is full
    // 5 of 1 is above the maximum and fills the row, unlike UIPcGage, where a maximum of 0 leaves
    // it empty.
    EXPECT_EQ(Colour(player, 1, 5), player.m_secondBarColor);  // maximum 0 counts as 1
    // Mode 7: only the third bar, over the whole inside; without its pointers nothing.
    int32_t third = 10, thirdMax = 100;
    // The first two sources are still set, which shows that this mode does not fall back on them.
    player.m_mode = 7;
    player.ClearDC(0x123456);
    player.OnDraw();
    EXPECT_EQ(Colour(player, 0, 0), 0x123456u);
    player.SetThirdBarSource(&third, &thirdMax);
    player.OnDraw();
    EXPECT_EQ(Colour(player, 1, 1), player.m_thirdBarLowColor);
    // Row 6 belonged to the second bar in the other mode; here the third bar covers it too.
    EXPECT_EQ(Colour(player, 1, 6), player.m_thirdBarLowColor);

    UIRechargeGage cast;
    cast.Create(60, 6);
    // A total of 0 leaves the bar empty, whatever the progress.
    cast.SetProgress(50, 0);
    cast.OnDraw();
    EXPECT_EQ(Colour(cast, 1, 1), cast.m_backgroundColor);
    cast.SetProgress(50, 100);
    cast.OnDraw();
    EXPECT_EQ(Colour(cast, 1, 1), cast.m_barColor);
}

TEST_F(GageTest, PointerGraphsDrawNothingAboveTheMaximum) {
    int32_t value = 120, maximum = 100;
    auto* graph = Adopt(std::make_unique<UIBarGraph4>());
    graph->Create(50, 8);
    graph->ClearDC(0x123456);
    graph->SetSource(&value, &maximum);
    graph->OnDraw();
    // Above its maximum this graph also gives no hover text, whereas the gauges draw such a value
    // as a full bar.
    graph->OnMouseHover(3, 3);
    EXPECT_EQ(Colour(*graph, 0, 0), 0x123456u);
    EXPECT_EQ(BalloonText(), "");
    value = 10;
    graph->OnDraw();
    EXPECT_EQ(Pixel(*graph, 1, 1), 0xFF0000u);  // red below a quarter
    // The value is still 10 percent, so only this switch can account for the other colour.
    graph->m_noLowColor = 1;
    graph->OnDraw();
    EXPECT_NE(Pixel(*graph, 1, 1), 0xFF0000u);
    graph->OnMouseHover(3, 3);
    EXPECT_EQ(BalloonText(), "10.0 %");

    auto* wide = Adopt(std::make_unique<UIINT64BarGraph>());
    wide->Create(50, 8);
    // Each number comes as a low and a high 32-bit half, the value before the maximum. Further
    // down, 0, 1, 0, 4 means 2^32 of 2^34, which is 25 percent.
    wide->SetValues(0, 2, 0, 1);  // 2^33 above 2^32
    wide->ClearDC(0x123456);
    wide->OnDraw();
    EXPECT_EQ(Colour(*wide, 0, 0), 0x123456u);
    wide->SetValues(0, 1, 0, 4);
    EXPECT_EQ(wide->m_value, int64_t{1} << 32);
    wide->OnDraw();
    wide->OnMouseHover(1, 1);
    EXPECT_EQ(BalloonText(), "25.0 %");
}

TEST_F(GageTest, HomunculusBarUsesRedPiecesBelowAQuarter) {
    for (const char* colour : {"red", "blue"}) {
        // End pieces are 4 pixels wide and the middle piece 1. With one middle piece per percent,
        // a full bar takes 4 + 100 + 4 = 108 pixels, the width of the background.
        for (const char* part : {"_left", "_mid", "_right"})
            WriteUIBitmap(std::string("basic_interface\\gze") + colour + part + ".bmp", part[1] == 'm' ? 1 : 4, 10,
                          colour[0] == 'r' ? 0xFF0000 : 0x0000FF);
    }
    WriteUIBitmap("basic_interface\\gze_bg.bmp", 108, 10, 0x202020);
    // 30 of 200 is 15 percent: below a quarter, hence red, and 15 middle pieces.
    int32_t value = 30, maximum = 200;
    UIBarGraphHomun bar;
    bar.Create(108, 10);
    bar.SetSource(&value, &maximum);
    bar.OnDraw();
    EXPECT_TRUE(bar.UsedRedPieces());
    EXPECT_EQ(bar.GetMiddleCount(), 15);
    EXPECT_EQ(Pixel(bar, 10, 8), 0xFF0000u);
    // Above the maximum no middle piece is drawn, just as with a missing source below.
    value = 300;
    bar.OnDraw();
    EXPECT_EQ(bar.GetMiddleCount(), 0);
    bar.SetSource(nullptr, &maximum);
    bar.OnDraw();
    EXPECT_EQ(bar.GetMiddleCount(), 0);
}

TEST_F(GageTest, ReplayBarSeeksOnlyLongRecordings) {
    WriteMessages();
    int32_t played = 50000, length = 200000;
    auto* bar = Adopt(std::make_unique<UIReplayBarGraph>());
    bar->Create(102, 8);
    bar->SetSource(&played, &length);
    bar->OnLBtnUp(50, 4);
    EXPECT_TRUE(parent->Of(UIReplayBarGraph::kMsgSeek).empty());
    // The bar reads both numbers through its pointers, so the same click now meets an hour-long
    // recording, in milliseconds.
    length = 3'600'000;
    played = 900'000;
    bar->OnLBtnUp(50, 4);
    ASSERT_EQ(parent->Of(UIReplayBarGraph::kMsgSeek).size(), 1u);
    // Position and progress are sent in thousandths: the click is at 50 of the 100 pixels inside
    // the frame, so 500, and 900,000 of 3,600,000 played gives 250.
    EXPECT_EQ(parent->Of(UIReplayBarGraph::kMsgSeek)[0], (SentMsg{nullptr, 125, 500, 250, 0, 0}));
    bar->OnMouseHover(51, 4);
    EXPECT_EQ(BalloonText(), "25.0% played, go to 0:30:00");
    // The played quarter ends near pixel 25, so pixel 10 lies within it and the text offers no
    // time to go to.
    bar->OnMouseHover(10, 4);  // before the played part
    EXPECT_EQ(BalloonText(), "25.0% played");
}
