/*
 * Folds the draw calls of each frame into one running 64-bit hash. HashedDevice links a renderer
 * through a device to the hasher and installs it as g_renderer; a drawing pass then runs a view
 * against it, and the batches that reach Draw go into the newest entry of the frame list.
 * StartFrame must come before each frame's draws, or they add to the hash of the frame before.
 */
#include "support/draw_list_hash.h"

#include "3dlib/renderer.h"
#include "3dlib/view.h"

namespace {
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;
}  // namespace

void SerialDrawingPass(CView& view) {
    // The worker count is set on the renderer in each pass, so a count left by an earlier pass
    // does not decide this one.
    g_renderer->SetDrawWorkers(1);
    view.OnProcess();
}

DrawingPass WorkerDrawingPass(int workers) {
    return [workers](CView& view) {
        g_renderer->SetDrawWorkers(workers);
        view.OnProcess();
    };
}

void DrawListHasher::StartFrame() {
    frames_.push_back(kFnvOffset);
    textures_.clear();
    frameBatches_ = 0;
    framePrimitiveCalls_ = 0;
}

void DrawListHasher::Draw(const platform::DeviceState& state, const platform::DrawBatch& batch) {
    RecordingRasterizer::Draw(state, batch);
    // A draw before the first StartFrame still counts, in a frame of its own.
    if (frames_.empty()) StartFrame();
    Fold(state.render.data(), sizeof(state.render));
    Fold(state.stage.data(), sizeof(state.stage));
    // Empty slots are folded too, as 0, so the slot counts as well as the texture: a new texture
    // in the first of two slots folds 1, 0 and in the second 0, 1.
    for (const platform::Texture* texture : state.texture) {
        const uint32_t number = TextureNumber(texture);
        Fold(&number, sizeof number);
    }
    // The vertices' values, not where they lie: kept and own pieces hash as
    // the one array of batch vertices they read as.
    platform::FlattenBatch(batch, flat_);
    // The counts go in ahead of the arrays, so the split between vertices and indices is part of
    // the hash and not just their joined bytes.
    const uint32_t head[] = {static_cast<uint32_t>(flat_.kind), flat_.primitiveCalls,
                             static_cast<uint32_t>(flat_.vertices.size()), static_cast<uint32_t>(flat_.indices.size())};
    Fold(head, sizeof head);
    Fold(flat_.vertices.data(), flat_.vertices.size() * sizeof(platform::BatchVertex));
    Fold(flat_.indices.data(), flat_.indices.size() * sizeof(uint32_t));
    ++frameBatches_;
    framePrimitiveCalls_ += batch.primitiveCalls;
}

// 64-bit FNV-1a: every byte counts, and the order of the bytes too.
void DrawListHasher::Fold(const void* data, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t hash = frames_.back();
    for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * kFnvPrime;
    frames_.back() = hash;
}

uint32_t DrawListHasher::TextureNumber(const platform::Texture* texture) {
    if (!texture) return 0;
    // The size is read before the insertion, so the first texture gets 1 and the next 2, leaving 0
    // for no texture. A known texture keeps its number, since try_emplace does not overwrite.
    return textures_.try_emplace(texture, static_cast<uint32_t>(textures_.size() + 1)).first->second;
}

// The old renderer and scales are saved in the initializer list because SetSize in the body
// changes the scales.
HashedDevice::HashedDevice(uint32_t width, uint32_t height)
    : hasher_(std::make_shared<DrawListHasher>()),
      previous_(g_renderer),
      previousUiScale_(g_uiScale),
      previousSpriteScale_{g_spriteScale[0], g_spriteScale[1]} {
    hasher_->CreateTargets(width, height, 16);
    target_ = std::make_unique<platform::RenderTargetSurface>(width, height, platform::DDSCAPS_3DDEVICE, hasher_);
    device_ = std::make_unique<platform::Direct3DDevice>(hasher_, target_.get(), platform::D3DDEVICEDESC7{});
    renderer_ = std::make_unique<CRenderer>(nullptr, 4);
    renderer_->SetSize(static_cast<int>(width), static_cast<int>(height));
    renderer_->m_device = device_.get();
    g_renderer = renderer_.get();
}

HashedDevice::~HashedDevice() {
    // The global is put back before the renderer is destroyed, so it never points at a dead one.
    // The renderer then goes before the device it holds by raw pointer, and the device before its
    // target.
    g_renderer = previous_;
    g_uiScale = previousUiScale_;
    g_spriteScale[0] = previousSpriteScale_[0];
    g_spriteScale[1] = previousSpriteScale_[1];
    renderer_.reset();
    device_.reset();
    target_.reset();
}
