// Sprites, falling things and spoken lines. The sprites are launched as
// sprite primitives (no texture slots) whose own updates make them fall,
// rise, fade and turn; the routines give them their start.
#include "effect/classic/fallingsprites.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/classic/ringbands.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace tevroutines {
namespace {

using effectprim::RandomFrom;

// Builds both file names from one stem, so the .spr and .act files must share it. A null stem
// leaves the primitive's sprite as it was.
void SetSprite(CEffectPrim& prim, const char* stem) {
    if (!stem) return;
    const std::string base(stem);
    prim.SetSprName((base + ".spr").c_str());
    prim.SetActName((base + ".act").c_str());
}

// The petals fall over the first 300 frames, one every second frame.
constexpr int32_t kPetalPrim = 40;
// Even frames from 0 to 298 give 150 petals in all.
constexpr int32_t kPetalFrames = 300;
// "이팩트\sakura01" (effects folder).
constexpr const char* kPetalStem = "\xc0\xcc\xc6\xd1\xc6\xae\\sakura01";

// The angel's parts: the sprite of each, under "이팩트\" (effects folder):
// 천사, 천사날개, 깃털1 to 깃털3, 한복천사 and 한복천사(날개).
struct AngelPart {
    // An identifier to search for, not a position in the table: the numbers jump from 4 to 10. It
    // is later stored in an int8_t, so keep it below 128.
    int32_t part;
    const char* stem;
};
constexpr AngelPart kAngelParts[] = {
    {0, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc3\xb5\xbb\xe7"},
    {1, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc3\xb5\xbb\xe7\xb3\xaf\xb0\xb3"},
    {2, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xea\xc5\xd0" "1"},
    {3, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xea\xc5\xd0" "2"},
    {4, "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xea\xc5\xd0" "3"},
    {10, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xd1\xba\xb9\xc3\xb5\xbb\xe7"},
    {11, "\xc0\xcc\xc6\xd1\xc6\xae\\\xc7\xd1\xba\xb9\xc3\xb5\xbb\xe7(\xb3\xaf\xb0\xb3)"},
};
constexpr int32_t kAngelPrim = 85;
// The wings come again every third frame up to frame 18.
constexpr int32_t kWingEvery = 3;
// Repeats on frames 3, 6, 9, 12, 15 and 18, which with frame 0 makes seven launches of the wings.
constexpr int32_t kWingLastFrame = 18;
// The second set of rings follows on the next frame, 66.
constexpr int32_t kFirstRingFrame = 65;

bool IsWings(int32_t part) { return part == 1 || part == 11; }
bool IsAngel(int32_t part) { return part == 0 || part == 10; }

// Opens one set of rings 90 degrees apart, all starting dark. Called with a turn of 0 and then 45,
// the two sets interleave: 0, 90, 180, 270 and 45, 135, 225, 315.
void LaunchAngelRings(CTevEffect& effect, int32_t turn) {
    CEffectPrim* rings = LaunchShapePrim(effect, 75, kRingBlue, 4.0f, CEffectPrim::kImageCount);
    if (!rings) return;
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        PrimImage& ring = rings->m_images[k];
        ring.scale = 2.0f;
        ring.value = static_cast<int16_t>(90 * k + turn);
        ring.alpha = 0;
        ring.reach = 2.0f;
        ring.values[0] = 1.0f;
        ring.marks[0] = 0;
    }
}

// The item pictures, under "유저인터페이스\item\" (the interface's item
// folder): 하얀허브 (kind 0), 화이트슬림포션 (kind 1), and one of 화염병,
// 염산병 and 알코올 for kind 2.
constexpr const char* kWhiteHerb =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xc7\xcf\xbe\xe1\xc7\xe3\xba\xea.bmp";
constexpr const char* kWhiteSlimPotion =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xc8\xad\xc0\xcc\xc6\xae\xbd\xbd\xb8\xb2\xc6\xf7"
    "\xbc\xc7.bmp";
// The count must match the random draw in ProcessEffect573, which picks an index from 0 to 2.
constexpr const char* kBottles[3] = {
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xc8\xad\xbf\xb0\xba\xb4.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbf\xb0\xbb\xea\xba\xb4.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbe\xcb\xc4\xda\xbf\xc3.bmp",
};
constexpr int32_t kItemPrim = 123;
constexpr int32_t kItemReach = 80;  // items lie within this many units of the player, each way

// Gives the fallback when there is no world or no ground data; the caller passes the effect's own
// height, so things then lie level with the player.
float GroundHeight(float x, float z, float fallback) {
    const CWorld* world = EffectWorld();
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : fallback;
}

// The valentine sprites by kind, under "이팩트\" (effects folder). Kind 4
// (id 545) draws its own pair, "vallentine4", with the primitive's own look.
struct Valentine {
    const char* stem;
    int32_t frameDelay;
    // True for kinds 0 and 1, which share one sprite and differ only in the motion played: the
    // kind number is the motion. The others play motion 0.
    bool motionByKind;
};
// Indexed directly by kind, unlike the angel table, so the order of the rows matters and a new
// kind goes at the end.
constexpr Valentine kValentines[] = {
    {"\xc0\xcc\xc6\xd1\xc6\xae\\vallentine", 2, true},
    {"\xc0\xcc\xc6\xd1\xc6\xae\\vallentine", 2, true},
    {"\xc0\xcc\xc6\xd1\xc6\xae\\05vallentine", 2, false},
    {"\xc0\xcc\xc6\xd1\xc6\xae\\fast", 4, false},
    {"\xc0\xcc\xc6\xd1\xc6\xae\\vallentine4", 4, false},
};
constexpr int32_t kOwnLookValentine = 4;

// Game-mode message 165: the player says a scream (0) or joke (1) line.
constexpr int32_t kMsgSayLine = 165;

}  // namespace

// Launches at most one petal a call and then leaves it to the primitive; nothing here touches a
// petal again.
void ProcessEffect163(CTevEffect& effect) {
    FollowOwner(effect);
    TakeRestart(effect);
    // Read only after TakeRestart, so that any change it makes to the frame counts in this same
    // call.
    const int32_t f = effect.m_frame;
    // The test for negative frames is needed because -2 % 2 is also 0 and would pass as an even
    // frame.
    if (f < 0 || f >= kPetalFrames || f % 2 != 0) return;
    CEffectPrim* petal = Launch(effect, kPetalPrim);
    if (!petal) return;
    petal->m_lifeFrames = effect.GetDuration();
    ClearImages(*petal, 1);
    PrimImage& fall = petal->m_images[0];
    // The draw is 0 or 1, so the scale is either 0.2 or 0.3.
    fall.scale = 0.1f * static_cast<float>(2 + RandomFrom(2, 0));
    for (int32_t i = 0; i < 4; ++i) fall.values[i] = static_cast<float>(RandomFrom(360, 0));
    // Petals start up to 150 units to each side of the effect and 200 above it, since smaller y is
    // higher. The position is taken at launch.
    fall.points[2].x = effect.m_pos.x + static_cast<float>(RandomFrom(300, -150));
    fall.points[2].y = effect.m_pos.y - 200.0f;
    fall.points[2].z = effect.m_pos.z + static_cast<float>(RandomFrom(300, -150));
    fall.marks[0] = 0;
    // The draw runs from 22 to 27, giving sizes from 0.22 to 0.27.
    petal->m_size = static_cast<float>(RandomFrom(6, 22)) / 100.0f;
    petal->m_alpha = 200.0f;
    SetSprite(*petal, kPetalStem);
    // Picks one of motions 0 to 2 at random, so neighbouring petals can differ.
    petal->UpdateMotionSpeed(RandomFrom(3, 0), 36, 0);
    petal->ApplyToAllParts();
}

// Called every frame with the one part its row draws. A part launches its sprite on frame 0; wings
// launch again on later frames, and an angel adds two sets of rings much later.
void ProcessEffect338(CTevEffect& effect, int32_t part) {
    FollowOwner(effect);
    const int32_t f = effect.m_frame;
    // Handled before the launch test below, which would otherwise turn frames 65 and 66 away.
    if (IsAngel(part) && (f == kFirstRingFrame || f == kFirstRingFrame + 1)) {
        LaunchAngelRings(effect, f == kFirstRingFrame ? 0 : 45);
        return;
    }
    const bool wingsAgain = IsWings(part) && f > 0 && f <= kWingLastFrame && f % kWingEvery == 0;
    if (f != 0 && !wingsAgain) return;
    const AngelPart* row = nullptr;
    for (const AngelPart& candidate : kAngelParts)
        if (candidate.part == part) row = &candidate;
    // A part number without a row launches nothing, and this is checked before Launch so that no
    // empty primitive is made.
    if (!row) return;
    CEffectPrim* sprite = Launch(effect, kAngelPrim);
    if (!sprite) return;
    sprite->m_lifeFrames = effect.GetDuration();
    // Part 10 keeps the flags Launch gave it and adds one; every other part, 11 included, has its
    // flags replaced outright.
    sprite->m_primRenderFlags = part == 10 ? sprite->m_primRenderFlags | 0x200 : effectprim::kAdditiveFlags;
    sprite->m_alpha = 0.0f;
    sprite->m_size = 1.0f;
    ClearImages(*sprite, 1);
    PrimImage& body = sprite->m_images[0];
    // Smaller y is higher, so parts 10 and 11 start 30 units above the effect and the others 40.
    body.points[0] = {effect.m_pos.x, effect.m_pos.y - (part >= 10 ? 30.0f : 40.0f), effect.m_pos.z};
    body.marks[0] = static_cast<int8_t>(part);
    // Records the launch frame, which tells the repeated wings apart. It is at most 18 here; a
    // last wing frame above 127 would not fit in the int8_t.
    body.marks[1] = static_cast<int8_t>(f);
    SetSprite(*sprite, row->stem);
    sprite->UpdateMotionSpeed(0, 16, 1);
    sprite->m_loop = 1;
    sprite->m_actionIndex = 0;
    sprite->ApplyToAllParts();
}

// Sets out a whole group of items on frame 0 only. Later calls just move the effect's position
// with the player, while the items' own points are not written again.
void ProcessEffect573(CTevEffect& effect, int32_t kind) {
    // The items lie around the player wherever the effect's owner stands.
    const CWorld* world = EffectWorld();
    if (world && world->m_player) effect.m_pos = world->m_player->m_pos;
    if (effect.m_frame != 0) return;
    // Any kind other than 0 and 1 ends up with a random bottle. The draw is made once, so all
    // items of one launch show the same picture.
    const char* picture = kind == 0 ? kWhiteHerb : kind == 1 ? kWhiteSlimPotion : kBottles[RandomFrom(3, 0)];
    CEffectPrim* items = LaunchBandPrim(effect, kItemPrim, picture);
    if (!items) return;
    ClearImages(*items, CEffectPrim::kImageCount);
    // Fifty frames before the end: a duration of 300 gives 250. The value is stored in 16 bits, so
    // it holds only for durations up to 32817.
    const auto lastAge = static_cast<int16_t>(effect.GetDuration() - 50);
    for (PrimImage& item : items->m_images) {
        item.values[7] = 3.0f;
        item.spin = static_cast<int16_t>(RandomFrom(360, 0));
        item.alpha = 0;
        item.marks[0] = 0;
        item.value = lastAge;
        item.points[0].x = effect.m_pos.x + static_cast<float>(RandomFrom(2 * kItemReach, -kItemReach));
        item.points[0].z = effect.m_pos.z + static_cast<float>(RandomFrom(2 * kItemReach, -kItemReach));
        // Needs x and z already set, since the ground is looked up under the item itself. The item
        // then hangs 5 to 70 units above that ground.
        item.points[0].y = GroundHeight(item.points[0].x, item.points[0].z, effect.m_pos.y) - 5.0f -
                           static_cast<float>(RandomFrom(66, 0));
        for (int32_t i = 0; i < 4; ++i) item.values[i] = static_cast<float>(RandomFrom(360, 0));
        // Ranges from 3.0 to 4.0 in steps of a tenth.
        item.reach = 3.0f + 0.1f * static_cast<float>(RandomFrom(11, 0));
        item.values[8] = static_cast<float>(RandomFrom(360, 0));
        item.marks[2] = 7;
    }
}

void ProcessEffect363(CTevEffect& effect, int32_t kind) {
    FollowOwner(effect);
    // The range test protects the table lookup below. A kind outside 0 to 4 shows no sprite and
    // plays no sound either.
    if (effect.m_frame != 0 || kind < 0 || kind >= static_cast<int32_t>(std::size(kValentines))) return;
    // Comes before the launch, so the sound is heard even when no primitive can be had.
    PlayEffectWave(effect, "effect\\vallentine.wav");
    const Valentine& row = kValentines[kind];
    CEffectPrim* sprite = Launch(effect, 5);
    if (!sprite) return;
    sprite->m_lifeFrames = effect.GetDuration();
    sprite->m_flags |= 0x200;
    sprite->m_anchorOffset.y = 0.0f;
    sprite->m_loop = 0;
    sprite->m_primFrameDelay = row.frameDelay;
    if (kind == kOwnLookValentine) sprite->m_primRenderFlags |= 0x200;
    SetSprite(*sprite, row.stem);
    // Kinds 0 and 1 pass their own number as the motion; kind 3, for example, passes 0.
    sprite->UpdateMotionSpeed(row.motionByKind ? kind : 0, 16, 1);
    sprite->ApplyToAllParts();
}

// Draws nothing and only passes the kind on to the game mode. If there is no game mode on frame 0
// the line is lost, as later frames do not try again.
void ProcessEffect295(CTevEffect& effect, int32_t kind) {
    if (effect.m_frame != 0) return;
    if (CGameMode* mode = GetEffectGameMode()) mode->SendMsg(kMsgSayLine, kind);
}

// Every routine of this family reports true on each call, so false never comes from here and the
// effect's end must be decided elsewhere.
std::optional<bool> RunFallingSpriteRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg) {
    switch (routine) {
    case EffectRoutine::ProcessEffect163:
        ProcessEffect163(effect);
        return true;
    case EffectRoutine::ProcessEffect338:
        ProcessEffect338(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect573:
        ProcessEffect573(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect363:
        ProcessEffect363(effect, firstArg);
        return true;
    case EffectRoutine::ProcessEffect295:
        ProcessEffect295(effect, firstArg);
        return true;
    default:
        // Tells the caller that the routine is not one of this family, so another can be asked.
        return std::nullopt;
    }
}

}  // namespace tevroutines
