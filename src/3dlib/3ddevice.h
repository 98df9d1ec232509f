#pragma once
// The one 3D device: display object, primary surface (the window), back
// buffer, z-buffer, a memory copy of the frame, the drawing device, the
// screen's channel masks and shifts and the texture size limits. Opened at
// start-up after the main window exists; it creates the renderer.
#include <cstdint>
#include <memory>

#include "platform/d3dtypes.h"
#include "platform/window.h"

class CRenderer;
class CDCBitmap;
class CSurface;
namespace platform {
class DirectDraw;
class Direct3DDevice;
class Surface;
}  // namespace platform

// Status codes of the device operations.
enum : int32_t {
    D3DAPP_ERR_INITFAILED = static_cast<int32_t>(0x82000000u),
    D3DAPP_ERR_NODIRECTDRAW = static_cast<int32_t>(0x82000001u),
    D3DAPP_ERR_COOPLEVEL = static_cast<int32_t>(0x82000002u),
    D3DAPP_ERR_NODIRECT3D = static_cast<int32_t>(0x82000003u),
    D3DAPP_ERR_NODEVICE = static_cast<int32_t>(0x82000004u),
    D3DAPP_ERR_NOZBUFFER = static_cast<int32_t>(0x82000005u),
    D3DAPP_ERR_VIEWPORT = static_cast<int32_t>(0x82000006u),
    D3DAPP_ERR_NOPRIMARY = static_cast<int32_t>(0x82000007u),
    D3DAPP_ERR_NOCLIPPER = static_cast<int32_t>(0x82000008u),
    D3DAPP_ERR_DISPLAYMODE = static_cast<int32_t>(0x82000009u),
    D3DAPP_ERR_NOBACKBUFFER = static_cast<int32_t>(0x8200000Au),
    D3DAPP_ERR_STILLREFERENCED = static_cast<int32_t>(0x8200000Bu),
    D3DAPP_ERR_NOPRIMARYTOSHOW = static_cast<int32_t>(0x8200000Eu),
};

// Init flags.
enum : uint32_t {
    D3DDEV_FULLSCREEN = 0x1,
    D3DDEV_BACKBUFFER = 0x2,
    D3DDEV_STENCIL = 0x8,
    D3DDEV_KEEPFPU = 0x10,
};

// The text start-up shows when the device cannot be opened.
inline constexpr const char* kDeviceInitFailedText = "Cannot init d3d OR vrf file has problem.";

class C3dDevice {
public:
    constexpr C3dDevice() = default;
    ~C3dDevice();
    C3dDevice(const C3dDevice&) = delete;
    C3dDevice& operator=(const C3dDevice&) = delete;

    // Opens the device on a window. The display mode (width, height, refresh
    // rate and bit count) is needed in full screen. Returns a status code.
    int32_t Init(platform::HWND window, const platform::GUID* driver, const platform::GUID* device,
                 const platform::DDSURFACEDESC2* mode, uint32_t flags);
    CRenderer* CreateRenderer();
    // A new drawing surface of that size, cleared to the colour key.
    std::unique_ptr<CDCBitmap> CreateDCBitmap(int width, int height);
    // The surface of a wallpaper picture: an empty 32-bit texture of that size
    // from the texture manager when it fits the device's textures, else a
    // wallpaper surface of the screen's size; null without a texture manager.
    std::unique_ptr<CSurface> CreateWallpaperSurface(int width, int height);
    void DeleteRenderer(CRenderer* renderer);
    int32_t ReleaseAll();
    int32_t ShowFrame();
    int32_t Clear(uint32_t argb);
    int32_t ClearZBuffer();
    int32_t RestoreAllSurfaces();
    void SaveBackground();
    void RestoreBackground();
    // The mip-map surface flags follow the "Trilinear" option where the device filters that way.
    void UpdateMipmapSettings();
    void ShowGdiSurface();
    bool CalibrateTexelOffset();
    // Texture size rule: powers of two within the limits and the aspect ratio.
    void AdjustTextureSize(uint32_t* width, uint32_t* height) const;
    // A 16-bit pixel of the screen format from 8-bit channels.
    uint16_t MakePixel16(uint32_t red, uint32_t green, uint32_t blue) const;

    // Derives shift and loss of every channel from the masks (the bit count
    // and masks are set first). A zero mask keeps shift 0 and loss 8.
    void SetChannelMasks(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    // The renderer's pixel format code from the masks: 2, 3, 4 or -1 (see the .cpp).
    int PixelFormatCode() const;

    platform::HWND m_window = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    platform::RECT m_screenRect;
    platform::RECT m_viewportRect;
    platform::Surface* m_primary = nullptr;
    platform::Surface* m_backBuffer = nullptr;
    platform::Surface* m_renderTarget = nullptr;
    platform::Surface* m_zBuffer = nullptr;
    platform::DirectDraw* m_directDraw = nullptr;
    platform::Direct3DDevice* m_device = nullptr;
    platform::D3DDEVICEDESC7 m_deviceDesc;
    uint32_t m_zBufferMemory = 0;
    platform::DDPIXELFORMAT m_zBufferFormat;
    platform::DDSURFACEDESC2 m_primaryDesc;
    int32_t m_fullScreen = 0;
    platform::Surface* m_background = nullptr;
    int32_t m_redShift = 0, m_redLoss = 8;
    int32_t m_greenShift = 0, m_greenLoss = 8;
    int32_t m_blueShift = 0, m_blueLoss = 8;
    int32_t m_alphaShift = 0, m_alphaLoss = 8;
    uint32_t m_bitCount = 0;
    uint32_t m_redMask = 0, m_greenMask = 0, m_blueMask = 0, m_alphaMask = 0;
    uint32_t m_minTextureWidth = 0, m_minTextureHeight = 0;
    uint32_t m_maxTextureWidth = 0, m_maxTextureHeight = 0;
    uint32_t m_maxTextureAspectRatio = 0;

private:
    int32_t CreateSurfaces(const platform::DDSURFACEDESC2* mode, uint32_t flags);
    void ReleaseObjects();

    // Owners of the objects above (the raw members are the client's view).
    struct Objects;
    Objects* m_objects = nullptr;
};

// The one device.
extern C3dDevice g_3dDevice;

// Texel offset of screen-aligned textured quads (set by the calibration).
extern float g_texelOffsetU;
extern float g_texelOffsetV;
extern uint8_t g_modulateAlphaAddColor;
extern uint32_t g_mipmapSurfaceFlags;
extern uint32_t g_mipmapSurfaceCaps;
extern uint32_t g_transparentColor16;

// Converts count palette entries (red, green, blue, unused) into 32-bit words
// holding A1R5G5B5 values; the magenta key becomes g_transparentColor16.
void ConvertPaletteTo16Bit(uint32_t* out, const uint8_t* in, int count);
// Fills a 4 x 4 perspective matrix; E_INVALIDARG for degenerate input.
int32_t SetProjectionMatrix(platform::D3DMATRIX* matrix, float fov, float aspect, float nearPlane, float farPlane);
// The z-buffer format the device picks from the offered ones: the first of
// 16 bits whose flags equal the asked flags, else the last matching one;
// size 0 when none matches.
platform::DDPIXELFORMAT ChooseZBufferFormat(const platform::DDPIXELFORMAT* offered, size_t count, uint32_t askedFlags);
