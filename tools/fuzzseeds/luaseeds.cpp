/*
 * Writes one small Lua script for each reader of the target, behind the byte that picks the
 * reader. Scripts for the managers are generated from lists of host function names by ManagerMain,
 * while navigation, world view, options and chat layout have hand-written texts. The same function
 * names also feed the dictionary, which goes out last, once the manager loop has added them.
 */
#include "fuzzseeds/luaseeds.h"

#include <cstdint>
#include <string>
#include <vector>

#include "fuzzseeds/seedfiles.h"

namespace {

// One generated script: the selector is the byte in front of it, and the name serves only as the
// seed's file name.
struct ManagerScript {
    uint8_t selector;
    const char* name;
    std::vector<const char*> functions;  // the host functions the manager registers
};

// Calls each host function with numbers and with texts between them: the
// functions take their arguments from the top of the stack, so one of the
// two shapes fits each.
std::string ManagerMain(const std::vector<const char*>& functions) {
    // The calls sit inside main, so loading the script only defines the function; the host
    // functions run when main is called. They run in list order, and an error raised by one would
    // end main before the later ones.
    std::string body = "local n = 0\nfunction main()\n";
    for (const char* f : functions) {
        body += std::string("  ") + f + "(1, 2, 3, 4, 5, 6, 7, 8)\n";
        body += std::string("  ") + f + "(7, 'name', 2, 'text', 3, 'bmp', 4, 1.5)\n";
    }
    // The loop leaves n at 1 + 2 + 3 = 6, which puts a local shared with main and a numeric for
    // into the script. It then returns a success flag and a text.
    body += "  for i = 1, 3 do n = n + i end\n  return true, 'good'\nend\n";
    return body;
}

// The script has to be text without zero bytes when it comes from a C string, as the conversion to
// std::string ends at the first one.
std::string WithSelector(uint8_t selector, const std::string& script) {
    return std::string(1, static_cast<char>(selector)) + script;
}

// The navigation tables: one map and one link; a row without a name ends a
// table.
constexpr const char* kNavigation = R"(
function queryNavi_MapInfo(row) if row == 1 then return "field", "Field", 1, 200, 200 end return nil end
function queryNavi_LinkInfo(row)
  if row == 1 then return "field", 1, 200, 0, "gate", "Gate", 10, 20, "cove", 30, 40 end
  return nil
end
function queryNavi_NpcInfo(row) if row == 1 then return "field", 2, 100, 0, "guide", "Guide", 5, 6 end return nil end
function queryNavi_MobInfo(row) return nil end
function queryNavi_PickNpc(row) return nil end
function queryNavi_Distance_Pass(a, b, c) return nil end
function queryNavi_NpcDistance_Pass(a, b, c) return nil end
function queryNavi_Scroll(row) return nil end
function queryNavi_Scroll_Pass(a, b) return nil end
)";

constexpr const char* kWorldView = R"(
maps = { {1, "field.rsw", 1, 2, 3, 4, "mobs", "1-10"} }
function queryWorld_List(line) if line == 1 then return "Midland", "maps", "fields", "world.bmp" end return nil end
function querymaptable_load(t, line) local r = _G[t][line] if r then return unpack(r) end return 0 end
function queryfieldtable_load(t, line) return 0 end
function Get_Worldview_info_Dungeon() return 1, 2, 3, 4 end
function Get_Worldview_info_Sreach_Color(i) return 255, 128, i end
)";

// A key missing from the table answers -1 instead of nil: WIDTH gives 1280, an unlisted name -1.
// SetCmdOnOffList does nothing but has to exist for a caller to find it.
constexpr const char* kOptions = R"(
Options = { WIDTH = 1280, HEIGHT = 1024, SkinName = "basic", Outdoor_ViewDistance = 250.5 }
function l_GetOptionValue(key) local v = Options[key] if v == nil then return -1 end return v end
function SetCmdOnOffList() end
)";

// Unlike the manager scripts, this one calls host functions at its top level, so they must be
// registered before the text is run.
constexpr const char* kChatLayout = R"(
CanDragWnd = 1
ChatSubWnd_1 = { Name = "General", Option = 1 }
SetSubChatWndList(1, "General", 0)
SetSubChatWndOption(1, 3, 1)
)";

}  // namespace

void WriteLuaDataSeeds() {
    // Selectors 0 to 8 are used here and 9 to 12 further down; a new script needs a number of its
    // own that the target knows.
    const std::vector<ManagerScript> managers = {
        {0, "tipbox", {"AddTip", "AddImgcoord", "AddPageEx", "AddPage"}},
        {1, "mapinfo", {"AddMapDisplayName", "AddMapSignName", "AddMapBackgroundBmp"}},
        {2, "iteminfo",
         {"AddItem", "AddItemUnidentifiedDesc", "AddItemIdentifiedDesc", "AddItemEffectInfo", "AddItemIsCostume"}},
        {3, "towninfo", {"AddTownInfo"}},
        {4, "champion", {"AddItem", "AddEffect"}},
        {5, "attendance", {"InsertCheckAttendanceConfig", "InsertCheckAttendanceReward"}},
        {6, "petevolution", {"InsertEvolutionRecipeLGU", "InsertPetAutoFeeding"}},
        {7, "airplane", {"InsertStartableMap", "InsertEndableMap", "InsertNeedItem"}},
        {8, "achievement",
         {"InsertAchieveInfo", "InsertAchieveResource", "InsertAchieveRewardItem", "InsertAchieveRewardTitle",
          "InsertAchieveRewardBuff", "InsertAchieveUIType", "SetAchieveIDByTab"}},
    };
    // Pieces of Lua syntax, some left open on purpose of being joined, such as the loop head and
    // the call to string.rep.
    std::vector<std::string> dictionary = {"function", "end", "return", "local", "while true do", "for i = 1, ",
                                           "main", "true, 'good'", "{", "}", "..", "string.rep("};
    for (const ManagerScript& m : managers) {
        PutSeed("luadata", m.name, WithSelector(m.selector, ManagerMain(m.functions)));
        // A name used by two managers, such as AddItem, enters the dictionary twice.
        for (const char* f : m.functions) dictionary.emplace_back(f);
    }
    PutSeed("luadata", "navigation", WithSelector(9, kNavigation));
    PutSeed("luadata", "worldview", WithSelector(10, kWorldView));
    PutSeed("luadata", "options", WithSelector(11, kOptions));
    PutSeed("luadata", "chatlayout", WithSelector(12, kChatLayout));
    PutDictionary("luadata", dictionary);
}
