// The item records the barter windows draw an offer as.
#include "3dlib/floatconv.h"
#include "clientdata/itemrecord.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"

ITEM_RECORD& CBarterItemInfo::ToItemInfo(ITEM_RECORD& out) const {
    out = ITEM_RECORD();
    out.type = itemType;
    out.count = count;
    out.price = price;
    out.itemIdText = itemIdText;
    out.isIdentified = 1;
    return out;
}

ITEM_RECORD& CExpandedBarterItemInfo::ToItemInfo(ITEM_RECORD& out) const {
    out = ITEM_RECORD();
    out.type = itemType;
    out.count = count;
    out.price = price;
    out.itemIdText = itemIdText;
    out.refiningLevel = refine;
    out.isIdentified = 1;
    // The record keeps a 16-bit weight: the whole part, toward zero.
    out.builderValue = static_cast<uint16_t>(TruncToInt32(weight));
    return out;
}
