#include "ui/windows/launcherwindowsupport.h"

#include "ui/uiwindowmgr.h"

namespace launcherwindows {

void ToggleWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && !windows->DeleteWindow(id)) windows->MakeWindow(id);
}

void CloseWindow(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

}  // namespace launcherwindows
