/*
 * Runs two sprite effects: petals that drift down while fading, and smoke puffs that rise, fade
 * and start again. Petal steps are deferred: Update records the place and the count, StepPetals
 * later works through ranges of petals, and whatever touches the petals calls Finish first. Smoke
 * is stepped directly in Update, so it has nothing pending to wait for.
 */
#include "effect/petalsmokeeffects.h"

#include <algorithm>

#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/spritefx.h"
#include "effect/walkahead.h"

namespace {

constexpr int32_t kDriftFlags = 1;
constexpr const char* kPetalStem = SPRITEFX_FOLDER "sakura01";
// "이팩트\굴뚝연기" (chimney smoke).
constexpr const char* kSmokeStem = SPRITEFX_FOLDER "\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2";
// Both heights are subtracted from y, and up is -y, so they lift the sprites above the effect's
// place.
constexpr float kPetalDrop = 40.0f;
constexpr float kSmokeRaise = 9.0f;

C3dMatrix Translation(const C3dVector& at) {
    C3dMatrix m;
    m.MakeTranslate(at.x, at.y, at.z);
    return m;
}

}  // namespace

void CScatterEffect::Init() {
    // A step still pending walks m_particles, which the loop below may reallocate as it grows.
    Finish();
    for (int32_t i = 0; i < kPetals; ++i) {
        CSpriteParticle* p = spritefx::TakeSprite(*this, kDriftFlags, i);
        if (!p) continue;
        if (m_effectId == kEffectId) {
            m_life = kLife;
            spritefx::LoadSprite(*p, kPetalStem);
            p->m_size = static_cast<float>(22 + ClientRand() % 6) / 70.0f;
            // Serves as the fall per step in StepPetals: 0.3, 0.45 or 0.6.
            p->m_frameDelay = static_cast<float>(2 + ClientRand() % 3) * 0.15f;
            p->m_angle = static_cast<float>(ClientRand() % 360);
            p->m_work[1].i = ClientRand() % 360;
            p->m_spriteOffset = {};
            p->m_alpha = 250;
            p->m_destBlend = 6;
        }
        m_particles.push_back(p);
    }
}

void CScatterEffect::StepPetals(size_t from, size_t to) {
    const auto askStep = [](const CSpriteParticle* p) {
        PrefetchLines(&p->m_matrix, &p->m_work[2]);
        PrefetchLines(&p->m_spriteOffset, &p->m_frameDelay + 1);
    };
    const C3dVector pos = m_pendingPos;
    // The count recorded by Update bounds the range, so a chunk reaching past the last petal is
    // cut short.
    to = std::min(to, m_pendingPetals);
    for (size_t i = from; i < to; ++i) {
        if (i + walk_ahead::kAhead < to) askStep(m_particles[i + walk_ahead::kAhead]);
        CSpriteParticle* p = m_particles[i];
        p->m_pos = pos;
        // From 250, a petal reaches 0 on its 84th step and stays there.
        p->m_alpha = std::max(0, p->m_alpha - 3);
        const int32_t drift = p->m_work[1].i;
        p->m_spriteOffset += C3dVector{CosDeg(drift) * 0.2f, p->m_frameDelay, SinDeg(drift) * 0.2f};
        const C3dVector& o = p->m_spriteOffset;
        p->m_matrix = Translation({o.x, o.y - kPetalDrop, o.z});
        ++p->m_age;
    }
}

void CScatterEffect::Update() {
    Finish();
    // Each petal's step reads only itself and the place of now, and draws
    // no number: the walk may wait for the manager's workers.
    m_pendingPetals = m_particles.size();
    // Recorded before Defer because the steps read this copy; m_pos may have moved on by the time
    // they run.
    m_pendingPos = m_pos;
    Defer(Manager(), m_pendingPetals);
}

void CScatterEffect::Render() {
    Finish();
    walk_ahead::ForEach(m_particles, PrefetchParticleDraw, [](CSpriteParticle& p) { p.Render(); });
}

void CScatterEffect::ReleaseParticles() {
    // A pending step is done first, never on particles another effect may
    // have taken.
    Finish();
    spritefx::FreeAll(m_particles);
}

void CSmokeEffect::Init() {
    for (int32_t i = 0; i < kPuffs; ++i)
        if (CSpriteParticle* p = spritefx::TakeSprite(*this, kDriftFlags, i)) m_particles.push_back(p);
}

void CSmokeEffect::RespawnSmokePuff(CSpriteParticle& p) {
    spritefx::LoadSprite(p, kSmokeStem);
    p.m_size = 1.5f;
    p.m_spinStep = 0.75f;
    p.m_age = 0;
    p.m_frameDelay = static_cast<float>(3 + ClientRand() % 3) / 10.0f;
    p.m_spriteOffset = {};
    p.m_renderFlags = 1;
    p.m_alpha = 255;
    C3dMatrix rotation;
    // Tilting by 75 to 104 degrees brings the local z axis within 15 degrees of vertical; the Y
    // turn then picks the heading. SmokeStep moves the puff along that axis.
    rotation.MakeXRotation(DegToRad(75 + ClientRand() % 30));
    rotation.AppendYRotation(DegToRad(ClientRand() % 360));
    p.m_rotation = rotation;
    // Shared by the whole effect: one puff's restart can show or hide others. Hidden puffs still
    // step.
    m_visibleCount = static_cast<int32_t>(RandomTenths(1.0f, static_cast<float>(m_particles.size())));
}

void CSmokeEffect::SmokeStep(CSpriteParticle& p) {
    if (p.m_age >= kCycle) {
        RespawnSmokePuff(p);
    } else {
        p.m_spriteOffset += p.m_rotation.TransformDirection({0.0f, 0.0f, p.m_frameDelay});
        p.m_angle += p.m_spinStep;
        // Fading starts at age 35 and takes 17 steps from 255, so alpha would reach 0 at age 51 if
        // the cycle lasts that long.
        if (p.m_age > 34) p.m_alpha = std::max(0, p.m_alpha - 15);
    }
    const C3dVector& o = p.m_spriteOffset;
    p.m_matrix = Translation({o.x, o.y - kSmokeRaise, o.z});
}

void CSmokeEffect::Update() {
    for (CSpriteParticle* p : m_particles) {
        p->m_pos = m_pos;
        SmokeStep(*p);
        ++p->m_age;
    }
}

void CSmokeEffect::Render() {
    for (CSpriteParticle* p : m_particles)
        if (p->m_index < m_visibleCount) p->Render();
}

void CSmokeEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }
