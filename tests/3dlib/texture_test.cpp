/*
 * Tests textures at two levels. The plain tests build CTexture objects directly and check how
 * Update converts, samples and stores pixels, how mip levels follow the top one, and how bad input
 * is refused. The TexMgrTest cases go through CTexMgr, which loads images by name through the
 * resource manager, keeps one texture per name and drops idle, unreferenced ones by the fake
 * clock. The managers are global instances, so the fixture creates and destroys them around each
 * test.
 */
#include "3dlib/texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "platform/clock.h"
#include "platform/d3dsurface.h"
#include "platform/messagebox.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "support/image_writer.h"
#include "support/recording_renderer.h"
#include "support/temp_dir.h"

namespace {

// One conversion: an ARGB pixel goes in, and texel is the 16-bit value expected in the surface
// afterwards.
struct TexelCase {
    int format;
    uint32_t argb;
    bool blackTransparent;
    uint16_t texel;
};

// A texture whose every texel is `fill` first, then gets one converted pixel.
uint32_t ConvertOne(int format, uint32_t argb, bool blackTransparent, uint16_t fill = 0x1234) {
    CTexture t(1, 1, format);
    t.ClearSurface(nullptr, 0);
    // The fill comes last before the update, so a result of 0x1234 means that the pixel was
    // skipped and not written as 0.
    t.Surface()->ColorFill(nullptr, fill);
    t.Update(0, 0, 1, 1, &argb, blackTransparent, 0);
    return t.TexelAt(0, 0);
}

// An image resource that loads but holds no picture.
class EmptyImage : public CBitmapRes {
public:
    bool Load(const char*) override { return true; }
    // Must return this type: a copy of the base class would lose the Load override that pretends
    // to succeed.
    std::unique_ptr<CRes> Clone() override { return std::make_unique<EmptyImage>(); }
};

// The texture manager loads through the resource manager, so it is created after it and destroyed
// before it; the image types must be registered before the first load.
class TexMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResMgr::CreateInstance());
        RegisterResourceTypes();
        ASSERT_TRUE(CTexMgr::CreateInstance());
    }
    void TearDown() override {
        CTexMgr::DestroyInstance();
        CResMgr::DestroyInstance();
    }
    // Writes below data/, while the tests ask for names relative to it, either with "texture\\" in
    // front or as the bare file name.
    void WriteBmp(const std::string& name, int w, int h, uint32_t colour) {
        const auto bmp = WriteBmp24(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour));
        dir.Write("data/" + name, std::string(bmp.begin(), bmp.end()));
    }
    platform::RecordingMessageBoxes boxes;  // missing images are reported
    TempDir dir;
    // Initialised from dir and destroyed before it, so the process has left the temporary
    // directory by the time it is removed.
    ScopedWorkingDir cwd{dir.Path()};
    platform::ScopedFakeClock clock{100000};
};

}  // namespace

TEST(Texture, TexelConversionPerFormatAndColourKey) {
    // Channels are cut to their top bits. 0xFF08F818 in A1R5G5B5 gives red 0x08 >> 3 = 1, green
    // 0xF8 >> 3 = 31 and blue 0x18 >> 3 = 3, so 0x8000 | 1 << 10 | 31 << 5 | 3 = 0x87E3.
    const TexelCase cases[] = {
        {TEXFMT_A1R5G5B5, 0xFFFF00FFu, false, 0x0000},  // opaque magenta is the key
        {TEXFMT_A1R5G5B5, 0xFF000000u, false, 0x8000},
        {TEXFMT_A1R5G5B5, 0xFF000000u, true, 0x0000},
        {TEXFMT_A1R5G5B5, 0x7FFF0000u, false, 0x7C00},  // alpha below 128 drops the alpha bit
        {TEXFMT_A1R5G5B5, 0xFF08F818u, false, 0x87E3},
        {TEXFMT_A4R4G4B4, 0x80FF00FFu, false, 0x0000},
        {TEXFMT_A4R4G4B4, 0x80102030u, false, 0x8123},
        {TEXFMT_A4R4G4B4, 0xF0000000u, true, 0x0000},
        {TEXFMT_A4R4G4B4, 0xF0000000u, false, 0xF000},
        {TEXFMT_R5G6B5, 0xFF00FF00u, false, 0x07E0},
        {TEXFMT_R5G6B5, 0xFFFF00FFu, false, 0xF81F},  // written without the flag
        {TEXFMT_R5G6B5, 0xFFFF00FFu, true, 0x1234},   // with it, the texel keeps its value
    };
    for (const TexelCase& c : cases)
        EXPECT_EQ(ConvertOne(c.format, c.argb, c.blackTransparent), c.texel)
            << "format " << c.format << " argb " << std::hex << c.argb << " black " << c.blackTransparent;
    CTexture argb(1, 1, TEXFMT_A8R8G8B8);
    const uint32_t pixel = 0x12345678u;
    // A 32-bit texture stores the pixel as it is, and the black-transparent flag has no effect on
    // it.
    argb.Update(0, 0, 1, 1, &pixel, true, 0);
    EXPECT_EQ(argb.TexelAt(0, 0), 0x12345678u);
    EXPECT_EQ(argb.Surface()->BytesPerPixel(), 4u);
    CTexture rgb(1, 1, TEXFMT_R5G6B5);
    EXPECT_EQ(rgb.Surface()->ColorKey(), std::optional<uint32_t>(0xF81Fu)) << "format 2 keys out magenta";
}

TEST(Texture, UsedSizeSamplingAndTextureCoordinates) {
    std::vector<uint32_t> picture(300 * 200);
    // The shift binds tighter than the OR, so each pixel holds its column times 8 under an opaque
    // alpha.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | static_cast<uint32_t>(i % 300) << 3;
    CTexture t(300, 200, TEXFMT_A8R8G8B8);
    // A last argument of 0 means that the source rows are packed at the rectangle's width;
    // otherwise it is the row length in pixels.
    t.Update(0, 0, 300, 200, picture.data(), false, 0);
    // The surface is rounded up to powers of two, 300 to 512 and 200 to 256, while the used size
    // keeps the picture's own measure for the texture coordinates.
    EXPECT_EQ(t.m_width, 512);
    EXPECT_EQ(t.m_height, 256);
    EXPECT_EQ(t.m_usedWidth, 300);
    EXPECT_EQ(t.m_usedHeight, 200);
    EXPECT_EQ(t.TexelAt(299, 0), picture[299]);

    ScopedRecordingRenderer renderer{0};
    t.DrawSurfaceStretch(10, 20, 600, 400);
    t.DrawSurface(0, 0, 64, 32, 0x80FFFFFFu);
    const auto& overlay = renderer->GetList(RenderList::Overlay);
    ASSERT_EQ(overlay.size(), 2u);
    // Vertex 0 is the top left corner and vertex 3 the bottom right. Coordinates are shifted by
    // half a texel, so the right edge of 300 used texels is 300.5 / 512; on screen it lies at 10 +
    // 600 = 610.
    const TLVertex* v = overlay[0].prim->vertices;
    EXPECT_FLOAT_EQ(v[0].u, 0.5f / 512);
    EXPECT_FLOAT_EQ(v[3].u, 300.5f / 512);
    EXPECT_FLOAT_EQ(v[3].v, 200.5f / 256);
    EXPECT_FLOAT_EQ(v[3].x, 610.0f);
    EXPECT_FLOAT_EQ(v[0].z, 0.00001f);
    EXPECT_EQ(v[0].diffuse, 0xFFFFFFFFu);
    const TLVertex* one = overlay[1].prim->vertices;
    EXPECT_FLOAT_EQ(one[3].u, 64.5f / 512) << "one texel per pixel";
    EXPECT_EQ(one[2].diffuse, 0x80FFFFFFu);

    // A picture larger than the texture: every second pixel of every second row.
    CTexture small(150, 100, TEXFMT_A8R8G8B8);
    EXPECT_EQ(small.m_width, 256);
    small.Update(0, 0, 300, 200, picture.data(), false, 0);
    EXPECT_EQ(small.m_usedWidth, 150);
    EXPECT_EQ(small.m_usedHeight, 100);
    // At a step of 2 in both directions, texel (7, 3) comes from column 14 of row 6.
    EXPECT_EQ(small.TexelAt(7, 3), picture[6 * 300 + 14]);
    CTexture odd(2, 2, TEXFMT_A8R8G8B8);
    // The rectangle is 5 wide but the source rows are 300 long, so texel (1, 1) is read from 2 *
    // 300 + 2; stepping by the rectangle's width would land in the wrong row.
    odd.Update(0, 0, 5, 4, picture.data(), false, 300);
    EXPECT_EQ(odd.TexelAt(1, 1), picture[2 * 300 + 2]) << "5 fits 2 at every second pixel";
}

// With trilinear mip-mapping asked for, a texture carries a chain of its mip
// count, every level half the one above; an update fills each level from the
// top by a stretch of the halved rectangle, and the chain's end is the result.
TEST(Texture, TrilinearTexturesCarryAMipChainThatUpdatesFill) {
    const uint32_t savedFlags = g_mipmapSurfaceFlags, savedCaps = g_mipmapSurfaceCaps;
    std::vector<uint32_t> picture(16 * 8);
    // Each pixel carries its own index, so a sampled texel tells exactly where it came from.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | static_cast<uint32_t>(i);

    // Set before the texture is made, because its constructor decides on the mip chain from these
    // globals.
    g_mipmapSurfaceFlags = platform::DDSD_MIPMAPCOUNT;
    g_mipmapSurfaceCaps = platform::DDSCAPS_MIPMAP | platform::DDSCAPS_COMPLEX;
    CTexture chained(16, 8, TEXFMT_A8R8G8B8);
    ASSERT_NE(chained.DeviceSurface(), nullptr);
    // The count includes the top level: 16 x 8, 8 x 4 and 4 x 2.
    EXPECT_EQ(chained.m_mipCount, 3);  // 2^3 reaches the height
    EXPECT_EQ(chained.DeviceSurface()->MipLevelCount(), 3u);
    chained.Update(0, 0, 16, 8, picture.data(), false, 0);
    const platform::Texture* level = chained.DeviceSurface()->MipLevelBelow();
    const uint32_t sizes[][2] = {{8, 4}, {4, 2}};
    for (const auto& size : sizes) {
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->Width(), size[0]);
        EXPECT_EQ(level->Height(), size[1]);
        // The distance between sampled pixels of the top level: 2 for the 8 x 4 level and 4 for
        // the 4 x 2 one, where texel (1, 1) is pixel 4 * 16 + 4 = 68.
        const uint32_t step = 16 / size[0];
        for (uint32_t y = 0; y < size[1]; ++y)
            for (uint32_t x = 0; x < size[0]; ++x)
                EXPECT_EQ(level->PixelAt(x, y), picture[y * step * 16 + x * step]) << size[0] << ": " << x << "," << y;
        level = level->MipLevelBelow();
    }
    EXPECT_EQ(level, nullptr);
    // Not a failure: the walk down the chain ends when no further level is found, and that last
    // lookup is what it returns.
    EXPECT_EQ(chained.UpdateMipLevels(platform::RECT{0, 0, 16, 8}), platform::DDERR_NOTFOUND);

    // A rectangle that halves to nothing leaves its level alone.
    auto* second = chained.DeviceSurface()->MipLevelBelow()->MipLevelBelow();
    const uint32_t before = second->PixelAt(0, 0);
    chained.DeviceSurface()->ColorFill(nullptr, 0xFF123456u);
    // The width 2 halves to 1 for the first level below and to 0 for the next. So the 8 x 4 level
    // takes the new colour, and the 4 x 2 level keeps its old texels.
    chained.UpdateMipLevels(platform::RECT{0, 0, 2, 8});
    EXPECT_EQ(second->PixelAt(0, 0), before);
    EXPECT_EQ(chained.DeviceSurface()->MipLevelBelow()->PixelAt(0, 0), 0xFF123456u);

    g_mipmapSurfaceFlags = 0;
    g_mipmapSurfaceCaps = 0;
    CTexture plain(16, 8, TEXFMT_A8R8G8B8);
    EXPECT_EQ(plain.DeviceSurface()->MipLevelBelow(), nullptr);
    EXPECT_EQ(plain.UpdateMipLevels(platform::RECT{0, 0, 16, 8}), platform::DDERR_NOTFOUND);
    g_mipmapSurfaceFlags = savedFlags;
    g_mipmapSurfaceCaps = savedCaps;
}

TEST(Texture, BadInputIsRefused) {
    platform::RecordingMessageBoxes boxes;
    CTexture bad(4, 4, 3);
    ASSERT_EQ(boxes.Count(), 1u);
    // An unsupported format is reported in a message box and leaves the object without a surface,
    // so later calls must cope with a null one.
    EXPECT_EQ(boxes.Boxes()[0].text, "Create Texture::Unsupported pixelformat");
    EXPECT_EQ(bad.Surface(), nullptr);
    const uint32_t pixel = 0xFFFFFFFFu;
    bad.Update(0, 0, 1, 1, &pixel, false, 0);  // nothing to write into
    EXPECT_EQ(bad.TexelAt(0, 0), 0u);

    // A locked surface refuses the upload.
    CTexture t(2, 2, TEXFMT_A8R8G8B8);
    platform::DDSURFACEDESC2 desc;
    ASSERT_EQ(t.Surface()->Lock(nullptr, &desc, platform::DDLOCK_WAIT), platform::S_OK);
    t.Update(0, 0, 1, 1, &pixel, false, 0);
    t.Surface()->Unlock();
    EXPECT_EQ(t.TexelAt(0, 0), 0u);
    // A rectangle beyond the texture is refused, not clipped into memory it does not own.
    t.Update(1, 1, 2, 2, std::vector<uint32_t>(4, pixel).data(), false, 0);
    EXPECT_EQ(t.TexelAt(1, 1), 0u);
    EXPECT_NE(t.Lock(nullptr), nullptr);
    t.Unlock();
    CTexture wrongFormat(2, 2, TEXFMT_A1R5G5B5);
    int pitch = -1;
    EXPECT_EQ(wrongFormat.Lock(&pitch), nullptr) << "only 32-bit textures hand out their pixels";
    // Still the one box from the unsupported format: the refused uploads and the refused lock are
    // silent.
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(TexMgrTest, LoadsOncePlaceholdersAndDivisor) {
    WriteBmp("texture/wall.bmp", 300, 200, 0x102030);
    CTexture* wall = g_texMgr->GetTexture("texture\\wall.bmp", false, false);
    ASSERT_NE(wall, g_defaultTexture);
    EXPECT_EQ(wall->m_name, "texture\\wall.bmp");
    // The 24-bit bitmap has no alpha, so one alpha bit is enough; its pixels count as opaque,
    // hence the 0xFF in the expected texel.
    EXPECT_EQ(wall->m_format, TEXFMT_A1R5G5B5) << "no alpha channel";
    EXPECT_EQ(wall->m_usedWidth, 300);
    EXPECT_EQ(wall->TexelAt(0, 0), ArgbToA1R5G5B5(0xFF102030u, false));
    EXPECT_EQ(g_texMgr->GetTexture("texture\\wall.bmp", false, false), wall);
    EXPECT_EQ(InstanceCResMgr()->GetCachedCount(InstanceCResMgr()->GetTypeIndex("bmp")), 0u)
        << "the image is unloaded after the upload";

    // A missing image and a video outside the game get a registered 1 x 1 placeholder.
    for (const char* name : {"texture\\missing.bmp", "water.bik"}) {
        CTexture* missing = g_texMgr->GetTexture(name, false, false);
        ASSERT_NE(missing, g_defaultTexture) << name;
        EXPECT_EQ(missing->m_width, 1);
        EXPECT_EQ(missing->TexelAt(0, 0), 0u);
        EXPECT_EQ(g_texMgr->GetTexture(name, false, false), missing) << "not tried again";
    }
    // The wall and the two placeholders. Registering a placeholder is what stops a missing file
    // from being looked up on every request.
    EXPECT_EQ(g_texMgr->Count(), 3u);

    g_texMgr->m_textureDetailDivisor = 2;
    // LoadTexture does not register its result, so the caller owns it, unlike the pointers from
    // GetTexture, which belong to the manager.
    std::unique_ptr<CTexture> shrunk(g_texMgr->LoadTexture("texture\\wall.bmp", false, false));
    // The divisor halves the used size to 150 x 100, and 150 is then rounded up to a surface width
    // of 256.
    EXPECT_EQ(shrunk->m_width, 256);
    EXPECT_EQ(shrunk->m_usedWidth, 150);
    EXPECT_EQ(shrunk->m_usedHeight, 100);
    // The last argument exempts a texture from the divisor, and the texture remembers it in
    // m_keepFullSize.
    std::unique_ptr<CTexture> full(g_texMgr->LoadTexture("texture\\wall.bmp", false, true));
    EXPECT_EQ(full->m_usedWidth, 300);
    EXPECT_EQ(full->m_keepFullSize, 1);
    std::unique_ptr<CTexture> placeholder(g_texMgr->LoadTexture("texture\\missing.bmp", false, false));
    EXPECT_EQ(placeholder->m_width, 1) << "1 / 2 texels still make one";
    EXPECT_EQ(g_texMgr->CreateTexture(0, 5, nullptr, TEXFMT_A1R5G5B5, false, false), nullptr);

    // The divisor changed: reloading shrinks the mapped texture in place.
    g_texMgr->ReloadAll();
    // The pointer must survive a reload, since callers hold on to it; only the surface and the
    // used size behind it change.
    EXPECT_EQ(g_texMgr->GetTexture("texture\\wall.bmp", false, false), wall);
    EXPECT_EQ(wall->m_usedWidth, 150);
    EXPECT_EQ(wall->m_name, "texture\\wall.bmp");
    EXPECT_EQ(wall->TexelAt(0, 0), ArgbToA1R5G5B5(0xFF102030u, false));
}

TEST_F(TexMgrTest, UsesProtectAndIdleTexturesGo) {
    WriteBmp("texture/a.bmp", 4, 4, 0xFF0000);
    WriteBmp("texture/b.bmp", 4, 4, 0x00FF00);
    CTexture* a = g_texMgr->GetTexture("a.bmp", false, false);
    CTexture* b = g_texMgr->GetTexture("b.bmp", false, false);
    EXPECT_EQ(a->m_lastUse, 100000u);
    // AddRef returns the new count. While it is above 0, neither DestroyTexture nor ReleaseUnused
    // removes the texture.
    EXPECT_EQ(b->AddRef(), 1);
    g_texMgr->DestroyTexture(b);
    EXPECT_EQ(g_texMgr->Count(), 2u) << "a used texture stays";
    g_texMgr->DestroyTexture(g_defaultTexture);
    EXPECT_NE(g_defaultTexture, nullptr);

    clock.Advance(15000);
    g_texMgr->ReleaseUnused();
    EXPECT_EQ(g_texMgr->Count(), 2u) << "15000 ms is not yet older than the age";
    clock.Advance(1);
    g_texMgr->GetTexture("b.bmp", false, false);  // stamped, but still used
    // a is now 15001 ms old with no references and is deleted, so the pointer a must not be used
    // from here on.
    g_texMgr->ReleaseUnused();
    EXPECT_EQ(g_texMgr->Count(), 1u);
    // Dropping the last reference does not delete the texture; it only lets a later ReleaseUnused
    // take it once it has been idle long enough.
    EXPECT_EQ(b->Release(), 0);
    clock.Advance(15001);
    g_texMgr->ReleaseUnused();
    EXPECT_EQ(g_texMgr->Count(), 0u);
}

TEST_F(TexMgrTest, IdleAgeSurvivesTheClockWrapping) {
    clock.Set(0xFFFFFF00u);
    WriteBmp("texture/a.bmp", 2, 2, 0x123456);
    g_texMgr->GetTexture("a.bmp", false, false);
    // The clock goes from 0xFFFFFF00 to 0x100. Unsigned subtraction still gives an age of 0x200,
    // 512 ms, well under the limit, whereas comparing the raw times would put the last use in the
    // future.
    clock.Advance(0x200);  // wrapped past zero
    g_texMgr->ReleaseUnused();
    EXPECT_EQ(g_texMgr->Count(), 1u);
}

TEST_F(TexMgrTest, AnImageThatGivesNoTextureDrawsTheDefaultTexture) {
    // An own type name ties names ending in "nopix" to the empty image, so the load succeeds
    // without a file and fails only when the texture is to be made.
    InstanceCResMgr()->RegisterType("nopix", "", std::make_unique<EmptyImage>());
    const size_t before = g_texMgr->Count();
    // The image exists, so no placeholder stands in: the texture cannot be
    // made, and the default texture is drawn without being registered.
    EXPECT_EQ(g_texMgr->LoadTexture("empty.nopix", false, false), nullptr);
    EXPECT_EQ(g_texMgr->GetTexture("empty.nopix", false, false), g_defaultTexture);
    EXPECT_EQ(g_texMgr->Count(), before);
}
