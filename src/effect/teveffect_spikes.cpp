// The ground spikes of ice and stone: bursts around the owner, walls, a
// field with a camera shake, and lines of spikes that run from the owner to
// its target (effect ids 27, 28, 74, 79, 123, 132 and 142). Every spike is a
// shard primitive that shoots out of the ground and stops.
#include <algorithm>
#include <cstdio>

#include "3dlib/trig.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "gamemode/gamemode.h"

using effectprim::RandomFrom;

namespace {

// Sets up and runs seven ground-spike effects. LaunchSpike makes one shard with shared defaults,
// and each routine then overwrites the fields its pattern needs, so changes have to come after the
// launch. The bursts, walls and field make their spikes while m_frame is 0 and launch nothing on
// later frames. The two running lines launch from call to call instead: AimLineAtTarget stores one
// step in m_targetPos2, m_stepVec carries the head along, and m_counter, once set, ends the
// launching.
constexpr const char* kIce = "effect\\ice.tga";
constexpr const char* kStone = "effect\\stone.bmp";
constexpr const char* kEarthSpikeWave = "effect\\wizard_earthspike.wav";
// A line of spikes stops once its head is this near the target.
constexpr float kLineEndDistance = 2.5f;
constexpr int32_t kTintedLine = 3;

}  // namespace

namespace tevroutines {

// Returns null when Launch gives no primitive, so callers test the result first. A caller that
// changes the speed must also set the acceleration, and one that changes the angle must build both
// matrices again, since both are worked out here.
CEffectPrim* LaunchSpike(CTevEffect& effect, int32_t life, float pitch, const char* texture) {
    CEffectPrim* spike = Launch(effect, 9);
    if (!spike) return nullptr;
    spike->m_lifeFrames = life;
    spike->m_flags |= 1;
    spike->m_angle = static_cast<float>(RandomFrom(360, 0));
    spike->m_pitch = pitch;
    spike->HeadingXThenY(spike->m_pitch, spike->m_angle);
    spike->m_drawMatrix = spike->m_moveMatrix;
    spike->m_moveSpeed = 3.0f;
    // With a life of 40 this is -3 / 40 * 2 = -0.15, which uses up the speed of 3 in 20 frames,
    // half the life. A life of 0 is kept out of the division.
    if (life != 0) spike->m_moveAccel = -spike->m_moveSpeed / static_cast<float>(life) * 2.0f;
    // Leaves the last ten frames for the fade: a life of 40 gives frame 30.
    spike->m_fadeOutFrame = life - 10;
    spike->SetPrimTexture(texture);
    return spike;
}

void ProcessEffect28(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_FrostDiver2.wav");
    for (int i = 0; i < 8; ++i) {
        CEffectPrim* spike = LaunchSpike(effect, 40, static_cast<float>(RandomFrom(20, 80)), kIce);
        if (!spike) continue;
        const int32_t b = RandomFrom(360, 0);
        const float m = static_cast<float>(RandomFrom(4, 1)) / 10.0f;
        // Negative y is up (kStrAnchorDy is -80 for 80 above the owner), so 30 starts the spike
        // below the ground. Sine and cosine place it on a small circle: b = 90 and m = 0.3 give x
        // = 0.3 and z = 0.
        spike->m_anchorOffset = {SinDeg(b) * m, 30.0f, -CosDeg(b) * m};
        spike->m_size = Hundredths(RandomFrom(250, 100));
        spike->m_length = static_cast<float>(RandomFrom(100, 200)) / 10.0f;
        spike->m_stopFrame = 20;
        spike->m_alpha = 200.0f;
    }
}

void ProcessEffect74(CTevEffect& effect, const char* texture) {
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\wizard_icewall.wav");
    // Set before the loop because the launches take it as their life; the fade then begins at
    // frame 9989.
    effect.m_duration = 9999;
    for (const int32_t i : {-2, 0, 2}) {
        CEffectPrim* spike = LaunchSpike(effect, effect.m_duration, static_cast<float>(RandomFrom(6, 87)), texture);
        if (!spike) continue;
        const int32_t b = RandomFrom(360, 0);
        // Only z varies: i = 0 stays in the middle, while i = 2 with b = 60 lands at z = -1.
        spike->m_anchorOffset = {0.0f, 30.0f, -static_cast<float>(i) * CosDeg(b)};
        spike->m_size = 2.5f;
        spike->m_length = static_cast<float>(RandomFrom(100, 300)) / 10.0f;
        spike->m_stopFrame = 20;
        spike->m_alpha = 200.0f;
        // A life of 9999 makes LaunchSpike's braking only about -0.0006; this -0.15 uses up the
        // speed by the stop frame 20.
        spike->m_moveAccel = -spike->m_moveSpeed / 40.0f * 2.0f;  // the wall's own, not the life's
    }
}

void ProcessEffect132(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    effect.m_duration = 1000;
    const C3dVector offsets[3] = {{0.0f, 40.0f, -12.0f}, {12.0f, 40.0f, 6.0f}, {-12.0f, 40.0f, 6.0f}};
    for (int32_t i = 0; i < 3; ++i) {
        CEffectPrim* spike = LaunchSpike(effect, 1000, 75.0f, kStone);
        if (!spike) continue;
        spike->m_primRenderFlags |= 0x200;
        spike->m_anchorOffset = offsets[i];
        spike->m_size = 0.9f;
        spike->m_length = 25.0f;
        // The angles 720, 600 and 480 are whole turns plus 0, 240 and 120 degrees, so the three
        // lean a third of a turn apart. LaunchSpike built its matrices from a random angle, hence
        // the rebuild below.
        spike->m_angle = static_cast<float>(720 - 120 * i);
        spike->HeadingXThenY(spike->m_pitch, spike->m_angle);
        spike->m_drawMatrix = spike->m_moveMatrix;
        spike->m_moveSpeed = 3.5f;
        spike->m_moveAccel = 0.001f;
        spike->m_stopFrame = 10;
    }
}

void ProcessEffect142(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, kEarthSpikeWave);
    ShakeView(0);
    // Lengthened once, on frame 0, and before the loop, which derives each spike's life from the
    // new value.
    effect.m_duration += 50;
    // Two loops over five values, -10 to 10, make a grid of 25 places 5 units apart.
    for (int32_t i = -10; i <= 10; i += 5) {
        for (int32_t o = -10; o <= 10; o += 5) {
            const int32_t life = effect.m_duration - 10 + RandomFrom(30, 0);
            CEffectPrim* spike = LaunchSpike(effect, life, static_cast<float>(RandomFrom(20, 80)), kStone);
            if (!spike) continue;
            spike->m_flags = 1 | 2;
            spike->m_anchorOffset = {static_cast<float>(o), 10.0f, static_cast<float>(i)};
            spike->m_size = Hundredths(RandomFrom(50, 300));
            spike->m_length = static_cast<float>(RandomFrom(60, 1)) / 10.0f + 9.0f;
            spike->m_nextVelocity.y = -1.0f;
            spike->m_nextAcceleration.y = -0.01f;
            spike->m_moveSpeed = 1.0f;
            spike->m_moveAccel = 0.01f;
            spike->m_changeFrame = 11;
            spike->m_nextMoveSpeed = -1.2f;
            spike->m_nextMoveAccel = 0.0f;
            spike->m_stopFrame = 14;
            spike->m_fadeOutFrame = -1;  // the field keeps its spikes to the end
        }
    }
}

void ProcessEffect79(CTevEffect& effect, int32_t variant) {
    if (effect.m_frame != 0) return;
    const char* texture = kStone;
    if (variant == 2) {
        char wave[40];
        std::snprintf(wave, sizeof wave, "effect\\EF_IceArrow%d.wav", RandomFrom(3, 1));
        PlayEffectWave(effect, wave);
        texture = kIce;
    } else {
        PlayEffectWave(effect, kEarthSpikeWave);
    }
    // The short jolt already shakes with the amplitudes 1.0, 0.24 and 0.2.
    // The game mode's message 135 sets the camera's latitude, rotation and
    // distance from its three floats, so sending those amplitudes through it
    // would throw the camera to a latitude of 1 and a distance of 0.2.
    ShakeView(1);
    if (CEffectPrim* centre = LaunchSpike(effect, 240, static_cast<float>(RandomFrom(20, 80)), texture)) {
        centre->m_flags = 1 | 2;
        centre->m_anchorOffset = {0.0f, 10.0f, 0.0f};
        centre->m_size = Hundredths(RandomFrom(50, 300));
        centre->m_length = 18.0f;
        centre->m_moveSpeed = 1.0f;
        centre->m_moveAccel = 0.01f;
        centre->m_alpha = 250.0f;
        centre->m_stopFrame = 15;
        centre->m_changeFrame = 12;
        centre->m_nextMoveSpeed = -1.2f;
        centre->m_nextMoveAccel = 0.0f;
    }
    for (int32_t s = 60; s <= 360; s += 60) {
        CEffectPrim* spike = LaunchSpike(effect, 240, 100.0f, texture);
        if (!spike) continue;
        const int32_t b = RandomFrom(360, 0);
        spike->m_anchorOffset = {SinDeg(b) * 3.5f, 20.0f, -CosDeg(b) * 3.5f};
        spike->m_size = Hundredths(RandomFrom(100, 400));
        spike->m_length = 20.0f;
        // The base climbs from 0 to 300 as s goes from 60 to 360, and the random part widens with
        // s. The cap holds the sum at 360: s = 360 with a draw of 100 would give 400.
        spike->m_angle = static_cast<float>(std::min(s - 60 + RandomFrom(s, 0), 360));
        spike->HeadingXThenY(spike->m_pitch, spike->m_angle);
        spike->m_drawMatrix = spike->m_moveMatrix;
        spike->m_moveSpeed = 1.5f;
        spike->m_moveAccel = 0.0f;
        spike->m_alpha = 250.0f;
        spike->m_stopFrame = 2;
    }
}

// m_targetPos must by now be a point in the same space as m_pos. The step is 2 units long and lies
// against the run, so the routines subtract it to move the head on.
void AimLineAtTarget(CTevEffect& effect) {
    effect.TurnTo(effect.m_targetPos.x, effect.m_targetPos.z);
    effect.m_targetPos2 = effectprim::RotationY(-effect.m_dirAngle).TransformPoint({0.0f, 0.0f, 2.0f});
}

void ProcessEffect27(CTevEffect& effect, int32_t variant) {
    if (IsMinEffectMode()) return;
    if (effect.m_frame == 0) {
        AimLineAtTarget(effect);
        // The head starts 5 units back along the line (2.5 steps of 2).
        effect.m_stepVec = {-2.5f * effect.m_targetPos2.x, -2.5f * effect.m_targetPos2.y, -2.5f * effect.m_targetPos2.z};
    }
    if (effect.m_counter != 0) return;
    const C3dVector head = effectprim::Plus(effect.m_pos, effect.m_stepVec);
    // Marks the end but still lets this call launch its spike, so the last one stands near the
    // target; the next call returns above.
    if (effectprim::GroundDistance(head, effect.m_targetPos) <= kLineEndDistance) effect.m_counter = 1;
    if (CEffectPrim* spike = LaunchSpike(effect, 40, static_cast<float>(RandomFrom(30, 75)), kIce)) {
        spike->m_images[0].marks[0] = static_cast<int8_t>(variant == kTintedLine ? 3 : 0);
        const int32_t b = RandomFrom(360, 0);
        const float m = static_cast<float>(RandomFrom(10, 5)) / 10.0f;
        spike->m_anchorOffset = {SinDeg(b) * m + effect.m_stepVec.x, 30.0f + effect.m_stepVec.y, -CosDeg(b) * m + effect.m_stepVec.z};
        spike->m_size = Hundredths(RandomFrom(40, 60));
        spike->m_length = static_cast<float>(RandomFrom(30, 150)) / 10.0f;
        spike->m_stopFrame = 20;
    }
    // Moves the head on for the next call: its distance from m_pos goes 5, 7, 9.
    effect.m_stepVec = {effect.m_stepVec.x - effect.m_targetPos2.x, effect.m_stepVec.y - effect.m_targetPos2.y, effect.m_stepVec.z - effect.m_targetPos2.z};
}

void ProcessEffect123(CTevEffect& effect) {
    if (effect.m_frame == 0) {
        PlayEffectWave(effect, "effect\\EF_FrostDiver.wav");
        AimLineAtTarget(effect);
        effect.m_stepVec = {effect.m_stepVec.x - effect.m_targetPos2.x, effect.m_stepVec.y - effect.m_targetPos2.y, effect.m_stepVec.z - effect.m_targetPos2.z};
    }
    if (effect.m_counter != 0) return;
    // Spikes come on frames 0, 3, 6 and so on, while the step below runs on each frame until the
    // end, so they stand 6 units apart.
    if (effect.m_frame % 3 == 0) {
        const C3dVector head = effectprim::Plus(effect.m_pos, effect.m_stepVec);
        if (effectprim::GroundDistance(head, effect.m_targetPos) <= kLineEndDistance) effect.m_counter = 1;
        if (CEffectPrim* spike = LaunchSpike(effect, 40, static_cast<float>(RandomFrom(30, 75)), kStone)) {
            spike->m_anchorOffset = {effect.m_stepVec.x, 20.0f + effect.m_stepVec.y, effect.m_stepVec.z};
            spike->m_size = Hundredths(RandomFrom(40, 60));
            spike->m_length = 10.0f;
            spike->m_stopFrame = 6;
        }
    }
    effect.m_stepVec = {effect.m_stepVec.x - effect.m_targetPos2.x, effect.m_stepVec.y - effect.m_targetPos2.y, effect.m_stepVec.z - effect.m_targetPos2.z};
}

}  // namespace tevroutines
