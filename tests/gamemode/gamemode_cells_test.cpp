/*
 * Pins the conversion between grid cells and world positions, with the world origin at cell (width
 * / 2, height / 2). Each test sizes a grid through the fixture, which points the world at it, and
 * then asks the mode for cells, sub-cells or the player's location text. Outputs start at -1, so a
 * conversion that leaves them unwritten fails. A test that skips the grid step sees a world
 * without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace {

class GameModeCellsTest : public ::testing::Test {
protected:
    void SetUp() override { mode_.m_world = &world_; }
    // The player is a local of the test body and already destroyed here, so the pointer is cleared
    // before the world itself goes.
    void TearDown() override { world_.m_player = nullptr; }
    void SetGrid(int32_t w, int32_t h, int32_t cellSize) {
        attr_.width = w;
        attr_.height = h;
        attr_.cellSize = cellSize;
        attr_.cells.assign(static_cast<size_t>(w * h), CAttrCell{});
        world_.m_attr = &attr_;
    }
    // Declared in this order so that the grid outlives the world that points at it, and the world
    // outlives the mode.
    C3dAttr attr_;
    CWorld world_;
    CGameMode mode_;
};

TEST_F(GameModeCellsTest, CellCentresConvertBackForOddAndEvenSizes) {
    struct Case {
        int32_t w, h;
    };
    for (const Case c : {Case{40, 40}, Case{41, 37}, Case{1, 2}}) {
        SetGrid(c.w, c.h, 5);
        // First, middle and last index; for the 1 x 2 grid some of them coincide, which only
        // repeats a check.
        for (int32_t x : {0, c.w / 2, c.w - 1}) {
            for (int32_t y : {0, c.h / 2, c.h - 1}) {
                float wx = 0, wz = 0;
                mode_.CellToWorld(x, y, wx, wz);
                int32_t cx = -1, cy = -1;
                mode_.WorldToCell(wx, wz, cx, cy);
                EXPECT_EQ(cx, x) << c.w << "x" << c.h;
                EXPECT_EQ(cy, y) << c.w << "x" << c.h;
            }
        }
    }
}

TEST_F(GameModeCellsTest, BordersBelongToThePositiveSideAndWildPositionsStayDefined) {
    SetGrid(40, 41, 5);
    struct Case {
        float x, z;
        int32_t cellX, cellY;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Cell = floor(position / 5) + half the size: -0.01 floors to -1 and gives 19, where
    // truncation would give 20. NaN becomes 0 and values beyond the range of int32 clamp to its
    // ends.
    const Case cases[] = {
        {0.0f, 0.0f, 20, 20},         // halves rounded toward zero: 41 / 2 = 20
        {-0.01f, -0.01f, 19, 19},     // just below the border
        {5.0f, -5.0f, 21, 19},        // on the next borders
        {std::nanf(""), 1e30f, 0, INT32_MAX},
        {-inf, inf, INT32_MIN, INT32_MAX},
    };
    for (const Case& c : cases) {
        int32_t cx = -1, cy = -1;
        mode_.WorldToCell(c.x, c.z, cx, cy);
        EXPECT_EQ(cx, c.cellX) << c.x;
        EXPECT_EQ(cy, c.cellY) << c.z;
    }
}

TEST_F(GameModeCellsTest, PlayerCellNeedsAPlayerAndAGrid) {
    int32_t x = -1, y = -1;
    mode_.GetPlayerCell(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    CPlayer player;
    // Only x and z choose the cell: 12.5 / 5 floors to 2, plus 20 is 22; -7.5 / 5 floors to -2,
    // plus 20 is 18.
    player.m_pos = {12.5f, -3.0f, -7.5f};
    world_.m_player = &player;
    mode_.GetPlayerCell(x, y);  // no grid yet
    EXPECT_EQ(x, 0);
    SetGrid(40, 40, 5);
    mode_.GetPlayerCell(x, y);
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 18);
}

TEST_F(GameModeCellsTest, SubCellsAndTheLocationLine) {
    SetGrid(40, 40, 5);
    struct Case {
        float x, z;
        int32_t cx, cy, sx, sy;
    };
    // A sub-cell is a sixteenth of a cell, counted from its lower border: 12.0 / 5 = 2.4, and 0.4
    // * 16 = 6.4 gives 6. Negative positions count upward too: -0.3125 / 5 = -0.0625 lies 0.9375
    // into cell 19, so 15.
    const Case cases[] = {
        {12.5f, -7.5f, 22, 18, 8, 8},
        {12.0f, -9.9f, 22, 18, 6, 0},
        {0.0f, 0.0f, 20, 20, 0, 0},
        {-0.3125f, 4.6875f, 19, 20, 15, 15},
    };
    for (const Case& c : cases) {
        int32_t cx = -1, cy = -1, sx = -1, sy = -1;
        mode_.WorldToCellSub(c.x, c.z, cx, cy, sx, sy);
        EXPECT_EQ(std::vector<int32_t>({cx, cy, sx, sy}), std::vector<int32_t>({c.cx, c.cy, c.sx, c.sy}))
            << c.x << "," << c.z;
    }
    CPlayer player;
    player.m_pos = {12.5f, -3.0f, -7.5f};
    world_.m_player = &player;
    mode_.SetWorldName("velmoran.rsw");
    EXPECT_EQ(mode_.GetLocationText(), "Location: velmoran ( 22 , 18 )");
    // A name without an extension is kept whole, while "velmoran.rsw" above loses its last four
    // bytes.
    mode_.SetWorldName("abcd");
    EXPECT_EQ(mode_.GetLocationText(), "Location: abcd ( 22 , 18 )");
}

}  // namespace
