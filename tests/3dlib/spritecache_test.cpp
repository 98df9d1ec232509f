/*
 * Exercises the sprite page cache through CRenderer, with a fake clock in place of real time.
 * CacheSprite decodes a frame into a free or stale cell of a texture page and returns the page
 * with the cell's texture coordinates; FindCachedSprite answers from the same slots, keyed by
 * frame and palette. Small cells use pages from a pool of 50, larger ones get pages of their own,
 * and ClearSpriteCache or ReleaseUnusedSpritePages gives them back. The cell decoder is also
 * called directly with damaged data.
 */
#include "3dlib/spritecache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "base/clientinfo.h"
#include "platform/clock.h"
#include "platform/d3dsurface.h"
#include "resource/sprres.h"

namespace {

// A zero byte starts a transparent run in the encoded data, so the default index 1 gives a picture
// whose texels all show palette entry 1.
std::unique_ptr<CSprImage> Frame(int w, int h, uint8_t index = 1) {
    auto frame = std::make_unique<CSprImage>();
    frame->m_width = static_cast<int16_t>(w);
    frame->m_height = static_cast<int16_t>(h);
    const std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, index);
    frame->m_encoded = CSprRes::EncodeImage(pixels.data(), w, h);
    return frame;
}

// The renderer is declared last, so it is built after the fake clock is in place and destroyed
// before the palettes, whose addresses its slots hold.
class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Bit 15 is set in every entry, so even entry 0 (0x8000) differs from the 0 of a cleared
        // texel.
        for (uint32_t i = 0; i < 256; ++i) palette[i] = 0x8000u | i;
        for (uint32_t i = 0; i < 256; ++i) palette2[i] = 0x8000u | (i << 5);
    }
    void TearDown() override { g_serviceType = 0; }
    std::vector<SpriteCachePage*> Pages(int bucket) {
        std::vector<SpriteCachePage*> out;
        for (auto& page : renderer.GetSpriteCache().buckets[bucket]) out.push_back(page.get());
        return out;
    }
    platform::ScopedFakeClock clock{50000};
    uint32_t palette[256];
    uint32_t palette2[256];
    CRenderer renderer{nullptr, 0};
};

}  // namespace

TEST_F(SpriteCacheTest, BucketsPagesAndCells) {
    EXPECT_EQ(renderer.GetSpriteCache().pool.size(), 50u);
    struct Case {
        int w, h, bucket, columns, rows, cellW, cellH, pageW, pageH;
    };
    // The expected buckets fit five height classes per width class: 33 x 32 needs a 64 x 32 cell,
    // width class 1 and height class 0, so 1 * 5 + 0 = 5; 300 x 20 gives 4 * 5 + 0 = 20.
    const Case cases[] = {
        {32, 32, 0, 8, 8, 32, 32, 256, 256},
        {33, 32, 5, 4, 8, 64, 32, 256, 256},
        {1, 200, 3, 8, 1, 32, 256, 256, 256},
        {300, 20, 20, 1, 8, 512, 32, 512, 256},
        {600, 10, 20, 1, 8, 768, 32, 1024, 256},  // beyond the largest cells: a cell of the page's width
    };
    for (const Case& c : cases) {
        auto frame = Frame(c.w, c.h);
        TexRect rect;
        EXPECT_EQ(renderer.FindCachedSprite(frame.get(), palette, &rect), nullptr);
        CTexture* page = renderer.CacheSprite(frame.get(), palette, &rect);
        ASSERT_NE(page, nullptr);
        const auto pages = Pages(c.bucket);
        ASSERT_EQ(pages.size(), 1u) << c.w << "x" << c.h;
        EXPECT_EQ(pages[0]->texture, page);
        EXPECT_EQ(pages[0]->columns, c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(pages[0]->rows, c.rows);
        EXPECT_EQ(pages[0]->cellWidth, c.cellW);
        EXPECT_EQ(pages[0]->cellHeight, c.cellH);
        EXPECT_EQ(page->m_width, c.pageW);
        EXPECT_EQ(page->m_height, c.pageH);
        EXPECT_FLOAT_EQ(rect.right, static_cast<float>(c.w) / c.pageW);
        EXPECT_FLOAT_EQ(rect.bottom, static_cast<float>(c.h) / c.pageH);
        TexRect again;
        EXPECT_EQ(renderer.FindCachedSprite(frame.get(), palette, &again), page);
        EXPECT_FLOAT_EQ(again.right, rect.right);
        // The last two cases share bucket 20, so the expected count of one page depends on this
        // clear. It also drops slots that point to the frame freed at the end of this pass.
        renderer.ClearSpriteCache();
    }
    EXPECT_EQ(renderer.GetSpriteCache().pool.size(), 50u) << "pool pages come back, own pages go";
}

TEST_F(SpriteCacheTest, PalettesReuseDelayAndRelease) {
    auto a = Frame(20, 20), b = Frame(20, 20);
    TexRect ra, rb;
    CTexture* page = renderer.CacheSprite(a.get(), palette, &ra);
    EXPECT_EQ(renderer.CacheSprite(a.get(), palette2, &rb), page);
    ASSERT_EQ(Pages(0).size(), 1u);
    EXPECT_EQ(Pages(0)[0]->slots[1].palette, palette2) << "one slot per palette";
    // Slot 1 is the second 32-texel column of a 256-texel page, so its left edge is 32 / 256 =
    // 0.125.
    EXPECT_FLOAT_EQ(rb.left, 32.0f / 256);

    // Fill every other slot; all are recent, so another frame needs a new page.
    std::vector<std::unique_ptr<CSprImage>> frames;
    // Slots 0 and 1 already hold frame a under its two palettes; 62 more frames fill the 8 x 8
    // page. The vector keeps them alive, because a slot knows its frame by address and a reused
    // address could look like a hit.
    for (int i = 2; i < 64; ++i) {
        frames.push_back(Frame(20, 20));
        renderer.CacheSprite(frames.back().get(), palette, &rb);
    }
    renderer.CacheSprite(b.get(), palette, &rb);
    ASSERT_EQ(Pages(0).size(), 2u);
    EXPECT_EQ(renderer.GetSpriteCache().pool.size(), 48u);

    // Only a slot unused for more than 3750 ms is taken by another frame.
    clock.Advance(3750);
    renderer.FindCachedSprite(b.get(), palette, &rb);
    auto c = Frame(20, 20);
    // The slots of page 0 were stamped at 50000 and it is now 53750: an age of exactly 3750 is not
    // enough, so c goes to the next free slot of page 1.
    renderer.CacheSprite(c.get(), palette, &rb);
    EXPECT_EQ(Pages(0)[1]->slots[1].frame, c.get()) << "page 0 is still within the delay";
    clock.Advance(1);
    auto d = Frame(20, 20);
    // One millisecond later the age is 3751, and the first stale slot, a with the first palette,
    // is overwritten.
    renderer.CacheSprite(d.get(), palette, &rb);
    EXPECT_EQ(Pages(0)[0]->slots[0].frame, d.get());
    EXPECT_EQ(renderer.FindCachedSprite(a.get(), palette, &ra), nullptr);
    EXPECT_EQ(renderer.FindCachedSprite(a.get(), palette2, &ra), page) << "an old slot still hits until reused";

    // Pages idle longer than 15000 ms go back to the pool.
    clock.Advance(15000);
    // This lookup stamps page 0 at 68751. One millisecond later page 1, last used at 53750, has
    // been idle for 15002 ms and goes, while page 0 stays.
    renderer.FindCachedSprite(d.get(), palette, &rb);
    clock.Advance(1);
    renderer.ReleaseUnusedSpritePages();
    EXPECT_EQ(Pages(0).size(), 1u);
    EXPECT_EQ(renderer.GetSpriteCache().pool.size(), 49u);
}

TEST_F(SpriteCacheTest, ReuseDelayHoldsRightAfterTheClockStarts) {
    // With the clock at 10, an unsigned "now minus 3750" would wrap to a huge number and make
    // every slot look stale; the age has to be taken as now minus last use.
    clock.Set(10);
    auto a = Frame(8, 8), b = Frame(8, 8);
    TexRect r;
    renderer.CacheSprite(a.get(), palette, &r);
    renderer.CacheSprite(b.get(), palette, &r);
    EXPECT_NE(renderer.FindCachedSprite(a.get(), palette, &r), nullptr) << "b must not take a's fresh slot";
}

TEST_F(SpriteCacheTest, ServiceTenTrimsLargeFrames) {
    auto frame = Frame(65, 65);
    TexRect normal, trimmed;
    renderer.CacheSprite(frame.get(), palette, &normal);
    // Without the clear, the second call could be answered from the slot placed under the old
    // service type.
    renderer.ClearSpriteCache();
    g_serviceType = kServiceGermany;
    renderer.CacheSprite(frame.get(), palette, &trimmed);
    EXPECT_FLOAT_EQ(trimmed.right, normal.right - 0.005f);
    EXPECT_FLOAT_EQ(trimmed.bottom, normal.bottom - 0.005f);
    EXPECT_FLOAT_EQ(trimmed.left, normal.left);
}

TEST_F(SpriteCacheTest, RunLengthDecodeIsByteExactInThePage) {
    // 3 x 2 frame: indices 5, run of 2, 7 / run crossing from row 0 to row 1.
    CSprImage frame;
    frame.m_width = 3;
    frame.m_height = 2;
    frame.m_encoded = {5, 0, 3, 7, 0, 1, 9, 0xEE, 0xEE};  // run of 3 crosses the row end
    TexRect rect;
    CTexture* page = renderer.CacheSprite(&frame, palette, &rect);
    // The run of 3 covers (1, 0), (2, 0) and (0, 1); then 7 and a run of 1; 9 lies past the frame.
    const uint32_t expect[2][4] = {{0x8005, 0, 0, 0}, {0, 0x8007, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(page->TexelAt(x, y), expect[y][x]) << x << "," << y;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (y >= 2 || x >= 3) {
                ASSERT_EQ(page->TexelAt(x, y), 0u) << "the cell's rest is cleared";
            }
}

TEST(SpriteCellDecode, BadRunsAndSizes) {
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i) palette[i] = 0x10000u | i;  // only the low 16 bits count
    // 0xBEEF marks texels the decoder has not written, which tells a cleared texel (0) from an
    // untouched one.
    std::vector<uint16_t> cell(4 * 4, 0xBEEF);
    auto decode = [&](std::vector<uint8_t> encoded, int w, int h) {
        std::fill(cell.begin(), cell.end(), 0xBEEF);
        // The pitch is in bytes: 4 texels of 2 bytes each make 8.
        DecodeSpriteCell(reinterpret_cast<uint8_t*>(cell.data()), 8, 4, 4, encoded.data(), encoded.size(), w, h,
                         palette);
    };
    decode({1, 0, 200}, 2, 2);  // a run far past the frame ends with it
    EXPECT_EQ(cell[0], 1u);
    EXPECT_EQ(cell[1], 0u);
    // Index 5 is row 1, column 1, the last texel of the 2 x 2 frame; index 15 lies outside the
    // frame but inside the cell, and must be cleared too.
    EXPECT_EQ(cell[5], 0u);
    EXPECT_EQ(cell[15], 0u);
    decode({2, 3}, 2, 2);  // data ends early: the rest is transparent
    EXPECT_EQ(cell[1], 3u);
    EXPECT_EQ(cell[4], 0u);
    decode({4, 0}, 2, 1);  // a zero byte without its count
    EXPECT_EQ(cell[0], 4u);
    EXPECT_EQ(cell[1], 0u);
    decode({1, 1, 1, 1, 1}, 5, 1);  // wider than the cell: not drawn
    EXPECT_EQ(cell[0], 0xBEEFu);
    decode({}, 0, 0);  // an empty frame clears the cell
    EXPECT_EQ(cell[0], 0u);
    EXPECT_EQ(cell[15], 0u);
}

TEST_F(SpriteCacheTest, LockedPageDrawsNothing) {
    auto frame = Frame(4, 4, 9);
    TexRect rect;
    CTexture* page = renderer.CacheSprite(frame.get(), palette, &rect);
    EXPECT_EQ(page->TexelAt(0, 0), 0x8009u);
    renderer.ClearSpriteCache();
    // The clear put the page back at the end of the pool, where the next CacheSprite takes it
    // from; its old texels are still there.
    CTexture* pool = renderer.GetSpriteCache().pool.back();
    platform::DDSURFACEDESC2 desc;
    ASSERT_EQ(pool->Surface()->Lock(nullptr, &desc, platform::DDLOCK_WAIT), platform::S_OK);
    auto other = Frame(4, 4, 3);
    renderer.CacheSprite(other.get(), palette, &rect);
    pool->Surface()->Unlock();
    EXPECT_EQ(pool->TexelAt(0, 0), 0x8009u) << "the upload was skipped, the slot still placed";
    EXPECT_EQ(renderer.FindCachedSprite(other.get(), palette, &rect), pool);
}
