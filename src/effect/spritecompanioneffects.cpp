/*
 * Keeps animated sprites close to the effect's position: one held just below it, one circling it,
 * and three that circle and bob. Init takes the sprites from the pool into m_particles, Update
 * moves them and counts their age, Render draws them and ReleaseParticles gives them back. The
 * circling kinds keep their angles in m_work and, being in still mode, choose the motion
 * themselves by writing m_frame from that angle and the camera's turn.
 */
#include "effect/spritecompanioneffects.h"

#include "3dlib/trig.h"
#include "effect/quadeffect.h"
#include "effect/spritefx.h"
#include "gamemode/gamemode.h"

namespace {

constexpr const char* kRootTwistStem = SPRITEFX_FOLDER "su_sv_roottwist\\su_sv_roottwist";
constexpr const char* kRootTwistWave = "effect\\su_roottwist.wav";
constexpr const char* kTunaStem = SPRITEFX_FOLDER "su_tunaparty\\su_tunaparty";
constexpr const char* kMableStems[3] = {
    SPRITEFX_FOLDER "su_spritemable\\su_spritemable_green",
    SPRITEFX_FOLDER "su_spritemable\\su_spritemable_red",
    SPRITEFX_FOLDER "su_spritemable\\su_spritemable_blue",
};
constexpr int32_t kCompanionLife = 9999;
constexpr float kThirdOfATurn = 2.0943947f;
// Option 237 of the game mode's switches: the spirit display.
constexpr size_t kSpiritSwitch = 2;

}  // namespace

void CRootTwistEffect::Init() {
    if (CSpriteParticle* p = spritefx::TakeSprite(*this, 257, 0)) {
        spritefx::LoadSprite(*p, kRootTwistStem);
        p->m_flags |= CParticle::kLayerColourFlag;
        // The sprite's own Render steps to the next motion at ages 8, 16, 24 and so on.
        p->m_frameDelay = 8.0f;
        p->m_depthBias = 0.00015f;
        m_particles.push_back(p);
    }
    m_life = kCompanionLife;
}

void CRootTwistEffect::Update() {
    for (CSpriteParticle* p : m_particles) {
        // Smaller y is higher, so adding 3 puts the sprite below the effect's position.
        p->m_pos = m_pos + C3dVector{0.0f, 3.0f, 0.0f};
        ++p->m_age;
    }
}

void CRootTwistEffect::Render() {
    for (CSpriteParticle* p : m_particles) p->Render();
}

void CRootTwistEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

void CRootTwistEffect::PlaySound() {
    if (m_effectId == kEffectId) spritefx::QueueStartWave(*this, kRootTwistWave);
}

void CTunaPartyEffect::Init() {
    if (CSpriteParticle* p = spritefx::TakeSprite(*this, 257, 1)) {
        spritefx::LoadSprite(*p, kTunaStem);
        p->m_work[3].f = 0.0f;
        p->m_playMode = CSpriteParticle::PLAY_STILL;
        m_life = kCompanionLife;
        m_particles.push_back(p);
    }
}

int32_t CTunaPartyEffect::DirectionIndex(float screenDegrees) {
    // Truncated toward zero: the bin of index 0 spans 90 degrees.
    auto index = static_cast<int32_t>((screenDegrees - 157.5f) / 45.0f);
    // Headings below 112.5 can come out negative and wrap to the top bins: 90 gives -1.5, cut to
    // -1, then 7; 0 gives -3.5, cut to -3, then 5.
    if (index < 0) index += 8;
    return index;
}

void CTunaPartyEffect::Update() {
    for (CSpriteParticle* p : m_particles) {
        const float phase = p->m_work[3].f + 0.05f;
        p->m_work[3].f = phase;
        p->m_pos = {m_pos.x + SinRad(phase) * 10.0f, m_pos.y - 10.0f, m_pos.z + CosRad(phase) * 10.0f};
        float d = phase / quadfx::kPi * 180.0f;
        // The phase only grows, so whole turns come off first: 800 becomes 80. One turn added
        // below is then enough as long as the camera's rotation is at most 360.
        if (d > 360.0f) d -= 360.0f * static_cast<float>(static_cast<int32_t>(d / 360.0f));
        d -= quadfx::CameraRotationDegrees();
        if (d < 0.0f) d += 360.0f;
        p->m_frame = DirectionIndex(d);
        ++p->m_age;
    }
}

void CTunaPartyEffect::Render() {
    for (CSpriteParticle* p : m_particles) p->Render();
}

void CTunaPartyEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

void CSpriteMableEffect::Init() {
    for (int32_t i = 0; i < 3; ++i) {
        CSpriteParticle* p = spritefx::TakeSprite(*this, 1, i);
        if (!p) continue;
        p->m_size = 0.3f;
        p->m_alpha = 200;
        // Starts at 0, 120 or 240 degrees. The loop index fixes both angle and picture, so a
        // sprite the pool cannot give leaves a gap and the others keep their places.
        p->m_work[3].f = static_cast<float>(i) * kThirdOfATurn;
        p->m_work[4].f = 0.0f;
        p->m_playMode = CSpriteParticle::PLAY_STILL;
        spritefx::LoadSprite(*p, kMableStems[i]);
        m_life = kCompanionLife;
        m_particles.push_back(p);
    }
}

int32_t CSpriteMableEffect::DirectionIndex(int32_t screenDegrees) {
    // The division cuts toward zero, so 46 to 104 all give 0; 45 gives -1 and becomes 11, 0 gives
    // -2 and becomes 10.
    int32_t index = (screenDegrees - 75) / 30;
    if (index < 0) index += 12;
    return index;
}

bool CSpriteMableEffect::SpiritsShown() {
    const CGameMode* mode = GetEffectGameMode();
    return mode && mode->m_displaySwitches[kSpiritSwitch] != 0;
}

void CSpriteMableEffect::Update() {
    for (CSpriteParticle* p : m_particles) {
        const float orbit = p->m_work[3].f + 0.02f;
        const float bob = p->m_work[4].f + 0.05f;
        p->m_work[3].f = orbit;
        p->m_work[4].f = bob;
        p->m_pos = {m_pos.x + SinRad(orbit) * 6.0f, m_pos.y + SinRad(bob) * 3.0f - 6.0f,
                    m_pos.z + CosRad(orbit) * 6.0f};
        const int32_t a = static_cast<int32_t>(orbit / quadfx::kPi * 180.0f) % 360;
        int32_t d = static_cast<int32_t>(static_cast<float>(a) - quadfx::CameraRotationDegrees());
        if (d < 0) d += 360;
        p->m_frame = DirectionIndex(d);
        ++p->m_age;
    }
}

void CSpriteMableEffect::Render() {
    // Update goes on while they are hidden, so they reappear further along their paths.
    if (!SpiritsShown()) return;
    for (CSpriteParticle* p : m_particles) p->Render();
}

void CSpriteMableEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }
