// Effect-file effects drawn through the OpenGL device on a real display (Xvfb
// with Mesa's software OpenGL) and read back from the back buffer: an
// additive layer and an alpha-blended one, a hat on its wearer and the
// enchanting intro's darkened screen; and the classic effects' primitives: a
// hit flash's ring and sparks about a struck monster and a screen flash at
// its screen anchor; the map's smoke emitter and magic floor; a sprite
// mark, a thrown coin and the fire walls; and one camera-facing primitive.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/3ddevice.h"
#include "clientdata/clientdata.h"
#include "effect/ez2streffect.h"
#include "effect/emittereffect.h"
#include "effect/ez2strparticle.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/effectprim_util.h"
#include "effect/flooreffects.h"
#include "effect/ringwalleffects.h"
#include "effect/spriteeffect.h"
#include "effect/throwitemeffect.h"
#include "effect/teveffect.h"
#include "3dlib/texture.h"
#include "effect_fixture.h"
#include "support/image_writer.h"
#include "support/media_writer.h"
#include "support/realglscene.h"

namespace effecttest {
namespace {

constexpr uint32_t kGlWearer = 330021;

// A 40 x 40 quad `dx` pixels right of the canvas centre, in the colour, with the blends.
CEZKeyFrame GlKey(float dx, float r, float g, float b, float a, int32_t src, int32_t dest) {
    CEZKeyFrame k;
    k.kind = 0;
    k.x = 320.0f + dx;
    k.y = 240.0f;
    k.us = k.vs = 1.0f;
    const float ax[4] = {-20.0f, 20.0f, 20.0f, -20.0f}, ay[4] = {-20.0f, -20.0f, 20.0f, 20.0f};
    std::copy(ax, ax + 4, k.ax);
    std::copy(ay, ay + 4, k.ay);
    k.crR = r;
    k.crG = g;
    k.crB = b;
    k.crA = a;
    k.srcalpha = src;
    k.destalpha = dest;
    return k;
}

class StrGlTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(scene_.Open());
        const auto bmp = WriteBmp24(8, 8, std::vector<uint32_t>(64, 0xFFFFFF));
        dir_.Write("data/texture/effect/glwhite.bmp",
                   std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    }
    void TearDown() override {
        g_effectMgr->Clear();
        EndFrame();
        scene_.Close();
        EffectBench::TearDown();
    }
    // Layer 1 red and additive 60 pixels left of the picture's centre, layer
    // 2 green at half alpha and blended over 60 pixels right of it.
    void WriteGlFile(const std::string& slashedName) {
        const std::vector<uint8_t> bytes =
            WriteStrKeys(4, {{{}, {}},
                             {{"glwhite"}, {GlKey(-60.0f, 255, 0, 0, 255, 5, 2)}},
                             {{"glwhite"}, {GlKey(60.0f, 0, 255, 0, 128, 5, 6)}}});
        dir_.Write("data/texture/effect/" + slashedName,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        platform::ClearPathCache();
    }
    // One tick, then the effects alone on a plain background, drawn.
    void DrawEffects(uint32_t background) {
        Tick();
        g_renderer->m_backgroundColor = background;
        g_renderer->ClearBackground();
        g_3dDevice.ClearZBuffer();
        g_effectMgr->RenderAll();
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    // The screen pixel of a layer `dx` canvas pixels right of the particle's anchor.
    void LayerPixel(const CEZ2STRParticle& p, float dx, int& x, int& y) {
        float cx = 0.0f, cy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(p.m_pos, mode_.m_view->m_viewMatrix, &cx, &cy, &rhw);
        x = static_cast<int>(p.m_anchor[0] + dx * g_renderer->GetScreenScale(rhw));
        y = static_cast<int>(p.m_anchor[1]);
    }

    RealGlScene scene_;
};

TEST_F(StrGlTest, LayersAddAndBlendAndTheIntroDarkensTheScreen) {
    WriteGlFile(std::string(kDefaultMapStrFile));
    const int32_t player = static_cast<int32_t>(InstanceCClientData()->m_accountId);
    auto* potion = dynamic_cast<CEZ2STREffect*>(
        g_effectMgr->CreateEffect(player, 204, PlayerPos().x, PlayerPos().y, PlayerPos().z));
    ASSERT_NE(potion, nullptr);
    potion->SetRepeatCount(100);
    DrawEffects(0xFF404040u);
    int x = 0, y = 0;
    LayerPixel(*potion->m_strParticle, -60.0f, x, y);
    EXPECT_TRUE(ColourNear(RealGlScene::BackBufferPixel(x, y), 0xFF4040u)) << "red added to the grey";
    LayerPixel(*potion->m_strParticle, 60.0f, x, y);
    EXPECT_TRUE(ColourNear(RealGlScene::BackBufferPixel(x, y), 0x20A020u, 10)) << "green blended half over grey";
    EXPECT_TRUE(ColourNear(RealGlScene::BackBufferPixel(x, y - 60), 0x404040u)) << "beside the layers";
    g_effectMgr->DeleteEffect(potion);
    EndFrame();

    // A hat on a monster: its layers sit on the wearer's head.
    WriteGlFile("cloudh.str");
    AddMonster(kGlWearer, PlayerPos() + C3dVector{15.0f, 0.0f, 0.0f});
    auto* hat = dynamic_cast<CEZ2STREffect*>(g_effectMgr->CreateEffect(kGlWearer, 1012, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(hat, nullptr);
    DrawEffects(0xFF000000u);
    LayerPixel(*hat->m_strParticle, -60.0f, x, y);
    EXPECT_TRUE(ColourNear(RealGlScene::BackBufferPixel(x, y), 0xFF0000u)) << "the hat's red layer";
    g_effectMgr->DeleteEffect(hat);
    EndFrame();

    // The intro darkens the whole screen to alpha 170 over its 85 frames.
    WriteGlFile("grade_enchant/new_intro/new_intro.str");
    auto* intro = dynamic_cast<CEZ2STREffect*>(
        g_effectMgr->CreateEffect(player, 1607, PlayerPos().x, PlayerPos().y, PlayerPos().z));
    ASSERT_NE(intro, nullptr);
    intro->SetRepeatCount(100);
    for (int frame = 0; frame < 90; ++frame) {
        DrawEffects(0xFF808080u);
        EndFrame();
    }
    EXPECT_EQ(intro->m_screenTint, 0xAA000000u);
    EXPECT_TRUE(ColourNear(RealGlScene::BackBufferPixel(5, 5), 0x2B2B2Bu)) << "grey under black at 170";
}

TEST_F(StrGlTest, AClassicHitFlashAndAScreenFlashLightTheirPlaces) {
    for (const char* name : {"ring_blue.tga", "alpha_down.tga", "alpha_center.tga", "lg_kings_grace.tga"}) {
        const auto tga = WriteTga(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu), 32, false);
        dir_.Write(std::string("data/texture/effect/") + name,
                   std::string_view(reinterpret_cast<const char*>(tga.data()), tga.size()));
    }
    platform::ClearPathCache();
    CGameActor* struck = AddMonster(kGlWearer, PlayerPos() + C3dVector{15.0f, 0.0f, 0.0f});
    ASSERT_NE(struck, nullptr);
    struct Case {
        int32_t effectId;
        int passes;
        float rise;  // of the lit place above the struck monster, in pixels
        int half;    // of the box looked at about it
    } cases[] = {{0, 3, 0.0f, 40}, {16, 8, 40.0f, 150}, {1051, 3, 8.0f, 60}};
    for (const Case& c : cases) {
        CTevEffect* effect = struck->LaunchEffect(c.effectId, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << c.effectId;
        for (int pass = 0; pass < c.passes; ++pass) mode_.m_world->ProcessActors();
        ASSERT_FALSE(effect->GetPrimList().empty()) << c.effectId;
        // The primitives alone on black, drawn by the device.
        g_renderer->m_backgroundColor = 0xFF000000u;
        g_renderer->ClearBackground();
        g_3dDevice.ClearZBuffer();
        for (CEffectPrim* prim : effect->GetPrimList()) prim->Render(mode_.m_view->m_viewMatrix);
        ASSERT_TRUE(g_renderer->DrawScene());
        EndFrame();
        float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(struck->m_pos, mode_.m_view->m_viewMatrix, &sx, &sy, &rhw);
        const int x = static_cast<int>(sx), y = static_cast<int>(sy - c.rise);
        const int left = std::max(x - c.half, 0), top = std::max(y - c.half, 0);
        const int right = std::min(x + c.half, g_renderer->m_width);
        const int bottom = std::min(y + c.half, g_renderer->m_height);
        const size_t area = static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top);
        const std::vector<size_t> dark = RealGlScene::CountNear(left, top, right, bottom, {0x000000u}, 4);
        ASSERT_EQ(dark.size(), 1u);
        EXPECT_LT(dark[0], area) << c.effectId << ": something lit about the place";
        EXPECT_GT(dark[0], 0u) << c.effectId << ": not the whole box";
    }
}

TEST_F(StrGlTest, TheSmokeEmitterAndTheMagicFloorLightTheGroundAboutThem) {
    const auto tga = WriteTga(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu), 32, false);
    const std::string_view white(reinterpret_cast<const char*>(tga.data()), tga.size());
    const auto bmp = WriteBmp24(8, 8, std::vector<uint32_t>(64, 0xFFFFFF));
    dir_.Write("data/texture/smoke2.bmp", std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    for (const char* name : {"hero_011", "hero_001", "hero_021", "hero_002", "hero_031", "hero_003", "cloud11"})
        dir_.Write(std::string("data/texture/effect/") + name + ".tga", white);
    platform::ClearPathCache();
    struct Case {
        int32_t effectId;
        float dx;     // beside the player
        float rise;   // of the place looked at, in pixels
        uint32_t lit; // the colour most of it shows
    } cases[] = {{974, -20.0f, 30.0f, 0xFF0000u}, {1025, 20.0f, 0.0f, 0xFFFFFFu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        const C3dVector at = PlayerPos() + C3dVector{c.dx, 0.0f, 0.0f};
        CEffect* effect = g_effectMgr->CreateEffect(0, c.effectId, at.x, at.y, at.z);
        ASSERT_NE(effect, nullptr);
        if (auto* smoke = dynamic_cast<CEmitterEffect*>(effect)) {
            smoke->m_color = {255, 0, 0, 255};
            smoke->m_rateMin = smoke->m_rateMax = 600.0f;
        }
        for (int frame = 0; frame < 80; ++frame) Tick();  // the smoke at full alpha
        DrawEffects(0xFF000000u);
        EndFrame();
        float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(at, mode_.m_view->m_viewMatrix, &sx, &sy, &rhw);
        const int x = static_cast<int>(sx), y = static_cast<int>(sy - c.rise);
        const int left = std::max(x - 80, 0), top = std::max(y - 80, 0);
        const int right = std::min(x + 80, g_renderer->m_width), bottom = std::min(y + 80, g_renderer->m_height);
        const std::vector<size_t> seen = RealGlScene::CountNear(left, top, right, bottom, {0x000000u, c.lit}, 40);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_GT(seen[1], 20u) << "its colour about its place";
        g_effectMgr->DeleteEffect(effect);
        EndFrame();
    }
}

TEST_F(StrGlTest, ASpriteMarkAThrownCoinAndFireWallsLightTheirPlaces) {
    const auto tga = WriteTga(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu), 32, false);
    dir_.Write("data/texture/effect/ring_yellow.tga", std::string_view(reinterpret_cast<const char*>(tga.data()), tga.size()));
    const auto bmp = WriteBmp24(8, 8, std::vector<uint32_t>(64, 0xFFFFFF));
    dir_.Write("data/texture/effect/coin_a.bmp", std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    // "이팩트\EF_IMMUNE_PROPERTY\EF_IMMUNE_PROPERTY_FIRE".
    WriteBall(2, "\xC0\xCC\xC6\xD1\xC6\xAE\\EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_FIRE");
    constexpr uint32_t kGlAim = 330022;
    ASSERT_NE(AddMonster(kGlAim, PlayerPos() + C3dVector{-30.0f, 0.0f, 0.0f}), nullptr);
    struct Case {
        int32_t effectId;
        float dx;
        int ticks;
    } cases[] = {{1154, 20.0f, 2}, {616, 10.0f, 4}, {1088, 0.0f, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        const C3dVector at = PlayerPos() + C3dVector{c.dx, 0.0f, 0.0f};
        const bool thrown = c.effectId == 616;
        CEffect* effect = g_effectMgr->CreateEffect(0, c.effectId, at.x, at.y, at.z, thrown ? kGlAim : 0);
        ASSERT_NE(effect, nullptr);
        for (int frame = 1; frame < c.ticks; ++frame) Tick();
        DrawEffects(0xFF000000u);
        EndFrame();
        // Where to look: the sprite, the coin in flight, the walls' middle.
        C3dVector place = at + C3dVector{0.0f, -8.0f, 0.0f};
        if (auto* mark = dynamic_cast<CSpriteEffect*>(effect)) place = mark->m_particles.at(0)->m_pos;
        if (auto* coin = dynamic_cast<CThrowItemEffect*>(effect)) {
            const C3dMatrix& m = coin->m_particles.at(0)->m_matrix;
            place = {m.tx, m.ty, m.tz};
        }
        float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(place, mode_.m_view->m_viewMatrix, &sx, &sy, &rhw);
        const int left = std::max(static_cast<int>(sx) - 60, 0), top = std::max(static_cast<int>(sy) - 60, 0);
        const int right = std::min(static_cast<int>(sx) + 60, g_renderer->m_width);
        const int bottom = std::min(static_cast<int>(sy) + 60, g_renderer->m_height);
        ASSERT_TRUE(left < right && top < bottom) << "on the screen";
        const size_t dark = RealGlScene::CountNear(left, top, right, bottom, {0x000000u}, 8)[0];
        const auto area = static_cast<size_t>((right - left) * (bottom - top));
        EXPECT_GT(area - dark, 10u) << "lit about its place";
        g_effectMgr->DeleteEffect(effect);
        EndFrame();
    }
}

// One bubble primitive (id 29, style 15: drawn at any height), turned to
// the camera by its camera step and drawn alone on black: its square lights
// the place of its bubble in its colour, added, and nothing beside it.
TEST_F(StrGlTest, ACameraFacingBubbleLightsItsSquareAndNothingBeside) {
    constexpr uint32_t kGlOwner = 330023;
    CGameActor* owner = AddMonster(kGlOwner, PlayerPos() + C3dVector{15.0f, 0.0f, 0.0f});
    ASSERT_NE(owner, nullptr);
    CTevEffect* effect = owner->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    CEffectPrim* bubbles = effect->LaunchEffectPrim(29, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(bubbles, nullptr);
    CTexture* white = g_texMgr->GetTexture("effect\\glwhite.bmp", false, false);
    ASSERT_NE(white, nullptr);
    bubbles->SetTextureAt(0, white);
    for (PrimImage& image : bubbles->m_images) image.active = 0;
    PrimImage& image = bubbles->m_images[0];
    image.active = 1;
    image.reach = 10.0f;
    image.marks[0] = 15;
    image.marks[5] = 0;  // the blue-green shade
    // Bubble 0 (the record's point 2) at full alpha; the other three all but
    // invisible (alpha 255 - 2 x 127 = 1) on the same spot.
    const C3dVector spot{0.0f, -10.0f, 0.0f};
    for (C3dVector& point : image.points) point = spot;
    image.marks[1] = 0;
    image.marks[2] = image.marks[3] = image.marks[4] = 127;
    effectprim::TakeCameraAngles(bubbles->m_images);

    g_renderer->m_backgroundColor = 0xFF000000u;
    g_renderer->ClearBackground();
    g_3dDevice.ClearZBuffer();
    bubbles->Render(mode_.m_view->m_viewMatrix);
    ASSERT_TRUE(g_renderer->DrawScene());
    EndFrame();

    // Where the centre and the four corners of the faced square land.
    const auto screen = [&](const C3dVector& at) {
        float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(at, mode_.m_view->m_viewMatrix, &sx, &sy, &rhw);
        return std::pair{sx, sy};
    };
    const C3dVector centre = bubbles->m_pos + spot;
    C3dVector faced[4];
    billboard::FacedSquare(bubbles->m_images, image.reach, faced);
    const auto [cx, cy] = screen(centre);
    float left = cx, right = cx, top = cy, bottom = cy;
    for (const C3dVector& corner : faced) {
        const auto [x, y] = screen(centre + corner);
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    ASSERT_GT(right - left, 8.0f) << "large enough to look at";
    ASSERT_TRUE(left > 10.0f && top > 10.0f && right + 10.0f < static_cast<float>(g_renderer->m_width) &&
                bottom + 10.0f < static_cast<float>(g_renderer->m_height))
        << "on the screen";
    // Inside: the centre and halfway to each corner.
    const auto pixel = [](float x, float y) { return RealGlScene::BackBufferPixel(static_cast<int>(x), static_cast<int>(y)); };
    EXPECT_TRUE(ColourNear(pixel(cx, cy), 0x467864u, 12)) << "the centre";
    for (const C3dVector& corner : faced) {
        const auto [x, y] = screen(centre + corner);
        EXPECT_TRUE(ColourNear(pixel((cx + x) * 0.5f, (cy + y) * 0.5f), 0x467864u, 12)) << "halfway to a corner";
    }
    // Beside: a few pixels past the square's box on every side.
    for (const auto& [x, y] : {std::pair{left - 4.0f, cy}, std::pair{right + 4.0f, cy}, std::pair{cx, top - 4.0f},
                               std::pair{cx, bottom + 4.0f}})
        EXPECT_TRUE(ColourNear(pixel(x, y), 0x000000u, 4)) << "beside at " << x << "," << y;
}

}  // namespace
}  // namespace effecttest
