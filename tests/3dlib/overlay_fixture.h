#pragma once
// A texture manager and a renderer without a device, so tests can look at
// the screen quads that drawing code queues.
#include <gtest/gtest.h>

#include <memory>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CTexMgr::CreateInstance());
        renderer_ = std::make_unique<CRenderer>(nullptr, 4);
        renderer_->SetSize(640, 480);
        g_renderer = renderer_.get();
    }
    void TearDown() override {
        g_renderer = nullptr;
        CTexMgr::DestroyInstance();
    }
    const std::vector<KeyedPrim>& Overlay() const { return renderer_->GetList(RenderList::Overlay); }
    std::unique_ptr<CRenderer> renderer_;
};
