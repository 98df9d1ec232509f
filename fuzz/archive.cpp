// Opens fuzzed bytes as an archive and reads every entry it accepts. The
// bytes are opened twice: as they stand, and with their file table (the
// bytes after the table's two size fields) compressed here, so that changes
// to the table reach the table parser instead of breaking the inflation.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "base/memfile.h"
#include "base/pakdecode.h"
#include "base/pakformat.h"
#include "base/vpak.h"

namespace {

class CBytesFile : public CMemFile {
public:
    CBytesFile(const uint8_t* data, size_t size) : data_(data), size_(static_cast<uint32_t>(size)) {}
    uint32_t GetSize() override { return size_; }
    const uint8_t* Read(uint32_t offset, uint32_t length) override {
        if (static_cast<uint64_t>(offset) + length > size_) return nullptr;
        return data_ + offset;
    }

private:
    const uint8_t* data_;
    uint32_t size_;
};

void OpenArchive(const uint8_t* data, size_t size) {
    CBytesFile file(data, size);
    CVPak pak;
    if (!pak.Open(&file)) return;
    for (const CPakEntry& entry : pak.GetEntries()) {
        std::vector<uint8_t> out(static_cast<size_t>(entry.realSize) + 8);
        pak.ReadEntry(entry, out.data());
    }
}

uint32_t LittleEndianAt(const uint8_t* at) {
    return static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16) | static_cast<uint32_t>(at[3]) << 24;
}

void PutLittleEndian(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The input with the bytes after the table's size fields compressed and the
// size fields set to match; empty when the header names no table inside it.
std::vector<uint8_t> WithCompressedTable(const uint8_t* data, size_t size) {
    if (size < pakformat::kHeaderSize) return {};
    const uint64_t tableAt = uint64_t{LittleEndianAt(data + pakformat::kTableOffsetField)} + pakformat::kHeaderSize;
    if (tableAt + 8 > size) return {};
    const size_t plainAt = static_cast<size_t>(tableAt) + 8;
    const uLong plainSize = static_cast<uLong>(size - plainAt);
    uLongf packedSize = compressBound(plainSize);
    std::vector<uint8_t> file(plainAt + packedSize);
    std::memcpy(file.data(), data, plainAt);
    if (compress(file.data() + plainAt, &packedSize, data + plainAt, plainSize) != Z_OK) return {};
    file.resize(plainAt + packedSize);
    PutLittleEndian(file.data() + tableAt, static_cast<uint32_t>(packedSize));
    PutLittleEndian(file.data() + tableAt + 4, static_cast<uint32_t>(plainSize));
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OpenArchive(data, size);
    const std::vector<uint8_t> compressed = WithCompressedTable(data, size);
    if (!compressed.empty()) OpenArchive(compressed.data(), compressed.size());
    // The decoders on their own, over the whole input.
    std::vector<uint8_t> out(size);
    uint32_t len = 0;
    DecodeMixedBlocks(data, static_cast<uint32_t>(size), out.data(), &len, size ? data[0] % 12 : 1);
    DecodeLeadingBlocks(data, static_cast<uint32_t>(size), out.data(), &len);
    return 0;
}
