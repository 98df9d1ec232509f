// Drawing a node every frame: points projected once into the version's
// shared buffer, triangles copied into one vertex block reserved per node,
// one primitive per run of faces of the same texture. Nothing is allocated
// here beyond the renderer's own records.
#include <algorithm>
#include <memory>

#include "3dlib/displayoptions.h"
#include "3dlib/mesh.h"
#include "3dlib/node.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "actor/blindflag.h"
#include "effect/weathermgr.h"

namespace {

constexpr uint32_t kTranslucentFormat = 1;  // texture pixel format with alpha

TLVertex* MakeBuffer(std::unique_ptr<TLVertex[]>& buffer) {
    if (!buffer) buffer = std::make_unique<TLVertex[]>(kMaxNodePoints);
    return buffer.get();
}

// A colour channel times a light factor, as a byte. A factor above 1 (a
// bright weather) saturates at 255 instead of spilling into the next channel.
uint32_t Scale(int32_t channel, float factor) {
    const float v = static_cast<float>(channel) * factor;
    // The negated test also sends a NaN product to 0, so the cast below sees only values between 0
    // and 255.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint32_t>(v);
}

// Each channel has its own factor: (200, 100, 50) with factors (0.5, 1, 2) gives 100 three times,
// packed as 0xFF646464.
uint32_t Diffuse(int32_t r, int32_t g, int32_t b, const float (&factor)[3]) {
    return 0xFF000000u | Scale(r, factor[0]) << 16 | Scale(g, factor[1]) << 8 | Scale(b, factor[2]);
}

const C3dTexTransform* FindTransform(const std::vector<std::pair<int32_t, C3dTexTransform>>* transforms,
                                     int32_t index) {
    if (!transforms) return nullptr;
    // The index is matched as the face stores it, before the modulo that TextureOf applies. The
    // result points into the caller's vector, so it holds only while that vector is unchanged.
    for (const auto& entry : *transforms)
        if (entry.first == index) return &entry.second;
    return nullptr;
}

}  // namespace

TLVertex* NodeVertexBufferV1() {
    static std::unique_ptr<TLVertex[]> buffer;
    return MakeBuffer(buffer);
}

TLVertex* NodeVertexBufferV2() {
    static std::unique_ptr<TLVertex[]> buffer;
    return MakeBuffer(buffer);
}

// Works in two passes: all points are projected into the buffer, then the faces are walked in mesh
// order and the visible ones written as three vertices each. Survivors are packed without gaps, so
// every run is one contiguous stretch of the reserved block.
void C3dNode::DrawFaces(const C3dMatrix& m, bool mirrored, bool cull, TLVertex* buffer, const DrawStyle& style,
                        const std::vector<std::pair<int32_t, C3dTexTransform>>* texTransforms) const {
    CRenderer* renderer = g_renderer;
    // Drawable must hold before anything below runs: it keeps the points within the buffer's size
    // and guarantees a texture, without which the modulo in TextureOf would divide by zero.
    if (!renderer || !Drawable() || m_mesh->faces.empty()) return;
    const C3dMesh& mesh = *m_mesh;

    for (size_t i = 0; i < mesh.points.size(); ++i) renderer->ProjectVertex(mesh.points[i], m, &buffer[i]);
    // Reserves for the worst case, since culling has not been decided yet. Without a block this
    // node draws nothing, but its children still get their turn in Render.
    TLVertex* out = renderer->AllocVertices(static_cast<int>(mesh.faces.size() * 3));
    if (!out) return;

    const float width = static_cast<float>(renderer->m_width);
    const float height = static_cast<float>(renderer->m_height);
    const bool guard = g_isVoodoo != 0;
    const bool blind = PlayerBlindFlag != 0;
    const CWeatherMgr fresh;  // stands in before the manager exists
    const CWeatherMgr& weather = g_weatherMgr ? *g_weatherMgr : fresh;
    const bool groundLit = weather.lightMapOff;
    const float(&factor)[3] = blind ? weather.ambientColour : weather.lightFactor;

    size_t f = 0;
    while (f < mesh.faces.size()) {
        // Runs are split on the stored index, not on the texture it resolves to: with two
        // textures, neighbouring faces of index 0 and 2 share a texture yet form two runs, as each
        // index may have its own transform.
        const uint16_t index = mesh.faces[f].textureIndex;
        TLVertex* runStart = out;
        const C3dTexTransform* transform = FindTransform(texTransforms, index);
        for (; f < mesh.faces.size() && mesh.faces[f].textureIndex == index; ++f) {
            const C3dFace& face = mesh.faces[f];
            const TLVertex& p0 = buffer[face.vertex[0]];
            const TLVertex& p1 = buffer[face.vertex[1]];
            const TLVertex& p2 = buffer[face.vertex[2]];
            if (cull) {
                const float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
                const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
                if (minX >= width || maxX < 0.0f || minY >= height || maxY < 0.0f) continue;
                // Under the guard, a face whose box touches or crosses any guard edge is dropped
                // whole, not clipped.
                if (guard && (minX <= renderer->m_guardLeft || minY <= renderer->m_guardTop ||
                              maxX >= renderer->m_guardRight || maxY >= renderer->m_guardBottom))
                    continue;
            }
            // Twice the signed area on screen. Corners (0, 0), (10, 0), (0, 10) give 0 * 0 - 10 *
            // 10 = -100, a front face in version 2 and a back face in version 1; mirroring swaps
            // the two.
            const float w = (p1.y - p0.y) * (p2.x - p0.x) - (p2.y - p0.y) * (p1.x - p0.x);
            const bool front = (style.frontIsNegative ? w < 0.0f : w > 0.0f) != mirrored;
            const bool twoSided = style.twoSidedOnlyAtOne ? face.twoSided == 1 : face.twoSided != 0;
            if (!front && !twoSided) continue;

            const C3dFaceDraw& record = m_faces[f];
            const int32_t* ground = &m_groundColours[f * 9];
            const TLVertex* corners[3] = {&p0, &p1, &p2};
            for (int c = 0; c < 3; ++c) {
                TLVertex& v = out[c];
                v = *corners[c];
                float u = record.uv[c][0], t = record.uv[c][1];
                if (transform) {
                    // Rotates and then scales about the texture centre, and adds the offset last.
                    // A quarter turn at scale 1 without offset takes (1, 0.5) to about (0.5, 1).
                    const float cr = CosRad(transform->rotation), sr = SinRad(transform->rotation);
                    const float du = u - 0.5f, dv = t - 0.5f;
                    u = transform->scaleU * (cr * du - sr * dv) + 0.5f + transform->offsetU;
                    t = transform->scaleV * (sr * du + cr * dv) + 0.5f + transform->offsetV;
                }
                v.u = u;
                v.v = t;
                const uint32_t colour = record.color[c];
                // Blindness wins over ground lighting: the lit corner colour is then used, with
                // the ambient factor chosen above.
                if (!blind && groundLit)
                    v.diffuse = Diffuse(ground[c * 3], ground[c * 3 + 1], ground[c * 3 + 2], factor);
                else
                    v.diffuse = Diffuse(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF, factor);
            }
            out += 3;
        }
        // A run whose faces were all culled must not borrow a primitive, as it has no vertices to
        // submit.
        if (out == runStart) continue;
        CTexture* texture = TextureOf(index);
        RenderPrim* prim = renderer->BorrowPrimitive();
        prim->vertices = runStart;
        prim->vertexCount = static_cast<int32_t>(out - runStart);
        prim->texture = texture;
        uint32_t flags = static_cast<uint32_t>(texture->m_format) == kTranslucentFormat ? 1u : 0u;
        // Set whenever the index has a transform entry, even one that currently changes nothing.
        if (transform) flags |= 0x20;
        renderer->AddPrimitive(prim, flags);
    }
}

void C3dNodeV1::Render(const C3dMatrix& parent, bool mirrored, bool cull) {
    C3dMatrix m;
    m.MakeProduct(m_animMatrix, parent);
    DrawFaces(m, mirrored, cull, NodeVertexBufferV1(), DrawStyle{false, false}, nullptr);
    // The children overwrite the same projected buffer. That works because DrawFaces has already
    // copied this node's corners into its own vertex block.
    for (auto& child : m_children) child->Render(m, mirrored, cull);
}

void C3dNodeV2::Render(const C3dMatrix& parent, bool mirrored, bool cull) {
    C3dMatrix m;
    m.MakeProduct(m_animMatrix, parent);
    // Indices without an entry in the transforms draw with their plain coordinates.
    DrawFaces(m, mirrored, cull, NodeVertexBufferV2(), DrawStyle{true, true}, &m_texTransforms);
    for (auto& child : m_children) child->Render(m, mirrored, cull);
}
