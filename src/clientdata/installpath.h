#pragma once
// The install-path record: where the program is installed, kept in the
// registry under the current user's key for the programs around the client.
#include <string>

inline constexpr const char* kInstallPathKey = "Software\\Halvern\\TervalonOnline";

// The value's name: "PelmorPath" for the test server (server type 1), else "TevPath".
const char* InstallPathValueName(int serverType);

// Stores the folder of the program file (up to and with its last separator)
// as a text value without terminator, creating the key; nothing is written
// when the key cannot be made or the path has no folder.
void RecordInstallPath(const std::string& programFile, int serverType);
