#include "base/vpak.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/bytereader.h"
#include "base/memfile.h"
#include "base/pakdecode.h"
#include "base/pakformat.h"

namespace {

using namespace pakformat;

// zlib cannot inflate more than about 1032 bytes from one input byte; a size
// claiming more is damage, and must not decide how much memory is taken.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kInflateSlack = 64;

bool InflatedSizePlausible(uint64_t compressed, uint64_t inflated) {
    return inflated <= compressed * kMaxInflateRatio + kInflateSlack;
}

// Whether an entry's stored bytes lie inside a file of this size.
bool EntryInFile(const CPakEntry& e, uint64_t fileSize) {
    return static_cast<uint64_t>(e.offset) + kHeaderSize + e.alignedSize <= fileSize;
}

uint8_t SwapNibbles(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }

// Reads the five number fields shared by both table layouts.
void ReadSizes(ByteReader& r, CPakEntry& e, bool layout1) {
    if (layout1) {
        const uint32_t storedCompressed = r.U32();
        const uint32_t storedAligned = r.U32();
        e.realSize = r.U32();
        e.compressedSize = storedCompressed - e.realSize - kV1CompressedSizeAddend;
        e.alignedSize = storedAligned - kV1AlignedSizeAddend;
    } else {
        e.compressedSize = r.U32();
        e.alignedSize = r.U32();
        e.realSize = r.U32();
    }
    e.flags = r.U8();
    e.offset = r.U32();
}

}  // namespace

void CVPak::Reset() {
    m_version = 0;
    m_entryCount = 0;
    m_tableOffset = 0;
    m_tableSize = 0;
    m_entries.clear();
    m_largestEntry = 0;
    m_work.clear();  // its capacity is kept
    m_file = nullptr;
}

bool CVPak::Open(CMemFile* file) {
    if (!file) return false;
    m_file = file;
    const uint8_t* header = file->Read(0, kHeaderSize);
    if (!header || std::memcmp(header, kSignature, sizeof(kSignature)) != 0) return false;
    ByteReader r(header, kHeaderSize);
    r.Seek(kTableOffsetField);
    const uint32_t tableField = r.U32();
    const uint32_t countBase = r.U32();
    const uint32_t countEnd = r.U32();
    m_version = r.U32();
    m_entryCount = countEnd - countBase - kCountBias;
    m_tableOffset = tableField + kHeaderSize;

    bool ok = false;
    // A table offset that wraps or lies past the end cannot hold a table.
    if (static_cast<uint64_t>(tableField) + kHeaderSize <= file->GetSize()) {
        const uint32_t layout = (m_version >> 8) & 0xFF;
        if (layout == 1)
            ok = ReadTableV1();
        else if (layout == 2)
            ok = ReadTableV2();
    }
    if (!ok) {
        Reset();
        return false;
    }
    return true;
}

bool CVPak::ReadTableV2() {
    const uint8_t* sizes = m_file->Read(m_tableOffset, 8);
    if (!sizes) return false;
    ByteReader head(sizes, 8);
    const uint32_t packedSize = head.U32();
    const uint32_t tableSize = head.U32();
    m_tableSize = packedSize + 8;
    if (static_cast<uint64_t>(m_tableOffset) + 8 + packedSize > m_file->GetSize()) return false;
    if (!InflatedSizePlausible(packedSize, tableSize)) return false;
    const uint8_t* packed = m_file->Read(m_tableOffset + 8, packedSize);
    if (!packed) return false;

    std::vector<uint8_t> table(static_cast<size_t>(tableSize) + 8, 0);
    uLongf tableLen = static_cast<uLongf>(table.size());
    if (uncompress(table.data(), &tableLen, packed, packedSize) != Z_OK) return false;

    ByteReader r(table.data(), tableLen);
    // The smallest record: an empty name's zero byte and 17 bytes of fields.
    if (!r.HasRoomFor(m_entryCount, 18)) return false;
    std::vector<CPakEntry> entries;
    entries.reserve(m_entryCount);
    for (uint32_t i = 0; i < m_entryCount; ++i) {
        CPakEntry e;
        std::string name = r.CString();
        ReadSizes(r, e, false);
        if (r.Failed()) return false;
        // The archive is checked whole: an entry whose bytes lie outside the
        // file is a cut or damaged archive, not one missing file.
        if (!EntryInFile(e, m_file->GetSize())) return false;
        // A name the key cannot hold whole would answer for another name.
        if (!CHashedName::Fits(name)) continue;
        e.name.Set(name);
        if (IsEntrySound(e)) entries.push_back(e);
    }
    FinishTable(std::move(entries));
    return true;
}

bool CVPak::ReadTableV1() {
    if (m_version < 0x100 || m_version > 0x103) return false;
    m_tableSize = m_file->GetSize() - m_tableOffset;
    const uint8_t* table = m_file->Read(m_tableOffset, m_tableSize);
    if (!table) return false;
    ByteReader r(table, m_tableSize);
    // The smallest record: the length field and 17 bytes of fields.
    if (!r.HasRoomFor(m_entryCount, 21)) return false;
    std::vector<CPakEntry> entries;
    entries.reserve(m_entryCount);
    std::vector<uint8_t> field, decoded;
    for (uint32_t i = 0; i < m_entryCount; ++i) {
        const uint32_t fieldLen = r.U32();
        auto bytes = r.Span(fieldLen);
        CPakEntry e;
        ReadSizes(r, e, true);
        if (r.Failed()) return false;

        std::string name;
        if (m_version == 0x100) {
            for (uint8_t b : bytes) {
                const uint8_t c = SwapNibbles(b);
                if (c == 0) break;
                name.push_back(static_cast<char>(c));
            }
        } else {
            // Two bytes, the encoded name, four bytes.
            if (fieldLen < 6) return false;
            field.assign(bytes.begin() + 2, bytes.end() - 4);
            for (uint8_t& b : field) b = SwapNibbles(b);
            decoded.assign(field.size(), 0);
            uint32_t decodedLen = 0;
            DecodeMixedBlocks(field.data(), static_cast<uint32_t>(field.size()), decoded.data(), &decodedLen, 1);
            auto end = std::find(decoded.begin(), decoded.end(), uint8_t{0});
            name.assign(decoded.begin(), end);
        }
        if (!EntryInFile(e, m_file->GetSize())) return false;
        if (!CHashedName::Fits(name)) continue;
        e.name.Set(name);
        e.flags |= UsesLeadingBlocks(name) ? kFlagLeadingBlocks : kFlagMixed;
        if (IsEntrySound(e)) entries.push_back(e);
    }
    FinishTable(std::move(entries));
    return true;
}

void CVPak::FinishTable(std::vector<CPakEntry>&& entries) {
    // Entries are large (each holds its whole name): sort small keys of hash
    // and place, touching the names only on equal hashes, and move each entry
    // once. Of two entries with one name the earlier in the table comes first,
    // so it is the one found.
    struct Key {
        uint32_t hash;
        uint32_t index;
    };
    std::vector<Key> keys(entries.size());
    for (uint32_t i = 0; i < keys.size(); ++i) keys[i] = {entries[i].name.GetHash(), i};
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.hash != b.hash) return a.hash < b.hash;
        const int c = std::strcmp(entries[a.index].name.GetText(), entries[b.index].name.GetText());
        return c != 0 ? c < 0 : a.index < b.index;
    });
    // Put the entries in key order in place, one cycle of the permutation at a
    // time: position j takes the entry at keys[j].index.
    std::vector<bool> placed(entries.size(), false);
    for (uint32_t start = 0; start < keys.size(); ++start) {
        if (placed[start]) continue;
        CPakEntry held = entries[start];
        uint32_t j = start;
        while (keys[j].index != start) {
            entries[j] = entries[keys[j].index];
            placed[j] = true;
            j = keys[j].index;
        }
        entries[j] = held;
        placed[j] = true;
    }
    uint32_t largest = 0;
    for (const CPakEntry& e : entries) largest = std::max(largest, e.alignedSize);
    m_entries = std::move(entries);
    m_largestEntry = largest;
    m_work.resize(largest);
}

bool CVPak::IsEntrySound(const CPakEntry& e) const {
    if (!m_file) return false;
    if (!EntryInFile(e, m_file->GetSize())) return false;
    if (e.compressedSize > e.alignedSize) return false;
    const bool decoded = (e.flags & (kFlagMixed | kFlagLeadingBlocks)) != 0;
    // Decoding works on whole blocks only.
    if (decoded && e.alignedSize % kBlockSize != 0) return false;
    const uint32_t inputLen = decoded ? e.alignedSize : e.compressedSize;
    if (e.flags & kFlagCompressed) return InflatedSizePlausible(inputLen, e.realSize);
    return e.realSize <= inputLen;
}

bool CVPak::FindEntry(const CHashedName& name, CPakEntry* entryOut) const {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                               [](const CPakEntry& e, const CHashedName& n) { return e.name < n; });
    if (it == m_entries.end() || !(it->name == name)) return false;
    if (entryOut) *entryOut = *it;
    return true;
}

bool CVPak::ReadEntry(const CPakEntry& entry, uint8_t* dst) {
    std::lock_guard<std::mutex> guard(m_lock);
    const bool decoded = (entry.flags & (kFlagMixed | kFlagLeadingBlocks)) != 0;
    if (!dst || !IsEntrySound(entry) || (decoded && entry.alignedSize > m_work.size())) return false;
    const uint8_t* stored = m_file->Read(entry.offset + kHeaderSize, entry.alignedSize);
    if (!stored) return false;

    const uint8_t* input = stored;
    uint32_t inputLen = entry.compressedSize;
    if (entry.flags & kFlagMixed) {
        DecodeMixedBlocks(stored, entry.alignedSize, m_work.data(), &inputLen, DecimalDigits(entry.compressedSize));
        input = m_work.data();
    } else if (entry.flags & kFlagLeadingBlocks) {
        DecodeLeadingBlocks(stored, entry.alignedSize, m_work.data(), &inputLen);
        input = m_work.data();
    }

    if (entry.flags & kFlagCompressed) {
        // A stream that does not inflate to the real size is a failed read,
        // not garbage handed out as the file: the file manager then tries the
        // next archive and the disk.
        uLongf outLen = entry.realSize;
        const int result = uncompress(dst, &outLen, input, inputLen);
        return result == Z_OK && outLen == entry.realSize;
    }
    if (entry.realSize) std::memcpy(dst, input, entry.realSize);
    return true;
}
