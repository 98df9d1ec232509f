#pragma once
// Registers with the window factory the HUD's bar windows beside the shortcut
// bar: the quick slot bar, the hot-key settings and guide, the stopwatch and the
// collection slot machine.
void RegisterHudBarWindows();
