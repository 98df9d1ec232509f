/*
 * Finds, names and opens replay files for the recorder. A scan of the folder fills a sorted list,
 * an index picks one entry of it, and Open turns that entry, a given path or a new name into the
 * path it hands to the replay manager. The selection is an index into the list, so each scan
 * resets it. SetReplayMgr has to come before Open, which otherwise answers 0.
 */
#include "contents/replay/replayfilemgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "contents/replay/replaymgr.h"
#include "platform/codepage.h"

namespace {
// Numbered recordings are "TervalonReplay_NNNN.qrf": 23 characters, the
// number from position 15.
constexpr size_t kNumberedNameLength = 23;
constexpr size_t kNumberAt = 15;

// Gives 42 for "TervalonReplay_0042.qrf", as the digits end at the dot. A name of another length
// gives 0, which the search for a free number, starting at 1, never matches.
int32_t NumberOf(const std::string& name) {
    if (name.size() != kNumberedNameLength) return 0;
    int32_t number = 0;
    for (size_t i = kNumberAt; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        number = number * 10 + (name[i] - '0');
    return number;
}

bool EndsWithExtension(const std::string& name) {
    const size_t n = std::strlen(CReplayFileMgr::kExtension);
    return name.size() >= n && name.compare(name.size() - n, n, CReplayFileMgr::kExtension) == 0;
}
}  // namespace

CReplayFileMgr* InstanceCReplayFileMgr() {
    static CReplayFileMgr mgr;
    return &mgr;
}

bool CReplayFileMgr::SetReplayMgr(CReplayMgr* mgr) {
    if (!mgr) return false;
    m_replayMgr = mgr;
    return true;
}

const char* CReplayFileMgr::SetFileName(const std::string& name) {
    if (!m_useGivenName) return nullptr;
    m_path = name.substr(0, std::min(name.size(), kPathSize - 1));
    return m_path.c_str();
}

void CReplayFileMgr::ScanReplayFolder() {
    m_files.clear();
    m_selected = -1;
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(kFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) continue;
        std::string name = platform::Utf8ToCp949(it->path().filename().string());
        if (EndsWithExtension(name) && name.size() < kPathSize) names.push_back(std::move(name));
    }
    // Folder listings come in no fixed order here: keep the names sorted, so
    // numbered recordings are in ascending order.
    std::sort(names.begin(), names.end());
    // The braces fix the order: the number is read from the name before the name is moved away.
    for (std::string& name : names) m_files.push_back({NumberOf(name), std::move(name)});
}

const char* CReplayFileMgr::GetName(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_files.size()) return nullptr;
    return m_files[static_cast<size_t>(index)].name.c_str();
}

bool CReplayFileMgr::SelectFile(int index) {
    if (index < 0) return false;
    // An index past the end selects the last entry; with an empty list the result is -1, which
    // Open refuses.
    m_selected = std::min(index, static_cast<int>(m_files.size()) - 1);
    return true;
}

bool CReplayFileMgr::FitsPath(const std::string& name) {
    // Folder, separator and extension take 11 bytes and the closing zero one more, so a name may
    // have up to 248 bytes.
    return std::strlen(kFolder) + 1 + name.size() + std::strlen(kExtension) < kPathSize;
}

int32_t CReplayFileMgr::Open(int32_t mode) {
    if (!m_replayMgr) return 0;
    if (mode == OPEN_SELECTED || mode == OPEN_GIVEN) {
        if (mode == OPEN_SELECTED) {
            if (m_selected < 0 || m_files.empty()) return 0;
            m_path = std::string(kFolder) + "\\" + m_files[static_cast<size_t>(m_selected)].name;
        }
        std::string onDisk = m_path;
        std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
        return m_replayMgr->OpenForReading(onDisk) ? 1 : 0;
    }
    // A new recording.
    ScanReplayFolder();
    if (m_useGivenName) {
        // Here m_path holds the bare typed name; further down it becomes the full path, so another
        // recording needs SetFileName again.
        const std::string typed = m_path;
        for (const FileEntry& entry : m_files) {
            if (m_refuseExisting && entry.name == typed + kExtension) {
                m_path.clear();
                return OPEN_NAME_TAKEN;
            }
        }
        // "Replay\<name>.qrf" must fit the path buffer: a longer one would be
        // written past its end. Such a name cannot be opened.
        if (!FitsPath(typed)) {
            m_path.clear();
            return 0;
        }
        m_path = std::string(kFolder) + "\\" + typed + kExtension;
    } else {
        // The first free number from 1 up, over the sorted list.
        int32_t number = 1;
        // With numbers 1, 2 and 4 listed, number moves to 2, then 3, and stays at 3. This relies
        // on the ascending order from ScanReplayFolder.
        for (const FileEntry& entry : m_files)
            if (entry.number == number) ++number;
        char name[kPathSize];
        std::snprintf(name, sizeof name, "%s\\TervalonReplay_%04d%s", kFolder, number, kExtension);
        m_path = name;
    }
    return m_replayMgr->OpenFile(m_path, CReplayMgr::MODE_WRITE) ? 1 : 0;
}

void CReplayFileMgr::StoreServers(int32_t count, const void* entries) {
    // The buffer has room for 100 entries of 160 bytes; a count outside that range is stored as 0.
    if (count < 0 || count > kMaxServers) count = 0;
    m_serverCount = count;
    if (count > 0 && entries)
        std::memcpy(m_serverList.data(), entries, static_cast<size_t>(count) * kServerEntrySize);
}
