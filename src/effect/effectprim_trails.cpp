// Records that move through the world themselves: a head record flies along
// its heading, homes on an actor, jumps in an arc or rises while spinning,
// and the other records follow it as a fading trail; a link stands on a
// target actor while it is there.
#include <algorithm>
#include <cstdlib>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/random.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

using billboard::Short;
using billboard::Turn;
using billboard::Wrap360;

namespace {

// The homing states of a bolt's head record.
constexpr int8_t kHoming = 0, kFading = 10, kLost = 20;
// The effect the ivy-like trail (97) leaves behind every few updates.
constexpr int32_t kTrailDropEffect = 416;
constexpr int32_t kTrailDropEvery = 4;

// The head-led trails start each update alike: they take the camera's angles,
// stand at their owner and count up their head record while it is alive.
// Gives the head with its new count in n, or nothing when the head is off.
PrimImage* StepHead(CEffectPrim& prim, int32_t& n) {
    effectprim::TakeCameraAngles(prim.m_images);
    prim.FollowOwner();
    PrimImage& head = prim.m_images[0];
    if (head.active != 1) return nullptr;
    // The count is raised before it is read, so a record launched with 0 sees 1 on its first
    // update. A negative start is a wait.
    n = ++head.counter;
    return &head;
}

// Works on x and z alone; height has no say in a heading. The preset 180 is what comes back if the
// call leaves the angle unwritten.
int16_t HeadingTo(const C3dVector& from, const C3dVector& to) {
    int16_t angle = 180;
    VectorToAngle(to.x - from.x, to.z - from.z, &angle);
    return angle;
}

// Moves by values[1] along the heading in the horizontal plane: heading 90 and speed 2 add 2 to z.
// Height is left to the caller.
void Advance(PrimImage& image) {
    image.points[0].x += CosDeg(image.value) * image.values[1];
    image.points[0].z += SinDeg(image.value) * image.values[1];
}

// Fades every record out and switches off those that fall below 0.
void FadeAll(PrimImage (&images)[CEffectPrim::kImageCount], int32_t step) {
    for (PrimImage& image : images) {
        image.alpha = Short(image.alpha - step);
        // Exactly 0 still counts as alive: with a step of 5, an alpha of 5 goes to 0 and the
        // record is switched off on the next update.
        if (image.alpha < 0) {
            image.alpha = 0;
            image.active = 0;
        }
    }
}

// Fades one record down, switched off below 0.
void FadeOut(PrimImage& image, int32_t step) {
    image.alpha = Short(image.alpha - step);
    if (image.alpha < 0) {
        image.alpha = 0;
        image.active = 0;
    }
}

// Does nothing when there is no game mode to take the message.
void Quake() {
    if (CGameMode* mode = GetEffectGameMode()) mode->SendMsg(CGameMode::MSG_SHAKE_VIEW, 0);
}

// Whether the heading lies within `margin` degrees of a.
bool Within(int32_t heading, int32_t a, int32_t margin) { return heading >= a - margin && heading <= a + margin; }

}  // namespace

// The head's marks[1] carries the state between updates: homing turns it towards the target,
// fading dims all the records, and lost turns it back towards m_pos. With lostState false the lost
// state is not entered and a missing target leads straight to fading.
void CEffectPrim::HomingStep(bool lostState) {
    PrimImage& head = m_images[0];
    if (head.active != 1) return;
    const int32_t n = ++head.counter;
    // Negative counts are the launch delay; nothing moves until the count reaches 1.
    if (n <= 0) return;
    int8_t& state = head.marks[1];
    const bool side = head.marks[2] != 0;
    // Looked up on every update, so no pointer to an actor is kept from one to the next.
    CGameActor* target = billboard::FindTargetActor(m_offset.y, head.targetId);
    if (!target) {
        if (!lostState) {
            state = kFading;
            // Without a target on the first update there is nothing to aim at, so the head stays
            // where it is for that update.
            if (n == 1) return;
        } else if (state < kFading) {
            state = kLost;
            if (n == 1) return;
        }
    }
    head.tilt = Turn(head.tilt, 30);
    if (n == 1) {
        if (target) {
            // The bolt is launched off to one side and curves in. With lostState, a target at 40
            // and the side set, it starts at 310; turning 5 a step it needs 18 turns to face 40
            // again, if the bearing stays put.
            const int32_t aside = lostState ? 90 : 25 + effectprim::RandomFrom(21, 0);
            head.value = Wrap360(HeadingTo(m_pos, target->m_pos) + (side ? -aside : aside));
        }
    } else if (n <= 20) {
        const int32_t top = lostState ? 250 : 120;
        // Updates 2 to 20 fade in. From 0 the brighter bolt reaches its cap of 250 after 17 of
        // them, the other its 120 after 15.
        head.alpha = static_cast<int16_t>(std::min(top, head.alpha + (lostState ? 15 : 8)));
    } else if (!lostState || n > 140 || (n > 90 && head.marks[4] == 1)) {
        // Past update 20 a bolt without the lost state fades at once; one with it flies on to 140,
        // or to 90 if marks[4] is 1.
        state = kFading;
    }
    // The first five updates fly straight along the launch heading, which opens the curve.
    if (n >= 6) {
        const int32_t turn = side ? 5 : -5;
        // Once lined up within 3 degrees, the bolt with a lost state holds its heading until the
        // target slips out of that margin, while the other starts to fade.
        if (state == kHoming && target) {
            const int32_t a = HeadingTo(head.points[0], target->m_pos);
            if (!Within(head.value, a, 3))
                head.value = Wrap360(head.value + turn);
            else if (!lostState)
                state = kFading;
        } else if (state == kFading) {
            // All the records fade together, because once the head is off this method returns at
            // its top and the trail would no longer be updated.
            FadeAll(m_images, 5);
            head.value = Wrap360(head.value + (side ? 1 : -1));
        } else if (state == kLost) {
            const int32_t a = HeadingTo(head.points[0], m_pos);
            if (!Within(head.value, a, 3)) head.value = Wrap360(head.value + turn);
            // From update 51 a lost bolt stops heading back and fades.
            if (n > 50) state = kFading;
        }
    }
    Advance(head);
    billboard::PointTrail(m_images);
}

void CEffectPrim::ProcessPrim122() { HomingStep(true); }
void CEffectPrim::ProcessPrim125() { HomingStep(false); }

void CEffectPrim::ProcessPrim126() {
    PrimImage& head = m_images[0];
    // The head goes on counting after it has faded out, so that the point
    // trail carries its alpha of 0 down the records behind it.
    // A count below 0 is no wait: the blade spins and flies along its
    // launch heading until update 1 aims it.
    const int32_t n = ++head.counter;
    head.tilt = Turn(head.tilt, 30);
    const bool bright = m_primId == 119;
    if (n == 1) {
        // m_offset serves as the point to fly to here, not as a distance from the origin.
        head.value = HeadingTo(m_pos, m_offset);
    } else if (n >= 2 && n <= 10) {
        // From an alpha of 0 the nine steps reach 225 for id 119 and 54 for the other, both under
        // their caps; the caps matter for a record launched brighter.
        head.alpha = static_cast<int16_t>(std::min(bright ? 250 : 60, head.alpha + (bright ? 25 : 6)));
        head.values[1] *= 1.02f;
    } else if (n > 10) {
        FadeOut(head, bright ? 5 : 3);
        // The blade goes on gathering speed as it fades, twice as fast as during the fade-in.
        head.values[1] *= 1.04f;
    }
    Advance(head);
    billboard::PointTrail(m_images);
}

void CEffectPrim::ProcessPrim119() { ProcessPrim126(); }

// The records fly on their own here, each with its own count and none trailing another. A count of
// -10 starts moving on the eleventh update. Alpha is left alone.
void CEffectPrim::ProcessPrim120() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        if (n <= 0) continue;
        if (n == 1) image.value = HeadingTo(m_pos, m_offset);
        Advance(image);
    }
}

void CEffectPrim::ProcessPrim86() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        if (n <= 0) continue;
        if (n == 1) {
            // Id 92 runs through here too but is not aimed, and keeps the heading it was launched
            // with.
            if (m_primId == 86) {
                const int32_t spread =
                    image.marks[1] == 1 ? effectprim::RandomFrom(11, -5) : effectprim::RandomFrom(31, -15);
                image.value = Wrap360(HeadingTo(m_pos, m_offset) + spread);
            }
        } else if (n <= 10) {
            // There is no cap: a start from 0 gives 90 after update 10, and the fade of 5 takes 18
            // updates to bring that back to 0.
            image.alpha = Short(image.alpha + 10);
            image.values[1] *= 1.02f;
        } else {
            FadeOut(image, 5);
            image.values[1] *= 1.04f;
        }
        Advance(image);
    }
}

void CEffectPrim::ProcessPrim92() { ProcessPrim86(); }

void CEffectPrim::ProcessPrim45() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        if (n <= 0) continue;
        image.spin = Turn(image.spin, -5);
        if (n == 1) {
            // Each record draws its own deviation, so the group spreads out around the common
            // heading.
            image.value = Wrap360(HeadingTo(m_pos, m_offset) + effectprim::RandomFrom(60, -30));
        } else if (n <= 10) {
            image.alpha = Short(image.alpha + 15);
        } else {
            FadeOut(image, 3);
        }
        // Advance leaves height alone, so the vertical drift is added apart.
        image.points[0].y += image.values[2];
        Advance(image);
    }
}

void CEffectPrim::ProcessPrim116() {
    int32_t n = 0;
    PrimImage* const live = StepHead(*this, n);
    if (!live) return;
    PrimImage& head = *live;
    if (n <= 0) return;
    // Copied before the head turns and moves, so the trail takes the pose of the update before.
    if (n % 3 == 0) billboard::ChainCopy(m_images, 150);
    head.spin = Turn(head.spin, -15);
    if (n <= 5) head.alpha = static_cast<int16_t>(std::min(255, head.alpha + 45));
    // The head stops at 0 but stays active, so the chain goes on being copied and the dimmed alpha
    // can reach the records behind.
    if (n > 14) head.alpha = static_cast<int16_t>(std::max(0, head.alpha - 10));
    Advance(head);
}

// Without launches on the way the flight has three phases in marks[1]: 0 flies out, 1 swings round
// towards m_pos and 2 fades. With them the head just flies on and drops effects.
void CEffectPrim::FlyOutStep(PrimImage& head, bool launchesOnTheWay) {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    // The count is raised only for an active head, since the first test ends the condition.
    if (head.active != 1 || ++head.counter <= 0) return;
    const int32_t n = head.counter;
    const int8_t mode = head.marks[2];
    if (mode == 1 && n <= 10) head.alpha = static_cast<int16_t>(std::min(255, head.alpha + 25));
    // Mode 1 copies on every update and so draws a denser trail than the copy on every third.
    if (mode == 1 || n % 3 == 0) billboard::ChainCopy(m_images, 150);
    head.spin = Turn(head.spin, -15);
    if (n == 1) head.value = HeadingTo(head.points[0], m_offset);
    if (launchesOnTheWay) {
        Advance(head);
        // Every fourth update for as long as the head lives: these launches
        // come from the update, not from requests of the drawing pass, so
        // the bound of those does not hold them.
        if (n % kTrailDropEvery == 0) {
            const CGameMode* game = GetEffectGameMode();
            CWorld* world = game ? game->m_world : nullptr;
            if (world && world->m_player) {
                // Counted before the launch, so an attempt that gives no effect is counted too.
                ++m_launchesMade;
                if (CTevEffect* drop = world->m_player->LaunchEffect(kTrailDropEffect, C3dVector{}, 0.0f)) {
                    // The message carries the address of this local array, so the receiver has to
                    // read it during the call.
                    float xyz[3] = {head.points[0].x, head.points[0].y, head.points[0].z};
                    drop->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(xyz));
                }
            }
        }
        return;
    }
    int8_t& phase = head.marks[1];
    if (phase == 0) {
        // The distance is reckoned from count and speed, not measured: a scale of 30 at speed 2 is
        // passed on update 16.
        if (head.scale < static_cast<float>(n) * head.values[1]) {
            if (mode == 1) {
                phase = 2;
                // Mode 1 does not come back: it triples its speed, veers to a random side and goes
                // straight to the fade. Leaving phase 0 at the same time keeps the tripling from
                // repeating.
                head.values[1] *= 3.0f;
                const int32_t turn = effectprim::RandomFrom(45, 0);
                head.value = Wrap360(head.value + (ClientRand() % 2 != 0 ? -turn : turn));
            } else {
                phase = 1;
            }
        }
        head.points[0].y += head.values[2];
    } else if (phase == 1) {
        const int32_t a = HeadingTo(head.points[0], m_pos);
        // The turn goes one way whatever side m_pos lies on; half a turn takes 36 updates.
        if (std::abs(head.value - a) > 4)
            head.value = Turn(head.value, 5);
        else
            phase = 2;
    } else if (phase == 2) {
        head.alpha = static_cast<int16_t>(std::max(0, head.alpha - 12));
        // Undoes the vertical drift of phase 0, step for step.
        head.points[0].y -= head.values[2];
    }
    Advance(head);
}

void CEffectPrim::ProcessPrim42() { FlyOutStep(m_images[0], false); }
void CEffectPrim::ProcessPrim97() { FlyOutStep(m_images[0], true); }

void CEffectPrim::ProcessPrim53() {
    int32_t n = 0;
    PrimImage* const live = StepHead(*this, n);
    if (!live) return;
    PrimImage& head = *live;
    // Every other update, and before the head is moved.
    if (n % 2 != 0) billboard::ChainCopy(m_images, 150);
    const int8_t kind = head.marks[2];
    head.spin = Turn(head.spin, kind == 15 ? 45 : 10);
    if (n == 1) head.value = HeadingTo(head.points[0], m_offset);
    // The flight time divides: a record without one stays where it is.
    const int8_t flight = head.marks[1];
    if (flight == 0) return;
    const float c = static_cast<float>(n) / static_cast<float>(flight);
    // Just past the end of the flight the head stops and only fades. With a flight of 10, updates
    // 1 to 10 move it and 11, at 1.1, is the first to fade.
    if (c > 1.05f) {
        head.alpha = static_cast<int16_t>(std::max(0, head.alpha - 20));
        return;
    }
    // points[2].y is the height without the arc. Keeping it apart stops the arc from adding up
    // from one update to the next.
    head.points[2].y += head.values[2];
    const float height = kind == 0 ? 10.0f : (kind == 15 ? 1.0f : 30.0f);
    // Half a sine wave over the flight: at the midpoint kind 0 stands 10 above the line. Capping c
    // at 1 keeps the last steps from dipping below it. The arc is subtracted because y grows
    // downwards.
    const float h = SinDeg(TruncToInt32(180.0f * std::min(c, 1.0f))) * height;
    head.points[0].y = head.points[2].y - h;
    Advance(head);
}

void CEffectPrim::ProcessPrim127() {
    int32_t n = 0;
    PrimImage* const live = StepHead(*this, n);
    if (!live) return;
    PrimImage& head = *live;
    if (n <= 0) return;
    billboard::ChainCopy(m_images, 100);
    if (n <= 10) head.alpha = Short(head.alpha + 20);
    // marks[4] is the count at which the fade begins. The return also ends the rise, and the head
    // stays at its last place even if the owner moves on.
    if (n >= head.marks[4]) {
        head.alpha = static_cast<int16_t>(std::max(0, head.alpha - 10));
        return;
    }
    head.spin = Turn(head.spin, -15);
    head.points[2].y += head.values[1];
    // Rebuilt from m_pos each time, so the head goes along with its owner; points[2] holds its own
    // path.
    head.points[0] = billboard::Add(m_pos, head.points[2]);
}

void CEffectPrim::ProcessPrim87() {
    int32_t n = 0;
    PrimImage* const live = StepHead(*this, n);
    if (!live) return;
    PrimImage& head = *live;
    if (n <= 0) return;
    billboard::ChainCopy(m_images, 100);
    if (n <= 10) head.alpha = Short(head.alpha + 20);
    int8_t& kind = head.marks[4];
    const auto rise = [&] {
        head.spin = Turn(head.spin, -15);
        head.points[2].y += head.values[1];
    };
    if (kind == 4) {
        rise();
        head.points[0] = billboard::Add(m_pos, head.points[2]);
        // The spin moves 15 a step and the window is 31 degrees wide, so a turn cannot step over
        // it. Becoming kind 0 ends this branch, so the shake is sent once from here.
        if (head.points[2].y >= -60.0f && head.spin >= 250 && head.spin <= 280) {
            kind = 0;
            Quake();
        }
        return;
    }
    if (n > 32) {
        head.alpha = static_cast<int16_t>(std::max(0, head.alpha - 5));
        // The count passes 33 once, which limits this shake to a single update.
        if (n == 33 && kind == 0) Quake();
        return;
    }
    // Kind 0 keeps rising and spinning through update 32; the other kinds stop after 24 and hold
    // their height.
    if (kind == 0 || n <= 24) rise();
    head.points[0] = billboard::Add(m_pos, head.points[2]);
}

void CEffectPrim::ProcessPrim47() {
    int32_t n = 0;
    PrimImage* const live = StepHead(*this, n);
    if (!live) return;
    PrimImage& head = *live;
    if (n % 6 == 0) {
        // From the last record to the first, so each takes what the one before it held until now.
        // The other way round the head's state would run through all of them in one pass.
        for (int32_t k = 3; k >= 1; --k) {
            PrimImage& taker = m_images[k];
            const PrimImage& giver = m_images[k - 1];
            if (taker.active == 0) continue;
            taker.spin = giver.spin;
            taker.values[8] = giver.values[8];
            taker.points[0] = giver.points[0];
            taker.marks[0] = giver.marks[0];
            taker.reach = giver.reach + 0.5f;
            // Each step back is 50 dimmer: a head at 200 leaves 150, 100 and 50 behind it after
            // three passes.
            taker.alpha = static_cast<int16_t>(std::max(0, giver.alpha - 50));
            taker.marks[2] = 2;
            taker.values[7] = 0.0f;
        }
    }
    billboard::TurnFloat(head.values[8], 5.0f);
    head.value = Turn(head.value, 1);
    // A slow bob of 3 either way around a point 6 above m_pos; at one degree an update it takes
    // 360 updates.
    head.points[0] = {m_pos.x, m_pos.y - 6.0f + 3.0f * SinDeg(head.value), m_pos.z};
    head.points[2].y = m_pos.y - 6.0f;
    if (head.marks[2] == 7) head.spin = Turn(head.spin, 10);
}

void CEffectPrim::ProcessPrim38() {
    FollowOwner();
    PrimImage& link = m_images[0];
    if (link.active != 1) return;
    const int32_t n = ++link.counter;
    link.points[1] = {m_pos.x, m_pos.y - 8.0f, m_pos.z};
    const float kind = link.values[4];
    if (kind == 2.0f) {
        // From 0, kind 2 gains 6 on updates 1 to 19 up to 114, holds it until 40 and loses it
        // again over the next 38.
        if (n > 40) link.alpha = static_cast<int16_t>(std::max(0, link.alpha - 3));
        if (n < 20) link.alpha = Short(link.alpha + 6);
    } else if (kind == 3.0f) {
        if (n <= 80) link.alpha = Short(link.alpha + 1);
        // The sine sums to nothing over a full turn, so the scale swells and is back where it was
        // after 360 updates.
        link.scale += 0.005f * SinDeg(n % 360);
    } else {
        // The second remainder keeps the phase between 0 and 9 for negative counts as well: -3
        // gives 6. Five steps up and five down cancel out over ten updates.
        const int32_t phase = ((n - 1) % 10 + 10) % 10;
        link.alpha = Short(link.alpha + (phase < 5 ? 2 : -2));
    }
    // With neither a positive search value nor an id there is no lookup, and the link goes off
    // below.
    CGameActor* target = link.values[0] > 0.0f || link.targetId != 0
                             ? billboard::FindTargetActor(link.values[0], link.targetId)
                             : nullptr;
    if (target) {
        link.points[3] = {target->m_pos.x, target->m_pos.y - 8.0f, target->m_pos.z};
    } else {
        // This is final as far as this method goes: a target that comes back later does not light
        // the link again.
        link.active = 0;
        link.alpha = 0;
    }
}

void CEffectPrim::ProcessPrim171() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    PrimImage& image = m_images[0];
    if (image.active != 1) return;
    ++image.counter;
    // values[9] holds the direction of the pulse between updates: 0 brightens, 1 dims. From 0 to
    // 255 takes 64 updates by 4, and the way back 128 by 2.
    if (image.values[9] == 0.0f) {
        image.alpha = static_cast<int16_t>(std::min(255, image.alpha + 4));
        if (image.alpha >= 255) image.values[9] = 1.0f;
    } else {
        image.alpha = static_cast<int16_t>(std::max(0, image.alpha - 2));
        if (image.alpha <= 0) image.values[9] = 0.0f;
    }
    const auto sine = [&](int32_t k) { return SinDeg(TruncToInt32(image.values[k])); };
    // A circle of radius 15 at the angle in values[6], shifted by up to one unit on each axis by
    // the slower terms' own angles. m_pos is not added and the angles are not stepped here.
    image.points[0] = {sine(0) + 15.0f * sine(6), sine(4) + image.values[7],
                       sine(2) + 15.0f * CosDeg(TruncToInt32(image.values[6]))};
}
