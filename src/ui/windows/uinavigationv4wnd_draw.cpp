// The faces of the navigation window: the small form, and in the full form
// the route page with the map picture and the path, the target preview with
// its cross-hair and the search page with the target's picture or figure.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/texture.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/clock.h"
#include "platform/d3dsurface.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/windows/textsplit.h"
#include "ui/windows/uinavigationv4wnd.h"

namespace {

constexpr int32_t kDrawTitleText = 2221, kDrawHintText = 3215;
constexpr uint32_t kDrawWhite = 0xFFFFFF, kDrawBlack = 0x000000, kDrawGreyLine = 0xCCCCCC;
constexpr uint32_t kDrawPathDotColour = 0xF0F00A;
constexpr uint32_t kDrawCrossHairColour = 0xFFAA2200;
// Alpha 0x66 is 102 of 255, so the band covers 40 percent and what lies below keeps 60. The white
// RGB leaves the bitmap's own colours untinted in BlendBitmapScaled.
constexpr uint32_t kDrawHintBandColour = 0x66FFFFFF;
constexpr uint32_t kDrawOutlineColour = 0x000000;
// Path points are kept on a 128-pixel picture; the route page shows it 266 wide.
constexpr float kDrawPathScale = 2.078125f;
constexpr int32_t kDrawHintLineBytes = 38;
constexpr uint32_t kDrawSpritePeriodMs = 1500;

// Stretches the bitmap over the box, each pixel tinted by the colour's RGB
// and laid over what is drawn there with the colour's alpha (0xAARRGGBB).
void BlendBitmapScaled(CDCBitmap& dc, const CBitmapRes& bitmap, int32_t x, int32_t y, int32_t w, int32_t h,
                       uint32_t colour) {
    // Besides the null checks, the size tests keep the divisions by w and h below from dividing by
    // zero.
    if (!dc.m_pixels || !bitmap.m_pixels || bitmap.m_width <= 0 || bitmap.m_height <= 0 || w <= 0 || h <= 0) return;
    const uint32_t alpha = colour >> 24;
    const auto channel = [](uint32_t pixel, int shift) { return pixel >> shift & 0xFFu; };
    dc.m_dirty = 1;
    // Clipping skips single target pixels instead of shrinking the box, so the part that stays
    // visible keeps the scale and position it would have without clipping.
    for (int32_t row = 0; row < h; ++row) {
        const int32_t ty = y + row;
        if (ty < 0 || ty >= static_cast<int32_t>(dc.m_height)) continue;
        // Nearest-neighbour sampling, rounded down: a 10-row bitmap over 30 rows reads source row
        // 0 for rows 0 to 2 and row 9 for row 29. As row stays below h, the result stays below the
        // bitmap's height. The 64-bit product cannot overflow.
        const int64_t sourceRow = static_cast<int64_t>(row) * bitmap.m_height / h;
        for (int32_t col = 0; col < w; ++col) {
            const int32_t tx = x + col;
            if (tx < 0 || tx >= static_cast<int32_t>(dc.m_width)) continue;
            const int64_t sourceCol = static_cast<int64_t>(col) * bitmap.m_width / w;
            const uint32_t s = bitmap.m_pixels[sourceRow * bitmap.m_width + sourceCol];
            uint32_t& d = dc.m_pixels[static_cast<size_t>(ty) * dc.m_width + static_cast<size_t>(tx)];
            // The result is forced opaque and the source pixel's own alpha is ignored; only the
            // colour's alpha sets the mix. With 0x66FFFFFF, a source channel of 200 over a drawn
            // 100 gives (100 * 153 + 200 * 102) / 255 = 140.
            uint32_t out = 0xFF000000u;
            for (int shift : {16, 8, 0}) {
                const uint32_t tinted = channel(s, shift) * channel(colour, shift) / 255;
                out |= (channel(d, shift) * (255 - alpha) + tinted * alpha) / 255 << shift;
            }
            d = out;
        }
    }
}

CBitmapRes* NaviDrawBitmap(const char* name) {
    return controls::LoadUIBitmap(controls::UIPath((std::string("navigation_interface3\\") + name).c_str()));
}

// One texel of a texture's memory surface as 0xAARRGGBB.
uint32_t NaviDrawTexelToArgb(uint32_t texel, int format) {
    // Widens a channel of few bits to 0..255, rounding to nearest by adding half the divisor:
    // 5-bit 31 becomes 255 and 16 becomes (4080 + 15) / 31 = 132. Zero bits would divide by zero,
    // hence the early 0.
    const auto expand = [](uint32_t v, int bits) { return bits == 0 ? 0u : (v * 255u + ((1u << bits) - 1) / 2) / ((1u << bits) - 1); };
    switch (format) {
        case TEXFMT_A1R5G5B5:
            return ((texel & 0x8000u) ? 0xFF000000u : 0u) | expand(texel >> 10 & 31, 5) << 16 |
                   expand(texel >> 5 & 31, 5) << 8 | expand(texel & 31, 5);
        case TEXFMT_A4R4G4B4:
            return expand(texel >> 12 & 15, 4) << 24 | expand(texel >> 8 & 15, 4) << 16 | expand(texel >> 4 & 15, 4) << 8 |
                   expand(texel & 15, 4);
        case TEXFMT_R5G6B5:
            return 0xFF000000u | expand(texel >> 11 & 31, 5) << 16 | expand(texel >> 5 & 63, 6) << 8 |
                   expand(texel & 31, 5);
        // Any other format passes through unchanged, which fits texels that are already
        // 0xAARRGGBB.
        default: return texel;
    }
}

// The used image of a texture as ARGB pixels (empty without a surface).
std::vector<uint32_t> NaviDrawTexturePixels(const CTexture& texture) {
    std::vector<uint32_t> pixels;
    const int w = texture.m_usedWidth, h = texture.m_usedHeight;
    // Callers take the empty result to mean that there is nothing to draw; a filled result also
    // guarantees a used width and height above zero.
    if (!texture.Surface() || w <= 0 || h <= 0) return pixels;
    // Rows are packed at the used width with no padding, so the caller must hand on exactly
    // m_usedWidth and m_usedHeight along with the pixels.
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                NaviDrawTexelToArgb(texture.TexelAt(x, y), texture.m_format);
    return pixels;
}

// Rounds towards minus infinity, where a plain cast would round towards zero: -0.5 gives -1, so
// points on both sides of zero shift the same way.
int32_t NaviDrawFloor(float v) { return static_cast<int32_t>(std::floor(v)); }

}  // namespace

// Picks one face per draw from the manager's state. The route page needs both active guidance and
// its page number; if guidance is not running, PAGE_ROUTE falls through to the search page. The
// preview depends on the page alone.
void UINavigationV4Wnd::OnDraw() {
    const CNaviMgr& navi = InstanceCNaviMgr();
    if (navi.m_smallForm) {
        DrawSmallForm();
        return;
    }
    DrawFrame();
    if (navi.m_guidanceState == CNaviMgr::STATE_GUIDING && navi.m_windowPage == PAGE_ROUTE)
        DrawRoutePage();
    else if (navi.m_windowPage == PAGE_PREVIEW)
        DrawPreviewPage();
    else
        DrawSearchPage();
}

void UINavigationV4Wnd::DrawSmallForm() {
    const CNaviMgr& navi = InstanceCNaviMgr();
    ClearDC(0xFFFF00FFu);
    FillRoundRect(0, 0, kSmallWidth, kSmallHeight, kDrawWhite);
    // The black panel leaves a one-pixel white edge at the left, right and bottom (1 + 132 = 133
    // of 134, 17 + 43 = 60 of 61) and a 17-pixel white strip for the title.
    FillRoundRect(1, 17, 132, 43, kDrawBlack);
    const char* title = MsgStr(kDrawTitleText);
    TextOut(3, 3, title, 0, 0, 12, kDrawBlack);
    // An empty waypoint position means there is no step to show, so the form keeps only its title,
    // even if the two other texts are filled.
    if (navi.m_waypointPosText.empty()) return;
    DrawBitmap(2, 18, NaviDrawBitmap("ico_destination.bmp"), true);
    TextOut(5, 21, navi.m_waypointText.c_str(), 0, 0, 12, kDrawWhite, true);
    TextOut(5, 40, navi.m_targetShortText.c_str(), 0, 0, 12, kDrawWhite, true);
}

// Must run before the page drawing, which paints over the body. The grey line at y 43 ends the
// head area, and at full height the bottom strip starts at 338 - 24 = 314, just where the pages'
// 44 + 270 box ends.
void UINavigationV4Wnd::DrawFrame() {
    DrawTitleBar(false, MsgStr(kDrawTitleText), 0);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(0, m_w, 1);
    FillBox(0, 43, kFullWidth, 1, kDrawGreyLine);
    if (CBitmapRes* bottom = NaviDrawBitmap("bg_down.bmp")) DrawBitmap(0, m_h - 24, bottom, true);
}

void UINavigationV4Wnd::DrawPreviewPicture(int32_t x, int32_t y, int32_t size) {
    const CTexture* picture = InstanceCNaviMgr().m_previewPicture;
    if (!picture) return;
    // The black square is painted before the pixels are read, so it stays visible when the surface
    // yields none, and below a picture that is wider than it is high.
    FillBox(x, y, size, size, 0xFF000000u);
    const std::vector<uint32_t> pixels = NaviDrawTexturePixels(*picture);
    if (pixels.empty() || !GetDC()) return;
    // The factor size / width on both axes.
    const float factor = static_cast<float>(size) / static_cast<float>(picture->m_usedWidth);
    // The width always fills the box and the height follows: a used image of 128 x 64 at size 266
    // has factor 2.078125 and becomes 133 high. The division above is sound because non-empty
    // pixels imply a positive width.
    const int32_t h = static_cast<int32_t>(static_cast<float>(picture->m_usedHeight) * factor);
    GetDC()->PutImageScaled(x, y, picture->m_usedWidth, picture->m_usedHeight, size, h, pixels.data(), false);
}

void UINavigationV4Wnd::DrawRoutePage() {
    const CNaviMgr& navi = InstanceCNaviMgr();
    // The 270-pixel box shows as a two-pixel border around the 266-pixel picture at (3, 46), so it
    // has to be drawn first.
    FillBox(1, 44, 270, 270, kDrawGreyLine);
    DrawPreviewPicture(kPreviewX, kPreviewY, kPreviewSize);
    TextOut(10, 48, navi.m_waypointMapTitle.c_str(), 0, 0, 12, kDrawWhite, true);
    TextOut(10, 68, navi.m_waypointPosText.c_str(), 0, 0, 12, kDrawWhite, true);
    // Path points are scaled from the small picture and moved to the preview's corner: point (64,
    // 64) becomes 133 + 3 = 136 across and 133 + 46 = 179 down.
    for (const NaviScreenPoint& p : navi.m_pathScreenPoints)
        FillBox(NaviDrawFloor(static_cast<float>(p.x) * kDrawPathScale + kPreviewX),
                NaviDrawFloor(static_cast<float>(p.y) * kDrawPathScale + kPreviewY), 2, 2, kDrawPathDotColour);
    if (!navi.m_pathScreenPoints.empty()) {
        const NaviScreenPoint& last = navi.m_pathScreenPoints.back();
        // The icon's corner is set 8 left of and 21 above the last path point, so for (64, 64) it
        // is drawn at (128, 158).
        DrawBitmap(NaviDrawFloor(static_cast<float>(last.x) * kDrawPathScale + kPreviewX - 8),
                   NaviDrawFloor(static_cast<float>(last.y) * kDrawPathScale + kPreviewY - 21), NaviDrawBitmap("ico_destination.bmp"),
                   true);
    }
    int32_t cellX = 0, cellY = 0;
    const CClientData* data = InstanceCClientData();
    // The cell variables are read only when GetPlayerCell reports success; otherwise the marker is
    // left out and the rest of the page still draws.
    if (data && CNaviMgr::GetPlayerCell(cellX, cellY)) {
        // MapCellToImage is given the picture's size but not its place in the window. The offsets
        // below equal kPreviewX - 9 and kPreviewY - 17, so they have to change if the picture
        // moves.
        const auto [px, py] = navi.MapCellToImage(data->m_mapName, cellX, cellY, kPreviewSize);
        DrawBitmap(px - 6, py + 29, NaviDrawBitmap("ico_location.bmp"), true);
    }
    TextOut(10, m_h - 42, navi.m_targetTitle.c_str(), 0, 0, 12, kDrawWhite, true);
}

void UINavigationV4Wnd::DrawPreviewPage() {
    const CNaviMgr& navi = InstanceCNaviMgr();
    FillBox(1, 44, 270, 270, kDrawGreyLine);
    DrawPreviewPicture(kPreviewX, kPreviewY, kPreviewSize);
    const CNavi_SearchResult target = navi.GetTarget();
    if (const CNavi_Map* map = target.GetMapNode(); map && target.HasObject()) {
        TextOutWithOutline(9, 50, map->GetDisplayName(), 0, kDrawWhite, kDrawOutlineColour, 0, 11);
        TextOutWithOutline(9, 65, map->GetName(), 0, kDrawWhite, kDrawOutlineColour, 0, 11);
    }
    // The deadline starts at 0, so no hint shows until one has been set.
    if (platform::timeGetTime() < m_hintDeadline) {
        // The band is the bitmap stretched over it in a translucent white.
        // Without its bitmap the band is the colour alone.
        if (CBitmapRes* band = NaviDrawBitmap("back.bmp"); band && band->m_pixels && GetDC())
            BlendBitmapScaled(*GetDC(), *band, 12, 272, m_w - 24, 30, kDrawHintBandColour);
        else
            FillBox(12, 272, m_w - 24, 30, kDrawHintBandColour);
        DrawBitmap(18, 277, NaviDrawBitmap("icon_mouse.bmp"), true);
        std::vector<std::string> lines;
        SplitTextByWidth(MsgStr(kDrawHintText), lines, kDrawHintLineBytes);
        // Centres the lines on y 287, the middle of the band from 272 to 302, at 14 pixels a line:
        // one line starts at 280, two at 273 and 287.
        int32_t y = 287 - 7 * static_cast<int32_t>(lines.size());
        for (const std::string& line : lines) {
            TextOutWithOutline(42, y, line.c_str(), static_cast<int32_t>(line.size()), kDrawWhite, kDrawOutlineColour, 0, 11);
            y += 14;
        }
    }
    int32_t mouseX = 0, mouseY = 0;
    mouseX = g_mouse.GetXPos();
    mouseY = g_mouse.GetYPos();
    int32_t wx = 0, wy = 0;
    GetScreenPos(wx, wy);
    // The mouse position is in screen coordinates, so the window's origin is taken off before it
    // is compared with the preview's place.
    const int32_t cx = mouseX - wx, cy = mouseY - wy;
    // Each bar is tested on its own axis only: with the mouse above the picture but within its
    // columns, the vertical bar still shows and the horizontal one does not.
    if (cx > 3 && cx < 269) FillBox(cx, kPreviewY, 2, kPreviewSize, kDrawCrossHairColour);
    if (cy > 46 && cy < 312) FillBox(kPreviewX, cy, kPreviewSize, 2, kDrawCrossHairColour);
}

void UINavigationV4Wnd::DrawSearchPage() {
    const CNaviMgr& navi = InstanceCNaviMgr();
    FillBox(138, 44, 1, 270, kDrawGreyLine);
    FillBox(139, 242, 132, 1, kDrawGreyLine);
    DrawBitmap(5, 46, NaviDrawBitmap("bg_dot.bmp"), true);
    const CNavi_SearchResult target = navi.GetTarget();
    CBitmapRes* background = controls::LoadUIBitmap(controls::UIPath("Anibackground.bmp"));
    if (target.kind == CNavi_SearchResult::KIND_NPC) {
        DrawNpcAppearance(147, 45, 116, 116, "Anibackground.bmp");
        // The small map picture overlaps the lower right corner of the figure's box, so it must be
        // drawn after the figure.
        DrawPreviewPicture(227, 120, 40);
    } else if (target.kind == CNavi_SearchResult::KIND_MOB) {
        DrawSpriteFrame(navi.m_previewSprite, navi.m_previewAction, 147, 45, 116, 116, kDrawSpritePeriodMs, true,
                        background);
        DrawPreviewPicture(227, 120, 40);
    } else {
        DrawPreviewPicture(155, 60, 100);
    }
    for (const NaviTextLine& line : navi.m_previewTextLines) {
        // The manager keeps lines for several kinds of preview in one list; only those tagged with
        // the current kind are drawn.
        if (line.page != navi.m_previewKind) continue;
        // The shadow goes first, one pixel right and down, so that the text lies on top of it.
        TextOut(line.x + 1, line.y + 1, line.text.c_str(), static_cast<int32_t>(line.text.size()), 0, 12,
                line.shadowColor);
        TextOut(line.x, line.y, line.text.c_str(), static_cast<int32_t>(line.text.size()), 0, 12, line.textColor);
    }
}

void UINavigationV4Wnd::DrawNpcAppearance(int32_t x, int32_t y, int32_t w, int32_t h, const char* background) {
    const CNaviMgr& navi = InstanceCNaviMgr();
    const CNavi_Object* npc = navi.GetTarget().object;
    if (!npc) return;
    CBitmapRes* back = controls::LoadUIBitmap(controls::UIPath(background));
    // A figure of job 0 is a sprite of its own, drawn like a monster.
    if (npc->m_pickValues[0] == 0) {
        DrawSpriteFrame(navi.m_previewSprite, navi.m_previewAction, x, y, w, h, kDrawSpritePeriodMs, true, back);
        return;
    }
    DrawNpcLayers(x, y, w, h, back);
}

namespace {

// The first motion of action 0, or null.
const CMotion* NaviDrawFirstMotion(const CActRes* act) {
    // The returned motion still belongs to the action resource, so it must not outlive it or be
    // freed by the caller.
    if (!act || act->m_actions.empty() || act->m_actions[0].empty()) return nullptr;
    return &act->m_actions[0][0];
}

std::pair<int32_t, int32_t> NaviDrawAttachPoint(const CMotion* motion) {
    // Without an attach point the origin is used, so the layer takes part in the offset sums below
    // as if attached at (0, 0).
    if (!motion || motion->m_attachInfo.empty()) return {0, 0};
    return {motion->m_attachInfo[0].x, motion->m_attachInfo[0].y};
}

template <typename T>
T* NaviDrawResource(const std::string& name) {
    CResMgr* resources = InstanceCResMgr();
    if (name.empty() || !resources || !resources->IsExist(name.c_str())) return nullptr;
    // A resource of another type than asked for gives null, like an empty or unknown name, so
    // callers need only one check.
    return dynamic_cast<T*>(resources->GetFromString(name));
}

const uint32_t* NaviDrawPalette(const std::string& name) {
    const CPaletteRes* palette = NaviDrawResource<CPaletteRes>(name);
    return palette ? palette->m_palette : nullptr;
}

}  // namespace

// Builds the figure back to front: background, garment, body, head, headgears. Later layers cover
// earlier ones, so the order of the calls is the stacking order.
void UINavigationV4Wnd::DrawNpcLayers(int32_t x, int32_t y, int32_t w, int32_t h, CBitmapRes* background) {
    const CNavi_Object* npc = InstanceCNaviMgr().GetTarget().object;
    const CClientData* data = InstanceCClientData();
    if (!npc || !data || !GetDC()) return;
    // The nine pick values: job, sex, body palette, head, head palette,
    // three headgears and the garment.
    const auto& v = npc->m_pickValues;
    const int32_t job = v[0], sex = v[1], bodyPalette = v[2], headPalette = v[4], garment = v[8];
    int32_t head = v[3];
    CActRes* bodyAct = NaviDrawResource<CActRes>(data->GetBodyActName(job, sex, 0, 0));
    CSprRes* bodySpr = NaviDrawResource<CSprRes>(data->GetBodySprName(job, sex, 0, 0));
    const CMotion* body = NaviDrawFirstMotion(bodyAct);
    // The body anchors every other layer, so without its sprite or motion nothing is drawn, not
    // even the background.
    if (!bodySpr || !body) return;
    int32_t ox = 0, oy = 0;
    float unusedScale = 1.0f;
    // The fit is worked out from the body alone and its origin is shared by all layers. The scale
    // it returns is ignored: the layers are drawn at 1.0.
    if (!GetSpriteFrameFit(0, bodySpr, bodyAct, w, h, &ox, &oy, &unusedScale)) return;
    oy += 10;
    if (background && background->m_pixels)
        GetDC()->PutPixels(x + ox - background->m_width / 2, y + oy - background->m_height / 2, background->m_width,
                           background->m_height, background->m_pixels, true);
    // A layer whose sprite or motion is missing is skipped without affecting the others, and a
    // null palette means the sprite's own.
    const auto draw = [&](CSprRes* sprite, const CMotion* motion, int32_t dx, int32_t dy, const uint32_t* palette) {
        if (sprite && motion)
            GetDC()->DrawSpriteLayers(x, y, w, h, sprite, motion, ox + dx, oy + dy, 1.0f,
                                      palette ? palette : sprite->m_palette);
    };
    // Head and headgears are shifted by the body's attach point minus their own, so the two points
    // meet: body (2, -50) and head (1, -4) give the offset (1, -46).
    const auto [bodyAx, bodyAy] = NaviDrawAttachPoint(body);
    if (garment != 0) {
        CActRes* act = NaviDrawResource<CActRes>(data->GetRobeActName(job, sex, garment, false));
        draw(NaviDrawResource<CSprRes>(data->GetRobeSprName(job, sex, garment, false)), NaviDrawFirstMotion(act), 0, 0, nullptr);
    }
    draw(bodySpr, body, 0, 0, bodyPalette > 0 ? NaviDrawPalette(data->GetBodyPaletteName(job, sex, bodyPalette, 0, 0)) : nullptr);
    int32_t headStyle = head;
    CActRes* headAct = NaviDrawResource<CActRes>(data->GetHeadActName(job, sex, headStyle));
    // Set back to the plain head value so that the sprite name is looked up from the same start as
    // the action name, whatever the first call did to the variable.
    headStyle = head;
    CSprRes* headSpr = NaviDrawResource<CSprRes>(data->GetHeadSprName(job, sex, headStyle));
    if (const CMotion* headMotion = NaviDrawFirstMotion(headAct)) {
        const auto [ax, ay] = NaviDrawAttachPoint(headMotion);
        draw(headSpr, headMotion, bodyAx - ax, bodyAy - ay,
             headPalette > 0 ? NaviDrawPalette(data->GetHeadPaletteName(head, job, sex, headPalette)) : nullptr);
    }
    // Entries 5 to 7 are the headgears, with 0 for an empty slot. They hang from the body's attach
    // point, not the head's, and one without a motion is passed over while the rest are still
    // drawn.
    for (int i = 5; i <= 7; ++i) {
        if (v[static_cast<size_t>(i)] == 0) continue;
        CActRes* act = NaviDrawResource<CActRes>(data->GetAccessoryActName(job, sex, v[static_cast<size_t>(i)], head));
        const CMotion* motion = NaviDrawFirstMotion(act);
        if (!motion) continue;
        const auto [ax, ay] = NaviDrawAttachPoint(motion);
        draw(NaviDrawResource<CSprRes>(data->GetAccessorySprName(job, sex, v[static_cast<size_t>(i)], head)), motion,
             bodyAx - ax, bodyAy - ay, nullptr);
    }
}
