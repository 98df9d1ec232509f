#include "3dlib/mesh.h"

#include <cmath>
#include <cstddef>

#include "3dlib/trig.h"

namespace {

bool HasGroup(const C3dFace& face, int32_t group) {
    for (int32_t g : face.smoothGroups)
        if (g == group) return true;
    return false;
}

// Unit length, or zero when the vector has no length to scale.
C3dVector UnitOrZero(const C3dVector& v) {
    const float len2 = Dot(v, v);
    if (!(len2 > 0.0f)) return {};
    const C3dVector n = v * (1.0f / SqrtF(len2));
    if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return {};
    return n;
}

}  // namespace

bool C3dMesh::IndicesValid() const {
    for (const C3dFace& f : faces)
        for (int k = 0; k < 3; ++k)
            if (f.vertex[k] >= points.size() || (!tverts.empty() && f.tvertex[k] >= tverts.size())) return false;
    return true;
}

void C3dMesh::ComputeNormals() {
    const size_t faceCount = faces.size();
    const size_t pointCount = points.size();
    // The arrays are made on the first call; a later call adds its corner
    // sums to the normals already there (a mesh whose face count changed
    // gets fresh arrays: the old ones would not line up with its faces).
    if (faceNormals.size() != faceCount) faceNormals.assign(faceCount, C3dVector{});
    if (cornerNormals.size() != faceCount * 3) cornerNormals.assign(faceCount * 3, C3dVector{});

    // A face whose corners name missing points keeps zero normals and takes
    // part in no sum.
    auto usable = [&](const C3dFace& f) {
        return f.vertex[0] < pointCount && f.vertex[1] < pointCount && f.vertex[2] < pointCount;
    };

    for (size_t i = 0; i < faceCount; ++i) {
        const C3dFace& f = faces[i];
        if (!usable(f)) continue;
        const C3dVector& p0 = points[f.vertex[0]];
        const C3dVector& p1 = points[f.vertex[1]];
        const C3dVector& p2 = points[f.vertex[2]];
        faceNormals[i] = UnitOrZero(Cross(p1 - p2, p0 - p2));
    }

    // Point-to-face adjacency in compressed rows: the faces of point p are
    // faceList[start[p] .. start[p + 1]), in face order and, inside a face, in
    // corner order (a face naming a point twice is listed twice).
    std::vector<uint32_t> start(pointCount + 1, 0);
    for (const C3dFace& f : faces)
        if (usable(f))
            for (int k = 0; k < 3; ++k) ++start[f.vertex[k] + 1];
    for (size_t p = 0; p < pointCount; ++p) start[p + 1] += start[p];
    std::vector<uint32_t> faceList(start[pointCount]);
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < faceCount; ++i)
        if (usable(faces[i]))
            for (int k = 0; k < 3; ++k) faceList[fill[faces[i].vertex[k]]++] = static_cast<uint32_t>(i);

    for (size_t i = 0; i < faceCount; ++i) {
        const C3dFace& f = faces[i];
        if (!usable(f)) continue;
        for (int k = 0; k < 3; ++k) {
            C3dVector sum = cornerNormals[i * 3 + k];
            const uint16_t p = f.vertex[k];
            for (uint32_t j = start[p]; j < start[p + 1]; ++j) {
                const C3dFace& g = faces[faceList[j]];
                for (int32_t s : f.smoothGroups)
                    if (HasGroup(g, s)) sum += faceNormals[faceList[j]];
            }
            const C3dVector n = UnitOrZero(sum);
            cornerNormals[i * 3 + k] = (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) ? faceNormals[i] : n;
        }
    }
}

void C3dMesh::Clear() {
    points.clear();
    faces.clear();
    tverts.clear();
    faceNormals.clear();
    cornerNormals.clear();
}
