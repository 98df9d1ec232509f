#pragma once
// The graphics option that abbreviates large numbers over actors (thousands
// and millions with a symbol); 1 on. Read when a number is shown.
#include <cstdint>

extern int32_t NumberAbbreviationSetting;
