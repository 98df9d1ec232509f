#pragma once
// The one recorder and player of replay files. What exists so far is the
// playback side the login mode needs (opening a file for reading, its info
// items and state chunks, the play state with the process-wide playback flag,
// the service type check) and the recording side's records, kept in memory
// until the file writer exists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "contents/replay/replayformat.h"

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

    CReplayMgr();

    // How a record is stamped: with the frames and milliseconds since the
    // recording began, or with zeros (released as soon as playback reaches it).
    enum : char { STAMP_TIMED = '*', STAMP_NONE = ')' };
    // The pseudo packet of the windows' own actions: always recordable.
    static constexpr uint16_t kUiActionPacket = 0x08AE;

    // One recorded packet: its stamp and bytes.
    struct Record {
        uint32_t frames = 0;
        uint32_t milliseconds = 0;
        std::vector<uint8_t> bytes;
    };

    void SetPlayState(int32_t state);
    // A map entry starts the frame counter and the play clock again, unless
    // a map change holds the recording or the playback (states 3 and 8).
    void ResetCounters();
    // Where the recording window stands, kept over map changes.
    int32_t m_recWindowX = 0, m_recWindowY = 0;

    // ---- The game dispatcher's calls ----
    // Keeps a copy of the latest packet of each id marked as initial state
    // (ids up to 2930), for a recording started later; false when ignored.
    bool CaptureInitPacket(uint16_t id, int32_t length, const void* bytes);
    void MarkInitPacketId(uint16_t id) { m_initPacketIds[id] = {}; }
    const std::vector<uint8_t>* GetInitPacket(uint16_t id) const;
    // Playback (state 7): the next record that is due by the play clock into
    // the destination, with its id and length; false when none is due.
    bool ReadNextPacket(uint8_t* destination, size_t capacity, uint16_t* id, uint16_t* length);
    // Puts records to play back (the file reader's records).
    void SetPlaybackRecords(std::vector<Record> records);
    // A pending jump of the play clock is applied (the time base restarts now).
    void ApplyClockJump();
    void RequestClockJump(uint32_t playClock) { m_pendingJump = static_cast<int64_t>(playClock); }
    uint32_t GetPlayClock() const { return m_playClock; }
    // The play clock counts on from now (not in play states 3 and 8); the
    // frame counter's reference becomes the current frame.
    void RestartClock();
    // Kind 12: the periodic rewrite of the directory block (every 1200th call).
    void WriteChunk(int32_t kind);
    int32_t GetDirectoryRewrites() const { return m_directoryRewrites; }
    // The per-frame step: the play clock advances by the elapsed time times
    // the speed unless the state is 6; 0 once a played-back replay has ended.
    int32_t Update();

    // Recording: appends one record while the play state is 2 and the packet
    // is recordable; false when nothing was written.
    bool RecordPacket(int32_t length, const void* bytes, char stampKind);
    bool RecordPacketBuffer(const std::vector<uint8_t>& bytes, char stampKind);
    // The stamps count from here: the frame counter and the clock now.
    void StartTiming();
    // One more frame of the recording's frame counter.
    void CountFrame() { ++m_frameCounter; }
    const std::vector<Record>& GetRecords() const { return m_records; }
    // The start-state chunks of the recording, by chunk number, kept with
    // the records until the file writer stores them.
    void SetRecordedChunk(int id, std::vector<uint8_t> bytes) { m_recordedChunks[id] = std::move(bytes); }
    // A start-state chunk written as data (kind 14) into the recording; false
    // for a chunk number outside the directory or another kind.
    bool WriteChunkData(int32_t id, std::vector<uint8_t> bytes, int32_t kind);
    const std::map<int, std::vector<uint8_t>>& GetRecordedChunks() const { return m_recordedChunks; }
    void ClearRecords() {
        m_records.clear();
        m_recordedChunks.clear();
    }
    // Whether the three options of window actions (closed windows) are all on.
    bool AreWindowActionOptionsOn() const;
    // Zeroes length option bytes and copies the new ones in.
    void SetOptions(const uint8_t* bytes, int32_t length);

    // Playback speed: SpeedUp doubles it up to 4, SlowDown halves it down to 0.25.
    void SpeedUp();
    void SlowDown();
    float GetSpeed() const { return m_speed; }
    // The factor animations multiply their frame delays by while a replay
    // plays: 1.4 at a quarter speed down to 0.2 at sixteen times; 1.0 for
    // any other speed.
    float GetSpeedFactor() const;
    // 1 / speed for the known speeds, 1.0 for any other.
    float GetTimeScale() const;
    int32_t GetPlayState() const { return m_state; }
    // Whether the replay's recorded service type suits the running one.
    bool CheckServiceType(int32_t runningServiceType) const;

    // Opens a file for reading: header block, directory and info chunk.
    // False (nothing kept) for a file that cannot be read, a wrong magic or
    // no valid info chunk.
    bool OpenForReading(const std::string& path);
    // A state chunk, unscrambled; empty when absent or out of the file.
    std::vector<uint8_t> ReadChunk(int id) const;
    void CloseFile();
    bool IsOpen() const { return m_fileMode != MODE_NONE; }

    // Zeroes the info items but the options; both magic copies to the first value.
    void ClearRecordInfo();
    // The info items of a recording about to start (date, time, character,
    // map, cell); the options stay as they were set.
    void SetRecordHeader(const replay::Info& header);
    const replay::Info& GetInfo() const { return m_info; }

    // Whether the storage list takes items while a replay plays back (the
    // item windows are then shown from the replay).
    uint8_t m_storageInPlayback = 0;
    // The recorded map name (the first part of the map item).
    std::string GetMapName() const;

private:
    int32_t m_state = STATE_IDLE;
    float m_speed = 1.0f;
    replay::Info m_info;
    replay::DirectoryEntry m_directory[replay::kChunkCount] = {};
    int32_t m_fileMode = MODE_NONE;
    std::vector<uint8_t> m_file;  // the whole file while open for reading
    std::vector<Record> m_records;
    std::map<int, std::vector<uint8_t>> m_recordedChunks;
    uint32_t m_frameCounter = 0, m_startFrame = 0;
    uint32_t m_startTime = 0;
    std::map<uint16_t, std::vector<uint8_t>> m_initPacketIds;
    std::vector<Record> m_playback;
    size_t m_nextPlayback = 0;
    uint32_t m_playClock = 0;
    uint32_t m_playClockBase = 0;
    int64_t m_pendingJump = -1;
    int32_t m_chunkWrites = 0;
    int32_t m_directoryRewrites = 0;
};

CReplayMgr* InstanceCReplayMgr();
