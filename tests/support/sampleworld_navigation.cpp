// The sample world's world map, mini-map strip and tips: the world-view
// scripts naming the sample map, the map's display name and facilities, the
// tip box's tips and tip-of-the-day lines, and the pictures of the world
// map, its routes, the strip's buttons, the facility icons and the tip box.
#include <string>

#include "base/msgstringtable.h"
#include "clientdata/mapinfomgr.h"
#include "clientdata/tipboxmgr.h"
#include "clientdata/towninfomgr.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

constexpr uint32_t kKey = 0xFFFF00FFu;  // the colour key of interface pictures

std::string NaviUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

const std::string kWorldViewFolder = "data\\LuaFiles514\\Lua Files\\worldviewdata\\";

// The five world-view scripts: one world, two places (the field with its
// monster and, south of it, the cove) each holding its map, the colours
// of the world map, and the teleport-service readers (the sample has no
// teleport service). The fields' ids are 100 and above: their maps are shown
// one by one with their monsters, and a navigation search can mark them.
std::string WorldViewTables() {
    const std::string map = std::string(kMapName) + ".rsw";
    const std::string cove = std::string(kCoveMapName) + ".rsw";
    return "-- Tervalon sample data: the world map's tables.\n"
           "local worlds = { { \"" + std::string(kSampleWorldName) + "\", \"sample_maps\", \"sample_fields\", "
           "\"worldview_interface\\\\" + kSampleWorldPicture + "\" } }\n"
           "local maps = { sample_maps = { { 100, \"" + map + "\", 215, 150, 355, 270, \"" + kMonsterName +
           "\", \"Lv 1-5\" },\n"
           "                               { 101, \"" + cove + "\", 270, 500, 370, 580, \"\", \"\" } } }\n"
           "local fields = { sample_fields = { { 100, 205, 140, 365, 280, \"" + std::string(kSampleMapDisplayName) + "\", \"\" },\n"
           "                                   { 101, 260, 490, 380, 590, \"" + kSampleCoveDisplayName + "\", \"\" } } }\n"
           "function queryWorld_List(line)\n"
           "  local w = worlds[line]\n"
           "  if w == nil then return nil, nil, nil, nil end\n"
           "  return w[1], w[2], w[3], w[4]\n"
           "end\n"
           "function querymaptable_load(table, line)\n"
           "  local m = maps[table] and maps[table][line]\n"
           "  if m == nil then return 0, nil, 0, 0, 0, 0, nil, nil end\n"
           "  return m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]\n"
           "end\n"
           "function queryfieldtable_load(table, line)\n"
           "  local f = fields[table] and fields[table][line]\n"
           "  if f == nil then return 0, 0, 0, 0, 0, nil, nil end\n"
           "  return f[1], f[2], f[3], f[4], f[5], f[6], f[7]\n"
           "end\n";
}

const char* const kWorldViewStyles = R"lua(
-- Tervalon sample data: the world map's colours and sizes.
function Get_Worldview_info_Dungeon() return 120, 40, 40, 60 end
function Get_Worldview_info_Dungeon_FontColor() return 255, 255, 255, 0, 0, 0 end
function Get_Worldview_info_Dungeon_FontSize() return 11, 12, 13, 14 end
function Get_Worldview_info_Dungeon_SelectColor() return 255, 220, 120 end
function Get_Worldview_info_Mob_Color() return 255, 255, 255, 20, 20, 20 end
function Get_Worldview_info_Mob_font() return 11, 12, 13, 14 end
function Get_Worldview_info_MobLv_Color() return 255, 230, 150, 20, 20, 20 end
function Get_Worldview_info_MobLv_font() return 10, 11, 12, 13 end
function Get_Worldview_info_BoxLine_Color() return 240, 230, 200 end
function Get_Worldview_info_Sreach_Alpha() return 170, 170, 170, 170, 170, 170, 170 end
function Get_Worldview_info_Sreach_Color(i) return 90 + i * 8, 160, 230 - i * 8 end
function Get_Worldview_info_Run() return 160, 255, 200, 60 end
function Get_Worldview_info_SelectBox_Color() return 120, 255, 255, 255 end
)lua";

const char* const kWorldViewServices = R"lua(
-- Tervalon sample data: no teleport service and no mini-map exceptions.
function ReadZovidMoveMapServiceInfo() end
function ReadZovidMiniMapPosInfo() end
)lua";

void AddWorldViewScripts(ArchiveWriter& archive) {
    archive.Add(kWorldViewFolder + "worldviewdata_Language.lua", "-- Tervalon sample data: one language.\n");
    archive.Add(kWorldViewFolder + "worldviewdata_list.lua", WorldViewTables());
    archive.Add(kWorldViewFolder + "worldviewdata_table.lua", "-- Tervalon sample data: the tables are in the list.\n");
    archive.Add(kWorldViewFolder + "worldviewdata_f.lua", kWorldViewServices);
    archive.Add(kWorldViewFolder + "worldviewdata_Info.lua", kWorldViewStyles);
}

// The map's name as the windows show it, and its facilities on the mini-map.
std::string MapInfoScript() {
    return "-- Tervalon sample data: the sample maps' names.\n"
           "function main()\n"
           "  AddMapDisplayName(\"" + std::string(kMapName) + ".rsw\", \"" + kSampleMapDisplayName + "\", false)\n"
           "  AddMapDisplayName(\"" + std::string(kCoveMapName) + ".rsw\", \"" + kSampleCoveDisplayName + "\", false)\n"
           "  return true, 'good'\n"
           "end\n";
}

// The town table names a map without its ".rsw".
std::string TownInfoScript() {
    const std::string map = kMapName;
    return "-- Tervalon sample data: the sample map's facilities (a shop and an inn).\n"
           "function main()\n"
           "  AddTownInfo(\"" + map + "\", \"" + kSampleShopName + "\", " + std::to_string(kStartX + 3) + ", " +
           std::to_string(kStartY + 2) + ", 0)\n"
           "  AddTownInfo(\"" + map + "\", \"Halvern Inn\", " + std::to_string(kStartX - 6) + ", " +
           std::to_string(kStartY - 5) + ", 5)\n"
           "  return true, 'good'\n"
           "end\n";
}

// Two tips: the first with a full picture, a blinking mark and a dotted
// trail over it and two pages; the second without a picture, found only by a
// search (ids from 1000 take no part in the random pick at the first map).
// The pages hold no line break: the tip box's splitter keeps a break at the
// start of the next line, where the font draws it as a box.
std::string TipBoxScript() {
    const std::string picture = std::string(kUIFolder) + "tipbox\\" + kSampleTipPicture;
    std::string escaped;
    for (char c : picture) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return "-- Tervalon sample data: the tip box's tips.\n"
           "function main()\n"
           "  AddTip(1, \"" + std::string(kSampleTipTitle) + "#walking\", 1, \"" + escaped + "\")\n"
           "  AddImgcoord(1, 5, '100')\n"
           "  AddPage(1, 'Click the ground to walk there. The map scrolls with you.')\n"
           "  AddPage(1, 'Press the map key to see the whole world.')\n"
           "  AddPageEx(1, 1, 1, 150, 60, 150, 60, 0)\n"
           "  AddPageEx(1, 6, 0, 60, 250, 170, 120, 6)\n"
           "  AddTip(1001, 'Chatting with neighbours', 1, '')\n"
           "  AddPage(1001, 'Type a line and press Enter: everyone near you reads it.')\n"
           "  return true, 'good'\n"
           "end\n";
}

// A world picture: sea, a large island and the sample field drawn on it.
SamplePicture WorldPicture() {
    SamplePicture world(1024, 736, 0xFF2A5A9Au);
    world.Fill(200, 120, 640, 500, 0xFF5A8A4Au);
    world.Frame(200, 120, 640, 500, 0xFF3A5A2Au);
    // The field in the island's north-west and the cove south of it, both
    // west of the middle, where the navigation window opens over the map.
    world.Fill(215, 150, 140, 120, 0xFF7AAA5Au);
    world.Frame(215, 150, 140, 120, 0xFFF0E6C8u);
    world.Text(225, 160, "HALVERN", 0xFFF0E6C8u, 2);
    // The sandy cove south of the field.
    world.Fill(270, 500, 100, 80, 0xFFD8C88Au);
    world.Frame(270, 500, 100, 80, 0xFFF0E6C8u);
    world.Text(280, 510, "COVE", 0xFF6A5A2Au, 2);
    return world;
}

SamplePicture Mark(int w, int h, uint32_t argb, uint32_t background = kKey) {
    SamplePicture mark(w, h, background);
    mark.Fill(1, 1, w - 2, h - 2, argb);
    return mark;
}

// A search mark, stretched over a found map's place: a frame and a dot in
// its middle, the place's picture showing through between them.
SamplePicture SearchMark() {
    SamplePicture mark(64, 64, kKey);
    mark.Frame(0, 0, 64, 64, 0xFFF0C040u);
    mark.Frame(1, 1, 62, 62, 0xFFF0C040u);
    mark.Fill(26, 26, 12, 12, 0xFFF0C040u);
    return mark;
}

void AddWorldMapPictures(ArchiveWriter& archive) {
    const std::string wv = "worldview_interface\\";
    archive.Add(NaviUiPath(wv + kSampleWorldPicture), WorldPicture().Bmp());
    for (const char* name : {"world_close_off.bmp", "world_close_on.bmp"}) {
        SamplePicture close(18, 18, 0xFF3C5A82u);
        close.CentredText("X", name[12] == 'n' ? 0xFFFFE08Au : 0xFFF0F0F0u);
        archive.Add(NaviUiPath(std::string("basic_interface\\") + name), close.Bmp());
    }
    const struct {
        const char* end;
        SampleButtonState state;
    } search[] = {{"A.bmp", SampleButtonState::Normal}, {"B.bmp", SampleButtonState::Over},
                  {"C.bmp", SampleButtonState::Pressed}};
    for (const auto& s : search)
        archive.Add(NaviUiPath(std::string("navigation_interface\\NaviSearch_") + s.end),
                    SampleButton(36, 17, "FIND", s.state).Bmp());
    SamplePicture down(13, 13, 0xFFB4BECCu);
    down.Fill(3, 4, 7, 2, 0xFF10203Au);
    down.Fill(5, 6, 3, 3, 0xFF10203Au);
    archive.Add(NaviUiPath("scroll0down.bmp"), down.Bmp());
    // The world list's drop button, its box corners and its scroll bar's pieces.
    const SampleButtonState states[] = {SampleButtonState::Normal, SampleButtonState::Over,
                                        SampleButtonState::Pressed};
    const char* const comboLooks[] = {"a", "b", "c"};
    for (int look = 0; look < 3; ++look)
        archive.Add(NaviUiPath(std::string("basic_interface\\txtbox_btn_") + comboLooks[look] + ".bmp"),
                    SampleButton(13, 13, "V", states[look]).Bmp());
    for (const char* corner : {"lu", "ld", "ru", "rd"})
        archive.Add(NaviUiPath(std::string("basic_interface\\sysboxs_") + corner + ".bmp"),
                    SamplePicture(4, 4, 0xFF10203Au).Bmp());
    for (const char* piece : {"scroll0up.bmp", "scroll0mid.bmp"})
        archive.Add(NaviUiPath(piece), SamplePicture(13, 13, 0xFFB4BECCu).Bmp());
    // The thumb is drawn as pieces every 4 pixels along the track: each piece
    // is 4 pixels long, so the thumb shows just where it takes the mouse.
    constexpr int kThumbPiece = 4;
    for (const char* piece : {"scroll0bar_up.bmp", "scroll0bar_mid.bmp", "scroll0bar_down.bmp"})
        archive.Add(NaviUiPath(piece), SamplePicture(13, kThumbPiece, 0xFF7A8A9Au).Bmp());
    // The same pieces lying along a row, for the settings window's volume
    // and detail bars: the arrows point left and right.
    SamplePicture left(13, 13, 0xFFB4BECCu), right(13, 13, 0xFFB4BECCu);
    left.Fill(4, 5, 3, 3, 0xFF10203Au);
    left.Fill(7, 3, 2, 7, 0xFF10203Au);
    right.Fill(4, 3, 2, 7, 0xFF10203Au);
    right.Fill(6, 5, 3, 3, 0xFF10203Au);
    archive.Add(NaviUiPath("scroll1left.bmp"), left.Bmp());
    archive.Add(NaviUiPath("scroll1right.bmp"), right.Bmp());
    archive.Add(NaviUiPath("scroll1mid.bmp"), SamplePicture(13, 13, 0xFFB4BECCu).Bmp());
    for (const char* piece : {"scroll1bar_left.bmp", "scroll1bar_mid.bmp", "scroll1bar_right.bmp"})
        archive.Add(NaviUiPath(piece), SamplePicture(kThumbPiece, 13, 0xFF7A8A9Au).Bmp());
    // The search marks by what was found, and the route's pieces.
    for (const char* end : {"Map", "Mob1", "Mob2", "Mob3", "Mob4", "Mob5", "Npc", "Npc_Mob1", "Npc_Mob2", "Npc_Mob3",
                            "Npc_Mob4", "Npc_Mob5", "NoImage"})
        archive.Add(NaviUiPath(wv + "wv_Sreach" + end + ".bmp"), SearchMark().Bmp());
    // The selected map's frame: stretched over the map's place, whose
    // picture shows through it.
    SamplePicture selected(64, 64, kKey);
    selected.Frame(0, 0, 64, 64, 0xFFFFE08Au);
    selected.Frame(1, 1, 62, 62, 0xFFFFE08Au);
    archive.Add(NaviUiPath(wv + "wv_Select.bmp"), selected.Bmp());
    archive.Add(NaviUiPath(wv + "wv_End.bmp"), Mark(20, 20, 0xFFD83A3Au).Bmp());
    archive.Add(NaviUiPath(wv + "wv_face.bmp"), Mark(16, 16, 0xFF3A9A5Au).Bmp());
    archive.Add(NaviUiPath(wv + "wv_face1.bmp"), Mark(16, 16, 0xFFF0D228u).Bmp());
    archive.Add(NaviUiPath(wv + "wv_dunPos.bmp"), Mark(12, 12, 0xFF8A5A2Au).Bmp());
    archive.Add(NaviUiPath(wv + "wv_dunSelect.bmp"), Mark(12, 12, 0xFFF0E6C8u).Bmp());
    for (const char* line : {"wv_Airf.bmp", "wv_Airf2.bmp", "wv_Airf3.bmp"})
        archive.Add(NaviUiPath(wv + line), SamplePicture(8, 8, 0xFFFFFFFFu).Bmp());
    SamplePicture ship(32, 32, kKey);
    ship.Fill(4, 13, 24, 6, 0xFFE4E8F0u);
    ship.Fill(14, 4, 4, 24, 0xFFE4E8F0u);
    archive.Add(NaviUiPath(wv + "wv_airplen32.bmp"), ship.Bmp());
    archive.Add("data\\texture\\mapArrow_body.bmp", SamplePicture(16, 16, 0xFFFFFFFFu).Bmp());
    SamplePicture head(16, 16, 0xFF000000u);
    for (int y = 0; y < 16; ++y) head.Fill(0, y, 16 - (y > 8 ? y - 8 : 8 - y) * 2, 1, 0xFFFFFFFFu);
    archive.Add("data\\texture\\mapArrow_head.bmp", head.Bmp());
}

// The strip's five buttons (normal, hover, pressed) and the facility icons.
void AddStripPictures(ArchiveWriter& archive) {
    const struct {
        const char* name;
        const char* label;
    } buttons[] = {{"object", "O"}, {"plus", "+"}, {"minus", "-"}, {"mini", "M"}, {"viewon", "W"}};
    const SampleButtonState states[] = {SampleButtonState::Normal, SampleButtonState::Over,
                                        SampleButtonState::Pressed};
    for (const auto& b : buttons)
        for (int look = 0; look < 3; ++look)
            archive.Add(NaviUiPath(std::string("minimap\\i_") + b.name + "_" + std::to_string(look + 1) + ".bmp"),
                        SampleButton(13, 12, b.label, states[look]).Bmp());
    const struct {
        const char* path;
        uint32_t colour;
    } icons[] = {{"Information\\Store.bmp", 0xFF3A9A5Au},     {"Information\\Weaponshop.bmp", 0xFF9A3A3Au},
                 {"Information\\ArmorShops.bmp", 0xFF3A5A9Au}, {"Information\\Smithy.bmp", 0xFF5A5A5Au},
                 {"Information\\Guide.bmp", 0xFFF0C040u},      {"Information\\Inn.bmp", 0xFF8A5A2Au},
                 {"Information\\zovid.bmp", 0xFF7A4A8Au},      {"Information\\style.bmp", 0xFFE65A8Cu},
                 {"Information\\warp.bmp", 0xFF28C8F0u},       {"minimap\\Quest.bmp", 0xFFF0D228u},
                 {"minimap\\Quest_1_1.bmp", 0xFFF0A028u}};
    for (const auto& icon : icons) archive.Add(NaviUiPath(icon.path), Mark(12, 12, icon.colour).Bmp());
}

void AddTipBoxPictures(ArchiveWriter& archive) {
    const auto tip = [&archive](const std::string& name, const SamplePicture& picture) {
        archive.Add(NaviUiPath("tipbox\\" + name), picture.Bmp());
    };
    SamplePicture background(480, 348, 0xFFE4E8F0u);
    background.Frame(0, 0, 480, 348, 0xFF10203Au);
    tip("TipboxBG.bmp", background);
    SamplePicture panel(238, 320, 0xFFF4F4F0u);
    panel.Frame(0, 0, 238, 320, 0xFFB4BECCu);
    panel.Fill(0, 0, 238, 30, kKey);  // the search line shows through
    panel.Fill(8, 30, 222, 258, kKey);  // the title and the page show through
    tip("bg_tipbox.bmp", panel);
    SamplePicture bar(480, 28, 0xFFC8D0DCu);
    bar.Fill(0, 0, 480, 1, 0xFF10203Au);
    bar.Fill(0, 0, 400, 10, kKey);  // the check box's line shows through
    tip("btnbar_bottom.bmp", bar);
    const auto picture = [](uint32_t top, uint32_t bottom, const std::string& caption) {
        SamplePicture p(240, 320);
        p.VerticalGradient(top, bottom);
        p.Text((240 - SamplePicture::TextWidth(caption, 2)) / 2, 150, caption, 0xFFF0E6C8u, 2);
        return p;
    };
    tip(std::string(kSampleTipPicture) + ".bmp", picture(0xFF3A5A9Au, 0xFF2C4C25u, "ON THE ROAD"));
    tip("img_loading.bmp", picture(0xFF3C5A82u, 0xFF10203Au, "FOUND"));
    tip("img_NoSearchResults.bmp", picture(0xFF5A5A5Au, 0xFF2A2A2Au, "NOTHING FOUND"));
    tip("img_noImage.bmp", picture(0xFF7A8A9Au, 0xFF4A5A6Au, "TIP"));
    const SampleButtonState states[] = {SampleButtonState::Normal, SampleButtonState::Over,
                                        SampleButtonState::Pressed};
    const char* const looks[] = {"normal", "over", "press"};
    for (int look = 0; look < 3; ++look) {
        tip(std::string("btn_searchbar_") + looks[look] + ".bmp", SampleButton(26, 17, "GO", states[look]));
        tip(std::string("btn_close_") + looks[look] + ".bmp", SampleButton(60, 20, "", states[look]));
    }
    tip("bt_arrowL_on.bmp", SampleButton(14, 14, "<", SampleButtonState::Normal));
    tip("bt_arrowL_off.bmp", SampleButton(14, 14, "<", SampleButtonState::Pressed));
    tip("bt_arrowR_on.bmp", SampleButton(14, 14, ">", SampleButtonState::Normal));
    tip("bt_arrowR_off.bmp", SampleButton(14, 14, ">", SampleButtonState::Pressed));
    SamplePicture box(12, 12, 0xFFFFFFFFu);
    box.Frame(0, 0, 12, 12, 0xFF10203Au);
    tip("checkBox.bmp", box);
    box.Fill(3, 3, 6, 6, 0xFF10203Au);
    tip("checkBox_check.bmp", box);
    // The marks over a tip's picture: icons 1 to 5 and the trail's dot (6).
    const uint32_t marks[] = {0xFFD83A3Au, 0xFFF0C040u, 0xFF3A9A5Au, 0xFF28C8F0u, 0xFFE65A8Cu, 0xFFF0E6C8u};
    for (int n = 1; n <= 6; ++n) tip("ico_effect" + std::to_string(n) + ".bmp", Mark(n == 6 ? 6 : 16, n == 6 ? 6 : 16, marks[n - 1]));
}

}  // namespace

void AddSampleNavigation(ArchiveWriter& archive, LooseFiles& loose) {
    AddWorldViewScripts(archive);
    AddSampleNavigationData(archive);
    AddWorldMapPictures(archive);
    AddStripPictures(archive);
    AddTipBoxPictures(archive);
    loose[CMapInfoMgr::kScriptFile] = MapInfoScript();
    loose[CTownInfoMgr::kScriptFile] = TownInfoScript();
    loose[CTipBoxMgr::kScriptFile] = TipBoxScript();
    loose["tipOfTheday.txt"] = "Rest by sitting down: HP comes back faster.#"
                               "Buy potions before a long walk.\nThe guide sells them.#";
}

}  // namespace sample
