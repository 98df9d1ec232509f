// The shared decoders of packed cells and the job-id tables of the packet
// handlers.
#include "gamemode/packetdecoders.h"

#include <algorithm>
#include <array>
#include <span>

#include "gamemode/gamemode.h"

namespace {

struct BaseJobGroup {
    int32_t base;
    std::array<int32_t, 6> jobs;  // 0 past the end of a shorter group (job 0 is its own group)
};

// A job belongs to one group at most, and the first group that lists it gives the base.
constexpr BaseJobGroup kBaseJobGroups[] = {
    {1, {1, 4002, 4024}},
    {2, {2, 4003, 4025}},
    {3, {3, 4004, 4026}},
    {4, {4, 4005, 4027}},
    {5, {5, 4006, 4028}},
    {6, {6, 4007, 4029}},
    {7, {7, 4008, 4030, 4054, 4060, 4096}},
    {8, {8, 4009, 4031, 4057, 4063, 4099}},
    {9, {9, 4010, 4032, 4055, 4061, 4097}},
    {10, {10, 4011, 4033, 4058, 4064, 4100}},
    {11, {11, 4012, 4034, 4056, 4062, 4098}},
    {12, {12, 4013, 4035, 4059, 4065, 4101}},
    {14, {14, 4015, 4037, 4066, 4073, 4102}},
    {15, {15, 4016, 4038, 4070, 4077, 4106}},
    {16, {16, 4017, 4039, 4067, 4074, 4103}},
    {17, {17, 4018, 4040, 4072, 4079, 4108}},
    {18, {18, 4019, 4041, 4071, 4078, 4107}},
    {19, {19, 4020, 4042, 4068, 4075, 4104}},
    {20, {20, 4021, 4043, 4069, 4076, 4105}},
    {23, {23, 4045, 4190, 4191}},
    {24, {24, 4215, 4228, 4229}},
    {25, {25, 4211, 4212, 4222, 4223, 4224}},
    {4046, {4046, 4225}},
    {4047, {4047, 4226, 4239, 4241}},
    {4049, {4049, 4227, 4240, 4242}},
};
// The novice's group: 0 and its two later forms.
constexpr int32_t kNoviceJobs[] = {4001, 4023};

// These two lists repeat the groups of 19 and 20 above; a job added there has to be added here
// too.
constexpr int32_t kBardJobs[] = {19, 4020, 4042, 4068, 4075, 4104};
constexpr int32_t kDancerJobs[] = {20, 4021, 4043, 4069, 4076, 4105};

bool BaseJobListed(std::span<const int32_t> jobs, int32_t job) {
    return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
}

}  // namespace

// Reads six bytes without a length check, so the caller must have them. Four 10-bit coordinates (0
// to 1023) are followed by two 4-bit parts: 37, 140, 130, 100, 198, 136 give the source 150, 200,
// the destination 153, 198 and the parts 8, 8.
void DecodeMoveData(const uint8_t* packed, int32_t& sourceX, int32_t& sourceY, int32_t& destX, int32_t& destY,
                    int32_t& subX, int32_t& subY) {
    const uint8_t* b = packed;
    sourceX = b[0] * 4 + (b[1] >> 6);
    sourceY = (b[1] & 0x3F) * 16 + (b[2] >> 4);
    destX = (b[2] & 0x0F) * 64 + (b[3] >> 2);
    destY = (b[3] & 0x03) * 256 + b[4];
    subX = b[5] >> 4;
    subY = b[5] & 0x0F;
}

// The first three bytes of the same packing, with the last four bits as direction: 37, 140, 132
// give 150, 200 and 4.
void DecodeCellAndDirection(const uint8_t* packed, int32_t& x, int32_t& y, int32_t& direction) {
    x = packed[0] * 4 + (packed[1] >> 6);
    y = (packed[1] & 0x3F) * 16 + (packed[2] >> 4);
    direction = packed[2] & 0x0F;
}

int32_t GetBaseJobId(int32_t job) {
    if (BaseJobListed(kNoviceJobs, job)) return 0;
    // Has to come before the search: short groups are padded with 0, so job 0 would be found in
    // the first group and give 1.
    if (job == 0) return 0;
    for (const BaseJobGroup& group : kBaseJobGroups)
        if (BaseJobListed(group.jobs, job)) return group.base;
    // A job in no group is its own base.
    return job;
}

// The job overrides the given sex for these two lists; other jobs keep it.
int32_t CGameMode::GetEffectiveSex(int32_t job, int32_t sex) {
    if (BaseJobListed(kBardJobs, job)) return 1;
    if (BaseJobListed(kDancerJobs, job)) return 0;
    return sex;
}

bool IsParenOrStar(char ch) { return ch == '(' || ch == '*'; }
