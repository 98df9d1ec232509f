#pragma once
// The DirectDraw 7 / Direct3D 7 style display object: cooperative level and
// display mode of a window, creation of the primary surface (the window), the
// back buffer the device renders into, the z-buffer, memory surfaces and
// textures; enumeration of drivers, devices, display modes and z-buffer
// formats; and the creation of the drawing device.
//
// Two back ends: OpenGL 2.1 in the window (the default), and a recording one
// for tests that needs no display (SetGraphicsBackend).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3ddevice.h"
#include "platform/d3dsurface.h"
#include "platform/d3dtypes.h"
#include "platform/window.h"

struct SDL_Window;

namespace platform {

enum class GraphicsBackend : uint8_t { OpenGL, Recording };
// Process-wide; set before a DirectDraw object is made.
void SetGraphicsBackend(GraphicsBackend backend);
GraphicsBackend GetGraphicsBackend();

// What the recording back end reports as the display (tests may change it).
struct RecordingDisplay {
    std::vector<DDSURFACEDESC2> modes;     // display modes, in the order offered
    std::vector<DDPIXELFORMAT> zFormats;   // z-buffer formats, in the order offered
    D3DDEVICEDESC7 caps;                   // the device caps
    DDCAPS driverCaps;
    // The last back end made (for tests to look at its draws); null before.
    std::shared_ptr<RecordingRasterizer> lastRasterizer;
};
// The recording display's description; reset to the defaults by ResetRecordingDisplay.
RecordingDisplay& GetRecordingDisplay();
void ResetRecordingDisplay();

struct DriverInfo {
    bool primary = true;  // the primary display driver (identifier null)
    GUID guid;
    std::string description;
    std::string name;
};
// The display drivers; the first is the primary display driver.
HRESULT DirectDrawEnumerate(std::vector<DriverInfo>* drivers);

struct DeviceInfo {
    GUID guid;
    std::string description;
    std::string name;
    D3DDEVICEDESC7 desc;
};

class DirectDraw {
public:
    // Null driver: the primary display driver. Fails for an unknown driver.
    static HRESULT Create(const GUID* driver, std::unique_ptr<DirectDraw>* out);
    ~DirectDraw();
    DirectDraw(const DirectDraw&) = delete;
    DirectDraw& operator=(const DirectDraw&) = delete;

    // The window and the level (DDSCL_*). Fails without a window.
    HRESULT SetCooperativeLevel(SDL_Window* window, uint32_t flags);
    // Full screen at the mode's size; the surfaces stay 32-bit whatever the bit count.
    HRESULT SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t refresh, uint32_t flags);
    HRESULT RestoreDisplayMode();
    HRESULT GetCaps(DDCAPS* hardware, DDCAPS* emulation) const;
    // The display modes of the screen (32-bit pixels), in the order the screen gives them.
    HRESULT EnumDisplayModes(std::vector<DDSURFACEDESC2>* modes) const;

    // DDSCAPS_PRIMARYSURFACE: the window (needs the cooperative level);
    // DDSCAPS_3DDEVICE off-screen: the render target (the device's main one);
    // DDSCAPS_3DDEVICE with DDSCAPS_TEXTURE: a further render target of its
    // own for pictures (needs the primary surface); DDSCAPS_ZBUFFER: a z-buffer
    // of desc.format; anything else: a memory surface (32-bit unless the
    // format says 16). Width and height must be 1 to 16384.
    HRESULT CreateSurface(const DDSURFACEDESC2& desc, std::unique_ptr<Surface>* out);
    HRESULT CreateTexture(uint32_t width, uint32_t height, const DDPIXELFORMAT& format, std::unique_ptr<Texture>* out);
    // Attaches a z-buffer surface to a render target.
    HRESULT AttachDepthBuffer(Surface* target, Surface* zbuffer);

    // Direct3D: devices of this driver, z-buffer formats of a device, device creation.
    HRESULT EnumDevices(std::vector<DeviceInfo>* devices) const;
    HRESULT EnumZBufferFormats(const GUID& device, std::vector<DDPIXELFORMAT>* formats) const;
    HRESULT CreateDevice(const GUID& device, Surface* target, std::unique_ptr<Direct3DDevice>* out);

    // Shows a rectangle of a render target in a rectangle of the window.
    HRESULT Present(Surface* source, const RECT& sourceRect, const RECT& windowRect);
    // The window's client area in window coordinates; false without a window.
    bool GetClientRect(RECT* rect) const;
    HRESULT RestoreAllSurfaces() { return S_OK; }
    // Makes the desktop usable for a message box: leaves full screen.
    HRESULT FlipToGDISurface();

    SDL_Window* Window() const { return window_; }
    Rasterizer* GetRasterizer() const { return rasterizer_.get(); }

private:
    DirectDraw() = default;
    std::shared_ptr<Rasterizer> MakeRasterizer();

    GraphicsBackend backend_ = GraphicsBackend::OpenGL;
    SDL_Window* window_ = nullptr;
    uint32_t level_ = 0;
    bool fullScreen_ = false;
    std::shared_ptr<Rasterizer> rasterizer_;  // made with the primary surface
    D3DDEVICEDESC7 deviceCaps_;
};

// The OpenGL back end in a window (defined beside the OpenGL code). Null
// when no OpenGL 2.1 context can be made in the window.
std::shared_ptr<Rasterizer> CreateGlRasterizer(SDL_Window* window, D3DDEVICEDESC7* caps);

}  // namespace platform
