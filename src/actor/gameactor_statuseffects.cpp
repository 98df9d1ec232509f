// Message 110: the looks of the server's status changes on an actor. Most
// statuses swap one or two classic effects on the actor or an effect of the
// effect manager filed under the actor's server id (the pattern table); the
// rest have rules of their own below.
#include <algorithm>
#include <array>
#include <iterator>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/orbitingeffects.h"
#include "effect/teveffect.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "3dlib/screeneffect.h"
#include "ui/controls/uigage.h"

namespace {

// OnStatusEffect drops ids outside this range before it looks at the table, so a row or case with
// a higher id needs the upper bound raised with it.
constexpr int64_t kFirstStatus = 2;
constexpr int64_t kLastStatus = 1167;

// ApplyPattern turns each kind into actions. The kinds differ in how they clear old copies and in
// where the effect lives: on the actor, in the effect manager under the actor's id, or among the
// hat effects.
enum class StatusPattern : uint8_t {
    ReplaceAll,           // remove every copy of each effect, launch them when on
    ReplaceAllRepeat,     // as ReplaceAll; the launched effect repeats until removed
    ReplaceAllRepeatPc,   // as ReplaceAllRepeat, only on actors of a player job
    ReplaceOne,           // remove one copy when attached, launch when on
    ReplaceOneUntested,   // remove one copy without asking, launch when on
    ReplaceOneOnWorld,    // ReplaceOne on the world's actor of this server id
    LaunchWhenExactlyOn,  // ReplaceOne only for an on value of exactly 1
    ManagerAtZero,        // the manager's effect at (0, 0, 0) while on
    ManagerAtActor,       // the manager's effect at the actor while on
    ManagerRefresh,       // the manager's effect made anew at (0, 0, 0)
    Hat,                  // the hat effect of the character of this server id
};

// OnStatusEffect finds a row by its status and ApplyPattern reads the rest, apart from the sound,
// which OnStatusEffect plays afterwards. repeatValue is used by the two repeat patterns and
// ignored by the others.
struct StatusRow {
    int16_t status;
    StatusPattern pattern;
    int16_t effect;
    int16_t effect2;      // -1: none
    int16_t repeatValue;  // ReplaceAllRepeat's second argument of message 44
    const char* sound;    // ManagerRefresh: played at the actor after the creation
};

// "effect\t_캐스팅.wav" and "effect\t_바람방출.wav".
constexpr const char kCastingWave[] = "effect\\t_\xc4\xb3\xbd\xba\xc6\xc3.wav";
constexpr const char kWindReleaseWave[] = "effect\\t_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav";

// Sorted by status id.
constexpr StatusRow kStatusRows[] = {
    {2, StatusPattern::ReplaceAllRepeat, 166, -1, 130, nullptr},
    {25, StatusPattern::ReplaceAllRepeat, 166, -1, 128, nullptr},
    {31, StatusPattern::ReplaceAllRepeat, 166, -1, 169, nullptr},
    {68, StatusPattern::ReplaceAllRepeat, 166, -1, 250, nullptr},
    {70, StatusPattern::ReplaceOne, 865, -1, 0, nullptr},
    {71, StatusPattern::ReplaceOne, 873, -1, 0, nullptr},
    {72, StatusPattern::ReplaceOne, 877, -1, 0, nullptr},
    {73, StatusPattern::ReplaceOne, 861, -1, 0, nullptr},
    {74, StatusPattern::ReplaceOne, 865, -1, 0, nullptr},
    {75, StatusPattern::ReplaceOne, 38, -1, 0, nullptr},
    {76, StatusPattern::ReplaceOne, 871, -1, 0, nullptr},
    {77, StatusPattern::ReplaceOne, 873, -1, 0, nullptr},
    {78, StatusPattern::ReplaceOne, 867, -1, 0, nullptr},
    {79, StatusPattern::ReplaceOne, 864, -1, 0, nullptr},
    {80, StatusPattern::ReplaceOne, 871, -1, 0, nullptr},
    {81, StatusPattern::ReplaceOne, 875, -1, 0, nullptr},
    {82, StatusPattern::ReplaceOne, 864, -1, 0, nullptr},
    {83, StatusPattern::ReplaceOne, 865, -1, 0, nullptr},
    {84, StatusPattern::ReplaceOne, 875, -1, 0, nullptr},
    {103, StatusPattern::ReplaceAll, 367, 474, 0, nullptr},
    {105, StatusPattern::ReplaceOneUntested, 369, -1, 0, nullptr},
    {107, StatusPattern::ReplaceAll, 368, -1, 0, nullptr},
    {110, StatusPattern::ReplaceAll, 375, -1, 0, nullptr},
    {113, StatusPattern::ReplaceAll, 382, -1, 0, nullptr},
    {122, StatusPattern::ReplaceAll, 396, -1, 0, nullptr},
    {123, StatusPattern::ReplaceAll, 394, -1, 0, nullptr},
    {153, StatusPattern::ReplaceAll, 419, -1, 0, nullptr},
    {161, StatusPattern::ReplaceAllRepeat, 166, -1, 130, nullptr},
    {165, StatusPattern::ReplaceAll, 418, 544, 0, nullptr},
    {166, StatusPattern::ReplaceAll, 418, 544, 0, nullptr},
    {167, StatusPattern::ReplaceAll, 418, 544, 0, nullptr},
    {188, StatusPattern::ReplaceAllRepeat, 166, -1, 128, nullptr},
    {198, StatusPattern::ReplaceAll, 601, -1, 0, nullptr},
    {200, StatusPattern::ReplaceAll, 604, -1, 0, nullptr},
    {201, StatusPattern::ReplaceAll, 604, -1, 0, nullptr},
    {207, StatusPattern::ReplaceAll, 617, -1, 0, nullptr},
    {232, StatusPattern::ReplaceAll, 418, 544, 0, nullptr},
    {263, StatusPattern::ReplaceAll, 586, -1, 0, nullptr},
    {328, StatusPattern::ReplaceAll, 788, -1, 0, nullptr},
    {330, StatusPattern::ReplaceAll, 755, -1, 0, nullptr},
    {334, StatusPattern::ReplaceAllRepeat, 792, -1, 792, nullptr},
    {351, StatusPattern::ReplaceAll, 789, -1, 0, nullptr},
    {358, StatusPattern::ReplaceAll, 752, -1, 0, nullptr},
    {379, StatusPattern::ReplaceAll, 744, -1, 0, nullptr},
    {433, StatusPattern::ReplaceAll, 453, -1, 0, nullptr},
    {437, StatusPattern::ReplaceAll, 940, -1, 0, nullptr},
    {439, StatusPattern::LaunchWhenExactlyOn, 865, -1, 0, nullptr},
    {441, StatusPattern::LaunchWhenExactlyOn, 867, -1, 0, nullptr},
    {445, StatusPattern::ReplaceAllRepeatPc, 925, -1, 925, nullptr},
    {448, StatusPattern::ReplaceOne, 864, -1, 0, nullptr},
    {451, StatusPattern::LaunchWhenExactlyOn, 871, -1, 0, nullptr},
    {452, StatusPattern::ReplaceOne, 87, -1, 0, nullptr},
    {453, StatusPattern::ReplaceOne, 799, -1, 0, nullptr},
    {454, StatusPattern::ReplaceOne, 865, -1, 0, nullptr},
    {464, StatusPattern::ReplaceAll, 368, -1, 0, nullptr},
    {473, StatusPattern::ReplaceAll, 375, -1, 0, nullptr},
    {606, StatusPattern::ReplaceAll, 963, -1, 0, nullptr},
    {655, StatusPattern::ReplaceAll, 963, -1, 0, nullptr},
    {656, StatusPattern::ReplaceAll, 1004, -1, 0, nullptr},
    {657, StatusPattern::ReplaceAll, 1003, -1, 0, nullptr},
    {660, StatusPattern::ReplaceAll, 544, -1, 0, nullptr},
    {674, StatusPattern::Hat, 1012, -1, 0, nullptr},
    {675, StatusPattern::ManagerAtZero, 1013, -1, 0, nullptr},
    {676, StatusPattern::ReplaceAll, 1019, -1, 0, nullptr},
    {713, StatusPattern::ReplaceAll, 1037, -1, 0, nullptr},
    {716, StatusPattern::ReplaceAll, 1057, -1, 0, nullptr},
    {717, StatusPattern::ReplaceAll, 1048, -1, 0, nullptr},
    {718, StatusPattern::Hat, 1034, -1, 0, nullptr},
    {719, StatusPattern::Hat, 1035, -1, 0, nullptr},
    {728, StatusPattern::Hat, 1036, -1, 0, nullptr},
    {734, StatusPattern::ReplaceAll, 1049, -1, 0, nullptr},
    {735, StatusPattern::ReplaceAll, 404, -1, 0, nullptr},
    {736, StatusPattern::ReplaceAll, 1055, -1, 0, nullptr},
    {737, StatusPattern::ReplaceAll, 1054, -1, 0, nullptr},
    {756, StatusPattern::ManagerAtActor, 1139, -1, 0, nullptr},
    {760, StatusPattern::ManagerAtActor, 1136, -1, 0, nullptr},
    {779, StatusPattern::Hat, 1079, -1, 0, nullptr},
    {822, StatusPattern::Hat, 1083, -1, 0, nullptr},
    {823, StatusPattern::Hat, 1084, -1, 0, nullptr},
    {825, StatusPattern::Hat, 1085, -1, 0, nullptr},
    {826, StatusPattern::Hat, 1086, -1, 0, nullptr},
    {849, StatusPattern::Hat, 1087, -1, 0, nullptr},
    {857, StatusPattern::Hat, 1089, -1, 0, nullptr},
    {859, StatusPattern::ManagerAtActor, 1090, -1, 0, nullptr},
    {863, StatusPattern::Hat, 1092, -1, 0, nullptr},
    {864, StatusPattern::Hat, 1091, -1, 0, nullptr},
    {869, StatusPattern::ReplaceAllRepeat, 792, -1, 792, nullptr},
    {872, StatusPattern::Hat, 1095, -1, 0, nullptr},
    {895, StatusPattern::Hat, 0, -1, 0, nullptr},  // the hat number is the first value
    {896, StatusPattern::ManagerAtActor, 1110, -1, 0, nullptr},
    {917, StatusPattern::ManagerAtActor, 1119, -1, 0, nullptr},
    {1038, StatusPattern::ManagerRefresh, 1215, -1, 0, nullptr},
    {1039, StatusPattern::ManagerRefresh, 1217, -1, 0, nullptr},
    {1040, StatusPattern::ManagerRefresh, 1214, -1, 0, nullptr},
    {1041, StatusPattern::ManagerRefresh, 1221, -1, 0, nullptr},
    {1043, StatusPattern::ManagerRefresh, 1216, -1, 0, nullptr},
    {1050, StatusPattern::ManagerRefresh, 1201, -1, 0, kCastingWave},
    {1055, StatusPattern::ManagerRefresh, 1222, -1, 0, kWindReleaseWave},
    {1121, StatusPattern::ReplaceAll, 375, -1, 0, nullptr},
    {1126, StatusPattern::ReplaceOne, 85, -1, 0, nullptr},
    {1139, StatusPattern::ReplaceOneOnWorld, 1398, -1, 0, nullptr},
    {1141, StatusPattern::ReplaceOneOnWorld, 1420, -1, 0, nullptr},
    {1142, StatusPattern::ReplaceOneOnWorld, 396, -1, 0, nullptr},
    {1148, StatusPattern::ReplaceOneOnWorld, 1525, -1, 0, nullptr},
    {1165, StatusPattern::ReplaceOneOnWorld, 1610, -1, 0, nullptr},
    {1167, StatusPattern::ReplaceOneOnWorld, 1601, -1, 0, nullptr},
};

// Checked at compile time because FindStatusRow uses a binary search. The >= also rejects two rows
// with the same id.
constexpr bool StatusRowsSorted() {
    for (size_t i = 1; i < std::size(kStatusRows); ++i)
        if (kStatusRows[i - 1].status >= kStatusRows[i].status) return false;
    return true;
}
static_assert(StatusRowsSorted(), "the status rows are sorted by status id");

// lower_bound gives the first row whose id is not below the wanted one, so the id has to be
// compared again: 104 lands on the row of 105 and yields null.
const StatusRow* FindStatusRow(int32_t status) {
    const auto it = std::lower_bound(std::begin(kStatusRows), std::end(kStatusRows), status,
                                     [](const StatusRow& row, int32_t id) { return row.status < id; });
    return it != std::end(kStatusRows) && it->status == status ? it : nullptr;
}

// Status 613's end: display jobs of an outfit whose job is written directly
// (O1) and those that go through SetJob (O2).
struct OutfitJobPair {
    // OnOutfitStatus looks a row up by this number and takes the job beside it: 4114 leads to 25.
    int16_t displayJob;
    int16_t job;
};
constexpr OutfitJobPair kOutfitDirectJobs[] = {
    {4114, 25},   {4115, 24},   {4116, 1},    {4117, 4049}, {4118, 4011}, {4119, 5},    {4120, 4078},
    {4121, 4019}, {4122, 3},    {4123, 4047}, {4124, 0},    {4125, 15},   {4126, 4},    {4127, 4070},
    {4128, 23},   {4129, 4057}, {4130, 2},    {4131, 16},   {4132, 4067}, {4133, 4055}, {4134, 9},
    {4135, 4017}, {4136, 4010}, {4137, 18},   {4138, 10},   {4139, 4016}, {4140, 4059}, {4141, 6},
    {4142, 17},   {4143, 4072}, {4144, 4018}, {4145, 12},   {4146, 4013}, {4147, 20},   {4148, 4068},
    {4149, 19},   {4150, 4012}, {4151, 4069}, {4152, 4021}, {4153, 4020}, {4154, 11},   {4155, 4046},
    {4156, 8},    {4157, 4009}, {4158, 4023}, {4159, 4024}, {4160, 4025}, {4161, 4026}, {4162, 4027},
    {4163, 4028}, {4164, 4034}, {4165, 4035}, {4166, 4038}, {4167, 4039}, {4168, 4040}, {4169, 4041},
    {4170, 4042}, {4171, 4043}, {4172, 4045}, {4173, 4097}, {4174, 4099}, {4175, 4101}, {4176, 4103},
    {4177, 4104}, {4178, 4105},
};
static_assert(std::size(kOutfitDirectJobs) == 65, "table O1 has 65 rows");
constexpr OutfitJobPair kOutfitSetJobs[] = {
    {4179, 4106}, {4180, 4107}, {4181, 4029}, {4182, 4108}, {4183, 4001}, {4184, 4002}, {4185, 4003},
    {4186, 4004}, {4187, 4005}, {4188, 4006}, {4189, 4007}, {4192, 4190}, {4193, 4191}, {4194, 4031},
    {4195, 4032}, {4196, 4033}, {4197, 4058}, {4198, 4056}, {4199, 7},    {4200, 4008}, {4201, 4066},
    {4202, 4054}, {4203, 14},   {4204, 4015}, {4205, 4100}, {4206, 4098}, {4207, 4030}, {4208, 4102},
    {4209, 4096}, {4210, 4037}, {4213, 4211}, {4214, 4212}, {4216, 4215}, {4219, 4218}, {4221, 4220},
    {4230, 4222}, {4231, 4223}, {4232, 4224}, {4233, 4225}, {4234, 4226}, {4235, 4227}, {4236, 4228},
    {4237, 4229}, {4245, 4239}, {4246, 4240}, {4247, 4241}, {4248, 4242},
};
static_assert(std::size(kOutfitSetJobs) == 47, "table O2 has 47 rows");

// A plain search from the front, so the outfit tables need no order; null means the display job is
// not in that table.
const OutfitJobPair* FindOutfitJob(const OutfitJobPair* begin, const OutfitJobPair* end, int32_t displayJob) {
    const auto it = std::find_if(begin, end, [displayJob](const OutfitJobPair& p) { return p.displayJob == displayJob; });
    return it != end ? it : nullptr;
}

// Option bits under which the cart is not shown again.
constexpr uint32_t kCartHiddenBits = (1u << 1) | (1u << 2) | (1u << 6);

// The chat balloons of statuses 277 to 281.
constexpr const char* kBoostTexts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};

CGameMode* StatusEffectGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// The offsets go to the sound manager as they are, unlike in PlayActorSound, which works them out
// from the positions of the actor and the player. It serves sounds that should not depend on where
// the actor stands.
void PlayStatusWave(const char* name, float dx, float dy, float dz) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(name, dx, dy, dz, 250, 40, 1.0f);
}

CTevEffect* LaunchStatusEffect(CGameActor& actor, int32_t effectId) { return actor.LaunchEffect(effectId, C3dVector{}, 0.0f); }

void RemoveOneStatusEffect(CGameActor& actor, int32_t effectId) {
    actor.SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, effectId);
}

void RemoveEveryStatusEffect(CGameActor& actor, int32_t effectId) {
    // Each removal takes one copy off; the bound keeps a handler that keeps
    // its copies from turning this into an endless loop.
    size_t limit = actor.GetAttachedEffects().size();
    while (actor.HasEffect(effectId) && limit-- > 0) RemoveOneStatusEffect(actor, effectId);
}

// The effect is filed under the owner and effect ids, and the same pair finds or deletes it later.
// The result is null without a manager, so callers that use it must test it.
CEffect* CreateStatusManagerEffect(int32_t ownerId, int32_t effectId, const C3dVector& at) {
    CEffectMgr* manager = InstanceCEffectMgr();
    return manager ? manager->CreateEffect(ownerId, effectId, at.x, at.y, at.z, 0, -1, false) : nullptr;
}

void DeleteStatusManagerEffect(int32_t ownerId, int32_t effectId) {
    if (CEffectMgr* manager = InstanceCEffectMgr()) manager->DeleteEffectById(ownerId, effectId);
}

bool StatusManagerHas(int32_t ownerId, int32_t effectId) {
    const CEffectMgr* manager = InstanceCEffectMgr();
    return manager && manager->HasEffect(ownerId, effectId);
}

// Asked before some creations: statuses such as 645 and 755 create nothing when the manager
// doesn't know the id.
bool StatusManagerKnows(int32_t effectId) {
    const CEffectMgr* manager = InstanceCEffectMgr();
    return manager && manager->IsRegistered(effectId);
}

// Compares with the account id, while IsOwnCharacterActor compares with the character id. Statuses
// 87 and 235 use that one; the other tests for the player's own actor use this one.
bool IsOwnAccountActor(const CGameActor& actor) {
    const CClientData* data = InstanceCClientData();
    return data && static_cast<uint32_t>(actor.GetAID()) == data->m_accountId;
}

bool IsOwnCharacterActor(const CGameActor& actor) {
    const CClientData* data = InstanceCClientData();
    return data && static_cast<uint32_t>(actor.GetAID()) == data->m_charId;
}

// The world's actor of this actor's server id: the actor itself for the
// player's own character, which is in no actor list.
CGameActor* WorldActorOf(CGameActor& actor) {
    if (IsOwnAccountActor(actor)) return &actor;
    CWorld* world = CurrentWorld();
    return world ? world->GetGameActorByAID(static_cast<uint32_t>(actor.GetAID())) : nullptr;
}

// Applies one table row. on stands for a nonzero value and exactlyOn for a value of 1, so a value
// of 2 launches a ReplaceOne effect but not a LaunchWhenExactlyOn one. value1 matters for status
// 895 alone.
void ApplyPattern(CGameActor& actor, const StatusRow& row, bool on, bool exactlyOn, int32_t value1) {
    const int32_t id = actor.GetAID();
    const C3dVector zero{};
    switch (row.pattern) {
    case StatusPattern::ReplaceAllRepeatPc:
        // Leaves before the removal, so nothing is touched on an actor of another job.
        if (!CClientData::IsPlayerJob(actor.GetDisplayJob())) return;
        [[fallthrough]];
    case StatusPattern::ReplaceAll:
    case StatusPattern::ReplaceAllRepeat: {
        // Old copies go even when the status is being turned on, so a repeated on message starts
        // the effect anew instead of stacking it.
        RemoveEveryStatusEffect(actor, row.effect);
        if (row.effect2 >= 0) RemoveEveryStatusEffect(actor, row.effect2);
        if (!on) return;
        CTevEffect* effect = LaunchStatusEffect(actor, row.effect);
        if (row.effect2 >= 0) LaunchStatusEffect(actor, row.effect2);
        // The launch can yield null, hence the test. The level message goes to the first effect,
        // not to effect2, and carries the row's repeatValue, which is 130 for status 2.
        if (effect && row.pattern != StatusPattern::ReplaceAll)
            effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 0xFFFF, row.repeatValue, 0);
        return;
    }
    case StatusPattern::ReplaceOneOnWorld: {
        // The target may be a different object from the actor that got the message, and it is null
        // when the world has no actor of this id.
        CGameActor* target = WorldActorOf(actor);
        if (!target) return;
        if (target->HasEffect(row.effect)) RemoveOneStatusEffect(*target, row.effect);
        if (on) LaunchStatusEffect(*target, row.effect);
        return;
    }
    case StatusPattern::ReplaceOne:
        if (actor.HasEffect(row.effect)) RemoveOneStatusEffect(actor, row.effect);
        if (on) LaunchStatusEffect(actor, row.effect);
        return;
    case StatusPattern::ReplaceOneUntested:
        RemoveOneStatusEffect(actor, row.effect);
        if (on) LaunchStatusEffect(actor, row.effect);
        return;
    case StatusPattern::LaunchWhenExactlyOn:
        // Other values, off included, leave before the removal, so an effect launched earlier
        // stays attached.
        if (!exactlyOn) return;
        if (actor.HasEffect(row.effect)) RemoveOneStatusEffect(actor, row.effect);
        LaunchStatusEffect(actor, row.effect);
        return;
    case StatusPattern::ManagerAtZero:
    case StatusPattern::ManagerAtActor:
        if (on)
            CreateStatusManagerEffect(id, row.effect, row.pattern == StatusPattern::ManagerAtActor ? actor.m_pos : zero);
        else
            DeleteStatusManagerEffect(id, row.effect);
        return;
    case StatusPattern::ManagerRefresh:
        if (StatusManagerHas(id, row.effect)) DeleteStatusManagerEffect(id, row.effect);
        if (!on) return;
        CreateStatusManagerEffect(id, row.effect, zero);
        return;
    case StatusPattern::Hat: {
        // Status 895 carries its hat in the value: 3 gives 1864. The other rows use the number in
        // the table.
        const int32_t hat = row.status == 895 ? value1 + 1861 : row.effect;
        actor.ShowHatEffectOf(id, hat, on ? 1 : 0);
        return;
    }
    }
}

}  // namespace

// Works in two stages. A status with a table row goes through ApplyPattern and ends there, so a
// case below for the same id would not run; the rest have a case of their own. The meaning of
// value1 and value2 depends on the status, and some cases ignore the on value altogether.
void CGameActor::OnStatusEffect(int64_t status64, int64_t onValue, int64_t value1, int64_t value2) {
    // Tested on the 64-bit value, before the cast, so a huge id can't be cut down to a valid one.
    if (status64 < kFirstStatus || status64 > kLastStatus) return;
    const auto status = static_cast<int32_t>(status64);
    const bool on = onValue != 0;
    const bool exactlyOn = onValue == 1;
    const auto first = static_cast<int32_t>(value1);
    const int32_t id = m_serverId;
    const C3dVector zero{};

    if (const StatusRow* row = FindStatusRow(status)) {
        ApplyPattern(*this, *row, on, exactlyOn, first);
        if (row->sound && on) PlayActorSound(row->sound);
        return;
    }

    switch (status) {
    case 29:
        if (on) {
            // The lock makes SetState refuse changes while the status lasts. State 3 itself is not
            // entered; 32 and 64 are the actions it has with and without a transform, so the actor
            // just shows that pose, held still.
            m_stateLock = 1;
            UpdateMotionSpeed(GetTransformId() > 0 ? 32 : 64, 4, 1);
            m_motionFrozen = 1;
        } else {
            // SetState refuses while m_stateLock is set or m_state is 3, so both are written
            // directly before the call.
            m_stateLock = 0;
            m_state = 0;
            m_isLying = 0;
            m_pickable = 1;
            SetState(0, 1);
            m_motionFrozen = 0;
        }
        return;
    case 34: {
        // The view turns upside down for the player's own character.
        if (!IsOwnAccountActor(*this)) return;
        CGameMode* mode = StatusEffectGameMode();
        // Without a game mode nothing is changed, so the screen effect and the view are switched
        // together.
        if (!mode) return;
        g_screenEffectCounter = on ? 10000 : 0;
        if (on) g_screenEffectMode = 2;
        if (mode->m_view) mode->m_view->SetUpVector(0.0f, on ? -1.0f : 1.0f, 0.0f);
        return;
    }
    case 86: {
        RemoveEveryStatusEffect(*this, 203);
        if (on) LaunchStatusEffect(*this, 203);
        // Several table rows, such as status 2, launch effect 166 as well, so the removal here
        // ends theirs too.
        RemoveEveryStatusEffect(*this, 166);
        if (!on) return;
        if (CTevEffect* effect = LaunchStatusEffect(*this, 166)) effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 0xFFFE, 128, 0);
        return;
    }
    case 87:
    case 235: {
        // Effects 254 and 1132 are launched as a pair and taken off as a pair, one of each per
        // round. The bound is read before the loop, so there can't be more rounds than effects
        // attached at the start.
        size_t limit = GetAttachedEffects().size();
        while (HasEffect(254) && limit-- > 0) {
            RemoveOneStatusEffect(*this, 254);
            RemoveOneStatusEffect(*this, 1132);
        }
        auto* pc = dynamic_cast<CPc*>(this);
        if (pc && (IsOwnCharacterActor(*this) || CClientData::IsPlayerJob(GetDisplayJob()))) {
            if (on)
                pc->m_effectVisibility |= 0x10;
            else
                pc->m_effectVisibility ^= 0x10;
            // For these actors bit 0x10 decides and not the on value itself: with the bit set in
            // either field the pair is launched, otherwise the removal above was all there was to
            // do.
            if (((pc->m_effectVisibility | pc->m_effectMask) & 0x10) == 0) return;
        } else if (!on) {
            return;
        }
        LaunchStatusEffect(*this, 254);
        LaunchStatusEffect(*this, 1132);
        return;
    }
    case 95:
        // Effect 453 is the one the table launches for status 433. This status takes it off for on
        // and off alike.
        RemoveEveryStatusEffect(*this, 453);
        return;
    case 97:
        if (on) {
            if (!HasEffect(655)) LaunchStatusEffect(*this, 655);
            return;
        }
        // Each 655 taken off is followed by the launch of one 656, so two copies end in two
        // launches.
        for (size_t limit = GetAttachedEffects().size(); HasEffect(655) && limit > 0; --limit) {
            RemoveOneStatusEffect(*this, 655);
            LaunchStatusEffect(*this, 656);
        }
        return;
    case 121:
        RemoveOneStatusEffect(*this, 395);
        RemoveEveryStatusEffect(*this, 396);
        if (on) LaunchStatusEffect(*this, 396);
        return;
    case 133:
    case 134:
        if (status == 134) {
            PlayActorSound("effect\\T_\xba\xae\xc6\xa8\xb1\xe8.wav");  // "effect\T_벽튕김.wav"
            LaunchStatusEffect(*this, 426);
        }
        // Effect 442 is traded for 443, and nothing happens here when it isn't attached. Status
        // 134 has played its sound and launched 426 by then.
        if (HasEffect(442)) {
            LaunchStatusEffect(*this, 443);
            RemoveOneStatusEffect(*this, 442);
        }
        return;
    case 149:
    case 1056:
    case 1057:
    case 1058:
    case 1059:
    case 160:
        // The darkness covers the player's own screen, so it follows the own actor's status alone.
        // The removal of effect 424 below applies to other actors too, but not for status 160.
        if (IsOwnAccountActor(*this) && g_weatherMgr) {
            if (on)
                g_weatherMgr->SetDarkness();
            else
                g_weatherMgr->ClearDarkness();
        }
        if (status != 160 && !on) RemoveEveryStatusEffect(*this, 424);
        return;
    case 152: {
        if (!IsOwnAccountActor(*this)) return;
        if (first >= 2 && first <= 11) {
            // Values 2 to 11 map onto effects 475 to 484. When the wanted effect is already on,
            // the launch of 487 and the sound are skipped. The loop then clears all ten, so a
            // change of level leaves just the new one.
            const int32_t effect = first + 473;
            if (!HasEffect(effect)) {
                LaunchStatusEffect(*this, 487);
                PlayStatusWave("effect\\_blind.wav", 0.0f, -100.0f, 0.0f);
            }
            for (int32_t blind = 475; blind <= 484; ++blind)
                if (HasEffect(blind)) RemoveOneStatusEffect(*this, blind);
            LaunchStatusEffect(*this, effect);
        }
        RemoveOneStatusEffect(*this, 164);
        CWorld* world = CurrentWorld();
        // The pointer must follow the new effect 164, since the one it held before has just been
        // sent its removal.
        if (world && world->m_player) world->m_player->m_statusIconEffect = LaunchStatusEffect(*this, 164);
        return;
    }
    case 159:
        if (on) LaunchStatusEffect(*this, 546);
        return;
    case 264:
        if (!IsOwnAccountActor(*this)) return;
        g_screenEffectCounter = 1;
        g_screenEffectMode = 1;
        return;
    case 277:
    case 278:
    case 279:
    case 280:
    case 281:
        // The index is the distance from 277, so 279 shows "HP UP!". The on value isn't looked at,
        // so the balloon appears for an off message as well.
        SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(kBoostTexts[status - 277]), 0);
        LaunchStatusEffect(*this, 456);
        return;
    case 339: {
        // Tested on the 64-bit value, before the narrowed copy is used. A value outside 1 to 10
        // with an on value of 1 leaves the present effect alone, while another on value clears it
        // whatever value1 holds.
        const bool inRange = value1 >= 1 && value1 <= 10;
        if (exactlyOn && !inRange) return;
        // Both sets are cleared, since the minimal-effects setting may have changed after the
        // effect was made.
        for (int32_t k = 0; k < 10; ++k) {
            DeleteStatusManagerEffect(id, 1300 + k);
            DeleteStatusManagerEffect(id, 1467 + k);
        }
        if (!exactlyOn) return;
        const CClientData* data = InstanceCClientData();
        const bool minimal = data && data->m_minimalEffects == 1;
        // Value 3 gives 1302, or 1469 with minimal effects. Both stay inside the ranges cleared
        // above, 1300 to 1309 and 1467 to 1476.
        CreateStatusManagerEffect(id, (minimal ? 1466 : 1299) + first, zero);
        return;
    }
    case 350: {
        RemoveEveryStatusEffect(*this, 833);
        if (!on) return;
        if (CTevEffect* effect = LaunchStatusEffect(*this, 833)) {
            // The message carries the address of this local array, so the receiver must copy what
            // it needs before SendMsg returns.
            const float point[3] = {2.0f, 0.0f, 0.0f};
            effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(point));
        }
        return;
    }
    case 360:
        RemoveEveryStatusEffect(*this, 744);
        if (on) LaunchStatusEffect(*this, 744);
        // The gauge is in mode 0 while the status is on and in mode 1 afterwards; an actor without
        // a gauge skips this.
        if (m_hpGauge) m_hpGauge->SetMode(on ? 0 : 1);
        return;
    case 363:
    case 364:
    case 365:
    case 366:
    case 367:
        // Statuses 363 to 367 become indexes 0 to 4. The on value is passed on as a number and not
        // cut down to on or off.
        UpdateTetraBall(status - 363, static_cast<int32_t>(onValue), first);
        return;
    case 394:
        for (size_t limit = GetAttachedEffects().size(); HasEffect(809) && limit > 0; --limit) {
            RemoveOneStatusEffect(*this, 809);
            RemoveOneStatusEffect(*this, 819);
        }
        if (on) LaunchStatusEffect(*this, 809);
        return;
    case 405:
        if (on && !HasEffect(909)) LaunchStatusEffect(*this, 909);
        return;
    case 416:
    case 417: {
        // On gives the grey 0x404040 and off gives full white, both under the kept alpha byte.
        const uint32_t level = on ? 0x40u : 0xFFu;
        m_motionFrozen = on ? 1 : 0;
        m_colorLocked = on ? 1 : 0;
        m_color = (m_color & 0xFF000000u) | (level << 16) | (level << 8) | level;
        return;
    }
    case 422:
        RemoveEveryStatusEffect(*this, 823);
        if (!on) return;
        PlayActorSound("effect\\manhole.wav");
        // Actors with a monster job get the sound but not the effect.
        if (!IsMonsterJob(GetDisplayJob())) LaunchStatusEffect(*this, 823);
        return;
    case 434:
        RemoveOneStatusEffect(*this, 879);
        if (exactlyOn) LaunchStatusEffect(*this, 879);
        return;
    case 435:
        // These are the markers that body state 4 shows and hides as well.
        SendMsg(nullptr, exactlyOn ? ACTOR_MSG_SHOW_MARKER_69 : ACTOR_MSG_HIDE_MARKER_70);
        return;
    case 571:
        if (CEffectMgr* manager = InstanceCEffectMgr()) manager->CreateActorEffect(this, on, first);
        return;
    case 613:
        OnOutfitStatus(on);
        return;
    case 621:
    case 651:
    case 665: {
        // The kind keeps the transforms of the three statuses apart; turning one off passes -1 for
        // its own kind.
        const int32_t kind = status == 621 ? 0 : (status == 651 ? 1 : 2);
        if (on) {
            SetTransformId(first, kind);
            return;
        }
        SetTransformId(-1, kind);
        // SetState isn't called here and would refuse in state 3 anyway, so a dead actor is given
        // 64, the untransformed action of that state, by hand.
        if (m_state == 3) UpdateMotionSpeed(64, 4, 1);
        return;
    }
    case 645:
        DeleteStatusManagerEffect(id, 998);
        if (on && StatusManagerKnows(998)) CreateStatusManagerEffect(id, 998, m_pos);
        return;
    case 646: {
        RemoveEveryStatusEffect(*this, 394);
        if (!on) return;
        if (CTevEffect* effect = LaunchStatusEffect(*this, 394)) effect->SendMsg(nullptr, CTevEffect::MSG_PRIM_COLOR, 180, 180, -1);
        return;
    }
    case 659:
        DeleteStatusManagerEffect(id, 1005);
        // The cast gives null both for an effect of another class and for a failed creation, and
        // the orb count is then skipped.
        if (on && StatusManagerKnows(1005))
            if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(CreateStatusManagerEffect(id, 1005, zero)))
                orbs->SetOrbCount(10);
        RemoveEveryStatusEffect(*this, 963);
        if (on) LaunchStatusEffect(*this, 963);
        return;
    case 672:
        m_status672 = on ? 1 : 0;
        return;
    case 673:
        if (!on) {
            m_cartType = 0;
            SendMsg(nullptr, ACTOR_MSG_HIDE_CART);
            return;
        }
        // The same type again changes nothing, so a repeated message doesn't make the cart anew.
        if (value1 == m_cartType) return;
        m_cartType = first;
        // While the actor is hidden the new type is just stored, and ShowAttachments shows the
        // cart when the hiding ends. Otherwise hide and show follow each other, so the cart on
        // display is replaced by one of the new type.
        if ((static_cast<uint32_t>(m_optionWord) & kCartHiddenBits) == 0) {
            SendMsg(nullptr, ACTOR_MSG_HIDE_CART);
            SendMsg(nullptr, ACTOR_MSG_SHOW_CART);
        }
        return;
    case 696:
        // Here value2 decides, and the on value plays no part.
        if (value2 != 0)
            SetGaugeInfo(1, static_cast<int32_t>(value2));
        else
            SetGaugeInfo(0, 0);
        return;
    case 710:
        if (on) SendMsg(nullptr, ACTOR_MSG_TINT, 50, 150, 255);
        return;
    case 722:
        SendMsg(this, EFFECT_MSG_REMOVE, 1056);
        if (on && StatusManagerKnows(1056)) CreateStatusManagerEffect(id, 1056, m_pos);
        return;
    case 730:
        RemoveEveryStatusEffect(*this, 1040);
        if (!on) return;
        // Three copies are launched, which is why the removal above has to clear every copy and
        // not just one.
        for (int i = 0; i < 3; ++i) LaunchStatusEffect(*this, 1040);
        return;
    case 754:
        // Filed under no owner, so it isn't tied to this actor's id, and it is created for on and
        // off alike.
        CreateStatusManagerEffect(CEffectMgr::kNoOwner, 1076, m_pos);
        return;
    case 755: {
        SendMsg(this, EFFECT_MSG_REMOVE, 1075);
        if (!on) return;
        const CGameMode* mode = StatusEffectGameMode();
        // An actor that already has a minimap mark gets effect 1075 but not 1061.
        const bool marked = mode && mode->m_minimapMarks.count(id) != 0;
        if (!marked && StatusManagerKnows(1061)) CreateStatusManagerEffect(id, 1061, m_pos);
        if (StatusManagerKnows(1075)) CreateStatusManagerEffect(id, 1075, m_pos);
        return;
    }
    case 757:
        if (!on) return;
        RemoveOneStatusEffect(*this, 1061);
        CreateStatusManagerEffect(CEffectMgr::kNoOwner, 1074, m_pos);
        return;
    case 856:
        if (IsOwnAccountActor(*this))
            if (CClientData* data = InstanceCClientData()) data->m_status856Value = first;
        // The costume value is stored before the look is set up again, so the calls below find the
        // new one. For the player's own actor the client data keeps a copy.
        m_specialCostume = first;
        SetRenderJob(GetDisplayJob());
        Slot29();
        UpdateHeadPalette();
        UpdateBodyPalette();
        return;
    case 893:
        // The end of this status leaves the actor as it is while status 933 holds it through
        // m_statusHold.
        if (on)
            SetState(47, 1);
        else if (m_statusHold == 0)
            SetState(0, 1);
        return;
    case 919:
        if (!on)
            DeleteStatusManagerEffect(id, 1097);
        else if (!StatusManagerHas(id, 1097))
            CreateStatusManagerEffect(id, 1097, m_pos);
        return;
    case 933:
        if (on) {
            SetState(48, 1);
            m_motionFrozen = 1;
            m_statusHold = 1;
            return;
        }
        // Written directly, as at the end of status 29, because SetState would refuse to leave
        // state 3.
        m_state = 0;
        m_isLying = 0;
        m_pickable = 1;
        SetState(0, 1);
        m_motionFrozen = 0;
        m_statusHold = 0;
        return;
    case 937:
        DeleteStatusManagerEffect(id, 1096);
        if (on) CreateStatusManagerEffect(id, 1096, m_pos);
        return;
    case 982:
        if (!CClientData::IsDoramJob(GetDisplayJob())) return;
        if (auto* pc = dynamic_cast<CPc*>(this)) pc->m_status982 = on ? 1 : 0;
        return;
    case 1014:
        if (on)
            LaunchStatusEffect(*this, 1148);
        else
            RemoveEveryStatusEffect(*this, 1148);
        return;
    case 1016:
    case 1017:
    case 1018:
    case 1019:
    case 1020:
    case 1021:
    case 1022:
    case 1023:
    case 1024:
    case 1025:
        // For these ten statuses the effect id is the status id itself, so 1016 creates effect
        // 1016.
        if (on)
            CreateStatusManagerEffect(id, status, zero);
        else if (StatusManagerHas(id, status))
            DeleteStatusManagerEffect(id, status);
        return;
    case 1125: {
        CEffectMgr* manager = InstanceCEffectMgr();
        if (!manager) return;
        CEffect* poison = manager->FindEffect(id, 1362);
        if (exactlyOn) {
            // A second on message finds the effect in place and adds neither a copy nor the sound.
            if (poison) return;
            CreateStatusManagerEffect(id, 1362, zero);
            // "effect\s포이즌버스터.wav"
            PlayStatusWave("effect\\s\xc6\xf7\xc0\xcc\xc1\xf0\xb9\xf6\xbd\xba\xc5\xcd.wav", 0.0f, 0.0f, 0.0f);
            return;
        }
        if (poison) manager->DeleteEffect(poison);
        return;
    }
    case 1149: {
        CGameActor* target = WorldActorOf(*this);
        if (!target) return;
        // Off gives 0, a value of 2 gives 2, and other values give 1. An on value other than 1
        // counts as off here.
        const int32_t mode = exactlyOn ? (value1 == 2 ? 2 : 1) : 0;
        target->Slot53(mode);
        if (IsOwnAccountActor(*target))
            if (CClientData* data = InstanceCClientData()) data->m_playerBodyMode = mode;
        // The same two numbers SetStatusWords sends when a mount bit turns on or off.
        target->SendMsg(nullptr, exactlyOn ? 105 : 106);
        return;
    }
    case 1166: {
        CGameActor* target = WorldActorOf(*this);
        if (!target) return;
        // Deleting first means a repeated on message leaves one effect under the target's id.
        DeleteStatusManagerEffect(target->GetAID(), 1599);
        if (on) CreateStatusManagerEffect(target->GetAID(), 1599, zero);
        return;
    }
    default:
        return;
    }
}

// Puts the outfit on or takes it off. Taking it off turns the display job back into the job beside
// it in one of the two tables; a display job found in neither leaves the job as it is. The render
// job, body palette and costume are set again on both paths.
void CGameActor::OnOutfitStatus(bool on) {
    if (on) {
        SetOutfit(1);
        if (m_state == 25) SetState(0, 1);
    } else {
        SetOutfit(0);
        const int32_t displayJob = GetDisplayJob();
        if (const OutfitJobPair* direct = FindOutfitJob(std::begin(kOutfitDirectJobs), std::end(kOutfitDirectJobs), displayJob)) {
            // m_job is written without SetJob, so the render job, the state effects and the aura
            // are brought up to date by hand.
            m_job = direct->job;
            SetRenderJob(GetDisplayJob());
            RemoveStateEffects();
            UpdateMaxLevelAura();
        } else if (const OutfitJobPair* viaSetJob =
                       FindOutfitJob(std::begin(kOutfitSetJobs), std::end(kOutfitSetJobs), displayJob)) {
            SetJob(viaSetJob->job);
        }
    }
    SetRenderJob(GetDisplayJob());
    SetBodyPalette(m_usePaletteName);
    SetCostume(0, 1);
}
