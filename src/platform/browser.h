#pragma once
// Opens web pages in the user's own browser. Only http and https addresses are
// opened, and the address goes to xdg-open as one argument of a process
// started without a shell, so no address can run a command. Tests replace the
// launcher to see what would have been opened.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// True for an address of the form http://host... or https://host... (any
// letter case in the scheme) holding no control characters or blanks.
bool IsWebAddress(const std::string& address);

// Opens the address; false when it is not a web address or the browser could
// not be started. `address` is CP949; the browser gets UTF-8.
bool OpenWebPage(const std::string& address);

// What the system's shell-execute does for the client: "open" (any case) of a
// web address opens it; anything else is refused. True on success.
bool ShellExecuteA(void* owner, const std::string& verb, const std::string& file);

using BrowserLauncher = std::function<bool(const std::string& utf8Address)>;
// Replaces the launcher; an empty function restores xdg-open. Returns the old.
BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);

// Test helper: records the addresses instead of starting a browser.
class RecordingBrowser {
public:
    RecordingBrowser();
    ~RecordingBrowser();
    RecordingBrowser(const RecordingBrowser&) = delete;
    RecordingBrowser& operator=(const RecordingBrowser&) = delete;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
    BrowserLauncher previous_;
};

}  // namespace platform
