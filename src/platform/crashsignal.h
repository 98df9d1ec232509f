#pragma once
// The last line of defence against faults: signal handlers for the faults that
// end a process, which hand a description of the fault (code, registers, call
// stack) to one callback on the faulting thread. Everything here that runs in
// the handler neither allocates nor takes locks.
#include <cstddef>
#include <cstdint>

namespace platform {

// Codes of the faults, as the Windows exception codes that crash reports use.
enum : uint32_t {
    EXCEPTION_ACCESS_VIOLATION = 0xC0000005,
    EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D,
    EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094,
    EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E,
    EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090,
    EXCEPTION_INT_OVERFLOW = 0xC0000095,
    EXCEPTION_IN_PAGE_ERROR = 0xC0000006,
    EXCEPTION_BREAKPOINT = 0x80000003,
    EXCEPTION_FATAL_APP_EXIT = 0x40000015,  // an abort
};

struct CrashRegister {
    const char* name;  // "rax", ...
    uint64_t value;
};

constexpr size_t kMaxCrashFrames = 512;
constexpr size_t kMaxCrashRegisters = 8;

struct CrashContext {
    int signal = 0;
    uint32_t exceptionCode = 0;
    uint64_t faultAddress = 0;
    uint64_t programCounter = 0;
    uint64_t stackPointer = 0;
    uint64_t framePointer = 0;
    // The eight registers a report lists, in its order (four pairs).
    CrashRegister registers[kMaxCrashRegisters] = {};
    size_t registerCount = 0;
    // The call stack from the faulting instruction outwards.
    uint64_t frames[kMaxCrashFrames] = {};
    size_t frameCount = 0;
};

using CrashCallback = void (*)(const CrashContext& context);

// Installs the handlers (segmentation and bus faults, illegal instructions,
// arithmetic faults, aborts) on an alternate stack, so that a stack overflow is
// reported too. The callback runs on the faulting thread; when it returns the
// process ends with the original signal. False when a handler cannot be set.
bool InstallCrashHandler(CrashCallback callback);
// Gives the handled signals back to their default actions.
void UninstallCrashHandler();

// Gives the calling thread an alternate signal stack for its lifetime, so a
// stack overflow on it is reported too (the installing thread has one).
class CrashAltStack {
public:
    CrashAltStack();
    ~CrashAltStack();
    CrashAltStack(const CrashAltStack&) = delete;
    CrashAltStack& operator=(const CrashAltStack&) = delete;

private:
    void* stack_ = nullptr;
};

// The file of the module (program or shared library) that holds the address,
// or null when no loaded module does.
const char* CrashModuleName(uint64_t address);
// Copies readable memory; false (nothing copied) when any byte cannot be read.
bool CrashReadMemory(uint64_t address, void* out, size_t size);
// The program file's full path and its modification time, found at install.
const char* CrashProgramPath();
int64_t CrashProgramTime();
// The C library's ctime text of the program time (ends with a line feed).
const char* CrashProgramTimeText();

// Writes all bytes to a file descriptor, retrying short writes.
void CrashWriteAll(int fd, const char* text, size_t size);

// Starts a program in a new process (argv ends with null; the environment is
// this process's) and waits for it to end. Safe inside a signal handler: no
// allocation, no locks. Its exit code, or -1 when it could not be started or
// did not exit normally.
int CrashRunProgram(const char* program, const char* const argv[]);

// Shows the crash report in a modal box with a "Copy" and an "Exit" button:
// Copy (also Escape and the close box) copies the report to the clipboard and
// keeps the box open; Exit ends it. Texts are UTF-8. Returns the Exit id (7).
int ShowCrashReportDialog(const char* caption, const char* message, const char* report, const char* copyLabel,
                          const char* exitLabel);

}  // namespace platform
