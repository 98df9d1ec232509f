#pragma once
// The smallest drawable piece of an effect: one textured quad that carries its
// own render primitive. Effects take particles from the pools
// (effectmemorymgr.h), move them, draw them in their Render and give them back
// with FreeParticle; the particle itself has no update of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <immintrin.h>

#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "effect/particledrawcallback.h"

class CTexture;
class CView;
struct TipAndFootLanes;

// One per-effect value; each effect class decides what it holds.
union ParticleWord {
    float f;
    int32_t i;
};

// The arguments of CParticle::Render as one record.
struct ParticleRenderDesc {
    uint8_t unbillboarded = 0;
    float vA = 0.0f, vB = 1.0f, uA = 0.0f, uB = 1.0f;
    uint8_t unused = 0;
    uint8_t useDepth = 0;
};

// Sets the positions of 4 vertices to the unit quad (-1, 1, 1), (1, 1, 1),
// (-1, -1, 1), (1, -1, 1); the rest of each vertex stays.
void MakeUnitQuad(TLVertex* vertices);
// A colour channel as it is packed: within 0..255.
inline uint32_t ClampChannel(int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }
// The camera effects draw through: the game mode's view, or null.
const CView* GetEffectView();
// Whether projected vertices can go to the device: in front of the eye and
// finite.
bool IsDrawableQuad(const TLVertex* vertices, int count);

class CParticle;
// Ask the cache for the lines of a particle's record that drawing, or the
// usual update, reads ahead of their use. An effect's particles come back
// from the pools scattered over memory, so a loop over hundreds of them
// waits on each record in turn unless it asks a few ahead; asking for lines
// the loop never reads only holds up the ones it needs.
inline void PrefetchParticleDraw(const CParticle* particle);
inline void PrefetchParticleUpdate(const CParticle* particle);

// On a line of its own: the pools hand particles out scattered over memory,
// and a record that starts part way into a cache line spreads what drawing
// and updating read over one line more.
class alignas(64) CParticle {
public:
    // Blend factors: source alpha over additive.
    static constexpr int32_t kDefaultSrcBlend = 5;
    static constexpr int32_t kDefaultDestBlend = 2;
    // Bit of m_flags: sprite layers take their own colour and alpha.
    static constexpr int32_t kLayerColourFlag = 0x200;
    static constexpr uint32_t kQuadStagePreset = 5;

    CParticle(float x = 0.0f, float y = 0.0f, float z = 0.0f, int32_t renderFlags = -1);
    virtual ~CParticle();
    CParticle(const CParticle&) = delete;
    CParticle& operator=(const CParticle&) = delete;

    // Back to the defaults (the pool does it when it hands the particle out);
    // position, tags, per-effect values and the corners' other fields stay.
    void Reset();
    // Drops the resources the particle holds (the pool does it when the
    // particle comes back).
    virtual void ReleaseResources() {}

    // A channel of -1 stays as it is.
    void SetColor(int16_t red, int16_t green, int16_t blue);
    // The texture of the name (the renderer's default when it cannot load).
    void SetTexture(const char* fileName);
    // ARGB of the particle's colour, each channel within 0..255.
    uint32_t PackedColor() const {
        return ClampChannel(m_alpha) << 24 | ClampChannel(m_r) << 16 | ClampChannel(m_g) << 8 | ClampChannel(m_b);
    }
    // The packed colour into all four vertices; (uA, vA), (uB, vA), (uA, vB),
    // (uB, vB) into vertices 0 to 3.
    void FillQuadColorUV(TLVertex* vertices, float vA, float vB, float uA, float uB) const;
    // Queues the quad: billboarded (turned with the camera's rotation, placed
    // at m_pos) unless unbillboarded, when m_matrix places it. Without depth
    // the quad lies at the near plane.
    void Render(bool unbillboarded, float vA, float vB, float uA, float uB, uint8_t unused, bool useDepth);
    void RenderDesc(const ParticleRenderDesc& desc);
    // As RenderDesc, for a particle drawn more than once a frame (a tube's
    // faces, a trail pass). A quad of a streamed list is written straight
    // into the stream either way; one filed as a record goes into a quad
    // borrowed from the renderer for this frame, as the renderer keeps a
    // pointer to the record, not a copy.
    void RenderCopy(const ParticleRenderDesc& desc);
    // As a billboarded Render, for an effect whose quads share one placement
    // and place: `toCamera` is the transform Render would take for this one
    // (CView::QuadToCamera of m_matrix at m_pos), made once for all of them
    // from the effects' view.
    void RenderThrough(const C3dMatrix& toCamera, float vA, float vB, float uA, float uB, bool useDepth);
    // RenderThrough of each of `count` particles, in order, through one
    // transform: the quads projected a group at a time and written into the
    // stream a run of alike ones at a time. The same draw list.
    // Quads shaped as light rays may come with their tips and feet in
    // `rays` (tipfootlanes.h), read in place of their records' corners: the
    // same draw list, where each record holds what `rays` says of it.
    static void RenderAllThrough(CParticle* const* particles, size_t count, const C3dMatrix& toCamera, float vA,
                                 float vB, float uA, float uB, bool useDepth, const TipAndFootLanes* rays = nullptr);
    // RenderDesc of each of `count` particles with its own desc, in order:
    // each quad through its own transform, written into the stream a run of
    // alike ones at a time with one reservation. The same draw list.
    static void RenderAllDesc(CParticle* const* particles, const ParticleRenderDesc* descs, size_t count);
    static void DefaultDrawCallback(RenderPrim* prim, int32_t renderFlags);
    // Every corner at the origin: a quad that nothing set, drawn as nothing.
    bool HasNoCorners() const;
    // Whether this quad and `other` draw alike, in the same list.
    bool DrawsAlike(const CParticle& other) const {
        return m_renderFlags == other.m_renderFlags && m_texture == other.m_texture &&
               m_prim.stagePreset == other.m_prim.stagePreset && m_srcBlend == other.m_srcBlend &&
               m_destBlend == other.m_destBlend && m_prim.primType == other.m_prim.primType;
    }
    // A quad built in registers (rows of x, y, z, rhw and of diffuse,
    // specular, u, v, a vertex each) into the record of `own` (see
    // RenderCopy: null for one lent), which goes to the renderer where
    // drawable: where a quad whose list is not streamed goes.
    void FileRecord(RenderQuadPrim* own, const __m128 (&xyzw)[4], const __m128 (&rest)[4], bool drawable);

    // What drawing reads comes first and together, then what most updates
    // touch: an effect walks hundreds of particles twice a frame, and each
    // line of a record it needs is a wait on memory.
    RenderQuadPrim m_prim;
    TLVertex m_corners[4];
    C3dMatrix m_matrix;
    C3dVector m_pos;
    float m_life = 0.0f;  // emitters: seconds (0 endless); -1: a play-once sprite ended
    // From here on a line holds what a quad drawn through a transform known
    // beforehand reads besides its corners.
    CTexture* m_texture = nullptr;
    int16_t m_r = 255, m_g = 255, m_b = 255;
    int32_t m_alpha = 255;
    int32_t m_renderFlags = -1;
    int32_t m_srcBlend = kDefaultSrcBlend;
    int32_t m_destBlend = kDefaultDestBlend;
    float m_depthBias = 0.0f;
    float m_size = 1.0f;
    int32_t m_age = 0;
    float m_speed = 0.0f;
    float m_angle = 0.0f;  // degrees
    int32_t m_index = 0;
    int32_t m_kind = 0;
    int32_t m_group = 0;
    int32_t m_flags = 0;
    int32_t m_effectId = 0;
    uint8_t m_phase = 0;
    uint8_t m_variant = 0;
    ParticleWord m_work[24] = {};
    C3dVector m_velocity;
    C3dVector m_offset;
    C3dVector m_direction;
    C3dMatrix m_rotation;
    int32_t m_poolIndex = 0;
    ParticleDrawCallback m_drawCallback = &CParticle::DefaultDrawCallback;

private:
    // `own` is the record a quad drawn from one is drawn from: the
    // particle's own, or (null) a copy of it lent by the renderer.
    void QueueQuad(RenderQuadPrim* own, bool unbillboarded, float vA, float vB, float uA, float uB, bool useDepth);
    void ProjectAndQueue(RenderQuadPrim* own, const C3dMatrix& t, float vA, float vB, float uA, float uB,
                         bool useDepth);
    // ProjectAndQueue built for the build's target and, chosen where the
    // renderer builds vertices wide, with AVX2's encodings: the same
    // operations in the same order, so the same vertices.
    void ProjectAndQueueNarrow(RenderQuadPrim* own, const C3dMatrix& t, float vA, float vB, float uA, float uB,
                               bool useDepth);
    __attribute__((target("avx2"))) void ProjectAndQueueWide(RenderQuadPrim* own, const C3dMatrix& t, float vA,
                                                             float vB, float uA, float uB, bool useDepth);
    __attribute__((always_inline)) inline void ProjectAndQueueIn(RenderQuadPrim* own, const C3dMatrix& t, float vA,
                                                                 float vB, float uA, float uB, bool useDepth);
    // The record of `own` (see QueueQuad), lent and filled when null.
    RenderQuadPrim& RecordFor(RenderQuadPrim* own);
};

// Asks the cache for the lines of [from, to).
inline void PrefetchLines(const void* from, const void* to) {
    constexpr uintptr_t kCacheLine = 64;
    const auto end = reinterpret_cast<uintptr_t>(to);
    for (uintptr_t at = reinterpret_cast<uintptr_t>(from) & ~(kCacheLine - 1); at < end; at += kCacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}

// The record's start through the depth bias: the primitive, corners,
// matrix, place, colour and texture.
inline void PrefetchParticleDraw(const CParticle* particle) { PrefetchLines(particle, &particle->m_depthBias + 1); }
// What RenderThrough reads of a quad written into the stream: the
// primitive's preset and type, the corners, and the look and colour; not
// the matrix and place, nor the record's own vertices, which only a quad
// filed as a record is written into.
// A line an address: g++ 12 at -O3 turns the three ranges walked with
// PrefetchLines into no prefetch at all. The record starts a line (alignas above), so the
// preset and type lie in one line, the corners in two and the look in one.
inline void PrefetchParticleDrawThrough(const CParticle* particle) {
    __builtin_prefetch(&particle->m_prim.stagePreset);
    __builtin_prefetch(&particle->m_corners[0]);
    __builtin_prefetch(&particle->m_corners[3].v);
    __builtin_prefetch(&particle->m_texture);
}

// The corners through the eighth per-effect word: the lines after them hold
// what only a few kinds of effect use.
inline void PrefetchParticleUpdate(const CParticle* particle) {
    PrefetchLines(&particle->m_corners, &particle->m_work[8]);
}
