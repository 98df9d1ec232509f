/*
 * Reads one number from the client's registry key, opening and closing the key within the call.
 */
#include "support/stored_cash_category.h"

#include "app/logincashcategory.h"
#include "platform/registry.h"

namespace testsupport {

int32_t StoredCashCategory() {
    platform::HKEY key = 0;
    int32_t value = -1;
    uint32_t type = 0, size = sizeof value;
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, CashShopCategoryKey(), 0, 0, &key) !=
        platform::ERROR_SUCCESS)
        return -1;
    platform::RegQueryValueExA(key, "CASH_CATEGORY", &type, &value, &size);
    platform::RegCloseKey(key);
    // The type decides, since a value of another kind may have left bytes in the integer.
    return type == platform::REG_DWORD ? value : -1;
}

}  // namespace testsupport
