/*
 * Forwards to the registration functions of five HUD windows, so a caller needs only this one call
 * for the group.
 */
#include "ui/windows/hudbarwindows.h"

#include "ui/windows/uicollectionsystemwnd.h"
#include "ui/windows/uihotkeyguidewnd.h"
#include "ui/windows/uihotkeywnd.h"
#include "ui/windows/uiquikslotwnd.h"
#include "ui/windows/uistopwatchwnd.h"

void RegisterHudBarWindows() {
    RegisterQuikSlotWindow();
    RegisterHotKeyWindow();
    RegisterHotkeyGuideWindow();
    RegisterStopWatchWindow();
    RegisterCollectionSystemWindow();
}
