// Windows the server opens or answers: the mileage and second-costume
// windows, a window opened by kind (bank, styling shop, captcha and report
// windows, a tip, a quest, the attendance window), the attendance answer,
// the NPC dialog's clearing, the warp choice and the warp list shown, and the
// styling shop's result.
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "network/connection.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/launcherwindowsupport.h"

namespace {

constexpr int32_t kOpenSayDialogWnd = 16, kOpenChooseWarpWnd = 39, kOpenBankWnd = 251, kOpenSecondCostumeWnd = 259;
constexpr int32_t kOpenMileageWnd = 267, kOpenStylingShopWnd = 281, kOpenCaptchaRegisterWnd = 284;
constexpr int32_t kOpenSaleToolWnd = 252;
constexpr int32_t kOpenMacroReporterWnd = 286, kOpenShowWarpWnd = 308, kOpenAttendanceWnd = 328;
constexpr int32_t kOpenValuesMsg = 34, kOpenDialogClearMsg = 75, kOpenWarpCodeMsg = 59, kOpenWarpPlaceMsg = 27;
// A warp name is a 16-byte field of which 15 bytes count.
constexpr size_t kOpenWarpNameSize = 16, kOpenWarpNameBytes = 15;
constexpr size_t kOpenWarpListNamesAt = 6, kOpenWarpShownNamesAt = 4;
constexpr uint16_t kOpenStylingShopClose = 0x0A48;

UIWindow* OpenMake(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->MakeWindow(id) : nullptr;
}

UIWindow* OpenFind(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

// The names of 16 bytes from `at` to the packet's end, in order; a partial
// last name does not count.
std::vector<std::string> OpenWarpNames(std::span<const uint8_t> packet, size_t at) {
    std::vector<std::string> names;
    for (size_t offset = at; offset + kOpenWarpNameSize <= packet.size(); offset += kOpenWarpNameSize)
        names.push_back(ChatPacketField(packet, offset, kOpenWarpNameBytes));
    return names;
}

// 0x0A15: the mileage window with its flag and three values.
void RecvMileageInfo(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 12) return;
    UIWindow* mileage = OpenMake(kOpenMileageWnd);
    if (!mileage) return;
    const auto c = static_cast<int8_t>(ChatPacketU8(args.packet, 3));
    mileage->SendMsg(nullptr, kOpenValuesMsg, ChatPacketU8(args.packet, 2) != 0 ? 1 : 0, ChatPacketU32(args.packet, 4),
                     ChatPacketU32(args.packet, 8), c);
}

// 0x09B5: the bargain sale tool opens, or closes when it is open.
void RecvToggleSaleTool(CGameMode&, const GamePacketArgs&) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(kOpenSaleToolWnd))
        windows->DeleteWindow(kOpenSaleToolWnd);
    else
        windows->MakeWindow(kOpenSaleToolWnd);
}

// 0x0A02: the second costume window.
void RecvSecondCostumeOpen(CGameMode&, const GamePacketArgs&) { OpenMake(kOpenSecondCostumeWnd); }

// 0x0AE2: a window opened by kind; quest, tip and attendance links in texts
// take the same way.
void RecvOpenUi(CGameMode& mode, const GamePacketArgs& args) {
    const auto kind = static_cast<int32_t>(args[0].value);
    const auto value = static_cast<int32_t>(args[1].value);
    switch (kind) {
        case 0:
            if (!OpenFind(kOpenBankWnd)) launcherwindows::SendBankRequest();
            return;
        case 1: OpenMake(kOpenStylingShopWnd); return;
        case 2: OpenMake(kOpenCaptchaRegisterWnd); return;
        case 3: OpenMake(kOpenMacroReporterWnd); return;
        case 5: case 6: case 7: mode.ShowContentWindow(kind, value); return;
        default: return;
    }
}

// 0x0AF0: the attendance answer: a day's stamp, or the end of the event.
void RecvAttendanceResult(CGameMode&, const GamePacketArgs& args) {
    const int64_t kind = args[0].value;
    const auto value = static_cast<uint32_t>(args[1].value);
    if (kind == 0) {
        if (UIWindow* attendance = OpenFind(kOpenAttendanceWnd))
            attendance->SendMsg(nullptr, kOpenValuesMsg, static_cast<intptr_t>(value) * 10 + 1);
    } else if (kind == 1) {
        PrintChatLine(MsgStr(3472), kChatRed);
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kOpenAttendanceWnd);
    }
}

// 0x08D6: the NPC dialog's text is cleared.
void RecvDialogClear(CGameMode&, const GamePacketArgs&) {
    if (UIWindow* dialog = OpenFind(kOpenSayDialogWnd)) dialog->SendMsg(nullptr, kOpenDialogClearMsg);
}

// 0x0ABE: the warp choice made afresh with its request code, the places
// that have a name, and the way out.
void RecvWarpList(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < kOpenWarpListNamesAt) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->DeleteWindow(kOpenChooseWarpWnd);
    UIWindow* choice = windows->MakeWindow(kOpenChooseWarpWnd);
    if (!choice) return;
    choice->SendMsg(nullptr, kOpenWarpCodeMsg, ChatPacketU16(args.packet, 4));
    for (const std::string& name : OpenWarpNames(args.packet, kOpenWarpListNamesAt))
        if (!name.empty()) choice->SendMsg(nullptr, kOpenWarpPlaceMsg, reinterpret_cast<intptr_t>(name.c_str()));
    choice->SendMsg(nullptr, kOpenWarpPlaceMsg, reinterpret_cast<intptr_t>("cancel"));
}

// 0x0ABF: the warp list shown afresh with the names that are not empty.
void RecvWarpDisplayList(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->DeleteWindow(kOpenShowWarpWnd);
    UIWindow* list = windows->MakeWindow(kOpenShowWarpWnd);
    if (!list) return;
    for (const std::string& name : OpenWarpNames(args.packet, kOpenWarpShownNamesAt))
        if (!name.empty()) list->SendMsg(nullptr, kOpenValuesMsg, reinterpret_cast<intptr_t>(name.c_str()));
}

// 0x0A47: the styling shop's result: done (the shop closes), or refused.
void RecvStylingShopResult(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 3) return;
    const uint8_t result = args.packet[2];
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (result == 0) {
        uint8_t request[2] = {static_cast<uint8_t>(kOpenStylingShopClose & 0xFF),
                              static_cast<uint8_t>(kOpenStylingShopClose >> 8)};
        if (CTevConnection::GetPacketSize(kOpenStylingShopClose) == static_cast<int>(sizeof request))
            InstanceCTevConnection().SendPacket(sizeof request, request);
        if (!windows) return;
        windows->ShowModalMessageBox(MsgStr(2836), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
        windows->DeleteWindow(kOpenStylingShopWnd);
    } else if ((result == 1 || result == 2) && windows) {
        windows->ShowModalMessageBox(MsgStr(1575), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
    }
}

constexpr GameHandlerRoutine kWindowOpenHandlers[] = {
    {"RecvMileageInfo", RecvMileageInfo},
    {"RecvSecondCostumeOpen", RecvSecondCostumeOpen},
    {"RecvToggleSaleTool", RecvToggleSaleTool},
    {"RecvOpenUi", RecvOpenUi},
    {"RecvAttendanceResult", RecvAttendanceResult},
    {"RecvDialogClear", RecvDialogClear},
    {"RecvWarpList", RecvWarpList},
    {"RecvWarpDisplayList", RecvWarpDisplayList},
    {"RecvStylingShopResult", RecvStylingShopResult},
};

}  // namespace

std::span<const GameHandlerRoutine> WindowOpenHandlerRoutines() { return kWindowOpenHandlers; }
