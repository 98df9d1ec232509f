/*
 * Maintains a quad tree over the x-z plane and finds the leaves a ray passes through. Build comes
 * first, starting at depth 0, since the other walks descend only into children it has made.
 * Attaching ground, attribute map or models sets dirty marks; UpdateHeights follows them and turns
 * the leaves' contents into vertical ranges. CWorldRayQuery tests the boxes from the root's
 * children downward, dropping a whole subtree once its box is missed.
 */
#include "3dlib/worldtree.h"

#include <algorithm>
#include <cmath>

#include "3dlib/instance.h"
#include "3dlib/geometry.h"
#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "base/bytereader.h"
#include "resource/attr.h"
#include "resource/vectorread.h"

void CWorldTreeNode::Build(int depth) {
    boxMin.y = -999999.0f;
    boxMax.y = 999999.0f;
    centre.x = (boxMin.x + boxMax.x) / 2;
    centre.z = (boxMin.z + boxMax.z) / 2;
    centre.y = 0.0f;
    if (depth >= kLeafDepth) return;
    for (int i = 0; i < 4; ++i) {
        auto child = std::make_unique<CWorldTreeNode>();
        child->parent = this;
        // Bit 0 of i picks the half in x and bit 1 the half in z; ReadBoxes relies on this
        // numbering, as stored records follow child order.
        const bool highX = (i & 1) != 0;
        const bool highZ = (i & 2) != 0;
        child->boxMin.x = highX ? centre.x : boxMin.x;
        child->boxMax.x = highX ? boxMax.x : centre.x;
        child->boxMin.z = highZ ? centre.z : boxMin.z;
        child->boxMax.z = highZ ? boxMax.z : centre.z;
        child->Build(depth + 1);
        children[i] = std::move(child);
    }
}

bool CWorldTreeNode::ReadBoxes(ByteReader& r, int depth) {
    // Checked before any field is assigned, so a node the data no longer covers keeps its old box,
    // while nodes read earlier are already overwritten.
    if (!r.HasRoomFor(1, kNodeRecordSize)) {
        r.Fail();
        return false;
    }
    boxMax = ReadVector(r);
    boxMin = ReadVector(r);
    halfExtent = ReadVector(r);
    centre = ReadVector(r);
    if (depth >= kLeafDepth) return r.Ok();
    for (auto& child : children)
        if (!child || !child->ReadBoxes(r, depth + 1)) return false;
    return r.Ok();
}

void CWorldTreeNode::CopyBoxes(int depth, const CWorldTreeNode& source) {
    boxMin = source.boxMin;
    boxMax = source.boxMax;
    centre = source.centre;
    halfExtent = source.halfExtent;
    // The copied heights count as current, so UpdateHeights passes over these nodes until
    // something marks them again.
    dirty = 0;
    if (depth >= kLeafDepth) return;
    for (int i = 0; i < 4; ++i)
        if (children[i] && source.children[i]) children[i]->CopyBoxes(depth + 1, *source.children[i]);
}

void CWorldTreeNode::MarkDirtyUp() {
    // Goes all the way to the root because UpdateHeights enters only dirty children: one clean
    // ancestor would hide a dirty leaf.
    for (CWorldTreeNode* n = this; n; n = n->parent) n->dirty = 1;
}

void CWorldTreeNode::RecomputeExtents() {
    centre.y = (boxMin.y + boxMax.y) / 2;
    halfExtent.x = boxMax.x - centre.x;
    halfExtent.y = boxMax.y - centre.y;
    halfExtent.z = boxMax.z - centre.z;
}

GroundCellRange CWorldTreeNode::GroundRange() const {
    return {groundCells[0], groundCells[1], groundCells[2], groundCells[3]};
}

void CWorldTreeNode::SetGroundCells(C3dGround15* groundMesh, int depth) {
    ground = groundMesh;
    if (ground) {
        ground->WorldToCell(boxMin.x, boxMin.z, groundCells[0], groundCells[1]);
        ground->WorldToCell(boxMax.x, boxMax.z, groundCells[2], groundCells[3]);
    }
    dirty = 1;
    if (depth >= kLeafDepth) return;
    for (auto& child : children)
        if (child) child->SetGroundCells(groundMesh, depth + 1);
}

void CWorldTreeNode::SetAttrCells(C3dAttr* attrMap, int depth) {
    attr = attrMap;
    if (attr && attr->cellSize > 0) {
        const float size = static_cast<float>(attr->cellSize);
        // The world origin falls in the middle of the map. With size 5 and width 200, x = -12.5
        // gives floor(-2.5) = -3, so column 97; a plain cast would round toward zero and give 98.
        auto column = [&](float x) { return static_cast<int32_t>(std::floor(x / size)) + attr->width / 2; };
        auto row = [&](float z) { return static_cast<int32_t>(std::floor(z / size)) + attr->height / 2; };
        attrCells = {column(boxMin.x), row(boxMin.z), column(boxMax.x), row(boxMax.z)};
    }
    dirty = 1;
    if (depth >= kLeafDepth) return;
    for (auto& child : children)
        if (child) child->SetAttrCells(attrMap, depth + 1);
}

// Tests only the children's boxes, taking this node as already accepted, and makes no check for
// duplicates, so inserting a model twice stores it twice.
void CWorldTreeNode::Insert(C3dActor* model, int depth) {
    if (!model) return;
    if (depth >= kLeafDepth) {
        models.push_back(model);
        MarkDirtyUp();
        return;
    }
    for (auto& child : children)
        if (child && IntersectOBBBox(model->m_obb, child->boxMin, child->boxMax)) child->Insert(model, depth + 1);
}

// Visits every leaf instead of repeating the box test, so a model that moved after Insert is still
// found.
void CWorldTreeNode::Remove(C3dActor* model, int depth) {
    if (depth < kLeafDepth) {
        for (auto& child : children)
            if (child) child->Remove(model, depth + 1);
        return;
    }
    const auto removed = std::erase(models, model);
    if (removed > 0) MarkDirtyUp();
}

void CWorldTreeNode::UpdateHeights(int depth) {
    dirty = 0;
    if (depth < kLeafDepth) {
        for (auto& child : children)
            if (child && child->dirty) child->UpdateHeights(depth + 1);
        return;
    }
    // Starts inverted so that real heights replace both values; a leaf with no contents then
    // widens no ancestor.
    float low = 999999.0f;
    float high = -999999.0f;
    if (ground) {
        float groundLow = 0, groundHigh = 0;
        ground->GetHeightRange(GroundRange(), groundLow, groundHigh);
        low = groundLow;
        high = groundHigh;
    }
    if (attr) {
        float attrLow = 0, attrHigh = 0;
        attr->GetHeightRange(attrCells[0], attrCells[1], attrCells[2], attrCells[3], attrLow, attrHigh);
        low = std::min(low, attrLow);
        high = std::max(high, attrHigh);
    }
    for (const C3dActor* model : models) {
        low = std::min(low, model->m_boundMin.y);
        high = std::max(high, model->m_boundMax.y);
    }
    boxMin.y = low;
    boxMax.y = high;
    // Starts at the leaf itself so its centre and half extent are refreshed too. Ancestors only
    // widen: a leaf whose range shrinks leaves their bounds as they were.
    for (CWorldTreeNode* n = this; n; n = n->parent) {
        if (low < n->boxMin.y) n->boxMin.y = low;
        if (high > n->boxMax.y) n->boxMax.y = high;
        n->RecomputeExtents();
    }
}

bool IntersectOBBBox(const C3dOBB& obb, const C3dVector& boxMin, const C3dVector& boxMax) {
    const C3dVector boxCentre = (boxMin + boxMax) * 0.5f;
    const C3dVector boxHalf = (boxMax - boxMin) * 0.5f;
    const float boxHalves[3] = {boxHalf.x, boxHalf.y, boxHalf.z};
    const C3dVector boxAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const C3dVector between = obb.centre - boxCentre;

    // Two aligned boxes of half size 1 with centres 3 apart along x leave 3 - (1 + 1) = 1, a gap;
    // at 2 apart the result is 0, so they count as touching.
    auto separates = [&](const C3dVector& axis) {
        float boxRadius = 0, obbRadius = 0;
        for (int i = 0; i < 3; ++i) {
            boxRadius += boxHalves[i] * std::fabs(Dot(boxAxes[i], axis));
            obbRadius += obb.halfExtent[i] * std::fabs(Dot(obb.axis[i], axis));
        }
        return std::fabs(Dot(between, axis)) - (boxRadius + obbRadius) > 1e-6f;
    };
    for (const C3dVector& axis : boxAxes)
        if (separates(axis)) return false;
    for (const C3dVector& axis : obb.axis)
        if (separates(axis)) return false;
    // A parallel pair of edges gives a zero cross product; every projection is then 0 and the axis
    // separates nothing.
    for (const C3dVector& a : boxAxes)
        for (const C3dVector& b : obb.axis)
            if (separates(Cross(a, b))) return false;
    return true;
}

// Sets maxDistance back to kNoLimit, so a limit stored beforehand has no effect, and appends to
// result without emptying it.
void CWorldRayQuery::Run(const C3dVector& rayOrigin, const C3dVector& rayDirection, const CWorldTreeNode& root) {
    origin = rayOrigin;
    direction = rayDirection;
    maxDistance = kNoLimit;
    for (const auto& child : root.children)
        if (child && HitsBox(*child)) Collect(*child, 1);
}

void CWorldRayQuery::Collect(const CWorldTreeNode& node, int depth) {
    if (depth >= CWorldTreeNode::kLeafDepth) {
        result.push_back(&node);
        return;
    }
    for (const auto& child : node.children)
        if (child && HitsBox(*child)) Collect(*child, depth + 1);
}

bool CWorldRayQuery::HitsBox(const CWorldTreeNode& node) const {
    const float lows[3] = {node.boxMin.x, node.boxMin.y, node.boxMin.z};
    const float highs[3] = {node.boxMax.x, node.boxMax.y, node.boxMax.z};
    const float from[3] = {origin.x, origin.y, origin.z};
    const float dir[3] = {direction.x, direction.y, direction.z};
    float entry = -kNoLimit;
    float exit = kNoLimit;
    // The ray is inside the box where its three slab intervals overlap. From x = 0 with direction
    // 1, a slab 2..4 gives 2..4; with direction -1 the swap yields -4..-2, and the negative exit
    // means the box lies behind.
    for (int i = 0; i < 3; ++i) {
        const float centre = (lows[i] + highs[i]) / 2;
        const float half = (highs[i] - lows[i]) / 2;
        if (std::fabs(dir[i]) > 1e-5f) {
            float t0 = ((centre - from[i]) - half) / dir[i];
            float t1 = ((centre - from[i]) + half) / dir[i];
            if (t0 > t1) std::swap(t0, t1);
            entry = std::max(entry, t0);
            exit = std::min(exit, t1);
            if (entry > exit || exit < 0) return false;
        } else if (std::fabs(from[i] - centre) > half) {
            // Parallel to this axis: the ray runs inside the slab or misses.
            // The whole slab counts, not only its middle 70 %: a ray along
            // the slab's outer part still passes through the box, and
            // dropping that leaf would lose the cell under the mouse
            // whenever the camera looks straight along an axis.
            return false;
        }
    }
    // With entry at or below 0 the origin is already in or on the box, so the exit distance is
    // compared instead. Distances are in multiples of the direction's length.
    return entry > 0 ? entry <= maxDistance : exit <= maxDistance;
}
