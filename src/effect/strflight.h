#pragma once
// The straight flight of an effect-file projectile (the cart cannon's ball,
// the triangle shot's arrow): a step per frame toward the target, sped up
// for short shots, and the picture's heading on the screen.
#include "3dlib/matrix.h"

struct StrFlightPlan {
    C3dVector step;             // the displacement of one flight frame
    float speedFactor = 1.0f;   // above 1 for shots shorter than the minimum
    bool moves = false;         // false: the ends coincide, there is no flight
};

// From `from` toward `to`: a step of `stepShare` of the way, at least
// kMinFlightLength / length times that for a short shot; `from` moves the
// lead distance along the way. Ends at the same point (or not finite) give no
// flight and leave `from` where it is.
StrFlightPlan PlanStrFlight(C3dVector& from, const C3dVector& to, float stepShare);
// The direction from `from` to `to` on the ground in degrees, turned with the
// camera, within 0..360.
float StrFlightHeading(const C3dVector& from, const C3dVector& to);
