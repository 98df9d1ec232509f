#pragma once
// Monster kinds drawn at their own size and carrying effects that start on
// them as they come into view, by job id, from
// "System/monster_size_effect_plm_new.lub".
#include <cstdint>
#include <map>
#include <vector>

#include "clientdata/scriptdatamgr.h"

class CAbleToMakeEffect;

class CChampionMonsterMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CChampionMonsterMgr> {
public:
    class lcData {
    public:
        virtual ~lcData() = default;
        float size = 0.0f;             // factor of the on-screen scale
        std::vector<int32_t> effects;  // in script order; repeats start twice
    };

    static constexpr bool kLoadAtCreation = false;
    static constexpr const char* kScriptFile = "System/monster_size_effect_plm_new.lub";
    static constexpr const char* kTitle = "ChampionMonsterMgr";

    CChampionMonsterMgr() { SetOk(); }
    bool Load();

    // A job that has an entry keeps its first size.
    void AddMonster(int32_t job, float size);
    // Only for a job that has an entry.
    void AddMonsterEffect(int32_t job, int32_t effectId);

    bool HasMonster(int32_t job) const { return m_monsters.count(job) != 0; }
    // 0 for a job without an entry.
    float GetSize(int32_t job) const;
    const lcData* FindMonster(int32_t job) const;

    // Starts the job's effects on the actor: through the effect manager, or
    // as the actor's own skill effect for ids the manager does not know.
    // Always -1.
    int32_t LaunchMonsterEffects(int32_t job, CAbleToMakeEffect* actor, int32_t ownerId) const;

private:
    std::map<int32_t, lcData> m_monsters;
};

inline CChampionMonsterMgr* InstanceCChampionMonsterMgr() { return CChampionMonsterMgr::GetInstance(); }
