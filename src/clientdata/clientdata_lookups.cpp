// Lookups into the start-up tables and the data scripts: map parameters,
// job forms and level caps, skill use levels, layers and blinking items.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "clientdata/itemtables.h"
#include "clientdata/mapinfomgr.h"
#include "platform/clock.h"

namespace {

// An index outside the table gives 0. The index is 64 bits wide so that callers can subtract an
// offset from any skill id without overflow.
template <typename T>
int32_t TableAt(const std::vector<T>& table, int64_t index) {
    return index >= 0 && static_cast<uint64_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
}

// The answer of a map parameter table: the record's values, or `count` empty texts.
std::vector<std::string> MapParams(const std::vector<MapParamRecord>& table, const std::string& mapName,
                                   size_t count, int32_t& found) {
    const MapParamRecord* record = FindMapParamRecord(table, NormalizeMapKey(mapName));
    found = record ? 1 : 0;
    // Without a record the caller still gets `count` texts and can index them; `found` is what
    // tells this case apart from a record of empty values.
    return record ? record->values : std::vector<std::string>(count);
}

// The list must already be in strcmp order, as LoadIndoorMaps leaves it. The comparison reads the
// text, since equal names may sit at different addresses.
bool InSortedTexts(const std::vector<const char*>& list, const char* key) {
    return std::binary_search(list.begin(), list.end(), key,
                              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

}  // namespace

// Takes ownership and deletes the bridge held before; a null pointer just empties the holder. The
// pointer is handed over by release because the member uses its own deleter type, to which the
// default one does not convert.
void CClientData::SetLuaBridge(std::unique_ptr<CLuaBridge> bridge) { m_luaState.reset(bridge.release()); }

// Defined here because delete needs the complete CLuaBridge type, which users of the header can
// then do without.
void CClientData::LuaBridgeDeleter::operator()(CLuaBridge* bridge) const { delete bridge; }

// Maps the player's job to the id of its mounted form without changing m_playerJob. A block
// returns only when both its state and the job match; otherwise the later blocks are still tried,
// and a job that matches none comes back as it is.
int32_t CClientData::GetPlayerJobWithMount() const {
    const int32_t job = m_playerJob;
    const uint32_t bits = m_effectState;
    if (bits & 0x20) {  // riding
        static constexpr std::pair<int32_t, int32_t> kRiding[] = {{7, 13},      {14, 21},     {4008, 4014},
                                                                  {4015, 4022}, {4030, 4036}, {4037, 4044},
                                                                  {4066, 4082}, {4073, 4083}, {4102, 4110}};
        // Job 7 becomes 13 and job 4073 becomes 4083. A riding job outside this list goes on to
        // the tests below.
        for (const auto& [from, to] : kRiding) {
            if (job == from) return to;
        }
    }
    if (job == 4054 || job == 4060) {
        static constexpr uint32_t kMountBits[] = {0x80000, 0x800000, 0x1000000, 0x2000000, 0x4000000};
        static constexpr int32_t kMounts4054[] = {4080, 4088, 4090, 4092, 4094};
        static constexpr int32_t kMounts4060[] = {4081, 4089, 4091, 4093, 4095};
        // The three arrays run in parallel, so a new mount needs an entry in each and a higher
        // loop limit. Job 4060 with 0x1000000 matches at index 2 and becomes 4091. If several bits
        // are set, the first in the list wins.
        for (size_t i = 0; i < 5; ++i) {
            if (bits & kMountBits[i]) return job == 4054 ? kMounts4054[i] : kMounts4060[i];
        }
    }
    if (job == 4096 && (bits & 0x80000)) return 4109;
    if (bits & 0x200000) {
        if (job == 4056) return 4084;
        if (job == 4062) return 4085;
        if (job == 4098) return 4111;
    }
    // This state is a member of its own, not a bit of m_effectState.
    if (m_mountFlag) {
        if (job == 4058) return 4086;
        if (job == 4064) return 4087;
        if (job == 4100) return 4112;
    }
    if (bits & 0x8000) {
        if (job == 4047) return 4048;
        if (job == 4226) return 4238;
        if (job == 4241) return 4244;
    }
    return job;
}

// The first matching group decides, so moving a test changes the cap of a job that belongs to two
// groups.
int32_t CClientData::GetMaxBaseLevel(int32_t job) const {
    const LevelCaps& caps = m_startupTables.levelCaps;
    if (IsLevelCapGroup1Job(job)) return caps.baseLevel3rd;
    if (IsSuperNovice2Job(job)) return caps.baseLevelExtend2;
    if (IsUpperJob(job)) return caps.baseLevelUpperJob;
    if (IsDoramJob(job)) return caps.baseLevelDoram;
    return caps.baseLevel;
}

// Tests the groups in another order than GetMaxBaseLevel, with explicit ids ahead of the group
// functions. Job 4010 gets the jobLevel2nd cap whatever IsUpperJob says about it.
int32_t CClientData::GetMaxJobLevel(int32_t job) const {
    const LevelCaps& caps = m_startupTables.levelCaps;
    if (IsSuperNoviceJob(job)) return caps.jobLevelSuperNovice;
    if ((job >= 4008 && job <= 4022) || job == 24 || job == 25 || job == 4222 || job == 4228) return caps.jobLevel2nd;
    if (job == 0 || job == 4001 || job == 4023) return caps.jobLevelNovice;
    if (IsLevelCapGroup1Job(job)) return caps.jobLevel3rd;
    if (IsUpperJob(job)) return caps.jobLevelUpperJob;
    if (IsDoramJob(job)) return caps.jobLevelDoram;
    // There is no separate job level cap for this group, though it has its own base level cap; it
    // shares the upper job one.
    if (IsSuperNovice2Job(job)) return caps.jobLevelUpperJob;
    return caps.jobLevelBase;
}

// Swaps the last three characters without looking at them, so the name must end in a three-letter
// extension: "abc.gat" becomes "abc.rsw". Names of four characters or fewer have no stem and come
// back unchanged.
std::string CClientData::GetRswName(const std::string& name) {
    if (name.size() <= 4) return name;
    return name.substr(0, name.size() - 3) + "rsw";
}

std::string CClientData::GetMapMusicName(const std::string& mapName) const {
    const std::string key = NormalizeMapKey(mapName);
    const auto& table = m_startupTables.mapMusic;
    const auto it = std::lower_bound(table.begin(), table.end(), key.c_str(),
                                     [](const auto& pair, const char* k) { return std::strcmp(pair.first, k) < 0; });
    // lower_bound gives the first name not below the key, which may be a different map, so
    // equality has to be checked. Table names match only if they are already in the form
    // NormalizeMapKey produces.
    if (it != table.end() && std::strcmp(it->first, key.c_str()) == 0) return it->second;
    return "bgm\\01.mp3";
}

std::vector<std::string> CClientData::GetFogParameters(const std::string& mapName, int32_t& found) const {
    return MapParams(m_startupTables.fog, mapName, kFogValueCount, found);
}

std::vector<std::string> CClientData::GetViewPoint(const std::string& mapName, int32_t& found) const {
    return MapParams(m_startupTables.viewPoints, mapName, kViewPointValueCount, found);
}

bool CClientData::IsIndoorMap(const std::string& mapName) const {
    // Instance copies of a map carry a three-character mark in front of the
    // '@' part; the table names the map without it.
    std::string name = mapName;
    const size_t at = name.rfind('@');
    // Removes three characters but keeps the one right before the '@': "0011@tower" has it at 4,
    // loses positions 0 to 2 and becomes "1@tower". With fewer than four characters in front, the
    // name is searched as it stands.
    if (at != std::string::npos && at >= 4) name.erase(at - 4, 3);
    return InSortedTexts(m_startupTables.indoorMaps, name.c_str());
}

// The name is compared exactly, without NormalizeMapKey, so case and extension must agree with the
// file.
bool CClientData::IsMinimapException(const std::string& mapName) const {
    return std::binary_search(m_startupTables.minimapExceptions.begin(), m_startupTables.minimapExceptions.end(),
                              mapName);
}

std::string CClientData::GetMapDisplayName(const std::string& mapFileName) const {
    const CMapInfoMgr* mapInfo = InstanceCMapInfoMgr();
    return mapInfo ? mapInfo->GetMapDisplayName(mapFileName) : std::string();
}

std::string CClientData::GetCurrentMapDisplayName() const { return GetMapDisplayName(m_mapName + ".rsw"); }

std::string CClientData::GetNameTableText(int32_t index) const {
    const auto& table = m_startupTables.jobResources.bodySprite;
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : std::string();
}

// Fills a value only while it is still 0 and ignores a null pointer. Kinds 1 to 6 become 2 to 7,
// so 3 gives 4; any other kind gives 1.
void CClientData::FillDefaultKind(int32_t* value, int32_t kind) {
    if (!value || *value != 0) return;
    *value = kind >= 1 && kind <= 6 ? kind + 1 : 1;
}

std::string CClientData::GetWeaponName(int32_t itemId) {
    // The item description's view number is its weapon class.
    std::string name;
    CallDataScriptText(*this, "ReqWeaponNameByClassNum", GetItemDesc(itemId).viewNumber, name);
    return name;
}

int32_t CClientData::GetRealWeaponId(int32_t weaponId) {
    int32_t real = weaponId;
    // The input is returned on failure, so a missing script function leaves weapon numbers usable.
    return CallDataScript(*this, "GetRealWeaponId", "d>d", weaponId, &real) ? real : weaponId;
}

// The alternate form replaces the job before either lookup, so the script and the shadow table are
// asked about the same id.
float CClientData::GetNpcLocationRadius(int32_t job, bool alternate) {
    if (alternate) job = GetAltFormJob(job);
    int32_t radius = 0;
    // The radius counts cells on each side of the centre one, so 2 gives a width of 5. A script
    // answer of 0 is treated like a failed call and falls back to the shadow factor.
    if (CallDataScript(*this, "GetNpcLocationRadius", "d>d", job, &radius) && radius != 0)
        return static_cast<float>(2 * radius + 1);
    const auto it = m_startupTables.shadowFactors.find(job);
    return it != m_startupTables.shadowFactors.end() ? it->second : 1.0f;
}

bool CClientData::DrawOnTop(int32_t a, int32_t b, bool alternate) {
    const int32_t job = alternate ? GetAltFormJob(m_playerJob) : m_playerJob;
    // Starts as true, so a script that gives no answer leaves the item on top.
    bool onTop = true;
    if (m_newDrawOnTop) {
        // The newer script function returns two values. The second needs a place to go but is not
        // used.
        int32_t second = 0;
        CallDataScript(*this, "_New_DrawOnTop", "ddddd>bd", m_costumeNumber, GetCharSex(), job, a, b, &onTop,
                       &second);
    } else {
        CallDataScript(*this, "DrawOnTop", "ddddd>b", m_costumeNumber, GetCharSex(), job, a, b, &onTop);
    }
    return onTop;
}

bool CClientData::IsTopLayer(int32_t viewId) {
    // -1 stands for the costume the player wears now.
    if (viewId == -1) viewId = m_costumeNumber;
    bool top = false;
    return CallDataScript(*this, "IsTopLayer", "d>b", viewId, &top) && top;
}

// The alpha follows a triangle wave on the system clock, so items with equal entries blink in
// step. With bounds 55 and 255 and a period of 1000, time 250 gives 250 / 500 * 200 + 55 = 155,
// time 500 gives 255, and time 750 gives 155 again on the way down.
int32_t CClientData::GetBlinkAlpha(int32_t id) const {
    const auto it = m_transparentItems.find(id);
    if (it == m_transparentItems.end()) return 255;  // no blinking item: opaque
    const BlinkEntry& e = it->second;
    // The bounds may be stored in either order.
    const int32_t low = std::min(e.low, e.high), high = std::max(e.low, e.high);
    if (e.low == e.high) return e.low;
    // A period below 2 has no half period to rise over (a division by zero).
    if (e.period < 2) return std::clamp(high, 0, 255);
    const auto period = static_cast<uint32_t>(e.period);
    const uint32_t t = platform::timeGetTime() % period;
    const uint32_t half = period / 2;
    // An odd period holds the peak for two ticks: with 5 the phases run 0, 1, 2, 2, 1. It never
    // exceeds half, so the value stays between the bounds.
    const uint32_t phase = t <= half ? t : period - t;
    const double value = static_cast<double>(phase) / half * (static_cast<double>(high) - low) + low;
    return std::clamp(static_cast<int32_t>(value), 0, 255);
}

// The id range picks the table. Ids from 5390 to 7999, and those from 8000 to 10000 that
// IsHomunSkill refuses, give 0.
int32_t CClientData::GetSkillUseLevel(int32_t skillId) const {
    const StartupTables& t = m_startupTables;
    if (skillId >= 1 && skillId <= 5389) return m_skillBundle.GetSkillUseLevel(skillId);
    if (skillId < 10001 && skillId >= 8000 && IsHomunSkill(skillId)) return TableAt(t.homunSkillUseLevels, skillId - 8000);
    // The offset is 10000 although the range starts at 10001, so the first guild skill reads index
    // 1.
    if (skillId >= 10001) return TableAt(t.guildSkillUseLevels, int64_t{skillId} - 10000);
    return 0;
}

// Checks only the range, not IsHomunSkill, unlike GetSkillUseLevel.
int32_t CClientData::GetHomunSkillUseLevel(int32_t skillId) const {
    return skillId < 8000 ? 0 : TableAt(m_startupTables.homunSkillUseLevels, int64_t{skillId} - 8000);
}

// The offset is 8200 here: skill 8200 reads index 0 of this table but index 200 of the homun one.
int32_t CClientData::GetMercSkillUseLevel(int32_t skillId) const {
    return skillId < 8200 ? 0 : TableAt(m_startupTables.mercSkillUseLevels, int64_t{skillId} - 8200);
}

int32_t CClientData::GetSkillEffectValue1(int32_t skillId) const {
    const auto& table = m_startupTables.skillEffect1;
    // An id outside the table gives -1, not the 0 used by the use level lookups.
    return skillId >= 0 && static_cast<size_t>(skillId) < table.size() ? table[static_cast<size_t>(skillId)] : -1;
}

int32_t CClientData::GetSkillEffectValue2(int32_t skillId) const {
    const auto& table = m_startupTables.skillEffect2;
    return skillId >= 0 && static_cast<size_t>(skillId) < table.size() ? table[static_cast<size_t>(skillId)] : -1;
}

// Needs chatWords sorted by word. An unknown word gives 3, so callers cannot tell it from a word
// listed with that number.
int32_t CClientData::GetChatCommandNumber(const std::string& word) const {
    const auto& table = m_startupTables.chatWords;
    const auto it = std::lower_bound(table.begin(), table.end(), word,
                                     [](const WordCode& w, const std::string& key) { return w.first < key; });
    return it != table.end() && it->first == word ? it->second : 3;
}

std::string CClientData::GetTitleString(int32_t titleId) {
    std::string title;
    CallDataScriptText(*this, "GetTitleString", titleId, title);
    return title;
}

// Looks up a job for the level, then lets the second table replace it; -1 there means the first
// answer stands. Without a bridge the result is 0, which InitInheritedSkillTree reads as no job.
int32_t CClientData::GetInheritChainJob(int32_t level) {
    CLuaBridge* bridge = GetLuaBridge();
    if (!bridge) return 0;
    const int32_t first = bridge->GetTableValue("JobInheritTable", 0, level);
    const int32_t second = bridge->GetTableValue("JOB_INHERIT_LIST2", 0, first);
    return second != -1 ? second : first;
}

void CClientData::InitInheritedSkillTree() {
    int32_t top = 0;
    // Leaves before anything is cleared, so a failed call keeps the present tree.
    if (!CallDataScript(*this, "GetInheritJob", "d>d", m_playerJob, &top) || top == -1) return;
    // The old job's tree, extra skills and level rises all go: a rise kept
    // from the old tree would mark a skill of the new one.
    m_skillBundle.ClearTree();
    m_skillBundle.ClearExtraSkills();
    m_skillBundle.ClearLevelRises();
    // Runs from the highest level down to 1, one view per level.
    for (int32_t level = top; level >= 1; --level) {
        const int32_t job = GetInheritChainJob(level);
        int32_t kind = 0;
        // The kind stays 0 when the level above has no job, so the top of the chain gets 0, as do
        // jobs 4218 and 4220. Lower levels get 2 for the listed job groups and 1 otherwise.
        if (job != 0 && GetInheritChainJob(level + 1) != 0 && job != 4218 && job != 4220)
            kind = IsLevelCapGroup1Job(job) || (job >= 4239 && job <= 4242) ? 2 : 1;
        CallDataScript(*this, "InitSkillTreeView", "dd", job, kind);
    }
}
