// Reads fuzzed bytes as the registry store's file and reads values back.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "platform/registry.h"
#include "scratchdir.h"

// Each input replaces the whole store file, so nothing written by the run before is read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = ScratchDir() / "registry.json";
    {
        // The inner block closes the stream, and so flushes the bytes, before the store is pointed
        // at the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::SetRegistryFile(file);
    for (const char* path : {"Software\\Halvern Soft\\Tervalon", "Software\\Halvern Soft\\VessaSetup", "Software"}) {
        platform::HKEY key = 0;
        if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, path, 0, 0, &key) != platform::ERROR_SUCCESS)
            continue;
        for (const char* name : {"SOUNDMODE", "DEVICENAME", "GUIDDEVICE", ""}) {
            uint8_t value[64];
            // The query takes the buffer's size here and writes the value's size back, so it is
            // set afresh for each name.
            uint32_t bytes = sizeof value;
            uint32_t type = 0;
            platform::RegQueryValueExA(key, name, &type, value, &bytes);
        }
        platform::RegCloseKey(key);
    }
    // remove returns false instead of throwing when no such file exists.
    std::filesystem::remove(file.string() + ".bad");
    return 0;
}
