// Ground signs, water sheets and ring walls. Almost every routine follows
// its owner and launches one shape on the effect's first frame with the
// effect's life; the shape animates itself from then on.
#include "effect/classic/groundsigns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "3dlib/floatconv.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "effect/classic/ringbands.h"
#include "effect/classic/ringcircles.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace tevroutines {
namespace {

// Starts ground and wall shapes for a chosen routine code and writes their opening values.
// RunGroundSignRoutine picks the routine and hands it the row's two numbers and text; the routine
// tests m_frame, launches a primitive and fills the PrimImage records that come back.
// LaunchShapePrim returns those records reset with the wanted number active, so a routine writes
// just the fields that differ from the defaults. The same field serves different ends from shape
// to shape, so a value in reach, value or marks has to be read together with the primitive id.
// Small helpers build numbered texture series, check the message's values and set up the delayed
// walls and ring sheets.
constexpr int32_t kRippleEvery = 100;
constexpr const char* kRingWhite = "effect\\ring_white.tga";


// Slots `first` on from a numbered series: the names with `from`, `from` + 1 ...
void SetSeriesAt(CEffectPrim& prim, int32_t first, const char* format, int32_t from, int32_t count) {
    // The format must take exactly one int. With "effect\\torch_red%02d.bmp", from 1 and count 13,
    // slot `first` gets torch_red01 and the last slot gets torch_red13. ShapeTexture can return
    // null, and the slot is then set to null rather than skipped, so later pictures keep their
    // places.
    for (int32_t i = 0; i < count; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, format, from + i);
        prim.SetTextureAt(first + i, ShapeTexture(name));
    }
}

// The whole texture list of a numbered series: its primitive steps through
// (and wraps at) as many slots as the series has.
void SetSeries(CEffectPrim& prim, const char* format, int32_t from, int32_t count) {
    // The frame count and the allocation must both match `count`, and the slots must exist before
    // SetSeriesAt fills them.
    prim.m_spriteFrameCount = count;
    prim.AllocTextures(count);
    SetSeriesAt(prim, 0, format, from, count);
}

// The message's first value as a size, with the fallback below `least`
// (and for a value that is no number).
float SizeOrFallback(float value, float least, float fallback) {
    // A value equal to `least` is kept and there is no upper limit. With least 5 and fallback 20,
    // a message value of 3 gives 20, 5 stays 5 and infinity gives 20.
    return std::isfinite(value) && value >= least ? value : fallback;
}

// The message's second value as whole degrees, `fallback` outside 0..359.
int16_t DegreesOrFallback(float value, int16_t fallback) {
    // The range is tested before the cast, so the result always fits int16_t. 359.9 is cut to 359,
    // while 360 and -1 both give the fallback.
    if (!std::isfinite(value) || value < 0.0f || value >= 360.0f) return fallback;
    return static_cast<int16_t>(TruncToInt32(value));
}

// The square lying on the ground at the effect, turning and pulsing.
void SetGroundSquare(PrimImage& square, float rise, int16_t turn, bool turning) {
    // The record's fields are reused here: `reach` holds the rise and `value` the turn in degrees.
    // alpha is left alone, so a caller that wants another value than the reset one sets it itself,
    // as ProcessEffect827 does with 200.
    square.reach = rise;
    square.value = turn;
    square.tilt = static_cast<int16_t>(RandomFrom(360, 0));
    square.values[0] = -2.0f;
    square.values[1] = 0.0f;
    // Works as a switch: 0 for a turning square and 1 for one that stays put.
    square.values[2] = turning ? 0.0f : 1.0f;
}

// The ring walls that shoot up after a delay, one primitive per call.
void LaunchDelayedWalls(CTevEffect& effect, const char* texture, int32_t code, bool toTarget) {
    // Codes not named below, 0 among them, keep size 4. Code 10 draws a whole size from 4 to 8.
    float size = 4.0f;
    if (code == 2) size = 7.0f;
    if (code == 3) size = 6.0f;
    if (code == 10) size = static_cast<float>(4 + RandomFrom(5, 0));
    if (code == 11) size = 5.0f;
    if (code == 12) {
        constexpr float kSizes[3] = {4.0f, 40.0f, 41.0f};
        // The draw indexes the table directly, so the count given to RandomFrom must equal the
        // number of sizes.
        size = kSizes[RandomFrom(3, 0)];
    }
    CEffectPrim* walls = LaunchShapePrim(effect, 137, texture, size, CEffectPrim::kImageCount);
    if (!walls) return;
    // Each wall gets its own height, delay and place, so the set does not shoot up as one block.
    // The start angles are 90 degrees apart.
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& wall = walls->m_images[k];
        const float kf = static_cast<float>(k);
        wall.spin = 360;
        wall.value = static_cast<int16_t>(90 * k);
        wall.alpha = code == 11 ? 50 : code == 12 ? 130 : 150;
        // Codes 11 and 12 grade the heights by wall: 60, 80, 100, 120 for code 11 and 30, 60, 90,
        // 120 for code 12. For other codes each wall is 120 high.
        wall.scale = code == 11 ? 60.0f + 20.0f * kf : code == 12 ? 30.0f + 30.0f * kf : 120.0f;
        // The delay is drawn per wall: 0 to 99 for code 10, 50 to 99 for code 12 and 60 to 99
        // otherwise.
        wall.counter = code == 10 ? RandomFrom(100, 0) : code == 12 ? 50 + RandomFrom(50, 0) : 60 + RandomFrom(40, 0);
        // Gives 0.15 to 0.30 in steps of 0.015.
        wall.reach = 0.15f + 0.015f * static_cast<float>(RandomFrom(11, 0));
        wall.angle = 0;
        wall.tilt = 90;
        const int32_t turn = RandomFrom(360, 0);
        // The distance of the wall from the effect: 0 to 40 for code 10, 6.0 to 9.0 for code 11, 0
        // to 16 for code 12, and 5 for the rest.
        float r = 5.0f;
        if (code == 10) r = static_cast<float>(RandomFrom(41, 0));
        if (code == 11) r = 6.0f + 0.1f * static_cast<float>(RandomFrom(31, 0));
        if (code == 12) r = static_cast<float>(RandomFrom(17, 0));
        // Puts the wall on a circle of radius r around the effect, as an offset and not as a world
        // position. With r 5 and a turn of 90 the offset is about (0, 0, 5).
        wall.points[0] = {r * CosDeg(turn), 0.0f, r * SinDeg(turn)};
        if (toTarget) {
            // The way is stored as target minus effect, measured at launch. Without toTarget,
            // points[3] keeps its reset value.
            const C3dVector& to = effect.m_targetPos;
            wall.points[3] = {to.x - effect.m_pos.x, to.y - effect.m_pos.y, to.z - effect.m_pos.z};
        }
    }
}

// The ring sheets of 895 to 898: four rings a frame on the first three.
void LaunchSheet(CTevEffect& effect, int32_t primId, const char* texture) {
    FollowOwner(effect);
    // Three frames of four rings make a full circle in steps of 30 degrees: frame 0 covers 0 to
    // 90, frame 1 covers 120 to 210 and frame 2 covers 240 to 330. Another frame would lay rings
    // over the first ones.
    if (effect.m_frame < 0 || effect.m_frame > 2) return;
    CEffectPrim* sheet = LaunchShapePrim(effect, primId, texture, 1.0f, CEffectPrim::kImageCount);
    if (!sheet) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = sheet->m_images[k];
        ring.value = 0;
        ring.tilt = static_cast<int16_t>(30 * k + 120 * effect.m_frame);
        ring.values[0] = -5.0f;
        ring.values[1] = 0.0f;
        // Fields a case does not set keep their reset values; scale, for instance, is written for
        // 164 and 165 alone. 165 is the one that starts with radius 0 and alpha 0.
        switch (primId) {
        case 163: ring.reach = 50.0f; ring.alpha = 255; break;
        case 164: ring.reach = 100.0f; ring.scale = 15.0f; ring.alpha = 255; break;
        case 165: ring.reach = 0.0f; ring.scale = 15.0f; ring.alpha = 0; ring.values[10] = 0.0f; break;
        default: ring.reach = 100.0f; ring.alpha = 255; break;
        }
    }
}

}  // namespace

void ProcessEffect827(CTevEffect& effect, int32_t variant, int32_t angle) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // No texture is named at the launch because the series chosen below supplies the pictures.
    CEffectPrim* square = LaunchShapePrim(effect, 143, nullptr, 1.0f, 1);
    if (!square) return;
    // The count must match the numbering of each series: 01 to 13 for the torch, 00 to 50 for the
    // water and 01 to 09 for the dust.
    if (variant == 1)
        SetSeries(*square, "effect\\torch_red%02d.bmp", 1, 13);
    else if (variant == 2)
        SetSeries(*square, "effect\\W_c_%02d.tga", 0, 51);
    else
        SetSeries(*square, "effect\\dust%02d.bmp", 1, 9);
    PrimImage& sign = square->m_images[0];
    sign.alpha = 200;
    // The water takes size and angle from the message and ignores `angle`; the other variants have
    // a fixed rise of 18 and use `angle` as given.
    if (variant == 2)
        SetGroundSquare(sign, SizeOrFallback(effect.m_params[0], 5.0f, 20.0f),
                        DegreesOrFallback(effect.m_params[1], 45), false);
    else
        SetGroundSquare(sign, 18.0f, static_cast<int16_t>(angle), true);
}

void ProcessEffect839(CTevEffect& effect, const char* first, const char* second) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* compass = LaunchShapePrim(effect, 148, first, 1.0f, 1);
    if (!compass) return;
    // The launch has already been given the first face, so the second one goes into slot 1.
    compass->SetTextureAt(1, ShapeTexture(second));
    PrimImage& face = compass->m_images[0];
    SetGroundSquare(face, SizeOrFallback(effect.m_params[0], 5.0f, 20.0f), DegreesOrFallback(effect.m_params[1], 45),
                    true);
}

void ProcessEffect821(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* water = LaunchShapePrim(effect, 142, nullptr, 1.0f, 1);
    if (!water) return;
    // The four series lie end to end in one slot range: 0 to 29, 30 to 59, 60 to 86 and 87 to 116.
    // Changing the length of one moves the start of those behind it.
    SetSeriesAt(*water, 0, "effect\\W_C_water_%02d.tga", 0, 30);
    SetSeriesAt(*water, 30, "effect\\W_B_water_%02d.tga", 0, 30);
    SetSeriesAt(*water, 60, "effect\\W_bubble%02d.tga", 1, 27);
    SetSeriesAt(*water, 87, "effect\\W_A_water_%02d.tga", 0, 30);
    PrimImage& sheet = water->m_images[0];
    sheet.alpha = 230;
    sheet.points[0].z = 0.0f;
    sheet.reach = SizeOrFallback(effect.m_params[0], 20.0f, 40.0f);
    // Unlike DegreesOrFallback this lets negative angles through, down to the int16_t limit: -90.5
    // becomes -90. Values of 360 and above, and those that are no number, become 0.
    const float turn = effect.m_params[1];
    sheet.value = std::isfinite(turn) && turn > -32768.0f && turn < 360.0f ? static_cast<int16_t>(TruncToInt32(turn))
                                                                            : int16_t{0};
}

void ProcessEffect805(CTevEffect& effect, int32_t baseAngle, const char* texture, int32_t kind) {
    // The order of arguments changes here: LaunchTextureRings takes the base angle before the
    // texture and the kind.
    LaunchTextureRings(effect, 139, baseAngle, texture, kind, 4.0f);
}

void ProcessEffect911(CTevEffect& effect) {
    // The owner's place is taken once, with the sound. The two launch calls below stand outside
    // this test and run on each call of the routine.
    if (effect.m_frame == 0) {
        FollowOwner(effect);
        effectprim::PlayPrimWave("effect\\EF_BeginSpell.wav", effect.m_pos.x, effect.m_pos.z, -100.0f);
    }
    LaunchTexturePrim(effect, 45, kRingWhite, 15);
    LaunchTexturePrim(effect, 25, kRingWhite, 15);
}

void ProcessEffect884(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* cylinders = LaunchShapePrim(effect, 60, texture, 16.0f, 3);
    if (!cylinders) return;
    // The narrower a cylinder, the taller it is, so the inner ones show above the outer.
    // Primitive, size, heights, radii and fade age are those ProcessEffect754 uses for its launch
    // on frame 60.
    constexpr float kHeights[3] = {74.0f, 77.0f, 80.0f};
    constexpr float kRadii[3] = {1.3f, 1.0f, 0.7f};
    for (int32_t k = 0; k < 3; ++k) {
        PrimImage& light = cylinders->m_images[k];
        light.spin = 360;
        light.scale = kHeights[k];
        light.value = static_cast<int16_t>(RandomFrom(360, 0));
        light.alpha = 0;
        light.reach = kRadii[k];
        light.tilt = 90;
        light.angle = 3080;
    }
}

void ProcessEffect822(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    // True on frame 0 as well, so the first set starts at once and further sets follow on frames
    // 100, 200 and so on for as long as the routine is called.
    if (effect.m_frame % kRippleEvery != 0) return;
    LaunchRipples(effect, kRingWhite, variant == 1 ? 8.0f : variant == 2 ? 6.0f : 4.0f, 4);
}

void ProcessEffect1569(CTevEffect& effect, int32_t size) {
    FollowOwner(effect);
    if (effect.m_frame % kRippleEvery != 0) return;
    // Size 29 is the one size that asks for 5 in the last argument; the others pass 1.
    LaunchRipples(effect, kRingWhite, static_cast<float>(size), size == 29 ? 5 : 1);
}

void ProcessEffect831(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    const float size = variant == 1 ? 15.0f : variant == 2 ? 17.0f : variant == 3 ? 18.0f : 4.0f;
    CEffectPrim* rings = LaunchShapePrim(effect, 161, texture, size, 2);
    if (!rings) return;
    // LaunchBandPrim has set the additive flags, so this must come after the launch to replace
    // them.
    rings->m_primRenderFlags = 0;
    rings->m_flags = 5;
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& ring = rings->m_images[k];
        ring.reach = variant == 3 ? 24.0f : 15.0f;
        // The two rings start half a turn apart, at 0 and 180.
        ring.tilt = static_cast<int16_t>(180 * k);
        ring.alpha = 200;
        ring.values[0] = -1.0f;
    }
}

// The four wrappers differ just in the primitive id, which also selects the case in LaunchSheet.
// 895 passes 162, which has no case of its own and takes the default.
void ProcessEffect896(CTevEffect& effect, const char* texture) { LaunchSheet(effect, 163, texture); }
void ProcessEffect897(CTevEffect& effect, const char* texture) { LaunchSheet(effect, 164, texture); }
void ProcessEffect898(CTevEffect& effect, const char* texture) { LaunchSheet(effect, 165, texture); }
void ProcessEffect895(CTevEffect& effect, const char* texture) { LaunchSheet(effect, 162, texture); }

void ProcessEffect900(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    // Each frame launches both sheets with four rings apiece. Frame 0 covers 0 to 135 degrees and
    // frame 1 adds 180, covering 180 to 315, so each sheet ends with eight rings 45 degrees apart.
    if (effect.m_frame != 0 && effect.m_frame != 1) return;
    for (int32_t sheet = 0; sheet < 2; ++sheet) {
        CEffectPrim* turning = LaunchShapePrim(effect, 166, texture, 1.0f, CEffectPrim::kImageCount);
        // Leaves the routine, so a failed first sheet also drops the second one of that frame.
        if (!turning) return;
        for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
            PrimImage& ring = turning->m_images[k];
            ring.reach = sheet == 0 ? 6.0f : 10.5f;
            ring.alpha = sheet == 0 ? 205 : 255;
            ring.tilt = static_cast<int16_t>(45 * k + 180 * effect.m_frame);
            ring.value = 0;
            ring.values[0] = -5.0f;
            ring.values[1] = 0.0f;
            ring.values[9] = 0.0f;
            // The outer sheet (radius 10.5) gets the larger step, 0.015 against 0.01, and is told
            // apart by the 1 in values[3].
            ring.values[2] = sheet == 0 ? 0.01f : 0.015f;
            ring.values[3] = sheet == 0 ? 0.0f : 1.0f;
        }
    }
}

void ProcessEffect718(CTevEffect& effect, const char* texture, int32_t code) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    LaunchDelayedWalls(effect, texture, code, false);
}

void ProcessEffect804Part2(CTevEffect& effect, const char* texture, int32_t code) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The walls to the target know no random size set.
    LaunchDelayedWalls(effect, texture, code == 12 ? 0 : code, true);
}

void ProcessEffect804(CTevEffect& effect, int32_t mode) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    if (frame == 0) {
        PlayEffectWave(effect, "effect\\wizard_meteo.wav");
        PlayEffectWave(effect, "effect\\hunter_blastmine.wav");
    }
    // These sounds have their own beat and must stay above the launch test: frames 10, 20 and 80
    // play one but launch nothing, while frame 50 does both.
    if (frame == 10 || frame == 20 || frame == 50 || frame == 80) PlayEffectWave(effect, "effect\\wl_tetravortex.wav");
    if (frame % 25 != 0 || frame > 80) return;
    CEffectPrim* vortex = LaunchShapePrim(effect, 140, nullptr, 0.0f, 1);
    if (!vortex) return;
    SetSeries(*vortex, "effect\\tv-%d.bmp", 1, 8);
    int8_t style = 0;
    // One routine serves several effect ids, and the id alone picks the style kept in marks[2].
    // Other ids get 0.
    switch (effect.GetEffectId()) {
    case 970: style = 20; break;
    case 971: style = 18; break;
    case 972: style = 17; break;
    case 973: style = 19; break;
    default: break;
    }
    PrimImage& sheet = vortex->m_images[0];
    // The least accepted size is the smallest float above zero, so a positive finite value passes,
    // while 0 and negative ones give 30.
    sheet.reach = SizeOrFallback(effect.m_params[0], std::nextafter(0.0f, 1.0f), 30.0f);
    sheet.points[2].y = effect.m_pos.y - 10.0f;
    sheet.marks[2] = style;
    sheet.values[10] = 1.0f;
    sheet.spin = 120;
    sheet.values[8] = 0.0f;
    sheet.alpha = 200;
    // The sheet's place comes from the target, but the height in points[2] comes from the effect
    // itself.
    sheet.points[0] = {effect.m_targetPos.x, effect.m_targetPos.y - 35.0f, effect.m_targetPos.z};
    sheet.value = static_cast<int16_t>(RandomFrom(360, 0));
    sheet.marks[0] = 0;
    sheet.marks[4] = static_cast<int8_t>(mode);
}

void ProcessEffect883(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* tree = LaunchShapePrim(effect, 160, texture, 0.0f, 1);
    if (!tree) return;
    PrimImage& sheet = tree->m_images[0];
    // Variants 30 and 31 share the large radius and start level with the effect; the rest have
    // radius 5 and a height value 10 less than the effect's. marks[2] still tells 30 from 31.
    const bool tall = variant == 30 || variant == 31;
    sheet.reach = tall ? 36.0f : 5.0f;
    sheet.points[2].y = tall ? effect.m_pos.y : effect.m_pos.y - 10.0f;
    sheet.marks[2] = static_cast<int8_t>(variant == 30 ? 19 : variant == 31 ? 21 : 2);
    sheet.values[10] = 0.0f;
    sheet.spin = 135;
    sheet.values[8] = 0.0f;
    sheet.alpha = 0;
    sheet.points[0].x = effect.m_pos.x;
    sheet.points[0].z = effect.m_pos.z;
    sheet.value = static_cast<int16_t>(RandomFrom(360, 0));
    sheet.marks[0] = 0;
    // marks holds int8_t, so a variant has to lie between -128 and 127 to survive the cast.
    sheet.marks[4] = static_cast<int8_t>(variant);
}

void ProcessEffect811(CTevEffect& effect, const char* texture, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* sticks = LaunchShapePrim(effect, 141, texture, 0.0f, CEffectPrim::kImageCount);
    if (!sticks) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& stick = sticks->m_images[k];
        // The sticks are staggered in count and height: counters run 0, -10, -20, -30 while the
        // offsets from the effect's height run -30, -20, -10, 0.
        stick.counter = -10 * k;
        stick.reach = 20.0f;
        stick.marks[2] = 2;
        stick.points[2].y = effect.m_pos.y - static_cast<float>(30 - 10 * k);
        stick.spin = 215;
        stick.values[8] = 0.0f;
        stick.alpha = 255;
        stick.points[0].x = effect.m_pos.x;
        stick.points[0].z = effect.m_pos.z;
        stick.value = 0;
        stick.marks[0] = 0;
        stick.marks[4] = static_cast<int8_t>(mode);
    }
}

void ProcessEffect796(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* glint = LaunchShapePrim(effect, 136, texture, 0.0f, 1);
    if (!glint) return;
    glint->m_pos = effect.m_pos;
    PrimImage& spark = glint->m_images[0];
    spark.reach = 1.0f;
    spark.values[8] = 0.0f;
    spark.alpha = 0;
    spark.points[0] = effect.m_pos;
    spark.value = 0;
    spark.values[1] = 0.0f;
    // Gives 0.10 to 0.29, drawn once per launch, so glints started together differ.
    spark.values[2] = 0.1f + 0.01f * static_cast<float>(RandomFrom(20, 0));
    spark.spin = 45;
    spark.marks[0] = 0;
    spark.marks[1] = 1;
    spark.marks[2] = 1;
    spark.values[7] = 0.0f;
}

std::optional<bool> RunGroundSignRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text) {
    using R = EffectRoutine;
    // firstArg and secondArg have no fixed meaning; each case decides which parameter they feed. A
    // new routine of this family needs a case here, or it falls to the default and counts as
    // foreign.
    switch (routine) {
    // The two numbers are swapped on purpose of the signature: the row's second is the variant and
    // its first is the angle.
    case R::ProcessEffect827: ProcessEffect827(effect, secondArg, firstArg); break;
    case R::ProcessEffect839: ProcessEffect839(effect, "effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga"); break;
    case R::ProcessEffect821: ProcessEffect821(effect); break;
    case R::ProcessEffect805: ProcessEffect805(effect, firstArg, text, secondArg); break;
    case R::ProcessEffect911: ProcessEffect911(effect); break;
    case R::ProcessEffect884: ProcessEffect884(effect, text); break;
    case R::ProcessEffect822: ProcessEffect822(effect, firstArg); break;
    case R::ProcessEffect1569: ProcessEffect1569(effect, firstArg); break;
    case R::ProcessEffect831: ProcessEffect831(effect, text, firstArg); break;
    case R::ProcessEffect896: ProcessEffect896(effect, text); break;
    case R::ProcessEffect897: ProcessEffect897(effect, text); break;
    case R::ProcessEffect898: ProcessEffect898(effect, text); break;
    case R::ProcessEffect895: ProcessEffect895(effect, text); break;
    case R::ProcessEffect900: ProcessEffect900(effect, text); break;
    case R::ProcessEffect718: ProcessEffect718(effect, text, firstArg); break;
    case R::ProcessEffect804Part2: ProcessEffect804Part2(effect, text, firstArg); break;
    case R::ProcessEffect804: ProcessEffect804(effect, firstArg); break;
    case R::ProcessEffect883: ProcessEffect883(effect, text, firstArg); break;
    case R::ProcessEffect811: ProcessEffect811(effect, text, firstArg); break;
    case R::ProcessEffect796: ProcessEffect796(effect, text); break;
    default: return std::nullopt;
    }
    // The routines return nothing, so a handled code gives true on each call, whether or not
    // something was launched.
    return true;
}

}  // namespace tevroutines
