/*
 * Turns the view matrix into the six planes of the view volume, in world space, then walks the
 * world tree and sorts the leaves it reaches into partly and fully visible ones. The box tests
 * read the planes of the last Build, so that must run first. Leaves are only appended here: the
 * caller empties both lists between frames.
 */
#include "3dlib/viewfrustum.h"

#include <cmath>

#include "3dlib/geometry.h"
#include "3dlib/worldtree.h"

namespace {

// One plane as a combination of the view matrix's camera z (k = 1) or the far
// distance (k = -1) with its camera x or y column: inside when
// k * cz + s * cx (or cy) + constant > 0.
CFrustumPlane Combine(const C3dMatrix& m, float zSign, int column, float s, float constant) {
    const float cx[4] = {m.m00, m.m10, m.m20, m.tx};
    const float cy[4] = {m.m01, m.m11, m.m21, m.ty};
    const float cz[4] = {m.m02, m.m12, m.m22, m.tz};
    const float* other = column == 0 ? cx : cy;
    return {zSign * cz[0] + s * other[0], zSign * cz[1] + s * other[1], zSign * cz[2] + s * other[2],
            zSign * cz[3] + s * other[3] + constant};
}

float Side(const CFrustumPlane& p, const C3dVector& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }

}  // namespace

void CViewFrustum::BuildPlanes(float ca, float c, const C3dMatrix& view) {
    // With ca = 2, a point at camera z 100 is inside these two planes while its camera x lies
    // between -50 and 50. The planes are not scaled to unit length; the box tests still hold, as s
    // and e grow by the same factor.
    planes[0] = Combine(view, 1.0f, 0, -ca, 0.0f);
    planes[1] = Combine(view, 1.0f, 0, ca, 0.0f);
    planes[2] = Combine(view, 1.0f, 1, -c, 0.0f);
    planes[3] = Combine(view, 1.0f, 1, c, 0.0f);
    planes[4] = Combine(view, 1.0f, 0, 0.0f, -10.0f);   // near plane at 10
    planes[5] = Combine(view, -1.0f, 0, 0.0f, 1500.0f);  // far plane at 1500
    for (int i = 0; i < 6; ++i) normals[i] = {planes[i].a, planes[i].b, planes[i].c};
}

void CViewFrustum::Build(float cotAspect, float cot, const C3dMatrix& view, CWorldTreeNode* root) {
    BuildPlanes(cotAspect, cot, view);
    if (root) CollectLeaves(root, 0, false);
}

FrustumSide CViewFrustum::TestBox(const C3dVector& centre, const C3dVector& half) const {
    FrustumSide result = FrustumSide::Inside;
    for (const CFrustumPlane& p : planes) {
        const float s = Side(p, centre);
        const float e = std::fabs(p.a * half.x) + std::fabs(p.b * half.y) + std::fabs(p.c * half.z);
        // Against the near plane, a box reaching 5 in depth and centred at depth 5 gives s = -5, e
        // = 5: touching counts as outside. Centred at 12, s = 2 makes it Crossing, and the loop
        // goes on because a later plane may still reject it.
        if (s <= -e) return FrustumSide::Outside;
        if (s <= e) result = FrustumSide::Crossing;
    }
    return result;
}

FrustumSide CViewFrustum::TestOBB(const C3dOBB& box) const {
    FrustumSide result = FrustumSide::Inside;
    for (int i = 0; i < 6; ++i) {
        const float s = Side(planes[i], box.centre);
        float e = 0.0f;
        // The box's reach along the plane's normal, summed over its own axes.
        for (int k = 0; k < 3; ++k) e += std::fabs(Dot(normals[i], box.axis[k])) * box.halfExtent[k];
        if (s <= -e) return FrustumSide::Outside;
        if (s <= e) result = FrustumSide::Crossing;
    }
    return result;
}

void CViewFrustum::CollectLeaves(CWorldTreeNode* node, int depth, bool fullyInside) {
    if (depth >= CWorldTreeNode::kLeafDepth) {
        (fullyInside ? fullyVisible : partlyVisible).push_back(node);
        return;
    }
    for (auto& child : node->children) {
        if (!child) continue;
        // Below a node wholly inside, nothing is tested again; this relies on children lying
        // within their parent's box.
        if (fullyInside) {
            CollectLeaves(child.get(), depth + 1, true);
            continue;
        }
        const FrustumSide side = TestBox(child->centre, child->halfExtent);
        if (side != FrustumSide::Outside) CollectLeaves(child.get(), depth + 1, side == FrustumSide::Inside);
    }
}
