#pragma once
// The triangle mesh of one model node, with one normal per face and one
// smoothed normal per face corner.
#include <cstdint>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/vertexbufferslot.h"

struct C3dFace {
    uint16_t vertex[3] = {0, 0, 0};    // point index of corners 0, 1, 2
    uint16_t tvertex[3] = {0, 0, 0};   // texture-vertex index of each corner
    uint16_t textureIndex = 0;         // into the node's texture list
    int32_t twoSided = 0;              // 1 = drawn from both sides
    std::vector<int32_t> smoothGroups;
};

struct C3dTVert {
    uint32_t color = 0;  // per-corner lighting modifier
    float u = 0.0f;
    float v = 0.0f;
};

class C3dMesh {
public:
    std::vector<C3dVector> points;
    std::vector<C3dFace> faces;
    std::vector<C3dTVert> tverts;
    std::vector<C3dVector> faceNormals;    // one per face
    std::vector<C3dVector> cornerNormals;  // three per face: corners 0, 1, 2
    VertexBufferSlot vertexBuffer;         // stays empty: the faces draw from the vertices above

    int32_t PointCount() const { return static_cast<int32_t>(points.size()); }
    int32_t FaceCount() const { return static_cast<int32_t>(faces.size()); }
    int32_t TVertCount() const { return static_cast<int32_t>(tverts.size()); }

    // True when every face names existing points and, when the mesh has
    // texture vertices, existing texture vertices (a mesh without them
    // draws every corner alike and never reads the indices).
    bool IndicesValid() const;

    // Builds the face normals and the corner normals. A corner sums the
    // normals of the faces that use its point and share a smoothing group with
    // its face (a neighbour sharing two groups counts twice). The faces that
    // use each point are found through a point-to-face adjacency, so the cost
    // grows linearly with the faces.
    //
    // Defined results where the sum has no direction: a zero-area face gets
    // the zero normal, and a corner whose sum is zero (no smoothing group, or
    // only zero-area neighbours) takes its own face's normal.
    //
    // The face normals are computed anew each call; the corner sums are
    // added to the corner normals already there, so a second call on the
    // same mesh builds on the first result.
    void ComputeNormals();

    void Clear();
};
