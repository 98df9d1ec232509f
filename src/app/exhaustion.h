#pragma once
// A run the system refuses memory or a thread: without this the refusal went
// up as an uncaught error and the player saw only the crash handler's
// "unexpected program error", or nothing, with nothing to say why.
#include <functional>
#include <string>

// The exit code of a run cut short so.
inline constexpr int kExhaustedExitCode = 1;

struct RunEnd {
    int exitCode = 0;
    bool cutShort = false;  // the system refused memory or a thread
};

// Runs run. When it ends by the system refusing memory (std::bad_alloc) or a
// thread (std::system_error, as a thread that cannot be made throws), the
// box says so with the cause (on the error output without a display), the
// settings written so far reach their file, and the end is cut short with
// kExhaustedExitCode: the program's objects are then in no state to be
// taken down in order.
RunEnd RunReportingExhaustion(const std::function<int()>& run);

// The box's text for the cause the system gave.
std::string ExhaustionText(const std::string& cause);
