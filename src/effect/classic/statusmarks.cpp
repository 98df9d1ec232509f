// Overhead marks, auras and layered rings. Each routine follows its owner
// and sets its shape up on its first frame unless it says otherwise; the
// primitives' own updates rise, turn, pulse and fade them.
#include "effect/classic/statusmarks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "3dlib/floatconv.h"
#include "3dlib/texture.h"
#include "actor/renderobject.h"
#include "clientdata/clientdata.h"
#include "effect/classic/ringbands.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "resource/actres.h"

using effectprim::RandomFrom;

namespace tevroutines {
namespace {

// "effect\구체" and "effect\마법진1-3.bmp" (effects folder, CP949 bytes).
#define TEV_SPHERE "effect\\\xb1\xb8\xc3\xbc"
// The literal is split before "1-3" because a hex escape takes in every hex digit that follows;
// joined, the 1 would become part of the last escaped byte.
constexpr const char* kMagicCircleMark = "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-3.bmp";

// Every overhead status mark by effect id, in the order an id makes them.
constexpr StatusMark kStatusMarks[] = {
    {348, "effect\\thunder_center.bmp", 0},
    {381, "effect\\thunder_center.bmp", 0},
    {523, "effect\\Tarot01.tga", 1},
    {524, "effect\\Tarot02.tga", 1},
    {525, "effect\\Tarot03.tga", 1},
    {526, "effect\\Tarot04.tga", 1},
    {527, "effect\\Tarot05.tga", 1},
    {528, "effect\\Tarot06.tga", 1},
    {529, "effect\\Tarot07.tga", 1},
    {530, "effect\\Tarot08.tga", 1},
    {531, "effect\\Tarot09.tga", 1},
    {532, "effect\\Tarot10.tga", 1},
    {533, "effect\\Tarot11.tga", 1},
    {534, "effect\\Tarot12.tga", 1},
    {535, "effect\\Tarot13.tga", 1},
    {536, "effect\\Tarot14.tga", 1},
    {554, "effect\\freeze_a.bmp", 2},
    {610, "effect\\success.bmp", 3},
    {611, "effect\\failed.bmp", 3},
    {676, "effect\\blast_mine##clock.bmp", 4},
    {681, TEV_SPHERE "2.bmp", 12},
    {681, TEV_SPHERE "3.bmp", 13},
    {681, TEV_SPHERE "4.bmp", 11},
    {681, TEV_SPHERE "5.bmp", 10},
    {693, "effect\\glow01.bmp", 14},
    {694, "effect\\glow02.bmp", 14},
    {700, TEV_SPHERE "12.bmp", 12},
    {700, TEV_SPHERE "3.bmp", 13},
    {700, TEV_SPHERE "14.bmp", 11},
    {700, TEV_SPHERE "15.bmp", 10},
    {701, "effect\\glow11.bmp", 15},
    {702, "effect\\glow12b .bmp", 14},
    {710, "effect\\b.bmp", 18},
    {710, "effect\\glow02.bmp", 16},
    {710, "effect\\glow02.bmp", 17},
    {712, "effect\\b.bmp", 18},
    {712, "effect\\glow03.bmp", 16},
    {712, "effect\\glow03.bmp", 17},
    {755, kMagicCircleMark, 19},
    {786, "effect\\target3.bmp", 21},
    // "effect\베놈_상태.bmp", "effect\빙결_상태.bmp", "effect\발화_상태.bmp".
    {788, "effect\\\xba\xa3\xb3\xf0_\xbb\xf3\xc5\xc2.bmp", 22},
    {789, "effect\\\xba\xf9\xb0\xe1_\xbb\xf3\xc5\xc2.bmp", 22},
    {790, "effect\\\xb9\xdf\xc8\xad_\xbb\xf3\xc5\xc2.bmp", 22},
    {902, "pe_fur1_01.bmp", 1},
    // "effect\얼음결정체1.tga".
    {940, "effect\\\xbe\xf3\xc0\xbd\xb0\xe1\xc1\xa4\xc3\xbc" "1.tga", 22},
    {1525, "effect\\Buff_Prison.bmp", 31},
    {1601, kMagicCircleMark, 32},
};
#undef TEV_SPHERE

// A variant's look: the rise (or the message's height scaled, with its
// fallback), the height above the owner, the style and the turn.
struct MarkLook {
    // The key that FindMarkLook searches by. The numbers have gaps, so a row's position in the
    // table is not its variant.
    int8_t variant;
    float rise;       // fixed rise, or the factor of the message's height
    float fallback;   // the rise when the message gave no height (0: fixed)
    float offsetY;    // added to the owner's height
    int8_t style;
    float look;       // the shape's outline
    int16_t turn;     // -1: drawn at random
};
// Doubles as the "no fallback" sign: ProcessEffectGroup348 reads a row with this fallback as
// having a fixed rise and does not ask for the message's height.
constexpr float kFixed = 0.0f;
// Rows with a fallback scale the message's height. For variant 12 a height of 50 gives a rise of
// 60, while a message without a height gives 120. Row 0 also serves every variant that has no row,
// so it has to stay first.
constexpr MarkLook kMarkLooks[] = {
    {0, 5.0f, kFixed, -10.0f, 2, 0.0f, 135},   {1, 8.0f, kFixed, -30.0f, 0, 1.0f, 120},
    {2, 10.0f, kFixed, -10.0f, 2, 0.0f, 135},  {3, 8.0f, kFixed, -30.0f, 3, 2.0f, 155},
    {4, 6.0f, kFixed, -30.0f, 0, 0.0f, 135},   {10, 0.7f, 70.0f, 0.0f, 10, 0.0f, -1},
    {11, 0.7f, 70.0f, 0.0f, 10, 0.0f, -1},     {12, 1.2f, 120.0f, 0.0f, 12, 0.0f, -1},
    {13, 3.0f, 300.0f, 0.0f, 12, 0.0f, -1},    {14, 1.0f, 30.0f, 0.0f, 4, 0.0f, -1},
    {15, 1.0f, 30.0f, 0.0f, 15, 0.0f, -1},     {16, 0.9f, 9.5f, 0.0f, 5, 0.0f, -1},
    {17, 0.9f, 9.5f, 0.0f, 5, 0.0f, -1},       {18, 0.9f, 9.0f, 0.0f, 5, 0.0f, -1},
    {19, 8.0f, kFixed, -30.0f, 15, 0.0f, -1},  {21, 24.0f, kFixed, -10.0f, 4, 0.0f, 90},
    {22, 4.0f, kFixed, 0.0f, 16, 0.0f, 135},   {31, 2.0f, kFixed, -30.0f, 0, 0.0f, 135},
    {32, 8.0f, kFixed, -30.0f, 32, 0.0f, -1},
};
constexpr int32_t kSpriteMarkVariant = 22;
constexpr int32_t kNarrowedVariant = 17;
// Applied after the rise is worked out, so it narrows both cases: the fallback of 9.5 becomes
// about 8.08, and a height of 20 goes from 18 to 15.3. This sets variant 17 apart from variant 16,
// whose row is otherwise the same.
constexpr float kNarrowing = 0.85f;
// A mark by the owner's sprite: this part of its first layer's y, less 4,
// or this height when the sprite says nothing.
constexpr float kSpriteMarkScale = 0.29f;
// Also used when the first layer's y is exactly 0, which counts as no answer from the sprite.
constexpr float kSpriteMarkFallback = -30.0f;
constexpr int32_t kMarkRestartFrame = 99999998;

// The shape at the effect with its first `active` records on, its slots
// the given textures in order.
CEffectPrim* LaunchMark(CTevEffect& effect, int32_t primId, std::initializer_list<const char*> textures, float size,
                        int32_t active) {
    // An empty list is allowed and must not be dereferenced, hence the null texture;
    // ProcessEffect418 and ProcessEffect689 use this and fill the slots themselves afterwards.
    CEffectPrim* prim =
        LaunchShapePrim(effect, primId, textures.size() ? *textures.begin() : nullptr, size, active);
    if (!prim) return nullptr;
    int32_t slot = 0;
    // The number of slots filled is independent of the number of records switched on:
    // ProcessEffect757 gives one texture to all its records, ProcessEffect328 one texture to each.
    for (const char* name : textures) prim->SetTextureAt(slot++, ShapeTexture(name));
    return prim;
}

// The first of the effect's message values: a height; 0 when the message
// gave none or gave no usable number.
float MessageHeight(const CTevEffect& effect) {
    const float h = effect.m_params[0];
    // An infinite height would pass the callers' "greater than zero" tests and reach the shape, so
    // it is turned into 0 here. Negative heights are returned as they are; the callers' own
    // comparisons send them to the fallback.
    return std::isfinite(h) ? h : 0.0f;
}

// Numbered slots "<stem>01<ext>" to "<stem><count><ext>".
void SetNumberedTextures(CEffectPrim& prim, const char* stem, int32_t count, const char* ext) {
    // Slots count from 0 and files from 1: with a count of 9, slot 0 takes "01" and slot 8 takes
    // "09". The number is padded to two digits, so this does not suit files numbered without a
    // leading zero.
    for (int32_t i = 0; i < count; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%s%02d%s", stem, i + 1, ext);
        prim.SetTextureAt(i, ShapeTexture(name));
    }
}

// The height of a mark drawn by the owner's sprite: its first layer's y.
float SpriteMarkHeight(const CTevEffect& effect) {
    // The cast gives null both for a missing owner and for one that is not a CRenderObject, and
    // either one leads to the fallback height, as does an owner without an action resource.
    const auto* owner = dynamic_cast<const CRenderObject*>(effect.GetOwner());
    const CActRes* act = owner ? owner->GetActRes() : nullptr;
    if (!act) return kSpriteMarkFallback;
    const int32_t y = act->GetMotion(0, 0).GetClip(0).y;
    if (y == 0) return kSpriteMarkFallback;
    // A y of -100 gives -29 - 4 = -33, a little above the fallback of -30.
    return kSpriteMarkScale * static_cast<float>(y) - 4.0f;
}

MarkLook FindMarkLook(int32_t variant) {
    for (const MarkLook& look : kMarkLooks)
        if (look.variant == variant) return look;
    // An unknown variant is drawn like variant 0 instead of failing, though ProcessEffectGroup348
    // still writes the variant it was given into the record.
    return kMarkLooks[0];
}

// Two staged layers of rings: three or four records that start 20 frames
// apart through their negative ages.
void LaunchLayer(CTevEffect& effect, std::initializer_list<const char*> textures, const int32_t* ages,
                 const float* heights, float rise, int8_t layerCode) {
    // The texture list sets the length for everything: ages and heights are bare pointers and must
    // hold at least as many entries as there are textures.
    const auto count = static_cast<int32_t>(textures.size());
    CEffectPrim* layer = LaunchMark(effect, 68, textures, 0.0f, count);
    if (!layer) return;
    for (int32_t k = 0; k < count; ++k) {
        PrimImage& image = layer->m_images[k];
        // An age below zero is a waiting time: -40 holds the record back 40 frames after the layer
        // is launched, and 0 lets it start at once.
        image.counter = ages[k];
        image.reach = rise;
        image.alpha = 0;
        image.values[0] = heights[k];
        // The record's own number is also the slot its texture was put into by LaunchMark, so
        // textures, ages and heights have to be listed in the same order.
        image.marks[0] = static_cast<int8_t>(k);
        image.marks[4] = layerCode;
    }
}

// The place is split over two points: x and z go into the first point and the height into the
// third. The other coordinates of both points are left alone.
void SetOverheadPlace(PrimImage& image, const CTevEffect& effect, float offsetY) {
    image.points[0].x = effect.m_pos.x;
    image.points[0].z = effect.m_pos.z;
    image.points[2].y = effect.m_pos.y + offsetY;
}

}  // namespace

std::span<const StatusMark> StatusMarksOf(int32_t effectId) {
    // An id without rows leaves this at the end of the table; the second search then has nothing
    // to look through and the span comes out empty.
    const auto* first = std::find_if(std::begin(kStatusMarks), std::end(kStatusMarks),
                                     [effectId](const StatusMark& mark) { return mark.effectId == effectId; });
    // Stops at the first row of another id, so the rows of one id must stand next to each other in
    // kStatusMarks. Id 681 yields its four rows this way; a fifth placed elsewhere in the table
    // would not be found.
    const auto* last = std::find_if(first, std::end(kStatusMarks),
                                    [effectId](const StatusMark& mark) { return mark.effectId != effectId; });
    return {first, last};
}

// Runs once per table row, so an id with several rows launches several marks on the same frame 0,
// each with its own look.
void ProcessEffectGroup348(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* mark = LaunchMark(effect, 82, {texture}, 0.0f, 1);
    if (!mark) return;
    const MarkLook look = FindMarkLook(variant);
    float rise = look.rise;
    if (look.fallback != kFixed) {
        const float h = MessageHeight(effect);
        // A height of zero or less counts as none given. For variant 14 a height of 45 gives 45,
        // and no height gives 30.
        rise = h > 0.0f ? look.rise * h : look.fallback;
    }
    if (variant == kNarrowedVariant) rise *= kNarrowing;
    // Variant 22 takes its height from the owner's sprite, so the offset in its table row is not
    // used.
    const float offsetY = variant == kSpriteMarkVariant ? SpriteMarkHeight(effect) : look.offsetY;
    PrimImage& image = mark->m_images[0];
    image.alpha = 0;
    image.values[8] = 0.0f;
    image.values[10] = look.look;
    SetOverheadPlace(image, effect, offsetY);
    image.value = static_cast<int16_t>(RandomFrom(360, 0));
    image.marks[0] = 0;
    image.marks[2] = look.style;
    // Variant 4 is written as 1 here, though its look came from its own row; every other variant
    // is passed on unchanged.
    image.marks[4] = static_cast<int8_t>(variant == 4 ? 1 : variant);
    image.reach = rise;
    // A negative turn in the table asks for a random one, drawn anew for each mark, so marks that
    // share an effect do not line up.
    image.spin = look.turn < 0 ? static_cast<int16_t>(RandomFrom(360, 0)) : look.turn;
}

// The two launches form one sequence of eight letters, 20 frames apart. The first layer starts its
// records from last to first on frames 1, 21, 41 and 61; the second, launched on frame 21 with
// ages of -60 to -120, follows on frames 81, 101, 121 and 141. Changing a launch frame means
// changing that layer's ages too.
void ProcessEffect503(CTevEffect& effect) {
    FollowOwner(effect);
    constexpr float kRise = 5.0f;
    constexpr int8_t kLayerCode = 2;
    if (effect.m_frame == 1) {
        constexpr int32_t ages[4] = {-60, -40, -20, 0};
        constexpr float heights[4] = {-4.0f, -10.0f, -16.0f, -22.0f};
        LaunchLayer(effect, {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"},
                    ages, heights, kRise, kLayerCode);
    } else if (effect.m_frame == 21) {
        constexpr int32_t ages[4] = {-120, -100, -80, -60};
        // Together with the first layer the heights run -22, -16, -10, -4, 4, 10, 16, 22 in the
        // order the letters start, mirrored around zero.
        constexpr float heights[4] = {22.0f, 16.0f, 10.0f, 4.0f};
        LaunchLayer(effect, {"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"},
                    ages, heights, kRise, kLayerCode);
    }
}

// Frame 0 brings the sound and the rings, and frames 1 and 21 the two halves of a row of six
// pictures. The variant only changes the pictures, the spacing, the rise and the layer code; the
// timing is shared.
void ProcessEffect328(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    const bool second = variant == 1;
    const float rise = second ? 24.0f : 18.0f;
    const float step = second ? 8.0f : 6.0f;
    const int8_t code = second ? 3 : 0;
    if (effect.m_frame == 0) {
        PlayEffectWave(effect, "effect\\EF_BeginSpell.wav");
        // Only lengthens: a longer duration stays. The last picture does not start until frame
        // 101, so a short duration would cut the sequence off.
        if (effect.GetDuration() < 350) effect.SetDuration(350);
        LaunchTexturePrim(effect, 45, "effect\\ring_white.tga", 2);
        LaunchTexturePrim(effect, 25, "effect\\ring_white.tga", 2);
    } else if (effect.m_frame == 1) {
        // The last record starts first, on frame 1, then the middle one on 21 and the first on 41.
        // That is why the picture names in this layer are listed backwards.
        constexpr int32_t ages[3] = {-40, -20, 0};
        const float heights[3] = {-step, -3.0f * step, -5.0f * step};
        if (second)
            LaunchLayer(effect, {"effect\\asura13.tga", "effect\\asura12.tga", "effect\\asura11.tga"}, ages, heights,
                        rise, code);
        else
            LaunchLayer(effect, {"effect\\asura3.tga", "effect\\asura2.tga", "effect\\asura1.tga"}, ages, heights,
                        rise, code);
    } else if (effect.m_frame == 21) {
        // Launched on frame 21, these start on frames 61, 81 and 101 and carry on the first
        // layer's rhythm, this time in listed order.
        constexpr int32_t ages[3] = {-40, -60, -80};
        // With a step of 6 the six heights are -30, -18, -6, 6, 18 and 30 in starting order, an
        // even spacing of 12; a step of 8 makes it 16.
        const float heights[3] = {step, 3.0f * step, 5.0f * step};
        if (second)
            LaunchLayer(effect, {"effect\\asura14.tga", "effect\\asura15.tga", "effect\\asura16.tga"}, ages, heights,
                        rise, code);
        else
            LaunchLayer(effect, {"effect\\asura4.tga", "effect\\asura5.tga", "effect\\asura6.tga"}, ages, heights,
                        rise, code);
    }
}

void ProcessEffect726(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* frost = LaunchMark(effect, 131, {texture}, 0.0f, 1);
    if (!frost) return;
    frost->m_images[0].reach = 24.0f;
    frost->m_images[0].alpha = 0;
    frost->m_images[0].marks[4] = 1;
}

void ProcessEffect557(CTevEffect& effect, int32_t a, int32_t b) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The alpha set goes with the faint sheet (b 10); every other sheet is
    // the waterfall's three pictures.
    const bool faint = b == 10;
    // Both choices fill three slots and switch on every record, so the loop below can treat the
    // two sheets alike.
    CEffectPrim* fall =
        faint ? LaunchMark(effect, 79, {"effect\\alpha_down.tga", "effect\\alpha_down.tga", "effect\\alpha_down.tga"},
                           1.0f, CEffectPrim::kImageCount)
              : LaunchMark(effect, 79,
                           {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"}, 1.0f,
                           CEffectPrim::kImageCount);
    if (!fall) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = fall->m_images[k];
        image.alpha = faint ? 70 : 120;
        image.marks[0] = static_cast<int8_t>(a);
        image.marks[1] = faint ? 10 : 1;
        image.marks[2] = 10;
        image.reach = 36.0f + static_cast<float>(k);
        // Evenly spaced steps from 0 to 760, the same in every record; the records differ by their
        // reach, depth and scale instead.
        for (int32_t i = 0; i < 20; ++i) image.values[i] = 40.0f * static_cast<float>(i);
        // Each record lies 0.25 further along z than the one before, starting at -1, which keeps
        // the sheets from sharing one plane.
        image.points[0].z = 0.25f * static_cast<float>(k) - 1.0f;
        const float kf = static_cast<float>(k);
        // The scale shrinks from record to record: with b 1 it goes 30, 24, 18 and so on, with
        // other values 80, 67, 54. The faint sheet has none.
        image.scale = faint ? 0.0f : b == 1 ? 30.0f - 6.0f * kf : 80.0f - 13.0f * kf;
    }
}

void ProcessEffect517(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* shine = LaunchMark(effect, 114, {texture}, 5.0f, 1);
    if (!shine) return;
    PrimImage& image = shine->m_images[0];
    image.reach = 1.6f;
    image.tilt = static_cast<int16_t>(RandomFrom(360, 0));
    image.value = static_cast<int16_t>(RandomFrom(360, 0));
    image.alpha = 0;
    image.values[0] = -12.0f;
    // A random start of 0 to 30, so that several of these effects shown together do not run in
    // step.
    image.marks[0] = static_cast<int8_t>(RandomFrom(31, 0));
}

void ProcessEffect242(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    struct Halo {
        float rise;
        int16_t turn, alpha;
        float size;
    };
    constexpr Halo kHalos[] = {{7.0f, 0, 100, 5.0f}, {12.0f, 0, 100, 5.0f}, {10.0f, 225, 250, 111.0f},
                               {12.0f, 0, 200, 4.0f}};
    // Variants 1 to 4 pick rows 0 to 3; the range test keeps the index inside the array, and
    // anything else gets the first row. The record below still receives the variant as it was
    // passed, not the row used.
    const Halo halo = variant >= 1 && variant <= 4 ? kHalos[variant - 1] : kHalos[0];
    CEffectPrim* ring = LaunchMark(effect, 39, {texture}, halo.size, 1);
    if (!ring) return;
    PrimImage& image = ring->m_images[0];
    image.tilt = static_cast<int16_t>(RandomFrom(360, 0));
    image.values[0] = -2.0f;
    image.values[4] = static_cast<float>(variant);
    image.reach = halo.rise;
    image.value = halo.turn;
    image.alpha = halo.alpha;
}

void ProcessEffect280(CTevEffect& effect, const char* texture, int32_t size) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* wall = LaunchMark(effect, 50, {texture}, static_cast<float>(size), 1);
    if (!wall) return;
    PrimImage& image = wall->m_images[0];
    image.spin = 315;
    // Scale is drawn from 25 to 34 and alpha from 41 to 50, so repeated walls differ slightly
    // while the spin and tilt stay fixed.
    image.scale = static_cast<float>(25 + RandomFrom(10, 0));
    image.value = static_cast<int16_t>(RandomFrom(360, 0));
    image.alpha = static_cast<int16_t>(50 - RandomFrom(10, 0));
    image.tilt = 90;
    image.angle = static_cast<int16_t>(RandomFrom(360, 0));
}

void ProcessEffect318(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* aura = LaunchMark(effect, 64, {texture}, 1.0f, 1);
    if (!aura) return;
    PrimImage& image = aura->m_images[0];
    image.spin = static_cast<int16_t>(RandomFrom(360, 0));
    image.value = 0;
    // The shape is told the variant itself as well, so the look set in the branches below and this
    // number have to agree.
    image.values[3] = static_cast<float>(variant);
    if (variant == 0) {
        // A small ring on the maps that keep their rings small.
        const CClientData* data = InstanceCClientData();
        // Without client data the large ring is used. The map property is dereferenced only after
        // the test that it is there, so the order of this condition matters.
        const bool smallMap =
            data && (data->m_mapKind == 3 || (data->HasMapProperty15() && *data->HasMapProperty15() != 0));
        image.scale = smallMap ? 10.0f : 50.0f;
        image.alpha = 30;
        image.angle = 864;
        image.values[0] = image.values[1] = 5.0f;
    } else if (variant == 2) {
        image.scale = 32.0f;
        image.alpha = 30;
        image.angle = 29999;
        image.values[0] = image.values[1] = 2.5f;
    } else {
        image.scale = 16.0f;
        image.alpha = 120;
        image.angle = 1880;
        image.values[0] = image.values[1] = 2.5f;
        // Only variant 4 draws this extra start value, 0 to 49; variants 1 and 3 share the rest of
        // the branch with it.
        if (variant == 4) image.values[4] = static_cast<float>(RandomFrom(50, 0));
    }
}

void ProcessEffectGroup278(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // "effect\레드젬스톤.bmp", "effect\블루젬스톤.bmp", "effect\옐로우젬스톤.bmp".
    static constexpr const char* kGems[] = {"effect\\\xb7\xb9\xb5\xe5\xc1\xaa\xbd\xba\xc5\xe6.bmp",
                                            "effect\\\xba\xed\xb7\xe7\xc1\xaa\xbd\xba\xc5\xe6.bmp",
                                            "effect\\\xbf\xbb\xb7\xce\xbf\xec\xc1\xaa\xbd\xba\xc5\xe6.bmp"};
    static constexpr const char* kMelodies[] = {"effect\\melody_a.bmp", "effect\\melody_b.bmp"};
    // Declared out here because picture may point into it until LaunchMark has looked the texture
    // up.
    char spell[32];
    const char* picture = texture;
    // Variants 2, 5 and 8 ignore the texture passed in and draw one of their own: one of two
    // melodies, three gems or eight numbered spells. The draw happens on frame 0 only, so the
    // picture does not change while the mark is shown.
    if (variant == 5) {
        picture = kGems[RandomFrom(3, 0)];
    } else if (variant == 2) {
        picture = kMelodies[RandomFrom(2, 0)];
    } else if (variant == 8) {
        std::snprintf(spell, sizeof spell, "effect\\spell_%02d.bmp", RandomFrom(8, 1));
        picture = spell;
    }
    CEffectPrim* mark = LaunchMark(effect, 47, {picture}, 0.0f, variant == 2 ? 4 : 1);
    if (!mark) return;
    PrimImage& image = mark->m_images[0];
    image.reach = variant == 1 ? 5.0f : variant == 4 ? 15.0f : variant == 6 ? 8.0f : variant == 9 ? 1.5f : 3.0f;
    image.alpha = 200;
    SetOverheadPlace(image, effect, -6.0f);
    image.value = static_cast<int16_t>(RandomFrom(360, 0));
    image.spin = 45;
    // Variants 3, 7 and 9 use their own number as the style, 5 and 6 share style 4, and the rest
    // keep 2. Variant 4 is among those that keep 2 and is set apart by its longer reach and the
    // extra value below.
    int8_t style = 2;
    if (variant == 3 || variant == 7 || variant == 9) style = static_cast<int8_t>(variant);
    if (variant == 5 || variant == 6) style = 4;
    image.marks[2] = style;
    if (variant == 9) image.marks[3] = 6;
    if (variant == 4) image.values[9] = 10.0f;
}

void ProcessEffect283(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* lines = LaunchMark(effect, 49, {texture}, 1.0f, 2);
    if (!lines) return;
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& image = lines->m_images[k];
        // Both lines share texture and place, so the random counter of 0 to 10 and the reach of 5
        // to 10 are what pulls them apart.
        image.counter = RandomFrom(11, 0);
        image.reach = static_cast<float>(5 + RandomFrom(6, 0));
        image.alpha = 0;
        SetOverheadPlace(image, effect, 0.0f);
        image.spin = 45;
        image.marks[2] = 2;
        image.marks[1] = static_cast<int8_t>(variant);
    }
}

void ProcessEffect277(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Variant 4 needs just two records, one for each arm of its cross. The loop runs over the same
    // count, so its test for record 0 covers both.
    const int32_t count = variant == 4 ? 2 : CEffectPrim::kImageCount;
    CEffectPrim* glow = LaunchMark(effect, 48, {texture}, 0.0f, count);
    if (!glow) return;
    for (int32_t k = 0; k < count; ++k) {
        PrimImage& image = glow->m_images[k];
        image.spin = static_cast<int16_t>(RandomFrom(360, 0));
        if (variant == 0) {
            // Each record gets its own spot, from -20 to 19 on both axes.
            image.points[2].x = static_cast<float>(RandomFrom(40, 0) - 20);
            image.points[2].z = static_cast<float>(RandomFrom(40, 0) - 20);
            image.alpha = 15;
        } else if (variant == 4) {
            image.alpha = 100;
            image.values[0] = 4.0f;
            // Record 0 runs along x from -6 to 6 and record 1 along z from 6 to -6, so the two
            // cross at the centre.
            image.points[2] = k == 0 ? C3dVector{6.0f, 0.0f, 0.0f} : C3dVector{0.0f, 0.0f, -6.0f};
            image.points[0] = k == 0 ? C3dVector{-6.0f, 0.0f, 0.0f} : C3dVector{0.0f, 0.0f, 6.0f};
        } else {
            image.alpha = 50;
            image.values[0] = static_cast<float>(variant);
            // The first two records run across z and the others across x. The far end mirrors the
            // near one, so each passes through the centre: a draw of 5 gives x 2 at z -3 and x -2
            // at z 3.
            if (k < 2) {
                image.points[2].x = static_cast<float>(RandomFrom(7, 0) - 3);
                image.points[2].z = -3.0f;
                image.points[0].x = -image.points[2].x;
                image.points[0].z = 3.0f;
            } else {
                image.points[2].x = -3.0f;
                image.points[2].z = static_cast<float>(RandomFrom(7, 0) - 3);
                image.points[0].x = 3.0f;
                image.points[0].z = -image.points[2].z;
            }
        }
    }
}

void ProcessEffect665(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    float h = MessageHeight(effect);
    // Replaces a missing height, and also any of 1 or less, before the value is used for both the
    // point and the byte below.
    if (h <= 1.0f) h = 50.0f;
    // "effect\썬더스톰파티클.tga".
    CEffectPrim* spark = LaunchMark(
        effect, 127, {"effect\\\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8\xc6\xc4\xc6\xbc\xc5\xac.tga"}, 0.0f,
        CEffectPrim::kImageCount);
    if (!spark) return;
    // Every record is switched on and starts invisible, but only the first is given a shape here.
    for (PrimImage& image : spark->m_images) image.alpha = 0;
    PrimImage& image = spark->m_images[0];
    image.reach = 1.0f;
    // Straight up by the height, since a smaller y is higher: a height of 50 puts the point at
    // -50.
    image.points[2] = {0.0f, -h, 0.0f};
    image.value = 0;
    image.values[1] = 1.0f;
    image.spin = static_cast<int16_t>(RandomFrom(360, 0));
    image.marks[2] = 2;
    // The byte keeps the low byte of the height's whole part.
    image.marks[4] = static_cast<int8_t>(static_cast<uint8_t>(TruncToInt32(h) & 0xFF));
}

void ProcessEffect340(CTevEffect& effect, const char* texture) {
    // The pillar waits for frame 100, and the owner is followed on that frame only, so the effect
    // stays where the owner stood then.
    if (effect.m_frame != 100) return;
    FollowOwner(effect);
    CEffectPrim* pillar = LaunchMark(effect, 74, {texture}, 1.0f, 1);
    // The effect is raised by 10 after the launch call and before the null test, so it moves even
    // when no pillar could be made.
    effect.m_pos.y -= 10.0f;
    if (!pillar) return;
    pillar->m_images[0].reach = 8.0f;
    pillar->m_images[0].alpha = 0;
    pillar->m_images[0].spin = 360;
}

void ProcessEffect300(CTevEffect& effect, int32_t turn) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* wave = LaunchMark(effect, 54, {"effect\\shockwave_c.bmp"}, 1.0f, CEffectPrim::kImageCount);
    // As with the pillar, the shift follows the launch and does not depend on its success.
    effect.m_pos.y -= 9.0f;
    if (!wave) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = wave->m_images[k];
        image.reach = 100.0f;
        image.alpha = 0;
        // Successive records stand a quarter turn apart from the given start: a turn of 45 gives
        // 45, 135, 225 and so on.
        image.tilt = static_cast<int16_t>(turn + 90 * k);
    }
}

void ProcessEffect703(CTevEffect& effect, const char* texture, int32_t code) {
    if (effect.m_frame != 0) return;
    // Reached on frame 0 only, so the halo keeps the place the owner had at the start and does not
    // move along.
    FollowOwner(effect);
    CEffectPrim* halo = LaunchMark(effect, 129, {texture}, 1.0f, 3);
    // Has to be set before the loop, which copies it into each record as the end point, 40 above
    // the start.
    effect.m_targetPos = {effect.m_pos.x, effect.m_pos.y - 40.0f, effect.m_pos.z};
    if (!halo) return;
    for (int32_t k = 0; k < 3; ++k) {
        PrimImage& image = halo->m_images[k];
        image.alpha = 30;
        image.reach = 0.0f;
        image.scale = 3.0f + 0.5f * static_cast<float>(k);
        // Keeps the starting scale, 3, 3.5 or 4, beside the scale itself.
        image.values[0] = image.scale;
        image.value = static_cast<int16_t>(25 * k);
        image.points[1] = effect.m_pos;
        image.marks[0] = static_cast<int8_t>(code);
        image.points[3] = effect.m_targetPos;
    }
}

void ProcessEffect757(CTevEffect& effect, const char* texture, int32_t code) {
    FollowOwner(effect);
    // Comes before the frame test, so a restart that sets the count back can launch the first set
    // in this very call.
    TakeRestart(effect);
    // Two full sets are launched. The records of each wait 20 frames apart, so the first set
    // starts on frames 0, 20, 40 and the second on 10, 30, 50: together one wave every 10 frames.
    if (effect.m_frame != 0 && effect.m_frame != 10) return;
    CEffectPrim* shock = LaunchMark(effect, 132, {texture}, 1.0f, CEffectPrim::kImageCount);
    if (!shock) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = shock->m_images[k];
        image.counter = -20 * k;
        image.spin = static_cast<int16_t>(RandomFrom(360, 0));
        image.scale = 10.0f;
        image.value = static_cast<int16_t>(RandomFrom(360, 0));
        image.alpha = 200;
        image.values[3] = static_cast<float>(k);
        image.values[4] = 10.0f;
        image.values[5] = static_cast<float>(code);
    }
}

void ProcessEffect347(CTevEffect& effect, const char* texture, int32_t silent) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Zero means the sound is played; any other value shows the petals alone.
    if (silent == 0) PlayEffectWave(effect, "effect\\wedding.wav");
    CEffectPrim* petals = LaunchMark(effect, 78, {texture}, 1.0f, CEffectPrim::kImageCount);
    if (!petals) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& image = petals->m_images[k];
        image.scale = 0.3f + 0.01f * static_cast<float>(RandomFrom(31, 0));
        image.value = static_cast<int16_t>(RandomFrom(360, 0));
        // The tilts are spread evenly, 45 degrees from one record to the next, while the turn and
        // the three angles below are random.
        image.tilt = static_cast<int16_t>(45 * k);
        image.alpha = 0;
        image.spin = 0;
        for (int32_t i = 0; i < 3; ++i) image.values[i] = static_cast<float>(RandomFrom(360, 0));
        // Petals begin 110 to 159 above, within 50 to either side, and with a reach of 0.25 to
        // 0.50, so they neither start nor move as one block.
        image.points[0].x = static_cast<float>(RandomFrom(101, 0) - 50);
        image.points[0].y = static_cast<float>(-110 - RandomFrom(50, 0));
        image.points[0].z = static_cast<float>(RandomFrom(101, 0) - 50);
        image.reach = 0.25f + 0.01f * static_cast<float>(RandomFrom(26, 0));
    }
}

void ProcessEffect418(CTevEffect& effect, int32_t count, int32_t mode) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The count comes from the effect's row and is used as an index limit below, so it is held
    // between 0 and the number of records a primitive has.
    const int32_t records = std::clamp(count, 0, CEffectPrim::kImageCount);
    // No textures are passed; the five slots are filled just below, in a loop of their own because
    // SetNumberedTextures would pad the numbers.
    CEffectPrim* sparks = LaunchMark(effect, 99, {}, 0.0f, records);
    if (!sparks) return;
    // "effect\super1.bmp" to 5 are numbered without a leading zero.
    for (int32_t i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "effect\\super%d.bmp", i + 1);
        sparks->SetTextureAt(i, ShapeTexture(name));
    }
    for (int32_t k = 0; k < records; ++k) {
        PrimImage& image = sparks->m_images[k];
        image.reach = 2.0f;
        image.marks[4] = static_cast<int8_t>(mode);
        // Group g drives the points in the order 2, 0, 3, 1, not by index, so a group's four
        // values belong to the point named at its place in this list.
        float* const heights[4] = {&image.points[2].y, &image.points[0].y, &image.points[3].y, &image.points[1].y};
        for (int32_t g = 0; g < 4; ++g) {
            // Each group fills four values in a row: 10, then 40, 80, 120 or 160 by group, a draw
            // of 0 to 4 and a random angle. Group 3 ends at index 15.
            image.values[4 * g] = 10.0f;
            image.values[4 * g + 1] = 40.0f * static_cast<float>(g + 1);
            image.values[4 * g + 2] = static_cast<float>(RandomFrom(5, 0));
            image.values[4 * g + 3] = static_cast<float>(RandomFrom(360, 0));
            *heights[g] = static_cast<float>(-RandomFrom(10, 0));
        }
    }
}

void ProcessEffect689(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* flame = LaunchMark(effect, 128, {}, 0.0f, 1);
    if (!flame) return;
    static constexpr const char* kStems[] = {"effect\\dust", "effect\\torch_red", "effect\\torch_green",
                                             "effect\\torch_violet"};
    // Holds the stem index inside the table: a negative variant uses the first stem and one above
    // 3 the last. The record further down still gets the variant unclamped.
    const int32_t set = std::clamp(variant, 0, 3);
    // The first set has 9 pictures and the others 13, so a new stem needs its count looked after
    // here as well.
    SetNumberedTextures(*flame, kStems[set], set == 0 ? 9 : 13, ".bmp");
    const float h = MessageHeight(effect);
    PrimImage& image = flame->m_images[0];
    // The message's height is used unscaled, unlike in the overhead marks; 20 stands in when there
    // is none.
    image.reach = h > 0.0f ? h : 20.0f;
    SetOverheadPlace(image, effect, -10.0f);
    image.marks[2] = 4;
    image.spin = 135;
    image.values[10] = 0.0f;
    image.values[8] = 0.0f;
    image.alpha = set == 0 ? 100 : 130;
    image.value = static_cast<int16_t>(RandomFrom(360, 0));
    image.marks[0] = 0;
    image.marks[4] = static_cast<int8_t>(variant);
}

// Hands a row's arguments to the routine that wants them; routines that take none ignore them. An
// empty result means the routine belongs to another family and the caller can try elsewhere, while
// true only says that it was run.
std::optional<bool> RunStatusMarkRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text) {
    using R = EffectRoutine;
    switch (routine) {
    case R::ProcessEffectGroup348:
        // This routine takes nothing from the row's arguments: texture and variant come from the
        // table by effect id. An id without table rows launches nothing and still counts as
        // handled.
        for (const StatusMark& mark : StatusMarksOf(effect.GetEffectId()))
            ProcessEffectGroup348(effect, mark.texture, mark.variant);
        break;
    case R::ProcessEffect503: ProcessEffect503(effect); break;
    case R::ProcessEffect328: ProcessEffect328(effect, firstArg); break;
    case R::ProcessEffect726: ProcessEffect726(effect, text); break;
    case R::ProcessEffect557: ProcessEffect557(effect, firstArg, secondArg); break;
    case R::ProcessEffect517: ProcessEffect517(effect, text); break;
    case R::ProcessEffect242: ProcessEffect242(effect, text, firstArg); break;
    case R::ProcessEffect280: ProcessEffect280(effect, text, firstArg); break;
    case R::ProcessEffect318: ProcessEffect318(effect, text, firstArg); break;
    case R::ProcessEffectGroup278: ProcessEffectGroup278(effect, text, firstArg); break;
    case R::ProcessEffect283: ProcessEffect283(effect, text, firstArg); break;
    case R::ProcessEffect277: ProcessEffect277(effect, text, firstArg); break;
    case R::ProcessEffect665: ProcessEffect665(effect); break;
    case R::ProcessEffect340: ProcessEffect340(effect, text); break;
    case R::ProcessEffect300: ProcessEffect300(effect, firstArg); break;
    case R::ProcessEffect703: ProcessEffect703(effect, text, firstArg); break;
    case R::ProcessEffect757: ProcessEffect757(effect, text, firstArg); break;
    case R::ProcessEffect347: ProcessEffect347(effect, text, firstArg); break;
    case R::ProcessEffect418: ProcessEffect418(effect, firstArg, secondArg); break;
    case R::ProcessEffect689: ProcessEffect689(effect, firstArg); break;
    default: return std::nullopt;
    }
    return true;
}

}  // namespace tevroutines
