/*
 * Writes the program's folder to the registry, under a value name chosen by the server type.
 */
#include "clientdata/installpath.h"

#include "platform/registry.h"

const char* InstallPathValueName(int serverType) { return serverType == 1 ? "PelmorPath" : "TevPath"; }

void RecordInstallPath(const std::string& programFile, int serverType) {
    const size_t cut = programFile.find_last_of("\\/");
    if (cut == std::string::npos) return;
    // The + 1 keeps the separator: "C:\Game\a.exe" is stored as "C:\Game\".
    const std::string folder = programFile.substr(0, cut + 1);
    platform::HKEY key = 0;
    if (platform::RegCreateKeyExA(platform::HKEY_CURRENT_USER, kInstallPathKey, &key) != platform::ERROR_SUCCESS)
        return;
    platform::RegSetValueExA(key, InstallPathValueName(serverType), platform::REG_SZ, folder.data(),
                             static_cast<uint32_t>(folder.size()));
    // Reached whether or not the value was written, so the key is not leaked.
    platform::RegCloseKey(key);
}
