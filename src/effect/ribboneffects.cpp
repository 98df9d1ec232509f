/*
 * Builds ribbons from pool quads and animates three effects made of them. A ribbon is a run of
 * neighbouring list entries whose m_index counts up from 0, and each quad takes its near edge from
 * the one before it, so a run must be walked in order. Update does not move anything itself: it
 * finishes the previous step, copies what the walk needs into m_pending and defers the walk, which
 * may run on workers. Whatever else touches the particles, such as drawing, freeing or repainting,
 * has to call Finish first. The chain and line effects rebuild their edges every frame, while the
 * crown's are fixed at creation and turned by a matrix.
 */
#include "effect/ribboneffects.h"

#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectmemorymgr.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "effect/walkahead.h"

namespace {

constexpr float kRibbonPi = 3.141592f;
constexpr float kRibbonHalfPi = 1.570796f;

// The chain rings: five ring planes of two layers of six 60-degree arcs.
constexpr int32_t kChainAzimuths[] = {25, 50, 95, 120, 165};
constexpr int32_t kChainArcs = 6;
constexpr int32_t kChainSegments = 21;
constexpr int32_t kChainArcDegrees = 60;
constexpr int32_t kChainPulseFrames = 600;
constexpr int32_t kChainBrightFrames = 250;
constexpr int32_t kChainPulseStep = 3;

constexpr int32_t kLineBands = 4;
constexpr int32_t kLineSegments = 21;
constexpr int32_t kDarkLineId = 986;
constexpr int32_t kBlueLineId = 1000;

constexpr int32_t kCrownBands = 3;
constexpr int32_t kCrownSegments = 22;
constexpr int32_t kCrownArc = 315;
constexpr int32_t kCrownRenderFlags = 13;
constexpr int32_t kRibbonRenderFlags = 5;

constexpr int32_t kRibbonAlphaBlend = 6;
constexpr int32_t kRibbonDestAlphaBlend = 7;

}  // namespace

void SetCorner(CParticle& particle, int corner, const C3dVector& at) {
    TLVertex& v = particle.m_corners[corner];
    v.x = at.x;
    v.y = at.y;
    v.z = at.z;
}

// Corners 1 and 3 take the new edge, 0 and 2 the edge remembered from the previous call, so
// neighbouring quads share corners exactly. Segment 0 has no predecessor and just stores its edge,
// which is why Draw and Add skip it. One RibbonSegment must see a run in index order.
void RibbonSegment::Link(CParticle& segment, const C3dVector& outer, const C3dVector& inner) {
    SetCorner(segment, 1, outer);
    SetCorner(segment, 3, inner);
    if (segment.m_index != 0) {
        SetCorner(segment, 0, m_prevOuter);
        SetCorner(segment, 2, m_prevInner);
    }
    m_prevOuter = outer;
    m_prevInner = inner;
}

namespace {

ParticleRenderDesc SegmentDesc(const CParticle& segment) {
    ParticleRenderDesc desc;
    // Segment 1 starts at u = 0, and a segment's uB equals the next one's uA, so the texture runs
    // on without a seam.
    desc.uA = static_cast<float>(segment.m_index - 1) / RibbonSegment::kStrips;
    desc.uB = static_cast<float>(segment.m_index) / RibbonSegment::kStrips;
    desc.useDepth = 1;
    return desc;
}

}  // namespace

void RibbonSegment::Draw(CParticle& segment) {
    if (segment.m_index < 1) return;
    segment.RenderDesc(SegmentDesc(segment));
}

void RibbonSegment::Add(ParticleQuadBatch& batch, CParticle& segment) {
    if (segment.m_index >= 1) batch.Add(segment, SegmentDesc(segment));
}

void RibbonSegment::DrawAll(const std::vector<CParticle*>& segments) {
    ParticleQuadBatch batch;
    for (CParticle* segment : segments) Add(batch, *segment);
}

// A step of 3 at index 20 from a start of 301 gives 361, which wraps to 1.
int32_t RibbonSegment::SegmentAngle(int32_t step, int32_t index, float start) {
    return TruncToInt32(static_cast<float>(step * index) + start) % 360;
}

// Finds the start of the next run, or gives `count` when there is none. A split walk can begin at
// such a place because segment 0 needs no earlier edge.
size_t RibbonRunAtOrAfter(const std::vector<CParticle*>& segments, size_t from, size_t count) {
    while (from < count && segments[from]->m_index != 0) ++from;
    return from;
}

void FreeParticleList(std::vector<CParticle*>& particles) {
    for (CParticle* p : particles) FreeParticle(p);
    particles.clear();
}

void PaintParticleList(const std::vector<CParticle*>& particles, int32_t red, int32_t green, int32_t blue) {
    // Clamped before the cast, since a large value would not fit 16 bits: 300 becomes 255, and -1
    // passes unchanged.
    const auto channel = [](int32_t value) { return static_cast<int16_t>(std::clamp(value, -1, 255)); };
    for (CParticle* p : particles) p->SetColor(channel(red), channel(green), channel(blue));
}

void TextureParticleList(const std::vector<CParticle*>& particles, const std::string& name) {
    for (CParticle* p : particles) p->SetTexture(name.c_str());
}

// ---- the chain rings of a map ----

void CMapChainEffect::Init() {
    ReleaseParticles();
    for (int32_t azimuth : kChainAzimuths) BuildChainRing(azimuth);
}

void CMapChainEffect::BuildChainRing(int32_t azimuth) {
    for (int32_t layer = 0; layer < 2; ++layer) {
        for (int32_t k = 0; k < kChainArcs; ++k) {
            for (int32_t i = 0; i < kChainSegments; ++i) {
                CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kRibbonRenderFlags);
                if (!p) continue;
                p->m_effectId = m_effectId;
                // Groups 0 to 5 are the steady layer and 6 to 11 the pulsing one; MapChainStep
                // tells them apart by this number.
                p->m_group = layer * kChainArcs + k;
                p->m_index = i;
                p->m_kind = 1;
                p->m_speed = 10.0f;
                p->m_size = 14.0f;
                p->m_angle = static_cast<float>(kChainArcDegrees * k);
                p->m_work[1].i = azimuth;
                p->m_alpha = 255;
                p->m_work[2].i = kChainArcDegrees;
                // The height offset of the ring's centre. With the radius of 14 the ring reaches
                // from y = -28 to y = 0 about the effect's position.
                p->m_work[3].f = -14.0f;
                p->m_work[4].f = 1.0f;
                if (layer == 0) {
                    p->m_destBlend = kRibbonAlphaBlend;
                } else {
                    p->m_srcBlend = 5;
                    p->m_destBlend = kRibbonDestAlphaBlend;
                }
                MakeUnitQuad(p->m_corners);
                p->SetTexture("effect\\hero_005.tga");
                m_particles.push_back(p);
            }
        }
    }
}

void CMapChainEffect::Update() {
    // The previous walk reads m_pending and writes m_ribbon, so it has to end before either is
    // used again here.
    Finish();
    // No number is drawn and a segment reads only itself and the edge of
    // the one before it in its arc: the walk may wait for the workers.
    m_pending.segments = m_particles.size();
    m_pending.pos = m_pos;
    // Cancels the camera's turn of the billboarded draw: the rings stay put.
    const CView* view = GetEffectView();
    m_pending.facing.MakeYRotation((view ? view->m_rotation : 0.0f) / -180.0f * kRibbonPi);
    m_pending.carried = m_ribbon;
    Defer(Manager(), m_pending.segments);
}

// Does the deferred walk for one range of segments. Each call carries its own copy of the edge and
// reads the snapshot, not m_pos, so ranges can run at the same time without sharing running
// values.
void CMapChainEffect::StepSplitItems(size_t begin, size_t end) {
    const PendingStep& pending = m_pending;
    RibbonSegment edge = pending.carried;  // an arc's segment 0 takes nothing from it
    ForRibbonRunsIn(m_particles, pending.segments, begin, end, [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            if (i + walk_ahead::kAhead < to) PrefetchParticleUpdate(m_particles[i + walk_ahead::kAhead]);
            CParticle& p = *m_particles[i];
            p.m_pos = pending.pos;
            MapChainStep(p, pending.facing, edge);
            ++p.m_age;
        }
        // Just the walk that reaches the last segment writes the edge back, so the member ends as
        // it would after one walk in order and has a single writer.
        if (to == pending.segments) m_ribbon = edge;
    });
}

void CMapChainEffect::MapChainStep(CParticle& p, const C3dMatrix& facing, RibbonSegment& edge) {
    p.m_angle += p.m_work[4].f;
    if (p.m_angle >= 360.0f) p.m_angle -= 360.0f;
    if (p.m_group >= kChainArcs) {
        // Ages 0 to 250 of every 600 brighten and the rest darken. At 3 a frame a full change
        // takes 85 frames, so the layer, which starts at 255, is dark from about age 335 until the
        // next cycle.
        const bool bright = p.m_age % kChainPulseFrames <= kChainBrightFrames;
        p.m_alpha = std::clamp(p.m_alpha + (bright ? kChainPulseStep : -kChainPulseStep), 0, 255);
    }
    p.m_matrix = facing;

    const float s = p.m_size, w = p.m_speed, v = p.m_work[3].f;
    const int32_t h = p.m_work[1].i;
    // 60 / 20 gives 3 degrees a segment. After the first step arc 1 starts at 61 and its segment
    // 20 lies at 121, where arc 2 starts, so the arcs join into a ring.
    const int32_t a = RibbonSegment::SegmentAngle(p.m_work[2].i / 20, p.m_index, p.m_angle);
    const float sinH = SinDeg(h), cosH = CosDeg(h), sinA = SinDeg(a), cosA = CosDeg(a);
    // A point on an upright circle of radius s, turned to azimuth h and moved w to either side
    // across the ring's plane. At h = 90 the edges lie at z = w and z = -w, a band 20 units wide.
    const C3dVector outer{s * sinH * cosA - w * cosH, s * sinA + v, s * cosH * cosA + w * sinH};
    const C3dVector inner{s * sinH * cosA + w * cosH, s * sinA + v, s * cosH * cosA - w * sinH};
    edge.Link(p, outer, inner);
}

void CMapChainEffect::Render() {
    Finish();
    for (CParticle* p : m_particles) {
        if (p->m_index < 1) continue;
        if (p->m_group < kChainArcs) p->m_destBlend = kRibbonAlphaBlend;
        RibbonSegment::Draw(*p);
    }
}

void CMapChainEffect::ReleaseParticles() {
    // A pending step is done first, never on particles another effect may
    // have taken.
    Finish();
    FreeParticleList(m_particles);
}

// ---- the swirling cloud bands ----

void CRotateLineEffect::Init() {
    ReleaseParticles();
    for (int32_t j = 0; j < kLineBands; ++j) {
        const int32_t tilt = 80 + ClientRand() % 21;
        for (int32_t i = 0; i < kLineSegments; ++i) {
            CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kRibbonRenderFlags);
            if (!p) continue;
            p->m_effectId = m_effectId;
            p->m_index = i;
            p->m_group = j;
            p->m_kind = 1;
            p->SetTexture("effect\\cloud11.tga");
            // The arc starts short, and RotateLineStep lengthens it to 180, so the band unrolls
            // over the first frames.
            p->m_work[2].i = 30;
            p->m_angle = static_cast<float>(90 * j);
            p->m_alpha = 50;
            p->m_work[1].i = tilt;
            p->m_size = 7.0f - static_cast<float>(j);
            p->m_work[3].f = 28.0f - 5.0f * static_cast<float>(j);
            p->m_work[4].f = 3.0f;
            if (m_effectId == kDarkLineId) {
                p->SetColor(50, 50, 50);
                p->m_destBlend = kRibbonAlphaBlend;
            } else if (m_effectId == kBlueLineId) {
                p->SetColor(100, 100, 255);
                p->m_size += 3.0f;
            }
            m_particles.push_back(p);
        }
    }
}

void CRotateLineEffect::Update() {
    Finish();
    // No number is drawn and a segment reads only itself and its band's
    // running values: the walk may wait for the manager's workers.
    m_pending.segments = m_particles.size();
    m_pending.pos = m_pos;
    m_pending.carried = m_line;
    Defer(Manager(), m_pending.segments);
}

void CRotateLineEffect::StepSplitItems(size_t begin, size_t end) {
    const PendingStep& pending = m_pending;
    // A band's segment 0 sets every running value it reads: a range's
    // first band may start from those of the update.
    LineCarry line = pending.carried;
    ForRibbonRunsIn(m_particles, pending.segments, begin, end, [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            if (i + walk_ahead::kAhead < to) PrefetchParticleUpdate(m_particles[i + walk_ahead::kAhead]);
            CParticle& p = *m_particles[i];
            p.m_pos = pending.pos;
            RotateLineStep(p, line);
            ++p.m_age;
        }
        if (to == pending.segments) m_line = line;
    });
}

// Segment 0 loads the running values from its own particle, and the later segments overwrite
// theirs from them. With segment 0 stored at 90, a frame gives 95, segment 1 gets 100 and segment
// 20 gets 195; in the next frame segment 0 gives 100, so the whole band turns 5 degrees a frame.
void CRotateLineEffect::RotateLineStep(CParticle& p, LineCarry& line) {
    if (p.m_index == 0) {
        line.angle = TruncToInt32(p.m_angle);
        line.arc = p.m_work[2].i;
        line.alpha = p.m_alpha;
        line.size = p.m_size;
        line.active = true;
    } else if (!line.active) {
        return;
    }
    // Each segment of a band is one step further than the one before it.
    line.angle += 5;
    p.m_angle = static_cast<float>(line.angle % 360);
    line.arc = std::min(line.arc + 3, 180);
    p.m_work[2].i = line.arc;
    // Running alpha rises along the band as well as over time: the first frame gives 51 at segment
    // 0 and 71 at segment 20. After the 13 frames of ages 0 to 12 they stand at 63 and 83.
    if (p.m_age <= 12) {
        ++line.alpha;
        p.m_alpha = line.alpha;
    } else {
        // Growth also adds up along the band, so segment 20 is 2 units larger than segment 0 and
        // the ribbon opens into a spiral.
        line.size += 0.1f;
        p.m_size = line.size;
        if (p.m_age > 50) {
            // In the fade each segment is one below the one before it, so the far end reaches 0
            // first; segment 0 takes 63 frames from 63.
            line.alpha = std::max(0, line.alpha - 1);
            p.m_alpha = line.alpha;
        }
    }
    const float s = p.m_size;
    const int32_t t = p.m_work[1].i;
    // At the full arc of 180 the step is 8 degrees. The stored angles already differ by 5, so
    // neighbouring segments end up 13 degrees apart.
    const int32_t a = RibbonSegment::SegmentAngle(TruncToInt32(static_cast<double>(p.m_work[2].i) / 21.0), p.m_index,
                                                  p.m_angle);
    const float cosA = CosDeg(a), sinA = SinDeg(a), lift = p.m_work[3].f;
    const C3dVector inner{s * cosA, -lift, s * sinA};
    // With a tilt of 90 the outer edge has the inner one's radius and lies 3 - 1 = 2 units from it
    // in y: an upright strip. Other tilts lean it slightly in or out.
    const C3dVector outer{(CosDeg(t) + s) * cosA, p.m_work[4].f - SinDeg(t) - lift, (CosDeg(t) + s) * sinA};
    line.edge.Link(p, outer, inner);
}

void CRotateLineEffect::Render() {
    Finish();
    RibbonSegment::DrawAll(m_particles);
}

void CRotateLineEffect::ReleaseParticles() {
    // A pending step is done first, never on particles another effect may
    // have taken.
    Finish();
    FreeParticleList(m_particles);
}

// ---- the level aura's crown ----

void CLevel99Effect::Init() {
    ReleaseParticles();
    for (int32_t k = 0; k < 2; ++k) {
        CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kCrownRenderFlags);
        if (!p) continue;
        p->SetTexture("effect\\pikapika2.bmp");
        p->m_effectId = m_effectId;
        p->m_index = k;
        p->m_group = 0;
        p->m_kind = 1;
        p->m_alpha = 200;
        p->m_angle = static_cast<float>(22 * k);
        // Half a cycle apart, one glitter quad is at its largest when the other is at its
        // smallest.
        p->m_work[1].i = 180 * k;  // pulse phase
        p->m_size = 9.0f;
        MakeUnitQuad(p->m_corners);
        m_glitter.push_back(p);
    }
    BuildCrown();
}

// Links the edges once; afterwards StepCrownSegment changes just the place and the matrix. The
// start angle is therefore part of the corners, and m_angle goes on from it as the matrix's turn.
void CLevel99Effect::BuildCrown() {
    static constexpr int32_t kTilts[kCrownBands] = {55, 50, 45};
    for (int32_t j = 0; j < kCrownBands; ++j) {
        const int32_t tilt = kTilts[j];
        for (int32_t i = 0; i < kCrownSegments; ++i) {
            CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kCrownRenderFlags);
            if (!p) continue;
            p->SetTexture("effect\\ring_blue.tga");
            p->m_effectId = m_effectId;
            p->m_index = i;
            p->m_group = j;
            p->m_kind = 3;
            p->m_alpha = 120;
            p->SetColor(100, 100, 255);
            p->m_angle = static_cast<float>(90 * j);
            p->m_work[2].i = kCrownArc;
            p->m_speed = 15.0f - 2.0f * static_cast<float>(j);
            p->m_size = 3.9f + 0.2f * static_cast<float>(j);
            p->m_work[1].i = tilt;
            p->m_work[3].f = 0.0f;
            MakeUnitQuad(p->m_corners);
            m_crown.push_back(p);
            // The edges are fixed: a band's length rises to full at segment
            // 10 and falls again.
            const float length = p->m_speed * SinTable[9 * i];
            const float s = p->m_size;
            const int32_t a = RibbonSegment::SegmentAngle(kCrownArc / 20, i, p->m_angle);
            const float cosA = CosDeg(a), sinA = SinDeg(a), cosT = CosDeg(tilt);
            const C3dVector inner{s * cosA, 0.0f, s * sinA};
            // The outer edge leans out from the inner circle by the tilt. At segment 10 of band 0,
            // with length 15 and tilt 55, it lies about 8.6 units further out and 12.3 towards
            // negative y.
            const C3dVector outer = inner + C3dVector{cosT * cosA, -SinDeg(tilt), cosT * sinA} * length;
            m_ribbon.Link(*p, outer, inner);
        }
    }
}

namespace {

void StepGlitter(CParticle& particle, const C3dVector& pos) {
    CParticle* p = &particle;
    p->m_pos = pos;
    p->m_work[1].i += 3;
    // SinTable is indexed directly below, so the phase must stay within 0 to 359. A size of 9
    // pulses between 9 and 10.8 over 120 frames.
    if (p->m_work[1].i >= 360) p->m_work[1].i -= 360;
    const float scale = (SinTable[p->m_work[1].i] + 1.0f) * (p->m_size * 0.1f) + p->m_size;
    p->m_matrix.MakeScale(scale, scale, 1.0f);
    // The turn about Z has to come before the quad is laid flat, while Z is still its normal;
    // afterwards it would tip the quad instead of turning it in its plane.
    p->m_matrix.AppendZRotation(DegreesToRadians(p->m_angle));
    p->m_matrix.AppendXRotation(kRibbonHalfPi);
    ++p->m_age;
}

void StepCrownSegment(CParticle& particle, const C3dVector& pos) {
    CParticle* p = &particle;
    p->m_pos = pos;
    // Band j turns by 3 + j degrees a frame.
    p->m_angle = static_cast<float>(TruncToInt32(static_cast<float>(p->m_group) + p->m_angle + 3.0f));
    // The segments of a band hold the same angle, so the band turns as one piece and its shared
    // edges stay closed.
    p->m_matrix.MakeYRotation(DegreesToRadians(p->m_angle));
    ++p->m_age;
}

}  // namespace

void CLevel99Effect::StepParticles(size_t from, size_t to) {
    // Items [0, glitter) are the glitter, the crown's segments after them.
    const PendingStep& pending = m_pending;
    // With 2 glitter quads and 66 segments, item 2 is the crown's first. `to` is held at the
    // counts taken by Update.
    WalkTwoLists(
        m_glitter, pending.glitter, m_crown, from, std::min(to, pending.glitter + pending.crown),
        PrefetchParticleUpdate, [&](CParticle& p) { StepGlitter(p, pending.pos); },
        [&](CParticle& p) { StepCrownSegment(p, pending.pos); });
}

void CLevel99Effect::Update() {
    Finish();
    // Each particle's step reads only itself and the place of now, and
    // draws no number: the walk may wait for the manager's workers.
    m_pending.glitter = m_glitter.size();
    m_pending.crown = m_crown.size();
    m_pending.pos = m_pos;
    Defer(Manager(), m_pending.glitter + m_pending.crown);
}

void CLevel99Effect::Render() {
    Finish();
    ParticleQuadBatch batch;
    ParticleRenderDesc glitter;
    glitter.useDepth = 1;
    // Added directly and not through RibbonSegment::Add, which would drop the glitter quad with
    // index 0.
    for (CParticle* p : m_glitter) batch.Add(*p, glitter);
    for (CParticle* p : m_crown) RibbonSegment::Add(batch, *p);
}

void CLevel99Effect::ReleaseParticles() {
    // A pending step is done first, never on particles another effect may
    // have taken.
    Finish();
    FreeParticleList(m_glitter);
    FreeParticleList(m_crown);
}

void CLevel99Effect::SetColor(int32_t red, int32_t green, int32_t blue) {
    // A pending step may still be writing these particles on a worker. The colour lasts, as the
    // step functions do not set one.
    Finish();
    PaintParticleList(m_glitter, red, green, blue);
    PaintParticleList(m_crown, red, green, blue);
}

void CLevel99Effect::SetTextureName(std::string name) {
    Finish();
    TextureParticleList(m_glitter, name);
    TextureParticleList(m_crown, name);
}
