/*
 * Swaps g_renderer for a renderer of its own and restores it with the scale globals on
 * destruction, so nested helpers must end in reverse order.
 */
#include "support/recording_renderer.h"

#include "3dlib/renderer.h"

ScopedRecordingRenderer::ScopedRecordingRenderer(int pixelFormat)
    : previous_(g_renderer),
      previousUiScale_(g_uiScale),
      previousSpriteScale_{g_spriteScale[0], g_spriteScale[1]},
      renderer_(std::make_unique<CRenderer>(nullptr, pixelFormat)) {
    g_renderer = renderer_.get();
}

ScopedRecordingRenderer::ScopedRecordingRenderer(int width, int height, int pixelFormat)
    : ScopedRecordingRenderer(pixelFormat) {
    // The constructor delegated to has already saved the scales by now.
    renderer_->SetSize(width, height);
}

ScopedRecordingRenderer::~ScopedRecordingRenderer() {
    g_renderer = previous_;
    g_uiScale = previousUiScale_;
    g_spriteScale[0] = previousSpriteScale_[0];
    g_spriteScale[1] = previousSpriteScale_[1];
}
