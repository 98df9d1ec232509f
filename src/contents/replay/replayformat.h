#pragma once
// The layout of a replay file (".qrf" in the "Replay" folder): a text header,
// a 12-byte header block, a directory of 25 chunks and then the chunks and
// packet records. Chunk data and record payloads are scrambled with values
// taken from the header block; the same routine scrambles and unscrambles.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace replay {

constexpr uint32_t kVersion = 5;
constexpr size_t kTextHeaderSize = 100;
constexpr size_t kHeaderBlockAt = 100;
constexpr size_t kDirectoryAt = 112;
constexpr int kChunkCount = 25;
constexpr size_t kDirectoryEntrySize = 10;
constexpr size_t kDataStart = 362;
constexpr size_t kRecordHeadSize = 10;
constexpr size_t kNameSize = 64;
constexpr size_t kMapItemSize = 20;
constexpr size_t kMapNameSize = 16;
constexpr size_t kOptionCount = 30;

// The version byte, then "TEV" reversed; the periodic saves' variant has each
// letter lowered by one.
constexpr uint32_t kMagic = kVersion | ('V' << 8) | ('E' << 16) | (uint32_t{'T'} << 24);
constexpr uint32_t kSavedMagic = kVersion | (('V' - 1) << 8) | (('E' - 1) << 16) | (uint32_t{'T' - 1} << 24);

// Tags of the info chunk's items.
enum InfoTag : uint16_t {
    kTagBegin = 950,
    kTagEnd = 951,
    kTagMagic = 960,
    kTagServerType = 961,
    kTagServiceType = 962,
    kTagSex = 963,
    kTagName = 964,
    kTagMap = 965,
    kTagMapType = 966,
    kTagX = 967,
    kTagY = 968,
    kTagDir = 969,
    kTagTotalTime = 970,
    kTagRecordCount = 971,
    kTagEndOffset = 972,
    kTagOptions = 973,
};

constexpr int kInfoChunk = 2;
constexpr int kRecordMarkChunk = 1;
// The navigation's state at the start of a recording.
constexpr int kNavigationChunk = 23;
// How a chunk is written: its bytes scrambled as data.
constexpr int32_t kChunkData = 14;

struct DirectoryEntry {
    uint16_t id = 0;
    uint32_t length = 0;
    uint32_t offset = 0;
};

// The info chunk's items.
struct Info {
    uint32_t magic = kMagic;
    uint32_t dateWord = 0;
    uint32_t timeWord = 0;
    int32_t serverType = 0;
    int32_t serviceType = 0;
    int32_t sex = 0;
    char name[kNameSize] = {};
    uint8_t mapItem[kMapItemSize] = {};  // map name (16 bytes) and the value kept after it
    int32_t mapType = 0;
    int32_t x = 0, y = 0, dir = 0;
    uint32_t totalTime = 0;
    uint32_t recordCount = 0;
    uint32_t endOffset = 0;
    uint8_t options[kOptionCount] = {};
    uint32_t magicCopy = kMagic;
};

// Scrambles (or unscrambles) whole 32-bit words in place; the last
// length mod 4 bytes stay as they are.
void Scramble(std::span<uint8_t> block, uint32_t dateWord, uint32_t timeWord);

// The info chunk's bytes (unscrambled), items in the file's order.
std::vector<uint8_t> WriteInfo(const Info& info);
// Parses an unscrambled info chunk; false when it is empty or does not start
// with the begin item. Items longer than their field fill the field only.
bool ReadInfo(std::span<const uint8_t> bytes, Info* info);

// The 100-byte text header.
std::vector<uint8_t> TextHeader();

}  // namespace replay
