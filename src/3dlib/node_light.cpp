// Lighting a node once after creation: corner colours from the map light,
// texture coordinates scaled to the used area of each texture, and the
// colours with the ground under each corner added.
#include <algorithm>
#include <vector>

#include "3dlib/mesh.h"
#include "3dlib/node.h"
#include "3dlib/texture.h"

namespace {

// A light level 0..1 (clamped: a file's ambient colour may lie outside) as a
// byte at scale s (128 for corners whose texture vertex colours them, else 255).
uint32_t LevelByte(float c, float s) {
    if (!(c > 0.0f)) return 0;
    return static_cast<uint32_t>(std::min(c, 1.0f) * s);
}

struct Level {
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

Level LightLevel(const C3dVector& normal, const C3dMatrix& m, const C3dVector& l, const C3dVector& d,
                 const C3dVector& a) {
    const C3dVector n = NormalizeOrZero(m.TransformDirection(normal));
    const float k = std::max(0.0f, Dot(n, l));
    return {std::min(1.0f, d.x * k + a.x), std::min(1.0f, d.y * k + a.y), std::min(1.0f, d.z * k + a.z)};
}

uint32_t CornerColour(const Level& level, float s, uint32_t alpha) {
    return alpha << 24 | LevelByte(level.r, s) << 16 | LevelByte(level.g, s) << 8 | LevelByte(level.b, s);
}

}  // namespace

void C3dNode::SetLight(const C3dMatrix& parent, const C3dVector& direction, const C3dVector& diffuse,
                       const C3dVector& ambient, int32_t shadeType, const GroundColourFn& ground) {
    C3dMatrix m;
    m.MakeProduct(m_animMatrix, parent);
    if (m_mesh) {
        const C3dMesh& mesh = *m_mesh;
        const bool hasTVerts = !mesh.tverts.empty();
        const uint32_t alpha = static_cast<uint32_t>(std::clamp(m_opacity, 0.0f, 1.0f) * 255.0f);
        // The records are written in place: each lighting call touches only
        // its own node, so loader and main thread may light models at once.
        for (size_t f = 0; f < mesh.faces.size(); ++f) {
            const C3dFace& face = mesh.faces[f];
            Level faceLevel;
            if (shadeType == 1) faceLevel = LightLevel(mesh.faceNormals[f], m, direction, diffuse, ambient);
            for (int c = 0; c < 3; ++c) {
                const float s = hasTVerts && mesh.tverts[face.tvertex[c]].color != 0 ? 128.0f : 255.0f;
                uint32_t colour;
                if (shadeType == 1) {
                    colour = CornerColour(faceLevel, s, alpha);
                } else if (shadeType == 2) {
                    colour = CornerColour(LightLevel(mesh.cornerNormals[f * 3 + c], m, direction, diffuse, ambient),
                                          s, alpha);
                } else {
                    colour = alpha << 24 | 0xFFFFFFu;  // unlit (and unknown shade types)
                }
                m_faces[f].color[c] = colour;
            }
        }
        if (!m_textures.empty()) {
            for (size_t f = 0; f < mesh.faces.size(); ++f) {
                const C3dFace& face = mesh.faces[f];
                const CTexture* texture = TextureOf(face.textureIndex);
                const float ru = texture->m_width > 0 ? static_cast<float>(texture->m_usedWidth) /
                                                            static_cast<float>(texture->m_width)
                                                      : 1.0f;
                const float rv = texture->m_height > 0 ? static_cast<float>(texture->m_usedHeight) /
                                                             static_cast<float>(texture->m_height)
                                                       : 1.0f;
                for (int c = 0; c < 3; ++c) {
                    float* uv = m_faces[f].uv[c];
                    if (hasTVerts) {
                        const C3dTVert& tv = mesh.tverts[face.tvertex[c]];
                        uv[0] = tv.u * ru;
                        uv[1] = tv.v * rv;
                    } else {
                        uv[0] = ru;
                        uv[1] = rv;
                    }
                }
            }
        }
        AddGroundColour(m, ground);
    }
    for (auto& child : m_children) child->SetLight(m, direction, diffuse, ambient, shadeType, ground);
}

void C3dNode::AddGroundColour(const C3dMatrix& node, const GroundColourFn& ground) {
    if (!m_mesh) return;
    const C3dMesh& mesh = *m_mesh;
    // Neighbouring faces share their corners' points: the ground under each
    // point is asked once, when a corner first needs it.
    struct GroundUnder {
        int32_t rgb[3] = {255, 255, 255};
        bool asked = false;
    };
    std::vector<GroundUnder> under(ground ? mesh.points.size() : 0);
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        for (int c = 0; c < 3; ++c) {
            int32_t g[3] = {255, 255, 255};
            if (ground) {
                GroundUnder& point = under[mesh.faces[f].vertex[c]];
                if (!point.asked) {
                    const C3dVector p = node.TransformPoint(mesh.points[mesh.faces[f].vertex[c]]);
                    ground(p.x, p.y, p.z, point.rgb);
                    point.asked = true;
                }
                std::copy(std::begin(point.rgb), std::end(point.rgb), g);
            }
            const uint32_t colour = m_faces[f].color[c];
            const int32_t corner[3] = {static_cast<int32_t>(colour >> 16 & 0xFF),
                                       static_cast<int32_t>(colour >> 8 & 0xFF), static_cast<int32_t>(colour & 0xFF)};
            for (int k = 0; k < 3; ++k) m_groundColours[f * 9 + c * 3 + k] = std::min(255, std::clamp(g[k], 0, 255) + corner[k]);
        }
    }
}
