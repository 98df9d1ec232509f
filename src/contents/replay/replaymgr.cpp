/*
 * Keeps the state of a recording or playback and reads and writes the replay file. For a
 * recording, OpenFile reserves the space for the header and directory, WriteChunk puts the info
 * chunk and header in place, MarkRecordStart notes where the packet records begin, and CloseFile
 * rewrites the info chunk with the final counts. For playback, the whole file is loaded into
 * m_file, or an equal image is built from records in memory, and StartPlayback sets the read
 * position to the marked start. Both directions share m_info, m_directory, m_offset and
 * m_recordIndex, so one manager handles one file at a time.
 */
#include "contents/replay/replaymgr.h"

#include <algorithm>
#include <cstring>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/file.h"
#include "platform/clock.h"
#include "platform/hostfile.h"

// Set by a change to state 6, 7 or 8 and cleared by one to 1, 2 or 3; Update advances the play
// clock only while it is set.
bool ReplayPlaybackFlag = false;

CReplayMgr* InstanceCReplayMgr() {
    static CReplayMgr mgr;
    return &mgr;
}

namespace {

// The ids whose last packet is kept for a recording started later.
constexpr uint16_t kKeptPacketIds[] = {0x099B, 0x01D6};

// The playback speeds, their index and the frame-delay factor of each.
struct ReplaySpeed {
    float speed;
    int32_t index;
    float factor;
};
// GetSpeedIndex, GetSpeedFactor and GetTimeScale compare with == against these values. That works
// because they are powers of two, which doubling and halving reach exactly; a speed not listed
// gets each method's fallback.
constexpr ReplaySpeed kReplaySpeeds[] = {{0.25f, 1, 1.4f}, {0.5f, 2, 1.2f}, {1.0f, 3, 1.0f}, {2.0f, 4, 0.8f},
                                         {4.0f, 5, 0.6f},  {8.0f, 6, 0.4f}, {16.0f, 7, 0.2f}};

// The menu commands of the windows whose data a replay may hold, with the
// option byte that is 0 when it does not, and the commands that always pass.
struct WindowOption {
    int32_t window;
    int32_t option;
};
constexpr WindowOption kOptionWindows[] = {{176, 8}, {178, 2}, {179, 1}, {180, 3}, {183, 5}};
constexpr int32_t kPassingMenuCommands[] = {185, 255, 270, 494};

}  // namespace

// The options start at 1, so nothing counts as left out until SetOptions or a loaded file says so.
// m_keep is indexed directly by packet id, hence the extra element for kLastKeptId itself.
CReplayMgr::CReplayMgr() : m_keep(kLastKeptId + 1) {
    std::fill(std::begin(m_info.options), std::end(m_info.options), uint8_t{1});
    for (uint16_t id : kKeptPacketIds) m_keep[id].keep = true;
    m_lastTick = platform::timeGetTime();
}

CReplayMgr::~CReplayMgr() = default;

void CReplayMgr::SpeedUp() {
    // The steps end at 4, although the table goes on to 16: from 1 the speed goes to 2, then 4,
    // and stays there.
    if (m_speed < 4.0f) m_speed *= 2.0f;
    if (m_speed > 4.0f) m_speed = 4.0f;
}

void CReplayMgr::SlowDown() {
    if (m_speed > 0.25f) m_speed *= 0.5f;
    if (m_speed < 0.25f) m_speed = 0.25f;
}

int32_t CReplayMgr::GetSpeedIndex() const {
    for (const ReplaySpeed& s : kReplaySpeeds)
        if (m_speed == s.speed) return s.index;
    return 0;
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

uint32_t CReplayMgr::GetPlayTimeHMS() const {
    const uint32_t s = m_info.totalTime / 1000;
    // Hours are in the low 16 bits, minutes in the next byte and seconds in the top one. 3725000
    // ms is 3725 s, or 1:02:05, and gives 0x05020001.
    return (s / 3600 & 0xFFFF) | (s / 60 % 60) << 16 | (s % 60) << 24;
}

// Blocks by default during playback: a command passes when it is on the passing list or when its
// option byte is not 0. Command 176, for example, is blocked while options[8] is 0. A new window
// needs an entry in one of the two tables to open in a replay.
bool CReplayMgr::IsMenuCommandBlocked(int32_t controlId) const {
    if (!ReplayPlaybackFlag) return false;
    for (int32_t passing : kPassingMenuCommands)
        if (controlId == passing) return false;
    for (const WindowOption& w : kOptionWindows)
        if (controlId == w.window) return m_info.options[w.option] == 0;
    return true;
}

bool CReplayMgr::AllowsWindowsInPlayback() const {
    constexpr size_t kAllWindowsOption = 9;
    return !ReplayPlaybackFlag || m_info.options[kAllWindowsOption] != 0;
}

// The window ids asked here are the menu commands that open them.
bool CReplayMgr::IsWindowAllowed(int32_t windowId) const { return IsMenuCommandBlocked(windowId); }

void CReplayMgr::SetPlayState(int32_t state) {
    switch (state) {
        case 1: case 2: case 3: case 6: case 7: case 8: m_state = state; break;
        // State 5 is stored as 6, so code reading m_state does not see a 5 set through here.
        case 5: m_state = 6; break;
        default: m_state = 1; break;
    }
    // The flag follows the argument: 4, 5 and unknown values leave it as it was.
    if (state >= 6 && state <= 8) ReplayPlaybackFlag = true;
    else if (state >= 1 && state <= 3) ReplayPlaybackFlag = false;
}

void CReplayMgr::ResetCounters() {
    // The held states keep their position and clock, so that a later resume goes on from the same
    // record.
    if (m_state == STATE_RECORDING_HELD || m_state == STATE_PLAYING_HELD) return;
    m_recordIndex = 0;
    m_frameCounter = 0;
    m_elapsed = 0;
}

bool CReplayMgr::CheckServiceType(int32_t running) const {
    // A client running type 2 accepts recordings of types 0, 1 and 2; with another type the two
    // must match exactly.
    if (running == 2) return m_info.serviceType >= 0 && m_info.serviceType <= 2;
    return m_info.serviceType == running;
}

// The options outlive the reset. Unlike CloseFile this drops the writer without a final info chunk
// or directory, so a recording that is to be kept has to go through CloseFile first.
void CReplayMgr::ClearRecordInfo() {
    replay::Info cleared;
    std::memcpy(cleared.options, m_info.options, sizeof cleared.options);
    m_info = cleared;
    m_recordIndex = 0;
    m_offset = 0;
    m_fileMode = MODE_NONE;
    m_writer.reset();
    m_file.clear();
}

bool CReplayMgr::SetRecordInfo(uint32_t dateWord, uint32_t timeWord, const char* name, const uint8_t* mapItem,
                               int32_t mapType, int32_t x, int32_t y, int32_t dir, int32_t serverType,
                               int32_t serviceType, int32_t sex) {
    if (!name || !mapItem) return false;
    // These two words are the scrambling key for every chunk and record, and the header block
    // stores a single pair. They must be set before the first chunk is written and stay unchanged
    // until the file is closed.
    m_info.dateWord = dateWord;
    m_info.timeWord = timeWord;
    std::memset(m_info.name, 0, sizeof m_info.name);
    // At most 63 bytes are copied, so the zero from the memset ends the name. mapItem must point
    // to 20 readable bytes.
    std::memcpy(m_info.name, name, strnlen(name, sizeof m_info.name - 1));
    std::memcpy(m_info.mapItem, mapItem, sizeof m_info.mapItem);
    m_info.mapType = mapType;
    m_info.x = x;
    m_info.y = y;
    m_info.dir = dir;
    m_info.serverType = serverType;
    m_info.serviceType = serviceType;
    m_info.sex = sex;
    // A periodic save or a file read earlier may have left the other magic here; a new recording
    // starts from the normal one.
    m_info.magic = m_info.magicCopy = replay::kMagic;
    return true;
}

void CReplayMgr::CloseFile() {
    if (m_fileMode == MODE_WRITE && m_writer) {
        // This has to run while the mode is still MODE_WRITE and the writer is open, because the
        // rewrite is refused otherwise.
        WriteChunk(CHUNK_FINAL);
        m_writer->CloseChecked();
    }
    m_writer.reset();
    m_fileMode = MODE_NONE;
    m_file.clear();
    m_file.shrink_to_fit();
}

void CReplayMgr::Close() {
    CloseFile();
    std::fill(std::begin(m_directory), std::end(m_directory), replay::DirectoryEntry{});
}

std::string CReplayMgr::GetMapName() const {
    const char* map = reinterpret_cast<const char*>(m_info.mapItem);
    // A name that fills all 16 bytes has no closing zero, so the length is bounded.
    return std::string(map, strnlen(map, replay::kMapNameSize));
}

// ---- Writing ----

bool CReplayMgr::OpenFile(const std::string& path, int32_t mode) {
    if (mode != MODE_WRITE) return false;
    // Finishes a recording still open, before the directory it needs is cleared below. If the new
    // file cannot be created, the earlier one is closed all the same.
    CloseFile();
    auto writer = std::make_unique<platform::HostFile>();
    if (!writer->CreateAlways(path)) return false;
    m_writer = std::move(writer);
    m_fileMode = MODE_WRITE;
    std::fill(std::begin(m_directory), std::end(m_directory), replay::DirectoryEntry{});
    // Header text (100 bytes), header block (12) and directory (25 entries of 10) fill the space
    // up to 362; they are written later by position, and appended data starts behind them.
    m_offset = static_cast<uint32_t>(replay::kDataStart);
    m_recordIndex = 0;
    // The periodic-save counter runs on: it is the recorder's, not the file's.
    return true;
}

bool CReplayMgr::WriteAt(uint32_t offset, const void* bytes, size_t length) {
    if (!m_writer || !m_writer->Seek(offset, 0)) return false;
    return length == 0 || m_writer->Write(bytes, length);
}

// Takes the bytes by value because they are scrambled in place. Id 0 is refused, since it marks an
// empty directory entry.
bool CReplayMgr::WriteChunkData(int32_t id, std::vector<uint8_t> bytes, int32_t kind) {
    if (id < 1 || id >= replay::kChunkCount || (kind != CHUNK_APPEND && kind != CHUNK_REWRITE)) return false;
    if (m_fileMode != MODE_WRITE) {
        if (kind != CHUNK_APPEND) return false;
        // With no file open for writing, the chunk is kept in memory, unscrambled, and a later one
        // of the same id replaces it.
        m_recordedChunks[id] = std::move(bytes);
        return true;
    }
    if (bytes.size() > UINT32_MAX - m_offset) return false;
    const auto length = static_cast<uint32_t>(bytes.size());
    replay::DirectoryEntry& entry = m_directory[id];
    uint32_t at = m_offset;
    if (kind == CHUNK_REWRITE) {
        // In place only: a longer chunk would run into what follows it.
        if (entry.id != id || entry.offset == 0 || entry.length != length) return false;
        at = entry.offset;
    }
    replay::Scramble(bytes, m_info.dateWord, m_info.timeWord);
    if (!WriteAt(at, bytes.data(), bytes.size())) return false;
    if (kind == CHUNK_APPEND) {
        // The entry and the offset change only after a successful write, so the next append goes
        // over a failed one. An info chunk of 254 bytes at 362 moves m_offset to 616.
        entry = {static_cast<uint16_t>(id), length, at};
        m_offset += length;
    }
    return true;
}

bool CReplayMgr::WriteChunkRaw(int32_t id, const void* bytes, int32_t length, int32_t kind) {
    if (length < 0 || (!bytes && length > 0)) return false;
    const auto* data = static_cast<const uint8_t*>(bytes);
    return WriteChunkData(id, std::vector<uint8_t>(data, data + length), kind);
}

bool CReplayMgr::WriteDirectory() {
    ByteWriter w;
    // All 25 entries are written, empty ones too, because the reader expects the data to start at
    // a fixed place.
    for (const replay::DirectoryEntry& entry : m_directory) w.U16(entry.id).U32(entry.length).U32(entry.offset);
    const std::vector<uint8_t> bytes = w.Take();
    return WriteAt(static_cast<uint32_t>(replay::kDirectoryAt), bytes.data(), bytes.size());
}

bool CReplayMgr::RewriteInfo() {
    // Needs an info chunk appended earlier with CHUNK_INFO, since a rewrite looks up its entry and
    // demands the same length. The directory follows only if the chunk was written.
    return WriteChunkData(replay::kInfoChunk, replay::WriteInfo(m_info), CHUNK_REWRITE) && WriteDirectory();
}

bool CReplayMgr::WriteChunk(int32_t kind) {
    // Both values are taken at each call, so an info chunk describes the records written up to
    // that moment.
    m_info.recordCount = m_recordIndex;
    m_info.endOffset = m_offset;
    switch (kind) {
        case CHUNK_INFO: {
            if (!WriteChunkData(replay::kInfoChunk, replay::WriteInfo(m_info), CHUNK_APPEND)) return false;
            if (m_fileMode != MODE_WRITE) return true;
            const std::vector<uint8_t> text = replay::TextHeader();
            ByteWriter block;
            block.U32(m_info.magic).U32(m_info.dateWord).U32(m_info.timeWord);
            const std::vector<uint8_t> header = block.Take();
            return WriteAt(0, text.data(), text.size()) &&
                   WriteAt(static_cast<uint32_t>(replay::kHeaderBlockAt), header.data(), header.size());
        }
        case CHUNK_PERIODIC:
            // Most calls only count; the one that reaches kPeriodicSaveCalls saves and starts the
            // count again.
            if (++m_saveCalls < kPeriodicSaveCalls) return true;
            m_saveCalls = 0;
            if (m_fileMode != MODE_WRITE) return false;
            // The second magic marks an info chunk whose duration is not
            // final: a reader takes it from the records.
            m_info.magic = m_info.magicCopy = replay::kSavedMagic;
            return RewriteInfo();
        case CHUNK_FINAL: return m_fileMode == MODE_WRITE && RewriteInfo();
        default: return false;
    }
}

void CReplayMgr::MarkRecordStart() {
    // Before the first record a repeated call moves the mark to the current offset; afterwards the
    // mark is fixed. Records are read back to back from here, so no chunk may be appended between
    // two of them.
    if (m_recordIndex == 0) m_directory[replay::kRecordMarkChunk] = {replay::kRecordMarkChunk, 0, m_offset};
}

void CReplayMgr::StartTiming() {
    if (m_state == STATE_RECORDING_HELD || m_state == STATE_PLAYING_HELD) return;
    m_startFrame = m_frameCounter;
    m_startTime = m_lastTick = platform::timeGetTime();
}

// Unsigned subtraction gives the right duration even if the millisecond clock wrapped around once
// in between.
void CReplayMgr::StopTiming() { m_info.totalTime = platform::timeGetTime() - m_startTime; }

bool CReplayMgr::AreWindowActionOptionsOn() const {
    constexpr int kWindowActionOptions[] = {1, 2, 3};
    for (int option : kWindowActionOptions)
        if (m_info.options[option] == 0) return false;
    return true;
}

void CReplayMgr::SetOptions(const uint8_t* bytes, int32_t length) {
    // Only the first n options are replaced: a length of 5 sets bytes 0 to 4 and leaves 5 to 29
    // alone, and 40 counts as 30. A null pointer clears those n bytes.
    const int32_t n = std::clamp<int32_t>(length, 0, static_cast<int32_t>(replay::kOptionCount));
    std::fill(m_info.options, m_info.options + n, uint8_t{0});
    if (bytes) std::memcpy(m_info.options, bytes, static_cast<size_t>(n));
}

// ---- Reading ----

bool CReplayMgr::OpenForReading(const std::string& path) {
    CloseFile();
    CFile file;
    if (!file.Open(path, CFile::MODE_READ, false, true)) {
        RefuseFile();
        return false;
    }
    m_file.assign(file.GetBuffer(), file.GetBuffer() + file.GetSize());

    ByteReader r(m_file.data(), m_file.size());
    r.Seek(replay::kHeaderBlockAt);
    const uint32_t magic = r.U32();
    replay::Info info;
    info.magic = magic;
    info.dateWord = r.U32();
    info.timeWord = r.U32();
    bool ok = r.Ok() && (magic == replay::kMagic || magic == replay::kSavedMagic);
    std::fill(std::begin(m_directory), std::end(m_directory), replay::DirectoryEntry{});
    if (ok) {
        for (int i = 0; i < replay::kChunkCount; ++i) {
            // Braced initialisers are evaluated from left to right, which the reads need: id,
            // length and offset follow each other in the file.
            replay::DirectoryEntry entry{r.U16(), r.U32(), r.U32()};
            if (!r.Ok() || entry.id >= replay::kChunkCount) break;
            m_directory[entry.id] = entry;
        }
        std::memcpy(info.options, m_info.options, sizeof info.options);
        // The key words and the read mode must be in place before ReadChunk, which checks the mode
        // and unscrambles with m_info. The options copied before keep their present values if the
        // file has no options item.
        m_info = info;
        m_fileMode = MODE_READ;
        ok = replay::ReadInfo(ReadChunk(replay::kInfoChunk), &m_info);
    }
    if (!ok) {
        RefuseFile();
        return false;
    }
    m_info.magic = magic;
    m_info.dateWord = info.dateWord;
    m_info.timeWord = info.timeWord;
    // The last info chunk came from a periodic save: the duration is the
    // stamp of the last record.
    if (m_info.magicCopy != magic) TakeDurationFromRecords();
    StartPlayback();
    return true;
}

void CReplayMgr::RefuseFile() {
    // Nothing of a refused file stays: no directory, no header block, no items.
    Close();
    replay::Info cleared;
    // The options are the player's present ones and survive the refusal; magic 0 matches neither
    // accepted value.
    std::memcpy(cleared.options, m_info.options, sizeof cleared.options);
    cleared.magic = 0;
    m_info = cleared;
}

bool CReplayMgr::RecordAt(size_t at, uint32_t* ms, uint16_t* length) const {
    // The first test keeps the subtraction from wrapping when the position lies past the end. On
    // success the whole payload is in the file too, so callers may read it and step on by 10 plus
    // its length.
    if (at > m_file.size() || m_file.size() - at < replay::kRecordHeadSize) return false;
    ByteReader head(m_file.data() + at, replay::kRecordHeadSize);
    head.U32();
    *ms = head.U32();
    *length = head.U16();
    return *length <= m_file.size() - at - replay::kRecordHeadSize;
}

void CReplayMgr::TakeDurationFromRecords() {
    // From the first head on, every counted head is read and the last one
    // read gives the duration: stopping one head earlier would leave the
    // last record's time out of the replay's length. The walk ends at the
    // stored count or at the end of the file, whichever comes first; a count
    // of 0 is no records.
    size_t at = m_directory[replay::kRecordMarkChunk].offset;
    // Records stamped 0, 40 and 95 give a duration of 95. If not even the first one can be read,
    // the stored duration stays.
    uint32_t ms = 0;
    uint16_t length = 0;
    for (uint32_t i = 0; i < m_info.recordCount && RecordAt(at, &ms, &length); ++i) {
        m_info.totalTime = ms;
        at += replay::kRecordHeadSize + length;
    }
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
    // Compares by subtraction, because offset plus length could overflow 32 bits. A missing, empty
    // or cut chunk all come back as an empty vector.
    if (entry->offset > m_file.size() || entry->length > m_file.size() - entry->offset) return {};
    std::vector<uint8_t> bytes(m_file.begin() + entry->offset, m_file.begin() + entry->offset + entry->length);
    replay::Scramble(bytes, m_info.dateWord, m_info.timeWord);
    return bytes;
}

// Builds the image of a replay file in m_file, so records held in memory are played through the
// same reading code as a file. Player, map and options come from the current m_info.
void CReplayMgr::SetPlaybackRecords(const std::vector<Record>& records) {
    CloseFile();
    replay::Info info = m_info;
    info.magic = info.magicCopy = replay::kMagic;
    // With both words 0 the scrambling changes nothing, and the unscrambling on reading leaves the
    // payloads intact too.
    info.dateWord = info.timeWord = 0;
    info.totalTime = 0;
    info.recordCount = static_cast<uint32_t>(records.size());
    ByteWriter w;
    w.Bytes(replay::TextHeader().data(), replay::kTextHeaderSize);
    w.U32(info.magic).U32(0).U32(0);
    w.Zeros(replay::kChunkCount * replay::kDirectoryEntrySize);
    std::vector<uint8_t> items = replay::WriteInfo(info);
    const size_t infoAt = replay::kDataStart;
    w.Bytes(items.data(), items.size());
    const size_t recordsAt = infoAt + items.size();
    for (const Record& record : records) {
        std::vector<uint8_t> payload = record.bytes;
        // The record head has only 16 bits for the length, so a payload is cut at 65535 bytes to
        // keep the two in agreement.
        payload.resize(std::min<size_t>(payload.size(), 0xFFFF));
        replay::Scramble(payload, 0, 0);
        w.U32(record.frames).U32(record.milliseconds).U16(static_cast<uint16_t>(payload.size()));
        w.Bytes(payload.data(), payload.size());
        // The largest stamp counts, not the last, so a final record with a smaller stamp does not
        // shorten the replay.
        info.totalTime = std::max(info.totalTime, record.milliseconds);
    }
    m_file = w.Take();
    // The info chunk again, with the duration now known.
    items = replay::WriteInfo(info);
    replay::Scramble(items, 0, 0);
    // Fits exactly over the first version, as only the value of the duration differs and not the
    // length of the items.
    std::copy(items.begin(), items.end(), m_file.begin() + static_cast<std::ptrdiff_t>(infoAt));
    std::fill(std::begin(m_directory), std::end(m_directory), replay::DirectoryEntry{});
    m_directory[replay::kInfoChunk] = {replay::kInfoChunk, static_cast<uint32_t>(items.size()),
                                       static_cast<uint32_t>(infoAt)};
    // The directory inside the image stays zero; this one in memory is what StartPlayback and
    // ReadChunk use, so it must be filled before StartPlayback runs.
    m_directory[replay::kRecordMarkChunk] = {replay::kRecordMarkChunk, 0, static_cast<uint32_t>(recordsAt)};
    m_info = info;
    m_fileMode = MODE_READ;
    m_elapsed = 0;
    m_lastTick = platform::timeGetTime();
    StartPlayback();
}
