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
#include "effect/teveffect.h"
#include "effect/weathermgr.h"
#include "gamemode/gamemode.h"
#include "3dlib/screeneffect.h"
#include "ui/controls/uigage.h"

namespace {

constexpr int64_t kFirstStatus = 2;
constexpr int64_t kLastStatus = 1167;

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

struct StatusRow {
    int16_t status;
    StatusPattern pattern;
    int16_t effect;
    int16_t effect2;      // -1: none
    int16_t repeatValue;  // ReplaceAllRepeat's second argument of message 44
    const char* sound;    // ManagerRefresh: played at the actor after the creation
};

using P = StatusPattern;
// "effect\t_캐스팅.wav" and "effect\t_바람방출.wav".
constexpr const char kCastingWave[] = "effect\\t_\xc4\xb3\xbd\xba\xc6\xc3.wav";
constexpr const char kWindReleaseWave[] = "effect\\t_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav";

// Sorted by status id.
constexpr StatusRow kStatusRows[] = {
    {2, P::ReplaceAllRepeat, 166, -1, 130, nullptr},
    {25, P::ReplaceAllRepeat, 166, -1, 128, nullptr},
    {31, P::ReplaceAllRepeat, 166, -1, 169, nullptr},
    {68, P::ReplaceAllRepeat, 166, -1, 250, nullptr},
    {70, P::ReplaceOne, 865, -1, 0, nullptr},
    {71, P::ReplaceOne, 873, -1, 0, nullptr},
    {72, P::ReplaceOne, 877, -1, 0, nullptr},
    {73, P::ReplaceOne, 861, -1, 0, nullptr},
    {74, P::ReplaceOne, 865, -1, 0, nullptr},
    {75, P::ReplaceOne, 38, -1, 0, nullptr},
    {76, P::ReplaceOne, 871, -1, 0, nullptr},
    {77, P::ReplaceOne, 873, -1, 0, nullptr},
    {78, P::ReplaceOne, 867, -1, 0, nullptr},
    {79, P::ReplaceOne, 864, -1, 0, nullptr},
    {80, P::ReplaceOne, 871, -1, 0, nullptr},
    {81, P::ReplaceOne, 875, -1, 0, nullptr},
    {82, P::ReplaceOne, 864, -1, 0, nullptr},
    {83, P::ReplaceOne, 865, -1, 0, nullptr},
    {84, P::ReplaceOne, 875, -1, 0, nullptr},
    {103, P::ReplaceAll, 367, 474, 0, nullptr},
    {105, P::ReplaceOneUntested, 369, -1, 0, nullptr},
    {107, P::ReplaceAll, 368, -1, 0, nullptr},
    {110, P::ReplaceAll, 375, -1, 0, nullptr},
    {113, P::ReplaceAll, 382, -1, 0, nullptr},
    {122, P::ReplaceAll, 396, -1, 0, nullptr},
    {123, P::ReplaceAll, 394, -1, 0, nullptr},
    {153, P::ReplaceAll, 419, -1, 0, nullptr},
    {161, P::ReplaceAllRepeat, 166, -1, 130, nullptr},
    {165, P::ReplaceAll, 418, 544, 0, nullptr},
    {166, P::ReplaceAll, 418, 544, 0, nullptr},
    {167, P::ReplaceAll, 418, 544, 0, nullptr},
    {188, P::ReplaceAllRepeat, 166, -1, 128, nullptr},
    {198, P::ReplaceAll, 601, -1, 0, nullptr},
    {200, P::ReplaceAll, 604, -1, 0, nullptr},
    {201, P::ReplaceAll, 604, -1, 0, nullptr},
    {207, P::ReplaceAll, 617, -1, 0, nullptr},
    {232, P::ReplaceAll, 418, 544, 0, nullptr},
    {263, P::ReplaceAll, 586, -1, 0, nullptr},
    {328, P::ReplaceAll, 788, -1, 0, nullptr},
    {330, P::ReplaceAll, 755, -1, 0, nullptr},
    {334, P::ReplaceAllRepeat, 792, -1, 792, nullptr},
    {351, P::ReplaceAll, 789, -1, 0, nullptr},
    {358, P::ReplaceAll, 752, -1, 0, nullptr},
    {379, P::ReplaceAll, 744, -1, 0, nullptr},
    {433, P::ReplaceAll, 453, -1, 0, nullptr},
    {437, P::ReplaceAll, 940, -1, 0, nullptr},
    {439, P::LaunchWhenExactlyOn, 865, -1, 0, nullptr},
    {441, P::LaunchWhenExactlyOn, 867, -1, 0, nullptr},
    {445, P::ReplaceAllRepeatPc, 925, -1, 925, nullptr},
    {448, P::ReplaceOne, 864, -1, 0, nullptr},
    {451, P::LaunchWhenExactlyOn, 871, -1, 0, nullptr},
    {452, P::ReplaceOne, 87, -1, 0, nullptr},
    {453, P::ReplaceOne, 799, -1, 0, nullptr},
    {454, P::ReplaceOne, 865, -1, 0, nullptr},
    {464, P::ReplaceAll, 368, -1, 0, nullptr},
    {473, P::ReplaceAll, 375, -1, 0, nullptr},
    {606, P::ReplaceAll, 963, -1, 0, nullptr},
    {655, P::ReplaceAll, 963, -1, 0, nullptr},
    {656, P::ReplaceAll, 1004, -1, 0, nullptr},
    {657, P::ReplaceAll, 1003, -1, 0, nullptr},
    {660, P::ReplaceAll, 544, -1, 0, nullptr},
    {674, P::Hat, 1012, -1, 0, nullptr},
    {675, P::ManagerAtZero, 1013, -1, 0, nullptr},
    {676, P::ReplaceAll, 1019, -1, 0, nullptr},
    {713, P::ReplaceAll, 1037, -1, 0, nullptr},
    {716, P::ReplaceAll, 1057, -1, 0, nullptr},
    {717, P::ReplaceAll, 1048, -1, 0, nullptr},
    {718, P::Hat, 1034, -1, 0, nullptr},
    {719, P::Hat, 1035, -1, 0, nullptr},
    {728, P::Hat, 1036, -1, 0, nullptr},
    {734, P::ReplaceAll, 1049, -1, 0, nullptr},
    {735, P::ReplaceAll, 404, -1, 0, nullptr},
    {736, P::ReplaceAll, 1055, -1, 0, nullptr},
    {737, P::ReplaceAll, 1054, -1, 0, nullptr},
    {756, P::ManagerAtActor, 1139, -1, 0, nullptr},
    {760, P::ManagerAtActor, 1136, -1, 0, nullptr},
    {779, P::Hat, 1079, -1, 0, nullptr},
    {822, P::Hat, 1083, -1, 0, nullptr},
    {823, P::Hat, 1084, -1, 0, nullptr},
    {825, P::Hat, 1085, -1, 0, nullptr},
    {826, P::Hat, 1086, -1, 0, nullptr},
    {849, P::Hat, 1087, -1, 0, nullptr},
    {857, P::Hat, 1089, -1, 0, nullptr},
    {859, P::ManagerAtActor, 1090, -1, 0, nullptr},
    {863, P::Hat, 1092, -1, 0, nullptr},
    {864, P::Hat, 1091, -1, 0, nullptr},
    {869, P::ReplaceAllRepeat, 792, -1, 792, nullptr},
    {872, P::Hat, 1095, -1, 0, nullptr},
    {895, P::Hat, 0, -1, 0, nullptr},  // the hat number is the first value
    {896, P::ManagerAtActor, 1110, -1, 0, nullptr},
    {917, P::ManagerAtActor, 1119, -1, 0, nullptr},
    {1038, P::ManagerRefresh, 1215, -1, 0, nullptr},
    {1039, P::ManagerRefresh, 1217, -1, 0, nullptr},
    {1040, P::ManagerRefresh, 1214, -1, 0, nullptr},
    {1041, P::ManagerRefresh, 1221, -1, 0, nullptr},
    {1043, P::ManagerRefresh, 1216, -1, 0, nullptr},
    {1050, P::ManagerRefresh, 1201, -1, 0, kCastingWave},
    {1055, P::ManagerRefresh, 1222, -1, 0, kWindReleaseWave},
    {1121, P::ReplaceAll, 375, -1, 0, nullptr},
    {1126, P::ReplaceOne, 85, -1, 0, nullptr},
    {1139, P::ReplaceOneOnWorld, 1398, -1, 0, nullptr},
    {1141, P::ReplaceOneOnWorld, 1420, -1, 0, nullptr},
    {1142, P::ReplaceOneOnWorld, 396, -1, 0, nullptr},
    {1148, P::ReplaceOneOnWorld, 1525, -1, 0, nullptr},
    {1165, P::ReplaceOneOnWorld, 1610, -1, 0, nullptr},
    {1167, P::ReplaceOneOnWorld, 1601, -1, 0, nullptr},
};

constexpr bool RowsSorted() {
    for (size_t i = 1; i < std::size(kStatusRows); ++i)
        if (kStatusRows[i - 1].status >= kStatusRows[i].status) return false;
    return true;
}
static_assert(RowsSorted(), "the status rows are sorted by status id");

const StatusRow* FindStatusRow(int32_t status) {
    const auto it = std::lower_bound(std::begin(kStatusRows), std::end(kStatusRows), status,
                                     [](const StatusRow& row, int32_t id) { return row.status < id; });
    return it != std::end(kStatusRows) && it->status == status ? it : nullptr;
}

// Status 613's end: display jobs of an outfit whose job is written directly
// (O1) and those that go through SetJob (O2).
struct JobPair {
    int16_t displayJob;
    int16_t job;
};
constexpr JobPair kOutfitDirectJobs[] = {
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
constexpr JobPair kOutfitSetJobs[] = {
    {4179, 4106}, {4180, 4107}, {4181, 4029}, {4182, 4108}, {4183, 4001}, {4184, 4002}, {4185, 4003},
    {4186, 4004}, {4187, 4005}, {4188, 4006}, {4189, 4007}, {4192, 4190}, {4193, 4191}, {4194, 4031},
    {4195, 4032}, {4196, 4033}, {4197, 4058}, {4198, 4056}, {4199, 7},    {4200, 4008}, {4201, 4066},
    {4202, 4054}, {4203, 14},   {4204, 4015}, {4205, 4100}, {4206, 4098}, {4207, 4030}, {4208, 4102},
    {4209, 4096}, {4210, 4037}, {4213, 4211}, {4214, 4212}, {4216, 4215}, {4219, 4218}, {4221, 4220},
    {4230, 4222}, {4231, 4223}, {4232, 4224}, {4233, 4225}, {4234, 4226}, {4235, 4227}, {4236, 4228},
    {4237, 4229}, {4245, 4239}, {4246, 4240}, {4247, 4241}, {4248, 4242},
};
static_assert(std::size(kOutfitSetJobs) == 47, "table O2 has 47 rows");

const JobPair* FindJob(const JobPair* begin, const JobPair* end, int32_t displayJob) {
    const auto it = std::find_if(begin, end, [displayJob](const JobPair& p) { return p.displayJob == displayJob; });
    return it != end ? it : nullptr;
}

// Option bits under which the cart is not shown again.
constexpr uint32_t kCartHiddenBits = (1u << 1) | (1u << 2) | (1u << 6);

// The chat balloons of statuses 277 to 281.
constexpr const char* kBoostTexts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};

CGameMode* StatusGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

void PlayWaveAt(const char* name, float dx, float dy, float dz) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(name, dx, dy, dz, 250, 40, 1.0f);
}

CTevEffect* LaunchOn(CGameActor& actor, int32_t effectId) { return actor.LaunchEffect(effectId, C3dVector{}, 0.0f); }

void RemoveOne(CGameActor& actor, int32_t effectId) {
    actor.SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, effectId);
}

void RemoveEvery(CGameActor& actor, int32_t effectId) {
    // Each removal takes one copy off; the bound keeps a handler that keeps
    // its copies from turning this into an endless loop.
    size_t limit = actor.GetAttachedEffects().size();
    while (actor.HasEffect(effectId) && limit-- > 0) RemoveOne(actor, effectId);
}

CEffect* CreateManagerEffect(int32_t ownerId, int32_t effectId, const C3dVector& at) {
    CEffectMgr* manager = InstanceCEffectMgr();
    return manager ? manager->CreateEffect(ownerId, effectId, at.x, at.y, at.z, 0, -1, false) : nullptr;
}

void DeleteManagerEffect(int32_t ownerId, int32_t effectId) {
    if (CEffectMgr* manager = InstanceCEffectMgr()) manager->DeleteEffectById(ownerId, effectId);
}

bool ManagerHas(int32_t ownerId, int32_t effectId) {
    const CEffectMgr* manager = InstanceCEffectMgr();
    return manager && manager->HasEffect(ownerId, effectId);
}

bool ManagerKnows(int32_t effectId) {
    const CEffectMgr* manager = InstanceCEffectMgr();
    return manager && manager->IsRegistered(effectId);
}

bool IsOwnAccount(const CGameActor& actor) {
    const CClientData* data = InstanceCClientData();
    return data && static_cast<uint32_t>(actor.GetAID()) == data->m_accountId;
}

bool IsOwnCharacter(const CGameActor& actor) {
    const CClientData* data = InstanceCClientData();
    return data && static_cast<uint32_t>(actor.GetAID()) == data->m_charId;
}

// The world's actor of this actor's server id: the actor itself for the
// player's own character, which is in no actor list.
CGameActor* WorldActorOf(CGameActor& actor) {
    if (IsOwnAccount(actor)) return &actor;
    CWorld* world = CurrentWorld();
    return world ? world->GetGameActorByAID(static_cast<uint32_t>(actor.GetAID())) : nullptr;
}

void ApplyPattern(CGameActor& actor, const StatusRow& row, bool on, bool exactlyOn, int32_t value1) {
    const int32_t id = actor.GetAID();
    const C3dVector zero{};
    switch (row.pattern) {
    case P::ReplaceAllRepeatPc:
        if (!CClientData::IsPlayerJob(actor.GetDisplayJob())) return;
        [[fallthrough]];
    case P::ReplaceAll:
    case P::ReplaceAllRepeat: {
        RemoveEvery(actor, row.effect);
        if (row.effect2 >= 0) RemoveEvery(actor, row.effect2);
        if (!on) return;
        CTevEffect* effect = LaunchOn(actor, row.effect);
        if (row.effect2 >= 0) LaunchOn(actor, row.effect2);
        if (effect && row.pattern != P::ReplaceAll)
            effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 0xFFFF, row.repeatValue, 0);
        return;
    }
    case P::ReplaceOneOnWorld: {
        CGameActor* target = WorldActorOf(actor);
        if (!target) return;
        if (target->HasEffect(row.effect)) RemoveOne(*target, row.effect);
        if (on) LaunchOn(*target, row.effect);
        return;
    }
    case P::ReplaceOne:
        if (actor.HasEffect(row.effect)) RemoveOne(actor, row.effect);
        if (on) LaunchOn(actor, row.effect);
        return;
    case P::ReplaceOneUntested:
        RemoveOne(actor, row.effect);
        if (on) LaunchOn(actor, row.effect);
        return;
    case P::LaunchWhenExactlyOn:
        if (!exactlyOn) return;
        if (actor.HasEffect(row.effect)) RemoveOne(actor, row.effect);
        LaunchOn(actor, row.effect);
        return;
    case P::ManagerAtZero:
    case P::ManagerAtActor:
        if (on)
            CreateManagerEffect(id, row.effect, row.pattern == P::ManagerAtActor ? actor.m_pos : zero);
        else
            DeleteManagerEffect(id, row.effect);
        return;
    case P::ManagerRefresh:
        if (ManagerHas(id, row.effect)) DeleteManagerEffect(id, row.effect);
        if (!on) return;
        CreateManagerEffect(id, row.effect, zero);
        return;
    case P::Hat: {
        const int32_t hat = row.status == 895 ? value1 + 1861 : row.effect;
        actor.ShowHatEffectOf(id, hat, on ? 1 : 0);
        return;
    }
    }
}

}  // namespace

void CGameActor::OnStatusEffect(int64_t status64, int64_t onValue, int64_t value1, int64_t value2) {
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
            m_stateLock = 1;
            UpdateMotionSpeed(GetTransformId() > 0 ? 32 : 64, 4, 1);
            m_motionFrozen = 1;
        } else {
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
        if (!IsOwnAccount(*this)) return;
        CGameMode* mode = StatusGameMode();
        if (!mode) return;
        g_screenEffectCounter = on ? 10000 : 0;
        if (on) g_screenEffectMode = 2;
        if (mode->m_view) mode->m_view->SetUpVector(0.0f, on ? -1.0f : 1.0f, 0.0f);
        return;
    }
    case 86: {
        RemoveEvery(*this, 203);
        if (on) LaunchOn(*this, 203);
        RemoveEvery(*this, 166);
        if (!on) return;
        if (CTevEffect* effect = LaunchOn(*this, 166)) effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 0xFFFE, 128, 0);
        return;
    }
    case 87:
    case 235: {
        size_t limit = GetAttachedEffects().size();
        while (HasEffect(254) && limit-- > 0) {
            RemoveOne(*this, 254);
            RemoveOne(*this, 1132);
        }
        auto* pc = dynamic_cast<CPc*>(this);
        if (pc && (IsOwnCharacter(*this) || CClientData::IsPlayerJob(GetDisplayJob()))) {
            if (on)
                pc->m_effectVisibility |= 0x10;
            else
                pc->m_effectVisibility ^= 0x10;
            if (((pc->m_effectVisibility | pc->m_effectMask) & 0x10) == 0) return;
        } else if (!on) {
            return;
        }
        LaunchOn(*this, 254);
        LaunchOn(*this, 1132);
        return;
    }
    case 95:
        RemoveEvery(*this, 453);
        return;
    case 97:
        if (on) {
            if (!HasEffect(655)) LaunchOn(*this, 655);
            return;
        }
        for (size_t limit = GetAttachedEffects().size(); HasEffect(655) && limit > 0; --limit) {
            RemoveOne(*this, 655);
            LaunchOn(*this, 656);
        }
        return;
    case 121:
        RemoveOne(*this, 395);
        RemoveEvery(*this, 396);
        if (on) LaunchOn(*this, 396);
        return;
    case 133:
    case 134:
        if (status == 134) {
            PlayActorSound("effect\\T_\xba\xae\xc6\xa8\xb1\xe8.wav");  // "effect\T_벽튕김.wav"
            LaunchOn(*this, 426);
        }
        if (HasEffect(442)) {
            LaunchOn(*this, 443);
            RemoveOne(*this, 442);
        }
        return;
    case 149:
    case 1056:
    case 1057:
    case 1058:
    case 1059:
    case 160:
        if (IsOwnAccount(*this) && g_weatherMgr) {
            if (on)
                g_weatherMgr->StartDarkness();
            else
                g_weatherMgr->StopDarkness();
        }
        if (status != 160 && !on) RemoveEvery(*this, 424);
        return;
    case 152: {
        if (!IsOwnAccount(*this)) return;
        if (first >= 2 && first <= 11) {
            const int32_t effect = first + 473;
            if (!HasEffect(effect)) {
                LaunchOn(*this, 487);
                PlayWaveAt("effect\\_blind.wav", 0.0f, -100.0f, 0.0f);
            }
            for (int32_t blind = 475; blind <= 484; ++blind)
                if (HasEffect(blind)) RemoveOne(*this, blind);
            LaunchOn(*this, effect);
        }
        RemoveOne(*this, 164);
        CWorld* world = CurrentWorld();
        if (world && world->m_player) world->m_player->m_status152Effect = LaunchOn(*this, 164);
        return;
    }
    case 159:
        if (on) LaunchOn(*this, 546);
        return;
    case 264:
        if (!IsOwnAccount(*this)) return;
        g_screenEffectCounter = 1;
        g_screenEffectMode = 1;
        return;
    case 277:
    case 278:
    case 279:
    case 280:
    case 281:
        SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(kBoostTexts[status - 277]), 0);
        LaunchOn(*this, 456);
        return;
    case 339: {
        const bool inRange = value1 >= 1 && value1 <= 10;
        if (exactlyOn && !inRange) return;
        for (int32_t k = 0; k < 10; ++k) {
            DeleteManagerEffect(id, 1300 + k);
            DeleteManagerEffect(id, 1467 + k);
        }
        if (!exactlyOn) return;
        const CClientData* data = InstanceCClientData();
        const bool minimal = data && data->m_minimalEffects == 1;
        CreateManagerEffect(id, (minimal ? 1466 : 1299) + first, zero);
        return;
    }
    case 350: {
        RemoveEvery(*this, 833);
        if (!on) return;
        if (CTevEffect* effect = LaunchOn(*this, 833)) {
            const float point[3] = {2.0f, 0.0f, 0.0f};
            effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(point));
        }
        return;
    }
    case 360:
        RemoveEvery(*this, 744);
        if (on) LaunchOn(*this, 744);
        if (m_hpGauge) m_hpGauge->SetMode(on ? 0 : 1);
        return;
    case 363:
    case 364:
    case 365:
    case 366:
    case 367:
        UpdateTetraBall(status - 363, static_cast<int32_t>(onValue), first);
        return;
    case 394:
        for (size_t limit = GetAttachedEffects().size(); HasEffect(809) && limit > 0; --limit) {
            RemoveOne(*this, 809);
            RemoveOne(*this, 819);
        }
        if (on) LaunchOn(*this, 809);
        return;
    case 405:
        if (on && !HasEffect(909)) LaunchOn(*this, 909);
        return;
    case 416:
    case 417: {
        const uint32_t level = on ? 0x40u : 0xFFu;
        m_motionFrozen = on ? 1 : 0;
        m_colorLocked = on ? 1 : 0;
        m_color = (m_color & 0xFF000000u) | (level << 16) | (level << 8) | level;
        return;
    }
    case 422:
        RemoveEvery(*this, 823);
        if (!on) return;
        PlayActorSound("effect\\manhole.wav");
        if (!IsMonsterJob(GetDisplayJob())) LaunchOn(*this, 823);
        return;
    case 434:
        RemoveOne(*this, 879);
        if (exactlyOn) LaunchOn(*this, 879);
        return;
    case 435:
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
        const int32_t kind = status == 621 ? 0 : (status == 651 ? 1 : 2);
        if (on) {
            SetTransformId(first, kind);
            return;
        }
        SetTransformId(-1, kind);
        if (m_state == 3) UpdateMotionSpeed(64, 4, 1);
        return;
    }
    case 645:
        DeleteManagerEffect(id, 998);
        if (on && ManagerKnows(998)) CreateManagerEffect(id, 998, m_pos);
        return;
    case 646: {
        RemoveEvery(*this, 394);
        if (!on) return;
        if (CTevEffect* effect = LaunchOn(*this, 394)) effect->SendMsg(nullptr, CTevEffect::MSG_PARAMS, 180, 180, -1);
        return;
    }
    case 659:
        DeleteManagerEffect(id, 1005);
        if (on && ManagerKnows(1005))
            if (CEffect* effect = CreateManagerEffect(id, 1005, zero)) effect->SetParam(10);
        RemoveEvery(*this, 963);
        if (on) LaunchOn(*this, 963);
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
        if (value1 == m_cartType) return;
        m_cartType = first;
        if ((static_cast<uint32_t>(m_optionWord) & kCartHiddenBits) == 0) {
            SendMsg(nullptr, ACTOR_MSG_HIDE_CART);
            SendMsg(nullptr, ACTOR_MSG_SHOW_CART);
        }
        return;
    case 696:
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
        if (on && ManagerKnows(1056)) CreateManagerEffect(id, 1056, m_pos);
        return;
    case 730:
        RemoveEvery(*this, 1040);
        if (!on) return;
        for (int i = 0; i < 3; ++i) LaunchOn(*this, 1040);
        return;
    case 754:
        CreateManagerEffect(CEffectMgr::kNoOwner, 1076, m_pos);
        return;
    case 755: {
        SendMsg(this, EFFECT_MSG_REMOVE, 1075);
        if (!on) return;
        const CGameMode* mode = StatusGameMode();
        const bool marked = mode && mode->m_minimapMarks.count(id) != 0;
        if (!marked && ManagerKnows(1061)) CreateManagerEffect(id, 1061, m_pos);
        if (ManagerKnows(1075)) CreateManagerEffect(id, 1075, m_pos);
        return;
    }
    case 757:
        if (!on) return;
        RemoveOne(*this, 1061);
        CreateManagerEffect(CEffectMgr::kNoOwner, 1074, m_pos);
        return;
    case 856:
        if (IsOwnAccount(*this))
            if (CClientData* data = InstanceCClientData()) data->m_status856Value = first;
        m_specialCostume = first;
        SetRenderJob(GetDisplayJob());
        Slot29();
        UpdateHeadPalette();
        UpdateBodyPalette();
        return;
    case 893:
        if (on)
            SetState(47, 1);
        else if (m_statusHold == 0)
            SetState(0, 1);
        return;
    case 919:
        if (!on)
            DeleteManagerEffect(id, 1097);
        else if (!ManagerHas(id, 1097))
            CreateManagerEffect(id, 1097, m_pos);
        return;
    case 933:
        if (on) {
            SetState(48, 1);
            m_motionFrozen = 1;
            m_statusHold = 1;
            return;
        }
        m_state = 0;
        m_isLying = 0;
        m_pickable = 1;
        SetState(0, 1);
        m_motionFrozen = 0;
        m_statusHold = 0;
        return;
    case 937:
        DeleteManagerEffect(id, 1096);
        if (on) CreateManagerEffect(id, 1096, m_pos);
        return;
    case 982:
        if (!CClientData::IsDoramJob(GetDisplayJob())) return;
        if (auto* pc = dynamic_cast<CPc*>(this)) pc->m_status982 = on ? 1 : 0;
        return;
    case 1014:
        if (on)
            LaunchOn(*this, 1148);
        else
            RemoveEvery(*this, 1148);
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
        if (on)
            CreateManagerEffect(id, status, zero);
        else if (ManagerHas(id, status))
            DeleteManagerEffect(id, status);
        return;
    case 1125: {
        CEffectMgr* manager = InstanceCEffectMgr();
        if (!manager) return;
        CEffect* poison = manager->FindEffect(id, 1362);
        if (exactlyOn) {
            if (poison) return;
            CreateManagerEffect(id, 1362, zero);
            // "effect\s포이즌버스터.wav"
            PlayWaveAt("effect\\s\xc6\xf7\xc0\xcc\xc1\xf0\xb9\xf6\xbd\xba\xc5\xcd.wav", 0.0f, 0.0f, 0.0f);
            return;
        }
        if (poison) manager->DeleteEffect(poison);
        return;
    }
    case 1149: {
        CGameActor* target = WorldActorOf(*this);
        if (!target) return;
        const int32_t mode = exactlyOn ? (value1 == 2 ? 2 : 1) : 0;
        target->Slot53(mode);
        if (IsOwnAccount(*target))
            if (CClientData* data = InstanceCClientData()) data->m_playerBodyMode = mode;
        target->SendMsg(nullptr, exactlyOn ? 105 : 106);
        return;
    }
    case 1166: {
        CGameActor* target = WorldActorOf(*this);
        if (!target) return;
        DeleteManagerEffect(target->GetAID(), 1599);
        if (on) CreateManagerEffect(target->GetAID(), 1599, zero);
        return;
    }
    default:
        return;
    }
}

void CGameActor::OnOutfitStatus(bool on) {
    if (on) {
        SetOutfit(1);
        if (m_state == 25) SetState(0, 1);
    } else {
        SetOutfit(0);
        const int32_t displayJob = GetDisplayJob();
        if (const JobPair* direct = FindJob(std::begin(kOutfitDirectJobs), std::end(kOutfitDirectJobs), displayJob)) {
            m_job = direct->job;
            SetRenderJob(GetDisplayJob());
            RemoveStateEffects();
            UpdateMaxLevelAura();
        } else if (const JobPair* viaSetJob =
                       FindJob(std::begin(kOutfitSetJobs), std::end(kOutfitSetJobs), displayJob)) {
            SetJob(viaSetJob->job);
        }
    }
    SetRenderJob(GetDisplayJob());
    SetBodyPalette(m_usePaletteName);
    SetCostume(0, 1);
}
