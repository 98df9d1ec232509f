// The local player's own frame and set-up on the loopback road: the attack
// range the server reports, the end of a hit flash, the motion's sound, the
// skill-object order's approach, and what a new player takes over on a map.
#include <lua5.1/lua.hpp>

#include "actor/actormsgid.h"
#include "actor/hitrecord.h"
#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "clientdata/skillinfo.h"
#include "player_fixture.h"
#include "support/recording_sound.h"
#include "ui/windows/guildinfo.h"

namespace gamemodetest {
namespace {

class StillSkillObject : public CSkill {
public:
    bool OnProcess() override { return true; }
};

using LocalPlayerTest = PlayerInputTest;

TEST_F(LocalPlayerTest, TheServersAttackRangeIsTheRangeThePlayerAttacksFrom) {
    int32_t px = 0, py = 0;
    game_->GetPlayerCell(px, py);
    CGameActor* monster = AddActor(7100, 1002, px, py + 4);
    ASSERT_NE(monster, nullptr);
    player_->m_state = 0;
    // 0x0139: out of range at range 5; the player is told to chase.
    game_->DispatchPacket(0x0139, ByteWriter()
                                      .U16(0x0139)
                                      .U32(7100)
                                      .I16(static_cast<int16_t>(px))
                                      .I16(static_cast<int16_t>(py + 4))
                                      .I16(static_cast<int16_t>(px))
                                      .I16(static_cast<int16_t>(py))
                                      .I16(5)
                                      .Take());
    ASSERT_EQ(player_->m_order, CPlayer::ORDER_ATTACK);
    // Four cells are within five: the player attacks where it stands.
    EXPECT_EQ(SentAfterFrames(0x0437, 5).size(), 1u);
    EXPECT_EQ(CountOf(0x035F), 0u);
}

TEST_F(LocalPlayerTest, AHitFlashOnThePlayerEndsAfterItsMoment) {
    HitRecord hit;
    hit.targetId = player_->GetAID();
    hit.message = ACTOR_MSG_HIT_96;
    hit.damage = 10;
    hit.secondEffect = 198;
    hit.dueTime = clock_.Now();
    player_->SendMsg(nullptr, ACTOR_MSG_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit), 0);
    Frame();
    ASSERT_EQ(player_->m_overrideColorActive, 1);
    EXPECT_EQ(player_->m_overrideColor, 0xFF042BA4u);
    clock_.Advance(99);
    Frame();
    EXPECT_EQ(player_->m_overrideColorActive, 1);
    clock_.Advance(1);
    Frame();
    EXPECT_EQ(player_->m_overrideColorActive, 0);
    EXPECT_EQ(player_->m_overrideColor, 0xFFFF0000u);
}

TEST_F(LocalPlayerTest, TheSoundTheBodyLayerLeftPlaysOnce) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    player_->SetEventText("player_step.wav");
    Frame();
    Frame();
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "player_step.wav"), 1);
}

TEST_F(LocalPlayerTest, TheSkillObjectOrderWaitsLikeASkillAndWalksToTheMovedCell) {
    auto object = std::make_unique<StillSkillObject>();
    object->SetAID(9101);
    object->SetJob(141);
    int32_t px = 0, py = 0;
    game_->GetPlayerCell(px, py);
    game_->CellToWorld(px, py + 2, object->m_pos.x, object->m_pos.z);
    CSkill* placed = game_->m_world->AddSkill(std::move(object));
    ASSERT_NE(placed, nullptr);

    // An attack state of the job's own (8) is no skill state: nothing.
    player_->m_job = 16;
    player_->m_state = 8;
    SkillTargetState none;
    player_->SendMsg(nullptr, PLAYER_MSG_SKILL_OBJECT, 9101, reinterpret_cast<intptr_t>(&none), 2);
    player_->ProcessOrder();
    Drain();
    EXPECT_EQ(CountOf(0x0437), 0u);

    // Out of reach with a skill: the approach cell moved by the object's radius.
    auto bridge = std::make_unique<CLuaBridge>();
    bridge->Init();
    ASSERT_EQ(luaL_dostring(bridge->GetState(), "function GetNpcLocationRadius(job) return 2 end"), 0);
    data_->SetLuaBridge(std::move(bridge));
    player_->m_state = 0;
    player_->m_localMoveX = player_->m_localMoveY = -1;
    game_->CellToWorld(px + 12, py, placed->m_pos.x, placed->m_pos.z);
    SkillTargetState skill;
    skill.skillId = 28;
    skill.level = 1;
    player_->SendMsg(nullptr, PLAYER_MSG_SKILL_OBJECT, 9101, reinterpret_cast<intptr_t>(&skill), 0);
    // No skill is pending in the game mode: a range below 5 becomes 5.
    ASSERT_LT(game_->GetSkillRange(28, 1), 5);
    const int32_t range = 5;
    int32_t cx = 0, cy = 0;
    game_->GetRangeApproachCell(player_->m_pos.x, player_->m_pos.z, placed->m_pos.x, placed->m_pos.z, cx, cy,
                                range);
    clock_.Advance(400);
    player_->ProcessOrder();
    Drain();
    const std::vector<Bytes> moves = PacketsOf(0x035F);
    ASSERT_EQ(moves.size(), 1u);
    // East of the player: two cells further east.
    uint8_t packed[3];
    PackMoveCell(cx + 2, cy, packed);
    EXPECT_EQ(moves[0], (Bytes{0x5F, 0x03, packed[0], packed[1], packed[2]}));
}

TEST_F(LocalPlayerTest, ANewPlayerTakesTheGuildTheEffectsSwitchTheWalkSpeedAndTheScreenCentre) {
    game_->OnExit();
    game_ = std::make_unique<CGameMode>();
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, game_.get());
    game_->m_effectsOn = 0;
    // A later map of the login: the guild stays known.
    const bool firstEntry = g_login.firstMapEntry;
    g_login.firstMapEntry = false;
    g_guildInfo.guildId = 77;
    data_->m_moveSpeed = 0;
    game_->OnInit("small.rsw");
    g_login.firstMapEntry = firstEntry;
    ASSERT_NE(game_->m_world, nullptr);
    player_ = game_->m_world->m_player;
    ASSERT_NE(player_, nullptr);
    EXPECT_EQ(player_->GetGuildId(), 77);
    g_guildInfo.Clear();
    EXPECT_EQ(player_->m_walkSpeed, 0);
    // Not yet drawn: at the screen's centre.
    EXPECT_EQ(player_->m_screenAnchorX, 320);
    EXPECT_EQ(player_->m_screenAnchorY, 240);
    // Effects are off: the server hears 1 (the first map heard 0).
    Drain();
    EXPECT_EQ(PacketsOf(0x021D), (std::vector<Bytes>{{0x1D, 0x02, 0, 0, 0, 0}, {0x1D, 0x02, 1, 0, 0, 0}}));
}

}  // namespace
}  // namespace gamemodetest
