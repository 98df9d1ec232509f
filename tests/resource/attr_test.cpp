#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "3dlib/geometry.h"
#include "platform/messagebox.h"
#include "resource/attr.h"
#include "support/worldfiles.h"

namespace {

// A 2 x 2 map whose cell (0, 0) has the corner heights 0, 10, 20, 30 and
// whose cells (1, 0), (0, 1), (1, 1) have the types 1, 5, 3.
std::unique_ptr<C3dAttr> LoadTwoByTwo() {
    GatFixture f = GatFixture::Flat(2, 2, 7.0f);
    f.cells[0] = {{0, 10, 20, 30}, 0};
    f.cells[1].type = 1;
    f.cells[2].type = 5;
    f.cells[3] = {{40, 41, 42, 43}, 3};
    auto attr = std::make_unique<C3dAttr>();
    EXPECT_TRUE(attr->Parse(f.Build()));
    return attr;
}

TEST(C3dAttrTest, HeightsAtCornersAndInsideCells) {
    const auto owned = LoadTwoByTwo();
    const C3dAttr& attr = *owned;
    EXPECT_EQ(attr.width, 2);
    EXPECT_EQ(attr.cellSize, 5);
    // The origin is the corner shared by all four cells: cell (1, 1), its corner 0.
    EXPECT_FLOAT_EQ(attr.GetHeight(0, 0), 40);
    EXPECT_FLOAT_EQ(attr.GetHeight(-2.5f, -2.5f), 15);  // cell (0, 0) centre
    EXPECT_FLOAT_EQ(attr.GetHeight(-5, -5), 0);          // its corner 0
    EXPECT_NEAR(attr.GetHeight(-0.001f, -5), 10, 1e-2f);
    // Less than one cell beyond the low x edge still falls into column 0 and
    // extrapolates: gx = -2, so a = 10, b = 20, height = 10 + 10 * -2 / 5.
    EXPECT_FLOAT_EQ(attr.GetHeight(-7, -2.5f), 6);
    // Outside the grid.
    const std::pair<float, float> outside[] = {{-10.5f, 0.0f}, {5.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, 1e30f}, {NAN, 0.0f}};
    for (auto [x, z] : outside)
        EXPECT_EQ(attr.GetHeight(x, z), 0.0f) << x << "," << z;
}

TEST(C3dAttrTest, CellLookupAndWalkability) {
    const auto owned = LoadTwoByTwo();
    const C3dAttr& attr = *owned;
    int32_t cx, cz;
    float ox, oz;
    ASSERT_TRUE(attr.WorldToCell(2.5f, -1.0f, cx, cz, ox, oz));
    EXPECT_EQ(cx, 1);
    EXPECT_EQ(cz, 0);
    EXPECT_FLOAT_EQ(ox, 2.5f);
    EXPECT_FLOAT_EQ(oz, 4.0f);
    EXPECT_EQ(attr.GetCell(1, 1)->type, 3);
    EXPECT_EQ(attr.GetCell(2, 0), nullptr);
    EXPECT_EQ(attr.GetCell(0, -1), nullptr);

    GatFixture f = GatFixture::Flat(7, 1);
    for (int32_t t = 0; t < 7; ++t) f.cells[static_cast<size_t>(t)].type = t;
    C3dAttr types;
    ASSERT_TRUE(types.Parse(f.Build()));
    const bool walkable[7] = {true, false, true, true, true, false, true};
    for (int32_t t = 0; t < 7; ++t) EXPECT_EQ(types.IsWalkable(t, 0), walkable[t]) << t;
    EXPECT_FALSE(types.IsWalkable(-1, 0));
    EXPECT_FALSE(types.IsWalkable(7, 0));
}

TEST(C3dAttrTest, CellTypeOutsideGridShowsThePositionEachTime) {
    platform::RecordingMessageBoxes boxes;
    const auto owned = LoadTwoByTwo();
    const C3dAttr& attr = *owned;
    EXPECT_EQ(attr.GetCellType(2.5f, 2.5f), 3);
    EXPECT_EQ(attr.GetCellType(-20.7f, 13.2f), 1);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "-20\n");
    EXPECT_EQ(boxes.Boxes()[1].text, "13\n");
    EXPECT_EQ(attr.GetCellType(99, -7.9f), 1);
    ASSERT_EQ(boxes.Count(), 4u);
    EXPECT_EQ(boxes.Boxes()[2].text, "99\n");
    EXPECT_EQ(boxes.Boxes()[3].text, "-7\n");
}

TEST(C3dAttrTest, HeightRange) {
    const auto owned = LoadTwoByTwo();
    const C3dAttr& attr = *owned;
    float lo, hi;
    attr.GetHeightRange(0, 0, 1, 0, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 30);
    attr.GetHeightRange(-5, -5, 9, 9, lo, hi);  // clipped to the grid
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 43);
    attr.GetHeightRange(5, 5, 9, 9, lo, hi);  // wholly outside
    EXPECT_EQ(lo, 999999.0f);
    EXPECT_EQ(hi, -999999.0f);
}

TEST(C3dAttrTest, RayTestOnCellTriangles) {
    const auto owned = LoadTwoByTwo();
    const C3dAttr& attr = *owned;
    // Cell (1, 1) spans x 0..5 and z 0..5 at heights 40..43.
    C3dRay down{{1, -100, 1}, {0, 1, 0}, 0};
    const float t = attr.IntersectRay(down, 1, 1);
    EXPECT_NEAR(t, 140.6f, 1e-3f);  // 40 + 0.2 * 1 + 0.2 * 2
    C3dRay second{{4, -100, 4}, {0, 1, 0}, 0};  // the (B, D, C) triangle
    EXPECT_NEAR(attr.IntersectRay(second, 1, 1), 142.4f, 1e-3f);
    C3dRay miss{{20, -100, 20}, {0, 1, 0}, 0};
    EXPECT_EQ(attr.IntersectRay(miss, 1, 1), 999999.0f);
    EXPECT_EQ(attr.IntersectRay(down, 2, 1), 0.0f);
}

// An unsupported version shows its box and loads as an empty map.
TEST(C3dAttrTest, UnsupportedVersionsLoadEmpty) {
    const struct {
        uint8_t major, minor;
    } versions[] = {{2, 0}, {1, 3}, {0, 1}};
    for (const auto& v : versions) {
        platform::RecordingMessageBoxes boxes;
        C3dAttr attr;
        ASSERT_TRUE(attr.Parse(GatFixture::Flat(2, 2).Build()));
        GatFixture f = GatFixture::Flat(2, 2);
        f.major = v.major;
        f.minor = v.minor;
        EXPECT_TRUE(attr.Parse(f.Build())) << int(v.major) << "." << int(v.minor);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "C3dAttr::Unsupported Version");
        EXPECT_EQ(attr.width, 0);
        EXPECT_EQ(attr.height, 0);
        EXPECT_EQ(attr.GetHeight(0, 0), 0.0f);
    }
}

TEST(C3dAttrTest, RefusedFiles) {
    platform::RecordingMessageBoxes boxes;
    C3dAttr attr;
    GatFixture f = GatFixture::Flat(1, 1);
    f.magic = "GRAT";
    EXPECT_FALSE(attr.Parse(f.Build()));
    EXPECT_EQ(boxes.Count(), 1u);  // the old-format box

    boxes.Clear();
    struct Bad {
        int32_t width, height;
        size_t cells;
    } bad[] = {{-1, 4, 0}, {4, -1, 0}, {0x7FFFFFFF, 0x7FFFFFFF, 1}, {65536, 65536, 1}, {3, 3, 8}};
    for (const Bad& b : bad) {
        GatFixture g = GatFixture::Flat(1, 1);
        g.width = b.width;
        g.height = b.height;
        g.cells.resize(b.cells);
        EXPECT_FALSE(attr.Parse(g.Build())) << b.width << "x" << b.height;
    }
    const std::vector<uint8_t> good = GatFixture::Flat(2, 2).Build();
    for (size_t cut : {0, 3})
        EXPECT_FALSE(attr.Parse(std::span<const uint8_t>(good.data(), cut))) << cut;
    EXPECT_EQ(boxes.Count(), 2u);  // the two cuts before the magic is complete
    // A cut cell table is refused; what lies past the end of a shorter file
    // reads as 0: a cut version is an unsupported one, a cut size an empty map.
    EXPECT_FALSE(attr.Parse(std::span<const uint8_t>(good.data(), good.size() - 1)));
    for (size_t cut : {4}) {
        boxes.Clear();
        EXPECT_TRUE(attr.Parse(std::span<const uint8_t>(good.data(), cut))) << cut;
        ASSERT_EQ(boxes.Count(), 1u) << cut;
        EXPECT_EQ(boxes.Boxes()[0].text, "C3dAttr::Unsupported Version");
    }
    for (size_t cut : {5, 6, 9, 13}) {
        boxes.Clear();
        EXPECT_TRUE(attr.Parse(std::span<const uint8_t>(good.data(), cut))) << cut;
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(attr.height, 0) << cut;  // the width of cut 13 is in the file
        EXPECT_EQ(attr.GetCell(0, 0), nullptr) << cut;
    }
}

}  // namespace

// A grid of no cells keeps the size its file gives; every look-up still misses.
TEST(C3dAttrTest, AGridWithoutCellsKeepsItsSize) {
    const struct {
        int32_t width, height;
    } grids[] = {{3, 0}, {0, 4}, {0, 0}};
    for (const auto& g : grids) {
        C3dAttr attr;
        ASSERT_TRUE(attr.Parse(GatFixture::Flat(g.width, g.height).Build())) << g.width << "x" << g.height;
        EXPECT_EQ(attr.width, g.width);
        EXPECT_EQ(attr.height, g.height);
        EXPECT_EQ(attr.GetCell(0, 0), nullptr);
        EXPECT_EQ(attr.GetHeight(0.0f, 0.0f), 0.0f);
        EXPECT_FALSE(attr.IsWalkable(0, 0));
    }
}
