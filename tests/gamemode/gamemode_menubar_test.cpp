// The menu button bar on the handler bench: its rows for narrow and wide
// bars, the battle field button left out, the windows its buttons open or
// close, the bank request at the map listener byte-exact, and what works
// while a replay plays back.
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "support/handlerbench.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uibuttonsofbasicwnd.h"

namespace {

using testsupport::Bytes;
using B = UIButtonsOfBasicWnd;

class MenuBarTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        savedBattleField_ = data_->m_bShowBattleFieldIcon;
        savedGuild_ = g_guildInfo.guildId;
    }
    void TearDown() override {
        ReplayPlaybackFlag = false;
        const std::vector<uint8_t> allOn(30, 1);
        InstanceCReplayMgr()->SetOptions(allOn.data(), static_cast<int32_t>(allOn.size()));
        InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
        data_->m_bShowBattleFieldIcon = savedBattleField_;
        g_guildInfo.guildId = savedGuild_;
        HandlerBench::TearDown();
    }
    // A bar of the width as the window manager keeps it (buttons 27 x 22 in
    // the sample pictures; here the pictures are missing, so each button
    // takes the size the test gives it).
    B* MakeBar(int32_t width) {
        auto bar = std::make_unique<B>();
        bar->Create(width, 22);
        B* raw = bar.get();
        windows_.PutWindow(B::kWindowId, std::move(bar));
        return raw;
    }
    void Press(int32_t control) {
        windows_.GetWindow(B::kWindowId)->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control);
        windows_.ProcessPostDeletes();
    }
    bool Made(int32_t id) const { return std::count(windows_.made.begin(), windows_.made.end(), id) > 0; }
    // Each placed button's control id by its place.
    static std::map<std::pair<int32_t, int32_t>, int32_t> Places(const B& bar) {
        std::map<std::pair<int32_t, int32_t>, int32_t> places;
        for (const auto& child : bar.Children())
            if (child->GetX() != -100) places[{child->GetY(), child->GetX()}] = static_cast<int32_t>(child->GetId());
        return places;
    }
    static void SizeButtons(B& bar, int32_t w, int32_t h) {
        for (const auto& child : bar.Children()) child->Resize(w, h);
        bar.LayoutButtons();
    }
    uint8_t savedBattleField_ = 1;
    int32_t savedGuild_ = 0;
};

TEST_F(MenuBarTest, RowsFitTheWidthAndTheBattleFieldButtonCanBeLeftOut) {
    B& bar = *MakeBar(220);
    SizeButtons(bar, 27, 22);
    // 220 wide: a row wraps once the next button would leave less than its
    // own width; eight buttons to a row, two rows.
    const std::vector<int32_t> order = {B::ID_STATUS, B::ID_INFO,         B::ID_SKILL,  B::ID_ITEM,
                                        B::ID_BOOKING, B::ID_PARTY,       B::ID_GUILD,  B::ID_BATTLE_FIELD,
                                        B::ID_QUEST,   B::ID_MAP,         B::ID_NAVIGATION, B::ID_OPTION,
                                        B::ID_BANK,    B::ID_REC,         B::ID_MAIL,   B::ID_ACHIEVEMENT};
    std::map<std::pair<int32_t, int32_t>, int32_t> expected;
    for (size_t i = 0; i < order.size(); ++i)
        expected[{static_cast<int32_t>(i / 8) * 22, static_cast<int32_t>(i % 8) * 27}] = order[i];
    EXPECT_EQ(Places(bar), expected);
    EXPECT_EQ(bar.GetHeight(), 2 * 22);

    // A bar narrower than two buttons: one button to a row.
    bar.Resize(40, 22);
    bar.LayoutButtons();
    const auto narrow = Places(bar);
    ASSERT_EQ(narrow.size(), 16u);
    for (const auto& [place, id] : narrow) EXPECT_EQ(place.second, 0) << id;
    EXPECT_EQ(bar.GetHeight(), 16 * 22);

    // Without the battle field icon the quest button follows the guild button.
    data_->m_bShowBattleFieldIcon = 0;
    bar.Resize(220, 22);
    bar.SendMsg(nullptr, B::kRelayoutMsg);
    const auto places = Places(bar);
    EXPECT_EQ(places.size(), 15u);
    EXPECT_EQ(bar.GetButton(B::ID_BATTLE_FIELD)->GetX(), -100);
    EXPECT_EQ(bar.GetButton(B::ID_QUEST)->GetY(), 0);
    EXPECT_EQ(bar.GetButton(B::ID_QUEST)->GetX(), 7 * 27);
}

TEST_F(MenuBarTest, ButtonsOpenAndCloseTheirWindowsAndTheBankIsAskedOncePerPress) {
    MakeBar(220);
    const std::pair<int32_t, int32_t> toggles[] = {
        {B::ID_INFO, 10},  {B::ID_SKILL, 37},  {B::ID_ITEM, 8},     {B::ID_MAP, 140},     {B::ID_QUEST, 321},
        {B::ID_OPTION, 155}, {B::ID_BOOKING, 169}, {B::ID_STATUS, 11}, {B::ID_ACHIEVEMENT, 270}, {B::ID_MAIL, 263},
        {B::ID_BATTLE_FIELD, 157}, {B::ID_REC, 198}, {B::ID_NAVIGATION, 203}, {B::ID_PARTY, 69},
    };
    for (const auto& [control, window] : toggles) {
        Press(control);
        EXPECT_NE(windows_.GetWindow(window), nullptr) << control;
    }
    // The window manager keeps no window 69 (the party button's request goes
    // to the messenger window), and the navigation window closes itself.
    for (const auto& [control, window] : toggles) {
        if (control == B::ID_NAVIGATION || control == B::ID_PARTY) continue;
        Press(control);
        EXPECT_EQ(windows_.GetWindow(window), nullptr) << control;
    }
    // The navigation window is asked to close itself.
    Press(B::ID_NAVIGATION);
    EXPECT_TRUE(std::any_of(windows_.calls.begin(), windows_.calls.end(), [](const testsupport::WindowCall& c) {
        return c.id == 203 && c.message == UIFrameWnd::kCommandMsg && c.a == 185;
    }));

    // The guild button: the guild window with a guild, else the guild helper.
    g_guildInfo.guildId = 0;
    Press(B::ID_GUILD);
    EXPECT_NE(windows_.GetWindow(212), nullptr);
    g_guildInfo.guildId = 7;
    Press(B::ID_GUILD);
    EXPECT_NE(windows_.GetWindow(59), nullptr);

    // Mail while refining: the refusal line, no mail window.
    windows_.MakeWindow(295);
    Press(B::ID_MAIL);
    EXPECT_EQ(windows_.GetWindow(263), nullptr);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2992));

    // Recording still running: the box, no window.
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_RECORDING);
    Press(B::ID_REC);
    EXPECT_EQ(windows_.GetWindow(198), nullptr);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], "REC End please");

    // The bank: one 6-byte request per press, no window.
    const size_t made = windows_.made.size();
    Press(B::ID_BANK);
    Press(B::ID_BANK);
    const std::vector<Bytes> bank = Requests(0x09AB, 2);
    ASSERT_EQ(bank.size(), 2u);
    for (const Bytes& request : bank) EXPECT_EQ(request, (Bytes{0xAB, 0x09, 0x81, 0x84, 0x1E, 0x00}));
    EXPECT_EQ(windows_.made.size(), made);
}

TEST_F(MenuBarTest, DuringPlaybackOnlyTheReplaysAllowedWindowsOpen) {
    MakeBar(220);
    ReplayPlaybackFlag = true;
    std::vector<uint8_t> options(30, 0);
    InstanceCReplayMgr()->SetOptions(options.data(), static_cast<int32_t>(options.size()));
    for (int32_t control : {B::ID_MAP, B::ID_QUEST, B::ID_STATUS, B::ID_BANK}) Press(control);
    EXPECT_FALSE(Made(140) || Made(321) || Made(11)) << "windows off: nothing";

    // Windows allowed: map and quest always, the status window by its own option.
    options[9] = 1;
    InstanceCReplayMgr()->SetOptions(options.data(), static_cast<int32_t>(options.size()));
    for (int32_t control : {B::ID_MAP, B::ID_QUEST, B::ID_STATUS, B::ID_OPTION}) Press(control);
    EXPECT_TRUE(Made(140) && Made(321));
    EXPECT_FALSE(Made(11) || Made(155));
    options[8] = 1;
    InstanceCReplayMgr()->SetOptions(options.data(), static_cast<int32_t>(options.size()));
    Press(B::ID_STATUS);
    EXPECT_TRUE(Made(11));
    ReplayPlaybackFlag = false;
    EXPECT_EQ(Requests(0x09AB, 0).size(), 0u);
}

}  // namespace
