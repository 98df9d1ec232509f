// SIGTERM while the program writes a settings store of 100,000 keys: the
// program ends within the grace the stop deadline gives, through the real
// store, SDL's own signal handlers and the deadline put over them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/registry.h"
#include "platform/stopsignal.h"
#include "support/temp_dir.h"

namespace {

// Runs in the forked child: fills the store, puts SDL's handlers and the
// deadline in, tells the parent, then rewrites the store for ever.
[[noreturn]] void WriteTheStoreForEver(const std::filesystem::path& file, int ready) {
    platform::SetRegistryFile(file);
    platform::HKEY key = 0;
    if (platform::RegCreateKeyExA(platform::HKEY_CURRENT_USER, "Software\\Large", &key) != 0) _exit(90);
    for (uint32_t i = 0; i < 100000; ++i)
        platform::RegSetValueExA(key, "value" + std::to_string(i), platform::REG_DWORD, &i, sizeof i);
    if (!platform::FlushRegistry()) _exit(93);  // the store is on disk whole once
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) _exit(91);  // SDL puts its signal handlers in
    platform::InstallStopDeadline();
    if (::write(ready, "r", 1) != 1) _exit(92);
    for (uint32_t round = 0;; ++round) {
        platform::RegSetValueExA(key, "round", platform::REG_DWORD, &round, sizeof round);
        platform::FlushRegistry();
    }
}

}  // namespace

TEST(StopDeadline, SigtermEndsTheProgramWithinTheGraceWhateverTheStoreIsWriting) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        WriteTheStoreForEver(dir.Path() / "registry.json", ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started) {
        // Well into a rewrite of the whole store.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(child, SIGTERM);
    }
    const auto sent = std::chrono::steady_clock::now();
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() - sent < std::chrono::seconds(platform::kStopGraceSeconds + 4)) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto took = std::chrono::steady_clock::now() - sent;
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(started);
    ASSERT_TRUE(ended) << "SIGTERM did not end the program";
    EXPECT_LE(took, std::chrono::seconds(platform::kStopGraceSeconds + 2));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    // The store is whole: the end came between its writes or in the
    // temporary file.
    platform::ScopedRegistryFile store(dir.Path() / "registry.json");
    platform::HKEY key = 0;
    ASSERT_EQ(platform::RegOpenKeyExA(platform::HKEY_CURRENT_USER, "Software\\Large", 0, 0, &key), 0);
    uint32_t value = 0, size = sizeof value;
    EXPECT_EQ(platform::RegQueryValueExA(key, "value99999", nullptr, &value, &size), 0);
    EXPECT_EQ(value, 99999u);
    platform::RegCloseKey(key);
}
