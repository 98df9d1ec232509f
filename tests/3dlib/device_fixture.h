#pragma once
// A 3D device on the recording back end in a window of SDL's dummy video
// driver: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "3dlib/3ddevice.h"
#include "platform/directdraw.h"
#include "platform/window.h"

class RecordingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetGraphicsBackend(platform::GraphicsBackend::Recording);
        platform::ResetRecordingDisplay();
        platform::WindowDesc desc;
        desc.width = 640;
        desc.height = 480;
        desc.visible = false;
        window_ = platform::CreateAppWindow(desc);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        device_.ReleaseAll();
        if (window_) platform::DestroyWindow(window_);
        platform::SetGraphicsBackend(platform::GraphicsBackend::OpenGL);
    }
    int32_t Open(uint32_t flags = 6) { return device_.Init(window_, nullptr, &platform::IID_IDirect3DHALDevice, nullptr, flags); }
    platform::RecordingRasterizer& Backend() { return *platform::GetRecordingDisplay().lastRasterizer; }

    platform::HWND window_ = nullptr;
    C3dDevice& device_ = g_3dDevice;  // the one device, released after every test
};
