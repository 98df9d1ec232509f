#include <gtest/gtest.h>

#include <string>

#include "3dlib/pathfinder.h"
#include "3dlib/pathinfo.h"
#include "platform/messagebox.h"
#include "resource/attr.h"
#include "support/temp_dir.h"
#include "support/worldfiles.h"

namespace {

constexpr int kPlayer = 14;

// An open grid whose cells can be given other types.
struct Grid {
    C3dAttr attr;
    CPathFinder finder;
    Grid(int w, int h) {
        attr.width = w;
        attr.height = h;
        attr.cells.assign(static_cast<size_t>(w * h), CAttrCell{});
        finder.SetAttr(&attr);
    }
    void SetType(int x, int y, int type) { attr.cells[static_cast<size_t>(x + y * attr.width)].type = type; }
};

TEST(CPathFinderTest, OneStraightStepIsTimedFromTheSubPosition) {
    struct Case {
        int startX, startY, subX, subY;
        float expectX, expectY;
        uint32_t cell1Arrival;
    };
    // Step time 150 to (start x + 1, start y).
    const Case cases[] = {
        {5, 5, 8, 8, 5.0f, 5.0f, 1150},   // from the centre: one whole step
        {5, 5, 0, 8, 4.5f, 5.0f, 1225},   // from the left edge: a step and a half
        {0, 5, 8, 8, 0.5f, 5.0f, 1075},   // column 0 counts the sub position from 0
        {5, 5, 8, 0, 5.0f, 4.5f, 1167},   // sqrt(1.25) steps: 167.7 truncated
    };
    for (const Case& c : cases) {
        Grid g(20, 20);
        CPathInfo path;
        ASSERT_TRUE(g.finder.FindPath(1000, c.startX, c.startY, c.subX, c.subY, c.startX + 1, c.startY, 150, path,
                                      kPlayer));
        ASSERT_EQ(path.cells.size(), 2u);
        EXPECT_FLOAT_EQ(path.startX, c.expectX);
        EXPECT_FLOAT_EQ(path.startY, c.expectY);
        EXPECT_EQ(path.cells[0].arrivalTime, 1000u);
        EXPECT_EQ(path.cells[0].direction, 0);
        EXPECT_EQ(path.cells[1].arrivalTime, c.cell1Arrival) << c.startX << "," << c.subX << "," << c.subY;
        EXPECT_EQ(path.cells[1].direction, 6);
    }
}

TEST(CPathFinderTest, LaterStepsTakeStepTimeStraightAndTimes1414Diagonally) {
    Grid g(20, 20);
    CPathInfo path;
    // Two diagonal steps then two straight ones (the estimate favours going
    // diagonal first).
    ASSERT_TRUE(g.finder.FindPath(500, 2, 2, 8, 8, 6, 4, 150, path, kPlayer));
    ASSERT_EQ(path.cells.size(), 5u);
    uint32_t expected = 500;
    for (size_t i = 1; i < path.cells.size(); ++i) {
        const PathCell& from = path.cells[i - 1];
        const PathCell& to = path.cells[i];
        EXPECT_LE(std::abs(to.x - from.x), 1);
        EXPECT_LE(std::abs(to.y - from.y), 1);
        const bool diagonal = to.direction % 2 == 1;
        EXPECT_EQ(diagonal, to.x != from.x && to.y != from.y);
        expected += diagonal ? 212 : 150;
        EXPECT_EQ(to.arrivalTime, expected) << i;
    }
    EXPECT_EQ(path.cells.back().x, 6);
    EXPECT_EQ(path.cells.back().y, 4);
    EXPECT_EQ(path.GetLastDirection(), path.cells.back().direction);
}

TEST(CPathFinderTest, DiagonalNeedsBothSideCellsOpenForEveryWalker) {
    for (int sideType : {0, 1, 5}) {
        for (int kind : {kPlayer, CPathFinder::kType5Walker}) {
            Grid g(10, 10);
            g.SetType(6, 5, sideType);
            EXPECT_EQ(g.finder.CanMove(5, 5, 6, 6, kind), sideType == 0) << sideType << " " << kind;
            CPathInfo path;
            ASSERT_TRUE(g.finder.FindPath(0, 5, 5, 8, 8, 6, 6, 100, path, kind));
            // A blocked corner makes the walker go round it.
            EXPECT_EQ(path.cells.size(), sideType == 0 ? 2u : 3u);
        }
    }
}

TEST(CPathFinderTest, CellKindsPerWalker) {
    Grid g(10, 10);
    g.SetType(6, 5, 5);
    g.SetType(7, 5, 1);
    EXPECT_FALSE(g.finder.CanMove(5, 5, 6, 5, kPlayer));
    EXPECT_TRUE(g.finder.CanMove(5, 5, 6, 5, CPathFinder::kType5Walker));
    EXPECT_FALSE(g.finder.CanMove(6, 5, 7, 5, CPathFinder::kType5Walker));
    EXPECT_FALSE(g.finder.CanMove(9, 5, 10, 5, kPlayer));  // off the grid
    EXPECT_FALSE(g.finder.CanMove(0, 0, -1, 0, kPlayer));
    EXPECT_FALSE(g.finder.IsWalkable(6, 5));
    EXPECT_TRUE(g.finder.IsWalkable(5, 5));

    // A destination of type 5 inside a ring of type 5.
    Grid ring(10, 10);
    for (int y = 3; y <= 5; ++y)
        for (int x = 3; x <= 5; ++x) ring.SetType(x, y, 5);
    CPathInfo path;
    EXPECT_FALSE(ring.finder.FindPath(0, 0, 0, 8, 8, 4, 4, 100, path, kPlayer));
    EXPECT_TRUE(ring.finder.FindPath(0, 0, 0, 8, 8, 4, 4, 100, path, CPathFinder::kType5Walker));
}

// A corridor one cell high: reaching column n touches exactly n + 1 cells.
TEST(CPathFinderTest, SearchReachesAtMost149Cells) {
    Grid g(200, 3);
    for (int x = 0; x < 200; ++x) {
        g.SetType(x, 0, 1);
        g.SetType(x, 2, 1);
    }
    CPathInfo path;
    ASSERT_TRUE(g.finder.FindPath(0, 0, 1, 8, 8, 148, 1, 10, path, kPlayer));
    EXPECT_EQ(path.cells.size(), 149u);
    EXPECT_EQ(g.finder.UsedNodes(), CPathFinder::kMaxNodes);

    path.currentStep = 7;
    const std::vector<PathCell> before = path.cells;
    EXPECT_FALSE(g.finder.FindPath(0, 0, 1, 8, 8, 149, 1, 10, path, kPlayer));
    EXPECT_EQ(path.currentStep, 0);
    EXPECT_EQ(path.cells.size(), before.size());  // the old path stays
}

TEST(CPathFinderTest, LargeNodeStoreReachesTheWholeGrid) {
    Grid g(200, 3);
    for (int x = 0; x < 200; ++x) {
        g.SetType(x, 0, 1);
        g.SetType(x, 2, 1);
    }
    EXPECT_FALSE(g.finder.HasLargeNodeStore());
    g.finder.SetLargeNodeStore(true);
    CPathInfo path;
    // Far past the fixed pool, then again, so the second search starts from
    // the first one's index.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(g.finder.FindPath(0, 0, 1, 8, 8, 199, 1, 10, path, kPlayer)) << pass;
        ASSERT_EQ(path.cells.size(), 200u);
        EXPECT_EQ(path.cells.back().x, 199);
        EXPECT_EQ(g.finder.UsedNodes(), 200);
    }
    // A grid that became unreachable is still refused.
    g.SetType(100, 1, 1);
    EXPECT_FALSE(g.finder.FindPath(0, 0, 1, 8, 8, 199, 1, 10, path, kPlayer));
    // Switched off again, the fixed limit holds.
    g.SetType(100, 1, 0);
    g.finder.SetLargeNodeStore(false);
    EXPECT_FALSE(g.finder.FindPath(0, 0, 1, 8, 8, 199, 1, 10, path, kPlayer));
}

TEST(CPathFinderTest, FailuresLeaveThePathAlone) {
    Grid g(10, 10);
    for (int y = 0; y < 10; ++y) g.SetType(5, y, 1);
    CPathInfo path;
    path.cells.resize(3);
    path.currentStep = 2;
    // Start and destination the same: nothing at all changes.
    EXPECT_FALSE(g.finder.FindPath(0, 2, 2, 8, 8, 2, 2, 100, path, kPlayer));
    EXPECT_EQ(path.currentStep, 2);
    // No way through the wall: only the step is reset.
    EXPECT_FALSE(g.finder.FindPath(0, 2, 2, 8, 8, 8, 2, 100, path, kPlayer));
    EXPECT_EQ(path.currentStep, 0);
    EXPECT_EQ(path.cells.size(), 3u);
    // No grid at all.
    CPathFinder none;
    EXPECT_FALSE(none.FindPath(0, 2, 2, 8, 8, 3, 2, 100, path, kPlayer));
    EXPECT_FALSE(none.IsWalkable(0, 0));
}

TEST(CPathFinderTest, HostileStepTimesDoNotOverflow) {
    Grid g(10, 10);
    CPathInfo path;
    ASSERT_TRUE(g.finder.FindPath(100, 1, 1, 8, 8, 4, 4, -50, path, kPlayer));
    for (const PathCell& c : path.cells) EXPECT_EQ(c.arrivalTime, 100u);
    ASSERT_TRUE(g.finder.FindPath(100, 1, 1, 8, 8, 4, 1, 2147483647, path, kPlayer));
    EXPECT_EQ(path.cells.size(), 4u);
}

TEST(CPathFinderTest, SetMapLoadsEachGridOnce) {
    TempDir dir;
    GatFixture gat = GatFixture::Flat(8, 8);
    const auto bytes = gat.Build();
    dir.Write("data/field.gat", std::string(bytes.begin(), bytes.end()));
    ScopedWorkingDir cwd(dir.Path());
    platform::RecordingMessageBoxes boxes;
    CPathFinder finder;
    const std::string name = "field";
    ASSERT_TRUE(finder.SetMap(name));
    C3dAttr* first = finder.GetAttr();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 8);
    std::filesystem::remove(dir.Path() / "data" / "field.gat");
    ASSERT_TRUE(finder.SetMap(name));
    EXPECT_EQ(finder.GetAttr(), first);  // from the cache, not the disk
    CPathInfo path;
    EXPECT_TRUE(finder.FindPath(0, 1, 1, 8, 8, 3, 3, 10, path, kPlayer));

    // A missing map still answers true; its empty grid finds nothing.
    EXPECT_TRUE(finder.SetMap("missing"));
    EXPECT_NE(finder.GetAttr(), first);
    EXPECT_FALSE(finder.FindPath(0, 1, 1, 8, 8, 3, 3, 10, path, kPlayer));
}

// cells (5,5) at 1000, (6,5) at 1150 going east, (7,6) at 1362 going south-east.
CPathInfo SamplePath() {
    CPathInfo p;
    p.cells = {{5, 5, 0, 1000}, {6, 5, 6, 1150}, {7, 6, 7, 1362}};
    p.startX = 4.5f;
    p.startY = 5.0f;
    return p;
}

TEST(CPathInfoTest, PositionAlongThePath) {
    struct Case {
        uint32_t time;
        float x, y;
        int direction, result;
    };
    const Case cases[] = {
        {900, 5.0f, 5.0f, 6, 0},       // not started: the start cell, facing the first step
        {1000, 4.5f, 5.0f, 0, 0},      // the first step starts at the sub position
        {1074, 5.24f, 5.0f, 0, 0},     // first half of the step: the start cell's facing
        {1075, 5.25f, 5.0f, 6, 0},     // second half: the next cell's
        {1150, 6.0f, 5.0f, 6, 1},      // arrival at cell 1 already is step 1
        {1256, 6.5f, 5.5f, 7, 1},
        {1362, 7.0f, 6.0f, 7, -1},     // arrived
    };
    CPathInfo p = SamplePath();
    for (const Case& c : cases) {
        float x = -1, y = -1;
        int direction = -1;
        EXPECT_EQ(p.GetPosition(c.time, x, y, direction), c.result) << c.time;
        EXPECT_FLOAT_EQ(x, c.x) << c.time;
        EXPECT_FLOAT_EQ(y, c.y) << c.time;
        EXPECT_EQ(direction, c.direction) << c.time;
    }
}

TEST(CPathInfoTest, PositionSearchStartsAtTheCurrentStep) {
    CPathInfo p = SamplePath();
    float x, y;
    int direction;
    EXPECT_EQ(p.GetPosition(1200, x, y, direction), 1);
    EXPECT_EQ(p.currentStep, 1);
    // An earlier time is not found from step 1 on: the last cell answers.
    EXPECT_EQ(p.GetPosition(1100, x, y, direction), -1);
    EXPECT_FLOAT_EQ(x, 7.0f);
    p.ResetStep();
    EXPECT_EQ(p.GetPosition(1100, x, y, direction), 0);
}

TEST(CPathInfoTest, EmptyAndOneCellPathsAnswerDefinedPositions) {
    CPathInfo p;
    p.startX = 3.25f;
    p.startY = 4.0f;
    float x = -1, y = -1;
    int direction = -1;
    EXPECT_EQ(p.GetPosition(5000, x, y, direction), 0);
    EXPECT_FLOAT_EQ(x, 3.25f);
    EXPECT_FLOAT_EQ(y, 4.0f);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(p.GetLastDirection(), -1);
    EXPECT_TRUE(p.IsEmpty());
    uint32_t end = 77;
    EXPECT_EQ(p.GetStepAt(10, end, x, y), -1);

    p.cells = {{2, 3, 4, 100}};
    EXPECT_EQ(p.GetPosition(50, x, y, direction), 0);
    EXPECT_EQ(direction, 4);
    EXPECT_EQ(p.GetPosition(150, x, y, direction), -1);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_EQ(p.GetStepAt(50, end, x, y), -1);
    EXPECT_EQ(end, 100u);
}

TEST(CPathInfoTest, StepAt) {
    struct Case {
        uint32_t time;
        int result;
        uint32_t end;
        float x, y;
    };
    const Case cases[] = {
        {10, 0, 1150, 6, 5},    // before the start: the first step
        {1000, 0, 1150, 6, 5},
        {1150, 1, 1362, 7, 6},
        {1361, 1, 1362, 7, 6},
        {1362, -1, 1362, 7, 6},  // no step under way: the last cell
    };
    const CPathInfo p = SamplePath();
    for (const Case& c : cases) {
        uint32_t end = 0;
        float x = 0, y = 0;
        EXPECT_EQ(p.GetStepAt(c.time, end, x, y), c.result) << c.time;
        EXPECT_EQ(end, c.end) << c.time;
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    CPathInfo unset = SamplePath();
    unset.cells[0].arrivalTime = 0;
    uint32_t end = 0;
    float x, y;
    EXPECT_EQ(unset.GetStepAt(500, end, x, y), -1);
    unset.GetEndTime(end);
    EXPECT_EQ(end, 1362u);
}

}  // namespace
