#include "effect/strcompanions.h"

#include <algorithm>
#include <cmath>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/soundmgr.h"
#include "base/random.h"
#include "effect/effectmemorymgr.h"
#include "effect/ez2strparticle.h"
#include "effect/strplayback.h"
#include "gamemode/gamecamera.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace {

constexpr int32_t kAnimationFlags = 5;
constexpr int32_t kBurstTakeFlags = 1;
constexpr float kRaisedAnimation = -80.0f;
constexpr float kAngelTicksPerSecond = 60.0f;

constexpr float kGrassCell = 5.0f;  // units between the grass cells

// The side of the grass field by the skill level; 0: no grass.
int32_t GrassGridSize(int32_t level) {
    switch (level) {
    case 1: case 2: return 5;
    case 3: case 4: return 7;
    case 5: return 9;
    default: return 0;
    }
}

constexpr float kAngelDrift = 0.09f;          // units a frame toward the start
constexpr float kAngelRaise = 10.0f;          // above the given height
constexpr float kAngelRaisePerZoom = 0.0625f;  // and this much per unit of zoom

// "effect\t_공격력.wav"
constexpr const char* kLiftEndWave = "effect\\t_\xb0\xf8\xb0\xdd\xb7\xc2.wav";
constexpr int kLiftSoundRange = 250;
constexpr int kLiftSoundFullVolume = 40;

constexpr int32_t kBurstEvery = 3;
constexpr int32_t kBurstSpread = 251;     // tenths of a unit, 0 to 250
constexpr float kBurstBehind = 10.0f;     // the bursts lie this far along z

// The ground under the point in the current world; false without one.
bool GroundHeight(float x, float z, float& height) {
    const CGameMode* mode = GetEffectGameMode();
    const CWorld* world = mode ? mode->m_world : nullptr;
    if (!world || !world->m_attr) return false;
    height = world->m_attr->GetHeight(x, z);
    return true;
}

void FreeAll(std::vector<CEZ2STRParticle*>& particles) {
    for (CEZ2STRParticle* p : particles) FreeParticle(p);
    particles.clear();
}

}  // namespace

void CNyanggrassEffect::Init() {
    ReleaseParticles();
    m_gridSize = GrassGridSize(m_param);
    const int32_t n = m_gridSize;
    const float centre = kGrassCell * static_cast<float>(n / 2);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            CEZ2STRParticle* p = AllocEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kBurstTakeFlags);
            if (!p) continue;
            p->m_index = 0;
            p->m_loopForever = true;
            p->m_pos = {m_pos.x + kGrassCell * static_cast<float>(j) - centre, m_pos.y,
                        m_pos.z + kGrassCell * static_cast<float>(i) - centre};
            MakeUnitQuad(p->m_corners);
            p->Load("su_nyanggrass\\su_nyanggrass.str");
            m_particles.push_back(p);
        }
    }
}

void CNyanggrassEffect::Update() {
    for (CEZ2STRParticle* p : m_particles) {
        p->Step(0.0f, 0.0f, 0.0f);
        ++p->m_age;
    }
}

void CNyanggrassEffect::Render() {
    for (CEZ2STRParticle* p : m_particles) DrawStrParticle(p);
}

void CNyanggrassEffect::ReleaseParticles() { FreeAll(m_particles); }

void CFallenAngelEffect::Init() {
    if (m_particle) {
        m_particle->Restart();
    } else {
        m_particle = TakeStrParticle(m_pos, kAnimationFlags, "RL_fallen_angel\\Penne.str", false);
    }
    if (m_particle) MakeUnitQuad(m_particle->m_corners);
    m_startPos = m_pos;
}

void CFallenAngelEffect::Update() {
    if (!m_particle) return;
    const float dx = m_startPos.x - m_pos.x, dz = m_startPos.z - m_pos.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Standing where it began, it has no way to drift.
    if (length > 0.0f && std::isfinite(length)) {
        m_particle->m_pos.x += dx / length * kAngelDrift;
        m_particle->m_pos.z += dz / length * kAngelDrift;
    }
    m_particle->Step(0.0f, kRaisedAnimation, 0.0f);
    ++m_particle->m_age;
}

void CFallenAngelEffect::Render() { DrawStrParticle(m_particle); }

void CFallenAngelEffect::ReleaseParticles() {
    FreeParticle(m_particle);
    m_particle = nullptr;
}

bool CFallenAngelEffect::IsAlive() {
    if (!m_particle) return false;
    return m_particle->m_life == 0.0f || m_particle->m_life * kAngelTicksPerSecond > static_cast<float>(m_particle->m_age);
}

void CFallenAngelEffect::MoveTo(float x, float y, float z) {
    const float raise = kAngelRaise + (g_gameCamera.distance - g_gameCamera.minDistance) * kAngelRaisePerZoom;
    m_pos = {x, y + raise, z};
    if (m_particle) m_particle->m_pos = m_pos;
}

void CHalvernControlEffect::Init() {
    // A second Init starts the animation again: only the old particle goes,
    // the owner is not put down and no landing sound plays.
    FreeParticle(m_particle);
    m_particle = nullptr;
    CEZ2STRParticle* p = TakeStrParticle(m_pos, kAnimationFlags, "WL_TELEKINESIS_INTENSE.str", true);
    if (!p) return;
    p->m_work[3].f = 0.0f;
    MakeUnitQuad(p->m_corners);
    m_particle = p;
}

void CHalvernControlEffect::Update() {
    if (!m_particle) return;
    CGameActor* owner = GetEffectOwnerActor(m_ownerId);
    float ground = 0.0f;
    if (owner && GroundHeight(owner->m_pos.x, owner->m_pos.z, ground)) {
        const float offset = std::max(m_liftLimit, m_particle->m_work[3].f - kLiftStep);
        m_particle->m_work[3].f = offset;
        owner->m_pos.y = ground + offset;
        m_particle->Step(0.0f, 0.0f, 0.0f);
        m_particle->m_pos = m_pos;
    }
    ++m_particle->m_age;
}

void CHalvernControlEffect::Render() { DrawStrParticle(m_particle); }

void CHalvernControlEffect::ReleaseParticles() {
    CGameActor* owner = GetEffectOwnerActor(m_ownerId);
    float ground = 0.0f;
    if (owner && GroundHeight(owner->m_pos.x, owner->m_pos.z, ground)) {
        // Back on the ground, with the sound of the landing: neither needs
        // the particle, so a lift that got none still lands its owner.
        owner->m_pos.y = ground;
        C3dVector listener;
        GetPlayerWorldPos(listener);
        if (CSoundMgr* sounds = InstanceCSoundMgr())
            sounds->PlayWave(kLiftEndWave, m_pos.x - listener.x, 0.0f, m_pos.z - listener.z, kLiftSoundRange,
                             kLiftSoundFullVolume, 1.0f);
    }
    // The particle goes back to its pool with or without a world.
    FreeParticle(m_particle);
    m_particle = nullptr;
}

void CSevereRainStorm::Init() { m_tick = 0; }

void CSevereRainStorm::SpawnBurst() {
    // The draws in this order: the sign of x, its distance, the sign of z, its distance.
    const float signX = ClientRand() % 10 < 5 ? -1.0f : 1.0f;
    const float r1 = static_cast<float>(ClientRand() % kBurstSpread);
    const float signZ = ClientRand() % 10 < 5 ? -1.0f : 1.0f;
    const float r2 = static_cast<float>(ClientRand() % kBurstSpread);
    const C3dVector at{m_pos.x + signX * r1 * 0.1f, m_pos.y, m_pos.z + kBurstBehind + signZ * r2 * 0.1f};
    CEZ2STRParticle* p = TakeStrParticle(
        at, kBurstTakeFlags, MinEffectFile("new_severerainstorm\\new_severerainstorm\\new_severerainstorm.str"),
        false);
    if (!p) return;
    p->m_renderFlags = kAnimationFlags;
    m_particles.push_back(p);
}

void CSevereRainStorm::Update() {
    if (m_tick % kBurstEvery == 0) SpawnBurst();
    std::erase_if(m_particles, [](CEZ2STRParticle* p) {
        if (p->m_life < 0.0f) {
            // Its play-once animation has ended.
            FreeParticle(p);
            return true;
        }
        p->Step(0.0f, kRaisedAnimation, 0.0f);
        return false;
    });
    ++m_tick;
}

void CSevereRainStorm::Render() {
    for (CEZ2STRParticle* p : m_particles) DrawStrParticle(p);
}

void CSevereRainStorm::ReleaseParticles() { FreeAll(m_particles); }
