#pragma once
// Puts the client configuration's settings back to their start values, so
// each test reads the configuration as a fresh program would.
void ResetClientInfoSettings();
