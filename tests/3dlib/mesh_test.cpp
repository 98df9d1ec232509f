#include <gtest/gtest.h>

#include <cmath>

#include "3dlib/mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace {

C3dFace Face(uint16_t a, uint16_t b, uint16_t c, std::vector<int32_t> groups) {
    C3dFace f;
    f.vertex[0] = a;
    f.vertex[1] = b;
    f.vertex[2] = c;
    f.smoothGroups = std::move(groups);
    return f;
}

void ExpectVec(const C3dVector& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
}

// Two triangles sharing the edge (0, 0, 0)-(1, 0, 0): one in the z = 0 plane,
// one folded up into the y = 0 plane.
C3dMesh Hinge(std::vector<int32_t> g0, std::vector<int32_t> g1) {
    C3dMesh m;
    m.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.faces = {Face(0, 1, 2, std::move(g0)), Face(1, 0, 3, std::move(g1))};
    return m;
}

TEST(C3dMeshTest, SingleTriangle) {
    C3dMesh m;
    m.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.faces = {Face(0, 1, 2, {0})};
    m.ComputeNormals();
    ExpectVec(m.faceNormals[0], 0, 0, -1);
    for (int k = 0; k < 3; ++k) ExpectVec(m.cornerNormals[k], 0, 0, -1);
}

TEST(C3dMeshTest, SecondCallAddsToTheFirstCornerNormals) {
    C3dMesh m;
    m.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.faces = {Face(0, 1, 2, {0})};
    m.ComputeNormals();
    m.points[2] = {0, 0, 1};  // the face now faces (0, 1, 0)
    m.ComputeNormals();
    ExpectVec(m.faceNormals[0], 0, 1, 0);
    const float h = 1.0f / std::sqrt(2.0f);
    for (int k = 0; k < 3; ++k) ExpectVec(m.cornerNormals[k], 0, h, -h);
}

TEST(C3dMeshTest, SharedGroupSmoothsSharedPoints) {
    C3dMesh m = Hinge({1}, {1});
    m.ComputeNormals();
    ExpectVec(m.faceNormals[0], 0, 0, -1);
    ExpectVec(m.faceNormals[1], 0, -1, 0);
    const float h = 1.0f / std::sqrt(2.0f);
    ExpectVec(m.cornerNormals[0], 0, -h, -h);  // face 0, point 0 (shared)
    ExpectVec(m.cornerNormals[1], 0, -h, -h);  // face 0, point 1 (shared)
    ExpectVec(m.cornerNormals[2], 0, 0, -1);   // face 0, point 2 (own)
    ExpectVec(m.cornerNormals[5], 0, -1, 0);   // face 1, point 3 (own)
}

TEST(C3dMeshTest, DifferentGroupsKeepFaceNormals) {
    C3dMesh m = Hinge({1}, {2});
    m.ComputeNormals();
    for (int k = 0; k < 3; ++k) ExpectVec(m.cornerNormals[k], 0, 0, -1);
    for (int k = 3; k < 6; ++k) ExpectVec(m.cornerNormals[k], 0, -1, 0);
}

TEST(C3dMeshTest, NeighbourInTwoSharedGroupsCountsTwice) {
    C3dMesh m = Hinge({1, 2}, {1, 2});
    m.ComputeNormals();
    // Both faces count twice at the shared points: the same direction.
    const float h = 1.0f / std::sqrt(2.0f);
    ExpectVec(m.cornerNormals[0], 0, -h, -h);
    // Face 0 in groups 1 and 2, face 1 only in 2: face 0's corner sums
    // 2 x n0 + 1 x n1, face 1's corner sums n0 + n1.
    C3dMesh w = Hinge({1, 2}, {2});
    w.ComputeNormals();
    const float l = std::sqrt(5.0f);
    ExpectVec(w.cornerNormals[0], 0, -1 / l, -2 / l);
    ExpectVec(w.cornerNormals[3], 0, -h, -h);
}

TEST(C3dMeshTest, DegenerateInputsGetFiniteNormals) {
    C3dMesh m;
    m.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}};
    m.faces = {Face(0, 1, 2, {}),   // no smoothing group: its face normal
               Face(0, 1, 3, {5}),  // zero area: zero normal
               Face(0, 1, 9, {5})}; // a missing point: left out
    m.ComputeNormals();
    ExpectVec(m.cornerNormals[0], 0, 0, -1);
    for (const C3dVector& n : m.cornerNormals) {
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    }
    ExpectVec(m.faceNormals[1], 0, 0, 0);
    ExpectVec(m.cornerNormals[3], 0, 0, 0);
    EXPECT_FALSE(m.IndicesValid());
}

}  // namespace

namespace {
// A device buffer that tells when it is unlocked and released.
struct WatchedBuffer : platform::VertexBuffer {
    WatchedBuffer(std::vector<std::string>& events) : VertexBuffer(4, 32), events(events) {}
    ~WatchedBuffer() override { events.push_back("release"); }
    platform::HRESULT Unlock() override {
        events.push_back("unlock");
        return VertexBuffer::Unlock();
    }
    std::vector<std::string>& events;
};
}  // namespace

// A mesh's vertex buffer slot starts empty (no path fills it); a buffer it
// holds is unlocked when still locked and released with the mesh, and a
// copied mesh does not share it.
TEST(C3dMeshTest, VertexBufferSlotStartsEmptyAndReleasesWhatItHolds) {
    std::vector<std::string> events;
    {
        C3dMesh mesh;
        EXPECT_EQ(mesh.vertexBuffer.capacity, 0u);
        EXPECT_EQ(mesh.vertexBuffer.used, 0u);
        EXPECT_EQ(mesh.vertexBuffer.buffer, nullptr);
        mesh.vertexBuffer.buffer = std::make_unique<WatchedBuffer>(events);
        mesh.vertexBuffer.capacity = 4;
        void* data = nullptr;
        ASSERT_EQ(mesh.vertexBuffer.buffer->Lock(&data), platform::S_OK);
        const C3dMesh copy = mesh;
        EXPECT_EQ(copy.vertexBuffer.buffer, nullptr);
        EXPECT_EQ(copy.vertexBuffer.capacity, 0u);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"unlock", "release"}));
    std::vector<std::string> unlockedEvents;
    {
        VertexBufferSlot slot;
        slot.buffer = std::make_unique<WatchedBuffer>(unlockedEvents);
    }
    EXPECT_EQ(unlockedEvents, (std::vector<std::string>{"release"}));
}
