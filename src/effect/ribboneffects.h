#pragma once
// Bands of quads that share their edges (ribbons), and the effects built
// from them: the turning chain rings placed on maps (1024), the swirling
// cloud bands around a character (986, 1000) and the crown of the level aura
// (200, with two glittering discs).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/matrix.h"
#include "effect/effect.h"
#include "effect/splitstep.h"

class CParticle;
class ParticleQuadBatch;

// The edge one segment of a ribbon hands to the next: a segment's quad has
// its outer point as corner 1 and its inner point as corner 3, and a segment
// whose index is not 0 takes corners 0 and 2 from the segment before it.
// Segment 0 only starts the ribbon and is never drawn.
struct RibbonSegment {
    // The texture is cut into this many strips along a ribbon.
    static constexpr float kStrips = 21.0f;

    void Link(CParticle& segment, const C3dVector& outer, const C3dVector& inner);
    // Draws a segment of index 1 or more with its strip of the texture.
    static void Draw(CParticle& segment);
    // Draw of the segment, added to a batch (the same quad, drawn when the
    // batch is).
    static void Add(ParticleQuadBatch& batch, CParticle& segment);
    // Draw of each segment in turn, as one batch.
    static void DrawAll(const std::vector<CParticle*>& segments);
    // The whole-degree angle of a ribbon's segment: (step x index + start) mod 360.
    static int32_t SegmentAngle(int32_t step, int32_t index, float start);

    C3dVector m_prevInner;
    C3dVector m_prevOuter;
};

// Sets a quad corner's position.
void SetCorner(CParticle& particle, int corner, const C3dVector& at);

// A ribbon's walk stepped in runs that may go to other threads: a run
// starts at a segment of index 0, which takes nothing from the segments
// before it, and goes on up to the next such segment; the list's first run
// starts at its first segment, whatever its index, from what the walk
// carried out of the last update. A run belongs to the range its first
// segment lies in, so ranges [begin, end) of [0, count) stepped apart, on
// other threads at once, step every segment once, each run whole and in
// order on one thread. walk(from, to) steps segments [from, to), to being
// count for the list's last run. Outside its own runs a range only reads
// the segments' indices, which no step writes.
size_t RibbonRunAtOrAfter(const std::vector<CParticle*>& segments, size_t from, size_t count);
template <class Walk>
void ForRibbonRunsIn(const std::vector<CParticle*>& segments, size_t count, size_t begin, size_t end, Walk&& walk) {
    end = end < count ? end : count;
    size_t from = begin == 0 ? 0 : RibbonRunAtOrAfter(segments, begin, end);
    while (from < end) {
        const size_t to = RibbonRunAtOrAfter(segments, from + 1, count);
        walk(from, to);
        from = to;
    }
}

class CMapChainEffect : public CEffect, private CPendingSplitStep {
public:
    static constexpr int32_t kEffectId = 1024;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }

private:
    void BuildChainRing(int32_t azimuth);
    // One segment's step; `facing` cancels the camera's turn.
    static void MapChainStep(CParticle& particle, const C3dMatrix& facing, RibbonSegment& edge);

    RibbonSegment m_ribbon;
    std::vector<CParticle*> m_particles;

    // What the last update's segments read, until they are stepped: each
    // arc starts afresh at its segment 0 and no number is drawn, so the
    // arcs step apart, on the renderer's workers, each in order.
    struct PendingStep {
        size_t segments = 0;   // the first ones of m_particles step
        C3dVector pos;         // the effect's place at the update
        C3dMatrix facing;      // for the camera at the update
        RibbonSegment carried; // m_ribbon at the update
    };
    PendingStep m_pending;

    void StepSplitItems(size_t begin, size_t end) override;
};

class CRotateLineEffect : public CEffect, private CPendingSplitStep {
public:
    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return !IsLifeOver(); }

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }

private:
    // A band's running values, carried from one segment to the next (and
    // out of the list's last band into the next update's first segments).
    struct LineCarry {
        float size = 0.0f;
        int32_t angle = 0;
        int32_t arc = 0;
        int32_t alpha = 0;
        bool active = false;
        RibbonSegment edge;
    };
    static void RotateLineStep(CParticle& particle, LineCarry& line);

    LineCarry m_line;
    std::vector<CParticle*> m_particles;

    // What the last update's segments read, until they are stepped: a band
    // starts afresh at its segment 0, so the bands step apart, on the
    // renderer's workers, each in order.
    struct PendingStep {
        size_t segments = 0;  // the first ones of m_particles step
        C3dVector pos;        // the effect's place at the update
        LineCarry carried;    // m_line at the update
    };
    PendingStep m_pending;

    void StepSplitItems(size_t begin, size_t end) override;
};

class CLevel99Effect : public CEffect, private CPendingSplitStep {
public:
    static constexpr int32_t kEffectId = 200;

    void Init() override;
    void Update() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsAlive() override { return IsOwnerPresent(); }
    // -1 keeps a channel.
    void SetColor(int32_t red, int32_t green, int32_t blue) override;
    void SetTextureName(std::string name) override;

    const std::vector<CParticle*>& GetGlitter() const { return m_glitter; }
    const std::vector<CParticle*>& GetCrown() const { return m_crown; }

private:
    void BuildCrown();

    RibbonSegment m_ribbon;
    std::vector<CParticle*> m_glitter;
    std::vector<CParticle*> m_crown;

    // What the last update's particles read, until they are stepped: each
    // particle's step touches only itself, so the update leaves them to the
    // manager, which may step them on the renderer's workers.
    struct PendingStep {
        size_t glitter = 0, crown = 0;  // the first ones of each list step
        C3dVector pos;                  // the effect's place at the update
    };
    PendingStep m_pending;

    // The pending update of items [from, to): the glitter, then the crown.
    void StepParticles(size_t from, size_t to);
    void StepSplitItems(size_t begin, size_t end) override { StepParticles(begin, end); }
};

// Gives every particle of the list back to its pool and empties it.
void FreeParticleList(std::vector<CParticle*>& particles);
// Colours every particle of the list; -1 keeps a channel.
void PaintParticleList(const std::vector<CParticle*>& particles, int32_t red, int32_t green, int32_t blue);
void TextureParticleList(const std::vector<CParticle*>& particles, const std::string& name);
