#include "resource/gifres.h"

#include <cstring>

#include "base/bytereader.h"
#include "platform/clock.h"
#include "resource/resfile.h"

namespace {
constexpr int kMaxCodes = 4096;
constexpr uint16_t kMinDelay = 10;
// Every frame keeps a whole canvas: all frames of one image together hold at
// most this many pixels (64 MB), whatever the header claims.
constexpr uint64_t kMaxGifPixels = 16ull * 1024 * 1024;

// Colour table of 256 entries; indices past the stored entries read opaque black.
using ColourTable = std::vector<uint32_t>;

bool ReadColourTable(ByteReader& in, uint8_t packed, ColourTable& table) {
    const size_t entries = size_t{1} << ((packed & 7) + 1);
    if (!in.HasRoomFor(entries, 3)) return false;
    table.assign(256, 0xFF000000u);
    for (size_t i = 0; i < entries; ++i) {
        const uint8_t* e = in.Span(3).data();
        table[i] = 0xFF000000u | static_cast<uint32_t>(e[0]) << 16 | static_cast<uint32_t>(e[1]) << 8 | e[2];
    }
    return true;
}

// Steps over data sub-blocks up to and including the zero-length terminator.
// An extension is skipped by its sub-block lengths, not by looking for the
// next zero byte: the bytes of an extension may hold zeros (the grid
// position of a plain-text extension), and what follows such a zero would
// be read as blocks and spoil the frames after it.
void SkipSubBlocks(ByteReader& in) {
    while (in.Ok()) {
        const uint8_t n = in.U8();
        if (n == 0) break;
        in.Skip(n);
    }
}

// Row order of an interlaced image: stored row i is shown as row order[i].
// Taking the rows in stored order would show an interlaced picture with its
// rows scrambled, so they are put back in their places.
std::vector<int> InterlacedRows(int height) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(height));
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    return order;
}
}  // namespace

int32_t GifLzwDecode(int m, std::span<const uint8_t> data, std::vector<uint8_t>& out, size_t maxOut) {
    out.clear();
    if (data.empty()) return 0;
    if (m < 1 || m > 8) return -1;  // indices are bytes
    uint16_t prefix[kMaxCodes];
    uint8_t suffix[kMaxCodes];
    uint8_t first[kMaxCodes];
    uint16_t length[kMaxCodes];
    const int clear = 1 << m;
    const int end = clear + 1;
    for (int i = 0; i < clear; ++i) {
        prefix[i] = 0;
        suffix[i] = first[i] = static_cast<uint8_t>(i);
        length[i] = 1;
    }
    int next = clear + 2;
    int width = m + 1;
    int previous = -1;
    int32_t lastLength = 0;
    size_t written = 0;  // decoded positions, including those past maxOut
    const size_t totalBits = data.size() * 8;
    size_t bitPos = 0;
    while (bitPos + static_cast<size_t>(width) <= totalBits) {
        int code = 0;
        for (int b = 0; b < width; ++b, ++bitPos)
            code |= ((data[bitPos >> 3] >> (bitPos & 7)) & 1) << b;
        if (code == clear) {
            next = clear + 2;
            width = m + 1;
            previous = -1;
            continue;
        }
        if (code == end) {
            const size_t left = data.size() - bitPos / 8;
            return left <= 1 ? lastLength : -1;
        }
        if (previous >= 0 && next < kMaxCodes) {
            if (code > next) return -1;
            const int source = code == next ? previous : code;
            prefix[next] = static_cast<uint16_t>(previous);
            suffix[next] = first[source];
            first[next] = first[previous];
            length[next] = static_cast<uint16_t>(length[previous] + 1);
            ++next;
            if (next == (1 << width) && width < 12) ++width;
        } else if (code >= next) {
            return -1;  // no entry for it yet
        }
        previous = code;
        const size_t len = length[code];
        // Write the string back to front, following the prefix chain.
        if (written < maxOut) {
            const size_t keep = len < maxOut - written ? len : maxOut - written;
            out.resize(written + keep);
            int c = code;
            for (size_t i = len; i-- > 0;) {
                if (i < keep) out[written + i] = suffix[c];
                c = prefix[c];
            }
        }
        written += len;
        lastLength = static_cast<int32_t>(len);
    }
    return lastLength;
}

std::unique_ptr<CRes> CGifRes::Clone() { return std::make_unique<CGifRes>(); }

bool CGifRes::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) return false;
    return LoadFromMemory(path, bytes.data(), bytes.size(), false);
}

void CGifRes::Reset() {
    if (!m_frames.empty()) m_pixels = nullptr;
    m_frames.clear();
    m_currentFrame = 0;
    CBitmapRes::Reset();
    m_hasAlpha = 0;
}

bool CGifRes::LoadFromMemory(const char* name, const void* bytes, size_t size, bool require24x24) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    if (data && size >= 3 && std::memcmp(data, "GIF", 3) == 0) return DecodeGif(data, size, require24x24);
    return CBitmapRes::LoadFromMemory(name, bytes, size, require24x24);
}

void CGifRes::MakeBlank(int width, int height) {
    Reset();
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_hasAlpha = 0;
    Frame frame;
    frame.pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0xFFFFFFFFu);
    m_frames.push_back(std::move(frame));
    m_pixels = m_frames.back().pixels.data();
}

void CGifRes::UpdateAnimation() {
    if (m_frames.size() >= 2 && m_currentFrame < m_frames.size()) {
        const uint32_t now = platform::timeGetTime();
        if (now >= m_lastChange + 10u * m_frames[m_currentFrame].delay) {
            m_lastChange = now;
            m_currentFrame = static_cast<uint16_t>(m_currentFrame + 1u < m_frames.size() ? m_currentFrame + 1 : 0);
            m_pixels = m_frames[m_currentFrame].pixels.data();
            m_frameChanged = true;
            return;
        }
    }
    m_frameChanged = false;
}

bool CGifRes::DecodeGif(const uint8_t* bytes, size_t size, bool require24x24) {
    Reset();
    ByteReader in(bytes, size);
    in.Skip(6);
    const int screenW = in.U16();
    const int screenH = in.U16();
    const uint8_t screenPacked = in.U8();
    const uint8_t background = in.U8();
    in.Skip(1);
    if (in.Failed()) return false;
    if (require24x24 && (screenW != 24 || screenH != 24)) return false;
    m_width = screenW;
    m_height = screenH;
    const size_t canvasSize = static_cast<size_t>(screenW) * static_cast<size_t>(screenH);
    if (canvasSize == 0 || canvasSize > kMaxGifPixels) return false;

    ColourTable globalTable;
    if ((screenPacked & 0x80) && !ReadColourTable(in, screenPacked, globalTable)) return false;

    bool transparency = false;
    uint8_t transparentIndex = 0;
    uint16_t delay = 0;
    uint64_t pixelBudget = kMaxGifPixels;
    std::vector<uint8_t> data, indices;

    while (in.Ok() && in.Remaining() > 0) {
        const uint8_t introducer = in.U8();
        if (introducer == 0x21) {
            const uint8_t label = in.U8();
            if (label == 0xF9) {
                const uint8_t blockSize = in.U8();
                const uint8_t packed = in.U8();
                delay = in.U16();
                transparentIndex = in.U8();
                if (blockSize > 4) in.Skip(blockSize - 4u);
                transparency = (packed & 1) != 0;
                if (delay < kMinDelay) delay = kMinDelay;
            } else {
                // Application and other extensions carry nothing the player
                // uses; the loop count is ignored (animations repeat forever).
                const uint8_t blockSize = in.U8();
                in.Skip(blockSize);
            }
            SkipSubBlocks(in);
        } else if (introducer == 0x2C) {
            const int left = in.U16(), top = in.U16(), w = in.U16(), h = in.U16();
            const uint8_t packed = in.U8();
            ColourTable localTable;
            if ((packed & 0x80) && !ReadColourTable(in, packed, localTable)) break;
            const int minCodeSize = in.U8();
            data.clear();
            for (;;) {
                const uint8_t n = in.U8();
                if (n == 0 || in.Failed()) break;
                const auto block = in.Span(n);
                data.insert(data.end(), block.begin(), block.end());
            }
            if (in.Failed()) break;
            const ColourTable& table = !localTable.empty() ? localTable : globalTable;
            const size_t frameSize = static_cast<size_t>(w) * static_cast<size_t>(h);
            // A frame without any colour table cannot be shown and is skipped.
            if (table.empty() || frameSize == 0) continue;
            if (GifLzwDecode(minCodeSize, data, indices, frameSize) <= 0) continue;
            if (pixelBudget < canvasSize) return false;
            pixelBudget -= canvasSize;

            Frame frame;
            frame.delay = delay;
            if (m_frames.empty())
                frame.pixels.assign(canvasSize, table[background]);
            else
                frame.pixels = m_frames.back().pixels;
            const uint32_t transparentColour = table[transparentIndex];
            const bool keyed = !m_frames.empty() && transparency;
            const std::vector<int> rowOrder = (packed & 0x40) ? InterlacedRows(h) : std::vector<int>();
            for (size_t i = 0; i < indices.size(); ++i) {
                const int storedRow = static_cast<int>(i / static_cast<size_t>(w));
                const int x = left + static_cast<int>(i % static_cast<size_t>(w));
                const int y = top + (rowOrder.empty() ? storedRow : rowOrder[static_cast<size_t>(storedRow)]);
                if (x >= screenW || y >= screenH) continue;  // outside the canvas
                const uint32_t colour = table[indices[i]];
                if (keyed && colour == transparentColour) continue;
                frame.pixels[static_cast<size_t>(y) * screenW + x] = colour;
            }
            m_frames.push_back(std::move(frame));
        } else if (introducer == 0x3B) {
            if (m_frames.empty()) return false;
            m_currentFrame = 0;
            m_pixels = m_frames.front().pixels.data();
            m_lastChange = platform::timeGetTime();
            m_animated = true;
            return true;
        }
        // Any other byte is skipped.
    }
    // The data ended before the trailer; decoded frames stay until Reset.
    return false;
}
