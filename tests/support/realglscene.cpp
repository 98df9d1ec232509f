#include "support/realglscene.h"

#include <SDL.h>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "platform/directdraw.h"

using namespace platform;

::testing::AssertionResult RealGlScene::Open() {
    open_ = true;
    leakCheckOff_ = std::make_unique<ScopedLeakCheckOff>();
    if (!UseRealDisplay()) return ::testing::AssertionFailure() << "no real display: " << SDL_GetError();
    SetGraphicsBackend(GraphicsBackend::OpenGL);
    WindowDesc desc;
    desc.width = 640;
    desc.height = 480;
    desc.visible = false;
    window_ = CreateAppWindow(desc);
    if (!window_) return ::testing::AssertionFailure() << "no window: " << SDL_GetError();
    if (g_3dDevice.Init(window_, nullptr, &IID_IDirect3DHALDevice, nullptr, 6) != 0)
        return ::testing::AssertionFailure() << "the device did not open";
    renderer_ = g_3dDevice.CreateRenderer();
    if (!renderer_) return ::testing::AssertionFailure() << "no renderer";
    saved_ = g_renderer;
    g_renderer = renderer_;
    return ::testing::AssertionSuccess();
}

void RealGlScene::Close() {
    if (!open_) return;
    open_ = false;
    if (renderer_) {
        g_renderer = saved_;
        g_3dDevice.DeleteRenderer(renderer_);
        renderer_ = nullptr;
    }
    g_3dDevice.ReleaseAll();
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    leakCheckOff_.reset();
}
