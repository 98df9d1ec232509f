// The stopwatch opened by its chat command, its laps and the state that
// outlives the window; the collection slot machine stopping on the server's
// frame and closing itself, asked only once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "platform/path.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uistatic.h"
#include "ui/windows/uicollectionsystemwnd.h"
#include "ui/windows/uistopwatchwnd.h"

namespace {

using W = UIStopWatchWnd;
using C = CUICollectionSystemWnd;
using testsupport::Bytes;

// Plays the stopwatch and the slot machine against the bench's hand-driven clock, chat commands
// and fed packets. The watch tests go through Watch, Press and Laps, which look the window up
// afresh on each call, while its flag and state are read from data_. The machine tests feed server
// packets, step the clock with OnProcess and Render, and compare the recorded requests. SetUp
// writes the reel files before a machine is made, since they exist only in the test's directory.
constexpr int32_t kStopWatchCommand = 203;

// The iterator constructor copies the whole range, so zero bytes in the binary data do not end the
// string early.
std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The slot machine's reels: ten 4 x 4 pictures, the idle and the clicked
// action each turning through them.
void WriteSlotMachine(const TempDir& dir) {
    SprFile spr;
    ActFile act;
    // Both actions must exist before the loop, which adds each motion to every action present.
    act.actions.resize(2);
    for (int32_t digit = 0; digit < 10; ++digit) {
        SprPicture picture;
        picture.width = picture.height = 4;
        // Sixteen pixels fill the 4 x 4 picture. The shade runs from 0 to 180 in steps of 20, so
        // it stays in the lowest byte and leaves the alpha at 0xFF.
        picture.argb.assign(16, 0xFF000000u | static_cast<uint32_t>(digit * 20));
        spr.argbPictures.push_back(picture);
        ActMotion motion;
        ActClip clip;
        clip.sprIndex = digit;
        clip.sprType = 1;
        motion.clips.push_back(clip);
        for (auto& action : act.actions) action.push_back(motion);
    }
    dir.Write("data/sprite/collection_slotmachine.spr", AsText(WriteSpr(spr)));
    dir.Write("data/sprite/collection_slotmachine.act", AsText(WriteAct(act)));
    // Comes after both files are written, so that path lookups cached earlier do not hide them.
    platform::ClearPathCache();
}

class StopWatchTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterStopWatchWindow();
        RegisterCollectionSystemWindow();
        // Assigns the set instead of adding to it, so these two ids are all it holds.
        windows_.realIds = {W::kWindowId, C::kWindowId};
        WriteSlotMachine(dir_);
    }
    void TearDown() override {
        for (int32_t id : {W::kWindowId, C::kWindowId}) {
            windows_.DeleteWindow(id);
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    // Gives null when no watch is open, since dynamic_cast passes null through. Press and Laps use
    // the result unchecked and need an open watch.
    W* Watch() { return dynamic_cast<W*>(windows_.GetWindow(W::kWindowId)); }
    void Press(int32_t control) { Watch()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control); }
    std::vector<std::string> Laps() {
        std::vector<std::string> lines;
        const UIListBox* list = Watch()->GetLapList();
        for (int32_t i = 0; i < list->GetItemCount(); ++i) lines.push_back(list->GetItem(i));
        return lines;
    }
    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(StopWatchTest, LapsShowTheTotalAndTheSplitAndTheWatchRunsOnWhileClosed) {
    mode_.ExecuteCommand(kStopWatchCommand, nullptr);
    ASSERT_NE(Watch(), nullptr);
    EXPECT_EQ(data_->m_stopWatchFlag, 1);
    EXPECT_EQ(Watch()->GetTimeText()->GetText(), "00:00:00:00");
    Press(W::ID_LIST_ON);
    EXPECT_EQ(Watch()->GetHeight(), W::kUnfoldedHeight);
    Press(W::ID_START);
    // Start and Stop take turns at x = 83: Stop is there while the watch runs, and Start is back
    // there after the reset.
    EXPECT_EQ(Watch()->GetButton(W::ID_STOP)->GetX(), 83);
    clock_.Advance(5200);
    Press(W::ID_LAP);
    clock_.Advance(2500);
    Press(W::ID_LAP);
    // The last field counts hundredths, so 5200 ms reads 05:20. The second lap shows the total,
    // 5200 + 2500 = 7700 ms, and then the split since the first lap, 2500 ms.
    EXPECT_EQ(Laps(), (std::vector<std::string>{"(01)00:00:05:20 -00:05:20", "(02)00:00:07:70 -00:02:50"}));

    // The chat command closes it again and stops it; the map entry no longer
    // opens it.
    mode_.ExecuteCommand(kStopWatchCommand, nullptr);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Watch(), nullptr);
    EXPECT_EQ(data_->m_stopWatchFlag, 0);
    EXPECT_EQ(data_->m_stopWatchState, 0);

    windows_.MakeWindow(W::kWindowId);
    Press(W::ID_START);
    clock_.Advance(1000);
    Press(W::ID_LAP);
    // Deleting the window directly, unlike the chat command, leaves the watch running and its lap
    // kept.
    windows_.DeleteWindow(W::kWindowId);
    windows_.ProcessPostDeletes();
    clock_.Advance(60000);
    ASSERT_NE(windows_.MakeWindow(W::kWindowId), nullptr);
    // The kept lap comes back without its number; the time runs on.
    EXPECT_EQ(Laps(), std::vector<std::string>{"00:00:01:00 -00:01:00"});
    Watch()->Invalidate();
    // The time text is read after a redraw: 1000 ms before the closing and 60000 ms after it give
    // 00:01:01:00.
    windows_.Render();
    EXPECT_EQ(Watch()->GetTimeText()->GetText(), "00:01:01:00");
    Press(W::ID_STOP);
    EXPECT_EQ(Watch()->GetButton(W::ID_RESET)->GetX(), 109);
    Press(W::ID_RESET);
    EXPECT_TRUE(Laps().empty());
    EXPECT_EQ(Watch()->GetTimeText()->GetText(), "00:00:00:00");
    EXPECT_EQ(Watch()->GetButton(W::ID_START)->GetX(), 83);
    // A second watch is refused while one is open.
    EXPECT_EQ(windows_.MakeWindow(W::kWindowId), nullptr);
}

TEST_F(StopWatchTest, TheSlotMachineStopsOnTheServersFrameAndClosesTwoSecondsLater) {
    struct Result {
        uint8_t byte;
        int32_t frame;
    };
    // The server's byte picks the frame where the reel must stop: 1 gives frame 7, 0 gives frame
    // 3.
    for (const Result& result : {Result{1, 7}, Result{0, 3}}) {
        auto* machine = dynamic_cast<C*>(windows_.MakeWindow(C::kWindowId));
        ASSERT_NE(machine, nullptr);
        // 4711 is the value the machine must send back in its request.
        machine->SendMsg(nullptr, C::kMsgSet, 0, 4711);
        machine->OnLBtnDown(10, 10);
        machine->OnLBtnDown(10, 10);
        Feed(ByteWriter().U16(0x08B6).U8(result.byte).Take());
        EXPECT_EQ(machine->GetTargetFrame(), result.frame);
        // The limit of 40 steps makes a reel that never reaches the frame fail at the assertion
        // below instead of looping forever.
        for (int32_t step = 0; step < 40 && machine->GetFrame() != result.frame; ++step) {
            clock_.Advance(201);
            windows_.OnProcess();
            windows_.Render();
        }
        ASSERT_EQ(machine->GetFrame(), result.frame);
        // Reaching the frame is not yet stopping; one more OnProcess has to notice it.
        windows_.OnProcess();
        EXPECT_TRUE(machine->IsStopping());
        // At 1900 ms the machine must still be open; the 200 ms added below bring it to 2100, past
        // the two seconds.
        clock_.Advance(1900);
        windows_.OnProcess();
        windows_.ProcessPostDeletes();
        ASSERT_NE(windows_.GetWindow(C::kWindowId), nullptr);
        clock_.Advance(200);
        windows_.OnProcess();
        windows_.ProcessPostDeletes();
        EXPECT_EQ(windows_.GetWindow(C::kWindowId), nullptr);
    }
    // One request per machine, whatever the clicks.
    ByteWriter request;
    request.U16(0x08B5).U32(4711);
    const Bytes expected = request.Take();
    // Two machines with two clicks each leave two requests, not four.
    EXPECT_EQ(Requests(0x08B5, 2), (std::vector<Bytes>{expected, expected}));
}

TEST_F(StopWatchTest, TheCollectionStartsWithATargetChoiceAndTheMachineSendsTheChosenOne) {
    Feed(ByteWriter().U16(0x08B4).Take());
    // The packet opens no machine yet. It sets up a pending skill target, which the message below
    // answers.
    EXPECT_EQ(mode_.m_skillTarget.skillId, 40000);
    EXPECT_EQ(mode_.m_skillTarget.useKind, 2);
    // The chosen monster (the game mode's skill-on-actor message) opens the machine with it.
    mode_.SendMsg(69, 40000, 555555, 1, 0);
    auto* machine = dynamic_cast<C*>(windows_.GetWindow(C::kWindowId));
    ASSERT_NE(machine, nullptr);
    machine->OnLBtnDown(10, 10);
    ByteWriter request;
    request.U16(0x08B5).U32(555555);
    // The request carries 555555, the actor from the message, so the choice has reached the
    // machine.
    EXPECT_EQ(Requests(0x08B5, 1)[0], request.Take());
    // A second start, the machine still open, begins the choice again.
    mode_.m_skillTarget = {};
    // The target was emptied just before, so the values checked below can come only from this
    // second packet.
    Feed(ByteWriter().U16(0x08B4).Take());
    EXPECT_EQ(mode_.m_skillTarget.skillId, 40000);
    EXPECT_EQ(mode_.m_skillTarget.level, 1);
    EXPECT_EQ(mode_.m_skillTarget.useKind, 2);
}

}  // namespace
