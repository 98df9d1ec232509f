#pragma once
// SIGTERM and SIGINT ask the program to end. The request goes on to the
// handler that stood before (the video layer's, which posts the quit request
// the main window closes on), so the program ends in order, saving what it
// keeps; but from the first request it has kStopGraceSeconds to do so, after
// which it is ended where it stands, whatever it is writing at the time (a
// large settings store, a chat log, a replay). The settings store and the
// saved files are written to a temporary file and renamed, so an end there
// loses the last change, never the file. A second request ends it at once.
namespace platform {

inline constexpr unsigned kStopGraceSeconds = 2;

// Puts the handlers in over those in place (call it once the video layer has
// put its own in); a signal the program ignores stays ignored.
void InstallStopDeadline();

}  // namespace platform
