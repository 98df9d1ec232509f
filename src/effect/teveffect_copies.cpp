// What effects make in place: copies of the owner (a trail of purple
// hallucinations closing in on a yellow owner, each living out its own
// life; fading grey afterimages), plants, the sprites and the
// rune they set up themselves, and the map effects of the effect manager;
// the blurs and hallucinations of 166, 792, 824 and 925 in the colour
// message 44 gave their effect.
#include <memory>
#include <utility>

#include "3dlib/matrix.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/actorcopies.h"
#include "clientdata/clientdata.h"
#include "effect/classic/ringcircles.h"
#include "effect/effectmgr.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace {

constexpr int32_t kCopyPeriod = 5;
constexpr int64_t kCopyTintMsg = 0;
constexpr float kAfterimageDistance = 5.0f;
// "이팩트\Sight" and "이팩트\썬더스톰" (effects folder).
constexpr const char* kSightSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\Sight";
constexpr const char* kThunderSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8";
constexpr const char* kIceRune = "effect\\new_jackfrost\\new_jackfrost_magicrune\\jack_magic_rune.tga";
constexpr int32_t kStarFallPeriod = 30;
constexpr int32_t kIceFieldPeriod = 40;

// Creates a map effect of the effect manager, without owner or target.
void CreateMapEffect(int32_t effectId, const C3dVector& at) {
    if (CEffectMgr* manager = InstanceCEffectMgr()) manager->CreateEffect(0, effectId, at.x, at.y, at.z, 0, -1, false);
}

// The plants' action files ("sprite\몬스터\<colour>_plant.act") and jobs.
struct PlantRow {
    int32_t effectId;
    const char* act;
    int32_t job;
};
constexpr PlantRow kPlants[] = {
    {1602, "sprite\\\xb8\xf3\xbd\xba\xc5\xcd\\green_plant.act", 1080},
    {1603, "sprite\\\xb8\xf3\xbd\xba\xc5\xcd\\blue_plant.act", 1079},
    {1604, "sprite\\\xb8\xf3\xbd\xba\xc5\xcd\\yellow_plant.act", 1081},
    {1605, "sprite\\\xb8\xf3\xbd\xba\xc5\xcd\\white_plant.act", 1082},
    {1606, "sprite\\\xb8\xf3\xbd\xba\xc5\xcd\\red_plant.act", 1078},
};

}  // namespace

namespace tevroutines {

void ProcessEffect1081(CTevEffect& effect) {
    CAbleToMakeEffect* owner = effect.m_owner;
    if (!owner) return;
    SetOwnerArgb(effect, -1, 200, 200, 0);
    if (effect.m_frame % kCopyPeriod != 0) return;
    // Only a player character has the looks a copy is made of.
    auto* source = dynamic_cast<CPc*>(owner);
    CWorld* world = EffectWorld();
    if (!source || !world) return;
    auto copy = std::make_unique<CHalluPC>(*source);
    copy->m_pos = effect.m_targetPos;
    copy->SendMsg(&effect, kCopyTintMsg, 200, 0, 200, 0);
    world->AddGameObject(std::move(copy));
    const C3dVector to = owner->m_pos;
    effect.m_targetPos = {effect.m_targetPos.x + (to.x - effect.m_targetPos.x) / 2.0f,
                          effect.m_targetPos.y + (to.y - effect.m_targetPos.y) / 2.0f,
                          effect.m_targetPos.z + (to.z - effect.m_targetPos.z) / 2.0f};
}

void ProcessEffect1004(CTevEffect& effect) {
    auto* source = dynamic_cast<CPc*>(effect.m_owner);
    CWorld* world = EffectWorld();
    if (!source || !world) return;
    // One afterimage a frame just behind the owner; each fades out by
    // itself, so no more than its fading frames are alive at once.
    auto copy = std::make_unique<CHalluPC2>(*source);
    const int32_t d = effectprim::Whole(source->m_dirAngle);
    copy->m_pos = {source->m_pos.x - kAfterimageDistance * SinDeg(d), source->m_pos.y,
                   source->m_pos.z + kAfterimageDistance * CosDeg(d)};
    copy->SetArgb(100, 192, 192, 192);
    world->AddGameObject(std::move(copy));
}

void ProcessPlant(CTevEffect& effect) {
    CWorld* world = EffectWorld();
    if (effect.m_frame != 0 || !world) return;
    for (const PlantRow& row : kPlants) {
        if (row.effectId != effect.m_effectId) continue;
        auto plant = std::make_unique<CHalluPlant>();
        plant->m_pos = effect.m_pos;
        plant->SetActName(row.act);
        plant->SetJob(row.job);
        plant->InstantiateModel(plant->GetDisplayJob(), plant->GetSex(), 0);
        world->AddGameObject(std::move(plant));
    }
}

void ProcessEffect601(CTevEffect& effect) {
    FollowOwner(effect);
    UpdateScreenAnchor(effect);
    if (effect.m_frame % 2 != 0) return;
    const int32_t a = effectprim::Whole(static_cast<float>(effect.m_frame) * -5.0f);
    CEffectPrim* sight = Launch(effect, 5);
    if (!sight) return;
    sight->m_lifeFrames = 20;
    sight->m_anchorOffset = {15.0f * SinDeg(a), -20.0f, -15.0f * CosDeg(a)};
    sight->m_acceleration.y = 0.1f;
    sight->m_primFrameDelay = 3;
    sight->m_size = 2.5f;
    sight->m_sizeSpeed = -0.1f;
    sight->m_alpha = 50.0f;
    sight->m_alphaSpeed = -3.0f;
    sight->SetPrimSprite(kSightSprite);
    sight->ApplyToAllParts();
}

void ProcessEffect622(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_ThunderStorm.wav");
    CEffectPrim* storm = Launch(effect, 5);
    if (!storm) return;
    storm->m_lifeFrames = effect.GetDuration();
    storm->m_primRenderFlags |= 0x200;
    storm->m_flags |= 0x200;
    storm->m_anchorOffset.y = -4.5f;
    storm->m_primFrameDelay = 2;
    storm->m_size = 2.5f;
    storm->SetPrimSprite(kThunderSprite);
    storm->ApplyToAllParts();
}

void MadeInPlace1286(CTevEffect& effect) {
    // The falling stars of the field: one map effect every 30 frames at the
    // owner (the reduced one while effects are reduced, asked each time).
    if (effect.m_frame % kStarFallPeriod == 0 && effect.m_owner)
        CreateMapEffect(IsMinEffectMode() ? 1533 : 1285, effect.m_owner->m_pos);
    // Then the field's four cylinders of notes, two narrow and two wide.
    for (const float rise : {3.0f, 3.0f, 8.0f, 8.0f}) ProcessEffect1286(effect, 3, rise);
}

void ProcessEffect1448(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame % kIceFieldPeriod == 0) {
        // Three spikes 5 to 16 units away, at 100, 200 and 300 degrees.
        for (int32_t k = 1; k <= 3; ++k) {
            int32_t d = effectprim::RandomFrom(17, 0);
            if (d < 5) d = 5;
            C3dMatrix turn;
            turn.MakeYRotation(static_cast<float>(k) * 5.0f * 20.0f / 180.0f * 3.141592f);
            C3dVector v;
            TransformByMatrix(v, {static_cast<float>(d), 0.0f, 0.0f}, turn);
            CreateMapEffect(IsMinEffectMode() ? 1544 : 1447, effectprim::Plus(effect.m_pos, v));
        }
    }
    if (effect.m_frame != 0) return;
    CEffectPrim* rune = Launch(effect, 15);
    if (!rune) return;
    rune->m_lifeFrames = effect.GetDuration();
    rune->m_flags |= 0x800;
    rune->m_angle = 0.0f;
    rune->m_angleSpeed = 2.5f;
    rune->m_roll = 90.0f;
    rune->m_nextWidthAccel = rune->m_nextLengthAccel = 0.0f;
    rune->m_width = rune->m_length = 40.0f;
    rune->m_widthSpeed = rune->m_lengthSpeed = -1.0f;
    rune->m_changeFrame = 20;
    rune->m_nextWidthSpeed = rune->m_nextLengthSpeed = 0.0f;
    rune->m_red = rune->m_green = rune->m_blue = 254;
    rune->SetPrimTexture(kIceRune);
}

}  // namespace tevroutines

namespace {

// What a frame of an owner-copy effect does besides the owner's tint.
enum class CopyMaking : uint8_t { None, Plain, Untinted };

// The states in which the blur makes no copy of a standing, sitting or
// fallen owner.
bool IsStillState(int32_t state) { return state == 0 || state == 6 || state == 10 || state == 11 || state == 13; }

// The frames on which the effect of the id makes a copy; `blended` when the
// owner shows a message colour.
CopyMaking CopyOnFrame(const CTevEffect& effect, const CGameActor& owner, bool blended) {
    const int32_t frame = effect.m_frame;
    const int32_t duration = effect.GetDuration();
    switch (effect.m_effectId) {
    case 166:
        if (blended) return frame % 5 == 0 ? CopyMaking::Plain : CopyMaking::None;
        if (duration == 30) return CopyMaking::Plain;
        return frame % 5 == 0 && !IsStillState(owner.m_state) ? CopyMaking::Plain : CopyMaking::None;
    case 792:
        return frame % 20 == 0 || (!blended && duration == 41) ? CopyMaking::Plain : CopyMaking::None;
    case 824:
        return frame == 0 ? CopyMaking::Plain : CopyMaking::None;
    case 925:
        if (blended) return frame % 5 == 0 ? CopyMaking::Plain : CopyMaking::None;
        return frame % 5 == 0 || duration == 30 ? CopyMaking::Untinted : CopyMaking::None;
    default:
        return CopyMaking::None;
    }
}

// The copy of the id's class; null where the owner has no looks to copy.
std::unique_ptr<CGameObject> MakeOwnerCopy(int32_t effectId, CGameActor& owner) {
    auto* pc = dynamic_cast<CPc*>(&owner);
    switch (effectId) {
    case 166:
        if (pc) return std::make_unique<CBlurPC>(*pc);
        return nullptr;
    case 792:
        if (pc && CClientData::IsPlayerJob(owner.GetDisplayJob())) return std::make_unique<CHalluPC>(*pc);
        return std::make_unique<CHalluNPC>(owner);
    case 824:
        if (pc) return std::make_unique<CHalluPC>(*pc);
        return nullptr;
    case 925:
        if (pc) return std::make_unique<CHalluPC2>(*pc);
        return nullptr;
    default:
        return nullptr;
    }
}

}  // namespace

namespace tevroutines {

void ProcessOwnerCopies(CTevEffect& effect) {
    auto* owner = dynamic_cast<CGameActor*>(effect.m_owner);
    CWorld* world = EffectWorld();
    if (!owner) return;
    const CTevEffect::CopyColour& colour = effect.m_copyColour;
    const int32_t rgb[3] = {effectprim::Whole(colour.red), effectprim::Whole(colour.green),
                            effectprim::Whole(colour.blue)};
    // A colour another message put on the owner blends half and half.
    const bool blended = owner->m_savedColor[0] != 0;
    const int32_t blend[3] = {(owner->m_tintColor[1] + rgb[0]) >> 1, (owner->m_tintColor[2] + rgb[1]) >> 1,
                              (owner->m_tintColor[3] + rgb[2]) >> 1};
    if (blended)
        owner->SetArgb(-1, blend[0], blend[1], blend[2]);
    else if (effect.m_effectId != 925)
        owner->SetArgb(-1, rgb[0], rgb[1], rgb[2]);
    if (effect.m_frame == 9998) effect.m_frame = 0;
    if (effect.m_effectId == 166 && !blended && (rgb[0] == -1 || rgb[0] == -2)) {
        // The two fixed tints of the blur, without copies: a white flash
        // now and then over pink, or a pale yellow.
        if (rgb[0] == -1) {
            const int32_t pale = effectprim::RandomFrom(14, 0) == 0 ? 250 : 200;
            owner->SetArgb(-1, 250, pale, pale);
        } else {
            owner->SetArgb(-1, 250, 250, 200);
        }
        return;
    }
    const CopyMaking making = CopyOnFrame(effect, *owner, blended);
    if (making == CopyMaking::None || !world) return;
    std::unique_ptr<CGameObject> copy = MakeOwnerCopy(effect.m_effectId, *owner);
    if (!copy) return;
    if (blended) {
        if (auto* drawn = dynamic_cast<CRenderObject*>(copy.get())) drawn->SetArgb(-1, blend[0], blend[1], blend[2]);
    } else if (making == CopyMaking::Plain) {
        copy->SendMsg(&effect, kCopyTintMsg, rgb[0], rgb[1], rgb[2], 0);
    }
    world->AddGameObject(std::move(copy));
}

}  // namespace tevroutines
