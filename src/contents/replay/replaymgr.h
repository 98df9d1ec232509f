#pragma once
// The one recorder and player of replay files. A recording writes the start
// state chunks, the info chunk and then every recordable packet as it comes
// to the file opened for writing; without such a file (windows and handlers
// exercised on their own) the records and chunks are kept in memory instead.
// A playback reads the file whole and releases its records as the play
// clock reaches their stamps.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contents/replay/replayformat.h"

namespace platform {
class HostFile;
}

// True while a replay is loaded for playback (play states 6 to 8).
extern bool ReplayPlaybackFlag;

class CReplayMgr {
public:
    // Play states. A map change holds a recording in state 3 and a playback
    // in state 8 until the next map is loaded.
    enum : int32_t {
        STATE_IDLE = 1,
        STATE_RECORDING = 2,
        STATE_RECORDING_HELD = 3,
        STATE_PAUSED = 6,
        STATE_PLAYING = 7,
        STATE_PLAYING_HELD = 8
    };
    // File modes of OpenFile.
    enum : int32_t { MODE_WRITE = 31, MODE_READ = 32, MODE_NONE = -1 };
    // Kinds of WriteChunk: the info chunk with the headers, the periodic
    // save and the final save.
    enum : int32_t { CHUNK_INFO = 11, CHUNK_PERIODIC = 12, CHUNK_FINAL = 13 };
    // Kinds of WriteChunkData: a new chunk appended, or one rewritten in place.
    enum : int32_t { CHUNK_APPEND = 14, CHUNK_REWRITE = 15 };
    // The periodic save runs on every this many dispatcher calls.
    static constexpr int32_t kPeriodicSaveCalls = 1200;
    // Packet ids 0 to this one have a keep slot.
    static constexpr uint16_t kLastKeptId = 2930;

    CReplayMgr();
    ~CReplayMgr();
    CReplayMgr(const CReplayMgr&) = delete;
    CReplayMgr& operator=(const CReplayMgr&) = delete;

    // How a record is stamped: with the frames and milliseconds since the
    // recording began, or with zeros (released as soon as playback reaches it).
    enum : char { STAMP_TIMED = '*', STAMP_NONE = ')' };
    // The pseudo packet of the windows' own actions: always recordable.
    static constexpr uint16_t kUiActionPacket = 0x08AE;

    // One record kept in memory (no file open for writing), or handed to
    // SetPlaybackRecords.
    struct Record {
        uint32_t frames = 0;
        uint32_t milliseconds = 0;
        std::vector<uint8_t> bytes;
    };

    // ---- Set-up and state ----
    void SetPlayState(int32_t state);
    int32_t GetPlayState() const { return m_state; }
    // Zeroes the info items but the options, both magic copies to the first
    // value; forgets the file and the counters of records.
    void ClearRecordInfo();
    // The info items of a recording about to start; the options stay as they
    // were set. False (nothing changed) without a name or a map.
    bool SetRecordInfo(uint32_t dateWord, uint32_t timeWord, const char* name, const uint8_t* mapItem,
                       int32_t mapType, int32_t x, int32_t y, int32_t dir, int32_t serverType, int32_t serviceType,
                       int32_t sex);
    const replay::Info& GetInfo() const { return m_info; }
    // Zeroes length option bytes and copies the new ones in.
    void SetOptions(const uint8_t* bytes, int32_t length);
    // The recording window's ten option flags (the first option bytes).
    void SetInitData(const uint8_t* flags, int32_t length) { SetOptions(flags, length); }
    // Whether the three options of window actions (closed windows) are all on.
    bool AreWindowActionOptionsOn() const;
    // Whether the replay's recorded service type suits the running one.
    bool CheckServiceType(int32_t runningServiceType) const;
    // Where the recording window stands, kept over map changes.
    int32_t m_recWindowX = 0, m_recWindowY = 0;

    // ---- Recording ----
    // Opens the data path for writing (mode 31 only); the data starts after
    // the directory. False when the file cannot be made.
    bool OpenFile(const std::string& path, int32_t mode);
    // A chunk (ids 1 to 24): appended with a new directory entry (14) or
    // rewritten at its entry (15, same length only). Without a file open for
    // writing an appended chunk is kept in memory.
    bool WriteChunkData(int32_t id, std::vector<uint8_t> bytes, int32_t kind);
    bool WriteChunkRaw(int32_t id, const void* bytes, int32_t length, int32_t kind);
    // 11: the info chunk, then the text header and the header block;
    // 12: the periodic save (every 1200th call); 13: the final save.
    bool WriteChunk(int32_t kind);
    // The record stream's marker at the current offset, while no record is written.
    void MarkRecordStart();
    // The kept and the client data's last state packets as unstamped records.
    void RecordStatePackets();
    // The stamps count from here (not in states 3 and 8).
    void StartTiming();
    // The recording's duration: now less the start.
    void StopTiming();
    // Appends one record while the play state is 2 and the packet is
    // recordable; false when nothing was written.
    bool RecordPacket(int32_t length, const void* bytes, char stampKind);
    bool RecordPacketBuffer(const std::vector<uint8_t>& bytes, char stampKind);
    // Replaces the kept copy of an id whose keep flag is set (0x099B, 0x01D6).
    bool KeepLastPacket(uint16_t id, int32_t length, const void* bytes);
    const std::vector<uint8_t>* GetKeptPacket(uint16_t id) const;
    uint32_t GetStartTime() const { return m_startTime; }
    uint32_t GetRecordIndex() const { return m_recordIndex; }
    uint32_t GetOffset() const { return m_offset; }
    // Records and chunks of a recording kept in memory (no file for writing).
    const std::vector<Record>& GetRecords() const { return m_records; }
    const std::map<int, std::vector<uint8_t>>& GetRecordedChunks() const { return m_recordedChunks; }
    void ClearRecords() {
        m_records.clear();
        m_recordedChunks.clear();
    }

    // ---- Playback ----
    // Opens a file for reading: header block, directory and info chunk.
    // False (nothing kept) for a file that cannot be read, a wrong magic or
    // no valid info chunk.
    bool OpenForReading(const std::string& path);
    // Plays the given records as a file made in memory (its duration the
    // last stamp): for the dispatcher and the windows on their own.
    void SetPlaybackRecords(const std::vector<Record>& records);
    // A state chunk, unscrambled; empty when absent or out of the file.
    std::vector<uint8_t> ReadChunk(int id) const;
    // When a file is open: the final save first when writing, then closed.
    void CloseFile();
    // Closes the file and clears the directory: the end of the program.
    void Close();
    bool IsOpen() const { return m_fileMode != MODE_NONE; }
    int32_t GetFileMode() const { return m_fileMode; }
    // A map entry starts the counters again, unless a map change holds the
    // recording or the playback (states 3 and 8).
    void ResetCounters();
    // The read position at the first record.
    void StartPlayback();
    // Playback (state 7, or the end reached in state 6): the next record due
    // by the play clock into the destination, with its id and its length as
    // the packet length table frames it; false when none is due.
    bool ReadNextPacket(uint8_t* destination, size_t capacity, uint16_t* id, uint16_t* length);
    // The per-frame step of the frame counter and the play clock; 0 when the
    // clock reached the end in this call.
    int32_t Update();
    // The clock's references (last tick, time base and frame) become now
    // (not in states 3 and 8).
    void RestartClock();
    // Moves the time base forward by a pause of `milliseconds`.
    void ShiftTimeBase(uint32_t milliseconds) { m_startTime += milliseconds; }
    // The forward jump: Seek moves the read position back to the last map
    // change before the target (false for a target behind the clock);
    // SetSeekTarget sets the clock; ApplySeek ends the jump after a
    // dispatcher run.
    bool Seek(uint32_t target);
    void SetSeekTarget(uint32_t target);
    void ApplySeek();
    bool IsSeekPending() const { return m_seekPending; }
    uint32_t GetPlayClock() const { return m_elapsed; }
    uint32_t GetTotalTime() const { return m_info.totalTime; }

    // Playback speed: SpeedUp doubles it up to 4, SlowDown halves it down to 0.25.
    void SpeedUp();
    void SlowDown();
    void SetSpeed(float speed) { m_speed = speed; }
    float GetSpeed() const { return m_speed; }
    // 1 for 0.25 up to 7 for 16; 0 for any other speed.
    int32_t GetSpeedIndex() const;
    // The factor animations multiply their frame delays by while a replay
    // plays: 1.4 at a quarter speed down to 0.2 at sixteen times; 1.0 for
    // any other speed.
    float GetSpeedFactor() const;
    // 1 / speed for the known speeds, 1.0 for any other.
    float GetTimeScale() const;
    // The duration: hours in bits 0-15, minutes in 16-23, seconds in 24-31.
    uint32_t GetPlayTimeHMS() const;
    // Whether a window may open during playback (always false without one).
    bool IsWindowAllowed(int32_t windowId) const;
    // Whether the menu icon bar drops a command while a replay plays back:
    // expanding, collapsing and marking always pass; the status, equipment,
    // item, skill and party windows open only when the replay holds their
    // data; every other command is dropped. False when nothing plays back.
    bool IsMenuCommandBlocked(int32_t controlId) const;

    // Whether the storage list takes items while a replay plays back (the
    // item windows are then shown from the replay).
    uint8_t m_storageInPlayback = 0;
    // The recorded map name (the first part of the map item).
    std::string GetMapName() const;

private:
    struct KeepSlot {
        bool keep = false;
        std::vector<uint8_t> bytes;
    };
    bool WriteAt(uint32_t offset, const void* bytes, size_t length);
    bool WriteDirectory();
    bool RewriteInfo();
    // The offset of the record that follows the one at `at`; false when the
    // head or the payload runs past the file.
    bool RecordAt(size_t at, uint32_t* ms, uint16_t* length) const;
    void TakeDurationFromRecords();
    void RefuseFile();

    std::vector<KeepSlot> m_keep;
    int32_t m_state = STATE_IDLE;
    uint32_t m_startFrame = 0;
    uint32_t m_startTime = 0;
    uint32_t m_lastTick = 0;
    uint32_t m_frameCounter = 0;
    uint32_t m_elapsed = 0;
    float m_speed = 1.0f;
    replay::Info m_info;
    replay::DirectoryEntry m_directory[replay::kChunkCount] = {};
    int32_t m_fileMode = MODE_NONE;
    std::unique_ptr<platform::HostFile> m_writer;
    std::vector<uint8_t> m_file;  // the whole file while open for reading
    uint32_t m_offset = 0;
    uint32_t m_recordIndex = 0;
    bool m_seekPending = false;
    uint32_t m_seekTarget = 0;
    int32_t m_saveCalls = 0;
    std::vector<Record> m_records;
    std::map<int, std::vector<uint8_t>> m_recordedChunks;
};

CReplayMgr* InstanceCReplayMgr();
