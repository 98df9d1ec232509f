#include "effect/moteeffects.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "base/random.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"
#include "effect/walkahead.h"

namespace {

constexpr MoteLook kCherryLook{"effect\\cherry_circle.bmp", 0.55f, false, 255, 255, 255, 5, true};
constexpr MoteLook kLightMoteLook{"effect\\whitelight.tga", 1.8f, true, 80, 80, 255, 5, false};
constexpr MoteLook kFrostRingLook{"effect\\freezing_circle.bmp", 0.55f, false, 255, 255, 255, 13, true};

// Whether the sway pair's step draws a number: near its target, from a
// current angle above 0.
bool SwayDraws(const ParticleWord& current, const ParticleWord& target) {
    const auto c = static_cast<int32_t>(current.f);
    const auto t = static_cast<int32_t>(target.f);
    return std::abs(t - c) < 3 && c > 0;
}

// One sway pair: the current angle steps towards its target; near it a new
// target is drawn from the old current angle.
template <class Numbers>
void Sway(ParticleWord& current, ParticleWord& target, Numbers& numbers) {
    const auto c = static_cast<int32_t>(current.f);
    const auto t = static_cast<int32_t>(target.f);
    const int32_t d = t - c;
    current.f = static_cast<float>(d > 0 ? c + 3 : c - 2);
    if (std::abs(d) < 3) {
        if (d > 0) target.f = static_cast<float>(c > 0 ? numbers.Next() % c : 0);
        else target.f = static_cast<float>(c > 0 ? 359 - numbers.Next() % c : 359);
    }
}

}  // namespace

CCherryBlossomEffect::CCherryBlossomEffect() : CMoteEffect(kCherryLook) {}
CLevel99Orb1Effect::CLevel99Orb1Effect() : CMoteEffect(kLightMoteLook) {}
CLevel99Orb2Effect::CLevel99Orb2Effect() : CMoteEffect(kFrostRingLook) {}

void CMoteEffect::StartMote(CParticle& p, C3dVector& offset, StepNumbers& numbers) {
    offset = {0.0f, static_cast<float>(numbers.Next() % 100), 0.0f};
    for (int w = 3; w <= 6; ++w) p.m_work[w].f = static_cast<float>(numbers.Next() % 360);
}

size_t CMoteEffect::SlotOf(const CParticle& p) {
    return static_cast<size_t>(std::clamp(p.m_index + 4 * p.m_group, 0, kMotes - 1));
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
            StepNumbers numbers;
            StartMote(*p, m_moteOffsets[SlotOf(*p)], numbers);
            m_particles.push_back(p);
        }
    }
}

size_t CMoteEffect::NumbersOfStep(const CParticle& p) const {
    const float y = m_moteOffsets[SlotOf(p)].y;
    if (y < -30.0f) return kStartNumbers;
    if (y >= 0.0f) return 0;
    return size_t{SwayDraws(p.m_work[3], p.m_work[5])} + size_t{SwayDraws(p.m_work[4], p.m_work[6])};
}

C3dMatrix CMoteEffect::TurnedMote(float size, float latitude) const {
    C3dMatrix m;
    m.MakeScale(size, size, 1.0f);
    if (m_look.flipped) m.AppendXRotation(quadfx::kPi);
    m.AppendXRotation(latitude);
    return m;
}

void CMoteEffect::MoteStep(CParticle& p, StepNumbers& numbers) {
    const PendingStep& pending = m_pending;
    C3dVector& o = m_moteOffsets[SlotOf(p)];
    const float s = p.m_speed;
    if (o.y < -30.0f) {
        StartMote(p, o, numbers);
        p.m_alpha = 0;
    } else if (o.y < 0.0f) {
        Sway(p.m_work[3], p.m_work[5], numbers);
        Sway(p.m_work[4], p.m_work[6], numbers);
        // The sway can carry an angle a little past either end of the
        // table; the lookup wraps it.
        o.x += quadfx::TableSin(static_cast<int32_t>(p.m_work[3].f)) * s;
        o.z += quadfx::TableSin(static_cast<int32_t>(p.m_work[4].f)) * s;
        p.m_alpha = o.y < -20.0f ? std::max(0, p.m_alpha - 4) : 255;
    }
    o.y -= s;
    C3dMatrix m = std::bit_cast<uint32_t>(p.m_size) == std::bit_cast<uint32_t>(pending.turnedSize)
                      ? pending.turned
                      : TurnedMote(p.m_size, pending.latitude);
    m.AppendTranslate(o);
    p.m_matrix = m;
}

void CMoteEffect::Update() {
    Finish();
    PendingStep& pending = m_pending;
    pending.motes = m_particles.size();
    pending.pos = m_pos;
    pending.latitude = quadfx::CameraLatitude();
    pending.turnedSize = m_look.size;
    pending.turned = TurnedMote(pending.turnedSize, pending.latitude);
    pending.numbersTaken = false;
    pending.steppedInUpdate = false;
    // Kept by no manager, the motes step at once inside Defer, drawing
    // from the sequence as they go; a manager that keeps them steps none
    // before this update is over.
    Defer(Manager(), pending.motes);
    if (pending.steppedInUpdate) return;
    // Left to the manager: each mote's numbers follow from its values
    // before the step, so they are counted here and taken in their place.
    // The motes hold a slot each (Init gives each its own row and column).
    pending.firsts.clear();
    size_t numbers = 0;
    walk_ahead::ForEach(m_particles, PrefetchParticleUpdate, [&](const CParticle& p) {
        pending.firsts.push_back(numbers);
        numbers += NumbersOfStep(p);
    });
    pending.numbers = TakeClientRands(numbers);
    pending.numbersTaken = true;
}

void CMoteEffect::StepSplitItems(size_t begin, size_t end) {
    PendingStep& pending = m_pending;
    end = std::min(end, pending.motes);
    if (!pending.numbersTaken) pending.steppedInUpdate = true;  // within Defer, on the update's thread
    for (size_t i = begin; i < end; ++i) {
        if (i + walk_ahead::kAhead < end) PrefetchParticleUpdate(m_particles[i + walk_ahead::kAhead]);
        CParticle& p = *m_particles[i];
        ClientRandRun run;
        StepNumbers numbers;
        if (pending.numbersTaken) {
            run = pending.numbers.From(pending.firsts[i]);
            numbers.run = &run;
        }
        p.m_pos = pending.pos;
        MoteStep(p, numbers);
        ++p.m_age;
    }
}

void CMoteEffect::Render() {
    Finish();
    // Drawn twice: with additive blending the mote shines twice as bright.
    ParticleQuadBatch batch;
    for (CParticle* p : m_particles) {
        batch.Add(*p, kWholeBillboardDesc);
        batch.Add(*p, kWholeBillboardDesc);
    }
}

void CMoteEffect::ReleaseParticles() {
    // A pending step is done first, never on particles another effect may
    // have taken.
    Finish();
    quadfx::FreeAll(m_particles);
}
