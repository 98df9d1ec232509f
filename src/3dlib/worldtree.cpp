#include "3dlib/worldtree.h"

#include "base/bytereader.h"

namespace {
C3dVector ReadVector(ByteReader& r) {
    C3dVector v;
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
    return v;
}
}  // namespace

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
    dirty = 0;
    if (depth >= kLeafDepth) return;
    for (int i = 0; i < 4; ++i)
        if (children[i] && source.children[i]) children[i]->CopyBoxes(depth + 1, *source.children[i]);
}
