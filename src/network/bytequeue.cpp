/*
 * Keeps the pending bytes as the span from read_ to write_ in one vector; appending advances
 * write_, consuming advances read_, and neither wraps around. Push reclaims the consumed front by
 * moving or growing, while PushFront rebuilds the storage. Both can relocate the bytes, so a
 * pointer from Data() is good only until the queue next changes.
 */
#include "network/bytequeue.h"

#include <cstring>
#include <limits>

#include "base/securewipe.h"

namespace {
constexpr int64_t kMaxQueueBytes = std::numeric_limits<int32_t>::max();
}

CByteQueue::~CByteQueue() { Release(storage_); }

void CByteQueue::Release(std::vector<uint8_t>& storage) const {
    if (wipe_) SecureWipe(storage.data(), storage.size());
}

void CByteQueue::Reset(int size) {
    if (size < 0) size = 0;
    Release(storage_);
    std::vector<uint8_t> fresh(static_cast<size_t>(size));
    storage_.swap(fresh);
    read_ = write_ = 0;
}

bool CByteQueue::Push(int length, const void* bytes) {
    if (length < 0 || (length > 0 && bytes == nullptr)) return false;
    if (length == 0) return true;
    const int64_t pending = GetSize();
    const int64_t needed = pending + length;
    const int64_t most = limit_ > 0 ? limit_ : kMaxQueueBytes;
    if (needed > most) return false;
    // With 8 bytes of storage, read_ 5 and write_ 7, pushing 4 overruns the tail, yet needed is 6,
    // so the 2 pending bytes move to the front and nothing grows.
    if (int64_t(write_) + length > int64_t(storage_.size())) {
        int64_t capacity = static_cast<int64_t>(storage_.size());
        if (needed > capacity) {
            if (capacity == 0) capacity = 1;
            while (capacity < needed) capacity *= 2;
            // Doubling can overshoot: from 64 with needed 90 and a limit of 100 it reaches 128 and
            // is cut to 100, which still holds needed.
            if (capacity > most) capacity = most;
            std::vector<uint8_t> grown(static_cast<size_t>(capacity));
            if (pending > 0) std::memcpy(grown.data(), storage_.data() + read_, static_cast<size_t>(pending));
            Release(storage_);
            storage_.swap(grown);
        } else {
            std::memmove(storage_.data(), storage_.data() + read_, static_cast<size_t>(pending));
            // The move leaves old copies between the new end and the old write_.
            if (wipe_) SecureWipe(storage_.data() + pending, static_cast<size_t>(write_ - pending));
        }
        read_ = 0;
        write_ = static_cast<int32_t>(pending);
    }
    std::memcpy(storage_.data() + write_, bytes, static_cast<size_t>(length));
    write_ += length;
    return true;
}

bool CByteQueue::PushFront(int length, const void* bytes) {
    if (length < 0 || (length > 0 && bytes == nullptr)) return false;
    const int64_t pending = GetSize();
    if (pending + length > kMaxQueueBytes) return false;
    std::vector<uint8_t> joined(static_cast<size_t>(pending + length));
    if (length > 0) std::memcpy(joined.data(), bytes, static_cast<size_t>(length));
    if (pending > 0) std::memcpy(joined.data() + length, storage_.data() + read_, static_cast<size_t>(pending));
    // Released only after the copy, since wiping clears the source.
    Release(storage_);
    storage_.swap(joined);
    read_ = 0;
    write_ = static_cast<int32_t>(pending + length);
    return true;
}

bool CByteQueue::Peek(int length, void* destination) const {
    if (length < 0 || length > GetSize()) return false;
    if (length > 0) std::memcpy(destination, storage_.data() + read_, static_cast<size_t>(length));
    return true;
}

bool CByteQueue::Pop(int length, void* destination) {
    if (!Peek(length, destination)) return false;
    // Skip may wipe these bytes, so Peek has to copy them first.
    return Skip(length);
}

bool CByteQueue::Skip(int length) {
    if (length < 0 || length > GetSize()) return false;
    if (wipe_) SecureWipe(storage_.data() + read_, static_cast<size_t>(length));
    read_ += length;
    return true;
}
