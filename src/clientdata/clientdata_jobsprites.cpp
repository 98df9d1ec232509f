// Which jobs have a drawn shield or weapon for a kind of shield or weapon,
// which use the second attack animation, and the sprites every screen needs.
#include <algorithm>
#include <initializer_list>

#include "clientdata/clientdata.h"
#include "resource/res.h"
#include "resource/resmgr.h"
#include "resource/spritequality.h"

namespace {
// A set of ids written as single ids and inclusive ranges.
struct JobIdRange {
    // Both ends belong to the range, so {26, 30} covers five ids. A single id is stored with low
    // equal to high.
    int32_t low;
    int32_t high;
};
using JobIdSet = std::initializer_list<JobIdRange>;

// Plain scan, so the ranges need not be sorted and may touch or overlap. An empty set gives false.
// Passing the set by value copies only the view of its array, not the ranges. The same test serves
// job ids and weapon types.
bool InJobIdSet(JobIdSet set, int32_t id) {
    return std::any_of(set.begin(), set.end(), [id](const JobIdRange& r) { return id >= r.low && id <= r.high; });
}

// Fills both ends with the same id. Writing {13} in a set instead would leave high at 0, and that
// range would match nothing.
constexpr JobIdRange OneJobId(int32_t id) { return {id, id}; }

// Bodies that draw no shield of the newer kinds (mounted and costume bodies).
const JobIdSet kNoNewShieldJobs = {OneJobId(13), OneJobId(21), OneJobId(22), {26, 30}, OneJobId(4014), OneJobId(4022), OneJobId(4036),
                                OneJobId(4044), {4050, 4052}, {4080, 4095}, {4109, 4112}, OneJobId(4219)};
// Jobs that accept only shield 1 among the kinds below 2001. This set, kShield4Jobs and
// kShield2Jobs share no id, so the order in which HasShieldSprite tests them does not change its
// answer. A job added to two of them would make that order matter.
const JobIdSet kShield1Jobs = {OneJobId(0), OneJobId(2), OneJobId(3), OneJobId(9), OneJobId(11), OneJobId(16), OneJobId(19), OneJobId(20), OneJobId(23),
                            OneJobId(4001), OneJobId(4003), OneJobId(4004), OneJobId(4010), OneJobId(4012), OneJobId(4017), OneJobId(4020),
                            OneJobId(4021), OneJobId(4023), OneJobId(4025), OneJobId(4026), OneJobId(4032), OneJobId(4034), OneJobId(4039),
                            OneJobId(4042), OneJobId(4043), OneJobId(4045), OneJobId(4055), OneJobId(4056), OneJobId(4061), OneJobId(4062),
                            {4067, 4069}, {4074, 4076}, OneJobId(4097), OneJobId(4098), {4103, 4105}, OneJobId(4190), OneJobId(4191)};
// Jobs that accept shields 1 to 4.
const JobIdSet kShield4Jobs = {OneJobId(1), OneJobId(7), OneJobId(14), OneJobId(4002), OneJobId(4008), OneJobId(4015), OneJobId(4024), OneJobId(4030),
                            OneJobId(4037), OneJobId(4054), OneJobId(4060), OneJobId(4066), OneJobId(4073), OneJobId(4096), OneJobId(4102),
                            OneJobId(4218), OneJobId(4220)};
// Jobs that accept shields 1 and 2. A job in none of the three sets, such as 15, gets no shield
// below 2001.
const JobIdSet kShield2Jobs = {OneJobId(4), OneJobId(5), OneJobId(6), OneJobId(8), OneJobId(10), OneJobId(12), OneJobId(17), OneJobId(18), {4005, 4007},
                            OneJobId(4009), OneJobId(4011), OneJobId(4013), OneJobId(4018), OneJobId(4019), {4027, 4029}, OneJobId(4031),
                            OneJobId(4033), OneJobId(4035), OneJobId(4040), OneJobId(4041), {4057, 4059}, {4063, 4065}, OneJobId(4071),
                            OneJobId(4072), OneJobId(4078), OneJobId(4079), {4099, 4101}, OneJobId(4107), OneJobId(4108)};

// One table row: every job in `jobs` accepts every type in `types`. Both members are views that do
// not own their elements. The rows work because they are brace-initialised at namespace scope,
// which keeps the arrays alive for the whole run; a list assigned to a row later would point at an
// array that is already gone.
struct JobSpriteRule {
    JobIdSet jobs;
    JobIdSet types;
};

// The first row that holds the job decides and later rows are not read, so a job belongs in one
// row only. Types 25 to 30 appear only in the row of jobs 12, 4013, 4035, 4059, 4065 and 4101, the
// same jobs as kDualWeaponJobs; keep the two lists in step.
const JobSpriteRule kWeaponRules[] = {
    {{OneJobId(0), OneJobId(23), OneJobId(4001), OneJobId(4023), OneJobId(4045), OneJobId(4190), OneJobId(4191)},
     {OneJobId(1), OneJobId(2), OneJobId(6), OneJobId(8), OneJobId(10), OneJobId(23)}},
    {{OneJobId(1), OneJobId(7), OneJobId(13), OneJobId(4002), OneJobId(4008), OneJobId(4014), OneJobId(4024), OneJobId(4030), OneJobId(4036), OneJobId(4054),
      OneJobId(4060), OneJobId(4080), OneJobId(4081), {4088, 4096}, OneJobId(4109)},
     {{1, 9}}},
    {{OneJobId(2), OneJobId(9), OneJobId(4003), OneJobId(4010), OneJobId(4025), OneJobId(4032), OneJobId(4049), OneJobId(4055), OneJobId(4061), OneJobId(4097),
      OneJobId(4227), OneJobId(4240), OneJobId(4242)},
     {OneJobId(1), OneJobId(10), OneJobId(23)}},
    {{OneJobId(3), OneJobId(11), OneJobId(4004), OneJobId(4012), OneJobId(4026), OneJobId(4034), OneJobId(4056), OneJobId(4062), OneJobId(4084), OneJobId(4085),
      OneJobId(4098), OneJobId(4111)},
     {OneJobId(1), OneJobId(11)}},
    {{OneJobId(4), OneJobId(4005), OneJobId(4027)}, {OneJobId(8), OneJobId(10), OneJobId(23)}},
    {{OneJobId(5), OneJobId(10), OneJobId(4006), OneJobId(4011), OneJobId(4028), OneJobId(4033), OneJobId(4058), OneJobId(4064), OneJobId(4086), OneJobId(4087),
      OneJobId(4100), OneJobId(4112)},
     {OneJobId(1), OneJobId(2), OneJobId(6), OneJobId(7), OneJobId(8)}},
    {{OneJobId(6), OneJobId(17), OneJobId(4007), OneJobId(4018), OneJobId(4029), OneJobId(4040), OneJobId(4072), OneJobId(4079), OneJobId(4108)},
     {OneJobId(1), OneJobId(2), OneJobId(11)}},
    {{OneJobId(8), OneJobId(4009), OneJobId(4031), OneJobId(4057), OneJobId(4063), OneJobId(4099)}, {OneJobId(8), OneJobId(10), OneJobId(15), OneJobId(23)}},
    {{OneJobId(12), OneJobId(4013), OneJobId(4035), OneJobId(4059), OneJobId(4065), OneJobId(4101)}, {OneJobId(1), OneJobId(2), OneJobId(6), OneJobId(16), {25, 30}}},
    {{OneJobId(14), OneJobId(21), OneJobId(4015), OneJobId(4022), OneJobId(4037), OneJobId(4044), OneJobId(4066), OneJobId(4073), OneJobId(4082), OneJobId(4083),
      OneJobId(4102), OneJobId(4110)},
     {{1, 8}}},
    {{OneJobId(15), OneJobId(4016), OneJobId(4038), OneJobId(4070), OneJobId(4077), OneJobId(4106)}, {OneJobId(8), OneJobId(10), OneJobId(12), OneJobId(23)}},
    {{OneJobId(16), OneJobId(4017), OneJobId(4039), OneJobId(4067), OneJobId(4074), OneJobId(4103)}, {OneJobId(1), OneJobId(2), OneJobId(10), OneJobId(15), OneJobId(23)}},
    {{OneJobId(18), OneJobId(4019), OneJobId(4041), OneJobId(4071), OneJobId(4078), OneJobId(4107)},
     {OneJobId(1), OneJobId(2), OneJobId(6), OneJobId(7), OneJobId(8), OneJobId(10), OneJobId(23)}},
    {{OneJobId(19), OneJobId(4020), OneJobId(4042), OneJobId(4068), OneJobId(4075), OneJobId(4104)}, {OneJobId(1), OneJobId(11), OneJobId(13)}},
    {{OneJobId(24), OneJobId(4228)}, {{17, 21}}},
    {{OneJobId(25), OneJobId(4222)}, {OneJobId(22)}},
    {{OneJobId(4047), OneJobId(4048), OneJobId(4226), OneJobId(4238), OneJobId(4239), OneJobId(4241), OneJobId(4243), OneJobId(4244)}, {OneJobId(15)}},
};

// Second attack motion, rows without a sex difference.
const JobSpriteRule kSecondMotionRules[] = {
    {{OneJobId(1), OneJobId(7), OneJobId(13), OneJobId(14), OneJobId(21), OneJobId(4002), OneJobId(4008), OneJobId(4014), OneJobId(4015), OneJobId(4022), OneJobId(4024),
      OneJobId(4030), OneJobId(4036), OneJobId(4037), OneJobId(4044), OneJobId(4054), OneJobId(4060), OneJobId(4066), OneJobId(4073), {4080, 4083},
      {4088, 4096}, OneJobId(4102), OneJobId(4109), OneJobId(4110)},
     {OneJobId(4), OneJobId(5)}},
    {{OneJobId(2), OneJobId(5), OneJobId(4003), OneJobId(4006), OneJobId(4025), OneJobId(4028)}, {OneJobId(1)}},
    {{OneJobId(6), OneJobId(11), OneJobId(17), OneJobId(19), OneJobId(20), OneJobId(4007), OneJobId(4012), OneJobId(4018), OneJobId(4020), OneJobId(4021),
      OneJobId(4029), OneJobId(4034), OneJobId(4040), OneJobId(4042), OneJobId(4043), OneJobId(4056), OneJobId(4062), OneJobId(4068), OneJobId(4069),
      OneJobId(4072), OneJobId(4075), OneJobId(4076), OneJobId(4079), OneJobId(4084), OneJobId(4085), OneJobId(4098), OneJobId(4104), OneJobId(4105),
      OneJobId(4108), OneJobId(4111)},
     {OneJobId(11)}},
    {{OneJobId(8), OneJobId(4009), OneJobId(4031), OneJobId(4057), OneJobId(4063), OneJobId(4099)}, {OneJobId(15)}},
    {{OneJobId(10), OneJobId(18), OneJobId(4011), OneJobId(4019), OneJobId(4033), OneJobId(4041), OneJobId(4058), OneJobId(4064), OneJobId(4071), OneJobId(4078),
      OneJobId(4086), OneJobId(4087), OneJobId(4100), OneJobId(4107), OneJobId(4112)},
     {OneJobId(2), OneJobId(6), OneJobId(7), OneJobId(8)}},
    {{OneJobId(12), OneJobId(4013), OneJobId(4035), OneJobId(4059), OneJobId(4065), OneJobId(4101)}, {OneJobId(16), {25, 30}}},
    {{OneJobId(15), OneJobId(4016), OneJobId(4038), OneJobId(4070), OneJobId(4077), OneJobId(4106)}, {OneJobId(0), OneJobId(12)}},
    {{OneJobId(16), OneJobId(4017), OneJobId(4039), OneJobId(4067), OneJobId(4074), OneJobId(4103)}, {OneJobId(5), OneJobId(10), OneJobId(15), OneJobId(23)}},
    {{OneJobId(24), OneJobId(4215), OneJobId(4228), OneJobId(4229)}, {{18, 21}}},
    {{OneJobId(25), OneJobId(4211), OneJobId(4212), {4222, 4224}}, {OneJobId(22)}},
};

// These jobs stay out of kSecondMotionRules because their answer depends on the sex, which a row
// cannot express. They are the same ids as the first row of kWeaponRules.
const JobIdSet kNoviceLikeJobs = {OneJobId(0), OneJobId(23), OneJobId(4001), OneJobId(4023), OneJobId(4045), OneJobId(4190), OneJobId(4191)};
// Also dependent on the sex. Jobs 2, 4003 and 4025 share a weapon row with these ids but not this
// behaviour: they have an ordinary row in kSecondMotionRules.
const JobIdSet kAcolyteLikeJobs = {OneJobId(9), OneJobId(4010), OneJobId(4032), OneJobId(4049), OneJobId(4055), OneJobId(4061), OneJobId(4097),
                                OneJobId(4227), OneJobId(4240), OneJobId(4242)};
// Kept apart because the rule is an exclusion, every type but 11, while a table row can only list
// the types it accepts.
const JobIdSet kThiefLikeJobs = {OneJobId(3), OneJobId(4004), OneJobId(4026)};
// Jobs for which GetAttackWeaponType looks at the left-hand item as well as the right-hand one.
const JobIdSet kDualWeaponJobs = {OneJobId(12), OneJobId(4013), OneJobId(4035), OneJobId(4059), OneJobId(4065), OneJobId(4101)};

// Each call holds the sprite once more; nothing gives the holds back, so the
// sprite stays loaded for the program's run whoever else holds it.
void HoldCommonSprite(CResMgr& resources, const char* name) {
    // A sprite the manager cannot give is skipped without a report, and the remaining ones are
    // still held.
    if (CRes* res = resources.Get(name)) res->AddRef();
}
}  // namespace

// The two number ranges treat an unlisted job in opposite ways: from 2001 up a job has the sprite
// unless it is excluded, below that it has none unless it is listed. Job 13 therefore gets false
// for 2001, while job 7 gets true.
bool CClientData::HasShieldSprite(int32_t job, int32_t shield) {
    // Has to come before the set tests, since those know only the shields 1 to 4 and would refuse
    // any larger number.
    if (shield >= 2001) return !InJobIdSet(kNoNewShieldJobs, job);
    if (InJobIdSet(kShield1Jobs, job)) return shield == 1;
    // Job 7 with shield 4 gives true and with shield 5 false. Shield 0 gives false in all three
    // sets.
    if (InJobIdSet(kShield4Jobs, job)) return shield >= 1 && shield <= 4;
    if (InJobIdSet(kShield2Jobs, job)) return shield == 1 || shield == 2;
    return false;
}

// Expects a weapon type in the low 32 bits and nothing in the high ones. Item ids are not
// translated here, unlike in GetAttackWeaponType.
bool CClientData::HasWeaponSprite(int32_t job, int64_t weapon) {
    // These three jobs accept any value, even one with high bits set, so they are answered before
    // the check below.
    if (job >= 4050 && job <= 4052) return true;
    // The unsigned cast makes the shift bring in zeros. A negative weapon has its high bits set
    // and is refused here too.
    if ((static_cast<uint64_t>(weapon) >> 32) != 0) return false;
    const int32_t type = static_cast<int32_t>(static_cast<uint32_t>(weapon));
    for (const JobSpriteRule& rule : kWeaponRules) {
        // Returns on the first row with the job even when the type is missing from it. Job 4 with
        // type 1 gives false, because its row lists 8, 10 and 23; falling through to the last line
        // would wrongly give true.
        if (InJobIdSet(rule.jobs, job)) return InJobIdSet(rule.types, type);
    }
    // A job without a row, such as 20, accepts type 1 alone.
    return type == 1;
}

// Turns the worn weapon into the type that UsesSecondAttackMotion compares. Values below 105 are
// taken as view types already; larger ones hold item ids, the right hand in the low 32 bits and
// the left hand in the high 32 bits.
int32_t CClientData::GetAttackWeaponType(int32_t job, int64_t weapon) {
    int32_t viewType = static_cast<int32_t>(weapon);
    // A pair with a left-hand item is at least 2^32, so it gets past this limit even when the
    // right half is 0.
    if (weapon >= 105) {
        const int32_t right = static_cast<int32_t>(static_cast<uint32_t>(weapon));
        const int32_t left = static_cast<int32_t>(static_cast<uint64_t>(weapon) >> 32);
        // The left item counts only if it has a view number above 0; otherwise the right one
        // decides alone. GetDualWeaponViewType is given the two item ids, not their view numbers.
        if (InJobIdSet(kDualWeaponJobs, job) && GetItemViewId(left) > 0)
            viewType = GetDualWeaponViewType(right, left);
        else
            viewType = GetItemViewId(right);
    }
    // Applies to both paths, so a plain view type is mapped as well. The number comes back
    // unchanged if the script call fails.
    return GetRealWeaponId(viewType);
}

// Resolves the type first, then tries the three special job sets, and only then the table.
bool CClientData::UsesSecondAttackMotion(int32_t job, int32_t sex, int64_t weapon) {
    const int32_t type = GetAttackWeaponType(job, weapon);

    if (InJobIdSet(kNoviceLikeJobs, job)) {
        if (sex == 0) return type == 1;
        // Type 8 gives true here and false for sex 0, which accepts only type 1. A sex other than
        // 0 or 1 gives false.
        if (sex == 1) return InJobIdSet({{2, 3}, {6, 10}, OneJobId(23)}, type);
        return false;
    }
    if (InJobIdSet(kAcolyteLikeJobs, job)) {
        if (sex == 0) return type == 10 || type == 23;
        if (sex == 1) return type == 1;
        return false;
    }
    // Type 0 and types named in no table count as the second motion too.
    if (InJobIdSet(kThiefLikeJobs, job)) return type != 11;
    for (const JobSpriteRule& rule : kSecondMotionRules) {
        if (InJobIdSet(rule.jobs, job)) return InJobIdSet(rule.types, type);
    }
    // Jobs without a row, such as 4, use the first motion with every weapon.
    return false;
}

// Each call adds another hold on every sprite, so one call per run is enough.
void CClientData::PreloadCommonSprites() {
    CResMgr* resources = InstanceCResMgr();
    if (resources == nullptr) return;
    // The shadow is fetched before the globals below are cleared, so it follows the detail setting
    // in force.
    HoldCommonSprite(*resources, "shadow.act");
    HoldCommonSprite(*resources, "shadow.spr");
    // The cursor and the damage numbers are drawn full size whatever the
    // sprite detail setting is.
    const int savedWidth = g_sprHalveWidth;
    const int savedHeight = g_sprHalveHeight;
    // The setting reaches the loader through globals, not arguments, so it must be 0 while Get
    // runs. No return may be added before the values are put back, or every sprite loaded later
    // would ignore the user's setting.
    g_sprHalveWidth = 0;
    g_sprHalveHeight = 0;
    HoldCommonSprite(*resources, "cursors.act");
    HoldCommonSprite(*resources, "cursors.spr");
    // "이팩트\숫자" (the damage-number sprites)
    HoldCommonSprite(*resources, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.act");
    HoldCommonSprite(*resources, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.spr");
    g_sprHalveWidth = savedWidth;
    g_sprHalveHeight = savedHeight;
}
