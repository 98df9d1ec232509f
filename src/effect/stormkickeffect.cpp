/*
 * Draws a whirlwind from two kinds of quads that follow the effect's position. The funnel quads
 * are shaped once and then turned by their matrix, while the cloud quads get new corners on each
 * update. Neighbouring cloud quads are joined through m_ribbonInner and m_ribbonOuter, which carry
 * the last edge from one UpdateCloud call to the next, so the order of m_cloudParticles matters.
 * Update also turns the owner, and Render skips the quads that only begin a ribbon.
 */
#include "effect/stormkickeffect.h"

#include <algorithm>

#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "base/random.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"
#include "effect/spritefx.h"

namespace {

constexpr int32_t kStormFlags = 5;
constexpr const char* kFunnelTexture = "effect\\storm2.tga";
constexpr const char* kStormCloudTexture = "effect\\cloud11.tga";
// "effect\T_회오리차기.wav".
constexpr const char* kWhirlWave = "effect\\T_\xC8\xB8\xBF\xC0\xB8\xAE\xC2\xF7\xB1\xE2.wav";

// The second remainder brings negative angles into 0 to 359: -30 becomes 330.
int32_t StormWrap360(int32_t degrees) { return ((degrees % 360) + 360) % 360; }

}  // namespace

void CStormKickEffect::Init() {
    if (m_effectId == kWhirlKick) {
        MakeStorm();
        MakeClouds(0);
        MakeClouds(1);
        m_life = 100;
    } else if (m_effectId == kSmallWhirl) {
        MakeClouds(0);
        MakeClouds(1);
        m_life = 60;
    }
}

void CStormKickEffect::MakeStorm() {
    for (int32_t i = 0; i < kFunnelQuads; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, kStormFlags, 1, i, 0);
        if (!p) continue;
        p->SetTexture(kFunnelTexture);
        p->m_speed = 40.0f;
        p->m_alpha = 0;
        p->m_angle = static_cast<float>(ClientRand() % 360);
        p->m_size = 2.0f;
        p->m_work[3].f = 50.0f;
        p->m_work[4].f = 5.0f;
        p->SetColor(50, 50, 255);
        MakeUnitQuad(p->m_corners);
        m_stormParticles.push_back(p);
        // Comes last because it reads the speed, size, angle and work values set above and
        // replaces the unit quad's corners.
        ShapeStormQuad(*p);
    }
}

void CStormKickEffect::ShapeStormQuad(CParticle& p) {
    const int32_t i = p.m_index;
    // Up is negative, so quad 0 lies highest at -51 and quad 9 lowest at -6.
    const float y = static_cast<float>(i) * p.m_work[4].f - p.m_work[3].f - 1.0f;
    float narrowing = 0.0f;
    // The terms shrink from 2.0 to 0.4 and add up to 10.8 for quad 9, so the radius falls from 40
    // at the top to 40 - 2 * 10.8 = 18.4 at the bottom.
    for (int32_t k = 1; k <= i; ++k) narrowing += 2.2f - 0.2f * static_cast<float>(k);
    const float r = p.m_speed - p.m_size * narrowing;
    const int32_t a = static_cast<int32_t>(45.0f * static_cast<float>(i) + p.m_angle) % 360;
    // All four corners share one height, so the quad lies flat; corners 0 and 3 face each other,
    // as do 1 and 2.
    const int32_t turns[4] = {270, 180, 0, 90};
    for (int32_t c = 0; c < 4; ++c) {
        const int32_t b = StormWrap360(a + turns[c]);
        spritefx::SetCorner(p.m_corners[c], {CosDeg(b) * r, y, SinDeg(b) * r});
    }
}

void CStormKickEffect::MakeClouds(int32_t layer) {
    for (int32_t n = 0; n < kRings; ++n) {
        for (int32_t k = 0; k < kRingQuads; ++k) {
            CParticle* p = quadfx::TakeQuad(*this, kStormFlags, 1, k, n);
            if (!p) continue;
            p->SetTexture(kStormCloudTexture);
            p->m_alpha = 0;
            p->m_work[2].i = 30;
            p->m_angle = static_cast<float>(90 * n);
            p->m_work[1].i = 80 + ClientRand() % 21;
            p->m_work[3].f = 1.0f;
            const auto fn = static_cast<float>(n);
            if (m_effectId == kWhirlKick) {
                // For clouds m_speed is the height above the effect and m_size the ring's radius;
                // each further ring sits 5 units lower and is narrower.
                p->m_speed = layer == 0 ? 48.0f - 5.0f * fn : 28.0f - 5.0f * fn;
                p->m_size = layer == 0 ? 14.0f - 2.0f * fn : 6.0f - fn;
            } else {
                p->m_speed = layer == 0 ? 28.0f - 5.0f * fn : 18.0f - 5.0f * fn;
                p->m_size = layer == 0 ? 10.0f - 2.0f * fn : 5.0f - fn;
            }
            MakeUnitQuad(p->m_corners);
            // Quads must stay in rising k within a ring, since UpdateCloud joins each one to the
            // quad handled just before it.
            m_cloudParticles.push_back(p);
        }
    }
}

void CStormKickEffect::UpdateCloud(CParticle& p) {
    const int32_t k = p.m_index;
    p.m_angle = static_cast<float>(static_cast<int32_t>(p.m_angle + 5.0f) % 360);
    // Opens the ribbon: the value divided by 20 is the whole degrees between neighbours, 1 at the
    // first update (33) and 9 at the cap of 180, where quad 20 stands half a turn from quad 0.
    p.m_work[2].i = std::min(p.m_work[2].i + 3, 180);
    if (m_effectId == kSmallWhirl) {
        // Ages 0 to 30 bring alpha to 93 before it falls again.
        p.m_alpha = p.m_age > 30 ? std::max(0, p.m_alpha - 3) : p.m_alpha + 3;
    } else {
        if (p.m_age > 50) p.m_alpha = std::max(0, p.m_alpha - 1);
        // Twelve steps bring alpha to 12, where it holds until age 51; it is back at 0 at age 62.
        if (p.m_age < 12) p.m_alpha += 1;
    }
    if (p.m_age > 12) p.m_size += 0.1f;
    const int32_t theta = StormWrap360((p.m_work[2].i / 20) * k + static_cast<int32_t>(p.m_angle));
    const float s = p.m_size, h = p.m_speed, w = p.m_work[3].f;
    const int32_t phi = StormWrap360(p.m_work[1].i);
    const C3dVector inner{CosDeg(theta) * s, -h, SinDeg(theta) * s};
    // The band is one unit wide and tilted by 80 to 100 degrees, so it stands almost upright with
    // its outer edge above the inner one.
    const float reach = s + w * CosDeg(phi);
    const C3dVector outer{CosDeg(theta) * reach, -h - w * SinDeg(phi), SinDeg(theta) * reach};
    spritefx::SetCorner(p.m_corners[1], outer);
    spritefx::SetCorner(p.m_corners[3], inner);
    // Quad 0 has no neighbour before it in its ring: it only leaves its edge for quad 1 to start
    // from.
    if (k != 0) {
        spritefx::SetCorner(p.m_corners[0], m_ribbonOuter);
        spritefx::SetCorner(p.m_corners[2], m_ribbonInner);
    }
    m_ribbonInner = inner;
    m_ribbonOuter = outer;
}

void CStormKickEffect::Update() {
    for (CParticle* p : m_stormParticles) {
        p->m_pos = m_pos;
        if (p->m_age > 60) p->m_alpha = std::max(0, p->m_alpha - 1);
        // Ages 0 to 40 raise alpha to 41; it holds until age 60 and then falls by one a frame.
        if (p->m_age <= 40) p->m_alpha += 1;
        // The remainder keeps the sign: the angle may run negative.
        p->m_angle = static_cast<float>(static_cast<int32_t>(p->m_angle - static_cast<float>(ClientRand() % 3 + 3)) % 360);
        p->m_matrix.MakeYRotation(p->m_angle / 180.0f * quadfx::kPi);
        ++p->m_age;
    }
    for (CParticle* p : m_cloudParticles) {
        p->m_pos = m_pos;
        UpdateCloud(*p);
        ++p->m_age;
    }
    if (m_frameCount < kSpinFrames) {
        if (CGameActor* owner = GetEffectOwnerActor(m_ownerId)) {
            // 48 steps of 30 degrees make 1440, four full turns, so the owner ends up facing as it
            // began; a change to either constant should keep whole turns.
            owner->m_dirAngle += kSpinStep;
            if (owner->m_dirAngle > 360.0f) owner->m_dirAngle -= 360.0f;
        }
    }
}

void CStormKickEffect::Render() {
    ParticleQuadBatch batch;
    for (CParticle* p : m_stormParticles) {
        p->m_destBlend = CParticle::kDefaultDestBlend;
        batch.Add(*p, kWholeBillboardDesc);
    }
    for (CParticle* p : m_cloudParticles) {
        const int32_t k = p->m_index;
        if (k <= 0) continue;
        ParticleRenderDesc desc = kWholeBillboardDesc;
        // Each quad shows its own strip of the texture, quad 1 from 0 to 1/21 and quad 2 from 1/21
        // to 2/21, so the picture runs on along the ribbon without a break.
        desc.uA = static_cast<float>(k - 1) / static_cast<float>(kRingQuads);
        desc.uB = static_cast<float>(k) / static_cast<float>(kRingQuads);
        batch.Add(*p, desc);
    }
}

void CStormKickEffect::ReleaseParticles() {
    spritefx::FreeAll(m_stormParticles);
    spritefx::FreeAll(m_cloudParticles);
}

void CStormKickEffect::PlaySound() {
    if (m_effectId == kWhirlKick) QueueSound(EffectSoundEntry::KIND_WAVE, kWhirlWave, 5, 0.0f);
}
