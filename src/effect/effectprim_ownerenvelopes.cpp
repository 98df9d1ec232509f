// The records of primitives that stay at their owner (or where the owner put
// them): each gets a fade-in and fade-out by its own count, and some spin,
// swell, turn with the carrying actor or the player, respawn at a random
// angle, or set a second point at a distance from the first. A record whose
// count starts below 0 waits that long where the id delays it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/random.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

namespace ownerenvelopes {

// Steps the image records of a primitive by one update per call. A typical routine walks m_images,
// passes over records that are not active, advances the counter and moves alpha, angles, scale or
// reach on from their last values. Everything remembered between updates lives in the record
// itself, and no elapsed time is read, so all rates and limits are per update. Where FollowOwner
// is called it comes before the records are touched. The routines return nothing: a record can go
// dark or inactive here, while OnProcess ends the primitive by its owner and its life.
int16_t Short(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767)); }
// Down by `step`, not below 0.
void Out(int16_t& alpha, int32_t step) { alpha = Short(std::max(0, alpha - step)); }
// Up by `step` while below `ceiling`, not past it.
void In(int16_t& alpha, int32_t step, int32_t ceiling) {
    // An alpha already above the ceiling is left as it is, not pulled down: with step 10 and
    // ceiling 100, 95 becomes 100 but 120 stays 120.
    if (alpha < ceiling) alpha = Short(std::min(alpha + step, ceiling));
}
// Less a turn above 359.
void Turn(int16_t& angle, int32_t step) {
    int32_t turned = angle + step;
    // Takes off one turn at most and never adds one, so it suits an angle within 0..359 and a
    // small positive step: 358 + 5 gives 363, then 3. Steps that can be negative or large go
    // through InTurn instead.
    if (turned > 359) turned -= 360;
    angle = Short(turned);
}
// Into 0..359 whatever its value.
int16_t InTurn(int32_t degrees) { return static_cast<int16_t>((degrees % 360 + 360) % 360); }

// The direction of the actor that carries the owning effect (0 without one).
int32_t CarrierDirection(const CEffectPrim& prim) {
    // Two links can be absent, the effect itself and the actor carrying it; both cases end in
    // direction 0. The angle is cut to whole degrees.
    const CAbleToMakeEffect* carrier = prim.m_owner ? prim.m_owner->GetOwner() : nullptr;
    return carrier ? TruncToInt32(carrier->m_dirAngle) : 0;
}

// The direction of the player's own actor (0 without a world or player).
int32_t PlayerDirection() {
    const CGameMode* mode = GetEffectGameMode();
    const CWorld* world = mode ? mode->m_world : nullptr;
    return world && world->m_player ? TruncToInt32(world->m_player->m_dirAngle) : 0;
}

// The behind-the-carrier direction and the point 5 (or 1) units behind it
// of ids 104 to 106.
void FaceAwayFromCarrier(const CEffectPrim& prim, PrimImage& image, float distance) {
    // The direction has to be set first because both lines below read it. With a carrier at 90 and
    // distance 5, value is 270 and the point becomes x = 5, z = 0. It is an offset that does not
    // include points[0], and its y is left alone.
    image.value = InTurn(CarrierDirection(prim) + 180);
    image.points[1].x = -distance * SinDeg(image.value);
    image.points[1].z = distance * CosDeg(image.value);
}

// The kind of a 132 record below which it always comes back.
constexpr float kRespawnForever = 2.0f;
// Compared with the record's counter only when its alpha has run out, so a flare under way at
// update 300 still finishes its fade.
constexpr int32_t kRespawnUntil = 300;

}  // namespace ownerenvelopes

using ownerenvelopes::In;
using ownerenvelopes::Out;
using ownerenvelopes::Short;
using ownerenvelopes::Turn;

// Growth of 2% an update takes a scale of 10 past 20 on the 36th update. From then on alpha drops
// by 3 while the growth goes on, so an alpha of 200 needs 67 such steps to fall below 1, and one
// of 100 needs 34.
void CEffectPrim::ProcessPrim132() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // A counter that starts at -5 is passed over for five updates (-4 to 0) and the record
        // begins on the sixth, at 1. The same test delays records in the other routines that have
        // it.
        if (++image.counter <= 0) continue;
        Turn(image.spin, 1);
        image.scale *= 1.02f;
        if (image.scale > 20.0f) {
            image.alpha = Short(image.alpha - 3);
            if (image.alpha < 1) {
                // Flares up again at a new angle, for ever or until update 300.
                const bool forever = image.values[5] < ownerenvelopes::kRespawnForever;
                if (!forever && image.counter > ownerenvelopes::kRespawnUntil) {
                    image.active = 0;
                    image.alpha = 0;
                } else {
                    image.scale = 10.0f;
                    image.value = static_cast<int16_t>(ClientRand() % 360);
                    image.alpha = forever ? 200 : 100;
                }
            }
        }
        // Comes after the respawn so that it uses the reset scale. The result swings between 0.8
        // and 1.0 of the scale, 16 to 20 at scale 20.
        image.values[2] = std::max(0.0f, 0.9f * image.scale + 0.1f * image.scale * SinDeg(image.spin));
    }
}

void CEffectPrim::ProcessPrim74() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // There is no wait here: counts below 0 also pass the test, so a record starting at -5
        // gets 15 steps of fade-in where one starting at 0 gets 10.
        if (++image.counter <= 10) In(image.alpha, 1, 100);
    }
}

// Uses record 0 alone. From alpha 0, five steps of 50 reach 250, and steps of 3 bring it back to 0
// at update 89. Reach grows for the first 49 updates only.
void CEffectPrim::ProcessPrim98() {
    PrimImage& image = m_images[0];
    if (image.active != 1) return;
    ++image.counter;
    if (image.counter < 50) image.reach += 0.1f;
    if (image.counter <= 5)
        image.alpha = Short(image.alpha + 50);
    else
        Out(image.alpha, 3);
}

void CEffectPrim::ProcessPrim67() {
    FollowOwner();
    // Record 0 fades whether it is shown or not.
    PrimImage& image = m_images[0];
    // Only odd counts above 0 take a step, which halves the fade rate: an alpha of 100 reaches 0
    // at update 199.
    if (++image.counter > 0 && image.counter % 2 == 1) Out(image.alpha, 1);
}

void CEffectPrim::ProcessPrim79() {
    for (PrimImage& image : m_images)
        if (image.active > 0) ++image.counter;
}

void CEffectPrim::ProcessPrim88() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active == 0) continue;
        if (++image.counter <= 0) continue;
        // From alpha 0 the ten steps reach 60 at size 113 and 20 at other sizes; losing 1 an
        // update, the record is dark at update 70 or 30. Reach grows by a factor, so a reach of 0
        // would stay 0.
        if (image.counter <= 10)
            image.alpha = Short(image.alpha + (m_size == 113.0f ? 6 : 2));
        else
            Out(image.alpha, 1);
        image.reach *= 1.07f;
    }
}

void CEffectPrim::ProcessPrim112() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // The angle serves as the phase of the swell: scale is rebuilt from it between 1 and 2,
        // one cycle per 360 updates, and whatever scale was stored before is overwritten.
        Turn(image.value, 1);
        image.scale = 1.5f + 0.5f * SinDeg(image.value);
    }
}

void CEffectPrim::ProcessPrim114() {
    FollowOwner();
    PrimImage& image = m_images[0];
    // The test comes before the step, so an odd alpha ends at 141, not 140. Record 0 is worked on
    // without looking at its active field.
    if (image.alpha < 140) image.alpha = Short(image.alpha + 2);
    image.tilt = ownerenvelopes::InTurn(image.tilt + 1);
    image.value = ownerenvelopes::InTurn(image.value + 1);
}

void CEffectPrim::ProcessPrim26() {
    FollowOwner();
    PrimImage& image = m_images[0];
    // InTurn is needed since kind 14 turns backwards: 0 - 1 becomes 359, which Turn would leave at
    // -1.
    if (image.active == 1) image.value = ownerenvelopes::InTurn(image.value + (image.values[4] == 14.0f ? -1 : 1));
    static_cast<void>(AdvanceFrameCount());
}

void CEffectPrim::ProcessPrim39() {
    FollowOwner();
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        const float kind = image.values[4];
        // Kinds 10 to 12 turn value and leave tilt alone, and only 10 also changes reach. Kind 2
        // tilts by 1, and the remaining kinds tilt by 3, with kind 4 turning value by 6 as well.
        const bool slowTurn = kind == 10.0f || kind == 11.0f || kind == 12.0f;
        if (kind == 4.0f) Turn(image.value, 6);
        if (slowTurn) Turn(image.value, 3);
        if (kind == 2.0f) {
            Turn(image.tilt, 1);
        } else if (kind == 10.0f) {
            // Swells on one half of its turn and shrinks on the other.
            image.reach += image.value > 180 ? 0.3f : -0.3f;
        } else if (!slowTurn) {
            Turn(image.tilt, 3);
        }
    }
}

void CEffectPrim::ProcessPrim81() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active == 0) continue;
        ++image.counter;
        if (image.reach < 10.0f) image.reach *= 1.02f;
        if (image.counter > 500 && image.alpha > 0) --image.alpha;
        // Here scale is the turning speed in degrees per update. The sum is cut to a whole number
        // each time, so no fraction carries over: spin 10 with scale 2.7 goes to 12, then 14.
        int32_t spun = TruncToInt32(static_cast<float>(image.spin) + image.scale);
        image.spin = Short(spun > 359 ? ownerenvelopes::InTurn(spun) : spun);
    }
}

void CEffectPrim::ProcessPrim77() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        const int32_t turned = TruncToInt32(static_cast<float>(image.value) + image.values[1]);
        // The step comes from the record and may exceed a full turn, so the excess is removed by
        // InTurn, which copes with several turns at once.
        image.value = Short(turned >= 360 ? ownerenvelopes::InTurn(turned) : turned);
    }
}

void CEffectPrim::ProcessPrim73() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        image.tilt = std::max<int16_t>(image.tilt, 0);
        if (image.value > 359) image.value = ownerenvelopes::InTurn(image.value);
        // From alpha 0 the eight steps of fade-in just reach 40 or 80. The fade then runs 80, 50,
        // 20 and below 0, which switches the record off at update 11; one at 40 goes at update 10.
        if (image.counter > 8) {
            image.alpha = Short(image.alpha - 30);
            if (image.alpha < 0) {
                image.alpha = 0;
                image.active = 0;
            }
        } else if (image.angle != 0) {
            In(image.alpha, 5, 40);
        } else {
            In(image.alpha, 10, 80);
        }
    }
}

void CEffectPrim::ProcessPrim75() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        // values[0] is a second clock that decides when the fade starts, apart from the counter
        // that limits the fade-in. With both starting at 0, alpha rises to 25 (small) or 35 and
        // begins to fall on the 11th update.
        image.values[0] += 1.0f;
        if (image.values[0] > 10.0f) {
            image.alpha = Short(image.alpha - 2);
            if (image.alpha < 0) {
                image.alpha = 0;
                image.active = 0;
            }
        }
        const bool small = image.marks[0] == 1;
        image.reach += small ? 1.0f : 2.0f;
        if (image.scale < (small ? 2.0f : 4.0f)) image.scale += small ? 0.2f : 0.4f;
        if (image.counter <= (small ? 5 : 7)) image.alpha = Short(image.alpha + 5);
    }
}

void CEffectPrim::ProcessPrim48() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        Turn(image.spin, image.values[0] == 1.0f ? 4 : 2);
        // Swings between 10 and 30, over 90 updates when spin steps by 4 and 180 when it steps by
        // 2.
        image.scale = 20.0f + 10.0f * SinDeg(image.spin);
    }
}

void CEffectPrim::ProcessPrim64() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        Turn(image.spin, 1);
        // angle is not a direction here but the count after which the record fades.
        if (image.counter > image.angle) Out(image.alpha, 2);
        float height = 0.65f * image.scale + 0.35f * image.scale * SinDeg(image.spin);
        // The height swings between 0.3 and 1.0 of scale, and this factor lets it rise from almost
        // nothing. The sine is nearly 1 at 89, so dropping the factor at 90 makes no visible jump.
        if (image.counter <= 89) height *= SinDeg(image.counter);
        image.values[2] = height;
        if (image.values[3] == 4.0f) {
            // The blue of a style-4 box runs up and down between 0 and 200.
            const bool down = image.values[6] == 1.0f;
            image.values[5] += down ? -1.0f : 1.0f;
            if (image.values[5] >= 200.0f) {
                image.values[5] = 200.0f;
                image.values[6] = 1.0f;
            } else if (image.values[5] <= 0.0f) {
                image.values[5] = 0.0f;
                image.values[6] = 0.0f;
            }
        }
    }
}

void CEffectPrim::ProcessPrim89() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        const float kind = image.values[4];
        // From alpha 0, kinds 2 and 6 peak at 100 and are dark at update 45, kind 3 peaks at 60
        // and is dark at 71, and the others peak at 200 and are dark at 26. The first group widens
        // by a fixed amount, the others by 15% of their reach.
        if (kind == 2.0f || kind == 6.0f || kind == 3.0f) {
            const bool slow = kind == 3.0f;
            if (image.counter <= 10) image.alpha = Short(image.alpha + (slow ? 6 : 10));
            if (image.counter >= 12) Out(image.alpha, slow ? 1 : 3);
            image.reach += 3.0f;
        } else {
            if (image.counter <= 10) image.alpha = Short(image.alpha + 20);
            if (image.counter >= 13) Out(image.alpha, 15);
            image.reach *= 1.15f;
        }
    }
}

void CEffectPrim::ProcessPrim93() {
    for (PrimImage& image : m_images) {
        if (image.active == 0) continue;
        ++image.counter;
        if (image.counter <= 180) {
            image.alpha = Short(image.alpha + 1);
            image.value = Short(image.value + 1);
        } else if (image.counter <= 360) {
            image.alpha = Short(image.alpha - 1);
            image.value = Short(image.value + 1);
        }
        // Applied on every update, so a high start flattens the peak: from 100, alpha reaches 250
        // at update 150, holds to 180 and is down to 70 at 360.
        image.alpha = std::clamp<int16_t>(image.alpha, 0, 250);
        if (image.tilt > 359) image.tilt = ownerenvelopes::InTurn(image.tilt);
    }
}

void CEffectPrim::ProcessPrim103() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        Turn(image.value, 3 + ClientRand() % 3);
        const int8_t kind = image.marks[5];
        const int32_t fadeAfter = kind == 1 ? 120 : 60;
        // Kind 10 never fades here. From alpha 0 the others hold 40 and are dark at update 160 for
        // kind 1, at 100 otherwise.
        if (kind != 10 && image.counter > fadeAfter) Out(image.alpha, 1);
        if (image.counter <= 40) image.alpha = Short(image.alpha + 1);
    }
}

void CEffectPrim::ProcessPrim44() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        image.reach += image.values[0];
        // Counts 1 to 10 take the other branch, so a record starting at alpha 0 stays dark for ten
        // updates while its reach already grows. It then peaks at 150 and is dark at 50, or at 80
        // and dark at 36 with the smaller step.
        if (image.counter >= 11 && image.counter <= 20) {
            image.alpha = Short(image.alpha + (image.marks[1] == 24 && IsMinEffectMode() ? 8 : 15));
        } else {
            image.alpha = Short(image.alpha - 5);
            if (image.alpha < 1) image.alpha = 0;
        }
    }
}

void CEffectPrim::ProcessPrim69() {
    for (PrimImage& image : m_images) {
        if (image.active == 0) continue;
        if (++image.counter <= 0) continue;
        const float kind = image.values[4];
        // From alpha 0, kind 5 peaks at 160 and is dark at update 100. Kind 2 peaks at 10 and the
        // rest at 40, and both are dark at 15.
        if (kind == 5.0f) {
            if (image.counter <= 20)
                image.alpha = Short(image.alpha + 8);
            else
                image.alpha = Short(image.alpha - 2);
        } else {
            const bool faint = kind == 2.0f;
            if (image.counter <= 5)
                image.alpha = Short(image.alpha + (faint ? 2 : 8));
            else
                image.alpha = Short(image.alpha - (faint ? 1 : 4));
        }
        if (image.alpha < 0) image.alpha = 0;
        // Only x and z: the second point keeps the height the effect gave it.
        image.points[1].x = image.points[0].x + CosDeg(image.value) * image.reach;
        image.points[1].z = image.points[0].z + SinDeg(image.value) * image.reach;
    }
}

void CEffectPrim::ProcessPrim62() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        Turn(image.value, 5);
        // The angle field holds the kind. Kind 1 fades and widens after 20 updates, kind 2 widens
        // after 12 and fades after 50, and kind 3 has no fade at all; any other kind lasts until
        // 1400.
        const int16_t kind = image.angle;
        image.spin = std::min<int16_t>(Short(image.spin + 3), kind == 2 ? 180 : 120);
        if (kind == 2) {
            if (image.counter > 50) Out(image.alpha, 1);
            if (image.counter > 12) image.reach += 0.1f;
        } else if (kind == 1 && image.counter > 20) {
            Out(image.alpha, 2);
            image.reach += 0.1f;
        }
        if (kind != 3 && image.counter > 1400) Out(image.alpha, 3);
        if (image.counter <= 11) {
            if (kind == 2)
                image.alpha = Short(image.alpha + 1);
            else
                In(image.alpha, 10, 250);
        }
    }
}

void CEffectPrim::ProcessPrim61() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t old = image.counter++;
        // The old count matters: a record with marks[0] of 1 takes its heading from the carrier
        // until its count has passed 0, then spins on by itself. With the carrier at 120 it goes
        // 30, 40, 50. Other records are aimed at the carrier's direction plus 270 on every update.
        const int32_t turned =
            old > 0 && image.marks[0] == 1 ? image.value + 10 : ownerenvelopes::CarrierDirection(*this) + 270;
        image.value = ownerenvelopes::InTurn(turned);
        if (image.counter < 10 && image.alpha < 100) image.alpha = Short(image.alpha + 20);
        if (image.counter > 26) {
            image.values[0] += 0.1f;
            if (image.alpha > 0) image.alpha = Short(std::max(0, image.alpha - 6));
        }
    }
}

void CEffectPrim::ProcessPrim104() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        // Redone on every update so that the record keeps behind a carrier that turns.
        ownerenvelopes::FaceAwayFromCarrier(*this, image, 5.0f);
        if (image.counter <= 50 && image.alpha < 120) image.alpha = Short(image.alpha + 5);
    }
}

void CEffectPrim::ProcessPrim105() {
    FollowOwner();
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        // Only the first two records tilt; the others just face away and fade in to 40.
        if (k < 2) image.tilt = ownerenvelopes::InTurn(image.tilt + 1);
        ownerenvelopes::FaceAwayFromCarrier(*this, image, 5.0f);
        if (image.alpha < 40) image.alpha = Short(image.alpha + 5);
    }
}

void CEffectPrim::ProcessPrim106() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        // The cycle runs before the cap below, and the cap has the last word: it allows 56 at
        // update 31, 4 at 44 and 0 from 45 on, even when the cycle has just put alpha back to 10.
        if (image.values[1] < 90.0f) {
            image.values[1] += 1.0f;
            In(image.alpha, 10, 60);
        } else {
            image.values[1] = 0.0f;
            image.alpha = 10;
        }
        // The ring is gone by update 45.
        if (image.counter > 30) image.alpha = Short(std::max(0, std::min<int32_t>(image.alpha, (45 - image.counter) * 4)));
        image.tilt = ownerenvelopes::InTurn(image.tilt + 1);
        ownerenvelopes::FaceAwayFromCarrier(*this, image, 1.0f);
    }
}

void CEffectPrim::ProcessPrim76() {
    FollowOwner();
    const int32_t player = ownerenvelopes::PlayerDirection();
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        image.tilt = ownerenvelopes::InTurn(image.tilt + 1);
        ++image.counter;
        // All records read the angle of record 1, whether that one is active or not: 115 gives -9
        // and 215 gives -26.
        image.values[0] = -9.0f - static_cast<float>(m_images[1].angle - 115) * 0.17f;
        image.spin = Short(TruncToInt32(20.0f + 20.0f * SinDeg(image.tilt)));
        // Even and odd records stand 90 degrees apart and turn with the player: at 300 they face
        // 75 and 345.
        image.value = ownerenvelopes::InTurn(player + (k % 2 == 0 ? 135 : 45));
    }
}

void CEffectPrim::ProcessPrim91() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (++image.counter <= 0) continue;
        if (image.counter <= 25) image.alpha = Short(image.alpha + 2);
        // From alpha 0 the record climbs to 50 by update 25, holds until 70 and is dark at 95.
        if (image.counter > 70) Out(image.alpha, 2);
        image.alpha = std::max<int16_t>(image.alpha, 0);
        image.reach *= 1.01f;
        const int32_t wobble = ClientRand() % 2 == 0 ? 2 : 1;
        image.tilt = ownerenvelopes::InTurn(image.tilt + wobble);
        image.value = ownerenvelopes::InTurn(TruncToInt32(static_cast<float>(image.value) + image.values[1]));
    }
}
