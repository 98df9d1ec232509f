#pragma once
// What the trade, shop, bank and storage packets and requests keep between
// one packet and the next: the trade's partner and flags, the shop-open
// flag, the shop set-up's row counts, the bank's balance, the storage's
// access state and moving indexes, the point shop's points, the guild
// storage log, the position markers and the shop search's results. One
// state for the running client, made on first use; a login starts it anew.
#include <cstdint>
#include <string>

#include "gamemode/servicerecords.h"

struct ItemServiceState {
    // The trade: the partner's name (kept from the request either way), set
    // while a trade is open, and set by every answer to an added item.
    std::string tradePartnerName;
    int32_t trading = 0;
    uint8_t tradeChanged = 0;
    // Set by every shop list (another player's or the own); a map entry clears it.
    int32_t shopOpen = 0;
    // The lines a shop set-up may hold: a vending shop 3 to 13, a buying store 2 to 5.
    int32_t vendingRowCount = 3;
    int32_t buyingRowCount = 2;
    int64_t bankBalance = 0;
    // The storage's access state: two flags and a counter, all 0 while no storage is open.
    int32_t storageAccess[2] = {};
    int16_t storageCounter = 0;
    // Set while the second storage is open: its moves take their own ids.
    uint8_t secondStorage = 0;
    // The storage and cart index whose move was asked last.
    int32_t storageMoveIndex = 0;
    int32_t cartMoveIndex = 0;
    // The money as the 64-bit value packet gives it.
    int64_t dude64 = 0;
    // Inventory room bought beyond the first 100 places (0 to 100).
    int32_t extraInventorySlots = 0;
    // Where the client writes its own files (the package test's folder).
    std::string baseFolder = ".";
    int32_t cashPoints = 0;
    int32_t freePoints = 0;
    // Whether favourite items are kept out of NPC sell lists.
    uint8_t favoriteProtection = 0;
    GuildStorageLog guildStorageLog;
    PositionMarkers positionMarkers;
    StoreSearchResults storeSearch;
};

ItemServiceState& ItemServices();
// A fresh state (a new login, and every test bench).
void ResetItemServices();
