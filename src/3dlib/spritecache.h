#pragma once
// The sprite texture cache kept inside the renderer: palette frames are
// decoded into cells of shared 16-bit page textures, sorted into 25 buckets
// by frame size, so many frames draw from few textures.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CTexture;
struct CSprImage;

// A texture rectangle in texture coordinates (the caller's record).
struct TexRect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

struct SpriteCacheSlot {
    const CSprImage* frame = nullptr;
    const uint32_t* palette = nullptr;
    uint32_t lastUse = 0;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    uint32_t x = 0, y = 0;
};

struct SpriteCachePage {
    CTexture* texture = nullptr;  // a pool texture (use count 1) or one of its own
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<SpriteCacheSlot> slots;  // columns x rows, row-major
    uint32_t lastUse = 0;
    // Slots are taken first to last, so the ones holding a frame are the
    // first `filled`; none of them was used before `oldestUse` (a bound: a
    // page whose bound is recent holds no cell old enough to reuse).
    size_t filled = 0;
    uint32_t oldestUse = 0;
    // The page's place among all pages ever made (bucket order is made order).
    uint64_t order = 0;
    int bucket = 0;
};

struct SpriteCache {
    static constexpr int kBuckets = 25;
    static constexpr int kPoolSize = 50;
    static constexpr int kPoolSide = 256;
    // Idle pages are dropped after this long; cells are reused after a quarter of it.
    static constexpr uint32_t kAge = 15000;

    SpriteCache();  // makes the spare pool
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // 5 x width class + height class; a class is 0 (<= 32) .. 4 (> 256).
    static int BucketOf(int width, int height);
    static int SizeClass(int side);

    std::list<std::unique_ptr<SpriteCachePage>> buckets[kBuckets];
    std::vector<CTexture*> pool;  // spare 256 x 256 pages

    // The cells holding each frame and palette, beside the pages: a look-up
    // does not walk the slots. A frame may sit in more than one cell; the
    // first in page and slot order is the one found.
    using Key = std::pair<const CSprImage*, const uint32_t*>;
    struct KeyHash {
        size_t operator()(const Key& key) const {
            const auto a = reinterpret_cast<uintptr_t>(key.first), b = reinterpret_cast<uintptr_t>(key.second);
            return static_cast<size_t>((a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull >> 16);
        }
    };
    struct Cell {
        SpriteCachePage* page;
        SpriteCacheSlot* slot;
    };
    std::unordered_multimap<Key, Cell, KeyHash> cells;
    uint64_t nextPageOrder = 0;
};

// Decodes a run-length palette frame (w x h) into a 16-bit cell: a non-zero
// byte is a palette index (the entry's low 16 bits), a zero byte and a count
// give that many transparent pixels; runs continue across rows. The rest of
// each cell row and the rows below the frame become 0. `dst` points at the
// cell's first pixel, rows `pitchBytes` apart. A run that goes past the frame
// is cut at its end; a frame larger than the cell is not drawn.
void DecodeSpriteCell(uint8_t* dst, uint32_t pitchBytes, int cellWidth, int cellHeight, const uint8_t* encoded,
                      size_t encodedSize, int width, int height, const uint32_t* palette);
