#pragma once
// Puts the client configuration's settings back to their start values, so
// each test reads the configuration as a fresh program would: no language
// object chosen yet, the language makers installed.
void ResetClientInfoSettings();
