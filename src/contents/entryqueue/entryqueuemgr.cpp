/*
 * Turns server packets about entry queues into window, sound and chat changes, and sends the
 * player's requests. The constructor has the Lua script fill EntryQueueMap; SelectQueue or a
 * stand-by packet then points CurrentQueue at one of its records, which gives the chat lines and
 * the cancel, ready and queue requests their queue name. Handlers that read fields check the
 * reader before they change state, so a packet too short has no effect. Waiting is set by an
 * accepted application or a stand-by packet and cleared by a decline, a reset or the cancel
 * results 1 and 14.
 */
#include "contents/entryqueue/entryqueuemgr.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/soundmgr.h"
#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "network/connection.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uientryqueuestandbywnd.h"

namespace {

constexpr uint16_t kApplyRequest = 0x08D7, kCancelWaitingRequest = 0x08DA, kReadyAnswerRequest = 0x08E0,
                   kQueueRequest = 0x090A;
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

// The text goes over as a bare pointer, so the string has to live until SendMsg returns; a
// temporary from ChatText does.
void QueueChat(const std::string& text, uint32_t colour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text.c_str()), colour, 0);
}

UIWindow* QueueWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

// Closes the window; false when none was open.
bool CloseQueueWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !windows->GetWindow(id)) return false;
    windows->DeleteWindow(id);
    return true;
}

UIWindow* OpenQueueWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->MakeWindow(id) : nullptr;
}

// A name field: up to its zero and at most 23 bytes.
std::string QueueName(ByteReader& reader) {
    std::string name = reader.FixedString(CEntryQueueMgr::kNameField);
    if (name.size() > CEntryQueueMgr::kNameLength) name.resize(CEntryQueueMgr::kNameLength);
    return name;
}

// Result byte at offset 2; -1 for a packet too short.
int32_t QueueResult(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    // The wider return type keeps -1 apart from every byte value, 255 included.
    return reader.Failed() ? -1 : result;
}

void CopyName(char (&field)[CEntryQueueMgr::kNameField], std::string_view name) {
    // Without a zero in the name, find gives npos, the largest size_t, and the other two limits
    // decide. The length is thus at most 23, and the memset leaves a terminator behind the text
    // and nothing of an earlier, longer name.
    const size_t length = std::min({name.size(), CEntryQueueMgr::kNameLength, name.find('\0')});
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), length);
}

// The declared name may run to 259 bytes but a name field takes 23, so a 30-byte name is sent as
// its first 23 bytes.
std::string_view NameOf(const EntryQueueInfo* queue) {
    return queue ? std::string_view(queue->Name, strnlen(queue->Name, CEntryQueueMgr::kNameLength))
                 : std::string_view();
}

}  // namespace

CEntryQueueMgr::CEntryQueueMgr() {
    // A missing or failing list is reported by the bridge; the manager is
    // made with the queues added so far.
    if (CClientData* data = InstanceCClientData())
        if (CLuaBridge* lua = data->GetLuaBridge(); lua && lua->IsOpen()) lua->Call("ReadEntryQueueList", "");
}

CEntryQueueMgr::~CEntryQueueMgr() { EntryQueueMap().clear(); }

bool CEntryQueueMgr::SelectQueue(int32_t id) {
    auto it = EntryQueueMap().find(id);
    if (it == EntryQueueMap().end() || !it->second) return false;
    // A borrowed pointer: it stays good until the destructor clears the map, since a later
    // AddEntryQueue with the same id does not replace the record.
    CurrentQueue = it->second.get();
    return true;
}

void CEntryQueueMgr::SetReportedName(std::string_view name) { CopyName(ReportedName, name); }

void CEntryQueueMgr::SetReadyName(std::string_view name) { CopyName(ReadyName, name); }

void CEntryQueueMgr::Send(uint16_t id, std::span<const uint8_t> body) const {
    std::vector<uint8_t> packet(2 + body.size());
    // The id goes low byte first: 0x08D7 is sent as D7 08.
    packet[0] = static_cast<uint8_t>(id & 0xFF);
    packet[1] = static_cast<uint8_t>(id >> 8);
    std::copy(body.begin(), body.end(), packet.begin() + 2);
    const int size = CTevConnection::GetPacketSize(id);
    // The size known for the id decides the length: a shorter packet is filled up with zeros, a
    // longer one is cut. A size of 0 or less leaves the packet as built.
    if (size > 0) packet.resize(static_cast<size_t>(size), 0);
    InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

void CEntryQueueMgr::SendApply(uint16_t applyType, const char* queueName) const {
    const std::string_view name = queueName ? std::string_view(queueName, strnlen(queueName, kNameLength))
                                            : std::string_view();
    ByteWriter writer;
    writer.U16(applyType).FixedString(name, kNameField);
    Send(kApplyRequest, writer.Take());
}

void CEntryQueueMgr::SendCancelWaiting() const {
    // Waiting and CurrentQueue stay as they are here; RecvCancelResult changes them when the
    // server answers.
    if (!CurrentQueue) return;
    ByteWriter writer;
    writer.FixedString(NameOf(CurrentQueue), kNameField);
    Send(kCancelWaitingRequest, writer.Take());
}

void CEntryQueueMgr::SendReadyAnswer(uint8_t answer) {
    // Done before the queue check, so that a decline ends the waiting even with no current queue.
    if (answer == kAnswerDecline) Waiting = 0;
    if (!CurrentQueue) return;
    ByteWriter writer;
    writer.U8(answer).FixedString(NameOf(CurrentQueue), kNameField).FixedString(
        std::string_view(ReadyName, strnlen(ReadyName, kNameLength)), kNameField);
    Send(kReadyAnswerRequest, writer.Take());
}

void CEntryQueueMgr::SendQueueRequest() const {
    if (!CurrentQueue) return;
    ByteWriter writer;
    writer.FixedString(NameOf(CurrentQueue), kNameField);
    Send(kQueueRequest, writer.Take());
}

std::string CEntryQueueMgr::ChatText(int32_t message) const {
    // A display name of Arena gives a line that starts with [Arena]; with no current queue it
    // starts with [].
    return std::string("[") + (CurrentQueue ? CurrentQueue->DisplayName : "") + "]" + MsgStr(message);
}

void CEntryQueueMgr::RecvApplyResult(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint8_t result = reader.U8();
    const std::string name = QueueName(reader);
    if (reader.Failed()) return;
    switch (result) {
        case 1:
            // Works as a switch: a stand-by window that is open gets closed, and one is opened
            // when there was none.
            if (!CloseQueueWindow(kStandbyWindow)) OpenQueueWindow(kStandbyWindow);
            SetReportedName(name);
            QueueSound("se_btg_request.wav");
            QueueChat(ChatText(2099), kQueueChatColour);
            Waiting = 1;
            return;
        // Results 2 to 8 map in order to messages 2100 to 2106; result 5 shows 2103.
        case 2: case 3: case 4: case 5: case 6: case 7: case 8: QueueBox(2100 + result - 2); return;
        // 9 and 10 show their texts the other way round.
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
    // The name field ends at offset 26, two id bytes plus 24, so the number lies in bytes 26 to
    // 29.
    reader.Seek(26);
    const int32_t number = reader.I32();
    if (reader.Failed()) return;
    Waiting = 1;
    UIWindow* standby = QueueWindow(kStandbyWindow);
    if (!standby) standby = OpenQueueWindow(kStandbyWindow);
    // A queue already chosen is kept even if the packet names another; the search is for the case
    // that none is chosen.
    if (!CurrentQueue) {
        for (const auto& [id, queue] : EntryQueueMap()) {
            // The whole declared name: a longer one than a name field holds matches no notice.
            if (queue && name == std::string_view(queue->Name)) {
                CurrentQueue = queue.get();
                break;
            }
        }
    }
    // The packet's name with the current queue's member counts.
    if (auto* window = dynamic_cast<UIEntryQueueStandByWnd*>(standby); window && CurrentQueue)
        window->SetInfo(name, CurrentQueue->MemberCountA + CurrentQueue->MemberCountB, number);
    CloseQueueWindow(kQueueWindow);
}

void CEntryQueueMgr::RecvCancelResult(std::span<const uint8_t> packet) {
    const int32_t result = QueueResult(packet);
    if (result < 0) return;
    switch (result) {
        // Results 1 and 14 end the waiting and close the stand-by window; 3 and 11 show a box and
        // leave both alone.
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
    // After the box: the line names the current queue as it is then.
    QueueChat(ChatText(2114), kQueueChatRed);
    // Cleared last, because ChatText takes the display name from it.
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
    // Both names are stored before the window opens. SendReadyAnswer later returns ReadyName to
    // the server next to the current queue's name.
    SetReportedName(first);
    SetReadyName(second);
    // If a ready window was open, it is closed and the notice ends there: the new names are
    // stored, but no sound or chat line follows.
    if (CloseQueueWindow(kReadyWindow)) return;
    OpenQueueWindow(kReadyWindow);
    QueueSound("se_btg_ready.wav");
    QueueChat(ChatText(2115), kQueueChatColour);
}

void CEntryQueueMgr::RecvReadyAnswerResult(std::span<const uint8_t> packet) {
    if (QueueResult(packet) == 1) QueueSound("se_btg_forward.wav");
}

void CEntryQueueMgr::RecvQueueReset(std::span<const uint8_t>) {
    // No byte of the packet is read. Open windows and the stored names stay as they are.
    CurrentQueue = nullptr;
    Waiting = 0;
}
