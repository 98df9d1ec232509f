// Camera-facing records with a fade-in and fade-out of their own: each update
// refreshes the billboard angles, follows the owner where the id does, and
// runs every active record's envelope by its own count, sometimes with a
// spin, a scrolling offset or a frame cycle.
#include <algorithm>
#include <cmath>

#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"

using billboard::Clamp255;
using billboard::Short;

namespace {

// Fades by `step`, not below 0.
int16_t FadeDown(int16_t alpha, int32_t step) { return static_cast<int16_t>(std::max(0, alpha - step)); }

}  // namespace

// The fade-in has no matching fade-out: alpha gains 1 an update and stops at 255, so a record that
// starts at 0 takes 255 updates to become full and then stays there.
void CEffectPrim::ProcessPrim71() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        if (image.alpha < 255) ++image.alpha;
    }
}

void CEffectPrim::ProcessPrim55() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // The counter goes up before any test, so the first update sees n = 1 and `n <= 20` covers
        // exactly twenty steps when the count starts at 0.
        const int32_t n = ++image.counter;
        if (n <= 20) image.alpha = Short(image.alpha + 4);
        // From alpha 0 the rise ends at 20 * 4 = 80, holds through update 50, then loses 2 an
        // update and is gone at update 90. The record stays active with alpha 0, since nothing
        // here clears the flag.
        if (n > 50) image.alpha = FadeDown(image.alpha, 2);
    }
}

void CEffectPrim::ProcessPrim54() {
    effectprim::TakeCameraAngles(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        // Ten steps of 18 lift alpha from 0 to 180. It holds to update 20, and twelve steps of 15
        // bring it back to 0 at update 32.
        if (n <= 10) image.alpha = Short(image.alpha + 18);
        if (n > 20) image.alpha = FadeDown(image.alpha, 15);
    }
}

void CEffectPrim::ProcessPrim95() {
    effectprim::TakeCameraAngles(m_images);
    PrimImage& image = m_images[0];
    if (image.active != 1) return;
    const int32_t n = ++image.counter;
    if (image.values[8] >= 360.0f) image.values[8] = std::fmod(image.values[8], 360.0f);
    // From 0 the cap of 255 is met on update 26. The fall starts at update 31 and takes 85 steps
    // of 3, so alpha reaches 0 at update 115.
    if (n <= 30)
        image.alpha = static_cast<int16_t>(std::min(255, image.alpha + 10));
    else
        image.alpha = FadeDown(image.alpha, 3);
    image.points[0].y = image.points[2].y;
}

void CEffectPrim::ProcessPrim133() {
    effectprim::TakeCameraAngles(m_images);
    PrimImage& image = m_images[0];
    if (image.active != 1) return;
    const int32_t n = ++image.counter;
    if (n % 4 == 0) image.marks[0] = billboard::NextFrame(image.marks[0], m_spriteFrameCount);
    // The sum is kept in a wide integer and clamped once at the end, because neither branch has a
    // limit of its own: 29 steps of 10 would otherwise give 290.
    int32_t alpha = image.alpha;
    if (n < 30) alpha += 10;
    if (n > 80) alpha -= 3;
    image.alpha = Clamp255(alpha);
}

void CEffectPrim::ProcessPrim58() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    PrimImage& image = m_images[0];
    if (image.active != 1) return;
    const int32_t n = ++image.counter;
    billboard::TurnFloat(image.values[8], 3.0f);
    if (n <= 20) image.alpha = Short(image.alpha + 4);
    // The peak is 20 * 4 = 80 from a start of 0. It holds to update 100, then drops by 1 an update
    // and is used up at update 180.
    if (n > 100) image.alpha = FadeDown(image.alpha, 1);
}

void CEffectPrim::ProcessPrim128() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    PrimImage& image = m_images[0];
    if (image.active != 1) return;
    const int32_t n = ++image.counter;
    // A non-zero marks[4] shortens the frame cycle from a step every 8 updates to one every 6.
    const int32_t every = image.marks[4] != 0 ? 6 : 8;
    if (n % every == 0) image.marks[0] = billboard::NextFrame(image.marks[0], m_spriteFrameCount);
    // No step here raises or lowers alpha; the value set elsewhere is only held to a byte.
    image.alpha = Clamp255(image.alpha);
    // The record stands at the effect's x and z but takes its height from points[2], so a change
    // of m_pos.y does not move it.
    image.points[0] = {m_pos.x, image.points[2].y, m_pos.z};
}

void CEffectPrim::ProcessPrim134() {
    effectprim::TakeCameraAngles(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        image.spin = billboard::Turn(image.spin, 1);
        const int32_t n = ++image.counter;
        int32_t alpha = image.alpha;
        // Nine steps of 25 give 225 from a start of 0; after update 40 the fall of 5 an update
        // empties it at update 85.
        if (n < 10) alpha += 25;
        if (n > 40) alpha -= 5;
        image.alpha = Clamp255(alpha);
    }
}

void CEffectPrim::ProcessPrim43() {
    effectprim::TakeCameraAngles(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        // A counter that starts below zero delays the record: from -5, growth and fade-in begin on
        // the sixth update, when n becomes 1. The turning further down does not wait for this.
        if (n > 0) image.reach += image.values[0];
        const int32_t kind = image.marks[0];
        if (n >= 1 && n <= 10) image.alpha = Short(image.alpha + (kind != 0 ? 25 : 15));
        if (n > 25) {
            image.alpha = Short(image.alpha - 7);
            if (image.alpha < 1) image.alpha = 0;
        }
        if (kind == 2) image.value = Short(image.value + 3);
        if (image.value > 359) image.value = billboard::Wrap360(image.value);
        billboard::TurnFloat(image.values[2], kind == 2 ? 3.0f : 5.0f);
    }
}

void CEffectPrim::ProcessPrim49() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        // Starting from alpha 0, ten steps reach 250 and 49 falls of 5 leave 5 at update 59.
        // Update 60 then takes the reset branch, and the zeroed counter makes the next update n =
        // 1, so the cycle repeats every 60 updates.
        if (n <= 10) {
            image.alpha = Short(image.alpha + 25);
        } else if (image.alpha - 5 < 1) {
            // Faded out: the glow starts over at the owner's height.
            image.alpha = 0;
            image.counter = 0;
            image.points[0].y = m_pos.y - (image.marks[1] != 0 ? 5.0f : 0.0f);
        } else {
            image.alpha = static_cast<int16_t>(image.alpha - 5);
            image.points[0].y -= 0.2f;
        }
        billboard::TurnFloat(image.values[8], 5.0f);
        if (image.marks[1] == 1) image.spin = billboard::Turn(image.spin, 5);
    }
}

void CEffectPrim::ProcessPrim56() {
    effectprim::TakeCameraAngles(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        const bool bright = image.marks[0] > 9;
        if (n <= 10) image.alpha = Short(image.alpha + (bright ? 20 : 12));
        // The scroll step itself grows for bright records, so their offset speeds up with age; for
        // the others values[3] stays constant.
        if (bright) image.values[3] += 0.05f;
        image.values[1] += image.values[3];
        // A single subtraction keeps the offset below 200 as long as one step is smaller than 200.
        if (image.values[1] >= 200.0f) image.values[1] -= 200.0f;
        // Bright records peak at 200 and last to update 120, the others peak at 120 and end at
        // update 50, both counted from alpha 0.
        if (n > 20) image.alpha = FadeDown(image.alpha, bright ? 2 : 4);
    }
}
