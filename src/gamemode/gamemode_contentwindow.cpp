/*
 * Opens one of three windows by content kind and hands it a single value: the window is made first
 * and told the value after, and a kind other than 5, 6 or 7 does nothing.
 */
#include "gamemode/gamemode.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uitipboxwnd.h"

namespace {
constexpr int32_t kTipBoxWndId = 315;
constexpr int32_t kQuestWndId = 321;
constexpr int32_t kAttendanceWndId = 328;
constexpr int32_t kMsgShowQuest = 23;
constexpr int32_t kMsgShowAttendance = 34;
}  // namespace

void CGameMode::ShowContentWindow(int32_t kind, int32_t value) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    switch (kind) {
        case 5:
            if (auto* tipBox = dynamic_cast<UITipboxWnd*>(windows->MakeWindow(kTipBoxWndId))) tipBox->ShowTip(value);
            break;
        case 6:
            // The quest window takes the value as the fourth argument, after a zero; the
            // attendance window below takes it as the third.
            if (UIWindow* quests = windows->MakeWindow(kQuestWndId)) quests->SendMsg(nullptr, kMsgShowQuest, 0, value);
            break;
        case 7:
            if (UIWindow* attendance = windows->MakeWindow(kAttendanceWndId))
                attendance->SendMsg(nullptr, kMsgShowAttendance, value);
            break;
        default: break;
    }
}
