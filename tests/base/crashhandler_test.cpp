#include "base/crashhandler.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/crashinfo.h"
#include "platform/crashsignal.h"
#include "platform/thread.h"
#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator calls these after every allocation and before
// every release (its runtime has the call; not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#define TERVALON_HAS_ALLOCATOR_HOOKS 1
#endif

namespace {

// Paths the forked child writes to (set before the fork).
char g_fullReportPath[1024];
char g_endMarkPath[1024];

void WriteFile(const char* path, const char* text) {
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    platform::CrashWriteAll(fd, text, std::strlen(text));
    close(fd);
}

int RecordingDialog(const char* report) {
    WriteFile(g_fullReportPath, report);
    return 7;
}

void EndCallback() { WriteFile(g_endMarkPath, "ended"); }

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void ResetCrashInfo() {
    g_errorTraceFile = "";
    g_errorTraceLine = 0;
    for (auto& v : g_effectLaunchHistory) v = 0;
    g_mapEntryX = 0;
    g_mapEntryY = 0;
    CUnhandledExceptionHandler::SetJobNameSource(nullptr);
    CUnhandledExceptionHandler::SetMapNameSource(nullptr);
}

[[noreturn]] void CrashingChild(const std::string& reportPath) {
    CUnhandledExceptionHandler::SetReportFile(reportPath.c_str());
    CUnhandledExceptionHandler::SetReportDialog(&RecordingDialog);
    CUnhandledExceptionHandler::SetJobNameSource([] { return "Swordman"; });
    CUnhandledExceptionHandler::SetMapNameSource([] { return "testmap"; });
    g_mapEntryX = 150;
    g_mapEntryY = 170;
    RecordEffectLaunch(0x12);
    RecordEffectLaunch(0x3A4);
    g_errorTraceFile = "C:\\src\\3dlib\\renderer.cpp";
    g_errorTraceLine = 77;
    if (!CUnhandledExceptionHandler::CreateInstance(&EndCallback)) _exit(2);
    if (CUnhandledExceptionHandler::CreateInstance(&EndCallback)) _exit(3);
    int fd = open("/dev/null", O_WRONLY);
    dup2(fd, 2);  // the report also goes to the error output: keep the test log clean
    // A genuine fault: a read from a page that may not be read.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    volatile const char* bad = static_cast<const char*>(page);
    (void)*bad;
    _exit(4);
}

volatile int g_recursionLimit = 1 << 30;

int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth >= g_recursionLimit) return frame[0];
    return Recurse(depth + 1) + frame[0];
}

[[noreturn]] void OverflowingWorkerChild(const std::string& reportPath) {
    CUnhandledExceptionHandler::SetReportFile(reportPath.c_str());
    CUnhandledExceptionHandler::SetReportDialog(&RecordingDialog);
    if (!CUnhandledExceptionHandler::CreateInstance(nullptr)) _exit(2);
    int fd = open("/dev/null", O_WRONLY);
    dup2(fd, 2);
    auto thread = platform::Thread::CreateSuspended([] { return static_cast<uint32_t>(Recurse(0)); });
    if (!thread) _exit(3);
    thread->Resume();
    thread->Wait(platform::INFINITE);
    _exit(4);
}

#if defined(TERVALON_HAS_ALLOCATOR_HOOKS)
// 1: the next allocation faults; 2: the fault happened, and an allocation from
// then on marks g_allocatedAfterFault. The end callback reads the mark: what
// the sanitizer's own runtime does after it (on the way out) does not count.
volatile sig_atomic_t g_allocatorState = 0;
volatile sig_atomic_t g_allocatedAfterFault = 0;

void OnAllocation() {
    if (g_allocatorState == 1) {
        g_allocatorState = 2;
        raise(SIGSEGV);
    } else if (g_allocatorState == 2) {
        g_allocatedAfterFault = 1;
    }
}

void AllocatorEndCallback() { WriteFile(g_endMarkPath, g_allocatedAfterFault ? "allocated" : "ended"); }

[[noreturn]] void FaultInsideTheAllocatorChild(const std::string& reportPath, const std::string& viewer) {
    CUnhandledExceptionHandler::SetReportFile(reportPath.c_str());
    CUnhandledExceptionHandler::SetReportDialog(nullptr);
    CUnhandledExceptionHandler::SetReportViewer(viewer.c_str());
    if (!CUnhandledExceptionHandler::CreateInstance(&AllocatorEndCallback)) _exit(2);
    int fd = open("/dev/null", O_WRONLY);
    dup2(fd, 2);
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { OnAllocation(); },
                                              [](const volatile void*) { OnAllocation(); });
    g_allocatorState = 1;
    void* volatile block = std::malloc(64);
    std::free(block);
    _exit(4);
}
#endif

}  // namespace

// The fault happens inside malloc: the handler allocates nothing, writes the
// report, starts the viewer with the report file and ends the process.
TEST(CrashHandler, FaultInsideTheAllocatorIsReportedWithoutAllocating) {
#if !defined(TERVALON_HAS_ALLOCATOR_HOOKS)
    GTEST_SKIP() << "needs the sanitizer's allocator hooks";
#else
    TempDir dir;
    const std::string reportPath = (dir.Path() / "CrashReport.txt").string();
    const std::string viewer = (dir.Path() / "viewer.sh").string();
    std::snprintf(g_endMarkPath, sizeof g_endMarkPath, "%s", (dir.Path() / "end.txt").c_str());
    dir.Write("viewer.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/viewer.txt\"\n");
    ASSERT_EQ(chmod(viewer.c_str(), 0700), 0);

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) FaultInsideTheAllocatorChild(reportPath, viewer);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_NE(Slurp(reportPath).find("Exception Type: 0xc0000005"), std::string::npos);
    EXPECT_EQ(Slurp(dir.Path() / "viewer.txt"), std::string(CUnhandledExceptionHandler::kShowReportSwitch) + "|" +
                                                    reportPath + "|");
    EXPECT_EQ(Slurp(g_endMarkPath), "ended") << "the handler allocated";
#endif
}

// The viewer's side: without a report there is no box and the viewer fails.
TEST(CrashHandler, ViewerWithoutAReportShowsNothing) {
    TempDir dir;
    dir.Write("empty.txt", "");
    for (std::filesystem::path path : {dir.Path() / "none.txt", dir.Path() / "empty.txt"})
        EXPECT_EQ(CUnhandledExceptionHandler::ShowReportFile(path.c_str()), 1) << path;
    EXPECT_EQ(CUnhandledExceptionHandler::ShowReportFile(nullptr), 1);
}

TEST(CrashHandler, StackOverflowOnAWorkerThreadIsReported) {
    TempDir dir;
    std::string reportPath = (dir.Path() / "CrashReport.txt").string();
    std::snprintf(g_fullReportPath, sizeof g_fullReportPath, "%s", (dir.Path() / "full.txt").c_str());
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) OverflowingWorkerChild(reportPath);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::string shared = Slurp(reportPath);
    EXPECT_NE(shared.find("Exception Type: 0xc0000005"), std::string::npos) << shared;
    // Hundreds of frames fill the report, which is cut at its size.
    EXPECT_EQ(shared.size(), CUnhandledExceptionHandler::kReportSize - 1);
    EXPECT_NE(shared.find("test_base\r\n0x"), std::string::npos);
}

TEST(CrashHandler, FaultingChildWritesEverySection) {
    TempDir dir;
    std::string reportPath = (dir.Path() / "CrashReport.txt").string();
    std::snprintf(g_fullReportPath, sizeof g_fullReportPath, "%s", (dir.Path() / "full.txt").c_str());
    std::snprintf(g_endMarkPath, sizeof g_endMarkPath, "%s", (dir.Path() / "end.txt").c_str());

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) CrashingChild(reportPath);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the process ends with the fault";

    std::string full = Slurp(g_fullReportPath);
    std::string shared = Slurp(reportPath);
    EXPECT_EQ(Slurp(g_endMarkPath), "ended");

    EXPECT_EQ(full.rfind("Module Name: /", 0), 0u) << full;
    EXPECT_NE(full.find("test_base\r\nTime Stamp: 0x"), std::string::npos);
    EXPECT_NE(full.find("\n\r\n\r\nException Type: 0xc0000005\r\n\r\n0x"), std::string::npos);
    // The first call stack line is the faulting instruction, in this program.
    size_t first = full.find("\r\n\r\n0x", full.find("Exception Type"));
    ASSERT_NE(first, std::string::npos);
    std::string firstFrame = full.substr(first + 4, full.find("\r\n", first + 4) - first - 4);
    EXPECT_NE(firstFrame.find("\t/"), std::string::npos) << firstFrame;
    EXPECT_NE(firstFrame.find("test_base"), std::string::npos) << firstFrame;
#if defined(__x86_64__)
    // Four lines of two registers, from the line after the call stack's end.
    const size_t registers = full.find("\r\n\r\nrax: 0x");
    ASSERT_NE(registers, std::string::npos) << full;
    // From "rax" to the line feed of the fourth line.
    const std::string section = full.substr(registers + 4, full.find("\r\n\r\nstack ") + 2 - registers - 4);
    const char* const pairs[][2] = {{"rax", "rbx"}, {"rcx", "rdx"}, {"rsi", "rdi"}, {"rbp", "rsp"}};
    size_t at = 0;
    for (const auto& pair : pairs) {
        EXPECT_EQ(section.compare(at, 7, std::string(pair[0]) + ": 0x"), 0) << section;
        const size_t tab = section.find('\t', at);
        ASSERT_NE(tab, std::string::npos) << section;
        EXPECT_EQ(section.compare(tab + 1, 7, std::string(pair[1]) + ": 0x"), 0) << section;
        at = section.find("\r\n", tab);
        ASSERT_NE(at, std::string::npos) << section;
        at += 2;
    }
    EXPECT_EQ(at, section.size()) << "no fifth line: " << section;
#endif
    size_t stack = full.find("\r\nstack ");
    ASSERT_NE(stack, std::string::npos);
    EXPECT_NE(full.find(" : ", stack), std::string::npos) << "the stack rows";
    EXPECT_NE(full.find("\r\nLaunch Info \r\n03A4 0012 0000 0000 0000 0000 0000 0000 \r\n"), std::string::npos);
    EXPECT_NE(full.find("\r\nJob : Swordman\r\n\r\ntestmap 150 170\r\n\r\nrenderer.cpp 77\r\n"), std::string::npos)
        << full;

    // The report file, which the box shows and copies, is the whole report,
    // its stack rows too.
    EXPECT_EQ(shared, full);
}

TEST(CrashHandler, ReportOfASyntheticContext) {
    ResetCrashInfo();
    static platform::CrashContext c;  // too big for the test's stack frame
    c = platform::CrashContext{};
    c.exceptionCode = platform::EXCEPTION_INT_DIVIDE_BY_ZERO;
    c.frames[0] = 0x10;  // in no module
    c.frames[1] = reinterpret_cast<uint64_t>(&ResetCrashInfo);
    c.frames[2] = 0;  // a zero ends the walk
    c.frames[3] = 0x20;
    c.frameCount = 4;
    std::vector<char> report(CUnhandledExceptionHandler::kReportSize);
    CUnhandledExceptionHandler::BuildReport(c, report.data(), report.size());
    std::string text = report.data();

    EXPECT_NE(text.find("Exception Type: 0xc0000094\r\n\r\n0x00000010\t\r\n0x"), std::string::npos) << text;
    EXPECT_EQ(text.find("0x00000020"), std::string::npos);
    EXPECT_NE(text.find("stack 00000000 - 00000100\r\n00000000 : ?? ??"), std::string::npos) << "unreadable stack";
    std::string zeros = "0000 0000 0000 0000 0000 0000 0000 0000 \r\n";
    EXPECT_NE(text.find("\r\nLaunch Info \r\n" + zeros + zeros + zeros + zeros), std::string::npos);
    // Outside the game mode there is no map line; before the first frame the
    // trace point is empty.
    EXPECT_NE(text.find("\r\nJob : \r\n\r\n 0\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.size(), text.find("\r\nJob : ") + std::strlen("\r\nJob : \r\n\r\n 0\r\n"));
}

TEST(CrashHandler, LongReportsAreCutAndTerminated) {
    ResetCrashInfo();
    static platform::CrashContext c;
    c = platform::CrashContext{};
    for (size_t i = 0; i < platform::kMaxCrashFrames; ++i) c.frames[i] = 0x7f0000001000 + i;
    c.frameCount = platform::kMaxCrashFrames;
    std::vector<char> report(CUnhandledExceptionHandler::kReportSize + 16, 'x');
    CUnhandledExceptionHandler::BuildReport(c, report.data(), CUnhandledExceptionHandler::kReportSize);
    EXPECT_EQ(std::strlen(report.data()), CUnhandledExceptionHandler::kReportSize - 1);
    EXPECT_EQ(report[CUnhandledExceptionHandler::kReportSize], 'x') << "nothing written past the buffer";
    std::vector<char> small(64, 'x');
    CUnhandledExceptionHandler::BuildReport(c, small.data(), small.size());
    EXPECT_EQ(std::strlen(small.data()), 63u);

    // With room, 512 frames are all listed.
    std::vector<char> big(64 * 1024);
    CUnhandledExceptionHandler::BuildReport(c, big.data(), big.size());
    std::string text = big.data();
    EXPECT_NE(text.find("0x7f00000011ff\t"), std::string::npos);
}
