// The job name and job resource name tables of the client data.
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"

namespace {

// Fills each row of the name table first, so an id that nothing names still has a text.
constexpr const char* kNoJobName = "Zadiro";
constexpr int32_t kGuildSkillCount = 20;
constexpr int32_t kHomunSkillCount = 45;
constexpr int32_t kMercSkillCount = 258;

// The deployment's explicit rows, written into whichever tables are given.
void ApplyDeploymentRows(JobResourceTables* tables, std::vector<std::string>* jobNames, bool homeService) {
    // The reader and its buffers end with this function, so a row's text has to be copied into the
    // tables and not kept as a pointer.
    CCommonObject reader;
    std::vector<char*> fields;
    // A table that cannot be loaded is passed over quietly; the built-in rows are still applied by
    // the caller.
    if (!reader.LoadTextTable(fields, kJobResourceTableFile, 0)) return;
    ApplyJobRowFields(tables, jobNames, fields, homeService);
}

// Either target may be null: InitJobResourceNameTables passes only the tables and InitJobNameTable
// only the names, so the deployment table is read once for each.
void ApplyRows(JobResourceTables* tables, std::vector<std::string>* jobNames, bool homeService) {
    ApplyDeploymentRows(tables, jobNames, homeService);
    // The built-in rows come last: they hold whatever the deployment says.
    for (const JobRow& row : BuiltInJobRows()) ApplyJobRow(tables, jobNames, row, homeService);
}

void SetName(std::vector<std::string>& names, int32_t job, const char* name) {
    // Ids outside the table are ignored, which lets the callers write fixed ids without checking
    // the table size.
    if (job >= 0 && static_cast<size_t>(job) < names.size()) names[static_cast<size_t>(job)] = name;
}

// The job names that differ by service.
void ApplyServiceJobNames(std::vector<std::string>& names, std::map<int32_t, std::string>& femaleNames,
                          int32_t service) {
    // Changes only the listed ids; a service without a case keeps the names set by the rows. Only
    // the Korean case also changes the female names.
    switch (service) {
        case kServiceKorea:
            SetName(names, 4046, "\xc5\xc2\xb1\xc7\xbc\xd2\xb3\xe2");  // 태권소년
            SetName(names, 4047, "\xcf\xeb\xe1\xa1");                  // 拳聖
            SetName(names, 4048, "\xcf\xeb\xe1\xa1");
            SetName(names, 4049, "\xbc\xd2\xbf\xef\xb8\xb5\xc4\xbf");  // 소울링커
            SetName(names, 4239, "\xbc\xba\xc1\xa6");                  // 성제
            SetName(names, 4243, "\xbc\xba\xc1\xa6");
            SetName(names, 4240, "\xbc\xd2\xbf\xef\xb8\xae\xc6\xdb");  // 소울리퍼
            femaleNames[4046] = "\xc5\xc2\xb1\xc7\xbc\xd2\xb3\xe0";    // 태권소녀
            break;
        case kServiceAmerica: {
            static constexpr std::pair<int32_t, const char*> kNames[] = {
                {2, "Mage"},           {4001, "High Novice"},    {4002, "High Swordman"},
                {4003, "High Mage"},   {4004, "High Archer"},    {4005, "High Acolyte"},
                {4006, "High Merchant"}, {4007, "High Thief"},   {4011, "Mastersmith"},
                {4017, "Scholar"},     {4019, "Biochemist"},     {4020, "Minstrel"},
                {4047, "Taekwon Master"}, {4048, "Taekwon Master"}, {4068, "Maestro"},
                {4075, "Maestro"},     {4071, "Geneticist"},     {4078, "Geneticist"}};
            for (const auto& [job, name] : kNames) SetName(names, job, name);
            break;
        }
        case kServiceJapan: SetName(names, 4018, "Chaser"); break;
        case kServiceIndonesia:
            SetName(names, 14, "Defender");
            SetName(names, 21, "Defender");
            SetName(names, 4037, "Baby Defender");
            SetName(names, 4044, "Baby Defender");
            SetName(names, 4, "Healer");
            SetName(names, 8, "Shaman");
            break;
        case kServicePhilippine:
            SetName(names, 4011, "Mastersmith");
            SetName(names, 4017, "Scholar");
            SetName(names, 4019, "Biochemist");
            SetName(names, 4020, "Minstrel");
            break;
        case kServiceUae:
            SetName(names, 4, "Healer");
            SetName(names, 8, "Shaman");
            break;
        default: break;
    }
}

}  // namespace

void CClientData::InitJobResourceNameTables() {
    JobResourceTables& tables = m_startupTables.jobResources;
    const bool home = g_serviceType == kServiceKorea;
    InitJobSpriteTables(tables);
    InitFixedNameTables(tables);
    tables.headgear.assign(kHeadgearTableSize, DefaultHeadgearName());
    // View 0 is blank instead of holding the default name, and the loop starts at 1 so that the
    // script is not asked for it.
    tables.headgear[0].clear();
    for (int32_t view = 1; view < kHeadgearTableSize; ++view)
        CallDataScriptText(*this, "ReqAccName", view, tables.headgear[static_cast<size_t>(view)]);
    tables.weapon.assign(kWeaponTypeCount, std::string());
    for (int32_t type = 0; type < kWeaponTypeCount; ++type)
        CallDataScriptText(*this, "ReqWeaponName", type, tables.weapon[static_cast<size_t>(type)]);
    // Applied after the script calls, so a row can replace a name that the script gave.
    ApplyRows(&tables, nullptr, home);
}

// Later steps overwrite earlier ones: filler, rows, names by service, script names, then the fixed
// names from 6001 on. Moving a step changes which source wins for an id.
void CClientData::InitJobNameTable() {
    m_jobNames.assign(kJobNameTableSize, kNoJobName);
    ApplyRows(nullptr, &m_jobNames, g_serviceType == kServiceKorea);

    m_jobNamesSex0.clear();
    m_jobNamesSex0[4050] = "Munak";
    m_jobNamesSex0[4046] = "TaeKwon Girl";
    m_jobNamesSex99.clear();
    // Pairs of job id and message number. Some jobs share a text: 4047 and 4048 both use message
    // 1686, 4239 and 4243 both use 3570.
    static constexpr std::pair<int32_t, int32_t> kAlternateNames[] = {
        {23, 1682}, {4046, 3388}, {4047, 1686}, {4048, 1686}, {4049, 1687}, {4239, 3570}, {4243, 3570}, {4240, 3571}};
    for (const auto& [job, message] : kAlternateNames) m_jobNamesSex99[job] = MsgStr(message);
    // Has to follow the filling of m_jobNamesSex0, because the Korean service replaces its entry
    // for 4046.
    ApplyServiceJobNames(m_jobNames, m_jobNamesSex0, g_serviceType);

    // First and last id of each range, both included. The gap from 3999 to 9999 keeps the script
    // away from the job ids named above and the fixed names set below.
    static constexpr std::pair<int32_t, int32_t> kScriptNamed[] = {
        {45, 125}, {400, 999}, {1001, 3998}, {10000, 19998}, {20021, 31999}};
    for (const auto& [first, last] : kScriptNamed) {
        // Indexes the table directly, without the range check of SetName, so kJobNameTableSize
        // must be greater than 31999.
        for (int32_t job = first; job <= last; ++job)
            CallDataScriptText(*this, "ReqJobName", job, m_jobNames[static_cast<size_t>(job)]);
    }

    static constexpr const char* kHomunculi[] = {
        "LIF",   "AMISTR",   "FILIR",   "VANILMIRTH",   "LIF2",   "AMISTR2",   "FILIR2",   "VANILMIRTH2",
        "LIF_H", "AMISTR_H", "FILIR_H", "VANILMIRTH_H", "LIF_H2", "AMISTR_H2", "FILIR_H2", "VANILMIRTH_H2"};
    // Sixteen names for 6001 to 6016; the loop limit must follow the length of the list.
    for (int32_t i = 0; i < 16; ++i) SetName(m_jobNames, 6001 + i, kHomunculi[i]);
    static constexpr const char* kMercenaries[] = {"MER_EIRA", "MER_BAYERI", "MER_SERA", "MER_DIETER",
                                                   "MER_ELEANOR"};
    for (int32_t i = 0; i < 5; ++i) SetName(m_jobNames, 6048 + i, kMercenaries[i]);
    // Three blocks of ten ids, each with one shared name: 6017 to 6026, 6027 to 6036 and 6037 to
    // 6046. Id 6047 is not touched and keeps its earlier name.
    for (int32_t i = 0; i < 10; ++i) {
        SetName(m_jobNames, 6017 + i, "\xbf\xa9\\\xc8\xb0\xbf\xeb\xba\xb4");  // 여\활용병 (archers)
        SetName(m_jobNames, 6027 + i, "\xb3\xb2\\\xc3\xa2\xbf\xeb\xba\xb4");  // 남\창용병 (lancers)
        SetName(m_jobNames, 6037 + i, "\xb3\xb2\\\xb0\xcb\xbf\xeb\xba\xb4");  // 남\검용병 (swordsmen)
    }

    // Levels go back to zero along with the names, so calling this again discards those set since
    // the last call. The three assign calls also give the lists their size.
    m_skillBundle.ResetSkillUseLevels();
    m_startupTables.guildSkillUseLevels.assign(kGuildSkillCount, 0);
    m_startupTables.homunSkillUseLevels.assign(kHomunSkillCount, 0);
    m_startupTables.mercSkillUseLevels.assign(kMercSkillCount, 0);
}
