#pragma once
// A 3D device on the recording back end in a window of SDL's dummy video
// driver: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "3dlib/3ddevice.h"
#include "platform/directdraw.h"

class RecordingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetGraphicsBackend(platform::GraphicsBackend::Recording);
        platform::ResetRecordingDisplay();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        device_.ReleaseAll();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        platform::SetGraphicsBackend(platform::GraphicsBackend::OpenGL);
    }
    int32_t Open(uint32_t flags = 6) { return device_.Init(window_, nullptr, &platform::IID_IDirect3DHALDevice, nullptr, flags); }
    platform::RecordingRasterizer& Backend() { return *platform::GetRecordingDisplay().lastRasterizer; }

    SDL_Window* window_ = nullptr;
    C3dDevice device_;
};
