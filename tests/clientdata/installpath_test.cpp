/*
 * Runs RecordInstallPath against a registry file of its own for each case and reads the result
 * back through the platform registry calls. Each case names the one value that may appear and also
 * checks that the other name stays absent. A program path without a folder leaves both absent.
 */
#include "clientdata/installpath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/registry.h"
#include "support/temp_dir.h"

namespace {

// The value as read back, or "<none>".
std::string Stored(const char* name) {
    platform::HKEY key = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_CURRENT_USER, kInstallPathKey, 0, 0, &key) != platform::ERROR_SUCCESS)
        return "<none>";
    char data[256];
    uint32_t size = sizeof data;
    uint32_t type = 0;
    // size goes in as the room in the buffer and comes back as the length of the value, which then
    // bounds the search for the terminator.
    const long result = platform::RegQueryValueExA(key, name, &type, data, &size);
    platform::RegCloseKey(key);
    if (result != platform::ERROR_SUCCESS || type != platform::REG_SZ) return "<none>";
    // The store hands texts back terminated, whether they were written so or not.
    return std::string(data, strnlen(data, size));
}

}  // namespace

TEST(InstallPath, TheProgramFolderUnderTheServerTypesName) {
    TempDir dir;
    const struct {
        const char* program;
        int serverType;
        const char* name;
        const char* stored;
    } cases[] = {
        {"/opt/tervalon/tervalon", 0, "TevPath", "/opt/tervalon/"},
        {"/opt/tervalon/tervalon", 1, "PelmorPath", "/opt/tervalon/"},
        {"C:\\Game\\Tervalon.exe", 5, "TevPath", "C:\\Game\\"},
        {"tervalon", 0, "TevPath", "<none>"},  // no folder: nothing written
    };
    int run = 0;
    for (const auto& c : cases) {
        // A new file per row keeps the value of an earlier row from answering this one.
        platform::ScopedRegistryFile registry{dir.Path() / (std::to_string(run++) + ".json")};
        RecordInstallPath(c.program, c.serverType);
        EXPECT_EQ(Stored(c.name), c.stored) << c.program;
        EXPECT_EQ(Stored(c.serverType == 1 ? "TevPath" : "PelmorPath"), "<none>") << c.program;
    }
}
