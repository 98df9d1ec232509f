// The updates of the ring walls and of the records at their owner, one
// update at a time on the handler bench: the rise and the wave, blinking,
// stopping and trailing walls, and the envelopes with their start delays,
// cuts and respawns.
#include <algorithm>
#include <cmath>
#include <vector>

#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace wallenvelopestest {

class WallEnvelopeTest : public PrimBench {
protected:
    CEffectPrim* Wall(int32_t primId) {
        CEffectPrim* prim = Launch(primId);
        prim->m_lifeFrames = 100000;
        for (PrimImage& image : prim->m_images) image = PrimImage{};
        return prim;
    }
    static PrimImage& On(CEffectPrim& prim, int32_t k, float scale = 10.0f) {
        PrimImage& image = prim.m_images[k];
        image.active = 1;
        image.scale = scale;
        return image;
    }
    static void Run(CEffectPrim& prim, int32_t updates) {
        for (int32_t i = 0; i < updates; ++i) prim.OnProcess();
    }
    static float Full(float scale, int32_t j) { return scale * SinDeg(9 * j); }
};

TEST_F(WallEnvelopeTest, ARingWallEffectRaisesItsWallsFrameByFrameAndEndsWithIt) {
    // Effect 200 raises three curtain walls around the monster.
    CTevEffect* effect = carrier_->LaunchEffect(200, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->SetDuration(100);
    const auto primsInWorld = [&] {
        const auto& list = mode_.m_world->m_gameObjectList;
        return std::count_if(list.begin(), list.end(),
                             [](const auto& o) { return dynamic_cast<const CEffectPrim*>(o.get()) != nullptr; });
    };
    CEffectPrim* wall = nullptr;
    for (int frame = 0; frame < 90; ++frame) {
        mode_.m_world->ProcessActors();
        if (!wall)
            for (CEffectPrim* prim : effect->GetPrimList())
                if (prim->m_primId == 23) wall = prim;
        ASSERT_NE(wall, nullptr) << frame;
        const PrimImage& first = wall->m_images[0];
        if (first.counter < 1) continue;  // launched after its own update of this pass
        ASSERT_FLOAT_EQ(first.values[11], 15.0f * SinDeg(99) * SinDeg(first.counter)) << frame;
        // Drawn: three arcs of 315 degrees in 21 steps of 15; quad 10 of the
        // first wall reaches the top of column 11, 165 degrees on from its
        // turning start.
        g_renderer->ResetLists();
        wall->Render(View());
        size_t triangles = 0;
        for (const RenderPrim* queued : Queued()) triangles += queued->vertexCount == 3 ? 1 : 0;
        ASSERT_EQ(triangles, 126u) << frame;
        const float h = first.values[11], out = first.reach + h * CosDeg(55);
        ScreenVertex top;
        const int32_t t = (first.value + 165) % 360;
        MakeScreenVertex(&top, &View(), wall->m_pos + C3dVector{out * CosDeg(t), -h * SinDeg(55), out * SinDeg(t)});
        EXPECT_NEAR(QueuedTriangle(20).vertices[2].y, top.y, 1e-2f) << frame;
    }
    int32_t passes = 0;
    while (primsInWorld() > 0 && passes < 200) {
        mode_.m_world->ProcessActors();
        ++passes;
    }
    EXPECT_EQ(primsInWorld(), 0) << "the walls end with their effect";
    EXPECT_LT(passes, 30);
}

TEST_F(WallEnvelopeTest, WallsRiseWaveAndBlinkByTheirOwnCounts) {
    // 41 shows nothing for 199 updates, then rises along a sine.
    CEffectPrim* late = Wall(41);
    On(*late, 0, 6.0f);
    Run(*late, 199);
    EXPECT_EQ(*std::max_element(std::begin(late->m_images[0].values), std::end(late->m_images[0].values)), 0.0f);
    Run(*late, 31);
    EXPECT_FLOAT_EQ(late->m_images[0].values[7], 6.0f * SinDeg(30));

    // 121 stays dark once its anchor is 90 or more away.
    CEffectPrim* far = Wall(121);
    On(*far, 0);
    far->m_anchorOffset.x = 90.0f;
    Run(*far, 20);
    EXPECT_EQ(far->m_images[0].alpha, 0);
    EXPECT_FLOAT_EQ(far->m_images[0].values[10], 10.0f * SinDeg(20)) << "it still rises";

    // Waving walls (24): records 2 and 3 at twice the phase speed.
    CEffectPrim* waving = Wall(24);
    for (int k = 0; k < 4; ++k) On(*waving, k, 4.0f);
    Run(*waving, 20);
    EXPECT_FLOAT_EQ(waving->m_images[0].values[5], Full(4.0f, 5) * (1.0f + 0.3f * SinDeg(20)));
    EXPECT_FLOAT_EQ(waving->m_images[2].values[5], Full(4.0f, 5) * (1.0f + 0.3f * SinDeg(40 + 180)));

    // 36 blinks: up by 20 while its reach climbs to 2.5, then down by 2;
    // a tilt run below 10 forces it dark.
    CEffectPrim* blink = Wall(36);
    PrimImage& b = On(*blink, 0, 4.0f);
    b.reach = 2.0f;
    b.tilt = 74;
    Run(*blink, 12);
    EXPECT_EQ(b.alpha, 240);
    Run(*blink, 1);
    EXPECT_EQ(b.alpha, 238);
    b.tilt = 10;
    Run(*blink, 1);
    EXPECT_EQ(b.alpha, 0);

    // 63 restarts its records until its total count passes 1400; kind 1
    // switches them off after 120.
    for (const int16_t kind : {0, 1}) {
        CEffectPrim* waves = Wall(63);
        On(*waves, 0, 3.0f);
        waves->m_images[3].angle = kind;
        int32_t restarts = 0, last = 0;
        for (int i = 0; i < 1500 && waves->m_images[0].active == 1; ++i) {
            waves->OnProcess();
            if (waves->m_images[0].counter < last) ++restarts;
            last = waves->m_images[0].counter;
        }
        EXPECT_EQ(waves->m_images[0].active, 0) << kind;
        if (kind == 0) {
            EXPECT_GT(restarts, 10);
            EXPECT_GT(waves->m_images[3].counter, 1400);
        } else {
            EXPECT_LE(waves->m_images[3].counter, 160);
        }
    }
}

TEST_F(WallEnvelopeTest, StoppingWallsAndTrailsShiftTheirRows) {
    // 57 grows and shrinks by its size code until update 90, then only fades.
    CEffectPrim* stopping = Wall(57);
    PrimImage& s = On(*stopping, 0, 0.0f);
    s.marks[1] = 5;
    s.alpha = 100;
    Run(*stopping, 45);
    EXPECT_FLOAT_EQ(s.scale, 5.0f);
    Run(*stopping, 45);
    EXPECT_EQ(s.marks[0], 1);
    EXPECT_EQ(s.alpha, 100 - 23);
    const float stopped = s.scale;
    Run(*stopping, 1);
    EXPECT_EQ(s.alpha, 67);
    EXPECT_EQ(s.scale, stopped);

    // 100 shifts the first n entries of its trail, n from its second point.
    CEffectPrim* trail = Wall(100);
    PrimImage& t = On(*trail, 0);
    for (int j = 0; j < 21; ++j) t.values[j] = 10.0f * static_cast<float>(j + 1);
    t.points[1].y = 3.0f;
    Run(*trail, 1);
    const float shifted[5] = {16.0f, 16.0f, 20.0f, 30.0f, 50.0f};
    for (int j = 0; j < 5; ++j) EXPECT_FLOAT_EQ(t.values[j], shifted[j]) << j;
    EXPECT_FLOAT_EQ(t.points[0].x, effect_->m_pos.x) << "its start is the owner's place";
    // A length past the row is held to it.
    t.points[1].y = 40.0f;
    Run(*trail, 2);
    EXPECT_FLOAT_EQ(t.values[20], 190.0f);

    // 102 builds its fan of angles once, then turns it by 8 an update.
    CEffectPrim* fan = Wall(102);
    PrimImage& f = On(*fan, 0);
    f.points[1].y = 5.0f;
    Run(*fan, 1);
    const float built[7] = {18.0f, 18.0f, 342.0f, 324.0f, 306.0f, 288.0f, 0.0f};
    for (int j = 0; j < 7; ++j) EXPECT_FLOAT_EQ(f.values[j], built[j]) << j;
    Run(*fan, 1);
    for (int j = 0; j < 6; ++j) EXPECT_FLOAT_EQ(f.values[j], std::fmod(built[j] + 8.0f, 360.0f)) << j;
    EXPECT_FLOAT_EQ(f.values[6], 0.0f);
}

TEST_F(WallEnvelopeTest, StartDelaysHoldOnlyTheIdsThatWait) {
    const std::vector<int32_t> waiting{44, 62, 64, 67, 69, 88, 89, 91, 103, 105, 106, 132};
    const auto delayed = [&](int32_t id) {
        CEffectPrim* prim = Wall(id);
        PrimImage& image = On(*prim, 0, 12.0f);
        image.alpha = 50;
        image.counter = -3;
        image.reach = 2.0f;
        image.value = 10;
        image.tilt = 5;
        image.spin = 5;
        image.values[0] = image.values[1] = image.values[4] = 1.0f;
        const PrimImage before = image;
        prim->OnProcess();
        EXPECT_EQ(image.counter, -2) << id;
        return image.alpha == before.alpha && image.reach == before.reach && image.scale == before.scale &&
               image.value == before.value && image.tilt == before.tilt && image.spin == before.spin &&
               image.values[0] == before.values[0];
    };
    for (int32_t id : waiting) EXPECT_TRUE(delayed(id)) << id << " waits for its start";
    for (int32_t id : {73, 74, 75, 93, 98, 61}) EXPECT_FALSE(delayed(id)) << id << " counts the delay as its start";
}

TEST_F(WallEnvelopeTest, EnvelopesFadeCutAndRespawn) {
    // 67 fades record 0 every second update even while it is hidden.
    CEffectPrim* hidden = Wall(67);
    hidden->m_images[0].alpha = 10;
    Run(*hidden, 4);
    EXPECT_EQ(hidden->m_images[0].alpha, 8);

    // 106 is cut to nothing by update 45.
    CEffectPrim* ring = Wall(106);
    PrimImage& r = On(*ring, 0);
    Run(*ring, 44);
    EXPECT_EQ(r.alpha, 4);
    Run(*ring, 1);
    EXPECT_EQ(r.alpha, 0);

    // 132 comes back at a random angle of the seeded generator each time
    // its swell fades; kind 2 at 100 alpha until update 300, kind 0 for ever.
    for (const float kind : {2.0f, 0.0f}) {
        CEffectPrim* swell = Wall(132);
        PrimImage& s = On(*swell, 0);
        s.alpha = 100;
        s.values[5] = kind;
        ClientSrand(4711);
        int16_t lastAlpha = s.alpha;
        int32_t respawns = 0;
        for (int i = 0; i < 400 && s.active == 1; ++i) {
            swell->OnProcess();
            if (s.alpha > lastAlpha) {
                if (respawns == 0) {
                    ClientSrand(4711);
                    EXPECT_EQ(s.value, ClientRand() % 360);
                    EXPECT_FLOAT_EQ(s.scale, 10.0f);
                    EXPECT_EQ(s.alpha, kind == 2.0f ? 100 : 200);
                }
                ++respawns;
            }
            lastAlpha = s.alpha;
        }
        EXPECT_GE(respawns, 2) << kind;
        if (kind == 2.0f) {
            EXPECT_EQ(s.active, 0);
            EXPECT_GT(s.counter, 300);
        } else {
            EXPECT_EQ(s.active, 1);
        }
    }
}

}  // namespace wallenvelopestest
}  // namespace effecttest
