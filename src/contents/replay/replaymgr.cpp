#include "contents/replay/replaymgr.h"

#include <algorithm>
#include <cstring>

#include "base/bytereader.h"
#include "base/file.h"
#include "network/packetlengthtable.h"
#include "platform/clock.h"

bool ReplayPlaybackFlag = false;

CReplayMgr* InstanceCReplayMgr() {
    static CReplayMgr mgr;
    return &mgr;
}

CReplayMgr::CReplayMgr() { std::fill(std::begin(m_info.options), std::end(m_info.options), uint8_t{1}); }

namespace {

// The playback speeds and the frame-delay factor of each.
struct ReplaySpeed {
    float speed;
    float factor;
};
constexpr ReplaySpeed kReplaySpeeds[] = {{0.25f, 1.4f}, {0.5f, 1.2f}, {1.0f, 1.0f}, {2.0f, 0.8f},
                                         {4.0f, 0.6f},  {8.0f, 0.4f}, {16.0f, 0.2f}};

}  // namespace

void CReplayMgr::SpeedUp() {
    if (m_speed < 4.0f) m_speed *= 2.0f;
    if (m_speed > 4.0f) m_speed = 4.0f;
}

void CReplayMgr::SlowDown() {
    if (m_speed > 0.25f) m_speed *= 0.5f;
    if (m_speed < 0.25f) m_speed = 0.25f;
}

float CReplayMgr::GetSpeedFactor() const {
    for (const ReplaySpeed& s : kReplaySpeeds)
        if (m_speed == s.speed) return s.factor;
    return 1.0f;
}

float CReplayMgr::GetTimeScale() const {
    for (const ReplaySpeed& s : kReplaySpeeds)
        if (m_speed == s.speed) return 1.0f / s.speed;
    return 1.0f;
}

void CReplayMgr::SetPlayState(int32_t state) {
    switch (state) {
        case 1: case 2: case 3: case 6: case 7: case 8: m_state = state; break;
        case 5: m_state = 6; break;
        default: m_state = 1; break;
    }
    // The flag follows the state entered, so an idle recorder never counts as playing.
    ReplayPlaybackFlag = m_state >= 6 && m_state <= 8;
}

void CReplayMgr::ResetCounters() {
    if (m_state == STATE_RECORDING_HELD || m_state == STATE_PLAYING_HELD) return;
    m_frameCounter = 0;
    m_playClock = 0;
}

bool CReplayMgr::CheckServiceType(int32_t running) const {
    if (running == 2) return m_info.serviceType >= 0 && m_info.serviceType <= 2;
    return m_info.serviceType == running;
}

void CReplayMgr::ClearRecordInfo() {
    replay::Info cleared;
    std::memcpy(cleared.options, m_info.options, sizeof cleared.options);
    m_info = cleared;
    m_fileMode = MODE_NONE;
    m_file.clear();
}

void CReplayMgr::SetRecordHeader(const replay::Info& header) {
    replay::Info taken = header;
    std::memcpy(taken.options, m_info.options, sizeof taken.options);
    taken.magic = taken.magicCopy = replay::kMagic;
    m_info = taken;
}

void CReplayMgr::CloseFile() {
    m_fileMode = MODE_NONE;
    m_file.clear();
    std::fill(std::begin(m_directory), std::end(m_directory), replay::DirectoryEntry{});
}

bool CReplayMgr::OpenForReading(const std::string& path) {
    CloseFile();
    CFile file;
    if (!file.Open(path, CFile::MODE_READ, false, true)) return false;
    m_file.assign(file.GetBuffer(), file.GetBuffer() + file.GetSize());

    ByteReader r(m_file.data(), m_file.size());
    r.Seek(replay::kHeaderBlockAt);
    const uint32_t magic = r.U32();
    replay::Info info;
    info.magic = magic;
    info.dateWord = r.U32();
    info.timeWord = r.U32();
    bool ok = r.Ok() && (magic == replay::kMagic || magic == replay::kSavedMagic);
    if (ok) {
        for (int i = 0; i < replay::kChunkCount; ++i) {
            replay::DirectoryEntry entry{r.U16(), r.U32(), r.U32()};
            if (!r.Ok() || entry.id >= replay::kChunkCount) break;
            m_directory[entry.id] = entry;
        }
        m_info = info;
        m_fileMode = MODE_READ;
        ok = replay::ReadInfo(ReadChunk(replay::kInfoChunk), &m_info);
    }
    if (!ok) {
        CloseFile();
        return false;
    }
    m_info.magic = magic;
    m_info.dateWord = info.dateWord;
    m_info.timeWord = info.timeWord;
    // The last info chunk came from a periodic save: the duration is the
    // stamp of the last record.
    if (m_info.magicCopy != magic && m_info.recordCount > 0) {
        ByteReader records(m_file.data(), m_file.size());
        records.Seek(m_directory[replay::kRecordMarkChunk].offset);
        uint32_t last = m_info.totalTime;
        for (uint32_t i = 0; i + 1 < m_info.recordCount && records.Ok(); ++i) {
            records.U32();
            const uint32_t ms = records.U32();
            const uint16_t length = records.U16();
            if (!records.Ok()) break;
            last = ms;
            records.Skip(length);
        }
        m_info.totalTime = last;
    }
    return true;
}

std::vector<uint8_t> CReplayMgr::ReadChunk(int id) const {
    if (m_fileMode != MODE_READ || id < 1 || id >= replay::kChunkCount) return {};
    const replay::DirectoryEntry* entry = &m_directory[id];
    if (entry->id != id) {
        entry = nullptr;
        for (const replay::DirectoryEntry& e : m_directory)
            if (e.id == id) entry = &e;
    }
    if (!entry || entry->offset == 0 || entry->length == 0) return {};
    if (entry->offset > m_file.size() || entry->length > m_file.size() - entry->offset) return {};
    std::vector<uint8_t> bytes(m_file.begin() + entry->offset, m_file.begin() + entry->offset + entry->length);
    replay::Scramble(bytes, m_info.dateWord, m_info.timeWord);
    return bytes;
}

std::string CReplayMgr::GetMapName() const {
    const char* map = reinterpret_cast<const char*>(m_info.mapItem);
    return std::string(map, strnlen(map, replay::kMapNameSize));
}

namespace {

// The chat packets that are recorded only with the chat option (byte 6) on.
bool IsReplayChatPacket(uint16_t id) {
    switch (id) {
        case 0x008D: case 0x008E: case 0x0097: case 0x0109: case 0x017F: case 0x02DC: return true;
        default: return false;
    }
}

// The option bytes that let window actions into a recording.
constexpr int kWindowActionOptions[] = {1, 2, 3};

}  // namespace

bool CReplayMgr::RecordPacket(int32_t length, const void* bytes, char stampKind) {
    if (m_state != STATE_RECORDING || length < 2 || !bytes) return false;
    const auto* data = static_cast<const uint8_t*>(bytes);
    const uint16_t id = static_cast<uint16_t>(data[0] | data[1] << 8);
    if (id != kUiActionPacket) {
        if (PacketLengthTable().GetExtra(id) == 0) return false;
        if (IsReplayChatPacket(id) && m_info.options[6] == 0) return false;
    }
    Record record;
    if (stampKind == STAMP_TIMED) {
        record.frames = m_frameCounter - m_startFrame;
        record.milliseconds = platform::timeGetTime() - m_startTime;
    }
    record.bytes.assign(data, data + length);
    m_records.push_back(std::move(record));
    return true;
}

bool CReplayMgr::WriteChunkData(int32_t id, std::vector<uint8_t> bytes, int32_t kind) {
    if (kind != replay::kChunkData || id < 1 || id >= replay::kChunkCount) return false;
    SetRecordedChunk(id, std::move(bytes));
    return true;
}

bool CReplayMgr::RecordPacketBuffer(const std::vector<uint8_t>& bytes, char stampKind) {
    return RecordPacket(static_cast<int32_t>(bytes.size()), bytes.data(), stampKind);
}

void CReplayMgr::StartTiming() {
    m_startFrame = m_frameCounter;
    m_startTime = platform::timeGetTime();
}

bool CReplayMgr::AreWindowActionOptionsOn() const {
    for (int option : kWindowActionOptions)
        if (m_info.options[option] == 0) return false;
    return true;
}

void CReplayMgr::SetOptions(const uint8_t* bytes, int32_t length) {
    const int32_t n = std::clamp<int32_t>(length, 0, static_cast<int32_t>(replay::kOptionCount));
    std::fill(m_info.options, m_info.options + n, uint8_t{0});
    if (bytes) std::memcpy(m_info.options, bytes, static_cast<size_t>(n));
}
