#pragma once
// The six planes of the camera's view volume and the quad-tree leaves found
// inside it this frame: those wholly inside (drawn without further tests)
// and those crossing a plane (whose models are tested one by one).
#include <vector>

#include "3dlib/matrix.h"

class CWorldTreeNode;
struct C3dOBB;

struct CFrustumPlane {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
};

// Where a box lies against the view volume.
enum class FrustumSide { Inside, Crossing, Outside };

class CViewFrustum {
public:
    std::vector<CWorldTreeNode*> fullyVisible;
    std::vector<CWorldTreeNode*> partlyVisible;
    CFrustumPlane planes[6];
    C3dVector normals[6];

    // Planes from the view matrix and the projection's two factors, then the
    // visible leaves below the root (the root itself is never tested).
    void Build(float cotAspect, float cot, const C3dMatrix& view, CWorldTreeNode* root);
    void BuildPlanes(float cotAspect, float cot, const C3dMatrix& view);
    void CollectLeaves(CWorldTreeNode* node, int depth, bool fullyInside);
    // An axis-aligned box given by centre and half extents.
    FrustumSide TestBox(const C3dVector& centre, const C3dVector& half) const;
    FrustumSide TestOBB(const C3dOBB& box) const;
    void ClearLeaves() {
        fullyVisible.clear();
        partlyVisible.clear();
    }
};
