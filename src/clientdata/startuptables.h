#pragma once
// The name and data tables that the client data object loads at start-up and
// looks things up in afterwards.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/commonobject.h"
#include "base/xmlnode.h"
#include "clientdata/jobtables.h"
#include "clientdata/mapparamtables.h"

constexpr const char* kMapMusicFile = "mp3NameTable.txt";
constexpr const char* kIndoorMapFile = "indoorRswTable.txt";
constexpr const char* kMapNameFile = "mapNameTable.txt";
constexpr const char* kBuyingStoreItemFile = "BuyingStoreItemList.txt";
constexpr const char* kMinimapExceptionFile = "ExceptionMinimapNameTable.txt";
constexpr const char* kWordFilterFile = "manner.txt";
constexpr const char* kPetTalkFile = "PetTalkTable.xml";
constexpr const char* kMonsterSkillFile = "MonsterSkillInfo.xml";
constexpr const char* kMonsterTalkFile = "MonsterTalkTable.xml";

constexpr int32_t kSkillEffectTableSize = 5390;  // skill ids 0 to 5389
constexpr size_t kEmotionShortcutCount = 10;

// A text-keyed pair (word, number), sorted by the word.
using WordCode = std::pair<std::string, int32_t>;

// A transparent item's blinking: alpha from low to high and back within the period.
struct BlinkEntry {
    int32_t low = 0;
    int32_t high = 0;
    int32_t period = 0;  // milliseconds
};

// The level caps by job group, from the scripts' "MaxLevelTable".
struct LevelCaps {
    int32_t baseLevel = 0, baseLevel3rd = 0, baseLevelExtend2 = 0, baseLevelUpperJob = 0, baseLevelHomun = 0;
    int32_t jobLevelNovice = 0, jobLevelSuperNovice = 0, jobLevelBase = 0, jobLevel2nd = 0, jobLevel3rd = 0;
    int32_t jobLevelExtend2 = 0, jobLevelUpperJob = 0, baseLevelDoram = 0, jobLevelDoram = 0;
};

struct StartupTables {
    // The text-table reader; the map music and indoor map tables point into
    // its buffers, which it keeps for the program's life.
    CCommonObject reader;
    std::vector<std::pair<const char*, const char*>> mapMusic;  // (map name, music file), sorted
    std::vector<const char*> indoorMaps;                        // sorted
    std::vector<std::string> minimapExceptions;                 // sorted
    std::vector<int32_t> buyingStoreItems;                      // in file order
    std::vector<std::string> weaponHitSounds;                   // by weapon type 0 to 104
    std::map<int32_t, float> shadowFactors;                     // by job id
    std::vector<std::string> bodyHitSounds;                     // by job index
    std::vector<MapParamRecord> fog;                            // sorted by map name
    std::vector<MapParamRecord> viewPoints;                     // sorted by map name
    MapPosTable mapPos;
    JobResourceTables jobResources;

    std::vector<WordCode> chatWords;  // sorted by word
    std::vector<WordCode> chatHelp;   // in the order the command list shows
    std::vector<std::pair<std::string, int32_t>> windowShortcuts;  // (window name, letter)
    std::vector<std::string> shortcutLabels;
    std::array<std::string, kEmotionShortcutCount> emotionShortcuts;

    CXmlNode petTalk{"XMLDocument"};
    CXmlNode monsterSkill{"XMLDocument"};
    CXmlNode monsterTalk{"XMLDocument"};

    std::vector<int32_t> skillEffect1;  // second effect id of a skill's hit record
    std::vector<int32_t> skillEffect2;  // use effect launched on the caster
    std::vector<int32_t> guildSkillUseLevels;  // skill id - 10000
    std::vector<int32_t> homunSkillUseLevels;  // skill id - 8000
    std::vector<int32_t> mercSkillUseLevels;   // skill id - 8200
    LevelCaps levelCaps;
    // Status icon names of the deployment table, by (group, status id); read
    // on the first icon query.
    std::map<std::pair<int32_t, int32_t>, std::string> statusIconNames;
    bool statusIconNamesRead = false;
};
