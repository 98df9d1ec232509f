// Drawing surfaces: clearing, copying, compositing, texture and sprite
// drawing into bitmaps, the tiled upload and the surface wrapper.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/overlay_fixture.h"
#include "3dlib/dc.h"
#include "3dlib/dctexel.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "platform/d3dsurface.h"
#include "platform/window.h"
#include "resource/actres.h"
#include "resource/sprres.h"
#include "support/sprite_writer.h"

namespace {

// Uses m_width as the row length and checks no bounds, so x and y must lie inside the bitmap.
uint32_t At(const CDCBitmap& b, int x, int y) { return b.m_pixels[static_cast<size_t>(y) * b.m_width + x]; }

// Writes m_pixels directly and leaves m_dirty alone.
void Fill(CDCBitmap& b, uint32_t pixel) {
    std::fill(b.m_pixels, b.m_pixels + static_cast<size_t>(b.m_width) * b.m_height, pixel);
}

// A texel of a 16-bit texture as the drawing code reads it.
uint32_t Texel(const CTexture& t, int x, int y) {
    // A texture the reader cannot open gives 0xDEAD, which matches no expected texel here, so the
    // comparison fails.
    TexelReader reader;
    return reader.Open(&t) ? reader.At(x, y) : 0xDEADu;
}

// A texture of one format holding the given ARGB pixels.
std::unique_ptr<CTexture> MakeTexture(int w, int h, int format, const std::vector<uint32_t>& argb) {
    // Update converts the ARGB input to the texture's own format, so the 16-bit formats lose the
    // low bits of each channel.
    auto t = std::make_unique<CTexture>(w, h, format);
    t->Update(0, 0, w, h, argb.data(), false, 0);
    return t;
}

using DCBitmapTest = OverlayTest;

TEST_F(DCBitmapTest, DeviceBitmapsStartAsColourKeyAndClearSwapsRedAndBlue) {
    auto b = g_3dDevice.CreateDCBitmap(8, 4);
    ASSERT_NE(b->m_pixels, nullptr);
    EXPECT_EQ(At(*b, 7, 3), kColorKey);
    b->Clear(nullptr, 0x00FF0000u);  // GDI order with alpha on top
    EXPECT_EQ(At(*b, 0, 0), 0x000000FFu);
    const platform::RECT part{2, 1, 4, 3};
    // The outer two colour bytes trade places: 0x80123456 becomes 0x80563412, with 0x80 and 0x34
    // staying where they are.
    b->Clear(&part, 0x80123456u);
    EXPECT_EQ(At(*b, 2, 1), 0x80563412u);
    EXPECT_EQ(At(*b, 3, 2), 0x80563412u);
    // Right and bottom are exclusive: the rectangle covers x 2 to 3 and y 1 to 2, so this pixel
    // and the one below the rectangle keep the earlier colour.
    EXPECT_EQ(At(*b, 4, 2), 0x000000FFu);
    EXPECT_EQ(At(*b, 2, 3), 0x000000FFu);
    const platform::RECT outside{-5, -5, 100, 100};  // cut to the bitmap
    b->Clear(&outside, 0xFF000000u);
    EXPECT_EQ(At(*b, 7, 3), 0xFF000000u);
}

TEST_F(DCBitmapTest, PutImageOfAPlainBitmapLowersAlphaAndSkipsTheKey) {
    CDCBitmap dst(4, 1), src(4, 1);
    Fill(dst, 0xFF111111u);
    src.m_pixels[0] = 0x00123456u;
    src.m_pixels[1] = 0xFF123456u;
    src.m_pixels[2] = kColorKey;
    src.m_pixels[3] = 0x80ABCDEFu;
    // The alpha byte goes down by one and wraps: 0x00 becomes 0xFF, 0xFF becomes 0xFE and 0x80
    // becomes 0x7F. Pixels drawn by GDI, which leaves alpha 0, so come out opaque.
    dst.PutImage(0, 0, 4, 1, &src);
    EXPECT_EQ(At(dst, 0, 0), 0xFF123456u);
    EXPECT_EQ(At(dst, 1, 0), 0xFE123456u);
    EXPECT_EQ(At(dst, 2, 0), 0xFF111111u);
    EXPECT_EQ(At(dst, 3, 0), 0x7FABCDEFu);
}

TEST_F(DCBitmapTest, PutImageOfAnAlphaBitmapBlendsAndKeepsTheLargerAlpha) {
    CDCBitmap dst(2, 1), src(2, 1);
    dst.m_pixels[0] = 0x40FF0000u;
    dst.m_pixels[1] = 0xFF0000FFu;
    // The flag on the source, not on the destination, selects blending in place of the plain copy.
    src.m_alphaBitmap = 1;
    src.m_pixels[0] = 0x800000FFu;  // o = 128
    src.m_pixels[1] = 0x00FF0000u;  // o = 0 keeps the destination
    dst.PutImage(0, 0, 2, 1, &src);
    // Red is 255 * 127 / 255 = 127 and blue 255 * 128 / 255 = 128, which gives 0x807F0080. The
    // alpha is the larger of 0x40 and 0x80, not a blend of them.
    EXPECT_EQ(At(dst, 0, 0), 0x80000000u | (255u * 127 / 255) << 16 | (255u * 128 / 255));
    EXPECT_EQ(At(dst, 1, 0), 0xFF0000FFu);
}

TEST_F(DCBitmapTest, PutImageIsClippedToBothBitmaps) {
    CDCBitmap dst(4, 4), small(2, 2);
    Fill(dst, 0xFF000000u);
    Fill(small, 0x00FFFFFFu);
    dst.PutImage(3, 3, 10, 10, &small);  // asks for more than either holds
    // One pixel of the destination is left from (3, 3) on, and its alpha 0 wraps to 0xFF as in a
    // plain copy.
    EXPECT_EQ(At(dst, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(At(dst, 2, 2), 0xFF000000u);
    // A negative start is refused as a whole. Were it clipped, the second source column would land
    // on (0, 0) and turn it white.
    dst.PutImage(-1, 0, 2, 2, &small);  // start outside: nothing
    EXPECT_EQ(At(dst, 0, 0), 0xFF000000u);
}

TEST_F(DCBitmapTest, LargeBitmapsAreCutIntoTilesDrawnWhereTheyBelong) {
    CDCBitmap b(600, 300);
    Fill(b, 0x00102030u);
    b.Draw(10, 20, 600, 300, 0xFFFFFFFFu);
    struct Tile {
        int w, h;
        float x, y;
    };
    // Tiles go row by row and are at most 256 a side: 600 = 256 + 256 + 88 and 300 = 256 + 44.
    // With the bitmap drawn at (10, 20) the columns start at 10, 266 and 522 and the rows at 20
    // and 276.
    const Tile tiles[] = {{256, 256, 10, 20},  {256, 256, 266, 20},  {88, 256, 522, 20},
                          {256, 44, 10, 276}, {256, 44, 266, 276}, {88, 44, 522, 276}};
    ASSERT_EQ(b.m_textures.size(), 6u);
    const auto& overlay = renderer_->GetList(RenderList::Overlay);
    ASSERT_EQ(overlay.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // Textures and queued primitives come in the same order, so one index serves both.
        const CTexture& t = *b.m_textures[i];
        EXPECT_EQ(t.m_usedWidth, tiles[i].w) << i;
        EXPECT_EQ(t.m_usedHeight, tiles[i].h) << i;
        const RenderPrim& prim = *overlay[i].prim;
        EXPECT_EQ(prim.texture, &t);
        EXPECT_FLOAT_EQ(prim.vertices[0].x, tiles[i].x) << i;
        EXPECT_FLOAT_EQ(prim.vertices[0].y, tiles[i].y) << i;
        // Vertices 0 and 3 are opposite in x, so their distance is the drawn width; it must equal
        // the used width or the tile would be stretched.
        EXPECT_FLOAT_EQ(prim.vertices[3].x - prim.vertices[0].x, static_cast<float>(tiles[i].w)) << i;
    }
    // The upload made every pixel opaque; an unchanged bitmap is not uploaded
    // again until GDI may have drawn on it.
    EXPECT_EQ(At(b, 599, 299), 0xFF102030u);
    // The last pixel of the 88 x 44 corner tile. Each channel keeps its top five bits: 0x10, 0x20
    // and 0x30 shifted right by 3 are 2, 4 and 6, and 0x8000 is the opaque bit.
    EXPECT_EQ(Texel(*b.m_textures[5], 87, 43), 0x8000u | 0x02 << 10 | 0x04 << 5 | 0x06);
    EXPECT_EQ(b.m_dirty, 0);
    platform::DeviceContext* dc = nullptr;
    ASSERT_TRUE(b.GetDC(&dc));
    EXPECT_EQ(b.m_dirty, 1);
    // This write sets no flag itself. The next Draw picks it up because GetDC has just set
    // m_dirty.
    b.m_pixels[0] = 0x00FFFFFFu;
    b.Draw(0, 0, 600, 300, 0xFFFFFFFFu);
    EXPECT_EQ(Texel(*b.m_textures[0], 0, 0), 0xFFFFu);
    EXPECT_EQ(b.m_dirty, 0);
}

TEST_F(DCBitmapTest, AlphaBitmapsUploadOneTextureWithTheirOwnAlpha) {
    CDCBitmap b(300, 10);
    // The flag is set before the first Draw, which picks the texture layout by it. A width of 300
    // is past the 256 of a tile, yet one texture is made, in a format with room for eight bits of
    // alpha.
    b.m_alphaBitmap = 1;
    Fill(b, 0x40FFFFFFu);
    b.Draw(0, 0, 300, 10, 0xFFFFFFFFu);
    ASSERT_EQ(b.m_textures.size(), 1u);
    EXPECT_EQ(b.m_textures[0]->m_format, TEXFMT_A8R8G8B8);
    EXPECT_EQ(b.m_textures[0]->m_usedWidth, 300);
}

TEST_F(DCBitmapTest, DrawTextureReadsTheSixteenBitFormats) {
    CDCBitmap b(4, 2);
    Fill(b, 0xFF000000u);
    // Format 1: 0xFF00 (all alpha, all red) over black, and alpha 14 of 15.
    auto argb4 = MakeTexture(2, 1, TEXFMT_A4R4G4B4, {0xFFFF0000u, 0xE000FF00u});
    // Four bits a channel: full red is 15, widened to 0xF0 and not 0xFF. The pixel written has
    // alpha byte 0, although the bitmap was opaque before.
    b.DrawTexture(0, 0, argb4.get(), 0, 0, 2, 1, false, 1, 1);
    EXPECT_EQ(At(b, 0, 0), 0x00F00000u);
    // The product is about 224. A float just below that would be cut to 223, so the expected value
    // is worked out in float too.
    const uint32_t g = static_cast<uint32_t>(0xF0 * (14.0f / 15.0f));
    EXPECT_EQ(At(b, 1, 0), g << 8);
    // Format 0: opaque texels written in blocks of the scale, mirrored;
    // transparent and colour-key texels left alone.
    auto argb1 = MakeTexture(2, 1, TEXFMT_A1R5G5B5, {0xFF0000FFu, kColorKey});
    Fill(b, 0xFF000000u);
    // Mirroring puts texel 0, the blue one, in the right block, x 2 to 3, and the key texel in the
    // left block, which stays black. Blue 0xFF keeps five bits and reads back as 0xF8.
    b.DrawTexture(0, 0, argb1.get(), 0, 0, 2, 1, true, 2, 2);
    EXPECT_EQ(At(b, 0, 0), 0xFF000000u);
    EXPECT_EQ(At(b, 1, 1), 0xFF000000u);
    EXPECT_EQ(At(b, 2, 0), 0xFF0000F8u);
    EXPECT_EQ(At(b, 3, 1), 0xFF0000F8u);
}

TEST_F(DCBitmapTest, TexturesThatCannotBeReadDrawNothing) {
    CDCBitmap b(2, 2);
    Fill(b, 0xFF000000u);
    auto wide = MakeTexture(1, 1, TEXFMT_A8R8G8B8, {0xFFFFFFFFu});
    auto empty = std::make_unique<CTexture>(0, 0, TEXFMT_A1R5G5B5);
    // Three unreadable cases: a 32-bit format, a texture of size 0 and no texture at all. Both
    // drawing methods must leave the bitmap black for each.
    for (CTexture* t : {wide.get(), empty.get(), static_cast<CTexture*>(nullptr)}) {
        b.DrawTexture(0, 0, t, 0, 0, 2, 2, false, 1, 1);
        b.DrawTextureEx(0, 0, 2, 2, t, 2, 2, 1.0f, 1.0f, 0xFFFFFFFFu, false, 0, 0, 0, 0);
    }
    EXPECT_EQ(At(b, 0, 0), 0xFF000000u);
    // Source rectangles past the texture read nothing beyond it.
    auto one = MakeTexture(1, 1, TEXFMT_A1R5G5B5, {0xFFFFFFFFu});
    // The source starts at -3 here and at 5 in the next call, on a texture of one texel. No pixel
    // is checked: the calls just have to stay within the texture.
    b.DrawTexture(0, 0, one.get(), -3, -3, 8, 8, false, 1, 1);
    b.DrawTextureEx(0, 0, 2, 2, one.get(), 8, 8, 1.0f, 1.0f, 0xFFFFFFFFu, false, 0, 0, 5, 5);
}

TEST_F(DCBitmapTest, DrawTextureExScalesTintsAndClips) {
    CDCBitmap b(8, 8);
    Fill(b, 0xFF000000u);
    auto white = MakeTexture(2, 2, TEXFMT_A1R5G5B5, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    // The picture starts at (1, 1) inside the clip rectangle, so it fills x and y from 1 to 4.
    // White has 31 in each channel, which widens to 0xF8.
    b.DrawTextureEx(0, 0, 8, 8, white.get(), 2, 2, 2.0f, 2.0f, 0xFFFFFFFFu, false, 1, 1, 0, 0);
    EXPECT_EQ(At(b, 1, 1), 0xFFF8F8F8u);
    EXPECT_EQ(At(b, 4, 4), 0xFFF8F8F8u);  // 2 x 2 texels at scale 2: 4 x 4 pixels
    EXPECT_EQ(At(b, 5, 5), 0xFF000000u);
    EXPECT_EQ(At(b, 0, 0), 0xFF000000u);

    // Half-transparent white: texel by 128/255, destination by 127/255.
    Fill(b, 0xFF0000FFu);
    b.DrawTextureEx(0, 0, 8, 8, white.get(), 2, 2, 1.0f, 1.0f, 0x80FFFFFFu, false, 0, 0, 0, 0);
    // ca is about 0.502. The texel's share is 248 * 0.502 = 124.5, cut to 124; blue adds 127 of
    // the destination before the cut, 251.5, so 251. The pixel is 0xFF7C7CFB.
    const float ca = 128.0f / 255.0f;
    const auto tinted = static_cast<uint32_t>(0xF8 * (255 * ca / 255.0f));
    const auto blue = static_cast<uint32_t>(255 * (1.0f - ca) + 0xF8 * (255 * ca / 255.0f));
    EXPECT_EQ(At(b, 0, 0), 0xFF000000u | tinted << 16 | tinted << 8 | blue);

    // Output outside the clip rectangle is not written; a clip rectangle
    // leaving the bitmap, a zero scale or colour draw nothing.
    Fill(b, 0xFF000000u);
    // At scale 4 the picture spans 8 pixels from (1, 1), one before the clip rectangle. Only x and
    // y 2 to 3 may change, so (1, 1) and (4, 4) test the clipping on both sides.
    b.DrawTextureEx(2, 2, 2, 2, white.get(), 2, 2, 4.0f, 4.0f, 0xFFFFFFFFu, false, -1, -1, 0, 0);
    EXPECT_EQ(At(b, 2, 2), 0xFFF8F8F8u);
    EXPECT_EQ(At(b, 3, 3), 0xFFF8F8F8u);
    EXPECT_EQ(At(b, 4, 4), 0xFF000000u);
    EXPECT_EQ(At(b, 1, 1), 0xFF000000u);
    Fill(b, 0xFF000000u);
    // The clip rectangle reaches 4 + 8 = 12 in a bitmap of 8. It is refused whole and not cut, so
    // even (4, 4) stays black.
    b.DrawTextureEx(4, 4, 8, 8, white.get(), 2, 2, 1.0f, 1.0f, 0xFFFFFFFFu, false, 0, 0, 0, 0);
    b.DrawTextureEx(0, 0, 8, 8, white.get(), 2, 2, 0.0f, 1.0f, 0xFFFFFFFFu, false, 0, 0, 0, 0);
    b.DrawTextureEx(0, 0, 8, 8, white.get(), 2, 2, 1.0f, 1.0f, 0, false, 0, 0, 0, 0);
    EXPECT_EQ(At(b, 4, 4), 0xFF000000u);
    EXPECT_EQ(At(b, 0, 0), 0xFF000000u);
}

TEST_F(DCBitmapTest, AlphaFromBrightnessAndBrightnessChanges) {
    CDCBitmap b(4, 1);
    b.m_pixels[0] = 0x00FFFFFFu;
    b.m_pixels[1] = 0xFF000000u;
    b.m_pixels[2] = 0x001E3C5Au;  // average 60
    b.m_pixels[3] = kColorKey;
    // Alpha becomes the average of the three channels and the old alpha is ignored: opaque black
    // turns fully transparent, white with alpha 0 fully opaque, and (30 + 60 + 90) / 3 = 60 gives
    // 0x3C.
    b.SetAlphaFromBrightness(255);
    EXPECT_EQ(At(b, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(b, 1, 0), 0x00000000u);
    EXPECT_EQ(At(b, 2, 0), 0x3C1E3C5Au);

    b.m_pixels[0] = 0x00F01020u;
    b.m_pixels[3] = kColorKey;
    // Each channel is held at 255: 0xF0 + 20 would be 260. The others give 0x10 + 20 = 0x24 and
    // 0x20 + 20 = 0x34. Alpha is set to 0xFF, but a key pixel is skipped, or it would stop being
    // the key.
    b.AdjustBrightness(0, 0, 10, 10, 20);  // cut to the bitmap
    EXPECT_EQ(At(b, 0, 0), 0xFFFF2434u);
    EXPECT_EQ(At(b, 3, 0), kColorKey);
    // The lower end is held at 0 too, so a large negative change gives black and does not wrap.
    b.AdjustBrightness(0, 0, 1, 1, -300);
    EXPECT_EQ(At(b, 0, 0), 0xFF000000u);
    b.AdjustBrightness(4, 0, 1, 1, 50);  // starts outside: nothing
    b.AdjustBrightness(-1, 0, 1, 1, 50);
    EXPECT_EQ(At(b, 0, 0), 0xFF000000u);
}

TEST_F(DCBitmapTest, ResizeGrowsOnlyAndPixelCopiesStayInside) {
    CDCBitmap b(4, 4);
    Fill(b, 0xFF123456u);
    // Asking for a smaller size succeeds and changes nothing, so the size and the old pixels
    // remain.
    EXPECT_TRUE(b.Resize(2, 2));
    EXPECT_EQ(b.m_width, 4u);
    EXPECT_EQ(At(b, 3, 3), 0xFF123456u);
    EXPECT_TRUE(b.Resize(8, 4));
    EXPECT_EQ(b.m_width, 8u);
    EXPECT_EQ(At(b, 7, 3), 0u);

    const uint32_t src[4] = {1, kColorKey, 3, 4};
    b.PutPixels(7, 3, 2, 2, src, true);  // mostly outside: the inside pixel only
    EXPECT_EQ(At(b, 7, 3), 1u);
    b.PutPixels(0, 0, 2, 1, src, true);
    // The skipped key leaves 0 here, though the pixel held 0xFF123456 before the bitmap grew:
    // growing does not keep the old picture.
    EXPECT_EQ(At(b, 1, 0), 0u);
    b.PutPixels(0, 0, 2, 1, src, false);
    EXPECT_EQ(At(b, 1, 0), kColorKey);

    CDCBitmap other(2, 2);
    Fill(other, 0xAAu);
    // The arguments are the destination, the source corner and the size. The 4 x 4 asked for is
    // cut to the 2 x 2 that fits from (6, 2), which is also all the source has.
    b.CopyRect(6, 2, 0, 0, 4, 4, &other);
    EXPECT_EQ(At(b, 7, 3), 0xAAu);

    const uint32_t two[4] = {1, 2, 3, 4};  // 2 x 2 stretched to 4 x 4
    b.PutImageScaled(0, 0, 2, 2, 4, 4, two, false);
    EXPECT_EQ(At(b, 0, 0), 1u);
    EXPECT_EQ(At(b, 1, 1), 1u);
    EXPECT_EQ(At(b, 3, 0), 2u);
    EXPECT_EQ(At(b, 0, 3), 3u);
    EXPECT_EQ(At(b, 3, 3), 4u);
    // From (6, 2) just a 2 x 2 corner is inside, which is the block of source pixel 0, so the
    // value is 1.
    b.PutImageScaled(6, 2, 2, 2, 4, 4, two, false);  // writes outside dropped
    EXPECT_EQ(At(b, 7, 3), 1u);
}

TEST_F(DCBitmapTest, BitmapsWithoutPixelsIgnoreEveryOperation) {
    CDCBitmap b(0, 0);
    EXPECT_EQ(b.m_pixels, nullptr);
    CDCBitmap other(2, 2);
    const uint32_t px[4] = {};
    b.Clear(nullptr, 0);
    b.PutPixels(0, 0, 2, 2, px, false);
    b.PutImage(0, 0, 2, 2, &other);
    // The empty bitmap is tried as the source as well as the target.
    other.PutImage(0, 0, 2, 2, &b);
    b.SetAlphaFromBrightness(255);
    b.Draw(0, 0, 10, 10, 0xFFFFFFFFu);
    // Draw must return before it makes a texture or queues a primitive.
    EXPECT_TRUE(b.m_textures.empty());
    EXPECT_TRUE(renderer_->GetList(RenderList::Overlay).empty());
}

TEST_F(DCBitmapTest, UpdateTextureMakesOrRefreshesTheCallersTexture) {
    CDCBitmap b(3, 2);
    Fill(b, 0x00ABCDEFu);
    CTexture* texture = nullptr;
    b.UpdateTexture(texture);
    ASSERT_NE(texture, nullptr);
    // A texture made for a null pointer belongs to the caller, so the test takes it over.
    std::unique_ptr<CTexture> owned(texture);
    EXPECT_EQ(texture->m_usedWidth, 3);
    // The top five bits of 0xAB, 0xCD and 0xEF are 0x15, 0x19 and 0x1D. The upload also sets the
    // alpha in the bitmap itself, as the next check shows.
    EXPECT_EQ(Texel(*texture, 0, 0), 0x8000u | 0x15 << 10 | 0x19 << 5 | 0x1D);
    EXPECT_EQ(At(b, 2, 1), 0xFFABCDEFu);
    b.m_pixels[0] = 0x00FFFFFFu;
    // Given a texture, the call writes into it and leaves the pointer as it was, so the owner
    // stays valid.
    b.UpdateTexture(texture);
    EXPECT_EQ(texture, owned.get());
    EXPECT_EQ(Texel(*texture, 0, 0), 0xFFFFu);
}

TEST_F(DCBitmapTest, SpritesAreDrawnCentredAndMirroredFromTheirPalette) {
    SprFile file;
    SprPicture picture;
    picture.width = 3;
    picture.height = 1;
    picture.indices = {1, 0, 2};
    file.palettePictures.push_back(picture);
    file.palette.assign(1024, 0);
    // The palette has four bytes an entry, red first, so index 1 starts at byte 4 and the blue of
    // index 2 is byte 8 + 2.
    file.palette[4] = 255;            // index 1: red
    file.palette[8 + 2] = 255;        // index 2: blue
    CSprRes sprite;
    const std::vector<uint8_t> bytes = WriteSpr(file);
    ASSERT_TRUE(sprite.LoadFromMemory("test.spr", std::span<const uint8_t>(bytes)));
    CMotion frame;
    CSprClip clip;
    clip.sprIndex = 0;
    frame.m_sprClips = {clip};
    CDCBitmap b(5, 3);
    Fill(b, 0xFF000000u);
    b.DrawSprite(2, 1, &sprite, &frame, nullptr);  // left = 2 - 3 / 2 = 1
    EXPECT_EQ(At(b, 1, 1), 0xFFF80000u);
    EXPECT_EQ(At(b, 2, 1), 0xFF000000u);  // index 0 is transparent
    EXPECT_EQ(At(b, 3, 1), 0xFF0000F8u);
    frame.m_sprClips[0].mirror = 1;
    b.DrawSprite(2, 0, &sprite, &frame, nullptr);
    EXPECT_EQ(At(b, 1, 0), 0xFF0000F8u);
    EXPECT_EQ(At(b, 3, 0), 0xFFF80000u);
    // The left side is 0 - 3 / 2 = -1. The mirrored blue pixel falls off, the transparent one
    // lands on x = 0 and the red one on x = 1.
    b.DrawSprite(0, 2, &sprite, &frame, nullptr);  // cut at the left edge
    EXPECT_EQ(At(b, 0, 2), 0xFF000000u);
    EXPECT_EQ(At(b, 1, 2), 0xFFF80000u);
}

// Palette pictures have no texture of their own: each layer is read from its
// cell of the renderer's sprite cache, the second picture from the cell after
// the first's, with the given palette in place of the sprite's own.
TEST_F(DCBitmapTest, SpriteLayersOfPalettePicturesAreReadFromTheirCacheCells) {
    SprFile file;
    SprPicture first, second;
    first.width = second.width = 3;
    first.height = second.height = 1;
    first.indices = {1, 0, 2};
    second.indices = {2, 1, 1};
    file.palettePictures = {first, second};
    file.palette.assign(1024, 0);
    file.palette[4] = 255;      // index 1: red
    file.palette[8 + 2] = 255;  // index 2: blue
    CSprRes sprite;
    const std::vector<uint8_t> bytes = WriteSpr(file);
    ASSERT_TRUE(sprite.LoadFromMemory("test.spr", std::span<const uint8_t>(bytes)));
    CMotion frame;
    CSprClip top, below;
    top.sprIndex = 0;
    below.sprIndex = 1;
    below.y = 1;
    // Indices 2, 1, 1 read backwards are red, red, blue, and y = 1 puts them a row below the first
    // picture.
    below.mirror = 1;
    frame.m_sprClips = {top, below};
    CDCBitmap b(6, 3);
    Fill(b, 0xFF000000u);
    b.DrawSpriteLayers(0, 0, 6, 3, &sprite, &frame, 1, 0, 1.0f, nullptr);
    EXPECT_EQ(At(b, 1, 0), 0xFFF80000u);
    EXPECT_EQ(At(b, 2, 0), 0xFF000000u) << "index 0 is transparent";
    EXPECT_EQ(At(b, 3, 0), 0xFF0000F8u);
    EXPECT_EQ(At(b, 1, 1), 0xFFF80000u) << "the second picture, mirrored";
    EXPECT_EQ(At(b, 2, 1), 0xFFF80000u);
    EXPECT_EQ(At(b, 3, 1), 0xFF0000F8u);

    uint32_t greenForRed[256] = {};
    std::copy(std::begin(sprite.m_palette), std::end(sprite.m_palette), std::begin(greenForRed));
    // Palette entries are 16-bit colours with the opaque bit on top. Green 31 reads back as 0xF8,
    // and index 2 keeps the sprite's own blue.
    greenForRed[1] = 0x8000u | 0x1Fu << 5;
    Fill(b, 0xFF000000u);
    b.DrawSpriteLayers(0, 0, 6, 3, &sprite, &frame, 1, 0, 1.0f, greenForRed);
    EXPECT_EQ(At(b, 1, 0), 0xFF00F800u);
    EXPECT_EQ(At(b, 3, 0), 0xFF0000F8u);

    // Without a renderer there is no cache page to read: nothing is drawn.
    CRenderer* const renderer = g_renderer;
    g_renderer = nullptr;
    Fill(b, 0xFF000000u);
    b.DrawSpriteLayers(0, 0, 6, 3, &sprite, &frame, 1, 0, 1.0f, nullptr);
    // The pointer is global, so it is put back before the test goes on.
    g_renderer = renderer;
    EXPECT_EQ(At(b, 1, 0), 0xFF000000u);
}

TEST(DCSurfaceTest, GivesGdiTheSurfacePixelsAndCopiesWithTheKey) {
    CDCSurface surface(0, 0, nullptr);
    platform::DeviceContext* dc = nullptr;
    EXPECT_FALSE(surface.GetDC(&dc));  // no surface yet
    // 5 x 3 becomes 8 x 4, here the next powers of two, and the size fields report the enlarged
    // size.
    ASSERT_TRUE(surface.Resize(5, 3));
    EXPECT_EQ(surface.m_width, 8);
    EXPECT_EQ(surface.m_height, 4);
    ASSERT_TRUE(surface.GetDC(&dc));
    EXPECT_TRUE(surface.GetSurface()->IsLocked());
    platform::DeviceContext* second = nullptr;
    EXPECT_FALSE(surface.GetDC(&second));  // locked: the lock fails
    // GetDC holds the surface lock until ReleaseDC, so the two calls must be paired.
    surface.ReleaseDC(dc);
    EXPECT_FALSE(surface.GetSurface()->IsLocked());

    const uint32_t px[2] = {0xFF112233u, 0xFFFF00FFu};
    surface.PutPixels(0, 0, 2, 1, px, false);
    EXPECT_EQ(surface.GetSurface()->PixelAt(0, 0), 0xFF112233u);
    CDCSurface target(0, 0, nullptr);
    ASSERT_TRUE(target.Resize(4, 4));
    target.PutImage(0, 0, 2, 1, &surface);
    EXPECT_EQ(target.GetSurface()->PixelAt(0, 0), 0xFF112233u);

    auto texture = MakeTexture(1, 1, TEXFMT_A1R5G5B5, {0xFFFFFFFFu});
    // The 2 x 2 block at (3, 3) has one pixel inside the 4 x 4 surface; the rest must be dropped.
    target.DrawTexture(3, 3, texture.get(), 0, 0, 1, 1, false, 2, 2);  // block cut at the edge
    EXPECT_EQ(target.GetSurface()->PixelAt(3, 3) & 0xFFFFFFu, 0xF8F8F8u);
}

}  // namespace
