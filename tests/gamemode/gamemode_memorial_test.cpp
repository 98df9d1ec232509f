// The memorial dungeon on the handler bench: its packets drive the state
// and the real window 137 (made, told, closed with its chat lines), the
// leader's button asks to enter, the close button hides it (and forgets it
// once the dungeon is open), the texts it paints and where it may stand.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "support/recording_drawing.h"
#include "ui/controls/uibutton.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uimemorialdunwnd.h"

namespace {

using testsupport::Bytes;
namespace md = memorialdungeon;

Bytes MemorialReserved(const std::string& name, int16_t number) {
    return ByteWriter().U16(0x02CB).FixedString(name, 61).I16(number).Take();
}
Bytes MemorialQueue(int16_t number) { return ByteWriter().U16(0x02CC).I16(number).Take(); }
Bytes MemorialInfo(const std::string& name, uint32_t destroy, uint32_t enterBy) {
    return ByteWriter().U16(0x02CD).FixedString(name, 61).U32(destroy).U32(enterBy).Take();
}
Bytes MemorialNotice(uint32_t code, uint32_t enterBy) { return ByteWriter().U16(0x02CE).U32(code).U32(enterBy).Take(); }

class MemorialTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterMemorialDungeonWindow();
        windows_.realIds.insert(UIMemorialDunWnd::kWindowId);
        // Read once the bench stands on its map (the table reads from a folder of its own).
        texts_ = std::make_unique<ScopedMessageTable>(
            std::map<int, std::string>{{1260, "%Y-%m-%d %H:%M"}, {1337, "Waiting for %s"}, {1343, "Enter by %s"}, {1342, "You are number %d"}});
    }
    void TearDown() override {
        windows_.DeleteWindow(UIMemorialDunWnd::kWindowId);
        windows_.ProcessPostDeletes();
        texts_.reset();
        HandlerBench::TearDown();
    }
    UIMemorialDunWnd* Window() {
        return dynamic_cast<UIMemorialDunWnd*>(windows_.GetWindow(UIMemorialDunWnd::kWindowId));
    }
    bool Shown() {
        UIMemorialDunWnd* window = Window();
        return window && window->GetShow() != 0;
    }
    std::unique_ptr<ScopedMessageTable> texts_;
};

TEST_F(MemorialTest, PacketsDriveTheStateAndTheWindow) {
    Feed(MemorialReserved("Ashen Hall", 4));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(md::Name(*data_), "Ashen Hall");
    EXPECT_EQ(md::StateOf(*data_), md::kWaiting);
    EXPECT_TRUE(md::WindowFlag(windows_));
    EXPECT_EQ(Window()->StateLines(), std::vector<std::string>{"You are number 4"});
    {
        RecordingDrawing drawing;
        drawing.Attach(*Window());
        Window()->OnDraw();
        const RecordingDrawing::Call* number = drawing.FindText("You are number 4");
        ASSERT_NE(number, nullptr) << ::testing::PrintToString(drawing.Texts());
        EXPECT_EQ(number->y, (150 - 17) / 2);
        EXPECT_NE(drawing.FindText("Ashen Hall"), nullptr);
    }
    Feed(MemorialQueue(2));
    EXPECT_EQ(Window()->StateLines(), std::vector<std::string>{"You are number 2"});

    // A negative number ends the reservation: the window goes with its line,
    // and the state and the flag with it.
    Feed(MemorialQueue(-1));
    EXPECT_EQ(Window(), nullptr);
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], MsgStr(1345));
    EXPECT_TRUE(md::Name(*data_).empty());
    EXPECT_FALSE(md::WindowFlag(windows_));
    // With the window closed only the number changes.
    Feed(MemorialQueue(-3));
    EXPECT_EQ(md::WaitingNumber(*data_), -3);
    EXPECT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(Window(), nullptr);

    // The dungeon stands: ready to enter while an enter-by time is given.
    Feed(MemorialInfo("Ashen Hall", 2000000000u, 1900000000u));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(md::StateOf(*data_), md::kReady);
    EXPECT_EQ(md::EnterByTime(*data_), 1900000000u);
    EXPECT_EQ(md::DestroyTime(*data_), 2000000000u);
    Feed(MemorialNotice(0, 0));
    EXPECT_EQ(md::StateOf(*data_), md::kOpen);
}

TEST_F(MemorialTest, NoticeCodesEndTheWindowWithTheirLines) {
    struct Case {
        uint32_t code;
        int32_t line;  // 0: none
    };
    for (const Case& c : {Case{1, 1346}, Case{2, 1347}, Case{3, 1348}, Case{7, 0}}) {
        SCOPED_TRACE(c.code);
        windows_.chatLines.clear();
        Feed(MemorialReserved("Ashen Hall", 1));
        ASSERT_NE(Window(), nullptr);
        Feed(MemorialNotice(c.code, 0));
        windows_.ProcessPostDeletes();
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(windows_.chatLines, c.line ? std::vector<std::string>{MsgStr(c.line)} : std::vector<std::string>{});
    }
    // A name of 61 bytes without its terminator stays inside its field.
    Feed(MemorialReserved(std::string(70, 'q'), 1));
    EXPECT_EQ(md::Name(*data_), std::string(61, 'q'));
}

TEST_F(MemorialTest, TheDungeonsDisconnectGoesBackToTheLoginUnlessTheBoxStays) {
    // The packet ends the connection: the later ones are handed over directly.
    const Bytes disconnect = ByteWriter().U16(0x02D5).Take();
    auto leaves = [this] {
        return std::count_if(mode_.messages.begin(), mode_.messages.end(),
                             [](const auto& message) { return message.first == 141; });
    };
    mode_.DispatchPacket(0x02D5, disconnect);
    EXPECT_TRUE(windows_.boxTexts.empty()) << "without the dungeon's window nothing happens";

    windows_.boxAnswer = 253;
    mode_.DispatchPacket(0x02CB, MemorialReserved("Ashen Hall", 1));
    ASSERT_NE(Window(), nullptr);
    mode_.DispatchPacket(0x02D5, disconnect);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(1349)});
    EXPECT_EQ(leaves(), 0) << "the box's answer 253 stays";

    windows_.boxAnswer = 0;
    mode_.DispatchPacket(0x02CB, MemorialReserved("Ashen Hall", 1));
    ASSERT_NE(Window(), nullptr);
    mode_.DispatchPacket(0x02D5, disconnect);
    EXPECT_EQ(windows_.boxTexts.size(), 2u);
    EXPECT_EQ(leaves(), 1);
}

TEST_F(MemorialTest, TheLeadersButtonAsksToEnterOnlyWhenReady) {
    data_->m_partyValue = 0;
    Feed(MemorialInfo("Ashen Hall", 0, 1900000000u));
    ASSERT_NE(Window(), nullptr);
    UIBasicButton* button = Window()->GetEnterButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetX(), -100);
    data_->m_partyValue = 1;
    Window()->SendMsg(nullptr, UIMemorialDunWnd::kLayoutMsg);
    EXPECT_EQ(button->GetX(), 41);
    EXPECT_EQ(button->GetY(), 115);
    Window()->SendMsg(button, UIFrameWnd::kCommandMsg, UIMemorialDunWnd::kEnterButtonId);
    EXPECT_EQ(Requests(0x02CF, 1).front(), ByteWriter().U16(0x02CF).U32(3).Take());
    // Waiting again: parked.
    Feed(MemorialQueue(5));
    EXPECT_EQ(button->GetX(), -100);
}

TEST_F(MemorialTest, CloseHidesAndForgetsTheWindowOnlyOnceTheDungeonIsOpen) {
    Feed(MemorialInfo("Ashen Hall", 0, 1900000000u));
    Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(md::WindowFlag(windows_));
    Feed(MemorialInfo("Ashen Hall", 2000000000u, 0));
    EXPECT_TRUE(Shown());
    Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(md::WindowFlag(windows_));
    EXPECT_EQ(md::Name(*data_), "Ashen Hall");
}

TEST_F(MemorialTest, TimesAndLayoutUnderUtc) {
    const char* saved = std::getenv("TZ");
    const std::string savedTz = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(UIMemorialDunWnd::FormatTime(1900000000u), "2030-03-17 17:46");
    Feed(MemorialInfo("Ashen Hall", 2000000000u, 1900000000u));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->StateLines(), std::vector<std::string>{"Enter by 2030-03-17 17:46"});
    EXPECT_EQ(Window()->TitleLine(), FormatMsg(MsgStr(1338), "^4169E1[Ashen Hall]^000000"));
    // Two wrapped lines in a window 150 high start at y 62.
    EXPECT_EQ(Window()->EnterByTop(2), 62);
    Feed(MemorialNotice(0, 0));
    const std::vector<std::string> open = Window()->StateLines();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1], "^ff0000" + UIMemorialDunWnd::FormatTime(2000000000u) + "^ffffff");
    // The table's format is data: conversions beyond the plain date and time
    // fields are written as they stand.
    texts_.reset();
    texts_ = std::make_unique<ScopedMessageTable>(std::map<int, std::string>{{1260, "%Y %s%n%Z %%"}});
    EXPECT_EQ(UIMemorialDunWnd::FormatTime(1900000000u), "2030 %s%n%Z %");
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // Past the right edge the window goes to x 0, past the bottom to y 310;
    // the place is kept for the next window.
    const int32_t sw = windows_.GetScreenWidth(), sh = windows_.GetScreenHeight();
    Window()->Move(sw - 100, sh - 10);
    EXPECT_EQ(Window()->GetX(), 0);
    EXPECT_EQ(Window()->GetY(), 310);
    Window()->Move(20, 30);
    EXPECT_EQ(windows_.GetLayouts().options.memorialX, 20);
    EXPECT_EQ(windows_.GetLayouts().options.memorialY, 30);
}

}  // namespace
