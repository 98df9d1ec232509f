/*
 * Keeps pixels in a packed memory buffer and converts them between formats described by channel
 * masks. Lock, Blt and ColorFill share one pattern: check arguments and lock state, call the
 * virtual hooks before pixels are touched, and call AfterWrite when writing is done, which for a
 * lock happens in Unlock. Texture uses those hooks to tell its device about changes. Its levels
 * form a chain in which each owns the next smaller one and reaches the device through the top.
 */
#include "platform/d3dsurface.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/d3ddevice.h"

namespace platform {

DDPIXELFORMAT ArgbPixelFormat() {
    return RgbPixelFormat(32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u);
}

DDPIXELFORMAT RgbPixelFormat(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    DDPIXELFORMAT f;
    // A size other than 0 marks the format as filled in: DirectDraw::CreateSurface falls back to
    // ARGB when it is 0.
    f.size = 32;
    f.flags = DDPF_RGB | (alpha ? DDPF_ALPHAPIXELS : 0u);
    f.bitCount = bitCount;
    f.redMask = red;
    f.greenMask = green;
    f.blueMask = blue;
    f.alphaMask = alpha;
    return f;
}

namespace {

// Widens a channel to 8 bits by repeating its high bits.
uint32_t Expand(uint32_t pixel, uint32_t mask) {
    // Without this a mask of 0 would mean a width of 0 bits, and the loop below would never end.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return (v >> (bits - 8)) & 0xFF;
    uint32_t out = 0;
    // Lays copies of the value side by side from the top bit down, cutting off the last. The 5-bit
    // value 22 (10110) gives 22 << 3 = 176 and 22 >> 2 = 5, together 181; 31 gives 255, so full
    // intensity stays full.
    for (int s = 8 - bits; s > -bits; s -= bits) out |= s >= 0 ? v << s : v >> -s;
    return out & 0xFF;
}

// Reverse of Expand: keeps the high bits without rounding, so a widened 5-bit 22 comes back from
// 181 as 181 >> 3 = 22. A mask of 0 drops the channel.
uint32_t Narrow(uint32_t value8, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t v = bits >= 8 ? (value8 << (bits - 8)) : (value8 >> (8 - bits));
    return (v << shift) & mask;
}

}  // namespace

uint32_t PixelToArgb(const DDPIXELFORMAT& f, uint32_t pixel) {
    const uint32_t a = f.alphaMask ? Expand(pixel, f.alphaMask) : 0xFFu;
    return a << 24 | Expand(pixel, f.redMask) << 16 | Expand(pixel, f.greenMask) << 8 | Expand(pixel, f.blueMask);
}

uint32_t ArgbToPixel(const DDPIXELFORMAT& f, uint32_t argb) {
    return Narrow(argb >> 24, f.alphaMask) | Narrow((argb >> 16) & 0xFF, f.redMask) |
           Narrow((argb >> 8) & 0xFF, f.greenMask) | Narrow(argb & 0xFF, f.blueMask);
}

ArgbConverter::ArgbConverter(const DDPIXELFORMAT& format) : format_(format) {
    // The first channel that fails leaves the later ones unfilled; they are not read, because
    // slow_ then sends each pixel to PixelToArgb.
    slow_ = !Fill(alpha_, format.alphaMask) || !Fill(red_, format.redMask) || !Fill(green_, format.greenMask) ||
            !Fill(blue_, format.blueMask);
}

bool ArgbConverter::Fill(Channel& c, uint32_t mask) {
    c.mask = mask;
    if (mask == 0) return true;  // reads 0 (alpha: 255, decided by the caller)
    c.shift = std::countr_zero(mask);
    c.bits = std::popcount(mask);
    // Shifted down, a mask without gaps is all ones: 0xF800 >> 11 = 0x1F = (1 << 5) - 1. A full
    // 32-bit mask skips the test, as shifting by 32 is undefined.
    if (c.bits < 32 && (mask >> c.shift) != (1u << c.bits) - 1u) return false;
    if (c.bits < 8)
        for (uint32_t v = 0; v < (1u << c.bits); ++v) c.table[v] = static_cast<uint8_t>(Expand(v << c.shift, mask));
    return true;
}

Surface::Surface(uint32_t width, uint32_t height, const DDPIXELFORMAT& format, uint32_t caps)
    : width_(width), height_(height), caps_(caps), format_(format) {
    if (format_.bitCount != 16) format_.bitCount = 32;
    bytesPerPixel_ = format_.bitCount / 8;
    pitch_ = width_ * bytesPerPixel_;
    pixels_.assign(static_cast<size_t>(pitch_) * height_, 0);
}

Surface::~Surface() = default;

uint32_t Surface::PixelAt(uint32_t x, uint32_t y) const {
    if (x >= width_ || y >= height_) return 0;
    const uint8_t* p = pixels_.data() + static_cast<size_t>(y) * pitch_ + x * bytesPerPixel_;
    if (bytesPerPixel_ == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

namespace {

// Clips r to (0, 0, w, h); false when nothing is left.
bool Clip(RECT& r, uint32_t w, uint32_t h) {
    r.left = std::max<int32_t>(r.left, 0);
    r.top = std::max<int32_t>(r.top, 0);
    r.right = std::min<int32_t>(r.right, static_cast<int32_t>(w));
    r.bottom = std::min<int32_t>(r.bottom, static_cast<int32_t>(h));
    return r.left < r.right && r.top < r.bottom;
}

RECT Whole(const Surface& s) {
    return RECT{0, 0, static_cast<int32_t>(s.Width()), static_cast<int32_t>(s.Height())};
}

void StorePixel(uint8_t* p, uint32_t bytes, uint32_t v) {
    if (bytes == 2) {
        const uint16_t s = static_cast<uint16_t>(v);
        std::memcpy(p, &s, 2);
    } else {
        std::memcpy(p, &v, 4);
    }
}

}  // namespace

HRESULT Surface::Lock(const RECT* rect, DDSURFACEDESC2* desc, uint32_t flags) {
    if (!desc) return DDERR_INVALIDPARAMS;
    if (locked_) return DDERR_SURFACEBUSY;
    RECT r = rect ? *rect : Whole(*this);
    // Unlike Blt and ColorFill, a lock refuses a rectangle that sticks out instead of clipping it:
    // the caller gets a bare pointer and would not learn of a smaller area.
    if (rect && (r.left < 0 || r.top < 0 || r.right > static_cast<int32_t>(width_) ||
                 r.bottom > static_cast<int32_t>(height_) || r.left >= r.right || r.top >= r.bottom))
        return DDERR_INVALIDPARAMS;
    if (pixels_.empty()) return DDERR_GENERIC;
    if (!(flags & DDLOCK_WRITEONLY)) BeforeRead();
    if (!(flags & DDLOCK_READONLY)) BeforeWrite();
    locked_ = true;
    lockFlags_ = flags;
    // Resets the whole record, so the pointer must be set afterwards. Width and height are the
    // full surface's even for a partial lock. With a pitch of 400 and 4 bytes per pixel, a
    // rectangle at (10, 2) starts at byte 2 * 400 + 10 * 4 = 840.
    GetSurfaceDesc(desc);
    desc->surface = pixels_.data() + static_cast<size_t>(r.top) * pitch_ + static_cast<size_t>(r.left) * bytesPerPixel_;
    return S_OK;
}

HRESULT Surface::Unlock() {
    if (!locked_) return DDERR_NOTLOCKED;
    locked_ = false;
    if (!(lockFlags_ & DDLOCK_READONLY)) AfterWrite();
    return S_OK;
}

HRESULT Surface::GetSurfaceDesc(DDSURFACEDESC2* desc) const {
    if (!desc) return DDERR_INVALIDPARAMS;
    *desc = DDSURFACEDESC2{};
    desc->width = width_;
    desc->height = height_;
    desc->pitch = pitch_;
    desc->caps = caps_;
    desc->format = format_;
    return S_OK;
}

HRESULT Surface::Blt(const RECT* dstRect, Surface* src, const RECT* srcRect, uint32_t flags) {
    if (!src || src == this) return DDERR_INVALIDPARAMS;
    if (locked_ || src->locked_) return DDERR_SURFACEBUSY;
    RECT d = dstRect ? *dstRect : Whole(*this);
    RECT s = srcRect ? *srcRect : Whole(*src);
    // Empty or inverted rectangles are errors, which also keeps dw and dh from being 0 in the
    // divisions below.
    if (d.right <= d.left || d.bottom <= d.top || s.right <= s.left || s.bottom <= s.top) return DDERR_INVALIDPARAMS;
    const int64_t dw = d.right - d.left, dh = d.bottom - d.top;
    const int64_t sw = s.right - s.left, sh = s.bottom - s.top;
    RECT clipped = d;
    if (!Clip(clipped, width_, height_)) return S_OK;
    const bool keyed = (flags & DDBLT_KEYSRC) && src->colorKey_.has_value();
    const bool sameFormat = src->format_.bitCount == format_.bitCount && src->format_.redMask == format_.redMask &&
                            src->format_.greenMask == format_.greenMask && src->format_.blueMask == format_.blueMask &&
                            src->format_.alphaMask == format_.alphaMask;
    src->BeforeRead();
    const bool whole = clipped.left == 0 && clipped.top == 0 && clipped.right == static_cast<int32_t>(width_) &&
                       clipped.bottom == static_cast<int32_t>(height_);
    // Pixels outside the rectangle or skipped by the colour key keep their value, so the current
    // ones must be fetched first.
    if (keyed || !whole) BeforeRead();
    BeforeWrite();
    for (int32_t y = clipped.top; y < clipped.bottom; ++y) {
        // Measured from the unclipped destination, so clipping neither shifts nor rescales the
        // picture. From source row 0, stretching 2 rows to 4 reads rows 0, 0, 1, 1; at equal
        // heights with d.top = -2, row 0 reads source row 2.
        const int64_t sy = s.top + (static_cast<int64_t>(y - d.top) * sh) / dh;
        if (sy < 0 || sy >= static_cast<int64_t>(src->height_)) continue;
        uint8_t* row = pixels_.data() + static_cast<size_t>(y) * pitch_;
        for (int32_t x = clipped.left; x < clipped.right; ++x) {
            const int64_t sx = s.left + (static_cast<int64_t>(x - d.left) * sw) / dw;
            if (sx < 0 || sx >= static_cast<int64_t>(src->width_)) continue;
            uint32_t v = src->PixelAt(static_cast<uint32_t>(sx), static_cast<uint32_t>(sy));
            // The key is a pixel value in the source's format, so it must be compared before the
            // conversion.
            if (keyed && v == *src->colorKey_) continue;
            if (!sameFormat) v = ArgbToPixel(format_, PixelToArgb(src->format_, v));
            StorePixel(row + static_cast<size_t>(x) * bytesPerPixel_, bytesPerPixel_, v);
        }
    }
    AfterWrite();
    return S_OK;
}

HRESULT Surface::ColorFill(const RECT* rect, uint32_t pixel) {
    if (locked_) return DDERR_SURFACEBUSY;
    RECT r = rect ? *rect : Whole(*this);
    if (!Clip(r, width_, height_)) return S_OK;
    const bool whole = r.left == 0 && r.top == 0 && r.right == static_cast<int32_t>(width_) &&
                       r.bottom == static_cast<int32_t>(height_);
    // A partial fill keeps its surroundings, which must be current; a full one overwrites
    // everything and needs no read.
    if (!whole) BeforeRead();
    BeforeWrite();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* row = pixels_.data() + static_cast<size_t>(y) * pitch_;
        for (int32_t x = r.left; x < r.right; ++x) StorePixel(row + static_cast<size_t>(x) * bytesPerPixel_, bytesPerPixel_, pixel);
    }
    AfterWrite();
    return S_OK;
}

Texture::Texture(uint32_t width, uint32_t height, const DDPIXELFORMAT& format, uint32_t levels)
    : Texture(width, height, format, levels, nullptr) {}

// Builds the chain by recursion, handing the same top pointer to each lower level. An 8 x 4
// texture asked for 10 levels gets 4: 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
Texture::Texture(uint32_t width, uint32_t height, const DDPIXELFORMAT& format, uint32_t levels, Texture* top)
    : Surface(width, height, format, top ? DDSCAPS_TEXTURE | DDSCAPS_MIPMAP : DDSCAPS_TEXTURE), top_(top) {
    // A chain never goes below 1 x 1 whatever count it is asked for.
    if (levels > 1 && (width > 1 || height > 1))
        below_.reset(new Texture(width > 1 ? width / 2 : 1, height > 1 ? height / 2 : 1, format, levels - 1,
                                 top ? top : this));
}

Texture::~Texture() {
    below_.reset();
    if (device_) device_->ForgetTexture(this);
}

uint32_t Texture::MipLevelCount() const {
    uint32_t n = 1;
    for (const Texture* t = below_.get(); t; t = t->below_.get()) ++n;
    return n;
}

HRESULT Texture::GetAttachedSurface(uint32_t caps, Texture** level) const {
    if (!level) return DDERR_INVALIDPARAMS;
    *level = nullptr;
    // The level handed out stays owned by this texture. Calling this on each returned level in
    // turn walks down the chain.
    if (!(caps & DDSCAPS_MIPMAP) || !below_) return DDERR_NOTFOUND;
    *level = below_.get();
    return S_OK;
}

void Texture::BeforeWrite() {
    Texture& top = Top();
    if (top.device_) top.device_->TextureChanging(&top);
}

void Texture::OnContentChanged() {
    // A pending draw that uses this texture must see the old content.
    Texture& top = Top();
    if (top.device_) top.device_->FlushIfUsing(&top);
    // Each level counts its own changes; writing a lower level does not move the top's version.
    ++version_;
}

}  // namespace platform
