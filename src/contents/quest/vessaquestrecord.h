#pragma once
// The quest records the quest manager keeps: the head both lists share, an
// ongoing quest (the server's state completed from the quest data script)
// and a recommended quest (from the quest data script alone).
#include <cstdint>
#include <string>
#include <vector>

// A hunt target of an ongoing quest.
struct QuestHuntSlot {
    static constexpr uint32_t kConditionMob = 31999;  // any monster that fits the conditions counts
    uint32_t mobId = kConditionMob;
    int16_t current = 0;
    char name[51] = {};  // zero-terminated; may be empty
    int16_t goal = 0;    // 0 or less: no count is shown
    int64_t huntKey = 0;
    uint32_t conditionFlags = 0;
    int16_t minLevel = -1, maxLevel = -1;  // 0: open bound; negative: no level text
};

struct QuestReward {
    uint32_t itemId = 0;
    uint32_t count = 0;
};

struct CQuestInfoBase {
    uint8_t active = 1;
    std::string title;
    std::string iconName;
    std::string category;
    std::string subtitle;
    std::string npcSprite;
    std::string npcMap;
    int32_t npcX = 0;
    int32_t npcY = 0;
};

struct COngoingQuestInfo : CQuestInfoBase {
    static constexpr int32_t kHuntSlots = 3;
    uint8_t simpleView = 1;
    std::vector<std::string> descriptionLines;
    int16_t endYear = 0, endMonth = 0, endDay = 0, endHour = 0, endMinute = 0;
    int8_t huntCount = 0;  // 0 to 3
    QuestHuntSlot hunts[kHuntSlots];
    std::string infoText1;
    std::string infoText2;
    std::vector<QuestReward> rewards;
};

struct CRecommendedQuestInfo : CQuestInfoBase {
    static constexpr int32_t kLineLists = 3;
    std::string pictureName;
    std::vector<std::string> lines[kLineLists];
};
