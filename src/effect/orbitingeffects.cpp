/*
 * Moves textured quads in circles round the effect's position, m_pos. Init takes the quads and
 * sets their starting values, Update turns them and rebuilds the matrix of those that show, and
 * Render draws the list. An orb quad carries its motion in its own fields, while the swinging
 * item's copies hand angle and alpha down through m_trailAngle and m_trailAlpha, so that list must
 * stay in index order with index 0 first.
 */
#include "effect/orbitingeffects.h"

#include <algorithm>

#include "base/random.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"

namespace {
constexpr int32_t kOrbitFlags = 5;
constexpr int32_t kFogOrbs = 1005;
// "유저인터페이스\item\쿠나이_독.bmp" (interface folder, item pictures).
constexpr const char* kThrownItemTexture =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xc4\xed\xb3\xaa\xc0\xcc_\xb5\xb6.bmp";
}  // namespace

// ---- the orbs ----

void CEnergyOrbEffect::SetOrbCount(int32_t count) {
    if (count == m_orbCount) return;
    // Stored before Init runs, which reads it for both the loop and the spacing.
    m_orbCount = count;
    Init();
}

void CEnergyOrbEffect::Init() {
    // A count of 0 or less makes nothing (and divides by nothing).
    for (int32_t o = 0; o < m_orbCount; ++o) {
        // Drawn once per orb, so its layers pulse together. A phaseStep of 0 holds size and height
        // still, as Update uses it both as degrees per update and as the factor of the height
        // swing.
        const int32_t phase = ClientRand() % 360;
        const int32_t phaseStep = ClientRand() % 3;
        for (int32_t l = 0; l < m_layersPerOrb; ++l) {
            CParticle* p = quadfx::TakeQuad(*this, kOrbitFlags, 1, l, o);
            if (!p) continue;
            // Whole-number division: 5 orbs stand 72 degrees apart, 7 stand 51 apart with 54 left
            // between last and first.
            p->m_angle = static_cast<float>(360 / m_orbCount * o);
            p->SetTexture("effect\\thunder_center.bmp");
            p->m_alpha = 0;
            p->m_size = 0.8f;
            p->m_speed = 0.15f;
            p->m_work[3].f = 8.0f;
            p->m_work[1].i = phase;
            p->m_work[4].f = static_cast<float>(phaseStep);
            p->m_work[5].f = -12.0f;
            if (l == 0) p->m_destBlend = 6;  // the under-layer blends plainly
            // Must follow the defaults above, since it overwrites some of them; an id it doesn't
            // list keeps them all.
            ApplyLook(*p);
            m_particles.push_back(p);
        }
    }
}

void CEnergyOrbEffect::ApplyLook(CParticle& p) const {
    switch (m_effectId) {
    case 228:
        if (p.m_index == 0) p.SetColor(0, 0, 255);
        else p.SetColor(255, 255, 0);
        break;
    case 735:
        p.SetTexture("effect\\FireOrb.bmp");
        p.m_size = 2.3f;
        break;
    case 736:
        p.SetTexture("effect\\LightningOrb.bmp");
        p.m_size = 2.3f;
        break;
    case 737:
        p.SetTexture("effect\\WaterOrb.bmp");
        p.m_size = 1.3f;
        break;
    case 738:
        p.SetTexture("effect\\StoneOrb.bmp");
        p.m_size = 2.3f;
        break;
    case kFogOrbs:
        p.SetTexture("effect\\fog1.tga");
        p.m_size = 6.0f;
        p.m_speed = 0.05f;
        p.m_work[3].f = 4.0f;
        // With no phase step, each fog orb keeps the size and radius its random starting phase
        // gives.
        p.m_work[4].f = 0.0f;
        p.m_work[5].f = -8.0f;
        p.m_destBlend = 6;
        break;
    default: break;
    }
}

void CEnergyOrbEffect::Update() {
    C3dMatrix facing;
    facing.MakeXRotation(quadfx::CameraLatitude());
    facing.AppendXRotation(quadfx::kPi);
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        // Counted from age 0, alpha climbs by one an update and stays at 201.
        if (p->m_age <= 200) ++p->m_alpha;
        p->m_angle += p->m_speed * 5.0f;
        if (p->m_angle > 360.0f) p->m_angle -= 360.0f;
        if (p->m_alpha > 0) {
            const int32_t phase = static_cast<int32_t>(static_cast<float>(p->m_work[1].i) + p->m_work[4].f) % 360;
            p->m_work[1].i = phase;
            const float s = quadfx::TableSin(phase);
            float pulse = p->m_size * 0.1f * s;
            // Keeps the layer of index 0 larger: at size 0.8 it scales between 0.8 and 0.96, the
            // other between 0.72 and 0.88.
            if (m_layersPerOrb > 1 && p->m_index == 0) pulse += p->m_size * 0.1f;
            C3dMatrix m;
            const float scale = p->m_size + pulse;
            m.MakeScale(scale, scale, scale);
            m.MakeProduct(m, facing);
            const float r = p->m_work[3].f + s * 0.6f;
            const float y = p->m_work[4].f * (s * 0.6f) + p->m_work[5].f;
            const auto a = static_cast<int32_t>(p->m_angle);
            C3dMatrix place;
            place.MakeTranslate(quadfx::TableCos(a) * r, y, quadfx::TableSin(a) * r);
            // The translation comes last, so the tilt turns the quad about its own centre and not
            // its place on the ring.
            m.MakeProduct(m, place);
            p->m_matrix = m;
        }
        ++p->m_age;
    }
}

void CEnergyOrbEffect::Render() {
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CEnergyOrbEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }

// ---- the swinging item ----

void CRotateItemEffect::Init() {
    // Lets Init run again without stacking a second set of copies.
    ReleaseParticles();
    for (int32_t i = 0; i < kCopies; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, kOrbitFlags, 1, i, 0);
        if (!p) continue;
        p->SetTexture(kThrownItemTexture);
        p->m_size = 2.5f;
        p->SetColor(255, 200, 255);
        p->m_angle = 360.0f;
        p->m_speed = 0.4f;
        p->m_alpha = 255;
        p->m_work[3].f = 13.0f;
        p->m_destBlend = 6;
        m_particles.push_back(p);
    }
}

void CRotateItemEffect::RotateItemStep(CParticle& p) {
    if (m_frameCount < 5) return;
    if (p.m_index == 0) {
        // 0.4 * 45 is 18 degrees a step, so a turn takes 20 updates; 360 goes to 18.
        p.m_angle = static_cast<float>(static_cast<int32_t>(p.m_speed * 45.0f + p.m_angle) % 360);
    } else {
        // With the lead at 18 degrees and alpha 255, the copies get 13, 8 and 3 degrees and alpha
        // 105, 80 and 55.
        m_trailAlpha += p.m_index == 1 ? -150 : -25;
        p.m_alpha = m_trailAlpha;
        p.m_angle = m_trailAngle;
    }
    const auto a = static_cast<int32_t>(p.m_angle);
    p.m_offset = {quadfx::TableCos(a) * p.m_work[3].f, -8.0f, quadfx::TableSin(a) * p.m_work[3].f};
    float trail = p.m_angle - 5.0f;
    if (trail < 0.0f) trail += 360.0f;
    m_trailAngle = trail;
    // The lead's pass puts its full alpha back here, so the fade starts afresh each update.
    m_trailAlpha = p.m_alpha;
    if (p.m_alpha >= 1) {
        C3dMatrix m;
        m.MakeScale(p.m_size, p.m_size, 1.0f);
        m.AppendXRotation(quadfx::CameraLatitude());
        m.AppendYRotation(DegreesToRadians(static_cast<float>(static_cast<int32_t>(p.m_angle + 45.0f) % 360)));
        m.AppendTranslate(p.m_offset);
        p.m_matrix = m;
    }
}

void CRotateItemEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        RotateItemStep(*p);
        ++p->m_age;
    }
}

void CRotateItemEffect::Render() {
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CRotateItemEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }
