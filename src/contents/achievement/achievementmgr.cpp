/*
 * Builds the achievement table and the tab lists from a Lua script, then answers lookups and
 * counts from them. A host function checks its argument types, calls one manager method and turns
 * the returned AchievementResult into the script's reply. InsertInfo has to come first for an id,
 * because the resource, reward and icon setters refuse ids they do not know, while the tab lists
 * accept any id. Main and sub tab are packed into one integer key, which TabKey makes and FindTab
 * splits again with the same factor.
 */
#include "contents/achievement/achievementmgr.h"

#include <algorithm>
#include <array>

#include "clientdata/clientdata.h"

namespace {

// The cast is unchecked and relies on the state belonging to a CAchievementMgr; a null passes
// through for the callers to test.
CAchievementMgr* AchievementMgr(lua_State* L) { return static_cast<CAchievementMgr*>(CScriptDataMgr::FromState(L)); }

std::string AchievementIdText(const char* before, int32_t id, const char* after) {
    return before + std::to_string(id) + after;
}

AchievementResult AchievementFailure(std::string message) { return AchievementResult{false, std::move(message)}; }

AchievementResult AchievementUnknown(int32_t id) {
    return AchievementFailure(AchievementIdText("achievement info [", id, "] cannot be find"));
}

// The answer to the script: "good", or the function's failure line with the
// manager's reason.
int AchievementReply(lua_State* L, const char* function, const AchievementResult& result) {
    if (result.ok) return ScriptReplyGood(L);
    return ScriptReply(L, false, std::string(function) + " : " + result.message);
}

// Each host function tests its arguments first to last; the first that fails
// answers its own message and nothing is stored.
int InsertAchieveInfo(lua_State* L) {
    const ScriptArgs args(L, 5);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "argment 1nd is must number");
    if (!args.IsString(2)) return ScriptReply(L, false, "argment 2th is must string");
    if (!args.IsString(3)) return ScriptReply(L, false, "argment 3th is must string");
    if (!args.IsString(4)) return ScriptReply(L, false, "argment 4th is must string");
    if (!args.IsNumber(5)) return ScriptReply(L, false, "argment 5th is must number");
    CAchievementMgr* mgr = AchievementMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    return AchievementReply(L, "InsertAchieveInfo",
                 mgr->InsertInfo(args.Int(1), args.Text(2), args.Text(3), args.Text(4), args.Int(5)));
}

int InsertAchieveResource(lua_State* L) {
    const ScriptArgs args(L, 4);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "argment 1th is must number");
    if (!args.IsString(2)) return ScriptReply(L, false, "argment 2th is must string");
    if (!args.IsNumber(3)) return ScriptReply(L, false, "argment 3th is must number");
    if (!args.IsNumber(4)) return ScriptReply(L, false, "argment 4th is must number");
    CAchievementMgr* mgr = AchievementMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    return AchievementReply(L, "InsertAchieveResource", mgr->InsertResource(args.Int(1), args.Text(2), args.Int(3), args.Int(4)));
}

// The three reward setters share their argument tests.
template <AchievementResult (CAchievementMgr::*Setter)(int32_t, int32_t)>
int SetAchievementReward(lua_State* L, const char* function) {
    const ScriptArgs args(L, 2);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "argment 1th is must number");
    if (!args.IsNumber(2)) return ScriptReply(L, false, "argment 2th is must number");
    CAchievementMgr* mgr = AchievementMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    // The template argument fixes the setter at compile time; the function name serves only as the
    // prefix of a failure line.
    return AchievementReply(L, function, (mgr->*Setter)(args.Int(1), args.Int(2)));
}

// The function table takes plain functions of a lua_State, so thin wrappers like this one bind a
// setter to its script name.
int InsertAchieveRewardItem(lua_State* L) {
    return SetAchievementReward<&CAchievementMgr::SetRewardItem>(L, "InsertAchieveRewardItem");
}
int InsertAchieveRewardTitle(lua_State* L) {
    return SetAchievementReward<&CAchievementMgr::SetRewardTitle>(L, "InsertAchieveRewardTitle");
}
int InsertAchieveRewardBuff(lua_State* L) {
    return SetAchievementReward<&CAchievementMgr::SetRewardBuff>(L, "InsertAchieveRewardBuff");
}

int InsertAchieveUIType(lua_State* L) {
    const ScriptArgs args(L, 3);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "argment 1th is must number");
    if (!args.IsNumber(2)) return ScriptReply(L, false, "argment 2th is must number");
    if (!args.IsString(3)) return ScriptReply(L, false, "argment 3th is must string");
    CAchievementMgr* mgr = AchievementMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    return AchievementReply(L, "InsertAchieveUIType", mgr->SetUIType(args.Int(1), args.Int(2), args.Text(3)));
}

int SetAchieveIDByTab(lua_State* L) {
    const ScriptArgs args(L, 3);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "argment 1nd is must number");
    if (!args.IsNumber(2)) return ScriptReply(L, false, "argment 2th is must number");
    if (!args.IsNumber(3)) return ScriptReply(L, false, "argment 3th is must number");
    CAchievementMgr* mgr = AchievementMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    return AchievementReply(L, "SetAchieveTab", mgr->AddIdToTab(args.Int(1), args.Int(2), args.Int(3)));
}

constexpr std::array<ScriptHostFunction, 7> kAchievementFunctions = {{
    {"InsertAchieveInfo", InsertAchieveInfo},
    {"InsertAchieveResource", InsertAchieveResource},
    {"InsertAchieveRewardItem", InsertAchieveRewardItem},
    {"InsertAchieveRewardTitle", InsertAchieveRewardTitle},
    {"InsertAchieveRewardBuff", InsertAchieveRewardBuff},
    {"InsertAchieveUIType", InsertAchieveUIType},
    {"SetAchieveIDByTab", SetAchieveIDByTab},
}};
constexpr std::array<const char*, 1> kAchievementFiles = {CAchievementMgr::kScriptFile};

}  // namespace

bool CAchievementMgr::LoadAchievementList() {
    // The standard libraries, less starting programs and native code: a data
    // file must not run programs on the player's machine.
    return LoadScript(ScriptDataSettings{kTitle, kAchievementFiles, kAchievementFunctions, ScriptResultCheck::FormA,
                                         ScriptLibraries::Standard});
}

// Returns null for an unknown id, which the setters turn into a failure for the script. The
// pointer stays valid while other ids are added, since a std::map does not move its elements.
AchievementInfo* CAchievementMgr::Find(int32_t id) {
    const auto found = m_infos.find(id);
    return found == m_infos.end() ? nullptr : &found->second;
}

// The getters use this form and turn null into an empty string, -1 or false.
const AchievementInfo* CAchievementMgr::Find(int32_t id) const {
    const auto found = m_infos.find(id);
    return found == m_infos.end() ? nullptr : &found->second;
}

// Sub tabs must lie within 0 to m_tabFactor - 1 for keys to be unique. With a factor of 10, main 2
// and sub 3 give 23, but main 1, sub 12 and main 2, sub 2 would both give 22.
int32_t CAchievementMgr::TabKey(int32_t mainTab, int32_t subTab) const {
    // Wrapping arithmetic: a script's odd tab numbers give an odd key, never undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(mainTab) * static_cast<uint32_t>(m_tabFactor) +
                                static_cast<uint32_t>(subTab));
}

AchievementResult CAchievementMgr::InsertInfo(int32_t id, const std::string& title, const std::string& summary,
                                              const std::string& details, int32_t score) {
    // The first row for an id wins; a repeated one is refused before anything is changed.
    if (m_infos.count(id)) return AchievementFailure(AchievementIdText("duplicate achievement info [", id, "]"));
    AchievementInfo info;
    info.title = title;
    info.summary = summary;
    info.details = details;
    info.score = score;
    // Resources, rewards and icon keep their defaults until their own script calls arrive, which
    // can succeed only from here on.
    m_infos.emplace(id, std::move(info));
    return {};
}

AchievementResult CAchievementMgr::InsertResource(int32_t id, const std::string& text, int32_t goal, int32_t refId) {
    AchievementInfo* info = Find(id);
    if (!info) return AchievementUnknown(id);
    // Resources are told apart by text alone: the same text with another goal or reference id
    // still counts as a duplicate.
    const bool known = std::any_of(info->resources.begin(), info->resources.end(),
                                   [&](const AchievementResource& resource) { return resource.text == text; });
    if (known) return AchievementFailure(AchievementIdText("achievement info [", id, "] - resource info already exist"));
    info->resources.push_back(AchievementResource{text, goal, refId});
    return {};
}

// A repeated call overwrites the earlier value without a failure, unlike InsertInfo. The other two
// reward setters work the same way.
AchievementResult CAchievementMgr::SetRewardItem(int32_t id, int32_t value) {
    AchievementInfo* info = Find(id);
    if (!info) return AchievementUnknown(id);
    info->rewardItem = value;
    return {};
}

AchievementResult CAchievementMgr::SetRewardTitle(int32_t id, int32_t value) {
    AchievementInfo* info = Find(id);
    if (!info) return AchievementUnknown(id);
    info->rewardTitle = value;
    return {};
}

AchievementResult CAchievementMgr::SetRewardBuff(int32_t id, int32_t value) {
    AchievementInfo* info = Find(id);
    if (!info) return AchievementUnknown(id);
    info->rewardBuff = value;
    return {};
}

// Type and icon name are replaced together, and only once the id is known to exist.
AchievementResult CAchievementMgr::SetUIType(int32_t id, int32_t uiType, const std::string& iconName) {
    AchievementInfo* info = Find(id);
    if (!info) return AchievementUnknown(id);
    info->uiType = uiType;
    info->iconName = iconName;
    return {};
}

// The id is not checked against m_infos, so tabs may be filled before the infos. Duplicates are
// refused within one tab only; the same id may stand in several tabs.
AchievementResult CAchievementMgr::AddIdToTab(int32_t id, int32_t mainTab, int32_t subTab) {
    // The subscript creates the tab's list on its first id.
    std::list<int32_t>& ids = m_tabs[TabKey(mainTab, subTab)];
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
        return AchievementFailure(AchievementIdText("duplicate achievement tab number info [", id, "]"));
    ids.push_back(id);
    return {};
}

// Copies the whole entry, so the caller's copy does not follow later changes; on false, out is
// untouched.
bool CAchievementMgr::GetAchievementInfo(int32_t id, AchievementInfo& out) const {
    const auto found = m_infos.find(id);
    if (found == m_infos.end()) return false;
    out = found->second;
    return true;
}

// An empty result means either an unknown id or an info that has no icon name yet.
std::string CAchievementMgr::GetIconName(int32_t id) const {
    const AchievementInfo* info = Find(id);
    return info ? info->iconName : std::string();
}

std::string CAchievementMgr::GetSummary(int32_t id) const {
    const AchievementInfo* info = Find(id);
    return info ? info->summary : std::string();
}

// The -1 for an unknown id keeps it apart from an achievement worth 0.
int32_t CAchievementMgr::GetScore(int32_t id) const {
    const AchievementInfo* info = Find(id);
    return info ? info->score : -1;
}

int32_t CAchievementMgr::GetRewardTitle(int32_t id) const {
    const AchievementInfo* info = Find(id);
    return info ? info->rewardTitle : -1;
}

bool CAchievementMgr::HasReward(int32_t id) const {
    const AchievementInfo* info = Find(id);
    // Zero and negative reward values count as no reward, and one positive value of the three is
    // enough.
    return info && (info->rewardItem > 0 || info->rewardBuff > 0 || info->rewardTitle > 0);
}

// A sub tab of -1 stands for all sub tabs of the main tab: with a factor of 10, main tab 2 gathers
// keys 20 to 29 in that order. Otherwise the loop runs once. An id listed in two sub tabs appears
// twice in the result.
std::vector<int32_t> CAchievementMgr::TabIds(int32_t mainTab, int32_t subTab) {
    std::vector<int32_t> ids;
    const int32_t first = subTab == -1 ? 0 : subTab;
    const int32_t last = subTab == -1 ? m_tabFactor - 1 : subTab;
    for (int32_t sub = first; sub <= last; ++sub) {
        // The subscript adds an empty list for a key not seen before, so this method cannot be
        // const; such lists add no ids and FindTab passes over them.
        const std::list<int32_t>& list = m_tabs[TabKey(mainTab, sub)];
        ids.insert(ids.end(), list.begin(), list.end());
    }
    return ids;
}

int32_t CAchievementMgr::CountAchievements(int32_t mainTab, int32_t subTab) {
    // Main tab 0 means the whole table: the sub tab is ignored and achievements that stand in no
    // tab are counted too.
    if (mainTab == 0) return static_cast<int32_t>(m_infos.size());
    // This counts listings, so with sub tab -1 an id in two sub tabs counts twice.
    return static_cast<int32_t>(TabIds(mainTab, subTab).size());
}

int32_t CAchievementMgr::CountCompleted(int32_t mainTab, int32_t subTab) {
    const CClientData* data = InstanceCClientData();
    // Without client data there is no progress to read, so nothing counts as completed.
    if (!data) return 0;
    // Only the exact value 1 counts as completed, not just any nonzero one.
    auto completed = [data](int32_t id) { return data->GetAchievementData(id).completed == 1; };
    // Main tab 0 and the tab lists are handled as in CountAchievements, so the two numbers can be
    // set against each other as done and total.
    if (mainTab == 0)
        return static_cast<int32_t>(
            std::count_if(m_infos.begin(), m_infos.end(), [&](const auto& entry) { return completed(entry.first); }));
    const std::vector<int32_t> ids = TabIds(mainTab, subTab);
    return static_cast<int32_t>(std::count_if(ids.begin(), ids.end(), completed));
}

bool CAchievementMgr::FindTab(int32_t id, int32_t& mainTab, int32_t& subTab) const {
    // Walks the tabs in ascending key order and stops at the first that holds the id, so an id in
    // several tabs reports the lowest key.
    for (const auto& [key, ids] : m_tabs) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
        // Undoes TabKey: with a factor of 10, key 23 gives main tab 2 and sub tab 3. This holds
        // for non-negative tabs whose sub tab is below the factor.
        mainTab = key / m_tabFactor;
        subTab = key % m_tabFactor;
        return true;
    }
    return false;
}

bool CAchievementMgr::GetAchievementsByTab(std::map<int32_t, AchievementInfo>& out, int32_t mainTab,
                                           int32_t subTab) {
    // Entries left from an earlier call would make the duplicate test below fail, so the map is
    // emptied first.
    out.clear();
    for (int32_t id : TabIds(mainTab, subTab)) {
        // A tab id without an info gets a default one stored in m_infos here; later lookups find
        // it and main tab 0 counts it.
        const AchievementInfo& info = m_infos.try_emplace(id).first->second;
        // An id met twice, as when sub tab -1 joins two lists that share it, ends the walk with
        // false; out then holds the entries gathered up to that point.
        if (!out.emplace(id, info).second) return false;
    }
    return true;
}

// Takes a packed key as TabKey makes it, not a tab number. Looking up with find adds no list for
// an unknown key, so this can be const, and the caller gets its own copy in script order.
std::vector<int32_t> CAchievementMgr::GetTabIds(int32_t key) const {
    const auto found = m_tabs.find(key);
    return found == m_tabs.end() ? std::vector<int32_t>{} : std::vector<int32_t>(found->second.begin(), found->second.end());
}
