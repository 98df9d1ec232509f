#pragma once
// Quad-tree boxes for the camera tests: every node spans y -10..10 with its
// centre and half extents to match, as a built world's tree would have them.
#include "3dlib/worldtree.h"

inline void SetExtents(CWorldTreeNode& n) {
    n.boxMin.y = -10;
    n.boxMax.y = 10;
    n.centre = (n.boxMin + n.boxMax) * 0.5f;
    n.halfExtent = (n.boxMax - n.boxMin) * 0.5f;
    for (auto& c : n.children)
        if (c) SetExtents(*c);
}
