/*
 * Turns 32-bit ARGB pictures into device surfaces and draws them. CSurface holds a plain surface
 * in the screen's format and is blitted to the back buffer, while CTexture holds one of four
 * texture formats and is drawn as quads queued for the renderer. A texture may be smaller than its
 * picture: CreateSurface picks the size, Update samples and converts the pixels to fit, and
 * UpdateMipLevels then refills the smaller levels. The device's formats are looked up once and
 * shared in g_textureFormats under a lock.
 */
#include "3dlib/texture.h"

#include <cstring>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "platform/clock.h"
#include "platform/d3dsurface.h"
#include "platform/messagebox.h"
#include "platform/texformats.h"

using platform::DDSURFACEDESC2;
using platform::RECT;

// Indexed by the TEXFMT_ values. An entry whose size is 32 has been found already.
platform::DDPIXELFORMAT g_textureFormats[5];

namespace {

// Without an open device (tools, tests, the loading screen before the device)
// textures follow the recording display's limits.
constexpr uint32_t kNoDeviceMaxSide = kNoDeviceMaxTextureSide;

// "ZKM 를 구동할 수 없는 비디오시스템입니다" (this video system cannot run the game)
constexpr const char* kNoTextureFormatText =
    "ZKM \xB8\xA6 \xB1\xB8\xB5\xBF\xC7\xD2 \xBC\xF6 \xBE\xF8\xB4\xC2 \xBA\xF1\xB5\xF0\xBF\xC0\xBD\xC3\xBD\xBA"
    "\xC5\xDB\xC0\xD4\xB4\xCF\xB4\xD9";

std::mutex& FormatLock() {
    // Built on first use, which the language makes thread-safe, so start-up order does not matter.
    static std::mutex lock;  // guards g_textureFormats against the loading thread
    return lock;
}

// The alpha mask is enough to tell the two 16-bit alpha formats apart. R5G6B5 has no alpha and is
// known by its red mask, which would be 0x7C00 in a 5-5-5 layout.
bool MatchesFormat(int format, const platform::DDPIXELFORMAT& f) {
    const bool alpha = (f.flags & platform::DDPF_ALPHAPIXELS) != 0;
    switch (format) {
        case TEXFMT_A1R5G5B5: return alpha && f.bitCount == 16 && f.alphaMask == 0x8000u;
        case TEXFMT_A4R4G4B4: return alpha && f.bitCount == 16 && f.alphaMask == 0xF000u;
        case TEXFMT_R5G6B5: return !alpha && f.bitCount == 16 && f.redMask == 0xF800u;
        case TEXFMT_A8R8G8B8: return alpha && f.bitCount == 32 && f.alphaMask == 0xFF000000u;
        default: return false;
    }
}

// Halves a size until it is not larger than the allocated one.
int FitUsed(int wanted, int allocated) {
    while (wanted > allocated && wanted > 0) wanted /= 2;
    // Halves rather than clamps: 300 in 256 gives 150.
    return wanted;
}

// The smallest whole step m (1, or at least 2) with allocated >= wanted / m.
int SampleStep(int wanted, int allocated) {
    if (allocated >= wanted) return 1;
    // Zero tells Update that there is no room, and it then writes nothing.
    if (allocated <= 0) return 0;
    // Compares whole quotients: 1000 in 256 tries 500 and 333, then stops at step 4 with 250.
    int m = 2;
    while (allocated < wanted / m) ++m;
    return m;
}

// The allocated size of a texture: the device's rule once it is open.
void AllocatedSize(int* width, int* height) {
    // A negative size becomes 0 here; the cast alone would make it huge.
    uint32_t w = *width > 0 ? static_cast<uint32_t>(*width) : 0;
    uint32_t h = *height > 0 ? static_cast<uint32_t>(*height) : 0;
    if (g_3dDevice.m_maxTextureWidth && g_3dDevice.m_maxTextureHeight) {
        g_3dDevice.AdjustTextureSize(&w, &h);
    } else {
        // Rounds up to a power of two, so 100 becomes 128 unless the limit stops it earlier, and 0
        // becomes 1.
        auto fit = [](uint32_t v) {
            uint32_t p = 1;
            while (p < v && p < kNoDeviceMaxSide) p <<= 1;
            return p;
        };
        w = fit(w);
        h = fit(h);
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
}

// The screen's pixel format, which plain surfaces share.
platform::DDPIXELFORMAT ScreenFormat() {
    if (g_3dDevice.m_bitCount == 16)
        return platform::RgbPixelFormat(16, g_3dDevice.m_redMask, g_3dDevice.m_greenMask, g_3dDevice.m_blueMask,
                                        g_3dDevice.m_alphaMask);
    return platform::ArgbPixelFormat();
}

// Full red and blue without green, in the format's own bits: 0xF800 | 0x001F = 0xF81F for R5G6B5.
uint32_t MagentaOf(const platform::DDPIXELFORMAT& f) { return f.redMask | f.blueMask; }

template <typename Convert>
void ConvertRows16(uint8_t* dst, uint32_t dstPitch, const uint32_t* src, size_t srcPitch, int sx, int sy, int w,
                   int h, Convert convert) {
    // dstPitch counts bytes and srcPitch counts pixels. Each texel takes one source pixel without
    // averaging: with steps of 2, texel (3, 1) reads pixel (6, 2). The converter gets the texel by
    // reference, so it may also leave it as it was.
    for (int row = 0; row < h; ++row) {
        auto* out = reinterpret_cast<uint16_t*>(dst + static_cast<size_t>(row) * dstPitch);
        const uint32_t* in = src + static_cast<size_t>(row) * sy * srcPitch;
        for (int col = 0; col < w; ++col) convert(out[col], in[static_cast<size_t>(col) * sx]);
    }
}

}  // namespace

bool FindTextureFormat(int format) {
    if (format < 0 || format > 4) return false;
    std::lock_guard<std::mutex> hold(FormatLock());
    // A format found earlier is not enumerated again. A failed search stores nothing, so the next
    // call repeats it.
    if (g_textureFormats[format].size == 32) return true;
    for (const platform::DDPIXELFORMAT& f : platform::EnumTextureFormats()) {
        if (MatchesFormat(format, f)) {
            g_textureFormats[format] = f;
            return true;
        }
    }
    return false;
}

// Keeps the top bits of each channel without rounding: 0xFFFF0000 becomes 0xFC00.
uint16_t ArgbToA1R5G5B5(uint32_t argb, bool blackTransparent) {
    const auto v = static_cast<uint16_t>((argb >> 16 & 0x8000u) | (argb >> 9 & 0x7C00u) | (argb >> 6 & 0x03E0u) |
                                         (argb >> 3 & 0x001Fu));
    // The test runs on the converted value, so near magentas match too: 0xFFF807FF also ends up as
    // 0xFC1F.
    if (v == 0xFC1F) return 0;  // opaque magenta is the colour key
    // Alpha is masked out, and channels below 8 have already become 0, so 0xFF070707 counts as
    // black.
    if (blackTransparent && (v & 0x7FFF) == 0) return 0;
    return v;
}

uint16_t ArgbToA4R4G4B4(uint32_t argb, bool blackTransparent) {
    const auto v = static_cast<uint16_t>((argb >> 16 & 0xF000u) | (argb >> 12 & 0x0F00u) | (argb >> 8 & 0x00F0u) |
                                         (argb >> 4 & 0x000Fu));
    // Unlike the 1-bit format, magenta is the key here at any alpha.
    if ((v & 0x0FFF) == 0x0F0F) return 0;
    // Four bits per channel make this test coarser: anything up to 0x0F in each channel is black.
    if (blackTransparent && (v & 0x0FFF) == 0) return 0;
    return v;
}

// There is no alpha bit to clear, so a key pixel is reported through skip and the caller decides
// whether to write it. The flag switches on the magenta test here, and black is kept.
uint16_t ArgbToR5G6B5(uint32_t argb, bool blackTransparent, bool* skip) {
    const auto v = static_cast<uint16_t>((argb >> 8 & 0xF800u) | (argb >> 5 & 0x07E0u) | (argb >> 3 & 0x001Fu));
    *skip = blackTransparent && v == 0xF81F;
    return v;
}

// ---------------------------------------------------------------------------
// CSurface

CSurface::CSurface(int width, int height) {
    // Rounds up to a multiple of four, so 10 becomes 12. Sizes that are not positive or exceed
    // 16384 leave the object without a surface, and the other methods then do nothing.
    m_width = width > 0 ? (width + 3) / 4 * 4 : 0;
    m_height = height > 0 ? (height + 3) / 4 * 4 : 0;
    if (m_width <= 0 || m_height <= 0 || m_width > 16384 || m_height > 16384) return;
    const platform::DDPIXELFORMAT format = ScreenFormat();
    m_surface = std::make_unique<platform::Surface>(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height),
                                                    format, platform::DDSCAPS_OFFSCREENPLAIN | platform::DDSCAPS_SYSTEMMEMORY);
    // DrawSurface depends on this key to leave magenta pixels out.
    m_surface->SetColorKey(MagentaOf(format));
}

// Takes over a finished surface as it is: the size is not rounded and no colour key is set.
CSurface::CSurface(int width, int height, std::unique_ptr<platform::Surface> surface)
    : m_width(width), m_height(height), m_surface(std::move(surface)) {}

CSurface::~CSurface() = default;

void CSurface::Update(int x, int y, int w, int h, const uint32_t* pixels, bool, int pitch) {
    if (!m_surface || !pixels || w <= 0 || h <= 0) return;
    const RECT r{x, y, x + w, y + h};
    DDSURFACEDESC2 desc;
    if (platform::FAILED(m_surface->Lock(&r, &desc, platform::DDLOCK_WAIT | platform::DDLOCK_WRITEONLY))) return;
    // The pitch is in pixels, and 0 or less means that rows follow each other directly.
    const size_t srcPitch = static_cast<size_t>(pitch > 0 ? pitch : w);
    auto* dst = static_cast<uint8_t*>(desc.surface);
    if (desc.format.bitCount == 16) {
        // Converted the same way as the pixels, so the comparison holds in whatever 16-bit layout
        // the screen has.
        const uint16_t magenta = g_3dDevice.MakePixel16(255, 0, 255);
        for (int row = 0; row < h; ++row) {
            auto* out = reinterpret_cast<uint16_t*>(dst + static_cast<size_t>(row) * desc.pitch);
            const uint32_t* in = pixels + static_cast<size_t>(row) * srcPitch;
            for (int col = 0; col < w; ++col) {
                const uint32_t p = in[col];
                const uint16_t v = g_3dDevice.MakePixel16(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
                // Magenta pixels are left out, and the surface keeps what it had there.
                if (v != magenta) out[col] = v;
            }
        }
    } else {
        // Goes row by row because the two pitches can differ. Magenta is copied here and left to
        // the colour key when drawing.
        for (int row = 0; row < h; ++row)
            std::memcpy(dst + static_cast<size_t>(row) * desc.pitch, pixels + static_cast<size_t>(row) * srcPitch,
                        static_cast<size_t>(w) * 4);
    }
    m_surface->Unlock();
}

void CSurface::ClearSurface(const RECT* rect, uint32_t argb) {
    if (!m_surface) return;
    // ColorFill takes a raw pixel value, so the colour must first be in the surface's own layout.
    const uint32_t pixel = m_surface->Format().bitCount == 16
                               ? g_3dDevice.MakePixel16(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF)
                               : argb;
    m_surface->ColorFill(rect, pixel);
}

void CSurface::DrawSurface(int x, int y, int w, int h, uint32_t) {
    platform::Surface* back = g_3dDevice.m_backBuffer;
    if (!m_surface || !back) return;
    // Clips to the screen by trimming the source. With x = -10 and w = 100 on a wide enough
    // screen, source columns 10 to 100 land on 0 to 90, so the picture keeps its place and scale.
    RECT src{x < 0 ? -x : 0, y < 0 ? -y : 0, w, h};
    if (g_3dDevice.m_width - x < src.right) src.right = g_3dDevice.m_width - x;
    if (g_3dDevice.m_height - y < src.bottom) src.bottom = g_3dDevice.m_height - y;
    // Nothing of the picture is on the screen.
    if (src.left >= src.right || src.top >= src.bottom) return;
    const int dx = x > 0 ? x : 0, dy = y > 0 ? y : 0;
    const RECT dst{dx, dy, dx + (src.right - src.left), dy + (src.bottom - src.top)};
    back->Blt(&dst, m_surface.get(), &src, platform::DDBLT_KEYSRC | platform::DDBLT_WAIT);
}

// Ignores the position and scales the whole surface into w x h pixels from the top left corner.
// Without the key flag, magenta pixels are drawn too.
void CSurface::DrawSurfaceStretch(int, int, int w, int h) {
    platform::Surface* back = g_3dDevice.m_backBuffer;
    if (!m_surface || !back || w <= 0 || h <= 0) return;
    const RECT dst{0, 0, w, h};
    back->Blt(&dst, m_surface.get(), nullptr, platform::DDBLT_WAIT);
}

CSurfaceWallpaper::CSurfaceWallpaper(int width, int height) : CSurface(width, height) {}

void CSurfaceWallpaper::Update(int, int, int w, int h, const uint32_t* pixels, bool blackTransparent, int pitch) {
    if (!m_surface || !pixels || w <= 0 || h <= 0) return;
    // The picture goes through a temporary surface because the blit, unlike a plain copy, can
    // scale it to the wallpaper's size and convert it.
    CSurface picture(w, h);
    picture.CSurface::Update(0, 0, w, h, pixels, blackTransparent, pitch);
    if (!picture.Surface()) return;
    // Only the picture's own w x h pixels, not the rounding of its surface.
    const RECT src{0, 0, w, h};
    // A null target rectangle means the whole wallpaper surface.
    m_surface->Blt(nullptr, picture.Surface(), &src, platform::DDBLT_WAIT);
}

// ---------------------------------------------------------------------------
// CTexture

CTexture::CTexture(int width, int height, int format) { CreateSurface(width, height, format); }

// Wraps a ready surface: the given size is taken as it is, and all of it counts as used.
CTexture::CTexture(int width, int height, int format, std::unique_ptr<platform::Texture> surface) : m_format(format) {
    m_width = width;
    m_height = height;
    m_usedWidth = width;
    m_usedHeight = height;
    m_surface = std::move(surface);
}

CTexture::~CTexture() = default;

void CTexture::CreateSurface(int width, int height, int format) {
    m_format = format;
    m_width = width;
    m_height = height;
    AllocatedSize(&m_width, &m_height);
    // The old surface goes first, so each early return below leaves the texture without one.
    m_surface.reset();
    // The smaller side sets the count: for 256 x 64 the loop ends at 6, when 1 << 6 reaches 64.
    m_mipCount = 1;
    while ((1 << m_mipCount) < m_width && (1 << m_mipCount) < m_height) ++m_mipCount;
    // The part of the allocation that the picture fills. The stretched draws use it to leave out
    // the padding.
    m_usedWidth = FitUsed(width, m_width);
    m_usedHeight = FitUsed(height, m_height);
    if (format != TEXFMT_A1R5G5B5 && format != TEXFMT_A4R4G4B4 && format != TEXFMT_R5G6B5 &&
        format != TEXFMT_A8R8G8B8) {
        // No caller asks for another format: such a texture stays without a
        // surface and draws as nothing.
        platform::MessageBoxA(nullptr, "Create Texture::Unsupported pixelformat", "Error", platform::MB_OK);
        return;
    }
    if (!FindTextureFormat(format)) {
        platform::MessageBoxA(nullptr, kNoTextureFormatText, "Error", platform::MB_OK);
        return;
    }
    platform::DDPIXELFORMAT f;
    {
        std::lock_guard<std::mutex> hold(FormatLock());
        // Copied under the lock, so the rest works on a private copy while another thread may be
        // filling the table.
        f = g_textureFormats[format];
    }
    // With trilinear mip-mapping on, the texture asks for a chain of its mip
    // count; UpdateMipLevels fills the levels below the top.
    const bool chain = (g_mipmapSurfaceFlags & platform::DDSD_MIPMAPCOUNT) && (g_mipmapSurfaceCaps & platform::DDSCAPS_MIPMAP);
    auto surface = std::make_unique<platform::Texture>(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height),
                                                       f, chain ? static_cast<uint32_t>(m_mipCount) : 1u);
    // Each mip level is a surface of its own and needs its own key.
    if (format == TEXFMT_R5G6B5)
        for (platform::Texture* level = surface.get(); level; level = level->MipLevelBelow())
            level->SetColorKey(MagentaOf(f));
    m_surface = std::move(surface);
}

bool CTexture::Recreate(int width, int height, int format) {
    // The texture keeps its name, uses and age: the manager's map and the
    // holders still point at it.
    CreateSurface(width, height, format);
    // The new surface does not hold the old picture, so the caller must call Update afterwards, as
    // ReloadAll does.
    return m_surface != nullptr;
}

// The cast relies on m_surface holding a platform::Texture, which is what CreateSurface and the
// wrapping constructor store.
platform::Texture* CTexture::DeviceSurface() const { return static_cast<platform::Texture*>(m_surface.get()); }

void CTexture::Update(int x, int y, int w, int h, const uint32_t* pixels, bool blackTransparent, int pitch) {
    // w and h are the picture's size, not the texture's. The used size and the flag are recorded
    // even when there are no pixels to write.
    m_usedWidth = FitUsed(w, m_width);
    m_usedHeight = FitUsed(h, m_height);
    m_blackTransparent = blackTransparent ? 1 : 0;
    if (!m_surface || !pixels || w <= 0 || h <= 0) return;
    // A 300 x 200 picture in a 256 x 256 texture gets steps 2 and 1 and fills 150 x 200 texels.
    const int sx = SampleStep(w, m_width);
    const int sy = SampleStep(h, m_height);
    if (sx == 0 || sy == 0) return;
    const size_t srcPitch = static_cast<size_t>(pitch > 0 ? pitch : w);
    // The target position shrinks by the same steps as the size.
    const int dx = x / sx, dy = y / sy, dw = w / sx, dh = h / sy;
    if (dw <= 0 || dh <= 0) return;
    // Only this part is locked, and desc.surface then points at its first texel, so the loops
    // below count from 0.
    const RECT r{dx, dy, dx + dw, dy + dh};
    DDSURFACEDESC2 desc;
    if (platform::FAILED(m_surface->Lock(&r, &desc, platform::DDLOCK_WAIT | platform::DDLOCK_WRITEONLY))) return;
    auto* dst = static_cast<uint8_t*>(desc.surface);
    switch (m_format) {
        case TEXFMT_A1R5G5B5:
            ConvertRows16(dst, desc.pitch, pixels, srcPitch, sx, sy, dw, dh,
                          [blackTransparent](uint16_t& out, uint32_t p) { out = ArgbToA1R5G5B5(p, blackTransparent); });
            break;
        case TEXFMT_A4R4G4B4:
            ConvertRows16(dst, desc.pitch, pixels, srcPitch, sx, sy, dw, dh,
                          [blackTransparent](uint16_t& out, uint32_t p) { out = ArgbToA4R4G4B4(p, blackTransparent); });
            break;
        case TEXFMT_R5G6B5:
            ConvertRows16(dst, desc.pitch, pixels, srcPitch, sx, sy, dw, dh, [blackTransparent](uint16_t& out, uint32_t p) {
                bool skip = false;
                const uint16_t v = ArgbToR5G6B5(p, blackTransparent, &skip);
                // A skipped pixel keeps the texel's earlier content.
                if (!skip) out = v;
            });
            break;
        case TEXFMT_A8R8G8B8:
            for (int row = 0; row < dh; ++row) {
                auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(row) * desc.pitch);
                const uint32_t* in = pixels + static_cast<size_t>(row) * sy * srcPitch;
                // Without horizontal sampling a whole row can be copied at once; rows are still
                // picked with sy.
                if (sx == 1)
                    std::memcpy(out, in, static_cast<size_t>(dw) * 4);
                else
                    for (int col = 0; col < dw; ++col) out[col] = in[static_cast<size_t>(col) * sx];
            }
            break;
        default:
            break;
    }
    // The top level must be unlocked before the mip blits can read from it.
    m_surface->Unlock();
    UpdateMipLevels(RECT{0, 0, m_width, m_height});
}

void CTexture::ClearSurface(const RECT* rect, uint32_t argb) {
    if (!m_surface) return;
    uint32_t pixel = argb;
    bool skip = false;
    switch (m_format) {
        // Black is passed as opaque, so clearing to opaque black stays visible, while magenta
        // still turns into transparent 0 in the two alpha formats.
        case TEXFMT_A1R5G5B5: pixel = ArgbToA1R5G5B5(argb, false); break;
        case TEXFMT_A4R4G4B4: pixel = ArgbToA4R4G4B4(argb, false); break;
        case TEXFMT_R5G6B5: pixel = ArgbToR5G6B5(argb, false, &skip); break;
        default: break;
    }
    m_surface->ColorFill(rect, pixel);
}

namespace {

// A screen quad of a texture with z 0.00001 and rhw 0.99999 (the overlay list).
void QueueTextureQuad(CTexture* texture, int x, int y, int w, int h, uint32_t diffuse, float u1Texels,
                      float v1Texels) {
    // Before a renderer exists, or for a texture with no size, nothing is queued.
    if (!g_renderer || texture->m_width <= 0 || texture->m_height <= 0) return;
    // The offset that CalibrateTexelOffset measured is applied here, so the three draw methods
    // below share it.
    QueueScreenQuad(TexelRectCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                     static_cast<float>(h), *texture, u1Texels, v1Texels, g_texelOffsetU,
                                     g_texelOffsetV),
                    diffuse, texture, kScreenOverlayFlags,
                    {.z = 0.00001f, .rhw = 0.99999f, .setSpecular = true, .specular = 0xFFFFFFFFu});
}

}  // namespace

void CTexture::DrawSurface(int x, int y, int w, int h, uint32_t argb) {
    // Uses w and h as texel counts too, so one texel covers one pixel.
    QueueTextureQuad(this, x, y, w, h, argb, static_cast<float>(w), static_cast<float>(h));
}

void CTexture::DrawSurfaceStretch(int x, int y, int w, int h) {
    // Maps only the used part onto the target: a picture stored as 150 of 256 columns is drawn
    // from those 150.
    QueueTextureQuad(this, x, y, w, h, 0xFFFFFFFFu, static_cast<float>(m_usedWidth), static_cast<float>(m_usedHeight));
}

void CTexture::DrawSurfaceTinted(int x, int y, int w, int h, uint32_t argb) {
    QueueTextureQuad(this, x, y, w, h, argb, static_cast<float>(m_usedWidth), static_cast<float>(m_usedHeight));
}

bool CTexture::BltFrom(platform::Surface* source, const RECT* rect) {
    if (!m_surface || !source) return false;
    // The same rectangle serves both sides, so the pixels keep their place and are not scaled.
    return platform::SUCCEEDED(m_surface->Blt(rect, source, rect, platform::DDBLT_WAIT));
}

bool CTexture::CopyRect(CTexture* source, int x, int y, int w, int h, int sourceX, int sourceY, int sourceWidth,
                        int sourceHeight) {
    if (!m_surface || !source || !source->m_surface) return false;
    const RECT dst{x, y, x + w, y + h};
    const RECT src{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight};
    // The two rectangles may differ in size, and the blit then scales.
    if (platform::FAILED(m_surface->Blt(&dst, source->m_surface.get(), &src, platform::DDBLT_WAIT))) return false;
    UpdateMipLevels(RECT{0, 0, m_width, m_height});
    return true;
}

int32_t CTexture::UpdateMipLevels(const RECT& rect) {
    auto* top = DeviceSurface();
    if (!top) return platform::DDERR_GENERIC;
    RECT halved = rect;
    platform::Texture* level = nullptr;
    // Leaves level null when there is no chain, and the loop is then skipped.
    int32_t result = top->GetAttachedSurface(platform::DDSCAPS_TEXTURE | platform::DDSCAPS_MIPMAP, &level);
    while (level) {
        // The rectangle halves once per level, but each blit reads the top level, so errors do not
        // add up from level to level.
        halved = RECT{halved.left >> 1, halved.top >> 1, halved.right >> 1, halved.bottom >> 1};
        // On long, narrow textures one side reaches 0 first, as in 8 x 2, then 4 x 1, then 2 x 0.
        // Such a level is not drawn, but the walk goes on.
        if (halved.left != halved.right && halved.top != halved.bottom) {
            result = level->Blt(&halved, top, &rect, platform::DDBLT_DONOTWAIT);
            // The first try does not wait for a busy surface; only if it fails is the blit
            // repeated with waiting.
            if (platform::FAILED(result)) result = level->Blt(&halved, top, &rect, platform::DDBLT_WAIT);
        }
        platform::Texture* next = nullptr;
        result = level->GetAttachedSurface(platform::DDSCAPS_TEXTURE | platform::DDSCAPS_MIPMAP, &next);
        level = next;
    }
    return result;
}

int CTexture::AddRef() {
    // Taking a use also restarts the idle time that ReleaseUnused checks.
    StampUse(platform::timeGetTime());
    return ++m_useCount;
}

// Does not free anything at 0. The manager's map still owns the texture, which goes once it has
// been idle long enough or DestroyTexture is called.
int CTexture::Release() { return --m_useCount; }

uint32_t* CTexture::Lock(int* pitchBytes) {
    // Cleared first, so a failed call reports a pitch of 0 along with the null pointer.
    if (pitchBytes) *pitchBytes = 0;
    // The result is a pointer to 32-bit texels, so the 16-bit formats are refused.
    if (!m_surface || m_format != TEXFMT_A8R8G8B8) return nullptr;
    DDSURFACEDESC2 desc;
    if (platform::FAILED(m_surface->Lock(nullptr, &desc, platform::DDLOCK_WAIT | platform::DDLOCK_WRITEONLY)))
        return nullptr;
    // In bytes, while the pointer steps in texels: divide by 4 to move down a row.
    if (pitchBytes) *pitchBytes = static_cast<int>(desc.pitch);
    return static_cast<uint32_t*>(desc.surface);
}

void CTexture::Unlock() {
    // Does nothing when no lock is held, so it may follow a failed Lock.
    if (m_surface && m_surface->IsLocked()) m_surface->Unlock();
}

uint32_t CTexture::TexelAt(int x, int y) const {
    // Negative values are caught before the cast, which would turn -1 into 4294967295.
    if (!m_surface || x < 0 || y < 0) return 0;
    return m_surface->PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}
