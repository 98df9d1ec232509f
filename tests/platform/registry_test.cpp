/*
 * Exercises a registry kept in a JSON file: values are set through key handles, held in memory and
 * written out later or on request. Calling SetRegistryFile() drops what is in memory, so tests use
 * it to prove that a value really came back from the file. It also writes pending changes first.
 * Handles are closed before the store is switched and opened anew afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// The members depend on each other in this order: the path needs the directory, and the scoped
// setting needs the path. The cfg folder does not exist yet, so the store has to create it when it
// writes.
class RegistryTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir.Path() / "cfg" / "registry.json";
    ScopedRegistryFile scoped{file};

    HKEY Create(const std::string& path) {
        HKEY key = 0;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return a key.
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS);
        return key;
    }
};

}  // namespace

TEST_F(RegistryTest, TypedValuesSurviveAReloadFromTheFile) {
    HKEY key = Create("Software\\Halvern Soft\\Tervalon");
    uint32_t mode = 2;
    // These bytes are not valid UTF-8, so they must be converted for the JSON file and back.
    const std::string name = "\xC5\xD7\xB9\xDF\xB7\xD0";  // 테발론
    // Contains 0, 0xFF and 0x80, which would be cut short or altered if the value were handled as
    // text.
    const unsigned char guid[16] = {1, 2, 3, 0, 0xFF, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0x80};
    ASSERT_EQ(RegSetValueExA(key, "SOUNDMODE", REG_DWORD, &mode, 4), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "DEVICENAME", REG_SZ, name.data(), name.size()), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "GUIDDEVICE", REG_BINARY, guid, 16), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_TRUE(FlushRegistry());
    EXPECT_TRUE(std::filesystem::exists(file));

    SetRegistryFile(file);  // forget everything held in memory
    HKEY again = 0;
    // Names compare without letter case.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\HALVERN SOFT\\tervalon", 0, KEY_QUERY_VALUE, &again),
              ERROR_SUCCESS);
    // size goes in as the room in the buffer and comes out as the bytes used, so it is set again
    // before each query into a buffer.
    uint32_t type = 0, value = 0, size = 4;
    ASSERT_EQ(RegQueryValueExA(again, "soundmode", &type, &value, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 2u);

    char text[40] = {};
    size = sizeof text;
    ASSERT_EQ(RegQueryValueExA(again, "DEVICENAME", &type, text, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // The value was stored without a terminator. Its 6 bytes come back as 7.
    EXPECT_EQ(size, name.size() + 1);  // with the terminator
    EXPECT_EQ(std::string(text), name);

    unsigned char back[16] = {};
    size = 16;
    ASSERT_EQ(RegQueryValueExA(again, "GUIDDEVICE", &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(0, std::memcmp(back, guid, 16));
    RegCloseKey(again);
}

TEST_F(RegistryTest, ABurstOfChangesIsWrittenOnceAMomentLaterAndAtTheEnd) {
    // A large store: rewriting it on every change held up the login and the
    // program's end.
    HKEY key = Create("Software\\Halvern Soft\\Tervalon");
    // Many values make a single rewrite of the file slow, which is the condition this test is
    // about.
    for (uint32_t i = 0; i < 20000; ++i)
        ASSERT_EQ(RegSetValueExA(key, "K" + std::to_string(i), REG_DWORD, &i, 4), ERROR_SUCCESS);
    // Leaves nothing pending, so writes counted after this point belong to the burst.
    ASSERT_TRUE(FlushRegistry());
    const uint64_t before = RegistryFileWrites();
    for (uint32_t i = 0; i < 200; ++i)
        ASSERT_EQ(RegSetValueExA(key, "Burst", REG_DWORD, &i, 4), ERROR_SUCCESS);
    EXPECT_EQ(RegistryFileWrites(), before) << "no change is written while the caller waits";
    // Written by itself a moment later, once for the whole burst.
    for (int wait = 0; wait < 100 && RegistryFileWrites() == before; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(RegistryFileWrites(), before + 1);
    RegCloseKey(key);
    SetRegistryFile(file);
    HKEY again = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Halvern Soft\\Tervalon", 0, 0, &again), ERROR_SUCCESS);
    uint32_t value = 0, size = 4;
    ASSERT_EQ(RegQueryValueExA(again, "Burst", nullptr, &value, &size), ERROR_SUCCESS);
    // The burst counted from 0 to 199, so the single write must hold the last value and not the
    // first.
    EXPECT_EQ(value, 199u);
    // A change not yet written is written when the store is pointed
    // elsewhere, as at the program's end.
    value = 7;
    ASSERT_EQ(RegSetValueExA(again, "Last", REG_DWORD, &value, 4), ERROR_SUCCESS);
    RegCloseKey(again);
    // The path is the same as before, but the call still has to write "Last" before it forgets the
    // memory; the query below reads it from the file.
    SetRegistryFile(file);
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Halvern Soft\\Tervalon", 0, 0, &again), ERROR_SUCCESS);
    size = 4;
    ASSERT_EQ(RegQueryValueExA(again, "Last", nullptr, &value, &size), ERROR_SUCCESS);
    EXPECT_EQ(value, 7u);
    RegCloseKey(again);
}

TEST_F(RegistryTest, MissingKeysValuesAndSmallBuffers) {
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Nothing", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
    key = Create("Software\\A\\B");
    // Parents exist once a child does.
    HKEY parent = 0;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\A", 0, 0, &parent), ERROR_SUCCESS);
    uint32_t size = 4, value = 0;
    EXPECT_EQ(RegQueryValueExA(key, "NOPE", nullptr, &value, &size), ERROR_FILE_NOT_FOUND);
    // Five characters are passed, but a reader needs room for six with the terminator.
    ASSERT_EQ(RegSetValueExA(key, "S", REG_SZ, "hello", 5), ERROR_SUCCESS);
    char small[3];
    size = sizeof small;
    // Three bytes are too few: the call fails and puts the needed size, 6, in size, so a caller
    // can retry with a larger buffer.
    EXPECT_EQ(RegQueryValueExA(key, "S", nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    // A null buffer asks for the size alone and counts as success.
    EXPECT_EQ(RegQueryValueExA(key, "S", nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(RegDeleteValueA(key, "s"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key, "S", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle stays invalid, both for a second close and for setting a value.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExA(key, "X", REG_DWORD, &value, 4), ERROR_INVALID_HANDLE);
    // Deleting A takes its child B with it, as the next check shows.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\A"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\A\\B", 0, 0, &key), ERROR_FILE_NOT_FOUND);
}

// The unreadable file is kept as "<file>.bad", said once, and the new file
// is written beside it; no temporary file is left. Unreadable is broken
// syntax, or nesting deeper than the reader follows.
TEST_F(RegistryTest, CorruptFileIsKeptAndTheStoreStartsEmpty) {
    for (const std::string& corrupt : {std::string("{ not json"), std::string(2000, '[')}) {
        // Removes the files of the previous round; its ".bad" file would otherwise spoil the
        // directory listing below.
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << corrupt;
        // Called after the broken text is written, so that the store forgets its old content and
        // has to read this file.
        SetRegistryFile(file);
        HKEY key = 0;
        // Capturing starts before the first key is opened, because the file is read on first use
        // and that is when the message appears.
        testing::internal::CaptureStderr();
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, 0, &key), ERROR_FILE_NOT_FOUND);
        key = Create("Software\\X");
        uint32_t one = 1;
        ASSERT_EQ(RegSetValueExA(key, "V", REG_DWORD, &one, 4), ERROR_SUCCESS);
        // A second change, to show that neither the message nor the renaming is repeated.
        ASSERT_EQ(RegSetValueExA(key, "W", REG_DWORD, &one, 4), ERROR_SUCCESS);
        EXPECT_TRUE(FlushRegistry());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("kept as " + file.string() + ".bad"), std::string::npos) << said;
        // If the first and the last match are at the same place, the word occurs once.
        EXPECT_EQ(said.find("unreadable"), said.rfind("unreadable")) << "said once: " << said;
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            files.push_back(entry.path().filename().string());
        // The directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{file.filename().string(), file.filename().string() + ".bad"}));
        std::ifstream bad(file.string() + ".bad");
        // The kept copy must hold the broken text byte for byte.
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(bad)), {}), corrupt);
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The file stores the type along with the value.
        EXPECT_NE(text.find("\"dword\""), std::string::npos);
    }
}

TEST(RegistryFile, EnvironmentChoosesTheFile) {
    const char* old = std::getenv("TERVALON_REGISTRY");
    // The text is copied because setenv() may invalidate the pointer from getenv(). After that,
    // old serves just to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("TERVALON_REGISTRY", "/tmp/x/reg.json", 1);
    EXPECT_EQ(DefaultRegistryFile(), "/tmp/x/reg.json");
    // This variable takes precedence, so it has to go before XDG_CONFIG_HOME can decide. It names
    // the file itself, while XDG_CONFIG_HOME names a folder to which the rest of the path is
    // added.
    unsetenv("TERVALON_REGISTRY");
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(DefaultRegistryFile(), "/tmp/cfg/tervalon/registry.json");
    if (oldXdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    // If the variable was not set at the start, it simply stays unset.
    if (old) setenv("TERVALON_REGISTRY", saved.c_str(), 1);
}
