#pragma once
// Surfaces of the device layer: pixel buffers in memory (16 or 32 bits per
// pixel, described by their channel masks) with lock, unlock, copies with an
// optional source colour key and colour fills. Textures are surfaces the
// device can draw with; the back buffer is a surface whose pixels live in the
// drawing back end and are read or written only when a lock asks for it.
#include <array>
#include <cstdint>
#include <memory>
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

// PixelToArgb for the many pixels of one format (a texture's upload): each
// mask's place and width worked out once, a narrow channel widened by a table.
class ArgbConverter {
public:
    explicit ArgbConverter(const DDPIXELFORMAT& format);
    uint32_t operator()(uint32_t pixel) const {
        if (slow_) return PixelToArgb(format_, pixel);
        const uint32_t a = alpha_.mask ? Widen(alpha_, pixel) : 0xFFu;
        return a << 24 | Widen(red_, pixel) << 16 | Widen(green_, pixel) << 8 | Widen(blue_, pixel);
    }

private:
    struct Channel {
        uint32_t mask = 0;
        int shift = 0, bits = 0;
        std::array<uint8_t, 128> table{};  // a channel of up to 7 bits, widened to 8
    };
    static uint32_t Widen(const Channel& c, uint32_t pixel) {
        const uint32_t v = (pixel & c.mask) >> c.shift;
        return c.bits >= 8 ? (v >> (c.bits - 8)) & 0xFFu : c.table[v];
    }
    // False for a mask whose bits are not side by side (left to PixelToArgb).
    static bool Fill(Channel& c, uint32_t mask);

    DDPIXELFORMAT format_;
    Channel alpha_, red_, green_, blue_;
    bool slow_ = false;
};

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
// A texture made with more than one level carries a mip-map chain: each
// level below the top is half the size of the one above (at least 1 x 1) and
// is filled by the texture's owner; the back end samples the chain when the
// stage's mip filter asks for it.
class Texture : public Surface {
public:
    Texture(uint32_t width, uint32_t height, const DDPIXELFORMAT& format, uint32_t levels = 1);
    ~Texture() override;

    uint64_t Version() const { return version_; }

    // The next smaller level of the chain, null past its last one.
    Texture* MipLevelBelow() const { return below_.get(); }
    uint32_t MipLevelCount() const;
    // The attached surface with the given caps (only DDSCAPS_MIPMAP levels
    // are attached): DDERR_NOTFOUND past the chain's last level.
    HRESULT GetAttachedSurface(uint32_t caps, Texture** level) const;

private:
    friend class Direct3DDevice;
    Texture(uint32_t width, uint32_t height, const DDPIXELFORMAT& format, uint32_t levels, Texture* top);
    // Draws still to be done with the old content are done first. A lower
    // level's draws are the top's: the device knows only the top.
    void BeforeWrite() override;
    void OnContentChanged() override;
    Texture& Top() { return top_ ? *top_ : *this; }

    uint64_t version_ = 1;
    Direct3DDevice* device_ = nullptr;  // the device that has drawn with it
    Texture* top_ = nullptr;            // the chain's top level, null on the top itself
    std::unique_ptr<Texture> below_;
};

}  // namespace platform
