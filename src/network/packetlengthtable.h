#pragma once
// The length of every packet id the client knows: received bytes are cut into
// packets by it, requests are sized by it, and the replay recorder asks it
// which ids may be recorded. Built once, read-only afterwards.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CPacketLengthTable {
public:
    struct Entry {
        int32_t length;   // fixed total length (2 and above), or -1 for a variable-length packet
        int32_t minimum;  // the fixed length, or the smallest length of a variable-length packet
        int32_t record;   // non-zero when the replay recorder may record the id
    };

    // Kinds answered by GetLength.
    enum : int { kUnknown = -1, kVariable = 0, kFixed = 1 };

    CPacketLengthTable();

    // An id already present keeps its entry.
    void Add(int32_t id, int32_t length, int32_t minimum, int32_t record);

    // (kFixed, length), (kVariable, minimum length) or (kUnknown, 4).
    std::pair<int, int> GetLength(int32_t id) const;
    // The record flag; 0 for an id not in the table.
    int32_t GetExtra(int32_t id) const;

    const Entry* Find(int32_t id) const;
    size_t Size() const { return entries_.size(); }
    // Every id in ascending order, with its entry.
    const std::vector<std::pair<int32_t, Entry>>& Entries() const { return entries_; }

private:
    void FillTableBase();
    void FillTable();

    std::vector<std::pair<int32_t, Entry>> entries_;  // sorted by id
};

// The one table, built on first use.
const CPacketLengthTable& PacketLengthTable();
