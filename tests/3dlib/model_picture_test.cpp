// A small model drawn through the device on a real display (Xvfb with
// Mesa's software OpenGL) and read back from the back buffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include <cstdlib>
#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/instance.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "effect/weathermgr.h"
#include "platform/directdraw.h"
#include "platform/window.h"
#include "support/modelres_builder.h"
#include "support/realglscene.h"

namespace {

using namespace platform;

class ModelPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(scene_.Open());
        renderer_ = scene_.Renderer();
        InitTrigTables();
    }
    void TearDown() override {
        scene_.Close();
        CWeatherMgr::DestroyInstance();
    }

    uint32_t Pixel(int x, int y) { return RealGlScene::BackBufferPixel(x, y); }

    RealGlScene scene_;
    CRenderer* renderer_ = nullptr;
};

TEST_F(ModelPictureTest, ALitTexturedModelCoversItsScreenArea) {
    // A square of two triangles, 20 units wide, with a texture whose left
    // half is red and right half blue, drawn 150 units in front of the camera.
    CTexture texture(64, 64, 0);
    std::vector<uint32_t> picture(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture[y * 64 + x] = x < 32 ? 0xFFFF0000u : 0xFF0000FFu;
    texture.Update(0, 0, 64, 64, picture.data(), false, 0);

    auto model = MakeModelResV1(2);
    std::vector<C3dTVert> tverts = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}};
    C3dNodeResV1& node = AddModelNodeV1(
        *model, "square", nullptr,
        MakeModelMesh({{-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}, {10, 10, 0}},
                      {MakeModelFace(0, 1, 2, 0, 1), MakeModelFace(1, 3, 2, 0, 1)}, tverts));
    node.textures.push_back(&texture);

    C3dActorV1 instance;
    instance.SetPosition({0, 10, 150});  // the centring offset lifts the square's top onto the position
    ASSERT_TRUE(instance.Create(model.get()));
    ASSERT_TRUE(CWeatherMgr::CreateInstance());
    g_weatherMgr->lightMapOff = false;
    // Full ambient light: the texture's own colours.
    instance.SetLight({0, 0, -1}, {0, 0, 0}, {1, 1, 1});

    renderer_->m_backgroundColor = 0xFF00FF00u;
    renderer_->ClearBackground();
    g_3dDevice.ClearZBuffer();
    instance.Render(C3dMatrix::Identity(), true);
    ASSERT_TRUE(renderer_->DrawScene());

    // The square spans the middle of the screen: red on the left, blue on the
    // right, background around it.
    const uint32_t left = Pixel(320 - 20, 240);
    const uint32_t right = Pixel(320 + 20, 240);
    EXPECT_GT(left >> 16 & 0xFF, 200u) << std::hex << left;
    EXPECT_LT(left & 0xFF, 60u) << std::hex << left;
    EXPECT_GT(right & 0xFF, 200u) << std::hex << right;
    EXPECT_LT(right >> 16 & 0xFF, 60u) << std::hex << right;
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(Pixel(634, 474), 0x00FF00u);
}

}  // namespace
