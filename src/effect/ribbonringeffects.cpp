/*
 * Builds three effects from strips of pooled quads: ground circles with pulsing squares and tilted
 * rings, widening rings, and thin red columns. Each Init takes its quads ring by ring in index
 * order and stores their starting state in the particles. Update moves that state on, works out a
 * segment's inner and outer edge and hands both to RibbonSegment::Link, which joins them to the
 * edge m_ribbon kept from the segment before. The lists must therefore keep their order and be
 * walked one segment after another. Render leaves out segment 0 of a ring, which only supplies the
 * first edge.
 */
#include "effect/ribbonringeffects.h"

#include <algorithm>
#include <array>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "effect/peripheralfx.h"
#include "effect/quadeffect.h"

namespace {

using peripheralfx::Rnd;

// Segment 0 supplies the starting edge, so 22 segments draw 21 quads, as many as
// RibbonSegment::kStrips cuts the texture into.
constexpr int32_t kStripSegments = 22;

// The corners of a flat square lying on the ground at height h, radius r,
// its first corner at whole degree a.
void LayFlatSquare(CParticle& p, int32_t a, float r, float h) {
    // The wrap keeps angles within one turn: a start of 359 gives 359 + 270 = 629, taken as 269.
    const auto at = [&](int32_t d) { return C3dVector{CosDeg(d % 360) * r, h, SinDeg(d % 360) * r}; };
    SetCorner(p, 0, at(a));
    SetCorner(p, 1, at(a + 90));
    // Corner 3 comes before corner 2 because a quad's corners run in rows, 0-1 and 2-3. Going
    // round the square they follow as 0, 1, 3, 2; swapping these two would cross its sides.
    SetCorner(p, 3, at(a + 180));
    SetCorner(p, 2, at(a + 270));
}

// A pulsing radius: 0.8 to 1.0 of the size as the phase's sine runs.
float ZonePulseRadius(int32_t phase, float size) { return (SinDeg(phase) + 1.0f) * 0.1f * size + 0.8f * size; }

constexpr std::array<CVolcanoEffect::Look, 13> kVolcanoLooks{{
    {223, "effect\\ring_white.tga", 15.0f, 70, 20, 8},
    {225, "effect\\ring_red.tga", 25.0f, 80, 20, 2},
    {236, "effect\\ring_blue.tga", 25.0f, 80, 20, 2},
    {237, "effect\\magic_green.tga", 25.0f, 80, 20, 2},
    {238, "effect\\ring_white.tga", 25.0f, 80, 20, 2},
    {261, "effect\\ring_yellow.tga", 25.0f, 80, 20, 2},
    {263, "effect\\ring_yellow.tga", 25.0f, 80, 10, 2},
    {773, "effect\\ring_purple.tga", 25.0f, 80, 10, 2},
    {886, "effect\\ring_blue.tga", 25.0f, 80, 20, 5},
    {934, "effect\\ring_white.tga", 25.0f, 80, 20, 5},
    {936, "effect\\ring_red.tga", 25.0f, 80, 20, 5},
    {937, "effect\\ring_yellow.tga", 25.0f, 80, 20, 5},
    {938, "effect\\ring_brown.tga", 25.0f, 80, 20, 5},
}};
// Id 261 grows slower, leans less and turns slower.
constexpr int32_t kSlowVolcano = 261;

}  // namespace

// ---- the magic zone ----

void CMapMagicZoneEffect::Init() {
    AddCircle(0);
    AddCircle(1);
    for (int32_t i = 0; i < 2; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, i, 0);
        if (!p) continue;
        p->SetTexture("effect\\pikapika2.bmp");
        p->m_size = 46.0f;
        // The two squares pulse half a cycle apart: one is at its widest, 46, when the other is at
        // its narrowest, 36.8.
        p->m_work[1].i = 180 * i;
        p->m_angle = 0.0f;
        p->m_alpha = 25;
        // Differing heights keep the flat layers from lying in one plane: -1.0 here against -0.5
        // and -0.4 for the circles.
        p->m_work[3].f = -1.0f;
        MakeUnitQuad(p->m_corners);
        m_sparkles.push_back(p);
    }
    constexpr int32_t kTilts[3] = {55, 50, 45};
    for (int32_t k = 0; k < 3; ++k) {
        for (int32_t i = 0; i < kStripSegments; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 3, i, k);
            if (!p) continue;
            p->SetTexture("effect\\ring_blue.tga");
            p->m_alpha = 50;
            p->m_angle = static_cast<float>(90 * k);
            // Update divides this arc by 20 and drops the fraction: 315 / 20 = 15.75 becomes 15
            // degrees a segment, so the 21 quads span 315 degrees and leave a gap of 45.
            p->m_work[2].i = 315;
            // m_speed is no velocity here but the band's greatest reach: 15, 13 and 11 for the
            // three rings.
            p->m_speed = static_cast<float>(15 - 2 * k);
            p->m_size = 12.9f + 0.2f * static_cast<float>(k);
            p->m_work[1].i = kTilts[k];
            MakeUnitQuad(p->m_corners);
            m_ribbons.push_back(p);
        }
    }
}

void CMapMagicZoneEffect::AddCircle(int32_t variant) {
    CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, 0, 0);
    if (!p) return;
    const bool faint = variant != 0;
    p->SetTexture(faint ? "effect\\mjin.tga" : "effect\\mjin2.tga");
    p->m_angle = faint ? 45.0f : 0.0f;
    p->m_alpha = faint ? 50 : 200;
    p->m_work[3].f = faint ? -0.4f : -0.5f;
    p->m_size = 30.0f;
    // Nothing advances this phase for a circle, so its radius rests at the middle of the pulse,
    // 0.9 x 30 = 27.
    p->m_work[1].i = 0;
    MakeUnitQuad(p->m_corners);
    m_circles.push_back(p);
}

void CMapMagicZoneEffect::Update() {
    const C3dMatrix faceWorld = peripheralfx::FaceWorld();
    for (CParticle* p : m_circles) {
        p->m_pos = m_pos;
        ++p->m_age;
        p->m_angle = static_cast<float>(TruncToInt32(p->m_angle + 1.0f) % 360);
        LayFlatSquare(*p, TruncToInt32(p->m_angle), ZonePulseRadius(p->m_work[1].i, p->m_size), p->m_work[3].f);
        p->m_matrix = faceWorld;
    }
    for (CParticle* p : m_sparkles) {
        p->m_pos = m_pos;
        ++p->m_age;
        p->m_work[1].i = (p->m_work[1].i + 3) % 360;
        LayFlatSquare(*p, 23 * p->m_index, ZonePulseRadius(p->m_work[1].i, p->m_size), p->m_work[3].f);
        p->m_matrix = faceWorld;
    }
    for (CParticle* p : m_ribbons) {
        p->m_pos = m_pos;
        ++p->m_age;
        // Adding the group makes the rings turn at 3, 4 and 5 degrees an update, so they slide
        // past one another. The sum is not wrapped here because SegmentAngle takes it mod 360.
        p->m_angle = static_cast<float>(TruncToInt32(static_cast<float>(p->m_group) + p->m_angle + 3.0f));
        p->m_matrix = faceWorld;
        const int32_t q = RibbonSegment::SegmentAngle(TruncToInt32(static_cast<float>(p->m_work[2].i) / 20.0f),
                                                      p->m_index, p->m_angle);
        C3dVector inner, outer;
        // The sine tapers the band: nothing at segment 0, the full m_speed at segment 10 and
        // nothing again at segment 20.
        peripheralfx::TiltedRingEdge(p->m_size, q, SinDeg(9 * p->m_index) * p->m_speed, p->m_work[1].i, inner,
                                     outer);
        // Segment 0 must be linked too, though it is not drawn; without its edge, segment 1 would
        // join on to the end of the ring before.
        m_ribbon.Link(*p, outer, inner);
    }
}

void CMapMagicZoneEffect::Render() {
    ParticleQuadBatch batch;
    for (CParticle* p : m_circles) {
        p->m_destBlend = peripheralfx::kBlendInverseSourceAlpha;
        batch.Add(*p, kWholeBillboardDesc);
    }
    for (CParticle* p : m_sparkles) batch.Add(*p, kWholeBillboardDesc);
    for (CParticle* p : m_ribbons) {
        if (p->m_index < 1) continue;
        p->m_destBlend = peripheralfx::kBlendInverseSourceAlpha;
        RibbonSegment::Add(batch, *p);
    }
}

void CMapMagicZoneEffect::ReleaseParticles() {
    FreeParticleList(m_circles);
    FreeParticleList(m_sparkles);
    FreeParticleList(m_ribbons);
}

// ---- the rising rings ----

const CVolcanoEffect::Look* CVolcanoEffect::FindLook(int32_t effectId) {
    for (const Look& look : kVolcanoLooks)
        if (look.effectId == effectId) return &look;
    return nullptr;
}

void CVolcanoEffect::Init() {
    // The constructor leaves the id at -1, which has no look, so the real id must be set before
    // Init. An id without a look gets no rings, and IsAlive is then false from the start.
    if (const Look* look = FindLook(m_effectId)) AddRings(*look);
}

void CVolcanoEffect::AddRings(const Look& look) {
    for (int32_t k = 0; k < 4; ++k) {
        for (int32_t i = 0; i < kStripSegments; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, i, k);
            if (!p) continue;
            // IsAlive asks for an alpha of at least 1, so a start at 0 would count the effect as
            // over before its first update.
            p->m_alpha = 1;
            p->m_work[2].i = 360;
            p->m_speed = look.bandWidth;
            p->m_work[1].i = look.startTilt;
            p->m_angle = static_cast<float>(90 * k);
            p->m_size = static_cast<float>(k + 1);
            if (look.effectId == 886) p->SetColor(0, 0, 255);
            SetRingTexture(*p, look);
            MakeUnitQuad(p->m_corners);
            m_particles.push_back(p);
        }
    }
}

void CVolcanoEffect::SetRingTexture(CParticle& p, const Look& look) { p.SetTexture(look.texture); }

void CVolcanoEffect::Update() {
    const Look* look = FindLook(m_effectId);
    if (!look) return;
    const bool slow = m_effectId == kSlowVolcano;
    const float growth = slow ? 0.1f : 0.3f;
    const int32_t lowestTilt = slow ? 30 : 40;
    const int32_t turn = slow ? 3 : 5;
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        p->m_size += growth;
        // The tilt drops a degree an update and then rests at its floor: 80 to 40 takes 40
        // updates, 80 to 30 takes 50 for the slow id.
        p->m_work[1].i = p->m_work[1].i <= lowestTilt ? lowestTilt : p->m_work[1].i - 1;
        p->m_angle = static_cast<float>(TruncToInt32(p->m_angle) + turn);
        // Counted from age 0, ages 0 to 10 give eleven gains: at 20 up, alpha goes from 1 to 221.
        // At 2 down it then needs 111 updates to reach 0, where IsAlive turns false.
        if (p->m_age <= 10) p->m_alpha += look->alphaUp;
        else p->m_alpha = std::max(p->m_alpha - look->alphaDown, 0);
        // Steps of 18 degrees close the circle at segment 20 (20 x 18 = 360); segment 21 runs on
        // over the span of the first quad.
        const int32_t q = RibbonSegment::SegmentAngle(18, p->m_index, p->m_angle);
        C3dVector inner, outer;
        peripheralfx::TiltedRingEdge(p->m_size, q, SinDeg(9 * p->m_index) * p->m_speed, p->m_work[1].i, inner,
                                     outer);
        m_ribbon.Link(*p, outer, inner);
        ++p->m_age;
    }
}

bool CVolcanoEffect::IsAlive() {
    return std::any_of(m_particles.begin(), m_particles.end(), [](const CParticle* p) { return p->m_alpha >= 1; });
}

void CVolcanoEffect::Render() {
    for (CParticle* p : m_particles) {
        if (p->m_index < 1) continue;
        p->m_destBlend = peripheralfx::kBlendInverseSourceAlpha;
        RibbonSegment::Draw(*p);
    }
}

void CVolcanoEffect::ReleaseParticles() { FreeParticleList(m_particles); }

// ---- the red columns ----

void CRedLineEffect::Init() {
    AddStreaks(0);
    AddStreaks(1);
    // Seventy-five updates take a column that starts at age 60 through age 134, where its alpha
    // reaches 0.
    m_life = kLife;
}

void CRedLineEffect::AddStreaks(int32_t layer) {
    for (int32_t s = 0; s < 4; ++s) {
        // Drawn once per column, ahead of the segment loop, so that all its segments share one
        // age, radius and place; drawing per segment would tear the strip apart. Each layer draws
        // its own numbers, so the columns of the two layers are placed independently.
        const int32_t startAge = 60 + Rnd(40);
        const float radius = 0.15f + 0.015f * static_cast<float>(Rnd(11));
        const int32_t e = Rnd(360);
        const C3dVector offset{5.0f * CosDeg(e), 0.0f, 5.0f * SinDeg(e)};
        for (int32_t i = 0; i < kStripSegments; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 3, i, s);
            if (!p) continue;
            p->SetTexture("effect\\ring_red.tga");
            p->m_work[2].i = 360;
            p->m_angle = static_cast<float>(90 * s);
            p->m_alpha = 150;
            p->m_speed = 120.0f;
            p->m_work[1].i = 90;
            p->m_size = radius;
            p->m_offset = offset;
            p->m_age = startAge;
            p->m_work[3].f = static_cast<float>(layer);
            MakeUnitQuad(p->m_corners);
            m_particles.push_back(p);
        }
    }
}

void CRedLineEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        p->m_angle += 1.0f;
        if (p->m_angle >= 360.0f) p->m_angle -= 360.0f;
        // Alpha loses 15 an update and is gone after ten, at age 134. The height loses only 5 each
        // time and still stands at 70 then, so a column fades out before it has sunk.
        if (p->m_age > 124) {
            p->m_alpha = std::max(p->m_alpha - 15, 0);
            p->m_speed = std::max(p->m_speed - 5.0f, 0.0f);
        }
        const int32_t c = p->m_age;
        float height = 0.0f;
        // The rise takes ages 100 to 115, six degrees of sine an update: 120 x sin 30 = 60 at age
        // 105, the full 120 at 115. Until age 100 the height is 0, so differing start ages stagger
        // the columns.
        if (c >= 100 && c <= 115) height = p->m_speed * SinDeg(6 * (c - 100));
        else if (c > 115) height = p->m_speed;
        height = std::max(height, 0.0f);
        const int32_t q = RibbonSegment::SegmentAngle(18, p->m_index, p->m_angle);
        // m_work[3].f holds exactly 0 or 1, set from the layer number, so testing the float for
        // equality works.
        const float radius = p->m_work[3].f == 1.0f ? p->m_size * 1.5f : p->m_size;
        C3dVector inner, outer;
        peripheralfx::TiltedRingEdge(radius, q, height, p->m_work[1].i, inner, outer);
        // The ring is worked out about the origin; both edges take the same offset so that the
        // column shifts as a whole.
        m_ribbon.Link(*p, outer + p->m_offset, inner + p->m_offset);
        ++p->m_age;
    }
}

void CRedLineEffect::Render() {
    for (CParticle* p : m_particles) {
        if (p->m_index < 1) continue;
        const bool outerLayer = p->m_work[3].f == 1.0f;
        // A destination factor of one keeps the full background under the wide layer, so it only
        // adds light, while the narrow layer dims what lies behind it by its alpha.
        p->m_destBlend = outerLayer ? peripheralfx::kBlendOne : peripheralfx::kBlendInverseSourceAlpha;
        if (outerLayer) p->SetColor(255, 100, 100);
        else p->SetColor(255, 10, 10);
        RibbonSegment::Draw(*p);
    }
}

void CRedLineEffect::ReleaseParticles() { FreeParticleList(m_particles); }
