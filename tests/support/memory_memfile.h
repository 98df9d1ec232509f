#pragma once
// An archive file held in memory, for readers that take a CMemFile.
#include <cstdint>
#include <string>

#include "base/memfile.h"

class CMemoryMemFile : public CMemFile {
public:
    explicit CMemoryMemFile(std::string bytes) : bytes_(std::move(bytes)) {}
    uint32_t GetSize() override { return static_cast<uint32_t>(bytes_.size()); }
    const uint8_t* Read(uint32_t offset, uint32_t length) override {
        if (static_cast<uint64_t>(offset) + length > bytes_.size()) return nullptr;
        return reinterpret_cast<const uint8_t*>(bytes_.data()) + offset;
    }

private:
    std::string bytes_;
};
