// Drawing operations: outlines, tinted bitmaps, vertical and money texts, sprite layers as screen
// quads and the window's own quad list.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "base/clientinfo.h"
#include "platform/clock.h"
#include "platform/d3dsurface.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "resource/sprres.h"
#include "support/font_fixture.h"
#include "support/recording_drawing.h"
#include "support/recording_renderer.h"
#include "ui/uiwindow.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;  // GDI order with alpha: opaque white

uint32_t PixelAt(const UIWindow& window, int x, int y) {
    const CDCBitmap* dc = window.GetDC();
    return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x] & 0xFFFFFF;
}

// The RGB values of a window's pixels.
std::set<uint32_t> Colours(const UIWindow& window) {
    std::set<uint32_t> seen;
    const CDCBitmap* dc = window.GetDC();
    for (size_t i = 0; i < static_cast<size_t>(dc->m_width) * dc->m_height; ++i) seen.insert(dc->Pixels()[i] & 0xFFFFFF);
    return seen;
}

}  // namespace

TEST(WindowDraw, RoundRectCutsItsCorners) {
    UIWindow window;
    window.Create(12, 12);
    window.ClearDC(0xFF000000u);
    window.DrawRoundRect(1, 1, 10, 10, kWhite);
    // Outer corner pixels stay, the inner ones are painted (top-left and its mirrors).
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {10, 1}, {9, 1}, {10, 2}, {1, 10}, {1, 9}, {10, 10}})
        EXPECT_EQ(PixelAt(window, x, y), 0u) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {9, 2}, {8, 2}, {9, 3}, {2, 9}, {3, 9}, {9, 9}, {8, 9},
                        {9, 8}, {4, 1}, {1, 4}, {10, 5}, {5, 10}})
        EXPECT_EQ(PixelAt(window, x, y), 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(PixelAt(window, 5, 5), 0u);  // an outline only
    window.FillRoundRect(1, 1, 10, 10, kWhite);
    EXPECT_EQ(PixelAt(window, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(window, 1, 1), 0u);

    // A triangle fills the pixel centres inside it, whichever way round its corners go.
    window.ClearDC(0xFF000000u);
    window.FillTriangle(0, 0, 0, 8, 8, 0, kWhite);
    EXPECT_EQ(PixelAt(window, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(window, 6, 6), 0u);
    window.FillTriangle(20, 20, 30, 20, 20, 30, kWhite);  // outside: clipped away

    UIWindow bare;  // no back buffer: nothing happens
    bare.DrawRoundRect(0, 0, 10, 10, kWhite);
    bare.FillBox(-5, -5, 100, 100, kWhite);
    window.FillBox(8, 8, -4, 20, 0xFF0000FFu);  // a negative size draws nothing
    EXPECT_EQ(PixelAt(window, 8, 8), 0u);
}

// A window that paints a greyed icon each time it is drawn, as windows do
// with the icons of members out of reach or skills not learnt.
struct GreyIconWindow : UIWindow {
    void OnDraw() override {
        ClearDC(0xFF000000u);
        DrawTintedBitmap(0, 0, 0, &icon, true, false);
    }
    CBitmapRes icon;
};

TEST(WindowDraw, TintedBitmapIsPaintedAtEveryRepaint) {
    GreyIconWindow window;
    window.Create(2, 1);
    uint32_t pixels[2] = {0xFF3060C0u, 0xFFFF00FFu};  // a colour and the colour key
    window.icon.m_width = 2;
    window.icon.m_height = 1;
    window.icon.m_pixels = pixels;
    for (int paint = 0; paint < 3; ++paint) {
        window.Invalidate();
        window.Render(false);
        // Grey from the average of 0x30, 0x60 and 0xC0; the key pixel is left out.
        EXPECT_EQ(PixelAt(window, 0, 0), 0x787878u) << paint;
        EXPECT_EQ(PixelAt(window, 1, 0), 0u) << paint;
    }
    // With rebuild the kept copy is made again, here in the kind asked for.
    window.ClearDC(0xFF000000u);
    window.DrawTintedBitmap(1, 0, 0, &window.icon, true, true);
    EXPECT_EQ(PixelAt(window, 0, 0), 0xC87070u);  // red 200, the others the average
    window.icon.m_pixels = nullptr;
}

// A bitmap drawn in one tint and then in another shows the second: a skill's
// icon, blue while a point can raise it, is red while it is highlighted and
// grey while it is not learnt, whichever it was drawn in first.
TEST(WindowDraw, TintedBitmapShowsTheTintAskedForAfterAnother) {
    struct Case {
        int32_t first, then;
        uint32_t shown;
    };
    // The colour 0x3060C0 averages 0x70: grey at the floor 120, the tints at 200 over it.
    const Case cases[] = {{3, 1, 0xC87070u}, {1, 3, 0x7070C8u}, {1, 0, 0x787878u}, {0, 2, 0x70C870u}, {2, 2, 0x70C870u}};
    for (const Case& c : cases) {
        GreyIconWindow window;
        window.Create(2, 1);
        uint32_t pixels[2] = {0xFF3060C0u, 0xFFFF00FFu};
        window.icon.m_width = 2;
        window.icon.m_height = 1;
        window.icon.m_pixels = pixels;
        window.DrawTintedBitmap(c.first, 0, 0, &window.icon, true, false);
        window.ClearDC(0xFF000000u);
        window.DrawTintedBitmap(c.then, 0, 0, &window.icon, true, false);
        EXPECT_EQ(PixelAt(window, 0, 0), c.shown) << c.first << " then " << c.then;
        EXPECT_EQ(PixelAt(window, 1, 0), 0u) << "the key stays out";
        window.icon.m_pixels = nullptr;
    }
}

TEST(WindowDraw, MoneyColoursFollowTheAmount) {
    struct Case {
        int64_t amount;
        int32_t first, second;
    };
    const Case cases[] = {
        {-5, 0xFFFF00, 0},          {9, 0xFFFF00, 0},         {10, 0xC800C8, 0xFF0000},
        {999, 0xFFFF00, 0xFF0000},  {9999, 0x00FFFF, 0x0000FF}, {10000, 0xFF1EFF, -1},
        {999999, 0xFF0000, -1},     {1000000, 0x00FF00, 0},   {99999999, 0x0000FF, -1},
        {100000000, 0x64C8C8, 0},   {1000000000, 0x7F00FF, 0x0000FF}, {5000000000, 0x7F00FF, 0x0000FF},
    };
    for (const Case& c : cases) {
        const auto [first, second] = UIWindow::GetDudeColor(c.amount);
        EXPECT_EQ(first, c.first) << c.amount;
        EXPECT_EQ(second, c.second) << c.amount;
    }
}

TEST(WindowDraw, MoneyTextIsDrawnInItsColours) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    const int savedKind = g_languageType;
    g_languageType = 0;
    ASSERT_TRUE(CFontMgr::CreateInstance());
    // GDI colours as the pixels show them (0x00RRGGBB).
    constexpr uint32_t kYellow = 0xFFFF00, kRed = 0xFF0000, kMagenta = 0xFF1EFF, kPink = 0xFF007F;
    struct Case {
        int32_t amount;
        uint32_t first, second;  // second 0: none
    };
    for (const Case& c : {Case{9999, kYellow, kRed}, Case{10000, kMagenta, 0}, Case{1000000000, kPink, kRed}}) {
        UIWindow window;
        window.Create(80, 16);
        window.ClearDC(0xFF000000u);
        window.TextOutDude(c.amount, "8888", 4, 1);
        const std::set<uint32_t> seen = Colours(window);
        EXPECT_TRUE(seen.count(c.first)) << c.amount;
        if (c.second) {
            EXPECT_TRUE(seen.count(c.second)) << c.amount;
        } else {
            for (uint32_t other : {kYellow, kRed, kPink}) EXPECT_FALSE(seen.count(other)) << c.amount;
        }
    }
    CFontMgr::DestroyInstance();
    g_languageType = savedKind;
}

TEST(WindowDraw, VerticalTextCentresOnTheWidestCharacterOfTheWholeText) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    const int savedKind = g_languageType;
    const bool savedTag = g_charsetTag;
    g_languageType = 0;
    g_charsetTag = true;  // "|00" is a font escape
    ASSERT_TRUE(CFontMgr::CreateInstance());
    UIWindow window;
    window.Create(40, 60);
    const int32_t digit = window.GetTextWidth("0", 1, 0, 12, false);
    const int32_t dot = window.GetTextWidth(".", 1, 0, 12, false);
    ASSERT_GE(digit - dot, 2) << "the font's digits must be wider than its dot";
    RecordingDrawing drawing;
    drawing.Attach(window);
    // Only the dots are drawn, each centred on the escape's digit, the widest character.
    window.TextOutVertical(10, 0, "|00..", 0, 0, 12, 0xFFFFFF);
    const std::vector<std::string> texts = drawing.Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{".", "."}));
    for (const RecordingDrawing::Call& call : drawing.calls) {
        if (call.kind == RecordingDrawing::Kind::kText) {
            EXPECT_EQ(call.x, 10 + (digit - dot) / 2);
        }
    }
    drawing.Detach();
    CFontMgr::DestroyInstance();
    g_charsetTag = savedTag;
    g_languageType = savedKind;
}

TEST(WindowDraw, MirroredSpriteLayerSwapsItsCorners) {
    ScopedRecordingRenderer renderer;
    CSprImage image;
    image.m_width = 10;
    image.m_height = 6;
    image.m_texture = std::make_unique<CTexture>(
        16, 8, TEXFMT_A8R8G8B8, std::make_unique<platform::Texture>(16, 8, platform::ArgbPixelFormat()));
    CSprClip layer;
    layer.sprType = CSprRes::ARGB_IMAGE;
    layer.sprIndex = 0;
    UIWindow window;
    window.Move(100, 50);
    window.RenderSpriteClip(5, 5, &layer, &image, 1.0f, 0, 0xFFFFFFFFu, nullptr, 1.0f);
    layer.mirror = 1;
    window.RenderSpriteClip(5, 5, &layer, &image, 1.0f, 0, 0xFFFFFFFFu, nullptr, 1.0f);
    ASSERT_EQ(window.ScreenQuads().size(), 2u);
    const RenderQuadPrim& plain = *window.ScreenQuads()[0];
    const RenderQuadPrim& mirrored = *window.ScreenQuads()[1];
    EXPECT_FLOAT_EQ(plain.quad[0].x, 105.5f);
    EXPECT_FLOAT_EQ(plain.quad[1].x, 105.0f + 9.0f + 0.5f);
    EXPECT_FLOAT_EQ(plain.quad[0].y, 55.5f);
    EXPECT_FLOAT_EQ(plain.quad[2].y, 55.0f + 5.0f + 0.5f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(mirrored.quad[i].x, plain.quad[i ^ 1].x) << i;  // left and right swapped
        EXPECT_FLOAT_EQ(mirrored.quad[i].u, plain.quad[i].u) << i;      // texture kept
        EXPECT_FLOAT_EQ(mirrored.quad[i].z, 0.000001f);
        EXPECT_FLOAT_EQ(mirrored.quad[i].rhw, 0.999999f);
    }
    EXPECT_FLOAT_EQ(plain.quad[1].u, 10.0f / 16.0f);
    EXPECT_FLOAT_EQ(plain.quad[2].v, 6.0f / 8.0f);
    window.FlushScreenQuads();
    EXPECT_TRUE(window.ScreenQuads().empty());
    EXPECT_EQ(renderer->GetList(RenderList::Overlay).size(), 2u);
}

TEST(WindowDraw, QuadListOfTheWindow) {
    ScopedRecordingRenderer renderer;
    ASSERT_TRUE(CTexMgr::CreateInstance());
    UIWindow window;
    // A missing picture gives the default texture; w = h = 0 is its used size.
    window.AddTextureQuad(3, 4, "texture\\missing.bmp", 0xFFFFFFFFu, 0, 0);
    ASSERT_EQ(window.Quads().size(), 1u);
    const RenderQuadPrim& quad = *window.Quads()[0];
    const CTexture& texture = *quad.texture;
    EXPECT_FLOAT_EQ(quad.quad[0].u, 0.5f / static_cast<float>(texture.m_width));
    EXPECT_FLOAT_EQ(quad.quad[0].v, 0.5f / static_cast<float>(texture.m_height));
    EXPECT_FLOAT_EQ(quad.quad[3].x - quad.quad[0].x, static_cast<float>(texture.m_usedWidth));
    window.AddTextureQuad(0, 0, nullptr, 0xFFFFFFFFu, 0, 0);  // no name: nothing
    window.AddQuadWithTexture(0, 0, nullptr, 0xFFFFFFFFu, 4, 4);
    window.AddTextureQuad(0, 0, "texture\\other.bmp", 0xFFFFFFFFu, 8, 8);
    window.AddTextureQuad(0, 0, "texture\\third.bmp", 0xFFFFFFFFu, 8, 8);
    EXPECT_EQ(window.Quads().size(), 3u);
    window.SetColorQuad(20, 10, 0x80000000u);
    ASSERT_EQ(window.Quads().size(), 1u);
    EXPECT_EQ(window.Quads()[0]->texture, nullptr);
    EXPECT_EQ(window.Quads()[0]->quad[3].x, 20.0f);
    CTexMgr::DestroyInstance();
}

TEST(WindowDraw, SpriteFrameWithoutAPeriodShowsTheFirstFrame) {
    platform::ScopedFakeClock clock(1060);
    CSprRes sprite;
    // The back buffer draws 16-bit pictures: frame 0 red, frame 1 green (A4R4G4B4).
    const platform::DDPIXELFORMAT format = platform::RgbPixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000);
    for (uint16_t texel : {uint16_t{0xFF00}, uint16_t{0xF0F0}}) {
        auto image = std::make_unique<CSprImage>();
        image->m_width = image->m_height = 4;
        image->m_texture =
            std::make_unique<CTexture>(4, 4, TEXFMT_A4R4G4B4, std::make_unique<platform::Texture>(4, 4, format));
        platform::DDSURFACEDESC2 desc;
        ASSERT_EQ(image->m_texture->Surface()->Lock(nullptr, &desc, 0), platform::S_OK);
        for (int y = 0; y < 4; ++y) {
            auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.surface) + y * desc.pitch);
            for (int x = 0; x < 4; ++x) row[x] = texel;
        }
        image->m_texture->Surface()->Unlock();
        sprite.m_images[CSprRes::ARGB_IMAGE].push_back(std::move(image));
    }
    CActRes actions;
    actions.m_actions.resize(1);
    for (int frame = 0; frame < 2; ++frame) {
        CMotion motion;
        CSprClip layer;
        layer.sprType = CSprRes::ARGB_IMAGE;
        layer.sprIndex = frame;
        motion.m_sprClips.push_back(layer);
        actions.m_actions[0].push_back(motion);
    }
    int32_t shiftX = -1, shiftY = -1;
    float scale = 0;
    ASSERT_TRUE(UIWindow().GetSpriteFrameFit(0, &sprite, &actions, 8, 8, &shiftX, &shiftY, &scale));
    EXPECT_EQ(shiftX, 2);  // a 4 x 4 figure centred in 8 x 8
    EXPECT_EQ(shiftY, 2);
    EXPECT_EQ(scale, 1.0f);
    for (uint32_t now : {1060u, 1000u, 1099u}) {
        clock.Set(now);
        UIWindow window;
        window.Create(8, 8);
        window.ClearDC(0xFF000000u);
        window.DrawSpriteFrame(&sprite, &actions, 0, 0, 8, 8, 0, false, nullptr);
        EXPECT_EQ(PixelAt(window, 3, 3), 0xF00000u) << now;
    }
    UIWindow window;
    window.Create(8, 8);
    window.DrawSpriteFrame(&sprite, &actions, 0, 0, 8, 8, 100, false, nullptr);  // 1099 % 100 = 99: frame 1
    EXPECT_EQ(PixelAt(window, 3, 3), 0x00F000u);
    window.DrawSpriteFrame(&sprite, &actions, 0, 0, 0, 8, 100, false, nullptr);  // an empty box draws nothing
    window.DrawSpriteFrame(nullptr, &actions, 0, 0, 8, 8, 100, false, nullptr);
}
