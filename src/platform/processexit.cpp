/*
 * Hands the exit code to a replaceable function kept in one static slot, or to std::exit while
 * that slot is empty.
 */
#include "platform/processexit.h"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {
std::function<void(uint32_t)>& ExitFunction() {
    static std::function<void(uint32_t)> function;
    return function;
}
}  // namespace

void ExitProcess(uint32_t code) {
    if (ExitFunction()) {
        ExitFunction()(code);
        // Reached when a replacement returns, so ExitProcess itself can return.
        return;
    }
    std::exit(static_cast<int>(code));
}

std::function<void(uint32_t)> SetExitProcessFunction(std::function<void(uint32_t)> exitFunction) {
    return std::exchange(ExitFunction(), std::move(exitFunction));
}

}  // namespace platform
