#pragma once
// A growable byte queue: the connection's send, receive and held-back queues.
// Appends move the pending bytes to the front only when the free tail is too
// short, and the storage doubles when they do not fit at all.
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kByteQueueSize = 40960;

class CByteQueue {
public:
    // `wipeConsumed`: bytes that leave the queue, and storage that is given up,
    // are cleared first (for queues that carry passwords).
    // `limitBytes`: the most bytes the queue holds; an append past it is
    // refused (0: only the 32-bit offsets bound it).
    explicit CByteQueue(bool wipeConsumed = false, int limitBytes = 0) : wipe_(wipeConsumed), limit_(limitBytes) {}
    ~CByteQueue();
    CByteQueue(const CByteQueue&) = delete;
    CByteQueue& operator=(const CByteQueue&) = delete;

    // Empties the queue and sets the storage to exactly `size` bytes.
    void Reset(int size);
    // Pending bytes.
    int GetSize() const { return write_ - read_; }
    int Capacity() const { return static_cast<int>(storage_.size()); }
    int Limit() const { return limit_; }

    // Appends; false (nothing appended) when the length is negative or the
    // queue would outgrow its limit or its 32-bit offsets. The storage never
    // grows beyond the limit.
    bool Push(int length, const void* bytes);
    // Puts the bytes in front of the pending bytes (not held to the limit:
    // the client puts its own bytes there).
    bool PushFront(int length, const void* bytes);
    // False, with nothing consumed, when fewer than `length` bytes are pending.
    bool Pop(int length, void* destination);
    bool Peek(int length, void* destination) const;
    bool Skip(int length);

    // The pending bytes, for handing to the socket without a copy.
    const uint8_t* Data() const { return storage_.data() + read_; }

private:
    void Release(std::vector<uint8_t>& storage) const;

    std::vector<uint8_t> storage_;
    int32_t read_ = 0;
    int32_t write_ = 0;
    bool wipe_ = false;
    int limit_ = 0;
};
