#pragma once
// A window's own draw list: screen quads borrowed from the renderer for the
// frame in which they are drawn (pictures, video frames, plain colours), and
// the window's composited image.
#include <cstdint>
#include <vector>

class CTexture;
struct RenderQuadPrim;

class UIRPData {
public:
    UIRPData() = default;
    virtual ~UIRPData();
    UIRPData(const UIRPData&) = delete;
    UIRPData& operator=(const UIRPData&) = delete;

    // The list becomes one untextured quad (0, 0)-(w, h) in the colour.
    void SetColorQuad(int32_t w, int32_t h, uint32_t color);
    // Appends a quad showing the texture's whole used image stretched over
    // (x, y)-(x + w, y + h); nothing for a null texture.
    void AddQuadWithTexture(int32_t x, int32_t y, CTexture* texture, uint32_t color, int32_t w, int32_t h);
    const std::vector<RenderQuadPrim*>& Quads() const { return m_quads; }

protected:
    std::vector<RenderQuadPrim*> m_quads;  // records belong to the renderer
    CTexture* m_surface = nullptr;         // owned
};
