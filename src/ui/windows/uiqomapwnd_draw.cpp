// The world map's two layers: the back buffer (texts, outlines, controls)
// and the picture marks queued under it once a frame.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "clientdata/clientdata.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/clock.h"
#include "ui/windows/uiqomapwnd.h"

namespace {

// OnDraw clears the back buffer to this colour. Wherever it remains, the quads queued underneath
// show through, so nothing meant to be seen may be drawn in it.
constexpr uint32_t kMapTransparent = 0xFFFF00FFu;
constexpr uint32_t kMapTitleLine = 0xF7DFC6;
constexpr uint32_t kMapWhite = 0xFFFFFF, kMapBlack = 0x000000;
constexpr uint32_t kMapOwnName = 0x8080F0;
constexpr uint32_t kMapHoverNameOutline = 0x5C5C5C, kMapDisplayName = 0x00D2FF;
constexpr int32_t kMapNameFontHeight = 12;
// The overlay pass's fixed colours (ARGB).
constexpr uint32_t kMapPictureWhite = 0xFFFFFFFFu, kMapSelectedTint = 0xEEFFFFFFu, kMapRouteLineTint = 0x99FFFFFFu;
constexpr uint32_t kMapEndTint = 0xCCFFFFFFu, kMapFaceTint = 0xEEFFFFFFu;
// Black at alpha 0x88 (about 53 percent) and 0x66 (40 percent), so the world picture stays visible
// through both boxes.
constexpr uint32_t kMapPreviewShade = 0x88000000u, kMapNameBoxShade = 0x66000000u;
// "유저인터페이스\"
constexpr const char* kMapUiFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

// The box and round rectangle calls get their colours with a full alpha byte, while the text calls
// get them without one. Colours kept as 24 bits therefore pass through here before a box or
// outline is drawn.
uint32_t Opaque(uint32_t bgr) { return 0xFF000000u | bgr; }

CTexture* MapTexture(const std::string& name) {
    return g_texMgr ? g_texMgr->GetTexture((kMapUiFolder + name).c_str(), false, false) : nullptr;
}

// OverlayTexture adds no folder of its own, so a mark known only by its file name needs its whole
// path built here.
std::string WorldViewPath(const char* name) { return std::string(kMapUiFolder) + "worldview_interface\\" + name; }

// Cuts the last four characters whatever they are: "prontera.rsw" gives "prontera". A name of four
// characters or fewer comes back unchanged.
std::string MapBaseName(const std::string& name) { return name.size() > 4 ? name.substr(0, name.size() - 4) : name; }

int32_t ScreenWidth() { return g_renderer ? g_renderer->m_width : 0; }
int32_t ScreenHeight() { return g_renderer ? g_renderer->m_height : 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Back buffer

void UIQoMapWnd::DrawCentredName(const std::string& text, const CWorldViewRect& rect, int32_t y, int32_t size,
                                 uint32_t colour, uint32_t shadow) {
    const int32_t width = GetTextWidth(text.c_str(), 0, 0, size, false);
    // The same as (left + right - width) / 2 for a text narrower than left + right. With left 100,
    // right 200 and width 60 it is |60 - 300| / 2 = 120, so the text runs from 120 to 180 around
    // the centre 150.
    const int32_t x = std::abs((width - rect.left - rect.right) / 2);
    // The shadow goes first, one pixel right and down, so that the text itself covers it.
    TextOut(x + 1, y + 1, text.c_str(), 0, 0, size, shadow);
    TextOut(x, y, text.c_str(), 0, 0, size, colour);
}

// Later steps paint over earlier ones, so the order matters. DrawPartyNameBox takes its place from
// m_previewBox, which DrawHoveredMap sets only after it; it therefore uses the box of an earlier
// pass and draws nothing while there is none.
void UIQoMapWnd::OnDraw() {
    ClearDC(kMapTransparent);
    DrawDungeonNames();
    DrawPartyOutlines();
    if (m_details) DrawMapDetails();
    DrawPartyNameBox();
    DrawHoveredMap();
    const CWorldViewRect& sprite = m_spriteRect;
    // Cuts the service NPC's rectangle free of the names and outlines drawn so far, since its quad
    // lies under the back buffer. The title bar comes afterwards and stays whole. An empty
    // rectangle is skipped.
    if (sprite.right > sprite.left && sprite.bottom > sprite.top)
        FillBox(sprite.left, sprite.top, sprite.right - sprite.left, sprite.bottom - sprite.top, kMapTransparent);
    DrawTitleBar(false, "", 0);
    FillBox(0, 16, m_w, 2, Opaque(kMapTitleLine));
}

void UIQoMapWnd::DrawDungeonNames() {
    const CWorldViewData& data = InstanceCWorldViewData();
    const CWorldViewWorldInfo* world = data.GetCurrentWorld();
    if (!world) return;
    // The screen class indexes tables of font sizes, so it is held to 0..3 before use.
    const int32_t size = data.m_dungeonFontSizes[static_cast<size_t>(std::clamp(data.m_screenClass, 0, 3))];
    for (const auto& area : world->fields) {
        if (area->id >= CWorldViewFieldInfo::kMapByMapId || area->name.empty()) continue;
        // A dungeon with maps is labelled on its first map's rectangle; one without maps has only
        // its own.
        const CWorldViewRect& rect = area->maps.empty() ? area->rect : area->maps.front()->rect;
        // The configured colours may carry alpha in the top byte; the mask leaves the 24 bits that
        // the text calls are given.
        DrawCentredName(area->name, rect, rect.top + 2, size, data.m_dungeonTextColor & 0xFFFFFF,
                        data.m_dungeonShadowColor & 0xFFFFFF);
    }
}

void UIQoMapWnd::DrawPartyOutlines() {
    const CWorldViewData& data = InstanceCWorldViewData();
    const std::string here = PlayerMapName();
    for (const WorldMapSpot& marker : m_partyMarkers) {
        // Markers exist for party members in every world, but their rectangles only make sense on
        // the picture of their own world.
        if (marker.worldIndex != data.m_currentWorld) continue;
        const CWorldViewRect& r = marker.mapRect;
        DrawRoundRect(r.left, r.top, r.right - r.left, r.bottom - r.top,
                      Opaque(marker.mapName == here ? kOwnMapOutline : kPartyMapOutline));
    }
}

void UIQoMapWnd::DrawMapDetails() {
    const CWorldViewData& data = InstanceCWorldViewData();
    const CWorldViewWorldInfo* world = data.GetCurrentWorld();
    if (!world) return;
    const size_t screen = static_cast<size_t>(std::clamp(data.m_screenClass, 0, 3));
    const int32_t dungeonSize = data.m_dungeonFontSizes[screen];
    const int32_t mobSize = data.m_mobFontSizes[screen], levelSize = data.m_mobLvFontSizes[screen];
    // Alternates between the bottom and the top of the box from one labelled map to the next,
    // across all fields of the world. Maps without mob text are skipped before the switch and do
    // not disturb the alternation.
    bool atTop = false;
    for (const auto& area : world->fields) {
        if (area->id < CWorldViewFieldInfo::kMapByMapId) {
            if (area->secondText.empty()) continue;
            const CWorldViewRect& rect = area->maps.empty() ? area->rect : area->maps.front()->rect;
            // One font height below the name that DrawDungeonNames puts at top + 2: with size 12
            // the name is at top + 2 and this line at top + 14.
            DrawCentredName(area->secondText, rect, rect.top + dungeonSize + 2, dungeonSize,
                            data.m_dungeonTextColor & 0xFFFFFF, data.m_dungeonShadowColor & 0xFFFFFF);
            continue;
        }
        for (const auto& map : area->maps) {
            if (map->mobText.empty()) continue;
            const CWorldViewRect& r = map->rect;
            DrawRoundRect(r.left, r.top, r.right - r.left, r.bottom - r.top, Opaque(data.m_boxLineColor & 0xFFFFFF));
            int32_t labelY = 0, levelY = 0;
            if (!atTop) {
                // At the bottom the levels stand above the label: with bottom 200, mob size 12 and
                // level size 10 the label is at 185 and the levels at 172.
                labelY = r.bottom - mobSize - 3;
                levelY = labelY - levelSize - 3;
            } else {
                // At the top the levels stand below the label: with top 100 and mob size 12 the
                // label is at 103 and the levels at 118.
                labelY = r.top + 3;
                levelY = r.top + mobSize + 6;
            }
            atTop = !atTop;
            const int32_t width = GetTextWidth(map->mobText.c_str(), 0, 0, mobSize, false);
            const int32_t x = std::abs((width - r.left - r.right) / 2);
            const uint32_t shadow = data.m_mobShadowColor & 0xFFFFFF;
            // Shadow copies on two opposite corners give the text a dark edge on both sides; the
            // text must come last to lie over them.
            TextOut(x + 1, labelY + 1, map->mobText.c_str(), 0, 0, mobSize, shadow);
            TextOut(x - 1, labelY - 1, map->mobText.c_str(), 0, 0, mobSize, shadow);
            TextOut(x, labelY, map->mobText.c_str(), 0, 0, mobSize, data.m_mobTextColor & 0xFFFFFF);
            if (map->mobLevelText.empty()) continue;
            const int32_t levelWidth = GetTextWidth(map->mobLevelText.c_str(), 0, 0, levelSize, true);
            const int32_t lx = std::abs((levelWidth - r.left - r.right) / 2);
            TextOutWithOutline(lx, levelY, map->mobLevelText.c_str(), 0, data.m_mobLvTextColor & 0xFFFFFF,
                               data.m_mobLvShadowColor & 0xFFFFFF, 0, levelSize, true);
        }
    }
}

void UIQoMapWnd::DrawPartyNameBox() {
    // Dropped before the checks, so that an early return leaves no old box for DrawOverlays to
    // shade.
    m_nameBox.reset();
    if (m_hoveredMarker < 0 || static_cast<size_t>(m_hoveredMarker) >= m_partyMarkers.size() || !m_previewBox) return;
    const WorldMapSpot& marker = m_partyMarkers[static_cast<size_t>(m_hoveredMarker)];
    const int32_t line = GetTextHeight(" ", 0, 0, kMapNameFontHeight, true) + 3;
    // Tells which side of the map the preview took. The names go on the preview's far side, 10
    // pixels off, so they cover neither the map nor the preview.
    const bool left = m_previewBox->right < marker.mapRect.right;
    const int32_t x0 = left ? m_previewBox->left - 10 : m_previewBox->right + 10;
    int32_t widest = 0;
    for (const std::string& name : marker.names)
        widest = std::max(widest, GetTextWidth(name.c_str(), 0, 0, kMapNameFontHeight, true));
    const int32_t boxW = widest + 10;
    const int32_t boxH = line * static_cast<int32_t>(marker.names.size()) + 7;
    int32_t boxX = left ? x0 - boxW : x0;
    int32_t boxY = m_previewBox->top;
    // A box that would pass the right edge moves to the left of the map instead. Only a box that
    // stays on the right is lowered by 17 pixels from the preview's top.
    if (boxX + boxW > ScreenWidth()) boxX = marker.mapRect.left - boxW - 10;
    else if (!left) boxY = m_previewBox->top + 17;
    if (boxY + boxH > ScreenHeight()) boxY = ScreenHeight() - boxH + 10;
    const CClientData* client = InstanceCClientData();
    // Stays empty without client data or a character name; otherwise it picks out the player's own
    // line for a different colour.
    const std::string own = client && client->GetCharName() ? client->GetCharName() : "";
    for (size_t i = 0; i < marker.names.size(); ++i)
        TextOutWithOutline(boxX + 5, boxY + 5 + static_cast<int32_t>(i) * line, marker.names[i].c_str(), 0,
                           marker.names[i] == own ? kMapOwnName : kMapWhite, kMapBlack, 0, kMapNameFontHeight, true);
    // The last two values are a width and a height here, not edges as in m_previewBox;
    // DrawOverlays passes them straight on as a size.
    m_nameBox = std::make_unique<Box>(Box{boxX, boxY, boxW, boxH});
    DrawRoundRect(boxX, boxY, boxW, boxH, Opaque(kMapWhite));
}

void UIQoMapWnd::DrawHoveredMap() {
    if (!m_hoveredMap) return;
    const CWorldViewData& data = InstanceCWorldViewData();
    const uint32_t select = Opaque(data.m_dungeonSelectColor & 0xFFFFFF);
    const CWorldViewRect& area = m_hoveredMap->areaRect;
    const CWorldViewRect& map = m_hoveredMap->mapRect;
    // A dungeon has two places on the picture, its position and its map box, so both are outlined.
    // Other fields get only the map's outline.
    if (m_hoveredMap->area < CWorldViewFieldInfo::kMapByMapId)
        DrawRoundRect(area.left, area.top, area.right - area.left, area.bottom - area.top, select);
    DrawRoundRect(map.left, map.top, map.right - map.left, map.bottom - map.top, select);
    int32_t x = map.right + 10;
    // 140 is the preview's 130 plus the 10 pixel gap. On a screen 1024 wide, a map ending at 900
    // would put the preview at 910..1040, so it goes to the left of the map.
    if (x + kPreviewSize > ScreenWidth()) x = map.left - 140;
    int32_t y = map.top + 10;
    // Near the bottom the preview is set flush with the screen's edge: with height 768 and top
    // 650, 790 is too low, so y becomes 638 and the box ends at 768.
    if (map.top + 140 > ScreenHeight()) y = ScreenHeight() - 130;
    m_previewBox = std::make_unique<Box>(Box{x, y, x + kPreviewSize, y + kPreviewSize});
    // Opens a window in the back buffer for the picture that DrawOverlays stretches underneath,
    // and wipes any names drawn there. The two texts must follow it or they would be wiped too.
    FillBox(x, y, kPreviewSize, kPreviewSize, kMapTransparent);
    const std::string name = MapBaseName(m_hoveredMap->mapName);
    TextOutWithOutline(x + 3, y + 115, name.c_str(), 0, kMapWhite, kMapHoverNameOutline, 0, kMapNameFontHeight, true);
    // Only looked up here; DrawOverlays draws it. When it is null, the preview's shade is left out
    // together with the picture.
    m_previewPicture = MapTexture("map\\" + name + ".bmp");
    const CClientData* client = InstanceCClientData();
    const std::string display = client ? client->GetMapDisplayName(m_hoveredMap->mapName) : std::string();
    TextOutWithOutline(x + 3, y + 3, display.c_str(), 0, kMapDisplayName, kMapBlack, 0, kMapNameFontHeight, true);
}

// ---------------------------------------------------------------------------
// Overlays

void UIQoMapWnd::DrawOverlays() {
    CWorldViewData& data = InstanceCWorldViewData();
    // The picture starts below the 17 pixels at the top of the window. It is queued first, so all
    // marks lie over it.
    data.DrawCurrentWorldImage(0, 17, m_w, m_h - 17);
    for (size_t i = 0; i < data.GetSearchMarkCount(); ++i) {
        int32_t picture = 0;
        const CWorldViewRect* mark = data.GetSearchMark(picture, static_cast<int32_t>(i), true);
        // The picture number indexes both the colours and the icon names, so a mark with a number
        // out of range is skipped.
        if (!mark || picture < 0 || picture >= CWorldViewData::kSearchIcons) continue;
        const CWorldViewRect& r = *mark;
        // One pixel in from each side: a mark from 100 to 140 is filled from 101 with width 38.
        const int32_t x = r.left + 1, y = r.top + 1, w = r.right - r.left - 2, h = r.bottom - r.top - 2;
        FillRect2D(x, y, w, h, data.m_searchColors[static_cast<size_t>(picture)]);
        DrawTexturedRect2D(x, y, w, h, kMapPictureWhite, OverlayTexture(data.m_searchIconNames[static_cast<size_t>(picture)]));
    }
    DrawRouteMarks(data);
    if (!data.m_selectedMap.mapName.empty() && data.m_selectedMap.worldIndex == data.m_currentWorld) {
        const CWorldViewRect& r = data.m_selectedMap.rect;
        DrawTexturedRect2D(r.left, r.top, r.right - r.left, r.bottom - r.top, kMapSelectedTint,
                           OverlayTexture(WorldViewPath("wv_Select.bmp")));
    }
    DrawPartyFaces(data);
    DrawDungeonPositions(data);
    if (m_hoveredMap && m_previewBox) {
        const CWorldViewRect& r = m_hoveredMap->mapRect;
        FillRect2D(r.left, r.top, r.right - r.left, r.bottom - r.top, data.m_selectBoxColor);
        if (m_previewPicture) {
            FillRect2D(m_previewBox->left, m_previewBox->top, kPreviewSize, kPreviewSize, kMapPreviewShade);
            m_previewPicture->DrawSurfaceStretch(m_previewBox->left, m_previewBox->top, kPreviewSize, kPreviewSize);
        }
    }
    if (m_nameBox) FillRect2D(m_nameBox->left, m_nameBox->top, m_nameBox->right, m_nameBox->bottom, kMapNameBoxShade);
    // The frame time, for the route animations of the services.
    const uint32_t now = platform::timeGetTime();
    // On the first pass the last time is set to now, giving a frame time of 0 rather than all the
    // time the clock has counted, which would make the route animations jump.
    if (m_firstOverlay) {
        m_lastOverlayMs = now;
        m_firstOverlay = false;
    }
    // The difference is unsigned, so it stays right when the millisecond clock wraps around to 0.
    m_lastFrameSeconds = static_cast<float>(now - m_lastOverlayMs) / 1000.0f;
    m_lastOverlayMs = now;
    m_serviceRoutes.Update(*this, m_lastFrameSeconds);
    m_serviceRoutes.Draw(*this);
    for (CFlyingShipRouteInfo& route : m_airshipRoutes) CFlyingShipRouteInfo::Process(this, route, m_lastFrameSeconds);
}

CTexture* UIQoMapWnd::OverlayTexture(const std::string& path, bool blackTransparent, bool keepFullSize) {
    if (!g_texMgr) return nullptr;
    // The cache is keyed by the path alone, so the two flags count only the first time a path is
    // asked for.
    auto found = m_overlayTextures.find(path);
    if (found != m_overlayTextures.end()) return found->second;
    CTexture* texture = g_texMgr->GetTexture(path.c_str(), blackTransparent, keepFullSize);
    // Held while the window lives, so the manager keeps it.
    if (texture) texture->AddRef();
    // A null result is stored as well, so a missing picture is not looked up again every frame. A
    // missing texture manager returns earlier and stores nothing.
    m_overlayTextures.emplace(path, texture);
    return texture;
}

void UIQoMapWnd::DrawRouteMarks(const CWorldViewData& data) {
    const int32_t count = static_cast<int32_t>(data.GetRouteMarkCount());
    const CNavi_Map* destination = InstanceCNaviMgr().GetRouteTargetMap();
    auto centre = [](const CWorldViewRect& r, float& x, float& y) {
        // Halved as a float, so odd sizes keep their half pixel: 10 to 15 has its centre at 12.5.
        x = static_cast<float>(r.left) + static_cast<float>(r.right - r.left) / 2;
        y = static_cast<float>(r.top) + static_cast<float>(r.bottom - r.top) / 2;
    };
    for (int32_t i = 0; i < count; ++i) {
        const CWorldViewRect* rect = data.GetRouteMarkRect(i, true);
        if (!rect) continue;
        const int32_t x = rect->left + 1, y = rect->top + 1, w = rect->right - rect->left - 2,
                      h = rect->bottom - rect->top - 2;
        FillRect2D(x, y, w, h, data.m_runColor);
        // Joins this mark to the one before it, so the first has no line. A mark without a
        // rectangle leaves a gap on both of its sides.
        if (i > 0)
            if (const CWorldViewRect* previous = data.GetRouteMarkRect(i - 1, true)) {
                float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                centre(*previous, x0, y0);
                centre(*rect, x1, y1);
                DrawLine2D(x0, y0, x1, y1, 5, OverlayTexture(WorldViewPath("wv_Airf2.bmp")), kMapRouteLineTint);
            }
        const CWorldViewMark* mark = data.GetRouteMark(i, true);
        // The end picture appears only if the last mark really is the navigation's target map. The
        // target's name has no extension while the mark's has, hence the ".rsw".
        if (i == count - 1 && mark && destination && mark->mapName == destination->Name() + ".rsw")
            if (CTexture* end = OverlayTexture(WorldViewPath("wv_End.bmp"))) {
                const int32_t pw = end->m_usedWidth, ph = end->m_usedHeight;
                // The picture's lower right corner sits at the middle of the mark: with x 101, w
                // 38 and a width of 16 it starts at 19 + 101 - 16 = 104 and ends at 120.
                DrawTexture2D(static_cast<float>(w / 2 + x - pw), static_cast<float>(h / 2 + y - ph),
                              static_cast<float>(pw), static_cast<float>(ph), kMapEndTint, end);
            }
    }
}

void UIQoMapWnd::DrawPartyFaces(const CWorldViewData& data) {
    // Half the side of the face picture: 8 for screen class 0 up to 14 for class 3, so faces are
    // 16 to 28 pixels wide.
    const int32_t s = 2 * std::clamp(data.m_screenClass, 0, 3) + 8;
    const std::string here = PlayerMapName();
    for (const WorldMapSpot& marker : m_partyMarkers) {
        if (marker.worldIndex != data.m_currentWorld) continue;
        const CWorldViewRect& r = marker.mapRect;
        DrawTexturedRect2D(r.left - s + (r.right - r.left) / 2, r.top - s + (r.bottom - r.top) / 2, 2 * s, 2 * s,
                           kMapFaceTint, OverlayTexture(WorldViewPath(marker.mapName == here ? "wv_face1.bmp" : "wv_face.bmp")));
    }
}

void UIQoMapWnd::DrawDungeonPositions(const CWorldViewData& data) {
    const CWorldViewWorldInfo* world = data.GetCurrentWorld();
    if (!world) return;
    CTexture* position = OverlayTexture(WorldViewPath("wv_dunPos.bmp"));
    CTexture* box = OverlayTexture(WorldViewPath("wv_dunSelect.bmp"));
    for (const auto& area : world->fields) {
        if (area->id >= CWorldViewFieldInfo::kMapByMapId) continue;
        const CWorldViewRect& boxRect = area->maps.empty() ? area->rect : area->maps.front()->rect;
        // The hovered map is matched by its rectangle, so the position, the line and the box of
        // one dungeon light up together.
        const bool hovered = m_hoveredMap && m_hoveredMap->mapRect == boxRect;
        const uint32_t tint = hovered ? kMapPictureWhite : data.m_dungeonWhite;
        // Only with maps does a dungeon have a position apart from its box. Without them boxRect
        // is already the area's own rectangle, and there is nothing to join.
        if (!area->maps.empty()) {
            const CWorldViewRect& a = area->rect;
            const float fx = static_cast<float>(boxRect.left) + static_cast<float>(boxRect.right - boxRect.left) / 2;
            const float fy = static_cast<float>(boxRect.top) + static_cast<float>(boxRect.bottom - boxRect.top) / 2;
            const float ax = static_cast<float>(a.left) + static_cast<float>(a.right - a.left) / 2;
            const float ay = static_cast<float>(a.top) + static_cast<float>(a.bottom - a.top) / 2 + 1;
            // Queued before both pictures, so that they cover the line's ends. Without a texture
            // it is a line of plain colour.
            DrawLine2D(fx, fy, ax, ay, 1, nullptr,
                       hovered ? 0xFF000000u | (data.m_dungeonSelectColor & 0xFFFFFF) : data.m_dungeonColor);
            DrawTexturedRect2D(a.left, a.top, a.right - a.left, a.bottom - a.top, tint, position);
        }
        DrawTexturedRect2D(boxRect.left, boxRect.top, boxRect.right - boxRect.left, boxRect.bottom - boxRect.top, tint,
                           box);
    }
}
