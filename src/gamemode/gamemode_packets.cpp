// The game mode's packet dispatcher: takes the server's packets (or a played
// back replay's) for at most a third of a frame (1/180 s) per frame and routes
// each by its id through the packet id table.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "app/loginshared.h"
#include "app/modemgr.h"
#include "base/configmgr.h"
#include "base/msgformat.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "network/connection.h"
#include "network/protocolconstants.h"
#include "platform/clock.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

uint32_t g_lastRecvTime = 0;
uint32_t g_hoursNotified = 0;

namespace {

// The replay windows the dispatcher ticks.
constexpr int32_t kDispatchReplayWnd = 187;
constexpr int32_t kDispatchReplayRecWnd = 198;
constexpr uint32_t kMsPerHour = 3600000;
// "%d 시간이 경과했습니다."
constexpr const char* kHoursPlayedText = "%d \xbd\xc3\xb0\xa3\xc0\xcc \xb0\xe6\xb0\xfa\xc7\xdf\xbd\xc0\xb4\xcf\xb4\xd9.";
// "과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다."
constexpr const char* kPlayWarningText =
    "\xb0\xfa\xb5\xb5\xc7\xd1 \xb0\xd4\xc0\xd3\xc0\xcc\xbf\xeb\xc0\xba \xc1\xa4\xbb\xf3\xc0\xfb\xc0\xce "
    "\xc0\xcf\xbb\xf3\xbb\xfd\xc8\xb0\xbf\xa1 \xc1\xf6\xc0\xe5\xc0\xbb \xc1\xd9 \xbc\xf6 "
    "\xc0\xd6\xbd\xc0\xb4\xcf\xb4\xd9.";
constexpr uint32_t kPlayNoticeColour = 0x62B0FF;

// The dispatcher's budget clock: the high-resolution counter, or the
// millisecond clock in microseconds without one.
int64_t BudgetCounter() {
    int64_t now = 0;
    if (InstanceCConfigMgr)
        InstanceCConfigMgr->GetCounter(&now);
    else
        now = static_cast<int64_t>(platform::timeGetTime()) * 1000;
    return now;
}

// The counter ticks the dispatcher may spend in one frame: a third of a
// sixtieth of a second. A budget of a third of a whole second, as the
// dispatcher once had, let a server that sends without pause hold every frame
// for 330 ms and the client at 3 frames a second for as long as it sent; the
// packets left over wait in the receive queue for the next frame.
int64_t BudgetTicks() {
    const int64_t sixtieth =
        InstanceCConfigMgr ? InstanceCConfigMgr->GetTicksPerSixtieth() : CConfigMgr::kFallbackFrequency / 60;
    return sixtieth / 3;
}

// The packet buffer of one dispatcher call. A handler's modal box runs
// whole frames, this dispatcher included, and the outer packet must stay as
// it was: each nesting level has a buffer of its own, made once and kept for
// the run, so no frame allocates one.
class DispatchBuffer {
public:
    DispatchBuffer() {
        if (Levels().size() <= s_depth) Levels().emplace_back(kPacketBufferSize, 0);
        m_bytes = &Levels()[s_depth++];
        std::fill(m_bytes->begin(), m_bytes->end(), uint8_t{0});
    }
    ~DispatchBuffer() { --s_depth; }
    DispatchBuffer(const DispatchBuffer&) = delete;
    DispatchBuffer& operator=(const DispatchBuffer&) = delete;
    std::vector<uint8_t>& Bytes() { return *m_bytes; }

private:
    // A deque: a deeper level added later leaves the outer buffers in place.
    static std::deque<std::vector<uint8_t>>& Levels() {
        static std::deque<std::vector<uint8_t>> levels;
        return levels;
    }
    static inline size_t s_depth = 0;
    std::vector<uint8_t>* m_bytes;
};

void SendDispatchWindowMsg(int32_t windowId, int32_t message) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(windowId) : nullptr) window->SendMsg(nullptr, message);
}

// The user value that is 1 from the map-loaded notice (set with the notice)
// until the map server answers it: no shortcut or hot key is used meanwhile.
constexpr int32_t kMapLoadWaitValue = 5;

// The map server's first packet after the map-loaded notice answers it, as
// does a closed connection: the shortcuts and hot keys held back meanwhile
// work again.
void EndMapLoadWait() {
    CClientData* data = InstanceCClientData();
    if (data && data->GetUserValue(kMapLoadWaitValue) != 0) data->SetUserValue(kMapLoadWaitValue, 0);
}

}  // namespace

void CGameMode::ShowPlayTimeNotice() {
    const uint32_t now = platform::timeGetTime();
    const uint32_t hours = (now - g_login.loginAcceptTime) / kMsPerHour;
    if (hours == 0 || hours == g_hoursNotified) return;
    m_noticeTime = now;
    g_hoursNotified = hours;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (!m_noticeBalloon) {
        m_noticeBalloon = windows->AddBalloonAtBottom();
    }
    m_noticeBalloon->SetText(FormatMsgCut(99, kHoursPlayedText, hours), 72);
    m_noticeBalloon->AddLine(kPlayWarningText);
    const int32_t x = (windows->GetScreenWidth() - 640) / 2 - m_noticeBalloon->GetWidth() / 2 + 320;
    m_noticeBalloon->Move(x, 51);
    m_noticeBalloon->m_textColor = kPlayNoticeColour;
}

void CGameMode::ProcessPackets() {
    DispatchBuffer level;
    std::vector<uint8_t>& buffer = level.Bytes();
    CTevConnection& connection = InstanceCTevConnection();
    CReplayMgr* replay = InstanceCReplayMgr();

    if (!ReplayPlaybackFlag) {
        ShowPlayTimeNotice();
        if (!connection.Poll()) {
            EndMapLoadWait();
            CModeMgr* modes = InstanceCModeMgr();
            if (CMode* current = modes ? modes->GetCurrentMode() : nullptr) current->SendMsg(1);
        }
        if (g_login.rawAccountIdPending == 1) {
            // The account id the server sends raw ahead of its first packet.
            uint8_t accountId[4];
            if (connection.Recv(accountId, 4, true) == 4) g_login.rawAccountIdPending = 0;
            return;
        }
    }

    const int32_t state = replay->GetPlayState();
    if (state == CReplayMgr::STATE_PLAYING) {
        SendDispatchWindowMsg(kDispatchReplayWnd, 60);
    } else if (state == CReplayMgr::STATE_RECORDING) {
        replay->WriteChunk(CReplayMgr::CHUNK_PERIODIC);
        SendDispatchWindowMsg(kDispatchReplayRecWnd, 116);
    }

    const int64_t start = BudgetCounter();
    const int64_t budget = BudgetTicks();
    std::span<uint8_t, kPacketBufferSize> whole(buffer.data(), kPacketBufferSize);
    // The budget is looked at after the first packet: a frame with packets
    // waiting takes one at least, however coarse the counter.
    for (bool first = true;; first = false) {
        if (!first && BudgetCounter() - start > budget) break;
        uint16_t id = 0;
        uint16_t length = 0;
        if (!ReplayPlaybackFlag) {
            if (!connection.RecvPacket(whole, &length)) break;
            id = GetPacketId(buffer.data());
            if (state == CReplayMgr::STATE_RECORDING) replay->RecordPacket(length, buffer.data(), CReplayMgr::STAMP_TIMED);
            replay->KeepLastPacket(id, length, buffer.data());
        } else if (!replay->ReadNextPacket(buffer.data(), buffer.size(), &id, &length)) {
            break;
        }
        g_lastRecvTime = platform::timeGetTime();
        EndMapLoadWait();
        DispatchPacket(id, std::span<const uint8_t>(buffer.data(), length));
    }
    replay->ApplySeek();
}

void CGameMode::DispatchPacket(uint16_t id, std::span<const uint8_t> packet) {
    const GamePacketEntry& entry = GetGamePacketEntry(id);
    switch (entry.kind) {
        case GamePacketKind::Handler: {
            // The row's fields are read first: a packet too short for them
            // is dropped rather than handed on.
            GamePacketArgs args;
            if (!ReadGamePacketArgs(entry.row->args, packet, args)) {
                std::fprintf(stderr, "game packet 0x%04X is too short for %s: dropped\n", id, entry.row->handler);
                return;
            }
            if (entry.routine) entry.routine(*this, args);
            return;
        }
        case GamePacketKind::Inline: {
            GamePacketArgs args;
            args.packet = packet;
            if (entry.routine) entry.routine(*this, args);
            return;
        }
        case GamePacketKind::Echo: {
            // Answered at once with the id alone.
            const uint16_t answer = static_cast<uint16_t>(id + kEchoReplyIdOffset);
            uint8_t reply[2] = {static_cast<uint8_t>(answer), static_cast<uint8_t>(answer >> 8)};
            InstanceCTevConnection().SendPacket(2, reply);
            return;
        }
        case GamePacketKind::Ignored:
            return;
        case GamePacketKind::Default:
            break;
    }
    // An id without code: what follows it cannot be trusted to be framed
    // right, so everything queued either way is dropped, silently.
    InstanceCTevConnection().ResetQueues();
}
