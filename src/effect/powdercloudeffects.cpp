/*
 * Runs two particle effects that follow their owner and fade out once it has gone. In the first,
 * Init allocates the whole field; a smoke quad or sparkle that has faded out restarts while the
 * owner is present and is marked done when it is not, and the effect ends when nothing unfinished
 * is left. The second allocates puffs at fixed frame intervals and returns them to the pool as
 * their lives run out. SetupPuff and StepPuffs must agree on the general-purpose particle fields
 * that carry a puff's speed and fade.
 */
#include "effect/powdercloudeffects.h"

#include <algorithm>

#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"
#include "effect/spritefx.h"

namespace {

constexpr int32_t kSmokeFlags = 5;
constexpr int32_t kSparkleFlags = 1;
constexpr const char* kSparkleStem = SPRITEFX_FOLDER "particle2";
constexpr const char* kPuffStem = SPRITEFX_FOLDER "particle3";
constexpr int32_t kSpawnEvery = 5;
constexpr int32_t kRingEvery = 9;

// A place on the square of `side` units about the centre.
int32_t SquarePlace(int32_t side) { return side > 0 ? ClientRand() % side - side / 2 + 1 : 0; }

// A quarter turn about X carries the local z axis onto the vertical, so the step StepPuffs takes
// along z moves a puff vertically and not across the ground.
C3dMatrix RaisingFrame() {
    C3dMatrix m;
    m.MakeXRotation(DegToRad(90));
    return m;
}

// For StepPuffs, m_frameDelay holds the speed in units a frame, m_speedStep the change added to
// it, m_work[3] the alpha change a frame and m_work[4] the age at which the fade-out begins.
void SetupPuff(CSpriteParticle& p, float speed, float slowing, float size, int32_t alpha, int32_t fadeAge,
               int32_t lifeFrames) {
    p.m_rotation = RaisingFrame();
    p.m_frameDelay = speed;
    p.m_speedStep = slowing;
    p.m_size = size;
    p.m_spinStep = 3.0f;
    p.m_alpha = alpha;
    // The alpha is stored whole, so adding 25.4 gains 25 a frame: a ring puff goes 0, 25, 50 and
    // so on to 250, then stops at the cap of 254.
    p.m_work[3].f = 25.4f;
    p.m_work[4].i = fadeAge;
    spritefx::LoadSprite(p, kPuffStem);
    // Kept in seconds, which StepPuffs multiplies back by 60. A value of 0 would make a puff that
    // does not expire.
    p.m_life = static_cast<float>(lifeFrames) / 60.0f;
}

}  // namespace

int32_t CPowderingEffect::GridForLevel(int32_t level) { return spritefx::LevelSquareSide(level, 0); }

void CPowderingEffect::Init() {
    // A grid of 0 creates nothing, and IsAlive is then false from the start.
    m_gridSize = GridForLevel(m_param);
    CreateSmoke();
    const int32_t cells = m_gridSize * m_gridSize;
    for (int32_t i = 0; i < cells; ++i) {
        CSpriteParticle* p = spritefx::TakeSprite(*this, kSparkleFlags, i);
        if (!p) continue;
        spritefx::LoadSprite(*p, kSparkleStem);
        InitSparkle(*p);
        MakeUnitQuad(p->m_corners);
        m_sparkles.push_back(p);
    }
}

void CPowderingEffect::CreateSmoke() {
    const int32_t side = 5 * m_gridSize;
    for (int32_t i = 0; i < m_gridSize * m_gridSize; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, kSmokeFlags, 1, i, 0);
        if (!p) continue;
        p->SetTexture("smoke2.bmp");
        // A side of 15 gives places from -6 to 8. The place is drawn here and not in InitSmoke, so
        // a restarted puff comes up where it was, while a sparkle gets a new place.
        const int32_t x = SquarePlace(side);
        const int32_t z = SquarePlace(side);
        p->m_offset = {static_cast<float>(x), 0.0f, static_cast<float>(z)};
        InitSmoke(*p);
        MakeUnitQuad(p->m_corners);
        m_smoke.push_back(p);
    }
}

void CPowderingEffect::InitSmoke(CParticle& p) {
    const int32_t r1 = ClientRand() % 50;
    p.m_size = 0.0f;
    // A fade of 30 to 50 frames and a peak alpha of 50 to 149 keep StepSmoke's whole-number step
    // at 50 / 50 = 1 or more. A longer fade or a lower peak could make it 0, and the puff would
    // stay at alpha 0 and never finish.
    p.m_work[2].i = ClientRand() % 21 + 30;
    p.m_alpha = 0;
    p.m_speed = (static_cast<float>(r1 + 1) * 0.1f + 6.0f) / static_cast<float>(p.m_work[2].i * 2);
    p.m_work[0].i = ClientRand() % 100 + 50;
    const int32_t r4 = ClientRand() % 100;
    const int32_t r5 = ClientRand() % 50;
    p.SetColor(static_cast<int16_t>(115 - r5), 255, static_cast<int16_t>(150 - r4));
    p.m_phase = PHASE_IN;
}

void CPowderingEffect::InitSparkle(CSpriteParticle& p) const {
    const int32_t side = 5 * m_gridSize;
    const int32_t x = SquarePlace(side);
    const int32_t y = m_gridSize > 0 ? -(ClientRand() % 7 + 7) : 0;
    const int32_t z = SquarePlace(side);
    p.m_spriteOffset = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    p.m_alpha = 0;
    p.m_size = 0.5f - static_cast<float>(ClientRand() % 3 + 1) * 0.1f;
    p.m_phase = PHASE_IN;
}

bool CPowderingEffect::StepSmoke(CParticle& p) {
    // The fade length is at least 30 (made so): the step is whole alpha.
    const int32_t step = p.m_work[2].i > 0 ? p.m_work[0].i / p.m_work[2].i : 0;
    if (p.m_phase == PHASE_IN) {
        p.m_alpha += step;
        if (p.m_alpha >= p.m_work[0].i) {
            p.m_alpha = p.m_work[0].i;
            p.m_phase = PHASE_OUT;
        }
    } else {
        p.m_alpha -= step;
        if (p.m_alpha < 0) {
            // A restart returns before the size, matrix and place are written, so the old matrix
            // and place stay for this frame, with the alpha now 0.
            if (IsOwnerPresent()) {
                InitSmoke(p);
                return false;
            }
            p.m_phase = PHASE_DONE;
            p.m_alpha = 0;
        }
    }
    p.m_size += p.m_speed;
    p.m_matrix = quadfx::ScaleThenPitch(p.m_size, p.m_size, quadfx::CameraLatitude());
    p.m_pos = {m_pos.x + p.m_offset.x, m_pos.y - 10.0f + p.m_offset.y, m_pos.z + p.m_offset.z};
    return true;
}

bool CPowderingEffect::StepSparkle(CSpriteParticle& p) {
    if (p.m_phase == PHASE_IN) {
        // A new step of 0 to 29 each frame lets the sparkles drift out of time with one another; a
        // full rise takes about 18 frames.
        p.m_alpha += ClientRand() % 30;
        if (p.m_alpha > 254) {
            p.m_alpha = 254;
            p.m_phase = PHASE_OUT;
        }
    } else {
        p.m_alpha -= ClientRand() % 30;
        if (p.m_alpha < 0) {
            if (IsOwnerPresent()) {
                InitSparkle(p);
                return false;
            }
            p.m_phase = PHASE_DONE;
            p.m_alpha = 0;
        }
    }
    p.m_spriteOffset.y += static_cast<float>(ClientRand() % 10) * 0.01f;
    p.m_pos = m_pos + p.m_spriteOffset;
    return true;
}

void CPowderingEffect::Update() {
    for (CParticle* p : m_smoke)
        if (p->m_phase != PHASE_DONE && StepSmoke(*p)) ++p->m_age;
    for (CSpriteParticle* p : m_sparkles)
        if (p->m_phase != PHASE_DONE && StepSparkle(*p)) ++p->m_age;
}

void CPowderingEffect::Render() {
    {
        ParticleQuadBatch smoke;
        for (CParticle* p : m_smoke)
            if (p->m_phase != PHASE_DONE) smoke.Add(*p, kWholeBillboardDesc);
    }  // the smoke drawn before the sparkles
    for (CSpriteParticle* p : m_sparkles)
        if (p->m_phase != PHASE_DONE) p->Render();
}

void CPowderingEffect::ReleaseParticles() {
    spritefx::FreeAll(m_smoke);
    spritefx::FreeAll(m_sparkles);
}

bool CPowderingEffect::IsAlive() {
    const auto going = [](const CParticle* p) { return p->m_phase != PHASE_DONE; };
    return std::any_of(m_smoke.begin(), m_smoke.end(), going) ||
           std::any_of(m_sparkles.begin(), m_sparkles.end(), going);
}

void CPowderingEffect::PlaySound() {
    if (m_effectId == kEffectId) spritefx::QueueStartWave(*this, "effect\\su_cn_powdering.wav");
}

void CCloudKillEffect::SpawnRisingPuff() {
    CSpriteParticle* p = spritefx::TakeSprite(*this, kSparkleFlags, 0);
    if (!p) return;
    static_cast<void>(ClientRand() % 360);  // drawn and not used
    const float speed = static_cast<float>(ClientRand() % 20 + 20) / 80.0f;
    SetupPuff(*p, speed, speed / 10.0f * -0.5f, 0.8f, 70, 8, m_risingLife);
    m_rising.push_back(p);
}

void CCloudKillEffect::SpawnGroundRing() {
    constexpr int32_t kLattice[] = {-10, -6, -2, 2, 6, 10};
    int32_t index = 0;
    for (int32_t z : kLattice) {
        for (int32_t x : kLattice) {
            CSpriteParticle* p = spritefx::TakeSprite(*this, kSparkleFlags, index++, 1);
            if (!p) continue;
            C3dMatrix turn;
            turn.MakeYRotation(DegToRad(ClientRand() % 360));
            const auto shift = static_cast<float>(ClientRand() % 6 + 2);
            // For ring puffs m_direction is a fixed place, not a heading: the lattice point moved
            // 2 to 7 units in a random direction. StepPuffs adds it when `placed` is true.
            p->m_direction = turn.TransformPoint({0.0f, 0.0f, shift}) +
                             C3dVector{static_cast<float>(x), 0.0f, static_cast<float>(z)};
            const float speed = static_cast<float>(ClientRand() % 30 + 30) / 100.0f;
            const float size = static_cast<float>(ClientRand() % 50 + 40) / 170.0f;
            SetupPuff(*p, speed, speed / 40.0f * -0.5f, size, 0, 32, m_ringLife);
            m_ring.push_back(p);
        }
    }
}

// `life` must be the frame count the puffs were made with, as the fade is spread over life - age.
// A rising puff of life 10 enters age 8 at alpha 254, gets a step of -254 / 2 = -127 and is at 0
// after age 9.
void CCloudKillEffect::StepPuffs(std::list<CSpriteParticle*>& puffs, int32_t life, bool placed) {
    for (auto it = puffs.begin(); it != puffs.end();) {
        CSpriteParticle& p = **it;
        if (p.m_life != 0.0f && !(p.m_life * 60.0f > static_cast<float>(p.m_age))) {
            // Expiry is tested before the step. The erase already gives the next node, so the loop
            // must not advance `it` again.
            FreeParticle(&p);
            it = puffs.erase(it);
            continue;
        }
        const float v = p.m_frameDelay + p.m_speedStep;
        p.m_frameDelay = v;
        p.m_spriteOffset += p.m_rotation.TransformDirection({0.0f, 0.0f, v});
        p.m_pos = m_pos + (placed ? p.m_direction : C3dVector{}) + p.m_spriteOffset;
        p.m_angle += p.m_spinStep;
        const auto alpha = static_cast<float>(p.m_alpha);
        // From the fade-out age on the puff loses the same amount each frame
        // and reaches nothing at the end of its life.
        const float step = p.m_age == p.m_work[4].i && life > p.m_age
                               ? -(alpha / static_cast<float>(life - p.m_age))
                               : p.m_work[3].f;
        const float next = std::max(0.0f, alpha + step);
        p.m_alpha = static_cast<int32_t>(std::min(next, 254.0f));
        p.m_work[3].f = step;
        ++p.m_age;
        ++it;
    }
}

void CCloudKillEffect::Update() {
    if (m_spawning && m_frameCount % kSpawnEvery == 0) SpawnRisingPuff();
    // Spawning comes first, so a new puff gets its place and first alpha gain in the frame it is
    // made.
    StepPuffs(m_rising, m_risingLife, false);
    if (m_spawning && m_frameCount % kRingEvery == 0) SpawnGroundRing();
    StepPuffs(m_ring, m_ringLife, true);
    // The deadline is set once, when the owner is first missed: the cloud
    // ends after its last puffs.
    if (m_spawning && !IsOwnerPresent()) {
        m_spawning = 0;
        // Ring puffs live 40 frames by default, so the last of them are gone within these 50.
        m_life = m_frameCount + kLingerFrames;
    }
}

void CCloudKillEffect::Render() {
    for (CSpriteParticle* p : m_rising) p->Render();
    for (CSpriteParticle* p : m_ring) p->Render();
}

void CCloudKillEffect::ReleaseParticles() {
    for (CSpriteParticle* p : m_rising) FreeParticle(p);
    for (CSpriteParticle* p : m_ring) FreeParticle(p);
    m_rising.clear();
    m_ring.clear();
}
