#include "support/signal_while_box.h"

#include "platform/messagebox.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testsupport {
namespace {

// Processes of the group that still run; zombies count as ended, since who
// reaps an orphan is up to the machine.
int RunningMembers(pid_t group) {
    int running = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat;
        try {
            std::ifstream file(entry.path() / "stat");
            stat.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            // The process ended between the listing and the read (the read
            // fails with "No such process", which the stream throws): gone.
            continue;
        }
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        long parent = 0, processGroup = 0;
        if (!(fields >> state >> parent >> processGroup)) continue;
        if (processGroup == group && state != 'Z' && state != 'X') ++running;
    }
    return running;
}

}  // namespace

SigtermWhileBox SendSigtermWhileABoxWaits(const std::function<void()>& child, std::chrono::seconds settle) {
    SigtermWhileBox result;
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        setpgid(0, 0);
        // The child is there to show a real box: the test programs' quiet
        // answer (support/quiet_boxes.cpp) is taken away.
        platform::SetMessageBoxSink({});
        child();
        _exit(0);
    }
    setpgid(pid, pid);  // either side may run first
    std::this_thread::sleep_for(settle);
    if (waitpid(pid, &result.status, WNOHANG) != 0) {
        kill(-pid, SIGKILL);
        return result;
    }
    result.boxWaited = true;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && !result.ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        result.ended = waitpid(pid, &result.status, WNOHANG) == pid;
    }
    if (!result.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &result.status, 0);
    }
    // A killed box process needs a moment to go.
    for (int i = 0; i < 50 && RunningMembers(pid) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    result.boxLeftBehind = RunningMembers(pid) > 0;
    kill(-pid, SIGKILL);
    return result;
}

}  // namespace testsupport
