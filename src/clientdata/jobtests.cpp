/*
 * Classifies job ids by fixed ranges with both ends included; the tests keep no state and overlap,
 * so one id can pass several of them.
 */
#include <algorithm>
#include <array>

#include "clientdata/clientdata.h"

namespace {
bool Within(int32_t job, int32_t low, int32_t high) { return job >= low && job <= high; }
}  // namespace

bool CClientData::IsPlayerJob(int32_t job) { return Within(job, 0, 30) || Within(job, 4001, 5999); }
bool CClientData::IsNpcJob(int32_t job) { return Within(job, 45, 999) || Within(job, 10001, 19998); }
bool CClientData::IsHomunJob(int32_t job) { return Within(job, 6001, 6016) || Within(job, 6048, 6052); }
// Ids 6048 to 6052 pass IsHomunJob as well, so a caller that tells the two apart depends on which
// test it asks first; 6017 passes neither, but does pass IsCompanionJob.
bool CClientData::IsMercJob(int32_t job) { return Within(job, 6018, 6052); }
bool CClientData::IsCompanionJob(int32_t job) { return Within(job, 6001, 6052); }
bool CClientData::IsGuildMonsterJob(int32_t job) { return Within(job, 1285, 1287); }
bool CClientData::IsDoramJob(int32_t job) { return Within(job, 4217, 4221); }

// Every id accepted here also passes IsPlayerJob, and 4220 passes IsDoramJob too.
bool CClientData::IsBabyJob(int32_t job) {
    static constexpr std::array<int32_t, 7> kSingles = {4191, 4220, 4241, 4242, 4244, 4247, 4248};
    return Within(job, 4023, 4045) || Within(job, 4096, 4112) || Within(job, 4158, 4182) ||
           Within(job, 4193, 4196) || Within(job, 4205, 4210) || Within(job, 4222, 4238) ||
           std::find(kSingles.begin(), kSingles.end(), job) != kSingles.end();
}
