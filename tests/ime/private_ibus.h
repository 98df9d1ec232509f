#pragma once
// An IBus daemon of the tests' own: a session bus of its own (when
// dbus-run-session is there), its bus address in a temporary home, the
// engines installed on the system, and no panel, so whatever an engine shows
// comes to the client's context alone. Stopped with everything it started.
#include <sys/types.h>

#include <string>

#include "support/temp_dir.h"

class PrivateIBusDaemon {
public:
    PrivateIBusDaemon() = default;
    ~PrivateIBusDaemon();
    PrivateIBusDaemon(const PrivateIBusDaemon&) = delete;
    PrivateIBusDaemon& operator=(const PrivateIBusDaemon&) = delete;

    // Starts the daemon and waits until it listens; false with the reason
    // when it cannot run here.
    bool Start(std::string& why);
    // The address clients connect to (IBUS_ADDRESS).
    const std::string& Address() const { return address_; }
    // Stops (true) or resumes (false) the daemon and all it started, as a
    // hung daemon would stand.
    void Freeze(bool frozen);
    // The daemon's diagnostics so far, for a failure's message.
    std::string Log() const;

private:
    TempDir home_;
    std::string address_;
    pid_t pid_ = -1;
};

// Whether an engine's component is installed (the daemon starts it on demand).
bool IBusEngineInstalled(const std::string& component);
