// Map changes on the same map server (0x0091), the restart answer's
// navigation reset, a character name handed to the guild and the chat links,
// the player standing up again in the party list, and the recorded window
// actions of a replay being played back.
#include <algorithm>
#include <memory>
#include <string>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/mapemitters.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/statuslists.h"
#include "navigation/navimgr.h"
#include "resource/resmgr.h"
#include "resource/worldres.h"
#include "support/handlerbench.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uipetinfownd.h"

namespace {

using testsupport::Bytes;

class MapChangeTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        savedFirstState_ = FirstLoginState;
        HandlerBench::SetUp();
    }
    void TearDown() override {
        FirstLoginState = savedFirstState_;
        g_statusIconList.clear();
        g_guildInfo.Clear();
        ReplayPlaybackFlag = false;
        InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
        HandlerBench::TearDown();
    }
    static Bytes MapChange(const std::string& name, int16_t x, int16_t y) {
        return ByteWriter().U16(0x0091).FixedString(name, 16).I16(x).I16(y).Take();
    }
    static std::vector<int32_t> StatusIds() {
        std::vector<int32_t> ids;
        for (const StatusIconEntry& entry : g_statusIconList) ids.push_back(entry.id);
        return ids;
    }
    bool Made(int32_t id) const {
        return std::find(windows_.made.begin(), windows_.made.end(), id) != windows_.made.end();
    }
    int32_t savedFirstState_ = 0;
};

TEST_F(MapChangeTest, AWarpInsideTheMapResetsTheWorldInPlace) {
    Feed(ByteWriter().U16(0x009D).U32(500001).U32(512).U8(1).I16(41).I16(42).I16(1).U8(0).U8(0).Take());
    ASSERT_NE(World().GetItem(500001), nullptr);
    for (int32_t id : {4, 7, 200, 201, 4}) g_statusIconList.push_back(StatusIconEntry{id});
    InstanceCModeMgr()->Switch(CModeMgr::MODE_GAME, "");

    // An effect emitter of the map (an effect the manager does not make).
    auto* map = dynamic_cast<C3dWorldRes*>(InstanceCResMgr()->GetFromString(mode_.GetWorldName()));
    ASSERT_NE(map, nullptr);
    auto emitter = std::make_unique<CRswEffect>();
    emitter->effectId = 59999;
    map->effects.push_back(std::move(emitter));
    Feed(MapChange("small.gat", 45, 46));
    ASSERT_NE(World().m_player, nullptr);
    EXPECT_EQ(World().GetItem(500001), nullptr);
    // The map's emitters are back after the reset.
    EXPECT_EQ(std::count_if(World().m_gameObjectList.begin(), World().m_gameObjectList.end(),
                            [](const auto& object) { return dynamic_cast<CEffectMaker*>(object.get()) != nullptr; }),
              1);
    int32_t x = 0, y = 0;
    CellOf(*World().m_player, x, y);
    EXPECT_EQ(x, 45);
    EXPECT_EQ(y, 46);
    // No new game mode, no wait window.
    EXPECT_STREQ(InstanceCModeMgr()->GetNextWorldName(), "");
    EXPECT_FALSE(Made(6));
    // Only the first map-bound status ends.
    EXPECT_EQ(StatusIds(), (std::vector<int32_t>{7, 200, 201, 4}));
}

TEST_F(MapChangeTest, AnotherMapStartsANewGameModeBehindTheWaitWindow) {
    // A store search with a chosen shop: another map forgets it.
    data_->m_storeSearchFlag = 1;
    data_->m_storeSearchSelectedAccount = 2000050;
    Feed(MapChange("yrelle.gat", 10, 11));
    EXPECT_EQ(data_->m_mapName, "yrelle");
    EXPECT_EQ(data_->m_playerX, 10);
    EXPECT_EQ(data_->m_playerY, 11);
    EXPECT_EQ(InstanceCModeMgr()->GetNextModeType(), CModeMgr::MODE_GAME);
    EXPECT_STREQ(InstanceCModeMgr()->GetNextWorldName(), "yrelle.rsw");
    EXPECT_TRUE(Made(6));
    EXPECT_EQ(windows_.GetModalResult(), 169);
    EXPECT_EQ(data_->m_storeSearchFlag, 0);
    EXPECT_EQ(data_->m_storeSearchSelectedAccount, -1);

    // A name that fills all 16 bytes is taken whole before its ending goes.
    Feed(MapChange("abcdefghijkl.gat", 1, 2));
    EXPECT_EQ(data_->m_mapName, "abcdefghijkl");
    // A name too short for an ending is refused as the login refuses it.
    Feed(MapChange("ab", 1, 2));
    EXPECT_EQ(data_->m_mapName, "abcdefghijkl");
    EXPECT_FALSE(windows_.boxTexts.empty());
}

TEST_F(MapChangeTest, MapChangesHoldARecordingUntilTheMapIsLoaded) {
    CReplayMgr& replay = *InstanceCReplayMgr();
    // Another map: the recording waits for the new game mode, its control
    // window closed.
    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    windows_.MakeWindow(198);
    Feed(MapChange("yrelle.gat", 40, 41));
    EXPECT_EQ(replay.GetPlayState(), CReplayMgr::STATE_RECORDING_HELD);
    EXPECT_EQ(windows_.GetWindow(198), nullptr);

    // A warp inside the map loads it in place: the held recording records
    // on at once and its window comes back.
    data_->m_mapName = "small";
    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    windows_.MakeWindow(198);
    const auto opened = std::count(windows_.made.begin(), windows_.made.end(), 198);
    Feed(MapChange("small.gat", 40, 41));
    EXPECT_EQ(replay.GetPlayState(), CReplayMgr::STATE_RECORDING);
    EXPECT_NE(windows_.GetWindow(198), nullptr);
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 198), opened + 1);
}

TEST_F(MapChangeTest, TheRestartAnswerForgetsTheRouteSearch) {
    CNaviMgr& navigation = InstanceCNaviMgr();
    navigation.m_targetMarkerFlag = true;
    navigation.m_routeTargetX = 12;
    navigation.m_routeTargetY = 13;
    Feed(ByteWriter().U16(0x00B3).U8(0).Take());
    EXPECT_FALSE(navigation.m_targetMarkerFlag);
    EXPECT_EQ(navigation.m_routeTargetMap, nullptr);
    EXPECT_EQ(navigation.m_routeTargetX, 0);
    EXPECT_EQ(navigation.m_routeTargetY, 0);
}

TEST_F(MapChangeTest, ACharacterNameReachesTheGuildAndTheChatLinks) {
    const std::string placeholder = MsgStr(581);
    g_guildInfo.masterCharId = 150101;
    g_guildInfo.masterName = placeholder;
    g_guildInfo.AddMember({.accountId = 1, .charId = 150101, .name = placeholder, .online = 1});
    g_guildInfo.AddMember({.accountId = 2, .charId = 150102, .name = placeholder, .online = 1});
    g_guildInfo.AddMember({.accountId = 3, .charId = 150101, .name = "Kept", .online = 1});
    data_->m_pendingLinkNames = {150101, 150102};
    windows_.MakeWindow(1);

    Feed(ByteWriter().U16(0x0194).U32(150101).FixedString("Orrin", 24).Take());
    EXPECT_EQ(g_guildInfo.masterName, "Orrin");
    std::vector<std::string> names;
    for (const GUILD_MEMBER_RECORD& member : g_guildInfo.members) names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Orrin", placeholder, "Kept"}));
    // The chat window and the manager get message 154; the id no longer waits.
    const auto is154 = [](const testsupport::WindowCall& call) { return call.message == 154; };
    EXPECT_EQ(std::count_if(windows_.calls.begin(), windows_.calls.end(), is154), 1);
    EXPECT_EQ(std::count_if(windows_.managerCalls.begin(), windows_.managerCalls.end(), is154), 1);
    EXPECT_EQ(data_->m_pendingLinkNames, (std::set<int32_t>{150102}));

    // Without the chat window the id keeps waiting.
    windows_.DeleteWindow(1);
    Feed(ByteWriter().U16(0x0194).U32(150102).FixedString("Vesna", 24).Take());
    EXPECT_EQ(data_->m_pendingLinkNames, (std::set<int32_t>{150102}));
}

TEST_F(MapChangeTest, AnAwaitedCharacterNameReachesTheChatWindowOnce) {
    data_->WaitForCharName(150103);
    windows_.MakeWindow(1);
    const auto is154 = [](const testsupport::WindowCall& call) { return call.message == 154; };
    for (int i = 0; i < 2; ++i) Feed(ByteWriter().U16(0x0194).U32(150103).FixedString("Ilse", 24).Take());
    EXPECT_EQ(std::count_if(windows_.calls.begin(), windows_.calls.end(), is154), 1);
    EXPECT_EQ(std::count_if(windows_.managerCalls.begin(), windows_.managerCalls.end(), is154), 1);
}

TEST_F(MapChangeTest, ThePlayerStandingUpIsAliveInThePartyList) {
    CPartyMemberInfo self;
    self.state = 1;
    self.accountId = static_cast<int32_t>(kPlayerAid);
    self.dead = 1;
    CPartyMemberInfo other = self;
    other.accountId = 7;
    data_->m_partyMembers = {other, self};
    Feed(ByteWriter().U16(0x0148).U32(kPlayerAid).I16(100).Take());
    EXPECT_EQ(data_->m_partyMembers.front().dead, 1);
    EXPECT_EQ(data_->m_partyMembers.back().dead, 0);
}

TEST_F(MapChangeTest, RecordedWindowActionsPlayOnlyDuringPlayback) {
    const Bytes amount = ByteWriter().U16(0x08AE).U16(903).U16(10).I32(77).Take();
    mode_.m_tradeItemAmount = 0;
    mode_.DispatchPacket(0x08AE, amount);
    EXPECT_EQ(mode_.m_tradeItemAmount, 0);  // a live server's record does nothing

    ReplayPlaybackFlag = true;
    mode_.DispatchPacket(0x08AE, amount);
    EXPECT_EQ(mode_.m_tradeItemAmount, 77);

    ByteWriter whisper;
    whisper.U16(0x08AE).U16(906).U16(254).FixedString("Tamsin", 25).FixedString("see you", 223);
    mode_.DispatchPacket(0x08AE, whisper.Take());
    EXPECT_EQ(mode_.m_lastWhisperName, "Tamsin");
    EXPECT_EQ(mode_.m_lastWhisperText, "see you");

    // 904: both texts bounded by their lengths, then the four values.
    mode_.DispatchPacket(0x08AE,
                         ByteWriter().U16(0x08AE).U16(904).U16(35).U32(3).U32(2).I32(1).I32(2).I32(3).I32(4)
                             .Bytes("Hubpw").Take());
    EXPECT_EQ(mode_.m_replayTexts[0], "Hub");
    EXPECT_EQ(mode_.m_replayTexts[1], "pw");
    EXPECT_EQ(mode_.m_replayValues[3], 4);

    // 905 replays the recorded skill use, then message 71; any other mode
    // message (one taking addresses among them) is not played.
    mode_.messages.clear();
    mode_.DispatchPacket(0x08AE, ByteWriter().U16(0x08AE).U16(905).U16(22).I32(69).I32(10000).I32(0).I32(0).Take());
    ASSERT_GE(mode_.messages.size(), 2u);
    EXPECT_EQ(mode_.messages[0], (std::pair<int32_t, intptr_t>{69, 10000}));
    EXPECT_EQ(mode_.messages[1].first, 71);
    mode_.messages.clear();
    for (int32_t message : {42, 135, 65})
        mode_.DispatchPacket(0x08AE,
                             ByteWriter().U16(0x08AE).U16(905).U16(22).I32(message).I32(0x1234).I32(8).I32(9).Take());
    EXPECT_TRUE(mode_.messages.empty());

    // 913 reaches only the quest window, with its own message number.
    windows_.MakeWindow(321);
    windows_.MakeWindow(1);
    windows_.calls.clear();
    for (int32_t window : {1, 321})
        mode_.DispatchPacket(
            0x08AE, ByteWriter().U16(0x08AE).U16(913).U16(30).I32(window).I32(4).I32(5).I32(6).I32(7).I32(23).Take());
    ASSERT_EQ(windows_.calls.size(), 1u);
    EXPECT_EQ(windows_.calls[0].id, 321);
    EXPECT_EQ(windows_.calls[0].message, 23);
    EXPECT_EQ(windows_.calls[0].a, 4);

    // 909 opens a window; a record cut short changes nothing.
    mode_.DispatchPacket(0x08AE, ByteWriter().U16(0x08AE).U16(909).U16(10).I32(120).Take());
    EXPECT_TRUE(Made(120));
    mode_.DispatchPacket(0x08AE, ByteWriter().U16(0x08AE).U16(903).U16(8).U16(5).Take());
    EXPECT_EQ(mode_.m_tradeItemAmount, 77);

    // 908 reaches the navigation window (203) with its message and value,
    // only for a message that takes numbers; 914 closes the window again.
    windows_.MakeWindow(203);
    windows_.calls.clear();
    for (int32_t message : {40, 58})
        mode_.DispatchPacket(0x08AE,
                             ByteWriter().U16(0x08AE).U16(908).U16(22).I32(203).I32(message).I32(2).U32(0).Take());
    mode_.DispatchPacket(0x08AE, ByteWriter().U16(0x08AE).U16(908).U16(22).I32(1).I32(40).I32(2).U32(0).Take());
    ASSERT_EQ(windows_.calls.size(), 1u);
    EXPECT_EQ(windows_.calls[0].id, 203);
    EXPECT_EQ(windows_.calls[0].message, 40);
    EXPECT_EQ(windows_.calls[0].a, 2);
    mode_.DispatchPacket(0x08AE, ByteWriter().U16(0x08AE).U16(914).U16(10).I32(321).Take());
    EXPECT_EQ(windows_.GetWindow(321), nullptr);
    EXPECT_NE(windows_.GetWindow(1), nullptr);
}

TEST_F(MapChangeTest, ThePetsNameReachesItsWindow) {
    RegisterPetInfoWindow();
    data_->m_petJob = -1;
    EXPECT_EQ(windows_.UIWindowMgr::MakeWindow(UIPetInfoWnd::kWindowId), nullptr);  // no pet, no window
    data_->m_petJob = 1002;
    data_->m_petActorId = 3001;
    data_->m_petName = "Bun";
    auto* pet = dynamic_cast<UIPetInfoWnd*>(windows_.UIWindowMgr::MakeWindow(UIPetInfoWnd::kWindowId));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->GetWidth(), 280);
    EXPECT_EQ(pet->GetNameText(), "Bun");
    Feed(ByteWriter().U16(0x0095).U32(3001).FixedString("Mochi", 24).Take());
    EXPECT_EQ(data_->m_petName, "Mochi");
    EXPECT_EQ(pet->GetNameText(), "Mochi");
    // Another actor's name leaves the pet's alone.
    Feed(ByteWriter().U16(0x0095).U32(3002).FixedString("Stray", 24).Take());
    EXPECT_EQ(pet->GetNameText(), "Mochi");
}

}  // namespace
