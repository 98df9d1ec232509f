#pragma once
// A window's own draw list: screen quads borrowed from the renderer for the
// frame in which they are drawn (pictures, video frames, plain colours), and
// the window's composited image.
#include <cstdint>
#include <memory>
#include <vector>

class CTexture;
struct RenderQuadPrim;
namespace platform {
class Surface;
}  // namespace platform

class UIRPData {
public:
    UIRPData() = default;
    virtual ~UIRPData();
    UIRPData(const UIRPData&) = delete;
    UIRPData& operator=(const UIRPData&) = delete;

    // Appends a quad of the named texture (the texture manager's) over
    // (x, y)-(x + w, y + h), w or h 0 meaning the image's used size; the
    // quad maps min(w, used width) x min(h, used height) texels, so a smaller
    // quad shows the image's top-left part one to one and a larger one
    // stretches the whole image. Nothing when no texture comes back.
    void AddTextureQuad(int32_t x, int32_t y, const char* textureName, uint32_t color, int32_t w, int32_t h);
    // Appends a quad showing the texture's whole used image stretched over
    // (x, y)-(x + w, y + h); nothing for a null texture.
    void AddQuadWithTexture(int32_t x, int32_t y, CTexture* texture, uint32_t color, int32_t w, int32_t h);
    // The list becomes one untextured quad (0, 0)-(w, h) in the colour.
    void SetColorQuad(int32_t w, int32_t h, uint32_t color);
    const std::vector<RenderQuadPrim*>& Quads() const { return m_quads; }
    CTexture* GetSurface() const { return m_surface; }

protected:
    // Drops the composited image (a new one is made at the next use).
    void FreeSurface();

    std::vector<RenderQuadPrim*> m_quads;  // records belong to the renderer
    CTexture* m_surface = nullptr;         // owned
};

// Holds one device surface for the length of a composition: one it made
// (released at the end) or one it only looks at (the saved render target).
class lcSurfaceaAapter {
public:
    lcSurfaceaAapter();
    explicit lcSurfaceaAapter(std::unique_ptr<platform::Surface> owned);
    explicit lcSurfaceaAapter(platform::Surface* borrowed);
    ~lcSurfaceaAapter();
    lcSurfaceaAapter(const lcSurfaceaAapter&) = delete;
    lcSurfaceaAapter& operator=(const lcSurfaceaAapter&) = delete;

    platform::Surface* Get() const { return m_surface; }

private:
    std::unique_ptr<platform::Surface> m_owned;
    platform::Surface* m_surface = nullptr;
};

// Draws the quads, in order, into a transparent w x h image and copies it
// into the surface texture (made on first use, and made again when its image
// size is not w x h). Draws through a temporary render target of the device;
// the device's render target, z test and blending are restored. False when
// nothing could be drawn (the texture keeps its previous image).
bool UploadSurfaceToTexture(int32_t w, int32_t h, const std::vector<RenderQuadPrim*>& quads, CTexture*& surface);
