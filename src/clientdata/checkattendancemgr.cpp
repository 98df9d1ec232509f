/*
 * Fills the attendance event's period and day rewards from a Lua script and answers reward
 * lookups. Load passes LoadScript the script's name and a table of two host functions, which check
 * their arguments and write into the manager found through the Lua state. GetReward then reads the
 * same map that those calls filled.
 */
#include "clientdata/checkattendancemgr.h"

#include <array>

#include "base/msgformat.h"

namespace {

CCheckAttendanceMgr* CheckAttendanceMgr(lua_State* L) {
    // The cast has no runtime check, so the state must belong to a CCheckAttendanceMgr; a null
    // result stays null for the callers to test.
    return static_cast<CCheckAttendanceMgr*>(CScriptDataMgr::FromState(L));
}

int InsertCheckAttendanceConfig(lua_State* L) {
    const ScriptArgs args(L, 2);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "[InsertCheckAttendanceConfig] argument 1st is must number");
    if (!args.IsNumber(2)) return ScriptReply(L, false, "[InsertCheckAttendanceConfig] argument 2nd is must number");
    CCheckAttendanceMgr* mgr = CheckAttendanceMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    // Both arguments are checked before this point, so a refused call leaves the old period whole.
    mgr->m_startDate = args.Int(1);
    mgr->m_endDate = args.Int(2);
    return ScriptReplyGood(L);
}

int InsertCheckAttendanceReward(lua_State* L) {
    const ScriptArgs args(L, 3);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "[InsertCheckAttendanceReward] argument 1st is must number");
    if (!args.IsString(2)) return ScriptReply(L, false, "[InsertCheckAttendanceReward] argument 2nd is must string");
    if (!args.IsNumber(3)) return ScriptReply(L, false, "[InsertCheckAttendanceReward] argument 3rd is must number");
    const int32_t day = args.Int(1);
    const int32_t itemId = args.Int(2);  // a text that is no number gives 0
    // An item text such as "abc" becomes 0 and stops here, before the map is touched.
    if (itemId == 0) return ScriptReply(L, false, FormatMsg("[InsertCheckAttendanceReward] Check ItemID : %d", itemId));
    const int32_t count = args.Int(3);
    if (count <= 0) {
        return ScriptReply(L, false,
                           FormatMsg("[InsertCheckAttendanceReward] Check ItemCnt : [%d] %d", itemId, count));
    }
    CCheckAttendanceMgr* mgr = CheckAttendanceMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    CCheckAttendanceMgr::lcReward reward;
    reward.itemId = itemId;
    reward.count = count;
    // emplace never overwrites: if day 3 is given twice, the first reward stays and the second
    // call reports failure.
    if (!mgr->m_rewards.emplace(day, reward).second) {
        return ScriptReply(L, false, FormatMsg("[InsertCheckAttendanceReward] Check RewardInfo : %d [%s] %d", day,
                                               args.Text(2), count));
    }
    return ScriptReplyGood(L);
}

constexpr std::array<ScriptHostFunction, 2> kCheckAttendanceFunctions = {{
    {"InsertCheckAttendanceConfig", InsertCheckAttendanceConfig},
    {"InsertCheckAttendanceReward", InsertCheckAttendanceReward},
}};

constexpr std::array<const char*, 1> kCheckAttendanceFiles = {CCheckAttendanceMgr::kScriptFile};

}  // namespace

bool CCheckAttendanceMgr::Load() {
    return LoadScript(ScriptDataSettings{kTitle, kCheckAttendanceFiles, kCheckAttendanceFunctions, ScriptResultCheck::FormA});
}

std::pair<int32_t, int32_t> CCheckAttendanceMgr::GetReward(int32_t day) const {
    const auto it = m_rewards.find(day);
    // The pair (0, 0) can't be confused with an inserted reward, since InsertCheckAttendanceReward
    // refuses item id 0 and counts below 1.
    if (it == m_rewards.end()) return {0, 0};
    return {it->second.itemId, it->second.count};
}
