// The OpenGL back end on a real display (Xvfb with Mesa's software OpenGL):
// pixels drawn, read back and shown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/directdraw.h"
#include "platform/swappacing.h"
#include "support/realdisplay.h"


using namespace platform;

namespace {

struct GlVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};

class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        // Mesa's driver keeps small allocations to the end of the process;
        // this layer's own memory is checked by the recording back-end tests.
        leakCheckOff_ = std::make_unique<ScopedLeakCheckOff>();
        // One connection to the display per process: other tests may have
        // started SDL's video on the dummy driver, so switch it over once.
        ASSERT_TRUE(UseRealDisplay()) << SDL_GetError();
        window_ = SDL_CreateWindow("gl", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SetGraphicsBackend(GraphicsBackend::OpenGL);
        ASSERT_EQ(DirectDraw::Create(nullptr, &dd_), S_OK);
        ASSERT_EQ(dd_->SetCooperativeLevel(window_, DDSCL_NORMAL), S_OK);
        DDSURFACEDESC2 desc;
        desc.caps = DDSCAPS_PRIMARYSURFACE;
        ASSERT_EQ(dd_->CreateSurface(desc, &primary_), S_OK);
        desc.width = 640;
        desc.height = 480;
        desc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
        ASSERT_EQ(dd_->CreateSurface(desc, &back_), S_OK);
        desc.caps = DDSCAPS_ZBUFFER;
        desc.format.flags = DDPF_ZBUFFER;
        desc.format.bitCount = 16;
        ASSERT_EQ(dd_->CreateSurface(desc, &z_), S_OK);
        ASSERT_EQ(dd_->AttachDepthBuffer(back_.get(), z_.get()), S_OK);
        ASSERT_EQ(dd_->CreateDevice(IID_IDirect3DHALDevice, back_.get(), &device_), S_OK);
        device_->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
        device_->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
        device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }
    void TearDown() override {
        device_.reset();
        z_.reset();
        back_.reset();
        primary_.reset();
        dd_.reset();
        if (window_) SDL_DestroyWindow(window_);
        // Video stays up: unloading the OpenGL driver would hide what it keeps.
        leakCheckOff_.reset();
    }

    // A screen-aligned quad from (x0, y0) to (x1, y1) as a strip.
    void Quad(float x0, float y0, float x1, float y1, uint32_t diffuse, uint32_t specular = 0xFF000000u,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, float z = 0.5f) {
        const GlVertex v[4] = {{x0, y0, z, 1.0f, diffuse, specular, u0, v0},
                             {x1, y0, z, 1.0f, diffuse, specular, u1, v0},
                             {x0, y1, z, 1.0f, diffuse, specular, u0, v1},
                             {x1, y1, z, 1.0f, diffuse, specular, u1, v1}};
        device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, v, 4, 0);
    }
    uint32_t Pixel(int x, int y) {
        DDSURFACEDESC2 desc;
        EXPECT_EQ(back_->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY), S_OK);
        const uint32_t p = static_cast<uint32_t*>(desc.surface)[y * (desc.pitch / 4) + x];
        back_->Unlock();
        return p & 0x00FFFFFFu;
    }

    std::unique_ptr<ScopedLeakCheckOff> leakCheckOff_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<DirectDraw> dd_;
    std::unique_ptr<Surface> primary_, back_, z_;
    std::unique_ptr<Direct3DDevice> device_;
};

::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GlDeviceTest, ClearOverlayBlendAndShow) {
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    EXPECT_EQ(Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(Pixel(639, 479), 0x0000FFu);

    // A textured overlay quad: a 2 x 2 texture scaled up, point sampled.
    Texture texture(2, 2, ArgbPixelFormat());
    const uint32_t texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFFFFFFFFu, 0xFF000000u};
    DDSURFACEDESC2 desc;
    ASSERT_EQ(texture.Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
    for (int i = 0; i < 4; ++i)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.surface) + (i / 2) * desc.pitch)[i % 2] = texels[i];
    texture.Unlock();
    device_->BeginScene();
    device_->SetTexture(0, &texture);
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_POINT);
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
    Quad(100, 100, 140, 140, 0xFFFFFFFFu);
    // A blended quad: half-transparent red over the blue background.
    device_->SetTexture(0, nullptr);
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Quad(300, 300, 340, 340, 0x80FF0000u);
    device_->EndScene();

    EXPECT_EQ(Pixel(105, 105), 0xFF0000u);
    EXPECT_EQ(Pixel(135, 105), 0x00FF00u);
    EXPECT_EQ(Pixel(105, 135), 0xFFFFFFu);
    EXPECT_EQ(Pixel(135, 135), 0x000000u);
    EXPECT_TRUE(Near(Pixel(320, 320), 0x80007Fu));
    EXPECT_EQ(Pixel(299, 320), 0x0000FFu);

    // Shown, the frame stays in the back buffer.
    RECT all{0, 0, 640, 480};
    ASSERT_EQ(dd_->Present(back_.get(), all, all), S_OK);
    EXPECT_EQ(Pixel(105, 105), 0xFF0000u);
    EXPECT_TRUE(Near(Pixel(320, 320), 0x80007Fu));
}

// Frames shown one after another through the filter that keeps repeated
// frames: a frame that differs is drawn again only where it changed, and the
// target then holds exactly the new frame, blending and depth included.
TEST_F(GlDeviceTest, AChangedFrameIsDrawnOnlyWhereItChangedAndShowsTheNewFrame) {
    RECT all{0, 0, 640, 480};
    auto frame = [&](float redLeft, uint32_t greenColour) {
        device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
        device_->BeginScene();
        device_->SetTexture(0, nullptr);
        device_->SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
        device_->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 1);
        device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        Quad(redLeft, 10, redLeft + 20, 30, 0xFFFF0000u, 0xFF000000u, 0, 0, 1, 1, 0.2f);
        Quad(100, 100, 120, 120, 0xFF00FF00u);
        // Half-transparent white over both, behind the red quad's depth.
        device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
        device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
        Quad(0, 0, 640, 480, greenColour, 0xFF000000u, 0, 0, 1, 1, 0.5f);
        device_->EndScene();
        ASSERT_EQ(dd_->Present(back_.get(), all, all), S_OK);
    };
    frame(10, 0x80FFFFFFu);
    EXPECT_EQ(Pixel(20, 20), 0xFF0000u);
    EXPECT_TRUE(Near(Pixel(110, 110), 0x7FFF7Fu));
    frame(10, 0x80FFFFFFu);  // the same frame, not drawn
    frame(40, 0x80FFFFFFu);  // the red quad moved
    EXPECT_TRUE(Near(Pixel(20, 20), 0x7F7FFFu)) << "where it stood: the background under the white";
    EXPECT_EQ(Pixel(50, 20), 0xFF0000u);
    EXPECT_TRUE(Near(Pixel(110, 110), 0x7FFF7Fu));
    EXPECT_TRUE(Near(Pixel(600, 400), 0x7F7FFFu));
    frame(40, 0x40FFFFFFu);  // the screen-wide quad changed: all of it again
    EXPECT_TRUE(Near(Pixel(600, 400), 0x3F3FFFu, 3));
    EXPECT_TRUE(Near(Pixel(110, 110), 0x3FFF3Fu, 3));
    EXPECT_EQ(Pixel(50, 20), 0xFF0000u);
}

TEST_F(GlDeviceTest, PixelCentresAreWholeCoordinates) {
    // Direct3D's pixel (i, j) has its centre at (i, j): a quad from (10, 20)
    // to (12, 22) covers exactly the pixels 10..11 and 20..21.
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device_->BeginScene();
    device_->SetTexture(0, nullptr);
    Quad(10, 20, 12, 22, 0xFFFFFFFFu);
    device_->EndScene();
    for (int y = 19; y <= 22; ++y) {
        for (int x = 9; x <= 12; ++x) {
            const bool inside = x >= 10 && x <= 11 && y >= 20 && y <= 21;
            EXPECT_EQ(Pixel(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST_F(GlDeviceTest, CheckerMapsOneTexelToOnePixel) {
    // A 4 x 4 checker of 2 x 2 blocks, linearly filtered, with texel centres
    // on pixel centres (half a texel in): every pixel is pure black or white.
    Texture checker(4, 4, ArgbPixelFormat());
    DDSURFACEDESC2 desc;
    ASSERT_EQ(checker.Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.surface) + y * desc.pitch)[x] =
                ((x >= 2) != (y >= 2)) ? 0xFFFFFFFFu : 0xFF000000u;
    checker.Unlock();
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080u, 1.0f, 0);
    device_->BeginScene();
    device_->SetTexture(0, &checker);
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
    Quad(40, 40, 44, 44, 0xFFFFFFFFu, 0xFF000000u, 0.5f / 4, 0.5f / 4, 4.5f / 4, 4.5f / 4);
    device_->EndScene();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(40 + x, 40 + y), ((x >= 2) != (y >= 2)) ? 0xFFFFFFu : 0u) << x << "," << y;
}

// Texels that land on pixel centres one to one show as they are, linearly
// filtered or not, wrapped or not; half a texel off, neighbours blend.
TEST_F(GlDeviceTest, TexelsOnPixelCentresShowUnblendedAndOffCentreOnesBlend) {
    constexpr int kSize = 16;
    Texture noise(kSize, kSize, ArgbPixelFormat());
    DDSURFACEDESC2 desc;
    ASSERT_EQ(noise.Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
    uint32_t seed = 12345;
    std::vector<uint32_t> texels(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            seed = seed * 1664525u + 1013904223u;
            texels[y * kSize + x] = 0xFF000000u | (seed >> 8);
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.surface) + y * desc.pitch)[x] = texels[y * kSize + x];
        }
    }
    noise.Unlock();
    auto texel = [&](int x, int y) { return texels[(y % kSize) * kSize + (x % kSize)] & 0x00FFFFFFu; };
    struct Case {
        const char* name;
        uint32_t filter;        // magnification (minification alike)
        float x0, y0, span;     // the quad: from (x0, y0), span pixels wide and high
        float uv0, uv1;         // texture coordinates at its corners
        int firstX, firstY;     // the pixel showing texel (0, 0)
    };
    const Case cases[] = {
        {"corners on pixel corners, linear", D3DTFG_LINEAR, 40.5f, 40.5f, 16, 0, 1, 41, 41},
        {"corners on pixel corners, point", D3DTFG_POINT, 40.5f, 40.5f, 16, 0, 1, 41, 41},
        {"half a texel in, linear", D3DTFG_LINEAR, 100, 40, 16, 0.5f / kSize, 16.5f / kSize, 100, 40},
        {"repeated twice, linear", D3DTFG_LINEAR, 160.5f, 40.5f, 32, 0, 2, 161, 41},
    };
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device_->BeginScene();
    device_->SetTexture(0, &noise);
    device_->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_WRAP);
    for (const Case& c : cases) {
        device_->SetTextureStageState(0, D3DTSS_MAGFILTER, c.filter);
        device_->SetTextureStageState(0, D3DTSS_MINFILTER, c.filter == D3DTFG_POINT ? D3DTFN_POINT : D3DTFN_LINEAR);
        Quad(c.x0, c.y0, c.x0 + c.span, c.y0 + c.span, 0xFFFFFFFFu, 0xFF000000u, c.uv0, c.uv0, c.uv1, c.uv1);
    }
    // Half a texel off: every pixel lies between two texel centres.
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    Quad(300, 40, 316, 56, 0xFFFFFFFFu, 0xFF000000u, 0, 0.5f / kSize, 1, 16.5f / kSize);
    device_->EndScene();
    for (const Case& c : cases) {
        const int span = static_cast<int>(c.span);
        for (int y = 0; y < span; ++y)
            for (int x = 0; x < span; ++x)
                ASSERT_EQ(Pixel(c.firstX + x, c.firstY + y), texel(x, y)) << c.name << " at " << x << "," << y;
    }
    auto mean = [](uint32_t a, uint32_t b) {
        uint32_t m = 0;
        for (int shift = 0; shift < 24; shift += 8) m |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
        return m;
    };
    EXPECT_TRUE(Near(Pixel(305, 47), mean(texel(4, 7), texel(5, 7))));
}

// A texture written again shows what it holds now, whether the write
// changed its pixels or put back the ones it had.
TEST_F(GlDeviceTest, ATextureWrittenAgainShowsWhatItHoldsNow) {
    Texture texture(4, 4, ArgbPixelFormat());
    auto fill = [&](uint32_t argb) {
        DDSURFACEDESC2 desc;
        ASSERT_EQ(texture.Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.surface) + y * desc.pitch)[x] = argb;
        texture.Unlock();
    };
    auto drawn = [&] {
        device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        device_->BeginScene();
        device_->SetTexture(0, &texture);
        Quad(0, 0, 8, 8, 0xFFFFFFFFu);
        device_->EndScene();
        return Pixel(4, 4);
    };
    const uint32_t writes[] = {0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u, 0xFF0000FFu};
    for (const uint32_t argb : writes) {
        fill(argb);
        EXPECT_EQ(drawn(), argb & 0x00FFFFFFu);
    }
}

// A texture drawn much smaller than it is samples the lower levels of its
// mip-map chain when the stage's mip filter asks for them, and only its top
// level without one.
TEST_F(GlDeviceTest, AMinifiedTextureSamplesItsMipChainOnlyWithAMipFilter) {
    Texture texture(64, 64, ArgbPixelFormat(), 7);
    ASSERT_EQ(texture.MipLevelCount(), 7u);
    for (Texture* level = &texture; level; level = level->MipLevelBelow())
        ASSERT_EQ(level->ColorFill(nullptr, level == &texture ? 0xFFFF0000u : 0xFF00FF00u), S_OK);
    struct Case {
        uint32_t mipFilter;
        uint32_t shown;
    } cases[] = {{D3DTFP_NONE, 0xFF0000u}, {D3DTFP_POINT, 0x00FF00u}, {D3DTFP_LINEAR, 0x00FF00u}};
    for (const Case& c : cases) {
        device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        device_->BeginScene();
        device_->SetTexture(0, &texture);
        device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
        device_->SetTextureStageState(0, D3DTSS_MIPFILTER, c.mipFilter);
        Quad(0, 0, 8, 8, 0xFFFFFFFFu);
        device_->EndScene();
        EXPECT_TRUE(Near(Pixel(4, 4), c.shown)) << "mip filter " << c.mipFilter;
    }
    device_->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
    device_->SetTexture(0, nullptr);
}

// Blending by source alpha over a blue target: where every fragment's alpha
// is 1 the source shows as it is; a translucent texel, vertex colour or
// texture factor, or an alpha turned into its complement, mixes.
TEST_F(GlDeviceTest, BlendingBySourceAlphaShowsOpaqueSourcesAsTheyAreAndMixesTheRest) {
    auto filled = [](uint32_t argb) {
        auto texture = std::make_unique<Texture>(4, 4, ArgbPixelFormat());
        DDSURFACEDESC2 desc;
        EXPECT_EQ(texture->Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.surface) + y * desc.pitch)[x] = argb;
        texture->Unlock();
        return texture;
    };
    const auto opaque = filled(0xFFC08040u), translucent = filled(0x80FFFFFFu);
    struct Case {
        const char* name;
        Texture* texture;
        uint32_t diffuse, alphaOp, alphaArg1;
        uint32_t expected;
        int tolerance;
    };
    const Case cases[] = {
        {"opaque texture and colour", opaque.get(), 0xFFFFFFFFu, D3DTOP_MODULATE, D3DTA_TEXTURE, 0xC08040u, 0},
        {"translucent texture", translucent.get(), 0xFFFFFFFFu, D3DTOP_MODULATE, D3DTA_TEXTURE, 0x8080FFu, 2},
        {"translucent vertex colour", opaque.get(), 0x80FFFFFFu, D3DTOP_MODULATE, D3DTA_TEXTURE, 0x6040A0u, 2},
        {"complement of an opaque alpha", opaque.get(), 0xFFFFFFFFu, D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT,
         0x0000FFu, 0},
        {"translucent texture factor", opaque.get(), 0xFFFFFFFFu, D3DTOP_SELECTARG1, D3DTA_TFACTOR, 0x6040A0u, 2},
    };
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    device_->BeginScene();
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_TEXTUREFACTOR, 0x80FFFFFFu);
    float x = 0;
    for (const Case& c : cases) {
        device_->SetTexture(0, c.texture);
        device_->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
        device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.alphaArg1);
        Quad(x, 0, x + 8, 8, c.diffuse);
        x += 20;
    }
    device_->EndScene();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(Near(Pixel(static_cast<int>(i) * 20 + 4, 4), cases[i].expected, cases[i].tolerance)) << cases[i].name;
}

// Direct3D culls by the winding seen on the screen (rows counting down).
TEST_F(GlDeviceTest, CullingFollowsTheWindingOnTheScreen) {
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device_->BeginScene();
    device_->SetTexture(0, nullptr);
    // Quad(x0, .., x1, ..) winds clockwise on the screen; from x1 to x0, counter-clockwise.
    device_->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
    Quad(0, 0, 10, 10, 0xFFFF0000u);
    Quad(30, 0, 20, 10, 0xFFFF0000u);
    device_->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CW);
    Quad(40, 0, 50, 10, 0xFF00FF00u);
    Quad(70, 0, 60, 10, 0xFF00FF00u);
    device_->EndScene();
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(25, 5), 0u);
    EXPECT_EQ(Pixel(45, 5), 0u);
    EXPECT_EQ(Pixel(65, 5), 0x00FF00u);
}

TEST_F(GlDeviceTest, FogFactorZeroShowsTheFogColour) {
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device_->BeginScene();
    device_->SetTexture(0, nullptr);
    device_->SetRenderState(D3DRENDERSTATE_FOGENABLE, 1);
    device_->SetRenderState(D3DRENDERSTATE_FOGCOLOR, 0xFF00FF00u);
    Quad(0, 0, 10, 10, 0xFFFF0000u, 0x00000000u);   // fully fogged
    Quad(20, 0, 30, 10, 0xFFFF0000u, 0xFF000000u);  // no fog
    Quad(40, 0, 50, 10, 0xFFFF0000u, 0x80000000u);  // half
    device_->EndScene();
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(Pixel(25, 5), 0xFF0000u);
    EXPECT_TRUE(Near(Pixel(45, 5), 0x807F00u));
}

TEST_F(GlDeviceTest, DepthAndAlphaTest) {
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device_->BeginScene();
    device_->SetTexture(0, nullptr);
    device_->SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
    device_->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    Quad(0, 0, 20, 20, 0xFFFF0000u, 0xFF000000u, 0, 0, 1, 1, 0.25f);
    Quad(10, 0, 30, 20, 0xFF00FF00u, 0xFF000000u, 0, 0, 1, 1, 0.75f);  // behind
    device_->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, 1);
    device_->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device_->SetRenderState(D3DRENDERSTATE_ALPHAREF, 207);
    Quad(40, 0, 50, 10, 0x80FFFFFFu);  // alpha 128 < 207: dropped
    Quad(60, 0, 70, 10, 0xD0FFFFFFu);  // alpha 208: drawn
    device_->EndScene();
    EXPECT_EQ(Pixel(15, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(25, 5), 0x00FF00u);
    EXPECT_EQ(Pixel(45, 5), 0u);
    EXPECT_EQ(Pixel(65, 5), 0xFFFFFFu);
}

// Each draw's stage settings are its own, however the draws before it were
// set: the same settings later in the frame draw alike again.
TEST_F(GlDeviceTest, EachDrawUsesItsOwnStageSettings) {
    struct Case {
        uint32_t op, arg1, arg2;
        uint32_t diffuse, specular, expected;
    };
    const Case cases[] = {
        {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE, 0xFF204060u, 0xFF000000u, 0x204060u},
        {D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_DIFFUSE, 0xFF204060u, 0xFF000000u, 0x10E030u},
        {D3DTOP_SELECTARG1, D3DTA_DIFFUSE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, 0xFF204060u, 0xFF000000u, 0xDFBF9Fu},
        {D3DTOP_ADD, D3DTA_DIFFUSE, D3DTA_SPECULAR, 0xFF204060u, 0xFF101010u, 0x305070u},
        {D3DTOP_SUBTRACT, D3DTA_DIFFUSE, D3DTA_SPECULAR, 0xFF204060u, 0xFF101010u, 0x103050u},
        {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE, 0xFF806040u, 0xFF000000u, 0x806040u},
        {D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_DIFFUSE, 0xFF806040u, 0xFF000000u, 0x10E030u},
    };
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device_->BeginScene();
    device_->SetTexture(0, nullptr);
    device_->SetRenderState(D3DRENDERSTATE_TEXTUREFACTOR, 0xFF10E030u);
    float x = 0;
    for (const Case& c : cases) {
        device_->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
        device_->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
        device_->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
        Quad(x, 0, x + 10, 10, c.diffuse, c.specular);
        x += 20;
    }
    device_->EndScene();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(Near(Pixel(static_cast<int>(i) * 20 + 5, 5), cases[i].expected, 1)) << "draw " << i;
}

// Runs whose caller keeps their vertices until the scene ends are drawn from
// where they lie, and the picture is the copied runs' to the pixel: copied
// draws and kept runs of both layouts mixed in one merged draw, overlapping
// and blended (so their order shows), with a second stage that reads the
// second coordinate set, which a vertex without one has as (0, 0).
TEST_F(GlDeviceTest, KeptAndUploadedRunsDrawTheSamePictureAsCopiedOnes) {
    Texture texture(2, 2, ArgbPixelFormat());
    DDSURFACEDESC2 desc;
    ASSERT_EQ(texture.Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
    const uint32_t texels[4] = {0xFFFF4040u, 0xFF40FF40u, 0xFF4040FFu, 0xFFFFFFFFu};
    for (int i = 0; i < 4; ++i)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.surface) + (i / 2) * desc.pitch)[i % 2] = texels[i];
    texture.Unlock();
    struct TwoSetVertex {
        float x, y, z, rhw;
        uint32_t diffuse, specular;
        float u0, v0, u1, v1;
    };
    // Quads as strips, overlapping their neighbours, each of its own colour.
    std::vector<GlVertex> one;
    std::vector<TwoSetVertex> two;
    for (int q = 0; q < 6; ++q) {
        const float x = 10.0f + 12.0f * q, y = 10.0f + 3.0f * q;
        const uint32_t diffuse = 0x90000000u | (0x2A * q) << 16 | 0xC0u << 8 | (0xFF - 0x20 * q);
        for (int k = 0; k < 4; ++k) {
            const float a = float(k % 2), b = float(k / 2);
            one.push_back({x + 30 * a, y + 30 * b, 0.5f, 1.0f, diffuse, 0xFF000000u, a, b});
            two.push_back({x + 30 * a, y + 60 + 30 * b, 0.5f, 1.0f, diffuse, 0xFF000000u, a, b, 0.75f * a, 0.75f * b});
        }
    }
    const GlVertex lone[4] = {{0, 0, 0.5f, 1, 0x80FFFFFFu, 0xFF000000u, 0, 0},
                              {120, 0, 0.5f, 1, 0x80FFFFFFu, 0xFF000000u, 1, 0},
                              {0, 120, 0.5f, 1, 0x80FFFFFFu, 0xFF000000u, 0, 1},
                              {120, 120, 0.5f, 1, 0x80FFFFFFu, 0xFF000000u, 1, 1}};
    // Uploaded: the runs' vertices go to the scene's upload first, and their
    // colours are then spoiled where they lie (alpha kept, so the back end
    // decides on blending as before): the picture shows the upload's.
    // (A frame that clears the target alone is not held by the repeated
    // frames' filter, which offers no upload to a held frame; the draws test
    // no depth.)
    auto picture = [&](Direct3DDevice::RunVertices life, bool uploaded = false) {
        device_->Clear(uploaded ? D3DCLEAR_TARGET : D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        device_->BeginScene();
        const std::vector<GlVertex> oneAsItWas = one;
        const std::vector<TwoSetVertex> twoAsItWas = two;
        if (uploaded) {
            std::vector<UploadedRange> ranges = {
                {reinterpret_cast<const uint8_t*>(one.data()), one.size() * sizeof(GlVertex), 0},
                {reinterpret_cast<const uint8_t*>(two.data()), two.size() * sizeof(TwoSetVertex), 0}};
            if (reinterpret_cast<uintptr_t>(ranges[1].data) < reinterpret_cast<uintptr_t>(ranges[0].data))
                std::swap(ranges[0], ranges[1]);
            ranges[1].offset = ranges[0].bytes;
            uint8_t* upload = device_->BeginVertexUpload(ranges[0].bytes + ranges[1].bytes);
            EXPECT_NE(upload, nullptr);
            if (upload)
                for (const UploadedRange& range : ranges) std::memcpy(upload + range.offset, range.data, range.bytes);
            device_->EndVertexUpload(ranges);
            for (GlVertex& v : one) v.diffuse ^= 0x00FFFFFFu;
            for (TwoSetVertex& v : two) v.diffuse ^= 0x00FFFFFFu;
        }
        device_->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
        device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
        device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device_->SetTexture(0, &texture);
        device_->SetTexture(1, &texture);
        for (uint32_t stage = 0; stage < 2; ++stage) {
            device_->SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTFG_POINT);
            device_->SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTFN_POINT);
            device_->SetTextureStageState(stage, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
        }
        device_->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
        device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device_->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device_->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, lone, 4, 0);
        device_->DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, one.data(), 4, 3, nullptr, life);
        device_->DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX2, two.data(), 4, 6, nullptr, life);
        device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, lone, 4, 0);
        device_->DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, one.data() + 12, 4, 3, nullptr, life);
        device_->EndScene();
        one = oneAsItWas;
        two = twoAsItWas;
        EXPECT_EQ(device_->Stats().backendDraws, 1u);
        device_->ResetStats();
        std::vector<uint32_t> pixels(160 * 160);
        DDSURFACEDESC2 frame;
        EXPECT_EQ(back_->Lock(nullptr, &frame, DDLOCK_WAIT | DDLOCK_READONLY), S_OK);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                pixels[y * 160 + x] = static_cast<uint32_t*>(frame.surface)[y * (frame.pitch / 4) + x] & 0x00FFFFFFu;
        back_->Unlock();
        return pixels;
    };
    const std::vector<uint32_t> copied = picture(Direct3DDevice::RunVertices::Copied);
    const std::vector<uint32_t> kept = picture(Direct3DDevice::RunVertices::KeptUntilSceneEnds);
    const std::vector<uint32_t> uploaded = picture(Direct3DDevice::RunVertices::KeptUntilSceneEnds, true);
    ASSERT_EQ(kept.size(), copied.size());
    ASSERT_EQ(uploaded.size(), copied.size());
    size_t differing = 0, differingUploaded = 0, lit = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        differing += kept[i] != copied[i] ? 1 : 0;
        differingUploaded += uploaded[i] != copied[i] ? 1 : 0;
        lit += copied[i] != 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(differingUploaded, 0u);
    EXPECT_GT(lit, 100u * 100u);
}

// Swaps timed against a 60 Hz display (a frame of 16.7 ms, slow above 33.3 ms):
// the swap after which the context stops waiting for the display, or -1.
TEST(SwapPacingTest, OnlySlowSwapsInARowStopTheWaitForTheDisplay) {
    struct Case {
        const char* name;
        bool waits;
        int refreshHz;
        std::vector<double> swaps;
        int stopsAt;
    };
    const Case cases[] = {
        {"swaps within a frame or two", true, 60, {0.4, 16.0, 33.3, 2.0, 30.0, 0.1}, -1},
        {"three slow swaps in a row", true, 60, {1.0, 1000.0, 998.0, 1001.0, 1000.0}, 3},
        {"a quick swap between slow ones starts the count again", true, 60, {40, 40, 5, 40, 40, 5, 40}, -1},
        {"unknown rate counts as 60 Hz", true, 0, {34, 34, 34}, 2},
        {"a 30 Hz display may keep a swap 66 ms", true, 30, {60, 66, 60, 66}, -1},
        {"no wait asked: nothing to stop", false, 60, {1000, 1000, 1000, 1000}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SwapPacing pacing(c.waits, c.refreshHz);
        int stoppedAt = -1;
        for (size_t i = 0; i < c.swaps.size(); ++i) {
            if (pacing.Swapped(c.swaps[i])) {
                EXPECT_EQ(stoppedAt, -1) << "stopped twice";
                stoppedAt = static_cast<int>(i);
            }
        }
        EXPECT_EQ(stoppedAt, c.stopsAt);
        EXPECT_EQ(pacing.WaitsForDisplay(), c.waits && c.stopsAt < 0);
    }
}

}  // namespace
