#include "ui/windows/uinormalmb.h"

#include "ui/uiwindowmgr.h"

namespace {
constexpr int32_t kNormalMbCommand = 6;
}  // namespace

UINormalMB::~UINormalMB() = default;

void UINormalMB::Setup(UIWindow* owner, const std::string& text, int32_t kind, uint8_t defaultFlag,
                       const std::string& title, int32_t width, int32_t height, const char* picture) {
    m_owner = owner;
    UIMessageBox::Setup(text, kind, defaultFlag, 0, title, width, height, 0, picture);
}

intptr_t UINormalMB::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    if (message != kNormalMbCommand) return UIMessageBox::SendMsg(sender, message, wparam, lparam, x, y);
    const auto handler = m_handlers.find(static_cast<int32_t>(wparam));
    if (handler != m_handlers.end()) {
        if (handler->second) handler->second();
    } else if (m_owner) {
        m_owner->SendMsg(this, kNormalMbCommand, kOwnerButtonNotice, wparam);
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
    return 0;
}
