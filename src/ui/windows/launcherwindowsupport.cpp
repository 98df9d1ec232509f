#include "ui/windows/launcherwindowsupport.h"

#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "ui/uiwindowmgr.h"

namespace launcherwindows {

void ToggleWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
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
    if (packet.size() != static_cast<size_t>(CTevConnection::GetPacketSize(kBankRequest))) return;
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

}  // namespace launcherwindows
