// The steps written around per-effect routines, and what effects ask of
// their owner: draw-mode bits, colours and the view's shake.
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectdurations.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "gamemode/gamemode.h"

namespace {

// The poisoned state's colour, which the trailing step of the paralysing
// sting puts on a poisoned player character.
constexpr uint32_t kHealthPoisoned = 0x1;
constexpr int32_t kStingStateFrom = 61;
constexpr int32_t kGlowRestartFrame = 99998;
constexpr int32_t kKnockBackStart = 5;
constexpr int32_t kKnockBackRiseEnd = 50;
constexpr float kKnockBackTop = -50.0f;
constexpr uint32_t kHaloBit = 0x8;
constexpr int64_t kMsgShowNumber = 88;
constexpr int64_t kMsgRemoveEffect = 109;
constexpr int64_t kPopupKind = 114;
constexpr int64_t kRemovedByEffect605 = 604;
constexpr int32_t kAttackingState = 2;
constexpr int32_t kFlyingKickState = 27;
constexpr int32_t kDodgeState = 37;
constexpr int32_t kPoseAction = 96;
constexpr uint32_t kPoseMs = 25;
// "effect\연주붕격.wav".
constexpr const char* kDrumBreakWave = "effect\\\xbf\xac\xc1\xd6\xba\xd8\xb0\xdd.wav";
constexpr int32_t kKickSpinFrames = 25;
constexpr uint32_t kKickSpinBit = 0x40;
constexpr int32_t kKickSpinTimeStart = 11;
constexpr int32_t kFireHitKind = 3;
// The great meteor's sounds: the meteors and the mines they set off.
struct KeyWave {
    int16_t frame;
    const char* file;
};
constexpr KeyWave kLordWaves[] = {
    {0, "effect\\wizard_meteo.wav"},   {0, "effect\\hunter_blastmine.wav"}, {10, "effect\\hunter_blastmine.wav"},
    {20, "effect\\wizard_meteo.wav"},  {50, "effect\\wizard_meteo.wav"},    {80, "effect\\wizard_meteo.wav"},
    {100, "effect\\wizard_meteo.wav"}, {130, "effect\\wizard_meteo.wav"},   {140, "effect\\wizard_meteo.wav"},
    {180, "effect\\wizard_meteo.wav"}, {200, "effect\\wizard_meteo.wav"},
};

void PlayStepWave(CTevEffect& effect, const EffectWave& wave) {
    if (wave.place == WavePlace::None || effect.m_frame < wave.frame) return;
    const int32_t since = effect.m_frame - wave.frame;
    if (wave.every > 0 ? since % wave.every != 0 || since / wave.every >= wave.times : since != 0) return;
    const float y = static_cast<float>(wave.y);
    switch (wave.place) {
    case WavePlace::WithCopy:
        tevroutines::FollowOwner(effect);
        effectprim::PlayPrimWave(wave.file, effect.m_pos.x, effect.m_pos.z, y);
        break;
    case WavePlace::NoCopy:
        effectprim::PlayPrimWave(wave.file, effect.m_pos.x, effect.m_pos.z, y);
        break;
    case WavePlace::ListenerWithCopy:
        tevroutines::FollowOwner(effect);
        effectprim::PlayListenerWave(wave.file, y);
        break;
    case WavePlace::Listener:
        effectprim::PlayListenerWave(wave.file, y);
        break;
    case WavePlace::KnockBack:
        tevroutines::FollowOwner(effect);
        effectprim::PlayListenerWave(wave.file, effect.m_frame <= kKnockBackRiseEnd
                                                    ? static_cast<float>(kKnockBackStart - effect.m_frame)
                                                    : kKnockBackTop);
        break;
    case WavePlace::None:
        break;
    }
}

void RunOwnerWindow(CTevEffect& effect, const OwnerWindow& window) {
    const int32_t frame = effect.m_frame;
    if (!effect.m_owner || window.last < 0 || frame < window.first || frame > window.last) return;
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        if (window.bits & bit) tevroutines::RequestDrawMode(effect, bit);
    if (window.pulseBits && window.period > 0 && frame % window.period < window.below)
        for (uint32_t bit = 1; bit != 0; bit <<= 1)
            if (window.pulseBits & bit) tevroutines::RequestDrawMode(effect, bit);
    const uint8_t* rgb = nullptr;
    uint8_t drawn[3] = {};
    switch (window.colour) {
    case OwnerColour::Random:
        // Drawn blue first, then green, then red.
        for (int32_t i = 2; i >= 0; --i) drawn[i] = static_cast<uint8_t>(effectprim::RandomFrom(256, 0));
        rgb = drawn;
        break;
    case OwnerColour::Fixed:
        rgb = window.even;
        break;
    case OwnerColour::EvenOdd:
        rgb = frame % 2 == 0 ? window.even : window.odd;
        break;
    case OwnerColour::None:
        break;
    }
    if (rgb) tevroutines::SetOwnerArgb(effect, -1, rgb[0], rgb[1], rgb[2]);
}

// A colour drawn anew: red, then green, then blue.
void RandomOwnerColour(CTevEffect& effect) {
    const int32_t red = effectprim::RandomFrom(255, 0);
    const int32_t green = effectprim::RandomFrom(255, 0);
    tevroutines::SetOwnerArgb(effect, -1, red, green, effectprim::RandomFrom(255, 0));
}

// The owner's facing grows by `degrees`, kept at most 360.
void TurnOwner(CTevEffect& effect, float degrees) {
    CAbleToMakeEffect* owner = effect.m_owner;
    if (!owner) return;
    owner->m_dirAngle += degrees;
    if (owner->m_dirAngle > 360.0f) owner->m_dirAngle -= 360.0f;
}

// The quickening turn: faster the longer it runs.
float QuickeningTurn(int32_t frame) {
    if (frame <= 15) return 12.0f;
    if (frame <= 30) return 18.0f;
    if (frame <= 40) return 24.0f;
    return 48.0f;
}

// The whirl: up to full speed and back down, then still.
float WhirlTurn(int32_t frame) {
    const struct {
        int32_t last;
        float degrees;
    } steps[] = {{7, 12.0f}, {15, 18.0f}, {20, 24.0f}, {25, 48.0f}, {32, 24.0f}, {37, 18.0f}, {45, 12.0f}};
    for (const auto& step : steps)
        if (frame <= step.last) return step.degrees;
    return 0.0f;
}

// A number 1 floating over the owner in the colour.
void NumberPopup(CTevEffect& effect, uint32_t colour) {
    if (effect.m_owner)
        effect.m_owner->SendMsg(nullptr, kMsgShowNumber, 1, static_cast<int64_t>(colour), kPopupKind, 0);
}

// The owner steps into a scripted pose: its state and its action override.
void StrikePose(CTevEffect& effect, int32_t state, int32_t motion) {
    auto* actor = dynamic_cast<CGameActor*>(effect.m_owner);
    if (!actor) return;
    actor->m_state = state;
    actor->SetActionOverride(kPoseAction, motion, motion, kPoseAction, motion, 1, kPoseMs, 0);
}

// The steps of a few rows that no table column says, before the routine
// calls and after them.
void RunRowLead(CTevEffect& effect) {
    const int32_t frame = effect.m_frame;
    switch (effect.m_effectId) {
    case 49:
        // A fire hit sound, one of two by lot.
        if (frame == 0)
            if (const CClientData* data = InstanceCClientData())
                tevroutines::PlayEffectWave(effect, data->GetElementHitSound(kFireHitKind));
        break;
    case 90:
        for (const KeyWave& wave : kLordWaves)
            if (wave.frame == frame) tevroutines::PlayEffectWave(effect, wave.file);
        if (frame >= 50 && frame < 300 && frame % 50 == 0) tevroutines::ShakeView();
        break;
    case 95:
        // Now and then only.
        if (frame == 0 && effectprim::RandomFrom(12, 0) == 0)
            effectprim::PlayPrimWave("effect\\wizard_quagmire.wav", effect.m_pos.x, effect.m_pos.z, -100.0f);
        break;
    case 92:
        if (frame == 40) tevroutines::ShakeView();
        break;
    case 668:
        // After the dragon-fear sound and before the animation step.
        if (frame == 1) tevroutines::ShakeView();
        break;
    case 183:
        if (frame == 0) tevroutines::ProcessEffect1(effect, 1);
        if (frame == 3 || frame == 7 || frame == 9) tevroutines::ShakeView(1);
        break;
    case 185:
        // The animation stands at the target: the owner stands there for
        // the step and goes back after it.
        if (CAbleToMakeEffect* owner = effect.m_owner) {
            effect.m_targetPos2 = owner->m_pos;
            owner->m_pos = effect.m_targetPos;
        }
        break;
    case 218:
        if (frame == 0) tevroutines::LaunchPrim13(effect, 2.0f, 50);
        break;
    case 219:
        if (frame == 30) tevroutines::LaunchPrim13(effect, 1.9f, 30);
        break;
    case 392:
        // The guard's halo and a grey and white flicker for a second.
        if (frame < 30) {
            tevroutines::RequestDrawMode(effect, kHaloBit);
            const int32_t shade = frame % 6 < 3 ? 100 : 250;
            tevroutines::SetOwnerArgb(effect, -1, shade, shade, shade);
        }
        break;
    case 537:
        if (frame == 5) tevroutines::ShakeView();
        break;
    case 804:
    case 970:
    case 971:
    case 972:
    case 973:
        if (frame % 40 == 0 && frame <= 80) tevroutines::ShakeView();
        break;
    default:
        break;
    }
}

void RunRowTrail(CTevEffect& effect) {
    const int32_t frame = effect.m_frame;
    auto* actor = dynamic_cast<CGameActor*>(effect.m_owner);
    switch (effect.m_effectId) {
    case 185:
        if (effect.m_owner) effect.m_owner->m_pos = effect.m_targetPos2;
        break;
    case 387:
        if (frame == 30) tevroutines::ShakeView();
        if (frame >= 30 && frame <= 54) TurnOwner(effect, 30.0f);
        break;
    case 435:
    case 1365:
        if (frame <= 47) TurnOwner(effect, 30.0f);
        break;
    case 459:
        if (frame <= 50) TurnOwner(effect, 14.0f);
        break;
    case 457:
        if (frame == 5) StrikePose(effect, kFlyingKickState, 5);
        if (frame == 35 && actor && actor->m_state == kFlyingKickState) actor->m_state = kAttackingState;
        break;
    case 463:
        if (frame == 15) StrikePose(effect, kDodgeState, 2);
        break;
    case 501:
        if (actor && actor->m_state == 0) TurnOwner(effect, QuickeningTurn(frame));
        break;
    case 775:
        if (actor && (actor->m_state == 0 || actor->m_state == kAttackingState))
            TurnOwner(effect, QuickeningTurn(frame));
        break;
    case 1195:
        if (actor && actor->m_notHidden && actor->m_state == 0) TurnOwner(effect, QuickeningTurn(frame));
        break;
    case 890:
        TurnOwner(effect, WhirlTurn(frame));
        break;
    case 303:
    case 512:
    case 835:
        // The shake, then the sound (not 835's), after the calls.
        if (frame != 44) break;
        tevroutines::ShakeView();
        if (effect.m_effectId != 835) {
            tevroutines::FollowOwner(effect);
            tevroutines::PlayEffectWave(effect, kDrumBreakWave);
        }
        break;
    case 563:
        if (frame <= 99 && frame % 5 == 0) tevroutines::ShakeView();
        break;
    case 379:
        // A blue that fades to full over 200 frames.
        if (frame <= 200) tevroutines::SetOwnerArgb(effect, -1, 205 - frame, 205 - frame, 255);
        break;
    case 380:
        // A crash, then a colour drawn anew every frame up to 60.
        if (frame == 30) tevroutines::ShakeView();
        if (frame >= 30 && frame <= 60) RandomOwnerColour(effect);
        break;
    case 401:
        // The napalm beats: a blast on each of the sound's frames.
        if (frame >= 20 && frame <= 60 && frame % 10 == 0) tevroutines::ProcessEffect1(effect, 0);
        break;
    case 403:
        // A colour drawn anew every frame up to 60: red, then green, then blue.
        if (frame <= 60) RandomOwnerColour(effect);
        break;
    case 383:
    case 1207:
    case 1208:
        // A halo and a blue that lightens back over frames 50 to 80.
        if (frame < 50 || frame > 80) break;
        tevroutines::RequestDrawMode(effect, kHaloBit);
        tevroutines::SetOwnerArgb(effect, -1, 2 * (125 - frame), 2 * (125 - frame), 250);
        break;
    case 666:
        if (frame % 35 == 0 && frame <= 70) tevroutines::ShakeView();
        break;
    case 605:
        // Takes the owner's effect 604 away.
        if (frame == 0 && effect.m_owner) effect.m_owner->SendMsg(nullptr, kMsgRemoveEffect, kRemovedByEffect605);
        break;
    case 652:
    case 653:
        if (frame == 0) NumberPopup(effect, 0xFFFF0000u);
        break;
    case 654:
        if (frame == 0) NumberPopup(effect, 0xFFFF00FFu);
        break;
    case 812: {
        // A poisoned player character shows the poisoned state's colour
        // once the flashes are over; that colour is the state's, not the
        // effect's, and stays when the effect ends.
        if (frame < kStingStateFrom || !actor || !dynamic_cast<CPc*>(actor)) break;
        if (!(static_cast<uint32_t>(actor->m_healthState) & kHealthPoisoned)) break;
        actor->m_colorLocked = 1;
        actor->SetArgb(-1, 255, 128, 255);
        break;
    }
    default:
        break;
    }
}

void WriteDrawParam(CAbleToMakeEffect& owner, DrawParam param, int32_t value) {
    // The bytes keep the low 8 bits, the time the low 16.
    const auto byte = static_cast<uint8_t>(value & 0xFF);
    switch (param) {
    case DrawParam::LevelA: owner.m_scalePulseCounter = byte; break;
    case DrawParam::LevelB: owner.m_shrinkPulseCounter = byte; break;
    case DrawParam::LevelC: owner.m_doubleGlowAlpha = byte; break;
    case DrawParam::LevelD: owner.m_tintStep = byte; break;
    case DrawParam::LevelE: owner.m_drawModeLevelE = byte; break;
    case DrawParam::Time: owner.m_effectStep = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); break;
    case DrawParam::None: break;
    }
}

}  // namespace

namespace tevroutines {

void RunDrawModeStep(CTevEffect& effect, const DrawModeStep& step) {
    // The endless glow counts its frames again long before its duration.
    if (step.id == 421 && effect.m_frame >= kGlowRestartFrame) effect.m_frame = 0;
    PlayStepWave(effect, step.wave);
    CAbleToMakeEffect* owner = effect.m_owner;
    if (!owner) return;
    const int32_t frame = effect.m_frame;
    const bool inWindow = frame >= step.first && frame <= step.last && (step.period <= 1 || frame % step.period == 0) &&
                          (!step.belowDuration || frame < effect.GetDuration());
    bool taken = false;
    if (inWindow && step.always) {
        owner->m_renderFlags |= step.bit;
        taken = true;
    } else if (inWindow) {
        taken = RequestDrawMode(effect, step.bit);
    }
    if (taken) {
        for (const DrawParamSpan& span : step.spans) {
            if (span.div == 0 || frame < span.from || frame > span.to) continue;
            WriteDrawParam(*owner, step.param, (span.mul * frame + span.add) / span.div);
            break;
        }
    }
    // The spinning kick asks for its spin besides, early on.
    if (step.id == 446 && frame < kKickSpinFrames && RequestDrawMode(effect, kKickSpinBit))
        WriteDrawParam(*owner, DrawParam::Time, frame + kKickSpinTimeStart);
}

bool RequestDrawMode(CTevEffect& effect, uint32_t bit) {
    CAbleToMakeEffect* owner = effect.m_owner;
    if (!owner || (owner->m_renderFlags & bit)) return false;
    owner->m_renderFlags |= bit;
    return true;
}

void SetOwnerArgb(CTevEffect& effect, int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    // The colour stays on the owner after the effect; nothing puts it back.
    if (CAbleToMakeEffect* owner = effect.m_owner) owner->SetArgb(alpha, red, green, blue);
}

void ShakeView(intptr_t code) {
    if (CGameMode* mode = GetEffectGameMode()) mode->SendMsg(CGameMode::MSG_SHAKE_VIEW, code);
}

}  // namespace tevroutines

bool CTevEffect::RunAroundStep(const AroundStep& step) {
    if (step.followsOwner) tevroutines::FollowOwner(*this);
    // Looping rows start their count over before they reach the duration
    // of their id.
    if ((m_effectId == 1122 || m_effectId == 1131) && m_frame >= GetEffectDuration(m_effectId) - 1) m_frame = 0;
    if (!step.wavesAfterCalls)
        for (const EffectWave& wave : step.waves) PlayStepWave(*this, wave);
    RunRowLead(*this);
    if (step.order == StepOrder::OwnerFirst) RunOwnerWindow(*this, step.owner);
    if (const DrawModeStep* mode = FindDrawModeStep(m_effectId)) tevroutines::RunDrawModeStep(*this, *mode);
    bool result = true;
    for (int32_t round = 0; round < step.rounds; ++round) {
        for (const EffectCall& call : step.calls) {
            if (call.onFrame >= 0 && m_frame != call.onFrame) continue;
            int32_t count = call.byLevelModulo ? m_level : call.calls;
            if (call.reducedCalls && IsMinEffectMode()) count = call.reducedCalls;
            for (int32_t n = 0; n < count; ++n) {
                int32_t arg = call.args[0] + n * call.argStep;
                if (call.byLevelModulo) arg %= call.byLevelModulo;
                result = RunEffectRoutine(call.routine, arg, call.args[1], call.texts ? call.texts[n] : call.text,
                                          call.args[2], call.args[3]);
            }
        }
    }
    if (step.wavesAfterCalls)
        for (const EffectWave& wave : step.waves) PlayStepWave(*this, wave);
    if (step.order == StepOrder::CallsFirst) RunOwnerWindow(*this, step.owner);
    RunRowTrail(*this);
    return step.falseEnds ? result : true;
}
