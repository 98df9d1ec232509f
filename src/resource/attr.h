#pragma once
// Ground attributes (".gat"): the walkable ground of a map as a grid of
// square cells centred on the world origin, each with four corner heights and
// a type.
#include <cstdint>
#include <span>
#include <vector>

#include "resource/res.h"

struct C3dRay;

// One cell, as stored in the file (20 bytes).
struct CAttrCell {
    float height[4] = {0, 0, 0, 0};  // corners (x0, z0), (x1, z0), (x0, z1), (x1, z1)
    int32_t type = 0;                // 1 and 5 are not walkable
};

class C3dAttr : public CResOf<C3dAttr> {
public:
    static constexpr size_t kCellRecordSize = 20;
    static constexpr float kNoHit = 999999.0f;

    int32_t width = 0;
    int32_t height = 0;
    int32_t cellSize = 5;
    std::vector<CAttrCell> cells;  // row by row: index = x + z * width

    // Reads an attribute file. A wrong magic shows the old-format box and
    // fails the load; an unsupported version shows its box and loads an empty
    // map. A file too short for the cells it counts is refused.
    bool Load(const char* path) override;
    bool Parse(std::span<const uint8_t> data);
    void Reset() override;

    // Ground height at a world position (bilinear in the cell); 0 outside.
    float GetHeight(float x, float z) const;
    const CAttrCell* GetCell(int32_t cx, int32_t cz) const;
    bool IsWalkable(int32_t cx, int32_t cz) const;
    // The type of the cell under a world position. Outside the grid the
    // answer is 1, and the position is shown in two boxes.
    int32_t GetCellType(float x, float z) const;
    // Lowest and highest corner height over the inclusive cell rectangle;
    // cells outside the grid are skipped (999999 and -999999 when none).
    void GetHeightRange(int32_t x0, int32_t z0, int32_t x1, int32_t z1, float& lowest, float& highest) const;
    // The smaller ray parameter of the cell's two triangles (at most 999999,
    // 999999 without a hit); 0 for a cell outside the grid.
    float IntersectRay(const C3dRay& ray, int32_t cx, int32_t cz) const;
    // The cell under a world position and the offset inside it; false outside.
    bool WorldToCell(float x, float z, int32_t& cx, int32_t& cz, float& offsetX, float& offsetZ) const;

};
