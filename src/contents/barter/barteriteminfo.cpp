// The item records the barter windows draw an offer as.
#include "3dlib/floatconv.h"
#include "clientdata/itemrecord.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"

namespace {
// An empty record with the fields both offers give, identified.
template <class Offer>
ITEM_RECORD& FillDrawnRecord(const Offer& offer, ITEM_RECORD& out) {
    out = ITEM_RECORD();
    out.type = offer.itemType;
    out.count = offer.count;
    out.price = offer.price;
    out.itemIdText = offer.itemIdText;
    out.isIdentified = 1;
    return out;
}
}  // namespace

ITEM_RECORD& CBarterItemInfo::ToItemInfo(ITEM_RECORD& out) const { return FillDrawnRecord(*this, out); }

ITEM_RECORD& CExpandedBarterItemInfo::ToItemInfo(ITEM_RECORD& out) const {
    FillDrawnRecord(*this, out);
    out.refiningLevel = refine;
    // The record keeps a 16-bit weight: the whole part, toward zero.
    out.builderValue = static_cast<uint16_t>(TruncToInt32(weight));
    return out;
}
