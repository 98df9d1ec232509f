// Small points of light, leaves and drops that drift about their owner: each
// mote is steered by angle pairs that sweep between random targets, rises or
// falls at a steady rate, and is put back near the centre when it leaves its
// band.
#include <algorithm>
#include <cmath>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"
#include "effect/effectprim_util.h"
#include "effect/mapeffecttool.h"
#include "effect/teveffect.h"

using billboard::PairSin;
using billboard::Short;
using billboard::WanderPairs;

namespace {

// On this map the fireflies roam twice as far.
constexpr const char* kWideFireflyMap = "ecl_fild01.rsw";

// A mote of a four-mote record: its point, the pairs that steer it in x and
// z, and the signs of its drift.
struct Mote {
    // Index into PrimImage::points. The tables visit the points in the order 2, 0, 3, 1, so a
    // mote's number in a loop is not its point's index; per-mote bytes such as marks[1 + m] go by
    // the mote's number.
    int32_t point;
    int32_t pairX, pairZ;
    float signX, signZ;
};
// A (points[2]), B (points[0]), C (points[3]), D (points[1]).
constexpr Mote kFourMotes[4] = {{2, 0, 1, 1, 1}, {0, 2, 3, -1, -1}, {3, 4, 5, 1, -1}, {1, 6, 7, -1, 1}};
// Same points and pairs as kFourMotes; only the z sign of the first mote and the x sign of the
// second are flipped.
constexpr Mote kFallingMotes[4] = {{2, 0, 1, 1, -1}, {0, 2, 3, 1, -1}, {3, 4, 5, 1, -1}, {1, 6, 7, -1, 1}};

// Moves the mote over the ground only and leaves its height to the caller. Callers pass motes
// whose pairs lie in the range they gave WanderPairs.
void Drift(PrimImage& image, const Mote& mote, float rate) {
    C3dVector& p = image.points[mote.point];
    p.x += mote.signX * rate * PairSin(image, mote.pairX);
    p.z += mote.signZ * rate * PairSin(image, mote.pairZ);
}

// The distance from the centre as these motes measure it: |x| once it is
// at least `limit`, else |z|.
float Spread(const C3dVector& p, float limit) { return std::fabs(p.x) >= limit ? std::fabs(p.x) : std::fabs(p.z); }
// The spreading motes take |x| only once it is past `limit`.
float SpreadPast(const C3dVector& p, float limit) { return std::fabs(p.x) > limit ? std::fabs(p.x) : std::fabs(p.z); }

// The count includes `from` itself: Rand(35, -17) gives whole numbers from -17 to 17.
float Rand(int32_t count, int32_t from) { return static_cast<float>(effectprim::RandomFrom(count, from)); }

// A twinkle: a rare blink dims the mote for 90 updates, then it brightens
// again until the blink byte runs out.
void Twinkle(int8_t& brightness, int8_t& blink, int32_t chance) {
    // Zero means no blink is running. One starts with a chance of 1 in `chance`, and only above
    // 100, so a mote that is still lighting up does not blink.
    if (blink == 0) {
        if (brightness > 100 && ClientRand() % chance == 0) blink = 1;
        return;
    }
    blink = static_cast<int8_t>(blink + 1);
    // From 120, steps of 6 reach 0 after 20 updates and the mote stays dark until the byte passes
    // 90. The 29 updates from 91 to 119 then give back up to 116.
    if (blink <= 90)
        brightness = static_cast<int8_t>(std::max(0, brightness - 6));
    else
        brightness = static_cast<int8_t>(std::min(120, brightness + 4));
    // Going back to 0 here ends the blink and keeps the signed byte from running past 127.
    if (blink >= 119) blink = 0;
}

// Stops at 120, the same ceiling Twinkle uses, within the 127 a signed byte can hold.
void Brighten(int8_t& brightness) {
    if (brightness < 120) brightness = static_cast<int8_t>(brightness + 1);
}

}  // namespace

// marks[0] picks the motion: 14 falls and drifts, 16 falls straight down, 15 drifts at a constant
// height until it strays, and the other kinds rise. Negative y is up, so falling adds the record's
// scale to y and rising subtracts it.
void CEffectPrim::ProcessPrim29() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        WanderPairs(image, 0, 7, 3.0f, 2.0f);
        const int8_t kind = image.marks[0];
        const float s = image.scale;
        for (int32_t m = 0; m < 4; ++m) {
            const Mote& mote = kind == 14 ? kFallingMotes[m] : kFourMotes[m];
            C3dVector& p = image.points[mote.point];
            if (kind == 14) {
                // A mote put back at exactly -40 first falls one step; it starts to drift on the
                // next update, once it is below that height.
                if (p.y > -40.0f) Drift(image, mote, 0.1f);
                if (p.y > 0.0f) p = {0.0f, -40.0f, 0.0f};
                p.y += s;
            } else if (kind == 16) {
                if (p.y > 0.0f) p = {Rand(35, -17), -40.0f, 0.0f};
                p.y += s;
            } else if (kind == 15) {
                Drift(image, mote, 0.1f);
                if (SpreadPast(p, 9.0f) > 10.0f) {
                    int8_t& fade = image.marks[1 + m];
                    // Counts the updates spent outside the band in steps of 5. From 0 the 24th
                    // step makes 120, which clears the byte and puts the mote back at the centre;
                    // until then it goes on drifting.
                    const int32_t next = fade + 5;
                    fade = static_cast<int8_t>(next > 119 ? 0 : next);
                    if (next > 119) p.x = p.z = 0.0f;
                }
            } else {
                // Above y 0 the mote drifts; while it is still at or below that level it climbs
                // straight up.
                if (p.y < 0.0f) Drift(image, mote, 0.15f);
                const float top = kind == 11 && m == 0 ? -50.0f : -30.0f;
                if (p.y < top) {
                    // Restarting 0 to 99 below the zero level spreads the motes out in time: at a
                    // scale of 0.5, one put at 50 needs 100 updates to come up again.
                    p.y = Rand(100, 0);
                    p.x = kind == 11 ? Rand(15, -8) : 0.0f;
                    p.z = kind == 11 ? Rand(15, -8) : 0.0f;
                }
                p.y -= s;
            }
        }
    }
}

// Motes rise through a low band and re-enter at its foot once they are above -8. FollowOwner is
// not called here.
void CEffectPrim::ProcessPrim80() {
    effectprim::TakeCameraAngles(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        WanderPairs(image, 0, 7, 1.0f, 1.0f);
        for (const Mote& mote : kFourMotes) {
            C3dVector& p = image.points[mote.point];
            if (p.y < 0.0f) Drift(image, mote, 0.01f);
            if (p.y < -8.0f) {
                // The long side of the strip spans -12 to 12 or -22 to 22, the short side -5 to 5.
                // marks[11] lays the long side along z instead of x. Separate statements fix the
                // order of the three draws, whichever way the strip lies.
                const float x = image.marks[12] != 0 ? Rand(25, -12) : Rand(45, -22);
                const float y = Rand(30, 0);
                const float z = Rand(11, -5);
                p = image.marks[11] == 1 ? C3dVector{z, y, x} : C3dVector{x, y, z};
            }
            p.y -= image.scale;
        }
    }
}

// Animates one mote a record, points[2]. From an alpha of 0, 29 updates of +5 reach 145, and steps
// of -2 then bring it to 0 in 73 more.
void CEffectPrim::ProcessPrim96() {
    effectprim::TakeCameraAngles(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        image.alpha = static_cast<int16_t>(std::max(0, image.alpha + (n >= 30 ? -2 : 5)));
        WanderPairs(image, 0, 1, 3.0f, 2.0f);
        if (image.points[2].y < 0.0f) Drift(image, kFourMotes[0], 0.03f);
        image.points[2].y -= image.scale;
    }
}

// Three motes part vertically: points[2] rises, points[0] sinks and points[3] keeps its height.
// Each drifts only while it is above y 0, and the third drifts a fifth faster.
void CEffectPrim::ProcessPrim111() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        WanderPairs(image, 0, 5, 3.0f, 2.0f);
        for (int32_t k = 12; k <= 14; ++k) {
            // From 0, nine updates raise these three values to 180. They hold until update 30,
            // then lose 3 an update and reach 0 at update 90.
            if (n <= 9) image.values[k] += 20.0f;
            if (n > 30) image.values[k] = std::max(0.0f, image.values[k] - 3.0f);
        }
        const float s = image.scale;
        if (image.points[2].y < 0.0f) Drift(image, kFourMotes[0], s);
        image.points[2].y -= s;
        if (image.points[0].y < 0.0f) Drift(image, kFourMotes[1], s);
        image.points[0].y += s;
        if (image.points[3].y < 0.0f) Drift(image, kFourMotes[2], 1.2f * s);
    }
}

void CEffectPrim::ProcessPrim123() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        if (n <= 49) image.alpha = Short(image.alpha + 5);
        // `value` is the update after which the fade begins. Should it be below 49, the rise and
        // the fall cancel until the rise ends.
        if (n > image.value) image.alpha = Short(image.alpha - 5);
        WanderPairs(image, 0, 1, 1.0f, 1.0f);
        image.points[0].x += 0.1f * PairSin(image, 0);
        image.points[0].z += 0.1f * PairSin(image, 1);
        billboard::TurnFloat(image.values[8], 1.0f);
        image.spin = billboard::Turn(image.spin, 1);
    }
}

void CEffectPrim::ProcessPrim130() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    // Done in a loop of its own because the single mode leaves the main loop early; here the
    // records behind it, and inactive ones, still count.
    for (PrimImage& image : m_images) ++image.counter;
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const bool single = image.marks[0] == 1;
        const float e = single ? 0.03f : 0.05f;
        Brighten(image.marks[11]);
        if (!single)
            for (int32_t k = 12; k <= 14; ++k) Brighten(image.marks[k]);
        WanderPairs(image, 0, 7, 3.0f, 2.0f);
        C3dVector& a = image.points[2];
        if (single) {
            // The single mote only bobs in height. Its x and z stay put, so it normally fades
            // through the counter test below rather than by straying.
            a.y += e * PairSin(image, 0);
        } else {
            a.x += e * PairSin(image, 0);
            a.z += e * PairSin(image, 1);
        }
        // Spread reaches the limit as soon as |x| or |z| does, so the band is a square: (25, 25)
        // is still inside although it is about 35 from the centre.
        if (Spread(a, 30.0f) >= 30.0f || (single && image.counter > 3000)) {
            // Brighten has already added 1 in this update, so the net loss is 1: a mote at 120
            // goes to 118, then 117, and reaches 1 after 118 updates.
            image.marks[11] = static_cast<int8_t>(std::max(-128, image.marks[11] - 2));
            if (image.marks[11] <= 1) {
                if (single) {
                    // Without this reset the counter would stay past 3000 and the mote would never
                    // brighten again.
                    image.counter = 0;
                    a = {};
                } else {
                    // The move waits until the mote is all but dark, so the jump is not seen.
                    // Height is kept.
                    a.x = Rand(31, -15);
                    a.z = Rand(31, -15);
                }
            }
        } else {
            Twinkle(image.marks[11], image.marks[7], single ? 20 : 125);
        }
        // This leaves the loop over the records, not just this record's remaining motes.
        if (single) break;  // the single mode animates one mote only
        for (int32_t m = 1; m < 4; ++m) {
            const Mote& mote = kFourMotes[m];
            C3dVector& p = image.points[mote.point];
            int8_t& brightness = image.marks[11 + m];
            const float limit = m == 1 ? 30.0f : 31.0f;
            // Unlike the first mote, these stand still once outside the band, and a blink under
            // way pauses until they have been moved back in.
            if (Spread(p, limit) < limit) {
                Drift(image, mote, e);
                Twinkle(brightness, image.marks[7 + m], 125);
            } else {
                brightness = static_cast<int8_t>(std::max(-128, brightness - 2));
                if (brightness <= 1) {
                    p.x = Rand(31, -15);
                    p.z = Rand(31, -15);
                }
            }
        }
    }
}

// Carries one point round a circle of radius `r`, with a sway from three pairs added to x, y and
// z. marks[0] sets how fast it turns. The result is true whether or not the record is active.
bool CEffectPrim::ProcessPrim32() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    PrimImage& image = m_images[0];
    if (image.active != 1) return true;
    const int32_t n = ++image.counter;
    if (n <= 200) image.alpha = Short(image.alpha + 1);
    WanderPairs(image, 0, 2, 1.0f, 1.0f);
    const int8_t mode = image.marks[0];
    float& turn = image.values[6];
    if (mode == 0 || mode > 19) {
        turn += 1.0f;
    } else if (mode >= 10) {
        // Mode 10 steps on every update, mode 12 on every third and mode 19 on every tenth. The
        // divisor is at least 1 in this branch.
        const bool onStep = n % (mode - 9) == 0;
        if (m_variant == 1) {
            if (onStep) turn += 15.0f;
            // From 0 the height takes about 300 updates to climb to -30, while the reach gains
            // 0.02 an update up to 10.
            image.values[7] = std::max(-30.0f, image.values[7] - 0.1f);
            image.reach = std::min(10.0f, image.reach + 0.02f);
        } else {
            if (onStep) turn += 1.0f;
            image.reach = 6.0f;
            image.values[7] = -15.0f;
        }
    } else if (mode >= 1) {
        if (n % 2 == 0) turn += 1.0f;
    }
    // One subtraction is enough, as no branch adds more than 15 in an update.
    if (turn >= 360.0f) turn -= 360.0f;
    float s = mode >= 1 && mode <= 19 ? 0.5f : 1.0f;
    float r = 7.0f;
    // This overrides both the sway and the radius chosen from the mode.
    if (image.values[10] == 1.0f) {
        s = 0.7f;
        r = 5.5f;
    }
    const int32_t t = TruncToInt32(turn);
    // At a turn of 90 the circle gives x = r and z = 0; pair 2 sways the height around values[7].
    image.points[0] = {s * PairSin(image, 0) + r * SinDeg(t), s * PairSin(image, 2) + image.values[7],
                       s * PairSin(image, 1) + r * CosDeg(t)};
    billboard::TurnFloat(image.values[8], static_cast<float>(5 + ClientRand() % 5));
    return true;
}

// Each firefly brightens, fades after `value` updates, and is moved and started again once dark.
// The whole part of values[7] is its kind, which sets the brightening, the drift and where it
// reappears. From 99 up, only values[8] still turns.
void CEffectPrim::ProcessPrim33() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t kind = TruncToInt32(image.values[7]);
        if (kind < 99) {
            const int32_t n = ++image.counter;
            // Steps marks[0] through 0 to 5, one step every 14 updates, so a full cycle takes 84.
            if (image.marks[2] == 23 && n % 14 == 0) image.marks[0] = static_cast<int8_t>((image.marks[0] + 1) % 6);
            int32_t rise = 0;
            if (kind == 0)
                rise = n < 80 && image.values[6] > m_pos.y ? 2 : 0;
            else if (kind == 2 || kind == 5)
                rise = n < 80 ? 2 : 0;
            else if (kind == 3)
                rise = n < 170 ? 1 : 0;
            else if (kind >= 11 && kind <= 14)
                rise = n < 70 ? 1 : 0;
            else
                rise = n < 80 ? 3 : 0;
            // With a late enough fade, the last case adds 3 on 79 updates and peaks at 237 from 0;
            // kinds 11 to 14 peak at 69.
            image.alpha = Short(image.alpha + rise);
            if (n > image.value) {
                image.alpha = Short(image.alpha - 1);
                if (image.alpha <= 0) {
                    // The firefly goes out and lights up again elsewhere.
                    image.alpha = 0;
                    // Starting at 300 is past the 80 updates in which kind 0 may brighten, so it
                    // stays dark for this round.
                    image.counter = kind == 0 && m_pos.y > image.values[6] ? 300 : 0;
                    C3dVector& p = image.points[0];
                    if (kind == 0 || kind == 2 || kind == 5 || kind == 3) {
                        // -150 to 149 on each axis; the owner-relative place becomes a world place
                        // when m_pos is added below.
                        p.x = Rand(300, -150);
                        p.z = Rand(300, -150);
                    } else {
                        // Asked only here: most updates relight no firefly,
                        // and the map's name is a message to the game mode.
                        const bool wide = IsCurrentEffectMap(kWideFireflyMap);
                        // 25 to 224, or to 424 on the wide map, with the sign drawn separately, so
                        // on neither axis does it land closer than 25.
                        p.x = Rand(wide ? 400 : 200, 25);
                        if (ClientRand() % 2 == 0) p.x = -p.x;
                        p.z = Rand(wide ? 400 : 200, 25);
                        if (ClientRand() % 2 == 0) p.z = -p.z;
                    }
                    p.x += m_pos.x;
                    p.z += m_pos.z;
                    if (kind == 3) {
                        const float ground = effectprim::GroundHeightAt(p.x, p.z);
                        // Places it 20 to 24 above the ground. Without a map the height is
                        // infinite, and the test keeps that out of y.
                        if (std::isfinite(ground)) p.y = ground - 20.0f - Rand(5, 0);
                    }
                }
            }
            WanderPairs(image, 0, 1, 1.0f, 1.0f);
            float r = 0.05f;
            if (kind == 3) r = 0.015f;
            if (kind == 5) r = 0.035f;
            if (kind == 4)
                image.points[0].x += 0.2f * std::fabs(PairSin(image, 0));
            else
                image.points[0].x += r * PairSin(image, 0);
            image.points[0].z += (kind == 4 ? 0.05f : r) * PairSin(image, 1);
        }
        billboard::TurnFloat(image.values[8], 1.0f);
    }
}

// Four motes circle the centre at radius 20, one degree an update, so a round takes 360 updates.
void CEffectPrim::ProcessPrim27() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        WanderPairs(image, 0, 1, 1.0f, 1.0f);
        for (int32_t m = 0; m < 4; ++m) {
            float& h = image.values[4 + m];
            h -= 1.0f;
            if (h < 0.0f) h += 360.0f;
            const Mote& mote = kFourMotes[m];
            C3dVector& p = image.points[mote.point];
            const int32_t whole = TruncToInt32(h);
            // x and z are set afresh from the heading, so the drift below is an offset from the
            // circle for this update and does not add up.
            p.x = 20.0f * SinDeg(whole);
            p.z = 20.0f * CosDeg(whole);
            // The temporary mote keeps its point and signs but uses pairs 0 and 1, the only ones
            // swept here.
            if (p.y < 0.0f) Drift(image, {mote.point, 0, 1, mote.signX, mote.signZ}, 2.5f);
        }
    }
}

// Three points fly in straight lines, each with its azimuth in values[4 * m] and its elevation two
// entries further on. Nothing steers them after the start.
void CEffectPrim::ProcessPrim115() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    constexpr int32_t kShooters[3] = {2, 0, 3};
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        const float s = image.scale;
        for (int32_t m = 0; m < 3; ++m) {
            const int32_t azimuth = TruncToInt32(image.values[4 * m]);
            const int32_t elevation = TruncToInt32(image.values[4 * m + 2]);
            C3dVector& p = image.points[kShooters[m]];
            // An elevation of 90 sends the whole step upwards; at 0 with an azimuth of 90 it all
            // goes to +x.
            p.y -= SinDeg(elevation) * s;
            p.x += SinDeg(azimuth) * CosDeg(elevation) * s;
            p.z += CosDeg(azimuth) * CosDeg(elevation) * s;
        }
        if (n > 25) {
            // `s` was read earlier, so the slowing shows from the next update. The path closes in
            // on 35 times the first scale: 26 full steps, then 0.9, 0.81 and so on, adding 9.
            image.scale *= 0.9f;
            for (int32_t k = 12; k <= 14; ++k) image.values[k] = std::max(0.0f, image.values[k] - 6.0f);
        }
    }
}

// Puffs rise and move outwards along a heading drawn at their first update. From 0, alpha reaches
// 135 at update 10, then loses 3 an update until the record switches itself off.
void CEffectPrim::ProcessPrim59() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    // Indexed by the record's number, so kImageCount must not exceed four.
    constexpr int32_t kNumbers[4] = {36, 29, 22, 15};
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        // A counter that starts below zero delays the record: from -10 its first visible work is
        // at update 1, eleven updates later.
        if (n <= 0) continue;
        image.spin = billboard::Turn(image.spin, -5);
        if (n == 1) {
            image.value = static_cast<int16_t>(effectprim::RandomFrom(360, 0));
        } else if (n <= 10) {
            image.alpha = Short(image.alpha + 15);
        } else {
            image.alpha = Short(image.alpha - 3);
            if (image.alpha < 0) {
                image.alpha = 0;
                image.active = 0;
            }
            // marks[0] is 1 on just two updates for each record, 35 and 36 for the first, and 0 on
            // the others in this phase.
            if (image.marks[1] == 1) image.marks[0] = n == kNumbers[k] || n == kNumbers[k] - 1 ? 1 : 0;
        }
        image.points[0].y -= image.values[2];
        image.points[0].x += CosDeg(image.value) * image.values[1];
        image.points[0].z += SinDeg(image.value) * image.values[1];
    }
}

void CEffectPrim::ProcessPrim94() {
    effectprim::TakeCameraAngles(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        const float s = image.scale;
        if (n <= 90) {
            image.points[2].x += CosDeg(image.tilt) * s;
            image.points[2].z += SinDeg(image.tilt) * s;
            // Half a sine wave over 90 updates: the point is highest, 50 times the scale above
            // points[0], at update 45 and back level with it at 90.
            image.points[2].y = image.points[0].y - 50.0f * s * SinDeg(2 * n);
        }
        if (n <= 25) image.alpha = Short(image.alpha + 2);
        // From 0, alpha has reached 50 by update 25; fading from update 71 brings it to 0 at
        // update 120.
        if (n > 70) image.alpha = static_cast<int16_t>(std::max(0, image.alpha - 1));
    }
}

void CEffectPrim::ProcessPrim109() {
    effectprim::TakeCameraAngles(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t n = ++image.counter;
        if (n <= 10) image.values[13] += 20.0f;
        if (n > 170) image.values[13] = std::max(0.0f, image.values[13] - 5.0f);
        float& angle = image.points[1].x;
        // Whole division makes the speed grow by one degree every 30 updates, with no movement in
        // the first 29. Stopping at 359 keeps x from jumping back to its start.
        angle = std::min(359.0f, angle + static_cast<float>(n / 30));
        const int32_t whole = TruncToInt32(angle);
        // x runs from -30 to 29 in steps of one per 6 degrees, while y swings between -60 at 90
        // degrees and -20 at 270.
        image.points[2] = {static_cast<float>(whole / 6 - 30), -20.0f * SinDeg(whole) - 40.0f, 0.0f};
    }
}

// A drop falls by `reach` an update and fades within 10 of y 0; `spin` counts its landings here.
void CEffectPrim::ProcessPrim78() {
    for (PrimImage& drop : m_images) {
        if (drop.active != 1) continue;
        ++drop.counter;
        drop.tilt = billboard::Turn(drop.tilt, 2);
        drop.points[0].y += drop.reach;
        if (drop.points[0].y > -10.0f) {
            drop.alpha = Short(drop.alpha - 10);
            if (drop.alpha < 0) {
                // The drop lands; the first two landings start it again.
                drop.alpha = 0;
                drop.spin = Short(drop.spin + 1);
                if (drop.spin <= 2) {
                    // Starts again 110 to 159 up and within 50 of the centre on both axes.
                    drop.points[0] = {Rand(101, -50), -110.0f - Rand(50, 0), Rand(101, -50)};
                    drop.counter = 0;
                }
            }
        }
        if (drop.counter <= 60 && drop.alpha < 250) drop.alpha = static_cast<int16_t>(std::min(250, drop.alpha + 5));
    }
}

// The shared end of the sprite primitives' updates. When the flag is set, the roll is m_dirAngle
// less the camera's rotation: 90 with the camera at 30 gives 60. Without a camera it is m_dirAngle
// itself.
void CEffectPrim::SpriteTail(bool applyTimed) {
    if (m_flags & 0x20) {
        const CView* view = effectprim::PrimView();
        m_roll = m_dirAngle - (view ? view->m_rotation : 0.0f);
    }
    if (applyTimed) ApplyTimedValues();
    ShiftParts();
    AdvanceSpriteFrame();
}

void CEffectPrim::ProcessPrim124() {
    FollowOwner();
    PrimImage& image = m_images[0];
    if (image.active == 1) {
        WanderPairs(image, 0, 1, 3.0f, 2.0f);
        image.points[2].y -= image.scale;
        m_alpha = m_alpha < 3.0f ? 0.0f : m_alpha - 3.0f;
        image.points[2].x += 0.15f * PairSin(image, 0);
        image.points[2].z += 0.15f * PairSin(image, 1);
        // The mote's point becomes the sprite's place through m_offset. An inactive record leaves
        // m_offset alone, and m_pos is still set from it.
        m_offset = image.points[2];
    }
    m_pos = m_offset;
    SpriteTail(true);
}

void CEffectPrim::ProcessPrim40() {
    FollowOwner();
    PrimImage& leaf = m_images[0];
    if (leaf.active == 1) {
        WanderPairs(leaf, 0, 1, 3.0f, 2.0f);
        leaf.points[2].y += leaf.scale;
        // A nonzero marks[0] halves the sway on both axes.
        const bool slow = leaf.marks[0] != 0;
        leaf.points[2].x += (slow ? 0.12f : 0.24f) * PairSin(leaf, 0);
        leaf.points[2].z += (slow ? 0.15f : 0.3f) * PairSin(leaf, 1);
        // m_pos must be read here, before the end of the routine overwrites it with the leaf's own
        // place. A leaf below it restarts 200 higher, -150 to 149 to the side on x and z.
        if (leaf.points[2].y > m_pos.y)
            leaf.points[2] = {m_pos.x - 150.0f + Rand(300, 0), m_pos.y - 200.0f, m_pos.z - 150.0f + Rand(300, 0)};
        m_offset = leaf.points[2];
    }
    m_pos = m_offset;
    SpriteTail(true);
}
