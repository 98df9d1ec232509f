#pragma once
// The run of alike quads a batch of particles with their own descs writes
// into the stream, and that batch's wide path.
#include <cstddef>
#include <cstdint>

#include "3dlib/renderer.h"
#include "effect/particle.h"

class CView;

namespace particle_quads {

// The run of alike quads being written: room for `room` quads drawn as
// `head` is at `out`, `written` of them written. A quad of another look
// closes it first, so the list holds what one at a time gives.
struct QuadRun {
    TLVertex* out = nullptr;
    const CParticle* head = nullptr;
    uint32_t room = 0, written = 0;

    // Where the vertices of `p`, drawable, go: on the run, or on one begun
    // for it and the `left` quads from it on; null where its list is not
    // streamed (its record takes it).
    __attribute__((always_inline)) inline TLVertex* Next(CRenderer& renderer, const CParticle& p, size_t left) {
        if (written < room && head->DrawsAlike(p)) [[likely]]
            return out + 4 * written++;
        Close(renderer);
        uint32_t granted = 0;
        out = renderer.BeginQuads(static_cast<uint32_t>(p.m_renderFlags), p.m_texture, p.m_prim.stagePreset,
                                  static_cast<uint32_t>(p.m_srcBlend), static_cast<uint32_t>(p.m_destBlend),
                                  p.m_prim.primType, static_cast<uint32_t>(left), &granted);
        if (!out) return nullptr;
        head = &p;
        room = granted;
        written = 1;
        return out;
    }
    void Close(CRenderer& renderer) {
        if (out) renderer.EndQuadsWritten(out, room, written);
        out = nullptr;
        room = written = 0;
    }
};

// CParticle::RenderAllDesc where the renderer builds vertices wide (AVX2):
// eight quads at a time, a lane each, their transforms made together.
void RenderAllDescWide(CParticle* const* particles, const ParticleRenderDesc* descs, size_t count, const CView& view,
                       CRenderer& renderer);

}  // namespace particle_quads
