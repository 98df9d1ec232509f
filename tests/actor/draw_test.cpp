// Sprite objects drawn on the recording renderer: layer quads, culling,
// the effect passes, the shadow, pick records and the upside-down view.
#include <cmath>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/renderer.h"
#include "3dlib/screeneffect.h"
#include "3dlib/view.h"
#include "actor/actor_fixture.h"
#include "actor/gameactor.h"
#include "resource/res.h"
#include "resource/resmgr.h"
#include "support/recording_renderer.h"

namespace {

// Draws one-layer sprite figures through Render on a renderer that records the queued quads in
// lists, then compares their vertices, colours and blend modes with values worked out in the
// tests. The fixture writes the sprite files; a test dresses a figure in them, sets flags or
// steps, draws and reads the lists. Quads add up from draw to draw until ResetLists clears them.
// The pick tree, the screen effect and the distance scales are globals, so the fixture sets them
// up and puts them back. The pick tests use a second, wider renderer and in part call
// UpdatePickRect without drawing.
class Figure : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// A picture of 10 x 20 pixels placed with its top-left corner at (-5, -20).
constexpr int kWidth = 10;
constexpr int kHeight = 20;
constexpr int kLayerX = -5;
// With a height of 20 the bottom edge falls on the anchor's own row: -20 + 20 = 0.
constexpr int kLayerY = -20;

// Figures stand at (0, 0, 100) and are drawn with the identity matrix, so on the 640 x 480
// renderer their anchor is the point (320, 240), and the expected edges are offsets from there.
class DrawTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // These scales enter the depth of a layer, so the expected rhw values need fixed numbers
        // here; the old ones are kept for TearDown.
        savedDistanceScale_[0] = g_distanceScale[0];
        savedDistanceScale_[1] = g_distanceScale[1];
        g_distanceScale[0] = 9e-6f;
        g_distanceScale[1] = 3.6e-5f;
        WriteFigure("body", 0);
        WriteFigure("mirrored", 1);
        // Drawing a visible figure also files its pick box in this tree, so the tree has to be
        // built before the first draw.
        g_actorPickTree.Build(1, 0, 0, renderer_->m_width, renderer_->m_height);
        Dress(figure_, "body");
    }
    void TearDown() override {
        // figure_ is a member and outlives TearDown, so it gives up its files here, before
        // ActorTest::TearDown runs, and not in its destructor.
        figure_.SetSprName(nullptr);
        figure_.SetActName(nullptr);
        g_actorPickTree.Clear();
        g_screenEffectCounter = 0;
        g_screenEffectMode = 0;
        g_distanceScale[0] = savedDistanceScale_[0];
        g_distanceScale[1] = savedDistanceScale_[1];
        ActorTest::TearDown();
    }
    // Writes name.spr and name.act for a figure with one action, one motion and one clip that
    // shows picture 0. One clip gives one quad in a plain draw, which is what lets the tests count
    // quads. layerX moves the layer without changing the picture; -100000 puts it far off the
    // screen.
    void WriteFigure(const std::string& name, int32_t mirror, int32_t layerX = kLayerX) {
        SprFile spr;
        SprPicture picture;
        picture.width = kWidth;
        picture.height = kHeight;
        picture.indices.assign(kWidth * kHeight, 1);
        spr.palettePictures.push_back(picture);
        WriteSprite(name + ".spr", WriteSpr(spr));
        ActFile act;
        ActMotion motion;
        ActClip clip;
        clip.x = layerX;
        clip.y = kLayerY;
        clip.sprIndex = 0;
        clip.mirror = mirror;
        motion.clips = {clip};
        act.actions = {{motion}};
        WriteSprite(name + ".act", WriteAct(act));
    }
    // The shadow is switched off, so that a count of quads covers the body alone. A shadow test
    // turns it on after this call and would lose the setting if it dressed the figure again.
    void Dress(CRenderObject& object, const std::string& name) {
        object.SetSprName((name + ".spr").c_str());
        object.SetActName((name + ".act").c_str());
        object.m_hasShadow = 0;
        object.m_pos = {0.0f, 0.0f, 100.0f};  // straight ahead: the screen centre
    }
    void Draw(CRenderObject& object) { object.Render(C3dMatrix::Identity()); }
    const std::vector<KeyedPrim>& List(RenderList list) const { return renderer_->GetList(list); }
    // Sums over all the lists, so that a quad queued in an unexpected list is noticed as well.
    size_t PrimCount() const {
        size_t n = 0;
        for (size_t i = 0; i < kPrimListCount; ++i) n += List(static_cast<RenderList>(i)).size();
        return n;
    }
    // The on-screen scale at the figure's depth.
    float Scale() const { return renderer_->GetScreenScale(0.01f); }

    // Declared before figure_, so it is made first and still exists when figure_ is destroyed.
    ScopedRecordingRenderer renderer_{640, 480};
    Figure figure_;
    float savedDistanceScale_[2];
};

TEST_F(DrawTest, AKnownLayerBecomesOneQuadWithItsEdgesDepthsAndFlags) {
    Draw(figure_);
    ASSERT_EQ(List(RenderList::Alpha).size(), 1u);  // flags 0x101
    EXPECT_EQ(PrimCount(), 1u);
    const RenderPrim& prim = *List(RenderList::Alpha)[0].prim;
    ASSERT_NE(prim.texture, nullptr);  // the sprite cache's page
    // Scale() passes 0.01 because that is 1 / 100, the reciprocal depth of a figure at z = 100.
    const float s = Scale();
    // The far edges carry one pixel more than the scaled picture: the quad is 10 * s + 1 wide,
    // hence 321 and 241 against 320 and 240 on the near edges. The vertices then lie another half
    // pixel to the right and down.
    const float left = kLayerX * s + 320.0f, right = (kLayerX + kWidth) * s + 321.0f;
    const float top = kLayerY * s + 240.0f, bottom = (kLayerY + kHeight) * s + 241.0f;
    const TLVertex* v = prim.vertices;
    EXPECT_FLOAT_EQ(v[0].x, left + 0.5f);
    EXPECT_FLOAT_EQ(v[0].y, top + 0.5f);
    EXPECT_FLOAT_EQ(v[3].x, right + 0.5f);
    EXPECT_FLOAT_EQ(v[3].y, bottom + 0.5f);
    // The same term is added at the top and at the bottom: 3 * 9e-6 = 2.7e-5, plus a part that
    // grows with the projected scale. It reads m_projectedScale, which the draw has just written,
    // so it cannot be worked out before Draw.
    const float layerTerm = 3 * 9e-6f + figure_.m_projectedScale * 3.6e-5f;
    // Depth differs along the height of the quad. The bottom edge lies one pixel below the anchor,
    // since (-20 + 20) * s + 241 - 240 = 1, so its depth is 100 + g_spriteScale[0]. The top edge
    // is 20 * s pixels above the anchor and enters with a minus sign.
    EXPECT_FLOAT_EQ(v[0].rhw, 1.0f / ((top - 240.0f) * g_spriteScale[0] + 100.0f) + layerTerm);
    EXPECT_FLOAT_EQ(v[2].rhw, 1.0f / ((bottom - 240.0f) * g_spriteScale[0] + 100.0f) + layerTerm);
    // z follows from the final rhw, with the layer term already in it.
    EXPECT_FLOAT_EQ(v[2].z, GetDepthFromRhw(v[2].rhw));
    EXPECT_EQ(v[0].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(prim.srcBlend, 5u);
    EXPECT_EQ(prim.destBlend, 6u);
    EXPECT_FLOAT_EQ(figure_.m_projectedScale, s / g_uiScale);

    // Additive layers go to the blended list with additive blending.
    renderer_->ResetLists();
    figure_.m_renderFlags = RF_ADDITIVE;
    Draw(figure_);
    ASSERT_EQ(List(RenderList::Blend).size(), 1u);
    EXPECT_EQ(List(RenderList::Blend)[0].prim->destBlend, 2u);
}

TEST_F(DrawTest, AMirroredLayerSwapsItsVerticalEdges) {
    Dress(figure_, "mirrored");
    Draw(figure_);
    ASSERT_EQ(List(RenderList::Alpha).size(), 1u);
    const TLVertex* v = List(RenderList::Alpha)[0].prim->vertices;
    const float s = Scale();
    // The two x values change places, but the extra pixel does not go with them: v[0] keeps its
    // 320.5 and v[1] its 321.5, as in the plain quad. The mirrored quad therefore spans 10 * s - 1
    // pixels instead of 10 * s + 1.
    EXPECT_FLOAT_EQ(v[0].x, (kLayerX + kWidth) * s + 320.5f);
    EXPECT_FLOAT_EQ(v[1].x, kLayerX * s + 321.5f);
}

TEST_F(DrawTest, OffScreenAndInvisibleObjectsDrawNothing) {
    // Culling drops the quad and the pick entry but not the anchor, which is still set to (320,
    // 240).
    WriteFigure("faraway", 0, -100000);
    Dress(figure_, "faraway");
    Draw(figure_);
    EXPECT_EQ(PrimCount(), 0u);
    EXPECT_EQ(figure_.m_screenAnchorX, 320);
    EXPECT_EQ(figure_.m_screenAnchorY, 240);
    EXPECT_EQ(g_actorPickTree.Find(320, 240), nullptr);

    Dress(figure_, "body");
    figure_.m_isVisible = 0;
    figure_.m_hasShadow = 1;
    // The 7 is a mark: an invisible object has to leave before the anchor is written, so the
    // number must survive the draw.
    figure_.m_screenAnchorX = 7;
    Draw(figure_);
    EXPECT_EQ(PrimCount(), 0u);
    EXPECT_EQ(figure_.m_screenAnchorX, 7);
    EXPECT_EQ(g_actorPickTree.Find(320, 230), nullptr);

    // Without its sprite the object only keeps its anchor.
    figure_.m_isVisible = 1;
    figure_.m_hasShadow = 0;
    // A missing sprite stops the drawing later than invisibility does: no quad is queued, but the
    // anchor goes from 7 to 320.
    figure_.SetSprName("missing.spr");
    Draw(figure_);
    EXPECT_EQ(PrimCount(), 0u);
    EXPECT_EQ(figure_.m_screenAnchorX, 320);
}

TEST_F(DrawTest, PulseRingsSkipAdditiveLayersButTheLayerStillTurnsWhite) {
    // The additive layer gets no rings, so one quad is left instead of five. The pulse flag still
    // acts on the colour of that layer: white with an alpha of 0x96, which is 150.
    figure_.m_renderFlags = RF_PULSE_RINGS | RF_ADDITIVE;
    Draw(figure_);
    EXPECT_EQ(PrimCount(), 1u);
    ASSERT_EQ(List(RenderList::Blend).size(), 1u);
    EXPECT_EQ(List(RenderList::Blend)[0].prim->vertices[0].diffuse, 0x96FFFFFFu);

    renderer_->ResetLists();
    figure_.m_renderFlags = RF_PULSE_RINGS;
    Draw(figure_);
    EXPECT_EQ(List(RenderList::Alpha).size(), 5u);  // four rings and the layer
}

TEST_F(DrawTest, AfterimagesFadeOutByEffectStep30) {
    figure_.m_renderFlags = RF_AFTERIMAGES;
    // The rows fit an alpha of 150 - 5 * step held at zero: step 29 gives 150 - 145 = 5, step 30
    // gives 0, and step 60 would give -150 without the floor. The four copies are queued even when
    // their alpha is zero, so their count does not depend on the step.
    struct Case {
        int16_t step;
        uint32_t alpha;
    } cases[] = {{0, 150}, {29, 5}, {30, 0}, {60, 0}};
    for (const Case& c : cases) {
        renderer_->ResetLists();
        figure_.m_effectStep = c.step;
        Draw(figure_);
        const auto& copies = List(RenderList::Overlay);  // flags 0x201
        ASSERT_EQ(copies.size(), 4u) << c.step;
        for (const KeyedPrim& copy : copies) EXPECT_EQ(copy.prim->vertices[0].diffuse >> 24, c.alpha) << c.step;
    }
    // The first copy moves right by step x (box height x 0.05) view pixels.
    const auto& copies = List(RenderList::Overlay);
    // The lists still hold the last case, step 60: the copies have faded out completely, but their
    // positions can be compared all the same.
    const float shift = copies[0].prim->vertices[0].x - copies[1].prim->vertices[0].x;
    EXPECT_GT(shift, 0.0f);
}

TEST_F(DrawTest, TheShadowLiesUnderTheObject) {
    // The shadow gets the same picture size and offset as the body, so the expected edges can use
    // the same constants.
    WriteFigure("shadow", 0);
    figure_.m_hasShadow = 1;
    figure_.m_pos.y = -10.0f;  // no attribute map: the shadow stays at the object's height
    Draw(figure_);
    ASSERT_EQ(List(RenderList::Alpha).size(), 2u);
    // The shadow is drawn first.
    const TLVertex* v = List(RenderList::Alpha)[0].prim->vertices;
    float sx, sy, rhw;
    // With y at -10 the anchor has left the screen centre, so its screen point and reciprocal
    // depth are taken from ProjectPoint instead of the fixed 320, 240 and 0.01.
    renderer_->ProjectPoint({0.0f, -10.0f, 100.0f}, C3dMatrix::Identity(), &sx, &sy, &rhw);
    const float s = renderer_->GetScreenScale(rhw);
    const float top = kLayerY * s + sy;
    EXPECT_FLOAT_EQ(v[0].y, top + 0.5f);
    // The sign is opposite to the body's. top - sy is -20 * s, so the depth here is 100 + 20 * s *
    // g_spriteScale[1], while the body adds its row offset to the depth. A fixed 1e-5 takes the
    // place of the body's layer term.
    EXPECT_FLOAT_EQ(v[0].rhw, 1.0f / (100.0f - (top - sy) * g_spriteScale[1]) + 1e-5f);
    // Without a shadow factor, or for job 565, there is none.
    for (int variant = 0; variant < 2; ++variant) {
        renderer_->ResetLists();
        // The two reasons are tried apart: first a zero factor with job 0, then a factor of 1 with
        // job 565. The one quad left is the body.
        figure_.m_shadowFactor = variant == 0 ? 0.0f : 1.0f;
        figure_.m_monsterJob = variant == 0 ? 0 : 565;
        Draw(figure_);
        EXPECT_EQ(List(RenderList::Alpha).size(), 1u) << variant;
    }
}

// Each object holds the shadow's files from its first shadow on, so that
// drawing it does not ask the resource manager for them by name again.
TEST_F(DrawTest, AnObjectHoldsTheShadowFromItsFirstShadow) {
    Figure other;
    Dress(other, "body");
    other.m_hasShadow = 1;
    // This failed lookup must not be remembered as final. Once the files exist the same object has
    // to find them, which the four quads in the loop below prove.
    Draw(other);
    EXPECT_EQ(List(RenderList::Alpha).size(), 1u) << "no shadow files yet: no shadow";

    WriteFigure("shadow", 0);
    CResMgr* resources = InstanceCResMgr();
    ASSERT_NE(resources, nullptr);
    CRes* shadowAct = resources->Get("shadow.act");
    CRes* shadowSpr = resources->Get("shadow.spr");
    ASSERT_NE(shadowAct, nullptr);
    ASSERT_NE(shadowSpr, nullptr);
    // Taken while neither object holds the files, as other found none in its first draw. Each hold
    // then shows as one reference more.
    const int acts = shadowAct->GetRefCount(), sprs = shadowSpr->GetRefCount();
    {
        // An inner block ends the life of first before the last two counts are read.
        Figure first;
        Dress(first, "body");
        first.m_hasShadow = 1;
        // The counts must stay at two holds over all three passes; a hold taken anew in a later
        // draw would make them grow.
        for (int pass = 0; pass < 3; ++pass) {
            renderer_->ResetLists();
            Draw(first);
            Draw(other);
            EXPECT_EQ(List(RenderList::Alpha).size(), 4u) << pass << ": the files came: two shadows, two bodies";
            EXPECT_EQ(shadowAct->GetRefCount(), acts + 2) << pass;
            EXPECT_EQ(shadowSpr->GetRefCount(), sprs + 2) << pass;
        }
    }
    EXPECT_EQ(shadowAct->GetRefCount(), acts + 1) << "a gone object lets its hold go";
    EXPECT_EQ(shadowSpr->GetRefCount(), sprs + 1);
    other.SetSprName(nullptr);
    other.SetActName(nullptr);
}

TEST_F(DrawTest, TheUpsideDownViewTurnsQuadsThroughTheScreenPoint) {
    g_screenEffectCounter = 5;
    g_screenEffectMode = 2;
    Draw(figure_);
    ASSERT_EQ(List(RenderList::Alpha).size(), 1u);
    const TLVertex* v = List(RenderList::Alpha)[0].prim->vertices;
    const float s = Scale();
    const float left = kLayerX * s + 320.0f, top = kLayerY * s + 240.0f;
    // A turn through the point (320, 240) maps x to 2 * 320 - x, so the left edge comes out on the
    // right and the top edge at the bottom. The half pixel is added after the turn; added before,
    // it would end up as -0.5.
    EXPECT_NEAR(v[0].x, 2 * 320.0f - left + 0.5f, 1e-3f);
    EXPECT_NEAR(v[0].y, 2 * 240.0f - top + 0.5f, 1e-3f);
    g_screenEffectMode = 1;  // the shaking rows are no turn
    renderer_->ResetLists();
    Draw(figure_);
    EXPECT_FLOAT_EQ(List(RenderList::Alpha)[0].prim->vertices[0].x, left + 0.5f);
}

TEST_F(DrawTest, FlashAndTintPassesFollowTheirSteps) {
    // One step value goes into both m_effectStep and m_tintStep, so the table need not say which
    // counter a flag reads. The top byte of a colour is its alpha: the white flash has 0x96 (150)
    // at step 3, 0xFF at 7 and 0x5F (95) at 10, and is over at 12, where no copy is queued at all.
    // The tints queue two copies of the same colour.
    struct Case {
        uint32_t flag;
        int32_t step;
        size_t copies;
        uint32_t color;
    } cases[] = {
        {RF_WHITE_FLASH, 3, 1, 0x96FFFFFFu},  {RF_WHITE_FLASH, 7, 1, 0xFFFFFFFFu},
        {RF_WHITE_FLASH, 10, 1, 0x5FFFFFFFu}, {RF_WHITE_FLASH, 12, 0, 0},
        {RF_BLUE_TINT, 5, 2, 0x4B0505FFu},    {RF_BLUE_TINT, 15, 2, 0xA00505FFu},
        {RF_RED_TINT, 30, 2, 0x69FF0505u},    {RF_RED_TINT, 51, 0, 0},
    };
    for (const Case& c : cases) {
        renderer_->ResetLists();
        figure_.m_renderFlags = c.flag;
        figure_.m_effectStep = static_cast<int16_t>(c.step);
        figure_.m_tintStep = static_cast<uint8_t>(c.step);
        Draw(figure_);
        EXPECT_EQ(List(RenderList::Alpha).size(), 1u) << c.step;  // the layer itself
        const auto& copies = List(RenderList::Blend);
        ASSERT_EQ(copies.size(), c.copies) << std::hex << c.flag << std::dec << " " << c.step;
        for (const KeyedPrim& copy : copies) EXPECT_EQ(copy.prim->vertices[0].diffuse, c.color) << c.step;
    }
}

TEST_F(DrawTest, SharedScaleSpinAndFloatValues) {
    // Both functions change the scale handed to them, which starts at 2. The scale pulse has
    // halved it at counter 45, and 46 takes it no further. The shrink pulse acts in
    // ApplyScalePulses, which makes 3 out of 2 at counter 45, and is ignored by ApplyPulseScale.
    // Without a flag the counter has no effect.
    struct Case {
        uint32_t flags;
        uint8_t counter;
        float pulse, pulses;
    } cases[] = {
        {RF_SCALE_PULSE, 0, 2.0f, 2.0f},     {RF_SCALE_PULSE, 45, 1.0f, 1.0f},
        {RF_SCALE_PULSE, 46, 1.0f, 1.0f},    {RF_SHRINK_PULSE, 0, 2.0f, 2.0f},
        {RF_SHRINK_PULSE, 45, 2.0f, 3.0f},   {0, 45, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        figure_.m_renderFlags = c.flags;
        figure_.m_scalePulseCounter = figure_.m_shrinkPulseCounter = c.counter;
        float pulse = 2.0f, pulses = 2.0f;
        figure_.ApplyPulseScale(pulse);
        figure_.ApplyScalePulses(pulses);
        EXPECT_NEAR(pulse, c.pulse, 1e-5f) << c.flags << " " << int{c.counter};
        EXPECT_NEAR(pulses, c.pulses, 1e-5f) << c.flags << " " << int{c.counter};
    }

    figure_.m_renderFlags = RF_SPIN;
    figure_.m_effectStep = 18;  // about half a turn (whole degrees of the tables)
    float x = 0.0f, y = 0.0f;
    // x and y are results, worked out from the offsets 10 and 20. With 1 as the first argument y
    // comes to 100, with 2 to 40, and without RF_SPIN it is the plain 20 again.
    figure_.SpinOffset(1, 10.0f, 20.0f, x, y);
    EXPECT_NEAR(x, 10.0f, 1.0f);
    EXPECT_NEAR(y, 100.0f, 0.1f);
    figure_.SpinOffset(2, 10.0f, 20.0f, x, y);
    EXPECT_NEAR(y, 40.0f, 0.1f);
    figure_.m_renderFlags = 0;
    figure_.SpinOffset(1, 10.0f, 20.0f, x, y);
    EXPECT_EQ(y, 20.0f);

    // Standing, the float radius grows by one at every 30 degrees of its angle.
    mode_.m_view->m_distance = 400.0f;  // a view pixel is a screen pixel
    figure_.m_state = 0;
    uint16_t offset = 0;
    // 45 calls reach 90 degrees, so one call is a step of 2 degrees. GetFloatOffset changes the
    // actor each time: asking twice in a frame would make it float twice as fast.
    for (int i = 0; i < 45; ++i) offset = figure_.GetFloatOffset();
    EXPECT_EQ(figure_.m_floatAngle, 90);
    EXPECT_EQ(figure_.m_floatRadius, 3);  // at 30, 60 and 90
    EXPECT_EQ(offset, 7);                 // 4 sin 90 + 3
    // In other states it shrinks every call.
    figure_.m_state = 3;
    figure_.GetFloatOffset();
    EXPECT_EQ(figure_.m_floatRadius, 2);
}

// Both renderers exist here; wide_ is made after the base's renderer_ and destroyed before it.
// SetUp still builds the pick tree for 640 x 480, so the tests build it again for 1280 x 960
// before they file anything.
class PickTest : public DrawTest {
protected:
    ScopedRecordingRenderer wide_{1280, 960};  // replaces the 640-wide renderer
};

TEST_F(PickTest, ANarrowPickBoxIsWidenedToFortyOf640) {
    g_actorPickTree.Build(1, 0, 0, 1280, 960);
    figure_.m_serverId = 4321;
    Draw(figure_);
    const ActorPickEntry* entry = g_actorPickTree.Find(640, 450);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->objectId, 4321u);
    const float s = wide_->GetScreenScale(0.01f);
    const float left = kLayerX * s + 640.0f, right = (kLayerX + kWidth) * s + 641.0f;
    // 40 of 640 is 80 of 1280. The missing width is halved in whole numbers and added on both
    // sides: a box 31 pixels wide would get (80 - 31) / 2 = 24 on each side and end at 79, not 80.
    const int32_t width = static_cast<int32_t>(right - left);
    // A box of 80 pixels or more would not be widened, and the checks below would mean nothing.
    ASSERT_LT(width, 80);
    EXPECT_FLOAT_EQ(entry->left, left - static_cast<float>((80 - width) / 2));
    EXPECT_FLOAT_EQ(entry->right, right + static_cast<float>((80 - width) / 2));
    // The height is above the minimum and stays.
    EXPECT_FLOAT_EQ(entry->top, kLayerY * s + 480.0f);
    EXPECT_FLOAT_EQ(entry->bottom, (kLayerY + kHeight) * s + 481.0f);
    EXPECT_EQ(figure_.m_screenAnchorX, 640);
}

TEST_F(PickTest, PickPrioritiesOfTheTwoRuleSets) {
    world_.CreatePlayer();
    world_.m_player->m_guildId = 9;
    const PickBox box{100.0f, 100.0f, 200.0f, 200.0f, 0.5f};
    // The first twelve rows are pairs that differ in setB alone. On a guild-war map the player's
    // own guild 9 gives 100 in set A and 400 in set B, and guild 3 the other way round. Job 1002
    // shows that the kind counts beside the job: kind 7 gives 50 in both sets, kind 5 gives 400
    // and 200.
    struct Case {
        int32_t job;
        uint8_t kind;
        int32_t guild;
        bool guildWar, setB;
        float priority;
        int32_t category;
    } cases[] = {
        {7, 0, 9, true, false, 100, 0},       {7, 0, 9, true, true, 400, 0},
        {7, 0, 3, true, false, 400, 0},       {7, 0, 3, true, true, 100, 0},
        {4001, 0, 3, false, false, 100, 0},   {4001, 0, 3, false, true, 400, 0},
        {100, 6, 0, false, false, 200, 0},    {100, 6, 0, false, true, 100, 0},
        {1002, 7, 0, false, false, 50, 3},    {1002, 7, 0, false, true, 50, 3},
        {1002, 5, 0, false, false, 400, 0},   {1002, 5, 0, false, true, 200, 0},
        {6001, 9, 0, false, false, 200, 4},   {6030, 4, 0, false, true, 200, 4},
        {40, 10, 0, false, false, 0, 4},      {32500, 4, 0, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        // A new tree for each case, because the entry of the case before covers the same point and
        // could be found instead.
        g_actorPickTree.Build(1, 0, 0, 1280, 960);
        world_.m_isGuildWarMap = c.guildWar;
        // Set B: exactly one of SHIFT and the toggle.
        mode_.m_shiftHeld = c.setB ? 1 : 0;
        mode_.m_pickToggle = 0;
        figure_.m_job = c.job;
        figure_.m_objectType = c.kind;
        figure_.m_guildId = c.guild;
        figure_.UpdatePickRect(box, 150.0f, 150.0f);
        const ActorPickEntry* entry = g_actorPickTree.Find(150, 150);
        ASSERT_NE(entry, nullptr) << c.job;
        // The key is the priority plus the depth of the box, so the 0.5 from box is taken off
        // before comparing.
        EXPECT_FLOAT_EQ(entry->depthKey1 - 0.5f, c.priority) << c.job << " " << c.setB;
        EXPECT_EQ(entry->pickCategory, c.category) << c.job;
    }
    // A guildless player and a guildless actor on a guild-war map are of one
    // guild: the actor keeps the same-guild priorities.
    world_.m_player->m_guildId = 0;
    for (const bool setB : {false, true}) {
        g_actorPickTree.Build(1, 0, 0, 1280, 960);
        world_.m_isGuildWarMap = true;
        mode_.m_shiftHeld = setB ? 1 : 0;
        mode_.m_pickToggle = 0;
        figure_.m_job = 7;
        figure_.m_objectType = 0;
        figure_.m_guildId = 0;
        figure_.UpdatePickRect(box, 150.0f, 150.0f);
        ASSERT_NE(g_actorPickTree.Find(150, 150), nullptr);
        EXPECT_FLOAT_EQ(g_actorPickTree.Find(150, 150)->depthKey1 - 0.5f, setB ? 400.0f : 100.0f) << setB;
    }
    world_.m_isGuildWarMap = false;
    mode_.m_shiftHeld = 0;

    // Both on is set A again; a pick-disabled actor only keeps its anchor.
    g_actorPickTree.Build(1, 0, 0, 1280, 960);
    // Job 100 with kind 6 tells the sets apart: set A files 200 + 0.5, set B would file 100.5.
    mode_.m_shiftHeld = mode_.m_pickToggle = 1;
    figure_.m_job = 100;
    figure_.m_objectType = 6;
    figure_.UpdatePickRect(box, 150.0f, 150.0f);
    ASSERT_NE(g_actorPickTree.Find(150, 150), nullptr);
    EXPECT_FLOAT_EQ(g_actorPickTree.Find(150, 150)->depthKey1, 200.5f);
    g_actorPickTree.Build(1, 0, 0, 1280, 960);
    figure_.m_pickDisabled = 1;
    figure_.UpdatePickRect(box, 33.0f, 44.0f);
    EXPECT_EQ(g_actorPickTree.Find(150, 150), nullptr);
    EXPECT_EQ(figure_.m_screenAnchorY, 44);
}

}  // namespace
