/*
 * Checks a tree of rectangles cut into four quadrants that is asked which entry lies under a
 * point. Build sets the areas, Insert takes ownership of an entry and files it by its left top
 * corner, and Find returns the entry under the point with the largest sum of its two depth keys,
 * or null. The tests make their own local trees, except the last, which just reads the global one.
 */
#include <gtest/gtest.h>

#include "3dlib/actorpicktree.h"

namespace {

std::unique_ptr<ActorPickEntry> Entry(float l, float t, float r, float b, float key1, float key2, uint32_t id) {
    auto e = std::make_unique<ActorPickEntry>();
    e->left = l;
    e->top = t;
    e->right = r;
    e->bottom = b;
    e->depthKey1 = key1;
    e->depthKey2 = key2;
    e->objectId = id;
    return e;
}

// Gives 0 for no hit, so entries in these tests need ids from 1 up.
uint32_t IdAt(const CActorPickNode& tree, float x, float y) {
    const ActorPickEntry* e = tree.Find(x, y);
    return e ? e->objectId : 0;
}

TEST(CActorPickNodeTest, BuildSplitsByHalvesOfRightAndBottom) {
    CActorPickNode root;
    root.Build(1, 0, 0, 800, 600);
    // Children run clockwise from the top left. The halves are 800 / 2 = 400 and 600 / 2 = 300;
    // the next child starts one past them, at 401 or 301.
    const int32_t expected[4][4] = {{0, 0, 400, 300}, {401, 0, 800, 300}, {401, 301, 800, 600}, {0, 301, 400, 600}};
    for (int i = 0; i < 4; ++i) {
        const CActorPickNode& c = *root.children[i];
        EXPECT_EQ(c.left, expected[i][0]);
        EXPECT_EQ(c.top, expected[i][1]);
        EXPECT_EQ(c.right, expected[i][2]);
        EXPECT_EQ(c.bottom, expected[i][3]);
        EXPECT_FALSE(c.children[0]);
    }
    root.Insert(Entry(500, 100, 600, 200, 1, 1, 1));
    root.Insert(Entry(500, 400, 600, 500, 1, 1, 2));
    root.Insert(Entry(100, 400, 200, 500, 1, 1, 3));
    root.Insert(Entry(400, 300, 450, 350, 1, 1, 4));  // on the halves: child 0
    EXPECT_EQ(root.children[1]->entries.at(0)->objectId, 1u);
    EXPECT_EQ(root.children[2]->entries.at(0)->objectId, 2u);
    EXPECT_EQ(root.children[3]->entries.at(0)->objectId, 3u);
    EXPECT_EQ(root.children[0]->entries.at(0)->objectId, 4u);

    // Clear drops the children with their entries but keeps the node's own bounds.
    root.Clear();
    EXPECT_FALSE(root.children[0]);
    EXPECT_EQ(root.right, 800);
    EXPECT_EQ(root.Find(550, 150), nullptr);
}

TEST(CActorPickNodeTest, FindPrefersTheLargerKeySumThenTheFirstEntered) {
    CActorPickNode root;
    root.Build(0, 0, 0, 800, 600);
    // The sums are 1.0, 1.5 and 1.5. All three cover (175, 175), where 2 beats 1 by its sum and 3
    // by coming first.
    root.Insert(Entry(100, 100, 200, 200, 0.5f, 0.5f, 1));
    root.Insert(Entry(150, 150, 250, 250, 1.0f, 0.5f, 2));
    root.Insert(Entry(150, 150, 250, 250, 0.75f, 0.75f, 3));  // equal sum to 2, entered later
    root.Insert(Entry(0, 0, 800, 600, 0.0f, 0.0f, 4));        // key sum 0: never found
    root.Insert(Entry(300, 300, 400, 400, 2.0f, -2.5f, 5));   // negative sum: never found
    EXPECT_EQ(IdAt(root, 120, 120), 1u);
    EXPECT_EQ(IdAt(root, 175, 175), 2u);
    EXPECT_EQ(IdAt(root, 220, 220), 2u);
    EXPECT_EQ(IdAt(root, 500, 500), 0u);
    EXPECT_EQ(IdAt(root, 350, 350), 0u);
}

TEST(CActorPickNodeTest, EdgesDoNotHit) {
    CActorPickNode root;
    root.Insert(Entry(10, 20, 30, 40, 1, 0, 9));
    // Each point lies on one edge with its other coordinate inside, so each tests one strict
    // comparison.
    const float misses[][2] = {{10, 30}, {30, 30}, {20, 20}, {20, 40}};
    for (const auto& p : misses) EXPECT_EQ(IdAt(root, p[0], p[1]), 0u) << p[0] << "," << p[1];
    EXPECT_EQ(IdAt(root, 10.5f, 20.5f), 9u);
    EXPECT_EQ(IdAt(root, 29.9f, 39.9f), 9u);
}

TEST(CActorPickNodeTest, FindLooksInOtherChildrenWhenThePreferredHasNothing) {
    CActorPickNode root;
    root.Build(1, 0, 0, 800, 600);
    // Filed by its corner in child 0, reaching into child 2's area.
    root.Insert(Entry(350, 250, 500, 400, 1, 1, 7));
    // One in child 2 that does not cover the point.
    root.Insert(Entry(700, 500, 750, 550, 5, 5, 8));
    // The point is past both halves, so child 2 is preferred, but its one entry starts at (700,
    // 500).
    EXPECT_EQ(IdAt(root, 450, 350), 7u);
    EXPECT_EQ(IdAt(root, 720, 520), 8u);
    EXPECT_EQ(IdAt(root, 10, 590), 0u);
}

TEST(CActorPickNodeTest, GlobalTreeStartsAsAnEmptyRoot) {
    EXPECT_FALSE(g_actorPickTree.children[0]);
    EXPECT_EQ(g_actorPickTree.Find(1, 1), nullptr);
}

}  // namespace
