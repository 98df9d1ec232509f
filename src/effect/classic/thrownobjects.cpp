// Thrown objects, slashes and wind blades. The primitives aim at the point
// they are given as their offset (the target position) and fly there on
// their own; the routines set where they start and how fast they go.
#include "effect/classic/thrownobjects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace tevroutines {
namespace {

using effectprim::RandomFrom;

constexpr int32_t kBoomerangPrim = 42;
constexpr int32_t kIvyPrim = 97;
constexpr int32_t kThrownPrim = 53;
constexpr int32_t kFaintBladePrim = 120;
constexpr int32_t kHomingBladePrim = 122;
constexpr int32_t kSideBladePrim = 125;
constexpr int32_t kSlashPrim = 126;
constexpr int32_t kSlashFrames = 5;
// A distance counted in the flight's frames stops looking here.
constexpr int32_t kMostFlightFrames = 100;

// An aimed primitive: it stands on the effect and flies at the target.
CEffectPrim* LaunchAimed(CTevEffect& effect, int32_t primId, const char* texture) {
    CEffectPrim* prim = LaunchShapePrim(effect, primId, texture, 0.0f, 0);
    if (!prim) return nullptr;
    prim->m_offset = effect.m_targetPos;
    prim->m_pos = effect.m_pos;
    return prim;
}

// The flier and its three trail elements (inactive until it passes them on).
CEffectPrim* LaunchFlier(CTevEffect& effect, int32_t primId, const char* texture, float speed) {
    CEffectPrim* prim = LaunchShapePrim(effect, primId, texture, 0.0f, CEffectPrim::kImageCount);
    if (!prim) return nullptr;
    prim->m_offset = effect.m_targetPos;
    PrimImage& flier = prim->m_images[0];
    flier.scale = GroundDistanceToTarget(effect);
    flier.alpha = 255;
    flier.value = 0;
    flier.values[1] = speed;
    flier.values[2] = speed / flier.scale * (effect.m_targetPos.y - effect.m_pos.y);
    flier.spin = 0;
    for (int32_t k = 1; k < CEffectPrim::kImageCount; ++k) prim->m_images[k].alpha = 0;
    return prim;
}

}  // namespace

float GroundDistanceToTarget(const CTevEffect& effect) {
    const float d = std::hypot(effect.m_targetPos.x - effect.m_pos.x, effect.m_targetPos.z - effect.m_pos.z);
    // A target on the effect itself (or not a number) flies one unit.
    return d >= 1.0f ? d : 1.0f;
}

void ProcessEffect249(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\cru_shield boomerang.wav");
    CEffectPrim* boomerang = LaunchFlier(effect, kBoomerangPrim, texture, 2.0f);
    if (!boomerang) return;
    PrimImage& flier = boomerang->m_images[0];
    flier.reach = 7.0f;
    flier.points[0] = {effect.m_pos.x, effect.m_pos.y - 8.0f, effect.m_pos.z};
}

void ProcessEffect412(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* ivy = LaunchFlier(effect, kIvyPrim, "effect\\blue_ivy.bmp", 2.0f);
    if (!ivy) return;
    PrimImage& flier = ivy->m_images[0];
    flier.counter = -15;
    flier.reach = 2.0f + 0.4f * static_cast<float>(effect.m_level);
    flier.alpha = 5;
    flier.marks[2] = 1;
    flier.points[0] = {effect.m_pos.x, effect.m_pos.y - 8.0f, effect.m_pos.z};
}

void ProcessEffectGroup298(CTevEffect& effect, const char* texture, int32_t kind) {
    FollowOwner(effect);
    const int32_t launchFrame = kind == 10 ? 5 : kind == 11 ? 10 : 0;
    if (effect.m_frame != launchFrame) return;
    const float distance = GroundDistanceToTarget(effect);
    const float speed = kind == 2 ? 2.0f : kind == 3 ? 3.0f : distance / 25.0f;
    CEffectPrim* thrown = LaunchFlier(effect, kThrownPrim, texture, speed);
    if (!thrown) return;
    PrimImage& item = thrown->m_images[0];
    item.reach = kind == 2 ? 2.0f : kind == 3 ? 4.0f : 3.0f;
    item.points[0] = {effect.m_pos.x, 0.0f, effect.m_pos.z};
    item.points[2].y = effect.m_pos.y - 8.0f;
    item.spin = kind == 3 ? 330 : 0;
    switch (kind) {
    case 0: item.marks[2] = 8; break;
    case 1:
        item.marks[2] = 9;
        item.marks[3] = static_cast<int8_t>(effect.m_level);
        break;
    case 2: item.marks[2] = 0; break;
    case 3: item.marks[2] = 15; break;
    default:
        if (kind >= 10) {
            item.marks[2] = 9;
            item.marks[3] = 4;
        }
        break;
    }
    // The flight time in frames: the first whole count that covers the way.
    for (int32_t n = 0; n < kMostFlightFrames; ++n) {
        if (static_cast<float>(n) * speed > distance) {
            item.marks[1] = static_cast<int8_t>(n);
            break;
        }
    }
}

void ProcessEffect551(CTevEffect& effect, int32_t kind) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* blades = Launch(effect, kFaintBladePrim);
    if (!blades) return;
    blades->m_lifeFrames = effect.GetDuration();
    blades->m_size = 0.0f;
    blades->AllocTextures(0);
    blades->m_offset = effect.m_targetPos;
    blades->m_pos = effect.m_pos;
    ClearImages(*blades, CEffectPrim::kImageCount);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& blade = blades->m_images[k];
        blade.counter = k - 3;
        blade.alpha = 0;
        blade.points[0] = {effect.m_pos.x, effect.m_pos.y - 10.0f + static_cast<float>(RandomFrom(5, 0)),
                           effect.m_pos.z};
        blade.value = 0;
        blade.values[1] = 0.8f;
        blade.marks[0] = static_cast<int8_t>(kind);
    }
}

void ProcessEffect553(CTevEffect& effect, const char* texture, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* blades = LaunchAimed(effect, kHomingBladePrim, texture);
    if (!blades) return;
    ClearImages(*blades, CEffectPrim::kImageCount);
    const bool small = mode == 2 || mode == 3;
    for (PrimImage& blade : blades->m_images) {
        blade.alpha = 0;
        blade.points[0] = {effect.m_pos.x, effect.m_pos.y - 10.0f, effect.m_pos.z};
        blade.value = 0;
        blade.tilt = 0;
        blade.values[1] = 2.0f;
        blade.reach = small ? 6.0f : 25.0f;
        blade.marks[3] = static_cast<int8_t>(mode >= 4 ? 3 : small ? 2 : 0);
        blade.marks[2] = static_cast<int8_t>(mode % 2);
        blade.marks[4] = small ? 1 : 0;
    }
}

void ProcessEffect621(CTevEffect& effect, const char* texture, int32_t side) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* blades = LaunchAimed(effect, kSideBladePrim, texture);
    if (!blades) return;
    ClearImages(*blades, CEffectPrim::kImageCount);
    for (PrimImage& blade : blades->m_images) {
        blade.reach = 10.0f + 0.5f * static_cast<float>(RandomFrom(11, 0));
        blade.alpha = 0;
        blade.points[0] = {effect.m_pos.x, effect.m_pos.y - 10.0f, effect.m_pos.z};
        blade.value = 0;
        blade.tilt = 0;
        blade.values[1] = 1.0f + 0.1f * static_cast<float>(RandomFrom(21, 0));
        blade.marks[2] = static_cast<int8_t>(side);
        blade.marks[3] = 1;
    }
}

void ProcessEffect624(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    if (f < 0 || f >= kSlashFrames) return;
    constexpr float kShifts[kSlashFrames][2] = {{0.0f, 0.0f}, {5.0f, 0.0f}, {-5.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, -5.0f}};
    CEffectPrim* slashes = LaunchAimed(effect, kSlashPrim, texture);
    if (!slashes) return;
    ClearImages(*slashes, CEffectPrim::kImageCount);
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& slash = slashes->m_images[k];
        slash.counter = k - 3;
        slash.reach = 20.0f;
        slash.alpha = 0;
        slash.points[0].x = effect.m_pos.x + kShifts[f][0];
        slash.points[0].z = effect.m_pos.z + kShifts[f][1];
        slash.points[0].y = effect.m_pos.y - 10.0f + static_cast<float>(RandomFrom(5, 0));
        slash.value = static_cast<int16_t>(RandomFrom(360, 0));
        slash.tilt = static_cast<int16_t>(k);
        slash.values[1] = 1.5f;
        slash.marks[3] = 1;
    }
}

std::optional<bool> RunThrownObjectRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                           const char* text) {
    switch (routine) {
    case EffectRoutine::ProcessEffect249:
        ProcessEffect249(effect, text);
        return true;
    case EffectRoutine::ProcessEffect412:
        ProcessEffect412(effect);
        return true;
    case EffectRoutine::ProcessEffectGroup298:
        ProcessEffectGroup298(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect551:
        ProcessEffect551(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect553:
        ProcessEffect553(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect621:
        ProcessEffect621(effect, text, firstArg);
        return true;
    case EffectRoutine::ProcessEffect624:
        ProcessEffect624(effect, text);
        return true;
    default:
        return std::nullopt;
    }
}

}  // namespace tevroutines
