// Building the ground from its resource (surfaces, lightmaps, lit vertex
// colours) and the questions other code asks about its cells.
#include <algorithm>
#include <cmath>

#include "3dlib/geometry.h"
#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "resource/attr.h"
#include "resource/gndres.h"

namespace {

constexpr float kNoLow = 999999.0f;
constexpr float kNoHigh = -999999.0f;

// The normals of one cell used by the vertex lighting.
struct CellNormals {
    C3dVector a;  // triangle (V0, V1, V2) of the top
    C3dVector b;  // triangle (V1, V3, V2)
    C3dVector front;
    C3dVector right;
};

enum : uint8_t { kA = 1, kB = 2, kAB = 3 };

// A neighbour's share of a top-surface corner normal: cell (dc, dr) away adds
// the named triangle normals when its corner `height` lies at the same height.
struct CornerTerm {
    int8_t dc, dr;
    uint8_t height;
    uint8_t normals;
};

struct CornerRule {
    uint8_t own;  // this cell's normals
    CornerTerm terms[3];
    int8_t baseDc, baseDr;  // the cell whose top colour the corner takes
};

constexpr CornerRule kCornerRules[4] = {
    {kA, {{0, -1, 2, kAB}, {-1, 0, 1, kAB}, {-1, -1, 3, kB}}, 0, 0},
    {kAB, {{1, 0, 0, kA}, {0, -1, 3, kB}, {1, -1, 2, kAB}}, 1, 0},
    {kAB, {{-1, 0, 3, kB}, {0, 1, 0, kA}, {-1, 1, 1, kAB}}, 0, 1},
    {kB, {{1, 0, 2, kAB}, {0, 1, 1, kAB}, {1, 1, 0, kA}}, 1, 1},
};

// Normalize's own arithmetic, in line: a ground lights every corner of
// every cell, hundreds of thousands of them on a large map.
C3dVector UnitOf(const C3dVector& v) { return v * (1.0f / std::sqrt(Dot(v, v))); }

C3dVector Pick(const CellNormals& n, uint8_t which) {
    C3dVector v;
    if (which & kA) v += n.a;
    if (which & kB) v += n.b;
    return v;
}

}  // namespace

C3dGround15::~C3dGround15() { m_lightmaps.Release(); }

void C3dGround15::Clear() {
    m_surfaces.clear();
    m_shadeRows.clear();
    m_shadeAttr = nullptr;
    m_shadesComputed = false;
    m_cells.clear();
}

void C3dGround15::SetSize(int32_t width, int32_t height) {
    Clear();
    if (width < 0 || height < 0) width = height = 0;
    m_width = width;
    m_height = height;
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_cells.assign(cells, GroundCell{});
    m_waterFrame = 0;
    m_wavePhase = 0;
}

const GroundCell* C3dGround15::GetCell(int32_t col, int32_t row) const {
    if (col < 0 || row < 0 || col >= m_width || row >= m_height) return nullptr;
    return &m_cells[static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(m_width)];
}

GroundCell* C3dGround15::GetCell(int32_t col, int32_t row) {
    return const_cast<GroundCell*>(static_cast<const C3dGround15*>(this)->GetCell(col, row));
}

void C3dGround15::Create(const CGndRes& res, const C3dVector& lightDir, const C3dVector& diffuse,
                         const C3dVector& ambient) {
    SetSize(res.width, res.height);
    m_cellSize = res.zoom;
    m_lightmaps.Build(res);
    m_surfaces.assign(res.surfaces.size(), GroundSurface{});
    const int32_t surfaceCount = res.SurfaceCount();

    // A map has a few textures and many surfaces: each texture index is
    // looked up in the texture manager once, not once per surface.
    struct SurfaceTexture {
        CTexture* texture = nullptr;
        float ru = 1.0f, rv = 1.0f;
        bool known = false;
    };
    std::vector<SurfaceTexture> texturesByIndex(res.textureNames.size());
    SurfaceTexture unnamedTexture;
    auto textureOf = [&](int32_t index) -> const SurfaceTexture& {
        const std::string* name = res.GetTextureName(index);
        SurfaceTexture& entry = name ? texturesByIndex[static_cast<size_t>(index)] : unnamedTexture;
        if (!entry.known) {
            entry.texture = LookupTexture(name ? name->c_str() : nullptr);
            TextureRatios(entry.texture, entry.ru, entry.rv);
            entry.known = true;
        }
        return entry;
    };

    // Gives surface `id` its resource data and the positions; null for an id
    // that names no surface.
    auto fill = [&](int32_t id, const C3dVector (&pos)[4]) -> GroundSurface* {
        if (id < 0 || id >= surfaceCount) return nullptr;
        const CGndSurface& src = res.surfaces[static_cast<size_t>(id)];
        GroundSurface& s = m_surfaces[static_cast<size_t>(id)];
        s.color = src.color;
        const SurfaceTexture& texture = textureOf(src.textureIndex);
        s.texture = texture.texture;
        const float ru = texture.ru, rv = texture.rv;
        s.lightmap = src.lightmapIndex < m_lightmaps.m_records.size() ? &m_lightmaps.m_records[src.lightmapIndex]
                                                                       : nullptr;
        s.lightmapPage = s.lightmap ? s.lightmap->page : nullptr;
        for (int k = 0; k < 4; ++k) {
            GroundVertex& v = s.vertices[k];
            v.x = pos[k].x;
            v.y = pos[k].y;
            v.z = pos[k].z;
            v.u = src.u[k] * ru;
            v.v = src.v[k] * rv;
            v.lightmapU = s.lightmap ? s.lightmap->uv[k][0] : 0.0f;
            v.lightmapV = s.lightmap ? s.lightmap->uv[k][1] : 0.0f;
        }
        return &s;
    };

    // The lighting of a row needs the normals of the rows beside it only:
    // three rows of them are kept, not the whole grid's.
    const size_t rowWidth = static_cast<size_t>(std::max(m_width, 0));
    std::vector<CellNormals> normals(rowWidth * 3);
    auto normalsAt = [&](int32_t c, int32_t r) -> CellNormals& {
        return normals[static_cast<size_t>(c) + static_cast<size_t>(r % 3) * rowWidth];
    };

    // Places the surfaces of row r and works out its normals.
    auto placeRow = [&](int32_t r) {
        for (int32_t c = 0; c < m_width; ++c) {
            const CGndCube* q = res.GetCube(c, r);
            GroundCell& cell = *GetCell(c, r);
            CellNormals& n = normalsAt(c, r);
            n = CellNormals{};
            const float x0 = CellLeft(c), x1 = CellLeft(c + 1), z0 = CellTop(r), z1 = CellTop(r + 1);
            std::copy(std::begin(q->height), std::end(q->height), cell.h);
            cell.corners[0] = {x0, 0.0f, z0};
            cell.corners[1] = {x1, 0.0f, z0};
            cell.corners[2] = {x0, 0.0f, z1};
            cell.corners[3] = {x1, 0.0f, z1};
            const float* h = q->height;

            const C3dVector topPos[4] = {{x0, h[0], z0}, {x1, h[1], z0}, {x0, h[2], z1}, {x1, h[3], z1}};
            if (GroundSurface* s = fill(q->topSurface, topPos)) {
                cell.top = s;
                if (s->lightmap) {
                    for (int i = 0; i < 3; ++i) {
                        const int doubled = s->lightmap->centreColor[i] * 2;
                        cell.color[i] = static_cast<uint8_t>(doubled > 255 ? 255 : doubled);
                    }
                }
                n.a = UnitOf({h[0] - h[1], m_cellSize, h[0] - h[2]});
                n.b = UnitOf({h[2] - h[3], m_cellSize, h[1] - h[3]});
            }
            if (r < m_height - 1) {
                const float* h2 = res.GetCube(c, r + 1)->height;
                const C3dVector pos[4] = {{x0, h[2], z1}, {x1, h[3], z1}, {x0, h2[0], z1}, {x1, h2[1], z1}};
                if (GroundSurface* s = fill(q->frontSurface, pos)) {
                    n.front = h2[0] > h[2] ? C3dVector{0, 0, -1} : C3dVector{0, 0, 1};
                    cell.front = s;
                }
            }
            if (c < m_width - 1) {
                const float* h2 = res.GetCube(c + 1, r)->height;
                const C3dVector pos[4] = {{x1, h[3], z1}, {x1, h[1], z0}, {x1, h2[2], z1}, {x1, h2[0], z0}};
                if (GroundSurface* s = fill(q->rightSurface, pos)) {
                    n.right = h2[0] > h[1] ? C3dVector{-1, 0, 0} : C3dVector{1, 0, 0};
                    cell.right = s;
                }
            }
        }
    };

    // The top-surface colour of a cell; 0 outside the grid or without a top.
    auto baseColor = [&](int32_t c, int32_t r) -> uint32_t {
        const GroundCell* cell = GetCell(c, r);
        return cell && cell->top ? cell->top->color : 0u;
    };
    auto lit = [&](const C3dVector& sum, uint32_t base) -> uint32_t {
        const C3dVector n = UnitOf(sum);
        const float k = std::max(0.0f, Dot(n, lightDir));
        const float fr = std::min(1.0f, diffuse.x * k + ambient.x);
        const float fg = std::min(1.0f, diffuse.y * k + ambient.y);
        const float fb = std::min(1.0f, diffuse.z * k + ambient.z);
        return 0xFF000000u | ColorByte(static_cast<float>((base >> 16) & 0xFF) * fr) << 16 |
               ColorByte(static_cast<float>((base >> 8) & 0xFF) * fg) << 8 |
               ColorByte(static_cast<float>(base & 0xFF) * fb);
    };

    // Lights the surfaces of row r; rows r - 1 to r + 1 are placed.
    auto lightRow = [&](int32_t r) {
        for (int32_t c = 0; c < m_width; ++c) {
            GroundCell& cell = *GetCell(c, r);
            const CellNormals& own = normalsAt(c, r);
            if (cell.top) {
                for (int k = 0; k < 4; ++k) {
                    const CornerRule& rule = kCornerRules[k];
                    C3dVector sum = Pick(own, rule.own);
                    for (const CornerTerm& t : rule.terms) {
                        const GroundCell* nb = GetCell(c + t.dc, r + t.dr);
                        if (nb && nb->h[t.height] == cell.h[k]) sum += Pick(normalsAt(c + t.dc, r + t.dr), t.normals);
                    }
                    cell.top->vertices[k].color = lit(sum, baseColor(c + rule.baseDc, r + rule.baseDr));
                }
            }
            if (cell.front) {
                const uint32_t left = baseColor(c, r + 1), right = baseColor(c + 1, r + 1);
                cell.front->vertices[0].color = cell.front->vertices[2].color = lit(own.front, left);
                cell.front->vertices[1].color = cell.front->vertices[3].color = lit(own.front, right);
            }
            if (cell.right) {
                const uint32_t nearColor = baseColor(c + 1, r + 1), farColor = baseColor(c + 1, r);
                cell.right->vertices[0].color = cell.right->vertices[2].color = lit(own.right, nearColor);
                cell.right->vertices[1].color = cell.right->vertices[3].color = lit(own.right, farColor);
            }
        }
    };

    // Placing never writes a colour and lighting reads only what placing
    // wrote of the rows beside it, so each row is lit as soon as the row
    // after it is placed; rows are lit in order, as shared surfaces expect
    // (the last cell to light one decides its colours).
    for (int32_t r = 0; r < m_height; ++r) {
        placeRow(r);
        if (r > 0) lightRow(r - 1);
    }
    if (m_height > 0) lightRow(m_height - 1);
}

void C3dGround15::GetCellHeightRange(int32_t col, int32_t row, float& low, float& high) const {
    const GroundCell* cell = GetCell(col, row);
    if (!cell) {
        low = high = 0.0f;
        return;
    }
    low = kNoLow;
    high = kNoHigh;
    if (!cell->top) return;
    for (const GroundVertex& v : cell->top->vertices) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
    }
}

void C3dGround15::GetHeightRange(const GroundCellRange& range, float& low, float& high) const {
    low = high = 0.0f;
    if (range.firstCol >= range.lastCol || range.firstRow >= range.lastRow) return;
    // The world's tree covers the grid from its centre, so a leaf of an odd
    // sized grid reaches one cell past it: only the cells inside count.
    const int32_t firstCol = std::max(range.firstCol, 0), lastCol = std::min(range.lastCol, m_width - 1);
    const int32_t firstRow = std::max(range.firstRow, 0), lastRow = std::min(range.lastRow, m_height - 1);
    if (firstCol > lastCol || firstRow > lastRow) return;
    low = kNoLow;
    high = kNoHigh;
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        for (int32_t c = firstCol; c <= lastCol; ++c) {
            const GroundSurface* top = GetCell(c, r)->top;
            if (!top) continue;
            for (const GroundVertex& v : top->vertices) {
                low = std::min(low, v.y);
                high = std::max(high, v.y);
            }
        }
    }
}

void C3dGround15::MarkSeeThrough(const C3dRay& ray, int32_t col, int32_t row, float distance) {
    GroundCell* cell = GetCell(col, row);
    if (!cell) return;
    for (GroundSurface* s : {cell->top, cell->front, cell->right}) {
        if (!s) continue;
        C3dVector p[4];
        for (int k = 0; k < 4; ++k) p[k] = {s->vertices[k].x, s->vertices[k].y, s->vertices[k].z};
        float u, v, t;
        if ((IntersectRayTriangle(ray, p[0], p[1], p[2], u, v, t) && t < distance) ||
            (IntersectRayTriangle(ray, p[1], p[3], p[2], u, v, t) && t < distance))
            s->seeThrough = 1;
    }
}

void C3dGround15::GetLightmapSample(int32_t ax, int32_t ay, int32_t& brightness, int32_t& first, int32_t& second,
                                    int32_t& third) const {
    const GroundCell* cell = ax < 0 || ay < 0 ? nullptr : GetCell(ax / 2, ay / 2);
    if (!cell || !cell->top || !cell->top->lightmap) {
        brightness = first = second = third = 255;
        return;
    }
    const uint8_t* s = cell->top->lightmap->samples[(ax & 1) + 2 * (ay & 1)];
    third = s[0];
    second = s[1];
    first = s[2];
    brightness = s[3];
}

void C3dGround15::ComputeCellColors() {
    if (!HasCellColors()) return;
    // Each attribute row is worked out when it is first asked for: a large
    // map has millions of attribute cells, and a frame shades the few that
    // objects stand on. The rows come out as they would all at once here,
    // from this attribute map.
    m_shadeRows.assign(static_cast<size_t>(2 * static_cast<int64_t>(m_height)), {});
    m_shadeAttr = m_attr;
    m_shadesComputed = true;
}

void C3dGround15::ComputeShadeRow(int32_t ay, std::vector<ShadeColor>& row) const {
    const int64_t attrWidth = 2 * static_cast<int64_t>(m_width);
    row.assign(static_cast<size_t>(attrWidth), ShadeColor{});
    // The four neighbours and the cell itself, whose lightmaps are blended.
    constexpr int kAround[5][2] = {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    for (int32_t ax = 0; ax < attrWidth; ++ax) {
        const CAttrCell* attr = m_shadeAttr ? m_shadeAttr->GetCell(ax, ay) : nullptr;
        const float m = attr ? (attr->height[0] + attr->height[1] + attr->height[2] + attr->height[3]) / 4.0f : 0.0f;
        float top, bottom;
        C3dGround15::GetCellHeightRange(ax / 2, ay / 2, top, bottom);
        ShadeColor& shade = row[static_cast<size_t>(ax)];
        // The walking surface lies on the ground, not on a roof or bridge
        // above it: blend the lightmaps around it.
        if (m >= top - 2.5f) {
            int32_t sum[4] = {0, 0, 0, 0};
            for (const auto& d : kAround) {
                int32_t b, c0, c1, c2;
                GetLightmapSample(ax + d[0], ay + d[1], b, c0, c1, c2);
                sum[0] += b;
                sum[1] += c0;
                sum[2] += c1;
                sum[3] += c2;
            }
            const float w = static_cast<float>(sum[0]) / 5.0f / 255.0f;
            shade.r = static_cast<float>(sum[1]) / 5.0f / 128.0f + w;
            shade.g = static_cast<float>(sum[2]) / 5.0f / 128.0f + w;
            shade.b = static_cast<float>(sum[3]) / 5.0f / 128.0f + w;
            const float largest = std::max({shade.r, shade.g, shade.b});
            if (largest > 1.0f) {
                shade.r /= largest;
                shade.g /= largest;
                shade.b /= largest;
            }
        }
    }
}

int C3dGround15::GetShadeColor(int32_t ax, int32_t ay, float& red, float& green, float& blue) const {
    red = green = blue = 1.0f;
    const int64_t attrWidth = 2 * static_cast<int64_t>(m_width);
    if (ax < 0 || ay < 0 || ax >= attrWidth || ay >= 2 * static_cast<int64_t>(m_height)) return 1;
    // Before the colours are computed every cell is white.
    if (!m_shadesComputed || static_cast<size_t>(ay) >= m_shadeRows.size()) return 1;
    std::vector<ShadeColor>& row = m_shadeRows[static_cast<size_t>(ay)];
    if (row.empty()) ComputeShadeRow(ay, row);
    if (static_cast<size_t>(ax) >= row.size()) return 1;
    red = row[static_cast<size_t>(ax)].r;
    green = row[static_cast<size_t>(ax)].g;
    blue = row[static_cast<size_t>(ax)].b;
    return 1;
}

void C3dGround15::GetCellColorAt(float x, float /*y*/, float z, int32_t (&out)[3]) const {
    int32_t col, row;
    WorldToCell(x, z, col, row);
    const GroundCell* cell = GetCell(col, row);
    for (int i = 0; i < 3; ++i) out[i] = cell ? cell->color[i] : 255;
}

bool C3dGround15::GetCellCorners(C3dVector (&out)[4], int32_t ax, int32_t ay) const {
    const GroundCell* cell = ax < 0 || ay < 0 ? nullptr : GetCell(ax / 2, ay / 2);
    if (!cell || !cell->top) return false;
    for (int k = 0; k < 4; ++k) out[k] = {cell->top->vertices[k].x, cell->top->vertices[k].y, cell->top->vertices[k].z};
    const CAttrCell* attr = m_attr ? m_attr->GetCell(ax, ay) : nullptr;
    if (attr)
        for (int k = 0; k < 4; ++k) out[k].y = attr->height[k];
    return true;
}
