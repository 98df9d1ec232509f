#pragma once
// The wire layouts of the actor appearance packets: for each packet id the
// offset of every field (-1: the version does not carry it), read into one
// set of fields that the stand, spawn and move handlers share.
#include <cstdint>
#include <span>
#include <string>

class CGameMode;

enum class ActorAppearKind : uint8_t { Stand, Spawn, Move };

struct ActorAppearLayout {
    uint16_t id;
    ActorAppearKind kind;
    bool newest;           // character id and the newest rules (sex, replay, 722)
    bool hasHp;            // HP fields, gauge mark and champion effects
    bool guildFromRecord;  // no guild id from the accessories (job 722 refreshes its emblem)
    // Offsets; -1 where the version has no such field.
    int16_t charId, speed, bodyState, healthState, option, job, head, weapon, shield, accessoryBottom;
    int16_t moveStartTime, accessoryTop, accessoryMid, headPalette, bodyPalette, headDirection, robe, guildId;
    int16_t emblemVersion, emotionMark, effectState, modeFlag, sexByte, position, xSize, ySize, state;
    int16_t jobState, balloonStyle, maxHp, hp, gaugeMark, bodyStyle;
    int16_t nameFrom;     // the fixed part ends here; the name is the rest
    int16_t minimumSize;  // shorter packets are dropped; up to nameFrom missing bytes read as 0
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
