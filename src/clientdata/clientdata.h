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
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "actor/instantvar.h"
#include "base/commonobject.h"
#include "base/framectrl.h"
#include "base/singleton.h"
#include "clientdata/clientdatatypes.h"
#include "clientdata/itemrecord.h"
#include "clientdata/partybooking.h"
#include "clientdata/partymemberinfo.h"
#include "clientdata/servicerecords.h"
#include "clientdata/skillinfo.h"
#include "clientdata/startuptables.h"

class CLuaBridge;
struct PRICED_ITEM_ENTRY;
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
    // The most items one cash shop tab keeps: one whole tab packet's worth
    // (8-byte records), so that tab packets sent without end cannot grow it
    // without end; further items are not added.
    static constexpr size_t kMaxCashShopTabItems = 8192;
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
    CLuaBridge* GetLuaBridge() const { return m_luaState.get(); }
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
    // The reuse delays the skill packets tell, one per skill id: a newer
    // delay of a skill replaces its older one, so that the older cannot
    // answer for it.
    void SetSkillDelay(int32_t skillId, uint32_t readyTick);
    void ClearSkillDelays() { m_skillDelays.clear(); }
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
    // True when the id is not 0 and is the guild of the player actor in the
    // current world.
    bool IsMyGuild(int32_t guildId) const;
    // The actor of the id in the current game mode's world; null without one.
    CGameActor* FindActor(int32_t id) const;
    // True for an actor of the world whose object type is an NPC's (1, 6 or
    // 12), else when the job is an NPC job.
    bool IsNpcActor(int32_t actorId, int32_t job) const;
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
    // Garment and weapon paths from the resource name builder ("" for none):
    // the garment's ".act" and ".spr" files, the weapon's (A) and its glow's
    // (B), each with 0 for the ".act" and 1 for the ".spr" file. The weapon
    // paths take the job index already reduced by the caller.
    std::string GetRobeActName(int32_t job, int32_t sex, int32_t garmentId, bool altForm) const;
    std::string GetRobeSprName(int32_t job, int32_t sex, int32_t garmentId, bool altForm) const;
    std::string GetResPathA0(int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId) const;
    std::string GetResPathA1(int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId) const;
    std::string GetResPathB0(int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId,
                             int32_t glowKind) const;
    std::string GetResPathB1(int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId,
                             int32_t glowKind) const;
    // Name-table texts by index ("" outside the table): the job-name table,
    // the .imf table, the weapon folder table, the body palette table (by job
    // id, turned into its index first) and the headgear table.
    std::string GetJobSpriteName(int32_t index) const;
    std::string GetNameTableText2(int32_t index) const;
    std::string GetNameTableText3(int32_t index) const;
    std::string GetNameTableText4(int32_t job) const;
    std::string GetNameTableText5(int32_t index) const;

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
    // The effects of a skill shown in the world, as the data scripts describe
    // them (true: the scripts took care of the skill, nothing built-in is
    // to play): on its user, on the actor it hits and on the ground cell.
    static bool LaunchSkillUseEffects(int32_t skillId, int32_t level, CGameActor* caster, CGameActor* target);
    static bool LaunchScriptSkillTargetEffects(int32_t skillId, int32_t level, CGameActor* caster,
                                               CGameActor* target);
    static bool LaunchSkillGroundEffects(int32_t skillId, float x, float height, float z);
    // The target effects: the scripts' first, else the built-in table.
    static void LaunchSkillTargetEffects(int32_t skillId, int32_t level, CGameActor* caster, CGameActor* target);
    // The job-name tables, as the start-up loaders fill them (sex table 0 or 99).
    void SetJobName(int32_t job, const std::string& name);
    void SetSexJobName(int32_t sexTable, int32_t job, const std::string& name);

    // Copies the source into the target (when they differ) and turns every
    // '_' into a blank, stepping over double-byte characters, whose trail
    // bytes may equal '_'. The target must hold the source. Returns target.
    static char* UnderscoresToBlanks(const char* source, char* target);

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
    // The body of a job index in another job's race folder, without the gear
    // forms' names (kind 0 action, 1 sprite).
    std::string GetBodyResNameEx(int32_t kind, int32_t raceJob, int32_t jobIndex, int32_t sex,
                                 int32_t costume) const;
    // Whether a job shows a weapon type held with a left hand: whether the job
    // has a drawn weapon of that type (the weapon value carries the type in
    // its low half and the left-hand item in its high half).
    static bool CanJobUseWeaponType(int32_t job, int32_t type, int32_t leftHand) {
        const uint64_t weapon =
            static_cast<uint64_t>(static_cast<uint32_t>(leftHand)) << 32 | static_cast<uint32_t>(type);
        return HasWeaponSprite(job, static_cast<int64_t>(weapon));
    }
    std::string GetBodyPaletteName(int32_t job, int32_t sex, int32_t palette, int32_t costume, int32_t gearStyle) const;
    std::string GetShieldActName(int32_t job, int32_t sex, int32_t shield) const;
    std::string GetShieldSprName(int32_t job, int32_t sex, int32_t shield) const;
    // The layer order file of a job and sex; the builder reads no third value.
    std::string GetImfName(int32_t job, int32_t sex, int32_t extra = 0) const;
    // Item pictures and sprites by item id text (a decimal id).
    static std::string GetItemBmpName(const std::string& itemIdText, bool identified);
    static std::string GetItemBmpPath(const std::string& resourceName);
    static std::string GetItemSpriteName(const std::string& itemIdText, bool identified);
    // The picture of a dragged skill: the item folder and the skill's identifier name.
    std::string GetSkillSpriteName(int32_t skillId) const;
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

    // ---- Item lists (inventory, NPC shop, purchase and sell lists, storage,
    // cart, vending, cash shop, exchange). Getters hand out copies; a key or
    // position that matches nothing gives the empty record. ----
    bool AddInventoryItem(const ITEM_RECORD& item, bool refresh);
    void RemoveInventoryItem(int32_t index, int32_t count);
    void ClearInventory();
    void RemoveNonEquipmentItems();
    void RemoveEquipmentItems();
    ITEM_RECORD GetInventoryItemByIndex(int32_t index) const;
    ITEM_RECORD GetInventoryItemAt(int32_t position) const;
    ITEM_RECORD FindInventoryItemByItemId(int32_t itemId, bool identifiedOnly) const;
    uint16_t FindInventoryIndexByItemId(int32_t itemId) const;  // 0xffff when none
    std::vector<int32_t> GetInventoryIndexesByItemId(int32_t itemId, bool identifiedOnly) const;
    int32_t GetInventoryItemCount() const;
    void AddShopItem(const ITEM_RECORD& item);
    void AddShopItemById(const ITEM_RECORD& item);
    void AppendShopItem(const ITEM_RECORD& item);
    void AddShopEntry(const PRICED_ITEM_ENTRY& entry, int32_t count, uint16_t secondPrice);
    void AddShopEntryFromInventory(const PRICED_ITEM_ENTRY& entry, bool fromInventory);
    void RemoveShopItemById(const ITEM_RECORD& item);
    void RemoveShopItemByIndex(const ITEM_RECORD& item);
    void RemoveShopItemByIndex2(const ITEM_RECORD& item);
    ITEM_RECORD GetShopItemAt(int32_t position) const;
    int32_t GetShopItemCount() const;
    int32_t GetShopItemAmount(int32_t index) const;
    int32_t GetShopItemAmountById(const ITEM_RECORD& item) const;
    int32_t GetShopItemAmountByIndex(const ITEM_RECORD& item) const;
    uint16_t GetShopItemSecondPriceById(const ITEM_RECORD& item) const;
    uint16_t GetShopItemSecondPriceByIndex(const ITEM_RECORD& item) const;
    void AddPurchaseItem(const ITEM_RECORD& item);
    void AddPurchaseItem2(const ITEM_RECORD& item);
    void RemovePurchaseItem(const ITEM_RECORD& item);
    void RemovePurchaseItem2(const ITEM_RECORD& item);
    ITEM_RECORD GetPurchaseItemAt(int32_t position) const;
    ITEM_RECORD GetPurchaseItemById(const std::string& idText) const;
    int32_t GetPurchaseItemCount() const;
    int32_t GetPurchaseItemAmount(const std::string& idText) const;
    int32_t GetPurchaseItemAmountByIndex(int32_t index) const;
    int32_t GetPurchaseTotalPrice() const;
    uint16_t GetPurchaseTotalSecondPrice() const;
    uint16_t GetPurchaseTotalSecondPriceByIndex() const;
    void AddSellItem(const ITEM_RECORD& item);
    void RemoveSellItem(const ITEM_RECORD& item);
    ITEM_RECORD GetSellItemByIndex(int32_t index) const;
    ITEM_RECORD GetSellItemAt(int32_t position) const;
    int32_t GetSellItemAmount(int32_t index) const;
    int32_t GetSellItemCount() const;
    void ClearNpcShopLists();
    bool AddStorageItem(const ITEM_RECORD& item, bool notify);
    void RemoveStorageItem(const ITEM_RECORD& item);
    void ClearStorageItems();
    ITEM_RECORD GetStoreItemByIndex(int32_t index) const;
    ITEM_RECORD GetStoreItemAt(int32_t position) const;
    int32_t GetStoreItemAmount(int32_t index) const;
    int32_t GetStoreItemCount() const;
    bool AddCartItem(const ITEM_RECORD& item);
    bool RemoveCartItem(const ITEM_RECORD& item);
    void ClearCartItems();
    ITEM_RECORD GetCartItemByIndex(int32_t index) const;
    ITEM_RECORD GetCartItemAt(int32_t position) const;
    int32_t GetCartItemAmount(int32_t index) const;
    int32_t GetCartItemCount() const;
    void AddMerchantShopItem(const ITEM_RECORD& item);
    void ClearMerchantShopItems();
    ITEM_RECORD GetMerchantShopItemAt(int32_t position) const;
    int32_t GetMerchantShopItemCount() const;
    // window/mode: 1 and 2 the two named vending windows, else the default one.
    bool AddMirrorItem(const ITEM_RECORD& item, int32_t window, int32_t notify);
    bool RemoveMirrorItem(const ITEM_RECORD& item, int32_t mode, int32_t notify);
    void ClearMirrorItems();
    void CopyCartToMirror();
    // The cart mirror entry that is the same item (id, cards, identified flag,
    // refine level and every option equal).
    std::pair<bool, ITEM_RECORD> FindMirrorItem(const ITEM_RECORD& item) const;
    ITEM_RECORD GetMirrorItemByIndex(int32_t index) const;
    ITEM_RECORD GetMirrorItemAt(int32_t position) const;
    int32_t GetMirrorItemAmount(int32_t index) const;
    int32_t GetMirrorItemCount() const;
    void AddMyShopItem(const ITEM_RECORD& item);
    // Both hand the entry's id text to the record before counting down.
    void RemoveMyShopItem(ITEM_RECORD& item);
    void RemoveMyShopItemById(ITEM_RECORD& item);
    void ClearMyShopItems();
    ITEM_RECORD GetMyShopItemByIndex(int32_t index) const;
    ITEM_RECORD GetMyShopItemById(int32_t itemId) const;
    ITEM_RECORD GetMyShopItemAt(int32_t position) const;
    int32_t GetMyShopItemCount() const;
    void AddMerchantBuyItem(const ITEM_RECORD& item);
    void RemoveMerchantBuyItem(const ITEM_RECORD& item);
    void ClearMerchantBuyItems();
    ITEM_RECORD GetMerchantBuyItemByIndex(int32_t index) const;
    ITEM_RECORD FindMerchantBuyItem(const std::string& idText) const;
    ITEM_RECORD GetMerchantBuyItemAt(int32_t position) const;
    int32_t GetMerchantBuyItemAmount(const std::string& idText) const;
    int32_t GetMerchantBuyItemAmountByIndex(int32_t index) const;
    int32_t GetMerchantBuyItemCount() const;
    int64_t GetMerchantBuyTotalPrice() const;
    void SnapshotMerchantBuyItems();
    ITEM_RECORD GetMerchantBuySnapshotItem(int32_t index) const;
    void ClearMerchantShopLists();
    bool AddShopMakeItem(const ITEM_RECORD& item, bool newOnly, int32_t notify);
    bool RemoveShopMakeItem(const ITEM_RECORD& item, bool whole);
    void ClearShopMakeList();
    ITEM_RECORD GetShopMakeItemByIndex(int32_t index) const;
    ITEM_RECORD GetShopMakeItemAt(int32_t position) const;
    int32_t GetShopMakeItemAmount(int32_t index) const;
    int32_t GetShopMakeItemCount() const;
    ITEM_RECORD* FindCashShopItem(int32_t tab, int32_t itemId);
    ITEM_RECORD GetCashShopItemAt(int32_t tab, int32_t position) const;
    int32_t GetCashShopItemCount(int32_t tab) const;
    void ClearCashShopTabList(int32_t tab);
    void ClearCashShopTabLists();
    void ReturnExchangeItems();
    void ReturnExchangeItems2();
    void ClearExchangeOffer();
    void ClearPartnerExchangeOffer();
    ITEM_RECORD GetExchangeItem(int32_t slot) const;
    ITEM_RECORD GetPartnerExchangeItem(int32_t slot) const;
    // ARGB: grey unidentified, the card colour, yellow for display kind 2, else white.
    static uint32_t GetItemNameColor(const ITEM_RECORD& item);

    // ---- Equipment tables and location masks ----
    // (third, second, first) positions of a mask; -1 for none, 15 ammunition.
    using EquipPositions = std::array<int32_t, 3>;
    static EquipPositions GetEquipPositions(uint32_t mask);
    static uint32_t MapCostumeMask(uint32_t mask);
    static EquipPositions MaskToPositions(uint32_t mask);
    static bool IsEquip2Location(uint32_t mask);
    bool SetEquipItem(const ITEM_RECORD& item);
    bool SetSpecialEquipItem(const ITEM_RECORD& item);
    bool SetEquipItem2(const ITEM_RECORD& item);
    bool SetEquipItem4(const ITEM_RECORD& item);
    bool SetSwapEquipItem(const ITEM_RECORD& item);
    bool SetSwapEquipItem2(const ITEM_RECORD& item);
    void ClearEquipItems();
    void ClearSpecialEquipItems();
    void ClearEquipItems2();
    void ClearEquipItems4();
    void ClearSwapEquipItems();
    void ClearSwapEquipItems2();
    void UnequipSwapItem(const ITEM_RECORD& item);
    void UnequipSwapItem2(const ITEM_RECORD& item);
    ITEM_RECORD GetEquipItem(int32_t position) const;
    ITEM_RECORD GetSwapEquipItem(int32_t position) const;
    ITEM_RECORD GetSpecialEquipItem(int32_t position) const;
    ITEM_RECORD GetSwapEquipItem2(int32_t position) const;
    ITEM_RECORD GetEquipItem2(int32_t position) const;
    ITEM_RECORD GetEquipItem4(int32_t position) const;
    ITEM_RECORD FindEquipItemByIndex(int32_t index, int32_t& position) const;
    ITEM_RECORD FindCostumeItemByIndex(int32_t index, int32_t& position) const;
    ITEM_RECORD* FindEquipItemFor(const ITEM_RECORD& item);
    ITEM_RECORD FindOwnedItem(int32_t index, uint32_t mask) const;
    int32_t CountEquipItems() const;
    int32_t CountEquipItems2() const;
    bool IsSwapEquipItem(int32_t index) const;
    bool OnItemEquipped(const ITEM_RECORD& item);
    bool OnItemUnequipped(uint32_t location, int32_t index);
    bool TakeOffEquipItem2(uint32_t mask);
    void SetAmmoItemIndex(int32_t index);
    void SetSwapAmmoItemIndex(int32_t index);
    void SetEquipItemAt(int32_t position, const ITEM_RECORD& item);
    void SetCostumeEquipItemAt(int32_t position, const ITEM_RECORD& item);
    void SetEquipWndValue(int32_t value);
    ITEM_RECORD GetMailAttachment(int32_t slot) const;
    int32_t CountMailAttachments() const;
    void AddMailAttachment(const ITEM_RECORD& item);
    void AddMailAttachmentToFreeSlot(const ITEM_RECORD& item);
    void TakeBackMailAttachment(int32_t index, int32_t amount);
    void ReturnMailAttachItems();
    void ClearMailAttachItems();

    // ---- Party and friends ----
    static constexpr int32_t kAdoptionSkill = 336;
    static uint32_t GetPartyColor(int32_t position);
    void AddPartyMember(const CPartyMemberInfo& member);
    void SetPartyMemberRole(int32_t accountId, int32_t role);
    void SetPartyMemberHp(int32_t accountId, uint16_t hp, uint16_t maxHp);
    void SetPartyMemberValue(int32_t accountId, int32_t value);
    void RemovePartyMemberByName(const std::string& name);
    void ClearPartyMembers();
    CPartyMemberInfo GetPartyMemberByAid(int32_t accountId) const;
    CPartyMemberInfo GetPartyMemberByName(const std::string& name) const;
    CPartyMemberInfo GetPartyMemberAt(int32_t position) const;
    int32_t GetPartyMemberIdByName(const std::string& name) const;
    int32_t GetPartyMemberCount() const;
    int32_t GetOnlinePartyMemberCount() const;
    bool CanOfferAdoption(int32_t actorId);
    void AddFriend(const CPartyMemberInfo& member);
    int32_t RemoveFriend(int32_t charId);
    void ClearFriends();
    CPartyMemberInfo GetFriendAt(int32_t position) const;
    int32_t GetFriendCount() const;
    MINI_PARTY_SLOT GetMiniPartySlot(int32_t key) const;
    void ClearMiniPartySlots();
    // 0 when the names look alike, 1 otherwise.
    static int32_t CompareNamesLoosely(const std::string& name, const std::string& other);
    static void WritePartyMemberTlv(const CPartyMemberInfo& member, std::vector<uint8_t>& out);
    static void WritePartyListTlv(const std::list<CPartyMemberInfo>& list, std::vector<uint8_t>& out);

    // ---- Predicates ----
    static bool IsBlankEdgedName(const std::string& text);
    static bool IsAsciiOnly(const std::string& text);
    bool IsFriendName(const std::string& name) const;
    bool IsLikeFriendName(const std::string& name) const;
    bool IsLikeGuildMemberName(const std::string& name) const;
    bool IsGuildMemberName(const std::string& name) const;
    bool IsGuildMemberAid(int32_t accountId) const;
    bool IsGuildMemberGid(int32_t charId) const;
    bool IsIgnoredAid(int32_t accountId) const;
    bool HasInventoryIndex(int32_t index) const;
    bool IsInShopList(int32_t index) const;
    bool HasCartItemId(int32_t itemId) const;
    bool HasCashListItem(int32_t itemId) const;
    bool HasNoCashShopItems() const;
    bool IsSellListAvailable() const;
    bool IsMyExchangeFull() const;
    bool IsInMyExchange(int32_t index) const;
    bool IsInventoryIndexEquipped(int32_t index) const;
    bool IsItemIdEquipped(int32_t itemId) const;
    bool IsItemIdEquippedAtRefine(int32_t itemId, int32_t refine) const;
    // False for the NPC sprite ids that are not drawn (45, 104, 111).
    static bool IsOrdinaryNpcJob(int32_t job);
    static bool GetJobAltName(int32_t job, char* name);
    bool CanShowMinimap() const;
    bool HasAccountPrivilege(int32_t kind) const;

    // ---- Updates from packets and windows ----
    void UpdateAllWindows();
    // A player value set from outside (the played character's list entry):
    // the field takes the value and the windows that show it are redrawn.
    void SetPlayerValue(int32_t& field, int32_t value);
    void SetPlayerValue(uint32_t& field, uint32_t value);
    void SetPlayerValue(int64_t& field, int64_t value);
    // A new login: the bank, storage, guild storage log, position markers,
    // shop set-up and point shop values of the last one are gone.
    void ResetItemServiceState();
    void MarkInventoryItemPending(int32_t index);
    void MarkCartItemPending(int32_t index);
    void MarkStorageItemPending(int32_t index);
    void UnmarkInventoryItemPending(int32_t index);
    void UnmarkCartItemPending(int32_t index);
    void UnmarkStorageItemPending(int32_t index);
    void ClearNewItemMarks();
    void SetInventoryItem(const ITEM_RECORD& item, bool refresh);
    void SetShopMakeItemCount(int32_t position, int32_t count);
    void SetShopMakeItemPrice(int32_t position, int32_t price);
    void BuildBuyingStoreItemList();
    void BuildBuyingStoreSaleList();
    bool AddMyExchangeItem(const ITEM_RECORD& item);
    void AddTheirExchangeItem(const ITEM_RECORD& item);
    void SetMyExchangeMoney(int32_t amount);
    void SetExchangeState(int32_t amount);
    void SetFriendName(int32_t charId, const std::string& name);
    // A character name the chat window's links wait for: sent to the chat
    // window and the window manager (message 154), then forgotten. Empty
    // names, ids nobody waits for and a missing chat window change nothing.
    void ResolveChatLinkName(int32_t charId, const std::string& name);
    // `state` becomes the friend's offline flag (0 online).
    bool SetFriendOnline(int32_t accountId, int32_t charId, int32_t state);
    // The named slot at the index (0 to 35); the same text elsewhere on the
    // current page becomes "nothing".
    void SetNamedSlot(const std::string& text, int32_t index);
    void SetHomunSkillUseLevel(int32_t skillId, int32_t level);
    void SetMercSkillUseLevel(int32_t skillId, int32_t level);
    void SetPlayerPos(int32_t x, int32_t y, int32_t dir);
    void UpdateSnapFlag(bool skill);
    void RefreshHpSpDisplay();
    void RedrawHomunInfoWnd();
    void RedrawMerInfoWnd();
    void RefreshJobDisplays();
    void RefreshMessengerGroupWnd();
    void RefreshMerchantItemWnd();
    void RefreshMirrorWnd(int32_t selector);
    void RefreshShopMakeWnd(bool second, int32_t value);
    void RefreshPartyDisplays();
    void RefreshItemStoreWnd();

    // ---- Skill lists ----
    static bool IsMercSkill(int32_t skillId);
    static bool IsGuildSkill(int32_t skillId);
    bool AddGuildSkill(const CSkillInfo& skill);
    bool AddHomunSkill(const CSkillInfo& skill, bool refresh);
    bool AddMercSkill(const CSkillInfo& skill, bool refresh);
    void AddPlayerSkill(const CSkillInfo& skill, bool refresh, int32_t takeType);
    void AddPlayerSkillWithType(const CSkillInfo& skill, bool refresh);
    // The server takes a skill back: a tree skill returns to the level it had
    // before its last rise, any other leaves the skill and extra lists.
    void RemovePlayerSkill(int32_t skillId);
    CSkillInfo GetSkillInfo(int32_t skillId) const;
    CSkillInfo FindGuildSkillInfo(int32_t skillId) const;
    CSkillInfo FindHomunSkillInfo(int32_t skillId) const;
    CSkillInfo FindMercSkillInfo(int32_t skillId) const;
    CSkillInfo GetGuildSkillAt(int32_t n) const;
    CSkillInfo GetHomunSkillAt(int32_t n) const;
    CSkillInfo GetMercSkillAt(int32_t n) const;
    CSkillInfo* FindPlayerSkill(int32_t skillId);
    int32_t GetAnySkillUseLevel(int32_t skillId) const;
    void RefreshSkillWindows();

    // ---- Hot keys and shortcut slots ----
    struct HotKeyRecord {
        int32_t value1 = 0;
        int32_t value2 = 0;
        std::string text1;
        std::string text2;
    };
    HotKeyRecord GetHotKey(int32_t page, int32_t index);
    int32_t GetHotKeyListSize(int32_t page);
    int32_t GetHotKeyListIndex(int32_t page, int32_t position);
    void ResetTheHotKey();
    void SetShortcutSlot(int32_t type, uint32_t id, int32_t count, int32_t position, int32_t table);
    void SetQuickSlot(int32_t type, uint32_t id, int32_t count, int32_t index);
    void RemoveGuildSkillShortcuts();
    void ClearShortcutSlots();
    void ClearShortcutSlots2();
    void ClearQuickSlots();
    int32_t GetShortcutSlotIndex(int32_t position, int32_t table) const;
    void SetNamedSlot(const std::string& text, int32_t key, int32_t position);
    void SetNamedSlotKey(int32_t value, int32_t position);
    int32_t GetNamedSlotKey(int32_t position) const;
    void ClearNamedSlotKeys();

    // ---- Equipment sprites, feeding, names and ranking ----
    // The view number of the item's description; GetItemViewId gives -1
    // for the ids that are never drawn as a weapon (shields among them).
    static int32_t GetItemViewNumber(int32_t itemId);
    static int32_t GetItemViewId(int32_t itemId);
    static int32_t GetDualWeaponViewType(int32_t firstItemId, int32_t secondItemId);
    static bool HasShieldSprite(int32_t job, int32_t shield);
    // weapon: low half the right hand's view type, high half the left-hand item.
    static bool HasWeaponSprite(int32_t job, int64_t weapon);
    // The real weapon type of an actor's weapon value (a view type below
    // 105, else item ids, the left hand in the high half), as the attack
    // motion rules compare it.
    int32_t GetAttackWeaponType(int32_t job, int64_t weapon);
    bool UsesSecondAttackMotion(int32_t job, int32_t sex, int64_t weapon);
    void PreloadCommonSprites();
    void SetMirrorItems(int32_t count, const uint16_t* indexes);
    void SetPetAutoFeed(uint8_t value);
    void SetHomunAutoFeed(uint8_t value);
    // Packet 0x02D8: kind 2 the pet, 3 the homunculus; value 0 or 1.
    static std::vector<uint8_t> MakeFeedingSwitchPacket(int32_t kind, uint8_t value);
    void SendPetOption(uint8_t value);
    void SendHomunOption(uint8_t value);
    void SetPlayerJob(int32_t job);
    void OnCharNameReceived(uint32_t charId, const std::string& name);
    bool IsEmotionHotkeyChanged() const;
    void ShowRanking(bool show, std::span<const uint8_t> body);
    void OnOptionFilesLoaded();

    // ---- Resets of the run, the character, the login lists and the zone ----
    // Once per run: records the install path, puts the run's state to its
    // start values, reads the chat-ban log, fills the pet emotion table and
    // takes the clock offset.
    void InitRunState();
    // The clock offset of a UTC calendar time (seconds since 1970 and the
    // milliseconds of that second) and the millisecond tick of that moment.
    static uint32_t ComputeClockOffset(int64_t utcSeconds, uint32_t milliseconds, uint32_t tick);
    void ResetCharacterState();
    void ClearLoginLists();
    void ClearInventoryAndEquipment();
    void ResetHomunInfo();
    void ResetMerInfo();
    // Forgets the player store search whole (deleting its window, a zone or
    // map change, the character selection).
    void ClearSelectionState();
    // Adds the saved mini party places of the current character (the list is not emptied first).
    void LoadMiniPartyInfo();
    // The login mode tells the picked server; nothing to keep.
    void OnServerChosen() {}

    // ---- Guild emblem cache and mini party slots ----
    void SaveGuildEmblem(const uint8_t* bytes, size_t length, int32_t guildId, int32_t version);
    void SaveMiniPartyInfo();
    void AddMiniPartySlot(int32_t key, int32_t slot);
    void SetMiniPartySlot(int32_t key, int32_t slot);
    void RemoveMiniPartySlot(int32_t key);

    // ---- Chat-ban log ("ProhibitionLog.gd" in the working folder) ----
    void LoadChatBanLog();
    int32_t AddChatBanLog(int32_t accountId, uint32_t minutes);
    void RemoveChatBanLog(int32_t accountId, uint32_t minutes);
    int32_t CountChatBanLogs(int32_t accountId);

    // ---- Map properties of the current map (null: the map lacks it) ----
    const int32_t* HasMapProperty7() const;
    const int32_t* HasMapProperty8() const;
    const int32_t* HasMapProperty9() const;
    const int32_t* HasMapProperty15() const;
    const int32_t* HasMapProperty16() const;
    const int32_t* HasMapProperty17() const;
    const int32_t* HasMapProperty18() const;
    const int32_t* HasMapProperty19() const;
    // The current world's guild war flag (false without a game mode's world).
    bool IsGuildWarMap() const;
    // The current world's kind-19 flag, set for a map of type 19 or with
    // property 19 (false without a game mode's world); the overlays then
    // draw the scoreboard.
    bool IsMapKind19() const;

    // ---- Text checks, display codes and list writers ----
    static std::string MakeDisplayCode(uint32_t id);
    static bool CheckNumberText(char* text);
    static bool HasControlChars(const char* text);
    static int32_t* ClearBit0x40(int32_t* value);
    static void WriteSkillListBlock(std::vector<uint8_t>& out, uint16_t packetId, const std::vector<CSkillInfo>& skills);
    static std::vector<uint8_t> WriteItemListTlv(const std::list<ITEM_RECORD>& items);

    // ---- Achievements, tracing lines and titles ----
    void UpdateAchievement(int32_t id, const ACHIEVEMENT_RECORD& record);
    ACHIEVEMENT_RECORD GetAchievementData(int32_t id) const;
    void GetRecentAchievements(int32_t& second, int32_t& first) const;
    bool ToggleAchievementTrace(int32_t id);
    void RefreshAchievementTrace(int32_t id);
    bool IsAchievementTraced(int32_t id) const;
    bool HasTracedAchievements() const;
    int32_t AddAchievementTitle(int32_t achievementId);
    void AddNewTitle(int32_t titleId);
    static void GetDateOfTime(int32_t seconds, uint16_t& year, uint16_t& month, uint16_t& day);

    // ---- Pet data and talk (texts copied into 256-byte buffers) ----
    static constexpr size_t kTalkBufferSize = 256;
    const char* GetPetAccActName(int32_t accessory);
    int32_t GetPetFood(int32_t petJob);
    void GetPetIllustName(int32_t petJob, char* out);
    int32_t GetPetJobByEggItem(int32_t itemId);
    const char* GetPetString(int32_t id);
    static int32_t GetPetIntimacyGrade(int32_t intimacy);
    static int32_t GetPetFullnessGrade(int32_t fullness);
    static void GetPetIntimacyName(int32_t intimacy, char* out);
    static void GetPetFullnessName(int32_t fullness, char* out);
    int32_t GetPetEmotion(int32_t fullnessGrade, int32_t intimacyGrade, int32_t situation) const;
    int32_t MakePetTalkCode(int32_t petJob, int32_t situation, int32_t grade);
    void GetPetTalk(int32_t petJob, int32_t fullnessGrade, int32_t situation, char* out);
    void InitPetEmotionTable();
    void ClearPetInfo();
    // No pet is out: the active pet egg index and the pet actor id become -1.
    void ClearActivePet();
    bool IsPetId(int32_t id) const;
    static bool IsPetEggItem(uint32_t itemId);

    // ---- Monster action and talk tables ----
    void GetMonsterSkillInfo(const char* spriteName, int32_t skillId, int32_t* action, int32_t* loopType);
    void GetMonsterTalk(int32_t job, int32_t situation, int32_t skillId, char* out, int32_t actorId);
    void GetMonsterActName(std::string& out, int32_t job) const;
    void GetMonsterSprName(std::string& out, int32_t job) const;
    static bool IsMonsterActor(const CGameActor* actor);

    // ---- Status icon images: null when the status has none in the group ----
    const char* GetEFSTImgFileName(int32_t statusId, int32_t group);

    // ---- Replay start state: chunks of tagged blocks ----
    std::vector<uint8_t> WriteReplayCharacterState() const;
    std::vector<uint8_t> WriteReplayCharacterExtras() const;
    std::vector<uint8_t> WriteReplayQuests() const;
    std::vector<uint8_t> WriteReplayParty() const;
    std::vector<uint8_t> WriteReplayItems() const;
    std::vector<uint8_t> WriteReplayCompanions() const;
    std::vector<uint8_t> WriteReplayMemorialDungeon() const;
    std::vector<uint8_t> WriteReplayReserved() const { return {}; }
    std::vector<uint8_t> WriteReplayEntryQueue() const;
    std::vector<uint8_t> WriteReplayShortcuts() const;
    // Each gives the bytes consumed, or -1 (nothing read) when the chunk is
    // empty or does not start with its begin tag.
    int32_t ReadReplayCharacterState(std::span<const uint8_t> chunk);
    int32_t ReadReplayCharacterExtras(std::span<const uint8_t> chunk);
    int32_t ReadReplayQuests(std::span<const uint8_t> chunk);
    int32_t ReadReplayParty(std::span<const uint8_t> chunk);
    int32_t ReadReplayItems(std::span<const uint8_t> chunk);
    int32_t ReadReplayCompanions(std::span<const uint8_t> chunk);
    int32_t ReadReplayMemorialDungeon(std::span<const uint8_t> chunk);
    int32_t ReadReplayReserved(std::span<const uint8_t>) { return 0; }
    int32_t ReadReplayEntryQueue(std::span<const uint8_t> chunk);
    int32_t ReadReplayShortcuts(std::span<const uint8_t> chunk);
    static void AppendBlock(std::vector<uint8_t>& buffer, const std::vector<uint8_t>& block);
    static void ReadReplayMemberList(std::span<const uint8_t> payload, std::list<CPartyMemberInfo>& list);
    static bool ReadReplayMemberRecord(std::span<const uint8_t> payload, CPartyMemberInfo& member);
    static void ReadReplayItemList(std::span<const uint8_t> payload, std::list<ITEM_RECORD>& list);
    static void ReadReplayItemTable(std::span<const uint8_t> payload, std::array<ITEM_RECORD, kEquipTableSize>& table);
    std::vector<uint8_t> MakeReplaySkillListPacket(uint16_t packetId) const;
    std::vector<uint8_t> MakeReplayStatusPacket() const;

    // =====================================================================
    // Members, by group.

    // ---- 1. Skills ----
    CPlayerSkillBundle m_skillBundle;
    std::list<CSkillInfo> m_homunSkills;  // in arrival order, each id once
    std::list<CSkillInfo> m_mercSkills;
    std::list<CSkillInfo> m_guildSkills;
    std::list<CSkillInfo> m_shortcutWndSkills;
    std::list<CSkillInfo> m_quickSlotWndSkills;

    // ---- 2. Shortcuts and named slots ----
    // The skill list's tab pair: its current tab and the copy last seen.
    int32_t m_skillListWndValue1 = 0;
    int32_t m_skillListWndValue2 = 0;
    uint8_t m_namedSlotPage = 0;  // 0 to 3
    std::array<std::string, kNamedSlotCount> m_namedSlotTexts;
    std::array<int32_t, kNamedSlotCount> m_namedSlotKeys = {};
    std::array<SHORTCUT_SLOT, kShortcutSlotCount> m_shortcutSlots = {};
    std::array<SHORTCUT_SLOT, kShortcutSlotCount> m_shortcutSlots2 = {};
    // The two slots of the quick-slot window: the 14 bytes the server sends
    // after the first shortcut table, and the replays keep with it.
    std::array<SHORTCUT_SLOT, 2> m_quickSlots = {};
    uint8_t m_shortcutPage = 0;
    std::array<int32_t, 2> m_shortcutPageShift = {};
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
    // The map's four rule flags (map properties 15 to 18) and the first one's
    // default, which the map-kind packet puts back first.
    std::array<int32_t, 4> m_mapRuleFlags = {};
    int32_t m_mapRuleDefault = 0;
    int32_t m_mapKind = 0;  // the map-type packet's value (5, 6 player fights, 8, 18 guild war ...)
    // Set once the player's status effects are made again on the current
    // map; the map change clears it.
    uint8_t m_statusRefreshDone = 0;
    // Set when a window took this frame's mouse wheel: the aimed skill's
    // level then stays; the game mode's input pass clears it.
    uint8_t m_wheelConsumed = 0;
    // Set once the server (or a replay's start state) started the player's
    // progress bar.
    int32_t m_progressBarRunning = 0;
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
    // Set while an exchange is open; choosing a server clears it.
    uint8_t m_exchangeFlag = 0;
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
    // The viewed character of the equipment view: its name is the text above,
    // the values job, head, four view numbers, head and body palette and sex;
    // its body style is kept apart (only the newest view packet has one).
    int32_t m_viewedBodyStyle = 0;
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
    int32_t m_petPrevFullness = 0;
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
    // Set once the adoption skill (336) was added on its own.
    int32_t m_adoptionSkillFlag = 0;
    std::array<int32_t, 6> m_statusWindowValues = {};
    std::array<int32_t, 6> m_baseStats = {};
    std::array<int32_t, 6> m_statRaiseCosts = {};
    std::array<int32_t, 14> m_derivedValues = {};
    int32_t m_ammoIndex = 0;  // inventory index of the worn ammunition, 0 none
    // The status each drawn status icon shows, by icon position: the icon
    // drawer writes it as it lays the icons out, the icons' tool tip reads
    // it (a position past its end has no status).
    std::vector<int32_t> m_statusIconOrder;
    int32_t m_dude = 0;
    int32_t m_moveSpeed = 0;
    // The delay of the player's own local move, in ms: it starts walking
    // after half of it without waiting for the server's path. Nothing the
    // server sends changes it.
    static constexpr uint32_t kDefaultLocalMoveDelay = 100;
    uint32_t m_localMoveDelay = kDefaultLocalMoveDelay;
    int32_t m_statusValue3 = 0;
    int32_t m_statusValue4 = 0;
    int32_t m_maxWeight = 0;
    int32_t m_weight = 0;
    std::array<int32_t, 2> m_statusExtra = {};
    std::array<int32_t, 2> m_statusExtra2 = {};
    int32_t m_statusPacketValue = 0;
    int32_t m_charExtraValue = 0;
    std::array<int32_t, 4> m_inputChatState = {};
    int32_t m_playerActorValue = 0;  // also handed to the local player actor
    // Character values the replay start state carries (world, equipment window, own shop).
    uint8_t m_equipWindowFlag = 0;
    std::array<int32_t, 2> m_worldValues = {};
    uint8_t m_worldFlag = 0;
    uint8_t m_myShopFlag = 0;
    int32_t m_charStateValue = 0;
    // Run state of the resets.
    uint32_t m_clockOffset = 0;     // calendar milliseconds minus the tick
    uint32_t m_runStartTick = 0;
    float m_replayDistance = 0.0f;  // square root of 50 after the start-up reset
    int32_t m_lowMemory = 0;        // 1 below 163,000,000 bytes of physical memory
    std::array<std::pair<int32_t, std::string>, 15> m_charSelectRecords;
    int32_t m_charSelectValue = 0;
    // Values kept for NPC actors and the memorial dungeon window.
    std::array<int32_t, 5> m_npcActorValues = {};
    std::array<int32_t, 5> m_memorialValues = {};
    std::string m_memorialText;
    std::array<int32_t, 3> m_memorialValues2 = {};
    RELATION_INFO m_relationInfo;
    // Windows that stay open over map changes: every map entry opens the
    // stop watch, the party recruitment and the store search again while
    // their flags are set, and the mileage window with its four values while
    // the first is not 0. The tip box opens on the first map of a run only.
    uint8_t m_stopWatchFlag = 0;
    // The stopwatch runs on while its window is closed: 0 stopped, 1
    // running, 2 paused; whether its lap list is unfolded; when it started
    // and how long it ran (ms on the clock); the elapsed time of each lap.
    int32_t m_stopWatchState = 0;
    int32_t m_stopWatchListShown = 0;
    uint32_t m_stopWatchStart = 0;
    uint32_t m_stopWatchElapsed = 0;
    std::vector<uint32_t> m_stopWatchLaps;
    uint8_t m_storeSearchFlag = 0;
    // The store search's confirm flag (from its opening: a chosen shop asks
    // for a yes first) and the account of the shop last chosen (-1: none,
    // its shop sign is drawn highlighted); both outlive the window's remaking
    // when the map loads again, until the search is forgotten
    // (ClearSelectionState).
    int16_t m_storeSearchConfirmFlag = 0;
    int32_t m_storeSearchSelectedAccount = -1;
    // Whether the player wants the roulette icon (window 268) on screen; the
    // roulette chat command flips it, the window manager applies it.
    int32_t m_showRouletteIcon = 0;
    std::array<int32_t, 4> m_mileageValues = {};
    bool m_tipBoxShown = false;
    std::array<int32_t, 3> m_petExtraValues = {};

    // ---- 9. Items ----
    std::list<ITEM_RECORD> m_inventory;
    std::list<ITEM_RECORD> m_npcShopOffer;
    std::list<ITEM_RECORD> m_purchaseList;
    std::list<ITEM_RECORD> m_purchaseList2;  // carried by the replay start state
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
    int16_t m_mailAttachWeight = 0;  // shown by the mail compose window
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
    std::string m_partyText;
    uint8_t m_partyFlag = 0;
    int32_t m_partyValue2 = 0;
    std::array<std::string, 10> m_windowTexts;  // messenger, merchant and auto-message texts
    int32_t m_partyValue = 0;
    // The party's two item options (each 0 or 1), as the member packets last told.
    uint8_t m_partyItemOption1 = 0;
    uint8_t m_partyItemOption2 = 0;
    mutable int32_t m_sexWork = 0;  // the working copy of the sex
    int32_t m_hp = 0, m_maxHp = 0, m_sp = 0, m_maxSp = 0;
    COMPANION_STATE m_homun;
    COMPANION_STATE m_merc;
    HOMUN_VALUES m_homunValues;
    MERC_VALUES m_mercValues;
    int32_t m_fourthCompanionId = -1;
    std::array<int32_t, 6> m_charSelectFlags = {};
    std::array<int32_t, 3> m_transformIds = {-1, -1, -1};
    std::vector<ACTOR_OVERRIDE_DURATION> m_actorOverrideDurations;
    std::map<int32_t, ACHIEVEMENT_RECORD> m_achievements;
    std::vector<CTracedAchievement> m_tracedAchievements;
    std::vector<int32_t> m_ownedTitles;
    std::vector<int32_t> m_newTitles;
    // The guild storage log as its parts arrive, and the position markers
    // the map windows read.
    GuildStorageLog m_guildStorageLog;
    PositionMarkers m_positionMarkers;
    // The bank balance, and the storage's access state: two flags and a
    // counter, all 0 while no storage is open.
    int64_t m_bankBalance = 0;
    std::array<int32_t, 2> m_storageAccess = {};
    int16_t m_storageCounter = 0;
    // Set while the second storage is open: its moves take their own ids.
    uint8_t m_secondStorage = 0;
    // The storage and cart index whose move was asked last.
    int32_t m_storageMoveIndex = 0;
    int32_t m_cartMoveIndex = 0;
    // The lines a shop set-up may hold: a vending shop 3 to 13, a buying store 2 to 5.
    int32_t m_vendingRowCount = 3;
    int32_t m_buyingRowCount = 2;
    // The money as the 64-bit value packet gives it.
    int64_t m_dude64 = 0;
    // Inventory room bought beyond the first 100 places (0 to 100).
    int32_t m_extraInventorySlots = 0;
    // Where the client writes its own files (the package test's folder).
    std::string m_baseFolder = ".";
    // The point shop's cash points and free points.
    int32_t m_cashPoints = 0;
    int32_t m_freePoints = 0;
    // Whether favourite items are kept out of NPC sell lists.
    uint8_t m_favoriteProtection = 0;
    std::array<int32_t, kRandomSlotCount> m_randomSlots = {};
    std::array<std::array<int32_t, kRandomValueCount>, kRandomSlotCount> m_randomValues = {};
    bool m_firstShuffle = true;  // the first shuffle after start-up draws twice
    uint32_t m_lastPetTalkTick = 0;
    std::set<uint32_t> m_awaitedCharNames;
    std::array<int32_t, 4> m_graphicsSettings = {0, 0, 1, 1};
    uint8_t m_graphicsFlag = 1;        // set at construction, with the value beside it
    int32_t m_graphicsFlagValue = 0;
    int32_t m_startFlag = 1;           // set at construction, with the two values beside it
    std::array<int32_t, 2> m_startValues = {};
    // The party booking windows' regions and maps (from the data scripts),
    // listed bookings and search filter.
    CPartyBookingList m_partyBooking;
    // Effects drawn in their reduced form: the user's setting, and the flag
    // in force on the current map (the map type may force it on).
    int32_t m_minimalEffectsSetting = 0;
    int32_t m_minimalEffects = 0;
    // Non-zero: the view shakes when effects ask for it (game-mode message 122).
    int32_t m_shakeSwitch = 1;
    // The status-856 value of the player's own character, kept over the
    // player object's life; a new player object shows it again.
    int32_t m_status856Value = 0;
    // The cell the last map-server change named for the player.
    int32_t m_targetCellX = 0, m_targetCellY = 0;
    // The second value of the mail compose window's last request (low 16 bits).
    uint16_t m_mailComposeValue = 0;
    // The character ids whose names the chat window's links wait for.
    std::set<int32_t> m_pendingLinkNames;
    // When the equipment swap window's request last went out (ms); kept over
    // map changes, so the wait holds across game modes.
    uint32_t m_swapRequestTime = 0;
    bool m_swapRequestSent = false;
    // The equipment window's swap panel was opened by its button and stays
    // open over page changes and a closed window, until the panel is closed.
    bool m_swapPanelRemembered = false;
    // The body mode of the player's own character (status 1149), read by the
    // windows that draw the character.
    int32_t m_playerBodyMode = 0;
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
    // Transparent items by item id: how they blink (filled from the data scripts).
    std::map<int32_t, BlinkEntry> m_transparentItems;
    std::array<int32_t, 2> m_levelUpDisplay = {};

    // Options (read by LoadOptions, written by SaveOptions).
    DisplayOptions m_display;
    int32_t m_isShowWhisperWnd = 1;
    // The away reply: while on, every whisper received (but another away
    // reply) is answered once with message 941 and the text.
    int32_t m_autoReply = 0;
    std::string m_autoReplyText;
    // The greeting to friends ("(Hi) " and the text; empty: none).
    std::string m_friendGreeting;
    // The options the server keeps for the player: the equipment shown to
    // others, and three more.
    int32_t m_userOptions[4] = {};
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
    // The "/miss" switch: miss markers over the attacker of a blow that missed.
    int32_t m_bMakeMissEffect = 1;
    int32_t m_monsterSnapOn_Skill = 0;
    int32_t m_monsterSnapOn_NoSkill = 0;
    int32_t m_monsterSnap = 0;
    // Options read before the objects they belong to exist; each is handed
    // over when its object is made (the window manager, the skin manager,
    // the texture manager). The camera values go straight to the game
    // camera, the sprite divisors to the sprite loader's flags.
    uint8_t m_bCanSetChatMode = 1;  // the chat mode may be changed by key
    static constexpr const char* kDefaultSkinName = "<Basic Skin>";
    std::string m_skinName = kDefaultSkinName;
    // Sprite detail: 0 half width and height, 1 half height, else full size.
    int32_t m_spriteMode = 2;
    int32_t m_textureMode = 2;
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

private:
    StartupTables m_startupTables;
    struct LuaBridgeDeleter {
        void operator()(CLuaBridge* bridge) const;
    };
    std::unique_ptr<CLuaBridge, LuaBridgeDeleter> m_luaState;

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
