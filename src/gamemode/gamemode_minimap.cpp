// The game mode's own drawing over the 3D view: the square mini-map in the
// top right corner with the player arrow and the marks of party and guild
// members, quests, the boss, facilities and NPCs, and the numbers drawn with
// the sprite fonts (PvP rank, timers, the level of the aimed skill).
#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/mouse.h"
#include "base/format.h"
#include "clientdata/towninfomgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/minimapmarks.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/minimapsettings.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

// Drawing state that has to outlive a frame: the cells last reported to the mini-map window, the
// temporary marks with their remaining frames, the store search cell, the start time of holding
// first rank with its animation frame, and the digits of the last skill level. DrawScreenMiniMap
// computes one texture window per frame and hands it to each mark, so the picture and its marks
// scroll and zoom together. DrawNumberOverlays draws the rank and timer numbers and also moves the
// timers on, so it has to run once per frame.
MiniMapOverlayState g_miniMapOverlay;

namespace {

constexpr int32_t kMiniMapZoomWnd = 14;
constexpr int32_t kMiniMapWnd = 273;
// Messages of the mini-map window: the player's cell, the boss's cell, one
// member mark, the member counts; the zoom window's command message and its
// two facility controls.
constexpr int32_t kMiniMapMsgPlayerCell = 465;
constexpr int32_t kMiniMapMsgBossCell = 466;
constexpr int32_t kMiniMapMsgMember = 467;
constexpr int32_t kMiniMapMsgMemberCount = 468;
constexpr int32_t kMiniMapZoomCommand = 6;
constexpr int32_t kMiniMapFacilityIcon = 439;
constexpr int32_t kMiniMapFacilityPlain = 437;

// The picture and its marks get depths of their own, so that the two never compete for the same
// depth value.
constexpr float kMiniMapPictureDepth = 0.0998f;
constexpr float kMiniMapMarkDepth = 0.0999f;
constexpr uint32_t kMiniMapWhite = 0xFFFFFFFFu;

// "유저인터페이스\map\" and "유저인터페이스\basic_interface\".
constexpr const char* kMiniMapUiMap = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\";
constexpr const char* kMiniMapUiBasic = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic_interface\\";
// "이팩트\": the folder of the number fonts.
constexpr const char* kMiniMapEffectFolder = "\xc0\xcc\xc6\xd1\xc6\xae\\";
// The glyph after the digits 0 to 9 in the number fonts. It stands between the groups of a time
// and between rank and player count.
constexpr int32_t kMiniMapSeparatorGlyph = 10;
// Milliseconds, compared with the age of an NPC mark that is not flagged to be kept.
constexpr uint32_t kMiniMapNpcMarkLife = 15000;
constexpr uint32_t kMiniMapTimeAttackMs = 3000;
// A town entry of either kind ends the facility list, just as an entry without an icon does.
constexpr int32_t kMiniMapFacilityEnd1 = 8, kMiniMapFacilityEnd2 = 9;

CTexture* MiniMapTexture(const std::string& name) {
    return g_texMgr ? g_texMgr->GetTexture(name.c_str(), false, false) : nullptr;
}

// A null texture falls back to the default texture, which gives a plain rectangle in the given
// colour. Kinds 2 and 3 rely on this, and a mark whose picture has no texture shows as such a
// rectangle too.
void MiniMapRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour, CTexture* texture,
                 int32_t angle = 0) {
    CMode::DrawTexture(left, top, right, bottom, angle, kMiniMapMarkDepth, colour,
                       texture ? texture : g_defaultTexture, 0.0f, 0.0f, 1.0f, 1.0f);
}

// Null when there is no window manager or the window is not open; callers test it before sending.
UIWindow* MiniMapWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

// A sprite-font glyph: action n of the font draws digit n.
struct MiniMapFont {
    const CActRes* act = nullptr;
    const CSprRes* spr = nullptr;
    // Both files must load and have the expected type: dynamic_cast turns a missing or wrong
    // resource into null, and the result is then false. Call Glyph only after a true result, since
    // it passes both pointers on unchecked. The pointers are borrowed from the resource manager
    // and not released here.
    bool Load(const char* name) {
        CResMgr* res = g_renderer ? InstanceCResMgr() : nullptr;
        if (!res) return false;
        const std::string base = std::string(kMiniMapEffectFolder) + name;
        spr = dynamic_cast<const CSprRes*>(res->Get(base + ".spr"));
        act = dynamic_cast<const CActRes*>(res->Get(base + ".act"));
        return act && spr;
    }
    void Glyph(int32_t x, int32_t y, int32_t action, int32_t motion = 0, float zoom = 1.0f,
               uint32_t colour = kMiniMapWhite) const {
        CMode::DrawSprite(x, y, act, spr, action, motion, zoom, 0, colour, kScreenOverlayFlags);
    }
};

// Zero still counts as one digit, so that it is drawn as 0. Anything from 10000 up would also give
// 4, which is why Digits limits the value first.
int32_t MiniMapDigitCount(int32_t value) { return value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1; }

}  // namespace

namespace minimap {

// Computes the part of the map picture to show, as left, top, right, bottom in texture units from
// 0 to 1. The player is in the middle except near an edge, where the window is pushed back inside
// at full size. On a 200 by 200 map at zoom 2 with the player at (20, 100), u is 0.1 and v 0.5, so
// the raw window -0.15 to 0.35 becomes 0 to 0.5 across and stays 0.25 to 0.75 down.
void TextureWindow(int32_t cellX, int32_t cellY, int32_t mapWidth, int32_t mapHeight, float zoom, float out[4]) {
    // Half the width of the window: 0.5 at zoom 1 shows the whole picture, 0.25 at zoom 2 shows
    // half of it. A zoom of zero or less counts as 1, which avoids the division by zero.
    const float f = 1.0f / ((zoom > 0.0f ? zoom : 1.0f) * 2.0f);
    const float u = mapWidth > 0 ? static_cast<float>(cellX) / static_cast<float>(mapWidth) : 0.5f;
    // Cell rows count upward while texture rows count downward, hence the flip. A map without a
    // size gives the middle of the picture.
    const float v = mapHeight > 0 ? static_cast<float>(mapHeight - cellY) / static_cast<float>(mapHeight) : 0.5f;
    float u0 = u - f, u1 = u + f, v0 = v - f, v1 = v + f;
    // The min and max in these four lines matter for a zoom below 1, where the window would be
    // wider than the picture: it then ends up as exactly 0 to 1.
    if (u0 < 0.0f) u0 = 0.0f, u1 = std::min(2.0f * f, 1.0f);
    if (v0 < 0.0f) v0 = 0.0f, v1 = std::min(2.0f * f, 1.0f);
    if (u1 > 1.0f) u1 = 1.0f, u0 = std::max(1.0f - 2.0f * f, 0.0f);
    if (v1 > 1.0f) v1 = 1.0f, v0 = std::max(1.0f - 2.0f * f, 0.0f);
    out[0] = u0, out[1] = v0, out[2] = u1, out[3] = v1;
}

// Turns a map cell into a screen rectangle within the mini-map square, using the same texture
// window the picture was drawn with. A negative cell, a map without a size, or a missing or empty
// window returns early without setting visible, so DrawMiniMapMark draws nothing.
MarkPlace PlaceMark(const MiniMapMark& mark, int32_t screenWidth, int32_t mapWidth, int32_t mapHeight) {
    MarkPlace place;
    if (mark.x < 0 || mark.y < 0 || mapWidth <= 0 || mapHeight <= 0 || !mark.textureWindow) return place;
    const float* tw = mark.textureWindow;
    const float du = tw[2] - tw[0], dv = tw[3] - tw[1];
    if (du <= 0.0f || dv <= 0.0f) return place;
    const float w = static_cast<float>(mapWidth), h = static_cast<float>(mapHeight);
    // The map keeps its proportions inside the square picture, centred along the shorter side. A
    // 200 by 100 map gives sw = kSize, sh = kSize / 2, ox = 0 and oy = kSize / 4. With the full
    // window 0 to 1, cell (50, 50) then lies at left + kSize / 4 and kTop + kSize / 2.
    const float fit = std::max(w, h);
    const float sw = w * kSize / fit, sh = h * kSize / fit;
    const float ox = (kSize - sw) / 2.0f, oy = (kSize - sh) / 2.0f;
    const int32_t left = screenWidth - kRightMargin;
    // The position in the whole picture is moved by the window's start and then enlarged by 1 /
    // du, so a window half as wide doubles the distances on the screen.
    int32_t sx = static_cast<int32_t>(static_cast<float>(left) - kSize * tw[0] / du +
                                      (sw * static_cast<float>(mark.x) / w + ox) / du);
    int32_t sy = static_cast<int32_t>(static_cast<float>(kTop) - kSize * tw[1] / dv +
                                      (sh - sh * static_cast<float>(mark.y) / h + oy) / dv);
    const int32_t s = mark.halfSize;
    // The whole mark must fit, not just its centre, so that it does not stick out over the border
    // of the picture.
    const bool inside = sx - s >= left && sx + s <= left + kSize && sy - s >= kTop && sy + s <= kTop + kSize;
    place.image = mark.image;
    if (!inside) {
        // A mark without the arrow flag vanishes outside the picture; one with it is moved to the
        // nearest edge and stays visible there.
        if (!mark.arrow) return place;
        int32_t side = 0;
        if (sx - s < left) {
            sx = left + s;
            side = 1;
        } else if (sx + s > left + kSize) {
            sx = left + kSize - s;
            side = 2;
        }
        // Both axes are clamped, but the arrow picture names one side only. Left (1) and right (2)
        // win over top (3) and bottom (4), so a mark beyond the upper left corner gets arrow 1.
        if (sy - s < kTop) {
            sy = kTop + s;
            if (side == 0) side = 3;
        } else if (sy + s > kTop + kSize) {
            sy = kTop + kSize - s;
            if (side == 0) side = 4;
        }
        // Kind 5, the boss, keeps its own picture at the edge; other kinds swap theirs for the
        // arrow of that side.
        if (mark.kind != 5) place.image = FormatStdString("%squest_arrow%d.bmp", kMiniMapUiBasic, side);
    }
    place.visible = true;
    place.left = sx - s;
    place.top = sy - s;
    place.right = sx + s;
    place.bottom = sy + s;
    return place;
}

// Gives the digits with the lowest first, so 205 becomes 5, 0, 2. Callers that place glyphs from
// left to right must reverse them or count positions from the right. Values are limited to 0 to
// 9999.
std::vector<int32_t> Digits(int32_t value) {
    value = std::clamp(value, 0, 9999);
    std::vector<int32_t> digits;
    for (int32_t n = MiniMapDigitCount(value); n > 0; --n) {
        digits.push_back(value % 10);
        value /= 10;
    }
    return digits;
}

// Gives glyphs in reading order, unlike Digits. With secondsOnly, 123 gives 1, 2, 3 without
// leading zeros. Otherwise the time is split into two-digit groups with a separator between them:
// 3725 seconds gives 0 1, separator, 0 2, separator, 0 5.
std::vector<int32_t> TimeGlyphs(uint32_t seconds, bool secondsOnly) {
    std::vector<int32_t> glyphs;
    if (secondsOnly) {
        const std::vector<int32_t> digits = Digits(static_cast<int32_t>(std::min<uint32_t>(seconds, 9999)));
        glyphs.assign(digits.rbegin(), digits.rend());
        return glyphs;
    }
    const uint32_t minutes = seconds / 60, hours = minutes / 60, days = hours / 24;
    std::vector<uint32_t> groups;
    // The tests use the totals, not the remainders, so a zero group in the middle stays: 3600
    // seconds shows as 01, 00, 00 and not as 01, 00. Below one minute the seconds stand alone.
    if (days > 0) groups.push_back(days);
    if (hours > 0) groups.push_back(hours % 24);
    if (minutes > 0) groups.push_back(minutes % 60);
    groups.push_back(seconds % 60);
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) glyphs.push_back(kMiniMapSeparatorGlyph);
        // The second remainder keeps each glyph a digit even for 100 days or more, where just the
        // last two digits show.
        glyphs.push_back(static_cast<int32_t>(groups[i] / 10 % 10));
        glyphs.push_back(static_cast<int32_t>(groups[i] % 10));
    }
    return glyphs;
}

}  // namespace minimap

void CGameMode::DrawMarkTriangle(float x, float y, float r, uint32_t colour) {
    if (!g_renderer) return;
    const float half = r * std::sqrt(3.0f);
    // The last two corners are the same point, which folds the four-cornered quad into a triangle.
    const QuadCorners corners{{x, x - half, x + half, x + half},
                              {y - 2.0f * r, y + r, y + r, y + r},
                              {0.0f, 0.0f, 1.0f, 1.0f},
                              {0.0f, 1.0f, 0.0f, 1.0f}};
    QueueScreenQuad(corners, colour, g_defaultTexture, kScreenOverlayFlags,
                    {.z = kMiniMapMarkDepth, .rhw = 1.0f});
}

// Places one mark and draws it by its kind. Some kinds also report to the open windows, so calling
// this has effects beyond the picture; marks that PlaceMark leaves invisible report nothing.
void CGameMode::DrawMiniMapMark(const MiniMapMark& mark) {
    if (!g_renderer) return;
    const minimap::MarkPlace place = minimap::PlaceMark(mark, g_renderer->m_width, GetMapWidth(), GetMapHeight());
    if (!place.visible) return;
    const int32_t l = place.left, t = place.top, r = place.right, b = place.bottom;
    const int32_t s = mark.halfSize;
    // PlaceMark may have moved the mark to an edge, so the centre is taken from the final
    // rectangle and not from the cell.
    const int32_t sx = (l + r) / 2, sy = (t + b) / 2;
    UIWindow* miniMap = MiniMapWindow(kMiniMapWnd);
    switch (mark.kind) {
        case 0:
        case 5:
            MiniMapRect(l, t, r, b, kMiniMapWhite, MiniMapTexture(place.image));
            // The boss's cell is sent when it changes, not every frame. It is remembered only
            // while the window exists, so a window opened later still gets the current cell.
            if (mark.kind == 5 && miniMap &&
                (mark.x != g_miniMapOverlay.lastBossX || mark.y != g_miniMapOverlay.lastBossY)) {
                g_miniMapOverlay.lastBossX = mark.x;
                g_miniMapOverlay.lastBossY = mark.y;
                miniMap->SendMsg(nullptr, kMiniMapMsgBossCell, mark.x, mark.y);
            }
            break;
        case 1:
            // A slightly larger translucent white triangle goes first and remains visible as a rim
            // around the coloured one.
            DrawMarkTriangle(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(s + 1), 0xAAFFFFFFu);
            DrawMarkTriangle(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(s), mark.colour);
            break;
        case 2:
            // The mini-map window is not told of these marks: it reads its
            // member-mark message as (list, index, cell), so a cell sent there
            // would move one of its stored marks to a wrong place.
            MiniMapRect(l - 1, t - 1, r + 1, b + 1, 0x99FFFFFFu, nullptr);
            MiniMapRect(l, t, r, b, mark.colour, nullptr);
            break;
        case 3:
            // Two crossing bars, each 8 times halfSize long and 2 times halfSize thick: 16 by 4
            // pixels for a halfSize of 2.
            MiniMapRect(sx - 4 * s, t, sx + 4 * s, b, mark.colour, nullptr);
            MiniMapRect(l, sy - 4 * s, r, sy + 4 * s, mark.colour, nullptr);
            break;
        case 4: {
            const CPlayer* player = m_world ? m_world->m_player : nullptr;
            // The arrow picture is turned by the player's direction, counted the opposite way from
            // 180 degrees. Without a player the angle is 180.
            const int32_t angle = 180 - static_cast<int32_t>(player ? player->m_dirAngle : 0.0f);
            CTexture* arrow = MiniMapTexture(place.image);
            // The same arrow, 2 pixels larger on each side and dark, is drawn first as an outline.
            MiniMapRect(l - 2, t - 2, r + 2, b + 2, 0x77333333u, arrow, angle);
            MiniMapRect(l, t, r, b, mark.colour, arrow, angle);
            // The window message and the redraw of the zoom window are tied to a change of cell,
            // so a standing player causes neither.
            if (mark.x != g_miniMapOverlay.lastArrowX || mark.y != g_miniMapOverlay.lastArrowY) {
                g_miniMapOverlay.lastArrowX = mark.x;
                g_miniMapOverlay.lastArrowY = mark.y;
                if (miniMap) miniMap->SendMsg(nullptr, kMiniMapMsgPlayerCell, mark.x, mark.y);
                if (UIWindow* zoom = MiniMapWindow(kMiniMapZoomWnd)) zoom->Invalidate();
            }
            break;
        }
        case 6: {
            // DrawScreenMiniMap passes facilities without a picture, so a picture here is the edge
            // arrow PlaceMark put in for a facility outside the shown part. The arrow is drawn
            // here; a facility inside the shown part is only passed to the zoom window with its
            // position.
            const bool hasImage = !place.image.empty();
            if (UIWindow* zoom = MiniMapWindow(kMiniMapZoomWnd))
                zoom->SendMsg(nullptr, kMiniMapZoomCommand, hasImage ? kMiniMapFacilityIcon : kMiniMapFacilityPlain,
                              static_cast<intptr_t>(mark.colour), l, t);
            if (hasImage) MiniMapRect(l, t, r, b, kMiniMapWhite, MiniMapTexture(place.image));
            break;
        }
        default:
            break;
    }
}

// Draws party, guild, quest and store search marks with the given texture window. The mini-map
// window first gets the sizes of both member lists and then the entries by list and index, whether
// or not the mark falls inside the picture here.
void CGameMode::DrawMemberMarks(const float* textureWindow) {
    UIWindow* miniMap = MiniMapWindow(kMiniMapWnd);
    if (miniMap) {
        miniMap->SendMsg(nullptr, kMiniMapMsgMemberCount, 0, static_cast<intptr_t>(m_memberMarks.size()));
        miniMap->SendMsg(nullptr, kMiniMapMsgMemberCount, 1, static_cast<intptr_t>(m_memberMarks2.size()));
    }
    MiniMapMark mark;
    mark.textureWindow = textureWindow;
    mark.halfSize = 2;
    int32_t i = 0;
    for (const auto& [id, point] : m_memberMarks) {
        mark.x = point.x, mark.y = point.y, mark.kind = 2, mark.colour = point.colour;
        DrawMiniMapMark(mark);
        if (miniMap) miniMap->SendMsg(nullptr, kMiniMapMsgMember, 0, i, point.x, point.y);
        ++i;
    }
    // The guild's marks are counted over their own list: the window keeps
    // one list per kind.
    int32_t guildIndex = 0;
    for (const auto& [id, point] : m_memberMarks2) {
        // The index moves on before the skip, so it stays the position in the guild list. With the
        // second of three guild members also in the party, the entries sent have indexes 0 and 2.
        const int32_t index = guildIndex++;
        // Someone in both lists is already drawn as a party mark and gets no second one.
        if (m_memberMarks.count(id) != 0) continue;
        mark.x = point.x, mark.y = point.y, mark.kind = 1, mark.colour = point.colour;
        DrawMiniMapMark(mark);
        if (miniMap) miniMap->SendMsg(nullptr, kMiniMapMsgMember, 1, index, point.x, point.y);
    }
    mark.halfSize = 4;
    mark.kind = 0;
    mark.colour = 0;
    // From here on, marks outside the shown part move to the edge as arrows; quests and the
    // searched store stay findable that way.
    mark.arrow = 1;
    for (const auto& [id, quest] : m_mapMarks) {
        // The mark's kind is the number of its quest icon.
        if (quest.kind == 0) continue;
        mark.x = quest.x, mark.y = quest.y;
        mark.image = FormatStdString("%squest_%d.bmp", kMiniMapUiBasic, quest.kind);
        DrawMiniMapMark(mark);
    }
    // A negative coordinate means that no store is marked.
    if (g_miniMapOverlay.storeSearchX >= 0 && g_miniMapOverlay.storeSearchY >= 0) {
        mark.x = g_miniMapOverlay.storeSearchX, mark.y = g_miniMapOverlay.storeSearchY;
        mark.image = FormatStdString("%ssearch_store.bmp", kMiniMapUiBasic);
        DrawMiniMapMark(mark);
    }
}

// Draws the picture first and then the marks. It all depends on the zoom window being open:
// without it nothing is drawn, and the temporary marks do not count down either.
void CGameMode::DrawScreenMiniMap() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!g_renderer || !windows || !windows->GetWindow(kMiniMapZoomWnd)) return;
    int32_t cellX = 0, cellY = 0;
    GetPlayerCell(cellX, cellY);
    float tw[4];
    // The array lives on this stack frame and the marks hold just a pointer to it, so no mark may
    // be kept beyond this call.
    minimap::TextureWindow(cellX, cellY, GetMapWidth(), GetMapHeight(), g_minimapSettings.zoom, tw);
    const int32_t left = g_renderer->m_width - minimap::kRightMargin;
    CMode::DrawTexture(left, minimap::kTop, left + minimap::kSize, minimap::kTop + minimap::kSize, 0,
                       kMiniMapPictureDepth, g_minimapSettings.colour, MiniMapTexture(m_miniMapImage), tw[0], tw[1],
                       tw[2], tw[3]);
    MiniMapMark mark;
    mark.textureWindow = tw;
    mark.x = cellX, mark.y = cellY, mark.halfSize = 5, mark.kind = 4, mark.colour = kMiniMapWhite;
    mark.image = FormatStdString("%smap_arrow.bmp", kMiniMapUiMap);
    DrawMiniMapMark(mark);

    // The mark object is reused, so what the player arrow left in it must be overwritten. Fields
    // that are not set again carry over to the next group of marks.
    mark.image.clear();
    mark.halfSize = 2, mark.kind = 2, mark.colour = 0xFFFF0000u;
    for (auto it = g_miniMapOverlay.tempMarks.begin(); it != g_miniMapOverlay.tempMarks.end();) {
        mark.x = it->x, mark.y = it->y;
        DrawMiniMapMark(mark);
        // The count drops after drawing, so a mark with 3 frames is drawn three times and then
        // removed. Erasing returns the next element, which keeps the loop valid.
        it = --it->frames <= 0 ? g_miniMapOverlay.tempMarks.erase(it) : std::next(it);
    }
    if (m_showBossMark) {
        mark.x = m_bossMarkX, mark.y = m_bossMarkY, mark.halfSize = 5, mark.kind = 5, mark.colour = 0, mark.arrow = 1;
        mark.image = FormatStdString("%sbossmonster.bmp", kMiniMapUiMap);
        DrawMiniMapMark(mark);
    }
    if (g_minimapSettings.facilities) {
        const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
        // The list has no count: the loop asks for entry after entry until one has no icon or has
        // one of the two end kinds.
        for (int32_t n = 0; towns; ++n) {
            const CTownInfo town = towns->GetTownInfo(m_worldName, n);
            if (town.icon.empty() || town.kind == kMiniMapFacilityEnd1 || town.kind == kMiniMapFacilityEnd2) break;
            mark.x = town.x, mark.y = town.y, mark.halfSize = 6, mark.kind = 6, mark.arrow = 1;
            mark.colour = static_cast<uint32_t>(n);
            // Cleared for every facility so that a picture seen later in DrawMiniMapMark can only
            // be an edge arrow.
            mark.image.clear();
            DrawMiniMapMark(mark);
        }
    }
    DrawMemberMarks(tw);
    if (m_npcMarks.empty()) return;
    const uint32_t now = platform::timeGetTime();
    std::erase_if(m_npcMarks, [now](const auto& entry) {
        // The unsigned difference stays right when the millisecond clock wraps around to zero.
        return entry.second.keep == 0 && now - entry.second.timeSet > kMiniMapNpcMarkLife;
    });
    mark.image.clear();
    mark.halfSize = 3, mark.kind = 1, mark.arrow = 0;
    for (const auto& [key, npc] : m_npcMarks) {
        // The marks blink, visible in the first half of each second since they were set: at 1300
        // ms the remainder 300 is drawn, at 1700 ms the remainder 700 is skipped.
        if ((now - npc.timeSet) % 1000 >= 500) continue;
        mark.x = npc.x, mark.y = npc.y, mark.colour = npc.colour;
        DrawMiniMapMark(mark);
    }
}

// Draws rank, separator and player count as a slanted line in the lower right corner. Nothing
// appears until both numbers are positive.
void CGameMode::DrawRankNumbers() {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || !g_renderer) return;
    const int32_t rank = player->m_rank, count = player->m_rankCount;
    if (rank <= 0 || count <= 0) return;
    MiniMapFont font;
    if (!font.Load("RankFont")) return;
    const int32_t w = g_renderer->m_width, h = g_renderer->m_height;
    const std::vector<int32_t> countDigits = minimap::Digits(count);
    const int32_t n = static_cast<int32_t>(countDigits.size());
    // The lowest digit comes first and goes furthest right. For a count of 12 the 2 stands at w -
    // 30 and the 1 at w - 55, so the count always begins right after the separator, while the rank
    // below grows to the left from w - 105.
    for (int32_t k = 0; k < n; ++k) font.Glyph(w - 80 + 25 * n - 25 * k, h - 30, countDigits[static_cast<size_t>(k)]);
    font.Glyph(w - 80, h - 40, kMiniMapSeparatorGlyph);
    const std::vector<int32_t> rankDigits = minimap::Digits(rank);
    for (size_t k = 0; k < rankDigits.size(); ++k)
        font.Glyph(w - 105 - 25 * static_cast<int32_t>(k), h - 50, rankDigits[k]);
}

// The kind decides what value means: 0 a fixed duration in milliseconds, 1 a start time, 2 an end
// time, 3 a counter lowered by one per call. Timer state changes before the font is loaded, so
// timers run out even if nothing can be drawn.
void CGameMode::DrawTimeNumbers(uint32_t value, int32_t kind) {
    const uint32_t now = platform::timeGetTime();
    uint32_t shown = 0;
    switch (kind) {
        case 0:
            shown = value;
            // Zero means not yet started. The first call sets the start, and after more than 5
            // seconds the display switches itself off and is ready for another run.
            if (m_timerStart == 0) m_timerStart = now;
            if (now - m_timerStart > 5000) {
                m_timerStart = 0;
                m_serverTimerOn = 0;
            }
            break;
        case 1:
            shown = now - value;
            if (value == 0) m_serverTimerOn = 0;
            break;
        case 2:
            // A time already past shows 0 rather than wrapping.
            shown = static_cast<int32_t>(value - now) > 0 ? value - now : 0;
            if (shown == 0) m_serverTimerOn = 0;
            break;
        case 3:
            // The member is lowered but value is the caller's copy, so this call still shows the
            // count from before. A value of 90 shows 3; from 29 down it shows 0 and the timer is
            // switched off.
            if (m_serverTimerValue > 0) --m_serverTimerValue;
            if (value / 30 == 0) m_serverTimerOn = 0;
            break;
        default:
            return;  // no time to show for other kinds
    }
    const uint32_t seconds = kind == 3 ? value / 30 : shown / 1000;
    const std::vector<int32_t> glyphs = minimap::TimeGlyphs(seconds, kind == 3);
    MiniMapFont font;
    if (!g_renderer || !font.Load("TimeFont")) return;
    // Each glyph takes 40 pixels, so half the total width is 20 per glyph. Five glyphs, as in
    // 01:05, start 100 pixels left of the middle.
    int32_t x = g_renderer->m_width / 2 - 20 * static_cast<int32_t>(glyphs.size());
    for (int32_t glyph : glyphs) {
        font.Glyph(x, 40, glyph);
        x += 40;
    }
}

void CGameMode::DrawSkillLevelNumber() {
    if (m_skillTarget.useKind == 0 || m_skillTarget.level == 0) return;
    const int32_t level = std::clamp(m_skillTarget.level, 0, 9999);
    // The digits are worked out again only when the level changes, not on every frame.
    if (level != g_miniMapOverlay.lastSkillLevel) {
        g_miniMapOverlay.lastSkillLevel = level;
        g_miniMapOverlay.skillLevelDigits = minimap::Digits(level);
    }
    MiniMapFont font;
    // "숫자": the digit sprite.
    if (!font.Load("\xbc\xfd\xc0\xda")) return;
    const auto& digits = g_miniMapOverlay.skillLevelDigits;
    const int32_t n = static_cast<int32_t>(digits.size());
    const int32_t x = g_mouse.GetXPos() + static_cast<int32_t>(m_cursorOffsetX) + 24;
    const int32_t y = g_mouse.GetYPos() + static_cast<int32_t>(m_cursorOffsetY);
    for (int32_t k = 0; k < n; ++k)
        font.Glyph(x - 16 * k + 16 * (n - 1), y, 0, digits[static_cast<size_t>(k)], 2.0f, 0xFAFFFFFFu);
}

// Draws the rank and how long the player has held first place, then the server's timer, which does
// not depend on the ranking display.
void CGameMode::DrawNumberOverlays() {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    const bool pvp = m_world && m_world->m_mapModeFlags[0] != 0;
    if (pvp || m_showRanking != 0) {
        DrawRankNumbers();
        const uint32_t now = platform::timeGetTime();
        // Being first counts only with more than one ranked player. Losing the place clears the
        // start time, so regaining it counts from zero again.
        const bool first = player && player->m_rankCount > 1 && player->m_rank == 1;
        if (!first) {
            g_miniMapOverlay.firstRankTime = 0;
        } else {
            if (g_miniMapOverlay.firstRankTime == 0) {
                // Zero is reserved for not started, and DrawTimeNumbers would also switch off the
                // server's timer on a zero start, so a clock reading of 0 is stored as 1.
                g_miniMapOverlay.firstRankTime = now == 0 ? 1 : now;
                g_miniMapOverlay.timeAttackFrame = 0;
            }
            DrawTimeNumbers(g_miniMapOverlay.firstRankTime, 1);
            MiniMapFont anim;
            if (now - g_miniMapOverlay.firstRankTime < kMiniMapTimeAttackMs && g_renderer && anim.Load("TimeAttack")) {
                // Each motion stays for three drawn frames: frames 0 to 2 show motion 0, frames 3
                // to 5 motion 1. The animation ends after its last motion or after 3 seconds,
                // whichever comes first.
                const int32_t motion = static_cast<int32_t>(g_miniMapOverlay.timeAttackFrame / 3);
                if (motion < anim.act->GetMotionCount(0)) {
                    ++g_miniMapOverlay.timeAttackFrame;
                    const CSprImage* frame = anim.spr->GetImage(0, 0);
                    const int32_t width = frame ? frame->m_width : 0;
                    anim.Glyph(g_renderer->m_width / 2 - width / 2, 120, 0, motion);
                }
            }
        }
    }
    // DrawTimeNumbers may clear this flag itself, so the final value is still drawn once before
    // the timer disappears.
    if (m_serverTimerOn) DrawTimeNumbers(m_serverTimerValue, m_serverTimerKind);
}
