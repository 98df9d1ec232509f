// The replay manager's side of the game packet dispatcher: the copies of the
// initial-state packets, the played-back records and the play clock.
#include <algorithm>
#include <cstring>

#include "contents/replay/replaymgr.h"
#include "platform/clock.h"

namespace {
// The largest packet id the replay keeps initial-state copies of.
constexpr uint16_t kLastInitPacketId = 2930;
// The directory block is rewritten once per this many dispatcher calls.
constexpr int32_t kDirectoryRewriteCalls = 1200;
}  // namespace

bool CReplayMgr::CaptureInitPacket(uint16_t id, int32_t length, const void* bytes) {
    if (length <= 0 || !bytes || id > kLastInitPacketId) return false;
    const auto it = m_initPacketIds.find(id);
    if (it == m_initPacketIds.end()) return false;
    const auto* data = static_cast<const uint8_t*>(bytes);
    it->second.assign(data, data + length);
    return true;
}

const std::vector<uint8_t>* CReplayMgr::GetInitPacket(uint16_t id) const {
    const auto it = m_initPacketIds.find(id);
    return it == m_initPacketIds.end() || it->second.empty() ? nullptr : &it->second;
}

void CReplayMgr::SetPlaybackRecords(std::vector<Record> records) {
    m_playback = std::move(records);
    m_nextPlayback = 0;
    m_playClock = 0;
    m_playClockBase = platform::timeGetTime();
}

bool CReplayMgr::ReadNextPacket(uint8_t* destination, size_t capacity, uint16_t* id, uint16_t* length) {
    if (m_state != STATE_PLAYING || m_nextPlayback >= m_playback.size() || !destination) return false;
    const Record& record = m_playback[m_nextPlayback];
    if (record.milliseconds > m_playClock) return false;
    ++m_nextPlayback;
    // A record too short for an id or too long for the buffer is skipped.
    if (record.bytes.size() < 2 || record.bytes.size() > capacity || record.bytes.size() > 0xFFFF) return false;
    std::memcpy(destination, record.bytes.data(), record.bytes.size());
    if (id) *id = static_cast<uint16_t>(record.bytes[0] | record.bytes[1] << 8);
    if (length) *length = static_cast<uint16_t>(record.bytes.size());
    return true;
}

void CReplayMgr::RestartClock() {
    // States 3 and 8 end a recording or a playback: their clock stays.
    if (m_state == 3 || m_state == 8) return;
    m_playClockBase = platform::timeGetTime();
    m_startFrame = m_frameCounter;
}

void CReplayMgr::ApplyClockJump() {
    if (m_pendingJump < 0) return;
    m_playClock = static_cast<uint32_t>(m_pendingJump);
    m_playClockBase = platform::timeGetTime();
    m_pendingJump = -1;
}

void CReplayMgr::WriteChunk(int32_t kind) {
    if (kind != 12) return;
    if (++m_chunkWrites % kDirectoryRewriteCalls == 0) ++m_directoryRewrites;
}

int32_t CReplayMgr::Update() {
    const uint32_t now = platform::timeGetTime();
    if (m_state == STATE_PLAYING) m_playClock += static_cast<uint32_t>(static_cast<float>(now - m_playClockBase) * m_speed);
    m_playClockBase = now;
    if (ReplayPlaybackFlag && m_state == STATE_PLAYING && m_nextPlayback >= m_playback.size()) return 0;
    return 1;
}
