// Thrown things, streaks and slashes on the handler bench: pictures and
// coins flying off the target, boomerang shields, the flicked ivy, falling
// bolts, thin streaks to the target, wandering notes and the slashes that
// fly out from the owner, each launched by its effect id's own row.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "platform/path.h"
#include "support/image_writer.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

class ClassicThrownTest : public SkillBench {
protected:
    // The frames on which the effect launched primitives of the id.
    std::vector<int32_t> LaunchFrames(CTevEffect* effect, int32_t primId, int32_t frames) {
        std::vector<int32_t> out;
        for (int32_t f = 0; f < frames; ++f) {
            const size_t before = PrimsOf(*effect, primId).size();
            Frames(effect);
            if (PrimsOf(*effect, primId).size() != before) out.push_back(f);
        }
        return out;
    }
    void WriteTexture(const std::string& path) {
        const auto tga = WriteTga(2, 2, std::vector<uint32_t>(4, 0xFF808080u), 32, false);
        dir_.Write("data/texture/" + path, std::string_view(reinterpret_cast<const char*>(tga.data()), tga.size()));
        platform::ClearPathCache();
    }
    static float Ground(const C3dVector& a, const C3dVector& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    const C3dVector& From() const { return mode_.m_world->m_player->m_pos; }
};

TEST_F(ClassicThrownTest, PicturesAndCoinsFlyOffTheTargetOnTheFirstFrameOnly) {
    struct Case {
        int32_t id;
        size_t prims;                // one a call: calls x rounds
        std::set<float> sizes;       // values 1
        int8_t code;                 // codes 0
        float grow;                  // values 0
    };
    const Case cases[] = {
        {495, 8, {5.0f, 9.0f}, 2, 1.0f},     // shield and sword, four rounds
        {907, 8, {5.0f, 9.0f}, 7, 1.0f},     // the pinpoint pair
        {627, 4, {5.0f}, 2, 1.0f},           // four disarmed weapons
        {770, 8, {5.0f}, 2, 1.0f},           // eight weapons
        {820, 8, {4.0f, 5.0f}, 6, 1.0f},     // trinkets; the box smaller
        {869, 4, {6.0f}, 6, 1.0f},           // the two notes, twice
        {274, 30, {3.5f}, 1, 1.5f},          // thirty coins
    };
    const C3dVector target = From() + C3dVector{20.0f, -6.0f, 10.0f};
    for (const Case& c : cases) {
        CTevEffect* effect = LaunchAimed(c.id, target);
        ASSERT_NE(effect, nullptr) << c.id;
        Frames(effect);
        const std::vector<CEffectPrim*> flecks = PrimsOf(*effect, 43);
        ASSERT_EQ(flecks.size(), c.prims) << c.id;
        std::set<float> sizes;
        for (const CEffectPrim* prim : flecks) {
            EXPECT_EQ(prim->m_primRenderFlags, 5) << c.id;
            for (const PrimImage& fleck : prim->m_images) {
                EXPECT_EQ(fleck.active, 1);
                EXPECT_FLOAT_EQ(fleck.points[0].x, target.x) << c.id;
                EXPECT_FLOAT_EQ(fleck.points[0].y, target.y) << c.id;
                EXPECT_FLOAT_EQ(fleck.points[0].z, target.z) << c.id;
                EXPECT_LE(fleck.counter, -18) << c.id;
                EXPECT_GE(fleck.counter, -47) << c.id;
                EXPECT_EQ(fleck.marks[0], c.code) << c.id;
                EXPECT_FLOAT_EQ(fleck.values[0], c.grow) << c.id;
                EXPECT_FLOAT_EQ(fleck.reach, 12.0f);
                EXPECT_EQ(fleck.alpha, 0);
                sizes.insert(fleck.values[1]);
            }
        }
        EXPECT_EQ(sizes, c.sizes) << c.id;
        // Each call starts from the owner again: the lowering does not pile up.
        EXPECT_FLOAT_EQ(effect->m_pos.y, From().y - 12.0f) << c.id;
        Frames(effect, 5);
        EXPECT_EQ(PrimsOf(*effect, 43).size(), c.prims) << c.id << ": nothing after the first frame";
    }
}

TEST_F(ClassicThrownTest, BoomerangShieldsLeaveEveryThirdFrameFromBehindTheOwner) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CTevEffect* shields = LaunchAimed(520, From() + C3dVector{40.0f, 0.0f, 0.0f});
    ASSERT_NE(shields, nullptr);
    EXPECT_EQ(LaunchFrames(shields, 116, 20), (std::vector<int32_t>{0, 3, 6, 9, 12}));
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "effect\\cru_shield boomerang.wav"), 1);
    for (const CEffectPrim* prim : PrimsOf(*shields, 116)) {
        const PrimImage& flier = prim->m_images[0];
        EXPECT_NEAR(Ground(flier.points[0], From()), 37.5f, 1e-3f) << "15 frames' flight behind the owner";
        // Behind it: flying along its heading brings it back over the owner.
        const C3dVector ahead{flier.points[0].x + 37.5f * CosDeg(flier.value), 0.0f,
                              flier.points[0].z + 37.5f * SinDeg(flier.value)};
        EXPECT_NEAR(Ground(ahead, From()), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(flier.points[0].y, From().y - 8.0f);
        EXPECT_FLOAT_EQ(flier.values[1], 2.5f);
        EXPECT_EQ(flier.alpha, 25);
        for (int32_t k = 1; k < CEffectPrim::kImageCount; ++k) {
            EXPECT_EQ(prim->m_images[k].active, 1);
            EXPECT_EQ(prim->m_images[k].alpha, 0);
        }
    }
}

TEST_F(ClassicThrownTest, TheFlickedIvyFliesOutAndBackWithItsSound) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    CTevEffect* ivy = LaunchAimed(265, From() + C3dVector{0.0f, -10.0f, 30.0f});
    ASSERT_NE(ivy, nullptr);
    ivy->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 5);
    Frames(ivy, 3);
    ASSERT_EQ(PrimsOf(*ivy, 42).size(), 1u);
    const PrimImage& flier = PrimsOf(*ivy, 42)[0]->m_images[0];
    EXPECT_FLOAT_EQ(flier.scale, 30.0f);
    EXPECT_NEAR(flier.values[2], -0.667f, 1e-3f);
    EXPECT_EQ(flier.counter, -15);
    EXPECT_FLOAT_EQ(flier.reach, 4.0f);
    EXPECT_EQ(flier.alpha, 5);
    EXPECT_EQ(flier.marks[2], 1);
    // "effect\mon_탄지신통.wav", once.
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "effect\\mon_\xc5\xba\xc1\xf6\xbd\xc5\xc5\xeb.wav"),
              1);
    // A target on the effect itself flies one unit, nothing undefined.
    CTevEffect* still = LaunchAimed(265, From());
    ASSERT_NE(still, nullptr);
    Frames(still);
    ASSERT_EQ(PrimsOf(*still, 42).size(), 1u);
    EXPECT_FLOAT_EQ(PrimsOf(*still, 42)[0]->m_images[0].scale, 1.0f);
    EXPECT_TRUE(std::isfinite(PrimsOf(*still, 42)[0]->m_images[0].values[2]));
}

TEST_F(ClassicThrownTest, BoltsFallAtTheTargetFiveOrTwentyAFrame) {
    const C3dVector target = From() + C3dVector{10.0f, 0.0f, -10.0f};
    for (const auto& [id, count] : {std::pair{264, 5u}, std::pair{275, 20u}}) {
        CTevEffect* bolts = LaunchAimed(id, target);
        ASSERT_NE(bolts, nullptr);
        Frames(bolts, 3);
        const std::vector<CEffectPrim*> launched = PrimsOf(*bolts, 45);
        ASSERT_EQ(launched.size(), count) << id;
        for (const CEffectPrim* prim : launched) {
            EXPECT_FLOAT_EQ(prim->m_offset.x, target.x) << "aimed at the target";
            for (const PrimImage& bolt : prim->m_images) {
                EXPECT_GE(bolt.counter, -40);
                EXPECT_LE(bolt.counter, -31);
                EXPECT_FLOAT_EQ(bolt.points[0].y, target.y - 8.0f);
                EXPECT_FLOAT_EQ(bolt.points[0].x, target.x);
                EXPECT_GE(bolt.values[1], 0.75f);
                EXPECT_LE(bolt.values[1], 1.24f + 1e-4f);
                EXPECT_GE(bolt.values[2], -1.0f);
                EXPECT_LT(bolt.values[2], 1.0f);
                EXPECT_EQ(bolt.marks[2], 2);
            }
        }
    }
}

TEST_F(ClassicThrownTest, StreakVolleysPointAtTheTargetOnTheirFrames) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    struct Case {
        int32_t id;
        std::vector<int32_t> frames;
        float riseFrom, riseTo;  // around the ground distance (40) or fixed
        float fade;
    };
    const Case cases[] = {
        {388, {0, 1, 2, 3}, 40.0f, 40.0f + 59.4f, 2.0f},
        {393, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 40.0f, 40.0f + 29.7f, 3.0f},
        {329, {0, 1}, 20.0f, 20.0f + 19.8f, 0.0f},
    };
    for (const Case& c : cases) {
        // The target due east: every streak points along 0 degrees.
        CTevEffect* volley = LaunchAimed(c.id, From() + C3dVector{40.0f, 0.0f, 0.0f});
        ASSERT_NE(volley, nullptr);
        EXPECT_EQ(LaunchFrames(volley, 69, 40), c.frames) << c.id;
        for (const CEffectPrim* prim : PrimsOf(*volley, 69))
            for (const PrimImage& streak : prim->m_images) {
                EXPECT_EQ(streak.value, 0) << c.id;
                EXPECT_GE(streak.reach, c.riseFrom) << c.id;
                EXPECT_LE(streak.reach, c.riseTo + 1e-3f) << c.id;
                EXPECT_FLOAT_EQ(streak.values[4], c.fade) << c.id;
                // Started behind its scattered place, its far point with it.
                EXPECT_LE(streak.points[0].x, From().x + 4.0f) << c.id;
                EXPECT_FLOAT_EQ(streak.points[1].x, streak.points[0].x);
                EXPECT_FLOAT_EQ(streak.points[1].y, From().y);
            }
    }
    // 329's three blows: the light one on frames 10 and 30, the heavy on 20.
    std::vector<std::string> blows;
    for (const std::string& name : sound.played)
        if (name.find("EF_hit") != std::string::npos) blows.push_back(name);
    EXPECT_EQ(blows, (std::vector<std::string>{"effect\\EF_hit2.wav", "effect\\EF_hit4.wav", "effect\\EF_hit2.wav"}));

    // A target on the effect: lengths from a distance of 0, nothing undefined.
    CTevEffect* still = LaunchAimed(388, From());
    ASSERT_NE(still, nullptr);
    Frames(still);
    ASSERT_EQ(PrimsOf(*still, 69).size(), 1u);
    for (const PrimImage& streak : PrimsOf(*still, 69)[0]->m_images) {
        EXPECT_TRUE(std::isfinite(streak.reach));
        EXPECT_LE(streak.reach, 59.4f + 1e-3f);
    }
}

TEST_F(ClassicThrownTest, NotesRiseOnFramesZeroTenAndTwentyWithFreshValues) {
    CTevEffect* melody = LaunchAimed(969, From() + C3dVector{0.0f, 0.0f, 30.0f});
    ASSERT_NE(melody, nullptr);
    EXPECT_EQ(LaunchFrames(melody, 170, 40), (std::vector<int32_t>{0, 10, 20}));
    const std::vector<CEffectPrim*> notes = PrimsOf(*melody, 170);
    ASSERT_EQ(notes.size(), 12u) << "four calls a frame";
    // Several a frame: none is kept as the effect's last primitive.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), melody->m_lastPrim), 0);
    for (const CEffectPrim* prim : notes)
        for (const PrimImage& note : prim->m_images) {
            EXPECT_EQ(note.active, 1);
            EXPECT_EQ(note.tilt, 90) << "toward the target (+z)";
            EXPECT_FLOAT_EQ(note.values[0], 90.0f);
            EXPECT_FLOAT_EQ(note.values[5], 90.0f);
            for (const int32_t v : {1, 2, 6, 7}) {
                EXPECT_GE(note.values[v], 0.0f);
                EXPECT_LE(note.values[v], 360.0f);
            }
            for (const int32_t v : {3, 4, 8, 9}) EXPECT_FLOAT_EQ(note.values[v], 180.0f);
            EXPECT_FLOAT_EQ(note.points[0].y, -5.0f);
            EXPECT_FLOAT_EQ(note.points[2].y, -5.0f);
            EXPECT_GE(note.reach, 3.0f);
            EXPECT_LE(note.reach, 5.0f + 1e-4f);
            EXPECT_EQ(note.marks[0], 1);
        }
    // Frame 10's notes draw their own random values.
    bool fresh = false;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k)
        fresh = fresh || notes[0]->m_images[k].values[1] != notes[4]->m_images[k].values[1];
    EXPECT_TRUE(fresh);

    // 1594: the reverberation notes, smaller, from the reduced folder while
    // effects are reduced.
    WriteTexture("effect/new_reverberation/rev_note_01.tga");
    WriteTexture("effect/mineffect/new_reverberation/rev_note_01.tga");
    CClientData* data = InstanceCClientData();
    ASSERT_NE(data, nullptr);
    for (const int32_t reduced : {0, 1}) {
        data->m_minimalEffects = reduced;
        CTevEffect* echo = LaunchAimed(1594, From() + C3dVector{0.0f, 0.0f, 30.0f});
        ASSERT_NE(echo, nullptr);
        Frames(echo);
        const std::vector<CEffectPrim*> echoes = PrimsOf(*echo, 170);
        ASSERT_EQ(echoes.size(), 2u) << reduced;
        const CTexture* texture = echoes[0]->GetTextureAt(0);
        ASSERT_NE(texture, nullptr) << reduced;
        EXPECT_EQ(std::string(texture->m_name).find("mineffect") != std::string::npos, reduced == 1);
        for (const PrimImage& note : echoes[0]->m_images) {
            EXPECT_EQ(note.marks[0], 3);
            EXPECT_GE(note.reach, 1.0f);
            EXPECT_LE(note.reach, 5.0f + 1e-4f);
        }
    }
    data->m_minimalEffects = 0;
}

TEST_F(ClassicThrownTest, SlashesFlyOutAsAStarAndAtTheTarget) {
    WriteTexture("effect/purpleslash.tga");
    // 409: eight slashes, one for each eighth of the turn.
    CTevEffect* star = LaunchAimed(409, From() + C3dVector{30.0f, 0.0f, 0.0f});
    ASSERT_NE(star, nullptr);
    Pass();
    const std::vector<CEffectPrim*> rays = PrimsOf(*star, 92);
    ASSERT_EQ(rays.size(), 8u);
    std::vector<int16_t> headings;
    for (const CEffectPrim* prim : rays) {
        headings.push_back(prim->m_images[0].value);
        for (int32_t k = 1; k < CEffectPrim::kImageCount; ++k)
            EXPECT_EQ(prim->m_images[k].counter, prim->m_images[0].counter + k) << "a frame apart";
        // -28 less a wait of 0 to 5, perhaps one frame counted already.
        EXPECT_LE(prim->m_images[0].counter, -27);
        EXPECT_GE(prim->m_images[0].counter, -33);
    }
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(headings, (std::vector<int16_t>{0, 45, 90, 135, 180, 225, 270, 315}));
    // Once they show, each moves out along its own heading and is drawn.
    for (int32_t i = 0; i < 40; ++i) Pass();
    ASSERT_TRUE(InWorld(star));
    for (const CEffectPrim* prim : rays) {
        const PrimImage& slash = prim->m_images[0];
        const float dx = slash.points[0].x - From().x, dz = slash.points[0].z - From().z;
        const float out = std::hypot(dx, dz);
        ASSERT_GT(out, 1.0f) << slash.value;
        EXPECT_GT((dx * CosDeg(slash.value) + dz * SinDeg(slash.value)) / out, 0.999f) << slash.value;
    }
    DrawPass();
    ASSERT_NE(rays[0]->GetTextureAt(0), nullptr);
    // Each slash part a square of two triangles.
    EXPECT_GE(Queued(3, rays[0]->GetTextureAt(0)), 2u * rays.size());
    EndFrame();

    // 361 and its kinds: four slashes at the target; kind 1 the four sonic
    // waves, aimed the narrow way.
    for (const auto& [id, kind] : {std::pair{361, 0}, std::pair{720, 1}, std::pair{733, 1}, std::pair{1082, 2}}) {
        CTevEffect* slashes = LaunchAimed(id, From() + C3dVector{30.0f, 0.0f, 0.0f});
        ASSERT_NE(slashes, nullptr);
        Frames(slashes, 2);
        const std::vector<CEffectPrim*> launched = PrimsOf(*slashes, 86);
        ASSERT_EQ(launched.size(), 1u) << id;
        EXPECT_EQ(launched[0]->GetTextureCount(), kind == 1 ? 4 : 1) << id;
        EXPECT_FLOAT_EQ(launched[0]->m_offset.x, From().x + 30.0f);
        for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
            const PrimImage& slash = launched[0]->m_images[k];
            EXPECT_EQ(slash.counter, k - 28);
            EXPECT_EQ(slash.marks[1], kind) << id;
            EXPECT_FLOAT_EQ(slash.values[1], 0.8f);
            EXPECT_GE(slash.points[0].y, From().y - 10.0f);
            EXPECT_LE(slash.points[0].y, From().y - 6.0f);
        }
    }

    // 551, 555 and 1204: the faint blades carry no texture at all and keep
    // the blend flags they were launched with; the kind goes in each blade.
    for (const auto& [id, kind] : {std::pair{551, 0}, std::pair{555, 1}, std::pair{1204, 99}}) {
        CTevEffect* faint = LaunchAimed(id, From() + C3dVector{30.0f, 0.0f, 0.0f});
        ASSERT_NE(faint, nullptr) << id;
        Frames(faint, 1);
        const std::vector<CEffectPrim*> launched = PrimsOf(*faint, 120);
        ASSERT_EQ(launched.size(), 1u) << id;
        EXPECT_EQ(launched[0]->GetTextureCount(), 0) << id;
        EXPECT_EQ(launched[0]->m_primRenderFlags, 1) << id;
        for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) EXPECT_EQ(launched[0]->m_images[k].marks[0], kind) << id;
    }

    // 547: one bright blade whose afterimages follow; it flies at the target.
    CTevEffect* blade = LaunchAimed(547, From() + C3dVector{0.0f, 0.0f, -30.0f});
    ASSERT_NE(blade, nullptr);
    Pass();
    ASSERT_EQ(PrimsOf(*blade, 119).size(), 1u);
    CEffectPrim* bright = PrimsOf(*blade, 119)[0];
    const C3dVector start = bright->m_images[0].points[0];
    Pass();
    // Its count below 0 is no wait: it spins and flies along its launch
    // heading until its first counted update aims it.
    EXPECT_NE(bright->m_images[0].points[0], start);
    EXPECT_EQ(bright->m_images[0].tilt, 60);
    for (int32_t i = 0; i < 12; ++i) Pass();
    EXPECT_EQ(bright->m_images[0].value, 270) << "turned to the target (-z)";
    EXPECT_LT(bright->m_images[0].points[0].z, From().z - 2.0f);
}

}  // namespace
}  // namespace effecttest
