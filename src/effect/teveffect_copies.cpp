// What effects make in place: copies of the owner (a trail of purple
// hallucinations closing in on a yellow owner, every copy ending with the
// effect that made it; fading grey afterimages), plants, the sprites and the
// rune they set up themselves, and the map effects of the effect manager.
#include <memory>
#include <utility>

#include "3dlib/matrix.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/actorcopies.h"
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

// A hallucination of the owner that lives no longer than the effect that
// made it: it ends at its first update after the effect has gone.
class CEffectTrailCopy final : public CHalluPC {
public:
    CEffectTrailCopy(CPc& source, std::weak_ptr<const int32_t> maker) : CHalluPC(source), m_maker(std::move(maker)) {}
    bool OnProcess() override { return !m_maker.expired() && CHalluPC::OnProcess(); }

private:
    std::weak_ptr<const int32_t> m_maker;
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
    if (!effect.m_copyToken) effect.m_copyToken = std::make_shared<const int32_t>(0);
    auto copy = std::make_unique<CEffectTrailCopy>(*source, effect.m_copyToken);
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

void ProcessEffect1286(CTevEffect& effect) {
    // The falling stars of the field: one map effect every 30 frames at the
    // owner (the reduced one while effects are reduced, asked each time).
    if (effect.m_frame % kStarFallPeriod == 0 && effect.m_owner)
        CreateMapEffect(IsMinEffectMode() ? 1533 : 1285, effect.m_owner->m_pos);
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
            const C3dVector v = turn.TransformDirection({static_cast<float>(d), 0.0f, 0.0f});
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
