/*
 * Turns market packets into offer records and purchase lists into request packets. Both parsers
 * clear the output, let BarterBody check the header and then read the fields in wire order, so the
 * order of the reader calls is the packet layout. Both purchase builders first ask
 * BarterRequestFits and answer an empty vector when it refuses, which the caller must take as
 * nothing to send. Field order and the size constants have to change together.
 */
#include "contents/barter/barterpackets.h"

#include <string>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/barterrecords.h"
#include "contents/barter/expandedbartermarketitemmgr.h"

namespace {

constexpr uint16_t kBarterPurchaseId = 0x0B0F;
constexpr uint16_t kExpandedBarterPurchaseId = 0x0B57;
constexpr uint16_t kExpandedBarterCloseId = 0x0B58;
constexpr size_t kBarterOfferSize = 25;
constexpr size_t kExpandedOfferHeadSize = 26;
constexpr size_t kMaterialSize = 12;
constexpr size_t kBarterPurchaseRecordSize = 14;
constexpr size_t kExpandedPurchaseRecordSize = 12;
// The longest request the map server takes.
constexpr size_t kMaxBarterRequest = 2048;

// The packet's body after the id and its total length, cut to that length;
// false when the packet is shorter than it says.
bool BarterBody(std::span<const uint8_t> packet, ByteReader& body) {
    ByteReader head(packet);
    head.U16();
    const uint16_t length = head.U16();
    // The length counts the 4 header bytes as well: below 4 the subtraction that follows would
    // wrap to a huge size, and above the packet's size the reader would run past its end.
    if (head.Failed() || length < 4 || length > packet.size()) return false;
    body = ByteReader(packet.data() + 4, length - 4u);
    return true;
}

// A purchase request goes out with at least one record and within the limit.
bool BarterRequestFits(size_t records, size_t recordSize) {
    // Dividing rounds down to whole records: (2048 - 4) / 14 allows 146 purchases, exactly 2048
    // bytes in all, and / 12 allows 170. The limit also keeps the length within its 16-bit field.
    return records != 0 && records <= (kMaxBarterRequest - 4) / recordSize;
}

}  // namespace

bool ParseBarterMarketList(std::span<const uint8_t> packet, std::vector<CBarterItemInfo>& offers) {
    offers.clear();
    ByteReader body;
    if (!BarterBody(packet, body)) return false;
    // A body of 60 bytes holds 2 records and 10 bytes of tail. Counting whole records up front
    // means the reads in the loop cannot run out.
    const size_t count = body.Remaining() / kBarterOfferSize;
    offers.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        CBarterItemInfo offer;
        offer.itemIdText = std::to_string(body.U32());
        offer.itemType = body.U8();
        offer.count = body.I32();
        offer.unlimited = offer.count == -1;
        offer.currencyItemId = body.I32();
        offer.currencyAmount = body.I32();
        // Integer division drops the fraction: 125 becomes 12.
        offer.weight = body.I32() / 10;
        offer.marketIndex = body.I32();
        offers.push_back(std::move(offer));
    }
    return body.Ok();
}

bool ParseExpandedBarterMarketList(std::span<const uint8_t> packet, std::vector<CExpandedBarterItemInfo>& offers) {
    offers.clear();
    ByteReader body;
    if (!BarterBody(packet, body)) return false;
    const int32_t count = body.I32();
    // Checked before the reserve, so a count larger than the packet can hold does not turn into a
    // large allocation.
    if (body.Failed() || count < 0 || !body.HasRoomFor(static_cast<uint64_t>(count), kExpandedOfferHeadSize))
        return false;
    offers.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        CExpandedBarterItemInfo offer;
        offer.itemIdText = std::to_string(body.U32());
        offer.itemType = body.U16();
        offer.count = body.I32();
        offer.unlimited = offer.count == -1;
        offer.weight = static_cast<float>(body.I32() / 10);
        offer.marketIndex = body.I32();
        offer.price = body.I32();
        const int32_t materials = body.I32();
        // A refusal here leaves the offers read so far in the output, so the caller must go by the
        // result.
        if (body.Failed() || materials < 0 || !body.HasRoomFor(static_cast<uint64_t>(materials), kMaterialSize))
            return false;
        offer.materials.reserve(static_cast<size_t>(materials));
        for (int32_t m = 0; m < materials; ++m) {
            BarterMaterial material;
            material.itemId = body.U32();
            material.refine = body.U16();
            material.amount = body.I32();
            material.itemType = body.U16();
            offer.materials.push_back(material);
        }
        offers.push_back(std::move(offer));
    }
    return body.Ok();
}

std::vector<uint8_t> BuildBarterPurchase(const std::list<CBarterItemInfo>& purchases,
                                         const std::function<uint16_t(int32_t currencyItemId)>& currencyIndexOf) {
    if (!BarterRequestFits(purchases.size(), kBarterPurchaseRecordSize)) return {};
    ByteWriter w;
    w.U16(kBarterPurchaseId).U16(static_cast<uint16_t>(4 + purchases.size() * kBarterPurchaseRecordSize));
    for (const CBarterItemInfo& chosen : purchases) {
        w.U32(BarterItemIdOf(chosen.itemIdText)).I32(chosen.count);
        // Without a callback every record carries 0xFFFF as its currency index.
        w.U16(currencyIndexOf ? currencyIndexOf(chosen.currencyItemId) : 0xFFFF).I32(chosen.marketIndex);
    }
    return w.Take();
}

std::vector<uint8_t> BuildExpandedBarterPurchase(const std::vector<CExpandedBarterItemInfo>& purchases) {
    if (!BarterRequestFits(purchases.size(), kExpandedPurchaseRecordSize)) return {};
    ByteWriter w;
    w.U16(kExpandedBarterPurchaseId).U16(static_cast<uint16_t>(4 + purchases.size() * kExpandedPurchaseRecordSize));
    // Here the offer index goes before the count, the reverse of the plain barter request.
    for (const CExpandedBarterItemInfo& chosen : purchases)
        w.U32(BarterItemIdOf(chosen.itemIdText)).I32(chosen.marketIndex).I32(chosen.count);
    return w.Take();
}

std::vector<uint8_t> BuildExpandedBarterClose() {
    ByteWriter w;
    w.U16(kExpandedBarterCloseId);
    return w.Take();
}
