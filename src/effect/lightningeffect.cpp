/*
 * Throws jagged arcs outward from the effect's position and keeps reshaping them until its life
 * ends. Update creates the quads during a few early ticks, then ages each one and has BuildFace
 * place its corners; Render fades and colours them. A segment's quads share their course and
 * latest edge through members, so the list must keep them in face order, face 0 first.
 */
#include "effect/lightningeffect.h"

#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/particle.h"
#include "effect/peripheralfx.h"
#include "effect/quadeffect.h"
#include "effect/ribboneffects.h"

namespace {

using peripheralfx::Rnd;

// The arc table of a face: its angles from the centre out, in the
// particle's values 3 (segment 0's start) to 23 (segment 19's end).
constexpr int32_t kTableStart = 3;

}  // namespace

void CElectricEffect::Update() {
    const int32_t c = m_tick;
    if (c >= kFirstBoltTick && c <= kLastBoltTick) {
        AddBolts(0);
        AddBolts(180);
    }
    if (c == kSoundTick) peripheralfx::PlayWaveNearPlayer(*this, "effect\\T_\xc0\xfc\xb1\xe2.wav");  // "전기"
    m_tick = c + 1;
    const C3dMatrix faceWorld = peripheralfx::FaceWorld();
    // Quads added just now pass through here too, so they have corners before their first draw.
    // Size passes 15 on a quad's 38th update (38 x 0.4 = 15.2); from then on alpha falls.
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        p->m_size += 0.4f;
        ++p->m_age;
        int32_t alpha = p->m_alpha;
        if (p->m_size > 15.0f) alpha -= 2;
        if (p->m_age <= 25) alpha += Rnd(4) + 5;
        p->m_alpha = std::max(alpha, 0);
        p->m_matrix = faceWorld;
        BuildFace(*p);
    }
}

void CElectricEffect::AddBolts(int32_t baseDirection) {
    for (int32_t b = 0; b < kArcsPerCall; ++b) {
        const float arch = static_cast<float>(Rnd(11)) * 0.01f;
        for (int32_t s = 0; s < kSegments; ++s) {
            for (int32_t j = 0; j < kFaces; ++j) {
                CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, j, s, b);
                if (!p) continue;
                p->SetTexture("effect\\elec1.tga");
                // BuildFace reads this as the tube's radius; m_angle below holds the arch's height
                // factor.
                p->m_speed = 0.1f;
                p->m_alpha = 0;
                p->m_work[1].i = baseDirection + 45 * b;
                p->m_size = 0.0f;
                p->m_angle = arch;
                MakeUnitQuad(p->m_corners);
                m_particles.push_back(p);
                p->m_work[kTableStart].f = 180.0f;
                // Segment s runs from entry s to entry s + 1. Entries 0 and 1 are both 180 and the
                // last is 9, so segment 0 has no length before jitter and lies farthest out.
                for (int32_t k = 1; k <= kSegments; ++k) p->m_work[kTableStart + k].f = static_cast<float>(9 * (21 - k));
            }
        }
    }
}

// Before jitter, size 10 and arch 0.05 give reach 10 and height -0.5 at angle 90, but reach 20 and
// height 0 at angle 180.
C3dVector CElectricEffect::ArcPoint(const CParticle& p, float a) {
    const int32_t direction = p.m_work[1].i;
    const float reach = a / 90.0f * p.m_size;
    C3dVector point{CosDeg(direction) * reach, -(SinDeg(TruncToInt32(a)) * p.m_size * p.m_angle),
                    SinDeg(direction) * reach};
    const int32_t alongZ = Rnd(7);
    const int32_t alongY = Rnd(7);
    const int32_t alongX = Rnd(7);
    point.x += static_cast<float>(alongX) * 0.1f - 2.3f;
    point.y += static_cast<float>(alongY) * 0.1f - 0.3f;
    point.z += static_cast<float>(alongZ) * 0.1f - 0.3f;
    return point;
}

void CElectricEffect::BuildFace(CParticle& p) {
    const int32_t s = std::clamp(p.m_index, 0, kSegments - 1);
    const int32_t j = p.m_kind;
    if (j == 0) {
        // The course is drawn anew every frame: the arc flickers.
        m_arcStart = ArcPoint(p, p.m_work[kTableStart + s].f);
        m_arcEnd = ArcPoint(p, p.m_work[kTableStart + 1 + s].f);
        const int32_t heading = peripheralfx::GroundHeading(m_arcStart.x - m_arcEnd.x, m_arcStart.z - m_arcEnd.z, 180);
        m_sideAngle = static_cast<int16_t>((heading + 90) % 360);
    }
    if (s < 1 || s > kSegments - 2) return;
    // The angles are 0, 120, 240 and 360, so face 3 closes the tube on face 0's edge. Face 0 only
    // supplies that first edge, and Render skips it.
    const int32_t around = 120 * std::clamp(j, 0, kFaces - 1);
    const float across = CosDeg(around) * p.m_speed;
    const C3dVector offset{CosDeg(m_sideAngle) * across, SinDeg(around) * p.m_speed, SinDeg(m_sideAngle) * across};
    const C3dVector outer = m_arcStart + offset, inner = m_arcEnd + offset;
    SetCorner(p, 1, outer);
    SetCorner(p, 3, inner);
    if (j != 0) {
        SetCorner(p, 0, m_prevOuter);
        SetCorner(p, 2, m_prevInner);
    }
    m_prevOuter = outer;
    m_prevInner = inner;
}

void CElectricEffect::Render() {
    for (CParticle* p : m_particles) {
        const int32_t s = p->m_index;
        if (s < 1 || s > kSegments - 2 || p->m_kind <= 0) continue;
        const int32_t alpha = p->m_alpha;
        // This dimming is for one draw only: at alpha 100, segment 10 draws with 50. The stored
        // alpha is put back below because Update keeps counting from it.
        p->m_alpha = std::max(alpha - 5 * s, 0);
        p->SetColor(static_cast<int16_t>(6 * s), static_cast<int16_t>(6 * s), 255);
        ParticleRenderDesc desc;
        desc.vA = static_cast<float>(s - 1) / 21.0f;
        desc.vB = static_cast<float>(s) / 21.0f;
        desc.useDepth = 1;
        p->RenderDesc(desc);
        p->m_alpha = alpha;
    }
}

void CElectricEffect::ReleaseParticles() { FreeParticleList(m_particles); }
