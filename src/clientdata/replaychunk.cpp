/*
 * Builds and walks chunks of tagged blocks. The writer puts down the begin block when constructed,
 * each setter appends through Payload, and Finish closes the chunk. Reading goes through
 * WalkReplayBlocks, which cuts the buffer into blocks and passes them to a callback;
 * WalkReplayChunk adds the framing checks and the byte count.
 */
#include "clientdata/replaychunk.h"

#include <algorithm>
#include <cstring>

#include "base/bytereader.h"
#include "base/bytewriter.h"

namespace {

// Two bytes of tag and four of length, so a block without payload still takes 6 bytes.
constexpr size_t kReplayBlockHead = 6;

// Bytes the payload doesn't cover keep their old content and no sign is extended: a single byte
// 0xFF read into an int32_t holding 0 gives 255, not -1.
template <typename T>
void CopyReplayNumber(std::span<const uint8_t> payload, T& value) {
    if (payload.size() > sizeof(T)) return;
    std::memcpy(&value, payload.data(), payload.size());
}

}  // namespace

void AppendReplayBlock(std::vector<uint8_t>& out, uint16_t tag, std::span<const uint8_t> payload) {
    ByteWriter writer;
    writer.U16(tag).U32(static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), writer.Data().begin(), writer.Data().end());
    out.insert(out.end(), payload.begin(), payload.end());
}

ReplayChunkWriter::ReplayChunkWriter(uint16_t beginTag) : m_beginTag(beginTag) {
    AppendReplayBlock(m_bytes, beginTag, {});
}

ReplayChunkWriter& ReplayChunkWriter::Int(uint16_t tag, int32_t value) {
    return Payload(tag, {reinterpret_cast<const uint8_t*>(&value), sizeof value});
}
ReplayChunkWriter& ReplayChunkWriter::Int64(uint16_t tag, int64_t value) {
    return Payload(tag, {reinterpret_cast<const uint8_t*>(&value), sizeof value});
}
ReplayChunkWriter& ReplayChunkWriter::Flag(uint16_t tag, uint8_t value) { return Payload(tag, {&value, 1}); }
ReplayChunkWriter& ReplayChunkWriter::Text(uint16_t tag, const std::string& text) {
    return Payload(tag, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}
// A text of `width` bytes or more is cut and fills the field without a terminating zero.
ReplayChunkWriter& ReplayChunkWriter::FixedText(uint16_t tag, const std::string& text, size_t width) {
    std::vector<uint8_t> field(width, 0);
    std::memcpy(field.data(), text.data(), std::min(text.size(), width));
    return Payload(tag, field);
}
ReplayChunkWriter& ReplayChunkWriter::Payload(uint16_t tag, std::span<const uint8_t> payload) {
    AppendReplayBlock(m_bytes, tag, payload);
    return *this;
}
// Moves the buffer out, so call it once and last; a block added afterwards would have no begin
// block before it.
std::vector<uint8_t> ReplayChunkWriter::Finish() {
    AppendReplayBlock(m_bytes, static_cast<uint16_t>(m_beginTag + 1), {});
    return std::move(m_bytes);
}

void ReplayBlock::Into(int32_t& value) const { CopyReplayNumber(payload, value); }
void ReplayBlock::Into(uint32_t& value) const { CopyReplayNumber(payload, value); }
void ReplayBlock::Into(int64_t& value) const { CopyReplayNumber(payload, value); }
void ReplayBlock::Into(uint8_t& value) const { CopyReplayNumber(payload, value); }
void ReplayBlock::Into(int16_t& value) const { CopyReplayNumber(payload, value); }

// For the bytes "ab", zero, "cd", a limit of 24 gives "ab" and a limit of 1 gives "a".
std::string ReplayBlock::Text(size_t limit) const {
    const size_t length = std::min(payload.size(), limit);
    const auto* begin = reinterpret_cast<const char*>(payload.data());
    return std::string(begin, strnlen(begin, length));
}

std::string ReplayBlock::WholeText(size_t limit) const {
    return std::string(reinterpret_cast<const char*>(payload.data()), std::min(payload.size(), limit));
}

void WalkReplayBlocks(std::span<const uint8_t> payload, const std::function<bool(const ReplayBlock&)>& visit) {
    ByteReader reader(payload);
    while (reader.Remaining() >= kReplayBlockHead) {
        ReplayBlock block;
        block.tag = reader.U16();
        const int32_t length = reader.I32();
        // The sign is tested before the cast, and the length is compared with what is left after
        // the head, so a payload never reaches past the buffer.
        if (length < 0 || static_cast<size_t>(length) > reader.Remaining()) return;
        block.payload = reader.Span(static_cast<size_t>(length));
        if (!visit(block)) return;
    }
}

int32_t WalkReplayChunk(std::span<const uint8_t> chunk, uint16_t beginTag,
                        const std::function<void(const ReplayBlock&)>& visit, uint16_t otherEndTag) {
    if (chunk.size() < kReplayBlockHead) return -1;
    ByteReader head(chunk);
    if (head.U16() != beginTag) return -1;
    const uint16_t endTag = static_cast<uint16_t>(beginTag + 1);
    size_t consumed = kReplayBlockHead;
    WalkReplayBlocks(chunk.subspan(kReplayBlockHead), [&](const ReplayBlock& block) {
        // Counted before the end test so that the end block is included: begin, one Int block and
        // end give 6 + 10 + 6 = 22.
        consumed += kReplayBlockHead + block.payload.size();
        if (block.tag == endTag || (otherEndTag != 0 && block.tag == otherEndTag)) return false;
        visit(block);
        return true;
    });
    return static_cast<int32_t>(consumed);
}
