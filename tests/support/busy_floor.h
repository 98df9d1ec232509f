#pragma once
// The floor of a busy frame's drawing: the frame's own draw list written
// once, by the least code that can write it. Its shape is read off the list
// the device hands its back end (how many vertices of each size, how many
// indices, how many of the vertices are classic quads drawn as two
// triangles); the floor then projects as many corners through the view as
// the renderer projects a vertex, and writes each vertex once, built in
// registers, in the layout the renderer's stream holds (32 bytes, 40 with a
// second coordinate set), with the indices beside them. Its arithmetic is
// the renderer's (CRenderer::ProjectVertex), bit for bit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/matrix.h"
#include "platform/d3ddevice.h"

class C3dMatrix;
class CRenderer;

namespace busyfloor {

// What a frame's draw list holds.
struct DrawListShape {
    size_t vertices = 0;      // 32-byte vertices, those of the pairs among them
    size_t wideVertices = 0;  // 40-byte vertices
    size_t indices = 0;
    // Unindexed triangles drawn in pairs that share an edge (a classic quad):
    // six vertices of four corners.
    size_t pairs = 0;

    size_t Vertices() const { return vertices + wideVertices; }
    size_t Bytes() const { return vertices * 32 + wideVertices * 40 + indices * sizeof(uint32_t); }
    // The corners a floor projects: a pair's four, every other vertex one.
    size_t Corners() const { return Vertices() - 2 * pairs; }
    // Adds a batch's pieces as the back end receives them.
    void Add(const platform::DrawBatch& batch);
};

// A back end that only reads the shape of each frame's draw list.
class ShapeRecorder : public platform::RecordingRasterizer {
public:
    void Draw(const platform::DeviceState& state, const platform::DrawBatch& batch) override;
    void StartFrame() { shape_ = {}; }
    const DrawListShape& Shape() const { return shape_; }

private:
    DrawListShape shape_;
};

enum class Stores { Ordinary, Streaming };
// The widest the processor has (AVX2: eight quads at a time) or SSE2 (four);
// both write the same bytes.
enum class Path { Widest, Sse2 };
bool HasWidePath();

class FloorList {
public:
    // Quads standing among the busy world's actors: the pairs' first, then
    // the quads that give the other 32-byte vertices four at a time, then
    // those of the 40-byte ones.
    explicit FloorList(const DrawListShape& shape);

    void Write(const C3dMatrix& view, const CRenderer& renderer, Stores stores, Path path = Path::Widest);

    size_t VertexCount() const { return shape_.Vertices(); }
    size_t Bytes() const { return shape_.Bytes(); }
    size_t Corners() const { return shape_.Corners(); }
    // Vertex i of the 32-byte ones written (the pairs' six a quad first,
    // then four a quad) and of the 40-byte ones, and the world point it was
    // projected from; index i.
    platform::BatchVertex NarrowVertex(size_t i) const;
    platform::BatchVertex WideVertex(size_t i) const;
    C3dVector NarrowPoint(size_t i) const;
    C3dVector WidePoint(size_t i) const;
    uint32_t Index(size_t i) const { return indices_[i]; }

private:
    // A vertex slot, aligned for whole-register and streaming stores.
    struct alignas(32) Slot {
        float f[8];
    };
    C3dVector Corner(size_t quad, int corner) const;

    DrawListShape shape_;
    size_t pairQuads_ = 0, stripQuads_ = 0, wideQuads_ = 0;
    // Per quad, padded to whole groups of eight: centre, half axes, colour.
    std::vector<float> cx_, cy_, cz_, ax_, ay_, az_, bx_, by_, bz_;
    std::vector<uint32_t> colour_;
    std::vector<Slot> pairSlots_, stripSlots_;  // padded to whole groups
    std::vector<uint8_t> wide_;                 // 40 bytes a vertex, padded
    std::vector<uint32_t> indices_;
};

}  // namespace busyfloor
