#pragma once
// A texture manager and a renderer without a device, so tests can look at
// the screen quads that drawing code queues.
#include <gtest/gtest.h>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "support/recording_renderer.h"

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CTexMgr::CreateInstance()); }
    void TearDown() override { CTexMgr::DestroyInstance(); }
    const std::vector<KeyedPrim>& Overlay() const { return renderer_->GetList(RenderList::Overlay); }
    ScopedRecordingRenderer renderer_{640, 480};
};
