// The messages that change only the game mode's own state: member markers,
// the player gauge, the casting balloon, camera values, member notices and
// the replay recorder's controls.
#include <memory>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/mousepointer.h"
#include "base/clientinfo.h"
#include "clientdata/partymemberinfo.h"
#include "contents/replay/replaymgr.h"
#include "gamemode_fixture.h"
#include "resource/attr.h"
#include "ui/controls/uitransballoontext.h"

namespace gamemodetest {
namespace {

using GameLocalActionTest = GameModeInWorldFixture;

TEST_F(GameLocalActionTest, MemberMarkersOfBothTables) {
    CPartyMemberInfo member;
    member.state = 1;
    member.accountId = 7;
    member.color = 0xFF102030;
    data_->m_partyMembers.push_back(member);
    mode_.SendMsg(63, 7, 10, 11);
    mode_.SendMsg(63, 8, 12, 13);
    mode_.SendMsg(170, 9, 14, 15);
    ASSERT_EQ(mode_.m_memberMarks.size(), 2u);
    EXPECT_EQ(mode_.m_memberMarks[7].x, 10);
    EXPECT_EQ(mode_.m_memberMarks[7].y, 11);
    EXPECT_EQ(mode_.m_memberMarks[7].colour, 0xFF102030u);
    EXPECT_EQ(mode_.m_memberMarks2[9].colour, 0xFFFFA6D2u);
    mode_.SendMsg(64, 7);
    EXPECT_EQ(mode_.m_memberMarks.count(7), 0u);
    mode_.SendMsg(65);
    mode_.SendMsg(171, 9);
    EXPECT_TRUE(mode_.m_memberMarks.empty());
    EXPECT_TRUE(mode_.m_memberMarks2.empty());
    mode_.SendMsg(170, 1, 2, 3);
    mode_.SendMsg(172);
    EXPECT_TRUE(mode_.m_memberMarks2.empty());
}

// The ground cursor: message 4 shows it at the point, red on request;
// message 5 with 0 hides it.
TEST_F(GameLocalActionTest, TheGroundCursorShowsAndHides) {
    CMousePointer pointer;
    mode_.m_mousePointer = &pointer;
    mode_.SendMsg(4, 30, 40, 1);
    EXPECT_EQ(pointer.m_isVisible, 1);
    EXPECT_EQ(pointer.m_pos.x, 30.0f);
    EXPECT_EQ(pointer.m_pos.z, 40.0f);
    EXPECT_EQ(pointer.m_color, 0xFFFF0000u);
    mode_.SendMsg(4, 31, 41, 0);
    EXPECT_EQ(pointer.m_color, 0xFFFFFFFFu);
    mode_.SendMsg(5, 0);
    EXPECT_EQ(pointer.m_isVisible, 0);
    mode_.m_mousePointer = nullptr;
}

TEST_F(GameLocalActionTest, ThePlayerGaugeComesAndGoes) {
    auto player = std::make_unique<CPlayer>();
    player->m_screenAnchorX = 100;
    player->m_screenAnchorY = 200;
    world_.m_player = player.get();
    world_.AddGameObject(std::move(player));
    mode_.SendMsg(41);
    ASSERT_NE(mode_.m_gaugeWindow, nullptr);
    EXPECT_EQ(mode_.m_gaugeWindow->GetWidth(), 60);
    EXPECT_EQ(mode_.m_gaugeWindow->GetHeight(), 9);
    EXPECT_EQ(mode_.m_gaugeWindow->GetX(), 70);
    EXPECT_EQ(mode_.m_gaugeWindow->GetY(), 200 + windows_.ScaleToScreenHeight(12));
    mode_.SendMsg(41);
    EXPECT_EQ(mode_.m_gaugeWindow, nullptr);
    mode_.SendMsg(41);
    EXPECT_NE(mode_.m_gaugeWindow, nullptr);
}

TEST_F(GameLocalActionTest, CastingBalloons) {
    CGameActor* actor = AddActor(50);
    // No balloon for the skills without a call-out or for a hidden caster.
    for (auto [skill, caster] : {std::pair<int32_t, int32_t>{326, 1}, {318, 1}, {492, 1}, {389, 1}, {12, -1}}) {
        mode_.SendMsg(86, skill, reinterpret_cast<intptr_t>(actor), caster);
        EXPECT_EQ(actor->m_balloon, nullptr) << skill;
    }
    EXPECT_EQ(mode_.m_lastBalloonTime, platform::timeGetTime());
    // A monster calls out another skill only when its appearance packet gave
    // it a balloon style (a player character always does, below).
    CGameActor* monster = AddActor(51);
    monster->m_job = 1002;
    mode_.SendMsg(86, 12, reinterpret_cast<intptr_t>(monster), 1);
    EXPECT_EQ(monster->m_balloon, nullptr);
    monster->m_balloonStyle = 1;
    mode_.SendMsg(86, 12, reinterpret_cast<intptr_t>(monster), 1);
    EXPECT_NE(monster->m_balloon, nullptr);
    mode_.SendMsg(86, 12, reinterpret_cast<intptr_t>(actor), 1);
    ASSERT_NE(actor->m_balloon, nullptr);
    const std::string& text = actor->m_balloon->GetText();
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), " !!");
    // Without an actor nothing is shown.
    EXPECT_EQ(mode_.SendMsg(86, 12, 0, 1), 0);
}

TEST_F(GameLocalActionTest, CameraValuesNoticesAndReplayControls) {
    mode_.m_view = std::make_unique<CView>();
    const float latitude = -40.0f, rotation = 90.0f, distance = 350.0f;
    mode_.SendMsg(135, reinterpret_cast<intptr_t>(&latitude), reinterpret_cast<intptr_t>(&rotation),
                  reinterpret_cast<intptr_t>(&distance));
    EXPECT_FLOAT_EQ(mode_.m_view->m_latitude, -40.0f);
    EXPECT_FLOAT_EQ(mode_.m_view->m_rotation, 90.0f);
    EXPECT_FLOAT_EQ(mode_.m_view->m_distance, 350.0f);

    // View shakes: 1 is a short jolt, 650 ms and more their own length, else 650 ms.
    for (auto [code, duration] : {std::pair<intptr_t, uint32_t>{1, 200}, {300, 650}, {1000, 1000}}) {
        mode_.m_view->m_shakeDuration = 0;
        mode_.SendMsg(122, code);
        EXPECT_EQ(mode_.m_view->m_shakeActive, 1) << code;
        EXPECT_EQ(mode_.m_view->m_shakeDuration, duration) << code;
    }

    windows_.chatLines.clear();
    mode_.SendMsg(140, reinterpret_cast<intptr_t>("Friend"), 1);
    mode_.m_friendNotice = 0;
    mode_.SendMsg(140, reinterpret_cast<intptr_t>("Friend"), 0);
    EXPECT_EQ(windows_.chatLines.size(), 1u);

    // A recorder that opens nothing leaves the play state idle; a stop
    // without a recording does nothing.
    CReplayMgr* replay = InstanceCReplayMgr();
    mode_.SendMsg(274);
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_IDLE);
    mode_.SendMsg(275);
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_IDLE);
    mode_.SendMsg(276);
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_PLAYING);
    mode_.SendMsg(277);
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_PAUSED);
}

TEST_F(GameLocalActionTest, ReplayPausesAndSpeeds) {
    CReplayMgr* replay = InstanceCReplayMgr();
    // A minute of replay, so that the clock does not reach its end.
    std::vector<CReplayMgr::Record> records(1);
    records[0].milliseconds = 60000;
    records[0].bytes = {0x80, 0x00, 1, 0, 0, 0, 0};
    replay->SetPlaybackRecords(records);
    ReplayPlaybackFlag = true;
    mode_.SendMsg(276);
    const uint32_t start = replay->GetPlayClock();
    clock_.Advance(1000);
    replay->Update();
    EXPECT_EQ(replay->GetPlayClock(), start + 1000u);
    // A pause: the play clock stands still on the frames run meanwhile, and
    // the resume moves the time base forward by the pause.
    mode_.SendMsg(277);
    EXPECT_EQ(mode_.m_replayPauseTime, platform::timeGetTime());
    const uint32_t base = replay->GetStartTime();
    clock_.Advance(5000);
    replay->Update();
    EXPECT_EQ(replay->GetPlayClock(), start + 1000u);
    mode_.SendMsg(276);
    EXPECT_EQ(replay->GetStartTime(), base + 5000u);
    clock_.Advance(500);
    replay->Update();
    EXPECT_EQ(replay->GetPlayClock(), start + 1500u);

    // Faster, then the actors take the new speed's factor.
    CGameActor* actor = AddActor(7);
    mode_.SendMsg(279);
    EXPECT_FLOAT_EQ(replay->GetSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(actor->m_frameDelay, 4.0f * 0.8f);
    mode_.SendMsg(280);
    mode_.SendMsg(280);
    EXPECT_FLOAT_EQ(replay->GetSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(actor->m_frameDelay, 4.0f * 1.2f);
    ReplayPlaybackFlag = false;
    mode_.SendMsg(279);
    replay->SetPlayState(CReplayMgr::STATE_IDLE);
    replay->CloseFile();
}

TEST_F(GameLocalActionTest, ARecordingStartKeepsItsHeaderEvenWhenNothingOpens) {
    C3dAttr attr;
    attr.width = attr.height = 20;
    attr.cellSize = 10;
    attr.cells.assign(400, CAttrCell{});
    world_.m_attr = &attr;
    world_.CreatePlayer();
    world_.m_player->m_pos = {25.0f, 0.0f, -15.0f};
    data_->SetCharName("Hero");
    data_->m_sex = 1;
    data_->m_mapName = "yrelle";
    data_->m_mapType = 3;
    data_->m_playerDir = 6;
    CReplayMgr* replay = InstanceCReplayMgr();
    replay->WriteChunkData(3, {1, 2}, CReplayMgr::CHUNK_APPEND);
    mode_.SendMsg(274);
    // No "Replay" folder, no file: the play state stays idle, the header and
    // an emptied chunk store are what the start left behind.
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_IDLE);
    EXPECT_TRUE(replay->GetRecordedChunks().empty());
    const replay::Info& info = replay->GetInfo();
    EXPECT_STREQ(info.name, "Hero");
    EXPECT_EQ(info.sex, 1);
    EXPECT_EQ(replay->GetMapName(), "yrelle");
    EXPECT_EQ(info.mapType, 3);
    EXPECT_EQ(info.dir, 6);
    EXPECT_EQ(info.x, 12);
    EXPECT_EQ(info.y, 8);
    EXPECT_EQ(info.serviceType, g_serviceType);
    EXPECT_EQ(info.magic, replay::kMagic);
    // The year in the low 16 bits, month and day above; hour, minute and
    // second in the upper three bytes of the time.
    EXPECT_GE(info.dateWord & 0xFFFF, 2000u);
    EXPECT_GE(info.dateWord >> 16 & 0xFF, 1u);
    EXPECT_LE(info.dateWord >> 16 & 0xFF, 12u);
    EXPECT_EQ(info.timeWord & 0xFF, 0u);
    EXPECT_LT(info.timeWord >> 8 & 0xFF, 24u);
    world_.m_attr = nullptr;
}

}  // namespace
}  // namespace gamemodetest
