#pragma once
// Surfaces of the device layer: pixel buffers in memory (16 or 32 bits per
// pixel, described by their channel masks) with lock, unlock, copies with an
// optional source colour key and colour fills. Textures are surfaces the
// device can draw with; the back buffer is a surface whose pixels live in the
// drawing back end and are read or written only when a lock asks for it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/d3dtypes.h"
#include "platform/window.h"

namespace platform {

class Direct3DDevice;

// 32-bit ARGB with 8 bits per channel: the screen and back-buffer format.
DDPIXELFORMAT ArgbPixelFormat();
// A 16- or 32-bit RGB format from its masks (alpha mask may be 0).
DDPIXELFORMAT RgbPixelFormat(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);

// Converts a pixel value of a format to 32-bit ARGB (alpha 255 without alpha).
uint32_t PixelToArgb(const DDPIXELFORMAT& format, uint32_t pixel);
// Converts 32-bit ARGB to a pixel value of a format.
uint32_t ArgbToPixel(const DDPIXELFORMAT& format, uint32_t argb);

class Surface {
public:
    // A memory surface; bit counts other than 16 and 32 are treated as 32.
    Surface(uint32_t width, uint32_t height, const DDPIXELFORMAT& format, uint32_t caps);
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    uint32_t Caps() const { return caps_; }
    const DDPIXELFORMAT& Format() const { return format_; }
    uint32_t BytesPerPixel() const { return bytesPerPixel_; }
    uint32_t Pitch() const { return pitch_; }

    // Locks the whole surface (rect null) or a part of it. A surface is locked
    // once at a time; DDSURFACEDESC2::surface points at the rectangle's first
    // pixel. See DDLOCK_READONLY and DDLOCK_WRITEONLY.
    HRESULT Lock(const RECT* rect, DDSURFACEDESC2* desc, uint32_t flags);
    HRESULT Unlock();
    bool IsLocked() const { return locked_; }
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) const;
    // Surfaces in memory are never lost.
    HRESULT IsLost() const { return S_OK; }
    HRESULT Restore() { return S_OK; }

    // Copies a rectangle of another surface (stretching by nearest pixel when
    // the sizes differ, converting formats), skipping source pixels equal to
    // the source colour key with DDBLT_KEYSRC. Null rectangles mean the whole
    // surface. Rectangles are clipped to both surfaces.
    HRESULT Blt(const RECT* dst, Surface* src, const RECT* srcRect, uint32_t flags);
    // Fills a rectangle (null: all) with a pixel value of this surface's format.
    HRESULT ColorFill(const RECT* rect, uint32_t pixel);

    void SetColorKey(std::optional<uint32_t> pixel) {
        BeforeWrite();
        colorKey_ = pixel;
        OnContentChanged();
    }
    std::optional<uint32_t> ColorKey() const { return colorKey_; }

    // Raw pixel access for the layer itself (no lock rules, no read-back).
    uint8_t* Bits() { return pixels_.data(); }
    const uint8_t* Bits() const { return pixels_.data(); }
    uint32_t PixelAt(uint32_t x, uint32_t y) const;

protected:
    // The back buffer fetches its pixels before they are read and pushes
    // them after they were written; textures count their changes.
    virtual void BeforeRead() {}
    virtual void BeforeWrite() {}
    virtual void AfterWrite() { OnContentChanged(); }
    virtual void OnContentChanged() {}

private:
    uint32_t width_;
    uint32_t height_;
    uint32_t caps_;
    DDPIXELFORMAT format_;
    uint32_t bytesPerPixel_;
    uint32_t pitch_;
    std::vector<uint8_t> pixels_;
    std::optional<uint32_t> colorKey_;
    bool locked_ = false;
    uint32_t lockFlags_ = 0;
};

// A surface the device draws with. Its content version grows with every
// change, so the drawing back end uploads it again only when it changed.
class Texture : public Surface {
public:
    Texture(uint32_t width, uint32_t height, const DDPIXELFORMAT& format);
    ~Texture() override;

    uint64_t Version() const { return version_; }

private:
    friend class Direct3DDevice;
    // Draws still to be done with the old content are done first.
    void BeforeWrite() override;
    void OnContentChanged() override;

    uint64_t version_ = 1;
    Direct3DDevice* device_ = nullptr;  // the device that has drawn with it
};

}  // namespace platform
