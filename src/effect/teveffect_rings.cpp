// The rings, walls and auras on the owner: ground rings, columns of light
// with rising motes, blessing and heal auras, feathers and green rings,
// square walls of light, a blast of rings and the plain rising panels
// (effect ids 6, 7, 9, 13, 14, 42, 73, 114, 115, 119, 137, 138 and 170).
#include "3dlib/trig.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

constexpr const char* kRingYellow = "effect\\ring_yellow.tga";
constexpr const char* kHealWave = "_heal_effect.wav";
// "이팩트\particle6" and "이팩트\축복" (effects folder, blessing).
constexpr const char* kParticle6 = "\xc0\xcc\xc6\xd1\xc6\xae\\particle6";
constexpr const char* kBlessingSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\\xc3\xe0\xba\xb9";
constexpr int32_t kEndlessWall = 9999;
constexpr int32_t kBlastEnd = 300;

int32_t FadeAt(int32_t life, int32_t n) { return life - life / n; }

// The blue ring colour with the alpha rising to `ceiling` over 30 frames.
void BlueRing(CEffectPrim& prim, float ceiling) {
    prim.m_red = 32;
    prim.m_green = 176;
    prim.m_blue = 232;
    prim.m_alpha = 0.0f;
    prim.m_alphaMax = ceiling;
    prim.m_alphaSpeed = ceiling / 30.0f;
}

struct WallLook {
    int32_t effectId;
    float near, far;  // d of the first and the second strip of each pair
    float width[2];
    float length;
    const char* texture;
};
constexpr WallLook kWalls[] = {
    {137, 2.5f, 2.5f, {2.5f, 2.5f}, 15.0f, "effect\\magic_green.tga"},
    {114, 5.0f, 5.0f, {5.0f, 5.0f}, 15.0f, "effect\\magic_violet.tga"},
    {13, 2.6f, 3.0f, {3.0f, 2.6f}, 40.0f, tevroutines::kRingBlue},
};
constexpr int32_t kGlassWall = 13;
constexpr int32_t kGreenWall = 137;

}  // namespace

namespace tevroutines {

void LaunchRisingMote(CTevEffect& effect, int32_t life, const char* sprite) {
    CEffectPrim* mote = Launch(effect, 7);
    if (!mote) return;
    mote->m_radius = 3.0f;
    mote->m_lifeFrames = life;
    mote->m_angle = static_cast<float>(RandomFrom(360, 0));
    mote->m_riseSpeed = -1.2f;
    mote->m_riseAccel = mote->m_riseSpeed / static_cast<float>(life) / -1.5f;
    mote->HeadingY(mote->m_angle);
    mote->m_anchorOffset = mote->Forward(mote->m_radius);
    mote->m_size = 0.55f;
    mote->m_fadeOutFrame = FadeAt(life, 3);
    mote->SetPrimSprite(sprite);
    mote->ApplyToAllParts();
}

void ProcessEffect6(CTevEffect& effect) {
    if (effect.m_frame != 0) return;
    if (CEffectPrim* ring = Launch(effect, 13)) {
        ring->m_lifeFrames = 55;
        ring->HeadingXThenY(ring->m_pitch, ring->m_angle);
        ring->m_moveAccel = -0.00007f;
        ring->m_angleSpeed = -10.0f;
        ring->m_extentY = 6.0f;
        ring->m_extentYSpeed = 0.08f;
        ring->m_extentX = 5.0f;
        ring->m_length = 6.5f;
        ring->m_lengthSpeed = -0.1f;
        ring->m_alpha = 5.0f;
        ring->m_alphaMax = 245.0f;
        ring->m_alphaSpeed = 10.0f;
        ring->m_fadeOutFrame = FadeAt(55, 5);
        ring->SetPrimTexture(kRingBlue);
    }
    if (CEffectPrim* ring = Launch(effect, 13)) {
        ring->m_lifeFrames = 55;
        ring->m_segmentAngle = 45.0f;
        ring->m_angleSpeed = 10.0f;
        ring->m_extentY = ring->m_extentX = 4.5f;
        ring->m_lengthSpeed = 2.5f;
        ring->m_lengthAccel = ring->m_lengthSpeed / 55.0f * -2.0f;
        ring->m_alpha = 160.0f;
        ring->m_fadeOutFrame = FadeAt(55, 3);
        ring->SetPrimTexture(kRingBlue);
    }
}

void ProcessEffect7(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        effect.m_duration = 100;
        if (CEffectPrim* column = Launch(effect, 13)) {
            column->m_lifeFrames = 100;
            column->m_extentY = column->m_extentX = 4.5f;
            column->m_length = 35.0f;
            column->m_alpha = 0.0f;
            column->m_alphaMax = 90.0f;
            column->m_alphaSpeed = column->m_alphaMax / 30.0f;
            column->m_fadeOutFrame = 100 - 20;
            column->SetPrimTexture(kAlphaDown);
        }
        PlayEffectWave(effect, kHealWave);
    }
    if (!IsMinEffectMode() && effect.m_frame % 9 == 0) LaunchRisingMote(effect, 50, kParticle1);
}

void ProcessEffect14(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        effect.m_duration = 100;
        const struct {
            float extent, length, ceiling;
        } columns[] = {{2.5f, 15.0f, 16.0f}, {3.5f, 25.0f, 32.0f}, {4.5f, 35.0f, 64.0f}};
        for (const auto& look : columns) {
            CEffectPrim* column = Launch(effect, 13);
            if (!column) continue;
            column->m_lifeFrames = 100;
            column->m_angleSpeed = 5.0f;
            column->m_fadeOutFrame = 100 - 20;
            column->SetPrimTexture(kAlphaDown);
            column->m_extentX = column->m_extentY = look.extent;
            column->m_length = look.length;
            BlueRing(*column, look.ceiling);
        }
        PlayEffectWave(effect, kHealWave);
    }
    if (effect.m_frame % 2 == 0) LaunchRisingMote(effect, 30, kParticle2);
}

void ProcessEffect9(CTevEffect& effect) {
    if (effect.m_frame == 0) {
        if (CEffectPrim* ring = Launch(effect, 12)) {
            ring->m_lifeFrames = effect.GetDuration();
            ring->m_segmentAngle = 22.5f;
            ring->m_size = 7.0f;
            ring->m_pitch = 90.0f;
            ring->m_moveMatrix.MakeXRotation(DegToRad(90));
            ring->m_alpha = 128.0f;
            ring->m_fadeOutFrame = FadeAt(ring->m_lifeFrames, 3);
            ring->ApplyToAllParts();
            ring->SetPrimTexture(kRingYellow);
        }
        if (CEffectPrim* column = Launch(effect, 13)) {
            column->m_lifeFrames = effect.GetDuration();
            column->m_extentY = column->m_extentX = 6.0f;
            column->m_lengthSpeed = 2.0f;
            if (column->m_lifeFrames != 0)
                column->m_lengthAccel = column->m_lengthSpeed / static_cast<float>(column->m_lifeFrames) / -1.5f;
            column->m_lengthMax = 50.0f;
            column->m_alpha = 128.0f;
            column->m_fadeOutFrame = FadeAt(column->m_lifeFrames, 3);
            column->SetPrimTexture(kAlphaDown);
        }
    }
    if (effect.m_frame % (IsMinEffectMode() ? 15 : 5) != 0) return;
    CEffectPrim* beam = Launch(effect, 16);
    if (!beam) return;
    beam->m_lifeFrames = 50;
    beam->HeadingY(static_cast<float>(RandomFrom(360, 0)));
    beam->m_anchorOffset = beam->Forward(static_cast<float>(RandomFrom(5, 2)));
    beam->m_moveMatrix.MakeXRotation(DegToRad(90));
    beam->m_moveSpeed = 2.0f;
    beam->m_width = 7.0f;
    beam->m_length = 0.25f;
    beam->SetPrimTexture(kAlphaDown);
    beam->m_images[0].active = 0;
}

void ProcessEffect73(CTevEffect& effect) {
    if (effect.m_frame == 0 || effect.m_frame == 5) {
        const int32_t f = effect.m_frame;
        if (CEffectPrim* ring = Launch(effect, 13)) {
            ring->m_lifeFrames = 20 - f;
            ring->m_angle = static_cast<float>(FacingAngle(effect) + 20 * f);
            ring->HeadingXThenY(ring->m_pitch, ring->m_angle);
            ring->m_extentY = 8.0f;
            ring->m_extentYSpeed = 0.5f;
            ring->m_extentYAccel = -0.03f;
            ring->m_extentX = 3.0f;
            ring->m_extentXSpeed = 0.5f;
            ring->m_extentXAccel = -0.03f;
            ring->m_length = 3.5f;
            ring->m_alpha = static_cast<float>(240 - 7 * f);
            ring->m_fadeOutFrame = FadeAt(ring->m_lifeFrames, 2);
            ring->SetPrimTexture(kRingBlue);
        }
    }
    if (effect.m_frame != 0) return;
    CEffectPrim* ring = Launch(effect, 12);
    if (!ring) return;
    ring->m_lifeFrames = 50;
    ring->m_primRenderFlags |= 0x200;
    ring->m_pitch = 90.0f;
    ring->m_radius = 8.0f;
    ring->m_radiusSpeed = 0.7f;
    ring->m_radiusAccel = -ring->m_radiusSpeed / 30.0f;
    ring->m_extentX = 5.0f;
    ring->m_changeFrame = 20;
    ring->m_nextMoveAccel = 0.0f;
    ring->m_nextMoveSpeed = 0.08f;
    ring->m_alpha = 45.0f;
    ring->m_fadeOutFrame = 35;
    ring->ApplyToAllParts();
    ring->SetPrimTexture(kRingYellow);
}

void ProcessEffect42(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        PlayEffectWave(effect, "effect\\EF_Blessing.wav");
        if (CEffectPrim* ring = Launch(effect, 12)) {
            ring->m_lifeFrames = effect.GetDuration();
            ring->m_flags |= 1;
            ring->m_primRenderFlags |= 0x200;
            ring->m_radius = 10.0f;
            ring->m_pitch = 90.0f;
            BlueRing(*ring, 100.0f);
            ring->m_fadeOutFrame = ring->m_lifeFrames - 30;
            ring->ApplyToAllParts();
            ring->SetPrimTexture(kAlphaDown);
        }
    }
    if (effect.m_frame <= 9 && effect.m_frame % 3 == 0) {
        if (CEffectPrim* glow = Launch(effect, 5)) {
            glow->m_lifeFrames = effect.GetDuration();
            glow->m_primFrameDelay = 2;
            glow->m_alpha = static_cast<float>(200 - 6 * effect.m_frame);
            glow->m_anchorOffset = {0.0f, -25.0f, 0.0f};
            glow->SetPrimSprite(kBlessingSprite);
            glow->ApplyToAllParts();
        }
    }
    if (effect.m_frame % 4 != 0) return;
    CEffectPrim* mote = Launch(effect, 5);
    if (!mote) return;
    mote->m_lifeFrames = 80;
    mote->m_flags |= 0x80;
    mote->HeadingY(static_cast<float>(RandomFrom(360, 0)));
    const auto e = static_cast<float>(RandomFrom(7, 2));
    mote->m_anchorOffset = mote->m_moveMatrix.TransformPoint({0.0f, -25.0f, e});
    mote->m_moveMatrix.MakeXRotation(DegToRad(-90));
    mote->m_moveSpeed = static_cast<float>(RandomFrom(20, 20)) / 100.0f;
    mote->m_moveAccel = mote->m_moveSpeed / 80.0f * -0.5f;
    mote->m_alpha = 0.0f;
    mote->m_size = 0.5f;
    mote->m_fadeOutFrame = FadeAt(80, 5);
    mote->m_alphaSpeed = mote->m_alphaMax / 10.0f;
    mote->SetPrimSprite(kParticle6);
    mote->ApplyToAllParts();
}

void ProcessEffect115(CTevEffect& effect) {
    if (effect.m_frame == 5) PlayEffectWave(effect, "effect\\hunter_blitzbeat_1st.wav");
    if (effect.m_frame == 30) PlayEffectWave(effect, "effect\\hunter_blitzbeat.wav");
    FollowOwner(effect);
    const float facing = effect.m_owner ? effect.m_owner->m_dirAngle : 0.0f;
    if (effect.m_frame == 0) {
        // The rings' counter is the effect's own: two blitzes at once do not
        // share their rings.
        effect.m_counter = 0;
        for (int i = 0; i < 10; ++i) {
            CEffectPrim* feather = Launch(effect, 16);
            if (!feather) continue;
            feather->m_lifeFrames = 20;
            feather->m_primRenderFlags |= 0x200;
            feather->m_angle = facing;
            feather->HeadingY(feather->m_angle);
            feather->m_velocity = feather->m_moveMatrix.TransformPoint({0.0f, 0.0f, 15.0f});
            feather->m_offset = effectprim::Plus(feather->m_offset, feather->m_velocity);
            const int32_t c = RandomFrom(360, 0);
            feather->m_anchorOffset = {SinDeg(c) * 3.5f, -7.0f, -CosDeg(c) * 3.5f};
            feather->m_moveSpeed = -1.2f;
            feather->m_moveAccel = -0.1f;
            feather->m_width = static_cast<float>(RandomFrom(40, 20)) / 10.0f;
            feather->m_length = 0.2f;
            feather->m_widthSpeed = 0.1f;
            feather->m_widthAccel = -0.01f;
            feather->m_alpha = 0.0f;
            feather->m_alphaMax = 250.0f;
            feather->m_changeFrame = 10;
            feather->m_nextMoveSpeed = -0.3f;
            feather->m_nextMoveAccel = 0.001f;
            feather->m_alphaSpeed = feather->m_alphaMax * 0.5f;
            feather->m_fadeOutFrame = 20 - 2;
            feather->SetPrimTexture("effect\\ac_center2.tga");
            feather->m_images[0].active = 0;
        }
    }
    if (effect.m_frame <= 35 || effect.m_frame % 3 != 0 || effect.m_counter >= effect.m_level) return;
    CEffectPrim* ring = Launch(effect, 13);
    if (!ring) return;
    ring->m_lifeFrames = 12;
    ring->m_angle = static_cast<float>(effectprim::Whole(facing));
    ring->m_pitch = -90.0f;
    ring->HeadingXThenY(ring->m_pitch, ring->m_angle);
    ring->m_velocity = ring->m_moveMatrix.TransformPoint({0.0f, -2.0f, 1.0f});
    ring->m_offset = effectprim::Plus(ring->m_offset, ring->m_velocity);
    const int32_t x = RandomFrom(10, 1) / 5;
    const int32_t y = RandomFrom(20, 1) / 2 - 12;
    ring->m_anchorOffset = {static_cast<float>(x), static_cast<float>(y), 0.0f};
    ring->m_moveSpeed = 0.4f;
    ring->Brake();
    ring->m_extentY = 1.5f;
    ring->m_extentX = 0.5f;
    ring->m_length = 3.5f;
    ring->m_fadeOutFrame = FadeAt(12, 2);
    ring->SetPrimTexture("effect\\magic_green.tga");
    ++effect.m_counter;
}

bool ProcessWalls(CTevEffect& effect, int32_t effectId) {
    const WallLook* look = nullptr;
    for (const WallLook& row : kWalls)
        if (row.effectId == effectId) look = &row;
    if (!look) return true;
    const bool glass = effectId == kGlassWall;
    if (effect.m_frame == 0) {
        if (!glass) effect.m_duration = kEndlessWall;
        if (glass) PlayEffectWave(effect, "effect\\EF_GlassWall.wav");
        const int32_t a = FacingAngle(effect);
        const C3dMatrix turn = effectprim::RotationY(static_cast<float>(a));
        for (const float n : {1.0f, -1.0f}) {
            for (int32_t strip = 0; strip < 2; ++strip) {
                CEffectPrim* wall = Launch(effect, 15);
                if (!wall) continue;
                const float d = strip == 0 ? look->near : look->far;
                wall->m_lifeFrames = effect.GetDuration();
                wall->m_flags = 0x28;
                wall->m_flipPeriod = 50;
                wall->m_anchorOffset = turn.TransformPoint(strip == 0 ? C3dVector{0.0f, 0.0f, n * d}
                                                                      : C3dVector{n * d, 0.0f, 0.0f});
                wall->m_angle = static_cast<float>(strip == 0 ? a + 90 : a);
                wall->m_width = look->width[strip];
                wall->m_length = look->length;
                wall->m_lengthSpeed = 0.25f;
                if (effectId == kGreenWall) {
                    wall->m_alpha = 180.0f;
                    wall->m_fadeOutFrame = 9964;
                } else {
                    wall->m_alpha = 0.0f;
                    wall->m_alphaMax = 180.0f;
                    wall->m_alphaSpeed = 30.0f;
                    wall->m_fadeOutFrame = wall->m_lifeFrames - (glass ? 6 : 35);
                }
                wall->SetPrimTexture(look->texture);
            }
        }
    }
    if (!glass) return true;
    effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    return effect.m_frame != effect.GetDuration();
}

bool ProcessEffect170(CTevEffect& effect) {
    if (effect.m_frame == 7 || effect.m_frame == 20) {
        PlayEffectWave(effect, "effect\\EF_MagnumBreak.wav");
        if (CEffectPrim* ring = Launch(effect, 12)) {
            ring->m_lifeFrames = 20;
            ring->m_primRenderFlags |= 0x200;
            ring->m_alphaMax = 180.0f;
            ring->m_pitch = 90.0f;
            ring->m_radiusSpeed = 1.75f;
            ring->m_radiusAccel = ring->m_radiusSpeed / 20.0f * -0.5f;
            ring->m_extentX = 5.0f;
            ring->m_alpha = 0.0f;
            ring->m_alphaSpeed = ring->m_alphaMax / 15.0f;
            ring->m_fadeOutFrame = 20 - 15;
            ring->ApplyToAllParts();
            ring->SetPrimTexture(kRingYellow);
        }
        if (CEffectPrim* sphere = Launch(effect, 14)) {
            sphere->m_lifeFrames = 20;
            sphere->m_radiusSpeed = 1.35f;
            sphere->m_radiusAccel = sphere->m_radiusSpeed / 20.0f * -0.5f;
            sphere->m_angleSpeed = 3.0f;
            sphere->m_alpha = 0.0f;
            sphere->m_alphaMax = 240.0f;
            sphere->m_alphaSpeed = sphere->m_alphaMax / 7.0f;
            sphere->m_fadeOutFrame = 20 - 15;
            sphere->SetPrimTexture(kBigBlast);
        }
    }
    if (effect.m_frame >= kBlastEnd) return false;
    effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    return true;
}

void ProcessEffect138(CTevEffect& effect, int32_t variant) {
    if (effect.m_frame != 0) return;
    for (int32_t i = 0; i < 3; ++i) {
        CEffectPrim* ring = Launch(effect, 13);
        if (!ring) continue;
        ring->m_lifeFrames = effect.GetDuration();
        ring->m_angleSpeed = -3.0f;
        ring->m_extentY = static_cast<float>(i + 4);
        ring->m_extentX = static_cast<float>(i) + 2.5f;
        ring->m_length = static_cast<float>((4 - i) * (6 - 2 * i)) + 3.5f;
        ring->m_rollSpeed = -0.5f;
        ring->m_alpha = 240.0f;
        ring->SetPrimTexture(variant == 1 ? "effect\\ring_white.tga" : "effect\\magic_red.tga");
    }
}

void ProcessEffect119(CTevEffect& effect, int32_t variant) {
    if (effect.m_frame != 0) return;
    switch (variant) {
    case 0: PlayEffectWave(effect, "effect\\hunter_detecting.wav"); break;
    case 2: PlayEffectWave(effect, "effect\\priest_benedictio.wav"); break;
    case 4: PlayEffectWave(effect, "effect\\cru_grand cross.wav"); break;
    case 5: PlayEffectWave(effect, "effect\\ANALYZE.wav"); break;
    default: break;
    }
    CEffectPrim* panel = Launch(effect, 15);
    if (!panel) return;
    panel->m_lifeFrames = 57;
    panel->m_widthSpeed = panel->m_lengthSpeed = 1.5f;
    panel->m_widthAccel = panel->m_widthSpeed / 14.0f;
    panel->m_lengthAccel = panel->m_lengthSpeed / 14.0f;
    panel->m_velocity.y = -0.5f;
    panel->m_roll = 90.0f;
    const bool quick = variant == 3 || variant == 6;
    panel->m_changeFrame = quick ? 10 : 17;
    panel->m_fadeOutFrame = quick ? 30 : 40;
    const struct {
        int32_t variant, red, green, blue;
    } colours[] = {{4, 255, 140, 140}, {5, 210, 250, 210}, {6, 10, 10, 10}, {7, 250, 210, 140}, {8, 140, 255, 140}};
    for (const auto& colour : colours) {
        if (colour.variant != variant) continue;
        panel->m_red = colour.red;
        panel->m_green = colour.green;
        panel->m_blue = colour.blue;
    }
    panel->m_nextWidthSpeed = panel->m_nextLengthSpeed = 0.1f;
    panel->m_nextWidthAccel = panel->m_nextLengthAccel = 0.1f / 30.0f;
    panel->m_anchorOffset.y = -5.0f;
    panel->SetPrimTexture("effect\\fashasha.tga");
}

}  // namespace tevroutines
