#pragma once
// The cash shop opens on its first category after every map-server login:
// the stored category choice is set back to 0 before the map entry.
#include <cstdint>
#include <string>

// The key the choice lives under: the program's own key followed by "\LumCash".
std::string CashShopCategoryKey();
// Writes "CASH_CATEGORY" (a 32-bit 0) under that key, creating it when needed.
void ResetCashShopCategory();
// Writes a category (the sale tab, 8, when a sale starts); false when the key
// or the value could not be written.
bool SetCashShopCategory(int32_t category);
