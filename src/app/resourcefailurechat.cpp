/*
 * Hands the resource manager a sink that looks the window manager up anew for each line, so a line
 * that arrives while there is none is dropped.
 */
#include "app/resourcefailurechat.h"

#include <cstdint>
#include <string>

#include "resource/resmgr.h"
#include "ui/uiwindowmgr.h"

void RouteResourceFailuresToChat() {
    CResMgr* resources = InstanceCResMgr();
    if (!resources) return;
    resources->Reporter().SetChatLineSink([](const std::string& text, uint32_t colour) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()),
                             static_cast<intptr_t>(colour));
    });
}
