#pragma once
// The client data object: what the client knows between packets and frames
// (the selected server, the account and the character, the item lists and
// equipment tables, party and friends, skills and shortcut slots, companions,
// window values kept across openings), the name and data tables read at
// start-up, the saved options and the one script state the data queries run
// through. It is also the frame controller of the mode loop.
//
// Every list, map and vector exists from construction to destruction and is
// only emptied, never replaced; records are handed out by copy.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actor/instantvar.h"
#include "base/framectrl.h"
#include "base/singleton.h"
#include "clientdata/clientdatatypes.h"
#include "clientdata/commonobject.h"
#include "clientdata/itemrecord.h"
#include "clientdata/partymemberinfo.h"
#include "clientdata/skillinfo.h"
#include "clientdata/startuptables.h"

class CLuaBridge;
class CXmlNode;
class CMCStoreInfoBackup;
class CGameActor;
class CFile;
class CActRes;
class CMotion;

class CClientData : public CFrameCtrl, public CSingleton<CClientData> {
public:
    // The saved display options, with the values used before any were saved.
    struct DisplayOptions {
        int32_t width = 1024;
        int32_t height = 768;
        int32_t bitsPerPixel = 32;
        int32_t fullScreen = 0;
        int32_t oldWidth = 0;
        int32_t oldHeight = 0;
        int32_t mouseExclusive = 0;
        int32_t trilinear = 0;
        int32_t deviceCount = 0;
        int32_t modeCount = 0;
    };

    static constexpr int kNamedSlotCount = 36;
    static constexpr int kShortcutSlotCount = 36;
    static constexpr int kEquipTableSize = 10;
    static constexpr int kCashShopTabs = 10;
    static constexpr int kUseLevelTableSize = 5390;  // skill ids 0 to 5389
    static constexpr int kRandomSlotCount = 5;
    static constexpr int kRandomValueCount = 12;
    static constexpr int kLevelCapCount = 14;
    static constexpr int kMailAttachCount = 5;
    static constexpr int kCharNameSize = 64;
    static constexpr int kShortcutNoticeKey = 2;  // user value: a shortcut notice is pending

    // ---- Life cycle ----
    // The second start-up stage: item information, tips, the generator's
    // seed, the start-up tables and data scripts, the map information
    // script, the saved options and, for the home service, the embedded fonts.
    bool Init();

    // ---- Data scripts and service settings ----
    void LoadDataScripts();
    void LoadExternalSettings();
    void LoadNavigationScripts();
    // The data scripts' state (made by LoadDataScripts; null before).
    CLuaBridge* GetLuaBridge() const { return m_luaBridge.get(); }
    void SetLuaBridge(std::unique_ptr<CLuaBridge> bridge);

    // ---- Options ----
    void LoadOptions();
    void SaveOptions();
    int32_t GetOptionValue(const char* key, int32_t defaultValue);
    float GetOptionFloat(const char* key, float defaultValue);
    std::string GetOptionText(const char* key, const char* defaultValue);
    int32_t GetDefaultOptionValue(const char* key, int32_t defaultValue);
    static void WriteOptionInt(CFile& file, const char* key, int32_t value);
    static void WriteOptionFloat(CFile& file, const char* key, float value);
    static void WriteOptionText(CFile& file, const char* key, const char* value);

    // ---- Server time ----
    uint32_t GetServerTime() const;
    void SetServerTime(uint32_t serverTick);
    void AdjustServerTime(uint32_t serverTick);
    uint32_t AddPingSample(uint32_t roundTrip);

    // ---- Small services ----
    void ShuffleRandomSlots();
    bool ResetLoginState();
    bool IsSkillReady(int32_t skillId) const;
    bool IsPetTalkReady();
    void WaitForCharName(uint32_t charId);
    // Answers a pending shortcut notice (user value 2) once.
    void AckShortcutNotice();
    void ResetNamedSlots();
    // "nothing" for an index outside 0 to 35.
    const char* GetNamedSlotText(int32_t index) const;
    void ClearStatusWindowValues();
    void AddBlockedActor(int32_t actorId);
    void RemoveBlockedActor(int32_t actorId);
    void ClearBlockedActors();

    // The user values: the low 32 bits of a key's value, 0 when absent.
    int32_t GetUserValue(int32_t key) const;
    void SetUserValue(int32_t key, int64_t value);

    // ---- Flags and small queries ----
    bool IsHomunId(int32_t id) const;
    bool IsMercId(int32_t id) const;
    bool IsOwnCompanionId(int32_t id) const;
    bool IsPartyMember(int32_t accountId, bool skipBusy) const;
    static bool IsSingleItemType(int32_t type);
    static bool IsItemType18(int32_t type);
    static bool IsItemTypeSet1(int32_t type);
    static bool IsItemTypeSet2(int32_t type);
    static bool IsKind0Or4(int32_t kind);
    static bool IsRange291To303(int32_t value);
    static bool IsSpPercentSkill(int32_t skillId);
    bool HasStatus107() const;
    bool HasStatus29() const;
    bool IsPlayerStatusActive(int32_t statusId) const;
    bool IsPlayerStatusActive2(int32_t statusId) const { return IsPlayerStatusActive(statusId); }
    // Takes at most `size` bytes (and never more than 64) of the name.
    void SetCharName(const char* name, size_t size = kCharNameSize);
    const char* GetCharName() const;
    void SetCharSex(int32_t sex);
    int32_t GetCharSex() const;
    void SetPlayerTransformId(int32_t id, int32_t kind);
    int32_t GetPlayerTransformId() const;
    void ResetSelectionIds(int32_t resetKind2, int32_t resetKind1, int32_t resetKind0);
    void SetActorOverrideDuration(int32_t actorId, int32_t milliseconds);
    int32_t GetActorOverrideDuration(int32_t actorId) const;
    bool IsEmotionMsg(const char* text);
    // A motion of the second act kept in step with the body's motion; null
    // when the two acts' motion counts do not divide.
    const CMotion* GetSyncedActFrame(const CActRes* bodyAct, const CActRes* secondAct, int32_t action,
                                     int32_t bodyMotion, uint32_t startTime, int32_t* frameOut) const;

    // ---- Job names ----
    // The sprite name of a job; sex -1 means the player's own. Player jobs
    // (0 to 30, 4001 to 4300) come from the per-sex name maps (0 and 99),
    // other jobs and sex 1 from the job-name table; an id beyond the table
    // gives "".
    const char* LookupJobSpriteName(int32_t job, int32_t sex) const;
    // True while the screen effect shows the upside-down view (mode 2 with
    // its counter running); sprites are then mirrored through their point.
    static bool IsViewUpsideDown();
    // Job ranges the actors tell kinds of characters apart by.
    static bool IsPlayerJob(int32_t job);
    static bool IsNpcJob(int32_t job);
    static bool IsHomunJob(int32_t job);
    static bool IsMercJob(int32_t job);
    static bool IsCompanionJob(int32_t job);
    static bool IsGuildMonsterJob(int32_t job);
    static bool IsDoramJob(int32_t job);
    static bool IsBabyJob(int32_t job);
    // The job-name tables, as the start-up loaders fill them (sex table 0 or 99).
    void SetJobName(int32_t job, const std::string& name);
    void SetSexJobName(int32_t sexTable, int32_t job, const std::string& name);

    // Copies the source into the target (when they differ) and turns every
    // '_' into a blank, stepping over double-byte characters, whose trail
    // bytes may equal '_'. The target must hold the source. Returns target.
    static char* UnderscoresToBlanks(const char* source, char* target);

    // 1 when the current world is a map of kind 19 (the world sets it); the
    // overlays then draw the scoreboard.
    int32_t IsMapKind19() const { return m_mapKind19; }

    void ClearLoginCaches();

    // ---- Start-up tables and their lookups: map, job and hit sound tables,
    // chat commands, emotion shortcuts, talk lines, skill cast effects ----

    // The start-up sequence of the tables (once, from Init); true when the
    // last table ("ExceptionMinimapNameTable.txt") was read.
    bool LoadDataTables();
    // The language-dependent part of it, again, after a language change.
    void ReloadLanguageTables();
    void InitBodyHitSoundTable();
    bool LoadFogParameterTable();
    bool LoadViewPointTable();
    bool LoadMapPosTable();
    // Rescales the world-map positions to the screen (once; the world map asks).
    bool ScaleMapPosTable();
    void InitJobResourceNameTables();
    void InitJobNameTable();
    void InitChatCommandList();
    void LoadShortCutList();
    void LoadTalkTables();
    void InitSkillEffectTables();

    // Job rules.
    static bool IsLevelCapGroup1Job(int32_t job);
    static bool IsSuperNoviceJob(int32_t job);
    static bool IsSuperNovice2Job(int32_t job);
    static bool IsAnySuperNoviceJob(int32_t job);
    static bool IsUpperJob(int32_t job);
    static bool IsHomunSJob(int32_t job);
    static bool IsPcJob(int32_t job);
    static bool IsHomunSkill(int32_t skillId);
    static int32_t GetAltFormJob(int32_t job);
    static int32_t GetJobFromAltForm(int32_t job);
    static int32_t GetBaseJob(int32_t job);
    static float GetBodyScale(int32_t job);
    static bool IsJobSexMismatch(int32_t job, int32_t sex);
    static float GetMotionFactor(int32_t job, int32_t variant, int32_t weaponType, int32_t kind);
    int32_t GetPlayerJobWithMount() const;
    int32_t GetMaxBaseLevel(int32_t job) const;
    int32_t GetMaxJobLevel(int32_t job) const;
    int32_t GetInheritChainJob(int32_t level);
    void InitInheritedSkillTree();
    std::string GetTitleString(int32_t titleId);

    // Map tables.
    static std::string GetRswName(const std::string& name);
    std::string GetMapMusicName(const std::string& mapName) const;
    std::vector<std::string> GetFogParameters(const std::string& mapName, int32_t& found) const;
    std::vector<std::string> GetViewPoint(const std::string& mapName, int32_t& found) const;
    bool IsIndoorMap(const std::string& mapName) const;
    bool IsMinimapException(const std::string& mapName) const;
    std::string GetMapDisplayName(const std::string& mapFileName) const;
    std::string GetCurrentMapDisplayName() const;

    // Name and path lookups.
    const StartupTables& Tables() const { return m_startupTables; }
    StartupTables& Tables() { return m_startupTables; }
    std::string GetNameTableText(int32_t index) const;
    static void FillDefaultKind(int32_t* value, int32_t kind);
    std::string GetWeaponName(int32_t itemId);
    int32_t GetRealWeaponId(int32_t weaponId);
    float GetNpcLocationRadius(int32_t job, bool alternate);
    bool DrawOnTop(int32_t a, int32_t b, bool alternate);
    bool IsTopLayer(int32_t viewId);
    int32_t GetBlinkAlpha(int32_t id) const;
    static bool IsViewId331Or1931(int32_t, int32_t, int32_t third) { return third == 331 || third == 1931; }
    int32_t GetSkillUseLevel(int32_t skillId) const;
    int32_t GetHomunSkillUseLevel(int32_t skillId) const;
    int32_t GetMercSkillUseLevel(int32_t skillId) const;
    int32_t GetSkillEffectValue1(int32_t skillId) const;
    int32_t GetSkillEffectValue2(int32_t skillId) const;
    int32_t GetChatCommandNumber(const std::string& word) const;

    // Character resource paths (the resource name builder's names; "" for none).
    std::string GetAccessoryActName(int32_t job, int32_t sex, int32_t viewId, int32_t hairStyle) const;
    std::string GetAccessorySprName(int32_t job, int32_t sex, int32_t viewId, int32_t hairStyle) const;
    std::string GetHeadActName(int32_t job, int32_t sex, int32_t& hairStyle) const;
    std::string GetHeadSprName(int32_t job, int32_t sex, int32_t& hairStyle) const;
    std::string GetPlayerHeadActName();
    std::string GetPlayerHeadSprName();
    std::string GetHeadPaletteName(int32_t hairStyle, int32_t job, int32_t sex, int32_t palette) const;
    std::string GetPlayerHeadPaletteName() const;
    std::string GetBodyActName(int32_t job, int32_t sex, int32_t costume, int32_t gearStyle) const;
    std::string GetBodySprName(int32_t job, int32_t sex, int32_t costume, int32_t gearStyle) const;
    std::string GetBodyPaletteName(int32_t job, int32_t sex, int32_t palette, int32_t costume, int32_t gearStyle) const;
    std::string GetShieldActName(int32_t job, int32_t sex, int32_t shield) const;
    std::string GetShieldSprName(int32_t job, int32_t sex, int32_t shield) const;
    std::string GetImfName(int32_t job, int32_t sex) const;
    // Item pictures and sprites by item id text (a decimal id).
    static std::string GetItemBmpName(const std::string& itemIdText, bool identified);
    static std::string GetItemBmpPath(const std::string& resourceName);
    static std::string GetItemSpriteName(const std::string& itemIdText, bool identified);
    static std::string GetItemActPath(const std::string& name);

    // Hit sounds: null means no sound.
    const char* GetElementHitSound(int32_t elementKind) const;
    const char* GetWeaponHitSound(int32_t weaponId);
    const char* GetJobHitSound(int32_t job);

    // Chat commands: the code and up to three arguments of a typed line; the
    // result is where the line's message starts, -1 when it keeps none.
    int32_t ProcessChatCommand(const char* line, int32_t& code, std::string& first, std::string& second,
                               std::string& third);
    void SendHiToFriends(const char* text);

    // Talk lines: the chat line of a pet's or monster's talk text (both 256-byte buffers).
    void ComposeTalkLine(char* text, char* out, int32_t speakerId, bool female);

    // Skill cast effects.
    int32_t GetScriptBeginEffect(int32_t skillId);
    void GetSkillCastEffect(int32_t skillId, int32_t& effect, int32_t& state, int32_t element, int32_t casterJob);
    void GetSkillBeginEffect(int32_t skillId, int32_t& effect, int32_t& state);

    // =====================================================================
    // Members, by group.

    // ---- 1. Skills ----
    CPlayerSkillBundle m_skillBundle;
    std::map<int32_t, CSkillInfo> m_homunSkills;
    std::map<int32_t, CSkillInfo> m_mercSkills;
    std::list<CSkillInfo> m_shortcutWndSkills;
    std::list<CSkillInfo> m_quickSlotWndSkills;

    // ---- 2. Shortcuts and named slots ----
    int32_t m_skillListWndValue1 = 0;
    int32_t m_skillListWndValue2 = 0;
    uint8_t m_namedSlotPage = 0;  // 0 to 3
    std::array<std::string, kNamedSlotCount> m_namedSlotTexts;
    std::array<int32_t, kNamedSlotCount> m_namedSlotKeys = {};
    std::array<SHORTCUT_SLOT, kShortcutSlotCount> m_shortcutSlots = {};
    std::array<SHORTCUT_SLOT, kShortcutSlotCount> m_shortcutSlots2 = {};
    std::array<SHORTCUT_SLOT, 2> m_quickSlots = {};
    uint8_t m_shortcutPage = 0;
    std::array<int32_t, 2> m_shortcutPageShift = {};
    int64_t m_shortcutSetting8 = 0;  // the 14 bytes of shortcut settings
    int32_t m_shortcutSetting4 = 0;
    int16_t m_shortcutSetting2 = 0;
    std::list<MINI_PARTY_SLOT> m_miniPartySlots;

    // ---- 3. Chat and server ----
    std::map<int32_t, std::string> m_chatSubWndList;
    std::map<int32_t, int32_t> m_chatWndOptions;
    std::vector<CHAT_BAN_RECORD> m_chatBanLog;
    int32_t m_lastChatBanQueryGid = 0;
    std::string m_serverName;  // the selected server
    std::vector<std::string> m_achievementObjectiveTexts;

    // ---- 4. Server time and map ----
    uint32_t m_serverTickBase = 0;  // local tick at server tick 0
    int32_t m_aheadCount = 0;
    std::list<uint32_t> m_pingSamples;
    uint32_t m_averagePing = 0;
    std::string m_mapName;  // current map, without its ending
    int32_t m_mapType = 0;  // map property type of the current map
    int32_t m_mapKind19 = 0;
    std::array<uint8_t, kCharNameSize> m_maskedCharName = {};
    mutable std::array<char, kCharNameSize + 1> m_charNameOut = {};
    // Login and character selection.
    uint32_t m_accountId = 0;  // the player's actor id
    uint32_t m_loginId1 = 0;
    uint32_t m_loginId2 = 0;
    int32_t m_accountSex = 0;
    std::string m_accountName;
    uint32_t m_lastLoginIp = 0;
    std::string m_lastLoginTime;
    uint8_t m_webToken[16] = {};
    uint8_t m_webTokenFlag = 0;
    int32_t m_playerFont = 0;
    int32_t m_shortcutKeyMode = 0;
    int32_t m_shortcutKeyPaused = 0;
    // The replay's recorded start state of the character, taken before its map is entered.
    std::vector<uint8_t> m_replayStartState;

    // ---- 5. Character ----
    uint32_t m_charId = 0;
    int32_t m_selectedSlot = 0;
    int32_t m_charSlotValue = 0;  // set to 1 by ResetLoginState
    int32_t m_petSelectValue = 0;  // set to -1 by ResetLoginState
    int32_t m_gameModeValue = 0;
    int32_t m_sex = 0;  // the stored sex (bit 0)
    int32_t m_hairStyle = 0, m_weapon = 0, m_shield = 0;
    int32_t m_headBottom = 0, m_headTop = 0, m_headMid = 0;
    int32_t m_garment = 0, m_hairPalette = 0, m_bodyPalette = 0, m_costume = 0, m_bodyStyle = 0;
    int64_t m_appearance64 = 0;
    uint8_t m_newDrawOnTop = 0;  // selects the newer draw-on-top rule
    int32_t m_mountFlag = 0;
    uint32_t m_bodyState = 0;
    uint32_t m_healthState = 0;
    uint32_t m_effectState = 0;  // the option word
    int32_t m_playerX = 0, m_playerY = 0, m_playerDir = 0;
    int32_t m_equipWindowValue = 0;
    std::array<int32_t, 9> m_equipWindowValues = {};
    std::string m_equipWindowText;
    std::array<int32_t, 4> m_cartWindowValues = {};
    std::array<int32_t, 2> m_vendingSetupValues = {};
    std::string m_myShopTitle;
    std::array<int32_t, 5> m_chatPartySettings = {};
    int32_t m_itemWindowValue = 0;

    // ---- 6. Name tables ----
    std::vector<std::string> m_nameTable;  // read by the resource manager
    std::vector<std::string> m_jobNames;
    std::map<int32_t, std::string> m_jobNamesSex0;
    std::map<int32_t, std::string> m_jobNamesSex99;
    std::vector<std::string> m_bodySpriteNames;    // by job index
    std::vector<std::string> m_imfNames;           // by job index
    std::vector<std::string> m_weaponFolderNames;  // by job index
    std::vector<std::string> m_bodyPaletteNames;   // by job index
    std::list<std::string> m_nameList;
    std::vector<std::string> m_sexNames;
    std::vector<std::string> m_headgearNames;
    std::vector<std::string> m_weaponNames;

    // ---- 7. Pet ----
    int32_t m_petActorId = 0;
    std::string m_petName;
    int32_t m_petJob = 0;
    int32_t m_petFullness = 0;
    int32_t m_petIntimacy = 0;
    int32_t m_petAccessory = 0;
    int32_t m_petEggIndex = 0;
    std::vector<int32_t> m_petValues;
    uint8_t m_petAutoFeed = 0;
    uint8_t m_homunAutoFeed = 0;
    std::array<int32_t, 5 * 5 * 7> m_petEmotionTable = {};
    int64_t m_petSchedule64 = 0;
    int32_t m_petScheduleValue = 0;
    int32_t m_graphicsPetValue = 0;

    // ---- 8. Status values ----
    int32_t m_webId = 0;  // the second id sent with the actor id to the web services
    int32_t m_playerJob = 0;
    int64_t m_baseExp = 0, m_nextBaseExp = 0;
    int64_t m_jobExp = 0, m_nextJobExp = 0;
    int32_t m_baseLevel = 0;
    int32_t m_statusPoints = 0;
    int32_t m_jobLevel = 0;
    int32_t m_skillPoints = 0;
    int32_t m_guildSkillPoints = 0;
    std::array<int32_t, 2> m_skillListValues = {};
    std::array<int32_t, 6> m_statusWindowValues = {};
    std::array<int32_t, 6> m_baseStats = {};
    std::array<int32_t, 6> m_statRaiseCosts = {};
    std::array<int32_t, 13> m_derivedValues = {};
    int32_t m_ammoIndex = 0;  // inventory index of the worn ammunition, 0 none
    int32_t m_dude = 0;
    int32_t m_moveSpeed = 0;
    int32_t m_statusValue3 = 0;
    int32_t m_statusValue4 = 0;
    int32_t m_maxWeight = 0;
    int32_t m_weight = 0;
    std::array<int32_t, 2> m_statusExtra = {};

    // ---- 9. Items ----
    std::list<ITEM_RECORD> m_inventory;
    std::list<ITEM_RECORD> m_npcShopOffer;
    std::list<ITEM_RECORD> m_purchaseList;
    std::list<ITEM_RECORD> m_sellList;
    std::list<ITEM_RECORD> m_storage;
    std::list<ITEM_RECORD> m_cart;
    std::list<ITEM_RECORD> m_browsedShop;
    std::list<ITEM_RECORD> m_cartMirror;
    std::list<ITEM_RECORD> m_myShop;
    std::list<ITEM_RECORD> m_shopSelection;
    std::list<ITEM_RECORD> m_shopMakeList;
    std::list<ITEM_RECORD> m_shopSelectionCopy;
    std::array<std::list<ITEM_RECORD>, kCashShopTabs> m_cashShopTabs;
    std::list<CPartyMemberInfo> m_partyMembers;
    std::list<CPartyMemberInfo> m_friends;
    std::array<ITEM_RECORD, kEquipTableSize> m_equipment;
    std::array<ITEM_RECORD, kEquipTableSize> m_specialEquipment;
    std::array<ITEM_RECORD, kEquipTableSize> m_costumeEquipment;
    std::array<ITEM_RECORD, kEquipTableSize> m_fourthEquipment;
    std::array<ITEM_RECORD, kEquipTableSize> m_myExchangeItems;
    std::array<ITEM_RECORD, kEquipTableSize> m_otherExchangeItems;
    int32_t m_myExchangeDude = 0;
    int32_t m_otherExchangeDude = 0;
    std::array<ITEM_RECORD, kMailAttachCount> m_mailAttachments;
    int32_t m_mailAttachDude = 0;
    std::array<ITEM_RECORD, kEquipTableSize> m_swapSet1;
    std::array<ITEM_RECORD, kEquipTableSize> m_swapSet2;
    int32_t m_swapAmmoIndex = 0;

    // ---- 10. Data tables and further window state ----
    std::list<int32_t> m_blockedActors;                           // whisper-blocked actor ids
    std::vector<std::string> m_savedEmotionShortcuts;
    std::map<int32_t, std::string> m_chatLogNames;
    std::map<int32_t, int32_t> m_chatLogFlags;
    std::vector<std::map<int32_t, std::string>> m_chatLogs;
    std::list<SKILL_DELAY> m_skillDelays;
    std::string m_partyName;
    std::array<std::string, 10> m_windowTexts;  // messenger, merchant and auto-message texts
    int32_t m_partyValue = 0;
    mutable int32_t m_sexWork = 0;  // the working copy of the sex
    int32_t m_hp = 0, m_maxHp = 0, m_sp = 0, m_maxSp = 0;
    COMPANION_STATE m_homun;
    COMPANION_STATE m_merc;
    int32_t m_fourthCompanionId = -1;
    std::array<int32_t, 6> m_charSelectFlags = {};
    std::array<int32_t, 3> m_transformIds = {-1, -1, -1};
    std::vector<ACTOR_OVERRIDE_DURATION> m_actorOverrideDurations;
    std::vector<int32_t> m_playerStatuses;  // the active status ids
    std::map<int32_t, ACHIEVEMENT_RECORD> m_achievements;
    std::vector<TRACED_ACHIEVEMENT> m_tracedAchievements;
    std::vector<int32_t> m_ownedTitles;
    std::vector<int32_t> m_newTitles;
    std::array<std::vector<std::string>, 3> m_guildStorageLog;
    std::array<int32_t, kRandomSlotCount> m_randomSlots = {};
    std::array<std::array<int32_t, kRandomValueCount>, kRandomSlotCount> m_randomValues = {};
    bool m_firstShuffle = true;  // the first shuffle after start-up draws twice
    uint32_t m_lastPetTalkTick = 0;
    std::set<uint32_t> m_awaitedCharNames;
    std::array<int32_t, 4> m_graphicsSettings = {0, 0, 1, 1};
    int32_t m_minimalEffects = 0;
    int32_t m_rankingScheduleId = 0;
    CInstantVar m_userValues;
    std::unique_ptr<CMCStoreInfoBackup> m_storeBackup;

    // Aura effect ids (the level caps are among the start-up tables).
    int32_t m_Default99LvAura = 0, m_Default99LvAura_sub = 0, m_Baby99LvAura = 0, m_Baby99LvAura_sub = 0;
    int32_t m_SecondHigh99LvAura = 0, m_SecondHigh99LvAura_sub = 0, m_Homun99LvAura = 0;
    int32_t m_Homun99LvAura_sub = 0, m_Boss99LvAura_sub = 0;
    int32_t m_Default150LvAura = 0, m_Default150LvAura_sub = 0, m_Default160LvAura = 0;
    int32_t m_Default160LvAura_sub = 0, m_HomunMaxLvAura = 0, m_HomunMaxLvAura_sub = 0;
    int32_t m_Default185LvAura = 0, m_Default185LvAura_sub = 0;
    uint8_t m_bDoramMakeable = 1;
    uint8_t m_bCanDragWnd = 0;
    uint8_t m_bNew2DLayerTable = 0;
    std::array<int32_t, 2> m_levelUpDisplay = {};

    // Options (read by LoadOptions, written by SaveOptions).
    DisplayOptions m_display;
    int32_t m_isShowWhisperWnd = 1;
    int32_t m_isShowWhisperWnd_Friend = 1;
    int32_t m_isPlayWhisperOpenSound = 1;
    int32_t m_isSimpleSkillWnd = 0;
    int32_t m_bShowSkillDescript = 0;
    uint8_t m_bLockMouse = 0;
    int32_t m_channelCopId = 0;
    int32_t m_bExtendedViewDistance = 0;
    uint8_t m_bShowBattleFieldIcon = 1;
    uint8_t m_bLockItemDropFromItemWnd = 0;
    uint8_t m_bNoPriceWarning = 1;
    uint8_t m_bSellSoundEffect = 1;
    uint8_t m_bGuildMemberListSort = 1;
    uint8_t m_bBlockPrivateTab = 0;
    uint8_t m_bItemDefaultSort = 0;
    uint8_t m_bItemAscendingOrder = 0;
    uint8_t m_bItemDescendingOrder = 0;
    uint8_t m_bShowMenuIcon = 1;
    int32_t m_bShowEmblemFrame = 0;
    int32_t m_bExtendDamage = 1;
    int32_t m_bShowMapName = 1;
    int32_t m_monsterSnapOn_Skill = 0;
    int32_t m_monsterSnapOn_NoSkill = 0;
    int32_t m_monsterSnap = 0;
    uint8_t m_bCanSetChatMode = 1;  // the chat mode may be changed by key
    // Camera pitch (degrees) and distance on outdoor and indoor maps.
    float m_outdoorViewLatitude = -45.0f;
    float m_outdoorViewDistance = 300.0f;
    float m_indoorViewLatitude = -45.0f;
    float m_indoorViewDistance = 300.0f;
    static constexpr const char* kDefaultSkinName = "<Basic Skin>";
    std::string m_skinName = kDefaultSkinName;
    // Sprite detail: 0 half width and height, 1 half height, else full size.
    int32_t m_spriteMode = 2;
    int32_t m_textureMode = 2;
    uint8_t m_spriteWidthHalf = 0;   // the sprite loader divides widths by this + 1
    uint8_t m_spriteHeightHalf = 0;  // and heights by this + 1
    int32_t m_textureDivisor = 1;    // texture sizes are divided by it

    // Caches a login fills for the character selection; emptied when it opens.
    struct LoginCacheGroup {
        int32_t value1 = 0, value2 = 0;
        std::string name;
        std::vector<std::string> entries;
    };
    std::map<int32_t, int32_t> m_loginCacheMap;
    uint16_t m_loginCacheCounter = 0;
    std::vector<std::vector<int32_t>> m_loginCacheList;
    std::vector<LoginCacheGroup> m_loginCacheGroups;

    // Player values the start-up table lookups read.
    int32_t m_costumeNumber = 0;
    int32_t m_petId = 0;
    std::vector<std::string> m_friendNames;

private:
    StartupTables m_startupTables;
    struct LuaBridgeDeleter {
        void operator()(CLuaBridge* bridge) const;
    };
    std::unique_ptr<CLuaBridge, LuaBridgeDeleter> m_luaBridge;

    friend class CSingleton<CClientData>;
    // Enumerates the display devices for the graphics settings ("d3denum
    // init" when none is usable; start-up goes on).
    CClientData();
    ~CClientData() override;

    bool m_madeItemInfo = false;   // Init made the item information manager
    bool m_madeTipBox = false;     // Init made the tip manager
    bool m_madeEmbedFont = false;  // Init made the font loader (home service only)
};

inline CClientData* InstanceCClientData() { return CClientData::Instance(); }

// A decimal text as a number, as the client's tables convert ids: leading
// blanks and a sign are allowed, the conversion stops at the first byte that
// is not a digit, and values beyond an int stop at its ends. Null gives 0.
int32_t DecimalTextToInt(const char* text);
