// The drawing operations of windows: fills and outlines, bitmaps, sprite
// frames and texts into the back buffer, and sprite layers queued as screen
// quads. Nothing is drawn while the window has no back buffer.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "platform/clock.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "resource/sprres.h"
#include "ui/uitext.h"
#include "ui/uiwindow.h"

using namespace uitext;

namespace {

// All four corners of a quad from RenderSpriteClip get this same depth and rhw, so its texture is
// stretched evenly, with no perspective.
constexpr float kDrawQuadZ = 0.000001f;
constexpr float kDrawQuadRhw = 0.999999f;
// Shadow colour of TextOutWithColorCodesBk.
constexpr uint32_t kClearBlack = 0;

// The rich-text alignments.
constexpr int32_t kAlignRight = 2;
// DrawRichText takes any value other than these two as left-aligned, with x as the left edge.
constexpr int32_t kAlignCentre = 6;

// Reports the place and size as the caller asked for them, before any clipping. Neither dc nor
// bitmap is tested here, so callers check both first. A bitmap without a name is reported with an
// empty string, so the trace gets no null name.
void TracePicture(CDC* dc, int32_t x, int32_t y, int32_t w, int32_t h, const CBitmapRes* bitmap) {
    if (!dc->m_trace) return;
    const char* name = bitmap->GetName();
    dc->m_trace->OnPicture(x, y, w, h, name ? name : "");
}

}  // namespace

// ---------------------------------------------------------------------------
// Fills and outlines

void UIWindow::ClearDC(uint32_t colour) {
    if (m_dc) m_dc->Clear(nullptr, colour);
}

// The base of the fills and outlines below, apart from FillTriangle. The right and bottom edges
// are exclusive: left 10 and right 13 paint columns 10, 11 and 12. The rectangle is cut to the
// back buffer first, so callers may pass boxes that hang over an edge. With left -5 and right 3,
// columns 0 to 2 are painted.
void UIWindow::FillRectColor(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!m_dc) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, static_cast<int32_t>(m_dc->m_width));
    bottom = std::min(bottom, static_cast<int32_t>(m_dc->m_height));
    // Tested after the cut, so a box wholly outside the buffer, or one of no or negative size,
    // ends here and no inverted rectangle reaches Clear.
    if (right <= left || bottom <= top) return;
    const platform::RECT rect{left, top, right, bottom};
    m_dc->Clear(&rect, colour);
}

// Turns a corner and a size into the exclusive edges that FillRectColor takes.
void UIWindow::FillBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    FillRectColor(colour, x, y, x + w, y + h);
}

// Draws four strips one pixel thick, all inside the box: with x 10 and w 5 the side columns are 10
// and 14. The corner pixels are painted twice, which does not show as Clear is given the same
// colour.
void UIWindow::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    FillRectColor(colour, x, y, x + w, y + 1);
    FillRectColor(colour, x, y, x + 1, y + h);
    FillRectColor(colour, x + w - 1, y, x + w, y + h);
    FillRectColor(colour, x, y + h - 1, x + w, y + h);
}

// The straight edges stop three pixels short of each corner, and three dots per corner bridge the
// gap. For a box at 0,0 that is 20 wide, the top row covers columns 3 to 16, and the top left
// corner gets the pixels (1,1), (2,1) and (1,2).
void UIWindow::DrawRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    // These are the last column and row inside the box, unlike the exclusive edges of
    // FillRectColor, hence the + 1 where they are passed on as a start.
    const int32_t right = x + w - 1, bottom = y + h - 1;
    FillRectColor(colour, x + 3, y, x + w - 3, y + 1);
    FillRectColor(colour, x + 3, bottom, x + w - 3, bottom + 1);
    FillRectColor(colour, x, y + 3, x + 1, y + h - 3);
    FillRectColor(colour, right, y + 3, right + 1, y + h - 3);
    auto dot = [&](int32_t px, int32_t py) { FillRectColor(colour, px, py, px + 1, py + 1); };
    // Each corner: two pixels on the second row next to the column, one on the third.
    dot(x + 1, y + 1), dot(x + 2, y + 1), dot(x + 1, y + 2);
    // The other three corners mirror the first, counting inwards from right and bottom.
    dot(right - 1, y + 1), dot(right - 2, y + 1), dot(right - 1, y + 2);
    dot(x + 1, bottom - 1), dot(x + 2, bottom - 1), dot(x + 1, bottom - 2);
    dot(right - 1, bottom - 1), dot(right - 2, bottom - 1), dot(right - 1, bottom - 2);
}

// The inner fill is inset by one pixel, so its own corner, such as (1,1), falls on a dot of the
// outline and nothing sticks out past the rounded corner. The outline in the same colour then adds
// the outermost rows and columns.
void UIWindow::FillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    FillRectColor(colour, x + 1, y + 1, x + w - 1, y + h - 1);
    DrawRoundRect(x, y, w, h, colour);
}

void UIWindow::FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                            uint32_t colour) {
    // The pixels are written directly here rather than through Clear, so this method does its own
    // clipping, its own byte order and its own dirty mark.
    if (!m_dc || !m_dc->Pixels()) return;
    const int32_t width = static_cast<int32_t>(m_dc->m_width), height = static_cast<int32_t>(m_dc->m_height);
    // The corners' bounding box, cut to the buffer, bounds both loops. That keeps the writes
    // inside the buffer, and a triangle wholly outside gives loops that never run.
    const int32_t top = std::max(std::min({y1, y2, y3}), 0), bottom = std::min(std::max({y1, y2, y3}), height);
    const int32_t left = std::max(std::min({x1, x2, x3}), 0), right = std::min(std::max({x1, x2, x3}), width);
    // Pixel centres inside the triangle, whichever way round its corners go.
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        // The sign tells on which side of the line from a to b the point p lies, and zero means on
        // the line.
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // Swaps the lowest and third bytes, as the buffer holds those two channels the other way round
    // from the colour argument: 0xFF112233 is stored as 0xFF332211.
    const uint32_t pixel = (colour & 0xFF000000u) | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    uint32_t* pixels = m_dc->Pixels();
    for (int32_t py = top; py < bottom; ++py) {
        for (int32_t px = left; px < right; ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            const double e1 = edge(x1, y1, x2, y2, cx, cy), e2 = edge(x2, y2, x3, y3, cx, cy),
                         e3 = edge(x3, y3, x1, y1, cx, cy);
            // Equal signs mean inside, and accepting both signs is what makes the corner order
            // irrelevant. With corners (0,0), (4,0), (0,4), pixel (1,1) gives 6, 4 and 6 and is
            // painted; pixel (3,3) gives 14, -12 and 14 and is not. Zero passes both tests, so a
            // centre exactly on an edge is painted too, and two triangles sharing that edge both
            // paint it.
            if ((e1 >= 0 && e2 >= 0 && e3 >= 0) || (e1 <= 0 && e2 <= 0 && e3 <= 0))
                pixels[static_cast<size_t>(py) * m_dc->m_width + px] = pixel;
        }
    }
    // Set by hand because the loop wrote to the pixels without going through a drawing call of the
    // buffer.
    m_dc->m_dirty = 1;
}

// ---------------------------------------------------------------------------
// Bitmaps and sprite frames

void UIWindow::DrawBitmap(int32_t x, int32_t y, CBitmapRes* bitmap, bool skipKey) {
    if (!m_dc || !bitmap || !bitmap->m_pixels) return;
    // An alpha bitmap makes the window blended when it is copied on.
    m_dc->m_alphaBitmap = bitmap->m_hasAlpha ? 1 : 0;
    TracePicture(m_dc.get(), x, y, bitmap->m_width, bitmap->m_height, bitmap);
    m_dc->PutPixels(x, y, bitmap->m_width, bitmap->m_height, bitmap->m_pixels, skipKey);
}

// PutImageScaled takes the source size first and the target size after it. The trace gets the
// target size, as that is what the window shows. Unlike DrawBitmap, this leaves m_alphaBitmap as
// it was.
void UIWindow::DrawBitmapScaled(int32_t x, int32_t y, int32_t w, int32_t h, CBitmapRes* bitmap) {
    if (!m_dc || !bitmap || !bitmap->m_pixels) return;
    TracePicture(m_dc.get(), x, y, w, h, bitmap);
    m_dc->PutImageScaled(x, y, bitmap->m_width, bitmap->m_height, w, h, bitmap->m_pixels, false);
}

void UIWindow::DrawTintedBitmap(int32_t kind, int32_t x, int32_t y, CBitmapRes* bitmap, bool skipKey,
                                bool rebuild) {
    // The steps below depend on their order: a stale copy is dropped, a missing one is made, its
    // size is checked, and only then is it painted. The copy belongs to the bitmap and not to the
    // window, so drawing one bitmap in two kinds by turns makes it again at each change.
    if (!m_dc || !bitmap || !bitmap->m_pixels) return;
    // Fault mend: the resource keeps the copy of the first kind asked for, so
    // a bitmap drawn in one tint and then in another (a skill's icon tinted
    // blue while it can be raised, red while it is highlighted, grey while
    // not learnt) kept showing the first tint in every window for as long as
    // the picture stayed loaded. A copy of another kind is made again here.
    if (rebuild || (!bitmap->m_tinted.empty() && bitmap->m_tintedKind != kind)) bitmap->FreeTintedCopy();
    // The resource makes its copy once and keeps it; later draws of the same
    // kind paint the kept copy.
    if (bitmap->m_tinted.empty() && !bitmap->MakeTintedCopy(kind)) return;
    // PutPixels is given a width and a height but no buffer length, so a copy that is too short
    // must be refused here. A bitmap of 24 by 24 needs 576 entries. Widening before the
    // multiplication keeps the product from overflowing 32 bits.
    const size_t expected = static_cast<size_t>(bitmap->m_width) * static_cast<size_t>(bitmap->m_height);
    if (bitmap->m_tinted.size() < expected) return;
    TracePicture(m_dc.get(), x, y, bitmap->m_width, bitmap->m_height, bitmap);
    m_dc->PutPixels(x, y, bitmap->m_width, bitmap->m_height, bitmap->m_tinted.data(), skipKey);
}

namespace {

// A layer coordinate c lands at c * scale + shift inside the box. FitFrame only ever shrinks, so
// scale does not exceed 1.
struct FrameFit {
    float shiftX = 0.0f, shiftY = 0.0f;
    float scale = 1.0f;
};

// Where and how large a frame's layers go in a box; false when the frame
// shows nothing.
bool FitFrame(const CMotion& motion, const CSprRes& sprite, int32_t boxW, int32_t boxH, FrameFit* fit) {
    // The first clip decides for the whole frame: if it has no image, the frame counts as empty
    // even when later clips have one.
    if (motion.m_sprClips.empty() || motion.m_sprClips[0].sprIndex == -1 || boxW == 0 || boxH == 0) return false;
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    // Builds the smallest rectangle around all clips that have an image, with each clip's zoom
    // applied to both its position and its size.
    for (const CSprClip& clip : motion.m_sprClips) {
        const CSprImage* image = clip.sprIndex == -1 ? nullptr : sprite.GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        const float l = static_cast<float>(clip.x) * clip.zoomX, t = static_cast<float>(clip.y) * clip.zoomY;
        const float r = l + static_cast<float>(image->m_width) * clip.zoomX;
        const float b = t + static_cast<float>(image->m_height) * clip.zoomY;
        // The first clip sets the bounds instead of widening them from zero. Otherwise a clip
        // spanning 50 to 80 would be measured as 0 to 80.
        if (!any) {
            left = l, top = t, right = r, bottom = b;
            any = true;
        } else {
            left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
        }
    }
    if (!any) return false;
    const float u = right - left, v = bottom - top;
    // Guards the divisions below. Written as a negated comparison, it also turns away a size that
    // is not a number.
    if (!(u > 0.0f) || !(v > 0.0f)) return false;
    // Moves the left and top of the bounds to the corner of the box. Centring is added further
    // down.
    fit->shiftX = -left;
    fit->shiftY = -top;
    const float bw = static_cast<float>(boxW), bh = static_cast<float>(boxH);
    // The longer side picks the scale, and both axes use it, so proportions are kept. A frame of
    // 50 by 200 in a box of 100 by 100 gets the scale 0.5.
    const bool byHeight = u < v;
    fit->scale = byHeight ? (bh < v ? bh / v : 1.0f) : (bw < u ? bw / u : 1.0f);
    // The frame keeps its size and is centred both ways: 40 by 60 in a box of 100 by 100 is moved
    // by a further 30 and 20.
    if (fit->scale == 1.0f) {
        fit->shiftX += (bw - u) / 2.0f;
        fit->shiftY += (bh - v) / 2.0f;
    } else if (byHeight) {
        // The shift was in unscaled units, so it is scaled before the centring, which is already
        // in box pixels. The 50 by 200 frame becomes 25 wide and is moved right by 37.5. Its
        // height now fills the box, so that axis needs no centring.
        fit->shiftX = fit->shiftX * fit->scale + (bw - u * fit->scale) / 2.0f;
        fit->shiftY *= fit->scale;
    } else {
        fit->shiftX *= fit->scale;
        fit->shiftY = fit->shiftY * fit->scale + (bh - v * fit->scale) / 2.0f;
    }
    return true;
}

// Looks only in the first action and gives null for a frame outside it. The pointer leads into
// actions itself, so it must not be kept once those actions change or go.
const CMotion* FirstActionFrame(const CActRes& actions, int32_t frame) {
    if (actions.m_actions.empty()) return nullptr;
    const CAction& action = actions.m_actions[0];
    if (frame < 0 || static_cast<size_t>(frame) >= action.size()) return nullptr;
    return &action[static_cast<size_t>(frame)];
}

}  // namespace

// Callers may pass null for results they don't need. On false none of the results is written, so
// they keep what the caller put there. The shifts lose their fraction towards zero: -3.7 becomes
// -3.
bool UIWindow::GetSpriteFrameFit(int32_t frame, CSprRes* sprite, CActRes* actions, int32_t boxW, int32_t boxH,
                                 int32_t* shiftX, int32_t* shiftY, float* scale) {
    if (!sprite || !actions) return false;
    const CMotion* motion = FirstActionFrame(*actions, frame);
    FrameFit fit;
    if (!motion || !FitFrame(*motion, *sprite, boxW, boxH, &fit)) return false;
    if (shiftX) *shiftX = static_cast<int32_t>(fit.shiftX);
    if (shiftY) *shiftY = static_cast<int32_t>(fit.shiftY);
    if (scale) *scale = fit.scale;
    return true;
}

void UIWindow::DrawSpriteFrame(CSprRes* sprite, CActRes* actions, int32_t x, int32_t y, int32_t boxW, int32_t boxH,
                               int32_t periodMs, bool scaleToFit, CBitmapRes* background, const uint32_t* palette) {
    if (!m_dc || !sprite || !actions || actions->m_actions.empty()) return;
    const CAction& action = actions->m_actions[0];
    if (action.empty()) return;
    FrameFit fit;
    // The fit comes from the first frame and is used for every frame, so an animation whose frames
    // differ in size does not jump about in its box. If the first frame shows nothing, no later
    // frame is drawn either.
    if (!FitFrame(action[0], *sprite, boxW, boxH, &fit)) return;
    const int32_t tx = static_cast<int32_t>(fit.shiftX), ty = static_cast<int32_t>(fit.shiftY);
    // The shift is where the sprite's own origin lands, so the background is centred on that
    // origin and not on the box. It is painted first to lie beneath the sprite.
    if (background && background->m_pixels)
        m_dc->PutPixels(x + tx - background->m_width / 2, y + ty - background->m_height / 2, background->m_width,
                        background->m_height, background->m_pixels, true);
    const auto frames = static_cast<int64_t>(action.size());
    // Stays the first frame when no period is given.
    int64_t frame = 0;
    if (periodMs > 0) {
        // The whole action plays once per period. With 8 frames, a period of 1000 and the clock at
        // 2600, the remainder 600 gives frame 600 * 8 / 1000 = 4. The product is taken in 64 bits
        // so that a long period cannot overflow it. No start time is stored: sprites with the same
        // period and frame count run in step.
        frame = static_cast<int64_t>(platform::timeGetTime() % static_cast<uint32_t>(periodMs)) * frames / periodMs;
        frame = std::clamp<int64_t>(frame, 0, frames - 1);
    }
    // Without a palette from the caller the sprite's own is used.
    m_dc->DrawSpriteLayers(x, y, boxW, boxH, sprite, &action[static_cast<size_t>(frame)], tx, ty,
                           scaleToFit ? fit.scale : 1.0f, palette ? palette : sprite->m_palette);
}

// ---------------------------------------------------------------------------
// Texts

namespace {

// One draw of a text run in a font and colour.
void DrawRun(CDCBitmap* dc, int32_t x, int32_t y, const char* text, int32_t n, int32_t face, int32_t height,
             uint32_t colour, bool bold, bool italic, bool opaque = false, uint32_t background = 0) {
    // Every text method of this file ends here, so those that need no measuring leave the check
    // for a missing back buffer or an empty text to this line.
    if (!dc || n <= 0) return;
    CTextDC context(dc);
    context.SetFont(face, height, bold, italic);
    context.SetTextColor(colour);
    context.SetBkMode(opaque ? platform::OPAQUE : platform::TRANSPARENT);
    // The background colour matters only in opaque mode, so it is left unset otherwise.
    if (opaque) context.SetBkColor(background);
    context.TextOut(x, y, text, n);
}

}  // namespace

void UIWindow::TextOut(int32_t x, int32_t y, const char* text, int32_t len, int32_t face, int32_t height,
                       uint32_t colour, bool bold, bool italic) {
    DrawRun(m_dc.get(), x, y, text, Length(text, len), face, height, colour, bold, italic);
}

// A width of 0 turns the centring off and leaves x as the left edge.
void UIWindow::TextOutCentered(int32_t x, int32_t y, const char* text, int32_t width, int32_t face, int32_t height,
                               uint32_t colour, bool bold) {
    const int32_t n = Length(text, 0);
    if (!m_dc || n == 0) return;
    if (width != 0) {
        const int32_t textWidth = GetTextWidth(text, n, face, height, bold);
        // With x 10, width 100 and a text 40 wide, drawing starts at 40. A text wider than the box
        // hangs over equally on both sides: one 120 wide starts at 0.
        x = static_cast<int32_t>(static_cast<double>(x) + (width - textWidth) * 0.5);
    }
    DrawRun(m_dc.get(), x, y, text, n, face, height, colour, bold, false);
}

// Here x is the right edge. The shift is measured with length 0 and not with len, so a smaller len
// does not move the start of the text.
void UIWindow::TextOutRightAligned(int32_t x, int32_t y, const char* text, int32_t len, int32_t face,
                                   int32_t height, uint32_t colour, bool bold) {
    if (!m_dc || !text) return;
    const int32_t whole = GetTextWidth(text, 0, face, height, bold);
    DrawRun(m_dc.get(), x - whole, y, text, Length(text, len), face, height, colour, bold, false);
}

void UIWindow::TextOutWithShadow(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                                 uint32_t shadowColour, int32_t face, int32_t height, bool bold) {
    const int32_t n = Length(text, len);
    // The shadow goes first, one pixel right and down, so that the text covers it where they
    // overlap.
    DrawRun(m_dc.get(), x + 1, y + 1, text, n, face, height, shadowColour, bold, false);
    DrawRun(m_dc.get(), x, y, text, n, face, height, colour, bold, false);
}

// Thickens the text by drawing it twice, the second time one pixel to the left. The second colour
// lies on top, so the first shows only where the second draw leaves it bare, along right-hand
// edges.
void UIWindow::TextOutBold(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t secondColour,
                           int32_t len, int32_t face, int32_t height) {
    const int32_t n = Length(text, len);
    DrawRun(m_dc.get(), x, y, text, n, face, height, colour, false, false);
    DrawRun(m_dc.get(), x - 1, y, text, n, face, height, secondColour, false, false);
}

void UIWindow::TextOutWithOutline(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                                  uint32_t outlineColour, int32_t face, int32_t height, bool bold, bool italic) {
    const int32_t n = Length(text, len);
    if (!m_dc || n == 0) return;
    // The background (when the window asks for one) goes under everything: the first draw lays it.
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Only the first of the four may be opaque: a later opaque draw would wipe out the outline
    // pixels already laid. The face itself comes last, over all of them.
    for (int i = 0; i < 4; ++i)
        DrawRun(m_dc.get(), x + offsets[i][0], y + offsets[i][1], text, n, face, height, outlineColour, bold, italic,
                i == 0 && m_textBkOpaque, m_textBkColor);
    DrawRun(m_dc.get(), x, y, text, n, face, height, colour, bold, italic);
}

namespace {
// The same outline without italics or a background, shared by the methods below. The text is drawn
// after its four shifted copies, or they would cover it.
void OutlinedAt(CDCBitmap* dc, int32_t x, int32_t y, const char* text, int32_t n, uint32_t colour,
                uint32_t outlineColour, int32_t face, int32_t height, bool bold) {
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& o : offsets) DrawRun(dc, x + o[0], y + o[1], text, n, face, height, outlineColour, bold, false);
    DrawRun(dc, x, y, text, n, face, height, colour, bold, false);
}
}  // namespace

// Placed like TextOutRightAligned: x is the right edge of the text, and the outline reaches one
// pixel beyond it.
void UIWindow::TextOutOutlinedRight(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                                    uint32_t outlineColour, int32_t face, int32_t height, bool bold) {
    if (!m_dc || !text) return;
    const int32_t whole = GetTextWidth(text, 0, face, height, bold);
    OutlinedAt(m_dc.get(), x - whole, y, text, Length(text, len), colour, outlineColour, face, height, bold);
}

void UIWindow::TextOutOutlinedVertical(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                                       uint32_t outlineColour, int32_t face, int32_t height, bool bold) {
    const int32_t n = Length(text, len);
    if (!m_dc || n == 0) return;
    const int32_t textHeight = GetTextHeight(text, n, face, height, bold);
    // The text is moved right by its measured height. Apart from that it is drawn like any other
    // outlined text.
    OutlinedAt(m_dc.get(), x + textHeight, y, text, n, colour, outlineColour, face, height, bold);
}

// Takes its background from the argument and ignores m_textBkOpaque and m_textBkColor.
void UIWindow::TextOutOpaque(int32_t x, int32_t y, const char* text, int32_t len, int32_t face, int32_t height,
                             uint32_t colour, uint32_t backgroundColour) {
    DrawRun(m_dc.get(), x, y, text, Length(text, len), face, height, colour, false, false, true, backgroundColour);
}

void UIWindow::TextOutVertical(int32_t x, int32_t y, const char* text, int32_t len, int32_t face, int32_t height,
                               uint32_t colour) {
    const int32_t n = Length(text, len);
    if (!m_dc || n == 0) return;
    const char* p = text;
    const char* end = text + n;
    const int escape = FindFontEscape(text, n);
    // Drawing starts after the three bytes of the font escape, so they are not shown as characters
    // of the column.
    if (escape < n) p = text + escape + 3;
    // Uses the face, height and weight of the DrawRun call below. If they differed, the characters
    // would be off centre.
    Measurer measure(m_dc.get(), face, height, false);
    // The column is as wide as the widest character of the whole text, the escape's included.
    int32_t widest = 0;
    for (const char* q = text; q < end; q = Next(q, end)) widest = std::max(widest, measure.Width(q, Next(q, end)));
    int32_t line = y;
    for (const char* q = p; q < end;) {
        const char* next = Next(q, end);
        // Each character is centred in the column: one 6 wide in a column of 12 starts 3 pixels
        // in. The next line then starts lower by this character's own height.
        const int32_t w = measure.Width(q, next);
        DrawRun(m_dc.get(), x + (widest - w) / 2, line, q, static_cast<int32_t>(next - q), face, height, colour, false,
                false);
        line += measure.Height(q, next);
        q = next;
    }
}

namespace {

// The colour runs of a text: each starts after an escape (or at the start)
// and ends at the next escape.
template <typename Each>
void ForEachColourRun(const char* text, const char* end, uint32_t& colour, Each each) {
    // The colour is a reference and keeps the last escape's value after the loop, so a caller can
    // go on with the next piece of text in that colour. A text that starts without an escape uses
    // the colour passed in.
    const char* p = text;
    while (p < end) {
        if (IsColorEscape(p, end)) {
            colour = EscapeColour(p);
            p += kColorCodeLength;
        }
        const char* stop = UIWindow::FindColorCode(p, end);
        // Two escapes in a row leave an empty run, which is skipped, and the later colour wins.
        // The loop moves on only if FindColorCode and IsColorEscape agree on what an escape is: a
        // stop at p that is not taken as an escape would repeat for ever.
        if (stop > p) each(p, stop);
        p = stop;
    }
}

// A run with the text's font escape put in front, so it keeps the escaped face.
std::string WithFontEscape(const char* text, int32_t n, const char* run, const char* stop) {
    // Each run is drawn by a call of its own, so a font escape at the start of the text would not
    // reach the later runs unless it were repeated.
    const int escape = FindFontEscape(text, n);
    std::string out;
    if (escape < n) out.assign(text + escape, 3);
    out.append(run, stop);
    return out;
}

}  // namespace

void UIWindow::TextOutWithColorCodes(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour,
                                     uint32_t outlineColour, int32_t face, int32_t height, bool bold) {
    const int32_t n = Length(text, len);
    if (!m_dc || n == 0) return;
    Measurer measure(m_dc.get(), face, height, bold);
    // The caller's colour is changed as the escapes are met, while the outline colour stays the
    // same for all runs.
    ForEachColourRun(text, text + n, colour, [&](const char* run, const char* stop) {
        const std::string drawn = WithFontEscape(text, n, run, stop);
        OutlinedAt(m_dc.get(), x, y, drawn.c_str(), static_cast<int32_t>(drawn.size()), colour, outlineColour, face,
                   height, bold);
        // Moves on by the run's own width, without the escape put in front for drawing. This x is
        // the method's copy, so the caller does not learn where the text ended.
        x += measure.Width(run, stop);
    });
}

void UIWindow::TextOutWithColorCodesBk(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour,
                                       int32_t face, int32_t height, bool shadow) {
    const int32_t n = Length(text, len);
    if (!m_dc || n == 0) return;
    Measurer measure(m_dc.get(), face, height, false);
    // The background is laid once for the whole text before any run. Laying it run by run could
    // cover the shadow of the run before.
    if (m_textBkOpaque) {
        // Measured without the colour codes, as they take no room on screen. The copy is needed
        // because text may go on past n, while RemoveColorCodes is given no length.
        const std::string plain = RemoveColorCodes(std::string(text, static_cast<size_t>(n)).c_str());
        const int32_t w = measure.Width(plain);
        const int32_t h = measure.Height(plain.data(), plain.data() + plain.size());
        // The top byte is set in full, whatever m_textBkColor holds there.
        FillRectColor(0xFF000000u | m_textBkColor, x, y, x + w, y + h);
    }
    ForEachColourRun(text, text + n, colour, [&](const char* run, const char* stop) {
        const std::string drawn = WithFontEscape(text, n, run, stop);
        const auto count = static_cast<int32_t>(drawn.size());
        if (shadow) DrawRun(m_dc.get(), x + 1, y + 1, drawn.c_str(), count, face, height, kClearBlack, false, false);
        DrawRun(m_dc.get(), x, y, drawn.c_str(), count, face, height, colour, false, false);
        x += measure.Width(run, stop);
    });
}

void UIWindow::DrawRichText(int32_t x, int32_t y, const char* text, int32_t width, int32_t alignKind, int32_t face,
                            int32_t height, uint32_t colour, bool defaultBold) {
    if (!m_dc || !text || !*text) return;
    // Measured in the default weight before anything is drawn, as both alignments need the full
    // width.
    const int32_t full = GetRichTextWidth(text, face, height, defaultBold);
    // A width of 0 makes the limit the text's own measured width.
    const int32_t limit = width != 0 ? width : full;
    // For right alignment x is the right edge and width plays no part in the position. For
    // centring, x 10, width 100 and a text 60 wide give a start of 30.
    if (alignKind == kAlignRight)
        x -= full;
    else if (alignKind == kAlignCentre)
        x = static_cast<int32_t>(static_cast<double>(x) + (limit - full) * 0.5);
    const int32_t start = x;
    const char* end = text + std::strlen(text);
    bool bold = defaultBold;
    Measurer measure(m_dc.get(), face, height, bold);
    // Markup is handled before characters, and each mark changes only the state for what follows.
    // Colour and weight are local to the call, so a text drawn by another call starts again from
    // the arguments.
    for (const char* p = text; p < end;) {
        // A caret that starts no known mark falls through and is drawn as a character.
        if (p[0] == '^' && end - p >= 2 && p[1] == 'b') {
            bold = true;
            p += 2;
            continue;
        }
        if (end - p >= 3 && std::memcmp(p, "^/b", 3) == 0) {
            // Goes back to the default weight, which may itself be bold, and not to plain.
            bold = defaultBold;
            p += 3;
            continue;
        }
        if (IsColorEscape(p, end)) {
            colour = EscapeColour(p);
            p += kColorCodeLength;
            continue;
        }
        const char* next = Next(p, end);
        // Set before measuring, as bold characters can differ in width and x would drift from what
        // is drawn.
        measure.SetBold(bold);
        const int32_t w = measure.Width(p, next);
        DrawRun(m_dc.get(), x, y, p, static_cast<int32_t>(next - p), face, height, colour, bold, false);
        x += w;
        p = next;
        // Measured from the aligned start. With a limit of 50 and characters 8 wide, the sixth
        // ends at 48 and the seventh at 56, so seven are drawn.
        if (x - start > limit) break;  // the character crossing the limit is drawn
    }
}

int32_t UIWindow::DrawMultiLineText(int32_t x, int32_t y, const char* text, int32_t width, int32_t lineGap,
                                    int32_t alignKind, int32_t face, int32_t height, uint32_t colour,
                                    bool defaultBold) {
    if (!m_dc || !text) return 0;
    std::vector<std::string> lines;
    WrapText(text, width, face, height, defaultBold, lines);
    // Also keeps the size() - 1 below from wrapping round on an empty list.
    if (lines.empty()) return 0;
    // Every line gets the same limit, so that centred lines share one middle.
    const int32_t limit = width != 0 ? width : GetRichTextWidth(text, face, height, defaultBold);
    for (size_t i = 0; i < lines.size(); ++i)
        DrawRichText(x, y + static_cast<int32_t>(i) * (height + lineGap), lines[i].c_str(), limit, alignKind, face,
                     height, colour, defaultBold);
    // Returns the height used, with no gap after the last line: three lines of height 12 with a
    // gap of 4 give 2 * 16 + 12 = 44.
    return static_cast<int32_t>(lines.size() - 1) * (height + lineGap) + height;
}

// Gives the main colour and the one for a second draw, where 0 is a real colour (black) and -1
// means no second draw.
std::pair<int32_t, int32_t> UIWindow::GetDudeColor(int64_t amount) {
    struct Band {
        int64_t below;
        int32_t first, second;
    };
    // Upper bounds (exclusive) of the bands, smallest first; -1: no second colour.
    static constexpr Band kBands[] = {
        {10, 0xFFFF00, 0},                   {100, 0xC800C8, 0xFF0000},       {1000, 0xFFFF00, 0xFF0000},
        {10000, 0x00FFFF, 0x0000FF},         {100000, 0xFF1EFF, -1},          {1000000, 0xFF0000, -1},
        {10000000, 0x00FF00, 0},             {100000000, 0x0000FF, -1},       {1000000000, 0x64C8C8, 0},
    };
    if (amount < 0) return {0xFFFF00, 0};
    // The first bound above the amount wins, so the table must stay in rising order. An amount of
    // 99 falls in the second band and 100 in the third, while 1000000000 passes them all and gets
    // the pair below.
    for (const Band& band : kBands)
        if (amount < band.below) return {band.first, band.second};
    return {0x7F00FF, 0x0000FF};
}

void UIWindow::TextOutDude(int32_t amount, const char* text, int32_t x, int32_t y) {
    const int32_t n = Length(text, 0);
    if (!m_dc || n == 0) return;
    const auto [first, second] = GetDudeColor(amount);
    DrawRun(m_dc.get(), x, y, text, n, kFixedFace, kFixedHeight, static_cast<uint32_t>(first), false, false);
    // Tested against -1 and not 0, since black is drawn too. As in TextOutBold, this draw lies one
    // pixel to the left and on top.
    if (second != -1)
        DrawRun(m_dc.get(), x - 1, y, text, n, kFixedFace, kFixedHeight, static_cast<uint32_t>(second), false, false);
}

// ---------------------------------------------------------------------------
// Screen quads

void UIWindow::RenderSpriteClip(int32_t x, int32_t y, const CSprClip* layer, const CSprImage* image, float scale,
                                int32_t angle, uint32_t colour, const uint32_t* palette, float factor) {
    // The back buffer is not needed here, as the quad goes to the renderer and not into the
    // window's own pixels.
    if (!g_renderer || !layer || !image || image->m_width <= 0 || image->m_height <= 0) return;
    // Quads are placed on the screen, so the window's position is added, which drawing into the
    // back buffer does not need.
    const float X = static_cast<float>(x + m_x), Y = static_cast<float>(y + m_y);
    const float w = image->m_width, h = image->m_height;
    // Used as multipliers: a value of 1 doubles the image's size below, and 0 leaves it as it is.
    const float kx = image->m_halvedWidth, ky = image->m_halvedHeight;
    const float cx = static_cast<float>(layer->x), cy = static_cast<float>(layer->y);
    const float zx = layer->zoomX, zy = layer->zoomY, s = scale, f = factor;
    // The edges are relative to the layer's origin. An image 32 wide with cx -16 and all factors 1
    // spans -16 to 15: the right edge is that of the last pixel, hence the - 1. The extra factor
    // stretches only the right and bottom edges.
    const float left = cx * s * zx;
    const float right = ((kx + 1) * w + cx - 1) * s * zx * f;
    const float top = cy * s * zy;
    const float bottom = ((ky + 1) * h + cy - 1) * s * zy * f;

    CTexture* texture = nullptr;
    float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
    if (layer->sprType == CSprRes::PALETTE_IMAGE) {
        if (!palette) return;
        TexRect rect;
        // The cache is searched by image and palette together, so one image in two palettes has
        // two entries. A missing entry is made on the spot. Either call fills rect with the
        // image's part of the texture.
        texture = g_renderer->FindCachedSprite(image, palette, &rect);
        if (!texture) texture = g_renderer->CacheSprite(image, palette, &rect);
        s0 = rect.left, t0 = rect.top, s1 = rect.right, t1 = rect.bottom;
    } else {
        texture = image->m_texture.get();
        if (texture && texture->m_width > 0 && texture->m_height > 0) {
            // The texture may be larger than the image, so only the image's share is shown: 48
            // pixels of a texture 64 wide end at 0.75.
            s1 = w / static_cast<float>(texture->m_width);
            t1 = h / static_cast<float>(texture->m_height);
        }
    }
    if (!texture) return;

    float px[4], py[4];
    if (angle == 0) {
        // Mirroring swaps the left and right positions while the texture coordinates keep their
        // order, which flips the picture within the same rectangle.
        const float a = layer->mirror ? right : left, b = layer->mirror ? left : right;
        const float xs[4] = {a, b, a, b}, ys[4] = {top, top, bottom, bottom};
        for (int i = 0; i < 4; ++i) px[i] = X + xs[i], py[i] = Y + ys[i];
    } else {
        // Brings any angle into 0 to 359 so that it can index the tables: -90 becomes 270 and 725
        // becomes 5.
        int degree = angle % 360;
        if (degree < 0) degree += 360;
        const float sine = SinTable[degree], cosine = CosTable[degree];
        const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
        for (int i = 0; i < 4; ++i) {
            // Turns each corner around the layer's origin and not around the image's middle. As y
            // grows downwards, positive angles turn clockwise: at 90 degrees a corner at (10,0)
            // goes to (0,10).
            px[i] = X + xs[i] * cosine - ys[i] * sine;
            py[i] = Y + xs[i] * sine + ys[i] * cosine;
        }
    }
    // Borrowed only after every other reason to give up has been ruled out, so no quad is taken
    // and left unfilled.
    RenderQuadPrim* quad = g_renderer->BorrowQuadPrimitive();
    if (!quad) return;
    quad->texture = texture;
    // Same corner order as the positions: top left, top right, bottom left, bottom right. Changing
    // one without the other would twist the picture.
    const float us[4] = {s0, s1, s0, s1}, vs[4] = {t0, t0, t1, t1};
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = quad->quad[i];
        // The half pixel is added to all corners alike, so it moves the quad without changing its
        // size.
        v.x = px[i] + 0.5f;
        v.y = py[i] + 0.5f;
        v.z = kDrawQuadZ;
        v.rhw = kDrawQuadRhw;
        v.diffuse = colour;
        v.u = us[i];
        v.v = vs[i];
    }
    // Quads are kept in the order of the calls, so a sprite's layers must be passed in the order
    // they are to be queued.
    m_screenQuads.push_back(quad);
}
