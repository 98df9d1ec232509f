#pragma once
// The registry: keys with typed values (number, text, binary) kept in one JSON
// file in the user's configuration folder. Changes are written together, a
// second after the first of them and at exit, by a thread of the store's own,
// through a temporary file and a rename, so a crash never leaves half a file.
// Key and value names compare without regard to ASCII letter case. Texts are
// the client's CP949 bytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

using HKEY = uintptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// Value types.
enum : uint32_t { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };
// Access rights are accepted and ignored: the store has no permissions.
enum : uint32_t { KEY_QUERY_VALUE = 0x0001, KEY_SET_VALUE = 0x0002, KEY_ALL_ACCESS = 0xF003F };
// Results.
enum : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_INVALID_HANDLE = 6,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_MORE_DATA = 234,
};

// Opens an existing key (ERROR_FILE_NOT_FOUND when there is none).
long RegOpenKeyExA(HKEY root, const std::string& subKey, uint32_t options, uint32_t access, HKEY* result);
// Opens a key, creating it and its parents when missing.
long RegCreateKeyExA(HKEY root, const std::string& subKey, HKEY* result);
long RegCloseKey(HKEY key);
// Reads a value. With data null only *size and *type are filled. When the
// buffer is too small, *size gets the needed size and ERROR_MORE_DATA results.
// Texts come back with their terminating zero.
long RegQueryValueExA(HKEY key, const std::string& name, uint32_t* type, void* data, uint32_t* size);
long RegSetValueExA(HKEY key, const std::string& name, uint32_t type, const void* data, uint32_t size);
long RegDeleteValueA(HKEY key, const std::string& name);
// Removes a key with its values and sub-keys.
long RegDeleteKeyA(HKEY root, const std::string& subKey);

// The largest store file that is read or written. A larger file is refused
// at start (kept aside as "<file>.bad", or ".bad.2" and on when that is
// taken, and the store starts empty): holding and rewriting it cost the
// program its memory and, at its end, more than the stop grace. A store that
// grows past it in memory is not written; the file keeps its last version.
inline constexpr uint64_t kMaxRegistryFileBytes = 16u * 1024 * 1024;

// The file the store lives in: $TERVALON_REGISTRY when set, else
// $XDG_CONFIG_HOME/tervalon/registry.json (default ~/.config/tervalon/).
std::filesystem::path DefaultRegistryFile();

// Points the store at another file (tests) and reloads it; an empty path goes
// back to DefaultRegistryFile(). Returns the previous file. Open handles end.
std::filesystem::path SetRegistryFile(const std::filesystem::path& file);

// Writes what changed now instead of a moment later (before the program
// ends, and for tests). False when the file could not be written.
bool FlushRegistry();

// How many times the store has written its file (tests).
uint64_t RegistryFileWrites();

// Test helper: the store uses a file in the given folder for its lifetime.
class ScopedRegistryFile {
public:
    explicit ScopedRegistryFile(const std::filesystem::path& file);
    ~ScopedRegistryFile();
    ScopedRegistryFile(const ScopedRegistryFile&) = delete;
    ScopedRegistryFile& operator=(const ScopedRegistryFile&) = delete;

private:
    std::filesystem::path previous_;
};

// Test helper: while it lives, `fault` runs in the store's writer after each
// value the writer puts in the file (under the store's lock: it must not call
// the store). What it throws stands for a failure met there, such as memory
// running out.
class ScopedRegistryWriteFault {
public:
    explicit ScopedRegistryWriteFault(std::function<void()> fault);
    ~ScopedRegistryWriteFault();
    ScopedRegistryWriteFault(const ScopedRegistryWriteFault&) = delete;
    ScopedRegistryWriteFault& operator=(const ScopedRegistryWriteFault&) = delete;
};

}  // namespace platform
