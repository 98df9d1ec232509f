#pragma once
// Surfaces and textures, and the texture manager.
//
// A texture keeps its pixels in a memory surface of its exact pixel format
// (16-bit A1R5G5B5, A4R4G4B4, R5G6B5 or 32-bit A8R8G8B8). The drawing back end
// takes that surface as it is and uploads it on the main thread when it
// changed; nothing here talks to the device, so the model loading thread may
// ask the texture manager for textures (the manager's map is locked).
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/d3dtypes.h"

struct CSprImage;
class CBitmapRes;
class CVideoCache;
namespace platform {
class Surface;
class Texture;
struct RECT;
}  // namespace platform

// The largest texture side before the device reports its limits (tools,
// tests, the loading screen before the device opens).
inline constexpr uint32_t kNoDeviceMaxTextureSide = 2048;

// Pixel formats a texture may be asked for.
enum : int {
    TEXFMT_A1R5G5B5 = 0,
    TEXFMT_A4R4G4B4 = 1,
    TEXFMT_R5G6B5 = 2,
    TEXFMT_A8R8G8B8 = 4,
};

// The device pixel format record of each texture format, filled on first use
// (an entry counts as found when its size field is 32).
extern platform::DDPIXELFORMAT g_textureFormats[5];
// Fills the entry of a format from the device's texture formats when it is
// missing; false when the device offers none that matches.
bool FindTextureFormat(int format);

// Texel conversion of one 32-bit ARGB pixel into a texture format. The
// 16-bit results follow the colour-key rules of the formats (see the .cpp).
// Format 2 reports in `skip` that the texel keeps its value.
uint16_t ArgbToA1R5G5B5(uint32_t argb, bool blackTransparent);
uint16_t ArgbToA4R4G4B4(uint32_t argb, bool blackTransparent);
uint16_t ArgbToR5G6B5(uint32_t argb, bool blackTransparent, bool* skip);

// A plain off-screen surface in the screen's pixel format (magenta key).
class CSurface {
public:
    CSurface(int width, int height);
    // Wraps a surface (taken over; may be null).
    CSurface(int width, int height, std::unique_ptr<platform::Surface> surface);
    virtual ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Writes width x height ARGB pixels (rows `pitch` pixels apart, 0 = width) at (x, y).
    virtual void Update(int x, int y, int width, int height, const uint32_t* pixels, bool blackTransparent,
                        int pitch);
    // Fills a rectangle (null: all) with an ARGB colour.
    virtual void ClearSurface(const platform::RECT* rect, uint32_t argb);
    virtual void DrawSurface(int x, int y, int width, int height, uint32_t argb);
    virtual void DrawSurfaceStretch(int x, int y, int width, int height);

    platform::Surface* Surface() const { return m_surface.get(); }

    int m_width = 0;
    int m_height = 0;

protected:
    CSurface() = default;
    std::unique_ptr<platform::Surface> m_surface;  // null: every operation does nothing
};

// A full-screen background picture: an update is stretched over the whole surface.
class CSurfaceWallpaper : public CSurface {
public:
    CSurfaceWallpaper(int width, int height);
    void Update(int x, int y, int width, int height, const uint32_t* pixels, bool blackTransparent,
                int pitch) override;
};

class CTexture : public CSurface {
public:
    CTexture(int width, int height, int format);
    // Wraps a texture surface (taken over); nothing is created.
    CTexture(int width, int height, int format, std::unique_ptr<platform::Texture> surface);
    ~CTexture() override;

    // Converts width x height ARGB pixels into the texture's format at (x, y);
    // a picture larger than the texture is sampled every n-th pixel.
    void Update(int x, int y, int width, int height, const uint32_t* pixels, bool blackTransparent,
                int pitch) override;
    void ClearSurface(const platform::RECT* rect, uint32_t argb) override;
    // Queues a screen quad of the top-left width x height texels, one to one.
    void DrawSurface(int x, int y, int width, int height, uint32_t argb) override;
    // Queues a screen quad of the used area stretched to width x height.
    void DrawSurfaceStretch(int x, int y, int width, int height) override;
    void DrawSurfaceTinted(int x, int y, int width, int height, uint32_t argb);
    bool BltFrom(platform::Surface* source, const platform::RECT* rect);
    bool CopyRect(CTexture* source, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight);
    // Gives the texture a new surface of that size and format.
    bool Recreate(int width, int height, int format);
    // Rebuilds the mip levels of a rectangle; the result of the last device call.
    int32_t UpdateMipLevels(const platform::RECT& rect);
    // Decodes a run-length palette frame into the cell at (x, y) (the sprite cache's upload).
    void UpdateSprite(int x, int y, int cellWidth, int cellHeight, const CSprImage* frame, const uint32_t* palette);

    int AddRef();   // stamps the last-use time
    int Release();  // never deletes the texture

    // The surface the device draws with (null without one).
    platform::Texture* DeviceSurface() const;
    // Direct access to a 32-bit texture for writers that fill it themselves
    // (the video player): the pixels and the pitch in bytes; null for other
    // formats or when the lock fails. Unlock after writing.
    uint32_t* Lock(int* pitchBytes);
    void Unlock();
    // The texel at (x, y) in the texture's format (0 outside or without surface).
    uint32_t TexelAt(int x, int y) const;

    int m_format = 0;
    int m_blackTransparent = 0;
    int m_usedWidth = 0;   // image size reduced until it fits the allocated size
    int m_usedHeight = 0;
    std::string m_name;    // the manager's key; empty for textures made without a name
    int m_useCount = 0;
    uint32_t m_lastUse = 0;  // written through StampUse
    // Notes the texture as used at `now`: atomically, as the drawing workers
    // of one pass stamp the textures their effects share.
    void StampUse(uint32_t now) { std::atomic_ref<uint32_t>(m_lastUse).store(now, std::memory_order_relaxed); }
    int m_reserved = 0;
    uint8_t m_keepFullSize = 0;
    int m_mipCount = 1;

private:
    void CreateSurface(int width, int height, int format);
};

// Where the texture manager finds the running world's video cache (null
// when no game mode, world or cache exists); set by the game mode.
using VideoCacheSource = CVideoCache* (*)();

class CTexMgr {
public:
    // Unused textures older than this (ms) are released.
    static constexpr uint32_t kUnusedAge = 15000;

    CTexMgr();
    ~CTexMgr();
    CTexMgr(const CTexMgr&) = delete;
    CTexMgr& operator=(const CTexMgr&) = delete;

    static bool CreateInstance();
    static void DestroyInstance();

    // The texture of a name, never null: the mapped one, a newly loaded one, or
    // the default texture. Takes no use of it.
    CTexture* GetTexture(const char* name, bool blackTransparent, bool keepFullSize);
    // Loads a texture by name (not registered); a 1 x 1 placeholder when the
    // image is missing.
    CTexture* LoadTexture(const char* name, bool blackTransparent, bool keepFullSize);
    // A texture of the picture (owned by the caller); the texture-detail divisor
    // shrinks it unless keepFullSize. Null for an empty picture.
    CTexture* CreateTexture(int width, int height, const uint32_t* pixels, int format, bool blackTransparent,
                            bool keepFullSize);
    // A new empty texture, or one wrapping a surface (taken over). Owned by the caller.
    CTexture* CreateEmptyTexture(int width, int height, int format, platform::Texture* surface = nullptr);
    // Deletes a mapped texture nobody uses (never the default texture).
    void DestroyTexture(CTexture* texture);
    // Deletes the unused textures idle for longer than the age.
    void ReleaseUnused();
    // Uploads every texture again from its image (after the divisor changed).
    void ReloadAll();
    void DestroyAll();
    size_t Count() const;

    void SetVideoCacheSource(VideoCacheSource source) { m_videoCache = source; }

    int m_textureDetailDivisor = 1;

private:
    int Divisor() const { return m_textureDetailDivisor > 0 ? m_textureDetailDivisor : 1; }

    mutable std::mutex m_lock;
    std::map<std::string, std::unique_ptr<CTexture>> m_textures;
    VideoCacheSource m_videoCache = nullptr;
};

extern CTexMgr* g_texMgr;
// 1 x 1 texture without a surface, handed out when a texture cannot be made;
// lives from CTexMgr::CreateInstance to DestroyInstance.
extern CTexture* g_defaultTexture;
