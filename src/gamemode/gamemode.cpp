#include "gamemode/gamemode.h"

#include "3dlib/world.h"
#include "app/mainwindow.h"
#include "app/soundmgr.h"
#include "base/mouse.h"
#include "resource/attr.h"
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

intptr_t CGameMode::SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t value4) {
    if (message == MSG_GET_WORLD_NAME) return reinterpret_cast<intptr_t>(&m_worldName);
    return CMode::SendMsg(message, value1, value2, value3, value4);
}

void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    if (!attr) {
        x = z = 0.0f;
        return;
    }
    const float size = static_cast<float>(attr->cellSize);
    x = (static_cast<float>(cellX) - static_cast<float>(attr->width) * 0.5f) * size + size * 8 / 16;
    z = (static_cast<float>(cellY) - static_cast<float>(attr->height) * 0.5f) * size + size * 8 / 16;
}
