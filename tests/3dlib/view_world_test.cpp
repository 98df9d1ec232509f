/*
 * Runs a CView over a CWorld whose quad tree covers a 2000-unit square, and checks which models
 * and actors a frame draws. The tests call BuildViewMatrix first, to place the camera, and then
 * OnProcess, which draws what that camera sees. Models are put into leaves by hand, while actors
 * go through the world's own lists. The counters in the two test classes then show what was
 * animated, rendered or skipped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "3dlib/instance.h"
#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "resource/attr.h"
#include "support/recording_renderer.h"
#include "worldtree_fixture.h"

namespace {

// A model that counts what the camera does with it.
class CountingModel : public C3dActorV1 {
public:
    void AnimateFrame() override { ++animated; }
    void Render(const C3dMatrix&, bool cull) override {
        ++rendered;
        lastCull = cull;
    }
    int animated = 0;
    int rendered = 0;
    bool lastCull = false;
};

// The leaf whose box holds (x, z).
CWorldTreeNode* LeafAt(CWorldTreeNode& n, float x, float z) {
    // The ranges are half-open, so a point on an edge shared by two children belongs to the one
    // that starts there. A point in no child's box gives nullptr.
    if (n.IsLeaf()) return &n;
    for (auto& c : n.children)
        if (x >= c->boxMin.x && x < c->boxMax.x && z >= c->boxMin.z && z < c->boxMax.z) return LeafAt(*c, x, z);
    return nullptr;
}

// An actor whose drawing does what the test gives it, and counts.
class DrawingActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
    void Render(const C3dMatrix&) override {
        // The count is raised after the callback returns, so a callback must not remove the actor
        // that is running it.
        if (onDraw) onDraw();
        ++drawn;
    }
    std::function<void()> onDraw;
    int drawn = 0;
};

class ViewWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        view_.ResetCamera();
        view_.SetWorld(&world_);
        // The corners go in before Build, which divides them among the child nodes; SetExtents
        // then works on the finished tree.
        world_.m_rootNode.boxMin = {-1000, 0, -1000};
        world_.m_rootNode.boxMax = {1000, 0, 1000};
        world_.m_rootNode.Build(0);
        SetExtents(world_.m_rootNode);
    }
    // Members are built in this order and destroyed in reverse, so the renderer exists before the
    // world and the view and outlives both.
    ScopedRecordingRenderer renderer_{640, 480};
    CWorld world_;
    CView view_;
};

TEST_F(ViewWorldTest, AModelInTwoLeavesIsDrawnOncePerFrame) {
    CountingModel model;
    model.m_obb.centre = {0, 0, 0};
    model.m_obb.halfExtent[0] = model.m_obb.halfExtent[1] = model.m_obb.halfExtent[2] = 5;
    // Both sides of the x = 0 split, in the middle of the picture.
    CWorldTreeNode* left = LeafAt(world_.m_rootNode, -1, 1);
    CWorldTreeNode* right = LeafAt(world_.m_rootNode, 1, 1);
    ASSERT_NE(left, right);
    left->models.push_back(&model);
    right->models.push_back(&model);
    view_.BuildViewMatrix();
    for (int frame = 1; frame <= 3; ++frame) {
        // Each pass counts as a new frame. After pass 2 the model has been rendered 2 times, not
        // 4, although two leaves list it.
        renderer_->m_frameCounter = frame;
        view_.OnProcess();
        EXPECT_EQ(model.rendered, frame);
        EXPECT_EQ(model.animated, frame);  // animated once however many leaves it spans
        EXPECT_EQ(model.m_lastDrawnFrame, frame);
    }
    EXPECT_FALSE(model.lastCull);  // wholly inside
    EXPECT_TRUE(view_.m_frustum.partlyVisible.empty());  // emptied after drawing
}

TEST_F(ViewWorldTest, ModelsOutsideTheViewAreNotDrawnButMarked) {
    CountingModel far, crossing;
    far.m_obb.centre = {0, 0, 20};
    far.m_obb.halfExtent[0] = far.m_obb.halfExtent[1] = far.m_obb.halfExtent[2] = 1;
    crossing.m_obb.centre = {0, 0, 0};
    crossing.m_obb.halfExtent[0] = 5000;  // reaches past both sides
    crossing.m_obb.halfExtent[1] = crossing.m_obb.halfExtent[2] = 1;
    // A leaf on the view's edge: some of its models lie outside.
    view_.m_latitude = view_.m_targetLatitude = -30;
    view_.BuildViewMatrix();
    renderer_->m_frameCounter = 5;
    view_.m_frustum.Build(renderer_->m_cotAspect, renderer_->m_cot, view_.m_viewMatrix, &world_.m_rootNode);
    ASSERT_FALSE(view_.m_frustum.partlyVisible.empty());
    CWorldTreeNode* edge = view_.m_frustum.partlyVisible.front();
    // The build above only served to find an edge leaf; its lists are emptied so that OnProcess
    // gathers leaves afresh.
    view_.m_frustum.ClearLeaves();
    far.m_obb.centre = {edge->centre.x, -5000, edge->centre.z};  // far above the picture
    edge->models = {&far, &crossing};
    view_.OnProcess();
    EXPECT_EQ(far.rendered, 0);
    // The mark means the model was dealt with in frame 5, not that it was rendered: it is animated
    // and marked even when its box is out of view.
    EXPECT_EQ(far.m_lastDrawnFrame, 5);
    EXPECT_EQ(far.animated, 1);
    EXPECT_EQ(crossing.rendered, 1);
    EXPECT_TRUE(crossing.lastCull);
}

TEST_F(ViewWorldTest, CameraFollowsThePlayerAndStandsStillWithout) {
    // A world whose load failed: no player, no attribute map.
    for (int i = 0; i < 3; ++i) {
        view_.BuildViewMatrix();
        view_.OnProcess();
    }
    EXPECT_EQ(view_.m_lookAt, (C3dVector{0, 0, 0}));

    world_.CreatePlayer();
    ASSERT_NE(world_.m_player, nullptr);
    world_.m_player->m_pos = {50, -4, 30};
    C3dAttr ground;
    ground.width = ground.height = 400;
    ground.cells.assign(400 * 400, CAttrCell{{-900, -900, -900, -900}, 0});
    world_.m_attr = &ground;
    view_.BuildViewMatrix();
    EXPECT_FLOAT_EQ(view_.m_targetLookAt.x, 50.0f);
    // The target jumps to the player at once, but the camera covers a tenth of the way: 0 + 50 /
    // 10 = 5.
    EXPECT_FLOAT_EQ(view_.m_lookAt.x, 5.0f);
    // Up is negative y. The eye would sit about 212 units up, below ground at -900, so it is
    // raised to that height.
    EXPECT_EQ(view_.m_eye.y, -900.0f);  // lifted onto the high ground
    // The map is a local that dies before the fixture's world, which must not keep pointing at it.
    world_.m_attr = nullptr;
}

TEST_F(ViewWorldTest, ADrawingMayRemoveTheObjectsRightAfterIt) {
    const auto add = [&](uint32_t id) {
        auto actor = std::make_unique<DrawingActor>();
        actor->SetAID(id);
        return static_cast<DrawingActor*>(world_.AddActor(std::move(actor)));
    };
    DrawingActor* remover = add(1);
    add(2);
    add(3);
    DrawingActor* last = add(4);
    // Both removed actors directly follow the one being drawn, so a walk that had already stored
    // its next entry would step onto a freed actor. Actor 4 being drawn once shows that the walk
    // carries on past the gap.
    remover->onDraw = [&] {
        world_.RemoveActor(2);
        world_.RemoveActor(3);
    };
    view_.BuildViewMatrix();
    view_.OnProcess();
    EXPECT_EQ(remover->drawn, 1);
    EXPECT_EQ(last->drawn, 1);
    EXPECT_EQ(world_.m_gameObjectList.size(), 2u);
}

}  // namespace
