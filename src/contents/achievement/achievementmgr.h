#pragma once
// The achievement definitions, read once at start from
// "system\Achievement_list.lub" (beside the program, never from the archives)
// in a Lua state of the manager's own: the script describes each achievement
// through the seven host functions the manager registers. Made by the client
// data object's constructor, destroyed by its destructor; a script that fails
// to load leaves no manager.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "clientdata/scriptdatamgr.h"

// One condition line of an achievement: its text, the count to reach and a
// second number the detail view hands to the line's control.
struct AchievementResource {
    std::string text;
    int32_t goal = 0;
    int32_t refId = 0;
};

// One achievement. The rewards are -1 when there is none; uiType 1 shows the
// lines counted against their goals, 0 as plain lines.
struct AchievementInfo {
    std::string title;
    std::string summary;
    std::string details;
    int32_t score = 0;
    int32_t rewardItem = -1;
    int32_t rewardTitle = -1;
    int32_t rewardBuff = -1;
    std::vector<AchievementResource> resources;  // in the order added, no text twice
    int32_t uiType = 0;
    std::string iconName;
};

// What an inserting operation answers: success, and "good" or the reason.
struct AchievementResult {
    bool ok = true;
    std::string message = "good";
};

class CAchievementMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CAchievementMgr> {
public:
    static constexpr bool kLoadAtCreation = true;
    static constexpr const char* kScriptFile = "system\\Achievement_list.lub";
    static constexpr const char* kTitle = "CAchievementMgr";
    // A tab's key: main tab x 10 + sub tab.
    static constexpr int32_t kTabFactor = 10;

    CAchievementMgr() { SetOk(); }
    bool Load() { return LoadAchievementList(); }

    // ---- Filling (the script's host functions call these) ----
    AchievementResult InsertInfo(int32_t id, const std::string& title, const std::string& summary,
                                 const std::string& details, int32_t score);
    AchievementResult InsertResource(int32_t id, const std::string& text, int32_t goal, int32_t refId);
    AchievementResult SetRewardItem(int32_t id, int32_t value);
    AchievementResult SetRewardTitle(int32_t id, int32_t value);
    AchievementResult SetRewardBuff(int32_t id, int32_t value);
    AchievementResult SetUIType(int32_t id, int32_t uiType, const std::string& iconName);
    // The id need not have a record.
    AchievementResult AddIdToTab(int32_t id, int32_t mainTab, int32_t subTab);

    // ---- Queries ----
    // The tab queries add what they look up: an empty list under a tab key
    // not yet held, and an empty record for a filed id without one, which
    // from then on counts on the summary page and is found by id.
    // The whole record; false (the output untouched) when the id is unknown.
    bool GetAchievementInfo(int32_t id, AchievementInfo& out) const;
    // Empty texts and -1 for an unknown id.
    std::string GetIconName(int32_t id) const;
    std::string GetSummary(int32_t id) const;
    int32_t GetScore(int32_t id) const;
    int32_t GetRewardTitle(int32_t id) const;
    // A reward item, title or buff above 0.
    bool HasReward(int32_t id) const;
    // Main tab 0 is the summary page: every record. A sub tab of -1 takes the
    // main tab's ten sub tabs in order; an id filed twice counts twice.
    int32_t CountAchievements(int32_t mainTab, int32_t subTab);
    // The same, counting only what the player completed.
    int32_t CountCompleted(int32_t mainTab, int32_t subTab);
    // The first tab (in key order) that files the id; false leaves both.
    bool FindTab(int32_t id, int32_t& mainTab, int32_t& subTab) const;
    // Copies of the records of a tab's ids (an id without one first gets an
    // empty record); false, keeping what was copied, at an id filed twice.
    bool GetAchievementsByTab(std::map<int32_t, AchievementInfo>& out, int32_t mainTab, int32_t subTab);
    // The ids filed under a tab key, in the order they were filed.
    std::vector<int32_t> GetTabIds(int32_t key) const;

    bool LoadAchievementList();

private:
    AchievementInfo* Find(int32_t id);
    const AchievementInfo* Find(int32_t id) const;
    // The ids of the tab's lists in order (see CountAchievements).
    std::vector<int32_t> TabIds(int32_t mainTab, int32_t subTab);
    int32_t TabKey(int32_t mainTab, int32_t subTab) const;

    int32_t m_tabFactor = kTabFactor;
    std::map<int32_t, AchievementInfo> m_infos;
    std::map<int32_t, std::list<int32_t>> m_tabs;
};

inline CAchievementMgr* InstanceCAchievementMgr() { return CAchievementMgr::GetInstance(); }
