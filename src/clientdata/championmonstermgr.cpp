/*
 * Fills a table of monster sizes and effects from a script and starts those effects on an actor.
 * Load hands the script two host functions, which check their arguments and store a row in the
 * manager that runs the script. A job's size must come before its effects, because effects are
 * kept only for a job that already has an entry.
 */
#include "clientdata/championmonstermgr.h"

#include <array>

#include "actor/renderobject.h"
#include "effect/effectmgr.h"

namespace {

// The cast is unchecked; it relies on these functions being registered by this manager's Load
// alone.
CChampionMonsterMgr* ChampionMonsterMgr(lua_State* L) {
    return static_cast<CChampionMonsterMgr*>(CScriptDataMgr::FromState(L));
}

// Both host functions take (job id, number) and answer "good" whether or not
// the row was kept.
template <void (*Store)(CChampionMonsterMgr&, const ScriptArgs&)>
int ChampionJobRow(lua_State* L) {
    const ScriptArgs args(L, 2);
    // The second argument is checked first, so a call with two wrong ones reports the second.
    if (!args.IsNumber(2)) return ScriptReply(L, false, "2nd argment is must number");
    if (!args.IsNumber(1)) return ScriptReply(L, false, "1st argment is must number");
    CChampionMonsterMgr* mgr = ChampionMonsterMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    Store(*mgr, args);
    return ScriptReplyGood(L);
}

void StoreChampionSize(CChampionMonsterMgr& mgr, const ScriptArgs& args) {
    mgr.AddMonster(args.Int(1), static_cast<float>(args.Number(2)));
}

void StoreChampionEffect(CChampionMonsterMgr& mgr, const ScriptArgs& args) { mgr.AddMonsterEffect(args.Int(1), args.Int(2)); }

constexpr std::array<ScriptHostFunction, 2> kChampionMonsterFunctions = {{
    {"AddItem", ChampionJobRow<StoreChampionSize>},
    {"AddEffect", ChampionJobRow<StoreChampionEffect>},
}};

constexpr std::array<const char*, 1> kChampionMonsterFiles = {CChampionMonsterMgr::kScriptFile};

}  // namespace

bool CChampionMonsterMgr::Load() {
    return LoadScript(ScriptDataSettings{kTitle, kChampionMonsterFiles, kChampionMonsterFunctions, ScriptResultCheck::FormB});
}

void CChampionMonsterMgr::AddMonster(int32_t job, float size) {
    // After sizes 1.5 and 2 for the same job, 1.5 remains.
    if (HasMonster(job)) return;
    m_monsters[job].size = size;
}

void CChampionMonsterMgr::AddMonsterEffect(int32_t job, int32_t effectId) {
    const auto it = m_monsters.find(job);
    if (it != m_monsters.end()) it->second.effects.push_back(effectId);
}

float CChampionMonsterMgr::GetSize(int32_t job) const {
    const lcData* monster = FindMonster(job);
    return monster ? monster->size : 0.0f;
}

// The pointer leads into the map and is valid only while the entry exists.
const CChampionMonsterMgr::lcData* CChampionMonsterMgr::FindMonster(int32_t job) const {
    const auto it = m_monsters.find(job);
    return it == m_monsters.end() ? nullptr : &it->second;
}

int32_t CChampionMonsterMgr::LaunchMonsterEffects(int32_t job, CAbleToMakeEffect* actor, int32_t ownerId) const {
    const lcData* monster = FindMonster(job);
    if (!monster || !actor) return -1;
    const C3dVector& pos = actor->m_pos;
    for (const int32_t effectId : monster->effects) {
        const CEffect* effect =
            g_effectMgr ? g_effectMgr->CreateEffect(ownerId, effectId, pos.x, pos.y, pos.z, 0, -1, false) : nullptr;
        // Taken for each effect on its own, also when there is no effect manager at all.
        if (!effect) actor->LaunchEffect(effectId, pos, 0.0f);
    }
    return -1;
}
