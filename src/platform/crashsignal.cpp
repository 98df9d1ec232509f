#include "platform/crashsignal.h"

#include <SDL.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};

CrashCallback g_callback = nullptr;
std::atomic<bool> g_handling{false};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
bool g_installed = false;
// The alternate stack of the thread that installed the handler.
alignas(16) char g_altStack[256 * 1024];
// A pipe through which memory is probed: write() reports an unreadable
// address as an error instead of faulting.
int g_probe[2] = {-1, -1};
char g_programPath[4096] = "";
char g_programTimeText[64] = "\n";
int64_t g_programTime = 0;
// Reused by the handler: the context is too big for an alternate stack frame.
CrashContext g_context;

uint32_t ExceptionCode(int signal, int code) {
    switch (signal) {
        case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
        case SIGBUS: return EXCEPTION_IN_PAGE_ERROR;
        case SIGILL: return EXCEPTION_ILLEGAL_INSTRUCTION;
        case SIGTRAP: return EXCEPTION_BREAKPOINT;
        case SIGABRT: return EXCEPTION_FATAL_APP_EXIT;
        case SIGFPE:
            switch (code) {
                case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
                case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
                case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
                default: return EXCEPTION_FLT_INVALID_OPERATION;
            }
        default: return 0;
    }
}

void AddRegister(CrashContext& c, const char* name, uint64_t value) {
    if (c.registerCount < kMaxCrashRegisters) c.registers[c.registerCount++] = {name, value};
}

void ReadRegisters(CrashContext& c, const void* uc) {
#if defined(__x86_64__)
    const auto* ctx = static_cast<const ucontext_t*>(uc);
    const greg_t* g = ctx->uc_mcontext.gregs;
    auto r = [&](int i) { return static_cast<uint64_t>(g[i]); };
    // The 64-bit forms of eax, ebx, ecx, edx, esi, edi, ebp, esp.
    AddRegister(c, "rax", r(REG_RAX));
    AddRegister(c, "rbx", r(REG_RBX));
    AddRegister(c, "rcx", r(REG_RCX));
    AddRegister(c, "rdx", r(REG_RDX));
    AddRegister(c, "rsi", r(REG_RSI));
    AddRegister(c, "rdi", r(REG_RDI));
    AddRegister(c, "rbp", r(REG_RBP));
    AddRegister(c, "rsp", r(REG_RSP));
    c.programCounter = r(REG_RIP);
    c.stackPointer = r(REG_RSP);
    c.framePointer = r(REG_RBP);
#elif defined(__aarch64__)
    const auto* ctx = static_cast<const ucontext_t*>(uc);
    // Six argument registers, the frame pointer and the stack pointer.
    static const char* const names[] = {"x0", "x1", "x2", "x3", "x4", "x5"};
    for (size_t i = 0; i < 6; ++i) AddRegister(c, names[i], ctx->uc_mcontext.regs[i]);
    AddRegister(c, "x29", ctx->uc_mcontext.regs[29]);
    AddRegister(c, "sp", ctx->uc_mcontext.sp);
    c.programCounter = ctx->uc_mcontext.pc;
    c.stackPointer = ctx->uc_mcontext.sp;
    c.framePointer = ctx->uc_mcontext.regs[29];
#else
    (void)uc;
#endif
}

void WalkStack(CrashContext& c) {
    void* raw[kMaxCrashFrames];
    int n = backtrace(raw, static_cast<int>(kMaxCrashFrames));
    // The walk starts inside this handler; the report starts at the faulting
    // instruction, so the frames before it are dropped.
    int start = -1;
    for (int i = 0; i < n; ++i) {
        if (reinterpret_cast<uint64_t>(raw[i]) == c.programCounter) {
            start = i;
            break;
        }
    }
    c.frameCount = 0;
    if (start < 0) {
        if (c.programCounter) c.frames[c.frameCount++] = c.programCounter;
        // Without the faulting frame in the walk, keep what follows the
        // signal trampoline when it can be told, else everything.
        start = n;
        for (int i = 0; i < n; ++i) {
            Dl_info info;
            if (dladdr(raw[i], &info) && info.dli_sname && std::strcmp(info.dli_sname, "__restore_rt") == 0) {
                start = i + 1;
                break;
            }
        }
        if (start == n) start = 0;
    }
    for (int i = start; i < n && c.frameCount < kMaxCrashFrames; ++i) {
        c.frames[c.frameCount++] = reinterpret_cast<uint64_t>(raw[i]);
    }
}

void Restore() {
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

// Ends the process by the signal's default action, so that its parent (and a
// core dump) sees the real cause.
[[noreturn]] void EndWithSignal(int signal) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    // The signal is blocked while its handler runs.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void Handler(int signal, siginfo_t* info, void* uc) {
    if (g_handling.exchange(true)) {
        // A second fault (in the handler, or another thread at once): end now.
        EndWithSignal(signal);
    }
    int savedErrno = errno;
    CrashContext& c = g_context;
    c = CrashContext{};
    c.signal = signal;
    c.exceptionCode = ExceptionCode(signal, info ? info->si_code : 0);
    c.faultAddress = info ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
    ReadRegisters(c, uc);
    WalkStack(c);
    if (g_callback) g_callback(c);
    errno = savedErrno;
    EndWithSignal(signal);
}

}  // namespace

bool InstallCrashHandler(CrashCallback callback) {
    g_callback = callback;
    if (g_installed) return true;
    // backtrace loads its unwinder on first use (which allocates): do it now.
    void* warm[4];
    backtrace(warm, 4);
    if (g_probe[0] < 0 && pipe2(g_probe, O_CLOEXEC | O_NONBLOCK) != 0) g_probe[0] = g_probe[1] = -1;

    ssize_t len = readlink("/proc/self/exe", g_programPath, sizeof g_programPath - 1);
    g_programPath[len > 0 ? len : 0] = '\0';
    struct stat st {};
    if (len > 0 && stat(g_programPath, &st) == 0) {
        g_programTime = st.st_mtime;
        time_t t = st.st_mtime;
        if (!ctime_r(&t, g_programTimeText)) std::strcpy(g_programTimeText, "\n");
    }

    stack_t alt {};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    sigaltstack(&alt, nullptr);

    struct sigaction action {};
    action.sa_sigaction = Handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        if (sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            for (size_t j = 0; j < i; ++j) sigaction(kSignals[j], &g_previous[j], nullptr);
            return false;
        }
    }
    g_installed = true;
    return true;
}

void UninstallCrashHandler() {
    if (!g_installed) return;
    Restore();
    g_installed = false;
    g_callback = nullptr;
}

namespace {
constexpr size_t kThreadAltStackSize = 128 * 1024;
}  // namespace

CrashAltStack::CrashAltStack() {
    stack_t current {};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // has one
    stack_ = std::malloc(kThreadAltStackSize);
    if (!stack_) return;
    stack_t alt {};
    alt.ss_sp = stack_;
    alt.ss_size = kThreadAltStackSize;
    if (sigaltstack(&alt, nullptr) != 0) {
        std::free(stack_);
        stack_ = nullptr;
    }
}

CrashAltStack::~CrashAltStack() {
    if (!stack_) return;
    stack_t off {};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    std::free(stack_);
}

const char* CrashModuleName(uint64_t address) {
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(address), &info) || !info.dli_fname || !info.dli_fname[0]) return nullptr;
    // The main program answers with the name it was started by; give its full path.
    if (info.dli_fbase && g_programPath[0]) {
        Dl_info self;
        if (dladdr(reinterpret_cast<void*>(&InstallCrashHandler), &self) && self.dli_fbase == info.dli_fbase)
            return g_programPath;
    }
    return info.dli_fname;
}

bool CrashReadMemory(uint64_t address, void* out, size_t size) {
    if (g_probe[0] < 0 || size > 4096) return false;
    // Drain whatever an earlier probe left.
    char scratch[256];
    while (read(g_probe[0], scratch, sizeof scratch) > 0) {
    }
    // The system call itself, not the C library's wrapper: a checked build's
    // wrapper would inspect the bytes it is asked to probe.
    ssize_t written = syscall(SYS_write, g_probe[1], reinterpret_cast<const void*>(address), size);
    if (written != static_cast<ssize_t>(size)) {
        while (read(g_probe[0], scratch, sizeof scratch) > 0) {
        }
        return false;
    }
    return read(g_probe[0], out, size) == static_cast<ssize_t>(size);
}

const char* CrashProgramPath() { return g_programPath; }
int64_t CrashProgramTime() { return g_programTime; }
const char* CrashProgramTimeText() { return g_programTimeText; }

void CrashWriteAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

int CrashRunProgram(const char* program, const char* const argv[]) {
    if (!program || !program[0]) return -1;
    // _Fork, unlike fork, runs no fork handlers and takes no locks.
    pid_t pid = _Fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The child starts with the signals the crashed thread had blocked.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(program, const_cast<char* const*>(argv), environ);
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ShowCrashReportDialog(const char* caption, const char* message, const char* report, const char* copyLabel,
                          const char* exitLabel) {
    constexpr int kCopy = 2, kExit = 7;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kExit;
    std::string text = std::string(message) + "\n\n" + report;
    SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCopy, copyLabel},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kExit, exitLabel},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.title = caption;
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    for (;;) {
        int pressed = kExit;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) return kExit;
        if (pressed == kExit) return kExit;
        // Copy, Escape or the close box: copy and stay.
        SDL_SetClipboardText(report);
    }
}

}  // namespace platform
