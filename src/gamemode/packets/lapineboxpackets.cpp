// The Lapine boxes the server opens and answers: the synthesis box (window
// 290) and the upgrade box (window 302). An answer for a box that is no
// longer open is dropped.
#include <cstdint>
#include <span>

#include "base/msgstringtable.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uilapineboxwnd.h"
#include "ui/windows/uilapineupgradeboxwnd.h"

namespace {

// The make result that closes a box, and the results that tell the player
// why the synthesis failed.
constexpr int64_t kLapineDone = 0, kLapineMissingA = 5, kLapineMissingB = 7;
constexpr int32_t kMsgLapineMissing = 2897;

template <typename W>
W* OpenLapineBox(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? dynamic_cast<W*>(windows->GetWindow(id)) : nullptr;
}

void CloseLapineBox(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

}  // namespace

// 0x0A4E: the synthesis box of a box item opens (a second one while it is open is ignored).
void RecvLapineBoxOpen(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || windows->GetWindow(UILapineBoxWnd::kWindowId)) return;
    if (auto* box = dynamic_cast<UILapineBoxWnd*>(windows->MakeWindow(UILapineBoxWnd::kWindowId)))
        box->SetBoxItem(static_cast<int32_t>(args[0].value));
}

// 0x0A50: the synthesis result: done closes the box, anything else lets make go again.
void RecvLapineBoxResult(CGameMode&, const GamePacketArgs& args) {
    const int64_t result = args[0].value;
    auto* box = OpenLapineBox<UILapineBoxWnd>(UILapineBoxWnd::kWindowId);
    if (!box) return;
    if (result == kLapineDone) {
        CloseLapineBox(UILapineBoxWnd::kWindowId);
        return;
    }
    box->SetWaitResult(false);
    if (result == kLapineMissingA || result == kLapineMissingB)
        box->SendMsg(nullptr, lapinebox::MSG_NOTICE, reinterpret_cast<intptr_t>(MsgStr(kMsgLapineMissing)));
}

// 0x0AB4: the upgrade box of a box item opens.
void RecvLapineUpgradeOpen(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || windows->GetWindow(UILapineUpgradeBoxWnd::kWindowId)) return;
    if (UIWindow* box = windows->MakeWindow(UILapineUpgradeBoxWnd::kWindowId))
        box->SendMsg(nullptr, lapinebox::MSG_FILL, static_cast<intptr_t>(static_cast<int32_t>(args[0].value)));
}

// 0x0AB7: the upgrade result: done closes the box, anything else lets make go again.
void RecvLapineUpgradeResult(CGameMode&, const GamePacketArgs& args) {
    auto* box = OpenLapineBox<UILapineUpgradeBoxWnd>(UILapineUpgradeBoxWnd::kWindowId);
    if (!box) return;
    if (args[0].value == kLapineDone)
        CloseLapineBox(UILapineUpgradeBoxWnd::kWindowId);
    else
        box->SetWaitResult(false);
}

namespace {

constexpr GameHandlerRoutine kLapineBoxHandlers[] = {
    {"RecvLapineBoxOpen", RecvLapineBoxOpen},
    {"RecvLapineBoxResult", RecvLapineBoxResult},
    {"RecvLapineUpgradeOpen", RecvLapineUpgradeOpen},
    {"RecvLapineUpgradeResult", RecvLapineUpgradeResult},
};

}  // namespace

std::span<const GameHandlerRoutine> LapineBoxHandlerRoutines() { return kLapineBoxHandlers; }
