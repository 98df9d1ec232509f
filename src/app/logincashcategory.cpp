/*
 * Keeps the cash shop's category as a 32-bit registry value below the program's own key. Creating
 * a key that already exists opens it, so first and later writes share one path.
 */
#include "app/logincashcategory.h"

#include <cstdint>

#include "base/clientinfo.h"
#include "platform/registry.h"

std::string CashShopCategoryKey() { return std::string(g_registryKey ? g_registryKey : "") + "\\LumCash"; }

bool SetCashShopCategory(int32_t category) {
    using namespace platform;
    HKEY key = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, CashShopCategoryKey(), &key) != ERROR_SUCCESS) return false;
    const bool written = RegSetValueExA(key, "CASH_CATEGORY", REG_DWORD, &category, sizeof category) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

void ResetCashShopCategory() { SetCashShopCategory(0); }
