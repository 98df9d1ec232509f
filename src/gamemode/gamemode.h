#pragma once
// The game mode: one map with its world, camera and game windows. It enters
// the map, then runs frames (server packets, input, managers, the world and
// the camera, drawing, windows) until the program quits or switches mode, and
// keeps the per-map state that the packet handlers, the input and the windows
// share.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/mode.h"
#include "clientdata/servicerecords.h"
#include "gamemode/chatguard.h"
#include "gamemode/chatroominfo.h"
#include "gamemode/gamemoderecords.h"

struct ActorPickEntry;
class CBarterItemInfo;
class CExpandedBarterItemInfo;
class CActorNameCard;
class CActorNameCardHolder;
class CGameActor;
class CGameObject;
class CMousePointer;
class CMsgEffect;
class CRenderObject;
class CReplayMgr;
struct C3dVector;
class CView;
class CWorld;
class UINameBalloonText;
class UITransBalloonText;
class UIWindow;
struct DragState;
using DRAG_INFO = DragState;
struct ITEM_RECORD;
struct MiniMapMark;
struct ZoneChangeArgs;

// One icon of the status icon list: its id and four values.
struct GameStatusIcon {
    int32_t id = 0;
    int32_t values[4] = {};
};

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    // Message 9 answers a pointer to the current world file name (std::string).
    enum : int32_t { MSG_GET_WORLD_NAME = 9 };
    // Message 11 whispers the last chat text to the named player (value 1:
    // the name); message 30 raises a stat (kind, amount).
    enum : int32_t { MSG_WHISPER = 11, MSG_RAISE_STAT = 30 };
    // Messages 12 and 13: an actor's cell (actor id, cell x, cell y) is
    // stored in the position table, or the actor leaves it.
    enum : int32_t { MSG_PLACE_ACTOR = 12, MSG_REMOVE_ACTOR = 13 };
    // Message 33: an emotion id of 93 or above, the game mode's own.
    enum : int32_t { MSG_OWN_EMOTION = 33 };
    // Message 122: a shake of the view (value 1: the duration code).
    enum : int32_t { MSG_SHAKE_VIEW = 122 };

    // The longest world file name the mode keeps (with its terminator), and
    // the mini-map picture name's.
    static constexpr size_t kWorldNameSize = 40;
    static constexpr size_t kMiniMapImageSize = 60;

    int Run() override;
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
    void OnChangeState(int32_t) override {}

    // The input pass: the windows take the mouse (once a frame), the camera
    // control, then the world: the object under the pointer, clicks on
    // actors, items, ground skills and the ground, companion commands and
    // the target marker.
    void ProcessInput();
    // Input result codes: 0 nothing of interest under the pointer, 1 an
    // object took the input, 2 pass-through, -1 used by a window selection.
    int32_t ProcessMouseTarget(int32_t result, const ActorPickEntry* pick);
    int32_t ProcessPick(const ActorPickEntry* pick, int32_t result);
    void ProcessAttackTarget(int32_t& result, const ActorPickEntry* pick, CGameActor* actor);
    void ProcessPlayerTarget(int32_t& result, const ActorPickEntry* pick, CGameActor* actor);
    // Attacks or aims the pending skill at an actor chosen in a window.
    void ActOnActorId(uint32_t id);
    int32_t ProcessGroundClick(int32_t result);
    void UpdateTargetMarker();
    // The right button turns, tilts and zooms the camera.
    void ProcessCameraInput();
    // The small windows that follow the input: the name windows, the timed
    // notice balloons, the skill-targeting banners and the player's gauge.
    void UpdateOverlayWindows();
    // The models and wall faces between the camera and the player become
    // see-through for this frame.
    void MarkOccludingObjects();
    // The popup menu of commands for the actor under the pointer (flag 0: a
    // plain right-button release; anything else opens nothing).
    void OnRightClickActor(const ActorPickEntry* pick, int32_t flag);
    // The attribute cell under the mouse pointer; false (outputs untouched)
    // when the pointer is over no cell or there is no camera or renderer.
    bool GetMouseCell(int32_t& cellX, int32_t& cellY) const;
    // ---- Name balloons ----
    // The hover balloon: the name of the actor or ground item under the
    // pointer (0: none); a new id shows at its second call.
    void ShowActorName(uint32_t actorId);
    // Makes the balloon of the member when missing, in the current style.
    UINameBalloonText* EnsureNameBalloon(UINameBalloonText*& balloon);
    // The hover balloon filled for an actor, and the target balloon.
    void FillActorNameBalloon(CGameActor& actor);
    void ShowTargetName(CGameActor& actor);
    // Puts a balloon beside the object on the screen, within the screen.
    void PlaceNameBalloon(UINameBalloonText& balloon, const CRenderObject& object);
    // Frames run, world steps of the last frame and frames drawn.
    uint32_t GetFrameCount() const { return m_frameCounter; }
    int32_t GetLastWorldSteps() const { return m_lastWorldSteps; }
    uint32_t GetDrawCount() const { return m_drawCount; }

    // ---- Packets ----
    // Takes the server's packets for at most a third of a frame and hands
    // each to the code of its id.
    void ProcessPackets();
    // One packet (its bytes from the id on) by the packet id table.
    virtual void DispatchPacket(uint16_t id, std::span<const uint8_t> packet);
    // The map-time request 0x0360; unless forced only 12 s after the last.
    void SendTickRequest(bool force);
    intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                     intptr_t value4 = 0) override;
    const std::string& GetWorldName() const { return m_worldName; }
    void SetWorldName(const std::string& name) { m_worldName = name; }

    // The centre of an attribute cell of the current world's attribute map in
    // world x and z (0, 0 without one).
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const;
    // The attribute cell under world x and z (0, 0 without an attribute map).
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const;
    // The attribute cell under world x and z and the place inside it in
    // sixteenths (0..15, 8 the centre); all 0 without an attribute map.
    void WorldToCellSub(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX, int32_t& subY) const;
    // The attribute cell of the player's position (0, 0 without a player).
    void GetPlayerCell(int32_t& cellX, int32_t& cellY) const;
    // The camera's rotation around the vertical axis in degrees (0 without a view).
    float GetCameraRotation() const;

    // The projectiles of monsters that attack from afar: an arrow from a
    // point at an actor, and the plant attack played at its target. They
    // wait here for the projectile objects that fly them.
    struct RangedShot {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        int32_t targetId = 0;
        float speed = 0.0f;  // arrows
        int32_t job = 0;     // the plant attack's source job
        float delay = 0.0f;  // the plant attack's delay
    };
    // An arrow from a point at an actor (nothing for target 0; delay in
    // frames; the source job picks the projectile's sprite).
    virtual void LaunchArrow(const C3dVector& from, int32_t targetId, float delay, int32_t sourceJob);
    // The plant attack played at its target.
    virtual void LaunchMandraAttackEffect(int32_t targetId, int32_t sourceJob, float delay);

    // The actor of an NPC class: one drawn like a player character for a
    // player job, a 3D model actor when the class's sprite name is a ".gr2"
    // model, otherwise a sprite NPC. The caller adds it to the world.
    std::unique_ptr<CGameActor> NewNpcActor(int32_t classId);
    // What stays of a dead 3D model actor: its model, placed and turned as
    // the actor was, added to the world's objects; null without a world.
    CGameObject* MakeGrannyCorpse(float x, float y, float z, float rotation, const std::string& modelName);

    // The cells of the actors as the actors report them (messages 12 and 13).
    bool GetActorCell(int32_t actorId, int32_t& cellX, int32_t& cellY) const;

    // Makes the one walking-destination marker, keeps it and puts it into
    // the world's object list.
    void MakeMousePointer();
    // Shows the marker at world x and z (value non-zero: red).
    void MoveMousePointer(float x, float z, int32_t value);
    // A still copy of a look, added to the world at a point; null without a
    // world.
    CRenderObject* MakeCorpse(float x, float y, float z, const std::string& actName, const std::string& sprName,
                              int32_t action, int32_t motion, int32_t direction);
    // An attached sprite by its sprite number (unknown numbers: the plain
    // message sprite, kind 0); flag 0 keeps it hidden.
    virtual CMsgEffect* CreateMsgEffect(int32_t spriteNumber, const C3dVector& pos, int32_t actorId, uint8_t flag);
    // The effects and sound of an item the actor used.
    void PlayItemUseEffect(int32_t itemId, int32_t actorId);
    // The card (74) and identify (73) lists made again from a list packet
    // (length at 2, int16 inventory indexes from 4); the card list also
    // learns the card of the last card request.
    void FillCardCandidates(std::span<const uint8_t> buffer);
    void FillIdentifyCandidates(std::span<const uint8_t> buffer);
    // The windows over an actor: its guild emblem and its word display.
    // The emblem data is two int32: the guild id and the emblem version.
    void MakeEmblemWnd(CGameActor* actor, const void* emblemData);
    void MakeWordDisplayWnd(CGameActor* actor);

    // The name the name cards keep for an actor id (empty when none).
    void GetActorName(int32_t actorId, std::string& name);
    void SetActorName(int32_t actorId, const std::string& name);
    // The name card of an id (the shared empty card until the server's reply
    // arrives; the id is then asked for at a later frame).
    const CActorNameCard& GetActorNameCard(int32_t actorId);
    CActorNameCardHolder& GetNameCards() { return *m_nameCards; }

    // The display objects over actors, each added to the world (null
    // without a world).
    virtual CMsgEffect* MakeEmotionEffect(int32_t emotion, const C3dVector& pos, int32_t ownerId);
    // The floating message sprite (kind 13) with its value (the colour of a
    // miss marker).
    virtual CMsgEffect* MakeMsgEffect(const C3dVector& pos, uint32_t value, int32_t ownerId);
    // Puts an object into the world's object list (the world owns it); null
    // without a world.
    CGameObject* AddGameObject(std::unique_ptr<CGameObject> object);

    // Shows a content window: 5 tip number value in the tip box (315), 6 the
    // quest window (321, message 23), 7 the attendance window (328, message
    // 34). Nothing when the window cannot be made.
    void ShowContentWindow(int32_t kind, int32_t value);

    // The per-map reset of every map entry (also a warp inside the map).
    void LoadMap();
    // The map server learns the blocked whisper names again: the block
    // command runs for each name in order.
    void RerunWhisperBlocks(const std::set<std::string>& names);

    // ---- Map-server change and the map's rule flags ----
    // Leaves the current map server for the one the arguments name.
    void ChangeZoneServer(const ZoneChangeArgs& args);
    void RecvZoneChangeByHost(std::span<const uint8_t> packet);
    // 0x0091: a map change on the same map server (the same map: a warp in place).
    void RecvMapChange(std::span<const uint8_t> packet);
    void RecvMapChangeAccepted(std::span<const uint8_t> packet);
    void RecvDisconnectReason(std::span<const uint8_t> packet);
    void RecvMapPropertyFlags(std::span<const uint8_t> packet);
    // 0x01D6: the map's type (player fights, guild war ...) and the effects
    // kept small on such maps.
    void RecvMapType(std::span<const uint8_t> packet);
    // The airplane's map changes: on this map server (0x0A4B, handed on as a
    // 0x0091) and to another (0x0A4C).
    void RecvAirplaneMapChange(const std::string& name, int32_t x, int32_t y);
    void RecvAirplaneZoneChange(const std::string& name, int32_t x, int32_t y, uint32_t address, int32_t port);

    // ---- The player's character numbers ----
    // 0x00B0 one parameter (speed, HP and SP, levels, stats, weight ...),
    // 0x00BC the answer to a stat raise, 0x00BD the whole status list.
    void RecvStatusParam(std::span<const uint8_t> packet);
    void RecvStatusRaiseResult(std::span<const uint8_t> packet);
    void RecvStatusInfo(std::span<const uint8_t> packet);
    // A base or job level reached: the effects, sound and windows.
    void BaseLevelUp(int32_t level);
    void JobLevelUp(int32_t level);
    // 0x07FE the server's music, 0x0294 a book opened at a page.
    void RecvPlayBGM(std::span<const uint8_t> packet);
    void RecvOpenBook(std::span<const uint8_t> packet);
    // The pet's talk and emotion of a situation (2 low HP, 6 level up ...);
    // the pet's actor when it is in view.
    void PetTalk(int32_t situation);
    CGameActor* GetPetActor();
    // Server ticks answered in this game mode (the first sets the server
    // time, later ones adjust it), whether one arrived, and the map-server
    // change under way (0x0093 clears it) with its time and whether the new
    // server was reached.
    int32_t m_tickReplyCount = 0;
    int32_t m_tickReceived = 0;
    int32_t m_zoneChangePending = 0;
    uint32_t m_zoneChangeTime = 0;
    int32_t m_connected = 1;

    // ---- Actors in view ----
    // Appearance packets of every generation: an actor standing, coming into
    // existence, or walking into view; the actor is made when the world has
    // none of the id.
    void RecvActorStand(std::span<const uint8_t> packet);
    void RecvActorSpawn(std::span<const uint8_t> packet);
    void RecvActorMove(std::span<const uint8_t> packet);
    // Removal, position and look packets.
    void RecvActorVanish(std::span<const uint8_t> packet);
    void RecvActorRemove(std::span<const uint8_t> packet);
    void RecvObjectsRemove(std::span<const uint8_t> packet);
    void RecvActorPositionFix(std::span<const uint8_t> packet);
    void RecvLookChange(std::span<const uint8_t> packet);
    void RecvTitleChangeResult(std::span<const uint8_t> packet);
    void RecvNameCard(std::span<const uint8_t> packet);
    void RecvPositionName(std::span<const uint8_t> packet);
    // The older NPC-only stand packet and the player-shaped figures.
    void RecvNpcStand(std::span<const uint8_t> packet);
    void RecvPcFigure(std::span<const uint8_t> packet);
    // An actor's HP gauge, the tracked actor's HP and SP, the shop title
    // closed, two actors locked together, a motion hold and a speech balloon.
    void RecvActorHpGauge(std::span<const uint8_t> packet);
    void RecvActorHpGaugeStep(std::span<const uint8_t> packet);
    void RecvTrackedActorStats(std::span<const uint8_t> packet);
    void RecvTrackedActorStat(std::span<const uint8_t> packet);
    void RecvCloseShopTitle(std::span<const uint8_t> packet);
    void RecvActorLock(std::span<const uint8_t> packet);
    void RecvActorDelay(std::span<const uint8_t> packet);
    void RecvActorBalloonText(std::span<const uint8_t> packet);
    // Ground items lying in view or falling to the ground.
    void RecvGroundItemEntry(std::span<const uint8_t> packet);
    void RecvGroundItemFall(std::span<const uint8_t> packet);
    // Ground skill objects of the five versions (graffiti among them).
    void RecvGroundSkill(std::span<const uint8_t> packet);
    void RecvGroundSkillWithText(std::span<const uint8_t> packet);
    void RecvGroundSkill2(std::span<const uint8_t> packet);
    void RecvGroundSkill3(std::span<const uint8_t> packet);
    void RecvGroundSkill4(std::span<const uint8_t> packet);
    // The skill lists of the player (0x010F, 0x0B32), the homunculus
    // (0x0235) and the mercenary (0x029D); one skill added (0x0111, 0x0B31)
    // or changed (0x07E1, 0x0B33); a failed skill use (0x0110); the spells
    // offered for an automatic cast (0x01CD).
    void ApplySkillList(uint16_t packetId, std::span<const SkillListEntry> entries);
    void RecvSkillAdd(const SkillListEntry& entry);
    void RecvSkillUpdate(const SkillListEntry& entry);
    void RecvSkillUseFailed(std::span<const uint8_t> packet);
    void RecvSpellList(std::span<const uint8_t> packet);
    // The guild's skills, one skill's update, and the skill delays.
    void RecvGuildSkillList(std::span<const uint8_t> packet);
    void RecvSkillUpdate(std::span<const uint8_t> packet);
    void RecvSkillDelay(std::span<const uint8_t> packet);
    void RecvSkillDelayList(std::span<const uint8_t> packet);
    void RecvSkillDelayListWithTotal(std::span<const uint8_t> packet);
    void RecvSkillDelayWithTotal(int32_t skillId, int32_t remainingMs, int32_t totalMs);
    // ---- Fights: actions, skill hits and uses, casts, effect events ----
    // A normal attack or a change of posture (three versions; the hit count's
    // low 16 bits count, the action type's low 8).
    void RecvActorAction(uint32_t sourceId, uint32_t targetId, uint32_t startTime, int32_t attackMotion,
                         int32_t attackedMotion, int32_t damage, int32_t hitCount, int32_t actionType,
                         int32_t leftDamage, bool extraFlag);
    // Skill hits (16-bit damage, at a cell, 32-bit damage with the skill's
    // effects) and a skill cast on a cell.
    void RecvSkillHit(std::span<const uint8_t> packet);
    void RecvSkillHitAtPosition(std::span<const uint8_t> packet);
    void RecvSkillHitWithEffects(std::span<const uint8_t> packet);
    void RecvGroundSkillUse(std::span<const uint8_t> packet);
    // A skill used without damage of its own (result 0: the use failed).
    void RecvSkillUse(int32_t skillId, int32_t level, uint32_t sourceId, uint32_t targetId, int32_t result);
    // The warning squares of a skill about to hit, a move to a cell at once,
    // and a counted effect.
    void RecvSkillScale(uint32_t actorId, int32_t skillId, int32_t level, int32_t cellX, int32_t cellY,
                        uint32_t durationMs);
    void RecvActorFastMove(std::span<const uint8_t> packet);
    void RecvCounterEffect(std::span<const uint8_t> packet);
    // Casting: the packets (version 0 without, 1 with the quiet flag), the
    // start and its four steps.
    void RecvSkillCasting(std::span<const uint8_t> packet, int32_t version);
    void RecvSkillCastingWithValue(std::span<const uint8_t> packet);
    void StartSkillCasting(uint32_t casterId, uint32_t targetId, uint16_t cellX, uint16_t cellY, uint16_t skillId,
                           int32_t element, uint32_t castTime, uint8_t quiet, int32_t value);
    void ShowCastChatLine(CGameActor* caster, CGameActor* target, int32_t skillId, uint8_t quiet);
    void PlayCastEffects(CGameActor* caster, int32_t cellX, int32_t cellY, int32_t skillId, uint32_t castTime,
                         int32_t circleId);
    void SetCastPose(CGameActor* caster, int32_t skillId, uint32_t castTime);
    void ShowCastTarget(CGameActor* caster, CGameActor* target, uint32_t targetId, int32_t skillId, int32_t cellX,
                        int32_t cellY, uint32_t castTime);
    // Effects, sounds and counts on actors.
    void RecvActorSpecialEffect(std::span<const uint8_t> packet);
    void RecvActorEffect(std::span<const uint8_t> packet);
    void RecvActorEffectWithValue(std::span<const uint8_t> packet);
    void RecvActorEffectWithValue64(std::span<const uint8_t> packet);
    void ShowActorEffectWithValue(CGameActor* actor, int32_t effectId, int64_t value);
    void RecvRecovery(std::span<const uint8_t> packet, int32_t version);
    void RecvRemoveActorEffect(std::span<const uint8_t> packet);
    void RecvActorFixedEffect(std::span<const uint8_t> packet);
    void RecvActorRank(std::span<const uint8_t> packet);
    void RecvPlaySound(std::span<const uint8_t> packet);
    void RecvCountEffect(std::span<const uint8_t> packet);
    void RecvCountEffectShow(std::span<const uint8_t> packet);
    void RecvCountEffectUpdate(std::span<const uint8_t> packet);
    void RecvDevotionLinks(std::span<const uint8_t> packet);
    // When the player took rank 1 (0: not rank 1).
    uint32_t m_rank1StartTime = 0;
    // A character's name, for every place that waits for it.
    void StoreCharName(uint32_t charId, const std::string& name);
    // A warp inside the same map: the world starts again with a new player.
    void ResetWorldForMapChange();
    // Runs one client command (0..248; larger do nothing) with up to three
    // argument texts (null: none).
    void ExecuteCommand(int32_t index, const std::string* args);
    // Plays one recorded window action (pseudo packet 0x08AE) of a replay.
    void PlayReplayUiAction(const uint8_t* packet, size_t length);
    // A replay's start state: the recorded chat room (0x00D7), shop title
    // (0x0131) and progress bar (0x02F0) bodies, and chunk 14 of the actors
    // in view (-1 for an empty chunk or one without its begin record, else
    // where the reading stopped).
    void ApplyRecordedChatRoom(std::span<const uint8_t> body);
    void ApplyRecordedShopSign(std::span<const uint8_t> body);
    void ApplyRecordedProgressBar(std::span<const uint8_t> body);
    int32_t RestoreActorChunk(std::span<const uint8_t> body);
    // The game mode's chunks of the open replay, at the map entry of a
    // replay being played: 21 (name cards and emblems), 14, 15, 16 and 22.
    void RestoreReplayChunks(const CReplayMgr& replay);
    // The game mode's start-state chunks as a recording begins: 14 the
    // actors in view, 15 the ground items, 16 the ground skill objects, 17
    // the player's timed statuses, 21 the name cards, emblems and the
    // player's guild, 22 the interaction block; all six into the recorder.
    std::vector<uint8_t> BuildActorChunk();
    std::vector<uint8_t> BuildGroundItemChunk();
    std::vector<uint8_t> BuildGroundSkillChunk();
    std::vector<uint8_t> BuildStatusChunk() const;
    std::vector<uint8_t> BuildNameAndEmblemChunk();
    std::vector<uint8_t> BuildModeFlagChunk() const;
    void RecordStartState(CReplayMgr& replay);
    // Chunk 17 into the active status list and the status clocks, and chunk
    // 21 back (-1 for an empty chunk or one without its begin record, else
    // where the reading stopped).
    int32_t RestoreStatusChunk(std::span<const uint8_t> body);
    int32_t RestoreNameAndEmblemChunk(std::span<const uint8_t> body);
    // The most emblem files chunk 21 restores, and their bytes together: a
    // recording holds the emblems of the guilds in view, fewer than the
    // guilds the guild manager keeps versions of; a made-up replay could
    // otherwise fill the disk with emblems.
    static constexpr size_t kMaxRestoredEmblems = 8192;
    static constexpr size_t kMaxRestoredEmblemBytes = 64u << 20;
    // Set when chunk 17 restored the statuses of this map entry.
    int32_t m_cooldownsRestored = 0;
    // Window actions the game mode records itself while a replay records:
    // the chat room settings (904), a capture (905: message 69 with 10000
    // and its two values) and a whisper (906).
    void RecordAction904();
    void RecordAction905(int32_t value1, int32_t value2);
    void RecordAction906(const std::string& name, const std::string& text);
    // A recorded item drop on a window played back (901), and whether a
    // window takes a drop from a source kind.
    void ReplayItemAction(std::span<const uint8_t> record);
    bool CanDropOnWindow(int32_t windowId, int32_t sourceKind) const;
    // Whether the last drop was taken (a played-back drop sets it).
    int32_t m_dragResult = 0;
    // The owners of the chat rooms in view: room id to owner actor id. Boards
    // of ever new rooms would fill it without end: it holds this many at
    // most, far more than a screen shows.
    static constexpr size_t kMaxChatRoomOwners = 1024;
    std::map<uint32_t, uint32_t> m_chatRoomOwners;
    // Notes a room's owner; a full map first lets go of the rooms whose owners
    // are out of view, and then of the lowest room id.
    void NoteChatRoomOwner(uint32_t roomId, uint32_t owner);
    // The replay's speed on the player and every actor.
    void ApplyReplaySpeed();
    // Keeps the replay clock in step with pauses (1 resume, 0 pause).
    int32_t TrackReplayPause(int32_t resume);
    // The state words of an actor in view as attached effects.
    void UpdateActorStateEffects(uint32_t actorId, uint32_t option, int32_t jobState, uint32_t effectState);
    // One status change of an actor: the actor's message 110, the player's
    // status icon list and clocks, the chat line.
    void ApplyStatusChange(uint32_t actorId, uint8_t on, int32_t statusId, int32_t remainingMs, int32_t value1,
                           int32_t value2, int32_t value3, int32_t alwaysOn, int32_t totalMs);
    // Wakes the player's status effect 164 after a change of the player's
    // statuses (nothing for other ids).
    void NotifyPlayerMarkEffect(uint32_t actorId);
    void RecvActorStateChange(std::span<const uint8_t> packet);
    void RecvStatusChange(std::span<const uint8_t> packet);
    void RecvStatusChangeWithTotal(std::span<const uint8_t> packet);
    void RecvStatusActive(std::span<const uint8_t> packet);
    void RecvStatusActiveWithTotal(std::span<const uint8_t> packet);
    void RecvKeyedStatusChange(std::span<const uint8_t> packet);
    void RecvStatusChangeUntimed(std::span<const uint8_t> packet);
    // What statuses 253, 260 and 373 leave for their readers.
    int32_t m_status253Flag = 0;
    int32_t m_status260Flag = 0;
    uint32_t m_status373Time = 0;
    int32_t m_status373Value = 0;
    // Set once the player's own homunculus or mercenary came into view.
    int32_t m_ownHomunPresent = 0;
    int32_t m_ownMercPresent = 0;
    // The title the player wears (its text is on the player's name card).
    int32_t m_playerTitleId = 0;

    // ---- Shared steps of the packet handlers ----
    // Turns a status of an actor on or off (the actor's message 110).
    virtual void SetActorStatus(uint32_t actorId, int32_t on, int32_t statusId, uint32_t time1, uint32_t time2,
                                int32_t value1, int32_t value2, int32_t value3);
    // The player's body-state and health-state effects: the old body state's
    // off, the new one's on, each health bit's as the bit says.
    void ApplyStateBitEffects(int32_t bodyState, int32_t healthState);
    // A shortcut table the server sent (tab 0: 252 bytes and 14 of settings,
    // tab 1: 252 bytes); missing bytes count as zeros.
    void StoreShortcutTab(uint32_t value, std::span<const uint8_t> table, int32_t tab);
    // Hands every map mark to the mini-map window: the one given while it is
    // being made (the manager does not know it by its id yet), else window 273.
    void SendQuestMarksToMiniMap(UIWindow* miniMap = nullptr);
    void SetActorPartyFlag(uint32_t actorId, int32_t value);

    // ---- Cells (the attribute map of the world) ----
    void SubCellToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& x, float& z) const;
    int32_t GetMapWidth() const;
    int32_t GetMapHeight() const;
    std::string GetLocationText() const;
    bool HasPath(int32_t fromX, int32_t fromY, int32_t fromSubX, int32_t fromSubY, int32_t toX, int32_t toY) const;
    bool FindReachableCellOnLine(int32_t& x, int32_t& y) const;
    void GetApproachCell(int32_t targetX, int32_t targetY, int32_t& x, int32_t& y) const;
    void GetRangeApproachCell(float towardX, float towardZ, float anchorX, float anchorZ, int32_t& cellX,
                              int32_t& cellY, int32_t distanceFactor) const;
    static int32_t AngleToDirection(float degrees);
    // The sex of jobs that have only one (bards 1, dancers 0), else `sex`.
    static int32_t GetEffectiveSex(int32_t job, int32_t sex);
    static bool IsWithinCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n);
    bool IsBlockedCell(int32_t x, int32_t y) const;
    bool IsCellBlockedByActor(int32_t x, int32_t y) const;
    bool CanMoveTo(int32_t x, int32_t y) const;
    bool IsPickupRequested(int32_t itemId) const;
    void ForgetPickupRequest(int32_t itemId);
    void NotePickupRequest(int32_t itemId) { m_pickupRequests.push_back(itemId); }
    bool IsListedAccount(uint32_t accountId) const;

    // ---- Camera, fog, timers, drag, chat log ----
    void SetupMapCamera();
    void ProcessCameraWheel(bool wheelOnly);
    void ApplyMapFog(bool on);
    void SetTraceTimes(int32_t retryTime, int32_t missTime);
    // The drag record: emptied (kind 0, extra and barter value -1), or
    // started from an item, a skill or a barter offer. Each start hides the
    // count box and empties the record first; an item without an inventory
    // index starts nothing.
    void ClearDragRecord();
    void BeginDragItem(int32_t kind, const ITEM_RECORD& item, int32_t count, int32_t extra);
    void BeginDragSkill(int32_t kind, int32_t skillId, const std::string& skillName, int32_t level, int32_t extra);
    void BeginDragBarterItem(int32_t kind, const CBarterItemInfo& offer, int32_t count, int32_t extra);
    void BeginDragExpandedBarterItem(int32_t kind, const CExpandedBarterItemInfo& offer, int32_t count,
                                     int32_t extra);
    void SetDragSource(int32_t kind, int32_t id);
    void WriteChatLog(const std::string& text);
    void CloseChatLog();
    // The chat log's file (the command processor picks it).
    std::string m_chatLogPath;
    bool m_chatAutoSave = false;
    // The repeat rule and flood history of the chat lines the player sends.
    ChatGuard m_chatGuard;

    // ---- Chat, whispers, broadcasts and name replies ----
    // Another character's public, group, coloured and clan chat.
    void RecvActorChat(std::span<const uint8_t> packet);
    void RecvGroupChat(std::span<const uint8_t> packet);
    void RecvColorChat(std::span<const uint8_t> packet);
    void RecvClanChat(std::span<const uint8_t> packet);
    // The members of the chat room the player entered; a join refused.
    void RecvChatRoomMembers(std::span<const uint8_t> packet);
    void RecvChatRoomJoinFailed(std::span<const uint8_t> packet);
    // A whisper received (sender id 0 when the packet carries none), and the
    // server's answer to the player's last whisper.
    void ReceiveWhisper(uint32_t senderId, const std::string& name, const std::string& text, bool gm);
    void RecvWhisperResult(uint8_t result, uint32_t partnerId);
    // Broadcasts, coloured and plain server lines, item notices, the tracked
    // target, chat of players out of view and two listings.
    void RecvBroadcast(std::span<const uint8_t> packet);
    void RecvBroadcastColored(std::span<const uint8_t> packet);
    void RecvTextLine(std::span<const uint8_t> packet);
    void RecvItemObtainNotice(std::span<const uint8_t> packet);
    void RecvTrackedTargetInfo(std::span<const uint8_t> packet);
    void RecvActorChat2(std::span<const uint8_t> packet);
    void RecvFormattedValues(std::span<const uint8_t> packet);
    void RecvStatInfo(std::span<const uint8_t> packet);
    // Name replies: one character's name, an actor's four names, an
    // actor's name with its title.
    void RecvCharNameReply(std::span<const uint8_t> packet);
    void RecvActorNameFull(std::span<const uint8_t> packet);
    void RecvActorNameWithTitle(std::span<const uint8_t> packet);
    // The paid play time left, as the billing server tells it (0x01C1).
    void RecvBillingInfo(std::span<const uint8_t> packet);
    // The two balloons at the top of the screen: the announcement balloon
    // (the game masters' broadcasts and whispers, kept in m_noticeBalloon)
    // and the notice balloon below it (m_extraBalloon). Each shows the
    // lines of a text in one colour and is timed from now (a font height
    // of 0 or more replaces the notice balloon's; 0 is the font's default).
    void ShowAnnouncementBalloon(const std::string& text, uint32_t colour);
    void ShowNoticeBalloon(const std::string& text, uint32_t colour, bool belowAnnouncement, int32_t fontHeight = -1);
    // After a public line of a full history: the three lines before it
    // were the super-novice phrase (its request, or the refusal at the cap).
    void CheckSuperNovicePhrase();
    // The battleground chat switch: typed lines go to the battleground.
    int32_t m_battleChat = 0;
    // When the last six head nods of "/doridori" while seated were made.
    uint32_t m_nodTimes[6] = {};
    // Command switches: guild emblems over players, the random loading
    // screen off, the administrators' name copy, monster HP shown, the
    // extended camera distance, the stopwatch window open, four further
    // display switches.
    int32_t m_showGuildEmblems = 1, m_copyName = 0, m_showMonsterHp = 0;
    int32_t m_extendedCamera = 0, m_stopWatchOpen = 0;
    int32_t m_displaySwitches[4] = {};
    // The room the player sits in (the members packet copies it), and
    // whether the player made it.
    ChatRoomInfo m_chatRoom;
    int32_t m_chatRoomOwner = 0;
    // An answer about ignoring everyone is awaited.
    int32_t m_ignoreRequest = 0;
    // How the party shares experience and items, as the server last said.
    int32_t m_partyOption = 0;
    // The tracked target's cell (-1, -1: none).
    int32_t m_trackedTargetX = -1, m_trackedTargetY = -1;

    // ---- Names and actor packets ----
    int32_t GetActorNameColor(int32_t job, uint32_t accountId) const;
    std::string GetDragItemName() const;
    bool HasInventoryItem(int32_t itemId) const;
    bool HasRescueItem() const;
    bool PackEmblemFile(std::vector<uint8_t>& out, std::vector<std::string>& packedNames, int32_t guildId) const;
    std::vector<uint8_t> BuildActorPacket(CGameActor& actor, uint16_t packetId);

    // ---- Small operations ----
    bool IsOverweight90();
    void AttackOrCastOn(uint32_t targetId, int32_t flag);
    int32_t GetSkillRange(int32_t skillId, int32_t level) const;
    void ResolvePendingName(int32_t id, const char* name);
    void RemoveNpcMark(int32_t key) { m_npcMarks.erase(key); }
    void ShowIllust();
    // The switch a chat command word names (null: none) and its index.
    int32_t* GetCmdOnOffSwitch(const char* command, int32_t& index);
    void SetCmdOnOffSwitch(const char* command, int32_t value);
    struct CmdOnOffEntry {
        std::string command;
        int32_t index = 0;
        int32_t* value = nullptr;
    };
    const std::vector<CmdOnOffEntry>& GetCmdOnOffList() const { return m_cmdOnOffList; }
    void RefreshStateEffects(bool playerOnly);
    void RefreshHpDisplays();
    uint64_t MakeDummyEffectLauncher(const C3dVector& position, int32_t effectId, int32_t lifetime, int32_t extra);
    // An effect of the source aimed at the target: the effect manager's when
    // it has the id, else a classic effect of the source; false when
    // nothing was made (or an actor is missing).
    virtual bool LaunchEffectOnActor(int32_t effectId, CGameActor* source, CGameActor* target, int32_t level);
    // An arrow flying from one point to another (delay in frames). It waits
    // here for the arrow object that flies it.
    virtual void LaunchArrowEffect(const C3dVector& from, const C3dVector& to, float delay);
    void AttachMousePointer(int32_t value);

    // ---- Service routines ----
    void SendNpcInputText(uint32_t npcId, const char* text, const char* alternative);
    void SendChatFloodMute();
    bool RefuseRepeatedChat(int32_t repeatCount);
    const MapMark* FindPositionRecord(uint32_t actorId) const;
    void ShowCenterNotice(const std::vector<std::string>& lines);
    void RemoveActorWindow(UIWindow* window);
    // Message 60 with the guild id to every emblem window over an actor: the
    // guild's emblem changed.
    void NotifyActorWindows(int32_t value);
    void ResetTipCounter(int32_t value);
    int32_t StopReplayOnExit();
    // The yes-button handlers of the two confirmations: refused while the
    // trade window is open, else mode message 184 (150) with 1.
    static int32_t ConfirmMessage184();
    static int32_t ConfirmMessage150();
    // Before an item window takes a dropped item: true (the drag cancelled,
    // a box shown) when the dragged item is the locked inventory item.
    bool IsDraggedItemLocked();
    // The hunting counts just told, over the game for a few seconds.
    void ShowQuestHuntBalloon(const std::vector<std::string>& texts);

    // ---- The status icons' tool tip ----
    // While the pointer rests on a status icon, the status's description
    // with the time left; nothing outside the icons.
    void ShowStatusIconTooltip(int32_t x, int32_t y);
    // Whether the player's status icon list holds the icon (40 and 42 never count).
    bool HasStatusIcon(int32_t iconId) const;
    // The time left of an active status ("2 h 5 s" in the message strings'
    // words; empty without an end); matchedId is the entry's own id.
    std::string FormatStatusTimeLeft(int32_t statusId, int32_t& matchedId) const;

    // ---- Mini-map and number overlays (drawn over the 3D view) ----
    // The square mini-map in the top right corner with its marks, while the
    // mini-map zoom window exists.
    void DrawScreenMiniMap();
    void DrawMiniMapMark(const MiniMapMark& mark);
    // The party, guild, quest and store-search marks (texture window u0, v0,
    // u1, v1 of the mini-map picture).
    void DrawMemberMarks(const float* textureWindow);
    static void DrawMarkTriangle(float x, float y, float r, uint32_t colour);
    // The player's PvP rank and rank count, a timer (kinds 0 to 3) and the
    // level of the skill being aimed, drawn with the sprite fonts.
    void DrawRankNumbers();
    void DrawTimeNumbers(uint32_t value, int32_t kind);
    void DrawSkillLevelNumber();
    // The server's timer display: on, its kind and value as its packet
    // stored them.
    int32_t m_serverTimerOn = 0;
    int32_t m_serverTimerKind = 0;
    uint32_t m_serverTimerValue = 0;
    // The ranking display option (the rank numbers also outside PvP maps).
    int32_t m_showRanking = 0;

    CWorld* m_world = nullptr;  // the current world (OnInit makes its own)
    std::unique_ptr<CView> m_view;  // the camera, made with the world
    // The map's bounds from its world file.
    int32_t m_mapBounds[4] = {0, 0, 0, 0};
    // Set while the player has a homunculus: the world keeps its target ids.
    int32_t m_homunculusFlag = 0;
    // The cell under the mouse, marked on the ground in its colour unless
    // hidden, and the cell the homunculus walks to (none while 0, 0).
    int32_t m_mouseCellX = 0;
    int32_t m_mouseCellY = 0;
    uint32_t m_mouseCellColor = 0;
    int32_t m_hideMouseCell = 1;
    int32_t m_homunculusDestX = 0;
    int32_t m_homunculusDestY = 0;
    // Picking: whether SHIFT was held at the last mouse update, and the switch
    // that swaps the pick priorities of the two key states.
    int32_t m_shiftHeld = 0;
    int32_t m_pickToggle = 0;
    // The marker of the walking destination (owned by the world's list).
    CMousePointer* m_mousePointer = nullptr;
    // Set while the player's action requests are held back.
    int32_t m_requestHold = 0;
    // Whisper results still to come without an echo line (a greeting to all
    // friends raises it per whisper).
    uint8_t m_silentWhisperCount = 0;
    // The status icons shown beside the basic information window (icon 695
    // marks equipped ammunition).
    std::vector<GameStatusIcon> m_statusIcons;
    // Set from the start until a map has been loaded.
    int32_t m_startupFlag = 1;
    // Values the actor packets keep: the attack range, the player's own word
    // display value and second value.
    int32_t m_attackRange = 1;
    int32_t m_playerWordValue = 0;
    int32_t m_playerValue2 = 0;
    // The two NPC-dialog flags (set while a dialog waits for the server).
    int32_t m_npcDialogFlags[2] = {};
    // The NPC the player talks to (the last dialog packet's).
    uint32_t m_currentNpcId = 0;
    // Whether the hit-point gauges over actors are shown.
    int32_t m_showHpGauges = 1;
    // Ids that wait for their name display.
    std::vector<int32_t> m_nameDisplayWaitIds;
    // The actors marked on the mini-map, by server id.
    std::map<int32_t, MinimapActorMark> m_minimapMarks;

    // ---- Per-map state (values set by every map entry) ----
    std::string m_miniMapImage;
    uint32_t m_lastMoveRequestTime = 0;
    int32_t m_lastMouseX = 0, m_lastMouseY = 0;
    int32_t m_pressX = 0, m_pressY = 0;
    uint32_t m_hoveredActorId = 0, m_hoveredTargetId = 0, m_lastTargetId = 0;
    int32_t m_moveRepeat = 1;
    int32_t m_chatRoomRequest = 0;
    int32_t m_chatRoomListRequest = 0;
    int32_t m_tradeItemPending = 0;
    uint32_t m_equipRequestTime = 0, m_unequipRequestTime = 0;
    int32_t m_skillListRequest = 0;
    int32_t m_tradeItemAmount = 0;
    int32_t m_chatRoomJoinPending = 0;
    std::string m_commandText;
    std::string m_text2;
    std::string m_chatRoomTitle;
    std::map<int32_t, int32_t> m_pendingReplies;
    std::list<int32_t> m_pickupRequests;
    std::map<int32_t, int32_t> m_skillUnitMap;
    std::map<uint32_t, MapMarkPoint> m_memberMarks, m_memberMarks2;
    std::map<int32_t, MapMarkPoint> m_npcMarks;
    std::vector<int32_t> m_contextMenuItems;
    std::list<int32_t> m_skillUnitList;
    uint32_t m_lastInputFlushTime = 0;
    std::vector<AmbientSound> m_ambientSounds;
    std::vector<uint32_t> m_listedAccountIds;
    std::map<int32_t, MapMark> m_mapMarks;
    int32_t m_stateIconId = -1;
    std::string m_modeText, m_lastWhisperText, m_lastWhisperName;
    int32_t m_leavePending = 0;
    uint32_t m_leaveTime = 0;
    // Set while a shop, a vending list or another server dialog holds the
    // player, and together with m_inputLocked while the player lies dead.
    int32_t m_interactionBlock = 0;
    // The value of the last request of message 123.
    int32_t m_lastRequestValue = 0;
    // The two ids of the last couple or adoption offer; the answers
    // (messages 167 and 173) send them back.
    uint32_t m_offerIds[2] = {};
    // The casting balloon (message 86): when it was last asked for, and the
    // text that skill 336 shows before the skill's name.
    uint32_t m_lastBalloonTime = 0;
    std::string m_castBalloonText;
    // Shop views (messages 84, 272) and chat-room joins (45): when the last
    // one went out.
    uint32_t m_lastShopViewTime = 0;
    uint32_t m_chatRoomJoinTime = 0;
    // Set when the player died (0x0080 of type 1 for the own id), cleared
    // when the character stands up again and by the map load: while set the
    // input pass leaves the world alone, most requests wait and the menus
    // take their death forms.
    int32_t m_inputLocked = 0;
    int32_t m_freeCamera = 1;
    int32_t m_cameraLimits = 0;
    // Minimum distance, distance range, initial distance, two unused,
    // rotation, maximum, minimum and initial latitude.
    int16_t m_cameraLimitValues[9] = {};
    int32_t m_tickSyncPending = 1;
    uint32_t m_lastTickSyncTime = 0;
    uint32_t m_inputTimers[4] = {};
    int32_t m_skillResultFlag = 0;
    float m_baseRotation = 0.0f;
    int32_t m_cellValue = 0, m_cellValue2 = 0;
    UINameBalloonText* m_nameWindow = nullptr;
    UINameBalloonText* m_nameWindow2 = nullptr;
    UITransBalloonText* m_noticeBalloon = nullptr;
    UIWindow* m_gaugeWindow = nullptr;
    UIWindow* m_skillBalloon = nullptr;
    UIWindow* m_skillBalloon2 = nullptr;
    uint32_t m_balloonTimers[2] = {};
    uint32_t m_noticeTime = 0;
    int32_t m_balloonFlags[2] = {1, 1};
    int32_t m_inventoryGuard = 0, m_itemGuard = 0, m_statusGuard = 0;
    uint32_t m_nameActorId = 0;
    int32_t m_vendorId = 0;
    int32_t m_contextMenuActorId = 0;
    // The name a whisper window's short menu was opened for.
    std::string m_contextName;
    int32_t m_nameWindowX = 0, m_nameWindowY = 0;
    std::unique_ptr<DRAG_INFO> m_drag;
    std::string m_replayTexts[2];
    int32_t m_replayValues[4] = {};
    SkillTargetState m_skillTarget;
    int32_t m_illustPosition = -1;
    std::string m_illustName;
    std::string m_lastCommand;
    int32_t m_commandValues[2] = {};
    int32_t m_pickDisabled = 0;
    int32_t m_playerRank = 0;
    int32_t m_balloonSkillId = -1;
    int32_t m_nameBalloonPos = 0;
    uint32_t m_timerStart = 0;
    int32_t m_commandFlag = 0;
    std::string m_commandArgs[11];
    int32_t m_counters[7] = {};
    int32_t m_continuousAttack = 0;
    int32_t m_itemSpentFlag = 0;
    int32_t m_skillListFlag = 0;
    int32_t m_commandState = 0;
    int32_t m_runValues[2] = {};
    int32_t m_bossMarkX = -1, m_bossMarkY = -1;
    uint8_t m_showBossMark = 0, m_showBossMark2 = 0;
    UIWindow* m_statusIconTooltip = nullptr;
    uint8_t m_itemWindowsEnabled = 1;
    UITransBalloonText* m_extraBalloon = nullptr;
    uint32_t m_extraBalloonTime = 0;
    uint32_t m_wheelTime = 0;
    uint32_t m_replayPauseTime = 0;
    uint8_t m_keepDrag = 0;
    // Status-point requests still to send (strength, agility, vitality,
    // intelligence, dexterity, luck): one packet per status and frame.
    uint8_t m_statusPointRequests[6] = {};
    int32_t m_wheelValue = 0, m_wheelValue2 = 0;
    UIWindow* m_thirdBalloon = nullptr;
    uint32_t m_thirdBalloonTime = 0;
    std::list<UIWindow*> m_actorWindows;
    // The command switches that scripts may read and set.
    int32_t m_snap = 0, m_skillSnap = 0, m_itemSnap = 0, m_cameraSwitch = 0, m_fogOn = 1;
    int32_t m_noShift = 0, m_aura = 1, m_simpleAura = 0, m_displaySwitch = 0, m_autoAttackNoCtrl = 0;
    int32_t m_showSkillFail = 0, m_hideTalk = 0, m_lightMap = 0, m_quickSpell = 0, m_quickSpell2 = 0;
    int32_t m_refuseTrade = 0, m_windowSwitch = 0, m_hideTalk2 = 0, m_homunUserAi = 0, m_friendNotice = 1;
    int32_t m_shoppingSwitch = 0, m_mercUserAi = 0, m_switch194 = 0, m_statusInfo = 0;
    int32_t m_musicOn = 1, m_effectsOn = 1, m_soundOn = 1, m_seeThroughWalls = 0;
    // Set while a click started an attack or a skill on an actor (message 26).
    int32_t m_actorInteraction = 0;
    // The cell shown by the cell information display, its colour and warning.
    int32_t m_cellInfoX = 0, m_cellInfoY = 0;
    uint32_t m_cellInfoColor = 0;
    int32_t m_cellInfoWarning = 0;
    int32_t m_cellInfoOn = 0;
    // Emotions: one at a time until the server shows it, 2500 ms apart.
    int32_t m_emotionPending = 0;
    uint32_t m_lastEmotionTime = 0;
    // Whether the pending skill may be aimed at players.
    int32_t m_playerTargetSkill = 0;
    // The last target of skill 93.
    uint32_t m_lastSkill93Target = 0;
    // The player's battleground team and the switch that makes other
    // players hostile.
    uint8_t m_ownTeam = 0;
    int32_t m_pkFlag = 0;
    // The player's selection for each companion (0 the homunculus, 1 the
    // mercenary): a first ALT press selects a target, a second commands it.
    struct CompanionSelection {
        uint32_t targetId = 0;
        int32_t cellX = 0, cellY = 0;
        int32_t moveMarker = 0;
        int32_t consumed = 0;  // this frame's press was used on an actor
        int32_t selected = 0;  // a first press waits for its confirmation
    };
    CompanionSelection m_companionSelection[2];
    // Forgets the cells the player last sent his companions to, with their markers.
    void ClearCompanionMoveMarkers() {
        for (CompanionSelection& selection : m_companionSelection) {
            if (!selection.moveMarker) continue;
            selection.moveMarker = 0;
            selection.cellX = 0;
            selection.cellY = 0;
        }
    }

    // ---- Item packets ----
    // The inventory, cart and storage lists; the newest form's start, pieces
    // (list kind, record count, records) and end.
    void RecvInventoryNormalItems(std::span<const uint8_t> packet);
    void RecvInventoryEquipment(std::span<const uint8_t> packet);
    void RecvCartNormalItems(std::span<const uint8_t> packet);
    void RecvStorageNormalItems(std::span<const uint8_t> packet);
    void RecvStorageEquipment(std::span<const uint8_t> packet);
    void RecvItemListStart(std::span<const uint8_t> packet);
    void RecvItemListNormal(int32_t kind, int32_t count, std::span<const uint8_t> records);
    void RecvItemListEquipment(int32_t kind, int32_t count, std::span<const uint8_t> records);
    void RecvItemListEnd(int32_t kind, int32_t flag);
    void RecvItemFavorite(std::span<const uint8_t> packet);
    // Single items gained, lost, used and changed.
    void RecvItemGained(std::span<const uint8_t> packet);
    void RecvPartyItemPickup(std::span<const uint8_t> packet);
    void RecvItemRemoved(std::span<const uint8_t> packet);
    void RecvItemUsed(std::span<const uint8_t> packet);
    void RecvMsgValue(std::span<const uint8_t> packet);
    void RecvItemNameList(std::span<const uint8_t> packet);
    void RecvEquipDamaged(std::span<const uint8_t> packet);
    void RecvEquipCardSlot(std::span<const uint8_t> packet);
    void RecvItemMoveRefused(std::span<const uint8_t> packet);
    // The block holds the four cards, then the five options.
    void RecvItemUpdate(int32_t index, int32_t damaged, int32_t refine, std::span<const uint8_t> block);
    void RecvItemCardsOptions(int32_t index, int32_t refine, std::span<const uint8_t> block);
    void RecvMailAttachmentAdded(std::span<const uint8_t> packet);
    // Storage, cart and trade items; the cart's equipment lists; the equip answers.
    void RecvStorageItemAdd(std::span<const uint8_t> packet);
    void RecvStorageItemAdd2(std::span<const uint8_t> packet);
    void RecvCartItemAdd(std::span<const uint8_t> packet);
    void RecvCartItemAdd2(std::span<const uint8_t> packet);
    void RecvExchangeItemAdd2(std::span<const uint8_t> packet);
    void RecvExchangeItemAdd3(std::span<const uint8_t> packet);
    void RecvCartItemList2(std::span<const uint8_t> packet);
    void RecvCartItemList3(std::span<const uint8_t> packet);
    void RecvCartEquipList(std::span<const uint8_t> packet);
    void RecvCartEquipList2(std::span<const uint8_t> packet);
    void RecvEquipItemResult(int32_t result, int32_t index, int32_t look, uint32_t locations);
    void RecvUnequipItemResult(int32_t result, uint32_t locations, int32_t index);
    // Another character's equipment, and the swap set.
    void RecvOtherEquipment(std::span<const uint8_t> packet);
    void RecvSwapEquipAdd(std::span<const uint8_t> packet);
    void RecvSwapEquipRemove(std::span<const uint8_t> packet);
    void RecvSwapEquipList(std::span<const uint8_t> packet);
    void RecvSwapEquipClear(std::span<const uint8_t> packet);

    // ---- Items (the item packets keep these) ----
    // Set when a trade was accepted; an item gain of result 3 and an item
    // removal end it and give the offered items back.
    int32_t m_exchangeOpen = 0;
    // Set when the cart or the storage lost an item.
    int32_t m_storageChanged = 0;
    // Set when an item move between inventory, cart and storage may go (the
    // storage's quick moves clear it); the removal and refusal packets and
    // every map entry set it.
    uint8_t m_itemMoveReady = 1;
    // Item 607: the first mark is cleared when one is obtained, the second
    // when one is used.
    uint8_t m_item607Marks[2] = {};

    // ---- Trade and shops ----
    // The trade partner's name (kept from the request either way); set while
    // a trade is open; set by every answer to an added item.
    std::string m_tradePartnerName;
    int32_t m_trading = 0;
    uint8_t m_tradeChanged = 0;
    // The results of the search over the players' shops.
    StoreSearchResults m_storeSearchResults;

    // The most world steps one frame catches up on; the rest of a long
    // overrun is dropped.
    static constexpr int32_t kMaxWorldSteps = 8;

private:
    // A trade partner's item (with its options or without).
    void RecvExchangeItemAdd(std::span<const uint8_t> packet, bool withOptions);

    // How often the sprite cache lets its idle pages go, in milliseconds.
    static constexpr uint32_t kSpriteSweepInterval = 15000;

    void SweepSpriteCache();
    // The logic step of the world and the camera; several after a slow frame.
    void ProcessWorld();
    void DrawFrame();
    // Parts of the frame.
    void ProcessTraceTarget();
    void PlayAmbientSounds();
    void SendStatusPointRequests();
    void ShowPlayTimeNotice();
    void ResetMapEntryMembers();
    void ReadNameBalloonPos();
    void WriteNameBalloonPos() const;
    void StartMapEffects();
    // Frame steps: the map music after a finished tune, the surfaces the
    // device lost, and the dragged object under the pointer.
    void RestartMapMusic();
    void RestoreLostSurfaces();
    void DrawDraggedObject();
    // The rank overlays, the time-attack animation and the server's timer.
    void DrawNumberOverlays();
    // The first map entry after a login: guild list, chat window, notices.
    void RunFirstEntryAfterLogin();
    // The windows every map entry opens again from the client data's flags,
    // and the replay windows of a played or paused recording.
    void OpenMapEntryWindows();
    void OpenReplayWindows();

    std::string m_worldName;
    std::unique_ptr<CWorld> m_ownWorld;
    std::unique_ptr<CActorNameCardHolder> m_nameCards;
    // Cells held by actors that block movement (messages 12 and 13). Every
    // actor placed enters it and every removal leaves it, so it is hashed:
    // nothing walks it in an order that matters (the cell test asks whether
    // any entry blocks).
    std::unordered_map<int32_t, std::pair<int32_t, int32_t>> m_blockingActors;
    std::vector<CmdOnOffEntry> m_cmdOnOffList;
    // The illustration last shown (a repeat of it does nothing).
    int32_t m_illustShownPosition = -1;
    std::string m_illustShownName;
    uint32_t m_spriteSweepTime = 0;
    uint32_t m_frameCounter = 0;
    uint32_t m_inputFrame = 0;
    int32_t m_lastWorldSteps = 0;
    uint32_t m_drawCount = 0;
};
