// Loading and saving the window layouts and UI options.
#include "base/clientinfo.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {
std::string LayoutKey() { return g_registryKey ? g_registryKey : ""; }
}  // namespace

LayoutContext ScreenLayoutContext() {
    LayoutContext context;
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
        context.screenWidth = windows->GetScreenWidth();
        context.screenHeight = windows->GetScreenHeight();
    }
    return context;
}

void UIWindowMgr::LoadWindowInfo() {
    LayoutContext context;
    context.screenWidth = m_screenWidth;
    context.screenHeight = m_screenHeight;
    if (!m_layouts->Load(LayoutKey(), context)) SetAllLayoutDefaults();
}

void UIWindowMgr::SaveWindowInfo() {
    // A store that cannot be written keeps what it had; nothing is shown.
    m_layouts->Save(LayoutKey());
}

void UIWindowMgr::SetAllLayoutDefaults() {
    if (!m_layoutDefaultsPending) return;
    m_layoutDefaultsPending = false;
    LayoutContext context;
    context.screenWidth = m_screenWidth;
    context.screenHeight = m_screenHeight;
    m_layouts->SetAllDefaults(context);
}
