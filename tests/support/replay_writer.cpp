/*
 * Builds a replay file in memory. A zeroed block up to kDataStart takes the text header, the
 * header block and the directory, and everything else is appended behind it. Append scrambles a
 * chunk with the date and time words and returns its offset, which PutDirectoryEntry writes back
 * into the fixed block. The packet records come last and run to the end.
 */
#include "support/replay_writer.h"

#include <algorithm>
#include <cstring>

#include "base/bytewriter.h"

namespace {
// The id is stored and also picks the slot: id 3 lies three entry sizes past kDirectoryAt. The
// slot must already exist, as the copy overwrites and does not grow the file.
void PutDirectoryEntry(std::vector<uint8_t>& file, int id, uint32_t length, uint32_t offset) {
    ByteWriter w;
    w.U16(static_cast<uint16_t>(id)).U32(length).U32(offset);
    const std::vector<uint8_t> bytes = w.Take();
    std::copy(bytes.begin(), bytes.end(), file.begin() + replay::kDirectoryAt + id * replay::kDirectoryEntrySize);
}

// Takes the bytes by value, so the caller's content stays unscrambled.
uint32_t Append(std::vector<uint8_t>& file, std::vector<uint8_t> bytes, const ReplayFileContent& content) {
    const uint32_t at = static_cast<uint32_t>(file.size());
    replay::Scramble(bytes, content.dateWord, content.timeWord);
    file.insert(file.end(), bytes.begin(), bytes.end());
    return at;
}
}  // namespace

std::vector<uint8_t> WriteReplayFile(const ReplayFileContent& content) {
    std::vector<uint8_t> file(replay::kDataStart, 0);
    const std::vector<uint8_t> text = replay::TextHeader();
    std::copy(text.begin(), text.end(), file.begin());
    ByteWriter header;
    header.U32(content.headerMagic).U32(content.dateWord).U32(content.timeWord);
    const std::vector<uint8_t> block = header.Take();
    std::copy(block.begin(), block.end(), file.begin() + replay::kHeaderBlockAt);

    for (const auto& [id, bytes] : content.chunks) {
        const uint32_t at = Append(file, bytes, content);
        PutDirectoryEntry(file, id, static_cast<uint32_t>(bytes.size()), at);
    }
    replay::Info info = content.info;
    // The count follows the records given, whatever content.info held.
    info.recordCount = static_cast<uint32_t>(content.records.size());
    if (content.writeInfo) {
        const std::vector<uint8_t> items = replay::WriteInfo(info);
        const uint32_t at = Append(file, items, content);
        PutDirectoryEntry(file, replay::kInfoChunk, static_cast<uint32_t>(items.size()), at);
    }
    // Marks where the first record's head begins, so it must come after the last chunk and before
    // any record.
    PutDirectoryEntry(file, replay::kRecordMarkChunk, 0, static_cast<uint32_t>(file.size()));
    for (const ReplayRecord& record : content.records) {
        ByteWriter head;
        // The head goes in unscrambled, only the payload passes through Append; its size has 16
        // bits, so 65535 bytes at most.
        head.U32(record.frames).U32(record.ms).U16(static_cast<uint16_t>(record.payload.size()));
        const std::vector<uint8_t> h = head.Take();
        file.insert(file.end(), h.begin(), h.end());
        Append(file, record.payload, content);
    }
    return file;
}

replay::Info ReplayInfo(int32_t serviceType, const std::string& name, const std::string& map, int32_t sex) {
    replay::Info info;
    info.serviceType = serviceType;
    info.sex = sex;
    std::strncpy(info.name, name.c_str(), sizeof info.name - 1);
    std::memcpy(info.mapItem, map.data(), std::min(map.size(), replay::kMapNameSize));
    info.mapType = 3;
    info.x = 150;
    info.y = 170;
    info.dir = 4;
    info.totalTime = 60000;
    std::fill(std::begin(info.options), std::end(info.options), uint8_t{1});
    return info;
}
