// The preview of the selected target that the navigation window shows: the
// map picture with a marker on the target's cell, or the sprite of the NPC
// or monster, and a few lines of text (name, cell, level and attributes).
#include <string>

#include "3dlib/texture.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/codepage.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

// Map codes that choose the picture: plain maps and the other maps with a
// picture of their own, and warp scrolls.
constexpr int32_t kCodePlain = 5001;
// UpdateTargetPreview sets this code itself for a waypoint that is a scroll, because LoadScrolls
// builds scrolls without a source map to take a code from. A map whose own code is 5004 would get
// the scroll picture too.
constexpr int32_t kCodeScroll = 5004;
constexpr int32_t kCodePictured = 5005;
// "유저인터페이스\map\%s.bmp"
constexpr const char* kMapPictureFormat = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\%s.bmp";
// "유저인터페이스\collection\불의주문서.bmp"
constexpr const char* kScrollPicture =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\collection\\\xba\xd2\xc0\xc7\xc1\xd6\xb9\xae\xbc\xad.bmp";
// "유저인터페이스\navigation_interface\Interior.bmp", "...\NoImage.bmp"
constexpr const char* kInteriorPicture =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\navigation_interface\\Interior.bmp";
constexpr const char* kNoPicture =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\navigation_interface\\NoImage.bmp";
// Sprite folders: "npc\" and "몬스터\".
constexpr const char* kNpcFolder = "npc\\";
constexpr const char* kMonsterFolder = "\xb8\xf3\xbd\xba\xc5\xcd\\";

// Text lines: title at (141, 46), the rest at x 142, 14 pixels a wrapped line.
constexpr int32_t kTitleX = 141;
constexpr int32_t kTitleY = 46;
constexpr int32_t kLineX = 142;
constexpr int32_t kCellLineY = 149;
// The title's rows fall at 46, 60, 74 and so on, so two of them start above this line. The y
// values below are fixed and do not move when a title wraps further.
constexpr int32_t kLevelLineY = 77;
constexpr int32_t kElementLineY = 93;
constexpr int32_t kRaceLineY = 109;
constexpr int32_t kSizeLineY = 125;
// Shares its height with kCellLineY; the two never meet, since monsters get no cell line.
constexpr int32_t kSpecialLineY = 149;
constexpr int32_t kWrapLineHeight = 14;
// Counted in UTF-16 units, whereas kWrapLineBytes limits the same piece after it is converted back
// to the code page.
constexpr size_t kWrapWidth = 11;
constexpr size_t kWrapLineBytes = 40;
constexpr uint32_t kPreviewShadowColor = 14474460;
constexpr uint32_t kPreviewTextColor = 13331284;
constexpr uint32_t kPreviewSpecialShadow = 13158600;
constexpr uint32_t kPreviewSpecialText = 255;
// The page numbers agree with the m_previewKind that UpdateTargetPreview sets: 1 for maps, cells
// and waypoints, 2 for everything else. Change them together.
constexpr int32_t kPageMap = 1;
constexpr int32_t kPageObject = 2;

// Monster attribute messages: elements 1..9 from 2263, none 2272; sizes
// 2273..2275; races 1..9 from 2276, other 2285; the special monster line.
constexpr int32_t kMsgFirstElement = 2263;
constexpr int32_t kMsgNoElement = 2272;
constexpr int32_t kMsgSmall = 2273;
constexpr int32_t kMsgMedium = 2274;
constexpr int32_t kMsgLarge = 2275;
constexpr int32_t kMsgFirstRace = 2276;
constexpr int32_t kMsgOtherRace = 2285;
constexpr int32_t kMsgSpecialMonster = 2230;
constexpr int32_t kSpecialMonsterType = 301;
// The element level of the attribute word: its low 24 bits over 20 levels of 0x10000.
constexpr uint32_t kElementLevelDivisor = 0x140000;

// A pixel of a cell: cells come from the scripts, so far-off values are held
// on a picture's scale before they become whole numbers.
int32_t PreviewPixel(float value) {
    constexpr float kFar = 1.0e6f;
    // Converting a float beyond the int range is undefined in C++, so the clamp has to come before
    // the cast.
    return static_cast<int32_t>(value < -kFar ? -kFar : value > kFar ? kFar : value);
}

CTexture* PreviewTexture(const std::string& name) {
    // The result may be null or the placeholder, so it goes through IsPreviewPicture before it
    // counts as a picture.
    return g_texMgr ? g_texMgr->GetTexture(ResolveUIPath(name.c_str()), false, true) : nullptr;
}

// A missing picture comes back as a one-pixel placeholder.
bool IsPreviewPicture(const CTexture* texture) { return texture && texture->m_usedWidth != 1; }

}  // namespace

// Rebuilds the whole preview from m_selectedTarget: text first, then the sprite for targets that
// are not places, then the picture and its marker. It returns false only when nothing is selected;
// a missing sprite or picture still gives true, so readers of the members must allow for null.
bool CNaviMgr::UpdateTargetPreview() {
    // The old results are dropped before the first return, so a failed call leaves no marker,
    // sprite or picture of the previous target. A marker of -1 means there is no place to mark.
    m_previewMarkerX = m_previewMarkerY = -1;
    m_previewAction = nullptr;
    m_previewSprite = nullptr;
    m_previewPicture = nullptr;
    if (!m_selectedTarget.HasObject() || !BuildTargetTextLines()) return false;
    m_previewKind = 1;
    const CNavi_SearchResult& target = m_selectedTarget;
    int32_t code = 0;
    std::string picture;
    const CNavi_Map* map = target.GetMapNode();
    const auto* link = target.kind == CNavi_SearchResult::KIND_WAYPOINT ? dynamic_cast<CNavi_Link*>(target.object) : nullptr;
    if (link && link->IsScroll()) {
        code = kCodeScroll;
        picture = link->GetName();
    } else if (map) {
        code = map->GetCode();
        picture = map->Name();
    }
    if (target.kind != CNavi_SearchResult::KIND_CELL && target.kind != CNavi_SearchResult::KIND_MAP &&
        target.kind != CNavi_SearchResult::KIND_WAYPOINT) {
        m_previewKind = 2;
        const CClientData* data = InstanceCClientData();
        // LoadObjects stores the script's signed number as unsigned; casting back makes a negative
        // one visible again, and the test below then skips the sprite lookup.
        const int32_t subId = static_cast<int32_t>(target.object ? target.object->GetSubId() : 0);
        CResMgr* resources = InstanceCResMgr();
        if (target.object && subId >= 0 && data && resources) {
            const char* spriteName = data->LookupJobSpriteName(subId, -1);
            const std::string sprite = spriteName ? spriteName : "";
            const bool npc = target.kind == CNavi_SearchResult::KIND_NPC;
            // The folder that fits the target's kind is tried first and the other one is the
            // fallback, so an NPC drawn with a monster's sprite is still found.
            for (const char* folder : {npc ? kNpcFolder : kMonsterFolder, npc ? kMonsterFolder : kNpcFolder}) {
                const std::string spr = std::string(folder) + sprite + ".spr";
                const std::string act = std::string(folder) + sprite + ".act";
                // Sprite and action are taken as a pair from one folder. If neither folder has
                // both files, both pointers stay null.
                if (!resources->IsExist(spr.c_str()) || !resources->IsExist(act.c_str())) continue;
                m_previewSprite = dynamic_cast<CSprRes*>(resources->GetFromString(spr));
                m_previewAction = dynamic_cast<CActRes*>(resources->GetFromString(act));
                break;
            }
        }
    }
    // Any other code, including the 0 left when the target has no map, falls through to the
    // interior picture.
    if (code == kCodePlain || code == kCodePictured) {
        m_previewPicture = PreviewTexture(FormatMsg(kMapPictureFormat, picture));
        // The marker is worked out only over a real map picture; over the NoImage fallback it
        // stays at -1.
        if (IsPreviewPicture(m_previewPicture)) {
            std::pair<int32_t, int32_t> marker{-1, -1};
            if (target.kind == CNavi_SearchResult::KIND_CELL) {
                // A cell target with a negative x carries no cell of its own, so the marker goes
                // to the cell the route search last set as its goal.
                marker = target.x < 0
                             ? MapCellToImagePos(m_routeTargetMap, m_routeTargetX, m_routeTargetY, kMapPictureSize)
                             : MapCellToImagePos(target.map, target.x, target.y, kMapPictureSize);
            } else if ((target.kind == CNavi_SearchResult::KIND_NPC || target.kind == CNavi_SearchResult::KIND_WAYPOINT) &&
                       target.object) {
                // Monsters are left out of this branch because their X and Y hold the level and
                // the attribute word, not a cell.
                marker = MapCellToImagePos(target.object->GetMap(), target.object->X(), target.object->Y(),
                                           kMapPictureSize);
            }
            m_previewMarkerX = marker.first;
            m_previewMarkerY = marker.second;
        }
    } else if (code == kCodeScroll) {
        m_previewPicture = PreviewTexture(kScrollPicture);
    } else {
        m_previewPicture = PreviewTexture(kInteriorPicture);
    }
    if (!IsPreviewPicture(m_previewPicture)) m_previewPicture = PreviewTexture(kNoPicture);
    return true;
}

// Refills m_previewTextLines for the selected target. Waypoints and kinds without a case, or a
// target whose object or map is null, give an empty list but still return true.
bool CNaviMgr::BuildTargetTextLines() {
    m_previewTextLines.clear();
    const CNavi_SearchResult& target = m_selectedTarget;
    if (!target.HasObject()) return false;
    const auto line = [&](int32_t page, int32_t y, std::string text, uint32_t shadow = kPreviewShadowColor,
                          uint32_t color = kPreviewTextColor) {
        m_previewTextLines.push_back({page, kLineX, y, std::move(text), shadow, color});
    };
    switch (target.kind) {
        case CNavi_SearchResult::KIND_MAP:
            if (target.map) AddWrappedTextLines(kPageMap, kTitleX, kTitleY, target.map->GetDisplayName());
            return true;
        case CNavi_SearchResult::KIND_NPC:
            if (!target.object) return true;
            AddWrappedTextLines(kPageObject, kTitleX, kTitleY, target.object->GetName());
            line(kPageObject, kCellLineY, FormatMsg("( %d %d )", target.object->X(), target.object->Y()));
            return true;
        case CNavi_SearchResult::KIND_MOB: {
            if (!target.object) return true;
            const CNavi_Object& mob = *target.object;
            AddWrappedTextLines(kPageObject, kTitleX, kTitleY, mob.GetName());
            // For monsters the object's X is the level.
            line(kPageObject, kLevelLineY, FormatMsg("Lv. %d", mob.X()));
            // The attribute word: element in the third byte, size in the second, race in the low one.
            const auto attributes = static_cast<uint32_t>(mob.Y());
            const uint32_t element = (attributes >> 16) & 0xFF;
            const uint32_t size = (attributes >> 8) & 0xFF;
            const uint32_t race = attributes & 0xFF;
            // The last decimal digit of the element byte picks the element and the byte divided by
            // 20 gives the level. A byte of 43 has digit 3, so message 2265, and level 2; a byte
            // of 40 has digit 0, so message 2272.
            const int32_t elementMsg = element % 10 == 0 ? kMsgNoElement
                                                         : kMsgFirstElement + static_cast<int32_t>(element % 10) - 1;
            // Size and race sit below 0x10000 and cannot change the quotient, so masking off the
            // top byte is enough.
            const int32_t elementLevel = static_cast<int32_t>((attributes & 0xFFFFFF) / kElementLevelDivisor);
            // The message itself is the format string, with the level as its argument.
            line(kPageObject, kElementLineY, FormatMsg(MsgStr(elementMsg), elementLevel));
            line(kPageObject, kRaceLineY,
                 MsgStr(race >= 1 && race <= 9 ? kMsgFirstRace + static_cast<int32_t>(race) - 1 : kMsgOtherRace));
            // Any size other than 1 or 2, 0 included, reads as large.
            line(kPageObject, kSizeLineY, MsgStr(size == 1 ? kMsgSmall : size == 2 ? kMsgMedium : kMsgLarge));
            if (mob.GetType() == kSpecialMonsterType)
                line(kPageObject, kSpecialLineY, MsgStr(kMsgSpecialMonster), kPreviewSpecialShadow, kPreviewSpecialText);
            return true;
        }
        case CNavi_SearchResult::KIND_CELL:
            if (!target.map) return true;
            // A cell shows the map's Name, the same text that picks the picture file, while a map
            // target shows its display name.
            AddWrappedTextLines(kPageMap, kTitleX, kTitleY, target.map->Name());
            line(kPageMap, kCellLineY, FormatMsg("( %d %d )", target.x, target.y));
            return true;
        default: return true;
    }
}

// Puts the text in brackets and cuts it into rows of 11 units, 14 pixels apart; returns the number
// of rows. The opening bracket counts towards the width: a name of 12 letters makes 13 units, so
// rows of 11 and 2. Cutting the UTF-16 form keeps two-byte characters of the code page whole.
int32_t CNaviMgr::AddWrappedTextLines(int32_t page, int32_t x, int32_t y, const std::string& text) {
    const std::u16string wide = platform::MultiByteToUtf16(platform::kSystemAnsiCodePage, "[" + text);
    int32_t lines = 0;
    for (size_t at = 0; at < wide.size(); at += kWrapWidth) {
        std::string piece = platform::Utf16ToMultiByte(platform::kSystemAnsiCodePage,
                                                       std::u16string_view(wide).substr(at, kWrapWidth));
        if (piece.size() > kWrapLineBytes) piece.resize(kWrapLineBytes);
        m_previewTextLines.push_back({page, x, y + kWrapLineHeight * lines, std::move(piece), kPreviewShadowColor, kPreviewTextColor});
        ++lines;
    }
    // Added after the cutting, so the last row may be one character longer than the others. The
    // test protects back() when no row was made.
    if (lines > 0) m_previewTextLines.back().text += "]";
    return lines;
}

// Scales a map to fit a square picture by its longer side and centres the shorter one. A 400 by
// 200 map in a square of 256 gets scale 0.64, offsetX 0 and offsetY 64.
float CNaviMgr::FitMapToSquare(int32_t& offsetX, int32_t& offsetY, int32_t width, int32_t height, int32_t size) {
    offsetX = offsetY = 0;
    const float s = static_cast<float>(size);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The side the map is scaled by; one of 0 (a map of no size) would make
    // the scale infinite and every pixel of it undefined: no place then.
    const float side = height < width ? w : width < height ? h : w;
    if (side == 0.0f) return 0.0f;
    if (height < width) {
        offsetY = PreviewPixel((w - h) * 0.5f * (s / w));
        return s / w;
    }
    if (width < height) {
        offsetX = PreviewPixel((h - w) * 0.5f * (s / h));
        return s / h;
    }
    return s / w;
}

// Turns a map cell into a picture pixel, or {-1, -1} without a map. FillPathScreenPoints uses it
// too, so the path and the marker line up.
std::pair<int32_t, int32_t> CNaviMgr::MapCellToImagePos(const CNavi_Map* map, int32_t x, int32_t y, int32_t size) {
    if (!map) return {-1, -1};
    int32_t offsetX = 0, offsetY = 0;
    const float scale = FitMapToSquare(offsetX, offsetY, map->GetWidth(), map->GetHeight(), size);
    const float px = static_cast<float>(x) * scale + static_cast<float>(offsetX);
    // Cell rows count upwards and picture rows downwards, so y is flipped. On the 400 by 200 map
    // in a square of 256, cell (100, 50) gives x 64 and y 256 - (32 + 64) = 160.
    const float py = static_cast<float>(size) - (static_cast<float>(y) * scale + static_cast<float>(offsetY));
    return {PreviewPixel(px), PreviewPixel(py)};
}

std::pair<int32_t, int32_t> CNaviMgr::MapCellToImage(const std::string& mapName, int32_t x, int32_t y,
                                                     int32_t size) const {
    return MapCellToImagePos(FindMapOrAlias(mapName), x, y, size);
}
