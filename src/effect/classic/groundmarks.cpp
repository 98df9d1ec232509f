// Ground marks, magic circles, auras and beams. Each routine follows its
// owner and sets its one shape up on its first frame unless it says
// otherwise; the primitives' own updates turn, grow and fade them.
#include "effect/classic/groundmarks.h"

#include <cmath>
#include <cstdio>

#include "3dlib/floatconv.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "effect/classic/ringbands.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace {

using tevroutines::ClearImages;
using tevroutines::FollowOwner;
using tevroutines::LaunchBandPrim;

using tevroutines::LaunchShapePrim;
using tevroutines::ShapeTexture;

// The aura turning with its owner: two textures, the second the aura's own.
void LaunchAura(CTevEffect& effect, const char* texture, const char* second, float extent, int8_t turnCode) {
    // The launch puts the first texture in place and the aura's own goes into slot 1 after the
    // null test. 496 and 336 share this and differ in extent, second texture and turn code.
    CEffectPrim* aura = LaunchShapePrim(effect, 61, texture, 11.0f, 1);
    if (!aura) return;
    aura->SetTextureAt(1, ShapeTexture(second));
    PrimImage& image = aura->m_images[0];
    image.scale = extent;
    image.alpha = 0;
    image.reach = 1.0f;
    image.values[0] = 0.0f;
    image.marks[0] = turnCode;
}

// Four circles growing from the owner, a quarter turn apart from `turn`.
void LaunchGrowingCircles(CTevEffect& effect, const char* texture, float size, float extent, int32_t turn) {
    // Used by 337 and 590, which decide themselves on which frame it runs. It holds no frame test,
    // so each call launches another set of circles.
    CEffectPrim* circles = LaunchShapePrim(effect, 75, texture, size, CEffectPrim::kImageCount);
    if (!circles) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = circles->m_images[k];
        image.scale = extent;
        // With turn 30 the four records stand at 30, 120, 210 and 300 degrees.
        image.value = static_cast<int16_t>(90 * k + turn);
        image.alpha = 0;
        image.reach = 2.0f;
        image.values[0] = 1.0f;
        image.marks[0] = 0;
    }
}

// Two flat discs facing up and down, turning about their axis.
void LaunchTurningDiscs(CTevEffect& effect, const char* texture, float size, float radius, int16_t alpha) {
    // Exactly two records are active. The caller gets no pointer back, so anything more it wants
    // to set on the primitive has to go through the effect.
    CEffectPrim* discs = LaunchShapePrim(effect, 28, texture, size, 2);
    if (!discs) return;
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& image = discs->m_images[k];
        image.reach = radius;
        image.alpha = alpha;
        image.values[0] = -1.0f;
        // Record 0 lies at tilt 0 and record 1 at 180, which is what makes one disc face up and
        // the other down.
        image.tilt = static_cast<int16_t>(180 * k);
    }
}

// The actor a beam aims at: the id rides in the effect's target y as a
// float, and exact beside it when the launcher gave it so; the player's own
// id names the player.
CGameActor* BeamTarget(const CTevEffect& effect) {
    // A float holds whole numbers exactly only up to 16777216, so the id 16777217 would arrive
    // here as 16777216. That is why the exact id wins whenever it is not 0.
    const float id = effect.m_targetPos.y;
    const uint32_t exact = effect.m_targetActorId;
    // Written as a negated test so that a NaN is refused along with zero and negative ids. When an
    // exact id is given, the float is not looked at.
    if (exact == 0 && !(id > 0.0f)) return nullptr;
    CWorld* world = tevroutines::EffectWorld();
    if (!world) return nullptr;
    const CClientData* data = InstanceCClientData();
    // In the float case the account id is converted to float as well, so both sides are rounded
    // alike and a large id still matches. Without client data the id is never taken for the
    // player's and goes to the lookup.
    const bool player = data && (exact != 0 ? exact == static_cast<uint32_t>(data->m_accountId)
                                            : id == static_cast<float>(data->m_accountId));
    if (player) return world->m_player;
    return world->GetGameActorByAID(exact != 0 ? exact : TruncToUint32(id));
}

// Shared body of 384, 395 and 232. FollowOwner comes first because the effect's position is stored
// below as one end of the beam.
void LaunchBeam(CTevEffect& effect, const char* texture, int16_t alpha, float width, float fading) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The beam is launched with no active record. Its one record is switched on below only when
    // the target actor is found, so a beam without a target stays inactive.
    CEffectPrim* beam = LaunchShapePrim(effect, 38, texture, 1.0f, 0);
    if (!beam) return;
    PrimImage& image = beam->m_images[0];
    image.alpha = alpha;
    image.reach = 0.0f;
    image.scale = width;
    image.values[4] = fading;
    image.points[1] = effect.m_pos;
    // The record keeps both forms of the target's id, the float and the exact one, even when no
    // actor was found for them.
    image.values[0] = effect.m_targetPos.y;
    image.targetId = effect.m_targetActorId;
    if (const CGameActor* target = BeamTarget(effect)) {
        image.active = 1;
        // This is where the target stands on frame 0; this routine does not refresh the point
        // later.
        image.points[3] = target->m_pos;
    }
}

// The flame's frames: "effect\torch_red01.bmp" to 13.
constexpr int32_t kTorchFrames = 13;

}  // namespace

namespace tevroutines {

void ProcessEffect326(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Variant 1 changes the launch size to 100 and the reach to 6; every other variant uses 0 and
    // 5.
    const bool large = variant == 1;
    CEffectPrim* print = LaunchShapePrim(effect, 67, texture, large ? 100.0f : 0.0f, 1);
    if (!print) return;
    print->m_primRenderFlags = 1;
    PrimImage& image = print->m_images[0];
    image.alpha = 150;
    image.reach = large ? 6.0f : 5.0f;
    image.tilt = 0;
    // The walked direction in whole degrees (any float the launcher gave).
    image.value = static_cast<int16_t>(TruncToInt32(effect.m_targetPos.x));
    image.values[0] = -0.2f;
}

void ProcessEffect307(CTevEffect& effect, const char* texture, int32_t variant) {
    // The frame test stands before FollowOwner, so the effect is placed at its owner once and this
    // routine does not move the column with the owner afterwards.
    if (effect.m_frame != 0) return;
    FollowOwner(effect);
    CEffectPrim* cloud = LaunchShapePrim(effect, 66, texture, 1.0f, CEffectPrim::kImageCount);
    if (!cloud) return;
    // Variants 2, 12 and 13 are thin, 1 and 11 wide, the rest plain. The alpha tests below run in
    // order, ending at 30 for the thin ones, 25 for variant 10, 0 for variant 11 and 40 otherwise.
    const bool thin = variant == 2 || variant == 12 || variant == 13;
    const bool wide = variant == 1 || variant == 11;
    int16_t alpha = 40;
    if (thin) alpha = 30;
    if (variant == 10) alpha = 25;
    if (variant == 11) alpha = 0;
    const C3dVector drop = variant == 10 ? C3dVector{15.0f, 60.0f, 15.0f} : C3dVector{70.0f, 300.0f, 70.0f};
    // Smaller y is higher, so the subtraction puts this point above the effect: from (100, 0, 100)
    // it is (30, -300, 30), or (85, -60, 85) for variant 10.
    const C3dVector top{effect.m_pos.x - drop.x, effect.m_pos.y - drop.y, effect.m_pos.z - drop.z};
    // The launcher's target is overwritten here, so nothing may rely on the old one after frame 0.
    effect.m_targetPos = top;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = cloud->m_images[k];
        const auto kf = static_cast<float>(k);
        // Records 0 to 2 get 4, 6 and 8 when wide, 1, 1.5 and 2 when thin, and 2, 3 and 4 when
        // plain.
        float extent = wide ? 2.0f * kf + 4.0f : (thin ? 0.5f * kf + 1.0f : kf + 2.0f);
        // The last record goes back to the extent of record 0 and starts with its counter at 180,
        // ahead of the other three.
        if (k == 3) {
            extent = wide ? 4.0f : (thin ? 1.0f : 2.0f);
            image.counter = 180;
        }
        image.alpha = alpha;
        image.reach = 0.0f;
        image.scale = extent;
        image.values[0] = extent;
        image.value = static_cast<int16_t>(25 * k);
        image.points[1] = effect.m_pos;
        image.points[3] = top;
        image.marks[0] = static_cast<int8_t>(variant);
    }
}

void ProcessEffect513(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The record's value is set only when the launch gave a primitive; a failed launch leaves
    // nothing to do.
    if (CEffectPrim* mark = LaunchShapePrim(effect, 112, "effect\\magic_target.tga", 1.0f, 1)) mark->m_images[0].value = 0;
}

void ProcessEffect365(CTevEffect& effect, const char* texture, int32_t delay, int32_t shape) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* flash = LaunchBandPrim(effect, 88, texture);
    if (!flash) return;
    // A shape not listed keeps the size that LaunchBandPrim set.
    switch (shape) {
    case 1: flash->m_size = 101.0f; break;
    case 2: flash->m_size = 102.0f; break;
    case 3: flash->m_size = 111.0f; break;
    case 4: flash->m_size = 113.0f; break;
    case 10: flash->m_size = 114.0f; break;
    default: break;
    }
    // The record is cleared before its fields are written; done later, it would wipe the delay and
    // the speed.
    ClearImages(*flash, 1);
    PrimImage& image = flash->m_images[0];
    // A negative age holds the flash back that many frames.
    image.counter = delay;
    if (shape == 3) {
        image.reach = 13.0f;
        // The draw gives -5 to -10 in whole steps, so flashes of shape 3 differ from one another,
        // while the other shapes share a fixed -5.
        image.values[0] = static_cast<float>(-5 - RandomFrom(6, 0));
    } else {
        image.reach = 15.0f;
        image.values[0] = -5.0f;
    }
    image.tilt = 0;
    image.alpha = 0;
}

void ProcessEffect365Part2(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* icon = LaunchShapePrim(effect, 87, texture, 0.0f, CEffectPrim::kImageCount);
    if (!icon) return;
    // The three trail records only follow the falling one.
    for (PrimImage& trail : icon->m_images) trail.alpha = 0;
    // Only record 0 is set up from here on. The loop above has already zeroed its alpha too, so
    // the icon starts unseen like its trail.
    PrimImage& image = icon->m_images[0];
    const bool potion = variant >= 1 && variant <= 3;
    if (variant == 0) {
        image.reach = 12.0f;
        image.points[2] = {0.0f, -115.0f, 0.0f};
    } else if (variant == 4) {
        image.reach = 14.0f;
        // The start height is drawn between -115 and -170. Variant 0 always starts at -115 and the
        // potions, like any other variant, at -80.
        image.points[2] = {0.0f, static_cast<float>(-115 - RandomFrom(56, 0)), 0.0f};
    } else {
        image.reach = 8.0f;
        image.points[2] = {0.0f, -80.0f, 0.0f};
    }
    image.value = 0;
    image.values[1] = 3.0f;
    image.spin = static_cast<int16_t>(RandomFrom(360, 0));
    // Colour scheme 7, or 9 with the potion's own sub-scheme.
    constexpr int8_t kPotionSchemes[4] = {0, 1, 3, 4};
    image.marks[2] = potion ? 9 : 7;
    // The potion test keeps the index within 1 to 3: variant 2 gets scheme 9 with sub-scheme 3.
    // For other variants marks[3] is not written here.
    if (potion) image.marks[3] = kPotionSchemes[variant];
    image.marks[4] = static_cast<int8_t>(variant);
}

void ProcessEffect496(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The sound stands after the frame test, so it is asked for once per start and not on every
    // frame. It does not depend on the launch succeeding.
    PlayEffectWave(effect, "effect\\black_maximize_power_sword_bic.wav");
    LaunchAura(effect, texture, "effect\\a01.bmp", 10.0f, 1);
}

void ProcessEffect336(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\kyrie_guard.wav");
    // The variant is passed on as the aura's turn code, where 496 passes a fixed 1.
    LaunchAura(effect, texture, "effect\\guardK2.tga", 7.8f, static_cast<int8_t>(variant));
}

void ProcessEffect436(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* shape = LaunchShapePrim(effect, 104, texture, 0.0f, 1);
    if (!shape) return;
    shape->m_primRenderFlags = 0x201;
    PrimImage& image = shape->m_images[0];
    image.scale = 8.0f;
    // Alpha starts at 0, so the shape has to be brought up by the primitive's update.
    image.alpha = 0;
    image.reach = 8.0f;
    image.spin = 180;
}

bool ProcessEffect337(CTevEffect& effect, int32_t turn) {
    FollowOwner(effect);
    if (effect.m_frame == 5) LaunchGrowingCircles(effect, "effect\\magic_green.tga", 9.0f, 2.0f, turn);
    // Only the call with turn 0 steps the animation. When a row makes several calls per frame with
    // different turns, the layers still advance once, and the other calls answer true.
    if (turn != 0) return true;
    return effect.UpdateStrAnimation(0.0f, 0.0f, 0.0f);
}

void ProcessEffect590(CTevEffect& effect, int32_t turn) {
    // Its row calls it on frame 15 only.
    FollowOwner(effect);
    // There is no frame test here, so every call adds four more circles; calling it on each frame
    // would pile them up.
    LaunchGrowingCircles(effect, "effect\\magic_blue.tga", 4.0f, 1.5f, turn);
}

void ProcessEffect201(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    TakeRestart(effect);
    if (effect.m_frame != 0) return;
    constexpr float kSizes[4] = {4.0f, 15.0f, 17.0f, 18.0f};
    // A variant outside 0 to 3 falls back to the first size, 4, which also keeps the index inside
    // the table. Variant 3 alone gets the larger radius, 24.
    const float size = variant >= 0 && variant < 4 ? kSizes[variant] : kSizes[0];
    LaunchTurningDiscs(effect, texture, size, variant == 3 ? 24.0f : 15.0f, 200);
    // LaunchTurningDiscs returns no pointer, so the flags are set through the effect's last
    // primitive; this must stay after the launch.
    if (effect.m_lastPrim) effect.m_lastPrim->m_primRenderFlags = 13;
}

void ProcessEffect650Part3(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The same two discs as 201 but wide and faint, radius 46 at alpha 25, and without the render
    // flags that 201 sets.
    LaunchTurningDiscs(effect, texture, 4.0f, 46.0f, 25);
}

void ProcessEffect650Part2(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Variants 4 and 14 take their radius from the effect's first parameter and use shape 111;
    // variant 5 uses 112 and the others 110.
    const bool sized = variant == 4 || variant == 14;
    float shape = 110.0f;
    if (sized) shape = 111.0f;
    if (variant == 5) shape = 112.0f;
    CEffectPrim* circle = LaunchShapePrim(effect, 26, texture, shape, 1);
    if (!circle) return;
    PrimImage& image = circle->m_images[0];
    image.reach = 30.0f;
    if (variant == 2 || variant == 3) image.reach = 40.0f;
    if (sized) {
        // The radius a message gave; a value that is no size keeps 40.
        const float given = effect.m_params[0];
        // A given 55 is used as it is, while zero, a negative number, NaN or infinity falls back
        // to 40. The finite test is needed because infinity would pass the comparison with 0.
        image.reach = std::isfinite(given) && given > 0.0f ? given : 40.0f;
    }
    // Variants 1 and 3 start at 358 degrees with alpha 50. The others start at 0 with alpha 200
    // for 0 and 2 and 250 for the rest, so variant 3 ends up with reach 40, value 358 and alpha
    // 50.
    if (variant == 1 || variant == 3) {
        image.value = 358;
        image.alpha = 50;
        image.values[0] = -0.4f;
    } else {
        image.value = 0;
        image.values[0] = -0.5f;
        image.alpha = variant == 0 || variant == 2 ? 200 : 250;
    }
    // 14 turns backwards.
    image.values[4] = static_cast<float>(variant);
}

void ProcessEffect335(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    // FollowOwner and the restart both come before the frame test, so a new puff takes its lift
    // from the owner's place again and does not add it to an earlier one.
    TakeRestart(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* puff =
        LaunchShapePrim(effect, 72, variant == 0 ? "effect\\poison_f.bmp" : "effect\\white02.bmp", 1.0f, 1);
    if (!puff) return;
    puff->m_primRenderFlags = 0x201;
    // The puff stands 9 higher than its owner.
    effect.m_pos.y -= 9.0f;
    PrimImage& image = puff->m_images[0];
    image.reach = 30.0f;
    image.scale = 0.0f;
    image.alpha = 0;
    image.marks[10] = static_cast<int8_t>(variant);
}

void ProcessEffect787(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Launched without a texture, because the thirteen frames are loaded into their slots just
    // below.
    CEffectPrim* flame = LaunchShapePrim(effect, 133, nullptr, 0.0f, 1);
    if (!flame) return;
    for (int32_t i = 0; i < kTorchFrames; ++i) {
        char name[40];
        // Slots count from 0 and file names from 01, so slot 0 holds torch_red01 and slot 12 holds
        // torch_red13. The longest name has 22 characters and fits the buffer.
        std::snprintf(name, sizeof name, "effect\\torch_red%02d.bmp", i + 1);
        flame->SetTextureAt(i, ShapeTexture(name));
    }
    const C3dVector& target = effect.m_targetPos;
    flame->m_offset = target;
    PrimImage& image = flame->m_images[0];
    image.reach = 12.0f;
    image.points[2].y = effect.m_pos.y - 12.0f;
    // This point takes x and z from the target but its height from the effect, 12 above it, so a
    // target on other ground does not change the flame's height.
    image.points[0] = {target.x, effect.m_pos.y - 12.0f, target.z};
    image.spin = 135;
    int16_t towardEffect = 0;
    VectorToAngle(effect.m_pos.x - target.x, effect.m_pos.z - target.z, &towardEffect);
    // The angle is measured from the target to the effect, and half a turn reverses it: 90 becomes
    // 270, while 270 becomes 450 and wraps to 90. One subtraction is enough for any angle from 0
    // to 359.
    int32_t tilt = towardEffect + 180;
    if (tilt > 359) tilt -= 360;
    image.tilt = static_cast<int16_t>(tilt);
    image.value = static_cast<int16_t>(RandomFrom(360, 0));
    image.marks[2] = 4;
    image.marks[4] = static_cast<int8_t>(variant);
}

// This beam and 395 both start at alpha 0 with the same texture; 395 is wider, 0.7 against 0.2,
// and has fading 3 in place of 2.
void ProcessEffect384(CTevEffect& effect) { LaunchBeam(effect, "effect\\alpha_center.tga", 0, 0.2f, 2.0f); }

void ProcessEffect395(CTevEffect& effect) { LaunchBeam(effect, "effect\\alpha_center.tga", 0, 0.7f, 3.0f); }

void ProcessEffect232(CTevEffect& effect, int32_t variant) {
    // Unlike the other two beams this one starts visible, at alpha 45. Only variant 2 gets a
    // fading value; the others pass 0.
    LaunchBeam(effect, "effect\\cloud11.tga", 45, 0.4f, variant == 2 ? 4.0f : 0.0f);
}

std::optional<bool> RunGroundMarkRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text) {
    using R = EffectRoutine;
    switch (routine) {
    case R::ProcessEffect326: ProcessEffect326(effect, text, firstArg); break;
    case R::ProcessEffect307: ProcessEffect307(effect, text, firstArg); break;
    case R::ProcessEffect513: ProcessEffect513(effect); break;
    case R::ProcessEffect365: ProcessEffect365(effect, text, firstArg, secondArg); break;
    case R::ProcessEffect365Part2: ProcessEffect365Part2(effect, text, firstArg); break;
    case R::ProcessEffect496: ProcessEffect496(effect, text); break;
    case R::ProcessEffect336: ProcessEffect336(effect, text, firstArg); break;
    case R::ProcessEffect436: ProcessEffect436(effect, text); break;
    // The one routine here whose own answer is passed on, since it may step the animation layers;
    // the rest fall through to the plain true below.
    case R::ProcessEffect337: return ProcessEffect337(effect, firstArg);
    case R::ProcessEffect590: ProcessEffect590(effect, firstArg); break;
    case R::ProcessEffect201: ProcessEffect201(effect, text, firstArg); break;
    case R::ProcessEffect650Part2: ProcessEffect650Part2(effect, text, firstArg); break;
    case R::ProcessEffect650Part3: ProcessEffect650Part3(effect, text); break;
    case R::ProcessEffect335: ProcessEffect335(effect, firstArg); break;
    case R::ProcessEffect787: ProcessEffect787(effect, firstArg); break;
    case R::ProcessEffect384: ProcessEffect384(effect); break;
    case R::ProcessEffect395: ProcessEffect395(effect); break;
    case R::ProcessEffect232: ProcessEffect232(effect, firstArg); break;
    // An empty result says the routine belongs to another family, which differs from a false
    // answer of 337.
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
