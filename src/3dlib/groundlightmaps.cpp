// The ground's lightmap atlas: every 8 x 8 lightmap of the ground resource is
// copied into a 256 x 256 page, 32 to a row, so that a surface's second
// texture changes only between pages.
#include <algorithm>
#include <cstring>

#include "3dlib/ground.h"
#include "3dlib/texture.h"
#include "resource/gndres.h"

namespace {

// Texels along one edge of a lightmap; the atlas steps through pages in blocks of this size.
constexpr int kLightmapSide = 8;
constexpr int kPerRow = CGroundLightmaps::kPageSize / kLightmapSide;
// The texels whose colours stand for the four quarters of a cell.
constexpr int kSampleTexels[4][2] = {{1, 1}, {5, 1}, {1, 5}, {5, 5}};

// Turns a texel offset inside the lightmap at a column or row into a texture coordinate of the
// page. Column 3 with offset 1 is texel 25, so 25 / 256 = 0.0977.
float AtlasCoord(int cell, int offset) {
    const float v = static_cast<float>(kLightmapSide * cell + offset) / static_cast<float>(CGroundLightmaps::kPageSize);
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Out of line: the page textures' type is only declared in the header.
CGroundLightmaps::~CGroundLightmaps() { Release(); }

// Drops the pages and the records together, because each record holds a plain pointer into a page
// that m_pages owns.
void CGroundLightmaps::Release() {
    while (!m_pages.empty()) m_pages.pop_back();
    m_records.clear();
    m_count = 0;
    m_pageCount = 0;
}

// Releases the old atlas first, so it can be called again for another resource. A negative count
// is taken as 0 and leaves no records and no pages.
void CGroundLightmaps::Build(const CGndRes& res) {
    Release();
    m_count = std::max(0, res.LightmapCount());
    m_records.resize(static_cast<size_t>(m_count));
    // Rounded up, so a last page that is only partly filled still counts: kPerPage + 1 lightmaps
    // take two pages.
    m_pageCount = (m_count + kPerPage - 1) / kPerPage;

    std::vector<uint32_t> image(static_cast<size_t>(kPageSize) * kPageSize);
    uint8_t lightmap[CGndRes::kLightmapSize];
    for (int p = 0; p < m_pageCount; ++p) {
        // The buffer is reused for every page; without clearing it, the free places of a partly
        // filled last page would show lightmaps of the page before.
        std::fill(image.begin(), image.end(), 0u);
        const int first = p * kPerPage;
        const int last = std::min(m_count, first + kPerPage);
        for (int i = first; i < last; ++i) {
            const int l = i - first;
            const int c = l % kPerRow;
            const int r = l / kPerRow;
            res.GetLightmap(i, lightmap);
            // A lightmap is 64 single bytes, one per texel, followed by 64 colour triples.
            const uint8_t* colours = lightmap + 64;
            for (int y = 0; y < kLightmapSide; ++y) {
                for (int x = 0; x < kLightmapSide; ++x) {
                    const int t = y * kLightmapSide + x;
                    const uint8_t* rgb = colours + t * 3;
                    // Lightmap 33 of a page has c = 1 and r = 1, so its texel x = 2, y = 3 goes to
                    // 11 * 256 + 10 = 2826. The single byte becomes the alpha, the triple red,
                    // green and blue.
                    image[static_cast<size_t>(kLightmapSide * r + y) * kPageSize + kLightmapSide * c + x] =
                        static_cast<uint32_t>(lightmap[t]) << 24 | static_cast<uint32_t>(rgb[0]) << 16 |
                        static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
                }
            }
            GroundLightmap& rec = m_records[static_cast<size_t>(i)];
            std::memcpy(rec.centreColor, colours + (4 * kLightmapSide + 4) * 3, 3);
            // The coordinates stay one texel inside the lightmap, so filtering does not mix in the
            // neighbour on the page.
            const float u0 = AtlasCoord(c, 1), u1 = AtlasCoord(c, 7);
            const float v0 = AtlasCoord(r, 1), v1 = AtlasCoord(r, 7);
            const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
            std::memcpy(rec.uv, uv, sizeof uv);
            for (int k = 0; k < 4; ++k) {
                const int t = kSampleTexels[k][1] * kLightmapSide + kSampleTexels[k][0];
                const uint8_t* rgb = colours + t * 3;
                // The samples are stored blue first and alpha last, the reverse of the triple's
                // order, while centreColor above keeps the triple as it is.
                rec.samples[k][0] = rgb[2];
                rec.samples[k][1] = rgb[1];
                rec.samples[k][2] = rgb[0];
                rec.samples[k][3] = lightmap[t];
            }
        }
        CTexture* page = g_texMgr ? g_texMgr->CreateTexture(kPageSize, kPageSize, image.data(), TEXFMT_A4R4G4B4,
                                                            false, false)
                                  : nullptr;
        // Without a texture manager, or when it returns no texture, the page is made directly, so
        // every record gets a page.
        if (!page) {
            page = new CTexture(kPageSize, kPageSize, TEXFMT_A4R4G4B4);
            page->Update(0, 0, kPageSize, kPageSize, image.data(), false, 0);
        }
        m_pages.emplace_back(page);
    }
    // The records borrow their page; the pointers hold until the next Release.
    for (int i = 0; i < m_count; ++i) m_records[static_cast<size_t>(i)].page = m_pages[static_cast<size_t>(i / kPerPage)].get();
}
