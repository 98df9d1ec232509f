#pragma once
// The tagged blocks of the replay start-state chunks: a 16-bit tag, a 32-bit
// length and the payload, little-endian and packed. A chunk opens with its
// begin tag and closes with begin + 1, both of length 0.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class ReplayChunkWriter {
public:
    explicit ReplayChunkWriter(uint16_t beginTag);
    ReplayChunkWriter& Int(uint16_t tag, int32_t value);
    ReplayChunkWriter& Int64(uint16_t tag, int64_t value);
    ReplayChunkWriter& Flag(uint16_t tag, uint8_t value);
    ReplayChunkWriter& Text(uint16_t tag, const std::string& text);
    // A text in a zero-padded field of `width` bytes.
    ReplayChunkWriter& FixedText(uint16_t tag, const std::string& text, size_t width);
    ReplayChunkWriter& Payload(uint16_t tag, std::span<const uint8_t> payload);
    // Adds the end block and hands the chunk out.
    std::vector<uint8_t> Finish();

private:
    uint16_t m_beginTag;
    std::vector<uint8_t> m_bytes;
};

// One block as a walk meets it.
struct ReplayBlock {
    uint16_t tag = 0;
    std::span<const uint8_t> payload;

    // A number block into its value: a shorter payload fills the value's low
    // bytes, a longer one is skipped (the value stays).
    void Into(int32_t& value) const;
    void Into(uint32_t& value) const;
    void Into(int64_t& value) const;
    void Into(uint8_t& value) const;
    void Into(int16_t& value) const;
    // A text block taken into a field of `limit` bytes: it ends at the first
    // zero byte.
    std::string Text(size_t limit) const;
    // A text block as its payload stands (zero bytes and all), at most
    // `limit` bytes.
    std::string WholeText(size_t limit) const;
};

// Appends one block.
void AppendReplayBlock(std::vector<uint8_t>& out, uint16_t tag, std::span<const uint8_t> payload);

// Walks the blocks of a chunk that starts with beginTag, up to the end tag
// (begin + 1, or a second end tag when not 0), the end of the buffer, or a
// length that is negative or runs past the buffer. -1 (nothing visited) for
// an empty buffer or another first tag; else the bytes consumed.
int32_t WalkReplayChunk(std::span<const uint8_t> chunk, uint16_t beginTag,
                        const std::function<void(const ReplayBlock&)>& visit, uint16_t otherEndTag = 0);
// Walks a payload of blocks without begin and end framing; stops at the end
// of the payload or a damaged length.
void WalkReplayBlocks(std::span<const uint8_t> payload, const std::function<bool(const ReplayBlock&)>& visit);
