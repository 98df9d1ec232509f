#pragma once
// The world's quad tree: a complete tree of six levels (1365 nodes, 1024
// leaves) whose children split their parent at its centre in x and z. World
// files of the newer versions store the boxes of such a tree.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "3dlib/matrix.h"

class ByteReader;
class C3dActor;
class C3dAttr;
class C3dGround15;
struct C3dOBB;
struct GroundCellRange;

class CWorldTreeNode {
public:
    static constexpr int kLeafDepth = 5;
    static constexpr int kNodeCount = 1365;
    static constexpr size_t kNodeRecordSize = 48;  // 12 floats per stored node

    CWorldTreeNode* parent = nullptr;
    std::array<std::unique_ptr<CWorldTreeNode>, 4> children;
    C3dVector boxMin;
    C3dVector boxMax;
    C3dVector centre;
    C3dVector halfExtent;
    int32_t dirty = 1;
    std::vector<C3dActor*> models;  // leaves only; not owned, never null
    C3dGround15* ground = nullptr;
    // Inclusive cell ranges: first column, first row, last column, last row.
    std::array<int32_t, 4> groundCells = {0, 0, 0, 0};
    C3dAttr* attr = nullptr;
    std::array<int32_t, 4> attrCells = {0, 0, 0, 0};

    // Gives this node the vertical range -999999..999999 and its centre, and
    // below the leaf depth creates the four children: 0 (min x..centre x,
    // min z..centre z), 1 (centre x..max x, min z..centre z), 2 (min x..centre
    // x, centre z..max z), 3 (centre x..max x, centre z..max z).
    void Build(int depth);

    // Reads this node's stored box (maximum, minimum, half extent, centre,
    // each x, y, z), then its subtrees in child order. False when the data
    // ends before the whole tree (the reader is then failed).
    bool ReadBoxes(ByteReader& r, int depth);

    // Copies the boxes of the node at the same place of another tree and
    // clears dirty, down to the leaves.
    void CopyBoxes(int depth, const CWorldTreeNode& source);

    // The ground cell range as the ground's drawing and height queries take it.
    GroundCellRange GroundRange() const;

    // Gives every node down to the leaves the ground and the ground cells
    // under its corners.
    void SetGroundCells(C3dGround15* groundMesh, int depth);
    // The same for the attribute grid (cell size, width and height of the map).
    void SetAttrCells(C3dAttr* attrMap, int depth);

    // Adds the model to every leaf below whose box meets the model's oriented
    // box; a model may so sit in several leaves. Each leaf reached and its
    // ancestors become dirty.
    void Insert(C3dActor* model, int depth);
    // Takes every occurrence of the model out of the leaves below.
    void Remove(C3dActor* model, int depth);

    // Gives the dirty leaves below the vertical range of their ground cells,
    // attribute cells and models, widening every ancestor to hold them.
    void UpdateHeights(int depth);

    bool IsLeaf() const { return !children[0]; }

private:
    void MarkDirtyUp();
    void RecomputeExtents();
};

// The separating-axis test of an oriented box against the axis-aligned box
// boxMin..boxMax (fifteen axes). Touching boxes meet.
bool IntersectOBBBox(const C3dOBB& obb, const C3dVector& boxMin, const C3dVector& boxMax);

// The leaves of a tree whose boxes a ray passes through, in the order found.
class CWorldRayQuery {
public:
    static constexpr float kNoLimit = 999999.0f;

    void Run(const C3dVector& origin, const C3dVector& direction, const CWorldTreeNode& root);
    // The slab test of the ray against the node's box, within the maximum distance.
    bool HitsBox(const CWorldTreeNode& node) const;

    std::list<const CWorldTreeNode*> result;
    C3dVector origin;
    C3dVector direction;
    float maxDistance = kNoLimit;

private:
    void Collect(const CWorldTreeNode& node, int depth);
};
