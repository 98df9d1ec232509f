// Glows, flares, swirls and drifting lights. Each routine sets its shape up
// on frame 0 in the sub-image records of one primitive (two for the
// flares, one per call); the primitives brighten, turn, drift and fade.
#include "effect/classic/glows.h"

#include "3dlib/view.h"
#include "effect/classic/particlepoints.h"
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace tevroutines {
namespace {

// The flares lift the effect above the owner after each launch.
constexpr float kFlareLift = 9.0f;
// The swirl's mode with a smaller shape that fades late, and the one that
// never fades.
constexpr int32_t kSmallSwirl = 10;
// Mode 2 keeps the full-size shape of the default swirl; only the fade code in marks[5] sets it
// apart.
constexpr int32_t kLastingSwirl = 2;

// A whole degree from 0 to 359: the first number given to RandomFrom is the count of values and
// the second is the lowest one.
int16_t GlowDegree() { return static_cast<int16_t>(RandomFrom(360, 0)); }

// Where 503's light starts its arc over the owner.
constexpr float kArcStartX = -30.0f, kArcStartY = -40.0f;

// The ivy sparks' shared start: four records a quarter-turn apart from
// `angle`, spread and turning at random.
void SetIvySpark(PrimImage& spark, int32_t k, int32_t angle, int16_t alpha) {
    // The draws give spin 180 to 270 and values[1] 3 to 6. The tilt is the one value that is not
    // random: angle 10 gives records 0 to 3 the tilts 10, 55, 100 and 145.
    spark.value = GlowDegree();
    spark.tilt = static_cast<int16_t>(45 * k + angle);
    spark.alpha = alpha;
    spark.spin = static_cast<int16_t>(RandomFrom(91, 180));
    spark.values[1] = static_cast<float>(RandomFrom(4, 3));
}

// The last argument is how many records start active. The result can be null, so callers test it
// before they touch a record.
CEffectPrim* LaunchGlow(CTevEffect& effect, int32_t primId, const char* texture, float size, int32_t active) {
    return LaunchShapePrim(effect, primId, texture, size, active);
}

// Shared launch of 262 and 276, which differ only in the numbers they pass. It must run after
// FollowOwner, because the lift is taken from the place the effect has at that moment.
void LaunchFlare(CTevEffect& effect, const char* texture, int32_t mode, int32_t delayBase, int32_t delaySpread,
                 float growth, float turn, int8_t brightening) {
    CEffectPrim* prim = LaunchGlow(effect, 44, texture, 1.0f, CEffectPrim::kImageCount);
    // Smaller y is higher. The lift comes before the null test, so the effect ends up at the same
    // height whether or not a primitive was made.
    effect.m_pos.y -= kFlareLift;
    if (!prim) return;
    for (PrimImage& spark : prim->m_images) {
        // The counter starts below zero to stagger the sparks: 262 passes 10 and 25 and gets -10
        // to -34, while 276 passes 20 and 10 and gets -20 to -29.
        spark.counter = -delayBase - RandomFrom(delaySpread, 0);
        spark.reach = -10.0f;
        spark.values[0] = growth;
        spark.tilt = GlowDegree();
        spark.spin = GlowDegree();
        spark.values[1] = turn;
        spark.alpha = 0;
        spark.marks[0] = static_cast<int8_t>(mode);
        spark.marks[1] = brightening;
    }
}

// A whole number from -20 to 20, both ends included.
float Scatter() { return static_cast<float>(RandomFrom(41, -20)); }

}  // namespace

void ProcessEffect410(CTevEffect& effect, const char* texture) {
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    CEffectPrim* glow = LaunchGlow(effect, 93, texture, 1.0f, 1);
    if (!glow) return;
    const CView* view = effectprim::PrimView();
    // Without a view the rotation counts as 0. The remainder keeps the sign of the view's
    // rotation, so the value here lies between -359 and 359.
    const int32_t rotation = view ? effectprim::Whole(view->m_rotation) % 360 : 0;
    PrimImage& image = glow->m_images[0];
    image.alpha = 0;
    image.reach = 50.0f;
    image.spin = 180;
    image.value = 0;
    // The view's turn is undone once, at launch: a rotation of 90 gives 270, and 0 gives 360.
    // Later camera moves do not reach these two fields from here.
    image.angle = image.tilt = static_cast<int16_t>(360 - rotation);
}

// Each part is cut to its low eight bits before it is shifted, so an oversized or negative
// argument cannot spill into its neighbour: 300 becomes 44 and -1 becomes 255. The parts 255, 128
// and 0 give 0x0080FF.
uint32_t PuffColour(int32_t c1, int32_t c2, int32_t c3) {
    return (static_cast<uint32_t>(c3 & 0xFF) << 16) | (static_cast<uint32_t>(c2 & 0xFF) << 8) |
           static_cast<uint32_t>(c1 & 0xFF);
}

void ProcessEffect669(CTevEffect& effect, int32_t mode, int32_t c1, int32_t c2, int32_t c3) {
    FollowOwner(effect);
    // The restart is taken before the frame test so that a start-over can pass that test and
    // launch a new puff in the same call.
    TakeRestart(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* puff = LaunchGlow(effect, 172, "effect\\white02.bmp", 1.0f, 1);
    effect.m_pos.y -= kFlareLift;
    if (!puff) return;
    // The sum is 0x201. Scale and alpha start at zero, so the puff shows nothing until the
    // primitive's own update raises them.
    puff->m_primRenderFlags = 1 + 0x200;
    puff->m_images[0].scale = 0.0f;
    puff->m_images[0].alpha = 0;
    puff->m_images[0].marks[10] = static_cast<int8_t>(mode);
    // The puff's drawing reads red from the lowest byte of this word.
    puff->m_color = PuffColour(c1, c2, c3);
}

void ProcessEffect262(CTevEffect& effect, const char* texture, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // FollowOwner runs on later frames too and places the effect at its owner again, so the lift
    // made inside this launch is not kept up by this routine.
    LaunchFlare(effect, texture, mode, 10, 25, 3.0f, 0.7f, 24);
}

void ProcessEffect276(CTevEffect& effect, const char* texture, int32_t mode) {
    // Only frame 0 brings the effect to its owner, so the last lift stays
    // for the rest of the effect.
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    LaunchFlare(effect, texture, mode, 20, 10, 2.0f, 1.0f, 16);
}

void ProcessEffect713(CTevEffect& effect, int32_t kind) {
    FollowOwner(effect);
    TakeRestart(effect);
    if (effect.m_frame != 0) return;
    // The count is used twice, for the active records and for the loop bound, and the two must
    // agree or an active record would keep unset points.
    const int32_t elements = kind == 1 ? 1 : CEffectPrim::kImageCount;
    CEffectPrim* lights = LaunchGlow(effect, 130, "effect\\whitelight.tga", 0.0f, elements);
    if (!lights) return;
    for (int32_t k = 0; k < elements; ++k) {
        PrimImage& image = lights->m_images[k];
        image.scale = 0.15f;
        image.reach = 2.4f;
        for (int32_t p = 0; p < 4; ++p) {
            // The one light of kind 1 starts its first point (the one the
            // primitive moves) at the centre.
            const bool centred = kind == 1 && p == kPointOffset;
            image.points[p] = {centred ? 0.0f : Scatter(), 0.0f, centred ? 0.0f : Scatter()};
        }
        for (float& value : image.values) value = 0.0f;
        // The first sixteen values get random degrees. The loop above zeroes the whole array
        // first, so whatever lies past these sixteen is zero and not left over.
        for (int32_t v = 0; v < 16; ++v) image.values[v] = static_cast<float>(GlowDegree());
        for (int32_t m = 1; m <= 14; ++m) image.marks[m] = 0;
        image.marks[0] = static_cast<int8_t>(kind);
        // This has to come after the loop that clears marks 1 to 14, which would otherwise wipe
        // it. Kind 2 gets 10, the other kinds get 8.
        image.marks[5] = static_cast<int8_t>(kind == 2 ? 10 : 8);
    }
}

void ProcessEffect435(CTevEffect& effect, const char* texture, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* swirl = LaunchGlow(effect, 103, texture, 0.0f, 1);
    if (!swirl) return;
    PrimImage& image = swirl->m_images[0];
    // Mode 10 swaps the whole set of numbers: scale 14 for 40, reach 0 for 2, values[0] 70 for 50
    // and marks[0] 14 for 10.
    const bool small = mode == kSmallSwirl;
    image.scale = small ? 14.0f : 40.0f;
    image.alpha = 0;
    image.value = GlowDegree();
    image.reach = small ? 0.0f : 2.0f;
    image.values[0] = small ? 70.0f : 50.0f;
    image.values[1] = 5.0f;
    image.marks[0] = static_cast<int8_t>(small ? 14 : 10);
    image.marks[4] = static_cast<int8_t>(mode);
    // The fade code is 1 for the small swirl, 10 for the lasting one and 0 for every other mode.
    image.marks[5] = static_cast<int8_t>(small ? 1 : (mode == kLastingSwirl ? 10 : 0));
}

void ProcessEffect345(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* wings = LaunchGlow(effect, 76, texture, 4.0f, 2);
    if (!wings) return;
    // Both records get identical numbers, so nothing set here tells the left wing from the right;
    // any difference has to come from the primitive by record index.
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& wing = wings->m_images[k];
        wing.scale = 10.0f;
        wing.reach = 2.0f;
        wing.values[0] = -8.0f;
        wing.value = 0;
        wing.spin = 0;
        wing.alpha = 200;
        wing.tilt = 0;
    }
}

void ProcessEffect503Part2(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* arc = LaunchGlow(effect, 109, texture, 0.0f, 1);
    if (!arc) return;
    PrimImage& light = arc->m_images[0];
    light.reach = 2.5f;
    // The target's y is read once, on frame 0, so the launcher must have set it before the first
    // call.
    light.values[10] = effect.m_targetPos.y;
    light.values[13] = light.values[14] = light.values[15] = 0.0f;
    // Four random degrees go into values 0 to 3, so two launches seldom share the same ones, while
    // the start point of the arc is fixed.
    for (int32_t v = 0; v < 4; ++v) light.values[v] = static_cast<float>(GlowDegree());
    light.points[kPoint2].x = 0.0f;
    light.points[kPointOffset] = {kArcStartX, kArcStartY, 0.0f};
}

void ProcessEffect506(CTevEffect& effect, const char* texture, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* drift = LaunchGlow(effect, 111, texture, 0.0f, 2);
    if (!drift) return;
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& light = drift->m_images[k];
        light.scale = 0.07f;
        // The reach runs from 1.0 to 2.0 in steps of 0.1, drawn for each light on its own, so the
        // pair need not move alike.
        light.reach = 1.0f + 0.1f * static_cast<float>(RandomFrom(11, 0));
        // All three points start at the target and not at the effect's own position; the target
        // must therefore be set before frame 0.
        light.points[kPointOffset] = light.points[kPointPosition] = light.points[kPoint3] = effect.m_targetPos;
        for (int32_t v = 0; v < 12; ++v) light.values[v] = static_cast<float>(GlowDegree());
        light.values[12] = light.values[13] = light.values[14] = 0.0f;
        // Mode 2 gives both lights 4, mode 3 draws 1 to 3 for each light, and any other mode
        // leaves 0.
        light.values[15] = mode == 2 ? 4.0f : (mode == 3 ? static_cast<float>(RandomFrom(3, 1)) : 0.0f);
    }
}

void ProcessEffect408(CTevEffect& effect, const char* texture, int32_t angle) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* ivy = LaunchGlow(effect, 91, texture, 10.0f, CEffectPrim::kImageCount);
    if (!ivy) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& spark = ivy->m_images[k];
        // A start between -19 and 0 staggers the four sparks; 346 sets no counter of its own.
        spark.counter = -RandomFrom(20, 0);
        spark.scale = 2.0f + 0.2f * static_cast<float>(RandomFrom(11, 0));
        spark.reach = 5.0f;
        spark.values[0] = -10.0f;
        // These sparks start at alpha 0, whereas 346 passes 100 and so starts its sparks partly
        // visible. The scale drawn above lies between 2.0 and 4.0.
        SetIvySpark(spark, k, angle, 0);
    }
}

void ProcessEffect346(CTevEffect& effect, const char* texture, int32_t angle, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Kind changes only this launch size, 10 against 4; the record values below are the same for
    // every kind, with scales from 4.0 to 6.0.
    CEffectPrim* ivy = LaunchGlow(effect, 77, texture, kind == 1 ? 10.0f : 4.0f, CEffectPrim::kImageCount);
    if (!ivy) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& spark = ivy->m_images[k];
        spark.scale = 4.0f + 0.2f * static_cast<float>(RandomFrom(11, 0));
        spark.reach = 14.0f;
        spark.values[0] = -14.0f;
        SetIvySpark(spark, k, angle, 100);
    }
}

// The row's arguments keep their places whatever the routine: 669 is the only one to read the
// third and fourth, and the texture always comes in `text`.
std::optional<bool> RunGlowRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg, int32_t secondArg,
                                   const char* text, int32_t thirdArg, int32_t fourthArg) {
    using R = EffectRoutine;
    switch (routine) {
    case R::ProcessEffect410: ProcessEffect410(effect, text); break;
    case R::ProcessEffect669: ProcessEffect669(effect, firstArg, secondArg, thirdArg, fourthArg); break;
    case R::ProcessEffect262: ProcessEffect262(effect, text, firstArg); break;
    case R::ProcessEffect276: ProcessEffect276(effect, text, firstArg); break;
    case R::ProcessEffect435: ProcessEffect435(effect, text, firstArg); break;
    case R::ProcessEffect713: ProcessEffect713(effect, firstArg); break;
    case R::ProcessEffect345: ProcessEffect345(effect, text); break;
    case R::ProcessEffect503Part2: ProcessEffect503Part2(effect, text); break;
    case R::ProcessEffect506: ProcessEffect506(effect, text, firstArg); break;
    case R::ProcessEffect408: ProcessEffect408(effect, text, firstArg); break;
    case R::ProcessEffect346: ProcessEffect346(effect, text, firstArg, secondArg); break;
    // An empty result means that no routine ran, so the caller can try another family; it must not
    // be read as an answer of false.
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
