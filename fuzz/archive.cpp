// Opens fuzzed bytes as an archive and reads every entry it accepts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/memfile.h"
#include "base/pakdecode.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBytesFile file(data, size);
    CVPak pak;
    if (pak.Open(&file)) {
        for (const CPakEntry& entry : pak.GetEntries()) {
            std::vector<uint8_t> out(static_cast<size_t>(entry.realSize) + 8);
            pak.ReadEntry(entry, out.data());
        }
    }
    // The decoders on their own, over the whole input.
    std::vector<uint8_t> out(size);
    uint32_t len = 0;
    DecodeMixedBlocks(data, static_cast<uint32_t>(size), out.data(), &len, size ? data[0] % 12 : 1);
    DecodeLeadingBlocks(data, static_cast<uint32_t>(size), out.data(), &len);
    return 0;
}
