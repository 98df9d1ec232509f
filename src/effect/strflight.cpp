/*
 * Turns two points into a launch: the plan shifts the start along the way and returns the step,
 * and the heading measures the same pair on the x-z plane.
 */
#include "effect/strflight.h"

#include <cmath>

#include "effect/effect.h"
#include "gamemode/gamemode.h"

namespace {

constexpr float kMinFlightLength = 40.0f;  // shorter shots fly faster
constexpr float kFlightLead = 4.0f;        // the projectile starts this far along
constexpr float kFlightPi = 3.141592f;

}  // namespace

StrFlightPlan PlanStrFlight(C3dVector& from, const C3dVector& to, float stepShare) {
    StrFlightPlan plan;
    const C3dVector way{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    // Written negated so that a NaN length, which fails every comparison, is refused too.
    if (!(length > 0.0f) || !std::isfinite(length)) return plan;
    plan.moves = true;
    plan.step = way * stepShare;
    if (length < kMinFlightLength) {
        // A length of 20 gives factor 2: a tenth-share step grows from 2 units to 4, as on a shot
        // of 40.
        plan.speedFactor = kMinFlightLength / length;
        plan.step = plan.step * plan.speedFactor;
    }
    const float lead = kFlightLead / length;
    from = {from.x + way.x * lead, from.y + way.y * lead, from.z + way.z * lead};
    return plan;
}

float StrFlightHeading(const C3dVector& from, const C3dVector& to) {
    float degrees = std::atan2(to.z - from.z, to.x - from.x) / kFlightPi * 180.0f;
    if (const CGameMode* mode = GetEffectGameMode()) degrees += mode->GetCameraRotation();
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}
