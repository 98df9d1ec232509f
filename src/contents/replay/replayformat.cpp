/*
 * Turns the recording's description into tagged items and back, builds the text header and
 * scrambles blocks. Each item is a 16-bit tag, a 32-bit length and the payload, so a reader can
 * step over tags it does not know. WriteInfo and ReadInfo work on plain bytes; the caller applies
 * Scramble after the one and before the other.
 */
#include "contents/replay/replayformat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/bytereader.h"
#include "base/bytewriter.h"

namespace replay {

namespace {
// The scrambling's constants: writer and reader share them.
constexpr int kMultiplierShift = 8;
constexpr int kStartShift = 16;
constexpr uint32_t kCounterStart = 0x2F;

// Consumes the whole item whatever the field's size, so the reader stands at the next tag
// afterwards. An item shorter than the field overwrites only the field's first bytes.
void ReadInto(ByteReader& r, uint32_t length, void* field, size_t size) {
    const size_t n = std::min<size_t>(length, size);
    r.Bytes(field, n);
    r.Skip(length - n);
}

void Item(ByteWriter& w, uint16_t tag, const void* payload, uint32_t length) {
    w.U16(tag).U32(length).Bytes(payload, length);
}

template <typename T>
void Item(ByteWriter& w, uint16_t tag, const T& value) {
    Item(w, tag, &value, sizeof value);
}
}  // namespace

// XOR with the same key sequence undoes itself. With start 2 and multiplier 3 the first word is
// XORed with (2 + 47) * 3 = 147 and the second with 150. The key depends on a word's place in the
// block, so a block must be unscrambled from its own beginning. Two zero words give multiplier 0
// and leave the bytes unchanged.
void Scramble(std::span<uint8_t> block, uint32_t dateWord, uint32_t timeWord) {
    const uint32_t multiplier = timeWord >> kMultiplierShift;
    const uint32_t start = dateWord >> kStartShift;
    uint32_t counter = kCounterStart;
    for (size_t at = 0; at + 4 <= block.size(); at += 4, ++counter) {
        uint32_t word;
        std::memcpy(&word, block.data() + at, 4);
        word ^= (start + counter) * multiplier;
        std::memcpy(block.data() + at, &word, 4);
    }
}

// Each item has a fixed size, so the result is 254 bytes for any values. The replay manager relies
// on this when it rewrites the chunk in place.
std::vector<uint8_t> WriteInfo(const Info& info) {
    ByteWriter w;
    Item(w, kTagBegin, nullptr, 0);
    Item(w, kTagServerType, info.serverType);
    Item(w, kTagServiceType, info.serviceType);
    Item(w, kTagSex, info.sex);
    Item(w, kTagName, info.name, kNameSize);
    Item(w, kTagMap, info.mapItem, kMapItemSize);
    Item(w, kTagMapType, info.mapType);
    Item(w, kTagX, info.x);
    Item(w, kTagY, info.y);
    Item(w, kTagDir, info.dir);
    Item(w, kTagTotalTime, info.totalTime);
    Item(w, kTagRecordCount, info.recordCount);
    Item(w, kTagEndOffset, info.endOffset);
    Item(w, kTagOptions, info.options, kOptionCount);
    Item(w, kTagMagic, info.magicCopy);
    Item(w, kTagEnd, nullptr, 0);
    return w.Take();
}

bool ReadInfo(std::span<const uint8_t> bytes, Info* info) {
    ByteReader r(bytes);
    if (bytes.empty() || r.U16() != kTagBegin) return false;
    r.Skip(r.U32());
    while (r.Ok() && r.Remaining() >= 6) {
        const uint16_t tag = r.U16();
        const uint32_t length = r.U32();
        if (tag == kTagEnd) break;
        // A cut item ends the parse without failing it: fields read so far stay, and the others
        // keep what the caller had put in info.
        if (!r.CanRead(length)) break;
        switch (tag) {
            case kTagServerType: ReadInto(r, length, &info->serverType, 4); break;
            case kTagServiceType: ReadInto(r, length, &info->serviceType, 4); break;
            case kTagSex: ReadInto(r, length, &info->sex, 4); break;
            case kTagName: ReadInto(r, length, info->name, kNameSize); break;
            case kTagMap: ReadInto(r, length, info->mapItem, kMapItemSize); break;
            case kTagMapType: ReadInto(r, length, &info->mapType, 4); break;
            case kTagX: ReadInto(r, length, &info->x, 4); break;
            case kTagY: ReadInto(r, length, &info->y, 4); break;
            case kTagDir: ReadInto(r, length, &info->dir, 4); break;
            case kTagTotalTime: ReadInto(r, length, &info->totalTime, 4); break;
            case kTagRecordCount: ReadInto(r, length, &info->recordCount, 4); break;
            case kTagEndOffset: ReadInto(r, length, &info->endOffset, 4); break;
            case kTagOptions: ReadInto(r, length, info->options, kOptionCount); break;
            case kTagMagic: ReadInto(r, length, &info->magicCopy, 4); break;
            default: r.Skip(length); break;
        }
    }
    // Names are read as texts: a full field still ends inside it.
    info->name[kNameSize - 1] = 0;
    return true;
}

std::vector<uint8_t> TextHeader() {
    std::vector<uint8_t> header(kTextHeaderSize, 0);
    char text[kTextHeaderSize];
    // "※" is the two-byte mark of the Korean code page.
    const int n = std::snprintf(text, sizeof text, "<< Tervalon Replay File Version 0.%02u >>\r\n \xA1\xD8 Do not modify file! ",
                                kVersion);
    // The text takes 65 bytes, and the zeros up to the line end at 95 come from the vector's fill.
    std::memcpy(header.data(), text, static_cast<size_t>(std::min<int>(n, 94)));
    header[95] = '\r';
    header[96] = '\n';
    return header;
}

}  // namespace replay
