#include "effect/rangemarkereffects.h"

#include <algorithm>
#include <cmath>

#include "actor/skill.h"
#include "effect/effectprim_util.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"

namespace {
constexpr int32_t kMarkerFlags = 5;
constexpr int32_t kCellRangeId = 1007;
}  // namespace

// ---- the caltrops on every cell of the area ----

int32_t CCellRangeEffect::MaxRadius() { return CSkill::kMaxScatterRange; }

void CCellRangeEffect::Init() {
    ReleaseParticles();
    const auto* owner = dynamic_cast<const CSkill*>(GetEffectOwnerActor(m_ownerId));
    if (!owner) return;
    // A negative radius makes nothing. The radius is the server's and the
    // pools grow on demand: a huge one would take (2R + 1)^2 quads (billions
    // for a 16-bit value) and hang the frame, so it is held at what is drawn.
    const int32_t radius = std::min(owner->m_range, MaxRadius());
    for (int32_t row = -radius; row <= radius; ++row) {
        for (int32_t column = -radius; column <= radius; ++column) {
            CParticle* p = quadfx::TakeQuad(*this, kMarkerFlags, 1, column, row);
            if (!p) continue;
            p->m_alpha = 255;
            p->SetColor(255, 255, 255);
            p->SetTexture(kInitTexture);
            p->m_size = 8.0f;
            m_particles.push_back(p);
        }
    }
}

void CCellRangeEffect::Update() {
    const float latitude = quadfx::CameraLatitude();
    for (CParticle* p : m_particles) {
        const float x = m_pos.x + static_cast<float>(p->m_index) * m_cellSize;
        const float z = m_pos.z + static_cast<float>(p->m_group) * m_cellSize;
        float ground = effectprim::GroundHeightAt(x, z);
        // Without a map (no heights) the cell stays at the effect's height.
        if (!std::isfinite(ground)) ground = m_pos.y + 1.2f;
        p->m_pos = {x, ground - 1.2f, z};
        p->m_matrix.MakeScale(p->m_size, p->m_size, 1.0f);
        p->m_matrix.AppendXRotation(latitude);
        p->m_matrix.AppendXRotation(quadfx::kPi);
        ++p->m_age;
    }
}

void CCellRangeEffect::ApplyLook(CParticle& p) const {
    if (m_effectId != kCellRangeId) return;
    p.SetTexture(kCaltropTexture);
    p.m_size = 2.5f;
    p.m_destBlend = 6;  // plain alpha blending
}

void CCellRangeEffect::Render() {
    // The look is set here, after Update built the matrix: the first drawn
    // frame shows the quads at the size Init gave them.
    ParticleQuadBatch batch;
    for (CParticle* p : m_particles) {
        ApplyLook(*p);
        batch.Add(*p, kWholeBillboardDesc);
    }
}

void CCellRangeEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }

// ---- the flat square ----

void CSquareRangeEffect::Init() {
    ReleaseParticles();
    m_range = 7.0f;
    CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kMarkerFlags);
    if (!p) return;
    p->m_alpha = 255;
    p->SetTexture("effect\\SquareRange.tga");
    p->m_size = m_range * 2.5f;
    m_life = 300;
    p->SetColor(92, 92, 92);
    p->m_destBlend = 6;
    m_particles.push_back(p);
}

void CSquareRangeEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        p->m_matrix.MakeScale(p->m_size, p->m_size, 1.0f);
        p->m_matrix.AppendXRotation(quadfx::kPi / 2.0f);  // flat on the ground
        ++p->m_age;
    }
}

void CSquareRangeEffect::Render() {
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CSquareRangeEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }
