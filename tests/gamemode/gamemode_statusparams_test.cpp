// The player's numbers on the handler bench: the parameter, status list,
// experience and skill list packets shown by the real basic information and
// status windows, a stat raised from its button and answered by the server,
// the weight and level-up lines and effects, the server's music, books and
// the airplane's map changes, and the sample's hot keys that open the status
// window and change the basic information panel's size, held back until the map
// server answers the map-loaded notice.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <lua5.1/lua.hpp>

#include "3dlib/fontmgr.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/loginshared.h"
#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/zonechange.h"
#include "network/connection.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "support/data_script.h"
#include "support/font_fixture.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "support/recording_sound.h"
#include "support/sampleworld_parts.h"
#include "ui/controls/uibargraph.h"
#include "ui/snapmgr.h"
#include "ui/windows/loadingscreen.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibookwnd.h"
#include "ui/windows/uistatuswnd.h"

namespace {

using testsupport::Bytes;

class StatusParamsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        RegisterBasicInfoWindow();
        RegisterStatusWindow();
        RegisterBookWindow();
        windows_.DeleteWindow(UIBasicInfoWnd::kWindowId);
        windows_.realIds = {UIBasicInfoWnd::kWindowId, UIStatusWnd::kWindowId, UIBookWnd::kWindowId};
        savedThreshold_ = g_login.overweightPercent;
        texts_ = std::make_unique<ScopedMessageTable>(
            std::map<int, std::string>{{664, "Restricted %d"}, {3311, "Over %d percent"}});
    }
    void TearDown() override {
        // The snapping groups outlive the bench's window manager.
        for (int32_t id : windows_.realIds)
            if (UIWindow* window = windows_.GetWindow(id)) InstanceSnapMgr().RemoveWindow(window);
        texts_.reset();
        g_login.overweightPercent = savedThreshold_;
        for (int32_t id : {UIBasicInfoWnd::kWindowId, UIStatusWnd::kWindowId, UIBookWnd::kWindowId})
            UIWindowMgr::RegisterWindow(id, nullptr);
        HandlerBench::TearDown();
    }
    static Bytes Param(uint16_t param, int32_t value) { return ByteWriter().U16(0x00B0).U16(param).I32(value).Take(); }
    // The requests the map listener read after `count` more arrived.
    std::vector<Bytes> Sent(size_t count) {
        bool arrived = false;
        std::vector<Bytes> fresh = testsupport::PacketsSince(InstanceCTevConnection(), server_, seen_, count, &arrived);
        EXPECT_TRUE(arrived);
        return fresh;
    }
    size_t LinesWith(const std::string& text) const {
        return static_cast<size_t>(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), text));
    }
    size_t seen_ = 0;
    int32_t savedThreshold_ = 0;
    std::unique_ptr<ScopedMessageTable> texts_;
};

TEST_F(StatusParamsTest, TheWindowsShowWhatTheServerSentAndARaiseGoesOutAndComesBack) {
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    auto* status = dynamic_cast<UIStatusWnd*>(windows_.MakeWindow(UIStatusWnd::kWindowId));
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(status, nullptr);
    seen_ = SettledPacketCount();

    Feed({Param(6, 500), Param(5, 420), Param(25, 8000), Param(24, 2500), Param(11, 12),
          ByteWriter().U16(0x00B1).U16(22).I32(2000).Take(), ByteWriter().U16(0x00B1).U16(1).I32(750).Take()});
    ByteWriter list;
    list.U16(0x00BD).I16(7);
    for (uint8_t v : {10, 2, 20, 3, 30, 4, 40, 5, 50, 6, 60, 8}) list.U8(v);
    for (int16_t v : {100, 5, 40, 35, 12, 3, 8, 2, 90, 60, 7, 11, 1500, 0}) list.I16(v);
    ByteWriter skills;
    skills.U16(0x010F).U16(4 + 2 * 37);
    for (uint16_t id : {uint16_t{28}, uint16_t{29}})
        skills.U16(id).U32(4).U16(3).U16(15).U16(9).Zeros(24).U8(1);
    Feed({list.Take(), skills.Take()});

    EXPECT_EQ(data_->m_hp, 420);
    EXPECT_EQ(data_->m_maxWeight, 800);
    EXPECT_EQ(data_->m_weight, 250);
    EXPECT_EQ(data_->m_baseLevel, 12);
    EXPECT_EQ(basic->m_baseExpGauge->m_value, 750);
    EXPECT_EQ(basic->m_baseExpGauge->m_maximum, 2000);
    EXPECT_EQ(basic->GetLevelLine(), "Lv.12 / " + std::string(data_->LookupJobSpriteName(data_->GetPlayerJobWithMount(), -1)) +
                                         " / Lv. 0 / Exp. 37.5 %");
    EXPECT_EQ(basic->GetHpLine(), "HP. 420 / 500");
    EXPECT_EQ(data_->m_statusPoints, 7);
    EXPECT_EQ(data_->m_baseStats[2], 30);
    EXPECT_EQ(data_->m_statRaiseCosts[5], 8);
    EXPECT_EQ(data_->m_derivedValues[12], 1500);
    EXPECT_EQ(status->GetValueText(1), "20");
    EXPECT_EQ(status->GetAttackSpeedText(), "50");
    // Costs 2 to 6 are within the 7 points; LUK's 8 is not.
    EXPECT_TRUE(status->IsRaiseButtonShown(0));
    EXPECT_FALSE(status->IsRaiseButtonShown(5));
    EXPECT_EQ(data_->m_skillBundle.GetSkillInfo(29).spCost, 15);

    // The STR arrow: the request goes out byte for byte, once until answered.
    status->SendMsg(nullptr, 6, UIStatusWnd::kFirstRaiseControl);
    status->SendMsg(nullptr, 6, UIStatusWnd::kFirstRaiseControl);
    const std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0xBB, 0x00, 13, 0x00, 1}));
    EXPECT_EQ(mode_.m_statusGuard, 1);
    Feed(ByteWriter().U16(0x00BC).U16(13).U8(1).U8(11).Take());
    EXPECT_EQ(mode_.m_statusGuard, 0);
    EXPECT_EQ(status->GetValueText(0), "11");
    // A refusal keeps the value but still frees the next request.
    mode_.m_statusGuard = 1;
    Feed(ByteWriter().U16(0x00BC).U16(14).U8(0).U8(99).Take());
    EXPECT_EQ(mode_.m_statusGuard, 0);
    EXPECT_EQ(data_->m_baseStats[1], 20);
}

// A changed HP reaches the party window too: it is told to show the
// player's row again (message 6 with control 34 and the own account id).
TEST_F(StatusParamsTest, AChangedHpIsShownByThePartyWindow) {
    windows_.MakeWindow(34);
    Feed(Param(6, 500));
    const auto told = [&] {
        const auto n = std::count_if(windows_.calls.begin(), windows_.calls.end(), [&](const auto& call) {
            return call.id == 34 && call.message == 6 && call.a == 34 &&
                   call.b == static_cast<intptr_t>(data_->m_accountId);
        });
        windows_.calls.clear();
        return n;
    };
    told();
    Feed(Param(5, 420));
    EXPECT_EQ(told(), 1);
    // An unchanged value refreshes nothing.
    Feed(Param(5, 420));
    EXPECT_EQ(told(), 0);
}

// The sample world's hot keys through the real window manager: what each key
// does by the bindings as the player has them, then Alt+A opening and closing
// the status window and Alt+V changing the basic information panel's size.
TEST_F(StatusParamsTest, TheSampleHotKeysOpenTheStatusWindowAndChangeThePanelsSize) {
    using namespace platform;
    ASSERT_EQ(testsupport::InstallDataScript(*data_, sample::kSampleHotKeyScript), "");
    struct Case {
        std::initializer_list<int32_t> held;
        uint32_t key;
        int32_t behaviour;
    };
    auto check = [this](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            ScopedHeldKeys held(c.held);
            windows_.CaptureHotKey(c.key, 0x00100001);
            EXPECT_EQ(windows_.GetHotKeyBehavior(), c.behaviour) << c.key << " with " << c.held.size() << " held";
        }
    };
    check({
        {{}, VK_F1, 0},               // skill bar 1, slot 1
        {{}, VK_F1 + 8, 8},           // its last slot
        {{VK_SHIFT}, VK_F1 + 1, 10},  // skill bar 2, slot 2
        {{VK_MENU}, 'A', 147},        // the status window
        {{VK_MENU}, 'Q', 101},        // the equipment window
        {{VK_MENU}, 'V', 100},        // the panel's size
        {{VK_MENU}, 'S', 102},        // the skill tree
        {{VK_MENU}, 'W', 150},        // the mini-map window
        {{VK_MENU}, 'E', 109},        // the inventory
        {{}, 'A', -1},                // a letter alone types
        {{VK_CONTROL}, 'A', -1},      // bound to nothing
        {{VK_CONTROL}, '1', 200},     // an emotion key: the first emotion shortcut
        {{VK_CONTROL}, '0', 209},     // the tenth
        {{VK_MENU}, 'L', 111},        // the emotion list
        {{VK_MENU}, 'J', 114},        // the emotion shortcuts
    });
    // The player moves the status window to Alt+B: Alt+A does nothing then.
    lua_State* lua = testsupport::DataScriptState(*data_);
    ASSERT_EQ(luaL_dostring(lua, "SetUserHotKey(3, 0, 66, 18, 'Status')"), 0);
    check({{{VK_MENU}, 'B', 147}, {{VK_MENU}, 'A', -1}});
    ASSERT_EQ(luaL_dostring(lua, "UserHotKeys = {}"), 0);

    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    ASSERT_NE(basic, nullptr);
    auto press = [this](uint32_t key) {
        ScopedHeldKeys alt({VK_MENU});
        return windows_.OnKeyDown(key, 0x00100001, 1);
    };
    // Until the map server answers the map-loaded notice the keys are held back.
    constexpr int32_t kMapLoadWait = 5;  // the user value of the wait
    ASSERT_EQ(data_->GetUserValue(kMapLoadWait), 1);
    press('A');
    EXPECT_EQ(windows_.GetWindow(UIStatusWnd::kWindowId), nullptr);
    ByteWriter list;
    list.U16(0x00BD).I16(12);
    for (int i = 0; i < 6; ++i) list.U8(5).U8(2);
    list.Zeros(2 * 14);
    Feed(list.Take());
    EXPECT_EQ(data_->GetUserValue(kMapLoadWait), 0) << "the server's first packet answers it";
    EXPECT_TRUE(press('A'));
    auto* status = dynamic_cast<UIStatusWnd*>(windows_.GetWindow(UIStatusWnd::kWindowId));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetValueText(0), "5");
    EXPECT_TRUE(press('A'));
    EXPECT_EQ(windows_.GetWindow(UIStatusWnd::kWindowId), nullptr);
    const int32_t height = basic->GetHeight();
    EXPECT_TRUE(press('V'));
    EXPECT_NE(basic->GetHeight(), height);
    EXPECT_TRUE(press('V'));
    EXPECT_EQ(basic->GetHeight(), height);
}

TEST_F(StatusParamsTest, WeightLinesCrossTheThresholdThenNinetyPercent) {
    g_login.overweightPercent = 50;
    const std::string overThreshold = FormatMsg(MsgStr(3311), 50);
    // No maximum yet: stored, no line.
    Feed(Param(24, 9000));
    EXPECT_EQ(data_->m_weight, 900);
    EXPECT_TRUE(windows_.chatLines.empty());
    Feed({Param(25, 10000), Param(24, 1000)});
    windows_.chatLines.clear();
    // 10 % to 95 %: both lines, the threshold's first.
    Feed(Param(24, 9500));
    ASSERT_EQ(windows_.chatLines.size(), 2u);
    EXPECT_EQ(windows_.chatLines[0], overThreshold);
    EXPECT_EQ(windows_.chatLines[1], MsgStr(307));
    // Back down to 40 %: the two lines of relief.
    Feed(Param(24, 4000));
    EXPECT_EQ(LinesWith(MsgStr(308)), 1u);
    EXPECT_EQ(LinesWith(MsgStr(309)), 1u);
    // A lower maximum is stored and shows nothing; a larger one can relieve.
    windows_.chatLines.clear();
    Feed(Param(24, 9500));
    windows_.chatLines.clear();
    Feed(Param(25, 9000));
    EXPECT_TRUE(windows_.chatLines.empty());
    Feed(Param(25, 40000));
    EXPECT_EQ(LinesWith(MsgStr(308)), 1u);
    EXPECT_EQ(LinesWith(MsgStr(309)), 1u);
}

TEST_F(StatusParamsTest, SmallParametersAndTheirEdges) {
    // 60: only below -60, and nothing stored.
    Feed(Param(60, -60));
    EXPECT_TRUE(windows_.chatLines.empty());
    Feed(Param(60, -61));
    EXPECT_EQ(LinesWith(MsgStr(858)), 1u);
    // 4: the restriction and its end.
    Feed({Param(4, -30), Param(4, 0)});
    EXPECT_EQ(LinesWith(FormatMsg(MsgStr(664), 30)), 1u);
    EXPECT_EQ(LinesWith(MsgStr(665)), 1u);
    EXPECT_EQ(data_->m_statusValue4, 0);
    // Stats and the derived values; numbers outside the table are ignored.
    Feed({Param(15, 44), Param(52, 9), Param(20, 5), Param(61, 5)});
    EXPECT_EQ(data_->m_baseStats[2], 44);
    EXPECT_EQ(data_->m_derivedValues[11], 9);
    // The move speed reaches the player's walk.
    Feed(Param(0, 120));
    EXPECT_EQ(data_->m_moveSpeed, 120);
}

TEST_F(StatusParamsTest, ALevelUpPlaysTheJobsEffectAndSound) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t job;
        int32_t effect;
    };
    for (const Case& c : {Case{0, 371}, Case{23, 338}, Case{4046, 582}, Case{4051, 338}}) {
        data_->m_playerJob = c.job;
        Feed(Param(11, 20));
        EXPECT_TRUE(World().m_player->HasEffect(c.effect)) << c.job;
        EXPECT_EQ(World().m_player->m_baseLevel, 20);
    }
    EXPECT_NE(std::find(sound.played.begin(), sound.played.end(), "levelup.wav"), sound.played.end());
    EXPECT_NE(std::find(windows_.made.begin(), windows_.made.end(), 21), windows_.made.end());
    // The job level: effect 158, then 337 above 50.
    Feed(Param(55, 10));
    EXPECT_TRUE(World().m_player->HasEffect(158));
    Feed(Param(55, 51));
    EXPECT_TRUE(World().m_player->HasEffect(337));
    EXPECT_EQ(data_->m_jobLevel, 51);
}

TEST_F(StatusParamsTest, ABookOpensWhenItsFileExistsAndIsMissedOtherwise) {
    // The book is wrapped by measuring its text.
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    struct Fonts {
        bool made = CFontMgr::CreateInstance();
        ~Fonts() {
            if (made) CFontMgr::DestroyInstance();
        }
    } fonts;
    std::filesystem::create_directories("data/book");
    std::ofstream("data/book/7010.txt") << "%FF0000\nFirst line\nSecond line\n";
    Feed(ByteWriter().U16(0x0294).I32(7010).I32(1).Take());
    auto* book = dynamic_cast<UIBookWnd*>(windows_.GetWindow(UIBookWnd::kWindowId));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageCount(), 1);
    EXPECT_EQ(book->GetPageLines(), (std::vector<std::string>{"First line", "Second line"}));
    EXPECT_EQ(book->GetPageColour(), 0x0000FFu);
    // "책이 없습니다"
    Feed(ByteWriter().U16(0x0294).I32(7011).I32(1).Take());
    EXPECT_EQ(LinesWith("\xc3\xa5\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9"), 1u);
}

TEST_F(StatusParamsTest, TheAirplanesMapChangeKeepsFifteenCharactersAndItsFlag) {
    AirplaneMoveLoading = 0;
    Feed(ByteWriter().U16(0x0A4B).FixedString("abcdefghijklmnop", 16).U16(3).U16(4).Take());
    EXPECT_EQ(AirplaneMoveLoading, 1);
    // 15 characters reach the map change, which drops 4 of them.
    EXPECT_EQ(data_->m_mapName, "abcdefghijk");
    EXPECT_EQ(data_->m_playerX, 3);
    AirplaneMoveLoading = 0;
}

}  // namespace
