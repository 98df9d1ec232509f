/*
 * Runs two effects: CLevel150Effect has pulsing bubble bands and two kinds of ground rings,
 * CLevel150SubEffect has rings that grow and fade in turn. The first works out its band corners
 * once in Init and afterwards moves them only through each particle's matrix. Its steps are
 * deferred with a snapshot of position and camera, so its methods that touch the particles call
 * Finish first; the second steps directly in Update and has nothing to finish. The effect id picks
 * the colour row for both, and SetColor and SetParticleInt change only particles that already
 * exist.
 */
#include "effect/level150effects.h"

#include <algorithm>
#include <array>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectmemorymgr.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "effect/walkahead.h"

namespace {

constexpr int32_t kAuraRenderFlags = 13;
constexpr float kAuraHalfPi = 1.570796f;
constexpr float kRingTurn = 2.7925262f;  // radians every ground ring is turned back by

using AuraRgb = std::array<int16_t, 3>;

// Colours by variant (blue, yellow, red): the bubble band, the ground rings
// of kind 2 and 3, then the four shock-wave rings.
enum AuraPart { kBubbleBand, kRingKind2, kRingKind3, kWave0 };
// The row comes from AuraVariant, the column from AuraPart. Wave ring n reads column kWave0 + n,
// so with seven columns n may not go past 3.
constexpr AuraRgb kAuraColours[3][7] = {
    {{100, 100, 255}, {105, 105, 255}, {35, 35, 255}, {105, 105, 255}, {5, 5, 255}, {55, 55, 255}, {155, 155, 255}},
    {{255, 255, 100}, {255, 255, 105}, {255, 255, 35}, {255, 255, 105}, {255, 255, 5}, {255, 255, 55}, {255, 255, 155}},
    {{255, 155, 155}, {255, 155, 155}, {255, 55, 55}, {255, 105, 105}, {255, 5, 5}, {255, 55, 55}, {255, 155, 155}},
};

size_t AuraVariant(int32_t effectId) {
    switch (effectId) {
    case 1022: case 1023: return 1;
    case 1226: case 1227: return 2;
    default: return 0;  // 978, 979
    }
}

void PaintAura(CParticle& p, int32_t effectId, size_t part) {
    const AuraRgb& c = kAuraColours[AuraVariant(effectId)][part];
    p.SetColor(c[0], c[1], c[2]);
}

void BlendAura(std::vector<CParticle*>& particles, int32_t destBlend) {
    // -1 keeps the blending the particles already have.
    if (destBlend == -1) return;
    for (CParticle* p : particles) p->m_destBlend = destBlend;
}

int32_t AuraCameraDegrees() {
    const CView* view = GetEffectView();
    // Without a view the camera counts as unturned.
    return view ? TruncToInt32(view->m_rotation) : 0;
}

}  // namespace

// ---- bubbles and ground rings ----

void CLevel150Effect::Init() {
    // Lets Init run again without leaving the particles of an earlier run behind.
    ReleaseParticles();
    // "effect\W_bubble01.tga" .. "effect\W_bubble27.tga", found once: every
    // drawn segment changes its picture every frame.
    if (m_bubblePictures.Size() == 0)
        m_bubblePictures.Load(EffectTextureSet::NumberedNames("effect\\W_bubble", 1, kBubblePictures, 2, ".tga"));
    BuildBubbles(45);
    BuildBubbles(25);
    BuildRings(2);
    BuildRings(3);
}

void CLevel150Effect::BuildBubbles(int32_t alphaBase) {
    constexpr float kRadius = 3.5f;
    constexpr int32_t kTilt = 80;
    constexpr int32_t kSpread = 360;
    for (int32_t r = 0; r < 4; ++r) {
        const int32_t start = (180 + 90 * r) % 360;
        for (int32_t j = 0; j < kBubbleSegments; ++j) {
            CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kAuraRenderFlags);
            if (!p) continue;
            p->m_effectId = m_effectId;
            m_bubblePictures.Apply(*p, static_cast<size_t>(j));
            p->m_group = r;
            p->m_index = j;
            p->m_kind = 4;
            // The bands get 180, 135, 90 and 45 with a base of 45, and 160, 115, 70 and 25 with a
            // base of 25. The start alpha also sets how long the first pulse lasts, see
            // StepBubble.
            p->m_alpha = alphaBase + 135 - 45 * r;
            PaintAura(*p, m_effectId, kBubbleBand);
            p->m_angle = static_cast<float>(start);
            p->m_work[2].i = kSpread;
            const float h = static_cast<float>(30 - r);
            p->m_speed = h;
            p->m_size = kRadius;
            p->m_work[1].i = kTilt;
            p->m_work[3].f = 0.0f;
            p->m_age = 0;
            // The height ripples by up to 15 percent round the band: with h = 30, segment 10 has a
            // sine of 1 and gets 34.5. StepBubble repeats this formula, so the two have to change
            // together.
            const float v = h + h * 0.15f * SinDeg(9 * j);
            const int32_t t = RibbonSegment::SegmentAngle(kSpread / 20, j, static_cast<float>(start));
            const float cosT = CosDeg(t), sinT = SinDeg(t);
            const float reach = kRadius + v * CosDeg(kTilt);
            const C3dVector inner{kRadius * cosT, 5.0f, kRadius * sinT};
            const C3dVector outer{reach * cosT, 5.0f - v * SinDeg(kTilt), reach * sinT};
            // m_lastEdge hands each segment's edge to the next, so the segments have to be built
            // in rising order.
            m_lastEdge.Link(*p, outer, inner);
            m_bubbleParticles.push_back(p);
        }
    }
}

void CLevel150Effect::BuildRings(int32_t kind) {
    for (int32_t k = 0; k < 2; ++k) {
        CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kAuraRenderFlags);
        if (!p) continue;
        p->m_effectId = m_effectId;
        p->m_index = k;
        p->m_group = 0;
        p->m_kind = 1;
        // Half a cycle apart, so one ring of the pair is widest when the other is narrowest.
        p->m_work[1].i = 180 * k;  // phase
        p->m_alpha = 200;
        p->m_age = 0;
        p->SetTexture(kind == 3 ? "effect\\cir0002.tga" : "effect\\emp shock.tga");
        p->m_work[4].f = kind == 3 ? 18.0f : 11.0f;  // base scale
        PaintAura(*p, m_effectId, kind == 3 ? kRingKind3 : kRingKind2);
        m_ringParticles.push_back(p);
    }
}

namespace {

// What a bubble's or ring's step touches: the matrix and place through the
// per-effect words (not the corners).
void AskAuraStep(const CParticle* p) { PrefetchLines(&p->m_matrix, &p->m_work[5]); }

// Widens a segment and lowers its tilt while its alpha falls by 3 a step, then starts it over. A
// band built at alpha 180 takes 60 steps to its first restart, one built at 45 only 15, so the
// bands pulse out of step. After a restart at 2.87 the alpha gains 10 a step while the size is
// below 3.5: eight steps on, the size is 3.43 and the alpha 80.
void StepBubble(CParticle& particle, const C3dVector& pos) {
    CParticle* p = &particle;
    p->m_pos = pos;
    const int32_t tilt = p->m_work[1].i;
    int32_t nextTilt = std::max(tilt - 1, 10);
    // Once the tilt would sink below 10 the alpha is dropped, so a segment that has reached full
    // size restarts in the same step.
    const int32_t carried = tilt - 1 >= 10 ? p->m_alpha : 0;
    float size = p->m_size + 0.07f;
    if (size >= 3.5f) {
        if (carried - 3 > 0) {
            p->m_alpha = carried - 3;
        } else {
            // The segment starts a new pulse.
            p->m_alpha = 0;
            size = 2.87f;
            nextTilt = 74;
        }
    } else {
        p->m_alpha = carried + 10;
    }
    p->m_size = size;
    p->m_work[1].i = nextTilt;
    const float h = p->m_speed;
    // The height the corners were built with, against which the vertical scale is measured: with h
    // = 30, segment 10 and a tilt of 30, lift is 15 / 34.5, about 0.43. The zero test guards the
    // division.
    const float band = h * 0.15f * SinDeg(9 * p->m_index) + h;
    const float lift = band != 0.0f ? SinDeg(nextTilt) * h / band : 0.0f;
    p->m_matrix.MakeScale(size * 0.5f, lift, size * 0.5f);
    ++p->m_age;
}

void StepRing(CParticle& particle, const C3dVector& pos, int32_t camera) {
    CParticle* p = &particle;
    p->m_pos = pos;
    int32_t phase = p->m_work[1].i + 3;
    if (phase >= 360) phase -= 360;
    p->m_work[1].i = phase;
    const float base = p->m_work[4].f;
    // Breathes around a middle size, one cycle in 120 updates: 9.8 give or take 1.1 for a base of
    // 11, 15.4 give or take 1.8 for a base of 18.
    const float scale = base * 0.1f * SinDeg(phase) + 1.0f + base * 0.8f;
    // The order counts: the quad is scaled in its own plane, then laid down by a quarter turn, and
    // only then turned about the vertical axis.
    p->m_matrix.MakeScale(scale, scale, 1.0f);
    p->m_matrix.AppendXRotation(kAuraHalfPi);
    // Flat, and fixed in the world while the billboarded draw turns it
    // with the camera.
    p->m_matrix.AppendYRotation(DegToRad(23 * p->m_index) - kRingTurn - DegToRad(camera));
    ++p->m_age;
}

}  // namespace

void CLevel150Effect::StepParticles(size_t from, size_t to) {
    // Items [0, bubbles) are the bubbles, the rings after them.
    const PendingStep& pending = m_pending;
    WalkTwoLists(
        m_bubbleParticles, pending.bubbles, m_ringParticles, from, std::min(to, pending.bubbles + pending.rings),
        AskAuraStep, [&](CParticle& p) { StepBubble(p, pending.pos); },
        [&](CParticle& p) { StepRing(p, pending.pos, pending.camera); });
}

void CLevel150Effect::Update() {
    // The step still waiting reads m_pending, so it has to be done before the snapshot is
    // replaced.
    Finish();
    // Each particle's step reads only itself and the place and camera of
    // now, and draws no number: the walk may wait for the manager's workers.
    m_pending.bubbles = m_bubbleParticles.size();
    m_pending.rings = m_ringParticles.size();
    m_pending.pos = m_pos;
    m_pending.camera = AuraCameraDegrees();
    Defer(Manager(), m_pending.bubbles + m_pending.rings);
}

void CLevel150Effect::Render() {
    Finish();
    m_bubblePictures.MarkUsed();
    {
        ParticleQuadBatch bubbles;
        walk_ahead::ForEach(m_bubbleParticles, PrefetchParticleDraw, [this, &bubbles](CParticle& particle) {
            CParticle* p = &particle;
            // Segment 0 has no predecessor to form a strip with; it only supplied the edge for
            // segment 1.
            if (p->m_index < 1) return;
            // The age picks the picture, so segments of equal age show the same one and the
            // sequence repeats after kBubblePictures updates.
            m_bubblePictures.Apply(*p, static_cast<size_t>(std::max(p->m_age, 0) % kBubblePictures));
            ParticleRenderDesc desc;
            // Each segment shows its own slice of the picture's width, so neighbours continue one
            // another.
            desc.uA = static_cast<float>(p->m_index) / RibbonSegment::kStrips;
            desc.uB = static_cast<float>(p->m_index + 1) / RibbonSegment::kStrips;
            desc.useDepth = 1;
            bubbles.Add(*p, desc);
        });
    }  // the bubbles drawn before the rings
    DrawQuads(m_ringParticles, kWholeBillboardDesc);
}

void CLevel150Effect::ReleaseParticles() {
    // A pending step is done first, never on particles another effect may
    // have taken.
    Finish();
    FreeParticleList(m_bubbleParticles);
    FreeParticleList(m_ringParticles);
}

// Replaces the colours chosen by id; they come back when Init builds the particles anew.
void CLevel150Effect::SetColor(int32_t red, int32_t green, int32_t blue) {
    Finish();
    PaintParticleList(m_bubbleParticles, red, green, blue);
    PaintParticleList(m_ringParticles, red, green, blue);
}

void CLevel150Effect::SetParticleInt(int32_t value) {
    // The waiting step works on these same particles, so it is completed before they are changed.
    Finish();
    BlendAura(m_bubbleParticles, value);
    BlendAura(m_ringParticles, value);
}

// ---- shock waves ----

void CLevel150SubEffect::Init() {
    ReleaseParticles();
    for (int32_t n = 0; n < kWaveRings; ++n) {
        for (int32_t i = 0; i < 2; ++i) {
            CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kAuraRenderFlags);
            if (!p) continue;
            p->m_effectId = m_effectId;
            p->SetTexture("effect\\emp shock.tga");
            p->m_angle = static_cast<float>(ClientRand() % 360);
            p->m_alpha = 200;
            p->m_work[3].f = 10.0f;  // wave size
            p->m_work[4].f = 10.0f;  // lift
            p->m_group = n;
            p->m_index = i;
            p->m_kind = 1;
            p->m_age = -20 * n;  // the rings start 20 updates apart
            PaintAura(*p, m_effectId, static_cast<size_t>(kWave0 + n));
            m_particles.push_back(p);
        }
    }
}

// A wave grows by 2 percent an update from 10 and passes 20 at the 36th. From then on it also
// loses 3 alpha each time, still growing, so 200 lasts 66 updates and the size reaches about 74;
// the 102nd update starts the next wave.
void CLevel150SubEffect::Update() {
    const int32_t camera = AuraCameraDegrees();
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        // Until its turn comes a ring only counts its age up: the last of four starts from -60.
        if (p->m_age > 0) {
            float& size = p->m_work[3].f;
            size *= 1.02f;
            if (size > 20.0f) {
                if (p->m_alpha - 3 > 0) {
                    p->m_alpha -= 3;
                } else {
                    // A new wave.
                    size = 10.0f;
                    p->m_angle = static_cast<float>(ClientRand() % 360);
                    p->m_alpha = 200;
                }
            }
            p->m_matrix.MakeScale(size / 2.0f, size / 2.0f, 1.0f);
            p->m_matrix.AppendYRotation(DegToRad(TruncToInt32(p->m_angle) - camera));
            // Moved after scaling, so the ring stays 10 above the position whatever its size.
            p->m_matrix.AppendTranslate({0.0f, -p->m_work[4].f, 0.0f});
        }
        ++p->m_age;
    }
}

void CLevel150SubEffect::Render() {
    // A wave whose start has not come is drawn as the small quad it is.
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CLevel150SubEffect::ReleaseParticles() { FreeParticleList(m_particles); }

void CLevel150SubEffect::SetColor(int32_t red, int32_t green, int32_t blue) {
    PaintParticleList(m_particles, red, green, blue);
}

void CLevel150SubEffect::SetParticleInt(int32_t value) { BlendAura(m_particles, value); }
