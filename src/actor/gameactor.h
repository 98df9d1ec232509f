#pragma once
// A living actor of the map (players, monsters, NPCs, companions, ground
// skills). The world indexes every actor but the local player in its actor
// list. Each concrete actor class supplies its own per-frame operation.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "3dlib/pathinfo.h"
#include "actor/hitrecord.h"
#include "actor/renderobject.h"

class CGameMode;
class CMercenaryAI;
class CImfRes;
class CMotion;
class CMsgEffect;
class UIPcGage;
struct BodyLayerFrame;
class UIChatRoomTitle;
class UIEmblemWnd;
class UIMerchantShopTitle;
class UIMonsterGage;
class UIRechargeGage;
class UITransBalloonText;
class UIWindow;
struct GROUNDSKILLSTRUCT;
struct SKILLSTRUCT;
struct ACTOR_ENTRY;
struct WalkPathRecord;
struct ACTOR_MOVE_ENTRY;
struct ActorRareParts;

// The server's clock as the client follows it.
uint32_t ServerNow();

// A command the player gives a companion (1 move to the cell, 3 attack the
// target, 7 use the skill at the level on the target, 8 on the cell); the
// companion's script reads and consumes it. Unused fields are 0.
struct AI_COMMAND {
    int32_t command = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t skillLevel = 0;
    int32_t skillId = 0;
    uint32_t targetId = 0;
};

class CGameActor : public CAbleToMakeEffect {
private:
    bool EnterState(int32_t kind, uint8_t baseAction);
    bool FollowPath(uint32_t serverNow);
    bool Slide(uint32_t now);
    void FaceAttackTarget();
    void RemoveEveryCopy(int32_t effectId);
    // The placement and motion messages.
    void PlaceOnCell(int32_t cellX, int32_t cellY);
    void OnWalkPath(const WalkPathRecord& record);
    void OnPlaceStanding(const ACTOR_ENTRY& record);
    void OnAppearStanding(ACTOR_ENTRY& record, int64_t appearanceMode);
    void OnWalk(ACTOR_MOVE_ENTRY& record, bool appearing);
    void OnSlideToCell(int32_t cellX, int32_t cellY, int32_t speed, int32_t keepFlag);
    void OnDashToCell(int32_t cellX, int32_t cellY);
    static CGameActor* FindActorById(int32_t id);
    // The status words' reactions.
    void HideAttachments();
    void ShowAttachments();
    void LeaveBodyState(int32_t bodyState);
    void EnterBodyState(int32_t bodyState, bool announce);
    void ApplyHealthWord(bool announce, bool own);
    // The hit family and its neighbours (false: not one of theirs).
    bool OnHitMessage(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3);
    void OnHit(int32_t message, HitRecord& record);
    void OnMiss(int32_t message, const HitRecord& record, CGameActor* attacker, int32_t attackerJob);
    void ShowHitEffect(int32_t effectId, CGameActor* attacker, bool second);
    void DieAfterHitsCheck();
    void OnDieAfterHits();
    void OnShowNumberMessage(int64_t value, int64_t colour, int64_t kind);
    void OnShowMiss(int64_t colour);
    void OnAttackPose();
    void SendDamageLines(const HitRecord& record);
    // The attached display objects and the windows over the actor (false:
    // not one of theirs).
    bool OnAttachmentMessage(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3);
    void ShowMarker(int32_t kind, CMsgEffect** slot, int32_t displayFlag);
    void ShowCart();
    void ShowWolf();
    void ShowFalcon();
    void HideFalcon();
    void ShowEmotion(int64_t emotion);
    void ShowBalloon(const char* text, int64_t colour);
    void ShowChatRoomTitle(int64_t record);
    void ShowShopTitle(const char* text, bool second);
    void ShowCastGauge(int64_t castTime);
    void HideCastGauge();
    void SetHpGauge(int64_t hp, int64_t maxHp, int64_t rebuild);
    void Tint(int64_t red, int64_t green, int64_t blue);
    void LevelAura(int64_t message);
    void OnAttachmentGone(CGameObject* sender);
    void ReleaseAttachedWindows();
    // Whether any window is over the actor: one test of all the pointers at
    // once, as most actors never had one and the teardown asks every time.
    bool HasWindowsOver() const {
        return (reinterpret_cast<uintptr_t>(m_balloon) | reinterpret_cast<uintptr_t>(m_chatRoomTitle) |
                reinterpret_cast<uintptr_t>(m_shopTitle) | reinterpret_cast<uintptr_t>(m_shopTitle2) |
                reinterpret_cast<uintptr_t>(m_castGauge) | reinterpret_cast<uintptr_t>(m_hpGauge) |
                reinterpret_cast<uintptr_t>(m_wordDisplayWnd)) != 0;
    }
    void LaunchOrCreate(int32_t effectId, bool viaManager);
    // Status 613 (the outfit) on or off.
    void OnOutfitStatus(bool on);
    // The caster's special motions and effects of a skill used on a target.
    void PlaySkillMotion(const SKILLSTRUCT& record, CGameActor* target, const C3dVector& aim);

protected:
    // Plays a wave at the actor, relative to the player's character; nothing
    // without a world, a player or the sound manager.
    virtual void PlayActorSound(const char* name);

public:
    // Object kinds of the appearance data that picking tells apart.
    enum : uint8_t { OBJECT_KIND_PET = 7 };

    CGameActor();
    // Lets the attached display objects and the windows over the actor go.
    ~CGameActor() override;

    int32_t GetAID() const { return m_serverId; }
    void SetAID(int32_t id) { m_serverId = id; }

    bool OnProcess() override = 0;
    // Slot 5: the pick record of the drawn layers, then the screen anchor.
    void UpdatePickRect(const PickBox& box, float screenX, float screenY) override;
    // The clip count of the motion a transformed body was last drawn with.
    void NoteClipCount(int32_t count) { m_clipCount = count; }
    int32_t GetClipCount() const { return m_clipCount; }
    // Slot 7: pets ignore actions their action file does not have.
    void UpdateMotionSpeed(int32_t action, int32_t unused, int32_t playMode) override;
    // Slot 35: the walking frame follows the distance walked.
    virtual void UpdateWalkFrame();
    // Slot 36: the frame of the current action that carries the "atk" event.
    virtual int32_t FindAttackFrame();

    // Scripted poses (the override block of the render object).
    void SetActionSequence(int32_t action0, int32_t motion0, int32_t action1, int32_t motion1, int32_t action2,
                           int32_t motion2, int32_t action3, int32_t motion3, int32_t action4, int32_t motion4,
                           int32_t running, uint32_t durationMs, int32_t loop);
    void SetActionOverride(int32_t action, int32_t startMotion, int32_t lastMotion, int32_t finalAction,
                           int32_t finalMotion, int32_t running, uint32_t durationMs, int32_t loop);
    void SetFramesPerStep(int32_t count) { m_override.framesPerStep = static_cast<uint8_t>(count); }
    // The kind of pose a scripted motion of a skill stands for.
    void SetOverrideKind(int32_t kind) { m_overrideKind = kind; }
    int32_t GetOverrideKind() const { return m_overrideKind; }
    void SetOverrideEndTime(uint32_t ms);

    // Slot 2: the actor's own messages (ActorMsgId); the rest go to the
    // effect carrier unchanged.
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // Whether effects shown on this actor are displayed: always on the
    // player's own character, otherwise not while hidden or cloaked.
    bool EffectDisplayGate() const;
    // Message 110: what a status change of the server shows on the actor
    // (status id, on value, first and second value).
    void OnStatusEffect(int64_t status, int64_t on, int64_t value1, int64_t value2);
    // Messages 37 and 38: the actor used a skill on an actor or a cell.
    void UseSkillOnTarget(const SKILLSTRUCT& record);
    void UseSkillOnGround(const GROUNDSKILLSTRUCT& record);
    // Skills whose target-effect kinds still play the whole use.
    static bool IsFullShowSkill(int32_t skillId);
    // The status words; the looks they select come with the status code.
    void SetStatusWords(int32_t bodyState, int32_t option, int32_t healthState, int32_t fromMessage);

    // The per-frame services the concrete classes call around their state
    // step; `Run` does those before the state step in order (the colour step
    // before or after the windows).
    void RunFrameServices(bool colourBeforeWindows);
    void ProcessTimers();
    // Plays the queued hits that are due, in list order.
    void DispatchPendingHits();
    void UpdateAttachedWindows();
    void UpdateHpGauge();
    // Adds each step to its colour byte (clamped to 0..255) unless the colour
    // is locked.
    void StepColour(int32_t alphaStep, int32_t redStep, int32_t greenStep, int32_t blueStep);
    void FreezeByBodyState();
    bool HasPendingHits() const { return !m_hitList.Empty(); }
    size_t GetPendingHitCount() const { return m_hitList.Count(); }
    const PendingHitList& GetPendingHits() const { return m_hitList; }
    // The hit-point gauge's value and maximum; -1 without a gauge.
    int32_t GetGaugeHp() const;
    int32_t GetGaugeMaxHp() const;
    // Message 11: turns to the target, plays the attack and queues the blows.
    void Attack(const ACTSTRUCT& record);
    // Message 88: one floating digit object per digit over the actor.
    void ShowNumber(int64_t value, int64_t colour, int32_t kind);
    // Empties the named slot that holds the object.
    void ClearDisplaySlot(const CGameObject* object);
    // The guild emblem window over the actor, on guild-war maps only; Show
    // answers 1 when it asked the game mode for the window.
    int32_t ShowEmblem();
    void HideEmblem();
    // Appends an object the game mode made to the attached list, makes this
    // actor its owner and, with a slot, keeps it there.
    void AttachDisplayObject(CMsgEffect* object, CMsgEffect** slot);
    // Tells the slot's object to finish and empties the slot.
    void DetachDisplayObject(CMsgEffect*& slot);
    const std::vector<CMsgEffect*>& GetAttachedObjects() const { return m_attachedObjects; }

    // Slot 13: the per-frame step of the state; false: the actor leaves the
    // world.
    virtual bool ProcessState();
    // Slot 14: enters a state; nothing while dead, locked or for -1.
    virtual void SetState(int32_t kind, int32_t flag);
    // Slots 15 and 16: the game mode's map of actor cells.
    virtual void AddToPositionMap();
    virtual void RemoveFromPositionMap();
    // Slot 37: the corpse the game mode leaves where the actor died (null
    // without a game mode).
    virtual CGameObject* MakeCorpse();
    // Slot 4: the sprite direction 0..7 of an angle, the sectors centred on
    // the eight directions.
    int GetDirection(float angle) override;

    // The looks the packet handlers set. Most actors keep these defaults,
    // which change nothing; player characters and NPCs take their own.
    // Slot 17: the model of a job (flag 1 for a known actor).
    virtual void InstantiateModel(int32_t job, int32_t sex, int32_t flag) {}
    // Slots 18 and 19.
    virtual void SetAppearance(const std::array<int32_t, 11>& values) {}
    virtual void SetAppearance2(const std::array<int32_t, 11>& values) {}
    // Slot 20: the job the sprites are composed for.
    virtual void SetRenderJob(int32_t job) {}
    // Slots 21 to 29.
    virtual void SetHead(int32_t head) {}
    virtual void SetWeapon(int32_t weapon, int32_t shield) {}
    virtual void Slot23(int32_t value1, int32_t value2) {}
    virtual void SetAccessoryBottom(int32_t value) {}
    virtual void SetAccessoryTop(int32_t value) {}
    virtual void SetAccessoryMid(int32_t value) {}
    virtual void SetRobe(int32_t value) {}
    virtual void Slot28(int32_t value) {}
    virtual void Slot29() {}
    // Slots 30 to 33: palettes.
    virtual void UpdateHeadPalette() {}
    virtual void UpdateBodyPalette() {}
    virtual void SetBodyPalette(int32_t value) {}
    virtual void SetHeadPalette(int32_t value) {}
    // Slot 34: weapon and shield; -1 (every bit set) for none.
    virtual int64_t GetWeapon() { return -1; }
    // Slot 38: the attack motion time in ms; 432 and above play at 1.0.
    virtual void SetAttackMotionSpeed(int32_t attackMotionTime);
    // Slots 39 to 42.
    virtual void SetBodyState(int32_t value) {}
    virtual void SetBodyState2(int32_t value1, int32_t value2) {}
    virtual void SetCostume(int32_t value1, int32_t value2) {}
    virtual void SetBodyStyle(int32_t value1, int32_t value2) {}
    // Slot 43: the scripts' radius of the NPC's place on the map (0 when the
    // call fails).
    virtual int32_t GetNpcLocationRadius();
    // Slot 44.
    virtual void SetOutfit(int32_t value) { m_outfit = value; }
    // Slots 45 to 47.
    virtual void SetGuildId(int32_t guildId) { m_guildId = guildId; }
    virtual void SetGuildInfo(int32_t guildId, int32_t emblemVersion);
    virtual int32_t GetGuildId() const { return m_guildId; }
    // Slots 48 to 51: index 0 or 1 of each pair; other indexes give null or
    // change nothing.
    virtual uint8_t* GetAppearanceRecord(int32_t index);
    virtual void SetAppearanceRecord(const uint8_t* record, int32_t index);
    virtual uint8_t* GetAppearanceRecord2(int32_t index);
    virtual void SetAppearanceRecord2(const uint8_t* record, int32_t index);
    // Slot 52: non-zero selects the second mount look of a few jobs.
    virtual int32_t GetAltMountFlag() { return 0; }
    // Slots 53 to 56.
    virtual void Slot53(int32_t value) {}
    virtual bool Slot54() { return false; }
    virtual void Slot55(int32_t value) {}
    virtual void Slot56() {}

    // The job sprites are drawn for: costumes and mounts of the option word.
    int32_t GetDisplayJob();
    // The mount mapping for a job and option word given from outside.
    static int32_t MapJobForOption(int32_t job, int32_t option);
    static bool IsMonsterJob(int32_t job);
    static bool IsPcJob(int32_t job);
    // Stores the base job of a mounted or transformed variant.
    void SetJob(int32_t job);
    int32_t GetJob() const { return m_job; }
    int32_t GetMountType();
    float GetMountHeightOffset();
    int32_t GetEffectHeightOffset();
    int32_t GetTransformId() const;
    void SetTransformId(int32_t value, int32_t kind);
    void SetTransformOverride(int32_t value);
    void RaiseTransformLevel(int32_t value);
    void SetSex(int32_t value) { m_sex = value & 1; }
    int32_t GetSex() const { return m_sex; }
    void SetPartyMember(int32_t value) { m_partyMember = value; }
    // A pet's next performance (1-4, others a plain one), played when it
    // next stands (an NPC-drawn pet reads it).
    void SetPetPerformance(int32_t value) { m_petPerformance = value; }
    void SetPickGroup(int32_t group) { m_pickGroup = group; }
    void SetGaugeInfo(uint8_t flag, int32_t value) {
        m_gaugeFlag = flag;
        m_gaugeValue = value;
    }
    // The base action of a state, full and for transformed actors.
    int32_t GetStateAction(int32_t kind);
    static int32_t GetTransformStateAction(int32_t kind);
    // False once the fade-out has ended; fades the actor meanwhile.
    bool UpdateFadeOut();
    // Fills the path from the path start time; false without a path.
    bool FindPath(int32_t sx, int32_t sy, int32_t subX, int32_t subY, int32_t dx, int32_t dy, int32_t speed);
    // Sends itself the removal of every aura and state effect.
    void RemoveStateEffects();
    // True for the world's own player.
    bool IsWorldPlayer() const;

    // The companion commands, a current and a reserved one per side (0 the
    // homunculus, 1 the mercenary); other sides are ignored (null).
    void SetAiCommand(const AI_COMMAND& command, int32_t side);
    void SetAiReservedCommand(const AI_COMMAND& command, int32_t side);
    AI_COMMAND* GetAiCommand(int32_t side);
    AI_COMMAND* GetAiReservedCommand(int32_t side);
    // The script host of the companion the actor is (made on first use by
    // the actor's frame); the "has" tests ask for a loaded script.
    CMercenaryAI* GetAiHost(int32_t side) const;
    CMercenaryAI* MakeAiHost(int32_t side);
    void DropAiHost(int32_t side);
    bool HasHomunAi() const;
    bool HasMercAi() const;

    // Effects the actor wears by its level, status and job.
    // Calls ShowHatEffect on the player character of the id (this actor for
    // its own id); null when there is none.
    CGameActor* ShowHatEffectOf(int32_t actorId, int32_t hatId, int32_t on);
    // The aura of an actor at its job group's maximum base level.
    void UpdateMaxLevelAura();
    void ShowPropertyAura(int32_t kind, int32_t value);
    // The kind of the property aura last shown (0: none yet).
    int32_t GetPropertyAuraKind() const;
    // One elemental ball per index (0 to 4): on 1 shows the kind's ball.
    void UpdateTetraBall(int32_t index, int32_t on, int32_t kind);
    // The kind of the ball shown at the index (0: none, or no such index).
    int32_t GetTetraBall(int32_t index) const;
    // Effect 160 over a member of the player's party while the world shows
    // party markers.
    void ShowPartyMarker(int32_t accountId);
    // The projectile of the monster jobs that attack from afar.
    void LaunchRangedAttack(int32_t targetId, float speed);
    // The low 32 bits of the instant value of the key (0 when unset).
    int32_t GetInstantValue(int32_t key) const { return static_cast<int32_t>(m_instantVar.GetValue(key)); }

    // Drawing helpers shared with the composing renderers of the subclasses.
    void ApplyPulseScale(float& scale) const;
    void ApplyScalePulses(float& scale) const;
    void SpinOffset(int32_t mode, float x, float y, float& outX, float& outY) const;
    uint16_t GetFloatOffset();

    static constexpr int32_t kTransformSlots = 4;
    static constexpr size_t kAppearanceRecordSize = 24;

    // Object kinds whose stand and walk records name an owner.
    static bool HasOwnerRecord(uint8_t objectKind) { return objectKind >= 8 && objectKind <= 10; }

    // First among the actor's own members, right after the effect carrier's:
    // what the teardown reads and frees (see the render object), so that a
    // removal touches a few lines of an actor that has gone cold.
    // The parts few actors use (companion commands and script hosts,
    // appearance records, elemental balls, property aura): null until one
    // is first written, so most actors never allocate or free it.
    std::unique_ptr<ActorRareParts> m_rareParts;
    // The display objects over the actor (the world owns them).
    std::vector<CMsgEffect*> m_attachedObjects;
    // The windows over the actor (the window manager owns them).
    UITransBalloonText* m_balloon = nullptr;
    UIChatRoomTitle* m_chatRoomTitle = nullptr;
    UIMerchantShopTitle* m_shopTitle = nullptr;
    UIMerchantShopTitle* m_shopTitle2 = nullptr;
    UIRechargeGage* m_castGauge = nullptr;
    UIMonsterGage* m_hpGauge = nullptr;
    UIWindow* m_wordDisplayWnd = nullptr;
    // The game mode lists it too (its list of windows over actors).
    UIEmblemWnd* m_emblemWnd = nullptr;
    // The hit list before the path: the path's own numbers come after its
    // cells, so that every pointer the teardown reads (up to the path's
    // cells) lies within three cache lines.
    PendingHitList m_hitList;  // hits still to be shown
    CPathInfo m_path;

    int32_t m_serverCellX = 0;
    int32_t m_serverCellY = 0;
    int32_t m_walkSpeed = 150;  // ms per cell
    int32_t m_head = 0;
    int32_t m_ownerId = 0;
    int32_t m_subStateStarted = 0;
    int32_t m_stateLock = 0;
    int32_t m_overrideKind = 0;
    uint32_t m_pathStartTime = 0;
    int32_t m_pathStep = -1;
    uint32_t m_lastUpdateTime = 0;
    uint32_t m_lastUpdateServerTime = 0;
    int32_t m_attackTargetId = 0;
    uint32_t m_freezeEndTime = 0;
    uint32_t m_petTalkTime = 0;
    uint32_t m_castEndTime = 0;
    uint32_t m_castBeginTime = 0;
    float m_hitPointX = 0.0f;
    float m_hitPointZ = 0.0f;
    uint32_t m_fadeOutEndTime = 0;
    int32_t m_dieAfterHits = 0;
    int32_t m_lastPlayerDamage = 0;
    int32_t m_missCount = 0;
    int32_t m_pendingEffect = 0;  // effect 131 at the next attack
    int32_t m_sightCounter = 3600;  // frames since the last sight glow
    int32_t m_cartType = 0;
    // The named slots among the display objects over the actor.
    CMsgEffect* m_cartSlot = nullptr;
    CMsgEffect* m_falconSlot = nullptr;
    CMsgEffect* m_markerA = nullptr;
    CMsgEffect* m_markerB = nullptr;
    CMsgEffect* m_curseSlot = nullptr;
    CMsgEffect* m_sleepSlot = nullptr;
    CMsgEffect* m_stunSlot = nullptr;
    CMsgEffect* m_markerC = nullptr;
    CMsgEffect* m_markerD = nullptr;
    CMsgEffect* m_markerE = nullptr;
    CMsgEffect* m_specialEmotionSlot = nullptr;
    CMsgEffect* m_cursorSlot = nullptr;
    CMsgEffect* m_markerF = nullptr;
    // The chat balloon's time and size.
    uint32_t m_balloonTime = 0;
    int32_t m_balloonWidth = 0;
    int32_t m_balloonHeight = 0;
    // Set when the server started the player's own cast gauge: its end is
    // reported with packet 0x02F1.
    int32_t m_castNotify = 0;
    uint8_t m_savedColor[4] = {};  // alpha, red, green, blue before the first tint; all 0: none
    uint8_t m_tintColor[4] = {};   // 255, red, green, blue of the last tint
    int32_t m_dashFlag = 0;
    int16_t m_baseLevel = 0;      // the job state value of the appearance packets
    int16_t m_balloonStyle = 0;   // the appearance packets' balloon style
    int32_t m_sex = 0;
    int32_t m_optionWord = 0;
    int32_t m_bodyState = 0;
    int32_t m_healthState = 0;
    int32_t m_outfit = 0;
    int32_t m_extraLookValue = 0;  // look type 9 of the wide look-change packet
    int32_t m_partyMember = 0;
    int32_t m_gaugeValue = 0;
    int32_t m_auraPending = 0;
    int32_t m_transformIds[kTransformSlots] = {-1, -1, -1, -1};
    int32_t m_transformLevel = 0;
    int32_t m_specialCostume = 0;
    int32_t m_status672 = 0;  // 1 while status 672 is on (the game mode reads it)
    // The type byte of the appearance data (0 player characters, 7 pets);
    // actors the client makes itself keep the kind 4 they start with.
    uint8_t m_objectType = 4;
    // What the name balloon shows: 1 hides the name on player-fight and
    // guild-war maps; the extra byte of a monster's name lines; the clan the
    // actor belongs to (byte set) with its id.
    uint8_t m_nameHidden = 0;
    uint8_t m_extraNameByte = 0;
    uint8_t m_clanMember = 0;
    int32_t m_clanId = 0;
    int32_t m_petPerformance = 0;
    WorldId m_gid{m_worldPlace};  // character id of a player character
    int32_t m_job = 0;
    int32_t m_guildId = 0;
    int32_t m_pickGroup = 0;
    uint8_t m_pickDisabled = 0;  // 1: no pick record
    uint8_t m_slideFlag = 0;     // walking keeps the facing and the walking frame
    int16_t m_fontNumber = 0;
    float m_distanceWalked = 0.0f;
    float m_attackFrame = -1.0f;
    uint8_t m_team = 0;       // battleground team
    uint8_t m_largeBody = 0;  // 1: a large monster (its edge is farther out)
    // The byte-wide members together (a byte between wider members would
    // cost a padded word each).
    // Non-zero: the classic effects this actor carries are drawn whatever
    // the draw test of their primitives says.
    uint8_t m_effectsExempt = 0;
    uint8_t m_gaugeFlag = 0;
    uint8_t m_auraShown = 0;
    // Set for the player-shaped figures that only stand and show a look; the
    // replay recorder writes them in the figure layout.
    bool m_isFigure = false;

private:
    int32_t m_clipCount = 0;
    // Makes the block of rare parts on first use.
    ActorRareParts& RareParts();
};

// The nine sprite layers of a player character, each an action file and a
// sprite file (the garment that is not worn as headgear is drawn from its id).
enum class PcLayer : int32_t {
    Body = 0,
    Head = 1,
    AccessoryBottom = 2,
    AccessoryTop = 3,
    AccessoryMid = 4,
    Weapon = 5,
    WeaponGlow = 6,
    Shield = 7,
    HelmRobe = 8,
};

// A player-shaped character: other players, the local player and the copies
// that share its looks, assembled from nine sprite layers.
class CPc : public CGameActor {
public:
    static constexpr int32_t kLayerCount = 9;
    // The layer number of a slot that draws nothing.
    static constexpr int32_t kNoLayer = 9;
    static constexpr size_t kEventTextSize = 128;
    using LayerNames = std::array<std::string, kLayerCount>;

    CPc();
    // Releases every layer resource and lets the gauge window go.
    ~CPc() override;

    // ---- Frame, messages and states ----
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    bool ProcessState() override;
    void SetState(int32_t kind, int32_t flag) override;
    // The first action of a state for an untransformed character: 32 the
    // battle stance after standing up from an attack, 16 sitting, the
    // special poses of 7 and 8 by display job; 0 for the kinds the base
    // actor chooses.
    int32_t GetStateAction(int32_t kind);

    // ---- Drawing ----
    void Render(const C3dMatrix& viewMatrix) override;
    // The layered draw: one body-layer pass with the two draw mode values.
    void RenderLayers(const C3dMatrix& viewMatrix, int32_t drawMode, uint8_t drawSubMode);
    // The body layer alone.
    void RenderBodyOnly(const C3dMatrix& viewMatrix);
    // One draw's step of a footprint trail (kind 1: the option mark, one
    // footprint every 12 draws; kind 2: the render flag mark, every 7),
    // turned toward where the character walked since the last footprint.
    void LeaveFootprints(int32_t kind);
    // The layer drawn at a priority slot (8 down to 0) of a facing and frame;
    // kNoLayer for nothing.
    static int32_t GetLayerForPriority(const CImfRes* imf, int32_t slot, int32_t baseAction, int32_t action,
                                       int32_t motion);
    static bool IsHeadLayer(int32_t layer) { return layer == 1; }
    // Actions that show the weapon, shield and glow layers.
    static bool IsWeaponDrawAction(int32_t action) {
        return (action >= 32 && action <= 39) || (action >= 80 && action <= 95);
    }
    // The garment in its pass (0 before the layers, 1 after the body) when
    // the scripts put it there.
    void RenderRobe(int32_t pass, BodyLayerFrame& frame);
    // A transformed character's single body sprite.
    void RenderTransformedBody(BodyLayerFrame& frame);
    // The motion a layer shows at the current action and motion: on the
    // special mounts another action of the same file (its number in
    // `substituteAction`, `overridden` set); null when the file lacks it.
    const CMotion* GetSpecialMotion(int32_t layer, const CActRes& act, int32_t& substituteAction, int32_t motion,
                                    bool& overridden);
    // Whether the character rides: its alternate form or a mount bit of its
    // option word.
    bool IsRiding() const;
    // A headgear placed as on the unmounted body while riding, and the
    // vertical offset that body's attach point gives it.
    bool IsHeadgearIgnoringRiding(int32_t layer);
    int32_t GetRidingHeadgearOffset(const CMotion& headgearMotion);
    // Depth nudges that keep headgears before the hair.
    void GetLayerDepthBias(int32_t layer, LayerQuad& quad, float depth, float secondDepth) const;
    void OffsetHeadgearDepth(int32_t layer, LayerQuad& quad, float depth, float secondDepth) const;
    // The render flags' effects on one layer quad (afterimages, rings,
    // shaking and the rest); may change the draw flags.
    void ApplyLayerEffects(LayerQuad& quad, const CSprClip& clip, int32_t layer, const LayerBox& box,
                           float offsetH, const uint32_t* palette, uint32_t& drawFlags);
    // The motion event text a layer names this frame (played by the frame
    // update); an empty text keeps the previous one.
    void SetEventText(const std::string& text);

    // ---- Looks ----
    void SetAppearance(const std::array<int32_t, 11>& values) override;
    void SetAppearance2(const std::array<int32_t, 11>& values) override;
    void SetRenderJob(int32_t displayJob) override;
    void SetHead(int32_t head) override;
    void SetWeaponByType(int32_t type, int32_t leftHand);
    void SetWeapon(int32_t weapon, int32_t leftHand) override;
    void SetAccessoryBottom(int32_t viewId) override;
    void SetAccessoryTop(int32_t viewId) override;
    void SetAccessoryMid(int32_t viewId) override;
    void SetShield(int32_t shieldView);
    void UpdateImf();
    void UpdateHeadPalette() override;
    void UpdateBodyPalette() override;
    void SetBodyPalette(int32_t palette) override;
    void SetHeadPalette(int32_t palette) override;
    int64_t GetWeapon() override;
    void SetAttackMotionSpeed(int32_t attackMotionTime) override;
    void SetBodyState(int32_t value) override;
    void SetBodyState2(int32_t value1, int32_t value2) override;
    // The costume slot carries the garment.
    void SetCostume(int32_t garmentId, int32_t keep) override { SetGarment(garmentId, static_cast<uint8_t>(keep)); }
    void SetGarment(int32_t garmentId, uint8_t keep);
    void SetBodyStyle(int32_t bodyStyle, int32_t reload) override;
    void SetAltForm(int32_t flag);
    int32_t GetMountVariant() const { return m_mountVariant; }
    void SetMountVariant(int32_t value) { m_mountVariant = value; }
    uint8_t GetSkipArrowFlag() const { return m_skipArrow; }
    void SetSkipArrowFlag(uint8_t value) { m_skipArrow = value; }
    void RefreshMidHeadgear();
    // The weapon type of two weapons held at once.
    static int32_t GetDualWieldType(int32_t right, int32_t left);
    // The weapon type the display job draws a type with.
    int32_t AdjustWeaponType(int32_t type);

    // ---- Layers ----
    void SetLayerAct(int32_t index, const std::string& fileName);
    void SetLayerSpr(int32_t index, const std::string& fileName);
    void SetLayerActs(const LayerNames& names);
    void SetLayerSprs(const LayerNames& names);
    void GetLayerActNames(LayerNames& out) const;
    void GetLayerSprNames(LayerNames& out) const;
    CActRes* GetLayerAct(int32_t index) const;
    CSprRes* GetLayerSpr(int32_t index) const;
    const std::string& GetImfName() const { return m_imfName; }
    const std::string& GetHeadPaletteName() const { return m_headPaletteName; }
    const std::string& GetEventText() const { return m_eventText; }
    // Plays the sound the body layer's motion left (if any) and clears the
    // request.
    void PlayPendingMotionSound();

    // The hat's effect of the scripts' choice, or the hat id's own effect
    // of the effect manager.
    void ShowHatEffect(int32_t hatId, int32_t on);
    // Slot 53: the body mode (0, 1 or 2) that messages 105 and 106 start
    // and end the look of.
    void Slot53(int32_t value) override { m_bodyMode = value; }

    // Bit 0x10 of these words shows the effect 254 of hats.
    int32_t m_effectVisibility = 0;
    int32_t m_effectMask = 0;
    int32_t m_bodyMode = 0;
    uint8_t m_status982 = 0;  // 1 while status 982 is on for a Doram character

    CMsgEffect* m_transformBubble = nullptr;
    std::string m_imfName;
    int32_t m_bodyStateValue = 0;
    int32_t m_bodyState2Value = 0;
    int32_t m_headDirection = 0;  // 0 straight, 1 and 2 turned
    int32_t m_headPalette = 0;
    int32_t m_weapon = 0;    // item id, or a weapon view type when small
    int32_t m_leftHand = 0;  // a shield or a second weapon
    int32_t m_accessoryBottom = 0;
    int32_t m_accessoryTop = 0;
    int32_t m_accessoryMid = 0;
    int32_t m_shieldView = 0;
    int32_t m_singleSprite = 0;  // non-zero: drawn as one sprite
    std::string m_headPaletteName;
    UIPcGage* m_pcGauge = nullptr;
    int32_t m_rank = 0;
    int32_t m_rankCount = 0;
    int32_t m_garmentId = -1;
    int32_t m_extendedEntryValue = 0;
    int32_t m_bodyStyle = 0;       // 0: the ordinary body
    int32_t m_appearanceJob = 0;   // the job as the looks were given
    uint8_t m_secondProjectile = 0;
    uint8_t m_helmRobe = 0;        // the garment is worn as headgear (layer 8)
    int32_t m_mountVariant = 0;    // 2: the armour form of the mado gear
    uint8_t m_skipArrow = 0;
    int32_t m_altForm = 0;         // alternate-form flag
    // Per-frame draw state that persists: the pulse counter, the weapon
    // copy toggle, the rise and descent counters.
    uint8_t m_pulseCounter = 0;
    uint8_t m_weaponToggle = 0;
    int32_t m_riseCounter = 0;
    uint8_t m_descentCounter = 0;
    uint8_t m_eventFlag = 0;
    // The footprint trails: the draw counter, the position of the last
    // footprint, and the alternating accessory's counter (0..39) that the
    // second trail follows.
    int32_t m_footprintStep = 0;
    C3dVector m_footprintPos{};
    uint8_t m_accessoryCycle = 0;

private:
    // The first eight values of both appearance lists: the job, the sex, the
    // head, the weapon and left hand, and the three accessories.
    void TakeLeadingLooks(const std::array<int32_t, 11>& values);
    // The operator appearance's file of a layer; null: the given name.
    const char* OperatorLayerFile(int32_t index, bool action) const;
    // The job number the weapon, glow and shield builders take.
    int32_t WeaponBuilderJob();
    void LoadLayerPair(int32_t index, const std::string& actName, const std::string& sprName);

    std::array<CSprRes*, kLayerCount> m_layerSprs{};
    std::array<CActRes*, kLayerCount> m_layerActs{};
    std::string m_eventText;
};

// The local player: the input and the windows give it orders through its
// messages; it walks toward the order's target one request at a time and
// makes the request when in range, and walks locally shortly after it asks
// the server to move.
class CPlayer : public CPc {
public:
    // Orders.
    enum : int32_t {
        ORDER_NONE = 0,
        ORDER_ATTACK = 1,
        ORDER_PICKUP = 2,
        ORDER_SKILL_ON_ACTOR = 3,
        ORDER_SKILL_ON_GROUND = 4,
        ORDER_ATTACK_SLOW = 5,
        ORDER_SKILL_OBJECT = 6,
    };
    // Time the timers start in the past, so the first attack and chase move
    // are not held back; the least time between two attack requests.
    static constexpr uint32_t kAttackInterval = 1200;
    // The least time between two move requests.
    static constexpr uint32_t kMoveRequestInterval = 350;

    CPlayer();
    ~CPlayer() override;

    // Set-up when the world makes the player: stands on the client data's
    // start cell facing its start direction, with the player's own ids, its
    // looks and the player mark, and tells the server whether effects are drawn (the mode
    // is the one whose world makes the player; null: ids only).
    void Init(CGameMode* mode);
    // Rebuilds the player's own status visuals after its status words changed.
    void RefreshStatusDisplay();

    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    void SetState(int32_t kind, int32_t flag) override;
    // The player never enters the game mode's map of actor cells.
    void AddToPositionMap() override {}
    void RemoveFromPositionMap() override {}

    // Once a frame: walks toward the order's target or makes its request.
    void ProcessOrder();
    // A world distance less the target's edge (never below 0).
    float GetEdgeDistance(CGameActor* target, float distance);
    // Moves an approach cell by the target's radius, on the side of the
    // player the target is.
    void AdjustApproachCell(CGameActor* target, float x, float z, int32_t& cellY, int32_t& cellX);
    // The bubble of the player's transformation (wanted while the id is
    // above 0), by the characters' rule.
    void ShowTransformBubble(int32_t transformId);

    // The status icons (effect 164) started for the player: at set-up, when
    // the hidden windows show again, and when status 152 applies. Null when
    // it is not attached to this object any more.
    CTevEffect* GetStatusIconEffect() const;
    // Starts the status icons on the player and keeps them as its icon effect.
    CTevEffect* LaunchStatusIconEffect();
    // Only compared, never followed: the world may have deleted it.
    CTevEffect* m_statusIconEffect = nullptr;

    // The cell of a local move (-1: none).
    int32_t m_localMoveX = -1;
    int32_t m_localMoveY = -1;
    uint32_t m_lastAttackTime = 0;
    uint32_t m_localMoveTime = 0;
    int32_t m_order = ORDER_NONE;
    int32_t m_localMovePending = 0;
    // 0 keeps attacking; other values until the button is released (2: the
    // order ends with the next request).
    int32_t m_attackMode = 0;
    int32_t m_attackSent = 0;
    int32_t m_deferredMove = 0;
    uint32_t m_orderTarget = 0;
    int32_t m_attackCount = 0;
    uint32_t m_lastChaseTime = 0;
    uint32_t m_lastMoveRequestTime = 0;
    int32_t m_skillId = 0;
    int32_t m_skillLevel = 0;
    int32_t m_groundX = 0;
    int32_t m_groundY = 0;
    int32_t m_deferredX = -1;
    int32_t m_deferredY = -1;
    uint32_t m_localPathServerTime = 0;
    // Non-zero while the player controls a companion (skills of the player
    // are then refused).
    int32_t m_companionControl = 0;
    // Non-zero refuses every change to the equipment swap set. Nothing the
    // server sends sets it yet.
    int32_t m_swapLock = 0;

private:
    void TurnToCell(int32_t cellX, int32_t cellY);
    void RequestMove(int32_t cellX, int32_t cellY);
    void WalkToward(int32_t cellX, int32_t cellY);
    // Walks toward an approach cell moved by the target's radius.
    void WalkTowardTarget(CGameActor* target, int32_t cellX, int32_t cellY);
    void RequestGroundSkill();
    void OnLocalPath(const int32_t* record);
    void ProcessAttackOrder();
    void ProcessPickupOrder();
    void ProcessSkillOrder();
    void ProcessGroundSkillOrder();
    void ProcessSkillObjectOrder();
    // The attack step shared by the attack and skill-object orders (in range).
    void AttackInRange();
    bool IsBlocked() const;
};
