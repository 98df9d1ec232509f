#pragma once
// Ends the process at once with an exit code (the client's "end the program
// here" after a fatal start-up box). Tests replace the ending with their own.
#include <cstdint>
#include <functional>

namespace platform {

void ExitProcess(uint32_t code);
// Replaces the ending; an empty function restores the real one. Returns the old one.
std::function<void(uint32_t)> SetExitProcessFunction(std::function<void(uint32_t)> exitFunction);

}  // namespace platform
