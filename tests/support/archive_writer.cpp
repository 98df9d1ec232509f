/*
 * Builds an archive in memory from the added entries. Build first compresses, pads and encodes
 * each entry, then joins the results to learn their offsets, then writes the table, and last puts
 * header, body and table together. Versions 0x1nn get a plain table with disguised names and
 * sizes; the others get plain names in a deflated table. Values stated for a test replace the true
 * ones in the table or header, while the stored bytes stay intact.
 */
#include "support/archive_writer.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

#include "base/bytewriter.h"
#include "base/pakdecode.h"
#include "base/pakformat.h"

using namespace pakformat;

namespace {

uint8_t SwapNibbles(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }

// Fills up with zeros to whole blocks: with blocks of 8, 13 bytes become 16, while 16 and 0 stay
// as they are.
std::string PadToBlocks(std::string s) {
    s.resize((s.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
    return s;
}

// An entry ready for the body. Its compressed size is the one before padding, so it can be smaller
// than bytes.
struct Stored {
    std::string bytes;  // aligned size of them
    uint32_t compressed = 0;
    uint32_t real = 0;
    uint8_t flags = 0;  // as written in the table
};

}  // namespace

// The length goes in as the room available and comes back as the size used, hence the second
// resize.
std::string Deflate(const std::string& bytes) {
    uLongf len = compressBound(bytes.size());
    std::string out(len, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(bytes.data()),
                 bytes.size()) != Z_OK)
        throw std::runtime_error("compress failed");
    out.resize(len);
    return out;
}

// Blocks must be visited in order from the first, as one counter is handed from call to call. A
// tail shorter than a block stays plain, so callers pad first.
std::string EncodeMixedBlocks(const std::string& plain, int32_t digits) {
    std::string out = plain;
    const uint32_t cycle = MixedCycle(digits);
    uint32_t counter = 0;
    for (uint32_t i = 0; (i + 1) * kBlockSize <= plain.size(); ++i) {
        auto* in = reinterpret_cast<const uint8_t*>(plain.data()) + i * 8;
        auto* o = reinterpret_cast<uint8_t*>(out.data()) + i * 8;
        switch (MixedBlockOp(i, cycle, counter)) {
            case BlockOp::Round: DesRoundDecode(in, o); break;  // the round is its own inverse
            // The output began as a copy of the input, so there is nothing to do.
            case BlockOp::Copy: break;
            case BlockOp::Shuffle: ShuffleBlock(in, o); break;
        }
    }
    return out;
}

std::string EncodeLeadingBlocks(const std::string& plain) {
    std::string out = plain;
    for (uint32_t i = 0; i < kLeadingBlocks && (i + 1) * kBlockSize <= plain.size(); ++i)
        DesRoundDecode(reinterpret_cast<const uint8_t*>(plain.data()) + i * 8,
                       reinterpret_cast<uint8_t*>(out.data()) + i * 8);
    return out;
}

// The version's second byte picks the layout: 0x102 gives 1, where the name decides the encoding
// bit, and 0x200 gives 2, where the flags stand as given.
uint8_t ArchiveWriter::EffectiveFlags(const ArchiveEntryContent& entry) const {
    if (((version_ >> 8) & 0xFF) != 1) return entry.flags;
    return static_cast<uint8_t>(entry.flags | (UsesLeadingBlocks(entry.name) ? kFlagLeadingBlocks : kFlagMixed));
}

std::string ArchiveWriter::Build() const {
    const bool layout1 = ((version_ >> 8) & 0xFF) == 1;
    std::vector<Stored> stored;
    stored.reserve(entries_.size());
    for (const ArchiveEntryContent& entry : entries_) {
        const uint8_t flags = EffectiveFlags(entry);
        Stored s;
        // Layout 1 leaves the encoding bits out of the table, as the reader takes them from the
        // name.
        s.flags = layout1 ? static_cast<uint8_t>(entry.flags & ~(kFlagMixed | kFlagLeadingBlocks)) : entry.flags;
        s.real = static_cast<uint32_t>(entry.data.size());
        std::string payload = (flags & kFlagCompressed) ? Deflate(entry.data) : entry.data;
        // Taken before padding, because this size goes into the table and its digit count also
        // steers the mixed encoding.
        s.compressed = static_cast<uint32_t>(payload.size());
        std::string padded = PadToBlocks(payload);
        if (flags & kFlagMixed)
            padded = EncodeMixedBlocks(padded, DecimalDigits(s.compressed));
        else if (flags & kFlagLeadingBlocks)
            padded = EncodeLeadingBlocks(padded);
        s.bytes = std::move(padded);
        stored.push_back(std::move(s));
    }

    std::string body;
    std::vector<uint32_t> offsets;
    for (const Stored& s : stored) {
        // Offsets count from the start of the body, not of the file.
        offsets.push_back(static_cast<uint32_t>(body.size()));
        body += s.bytes;
    }

    ByteWriter table;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Stored& s = stored[i];
        const std::string& name = entries_[i].name;
        const ArchiveEntryContent& entry = entries_[i];
        // Zero is a stated value too; only a negative one falls back to the true value.
        auto stated = [](int64_t given, uint32_t actual) {
            return given < 0 ? actual : static_cast<uint32_t>(given);
        };
        const uint32_t aligned = stated(entry.statedAligned, static_cast<uint32_t>(s.bytes.size()));
        const uint32_t compressed = stated(entry.statedCompressed, s.compressed);
        const uint32_t real = stated(entry.statedReal, s.real);
        const uint32_t offset = stated(entry.statedOffset, offsets[i]);
        if (layout1) {
            std::string field;
            if (version_ == 0x100) {
                for (char c : name) field.push_back(static_cast<char>(SwapNibbles(static_cast<uint8_t>(c))));
                field.push_back('\0');
            } else {
                // The terminator is padded and encoded with the name, and the nibbles are swapped
                // last. With 8-byte blocks a name of 9 letters makes 16 encoded bytes and a field
                // of 22 with the bytes around it.
                std::string encoded = EncodeMixedBlocks(PadToBlocks(name + '\0'), 1);
                for (char& c : encoded) c = static_cast<char>(SwapNibbles(static_cast<uint8_t>(c)));
                field = std::string("\x11\x22", 2) + encoded + std::string("\x33\x44\x55\x66", 4);
            }
            table.U32(static_cast<uint32_t>(field.size()));
            table.Bytes(field.data(), field.size());
            // The compressed size is found again by subtracting the addend and the real size,
            // which stands two values later.
            table.U32(compressed + real + kV1CompressedSizeAddend);
            table.U32(aligned + kV1AlignedSizeAddend);
            table.U32(real);
        } else {
            table.Bytes(name.data(), name.size());
            table.U8(0);
            table.U32(compressed);
            table.U32(aligned);
            table.U32(real);
        }
        table.U8(s.flags);
        table.U32(offset);
    }

    ByteWriter out;
    out.Bytes(kSignature, sizeof(kSignature));
    for (int i = 0; i < 14; ++i) out.U8(0xA5);
    const uint32_t count = hasStatedCount_ ? statedCount_ : static_cast<uint32_t>(entries_.size());
    // The table follows the body directly, so the body's size is also the table's offset from the
    // body's start.
    out.U32(hasTableField_ ? tableField_ : static_cast<uint32_t>(body.size()));
    out.U32(countBase_);
    // The count is the difference of two fields less the bias: with base 0x1000 and 3 entries they
    // hold 0x1000 and 0x1003 plus the bias.
    out.U32(countBase_ + count + kCountBias);
    out.U32(version_);
    out.Bytes(body.data(), body.size());
    const std::string raw = table.Str();
    if (layout1) {
        out.Bytes(raw.data(), raw.size());
    } else {
        std::string packed = Deflate(raw);
        // Both sizes go ahead of the deflated table: packed, then unpacked.
        out.U32(static_cast<uint32_t>(packed.size()));
        out.U32(static_cast<uint32_t>(raw.size()));
        out.Bytes(packed.data(), packed.size());
    }
    return out.Str();
}

void ArchiveWriter::WriteTo(const std::string& path) const {
    std::string bytes = Build();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened also ends here, since writing to a failed stream leaves it
    // failed.
    if (!f) throw std::runtime_error("cannot write " + path);
}
