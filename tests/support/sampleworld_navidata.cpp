// The sample world's navigation data: its two maps, the NPC and the monster
// of the field, and the two portals between the field and the cove, written
// as the navigation scripts the client data loads at start, so that the
// navigation window and the world map find them and a route leads there.
#include <string>

#include "support/archive_writer.h"
#include "support/navidata.h"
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

int Steps(int ax, int ay, int bx, int by) {
    const int dx = ax > bx ? ax - bx : bx - ax, dy = ay > by ? ay - by : by - ay;
    return dx > dy ? dx : dy;
}

testsupport::NaviData SampleNaviData() {
    testsupport::NaviData data;
    data.maps = {{kMapName, kSampleMapDisplayName, kFieldMapCode, kMapWidth, kMapHeight},
                 {kCoveMapName, kSampleCoveDisplayName, kFieldMapCode, kCoveWidth, kCoveHeight}};
    // The NPC by its job (the preview's sprite) and name, on its cell.
    data.npcs = {{kMapName, kNpcNaviId, 101, kNpcJob, kNpcName, kNpcName, kNpcX, kNpcY}};
    // A monster row: the sub id packs the job (low half) and how many the
    // map holds (high half); x is its level, y its packed attributes.
    data.mobs = {{kMapName, 1, 300, (1 << 16) | kMonsterJob, kMonsterName, kMonsterName, kMonsterLevel, 0}};
    // The field's portal to the cove and the cove's back, with their arrival cells.
    data.links = {{kMapName, kFieldToCoveLink, 200, 0, kCoveMapName, kSampleCoveDisplayName, kFieldPortalX,
                   kFieldPortalY, kCoveMapName, kCoveArrivalX, kCoveArrivalY},
                  {kCoveMapName, kCoveToFieldLink, 200, 0, kMapName, kSampleMapDisplayName, kCovePortalX,
                   kCovePortalY, kMapName, kFieldArrivalX, kFieldArrivalY}};
    // Each portal goes on to the other side's portal; the NPC is reached
    // through the cove's portal back to the field.
    const int coveWalk = Steps(kCoveArrivalX, kCoveArrivalY, kCovePortalX, kCovePortalY);
    const int fieldWalk = Steps(kFieldArrivalX, kFieldArrivalY, kFieldPortalX, kFieldPortalY);
    const int toNpc = Steps(kFieldArrivalX, kFieldArrivalY, kNpcX, kNpcY);
    data.linkBlocks = {{kMapName, {{kFieldToCoveLink, {{"E", kCoveToFieldLink, coveWalk}}}}},
                       {kCoveMapName, {{kCoveToFieldLink, {{"E", kFieldToCoveLink, fieldWalk}}}}}};
    data.npcBlocks = {{kMapName, {{kNpcNaviId, {{kCoveMapName, kCoveToFieldLink, toNpc}}}}}};
    return data;
}

}  // namespace

// The tables and the functions that ask them row by row, in one script: the
// other navigation scripts the client asks for are not there, which it takes.
void AddSampleNavigationData(ArchiveWriter& archive) {
    archive.Add(kNaviFolder + "Navi_f_" + kNaviSuffix + ".lua",
                "-- Tervalon sample data: the navigation tables.\n" + SampleNaviData().Script());
}

}  // namespace sample
