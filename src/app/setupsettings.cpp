/*
 * Defines the one settings record, starting from the header's defaults.
 */
#include "app/setupsettings.h"

SetupSettingsRecord SetupSettings;
