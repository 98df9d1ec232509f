/*
 * Flies sprites to a target or drops them from a start position, and lets each run out by itself.
 * Init takes the particles and gives them starting ages, Update moves those whose age has reached
 * zero and then counts the ages up, and Render draws only sprites that have started. The flying
 * effects share two steps: AimSprite stores a heading and a speed in the sprite once, and
 * FlightStep reads both on each update, so aiming must come first. The falling ones keep a fixed
 * offset from the effect and end with their animation.
 */
#include "effect/spriteshowereffects.h"

#include <algorithm>
#include <cmath>

#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/quadeffect.h"
#include "effect/spritefx.h"
#include "gamemode/gamemode.h"

namespace {

constexpr int32_t kFlyingFlags = 257;
constexpr int32_t kMeteorFlags = 1;
// "몬스터\svg_spirit".
constexpr const char* kSpiritStem = "\xB8\xF3\xBD\xBA\xC5\xCD\\svg_spirit";
constexpr const char* kSpearStem = SPRITEFX_FOLDER "sv_stemspear\\sv_stemspear";
constexpr const char* kMeteorStem = SPRITEFX_FOLDER "su_cn_meteor\\su_cn_meteor";
constexpr const char* kCarrotStem = SPRITEFX_FOLDER "su_lunaticcarrotbeat\\su_lunaticcarrotbeat";
constexpr int32_t kShowerLife = 9999;
// A shower's carrots start spread over this many frames.
constexpr int32_t kShowerFrames = 105;
constexpr int32_t kImpactAge = 48;
constexpr int32_t kFadeFromFrame = 9;
constexpr int32_t kFadeStep = 40;

void SetupFalling(CSpriteParticle& p, const char* stem, bool faint) {
    spritefx::LoadSprite(p, stem);
    p.m_flags |= CParticle::kLayerColourFlag;
    p.m_frameDelay = 4.0f;
    p.m_depthBias = 0.00015f;
    // Playing once gives the fall an end for CMeteorEffect::IsAlive to wait for; the default
    // PLAY_LOOP repeats instead.
    p.m_playMode = CSpriteParticle::PLAY_ONCE;
    if (faint) p.m_alpha = 100;
}

}  // namespace

void CFlyingSpriteEffect::AimSprite(CSpriteParticle& p) const {
    const float dx = m_targetPos.x - m_pos.x;
    const float dz = m_targetPos.z - m_pos.z;
    // The angle is wrapped to 0 to 360 and then mirrored: a target straight along +z gives 180 and
    // so heading 0, one along +x gives 90 and heading 90, one along -x gives 270, then -90, and so
    // heading 270.
    float a = std::atan2(dx, -dz) / quadfx::kPi * 180.0f;
    if (a < 0.0f) a += 360.0f;
    float heading = 180.0f - a;
    if (heading < 0.0f) heading += 360.0f;
    p.m_work[2].i = static_cast<int32_t>(heading);
    // Here the field holds units per frame, not updates per motion: 80 units on the ground over a
    // life of 16 give 5. A life of zero gives no speed instead of a division by zero.
    p.m_frameDelay = m_life > 0 ? SqrtF(dx * dx + dz * dz) / static_cast<float>(m_life) : 0.0f;
}

void CFlyingSpriteEffect::FlightStep(CSpriteParticle& p) {
    SetTarget(m_targetId);
    // The stored heading belongs to the world, so the camera's turn is taken off on each step to
    // keep the sprite pointing along its path while the view rotates.
    p.m_angle = static_cast<float>(p.m_work[2].i) - quadfx::CameraRotationDegrees();
    const C3dVector to = m_targetPos - m_pos;
    const float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // At the target already: the sprite stays where it is.
    if (d > 0.0f && std::isfinite(d)) {
        // Dividing by the distance first makes the added vector m_frameDelay units long. The
        // distance runs from the effect, not from the sprite, so it does not shrink as the sprite
        // gets closer.
        const float step = p.m_frameDelay / d;
        p.m_spriteOffset += C3dVector{to.x * step, to.y * step, to.z * step};
    }
    // Only x and z of the offset are used; the height stays 10 above the effect, as up is
    // negative.
    p.m_pos = {m_pos.x + p.m_spriteOffset.x, m_pos.y - 10.0f, m_pos.z + p.m_spriteOffset.z};
    if (m_frameCount > kFadeFromFrame) p.m_alpha -= kFadeStep;
}

void CSvgSpiritEffect::Init() {
    m_particle = spritefx::TakeSprite(*this, kFlyingFlags, 0);
    if (!m_particle) return;
    spritefx::LoadSprite(*m_particle, kSpiritStem);
    m_particle->m_spriteOffset = {};
    m_life = kFlightFrames;
    // Needs m_life set just before, because the speed is the distance divided by it.
    AimSprite(*m_particle);
    m_particle->m_age = 0;
}

void CSvgSpiritEffect::Update() {
    if (!m_particle) return;
    if (m_particle->m_age >= 0) FlightStep(*m_particle);
    ++m_particle->m_age;
}

void CSvgSpiritEffect::Render() {
    // Age 0 is left out because the first FlightStep, which sets the position, has not run yet.
    if (m_particle && m_particle->m_age > 0 && m_particle->m_age < m_life) m_particle->Render();
}

void CSvgSpiritEffect::ReleaseParticles() {
    if (m_particle) FreeParticle(m_particle);
    // With the pointer cleared, a second release frees nothing and IsAlive reports the end.
    m_particle = nullptr;
}

bool CSvgSpiritEffect::IsAlive() { return m_particle && m_particle->m_age < m_life; }

void CStemSpearEffect::Init() {
    for (int32_t i = 0; i < kSpears; ++i) {
        CSpriteParticle* p = spritefx::TakeSprite(*this, kFlyingFlags, i);
        if (!p) continue;
        spritefx::LoadSprite(*p, kSpearStem);
        p->m_spriteOffset = {};
        m_life = kFlightFrames;
        AimSprite(*p);
        // With a life of 16 the spears start at ages 0, -4, -8 and -12, so one sets off every four
        // frames.
        p->m_age = -(m_life / 4) * i;
        m_particles.push_back(p);
    }
}

void CStemSpearEffect::Update() {
    for (CSpriteParticle* p : m_particles) {
        if (p->m_age >= 0) FlightStep(*p);
        ++p->m_age;
    }
}

void CStemSpearEffect::Render() {
    for (CSpriteParticle* p : m_particles)
        if (p->m_age > 0 && p->m_age < m_life) p->Render();
}

void CStemSpearEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

bool CStemSpearEffect::IsAlive() {
    return std::any_of(m_particles.begin(), m_particles.end(),
                       [this](const CSpriteParticle* p) { return p->m_age < m_life; });
}

int32_t CMeteorEffect::SpreadForLevel(int32_t level) { return spritefx::LevelSquareSide(level, 1); }

void CMeteorEffect::Init() {
    switch (m_effectId) {
    case 1099:
    case 1111: StartCarrotShower(); break;
    case 1106:
    case 1112:
        if (CSpriteParticle* p = spritefx::TakeSprite(*this, kMeteorFlags, 0)) {
            // One id of each pair is the faint one with alpha 100: 1106 for the meteor, 1099 for
            // the carrots.
            SetupFalling(*p, kMeteorStem, m_effectId == 1106);
            m_particles.push_back(p);
        }
        m_shakeFrame = kImpactAge;
        break;
    default: break;
    }
    // IsAlive in this class goes by the sprites and does not read this value.
    m_life = kShowerLife;
}

void CMeteorEffect::StartCarrotShower() {
    m_spread = SpreadForLevel(m_param);
    const int32_t n = m_spread;
    const int32_t s = 5 * n;
    for (int32_t k = 0; k < 2 * n; ++k) {
        CSpriteParticle* p = spritefx::TakeSprite(*this, kMeteorFlags, k);
        if (!p) continue;
        // A spread of 3 gives a side of 15 and whole offsets from -7 to 7. With a spread of 0 the
        // loop makes no pass, so the remainder by zero is not reached.
        const int32_t x = ClientRand() % s - s / 2;
        const int32_t z = ClientRand() % s - s / 2;
        p->m_spriteOffset = {static_cast<float>(x), 0.0f, static_cast<float>(z)};
        // Whole division: for a spread of 3 the gap is 105 / 6 = 17 frames, and the six carrots
        // start at ages 0, -17, -34 and so on to -85.
        p->m_age = k * (-kShowerFrames / (2 * n));
        SetupFalling(*p, kCarrotStem, m_effectId == 1099);
        m_particles.push_back(p);
    }
    m_shakeFrame = kImpactAge;
}

void CMeteorEffect::Update() {
    for (CSpriteParticle* p : m_particles) {
        if (p->m_age >= 0) {
            p->m_pos = m_pos + p->m_spriteOffset;
            // Ages rise by one per update, so each sprite meets this frame once and a shower
            // shakes the view once per carrot.
            if (p->m_age == m_shakeFrame) {
                if (CGameMode* mode = GetEffectGameMode()) mode->SendMsg(CGameMode::MSG_SHAKE_VIEW, 0, 0, 0, 0);
            }
        }
        ++p->m_age;
    }
}

void CMeteorEffect::Render() {
    for (CSpriteParticle* p : m_particles)
        if (p->m_age >= 0) p->Render();
}

void CMeteorEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

bool CMeteorEffect::IsAlive() {
    return std::any_of(m_particles.begin(), m_particles.end(),
                       [](const CSpriteParticle* p) { return spritefx::SpriteLives(*p); });
}
