#pragma once
// A back end that hashes the draw list of each frame: every batch the device
// hands it, in order, with the render and stage states in force, the
// textures, the batch's kind and counts, and its vertices and indices to the
// bit. Two ways of building the same frames (another seed-for-seed run, or a
// drawing pass split over workers) must give the same hash frame by frame.
//
// Textures count by the order they first appear in a frame, not by their
// addresses, which the allocator picks: a run with textures made afresh
// hashes alike, and each frame's hash stands without the frames before it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/d3ddevice.h"

class CRenderer;
class CView;

// A frame's drawing pass: the view's walk that queues on g_renderer what it
// sees. It draws no random numbers, so it may be run another way (split
// over workers) and must queue the same lists.
using DrawingPass = std::function<void(CView& view)>;
// The pass as the game mode runs it, on this thread alone.
void SerialDrawingPass(CView& view);
// The pass split over that many workers.
DrawingPass WorkerDrawingPass(int workers);

class DrawListHasher : public platform::RecordingRasterizer {
public:
    void Draw(const platform::DeviceState& state, const platform::DrawBatch& batch) override;

    // Starts a new frame's hash; the finished one is kept in FrameHashes.
    void StartFrame();
    // The hash of every frame finished or begun, the current one last.
    const std::vector<uint64_t>& FrameHashes() const { return frames_; }
    // Batches and merged client draws hashed since StartFrame.
    size_t FrameBatches() const { return frameBatches_; }
    size_t FramePrimitiveCalls() const { return framePrimitiveCalls_; }

private:
    void Fold(const void* data, size_t bytes);
    uint32_t TextureNumber(const platform::Texture* texture);

    std::vector<uint64_t> frames_;
    std::map<const platform::Texture*, uint32_t> textures_;
    size_t frameBatches_ = 0, framePrimitiveCalls_ = 0;
    platform::DrawBatch flat_;  // the batch being hashed, flattened
};

// A renderer that draws through a device to a DrawListHasher, with a screen
// of width x height, installed as g_renderer while it lives (the previous one
// comes back afterwards).
class HashedDevice {
public:
    HashedDevice(uint32_t width = 1024, uint32_t height = 768);
    ~HashedDevice();
    HashedDevice(const HashedDevice&) = delete;
    HashedDevice& operator=(const HashedDevice&) = delete;

    CRenderer& Renderer() { return *renderer_; }
    DrawListHasher& Hasher() { return *hasher_; }

private:
    std::shared_ptr<DrawListHasher> hasher_;
    std::unique_ptr<platform::RenderTargetSurface> target_;
    std::unique_ptr<platform::Direct3DDevice> device_;
    std::unique_ptr<CRenderer> renderer_;
    CRenderer* previous_;
    // Setting a screen size changes the screen scales: they come back too.
    float previousUiScale_;
    float previousSpriteScale_[2];
};
