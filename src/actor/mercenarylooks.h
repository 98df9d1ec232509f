#pragma once
// The fixed looks of the mercenary jobs (6017 to 6046): which sprite and
// action files each layer group of a mercenary is drawn from. Nothing comes
// from the server; the job alone decides.
#include <cstdint>
#include <string>

namespace mercenary {

constexpr int32_t kFirstJob = 6017;
constexpr int32_t kLastJob = 6046;
// Layer groups, in drawing order.
enum Group : int32_t { BODY = 0, HEAD = 1, WEAPON = 2, WEAPON_GLOW = 3, ACCESSORY = 4, kGroupCount = 8 };

inline bool IsMercenaryLookJob(int32_t job) { return job >= kFirstJob && job <= kLastJob; }
// Archers (6017 to 6026) are female; spearmen (6027 to 6036) and swordsmen
// (6037 to 6046) male.
inline bool IsArcher(int32_t job) { return job >= 6017 && job <= 6026; }
inline bool IsSpearman(int32_t job) { return job >= 6027 && job <= 6036; }
// The head style number: job modulo 23, plus 1.
inline int32_t HeadNumber(int32_t job) { return job % 23 + 1; }
// How many groups the job draws: eight for the three top ranks, else five.
int32_t GroupCount(int32_t job);
// The resource name of a group without its extension (".act" or ".spr" is
// appended); empty for the body (the actor's own resources) and for a group
// the job does not have.
std::string GroupFileStem(int32_t job, int32_t group);

}  // namespace mercenary
