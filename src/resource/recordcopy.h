#pragma once
// Fixed-size records of a map file whose fields lie in memory as they lie in
// the file (little-endian 32-bit integers and IEEE floats, no padding): on a
// little-endian host a whole table of them is one copy rather than a read
// per field. Maps hold hundreds of thousands of such records.
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "base/bytereader.h"

template <class Record, size_t kFileSize>
inline constexpr bool kRecordCopiesAsIs = std::endian::native == std::endian::little &&
                                          sizeof(Record) == kFileSize && std::is_trivially_copyable_v<Record> &&
                                          std::numeric_limits<float>::is_iec559;

// Fills `records` (already sized) from the reader's next bytes, kFileSize
// bytes a record: one copy where the layouts agree, else `readFields` reads
// each record field by field. False when the bytes are not there.
template <class Record, size_t kFileSize, class ReadFields>
bool ReadRecords(ByteReader& r, std::vector<Record>& records, ReadFields readFields) {
    if constexpr (kRecordCopiesAsIs<Record, kFileSize>) {
        const std::span<const uint8_t> bytes = r.Span(records.size() * kFileSize);
        if (r.Failed() || bytes.size() != records.size() * kFileSize) return false;
        if (!bytes.empty()) std::memcpy(records.data(), bytes.data(), bytes.size());
    } else {
        for (Record& record : records) readFields(r, record);
    }
    return r.Ok();
}
