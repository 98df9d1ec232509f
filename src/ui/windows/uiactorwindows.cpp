/*
 * Keeps the actor id and the uncopied data pointer from message 34, and hands other messages to
 * UIWindow.
 */
#include "ui/windows/uiactorwindows.h"

intptr_t UIActorWindow::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    if (message != kMsgSetActor) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    m_actorId = static_cast<int32_t>(wparam);
    m_data = reinterpret_cast<const void*>(lparam);
    return 0;
}
