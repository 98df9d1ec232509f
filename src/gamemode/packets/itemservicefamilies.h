#pragma once
// The handler operations and in-place cases of the trade, the players'
// shops, the bank and storage, the shop search and the item results,
// joined to the packet id table by their names.
#include <span>

#include "gamemode/gamepackets.h"

std::span<const GameHandlerRoutine> TradeHandlerRoutines();
std::span<const GameInlineRow> TradeInlineRows();
std::span<const GameHandlerRoutine> VendingHandlerRoutines();
std::span<const GameHandlerRoutine> BankHandlerRoutines();
std::span<const GameInlineRow> ShopSetupInlineRows();
std::span<const GameHandlerRoutine> StoreSearchHandlerRoutines();
std::span<const GameHandlerRoutine> ItemResultHandlerRoutines();
std::span<const GameHandlerRoutine> PointShopHandlerRoutines();
