// The skill questions of the main script host and the fixed skill id sets.
#include <algorithm>
#include <span>

#include "base/luabridge.h"
#include "clientdata/skillinfo.h"

namespace {

// Two skills share the name of an older skill they stand in for.
int32_t NameSourceId(int32_t id) {
    if (id == 5042) return 5028;
    if (id == 5043) return 5036;
    return id;
}

// The fallback covers both a failed call and a null text, from which a std::string must not be
// built. An empty text is passed on as it is. Returning a std::string copies the characters, so
// the result does not depend on the script's own storage.
std::string AskText(CLuaBridge& lua, const char* function, int32_t id, const char* fallback) {
    const char* text = nullptr;
    if (!lua.Call(function, "d>s", id, &text) || !text) return fallback;
    return text;
}

// Inclusive id ranges, sorted.
struct SkillIdRange {
    int32_t first;
    int32_t last;
};

// Finds the first range whose last id is not below the given one, so only its first id is left to
// check. For 69 in kPlayerTarget that is {71, 73}, and 71 is above 69, so the answer is false. The
// ranges must ascend without overlapping, or the binary search can miss an id.
bool InRanges(std::span<const SkillIdRange> ranges, int32_t id) {
    const auto it = std::lower_bound(ranges.begin(), ranges.end(), id,
                                     [](const SkillIdRange& range, int32_t value) { return range.last < value; });
    return it != ranges.end() && it->first <= id;
}

constexpr SkillIdRange kPlayerTarget[] = {
    {4, 4},       {28, 29},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {108, 108},
    {138, 139},   {231, 231},   {234, 237},   {255, 256},   {262, 262},   {280, 283},   {361, 361},
    {445, 458},   {460, 465},   {479, 479},   {494, 494},   {564, 564},   {572, 575},   {577, 577},
    {593, 593},   {621, 622},   {626, 626},   {636, 637},   {641, 643},   {645, 646},   {688, 691},
    {694, 694},   {729, 729},   {1015, 1015}, {2001, 2001}, {2012, 2012}, {2026, 2026}, {2041, 2043},
    {2050, 2053}, {2275, 2275}, {2287, 2287}, {2322, 2322}, {2341, 2341}, {2345, 2345}, {2347, 2348},
    {2383, 2383}, {2421, 2421}, {2425, 2425}, {2451, 2451}, {2482, 2482}, {2515, 2515}, {2537, 2537},
    {2596, 2599}, {2608, 2608}, {2612, 2612}, {3025, 3027}, {3031, 3034}, {5035, 5035}, {5038, 5041},
    {5064, 5064}, {8021, 8021}, {8226, 8231}, {8238, 8240},
};

// Neither table contains the other: 28 is in both, 30 only here and 4 only in kPlayerTarget.
constexpr SkillIdRange kOptionalPlayerTarget[] = {
    {28, 30},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {77, 78},     {138, 139},
    {231, 231},   {234, 237},   {255, 255},   {280, 283},   {286, 286},   {289, 289},   {374, 374},
    {402, 402},   {463, 472},   {479, 479},   {1015, 1015}, {2001, 2001}, {2020, 2020}, {2026, 2027},
    {2050, 2053}, {2341, 2341}, {2344, 2348}, {2451, 2451}, {2515, 2515}, {8221, 8221},
};

// Lists the exceptions, since ShowsSkillUseEffect negates the lookup.
constexpr SkillIdRange kNoUseEffect[] = {
    {11, 21},     {27, 27},     {29, 30},     {32, 33},     {77, 77},     {86, 86},     {340, 340},
    {690, 690},   {731, 731},   {2008, 2008}, {2533, 2534}, {2536, 2536}, {5004, 5004},
};

}  // namespace

std::string GetSkillName(CLuaBridge& lua, int32_t id) {
    // Skill 5042 is asked for as 5028 here, while GetSkillIdName passes 5042 unchanged.
    return AskText(lua, "GetSkillName", NameSourceId(id), "Unknown-Skill");
}

std::string GetSkillIdName(CLuaBridge& lua, int32_t id) { return AskText(lua, "GetSkillIdName", id, "Zero Skill"); }

// A failed call and a real amount of 0 look the same to the caller.
int32_t GetLevelUseSpAmount(CLuaBridge& lua, int32_t id, int32_t level) {
    int32_t amount = 0;
    if (!lua.Call("GetLevelUseSpAmount", "dd>d", id, level, &amount)) return 0;
    return amount;
}

bool IsLevelUseSkill(CLuaBridge& lua, int32_t id) {
    bool answer = false;
    if (!lua.Call("IsLevelUseSkill", "d>b", id, &answer)) return false;
    return answer;
}

// The leading :: is required: inside the class the member hides the free function of the same
// name, and the call would not compile without it.
std::string CSkillInfo::GetSkillName(CLuaBridge& lua) const { return ::GetSkillName(lua, id); }
std::string CSkillInfo::GetSkillIdName(CLuaBridge& lua) const { return ::GetSkillIdName(lua, id); }
int32_t CSkillInfo::GetLevelUseSpAmount(CLuaBridge& lua, int32_t level) const {
    return ::GetLevelUseSpAmount(lua, id, level);
}

bool IsPlayerTargetSkill(int32_t id) { return InRanges(kPlayerTarget, id); }
bool IsOptionalPlayerTargetSkill(int32_t id) { return InRanges(kOptionalPlayerTarget, id); }
// An id in no range, even an unknown or negative one, answers true.
bool ShowsSkillUseEffect(int32_t id) { return !InRanges(kNoUseEffect, id); }
