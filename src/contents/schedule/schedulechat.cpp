/*
 * Hands a chat line to the window manager as a message, or does nothing without a manager.
 */
#include "contents/schedule/schedulechat.h"

#include "ui/uiwindowmgr.h"

void ScheduleChatLine(const std::string& text, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()),
                         static_cast<intptr_t>(colour), 0);
}
