// The windows' own replay records and the window-state records of a replay's
// start, each written while recording and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/mouse.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "ui/controls/uieditctrl.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowactionrecords.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uiframewnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

class StatefulWindow : public UIFrameWnd {
public:
    explicit StatefulWindow(Bytes state = {}) : state_(std::move(state)) { Create(100, 100); }
    std::vector<uint8_t> GetReplayState() override { return state_; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                     intptr_t y) override {
        if (message == 123) restored.assign(reinterpret_cast<const uint8_t*>(wparam),
                                            reinterpret_cast<const uint8_t*>(wparam) + lparam);
        if (message == 123) ++restores;
        return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
    void DragAndDrop(int32_t, int32_t, const DRAG_INFO*) override { ++drops; }
    Bytes state_, restored;
    int restores = 0, drops = 0;
};

class ReplayRecords : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        replay_->ClearRecords();
        replay_->SetPlayState(CReplayMgr::STATE_RECORDING);
    }
    void TearDown() override {
        replay_->SetPlayState(CReplayMgr::STATE_IDLE);
        replay_->ClearRecords();
        ReplayPlaybackFlag = false;
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
        for (int32_t id : {8, 16, 17, 23}) UIWindowMgr::RegisterWindow(id, nullptr);
    }
    Bytes LastRecord() const {
        const auto& records = replay_->GetRecords();
        return records.empty() ? Bytes{} : records.back().bytes;
    }

    CReplayMgr* replay_ = InstanceCReplayMgr();
    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
};

UIEditCtrl* AddEdit(UIWindow& window, const char* text) {
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(80, 16);
    edit->SetText(text);
    UIEditCtrl* raw = edit.get();
    window.AddChild(std::move(edit));
    return raw;
}

TEST_F(ReplayRecords, EditTextsAreRecordedAndRestored) {
    StatefulWindow window;
    window.SetId(56);  // the NPC number input records its texts
    AddEdit(window, "abc");
    AddEdit(window, "");
    UIEditCtrl* password = AddEdit(window, "secret");
    password->m_maskChar = '*';
    EXPECT_EQ(RecordEditTexts(window), 29);
    const Bytes record = LastRecord();
    ASSERT_EQ(record.size(), 29u);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 14),
              (Bytes{0xAE, 0x08, 0x86, 0x03, 29, 0, 56, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(Bytes(record.begin() + 14, record.end()),
              (Bytes{3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0}));  // the password is recorded empty

    StatefulWindow replayed;
    UIEditCtrl* first = AddEdit(replayed, "old");
    UIEditCtrl* second = AddEdit(replayed, "keep");
    // One entry per field the window has now: two of the three recorded.
    EXPECT_EQ(RestoreEditTexts(replayed, record.data() + 10, record.size() - 10), 15);
    EXPECT_EQ(first->GetText().substr(0, 3), "abc");
    EXPECT_EQ(second->GetText().substr(0, 4), "keep");  // an empty text leaves the field
}

TEST_F(ReplayRecords, EditTextsNeedTheFlagAndAField) {
    StatefulWindow window;
    window.SetId(8);
    AddEdit(window, "abc");
    EXPECT_EQ(RecordEditTexts(window), 0);  // flag 6 is not set for the inventory
    StatefulWindow bare;
    bare.SetId(56);
    EXPECT_EQ(RecordEditTexts(bare), 14);
    EXPECT_TRUE(replay_->GetRecords().empty());
}

TEST_F(ReplayRecords, BadEditTextRecordsStopTheWalk) {
    StatefulWindow window;
    UIEditCtrl* first = AddEdit(window, "one");
    UIEditCtrl* second = AddEdit(window, "two");
    // A length past the record and a negative one: nothing read beyond.
    const Bytes pastEnd = {2, 0, 0, 0, 50, 0, 0, 0, 'x'};
    EXPECT_EQ(RestoreEditTexts(window, pastEnd.data(), pastEnd.size()), 8);
    const Bytes negative = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(RestoreEditTexts(window, negative.data(), negative.size()), 8);
    EXPECT_EQ(first->GetText().substr(0, 3), "one");
    // A text longer than the restore buffer is cut to 259 bytes.
    Bytes longText = {2, 0, 0, 0, 0x2C, 1, 0, 0};  // 300 bytes
    longText.insert(longText.end(), 300, 'y');
    first->m_maxLength = 400;
    EXPECT_EQ(RestoreEditTexts(window, longText.data(), longText.size()), 308);
    EXPECT_EQ(first->GetText().find_last_not_of(' ') + 1, 259u);
    EXPECT_EQ(second->GetText().substr(0, 3), "two");
}

TEST_F(ReplayRecords, ADropIsRecordedOnTheInventoryOnly) {
    UIWindowMgr::RegisterWindow(8, [] { return std::make_unique<StatefulWindow>(); });
    UIWindowMgr::RegisterWindow(16, [] { return std::make_unique<StatefulWindow>(); });
    auto* inventory = static_cast<StatefulWindow*>(windows_.MakeWindow(8));
    inventory->Move(300, 300);
    auto* dialog = static_cast<StatefulWindow*>(windows_.MakeWindow(16));
    dialog->Move(0, 0);
    replay_->ClearRecords();  // opening the inventory is recorded too
    DRAG_INFO drag;
    drag.kind = DRAG_INFO::KIND_INVENTORY;
    drag.index = 7;
    drag.count = 3;
    drag.extra = -1;
    drag.spriteName = std::string(150, 'n');  // cut at 100 bytes
    drag.name = "1201";
    drag.cards[2] = 4001;
    drag.optionCount = 5;
    drag.options[0] = {0x0102, 0x0304, 0x05};
    drag.options[4] = {12, -5, 1};
    drag.isSkill = 1;
    EXPECT_TRUE(windows_.DropAt(10, 10, &drag));
    EXPECT_TRUE(replay_->GetRecords().empty());
    EXPECT_TRUE(windows_.DropAt(320, 330, &drag));
    EXPECT_EQ(inventory->drops, 1);
    ASSERT_EQ(replay_->GetRecords().size(), 1u);
    const Bytes record = LastRecord();
    ASSERT_EQ(record.size(), 401u);
    // The drag record's words in its own order (count, then extra), the skill
    // byte after the cards, and the five options packed from 376 to the end.
    EXPECT_EQ(record[34], 3);
    EXPECT_EQ(record[38], 0xFF);
    EXPECT_EQ(record[371], 1);
    EXPECT_EQ(record[372], 5);
    EXPECT_EQ((Bytes(record.begin() + 376, record.begin() + 381)), (Bytes{0x02, 0x01, 0x04, 0x03, 0x05}));
    EXPECT_EQ(record[400], 1);
    int32_t id = 0, x = 0, y = 0;
    DRAG_INFO back;
    ASSERT_TRUE(ReadItemAction(record, &id, &x, &y, &back));
    EXPECT_EQ(id, 8);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(back.index, 7);
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.extra, -1);
    EXPECT_EQ(back.spriteName, std::string(100, 'n'));
    EXPECT_EQ(back.name, "1201");
    EXPECT_EQ(back.cards[2], 4001);
    const int32_t optionId = back.options[4].id, optionValue = back.options[4].value;  // packed fields
    EXPECT_EQ(optionId, 12);
    EXPECT_EQ(optionValue, -5);
    EXPECT_EQ(back.options[4].param, 1);
    EXPECT_EQ(back.isSkill, 1);
    EXPECT_FALSE(ReadItemAction(Bytes(400, 0), &id, &x, &y, &back));
}

TEST_F(ReplayRecords, FrameWindowRecordsAndTheirConditions) {
    StatefulWindow window;
    window.SetId(41);
    window.RecordCommand(168, 2, 3, 4);
    EXPECT_EQ(LastRecord(), (Bytes{0xAE, 0x08, 0x84, 0x03, 26, 0, 41, 0, 0, 0, 168, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,
                                   4, 0, 0, 0}));
    window.RecordMerchantShopText(0, "Fresh Apples");
    const Bytes title = LastRecord();
    ASSERT_EQ(title.size(), 114u);
    EXPECT_EQ(std::string(title.begin() + 14, title.begin() + 26), "Fresh Apples");
    const size_t before = replay_->GetRecords().size();
    EXPECT_EQ(window.RecordUiEvent(911, {}), 0);
    EXPECT_EQ(replay_->GetRecords().size(), before);  // an empty event is not recorded
    EXPECT_EQ(window.RecordUiEvent(911, {1, 2}), 8);
    EXPECT_EQ(LastRecord(), (Bytes{0xAE, 0x08, 0x8F, 0x03, 8, 0, 1, 2}));
    window.RecordQuestCommand(77, 1, 2, 3, 4);
    EXPECT_EQ(LastRecord().size(), 30u);
    EXPECT_EQ(LastRecord()[26], 77);
    ReplayPlaybackFlag = true;
    const size_t count = replay_->GetRecords().size();
    window.RecordQuestCommand(77, 1, 2, 3, 4);  // never while a replay plays
    EXPECT_EQ(replay_->GetRecords().size(), count);
    ReplayPlaybackFlag = false;
    replay_->SetPlayState(CReplayMgr::STATE_IDLE);
    window.RecordCommand(168, 0, 0, 0);
    EXPECT_EQ(window.RecordUiEvent(911, {1, 2}), 0);  // nothing written without a recording
    EXPECT_EQ(replay_->GetRecords().size(), count);
}

// The manager records a drop with the id of the window it lands on: a control
// inside the inventory has none, so its drop is not recorded, while the
// inventory's own area is.
TEST_F(ReplayRecords, ADropOnAControlInsideTheInventoryIsNotRecorded) {
    UIWindowMgr::RegisterWindow(8, [] { return std::make_unique<StatefulWindow>(); });
    auto* inventory = static_cast<StatefulWindow*>(windows_.MakeWindow(8));
    inventory->Move(300, 300);
    auto control = std::make_unique<UIWindow>();
    control->Create(40, 20);
    control->Move(50, 50);
    inventory->AddChild(std::move(control));
    replay_->ClearRecords();
    DRAG_INFO drag;
    drag.kind = DRAG_INFO::KIND_INVENTORY;
    EXPECT_TRUE(windows_.DropAt(360, 360, &drag));
    EXPECT_TRUE(replay_->GetRecords().empty());
    EXPECT_EQ(inventory->drops, 0);
    EXPECT_TRUE(windows_.DropAt(310, 310, &drag));
    ASSERT_EQ(replay_->GetRecords().size(), 1u);
    EXPECT_EQ(LastRecord()[6], 8);
    EXPECT_EQ(inventory->drops, 1);
}

TEST_F(ReplayRecords, WindowStateRecordsAreWrittenAndReadBack) {
    EXPECT_EQ(windows_.WriteReplayWindowStates(), (Bytes{0x20, 0x4E, 0, 0, 0, 0, 0x21, 0x4E, 0, 0, 0, 0}));
    EXPECT_EQ(windows_.WriteReplayReserved().size(), 12u);
    windows_.GetLayouts().options.dragAll = 0;
    const Bytes settings = windows_.WriteReplaySettings();
    EXPECT_EQ(settings.size(), 22u);

    UIWindowMgr::RegisterWindow(16, [] { return std::make_unique<StatefulWindow>(Bytes{9, 8}); });
    UIWindowMgr::RegisterWindow(17, [] { return std::make_unique<StatefulWindow>(); });
    UIWindowMgr::RegisterWindow(8, [] { return std::make_unique<StatefulWindow>(Bytes{1}); });
    windows_.MakeWindow(16);
    windows_.MakeWindow(8);  // no state flag: not recorded
    windows_.MakeWindow(17);
    const Bytes states = windows_.WriteReplayWindowStates();
    EXPECT_EQ(states.size(), 12u + 8u + 6u);
    // A window closed in this frame still waits in the list: it is not recorded.
    windows_.DeleteWindow(16);
    EXPECT_EQ(windows_.WriteReplayWindowStates().size(), 12u + 6u);
    windows_.DeleteAllWindows();

    UIWindowMgr playback;
    UIWindowMgr* mine = UIWindowMgr::ReplaceInstance(&playback);
    EXPECT_EQ(playback.ReadReplaySettings(settings), 22);
    EXPECT_EQ(playback.GetLayouts().options.dragAll, 0);
    EXPECT_EQ(playback.ReadReplayWindowStates(states), static_cast<int32_t>(states.size()));
    auto* dialog = static_cast<StatefulWindow*>(playback.GetWindow(16));
    auto* choice = static_cast<StatefulWindow*>(playback.GetWindow(17));
    ASSERT_TRUE(dialog && choice);
    EXPECT_EQ(dialog->restored, (Bytes{9, 8}));
    EXPECT_EQ(choice->restores, 0);  // an empty state sends nothing
    EXPECT_EQ(windows_.ReadReplayReserved(windows_.WriteReplayReserved()), 12);
    playback.DeleteAllWindows();
    UIWindowMgr::ReplaceInstance(mine);
}

TEST_F(ReplayRecords, StateReadersRefuseForeignDataAndStopAtBadLengths) {
    EXPECT_EQ(windows_.ReadReplaySettings({}), -1);
    EXPECT_EQ(windows_.ReadReplayWindowStates(windows_.WriteReplayReserved()), -1);
    EXPECT_EQ(windows_.ReadReplayReserved(windows_.WriteReplaySettings()), -1);
    // An unknown tag is stepped over; a window id above the last makes nothing.
    Bytes states;
    MakeTlvBlock(states, 20000, {});
    MakeTlvBlock(states, 31000, {1, 2, 3});
    MakeTlvBlock(states, 20100 + 346, {4});
    MakeTlvBlock(states, 20001, {});
    EXPECT_EQ(windows_.ReadReplayWindowStates(states), static_cast<int32_t>(states.size()));
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 0);
    // Lengths below zero or past the data end the walk instead of looping.
    Bytes negative;
    MakeTlvBlock(negative, 25000, {});
    negative.insert(negative.end(), {0x22, 0x62, 0xFA, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(windows_.ReadReplaySettings(negative), 12);
    Bytes pastEnd;
    MakeTlvBlock(pastEnd, 26000, {});
    pastEnd.insert(pastEnd.end(), {0x00, 0x00, 0x40, 0, 0, 0, 1});
    EXPECT_EQ(windows_.ReadReplayReserved(pastEnd), 12);
}

// A record that ends inside its begin block's header is walked from 6 on,
// past its end: the readers give 6.
TEST_F(ReplayRecords, RecordsShorterThanTheirBeginHeaderGiveSix) {
    const struct {
        const char* name;
        Bytes record;
        int32_t (*read)(UIWindowMgr&, const Bytes&);
    } cases[] = {
        {"settings", {0xA8, 0x61, 0, 0}, [](UIWindowMgr& w, const Bytes& r) { return w.ReadReplaySettings(r); }},
        {"window states", {0x20, 0x4E},
         [](UIWindowMgr& w, const Bytes& r) { return w.ReadReplayWindowStates(r); }},
        {"reserved", {0x90, 0x65, 0, 0, 0}, [](UIWindowMgr& w, const Bytes& r) { return w.ReadReplayReserved(r); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(windows_, c.record), 6) << c.name;
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 0);
}

}  // namespace
