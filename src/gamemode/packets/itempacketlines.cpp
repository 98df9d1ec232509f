/*
 * Sends the item packets' chat lines to the window manager and builds the item names in them; with
 * no window manager a line is dropped.
 */
#include "gamemode/packets/itempacketlines.h"

#include "base/msgstringtable.h"
#include "clientdata/itemrecord.h"
#include "ui/uiwindowmgr.h"

namespace itempackets {

void ChatLine(const std::string& text, uint32_t colour, int32_t kind, bool openChat) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (openChat) windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT, 0, 0, 0);
    // Passes only a pointer, valid no longer than the caller's string.
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()), colour, kind);
}

void ChatLineMsg(int32_t msgId, uint32_t colour, int32_t kind, bool openChat) {
    ChatLine(MsgStr(msgId), colour, kind, openChat);
}

std::string FullName(const ITEM_RECORD& item) {
    std::string name;
    item.MakeFullName(name);
    return name;
}

}  // namespace itempackets
