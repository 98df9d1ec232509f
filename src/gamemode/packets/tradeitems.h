#pragma once
// A trade partner's offered item or money, read with the packet's layout:
// a negative amount cancels the trade first; item id 0 is money; any other
// item takes the first free of the partner's ten places.
#include <cstdint>
#include <span>

class CGameMode;
struct ItemRecordLayout;

void AddPartnerTradeItem(CGameMode& mode, std::span<const uint8_t> packet, const ItemRecordLayout& layout);
