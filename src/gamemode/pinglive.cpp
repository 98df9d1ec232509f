#include "gamemode/pinglive.h"

#include "gamemode/gamepackets.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/uiwindowmgr.h"

int32_t g_pingScheduleId = 0;

void CPingLiveSchedule::OnTime(int32_t now) {
    lastTime = now;
    CTevConnection& connection = InstanceCTevConnection();
    if (!connection.IsOpen()) {
        active = false;
        return;
    }
    const uint32_t tick = platform::timeGetTime();
    // Compared as differences, so the 49-day wrap of the clock does no harm.
    if (tick - g_lastRecvTime > kSilenceLimit) {
        active = false;
        connection.Disconnect();
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            // One notice at a time: the box is made anew on every request.
            windows->DeleteWindow(kDisconnectedWnd);
            windows->MakeWindow(kDisconnectedWnd);
        }
        return;
    }
    if (tick - g_lastSendTime > kSendAfter) {
        uint8_t packet[2] = {0x1C, 0x0B};
        connection.SendPacket(2, packet);
    }
}
