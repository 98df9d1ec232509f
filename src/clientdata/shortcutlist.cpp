// The ten emotion shortcut texts: the message texts, unless an earlier run
// stored others in the registry.
#include <array>
#include <cstring>

#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/registry.h"

namespace {

// A stored value holds at most this many bytes; a longer one is not read.
constexpr uint32_t kStoredTextLimit = 50;

struct ShortcutDefault {
    int32_t message;
    const char* builtIn;  // the text the message replaces (a Korean client stores these)
};

constexpr std::array<ShortcutDefault, kEmotionShortcutCount> kDefaults = {{
    {544, "/!"},
    {545, "/?"},
    {546, "/\xb1\xe2\xbb\xdd"},  // /기쁨
    {547, "/\xc7\xcf\xc6\xae"},  // /하트
    {549, "/\xb6\xa1"},          // /땀
    {550, "/\xbe\xc6\xc7\xcf"},  // /아하
    {551, "/\xc2\xa5\xc1\xf5"},  // /짜증
    {552, "/\xc8\xad"},          // /화
    {553, "/\xb5\xb7"},          // /돈
    {554, "/..."},
}};

}  // namespace

void CClientData::LoadShortCutList() {
    auto& list = m_startupTables.emotionShortcuts;
    for (size_t i = 0; i < kEmotionShortcutCount; ++i) list[i] = MsgStr(kDefaults[i].message);

    const std::string key = std::string(g_registryKey) + "\\ShortCutList\\";
    // The key is looked at for reading first and read only when it also
    // opens with full access.
    platform::HKEY handle = 0;
    bool opened = platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, key, 0, platform::KEY_QUERY_VALUE, &handle) ==
                  platform::ERROR_SUCCESS;
    if (opened) {
        platform::RegCloseKey(handle);
        opened = platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, key, 0, platform::KEY_ALL_ACCESS, &handle) ==
                 platform::ERROR_SUCCESS;
    }
    if (opened) {
        for (size_t i = 0; i < kEmotionShortcutCount; ++i) {
            // Whatever the value's type, its bytes are read as a text; the
            // spare zero byte keeps a value without terminator terminated.
            char buffer[kStoredTextLimit + 1] = {};
            uint32_t size = kStoredTextLimit;
            uint32_t type = 0;
            if (platform::RegQueryValueExA(handle, std::to_string(i), &type, buffer, &size) != platform::ERROR_SUCCESS)
                continue;
            if (buffer[0]) list[i] = buffer;
        }
        platform::RegCloseKey(handle);
    }
    // A text stored by a Korean client reads as the message of this service.
    for (size_t i = 0; i < kEmotionShortcutCount; ++i) {
        if (list[i] == kDefaults[i].builtIn) list[i] = MsgStr(kDefaults[i].message);
    }
}
