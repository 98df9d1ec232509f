#pragma once
// Writers for the map server's actor packets: appearance packets laid out by
// their offset table, and the packed cells and moves they and the move
// packets carry.
#include <cstdint>
#include <string>
#include <vector>

struct ActorAppearFields;
struct ActorAppearLayout;

namespace testsupport {

using Bytes = std::vector<uint8_t>;

// Every field the layout carries is written at its offset, then the name
// (fixed versions carry none and are as long as their layout).
Bytes BuildAppearPacket(const ActorAppearLayout& layout, const ActorAppearFields& fields);
// The layout of `id`; empty for an id that is no appearance packet.
Bytes BuildAppearPacket(uint16_t id, const ActorAppearFields& fields);

// A player character (job 4, speed 150, 400 of 500 hit points) standing on a
// cell facing direction 2.
ActorAppearFields PlayerAppearFields(uint32_t aid, uint32_t gid, int x, int y, const std::string& name);

// A ground item of the fixed versions (0x009D lying, 0x009E falling, 0x084B
// and 0x0ADD falling with their item type) at a cell, sub-cell (3, 4).
Bytes GroundItemPacket(uint16_t id, uint32_t objectId, uint32_t itemId, int16_t x, int16_t y, int16_t count);
// The oldest ground skill object (0x011F), visible.
Bytes GroundSkillOldPacket(uint32_t objectId, uint32_t owner, int16_t x, int16_t y, uint8_t unit);

// A cell and direction in three bytes (10 bits each for x and y, 4 for the direction).
void PackCell(uint8_t out[3], int x, int y, int direction);
// A move in six bytes: source and destination cells, then the sub-cell.
void PackMove(uint8_t out[6], int sourceX, int sourceY, int destX, int destY, int subX = 8, int subY = 8);
// The cell of three packed bytes (a walk request's target).
void UnpackCell(const uint8_t in[3], int& x, int& y);

}  // namespace testsupport
