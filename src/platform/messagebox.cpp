#include "platform/messagebox.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/codepage.h"

namespace platform {
namespace {

struct SinkHolder {
    std::mutex mutex;
    MessageBoxSink sink;
    // Set when a box could not be shown: every later box goes to the error
    // output at once instead of searching for a way to draw it again.
    std::atomic<bool> cannotShow{false};
};

SinkHolder& holder() {
    static SinkHolder h;
    return h;
}

// The first button of the box type: what a box answers when nobody can click.
int DefaultAnswer(uint32_t type) {
    switch (type & 0xF) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        default: return IDOK;
    }
}

// No screen to show a box on: no display server, or SDL's dummy/offscreen driver.
bool IsHeadless() {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)) return true;
    return SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr;
}

// SDL shows an X11 box from a process it forks for the box alone, so the box
// would stay on the screen (holding the program's output open) after the
// program ended. That process is a copy of the thread that asked for the box
// and bears its name; the name is taken before the box is shown, since the
// signal handler below may only read it.
char g_boxThreadName[16];

// Writes `prefix`, the decimal `number` and `suffix` into `out` (at least 64
// bytes) without anything a signal handler may not call.
void FormatPath(char* out, const char* prefix, long number, const char* suffix) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && count < 20);
    size_t at = 0;
    for (const char* p = prefix; *p; ++p) out[at++] = *p;
    while (count > 0) out[at++] = digits[--count];
    for (const char* p = suffix; *p; ++p) out[at++] = *p;
    out[at] = '\0';
}

// Reads "/proc/<pid>/stat" ("pid (name) state ppid ...") and tells whether
// that process is a child of ours named `name`. The name may hold spaces and
// parentheses, so the last ')' ends it.
bool IsOurChildNamed(long pid, const char* name) {
    char path[64];
    FormatPath(path, "/proc/", pid, "/stat");
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char stat[512];
    const ssize_t got = read(fd, stat, sizeof stat - 1);
    close(fd);
    if (got <= 0) return false;
    stat[got] = '\0';
    const char* open = std::strchr(stat, '(');
    const char* close = std::strrchr(stat, ')');
    if (!open || !close || close < open || close[1] != ' ' || close[2] == '\0' || close[3] != ' ') return false;
    const size_t nameLength = static_cast<size_t>(close - open - 1);
    if (nameLength != std::strlen(name) || std::memcmp(open + 1, name, nameLength) != 0) return false;
    long parent = 0;
    for (const char* p = close + 4; *p >= '0' && *p <= '9'; ++p) parent = parent * 10 + (*p - '0');
    return parent == static_cast<long>(getpid());
}

// Ends the box processes: every child of ours bearing the box thread's name.
// Only calls a signal handler may make (open, read, getdents64, kill).
void EndBoxProcesses() {
    if (g_boxThreadName[0] == '\0') return;
    const int dir = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    alignas(8) char entries[4096];
    for (;;) {
        const long length = syscall(SYS_getdents64, dir, entries, sizeof entries);
        if (length <= 0) break;
        // Each entry: inode (8 bytes), offset (8), record length (2), type (1), name.
        for (long at = 0; at + 19 < length;) {
            uint16_t recordLength = 0;
            std::memcpy(&recordLength, entries + at + 16, sizeof recordLength);
            if (recordLength == 0) break;
            long pid = 0;
            const char* name = entries + at + 19;
            for (long i = 0; at + 19 + i < length && name[i] != '\0'; ++i) {
                if (name[i] < '0' || name[i] > '9') {
                    pid = 0;
                    break;
                }
                pid = pid * 10 + (name[i] - '0');
            }
            if (pid > 0 && IsOurChildNamed(pid, g_boxThreadName)) kill(static_cast<pid_t>(pid), SIGKILL);
            at += recordLength;
        }
    }
    close(dir);
}

// While a box waits for its button, SIGTERM and SIGINT end the program at
// once: the box's own loop never reads the quit request they otherwise post,
// so the program would stay until someone pressed the button.
void EndAtOnce(int signal) {
    EndBoxProcesses();
    _exit(128 + signal);
}

class StopSignalsEndTheProgram {
public:
    StopSignalsEndTheProgram() {
        char name[sizeof g_boxThreadName] = {};
        if (prctl(PR_GET_NAME, name, 0, 0, 0) == 0) std::memcpy(g_boxThreadName, name, sizeof name);
        struct sigaction action {};
        action.sa_handler = EndAtOnce;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &term_);
        sigaction(SIGINT, &action, &interrupt_);
    }
    ~StopSignalsEndTheProgram() {
        sigaction(SIGTERM, &term_, nullptr);
        sigaction(SIGINT, &interrupt_, nullptr);
    }
    StopSignalsEndTheProgram(const StopSignalsEndTheProgram&) = delete;
    StopSignalsEndTheProgram& operator=(const StopSignalsEndTheProgram&) = delete;

private:
    struct sigaction term_ {};
    struct sigaction interrupt_ {};
};

int ShowWithSdl(const MessageBoxRecord& box) {
    std::string text = Cp949ToUtf8(box.text);
    std::string caption = Cp949ToUtf8(box.caption);
    bool headless = holder().cannotShow || IsHeadless();
    if (!headless) {
        SDL_MessageBoxButtonData buttons[3];
        int count = 0;
        switch (box.type & 0xF) {
            case MB_OKCANCEL:
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
                break;
            case MB_YESNO:
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
                break;
            case MB_YESNOCANCEL:
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
                buttons[count++] = {0, IDNO, "No"};
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
                break;
            default:
                buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                                        SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    IDOK, "OK"};
        }
        uint32_t flags = (box.type & 0xF0) == MB_ICONHAND ? SDL_MESSAGEBOX_ERROR
                         : (box.type & 0xF0) == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING
                                                                    : SDL_MESSAGEBOX_INFORMATION;
        SDL_MessageBoxData data{flags, nullptr, caption.c_str(), text.c_str(), count, buttons, nullptr};
        int pressed = 0;
        StopSignalsEndTheProgram stopSignals;
        if (SDL_ShowMessageBox(&data, &pressed) == 0) {
            if (pressed > 0) return pressed;
        } else {
            holder().cannotShow = true;
        }
    }
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return DefaultAnswer(box.type);
}

}  // namespace

int MessageBoxA(void* /*owner*/, const std::string& text, const std::string& caption, uint32_t type) {
    MessageBoxRecord box{text, caption, type};
    MessageBoxSink sink;
    {
        std::lock_guard lock(holder().mutex);
        sink = holder().sink;
    }
    if (sink) return sink(box);
    return ShowWithSdl(box);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    std::lock_guard lock(holder().mutex);
    MessageBoxSink old = std::move(holder().sink);
    holder().sink = std::move(sink);
    return old;
}

struct RecordingMessageBoxes::State {
    mutable std::mutex mutex;
    std::vector<MessageBoxRecord> boxes;
    int answer = IDOK;
};

RecordingMessageBoxes::RecordingMessageBoxes(int answer) : state_(new State) {
    state_->answer = answer;
    State* s = state_;
    previous_ = SetMessageBoxSink([s](const MessageBoxRecord& box) {
        std::lock_guard lock(s->mutex);
        s->boxes.push_back(box);
        return s->answer;
    });
}

RecordingMessageBoxes::~RecordingMessageBoxes() {
    SetMessageBoxSink(std::move(previous_));
    delete state_;
}

std::vector<MessageBoxRecord> RecordingMessageBoxes::Boxes() const {
    std::lock_guard lock(state_->mutex);
    return state_->boxes;
}

size_t RecordingMessageBoxes::Count() const {
    std::lock_guard lock(state_->mutex);
    return state_->boxes.size();
}

void RecordingMessageBoxes::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->boxes.clear();
}

void RecordingMessageBoxes::SetAnswer(int answer) {
    std::lock_guard lock(state_->mutex);
    state_->answer = answer;
}

}  // namespace platform
