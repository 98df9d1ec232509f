#pragma once
// What the launcher windows (the menu button bar, the menu icon bar and the
// Esc menu) share.
#include <cstdint>

namespace launcherwindows {

// Closes the window of the id when it is open, else opens it.
void ToggleWindow(int32_t id);
// Closes the window of the id when it is open.
void CloseWindow(int32_t id);
// Asks the server to open the bank (0x09AB with the account id).
void SendBankRequest();
// The recording window while no replay records or plays, else the box
// "REC End please".
void ToggleRecordingWindow();
// The navigation window: closed by its own close command, else made.
void ToggleNavigationWindow();
// The mail window, unless the refining window is open (a chat line says so).
void ToggleMailWindow();

}  // namespace launcherwindows
