// What the modes queue on the renderer: sprites, textured rectangles and fades.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "app/mode.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/sprres.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"

namespace {

// Draws through a recording renderer and reads the queued primitives back from the overlay list,
// in the order they were queued.
class ModeDrawTest : public ::testing::Test {
protected:
    void SetUp() override { InitTrigTables(); }  // rotations read the per-degree tables
    const std::vector<KeyedPrim>& Overlay() const { return renderer->GetList(RenderList::Overlay); }
    // Corners run 0 top left, 1 top right, 2 bottom left, 3 bottom right, before any mirroring or
    // rotation.
    const TLVertex& Corner(size_t prim, int i) const { return Overlay()[prim].prim->vertices[i]; }

    ScopedRecordingRenderer renderer{640, 480};
    CMode mode;
    // The fade takes its elapsed time from this clock, which moves only when a test advances it.
    platform::ScopedFakeClock clock{5000};
};

}  // namespace

TEST_F(ModeDrawTest, SpriteLayersWithZoomMirrorAndRotation) {
    SprFile sprFile;
    SprPicture picture;
    picture.width = 4;
    picture.height = 2;
    // One opaque value for each of the 4 x 2 pixels.
    picture.argb.assign(8, 0xFF00FF00u);
    sprFile.argbPictures.push_back(picture);
    const std::vector<uint8_t> sprBytes = WriteSpr(sprFile);
    CSprRes spr;
    ASSERT_TRUE(spr.LoadFromMemory("test.spr", sprBytes));

    ActFile actFile;
    ActMotion motion;
    ActClip plain;
    plain.x = -2;
    plain.y = -1;
    plain.sprIndex = 0;
    // Type 1 selects from argbPictures; palette pictures use type 0.
    plain.sprType = 1;
    ActClip none = plain;
    none.sprIndex = -1;  // draws nothing
    ActClip mirrored = plain;
    mirrored.mirror = 1;
    // The empty layer sits in the middle, so two primitives show that it is skipped without ending
    // the loop. The mirrored layer is therefore primitive 1.
    motion.clips = {plain, none, mirrored};
    actFile.actions.push_back({motion});
    const std::vector<uint8_t> actBytes = WriteAct(actFile);
    CActRes act;
    ASSERT_TRUE(act.LoadFromMemory("test.act", actBytes));

    mode.DrawSprite(100, 50, &act, &spr, 0, 0, 2.0f, 0, 0xFAFFFFFFu, 0x201);
    ASSERT_EQ(Overlay().size(), 2u);
    // Edges: left 2 x -2, right 2 x (-2 + 4 - 1), top 2 x -1, bottom 2 x (-1 + 2 - 1), then + (x, y) + 0.5.
    EXPECT_FLOAT_EQ(Corner(0, 0).x, 96.5f);
    EXPECT_FLOAT_EQ(Corner(0, 0).y, 48.5f);
    // Right edge: 100 + 2 x 1 + 0.5 = 102.5. Bottom edge: 50 + 2 x 0 + 0.5 = 50.5.
    EXPECT_FLOAT_EQ(Corner(0, 3).x, 102.5f);
    EXPECT_FLOAT_EQ(Corner(0, 3).y, 50.5f);
    EXPECT_EQ(Corner(0, 0).diffuse, 0xFAFFFFFFu);
    EXPECT_FLOAT_EQ(Corner(0, 1).u, 1.0f);
    EXPECT_FLOAT_EQ(Corner(0, 2).v, 1.0f);
    EXPECT_FLOAT_EQ(Corner(1, 0).x, 102.5f);  // mirrored: left and right exchanged
    EXPECT_FLOAT_EQ(Corner(1, 1).x, 96.5f);

    // Rotated a quarter turn: (px, py) becomes (-py, px); the mirror is not applied.
    renderer->ResetLists();
    mode.DrawSprite(100, 50, &act, &spr, 0, 0, 2.0f, 90, 0xFFFFFFFFu, 0x201);
    ASSERT_EQ(Overlay().size(), 2u);
    // The top left offset (-4, -2) turns into (2, -4), which gives 100 + 2 + 0.5 and 50 - 4 + 0.5.
    // The tolerance allows for rounding in the rotation.
    EXPECT_NEAR(Corner(0, 0).x, 102.5f, 1e-3f);
    EXPECT_NEAR(Corner(0, 0).y, 46.5f, 1e-3f);
    EXPECT_NEAR(Corner(1, 0).x, 102.5f, 1e-3f);
}

TEST_F(ModeDrawTest, TextureRectangleUsesTheTexturesUsedPart) {
    CTexture texture(8, 8, TEXFMT_A8R8G8B8);
    // The used part is smaller than the 8 x 8 texture, so a texture coordinate of 1.0 must be
    // scaled: 4 / 8 = 0.5 across and 2 / 8 = 0.25 down.
    texture.m_usedWidth = 4;
    texture.m_usedHeight = 2;
    mode.DrawTexture(10, 20, 30, 40, 0, 0.5f, 0xFF112233u, &texture, 0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(Overlay().size(), 1u);
    EXPECT_EQ(Overlay()[0].prim->texture, &texture);
    // The rectangle is given by its edges, not by a size, and unlike DrawSprite no half pixel is
    // added.
    EXPECT_FLOAT_EQ(Corner(0, 3).x, 30.0f);
    EXPECT_FLOAT_EQ(Corner(0, 3).y, 40.0f);
    EXPECT_FLOAT_EQ(Corner(0, 3).u, 0.5f);
    EXPECT_FLOAT_EQ(Corner(0, 3).v, 0.25f);
    EXPECT_FLOAT_EQ(Corner(0, 0).rhw, 0.5f);
    EXPECT_FLOAT_EQ(Corner(0, 0).z, GetDepthFromRhw(0.5f));

    // Half a turn about the centre (20, 30): the corners trade places.
    renderer->ResetLists();
    mode.DrawTexture(10, 20, 30, 40, 180, 0.5f, 0xFF112233u, &texture, 0.0f, 0.0f, 1.0f, 1.0f);
    // Corner 0 lies at (-10, -10) from the centre; half a turn makes that (10, 10), so it lands on
    // (30, 40).
    EXPECT_NEAR(Corner(0, 0).x, 30.0f, 1e-3f);
    EXPECT_NEAR(Corner(0, 0).y, 40.0f, 1e-3f);
}

TEST_F(ModeDrawTest, FadeInDarkensLessAsTimePasses) {
    struct Fading : CMode {
        // Marks the fade as pending only; its start time is taken by the first UpdateFadeIn.
        Fading() { m_fadeInPending = 1; }
    } fading;
    fading.UpdateFadeIn();  // the fade starts now: fully black
    ASSERT_EQ(Overlay().size(), 1u);
    EXPECT_EQ(Corner(0, 0).diffuse, 0xFF000000u);
    EXPECT_FLOAT_EQ(Corner(0, 3).x, 640.0f);
    EXPECT_FLOAT_EQ(Corner(0, 3).y, 480.0f);
    renderer->ResetLists();
    clock.Advance(100);
    fading.UpdateFadeIn();
    ASSERT_EQ(Overlay().size(), 1u);
    // The alpha is 255 less the milliseconds passed: 255 - 100 = 155, over black.
    EXPECT_EQ(Corner(0, 0).diffuse, 155u << 24);
    renderer->ResetLists();
    // 100 + 155 = 255 ms in all brings the alpha to 0, and then nothing is queued.
    clock.Advance(155);
    fading.UpdateFadeIn();
    EXPECT_TRUE(Overlay().empty());
}
