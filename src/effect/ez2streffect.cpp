#include "effect/ez2streffect.h"

#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "actor/gameactor.h"
#include "clientdata/optionbits.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectregistry.h"
#include "effect/ez2strparticle.h"
#include "effect/strplayback.h"

namespace {

// Ids that stay on their owner while it exists (besides the hats).
constexpr EffectIdRange kOwnerBoundIds[] = {{141, 141},   {998, 998},   {1119, 1119}, {1136, 1136}, {1139, 1139},
                                            {1221, 1221}, {1300, 1309}, {1362, 1362}, {1467, 1476}, {1599, 1599},
                                            {1611, 1616}};
// Played in a loop, one per owner.
constexpr EffectIdRange kUniqueLoopIds[] = {{1362, 1362}, {1412, 1412}, {1446, 1446},
                                            {1543, 1543}, {1599, 1599}, {1611, 1616}};
// Played in a loop.
constexpr EffectIdRange kLoopIds[] = {{998, 998},   {1090, 1090}, {1119, 1119}, {1136, 1136},
                                      {1139, 1139}, {1221, 1221}, {1244, 1253}};

constexpr int32_t kScreenTintEffectId = 1607;
constexpr int32_t kStartRenderFlags = 5;
constexpr float kRaisedPicture = -80.0f;  // the picture's lift when not on a head
constexpr float kTicksPerSecond = 60.0f;

}  // namespace

CEZ2STREffect::CEZ2STREffect() : CEffect(-1) {}

CEZ2STREffect::~CEZ2STREffect() = default;

bool CEZ2STREffect::IsOwnerBound() const { return IsHatEffect() || IsIdInRanges(kOwnerBoundIds, m_effectId); }

void CEZ2STREffect::SetDrawCallback(ParticleDrawCallback callback) {
    if (m_strParticle) m_strParticle->m_drawCallback = callback;
}

void CEZ2STREffect::Init() {
    // A new parameter or file name starts the effect again: the particle it
    // played goes back first.
    ReleaseParticles();
    CEZ2STRParticle* particle = AllocEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kStartRenderFlags);
    if (!particle) return;
    particle->m_ownerActorId = m_ownerId;
    if (IsHatEffect()) {
        m_unique = true;
        particle->m_loopForever = true;
        particle->m_adjustSizeWhenShrink = HatScriptFlag("IsAdjustSizeWhenShrinkState", HatIndex());
        m_adjustPositionWhenShrink = HatScriptFlag("IsAdjustPositionWhenShrinkState", HatIndex());
    }
    if (IsIdInRanges(kUniqueLoopIds, m_effectId)) {
        m_unique = true;
        particle->m_loopForever = true;
    }
    if (IsIdInRanges(kLoopIds, m_effectId)) particle->m_loopForever = true;
    MakeUnitQuad(particle->m_corners);
    m_strParticle = particle;
    GetStrFileName(particle, m_effectId);
}

void CEZ2STREffect::Update() {
    CEZ2STRParticle* particle = m_strParticle;
    if (!particle) return;
    particle->m_pos = m_pos;
    const bool onHead = PlaceOnHead(particle);
    if (onHead || m_effectId == kMapStrEffectId)
        particle->Step(0.0f, 0.0f, 0.0f);
    else
        particle->Step(0.0f, kRaisedPicture, 0.0f);
    ++particle->m_age;
}

void CEZ2STREffect::Render() {
    if (IsHatEffect()) {
        // A hat hides with its wearer.
        if (const CGameActor* owner = GetEffectOwnerActor(m_ownerId)) {
            if (IsOptionBit2(static_cast<uint32_t>(owner->m_optionWord)) || !owner->m_isVisible ||
                !owner->m_notHidden)
                return;
        }
    }
    if (!m_strParticle) return;
    if (m_effectId == kScreenTintEffectId) {
        const uint32_t alpha = std::min(kScreenTintLimit, (m_screenTint >> 24) + kScreenTintStep);
        m_screenTint = alpha << 24;
        if (g_renderer) FillRect2DBlended(0, 0, g_renderer->m_width, g_renderer->m_height, m_screenTint);
    }
    DrawStrParticle(m_strParticle);
}

void CEZ2STREffect::ReleaseParticles() {
    FreeParticle(m_strParticle);
    m_strParticle = nullptr;
}

bool CEZ2STREffect::IsAlive() {
    if (IsOwnerBound()) return IsOwnerPresent();
    const CEZ2STRParticle* particle = m_strParticle;
    // Without a particle there is nothing to play. A particle whose file is
    // missing keeps its life of 0 and draws nothing until its owner or the
    // manager removes it.
    if (!particle) return false;
    if (particle->m_life == 0.0f) return true;
    return particle->m_life * kTicksPerSecond > static_cast<float>(particle->m_age);
}

void CEZ2STREffect::AdvanceFraction(float fraction) {
    if (m_strParticle) m_strParticle->AdvanceFraction(fraction);
}

void CEZ2STREffect::SetEndFrame(float frames) {
    if (!m_strParticle) return;
    // A value from outside: NaN counts no frames, huge values stop at the int range.
    constexpr float kLimit = 2147483520.0f;
    m_strParticle->m_endCountdown = std::isnan(frames) ? 0 : static_cast<int32_t>(std::clamp(frames, -kLimit, kLimit));
}

void CEZ2STREffect::SetRepeatCount(int32_t count) {
    if (m_strParticle) m_strParticle->m_repeatsLeft = count - 1;
}

void CEZ2STREffect::SetStartDelay(int32_t milliseconds) {
    if (m_strParticle) m_strParticle->m_startDelay = milliseconds;
}

void CEZ2STREffect::SetRotation(float degrees) {
    if (m_strParticle) m_strParticle->m_rotationDeg = degrees;
}

void CEZ2STREffect::SetStrFileName(const std::string& name) {
    if (!m_strParticle) return;
    m_strFileName = name;
    Init();
}

void CEZ2STREffect::SetIntParam(int32_t flags) {
    if (m_strParticle) m_strParticle->m_renderFlags = flags;
}

void CEZ2STREffect::SetScale(float scale) {
    if (m_strParticle) m_strParticle->m_scaleFactor = scale;
}

void CEZ2STREffect::SetAlpha(float alpha) {
    if (m_strParticle) m_strParticle->m_alphaFactor = alpha;
}
