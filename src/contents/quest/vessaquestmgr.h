#pragma once
// The quest manager: the character's ongoing quests as the server reports
// them, completed from the quest data script, and the recommended quests the
// script lists; the words of a hunt condition, the player's two saved choice
// lists and the ongoing list's byte block kept in replay recordings.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/singleton.h"
#include "contents/quest/vessaquestrecord.h"

struct lua_State;

class CVessaQuestMgr : public CSingleton<CVessaQuestMgr> {
public:
    static constexpr int32_t kQuestWindow = 321, kDisplayWindow = 204;
    static constexpr size_t kBlockHead = 4, kBlockQuest = 24, kBlockHunt = 44, kBlockNameField = 24;
    static constexpr const char* kOngoingSaveFile = "SaveData\\OngoingSimpleViewList.lua";
    static constexpr const char* kRecommendedSaveFile = "SaveData\\RecommendedActiveList.lua";

    // False when the manager exists already or did not finish its
    // construction (then it is deleted again).
    static bool CreateInstance();
    virtual ~CVessaQuestMgr() = default;

    // Registers the quest data script's C functions, runs the quest scripts
    // and has the script fill the recommended list.
    bool Init();
    void Clear();
    // The ongoing list only: the recommended list, filled once at start-up,
    // stays for the next character and after a replay's restore.
    void ClearOngoing() { m_ongoing.clear(); }

    // Completes a record holding the server's fields from the quest data
    // script and stores it, replacing a listed one whole.
    bool AddOngoingQuest(uint32_t questId, const COngoingQuestInfo& record);
    bool SetOngoingActive(uint32_t questId, uint8_t active);
    bool SetOngoingSimpleView(uint32_t questId, uint8_t value);
    // The listed record, or a shared empty one never listed.
    const COngoingQuestInfo& GetOngoingQuest(uint32_t questId) const;
    COngoingQuestInfo* FindOngoingQuest(uint32_t questId);
    // The listed record, a new default one listed first when there is none.
    COngoingQuestInfo& ListedOngoingQuest(uint32_t questId);
    CRecommendedQuestInfo& ListedRecommendedQuest(uint32_t questId);
    // The quest-removal packet's removal; false when it was not listed.
    bool RemoveOngoingQuest(uint32_t questId);

    void AddRecommendedQuest(uint32_t questId, const CRecommendedQuestInfo& record);
    bool SetRecommendedActive(uint32_t questId, uint8_t value);
    const CRecommendedQuestInfo& GetRecommendedQuest(uint32_t questId) const;
    CRecommendedQuestInfo* FindRecommendedQuest(uint32_t questId);

    // The words of a hunt condition: the monster kinds its flag bits name,
    // then the level range (a bound of 0 is open, a negative one shows none).
    static std::string GetConditionText(uint32_t conditionFlags, int32_t minLevel, int32_t maxLevel);
    // The category an icon's file name stands for.
    static std::string CategoryOfIcon(const std::string& iconName);
    // The name of a hunt target whose record carries none: the monster's name.
    static std::string BuildTargetName(const QuestHuntSlot& slot);

    void SaveOngoingSimpleViewList() const;
    void SaveRecommendedActiveList() const;
    // The two saved files' bytes (Lua scripts leaving a table of the ids).
    std::string OngoingSimpleViewListText() const;
    std::string RecommendedActiveListText() const;

    // Repaints the quest display and has the quest window rebuild its lists.
    void RefreshQuestWindows();

    int32_t GetOngoingListSize() const;
    // Writes the block into a buffer of GetOngoingListSize bytes.
    void WriteOngoingList(std::span<uint8_t> buffer) const;
    std::vector<uint8_t> WriteOngoingList() const;
    // Reads a block back; a block whose records run past its end or hold a
    // hunt count outside 0 to 3 is refused whole (false, nothing changed).
    bool ReadOngoingList(std::span<const uint8_t> block);

    const std::map<uint32_t, COngoingQuestInfo>& Ongoing() const { return m_ongoing; }
    const std::map<uint32_t, CRecommendedQuestInfo>& Recommended() const { return m_recommended; }

    // The five C functions of the quest data script.
    static void RegisterLuaFunctions(lua_State* L);

private:
    friend class CSingleton<CVessaQuestMgr>;
    CVessaQuestMgr() : m_initialised(true) {}
    static std::string SavedListText(const char* name, const std::vector<uint32_t>& ids);

    std::map<uint32_t, COngoingQuestInfo> m_ongoing;
    std::map<uint32_t, CRecommendedQuestInfo> m_recommended;
    bool m_initialised = false;  // set once construction is complete
};

inline CVessaQuestMgr* InstanceCVessaQuestMgr() { return CVessaQuestMgr::Instance(); }
