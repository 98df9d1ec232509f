#pragma once
// What the bank, storage and service packets keep: the guild storage log
// as it arrives in parts (all records, then split by action once the last
// part came) and the position markers the map windows read (both in the
// client data); the results of a search over the players' shops (kept by
// the game mode).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"

struct GuildStorageLogRecord {
    uint32_t entry = 0;
    uint32_t amount = 0;
    uint8_t action = 0;
    std::string name;
    std::string time;  // sorted byte-wise, the greatest first
    std::string itemName;
    uint8_t identified = 0;
    int16_t itemType = 0;
    uint32_t refine = 0;
    uint32_t cards[4] = {};
    uint8_t attribute = 0;
};

struct GuildStorageLog {
    std::vector<GuildStorageLogRecord> all;
    std::vector<GuildStorageLogRecord> taken;  // action 1
    std::vector<GuildStorageLogRecord> other;
    void Clear() {
        all.clear();
        taken.clear();
        other.clear();
    }
};

struct PositionMarker {
    int16_t x = 0, y = 0;
    uint32_t timeValue = 0;
};
using PositionMarkers = std::map<uint32_t, PositionMarker>;
// The most position markers kept: markers of ever new ids past it are not
// added (a marker already known still moves).
inline constexpr size_t kMaxPositionMarkers = 256;

// One result of a search over the players' shops, and the flags of the
// last result packet.
struct StoreSearchResult {
    uint32_t storeId = 0;
    uint32_t accountId = 0;
    std::string shopName;
    uint32_t price = 0;
    uint16_t amount = 0;
    ITEM_RECORD item;
};
struct StoreSearchResults {
    // The most rows the pages of one search add up to; a server that sends
    // further pages without end adds no rows past it.
    static constexpr size_t kMaxRows = 2000;
    std::vector<StoreSearchResult> rows;
    uint8_t nextPage = 0;
    uint8_t searchesLeft = 0;
};
