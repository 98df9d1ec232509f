#pragma once
// Textures and the texture manager, as far as the resource readers need them:
// a texture keeps its pixels in memory (32-bit ARGB, row 0 at the top). The
// graphics device takes them from there on the main thread; nothing here talks
// to the device, so the resource readers may make textures on the loading thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

// Pixel formats a texture may be asked for.
enum : int {
    TEXFMT_A1R5G5B5 = 0,
    TEXFMT_A4R4G4B4 = 1,
    TEXFMT_R5G6B5 = 2,
    TEXFMT_A8R8G8B8 = 4,
};

class CTexture {
public:
    CTexture(int width, int height, int format);
    virtual ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // Copies a picture of width x height ARGB pixels (rows `pitch` pixels apart,
    // 0 = width) to (x, y). A picture larger than the texture is sampled down by
    // the smallest whole step that fits (every n-th pixel of every n-th row).
    virtual void Update(int x, int y, int width, int height, const uint32_t* pixels,
                        bool blackTransparent, int pitch);

    int AddRef();   // stamps the last-use time
    int Release();  // never deletes the texture

    // Direct access for writers that fill the texture themselves (the video
    // player): the pixel memory, its pitch in bytes, and the row count.
    uint32_t* Lock(int* pitchBytes);
    void Unlock() {}

    int m_width = 0;        // allocated size
    int m_height = 0;
    int m_format = 0;
    int m_blackTransparent = 0;
    int m_usedWidth = 0;    // image size reduced until it fits the allocated size
    int m_usedHeight = 0;
    std::string m_name;     // the manager's key; empty for textures made without a name
    int m_useCount = 0;
    uint32_t m_lastUse = 0;
    uint8_t m_keepFullSize = 0;
    std::vector<uint32_t> m_pixels;  // m_width x m_height ARGB
    uint32_t m_version = 0;          // raised on every change of the pixels
    // The device's copy, made and refreshed on the main thread when the
    // texture is drawn (DeviceTextureOf, beside the renderer).
    std::shared_ptr<platform::Texture> m_deviceTexture;
    uint32_t m_deviceVersion = 0;
};

class CTexMgr {
public:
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
    // shrinks it unless keepFullSize.
    CTexture* CreateTexture(int width, int height, const uint32_t* pixels, int format,
                            bool blackTransparent, bool keepFullSize);
    // A new empty texture (owned by the caller). There are no device surfaces
    // here: the surface argument is kept for callers written against it.
    CTexture* CreateEmptyTexture(int width, int height, int format, void* surface = nullptr);
    // Deletes a mapped texture nobody uses (never the default texture).
    void DestroyTexture(CTexture* texture);
    void DestroyAll();
    size_t Count() const { return m_textures.size(); }

    int m_textureDetailDivisor = 1;

private:
    std::map<std::string, std::unique_ptr<CTexture>> m_textures;
};

extern CTexMgr* g_texMgr;
// 1 x 1 texture handed out when a texture cannot be made; lives from
// CTexMgr::CreateInstance to DestroyInstance.
extern CTexture* g_defaultTexture;
