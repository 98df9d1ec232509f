/*
 * Opens, closes and toggles the windows that the launchers lead to, through the window manager.
 * Most toggles rest on ToggleWindow; recording and mail first check a state that forbids them and
 * tell the player instead. The bank is different: it only sends a request to the server.
 */
#include "ui/windows/launcherwindowsupport.h"

#include <vector>

#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "network/connection.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"

namespace launcherwindows {

void ToggleWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // DeleteWindow answers false when it closed nothing, and only then is the window made.
    if (windows && !windows->DeleteWindow(id)) windows->MakeWindow(id);
}

void CloseWindow(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

void SendBankRequest() {
    constexpr uint16_t kBankRequest = 0x09AB;
    const CClientData* data = InstanceCClientData();
    ByteWriter writer;
    writer.U16(kBankRequest).U32(data ? data->m_accountId : 0);
    std::vector<uint8_t> packet = writer.Take();
    // The id and the account id make 6 bytes. If the packet table holds another size for this id,
    // nothing is sent.
    if (packet.size() != static_cast<size_t>(CTevConnection::GetPacketSize(kBankRequest))) return;
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

void ToggleRecordingWindow() {
    constexpr int32_t kRecordingWnd = 198;
    // "REC End please": the recording is still running.
    constexpr const char* kRecEndText = "REC End please";
    const CReplayMgr* replay = InstanceCReplayMgr();
    // Every state but idle, and also a missing replay manager, leads to the message box.
    if (replay && replay->GetPlayState() == CReplayMgr::STATE_IDLE)
        ToggleWindow(kRecordingWnd);
    else if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->ShowModalMessageBox(kRecEndText, loginwindows::kKindOk, 1, 0, 0, loginwindows::kBoxTitle,
                                     loginwindows::kBoxWidth, loginwindows::kBoxHeight, 0);
}

void ToggleNavigationWindow() {
    constexpr int32_t kNavigationWnd = 203, kCommandMsg = 6, kCloseCommand = 185;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (UIWindow* navigation = windows->GetWindow(kNavigationWnd))
        navigation->SendMsg(nullptr, kCommandMsg, kCloseCommand);
    else
        windows->MakeWindow(kNavigationWnd);
}

void ToggleMailWindow() {
    constexpr int32_t kMailWnd = 263, kRefiningWnd = 295, kMailWhileRefiningMsg = 2992, kChatLineMsg = 1;
    constexpr uint32_t kRefusalColour = 0x0000FF;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The refusal only stops the toggle; a mail window already open stays open.
    if (windows && windows->GetWindow(kRefiningWnd))
        windows->SendMsg(kChatLineMsg, reinterpret_cast<intptr_t>(MsgStr(kMailWhileRefiningMsg)), kRefusalColour, 0, 0);
    else
        ToggleWindow(kMailWnd);
}

}  // namespace launcherwindows
