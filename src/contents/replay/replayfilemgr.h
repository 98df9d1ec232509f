#pragma once
// Where replay files live and what they are called: the list of the
// "Replay" folder for the selection window, the selected entry, opening a
// file for playback through the recorder, and a copy of the login mode's
// server list kept while the player watches replays.
#include <cstdint>
#include <string>
#include <vector>

class CReplayMgr;

class CReplayFileMgr {
public:
    enum : int32_t { OPEN_RECORD = 31, OPEN_SELECTED = 32, OPEN_GIVEN = 33 };
    // Open's answer for a typed name that is taken.
    static constexpr int32_t OPEN_NAME_TAKEN = -2;
    static constexpr size_t kPathSize = 260;
    static constexpr int kMaxServers = 100;
    static constexpr size_t kServerEntrySize = 160;
    static constexpr const char* kFolder = "Replay";
    static constexpr const char* kExtension = ".qrf";

    struct FileEntry {
        int32_t number = 0;
        std::string name;  // without the folder
    };

    bool SetReplayMgr(CReplayMgr* mgr);
    // Takes the name (at most 259 bytes) only while given names are used;
    // the stored path, or null.
    const char* SetFileName(const std::string& name);
    void ScanReplayFolder();
    const char* GetName(int index) const;
    bool SelectFile(int index);
    // 1 opened, 0 failed, -2 a typed name taken. Mode 32 opens the selected
    // file and 33 the stored path for playback; any other mode a new
    // recording: the typed name as it stands (while given names are used)
    // or the first free "TervalonReplay_NNNN.qrf".
    int32_t Open(int32_t mode);
    // Whether "Replay\<name>.qrf" fits the path buffer.
    static bool FitsPath(const std::string& name);

    const std::vector<FileEntry>& GetFiles() const { return m_files; }
    int32_t GetSelected() const { return m_selected; }
    const std::string& GetPath() const { return m_path; }

    // The login mode's server list while replays are shown (count 0 to 100).
    void StoreServers(int32_t count, const void* entries);
    int32_t GetServerCount() const { return m_serverCount; }
    const uint8_t* GetServerList() const { return m_serverList.data(); }

    bool m_useGivenName = true;
    bool m_refuseExisting = true;

private:
    int32_t m_selected = -1;
    std::vector<FileEntry> m_files;
    CReplayMgr* m_replayMgr = nullptr;
    std::string m_path;
    int32_t m_serverCount = 0;
    std::vector<uint8_t> m_serverList = std::vector<uint8_t>(kMaxServers * kServerEntrySize, 0);
};

CReplayFileMgr* InstanceCReplayFileMgr();
