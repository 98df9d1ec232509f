#pragma once
// A two-texture patch laid on one ground attribute cell, drawn through the
// renderer's two-texture list.
#include <vector>

#include "effect/particle.h"

class CMultiTexParticle : public CParticle {
public:
    using CParticle::CParticle;
    ~CMultiTexParticle() override;

    void Reset();
    // A new vertex array of `count` two-texture vertices (positions and
    // coordinates zero, colours -1); none for a count below 1.
    void AllocVertices(int32_t count);
    // Queues the patch over attribute cell (x, y) of the current ground;
    // nothing without a ground, outside it or without four vertices.
    void RenderGroundCell(int32_t cellX, int32_t cellY);

    RenderMultiTexPrim m_multiPrim;
    CTexture* m_texture1 = nullptr;
    CTexture* m_texture2 = nullptr;
    float m_uv1[4][2] = {};
    float m_uv2[4][2] = {};
    float m_uvScroll[2] = {};

private:
    std::vector<TLVertex2> m_vertices;  // what m_multiPrim draws
};
