#pragma once
// The records of blows: the attack record a packet hands the attacker
// (message 11) and the hit record the attacker hands its target for each blow
// (messages 27, 130, 133), which the target keeps until it is due.
#include <cstddef>
#include <cstdint>
#include <vector>

struct HitRecord {
    int32_t targetId = 0;
    int32_t message = 26;      // the hit message it is played as
    int32_t damage = 0;        // 0 a miss; negative a heal; kNoNumber shows nothing
    uint32_t dueTime = 0;      // ms of the system clock
    int32_t attackerId = 0;
    int32_t hitCellX = -1;     // -1: the target's own position
    int32_t hitCellY = -1;
    int32_t hitEffect = -1;
    int32_t secondEffect = 0;  // kNoFlash: no sound and no flash
    int32_t total = 0;         // running total of a combo
    float motionFactor = 1.0f;
    uint8_t blueFlag = 0;

    static constexpr int32_t kNoNumber = -29999;
    static constexpr int32_t kNoFlash = -2;
};
static_assert(sizeof(HitRecord) == 48, "a hit record is 48 bytes");

struct ACTSTRUCT {
    // The record of an attack message: a class whose one virtual operation
    // is its destructor.
    ACTSTRUCT() = default;
    ACTSTRUCT(const ACTSTRUCT&) = default;
    ACTSTRUCT& operator=(const ACTSTRUCT&) = default;
    virtual ~ACTSTRUCT() = default;

    int32_t damage = 0;
    int32_t secondDamage = 0;  // the left hand, 0 for none
    int32_t attackType = 0;
    int32_t targetId = 0;
    uint32_t startTime = 0;  // server tick
    int32_t hitCount = 1;
    int32_t hitCellX = -1;
    int32_t hitCellY = -1;
    int32_t attackMotionTime = 0;
    int32_t hitDelayValue = 0;  // the hit records' motion factor is this / 288
    uint8_t blueFlag = 0;
};

// The hits an actor waits to show, in the order they were queued. Records are
// only ever appended, so their serial numbers rise along the list: a walk can
// find its place again by serial after a message changed the list.
class PendingHitList {
public:
    struct Entry {
        uint64_t serial = 0;
        HitRecord record;
    };
    void Append(const HitRecord& record) { m_entries.push_back({++m_lastSerial, record}); }
    size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    const Entry& At(size_t index) const { return m_entries[index]; }
    // The index of the first entry whose serial is above the given one.
    size_t IndexAfter(uint64_t serial) const;
    // Removes the entry of the serial; false when it has gone already.
    bool Remove(uint64_t serial);
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    uint64_t m_lastSerial = 0;
};
