/*
 * Runs the program's body and turns a refused allocation or thread into a message and a marked
 * end; exceptions of other types pass through to the caller.
 */
#include "app/exhaustion.h"

#include <new>
#include <system_error>

#include "base/errormsg.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

namespace {

RunEnd CutShort(const char* cause) {
    ErrorMsg(ExhaustionText(cause ? cause : ""), platform::MB_OK);
    // Done here because a run cut short skips the orderly shutdown.
    platform::FlushRegistry();
    return RunEnd{kExhaustedExitCode, true};
}

}  // namespace

std::string ExhaustionText(const std::string& cause) {
    return "Tervalon has to close: the system refused it memory or a thread (" + cause +
           "). Close other programs, or raise the memory limit (ulimit -v), and start it again.";
}

RunEnd RunReportingExhaustion(const std::function<int()>& run) {
    try {
        return RunEnd{run(), false};
    } catch (const std::bad_alloc& error) {
        return CutShort(error.what());
    } catch (const std::system_error& error) {
        return CutShort(error.what());
    }
}
