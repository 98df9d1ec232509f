#pragma once
// The world's quad tree: a complete tree of six levels (1365 nodes, 1024
// leaves) whose children split their parent at its centre in x and z. World
// files of the newer versions store the boxes of such a tree.
#include <array>
#include <cstdint>
#include <memory>

#include "3dlib/matrix.h"

class ByteReader;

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

    bool IsLeaf() const { return !children[0]; }
};
