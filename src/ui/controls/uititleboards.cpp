#include "ui/controls/uititleboards.h"

intptr_t UIChatRoomTitle::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    if (message != MSG_SET_TITLE) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    m_record = wparam;
    m_fontNumber = static_cast<int32_t>(lparam);
    Invalidate();
    return 0;
}

intptr_t UIMerchantShopTitle::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    switch (message) {
    case MSG_SET_TITLE: {
        const char* text = reinterpret_cast<const char*>(wparam);
        m_title = text ? text : "";
        m_fontNumber = static_cast<int32_t>(lparam);
        Invalidate();
        return 0;
    }
    case MSG_SET_OWNER:
        m_ownerId = static_cast<int32_t>(wparam);
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}
