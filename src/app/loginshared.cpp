/*
 * Owns the shared login state; a reset assigns a freshly value-initialised one.
 */
#include "app/loginshared.h"

LoginShared g_login{};

void ResetLoginShared() { g_login = LoginShared{}; }
