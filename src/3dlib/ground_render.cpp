// Drawing the ground: cell ranges of the visible leaves with their surfaces
// and water, and the tiles and markers laid on attribute cells. Everything is
// projected here and queued with the renderer.
#include <algorithm>

#include "3dlib/3ddevice.h"
#include "3dlib/displayoptions.h"
#include "3dlib/ground.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "actor/blindflag.h"
#include "effect/weathermgr.h"
#include "resource/attr.h"

namespace {

constexpr uint32_t kFlagTranslucent = 1;
constexpr uint32_t kFlagGroundBase = 0x800;
constexpr uint32_t kFlagGroundLight = 0x1000;
constexpr uint32_t kBlendSrcAlpha = 5;
constexpr uint32_t kBlendInvSrcAlpha = 6;
constexpr uint32_t kWaterColor = 0x90FFFFFFu;
constexpr uint32_t kNoFog = 0xFF000000u;

const CWeatherMgr& Weather() {
    static const CWeatherMgr neutral;
    return g_weatherMgr ? *g_weatherMgr : neutral;
}

// A recycled quad of the renderer made ready for one ground quad.
RenderQuadPrim* BorrowQuad(CTexture* texture) {
    RenderQuadPrim* q = g_renderer->BorrowQuadPrimitive();
    q->vertices = q->quad;
    q->vertexCount = 4;
    q->indices = nullptr;
    q->indexCount = 0;
    q->primType = 5;
    q->kind = 1;
    q->stagePreset = 0;
    q->srcBlend = 0;
    q->destBlend = 0;
    q->texture = texture;
    return q;
}

void Project(const C3dMatrix& view, const C3dVector& p, TLVertex& out) {
    g_renderer->ProjectVertex(p, view, &out);
    out.specular = kNoFog;
}

// True when the projected quad lies entirely off the screen.
bool OffScreen(const TLVertex (&p)[4]) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, p[k].x);
        maxX = std::max(maxX, p[k].x);
        minY = std::min(minY, p[k].y);
        maxY = std::max(maxY, p[k].y);
    }
    return minX >= static_cast<float>(g_renderer->m_width) || maxX < 0.0f ||
           minY >= static_cast<float>(g_renderer->m_height) || maxY < 0.0f;
}

// True when a vertex of the projected quad lies at or behind the eye: its
// projection is mirrored and the quad cannot be drawn from screen
// coordinates at all; the device would rasterise the screen-wide triangles
// it spans only to clip them away by depth. A leaf the stored tree judges
// wholly in view is not trusted with this: its box comes from the map file.
bool BehindEye(const TLVertex (&p)[4]) {
    for (const TLVertex& v : p)
        if (!(v.rhw > 0.0f)) return true;
    return false;
}

// Projects a surface's four vertices; false when clipping drops it.
bool ProjectSurface(const C3dMatrix& view, const GroundSurface& s, bool clip, TLVertex (&p)[4]) {
    for (int k = 0; k < 4; ++k) Project(view, {s.vertices[k].x, s.vertices[k].y, s.vertices[k].z}, p[k]);
    if (BehindEye(p)) return false;
    return !(clip && OffScreen(p));
}

// Queues the projected quad of a surface with its texture and coordinates,
// or with its lightmap page and lightmap coordinates.
void QueueSurfaceQuad(const TLVertex (&p)[4], const GroundSurface& s, bool lightmap, uint32_t flags) {
    RenderQuadPrim* prim = BorrowQuad(lightmap ? s.lightmapPage : s.texture);
    for (int k = 0; k < 4; ++k) {
        prim->quad[k] = p[k];
        prim->quad[k].u = lightmap ? s.vertices[k].lightmapU : s.vertices[k].u;
        prim->quad[k].v = lightmap ? s.vertices[k].lightmapV : s.vertices[k].v;
    }
    g_renderer->AddPrimitive(prim, flags);
}

// The cells of a range that lie in the grid.
GroundCellRange ClampRange(const GroundCellRange& range, int32_t width, int32_t height) {
    return {std::max(range.firstCol, 0), std::max(range.firstRow, 0), std::min(range.lastCol, width - 1),
            std::min(range.lastRow, height - 1)};
}

}  // namespace

void C3dGround::DrawTile(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color, CTexture* texture,
                         const GroundTexCoords& uv, float depthBias) {
    C3dVector q[4];
    if (!g_renderer || !GetAttrCellQuad(ax, ay, q)) return;
    // The attribute cell's half of the ground cell in x and in z.
    const float left = q[0].x, right = q[1].x, nearZ = q[0].z, farZ = q[2].z;
    for (C3dVector& p : q) {
        if (ax & 1) {
            if (p.x < right) p.x = (p.x + right) / 2.0f;
        } else if (p.x > left) {
            p.x = (p.x + left) / 2.0f;
        }
        if (ay & 1) {
            if (p.z < farZ) p.z = (p.z + farZ) / 2.0f;
        } else if (p.z > nearZ) {
            p.z = (p.z + nearZ) / 2.0f;
        }
    }
    float ru, rv;
    TextureRatios(texture, ru, rv);
    RenderQuadPrim* prim = BorrowQuad(texture);
    prim->srcBlend = kBlendSrcAlpha;
    prim->destBlend = kBlendInvSrcAlpha;
    for (int k = 0; k < 4; ++k) {
        TLVertex& v = prim->quad[k];
        Project(view, q[k], v);
        v.z -= depthBias;
        v.diffuse = color;
        v.u = uv[k][0] * ru;
        v.v = uv[k][1] * rv;
    }
    g_renderer->AddPrimitive(prim, kFlagTranslucent);
}

void C3dGround::DrawCellTile(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color, CTexture* texture,
                             const GroundTexCoords& uv) {
    DrawTile(view, ax, ay, color, texture, uv, kTileDepthBias);
}

void C3dGround15::DrawCellTileRaised(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color,
                                     CTexture* texture, const GroundTexCoords& uv) {
    DrawTile(view, ax, ay, color, texture, uv, kRaisedTileDepthBias);
}

void C3dGround15::DrawGridCell(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color) {
    static constexpr GroundTexCoords kWhole = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    DrawCellTile(view, ax, ay, color, LookupTexture("grid.tga"), kWhole);
}

void C3dGround15::DrawMarker(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color, CTexture* texture) {
    if (!g_renderer || ax < 0 || ay < 0 || ax / 2 >= m_width || ay / 2 >= m_height || !m_attr) return;
    const CAttrCell* attr = m_attr->GetCell(ax, ay);
    if (!attr) return;
    const float size = m_cellSize;
    const float left = CellLeft(ax / 2) + ((ax & 1) ? size / 2.0f : 0.0f);
    const float top = CellTop(ay / 2) + ((ay & 1) ? size / 2.0f : 0.0f);
    const float q = size / 4.0f;
    const float x0 = left - q, x1 = left + size / 2.0f + q;
    const float z0 = top - q, z1 = top + size / 2.0f + q;
    const C3dVector corners[4] = {
        {x0, attr->height[0], z0}, {x1, attr->height[1], z0}, {x0, attr->height[2], z1}, {x1, attr->height[3], z1}};
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RenderQuadPrim* prim = BorrowQuad(texture);
    prim->srcBlend = kBlendSrcAlpha;
    prim->destBlend = kBlendInvSrcAlpha;
    for (int k = 0; k < 4; ++k) {
        TLVertex& v = prim->quad[k];
        Project(view, corners[k], v);
        v.diffuse = color;
        v.u = kUv[k][0];
        v.v = kUv[k][1];
    }
    g_renderer->AddPrimitive(prim, kFlagTranslucent);
}

template <typename Draw>
void C3dGround15::DrawNewCells(const GroundCellRange& range, Draw&& draw) {
    if (!g_renderer) return;
    const GroundCellRange r = ClampRange(range, m_width, m_height);
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row) {
        for (int32_t col = r.firstCol; col <= r.lastCol; ++col) {
            GroundCell& cell = *GetCell(col, row);
            // Another leaf drew this cell this frame already.
            if (cell.frameStamp == g_renderer->m_frameCounter) continue;
            cell.frameStamp = g_renderer->m_frameCounter;
            draw(cell, col, row);
        }
    }
}

void C3dGround15::RenderCellsPlain(const C3dMatrix& view, const GroundCellRange& range, bool clip) {
    DrawNewCells(range, [&](GroundCell& cell, int32_t, int32_t) {
        for (const GroundSurface* s : {cell.top, cell.front, cell.right})
            if (s) DrawSurfacePlain(view, *s, clip);
    });
}

void C3dGround15::RenderCells(const C3dMatrix& view, const GroundCellRange& range, bool clip) {
    DrawNewCells(range, [&](GroundCell& cell, int32_t col, int32_t row) {
        if (cell.top) {
            DrawWater(view, cell, col, row, *cell.top);
            DrawSurface(view, *cell.top, clip);
        }
        if (cell.front) DrawSurface(view, *cell.front, clip);
        if (cell.right) DrawSurface(view, *cell.right, clip);
    });
}

void C3dGround15::DrawWater(const C3dMatrix& view, GroundCell& cell, int32_t col, int32_t row,
                            const GroundSurface& top) {
    float w0 = m_waterLevel, w1 = m_waterLevel, w3 = m_waterLevel;
    if (m_waveHeight != 0.0f) {
        // The wave's phase at a cell diagonal, reduced to a whole turn first
        // so that large pitches from a world file cannot overflow.
        const int64_t s = static_cast<int64_t>(col) + row;
        auto wave = [&](int64_t diagonal) {
            const int64_t degrees = (diagonal * m_wavePitch + m_wavePhase) % 360;
            return m_waterLevel + m_waveHeight * SinDeg(static_cast<int32_t>(degrees));
        };
        w0 = wave(s - 1);
        w1 = wave(s);
        w3 = wave(s + 1);
    }
    float lowest = top.vertices[0].y;
    for (const GroundVertex& v : top.vertices) lowest = std::max(lowest, v.y);
    // Heights grow downwards: the water stands above part of the cell.
    if (!(w1 < lowest)) return;

    cell.corners[0].y = w0;
    cell.corners[1].y = w1;
    cell.corners[2].y = w1;
    cell.corners[3].y = w3;
    TLVertex p[4];
    for (int k = 0; k < 4; ++k) Project(view, cell.corners[k], p[k]);
    if (BehindEye(p)) return;
    if (!((p[2].x - p[0].x) * (p[1].y - p[0].y) > (p[1].x - p[0].x) * (p[2].y - p[0].y))) return;

    uint32_t color = kWaterColor;
    if (m_waterType == 4 && !PlayerBlindFlag) {
        const float* map = Weather().ambientColour;
        color = 0xFF000000u | ColorByte(255.0f * map[0]) << 16 | ColorByte(255.0f * map[1]) << 8 | ColorByte(255.0f * map[2]);
    }
    // The water texture spans 4 x 4 cells.
    const float u0 = static_cast<float>(col % 4) / 4.0f, u1 = static_cast<float>(col % 4 + 1) / 4.0f;
    const float v0 = static_cast<float>(row % 4) / 4.0f, v1 = static_cast<float>(row % 4 + 1) / 4.0f;
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    RenderQuadPrim* prim = BorrowQuad(WaterTexture());
    for (int k = 0; k < 4; ++k) {
        prim->quad[k] = p[k];
        prim->quad[k].diffuse = color;
        prim->quad[k].u = uv[k][0];
        prim->quad[k].v = uv[k][1];
    }
    g_renderer->AddPrimitive(prim, kFlagTranslucent);
}

void C3dGround15::DrawSurface(const C3dMatrix& view, const GroundSurface& s, bool clip) {
    if (!g_renderer) return;
    TLVertex p[4];
    if (!ProjectSurface(view, s, clip, p)) return;
    const bool seeThrough = s.seeThrough && !PlayerBlindFlag;
    const float* factor = Weather().lightFactor;
    for (int k = 0; k < 4; ++k) {
        const uint32_t c = s.vertices[k].color;
        if (seeThrough) {
            p[k].diffuse = (c & 0x00FFFFFFu) | 0x80000000u;
        } else {
            p[k].diffuse = (c & 0xFF000000u) | ColorByte(static_cast<float>((c >> 16) & 0xFF) * factor[0]) << 16 |
                           ColorByte(static_cast<float>((c >> 8) & 0xFF) * factor[1]) << 8 |
                           ColorByte(static_cast<float>(c & 0xFF) * factor[2]);
        }
    }
    // A surface whose lightmap id named no lightmap is drawn without one.
    const bool lightmap = g_lightmapOption && s.lightmapPage;
    if (lightmap && g_modulateAlphaAddColor) {
        // One pass with the lightmap in the second texture stage.
        RenderMultiTexPrim* prim = g_renderer->BorrowMultiTexQuad();
        prim->vertexCount = 4;
        prim->indices = nullptr;
        prim->indexCount = 0;
        prim->primType = 5;
        prim->texture0 = s.texture;
        prim->texture1 = s.lightmapPage;
        for (int k = 0; k < 4; ++k) {
            TLVertex2& v = prim->vertices[k];
            v.x = p[k].x;
            v.y = p[k].y;
            v.z = p[k].z;
            v.rhw = p[k].rhw;
            v.diffuse = p[k].diffuse;
            v.specular = kNoFog;
            v.u0 = s.vertices[k].u;
            v.v0 = s.vertices[k].v;
            v.u1 = s.vertices[k].lightmapU;
            v.v1 = s.vertices[k].lightmapV;
        }
        g_renderer->AddLightmapPrim(prim);
        return;
    }
    if (lightmap) QueueSurfaceQuad(p, s, true, kFlagGroundLight);
    QueueSurfaceQuad(p, s, false, kFlagGroundBase);
}

void C3dGround15::DrawSurfacePlain(const C3dMatrix& view, const GroundSurface& s, bool clip) {
    if (!g_renderer) return;
    TLVertex p[4];
    if (!ProjectSurface(view, s, clip, p)) return;
    for (int k = 0; k < 4; ++k) p[k].diffuse = (s.vertices[k].color & 0x00FFFFFFu) | 0x80000000u;
    QueueSurfaceQuad(p, s, false, kFlagGroundBase);
}
