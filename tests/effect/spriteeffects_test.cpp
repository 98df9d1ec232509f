// The sprite effects made by the real effect manager on the handler bench and
// stepped and drawn as the game mode does: the companions by their owner, the
// table of single sprites, the flying spirit and spears, meteors and carrot
// showers, the falling petals and the chimney smoke.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actor/item.h"
#include "base/bytewriter.h"
#include "effect/effectregistry.h"
#include "effect/petalsmokeeffects.h"
#include "effect/spritecompanioneffects.h"
#include "effect/spriteeffect.h"
#include "effect/spriteshowereffects.h"
#include "effect_fixture.h"

namespace spritefxtest {
namespace {

using testsupport::Bytes;

constexpr uint32_t kSpriteOwner = 440801;
constexpr uint32_t kSpriteTarget = 440802;
// "이팩트\" and "몬스터\" as the data names them.
#define FX_DIR "\xC0\xCC\xC6\xD1\xC6\xAE\\"
// Both directories are macros, not constants, so that a file name written after them joins into
// one string literal at compile time.
#define MONSTER_DIR "\xB8\xF3\xBD\xBA\xC5\xCD\\"

// Each test gets one monster as owner, and its effects go through the global manager like those of
// the game. Tests move, remount or remove that monster to see what an effect reads again at each
// step.
class SpriteEffectTest : public effecttest::EffectBench {
protected:
    // A failed ASSERT in the base set-up only returns from that function, so the fatal-failure
    // check has to come before the player's position is used. The owner then stands three units
    // off the player on both ground axes.
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        owner_ = AddMonster(kSpriteOwner, PlayerPos() + C3dVector{3.0f, 0.0f, 3.0f});
        ASSERT_NE(owner_, nullptr);
    }
    // Creates through the manager and casts to the expected class. The parameter order differs
    // from CreateEffect: here param comes before owner and target. Without a place in `at` the
    // effect is made at owner_'s position, even when the owner id passed is 0 or an item's.
    template <class T>
    T* Make(int32_t effectId, int32_t param = -1, int32_t owner = kSpriteOwner, int32_t target = 0,
            const C3dVector* at = nullptr) {
        const C3dVector where = at ? *at : owner_->m_pos;
        CEffect* made = g_effectMgr->CreateEffect(owner, effectId, where.x, where.y, where.z, target, param);
        // The cast gives null both for an effect that was not made and for one of another class,
        // so the one check covers both. It is an EXPECT because an ASSERT cannot return from a
        // function with a result; callers check the pointer themselves.
        T* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << "effect " << effectId;
        return typed;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    // The layers the effect queues by itself, on lists emptied before.
    size_t LayersOf(CEffect& effect) {
        // Render is called directly and nothing is stepped, so a test can ask what would be drawn
        // at the present age. The second EndFrame leaves the lists empty for the next pass.
        EndFrame();
        effect.Render();
        const size_t n = Queued().size();
        EndFrame();
        return n;
    }
    size_t SpritesInUse() const { return g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_SPRITE); }

    // Set anew by SetUp for each test. Once a test removes this actor from the world, the pointer
    // must not be read again.
    CGameActor* owner_ = nullptr;
};

// ---- companions ----

TEST_F(SpriteEffectTest, CompanionsKeepByTheirOwnerAndGoBackWithIt) {
    // Written before the effect is made, so the sprite has something to draw when LayersOf is
    // asked below. The other two companions get no files here, yet their sprites still count in
    // the pool.
    WriteBall(2, FX_DIR "su_sv_roottwist\\su_sv_roottwist");
    auto* roots = Make<CRootTwistEffect>(1110);
    ASSERT_NE(roots, nullptr);
    ASSERT_EQ(roots->m_particles.size(), 1u);
    // A reference into the effect's own sprite, good only while the effect lives; nothing reads it
    // after the owner is removed.
    const CSpriteParticle& p = *roots->m_particles[0];
    EXPECT_EQ(p.m_renderFlags, 257);
    EXPECT_FLOAT_EQ(p.m_frameDelay, 8.0f);
    EXPECT_FLOAT_EQ(p.m_depthBias, 0.00015f);
    EXPECT_NE(p.m_flags & CParticle::kLayerColourFlag, 0);
    EXPECT_EQ(roots->m_life, 9999);
    ASSERT_EQ(roots->m_sounds.size(), 1u);
    EXPECT_EQ(roots->m_sounds[0].wavName, "effect\\su_roottwist.wav");
    EXPECT_EQ(roots->m_sounds[0].frame, 0);
    ASSERT_NE(Make<CTunaPartyEffect>(1097), nullptr);
    ASSERT_NE(Make<CSpriteMableEffect>(1096), nullptr);
    // One sprite for the roots, one for the fish and three for the spirits.
    EXPECT_EQ(SpritesInUse(), 5u);

    // The owner moves after the effect was made, so a match after one Tick shows that the step
    // reads the owner's place afresh and does not keep the one from creation.
    owner_->m_pos.x += 7.0f;
    Tick();
    EXPECT_FLOAT_EQ(p.m_pos.x, owner_->m_pos.x) << "at the owner's feet, where it went";
    // Height grows toward negative y here, so plus 3 is slightly below the owner's origin.
    EXPECT_FLOAT_EQ(p.m_pos.y, owner_->m_pos.y + 3.0f);
    EXPECT_GT(LayersOf(*roots), 0u);

    // The effect is not told of the removal directly; the Tick that follows is where it ends. The
    // pool is counted only after the frame has been closed as well.
    mode_.m_world->RemoveActor(kSpriteOwner);
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kSpriteOwner, 1110));
    EndFrame();
    EXPECT_EQ(SpritesInUse(), 0u) << "every sprite went back";
}

TEST_F(SpriteEffectTest, CompanionsFaceByUnevenDirectionBins) {
    // The expected values agree with (degrees - 157.5) / 45 cut toward zero, with 8 added to a
    // negative result. For 112.6 that is -0.998 and for 202.4 it is 0.998, both cut to 0, which is
    // why index 0 is twice as wide. For 0 degrees it is -3.5, cut to -3, giving 5.
    struct Case {
        float degrees;
        int32_t index;
    };
    // Truncation toward zero: index 0 takes 90 degrees, 360 itself stays in 4.
    for (const Case& c : {Case{112.4f, 7}, Case{112.6f, 0}, Case{202.4f, 0}, Case{202.6f, 1}, Case{247.6f, 2},
                          Case{292.6f, 3}, Case{337.4f, 3}, Case{337.6f, 4}, Case{360.0f, 4}, Case{0.0f, 5},
                          Case{22.4f, 5}, Case{22.6f, 6}, Case{67.4f, 6}, Case{67.6f, 7}})
        EXPECT_EQ(CTunaPartyEffect::DirectionIndex(c.degrees), c.index) << c.degrees;
    // Twelve directions in whole degrees, agreeing with (degrees - 75) / 30 cut toward zero, plus
    // 12 when negative. So 46 to 104 all give 0, while 45 divides to exactly -1 and lands in 11.
    // The borders at 15, 45, 105, 135 and 345 guard against a change to rounding.
    struct WholeCase {
        int32_t degrees;
        int32_t index;
    };
    for (const WholeCase& c : {WholeCase{0, 10}, WholeCase{15, 10}, WholeCase{16, 11}, WholeCase{45, 11},
                               WholeCase{46, 0}, WholeCase{104, 0}, WholeCase{105, 1}, WholeCase{134, 1},
                               WholeCase{135, 2}, WholeCase{344, 8}, WholeCase{345, 9}, WholeCase{359, 9}})
        EXPECT_EQ(CSpriteMableEffect::DirectionIndex(c.degrees), c.index) << c.degrees;

    // Through the step: the fish has gone 0.05 radians round (2.86 degrees)
    // and the camera's turn is taken off.
    auto* fish = Make<CTunaPartyEffect>(1097);
    ASSERT_NE(fish, nullptr);
    // Must be set before the Tick, because the step takes the camera's turn off when it picks the
    // frame.
    mode_.m_view->m_rotation = 100.0f;
    Tick();
    ASSERT_EQ(fish->m_particles.size(), 1u);
    const CSpriteParticle& p = *fish->m_particles[0];
    // 2.86 - 100 is -97.14, which wraps to 262.86; (262.86 - 157.5) / 45 is 2.34, so direction 2.
    EXPECT_EQ(p.m_frame, 2) << "262.86 degrees on screen";
    // The frame stands for a direction, so it must not advance with time.
    EXPECT_EQ(p.m_playMode, CSpriteParticle::PLAY_STILL);
    // The orbit has radius 10, with the sine on x and the cosine on z; the fish swims 10 units
    // above the owner's origin.
    EXPECT_NEAR(p.m_pos.x, owner_->m_pos.x + std::sin(0.05f) * 10.0f, 1e-4f);
    EXPECT_NEAR(p.m_pos.z, owner_->m_pos.z + std::cos(0.05f) * 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m_pos.y, owner_->m_pos.y - 10.0f);
}

TEST_F(SpriteEffectTest, SpiritsShowOnlyWithTheirSwitchButCircleAllTheWhile) {
    for (const char* colour : {"green", "red", "blue"})
        WriteBall(1, std::string(FX_DIR "su_spritemable\\su_spritemable_") + colour);
    auto* spirits = Make<CSpriteMableEffect>(1096);
    ASSERT_NE(spirits, nullptr);
    ASSERT_EQ(spirits->m_particles.size(), 3u);
    // Switched off before the first step, so the ten steps below run wholly hidden.
    mode_.m_displaySwitches[2] = 0;
    Ticks(10);
    EXPECT_EQ(LayersOf(*spirits), 0u) << "hidden while the switch is off";
    for (size_t i = 0; i < 3; ++i) {
        const CSpriteParticle& p = *spirits->m_particles[i];
        // The three sprites start a third of a turn apart (2.0943947 radians) and have gone on by
        // 0.2 in ten steps, which is 0.02 a step.
        const float orbit = static_cast<float>(i) * 2.0943947f + 0.2f;
        EXPECT_NEAR(p.m_work[3].f, orbit, 1e-4f) << "the orbit went on";
        EXPECT_NEAR(p.m_pos.x, owner_->m_pos.x + std::sin(orbit) * 6.0f, 1e-3f);
        // The bobbing has its own angle, 0.5 after ten steps: sin(0.5) * 3 - 6 is about -4.56, so
        // the spirits hover some four and a half units up.
        EXPECT_NEAR(p.m_pos.y, owner_->m_pos.y + std::sin(0.5f) * 3.0f - 6.0f, 1e-3f);
        EXPECT_EQ(p.m_alpha, 200);
    }
    // No Tick lies between this and the check, so the switch has to be read when drawing, not when
    // stepping.
    mode_.m_displaySwitches[2] = 1;
    EXPECT_EQ(LayersOf(*spirits), 3u) << "where they would have been";
}

// ---- the table of single sprites ----

TEST_F(SpriteEffectTest, TheTableHoldsEveryIdOfTheClassWithItsFilesAndSettings) {
    // Two sets are compared, so an id registered without a row and a row without a registration
    // both fail. Ranges in the registry include their last id.
    std::set<int32_t> registered, tabled;
    for (const EffectClassEntry& entry : EffectClassTable())
        if (std::string(entry.className) == "CSpriteEffect")
            for (const EffectIdRange& range : entry.ids)
                for (int32_t id = range.first; id <= range.last; ++id) registered.insert(id);
    for (const CSpriteEffect::Row& row : CSpriteEffect::Table()) tabled.insert(row.id);
    // The fixed count keeps the two lists from losing the same id together unnoticed.
    EXPECT_EQ(registered.size(), 30u);
    EXPECT_EQ(tabled, registered);

    // Samples of the table with the settings each must pass on to its sprite. No sprite files are
    // written in this test, so the values have to hold without them.
    struct Case {
        int32_t id;
        const char* stem;
        float delay;
        int32_t mode;
        float bias;
        int32_t flags;
        float size;
        int32_t action;
    } cases[] = {
        {990, FX_DIR "m_ef03", 4.0f, 0, 0.0f, 512, 1.5f, 0},
        {1130, FX_DIR "bakuretsu_hadou\\bakuretsu_hadou", 8.0f, 0, 0.0003f, 257, 1.0f, 0},
        {1147, FX_DIR "EF_POPCORN\\EF_POPCORN", 8.0f, 1, 0.0003f, 512, 1.0f, 0},
        {1151, FX_DIR "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_NOTHING", 2.0f, 0, 0.0003f, 512, 1.0f, 0},
        {1158, FX_DIR "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_DARKNESS", 2.0f, 0, 0.0003f, 512, 1.0f, 0},
        {1160, FX_DIR "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_UNDEAD", 2.0f, 0, 0.0003f, 512, 1.0f, 0},
        {1192, FX_DIR "random_opt_spr\\yellow", 4.0f, 0, 0.0f, 512, 1.0f, 0},
        {1211, FX_DIR "subject_aura\\subject_aura", 8.0f, 0, 0.0003f, 257, 1.0f, 2},
        {1213, FX_DIR "subject_aura\\subject_aura", 8.0f, 0, 0.0003f, 257, 1.0f, 1},
        {1234, FX_DIR "soul_reaper\\soul_reaper", 4.0f, 1, 0.0f, 257, 1.0f, 0},
        {1242, FX_DIR "soul_explosion\\soul_explosion", 4.0f, 1, 0.0003f, 257, 1.0f, 0},
        {1618, FX_DIR "black_bubble\\midium\\blackbubble_midium", 6.0f, 0, 0.0001f, 1, 1.0f, 0},
    };
    for (const Case& c : cases) {
        // The stem is checked on the row itself, the other settings on the sprite of an effect
        // really made, so both the table and its use in set-up are covered.
        const CSpriteEffect::Row* row = CSpriteEffect::FindRow(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(std::string(row->stem), c.stem) << c.id;
        auto* effect = Make<CSpriteEffect>(c.id);
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->m_particles.size(), 1u);
        const CSpriteParticle& p = *effect->m_particles[0];
        EXPECT_FLOAT_EQ(p.m_frameDelay, c.delay) << c.id;
        EXPECT_EQ(p.m_playMode, c.mode) << c.id;
        EXPECT_FLOAT_EQ(p.m_depthBias, c.bias) << c.id;
        EXPECT_EQ(p.m_renderFlags, c.flags) << c.id;
        EXPECT_FLOAT_EQ(p.m_size, c.size) << c.id;
        EXPECT_EQ(p.m_action, c.action) << c.id;
        EXPECT_EQ(p.m_alpha, 255);
        EXPECT_NE(p.m_flags & CParticle::kLayerColourFlag, 0);
        EXPECT_EQ(effect->m_life, 100);
    }
}

TEST_F(SpriteEffectTest, SpritesSitAtTheirHeightAndShowFromTheirFirstStep) {
    // The job is set before any effect is made, so that the mount's height is already there at the
    // first step. It is checked on its own first, since the raises below are built from it.
    owner_->m_job = 13;
    const float mount = owner_->GetMountHeightOffset();
    ASSERT_FLOAT_EQ(mount, 6.0f) << "a mounted job";
    WriteBall(2, FX_DIR "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_FIRE");
    WriteBall(2, FX_DIR "EF_POPCORN\\EF_POPCORN");
    struct Case {
        int32_t id;
        // Units upward, hence subtracted from the owner's y. For 1154 that is 25 + 6 = 31; 1147
        // and 1184 leave the mount out.
        float raise;
    };
    for (const Case& c : {Case{1154, 25.0f + mount}, Case{1130, 8.0f + mount}, Case{1147, 10.0f}, Case{1212, 8.0f + mount},
                          Case{1184, 0.0f}}) {
        auto* effect = Make<CSpriteEffect>(c.id);
        ASSERT_NE(effect, nullptr);
        // Only an effect whose files were written can show that the empty list comes from the
        // missing step and not from a missing picture.
        if (c.id == 1154) {
            EXPECT_EQ(LayersOf(*effect), 0u) << "nothing before the first step";
        }
        Tick();
        const CSpriteParticle& p = *effect->m_particles[0];
        EXPECT_FLOAT_EQ(p.m_pos.y, owner_->m_pos.y - c.raise) << c.id;
        EXPECT_FLOAT_EQ(p.m_pos.x, owner_->m_pos.x) << c.id;
        if (c.id == 1154) {
            EXPECT_GT(LayersOf(*effect), 0u);
        }
    }
    // On the map (no owner) the marks keep their plain heights; the aura
    // stays where it was made.
    const C3dVector spot = owner_->m_pos + C3dVector{1.0f, 0.0f, 1.0f};
    // Owner 0 ties the effect to no actor, so there is no mount to add: the mark rises by its
    // plain 25 and the aura by nothing.
    auto* mark = Make<CSpriteEffect>(1151, -1, 0, 0, &spot);
    auto* aura = Make<CSpriteEffect>(1211, -1, 0, 0, &spot);
    ASSERT_TRUE(mark && aura);
    Tick();
    EXPECT_FLOAT_EQ(mark->m_particles[0]->m_pos.y, spot.y - 25.0f);
    EXPECT_FLOAT_EQ(aura->m_particles[0]->m_pos.y, spot.y) << "kept where the pool put it";
}

TEST_F(SpriteEffectTest, SpriteEffectsEndByTheirOwnRules) {
    // 990 after 100 frames, whatever its sprite does.
    auto* ring = Make<CSpriteEffect>(990);
    ASSERT_NE(ring, nullptr);
    // The hundredth step uses up the life, but the manager still lists the effect; the next Tick
    // takes it away.
    Ticks(100);
    EXPECT_TRUE(g_effectMgr->HasEffect(kSpriteOwner, 990));
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kSpriteOwner, 990));

    // The popcorn and a soul when their action has played once: three
    // motions a few frames each.
    WriteBall(3, FX_DIR "EF_POPCORN\\EF_POPCORN");
    WriteBall(3, FX_DIR "soul_fairy\\soul_fairy");
    for (int32_t id : {1147, 1236}) {
        ASSERT_NE(Make<CSpriteEffect>(id), nullptr);
        int frames = 0;
        // The limit of 200 turns an effect that never ends into a failed check instead of a hang.
        // Drawing is part of each round, as in a running game.
        while (g_effectMgr->HasEffect(kSpriteOwner, id) && frames < 200) {
            Tick();
            DrawPass();
            EndFrame();
            ++frames;
        }
        // A window, not an exact count: more than 8 frames rules out an end at the start, fewer
        // than 40 an end by the life of 100 frames that 990 has.
        EXPECT_GT(frames, 8) << id;
        EXPECT_LT(frames, 40) << id;
    }
    // A book without its files never plays through: it ends at once.
    ASSERT_NE(Make<CSpriteEffect>(1231), nullptr);
    Ticks(2);
    EXPECT_FALSE(g_effectMgr->HasEffect(kSpriteOwner, 1231));

    // 1192 lasts while its ground item lies there.
    constexpr int32_t kItemId = 77001;
    auto item = std::make_unique<CItem>();
    // The id is set before the item moves into the world, since `item` is empty afterwards; from
    // then on it is reached by kItemId only.
    item->m_serverId = kItemId;
    ASSERT_NE(mode_.m_world->AddItem(std::move(item)), nullptr);
    // The item's id goes in as the owner, so the effect's life hangs on an item and not on an
    // actor.
    ASSERT_NE(Make<CSpriteEffect>(1192, -1, kItemId), nullptr);
    Ticks(5);
    EXPECT_TRUE(g_effectMgr->HasEffect(kItemId, 1192));
    ASSERT_TRUE(mode_.m_world->RemoveItem(kItemId));
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kItemId, 1192));
    EndFrame();
    g_effectMgr->Clear();
    EndFrame();
    EXPECT_EQ(SpritesInUse(), 0u);
}

TEST_F(SpriteEffectTest, AnIdOutsideTheTableDrawsNothingAndEndsWithItsLife) {
    // This effect lives on the stack outside the manager, so the test does the manager's work: it
    // sets id and place before Init, steps it by hand and gives the sprite back itself.
    CSpriteEffect effect;
    effect.m_effectId = 1300;
    effect.m_pos = owner_->m_pos;
    // Set-up still takes one sprite from the pool for an unknown id, only without a picture, so
    // code that reads the first sprite finds one.
    effect.Init();
    ASSERT_EQ(effect.m_particles.size(), 1u);
    EXPECT_EQ(effect.m_particles[0]->m_sprite, nullptr);
    // IsAlive is false right after the hundredth step; in the manager the effect would still be
    // listed until the following Tick.
    for (int i = 0; i < 100; ++i) effect.Step(0);
    EXPECT_EQ(LayersOf(effect), 0u);
    EXPECT_FALSE(effect.IsAlive());
    // Without this call the sprite would still count as in use below.
    effect.ReleaseParticles();
    EXPECT_EQ(SpritesInUse(), 0u);
}

// ---- flying spirit and spears, meteors and showers ----

TEST_F(SpriteEffectTest, TheSpiritFliesToItsTargetInSixteenFramesShownFromOneToFifteen) {
    WriteBall(2, MONSTER_DIR "svg_spirit");
    // The offset is a 3-4-5 triangle times 8, so the flight is exactly 40 units long. The heading
    // comes to 180 - 36.87 = 143.13 degrees, kept as the whole number 143.
    ASSERT_NE(AddMonster(kSpriteTarget, owner_->m_pos + C3dVector{24.0f, 0.0f, -32.0f}), nullptr);
    auto* spirit = Make<CSvgSpiritEffect>(1128, -1, kSpriteOwner, kSpriteTarget);
    ASSERT_NE(spirit, nullptr);
    ASSERT_NE(spirit->m_particle, nullptr);
    EXPECT_EQ(spirit->m_life, 16);
    // This sprite keeps its flying speed in the frame delay field: 2.5 units a frame, which over
    // 16 frames makes up the 40.
    EXPECT_FLOAT_EQ(spirit->m_particle->m_frameDelay, 40.0f / 16.0f) << "40 units in 16 frames";
    // Heading: 180 less the direction of (dx, -dz) = (24, 32).
    EXPECT_EQ(spirit->m_particle->m_work[2].i,
              static_cast<int32_t>(180.0f - std::atan2(24.0f, 32.0f) / 3.141592f * 180.0f));
    EXPECT_EQ(LayersOf(*spirit), 0u);
    std::vector<int> shown;
    for (int frame = 1; frame <= 16; ++frame) {
        Tick();
        if (LayersOf(*spirit) > 0) shown.push_back(frame);
    }
    // Fifteen entries from 1 to 15 leave no room for a gap, so the spirit is seen without a break.
    EXPECT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown.front(), 1);
    EXPECT_EQ(shown.back(), 15);
    // Copied by value while the effect still exists; the Tick below ends it.
    const C3dVector travelled = spirit->m_particle->m_spriteOffset;
    EXPECT_NEAR(travelled.x, 24.0f, 1e-3f);
    EXPECT_NEAR(travelled.z, -32.0f, 1e-3f);
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(kSpriteOwner, 1128)) << "dead at age 16";
}

TEST_F(SpriteEffectTest, FlightsToTheirOwnPlaceStayPutAndSpearsLeaveFourFramesApart) {
    // The target is the owner itself: no length to fly, no NaN.
    auto* spirit = Make<CSvgSpiritEffect>(1128, -1, kSpriteOwner, kSpriteOwner);
    ASSERT_NE(spirit, nullptr);
    Ticks(3);
    const CSpriteParticle& still = *spirit->m_particle;
    EXPECT_FLOAT_EQ(still.m_spriteOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(still.m_spriteOffset.z, 0.0f);
    // Dividing by a flight length of zero would put NaN into the place, and that would spread to
    // all that is computed from it.
    EXPECT_TRUE(std::isfinite(still.m_pos.x) && std::isfinite(still.m_pos.y) && std::isfinite(still.m_pos.z));

    ASSERT_NE(AddMonster(kSpriteTarget, owner_->m_pos + C3dVector{0.0f, 0.0f, 48.0f}), nullptr);
    auto* spears = Make<CStemSpearEffect>(1100, -1, kSpriteOwner, kSpriteTarget);
    ASSERT_NE(spears, nullptr);
    ASSERT_EQ(spears->m_particles.size(), 4u);
    std::vector<int32_t> ages;
    for (const CSpriteParticle* p : spears->m_particles) ages.push_back(p->m_age);
    // A negative age is a wait: spear k starts at -4k and stands still until its age rises above
    // 0. After four frames the second is at 0, after the fifth it moves.
    EXPECT_EQ(ages, (std::vector<int32_t>{0, -4, -8, -12}));
    Ticks(4);
    EXPECT_GT(spears->m_particles[0]->m_spriteOffset.z, 0.0f);
    EXPECT_FLOAT_EQ(spears->m_particles[1]->m_spriteOffset.z, 0.0f) << "the second leaves at the fifth frame";
    Tick();
    EXPECT_GT(spears->m_particles[1]->m_spriteOffset.z, 0.0f);
    // From the tenth frame on they fade by 40 a frame, the later ones below
    // nothing; drawn, the colour holds at 0.
    Ticks(22);
    EXPECT_LT(spears->m_particles[3]->m_alpha, 0);
    // The alpha is a signed number that runs on below zero. Packed without a floor it would wrap,
    // -20 becoming 236, and a faded spear would flash up nearly solid.
    EXPECT_EQ(spears->m_particles[3]->PackedColor() >> 24, 0u);
    EXPECT_TRUE(g_effectMgr->HasEffect(kSpriteOwner, 1100)) << "the last spear is 27 frames old";
    Ticks(2);
    EXPECT_FALSE(g_effectMgr->HasEffect(kSpriteOwner, 1100));
}

TEST_F(SpriteEffectTest, CarrotShowersGrowWithTheLevelAndStagger) {
    struct Case {
        int32_t level;
        size_t carrots;
        int32_t step;
        int32_t side;
    };
    // The values hang together: the step agrees with -105 / carrots cut toward zero (6 give -17,
    // 10 give -10) and the side with carrots * 5 / 2. Levels outside 1 to 5 fall back to the
    // smallest shower of 2.
    for (const Case& c : {Case{1, 6, -17, 15}, Case{2, 6, -17, 15}, Case{3, 10, -10, 25}, Case{4, 10, -10, 25},
                          Case{5, 14, -7, 35}, Case{0, 2, -52, 5}, Case{6, 2, -52, 5}, Case{-1, 2, -52, 5}}) {
        auto* shower = Make<CMeteorEffect>(1099, c.level, 0);
        ASSERT_NE(shower, nullptr);
        ASSERT_EQ(shower->m_particles.size(), c.carrots) << c.level;
        for (size_t k = 0; k < c.carrots; ++k) {
            const CSpriteParticle& p = *shower->m_particles[k];
            // The carrots start one after another through negative ages: at level 3 they run 0,
            // -10, -20 down to -90.
            EXPECT_EQ(p.m_age, static_cast<int32_t>(k) * c.step) << c.level;
            for (float o : {p.m_spriteOffset.x, p.m_spriteOffset.z}) {
                // The whole-number halves make the range even on both sides: a side of 15 gives -7
                // to 7, one of 5 gives -2 to 2.
                EXPECT_GE(o, static_cast<float>(-(c.side / 2))) << c.level;
                EXPECT_LE(o, static_cast<float>(c.side - 1 - c.side / 2)) << c.level;
            }
            EXPECT_EQ(p.m_alpha, 100) << "1099 is faint";
            EXPECT_EQ(p.m_playMode, CSpriteParticle::PLAY_ONCE);
        }
        // Cleared so that the next level starts with no shower left over; `shower` must not be
        // used past here.
        g_effectMgr->Clear();
    }
    // The single meteor: one sprite whatever the level.
    auto* meteor = Make<CMeteorEffect>(1106, 2, 0);
    ASSERT_NE(meteor, nullptr);
    EXPECT_EQ(meteor->m_particles.size(), 1u);
    EXPECT_EQ(meteor->m_particles[0]->m_alpha, 100);
    EXPECT_EQ(meteor->m_shakeFrame, 48);
}

TEST_F(SpriteEffectTest, AMeteorShowerFromASkillShakesTheScreenAsEachCarrotLands) {
    WriteBall(4, FX_DIR "su_lunaticcarrotbeat\\su_lunaticcarrotbeat");
    CGameActor* aim = AddMonster(kSpriteTarget, owner_->m_pos + C3dVector{10.0f, 0.0f, 0.0f});
    ASSERT_NE(aim, nullptr);
    // Skill 5036 at level 2 on the monster: a shower of six carrots there.
    ByteWriter w;
    // The level travels in the packet and decides the count, so this covers the way from the
    // handler to the shower, not just the effect alone.
    w.U16(0x011A).U16(5036).I16(2).U32(kSpriteTarget).U32(kSpriteOwner).U8(1);
    Feed(w.Take());
    // Looked up under owner 0: the shower belongs to the spot and not to the monster or the
    // caster.
    auto* shower = dynamic_cast<CMeteorEffect*>(g_effectMgr->FindEffect(0, 1099));
    ASSERT_NE(shower, nullptr);
    ASSERT_EQ(shower->m_particles.size(), 6u);
    std::vector<int> shakes;
    for (int frame = 1; frame <= 70; ++frame) {
        // Reset before each Tick, so a set flag means a shake started in this very frame and not
        // one still running.
        mode_.m_view->m_shakeActive = 0;
        Tick();
        if (mode_.m_view->m_shakeActive) shakes.push_back(frame);
        DrawPass();
        EndFrame();
    }
    // The first carrot starts at age 0 and shakes in frame 49; the second starts at -17 and does
    // so 17 frames later, in 66. The third would follow in 83, past the 70 frames run here.
    EXPECT_EQ(shakes, (std::vector<int>{49, 66})) << "the first two carrots at their age 48";
    const CSpriteParticle& first = *shower->m_particles[0];
    EXPECT_FLOAT_EQ(first.m_pos.x, aim->m_pos.x + first.m_spriteOffset.x);
}

// ---- petals and chimney smoke ----

TEST_F(SpriteEffectTest, FiftyPetalsFallFromFortyUpAndAreGoneAfterEightyFourFrames) {
    auto* petals = Make<CScatterEffect>(1002, -1, 0);
    ASSERT_NE(petals, nullptr);
    ASSERT_EQ(petals->m_particles.size(), 50u);
    EXPECT_EQ(petals->m_life, 300);
    // The counts that follow build on this one: 1 + 82 = 83 frames, then 84, then 300.
    Tick();
    for (const CSpriteParticle* p : petals->m_particles) {
        EXPECT_EQ(p->m_alpha, 247);
        // The frame delay field holds the petal's falling speed, so after one step its height is
        // -40 plus that speed.
        EXPECT_NEAR(p->m_matrix.ty, p->m_frameDelay - 40.0f, 1e-4f) << "from 40 up, falling";
        const float speed = p->m_frameDelay;
        EXPECT_TRUE(std::fabs(speed - 0.3f) < 1e-6f || std::fabs(speed - 0.45f) < 1e-6f ||
                    std::fabs(speed - 0.6f) < 1e-6f)
            << speed;
    }
    // The alpha loses 3 a frame: 247 - 82 * 3 = 1. One more step would give -2, so it is held at
    // 0.
    Ticks(82);
    EXPECT_TRUE(std::all_of(petals->m_particles.begin(), petals->m_particles.end(),
                            [](const CSpriteParticle* p) { return p->m_alpha == 1; }));
    Tick();
    EXPECT_TRUE(std::all_of(petals->m_particles.begin(), petals->m_particles.end(),
                            [](const CSpriteParticle* p) { return p->m_alpha == 0; }));
    // The petals have been invisible since frame 84, but the effect keeps its slot through frame
    // 300 and goes on the next.
    Ticks(300 - 84);
    EXPECT_TRUE(g_effectMgr->HasEffect(0, 1002));
    Tick();
    EXPECT_FALSE(g_effectMgr->HasEffect(0, 1002));
}

TEST_F(SpriteEffectTest, ChimneySmokeWaitsFiftyFramesThenCyclesOneToFourPuffs) {
    WriteBall(2, FX_DIR "\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2");  // 굴뚝연기
    auto* smoke = Make<CSmokeEffect>(44);
    ASSERT_NE(smoke, nullptr);
    ASSERT_EQ(smoke->m_particles.size(), 4u);
    // Drawn after every step, not just at the end, so a puff showing early in the wait is caught
    // with its frame.
    for (int i = 0; i < 50; ++i) {
        Tick();
        ASSERT_EQ(LayersOf(*smoke), 0u) << "nothing loaded yet, frame " << i;
    }
    std::set<int32_t> counts;
    for (int cycle = 0; cycle < 30; ++cycle) {
        // One cycle is 1 + 34 + 15 = 50 frames. The steps in the loop have to add up to that, or
        // later rounds would slip against the respawn.
        Tick();  // the respawn
        const CSpriteParticle& p = *smoke->m_particles[0];
        EXPECT_EQ(p.m_alpha, 255);
        EXPECT_GE(smoke->m_visibleCount, 1);
        EXPECT_LE(smoke->m_visibleCount, 4);
        counts.insert(smoke->m_visibleCount);
        // All four sprites exist throughout; the count drawn for the cycle decides how many of
        // them are queued.
        EXPECT_EQ(LayersOf(*smoke), static_cast<size_t>(smoke->m_visibleCount));
        Ticks(34);
        EXPECT_EQ(p.m_alpha, 255) << "full up to age 34";
        Ticks(15);
        // 255 - 15 * 15 = 30, so a puff is still faintly there when the cycle starts over and sets
        // it back to full.
        EXPECT_EQ(p.m_alpha, 30) << "15 lost a frame from 35 to 49";
        EXPECT_LT(p.m_matrix.ty, -9.0f) << "risen above its start";
    }
    // The count is drawn at random, so thirty cycles are only asked for three different values;
    // demanding all four could fail by chance.
    EXPECT_GE(counts.size(), 3u) << "one, two and three puffs come up alike";
}

}  // namespace
}  // namespace spritefxtest
#undef FX_DIR
#undef MONSTER_DIR
