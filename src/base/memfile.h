#pragma once
// A file whose bytes are handed out by pointer instead of copied.
#include <cstdint>

class CMemFile {
public:
    virtual ~CMemFile() = default;
    virtual uint32_t GetSize() = 0;
    // At least `length` bytes of the file from `offset`, or null when the
    // range does not lie within the file or cannot be read. The pointer stays
    // valid until the next Read on the same object.
    virtual const uint8_t* Read(uint32_t offset, uint32_t length) = 0;
};
