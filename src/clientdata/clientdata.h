#pragma once
// The client data object: the account and character state, the saved
// options and the frame controller. For now it holds what the program shell
// reads: the display options, the shortcut-key state and the notice flags.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/framectrl.h"
#include "base/singleton.h"
#include "clientdata/skillinfo.h"
#include "clientdata/startuptables.h"

class CLuaBridge;

class CClientData : public CSingleton<CClientData> {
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
    };

    // The second start-up stage: the item information script, then the item
    // tables that merge it. A script that fails to load shows its box and
    // start-up goes on with what it stored.
    bool Init();
    // Writes the option file at shutdown.
    void WriteOptionFile() {}

    // A saved option by name, or the default when it was never saved.
    int32_t GetOptionValue(const std::string& name, int32_t defaultValue) const;
    void SetOptionValue(const std::string& name, int32_t value) { m_options[name] = value; }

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
    // The player's sex (bit 0 of the stored value).
    int32_t GetCharSex() const { return m_charSex & 1; }
    void SetCharSex(int32_t sex) { m_charSex = sex; }
    // The job-name tables, as the start-up loaders fill them (sex table 0 or 99).
    void SetJobName(int32_t job, const std::string& name);
    void SetSexJobName(int32_t sexTable, int32_t job, const std::string& name);

    // Every key-up consumes the notice flag of key 2.
    void AckShortcutNotice();
    int32_t GetNoticeFlag(int32_t key) const;
    void SetNoticeFlag(int32_t key, int32_t value) { m_noticeFlags[key] = value; }

    // Copies the source into the target (when they differ) and turns every
    // '_' into a blank, stepping over double-byte characters, whose trail
    // bytes may equal '_'. The target must hold the source. Returns target.
    static char* UnderscoresToBlanks(const char* source, char* target);

    // 1 when the current world is a map of kind 19 (the world sets it); the
    // overlays then draw the scoreboard.
    int32_t IsMapKind19() const { return m_mapKind19; }

    CFrameCtrl m_frameCtrl;
    int32_t m_mapKind19 = 0;
    DisplayOptions m_display;
    int32_t m_shortcutKeyMode = 0;
    int32_t m_shortcutKeyPaused = 0;
    uint32_t m_accountId = 0;
    std::string m_charName;

    // The account and the character of this login (the login mode fills them).
    uint32_t m_loginId1 = 0;
    uint32_t m_loginId2 = 0;
    int32_t m_accountSex = 0;
    int32_t m_sex = 0;
    uint32_t m_charId = 0;
    int32_t m_selectedSlot = 0;
    std::string m_accountName;
    uint32_t m_lastLoginIp = 0;
    std::string m_lastLoginTime;
    std::string m_mapName;  // current map, without its ending
    uint32_t m_serverTimeBase = 0;
    uint32_t m_serverTimeLocal = 0;
    int32_t m_playerX = 0, m_playerY = 0, m_playerDir = 0;
    int32_t m_playerFont = 0;
    int32_t m_equipWindowValue = 0;
    uint8_t m_webToken[16] = {};
    uint8_t m_webTokenFlag = 0;
    int32_t m_mapType = 0;     // map property type of the current map
    int32_t m_ammoIndex = 0;   // inventory index of the worn ammunition
    // The replay's recorded start state of the character, taken before its map is entered.
    std::vector<uint8_t> m_replayStartState;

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

    // The data scripts' state (null before the scripts are loaded).
    CLuaBridge* GetLuaBridge() const { return m_luaBridge.get(); }
    void SetLuaBridge(std::unique_ptr<CLuaBridge> bridge);
    // Player values the lookups read.
    int32_t m_playerJob = 0;
    uint32_t m_effectState = 0;    // the player's option word
    int32_t m_mountFlag = 0;       // non-zero selects three further mounted jobs
    int32_t m_costumeNumber = 0;
    int32_t m_hairStyle = 0;
    int32_t m_hairPalette = 0;
    uint8_t m_newDrawOnTop = 0;    // selects the newer draw-on-top script
    int32_t m_minimalEffects = 0;  // "/mineffect"
    int32_t m_petId = 0;
    std::string m_petName;
    std::vector<std::string> m_friendNames;
    CPlayerSkillBundle m_skillBundle;

private:
    StartupTables m_startupTables;
    struct LuaBridgeDeleter {
        void operator()(CLuaBridge* bridge) const;
    };
    std::unique_ptr<CLuaBridge, LuaBridgeDeleter> m_luaBridge;
    // ---- end of the start-up tables ----
public:

private:
    friend class CSingleton<CClientData>;
    // Enumerates the display devices for the graphics settings ("d3denum
    // init" when none is usable; start-up goes on).
    CClientData();
    // Empties the item tables before the item information they point into goes.
    ~CClientData();

    std::map<std::string, int32_t> m_options;
    std::map<int32_t, int32_t> m_noticeFlags;
    int32_t m_charSex = 0;
    bool m_madeItemInfo = false;  // Init made the item information manager
    std::vector<std::string> m_jobNames;
    std::map<int32_t, std::string> m_jobNamesSex0;
    std::map<int32_t, std::string> m_jobNamesSex99;
};

inline CClientData* InstanceCClientData() { return CClientData::Instance(); }

// A decimal text as a number, as the client's tables convert ids: leading
// blanks and a sign are allowed, the conversion stops at the first byte that
// is not a digit, and values beyond an int stop at its ends. Null gives 0.
int32_t DecimalTextToInt(const char* text);
