// Shapes laid in the world around the primitive, not turned to the camera:
// a standing picture board, turning and cross-fading ground squares, fan
// wedges, a spinning blade that flies in and settles, a thin pointer, and
// the alphas of the stacked squares (ids 142, 143, 147, 148, 154, 159, 162).
#include <algorithm>
#include <cmath>

#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_facing.h"
#include "effect/effectprim_util.h"

using namespace effectprim;

namespace {

// The picture board's texture ranges: lower and upper panels, the small
// front panel and the top face, each a run of frames.
constexpr int32_t kBoardFrames = 30, kUpperFirst = 30, kFrontFirst = 60, kFrontFrames = 27, kTopFirst = 87;
// The blade settles once this near its centre.
constexpr float kSettleDistance = 12.0f;

// The counter one further; false while the record waits (0 or below).
bool Count(PrimImage& image) { return ++image.counter > 0; }

C3dVector Scaled(const C3dVector& v, float f) { return {v.x * f, v.y * f, v.z * f}; }
// Up is negative y in these shapes, so a positive height is subtracted.
C3dVector Lifted(const C3dVector& v, float height) { return {v.x, v.y - height, v.z}; }

// The ground square of ids 143 and 148: turned by `value`, pulsing with
// `tilt` between 0.8 and 1.0 of the reach; kept in the record's points.
void LayGroundSquare(PrimImage& image) {
    // The sine term adds between nothing and a fifth of the reach to the fixed four fifths. With a
    // reach of 50, a tilt of 0 gives 45 and a tilt of 90 gives 50.
    const float r = (SinDeg(image.tilt) + 1.0f) * image.reach * 0.1f + image.reach * 0.8f;
    const Corners corners = TurningSquare(r, image.value);
    constexpr int kInto[4] = {2, 0, 1, 3};
    for (int i = 0; i < 4; ++i) {
        image.points[kInto[i]] = corners[static_cast<size_t>(i)];
        // The height TurningSquare gave is replaced by the record's own, so all four corners lie
        // level.
        image.points[kInto[i]].y = image.values[0];
    }
}

// Reads back what LayGroundSquare stored, so a draw has to lay the square first or it shows the
// one laid before.
Corners StoredCorners(const PrimImage& image) {
    return {image.points[0], image.points[1], image.points[2], image.points[3]};
}

int32_t TextureFrame(const PrimImage& image) { return Whole(image.values[1]); }

}  // namespace

void CEffectPrim::ProcessPrim142() {
    // The counter alone animates the board: RenderPrim142 takes it modulo 30 and modulo 27 to
    // choose its frames.
    for (PrimImage& image : m_images)
        if (image.active > 0) ++image.counter;
}

void CEffectPrim::RenderPrim142(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const int32_t a = image.value;
        const float s = image.reach;
        // Two level unit vectors at right angles, one along the board's width and one along its
        // depth. For an angle of 0 the width runs along x and the depth along z.
        const C3dVector along{CosDeg(a), 0.0f, SinDeg(a)};
        const C3dVector facing{-SinDeg(a), 0.0f, CosDeg(a)};
        // One frame number serves three of the four texture runs, so the lower, upper and top
        // pictures stay in step. At counter 29 they use textures 29, 59 and 116, while the front
        // panel, on its shorter run, is at 62.
        const int32_t f = image.counter % kBoardFrames;
        const C3dVector left = Scaled(along, -0.5f * s), right = Scaled(along, 0.5f * s);
        const auto panel = [&](const C3dVector& from, const C3dVector& to, float bottom, float top, int32_t texture) {
            const Corners corners{Lifted(from, bottom), Lifted(to, bottom), Lifted(to, top), Lifted(from, top)};
            DrawLookQuad(*this, &count, image.alpha, corners, view, {1, texture, false});
        };
        panel(left, right, 0.0f, s, f);
        panel(left, right, s, 2.0f * s, kUpperFirst + f);
        // The top face starts at the upper edge of the second panel, two sizes up, and runs one
        // size deep.
        const C3dVector deep = Scaled(facing, s);
        const Corners top{Lifted(left, 2.0f * s), Lifted(right, 2.0f * s), Lifted(Plus(right, deep), 2.0f * s),
                          Lifted(Plus(left, deep), 2.0f * s)};
        DrawLookQuad(*this, &count, image.alpha, top, view, {1, kTopFirst + f, false});
        // The front panel stands one unit off the board, on the side away from the top face, so it
        // does not share a plane with the lower panel.
        const C3dVector front = Scaled(facing, -1.0f);
        panel(Plus(front, Scaled(along, -0.47f * s)), Plus(front, Scaled(along, 0.47f * s)), 0.0f, 0.6f * s,
              kFrontFirst + image.counter % kFrontFrames);
    }
}

void CEffectPrim::ProcessPrim143() {
    FollowOwner();
    for (PrimImage& image : m_images) {
        // The test of `active` comes first, so an idle record's counter stands still. A record
        // started at -5 waits five updates and begins on the sixth, at counter 1.
        if (image.active != 1 || !Count(image)) continue;
        // Only squares with values[2] at 0 turn and pulse: a full turn takes 60 updates, a full
        // pulse 120. The frames below run on for the others too.
        if (image.values[2] == 0.0f) {
            image.value = ToShort(IntoCircle(static_cast<int64_t>(image.value) + 6));
            image.tilt = ToShort(IntoCircle(static_cast<int64_t>(image.tilt) + 3));
        }
        if (image.counter % 4 == 0) {
            image.values[1] += 1.0f;
            // One subtraction is enough because the frame grows by 1 at a time; with 5 frames, 4
            // is followed by 0.
            if (image.values[1] >= static_cast<float>(m_spriteFrameCount))
                image.values[1] -= static_cast<float>(m_spriteFrameCount);
        }
    }
}

void CEffectPrim::RenderPrim143(const C3dMatrix& view) {
    int32_t count = 0;
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        LayGroundSquare(image);
        // The field that stops the turning in ProcessPrim143 also picks the blend: 1 gives blend
        // 1, other values give blend 0.
        const int16_t blend = image.values[2] == 1.0f ? 1 : 0;
        DrawLookQuad(*this, &count, image.alpha, StoredCorners(image), view, {blend, TextureFrame(image), false});
    }
}

void CEffectPrim::ProcessPrim148() {
    FollowOwner();
    for (PrimImage& image : m_images)
        if (image.active == 1) ++image.counter;
}

void CEffectPrim::RenderPrim148(const C3dMatrix& view) {
    int32_t count = 0;
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        LayGroundSquare(image);
        // A triangle wave of period 256 updates.
        const int32_t c = (image.counter % 256 + 256) % 256;
        // Climbs by 2 to 254 at c = 127, then falls from 255 at c = 128 to 1 at c = 255. The
        // remainder above is made positive first, so a negative counter stays on the same wave.
        const int32_t a = 2 * c < 256 ? 2 * c : 511 - 2 * c;
        // The same square is drawn with textures 0 and 1 at alphas that add up to 255, so one
        // picture fades in as the other fades out.
        DrawLookQuad(*this, &count, a, StoredCorners(image), view, {1, 0, false});
        DrawLookQuad(*this, &count, 255 - a, StoredCorners(image), view, {1, 1, false});
    }
}

void CEffectPrim::ProcessPrim147() {
    FaceCamera(m_images);
    // Record 0 decides for the whole primitive whether it follows its owner.
    if (m_images[0].marks[4] == 1) FollowOwner();
    for (PrimImage& image : m_images) {
        if (image.active != 1 || !Count(image)) continue;
        // Levels 1 to 10 rise by 10 an update to ceilings of 70, 90 and so on up to 250. The 19
        // updates add at most 190, so from 0 the levels 8 to 10 stop short of theirs.
        if (image.counter < 20) {
            for (int32_t i = 1; i <= 10; ++i)
                image.values[i] = std::min(image.values[i] + 10.0f, 50.0f + 20.0f * static_cast<float>(i));
        } else {
            // Level 10 is left out here and stays lit, except for kinds 6 and 7, which fade it
            // after update 90 and widen the reach by one per cent for each step that leaves it
            // above 0.
            for (int32_t i = 1; i <= 9; ++i) image.values[i] = std::max(image.values[i] - 4.0f, 0.0f);
            const int32_t kind = image.marks[4];
            if ((kind == 6 || kind == 7) && image.counter > 90) {
                image.values[10] = std::max(image.values[10] - 5.0f, 0.0f);
                if (image.values[10] > 0.0f) image.reach *= 1.01f;
            }
        }
        // Takes 9.8 off the reach in all, over updates 1 to 49.
        if (image.counter < 50) image.reach -= 0.2f;
    }
}

void CEffectPrim::ProcessPrim154() {
    FaceCamera(m_images);
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t before = image.counter;
        if (!Count(image)) continue;
        // The count from before this update is tested, so the alpha rises on counters 1 to 15 and
        // gains at most 195.
        if (before < 15) image.alpha = ToShort(std::min(image.alpha + 13, 255));
        // From 195 the alpha reaches 0 at counter 85, and the next step takes it below 0, which
        // retires the record at counter 86.
        if (image.counter > 20) {
            image.alpha = ToShort(image.alpha - 3);
            if (image.alpha < 0) {
                image.active = 0;
                image.alpha = 0;
            }
        }
    }
}

void CEffectPrim::RenderPrim154(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const float length = image.values[0], width = image.scale;
        const int32_t style = image.marks[0];
        // Two wedges spread 25 degrees to either side of the tilt. Each names its root twice, so
        // the quad closes to a triangle with its right angle at the tip.
        for (const int32_t b : {image.tilt - 25, image.tilt + 25}) {
            const C3dVector root{0.0f, -6.0f, 0.0f};
            const C3dVector tip{CosDeg(b) * length, -6.0f, SinDeg(b) * length};
            const C3dVector side = Plus(tip, {CosDeg(b - 90) * width, 0.0f, SinDeg(b - 90) * width});
            const Corners wedge{root, side, tip, root};
            const uint8_t glowGreen = style == 1 ? 89 : 255, glowBlue = style == 1 ? 182 : 255;
            // A faint pass with blend 1 at a quarter of the alpha goes under the coloured one. The
            // division drops the fraction, so an alpha below 4 gives this pass 0.
            DrawLookQuad(*this, &count, image.alpha / 4, wedge, view, {1, 0, false, 255, glowGreen, glowBlue, 1});
            const QuadLook main = style == 1   ? QuadLook{0, 0, false, 255, 25, 25, 1}
                                  : style == 2 ? QuadLook{0, 0, false, 255, 255, 255, 1}
                                               : QuadLook{0, 0, false, 25, 25, 255, 1};
            DrawLookQuad(*this, &count, image.alpha, wedge, view, main);
        }
    }
}

void CEffectPrim::ProcessPrim159() {
    FollowOwner();
    for (PrimImage& blade : m_images) {
        // A blade launched with a negative counter waits that many updates.
        if (blade.active != 1 || !Count(blade)) continue;
        if (blade.counter < 20) blade.alpha = ToShort(std::min(blade.alpha + 5, 255));
        const C3dVector& at = blade.points[0];
        const float distance = SqrtF(at.x * at.x + at.y * at.y + at.z * at.z);
        // marks[0] is the blade's stage: 0 flying in, 1 swinging round, 2 drifting. points[0] is
        // measured from the centre, so its length is the distance left.
        if (blade.marks[0] == 0 && distance < kSettleDistance) blade.marks[0] = 1;
        // The swing lasts ten updates of 9 degrees, 90 in all. The tenth sets stage 2, and since
        // the next test follows in the same update, the first drift step is taken at once.
        if (blade.marks[0] == 1) {
            blade.tilt = ToShort(IntoCircle(static_cast<int64_t>(blade.tilt) + 9));
            blade.marks[1] = static_cast<int8_t>(std::min(blade.marks[1] + 1, 127));
            if (blade.marks[1] > 9) blade.marks[0] = 2;
            blade.alpha = ToShort(std::max(blade.alpha - 2, 0));
            blade.reach *= 0.99f;
        }
        if (blade.marks[0] == 2) {
            blade.tilt = ToShort(IntoCircle(static_cast<int64_t>(blade.tilt) - 3));
            blade.value = ToShort(IntoCircle(static_cast<int64_t>(blade.value) + 1));
            // After update 300 the blade dims and shrinks but stays active; at alpha 0
            // RenderPrim159 passes over it.
            if (blade.counter > 300) {
                blade.alpha = ToShort(std::max(blade.alpha - 1, 0));
                blade.reach *= 0.99f;
            }
        }
        // The two angles make a unit direction, so the blade moves by values[1] an update in every
        // stage. Changing the angles above therefore bends its path as well as its pose.
        const float v = blade.values[1];
        const float level = CosDeg(blade.tilt) * v;
        blade.points[0].x -= CosDeg(blade.value) * level;
        blade.points[0].y -= SinDeg(blade.value) * level;
        blade.points[0].z -= SinDeg(blade.tilt) * v;
    }
}

void CEffectPrim::RenderPrim159(const C3dMatrix& view) {
    struct BladeColours {
        uint8_t thin[3], wide[3];
    };
    constexpr BladeColours kStyles[] = {{{0, 250, 250}, {250, 0, 0}},
                                        {{250, 250, 250}, {250, 250, 0}},
                                        {{250, 100, 100}, {255, 166, 210}},
                                        {{200, 200, 255}, {5, 5, 255}}};
    int32_t count = 0;
    for (const PrimImage& blade : m_images) {
        const int32_t style = blade.marks[2];
        // The style indexes kStyles, so a value outside 0 to 3 has to be turned away before the
        // colours are read.
        if (blade.active != 1 || blade.alpha <= 0 || style < 0 || style > 3) continue;
        const auto shape = [&](int32_t half, const uint8_t (&rgb)[3]) {
            Corners corners;
            // Two corners lie close about the tilt and two about the opposite angle, which makes a
            // narrow strip through the centre. At tilt 90 and half 2 they are 88, 92, 268 and 272.
            const int32_t angles[4] = {blade.tilt - half, blade.tilt + half, blade.tilt + 180 - half,
                                       blade.tilt + 180 + half};
            for (int i = 0; i < 4; ++i)
                corners[static_cast<size_t>(i)] =
                    Plus(Tipped(angles[i], blade.reach, blade.value, blade.values[0]), blade.points[0]);
            DrawLookQuad(*this, &count, blade.alpha, corners, view, {0, 0, false, rgb[0], rgb[1], rgb[2]});
        };
        shape(2, kStyles[style].thin);
        shape(8, kStyles[style].wide);
    }
}

void CEffectPrim::ProcessPrim162() {
    FollowOwner();
    for (PrimImage& image : m_images)
        if (image.active == 1) ++image.counter;
}

void CEffectPrim::RenderPrim162(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        const C3dVector centre{0.0f, image.values[0], 0.0f};
        // The centre is given twice, so the quad closes to a triangle ten degrees wide at its
        // outer end.
        const Corners pointer{Tipped(image.tilt - 5, image.reach, image.value, image.values[0]),
                              Tipped(image.tilt + 5, image.reach, image.value, image.values[0]), centre, centre};
        DrawLookQuad(*this, &count, image.alpha, pointer, view, {0, 0, false, 0, 0, 255, 1});
    }
}
