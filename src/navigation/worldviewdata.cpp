/*
 * Loads the worlds, fields and maps of the world map from Lua tables, fits their rectangles to the
 * screen and keeps marks for the selected map, the route and the search results. Load runs the
 * scripts, reads each world's map table and then its field table, and ends with colours and font
 * sizes. PrepareDisplay comes next, because the pictures it loads set the scale. Marks hold copies
 * of the rectangles, so they have to be made after scaling. One shared instance holds all of this.
 */
#include "navigation/worldviewdata.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "3dlib/texture.h"
#include "app/modemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindowmgr.h"

namespace {
// The function-local static is built on first use, so the holder is ready even if it is asked for
// during start-up.
std::unique_ptr<CWorldViewData>& Holder() {
    static std::unique_ptr<CWorldViewData> instance;
    return instance;
}

constexpr const char* kScripts[CWorldViewData::kScriptCount] = {
    "Lua Files\\worldviewdata\\worldviewdata_Language", "Lua Files\\worldviewdata\\worldviewdata_list",
    "Lua Files\\worldviewdata\\worldviewdata_table",    "Lua Files\\worldviewdata\\worldviewdata_f",
    "Lua Files\\worldviewdata\\worldviewdata_Info",
};
constexpr const char* kWorldViewErrorTitle = "Error";
// "읽기 실패" (reading failed)
constexpr const char* kWorldListError = "queryWorld_List // Line %d \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0";
// Takes the table name and then the line number; ShowError passes them in that order.
constexpr const char* kMapTableError = "querymaptable_load // %s Line %d \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0";
constexpr const char* kFieldTableError = "queryfieldtable_load // %s Line %d \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0";
// The map-information table answers unknown maps with this text.
constexpr int32_t kUnknownMapText = 187;
constexpr const char* kSearchIconPrefix = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\worldview_interface\\wv_Sreach";
// The world map's top bar: the picture starts below it.
constexpr int32_t kTopBar = 17;

// Keeps the low eight bits only, so 256 becomes 0 and -1 becomes 255; a script value out of range
// cannot spill into the neighbouring channel.
uint32_t Byte(int32_t v) { return static_cast<uint32_t>(v) & 0xFF; }
// Alpha goes in the top byte, then red, green and blue: 255, 128, 0 with alpha 255 gives
// 0xFFFF8000.
uint32_t Argb(int32_t r, int32_t g, int32_t b, int32_t a) { return Byte(a) << 24 | Byte(r) << 16 | Byte(g) << 8 | Byte(b); }
uint32_t Rgb(int32_t r, int32_t g, int32_t b) { return Byte(r) << 16 | Byte(g) << 8 | Byte(b); }
// Text colours have red in the lowest byte, the reverse of Rgb: 255, 128, 0 gives 0x0080FF here
// and 0xFF8000 there. Mixing the two helpers swaps red and blue.
uint32_t TextColour(int32_t r, int32_t g, int32_t b) { return Byte(b) << 16 | Byte(g) << 8 | Byte(r); }

// value x factor + 0.5 as an int; far-off values stop at the int's ends.
int32_t ScaleCoordinate(int32_t value, float factor) {
    // The sum is a double because it holds both int limits exactly, which a float does not. A
    // value of 100 with factor 1.25 gives 125.5 and is cut to 125.
    const double scaled = static_cast<double>(static_cast<float>(value) * factor) + 0.5;
    // The negated comparison also catches NaN, which would otherwise reach the cast.
    if (!(scaled > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (!(scaled < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

// Scales a rectangle in place and then moves it down by the top bar. Each call scales the result
// of the one before, so a rectangle must pass through here once only.
void ScaleRect(CWorldViewRect& rect, float fx, float fy) {
    rect.left = ScaleCoordinate(rect.left, fx);
    rect.right = ScaleCoordinate(rect.right, fx);
    rect.top = ScaleCoordinate(rect.top, fy);
    rect.bottom = ScaleCoordinate(rect.bottom, fy);
    // The shift is left out where adding 17 would overflow, which can happen after ScaleCoordinate
    // has stopped at the upper limit.
    rect.top = rect.top > std::numeric_limits<int32_t>::max() - kTopBar ? rect.top : rect.top + kTopBar;
    rect.bottom = rect.bottom > std::numeric_limits<int32_t>::max() - kTopBar ? rect.bottom : rect.bottom + kTopBar;
}

std::string Text(const char* s) { return s ? s : ""; }
}  // namespace

// ---------------------------------------------------------------------------
// Worlds, fields and maps

const CWorldViewMapInfo* CWorldViewFieldInfo::FindMap(const std::string& mapName) const {
    for (const auto& map : maps)
        if (map->name == mapName) return map.get();
    return nullptr;
}

// Searches the fields in order and returns the first map with exactly this name. fieldIndex is
// written only on success.
const CWorldViewMapInfo* CWorldViewWorldInfo::FindMapInFields(const std::string& mapName, int32_t& fieldIndex) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (const CWorldViewMapInfo* map = fields[i]->FindMap(mapName)) {
            fieldIndex = static_cast<int32_t>(i);
            return map;
        }
    return nullptr;
}

const CWorldViewMapInfo* CWorldViewWorldInfo::FindMap(const std::string& mapName) const {
    int32_t unused = 0;
    return FindMapInFields(mapName, unused);
}

CWorldViewFieldInfo* CWorldViewWorldInfo::FindField(int32_t id) const {
    for (const auto& field : fields)
        if (field->id == id) return field.get();
    return nullptr;
}

// Finds the field under a point among the fields with an id below kMapByMapId. Such a field is hit
// through the rectangle of its first map, or through its own while it has no maps. The first hit
// in list order wins where fields overlap, and fieldIndex stays untouched on a miss.
const CWorldViewFieldInfo* CWorldViewWorldInfo::HitTestField(int32_t x, int32_t y, int32_t& fieldIndex) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        const CWorldViewFieldInfo& field = *fields[i];
        if (field.id >= CWorldViewFieldInfo::kMapByMapId) continue;
        const CWorldViewRect& rect = field.maps.empty() ? field.rect : field.maps.front()->rect;
        if (rect.Holds(x, y)) {
            fieldIndex = static_cast<int32_t>(i);
            return &field;
        }
    }
    return nullptr;
}

// Finds the map under a point by first choosing a field and then searching its maps. Fields from
// kMapByMapId upwards are tested with their own rectangle, the others with that of their first
// map.
const CWorldViewMapInfo* CWorldViewWorldInfo::HitTestMap(int32_t x, int32_t y, int32_t& fieldIndex) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        const CWorldViewFieldInfo& field = *fields[i];
        const bool own = field.id >= CWorldViewFieldInfo::kMapByMapId || field.maps.empty();
        if (!(own ? field.rect : field.maps.front()->rect).Holds(x, y)) continue;
        // From here the field is settled: if none of its maps holds the point, the result is null
        // although fieldIndex has been set, and later fields are not tried.
        fieldIndex = static_cast<int32_t>(i);
        for (const auto& map : field.maps)
            if (map->rect.Holds(x, y)) return map.get();
        return nullptr;
    }
    return nullptr;
}

// Takes ownership of the map and files it under its field, creating the field when the id is new.
// A null map is ignored.
void CWorldViewWorldInfo::AddMap(int32_t fieldId, std::unique_ptr<CWorldViewMapInfo> map) {
    if (!map) return;
    CWorldViewFieldInfo* field = FindField(fieldId);
    if (!field) {
        auto made = std::make_unique<CWorldViewFieldInfo>();
        // Both texts start as the name of the field's first map and stay so unless the field table
        // has a row for this id.
        made->name = made->secondText = map->name;
        made->id = fieldId;
        made->rect = map->rect;
        field = made.get();
        fields.push_back(std::move(made));
    }
    // The field's rectangle grows to enclose its maps: 10 to 50 joined with 30 to 90 gives 10 to
    // 90. Starting from the first map's rectangle keeps the origin from being drawn in.
    field->rect.left = std::min(field->rect.left, map->rect.left);
    field->rect.top = std::min(field->rect.top, map->rect.top);
    field->rect.right = std::max(field->rect.right, map->rect.right);
    field->rect.bottom = std::max(field->rect.bottom, map->rect.bottom);
    field->maps.push_back(std::move(map));
}

void CWorldViewWorldInfo::LoadImage() {
    if (g_texMgr) image = g_texMgr->GetTexture(("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\" + imageName).c_str(), false, false);
}

void CWorldViewWorldInfo::DrawImage(int32_t x, int32_t y, int32_t w, int32_t h) {
    // The texture is requested again for each draw instead of relying on the pointer from an
    // earlier load.
    LoadImage();
    if (image) image->DrawSurfaceStretch(x, y, w, h);
}

// ---------------------------------------------------------------------------
// Loading

CWorldViewData::CWorldViewData() {
    // Default for each search colour, white with alpha 0xEE, in force unless LoadStyles gets
    // values from the scripts.
    m_searchColors.fill(0xEEFFFFFFu);
    const char* endings[kSearchIcons] = {"Map.bmp",     "Mob1.bmp",     "Mob2.bmp",     "Mob3.bmp",
                                          "Mob4.bmp",    "Mob5.bmp",     nullptr,        nullptr,
                                          nullptr,       nullptr,        "Npc.bmp",      "Npc_Mob1.bmp",
                                          "Npc_Mob2.bmp", "Npc_Mob3.bmp", "Npc_Mob4.bmp", "Npc_Mob5.bmp"};
    // The position in this list is the icon number that GetSearchMark computes: 0 is the map
    // alone, 1 to 5 are the mob steps, 10 is an NPC and 11 to 15 an NPC with a mob step. Slots 6
    // to 9 have no ending and get the NoImage name.
    for (int i = 0; i < kSearchIcons; ++i)
        m_searchIconNames[static_cast<size_t>(i)] = std::string(kSearchIconPrefix) + (endings[i] ? endings[i] : "NoImage.bmp");
}

CWorldViewData::~CWorldViewData() = default;

// Stops at the first script that fails, before any table is read; m_loadedScripts then tells how
// many had loaded. True means all scripts ran, not that each table row could be read.
bool CWorldViewData::Load(CLuaBridge& lua) {
    m_loadedScripts = 0;
    for (const char* script : kScripts) {
        if (!lua.LoadFile(script, true, false)) return false;
        ++m_loadedScripts;
    }
    LoadTables(lua);
    return true;
}

void CWorldViewData::LoadTables(CLuaBridge& lua) {
    // The loop normally ends at the first row without a name; kMaxLines bounds it if a script
    // keeps answering.
    for (int32_t line = 1; line <= kMaxLines; ++line) {
        const char* name = nullptr;
        const char* mapTable = nullptr;
        const char* fieldTable = nullptr;
        const char* image = nullptr;
        // In the format, the letters before ">" are arguments and those after it results, d for an
        // integer and s for a text. They must match the pointers that follow in number and type.
        if (!lua.Call("queryWorld_List", "d>ssss", line, &name, &mapTable, &fieldTable, &image)) {
            lua.ShowError(kWorldViewErrorTitle, kWorldListError, line);
            // A failed row ends the list, but the worlds read so far are kept and the styles are
            // still loaded.
            break;
        }
        if (!name) break;
        auto world = std::make_unique<CWorldViewWorldInfo>();
        world->name = name;
        world->imageName = Text(image);
        // The tables' names are copied: the next call may take the texts away.
        const std::string maps = Text(mapTable), fields = Text(fieldTable);
        // The map table must come first: it creates the fields, and LoadFieldTable only changes
        // fields that already exist.
        if (mapTable) LoadMapTable(lua, *world, maps.c_str());
        if (fieldTable) LoadFieldTable(lua, *world, fields.c_str());
        m_worlds.push_back(std::move(world));
    }
    LoadStyles(lua);
}

// Reads one world's maps row by row until a row has no map name. A failing call shows the error
// with table and line and keeps the rows already added.
void CWorldViewData::LoadMapTable(CLuaBridge& lua, CWorldViewWorldInfo& world, const char* table) {
    const CClientData* data = InstanceCClientData();
    const std::string unknown = MsgStr(kUnknownMapText);
    for (int32_t line = 1; line <= kMaxLines; ++line) {
        int32_t fieldId = 0, left = 0, top = 0, right = 0, bottom = 0;
        const char* mapName = nullptr;
        const char* mobText = nullptr;
        const char* mobLevelText = nullptr;
        if (!lua.Call("querymaptable_load", "sd>dsddddss", table, line, &fieldId, &mapName, &left, &top, &right, &bottom,
                      &mobText, &mobLevelText)) {
            lua.ShowError(kWorldViewErrorTitle, kMapTableError, table, line);
            return;
        }
        if (!mapName) return;
        // Maps unknown to the client data are left out; they are recognised by the display name
        // being the fallback text. Without client data no map can be checked, so none is added.
        if (!data || data->GetMapDisplayName(mapName) == unknown) continue;
        auto map = std::make_unique<CWorldViewMapInfo>();
        map->rect = {left, top, right, bottom};
        map->name = mapName;
        map->mobText = Text(mobText);
        map->mobLevelText = Text(mobLevelText);
        world.AddMap(fieldId, std::move(map));
    }
}

void CWorldViewData::LoadFieldTable(CLuaBridge& lua, CWorldViewWorldInfo& world, const char* table) {
    for (int32_t line = 1; line <= kMaxLines; ++line) {
        int32_t id = 0, left = 0, top = 0, right = 0, bottom = 0;
        const char* name = nullptr;
        const char* second = nullptr;
        if (!lua.Call("queryfieldtable_load", "sd>dddddss", table, line, &id, &left, &top, &right, &bottom, &name,
                      &second)) {
            lua.ShowError(kWorldViewErrorTitle, kFieldTableError, table, line);
            return;
        }
        if (!name) return;
        // A row for a field without maps is dropped. For a known field the table's rectangle
        // replaces the one AddMap had grown around its maps.
        if (CWorldViewFieldInfo* field = world.FindField(id)) {
            field->secondText = Text(second);
            field->name = name;
            field->rect = {left, top, right, bottom};
        }
    }
}

// Asks the scripts for each group of colours and sizes separately. A group whose call fails keeps
// its earlier values and does not stop the others.
void CWorldViewData::LoadStyles(CLuaBridge& lua) {
    int32_t v[7] = {};
    if (lua.Call("Get_Worldview_info_Dungeon", ">dddd", &v[0], &v[1], &v[2], &v[3])) {
        m_dungeonColor = Argb(v[0], v[1], v[2], v[3]);
        // White with the same alpha as the dungeon colour.
        m_dungeonWhite = Byte(v[3]) << 24 | 0xFFFFFFu;
    }
    if (lua.Call("Get_Worldview_info_Dungeon_FontColor", ">dddddd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5])) {
        m_dungeonTextColor = TextColour(v[0], v[1], v[2]);
        m_dungeonShadowColor = TextColour(v[3], v[4], v[5]);
    }
    const auto sizes = [&](const char* function, std::array<int32_t, 4>& out) {
        // Results land in a local array first, so a failed call cannot leave a half-changed set of
        // sizes.
        int32_t s[4] = {};
        if (lua.Call(function, ">dddd", &s[0], &s[1], &s[2], &s[3])) std::copy(std::begin(s), std::end(s), out.begin());
    };
    sizes("Get_Worldview_info_Dungeon_FontSize", m_dungeonFontSizes);
    if (lua.Call("Get_Worldview_info_Dungeon_SelectColor", ">ddd", &v[0], &v[1], &v[2])) {
        m_dungeonSelectColor = Rgb(v[0], v[1], v[2]);
        m_dungeonSelectTextColor = TextColour(v[0], v[1], v[2]);
    }
    const auto pair = [&](const char* function, uint32_t& text, uint32_t& shadow) {
        int32_t c[6] = {};
        if (lua.Call(function, ">dddddd", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5])) {
            text = TextColour(c[0], c[1], c[2]);
            shadow = TextColour(c[3], c[4], c[5]);
        }
    };
    pair("Get_Worldview_info_Mob_Color", m_mobTextColor, m_mobShadowColor);
    sizes("Get_Worldview_info_Mob_font", m_mobFontSizes);
    pair("Get_Worldview_info_MobLv_Color", m_mobLvTextColor, m_mobLvShadowColor);
    sizes("Get_Worldview_info_MobLv_font", m_mobLvFontSizes);
    if (lua.Call("Get_Worldview_info_BoxLine_Color", ">ddd", &v[0], &v[1], &v[2])) m_boxLineColor = Rgb(v[0], v[1], v[2]);
    if (lua.Call("Get_Worldview_info_Sreach_Alpha", ">ddddddd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6])) {
        // The slots are reduced to their alpha with red, green and blue at zero, so that the
        // colours can be added below. The seventh value is the alpha of slot 10.
        for (size_t i = 0; i < 6; ++i) m_searchColors[i] = Byte(v[i]) << 24;
        m_searchColors[10] = Byte(v[6]) << 24;
        for (int32_t i = 0; i < kSearchIcons; ++i) {
            int32_t r = 0, g = 0, b = 0;
            if (lua.Call("Get_Worldview_info_Sreach_Color", "d>ddd", i, &r, &g, &b))
                m_searchColors[static_cast<size_t>(i)] += Rgb(r, g, b);
        }
        // The combined icons take the finished colours of the plain mob steps, slot 11 from slot 1
        // up to slot 15 from slot 5. This has to follow the colour loop, or they would copy bare
        // alphas.
        for (size_t i = 11; i <= 15; ++i) m_searchColors[i] = m_searchColors[i - 10];
    }
    if (lua.Call("Get_Worldview_info_Run", ">dddd", &v[0], &v[1], &v[2], &v[3])) m_runColor = Argb(v[0], v[1], v[2], v[3]);
    if (lua.Call("Get_Worldview_info_SelectBox_Color", ">dddd", &v[0], &v[1], &v[2], &v[3]))
        m_selectBoxColor = Argb(v[0], v[1], v[2], v[3]);
}

// ---------------------------------------------------------------------------
// Display

void CWorldViewData::PrepareDisplay() {
    // Without a window manager the width counts as 0.
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    const int32_t width = windows ? windows->GetScreenWidth() : 0;
    // The limits belong to the lower class: 1024 gives 2 and 1025 gives 3. At 640 or less
    // m_screenClass keeps its value.
    if (width > 1024) m_screenClass = 3;
    else if (width > 800) m_screenClass = 2;
    else if (width > 640) m_screenClass = 1;
    // Pictures are loaded before scaling because ScaleToScreen divides by their size and skips
    // worlds without one.
    for (const auto& world : m_worlds) world->LoadImage();
    CClientData* data = InstanceCClientData();
    // The flag makes scaling happen once: a second pass would multiply the already scaled
    // rectangles again.
    if (!data || data->Tables().mapPos.scaled) return;
    data->Tables().mapPos.scaled = 1;
    if (windows) ScaleToScreen(windows->GetScreenWidth(), windows->GetScreenHeight());
    data->ScaleMapPosTable();
}

// Stretches each world's rectangles from picture size to screen size, leaving 17 rows for the top
// bar. On a 1280 x 785 screen a 1024 x 768 picture has factors 1.25 and 1, so the point 100, 100
// moves to 125, 117.
void CWorldViewData::ScaleToScreen(int32_t screenW, int32_t screenH) {
    for (const auto& world : m_worlds) {
        const CTexture* image = world->image;
        // Also guards the divisions below against a zero width or height.
        if (!image || image->m_width <= 0 || image->m_height <= 0) continue;
        const float fx = static_cast<float>(screenW) / static_cast<float>(image->m_width);
        const float fy = static_cast<float>(screenH - kTopBar) / static_cast<float>(image->m_height);
        for (const auto& field : world->fields) {
            ScaleRect(field->rect, fx, fy);
            for (const auto& map : field->maps) ScaleRect(map->rect, fx, fy);
        }
    }
}

// Picks the first world that lists the map the player is on. World 0 is the answer outside the
// game mode and for a map in no world, so the result may be 0 even when no worlds are loaded.
int32_t CWorldViewData::UpdateCurrentWorld() {
    m_currentWorld = 0;
    CModeMgr* modes = InstanceCModeMgr();
    const auto* game = modes ? dynamic_cast<const CGameMode*>(modes->GetCurrentMode()) : nullptr;
    if (!game) return m_currentWorld;
    const std::string& mapName = game->GetWorldName();
    for (size_t i = 0; i < m_worlds.size(); ++i)
        if (m_worlds[i]->FindMap(mapName)) {
            m_currentWorld = static_cast<int32_t>(i);
            break;
        }
    return m_currentWorld;
}

// Returns null instead of reading past the list, which covers the case of no worlds with
// m_currentWorld at 0.
const CWorldViewWorldInfo* CWorldViewData::GetCurrentWorld() const {
    return m_currentWorld >= 0 && static_cast<size_t>(m_currentWorld) < m_worlds.size()
               ? m_worlds[static_cast<size_t>(m_currentWorld)].get()
               : nullptr;
}

void CWorldViewData::DrawCurrentWorldImage(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (m_worlds.empty()) return;  // no worlds: nothing to draw
    // The clamped index is stored, so drawing can change the current world. The empty list has to
    // be ruled out first, as it would give an upper bound of -1.
    m_currentWorld = std::clamp(m_currentWorld, 0, static_cast<int32_t>(m_worlds.size()) - 1);
    m_worlds[static_cast<size_t>(m_currentWorld)]->DrawImage(x, y, w, h);
}

// ---------------------------------------------------------------------------
// Marks

bool CWorldViewData::FindMark(const std::string& name, CWorldViewMark& mark) const {
    for (size_t w = 0; w < m_worlds.size(); ++w) {
        int32_t fieldIndex = 0;
        const CWorldViewMapInfo* map = m_worlds[w]->FindMapInFields(name, fieldIndex);
        // A map found in a field with an id below kMapByMapId gets no mark from this world, and
        // the search goes on with the next world. The mark is filled only on success.
        if (!map || m_worlds[w]->fields[static_cast<size_t>(fieldIndex)]->id < CWorldViewFieldInfo::kMapByMapId) continue;
        mark.worldIndex = static_cast<int32_t>(w);
        mark.fieldIndex = fieldIndex;
        mark.value = 0;
        mark.mapName = map->name;
        mark.rect = map->rect;
        return true;
    }
    return false;
}

// Clears the selection before looking, so an empty or unknown name ends with no map selected and
// returns false.
bool CWorldViewData::SelectMap(const std::string& name) {
    ClearSelectedMap();
    if (name.empty()) return false;
    return FindMark(name, m_selectedMap);
}

bool CWorldViewData::AddRouteMap(const std::string& name) {
    if (name.empty()) return false;
    // A map the route passes twice is marked once; the repeat still counts as success.
    for (const CWorldViewMark& mark : m_routeMarks)
        if (mark.mapName == name) return true;
    CWorldViewMark mark;
    if (!FindMark(name, mark)) return false;
    m_routeMarks.push_back(std::move(mark));
    return true;
}

// Adds a found map or merges the value into its existing mark. One number carries both facts: the
// largest mob value seen, plus kNpcSearchValue once an NPC was found. Values 7 and 30 leave 30, an
// NPC then makes it kNpcSearchValue + 30, and a later 50 makes it kNpcSearchValue + 50.
bool CWorldViewData::AddSearchResultMap(const std::string& name, int32_t value) {
    if (name.empty()) return false;
    for (CWorldViewMark& mark : m_searchMarks) {
        if (mark.mapName != name) continue;
        int32_t& c = mark.value;
        if (value == kNpcSearchValue) {
            // The test keeps a second NPC on the same map from adding the amount again.
            if (c < kNpcSearchValue) c += kNpcSearchValue;
        } else if (value != 0) {
            if (c < kNpcSearchValue) c = std::max(c, value);
            else if (c - kNpcSearchValue < value) c = value + kNpcSearchValue;
        }
        return true;
    }
    CWorldViewMark mark;
    if (!FindMark(name, mark)) return false;
    mark.value = value;
    m_searchMarks.push_back(std::move(mark));
    return true;
}

// Returns null for an index outside the list and, with currentWorldOnly, for a mark in another
// world. Null therefore does not mean the end of the list. The pointer goes into m_routeMarks and
// is not valid after marks are added.
const CWorldViewMark* CWorldViewData::GetRouteMark(int32_t index, bool currentWorldOnly) const {
    if (index < 0 || static_cast<size_t>(index) >= m_routeMarks.size()) return nullptr;
    const CWorldViewMark& mark = m_routeMarks[static_cast<size_t>(index)];
    return currentWorldOnly && mark.worldIndex != m_currentWorld ? nullptr : &mark;
}

const CWorldViewRect* CWorldViewData::GetRouteMarkRect(int32_t index, bool currentWorldOnly) const {
    const CWorldViewMark* mark = GetRouteMark(index, currentWorldOnly);
    return mark ? &mark->rect : nullptr;
}

// Splits the value stored by AddSearchResultMap into an icon number and returns the mark's
// rectangle. icon must come in as 0, because without an NPC the mob step is only added to it.
const CWorldViewRect* CWorldViewData::GetSearchMark(int32_t& icon, int32_t index, bool currentWorldOnly) const {
    if (index < 0 || static_cast<size_t>(index) >= m_searchMarks.size()) return nullptr;
    const CWorldViewMark& mark = m_searchMarks[static_cast<size_t>(index)];
    if (currentWorldOnly && mark.worldIndex != m_currentWorld) return nullptr;
    const int32_t c = mark.value;
    if (c >= kNpcSearchValue) icon = 10;
    const int32_t count = c % kNpcSearchValue;
    // The steps begin at 1, 5, 20, 50 and 100. A value of kNpcSearchValue + 20 gives 10 + 3 = 13,
    // the icon of an NPC with mob step 3.
    icon += count >= 100 ? 5 : count >= 50 ? 4 : count >= 20 ? 3 : count >= 5 ? 2 : count >= 1 ? 1 : 0;
    return &mark.rect;
}

// Creates the instance on first use, but does not load it; Load and PrepareDisplay are separate
// calls.
CWorldViewData& InstanceCWorldViewData() {
    if (!Holder()) Holder() = std::make_unique<CWorldViewData>();
    return *Holder();
}

// References and mark pointers obtained earlier dangle after this. A later InstanceCWorldViewData
// call starts again with an empty, unloaded object.
void DestroyCWorldViewData() { Holder().reset(); }
