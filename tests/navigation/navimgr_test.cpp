/*
 * Drives the navigation manager through a small world of made attribute cells and checks what it
 * lays on the ground: arrows along the guidance path and the marker on the target. A ground that
 * only records its draw calls takes the place of the real one, and a fake clock sets the arrows'
 * pulse and the marker's frame. Since the manager finds its world through the running game mode,
 * the bodies that need one run inside a mode that borrows the fixture's world and then quits.
 * Arrows also need AttachWorld to have been called in that run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "resource/attr.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"

namespace {

// "유저인터페이스\navigation_interface3\"
const std::string kNaviFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\navigation_interface3\\";

// Direction is 0 to 7, one picture for each way a path cell can face: style 3 and direction 7 end
// in navi_grid3_7.tga.
std::string GridName(int style, int direction) {
    return kNaviFolder + "navi_grid" + std::to_string(style) + "_" + std::to_string(direction) + ".tga";
}
std::string LocationName(int frame) { return kNaviFolder + "location" + std::to_string(frame) + ".tga"; }

// What the manager laid on the ground, in call order.
struct GroundCall {
    std::string kind;  // "arrow", "marker" or "grid"
    int32_t x = 0, y = 0;
    uint32_t color = 0;
    std::string texture;
    bool operator==(const GroundCall&) const = default;
};

// Prints a call in a failed check. The stream stays in hex until told otherwise, so std::dec has
// to follow the colour or later numbers would come out in hex.
std::ostream& operator<<(std::ostream& out, const GroundCall& c) {
    return out << c.kind << " (" << c.x << ", " << c.y << ") " << std::hex << c.color << std::dec << " " << c.texture;
}

// Takes the world's ground slot and notes each draw call in place of drawing, so the tests can
// compare what was drawn and in which order.
class RecordingGround : public C3dGround15 {
public:
    void DrawCellTileRaised(const C3dMatrix&, int32_t ax, int32_t ay, uint32_t color, CTexture* texture,
                            const GroundTexCoords& uv) override {
        EXPECT_EQ(uv[3][0], 1.0f);  // the whole texture
        EXPECT_EQ(uv[0][1], 0.0f);
        calls.push_back({"arrow", ax, ay, color, texture ? texture->m_name : ""});
    }
    void DrawMarker(const C3dMatrix&, int32_t ax, int32_t ay, uint32_t color, CTexture* texture) override {
        calls.push_back({"marker", ax, ay, color, texture ? texture->m_name : ""});
    }
    void DrawGridCell(const C3dMatrix&, int32_t ax, int32_t ay, uint32_t color) override {
        calls.push_back({"grid", ax, ay, color, ""});
    }
    std::vector<GroundCall> calls;
};

// The game mode of a test: runs one body with the test's world, then quits.
class BodyGameMode : public CGameMode {
public:
    BodyGameMode(CWorld* world, std::function<void()> body) : world_(world), body_(std::move(body)) {}
    // The test's world stands in for a loaded map.
    void OnInit(const char*) override { m_world = world_; }
    int Run() override {
        body_();
        // Asks the mode manager to stop, so that its Run, which InGame waits for, returns after
        // this one pass.
        InstanceCModeMgr()->Quit();
        return 0;
    }

private:
    CWorld* world_;
    std::function<void()> body_;
};

constexpr int32_t kGridSize = 40;
constexpr int32_t kCellSize = 5;
// The client data's current map and the navigation maps named here have to agree on this name for
// the target marker to show.
const char* const kMapName = "ecl_fild01";

// Holds the world as plain members and the managers as shared instances. attr_ is declared before
// world_, so it outlives the world that points at it.
class NaviMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuitRequested = 0;
        ASSERT_TRUE(MakeFreshResourceManager());
        ASSERT_TRUE(CTexMgr::CreateInstance());
        ASSERT_TRUE(CClientData::CreateInstance());
        InstanceCClientData()->m_mapName = kMapName;
        ASSERT_TRUE(CModeMgr::CreateInstance());
        SetGrid(kGridSize, kGridSize);
        world_.m_attr = &attr_;
        auto ground = std::make_unique<RecordingGround>();
        // Kept before the move: the world owns the ground, the tests read its calls through this
        // pointer.
        ground_ = ground.get();
        world_.m_ground = std::move(ground);
        world_.m_player = &player_;
        PlacePlayer(5, 5);
    }
    void TearDown() override {
        // player_ is declared after world_ and so is destroyed first; the world must not be left
        // pointing at it.
        world_.m_player = nullptr;
        // The managers go in the reverse of the order in which SetUp made them, the navigation
        // manager before all of them.
        DestroyCNaviMgr();
        CModeMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CTexMgr::DestroyInstance();
        CResMgr::DestroyInstance();
        QuitRequested = 0;
    }

    void SetGrid(int32_t w, int32_t h) {
        attr_.width = w;
        attr_.height = h;
        attr_.cellSize = kCellSize;
        attr_.cells.assign(static_cast<size_t>(w * h), CAttrCell{});
    }
    // The player stands in the middle of that attribute cell.
    void PlacePlayer(int32_t x, int32_t y) {
        // The world's origin is the middle of the grid. Column 5 of 40 gives (5 - 20) * 5 + 2.5 =
        // -72.5, where the 2.5 puts the player in the cell's middle and off its edge.
        player_.m_pos.x = static_cast<float>((x - attr_.width / 2) * kCellSize) + kCellSize / 2.0f;
        player_.m_pos.z = static_cast<float>((y - attr_.height / 2) * kCellSize) + kCellSize / 2.0f;
    }
    // Runs the body while the game mode runs with the test's world.
    void InGame(std::function<void()> body) {
        CModeMgr* modes = InstanceCModeMgr();
        bool ran = false;
        modes->SetModeFactory([&](int32_t) -> std::unique_ptr<CMode> {
            return std::make_unique<BodyGameMode>(&world_, [&] {
                ran = true;
                body();
            });
        });
        modes->Run(CModeMgr::MODE_GAME, "ecl_fild01.rsw");
        // A body that did not run would pass every check in it unseen.
        EXPECT_TRUE(ran);
        // The next run starts afresh.
        CModeMgr::DestroyInstance();
        ASSERT_TRUE(CModeMgr::CreateInstance());
    }
    // A guidance path along row y from column 0, cell i facing i mod 8.
    static void StraightPath(CNaviMgr& navi, int32_t length, int32_t y) {
        navi.m_guidancePath.cells.clear();
        for (int32_t i = 0; i < length; ++i) navi.m_guidancePath.cells.push_back({i, y, i % 8, 0});
        navi.m_pathMarkerFlag = true;
    }

    platform::ScopedFakeClock clock_{1000};
    // The marker pictures are missing files here: their boxes are recorded.
    platform::RecordingMessageBoxes boxes_;
    C3dAttr attr_;
    CWorld world_;
    CPlayer player_;
    RecordingGround* ground_ = nullptr;
    C3dMatrix view_;
};

TEST_F(NaviMgrTest, StartsWithStyleOneGridNamesAndNoTarget) {
    CNaviMgr& navi = InstanceCNaviMgr();
    for (int d = 0; d < CNaviMgr::kGridDirections; ++d) EXPECT_EQ(navi.m_gridTextureNames[d], GridName(1, d));
    EXPECT_FALSE(navi.m_targetMarkerFlag);
    EXPECT_FALSE(navi.m_pathMarkerFlag);
    EXPECT_EQ(navi.GetRouteTargetMap(), nullptr);
    EXPECT_EQ(navi.GetRouteTargetCell(), (std::pair<int32_t, int32_t>{-1, -1}));
    EXPECT_TRUE(navi.m_pathFinder.HasLargeNodeStore());
    EXPECT_FALSE(navi.SetRouteTarget(nullptr, 3, 4));

    navi.m_gridStyle = 3;
    navi.LoadGridTextureNames();
    EXPECT_EQ(navi.m_gridTextureNames[7], GridName(3, 7));
}

TEST_F(NaviMgrTest, TheManagerIsOneLastingObjectThatShutdownReturnsToItsFirstState) {
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_gridStyle = 6;
    navi.m_targetMarkerFlag = true;
    DestroyCNaviMgr();
    // The reference taken before stays the manager's, built anew.
    EXPECT_EQ(&navi, &InstanceCNaviMgr());
    EXPECT_EQ(navi.m_gridStyle, 1);
    EXPECT_FALSE(navi.m_targetMarkerFlag);
    EXPECT_EQ(navi.m_gridTextureNames[0], GridName(1, 0));
}

TEST_F(NaviMgrTest, ArrowsOnEverySecondCellNearThePlayerWithAPulse) {
    struct Case {
        uint32_t clock;
        std::vector<int32_t> bright;  // path indexes drawn bright
    };
    // The player at (5, 5) reaches columns up to 15; the pulse is the clock's
    // tenth of a second, matched against the index's last digit.
    const Case cases[] = {{2300, {3, 13}}, {2400, {}}, {7950, {9}}, {1500, {5, 15}}};
    // Clock 2300 gives 2300 / 100 = 23 with last digit 3, so indexes 3 and 13 are bright. 2400
    // gives 4, and even indexes have no arrow. 7950 gives 9, and 19 is out of reach.
    for (const Case& c : cases) {
        InGame([&] {
            CNaviMgr& navi = InstanceCNaviMgr();
            ASSERT_TRUE(navi.AttachWorld());
            StraightPath(navi, 30, 5);
            ground_->calls.clear();
            clock_.Set(c.clock);
            navi.RenderPathMarkers(view_);
            std::vector<GroundCall> expected;
            for (int32_t i = 1; i <= 15; i += 2) {
                const bool bright = std::find(c.bright.begin(), c.bright.end(), i) != c.bright.end();
                expected.push_back({"arrow", i, 5, bright ? 0xEEFFFFFFu : 0x99FFFFFFu, GridName(1, i % 8)});
            }
            EXPECT_EQ(ground_->calls, expected) << "clock " << c.clock;
            EXPECT_EQ(navi.m_guidancePath.cells.size(), 30u) << "a path in reach is kept";
        });
    }
}

TEST_F(NaviMgrTest, ReachIsTenCellsOnBothAxesAndTheLastCellIsLeftOut) {
    InGame([&] {
        CNaviMgr& navi = InstanceCNaviMgr();
        ASSERT_TRUE(navi.AttachWorld());
        // Cells at the reach's edges: 10 away in x, 10 and 11 away in y; the
        // last odd index is the path's end and gets no arrow.
        PlacePlayer(20, 20);
        // Index 1 lies 10 away on both axes and index 3 likewise on the other side: reach is a
        // square, not a circle. Index 5 is 11 away in y, index 7 is 11 away in x, and index 9 is
        // the last although the player stands on it. The even entries have no arrow wherever they
        // are.
        navi.m_guidancePath.cells = {{0, 0, 0, 0},   {10, 10, 2, 0}, {0, 0, 0, 0}, {30, 30, 4, 0},
                                     {0, 0, 0, 0},   {20, 9, 6, 0},  {0, 0, 0, 0}, {31, 20, 0, 0},
                                     {0, 0, 0, 0},   {20, 20, 1, 0}};
        navi.m_pathMarkerFlag = true;
        navi.RenderPathMarkers(view_);
        ASSERT_EQ(ground_->calls.size(), 2u);
        EXPECT_EQ(ground_->calls[0].x, 10);
        EXPECT_EQ(ground_->calls[0].texture, GridName(1, 2));
        EXPECT_EQ(ground_->calls[1].x, 30);
        EXPECT_EQ(ground_->calls[1].texture, GridName(1, 4));
    });
}

TEST_F(NaviMgrTest, ShortPathsDrawNothingNotEvenTheTargetMarker) {
    CNavi_Map here(0, kMapName, "", kGridSize, kGridSize, 5001);
    InGame([&] {
        CNaviMgr& navi = InstanceCNaviMgr();
        ASSERT_TRUE(navi.AttachWorld());
        ASSERT_TRUE(navi.SetRouteTarget(&here, 7, 8));
        navi.m_targetMarkerFlag = true;
        for (int32_t length : {0, 1, 2}) {
            // Two cells are too few: index 1 is already the last. The route target is set and its
            // flag is on, yet the marker is held back too.
            StraightPath(navi, length, 5);
            navi.RenderPathMarkers(view_);
            EXPECT_TRUE(ground_->calls.empty()) << length;
            EXPECT_EQ(navi.m_guidancePath.cells.size(), static_cast<size_t>(length)) << "no new search";
        }
        // Without the path markers the target marker stands alone.
        navi.m_pathMarkerFlag = false;
        navi.RenderPathMarkers(view_);
        ASSERT_EQ(ground_->calls.size(), 1u);
        EXPECT_EQ(ground_->calls[0].kind, "marker");
    });
}

TEST_F(NaviMgrTest, PlayerOffTheTrailGetsANewPathToItsEnd) {
    InGame([&] {
        CNaviMgr& navi = InstanceCNaviMgr();
        ASSERT_TRUE(navi.AttachWorld());
        StraightPath(navi, 12, 0);  // ends at (11, 0)
        // Leftovers of the old path, to show that the new search clears both.
        navi.m_guidancePath.currentStep = 4;
        navi.m_pathScreenPoints = {{1, 2}};
        PlacePlayer(30, 30);
        // Row 0 is 30 rows away from the player, so no path cell is in reach. This frame draws
        // nothing and spends itself on a search from the player to the old end.
        navi.RenderPathMarkers(view_);
        EXPECT_TRUE(ground_->calls.empty());
        const auto& cells = navi.m_guidancePath.cells;
        ASSERT_GE(cells.size(), 2u);
        EXPECT_EQ(cells.front().x, 30);
        EXPECT_EQ(cells.front().y, 30);
        EXPECT_EQ(cells.back().x, 11);
        EXPECT_EQ(cells.back().y, 0);
        EXPECT_EQ(navi.m_guidancePath.currentStep, 0);
        EXPECT_TRUE(navi.m_pathScreenPoints.empty());

        // The next frame draws the new trail near the player.
        navi.RenderPathMarkers(view_);
        EXPECT_FALSE(ground_->calls.empty());
    });
}

TEST_F(NaviMgrTest, TargetMarkerFramesAdvanceEvery150Milliseconds) {
    CNavi_Map here(0, kMapName, "", kGridSize, kGridSize, 5001);
    struct Step {
        uint32_t clock;
        int frame;
    };
    // The first advance measures from 0, so it comes at once.
    const Step steps[] = {{1000, 2}, {1100, 2}, {1149, 2}, {1150, 3}, {1300, 4},
                          {1449, 4}, {1450, 1}, {1600, 2}, {5000, 3}};
    InGame([&] {
        CNaviMgr& navi = InstanceCNaviMgr();
        // No AttachWorld here: the target marker does without it, unlike the arrows.
        ASSERT_TRUE(navi.SetRouteTarget(&here, 7, 8));
        navi.m_targetMarkerFlag = true;
        // The marker starts at frame 1. 1000 - 0 is over 150, so frame 2 comes at 1000 and the
        // time is kept; 1149 is 149 later and changes nothing, 1150 brings frame 3. After frame 4
        // the count returns to 1 at 1450. The long gap to 5000 moves it by one frame, not by the
        // many intervals in between.
        for (const Step& s : steps) {
            clock_.Set(s.clock);
            ground_->calls.clear();
            navi.RenderPathMarkers(view_);
            ASSERT_EQ(ground_->calls.size(), 1u) << s.clock;
            EXPECT_EQ(ground_->calls[0], (GroundCall{"marker", 7, 8, 0xFFFFFFFFu, LocationName(s.frame)}))
                << s.clock;
        }
    });
}

TEST_F(NaviMgrTest, TargetMarkerOnlyOnTheCurrentMapInTheGame) {
    CNavi_Map here(0, kMapName, "", kGridSize, kGridSize, 5001);
    CNavi_Map other(1, "ecl_fild02", "", kGridSize, kGridSize, 5001);
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_targetMarkerFlag = true;
    navi.SetRouteTarget(&here, 7, 8);
    navi.RenderPathMarkers(view_);  // outside the game: no world to draw on
    EXPECT_TRUE(ground_->calls.empty());
    InGame([&] {
        navi.SetRouteTarget(&other, 7, 8);
        navi.RenderPathMarkers(view_);
        EXPECT_TRUE(ground_->calls.empty()) << "another map";
        navi.SetRouteTarget(&here, 7, 8);
        navi.m_targetMarkerFlag = false;
        navi.RenderPathMarkers(view_);
        EXPECT_TRUE(ground_->calls.empty()) << "flag off";
        navi.m_targetMarkerFlag = true;
        // Map, flag and running game are all right now, which shows that the empty frames above
        // each had one cause.
        navi.RenderPathMarkers(view_);
        EXPECT_EQ(ground_->calls.size(), 1u);
    });
}

TEST_F(NaviMgrTest, ArrowsNeedTheRunningWorldsGround) {
    RecordingGround stale;
    InGame([&] {
        CNaviMgr& navi = InstanceCNaviMgr();
        StraightPath(navi, 10, 5);
        navi.RenderPathMarkers(view_);
        EXPECT_TRUE(ground_->calls.empty()) << "not attached";
        // A ground of an earlier map is never drawn on.
        navi.m_groundDrawer = &stale;
        // Neither ground gets a call: a drawer that is not the running world's ground is not used,
        // nor is the right one put in its place.
        navi.RenderPathMarkers(view_);
        EXPECT_TRUE(stale.calls.empty());
        EXPECT_TRUE(ground_->calls.empty());
        EXPECT_EQ(navi.m_guidancePath.cells.size(), 10u) << "cells in reach count even undrawn";
    });
}

TEST_F(NaviMgrTest, LocalPathCrossesTheWholeMapStepByStep) {
    // A corridor far longer than the click-to-walk search reaches.
    SetGrid(200, 3);
    // Rows 0 and 2 are blocked, the latter from index 2 * 200 = 400, which leaves row 1 as the
    // only way.
    for (int32_t x = 0; x < 200; ++x) {
        attr_.cells[static_cast<size_t>(x)].type = 1;
        attr_.cells[static_cast<size_t>(x + 400)].type = 1;
    }
    CNaviMgr& navi = InstanceCNaviMgr();
    EXPECT_FALSE(navi.FindLocalPath(0, 1, 199, 1, true)) << "no world outside the game";
    InGame([&] {
        navi.m_pathScreenPoints = {{1, 2}};
        ASSERT_TRUE(navi.FindLocalPath(0, 1, 199, 1, true));
        const auto& cells = navi.m_guidancePath.cells;
        ASSERT_EQ(cells.size(), 200u);
        EXPECT_EQ(cells[0].arrivalTime, 0u);
        // The time counts steps here, one for each cell.
        EXPECT_EQ(cells[3].arrivalTime - cells[2].arrivalTime, 1u);
        EXPECT_TRUE(navi.m_pathScreenPoints.empty()) << "no map node to place them on";

        // A failed search leaves no old path behind; start and goal alike too.
        EXPECT_FALSE(navi.FindLocalPath(0, 1, 100, 0, false));
        // The goal (100, 0) lies in the blocked row.
        EXPECT_TRUE(cells.empty());
        // Fills the path again, so that the failure with start and goal alike has something to
        // empty.
        ASSERT_TRUE(navi.FindLocalPath(0, 1, 5, 1, false));
        EXPECT_FALSE(navi.FindLocalPath(5, 1, 5, 1, false));
        EXPECT_TRUE(cells.empty());
    });
}

TEST_F(NaviMgrTest, AttachWorldAndReset) {
    CNaviMgr& navi = InstanceCNaviMgr();
    EXPECT_FALSE(navi.AttachWorld());
    EXPECT_EQ(navi.m_groundDrawer, nullptr);
    InGame([&] {
        ASSERT_TRUE(navi.AttachWorld());
        EXPECT_EQ(navi.m_groundDrawer, ground_);
        EXPECT_EQ(navi.m_pathFinder.GetAttr(), &attr_);
    });
    StraightPath(navi, 6, 0);
    navi.m_guidancePath.currentStep = 3;
    navi.m_pathScreenPoints = {{1, 2}};
    navi.m_targetMarkerFlag = true;
    navi.Reset(false);
    EXPECT_FALSE(navi.m_pathMarkerFlag);
    EXPECT_EQ(navi.m_groundDrawer, nullptr);
    EXPECT_TRUE(navi.m_pathScreenPoints.empty());
    EXPECT_EQ(navi.m_guidancePath.currentStep, 0);
    EXPECT_EQ(navi.m_guidancePath.cells.size(), 6u) << "the cells stay until the next search";
    EXPECT_TRUE(navi.m_targetMarkerFlag) << "the route search's own";
}

TEST_F(NaviMgrTest, TheCameraDrawsTheRouteBeforeTheCellMarkers) {
    InGame([&] {
        CGameMode* game = InstanceCModeMgr()->GetGameMode();
        // Set only for this view: the mode dies with the run while the world lives on, so it is
        // taken out again below.
        world_.m_gameMode = game;
        game->m_hideMouseCell = 0;
        game->m_mouseCellX = 2;
        CNaviMgr& navi = InstanceCNaviMgr();
        ASSERT_TRUE(navi.AttachWorld());
        // Four cells give one arrow: index 1, as index 3 is the last. With the mouse cell's grid
        // that makes the two calls expected.
        StraightPath(navi, 4, 5);
        CView view;
        view.SetWorld(&world_);
        view.OnProcess();
        world_.m_gameMode = nullptr;
        ASSERT_EQ(ground_->calls.size(), 2u);
        EXPECT_EQ(ground_->calls[0].kind, "arrow");
        EXPECT_EQ(ground_->calls[1].kind, "grid");
    });
}

}  // namespace
