#include "contents/entryqueue/entryqueuemgr.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/soundmgr.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "network/connection.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kQueueChatColour = 0x4763FF;
constexpr uint32_t kQueueChatRed = 0x0000FF;
// "메시지"
constexpr const char* kQueueBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";

void QueueBox(int32_t message) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->ShowModalMessageBox(MsgStr(message), 0, 0, 0, 0, kQueueBoxTitle, 280, 120, 0);
}

void QueueSound(const char* name) {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(name, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

void CloseQueueWindow(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

bool QueueWindowOpen(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(id);
}

// A name field: up to its zero and at most 23 bytes.
std::string QueueName(ByteReader& reader) {
    std::string name = reader.FixedString(24);
    if (name.size() > CEntryQueueMgr::kNameLength) name.resize(CEntryQueueMgr::kNameLength);
    return name;
}

// Result byte at offset 2; -1 for a packet too short.
int32_t QueueResult(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    return reader.Failed() ? -1 : result;
}

}  // namespace

bool CEntryQueueMgr::SelectQueue(int32_t id) {
    auto it = EntryQueueMap().find(id);
    if (it == EntryQueueMap().end()) return false;
    CurrentQueue = it->second.get();
    return true;
}

void CEntryQueueMgr::SendQueueRequest() const {
    if (!CurrentQueue) return;
    constexpr uint16_t kQueueRequest = 0x090A;
    const std::string_view name(CurrentQueue->Name, strnlen(CurrentQueue->Name, kNameLength));
    ByteWriter writer;
    writer.U16(kQueueRequest).FixedString(name, kNameLength + 1);
    std::vector<uint8_t> packet = writer.Take();
    packet.resize(static_cast<size_t>(std::max<int>(static_cast<int>(packet.size()),
                                                     CTevConnection::GetPacketSize(kQueueRequest))));
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

void CEntryQueueMgr::ChatLine(int32_t message, uint32_t colour) const {
    const std::string text = std::string("[") + (CurrentQueue ? CurrentQueue->DisplayName : "") + "]" + MsgStr(message);
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
}

void CEntryQueueMgr::RecvApplyResult(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    const std::string name = QueueName(reader);
    if (reader.Failed()) return;
    switch (result) {
        case 1:
            if (QueueWindowOpen(kStandbyWindow)) {
                CloseQueueWindow(kStandbyWindow);
            } else if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                windows->MakeWindow(kStandbyWindow);
            }
            SetReportedName(name);
            QueueSound("se_btg_request.wav");
            ChatLine(2099, kQueueChatColour);
            Waiting = 1;
            return;
        case 2: case 3: case 4: case 5: case 6: case 7: case 8: QueueBox(2100 + result - 2); return;
        case 9: QueueBox(2108); return;
        case 10: QueueBox(2107); return;
        case 15: QueueBox(2109); return;
        default: return;
    }
}

void CEntryQueueMgr::RecvStandbyInfo(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const std::string name = QueueName(reader);
    reader.Seek(26);
    const int32_t number = reader.I32();
    if (reader.Failed()) return;
    Waiting = 1;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && !windows->GetWindow(kStandbyWindow)) windows->MakeWindow(kStandbyWindow);
    if (!CurrentQueue) {
        for (const auto& [id, queue] : EntryQueueMap()) {
            if (queue && name == queue->Name) {
                CurrentQueue = queue.get();
                break;
            }
        }
    }
    if (QueueWindowOpen(kStandbyWindow) && CurrentQueue) {
        // What the stand-by window shows: the packet's name with the current
        // queue's member counts.
        m_standbyText = name;
        m_standbyValue1 = CurrentQueue->MemberCountA + CurrentQueue->MemberCountB;
        m_standbyValue2 = number;
        if (UIWindow* standby = windows->GetWindow(kStandbyWindow)) standby->Invalidate();
    }
    CloseQueueWindow(kQueueWindow);
}

void CEntryQueueMgr::RecvCancelResult(std::span<const uint8_t> packet) {
    const int32_t result = QueueResult(packet);
    if (result < 0) return;
    switch (result) {
        case 1:
            QueueBox(2110);
            CloseQueueWindow(kStandbyWindow);
            Waiting = 0;
            break;
        case 3: QueueBox(2111); break;
        case 11: QueueBox(2112); break;
        case 14:
            QueueBox(2113);
            CloseQueueWindow(kStandbyWindow);
            Waiting = 0;
            break;
        default: break;
    }
    ChatLine(2114, kQueueChatRed);
    CurrentQueue = nullptr;
}

void CEntryQueueMgr::RecvQueueError(std::span<const uint8_t> packet) {
    const int32_t result = QueueResult(packet);
    if (result == 3) QueueBox(2111);
    if (result == 11) QueueBox(2112);
}

void CEntryQueueMgr::RecvReadyNotice(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const std::string first = QueueName(reader);
    reader.Seek(26);
    const std::string second = QueueName(reader);
    if (reader.Failed()) return;
    SetReportedName(first);
    SetReadyName(second);
    if (QueueWindowOpen(kReadyWindow)) {
        CloseQueueWindow(kReadyWindow);
        return;
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->MakeWindow(kReadyWindow);
    QueueSound("se_btg_ready.wav");
    ChatLine(2115, kQueueChatColour);
}

void CEntryQueueMgr::RecvReadyAnswerResult(std::span<const uint8_t> packet) {
    if (QueueResult(packet) == 1) QueueSound("se_btg_forward.wav");
}

void CEntryQueueMgr::RecvQueueReset(std::span<const uint8_t>) {
    CurrentQueue = nullptr;
    Waiting = 0;
}
