// The game mode's packet id table: built once from the rows of each family
// of packets. A later family adds its rows to kGamePacketRows.
#include <algorithm>
#include <array>

#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"

namespace {

// Taken from the connection and dropped.
constexpr uint16_t kIgnoredGamePacketIds[] = {
    0x0075, 0x0076, 0x0077, 0x007A, 0x0083, 0x0084, 0x0098, 0x0164, 0x0187, 0x01CC,
    0x01E0, 0x01E9, 0x0227, 0x0283, 0x0851, 0x0853, 0x0855, 0x090D, 0x09B7, 0x09B9,
    0x09CC, 0x09CF, 0x0A7B, 0x0AB1, 0x0AD2, 0x0AD3, 0x0AD4, 0x0AD6, 0x0AD9, 0x0B00,
    0x0B1D, 0x0B37, 0x0B39, 0x0B3C, 0x0B3E, 0x0B3F, 0x0B41, 0x0B43, 0x0B62, 0x0B63,
};
static_assert(std::size(kIgnoredGamePacketIds) == 40);

// Handler operations and in-place cases, by id. Families of packets add
// their rows here.
constexpr GamePacketRow kGamePacketRows[] = {
    {0, GamePacketKind::Default, nullptr},  // no row yet: keeps the array non-empty
};

using GamePacketTable = std::array<GamePacketEntry, kGamePacketTableSize>;

GamePacketTable BuildGamePacketTable() {
    GamePacketTable table{};
    for (uint16_t id : kIgnoredGamePacketIds) table[id - kFirstGamePacketId].kind = GamePacketKind::Ignored;
    for (const GamePacketRow& row : kGamePacketRows) {
        if (row.id < kFirstGamePacketId || row.id > kLastGamePacketId) continue;
        if (row.kind != GamePacketKind::Ignored && !row.routine) continue;
        table[row.id - kFirstGamePacketId] = {row.kind, row.routine};
    }
    return table;
}

}  // namespace

const GamePacketEntry& GetGamePacketEntry(uint16_t id) {
    static const GamePacketTable table = BuildGamePacketTable();
    static const GamePacketEntry none{};
    if (id < kFirstGamePacketId || id > kLastGamePacketId) return none;
    return table[id - kFirstGamePacketId];
}

std::span<const uint16_t> IgnoredGamePacketIds() { return kIgnoredGamePacketIds; }
