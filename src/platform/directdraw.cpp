/*
 * Picks a back end, reports what it can do and creates the surfaces, textures and device that draw
 * through it. A DirectDraw object copies the chosen back end when it is made, so the choice must
 * be set before Create. Later calls build on each other: SetCooperativeLevel supplies the window,
 * the primary surface brings the shared rasterizer into being, and render targets, the device and
 * Present fail until that exists. The recording back end answers from one process-wide
 * RecordingDisplay instead of asking SDL for its modes.
 */
#include "platform/directdraw.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/repeatframe.h"

namespace platform {

namespace {

GraphicsBackend g_backend = GraphicsBackend::OpenGL;

constexpr uint32_t kMaxSurfaceSide = 16384;

// The window sizes offered beside the display's own modes, each where it
// fits the largest of them.
constexpr std::pair<uint32_t, uint32_t> kWindowedSizes[] = {
    {640, 480},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},  {1280, 960},
    {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080},
    {1920, 1200}, {2560, 1440},
};

// A depth of 16 gets 5-6-5 masks and any other depth 8 bits per channel, both without alpha. The
// pitch follows from the depth: 640 pixels at 16 bits take 1280 bytes.
DDSURFACEDESC2 Mode(uint32_t w, uint32_t h, uint32_t bits, uint32_t refresh) {
    DDSURFACEDESC2 d;
    d.width = w;
    d.height = h;
    d.refreshRate = refresh;
    d.format = bits == 16 ? RgbPixelFormat(16, 0xF800, 0x07E0, 0x001F, 0) : RgbPixelFormat(bits, 0xFF0000, 0xFF00, 0xFF, 0);
    d.pitch = w * (bits / 8);
    return d;
}

DDPIXELFORMAT ZFormat(uint32_t depthBits, uint32_t stencilBits) {
    DDPIXELFORMAT f;
    f.size = 32;
    f.flags = DDPF_ZBUFFER | (stencilBits ? DDPF_STENCILBUFFER : 0u);
    f.bitCount = depthBits;
    // Depth fills the low bits and stencil sits right above it: 24 and 8 give 0x00FFFFFF and
    // 0xFF000000. A depth of 32 is handled apart because shifting a 32-bit value by 32 is
    // undefined; for the same reason a stencil needs a depth below 32.
    f.redMask = depthBits >= 32 ? 0xFFFFFFFFu : ((1u << depthBits) - 1u);
    f.greenMask = stencilBits ? (((1u << stencilBits) - 1u) << depthBits) : 0u;
    return f;
}

// The caps both back ends report, before the OpenGL one fills in its limits.
D3DDEVICEDESC7 CommonCaps() {
    D3DDEVICEDESC7 c;
    c.devCaps = D3DDEVCAPS_HWRASTERIZATION;
    c.triCaps.rasterCaps = D3DPRASTERCAPS_FOGVERTEX;
    // Textures may carry mip-map chains, sampled linearly within and between
    // their levels.
    c.triCaps.textureFilterCaps = D3DPTFILTERCAPS_LINEARMIPLINEAR;
    c.renderBitDepth = DDBD_16 | DDBD_24 | DDBD_32;
    c.zBufferBitDepth = DDBD_16 | DDBD_24 | DDBD_32;
    c.minTextureWidth = c.minTextureHeight = 1;
    c.maxTextureWidth = c.maxTextureHeight = 2048;
    c.maxTextureAspectRatio = 0;
    c.textureOpCaps = D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR | 0x3FFFF;
    c.maxTextureBlendStages = 8;
    c.maxSimultaneousTextures = 2;
    c.deviceGUID = IID_IDirect3DHALDevice;
    return c;
}

RecordingDisplay DefaultRecordingDisplay() {
    RecordingDisplay d;
    for (auto [w, h] : {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}, {1280u, 1024u}}) {
        d.modes.push_back(Mode(w, h, 16, 0));
        d.modes.push_back(Mode(w, h, 32, 0));
    }
    d.zFormats = {ZFormat(16, 0), ZFormat(24, 0), ZFormat(24, 8), ZFormat(32, 0)};
    d.caps = CommonCaps();
    d.driverCaps.caps2 = DDCAPS2_CANRENDERWINDOWED;
    return d;
}

RecordingDisplay* g_recordingDisplay = nullptr;

// Starts SDL's video part only when it is not running yet, so modes can be listed before any
// window exists.
bool VideoReady() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

void SetGraphicsBackend(GraphicsBackend backend) { g_backend = backend; }
GraphicsBackend GetGraphicsBackend() { return g_backend; }

RecordingDisplay& GetRecordingDisplay() {
    if (!g_recordingDisplay) g_recordingDisplay = new RecordingDisplay(DefaultRecordingDisplay());
    return *g_recordingDisplay;
}

// Assigns in place, so references already handed out stay valid and see the defaults. A DirectDraw
// object made earlier keeps the caps it copied, but reads modes and z-buffer formats from the new
// content.
void ResetRecordingDisplay() { GetRecordingDisplay() = DefaultRecordingDisplay(); }

HRESULT DirectDrawEnumerate(std::vector<DriverInfo>* drivers) {
    if (!drivers) return DDERR_INVALIDPARAMS;
    drivers->clear();
    DriverInfo primary;
    primary.description = "Primary Display Driver";
    primary.name = "display";
    drivers->push_back(primary);
    return S_OK;
}

HRESULT DirectDraw::Create(const GUID* driver, std::unique_ptr<DirectDraw>* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    out->reset();
    if (driver && *driver != GUID{}) return DDERR_INVALIDPARAMS;  // only the primary display driver
    std::unique_ptr<DirectDraw> dd(new DirectDraw());
    dd->backend_ = g_backend;
    dd->deviceCaps_ = g_backend == GraphicsBackend::Recording ? GetRecordingDisplay().caps : CommonCaps();
    *out = std::move(dd);
    return S_OK;
}

// While full screen is on this still uses the window, so the window must outlive the object.
DirectDraw::~DirectDraw() { RestoreDisplayMode(); }

// Only stores the window and level; the switch to full screen is left to SetDisplayMode. A level
// without DDSCL_FULLSCREEN returns to windowed mode at once.
HRESULT DirectDraw::SetCooperativeLevel(SDL_Window* window, uint32_t flags) {
    if (!window) return DDERR_INVALIDPARAMS;
    window_ = window;
    level_ = flags;
    if (!(flags & DDSCL_FULLSCREEN)) RestoreDisplayMode();
    return S_OK;
}

HRESULT DirectDraw::SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t refresh,
                                   uint32_t flags) {
    if (!window_ || !(level_ & DDSCL_FULLSCREEN)) return DDERR_GENERIC;
    if (width == 0 || height == 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return DDERR_INVALIDPARAMS;
    if (backend_ == GraphicsBackend::Recording) {
        fullScreen_ = true;
        return S_OK;
    }
    SDL_DisplayMode want{};
    want.w = static_cast<int>(width);
    want.h = static_cast<int>(height);
    want.refresh_rate = static_cast<int>(refresh);
    SDL_DisplayMode got{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (!SDL_GetClosestDisplayMode(display, &want, &got)) return DDERR_GENERIC;
    SDL_SetWindowSize(window_, want.w, want.h);
    if (SDL_SetWindowDisplayMode(window_, &got) != 0) return DDERR_GENERIC;
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) return DDERR_GENERIC;
    // Set only after SDL has accepted each step, because RestoreDisplayMode acts on this flag
    // alone.
    fullScreen_ = true;
    return S_OK;
}

HRESULT DirectDraw::RestoreDisplayMode() {
    if (!fullScreen_) return S_OK;
    // Cleared first, so repeated calls do nothing; the destructor, SetCooperativeLevel and
    // FlipToGDISurface may each come here for the same switch.
    fullScreen_ = false;
    if (backend_ == GraphicsBackend::OpenGL && window_) SDL_SetWindowFullscreen(window_, 0);
    return S_OK;
}

HRESULT DirectDraw::FlipToGDISurface() {
    // A box over an exclusive full-screen window would stay hidden.
    return RestoreDisplayMode();
}

HRESULT DirectDraw::GetCaps(DDCAPS* hardware, DDCAPS* emulation) const {
    if (hardware) {
        *hardware = DDCAPS{};
        hardware->caps2 = backend_ == GraphicsBackend::Recording ? GetRecordingDisplay().driverCaps.caps2
                                                                  : DDCAPS2_CANRENDERWINDOWED;
    }
    if (emulation) *emulation = DDCAPS{};
    return S_OK;
}

HRESULT DirectDraw::EnumDisplayModes(std::vector<DDSURFACEDESC2>* modes) const {
    if (!modes) return DDERR_INVALIDPARAMS;
    modes->clear();
    if (backend_ == GraphicsBackend::Recording) {
        *modes = GetRecordingDisplay().modes;
        return S_OK;
    }
    if (!VideoReady()) return DDERR_GENERIC;
    // SDL reports failure as a negative count, which skips the loop. The list then stays empty,
    // widest and tallest stay 0, no window size fits, and the call succeeds with no modes.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
        // The surfaces are 32-bit whatever depth the screen runs at.
        const DDSURFACEDESC2 d = Mode(static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h), 32,
                                      static_cast<uint32_t>(std::max(0, m.refresh_rate)));
        // SDL may list one size and rate in several pixel formats. Each becomes the same 32-bit
        // entry here, so repeats are dropped.
        const bool seen = std::any_of(modes->begin(), modes->end(), [&](const DDSURFACEDESC2& o) {
            return o.width == d.width && o.height == d.height && o.refreshRate == d.refreshRate;
        });
        if (!seen) modes->push_back(d);
    }
    // The client plays in a window, which may take any of the usual sizes
    // that fit the desktop; a display that reports its one desktop mode (a
    // virtual screen, a single-mode panel) would otherwise offer no size but
    // the desktop's and never the one the client runs at.
    uint32_t widest = 0, tallest = 0;
    for (const DDSURFACEDESC2& m : *modes) {
        widest = std::max(widest, m.width);
        tallest = std::max(tallest, m.height);
    }
    for (const auto& [w, h] : kWindowedSizes) {
        // Both sides must fit. If the largest mode is 1920 x 1080, then 1680 x 1050 is offered,
        // while 1600 x 1200 and 1920 x 1200 are left out for their height.
        if (w > widest || h > tallest) continue;
        // Here the refresh rate is ignored: a size the display already lists at some rate is not
        // added again with rate 0.
        const bool seen = std::any_of(modes->begin(), modes->end(),
                                      [w = w, h = h](const DDSURFACEDESC2& o) { return o.width == w && o.height == h; });
        if (!seen) modes->push_back(Mode(w, h, 32, 0));
    }
    return S_OK;
}

bool DirectDraw::GetClientRect(RECT* rect) const {
    if (!window_ || !rect) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    *rect = RECT{0, 0, w, h};
    return true;
}

// Gives null when the OpenGL rasterizer cannot be made, which CreateSurface turns into an error.
// That rasterizer's creation gets deviceCaps_ by pointer, so caps read before the first primary
// surface can differ from those read later.
std::shared_ptr<Rasterizer> DirectDraw::MakeRasterizer() {
    if (backend_ == GraphicsBackend::Recording) {
        auto r = std::make_shared<RecordingRasterizer>();
        GetRecordingDisplay().lastRasterizer = r;
        return r;
    }
    std::shared_ptr<Rasterizer> gl = CreateGlRasterizer(window_, &deviceCaps_);
    // A frame that repeats the last one costs no drawing.
    if (gl && RepeatedFramesKept()) return std::make_shared<RepeatFrameFilter>(std::move(gl));
    return gl;
}

HRESULT DirectDraw::CreateSurface(const DDSURFACEDESC2& desc, std::unique_ptr<Surface>* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    out->reset();
    if (desc.caps & DDSCAPS_PRIMARYSURFACE) {
        if (!window_) return DDERR_GENERIC;
        // Made with the first primary surface and reused by later ones, so targets and device go
        // on sharing one rasterizer.
        if (!rasterizer_) rasterizer_ = MakeRasterizer();
        if (!rasterizer_) return DDERR_GENERIC;
        RECT client;
        // The size comes from the window and not from desc; a side of 0 is raised to 1 so the
        // surface has pixels.
        GetClientRect(&client);
        *out = std::make_unique<Surface>(static_cast<uint32_t>(std::max(1, client.right)),
                                         static_cast<uint32_t>(std::max(1, client.bottom)), ArgbPixelFormat(),
                                         desc.caps);
        return S_OK;
    }
    if (desc.width == 0 || desc.height == 0 || desc.width > kMaxSurfaceSide || desc.height > kMaxSurfaceSide)
        return DDERR_INVALIDPARAMS;
    if (desc.caps & DDSCAPS_ZBUFFER) {
        if (!(desc.format.flags & DDPF_ZBUFFER)) return DDERR_INVALIDPARAMS;
        // The z-buffer's values live in the back end; the surface only describes it.
        *out = std::make_unique<Surface>(1, 1, desc.format, desc.caps);
        return S_OK;
    }
    // Must be tested before DDSCAPS_3DDEVICE alone, or an offscreen picture would take the back
    // buffer's path and call CreateTargets.
    if ((desc.caps & DDSCAPS_3DDEVICE) && (desc.caps & DDSCAPS_TEXTURE)) {
        // A picture the device draws into, beside the back buffer.
        if (!rasterizer_) return DDERR_GENERIC;
        const uint32_t id = rasterizer_->CreateOffscreenTarget(desc.width, desc.height);
        if (id == 0) return DDERR_OUTOFVIDEOMEMORY;
        auto target = std::make_unique<RenderTargetSurface>(desc.width, desc.height, desc.caps, rasterizer_);
        target->SetTargetId(id);
        *out = std::move(target);
        return S_OK;
    }
    if (desc.caps & DDSCAPS_3DDEVICE) {
        if (!rasterizer_) return DDERR_GENERIC;  // no primary surface yet
        // Starts with a depth of 0; AttachDepthBuffer calls CreateTargets again at the same size
        // with the z-buffer's depth.
        if (!rasterizer_->CreateTargets(desc.width, desc.height, 0)) return DDERR_OUTOFVIDEOMEMORY;
        *out = std::make_unique<RenderTargetSurface>(desc.width, desc.height, desc.caps, rasterizer_);
        return S_OK;
    }
    DDPIXELFORMAT format = desc.format.size ? desc.format : ArgbPixelFormat();
    *out = std::make_unique<Surface>(desc.width, desc.height, format, desc.caps);
    return S_OK;
}

HRESULT DirectDraw::CreateTexture(uint32_t width, uint32_t height, const DDPIXELFORMAT& format,
                                  std::unique_ptr<Texture>* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    out->reset();
    // The limit here is the device's and not kMaxSurfaceSide. The texture is made with a single
    // level, without a mip-map chain.
    if (width == 0 || height == 0 || width > deviceCaps_.maxTextureWidth || height > deviceCaps_.maxTextureHeight)
        return DDERR_INVALIDPARAMS;
    *out = std::make_unique<Texture>(width, height, format);
    return S_OK;
}

HRESULT DirectDraw::AttachDepthBuffer(Surface* target, Surface* zbuffer) {
    auto* rt = dynamic_cast<RenderTargetSurface*>(target);
    if (!rt || !zbuffer || !(zbuffer->Caps() & DDSCAPS_ZBUFFER)) return DDERR_INVALIDPARAMS;
    if (!rt->GetRasterizer()->CreateTargets(rt->Width(), rt->Height(), zbuffer->Format().bitCount))
        return DDERR_OUTOFVIDEOMEMORY;
    return S_OK;
}

HRESULT DirectDraw::EnumDevices(std::vector<DeviceInfo>* devices) const {
    if (!devices) return DDERR_INVALIDPARAMS;
    devices->clear();
    DeviceInfo hal;
    hal.guid = IID_IDirect3DHALDevice;
    hal.description = "Hardware rasterisation over OpenGL";
    hal.name = "OpenGL HAL";
    hal.desc = deviceCaps_;
    hal.desc.deviceGUID = hal.guid;
    devices->push_back(hal);
    return S_OK;
}

HRESULT DirectDraw::EnumZBufferFormats(const GUID& device, std::vector<DDPIXELFORMAT>* formats) const {
    if (!formats) return DDERR_INVALIDPARAMS;
    // Emptied before the device is checked, so a refused device leaves no old formats in the list.
    formats->clear();
    if (device != IID_IDirect3DHALDevice) return DDERR_INVALIDPARAMS;
    if (backend_ == GraphicsBackend::Recording)
        *formats = GetRecordingDisplay().zFormats;
    else
        *formats = {ZFormat(16, 0), ZFormat(24, 0), ZFormat(24, 8), ZFormat(32, 0)};
    return S_OK;
}

HRESULT DirectDraw::CreateDevice(const GUID& device, Surface* target, std::unique_ptr<Direct3DDevice>* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    out->reset();
    auto* rt = dynamic_cast<RenderTargetSurface*>(target);
    // The device shares the rasterizer but gets only a plain pointer to the target, whose
    // ownership stays with the caller.
    if (device != IID_IDirect3DHALDevice || !rt || !rasterizer_) return DDERR_INVALIDPARAMS;
    *out = std::make_unique<Direct3DDevice>(rasterizer_, rt, deviceCaps_);
    return S_OK;
}

HRESULT DirectDraw::Present(Surface* source, const RECT& sourceRect, const RECT& windowRect) {
    auto* rt = dynamic_cast<RenderTargetSurface*>(source);
    if (!rt || !rasterizer_) return DDERR_INVALIDPARAMS;
    // Pending work on the target is flushed first, so that it is part of the picture the
    // rasterizer then shows.
    rt->FlushPending();
    return rasterizer_->Present(sourceRect, windowRect) ? S_OK : DDERR_GENERIC;
}

}  // namespace platform
