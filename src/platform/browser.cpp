/*
 * Checks an address, converts it to UTF-8 and hands it to the installed launcher, or to xdg-open
 * when none is set. ShellExecuteA is a narrow front for the same path. The launcher is shared
 * state behind a mutex and can be swapped at run time, which RecordingBrowser does for its own
 * lifetime.
 */
#include "platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>
#include <thread>

#include "platform/codepage.h"

extern char** environ;

namespace platform {
namespace {

std::mutex& LauncherMutex() {
    static std::mutex m;
    return m;
}
BrowserLauncher& Launcher() {
    static BrowserLauncher launcher;
    return launcher;
}

// The prefix must be given in lower case, since only the text's letters are folded.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Starts xdg-open with the address as its only argument. The child is reaped
// by a detached waiter so no zombie is left behind.
bool SpawnXdgOpen(const std::string& address) {
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
    size_t schemeLength;
    if (StartsWithNoCase(address, "http://"))
        schemeLength = 7;
    else if (StartsWithNoCase(address, "https://"))
        schemeLength = 8;
    else
        return false;
    if (address.size() == schemeLength || address[schemeLength] == '/') return false;  // no host
    // Unsigned, so that CP949 bytes of 0x80 and above do not turn negative where char is signed
    // and get refused as control characters.
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool OpenWebPage(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    std::string utf8 = Cp949ToUtf8(address);
    // The launcher is called from a copy after the lock is released, so it may itself call
    // SetBrowserLauncher.
    BrowserLauncher launcher;
    {
        std::lock_guard lock(LauncherMutex());
        launcher = Launcher();
    }
    return launcher ? launcher(utf8) : SpawnXdgOpen(utf8);
}

bool ShellExecuteA(void*, const std::string& verb, const std::string& file) {
    // Prefix plus length makes this a whole-word match: "Open" passes, "openas" does not.
    if (!StartsWithNoCase(verb, "open") || verb.size() != 4) return false;
    return OpenWebPage(file);
}

BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher) {
    std::lock_guard lock(LauncherMutex());
    BrowserLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

RecordingBrowser::RecordingBrowser() {
    previous_ = SetBrowserLauncher([this](const std::string& address) {
        opened_.push_back(address);
        return true;
    });
}

// The installed lambda holds this object's address, so it must be replaced before the object goes;
// nested recorders must end in reverse order.
RecordingBrowser::~RecordingBrowser() { SetBrowserLauncher(std::move(previous_)); }

}  // namespace platform
