#pragma once
// The job resource name tables: the names that the character resource paths
// are built from (body sprites, .imf files, weapon folders, body palettes by
// job; sex names, hair style numbers, headgear, weapon and shield names).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The per-job tables hold job ids up to 3950 at their own index and larger
// ids at id - 3950, so 28051 entries cover job ids 0 to 32000.
constexpr int32_t kJobTableSize = 28051;
constexpr int32_t kJobIdLimit = 32000;
constexpr int32_t kJobNameTableSize = kJobIdLimit + 1;
constexpr int32_t kHeadgearTableSize = 2000;
constexpr int32_t kWeaponTypeCount = 105;

// The deployment's rows of the job tables: one row per job of seven fields,
// each ended by '#':
//   job id # job name # body sprite # .imf # weapon folder # body palette #
//   body palette outside the home service #
// An empty field keeps the entry as it is; an empty last palette means the
// same palette in every service. Lines beginning with "//" are comments.
constexpr const char* kJobResourceTableFile = "jobResourceTable.txt";
constexpr size_t kJobResourceRowFields = 7;

// The index of a job id in the per-job tables, -1 outside job ids 0 to 32000.
int32_t JobTableIndex(int32_t job);

struct JobResourceTables {
    std::vector<std::string> bodySprite;    // by job index
    std::vector<std::string> imf;           // by job index
    std::vector<std::string> weaponFolder;  // by job index: folder and file prefix of weapon and shield sprites
    std::vector<std::string> bodyPalette;   // by job index
    std::array<std::string, 2> sexNames;    // by sex: 0 female, 1 male
    std::vector<std::string> hairMale, hairFemale;            // human hair styles 0 to 32
    std::vector<std::string> doramHairMale, doramHairFemale;  // Doram hair styles 0 to 10
    std::vector<std::string> headgear;  // by headgear view id
    std::vector<std::string> weapon;    // by weapon type
    std::vector<std::string> shield;    // by shield kind 0 to 4

    // The entry of a per-job table, "" outside it.
    static const std::string& ByJob(const std::vector<std::string>& table, int32_t job);
};

// One job's explicit row: null or empty fields keep the entry; `homeService`
// picks the palette column where rows are written.
struct JobRow {
    int32_t job;
    const char* name;
    const char* bodySprite;
    const char* imf;
    const char* weaponFolder;
    const char* bodyPalette;
    const char* bodyPaletteOther;  // outside the home service; null: the same
};

// Fills the sprite, .imf, weapon folder and palette tables with their defaults.
void InitJobSpriteTables(JobResourceTables& tables);
// Writes one row into the tables and its name into `jobNames`, each when given.
void ApplyJobRow(JobResourceTables* tables, std::vector<std::string>* jobNames, const JobRow& row, bool homeService);
// The built-in rows.
const std::vector<JobRow>& BuiltInJobRows();
// The fixed tables: sex names, hair styles, shields.
void InitFixedNameTables(JobResourceTables& tables);
// Writes the deployment rows, fields of the text table (seven per row; a short
// last row is dropped), into the tables and the job names, each when given.
void ApplyJobRowFields(JobResourceTables* tables, std::vector<std::string>* jobNames,
                       const std::vector<char*>& fields, bool homeService);
const char* DefaultHeadgearName();
