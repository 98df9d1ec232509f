#pragma once
// Reading a model file that may end early: what lies past the end of the data
// reads nothing, so a field keeps the value it had, and a list keeps the
// records that begin before the end.
#include <cstdint>

#include "base/bytereader.h"

// Clips `count` to the records of `recordSize` bytes (at least) that begin
// before the end of the data; the part of the last one past the end reads as
// nothing. Honouring the whole count of a cut file would take memory for
// records that are not there. False for a negative count.
inline bool ClipCountToData(const ByteReader& r, int32_t& count, uint64_t recordSize) {
    if (count < 0) return false;
    if (r.Failed()) {
        count = 0;
        return true;
    }
    if (recordSize == 0) return true;
    const uint64_t begun = (static_cast<uint64_t>(r.Remaining()) + recordSize - 1) / recordSize;
    if (static_cast<uint64_t>(count) > begun) count = static_cast<int32_t>(begun);
    return true;
}

// A field read only when all of it is in the data; otherwise it keeps its value
// and the data counts as ended.
inline void ReadKept(ByteReader& r, float& field) {
    if (r.Ok() && r.Remaining() >= sizeof field) field = r.F32();
    else r.Fail();
}
inline void ReadKept(ByteReader& r, int32_t& field) {
    if (r.Ok() && r.Remaining() >= sizeof field) field = r.I32();
    else r.Fail();
}
inline void ReadKept(ByteReader& r, uint8_t& field) {
    if (r.Ok() && r.Remaining() >= sizeof field) field = r.U8();
    else r.Fail();
}
