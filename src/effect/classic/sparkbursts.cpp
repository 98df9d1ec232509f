// Sparks, bubbles and particle bursts. The particle primitives keep up to
// four particles in their sub-image records; the routines seed them with a
// start delay (a negative age), a heading and a speed, and the primitives
// fly, fade and trail them.
#include "effect/classic/sparkbursts.h"

#include <cstdint>
#include <cstdio>

#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/classic/particlepoints.h"
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace tevroutines {
namespace {

// Shared by the fountains, the sparks of 430 and the bouncing sparks of 330, so another texture
// here changes four routines at once.
constexpr const char* kWhiteSpark = "effect\\white02.bmp";
constexpr int32_t kFountainVariantShort = 1;
constexpr int32_t kFountainVariantLong = 3;
// The colour scheme of the grey sparks (429 and 430).
constexpr int16_t kGreySparks = 3;
// A short fountain starts each spark this far into its flight.
constexpr int32_t kShortFountainHeadStart = 10;
// The arc angle grows by 6 a step until it reaches 180, which takes 30 steps. Because 180 is a
// multiple of 6, the test before each step stops the angle exactly at the top.
constexpr float kArcStep = 6.0f, kArcTop = 180.0f;
// 227 lifts the effect above its owner once its flecks are out.
constexpr float kFleckLift = 9.0f;
// The firework rocket starts this far to the side of the player.
constexpr float kRocketShift = 15.0f;
// Frames between two launches of 543. Over its window of 80 frames that makes 21 primitives, at 0,
// 4, 8 and so on up to 80.
constexpr int32_t kBubbleStep = 4;
constexpr int32_t kDebrisSteps[] = {-10, -5, 0, 5, 10};
// The step table is used for both x and z, so 25 places with 4 pieces each give 100 launches in a
// single frame. Adding one step to the table would raise that to 144.
constexpr int32_t kDebrisPerPlace = 4;

// Each point owns four consecutive entries of the record's values, so four points fill entries 0
// to 15. A higher count would also index past the four places the fill order is used for here.
constexpr int32_t kShimmerPoints = 4;
// 518's streaks burst out on this frame (its sound plays with them).
constexpr int32_t kStreakBurstFrame = 30;

// The shimmer's variants (202 and the ids passing 1 to 7).
constexpr int32_t kFreezingShimmer = 0;
// These numbers arrive as the routine's argument, and 5 and 7 are also written into the record for
// the primitive to read, so they cannot be renumbered freely.
constexpr int32_t kRisingShimmer = 1;
constexpr int32_t kWideShimmer = 2;
constexpr int32_t kGhostShimmer = 3;
constexpr int32_t kFallingShimmer = 4;
constexpr int32_t kGatheringShimmer = 5;
constexpr int32_t kSwayingShimmer = 6;
constexpr int32_t kPairShimmer = 7;

// What ProcessEffect202 needs to launch a variant. Texture, size and element count go to the
// launch, while extent and rise are copied into each record's scale and reach.
struct ShimmerLook {
    const char* texture;
    float size;
    // Also the bound of the loop over the primitive's records, so it must not exceed
    // CEffectPrim::kImageCount.
    int32_t elements;
    float extent, rise;
};

// Starts from a common look and overrides what differs, so an unlisted variant still gets a
// complete one. Variant 7, for example, ends up with the white light texture, size 0, two
// elements, extent 0.15 and rise 0.8, while variant 4 keeps every default.
ShimmerLook ShimmerLookOf(int32_t variant) {
    ShimmerLook look{"effect\\whitelight.tga", 0.0f, CEffectPrim::kImageCount, 0.15f, 2.4f};
    // The ghost replaces the whole look. This has to stay ahead of the single-field overrides if
    // one of them is ever extended to the ghost, or it would wipe them out.
    if (variant == kGhostShimmer) look = {"effect\\ghost.bmp", 0.0f, 1, 0.6f, 3.2f};
    if (variant == kFreezingShimmer) look.texture = "effect\\freezing_circle.bmp";
    if (variant == kWideShimmer) look.size = 7.0f;
    if (variant == kPairShimmer) look.elements = 2;
    if (variant == kFreezingShimmer || variant == kWideShimmer || variant == kPairShimmer) look.rise = 0.8f;
    return look;
}

// The mode bytes that pick how primitive 29 moves the points, and the
// heights the falling and gathering variants start them from.
void SetShimmerMode(PrimImage& image, int32_t variant) {
    // Runs after the caller has given the points random heights, because several variants replace
    // those heights here.
    switch (variant) {
    case kFallingShimmer:
        // The points start in a staggered column above the origin, at -40, -50, -60 and -70, so
        // they do not fall side by side.
        for (int32_t p = 0; p < kShimmerPoints; ++p)
            image.points[kPointsInFillOrder[p]].y = -40.0f - 10.0f * static_cast<float>(p);
        image.marks[0] = 14;
        break;
    case kGatheringShimmer:
    case kPairShimmer:
        // Drops the random heights, so that all points of these two variants start level with each
        // other.
        for (int32_t p = 0; p < kShimmerPoints; ++p) image.points[kPointsInFillOrder[p]].y = 0.0f;
        image.marks[0] = 15;
        for (int32_t m = 1; m <= 4; ++m) image.marks[m] = 0;
        // Both variants use mode 15, and this mark (5 or 7) is what still tells them apart in the
        // record.
        image.marks[5] = static_cast<int8_t>(variant);
        break;
    case kSwayingShimmer:
        for (int32_t p = 0; p < kShimmerPoints; ++p)
            image.points[kPointsInFillOrder[p]].y = -40.0f - static_cast<float>(RandomFrom(40, 0));
        image.marks[0] = 16;
        break;
    // The rising and ghost variants change the mode alone and keep the random heights they were
    // given.
    case kRisingShimmer: image.marks[0] = 1; break;
    case kGhostShimmer: image.marks[0] = 11; break;
    // The freezing and wide variants, and unlisted numbers, leave the mode byte as the launch set
    // it.
    default: break;
    }
}

float Hundredth(int32_t n) { return static_cast<float>(n) / 100.0f; }
// A random heading in whole degrees. It is 16 bits wide to fit the angle fields of a record;
// callers that store it among the float values cast it again.
int16_t SparkDegree() { return static_cast<int16_t>(RandomFrom(360, 0)); }

// A particle primitive at the effect with all four records on.
CEffectPrim* LaunchParticles(CTevEffect& effect, int32_t primId, const char* texture, float size) {
    // The result can be null, so each caller checks it before seeding the records.
    return LaunchShapePrim(effect, primId, texture, size, CEffectPrim::kImageCount);
}

// The spark trail moves one place: the newest arc angle and state go to
// the front.
void ShiftTrail(PrimImage& spark) {
    // Copies from the back so that each entry is read before it is overwritten; going forward
    // would smear entry 0 over the whole trail. Entry 20 drops out and entry 0 stays, so 12, 6, 0
    // becomes 12, 12, 6. Both arrays need at least 21 entries.
    for (int32_t i = 20; i > 0; --i) {
        spark.values[i] = spark.values[i - 1];
        spark.marks[i] = spark.marks[i - 1];
    }
}

// One spark fountain, with `launches` consecutive launch frames from 0.
struct Fountain {
    int32_t firstFrame, endFrame;
    // The wait before a spark appears. With base 30 and a draw of 12 the age starts at -42, so the
    // sparks of one primitive do not all set off together.
    int32_t delayBase, delaySpread;  // age = -(base + rand spread)
    float thickness;
    int32_t alphaSpread;
    // Serves as both the base and the spread of the random rise, so raising it lifts the slowest
    // sparks and widens the range as well.
    int32_t riseBase;
    float trail, heightBase;
};

// Launches one primitive per call and seeds its records. A longer or denser fountain therefore
// comes from the caller repeating the call on consecutive frames.
void LaunchFountain(CTevEffect& effect, const Fountain& f, int32_t colour, bool headStart) {
    CEffectPrim* prim = LaunchParticles(effect, 100, kWhiteSpark, 0.0f);
    if (!prim) return;
    for (PrimImage& spark : prim->m_images) {
        // Each record draws its own delay, and the minus sign turns it into the negative age that
        // holds the spark back.
        spark.counter = -(f.delayBase + RandomFrom(f.delaySpread, 0));
        spark.scale = f.thickness;
        spark.alpha = static_cast<int16_t>(RandomFrom(f.alphaSpread, 125));
        spark.tilt = SparkDegree();
        spark.reach = static_cast<float>(RandomFrom(f.riseBase, f.riseBase));
        // The second point carries the trail length (y) and the height of
        // the arc (x); the fade-age slot is the spark's colour scheme.
        spark.points[kPoint2].y = f.trail;
        spark.points[kPoint2].x = f.heightBase + 0.1f * static_cast<float>(RandomFrom(7, 0));
        // The arc has to start from zero before the head start below adds to it.
        spark.values[0] = 0.0f;
        spark.points[kPointPosition] = effect.m_pos;
        spark.angle = static_cast<int16_t>(colour);
        if (!headStart) continue;
        // Replays the first steps of the flight so the spark shows up with its trail already
        // drawn. Ten steps of 6 leave the angle at 60, and trail entries 1 to 10 hold 60, 54 and
        // so on down to 6.
        for (int32_t i = 0; i < kShortFountainHeadStart; ++i) {
            if (spark.values[0] < kArcTop) spark.values[0] += kArcStep;
            ShiftTrail(spark);
        }
    }
}

}  // namespace

// The owner is followed on each call, including those that launch nothing.
void ProcessEffect428(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    if (variant == kFountainVariantShort) {
        // The variant doubles as the colour scheme. The delay numbers are 0 and 11 here against 30
        // and 41 for the long fountain, whose sparks therefore wait longer and get no head start.
        if (frame >= 0 && frame <= 1) LaunchFountain(effect, {0, 2, 0, 11, 0.1f, 51, 5, 3.0f, 0.6f}, variant, true);
    } else if (variant == kFountainVariantLong) {
        if (frame >= 0 && frame <= 4) LaunchFountain(effect, {0, 5, 30, 41, 0.07f, 121, 6, 4.0f, 0.6f}, variant, false);
    }
}

// One primitive on each of the frames 6 to 9, four in all, seeded like the long fountain but
// thinner and with a higher arc base.
void ProcessEffect429(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame >= 6 && effect.m_frame <= 9)
        LaunchFountain(effect, {6, 10, 0, 31, 0.05f, 121, 6, 4.0f, 0.8f}, kGreySparks, false);
}

void ProcessEffect430(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame < 0 || effect.m_frame > 2) return;
    CEffectPrim* prim = LaunchParticles(effect, 100, kWhiteSpark, 1.0f);
    if (!prim) return;
    // The primitive is given the target as its offset, while each record below keeps the effect's
    // own position.
    prim->m_offset = effect.m_targetPos;
    // The way from the target back to the effect (a fixed one when both
    // stand at one place).
    int16_t back = 0;
    // The vector runs from the target to the effect, so the angle points away from the target.
    VectorToAngle(effect.m_pos.x - effect.m_targetPos.x, effect.m_pos.z - effect.m_targetPos.z, &back);
    for (PrimImage& spark : prim->m_images) {
        spark.counter = -(25 + RandomFrom(21, 0));
        spark.scale = 0.06f;
        spark.alpha = static_cast<int16_t>(RandomFrom(121, 125));
        // Spreads the sparks about 60 degrees to either side of the way back and wraps the result
        // into 0 to 359. The remainder keeps the sign of a negative sum, hence the added turn: 10
        // with a draw of -60 gives -50, then 310, while 350 with a draw of 30 gives 20.
        spark.tilt = static_cast<int16_t>(((back + RandomFrom(121, -60)) % 360 + 360) % 360);
        spark.reach = static_cast<float>(RandomFrom(7, 6));
        spark.points[kPoint2].x = 0.8f + 0.1f * static_cast<float>(RandomFrom(7, 0));
        spark.points[kPoint2].y = 3.0f;
        spark.points[kPointPosition] = effect.m_pos;
        spark.angle = kGreySparks;
    }
}

void ProcessEffect330(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame < 0 || effect.m_frame > 3) return;
    CEffectPrim* prim = LaunchParticles(effect, 70, kWhiteSpark, 0.0f);
    if (!prim) return;
    for (PrimImage& spark : prim->m_images) {
        // Staggers the bounces; a draw of 0 lets a spark start at once.
        spark.counter = -RandomFrom(26, 0);
        spark.scale = 0.1f;
        spark.alpha = static_cast<int16_t>(RandomFrom(51, 125));
        spark.tilt = SparkDegree();
        spark.reach = static_cast<float>(RandomFrom(8, 6));
        spark.points[kPointPosition] = effect.m_pos;
        // The colour scheme of the bouncing sparks.
        spark.angle = static_cast<int16_t>(variant);
    }
}

void ProcessEffect227(CTevEffect& effect, int32_t variant) {
    // Tested before the owner is followed, unlike in most routines here. Following on later frames
    // would put the effect back at its owner and undo the lift below.
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    CEffectPrim* prim =
        LaunchParticles(effect, 43, variant == 4 ? "effect\\white03.bmp" : "effect\\white01.bmp", 1.0f);
    // Done after the launch and ahead of the null check, so the effect is lifted even when no
    // primitive could be made. The flecks are not affected, since they start from the target.
    effect.m_pos.y -= kFleckLift;
    if (!prim) return;
    for (PrimImage& fleck : prim->m_images) {
        fleck.points[0] = effect.m_targetPos;
        fleck.reach = 12.0f;
        fleck.values[0] = 1.5f;
        fleck.tilt = SparkDegree();
        fleck.spin = SparkDegree();
        fleck.value = SparkDegree();
        fleck.values[2] = static_cast<float>(SparkDegree());
        switch (variant) {
        case 2:
            // Doubling the draw gives even delays only, so a draw of 7 starts the fleck at age
            // -14.
            fleck.counter = -2 * RandomFrom(26, 0);
            fleck.marks[0] = 2;
            fleck.values[1] = 2.5f;
            break;
        case 3:
            fleck.counter = -RandomFrom(30, 70);
            fleck.marks[0] = static_cast<int8_t>(RandomFrom(3, 3));
            fleck.values[1] = 4.0f;
            break;
        case 4:
            fleck.counter = -RandomFrom(20, 30);
            fleck.marks[0] = static_cast<int8_t>(RandomFrom(3, 3));
            fleck.values[1] = 3.0f;
            break;
        // Takes variant 1 as well as any number not listed above.
        default:
            fleck.counter = -RandomFrom(30, 70);
            fleck.marks[0] = 0;
            fleck.values[1] = 3.5f;
            break;
        }
    }
}

void ProcessEffect310(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* prim = LaunchParticles(effect, 59, "effect\\thunder_center.bmp", 0.0f);
    if (!prim) return;
    for (PrimImage& bubble : prim->m_images) {
        // The base is already negative, so the draw is used as the age without a minus sign.
        bubble.counter = RandomFrom(10, -10);
        bubble.reach = 0.1f + 0.03f * static_cast<float>(RandomFrom(16, 0));
        // A spread of 9 from -4 centres the offset on the owner, reaching 4 units to either side.
        const float dx = static_cast<float>(RandomFrom(9, -4));
        const float dz = static_cast<float>(RandomFrom(9, -4));
        bubble.points[0] = {effect.m_pos.x + dx, effect.m_pos.y, effect.m_pos.z + dz};
        bubble.values[1] = Hundredth(RandomFrom(10, 0));
        bubble.values[2] = 0.2f + Hundredth(RandomFrom(40, 0));
        bubble.marks[2] = 10;
    }
}

void ProcessEffect543(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    const int32_t first = variant == 2 ? 40 : 0;
    const int32_t frame = effect.m_frame;
    // Frames are counted from the window's own start. Variant 2 launches at 40, 44 and so on to
    // 120, and the step would still hold if its start were not a multiple of 4.
    if (frame < first || frame > first + 80 || (frame - first) % kBubbleStep != 0) return;
    CEffectPrim* prim = LaunchParticles(effect, 59, "effect\\pok1.tga", 0.0f);
    if (!prim) return;
    // The launch fills texture slot 0, so the second picture goes into slot 1.
    prim->SetTextureAt(1, ShapeTexture("effect\\pok3.tga"));
    for (PrimImage& bubble : prim->m_images) {
        bubble.reach = 2.0f + 0.1f * static_cast<float>(RandomFrom(10, 0));
        const float dx = static_cast<float>(RandomFrom(11, -5));
        const float dz = static_cast<float>(RandomFrom(11, -5));
        bubble.points[0] = {effect.m_pos.x + dx, effect.m_pos.y - 6.0f, effect.m_pos.z + dz};
        bubble.values[2] = 0.1f + Hundredth(RandomFrom(20, 0));
        bubble.marks[1] = 1;
        // Variant 3 differs from the others in this mark alone.
        bubble.marks[2] = static_cast<int8_t>(variant == 3 ? 13 : 1);
    }
}

void ProcessEffect297(CTevEffect& effect) {
    const CWorld* world = EffectWorld();
    // The position is read from the player on each call, not from the owner. Without a world or a
    // player the effect keeps the position it had.
    if (world && world->m_player) effect.m_pos = world->m_player->m_pos;
    if (effect.m_frame != 0) return;
    CEffectPrim* prim = LaunchParticles(effect, 52, "effect\\pok1.tga", 1.0f);
    // The shift has to come before the loop, which copies the shifted position into every point.
    // On the next call the player's position replaces it again, so it does not add up.
    effect.m_pos.x -= kRocketShift;
    if (!prim) return;
    prim->SetTextureAt(1, ShapeTexture("effect\\pok3.tga"));
    prim->SetTextureAt(2, ShapeTexture("effect\\pok2.tga"));
    for (PrimImage& rocket : prim->m_images) {
        // Both parts are negative, so each rocket record begins at least 300 below age zero.
        rocket.counter = -300 - RandomFrom(50, 0);
        rocket.value = SparkDegree();
        for (C3dVector& point : rocket.points) point = effect.m_pos;
        rocket.scale = 2.0f;
        rocket.marks[0] = static_cast<int8_t>(RandomFrom(5, 0));
        // This mark and the next are single signed bytes. The draw of at most 3 keeps the product
        // at 60; a factor of 7 would give 140 and no longer fit.
        rocket.marks[2] = static_cast<int8_t>(20 * RandomFrom(4, 0));
        rocket.reach = 0.4f + 0.004f * static_cast<float>(RandomFrom(100, 0));
        rocket.spin = SparkDegree();
        rocket.tilt = SparkDegree();
    }
}

void ProcessEffect309(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Played ahead of the launch, so the sound is heard even if no primitive is made.
    effectprim::PlayPrimWave("_heal_effect.wav", effect.m_pos.x, effect.m_pos.z, 150.0f);
    // One element is asked for, which is why only the first record is seeded.
    CEffectPrim* prim = LaunchShapePrim(effect, 58, "effect\\pikapika2.bmp", 0.0f, 1);
    if (!prim) return;
    PrimImage& bubble = prim->m_images[0];
    bubble.reach = 10.0f;
    bubble.points[0] = {effect.m_pos.x, effect.m_pos.y - 12.0f, effect.m_pos.z};
    bubble.values[6] = 0.02f;
    bubble.spin = SparkDegree();
    bubble.marks[2] = 1;
    bubble.values[8] = static_cast<float>(SparkDegree());
}

void ProcessEffect348(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* prim = LaunchParticles(effect, 81, texture, 1.0f);
    if (!prim) return;
    for (PrimImage& glitter : prim->m_images) {
        glitter.alpha = 40;
        glitter.reach = 1.0f;
        glitter.values[3] = 10.0f;
        glitter.tilt = SparkDegree();
        glitter.value = SparkDegree();
        glitter.spin = SparkDegree();
        glitter.scale = static_cast<float>(1 + RandomFrom(2, 0));
        // One draw decides all three colour values, so a glitter is either 55, 55, 225 or 105,
        // 105, 255 and never a mix of the two.
        const bool pale = RandomFrom(2, 0) != 0;
        glitter.values[0] = pale ? 55.0f : 105.0f;
        glitter.values[1] = pale ? 55.0f : 105.0f;
        glitter.values[2] = pale ? 225.0f : 255.0f;
    }
}

void ProcessEffect203(CTevEffect& effect, int32_t count, int32_t red) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Keeps the count between 0 and the number of records, so -3 becomes 0 and the loop below
    // cannot run past the array.
    const int32_t elements = count < 0 ? 0 : (count > CEffectPrim::kImageCount ? CEffectPrim::kImageCount : count);
    CEffectPrim* prim = LaunchShapePrim(effect, 35, "effect\\super1.bmp", 1.0f, elements);
    if (!prim) return;
    // Slot 0 already holds super1 from the launch; slots 1 to 4 take super2 to super5.
    for (int32_t slot = 1; slot < 5; ++slot) {
        char name[32];
        std::snprintf(name, sizeof name, "effect\\super%d.bmp", slot + 1);
        prim->SetTextureAt(slot, ShapeTexture(name));
    }
    constexpr float kBrightness[4] = {70.0f, 130.0f, 190.0f, 250.0f};
    for (int32_t k = 0; k < elements; ++k) {
        PrimImage& image = prim->m_images[k];
        image.reach = 3.5f;
        image.marks[4] = static_cast<int8_t>(red);
        // Each streak owns four entries in a row. Streak 2 writes entries 8 to 11: 10, its
        // brightness 190, a small random number and a random angle.
        for (int32_t j = 0; j < 4; ++j) {
            image.values[4 * j] = 10.0f;
            image.values[4 * j + 1] = kBrightness[j];
            image.values[4 * j + 2] = static_cast<float>(RandomFrom(5, 0));
            image.values[4 * j + 3] = static_cast<float>(SparkDegree());
            image.points[kPointsInFillOrder[j]].y = -static_cast<float>(RandomFrom(10, 0));
        }
    }
}

void ProcessEffect522(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    ShakeView(0);
    for (const int32_t a : kDebrisSteps) {
        for (const int32_t b : kDebrisSteps) {
            for (int32_t k = 0; k < kDebrisPerPlace; ++k) {
                CEffectPrim* piece = Launch(effect, 117);
                // Skips just this piece, so one failed launch does not cost the rest of the
                // debris.
                if (!piece) continue;
                piece->m_flags |= 1;
                // The outer step goes to z and the inner one to x.
                piece->m_anchorOffset = {static_cast<float>(b), 10.0f, static_cast<float>(a)};
                piece->m_lifeFrames = 250;
                piece->m_size = static_cast<float>(RandomFrom(50, 300)) / 100.0f;
                piece->m_length = 18.0f;
                piece->m_angle = static_cast<float>(RandomFrom(360, 0));
                piece->m_pitch = static_cast<float>(RandomFrom(40, 60));
                // The heading reads the pitch and angle set just above, and the draw matrix is
                // copied after it so that it takes the turned matrix.
                piece->HeadingXThenY(piece->m_pitch, piece->m_angle);
                piece->m_drawMatrix = piece->m_moveMatrix;
                piece->m_moveSpeed = 1.0f;
                piece->m_moveAccel = 0.01f;
                piece->m_alpha = 20.0f;
                piece->m_stopFrame = 15;
                piece->m_changeFrame = 12;
                // The later speed has the opposite sign to the first, so the piece reverses its
                // movement after the change.
                piece->m_nextMoveSpeed = -1.2f;
                piece->m_nextMoveAccel = 0.0f;
                // Taken from the lifetime, 250 - 10 = 240, so it must be set after the lifetime.
                piece->m_fadeOutFrame = piece->m_lifeFrames - 10;
                // Splits each place evenly: the first two pieces are stone and the last two ice.
                piece->SetPrimTexture(k < 2 ? "effect\\stone.bmp" : "effect\\ice.tga");
            }
        }
    }
}

void ProcessEffect556(CTevEffect& effect) {
    // The bubbles rise from the target, so the effect does not go to its
    // owner.
    if (effect.m_frame != 0) return;
    CEffectPrim* prim = LaunchParticles(effect, 59, "effect\\thunder_ball_0002.bmp", 0.0f);
    if (!prim) return;
    prim->SetTextureAt(1, ShapeTexture("effect\\thunder_ball_0003.bmp"));
    const C3dVector& target = effect.m_targetPos;
    for (PrimImage& bubble : prim->m_images) {
        bubble.reach = 1.2f + 0.08f * static_cast<float>(RandomFrom(10, 0));
        const float dx = static_cast<float>(RandomFrom(9, -4));
        const float dz = static_cast<float>(RandomFrom(9, -4));
        // The bubbles are scattered up to 4 units around the target and start 6 above it.
        bubble.points[kPointPosition] = {target.x + dx, target.y - 6.0f, target.z + dz};
        bubble.values[2] = 0.1f + Hundredth(RandomFrom(20, 0));
        bubble.marks[1] = 1;
        bubble.marks[2] = 1;
    }
}

void ProcessEffect202(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    // Must come before the frame test, so that a restart is launched in the same call.
    TakeRestart(effect);
    if (effect.m_frame != 0) return;
    const ShimmerLook look = ShimmerLookOf(variant);
    CEffectPrim* prim = LaunchShapePrim(effect, 29, look.texture, look.size, look.elements);
    if (!prim) return;
    for (int32_t k = 0; k < look.elements; ++k) {
        PrimImage& image = prim->m_images[k];
        image.scale = look.extent;
        image.reach = look.rise;
        for (int32_t p = 0; p < kShimmerPoints; ++p) {
            // Sixteen random angles per record; point 2, for example, takes entries 8 to 11.
            for (int32_t v = 0; v < 4; ++v) image.values[4 * p + v] = static_cast<float>(SparkDegree());
            C3dVector& point = image.points[kPointsInFillOrder[p]];
            point.y = static_cast<float>(RandomFrom(100, 0));
            // Only the ghost's points are spread sideways in both directions. The swaying points
            // get an x offset and the other variants none.
            if (variant == kGhostShimmer) {
                point.x = static_cast<float>(RandomFrom(15, -8));
                point.z = static_cast<float>(RandomFrom(15, -8));
            } else if (variant == kSwayingShimmer) {
                point.x = static_cast<float>(RandomFrom(35, -17));
            }
        }
        // Has to follow the loop above, whose random heights would otherwise overwrite the ones
        // set here.
        SetShimmerMode(image, variant);
    }
}

void ProcessEffect651(CTevEffect& effect, const char* texture, int32_t height, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* prim = LaunchParticles(effect, 27, texture, 0.0f);
    if (!prim) return;
    // Up is negative, so a height of 3 places the layer at -6.
    const float y = -2.0f * static_cast<float>(height);
    for (PrimImage& image : prim->m_images) {
        image.scale = 0.15f;
        image.reach = 1.0f;
        for (int32_t v = 0; v < 8; ++v) image.values[v] = static_cast<float>(SparkDegree());
        for (C3dVector& point : image.points) point = {0.0f, y, 0.0f};
        image.marks[0] = 1;
        image.marks[1] = static_cast<int8_t>(mode == 2 ? 2 : 0);
    }
}

void ProcessEffect518(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != kStreakBurstFrame) return;
    CEffectPrim* prim = LaunchParticles(effect, 115, texture, 0.0f);
    if (!prim) return;
    for (PrimImage& image : prim->m_images) {
        image.scale = 1.0f;
        image.reach = 2.5f + 0.1f * static_cast<float>(RandomFrom(6, 0));
        // Three streaks, each a heading and a pitch.
        for (int32_t streak = 0; streak < 3; ++streak) {
            // Streak s writes entries 4s, 4s + 2 and 12 + s. For streak 2 these are 8, 10 and 14,
            // so entry 15 stays free for the number set after the loop.
            image.values[4 * streak] = static_cast<float>(SparkDegree());
            image.values[4 * streak + 2] = static_cast<float>(RandomFrom(180, 0));
            image.values[12 + streak] = 230.0f;
        }
        image.values[15] = static_cast<float>(RandomFrom(3, 1));
        for (C3dVector& point : image.points) point = {};
    }
}

std::optional<bool> RunSparkBurstRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text) {
    using R = EffectRoutine;
    // The arguments mean different things per routine: the first is a variant, a count or a
    // height, the second the red switch of 203 or the mode of 651, and the text a texture.
    switch (routine) {
    case R::ProcessEffect428: ProcessEffect428(effect, firstArg); break;
    case R::ProcessEffect429: ProcessEffect429(effect); break;
    case R::ProcessEffect522: ProcessEffect522(effect); break;
    case R::ProcessEffect430: ProcessEffect430(effect); break;
    case R::ProcessEffect330: ProcessEffect330(effect, firstArg); break;
    case R::ProcessEffect227: ProcessEffect227(effect, firstArg); break;
    case R::ProcessEffect310: ProcessEffect310(effect); break;
    case R::ProcessEffect543: ProcessEffect543(effect, firstArg); break;
    case R::ProcessEffect297: ProcessEffect297(effect); break;
    case R::ProcessEffect309: ProcessEffect309(effect); break;
    case R::ProcessEffect348: ProcessEffect348(effect, text); break;
    case R::ProcessEffect203: ProcessEffect203(effect, firstArg, secondArg); break;
    case R::ProcessEffect556: ProcessEffect556(effect); break;
    case R::ProcessEffect202: ProcessEffect202(effect, firstArg); break;
    case R::ProcessEffect651: ProcessEffect651(effect, text, firstArg, secondArg); break;
    case R::ProcessEffect518: ProcessEffect518(effect, text); break;
    // An empty result says that the routine belongs to another family, which differs from having
    // nothing to do on this frame.
    default: return std::nullopt;
    }
    // Reported for every routine of this family, even when its frame test made it return without
    // launching.
    return true;
}

}  // namespace tevroutines
