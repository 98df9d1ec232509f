#pragma once
// The barter markets on the wire: the server's offer lists read into records
// and the purchase requests built from the purchase lists. A list that does
// not hold together is refused whole, so nothing of it is half applied.
#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <vector>

class CBarterItemInfo;
class CExpandedBarterItemInfo;

// The offer list of a barter market (0x0B0E): the whole 25-byte records
// after the id and the length; a tail too short for one more is left
// unread. False when the packet is shorter than its length says.
bool ParseBarterMarketList(std::span<const uint8_t> packet, std::vector<CBarterItemInfo>& offers);
// The offer list of an expanded barter market (0x0B56): a count, then the
// offers, each with its materials. False for a negative count or offers or
// materials running past the packet.
bool ParseExpandedBarterMarketList(std::span<const uint8_t> packet, std::vector<CExpandedBarterItemInfo>& offers);

// The purchase request of a barter market (0x0B0F): one 14-byte record per
// chosen purchase, with the inventory index of its currency item as
// `currencyIndexOf` answers it. Empty when there is nothing to send (no
// purchase, or more than the 2048 bytes a request may take).
std::vector<uint8_t> BuildBarterPurchase(const std::list<CBarterItemInfo>& purchases,
                                         const std::function<uint16_t(int32_t currencyItemId)>& currencyIndexOf);
// The purchase request of an expanded barter market (0x0B57): 12 bytes per
// chosen purchase; empty as above.
std::vector<uint8_t> BuildExpandedBarterPurchase(const std::vector<CExpandedBarterItemInfo>& purchases);
// The expanded barter market closed (0x0B58): the id alone.
std::vector<uint8_t> BuildExpandedBarterClose();
