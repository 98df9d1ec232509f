#include "private_ibus.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::string();
}

// The config service that keeps settings in memory (the engines need one).
std::string MemoryConfigProgram() {
    for (const char* place : {"/usr/libexec/ibus-memconf", "/usr/lib/ibus/ibus-memconf"})
        if (access(place, X_OK) == 0) return place;
    return std::string();
}

}  // namespace

bool IBusEngineInstalled(const std::string& component) {
    return std::filesystem::exists("/usr/share/ibus/component/" + component + ".xml");
}

bool PrivateIBusDaemon::Start(std::string& why) {
    const std::string daemon = FindProgram("ibus-daemon");
    const std::string config = MemoryConfigProgram();
    if (daemon.empty() || config.empty()) {
        why = "ibus-daemon or its memory config is not installed (scripts/install-deps installs them)";
        return false;
    }
    const std::filesystem::path socket = home_.Path() / "bus";
    address_ = "unix:path=" + socket.string();
    const std::string home = home_.Path().string();

    // The environment of the daemon and its engines: the temporary home, the
    // settings in memory, no address of another daemon.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "HOME" || name == "XDG_CONFIG_HOME" || name == "XDG_CACHE_HOME" || name == "XDG_DATA_HOME" ||
            name == "IBUS_ADDRESS" || name == "GSETTINGS_BACKEND" || name == "DBUS_SESSION_BUS_ADDRESS")
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back("XDG_CONFIG_HOME=" + home + "/config");
    env.push_back("XDG_CACHE_HOME=" + home + "/cache");
    env.push_back("XDG_DATA_HOME=" + home + "/data");
    env.push_back("GSETTINGS_BACKEND=memory");
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> args;
    const std::string session = FindProgram("dbus-run-session");
    if (!session.empty()) args = {session, "--"};
    for (std::string arg : {daemon, std::string("--panel=disable"), std::string("--emoji-extension=disable"),
                            "--config=" + config, "--address=" + address_, std::string("--verbose")})
        args.push_back(arg);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // Its own process group: the session bus, the daemon and its engines all
    // go when the group is stopped. The log goes to a file in the home.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = home + "/daemon.log";
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const int failed = posix_spawn(&pid_, argv[0], &files, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (failed != 0) {
        pid_ = -1;
        why = std::string("the daemon did not start: ") + std::strerror(failed);
        return false;
    }
    // Ready once its socket is there; the bound only keeps a broken daemon
    // from holding the tests.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(socket)) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            why = "the daemon ended at once:\n" + Log();
            return false;
        }
        if (std::chrono::steady_clock::now() > end) {
            why = "the daemon never listened:\n" + Log();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string PrivateIBusDaemon::Log() const {
    std::ifstream in(home_.Path() / "daemon.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

PrivateIBusDaemon::~PrivateIBusDaemon() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What the group still holds (an engine that ignored the request) goes too.
    kill(-pid_, SIGKILL);
}

void PrivateIBusDaemon::Freeze(bool frozen) {
    if (pid_ <= 0) return;
    const int signal = frozen ? SIGSTOP : SIGCONT;
    kill(-pid_, signal);
    // The IBus daemon makes a process group of its own (with its engines):
    // it is found as a child of the session that started it.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        pid_t group = 0;
        fields >> state >> parent >> group;
        if (parent == pid_ && group > 0 && group != pid_) kill(-group, signal);
    }
}
