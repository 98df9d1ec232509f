/*
 * Runs the separate register functions of the login, server, character, notice and wait windows in
 * one fixed sequence, so a single outside call covers them all; it keeps no state and passes no
 * result back.
 */
#include "ui/windows/loginflowwindows.h"

#include "ui/windows/uiloginotpwnd.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uimakecharwnd.h"
#include "ui/windows/uinewmakecharwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uinoticewnd.h"
#include "ui/windows/uirendertargetwnd.h"
#include "ui/windows/uirpimagewnd2.h"
#include "ui/windows/uiselectserverwnd.h"
#include "ui/windows/uiwaitwnd.h"

void RegisterLoginFlowWindows() {
    RegisterLoginWindow();
    RegisterLoginOTPWindow();
    RegisterRPImageWindow();
    RegisterSelectServerWindow();
    RegisterSelectCharWindow();
    RegisterMakeCharWindow();
    RegisterOldMakeCharWindow();
    RegisterRenderTargetWindow();
    RegisterNoticeWindow();
    RegisterWaitWindow();
}
