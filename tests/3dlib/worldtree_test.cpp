#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "3dlib/geometry.h"
#include "3dlib/instance.h"
#include "3dlib/worldtree.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "resource/attr.h"

namespace {

int CountNodes(const CWorldTreeNode& n) {
    int count = 1;
    for (const auto& c : n.children)
        if (c) count += CountNodes(*c);
    return count;
}

TEST(CWorldTreeNodeTest, BuildSplitsAtTheCentre) {
    CWorldTreeNode root;
    root.boxMin = {-100, 0, -50};
    root.boxMax = {100, 0, 50};
    root.Build(0);
    EXPECT_EQ(CountNodes(root), CWorldTreeNode::kNodeCount);
    EXPECT_EQ(root.boxMin.y, -999999.0f);
    const CWorldTreeNode& c3 = *root.children[3];
    EXPECT_EQ(c3.parent, &root);
    EXPECT_EQ(c3.boxMin.x, 0);
    EXPECT_EQ(c3.boxMax.x, 100);
    EXPECT_EQ(c3.boxMin.z, 0);
    EXPECT_EQ(c3.boxMax.z, 50);
    const CWorldTreeNode& c1 = *root.children[1];
    EXPECT_EQ(c1.boxMin.x, 0);
    EXPECT_EQ(c1.boxMax.z, 0);
    EXPECT_EQ(c1.centre.x, 50);
    EXPECT_EQ(c1.centre.z, -25);
}

TEST(CWorldTreeNodeTest, ReadBoxesDepthFirstAndRefusesShortData) {
    ByteWriter w;
    for (int i = 0; i < CWorldTreeNode::kNodeCount; ++i)
        for (int k = 0; k < 12; ++k) w.F32(static_cast<float>(i * 100 + k));
    CWorldTreeNode root;
    root.Build(0);
    ByteReader r(w.Data());
    ASSERT_TRUE(root.ReadBoxes(r, 0));
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(root.boxMax.x, 0);
    EXPECT_EQ(root.boxMin.x, 3);
    EXPECT_EQ(root.centre.z, 11);
    // Depth first: node 1 is the first child, node 2 its first child.
    EXPECT_EQ(root.children[0]->boxMax.x, 100);
    EXPECT_EQ(root.children[0]->children[0]->boxMax.x, 200);
    // The second child of the root follows the whole first subtree (341 nodes).
    EXPECT_EQ(root.children[1]->boxMax.x, 34200);

    CWorldTreeNode copy;
    copy.Build(0);
    copy.CopyBoxes(0, root);
    EXPECT_EQ(copy.children[1]->boxMax.x, 34200);
    EXPECT_EQ(copy.children[1]->dirty, 0);

    ByteReader shortReader(w.Data().data(), w.Size() - 1);
    CWorldTreeNode other;
    other.Build(0);
    EXPECT_FALSE(other.ReadBoxes(shortReader, 0));
    EXPECT_TRUE(shortReader.Failed());
}

// A tree over x and z from -160 to 160: leaves are 10 units square.
class WorldTreeOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.boxMin = {-160, 0, -160};
        root.boxMax = {160, 0, 160};
        root.Build(0);
    }
    static void Leaves(CWorldTreeNode& n, std::vector<CWorldTreeNode*>& out) {
        if (n.IsLeaf()) {
            out.push_back(&n);
            return;
        }
        for (auto& c : n.children) Leaves(*c, out);
    }
    std::vector<CWorldTreeNode*> LeavesHolding(const C3dActor* model) {
        std::vector<CWorldTreeNode*> all, holding;
        Leaves(root, all);
        for (CWorldTreeNode* leaf : all)
            for (const C3dActor* m : leaf->models)
                if (m == model) holding.push_back(leaf);
        return holding;
    }
    static void ClearDirty(CWorldTreeNode& n) {
        n.dirty = 0;
        for (auto& c : n.children)
            if (c) ClearDirty(*c);
    }
    // An axis-aligned model box centred at (x, y, z).
    static void Place(C3dActor& model, float x, float z, float half) {
        model.m_obb.centre = {x, 0, z};
        model.m_obb.halfExtent[0] = model.m_obb.halfExtent[1] = model.m_obb.halfExtent[2] = half;
        model.m_boundMin = {x - half, -half, z - half};
        model.m_boundMax = {x + half, half, z + half};
    }
    CWorldTreeNode root;
};

TEST(IntersectOBBBoxTest, SeparatingAxes) {
    C3dOBB obb;
    obb.halfExtent[0] = obb.halfExtent[1] = obb.halfExtent[2] = 1;
    const C3dVector lo{0, 0, 0}, hi{2, 2, 2};
    struct Case {
        C3dVector centre;
        float turnDegrees;  // about y
        bool meets;
    };
    const float diagonal = std::sqrt(2.0f) * 0.99f;
    const Case cases[] = {
        {{1, 1, 1}, 0, true},                      // inside
        {{3, 1, 1}, 0, true},                      // faces touch exactly
        {{3.001f, 1, 1}, 0, false},                // just apart on a box axis
        {{3, 1, 1}, 45, true},                     // turned, a corner reaches in
        // Turned, beyond the box's corner: the box's own axes do not separate
        // the two, only a turned axis does.
        {{3, 1, 3}, 45, false},
        {{2 + diagonal * 0.5f, 1, 2 + diagonal * 0.5f}, 45, true},
    };
    for (const Case& c : cases) {
        obb.centre = c.centre;
        const float a = c.turnDegrees / 180.0f * 3.141592f;
        obb.axis[0] = {std::cos(a), 0, -std::sin(a)};
        obb.axis[1] = {0, 1, 0};
        obb.axis[2] = {std::sin(a), 0, std::cos(a)};
        EXPECT_EQ(IntersectOBBBox(obb, lo, hi), c.meets) << c.centre.x << " " << c.centre.z;
    }
}

TEST_F(WorldTreeOpsTest, AModelAcrossLeafEdgesSitsInEachAndMarksTheWayUp) {
    ClearDirty(root);
    C3dActorV2 model;
    Place(model, 0, 0, 2);  // straddles the centre lines: four leaves
    root.Insert(&model, 0);
    const auto holding = LeavesHolding(&model);
    ASSERT_EQ(holding.size(), 4u);
    for (CWorldTreeNode* leaf : holding)
        for (CWorldTreeNode* n = leaf; n; n = n->parent) EXPECT_EQ(n->dirty, 1);
    // A leaf far away stays clean.
    std::vector<CWorldTreeNode*> all;
    Leaves(root, all);
    EXPECT_EQ(all.size(), 1024u);
    EXPECT_EQ(all.back()->dirty, 0);

    C3dActorV2 inside;
    Place(inside, 25, 25, 1);
    root.Insert(&inside, 0);
    EXPECT_EQ(LeavesHolding(&inside).size(), 1u);

    ClearDirty(root);
    root.Remove(&model, 0);
    EXPECT_TRUE(LeavesHolding(&model).empty());
    for (CWorldTreeNode* leaf : holding) EXPECT_EQ(leaf->dirty, 1);
    EXPECT_EQ(LeavesHolding(&inside).size(), 1u);
    EXPECT_EQ(LeavesHolding(&inside)[0]->dirty, 0);
}

TEST_F(WorldTreeOpsTest, AttributeCellsOfTheCorners) {
    C3dAttr attr;
    attr.width = 64;
    attr.height = 64;
    attr.cellSize = 5;
    root.SetAttrCells(&attr, 0);
    EXPECT_EQ(root.attrCells, (std::array<int32_t, 4>{0, 0, 64, 64}));
    const CWorldTreeNode& c3 = *root.children[3];
    EXPECT_EQ(c3.attrCells, (std::array<int32_t, 4>{32, 32, 64, 64}));
    EXPECT_EQ(c3.attr, &attr);
    // A corner left of the origin rounds down.
    const CWorldTreeNode& leaf = *root.children[0]->children[0]->children[0]->children[0]->children[0];
    EXPECT_EQ(leaf.attrCells, (std::array<int32_t, 4>{0, 0, 2, 2}));
}

TEST_F(WorldTreeOpsTest, LeafHeightsWidenEveryAncestor) {
    C3dAttr attr;
    attr.width = 64;
    attr.height = 64;
    attr.cellSize = 5;
    attr.cells.assign(64 * 64, CAttrCell());
    attr.cells[0].height[0] = 5000000.0f;  // lower than the open range (y grows downwards)
    root.SetAttrCells(&attr, 0);
    C3dActorV2 model;
    Place(model, 105, 105, 3);
    root.Insert(&model, 0);
    root.UpdateHeights(0);
    const auto holding = LeavesHolding(&model);
    ASSERT_EQ(holding.size(), 1u);
    EXPECT_EQ(holding[0]->boxMin.y, -3.0f);
    EXPECT_EQ(holding[0]->boxMax.y, 3.0f);
    EXPECT_EQ(holding[0]->dirty, 0);
    // The first leaf holds the deep cell: its ancestors open up to it.
    const CWorldTreeNode& deep = *root.children[0]->children[0]->children[0]->children[0]->children[0];
    EXPECT_EQ(deep.boxMax.y, 5000000.0f);
    EXPECT_EQ(root.boxMax.y, 5000000.0f);
    EXPECT_EQ(root.boxMin.y, -999999.0f);
    EXPECT_EQ(root.children[3]->boxMax.y, 999999.0f);
    EXPECT_FLOAT_EQ(root.centre.y, (5000000.0f - 999999.0f) / 2);
    EXPECT_FLOAT_EQ(root.halfExtent.x, 160.0f);
}

TEST_F(WorldTreeOpsTest, RayQueryFindsTheLeavesAlongTheRay) {
    std::vector<CWorldTreeNode*> all;
    Leaves(root, all);
    for (CWorldTreeNode* leaf : all) {
        leaf->boxMin.y = -1;
        leaf->boxMax.y = 1;
    }
    // Straight down: a ray parallel to two axes finds the leaf under it,
    // also near the edges of the leaf and of every node above it.
    for (float x : {5.0f, 9.5f, 0.5f}) {
        CWorldRayQuery down;
        down.Run({x, -100, 5}, {0, 1, 0}, root);
        ASSERT_EQ(down.result.size(), 1u) << x;
        EXPECT_EQ(down.result.front()->boxMin.x, 0.0f);
        EXPECT_EQ(down.result.front()->boxMin.z, 0.0f);
    }
    // On the line between two leaves both count.
    CWorldRayQuery edge;
    edge.Run({10, -100, 5}, {0, 1, 0}, root);
    EXPECT_EQ(edge.result.size(), 2u);

    // Along x at a slant down: the leaves it crosses, in tree order.
    CWorldRayQuery slant;
    slant.Run({-200, -1, 5}, {1, 0.001f, 0}, root);
    EXPECT_EQ(slant.result.size(), 32u);
    // Pointing away: nothing.
    CWorldRayQuery away;
    away.Run({-200, 0, 5}, {-1, 0.001f, 0}, root);
    EXPECT_TRUE(away.result.empty());

    // The distance limit: the leaf at x -160..-150 is entered 40 along the ray.
    const CWorldTreeNode* first = nullptr;
    for (const CWorldTreeNode* leaf : all)
        if (leaf->boxMin.x == -160 && leaf->boxMin.z == 0) first = leaf;
    ASSERT_NE(first, nullptr);
    CWorldRayQuery limit;
    limit.origin = {-200, 0, 5};
    limit.direction = {1, 0, 0};
    limit.maxDistance = 39.5f;
    EXPECT_FALSE(limit.HitsBox(*first));
    limit.maxDistance = 40;
    EXPECT_TRUE(limit.HitsBox(*first));
    // From inside a box the exit counts: it lies 10 ahead.
    limit.origin = {-155, 0, 5};
    limit.maxDistance = 4.5f;
    EXPECT_FALSE(limit.HitsBox(*first));
    limit.maxDistance = 5.5f;
    EXPECT_TRUE(limit.HitsBox(*first));
}

}  // namespace
