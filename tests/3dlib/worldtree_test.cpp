#include <gtest/gtest.h>

#include "3dlib/worldtree.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"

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

}  // namespace
