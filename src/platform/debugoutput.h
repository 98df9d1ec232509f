#pragma once
// The debugger output of the original platform: a text for whoever watches
// the program's diagnostics, never shown to the player. Here it goes to the
// standard error stream.

namespace platform {

void OutputDebugStringA(const char* text);

}  // namespace platform
