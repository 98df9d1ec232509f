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
#include "3dlib/renderer.h"
#include "gamemode/monsterdisguise.h"
#include "resource/sprres.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"

namespace {

class ActorCopiesTest : public AttachTest {
protected:
    // A sprite pair whose picture is `width` pixels wide, in five actions.
    void WritePicture(const std::string& stem, int width) {
        SprFile spr;
        SprPicture picture;
        picture.width = width;
        picture.height = 4;
        picture.indices.assign(static_cast<size_t>(width * 4), 1);
        spr.palettePictures.push_back(picture);
        ActFile act;
        ActMotion motion;
        ActClip clip;
        clip.sprIndex = 0;
        motion.clips = {clip};
        act.actions.assign(5, {motion});
        WriteSprite(stem + ".spr", WriteSpr(spr));
        WriteSprite(stem + ".act", WriteAct(act));
    }
};

// Notes the width of every picture a copy draws.
template <class Copy>
class WidthRecording : public Copy {
public:
    using Copy::Copy;
    bool RenderSprite(int32_t layerNumber, int32_t layerNumber2, float scale, const CSprClip& clip, float screenX,
                      float screenY, const C3dVector& cameraPos, float offsetH, float& bottomDepth, float& topDepth,
                      const CSprImage* image, LayerQuad& quad, uint32_t& color, LayerBox& box, float extraX,
                      float extraY, bool steep) override {
        if (image) widths.push_back(image->m_width);
        return Copy::RenderSprite(layerNumber, layerNumber2, scale, clip, screenX, screenY, cameraPos, offsetH,
                                  bottomDepth, topDepth, image, quad, color, box, extraX, extraY, steep);
    }
    std::vector<int> widths;
};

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

TEST_F(ActorCopiesTest, MonsterCopiesWearTheMonsterDisguise) {
    ScopedRecordingRenderer renderer(640, 480);
    // "몬스터\": the plant's own picture, a monster's own and the disguise.
    const std::string monsters = "\xB8\xF3\xBD\xBA\xC5\xCD/";
    WritePicture(monsters + "blue_plant", 3);
    WritePicture(monsters + "own_monster", 5);
    WritePicture(monsters + "disguise", 7);
    CClientData& data = *InstanceCClientData();
    for (int32_t job : {1312, 1389, 1272}) data.SetJobName(job, "disguise");
    const int32_t savedFlag = g_monsterDisguiseFlag;

    actor_->SetJob(1002);
    actor_->SetActName((monsters + "own_monster.act").c_str());
    actor_->SetSprName((monsters + "own_monster.spr").c_str());
    actor_->m_pos = {0.0f, 0.0f, 100.0f};
    for (const int32_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        g_monsterDisguiseFlag = flag;
        WidthRecording<CHalluPlant> plant;
        plant.m_pos = {0.0f, 0.0f, 100.0f};
        plant.Render(C3dMatrix::Identity());
        EXPECT_EQ(plant.widths, std::vector<int>{flag ? 7 : 3});
        WidthRecording<CHalluNPC> copy(*actor_);
        copy.m_curAction = 0;
        copy.Render(C3dMatrix::Identity());
        EXPECT_EQ(copy.widths, std::vector<int>{flag ? 7 : 5});
    }
    g_monsterDisguiseFlag = savedFlag;
}

}  // namespace
