// The wave files heard when something is hit: by the attacker's weapon or
// element, and by the armour look of a player character's job.
#include <array>

#include "base/random.h"
#include "clientdata/clientdata.h"

namespace {

constexpr std::array<const char*, 4> kEnemyHitNormal = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                                        "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};
constexpr std::array<const char*, 2> kEnemyHitFire = {"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"};
constexpr std::array<const char*, 2> kEnemyHitWind = {"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"};
constexpr std::array<const char*, 4> kHitFist = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav",
                                                 "_hit_fist4.wav"};

// Picks one name at random. The cast to an unsigned type comes before the remainder, so even a
// negative random number gives an index from 0 to N - 1.
template <size_t N>
const char* RandomOf(const std::array<const char*, N>& names) {
    return names[static_cast<size_t>(ClientRand()) % N];
}

// Both bounds belong to the range: 31 and 999 each match a test for 31 to 999.
bool HitSoundIdIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

constexpr const char* kClothes = "player_clothes.wav";
constexpr std::array<int32_t, 25> kMetalJobs = {1,    7,    14,   15,   4002, 4008, 4015, 4016, 4024,
                                                4030, 4037, 4038, 4047, 4048, 4051, 4054, 4060, 4066,
                                                4070, 4073, 4077, 4226, 4238, 4239, 4241};
constexpr std::array<int32_t, 43> kWoodenJobs = {
    3,    6,    11,   12,   17,   19,   20,   24,   25,   4004, 4007, 4012, 4013, 4018, 4020,
    4021, 4026, 4029, 4034, 4035, 4040, 4042, 4043, 4046, 4050, 4056, 4059, 4062, 4065, 4068,
    4069, 4072, 4075, 4076, 4079, 4211, 4212, 4222, 4223, 4224, 4225, 4228, 4229};

}  // namespace

// The assign must come first: it replaces the whole table with the clothes sound and gives it the
// size that the indexed writes below rely on. The two job lists then overwrite their own entries.
void CClientData::InitBodyHitSoundTable() {
    std::vector<std::string>& table = m_startupTables.bodyHitSounds;
    table.assign(kJobTableSize, kClothes);
    for (int32_t job : kMetalJobs) table[static_cast<size_t>(JobTableIndex(job))] = "player_metal.wav";
    for (int32_t job : kWoodenJobs) table[static_cast<size_t>(JobTableIndex(job))] = "player_wooden_male.wav";
}

// Only kinds 3 and 4 have sounds of their own; any other value gets a normal hit.
const char* CClientData::GetElementHitSound(int32_t elementKind) const {
    if (elementKind == 3) return RandomOf(kEnemyHitFire);
    if (elementKind == 4) return RandomOf(kEnemyHitWind);
    return RandomOf(kEnemyHitNormal);
}

const char* CClientData::GetWeaponHitSound(int32_t weaponId) {
    const int32_t index = GetRealWeaponId(weaponId);
    // Tested before the table, so this case has a sound even while the table is empty.
    if (index == -1) return RandomOf(kEnemyHitNormal);
    const std::vector<std::string>& table = m_startupTables.weaponHitSounds;
    // An index without an entry gives null, which callers must be ready for.
    if (table.empty() || index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
    const int32_t job = GetPlayerJobWithMount();
    // These two fight bare-handed: their empty hand has its own sound.
    if (index == 0 && job != 4046 && job != 4225) return RandomOf(kHitFist);
    // The pointer leads into the table's own string, so it is good only until that entry changes.
    return table[static_cast<size_t>(index)].c_str();
}

const char* CClientData::GetJobHitSound(int32_t job) {
    // Negative jobs and these gaps between the job ranges have no body sound and take the weapon
    // path instead.
    if (job < 0 || HitSoundIdIn(job, 31, 999) || HitSoundIdIn(job, 1001, 3998) || HitSoundIdIn(job, 20021, 31999)) return GetWeaponHitSound(-1);
    // Closes the gap below the high job numbers: 4002 becomes 52, while 30 stays 30. The result
    // must agree with JobTableIndex, which chose the places when the table was filled.
    const int32_t index = job <= 3950 ? job : job - 3950;
    const std::vector<std::string>& table = m_startupTables.bodyHitSounds;
    return static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)].c_str() : nullptr;
}
