/*
 * Carries units between the offers and the chosen purchases and keeps the cost of those purchases,
 * in money and in materials, in step. Both moves adjust the purchase list, the offer and the
 * material totals by the record passed in, then recompute the price from the whole purchase list.
 * The material totals are only added to and taken from, so they stay right while a return passes
 * the same materials per unit as the move did. HasRequiredMaterials spends a fresh copy of the
 * inventory against those totals, so its answer holds only until the next move or inventory
 * change.
 */
#include "contents/barter/expandedbartermarketitemmgr.h"

#include <algorithm>
#include <cstdint>

#include "clientdata/clientdata.h"
#include "contents/barter/barterrecords.h"

namespace {

// The refine level is part of the key: one item asked for at refine 0 and at refine 7 gives two
// totals.
auto FindMaterialTotal(std::vector<BarterMaterial>& totals, const BarterMaterial& material) {
    return std::find_if(totals.begin(), totals.end(), [&](const BarterMaterial& t) {
        return t.itemId == material.itemId && t.refine == material.refine;
    });
}

}  // namespace

void CExpandedBarterMarketItemMgr::Clear() {
    totalPrice = 0;
    purchaseItems.clear();
    marketItems.clear();
    materialTotals.clear();
}

void CExpandedBarterMarketItemMgr::AddMarketItem(const CExpandedBarterItemInfo& record) {
    marketItems.push_back(record);
    // Derived from the count, whatever flag the record carried, because both moves leave the count
    // of an unlimited offer alone.
    marketItems.back().unlimited = record.count == -1;
}

void CExpandedBarterMarketItemMgr::MoveToPurchase(const CExpandedBarterItemInfo& record) {
    const int32_t n = record.count;
    if (auto chosen = FindBarterRecord(purchaseItems, record.marketIndex); chosen != purchaseItems.end())
        chosen->count = AddBarterCount(chosen->count, n);
    else
        purchaseItems.push_back(record);
    auto offer = std::find_if(marketItems.begin(), marketItems.end(), [&](const CExpandedBarterItemInfo& r) {
        return r.marketIndex == record.marketIndex && !r.unlimited;
    });
    // An over-bought offer shows 0 left and stays listed.
    if (offer != marketItems.end()) offer->count = std::max(0, AddBarterCount(offer->count, -static_cast<int64_t>(n)));
    for (const BarterMaterial& material : record.materials) {
        // An offer needing 3 of a material adds 6 when 2 units are moved. The amount is 64-bit, so
        // the product is too.
        const int64_t need = material.amount * n;
        if (auto total = FindMaterialTotal(materialTotals, material); total != materialTotals.end())
            total->amount += need;
        else
            materialTotals.push_back({material.itemId, material.refine, need, material.itemType});
    }
    RecomputeTotalPrice();
}

void CExpandedBarterMarketItemMgr::ReturnToMarket(const CExpandedBarterItemInfo& record) {
    const int32_t n = record.count;
    if (auto chosen = FindBarterRecord(purchaseItems, record.marketIndex); chosen != purchaseItems.end()) {
        chosen->count = AddBarterCount(chosen->count, -static_cast<int64_t>(n));
        if (chosen->count <= 0) purchaseItems.erase(chosen);
    }
    auto offer = FindBarterRecord(marketItems, record.marketIndex);
    if (offer == marketItems.end())
        marketItems.push_back(record);
    else if (!offer->unlimited)
        offer->count = AddBarterCount(offer->count, n);
    for (const BarterMaterial& material : record.materials) {
        auto total = FindMaterialTotal(materialTotals, material);
        if (total == materialTotals.end()) continue;
        total->amount -= static_cast<int64_t>(n) * material.amount;
        // Dropped at zero rather than kept, since HasRequiredMaterials demands a matching item
        // even for a total that needs none.
        if (total->amount <= 0) materialTotals.erase(total);
    }
    RecomputeTotalPrice();
}

void CExpandedBarterMarketItemMgr::RecomputeTotalPrice() {
    // Each product in 64 bits: a large price times a large count must not
    // wrap into a small or negative total that the money check would pass.
    totalPrice = 0;
    for (const CExpandedBarterItemInfo& chosen : purchaseItems)
        totalPrice += static_cast<int64_t>(chosen.price) * chosen.count;
}

bool CExpandedBarterMarketItemMgr::HasRequiredMaterials() {
    // Rebuilt on each call because the check uses its copies up.
    inventorySnapshot.clear();
    if (const CClientData* data = InstanceCClientData()) {
        const int32_t count = data->GetInventoryItemCount();
        for (int32_t i = 0; i < count; ++i) {
            ITEM_RECORD item = data->GetInventoryItemAt(i);
            if (item.isIdentified) inventorySnapshot.emplace(item.refiningLevel, std::move(item));
        }
    }
    for (const BarterMaterial& total : materialTotals) {
        int64_t need = total.amount;
        // With no totals the loop does not run and the answer is true; with at least one, an empty
        // snapshot fails at once, as it does when there is no client data.
        if (inventorySnapshot.empty()) return false;
        // A total is met only by a matching item, even when it needs none.
        bool satisfied = false;
        // The map runs from the lowest refine level up, which saves the higher ones for totals
        // that demand them. Needing 10 with stacks of 4 and 8, the first is erased, 6 remain to be
        // found and the second keeps 2.
        for (auto it = inventorySnapshot.begin(); it != inventorySnapshot.end() && !satisfied;) {
            ITEM_RECORD& item = it->second;
            const bool sameItem = BarterItemIdOf(item.itemIdText) == total.itemId;
            if (!sameItem || (total.refine > 0 && item.refiningLevel < total.refine)) {
                ++it;
                continue;
            }
            const int64_t have = item.count;
            if (need < have) {
                // A need below zero leaves more than the stack held; kept in 32 bits.
                item.count = static_cast<int32_t>(std::min<int64_t>(have - need, INT32_MAX));
                satisfied = true;
            } else if (need == have) {
                inventorySnapshot.erase(it);
                satisfied = true;
            } else {
                need -= have;
                it = inventorySnapshot.erase(it);
            }
        }
        // Units spent on this total are gone from the snapshot, so the next total cannot count
        // them again.
        if (!satisfied) return false;
    }
    return true;
}

bool CExpandedBarterMarketItemMgr::FindMarketItem(int32_t index, CExpandedBarterItemInfo& out) const {
    return CopyBarterRecord(marketItems, index, out);
}

bool CExpandedBarterMarketItemMgr::FindPurchaseItem(int32_t index, CExpandedBarterItemInfo& out) const {
    return CopyBarterRecord(purchaseItems, index, out);
}

int32_t CExpandedBarterMarketItemMgr::GetMarketCount(int32_t index) const {
    return BarterRecordCount(marketItems, index);
}

// The value answered is the number of units chosen, not a price.
int32_t CExpandedBarterMarketItemMgr::FindItemValue(int32_t index) const {
    return BarterRecordCount(purchaseItems, index);
}

float CExpandedBarterMarketItemMgr::GetMarketWeight(int32_t index) const {
    const auto found = FindBarterRecord(marketItems, index);
    return found == marketItems.end() ? -1.0f : found->weight;
}

bool CExpandedBarterMarketItemMgr::IsInPurchaseList(const std::string& itemIdText) const {
    return HoldsBarterItem(purchaseItems, itemIdText);
}

float CExpandedBarterMarketItemMgr::GetPurchaseWeight() const {
    float total = 0.0f;
    for (const CExpandedBarterItemInfo& chosen : purchaseItems) total += static_cast<float>(chosen.count) * chosen.weight;
    return total;
}
