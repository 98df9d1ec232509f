/*
 * Keeps decoded sprite frames in cells of shared texture pages, so that a frame and palette drawn
 * again need no second decoding. FindCachedSprite looks a pair up; CacheSprite places it without
 * looking first, in an old cell, an untouched one or a new page, and PlaceInSlot decodes it there.
 * Pages are grouped in buckets by the size class of width and height. The index holds pointers to
 * pages and slots, so an entry must go before its slot is reused or its page dropped. Use stamps
 * decide which cells are reused and which pages are released.
 */
#include "3dlib/spritecache.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "base/clientinfo.h"
#include "base/drawworker.h"
#include "platform/clock.h"
#include "platform/d3dsurface.h"
#include "resource/sprres.h"

namespace {

// Page side for a frame side: 256, or the next multiple of 256 above it.
int PageSide(int side) { return side <= 256 ? 256 : (side / 256 + 1) * 256; }

// Age test that stays right when the millisecond clock wraps (and in the
// first seconds after it started).
bool OlderThan(uint32_t lastUse, uint32_t now, uint32_t age) { return now - lastUse > age; }

// A hit stamps its cell and page as used. Workers of a split pass look up
// at once (nothing places or moves a cell then: a worker places nothing),
// and a lock a look-up had them queue for each other; a stamp already made
// this millisecond leaves the line alone.
void StampUse(uint32_t& lastUse, uint32_t now) {
    std::atomic_ref<uint32_t> use(lastUse);
    if (use.load(std::memory_order_relaxed) != now) use.store(now, std::memory_order_relaxed);
}

// A negative size counts as 0, so such a frame falls in the smallest class and decodes to an empty
// cell.
int FrameWidth(const CSprImage* frame) { return frame->m_width > 0 ? frame->m_width : 0; }
int FrameHeight(const CSprImage* frame) { return frame->m_height > 0 ? frame->m_height : 0; }

void Unindex(SpriteCache& cache, const SpriteCacheSlot& slot) {
    // Several cells can share a key, so the entry is picked by its slot's address. The slot must
    // still hold the frame and palette it was indexed under, or the entry is not found.
    auto [it, end] = cache.cells.equal_range(SpriteCache::Key(slot.frame, slot.palette));
    for (; it != end; ++it)
        if (it->second.slot == &slot) {
            cache.cells.erase(it);
            return;
        }
}

void DropPage(SpriteCache& cache, std::unique_ptr<SpriteCachePage>& page) {
    // Slots from filled on were never used and have no index entry.
    for (size_t i = 0; i < page->filled; ++i) Unindex(cache, page->slots[i]);
    if (page->texture) {
        // A non-zero m_useCount marks a pool texture, which goes back to serve another page;
        // others end with their page.
        if (page->texture->m_useCount != 0)
            cache.pool.push_back(page->texture);
        else
            delete page->texture;
    }
    page.reset();
}

}  // namespace

SpriteCache::SpriteCache() {
    pool.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        auto* texture = new CTexture(kPoolSide, kPoolSide, TEXFMT_A1R5G5B5);
        texture->m_useCount = 1;  // marks it as a pool texture
        pool.push_back(texture);
    }
}

SpriteCache::~SpriteCache() {
    // Pages go first: dropping them returns their pool textures, which the loop below then frees
    // with the rest.
    for (auto& bucket : buckets)
        for (auto& page : bucket) DropPage(*this, page);
    for (CTexture* texture : pool) {
        texture->Release();
        delete texture;
    }
}

int SpriteCache::SizeClass(int side) {
    if (side <= 32) return 0;
    if (side <= 64) return 1;
    if (side <= 128) return 2;
    if (side <= 256) return 3;
    return 4;
}

// The two classes make one number from 0 to 24: 40 x 100 has classes 1 and 2, so bucket 7.
// CacheSprite gets them back with / 5 and % 5.
int SpriteCache::BucketOf(int width, int height) { return 5 * SizeClass(width) + SizeClass(height); }

// A non-zero byte is a palette index, and a zero byte is followed by a count of transparent
// pixels. For a frame of 4 x 2, the bytes 5, 0, 5, 7 give one pixel of entry 5, five clear ones
// that run on into the second row, then one of entry 7; the last pixel is clear because the data
// has ended.
void DecodeSpriteCell(uint8_t* dst, uint32_t pitchBytes, int cellWidth, int cellHeight, const uint8_t* encoded,
                      size_t encodedSize, int width, int height, const uint32_t* palette) {
    if (!dst || !palette || width < 0 || height < 0 || width > cellWidth || height > cellHeight) return;
    size_t i = 0;
    // Kept outside the row loop, since a run may cross from one row into the next.
    int run = 0;  // transparent pixels still to write
    for (int row = 0; row < height; ++row) {
        auto* out = reinterpret_cast<uint16_t*>(dst + static_cast<size_t>(row) * pitchBytes);
        int x = 0;
        while (x < width) {
            if (run > 0) {
                const int n = std::min(run, width - x);
                std::memset(out + x, 0, static_cast<size_t>(n) * 2);
                x += n;
                run -= n;
                continue;
            }
            if (i >= encodedSize) {  // the data ended early: the rest stays transparent
                run = width * height;
                continue;
            }
            const uint8_t b = encoded[i++];
            if (b != 0) {
                out[x++] = static_cast<uint16_t>(palette[b]);
            } else {
                // A count of 0 writes nothing and decoding goes on with the next byte. A zero byte
                // at the very end has no count and clears the rest.
                run = i < encodedSize ? encoded[i++] : width * height;
            }
        }
        // The cell may hold an earlier, larger sprite, so what the frame does not cover, to the
        // right and below, is cleared too.
        std::memset(out + width, 0, static_cast<size_t>(cellWidth - width) * 2);
    }
    for (int row = height; row < cellHeight; ++row)
        std::memset(dst + static_cast<size_t>(row) * pitchBytes, 0, static_cast<size_t>(cellWidth) * 2);
}

void CTexture::UpdateSprite(int x, int y, int cellWidth, int cellHeight, const CSprImage* frame,
                            const uint32_t* palette) {
    if (!m_surface || !frame || !palette || x < 0 || y < 0 || cellWidth <= 0 || cellHeight <= 0) return;
    // The decoder writes 16-bit pixels and knows nothing of the texture's bounds, so the whole
    // cell must lie inside it.
    if (m_surface->BytesPerPixel() != 2 || x + cellWidth > m_width || y + cellHeight > m_height) return;
    platform::DDSURFACEDESC2 desc;
    if (platform::FAILED(m_surface->Lock(nullptr, &desc, platform::DDLOCK_WAIT))) return;
    auto* cell = static_cast<uint8_t*>(desc.surface) + static_cast<size_t>(y) * desc.pitch + static_cast<size_t>(x) * 2;
    DecodeSpriteCell(cell, desc.pitch, cellWidth, cellHeight, frame->m_encoded.data(), frame->m_encoded.size(),
                     FrameWidth(frame), FrameHeight(frame), palette);
    m_surface->Unlock();
    UpdateMipLevels(platform::RECT{x, y, x + cellWidth, y + cellHeight});
}

CTexture* CRenderer::FindCachedSprite(const CSprImage* frame, const uint32_t* palette, TexRect* rect) {
    if (!frame) return nullptr;
    const int bucket = SpriteCache::BucketOf(FrameWidth(frame), FrameHeight(frame));
    auto [it, end] = m_spriteCache->cells.equal_range(SpriteCache::Key(frame, palette));
    const SpriteCache::Cell* found = nullptr;
    for (; it != end; ++it) {
        const SpriteCache::Cell& cell = it->second;
        // Cells on pages of another size class than the frame has now are passed over.
        if (cell.page->bucket != bucket) continue;
        // The same pair may have been placed more than once. The earliest page wins, then the
        // earliest slot, so the choice does not hang on the order in which the index lists them.
        if (!found || cell.page->order < found->page->order ||
            (cell.page == found->page && cell.slot < found->slot))
            found = &cell;
    }
    if (!found) return nullptr;
    SpriteCacheSlot& slot = *found->slot;
    SpriteCachePage& page = *found->page;
    const uint32_t now = platform::timeGetTime();
    // The slot's stamp guards the cell from reuse, the page's stamp guards the whole page from
    // release.
    StampUse(slot.lastUse, now);
    StampUse(page.lastUse, now);
    if (rect) *rect = TexRect{slot.left, slot.top, slot.right, slot.bottom};
    return page.texture;
}

namespace {

CTexture* PlaceInSlot(SpriteCache& cache, SpriteCachePage& page, SpriteCacheSlot& slot, const CSprImage* frame,
                      const uint32_t* palette, TexRect* rect) {
    const int w = FrameWidth(frame), h = FrameHeight(frame);
    // Must come before the new frame and palette are stored, as the old ones are the key of the
    // entry to remove.
    if (slot.frame) Unindex(cache, slot);
    // Grows only when the next untouched slot is taken; reusing an older one leaves the count
    // alone. Slots below filled are thus the used ones.
    if (page.filled < page.slots.size() && &slot == &page.slots[page.filled]) ++page.filled;
    slot.frame = frame;
    slot.palette = palette;
    cache.cells.emplace(SpriteCache::Key(frame, palette), SpriteCache::Cell{&page, &slot});
    const float pageW = static_cast<float>(page.texture->m_width);
    const float pageH = static_cast<float>(page.texture->m_height);
    // The right and bottom edges follow the frame, not the cell: a frame 40 wide at x 64 on a page
    // 256 wide ends at 104/256 = 0.40625. Left and top were set with the page.
    slot.right = static_cast<float>(slot.x + static_cast<uint32_t>(w)) / pageW;
    slot.bottom = static_cast<float>(slot.y + static_cast<uint32_t>(h)) / pageH;
    if (g_serviceType == kServiceGermany) {
        // On a page 256 wide, 0.005 pulls the edge in by 1.28 texels.
        if (w > 64) slot.right -= 0.005f;
        if (h > 64) slot.bottom -= 0.005f;
    }
    page.texture->UpdateSprite(static_cast<int>(slot.x), static_cast<int>(slot.y), page.cellWidth, page.cellHeight,
                               frame, palette);
    slot.lastUse = page.lastUse = platform::timeGetTime();
    if (rect) *rect = TexRect{slot.left, slot.top, slot.right, slot.bottom};
    return page.texture;
}

}  // namespace

CTexture* CRenderer::CacheSprite(const CSprImage* frame, const uint32_t* palette, TexRect* rect) {
    if (!frame) return nullptr;
    // A drawing worker places nothing (where a frame goes hangs on what was
    // placed before, and a new page is a new texture): the pass is drawn
    // again on the main thread, which places it.
    if (draw_worker::Refuse()) return nullptr;
    const int w = FrameWidth(frame), h = FrameHeight(frame);
    const int bucketIndex = SpriteCache::BucketOf(w, h);
    auto& bucket = m_spriteCache->buckets[bucketIndex];
    const uint32_t now = platform::timeGetTime();
    constexpr uint32_t kReuseAge = SpriteCache::kAge / 4;
    // The first cell, in page and slot order, that is empty or unused for a
    // while. The taken cells come first in a page, and a page whose bound
    // is recent has no cell old enough: only such pages are walked.
    for (auto& page : bucket) {
        // oldestUse is a bound: no taken cell was last used before it. Stamps only move forward,
        // so it stays true without being updated on each hit, and may merely cause a walk that
        // finds nothing.
        if (OlderThan(page->oldestUse, now, kReuseAge)) {
            uint32_t oldest = now;
            for (size_t i = 0; i < page->filled; ++i) {
                SpriteCacheSlot& slot = page->slots[i];
                if (OlderThan(slot.lastUse, now, kReuseAge))
                    return PlaceInSlot(*m_spriteCache, *page, slot, frame, palette, rect);
                // Ages are compared, not stamps, so this holds across a clock wrap: with now at
                // 0x10, a stamp of 0xFFFFFFF0 is 32 ms old.
                if (now - slot.lastUse > now - oldest) oldest = slot.lastUse;
            }
            page->oldestUse = oldest;
        }
        if (page->filled < page->slots.size())
            return PlaceInSlot(*m_spriteCache, *page, page->slots[page->filled], frame, palette, rect);
    }

    // A frame of 300 x 100 asks for a page of 512 x 256.
    const int pageW = PageSide(w), pageH = PageSide(h);
    auto page = std::make_unique<SpriteCachePage>();
    // Numbers rise with each new page; FindCachedSprite uses them to tell which page came first.
    page->order = m_spriteCache->nextPageOrder++;
    page->bucket = bucketIndex;
    page->oldestUse = now;
    if (w > 256 || h > 256) {
        page->texture = new CTexture(pageW, pageH, TEXFMT_A1R5G5B5);
    } else if (!m_spriteCache->pool.empty()) {
        page->texture = m_spriteCache->pool.back();
        m_spriteCache->pool.pop_back();
    } else {
        page->texture = new CTexture(SpriteCache::kPoolSide, SpriteCache::kPoolSide, TEXFMT_A1R5G5B5);
    }
    // A frame beyond the largest cells (512) gets a cell of the whole page side.
    page->cellWidth = std::max(32 << (bucketIndex / 5), w > 512 ? pageW : 0);
    page->cellHeight = std::max(32 << (bucketIndex % 5), h > 512 ? pageH : 0);
    // A texture from the pool may still show the sprites of its former page.
    page->texture->ClearSurface(nullptr, 0);
    // Bucket 7 has cells of 64 x 128, so a page of 256 x 256 holds 4 columns and 2 rows, 8 slots.
    page->columns = std::max(1, pageW / page->cellWidth);
    page->rows = std::max(1, pageH / page->cellHeight);
    // Sized once for the page's life: the index points into this vector, and growing it later
    // would leave those pointers dangling.
    page->slots.resize(static_cast<size_t>(page->columns) * static_cast<size_t>(page->rows));
    const float texW = static_cast<float>(page->texture->m_width);
    const float texH = static_cast<float>(page->texture->m_height);
    for (int row = 0; row < page->rows; ++row) {
        for (int col = 0; col < page->columns; ++col) {
            SpriteCacheSlot& slot = page->slots[static_cast<size_t>(row) * page->columns + col];
            slot.x = static_cast<uint32_t>(page->cellWidth * col);
            slot.y = static_cast<uint32_t>(page->cellHeight * row);
            slot.left = static_cast<float>(slot.x) / texW;
            slot.top = static_cast<float>(slot.y) / texH;
        }
    }
    // The bucket owns pages through pointers, so when its vector grows the pages stay where the
    // index expects them.
    bucket.push_back(std::move(page));
    SpriteCachePage& added = *bucket.back();
    return PlaceInSlot(*m_spriteCache, added, added.slots.front(), frame, palette, rect);
}

// Pool textures are kept for new pages, but others are deleted, so textures and rectangles handed
// out earlier must not be used after this.
void CRenderer::ClearSpriteCache() {
    if (!m_spriteCache) return;
    for (auto& bucket : m_spriteCache->buckets) {
        for (auto& page : bucket) DropPage(*m_spriteCache, page);
        bucket.clear();
    }
}

void CRenderer::ReleaseUnusedSpritePages() {
    const uint32_t now = platform::timeGetTime();
    for (auto& bucket : m_spriteCache->buckets) {
        for (auto it = bucket.begin(); it != bucket.end();) {
            // A hit on one cell renews the page's stamp, so a page goes only when none of its
            // cells was used for longer than kAge.
            if (OlderThan((*it)->lastUse, now, SpriteCache::kAge)) {
                DropPage(*m_spriteCache, *it);
                // Erasing keeps the remaining pages in order, which CacheSprite's search for the
                // first fitting cell follows.
                it = bucket.erase(it);
            } else {
                ++it;
            }
        }
    }
}
