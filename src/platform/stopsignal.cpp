/*
 * Puts a deadline on stop requests: the first one records its signal number, starts an alarm and
 * goes on to the handler saved at install time. A second request, or the alarm, exits at once with
 * 128 plus a signal number.
 */
#include "platform/stopsignal.h"

#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

// The order matches the slots of g_stopPrevious: SIGTERM in 0, SIGINT in 1.
constexpr int kStopRequestSignals[] = {SIGTERM, SIGINT};
struct sigaction g_stopPrevious[2] = {};
volatile sig_atomic_t g_requested = 0;

// Runs in the signal handler: only async-signal-safe calls.
void EndWhereItStands(int) { _exit(128 + g_requested); }

void PassStopRequestOn(int signal, siginfo_t* info, void* context) {
    const struct sigaction& previous = g_stopPrevious[signal == SIGTERM ? 0 : 1];
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler == SIG_DFL) {
        // SIG_DFL is no function to call, so its ending is done here: SIGTERM (15) gives exit code
        // 143.
        _exit(128 + signal);
    } else if (previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    }
}

void OnStopRequest(int signal, siginfo_t* info, void* context) {
    if (g_requested != 0) _exit(128 + signal);
    g_requested = signal;
    alarm(kStopGraceSeconds);
    PassStopRequestOn(signal, info, context);
}

}  // namespace

void InstallStopDeadline() {
    struct sigaction deadline {};
    deadline.sa_handler = EndWhereItStands;
    sigemptyset(&deadline.sa_mask);
    sigaction(SIGALRM, &deadline, nullptr);
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        if (sigaction(kStopRequestSignals[i], nullptr, &current) != 0) continue;
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
        // Saving OnStopRequest as its own predecessor would make the first request call it again
        // and exit at once, with no grace.
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnStopRequest) continue;
        g_stopPrevious[i] = current;
        struct sigaction action {};
        action.sa_sigaction = OnStopRequest;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(kStopRequestSignals[i], &action, nullptr);
    }
}

}  // namespace platform
