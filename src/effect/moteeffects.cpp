#include "effect/moteeffects.h"

#include <algorithm>
#include <cstdlib>

#include "base/random.h"
#include "effect/quadeffect.h"

namespace {

constexpr MoteLook kCherryLook{"effect\\cherry_circle.bmp", 0.55f, false, 255, 255, 255, 5, true};
constexpr MoteLook kLightMoteLook{"effect\\whitelight.tga", 1.8f, true, 80, 80, 255, 5, false};
constexpr MoteLook kFrostRingLook{"effect\\freezing_circle.bmp", 0.55f, false, 255, 255, 255, 13, true};

int32_t DrawDegree() { return ClientRand() % 360; }

// One sway pair: the current angle steps towards its target; near it a new
// target is drawn from the old current angle.
void Sway(ParticleWord& current, ParticleWord& target) {
    const auto c = static_cast<int32_t>(current.f);
    const auto t = static_cast<int32_t>(target.f);
    const int32_t d = t - c;
    current.f = static_cast<float>(d > 0 ? c + 3 : c - 2);
    if (std::abs(d) < 3) {
        if (d > 0) target.f = static_cast<float>(c > 0 ? ClientRand() % c : 0);
        else target.f = static_cast<float>(c > 0 ? 359 - ClientRand() % c : 359);
    }
}

}  // namespace

CCherryBlossomEffect::CCherryBlossomEffect() : CMoteEffect(kCherryLook) {}
CLevel99Orb1Effect::CLevel99Orb1Effect() : CMoteEffect(kLightMoteLook) {}
CLevel99Orb2Effect::CLevel99Orb2Effect() : CMoteEffect(kFrostRingLook) {}

void CMoteEffect::StartMote(CParticle& p, C3dVector& offset) {
    offset = {0.0f, static_cast<float>(ClientRand() % 100), 0.0f};
    for (int w = 3; w <= 6; ++w) p.m_work[w].f = static_cast<float>(DrawDegree());
}

void CMoteEffect::Init() {
    ReleaseParticles();
    for (int32_t j = 0; j < 4; ++j) {
        for (int32_t i = 0; i < 4; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, m_look.renderFlags, 2, i, j);
            if (!p) continue;
            p->SetTexture(m_look.texture);
            p->m_speed = 0.15f;
            p->m_size = m_look.size;
            if (m_look.coloured) p->SetColor(m_look.r, m_look.g, m_look.b);
            p->m_alpha = 0;
            StartMote(*p, m_moteOffsets[static_cast<size_t>(i + 4 * j)]);
            m_particles.push_back(p);
        }
    }
}

void CMoteEffect::MoteStep(CParticle& p, float latitude) {
    const auto k = static_cast<size_t>(std::clamp(p.m_index + 4 * p.m_group, 0, kMotes - 1));
    C3dVector& o = m_moteOffsets[k];
    const float s = p.m_speed;
    if (o.y < -30.0f) {
        StartMote(p, o);
        p.m_alpha = 0;
    } else if (o.y < 0.0f) {
        Sway(p.m_work[3], p.m_work[5]);
        Sway(p.m_work[4], p.m_work[6]);
        // The sway can carry an angle a little past either end of the
        // table; the lookup wraps it.
        o.x += quadfx::TableSin(static_cast<int32_t>(p.m_work[3].f)) * s;
        o.z += quadfx::TableSin(static_cast<int32_t>(p.m_work[4].f)) * s;
        p.m_alpha = o.y < -20.0f ? std::max(0, p.m_alpha - 4) : 255;
    }
    o.y -= s;
    C3dMatrix m;
    m.MakeScale(p.m_size, p.m_size, 1.0f);
    if (m_look.flipped) m.AppendXRotation(quadfx::kPi);
    m.AppendXRotation(latitude);
    m.AppendTranslate(o);
    p.m_matrix = m;
}

void CMoteEffect::Update() {
    const float latitude = quadfx::CameraLatitude();
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        MoteStep(*p, latitude);
        ++p->m_age;
    }
}

void CMoteEffect::Render() {
    // Drawn twice: with additive blending the mote shines twice as bright.
    for (CParticle* p : m_particles) {
        p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
        p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
    }
}

void CMoteEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }
