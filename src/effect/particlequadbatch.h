#pragma once
// Particles' quads, each with its own desc, gathered in the order they are
// drawn and handed to CParticle::RenderAllDesc a chunk at a time, so an
// effect's loop draws them as RenderDesc one at a time would, with one
// stream reservation a run of alike quads. Nothing may be drawn between an
// Add and the Flush (or the end of the batch) that draws it.
#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "effect/particle.h"

class ParticleQuadBatch {
public:
    // Enough for an effect's ribbons, or a level aura's bubbles (168), in one
    // go, so each pays the batch's set-up and stream reservation once; a
    // longer one goes in chunks. 6 KB of stack.
    static constexpr size_t kChunk = 192;

    ParticleQuadBatch() = default;
    ~ParticleQuadBatch() { Flush(); }
    ParticleQuadBatch(const ParticleQuadBatch&) = delete;
    ParticleQuadBatch& operator=(const ParticleQuadBatch&) = delete;

    void Add(CParticle& particle, const ParticleRenderDesc& desc) {
        if (m_count == kChunk) Flush();
        m_particles[m_count] = &particle;
        // The copy makes the desc in its room.
        std::memcpy(m_descRoom + m_count * sizeof(ParticleRenderDesc), &desc, sizeof(ParticleRenderDesc));
        ++m_count;
    }
    // Draws what was added so far.
    void Flush() {
        if (m_count == 0) return;
        CParticle::RenderAllDesc(m_particles.data(),
                                 std::launder(reinterpret_cast<const ParticleRenderDesc*>(m_descRoom)), m_count);
        m_count = 0;
    }

private:
    std::array<CParticle*, kChunk> m_particles;
    // The descs added, made as they are copied in: a batch of a few quads
    // writes no defaults over the whole chunk.
    static_assert(std::is_trivially_copyable_v<ParticleRenderDesc>, "a desc is made by copying its bytes");
    alignas(ParticleRenderDesc) unsigned char m_descRoom[kChunk * sizeof(ParticleRenderDesc)];
    size_t m_count = 0;
};

// The descs of Render(false, 0, 1, 0, 1, 0, true) and of Render(true, ...):
// the whole texture, with depth, billboarded at the particle's place or
// placed by its matrix.
inline constexpr ParticleRenderDesc kWholeBillboardDesc{0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1};
inline constexpr ParticleRenderDesc kWholePlacedDesc{1, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1};

// Each particle's quad with `desc`, in order, as a batch: an effect's loop
// that drew them one at a time draws the same list this way.
inline void DrawQuads(const std::vector<CParticle*>& particles, const ParticleRenderDesc& desc) {
    ParticleQuadBatch batch;
    for (CParticle* p : particles) batch.Add(*p, desc);
}
