/*
 * Opens the display for a window: the DirectDraw object, its surfaces and the Direct3D device,
 * with the fixed render states the drawing starts from. Init drives this, releasing what was open,
 * letting CreateSurfaces make the colour surfaces, then adding the device, viewport and depth
 * buffer. One Objects block owns them all, and the raw member pointers only mirror it, so they are
 * null while nothing is open and the frame calls test them first. The channel masks read from the
 * primary surface feed the pixel conversion and the format code given to the renderer.
 */
#include "3dlib/3ddevice.h"

#include <bit>
#include <cmath>
#include <vector>

#include "3dlib/devicetexture.h"
#include "3dlib/displayoptions.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "base/errormsg.h"
#include "platform/d3ddevice.h"
#include "platform/directdraw.h"

using namespace platform;

// Constant initialisation makes the device usable from other files' static initialisers, whatever
// order those run in.
constinit C3dDevice g_3dDevice;

float g_texelOffsetU = 0.5f;
float g_texelOffsetV = 0.5f;
// Stays 1 until CreateRenderer has read the device's abilities.
uint8_t g_modulateAlphaAddColor = 1;
// Written together with g_mipmapSurfaceCaps by UpdateMipmapSettings; both are 0 when no mipmap
// chain is wanted.
uint32_t g_mipmapSurfaceFlags = 0;
uint32_t g_mipmapSurfaceCaps = 0;
// The value ConvertPaletteTo16Bit writes for the colour key. Its top bit is clear while every
// other converted colour has that bit set, so no visible colour can equal it.
uint32_t g_transparentColor16 = 0x0421;

namespace {

// The client rectangle in screen coordinates.
RECT ScreenRectOf(HWND window, const RECT& client) {
    // ClientToScreen moves one point at a time, so the two corners are converted separately.
    POINT topLeft{client.left, client.top};
    POINT bottomRight{client.right, client.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

// Sole owner of the COM-like objects. A pointer taken from it is valid only until ReleaseObjects.
struct C3dDevice::Objects {
    std::unique_ptr<DirectDraw> directDraw;
    std::unique_ptr<Surface> primary;
    std::unique_ptr<Surface> backBuffer;
    std::unique_ptr<Surface> zBuffer;
    std::unique_ptr<Surface> background;
    std::unique_ptr<Direct3DDevice> device;
};

C3dDevice::~C3dDevice() { ReleaseObjects(); }

// Can be called at any time and repeatedly. The member is cleared before the tear-down starts, so
// a nested call finds nothing left to delete.
void C3dDevice::ReleaseObjects() {
    if (m_objects) {
        Objects* o = m_objects;
        m_objects = nullptr;
        // The device first: it points at the render target.
        o->device.reset();
        o->zBuffer.reset();
        o->backBuffer.reset();
        o->primary.reset();
        o->background.reset();
        // The normal level is given back through the DirectDraw object, so this has to come before
        // that object's own reset.
        if (o->directDraw && o->directDraw->Window())
            o->directDraw->SetCooperativeLevel(o->directDraw->Window(), DDSCL_NORMAL);
        o->directDraw.reset();
        delete o;
    }
    // Cleared even when there was no Objects block, as the null tests elsewhere rely on it.
    m_primary = m_backBuffer = m_renderTarget = m_zBuffer = m_background = nullptr;
    m_directDraw = nullptr;
    m_device = nullptr;
}

void C3dDevice::SetChannelMasks(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    m_bitCount = bitCount;
    m_redMask = red;
    m_greenMask = green;
    m_blueMask = blue;
    m_alphaMask = alpha;
    // The shift is the channel's lowest bit and the loss is how many of 8 bits it can't hold.
    // Green 0x07E0 spans bits 5 to 10, so its shift is 5 and its loss 8 - 6 = 2.
    auto derive = [](uint32_t mask, int32_t& shift, int32_t& loss) {
        if (mask == 0) {
            shift = 0;
            // A loss of 8 shifts any 8-bit value down to 0, so a missing channel adds nothing to a
            // pixel.
            loss = 8;
            return;
        }
        shift = std::countr_zero(mask);
        const int highest = 31 - std::countl_zero(mask);
        // Negative for a channel wider than 8 bits: 0x3FF00000 has ten bits and gives -2, which
        // MakePixel16 answers with 0.
        loss = 8 - (highest - shift + 1);
    };
    derive(red, m_redShift, m_redLoss);
    derive(green, m_greenShift, m_greenLoss);
    derive(blue, m_blueShift, m_blueLoss);
    derive(alpha, m_alphaShift, m_alphaLoss);
}

// The red mask decides first; the bit count is only looked at when no 16-bit mask matched.
int C3dDevice::PixelFormatCode() const {
    if (m_redMask == 0xF800) return 2;  // 16-bit 5-6-5
    if (m_redMask == 0x7C00) return 3;  // 16-bit 5-5-5
    // Red in the low five bits is reported, then treated as 5-6-5 so that the caller still gets a
    // usable code.
    if (m_redMask == 0x001F) {
        ErrorMsg("BGR 565 MODE. NOT SUPPORTED");
        return 2;
    }
    if (m_bitCount == 32) return 4;
    ErrorMsg("NOT SUPPORTED MODE");
    return -1;
}

// Takes the first 16-bit format whose flags equal the asked ones exactly, else the last that
// matches: depths 24, 32, 16 give 16, while 24, 32 give 32. With no match the default-made format
// comes back, which Init recognises by its size of 0.
DDPIXELFORMAT ChooseZBufferFormat(const DDPIXELFORMAT* offered, size_t count, uint32_t askedFlags) {
    DDPIXELFORMAT chosen;
    for (size_t i = 0; offered && i < count; ++i) {
        if (offered[i].flags != askedFlags) continue;
        chosen = offered[i];
        if (chosen.bitCount == 16) break;
    }
    return chosen;
}

// Needs m_objects with an open DirectDraw object, and a mode when full-screen. Running out of
// video memory is passed on as it is, while other failures become the code of the step that
// failed. Surfaces already made stay in m_objects for the caller to release.
int32_t C3dDevice::CreateSurfaces(const DDSURFACEDESC2* mode, uint32_t flags) {
    DirectDraw& dd = *m_objects->directDraw;
    const bool backBuffer = (flags & D3DDEV_BACKBUFFER) != 0;
    DDSURFACEDESC2 primaryDesc;
    if (m_fullScreen) {
        m_width = static_cast<int32_t>(mode->width);
        m_height = static_cast<int32_t>(mode->height);
        m_viewportRect = m_screenRect = RECT{0, 0, m_width, m_height};
        const uint32_t vga = (mode->width == 320 && mode->height == 200 && mode->format.bitCount == 8)
                                 ? DDSDM_STANDARDVGAMODE
                                 : 0u;
        // The mode is switched before the primary surface is made, since that surface takes its
        // size and format from the display.
        if (FAILED(dd.SetDisplayMode(mode->width, mode->height, mode->format.bitCount, mode->refreshRate, vga)))
            return D3DAPP_ERR_DISPLAYMODE;
        primaryDesc.caps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_3DDEVICE | (backBuffer ? DDSCAPS_FLIP | DDSCAPS_COMPLEX : 0u);
    } else {
        RECT client;
        if (!GetClientRect(m_window, &client)) return D3DAPP_ERR_NOPRIMARY;
        m_viewportRect = client;
        m_screenRect = ScreenRectOf(m_window, client);
        m_width = client.right - client.left;
        m_height = client.bottom - client.top;
        // In a window the primary is drawn to by the device only when there is no back buffer.
        primaryDesc.caps = DDSCAPS_PRIMARYSURFACE | (backBuffer ? 0u : DDSCAPS_3DDEVICE);
    }
    std::unique_ptr<Surface> primary;
    HRESULT hr = dd.CreateSurface(primaryDesc, &primary);
    if (FAILED(hr)) return hr == DDERR_OUTOFVIDEOMEMORY ? hr : D3DAPP_ERR_NOPRIMARY;
    m_objects->primary = std::move(primary);
    m_primary = m_objects->primary.get();

    if (backBuffer) {
        DDSURFACEDESC2 bb;
        bb.width = static_cast<uint32_t>(m_width);
        bb.height = static_cast<uint32_t>(m_height);
        // Full-screen the back buffer belongs to the flip chain; in a window it is a plain
        // off-screen surface that ShowFrame copies from.
        bb.caps = m_fullScreen ? (DDSCAPS_BACKBUFFER | DDSCAPS_3DDEVICE) : (DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE);
        std::unique_ptr<Surface> surface;
        hr = dd.CreateSurface(bb, &surface);
        if (FAILED(hr)) return hr == DDERR_OUTOFVIDEOMEMORY ? hr : D3DAPP_ERR_NOBACKBUFFER;
        m_objects->backBuffer = std::move(surface);
        m_backBuffer = m_objects->backBuffer.get();
    } else if (!m_fullScreen) {
        // Drawing straight to the primary uses screen coordinates, so the client rectangle doesn't
        // fit here.
        m_viewportRect = m_screenRect;
    }

    DDSURFACEDESC2 desc;
    // The description is read back from the surface, because the request named no pixel format and
    // the masks must be those really in use.
    m_primary->GetSurfaceDesc(&desc);
    m_primaryDesc = desc;
    SetChannelMasks(desc.format.bitCount, desc.format.redMask, desc.format.greenMask, desc.format.blueMask,
                    desc.format.alphaMask);
    m_renderTarget = m_backBuffer ? m_backBuffer : m_primary;

    DDSURFACEDESC2 bg;
    bg.width = static_cast<uint32_t>(m_width);
    bg.height = static_cast<uint32_t>(m_height);
    // The saved background lives in system memory and matches the render target's size, so
    // SaveBackground and RestoreBackground can copy whole surfaces.
    bg.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    std::unique_ptr<Surface> background;
    if (FAILED(dd.CreateSurface(bg, &background))) return E_OUTOFMEMORY;
    m_objects->background = std::move(background);
    m_background = m_objects->background.get();
    return S_OK;
}

int32_t C3dDevice::Init(HWND window, const GUID* driver, const GUID* device, const DDSURFACEDESC2* mode,
                        uint32_t flags) {
    // An error box must not stay hidden behind the full-screen frame; the box
    // turns the one device to its desktop (nothing while that device is closed).
    SetErrorBoxShowHook([] { g_3dDevice.ShowGdiSurface(); });
    // Comes before the argument check, so even a call refused with E_INVALIDARG closes the device
    // that was open.
    ReleaseObjects();
    m_window = window;
    if (!window || !device || ((flags & D3DDEV_FULLSCREEN) && !mode)) return E_INVALIDARG;
    m_fullScreen = (flags & D3DDEV_FULLSCREEN) ? 1 : 0;
    if (m_fullScreen) ShowWindow(window, SW_SHOWMAXIMIZED);
    // The depth buffer has to lie where the rasteriser can reach it: video memory for the hardware
    // devices, system memory for the others.
    m_zBufferMemory = (*device == IID_IDirect3DHALDevice || *device == IID_IDirect3DTnLHalDevice)
                          ? DDSCAPS_VIDEOMEMORY
                          : DDSCAPS_SYSTEMMEMORY;
    m_objects = new Objects;

    // All steps that can fail sit in one lambda, so that each early return ends in the same
    // clean-up below.
    auto open = [&]() -> int32_t {
        if (FAILED(DirectDraw::Create(driver, &m_objects->directDraw))) return D3DAPP_ERR_NODIRECTDRAW;
        DirectDraw& dd = *m_objects->directDraw;
        m_directDraw = &dd;
        uint32_t level = m_fullScreen ? (DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE) : DDSCL_NORMAL;
        level |= DDSCL_MULTITHREADED;
        // Without D3DDEV_KEEPFPU, Direct3D may keep the FPU set up its own way, which can lower
        // the precision of the thread's double arithmetic.
        if (!(flags & D3DDEV_KEEPFPU)) level |= DDSCL_FPUSETUP;
        if (FAILED(dd.SetCooperativeLevel(GetSdlWindow(window), level))) return D3DAPP_ERR_COOPLEVEL;
        if (const int32_t hr = CreateSurfaces(mode, flags); FAILED(hr)) return hr;

        // The device is created on a render target, so the surfaces must exist by now.
        if (FAILED(dd.CreateDevice(*device, m_renderTarget, &m_objects->device))) return D3DAPP_ERR_NODEVICE;
        m_device = m_objects->device.get();
        D3DVIEWPORT7 vp;
        vp.width = static_cast<uint32_t>(m_width);
        vp.height = static_cast<uint32_t>(m_height);
        if (FAILED(m_device->SetViewport(vp))) return D3DAPP_ERR_VIEWPORT;

        const uint32_t asked = (flags & D3DDEV_STENCIL) ? (DDPF_ZBUFFER | DDPF_STENCILBUFFER) : DDPF_ZBUFFER;
        std::vector<DDPIXELFORMAT> formats;
        dd.EnumZBufferFormats(*device, &formats);
        m_zBufferFormat = ChooseZBufferFormat(formats.data(), formats.size(), asked);
        if (m_zBufferFormat.size == 0) return D3DAPP_ERR_NOZBUFFER;

        m_device->GetCaps(&m_deviceDesc);
        // Such a device removes hidden surfaces without a depth buffer. Init then succeeds with
        // m_zBuffer left null.
        if (m_deviceDesc.triCaps.rasterCaps & D3DPRASTERCAPS_ZBUFFERLESSHSR) return S_OK;

        DDSURFACEDESC2 z;
        z.width = static_cast<uint32_t>(m_width);
        z.height = static_cast<uint32_t>(m_height);
        z.caps = DDSCAPS_ZBUFFER | m_zBufferMemory;
        z.format = m_zBufferFormat;
        HRESULT hr = dd.CreateSurface(z, &m_objects->zBuffer);
        if (FAILED(hr)) return hr == DDERR_OUTOFVIDEOMEMORY ? hr : D3DAPP_ERR_NOZBUFFER;
        m_zBuffer = m_objects->zBuffer.get();
        if (FAILED(dd.AttachDepthBuffer(m_renderTarget, m_zBuffer))) return D3DAPP_ERR_NOZBUFFER;
        // The device was made before the depth buffer was attached; setting the same target again
        // makes it take notice of the attachment.
        if (FAILED(m_device->SetRenderTarget(static_cast<RenderTargetSurface*>(m_renderTarget))))
            return D3DAPP_ERR_NOZBUFFER;
        return S_OK;
    };
    const int32_t hr = open();
    if (FAILED(hr)) {
        ReleaseObjects();
        // The objects are gone by now, and a bare E_FAIL is turned into a code that names the
        // initialisation.
        return hr == E_FAIL ? D3DAPP_ERR_INITFAILED : hr;
    }

    // The fixed states, in this order.
    Direct3DDevice& d = *m_device;
    d.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    d.SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    d.SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1);
    d.SetRenderState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // With GREATEREQUAL, only pixels of alpha 240 or more pass whenever the alpha test is switched
    // on.
    d.SetRenderState(D3DRENDERSTATE_ALPHAREF, 0xF0);
    d.SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1);
    d.SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
    d.SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 1);
    d.SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    d.SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    d.SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    // This operation adds the second texture's colour to the first stage's result multiplied by
    // the second texture's alpha.
    d.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATEALPHA_ADDCOLOR);
    d.SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    // Stage 1 leaves alpha alone, so the blend uses the alpha that stage 0 produced.
    d.SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d.SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d.SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    for (uint32_t stage = 0; stage < 2; ++stage) {
        d.SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTFN_LINEAR);
        d.SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    }
    d.SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
    d.SetTextureStageState(1, D3DTSS_ADDRESS, D3DTADDRESS_BORDER);
    // Opaque black makes the second texture neutral outside its edges: 0 + 1 * current leaves the
    // first stage's colour unchanged.
    d.SetTextureStageState(1, D3DTSS_BORDERCOLOR, 0xFF000000u);
    return S_OK;
}

int32_t C3dDevice::ReleaseAll() {
    ReleaseObjects();
    return S_OK;
}

// The caller owns the renderer and hands it back to DeleteRenderer. It copies the size at this
// point, so call this after a successful Init.
CRenderer* C3dDevice::CreateRenderer() {
    const int pixelFormat = PixelFormatCode();
    if (m_device && SUCCEEDED(m_device->GetCaps(&m_deviceDesc))) {
        m_minTextureWidth = m_deviceDesc.minTextureWidth;
        m_minTextureHeight = m_deviceDesc.minTextureHeight;
        m_maxTextureWidth = m_deviceDesc.maxTextureWidth;
        m_maxTextureHeight = m_deviceDesc.maxTextureHeight;
        m_maxTextureAspectRatio = m_deviceDesc.maxTextureAspectRatio;
        g_modulateAlphaAddColor = (m_deviceDesc.maxTextureBlendStages >= 2 &&
                                   (m_deviceDesc.textureOpCaps & D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR))
                                      ? 1
                                      : 0;
        // Reads m_deviceDesc, so it must follow the GetCaps call above.
        UpdateMipmapSettings();
    }
    auto* renderer = new CRenderer(this, pixelFormat);
    renderer->SetDeviceTextureSource(DeviceTextureOf);
    renderer->SetSize(m_width, m_height);
    // The guard band reaches 640 pixels past the left and right edges and 480 past the top and
    // bottom. For 800x600 that is -640 to 1440 across and -480 to 1080 down.
    renderer->m_guardLeft = -640.0f;
    renderer->m_guardRight = static_cast<float>(m_width + 640);
    renderer->m_guardTop = -480.0f;
    renderer->m_guardBottom = static_cast<float>(m_height + 480);
    CalibrateTexelOffset();
    return renderer;
}

void C3dDevice::DeleteRenderer(CRenderer* renderer) { delete renderer; }

// A picture that fits the texture limits becomes a texture, or null when there is no texture
// manager. Any other size, zero and negative ones included, gets a wallpaper surface as large as
// the screen area, not as large as asked.
std::unique_ptr<CSurface> C3dDevice::CreateWallpaperSurface(int width, int height) {
    // Before the device reports its limits, textures follow the no-device rule.
    const uint32_t maxWidth = m_maxTextureWidth ? m_maxTextureWidth : kNoDeviceMaxTextureSide;
    const uint32_t maxHeight = m_maxTextureHeight ? m_maxTextureHeight : kNoDeviceMaxTextureSide;
    if (width > 0 && height > 0 && static_cast<uint32_t>(width) <= maxWidth &&
        static_cast<uint32_t>(height) <= maxHeight) {
        if (!g_texMgr) return nullptr;
        return std::unique_ptr<CSurface>(g_texMgr->CreateEmptyTexture(width, height, TEXFMT_A8R8G8B8, nullptr));
    }
    return std::make_unique<CSurfaceWallpaper>(m_width, m_height);
}

int32_t C3dDevice::ShowFrame() {
    if (!m_primary) return D3DAPP_ERR_NOPRIMARYTOSHOW;
    // Without a back buffer the frame is already on the primary, so only its lost state is left to
    // report.
    if (!m_backBuffer) return m_primary->IsLost();
    RECT client;
    if (!GetClientRect(m_window, &client)) return D3DAPP_ERR_NOPRIMARYTOSHOW;
    // The window may have moved since the last frame, so its place is taken anew each time. The
    // source rectangle stays as Init set it.
    m_screenRect = ScreenRectOf(m_window, client);
    return m_directDraw->Present(m_backBuffer, m_viewportRect, client);
}

int32_t C3dDevice::Clear(uint32_t argb) {
    if (!m_device) return D3DERR_INVALIDCALL;
    // Depth 1.0 is the far end, so with the LESSEQUAL test the first pixel drawn anywhere in range
    // passes.
    return m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, argb, 1.0f, 0);
}

int32_t C3dDevice::ClearZBuffer() {
    if (!m_device) return D3DERR_INVALIDCALL;
    return m_device->Clear(D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

// With nothing open there is nothing to restore, which counts as success.
int32_t C3dDevice::RestoreAllSurfaces() { return m_directDraw ? m_directDraw->RestoreAllSurfaces() : S_OK; }

void C3dDevice::SaveBackground() {
    if (!m_background || !m_renderTarget) return;
    // The asynchronous copy can be refused while the blitter is busy; the second try waits for it
    // instead.
    if (FAILED(m_background->Blt(nullptr, m_renderTarget, nullptr, DDBLT_ASYNC)))
        m_background->Blt(nullptr, m_renderTarget, nullptr, DDBLT_WAIT);
}

void C3dDevice::RestoreBackground() {
    if (!m_background || !m_renderTarget) return;
    if (FAILED(m_renderTarget->Blt(nullptr, m_background, nullptr, DDBLT_ASYNC)))
        m_renderTarget->Blt(nullptr, m_background, nullptr, DDBLT_WAIT);
}

void C3dDevice::UpdateMipmapSettings() {
    // Trilinear filtering takes both the user's option and the device's ability to blend between
    // mipmap levels.
    if (Trilinear && (m_deviceDesc.triCaps.textureFilterCaps & D3DPTFILTERCAPS_LINEARMIPLINEAR)) {
        g_mipmapSurfaceFlags = DDSD_MIPMAPCOUNT;
        g_mipmapSurfaceCaps = DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
    } else {
        g_mipmapSurfaceFlags = 0;
        g_mipmapSurfaceCaps = 0;
    }
}

void C3dDevice::ShowGdiSurface() {
    if (!m_directDraw) return;
    // An error box can come up in the middle of drawing, and a surface that is still locked would
    // stand in the way of the flip.
    if (m_backBuffer && m_backBuffer->IsLocked()) m_backBuffer->Unlock();
    if (m_primary && m_primary->IsLocked()) m_primary->Unlock();
    m_directDraw->FlipToGDISurface();
}

// Rounds each side up to a power of two, clamps it to the device's limits, then evens out the
// aspect ratio. A 300 becomes 512 when the limits allow it.
void C3dDevice::AdjustTextureSize(uint32_t* width, uint32_t* height) const {
    if (!width || !height) return;
    auto fit = [](uint32_t v, uint32_t lo, uint32_t hi) {
        // 64 bits wide so the doubling can pass 2^31: for a larger v a 32-bit value would wrap to
        // 0 and never end the loop.
        uint64_t p = 1;
        while (p < v) p <<= 1;
        if (p < lo) p = lo;
        // The upper limit is applied last and wins. A limit of 0 gives a side of 0, which the test
        // below keeps out of the divisions.
        if (p > hi) p = hi;
        return static_cast<uint32_t>(p);
    };
    *width = fit(*width, m_minTextureWidth, m_maxTextureWidth);
    *height = fit(*height, m_minTextureHeight, m_maxTextureHeight);
    const uint32_t ratio = m_maxTextureAspectRatio;
    if (ratio == 0 || *width == 0 || *height == 0) return;
    // The shorter side is enlarged, never the longer one cut: 1024x64 at a ratio of 8 gives 16 >
    // 8, so the height becomes 128.
    if (*width / *height > ratio) *height = *width / ratio;
    if (*height / *width > ratio) *width = *height / ratio;
}

uint16_t C3dDevice::MakePixel16(uint32_t red, uint32_t green, uint32_t blue) const {
    auto channel = [](uint32_t v, int32_t loss, int32_t shift) -> uint32_t {
        // Keeps the shifts within defined ranges; a channel that can't be expressed adds 0.
        if (loss < 0 || loss > 8 || shift < 0 || shift > 31) return 0;
        return ((v & 0xFF) >> loss) << shift;
    };
    // The channels don't overlap, so adding equals combining their bits. In 5-6-5, (255, 128, 0)
    // gives 0xF800 + 0x0400 = 0xFC00.
    return static_cast<uint16_t>(channel(red, m_redLoss, m_redShift) + channel(green, m_greenLoss, m_greenShift) +
                                 channel(blue, m_blueLoss, m_blueShift));
}

// Reads four bytes per entry and ignores the fourth. Each 16-bit result takes a 32-bit slot in
// out, so both arrays need room for count entries of four bytes.
void ConvertPaletteTo16Bit(uint32_t* out, const uint8_t* in, int count) {
    if (!out || !in) return;
    for (int i = 0; i < count; ++i) {
        const uint32_t r = in[4 * i], g = in[4 * i + 1], b = in[4 * i + 2];
        // Near-magenta counts as the colour key too, so (254, 3, 255) becomes transparent, while
        // white turns into 0xFFFF.
        if (r >= 254 && g <= 3 && b >= 254)
            out[i] = g_transparentColor16;
        else
            out[i] = 0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    }
}

// Builds a left-handed perspective matrix for row vectors. The aspect multiplies the horizontal
// scale, so it is height over width, 0.75 for 640x480. On refused arguments the matrix is left
// untouched.
int32_t SetProjectionMatrix(D3DMATRIX* matrix, float fov, float aspect, float nearPlane, float farPlane) {
    if (!matrix) return E_INVALIDARG;
    if (!std::isfinite(fov) || !std::isfinite(aspect) || !std::isfinite(nearPlane) || !std::isfinite(farPlane))
        return E_INVALIDARG;
    // Both differences end up as divisors, so planes that nearly coincide or a field of view near
    // 0 are turned away.
    if (std::fabs(farPlane - nearPlane) < 0.01f || std::fabs(std::sin(fov / 2)) < 0.01f) return E_INVALIDARG;
    const float c = std::cos(fov / 2) / std::sin(fov / 2);
    const float q = farPlane / (farPlane - nearPlane);
    *matrix = D3DMATRIX{};
    matrix->m[0][0] = aspect * c;
    matrix->m[1][1] = c;
    // Maps the near plane to depth 0 and the far plane to 1. With 10 and 1010, q is 1.01 and the
    // offset -10.1: z = 10 gives 0, and z = 1010 gives 1010 / 1010 = 1.
    matrix->m[2][2] = q;
    matrix->m[2][3] = 1.0f;
    matrix->m[3][2] = -q * nearPlane;
    return S_OK;
}
