#pragma once
// The wire layouts of the actor appearance packets: for each packet id the
// offset of every field (-1: the version does not carry it), read into one
// set of fields that the stand, spawn and move handlers share.
#include <cstdint>
#include <span>
#include <string>

class CGameMode;

struct ACTOR_ENTRY;
struct ACTOR_MOVE_ENTRY;
class CGameActor;

// NpcStand: the older stand packet only NPCs use (its own handler).
enum class ActorAppearKind : uint8_t { Stand, Spawn, Move, NpcStand };

// The generations of the layouts. The current one chooses the class of a
// new actor by the object type; the older ones by ranges of the job, the
// oldest of them with the stand and move messages every actor class reads
// and the guild id of NPCs in the accessories.
enum class ActorAppearEra : uint8_t { Oldest, Older, Current };

struct ActorAppearLayout {
    uint16_t id;
    ActorAppearKind kind;
    ActorAppearEra era;
    bool newest;           // character id and the newest rules (sex, replay, 722)
    bool hasHp;            // HP fields, gauge mark and champion effects
    bool guildFromRecord;  // no guild id from the accessories (job 722 refreshes its emblem)
    uint8_t wordBytes;     // the option and effect-state words: 2 (signed) or 4
    uint8_t weaponBytes;   // 2: the weapon is widened with its sign into the shield half
    // Offsets; -1 where the version has no such field.
    int16_t objectType, actorId, charId, speed, bodyState, healthState, option, job, head, weapon, shield;
    int16_t accessoryBottom, oldShield, moveStartTime, accessoryTop, accessoryMid, headPalette, bodyPalette;
    int16_t headDirection, robe, guildId, emblemVersion, emotionMark, effectState, modeFlag, sexByte, position;
    int16_t xSize, ySize, state, jobState, balloonStyle, maxHp, hp, gaugeMark, bodyStyle;
    int16_t nameFrom;     // the fixed part ends here and the name is the rest; -1: no name
    int16_t minimumSize;  // shorter packets are dropped; fields past the end of a longer one read as 0
};

// The fields of one appearance packet, widened as the handlers take them.
struct ActorAppearFields {
    uint8_t objectType = 0;
    uint32_t actorId = 0, charId = 0;
    int32_t speed = 0, bodyState = 0, healthState = 0;
    uint32_t option = 0;
    int32_t job = 0, head = 0;
    uint32_t weapon = 0, shield = 0;
    int32_t accessoryBottom = 0;
    int32_t oldShield = 0;  // the oldest versions' shield of player-shaped actors (and emblem version)
    uint32_t moveStartTime = 0;
    int32_t accessoryTop = 0, accessoryMid = 0, headPalette = 0, bodyPalette = 0, headDirection = 0, robe = 0;
    uint32_t guildId = 0;
    int32_t emblemVersion = 0, emotionMark = 0;
    uint32_t effectState = 0;
    int32_t modeFlag = 0, sexByte = 0;
    uint8_t position[6] = {};
    int32_t xSize = 0, ySize = 0, state = 0, jobState = 0, balloonStyle = 0;
    int32_t maxHp = 0, hp = 0, gaugeMark = 0, bodyStyle = 0;
    std::string name;  // at most 24 bytes, ending at the first zero
    bool nameSent = false;  // the packet runs past its fixed part
};

// The layout of an appearance id; null for other ids.
const ActorAppearLayout* FindActorAppearLayout(uint16_t id);
std::span<const ActorAppearLayout> ActorAppearLayouts();
// Reads the fields; false when the packet is shorter than the layout allows.
bool ReadActorAppearFields(const ActorAppearLayout& layout, std::span<const uint8_t> packet, ActorAppearFields& out);
// The sex a new actor of an object type is given: the record's for player
// characters; 0 for the NPC class, except for object types 1, 6 and 12 (in
// spawn packets 1, 6 and 5) with a player job in the newest versions.
int32_t ActorAppearSex(const ActorAppearLayout& layout, uint8_t objectType, int32_t job, int32_t sex);
// The guild id some versions carry in the accessories: the top in the high
// half, the middle widened with its sign (a negative one fills the high half).
uint32_t GuildIdOfAccessories(int32_t accessoryTop, int32_t accessoryMid);
// The common handler of the stand, spawn and move kinds.
void HandleActorAppearance(CGameMode& mode, std::span<const uint8_t> packet, ActorAppearKind expected);
// The handler of the older generations, given the fields read.
void HandleOlderActorAppearance(CGameMode& mode, const ActorAppearLayout& layout, const ActorAppearFields& f);

// The records the fields make (the sex through the job rule).
void FillActorStandEntry(const ActorAppearLayout& layout, const ActorAppearFields& f, ACTOR_ENTRY& e);
void FillActorMoveEntry(const ActorAppearFields& f, ACTOR_MOVE_ENTRY& e);
// The record of the layout's kind (the walk for the move layouts, else the
// stand); a walk also brings the client's clock to the server's start time.
void FillActorAppearRecord(const ActorAppearLayout& layout, const ActorAppearFields& f, ACTOR_ENTRY& stand,
                           ACTOR_MOVE_ENTRY& move);

// Jobs of the NPC class in the older versions: a new actor of such a job
// is made by the game mode's NPC maker.
bool IsNpcClassJob(int32_t job);
// Display jobs of the NPC class, which may carry a guild in the accessories.
bool IsNpcClassDisplayJob(int32_t job);
// The guild id of the accessories for an actor of an NPC-class display job
// (an existing actor only when it has none); the old shield field is the
// emblem version.
void ApplyAccessoryGuild(CGameActor& actor, const ActorAppearFields& f, bool existing);
// A pet's accessory: kept for the player's own pet, and its action file
// when it has one (for a known actor only while it has no guild).
void ApplyPetAccessory(CGameActor& actor, const ActorAppearFields& f, bool needNoGuild);
// A party member walking: its cell in both member position maps.
void MovePartyMarks(CGameMode& mode, uint32_t actorId, int32_t x, int32_t y);
