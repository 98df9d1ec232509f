#include "ui/windows/uiminipartywnd.h"

namespace {
void TakeMemberRecord(CPartyMemberInfo& member, intptr_t record) {
    if (record) member = *reinterpret_cast<const CPartyMemberInfo*>(record);
}
}  // namespace

intptr_t UIMiniPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    if (message == MSG_MEMBER_RECORD) {
        TakeMemberRecord(m_member, wparam);
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

intptr_t UIDragMiniPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                     intptr_t x, intptr_t y) {
    if (message == UIMiniPartyWnd::MSG_MEMBER_RECORD) {
        TakeMemberRecord(m_member, wparam);
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}
