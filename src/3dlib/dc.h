#pragma once
// 2D drawing surfaces: GDI draws text on them and the client composes pixels
// on them in software. A CDCBitmap is a 32-bit bitmap with its own memory
// context (every window's back buffer), shown on screen through textures; a
// CDCSurface gives GDI access to a device surface (the renderer's back buffer).
//
// Pixels are 0xAARRGGBB; opaque magenta 0xFFFF00FF is the colour key: new
// bitmaps are cleared to it and the copies skip it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CTexture;
class CSprRes;
class CMotion;
namespace platform {
class DeviceContext;
class Bitmap;
class GdiObject;
class Surface;
struct RECT;
}  // namespace platform

inline constexpr uint32_t kColorKey = 0xFFFF00FFu;

// An observer of what is drawn into a back buffer: each fill, text run and
// named picture with its place and colour. The running program sets none;
// window tests read what a window drew through it.
class CDCTrace {
public:
    virtual ~CDCTrace() = default;
    // The rectangle as cut to the bitmap; the colour as given (0xAABBGGRR).
    virtual void OnFill(int left, int top, int right, int bottom, uint32_t colour) = 0;
    // The whole run as asked, before any character-set switch, with the
    // extent it measures in the font it is drawn in; 0x00BBGGRR.
    virtual void OnText(int x, int y, int width, int height, std::string_view text, uint32_t colour) = 0;
    virtual void OnPicture(int x, int y, int width, int height, std::string_view name) = 0;
};

class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    virtual bool Resize(int width, int height) = 0;
    virtual bool GetDC(platform::DeviceContext** dc) = 0;
    virtual void ReleaseDC(platform::DeviceContext* dc) = 0;
    virtual void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool skipKey) = 0;
    virtual void PutImageScaled(int x, int y, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                                const uint32_t* pixels, bool blackTransparent) = 0;
    virtual void PutImage(int x, int y, int width, int height, CDC* source) = 0;
    virtual void DrawSprite(int, int, const CSprRes*, const CMotion*, const uint32_t*) {}
    virtual void DrawTexture(int x, int y, CTexture* texture, int sourceX, int sourceY, int width, int height,
                             bool mirror, int scaleX, int scaleY) = 0;
    virtual void Clear(const platform::RECT*, uint32_t) {}
    virtual void Draw(int, int, int, int, uint32_t) {}
    virtual void DrawSpriteLayers(int, int, int, int, const CSprRes*, const CMotion*, int, int, float,
                                  const uint32_t*) {}
    virtual void DrawTextureEx(int, int, int, int, CTexture*, int, int, float, float, uint32_t, bool, int, int,
                               int, int) {}
    virtual void AdjustBrightness(int, int, int, int, int) {}

    CDCTrace* m_trace = nullptr;  // not owned
    // The charset every text of this buffer is converted as, or -1 for the
    // charset of the face it is drawn in.
    int m_textCharset = -1;
};

class CDCBitmap : public CDC {
public:
    CDCBitmap(int width, int height);
    ~CDCBitmap() override;

    bool Resize(int width, int height) override;
    bool GetDC(platform::DeviceContext** dc) override;
    void ReleaseDC(platform::DeviceContext*) override {}
    void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool skipKey) override;
    void PutImageScaled(int x, int y, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                        const uint32_t* pixels, bool blackTransparent) override;
    void PutImage(int x, int y, int width, int height, CDC* source) override;
    void DrawSprite(int x, int y, const CSprRes* sprite, const CMotion* frame, const uint32_t* palette) override;
    void DrawTexture(int x, int y, CTexture* texture, int sourceX, int sourceY, int width, int height, bool mirror,
                     int scaleX, int scaleY) override;
    // The colour is GDI's 0xAABBGGRR (alpha on top); null rectangle: everything.
    void Clear(const platform::RECT* rect, uint32_t colour) override;
    void Draw(int x, int y, int width, int height, uint32_t colour) override;
    void DrawSpriteLayers(int clipX, int clipY, int clipWidth, int clipHeight, const CSprRes* sprite,
                          const CMotion* frame, int x, int y, float scale, const uint32_t* palette) override;
    void DrawTextureEx(int clipX, int clipY, int clipWidth, int clipHeight, CTexture* texture, int width, int height,
                       float scaleX, float scaleY, uint32_t colour, bool mirror, int x, int y, int texelU,
                       int texelV) override;
    void AdjustBrightness(int x, int y, int width, int height, int delta) override;

    void CreateDIB(int width, int height);
    // Uploads the whole bitmap (alpha forced to 255) into the texture, making
    // it first when the pointer is null. The caller owns the texture.
    void UpdateTexture(CTexture*& texture);
    void UpdateTextures();
    void CopyRect(int x, int y, int sourceX, int sourceY, int width, int height, const CDCBitmap* source);
    // Every pixel's alpha becomes average(R, G, B) / divisor x 255 (8 bits kept).
    void SetAlphaFromBrightness(int divisor);

    uint32_t* Pixels() const { return m_pixels; }
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    platform::DeviceContext* m_memDC = nullptr;
    platform::Bitmap* m_dib = nullptr;
    platform::GdiObject* m_previousBitmap = nullptr;
    uint32_t* m_pixels = nullptr;
    uint8_t m_dirty = 0;
    std::vector<std::unique_ptr<CTexture>> m_textures;
    uint8_t m_alphaBitmap = 0;

private:
    void DeleteDIB();
};

// GDI access to a device surface. Made around a surface it does not own (the
// renderer's back buffer); Resize gives it one of its own. Its surface is a
// 32-bit one, as every surface of the device.
class CDCSurface : public CDC {
public:
    CDCSurface(int width, int height, platform::Surface* existing);
    ~CDCSurface() override;

    bool Resize(int width, int height) override;
    bool GetDC(platform::DeviceContext** dc) override;
    void ReleaseDC(platform::DeviceContext* dc) override;
    void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool skipKey) override;
    void PutImageScaled(int x, int y, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                        const uint32_t* pixels, bool blackTransparent) override;
    void PutImage(int x, int y, int width, int height, CDC* source) override;
    void DrawTexture(int x, int y, CTexture* texture, int sourceX, int sourceY, int width, int height, bool mirror,
                     int scaleX, int scaleY) override;

    platform::Surface* GetSurface() const { return m_surface; }
    int m_width = 0;   // multiples of 4
    int m_height = 0;

private:
    // Writes 32-bit pixels into the surface (skipping the key, or black too
    // when asked), as a plain surface's update does.
    void Update(int x, int y, int width, int height, const uint32_t* pixels, bool blackTransparent);

    platform::Surface* m_surface = nullptr;
    std::unique_ptr<platform::Surface> m_own;
    platform::DeviceContext* m_surfaceDC = nullptr;
};
