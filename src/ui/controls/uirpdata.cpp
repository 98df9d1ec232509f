/*
 * Collects coloured and textured quads as layers and flattens them into one texture.
 * UploadSurfaceToTexture draws the layers in list order into a temporary render target and copies
 * the result into the caller's texture. The device is shared with the rest of the renderer, so its
 * states, target and viewport are saved beforehand and put back afterwards, mostly by destructors.
 * The layers have to be added before the upload, background first.
 */
#include "ui/controls/uirpdata.h"

#include <algorithm>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "platform/d3ddevice.h"
#include "platform/directdraw.h"

using namespace platform;

UIRPData::~UIRPData() { FreeSurface(); }

void UIRPData::FreeSurface() {
    delete m_surface;
    // Cleared so that a second call, such as the one from the destructor, deletes nothing.
    m_surface = nullptr;
}

void UIRPData::SetColorQuad(int32_t w, int32_t h, uint32_t color) {
    // Starts the list afresh, while the texture functions append; a background colour therefore
    // has to be set before them.
    m_quads.clear();
    const QuadCorners corners =
        RectCorners(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f, 0.0f, 0.0f);
    if (RenderQuadPrim* quad = MakeScreenQuad(corners, color, nullptr)) m_quads.push_back(quad);
}

namespace {

// A used size of 0 falls back to the allocated one: an image 100 wide in a texture of 128 gives
// 100, an unset one gives 128.
int UsedWidth(const CTexture& texture) { return texture.m_usedWidth ? texture.m_usedWidth : texture.m_width; }
int UsedHeight(const CTexture& texture) { return texture.m_usedHeight ? texture.m_usedHeight : texture.m_height; }

}  // namespace

void UIRPData::AddTextureQuad(int32_t x, int32_t y, const char* textureName, uint32_t color, int32_t w, int32_t h) {
    if (!g_texMgr || !textureName) return;
    CTexture* texture = g_texMgr->GetTexture(textureName, false, false);
    // A texture of no allocated size would put NaN texture coordinates (a
    // division by its size) into the quad: none is added, as for no texture.
    if (!texture || texture->m_width <= 0 || texture->m_height <= 0) return;
    const int usedW = UsedWidth(*texture), usedH = UsedHeight(*texture);
    // Zero asks for the picture's own size, separately for width and height.
    if (w == 0) w = usedW;
    if (h == 0) h = usedH;
    // Half a texel in: the image's edge texels are sampled whole.
    const float columns = static_cast<float>(std::min(w, usedW)), rows = static_cast<float>(std::min(h, usedH));
    if (RenderQuadPrim* quad = MakeScreenQuad(TexelRectCorners(static_cast<float>(x), static_cast<float>(y),
                                                               static_cast<float>(w), static_cast<float>(h), *texture,
                                                               columns, rows, 0.5f, 0.5f),
                                              color, texture))
        m_quads.push_back(quad);
}

void UIRPData::AddQuadWithTexture(int32_t x, int32_t y, CTexture* texture, uint32_t color, int32_t w, int32_t h) {
    // No allocated size: no quad (its texture coordinates would be NaN).
    if (!texture || texture->m_width <= 0 || texture->m_height <= 0) return;
    // Unlike AddTextureQuad, the whole used area is fitted to the quad, so a width of 40 squeezes
    // all 100 columns into it. A size of 0 is not replaced here.
    const float usedW = static_cast<float>(UsedWidth(*texture)), usedH = static_cast<float>(UsedHeight(*texture));
    if (RenderQuadPrim* quad = MakeScreenQuad(TexelRectCorners(static_cast<float>(x), static_cast<float>(y),
                                                               static_cast<float>(w), static_cast<float>(h), *texture,
                                                               usedW, usedH, 0.5f, 0.5f),
                                              color, texture))
        m_quads.push_back(quad);
}

lcSurfaceaAapter::lcSurfaceaAapter() = default;

// Leaves m_owned empty, so the destructor does not free a borrowed surface.
lcSurfaceaAapter::lcSurfaceaAapter(Surface* borrowed) : m_surface(borrowed) {}

// The pointer is read from m_owned because the parameter is empty after the move. Members are
// initialised in declaration order, so m_owned has to be declared before m_surface.
lcSurfaceaAapter::lcSurfaceaAapter(std::unique_ptr<Surface> owned)
    : m_owned(std::move(owned)), m_surface(m_owned.get()) {}

lcSurfaceaAapter::~lcSurfaceaAapter() {
    m_surface = nullptr;
    m_owned.reset();
}

namespace {

// Render states the composition sets and gives back.
class SavedStates {
public:
    SavedStates(Direct3DDevice& device, std::initializer_list<uint32_t> states,
                std::initializer_list<std::pair<uint32_t, uint32_t>> stageStates)
        : device_(device) {
        for (uint32_t state : states) {
            uint32_t value = 0;
            // One failed read makes ok_ false for good, and the upload then stops before switching
            // the target.
            ok_ = ok_ && SUCCEEDED(device.GetRenderState(state, &value));
            saved_.push_back({state, value});
        }
        for (const auto& [stage, state] : stageStates) {
            uint32_t value = 0;
            ok_ = ok_ && SUCCEEDED(device.GetTextureStageState(stage, state, &value));
            savedStages_.push_back({stage, state, value});
        }
        device.GetTexture(0, &texture_);
    }
    ~SavedStates() {
        for (const auto& [state, value] : saved_) device_.SetRenderState(state, value);
        for (const auto& saved : savedStages_) device_.SetTextureStageState(saved.stage, saved.state, saved.value);
        // Drawing binds each layer's picture to stage 0, so the earlier texture is bound again as
        // well.
        device_.SetTexture(0, texture_);
    }
    // A copy would write the saved states back a second time, at the end of its own life.
    SavedStates(const SavedStates&) = delete;
    SavedStates& operator=(const SavedStates&) = delete;
    bool Ok() const { return ok_; }

private:
    Direct3DDevice& device_;
    struct StageValue {
        uint32_t stage, state, value;
    };
    std::vector<std::pair<uint32_t, uint32_t>> saved_;
    std::vector<StageValue> savedStages_;
    Texture* texture_ = nullptr;
    bool ok_ = true;
};

// Restores the device's render target on every way out.
class TargetRestorer {
public:
    TargetRestorer(Direct3DDevice& device, RenderTargetSurface* saved) : device_(device), saved_(saved) {}
    ~TargetRestorer() {
        if (armed_) device_.SetRenderTarget(saved_);
    }
    TargetRestorer(const TargetRestorer&) = delete;
    TargetRestorer& operator=(const TargetRestorer&) = delete;
    // Called once the switch of target has succeeded; until then the destructor leaves the device
    // alone.
    void Arm() { armed_ = true; }

private:
    Direct3DDevice& device_;
    RenderTargetSurface* saved_;
    bool armed_ = false;
};

}  // namespace

bool UploadSurfaceToTexture(int32_t w, int32_t h, const std::vector<RenderQuadPrim*>& quads, CTexture*& surface) {
    if (w <= 0 || h <= 0 || !g_texMgr) return false;
    DirectDraw* directDraw = g_3dDevice.m_directDraw;
    Direct3DDevice* device = g_3dDevice.m_device;
    if (!directDraw || !device) return false;
    // A window that changed size gets a texture of its new size.
    if (surface && (UsedWidth(*surface) != w || UsedHeight(*surface) != h)) {
        // The pointer is the caller's own, passed by reference, so it has to be cleared together
        // with the deletion.
        delete surface;
        surface = nullptr;
    }
    if (!surface) {
        surface = g_texMgr->CreateEmptyTexture(w, h, TEXFMT_A8R8G8B8);
        if (!surface || !surface->Surface()) {
            delete surface;
            surface = nullptr;
            return false;
        }
    }

    DDSURFACEDESC2 desc;
    desc.width = static_cast<uint32_t>(w);
    desc.height = static_cast<uint32_t>(h);
    desc.caps = DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY;
    // Eight bits per channel with alpha in the top byte, the same layout as the A8R8G8B8 texture
    // it is copied to.
    desc.format = RgbPixelFormat(32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u);
    std::unique_ptr<Surface> made;
    if (FAILED(directDraw->CreateSurface(desc, &made)) || !made) return false;
    lcSurfaceaAapter temporary(std::move(made));
    // The cast relies on the surface having been made with DDSCAPS_3DDEVICE, as a render target.
    auto* target = static_cast<RenderTargetSurface*>(temporary.Get());

    RenderTargetSurface* current = nullptr;
    if (FAILED(device->GetRenderTarget(&current)) || !current) return false;
    // A plain pointer selects the borrowing constructor, so the device's own target is not freed
    // on return.
    lcSurfaceaAapter savedTarget(current);
    // Each render and stage state set below has to be listed here, or its new value would leak
    // into later drawing.
    SavedStates states(*device,
                       {D3DRENDERSTATE_ZENABLE, D3DRENDERSTATE_ALPHABLENDENABLE, D3DRENDERSTATE_SRCBLEND,
                        D3DRENDERSTATE_DESTBLEND, D3DRENDERSTATE_ALPHATESTENABLE, D3DRENDERSTATE_FOGENABLE,
                        D3DRENDERSTATE_SPECULARENABLE, D3DRENDERSTATE_COLORKEYENABLE},
                       {{0, D3DTSS_COLOROP}, {0, D3DTSS_COLORARG1}, {0, D3DTSS_COLORARG2}, {0, D3DTSS_ALPHAOP},
                        {0, D3DTSS_ALPHAARG1}, {0, D3DTSS_ALPHAARG2}, {1, D3DTSS_COLOROP}, {1, D3DTSS_ALPHAOP}});
    if (!states.Ok()) return false;

    // Destructors run in reverse order: the target goes back first, then the states, and the
    // temporary surface is freed last, when the device no longer draws into it.
    TargetRestorer restore(*device, current);
    if (FAILED(device->SetRenderTarget(target))) return false;
    restore.Arm();
    // Without the depth test, the order of the list alone decides which layer lies on top.
    device->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
    // Layers are laid over each other by their alpha.
    device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    // A layer with alpha 0.25 contributes a quarter of its colour and keeps three quarters of what
    // lies beneath.
    device->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, 0);
    device->SetRenderState(D3DRENDERSTATE_FOGENABLE, 0);
    device->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 0);
    device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1);
    // Each layer is its picture tinted by its vertex colour.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // Ends the texture chain after stage 0, so settings left in stage 1 cannot alter the layers.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    D3DVIEWPORT7 savedViewport;
    device->GetViewport(&savedViewport);
    D3DVIEWPORT7 whole = savedViewport;
    whole.x = 0;
    whole.y = 0;
    whole.width = desc.width;
    whole.height = desc.height;
    // Clear without rectangles fills the viewport, so it has to span the whole target before the
    // call below.
    device->SetViewport(whole);
    // Colour 0 has alpha 0 too, so places without a layer start out fully transparent.
    device->Clear(D3DCLEAR_TARGET, 0u, 1.0f, 0);

    if (SUCCEEDED(device->BeginScene())) {
        for (RenderQuadPrim* quad : quads) {
            if (!quad) continue;
            // A plain colour quad has no texture; binding null keeps the previous layer's picture
            // off it.
            device->SetTexture(0, quad->texture ? quad->texture->DeviceSurface() : nullptr);
            quad->DrawNow(device);
        }
        device->EndScene();
        const RECT area{0, 0, w, h};
        // Copied after the scene has ended, while the temporary target still exists.
        surface->BltFrom(target, &area);
    }
    // The viewport belongs to the main target again (checked against its size).
    device->SetRenderTarget(current);
    device->SetViewport(savedViewport);
    return true;
}
