#pragma once
// Builds packed archives (".vrf") of every layout and entry kind the reader
// accepts, with the format constants the reader uses (base/pakformat.h).
#include <cstdint>
#include <string>
#include <vector>

// One entry to write: its name, its bytes and how they are stored.
struct ArchiveEntryContent {
    std::string name;
    std::string data;
    // Bit 0 compresses; bits 1 (mixed) and 2 (leading blocks) encode. In
    // layout 1 the encoding follows the name's extension whatever is given.
    uint8_t flags = 1;
    // Damage for tests: values written to the table instead of the true ones
    // (negative: the true value).
    int64_t statedOffset = -1;
    int64_t statedAligned = -1;
    int64_t statedCompressed = -1;
    int64_t statedReal = -1;
};

class ArchiveWriter {
public:
    // 0x100 to 0x103: layout 1; 0x2nn: layout 2.
    explicit ArchiveWriter(uint32_t version = 0x200) : version_(version) {}

    void Add(const std::string& name, const std::string& data, uint8_t flags = 1) {
        entries_.push_back({name, data, flags});
    }
    void Add(const ArchiveEntryContent& entry) { entries_.push_back(entry); }

    // Damage for tests: a different count in the header (entries stated
    // beyond those written), or a table offset of one's own.
    void SetCountBase(uint32_t base) { countBase_ = base; }
    void SetStatedCount(uint32_t count) { statedCount_ = count; hasStatedCount_ = true; }
    void SetTableOffsetField(uint32_t field) { tableField_ = field; hasTableField_ = true; }

    std::string Build() const;
    // Builds and writes the archive to a file (folders must exist).
    void WriteTo(const std::string& path) const;

    // The flags the reader ends up with for an entry (layout 1 adds the
    // encoding bit of the name's extension).
    uint8_t EffectiveFlags(const ArchiveEntryContent& entry) const;

private:
    uint32_t version_;
    uint32_t countBase_ = 0x1000;
    uint32_t statedCount_ = 0;
    bool hasStatedCount_ = false;
    uint32_t tableField_ = 0;
    bool hasTableField_ = false;
    std::vector<ArchiveEntryContent> entries_;
};

// The inverse of the reader's decoding (used to encode entry bytes).
std::string EncodeMixedBlocks(const std::string& plain, int32_t digits);
std::string EncodeLeadingBlocks(const std::string& plain);
// zlib's compress of the bytes.
std::string Deflate(const std::string& bytes);
