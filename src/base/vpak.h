#pragma once
// One packed archive (".vrf"): header, file table sorted by hashed name, and
// the delivery of an entry's bytes (decoded and inflated) into a buffer.
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/hashedname.h"

class CMemFile;

struct CPakEntry {
    uint32_t alignedSize = 0;
    uint32_t compressedSize = 0;
    uint32_t realSize = 0;
    uint32_t offset = 0;  // from the end of the header
    uint8_t flags = 0;
    CHashedName name;
};

class CVPak {
public:
    CVPak() = default;
    virtual ~CVPak() = default;
    CVPak(const CVPak&) = delete;
    CVPak& operator=(const CVPak&) = delete;

    // Reads header and table of the file (not owned; it must outlive the
    // archive). False, with an empty table, for anything but a sound archive.
    bool Open(CMemFile* file);
    void Reset();
    // Whether the table holds the name; a copy of the entry goes to entryOut.
    bool FindEntry(const CHashedName& name, CPakEntry* entryOut) const;
    // Writes the entry's real size of bytes to dst (which holds at least that
    // many). False when the stored bytes cannot be read, do not fit the entry's
    // sizes, or do not inflate to the real size. The archive's lock is held for
    // the whole read: the file keeps one current view, and the work buffer is
    // shared by every read of the archive. Reads allocate nothing.
    bool ReadEntry(const CPakEntry& entry, uint8_t* dst);

    uint32_t GetVersion() const { return m_version; }
    uint32_t GetEntryCount() const { return m_entryCount; }
    uint32_t GetTableOffset() const { return m_tableOffset; }
    uint32_t GetTableSize() const { return m_tableSize; }
    const std::vector<CPakEntry>& GetEntries() const { return m_entries; }

private:
    bool ReadTableV1();
    bool ReadTableV2();
    // Whether an entry's sizes are consistent and its bytes lie within the file.
    bool IsEntrySound(const CPakEntry& entry) const;
    void FinishTable(std::vector<CPakEntry>&& entries);

    uint32_t m_version = 0;
    uint32_t m_entryCount = 0;
    uint32_t m_tableOffset = 0;
    uint32_t m_tableSize = 0;
    std::vector<CPakEntry> m_entries;
    // The largest aligned size of an entry: the work buffer's size.
    uint32_t m_largestEntry = 0;
    // Receives the decoded bytes of an entry; sized once when the table is read.
    std::vector<uint8_t> m_work;
    CMemFile* m_file = nullptr;
    std::mutex m_lock;
};
