// The game mode's packet id table: built once from the handler rows, the
// ids done in place by the dispatcher, the echo requests and the ignored ids.
// The built handler operations and in-place cases of each family are joined
// to it here; the rest are taken and do nothing until their family is built.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gamemode/gamepackets.h"

// The mail packets (with the item gain packets).
std::span<const GameHandlerRoutine> MailHandlerRoutines();
// The Lapine boxes' open and result packets.
std::span<const GameHandlerRoutine> LapineBoxHandlerRoutines();

namespace {

// Taken from the connection and dropped.
constexpr uint16_t kIgnoredGamePacketIds[] = {
    0x0075, 0x0076, 0x0077, 0x007A, 0x0083, 0x0084, 0x0098, 0x0164, 0x0187, 0x01CC,
    0x01E0, 0x01E9, 0x0227, 0x0283, 0x0851, 0x0853, 0x0855, 0x090D, 0x09B7, 0x09B9,
    0x09CC, 0x09CF, 0x0A7B, 0x0AB1, 0x0AD2, 0x0AD3, 0x0AD4, 0x0AD6, 0x0AD9, 0x0B00,
    0x0B1D, 0x0B37, 0x0B39, 0x0B3C, 0x0B3E, 0x0B3F, 0x0B41, 0x0B43, 0x0B62, 0x0B63,
};
static_assert(std::size(kIgnoredGamePacketIds) == 40);

// Echo requests: two runs of 42 ids.
constexpr uint16_t kEchoRuns[][2] = {{0x085A, 0x0883}, {0x0917, 0x0940}};

// The ids done in place by the dispatcher, by family.
// Map entry, time and echo packets.
constexpr uint16_t kInlineConnectionIds[] = {0x0073, 0x007F, 0x0092, 0x0093, 0x00B3,
                                             0x018B, 0x01C7, 0x08AE, 0x0A78};
// Actor packets.
constexpr uint16_t kInlineActorIds[] = {
    0x0086, 0x0087, 0x008B, 0x0095, 0x009C, 0x00A1, 0x00C0, 0x010C, 0x0119, 0x0120, 0x0131,
    0x0132, 0x0139, 0x013A, 0x0148, 0x0191, 0x0194, 0x01AB, 0x01AC, 0x01B0, 0x01B4, 0x01B9,
    0x01FF, 0x0229, 0x02DD, 0x02E0, 0x02EF, 0x02F0, 0x02F2, 0x09D1, 0x0A0E};
// Chat and notice packets.
constexpr uint16_t kInlineChatIds[] = {0x008E, 0x0097, 0x00C2, 0x00CD, 0x010A, 0x010B, 0x010D,
                                       0x017F, 0x01C2, 0x07DD, 0x07E6, 0x09DE, 0x0ADB, 0x0B55};
// Item list packets.
constexpr uint16_t kInlineItemIds[] = {
    0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A8, 0x00AA, 0x00AC, 0x00AF, 0x00F2, 0x00F6, 0x00F8, 0x0121,
    0x0122, 0x0123, 0x0124, 0x0125, 0x012B, 0x012C, 0x013C, 0x01EE, 0x01EF, 0x01F0, 0x02D3, 0x02E8,
    0x02E9, 0x02EA, 0x08D0, 0x08D1, 0x0900, 0x0902, 0x0903, 0x0904, 0x0905, 0x0975};
// NPC, shop and trade packets.
constexpr uint16_t kInlineNpcShopIds[] = {
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00C4, 0x00C6, 0x00CB, 0x00E5, 0x00EC, 0x00EE, 0x00F0, 0x00F1,
    0x012D, 0x0142, 0x0145, 0x0177, 0x0179, 0x017B, 0x018D, 0x01A6, 0x01AD, 0x01B3, 0x01F4, 0x01FC,
    0x01FE, 0x0221, 0x025A, 0x0845, 0x08CA, 0x08D3, 0x09D5, 0x0A28, 0x0A2B, 0x0B0E};
// Chat room, party, guild and pet packets.
constexpr uint16_t kInlineSocialIds[] = {
    0x00D2, 0x00D4, 0x00D6, 0x00D7, 0x00D8, 0x00DC, 0x00DD, 0x00DF, 0x00E1, 0x00FA, 0x00FE,
    0x0101, 0x0106, 0x0107, 0x014A, 0x014B, 0x014E, 0x0150, 0x0152, 0x0156, 0x015E, 0x015F,
    0x0167, 0x0169, 0x016A, 0x016C, 0x016D, 0x0171, 0x0173, 0x0181, 0x0184, 0x0185, 0x01A2,
    0x01AA, 0x01E2, 0x01EB, 0x01EC, 0x01F2, 0x01F6, 0x02C6, 0x02DF, 0x080E, 0x0AE7};
// Status values, skills, map state and other packets.
constexpr uint16_t kInlineStatusIds[] = {
    0x00B1, 0x00BE, 0x010F, 0x011C, 0x011E, 0x0141, 0x0144, 0x0147, 0x0189, 0x018C, 0x0192,
    0x0199, 0x01B1, 0x0216, 0x0235, 0x0253, 0x029D, 0x02B7, 0x02DE, 0x083D, 0x0441, 0x08D8,
    0x08D9, 0x08DB, 0x08DC, 0x08DE, 0x08DF, 0x08E1, 0x090E, 0x09BD, 0x0AA0, 0x0B32};

constexpr std::span<const uint16_t> kInlineFamilies[] = {
    kInlineConnectionIds, kInlineActorIds,  kInlineChatIds,   kInlineItemIds,
    kInlineNpcShopIds,    kInlineSocialIds, kInlineStatusIds,
};

// The built handler operations and in-place cases, family by family.
constexpr std::span<const GameHandlerRoutine> (*kHandlerFamilies[])() = {
    HudWindowHandlerRoutines, ConnectionHandlerRoutines, ActorViewHandlerRoutines, ClientDataHandlerRoutines,
    ItemHandlerRoutines,
    CombatHandlerRoutines, ChatHandlerRoutines, GuildHandlerRoutines, NpcShopHandlerRoutines,
    CaptchaHandlerRoutines, NavigationHandlerRoutines, AchievementHandlerRoutines, StatusHandlerRoutines,
    SkillResultHandlerRoutines, NpcShopListHandlerRoutines, PartyHandlerRoutines, BookingHandlerRoutines,
    FriendHandlerRoutines, QuestHandlerRoutines, QuestListHandlerRoutines, FriendListHandlerRoutines,
    RankingHandlerRoutines, GuildMemberHandlerRoutines, GuildRankHandlerRoutines, CompanionHandlerRoutines,
    TradeHandlerRoutines, VendingHandlerRoutines,
    BankHandlerRoutines,
    StoreSearchHandlerRoutines,
    ItemResultHandlerRoutines,
    PointShopHandlerRoutines,
    ItemToolHandlerRoutines,
    WindowOpenHandlerRoutines,
    ServerMessageHandlerRoutines,
    PlayerOrderHandlerRoutines,
    MailHandlerRoutines,
    LapineBoxHandlerRoutines};
constexpr std::span<const GameInlineRow> (*kInlineRoutineFamilies[])() = {
    ConnectionInlineRows, ActorInlineRows,    ChatInlineRows,      NoticeInlineRows, WhisperInlineRows,
    NpcShopInlineRows,    ItemInlineRows,     StatusInlineRows,    NpcDialogInlineRows, ChatRoomInlineRows,
    PartyInlineRows,      GuildNoticeInlineRows, NpcShopListInlineRows, GuildModelInlineRows, PetInlineRows,
    TradeInlineRows,
    ShopSetupInlineRows};

using GamePacketTable = std::array<GamePacketEntry, kGamePacketTableSize>;

GamePacketEntry& GamePacketEntryOf(GamePacketTable& table, uint16_t id) { return table[id - kFirstGamePacketId]; }

bool InGamePacketTable(uint16_t id) { return id >= kFirstGamePacketId && id <= kLastGamePacketId; }

GamePacketTable BuildGamePacketTable() {
    GamePacketTable table{};
    for (uint16_t id : kIgnoredGamePacketIds) GamePacketEntryOf(table, id).kind = GamePacketKind::Ignored;
    for (const auto& run : kEchoRuns)
        for (uint16_t id = run[0]; id <= run[1]; ++id) GamePacketEntryOf(table, id).kind = GamePacketKind::Echo;
    for (std::span<const uint16_t> family : kInlineFamilies)
        for (uint16_t id : family) GamePacketEntryOf(table, id).kind = GamePacketKind::Inline;
    for (const GameHandlerRow& row : GameHandlerRows()) {
        if (!InGamePacketTable(row.id)) continue;
        GamePacketEntryOf(table, row.id) = {GamePacketKind::Handler, nullptr, &row};
    }
    for (auto family : kHandlerFamilies) {
        for (const GameHandlerRoutine& built : family()) {
            bool joined = false;
            for (const GameHandlerRow& row : GameHandlerRows()) {
                if (std::strcmp(row.handler, built.handler) != 0) continue;
                GamePacketEntryOf(table, row.id).routine = built.routine;
                joined = true;
            }
            if (!joined) std::fprintf(stderr, "game packet handler %s has no id\n", built.handler);
        }
    }
    for (auto family : kInlineRoutineFamilies) {
        for (const GameInlineRow& built : family()) {
            if (InGamePacketTable(built.id) && GamePacketEntryOf(table, built.id).kind == GamePacketKind::Inline)
                GamePacketEntryOf(table, built.id).routine = built.routine;
            else
                std::fprintf(stderr, "game packet 0x%04X is not done in place\n", built.id);
        }
    }
    return table;
}

}  // namespace

const GamePacketEntry& GetGamePacketEntry(uint16_t id) {
    static const GamePacketTable table = BuildGamePacketTable();
    static const GamePacketEntry none{};
    if (!InGamePacketTable(id)) return none;
    return table[id - kFirstGamePacketId];
}

std::span<const uint16_t> IgnoredGamePacketIds() { return kIgnoredGamePacketIds; }
