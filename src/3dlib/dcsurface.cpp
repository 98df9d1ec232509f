/*
 * Keeps a block of pixels in a DirectDraw surface and draws into it from ARGB arrays, textures or
 * another surface of the same class. The surface is either handed in by the constructor or built
 * by Resize, and both are reached through one pointer. GetDC leaves the surface locked until
 * ReleaseDC, and while that lock is held Update and DrawTexture do nothing. Drawing is clipped by
 * hand for pixel arrays and textures, while PutImage leaves the copy to Blt.
 */
#include <algorithm>
#include <cstring>

#include "3dlib/dc.h"
#include "3dlib/dctexel.h"
#include "3dlib/texture.h"
#include "platform/d3dsurface.h"
#include "platform/gdi.h"

using namespace platform;

namespace {
// Adding 3 and clearing the two low bits gives the next multiple of 4: 5 becomes 8, and 8 stays 8.
int RoundUp4(int v) { return (v + 3) & ~3; }
}  // namespace

CDCSurface::CDCSurface(int width, int height, Surface* existing)
    : m_width(width), m_height(height), m_surface(existing) {}

// An open device context still holds the surface lock, so it is released here, before the members
// and with them an owned surface are destroyed.
CDCSurface::~CDCSurface() {
    if (m_surfaceDC) ReleaseDC(m_surfaceDC);
}

bool CDCSurface::Resize(int width, int height) {
    // A request that fits keeps the surface and its pixels. Otherwise both sides are taken from
    // the request: 300 x 50 on a 200 x 200 surface gives 300 x 52. The test of m_surface matters
    // after a failed resize, when the old sizes are still stored but there is nothing to draw on.
    if (width <= m_width && height <= m_height && m_surface) return true;
    if (width <= 0 || height <= 0) return false;
    if (m_surfaceDC) ReleaseDC(m_surfaceDC);
    // m_surface may point into m_own, so it is cleared before the object goes. If the size limit
    // below then rejects the request, the null pointer makes the drawing methods return early.
    m_surface = nullptr;
    m_own.reset();
    const int w = RoundUp4(width), h = RoundUp4(height);
    if (w > 16384 || h > 16384) return false;
    const DDPIXELFORMAT format = ArgbPixelFormat();
    m_own = std::make_unique<Surface>(static_cast<uint32_t>(w), static_cast<uint32_t>(h), format,
                                      DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    // Magenta of the surface's format is its source colour key.
    m_own->SetColorKey(format.redMask | format.blueMask);
    m_surface = m_own.get();
    m_width = w;
    m_height = h;
    return true;
}

bool CDCSurface::GetDC(DeviceContext** dc) {
    if (!dc) return false;
    *dc = nullptr;
    // One context at a time: a second call fails until ReleaseDC has run, because the first still
    // holds the lock.
    if (!m_surface || m_surfaceDC) return false;
    DDSURFACEDESC2 desc;
    if (FAILED(m_surface->Lock(nullptr, &desc, DDLOCK_WAIT))) return false;
    // The context is laid over 4-byte pixels only. This and the next failure path unlock again, as
    // no context exists through which ReleaseDC could do it.
    if (m_surface->BytesPerPixel() != 4) {
        m_surface->Unlock();
        return false;
    }
    m_surfaceDC = CreateBufferDC(desc.surface, static_cast<int>(m_surface->Width()),
                                 static_cast<int>(m_surface->Height()), static_cast<int>(desc.pitch));
    if (!m_surfaceDC) {
        m_surface->Unlock();
        return false;
    }
    *dc = m_surfaceDC;
    return true;
}

void CDCSurface::ReleaseDC(DeviceContext* dc) {
    // Null or a context that this surface did not hand out is ignored, so the lock is undone just
    // once per successful GetDC.
    if (!dc || dc != m_surfaceDC) return;
    // The context draws straight into the locked memory, so it has to go before the unlock.
    DeleteDC(m_surfaceDC);
    m_surfaceDC = nullptr;
    if (m_surface) m_surface->Unlock();
}

void CDCSurface::Update(int x, int y, int width, int height, const uint32_t* pixels, bool) {
    if (!m_surface || !pixels || width <= 0 || height <= 0 || m_surfaceDC) return;
    const int sw = static_cast<int>(m_surface->Width()), sh = static_cast<int>(m_surface->Height());
    // Clips the target to the surface; right and bottom are exclusive, and an empty result ends
    // the call before any lock is taken.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, sw), bottom = std::min(y + height, sh);
    if (left >= right || top >= bottom) return;
    RECT rect{left, top, right, bottom};
    DDSURFACEDESC2 desc;
    if (FAILED(m_surface->Lock(&rect, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY))) return;
    auto* out = static_cast<uint8_t*>(desc.surface);
    const DDPIXELFORMAT& format = m_surface->Format();
    const uint32_t key = ArgbToPixel(format, kColorKey);
    for (int row = top; row < bottom; ++row) {
        // The source is addressed by the unclipped rectangle. With x = -2 and left = 0, the first
        // 2 pixels of each source row are skipped. The locked pointer already stands at (left,
        // top), so dst counts from there.
        const uint32_t* src = pixels + static_cast<size_t>(row - y) * width + (left - x);
        uint8_t* dst = out + static_cast<size_t>(row - top) * desc.pitch;
        if (m_surface->BytesPerPixel() == 4) {
            // Four-byte rows are copied unchanged, key-coloured pixels included; those drop out
            // only later, when PutImage copies from this surface with its source key.
            std::memcpy(dst, src, static_cast<size_t>(right - left) * 4);
            continue;
        }
        // 16-bit surfaces: converted, and the key colour is not written.
        for (int col = 0; col < right - left; ++col) {
            const auto value = static_cast<uint16_t>(ArgbToPixel(format, src[col]));
            if (value != key) std::memcpy(dst + col * 2, &value, 2);
        }
    }
    m_surface->Unlock();
}

void CDCSurface::PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool skipKey) {
    Update(x, y, width, height, pixels, skipKey);
}

void CDCSurface::PutImageScaled(int x, int y, int sourceWidth, int sourceHeight, int, int, const uint32_t* pixels,
                                bool blackTransparent) {
    Update(x, y, sourceWidth, sourceHeight, pixels, blackTransparent);
}

void CDCSurface::PutImage(int x, int y, int width, int height, CDC* sourceDC) {
    auto* source = dynamic_cast<CDCSurface*>(sourceDC);
    if (!m_surface || !source || !source->m_surface || width <= 0 || height <= 0) return;
    // Both rectangles have the same size, so nothing is stretched, and the source is read from its
    // top left corner.
    RECT dst{x, y, x + width, y + height};
    RECT src{0, 0, width, height};
    m_surface->Blt(&dst, source->m_surface, &src, DDBLT_KEYSRC | DDBLT_WAIT);
}

void CDCSurface::DrawTexture(int x, int y, CTexture* texture, int sourceX, int sourceY, int width, int height,
                             bool mirror, int scaleX, int scaleY) {
    TexelReader reader;
    if (!m_surface || m_surfaceDC || scaleX <= 0 || scaleY <= 0 || !reader.Open(texture)) return;
    if (reader.Format() != TEXFMT_A1R5G5B5) return;
    DDSURFACEDESC2 desc;
    // The whole surface is locked because the callback receives surface coordinates, already
    // clipped by ForEachTexelBlock.
    if (FAILED(m_surface->Lock(nullptr, &desc, DDLOCK_WAIT))) return;
    const uint32_t bpp = m_surface->BytesPerPixel();
    auto* out = static_cast<uint8_t*>(desc.surface);
    ForEachTexelBlock(reader, x, y, sourceX, sourceY, width, height, mirror, scaleX, scaleY,
                      static_cast<int>(m_surface->Width()), static_cast<int>(m_surface->Height()),
                      [&](int px, int py, const DecodedTexel& t) {
                          const uint32_t value =
                              ArgbToPixel(m_surface->Format(), 0xFF000000u | t.red << 16 | t.green << 8 | t.blue);
                          // Copies the low bpp bytes of the value, which on a little-endian
                          // machine are the complete pixel for 2-byte and 4-byte surfaces alike.
                          std::memcpy(out + static_cast<size_t>(py) * desc.pitch + static_cast<size_t>(px) * bpp, &value,
                                      bpp);
                      });
    m_surface->Unlock();
}
