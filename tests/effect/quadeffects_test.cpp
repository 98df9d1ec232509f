// The quad effects about actors and on the ground, made by the real effect
// manager on the handler bench and stepped and drawn as the game mode does:
// circling emblems, coins and souls, the shaped sphere, ribbons and flash,
// the poison cloud on the fake clock, the ground range markers, the orbs and
// the swinging item, the floating motes and the light sphere.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "actor/skill.h"
#include "base/bytewriter.h"
#include "effect/circlingquadeffects.h"
#include "effect/effectprim_util.h"
#include "effect/lightsphereeffect.h"
#include "effect/moteeffects.h"
#include "effect/newcloudkilleffect.h"
#include "effect/orbitingeffects.h"
#include "effect/rangemarkereffects.h"
#include "effect/shapedquadeffects.h"
#include "effect_fixture.h"
#include "support/image_writer.h"

namespace quadeffecttest {
namespace {

using testsupport::Bytes;

// The monster with this id is put beside the player by SetUp and owns the effects that Make
// creates when a test names no other owner.
constexpr uint32_t kQuadOwner = 440701;
// Expected angles are built with this short value of pi. It is less than 1e-6 off, which is below
// the tolerances of the angle checks that use it.
constexpr float kQuadPi = 3.141592f;

// A null particle and a particle without a texture both give an empty string, so a missing picture
// shows up as a failed comparison of names instead of a crash.
std::string TextureName(const CParticle* p) { return p && p->m_texture ? p->m_texture->m_name : std::string(); }

// The angle of a point about a centre on the ground, in degrees 0..360, as
// the circling effects place it (x from the sine, z from the cosine).
float CircleDegrees(const C3dVector& at, const C3dVector& centre) {
    // x is passed first and z second, so 0 degrees lies along positive z and 90 along positive x:
    // an offset of x 8, z 0 gives 90.
    float d = std::atan2(at.x - centre.x, at.z - centre.z) / kQuadPi * 180.0f;
    // atan2 answers in -180..180. An offset of x -8, z 0 comes out as -90 and is lifted to 270.
    if (d < 0.0f) d += 360.0f;
    return d;
}

// The distance of two circle angles in degrees, 0..180.
float DegreesApart(float a, float b) {
    // The inputs need not be reduced to one turn first: 725 against 0 leaves 5. 350 against 10
    // leaves 340, which is over half a turn and so is folded to 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// The status tests send the same packet twice, with `on` 1 to start the status and 0 to end it.
// The five 32-bit fields at the end stay zero.
Bytes QuadStatusPacket(uint32_t aid, int16_t status, uint8_t on) {
    ByteWriter w;
    w.U16(0x0983).I16(status).U32(aid).U8(on).I32(0).I32(0).I32(0).I32(0).I32(0);
    return w.Take();
}

// A ground skill object of the unit job at a cell, with its area radius.
Bytes QuadGroundSkillPacket(uint32_t objectId, int32_t unitJob, int16_t x, int16_t y, int8_t range) {
    ByteWriter w;
    // The second 16-bit field is written as 0 to hold the place of the packet's length, which is
    // known only once all fields are in.
    w.U16(0x09CA).U16(0).U32(objectId).U32(330009).I16(x).I16(y).I32(unitJob).I8(range).U8(1).U8(5);
    Bytes packet = w.Take();
    // The length goes in low byte first. The fields add up to 23 bytes, so these two bytes become
    // 23 and 0. A field added above is counted without further change.
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    return packet;
}

// The server's new count of an actor's coins or souls.
Bytes QuadCountUpdatePacket(uint32_t aid, int16_t count) {
    // The count is a signed 16-bit field, so a test can also send a negative one. The packet does
    // not say coins or souls; the tests get one or the other by the character they address.
    ByteWriter w;
    w.U16(0x01D0).U32(aid).I16(count);
    return w.Take();
}

// Bench for the quad effects: SetUp stands an owner near the player, Make has the real manager
// create an effect on it, Tick steps the bench, and MarkQuads with DrawPass lets a test count or
// inspect the quads queued for an effect's particles. InUse tells whether the quads went back to
// the pool.
class QuadEffectTest : public effecttest::EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the world and the player are used.
        if (HasFatalFailure()) return;
        owner_ = AddMonster(kQuadOwner, PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f});
        // A fatal failure in SetUp keeps the test body from running, so the tests may use owner_
        // without checking it.
        ASSERT_NE(owner_, nullptr);
    }
    // Creates an effect through the manager and hands it back as the class the test expects. If
    // nothing was made, or the object is of another class, a failure is recorded and null
    // returned, so callers still have to assert the result before they use it.
    template <class T>
    T* Make(int32_t effectId, int32_t param = -1, uint32_t owner = kQuadOwner) {
        // The place is that of the bench's monster even when another owner id is passed. A test
        // about another owner must let a step move the effect, or not rely on where it was
        // created.
        const C3dVector at = owner_->m_pos;
        CEffect* made = g_effectMgr->CreateEffect(static_cast<int32_t>(owner), effectId, at.x, at.y, at.z, 0, param);
        T* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << "effect " << effectId;
        return typed;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    // Particles now taken from the pool. The pool is shared by all effects, so a test that expects
    // 0 must first have ended everything it made.
    size_t InUse() const { return g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_PARTICLE); }
    // Ticks until the effect has left its owner's list (at most `limit`).
    int TicksUntilGone(int32_t owner, int32_t effectId, int limit) {
        // An effect that is already gone gives 0. A result equal to `limit` can also mean that the
        // effect is still there, so callers pass a limit above the number they expect.
        int ticks = 0;
        while (g_effectMgr->HasEffect(owner, effectId) && ticks < limit) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
    void WriteTexture(const std::string& path, int width, int height) {
        // The pixels are one flat grey, since the tests that use this look at the texture's size
        // and coordinates and not at its colours.
        const auto bmp = WriteBmp24(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), 0x808080));
        dir_.Write("data/texture/" + path, std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
        // Emptied after the write, so that an answer remembered from before the file existed
        // cannot hide it.
        platform::ClearPathCache();
    }

    // Set afresh by SetUp for each test. The last test moves this monster to see that its effect
    // follows.
    CGameActor* owner_ = nullptr;
};

// ---- circling emblems, coins and souls ----

TEST_F(QuadEffectTest, StanceEmblemsTakeTheirPicturesByIdAndCircleAThirdApart) {
    const std::string sun = "effect\\sun_stance\\sun_stance.tga", lunar = "effect\\sun_stance\\lunar_stance.tga",
                      star = "effect\\sun_stance\\star_stance.tga";
    struct Case {
        int32_t id;
        std::string pictures[3];
    };
    // The first three ids repeat one picture on all three emblems, while 1217 shows one of each,
    // in the order sun, lunar, star.
    for (const Case& c : {Case{1214, {sun, sun, sun}}, Case{1215, {lunar, lunar, lunar}}, Case{1216, {star, star, star}},
                          Case{1217, {sun, lunar, star}}}) {
        auto* effect = Make<CSunStanceEffect>(c.id);
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->m_particles.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(TextureName(effect->m_particles[i]), c.pictures[i]) << c.id << " " << i;
    }
    // The loop left four effects on the same owner, so the one to measure is looked up by its id
    // again.
    auto* effect = dynamic_cast<CSunStanceEffect*>(g_effectMgr->FindEffect(kQuadOwner, 1214));
    ASSERT_NE(effect, nullptr);
    Tick();
    // Read after the step, so that the centre and the particles' places belong to the same frame.
    const C3dVector centre = effect->m_pos;
    for (size_t i = 0; i < 3; ++i) {
        const CParticle* p = effect->m_particles[i];
        EXPECT_FLOAT_EQ(p->m_pos.y, centre.y - 10.0f);
        EXPECT_NEAR(std::hypot(p->m_pos.x - centre.x, p->m_pos.z - centre.z), 8.0f, 1e-3f);
        // The partner is taken round the circle, so the third emblem is compared with the first.
        // Emblems at 240 and 0 are 240 apart the long way, which DegreesApart folds to the 120
        // expected here.
        EXPECT_NEAR(DegreesApart(CircleDegrees(p->m_pos, centre),
                                 CircleDegrees(effect->m_particles[(i + 1) % 3]->m_pos, centre)),
                    120.0f, 0.01f);
    }
}

TEST_F(QuadEffectTest, RichsCoinsShowTheReportedCountAsCoinsAndLights) {
    struct Case {
        int32_t count;
        size_t coins, lights;
    };
    // Zero and negative counts make nothing; five coins at most, every count
    // beyond them a light.
    for (const Case& c : {Case{-4, 0, 0}, Case{0, 0, 0}, Case{3, 3, 0}, Case{8, 5, 3}, Case{12, 5, 7}}) {
        g_effectMgr->DeleteEffectById(kQuadOwner, 1135);
        auto* effect = Make<CRichsCoinEffect>(1135);
        ASSERT_NE(effect, nullptr);
        // Creation alone makes no coins; they come from the Init that follows once a count has
        // been set. Without this check the counts below could include quads left from creation.
        EXPECT_TRUE(effect->m_coins.empty()) << "a count of 0 at creation";
        // As the count packet does: the count, then Init again.
        effect->m_coinCount = c.count;
        effect->Init();
        ASSERT_EQ(effect->m_coins.size(), c.coins) << c.count;
        ASSERT_EQ(effect->m_lights.size(), c.lights) << c.count;
        // The coins share the full turn evenly: 3 coins stand 120 degrees apart, 5 stand 72 apart.
        // With no coins the spread is set to 0 to keep from dividing by zero.
        const float spread = c.coins ? 360.0f / static_cast<float>(c.coins) : 0.0f;
        // The angle is kept in radians and starts 10 radians back: coin 1 of 3 is at 120 degrees,
        // 2.094 radians, so its field holds about -7.906.
        for (size_t i = 0; i < c.coins; ++i)
            EXPECT_NEAR(effect->m_coins[i]->m_work[3].f, spread * static_cast<float>(i) / 180.0f * kQuadPi - 10.0f, 1e-5f);
        for (size_t j = 0; j < c.lights; ++j) {
            // Lights keep 72 degrees between them however many there are, unlike the coins. With a
            // count of 12 there are seven, and light 5 starts at 360 degrees, a full turn on from
            // light 0.
            EXPECT_NEAR(effect->m_lights[j]->m_work[3].f, 72.0f * static_cast<float>(j) / 180.0f * kQuadPi - 10.0f, 1e-5f);
            EXPECT_EQ(effect->m_lights[j]->m_alpha, 70);
            EXPECT_EQ(TextureName(effect->m_lights[j]), "effect\\rl_richs_coin_b\\light.bmp");
        }
        // A further Init adds the count's quads to those it has.
        effect->Init();
        EXPECT_EQ(effect->m_coins.size(), 2 * c.coins) << c.count;
        EXPECT_EQ(effect->m_lights.size(), 2 * c.lights) << c.count;
        Tick();
        EndFrame();
    }
    // The last case's effect is still alive after the loop. It is deleted, then one more tick and
    // the end of the frame pass before the pool is counted.
    g_effectMgr->DeleteEffectById(kQuadOwner, 1135);
    Tick();
    EndFrame();
    EXPECT_EQ(InUse(), 0u) << "every coin and light went back";
}

TEST_F(QuadEffectTest, TheCountUpdatePacketGivesCoinsAndSoulsTheirCounts) {
    // Two characters of different jobs get the same counts, so one packet type is seen to feed
    // coins on one and souls on the other.
    constexpr uint32_t kRich = 440711, kReaper = 440712;
    CGameActor* rich = StandPlayerCharacter(kRich, 4215);
    ASSERT_NE(rich, nullptr);
    ASSERT_NE(StandPlayerCharacter(kReaper, 4240), nullptr);
    struct Case {
        int16_t count;
        // The souls are counted in souls, not particles: a count of 8 expects 16 particles, a core
        // and a glow for each.
        size_t coins, lights, souls;
    };
    // Each update replaces the coins with a new effect; the souls keep theirs
    // and take the new count.
    const Case cases[] = {{3, 3, 0, 3},   {8, 5, 3, 8},  {0, 0, 0, 0},
                          {30, 5, 25, 30}, {2, 2, 0, 2}};
    // Remembered from the first update and compared by address in the later ones: the souls'
    // effect has to be the same object throughout, even after the count of 0 that leaves it
    // without particles.
    CEffect* firstSouls = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Feed({QuadCountUpdatePacket(kRich, c.count), QuadCountUpdatePacket(kReaper, c.count)});
        // Checked straight after the packet and before any tick, so the old coins must have left
        // the owner's list while the packet was handled and not at the next step.
        ASSERT_EQ(g_effectMgr->OwnerEffectCount(kRich), 1u) << "the earlier coins went";
        auto* coins = dynamic_cast<CRichsCoinEffect*>(g_effectMgr->FindEffect(kRich, 1135));
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->m_coins.size(), c.coins);
        EXPECT_EQ(coins->m_lights.size(), c.lights);
        // An exact comparison: the coins stand at the character's own position, not merely close
        // to it.
        EXPECT_EQ(coins->m_pos, rich->m_pos);
        auto* souls = dynamic_cast<CSoulCollectEffect*>(g_effectMgr->FindEffect(kReaper, 1225));
        ASSERT_NE(souls, nullptr);
        if (!firstSouls) firstSouls = souls;
        EXPECT_EQ(souls, firstSouls);
        EXPECT_EQ(souls->m_particles.size(), 2 * c.souls);
        Tick();
        EndFrame();
    }
    // A count below 1 still makes new coins, with none to show.
    Feed(QuadCountUpdatePacket(kRich, -1));
    auto* noCoins = dynamic_cast<CRichsCoinEffect*>(g_effectMgr->FindEffect(kRich, 1135));
    ASSERT_NE(noCoins, nullptr);
    EXPECT_TRUE(noCoins->m_coins.empty());
    EXPECT_TRUE(noCoins->m_lights.empty());
    // A hidden reaper loses the souls.
    Actor(kReaper)->m_optionWord = 1 << 1;
    // The hidden bit outweighs the count: 4 would otherwise show four souls, yet the effect is
    // gone as soon as the packet is handled, before a tick.
    Feed(QuadCountUpdatePacket(kReaper, 4));
    EXPECT_FALSE(g_effectMgr->HasEffect(kReaper, 1225));
    Tick();
    EndFrame();
    EXPECT_EQ(InUse(), 0u) << "every coin, light and soul went back";
}

TEST_F(QuadEffectTest, ACoinShowsThePictureOfItsAngleAgainstTheCamera) {
    auto* effect = Make<CRichsCoinEffect>(1135);
    ASSERT_NE(effect, nullptr);
    // One coin is enough, as the choice of picture depends on its own angle and the camera's. Its
    // angle is overwritten before every tick below.
    effect->m_coinCount = 1;
    effect->Init();
    ASSERT_EQ(effect->m_coins.size(), 1u);
    // The camera is turned away from 0 so that a picture chosen from the coin's angle alone,
    // without taking the camera's off, would not match the table.
    mode_.m_view->m_rotation = 20.0f;
    struct Case {
        float degreesPastCamera;  // after the step
        int frame;
    };
    // The table covers angles beyond a full turn and below zero: 400 degrees shows the same
    // picture as 40.5, and -50 the same as 110. 190 repeats the picture of 10, half a turn
    // earlier.
    for (const Case& c : {Case{40.5f, 2}, Case{10.0f, 1}, Case{110.0f, 4}, Case{190.0f, 1}, Case{-50.0f, 4},
                          Case{400.0f, 2}}) {
        // The step adds 0.015 radians before the picture is chosen.
        effect->m_coins[0]->m_work[3].f = (20.0f + c.degreesPastCamera) / 180.0f * kQuadPi - 0.015f;
        Tick();
        EXPECT_EQ(TextureName(effect->m_coins[0]), "effect\\rl_richs_coin_b\\rcoin" + std::to_string(c.frame) + ".bmp")
            << c.degreesPastCamera;
    }
}

TEST_F(QuadEffectTest, SoulsFollowTheCountWithTheNewestFiveCircling) {
    auto* effect = Make<CSoulCollectEffect>(1225);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->m_particles.empty()) << "creation parameter -1";
    // Init reads the wanted number of souls from the creation parameter. Setting it and calling
    // Init again is how this test changes the count throughout.
    effect->m_param = 7;
    effect->Init();
    ASSERT_EQ(effect->m_particles.size(), 14u);
    Tick();
    const C3dVector centre = effect->m_pos;
    // Cores and glows alternate in one list: soul 3 has its core at 6 and its glow at 7. Both
    // helpers read the effect's list anew at each call, so they stay right after an Init has
    // lengthened or shortened it.
    auto core = [&](int soul) { return effect->m_particles[static_cast<size_t>(soul * 2)]; };
    auto glow = [&](int soul) { return effect->m_particles[static_cast<size_t>(soul * 2 + 1)]; };
    for (int soul : {0, 1}) EXPECT_EQ(core(soul)->m_alpha, 0) << "older than the newest five";
    for (int soul = 2; soul <= 6; ++soul) {
        EXPECT_EQ(core(soul)->m_alpha, 2) << "fading in";
        EXPECT_EQ(core(soul)->m_g, 255);
        EXPECT_EQ(core(soul)->m_r, 0);
        // Size follows the soul's number, not its place among the visible five: souls 2 to 4 still
        // have the first look, 5 and 6 the second.
        EXPECT_FLOAT_EQ(core(soul)->m_size, soul <= 4 ? 2.0f : 3.5f);
        EXPECT_FLOAT_EQ(glow(soul)->m_size, core(soul)->m_size / 2.0f);
        EXPECT_EQ(glow(soul)->m_r, 255);
        EXPECT_NEAR(std::hypot(core(soul)->m_pos.x - centre.x, core(soul)->m_pos.z - centre.z), 10.0f, 1e-3f);
        // A soul's place on the circle comes from its number modulo five, so the newest five fill
        // five different places: soul 2 is at 144 degrees, soul 5 at 0 and soul 6 at 72.
        const float expected = static_cast<float>(72 * (soul % 5));
        EXPECT_NEAR(DegreesApart(CircleDegrees(core(soul)->m_pos, centre), expected), 0.0f, 0.01f) << soul;
    }
    // Going from 7 souls to 3 drops four souls of two particles each, which is the 8 that must
    // reappear in the pool.
    const size_t heldBefore = InUse();
    effect->m_param = 3;
    effect->Init();
    ASSERT_EQ(effect->m_particles.size(), 6u);
    EXPECT_EQ(InUse(), heldBefore - 8) << "souls 3 to 6 went back to the pool";
    Tick();
    // With three souls the spacing is 120 degrees. The circle's angle is read after the step has
    // already moved it on by half a degree, hence the 0.5 taken off: when CircleAngle gives 1, the
    // souls stand at 0.5, 120.5 and 240.5.
    for (int soul = 0; soul < 3; ++soul)
        EXPECT_NEAR(DegreesApart(CircleDegrees(core(soul)->m_pos, centre),
                                 static_cast<float>(120 * soul) + effect->CircleAngle() - 0.5f),
                    0.0f, 0.01f)
            << soul;
    // A negative parameter must not be taken as zero, which would drop the three souls that are
    // there.
    effect->m_param = -1;
    effect->Init();
    EXPECT_EQ(effect->m_particles.size(), 6u) << "a negative count changes nothing";
    // Two particles a soul would make 2 to the power 31, one more than a signed 32-bit number can
    // hold, so the count has to be limited before it is doubled.
    effect->m_param = 1 << 30;
    effect->Init();
    EXPECT_EQ(effect->m_particles.size(), 2u * CSoulCollectEffect::kMaxSouls) << "held at the count packet's range";
    // Souls 20 and up are past the four looks: they keep their size and
    // colour, and each frame halves a glow's size.
    effect->m_param = 25;
    effect->Init();
    ASSERT_EQ(effect->m_particles.size(), 50u);
    // Souls 20 to 24 have not been stepped before these two ticks, as only Init ran since they
    // were made. Their glows go from 1 to 0.5 and then to 0.25.
    Ticks(2);
    EXPECT_EQ(core(19)->m_alpha, 0) << "older than the newest five";
    EXPECT_FLOAT_EQ(core(22)->m_size, 1.0f);
    EXPECT_EQ(core(22)->m_g, 255);
    EXPECT_FLOAT_EQ(glow(22)->m_size, 0.25f);
    Ticks(200);
    EXPECT_EQ(core(22)->m_alpha, 255) << "at full alpha";
    // The top alphas: green souls 150, the glows 255.
    effect->m_param = 5;
    effect->Init();
    // Two hundred frames leave ample time for the fade: the first tick of this test raised a core
    // by 2, and at that rate 150 takes 75 frames.
    Ticks(200);
    EXPECT_EQ(core(4)->m_alpha, 150);
    EXPECT_EQ(glow(4)->m_alpha, 255);
}

TEST_F(QuadEffectTest, TheSoulsShowExactlyTheUsedAreaOfTheirTextures) {
    // Neither side is a power of two, so the texture that holds the picture can be larger than the
    // picture itself. The coordinates must then stop at the used part and not at the texture's
    // edge.
    WriteTexture("effect/soul_collect/soul_collect.bmp", 24, 20);
    WriteTexture("effect/soul_unity/soul_unity.bmp", 24, 20);
    // These offsets are globals shared with whatever runs later, so the old values are kept and
    // put back at the end.
    const float oldU = g_texelOffsetU, oldV = g_texelOffsetV;
    // Half a texel instead of nothing, so that a draw that left the offset out would give other
    // coordinates than those expected.
    g_texelOffsetU = g_texelOffsetV = 0.5f;
    auto* souls = Make<CSoulCollectEffect>(1225, 1);
    auto* unity = Make<CSoulUnityEffect>(1222);
    ASSERT_TRUE(souls && unity);
    ASSERT_EQ(souls->m_particles.size(), 2u);
    ASSERT_EQ(unity->m_particles.size(), 1u);
    Tick();
    // The particles are marked after the step and before the pass, so that the quads in the queue
    // can be told apart by the particle they came from.
    MarkQuads(souls->m_particles);
    MarkQuads(unity->m_particles);
    DrawPass();
    struct Case {
        const CParticle* p;
        bool upsideDown;
    };
    for (const Case& c : {Case{souls->m_particles[0], false}, Case{unity->m_particles[0], true}}) {
        const CTexture* t = c.p->m_texture;
        ASSERT_NE(t, nullptr);
        ASSERT_GE(t->m_width, t->m_usedWidth);
        const float top = 0.5f / static_cast<float>(t->m_height);
        // In a texture 32 texels high, a picture of 20 ends at 20.5 / 32 = 0.640625 and starts at
        // 0.5 / 32 = 0.015625.
        const float bottom = (static_cast<float>(t->m_usedHeight) + 0.5f) / static_cast<float>(t->m_height);
        const float left = 0.5f / static_cast<float>(t->m_width);
        const float right = (static_cast<float>(t->m_usedWidth) + 0.5f) / static_cast<float>(t->m_width);
        const std::vector<const RenderPrim*> drawn = QueuedQuadsOf(c.p);
        ASSERT_EQ(drawn.size(), 1u);
        // Vertices 0 and 3 are opposite corners of the quad, so their two u and two v values fix
        // the whole rectangle. For the emblem the v values change places, which turns the picture
        // over.
        const TLVertex* quad = drawn[0]->vertices;
        EXPECT_FLOAT_EQ(quad[0].u, left);
        EXPECT_FLOAT_EQ(quad[3].u, right);
        EXPECT_FLOAT_EQ(quad[0].v, c.upsideDown ? bottom : top);
        EXPECT_FLOAT_EQ(quad[3].v, c.upsideDown ? top : bottom);
    }
    EXPECT_EQ(QueuedOf(unity->m_particles), 1u);
    g_texelOffsetU = oldU;
    g_texelOffsetV = oldV;
}

TEST_F(QuadEffectTest, TheSoulEmblemFloatsHigherOverTheAlternateForm) {
    CGameActor* pc = StandPlayerCharacter(440702, 4);
    ASSERT_NE(pc, nullptr);
    auto* character = dynamic_cast<CPc*>(pc);
    ASSERT_NE(character, nullptr);
    pc->m_pos = PlayerPos() + C3dVector{2.0f, 0.0f, 2.0f};
    auto* effect = Make<CSoulUnityEffect>(1222, -1, 440702);
    ASSERT_NE(effect, nullptr);
    // With both camera angles at 0 the lift runs straight along y, so it can be read from ty
    // alone. Negative y is the way up here.
    mode_.m_view->m_latitude = 0.0f;
    mode_.m_view->m_rotation = 0.0f;
    Tick();
    const C3dMatrix& flat = effect->m_particles[0]->m_matrix;
    EXPECT_NEAR(flat.ty - effect->m_pos.y, -15.0f, 1e-4f);
    // Each pair is the alternate form flag and the lift expected with it: 15 for the ordinary
    // form, 20 for the other.
    for (const auto& [altForm, height] : {std::pair{0, 15.0f}, std::pair{1, 20.0f}}) {
        character->m_altForm = altForm;
        mode_.m_view->m_latitude = 35.0f;
        mode_.m_view->m_rotation = 70.0f;
        Tick();
        const C3dMatrix& m = effect->m_particles[0]->m_matrix;
        // The lift is the matrix's translation less the effect's place. Its length is compared and
        // not its y, because the tilted camera spreads it over all three axes.
        const C3dVector lift{m.tx - effect->m_pos.x, m.ty - effect->m_pos.y, m.tz - effect->m_pos.z};
        EXPECT_NEAR(std::sqrt(Dot(lift, lift)), height, 1e-3f) << altForm;
        // The length alone would also be right for a lift straight up y, where x and z would both
        // be 0.
        EXPECT_GT(std::fabs(lift.z) + std::fabs(lift.x), 1.0f) << "along the camera's tilted vertical";
    }
    effect->Init();
    EXPECT_EQ(effect->m_particles.size(), 2u) << "each Init adds an emblem";
}

// ---- shaped quads ----

TEST_F(QuadEffectTest, TheStarEmperorRingGrowsAndFadesOverItsLife) {
    auto* effect = Make<CStarEmperorEffect>(1202);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_sphere.size(), 72u);
    ASSERT_EQ(effect->m_ring.size(), 10u);
    EXPECT_TRUE(effect->m_sounds.empty());
    // One segment stands for the ring. Its corner 0 is on the outer edge and its corner 2 on the
    // inner one.
    const CParticle* segment = effect->m_ring[0];
    std::vector<int32_t> alphas;
    std::vector<float> outer, inner;
    for (int age = 0; age < 30; ++age) {
        Tick();
        alphas.push_back(segment->m_alpha);
        outer.push_back(segment->m_corners[0].x);
        inner.push_back(segment->m_corners[2].x);
    }
    // The alpha moves by 17 a frame: 15 updates reach 15 x 17 = 255, the 16th is back at 14 x 17 =
    // 238, and the 30th ends at 0.
    EXPECT_EQ(alphas[0], 17);
    EXPECT_EQ(alphas[14], 255);
    EXPECT_EQ(alphas[15], 238);
    EXPECT_EQ(alphas[29], 0);
    EXPECT_NEAR(outer[0], 1.7208333f, 1e-5f);
    for (size_t age = 0; age < outer.size(); ++age) {
        const auto a = static_cast<float>(age + 1);
        // The edge starts at 1.75 a frame and loses 0.0291667 of that speed each frame, so the
        // loss adds up as 1 + 2 + ... + a. After one update it is 1.7208, after two 3.5 - 3 x
        // 0.0291667 = 3.4125.
        EXPECT_NEAR(outer[age], 1.75f * a - static_cast<float>((age + 1) * (age + 2) / 2) * 0.0291667f, 1e-3f);
        // The inner edge trails 12 behind and is held at 0 until there is room: at the 7th update
        // the outer edge is at 11.43 and the inner at 0, at the 8th they are at 12.95 and 0.95.
        EXPECT_FLOAT_EQ(inner[age], outer[age] > 12.0f ? outer[age] - 12.0f : 0.0f);
    }
    // The thirty ticks above used up the life, so the very next one removes the effect.
    EXPECT_EQ(TicksUntilGone(kQuadOwner, 1202, 10), 1) << "the life of 30 frames is over";
}

TEST_F(QuadEffectTest, TheLongStarEmperorIsLargestAtBothEndsAndKeepsItsAlphaInRange) {
    auto* effect = Make<CStarEmperorEffect>(1203);
    ASSERT_NE(effect, nullptr);
    // The longer variant brings two sounds, the second 30 frames after the first, at the point
    // where the ring starts to grow again.
    ASSERT_EQ(effect->m_sounds.size(), 2u);
    EXPECT_EQ(effect->m_sounds[0].wavName, "effect\\wizard_fire_pillar_a.wav");
    EXPECT_EQ(effect->m_sounds[0].frame, 1);
    EXPECT_EQ(effect->m_sounds[1].wavName, "effect\\wizard_fire_pillar_b.wav");
    EXPECT_EQ(effect->m_sounds[1].frame, 31);
    const CParticle* segment = effect->m_ring[0];
    std::vector<int32_t> alphas;
    std::vector<float> outer;
    for (int age = 0; age < 60; ++age) {
        Tick();
        alphas.push_back(segment->m_alpha);
        outer.push_back(segment->m_corners[0].x);
    }
    // The ring's driving value reaches 30, and 30 x 17 = 510 would be far past a full alpha. These
    // bounds make sure that it is held within a byte's range.
    for (int32_t alpha : alphas) {
        EXPECT_GE(alpha, 0);
        EXPECT_LE(alpha, 255);
    }
    // The `a` in these messages is the distance from index 30 of the loop: 30 at index 0, 0 at
    // index 30, 14 at index 44 and 29 at index 59. The alpha is 17 times that, held at 255, so
    // index 44 gives 238.
    EXPECT_EQ(alphas[0], 255) << "a = 30 at the start";
    EXPECT_EQ(alphas[59], 255) << "a = 29 at the end";
    EXPECT_EQ(alphas[30], 0) << "vanished at a = 0";
    EXPECT_EQ(alphas[44], 238) << "a = 14";
    EXPECT_FLOAT_EQ(outer[30], 0.0f);
    EXPECT_EQ(*std::max_element(outer.begin(), outer.end()), outer[0]);
    EXPECT_GT(outer[59], outer[45]);
    EXPECT_EQ(TicksUntilGone(kQuadOwner, 1203, 10), 1) << "the life of 60 frames is over";
}

TEST_F(QuadEffectTest, RibbonsTurnOverTheirGroundItemAndGoWithIt) {
    constexpr uint32_t kGroundItem = 550011;
    int32_t x = 0, y = 0;
    CellOf(*mode_.m_world->m_player, x, y);
    // The item is dropped in the player's own cell by its packet, so the ribbons belong to a real
    // item of the world and can be tested to end with it.
    Feed(testsupport::GroundItemPacket(0x009D, kGroundItem, 512, static_cast<int16_t>(x), static_cast<int16_t>(y), 1));
    ASSERT_NE(World().GetItem(kGroundItem), nullptr);
    // Any such effect already on the item is taken off first, so that the one measured is the one
    // made below, with its turn counted from the start.
    g_effectMgr->DeleteEffectById(static_cast<int32_t>(kGroundItem), 1187);
    auto* effect = Make<CRandomOptEffect>(1187, -1, kGroundItem);
    ASSERT_NE(effect, nullptr);
    // Three ribbons of 22 segments, which is why the first segment of ribbon 2 is found at 44
    // further down.
    ASSERT_EQ(effect->m_particles.size(), 66u);
    for (const CParticle* p : effect->m_particles) {
        // The group is the ribbon's number, so the three ribbons have alphas of 50, 40 and 30.
        EXPECT_EQ(p->m_alpha, 50 - 10 * p->m_group);
        EXPECT_EQ(p->m_r, 192);
        EXPECT_EQ(p->m_destBlend, 6);
    }
    Ticks(10);
    EXPECT_FLOAT_EQ(effect->m_particles[0]->m_angle, 30.0f) << "ribbon 0 turns 3 degrees a frame";
    EXPECT_FLOAT_EQ(effect->m_particles[44]->m_angle, 290.0f) << "ribbon 2, from 240, five a frame";
    MarkQuads(effect->m_particles);
    DrawPass();
    EXPECT_EQ(QueuedOf(effect->m_particles), 63u) << "segment 0 of each ribbon is not drawn";
    EndFrame();
    ByteWriter pickedUp;
    pickedUp.U16(0x00A1).U32(kGroundItem);
    Feed(pickedUp.Take());
    ASSERT_EQ(World().GetItem(kGroundItem), nullptr);
    // The ribbons notice at their next step that their item is gone, with no call that deletes
    // them.
    EXPECT_EQ(TicksUntilGone(static_cast<int32_t>(kGroundItem), 1187, 5), 1);
}

TEST_F(QuadEffectTest, TheThunderFlashWaitsTenFramesThenCyclesItsPictures) {
    auto* effect = Make<CJupitelThunderHit>(1200);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 1u);
    const CParticle* flash = effect->m_particles[0];
    // Nine updates are stepped and drawn with nothing queued. The first quad is expected only with
    // the tenth, at the start of the loop that follows.
    for (int i = 0; i < 9; ++i) {
        Tick();
        MarkQuads(effect->m_particles);
        DrawPass();
        EXPECT_EQ(QueuedOf(effect->m_particles), 0u) << "update " << i + 1;
        EndFrame();
    }
    // The cycle has five pictures and starts with blast_b, so the sixth entry is the first one
    // again. One update moves it on by one picture.
    for (const char* name : {"effect\\thunder_plazma_blast_b.bmp", "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp",
                             "effect\\thunder_ball_f.bmp", "effect\\thunder_plazma_blast_a.bmp",
                             "effect\\thunder_plazma_blast_b.bmp"}) {
        Tick();
        EXPECT_EQ(TextureName(flash), name);
        MarkQuads(effect->m_particles);
        DrawPass();
        EXPECT_EQ(QueuedOf(effect->m_particles), 1u);
        EndFrame();
    }
    // A further Init adds a flash and the five names again.
    effect->Init();
    EXPECT_EQ(effect->m_particles.size(), 2u);
    EXPECT_EQ(effect->m_textureNames.size(), 10u);
}

// ---- the poison cloud ----

TEST_F(QuadEffectTest, ThePoisonCloudsCircleFadesAndRestartsOnTheWallClock) {
    auto* effect = Make<CNewCloudKillEffect>(1196);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_circle.size(), 1u);
    EXPECT_EQ(InUse(), 162u);
    CParticle* circle = effect->m_circle[0];
    Tick();
    EXPECT_EQ(circle->m_alpha, 255);
    // The age counts down. The first update takes it from 60 to 59 and leaves the alpha whole; the
    // loss of 5 a frame begins with the second.
    EXPECT_EQ(circle->m_age, 59);
    Tick();
    EXPECT_EQ(circle->m_alpha, 250);
    // These bring the total to 60 updates, the last on which the circle is still shown.
    Ticks(58);
    EXPECT_EQ(circle->m_phase, 0);
    Tick();
    EXPECT_EQ(circle->m_phase, 1) << "hidden on the 61st update";
    Ticks(100);
    EXPECT_EQ(circle->m_phase, 1) << "until the next restart";
    MarkQuads(effect->m_circle);
    DrawPass();
    EXPECT_EQ(QueuedOf(effect->m_circle), 0u);
    EndFrame();
    // The restart goes by the fake clock and not by the number of updates: a hundred updates left
    // the circle hidden, while 5001 ms, just over five seconds, bring it back at the next one.
    clock_.Advance(5001);
    Tick();
    EXPECT_EQ(circle->m_phase, 0);
    EXPECT_EQ(circle->m_alpha, 255);
    EXPECT_EQ(InUse(), 162u) << "restarts reuse the quads";
}

TEST_F(QuadEffectTest, PoisonPuffsRisersAndTheFirstStrikeRunTheirCourse) {
    auto* effect = Make<CNewCloudKillEffect>(1196);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_puffs.size(), 100u);
    ASSERT_EQ(effect->m_lightning.size(), 1u);
    CParticle* riser = effect->m_risers[0];
    // The riser's age is set by hand so that its wait has a known length: from -70 it takes 70
    // updates to reach 0.
    riser->m_age = -70;
    const CParticle* strike = effect->m_lightning[0];
    // Counts the puffs that have reached phase 1, the finished state. It reads the list when
    // called, so the same helper serves before and after a tick.
    auto puffsDone = [&] {
        return std::count_if(effect->m_puffs.begin(), effect->m_puffs.end(),
                             [](const CParticle* p) { return p->m_phase == 1; });
    };
    Ticks(50);
    EXPECT_EQ(strike->m_phase, 0) << "the flash fades in nine frames";
    EXPECT_EQ(strike->m_age, 50);
    // Update 51. An age of 1 here shows that the new strike counted this update already as its own
    // first.
    Tick();
    EXPECT_EQ(strike->m_phase, 10) << "a new strike after the first one's 50 updates";
    EXPECT_EQ(strike->m_age, 1);
    // With the 51 updates so far this makes 70, the end of the riser's wait. The next tick is the
    // first on which it shows.
    Ticks(19);
    EXPECT_EQ(riser->m_age, 0);
    EXPECT_EQ(riser->m_alpha, 0) << "nothing shown for 70 updates";
    Tick();
    EXPECT_EQ(riser->m_alpha, 2);
    // Written as a difference to show the total: 71 updates are done and this stops at 84, one
    // short of the puffs' end. 85 steps of 3 make up the 255 they start from.
    Ticks(84 - 71);
    EXPECT_EQ(puffsDone(), 0);
    Tick();
    EXPECT_EQ(puffsDone(), 100) << "a puff from 255 is done after 85 updates";
}

TEST_F(QuadEffectTest, ThePoisonCloudsClockSurvivesTheWrap) {
    // 4096 ms before the 32-bit clock returns to 0, so that the five seconds until a restart span
    // the wrap.
    clock_.Set(0xFFFFF000u);
    auto* effect = Make<CNewCloudKillEffect>(1196);
    ASSERT_NE(effect, nullptr);
    Ticks(61);
    ASSERT_EQ(effect->m_circle[0]->m_phase, 1);
    // 4096 + 100 = 4196 ms have passed and the clock itself now reads 100. Unsigned subtraction
    // still gives 4196, whereas a plain comparison of the two readings would put the present
    // before the start.
    clock_.Advance(0x1000 + 100);  // past the wrap, 4.2 seconds on
    Tick();
    EXPECT_EQ(effect->m_circle[0]->m_phase, 1) << "not yet five seconds";
    // The total is now 5196 ms, past the five seconds.
    clock_.Advance(1000);
    Tick();
    EXPECT_EQ(effect->m_circle[0]->m_phase, 0) << "restarted across the wrap";
    // Far from the player for more than 2^31 ms, the cloud still restarts at
    // its first update.
    Ticks(61);
    ASSERT_EQ(effect->m_circle[0]->m_phase, 1);
    // 0x90000000 ms is about 28 days and more than half the clock's range. Taken as a signed
    // number the difference would be negative and look like a restart still to come.
    clock_.Advance(0x90000000u);
    Tick();
    EXPECT_EQ(effect->m_circle[0]->m_phase, 0) << "restarted after a long absence";
}

// ---- ground range markers ----

TEST_F(QuadEffectTest, AGroundSkillPlacedByItsPacketMarksEveryCellOfItsArea) {
    int32_t x = 0, y = 0;
    CellOf(*mode_.m_world->m_player, x, y);
    struct Case {
        int8_t range;
        // A radius r covers a square of 2r + 1 cells a side: 2 gives 5 x 5 = 25 quads, and 0 gives
        // the centre cell alone.
        size_t quads;
    };
    uint32_t unit = 660001;
    // A negative radius marks nothing, a huge one is held at the largest drawn.
    const size_t widest = static_cast<size_t>(2 * CCellRangeEffect::MaxRadius() + 1);
    for (const Case& c : {Case{2, 25}, Case{0, 1}, Case{-3, 0}, Case{127, widest * widest}}) {
        // Each case gets an id of its own, from 660002 on, so the markers of earlier cases stay
        // alive beside it until all are removed at the end.
        ++unit;
        Feed(QuadGroundSkillPacket(unit, 252, static_cast<int16_t>(x), static_cast<int16_t>(y), c.range));
        ASSERT_NE(World().GetSkill(unit), nullptr);
        // The marker is looked for only after the world has stepped its actors and with them the
        // new skill object.
        mode_.m_world->ProcessActors();
        auto* effect = dynamic_cast<CCellRangeEffect*>(g_effectMgr->FindEffect(static_cast<int32_t>(unit), 1007));
        ASSERT_NE(effect, nullptr) << "range " << int{c.range};
        ASSERT_EQ(effect->m_particles.size(), c.quads);
        // The remaining checks are written out for the 25 cells of radius 2; the other cases end
        // with their count.
        if (c.range != 2) continue;
        // The quads are listed row by row with the columns running fastest, both from -2 up: quad
        // 7 is row -1, column 0.
        size_t n = 0;
        for (int32_t row = -2; row <= 2; ++row)
            for (int32_t column = -2; column <= 2; ++column, ++n) {
                EXPECT_EQ(effect->m_particles[n]->m_index, column);
                EXPECT_EQ(effect->m_particles[n]->m_group, row);
            }
        Tick();
        for (const CParticle* p : effect->m_particles) {
            // Cells are 5 units apart, so column -2 lies 10 units to the negative side of the
            // centre.
            EXPECT_FLOAT_EQ(p->m_pos.x, effect->m_pos.x + 5.0f * static_cast<float>(p->m_index));
            // The ground is asked for under each quad's own place and not under the centre, so a
            // marker on a slope follows it cell by cell.
            EXPECT_FLOAT_EQ(p->m_pos.y, effectprim::GroundHeightAt(p->m_pos.x, p->m_pos.z) - 1.2f);
            EXPECT_FLOAT_EQ(p->m_matrix.m00, 8.0f) << "the first frame at the size of Init";
        }
        MarkQuads(effect->m_particles);
        DrawPass();
        EXPECT_EQ(QueuedOf(effect->m_particles), 25u);
        EndFrame();
        Tick();
        // The size set by Init lasts one frame only: the second step brings the scale from 8 down
        // to 2.5.
        EXPECT_FLOAT_EQ(effect->m_particles[0]->m_matrix.m00, 2.5f);
        EXPECT_EQ(TextureName(effect->m_particles[0]), "effect\\makibishi.bmp");
    }
    // The skill objects go: their markers end and give every quad back.
    for (uint32_t id = 660002; id <= unit; ++id) World().RemoveSkill(id);
    // Removing the skill objects does not touch the markers directly; they end in this step.
    Tick();
    EndFrame();
    EXPECT_EQ(g_effectMgr->FindEffect(660002, 1007), nullptr);
    EXPECT_EQ(InUse(), 0u);
}

TEST_F(QuadEffectTest, TheSquareMarkerAgesOnlyNearThePlayerForThreeHundredFrames) {
    // 500 units from the player, far enough for the marker to stand still, while the other one is
    // made three units away along x and z.
    const C3dVector far = PlayerPos() + C3dVector{500.0f, 0.0f, 0.0f};
    auto* distant = dynamic_cast<CSquareRangeEffect*>(g_effectMgr->CreateEffect(0, 991, far.x, far.y, far.z));
    auto* near = Make<CSquareRangeEffect>(991, -1, 0);
    ASSERT_TRUE(distant && near);
    ASSERT_EQ(near->m_particles.size(), 1u);
    const CParticle* square = near->m_particles[0];
    EXPECT_FLOAT_EQ(square->m_size, 17.5f);
    EXPECT_EQ(square->m_r, 92);
    EXPECT_EQ(near->m_life, 300);
    // The near marker uses up its whole life in these ticks and the far one ages by none of them,
    // so waiting far away costs a marker nothing.
    Ticks(300);
    EXPECT_EQ(distant->m_frameCount, 0);
    EXPECT_EQ(distant->m_particles[0]->m_age, 0);
    EXPECT_EQ(near->m_frameCount, 300);
    Tick();
    EXPECT_EQ(g_effectMgr->EffectCount(), 1u) << "the near one ended, the far one waits";
}

// ---- orbs and the swinging item ----

TEST_F(QuadEffectTest, TenSpiritSpheresFromAStatusShowTwentyFogOrbParticles) {
    constexpr uint32_t kCharacter = 440703;
    ASSERT_NE(StandPlayerCharacter(kCharacter, 4), nullptr);
    Feed(QuadStatusPacket(kCharacter, 659, 1));
    auto* effect = dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->FindEffect(kCharacter, 1005));
    ASSERT_NE(effect, nullptr);
    // Ten spheres are shown as twenty particles, two to an orb. The group is the orb's number, and
    // ten orbs stand 36 degrees apart.
    ASSERT_EQ(effect->m_particles.size(), 20u);
    for (const CParticle* p : effect->m_particles) {
        EXPECT_FLOAT_EQ(p->m_angle, 36.0f * static_cast<float>(p->m_group));
        EXPECT_EQ(TextureName(p), "effect\\fog1.tga");
    }
    // A copy of the list of pointers: the comparison after the call fails if a particle was added,
    // dropped or replaced, and not only if the number changed.
    const std::vector<CParticle*> before = effect->m_particles;
    effect->SetOrbCount(10);
    EXPECT_EQ(effect->m_particles, before) << "the same count does nothing";
    // A new count runs Init again, which adds that many orbs to those there
    // are; a count of 0 or less adds none.
    struct Case {
        int32_t count;
        size_t particles;
    };
    // The sizes add up over the cases: 20 + 2 x 4 = 28, then nothing for -3 and for 0, then 28 + 2
    // x 2 = 32.
    for (const Case& c : {Case{4, 28}, Case{-3, 28}, Case{0, 28}, Case{2, 32}}) {
        effect->SetOrbCount(c.count);
        // The new count is stored even when it is 0 or below and adds no orbs.
        EXPECT_EQ(effect->m_orbCount, c.count);
        EXPECT_EQ(effect->m_particles.size(), c.particles) << c.count;
        EXPECT_EQ(InUse(), c.particles) << c.count;
    }
    // The orbs added last are spaced by the new count and not by the total: two of them stand 180
    // degrees apart, whatever is there already.
    for (size_t i = 28; i < 32; ++i)
        EXPECT_FLOAT_EQ(effect->m_particles[i]->m_angle, 180.0f * static_cast<float>(effect->m_particles[i]->m_group));
    Feed(QuadStatusPacket(kCharacter, 659, 0));
    Tick();
    EndFrame();
    EXPECT_FALSE(g_effectMgr->HasEffect(kCharacter, 1005));
    EXPECT_EQ(InUse(), 0u);
}

TEST_F(QuadEffectTest, ElementalSpheresRingTheActorAndFadeInTo201) {
    // Every count the server sends is shown: forty orbs nine degrees apart.
    owner_->ShowPropertyAura(4, 40);  // lightning
    auto* many = dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->FindEffect(kQuadOwner, 736));
    ASSERT_NE(many, nullptr);
    // Two particles to an orb, as with the spirit spheres.
    EXPECT_EQ(many->m_particles.size(), 80u);
    // The last particle belongs to orb 39, at 39 x 9 = 351 degrees.
    EXPECT_FLOAT_EQ(many->m_particles.back()->m_angle, 351.0f);
    owner_->ShowPropertyAura(1, 5);  // water
    auto* effect = dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->FindEffect(kQuadOwner, 737));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 10u);
    EXPECT_EQ(TextureName(effect->m_particles[0]), "effect\\WaterOrb.bmp");
    EXPECT_FLOAT_EQ(effect->m_particles[0]->m_size, 1.3f);
    // The layers alternate in the list, an under-layer at even places and the orb over it at odd
    // ones, told apart by their blend.
    EXPECT_EQ(effect->m_particles[0]->m_destBlend, 6) << "the under-layer";
    EXPECT_EQ(effect->m_particles[1]->m_destBlend, 2);
    const CParticle* orb = effect->m_particles[0];
    Tick();
    EXPECT_EQ(orb->m_alpha, 1);
    // The alpha rises by one a frame, so 201 updates bring it to 201. The five ticks after that
    // show that it stops there and not at 255.
    Ticks(200);
    EXPECT_EQ(orb->m_alpha, 201);
    Ticks(5);
    EXPECT_EQ(orb->m_alpha, 201);
    MarkQuads(effect->m_particles);
    DrawPass();
    EXPECT_EQ(QueuedOf(effect->m_particles), 10u);
    EndFrame();
}

TEST_F(QuadEffectTest, TheSwingingItemTrailsThreeFadingCopies) {
    auto* effect = Make<CRotateItemEffect>(984);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_particles.size(), 4u);
    // An untouched matrix is the sign that the leader and its copies have not been placed yet.
    Ticks(5);
    for (const CParticle* p : effect->m_particles) EXPECT_TRUE(p->m_matrix.IsIdentity()) << "still for five frames";
    // The next step adds 18 degrees, so 342 comes to 360 and has to wrap to 0.
    effect->m_particles[0]->m_angle = 342.0f;  // the leader reaches 0 on this step
    Tick();
    // The copies stand 5, 10 and 15 degrees behind the leader. With the leader at 0 they must wrap
    // backwards to 355, 350 and 345 and not go negative.
    const float angles[4] = {0.0f, 355.0f, 350.0f, 345.0f};
    // The leader is opaque; the copies start at 105 and lose 25 from one to the next.
    const int32_t alphas[4] = {255, 105, 80, 55};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(effect->m_particles[i]->m_angle, angles[i]) << i;
        EXPECT_EQ(effect->m_particles[i]->m_alpha, alphas[i]) << i;
        EXPECT_NEAR(std::hypot(effect->m_particles[i]->m_offset.x, effect->m_particles[i]->m_offset.z), 13.0f, 1e-3f);
    }
    // Six updates are done, so 55 more make 61: the effect lives through its sixtieth update and
    // goes on the one after.
    EXPECT_EQ(TicksUntilGone(kQuadOwner, 984, 100), 60 - 6 + 1) << "sixty stepped frames";
}

// ---- motes and the light sphere ----

TEST_F(QuadEffectTest, MotesOfEachLookDriftUpShowAndStartAgain) {
    struct Case {
        int32_t id;
        const char* texture;
        float size;
        int16_t blue, red;
        int32_t flags;
    };
    for (const Case& c : {Case{1013, "effect\\cherry_circle.bmp", 0.55f, 255, 255, 5},
                          Case{976, "effect\\whitelight.tga", 1.8f, 255, 80, 5},
                          Case{977, "effect\\freezing_circle.bmp", 0.55f, 255, 255, 13}}) {
        auto* effect = Make<CMoteEffect>(c.id);
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->m_particles.size(), 16u);
        CParticle* mote = effect->m_particles[5];  // i 1, j 1: mote 5
        // The sixteen motes are a grid of four by four, numbered index + 4 x group, and that
        // number also picks the mote's entry in the effect's list of offsets.
        EXPECT_EQ(mote->m_index + 4 * mote->m_group, 5);
        EXPECT_EQ(TextureName(mote), c.texture);
        EXPECT_FLOAT_EQ(mote->m_size, c.size);
        EXPECT_EQ(mote->m_r, c.red);
        EXPECT_EQ(mote->m_b, c.blue);
        EXPECT_EQ(mote->m_renderFlags, c.flags);
        effect->m_moteOffsets[5] = {};
        // The sway carries its angles past the table's ends.
        mote->m_work[3].f = 359.0f;
        // The two angles at 359 and 358 are close to a full turn, so the steps that follow soon
        // take them past 360.
        mote->m_work[5].f = 0.0f;
        mote->m_work[4].f = 1.0f;
        mote->m_work[6].f = 358.0f;
        Tick();
        EXPECT_EQ(mote->m_alpha, 0) << "the first update only lowers it";
        Tick();
        EXPECT_EQ(mote->m_alpha, 255) << "visible from the second update";
        // Down to -20 fully shown, fading below, then started again.
        Ticks(100);
        // Upwards is towards negative y, so a mote that drifts up has a falling offset.
        EXPECT_LT(effect->m_moteOffsets[5].y, 0.0f);
        int restarts = 0;
        // While a mote drifts, its offset only gets smaller, so a rise from one frame to the next
        // can only be a new start. At that moment the mote must be hidden, or it would be seen
        // jumping back.
        for (int i = 0; i < 2000; ++i) {
            const float was = effect->m_moteOffsets[5].y;
            Tick();
            if (effect->m_moteOffsets[5].y > was) {
                ++restarts;
                EXPECT_EQ(mote->m_alpha, 0);
            }
        }
        EXPECT_GT(restarts, 0);
        MarkQuads(effect->m_particles);
        DrawPass();
        EXPECT_EQ(QueuedOf(effect->m_particles), 32u) << "each mote twice";
        EndFrame();
    }
}

TEST_F(QuadEffectTest, TheLightSphereGrowsItsRaysThenFadesAndEndsByItself) {
    auto* effect = Make<CLightSphereEffect>(1198);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_cores.size(), 4u);
    ASSERT_EQ(effect->m_rays.size(), 640u);
    EXPECT_EQ(effect->m_cores[0]->m_b, 55);
    // A nonzero value in this field marks a ray whose foot lies across z. Half of the rays have
    // it, the others lie across x.
    const size_t acrossZ = static_cast<size_t>(std::count_if(effect->m_rays.begin(), effect->m_rays.end(),
                                                             [](const CParticle* p) { return p->m_work[4].f != 0.0f; }));
    EXPECT_EQ(acrossZ, 320u);
    const CParticle* ray = effect->m_rays[0];
    // Growth is pinned to one frame: after 116 updates the ray is still below 10, the 117th takes
    // it to 10 or over, and the 118th must leave it as it is.
    Ticks(116);
    EXPECT_LT(ray->m_size, 10.0f);
    Tick();
    const float grown = ray->m_size;
    EXPECT_GE(grown, 10.0f) << "after 117 frames";
    Tick();
    EXPECT_FLOAT_EQ(ray->m_size, grown) << "and no more";
    EXPECT_EQ(effect->m_cores[0]->m_alpha, 119) << "from 1, one a frame";
    // The 118 ticks already run are added, so `ended` is the length of the whole life in frames.
    const int ended = 118 + TicksUntilGone(kQuadOwner, 1198, 1000);
    EXPECT_GE(ended, 555);
    EXPECT_LE(ended, 557);
}

TEST_F(QuadEffectTest, ALightRayIsATriangleFromItsFootAcrossXOrZToItsFlickeringTip) {
    auto* effect = Make<CLightSphereEffect>(1199);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_rays.size(), 640u);
    // In the order of the corners: top left, top right, bottom left, bottom right. A ray keeps
    // this shape until its first update gives it a tip and a foot.
    const C3dVector unit[4] = {{-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}};
    const auto corner = [](const CParticle* p, int i) {
        return C3dVector{p->m_corners[i].x, p->m_corners[i].y, p->m_corners[i].z};
    };
    // Compared exactly, with no tolerance, so the expected corners below have to be worked out by
    // the same float operations in the same order.
    const auto same = [](const C3dVector& a, const C3dVector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    for (const CParticle* ray : effect->m_rays)
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(same(corner(ray, i), unit[i])) << "a ray not yet updated is the unit quad";
    for (int frame = 1; frame <= 130; ++frame) {
        Tick();
        if (frame != 1 && frame != 2 && frame != 60 && frame != 130) continue;
        // Rays 319 and 320 are on either side of the change from feet across x to feet across z;
        // the others are the first two, one from the middle of the second half and the last.
        for (size_t k : {size_t{0}, size_t{1}, size_t{319}, size_t{320}, size_t{500}, size_t{639}}) {
            const CParticle* ray = effect->m_rays[k];
            const float h = ray->m_work[3].f;
            const int32_t t = ray->m_work[1].i, a = static_cast<int32_t>(ray->m_angle);
            // The sine makes the tip flicker between 0 and twice the size: a size of 10 gives 10
            // at a sine of 0 and 15 at 0.5.
            const float r = SinDeg(ray->m_work[2].i) * ray->m_size + ray->m_size;
            // A point at distance r in the direction of turn `a` and tilt `t`, lowered by h. With
            // both angles at 0 it is simply r along x and -h in y.
            const C3dVector tip{CosDeg(a) * CosDeg(t) * r, SinDeg(t) * r - h, SinDeg(a) * CosDeg(t) * r};
            const bool acrossX = k < 320;
            EXPECT_EQ(ray->m_work[4].f == 0.0f, acrossX) << k;
            const C3dVector foot2 = acrossX ? C3dVector{-0.5f, -h, 0.0f} : C3dVector{0.0f, -h, -0.5f};
            const C3dVector foot3 = acrossX ? C3dVector{0.5f, -h, 0.0f} : C3dVector{0.0f, -h, 0.5f};
            // Corners 0 and 1 fall on the same point, which is what makes a triangle of the quad.
            EXPECT_TRUE(same(corner(ray, 0), tip)) << "frame " << frame << " ray " << k;
            EXPECT_TRUE(same(corner(ray, 1), tip)) << "frame " << frame << " ray " << k;
            EXPECT_TRUE(same(corner(ray, 2), foot2)) << "frame " << frame << " ray " << k;
            EXPECT_TRUE(same(corner(ray, 3), foot3)) << "frame " << frame << " ray " << k;
        }
    }
    // Rays added later get their feet on their own first update.
    effect->AddLightRays(1);
    // One more call adds 320 rays to the 640, so the new ones are 640 to 959.
    ASSERT_EQ(effect->m_rays.size(), 960u);
    Tick();
    const CParticle* added = effect->m_rays[959];
    EXPECT_TRUE(same(corner(added, 2), C3dVector{0.0f, -10.0f, -0.5f}));
    EXPECT_TRUE(same(corner(added, 3), C3dVector{0.0f, -10.0f, 0.5f}));
    // The first ray keeps its foot across x: setting up the added rays must not disturb those that
    // were there.
    EXPECT_TRUE(same(corner(effect->m_rays[0], 2), C3dVector{-0.5f, -10.0f, 0.0f}));
    // Every ray and core is where the effect is, also after its owner moved,
    // and the effect draws each ray as the ray's own draw would. The rays
    // are drawn from what the effect keeps of their tips and feet, not from
    // their records, so they are not marked: nothing but the effect, or its
    // particles, draws into the lists compared.
    const auto drawnVertices = [&] {
        // The vertices are copied out as 32-bit words. They outlast the queue, which is emptied
        // before the second way of drawing, and they compare bit for bit.
        std::vector<std::vector<uint32_t>> out;
        for (const RenderPrim* prim : Queued()) {
            EXPECT_EQ(prim->vertexCount, 4);
            const auto* words = reinterpret_cast<const uint32_t*>(prim->vertices);
            out.emplace_back(words, words + 4 * sizeof(TLVertex) / sizeof(uint32_t));
        }
        return out;
    };
    // The effect is checked standing still, then in the frame its owner has moved, then standing
    // still at the new place, where positions kept from before the move would show.
    for (const C3dVector step : {C3dVector{}, C3dVector{2.0f, 0.0f, -1.0f}, C3dVector{}}) {
        owner_->m_pos = owner_->m_pos + step;
        Tick();
        ASSERT_TRUE(same(effect->m_pos, owner_->m_pos));
        for (const auto* list : {&effect->m_cores, &effect->m_rays})
            for (const CParticle* p : *list) ASSERT_TRUE(same(p->m_pos, effect->m_pos));
        // The queue is emptied before each way of drawing, so that each list holds the quads of
        // that way alone.
        EndFrame();
        effect->Render();
        const auto byEffect = drawnVertices();
        EndFrame();
        // Cores first and then rays, each in list order, since the two results are compared quad
        // by quad in the order they were queued.
        for (const auto* list : {&effect->m_cores, &effect->m_rays})
            for (CParticle* p : *list) p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
        const auto byParticles = drawnVertices();
        EndFrame();
        // Four cores and 960 rays, one quad each. Without this count two empty lists would also
        // compare as equal.
        EXPECT_EQ(byEffect.size(), 964u);
        EXPECT_TRUE(byEffect == byParticles);
    }
}

}  // namespace
}  // namespace quadeffecttest
