// The effect-file particle in the running game mode's camera: key frames,
// play control, texture animation and the layer quads it hands on.
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "effect/ez2strparticle.h"
#include "effect_fixture.h"
#include "resource/resmgr.h"
#include "support/image_writer.h"
#include "support/media_writer.h"

namespace effecttest {
namespace {

// A set key at `frame` with the usual quad corners (20 x 20 about the
// canvas centre), full texture and opaque white.
CEZKeyFrame SetKey(int32_t frame) { return StrSquareKey(frame, 320.0f, 240.0f, 10.0f); }
// A change key at `frame`: kind 1 makes its values amounts added to the layer's state on each
// later frame, not the state itself. With x at 2, a layer set to 320 goes to 322 on the next frame
// and 324 on the one after. Callers fill in just the fields they want to move.
CEZKeyFrame ChangeKey(int32_t frame) {
    CEZKeyFrame k;
    k.frame = frame;
    k.kind = 1;
    return k;
}

// The quads handed on since the last clear, in the order of the calls. The lists are file-wide
// because the draw callback is a plain function with no argument for a test's own data. The
// pointers are borrowed, so tests read them before the particle is freed.
std::vector<const RenderPrim*> g_handed;
std::vector<int32_t> g_handedFlags;
// Pushes to both lists together, so index i in one belongs to index i in the other.
void RecordLayer(RenderPrim* prim, int32_t flags) {
    g_handed.push_back(prim);
    g_handedFlags.push_back(flags);
}

// Play makes and loads a particle, the test calls Step for each frame and RenderLayers when it
// wants quads, and FreeParticle gives the particle back. Step hands on no quads itself, so the
// lists stay empty until RenderLayers runs.
class StrParticleTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        // The lists outlive a test, so quads left by an earlier one would be counted here.
        g_handed.clear();
        g_handedFlags.clear();
        const auto bmp = WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x808080));
        // spark.bmp goes into two folders, so the folder test can tell from the texture's name
        // which one was taken.
        for (const char* path : {"data/texture/effect/spark.bmp", "data/texture/effect/ring.bmp",
                                 "data/texture/effect/new_comet/new_comet/spark.bmp"})
            dir_.Write(path, std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    }
    // Returns null if no particle could be allocated; otherwise the caller has to free it. Load
    // plays nothing yet: the first Step shows frame 0, so play controls can still be set in
    // between.
    CEZ2STRParticle* Play(const std::string& name) {
        CEZ2STRParticle* p = AllocEZ2STRParticle(PlayerPos().x, PlayerPos().y, PlayerPos().z, 5);
        if (!p) return nullptr;
        p->m_drawCallback = &RecordLayer;
        p->Load(name);
        return p;
    }
    // Steps until the particle ends (at most `limit`); the count of true steps.
    static int StepsUntilEnd(CEZ2STRParticle* p, int limit = 1000) {
        int n = 0;
        while (n < limit && p->Step(0.0f, -80.0f, 0.0f)) ++n;
        // The step that returns false is not counted, so a four-frame play gives 4. A result equal
        // to `limit` means no end was seen.
        return n;
    }
};

// A keyless layer 0 and a layer with a set key, a change key of the same
// frame and a last set key at frame 3.
std::vector<StrKeyedLayer> RampLayers() {
    // This key shares frame 0 with the set key. The set key alone decides frame 0, and the change
    // is first added on frame 1: x runs 320, 322, 324 and alpha 255, 245, 235.
    CEZKeyFrame step = ChangeKey(0);
    step.x = 2.0f;
    step.crA = -10.0f;
    // Puts x at 400 and alpha back at 255 on frame 3. No change key follows it, so the layer is
    // finished once this frame has played.
    CEZKeyFrame last = SetKey(3);
    last.x = 400.0f;
    return {{{"spark"}, {}}, {{"spark"}, {SetKey(0), step, last}}};
}

TEST_F(StrParticleTest, KeysSetChangeAndEndALayerFrameByFrame) {
    WriteEffectStr("ramp.str", 4, RampLayers());
    CEZ2STRParticle* p = Play("ramp.str");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->m_strRes, nullptr);
    // Counts the layers that have to finish before a play can end; here that is layer 1 alone.
    EXPECT_EQ(p->m_finishCount, 1) << "a keyless layer 0 needs no finishing";
    // Frames 0 to 2 are the set key plus zero, one and two changes, and frame 3 is the last set
    // key. The values are whole numbers that a float holds exactly, so plain equality will do.
    const float expectedX[] = {320.0f, 322.0f, 324.0f, 400.0f};
    const float expectedAlpha[] = {255.0f, 245.0f, 235.0f, 255.0f};
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(p->Step(0.0f, -80.0f, 0.0f)) << frame;
        EXPECT_TRUE(p->m_layerShown[1]) << frame;
        EXPECT_FALSE(p->m_layerShown[0]) << frame;
        EXPECT_EQ(p->m_layerState[1].x, expectedX[frame]) << frame;
        EXPECT_EQ(p->m_layerState[1].crA, expectedAlpha[frame]) << frame;
    }
    // -1 marks a layer that has run past its last key. The finished count has now reached
    // m_finishCount, which lets the next Step end the play.
    EXPECT_EQ(p->m_keyIndex[1], -1);
    EXPECT_EQ(p->m_finishedLayers, 1);
    EXPECT_FALSE(p->Step(0.0f, -80.0f, 0.0f)) << "the play ended, no repeats";
    EXPECT_EQ(p->m_life, -1.0f);
    EXPECT_FALSE(p->Step(0.0f, -80.0f, 0.0f)) << "an ended particle stays ended";
    FreeParticle(p);
}

TEST_F(StrParticleTest, StartDelayRepeatsLoopAndEndCountdown) {
    WriteEffectStr("ramp.str", 4, RampLayers());
    struct Case {
        const char* what;
        int32_t startDelay, repeats, countdown;
        bool loop;
        // Plays follow each other with no step lost: two repeats give 3 * 4 = 12. The delay adds
        // its 7 waits to 4 frames, and the countdown stops the particle after 11 steps, three
        // frames into the third play, with repeats still left. The loop case relies on 1000 being
        // the default limit of StepsUntilEnd.
        int expectedSteps;  // true steps before the end; 1000: never ends
    } cases[] = {
        {"one play", 0, 0, 0, false, 4},
        {"delay 100: seven waits", 100, 0, 0, false, 11},
        {"two repeats: three plays", 0, 2, 0, false, 12},
        {"loop", 0, 0, 0, true, 1000},
        {"countdown 170 over repeats and restarts", 0, 50, 170, false, 11},
    };
    for (const Case& c : cases) {
        CEZ2STRParticle* p = Play("ramp.str");
        ASSERT_NE(p, nullptr);
        p->m_startDelay = c.startDelay;
        p->m_repeatsLeft = c.repeats;
        p->m_endCountdown = c.countdown;
        p->m_loopForever = c.loop;
        if (c.startDelay > 0) {
            // A waiting step returns true like a played one, so the frame counter and the hidden
            // layer have to show that nothing has played yet.
            for (int i = 0; i < 7; ++i) ASSERT_TRUE(p->Step(0.0f, -80.0f, 0.0f));
            EXPECT_EQ(p->m_frameCounter, 0) << c.what;
            EXPECT_FALSE(p->m_layerShown[1]) << c.what;
            // The eighth step is the first to play a frame.
            ASSERT_TRUE(p->Step(0.0f, -80.0f, 0.0f));
            EXPECT_EQ(p->m_frameCounter, 1) << c.what;
            // The 8 are the seven waits and the first frame, already stepped above; three more
            // frames make 11.
            EXPECT_EQ(StepsUntilEnd(p) + 8, c.expectedSteps) << c.what;
        } else {
            EXPECT_EQ(StepsUntilEnd(p), c.expectedSteps) << c.what;
        }
        FreeParticle(p);
    }
}

TEST_F(StrParticleTest, ASingleKeyLayerShowsForEverAndNeverFinishes) {
    // The layer's one key sits on frame 1, so frame 0 has nothing to show.
    WriteEffectStr("still.str", 5, {{{}, {}}, {{"spark"}, {SetKey(1)}}});
    CEZ2STRParticle* p = Play("still.str");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Step(0.0f, -80.0f, 0.0f));
    EXPECT_FALSE(p->m_layerShown[1]) << "not before its key's frame";
    // Far past the file's last frame the key still shows, and the play it
    // would have to finish goes on.
    for (int frame = 1; frame < 200; ++frame) {
        ASSERT_TRUE(p->Step(0.0f, -80.0f, 0.0f)) << frame;
        ASSERT_TRUE(p->m_layerShown[1]) << frame;
    }
    // The index stays on the only key and never turns to -1, so the layer is not counted as
    // finished.
    EXPECT_EQ(p->m_keyIndex[1], 0);
    EXPECT_EQ(p->m_finishedLayers, 0);
    EXPECT_NE(p->m_life, -1.0f);
    // Beside a layer that ends, the play still waits for it.
    WriteEffectStr("mixed.str", 4, {{{}, {}}, {{"spark"}, {SetKey(0), ChangeKey(0), SetKey(3)}}, {{"spark"}, {SetKey(0)}}});
    CEZ2STRParticle* mixed = Play("mixed.str");
    ASSERT_NE(mixed, nullptr);
    // The first keyed layer finishes on frame 3 while the second holds its single key, so one of
    // two is finished and all 50 steps return true.
    EXPECT_EQ(StepsUntilEnd(mixed, 50), 50);
    EXPECT_EQ(mixed->m_finishedLayers, 1);
    FreeParticle(mixed);
    FreeParticle(p);
}

TEST_F(StrParticleTest, TextureAnimationModes) {
    struct Case {
        // The first step only sets `start`; each of the `steps` after it applies the mode once.
        // Mode 2 goes 1, 2, 3 and stays there, mode 3 goes 1, 2, 3, 0, 1, 2, mode 4 goes 0, 3, 2,
        // and mode 5 goes 1, 2, 3, 2.
        int32_t mode;
        float start, speed;
        int textures, steps;
        float expected;
    } cases[] = {
        {1, 0.0f, 0.0f, 4, 3, 1.5f},    // the key's index field (0.5) as the step
        {2, 0.0f, 1.0f, 4, 6, 3.0f},    // holds on the last texture
        {3, 0.0f, 1.0f, 4, 6, 2.0f},    // wraps forward
        {4, 1.0f, 1.0f, 4, 3, 2.0f},    // wraps backward into 0..4
        {5, 0.0f, 1.0f, 4, 4, 2.0f},    // back and forth over 0..3
        {5, 0.0f, 1.0f, 1, 3, 0.0f},    // one texture: it stays
        {9, 2.0f, 1.0f, 4, 3, 2.0f},    // unknown: unchanged
    };
    for (const Case& c : cases) {
        CEZKeyFrame first = SetKey(0);
        first.aniframe = c.start;
        CEZKeyFrame change = ChangeKey(0);
        change.anitype = c.mode;
        change.anidelta = c.speed;
        // Only mode 1 may use this value as its step: three times 0.5 gives 1.5. If the other
        // modes added it too, mode 9 would not stay at 2.
        change.aniframe = 0.5f;
        // The case's index makes the name, so no case plays the file of another.
        const std::string name = "anim" + std::to_string(&c - cases) + ".str";
        WriteEffectStr(name, 10, {{{}, {}}, {std::vector<std::string>(c.textures, "spark"), {first, change}}});
        CEZ2STRParticle* p = Play(name);
        ASSERT_NE(p, nullptr);
        // One step more than `steps`, because the first one lands on the set key.
        for (int i = 0; i <= c.steps; ++i) ASSERT_TRUE(p->Step(0.0f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(p->m_layerState[1].aniframe, c.expected) << "mode " << c.mode << " textures " << c.textures;
        FreeParticle(p);
    }
}

TEST_F(StrParticleTest, LayerQuadsAroundTheAnchorScaledTurnedAndColoured) {
    CEZKeyFrame colour = SetKey(0);
    colour.crR = 10.0f;
    colour.crG = 20.0f;
    colour.crB = 30.0f;
    colour.crA = 200.0f;
    colour.srcalpha = 5;
    colour.destalpha = 6;
    colour.mtpreset = 3;
    CEZKeyFrame odd = SetKey(0);
    odd.srcalpha = 99;  // not a blend factor
    odd.destalpha = -4;
    // Not a number, so it cannot be turned into a texture index.
    odd.aniframe = std::nanf("");
    odd.crR = 300.0f;  // channels past 0..255 keep their low 8 bits
    odd.crA = -10.0f;
    WriteEffectStr("quad.str", 2, {{{"spark"}, {SetKey(0)}}, {{"spark"}, {colour}}, {{"spark"}, {odd}}});
    CEZ2STRParticle* p = Play("quad.str");
    ASSERT_NE(p, nullptr);
    p->m_alphaFactor = 0.5f;
    ASSERT_TRUE(p->Step(0.0f, -80.0f, 0.0f));
    const C3dMatrix& viewMatrix = mode_.m_view->m_viewMatrix;
    float cx = 0.0f, cy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(p->m_pos, viewMatrix, &cx, &cy, &rhw);
    // rhw is the reciprocal of the depth, so a positive value puts the anchor in front of the
    // camera; the scale and the expected places below depend on that.
    ASSERT_GT(rhw, 0.0f);
    const float sc = g_renderer->GetScreenScale(rhw);

    // The centre of a quad and its width on the screen.
    const auto centre = [](const RenderPrim* prim) {
        float x = 0.0f, y = 0.0f;
        for (int i = 0; i < 4; ++i) {
            x += prim->vertices[i].x / 4.0f;
            y += prim->vertices[i].y / 4.0f;
        }
        return std::pair<float, float>{x, y};
    };
    struct Case {
        float scale, rotation;
        // The offset grows with the scale factor but not with the screen scale. A turn by 90
        // swings (0, -160) round the anchor to (160, 0), while the turn by -90 is expected to
        // leave the quad where an unturned one lies.
        float dx, dy;  // expected centre from the projected point
    } cases[] = {{1.0f, 0.0f, 0.0f, -80.0f}, {2.0f, 0.0f, 0.0f, -160.0f}, {2.0f, 90.0f, 160.0f, 0.0f},
                 {1.0f, -90.0f, 0.0f, -80.0f}};
    for (const Case& c : cases) {
        // Emptied for each case, so index 0 is layer 1 and index 1 is layer 2 of this render.
        // RenderLayers can run again without a Step between.
        g_handed.clear();
        g_handedFlags.clear();
        p->m_scaleFactor = c.scale;
        p->m_rotationDeg = c.rotation;
        p->RenderLayers(viewMatrix);
        ASSERT_EQ(g_handed.size(), 2u) << "layer 0 is never drawn";
        const RenderPrim* quad = g_handed[0];
        const auto [x, y] = centre(quad);
        EXPECT_NEAR(x, cx + c.dx, 0.01f) << c.scale << " " << c.rotation;
        EXPECT_NEAR(y, cy + c.dy, 0.01f) << c.scale << " " << c.rotation;
        // Corners 0 and 2 lie on the left and right edges, so their x distance is the width only
        // while the quad is unturned.
        if (c.rotation <= 0.0f) {
            EXPECT_NEAR(quad->vertices[2].x - quad->vertices[0].x, 20.0f * sc * c.scale, 0.01f);
        }
    }
    const RenderPrim* quad = g_handed[0];
    EXPECT_EQ(g_handedFlags[0], 5 | 0x20);
    EXPECT_EQ(quad->vertices[0].diffuse, 0x640A141Eu) << "alpha 200 at half";
    EXPECT_EQ(quad->vertices[0].specular, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(quad->vertices[0].z, 3.102122e-05f);
    // Each layer lowers rhw by 0.00001 times its index, so layer 1 loses one such step and layer 2
    // loses two.
    EXPECT_FLOAT_EQ(quad->vertices[0].rhw, rhw - 0.00001f);
    EXPECT_FLOAT_EQ(g_handed[1]->vertices[0].rhw, rhw - 0.00002f);
    EXPECT_EQ(quad->srcBlend, 5u);
    EXPECT_EQ(quad->destBlend, 6u);
    EXPECT_EQ(quad->stagePreset, 3u);
    ASSERT_NE(quad->texture, nullptr);
    EXPECT_EQ(quad->texture->m_name, "effect\\spark.bmp");
    // The image may fill only part of its texture, so the right edge samples at used width over
    // full width, not at 1. The corners run left, left, right, right.
    const float uScale = static_cast<float>(quad->texture->m_usedWidth) / quad->texture->m_width;
    const float expectedU[4] = {0.0f, 0.0f, uScale, uScale};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(quad->vertices[i].u, expectedU[i]) << i;

    const RenderPrim* oddQuad = g_handed[1];
    EXPECT_EQ(oddQuad->srcBlend, 99u) << "the blends as the file gives them";
    EXPECT_EQ(oddQuad->destBlend, static_cast<uint32_t>(-4));
    EXPECT_EQ(oddQuad->vertices[0].diffuse, 0xFB2CFFFFu) << "alpha -10 at half is -5: 0xFB; red 300: 0x2C";
    EXPECT_EQ(oddQuad->texture, g_defaultTexture) << "a NaN texture index draws the blank texture";
    FreeParticle(p);
}

TEST_F(StrParticleTest, FolderNamesTexturesAndTheReferenceComesBack) {
    WriteEffectStr("new_comet/new_comet/new_comet.str", 4, {{{}, {}}, {{"spark"}, {SetKey(0)}}});
    CRes* res = InstanceCResMgr()->Get("new_comet\\new_comet\\new_comet.str");
    ASSERT_NE(res, nullptr);
    // Read after Get, so the test does not depend on what Get itself does to the count.
    const int baseline = res->GetRefCount();
    CEZ2STRParticle* p = Play("new_comet\\new_comet\\new_comet.str");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_textureFolder, "new_comet\\new_comet\\");
    p->m_loopForever = true;
    // A layer with a single key never finishes, so even with the loop on and more steps than the
    // file's 4 this still counts as one play.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(p->Step(0.0f, -80.0f, 0.0f));
    p->RenderLayers(mode_.m_view->m_viewMatrix);
    ASSERT_EQ(g_handed.size(), 1u);
    ASSERT_NE(g_handed[0]->texture, nullptr);
    EXPECT_EQ(g_handed[0]->texture->m_name, "effect\\new_comet\\new_comet\\spark.bmp");
    EXPECT_EQ(res->GetRefCount(), baseline + 1) << "one play, one reference";
    FreeParticle(p);
    EXPECT_EQ(res->GetRefCount(), baseline);
}

TEST_F(StrParticleTest, EveryPlayHoldsTheFileUntilTheParticleDropsIt) {
    WriteEffectStr("ramp.str", 4, RampLayers());
    WriteEffectStr("still.str", 5, {{{}, {}}, {{"spark"}, {SetKey(1)}}});
    CRes* ramp = InstanceCResMgr()->Get("ramp.str");
    CRes* still = InstanceCResMgr()->Get("still.str");
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(still, nullptr);
    const int rampBaseline = ramp->GetRefCount(), stillBaseline = still->GetRefCount();
    CEZ2STRParticle* p = Play("ramp.str");
    ASSERT_NE(p, nullptr);
    p->m_repeatsLeft = 2;
    EXPECT_EQ(StepsUntilEnd(p), 12);
    // A play that ends does not give its reference back: Load took the first and each of the two
    // repeats added one.
    EXPECT_EQ(ramp->GetRefCount(), rampBaseline + 3) << "three plays";
    // A new file: the old one's references all go back.
    p->Load("still.str");
    EXPECT_EQ(ramp->GetRefCount(), rampBaseline);
    // Held from Load on, before any Step.
    EXPECT_EQ(still->GetRefCount(), stillBaseline + 1);
    FreeParticle(p);
    EXPECT_EQ(still->GetRefCount(), stillBaseline);
}

TEST_F(StrParticleTest, MissingOrEmptyFilesDrawNothing) {
    CEZ2STRParticle* missing = Play("nothing_here.str");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->Step(0.0f, -80.0f, 0.0f));
    // An ended play leaves -1 here, so the two reasons for a false Step can be told apart.
    EXPECT_EQ(missing->m_life, 0.0f) << "not ended, only unloaded";
    // With no file there is no length to take a share of; the call has to return without playing
    // anything.
    missing->AdvanceFraction(0.5f);
    missing->RenderLayers(mode_.m_view->m_viewMatrix);
    EXPECT_TRUE(g_handed.empty());
    FreeParticle(missing);

    WriteEffectStr("empty.str", 5, {});
    CEZ2STRParticle* empty = Play("empty.str");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->Step(0.0f, -80.0f, 0.0f)) << "no layers: the play is over at once";
    empty->RenderLayers(mode_.m_view->m_viewMatrix);
    EXPECT_TRUE(g_handed.empty());
    FreeParticle(empty);
}

TEST_F(StrParticleTest, AdvanceFractionPlaysAShareAtOnce) {
    WriteEffectStr("ramp.str", 4, RampLayers());
    CEZ2STRParticle* p = Play("ramp.str");
    ASSERT_NE(p, nullptr);
    p->AdvanceFraction(0.5f);
    // Half of 4 frames is 2, so frames 0 and 1 have played and the layer shows frame 1: 320 + 2 =
    // 322.
    EXPECT_EQ(p->m_frameCounter, 2);
    EXPECT_EQ(p->m_layerState[1].x, 322.0f);
    // Four frames times 1e30 fits no integer, so the call has to stop at the end of the play
    // instead of counting all the steps.
    p->AdvanceFraction(1e30f);  // far more than a play: it ends, and the call returns
    EXPECT_EQ(p->m_life, -1.0f);
    FreeParticle(p);
}

}  // namespace
}  // namespace effecttest
