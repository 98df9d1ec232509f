#pragma once
// Writers for the map server's actor packets: appearance packets laid out by
// their offset table, and the packed cells and moves they and the move
// packets carry.
#include <cstdint>
#include <vector>

struct ActorAppearFields;
struct ActorAppearLayout;

namespace testsupport {

using Bytes = std::vector<uint8_t>;

// Every field the layout carries is written at its offset, then the name.
Bytes BuildAppearPacket(const ActorAppearLayout& layout, const ActorAppearFields& fields);
// The layout of `id`; empty for an id that is no appearance packet.
Bytes BuildAppearPacket(uint16_t id, const ActorAppearFields& fields);

// A cell and direction in three bytes (10 bits each for x and y, 4 for the direction).
void PackCell(uint8_t out[3], int x, int y, int direction);
// A move in six bytes: source and destination cells, then the sub-cell.
void PackMove(uint8_t out[6], int sourceX, int sourceY, int destX, int destY, int subX = 8, int subY = 8);
// The cell of three packed bytes (a walk request's target).
void UnpackCell(const uint8_t in[3], int& x, int& y);

}  // namespace testsupport
