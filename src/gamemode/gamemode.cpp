#include "gamemode/gamemode.h"

#include "app/mainwindow.h"
#include "app/soundmgr.h"
#include "base/mouse.h"
#include "ui/uiwindowmgr.h"

void CGameMode::OnInit(const char* worldName) { m_worldName = worldName ? worldName : ""; }

void CGameMode::OnExit() {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->StopAllSamples();
    HideBalloonText();
}

void CGameMode::OnUpdate() {
    PumpMessages();
    g_mouse.ReadState();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->OnProcess();
    UpdateBalloonText();
    DrawCursor();
    TakeScreenShot();
}
