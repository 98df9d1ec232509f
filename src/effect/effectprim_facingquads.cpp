// Flat quads that always face the camera: glowing diamonds standing at the
// points the records keep, a grid of squares, a large square and two nested
// squares.
#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"

using billboard::DrawFaced;
using billboard::QuadLook;

namespace {

// The record's items stand at these points, in item order.
constexpr int32_t kItemAt[4] = {2, 0, 3, 1};
// The effect a glowing diamond (109) asks of its target while young.
constexpr int32_t kDiamondTrailEffect = 506;
// Compared with the record's counter: at 179 a diamond still asks for the effect, at 180 it no
// longer does.
constexpr int32_t kDiamondLaunchAge = 180;
// The render flags of the halo and of the core of the grace light (171).
constexpr int32_t kHaloFlags = 5;
constexpr int32_t kCoreFlags = 0x101;

// The faced corners are relative to the origin and are left untouched, so one turned square can be
// placed at several points without being worked out again. `out` must therefore be a separate
// array when `faced` is reused.
void StandAt(const C3dVector (&faced)[4], const C3dVector& at, C3dVector (&out)[4]) {
    for (int i = 0; i < 4; ++i) out[i] = billboard::Add(faced[i], at);
}

// One diamond of `reach` at points[2] of every active record, with the
// record's alpha; `groundUp` leaves out those below the ground.
void DrawDiamondsAtPoint2(CEffectPrim& prim, const C3dMatrix& view, bool groundUp,
                          QuadLook (*lookOf)(const PrimImage&)) {
    // One count runs through all the quads of the pass, across records.
    int32_t count = 0;
    for (const PrimImage& image : prim.m_images) {
        if (image.active != 1) continue;
        C3dVector faced[4], c[4];
        billboard::FacedSquare(prim.m_images, image.reach, faced);
        StandAt(faced, image.points[2], c);
        // Heights are negative above the ground. Only the first corner is tested, so a diamond
        // that straddles the ground is kept or dropped whole.
        if (groundUp && c[0].y > 0.0f) continue;
        DrawFaced(prim, &count, image.alpha, c, view, lookOf(image));
    }
}

// The alpha of a float entry, truncated, 0 when negative.
int16_t EntryAlpha(float value) { return billboard::Short(std::max(0, TruncToInt32(value))); }

}  // namespace

// Each record carries four items in groups of four floats: for item i, values[1 + 4i] is the
// alpha, values[2 + 4i] the texture and values[3 + 4i] the angle on the circle. Item 2 thus reads
// entries 9, 10 and 11 and stands at points[3].
void CEffectPrim::RenderPrim35(const C3dMatrix& view, float scale, uint8_t red, uint8_t green, uint8_t blue) {
    int32_t count = 0;
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        if (image.marks[4] == 1) red = 255, green = 20, blue = 20;  // for the later records too
        // Drawing writes the x and z of the points back into the record, on a circle of radius 4,
        // and leaves y as it was. This loop must finish before the points are used below.
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t t = TruncToInt32(image.values[3 + 4 * i]);
            C3dVector& point = image.points[kItemAt[i]];
            point.x = 4.0f * CosDeg(t);
            point.z = 4.0f * SinDeg(t);
        }
        C3dVector faced[4];
        billboard::FacedSquare(m_images, image.reach * scale, faced);
        for (int32_t i = 0; i < 4; ++i) {
            // The mask turns a negative entry into a large index, -1 into 255, so the count test
            // below also catches negative numbers unless there are that many textures.
            const int32_t texture = TruncToInt32(image.values[2 + 4 * i]) & 0xFF;
            if (texture >= GetTextureCount()) continue;  // no such picture
            C3dVector c[4];
            StandAt(faced, image.points[kItemAt[i]], c);
            // Up is negative y, so a positive values[20] lifts the item. Only the copied corners
            // move; the stored point keeps its height and the lift does not add up from draw to
            // draw.
            for (C3dVector& p : c) p.y -= image.values[20];
            const int32_t d = TruncToInt32(image.values[3 + 4 * i]) - m_images[0].angle;
            // The difference of two angles can pass through the full circle, hence the two outer
            // tests: an item at 5 with the camera at 355 gives -350, which is really 10 degrees
            // apart and counts as front.
            const bool front = (d > -80 && d < 70) || d > 270 || d < -270;
            const bool evenPicture = texture == 0 || texture == 2;
            QuadLook look;
            look.texture = static_cast<int8_t>(texture);
            look.red = red, look.green = green, look.blue = blue;
            look.depth = 2;
            // The last argument is true when exactly one of the two conditions holds: texture 0 at
            // the back or texture 1 at the front sets it, texture 0 at the front does not.
            DrawFaced(*this, &count, billboard::Short(TruncToInt32(image.values[1 + 4 * i])), c, view, look,
                      evenPicture != front);
        }
    }
}

void CEffectPrim::RenderPrim27(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // The green variant lowers red and blue and leaves the green channel at its default.
        const bool green = image.marks[1] == 2;
        C3dVector faced[4];
        billboard::FacedSquare(m_images, image.reach, faced);
        QuadLook look;
        if (green) look.red = 155, look.blue = 155;
        for (int32_t item : kItemAt) {
            C3dVector c[4];
            StandAt(faced, image.points[item], c);
            const float height = c[0].y;
            if (height > 0.0f) continue;
            // Up to 1 unit above the ground alpha is flat, at 130 or 150. Higher up it loses 4 a
            // unit from 130 for both colours: at height -11 it is -10 * 4 + 130 = 90, and from
            // -33.5 upwards EntryAlpha holds it at 0.
            const float alpha = height < -1.0f ? (height + 1.0f) * 4.0f + 130.0f : (green ? 150.0f : 130.0f);
            DrawFaced(*this, &count, EntryAlpha(alpha), c, view, look);
        }
    }
}

void CEffectPrim::RenderPrim94(const C3dMatrix& view) {
    // The helper takes a plain function pointer, so these lambdas must not capture anything; all
    // they need has to come from the record passed in.
    DrawDiamondsAtPoint2(*this, view, false, [](const PrimImage&) {
        QuadLook look;
        look.blend = 1;
        return look;
    });
}

void CEffectPrim::RenderPrim96(const C3dMatrix& view) {
    DrawDiamondsAtPoint2(*this, view, true, [](const PrimImage& image) {
        QuadLook look;
        if (image.marks[0] == 2) look.red = look.green = 105, look.blue = 225;
        if (image.marks[0] == 3) look.red = look.green = look.blue = 55;
        return look;
    });
}

void CEffectPrim::RenderPrim109(const C3dMatrix& view) {
    int32_t count = 0;
    const int32_t turn = m_images[0].angle;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // points[2].x is a distance, not a world coordinate. It is laid out along the camera's
        // yaw, so at yaw 0 it runs along x and at yaw 90 along z, and the diamonds swing round
        // with the camera.
        const float along = image.points[2].x;
        const C3dVector stand{CosDeg(turn) * along, image.points[2].y, SinDeg(turn) * along};
        C3dVector faced[4], c[4];
        billboard::FacedSquare(m_images, image.reach, faced);
        StandAt(faced, stand, c);
        // This test stands before the launch request, so a diamond still below the ground asks for
        // nothing.
        if (c[0].y > 0.0f) continue;
        if (image.counter < kDiamondLaunchAge) {
            // Made after the drawing pass, on the actor the record names: a
            // launch appends to the world's object list, which the view is
            // walking while it draws.
            const uint32_t target = image.targetId != 0 ? image.targetId : TruncToUint32(image.values[10]);
            // The record's targetId goes first and values[10] is the fallback; 0 in both means no
            // target and no request. The effect is asked for at the diamond's own position, again
            // on each draw while the record is young.
            if (target != 0) AskLaunch(target, kDiamondTrailEffect, stand);
        }
        QuadLook look;
        look.red = look.green = 125;
        // Alpha comes from values[13], not from the record's alpha field.
        DrawFaced(*this, &count, EntryAlpha(image.values[13]), c, view, look);
    }
}

void CEffectPrim::RenderPrim111(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        C3dVector faced[4];
        billboard::FacedSquare(m_images, image.reach, faced);
        const float scheme = image.values[15];
        // Only three of the four points are used, in the order 2, 0, 3, with their alphas in
        // values[12] to values[14].
        for (int32_t i = 0; i < 3; ++i) {
            QuadLook look;
            // The scheme is a float compared exactly, so it has to hold a whole number. Anything
            // but 0 to 4 reaches the last branch for all three items and the record draws nothing.
            if (scheme == 0.0f) {
                look.red = look.green = 80;
            } else if (scheme == 1.0f || scheme == 2.0f || scheme == 3.0f) {
                // Schemes 1, 2 and 3 give 200, 160 and 120 for green and blue, a deeper red each
                // time.
                look.green = look.blue = static_cast<uint8_t>(240 - 40 * static_cast<int32_t>(scheme));
            } else if (scheme == 4.0f) {
                constexpr uint8_t kBlues[3] = {40, 10, 70};
                look.red = look.green = kBlues[i];
            } else {
                continue;  // no colour for this scheme
            }
            C3dVector c[4];
            StandAt(faced, image.points[kItemAt[i]], c);
            if (c[0].y > 0.0f) continue;
            DrawFaced(*this, &count, EntryAlpha(image.values[12 + i]), c, view, look);
        }
    }
}

void CEffectPrim::RenderPrim130(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        C3dVector faced[4];
        billboard::FacedSquare(m_images, image.reach, faced);
        QuadLook look;
        switch (image.marks[5]) {
        case 7: look.red = 250, look.green = 70, look.blue = 100; break;
        case 8: look.red = 250, look.green = 250, look.blue = 10; break;
        case 10: look.red = look.green = look.blue = 250; break;
        default: look.red = 70, look.green = 120, look.blue = 100; break;
        }
        for (int32_t i = 0; i < 4; ++i) {
            C3dVector c[4];
            StandAt(faced, image.points[kItemAt[i]], c);
            // The marks hold half the alpha: 100 draws at 200 and 127 at 254. Negative marks are
            // raised to 0. No item is left out for its height here.
            DrawFaced(*this, &count, static_cast<int16_t>(std::max(0, 2 * image.marks[11 + i])), c, view, look);
        }
    }
}

void CEffectPrim::RenderPrim171(const C3dMatrix& view) {
    int32_t count = 0;
    const PrimImage& image = m_images[0];
    if (image.active != 1) return;
    const float r = image.reach;
    // The size swings by 5% of the reach either way with the phase in values[8]; a reach of 20
    // moves between 19 and 21.
    const float pulse = 0.05f * r * SinDeg(TruncToInt32(image.values[8]));
    C3dVector faced[4], c[4];
    // The halo outgrows the core by up to 20% as alpha rises: with a reach of 20 and no pulse it
    // is 24 at alpha 255 and the core's own size at alpha 0.
    billboard::FacedSquare(m_images, r * (1.0f + 0.2f * static_cast<float>(image.alpha) / 255.0f) + pulse, faced);
    StandAt(faced, image.points[0], c);
    // The flags are a member and not an argument, so they have to be set before the draw they
    // belong to. Those of the core are still set when the method returns.
    m_primRenderFlags = kHaloFlags;
    C3dMatrix nearer = view;
    // Halo and core share a centre and a facing, so they would lie at the same depth; the small
    // shift, appended after the view, separates them.
    nearer.AppendTranslate(C3dVector{0.0f, 0.0f, 0.01f});
    QuadLook halo;
    halo.red = halo.green = halo.blue = 180;
    DrawFaced(*this, &count, image.alpha, c, nearer, halo);
    billboard::FacedSquare(m_images, r + pulse, faced);
    StandAt(faced, image.points[0], c);
    m_primRenderFlags = kCoreFlags;
    // The core is drawn at full alpha whatever the record's alpha is, so fading the record dims
    // and shrinks the halo only.
    DrawFaced(*this, &count, 255, c, view, QuadLook{});
}

void CEffectPrim::RenderPrim52(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& bird : m_images) {
        if (bird.active != 1 || bird.alpha <= 0) continue;
        QuadLook look;
        look.absolute = true;
        switch (bird.marks[0]) {
        case 0: look.red = look.green = 70; break;
        case 1: look.green = look.blue = 70; break;
        case 2: look.red = look.blue = 70; break;
        case 3: look.blue = 90; break;
        default: look.green = 70; break;
        }
        const int8_t picture = bird.marks[3];
        // A picture replaces the scheme's colour with white, so this has to come after the switch.
        if (picture != 0) {
            look.texture = picture;
            look.red = look.green = look.blue = 255;
        }
        // The second square is 0.5 smaller, at half the alpha, and stands at points[2]. With scale
        // 3 and alpha 200 the pair is 3.0 at 200 and 2.5 at 100; with a picture the alphas are 50
        // and 25.
        for (int32_t j = 0; j < 2; ++j) {
            const float distance = bird.scale - 0.5f * static_cast<float>(j);
            C3dVector c[4];
            for (int i = 0; i < 4; ++i) {
                const int32_t q = billboard::Wrap360(bird.value + 90 * i);
                c[i] = {distance * CosDeg(q), 0.0f, distance * SinDeg(q)};
            }
            // The corners are turned while still centred on the origin and moved afterwards; the
            // other way round the turn would swing the anchor point as well.
            RotateQuadPoints(&c[0], &c[1], &c[2], &c[3], m_images[0].angle, m_images[1].angle);
            const C3dVector& at = bird.points[j == 0 ? 0 : 2];
            for (C3dVector& p : c) p = billboard::Add(p, at);
            int32_t alpha = bird.alpha / (j + 1);
            if (picture != 0) alpha /= 4;
            DrawFaced(*this, &count, static_cast<int16_t>(alpha), c, view, look);
        }
    }
}

void CEffectPrim::RenderPrim72(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& band : m_images) {
        if (band.active != 1 || band.alpha <= 0) continue;
        QuadLook look;
        look.blend = 1;
        const int8_t scheme = band.marks[10];
        // Scheme 1 leaves only red, schemes 0 and 3 keep the default colour, and any other value
        // leaves only blue.
        if (scheme == 1) look.green = look.blue = 0;
        if (scheme != 0 && scheme != 1 && scheme != 3) look.red = look.green = 0;
        const float s = band.scale, w = band.reach;
        // Ten columns by six rows make 60 squares for each active record. They lie 30 apart, so a
        // reach of 30 closes the grid and a smaller one leaves gaps.
        for (int32_t column = -150; column <= 120; column += 30) {
            for (int32_t row = -90; row <= 60; row += 30) {
                // The scale is used as an offset, sliding the whole grid along x and z together;
                // the size of a square comes from reach.
                const float x = s + static_cast<float>(column), z = s + static_cast<float>(row);
                C3dVector c[4] = {{x, -10.0f, z}, {x + w, -10.0f, z}, {x + w, -10.0f, z + w}, {x, -10.0f, z + w}};
                // No anchor is added after the turn, so the grid is placed by the origin and the
                // view alone.
                RotateQuadPoints(&c[0], &c[1], &c[2], &c[3], m_images[0].angle, m_images[1].angle);
                DrawFaced(*this, &count, band.alpha, c, view, look);
            }
        }
    }
}

void CEffectPrim::RenderPrim172(const C3dMatrix& view) {
    int32_t count = 0;
    const PrimImage& image = m_images[0];
    if (image.active != 1 || image.alpha <= 0) return;
    C3dVector c[4] = {{-200.0f, -10.0f, -200.0f}, {200.0f, -10.0f, -200.0f}, {200.0f, -10.0f, 200.0f},
                      {-200.0f, -10.0f, 200.0f}};
    // The square, 400 units on a side and 10 off the origin along y, turns about the origin as a
    // whole, so that offset follows the camera too.
    RotateQuadPoints(&c[0], &c[1], &c[2], &c[3], m_images[0].angle, m_images[1].angle);
    QuadLook look;
    look.blend = 1;
    // Red sits in the lowest byte of m_color: 0x00FF8040 gives red 64, green 128 and blue 255.
    look.red = static_cast<uint8_t>(m_color & 0xFF);
    look.green = static_cast<uint8_t>((m_color >> 8) & 0xFF);
    look.blue = static_cast<uint8_t>((m_color >> 16) & 0xFF);
    DrawFaced(*this, &count, image.alpha, c, view, look);
}
