#include "app/logincashcategory.h"

#include <cstdint>

#include "base/clientinfo.h"
#include "platform/registry.h"

std::string CashShopCategoryKey() { return std::string(g_registryKey ? g_registryKey : "") + "\\LumCash"; }

void ResetCashShopCategory() {
    using namespace platform;
    HKEY key = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, CashShopCategoryKey(), &key) != ERROR_SUCCESS) return;
    const int32_t first = 0;
    RegSetValueExA(key, "CASH_CATEGORY", REG_DWORD, &first, sizeof first);
    RegCloseKey(key);
}
