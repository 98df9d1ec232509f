/*
 * Sends streaks of light bouncing away from a point, at most 320 particles: four calls of four
 * streaks with twenty pieces each. A particle carries its own copy of the streak's trail, with the
 * phases in its work values and the bounce counts at the same index of m_bounceCounts, so the two
 * vectors have to grow and empty together. Update advances the newest entry and shifts the rest
 * along; Render turns two neighbouring entries into points through PathPoint and draws a piece of
 * tube between them.
 */
#include "effect/hitlineeffects.h"

#include <algorithm>
#include <cmath>

#include "3dlib/trig.h"
#include "effect/effectmemorymgr.h"
#include "effect/particle.h"
#include "effect/peripheralfx.h"
#include "effect/quadeffect.h"
#include "effect/ribboneffects.h"

namespace {

constexpr float kBounceUnit = 14.0f;
constexpr float kTubeRadius = 0.1f;
constexpr float kBounceShrink = 0.7f;
constexpr int32_t kStreakKind = 4;

// The phases of the trail (degrees) live in the particle's values 3 to 23.
float& TrailPhase(CParticle& p, size_t entry) { return p.m_work[3 + entry].f; }

}  // namespace

void CHitLineEffect::Init() {
    for (int32_t call = 0; call < 4; ++call) AddStreaks();
}

void CHitLineEffect::AddStreaks() {
    for (int32_t streak = 0; streak < kStreaksPerCall; ++streak) {
        // Drawn once per streak, so that its pieces share start, brightness and direction and run
        // in step. Until the age has passed zero, Update only counts it up.
        const int32_t startAge = -peripheralfx::Rnd(26);
        const int32_t brightness = peripheralfx::Rnd(51) + 125;
        const int32_t direction = peripheralfx::Rnd(360);
        for (int32_t i = 0; i < kTailLength; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, 5, kStreakKind, i, streak);
            if (!p) continue;
            p->SetTexture("effect\\white02.bmp");
            p->m_age = startAge;
            p->m_size = kTubeRadius;
            p->m_work[0].i = brightness;
            p->m_work[1].i = direction;
            p->m_speed = kBounceUnit;
            for (size_t e = 0; e < kTrail; ++e) TrailPhase(*p, e) = 0.0f;
            MakeUnitQuad(p->m_corners);
            m_particles.push_back(p);
            m_bounceCounts.push_back({});
        }
    }
}

void CHitLineEffect::Update() {
    for (size_t n = 0; n < m_particles.size(); ++n) {
        CParticle& p = *m_particles[n];
        BounceCounts& counts = m_bounceCounts[n];
        p.m_pos = m_pos;
        if (p.m_age > 0) {
            if (p.m_age >= kFadeAge) {
                // The brightness is a 16-bit value.
                const int32_t dimmer = static_cast<int16_t>(p.m_work[0].i & 0xFFFF) - 5;
                p.m_work[0].i = std::max(dimmer, 0);
            }
            float phase = TrailPhase(p, 0) + static_cast<float>(kPhaseStep);
            // From 0, twenty-three steps of 8 make 184, which counts one bounce and leaves 4.
            // Exactly 180 is not wrapped; PathPoint puts it where the next bounce begins.
            if (phase > 180.0f) {
                ++counts[0];
                phase -= 180.0f;
            }
            TrailPhase(p, 0) = phase;
            // Goes from the oldest entry down, so no value is overwritten before it has been
            // passed on. Phase and count move as a pair because PathPoint needs both.
            for (size_t e = kTrail - 1; e > 0; --e) {
                TrailPhase(p, e) = TrailPhase(p, e - 1);
                counts[e] = counts[e - 1];
            }
        }
        ++p.m_age;
    }
}

// A finished bounce covers two units at its scale, and the phase adds its share of the current
// one. With a unit of 14, one bounce and a phase of 90, the distance is 28 + 9.8 = 37.8 and the
// height -14.7, negative being up.
C3dVector CHitLineEffect::PathPoint(const CParticle& particle, float phase, int32_t bounces) {
    const float unit = particle.m_speed;
    const int32_t direction = particle.m_work[1].i;
    float distance = 0.0f;
    float scale = 1.0f;  // 0.7 to the power of the bounces made
    for (int32_t k = 0; k < bounces; ++k) {
        distance += 2.0f * unit * scale;
        scale *= kBounceShrink;
    }
    if (phase > 0.0f) distance += unit * scale * phase / 90.0f;
    const float height = SinDeg(static_cast<int32_t>(phase)) * unit * -1.5f * scale;
    return {CosDeg(direction) * distance, height, SinDeg(direction) * distance};
}

void CHitLineEffect::RenderTrailSegment(CParticle& p, const BounceCounts& counts) {
    if (p.m_work[0].i <= 0 || p.m_age <= 0) return;
    // The limit of 19 keeps entry + 1 inside the 21 entries.
    const auto entry = static_cast<size_t>(std::clamp(p.m_index, 0, static_cast<int32_t>(kTrail) - 2));
    const C3dVector p0 = PathPoint(p, TrailPhase(p, entry), counts[entry]);
    const C3dVector p1 = PathPoint(p, TrailPhase(p, entry + 1), counts[entry + 1]);
    const int32_t heading = peripheralfx::GroundHeading(p0.x - p1.x, p0.z - p1.z, 179);
    const int32_t side = (heading + 90) % 360;
    // Piece 19 is 95 dimmer than the head, so as the brightness falls the streak goes out from the
    // tail forward.
    const int32_t alpha = p.m_work[0].i - 5 * p.m_index;
    // Four angles give three faces: 0 only fills m_prevTop and m_prevBottom, and 360 closes the
    // tube on it.
    for (int32_t tube = 0; tube <= 360; tube += 120) {
        const float across = CosDeg(tube) * p.m_size;
        const C3dVector offset{CosDeg(side) * across, SinDeg(tube) * p.m_size, SinDeg(side) * across};
        const C3dVector top = p1 + offset, bottom = p0 + offset;
        if (tube > 0) {
            SetCorner(p, 0, m_prevTop);
            SetCorner(p, 1, top);
            SetCorner(p, 2, m_prevBottom);
            SetCorner(p, 3, bottom);
            if (alpha > 0) {
                p.m_alpha = alpha;
                p.SetColor(255, 200, static_cast<int16_t>(7 * p.m_index + 10));
                // The particle draws three quads a frame: each goes through a
                // borrowed copy of its primitive, since the renderer keeps
                // the queued primitive and one shared primitive would show
                // only the last of the three.
                ParticleRenderDesc desc;
                desc.useDepth = 1;
                p.RenderCopy(desc);
            }
        }
        m_prevTop = top;
        m_prevBottom = bottom;
    }
}

void CHitLineEffect::Render() {
    for (size_t n = 0; n < m_particles.size(); ++n) RenderTrailSegment(*m_particles[n], m_bounceCounts[n]);
}

void CHitLineEffect::ReleaseParticles() {
    quadfx::FreeAll(m_particles);
    m_bounceCounts.clear();
}
