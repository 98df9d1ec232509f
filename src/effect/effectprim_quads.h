#pragma once
// What the fixed-orientation shapes of the primitives share: whole-degree
// directions, one quad with the whole texture in a look (blend, colour,
// depth), and the walk along an arc in whole-degree steps that the bands,
// walls and rings take.
#include <algorithm>
#include <cstdint>

#include "3dlib/floatconv.h"
#include "3dlib/matrix.h"
#include "3dlib/trig.h"
#include "effect/effectprim.h"

namespace effectprim {

// Blend selectors of DrawPrimQuad: added to what is behind, or blended by alpha.
inline constexpr int16_t kAdd = 0, kBlend = 1;
// Depth mode of a quad drawn in front of everything.
inline constexpr uint8_t kInFront = 1;

struct QuadLook {
    int16_t blend = kAdd;
    uint8_t red = 255, green = 255, blue = 255;
    uint8_t depth = 0;
};

// Degrees brought into 0..359 by one turn either way.
inline int32_t TurnOnce(int32_t degrees) {
    if (degrees < 0) return degrees + 360;
    if (degrees >= 360) return degrees - 360;
    return degrees;
}
// Degrees brought into 0..359 whatever their value.
inline int32_t IntoTurn(int32_t degrees) { return (degrees % 360 + 360) % 360; }

// `length` along the level direction of `degrees`.
inline C3dVector Toward(int32_t degrees, float length) {
    return {CosDeg(degrees) * length, 0.0f, SinDeg(degrees) * length};
}
inline C3dVector Times(const C3dVector& v, float f) { return {v.x * f, v.y * f, v.z * f}; }
inline C3dVector Minus(const C3dVector& a, const C3dVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline C3dVector Sum(const C3dVector& a, const C3dVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
// The same point `height` units higher (the world's y grows downwards).
inline C3dVector Raised(const C3dVector& v, float height) { return {v.x, v.y - height, v.z}; }

// A low byte of a float taken as a whole number, as colours kept in floats are read.
inline uint8_t ByteOf(float value) { return static_cast<uint8_t>(TruncToInt32(value) & 0xFF); }

// One quad c1..c4 with the whole texture: c1 (u 0, v 1), c2 (1, 1), c3 (1, 0), c4 (0, 0).
inline void DrawLookQuad(CEffectPrim& prim, int32_t* count, int32_t alpha, const C3dVector& c1, const C3dVector& c2,
                         const C3dVector& c3, const C3dVector& c4, const C3dMatrix& view, const QuadLook& look,
                         bool absolute, int8_t texture = 0) {
    const auto bounded = static_cast<int16_t>(std::clamp(alpha, -32768, 32767));
    prim.DrawPrimQuad(count, bounded, c1, c2, c3, c4, &view, look.blend, texture, absolute, look.red, look.green,
                      look.blue, 0.0f, 1.0f, 0.0f, 1.0f, look.depth);
}

// A texture index a quad may use: the first (drawn plain when the primitive
// has none) or one the primitive holds; a quad asking for another is left out.
inline bool TextureUsable(const CEffectPrim& prim, int32_t index) {
    return index == 0 || prim.HasTextureSlot(index);
}

// A walk along an arc: offsets 0, step, 2 step ... up to the span (or below
// it when strict), step = span / divisor in whole degrees. Each sample gets a
// column index that stops at `hold`.
struct ArcWalk {
    enum class Wrap { Once, Remainder };
    enum class Close { Never, AtHold, AtFullTurn };
    int32_t span = 0;
    int32_t divisor = 20;
    int32_t start = 0;
    Wrap wrap = Wrap::Once;
    Close close = Close::AtHold;
    bool strict = false;
    int32_t hold = 20;
};

// Calls visit(column, angle) for each sample. A negative span draws nothing,
// and so does a span below the divisor: its step of 0 would never end.
template <typename Visit>
void WalkArc(const ArcWalk& walk, Visit&& visit) {
    const int32_t step = walk.divisor > 0 ? walk.span / walk.divisor : 0;
    if (walk.span < 0 || step <= 0) return;
    int32_t column = 0;
    for (int32_t offset = 0; walk.strict ? offset < walk.span : offset <= walk.span; offset += step) {
        int32_t angle = walk.start + offset;
        angle = walk.wrap == ArcWalk::Wrap::Remainder ? angle % 360 : (angle >= 360 ? angle - 360 : angle);
        // A whole circle closes exactly on its start.
        const bool closing = walk.span == 360 && (walk.close == ArcWalk::Close::AtHold ? column == walk.hold
                                                  : walk.close == ArcWalk::Close::AtFullTurn ? offset == 360
                                                                                             : false);
        if (closing) angle = walk.start;
        visit(column, angle);
        column = std::min(column + 1, walk.hold);
    }
}

}  // namespace effectprim
