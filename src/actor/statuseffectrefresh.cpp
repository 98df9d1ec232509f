// The pass that shows the player's active statuses again after a map change,
// by kind: effects made again after their old copies go, plain launches,
// launches told a value, the effect manager's effects, status messages to
// the actor, the alternate form, the poses, the elemental balls and the
// blindness of status 152.
#include "actor/statuseffectrefresh.h"

#include <algorithm>
#include <iterator>

#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/orbitingeffects.h"
#include "effect/teveffect.h"
#include "effect/tetraballeffect.h"
#include "effect/weathermgr.h"
#include "gamemode/statuslists.h"

namespace {

// A refresh clears the darkness, looks once for elemental balls left from before, then walks a
// copy of the status list and hands each entry on by id. The id is looked up in the tables in a
// fixed order and the first match ends the search; ids with rules of their own fall through to a
// switch. Effects go two ways: some are attached to the actor and removed by message, others are
// held by the effect manager under the actor's server id. Most special rules exist to keep a
// second pass from piling up copies.
struct RefreshRow {
    int32_t status;
    int32_t effect;
    bool every;  // remove every attached copy, not one
};
// Several statuses share one effect, such as 865 for 70, 74, 83 and 454. Each removes a present
// copy before launching, so two of them active together do not add up.
constexpr RefreshRow kRefreshRows[] = {
    {70, 865, false},  {74, 865, false},  {83, 865, false},  {454, 865, false},  {71, 873, false},
    {77, 873, false},  {72, 877, false},  {73, 861, false},  {75, 38, false},    {76, 871, false},
    {80, 871, false},  {78, 867, false},  {79, 864, false},  {82, 864, false},   {448, 864, false},
    {81, 875, false},  {84, 875, false},  {452, 87, false},  {453, 799, false},  {1126, 85, false},
    {656, 1004, true}, {657, 1003, true}, {716, 1057, true}, {717, 1048, true},  {735, 404, true},
    {736, 1055, true}, {737, 1054, true},
};

struct LaunchRow {
    int32_t status;
    int32_t effect;
    int32_t second;  // 0: none
};
// These launches do not look for an old copy first. Statuses with a second effect start both, so
// 87 launches 254 and then 1132.
constexpr LaunchRow kLaunchRows[] = {
    {86, 203, 0},   {87, 254, 1132}, {97, 655, 0},   {103, 474, 0},  {105, 369, 0},   {107, 368, 0},
    {464, 368, 0},  {110, 375, 0},   {473, 375, 0},  {1121, 375, 0}, {113, 382, 0},   {123, 394, 0},
    {153, 419, 0},  {165, 418, 544}, {166, 418, 544}, {167, 418, 544}, {232, 418, 544}, {235, 254, 1132},
    {263, 586, 0},  {266, 673, 0},   {328, 788, 0},  {330, 755, 0},  {351, 789, 0},   {360, 744, 0},
    {379, 744, 0},  {394, 809, 0},   {437, 940, 0},  {1014, 1148, 0},
};

struct ValueRow {
    int32_t status;
    int32_t effect;
    int32_t value;
    bool clearFirst;  // every attached copy goes first
};
// Six statuses share effect 166 and differ only in the value told to it. Clearing by effect id
// would take away another status's copy, so these rows leave clearFirst off. Rows 334 and 869 do
// clear, and the later one in the list replaces the earlier.
constexpr ValueRow kValueRows[] = {
    {2, 166, 130, false},  {161, 166, 130, false}, {25, 166, 128, false},  {188, 166, 128, false},
    {31, 166, 169, false}, {68, 166, 250, false},  {207, 617, 617, false}, {334, 792, 792, true},
    {869, 792, 792, true}, {445, 925, 925, true},
};

struct ManagerRow {
    int32_t status;
    int32_t effect;
};
// Made at the actor when the effect id is known.
constexpr ManagerRow kManagerAtActorRows[] = {{760, 1136}, {937, 1096}, {919, 1097}, {896, 1110},
                                              {917, 1119}, {675, 1013}, {722, 1056}};
// Made anew after an existing copy goes.
constexpr ManagerRow kManagerRefreshRows[] = {{1040, 1214}, {1038, 1215}, {1043, 1216}, {1039, 1217},
                                              {1041, 1221}, {1050, 1201}, {1055, 1222}};

// Read both by IsRefreshableStatusEffect and by the refresh itself, so a new id changes both. A
// status that needs more than the plain on message must be handled apart, as 895 is.
constexpr int32_t kRefreshableStatuses[] = {674, 718, 719, 728, 779, 822, 823, 825, 826, 849, 857, 863, 864, 872, 895};
constexpr int32_t kTetraBallIds[] = {1262, 1263, 1264, 1265};
// The ball of each status value 0 to 3.
constexpr int32_t kTetraBallOfValue[] = {1262, 1264, 1263, 1265};

// "effect\t_캐스팅.wav", "effect\t_바람방출.wav".
constexpr const char kRefreshCastingWave[] = "effect\\t_\xc4\xb3\xbd\xba\xc6\xc3.wav";
// A hex escape takes in every hex digit that follows it. Here a backslash or a dot ends each one;
// text put right after an escape must not begin with 0 to 9 or a to f.
constexpr const char kRefreshWindWave[] = "effect\\t_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav";
constexpr const char kRefreshManholeWave[] = "effect\\manhole.wav";
constexpr const char kRefreshBlindWave[] = "effect\\_blind.wav";

constexpr int64_t kRefreshEffectValueMsg = 44;

// Works for any table whose rows have a status member. The result points into the static table, so
// it stays valid; null means the status is not there.
template <typename Row, size_t N>
const Row* FindRefreshRow(const Row (&rows)[N], int32_t status) {
    const Row* row = std::find_if(std::begin(rows), std::end(rows), [status](const Row& r) { return r.status == status; });
    return row == std::end(rows) ? nullptr : row;
}

void PlayRefreshWave(const char* name, float dy) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(name, 0.0f, dy, 0.0f, 250, 40, 1.0f);
}

// The result can be null, so a caller must test it before sending the effect a message.
CTevEffect* RefreshLaunch(CGameActor& actor, int32_t effectId) {
    return actor.LaunchEffect(effectId, C3dVector{}, 0.0f);
}

void RefreshRemoveOne(CGameActor& actor, int32_t effectId) {
    actor.SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, effectId);
}

// The limit counts all attached effects, so it is never below the number of copies. With 3 effects
// attached, 2 of them copies, two rounds clear them and HasEffect ends the loop; if no removal
// took hold, it would stop after 3.
void RefreshRemoveEvery(CGameActor& actor, int32_t effectId) {
    // Bounded: a removal that keeps a copy must not loop for ever.
    size_t limit = actor.GetAttachedEffects().size();
    while (actor.HasEffect(effectId) && limit-- > 0) RefreshRemoveOne(actor, effectId);
}

void TellEffectValue(CTevEffect* effect, CGameActor& actor, int32_t value) {
    if (effect) effect->SendMsg(&actor, kRefreshEffectValueMsg, 0, 0xFFFF, 0, value);
}

// Places the effect at the actor's present position under its server id. It removes nothing, so a
// caller that wants a single copy deletes the old one first.
CEffect* MakeManagerEffect(CGameActor& actor, int32_t effectId) {
    CEffectMgr* manager = InstanceCEffectMgr();
    if (!manager) return nullptr;
    return manager->CreateEffect(actor.m_serverId, effectId, actor.m_pos.x, actor.m_pos.y, actor.m_pos.z);
}

// The ball object is filed under the id of whichever ball was made first, and later balls join
// that same object. All four ids must therefore be tried. The cast passes over an effect of
// another type.
CTetraBallEffect* FindRefreshTetraBalls(const CGameActor& actor) {
    const CEffectMgr* manager = InstanceCEffectMgr();
    if (!manager) return nullptr;
    for (int32_t id : kTetraBallIds)
        if (auto* balls = dynamic_cast<CTetraBallEffect*>(manager->FindEffect(actor.m_serverId, id))) return balls;
    return nullptr;
}

void ShowBlindness(CGameActor& actor, CClientData* data) {
    // Missing client data counts as level 0, so data is known to be set inside the block below.
    const int32_t level = data ? data->GetSkillInfo(441).level : 0;
    if (level > 0) {
        const bool improved = data->GetSkillInfo(2589).level > 0;
        // Level 1 gives 475 and level 10 gives 484, the range cleared below. With skill 2589
        // learned it is 479 at every level.
        const int32_t effect = improved ? 479 : 474 + level;
        // Must be asked before the clearing loop, which would remove the very copy it looks for.
        // The opening effect and sound are skipped when this blindness is already showing.
        if (!actor.HasEffect(effect)) {
            RefreshLaunch(actor, 487);
            PlayRefreshWave(kRefreshBlindWave, -100.0f);
        }
        for (int32_t blind = 475; blind <= 484; ++blind) RefreshRemoveEvery(actor, blind);
        RefreshLaunch(actor, effect);
    }
    // Runs at level 0 too. The old mark goes before the new one is launched, and the player then
    // keeps the pointer to the new one.
    RefreshRemoveOne(actor, 164);
    CTevEffect* mark = RefreshLaunch(actor, 164);
    if (auto* player = dynamic_cast<CPlayer*>(&actor)) player->m_statusIconEffect = mark;
}

// One status entry (status s, value v); kinds not listed show nothing.
void ApplyOneStatus(CGameActor& actor, int32_t s, int32_t v, bool ballsFound, CClientData* data) {
    CEffectMgr* manager = InstanceCEffectMgr();
    // The tables are tried in order and each match returns, so a status entered in two tables
    // would only ever use the earlier one.
    if (const RefreshRow* row = FindRefreshRow(kRefreshRows, s)) {
        if (row->every)
            RefreshRemoveEvery(actor, row->effect);
        else if (actor.HasEffect(row->effect))
            RefreshRemoveOne(actor, row->effect);
        RefreshLaunch(actor, row->effect);
        return;
    }
    if (const LaunchRow* row = FindRefreshRow(kLaunchRows, s)) {
        RefreshLaunch(actor, row->effect);
        if (row->second) RefreshLaunch(actor, row->second);
        return;
    }
    if (const ValueRow* row = FindRefreshRow(kValueRows, s)) {
        if (row->clearFirst) RefreshRemoveEvery(actor, row->effect);
        TellEffectValue(RefreshLaunch(actor, row->effect), actor, row->value);
        return;
    }
    if (const ManagerRow* row = FindRefreshRow(kManagerAtActorRows, s)) {
        // Checked before the removal, so an unknown effect id leaves what is already there
        // untouched.
        if (!manager || !manager->IsRegistered(row->effect)) return;
        // Status 722 removes the copy attached to the actor; the other rows delete the one the
        // manager holds.
        if (s == 722)
            RefreshRemoveOne(actor, row->effect);
        else
            manager->DeleteEffectById(actor.m_serverId, row->effect);
        MakeManagerEffect(actor, row->effect);
        return;
    }
    if (const ManagerRow* row = FindRefreshRow(kManagerRefreshRows, s)) {
        if (!manager) return;
        if (manager->HasEffect(actor.m_serverId, row->effect)) manager->DeleteEffectById(actor.m_serverId, row->effect);
        MakeManagerEffect(actor, row->effect);
        if (s == 1050) PlayRefreshWave(kRefreshCastingWave, 0.0f);
        if (s == 1055) PlayRefreshWave(kRefreshWindWave, 0.0f);
        return;
    }
    // Ten statuses map straight onto effects 1151 to 1160: 1016 gives 1151 and 1025 gives 1160.
    if (s >= 1016 && s <= 1025) {
        if (manager) {
            manager->DeleteEffectById(actor.m_serverId, s + 135);
            MakeManagerEffect(actor, s + 135);
        }
        return;
    }
    if (std::find(std::begin(kRefreshableStatuses), std::end(kRefreshableStatuses), s) !=
        std::end(kRefreshableStatuses)) {
        if (s == 895) {
            // The status value picks the hat effect: 3 gives 1864. Actors that are not a CPc show
            // nothing.
            if (auto* pc = dynamic_cast<CPc*>(&actor)) pc->ShowHatEffect(v + 1861, 1);
        } else {
            actor.SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, s, 1);
        }
        return;
    }
    // Null for any other kind of actor, so the cases that use it must test it.
    auto* pc = dynamic_cast<CPc*>(&actor);
    switch (s) {
    case 149:
    case 1056:
    case 1057:
    case 1058:
    case 1059:
        if (g_weatherMgr) g_weatherMgr->SetDarkness();
        RefreshLaunch(actor, 424);
        return;
    case 160:
        if (g_weatherMgr) g_weatherMgr->SetDarkness();
        return;
    case 422:
        PlayRefreshWave(kRefreshManholeWave, 0.0f);
        RefreshLaunch(actor, 823);
        return;
    case 350:
        RefreshRemoveEvery(actor, 833);
        if (CTevEffect* effect = RefreshLaunch(actor, 833)) {
            const float point[3] = {2.0f, 0.0f, 0.0f};
            // The target is passed as the address of a local array, which is gone once this block
            // ends.
            effect->SendMsg(nullptr, CTevEffect::MSG_TARGET, reinterpret_cast<intptr_t>(point));
        }
        return;
    case 659:
        if (manager) {
            manager->DeleteEffectById(actor.m_serverId, 1005);
            if (manager->IsRegistered(1005))
                if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(MakeManagerEffect(actor, 1005)))
                    orbs->SetOrbCount(10);
        }
        RefreshRemoveEvery(actor, 963);
        RefreshLaunch(actor, 963);
        return;
    case 339:
        // Values above 9 have no effect of their own.
        if (v > 9 || !manager) return;
        // Value 4 gives effect 1303, or 1470 with minimal effects switched on.
        MakeManagerEffect(actor, v + (data && data->m_minimalEffects == 1 ? 1466 : 1299));
        return;
    case 571:
        // Unlike the statuses below, this one passes its value on as well.
        actor.SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 571, 1, v);
        return;
    case 648:
    case 649:
        actor.SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, s, 1);
        return;
    case 673:
        // The cart kind the status packet left with the client data.
        actor.SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 673, 1, data ? data->m_equipWindowValue : 0);
        return;
    case 613:
        if (pc) {
            pc->SetAltForm(1);
            pc->SetRenderJob(pc->GetDisplayJob());
            pc->SetBodyPalette(pc->m_usePaletteName);
        }
        return;
    case 933:
        actor.SetState(48, 1);
        actor.m_motionFrozen = 1;
        return;
    case 982:
        if (pc) pc->m_secondProjectile = 1;
        return;
    case 363:
    case 364:
    case 365:
    case 366:
    case 367: {
        // Balls from before the pass already show these statuses, so all five are skipped then.
        // The range test also guards the table lookup on the next line.
        if (ballsFound || v < 0 || v > 3) return;
        const int32_t ball = kTetraBallOfValue[v];
        // Finds the object made by an earlier entry of this same pass. With 363 at value 1 and 365
        // at value 2, the first makes ball 1264 in place 0 and the second adds ball 1263 in place
        // 2.
        if (CTetraBallEffect* balls = FindRefreshTetraBalls(actor)) {
            balls->AddBall(ball, s - 363);
        } else if (auto* made = dynamic_cast<CTetraBallEffect*>(MakeManagerEffect(actor, ball))) {
            // When the first entry met is not 363, the new object's first ball is moved to that
            // status's place, so 366 moves it to place 3.
            if (s != 363) made->MoveFirstBallTo(s - 363);
        }
        return;
    }
    case 152:
        ShowBlindness(actor, data);
        return;
    default:
        return;
    }
}

}  // namespace

// Covers only the ids in that one list. Status 70 gives false here although the refresh shows it
// through a table.
bool IsRefreshableStatusEffect(int32_t statusId) {
    return std::find(std::begin(kRefreshableStatuses), std::end(kRefreshableStatuses), statusId) !=
           std::end(kRefreshableStatuses);
}

void ApplyStatusEffects(CGameActor* actor) {
    if (!actor) return;
    // Has to come before the loop, where the statuses that bring darkness set it again. Done
    // later, it would undo them.
    if (g_weatherMgr) g_weatherMgr->ClearDarkness();
    CClientData* data = InstanceCClientData();
    if (data) actor->m_baseLevel = static_cast<int16_t>(data->m_baseLevel);
    // The level aura belongs to the map's effects as well.
    actor->UpdateMaxLevelAura();
    // Asked once, before the loop. Asked again for each entry, it would see the balls this pass
    // has just made and drop the rest of them.
    const bool ballsFound = FindRefreshTetraBalls(*actor) != nullptr;
    // A copy: the effects' messages may change the list.
    const std::vector<StatusIconEntry> statuses = g_statusIconList;
    for (const StatusIconEntry& entry : statuses) ApplyOneStatus(*actor, entry.id, entry.value, ballsFound, data);
    // Set after the last entry, and for an empty list too. A null actor returns before this and
    // leaves the flag as it was.
    if (data) data->m_statusRefreshDone = 1;
}
