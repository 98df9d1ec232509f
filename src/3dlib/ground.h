#pragma once
// The renderable ground of a map: a grid of square cells built once from the
// ground resource, each with an optional top surface and two optional walls,
// lit per vertex with the map light, textured, lightmapped from an atlas of
// 8 x 8 lightmaps, and drawn range by range for the visible leaves of the
// world's tree. It also draws the animated water, the cell tiles and markers
// other code lays on the ground, and answers colour and height questions.
//
// Two grids meet here: the ground grid (width x height cells of cell size
// units) and the attribute grid of twice its resolution; attribute cell
// (ax, ay) lies in ground cell (ax / 2, ay / 2). Both are centred on the
// world origin. Heights are y values and grow downwards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/matrix.h"

class C3dAttr;
class CGndRes;
class CTexture;
struct C3dRay;

// One 8 x 8 lightmap placed in an atlas page.
struct GroundLightmap {
    uint8_t centreColor[3] = {0, 0, 0};  // texel (4, 4), colour bytes in file order
    CTexture* page = nullptr;
    // Atlas coordinates for the four surface vertices: (u0, v0), (u1, v0),
    // (u0, v1), (u1, v1), each 1/256 inside the lightmap's 8 x 8 square.
    float uv[4][2] = {};
    // Texels (1, 1), (5, 1), (1, 5), (5, 5): third, second, first colour
    // byte, then the brightness (the byte order of an ARGB pixel in memory).
    uint8_t samples[4][4] = {};
};

// The lightmaps of a ground, 1024 to a 256 x 256 page.
class CGroundLightmaps {
public:
    static constexpr int kPerPage = 1024;
    static constexpr int kPageSize = 256;

    CGroundLightmaps() = default;
    ~CGroundLightmaps();
    CGroundLightmaps(const CGroundLightmaps&) = delete;
    CGroundLightmaps& operator=(const CGroundLightmaps&) = delete;

    void Build(const CGndRes& res);
    // Deletes the page textures (last first) and empties the records.
    void Release();

    std::vector<GroundLightmap> m_records;
    std::vector<std::unique_ptr<CTexture>> m_pages;
    int32_t m_count = 0;
    int32_t m_pageCount = 0;
};

struct GroundVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint32_t color = 0;  // the lit vertex colour
    float u = 0.0f, v = 0.0f;
    float lightmapU = 0.0f, lightmapV = 0.0f;
};

// A top surface or wall. Vertex order of a top surface: 0 = (x0, z0),
// 1 = (x1, z0), 2 = (x0, z1), 3 = (x1, z1); drawn as the strip (V0, V1, V2),
// (V1, V3, V2).
struct GroundSurface {
    GroundVertex vertices[4];
    CTexture* texture = nullptr;
    CTexture* lightmapPage = nullptr;          // null when the lightmap id names none
    const GroundLightmap* lightmap = nullptr;  // likewise
    uint32_t color = 0;                        // from the ground resource
    uint32_t seeThrough = 0;
    uint32_t reserved[2] = {0, 0};
};

struct GroundCell {
    float h[4] = {0, 0, 0, 0};  // (x0, z0), (x1, z0), (x0, z1), (x1, z1)
    C3dVector corners[4];       // y is scratch for the water quad
    GroundSurface* top = nullptr;
    GroundSurface* right = nullptr;
    GroundSurface* front = nullptr;
    int32_t frameStamp = -1;  // the renderer's frame counter when last drawn
    uint8_t color[3] = {255, 255, 255};
};

// First column, first row, last column, last row; both ends inclusive.
struct GroundCellRange {
    int32_t firstCol = 0;
    int32_t firstRow = 0;
    int32_t lastCol = 0;
    int32_t lastRow = 0;
};

using GroundTexCoords = float[4][2];

// The ground's data with every drawing operation empty; the world makes
// C3dGround15 objects.
class C3dGround {
public:
    static constexpr float kTileDepthBias = 0.000030517578f;   // 2^-15
    static constexpr float kRaisedTileDepthBias = 0.10003052f;

    C3dGround() = default;
    virtual ~C3dGround() = default;
    C3dGround(const C3dGround&) = delete;
    C3dGround& operator=(const C3dGround&) = delete;

    virtual void SetSize(int32_t width, int32_t height) {}
    virtual void Create(const CGndRes& res, const C3dVector& lightDir, const C3dVector& diffuse,
                        const C3dVector& ambient) {}
    virtual void Clear() {}
    virtual void EndRender(const C3dMatrix& view) {}
    virtual void RenderCellsPlain(const C3dMatrix& view, const GroundCellRange& range, bool clip) {}
    virtual void RenderCells(const C3dMatrix& view, const GroundCellRange& range, bool clip) {}
    virtual void GetCellHeightRange(int32_t col, int32_t row, float& low, float& high) const {
        low = high = 0.0f;
    }
    virtual void GetHeightRange(const GroundCellRange& range, float& low, float& high) const {
        low = high = 0.0f;
    }
    virtual void MarkSeeThrough(const C3dRay& ray, int32_t col, int32_t row, float distance) {}
    virtual bool HasCellColors() const { return false; }
    virtual void ComputeCellColors() {}
    virtual int GetShadeColor(int32_t ax, int32_t ay, float& red, float& green, float& blue) const { return 0; }
    virtual void DrawGridCell(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color) {}
    virtual void DrawCellTileRaised(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color,
                                    CTexture* texture, const GroundTexCoords& uv) {}
    virtual void DrawMarker(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color, CTexture* texture) {}
    // Here: only the four y values from attribute cell (ax, ay); false
    // outside the attribute grid.
    virtual bool GetCellCorners(C3dVector (&out)[4], int32_t ax, int32_t ay) const;

    // A textured quad on one attribute cell, just in front of the ground.
    void DrawCellTile(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color, CTexture* texture,
                      const GroundTexCoords& uv);

    // The corners of ground cell (ax / 2, ay / 2) with the heights of
    // attribute cell (ax, ay); false outside or without that attribute cell.
    bool GetAttrCellQuad(int32_t ax, int32_t ay, C3dVector (&out)[4]) const;
    // The attribute cell's own rectangle with its heights (an index equal to
    // twice the ground size passes the range test).
    bool GetAttrCellRect(int32_t ax, int32_t ay, C3dVector (&out)[4]) const;
    // The ground cell under (x, z); no bounds check.
    void WorldToCell(float x, float z, int32_t& col, int32_t& row) const;
    // The bounds of ground cell (col, row).
    float CellLeft(int32_t col) const;
    float CellTop(int32_t row) const;

    // Water values from the world file. The wave speed is kept modulo 360;
    // an animation speed below 1 is taken as 1 (a new water frame every step).
    void SetWater(float level, int32_t type, int32_t animSpeed, int32_t wavePitch, int32_t waveSpeed,
                  float waveHeight);
    // One water animation step: the next texture frame and wave phase.
    void AdvanceWater();
    // The water texture name of a type and frame.
    static std::string WaterTextureName(int32_t type, int32_t frame);
    // A texture of the texture manager by name (the default texture when
    // there is no manager or no such image).
    static CTexture* LookupTexture(const char* name);
    // A colour channel value as a byte: truncated, held to 0..255 (NaN: 0).
    static uint32_t ColorByte(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 255.0f) return 255;
        return static_cast<uint32_t>(v);
    }
    // The used part of a texture's allocated size (1 and 1 for none).
    static void TextureRatios(const CTexture* texture, float& ru, float& rv);

    void SetAttr(const C3dAttr* attr) { m_attr = attr; }

    const C3dAttr* m_attr = nullptr;  // not owned
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_cellSize = 10.0f;
    CGroundLightmaps m_lightmaps;
    float m_waterLevel = 0.0f;
    int32_t m_waterAnimSpeed = 3;  // logic steps per water texture frame
    int32_t m_wavePitch = 50;      // degrees of phase per cell
    int32_t m_waveSpeed = 2;       // degrees of phase per step
    int32_t m_waterType = 0;
    float m_waveHeight = 1.0f;
    CTexture* m_waterTexture = nullptr;  // not owned
    int32_t m_waterFrame = 0;
    int32_t m_wavePhase = 0;  // degrees, -180..180

protected:
    void DrawTile(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color, CTexture* texture,
                  const GroundTexCoords& uv, float depthBias);
    // The current water texture, chosen as the animation step does when
    // there is none yet.
    CTexture* WaterTexture();

private:
    CTexture* FrameTexture() const;
};

class C3dGround15 : public C3dGround {
public:
    C3dGround15() = default;
    ~C3dGround15() override;

    void SetSize(int32_t width, int32_t height) override;
    void Create(const CGndRes& res, const C3dVector& lightDir, const C3dVector& diffuse,
                const C3dVector& ambient) override;
    void Clear() override;
    void EndRender(const C3dMatrix& view) override {}
    void RenderCellsPlain(const C3dMatrix& view, const GroundCellRange& range, bool clip) override;
    void RenderCells(const C3dMatrix& view, const GroundCellRange& range, bool clip) override;
    // Outside the grid 0 and 0; otherwise the smallest and largest top-surface
    // y (999999 and -999999 without a top surface).
    void GetCellHeightRange(int32_t col, int32_t row, float& low, float& high) const override;
    // Over the range's cells inside the grid; 0 and 0 for a range without
    // extent (first >= last) or outside the grid.
    void GetHeightRange(const GroundCellRange& range, float& low, float& high) const override;
    void MarkSeeThrough(const C3dRay& ray, int32_t col, int32_t row, float distance) override;
    bool HasCellColors() const override { return true; }
    void ComputeCellColors() override;
    int GetShadeColor(int32_t ax, int32_t ay, float& red, float& green, float& blue) const override;
    void DrawGridCell(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color) override;
    void DrawCellTileRaised(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color, CTexture* texture,
                            const GroundTexCoords& uv) override;
    void DrawMarker(const C3dMatrix& view, int32_t ax, int32_t ay, uint32_t color, CTexture* texture) override;
    bool GetCellCorners(C3dVector (&out)[4], int32_t ax, int32_t ay) const override;

    // The cell colour bytes under (x, z) (y unused); 255s outside the grid.
    void GetCellColorAt(float x, float y, float z, int32_t (&out)[3]) const;
    // The lightmap sample of attribute cell (ax, ay)'s quarter of its ground
    // cell: brightness and the three colour bytes; 255s outside or without
    // a top surface.
    void GetLightmapSample(int32_t ax, int32_t ay, int32_t& brightness, int32_t& first, int32_t& second,
                           int32_t& third) const;

    void DrawSurface(const C3dMatrix& view, const GroundSurface& s, bool clip);
    void DrawSurfacePlain(const C3dMatrix& view, const GroundSurface& s, bool clip);

    const GroundCell* GetCell(int32_t col, int32_t row) const;
    GroundCell* GetCell(int32_t col, int32_t row);

    struct ShadeColor {
        float r = 1.0f, g = 1.0f, b = 1.0f;
    };
    std::vector<GroundSurface> m_surfaces;
    std::vector<GroundCell> m_cells;  // index col + row * width

private:
    // The shade colours of attribute row ay (2 * width of them), from the
    // lightmaps and the attribute map taken by ComputeCellColors.
    void ComputeShadeRow(int32_t ay, std::vector<ShadeColor>& row) const;
    // Per attribute row, empty until a GetShadeColor (on the main thread)
    // first asks for the row.
    mutable std::vector<std::vector<ShadeColor>> m_shadeRows;
    const C3dAttr* m_shadeAttr = nullptr;  // not owned
    bool m_shadesComputed = false;
    // Calls draw (cell, col, row) for every cell of the range inside the grid
    // that was not drawn yet this frame, and stamps it.
    template <typename Draw>
    void DrawNewCells(const GroundCellRange& range, Draw&& draw);
    void DrawWater(const C3dMatrix& view, GroundCell& cell, int32_t col, int32_t row, const GroundSurface& top);
};
