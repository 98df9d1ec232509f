#pragma once
// A trade partner's offered item or money in one of the packet's three
// forms (plain, with options, with options, place and look): a negative
// amount cancels the trade first; item id 0 is money; any other item takes
// the first free of the partner's ten places.
#include <cstdint>
#include <span>

class CGameMode;

enum class PartnerItemForm { kPlain, kWithOptions, kWithLook };

void AddPartnerTradeItem(CGameMode& mode, std::span<const uint8_t> packet, PartnerItemForm form);
