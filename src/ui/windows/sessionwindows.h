#pragma once
// Registers with the window factory the windows at the edges of a session:
// the Esc menu, the exit, restart and rebirth menus, the notice with a decision, the
// lost-connection notice, the loading bar, the PIN windows, the character
// rename window, the choice of characters for a unified server and the
// replay windows (selection, playback panel, recording bar).
void RegisterSessionWindows();
