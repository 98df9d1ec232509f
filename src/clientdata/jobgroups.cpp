// The fixed job rules: which group a job id belongs to, its alternate form,
// its base job, the scale it is drawn at and its motion factors.
#include <algorithm>
#include <array>
#include <utility>

#include "clientdata/clientdata.h"

namespace {

using JobPair = std::pair<int32_t, int32_t>;

// Both ends belong to the range. It also serves for skill ids and weapon types.
bool JobIdIn(int32_t job, int32_t low, int32_t high) { return job >= low && job <= high; }

template <size_t N>
bool OneOf(int32_t job, const std::array<int32_t, N>& ids) {
    // A linear search, so the id lists passed here need no order, unlike the tables of MapJob.
    return std::find(ids.begin(), ids.end(), job) != ids.end();
}

// Looks a job up in a table sorted by its first column; the job itself when absent.
template <size_t N>
int32_t MapJob(const std::array<JobPair, N>& table, int32_t job) {
    // The binary search needs the first column ascending and without repeats; a row out of place
    // can make itself or others unfindable. The array size must equal the number of rows, because
    // missing rows become {0, 0} pairs at the end and break the order.
    const auto it = std::lower_bound(table.begin(), table.end(), job,
                                     [](const JobPair& p, int32_t key) { return p.first < key; });
    // The search stops at the first key not below the job, so equality must still be tested. In
    // kAltFormJobs job 13 lands on the row of 14 and comes back as 13, while 12 gives 4145.
    return it != table.end() && it->first == job ? it->second : job;
}

// Riding, mounted and alternate-form jobs and their base job.
constexpr std::array<JobPair, 138> kBaseJobOfVariant = {{
    {13, 7}, {21, 14}, {4014, 4008}, {4022, 4015}, {4036, 4030}, {4044, 4037},
    {4080, 4054}, {4081, 4060}, {4082, 4066}, {4083, 4073}, {4084, 4056}, {4085, 4062},
    {4086, 4058}, {4087, 4064}, {4088, 4054}, {4089, 4060}, {4090, 4054}, {4091, 4060},
    {4092, 4054}, {4093, 4060}, {4094, 4054}, {4095, 4060}, {4109, 4096}, {4110, 4102},
    {4111, 4098}, {4112, 4100}, {4114, 25}, {4115, 24}, {4116, 1}, {4117, 4049},
    {4118, 4011}, {4119, 5}, {4120, 4071}, {4121, 4019}, {4122, 3}, {4123, 4047},
    {4124, 0}, {4125, 15}, {4126, 4}, {4127, 4070}, {4128, 23}, {4129, 4057},
    {4130, 2}, {4131, 16}, {4132, 4067}, {4133, 4055}, {4134, 9}, {4135, 4017},
    {4136, 4010}, {4137, 18}, {4138, 10}, {4139, 4016}, {4140, 4059}, {4141, 6},
    {4142, 17}, {4143, 4072}, {4144, 4018}, {4145, 12}, {4146, 4013}, {4147, 20},
    {4148, 4068}, {4149, 19}, {4150, 4012}, {4151, 4069}, {4152, 4021}, {4153, 4020},
    {4154, 11}, {4155, 4046}, {4156, 8}, {4157, 4009}, {4158, 4023}, {4159, 4024},
    {4160, 4025}, {4161, 4026}, {4162, 4027}, {4163, 4028}, {4164, 4034}, {4165, 4035},
    {4166, 4038}, {4167, 4039}, {4168, 4040}, {4169, 4041}, {4170, 4042}, {4171, 4043},
    {4172, 4045}, {4173, 4097}, {4174, 4099}, {4175, 4101}, {4176, 4103}, {4177, 4104},
    {4178, 4105}, {4179, 4106}, {4180, 4107}, {4181, 4029}, {4182, 4108}, {4183, 4001},
    {4184, 4002}, {4185, 4003}, {4186, 4004}, {4187, 4005}, {4188, 4006}, {4189, 4007},
    {4192, 4190}, {4193, 4191}, {4194, 4031}, {4195, 4032}, {4196, 4033}, {4197, 4058},
    {4198, 4056}, {4199, 7}, {4200, 4008}, {4201, 4066}, {4202, 4054}, {4203, 14},
    {4204, 4015}, {4205, 4100}, {4206, 4098}, {4207, 4030}, {4208, 4102}, {4209, 4096},
    {4210, 4037}, {4213, 4211}, {4214, 4212}, {4216, 4215}, {4219, 4218}, {4221, 4220},
    {4230, 4222}, {4231, 4211}, {4232, 4224}, {4233, 4225}, {4234, 4226}, {4235, 4227},
    {4236, 4228}, {4237, 4229}, {4245, 4239}, {4246, 4240}, {4247, 4241}, {4248, 4242}
}};

// Player jobs and their alternate form.
constexpr std::array<JobPair, 129> kAltFormJobs = {{
    {0, 4124}, {1, 4116}, {2, 4130}, {3, 4122}, {4, 4126}, {5, 4119},
    {6, 4141}, {7, 4199}, {8, 4156}, {9, 4134}, {10, 4138}, {11, 4154},
    {12, 4145}, {14, 4203}, {15, 4125}, {16, 4131}, {17, 4142}, {18, 4137},
    {19, 4149}, {20, 4147}, {23, 4128}, {24, 4115}, {25, 4114}, {4001, 4183},
    {4002, 4184}, {4003, 4185}, {4004, 4186}, {4005, 4187}, {4006, 4188}, {4007, 4189},
    {4008, 4200}, {4009, 4157}, {4010, 4136}, {4011, 4118}, {4012, 4150}, {4013, 4146},
    {4015, 4204}, {4016, 4139}, {4017, 4135}, {4018, 4144}, {4019, 4121}, {4020, 4153},
    {4021, 4152}, {4023, 4158}, {4024, 4159}, {4025, 4160}, {4026, 4161}, {4027, 4162},
    {4028, 4163}, {4029, 4181}, {4030, 4207}, {4031, 4194}, {4032, 4195}, {4033, 4196},
    {4034, 4164}, {4035, 4165}, {4037, 4210}, {4038, 4166}, {4039, 4167}, {4040, 4168},
    {4041, 4169}, {4042, 4170}, {4043, 4171}, {4045, 4172}, {4046, 4155}, {4047, 4123},
    {4048, 4123}, {4049, 4117}, {4054, 4202}, {4055, 4133}, {4056, 4198}, {4057, 4129},
    {4058, 4197}, {4059, 4140}, {4060, 4202}, {4061, 4133}, {4062, 4198}, {4063, 4129},
    {4064, 4197}, {4065, 4140}, {4066, 4201}, {4067, 4132}, {4068, 4148}, {4069, 4151},
    {4070, 4127}, {4071, 4120}, {4072, 4143}, {4073, 4201}, {4074, 4132}, {4075, 4148},
    {4076, 4151}, {4077, 4127}, {4078, 4120}, {4079, 4143}, {4096, 4209}, {4097, 4173},
    {4098, 4206}, {4099, 4174}, {4100, 4205}, {4101, 4175}, {4102, 4208}, {4103, 4176},
    {4104, 4177}, {4105, 4178}, {4106, 4179}, {4107, 4180}, {4108, 4182}, {4190, 4192},
    {4191, 4193}, {4211, 4213}, {4212, 4214}, {4215, 4216}, {4218, 4219}, {4220, 4221},
    {4222, 4230}, {4223, 4231}, {4224, 4232}, {4225, 4233}, {4226, 4234}, {4227, 4235},
    {4228, 4236}, {4229, 4237}, {4238, 4234}, {4239, 4245}, {4240, 4246}, {4241, 4247},
    {4242, 4248}, {4243, 4245}, {4244, 4247}
}};

// Covers just these nine jobs and is not the full reverse of kAltFormJobs: 4183 gives 4001, but
// 4124 comes back unchanged although it is the alternate form of 0.
constexpr std::array<JobPair, 9> kJobsFromAltForm = {{
    {4117, 4049}, {4183, 4001}, {4184, 4002}, {4185, 4003}, {4186, 4004}, {4187, 4005}, {4188, 4006}, {4189, 4007},
    {4200, 4008},
}};

}  // namespace

bool CClientData::IsLevelCapGroup1Job(int32_t job) {
    // Ids outside the two ranges below. Neighbours can differ: 4182 is listed, 4181 is in neither
    // range nor list and gives false.
    static constexpr std::array<int32_t, 18> kSingles = {4120, 4127, 4129, 4132, 4133, 4140, 4143, 4148, 4151,
                                                         4182, 4197, 4198, 4201, 4202, 4205, 4206, 4208, 4209};
    return JobIdIn(job, 4054, 4112) || JobIdIn(job, 4173, 4180) || OneOf(job, kSingles);
}

// 4128 and 4172 are the alternate forms of 23 and 4045 in kAltFormJobs, so the answer is the same
// before and after GetAltFormJob.
bool CClientData::IsSuperNoviceJob(int32_t job) { return job == 23 || job == 4045 || job == 4128 || job == 4172; }
// Covers 4190 and 4191 with their alternate forms 4192 and 4193.
bool CClientData::IsSuperNovice2Job(int32_t job) { return JobIdIn(job, 4190, 4193); }
bool CClientData::IsAnySuperNoviceJob(int32_t job) { return IsSuperNoviceJob(job) || IsSuperNovice2Job(job); }

bool CClientData::IsUpperJob(int32_t job) {
    // Picked from a stretch whose other ids do not belong: 4224 and 4229 give true, 4225 to 4228
    // false. 4231, 4232 and 4237 are the alternate forms of 4223, 4224 and 4229.
    static constexpr std::array<int32_t, 6> kSingles = {4223, 4224, 4229, 4231, 4232, 4237};
    return JobIdIn(job, 4211, 4216) || JobIdIn(job, 4239, 4248) || OneOf(job, kSingles);
}

// The same five ids to which InitJobNameTable gives the kMercenaries names.
bool CClientData::IsHomunSJob(int32_t job) { return JobIdIn(job, 6048, 6052); }
bool CClientData::IsPcJob(int32_t job) { return IsPlayerJob(job); }
// Takes a skill id, not a job id. The range holds 45 ids, the same number as kHomunSkillCount in
// the job name code.
bool CClientData::IsHomunSkill(int32_t skillId) { return JobIdIn(skillId, 8000, 8044); }

// Several jobs can share one alternate form: 4054 and 4060 both give 4202. A job without one is
// returned as it is, so the result can be used without a check.
int32_t CClientData::GetAltFormJob(int32_t job) { return MapJob(kAltFormJobs, job); }
int32_t CClientData::GetJobFromAltForm(int32_t job) { return MapJob(kJobsFromAltForm, job); }
// One look-up, not repeated on its result. Going through the alternate form can change the job:
// 4060 becomes 4202, and 4202 leads back to 4054.
int32_t CClientData::GetBaseJob(int32_t job) { return MapJob(kBaseJobOfVariant, job); }

float CClientData::GetBodyScale(int32_t job) {
    // This test gates all the smaller scales: an id from the lists below is drawn at full size
    // unless IsBabyJob accepts it.
    if (!IsBabyJob(job)) return 1.0f;
    // Comes before the id ranges, so 0.8 wins for a job that passes both tests.
    if (IsDoramJob(job)) return 0.8f;
    if (JobIdIn(job, 4023, 4029) || job == 4045 || job == 4191) return 0.75f;
    return 0.82f;
}

bool CClientData::IsJobSexMismatch(int32_t job, int32_t sex) {
    // Bards are men and dancers women, in every generation of the two jobs.
    static constexpr std::array<int32_t, 6> kDancers = {20, 4021, 4043, 4069, 4076, 4105};
    // Each row pairs with the one in kDancers by position, but the tests below use the lists
    // separately. Alternate forms are not in them: 4147, the form of 20, gives false unless it
    // first goes through GetBaseJob.
    static constexpr std::array<int32_t, 6> kBards = {19, 4020, 4042, 4068, 4075, 4104};
    // 1 stands for male and 0 for female: job 20 with sex 1 is a mismatch, with sex 0 it is not.
    // Other values of sex match every job.
    if (sex == 1) return OneOf(job, kDancers);
    if (sex == 0) return OneOf(job, kBards);
    return false;
}

// Kind 0 looks at the job alone; kind 1 also uses variant and weapon type. Whatever no rule picks,
// other kinds included, falls through to 6.0.
float CClientData::GetMotionFactor(int32_t job, int32_t variant, int32_t weaponType, int32_t kind) {
    if (kind == 0) {
        if (job == 5) return 5.85f;
        if (job == 6) return 5.75f;
    } else if (kind == 1) {
        static constexpr std::array<int32_t, 5> kNovices = {0, 23, 4045, 4190, 4191};
        static constexpr std::array<int32_t, 6> kAssassins = {12, 4013, 4035, 4059, 4065, 4101};
        // The two lists share no id, so the order of these tests does not matter. Job 23 with
        // variant 1 gives 5.85, and its alternate form 4128 gives 6.0 because it is not listed.
        if (variant == 1 && OneOf(job, kNovices)) return 5.85f;
        // Weapon types 25 and 30 are both included: job 12 gets 3.0 with type 16 or 27 and 6.0
        // with type 24.
        if (OneOf(job, kAssassins) && (weaponType == 16 || JobIdIn(weaponType, 25, 30))) return 3.0f;
    }
    return 6.0f;
}
