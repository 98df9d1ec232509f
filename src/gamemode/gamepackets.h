#pragma once
// The game mode's packet id table and the dispatcher's globals. Every id from
// 0x0073 to 0x0B69 has one entry of five kinds: a handler operation of the
// game mode (given the packet or fields read from it), work done in place by
// the dispatcher, an echo request answered at once, an id that is taken and
// dropped, or none (the default: the connection's queues are emptied).
#include <cstdint>
#include <span>

class CGameMode;

enum class GamePacketKind : uint8_t { Default = 0, Handler, Inline, Echo, Ignored };

// How the dispatcher reads one argument of a handler from the packet.
enum class GameArgKind : uint8_t {
    WholePacket,  // the packet itself
    U8,           // byte at offset
    U16,          // uint16 at offset
    I16,          // int16 at offset (sign-extended)
    U32,          // uint32 at offset
    Constant,     // a fixed value that selects a layout inside the handler
    Pointer,      // the bytes from offset to the end of the packet
    Count,        // (length - offset) / size elements, the remainder dropped
    Text,         // the text from offset to the end of the packet
    Record,       // size bytes at offset
    Rest,         // length - offset
};

struct GameArgField {
    GameArgKind kind = GameArgKind::WholePacket;
    uint16_t offset = 0;
    uint16_t size = 0;  // Count: element size; Record: record size; Constant: the value
};

// One argument as the dispatcher read it: a number, or bytes of the packet.
struct GamePacketArg {
    int64_t value = 0;
    std::span<const uint8_t> bytes;
};

inline constexpr int32_t kMaxGamePacketArgs = 20;

// What a handler is given: the packet (from its id on, cut to its length)
// and the fields its row names, in the row's order.
struct GamePacketArgs {
    std::span<const uint8_t> packet;
    int32_t count = 0;
    GamePacketArg items[kMaxGamePacketArgs];
    const GamePacketArg& operator[](int32_t i) const { return items[i]; }
};

// Handler operations and in-place cases: the game mode and what the row reads.
using GamePacketRoutine = void (*)(CGameMode& mode, const GamePacketArgs& args);

// One id of a handler operation: the operation's name and how its
// arguments are read from the packet.
struct GameHandlerRow {
    uint16_t id;
    const char* handler;
    std::span<const GameArgField> args;
};

// A handler operation that is built, joined to its rows by name.
struct GameHandlerRoutine {
    const char* handler;
    GamePacketRoutine routine;
};

// A case done in place by the dispatcher (null: taken, nothing done yet).
struct GameInlineRow {
    uint16_t id;
    GamePacketRoutine routine;
};

struct GamePacketEntry {
    GamePacketKind kind = GamePacketKind::Default;
    GamePacketRoutine routine = nullptr;   // null: taken, nothing done yet
    const GameHandlerRow* row = nullptr;   // handler entries
};

inline constexpr uint16_t kFirstGamePacketId = 0x0073;
inline constexpr uint16_t kLastGamePacketId = 0x0B69;
inline constexpr int32_t kGamePacketTableSize = kLastGamePacketId - kFirstGamePacketId + 1;  // 2807

// The entry of an id; the default entry for ids outside the table.
const GamePacketEntry& GetGamePacketEntry(uint16_t id);
// The ids taken and dropped.
std::span<const uint16_t> IgnoredGamePacketIds();
// Every handler row, by id.
std::span<const GameHandlerRow> GameHandlerRows();

// Reads a row's fields from the packet; false when the packet is shorter
// than a field needs (the packet is then dropped).
bool ReadGamePacketArgs(std::span<const GameArgField> fields, std::span<const uint8_t> packet,
                        GamePacketArgs& args);

// The built handler operations and in-place cases of each family.
std::span<const GameHandlerRoutine> ConnectionHandlerRoutines();
std::span<const GameInlineRow> ConnectionInlineRows();
std::span<const GameHandlerRoutine> ActorViewHandlerRoutines();
std::span<const GameHandlerRoutine> HudWindowHandlerRoutines();
std::span<const GameInlineRow> ActorInlineRows();
std::span<const GameHandlerRoutine> ClientDataHandlerRoutines();
std::span<const GameHandlerRoutine> CombatHandlerRoutines();
std::span<const GameHandlerRoutine> ChatHandlerRoutines();
std::span<const GameInlineRow> ChatInlineRows();
std::span<const GameInlineRow> NoticeInlineRows();
std::span<const GameInlineRow> WhisperInlineRows();
std::span<const GameInlineRow> ChatRoomInlineRows();
std::span<const GameInlineRow> PartyInlineRows();
std::span<const GameHandlerRoutine> PartyHandlerRoutines();
std::span<const GameHandlerRoutine> BookingHandlerRoutines();
std::span<const GameHandlerRoutine> FriendHandlerRoutines();
std::span<const GameHandlerRoutine> QuestHandlerRoutines();
std::span<const GameHandlerRoutine> QuestListHandlerRoutines();
std::span<const GameHandlerRoutine> FriendListHandlerRoutines();
std::span<const GameHandlerRoutine> RankingHandlerRoutines();
std::span<const GameHandlerRoutine> GuildMemberHandlerRoutines();
std::span<const GameHandlerRoutine> GuildRankHandlerRoutines();
std::span<const GameHandlerRoutine> CompanionHandlerRoutines();
std::span<const GameInlineRow> PetInlineRows();
std::span<const GameInlineRow> GuildNoticeInlineRows();
std::span<const GameInlineRow> GuildModelInlineRows();
std::span<const GameHandlerRoutine> GuildHandlerRoutines();
std::span<const GameHandlerRoutine> ItemHandlerRoutines();
std::span<const GameInlineRow> ItemInlineRows();
std::span<const GameHandlerRoutine> NpcShopHandlerRoutines();
std::span<const GameInlineRow> NpcShopInlineRows();
std::span<const GameInlineRow> NpcDialogInlineRows();
std::span<const GameHandlerRoutine> NpcShopListHandlerRoutines();
std::span<const GameInlineRow> NpcShopListInlineRows();
std::span<const GameHandlerRoutine> CaptchaHandlerRoutines();
std::span<const GameHandlerRoutine> NavigationHandlerRoutines();
std::span<const GameHandlerRoutine> AchievementHandlerRoutines();
std::span<const GameHandlerRoutine> StatusHandlerRoutines();
std::span<const GameHandlerRoutine> SkillResultHandlerRoutines();
std::span<const GameInlineRow> StatusInlineRows();
std::span<const GameHandlerRoutine> TradeHandlerRoutines();
std::span<const GameInlineRow> TradeInlineRows();
std::span<const GameHandlerRoutine> VendingHandlerRoutines();
std::span<const GameHandlerRoutine> WindowOpenHandlerRoutines();
std::span<const GameHandlerRoutine> ServerMessageHandlerRoutines();
std::span<const GameHandlerRoutine> PlayerOrderHandlerRoutines();
std::span<const GameHandlerRoutine> ItemToolHandlerRoutines();
std::span<const GameHandlerRoutine> BankHandlerRoutines();
std::span<const GameInlineRow> ShopSetupInlineRows();
std::span<const GameHandlerRoutine> StoreSearchHandlerRoutines();
std::span<const GameHandlerRoutine> ItemResultHandlerRoutines();
std::span<const GameHandlerRoutine> PointShopHandlerRoutines();

// timeGetTime of the last packet dispatched (live or played back); the
// keep-alive schedule reads it.
extern uint32_t g_lastRecvTime;
// The whole hours of play for which the play-time notice was last shown.
extern uint32_t g_hoursNotified;
// How deep dispatchers run inside each other (a handler's modal box runs
// whole frames); each level has a packet buffer of its own.
inline constexpr int32_t kMaxDispatchDepth = 4;
