// Camera-facing orbs, markers and tokens: an orb that wanders about its
// actor with a pulsing second square, an orb with satellite cards, a spiral
// column of turning squares, a bobbing marker with halos, falling tokens
// and framed shapes (ids 136, 138, 140, 145, 156, 157, 160), and the steps
// the camera-facing and ground shapes share.
#include <algorithm>
#include <cmath>
#include <limits>

#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "effect/effectprim.h"
#include "effect/effectprim_facing.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"

namespace effectprim {

// Updates and draws shapes built from flat squares that are turned to the camera. The Process
// methods first call FaceCamera, which leaves the two turning angles in the first two images, and
// then move and fade their image records. The Render methods lay out a square about the origin,
// let Billboard turn it by those stored angles and shift it to its anchor, and pass it to
// DrawLookQuad. An update therefore has to run before a draw, and the first two images carry the
// angles for the whole primitive even when they are not active themselves.
void FaceCamera(PrimImage (&images)[CEffectPrim::kImageCount]) {
    const CView* view = PrimView();
    const int32_t rotation = view ? Whole(view->m_rotation) : 0;
    const int32_t latitude = view ? Whole(view->m_latitude) : 0;
    // A latitude of 30 gives 420 and so 60, while 100 gives 350, which is kept. Without a view the
    // latitude counts as 0 and the tilt is 90.
    int32_t tilt = 450 - latitude % 360;
    if (tilt > 359) tilt -= 360;
    StoreIfChanged(images[0].angle, ToShort(IntoCircle(360 - static_cast<int64_t>(rotation))));
    StoreIfChanged(images[1].angle, ToShort(tilt));
}

// The second remainder is needed because the first keeps the sign: -10 becomes 350, and 370
// becomes 10. The 64-bit parameter lets callers add to a 32-bit angle without overflow.
int32_t IntoCircle(int64_t degrees) { return static_cast<int32_t>((degrees % 360 + 360) % 360); }

// Wraps like the whole-number version but keeps the fraction, so -30.5 becomes 329.5. Infinity and
// NaN become 0, so a broken phase cannot stay in a record.
float IntoCircle(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Saturates instead of wrapping: 40000 becomes 32767 and not a negative angle or alpha.
int16_t ToShort(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// Swings by 5 percent either way: a reach of 20 gives 21 at phase 90 and 19 at phase 270.
float BreathingSize(float reach, float phase) { return reach + SinDeg(Whole(phase)) * reach * 0.05f; }

// Puts four corners on a circle in the xz plane, so size is the distance from centre to corner and
// not a side. Angles may be negative or beyond a turn, since each is wrapped first.
Corners SquareAt(float size, int32_t a, int32_t b, int32_t c, int32_t d) {
    Corners out;
    const int32_t angles[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        const int32_t t = IntoCircle(static_cast<int64_t>(angles[i]));
        out[static_cast<size_t>(i)] = {size * CosDeg(t), 0.0f, size * SinDeg(t)};
    }
    return out;
}

// The turn must come before the shift; the other way round the quad would swing about the origin
// instead of turning in place.
void Billboard(Corners& corners, const CEffectPrim& prim, const C3dVector& anchor) {
    RotateQuadPoints(&corners[0], &corners[1], &corners[2], &corners[3], prim.m_images[0].angle,
                     prim.m_images[1].angle);
    for (C3dVector& corner : corners) corner = Plus(corner, anchor);
}

// Moves current one degree per call and keeps it within 0 to 359. A new target is drawn once the
// old one is passed; equal values take the falling branch, so 50 with target 50 becomes 49 and
// draws again. The tests on whole keep RandomFrom from being called with 0, and at the bottom a
// target of 359 sends the angle up again.
void Wander(float& current, float& target) {
    if (target > current) {
        current = std::min(current + 1.0f, 359.0f);
        if (current > target) {
            const int32_t whole = Whole(current);
            target = whole > 0 ? static_cast<float>(RandomFrom(whole, 0)) : 0.0f;
        }
    } else {
        current = std::max(current - 1.0f, 0.0f);
        if (current <= target) {
            const int32_t whole = Whole(current);
            target = whole > 0 ? static_cast<float>(359 - RandomFrom(whole, 0)) : 359.0f;
        }
    }
}

void AdvanceTextureFrame(PrimImage& image, int32_t frameCount) {
    image.values[1] += 1.0f;
    // Written as a negated test so that NaN also returns to 0. With 4 frames the sequence is 0, 1,
    // 2, 3, 0.
    if (!(image.values[1] < static_cast<float>(frameCount))) image.values[1] = 0.0f;
}

void DrawLookQuad(CEffectPrim& prim, int32_t* count, int32_t alpha, const Corners& corners, const C3dMatrix& view,
                  const QuadLook& look, float uLeft, float uRight) {
    // The slot is narrowed to int8_t further down, so a number above 127 is dropped here before it
    // could turn negative and name another slot.
    if (!prim.HasTextureSlot(look.texture) || look.texture > std::numeric_limits<int8_t>::max()) return;
    prim.DrawPrimQuad(count, static_cast<int16_t>(std::clamp(alpha, 0, 255)), corners[0], corners[1], corners[2],
                      corners[3], &view, look.blend, static_cast<int8_t>(look.texture), look.absolute, look.red,
                      look.green, look.blue, 0.0f, 1.0f, uLeft, uRight, look.depth);
}

}  // namespace effectprim

using namespace effectprim;

namespace {

// At 45 degrees a copy, 36 copies make four and a half turns of the spiral; the last one sits at a
// y shift of -70.
constexpr int32_t kColumnCopies = 36;

// Never lowers alpha: a value already at or above the ceiling is left alone, and 254 with step 2
// and ceiling 255 ends at 255.
void RampIn(int16_t& alpha, int32_t step, int32_t ceiling) {
    if (alpha < ceiling) alpha = ToShort(std::min(alpha + step, ceiling));
}

// The orb's place about its anchor: three wandering angles jitter it by
// `jitter`, the orbit angle turns it at `radius`.
void PlaceOrb(PrimImage& orb, float radius, float jitter) {
    // The first six values are three pairs of current angle and target. The pair at 0 drives x,
    // the one at 2 drives z and the one at 4 drives y.
    for (int i = 0; i < 6; i += 2) Wander(orb.values[i], orb.values[i + 1]);
    const int32_t orbit = Whole(orb.values[6]);
    // The result is an offset without m_pos in it, which is why the orb's quads are drawn with
    // absolute set to false.
    orb.points[0] = {SinDeg(Whole(orb.values[0])) * jitter + SinDeg(orbit) * radius,
                     SinDeg(Whole(orb.values[4])) * jitter + orb.values[7],
                     SinDeg(Whole(orb.values[2])) * jitter + CosDeg(orbit) * radius};
}

void TurnOrbit(PrimImage& orb) { orb.values[6] = IntoCircle(orb.values[6] + 1.0f); }

// The random part makes the breathing uneven, so orbs that started together drift apart.
void BreatheOrb(PrimImage& orb) {
    orb.values[8] = IntoCircle(orb.values[8] + 5.0f + static_cast<float>(RandomFrom(5, 0)));
}

// The breathing phase of the column and the marker: values outside a turn
// start again at 0.
float KeptPhase(PrimImage& image) {
    // The negated range test also catches NaN, for which both comparisons are false. The repaired
    // phase is stored, so a draw can change the record.
    if (!(image.values[8] >= 0.0f && image.values[8] <= 360.0f)) image.values[8] = 0.0f;
    return image.values[8];
}

QuadLook Look(int16_t blend, int32_t texture, bool absolute, uint8_t red, uint8_t green, uint8_t blue,
              uint8_t depth = 0) {
    return {blend, texture, absolute, red, green, blue, depth};
}

}  // namespace

// A counter that starts below 1 works as a delay, since nothing else happens to the image until it
// is positive. From alpha 0 the nine steps at counters 2 to 10 reach 90; fading starts at 101,
// reaches 0 at 190 and clears active at 191.
void CEffectPrim::ProcessPrim136() {
    FaceCamera(m_images);
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        if (image.counter <= 0) continue;
        image.spin = ToShort(IntoCircle(static_cast<int64_t>(image.spin) - 10));
        if (image.counter == 1) image.value = ToShort(RandomFrom(360, 0));
        if (image.counter >= 2 && image.counter <= 10) image.alpha = ToShort(image.alpha + 10);
        if (image.counter > 100) {
            if (image.alpha - 1 < 0)
                image.active = 0;
            else
                --image.alpha;
        }
    }
}

// Turns one square to the camera and repeats it along a spiral. The shifts are added after the
// turn, so the column stays upright in the world while its squares face the viewer.
void CEffectPrim::DrawQuadColumn(const C3dMatrix& view, int32_t* count, float sizeFactor, int32_t record,
                                 int16_t blend, uint8_t red, uint8_t green, uint8_t blue) {
    if (record < 0 || record >= kImageCount) return;
    PrimImage& image = m_images[record];
    const float r = image.reach;
    // The swing is 5 percent of the reach and does not grow with sizeFactor: reach 20 at factor 2
    // gives 40 plus or minus 1.
    const float size = sizeFactor * r + SinDeg(Whole(KeptPhase(image))) * r * 0.05f;
    Corners square = TurningSquare(size, image.spin);
    Billboard(square, *this, image.points[0]);
    for (int32_t n = 0; n < kColumnCopies; ++n) {
        // Adding the counter turns the whole spiral by one degree per update, as ProcessPrim136
        // counts up by one.
        const int32_t side = IntoCircle(45 * static_cast<int64_t>(n) + image.counter);
        const C3dVector shift{10.0f * CosDeg(side), -2.0f * static_cast<float>(n), 10.0f * SinDeg(side)};
        Corners copy = square;
        for (C3dVector& corner : copy) corner = Plus(corner, shift);
        DrawLookQuad(*this, count, image.alpha, copy, view, Look(blend, image.marks[0], true, red, green, blue));
    }
}

void CEffectPrim::RenderPrim136(const C3dMatrix& view) {
    int32_t count = 0;
    for (int32_t k = 0; k < kImageCount; ++k) {
        const PrimImage& image = m_images[k];
        // Images still in their delay with alpha 0 are passed over here, as are faded ones.
        if (image.active != 1 || image.alpha <= 0) continue;
        DrawQuadColumn(view, &count, 1.0f, k, 1, 55, 55, 255);
        DrawQuadColumn(view, &count, 2.0f, k, 0, 25, 25, 255);
    }
}

bool CEffectPrim::ProcessPrim138() {
    FaceCamera(m_images);
    FollowOwner();
    PrimImage& orb = m_images[0];
    if (orb.active != 1) return true;
    // The test sees the old counter, so there are exactly 100 steps when it starts at 0, taking
    // alpha from 0 to 200. The tests below see the new counter.
    if (orb.counter++ < 100) RampIn(orb.alpha, 2, 255);
    const int32_t pace = orb.marks[0];
    // Pace 0 or less turns the orbit on each update, 1 to 9 on every second one, and from 10 on
    // every (pace - 9)th: 10 each time, 13 every fourth. The same mark picks the colours in
    // RenderPrim138.
    if (pace <= 0 || (pace <= 9 && orb.counter % 2 == 0) || (pace >= 10 && orb.counter % (pace - 9) == 0))
        TurnOrbit(orb);
    const bool near = orb.values[10] == 1.0f;
    PlaceOrb(orb, near ? 5.5f : 7.0f, near ? 0.7f : (pace == 0 ? 1.0f : 0.5f));
    BreatheOrb(orb);
    return true;
}

// Draws two squares at the orb's place: one that only breathes and one that swells. Marks other
// than 10 to 13 keep the blue and yellow pair set up first.
void CEffectPrim::RenderPrim138(const C3dMatrix& view) {
    const PrimImage& orb = m_images[0];
    if (orb.active != 1 || orb.alpha <= 0) return;
    int32_t count = 0;
    const float r = orb.reach;
    const float w = SinDeg(Whole(orb.values[8])) * r * 0.05f;
    const int32_t style = orb.marks[0];
    const auto square = [&](float size) {
        Corners corners = TurningSquare(size, IntoCircle(2 * static_cast<int64_t>(orb.counter)));
        Billboard(corners, *this, orb.points[0]);
        return corners;
    };
    QuadLook first = Look(0, 0, false, 0, 0, 255);
    QuadLook second = Look(0, 0, false, 255, 255, 0);
    switch (style) {
    case 10: first = Look(1, 0, false, 255, 255, 255); second = Look(0, 1, false, 255, 20, 20); break;
    case 11: first = second = Look(0, 0, false, 200, 200, 50); break;
    case 12: first = second = Look(0, 0, false, 50, 50, 255); break;
    case 13: first = second = Look(0, 0, false, 100, 150, 100); break;
    default: break;
    }
    DrawLookQuad(*this, &count, orb.alpha, square(r + w), view, first);
    // The remainder by 90 keeps the sine on its rising quarter, so the second square grows from
    // the reach to almost three times it over 18 counts and then snaps back.
    const float pulse = 2.0f * SinDeg(IntoCircle(5 * static_cast<int64_t>(orb.counter)) % 90) + 1.0f;
    DrawLookQuad(*this, &count, orb.alpha, square(pulse * r + w), view, second);
}

// Steps the sprite frame on every third update. With 8 frames the mark climbs to 7 and stays
// there, and from then on each third update takes 15 from alpha instead, so 255 is gone after 17
// such steps. The frame is held in int8_t, hence the limit of 127.
void CEffectPrim::ProcessPrim140() {
    FaceCamera(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        int32_t alpha = image.alpha;
        if (image.counter % 3 == 0) {
            const int32_t next = image.marks[0] + 1;
            if (next >= m_spriteFrameCount) {
                image.marks[0] = static_cast<int8_t>(std::clamp(m_spriteFrameCount - 1, 0, 127));
                alpha -= 15;
            } else {
                image.marks[0] = static_cast<int8_t>(std::min(next, 127));
            }
        }
        image.alpha = ToShort(std::clamp(alpha, 0, 255));
    }
}

bool CEffectPrim::ProcessPrim145() {
    FaceCamera(m_images);
    FollowOwner();
    PrimImage& orb = m_images[0];
    if (orb.active != 1) return true;
    // One step per update for 200 updates, so alpha climbs from 0 to 200 when the counter starts
    // at 0.
    if (orb.counter++ < 200) RampIn(orb.alpha, 1, 255);
    if (orb.counter % 2 == 0) TurnOrbit(orb);
    PlaceOrb(orb, 7.0f, orb.marks[0] != 0 ? 0.5f : 1.0f);
    BreatheOrb(orb);
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& satellite = m_images[k];
        // The first image is both orb and card and was already counted above, so only the others
        // are counted here.
        if (k > 0) ++satellite.counter;
        if (satellite.counter <= 0) continue;
        satellite.spin = ToShort(IntoCircle(static_cast<int64_t>(satellite.spin) + 1));
        satellite.scale *= 1.02f;
        // From scale 3 it takes 36 updates to pass 6. After that tilt, which RenderPrim145 uses as
        // the card's alpha, drops by 3 per update while the card keeps growing; from 200 it falls
        // below 1 after 67 drops, and the card restarts small at a new random direction.
        if (satellite.scale > 6.0f) {
            satellite.tilt = ToShort(satellite.tilt - 3);
            if (satellite.tilt < 1) {
                satellite.scale = 3.0f;
                satellite.value = ToShort(RandomFrom(360, 0));
                satellite.tilt = 200;
            }
        }
        const float s = satellite.scale;
        // The card's height swings between 0.8 and 1.0 of its scale as spin goes round; scale 5
        // gives 4 to 5.
        satellite.values[12] = std::max(0.0f, SinDeg(satellite.spin) * s * 0.1f + s * 0.9f);
    }
    return true;
}

// Draws the orb as two nested squares and then the cards. A card is an upright quad of width and
// height h centred on the orb; it stands in its own direction, card.value, and does not go through
// Billboard.
void CEffectPrim::RenderPrim145(const C3dMatrix& view) {
    const PrimImage& orb = m_images[0];
    int32_t count = 0;
    if (orb.active == 1 && orb.alpha > 0) {
        const float r = orb.reach;
        const float w = SinDeg(Whole(orb.values[8])) * r * 0.05f;
        for (const auto& [size, colour] : {std::pair{r + w, 68}, std::pair{0.5f * r + w, 155}}) {
            Corners square = TurningSquare(size, 0);
            Billboard(square, *this, orb.points[0]);
            const auto red = static_cast<uint8_t>(colour);
            DrawLookQuad(*this, &count, orb.alpha, square, view,
                         Look(0, 0, false, red, static_cast<uint8_t>(colour == 68 ? 42 : 155), 255));
        }
    }
    constexpr uint8_t kCardShades[kImageCount] = {105, 35, 75, 5};
    for (int32_t k = 0; k < kImageCount; ++k) {
        const PrimImage& card = m_images[k];
        const float h = card.values[12];
        // Also skips NaN, as well as cards whose height has not been set above 0.
        if (!(h > 0.0f)) continue;
        const int32_t a = IntoCircle(static_cast<int64_t>(card.value));
        const int32_t b = IntoCircle(static_cast<int64_t>(card.value) + 180);
        const C3dVector one = Plus({CosDeg(a) * h / 2.0f, h / 2.0f, SinDeg(a) * h / 2.0f}, orb.points[0]);
        const C3dVector other = Plus({CosDeg(b) * h / 2.0f, h / 2.0f, SinDeg(b) * h / 2.0f}, orb.points[0]);
        const Corners corners{one, other, Plus(other, {0.0f, -h, 0.0f}), Plus(one, {0.0f, -h, 0.0f})};
        const uint8_t shade = kCardShades[k];
        DrawLookQuad(*this, &count, card.tilt, corners, view, Look(0, 1, false, shade, shade, 255));
    }
}

// The marker bobs around 6 below m_pos.y in value, between -9 and -3, once in 360 updates. The
// middle height without the bob goes to points[2].y.
void CEffectPrim::ProcessPrim156() {
    FaceCamera(m_images);
    FollowOwner();
    PrimImage& marker = m_images[0];
    if (marker.active != 1) return;
    ++marker.counter;
    marker.values[8] = IntoCircle(marker.values[8] + 5.0f);
    marker.value = ToShort(IntoCircle(static_cast<int64_t>(marker.value) + 1));
    marker.points[0] = {m_pos.x, m_pos.y - 6.0f + 3.0f * SinDeg(marker.value), m_pos.z};
    marker.points[2].y = m_pos.y - 6.0f;
}

void CEffectPrim::RenderPrim156(const C3dMatrix& view) {
    int32_t count = 0;
    const int32_t style = m_images[0].marks[1];
    for (PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float size = BreathingSize(image.reach, KeptPhase(image));
        int32_t angles[4] = {image.spin, 0, 0, 0};
        // Each corner follows the last by 85 degrees plus a random part, drawn again for each
        // image on each draw, so the outline shivers even when nothing else moves.
        for (int i = 1; i < 4; ++i) angles[i] = IntoCircle(static_cast<int64_t>(angles[i - 1]) + 85 + RandomFrom(16, 0));
        Corners square = SquareAt(size, angles[0], angles[1], angles[2], angles[3]);
        Billboard(square, *this, image.points[0]);
        const int32_t texture = image.marks[0];
        DrawLookQuad(*this, &count, image.alpha, square, view, Look(style == 2 ? 0 : 1, texture, true, 255, 255, 255));
        const QuadLook halo = style == 1 ? Look(0, texture, true, 5, 5, 255) : Look(0, texture, true, 255, 255, 255);
        // Four copies at half alpha, shifted by 0.2 along x and z, form the halo. They copy the
        // finished square, so they share its random corners and stay aligned with it.
        for (const C3dVector& shift : {C3dVector{0.2f, 0.0f, 0.0f}, C3dVector{-0.2f, 0.0f, 0.0f},
                                       C3dVector{0.0f, 0.0f, 0.2f}, C3dVector{0.0f, 0.0f, -0.2f}}) {
            Corners copy = square;
            for (C3dVector& corner : copy) corner = Plus(corner, shift);
            DrawLookQuad(*this, &count, image.alpha / 2, copy, view, halo);
        }
    }
}

void CEffectPrim::ProcessPrim157() {
    FaceCamera(m_images);
    for (PrimImage& token : m_images) {
        if (token.active != 1) continue;
        ++token.counter;
        if (token.counter < 10) RampIn(token.alpha, 25, 255);
        // A token falls from negative y by its scale per update until it reaches 0, then loses 15
        // alpha per update and goes inactive once that is below 0. From 255 that takes 18 updates.
        if (token.points[0].y < 0.0f) {
            token.points[0].y += token.scale;
        } else {
            token.alpha = ToShort(token.alpha - 15);
            if (token.alpha < 0) token.active = 0;
        }
        // Worked out again from direction and distance on each update, so only y carries the
        // token's own motion.
        token.points[0].x = CosDeg(token.spin) * token.values[0];
        token.points[0].z = SinDeg(token.spin) * token.values[0];
    }
}

void CEffectPrim::RenderPrim157(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& token : m_images) {
        if (token.active != 1) continue;
        const int32_t alpha = std::max<int32_t>(token.alpha, 0);
        const auto square = [&](float size) {
            Corners corners = DiagonalSquare(size);
            Billboard(corners, *this, token.points[0]);
            return corners;
        };
        const int32_t style = token.marks[0];
        // Marks outside 0 to 2 draw no face, only the larger red square below, which every active
        // token gets.
        if (style >= 0 && style <= 2) {
            const uint8_t shade = style == 0 ? 255 : style == 1 ? 160 : 90;
            DrawLookQuad(*this, &count, alpha, square(token.reach), view, Look(0, 0, false, 255, shade, shade, 1));
        }
        DrawLookQuad(*this, &count, alpha, square(token.reach * 1.1f), view, Look(0, 0, false, 255, 1, 1, 1));
    }
}

void CEffectPrim::ProcessPrim160() {
    FaceCamera(m_images);
    FollowOwner();
    PrimImage& frame = m_images[0];
    if (frame.active != 1) return;
    ++frame.counter;
    // Counters 1 to 29 allow 29 steps: with mark 31 alpha can rise by 232, otherwise it stops at
    // 60 after 20 steps from 0.
    if (frame.counter < 30) {
        if (frame.marks[4] == 31)
            frame.alpha = ToShort(frame.alpha + 8);
        else
            RampIn(frame.alpha, 3, 60);
    }
    frame.alpha = ToShort(std::clamp<int32_t>(frame.alpha, 0, 255));
    frame.values[8] = IntoCircle(frame.values[8] + 1.0f);
    // Follows m_pos sideways but takes its height from points[2], so a change of m_pos.y does not
    // move the frame.
    frame.points[0] = {m_pos.x, frame.points[2].y, m_pos.z};
}

void CEffectPrim::RenderPrim160(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t a = image.spin;
        const float shape = image.values[10];
        const auto outline = [&](float size) {
            // Opposite corners are 180 degrees apart in the three named shapes, so each is a
            // rectangle: gaps of 90 and 90 give a square, 60 and 120 or 130 and 50 longer ones.
            // Another value puts all four corners on one point, so nothing visible is left.
            Corners corners = shape == 0.0f   ? SquareAt(size, a, a - 90, a - 180, a - 270)
                              : shape == 1.0f ? SquareAt(size, a, a - 60, a - 180, a - 240)
                              : shape == 2.0f ? SquareAt(size, a, a - 130, a - 180, a - 310)
                                              : SquareAt(size, a, a, a, a);
            // Moves the outline so that its largest z is 0 before the camera turn. The frame then
            // hangs from its anchor, and breathing changes the far side while the top edge stays
            // put.
            float top = corners[0].z;
            for (const C3dVector& corner : corners) top = std::max(top, corner.z);
            for (C3dVector& corner : corners) corner.z -= top;
            Billboard(corners, *this, image.points[0]);
            return corners;
        };
        const int32_t texture = image.marks[0];
        const int32_t style = image.marks[2];
        // Runs twice per image, first at the fixed reach and then at the breathing size. Style 21
        // draws only in the first run, style 20 puts two quads in each, and styles not listed draw
        // nothing.
        const auto pass = [&](float size, bool first) {
            const Corners corners = outline(size);
            const auto quad = [&](int16_t blend, uint8_t red, uint8_t green, uint8_t blue) {
                DrawLookQuad(*this, &count, image.alpha, corners, view, Look(blend, texture, true, red, green, blue));
            };
            if (style == 0 || style == 3) {
                quad(1, 255, 255, 255);
            } else if (style == 19) {
                quad(0, first ? 205 : 105, 255, first ? 205 : 105);
            } else if (style == 20) {
                quad(0, 255, 5, 5);
                quad(0, 255, 155, 155);
            } else if (style == 21 && first) {
                quad(1, 225, 255, 225);
            }
        };
        pass(image.reach, true);
        pass(BreathingSize(image.reach, image.values[8]), false);
    }
}
