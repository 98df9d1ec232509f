#include "3dlib/ground.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/displayoptions.h"
#include "3dlib/geometry.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "actor/blindflag.h"
#include "effect/weathermgr.h"
#include "resource/attr.h"
#include "resource/gndres.h"
#include "resource/resmgr.h"
#include "support/groundscene.h"
#include "support/recording_renderer.h"
#include "support/worldfiles.h"

namespace {

// A raw lightmap whose every texel has one brightness and colour.
std::array<uint8_t, 256> SolidLightmap(uint8_t brightness, uint8_t c0, uint8_t c1, uint8_t c2) {
    std::array<uint8_t, 256> lm{};
    for (int t = 0; t < 64; ++t) {
        lm[static_cast<size_t>(t)] = brightness;
        lm[static_cast<size_t>(64 + 3 * t)] = c0;
        lm[static_cast<size_t>(64 + 3 * t + 1)] = c1;
        lm[static_cast<size_t>(64 + 3 * t + 2)] = c2;
    }
    return lm;
}

// A flat grid of version 1.7 (raw lightmaps), every cube showing surface 0.
GndFixture FlatGrid(int32_t width, int32_t height) {
    GndFixture f = GndFixture::Grid(width, height, 7);
    f.rawLightmaps = {SolidLightmap(0, 0, 0, 0)};
    f.surfaces[0].color = 0xFF808080;
    return f;
}

class GroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        ASSERT_TRUE(CTexMgr::CreateInstance());
        savedLightmap_ = g_lightmapOption;
        savedModulate_ = g_modulateAlphaAddColor;
        g_lightmapOption = 0;
        PlayerBlindFlag = 0;
    }
    void TearDown() override {
        ground_.reset();
        g_lightmapOption = savedLightmap_;
        g_modulateAlphaAddColor = savedModulate_;
        PlayerBlindFlag = 0;
        CWeatherMgr::DestroyInstance();
        CTexMgr::DestroyInstance();
        CResMgr::DestroyInstance();
    }

    // Builds the ground of a fixture lit straight from above.
    C3dGround15& Build(const GndFixture& f, C3dVector diffuse = {0.5f, 0.5f, 0.5f},
                       C3dVector ambient = {0.25f, 0.25f, 0.25f}, C3dVector light = {0, 1, 0}) {
        res_ = ParseGround(f);
        ground_ = std::make_unique<C3dGround15>();
        ground_->Create(*res_, light, diffuse, ambient);
        return *ground_;
    }
    // Gives the ground a flat attribute map of twice its resolution.
    void GiveAttr(float height = 0.0f) {
        attr_ = std::make_unique<C3dAttr>();
        ASSERT_TRUE(attr_->Parse(GatFixture::Flat(2 * ground_->m_width, 2 * ground_->m_height, height).Build()));
        ground_->SetAttr(attr_.get());
    }
    void RenderAll(bool clip = false) {
        ground_->RenderCells(view_, {0, 0, ground_->m_width - 1, ground_->m_height - 1}, clip);
    }
    size_t Queued(RenderList list) const { return renderer_->GetList(list).size(); }
    const RenderQuadPrim& QueuedQuad(RenderList list, size_t i) const {
        return *static_cast<const RenderQuadPrim*>(renderer_->GetList(list)[i].prim);
    }
    TLVertex Projected(const C3dVector& p) const {
        TLVertex v;
        renderer_->ProjectVertex(p, view_, &v);
        return v;
    }

    ScopedRecordingRenderer renderer_{640, 480, 0};
    int savedLightmap_ = 0;
    uint8_t savedModulate_ = 0;
    std::unique_ptr<CGndRes> res_;
    std::unique_ptr<C3dAttr> attr_;
    std::unique_ptr<C3dGround15> ground_;
    C3dMatrix view_ = TopDownView(100.0f);
};

TEST_F(GroundTest, CellSpansAndWorldToCell) {
    C3dGround15& g = Build(FlatGrid(100, 80));
    const GroundCell& cell = *g.GetCell(0, 0);
    EXPECT_EQ(cell.corners[0].x, -500.0f);
    EXPECT_EQ(cell.corners[0].z, -400.0f);
    EXPECT_EQ(cell.corners[3].x, -490.0f);
    EXPECT_EQ(cell.corners[3].z, -390.0f);
    // Every cube shows surface 0: it keeps the data of the last cube.
    EXPECT_EQ(cell.top->vertices[0].x, 490.0f);
    EXPECT_EQ(cell.top->vertices[3].z, 400.0f);
    int32_t col, row;
    g.WorldToCell(-499.0f, -391.0f, col, row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
    g.WorldToCell(-500.5f, 0.0f, col, row);
    EXPECT_EQ(col, -1) << "floor, not truncation";
    EXPECT_EQ(row, 40);
    g.WorldToCell(3e38f, -3e38f, col, row);  // far outside: held, no overflow
    EXPECT_GT(col, 100);
    EXPECT_LT(row, 0);
}

TEST_F(GroundTest, VertexColoursFromNormalsNeighboursAndBaseColours) {
    GndFixture f = FlatGrid(3, 2);
    // Cell (1, 0) slopes up towards +x; its h0 meets cell (0, 0)'s h1.
    f.cubes[1].height[0] = 0, f.cubes[1].height[1] = -10, f.cubes[1].height[2] = 0, f.cubes[1].height[3] = -10;
    f.surfaces.push_back(f.surfaces[0]);
    f.surfaces[1].color = 0xFF20FF40;
    f.cubes[1].top = 1;
    C3dGround15& g = Build(f);
    const float k0 = 0.5f * 1.0f + 0.25f;  // a flat corner facing the light
    EXPECT_EQ(g.GetCell(0, 0)->top->vertices[0].color, 0xFF000000u | 96u << 16 | 96u << 8 | 96u) << k0;

    // Corner 1 of cell (0, 0): its own two normals plus the neighbour's
    // triangle A, and the base colour of the neighbour's top.
    const C3dVector nA = Normalize({0 - (-10.0f), 10, 0});
    const C3dVector n = Normalize(C3dVector{0, 2, 0} + nA);
    const float f1 = 0.5f * n.y + 0.25f;
    const uint32_t expected = 0xFF000000u | static_cast<uint32_t>(0x20 * f1) << 16 |
                              static_cast<uint32_t>(0xFF * f1) << 8 | static_cast<uint32_t>(0x40 * f1);
    // Cell 0 and cell 2 share surface 0, so read cell 0's corner through a
    // ground where only cell 0 uses it.
    GndFixture solo = f;
    solo.surfaces.push_back(f.surfaces[0]);
    solo.cubes[2].top = 2;
    solo.cubes[3].top = 2, solo.cubes[4].top = 2, solo.cubes[5].top = 2;
    C3dGround15& h = Build(solo);
    EXPECT_EQ(h.GetCell(0, 0)->top->vertices[1].color, expected);
    // Last column and last row take the base colour of a missing neighbour.
    const GroundSurface& corner = *h.GetCell(2, 1)->top;
    EXPECT_EQ(corner.vertices[1].color, 0xFF000000u);
    EXPECT_EQ(corner.vertices[2].color, 0xFF000000u);
    EXPECT_EQ(corner.vertices[3].color, 0xFF000000u);
}

TEST_F(GroundTest, CornersFarDownAMapTakeTheNormalsOfTheRowAbove) {
    // Row 4 of a tall flat grid slopes up towards -z; its lower edge meets
    // row 5 at height 0. Corner 0 of a cell of row 5 adds the normals of the
    // row above as well as its own: it leans away from the light.
    GndFixture f = FlatGrid(3, 8);
    f.GiveEachCubeItsSurface();
    for (int32_t c = 0; c < 3; ++c) {
        GndFixtureCube& slope = f.cubes[static_cast<size_t>(c + 4 * 3)];
        slope.height[0] = slope.height[1] = -10;
    }
    C3dGround15& g = Build(f);
    const C3dVector up{0, 1, 0}, slope = Normalize({0, 10, -10});
    // Own A, the slope's A and B, the left cell's A and B, the upper left's B.
    const C3dVector n = Normalize(up + (slope + slope) + (up + up) + slope);
    const int expected = static_cast<int>(128 * (0.5f * n.y + 0.25f));
    const uint32_t colour = g.GetCell(1, 5)->top->vertices[0].color;
    EXPECT_NEAR(static_cast<int>(colour & 0xFF), expected, 1);
    EXPECT_LT(expected, 96) << "a flat corner facing the light has 96";
    // Its lower corners meet only flat cells.
    EXPECT_EQ(g.GetCell(1, 5)->top->vertices[3].color & 0xFF, 96u);
}

TEST_F(GroundTest, ShadeColoursAreWhiteUntilComputedForEachNewGround) {
    GndFixture f = FlatGrid(3, 3);
    f.rawLightmaps = {SolidLightmap(0, 0, 0, 0)};
    Build(f);
    GiveAttr();
    float r, g, b;
    ground_->GetShadeColor(2, 3, r, g, b);
    EXPECT_EQ(r + g + b, 3.0f) << "not computed yet";
    ground_->ComputeCellColors();
    ground_->GetShadeColor(2, 3, r, g, b);
    EXPECT_EQ(r + g + b, 0.0f) << "dark lightmaps all round";
    // Rows asked out of order come out as the ones asked in order.
    float late[3], early[3];
    ground_->GetShadeColor(3, 4, late[0], late[1], late[2]);
    ground_->GetShadeColor(0, 0, early[0], early[1], early[2]);
    EXPECT_EQ(late[0], 0.0f);
    EXPECT_GT(early[0], 0.0f) << "the outside counts as white";
    // A ground made again is white until its colours are computed again.
    ground_->Create(*res_, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, {0.25f, 0.25f, 0.25f});
    ground_->GetShadeColor(2, 3, r, g, b);
    EXPECT_EQ(r + g + b, 3.0f);
}

TEST_F(GroundTest, WallsTakeGeometryNormalAndNeighbourColours) {
    GndFixture f = FlatGrid(2, 2);
    for (auto& c : f.cubes) c.height[0] = c.height[1] = c.height[2] = c.height[3] = 0;
    // Row 1 lies 5 units lower (greater y): a front wall facing -z.
    for (int i = 2; i < 4; ++i)
        for (float& h : f.cubes[static_cast<size_t>(i)].height) h = 5;
    f.surfaces.push_back(f.surfaces[0]);
    f.surfaces.push_back(f.surfaces[0]);
    f.cubes[0].front = 1;
    f.cubes[0].right = 2;
    C3dGround15& g = Build(f, {1, 1, 1}, {0.25f, 0.5f, 1.0f}, {0, 0, -1});
    const GroundCell& cell = *g.GetCell(0, 0);
    ASSERT_NE(cell.front, nullptr);
    EXPECT_EQ(cell.front->vertices[0].y, 0.0f);
    EXPECT_EQ(cell.front->vertices[2].y, 5.0f);
    EXPECT_EQ(cell.front->vertices[0].z, 0.0f);
    // Normal (0, 0, -1) meets the light fully: all channels 1 -> base bytes.
    EXPECT_EQ(cell.front->vertices[0].color, 0xFF808080u);
    ASSERT_NE(cell.right, nullptr);
    EXPECT_EQ(cell.right->vertices[1].x, 0.0f);
    EXPECT_EQ(cell.right->vertices[1].z, -10.0f);
    // Normal (1, 0, 0) is across the light: only the ambient remains.
    EXPECT_EQ(cell.right->vertices[0].color, 0xFF000000u | 0x20u << 16 | 0x40u << 8 | 0x80u);
}

TEST_F(GroundTest, LightmapAtlasTexelsCoordinatesAndCellColour) {
    GndFixture f = FlatGrid(1, 1);
    f.rawLightmaps.assign(1030, SolidLightmap(0, 0, 0, 0));
    auto& lm = f.rawLightmaps[33];  // column 1, row 1 of page 0
    for (int t = 0; t < 64; ++t) {
        lm[static_cast<size_t>(t)] = static_cast<uint8_t>(t);
        lm[static_cast<size_t>(64 + 3 * t)] = static_cast<uint8_t>(100 + t);
        lm[static_cast<size_t>(64 + 3 * t + 1)] = 7;
        lm[static_cast<size_t>(64 + 3 * t + 2)] = 9;
    }
    f.rawLightmaps[1025] = SolidLightmap(1, 127, 128, 3);
    f.surfaces[0].lightmapIndex = 1025;
    C3dGround15& g = Build(f);
    const CGroundLightmaps& maps = g.m_lightmaps;
    ASSERT_EQ(maps.m_pageCount, 2);
    ASSERT_EQ(maps.m_pages.size(), 2u);
    const CTexture& page0 = *maps.m_pages[0];
    // Texel (x, y) of lightmap 33 sits at (8 + x, 8 + y).
    EXPECT_EQ(page0.TexelAt(8 + 3, 8 + 2), ArgbToA4R4G4B4(0x13000000u | (100u + 19) << 16 | 7u << 8 | 9u, false));
    const GroundLightmap& rec33 = maps.m_records[33];
    EXPECT_FLOAT_EQ(rec33.uv[0][0], 9.0f / 256);
    EXPECT_FLOAT_EQ(rec33.uv[3][0], 15.0f / 256);
    EXPECT_FLOAT_EQ(rec33.uv[3][1], 15.0f / 256);
    EXPECT_EQ(rec33.centreColor[0], 100 + 36);
    const uint8_t texel51[4] = {9, 7, 100 + 13, 13};  // texel (5, 1): third, second, first, brightness
    EXPECT_EQ(std::memcmp(rec33.samples[1], texel51, 4), 0);
    EXPECT_EQ(rec33.page, maps.m_pages[0].get());

    const GroundSurface& top = *g.GetCell(0, 0)->top;
    EXPECT_EQ(top.lightmapPage, maps.m_pages[1].get());
    EXPECT_FLOAT_EQ(top.vertices[1].lightmapU, 15.0f / 256);  // lightmap 1025: column 1, row 0
    EXPECT_FLOAT_EQ(top.vertices[1].lightmapV, 1.0f / 256);
    EXPECT_FLOAT_EQ(top.vertices[2].lightmapV, 7.0f / 256);
    // Centre colour doubled: 127 -> 254, 128 -> 255.
    int32_t c[3];
    g.GetCellColorAt(5.0f, 123.0f, 5.0f, c);  // a 1 x 1 grid spans 0..10
    EXPECT_EQ(c[0], 254);
    EXPECT_EQ(c[1], 255);
    EXPECT_EQ(c[2], 6);
}

TEST_F(GroundTest, ShadeColoursBlendNeighbourSamplesUnlessRaised) {
    GndFixture f = FlatGrid(1, 1);
    f.rawLightmaps = {SolidLightmap(51, 64, 32, 0)};
    Build(f);
    GiveAttr();
    ground_->ComputeCellColors();
    // Attribute cell (0, 0): itself, (0, 1) and (1, 0) inside; two outside give 255s.
    const float w = (3 * 51 + 2 * 255) / 5.0f / 255.0f;
    float r = (3 * 64 + 510) / 5.0f / 128.0f + w, gr = (3 * 32 + 510) / 5.0f / 128.0f + w,
          b = 510 / 5.0f / 128.0f + w;
    const float largest = std::max({r, gr, b});
    float sr, sg, sb;
    EXPECT_EQ(ground_->GetShadeColor(0, 0, sr, sg, sb), 1);
    EXPECT_FLOAT_EQ(sr, r / largest);
    EXPECT_FLOAT_EQ(sg, gr / largest);
    EXPECT_FLOAT_EQ(sb, b / largest);

    // A walking surface more than 2.5 above the ground (a bridge) stays white.
    GiveAttr(-3.0f);
    ground_->ComputeCellColors();
    ground_->GetShadeColor(1, 1, sr, sg, sb);
    EXPECT_EQ(sr, 1.0f);
    EXPECT_EQ(sb, 1.0f);
}

TEST_F(GroundTest, OutOfGridQueriesGiveNeutralValues) {
    C3dGround15& g = Build(FlatGrid(2, 2));
    GiveAttr(4.0f);
    float r, gr, b;
    EXPECT_EQ(g.GetShadeColor(4, 0, r, gr, b), 1);
    EXPECT_EQ(r + gr + b, 3.0f);
    EXPECT_EQ(g.GetShadeColor(-1, 0, r, gr, b), 1);
    int32_t c[3];
    g.GetCellColorAt(500.0f, 0.0f, 0.0f, c);
    EXPECT_EQ(c[0] + c[1] + c[2], 3 * 255);
    float low, high;
    g.GetCellHeightRange(2, 0, low, high);
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 0.0f);
    g.GetHeightRange({1, 0, 1, 1}, low, high);  // first column = last column
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 0.0f);
    g.GetHeightRange({2, 0, 5, 1}, low, high);  // wholly outside
    EXPECT_EQ(low, 0.0f);
    int32_t s[4];
    g.GetLightmapSample(-1, 0, s[0], s[1], s[2], s[3]);
    EXPECT_EQ(s[0] + s[1] + s[2] + s[3], 4 * 255);
    C3dVector q[4];
    EXPECT_FALSE(g.GetAttrCellQuad(-1, 0, q));
    EXPECT_FALSE(g.GetAttrCellQuad(4, 0, q));
    EXPECT_FALSE(g.GetCellCorners(q, -1, 0)) << "-1 / 2 is 0: the sign is tested first";
    EXPECT_FALSE(g.GetCellCorners(q, 0, 4));
    ASSERT_TRUE(g.GetCellCorners(q, 3, 1));
    EXPECT_EQ(q[0].x, 0.0f);
    EXPECT_EQ(q[0].y, 4.0f) << "the attribute cell's height";

    // Inside: the top's heights.
    GndFixture f = FlatGrid(2, 2);
    f.cubes[3].height[2] = -7.0f;
    f.cubes[3].height[1] = 3.0f;
    C3dGround15& h = Build(f);
    h.GetCellHeightRange(1, 1, low, high);
    EXPECT_EQ(low, -7.0f);
    EXPECT_EQ(high, 3.0f);
    h.GetHeightRange({-1, 0, 2, 1}, low, high);  // partly outside: the cells inside
    EXPECT_EQ(low, -7.0f);
    EXPECT_EQ(high, 3.0f);
}

TEST_F(GroundTest, BadIdsLeaveSidesEmptyAndLightmapsOut) {
    GndFixture f = FlatGrid(2, 1);
    f.cubes[0].top = 5;      // no such surface
    f.cubes[0].right = -2;
    f.cubes[1].front = 0;    // last row: no wall
    f.surfaces[0].lightmapIndex = 9;  // no such lightmap
    f.surfaces[0].textureIndex = 40;  // no such texture
    f.zoom = 0.0f;
    C3dGround15& g = Build(f);
    EXPECT_EQ(g.GetCell(0, 0)->top, nullptr);
    EXPECT_EQ(g.GetCell(0, 0)->right, nullptr);
    EXPECT_EQ(g.GetCell(1, 0)->front, nullptr);
    const GroundSurface* top = g.GetCell(1, 0)->top;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->texture, g_defaultTexture);
    EXPECT_EQ(top->lightmapPage, nullptr);
    int32_t s[4];
    g.GetLightmapSample(2, 0, s[0], s[1], s[2], s[3]);
    EXPECT_EQ(s[0], 255);
    g_lightmapOption = 1;
    for (uint8_t modulate : {0, 1}) {
        g_modulateAlphaAddColor = modulate;
        renderer_->ResetLists();
        ++renderer_->m_frameCounter;
        RenderAll();
        EXPECT_EQ(Queued(RenderList::GroundBase), 1u) << "drawn without its lightmap";
        EXPECT_EQ(Queued(RenderList::GroundLight), 0u);
        EXPECT_TRUE(renderer_->GetMultiTexList(RenderList::GroundLightmapped).empty());
    }
}

TEST_F(GroundTest, QueuedFlagsFollowTheLightmapOptionAndDevice) {
    struct Case {
        int option;
        uint8_t modulate;
        size_t base, light, multi;
    };
    for (const Case& k : {Case{0, 1, 4, 0, 0}, Case{1, 0, 4, 4, 0}, Case{1, 1, 0, 0, 4}}) {
        Build(FlatGrid(2, 2));
        g_lightmapOption = k.option;
        g_modulateAlphaAddColor = k.modulate;
        renderer_->ResetLists();
        ++renderer_->m_frameCounter;
        RenderAll();
        EXPECT_EQ(Queued(RenderList::GroundBase), k.base) << k.option << int(k.modulate);
        EXPECT_EQ(Queued(RenderList::GroundLight), k.light);
        EXPECT_EQ(renderer_->GetMultiTexList(RenderList::GroundLightmapped).size(), k.multi);
    }
    // The two-texture path: surface texture and lightmap page, both sets of coordinates.
    const RenderMultiTexPrim& m = *renderer_->GetMultiTexList(RenderList::GroundLightmapped)[0];
    const GroundSurface& s = *ground_->GetCell(0, 0)->top;
    EXPECT_EQ(m.texture0, s.texture);
    EXPECT_EQ(m.texture1, s.lightmapPage);
    EXPECT_EQ(m.vertices[3].u0, s.vertices[3].u);
    EXPECT_EQ(m.vertices[3].u1, s.vertices[3].lightmapU);
    EXPECT_EQ(m.vertices[3].diffuse, s.vertices[3].color);
    const TLVertex p = Projected({s.vertices[3].x, s.vertices[3].y, s.vertices[3].z});
    EXPECT_EQ(m.vertices[3].x, p.x);
    EXPECT_EQ(m.vertices[3].z, p.z);
}

TEST_F(GroundTest, CellsDrawOncePerFrameAndClipOffScreen) {
    Build(FlatGrid(2, 2));
    RenderAll();
    ground_->RenderCells(view_, {0, 0, 1, 1}, false);  // a second leaf over the same cells
    EXPECT_EQ(Queued(RenderList::GroundBase), 4u);
    ++renderer_->m_frameCounter;
    renderer_->ResetLists();
    ground_->RenderCellsPlain(view_, {-5, -5, 9, 9}, false);  // held to the grid
    ASSERT_EQ(Queued(RenderList::GroundBase), 4u);
    EXPECT_EQ(QueuedQuad(RenderList::GroundBase, 0).quad[0].diffuse >> 24, 0x80u) << "plain: half alpha";

    // A camera far to the side: everything off screen, dropped only when clipping.
    view_.tx = 5000.0f;
    for (bool clip : {true, false}) {
        ++renderer_->m_frameCounter;
        renderer_->ResetLists();
        RenderAll(clip);
        EXPECT_EQ(Queued(RenderList::GroundBase), clip ? 0u : 4u);
    }
}

// A leaf judged wholly in view by a map's stored tree may still hold cells
// behind the eye: their quads project mirrored and are never queued, clipped
// or not; the cells wholly in front are.
TEST_F(GroundTest, QuadsReachingBehindTheEyeAreNotQueued) {
    GndFixture f = FlatGrid(4, 4);
    f.GiveEachCubeItsSurface();
    Build(f);
    ground_->SetWater(-1.0f, 0, 3, 50, 2, 0.0f);  // water over every cell
    // Looking along world +z from just before row 2's near edge: rows 0 to 2
    // reach behind the eye, row 3 lies wholly in front (and, narrowed in x,
    // on the screen).
    view_.MakeIdentity();
    view_.m00 = 0.1f;
    view_.m11 = -1.0f;
    view_.tz = -1.0f;
    for (bool clip : {false, true}) {
        ++renderer_->m_frameCounter;
        renderer_->ResetLists();
        RenderAll(clip);
        ASSERT_EQ(Queued(RenderList::GroundBase), 4u) << "clip " << clip;
        for (size_t i = 0; i < 4; ++i) EXPECT_GT(QueuedQuad(RenderList::GroundBase, i).quad[0].rhw, 0.0f);
        EXPECT_EQ(Queued(RenderList::Sprite), 4u) << "the water of row 3, clip " << clip;
    }
}

TEST_F(GroundTest, DiffuseUsesLightFactorsOrSeeThrough) {
    Build(FlatGrid(1, 1));
    ASSERT_TRUE(CWeatherMgr::CreateInstance());
    g_weatherMgr->lightFactor[0] = 0.5f;
    g_weatherMgr->lightFactor[2] = 0.0f;
    RenderAll();
    EXPECT_EQ(QueuedQuad(RenderList::GroundBase, 0).quad[0].diffuse, 0xFF000000u | 0x30u << 16 | 0x60u << 8);

    // A ray straight down through the cell marks it see-through.
    C3dRay ray{{2, -50, 3}, {0, 1, 0}};
    ground_->MarkSeeThrough(ray, 0, 0, 10.0f);
    EXPECT_EQ(ground_->GetCell(0, 0)->top->seeThrough, 0u) << "the hit lies beyond the distance";
    ground_->MarkSeeThrough(ray, 0, 0, 60.0f);
    EXPECT_EQ(ground_->GetCell(0, 0)->top->seeThrough, 1u);
    for (int blind : {0, 1}) {
        PlayerBlindFlag = blind;
        ++renderer_->m_frameCounter;
        renderer_->ResetLists();
        RenderAll();
        EXPECT_EQ(QueuedQuad(RenderList::GroundBase, 0).quad[0].diffuse,
                  blind ? 0xFF306000u : 0x80606060u);
    }
}

TEST_F(GroundTest, WaterHeightsFacingAndColour) {
    Build(FlatGrid(3, 3));
    // Flat water at level -1 above a ground at 0.
    ground_->SetWater(-1.0f, 0, 3, 50, 2, 0.0f);
    RenderAll();
    ASSERT_EQ(Queued(RenderList::Sprite), 9u);
    const RenderQuadPrim& w = QueuedQuad(RenderList::Sprite, 0);
    EXPECT_EQ(w.quad[0].diffuse, 0x90FFFFFFu);
    EXPECT_EQ(w.texture->m_name, C3dGround::WaterTextureName(0, 0));
    EXPECT_EQ(ground_->GetCell(2, 1)->corners[3].y, -1.0f);
    // Cell (1, 2): texture coordinates of a 4 x 4 cell repeat.
    const RenderQuadPrim& w5 = QueuedQuad(RenderList::Sprite, 7);
    EXPECT_EQ(w5.quad[0].u, 0.25f);
    EXPECT_EQ(w5.quad[3].v, 0.75f);

    // Waves: corners at the phase of the diagonals s - 1, s, s + 1.
    ground_->SetWater(-1.0f, 4, 3, 50, 2, 2.0f);
    ground_->m_wavePhase = 10;
    ASSERT_TRUE(CWeatherMgr::CreateInstance());
    g_weatherMgr->ambientColour[0] = 0.5f;
    g_weatherMgr->ambientColour[1] = 2.0f;  // held to a byte
    ++renderer_->m_frameCounter;
    renderer_->ResetLists();
    RenderAll();
    const GroundCell& cell = *ground_->GetCell(1, 2);  // s = 3
    EXPECT_EQ(cell.corners[0].y, -1.0f + 2.0f * SinDeg(2 * 50 + 10));
    EXPECT_EQ(cell.corners[1].y, -1.0f + 2.0f * SinDeg(3 * 50 + 10));
    EXPECT_EQ(cell.corners[2].y, cell.corners[1].y);
    EXPECT_EQ(cell.corners[3].y, -1.0f + 2.0f * SinDeg(4 * 50 + 10));
    ASSERT_GT(Queued(RenderList::Sprite), 0u);
    EXPECT_EQ(QueuedQuad(RenderList::Sprite, 0).quad[0].diffuse, 0xFF7FFF00u) << "type 4: the map colour";

    // Water below the ground, and a camera looking from below (back face): none.
    ground_->SetWater(1.0f, 0, 3, 50, 2, 0.0f);
    ++renderer_->m_frameCounter;
    renderer_->ResetLists();
    RenderAll();
    EXPECT_EQ(Queued(RenderList::Sprite), 0u);
    ground_->SetWater(-1.0f, 0, 3, 50, 2, 0.0f);
    view_.m21 = 1.0f;  // world +z at the bottom: the quad is seen from behind
    ++renderer_->m_frameCounter;
    renderer_->ResetLists();
    RenderAll();
    EXPECT_EQ(Queued(RenderList::Sprite), 0u);
}

TEST_F(GroundTest, WaterAnimationNamesSpeedsAndPhase) {
    EXPECT_EQ(C3dGround::WaterTextureName(2, 7), "\xBF\xF6\xC5\xCD\\water207.jpg");  // 워터 (water)
    C3dGround15 g;
    g.SetWater(0.0f, 1, 3, 50, 370, 1.0f);
    EXPECT_EQ(g.m_waveSpeed, 10);
    std::string seen[96];
    for (auto& name : seen) {
        g.AdvanceWater();
        name = g.m_waterTexture->m_name;
        EXPECT_GE(g.m_wavePhase, -180);
        EXPECT_LE(g.m_wavePhase, 180);
    }
    EXPECT_EQ(seen[0], C3dGround::WaterTextureName(1, 0)) << "steps 1, 2 show frame 0";
    EXPECT_EQ(seen[1], C3dGround::WaterTextureName(1, 0));
    EXPECT_EQ(seen[2], C3dGround::WaterTextureName(1, 1));
    EXPECT_EQ(seen[94], C3dGround::WaterTextureName(1, 31));
    EXPECT_EQ(seen[95], C3dGround::WaterTextureName(1, 0)) << "the counter wraps at 96";

    // A speed of 0 shows a new frame every step; a negative wave speed keeps the phase in range.
    g.SetWater(0.0f, 0, 0, 50, -370, 1.0f);
    EXPECT_EQ(g.m_waveSpeed, -10);
    for (int i = 0; i < 100; ++i) {
        g.AdvanceWater();
        EXPECT_GE(g.m_wavePhase, -180);
    }
    g.m_waterFrame = 4;
    g.AdvanceWater();
    EXPECT_EQ(g.m_waterTexture->m_name, C3dGround::WaterTextureName(0, 5));
}

TEST_F(GroundTest, HalfCellTilesAndMarkers) {
    Build(FlatGrid(4, 4));
    GiveAttr(-2.0f);
    CTexture* tex = C3dGround::LookupTexture("cursor.bmp");
    const GroundTexCoords uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Attribute cell (3, 4): ground cell (1, 2) = x 10..20... centred: x -10..0, z 0..10.
    ground_->DrawCellTile(view_, 3, 4, 0x80FF0000u, tex, uv);
    ground_->DrawCellTileRaised(view_, 3, 4, 0x80FF0000u, tex, uv);
    ASSERT_EQ(Queued(RenderList::Sprite), 2u);
    const RenderQuadPrim& tile = QueuedQuad(RenderList::Sprite, 0);
    const C3dVector expected[4] = {{-5, -2, 0}, {0, -2, 0}, {-5, -2, 5}, {0, -2, 5}};  // right half, near half
    for (int k = 0; k < 4; ++k) {
        const TLVertex p = Projected(expected[k]);
        EXPECT_FLOAT_EQ(tile.quad[k].x, p.x) << k;
        EXPECT_FLOAT_EQ(tile.quad[k].y, p.y) << k;
        EXPECT_FLOAT_EQ(tile.quad[k].z, p.z - C3dGround::kTileDepthBias) << k;
        EXPECT_EQ(tile.quad[k].diffuse, 0x80FF0000u);
    }
    EXPECT_EQ(tile.srcBlend, 5u);
    EXPECT_EQ(tile.destBlend, 6u);
    EXPECT_FLOAT_EQ(QueuedQuad(RenderList::Sprite, 1).quad[0].z, tile.quad[0].z + C3dGround::kTileDepthBias -
                                                                     C3dGround::kRaisedTileDepthBias);
    ground_->DrawGridCell(view_, 0, 0, 0xFFFFFFFFu);
    EXPECT_EQ(QueuedQuad(RenderList::Sprite, 2).texture->m_name, "grid.tga");

    // A marker: one ground cell square centred on the attribute cell.
    ground_->DrawMarker(view_, 3, 4, 0xFF00FF00u, tex);
    const RenderQuadPrim& marker = QueuedQuad(RenderList::Sprite, 3);
    const C3dVector m0 = {-5 - 2.5f, -2, 0 - 2.5f}, m3 = {-5 + 5 + 2.5f, -2, 0 + 5 + 2.5f};
    EXPECT_FLOAT_EQ(marker.quad[0].x, Projected(m0).x);
    EXPECT_FLOAT_EQ(marker.quad[3].y, Projected(m3).y);
    EXPECT_EQ(marker.quad[3].z, Projected(m3).z) << "no depth bias";
    EXPECT_EQ(marker.quad[3].u, 1.0f);

    // Nothing outside the grids.
    ground_->DrawMarker(view_, 8, 0, 0, tex);
    ground_->DrawMarker(view_, -1, 0, 0, tex);
    ground_->DrawCellTile(view_, 0, 8, 0, tex, uv);
    EXPECT_EQ(Queued(RenderList::Sprite), 4u);
}

TEST_F(GroundTest, AttrCellRectAndBaseClassCorners) {
    Build(FlatGrid(2, 2));
    GiveAttr(3.0f);
    C3dVector q[4];
    ASSERT_TRUE(ground_->GetAttrCellRect(3, 0, q));
    EXPECT_EQ(q[0].x, 5.0f);
    EXPECT_EQ(q[3].x, 10.0f);
    EXPECT_EQ(q[0].z, -10.0f);
    EXPECT_EQ(q[3].y, 3.0f);
    EXPECT_FALSE(ground_->GetAttrCellRect(5, 0, q));
    EXPECT_FALSE(ground_->GetAttrCellRect(4, 0, q)) << "passes the range test, but no such attribute cell";

    C3dGround base;
    base.m_width = 2;
    base.m_height = 2;
    base.SetAttr(attr_.get());
    C3dVector c[4] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    ASSERT_TRUE(base.GetCellCorners(c, 3, 3));
    EXPECT_EQ(c[0].x, 7.0f) << "the base class gives only heights";
    EXPECT_EQ(c[0].y, 3.0f);
    EXPECT_FALSE(base.GetCellCorners(c, 4, 0));
    float r, g, b;
    EXPECT_EQ(base.GetShadeColor(0, 0, r, g, b), 0);
    EXPECT_FALSE(base.HasCellColors());
}

}  // namespace
