#include "ui/windows/uiemailaddresswnd.h"

#include "ui/uiwindowmgr.h"

UIEmailAddressWnd::UIEmailAddressWnd() {
    m_defaultControlId = ID_OK;
    m_cancelControlId = ID_CANCEL;
}

intptr_t UIEmailAddressWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message == kCommandMsg) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetModalResult(static_cast<int32_t>(wparam));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
