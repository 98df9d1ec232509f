#pragma once
// The game mode's messages of the trade, the players' shops and the
// storage: each answers true when the message was one of its own.
#include <cstdint>

class CGameMode;

// The trade's requests: asking (49), answering (50), adding an item or
// money (51), locking (52), cancelling (53) and carrying out (54).
bool HandleTradeRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2);
// The player's own shops and the shops of others: closing (81, 270),
// opening from the set-up list (82, 271, and on a cell 296, 298, 301),
// giving up a cell (297, 299), buying (83), selling to a buying store (273)
// and closing the browsing windows (245).
bool HandleShopRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3);
// The storage's and the cart's moves (55, 56, 76 to 79) and the storage's closing (57).
bool HandleStorageRequestMsg(int32_t message, intptr_t v1, intptr_t v2);
