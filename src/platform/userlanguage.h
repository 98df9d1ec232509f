#pragma once
// The user's language as a Windows language id (primary language in the low
// 10 bits), taken from the locale environment (LC_ALL, LC_MESSAGES, LANG).
#include <cstdint>

namespace platform {
uint16_t UserDefaultLangID();
}  // namespace platform
