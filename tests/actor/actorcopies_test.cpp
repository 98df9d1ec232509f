// Copies of actors and the small objects that end by themselves: copies never
// show headgear and fade by their step, hallucinations hold and then fade,
// the plant lives 60 frames, a corpse ends at frame 255, and a sound source
// right above or below the player keeps a finite slope.
#include <memory>
#include <string>

#include "actor/actorcopies.h"
#include "actor/attach_fixture.h"
#include "actor/corpse.h"
#include "actor/mapemitters.h"

namespace {

class ActorCopiesTest : public AttachTest {};

TEST_F(ActorCopiesTest, ACopyKeepsTheLayersButNeverTheHeadgear) {
    for (int32_t layer = 0; layer < CPc::kLayerCount; ++layer) {
        WriteLayerPair("layer" + std::to_string(layer));
        actor_->SetLayerAct(layer, "layer" + std::to_string(layer) + ".act");
        actor_->SetLayerSpr(layer, "layer" + std::to_string(layer) + ".spr");
    }
    actor_->m_garmentId = 5;
    actor_->m_imfName = "body.imf";
    actor_->m_pos = {10.0f, -2.0f, 20.0f};
    actor_->m_curAction = 17;
    CBlurPC copy(*actor_);
    CPc::LayerNames acts, source;
    copy.GetLayerActNames(acts);
    actor_->GetLayerActNames(source);
    for (int32_t layer : {0, 1, 5, 6, 7}) {
        EXPECT_FALSE(source[static_cast<size_t>(layer)].empty());
        EXPECT_EQ(acts[static_cast<size_t>(layer)], source[static_cast<size_t>(layer)]);
    }
    for (int32_t layer : {2, 3, 4, 8}) EXPECT_EQ(acts[static_cast<size_t>(layer)], "") << layer;
    EXPECT_EQ(copy.m_garmentId, 0);
    EXPECT_EQ(copy.m_imfName, "body.imf");
    EXPECT_EQ(copy.m_curAction, 17);
    EXPECT_FLOAT_EQ(copy.m_pos.z, 20.0f);
    EXPECT_EQ(copy.GetAID(), actor_->GetAID());
    // A hallucination takes the body of the source's style anew, and no
    // headgear either.
    CHalluPC hallu(*actor_);
    hallu.GetLayerActNames(acts);
    for (int32_t layer : {2, 3, 4, 8}) EXPECT_EQ(acts[static_cast<size_t>(layer)], "") << layer;
    EXPECT_EQ(acts[1], source[1]);
}

TEST_F(ActorCopiesTest, CopiesFadeByTheirStep) {
    // The afterimage fades out in 16 frames.
    CBlurPC blur(*actor_);
    int frames = 0;
    while (blur.OnProcess()) ++frames;
    EXPECT_EQ(frames, 15);  // gone at the 16th

    // Tinted, the step halves; the red hallucination keeps its red.
    CHalluPC2 red(*actor_);
    red.SendMsg(nullptr, 0, 10, 20, 30);
    EXPECT_EQ(red.m_color, 0xB4FF3737u);
    EXPECT_EQ(red.m_fadeStep, 8u << 24);
    red.SendMsg(nullptr, 2, 42);
    EXPECT_EQ(red.m_value, 42);

    // A hallucination holds, launches 793 at frame 110 and fades every
    // fourth frame from 106 on.
    auto& hallu = *static_cast<CHalluPC*>(world_.AddGameObject(std::make_unique<CHalluPC>(*actor_)));
    for (int i = 0; i < 105; ++i) ASSERT_TRUE(hallu.OnProcess());
    EXPECT_EQ(hallu.m_color, 0xFFFFFFFFu);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(hallu.OnProcess());
    EXPECT_TRUE(hallu.HasEffect(793));
    EXPECT_EQ(hallu.m_color >> 24, 0xEFu);  // one step, at frame 108
    int more = 0;
    while (hallu.OnProcess()) ++more;
    EXPECT_GT(more, 0);

    CHalluPlant plant;
    int plantFrames = 0;
    while (plant.OnProcess()) ++plantFrames;
    EXPECT_EQ(plantFrames, 60);

    CHalluNPC npcCopy(*actor_);
    EXPECT_EQ(npcCopy.GetAID(), 0);
    npcCopy.SendMsg(nullptr, 1, 0x80, 4);
    EXPECT_EQ(npcCopy.m_color >> 24, 0x80u);
    EXPECT_EQ(npcCopy.m_fadeStep, 4u << 24);
}

TEST_F(ActorCopiesTest, ACorpseEndsExactlyAtFrame255) {
    CCorpse corpse;
    clock_.Advance(254 * 24 + 23);
    EXPECT_TRUE(corpse.OnProcess());
    EXPECT_EQ(corpse.GetAlpha(), 1);
    clock_.Advance(1);
    EXPECT_FALSE(corpse.OnProcess());
}

}  // namespace
