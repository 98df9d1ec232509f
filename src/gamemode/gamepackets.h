#pragma once
// The game mode's packet id table and the dispatcher's globals. Every id from
// 0x0073 to 0x0B69 has one entry of four kinds: a handler operation of the
// game mode, work done in place by the dispatcher, an id that is taken and
// dropped, or none (the default: the connection's queues are emptied).
#include <cstdint>
#include <span>

class CGameMode;

enum class GamePacketKind : uint8_t { Default = 0, Handler, Inline, Ignored };

// Handlers and in-place cases get the packet from its id on, cut to its length.
using GamePacketRoutine = void (CGameMode::*)(std::span<const uint8_t> packet);

struct GamePacketEntry {
    GamePacketKind kind = GamePacketKind::Default;
    GamePacketRoutine routine = nullptr;
};

// One row of the table as the handler families add them.
struct GamePacketRow {
    uint16_t id;
    GamePacketKind kind;
    GamePacketRoutine routine;
};

inline constexpr uint16_t kFirstGamePacketId = 0x0073;
inline constexpr uint16_t kLastGamePacketId = 0x0B69;
inline constexpr int32_t kGamePacketTableSize = kLastGamePacketId - kFirstGamePacketId + 1;  // 2807

// The entry of an id; the default entry for ids outside the table.
const GamePacketEntry& GetGamePacketEntry(uint16_t id);
// The ids taken and dropped.
std::span<const uint16_t> IgnoredGamePacketIds();

// timeGetTime of the last packet dispatched (live or played back); the
// keep-alive schedule reads it.
extern uint32_t g_lastRecvTime;
// The whole hours of play for which the play-time notice was last shown.
extern uint32_t g_hoursNotified;
// How deep dispatchers run inside each other (a handler's modal box runs
// whole frames); each level has a packet buffer of its own.
inline constexpr int32_t kMaxDispatchDepth = 4;
