#include "app/loginshared.h"

#include <cstring>

LoginShared g_login{};

void ResetLoginShared() { std::memset(&g_login, 0, sizeof g_login); }
