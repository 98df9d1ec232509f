/*
 * Composes a picture in a DIB section that software copies, blends and GDI text all write to, and
 * shows it through textures. The methods that draw change m_pixels and set m_dirty; Draw first
 * calls UpdateTextures, which uploads the whole bitmap when that flag is set, and then draws the
 * textures. m_alphaBitmap chooses between one texture with full alpha and a grid of tiles whose
 * pixels are forced opaque. CreateDIB replaces the pixels and drops the textures, so pixel
 * pointers taken earlier end there. A null m_pixels means there is no bitmap, and drawing then
 * does nothing.
 */
#include <algorithm>
#include <span>

#include "3dlib/3ddevice.h"
#include "3dlib/dc.h"
#include "3dlib/dctexel.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "resource/actres.h"
#include "resource/sprres.h"

namespace {

constexpr int kTileSide = 256;
// Targets of the nearest-neighbour stretch are never larger than a texture.
constexpr int kMaxStretchSide = 16384;

// Moves each 5-bit channel to the top of its 8 bits: 0x7C00 becomes 0xFFF80000. The largest
// channel is thus 248, so a widened colour never equals the colour key.
uint32_t WidenPalette16(uint32_t entry) {
    const uint32_t r = entry >> 10 & 0x1F, g = entry >> 5 & 0x1F, b = entry & 0x1F;
    return 0xFF000000u | r << 19 | g << 11 | b << 3;
}

uint32_t Channel(uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

}  // namespace

// The memory context has to exist first, because CreateDIB selects the new bitmap into it.
CDCBitmap::CDCBitmap(int width, int height) {
    m_memDC = platform::CreateCompatibleDC(nullptr);
    CreateDIB(width, height);
}

CDCBitmap::~CDCBitmap() {
    m_textures.clear();
    DeleteDIB();
    platform::DeleteDC(m_memDC);
}

// GDI does not delete a bitmap that is still selected, so the previous one goes back into the
// context first. The pixel memory belongs to the DIB section and ends with it, hence the cleared
// pointer.
void CDCBitmap::DeleteDIB() {
    if (!m_dib) return;
    platform::SelectObject(m_memDC, m_previousBitmap);
    platform::DeleteObject(m_dib);
    m_dib = nullptr;
    m_previousBitmap = nullptr;
    m_pixels = nullptr;
}

// Sets the size before the bitmap is made; if that fails, the size stays but m_pixels is null,
// which is what the drawing methods test. The textures are dropped because their number and sizes
// follow the old dimensions.
void CDCBitmap::CreateDIB(int width, int height) {
    m_width = static_cast<uint32_t>(std::max(width, 0));
    m_height = static_cast<uint32_t>(std::max(height, 0));
    m_dirty = 1;
    m_textures.clear();
    DeleteDIB();
    platform::BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = -height;  // rows top-down
    header.biXPelsPerMeter = 100;
    header.biYPelsPerMeter = 100;
    void* bits = nullptr;
    m_dib = platform::CreateDIBSection(nullptr, &header, platform::DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_dib) return;
    m_previousBitmap = platform::SelectObject(m_memDC, m_dib);
    // Rows of 32-bit pixels need no padding, so pixel (x, y) is at y * m_width + x, the form used
    // throughout.
    m_pixels = static_cast<uint32_t*>(bits);
}

// Reallocates only when a side has to grow, and then to exactly the size asked: 200 x 100 asked
// for 100 x 150 becomes 100 x 150 and loses its contents. A request that fits keeps the bitmap, so
// m_width and m_height may be larger than what was asked.
bool CDCBitmap::Resize(int width, int height) {
    if (width > static_cast<int>(m_width) || height > static_cast<int>(m_height)) CreateDIB(width, height);
    return m_pixels != nullptr;
}

// The flag is set when the context is handed out, not when GDI draws. Whoever keeps the context
// past an UpdateTextures must call GetDC again, or later drawing is not uploaded.
bool CDCBitmap::GetDC(platform::DeviceContext** dc) {
    if (!dc) return false;
    *dc = m_memDC;
    m_dirty = 1;  // GDI may draw through it
    return m_memDC != nullptr;
}

void CDCBitmap::PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool skipKey) {
    if (!m_pixels || !pixels) return;
    m_dirty = 1;
    // Rows and columns outside the bitmap are dropped.
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= static_cast<int>(m_height)) continue;
        // Source rows are width pixels apart even where part of the row is clipped.
        const uint32_t* src = pixels + static_cast<size_t>(row) * width;
        uint32_t* dst = m_pixels + static_cast<size_t>(ty) * m_width;
        for (int col = 0; col < width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= static_cast<int>(m_width)) continue;
            // The whole word is compared, so magenta with an alpha other than 255 is copied.
            if (skipKey && src[col] == kColorKey) continue;
            dst[tx] = src[col];
        }
    }
}

// Nearest-neighbour stretch that overwrites the target: neither black nor the colour key is
// skipped here, whatever the last argument says.
void CDCBitmap::PutImageScaled(int x, int y, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                               const uint32_t* pixels, bool) {
    if (!m_pixels || !pixels || sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return;
    // Also bounds the work buffer, which is targetWidth by sourceHeight.
    if (targetWidth > kMaxStretchSide || targetHeight > kMaxStretchSide) return;
    m_dirty = 1;
    // Rows first into a work buffer, then columns into the bitmap.
    std::vector<uint32_t> work(static_cast<size_t>(targetWidth) * static_cast<size_t>(sourceHeight));
    for (int row = 0; row < sourceHeight; ++row) {
        const uint32_t* src = pixels + static_cast<size_t>(row) * sourceWidth;
        uint32_t* dst = work.data() + static_cast<size_t>(row) * targetWidth;
        // Going from 4 to 8 columns, target column 5 reads source column 5 * 4 / 8 = 2. As col
        // stays below targetWidth, the result stays below sourceWidth; the 64-bit product keeps it
        // from overflowing.
        for (int col = 0; col < targetWidth; ++col)
            dst[col] = src[static_cast<int64_t>(col) * sourceWidth / targetWidth];
    }
    for (int row = 0; row < targetHeight; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= static_cast<int>(m_height)) continue;
        const uint32_t* src = work.data() + static_cast<size_t>(static_cast<int64_t>(row) * sourceHeight / targetHeight) *
                                                targetWidth;
        uint32_t* dst = m_pixels + static_cast<size_t>(ty) * m_width;
        for (int col = 0; col < targetWidth; ++col) {
            const int tx = x + col;
            if (tx >= 0 && tx < static_cast<int>(m_width)) dst[tx] = src[col];
        }
    }
}

// Copies from the source's top-left corner and accepts only another CDCBitmap. A target position
// left of or above the bitmap drops the whole copy instead of clipping it. The source's
// m_alphaBitmap, not this bitmap's, decides between blending and a keyed copy.
void CDCBitmap::PutImage(int x, int y, int width, int height, CDC* sourceDC) {
    auto* source = dynamic_cast<CDCBitmap*>(sourceDC);
    if (!m_pixels || !source || !source->m_pixels) return;
    if (x < 0 || y < 0 || x >= static_cast<int>(m_width) || y >= static_cast<int>(m_height)) return;
    // Clipped to this bitmap and, so nothing is read beyond it, to the source.
    width = std::min({width, static_cast<int>(m_width) - x, static_cast<int>(source->m_width)});
    height = std::min({height, static_cast<int>(m_height) - y, static_cast<int>(source->m_height)});
    if (width <= 0 || height <= 0) return;
    m_dirty = 1;
    for (int row = 0; row < height; ++row) {
        const uint32_t* src = source->m_pixels + static_cast<size_t>(row) * source->m_width;
        uint32_t* dst = m_pixels + static_cast<size_t>(y + row) * m_width + x;
        for (int col = 0; col < width; ++col) {
            const uint32_t s = src[col];
            if (source->m_alphaBitmap) {
                const uint32_t o = s >> 24, d = dst[col];
                // The two shares are cut to integers separately: 100 under 200 at alpha 128 gives
                // 49 + 100 = 149. They cannot add up to more than 255, so no channel spills into
                // the next.
                auto mix = [&](int shift) { return Channel(d, shift) * (255 - o) / 255 + Channel(s, shift) * o / 255; };
                dst[col] = std::max(d >> 24, o) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
            } else if (s != kColorKey) {
                // One less alpha (0 wraps to 255): copied text pixels, which
                // carry alpha 0, become opaque.
                dst[col] = (((s >> 24) - 1) & 0xFF) << 24 | (s & 0xFFFFFF);
            }
        }
    }
}

// Paints every palette clip centred on (x, y) at its original size; the clip's own offset, zoom
// and colour are not used, unlike in DrawSpriteLayers. A null palette selects the sprite's own.
void CDCBitmap::DrawSprite(int x, int y, const CSprRes* sprite, const CMotion* frame, const uint32_t* palette) {
    if (!m_pixels || !sprite || !frame) return;
    if (!palette) palette = sprite->m_palette;
    std::vector<uint8_t> indices;
    for (const CSprClip& clip : frame->m_sprClips) {
        if (clip.sprIndex == -1) continue;
        const CSprImage* image = sprite->GetImage(clip.sprType, clip.sprIndex);
        // Only palette images are 8-bit runs: a 32-bit image read as runs
        // would paint garbage colours, so it is left out.
        if (!image || clip.sprType != CSprRes::PALETTE_IMAGE) continue;
        const int w = image->m_width, h = image->m_height;
        if (w <= 0 || h <= 0) continue;
        CSprRes::DecodeImage(std::span<const uint8_t>(image->m_encoded), w, h, indices);
        m_dirty = 1;
        // Integer halves: a 33-pixel-wide image at x = 100 starts at 84 and ends at 116.
        const int left = x - w / 2, top = y - h / 2;
        for (int row = 0; row < h; ++row) {
            const int ty = top + row;
            if (ty < 0 || ty >= static_cast<int>(m_height)) continue;
            for (int col = 0; col < w; ++col) {
                const int tx = left + col;
                if (tx < 0 || tx >= static_cast<int>(m_width)) continue;
                const uint8_t index = indices[static_cast<size_t>(row) * w + (clip.mirror ? w - 1 - col : col)];
                // Index 0 is the transparent one, whatever colour its palette entry holds.
                if (index != 0) m_pixels[static_cast<size_t>(ty) * m_width + tx] = WidenPalette16(palette[index]);
            }
        }
    }
}

void CDCBitmap::DrawTexture(int x, int y, CTexture* texture, int sourceX, int sourceY, int width, int height,
                            bool mirror, int scaleX, int scaleY) {
    TexelReader reader;
    if (!m_pixels || scaleX <= 0 || scaleY <= 0 || !reader.Open(texture)) return;
    m_dirty = 1;
    // A1R5G5B5 texels replace the pixel outright; texels of other formats are blended.
    const bool blend = reader.Format() != TEXFMT_A1R5G5B5;
    ForEachTexelBlock(reader, x, y, sourceX, sourceY, width, height, mirror, scaleX, scaleY, static_cast<int>(m_width),
                      static_cast<int>(m_height), [&](int px, int py, const DecodedTexel& t) {
                          // There is no bounds check here: the index relies on the bitmap size
                          // passed to ForEachTexelBlock.
                          uint32_t& d = m_pixels[static_cast<size_t>(py) * m_width + px];
                          if (!blend) {
                              d = 0xFF000000u | t.red << 16 | t.green << 8 | t.blue;
                              return;
                          }
                          // Blended by the texel's own alpha; the result carries alpha 0.
                          float a = t.alpha4 / 15.0f;
                          // With 4-bit alpha only 15 passes this limit, since 14 / 15 is about
                          // 0.93. An alpha of 8 puts 200 over 100 as 153.
                          if (a > 0.97f) a = 1.0f;
                          auto mix = [a](uint32_t dst, uint32_t src) {
                              return static_cast<uint32_t>(dst * (1.0f - a) + src * a);
                          };
                          d = mix(Channel(d, 16), t.red) << 16 | mix(Channel(d, 8), t.green) << 8 |
                              mix(Channel(d, 0), t.blue);
                      });
}

void CDCBitmap::Clear(const platform::RECT* rect, uint32_t colour) {
    if (!m_pixels) return;
    m_dirty = 1;
    // Swaps red and blue: 0xFF0000FF, GDI's opaque red, becomes 0xFFFF0000. The colour key reads
    // the same in both orders.
    const uint32_t pixel = (colour & 0xFF000000u) | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    int left = 0, top = 0, right = static_cast<int>(m_width), bottom = static_cast<int>(m_height);
    if (rect) {
        // A rectangle reaching outside is cut to the bitmap.
        left = std::max(left, rect->left);
        top = std::max(top, rect->top);
        right = std::min(right, rect->right);
        bottom = std::min(bottom, rect->bottom);
    }
    if (m_trace) m_trace->OnFill(left, top, right, bottom, colour);
    for (int row = top; row < bottom; ++row)
        std::fill(m_pixels + static_cast<size_t>(row) * m_width + left, m_pixels + static_cast<size_t>(row) * m_width + right,
                  pixel);
}

// Textures are made at the first upload and reused until CreateDIB drops them, so m_alphaBitmap
// has to be settled before that. Tiles are stored row by row, the order Draw counts in: 600 x 300
// makes three columns (256, 256, 88) and two rows (256, 44), six textures.
void CDCBitmap::UpdateTextures() {
    if (!m_dirty || !m_pixels) return;
    const int w = static_cast<int>(m_width), h = static_cast<int>(m_height);
    if (m_alphaBitmap) {
        if (m_textures.empty() && g_texMgr)
            m_textures.emplace_back(g_texMgr->CreateEmptyTexture(w, h, TEXFMT_A8R8G8B8));
        for (auto& texture : m_textures)
            if (texture) texture->Update(0, 0, w, h, m_pixels, false, w);
    } else {
        if (m_textures.empty() && g_texMgr) {
            for (int ty = 0; ty < h; ty += kTileSide)
                for (int tx = 0; tx < w; tx += kTileSide)
                    m_textures.emplace_back(g_texMgr->CreateEmptyTexture(std::min(kTileSide, w - tx),
                                                                         std::min(kTileSide, h - ty), TEXFMT_A1R5G5B5));
        }
        // Changes the bitmap itself, not just the upload. Pixels left with alpha 0 by GDI or by a
        // blend become opaque, and 0x00FF00FF becomes the colour key.
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) m_pixels[i] |= 0xFF000000u;
        size_t k = 0;
        for (int ty = 0; ty < h; ty += kTileSide) {
            for (int tx = 0; tx < w && k < m_textures.size(); tx += kTileSide, ++k) {
                if (m_textures[k])
                    m_textures[k]->Update(0, 0, std::min(kTileSide, w - tx), std::min(kTileSide, h - ty),
                                          m_pixels + static_cast<size_t>(ty) * w + tx, false, w);
            }
        }
    }
    m_dirty = 0;
}

// Uploads pending changes, then draws. An alpha bitmap hands the full width and height to its one
// texture; otherwise each tile covers up to 256 pixels of the area.
void CDCBitmap::Draw(int x, int y, int width, int height, uint32_t colour) {
    if (!m_pixels) return;
    UpdateTextures();
    if (m_textures.empty()) return;
    if (m_alphaBitmap) {
        for (auto& texture : m_textures) DrawTextureTexels(texture.get(), x, y, width, height, colour);
        return;
    }
    size_t k = 0;
    // The tile counter runs on over the columns of the drawn width, so that width must span as
    // many tile columns as the bitmap: for a bitmap 600 wide, 520 also spans three, but 500 only
    // two.
    for (int r = 0; r * kTileSide < height; ++r) {
        for (int c = 0; c * kTileSide < width; ++c, ++k) {
            if (k >= m_textures.size()) return;
            DrawTextureTexels(m_textures[k].get(), x + kTileSide * c, y + kTileSide * r,
                              std::min(kTileSide, width - kTileSide * c), std::min(kTileSide, height - kTileSide * r),
                              colour);
        }
    }
}

// Paints the clips in list order, later ones over earlier ones. A clip whose image or texture
// cannot be had is left out and the rest are still painted.
void CDCBitmap::DrawSpriteLayers(int clipX, int clipY, int clipWidth, int clipHeight, const CSprRes* sprite,
                                 const CMotion* frame, int x, int y, float scale, const uint32_t* palette) {
    if (!m_pixels || !sprite || !frame) return;
    for (const CSprClip& clip : frame->m_sprClips) {
        if (clip.sprIndex == -1) continue;
        const float sx = clip.zoomX * scale, sy = clip.zoomY * scale;
        const CSprImage* image = sprite->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        // Palette images have no texture of their own: they are decoded into
        // a cell of the renderer's sprite cache and read from that page.
        CTexture* texture = nullptr;
        int texelU = 0, texelV = 0;
        if (clip.sprType == CSprRes::PALETTE_IMAGE) {
            if (!g_renderer) continue;
            const uint32_t* colours = palette ? palette : sprite->m_palette;
            TexRect cell;
            texture = g_renderer->FindCachedSprite(image, colours, &cell);
            if (!texture) texture = g_renderer->CacheSprite(image, colours, &cell);
            if (!texture) continue;
            // The cell's edges are fractions of the page; adding 0.5 rounds to the nearest texel,
            // so a tiny float error does not shift the image. On a page 1024 wide, 0.125 gives
            // 128.
            texelU = static_cast<int>(cell.left * static_cast<float>(texture->m_width) + 0.5f);
            texelV = static_cast<int>(cell.top * static_cast<float>(texture->m_height) + 0.5f);
        } else {
            texture = image->m_texture.get();
        }
        if (!texture) continue;
        const uint32_t colour = static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
                                static_cast<uint32_t>(clip.g) << 8 | clip.b;
        // The clip's offset is scaled along with its image: offset 10 at scale 1.5 and x = 100
        // gives 115. The result is the image's top-left corner, counted from the corner of the
        // clip area.
        DrawTextureEx(clipX, clipY, clipWidth, clipHeight, texture, image->m_width, image->m_height, sx, sy, colour,
                      clip.mirror != 0, static_cast<int>(clip.x * sx + x), static_cast<int>(clip.y * sy + y), texelU,
                      texelV);
    }
}

// Draws a scaled, tinted image cut to a clip area; x and y count from that area's corner, while
// texelU and texelV say where the image starts in the texture.
void CDCBitmap::DrawTextureEx(int clipX, int clipY, int clipWidth, int clipHeight, CTexture* texture, int width,
                              int height, float scaleX, float scaleY, uint32_t colour, bool mirror, int x, int y,
                              int texelU, int texelV) {
    TexelReader reader;
    if (!m_pixels || !reader.Open(texture)) return;
    if (clipX < 0 || clipY < 0 || clipWidth < 0 || clipHeight < 0) return;
    // The clip area must lie wholly inside the bitmap, or nothing is drawn. The loops check only
    // against the clip area, so this test is what keeps their writes in bounds.
    if (clipX + clipWidth > static_cast<int>(m_width) || clipY + clipHeight > static_cast<int>(m_height)) return;
    // Written as a negated comparison so that a NaN scale is refused too. Only an all-zero colour
    // ends here; zero alpha with any colour bits goes on.
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f) || colour == 0) return;
    const float ca = static_cast<float>(colour >> 24) / 255.0f;
    // The colour's alpha is folded into the tints once, outside the loops. With 0x80FFFFFF, tint
    // and keep are about 0.502 and 0.498, so 200 over 100 gives 150.
    const float tintR = Channel(colour, 16) * ca / 255.0f;
    const float tintG = Channel(colour, 8) * ca / 255.0f;
    const float tintB = Channel(colour, 0) * ca / 255.0f;
    const float keep = 1.0f - ca;
    const int outWidth = static_cast<int>(width * scaleX), outHeight = static_cast<int>(height * scaleY);
    m_dirty = 1;
    for (int j = 0; j < outHeight; ++j) {
        if (y + j < 0 || y + j >= clipHeight) continue;
        // Walks the target and maps back to the source, so enlarging leaves no holes: at scale 2,
        // target rows 6 and 7 both read row 3. Float rounding may reach height, hence the check
        // that follows.
        const int row = static_cast<int>(j / scaleY);
        if (row >= height) continue;
        const int ty = texelV + row;
        if (ty < 0 || ty >= reader.Height()) continue;
        uint32_t* dstRow = m_pixels + static_cast<size_t>(clipY + y + j) * m_width;
        for (int i = 0; i < outWidth; ++i) {
            if (x + i < 0 || x + i >= clipWidth) continue;
            int col = static_cast<int>(i / scaleX);
            if (col >= width) continue;
            // Mirrored within the image's own width before texelU is added, so the read stays in
            // the image's part of a shared page.
            if (mirror) col = width - 1 - col;
            const int tx = texelU + col;
            if (tx < 0 || tx >= reader.Width()) continue;
            const DecodedTexel t = reader.Decode(reader.At(tx, ty));
            // A texel is either skipped or taken whole; its own partial alpha is not used, only
            // the alpha of the colour argument.
            if (!t.opaque) continue;
            uint32_t& d = dstRow[clipX + x + i];
            const auto r = static_cast<uint32_t>(Channel(d, 16) * keep + t.red * tintR);
            const auto g = static_cast<uint32_t>(Channel(d, 8) * keep + t.green * tintG);
            const auto b = static_cast<uint32_t>(Channel(d, 0) * keep + t.blue * tintB);
            // The limit keeps a sum above 255 from carrying into the neighbouring channel. The
            // result is opaque whatever alpha the pixel had.
            d = 0xFF000000u | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
        }
    }
}

// The start must be inside the bitmap; the far edges are cut to it. With delta -40, a channel of
// 200 becomes 160 and one of 30 stops at 0.
void CDCBitmap::AdjustBrightness(int x, int y, int width, int height, int delta) {
    if (!m_pixels || x < 0 || y < 0 || x >= static_cast<int>(m_width) || y >= static_cast<int>(m_height)) return;
    if (width <= 0 || height <= 0) return;
    m_dirty = 1;
    const int right = std::min(static_cast<int>(m_width), x + width);
    const int bottom = std::min(static_cast<int>(m_height), y + height);
    auto adjust = [delta](uint32_t c) { return static_cast<uint32_t>(std::clamp(static_cast<int>(c) + delta, 0, 255)); };
    for (int row = y; row < bottom; ++row) {
        for (int col = x; col < right; ++col) {
            uint32_t& p = m_pixels[static_cast<size_t>(row) * m_width + col];
            // Key pixels stay exact, since a shifted magenta would no longer be recognised as
            // transparent.
            if (p == kColorKey) continue;
            p = 0xFF000000u | adjust(Channel(p, 16)) << 16 | adjust(Channel(p, 8)) << 8 | adjust(Channel(p, 0));
        }
    }
}

// Uploads on every call without looking at m_dirty, and leaves that flag alone so that
// UpdateTextures still does its own upload. Without a texture manager a null pointer stays null.
void CDCBitmap::UpdateTexture(CTexture*& texture) {
    if (!m_pixels) return;
    const size_t n = static_cast<size_t>(m_width) * m_height;
    for (size_t i = 0; i < n; ++i) m_pixels[i] |= 0xFF000000u;
    const int w = static_cast<int>(m_width), h = static_cast<int>(m_height);
    if (texture)
        texture->Update(0, 0, w, h, m_pixels, false, 0);
    else if (g_texMgr)
        texture = g_texMgr->CreateTexture(w, h, m_pixels, TEXFMT_A1R5G5B5, false, true);
}

// Copies whole words, colour key and alpha included, with no blending. Rows run downwards and
// columns to the right, so within one bitmap an overlapping area can be moved up or left, but not
// down or right.
void CDCBitmap::CopyRect(int x, int y, int sourceX, int sourceY, int width, int height, const CDCBitmap* source) {
    if (!m_pixels || !source || !source->m_pixels) return;
    m_dirty = 1;
    // Only the part inside both bitmaps is copied.
    for (int row = 0; row < height; ++row) {
        const int sy = sourceY + row, ty = y + row;
        if (sy < 0 || ty < 0 || sy >= static_cast<int>(source->m_height) || ty >= static_cast<int>(m_height)) continue;
        for (int col = 0; col < width; ++col) {
            const int sx = sourceX + col, tx = x + col;
            if (sx < 0 || tx < 0 || sx >= static_cast<int>(source->m_width) || tx >= static_cast<int>(m_width)) continue;
            m_pixels[static_cast<size_t>(ty) * m_width + tx] = source->m_pixels[static_cast<size_t>(sy) * source->m_width + sx];
        }
    }
}

// The alpha survives UpdateTextures only with m_alphaBitmap set, which this method leaves to the
// caller; the tiled upload forces it to 255.
void CDCBitmap::SetAlphaFromBrightness(int divisor) {
    if (!m_pixels || divisor <= 0) return;
    m_dirty = 1;
    const size_t n = static_cast<size_t>(m_width) * m_height;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = m_pixels[i];
        const uint32_t average = (Channel(p, 16) + Channel(p, 8) + Channel(p, 0)) / 3;
        // An average of 60 with divisor 120 gives 127. An average above the divisor wraps: 101
        // with divisor 100 gives 257, stored as 1.
        const uint32_t alpha = (average * 255 / static_cast<uint32_t>(divisor)) & 0xFF;
        m_pixels[i] = alpha << 24 | (p & 0xFFFFFF);
    }
}

// When the DIB section cannot be made, the result is still an object, with null Pixels(). The
// direct fill needs no flag, as CreateDIB has already set m_dirty.
std::unique_ptr<CDCBitmap> C3dDevice::CreateDCBitmap(int width, int height) {
    auto bitmap = std::make_unique<CDCBitmap>(width, height);
    if (uint32_t* pixels = bitmap->Pixels())
        std::fill(pixels, pixels + static_cast<size_t>(bitmap->m_width) * bitmap->m_height, kColorKey);
    return bitmap;
}
