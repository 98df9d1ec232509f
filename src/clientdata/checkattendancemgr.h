#pragma once
// The daily attendance event: its period (dates as YYYYMMDD numbers) and the
// reward of each attendance day, from "System/CheckAttendance.lub".
#include <cstdint>
#include <map>
#include <utility>

#include "clientdata/scriptdatamgr.h"

class CCheckAttendanceMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CCheckAttendanceMgr> {
public:
    class lcReward {
    public:
        virtual ~lcReward() = default;
        int32_t itemId = 0;
        int32_t count = 0;  // 1 or more once stored
    };

    static constexpr bool kLoadAtCreation = true;
    static constexpr const char* kScriptFile = "System/CheckAttendance.lub";
    static constexpr const char* kTitle = "CCheckAttendanceMgr";

    CCheckAttendanceMgr() { SetOk(); }
    bool Load();

    // (item id, count) of a 1-based day; (0, 0) when the day has none.
    std::pair<int32_t, int32_t> GetReward(int32_t day) const;

    int32_t m_startDate = 0;
    int32_t m_endDate = 0;
    std::map<int32_t, lcReward> m_rewards;
};
