/*
 * Passes the controls' requests on to the current mode, the window manager and the resource
 * manager. Each call fetches its target afresh and keeps no pointer, so a change of mode between
 * two calls needs no care here. The bitmap loaders build on one another: the sizing and skin
 * variants only choose the path, and LoadBitmap does the lookup and the type check.
 */
#include "ui/controls/controlservices.h"

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "contents/replay/replaymgr.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace controls {

namespace {
CMode* CurrentMode() {
    CModeMgr* modes = CModeMgr::Instance();
    return modes ? modes->GetCurrentMode() : nullptr;
}
}  // namespace

void SetCursor(int32_t type) {
    if (CMode* mode = CurrentMode()) mode->SetCursorType(type);
}

void ShowBalloonAt(UIWindow& window, const std::string& text, int32_t x, int32_t y, uint32_t colour,
                   uint8_t style) {
    CMode* mode = CurrentMode();
    if (!mode || text.empty()) return;
    // x and y are this function's own copies, so the caller's point stays in window coordinates.
    window.GetScreenPos(x, y);
    mode->ShowBalloonText(text, x, y, colour, style);
}

intptr_t SendModeMsg(int32_t message, intptr_t wparam, intptr_t lparam) {
    CMode* mode = CurrentMode();
    return mode ? mode->SendMsg(message, wparam, lparam, 0, 0) : 0;
}

intptr_t SendModeMsg(int32_t message, intptr_t first, intptr_t second, intptr_t third) {
    CMode* mode = CurrentMode();
    return mode ? mode->SendMsg(message, first, second, third, 0) : 0;
}

bool HoldsCapture(const UIWindow* window) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The null test matters: without it a null window would count as the holder while nobody has
    // the capture.
    return windows && window && windows->GetCapture() == window;
}

void TakeCapture(UIWindow* window) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetCapture(window);
}

void ReleaseCapture() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->ReleaseCapture();
}

bool ClicksReach(const UIWindow* parent) {
    if (!ReplayPlaybackFlag) return true;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // During playback the default turns round: a missing manager or parent means no clicks.
    return windows && parent && windows->GetReplayFlag(3, static_cast<int32_t>(parent->GetId())) != 0;
}

bool IsReplayPlaying() { return ReplayPlaybackFlag; }

std::string UIPath(const char* rest) { return std::string(kUIFolder) + rest; }

CBitmapRes* LoadBitmap(const std::string& path) {
    if (path.empty()) return nullptr;
    CResMgr* resources = InstanceCResMgr();
    // A resource of another type under this path gives null through the cast.
    return resources ? dynamic_cast<CBitmapRes*>(resources->GetFromString(path)) : nullptr;
}

CBitmapRes* LoadUIBitmap(const std::string& path) {
    if (path.empty()) return nullptr;
    return LoadBitmap(ResolveUIPath(path.c_str()));
}

CBitmapRes* LoadSizingBitmap(const std::string& path) {
    if (path.empty()) return nullptr;
    return g_serviceType != 0 ? LoadUIBitmap(path) : LoadBitmap(path);
}

// Styles 3 to 9 map to style + 19, but 1 and 2 are swapped (21 and 20), so a plain sum would not
// do.
int32_t StyleFontType(int32_t style) {
    switch (style) {
        case 1: return 21;
        case 2: return 20;
        case 3: return 22;
        case 4: return 23;
        case 5: return 24;
        case 6: return 25;
        case 7: return 26;
        case 8: return 27;
        case 9: return 28;
        default: return 0;
    }
}

}  // namespace controls
