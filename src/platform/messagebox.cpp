#include "platform/messagebox.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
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

// While a box waits for its button, SIGTERM and SIGINT end the program at
// once: the box's own loop never reads the quit request they otherwise post,
// so the program would stay until someone pressed the button.
void EndAtOnce(int signal) { _exit(128 + signal); }

class StopSignalsEndTheProgram {
public:
    StopSignalsEndTheProgram() {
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
