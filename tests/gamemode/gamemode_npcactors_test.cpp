// Actors of the NPC class made by the appearance handlers: a mercenary drawn
// from its layer groups, a job whose sprite name is a 3D model file (drawn by
// the model actor; without a readable model it still walks), and a
// player-shaped NPC.
#include "3dlib/world.h"
#include "actor/grannyactor.h"
#include "actor/mercenarylooks.h"
#include "actor/npc.h"
#include "clientdata/clientdata.h"
#include "gamemode/actorappearlayouts.h"
#include "support/handlerbench.h"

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

}  // namespace
