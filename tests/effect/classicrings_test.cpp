// The classic effects' own animation layers and messages, and their ring
// routines (light rings, pillars, ring walls, magic circles, casting rings)
// on the handler bench: launched by the effect packet or by their rows,
// followed frame by frame by the effect trace.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "3dlib/screeneffect.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "base/bytewriter.h"
#include "base/random.h"
#include "effect/classic/animlayers.h"
#include "effect/classic/ringbands.h"
#include "effect/classic/ringcircles.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "support/effect_trace.h"
#include "support/media_writer.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

using testsupport::EffectTrace;
using testsupport::RunEffect;
using testsupport::TraceEffect;

constexpr float kLayerQuadDepth = 0.000031f;

class ClassicRingTest : public SkillBench {
protected:
    CTevEffect* LaunchByPacket(int32_t effectId) {
        ByteWriter packet;
        packet.U16(0x01F3).U32(kStruck).I32(effectId);
        Feed(packet.Take());
        return struck_->FindEffect(effectId);
    }
    // The four-vertex quads at the layers' depth that the view's pass queued.
    std::vector<const RenderPrim*> LayerQuads() const {
        std::vector<const RenderPrim*> quads;
        for (const RenderPrim* prim : Queued())
            if (prim->vertexCount == 4 && prim->vertices[0].z == kLayerQuadDepth) quads.push_back(prim);
        return quads;
    }
    size_t LayerQuadsOfOneFrame() {
        DrawPass();
        const size_t count = LayerQuads().size();
        EndFrame();
        return count;
    }
};

TEST_F(ClassicRingTest, ThePortalOfAnEffectPacketSoundsOpensItsRingsAndLeavesTheWorldWithThem) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    ClientSrand(5);
    CTevEffect* portal = LaunchByPacket(344);
    ASSERT_NE(portal, nullptr) << "the effect packet launches the portal on the monster";
    ASSERT_TRUE(InWorld(portal));
    portal->SetDuration(40);
    const EffectTrace trace = TraceEffect(*mode_.m_world, portal, 60, &sound, &mode_.messages);

    EXPECT_TRUE(trace.ended);
    EXPECT_EQ(trace.passes, 40) << "frames 0 to 39";
    ASSERT_EQ(trace.sounds.size(), 1u);
    const testsupport::TracedSound& wave = trace.sounds[0];
    EXPECT_EQ(wave.name, "effect\\EF_Portal.wav");
    EXPECT_EQ(wave.frame, 0);
    // Beside the listener, on the ground plane but for its height.
    EXPECT_FLOAT_EQ(wave.x, struck_->m_pos.x - PlayerPos().x);
    EXPECT_FLOAT_EQ(wave.y, -150.0f);
    EXPECT_FLOAT_EQ(wave.z, struck_->m_pos.z - PlayerPos().z);

    EXPECT_EQ(trace.LaunchFrames(), std::vector<int32_t>{0});
    ASSERT_EQ(trace.PrimIdsOn(0), std::vector<int32_t>{60});
    const testsupport::TracedPrim& rings = trace.prims[0];
    EXPECT_EQ(rings.lifeFrames, 40);
    EXPECT_EQ(rings.size, 4.0f);
    EXPECT_EQ(rings.renderFlags, 5);
    EXPECT_EQ(rings.textureCount, 1);
    const float heights[4] = {30.0f, 30.0f, 4.0f, 4.0f};
    const float radii[4] = {3.7f, 3.4f, 3.6f, 3.7f};
    const int16_t slopes[4] = {90, 90, 10, 5};
    for (int k = 0; k < 4; ++k) {
        const PrimImage& band = rings.images[k];
        EXPECT_EQ(band.active, 1) << k;
        EXPECT_EQ(band.spin, 360) << k;
        EXPECT_EQ(band.alpha, 0) << k;
        EXPECT_EQ(band.angle, 1400) << k;
        EXPECT_EQ(band.scale, heights[k]) << k;
        EXPECT_EQ(band.reach, radii[k]) << k;
        EXPECT_EQ(band.tilt, slopes[k]) << k;
        EXPECT_GE(band.value, 0) << k;
        EXPECT_LT(band.value, 360) << k;
        EXPECT_TRUE(std::all_of(std::begin(band.marks), std::end(band.marks), [](int8_t m) { return m == 2; }));
    }
    // Its rings were let go with it and leave at their next update.
    Pass();
    EXPECT_EQ(PrimsInWorld(), 0u);
}

TEST_F(ClassicRingTest, ThePortalsRingsRiseTurnAndDrawAsCurtainsAroundIt) {
    CTevEffect* portal = LaunchByPacket(344);
    ASSERT_NE(portal, nullptr);
    portal->SetDuration(80);
    for (int i = 0; i < 10; ++i) Pass();
    const std::vector<CEffectPrim*> prims = Prims(*portal);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& rings = *prims[0];
    EXPECT_EQ(rings.m_pos, portal->m_pos) << "the rings stand where the portal is";
    const PrimImage& outer = rings.m_images[0];
    const int32_t age = outer.counter;
    ASSERT_GT(age, 5);
    ASSERT_LT(age, 15);
    // Every segment of the portal's walls pulses at once: up and down again
    // within 45 frames, fading in by 3 a frame, each wall turning.
    EXPECT_EQ(outer.alpha, 3 * age);
    for (int j : {0, 10, 20}) EXPECT_FLOAT_EQ(outer.values[j], 30.0f * SinDeg(4 * age)) << j;
    EXPECT_FLOAT_EQ(rings.m_images[2].values[4], 4.0f * SinDeg(4 * age));

    // Four closed walls of 20 cells each, in the light blue of the rings'
    // size, at the walls' alpha.
    DrawPass();
    const uint32_t blue = static_cast<uint32_t>(3 * age) << 24 | 0x006464FFu;
    EXPECT_EQ(QueuedWithColour(blue), 4u * 40u);
    EndFrame();
    for (int i = 0; i < 40; ++i) Pass();
    EXPECT_EQ(rings.m_images[0].values[10], 0.0f) << "fallen back to the ground";
}

TEST_F(ClassicRingTest, LayersStepTheirKeysAndDrawAsQuadsAboutTheOwnersAnchor) {
    // Layer 1: a square keyed at frame 5; layer 2 the same square turned a
    // quarter (256 of 1024), also from frame 5. Layer 0 is never drawn.
    CEZKeyFrame square = StrSquareKey(5, 320.0f, 240.0f, 4.0f);
    CEZKeyFrame turned = square;
    turned.rz = 256.0f;
    turned.crR = 10.0f;
    turned.crG = 20.0f;
    turned.crB = 30.0f;
    turned.crA = 128.0f;
    WriteEffectStr("SafetyWall.str", 20, {{{"layer0"}, {StrSquareKey(0, 0.0f, 0.0f, 1.0f)}},
                                          {{"square"}, {square}}, {{"square"}, {turned}}});
    CTevEffect* wall = LaunchByPacket(315);
    ASSERT_NE(wall, nullptr);
    for (int32_t frame = 0; frame < 5; ++frame) {
        Pass();
        EXPECT_EQ(LayerQuadsOfOneFrame(), 0u) << "not started on frame " << frame;
    }
    Pass();
    DrawPass();
    const std::vector<const RenderPrim*> quads = LayerQuads();
    ASSERT_EQ(quads.size(), 2u) << "layers 1 and 2 on frame 5";
    // Told apart by their colours: white, and the turned layer's own.
    const auto withColour = [&quads](uint32_t diffuse) -> const RenderPrim* {
        for (const RenderPrim* quad : quads)
            if (quad->vertices[0].diffuse == diffuse) return quad;
        return nullptr;
    };
    const RenderPrim* plainQuad = withColour(0xFFFFFFFFu);
    const RenderPrim* quarterQuad = withColour(0x800A141Eu);
    ASSERT_NE(plainQuad, nullptr);
    ASSERT_NE(quarterQuad, nullptr);

    float px = 0.0f, py = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(struck_->m_pos, mode_.m_view->m_viewMatrix, &px, &py, &rhw);
    const float s = g_renderer->GetScreenScale(rhw);
    const float anchorY = py - 80.0f;
    // The square: A, B, C, D at the corners (-4, 4), (-4, -4), (4, 4),
    // (4, -4) about the anchor, 80 above the owner's projected place.
    const float cornerX[4] = {-4.0f, -4.0f, 4.0f, 4.0f}, cornerY[4] = {4.0f, -4.0f, 4.0f, -4.0f};
    const float u[4] = {0.0f, 0.0f, 1.0f, 1.0f}, v[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    const RenderPrim& plain = *plainQuad;
    // The texture files are missing: a stand-in texture is drawn.
    const CTexture* texture = plain.texture;
    EXPECT_NE(texture, nullptr);
    const bool sized = texture && texture->m_width > 0 && texture->m_height > 0;
    const float uScale = sized ? static_cast<float>(texture->m_usedWidth) / static_cast<float>(texture->m_width) : 1.0f;
    const float vScale = sized ? static_cast<float>(texture->m_usedHeight) / static_cast<float>(texture->m_height) : 1.0f;
    for (int c = 0; c < 4; ++c) {
        const TLVertex& vertex = plain.vertices[c];
        EXPECT_NEAR(vertex.x, px + cornerX[c] * s, 1e-3f) << c;
        EXPECT_NEAR(vertex.y, anchorY + cornerY[c] * s, 1e-3f) << c;
        EXPECT_FLOAT_EQ(vertex.u, u[c] * uScale) << c;
        EXPECT_FLOAT_EQ(vertex.v, v[c] * vScale) << c;
        EXPECT_FLOAT_EQ(vertex.rhw, rhw) << c;
        EXPECT_EQ(vertex.diffuse, 0xFFFFFFFFu) << c;
    }
    EXPECT_EQ(plain.srcBlend, 5u);
    EXPECT_EQ(plain.destBlend, 2u);
    // A quarter turn carries (x, y) to (-y, x) and takes the layer's colour.
    const RenderPrim& quarter = *quarterQuad;
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(quarter.vertices[c].x, px - cornerY[c] * s, 1e-3f) << c;
        EXPECT_NEAR(quarter.vertices[c].y, anchorY + cornerX[c] * s, 1e-3f) << c;
        EXPECT_EQ(quarter.vertices[c].diffuse, 0x800A141Eu) << c;
    }
    EndFrame();

    // While the screen is turned upside down the layers mirror about the
    // owner's projected height.
    g_screenEffectCounter = 10;
    g_screenEffectMode = 2;
    DrawPass();
    const std::vector<const RenderPrim*> mirrored = LayerQuads();
    ASSERT_EQ(mirrored.size(), 2u);
    const auto white = std::find_if(mirrored.begin(), mirrored.end(),
                                    [](const RenderPrim* quad) { return quad->vertices[0].diffuse == 0xFFFFFFFFu; });
    ASSERT_NE(white, mirrored.end());
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR((*white)->vertices[c].y, 2.0f * py - anchorY - cornerY[c] * s, 1e-3f) << c;
    EndFrame();
    g_screenEffectCounter = 0;
    g_screenEffectMode = 0;

    // Effects switched off hide the layers unless the effect is always drawn.
    mode_.m_effectsOn = 0;
    EXPECT_EQ(LayerQuadsOfOneFrame(), 0u);
    wall->m_forceRender = true;
    EXPECT_EQ(LayerQuadsOfOneFrame(), 2u);
    mode_.m_effectsOn = 1;
}

TEST_F(ClassicRingTest, TextureFramesStepByTheirAnimationTypeAndThePlayEndsAfterItsRepeats) {
    // Each layer: a set key at frame 0 with its texture frame, a change key
    // of the same frame that steps it, and a last key at frame 30.
    auto stepping = [](float first, int32_t type, float step) {
        CEZKeyFrame set = StrSquareKey(0, 320.0f, 240.0f, 4.0f);
        set.aniframe = first;
        CEZKeyFrame change;
        change.frame = 0;
        change.kind = 1;
        change.anitype = type;
        change.anidelta = step;
        CEZKeyFrame last = set;
        last.frame = 30;
        return std::vector<CEZKeyFrame>{set, change, last};
    };
    const std::vector<std::string> eight = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};
    WriteEffectStr("SafetyWall.str", 31,
                   {{{}, {}},
                    {eight, stepping(6.0f, 2, 0.5f)},
                    {eight, stepping(6.0f, 3, 3.0f)},
                    {eight, stepping(1.0f, 4, 3.0f)},
                    {{}, stepping(0.0f, 3, 3.0f)},   // no textures: nothing to wrap by
                    {{"one"}, stepping(0.0f, 5, 1.0f)}});  // one texture: no back and forth
    CTevEffect* wall = struck_->LaunchEffect(315, C3dVector{}, 0.0f);
    ASSERT_NE(wall, nullptr);
    wall->SetDuration(200);
    Pass();
    Pass();
    EXPECT_FLOAT_EQ(wall->m_strLayerState[1].aniframe, 6.5f);
    EXPECT_FLOAT_EQ(wall->m_strLayerState[2].aniframe, 1.0f) << "6 + 3 wraps past 8 to 1";
    EXPECT_FLOAT_EQ(wall->m_strLayerState[3].aniframe, 6.0f) << "1 - 3 wraps below 0 to 6";
    EXPECT_FLOAT_EQ(wall->m_strLayerState[4].aniframe, 3.0f);
    EXPECT_FLOAT_EQ(wall->m_strLayerState[5].aniframe, 0.0f);
    // 7.0 and 7.5 on frames 2 and 3; 8 would pass the last texture: 7.
    for (int pass = 0; pass < 3; ++pass) Pass();
    EXPECT_FLOAT_EQ(wall->m_strLayerState[1].aniframe, 7.0f) << "held below 8";

    // The play: the last keys are used up on frame 30; with no repeats left
    // the next step answers false.
    wall->m_strRepeatLimit = 0;
    while (wall->m_frame < 31) Pass();
    EXPECT_FALSE(wall->UpdateStrAnimation(0.0f, -80.0f, 0.0f));
    EXPECT_EQ(wall->m_strAnchorMoved, 0);
    wall->m_strRepeatCount = 0;
    wall->m_strRepeatLimit = 1;
    EXPECT_TRUE(wall->UpdateStrAnimation(0.0f, -20.0f, 0.0f)) << "one repeat starts it over";
    EXPECT_EQ(wall->m_frame, 0);
    EXPECT_EQ(wall->m_strAnchorMoved, 1);
}

TEST_F(ClassicRingTest, TextureFrameTypesNeverDivideByAnEmptyOrSingleTextureList) {
    struct Case {
        int32_t type;
        int32_t textures;
        float first, step;
        int32_t since;
        float expected;
    } cases[] = {
        {1, 8, 2.0f, 0.0f, 0, 5.0f},   // adds the key's own frame (3)
        {2, 8, 7.5f, 0.5f, 0, 7.0f},  {3, 8, 6.0f, 3.0f, 0, 1.0f}, {4, 8, 1.0f, 3.0f, 0, 6.0f},
        {5, 5, 0.0f, 1.0f, 6, 2.0f},  // 6 frames on four steps each way: back at 2
        {2, 0, 0.0f, 1.0f, 0, -1.0f}, {3, 0, 5.0f, 1.0f, 0, 6.0f}, {4, 0, 0.0f, 1.0f, 0, -1.0f},
        {5, 1, 0.0f, 1.0f, 9, 0.0f},  {5, 0, 0.0f, 1.0f, 9, 0.0f}, {7, 8, 4.0f, 1.0f, 0, 4.0f},
    };
    for (const Case& c : cases) {
        CEZKeyFrame key;
        key.kind = 1;
        key.anitype = c.type;
        key.anidelta = c.step;
        key.aniframe = 3.0f;
        EXPECT_FLOAT_EQ(strlayers::AnimateTextureIndex(c.first, key, c.textures, c.since), c.expected)
            << c.type << " " << c.textures;
    }
    // A step that is no number gives a texture frame all the same.
    CEZKeyFrame key;
    key.anitype = 5;
    key.anidelta = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isfinite(strlayers::AnimateTextureIndex(0.0f, key, 8, 3)));
}

TEST_F(ClassicRingTest, MessagesSetLevelsFixedValuesTargetsAndLetPrimitivesGo) {
    CTevEffect* effect = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    struct LevelCase {
        int64_t value;
        int32_t level;
    } levels[] = {{70, 50}, {12, 12}, {int64_t{1} << 32 | 9, 9}};
    for (const LevelCase& c : levels) {
        effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, c.value);
        EXPECT_EQ(effect->m_level, c.level) << c.value;
    }
    // An id with anything in its upper half is no message of the effect's.
    effect->SendMsg(nullptr, int64_t{1} << 32 | CTevEffect::MSG_LEVEL, 3);
    EXPECT_EQ(effect->m_level, 9);

    effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 65535, 243, 33);
    EXPECT_EQ(effect->GetDuration(), 33);
    EXPECT_EQ(effect->m_level, 9) << "the fixed values leave the level";
    effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 65535, 128);
    EXPECT_EQ(effect->m_copyColour.green, 150.0f);
    effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 65534, 130);
    EXPECT_EQ(effect->m_copyColour.red, -2.0f);
    const float start[3] = {1.0f, 2.0f, 3.0f};
    effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 65535, 1058, reinterpret_cast<int64_t>(start));
    EXPECT_EQ(effect->m_targetPos.z, 3.0f);
    EXPECT_EQ(effect->GetDuration(), 20);

    const float target[3] = {7.0f, -8.0f, 9.0f}, second[3] = {1.0f, 1.0f, 2.0f};
    effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<int64_t>(target),
                    reinterpret_cast<int64_t>(second));
    EXPECT_EQ(effect->m_targetPos.y, -8.0f);
    EXPECT_EQ(effect->m_targetPos2.z, 2.0f);
    effect->SendMsg(nullptr, CTevEffect::MSG_DURATION, 77);
    EXPECT_EQ(effect->GetDuration(), 77);

    // 25 from a primitive that is not the effect's changes nothing; with a
    // flag it lets every primitive go.
    CEffectPrim* a = effect->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    CEffectPrim* b = effect->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    CTevEffect* other = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
    CEffectPrim* stranger = other->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    effect->SendMsg(stranger, CTevEffect::MSG_PRIM_GONE, 0);
    EXPECT_EQ(effect->GetPrimList().size(), 2u);
    effect->SendMsg(nullptr, CTevEffect::MSG_PRIM_GONE, 1);
    EXPECT_TRUE(effect->GetPrimList().empty());
    EXPECT_EQ(a->m_owner, nullptr);
    EXPECT_EQ(b->m_owner, nullptr);
    EXPECT_EQ(stranger->m_owner, other);
}

TEST_F(ClassicRingTest, CastingRingsAndMagicCirclesTakeTheirKindsAndKeepTheirEffectAlive) {
    struct Case {
        const char* what;
        int32_t duration;
        int32_t kind;
        int32_t endAfter;
        float size;
        std::vector<int16_t> alphas, ages;
        std::vector<float> heights;
    } cases[] = {
        {"short", 30, 1, 56, 8.0f, {0, 0, 0, 0}, {0, -5, -10, -15}, {20.0f, 19.0f, 18.0f, 17.0f}},
        {"long", 100, 1, 100, 8.0f, {180, 135, 90, 45}, {0, 0, 0, 0}, {20.0f, 19.0f, 18.0f, 17.0f}},
        {"soft", 100, 22, 100, 26.0f, {180, 135, 90, 45}, {0, 0, 0, 0}, {15.0f, 14.0f, 13.0f, 12.0f}},
        {"kind 2", 100, 2, 100, 5.0f, {180, 135, 90, 45}, {0, 0, 0, 0}, {25.0f, 24.0f, 23.0f, 22.0f}},
    };
    for (const Case& c : cases) {
        CTevEffect* effect = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        effect->SetDuration(c.duration);
        tevroutines::LaunchTexturePrim(*effect, 45, "effect\\ring_yellow.tga", c.kind);
        EXPECT_EQ(effect->GetDuration(), c.endAfter) << c.what;
        ASSERT_EQ(effect->GetPrimList().size(), 1u) << c.what;
        const CEffectPrim& rings = *effect->GetPrimList().front();
        EXPECT_EQ(rings.m_primId, 30) << c.what;
        EXPECT_EQ(rings.m_size, c.size) << c.what;
        EXPECT_EQ(rings.m_lifeFrames, c.endAfter) << c.what;
        const int16_t starts[4] = {180, 270, 0, 90};
        for (int k = 0; k < 4; ++k) {
            const PrimImage& ring = rings.m_images[k];
            EXPECT_EQ(ring.alpha, c.alphas[k]) << c.what << k;
            EXPECT_EQ(ring.counter, c.ages[k]) << c.what << k;
            EXPECT_EQ(ring.scale, c.heights[k]) << c.what << k;
            EXPECT_EQ(ring.value, starts[k]) << c.what << k;
            EXPECT_EQ(ring.angle, c.kind) << c.what << k;
            EXPECT_EQ(ring.reach, 4.1f) << c.what << k;
        }
        // On any later frame it only follows the owner.
        effect->m_frame = 3;
        tevroutines::LaunchTexturePrim(*effect, 25, "effect\\ring_yellow.tga", c.kind);
        EXPECT_EQ(effect->GetPrimList().size(), 1u) << c.what;
        struck_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_ALL);
    }

    // The magic circle: "!" picks the pulsing primitive without a size,
    // kind 3 the plain one that animates only its tall ring.
    CTevEffect* host = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(host, nullptr);
    tevroutines::LaunchMagicCirclePrim(*host, "effect\\Magic_Green.tga", '!');
    tevroutines::LaunchMagicCirclePrim(*host, "effect\\ring_black.tga", 3);
    ASSERT_EQ(host->GetPrimList().size(), 2u);
    EXPECT_EQ(host->GetPrimList().front()->m_primId, 25);
    EXPECT_EQ(host->GetPrimList().front()->m_size, 0.0f);
    EXPECT_EQ(host->GetPrimList().back()->m_primId, 23);
    EXPECT_EQ(host->GetPrimList().back()->m_size, 3.0f);
    EXPECT_EQ(host->GetPrimList().back()->m_images[3].scale, 250.0f);
    struck_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_ALL);

    // The black circle's row keeps a short effect 70 frames.
    const EffectTrace circle = RunEffect(*mode_.m_world, *struck_, 172, 200, 3, nullptr, nullptr, 30);
    EXPECT_TRUE(circle.ended);
    EXPECT_EQ(circle.passes, 70);
    EXPECT_EQ(circle.PrimIdsOn(0), std::vector<int32_t>{23});
}

TEST_F(ClassicRingTest, RingRoutinesLaunchOnTheirScheduledFramesOnly) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t effectId;
        int32_t duration;
        std::vector<int32_t> launchFrames;
        std::vector<int32_t> firstPrims;
        std::vector<std::pair<int32_t, std::string>> waves;  // (frame, name) of the routine's own
    } cases[] = {
        // Ten rings on frames 27 to 54 however long the effect runs.
        {339, 1000, {27, 30, 33, 36, 39, 42, 45, 48, 51, 54}, {73},
         {{20, "permeter_attack.wav"}, {30, "effect\\EF_MagnumBreak.wav"}}},
        // The glass walls: variant 0 (754) on 0, 30 and 60, variant 1 (883)
        // on 0 and 30.
        // Both open a set of ripples first (883 after its tree).
        {754, 100, {0, 30, 60}, {63, 60}, {{30, "effect\\EF_GlassWall.wav"}}},
        {883, 100, {0, 30}, {160, 63, 60}, {{30, "effect\\EF_GlassWall.wav"}}},
        // The readied portal's ripples open once; its sound comes every 14th.
        {316, 90, {0}, {63}, {{0, "effect\\EF_ReadyPortal.wav"}, {14, "effect\\EF_ReadyPortal.wav"},
         {28, "effect\\EF_ReadyPortal.wav"}, {42, "effect\\EF_ReadyPortal.wav"}, {56, "effect\\EF_ReadyPortal.wav"},
         {70, "effect\\EF_ReadyPortal.wav"}, {84, "effect\\EF_ReadyPortal.wav"}}},
        // The heal circle of variant 1 (320) stops its bubbles after 24.
        {320, 100, {0, 6, 12, 18, 24}, {60}, {{0, "_heal_effect.wav"}}},
        {312, 100, {0, 6, 12, 18, 24, 30, 36, 42, 48}, {60}, {{0, "_heal_effect.wav"}}},
        // Variant 1 of the blessing (325): the rings, the second rings on
        // frame 1, bubbles every 6th frame and on frames 2, 11, ..., 47.
        {325, 100, {0, 1, 2, 6, 11, 12, 18, 20, 24, 29, 30, 36, 38, 42, 47, 48}, {60}, {{0, "_heal_effect.wav"}}},
        // The heart: 20 rings on its first frame, none after.
        {343, 100, {0}, std::vector<int32_t>(20, 110), {{0, "effect\\EF_BeginSpell.wav"}}},
        {317, 100, {0, 1, 2}, {60}, {}},
        {561, 100, {0, 2}, {60}, {}},
        {939, 100, {0, 1, 2, 3}, {169}, {}},
        {454, 100, {0}, {30, 30}, {{0, "effect\\EF_BeginSpell.wav"}}},
        {826, 100, {0}, {30, 30}, {}},
        {226, 100, {0}, {34, 37}, {{0, "effect\\cru_grand cross.wav"}}},
        {488, 100, {0}, {108, 108}, {}},
        {537, 100, {0}, {118}, {{0, "effect\\EF_FireWall.wav"}}},
        {231, 100, {0}, {41}, {}},
        {514, 100, {0}, {113}, {}},
        {650, 100, {0}, {26, 26, 28, 23}, {}},
        {620, 100, {0}, {36}, {}},
        {222, 100, {0}, {24}, {}},
    };
    const std::vector<std::string> ownWaves = {"permeter_attack.wav",      "effect\\EF_MagnumBreak.wav",
                                               "effect\\EF_GlassWall.wav", "_heal_effect.wav",
                                               "effect\\EF_BeginSpell.wav", "effect\\cru_grand cross.wav",
                                               "effect\\EF_FireWall.wav",  "effect\\EF_ReadyPortal.wav"};
    // Long enough to see that nothing comes after the last launch.
    constexpr int32_t kPasses = 90;
    for (const Case& c : cases) {
        const EffectTrace trace =
            RunEffect(*mode_.m_world, *struck_, c.effectId, kPasses, 11, &sound, nullptr, c.duration);
        EXPECT_EQ(trace.LaunchFrames(), c.launchFrames) << c.effectId;
        EXPECT_EQ(trace.PrimIdsOn(c.launchFrames.front()), c.firstPrims) << c.effectId;
        std::vector<std::pair<int32_t, std::string>> waves;
        for (const testsupport::TracedSound& s : trace.sounds)
            if (std::find(ownWaves.begin(), ownWaves.end(), s.name) != ownWaves.end()) waves.emplace_back(s.frame, s.name);
        EXPECT_EQ(waves, c.waves) << c.effectId;
    }

    // The glass walls' ripples come again every 100 frames, on top of the
    // last; the rings of a set rise one after another.
    const EffectTrace walls = RunEffect(*mode_.m_world, *struck_, 754, 210, 11, nullptr, nullptr, 250);
    EXPECT_EQ(walls.PrimIdsOn(100), std::vector<int32_t>{63});
    EXPECT_EQ(walls.PrimIdsOn(200), std::vector<int32_t>{63});
    EXPECT_TRUE(walls.PrimIdsOn(50).empty());
    const testsupport::TracedPrim& ripples = walls.prims[0];
    EXPECT_EQ(ripples.size, 16.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ripples.images[k].value, 25 * k) << k;
        EXPECT_EQ(ripples.images[k].tilt, 2 + k) << k;
        EXPECT_EQ(ripples.images[k].scale, 6.001f) << k;
    }
    EXPECT_EQ(ripples.images[3].active, 0);
    EXPECT_EQ(ripples.images[3].angle, 1);

    // The blue circle of 253 (variant 2) opens its rings and nothing else,
    // with no heal sound of its own.
    const EffectTrace blue = RunEffect(*mode_.m_world, *struck_, 253, 60, 11, &sound, nullptr, 100);
    EXPECT_EQ(blue.LaunchFrames(), std::vector<int32_t>{0});
    EXPECT_TRUE(std::none_of(blue.sounds.begin(), blue.sounds.end(),
                             [](const testsupport::TracedSound& s) { return s.name == "_heal_effect.wav"; }));

    // 939's later sets start wider: on frame 2 the second ring's base is 5,
    // the fourth's 6, and the radius lies within 2 of it.
    const EffectTrace relaunched = RunEffect(*mode_.m_world, *struck_, 939, 4, 11, nullptr, nullptr, 100);
    ASSERT_EQ(relaunched.prims.size(), 4u);
    const testsupport::TracedPrim& third = relaunched.prims[2];
    EXPECT_EQ(third.images[1].points[1].x, 5.0f);
    EXPECT_EQ(third.images[3].points[1].x, 6.0f);
    EXPECT_GE(third.images[1].reach, 5.0f);
    EXPECT_LE(third.images[0].reach, 2.0f * 2 + 0.5f);
}

TEST_F(ClassicRingTest, RippleAndCloudRingsStayWhereTheyWereMadeAndTheHealCircleStartsOver) {
    // 561 never follows its owner; 317 takes its place once, on frame 1.
    for (int32_t id : {561, 317}) {
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        const C3dVector made = effect->m_pos;
        Pass();
        struck_->m_pos.x += 10.0f;
        Pass();
        Pass();
        EXPECT_FLOAT_EQ(effect->m_pos.x, id == 317 ? struck_->m_pos.x : made.x) << id;
        struck_->m_pos.x -= 10.0f;
        struck_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_ALL);
        Pass();
    }

    // 200 started over runs until stopped, opening its rings again.
    CTevEffect* circle = struck_->LaunchEffect(200, C3dVector{}, 0.0f);
    ASSERT_NE(circle, nullptr);
    Pass();
    EXPECT_EQ(circle->GetPrimList().size(), 1u);
    circle->m_frame = 99999998;
    Pass();
    EXPECT_EQ(circle->GetDuration(), CTevEffect::kEndless);
    EXPECT_EQ(circle->m_frame, 1);
    EXPECT_EQ(circle->GetPrimList().size(), 2u);
    // Set at 120, one update in.
    EXPECT_EQ(circle->GetPrimList().back()->m_images[0].alpha, 130);
}


TEST_F(ClassicRingTest, TheYellowRingsSetUpTheirFourRingsUnlessCalledBare) {
    for (const int32_t bare : {0, 1}) {
        CTevEffect* effect = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        effect->SetDuration(CTevEffect::kEndless);
        tevroutines::ProcessEffect248(*effect, "effect\\ring_yellow.tga", bare);
        const std::vector<CEffectPrim*> rings = PrimsOf(*effect, 41);
        ASSERT_EQ(rings.size(), 1u) << bare;
        EXPECT_EQ(rings[0]->m_size, 5.0f);
        for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
            const PrimImage& ring = rings[0]->m_images[k];
            EXPECT_EQ(ring.active, bare ? 0 : 1) << bare << k;
            EXPECT_EQ(ring.counter, bare ? 0 : 200) << bare << k;
            EXPECT_FLOAT_EQ(ring.reach, bare ? 0.0f : 6.0f + 0.5f * static_cast<float>(k)) << bare << k;
            EXPECT_EQ(ring.tilt, bare ? 0 : 83 - k) << bare << k;
        }
    }
}

TEST_F(ClassicRingTest, CloudRingsFunnelsAndCylindersSetUpTheirRingsByKind) {
    // 389's cloud rings by kind: the row's kind 0, and kind 2 as the storms
    // call it.
    const EffectTrace clouds = RunEffect(*mode_.m_world, *struck_, 389, 2, 3);
    ASSERT_EQ(clouds.PrimIdsOn(0), std::vector<int32_t>{62});
    EXPECT_EQ(clouds.prims[0].size, 5.0f);
    const float smallHeights[4] = {5, 7, 9, 11};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(clouds.prims[0].images[k].scale, smallHeights[k]) << k;
        EXPECT_EQ(clouds.prims[0].images[k].angle, 1) << k;
        EXPECT_GE(clouds.prims[0].images[k].reach, 4.5f) << k;
    }
    CTevEffect* storm = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(storm, nullptr);
    tevroutines::ProcessEffect389(*storm, 2);
    ASSERT_FALSE(storm->GetPrimList().empty());
    const CEffectPrim& wide = *storm->GetPrimList().back();
    const float wideHeights[4] = {48, 43, 38, 33}, wideRadii[4] = {14, 12, 10, 8};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(wide.m_images[k].scale, wideHeights[k]) << k;
        EXPECT_EQ(wide.m_images[k].reach, wideRadii[k]) << k;
        EXPECT_EQ(wide.m_images[k].angle, 2) << k;
    }

    // 552's walls travel from the target; a raised second target narrows them.
    for (float raised : {0.0f, 0.5f}) {
        CTevEffect* walls = struck_->LaunchEffect(552, C3dVector{}, 0.0f);
        ASSERT_NE(walls, nullptr);
        walls->m_targetPos = {1.0f, 2.0f, 3.0f};
        walls->m_targetPos2 = {0.0f, raised, 0.0f};
        const EffectTrace trace = TraceEffect(*mode_.m_world, walls, 1);
        ASSERT_EQ(trace.PrimIdsOn(0), std::vector<int32_t>{121});
        const float first = raised == 0.0f ? 3.4f : 2.4f;
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(trace.prims[0].images[k].reach, first + 0.2f * k) << raised;
        EXPECT_EQ(trace.prims[0].images[3].active, 0);
    }

    // 880: two cylinders of 27 numbered bubbles, the second 20 fainter, and
    // the effect kept for 100 frames at least.
    const EffectTrace bubbles = RunEffect(*mode_.m_world, *struck_, 880, 200, 3, nullptr, nullptr, 10);
    EXPECT_EQ(bubbles.passes, 100);
    ASSERT_EQ(bubbles.PrimIdsOn(0), (std::vector<int32_t>{158, 158}));
    const int16_t alphas[2][4] = {{180, 135, 90, 45}, {160, 115, 70, 25}};
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(bubbles.prims[c].textureCount, 27);
        EXPECT_EQ(bubbles.prims[c].size, 4.0f);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(bubbles.prims[c].images[k].alpha, alphas[c][k]) << c << k;
    }

    // 321: the glow and a spark on frame 0, the funnels on 1 and 2, a spark
    // every 10 frames.
    const EffectTrace funnel = RunEffect(*mode_.m_world, *struck_, 321, 25, 3, nullptr, nullptr, 100);
    EXPECT_EQ(funnel.LaunchFrames(), (std::vector<int32_t>{0, 1, 2, 10, 20}));
    EXPECT_EQ(funnel.PrimIdsOn(0), (std::vector<int32_t>{12, 7}));
    EXPECT_EQ(funnel.prims[0].renderFlags, 5) << "the glow blends as the other rings do";
    EXPECT_EQ(funnel.PrimIdsOn(1), std::vector<int32_t>{65});
    EXPECT_EQ(funnel.PrimIdsOn(2), std::vector<int32_t>{65});
    EXPECT_EQ(funnel.PrimIdsOn(20), std::vector<int32_t>{7});

    // 1286: four note cylinders with a casting sound each on frame 0, 120
    // frames whatever its own duration.
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    const EffectTrace notes = RunEffect(*mode_.m_world, *struck_, 1286, 300, 3, &sound, nullptr, 50);
    EXPECT_EQ(notes.passes, 120);
    EXPECT_EQ(notes.PrimIdsOn(0), (std::vector<int32_t>{173, 173, 173, 173}));
    int32_t castingSounds = 0;
    for (const testsupport::TracedSound& wave : notes.sounds) {
        if (wave.name != "effect\\EF_BeginSpell.wav") continue;
        ++castingSounds;
        EXPECT_EQ(wave.frame, 0);
        EXPECT_FLOAT_EQ(wave.y, -100.0f);
    }
    EXPECT_EQ(castingSounds, 4);
    EXPECT_EQ(notes.prims[2].images[0].reach, 8.0f);
    EXPECT_EQ(notes.prims[0].textureCount, 9);
}

}  // namespace
}  // namespace effecttest
