// Glows, flares, swirls and drifting lights. Each routine sets its shape up
// on frame 0 in the sub-image records of one primitive (two for the
// flares, one per call); the primitives brighten, turn, drift and fade.
#include "effect/classic/glows.h"

#include "3dlib/view.h"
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
constexpr int32_t kLastingSwirl = 2;

int16_t GlowDegree() { return static_cast<int16_t>(RandomFrom(360, 0)); }

CEffectPrim* LaunchGlow(CTevEffect& effect, int32_t primId, const char* texture, float size, int32_t active) {
    return LaunchShapePrim(effect, primId, texture, size, active);
}

void LaunchFlare(CTevEffect& effect, const char* texture, int32_t mode, int32_t delayBase, int32_t delaySpread,
                 float growth, float turn, int8_t brightening) {
    CEffectPrim* prim = LaunchGlow(effect, 44, texture, 1.0f, CEffectPrim::kImageCount);
    effect.m_pos.y -= kFlareLift;
    if (!prim) return;
    for (PrimImage& spark : prim->m_images) {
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

float Scatter() { return static_cast<float>(RandomFrom(41, -20)); }

}  // namespace

void ProcessEffect410(CTevEffect& effect, const char* texture) {
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    CEffectPrim* glow = LaunchGlow(effect, 93, texture, 1.0f, 1);
    if (!glow) return;
    const CView* view = effectprim::PrimView();
    const int32_t rotation = view ? effectprim::Whole(view->m_rotation) % 360 : 0;
    PrimImage& image = glow->m_images[0];
    image.alpha = 0;
    image.reach = 50.0f;
    image.spin = 180;
    image.value = 0;
    image.angle = image.tilt = static_cast<int16_t>(360 - rotation);
}

uint32_t PuffColour(int32_t c1, int32_t c2, int32_t c3) {
    return (static_cast<uint32_t>(c3 & 0xFF) << 16) | (static_cast<uint32_t>(c2 & 0xFF) << 8) |
           static_cast<uint32_t>(c1 & 0xFF);
}

void ProcessEffect669(CTevEffect& effect, int32_t mode, int32_t c1, int32_t c2, int32_t c3) {
    FollowOwner(effect);
    TakeRestart(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* puff = LaunchGlow(effect, 172, "effect\\white02.bmp", 1.0f, 1);
    effect.m_pos.y -= kFlareLift;
    if (!puff) return;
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
    const int32_t elements = kind == 1 ? 1 : CEffectPrim::kImageCount;
    CEffectPrim* lights = LaunchGlow(effect, 130, "effect\\whitelight.tga", 0.0f, elements);
    if (!lights) return;
    for (int32_t k = 0; k < elements; ++k) {
        PrimImage& image = lights->m_images[k];
        image.scale = 0.15f;
        image.reach = 2.4f;
        for (int32_t p = 0; p < 4; ++p) {
            const bool centred = kind == 1 && p == 0;
            image.points[p] = {centred ? 0.0f : Scatter(), 0.0f, centred ? 0.0f : Scatter()};
        }
        for (float& value : image.values) value = 0.0f;
        for (int32_t v = 0; v < 16; ++v) image.values[v] = static_cast<float>(GlowDegree());
        for (int32_t m = 1; m <= 14; ++m) image.marks[m] = 0;
        image.marks[0] = static_cast<int8_t>(kind);
        image.marks[5] = static_cast<int8_t>(kind == 2 ? 10 : 8);
    }
}

void ProcessEffect435(CTevEffect& effect, const char* texture, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* swirl = LaunchGlow(effect, 103, texture, 0.0f, 1);
    if (!swirl) return;
    PrimImage& image = swirl->m_images[0];
    const bool small = mode == kSmallSwirl;
    image.scale = small ? 14.0f : 40.0f;
    image.alpha = 0;
    image.value = GlowDegree();
    image.reach = small ? 0.0f : 2.0f;
    image.values[0] = small ? 70.0f : 50.0f;
    image.values[1] = 5.0f;
    image.marks[0] = static_cast<int8_t>(small ? 14 : 10);
    image.marks[4] = static_cast<int8_t>(mode);
    image.marks[5] = static_cast<int8_t>(small ? 1 : (mode == kLastingSwirl ? 10 : 0));
}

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
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
