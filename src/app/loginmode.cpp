#include "app/loginmode.h"

#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "app/soundmgr.h"
#include "base/mouse.h"
#include "ui/uiwindowmgr.h"

CLoginMode::CLoginMode() {
    m_fadeInPending = 1;
    m_countFrames = true;
}

void CLoginMode::OnInit(const char*) { m_nextSubState = FirstLoginState; }

void CLoginMode::OnExit() {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->StopAllSamples();
    HideBalloonText();
}

void CLoginMode::OnUpdate() {
    PumpMessages();
    g_mouse.ReadState();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->OnProcess();
    UpdateFadeIn();
    UpdateBalloonText();
    DrawCursor();
    TakeScreenShot();
}
