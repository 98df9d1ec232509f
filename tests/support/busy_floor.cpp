/*
 * Fills vertex and index buffers of a measured size with made-up quads, projected as the renderer
 * would. ShapeRecorder adds each batch it is handed to a DrawListShape, and FloorList is built
 * from that shape. Its quads lie in one set of arrays, first the pairs, then the strip quads, then
 * the wide ones, each part rounded up to whole groups; every lookup by vertex number relies on
 * this order. Write projects them with SSE2 or AVX2 and ordinary or streaming stores, and must run
 * before NarrowVertex or WideVertex has projected data to return. NarrowPoint and WidePoint give
 * the same corners unprojected, for comparison.
 */
#include "support/busy_floor.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "3dlib/renderer.h"

namespace busyfloor {
namespace {

constexpr size_t kGroup = 8;  // quads a group; the SSE2 path takes two halves
constexpr size_t kActors = 300;
constexpr uint32_t kSpecular = 0xFF000000u;
// Corner k of a quad: centre + sa * a + sb * b, with these texture corners.
constexpr float kSa[4] = {-1.0f, 1.0f, 1.0f, -1.0f}, kSb[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f}, kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// Rounds up: 9 quads take 2 groups, 0 take none.
size_t Groups(size_t quads) { return (quads + kGroup - 1) / kGroup; }

// Compares the whole stride, so vertices at one place with different colours or texture corners
// are not the same. Both numbers must be inside the span.
bool SameVertex(const platform::VertexSpan& span, uint32_t a, uint32_t b) {
    return std::memcmp(span.data + size_t{a} * span.stride, span.data + size_t{b} * span.stride, span.stride) == 0;
}

// The triangles of a piece (by its indices, or three vertices a triangle
// without them) that come in pairs as the classic quads draw them: the
// second triangle's three vertices stored apart from the first's, two of
// them equal to two of the first's.
size_t PairsIn(const platform::VertexSpan& span) {
    // Without indices a corner's number is its vertex's number.
    const bool indexed = span.indexCount > 0;
    const size_t corners = indexed ? span.indexCount : span.vertexCount;
    const auto vertexAt = [&](size_t i) -> uint32_t { return indexed ? span.indices[i] : static_cast<uint32_t>(i); };
    size_t pairs = 0;
    // A step of 3 after a miss lets a pair begin at any triangle; a step of 6 after a hit keeps a
    // triangle from being counted in two pairs.
    for (size_t t = 0; t + 6 <= corners;) {
        uint32_t a[3], b[3];
        bool inside = true;
        for (size_t i = 0; i < 3; ++i) {
            a[i] = vertexAt(t + i);
            b[i] = vertexAt(t + 3 + i);
            // An index beyond the vertices rules the pair out and keeps SameVertex from reading
            // past the span.
            inside = inside && a[i] < span.vertexCount && b[i] < span.vertexCount;
        }
        int shared = 0;
        bool apart = inside;
        for (const uint32_t j : b) {
            bool same = false;
            for (const uint32_t i : a) {
                // A shared index means the vertex is stored once. The usual quad 0, 1, 2, 0, 2, 3
                // is therefore no pair, while 0 to 5 is one when vertex 4 equals 2 and vertex 5
                // equals 0.
                if (i == j) apart = false;
                if (inside && SameVertex(span, i, j)) same = true;
            }
            if (same) ++shared;
        }
        if (apart && shared >= 2) {
            ++pairs;
            t += 6;
        } else {
            t += 3;
        }
    }
    return pairs;
}

// The view and the screen as the renderer projects a vertex.
struct Projection {
    float m00, m01, m02, m10, m11, m12, m20, m21, m22, tx, ty, tz;
    float xScale, yScale, halfWidth, halfHeight;
};

// One group's inputs, first quad at `q`.
struct GroupIn {
    // Separate arrays for each component, so one load takes the same component of 4 or 8
    // neighbouring quads. They must reach to the end of the last group.
    const float *cx, *cy, *cz, *ax, *ay, *az, *bx, *by, *bz;
    const uint32_t* colour;
};

// Where a group's vertices go: quad i's first slot is base + i * stride
// (in slots); a pair's six slots take corners 0, 1, 2, 3, 2, 0, a strip
// quad's four corners 0 to 3.
constexpr int kCornerOfSlot[6] = {0, 1, 2, 3, 2, 0};

// SSE2: four quads, one corner. The arithmetic is ProjectVertex's, step by
// step (the build keeps every multiply and add apart).
void CornerSse2(const GroupIn& in, size_t q, int k, const Projection& p, __m128 (&lo)[4], __m128 (&hi)[4]) {
    const __m128 sa = _mm_set1_ps(kSa[k]), sb = _mm_set1_ps(kSb[k]);
    const auto at = [&](const float* a) { return _mm_loadu_ps(a + q); };
    const __m128 x = _mm_add_ps(_mm_add_ps(at(in.cx), _mm_mul_ps(sa, at(in.ax))), _mm_mul_ps(sb, at(in.bx)));
    const __m128 y = _mm_add_ps(_mm_add_ps(at(in.cy), _mm_mul_ps(sa, at(in.ay))), _mm_mul_ps(sb, at(in.by)));
    const __m128 z = _mm_add_ps(_mm_add_ps(at(in.cz), _mm_mul_ps(sa, at(in.az))), _mm_mul_ps(sb, at(in.bz)));
    const auto row = [&](float a, float b, float c, float t) {
        return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(a)), _mm_mul_ps(y, _mm_set1_ps(b))),
                                     _mm_mul_ps(z, _mm_set1_ps(c))),
                          _mm_set1_ps(t));
    };
    // The point is a row vector: x goes with m00, y with m10, z with m20, and the translation is
    // added last.
    const __m128 px = row(p.m00, p.m10, p.m20, p.tx);
    const __m128 py = row(p.m01, p.m11, p.m21, p.ty);
    const __m128 pz = row(p.m02, p.m12, p.m22, p.tz);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 r = _mm_div_ps(one, pz);
    __m128 sx = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(px, r), _mm_set1_ps(p.xScale)), _mm_set1_ps(p.halfWidth));
    __m128 sy = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(py, r), _mm_set1_ps(p.yScale)), _mm_set1_ps(p.halfHeight));
    // Depth is 0 at the near distance. 1 / r is worked out again instead of using pz, since the
    // two can differ in the last bit and the result would then part from ProjectVertex's.
    __m128 sz = _mm_mul_ps(
        _mm_mul_ps(_mm_sub_ps(_mm_div_ps(one, r), _mm_set1_ps(kViewNear)), _mm_set1_ps(1.0067114f)), r);
    __m128 rhw = r;
    // The casts keep the colour's bits unchanged; they are carried through the transpose as floats
    // but are not numbers.
    __m128 diffuse = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in.colour + q)));
    __m128 specular = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int32_t>(kSpecular)));
    __m128 u = _mm_set1_ps(kU[k]), v = _mm_set1_ps(kV[k]);
    // Before this each register holds one field of four quads; afterwards each holds half a vertex
    // of one quad. lo[i] has the position and rhw of quad q + i, hi[i] its colours and texture
    // corner.
    _MM_TRANSPOSE4_PS(sx, sy, sz, rhw);
    _MM_TRANSPOSE4_PS(diffuse, specular, u, v);
    lo[0] = sx, lo[1] = sy, lo[2] = sz, lo[3] = rhw;
    hi[0] = diffuse, hi[1] = specular, hi[2] = u, hi[3] = v;
}

// Four quads, all corners in registers, then each quad's vertices stored in
// order (streaming stores fill whole lines that way).
template <bool kStream>
void GroupSse2(const GroupIn& in, size_t q, const Projection& p, float* base, size_t stride) {
    // Indexed by corner, then by quad within the four.
    __m128 lo[4][4], hi[4][4];
    for (int k = 0; k < 4; ++k) CornerSse2(in, q, k, p, lo[k], hi[k]);
    for (size_t i = 0; i < 4; ++i) {
        // A vertex is 8 floats, so with 6 slots a quad, quad 3 starts at float 144. Both kinds of
        // store need this address on a 16-byte boundary.
        float* to = base + (q + i) * stride * 8;
        for (size_t slot = 0; slot < stride; ++slot, to += 8) {
            const int k = stride == 6 ? kCornerOfSlot[slot] : static_cast<int>(slot);
            if constexpr (kStream) {
                _mm_stream_ps(to, lo[k][i]);
                _mm_stream_ps(to + 4, hi[k][i]);
            } else {
                _mm_store_ps(to, lo[k][i]);
                _mm_store_ps(to + 4, hi[k][i]);
            }
        }
    }
}

// AVX2: eight quads, one corner; the eight fields of each vertex transposed
// into one register.
__attribute__((target("avx2"))) inline void CornerAvx2(const GroupIn& in, size_t q, int k, const Projection& p,
                                                       __m256 (&vertex)[8]) {
    // No lambdas here: they would not take the function's target.
    const __m256 sa = _mm256_set1_ps(kSa[k]), sb = _mm256_set1_ps(kSb[k]);
    const __m256 x = _mm256_add_ps(_mm256_add_ps(_mm256_loadu_ps(in.cx + q), _mm256_mul_ps(sa, _mm256_loadu_ps(in.ax + q))),
                                   _mm256_mul_ps(sb, _mm256_loadu_ps(in.bx + q)));
    const __m256 y = _mm256_add_ps(_mm256_add_ps(_mm256_loadu_ps(in.cy + q), _mm256_mul_ps(sa, _mm256_loadu_ps(in.ay + q))),
                                   _mm256_mul_ps(sb, _mm256_loadu_ps(in.by + q)));
    const __m256 z = _mm256_add_ps(_mm256_add_ps(_mm256_loadu_ps(in.cz + q), _mm256_mul_ps(sa, _mm256_loadu_ps(in.az + q))),
                                   _mm256_mul_ps(sb, _mm256_loadu_ps(in.bz + q)));
    const __m256 px = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(p.m00)), _mm256_mul_ps(y, _mm256_set1_ps(p.m10))),
                      _mm256_mul_ps(z, _mm256_set1_ps(p.m20))),
        _mm256_set1_ps(p.tx));
    const __m256 py = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(p.m01)), _mm256_mul_ps(y, _mm256_set1_ps(p.m11))),
                      _mm256_mul_ps(z, _mm256_set1_ps(p.m21))),
        _mm256_set1_ps(p.ty));
    const __m256 pz = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(p.m02)), _mm256_mul_ps(y, _mm256_set1_ps(p.m12))),
                      _mm256_mul_ps(z, _mm256_set1_ps(p.m22))),
        _mm256_set1_ps(p.tz));
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 r = _mm256_div_ps(one, pz);
    const __m256 f0 =
        _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(px, r), _mm256_set1_ps(p.xScale)), _mm256_set1_ps(p.halfWidth));
    const __m256 f1 =
        _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(py, r), _mm256_set1_ps(p.yScale)), _mm256_set1_ps(p.halfHeight));
    const __m256 f2 = _mm256_mul_ps(
        _mm256_mul_ps(_mm256_sub_ps(_mm256_div_ps(one, r), _mm256_set1_ps(kViewNear)), _mm256_set1_ps(1.0067114f)),
        r);
    const __m256 f3 = r;
    const __m256 f4 = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in.colour + q)));
    const __m256 f5 = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int32_t>(kSpecular)));
    const __m256 f6 = _mm256_set1_ps(kU[k]), f7 = _mm256_set1_ps(kV[k]);
    // 8x8 transpose: row i becomes quad i's vertex.
    const __m256 t0 = _mm256_unpacklo_ps(f0, f1), t1 = _mm256_unpackhi_ps(f0, f1);
    const __m256 t2 = _mm256_unpacklo_ps(f2, f3), t3 = _mm256_unpackhi_ps(f2, f3);
    const __m256 t4 = _mm256_unpacklo_ps(f4, f5), t5 = _mm256_unpackhi_ps(f4, f5);
    const __m256 t6 = _mm256_unpacklo_ps(f6, f7), t7 = _mm256_unpackhi_ps(f6, f7);
    // The unpacks and shuffles work within each 128-bit half. s0 holds the first four fields of
    // quad 0 and, in its upper half, of quad 4; s4 holds the last four fields of the same two.
    const __m256 s0 = _mm256_shuffle_ps(t0, t2, 0x44), s1 = _mm256_shuffle_ps(t0, t2, 0xEE);
    const __m256 s2 = _mm256_shuffle_ps(t1, t3, 0x44), s3 = _mm256_shuffle_ps(t1, t3, 0xEE);
    const __m256 s4 = _mm256_shuffle_ps(t4, t6, 0x44), s5 = _mm256_shuffle_ps(t4, t6, 0xEE);
    const __m256 s6 = _mm256_shuffle_ps(t5, t7, 0x44), s7 = _mm256_shuffle_ps(t5, t7, 0xEE);
    // 0x20 joins the lower halves, giving quads 0 to 3, and 0x31 below joins the upper ones,
    // giving quads 4 to 7.
    vertex[0] = _mm256_permute2f128_ps(s0, s4, 0x20);
    vertex[1] = _mm256_permute2f128_ps(s1, s5, 0x20);
    vertex[2] = _mm256_permute2f128_ps(s2, s6, 0x20);
    vertex[3] = _mm256_permute2f128_ps(s3, s7, 0x20);
    vertex[4] = _mm256_permute2f128_ps(s0, s4, 0x31);
    vertex[5] = _mm256_permute2f128_ps(s1, s5, 0x31);
    vertex[6] = _mm256_permute2f128_ps(s2, s6, 0x31);
    vertex[7] = _mm256_permute2f128_ps(s3, s7, 0x31);
}

// Writes the same slots as GroupSse2 for eight quads at once, one whole vertex a store, so the
// target must lie on a 32-byte boundary. It may run only where HasWidePath is true; elsewhere the
// instructions are illegal.
template <bool kStream>
__attribute__((target("avx2"))) void GroupAvx2(const GroupIn& in, size_t q, const Projection& p, float* base,
                                               size_t stride) {
    __m256 vertex[4][8];
    for (int k = 0; k < 4; ++k) CornerAvx2(in, q, k, p, vertex[k]);
    for (size_t i = 0; i < 8; ++i) {
        float* to = base + (q + i) * stride * 8;
        for (size_t slot = 0; slot < stride; ++slot, to += 8) {
            const int k = stride == 6 ? kCornerOfSlot[slot] : static_cast<int>(slot);
            if constexpr (kStream)
                _mm256_stream_ps(to, vertex[k][i]);
            else
                _mm256_store_ps(to, vertex[k][i]);
        }
    }
}

using GroupWriter = void (*)(const GroupIn&, size_t, const Projection&, float*, size_t);

// Settles stores and width once for a whole Write, so the loops over vertices do not test them.
GroupWriter PickWriter(Stores stores, bool wide) {
    const bool stream = stores == Stores::Streaming;
    if (wide) return stream ? GroupAvx2<true> : GroupAvx2<false>;
    return stream ? GroupSse2<true> : GroupSse2<false>;
}

}  // namespace

// Asks the processor at run time, because the AVX2 functions are compiled in whether or not it can
// run them.
bool HasWidePath() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// Sorts vertices by their stride: a full BatchVertex or larger counts as wide, anything smaller as
// narrow. Pairs are looked for in triangle lists alone, since the corners of strips and fans do
// not come three to a triangle.
void DrawListShape::Add(const platform::DrawBatch& batch) {
    batch.ForEachSpan([&](const platform::VertexSpan& span) {
        if (span.stride >= sizeof(platform::BatchVertex))
            wideVertices += span.vertexCount;
        else
            vertices += span.vertexCount;
        indices += span.indexCount;
        if (batch.kind == platform::PrimitiveClass::Triangles) pairs += PairsIn(span);
    });
}

// Nothing is drawn; the batch is just counted.
void ShapeRecorder::Draw(const platform::DeviceState&, const platform::DrawBatch& batch) { shape_.Add(batch); }

FloorList::FloorList(const DrawListShape& shape) : shape_(shape) {
    pairQuads_ = shape.pairs;
    // Each pair accounts for six narrow vertices, and the rest are taken as quads of four, rounded
    // up: 21 vertices with 2 pairs leave 9, so 3 strip quads.
    const size_t rest = shape.vertices - 6 * shape.pairs;
    stripQuads_ = (rest + 3) / 4;
    wideQuads_ = (shape.wideVertices + 3) / 4;
    // Each part is rounded up by itself, so that a kernel's last load stays within its part and
    // the next part begins on a group.
    const size_t quads = (Groups(pairQuads_) + Groups(stripQuads_) + Groups(wideQuads_)) * kGroup;
    for (std::vector<float>* v : {&cx_, &cy_, &cz_, &ax_, &ay_, &az_, &bx_, &by_, &bz_}) v->resize(quads);
    colour_.resize(quads);
    // A fixed start makes the same quads for the same shape on every run.
    uint32_t x = 12345u;
    const auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a value from 0 to just below 1, which a float
        // holds exactly. Every call moves the sequence on, so adding or reordering calls below
        // changes the quads.
        return static_cast<float>(x >> 8) / 16777216.0f;
    };
    for (size_t q = 0; q < quads; ++q) {
        // The quads are dealt out over 300 spots, 20 to a row and 5 apart. Quad 321 goes to spot
        // 21, column 1 of row 1, around x -45 and z -30, moved by up to 2 each way.
        const size_t actor = q % kActors;
        cx_[q] = static_cast<float>(actor % 20) * 5.0f - 50.0f + next() * 4.0f - 2.0f;
        cy_[q] = -next() * 8.0f;
        cz_[q] = static_cast<float>(actor / 20) * 5.0f - 35.0f + next() * 4.0f - 2.0f;
        const float size = 0.5f + next() * 2.0f, turn = next() * 6.2831853f;
        // The quad stands upright: a lies level, turned about the y axis, and b points along y,
        // both as long as size.
        ax_[q] = size * std::cos(turn);
        ay_[q] = 0.0f;
        az_[q] = size * std::sin(turn);
        bx_[q] = 0.0f;
        by_[q] = size;
        bz_[q] = 0.0f;
        // Neighbouring quads differ in colour, quad 5 having 0x80FFFFFA, so a vertex written from
        // the wrong quad can be told apart.
        colour_[q] = 0x80FFFFFFu ^ static_cast<uint32_t>(q);
    }
    // Room for whole groups, because the kernels also write the filler quads: 9 pair quads need 2
    // groups, 96 slots.
    pairSlots_.resize(Groups(pairQuads_) * kGroup * 6);
    stripSlots_.resize(Groups(stripQuads_) * kGroup * 4);
    // Rounded to whole quads and not to groups, as these vertices are written singly.
    wide_.resize(wideQuads_ * 4 * sizeof(platform::BatchVertex));
    indices_.resize(shape.indices);
}

// Gives the unprojected point, which Write projects for the wide vertices.
C3dVector FloorList::Corner(size_t quad, int k) const {
    // As the kernels add them: centre, then sa * a, then sb * b.
    return {cx_[quad] + kSa[k] * ax_[quad] + kSb[k] * bx_[quad], cy_[quad] + kSa[k] * ay_[quad] + kSb[k] * by_[quad],
            cz_[quad] + kSa[k] * az_[quad] + kSb[k] * bz_[quad]};
}

void FloorList::Write(const C3dMatrix& m, const CRenderer& renderer, Stores stores, Path path) {
    const Projection p{m.m00,
                       m.m01,
                       m.m02,
                       m.m10,
                       m.m11,
                       m.m12,
                       m.m20,
                       m.m21,
                       m.m22,
                       m.tx,
                       m.ty,
                       m.tz,
                       renderer.m_xScale,
                       renderer.m_yScale,
                       static_cast<float>(renderer.m_halfWidth),
                       static_cast<float>(renderer.m_halfHeight)};
    // Asking for the widest path on a processor without AVX2 falls back to SSE2.
    const bool wide = path == Path::Widest && HasWidePath();
    const GroupWriter writer = PickWriter(stores, wide);
    const size_t step = wide ? 8 : 4;
    const auto region = [&](size_t firstQuad, size_t quads, float* base, size_t stride) {
        // The pointers are moved to the part's first quad, so that q counts from 0 for both the
        // inputs and the output slots.
        const GroupIn in{cx_.data() + firstQuad, cy_.data() + firstQuad, cz_.data() + firstQuad,
                         ax_.data() + firstQuad, ay_.data() + firstQuad, az_.data() + firstQuad,
                         bx_.data() + firstQuad, by_.data() + firstQuad, bz_.data() + firstQuad,
                         colour_.data() + firstQuad};
        // The last step may run past the count but not past its group: for 9 quads, steps of 4 end
        // at 12 and a step of 8 ends at 16.
        for (size_t q = 0; q < quads; q += step) writer(in, q, p, base, stride);
    };
    const size_t pairFirst = 0, stripFirst = Groups(pairQuads_) * kGroup;
    const size_t wideFirst = stripFirst + Groups(stripQuads_) * kGroup;
    // An empty part has no slot to point to; its null base goes unused, since the loop makes no
    // step for 0 quads.
    region(pairFirst, pairQuads_, pairSlots_.empty() ? nullptr : pairSlots_[0].f, 6);
    region(stripFirst, stripQuads_, stripSlots_.empty() ? nullptr : stripSlots_[0].f, 4);
    // Streaming stores are weakly ordered; the fence puts them ahead of every store that follows.
    if (stores == Stores::Streaming) _mm_sfence();
    // The 40-byte vertices (few: the lightmapped ground) one by one, each
    // from the same arithmetic.
    uint8_t* wideOut = wide_.data();
    for (size_t i = 0; i < shape_.wideVertices; ++i) {
        const size_t quad = wideFirst + i / 4;
        const int k = static_cast<int>(i % 4);
        TLVertex projected;
        renderer.ProjectVertex(Corner(quad, k), m, &projected);
        const platform::BatchVertex v{projected.x, projected.y, projected.z, projected.rhw, colour_[quad],
                                      kSpecular, kU[k], kV[k], 0.0f, 0.0f};
        // These are plain copies whichever stores were asked for.
        std::memcpy(wideOut + i * sizeof v, &v, sizeof v);
    }
    // The indices: six a quad, numbered from its piece's first vertex, two
    // quads (three registers) at a time.
    constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    uint32_t* index = indices_.data();
    const size_t n = indices_.size();
    // Read in a row the three registers are 0, 1, 2, 0, 2, 3 and 4, 5, 6, 4, 6, 7, the indices of
    // two quads. The base then moves on by their 8 vertices.
    const __m128i a = _mm_setr_epi32(0, 1, 2, 0), b = _mm_setr_epi32(2, 3, 4, 5), c = _mm_setr_epi32(6, 4, 6, 7);
    const __m128i eight = _mm_set1_epi32(8);
    __m128i base = _mm_setzero_si128();
    size_t i = 0;
    // A streaming store needs a 16-byte boundary, which is tested here; otherwise the indices go
    // by unaligned stores.
    const bool stream = stores == Stores::Streaming && reinterpret_cast<uintptr_t>(index) % 16 == 0;
    for (; i + 12 <= n; i += 12, base = _mm_add_epi32(base, eight)) {
        auto* to = reinterpret_cast<__m128i*>(index + i);
        if (stream) {
            _mm_stream_si128(to, _mm_add_epi32(base, a));
            _mm_stream_si128(to + 1, _mm_add_epi32(base, b));
            _mm_stream_si128(to + 2, _mm_add_epi32(base, c));
        } else {
            _mm_storeu_si128(to, _mm_add_epi32(base, a));
            _mm_storeu_si128(to + 1, _mm_add_epi32(base, b));
            _mm_storeu_si128(to + 2, _mm_add_epi32(base, c));
        }
    }
    // The up to 11 indices left over. With 18 in all, the last six come out as 8, 9, 10, 8, 10,
    // 11.
    for (; i < n; ++i) index[i] = static_cast<uint32_t>(i / 6 * 4) + kQuadIndices[i % 6];
    // The index stores came after the first fence and need one of their own.
    if (stores == Stores::Streaming) _mm_sfence();
}

// Numbers the pair vertices first and the strip vertices straight after, skipping the filler at
// the end of the pair slots. A slot holds 32 bytes; the rest of the vertex stays zero.
platform::BatchVertex FloorList::NarrowVertex(size_t i) const {
    const float* f = i < 6 * pairQuads_ ? pairSlots_[i].f : stripSlots_[i - 6 * pairQuads_].f;
    platform::BatchVertex v{};
    std::memcpy(&v, f, 32);
    return v;
}

platform::BatchVertex FloorList::WideVertex(size_t i) const {
    platform::BatchVertex v{};
    std::memcpy(&v, wide_.data() + i * sizeof v, sizeof v);
    return v;
}

// The point that NarrowVertex(i) was projected from. With 3 pair quads, vertex 22 is the strip's
// vertex 4: the strip begins at quad 8, so it is corner 0 of quad 9.
C3dVector FloorList::NarrowPoint(size_t i) const {
    if (i < 6 * pairQuads_) {
        return Corner(i / 6, kCornerOfSlot[i % 6]);
    }
    const size_t j = i - 6 * pairQuads_;
    return Corner(Groups(pairQuads_) * kGroup + j / 4, static_cast<int>(j % 4));
}

// Must find the same first wide quad as Write does, or points and vertices no longer match.
C3dVector FloorList::WidePoint(size_t i) const {
    const size_t wideFirst = (Groups(pairQuads_) + Groups(stripQuads_)) * kGroup;
    return Corner(wideFirst + i / 4, static_cast<int>(i % 4));
}

}  // namespace busyfloor
