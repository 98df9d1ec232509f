// The replay manager's side of the game packet dispatcher: records written
// as packets arrive, the kept last packets, the played-back records released
// by the play clock and the forward jump.
#include <algorithm>
#include <cstring>

#include "base/bytereader.h"
#include "contents/replay/replaymgr.h"
#include "network/packetlengthtable.h"
#include "platform/clock.h"
#include "platform/hostfile.h"

namespace {

// The chat packets that are recorded only with the chat option (byte 6) on.
bool IsReplayChatPacket(uint16_t id) {
    switch (id) {
        case 0x008D: case 0x008E: case 0x0097: case 0x0109: case 0x017F: case 0x02DC: return true;
        default: return false;
    }
}
constexpr int kChatOption = 6;

// The map-change packets a forward jump rewinds to.
bool IsMapChangePacket(uint16_t id) { return id == 0x0091 || id == 0x0092; }

void PutLE(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint16_t IdOf(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// The length a received packet of this id would have been framed with:
// the table's fixed length or the packet's own length field; 0 when the
// record is too short for it. Ids the table does not know keep the record's.
size_t FramedLength(uint16_t id, const uint8_t* bytes, size_t size) {
    const CPacketLengthTable::Entry* entry = PacketLengthTable().Find(id);
    if (!entry) return size;
    if (entry->length >= 2) return static_cast<size_t>(entry->length) <= size ? static_cast<size_t>(entry->length) : 0;
    if (size < 4) return 0;
    const size_t own = static_cast<size_t>(bytes[2] | bytes[3] << 8);
    return own >= 4 && own >= static_cast<size_t>(entry->minimum) && own <= size ? own : 0;
}

}  // namespace

bool CReplayMgr::RecordPacket(int32_t length, const void* bytes, char stampKind) {
    if (m_state != STATE_RECORDING || length < 2 || length > 0xFFFF || !bytes) return false;
    const auto* data = static_cast<const uint8_t*>(bytes);
    const uint16_t id = IdOf(data);
    if (id != kUiActionPacket) {
        if (PacketLengthTable().GetExtra(id) == 0) return false;
        if (IsReplayChatPacket(id) && m_info.options[kChatOption] == 0) return false;
    }
    Record record;
    if (stampKind == STAMP_TIMED) {
        record.frames = m_frameCounter - m_startFrame;
        record.milliseconds = platform::timeGetTime() - m_startTime;
    }
    if (m_fileMode != MODE_WRITE) {
        record.bytes.assign(data, data + length);
        m_records.push_back(std::move(record));
        return true;
    }
    // Head and scrambled payload go out in one write.
    const auto size = static_cast<uint32_t>(replay::kRecordHeadSize + static_cast<size_t>(length));
    if (size > UINT32_MAX - m_offset) return false;
    std::vector<uint8_t>& out = record.bytes;
    out.resize(size);
    PutLE(out.data(), record.frames, 4);
    PutLE(out.data() + 4, record.milliseconds, 4);
    PutLE(out.data() + 8, static_cast<uint32_t>(length), 2);
    std::memcpy(out.data() + replay::kRecordHeadSize, data, static_cast<size_t>(length));
    replay::Scramble(std::span<uint8_t>(out.data() + replay::kRecordHeadSize, static_cast<size_t>(length)),
                     m_info.dateWord, m_info.timeWord);
    if (!WriteAt(m_offset, out.data(), out.size())) return false;
    ++m_recordIndex;
    m_offset += size;
    return true;
}

bool CReplayMgr::RecordPacketBuffer(const std::vector<uint8_t>& bytes, char stampKind) {
    if (bytes.size() > 0xFFFF) return false;
    return RecordPacket(static_cast<int32_t>(bytes.size()), bytes.data(), stampKind);
}

bool CReplayMgr::KeepLastPacket(uint16_t id, int32_t length, const void* bytes) {
    if (length <= 0 || !bytes || id > kLastKeptId || !m_keep[id].keep) return false;
    const auto* data = static_cast<const uint8_t*>(bytes);
    m_keep[id].bytes.assign(data, data + length);
    return true;
}

const std::vector<uint8_t>* CReplayMgr::GetKeptPacket(uint16_t id) const {
    if (id > kLastKeptId || m_keep[id].bytes.empty()) return nullptr;
    return &m_keep[id].bytes;
}

void CReplayMgr::StartPlayback() {
    m_recordIndex = 0;
    m_offset = m_directory[replay::kRecordMarkChunk].offset;
}

bool CReplayMgr::ReadNextPacket(uint8_t* destination, size_t capacity, uint16_t* id, uint16_t* length) {
    // At the end of the clock (state 6 with the whole duration played) the
    // records stamped up to the end still come out.
    const bool ended = m_state == STATE_PAUSED && m_elapsed >= m_info.totalTime;
    if ((m_state != STATE_PLAYING && !ended) || m_fileMode != MODE_READ || !destination) return false;
    while (m_recordIndex < m_info.recordCount) {
        uint32_t ms = 0;
        uint16_t size = 0;
        if (!RecordAt(m_offset, &ms, &size)) {
            // A record cut by the end of the file ends the replay.
            m_recordIndex = m_info.recordCount;
            return false;
        }
        if (ms > m_elapsed) return false;
        const uint8_t* payload = m_file.data() + m_offset + replay::kRecordHeadSize;
        ++m_recordIndex;
        m_offset += static_cast<uint32_t>(replay::kRecordHeadSize + size);
        if (size < 2 || size > capacity) continue;
        std::memcpy(destination, payload, size);
        replay::Scramble(std::span<uint8_t>(destination, size), m_info.dateWord, m_info.timeWord);
        const uint16_t packetId = IdOf(destination);
        const size_t framed = FramedLength(packetId, destination, size);
        if (framed == 0) continue;
        if (id) *id = packetId;
        if (length) *length = static_cast<uint16_t>(framed);
        return true;
    }
    return false;
}

int32_t CReplayMgr::Update() {
    const uint32_t now = platform::timeGetTime();
    if (!ReplayPlaybackFlag || m_state != STATE_PAUSED) ++m_frameCounter;
    if (!ReplayPlaybackFlag) return 1;
    if (m_state != STATE_PAUSED) {
        if (m_seekPending) return 1;
        m_elapsed += static_cast<uint32_t>(static_cast<float>(now - m_lastTick) * m_speed);
        m_lastTick = now;
        if (m_elapsed >= m_info.totalTime) {
            m_elapsed = m_info.totalTime;
            SetPlayState(STATE_PAUSED);
            return 0;
        }
        return 1;
    }
    // Paused: the clock stands still.
    m_lastTick = now;
    return 1;
}

void CReplayMgr::RestartClock() {
    // States 3 and 8 end a recording or a playback: their clock stays.
    if (m_state == STATE_RECORDING_HELD || m_state == STATE_PLAYING_HELD) return;
    m_startTime = m_lastTick = platform::timeGetTime();
    m_startFrame = m_frameCounter;
}

bool CReplayMgr::Seek(uint32_t target) {
    if (m_fileMode != MODE_READ || target < m_elapsed) return false;
    size_t at = m_offset;
    uint32_t index = m_recordIndex;
    size_t mapChangeAt = 0;
    uint32_t mapChangeIndex = 0;
    bool mapChange = false;
    std::vector<uint8_t> payload;
    for (; index < m_info.recordCount; ++index) {
        uint32_t ms = 0;
        uint16_t size = 0;
        if (!RecordAt(at, &ms, &size)) break;
        if (size >= 2) {
            payload.assign(m_file.begin() + static_cast<std::ptrdiff_t>(at + replay::kRecordHeadSize),
                           m_file.begin() + static_cast<std::ptrdiff_t>(at + replay::kRecordHeadSize + size));
            replay::Scramble(payload, m_info.dateWord, m_info.timeWord);
            if (IsMapChangePacket(IdOf(payload.data()))) {
                mapChange = true;
                mapChangeAt = at;
                mapChangeIndex = index;
            }
        }
        at += replay::kRecordHeadSize + size;
        if (ms >= target) break;
    }
    // From the last map change on the records are played again, so the map
    // of the target is loaded.
    if (mapChange) {
        m_offset = static_cast<uint32_t>(mapChangeAt);
        m_recordIndex = mapChangeIndex;
    }
    return true;
}

void CReplayMgr::SetSeekTarget(uint32_t target) {
    if (target < m_elapsed) return;
    m_seekPending = true;
    m_seekTarget = target;
    m_elapsed = target;
}

void CReplayMgr::ApplySeek() {
    if (!m_seekPending) return;
    m_elapsed = m_seekTarget;
    m_lastTick = platform::timeGetTime();
    m_seekPending = false;
}
