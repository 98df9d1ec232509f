// Ring walls: up to four walls (the image records) around the primitive, each
// a row of 21 segment heights over a half turn. Their updates make the walls
// rise out of the ground, wave, breathe or blink, turn and fade; their
// drawing walks each wall's arc as a curtain of texture cells.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"

namespace {

constexpr int32_t kSegments = 21;
constexpr int32_t kRiseUpdates = 90;
// The kinds of a wall of id 60 (by its segments' marks).
constexpr int8_t kWaveKind = 0, kTurnFastKind = 1, kPulseKind = 2, kTurnKind = 3, kCameraKind = 33;
// The scales that lift a curtain wall off the ground by 2 and 1 units.
constexpr float kLiftTwoScale = 6.001f, kLiftOneScale = 24.001f;
// The marker in the first point of a ring of id 36 that moves it by an offset.
constexpr float kOffsetMarker = 1234.5f;

// Segment j's full height: the wall follows a half sine over its 21 segments.
float FullHeight(const PrimImage& image, int32_t j) { return image.scale * SinDeg(9 * j); }

int16_t ToShort(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// "Less 360 above 359": one turn taken off an angle that passed a full turn.
void TurnBy(int16_t& angle, int32_t step) {
    int32_t turned = angle + step;
    if (turned > 359) turned -= 360;
    angle = ToShort(turned);
}

// Brought into 0..359 whatever its value.
void IntoTurn(int16_t& angle) { angle = static_cast<int16_t>((angle % 360 + 360) % 360); }

void FadeOut(int16_t& alpha, int32_t step) { alpha = ToShort(std::max(0, alpha - step)); }
// Grows by `step` but not past `ceiling` (an alpha already above it stays).
void FadeIn(int16_t& alpha, int32_t step, int32_t ceiling) {
    if (alpha < ceiling) alpha = ToShort(std::min(alpha + step, ceiling));
}

// The usual ramp: out by `outStep` from `outFrom` updates before the end,
// else in by `inStep` up to `ceiling` while the old count was below `inFor`.
void Ramp(PrimImage& image, int32_t oldCounter, int32_t lifeFrames, int32_t inStep, int32_t ceiling, int32_t inFor,
          int32_t outStep, int32_t outFrom) {
    if (image.counter >= lifeFrames - outFrom)
        FadeOut(image.alpha, outStep);
    else if (oldCounter < inFor)
        FadeIn(image.alpha, inStep, ceiling);
}

// The rise: over the first 90 updates each segment not yet at full height
// grows along a quarter sine; a segment that passes its full height is held
// there and marked.
void Rise(PrimImage& image) {
    if (image.counter > kRiseUpdates) return;
    const float rise = SinDeg(image.counter);
    for (int32_t j = 0; j < kSegments; ++j) {
        if (image.marks[j] != 0) continue;
        const float full = FullHeight(image, j);
        float height = full * rise;
        if (height > full) {
            height = full;
            image.marks[j] = 1;
        }
        image.values[j] = std::max(0.0f, height);
    }
}

// The wave: each segment about its full height by 30%, records 2 and 3 at
// twice the phase speed.
void Wave(PrimImage& image, int32_t k) {
    const int32_t phase = k < 2 ? (image.counter + 90 * k) % 360 : (2 * image.counter + 90 * k) % 360;
    const float swing = SinDeg(phase);
    for (int32_t j = 0; j < kSegments; ++j) {
        const float full = FullHeight(image, j);
        image.values[j] = full + 0.3f * full * swing;
    }
}

void FlatHeights(PrimImage& image) {
    for (int32_t j = 0; j < kSegments; ++j)
        if (image.marks[j] == 0) image.values[j] = std::max(0.0f, image.scale);
}

void AllHeights(PrimImage& image, float height) { std::fill(std::begin(image.values), std::end(image.values), height); }

// The growing walls of ids 23 and 25 differ in their ramps and in the pulse
// of record 3 (25 only).
struct GrowingWalls {
    int32_t outStep, lastOutStep;
    int32_t lastCeiling;
    bool skipInForAngleOne;
    bool lastPulses;
};

void GrowWalls(CEffectPrim& prim, const GrowingWalls& walls) {
    prim.FollowOwner();
    const int32_t first = prim.m_size == 3.0f ? 3 : 0;
    for (int32_t k = first; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = prim.m_images[k];
        if (image.active != 1) continue;
        const int32_t old = image.counter++;
        const bool last = k == 3;
        if (!last) TurnBy(image.value, k + 3);
        if (image.counter >= prim.m_lifeFrames - 40)
            FadeOut(image.alpha, last ? walls.lastOutStep : walls.outStep);
        else if (old < 19 && !(walls.skipInForAngleOne && image.angle == 1))
            FadeIn(image.alpha, last ? 8 : 10, last ? walls.lastCeiling : 180);
        if (!last || !walls.lastPulses) {
            Rise(image);
            continue;
        }
        // Record 3 rises, then pulses between 10% and 100% of its height.
        for (int32_t j = 0; j < kSegments; ++j) {
            const float full = FullHeight(image, j);
            float height = image.values[j];
            if (image.marks[j] == 1) {
                height = 0.55f * full + 0.45f * full * SinDeg(image.counter % 360);
            } else if (image.counter > kRiseUpdates) {
                image.marks[j] = 1;
            } else {
                height = full * SinDeg(image.counter);
                if (height > full) image.marks[j] = 1;
            }
            image.values[j] = std::max(0.0f, height);
        }
    }
}

// The blinking walls of ids 36 and 169: the climb, the point where the blink
// ends, and where it starts again.
void Blink(CEffectPrim& prim, bool ownBounds) {
    prim.FollowOwner();
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = prim.m_images[k];
        if (image.active != 1) continue;
        ++image.counter;
        image.reach += 0.04f;
        if (--image.tilt < 10) {
            image.tilt = 10;
            image.alpha = 0;
        }
        const float restart = ownBounds ? image.points[1].x : 2.14f;
        const float end = ownBounds ? image.points[1].x + 1.0f : 2.5f;
        if (image.reach >= end) {
            const int16_t old = image.alpha;
            image.alpha = ToShort(image.alpha - 2);
            if (old <= 2) {
                image.alpha = 0;
                image.reach = restart;
                image.tilt = 74;
            }
        } else if (ownBounds) {
            FadeIn(image.alpha, 10, 200);
        } else {
            image.alpha = ToShort(image.alpha + 20);
        }
        Wave(image, k);
    }
}

// The camera's turn, for the wall that faces it.
int32_t CameraRotation() {
    const CView* view = effectprim::PrimView();
    return view ? effectprim::Whole(view->m_rotation) % 360 : 0;
}

// One point of a wall's arc at angle t: the base on the circle of radius
// `reach` and the top `height` away at the wall's tilt.
struct ArcPoint {
    C3dVector base, top;
};

ArcPoint CurtainPoint(const PrimImage& image, int32_t t, float baseY, float height) {
    const float r = image.reach;
    const float out = r + height * CosDeg(image.tilt);
    return {{r * CosDeg(t), baseY, r * SinDeg(t)},
            {out * CosDeg(t), baseY - height * SinDeg(image.tilt), out * SinDeg(t)}};
}

// Walks a wall's arc in `steps` steps of the span (the columns held at
// `steps`, a whole circle closing on its start) and draws each step as the
// next texture cell. A span that would step by 0 never ends its walk: it
// draws nothing, like a negative span.
void DrawCurtain(CEffectPrim& prim, const PrimImage& image, int32_t steps, float baseY, const C3dVector& shift,
                 const C3dMatrix& view, int32_t* count) {
    const int32_t span = image.spin;
    const int32_t step = span / steps;
    if (span < 0 || step <= 0) return;
    // Each point is projected once: it is the near edge of one cell and
    // the far edge of the next. The cells draw alike, so the renderer's
    // room for them is taken once, not a cell at a time.
    CEffectPrim::ScreenCorner lastBase, lastTop;
    CEffectPrim::CellRoom room;
    int32_t cellsLeft = span / step;
    int32_t column = 0;
    for (int32_t offset = 0; offset <= span; offset += step) {
        const int32_t t = span == 360 && column == steps ? image.value : (image.value + offset) % 360;
        const ArcPoint point = CurtainPoint(image, t, baseY, image.values[column]);
        const CEffectPrim::ScreenCorner base = prim.ProjectCorner(&view, effectprim::Plus(point.base, shift));
        const CEffectPrim::ScreenCorner top = prim.ProjectCorner(&view, effectprim::Plus(point.top, shift));
        if (offset > 0)
            prim.DrawProjectedCell(room, cellsLeft--, count, column - 1, image.alpha, {lastBase, base, top, lastTop},
                                   0);
        lastBase = base;
        lastTop = top;
        column = std::min(column + 1, steps);
    }
}

}  // namespace

void CEffectPrim::ProcessPrim25() { GrowWalls(*this, {5, 3, 100, false, true}); }

void CEffectPrim::ProcessPrim23() { GrowWalls(*this, {5, 2, 60, true, false}); }

void CEffectPrim::ProcessPrim118() {
    FollowOwner();
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        const bool last = k == 3;
        ++image.counter;
        TurnBy(image.value, last ? ClientRand() % 2 + 2 : ClientRand() % 3 + 4);
        if (image.counter > 39)
            FadeOut(image.alpha, 15);
        else if (image.counter < 20)
            FadeIn(image.alpha, 5, 80);
        image.scale *= last ? 1.025f : 1.005f;
        if (image.counter > kRiseUpdates) {
            std::fill(std::begin(image.marks), std::end(image.marks), int8_t{1});
            continue;
        }
        const float rise = SinDeg(image.counter);
        for (int32_t j = 0; j < kSegments; ++j) {
            const float full = FullHeight(image, j);
            const float height = full * rise;
            if (height > full) image.marks[j] = 1;
            image.values[j] = std::max(0.0f, height);
        }
    }
}

void CEffectPrim::ProcessPrim113() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t old = image.counter++;
        image.value = ToShort(image.value + 4);
        if (image.value >= 360) image.value = ToShort(image.value - 360);
        if (old < 30) FadeIn(image.alpha, 8, 160);
        image.reach -= 0.2f;
        Rise(image);
    }
}

void CEffectPrim::ProcessPrim121() {
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        TurnBy(image.value, k + 3);
        const int32_t old = image.counter++;
        Ramp(image, old, m_lifeFrames, 5, 180, 39, 5, 40);
        if (m_anchorOffset.x > 50.0f) {
            const float cut = std::max(0.0f, 200.0f - (m_anchorOffset.x - 50.0f) * 5.0f);
            if (static_cast<float>(image.alpha) > cut) image.alpha = static_cast<int16_t>(cut);
        }
        Rise(image);
    }
}

void CEffectPrim::ProcessPrim108() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        IntoTurn(image.value);
        IntoTurn(image.tilt);
        const int32_t old = image.counter++;
        image.scale = image.points[1].y + 2.5f * SinDeg(4 * (image.counter % 90));
        if (image.counter > 110)
            FadeOut(image.alpha, 1);
        else if (old < 19)
            FadeIn(image.alpha, 5, 180);
        const float rise = image.counter <= kRiseUpdates ? SinDeg(image.counter) : 1.0f;
        for (int32_t j = 0; j < kSegments; ++j) {
            if (image.marks[j] != 0) continue;
            const float full = FullHeight(image, j);
            float height = full * rise;
            if (height > full) {
                height = full;
                image.marks[j] = 1;
            }
            image.values[j] = std::max(0.0f, height);
        }
    }
}

void CEffectPrim::ProcessPrim63() {
    FollowOwner();
    // The total count of updates, kept in the fourth record, bounds the
    // restarts; the fourth record's angle is the kind of all three rings.
    PrimImage& total = m_images[3];
    const int32_t kind = total.angle;
    for (int32_t k = 0; k < 3; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        ++image.counter;
        if (k == 0) ++total.counter;
        if (image.counter <= 0) continue;  // a start delay set by the effect
        const int32_t t = total.counter;
        bool restart = false;
        if (kind == 3) {
            image.reach = std::max(0.0f, image.reach - 0.25f);
            if (image.reach < 7.0f) {
                image.alpha = ToShort(image.alpha - 7);
                restart = image.alpha < 0;
            }
        } else {
            image.reach += 0.5f;
            if (image.reach > 7.0f) {
                image.alpha = ToShort(image.alpha - (kind == 4 ? 5 : kind == 5 ? 8 : 15));
                restart = image.alpha < 0;
            }
        }
        if (restart) {
            image.alpha = 0;
            const bool ending = t > 1400 || (kind != 3 && t > 120 && (kind == 1 || kind == 4 || kind == 5));
            if (ending) {
                image.active = 0;
            } else {
                image.counter = 0;
                image.reach = kind == 3 ? 14.0f : 0.0f;
            }
        }
        if (kind == 3) {
            if (image.counter < 20) FadeIn(image.alpha, 12, 240);
        } else if (image.counter < 10) {
            if (kind == 4)
                FadeIn(image.alpha, 4, 40);
            else
                FadeIn(image.alpha, 24, kind == 5 ? 120 : 240);
        }
        AllHeights(image, image.counter <= 10 ? image.scale * SinDeg(9 * image.counter) : image.scale);
    }
}

void CEffectPrim::ProcessPrim41() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        TurnBy(image.value, 1);
        ++image.counter;
        if (image.angle == 1 && image.counter > 250) FadeOut(image.alpha, 1);
        if (image.counter >= 800) image.scale = std::max(0.0f, image.scale - 1.0f);
        float height = 0.0f;
        if (image.counter > 290)
            height = std::max(0.0f, image.scale);
        else if (image.counter >= 200)
            height = std::max(0.0f, image.scale * SinDeg(image.counter - 200));
        AllHeights(image, height);
    }
}

void CEffectPrim::ProcessPrim60() {
    // Id 60 follows its effect through the update's shared step; 110 stays.
    if (m_images[0].marks[0] == kCameraKind) m_images[2].angle = ToShort(360 - CameraRotation());
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        ++image.counter;
        const int8_t kind = image.marks[0];
        if (kind == kTurnFastKind)
            TurnBy(image.value, k + 8);
        else if (kind == kPulseKind)
            TurnBy(image.value, k < 2 ? k + 4 : k + 2);
        else if (kind == kTurnKind)
            TurnBy(image.value, k + 6);
        if (image.angle >= 0 && image.counter >= image.angle)
            FadeOut(image.alpha, 2);
        else if (image.counter < 16)
            FadeIn(image.alpha, kind == kPulseKind ? 3 : kind == kTurnKind ? 2 : 5, 180);
        const int32_t waveCount = k == 0 ? 4 * m_images[0].counter : k == 1 ? 3 * m_images[1].counter : 2 * image.counter;
        const float rise = image.counter <= kRiseUpdates ? SinDeg(image.counter) : 1.0f;
        // The wave's degree of segment j, (34 j + waveCount) % 360, carried
        // round from segment to segment where the count is not negative and
        // the sums fit: a remainder a segment was the walk's dearest part.
        const bool carried = waveCount >= 0 && waveCount <= INT32_MAX - 34 * kSegments;
        int32_t wave = carried ? waveCount % 360 : 0;
        for (int32_t j = 0; j < kSegments; ++j, wave = wave + 34 >= 360 ? wave + 34 - 360 : wave + 34) {
            const int8_t segmentKind = image.marks[j];
            if (segmentKind == kWaveKind || segmentKind == kCameraKind) {
                const float sine = carried ? SinTable[wave] : SinDeg((34 * j + waveCount) % 360);
                const float swell = 0.75f + 0.25f * sine;
                image.values[j] = std::max(0.0f, image.scale * swell * rise);
            } else if (segmentKind == kTurnFastKind || segmentKind == kTurnKind) {
                image.values[j] = image.scale * rise;
            } else if (segmentKind == kPulseKind) {
                image.values[j] = image.counter <= 45 ? image.scale * SinDeg(4 * image.counter) : 0.0f;
            }
        }
    }
}

void CEffectPrim::ProcessPrim34() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        image.reach -= 0.01f;
        const int32_t alpha = image.counter < 10 ? image.alpha + 10 : image.alpha - 1;
        if (alpha < 1) {
            image.alpha = 0;
            image.reach = 20.0f;
            image.tilt = 90;
            if (image.counter > 30) image.active = 0;
        } else {
            image.alpha = ToShort(alpha);
        }
        AllHeights(image, image.scale * SinDeg(image.counter));
    }
}

void CEffectPrim::ProcessPrim37() {
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        const int32_t alpha = image.counter < 10 ? image.alpha + 9 : image.alpha - 1;
        if (alpha < 1) {
            image.alpha = 0;
            if (image.counter > 30) image.active = 0;
        } else {
            image.alpha = ToShort(alpha);
        }
        image.values[0] += 0.005f;
        image.values[1] += 0.005f;
        image.values[2] = image.scale * SinDeg(image.counter);
    }
}

void CEffectPrim::ProcessPrim36() { Blink(*this, false); }

void CEffectPrim::ProcessPrim169() { Blink(*this, true); }

void CEffectPrim::ProcessPrim30() {
    // Id 30 follows its effect through the update's shared step.
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        const bool narrow = image.angle == 22;
        // A count below 0 from the effect is no wait here: the ring widens
        // and fades from its first update.
        ++image.counter;
        if (--image.tilt < 10) {
            image.tilt = 10;
            image.alpha = 0;
        }
        image.reach += 0.07f;
        if (image.reach >= 4.0f) {
            const int16_t old = image.alpha;
            image.alpha = ToShort(image.alpha - 3);
            if (old < 4) {
                image.alpha = 0;
                if (image.counter < m_lifeFrames - 30) {
                    image.reach = 3.37f;
                    image.tilt = narrow ? 64 : 74;
                }
            }
        } else {
            image.alpha = ToShort(image.alpha + (narrow ? 5 : 10));
        }
        Wave(image, k);
    }
}

void CEffectPrim::ProcessPrim24() {
    FollowOwner();
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        ++image.counter;
        TurnBy(image.value, k % 2 == 0 ? 1 : 2);
        if (image.counter >= m_lifeFrames - 20)
            FadeOut(image.alpha, 5);
        else if (image.counter < 100)
            FadeIn(image.alpha, 1, 80);
        Wave(image, k);
    }
}

void CEffectPrim::ProcessPrim50() {
    FollowOwner();
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        ++image.counter;
        TurnBy(image.angle, 1);
        TurnBy(image.value, 3);
        image.reach = 3.0f + SinDeg(image.angle);
        Wave(image, k);
    }
}

void CEffectPrim::ProcessPrim31() {
    FollowOwner();
    const bool slow = m_moveAccel == 99.0f;
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        ++image.counter;
        TurnBy(image.value, slow ? 3 : 5);
        image.tilt = ToShort(std::max<int32_t>(image.tilt - 1, slow ? 30 : 40));
        image.reach += slow ? 0.1f : 0.3f;
        const int32_t kind = image.angle;
        if (image.counter > 10) {
            image.alpha = ToShort(image.alpha - (kind == 2 ? 8 : kind == 3 || kind == 4 ? 5 : 2));
            if (image.alpha < 1) image.alpha = 0;
        } else {
            image.alpha = ToShort(image.alpha + (kind == 1 ? 10 : 20));
        }
        const float swing = SinDeg((90 * k + image.counter) % 360);
        for (int32_t j = 0; j < kSegments; ++j) {
            const float full = FullHeight(image, j);
            image.values[j] = full + 0.15f * full * swing;
        }
    }
}

void CEffectPrim::ProcessPrim65() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        image.reach -= 0.05f;
        if (image.reach <= 0.0f) {
            image.reach = 10.0f;
            image.alpha = 0;
        }
        image.tilt = ToShort(effectprim::Whole(90.0f - 9.0f * image.reach));
        image.scale = image.reach;
        if (image.counter >= m_lifeFrames - 40)
            FadeOut(image.alpha, 3);
        else
            FadeIn(image.alpha, 1, 70);
        FlatHeights(image);
    }
}

void CEffectPrim::ProcessPrim107() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        ++image.counter;
        image.reach += 0.1f;
        if (image.reach >= 13.0f) {
            image.reach = 3.0f;
            image.alpha = 0;
            if (image.counter > 50) image.active = 0;
        }
        const float c = image.reach - 3.0f;
        if (c <= 5.0f) {
            image.scale = 2.0f * c;
            image.alpha = ToShort(image.alpha + 2);
        } else {
            image.scale = 2.0f * (10.0f - c);
            if (image.alpha > 0) image.alpha = ToShort(image.alpha - 2);
        }
        image.tilt = ToShort(effectprim::Whole(90.0f - 5.0f * c));
        FlatHeights(image);
    }
}

void CEffectPrim::RenderPrim23(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const float baseY = image.scale == kLiftTwoScale ? -2.0f : image.scale == kLiftOneScale ? -1.0f : 0.0f;
        DrawCurtain(*this, image, 20, baseY, C3dVector{}, view, &count);
    }
}

void CEffectPrim::RenderPrim36(const C3dMatrix& view) {
    int32_t count = 0;
    const int32_t turn = m_images[2].angle;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        C3dVector shift{};
        if (image.points[0].y == kOffsetMarker) {
            const float x = image.points[0].x, z = image.points[0].z;
            shift = {x * CosDeg(turn) - z * SinDeg(turn), 0.0f, x * SinDeg(turn) + z * CosDeg(turn)};
        }
        DrawCurtain(*this, image, 10, 0.0f, shift, view, &count);
    }
}
