// Actors of the NPC class made by the appearance handlers: a mercenary drawn
// from its layer groups, a job whose sprite name is a 3D model file (drawn by
// the model actor; without a readable model it still walks), and a
// player-shaped NPC.
#include "3dlib/world.h"
#include "actor/grannyactor.h"
#include "actor/mercenarylooks.h"
#include "actor/npc.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "gamemode/actorappearlayouts.h"
#include "support/handlerbench.h"
#include "ui/controls/uigage.h"

namespace {

using testsupport::BuildAppearPacket;

class NpcActorsTest : public testsupport::HandlerBench {};

TEST_F(NpcActorsTest, AppearingNpcClassActorsAreMadeAsTheirJobsAsk) {
    constexpr int32_t kModelJob = 2301;
    data_->SetJobName(kModelJob, "hero_3.gr2");
    ActorAppearFields merc;
    merc.objectType = 16;
    merc.actorId = 440001;
    merc.job = 6026;
    testsupport::PackCell(merc.position, 44, 45, 0);
    ActorAppearFields model;
    model.objectType = 5;
    model.actorId = 330007;
    model.job = kModelJob;
    testsupport::PackMove(model.position, 50, 50, 55, 52);
    model.moveStartTime = data_->GetServerTime();
    ActorAppearFields shaped = merc;
    shaped.objectType = 6;
    shaped.actorId = 550001;
    shaped.job = 4;
    Feed({BuildAppearPacket(0x09FF, merc), BuildAppearPacket(0x09FD, model), BuildAppearPacket(0x09FF, shaped)});

    CGameActor* mercenary = Actor(440001);
    ASSERT_NE(mercenary, nullptr);
    EXPECT_NE(dynamic_cast<CNpc*>(mercenary), nullptr);
    EXPECT_EQ(dynamic_cast<CCharacterNpc*>(mercenary), nullptr);
    EXPECT_EQ(dynamic_cast<C3dGrannyGameActor*>(mercenary), nullptr);
    EXPECT_EQ(mercenary->GetDisplayJob(), 6026);
    EXPECT_TRUE(mercenary::IsMercenaryLookJob(mercenary->GetDisplayJob())) << "drawn from its layer groups";
    int32_t x = 0, y = 0;
    CellOf(*mercenary, x, y);
    EXPECT_EQ(x, 44);
    EXPECT_EQ(y, 45);

    // The model file cannot be read here: the actor has no model but walks.
    CGameActor* modelActor = Actor(330007);
    ASSERT_NE(modelActor, nullptr);
    EXPECT_NE(dynamic_cast<C3dGrannyGameActor*>(modelActor), nullptr);
    EXPECT_EQ(modelActor->m_objectType, 5);
    EXPECT_EQ(modelActor->m_state, 1) << "walking";
    EXPECT_EQ(modelActor->m_serverCellX, 55);
    EXPECT_EQ(modelActor->m_serverCellY, 52);

    CGameActor* shapedNpc = Actor(550001);
    ASSERT_NE(shapedNpc, nullptr);
    EXPECT_NE(dynamic_cast<CCharacterNpc*>(shapedNpc), nullptr);
}

// An NPC shaped like a player (a player job, an NPC's object type) is an
// NPC by its object type: its name has the NPC colour and the server's hit
// point gauge reaches it as it reaches every NPC.
TEST_F(NpcActorsTest, APlayerShapedNpcIsAnNpcByItsObjectType) {
    ActorAppearFields shaped;
    shaped.objectType = 6;
    shaped.actorId = 550002;
    shaped.job = 4;
    testsupport::PackCell(shaped.position, 40, 41, 0);
    ActorAppearFields player = shaped;
    player.objectType = 0;
    player.actorId = 550003;
    Feed({BuildAppearPacket(0x09FF, shaped), BuildAppearPacket(0x09FF, player)});
    auto* npc = dynamic_cast<CCharacterNpc*>(Actor(550002));
    ASSERT_NE(npc, nullptr);
    ASSERT_NE(Actor(550003), nullptr);

    EXPECT_TRUE(data_->IsNpcActor(550002, 4));
    EXPECT_FALSE(data_->IsNpcActor(550003, 4));
    EXPECT_TRUE(data_->IsNpcActor(999999, 50)) << "no such actor: an NPC job is an NPC";
    EXPECT_EQ(mode_.GetActorNameColor(4, 550002), 0x00F7B895);
    EXPECT_EQ(mode_.GetActorNameColor(4, 550003), 0x00FFFFFF);

    ByteWriter hp;
    hp.U16(0x0A0E).U32(550002).I32(70).I32(100);
    Feed(hp.Take());
    ASSERT_NE(npc->m_monsterGauge, nullptr);
    EXPECT_EQ(npc->m_monsterGauge->GetValue(), 70);
    EXPECT_EQ(npc->m_monsterGauge->GetMaximum(), 100);
}

TEST_F(NpcActorsTest, NpcsStandInTheirFirstActionButJob565AndObjectType1FollowTheirRules) {
    // A plain NPC, job 565 among the NPC jobs, and a monster job shown as an
    // NPC by its object type.
    struct Case {
        uint32_t id;
        uint8_t objectType;
        int32_t job;
        bool stands;
    };
    const Case cases[] = {{560001, 6, 100, true}, {560002, 6, 565, false}, {560003, 1, 1002, true},
                          {560004, 5, 1002, false}};
    for (const Case& c : cases) {
        ActorAppearFields f;
        f.objectType = c.objectType;
        f.actorId = c.id;
        f.job = c.job;
        testsupport::PackCell(f.position, 40, 41, 0);
        Feed(BuildAppearPacket(0x09FF, f));
        CGameActor* actor = Actor(c.id);
        ASSERT_NE(actor, nullptr) << c.id;
        actor->SetState(1, 0);
        EXPECT_EQ(actor->m_baseAction == 0, c.stands) << c.job << " of object type " << int{c.objectType};
    }
}

}  // namespace
