// The sample world's scripts and tables: the data scripts the client data
// loads at start and asks by function name while it runs, the scripts of the
// managers beside the program, and the item and skill tables.
#include <string>

#include "base/msgstringtable.h"
#include "clientdata/championmonstermgr.h"
#include "clientdata/checkattendancemgr.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/jobtables.h"
#include "clientdata/mapinfomgr.h"
#include "clientdata/petevolutionmgr.h"
#include "clientdata/privateairplanemgr.h"
#include "clientdata/tipboxmgr.h"
#include "clientdata/towninfomgr.h"
#include "contents/achievement/achievementmgr.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"

namespace sample {
namespace {

const std::string kSampleLuaFolder = "data\\LuaFiles514\\Lua Files\\";

// Every message of the table has a text, so no window shows an empty label;
// the texts the sample road shows are readable English.
std::string SampleMessageTable() {
    std::string text;
    for (int id = 0; id < kMsgStringCount; ++id) text += "Message " + std::to_string(id) + "#\r\n";
    return text;
}

// The functions the client data asks by name. Each answers for the sample's
// two jobs and few items and nothing (nil) for the rest, so the client keeps
// its built-in defaults there; a missing function would be reported once for
// every question.
const char* const kSampleCommonScript = R"lua(
-- Tervalon sample data: the questions the client asks of its data scripts.
function ReqJobName(job) return SAMPLE_JOB_NAMES[job] end
function ReqshadowFactor(job) return 1.0 end
function ReqAccName(view) return nil end
function ReqWeaponName(weaponType) return nil end
function ReqWeaponHitWaveName(weaponType) return nil end
function ReqWeaponNameByClassNum(classNumber) return nil end
function GetRealWeaponId(weapon) return weapon end

function GetTableIntValueForC(tableName, key)
  local t = rawget(_G, tableName)
  if type(t) == "table" and type(t[key]) == "number" then return t[key] end
  return 0
end
function GetTableStringValueForC(tableName, key)
  local t = rawget(_G, tableName)
  if type(t) == "table" and type(t[key]) == "string" then return t[key] end
  return nil
end
function GetTableBoolValueForC(tableName, key)
  local t = rawget(_G, tableName)
  return type(t) == "table" and t[key] == true
end

-- Options: the client's own defaults stand.
function l_GetOptionValue(key) return nil end
function l_GetDefaultOptionValue(key) return nil end
function SetCmdOnOffList() end
function SaveToFileCmdOnOffValueEx(value) end

-- Hot keys: none beyond the client's own.
function ResetTheHotKey(page, index, key, modifier) end
function ClearUserHotKeys(file) end
function SaveUserHotKeys(file) end
function ChangeUserHotKey(page, index, name, key, modifier) end

-- Layers: a robe is drawn over the body; the scripts place no window.
function DrawOnTop(robe, sex, job, action, motion) return true end
function GetWindowInfo(id) return 0, 0, 0, 0 end
function _New_DrawOnTop(robe, sex, job, action, motion) return true, 0 end
function IsForceRenderEffect(id) return false end
function GetNpcLocationRadius(job) return 0 end

-- No item is drawn see-through.
function querytransparentiteminfo(index) return 0, 0, 0, 0 end

-- Skills: the sample's two.
SKID = { SM_BASH = 5, AL_HEAL = 28 }
SAMPLE_SKILL_NAMES = { [5] = "Bash", [28] = "Heal" }
function GetSkillName(id) return SAMPLE_SKILL_NAMES[id] end
function GetSkillIdName(id)
  for name, value in pairs(SKID) do if value == id then return name end end
  return nil
end
function IsLevelUseSkill(id) return false end
function InitSkillTreeView(job, kind) end
function HaveSkillEffectInfo(id) return false end
function GetSkillAttackRange(id, level, job) return 1, 1 end
function GetLevelUseSpAmount(id, level) return 0 end
)lua";

// A manager's script beside the program: nothing to add, and a good answer.
const char* const kSampleEmptyManagerScript =
    "-- Tervalon sample data: nothing for this manager.\n"
    "function main()\n"
    "  return true, 'good'\n"
    "end\n";

const char* const kSampleItemScript =
    "-- Sample items: names, resource names, slot counts and looks.\n"
    "function main()\n"
    "  AddItem(501, 'Red Potion', 'red_potion', 'Red Potion', 'red_potion', 0, 0)\n"
    "  AddItem(1101, 'Sword', 'sword', 'Sword', 'sword', 3, 2)\n"
    "  AddItem(2301, 'Cotton Shirt', 'cotton_shirt', 'Cotton Shirt', 'cotton_shirt', 1, 0)\n"
    "  return true, 'good'\n"
    "end\n";

// The deployment rows of the job tables: the high first jobs draw like their
// first jobs in this sample.
std::string SampleJobResourceTable() {
    static const char* const kHighNames[] = {"High Novice", "High Swordman", "High Mage",  "High Archer",
                                             "High Acolyte", "High Merchant", "High Thief"};
    std::string text = "// job#name#body sprite#imf#weapon folder#palette#palette outside the home service#\r\n";
    for (const JobRow& row : BuiltInJobRows()) {
        if (row.job > 6) break;
        text += std::to_string(4001 + row.job) + "#" + kHighNames[row.job] + "#" + row.bodySprite + "#" + row.imf +
                "#" + row.weaponFolder + "#" + row.bodyPalette + "##\r\n";
    }
    return text;
}

}  // namespace

void AddSampleScripts(ArchiveWriter& archive, LooseFiles& loose) {
    archive.Add("data\\msgStringTable.txt", SampleMessageTable());
    // The job names are the sprite names of the sample's monster and NPC.
    const std::string jobNames = "SAMPLE_JOB_NAMES = { [" + std::to_string(kMonsterJob) + "] = \"" + kMonsterSprite +
                                 "\", [" + std::to_string(kNpcJob) + "] = \"" + kNpcSprite + "\" }\n";
    archive.Add(kSampleLuaFolder + "Common.lua", jobNames + kSampleCommonScript);
    // The newer layer tables are present (their rule is _New_DrawOnTop above).
    archive.Add(kSampleLuaFolder + "SprEditInfo\\_New_2DLayerDir_F.lua", "-- Tervalon sample data: no layer table.\n");
    // Item id, then the eight move restrictions (0 = allowed).
    archive.Add("data\\ItemMoveInfoV5.txt", "// id\tdrop\ttrade\tstorage\tcart\tshop\tmail\tauction\tguild\r\n"
                                               "1101\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n");
    archive.Add(std::string("data\\") + kJobResourceTableFile, SampleJobResourceTable());

    loose[CItemInfoMgr::kScriptFile] = kSampleItemScript;
    for (const char* file : {CChampionMonsterMgr::kScriptFile, CTownInfoMgr::kScriptFile, CPetEvolutionMgr::kScriptFile,
                             CPrivateAirplaneMgr::kScriptFile, CCheckAttendanceMgr::kScriptFile,
                             CMapInfoMgr::kScriptFile, CTipBoxMgr::kScriptFile, CAchievementMgr::kScriptFile})
        loose[file] = kSampleEmptyManagerScript;
}

}  // namespace sample
