/*
 * Draws two effects whose quads join edge to edge through JoinEdge, which keeps the latest edge in
 * members shared by the whole effect. Segments must therefore be handled in index order, segment 0
 * of a ring first. The green cylinder fixes its corners once in Init, and its Update changes only
 * the matrix and the stored height. The yellow squares work the other way: Update stores a pulsing
 * height in each particle, and Render rebuilds the corners from it on every call.
 */
#include "effect/ringwalleffects.h"

#include <algorithm>

#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"
#include "effect/spritefx.h"

namespace {

constexpr int32_t kWallFlags = 5;
constexpr int32_t kFriggRingQuads = 21;
constexpr int32_t kFriggClosingSegment = 20;

int32_t WholeDegrees(float degrees) { return ((static_cast<int32_t>(degrees) % 360) + 360) % 360; }

}  // namespace

void CRingWallEffect::JoinEdge(CParticle& p, const C3dVector& top, const C3dVector& bottom, bool setCorners) {
    if (setCorners) {
        spritefx::SetCorner(p.m_corners[0], m_prevTop);
        spritefx::SetCorner(p.m_corners[1], top);
        spritefx::SetCorner(p.m_corners[2], m_prevBottom);
        spritefx::SetCorner(p.m_corners[3], bottom);
    }
    // Saved only after the corners have read the old edge, and saved even when setCorners is
    // false, which is how a first segment starts a ring without joining the one before.
    m_prevBottom = bottom;
    m_prevTop = top;
}

void CFriggSongEffect::Init() {
    m_life = kLife;
    for (int32_t i = 0; i < kSegments; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, kWallFlags, 1, i, 0);
        if (!p) continue;
        p->SetTexture("effect\\ring_blue.tga");
        BuildSegment(*p);
        m_particles.push_back(p);
    }
}

void CFriggSongEffect::BuildSegment(CParticle& p) {
    const int32_t layer = p.m_group;
    const int32_t i = p.m_index;
    p.m_alpha = 50;
    p.SetColor(50, 200, 50);
    p.m_work[2].f = 360.0f;
    p.m_speed = 120.0f;
    p.m_work[1].f = 90.0f;
    p.m_angle = static_cast<float>(layer * 10);
    p.m_size = static_cast<float>(layer) * 0.5f + 2.5f;
    p.m_work[3].f = 0.0f;
    p.m_age = layer;
    // Segment 20 would land on 20 x 18 = 360, so it takes the start angle itself and closes the
    // ring.
    const int32_t a = i == kFriggClosingSegment
                          ? WholeDegrees(p.m_angle)
                          : WholeDegrees(static_cast<float>(i * static_cast<int32_t>(p.m_work[2].f / 20.0f)) + p.m_angle);
    const int32_t t = static_cast<int32_t>(p.m_work[1].f);
    const float h = p.m_speed, r = p.m_size;
    const C3dVector bottom{r * CosDeg(a), 0.0f, r * SinDeg(a)};
    // Upwards is negative y. At a tilt of 90 the cosine is 0, so the top lies straight above the
    // bottom at y = -120; a smaller tilt would lean the wall outwards.
    const C3dVector top{CosDeg(t) * h * CosDeg(a) + r * CosDeg(a), -(SinDeg(t) * h),
                        CosDeg(t) * h * SinDeg(a) + r * SinDeg(a)};
    JoinEdge(p, top, bottom, i > 0 && i < kFriggRingQuads);
}

float CFriggSongEffect::HeightFactor(int32_t age, float& height) {
    if (age < 20) return 1.0f;
    // The sine peaks at age 110 with 120 x sin 90 = 120 and has fallen to 103.9 by age 140.
    if (age <= 140) return std::max(0.0f, SinDeg(age - 20) * height);
    // This writes to the caller's height, so it must run just once an update for each segment. The
    // first step gives 120 - 0.5 - 1.2 = 118.3; after 122 steps, at age 262, the height is 0,
    // within the life of 350.
    height = std::max(0.0f, height - 0.5f - height * 0.01f);
    return height;
}

void CFriggSongEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        const float factor = HeightFactor(p->m_age, p->m_speed);
        p->m_work[3].f = factor;
        C3dMatrix m;
        m.MakeYRotation(DegToRad(static_cast<int32_t>(p->m_angle - static_cast<float>(p->m_age))));
        // The corners stay 120 high and the scale does the growing: a factor of 1 leaves about 1.3
        // units, the peak of 120 stretches them by 1.32.
        m.AppendScale(1.0f, factor / 100.0f * 1.1f, 1.0f);
        p->m_matrix = m;
        ++p->m_age;
    }
}

void CFriggSongEffect::Render() {
    // Every segment draws, the first and the last with the unit quad they
    // keep: the texture wraps once around the ring in 21 strips.
    for (CParticle* p : m_particles) {
        const int32_t k = p->m_index;
        const float uA = static_cast<float>(k - 1) / static_cast<float>(kFriggRingQuads);
        const float uB = static_cast<float>(k) / static_cast<float>(kFriggRingQuads);
        p->Render(false, 0.0f, 1.0f, uA, uB, 0, true);
    }
}

void CFriggSongEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

void CFriggSongEffect::PlaySound() {
    if (m_effectId == kEffectId) spritefx::QueueStartWave(*this, "effect\\wm_frigg_song.wav");
}

void CRectUpEffect::Init() {
    if (m_effectId != kEffectId) return;
    m_fadeFrame = kFadeFrame;
    for (int32_t z = -5; z <= 5; z += 5) {
        for (int32_t x = -5; x <= 5; x += 5) {
            // Five segments make four sides, with corners at 45, 135, 225, 315 and 405, which is
            // 45 again. At radius 3.5 a side is about 4.95 long, so the squares nearly fill their
            // cells of 5.
            for (int32_t k = 0; k < 5; ++k) {
                CParticle* p = quadfx::TakeQuad(*this, kWallFlags, 1, k, 0);
                if (!p) continue;
                p->m_offset = {static_cast<float>(x), 0.0f, static_cast<float>(z)};
                // Drawn per segment, not per square, so each upright edge pulses on its own and
                // the tops slant between them.
                p->m_work[2].i = ClientRand() % 360;
                p->m_angle = static_cast<float>(45 + 90 * k);
                p->m_work[3].f = 0.0f;
                p->m_speed = 16.0f;
                p->m_alpha = 120;
                p->m_size = 3.5f;
                p->m_work[0].i = ClientRand() % 50 + 100;
                p->m_work[1].i = 0;
                InitParticleTexture(*p);
                MakeUnitQuad(p->m_corners);
                m_particles.push_back(p);
            }
        }
    }
}

void CRectUpEffect::InitParticleTexture(CParticle& p) {
    if (m_effectId == kEffectId) p.SetTexture("effect\\ring_yellow.tga");
}

void CRectUpEffect::UpdateParticleColor(CParticle& p) {
    if (m_effectId != kEffectId) return;
    p.m_work[1].i = p.m_work[1].i >= 359 ? 0 : p.m_work[1].i + 1;
    // A base of 100 to 149 with a swing of 100 keeps blue between 0 and 249, so it needs no clamp.
    const auto blue = static_cast<int32_t>(SinDeg(p.m_work[1].i) * 100.0f + static_cast<float>(p.m_work[0].i));
    p.SetColor(255, 255, static_cast<int16_t>(blue));
}

void CRectUpEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos + p->m_offset;
        p->m_work[2].i = p->m_work[2].i >= 359 ? 0 : p->m_work[2].i + 1;
        if (p->m_age > m_fadeFrame) p->m_alpha = std::max(0, p->m_alpha - 2);
        // Swings between 0.3 and 1.0 of m_speed, 4.8 to 16 units; the sine of the age then lets
        // the wall grow from nothing over its first 90 updates.
        float height = SinDeg(p->m_work[2].i) * p->m_speed * 0.35f + p->m_speed * 0.65f;
        if (p->m_age < 90) height *= SinDeg(p->m_age);
        p->m_work[3].f = height;
        UpdateParticleColor(*p);
        p->m_matrix.MakeYRotation(quadfx::CameraRotationDegrees() / -180.0f * quadfx::kPi);
        ++p->m_age;
    }
}

void CRectUpEffect::Render() {
    ParticleQuadBatch batch;
    for (CParticle* p : m_particles) {
        const int32_t a = WholeDegrees(p->m_angle);
        const float c = CosDeg(a) * p->m_size, s = SinDeg(a) * p->m_size;
        const bool joins = p->m_index != 0;
        // Segment 0 goes through as well, though it is not drawn: without its edge the next square
        // would hang on to the last corner of the square before.
        JoinEdge(*p, {c, -p->m_work[3].f, s}, {c, 0.0f, s}, joins);
        if (joins) batch.Add(*p, kWholeBillboardDesc);
    }
}

void CRectUpEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

void CRectUpEffect::PlaySound() {
    if (m_effectId == kEffectId) spritefx::QueueStartWave(*this, "effect\\EF_FireWall.wav");
}
