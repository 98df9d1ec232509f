#pragma once
// Process-wide values of the program shell: what the command line asked for,
// the state of the main window and the loops that watch it.
#include <cstdint>

// The launch tag and the "/account:" flag live with the client configuration
// (g_launchTag, g_customClientInfo), which reads them.

extern bool ReplayMode;          // the command line holds "Replay"
extern bool PcFlag;              // the command line holds "pc"
extern bool LauncherLogin;       // login fields came from the launcher ("-t:")
extern char LauncherToken[500];
extern char AccountId[24];
extern char ClientInfoFileName[64];
extern int32_t FirstLoginState;  // the login sub-state entered first
extern char CurrentDir[128];
extern uint32_t TimerPeriod;     // 0 when none was set
extern bool RestartAfterSettings;
extern bool SnsLinked;
// The social posting window opens its sign-in page in the window manager's
// shared browser instead of a child browser of its own (off by default).
extern bool UseMainWebBrowser;

// Main window state.
extern int32_t QuitRequested;    // every loop ends once it is set; never cleared
extern int32_t AppActive;
extern int32_t RestoreSurfacesPending;

// The service type of the client configuration.
int ShellServiceType();
