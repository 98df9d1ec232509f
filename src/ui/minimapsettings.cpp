/*
 * Defines the shared settings object, which starts with its member defaults.
 */
#include "ui/minimapsettings.h"

MinimapSettings g_minimapSettings;
