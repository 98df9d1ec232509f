/*
 * Calls one register function for each group of session windows, each declared in a header
 * included here; a further group needs its include and its call in this one place.
 */
#include "ui/windows/sessionwindows.h"

#include "ui/windows/uichangenamewnd.h"
#include "ui/windows/uiescoptionwnd.h"
#include "ui/windows/uiloadingwnd.h"
#include "ui/windows/uinoticeconfirmwnd.h"
#include "ui/windows/uiquitwnd.h"
#include "ui/windows/uireplaywnd.h"
#include "ui/windows/uiselcharforuserverwnd.h"
#include "ui/windows/uisecondpasswordwnd.h"

void RegisterSessionWindows() {
    RegisterExitMenuWindows();
    RegisterNoticeConfirmWindows();
    RegisterLoadingWindow();
    RegisterSecondPasswordWindows();
    RegisterChangeNameWindow();
    RegisterSelCharForUServerWindow();
    RegisterEscOptionWindow();
    RegisterReplayWindows();
}
