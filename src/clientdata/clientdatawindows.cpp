/*
 * Passes changes in the client data on to the windows that show them. The refresh, redraw and
 * invalidate helpers look a window up by id through the window manager and answer false when there
 * is no manager or no such window. Chat lines go to the manager itself.
 */
#include "clientdata/clientdatawindows.h"

#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
UIWindow* OpenClientWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows != nullptr ? windows->GetWindow(id) : nullptr;
}
}  // namespace

bool RefreshClientWindow(int32_t id, intptr_t value) {
    UIWindow* window = OpenClientWindow(id);
    if (window == nullptr) return false;
    window->SendMsg(nullptr, CDMSG_RELOAD, value);
    return true;
}

bool RedrawClientWindow(int32_t id) {
    UIWindow* window = OpenClientWindow(id);
    if (window == nullptr) return false;
    window->SendMsg(nullptr, CDMSG_REDRAW);
    return true;
}

bool InvalidateClientWindow(int32_t id) {
    UIWindow* window = OpenClientWindow(id);
    if (window == nullptr) return false;
    window->Invalidate();
    window->InvalidateAll();
    return true;
}

int32_t MirrorWindowFor(int32_t selector) {
    if (selector == 1) return CDWND_MIRROR_1;
    if (selector == 2) return CDWND_MIRROR_2;
    return CDWND_MIRROR;
}

// The text travels as a bare pointer into the caller's string, good only while that string lives
// unchanged. Without a manager the line is dropped.
void ShowClientChatLine(const std::string& text, uint32_t colour, int32_t kind) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()),
                         static_cast<intptr_t>(colour), kind);
}
