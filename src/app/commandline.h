#pragma once
// What the command line asks of the program: replay, the launcher's login
// fields after "-t:", the edition token, "pc" and the configuration file of
// "/account:". The results go to the shell's process-wide values.
#include <string>

// Reads the command line into ReplayMode, g_launchTag, LauncherLogin,
// LauncherToken, AccountId, PcFlag, g_customClientInfo and ClientInfoFileName.
void ApplyCommandLine(const std::string& commandLine);

// The replay file of a command line with ".qrf": the rest after the first
// blank behind the first "Replay"; empty when there is none.
std::string ReplayFileName(const std::string& commandLine);

// The login sub-state entered first, from the service and server types.
int FirstLoginStateFor(int serviceType, int serverType);
