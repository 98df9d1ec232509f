// Textured squares that face the camera, one or more per image record:
// rising bubbles, stacks of glowing layers, a framed dark square, a pair of
// thin spikes and four orbiting sprites in three colour layers.
#include <algorithm>
#include <utility>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_billboards.h"

using billboard::DrawFaced;
using billboard::QuadLook;

namespace {

// The corners at four angles about the centre, before the turn.
void CornersAt(float radius, const int32_t (&angles)[4], C3dVector (&corners)[4]) {
    // The radius reaches from the centre to a corner, not to a side. The shape lies in the plane y
    // = 0 until it is turned.
    for (int i = 0; i < 4; ++i) corners[i] = {radius * CosDeg(angles[i]), 0.0f, radius * SinDeg(angles[i])};
}

// The turns come from the first two records whichever one is drawn. Call this while the shape is
// still about the origin, before it is lifted or placed.
void TurnToCamera(const PrimImage (&images)[CEffectPrim::kImageCount], C3dVector (&c)[4]) {
    RotateQuadPoints(&c[0], &c[1], &c[2], &c[3], images[0].angle, images[1].angle);
}

// Smaller y is higher. Done after the turn, the move goes straight up in the world; before it, the
// turn would tilt it.
void Lift(C3dVector (&c)[4], float by) {
    for (C3dVector& p : c) p.y -= by;
}

// Writes to a separate array and leaves the shape as it was, so one turned square can serve four
// items.
void Place(const C3dVector (&shape)[4], const C3dVector& at, C3dVector (&out)[4]) {
    for (int i = 0; i < 4; ++i) out[i] = billboard::Add(shape[i], at);
}

constexpr int32_t kSquareAngles[4] = {45, 135, 225, 315};
// Corners 35 degrees from the x axis give a rectangle wider than tall: a radius of 10 makes it
// about 8.2 by 5.7 from centre to side.
constexpr int32_t kWideAngles[4] = {35, 145, 215, 325};
// The record's points in the order of its items (bubbles, sprites).
constexpr int32_t kItemPoints[4] = {2, 0, 3, 1};

// The alpha of a bubble at height y by the record's style.
float BubbleAlpha(int32_t style, int32_t bubble, float y, const PrimImage& image) {
    // Full at 250 up to the height `top`, then 25 less for each unit higher. With top = -20, a
    // bubble at -24 has 150 and one at -30 has 0; higher still the result is negative.
    const auto risingFade = [y](float top) { return y < top ? (y - top) * 25.0f + 250.0f : 250.0f; };
    if (style < 2) return risingFade(-20.0f);
    if (style == 11) return risingFade(bubble == 0 ? -40.0f : -20.0f);
    if (style == 14 || style == 16) {
        // Within 10 units of the ground the alpha grows with height, 75 at -5 and nearly 150 close
        // to -10. From there it is 100 up to -40 and 0 beyond.
        if (y > -10.0f) return 150.0f - (y + 10.0f) * 15.0f;
        return y < -40.0f ? 0.0f : 100.0f;
    }
    // Height plays no part here: each bubble fades by its own count in marks 1 to 4, a count of 60
    // giving 135.
    if (style == 15) return 255.0f - 2.0f * static_cast<float>(image.marks[1 + bubble]);
    // Near the ground this climbs from 0 to 50 at half a unit up. It holds 50 as far as -4 and
    // then fades, with 20 left at -6.
    if (y > -0.5f) return -100.0f * y;
    return y < -4.0f ? (y + 4.0f) * 15.0f + 50.0f : 50.0f;
}

}  // namespace

void CEffectPrim::RenderPrim29(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        C3dVector faced[4];
        // Turned once per record and only moved for each bubble, since all four share size and
        // direction.
        billboard::FacedSquare(m_images, image.reach, faced);
        const int32_t style = image.marks[0];
        for (int32_t b = 0; b < 4; ++b) {
            const C3dVector& point = image.points[kItemPoints[b]];
            C3dVector c[4];
            Place(faced, point, c);
            // This is the height of one corner, not of the centre. Both the fade and the ground
            // test go by it.
            const float y = point.y + faced[0].y;
            // BubbleAlpha can fall below 0 for a bubble that has risen far, so it is floored
            // before it is narrowed.
            const auto alpha = billboard::Short(std::max(0, TruncToInt32(BubbleAlpha(style, b, y, image))));
            QuadLook look;
            int32_t times = 1;
            // Style 15 takes its colour from marks[5] and skips the ground test in the other
            // branch, so its bubbles show at any height.
            if (style == 15) {
                const int8_t shade = image.marks[5];
                if (shade == 7)
                    look.red = 250, look.green = 70, look.blue = 100;
                else if (shade == 8)
                    look.red = 250, look.green = 250, look.blue = 10;
                else
                    look.red = 70, look.green = 120, look.blue = 100;
            } else {
                if (y > 0.0f) continue;  // under the ground
                if (style == 0) {
                    // The same square is drawn twice in the same place, which makes the bubble
                    // stronger.
                    times = 2;
                } else if (style == 1) {
                    times = 2;
                    look.red = look.green = 80;
                } else if (style == 3) {
                    look.blue = 55;
                } else if (style == 11) {
                    // Style 11 shows only its first bubble, the one BubbleAlpha gives the higher
                    // fade limit.
                    if (b != 0) continue;
                    look.red = look.green = look.blue = 155;
                } else if (style != 10 && style != 14) {
                    look.red = 70, look.green = 120, look.blue = 100;
                }
            }
            for (int32_t t = 0; t < times; ++t) DrawFaced(*this, &count, alpha, c, view, look);
        }
    }
}

void CEffectPrim::RenderPrim68(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        const int32_t style = image.marks[4];
        // Narrow stacks grow by 1 a layer and the others by 3: from a reach of 5 the tenth layer
        // has radius 14 or 32.
        const bool narrow = style == 2 || style == 4 || style == 5;
        const bool wide = style == 6 || style == 7;
        const float lift = style == 2 || style == 4 || wide ? 40.0f : 30.0f;
        QuadLook look;
        look.texture = image.marks[0];
        look.blend = wide ? 0 : 1;
        if (style == 0) look.red = look.green = look.blue = 0;
        if (style == 3) look.red = look.green = look.blue = 10;
        for (int32_t i = 0; i < 10; ++i) {
            // Read backwards: the innermost layer uses values[10] and the outermost values[1].
            // values[0] is left out because it holds the sideways shift.
            const auto alpha = billboard::Short(TruncToInt32(image.values[10 - i]));
            if (alpha <= 0) continue;
            const float radius = image.reach + static_cast<float>(narrow ? i : 3 * i);
            // The order matters: the shift in x comes before the turn, so it moves the layer
            // sideways as the camera sees it, and the lift comes after, so it is straight up.
            const auto layer = [&](float scale, float by, C3dVector (&c)[4]) {
                CornersAt(radius * scale, wide ? kWideAngles : kSquareAngles, c);
                for (C3dVector& p : c) p.x += image.values[0];
                TurnToCamera(m_images, c);
                Lift(c, by);
            };
            C3dVector c[4];
            layer(1.0f, lift, c);
            // The innermost layer of style 3 gets an extra pass at half alpha, which strengthens
            // the middle.
            if (style == 3 && i == 0) DrawFaced(*this, &count, static_cast<int16_t>(alpha / 2), c, view, look, true);
            DrawFaced(*this, &count, alpha, c, view, look, true);
            // Styles 5, 6 and 7 add a second square a tenth larger over each layer, red for 7 and
            // blue for the others, at the same alpha and lift as the first.
            if (style == 5 || wide) {
                C3dVector glow[4];
                layer(1.1f, style == 5 ? 30.0f : 40.0f, glow);
                QuadLook second;
                second.texture = look.texture;
                second.red = style == 7 ? 255 : 5;
                second.green = 5;
                second.blue = style == 7 ? 5 : 255;
                DrawFaced(*this, &count, alpha, glow, view, second, true);
            }
        }
    }
}

void CEffectPrim::RenderPrim131(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1) continue;
        // One flag sets both the spacing of the layers and the lift, so a narrow stack also sits
        // higher.
        const bool narrow = image.marks[4] == 2;
        for (int32_t i = 0; i < 10; ++i) {
            // The same backward reading as in RenderPrim68, with values[0] again kept for the
            // shift.
            const auto alpha = billboard::Short(TruncToInt32(image.values[10 - i]));
            if (alpha <= 0) continue;
            C3dVector c[4];
            CornersAt(image.reach + static_cast<float>(narrow ? i : 3 * i), kSquareAngles, c);
            for (C3dVector& p : c) p.x += image.values[0];
            TurnToCamera(m_images, c);
            Lift(c, narrow ? 40.0f : 30.0f);
            QuadLook look;
            look.texture = image.marks[0];
            // Only the innermost layer has the brighter red and green; the nine around it fall to
            // 5.
            look.red = look.green = i == 0 ? 55 : 5;
            DrawFaced(*this, &count, alpha, c, view, look, true);
        }
    }
}

void CEffectPrim::RenderPrim71(const C3dMatrix& view) {
    int32_t count = 0;
    uint8_t grey = 10;
    for (const PrimImage& image : m_images) {
        // Tested before the active check, so even a record that is not drawn turns the grey up for
        // those after it.
        if (image.marks[0] == 1) grey = 30;  // from this record on
        if (image.active != 1 || image.alpha <= 0) continue;
        // `s` is half the side of the inner square and `o` the outer edge of the frame, which is
        // 100 wide whatever the size.
        const float s = image.reach, o = s + 100.0f;
        QuadLook look;
        look.blend = 1;
        look.red = look.green = look.blue = grey;
        // Takes a temporary list because the turn changes the corners in place; each call must
        // bring fresh ones.
        const auto draw = [&](C3dVector (&&c)[4]) {
            TurnToCamera(m_images, c);
            DrawFaced(*this, &count, image.alpha, c, view, look);
        };
        // Four quarters meeting at the centre, mirroring each other.
        for (const auto& [x, z] : {std::pair{s, s}, std::pair{s, -s}, std::pair{-s, s}, std::pair{-s, -s}})
            draw({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, 0.0f}});
        // The frame of four strips about them.
        look.texture = 1;
        // Each strip covers one side and one corner of the frame, so the four meet without
        // overlapping. With s = 50 this one spans x 50 to 150 and z -50 to 150.
        draw({{s, 0.0f, -s}, {o, 0.0f, -s}, {o, 0.0f, o}, {s, 0.0f, o}});
        draw({{s, 0.0f, s}, {s, 0.0f, o}, {-o, 0.0f, o}, {-o, 0.0f, s}});
        draw({{-s, 0.0f, s}, {-o, 0.0f, s}, {-o, 0.0f, -o}, {-s, 0.0f, -o}});
        draw({{-s, 0.0f, -s}, {-s, 0.0f, -o}, {o, 0.0f, -o}, {o, 0.0f, -s}});
    }
}

void CEffectPrim::RenderPrim54(const C3dMatrix& view) {
    int32_t count = 0;
    for (const PrimImage& image : m_images) {
        if (image.active != 1 || image.alpha <= 0) continue;
        // `spread` is half the opening angle, so 3 and 5 give spikes of 6 and 10 degrees.
        const auto spike = [&](int32_t spread, int16_t alpha, const QuadLook& look) {
            const auto at = [&](int32_t angle) {
                const int32_t d = billboard::Wrap360(image.tilt + angle);
                return C3dVector{image.reach * CosDeg(d), 0.0f, image.reach * SinDeg(d)};
            };
            // The first and last corners both sit at the centre, which narrows the quad to a
            // triangle with its tip there.
            C3dVector c[4] = {{}, at(-spread), at(spread), {}};
            TurnToCamera(m_images, c);
            DrawFaced(*this, &count, alpha, c, view, look);
        };
        // The slimmer spike is drawn first at half alpha, then the wider one over it at full
        // alpha.
        spike(3, static_cast<int16_t>(image.alpha / 2), QuadLook{});
        QuadLook blue;
        blue.red = blue.green = 130;
        spike(5, image.alpha, blue);
    }
}

void CEffectPrim::RenderPrim99(const C3dMatrix& view) {
    int32_t count = 0;
    constexpr float kLayerScales[3] = {1.0f, 1.2f, 2.0f};
    // Not const, because the orbit places are written into the points. Their y is left alone and
    // still counts when the sprites are placed.
    for (PrimImage& image : m_images) {
        if (image.active != 1) continue;
        for (int32_t j = 0; j < 4; ++j) {
            // Each sprite has a group of four values: alpha at 1 + 4j, picture at 2 + 4j and angle
            // at 3 + 4j. Sprite 2 thus uses 9, 10 and 11.
            const int32_t a = TruncToInt32(image.values[3 + 4 * j]);
            C3dVector& point = image.points[kItemPoints[j]];
            point.x = 4.0f * CosDeg(a);
            point.z = 4.0f * SinDeg(a);
        }
        const int8_t scheme = image.marks[4];
        for (int32_t layer = 0; layer < 3; ++layer) {
            QuadLook look;
            look.depth = 2;
            if (scheme == 0) {
                look.red = look.green = layer == 0 ? 100 : 0;
                look.blue = layer == 0 ? 255 : 120;
            } else if (scheme == 1) {
                const uint8_t shades[3][2] = {{90, 80}, {60, 50}, {30, 20}};
                look.red = look.green = shades[layer][0];
                look.blue = shades[layer][1];
            } else {
                look.red = layer == 0 ? 255 : 120;
                look.green = look.blue = layer == 0 ? 100 : 0;
            }
            // Each layer needs its own square because the scales differ: a reach of 10 gives 10,
            // 12 and 20.
            C3dVector faced[4];
            billboard::FacedSquare(m_images, kLayerScales[layer] * image.reach, faced);
            for (int32_t j = 0; j < 4; ++j) {
                const int32_t texture = TruncToInt32(image.values[2 + 4 * j]);
                // Checked while still a full integer, since narrowing first could turn a number
                // out of range into a valid one.
                if (texture < 0 || texture >= GetTextureCount()) continue;  // no such picture
                look.texture = static_cast<int8_t>(texture);
                const int32_t a = TruncToInt32(image.values[3 + 4 * j]);
                C3dVector c[4];
                Place(faced, image.points[kItemPoints[j]], c);
                Lift(c, image.values[20]);
                const int32_t d = a - m_images[0].angle;
                // The angle is measured from the camera's, and a difference may lie on either side
                // of 0, so the far half has two ranges: 100 and -90 count as away, 0 does not.
                const bool away = (d >= -270 && d <= -80) || (d >= 70 && d <= 270);
                const bool evenPicture = texture == 0 || texture == 2;
                // The counter caps the alpha, so sprites fade in by count: at 30 none is stronger
                // than 30, whatever its own value.
                const auto alpha = billboard::Short(
                    std::min(TruncToInt32(image.values[1 + 4 * j]), image.counter));
                // The flag is set for pictures 0 and 2 when the sprite is on the away side, and
                // for the others when it is not, so the two groups are drawn opposite ways round.
                DrawFaced(*this, &count, alpha, c, view, look, evenPicture == away);
            }
        }
    }
}
