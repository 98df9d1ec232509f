// The settings store at its limits: a file too large to hold, writes that
// fail part way (memory running out, any exception, a store grown past the
// limit), the write going to disk as it is made, and the temporary files of
// writers killed mid-write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

const std::string kKey = "Software\\Halvern Soft\\Tervalon";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path TempOf(const std::filesystem::path& file, long pid) {
    std::filesystem::path temp = file;
    temp += ".tmp." + std::to_string(pid);
    return temp;
}

bool SetDword(const std::string& name, uint32_t value) {
    HKEY key = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, &key) != ERROR_SUCCESS) return false;
    const bool ok = RegSetValueExA(key, name, REG_DWORD, &value, 4) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

// The value, or -1 when the key or value is missing.
int64_t GetDword(const std::string& name) {
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return -1;
    uint32_t value = 0, size = 4;
    const long result = RegQueryValueExA(key, name, nullptr, &value, &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? int64_t{value} : -1;
}

// A process id that no process has: a child that has ended and been waited for.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) _exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

}  // namespace

// A file past the limit is never taken in: it is kept aside as ".bad", whole,
// said on stderr, and the store starts empty; a file of exactly the limit
// loads.
TEST(RegistryLimits, AFileLargerThanTheLimitIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        uint64_t size;
        bool refused;
    };
    for (const Case& c : {Case{kMaxRegistryFileBytes, false}, Case{kMaxRegistryFileBytes + 1, true}}) {
        SCOPED_TRACE(c.size);
        TempDir dir;
        const std::filesystem::path file = dir.Path() / "registry.json";
        const std::string body = "\"keys\": {\"HKEY_LOCAL_MACHINE\\\\" + std::string("Software\\\\Halvern Soft\\\\Tervalon") +
                                 "\": {\"Kept\": {\"type\": \"dword\", \"value\": 5}}}}\n";
        // Valid all through: the blanks make it long, nothing else.
        const std::string text = "{" + std::string(c.size - 1 - body.size(), ' ') + body;
        ASSERT_EQ(text.size(), c.size);
        std::ofstream(file, std::ios::binary) << text;
        ScopedRegistryFile scoped(file);
        testing::internal::CaptureStderr();
        const int64_t kept = GetDword("Kept");
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.refused) {
            EXPECT_EQ(kept, 5);
            EXPECT_EQ(said, "");
            EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"registry.json"}));
            continue;
        }
        EXPECT_EQ(kept, -1) << "the store starts empty";
        EXPECT_NE(said.find(file.string() + " is larger than 16 MB; kept as " + file.string() + ".bad"),
                  std::string::npos)
            << said;
        EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"registry.json.bad"}));
        EXPECT_TRUE(ReadAll(dir.Path() / "registry.json.bad") == text) << "kept whole";
        // The store goes on: what is set now is written to a new file.
        ASSERT_TRUE(SetDword("New", 1));
        ASSERT_TRUE(FlushRegistry());
        EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"registry.json", "registry.json.bad"}));
    }
}

// A write that fails part way ends with a message and nothing else: no
// exception leaves the writer's thread (one would end the program), the file
// keeps its last version whole, no temporary file stays, the store in memory
// keeps the change, and the next flush writes it once the cause is gone.
TEST(RegistryLimits, AWriteThatFailsLeavesTheFileAndTheStoreAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void()> fault;  // in the writer, after each value
        uint32_t bigValueBytes;       // a value that makes the store too large to write
        const char* said;
    };
    const Case cases[] = {
        {"memory runs out", [] { throw std::bad_alloc(); }, 0, "was not written (std::bad_alloc)"},
        {"an exception of no standard type", [] { throw 42; }, 0, "was not written; it keeps its last version"},
        {"the store has grown past the limit", nullptr, kMaxRegistryFileBytes / 2 + 1,
         "registry is larger than 16 MB; not written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path file = dir.Path() / "registry.json";
        ScopedRegistryFile scoped(file);
        ASSERT_TRUE(SetDword("Layout", 1));
        ASSERT_TRUE(FlushRegistry());
        const std::string before = ReadAll(file);
        ASSERT_NE(before, "");
        {
            ScopedRegistryWriteFault fault(c.fault);
            testing::internal::CaptureStderr();
            const uint64_t writes = RegistryFileWrites();
            ASSERT_TRUE(SetDword("Layout", 2));
            if (c.bigValueBytes) {
                HKEY key = 0;
                ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
                const std::string big(c.bigValueBytes, '\x7f');
                ASSERT_EQ(RegSetValueExA(key, "Big", REG_BINARY, big.data(), static_cast<uint32_t>(big.size())),
                          ERROR_SUCCESS);
                RegCloseKey(key);
            }
            // The writer's own thread takes the change a moment later.
            for (int wait = 0; wait < 300 && RegistryFileWrites() == writes; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_GT(RegistryFileWrites(), writes) << "the writer never wrote";
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_TRUE(ReadAll(file) == before) << "the file keeps its last version";
            EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"registry.json"}));
            EXPECT_EQ(GetDword("Layout"), 2) << "the store in memory keeps the change";
            if (c.fault) {
                EXPECT_FALSE(FlushRegistry()) << "the same fault, the same failure";
            }
            if (c.bigValueBytes) {
                HKEY key = 0;
                ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
                EXPECT_EQ(RegDeleteValueA(key, "Big"), ERROR_SUCCESS);
                RegCloseKey(key);
            }
        }
        // The change was pending all along: the flush writes it.
        EXPECT_TRUE(FlushRegistry());
        SetRegistryFile(file);
        EXPECT_EQ(GetDword("Layout"), 2);
    }
}

// The text goes to the temporary file as it is made: by the time the writer
// is at the fourth of eight large values, the first three are on disk.
TEST(RegistryLimits, AWriteGoesToTheFileValueByValue) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "registry.json";
    ScopedRegistryFile scoped(file);
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
    const std::string bytes(256 * 1024, '\x5a');  // 512 KiB in the file
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(RegSetValueExA(key, "Block" + std::to_string(i), REG_BINARY, bytes.data(),
                                 static_cast<uint32_t>(bytes.size())),
                  ERROR_SUCCESS);
    RegCloseKey(key);
    std::vector<uintmax_t> onDisk;
    {
        const std::filesystem::path temp = TempOf(file, ::getpid());
        ScopedRegistryWriteFault watch([&] {
            std::error_code ec;
            const uintmax_t size = std::filesystem::file_size(temp, ec);
            onDisk.push_back(ec ? 0 : size);
        });
        ASSERT_TRUE(FlushRegistry());
    }
    ASSERT_EQ(onDisk.size(), 8u);
    EXPECT_GE(onDisk[3], 3u * 2 * bytes.size()) << "three values written before the fourth is done";
    EXPECT_TRUE(std::is_sorted(onDisk.begin(), onDisk.end()));
    EXPECT_GE(std::filesystem::file_size(file), 8u * 2 * bytes.size());
}

// Names and texts come back from the file byte for byte, whatever bytes
// they hold: control bytes, quotes and backslashes, CP949 text, and bytes
// that are no CP949 text at all. Names that differ only in such bytes stay
// two names.
TEST(RegistryLimits, NamesAndTextsOfAnyBytesSurviveTheFile) {
    struct Case {
        const char* what;
        std::string subKey;
        std::string name;
        std::string text;  // set as REG_SZ, without its terminator
    };
    const Case cases[] = {
        {"escapes", "Quote\"And\\Slash", std::string("Tab\tNew\nLine\x01\"\x7f\0end", 19),
         "\"quoted\" back\\slash \x1f end"},
        {"CP949 text", "\xC5\xD7\xB9\xDF\xB7\xD0", "\xC3\xA2 \xC0\xA7\xC4\xA1", "\xC5\xD7\xB9\xDF\xB7\xD0 \xB1\xE6"},
        {"bytes that are no CP949 text", "Bad\xFF\x80", "Lone lead \xB0", "\xFF\xFE\x80 trail-less \xB0"},
        {"a lead byte before an ASCII byte", "Lead\xB0!", "\xB0" "A\xC5", "\xC5" "\x0a\xC5"},
        {"no CP949 text beside CP949 text", "\xC5\xD7\xFF", "\xB9\xDF\x80\xB7\xD0", "\xC5\xD7\xFF\xB9\xDF"},
    };
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "registry.json";
    ScopedRegistryFile scoped(file);
    for (const Case& c : cases) {
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey + "\\" + c.subKey, &key), ERROR_SUCCESS) << c.what;
        ASSERT_EQ(RegSetValueExA(key, c.name, REG_SZ, c.text.data(), static_cast<uint32_t>(c.text.size())),
                  ERROR_SUCCESS);
        // Its neighbour, the same but for the last byte of the name.
        std::string other = c.name;
        other.back() = static_cast<char>(other.back() ^ 1);
        ASSERT_EQ(RegSetValueExA(key, other, REG_DWORD, "\x07\0\0\0", 4), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    ASSERT_TRUE(FlushRegistry());
    testing::internal::CaptureStderr();
    SetRegistryFile(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HKEY key = 0;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey + "\\" + c.subKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
        char back[64] = {};
        uint32_t type = 0, size = sizeof back;
        EXPECT_EQ(RegQueryValueExA(key, c.name, &type, back, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(std::string(back, size), c.text + '\0');
        std::string other = c.name;
        other.back() = static_cast<char>(other.back() ^ 1);
        uint32_t number = 0;
        size = 4;
        EXPECT_EQ(RegQueryValueExA(key, other, &type, &number, &size), ERROR_SUCCESS);
        EXPECT_EQ(number, 7u);
        RegCloseKey(key);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "read as written";
}

// Setting a value to what it holds already does not rewrite the file: at the
// program's end the window places are set again, mostly unchanged, and a
// large store would be rewritten for nothing within the stop grace.
TEST(RegistryLimits, AValueSetToWhatItHoldsIsNotWrittenAgain) {
    TempDir dir;
    ScopedRegistryFile scoped(dir.Path() / "registry.json");
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
    struct Case {
        std::string name;
        uint32_t type;
        std::string bytes;
        bool written;
    };
    const Case cases[] = {
        {"Place", REG_BINARY, std::string("\x10\x00\x20\x00", 4), true},
        {"Place", REG_BINARY, std::string("\x10\x00\x20\x00", 4), false},
        {"PLACE", REG_BINARY, std::string("\x10\x00\x20\x00", 4), false},
        {"Place", REG_BINARY, std::string("\x10\x00\x21\x00", 4), true},
        {"Place", REG_DWORD, std::string("\x10\x00\x21\x00", 4), true},  // the type alone changed
        {"", REG_SZ, "default", true},
        {"", REG_SZ, std::string("default\0", 8), false},  // the terminator it gets anyway
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(FlushRegistry());
        const uint64_t writes = RegistryFileWrites();
        ASSERT_EQ(RegSetValueExA(key, c.name, c.type, c.bytes.data(), static_cast<uint32_t>(c.bytes.size())),
                  ERROR_SUCCESS);
        ASSERT_TRUE(FlushRegistry());
        EXPECT_EQ(RegistryFileWrites(), writes + (c.written ? 1 : 0)) << "'" << c.name << "' " << c.type;
    }
    RegCloseKey(key);
}

// A refused file never takes the place of one refused before: it goes to the
// first free of ".bad", ".bad.2" .. ".bad.9". With none free it stays where
// it is, and this run's settings are not written over it.
TEST(RegistryLimits, ARefusedFileNeverReplacesOneKeptAsideBefore) {
    struct Case {
        int earlier;      // ".bad" files there already
        const char* kept;  // where the refused file goes, null: nowhere
    };
    for (const Case& c : {Case{1, ".bad.2"}, Case{3, ".bad.4"}, Case{9, nullptr}}) {
        SCOPED_TRACE(c.earlier);
        TempDir dir;
        const std::filesystem::path file = dir.Path() / "registry.json";
        auto aside = [&](int n) {
            std::filesystem::path kept = file;
            kept += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
            return kept;
        };
        for (int n = 1; n <= c.earlier; ++n) std::ofstream(aside(n)) << "earlier " << n;
        std::ofstream(file) << "{\"keys\": ";  // unreadable
        testing::internal::CaptureStderr();
        {
            ScopedRegistryFile scoped(file);
            EXPECT_EQ(GetDword("Anything"), -1);
            ASSERT_TRUE(SetDword("New", 1));
            EXPECT_EQ(FlushRegistry(), c.kept != nullptr);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        for (int n = 1; n <= c.earlier; ++n) EXPECT_EQ(ReadAll(aside(n)), "earlier " + std::to_string(n));
        if (c.kept) {
            std::filesystem::path kept = file;
            kept += c.kept;
            EXPECT_EQ(ReadAll(kept), "{\"keys\": ");
            EXPECT_NE(said.find("is unreadable; kept as " + kept.string()), std::string::npos) << said;
            EXPECT_NE(ReadAll(file).find("\"New\""), std::string::npos) << "the new store is written";
        } else {
            EXPECT_EQ(ReadAll(file), "{\"keys\": ") << "left where it is, not written over";
            EXPECT_NE(said.find("is unreadable and could not be moved aside; starting empty, and this run's "
                                "settings are not saved over it"),
                      std::string::npos)
                << said;
        }
    }
}

// A file that is there but cannot be read (here a pipe in its place) may
// still be the user's: the store starts empty and does not replace it.
TEST(RegistryLimits, AFileThatCannotBeReadIsNotWrittenOver) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "registry.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    {
        ScopedRegistryFile scoped(file);
        ASSERT_TRUE(SetDword("Layout", 4));
        EXPECT_FALSE(FlushRegistry());
        EXPECT_EQ(GetDword("Layout"), 4) << "the store goes on in memory";
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"registry.json"}));
    EXPECT_NE(said.find(file.string() + " is not a plain readable file; starting empty, and this run's settings are "
                                        "not saved over it"),
              std::string::npos)
        << said;
}

// The writer makes its temporary file anew: a link standing at its name
// (left there by anyone) is not written through; the write fails, once said.
TEST(RegistryLimits, AWriteNeverGoesThroughALinkAtTheTemporaryFile) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "registry.json";
    const std::filesystem::path other = dir.Path() / "other.txt";
    std::ofstream(other) << "someone else's";
    const std::filesystem::path temp = TempOf(file, ::getpid());
    std::filesystem::create_symlink(other, temp);
    ScopedRegistryFile scoped(file);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SetDword("Layout", 3));
    EXPECT_FALSE(FlushRegistry());
    ASSERT_TRUE(SetDword("Layout", 4));
    EXPECT_FALSE(FlushRegistry());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadAll(other), "someone else's");
    EXPECT_TRUE(std::filesystem::is_symlink(temp));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(said, "registry file " + file.string() + " was not written: its temporary file could not be made\n");
    // Once it is gone, the store is written.
    std::filesystem::remove(temp);
    EXPECT_TRUE(FlushRegistry());
    SetRegistryFile(file);
    EXPECT_EQ(GetDword("Layout"), 4);
}

// At start the temporary files of writers that no longer run go; those of
// running processes (another client writing now, this one) and files that
// only look alike stay.
TEST(RegistryLimits, TemporaryFilesOfEndedWritersAreRemovedAtStart) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "registry.json";
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::close(hold[1]);
        char byte;
        (void)!::read(hold[0], &byte, 1);  // runs until the test lets it go
        _exit(0);
    }
    ::close(hold[0]);
    const pid_t ended = EndedProcess();
    // A writer that holds its temporary file locked while its process id
    // names no process here (another machine sharing the folder, another
    // process namespace).
    const pid_t lockedElsewhere = EndedProcess();
    struct Case {
        std::string name;
        bool stays;
    };
    const Case cases[] = {
        {TempOf(file, ended).filename().string(), false},
        {TempOf(file, running).filename().string(), true},
        {TempOf(file, lockedElsewhere).filename().string(), true},
        {TempOf(file, ::getpid()).filename().string(), true},
        {"registry.json.tmp.notapid", true},
        {"other.json.tmp." + std::to_string(ended), true},
    };
    std::ofstream(file) << "{\"keys\": {}}";
    for (const Case& c : cases) std::ofstream(dir.Path() / c.name) << "{\"keys\": {";
    const int locked = ::open(TempOf(file, lockedElsewhere).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(locked, 0);
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);
    testing::internal::CaptureStderr();
    {
        ScopedRegistryFile scoped(file);
        EXPECT_EQ(GetDword("Anything"), -1);  // the store is loaded
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ::close(locked);
    ::close(hold[1]);
    int status = 0;
    ::waitpid(running, &status, 0);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir.Path() / c.name), c.stays) << c.name << "\n" << said;
    EXPECT_TRUE(std::filesystem::exists(file));
}
