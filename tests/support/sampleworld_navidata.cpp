// The sample world's navigation data: its two maps, the NPC and the monster
// of the field, and the two portals between the field and the cove, written
// as the navigation scripts the client data loads at start, so that the
// navigation window and the world map find them and a route leads there.
#include <string>

#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"

namespace sample {
namespace {

const std::string kNaviFolder = "data\\LuaFiles514\\Lua Files\\Navigation\\";
// The primary service's script names.
const std::string kNaviSuffix = "krpri";

// The ids the tables give the two portals and the NPC.
constexpr int kFieldToCoveLink = 1;
constexpr int kCoveToFieldLink = 2;
constexpr int kNpcNaviId = 1;
// Maps of this code take part in the route search's visited marks.
constexpr int kFieldMapCode = 5001;
constexpr int kMonsterLevel = 3;

std::string Q(const std::string& text) { return "\"" + text + "\""; }
std::string N(int value) { return std::to_string(value); }

// The functions the loader asks row by row; the tables are in their own scripts.
const char* const kNaviFunctions = R"lua(
-- Tervalon sample data: the navigation tables, asked row by row.
local function row(t, i)
  local r = t and t[i]
  if r == nil then return nil end
  return unpack(r)
end
function queryNavi_MapInfo(i) return row(NAVI_MAPS, i) end
function queryNavi_NpcInfo(i) return row(NAVI_NPCS, i) end
function queryNavi_MobInfo(i) return row(NAVI_MOBS, i) end
function queryNavi_LinkInfo(i) return row(NAVI_LINKS, i) end
function queryNavi_PickNpc(i) return nil end
local function block(t, b) return t and t[(b + 2) / 3] end
function queryNavi_Distance_Map(b)
  local k = block(NAVI_LINK_DISTANCES, b)
  if k == nil then return nil, 0 end
  return k.map, #k.links
end
function queryNavi_Distance_Link(b, c) return block(NAVI_LINK_DISTANCES, b).links[c].id end
function queryNavi_Distance_Pass(b, c, p)
  local e = block(NAVI_LINK_DISTANCES, b).links[c].passes[p]
  if e == nil then return "NULL", 0, 0 end
  return e[1], e[2], e[3]
end
function queryNavi_NpcDistance_Map(b)
  local k = block(NAVI_NPC_DISTANCES, b)
  if k == nil then return nil, 0 end
  return k.map, #k.npcs
end
function queryNavi_NpcDistance_Link(b, c) return block(NAVI_NPC_DISTANCES, b).npcs[c].id end
function queryNavi_NpcDistance_Pass(b, c, p)
  local e = block(NAVI_NPC_DISTANCES, b).npcs[c].passes[p]
  if e == nil then return nil, 0, 0 end
  return e[1], e[2], e[3]
end
function queryNavi_Scroll(w) return "NULL", 0, 0, "NULL", 0, 0 end
function queryNavi_Scroll_Pass(w, p) return 0, 0 end
)lua";

std::string MapTable() {
    return "-- Tervalon sample data: the navigation's maps.\nNAVI_MAPS = {\n"
           "  { " + Q(kMapName) + ", " + Q(kSampleMapDisplayName) + ", " + N(kFieldMapCode) + ", " + N(kMapWidth) +
           ", " + N(kMapHeight) + " },\n"
           "  { " + Q(kCoveMapName) + ", " + Q(kSampleCoveDisplayName) + ", " + N(kFieldMapCode) + ", " +
           N(kCoveWidth) + ", " + N(kCoveHeight) + " },\n}\n";
}

// The NPC by its job (the preview's sprite) and name, on its cell.
std::string NpcTable() {
    return "-- Tervalon sample data: the navigation's NPCs.\nNAVI_NPCS = {\n"
           "  { " + Q(kMapName) + ", " + N(kNpcNaviId) + ", 101, " + N(kNpcJob) + ", " + Q(kNpcName) + ", " +
           Q(kNpcName) + ", " + N(kNpcX) + ", " + N(kNpcY) + " },\n}\n";
}

// A monster row: the sub id packs the job (low half) and how many the map
// holds (high half); x is its level, y its packed attributes.
std::string MobTable() {
    const int packed = (1 << 16) | kMonsterJob;
    return "-- Tervalon sample data: the navigation's monsters.\nNAVI_MOBS = {\n"
           "  { " + Q(kMapName) + ", 1, 300, " + N(packed) + ", " + Q(kMonsterName) + ", " + Q(kMonsterName) + ", " +
           N(kMonsterLevel) + ", 0 },\n}\n";
}

// The field's portal to the cove and the cove's back, with their arrival cells.
std::string LinkTable() {
    return "-- Tervalon sample data: the navigation's portals.\nNAVI_LINKS = {\n"
           "  { " + Q(kMapName) + ", " + N(kFieldToCoveLink) + ", 200, 0, " + Q(kCoveMapName) + ", " +
           Q(kSampleCoveDisplayName) + ", " + N(kFieldPortalX) + ", " + N(kFieldPortalY) + ", " + Q(kCoveMapName) +
           ", " + N(kCoveArrivalX) + ", " + N(kCoveArrivalY) + " },\n"
           "  { " + Q(kCoveMapName) + ", " + N(kCoveToFieldLink) + ", 200, 0, " + Q(kMapName) + ", " +
           Q(kSampleMapDisplayName) + ", " + N(kCovePortalX) + ", " + N(kCovePortalY) + ", " + Q(kMapName) + ", " +
           N(kFieldArrivalX) + ", " + N(kFieldArrivalY) + " },\n}\n";
}

int Steps(int ax, int ay, int bx, int by) {
    const int dx = ax > bx ? ax - bx : bx - ax, dy = ay > by ? ay - by : by - ay;
    return dx > dy ? dx : dy;
}

// Each portal goes on to the other side's portal; the NPC is reached through
// the cove's portal back to the field.
std::string DistanceTables() {
    const int coveWalk = Steps(kCoveArrivalX, kCoveArrivalY, kCovePortalX, kCovePortalY);
    const int fieldWalk = Steps(kFieldArrivalX, kFieldArrivalY, kFieldPortalX, kFieldPortalY);
    const int toNpc = Steps(kFieldArrivalX, kFieldArrivalY, kNpcX, kNpcY);
    return "-- Tervalon sample data: the walks between the portals and to the NPC.\n"
           "NAVI_LINK_DISTANCES = {\n"
           "  { map = " + Q(kMapName) + ", links = { { id = " + N(kFieldToCoveLink) + ", passes = { { \"E\", " +
           N(kCoveToFieldLink) + ", " + N(coveWalk) + " } } } } },\n"
           "  { map = " + Q(kCoveMapName) + ", links = { { id = " + N(kCoveToFieldLink) + ", passes = { { \"E\", " +
           N(kFieldToCoveLink) + ", " + N(fieldWalk) + " } } } } },\n}\n"
           "NAVI_NPC_DISTANCES = {\n"
           "  { map = " + Q(kMapName) + ", npcs = { { id = " + N(kNpcNaviId) + ", passes = { { " + Q(kCoveMapName) +
           ", " + N(kCoveToFieldLink) + ", " + N(toNpc) + " } } } } },\n}\n";
}

}  // namespace

void AddSampleNavigationData(ArchiveWriter& archive) {
    const auto add = [&archive](const std::string& part, const std::string& text) {
        archive.Add(kNaviFolder + part + kNaviSuffix + ".lua", text);
    };
    add("Navi_f_", kNaviFunctions);
    add("Navi_Map_", MapTable());
    add("Navi_Npc_", NpcTable());
    add("Navi_Mob_", MobTable());
    add("Navi_Link_", LinkTable());
    add("Navi_LinkDistance_", DistanceTables());
}

}  // namespace sample
