#pragma once
// Animated GIF images: every frame composited onto a full-size canvas; the
// resource manager's per-frame update switches the current pixels.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "resource/bitmapres.h"

// Decodes a GIF LZW stream with minimum code size m into `out`, which grows to
// at most `maxOut` indices (the rest is discarded). Answers the length of the
// last string written (above 0 on success), 0 for empty data, -1 for a
// malformed stream.
int32_t GifLzwDecode(int m, std::span<const uint8_t> data, std::vector<uint8_t>& out, size_t maxOut);

class CGifRes : public CBitmapRes {
public:
    struct Frame {
        uint16_t delay = 0;  // hundredths of a second
        std::vector<uint32_t> pixels;
    };

    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;
    void Reset() override;
    void UpdateAnimation() override;
    bool IsAnimated() override { return m_animated; }
    bool LoadFromMemory(const char* name, const void* bytes, size_t size, bool require24x24) override;

    bool DecodeGif(const uint8_t* bytes, size_t size, bool require24x24);
    // One opaque white frame of the size, not animated.
    void MakeBlank(int width, int height);

    std::vector<Frame> m_frames;
    uint16_t m_currentFrame = 0;
    uint32_t m_lastChange = 0;
    bool m_animated = false;
    bool m_frameChanged = false;
};
