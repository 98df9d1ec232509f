#pragma once
// The process's last line of defence: when a fault ends a thread, it writes a
// plain-text crash report (program, fault code, call stack with module names,
// registers, the top of the stack, recent effects, the player's job, map and
// position, the last trace point), shows it in a box whose text the player can
// copy, and lets the process end.
#include <cstddef>
#include <cstdint>

namespace platform {
struct CrashContext;
}

class CUnhandledExceptionHandler {
public:
    using EndCallback = void (*)();
    // Shows the report in the box whose Copy puts it on the clipboard.
    using ReportDialog = int (*)(const char* report);
    using TextSource = const char* (*)();

    // The report buffer's size; longer reports are cut.
    static constexpr size_t kReportSize = 8096;
    // Where the report is written, in the working folder.
    static constexpr const char* kDefaultReportFile = "CrashReport.txt";
    // The program started with this switch and a report file shows that
    // report's box: a crashed process cannot safely draw one itself.
    static constexpr const char* kShowReportSwitch = "--show-crash-report";

    static bool CreateInstance(EndCallback endCallback);
    static void DestroyInstance();

    // The handler, on the faulting thread: builds the report, writes it to
    // the report file and the error output, starts the
    // report viewer (the program again, with kShowReportSwitch and the report
    // file) and waits for its box to close, then calls the end callback. Only
    // async-signal-safe calls: a fault inside the allocator is reported too.
    static void Filter(const platform::CrashContext& context);

    // The viewer's side: shows the report file's text in the box. Returns the
    // exit code for the viewer process.
    static int ShowReportFile(const char* path);

    // Builds the report into the buffer (terminated, cut to its size);
    // returns its length. Allocates nothing.
    static size_t BuildReport(const platform::CrashContext& context, char* report, size_t reportSize);

    // Replaces the box (tests); null restores the default.
    static void SetReportDialog(ReportDialog dialog);
    // The program started to show the box (copied; null or empty: the
    // running program's own file, found at install).
    static void SetReportViewer(const char* program);
    // The player's job sprite name (null or empty when there is none).
    static void SetJobNameSource(TextSource source);
    // The current map's name while the game mode runs, else null.
    static void SetMapNameSource(TextSource source);
    // Where the report goes (copied; null or empty: no file).
    static void SetReportFile(const char* path);

    // The last report built by the handler.
    static const char* GetReport();

    virtual ~CUnhandledExceptionHandler() = default;

private:
    CUnhandledExceptionHandler() = default;
};
