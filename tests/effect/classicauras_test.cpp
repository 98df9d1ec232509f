// The classic aura, ring and screen routines on the effect bench: the
// frames each launches on, the sounds and owner messages, and the values
// their rows' arguments give the band primitives, reached through the
// effects' own step rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "actor/msgeffect.h"
#include "clientdata/clientdata.h"
#include "effect/classic/auraweather.h"
#include "effect/teveffectroutines.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "gamemode/statuslists.h"
#include "support/recording_sound.h"

namespace {

using AuraRoutine = std::function<void(CTevEffect&)>;

class ClassicAuraTest : public effecttest::SkillBench {
protected:
    // An effect of an id without a step of its own, for calling a routine
    // by hand frame by frame.
    CTevEffect* Carrier() {
        CTevEffect* effect = struck_->LaunchEffect(105, C3dVector{}, 0.0f);
        EXPECT_NE(effect, nullptr);
        if (effect) effect->SetDuration(CTevEffect::kEndless);
        return effect;
    }
    // The effect of the id on the struck actor after `passes` world passes.
    CTevEffect* Run(int32_t id, int32_t passes) {
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        EXPECT_NE(effect, nullptr) << id;
        for (int32_t i = 0; i < passes; ++i) Pass();
        return effect;
    }
    size_t Markers() const {
        const auto& list = mode_.m_world->m_gameObjectList;
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const auto& o) {
            return dynamic_cast<const CMsgEffect*>(o.get()) != nullptr;
        }));
    }
    static std::vector<CEffectPrim*> OfId(const CTevEffect& effect, int32_t primId) {
        std::vector<CEffectPrim*> found;
        for (CEffectPrim* prim : effect.GetPrimList())
            if (prim->m_primId == primId) found.push_back(prim);
        return found;
    }
};

TEST_F(ClassicAuraTest, ScreenBurstsAndWaterRingsLaunchOnTheirFrames) {
    struct Case {
        const char* name;
        AuraRoutine routine;
        int32_t frames;
        std::vector<int32_t> launchFrames;
        size_t prims;  // alive after the frames
    };
    const Case cases[] = {
        // Sand on the even frames before 60, one grain each.
        {"46", [](CTevEffect& e) { tevroutines::ProcessEffect46(e); }, 80, Every(0, 58, 2), 30},
        // A disc and 20 rays on frame 30.
        {"40", [](CTevEffect& e) { tevroutines::ProcessEffect40(e); }, 31, {30}, 21},
        // 20 rays on frame 0.
        {"215", [](CTevEffect& e) { tevroutines::ProcessEffect215(e); }, 20, {0}, 20},
        // A disc and 5 rays on frame 0, the ripple on frame 50.
        {"82", [](CTevEffect& e) { tevroutines::ProcessEffect82(e); }, 51, {0, 50}, 7},
        // 8 pond panels, 8 ripples and a ring on frame 0; 8 ripples every
        // 10th frame, the ring every 20th.
        {"48", [](CTevEffect& e) { tevroutines::ProcessEffect48(e); }, 21, {0, 10, 20}, 17 + 8 + 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTevEffect* effect = Carrier();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(LaunchFrames(*effect, c.routine, c.frames), c.launchFrames);
        EXPECT_EQ(effect->GetPrimList().size(), c.prims);
    }
}

TEST_F(ClassicAuraTest, BurstValuesFollowTheirFrames) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CTevEffect* charge = Carrier();
    LaunchFrames(*charge, [](CTevEffect& e) { tevroutines::ProcessEffect40(e); }, 31);
    for (const char* wave : {"effect\\EF_Signum.wav", "effect\\EF_Bash.wav"})
        EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), wave), 1) << wave;
    ASSERT_EQ(OfId(*charge, 4).size(), 1u);
    EXPECT_EQ(OfId(*charge, 4)[0]->m_fadeOutFrame, 40 - 40 / 3);
    for (const CEffectPrim* ray : OfId(*charge, 3)) {
        EXPECT_GE(ray->m_segmentAngle, 1.5f);
        EXPECT_LT(ray->m_segmentAngle, 4.0f);
        EXPECT_NEAR(ray->m_angleAccel, -ray->m_angleSpeed / 35.0f / 1.5f, 1e-5f);
    }

    // The falling rays start high and come down; the disc closes.
    CTevEffect* bash = Carrier();
    LaunchFrames(*bash, [](CTevEffect& e) { tevroutines::ProcessEffect82(e); }, 1);
    ASSERT_EQ(OfId(*bash, 3).size(), 5u);
    for (const CEffectPrim* ray : OfId(*bash, 3)) {
        EXPECT_GE(ray->m_length, 350.0f);
        EXPECT_LT(ray->m_lengthSpeed, -14.9f);
        EXPECT_EQ(ray->m_velocity.x, struck_->m_pos.x);
        EXPECT_EQ(ray->m_velocity.y, struck_->m_pos.z);
    }
    EXPECT_EQ(OfId(*bash, 4)[0]->m_radiusSpeed, -18.5f);

    // The sand drifts in from the left of the screen, half-transparent.
    CTevEffect* sand = Carrier();
    LaunchFrames(*sand, [](CTevEffect& e) { tevroutines::ProcessEffect46(e); }, 1);
    const CEffectPrim* grain = OfId(*sand, 0).at(0);
    EXPECT_EQ(grain->m_flags & 8u, 8u);
    EXPECT_GE(grain->m_anchorOffset.x, -500.0f);
    EXPECT_LT(grain->m_anchorOffset.x, 140.0f);
    EXPECT_GE(grain->m_angle, 130.0f);
    EXPECT_LT(grain->m_angle, 145.0f);
    EXPECT_EQ(grain->m_alpha, 128.0f);
}

TEST_F(ClassicAuraTest, TheSpiritRaysShowTheOwnersMarkerOnFrameThirtyFive) {
    // The marker of message 63 is the smoke sprite ("이팩트\smoke").
    WriteBall(1, "\xc0\xcc\xc6\xd1\xc6\xae\\smoke");
    CTevEffect* effect = Run(215, 35);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(OfId(*effect, 3).size(), 20u) << "the rays of frame 0 live 40 frames";
    for (const CEffectPrim* ray : OfId(*effect, 3)) EXPECT_EQ(ray->m_fadeOutFrame, 40 - 40 / 3);
    const size_t before = Markers();
    Pass();
    EXPECT_EQ(Markers(), before + 1);
    Pass();
    EXPECT_EQ(Markers(), before + 1) << "once";
}

TEST_F(ClassicAuraTest, TurningDiscsOfEachRow) {
    struct Case {
        int32_t id;
        size_t discs;
        int32_t variant;
        int32_t turnPerCall;
        bool delayed;  // the discs wait 24 frames
    };
    const Case cases[] = {
        {366, 5, 0, 22, true}, {377, 8, 2, 22, false}, {386, 12, 3, 7, false}, {399, 6, 4, 22, true},
        {400, 6, 5, 22, true}, {618, 2, 2, 22, false}, {628, 6, 5, 22, true},  {885, 8, 6, 22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* effect = Run(c.id, 1);
        ASSERT_NE(effect, nullptr);
        const std::vector<CEffectPrim*> discs = OfId(*effect, 89);
        ASSERT_EQ(discs.size(), c.discs);
        for (size_t call = 0; call < discs.size(); ++call) {
            for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
                const PrimImage& image = discs[call]->m_images[k];
                EXPECT_EQ(image.active, 1);
                EXPECT_EQ(image.tilt, static_cast<int32_t>(call) * c.turnPerCall + 90 * k);
                EXPECT_EQ(image.values[4], static_cast<float>(c.variant));
                EXPECT_EQ(image.values[0], -12.0f);
                EXPECT_EQ(image.counter < 0, c.delayed);
            }
        }
        Pass();
        EXPECT_EQ(OfId(*effect, 89).size(), c.discs) << "set up on frame 0 only";
    }
}

TEST_F(ClassicAuraTest, BandShapesSetUpOnTheirFrames) {
    struct Case {
        int32_t id;
        int32_t primId;
        int32_t passes;
        size_t count;
        float size;
    };
    const Case cases[] = {
        {416, 98, 3, 1, 0.0f},   {438, 106, 3, 1, 4.0f}, {438, 106, 6, 2, 4.0f},
        {437, 105, 3, 1, 100.0f}, {487, 107, 1, 0, 12.0f}, {487, 107, 3, 2, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " after " << c.passes);
        CTevEffect* effect = Run(c.id, c.passes);
        ASSERT_NE(effect, nullptr);
        const std::vector<CEffectPrim*> shapes = OfId(*effect, c.primId);
        ASSERT_EQ(shapes.size(), c.count);
        for (const CEffectPrim* shape : shapes) EXPECT_EQ(shape->m_size, c.size);
    }
    // 437's rings stand at the four quarter tilts and blend as the row asks.
    CTevEffect* carrier = Carrier();
    tevroutines::ProcessEffect437(*carrier, "effect\\ring_blue.tga");
    const CEffectPrim* rings = OfId(*carrier, 105).at(0);
    EXPECT_EQ(rings->m_primRenderFlags, 513);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        EXPECT_EQ(rings->m_images[k].tilt, 45 * k);
        EXPECT_EQ(rings->m_images[k].values[0], 20.0f);
    }
    // 487's second rings start a degree further round and a little wider.
    CTevEffect* dark = Run(487, 3);
    const std::vector<CEffectPrim*> darks = OfId(*dark, 107);
    ASSERT_EQ(darks.size(), 2u);
    EXPECT_EQ(darks[0]->m_images[0].value, 270);
    EXPECT_EQ(darks[1]->m_images[0].value, 271);
    EXPECT_EQ(darks[1]->m_images[2].value, 181);
    EXPECT_EQ(darks[0]->m_images[3].active, 0);
    // 367: two turning ring primitives, and the effect lasts 56 frames at least.
    CTevEffect* turning = Run(367, 1);
    EXPECT_EQ(OfId(*turning, 30).size(), 2u);
    EXPECT_GE(turning->GetDuration(), 56);
}

TEST_F(ClassicAuraTest, TheShockFacesItsTargetAndATargetAtItsOwnPlaceStaysAWholeAngle) {
    for (const C3dVector& target : {C3dVector{10.0f, 0.0f, 0.0f}, C3dVector{}}) {
        CTevEffect* effect = Carrier();
        effect->m_pos = struck_->m_pos;
        effect->m_targetPos = struck_->m_pos + target;
        tevroutines::ProcessEffect416(*effect, "effect\\emp shock.tga");
        const CEffectPrim* shock = OfId(*effect, 98).at(0);
        const PrimImage& image = shock->m_images[0];
        EXPECT_GE(image.tilt, 0);
        EXPECT_LT(image.tilt, 360);
        EXPECT_TRUE(std::isfinite(image.points[0].x));
        EXPECT_EQ(image.points[0].x, effect->m_targetPos.x);
        EXPECT_EQ(image.reach, 5.0f);
        EXPECT_EQ(shock->m_images[1].active, 0);
    }
}

TEST_F(ClassicAuraTest, TheBlindVeilClosesInByLevel) {
    struct Case {
        int32_t id;
        float reach;
        int8_t mode;
    };
    const Case cases[] = {{334, 65.0f, 0}, {475, 130.0f, 1}, {479, 90.0f, 1}, {484, 40.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* effect = Run(c.id, 1);
        ASSERT_NE(effect, nullptr);
        const std::vector<CEffectPrim*> veils = OfId(*effect, 71);
        ASSERT_EQ(veils.size(), 1u);
        EXPECT_EQ(veils[0]->m_images[0].reach, c.reach);
        EXPECT_EQ(veils[0]->m_images[0].marks[0], c.mode);
        EXPECT_EQ(veils[0]->GetTextureCount(), 2);
        EXPECT_EQ(veils[0]->m_primRenderFlags, 0x201);
    }
}

TEST_F(ClassicAuraTest, ImprisoningColumnsTakeTheirKindsNumbers) {
    struct Case {
        int32_t id;
        int32_t kind;  // of the first call
        float innerWidth, outerWidth, outerRise, extent;
    };
    // Each row's second call has the next kind.
    const Case cases[] = {
        {374, 0, 12.5f, 13.3f, 53.2f, 30.0f},
        {715, 10, 7.0f, 7.8f, 30.2f, 30.0f},
        {802, 20, 7.0f, 7.8f, 30.2f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTevEffect* effect = Run(c.id, 1);
        ASSERT_NE(effect, nullptr);
        const std::vector<CEffectPrim*> columns = OfId(*effect, 90);
        ASSERT_EQ(columns.size(), 2u);
        const PrimImage* first = columns[0]->m_images;
        EXPECT_EQ(first[0].values[4], static_cast<float>(c.kind));
        EXPECT_EQ(columns[1]->m_images[0].values[4], static_cast<float>(c.kind + 1));
        EXPECT_FLOAT_EQ(first[1].values[0], c.innerWidth + 0.4f);
        EXPECT_EQ(first[1].values[1], first[1].values[0]);
        EXPECT_FLOAT_EQ(first[3].values[0], c.outerWidth);
        // The columns grow alike from their first update: the upper wall stands
        // its rise above the lower one.
        EXPECT_NEAR(first[3].reach - first[2].reach, c.outerRise, 1e-4f);
        EXPECT_EQ(first[2].scale, c.extent + 2.0f);
        EXPECT_EQ(columns[1]->m_images[0].scale, c.extent - 10.0f) << "the odd kinds are the lower";
        if (c.kind == 10) {
            // The blue columns fade 90 frames before their effect ends.
            EXPECT_EQ(first[0].angle, effect->GetDuration() - 90);
            EXPECT_EQ(first[2].angle, effect->GetDuration() - 90);
        }
    }
}

TEST_F(ClassicAuraTest, MoonsAndItemPicturesComeOnTheirStartFrames) {
    CTevEffect* moon = Run(467, 1);
    ASSERT_NE(moon, nullptr);
    ASSERT_EQ(OfId(*moon, 68).size(), 1u);
    EXPECT_EQ(OfId(*moon, 68)[0]->GetTextureAt(0), g_texMgr->GetTexture("effect\\hanmoon1.tga", false, false));

    // 808 shows the moon item five times, 30 frames apart from frame 1.
    CTevEffect* songs = struck_->LaunchEffect(808, C3dVector{}, 0.0f);
    ASSERT_NE(songs, nullptr);
    songs->SetDuration(CTevEffect::kEndless);
    std::vector<int32_t> frames;
    for (int32_t pass = 0; pass < 130; ++pass) {
        const size_t before = OfId(*songs, 68).size();
        Pass();
        if (OfId(*songs, 68).size() > before) frames.push_back(pass);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 31, 61, 91, 121}));
    const CTexture* moonItem =
        g_texMgr->GetTexture(CClientData::GetItemBmpName("2285", true).c_str(), false, false);
    EXPECT_EQ(OfId(*songs, 68)[0]->GetTextureAt(0), moonItem);
}

TEST_F(ClassicAuraTest, WaterRingsLaunchTheirPondPanelsBeforeTheirRipples) {
    CTevEffect* pond = Run(48, 1);
    ASSERT_NE(pond, nullptr);
    // Frame 0: the eight panels (130 frames), then the eight ripples (30),
    // then the ring (25), in the effect's list in this order.
    std::vector<int32_t> lives;
    for (const CEffectPrim* prim : pond->GetPrimList()) lives.push_back(prim->m_lifeFrames);
    std::vector<int32_t> expected(8, 130);
    expected.insert(expected.end(), 8, 30);
    expected.push_back(25);
    EXPECT_EQ(lives, expected);
}

TEST_F(ClassicAuraTest, TheClosingBlueRingsStopBrighteningAtAgeTwenty) {
    CTevEffect* rings = struck_->LaunchEffect(61, C3dVector{}, 0.0f);
    ASSERT_NE(rings, nullptr);
    rings->SetDuration(CTevEffect::kEndless);
    Pass();
    CEffectPrim* closing = nullptr;
    for (CEffectPrim* prim : OfId(*rings, 12))
        if (prim->m_lifeFrames == 80) closing = prim;
    ASSERT_NE(closing, nullptr);
    const uint64_t id = closing->GetObjectId();
    const auto alive = [&] {
        const auto& list = mode_.m_world->m_gameObjectList;
        return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o->GetObjectId() == id; });
    };
    for (int32_t pass = 0; pass < 19; ++pass) Pass();
    ASSERT_TRUE(alive());
    EXPECT_FLOAT_EQ(closing->m_alphaSpeed, 10.0f) << "still brightening before age 20";
    for (int32_t pass = 0; pass < 3; ++pass) Pass();
    ASSERT_TRUE(alive());
    EXPECT_FLOAT_EQ(closing->m_alphaSpeed, 0.0f) << "the key at age 20 holds the ring's alpha";
}

TEST_F(ClassicAuraTest, StatusIconsStopAtNinetyNineOnAnyScreen) {
    // 120 distinct statuses of the third icon set (212 to 236, 254 to 270,
    // 290 to 297, 299 to 302, 318 to 323, 341 to 349, 368 to 371, 381 to
    // 391, 396 to 399, 402 to 405, 407 to 415, 435 to 448, 450 to 454).
    const std::vector<std::pair<int32_t, int32_t>> ranges = {
        {212, 236}, {254, 270}, {290, 297}, {299, 302}, {318, 323}, {341, 349}, {368, 371},
        {381, 391}, {396, 399}, {402, 405}, {407, 415}, {435, 448}, {450, 454}};
    const std::vector<StatusIconEntry> saved = g_statusIconList;
    g_statusIconList.clear();
    for (const auto& [first, last] : ranges)
        for (int32_t id = first; id <= last && g_statusIconList.size() < 120; ++id)
            g_statusIconList.push_back({id, StatusIconEntry::kNoEnd, 0, 0, 0});
    ASSERT_EQ(g_statusIconList.size(), 120u);
    const int32_t width = g_renderer->m_width, height = g_renderer->m_height;
    struct Screen {
        int32_t width, height;
    };
    // The usual screen, and one too small for a single row.
    for (const Screen screen : {Screen{width, height}, Screen{0, 0}}) {
        g_renderer->m_width = screen.width;
        g_renderer->m_height = screen.height;
        CTevEffect* icons = Carrier();
        ASSERT_NE(icons, nullptr);
        tevroutines::ProcessEffect164(*icons);
        EXPECT_EQ(OfId(*icons, 0).size(), 99u) << screen.width << "x" << screen.height;
        // The tool tip finds each icon's status in the order drawn.
        const std::vector<int32_t>& order = InstanceCClientData()->m_statusIconOrder;
        ASSERT_EQ(order.size(), 99u);
        EXPECT_EQ(order.front(), 212);
        EXPECT_EQ(order.back(), g_statusIconList[98].id);
    }
    g_renderer->m_width = width;
    g_renderer->m_height = height;
    g_statusIconList = saved;
}

}  // namespace
