/*
 * Keeps a fixed pool of particles and recycles it: while the player is near, an update sends out a
 * random number of idle particles from the emitter's position, then moves, fades and colours those
 * in the air. Init fills m_particles and the activity map together and ReleaseParticles empties
 * both, so the two describe the same particles. CheckDistance sets the flag that tells Update
 * whether to emit, while particles already flying are stepped either way. InitParticle and
 * UpdateParticle are virtual; the animated emitter hooks in there to choose textures before
 * handing over to the base.
 */
#include "effect/emittereffect.h"

#include <algorithm>
#include <cmath>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectmemorymgr.h"
#include "effect/particle.h"

namespace {

constexpr int32_t kEmitterRenderFlags = 5;
constexpr int32_t kEmitterTicksPerSecond = 60;
// Particles start this far above the emitter (negative y is up).
constexpr float kEmitterStartLift = 10.0f;
constexpr float kEmitterFullAlpha = 255.0f;
// The animated emitter keeps its list choice in this per-particle value.
constexpr size_t kAnimatedListWord = 3;

// A channel of the map data's colour: -1 keeps the particle's channel, as
// SetColor reads it; any other value outside 0..255 would spill into the
// neighbouring channels when the colour is packed, so it is held to the range.
int16_t EmitterChannel(int32_t value) { return static_cast<int16_t>(value == -1 ? -1 : std::clamp(value, 0, 255)); }

}  // namespace

void ParticleActivityMap::Add(CParticle* particle) {
    for (const auto& entry : m_entries)
        if (entry.first == particle) return;
    m_entries.emplace_back(particle, false);
}

CParticle* ParticleActivityMap::ActivateOne() {
    if (m_activeCount >= m_entries.size()) return nullptr;
    for (auto& entry : m_entries) {
        if (entry.second) continue;
        entry.second = true;
        ++m_activeCount;
        return entry.first;
    }
    return nullptr;
}

void ParticleActivityMap::Deactivate(CParticle* particle) {
    for (auto& entry : m_entries) {
        // An entry that is already idle is passed over, so a repeated call cannot lower
        // m_activeCount twice. CheckDistance relies on that count reaching 0.
        if (entry.first != particle || !entry.second) continue;
        entry.second = false;
        --m_activeCount;
        return;
    }
}

bool ParticleActivityMap::IsActive(const CParticle* particle) const {
    for (const auto& entry : m_entries)
        if (entry.first == particle) return entry.second;
    return false;
}

void ParticleActivityMap::Clear() {
    m_entries.clear();
    m_activeCount = 0;
}

void CEmitterEffect::Init() {
    for (int32_t i = 0; i < m_particleCount; ++i) {
        CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kEmitterRenderFlags);
        // A failed allocation leaves the pool smaller than asked for. m_index comes from the
        // list's size, not from i, so the indices have no gaps.
        if (!p) continue;
        p->m_effectId = m_effectId;
        p->m_kind = 1;
        p->m_index = static_cast<int32_t>(m_particles.size());
        p->m_speed = m_speed;
        InitParticle(p);
        m_activeParticles.Add(p);
        m_particles.push_back(p);
    }
}

bool CEmitterEffect::IsNearPlayer() const {
    C3dVector player;
    GetPlayerWorldPos(player);
    const float dx = player.x - m_pos.x, dy = player.y - m_pos.y, dz = player.z - m_pos.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) < kNearDistance;
}

bool CEmitterEffect::CheckDistance() {
    if (IsNearPlayer()) {
        m_isFar = false;
        m_outOfRange = false;
    } else {
        // The particles in the air finish their flight before the emitter
        // stops being stepped and drawn.
        m_outOfRange = true;
        m_isFar = m_activeParticles.ActiveCount() == 0;
    }
    return m_outOfRange;
}

void CEmitterEffect::Update() {
    if (!m_outOfRange) {
        const float rate = std::trunc(RandomTenths(m_rateMin, m_rateMax));
        const float owed = m_timeStep * rate;
        // A rate from a script may be anything: more than every particle is
        // never emitted at once, and nothing below zero.
        const int32_t most = static_cast<int32_t>(m_particles.size());
        int32_t count = std::clamp(TruncToInt32(owed), 0, most);
        if (std::isfinite(owed) && owed >= 0.0f) {
            // The fraction cut off above is saved up. At rate 50 and 1/60 s, 0.83 is owed: the
            // first update emits none and keeps 0.83, the second reaches 1.67, emits one and keeps
            // 0.67. A NaN or infinity is kept out, since it would stay in the carry for good.
            m_emitCarry += owed - std::trunc(owed);
            if (m_emitCarry > 1.0f) {
                const float whole = std::trunc(m_emitCarry);
                count = std::min(most, count + TruncToInt32(whole));
                m_emitCarry -= whole;
            }
        }
        for (int32_t i = 0; i < count; ++i) {
            // With every particle in the air the emission is lost.
            CParticle* p = m_activeParticles.ActivateOne();
            if (!p) break;
            // Activation only sets a flag. The particle went on ageing while idle, so it needs
            // fresh start values before the loop below steps it.
            InitParticle(p);
        }
    }
    for (CParticle* p : m_particles) UpdateParticle(p);
}

// Runs at creation, at each emission and, through OnInfoChanged, on particles in mid-flight: those
// jump back to the start with age and alpha 0 but stay active. The speed is not touched here; Init
// and SetSpeed write it.
void CEmitterEffect::InitParticle(CParticle* p) {
    p->m_pos = m_pos;
    p->SetTexture(m_textureName.c_str());
    p->m_life = RandomTenths(m_lifeMin, m_lifeMax);
    p->m_size = RandomTenths(m_sizeMin, m_sizeMax);
    p->m_velocity = {RandomTenths(m_velocityMin.x, m_velocityMax.x), RandomTenths(m_velocityMin.y, m_velocityMax.y),
                     RandomTenths(m_velocityMin.z, m_velocityMax.z)};
    const C3dVector& e = m_spawnExtent;
    const float x = RandomTenths(-e.x, e.x);
    const float y = RandomTenths(-e.y, e.y) - kEmitterStartLift;
    const float z = RandomTenths(-e.z, e.z);
    p->m_offset = {x, y, z};
    p->m_alpha = 0;
    p->m_age = 0;
    if (m_particleSrcBlend != -1) p->m_srcBlend = m_particleSrcBlend;
    if (m_particleDestBlend != -1) p->m_destBlend = m_particleDestBlend;
}

void CEmitterEffect::UpdateParticle(CParticle* p) {
    p->m_pos = m_pos;
    if (m_activeParticles.IsActive(p)) {
        // A life of 3 s lasts 180 updates: ages 0 to 179 move the particle, age 180 makes it idle.
        // A life of 0 never runs out.
        if (p->m_life == 0.0f || p->m_life * kEmitterTicksPerSecond > static_cast<float>(p->m_age))
            MoveParticle(p);
        else
            m_activeParticles.Deactivate(p);
    }
    if (p->m_age < INT32_MAX) ++p->m_age;
}

void CEmitterEffect::MoveParticle(CParticle* p) {
    p->SetColor(EmitterChannel(m_color[0]), EmitterChannel(m_color[1]), EmitterChannel(m_color[2]));
    const float left = p->m_life * kEmitterTicksPerSecond - static_cast<float>(p->m_age);
    const float step = m_timeStep * kEmitterFullAlpha;
    // Alpha falls during the last second and rises before it. At 1/60 s the step is 4.25 and the
    // result is cut to a whole number, so alpha gains 4 an update (255 after 64) but loses 5 (0
    // after 51).
    if (left < kEmitterTicksPerSecond)
        p->m_alpha = std::max(0, TruncToInt32(static_cast<float>(p->m_alpha) - step));
    else
        p->m_alpha = std::min(255, TruncToInt32(static_cast<float>(p->m_alpha) + step));

    // The position moves with the velocity before it is accelerated.
    p->m_offset.x += p->m_velocity.x * p->m_speed * m_timeStep;
    p->m_offset.y += p->m_velocity.y * p->m_speed * m_timeStep;
    p->m_offset.z += p->m_velocity.z * p->m_speed * m_timeStep;
    // Built from the emitter's present position, so particles in the air follow an emitter that
    // moves.
    p->m_pos = m_pos + p->m_offset;
    p->m_velocity = p->m_velocity + m_accel * m_timeStep;

    C3dMatrix& m = p->m_matrix;
    m.MakeScale(p->m_size, p->m_size, 1.0f);
    // With its own rotation the matrix holds the whole placement, translation last; otherwise it
    // holds only scale and camera tilt, and the place is in m_pos alone.
    if (m_ownRotation) {
        m.AppendXRotation(DegToRad(TruncToInt32(m_rotationAngles.x)));
        m.AppendYRotation(DegToRad(TruncToInt32(m_rotationAngles.y)));
        m.AppendZRotation(DegToRad(TruncToInt32(m_rotationAngles.z)));
        m.AppendTranslate(p->m_pos);
    } else {
        const CView* view = GetEffectView();
        m.AppendXRotation(DegreesToRadians(view ? view->m_latitude : 0.0f));
    }
}

void CEmitterEffect::Render() {
    ParticleRenderDesc desc;
    desc.unbillboarded = m_ownRotation ? 1 : 0;
    desc.useDepth = m_useDepth ? 1 : 0;
    // Inactive particles have faded out: only live ones show.
    for (CParticle* p : m_particles) p->RenderDesc(desc);
}

void CEmitterEffect::ReleaseParticles() {
    for (CParticle* p : m_particles) FreeParticle(p);
    m_particles.clear();
    m_activeParticles.Clear();
}

bool CEmitterEffect::IsAlive() {
    if (m_lifeFrames > 0 && m_frameCount > m_lifeFrames) return false;
    return IsOwnerPresent();
}

void CEmitterEffect::OnInfoChanged() {
    for (CParticle* p : m_particles) InitParticle(p);
}

void CEmitterEffect::SetParticleCount(int32_t count) {
    count = std::clamp(count, 0, kMaxParticles);
    if (count == m_particleCount) return;
    m_particleCount = count;
    // Init appends to the lists, so the old particles must go first. An unchanged count has
    // returned above and leaves particles in flight alone.
    ReleaseParticles();
    Init();
}

void CEmitterEffect::SetSpeed(float speed) {
    if (speed == m_speed) return;
    m_speed = speed;
    for (CParticle* p : m_particles) p->m_speed = speed;
}

CAnimatedEmitterEffect::CAnimatedEmitterEffect() {
    m_velocityMin = {-3.0f, -1.0f, -3.0f};
    m_velocityMax = {3.0f, 1.0f, 3.0f};
    m_accel = {};
    m_spawnExtent = {};
    m_sizeMin = 10.0f, m_sizeMax = 20.0f;
    m_lifeMin = 3.0f, m_lifeMax = 4.0f;
    m_rateMin = 1.0f, m_rateMax = 3.0f;
    m_particleCount = 4;
}

void CAnimatedEmitterEffect::Init() {
    // A new particle count runs Init again: the lists are built afresh, not
    // appended to.
    m_frameTextures[0] = {"EFFECT\\shockwave_a.bmp", "EFFECT\\shockwave_b.bmp", "EFFECT\\shockwave_c.bmp",
                          "EFFECT\\shockwave_d.bmp", "EFFECT\\shockwave_e.bmp"};
    m_frameTextures[1] = {"EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp", "EFFECT\\plazma_c.bmp",
                          "EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp"};
    CEmitterEffect::Init();
}

void CAnimatedEmitterEffect::InitParticle(CParticle* p) {
    p->m_work[kAnimatedListWord].i = ClientRand() % 2;
    CEmitterEffect::InitParticle(p);
}

void CAnimatedEmitterEffect::UpdateParticle(CParticle* p) {
    const auto& list = m_frameTextures[static_cast<size_t>(p->m_work[kAnimatedListWord].i & 1)];
    // Age 20 shows picture 2 and age 40 is back at picture 0. Age restarts with each emission, so
    // a flight opens on the first picture.
    const size_t frame = static_cast<size_t>(std::max(p->m_age, 0) / kFrameUpdates) % kFramesPerList;
    if (frame < list.size()) p->SetTexture(list[frame].c_str());
    CEmitterEffect::UpdateParticle(p);
}
