// Sprite creatures that roam about their owner or drift upwards, ground
// circles that grow and shrink with the owner, darting birds with a trail,
// shock rings, popping bubbles and a travelling band.
#include <algorithm>
#include <cmath>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "actor/gameactor.h"
#include "base/random.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"

using billboard::Short;

namespace {

// The creature starts roaming wider after this update.
constexpr int32_t kRoamWidening = 2600;
// The turning step grows only while its period is a whole number of
// updates (360 / n with n in 1..127, the byte's range).
bool TurningPeriod(int32_t step, int32_t* period) {
    // Steps of 0 or below are refused before the division, and a step up to 360 gives a period of
    // at least 1, so the caller can take a remainder by it. A step of 7 gives 51.
    if (step < 1 || step > 360) return false;
    *period = 360 / step;
    return *period > 0;
}

// The ring brightnesses of the shock rings, rings 1..10 in values[1..10].
struct RingFade {
    int32_t brightTop;    // ring 1's ceiling while they light up
    int32_t brightStep;   // each later ring's ceiling is this much higher
    int32_t innerLast;    // rings 1..innerLast fade by innerStep
    int32_t innerStep;
    int32_t outerAfter;   // the outer rings fade after this update
    float outerScale;     // a fading step that leaves them lit widens the rings
};

// The rings light up until update 19, the inner ones fade from update 20, and the outer ones join
// after outerAfter. While they light up nothing fades.
void ShockRings(PrimImage& image, const RingFade& fade, int32_t n) {
    if (n <= 19) {
        for (int32_t i = 1; i <= 10; ++i) {
            // With 70 and 20 the ceilings run from 70 for ring 1 to 250 for ring 10. Starting from
            // 0, 19 steps of 13 give 247, so ring 10 ends just below its own.
            const float top = static_cast<float>(fade.brightTop + fade.brightStep * (i - 1));
            image.values[i] = std::min(top, image.values[i] + 13.0f);
        }
        return;
    }
    for (int32_t i = 1; i <= fade.innerLast; ++i) image.values[i] = std::max(0.0f, image.values[i] - fade.innerStep);
    if (n <= fade.outerAfter) return;
    for (int32_t i = fade.innerLast + 1; i <= 10; ++i) {
        const float left = image.values[i] - 5.0f;
        image.values[i] = std::max(0.0f, left);
        // This sits inside the loop, so each outer ring still lit widens the reach again: with
        // innerLast 8, rings 9 and 10 together apply the factor twice an update.
        if (left > 0.0f) image.reach *= fade.outerScale;
    }
}

}  // namespace

void CEffectPrim::ProcessPrim84() {
    FollowOwner();
    PrimImage& image = m_images[0];
    if (image.active == 1) {
        const int32_t n = ++image.counter;
        if (n <= 250 && m_alpha < image.values[1]) m_alpha += 1.0f;
        const int8_t kind = image.marks[2];
        int8_t& step = image.marks[0];
        if (n >= kRoamWidening) {
            int32_t period = 0;
            // About once a turn the creature gets one degree faster and its circle a little wider.
            // At step 3 the period is 120, so update 2640 raises the step to 4 and the period
            // becomes 90. Kind 2 keeps its pace.
            if ((kind == 0 || kind == 1) && TurningPeriod(step, &period) && n % period == 0) {
                if (step < 127) step = static_cast<int8_t>(step + 1);
                image.reach *= 1.002f;
            }
            if (n % 15 == 0) m_alpha = std::max(0.0f, m_alpha - (kind == 2 ? 5.0f : 1.0f));
        }
        image.tilt = billboard::Turn(image.tilt, 3);
        image.value = billboard::Turn(image.value, step);
        // Kind 2 runs z at twice the angle of x, which bends the circle into a figure of eight.
        const int32_t along = kind == 2 ? billboard::Wrap360(2 * image.value) : image.value;
        image.points[2] = {image.points[0].x + CosDeg(image.value) * image.reach,
                           image.points[0].y + SinDeg(image.tilt) * image.scale,
                           image.points[0].z + SinDeg(along) * image.reach};
        m_offset = image.points[2];
        if (kind != 0) {
            // Each action comes up about once in a thousand updates. Two numbers are drawn every
            // time, and if both hit, the second wins.
            if (ClientRand() % 999 == 1) m_actionIndex = 1;
            if (ClientRand() % 1001 == 0) m_actionIndex = 0;
        } else {
            // The sprite faces its way of travel on screen.
            const CView* view = effectprim::PrimView();
            const int32_t rotation = view ? effectprim::Whole(view->m_rotation) : 0;
            // The view's rotation is added so the choice follows the screen, not the world:
            // rotation 90 and heading 100 make 190, which gives action 6. Without a view the
            // heading stands alone.
            m_actionIndex = billboard::Wrap360(rotation + image.value) < 180 ? 0 : 6;
        }
    }
    m_pos = m_offset;
    ApplyTimedValues();
    ShiftParts();
    AdvanceSpriteFrame();
}

void CEffectPrim::ProcessPrim85() {
    FollowOwner();
    PrimImage& image = m_images[0];
    if (image.active == 1) {
        const int32_t n = ++image.counter;
        image.points[0].y -= 0.1f;
        image.points[2] = image.points[0];
        m_offset = image.points[0];
        const int32_t mode = image.marks[1];
        const int32_t kind = image.marks[0];
        // Raises the alpha towards a ceiling and leaves one already above it alone.
        const auto climb = [this](float step, float top) {
            if (m_alpha < top) m_alpha = std::min(top, m_alpha + step);
        };
        // A mode other than 0 goes before the kind and sets a low ceiling: mode 10 stops at 30.
        // After update 49 nothing here raises the alpha again.
        if (n <= 49) {
            if (mode != 0)
                climb(1.0f, static_cast<float>(40 - mode));
            else if (kind == 1)
                climb(5.0f, 200.0f);
            else if (kind == 10)
                climb(10.0f, 255.0f);
            else if (kind == 11)
                m_alpha = 0.0f;
            else if (kind <= 0)
                climb(5.0f, 245.0f);
            else if (n <= 29)
                climb(5.0f, 150.0f);
        }
        // The picture waits until update 31, then steps to its last frame and holds it. From frame
        // 0, the quick kinds reach 29 at update 117 and the slow ones reach 15 at update 88.
        if (n > 30 && kind >= 0) {
            const bool slow = kind == 10 || kind == 11;
            const int32_t last = slow ? 15 : 29;
            if (n % (slow ? 4 : 3) == 0 && m_frameIndex < last) ++m_frameIndex;
        }
        // Each kind has its own moment and speed of fading. Kind 0 can climb to 245 by update 49,
        // holds until 100, and then loses 4 an update, reaching 0 at update 162.
        float fade = 0.0f;
        if (kind == 0)
            fade = n >= 101 ? 4.0f : 0.0f;
        else if (kind == 2)
            fade = n > 30 ? 3.0f : 0.0f;
        else if (kind == 3)
            fade = n > 60 ? 3.0f : 0.0f;
        else if (kind == 4)
            fade = n > 70 ? 3.0f : 0.0f;
        else if (kind == 10)
            fade = n >= 101 ? 6.0f : 0.0f;
        else
            fade = n >= 76 ? (mode != 0 ? 3.0f : 6.0f) : 0.0f;
        m_alpha = std::max(0.0f, m_alpha - fade);
    }
    // This sprite's alpha and frame follow its own steps alone: no timed
    // values.
    m_pos = m_offset;
    ShiftParts();
}

void CEffectPrim::ProcessPrim46() {
    FollowOwner();
    if (m_images[0].active == 1) m_offset = m_images[0].points[2];
    m_pos = m_offset;
    SpriteTail(true);
}

void CEffectPrim::ProcessPrim51() {
    FollowOwner();
    PrimImage& image = m_images[0];
    if (image.active == 1) {
        ++image.counter;
        // With marks[4] at 1 the position stays as it is after FollowOwner.
        if (image.marks[4] != 1) m_pos = image.points[2];
    }
    SpriteTail(true);
}

void CEffectPrim::ProcessPrim90() {
    // m_pos keeps the last update's place until the end of the method, so comparing it with the
    // carrier shows whether the owner has moved. Setting it earlier would hide every movement.
    const C3dVector carrier = m_owner ? m_owner->m_pos : m_pos;
    for (int32_t k : {0, 1, 2, 3}) {
        PrimImage& circle = m_images[k];
        if (circle.active != 1) continue;
        // The count stops at 29000, so it still fits a short when it is copied into the angle.
        if (circle.counter < 29000) ++circle.counter;
        const int32_t a = circle.counter;
        if (a <= 0) continue;
        const float kind = circle.values[4];
        if (kind >= 20.0f && a > 200 && (m_pos.x != carrier.x || m_pos.z != carrier.z) && circle.angle > 2000)
            circle.angle = Short(a);  // the owner moved: the circle starts to fade
        // The angle field holds the update at which the circle starts to shrink.
        const int32_t t = circle.angle;
        if (t < a) {
            int32_t d = 0;
            // d runs from 90 down to 0, and its sine scales the circle. Kinds from 20 up close in
            // 18 updates and those from 10 in 90; the rest go by fixed counts, with kind 0 gone at
            // 2505 and the others at 2475.
            if (kind >= 20.0f)
                d = (t - a) * 5 + 90;
            else if (kind >= 10.0f)
                d = t + 90 - a;
            else if (kind == 0.0f)
                d = 2505 - a;
            else
                d = 2475 - a;
            // The clamp holds the circle at full size before its d falls below 90 and at nothing
            // once d passes 0.
            circle.values[2] = circle.scale * SinDeg(std::clamp(d, 0, 90));
        } else {
            // Opens along a sine over 90 updates, so a third of the way in, at 30, it is already
            // at half its size.
            circle.values[2] = a >= 90 ? circle.scale : circle.scale * SinDeg(a);
        }
        if (k >= 2) {
            circle.reach += 0.5f;
            const float span = 8.0f * circle.values[0];
            // A span of 0 is passed over because fmod cannot divide by it. With values[0] at 10
            // the reach wraps at 80, after 160 steps of 0.5.
            if (span > 0.0f && circle.reach >= span) circle.reach = std::fmod(circle.reach, span);
        }
    }
    m_pos = carrier;
}

void CEffectPrim::ProcessPrim52() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& bird : m_images) {
        if (bird.active != 1) continue;
        const int32_t n = ++bird.counter;
        if (n % 3 == 0) {
            // The oldest point is overwritten first; in another order one position would spread
            // over the whole trail.
            bird.points[3] = bird.points[1];
            bird.points[1] = bird.points[2];
            bird.points[2] = bird.points[0];
        }
        const int32_t phase = n % 20;
        const int32_t start = bird.marks[2];
        // The blink is a window of 21 updates. With a start of 0 it shows mark 1 at update 175,
        // mark 2 at 177 and mark 1 at 179.
        const bool blinking = n >= start + 160 && n <= start + 180;
        bird.marks[3] = static_cast<int8_t>(!blinking ? 0 : (phase == 15 || phase == 19 ? 1 : (phase == 17 ? 2 : 0)));
        bird.value = billboard::Turn(bird.value, 5);
        if (bird.marks[1] == 0) {
            bird.points[0].y -= 0.25f;
            // The bird rises through update 155, then gets its flying alpha and darts off from the
            // next update on.
            if (n > 154) {
                bird.marks[1] = 1;
                bird.alpha = 250;
            }
        } else if (bird.marks[1] == 1) {
            const float h = bird.reach;
            bird.points[0].y += h * SinDeg(bird.spin) + 0.02f;
            bird.points[0].x += h * CosDeg(bird.spin) * CosDeg(bird.tilt);
            bird.points[0].z += h * CosDeg(bird.spin) * SinDeg(bird.tilt);
            // The dart loses two per cent of its speed each update, so its whole length nears 50
            // times the first reach: about 20 units for 0.4.
            bird.reach *= 0.98f;
            int32_t alpha = bird.alpha - 1;
            if (ClientRand() % 2 == 0) --alpha;
            bird.alpha = static_cast<int16_t>(std::max(0, alpha));
        }
        // The bird starts over beside the primitive with a new heading and a reach between 0.4 and
        // 0.796.
        if (n > 2000) {
            bird.counter = 0;
            bird.marks[1] = 0;
            bird.tilt = static_cast<int16_t>(effectprim::RandomFrom(360, 0));
            bird.points[0] = {m_pos.x - 15.0f, m_pos.y, m_pos.z};
            bird.reach = 0.4f + 0.004f * static_cast<float>(ClientRand() % 100);
        }
    }
}

void CEffectPrim::ProcessPrim68() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        const int8_t kind = image.marks[4];
        if (kind == 2)
            ShockRings(image, {33, 23, 8, 2, 100, 1.005f}, n);
        else
            ShockRings(image, {70, 20, 9, 5, kind == 4 ? 25 : 140, 1.01f}, n);
        // Kind 4 fades its outer ring as early as update 26 and is left out of this early
        // shrinking.
        if (n < 50 && kind != 4) image.reach -= 0.1f;
    }
}

void CEffectPrim::ProcessPrim131() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        ShockRings(image, {70, 20, 9, 5, 100, 1.01f}, n);
        if (n < 50) image.reach -= 0.1f;
        // Comes on top of the ring's own widening, so after update 100 the reach grows by about
        // two per cent an update while ring 10 is lit.
        image.reach *= 1.01f;
    }
}

void CEffectPrim::ProcessPrim35() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    constexpr int32_t kBubblePoints[4] = {2, 0, 3, 1};
    const CAbleToMakeEffect* carrier = m_owner ? m_owner->GetOwner() : nullptr;
    auto* actor = const_cast<CGameActor*>(dynamic_cast<const CGameActor*>(carrier));
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        for (int32_t k = 0; k < 4; ++k) {
            float& age = image.values[4 * k];
            float& size = image.values[4 * k + 1];
            age += 1.0f;
            // The size grows by 25 for nine updates to 225, then loses 12 an update. It falls to 9
            // at age 27, which is below the limit, so each bubble lives 27 updates.
            size += age < 10.0f ? 25.0f : -12.0f;
            if (size < 12.0f) {
                // The bubble pops and starts again somewhere about.
                age = 0.0f;
                size = 0.0f;
                image.values[4 * k + 3] = static_cast<float>(ClientRand() % 360);
                image.values[4 * k + 2] = static_cast<float>(ClientRand() % 5);
                // Places the new bubble 3 to 10 units up, in whole steps.
                image.points[kBubblePoints[k]].y = -3.0f - static_cast<float>(ClientRand() % 8);
            }
        }
        // The carrier may be missing or not an actor; the cast then gives null and the last offset
        // stays.
        if (actor) image.values[20] = actor->GetMountHeightOffset();
    }
}

void CEffectPrim::ProcessPrim72() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& band : m_images) {
        if (band.active != 1) continue;
        const int32_t n = ++band.counter;
        // Takes off a single 30 an update, so the scale stays in range only if it grows by no more
        // than that between updates.
        if (band.scale >= 30.0f) band.scale -= 30.0f;
        if (band.marks[10] != 1) {
            if (band.alpha <= 45) band.alpha = static_cast<int16_t>(band.alpha + 5);
        } else {
            // From 0 this reaches 50 in five updates. After update 65 the same steps lead back
            // down, stopping once the alpha is 9 or less.
            if (n <= 9 && band.alpha <= 45) band.alpha = static_cast<int16_t>(band.alpha + 10);
            if (n > 65 && band.alpha > 9) band.alpha = static_cast<int16_t>(band.alpha - 10);
        }
    }
}
