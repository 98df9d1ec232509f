/*
 * Defines the shell's shared values with their start-up defaults: the program counts as active,
 * nothing asks it to quit, and the service type is read from the client configuration.
 */
#include "app/shellglobals.h"

#include "base/clientinfo.h"

bool ReplayMode = false;
bool PcFlag = false;
bool LauncherLogin = false;
char LauncherToken[500] = {};
char AccountId[24] = {};
char ClientInfoFileName[64] = "sclientinfo.xml";
int32_t FirstLoginState = 0;
char CurrentDir[128] = {};
uint32_t TimerPeriod = 0;
bool RestartAfterSettings = false;
bool SnsLinked = false;
bool UseMainWebBrowser = false;

int32_t QuitRequested = 0;
int32_t AppActive = 1;
int32_t RestoreSurfacesPending = 0;

int ShellServiceType() { return g_serviceType; }
