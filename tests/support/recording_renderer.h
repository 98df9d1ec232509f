#pragma once
// A renderer without a device, installed as g_renderer for as long as the
// helper lives: drawing code queues its primitives on it, and the test reads
// them back from its lists. The previous renderer comes back afterwards, and so
// do the screen scales that setting a size changes.
#include <memory>

class CRenderer;

class ScopedRecordingRenderer {
public:
    // pixelFormat as CRenderer takes it; no screen size is set.
    explicit ScopedRecordingRenderer(int pixelFormat = 4);
    // With the screen size set (CRenderer::SetSize).
    ScopedRecordingRenderer(int width, int height, int pixelFormat = 4);
    ~ScopedRecordingRenderer();
    ScopedRecordingRenderer(const ScopedRecordingRenderer&) = delete;
    ScopedRecordingRenderer& operator=(const ScopedRecordingRenderer&) = delete;

    CRenderer& operator*() const { return *renderer_; }
    CRenderer* operator->() const { return renderer_.get(); }
    CRenderer* get() const { return renderer_.get(); }

private:
    CRenderer* previous_;
    float previousUiScale_;
    float previousSpriteScale_[2];
    std::unique_ptr<CRenderer> renderer_;
};
