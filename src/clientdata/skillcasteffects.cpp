// Which effect and which actor state go with casting a skill, and the two
// per-skill effect tables the skill attack routine reads.
#include <algorithm>
#include <array>
#include <span>

#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"

namespace {

// A run of skill ids with one table value.
struct SkillValueRun {
    // Both ends belong to the run, so a single skill repeats its id: {7, 7, 16}. FillTable uses
    // the ids as vector indexes, so each has to lie between 0 and kSkillEffectTableSize - 1.
    int32_t first, last, value;
};

// Use effect launched on the caster.
constexpr SkillValueRun kUseEffects[] = {
    {7, 7, 16}, {50, 50, 16}, {51, 51, 16}, {52, 52, 16}, {53, 53, 16},
    {13, 13, 15}, {80, 80, 96}, {81, 81, 62}, {84, 84, 93}, {341, 341, 93},
    {89, 89, 89}, {664, 664, 89}, {723, 723, 89}, {763, 763, 89}, {108, 108, 101},
    {112, 112, 103}, {114, 114, 104}, {162, 162, 174}, {163, 163, 177}, {164, 164, 173},
    {165, 165, 175}, {166, 166, 179}, {167, 167, 178}, {168, 168, 172}, {169, 169, 176},
    {173, 173, 183}, {175, 175, 185}, {340, 340, 451}, {663, 663, 454}, {666, 666, 454},
    {667, 667, 454}, {668, 668, 454}, {678, 678, 454}, {757, 757, 454}, {758, 758, 454},
    {759, 759, 454}, {760, 760, 454}, {762, 762, 454}, {724, 724, 1053}
};

// Second effect id of the skill's hit record.
constexpr SkillValueRun kHitEffects[] = {
    {0, 0, 0}, {1, 6, 1}, {8, 11, 1}, {13, 13, 1}, {17, 17, 1},
    {22, 41, 1}, {43, 53, 1}, {135, 135, 1}, {267, 267, 1}, {273, 273, 1},
    {371, 371, 1}, {372, 372, 1}, {382, 382, 1}, {394, 394, 1}, {499, 499, 1},
    {689, 689, 1}, {690, 690, 1}, {742, 742, 1}, {1001, 1001, 1}, {1009, 1009, 1},
    {2031, 2031, 1}, {2033, 2033, 1}, {2329, 2329, 1}, {2448, 2448, 1}, {2518, 2518, 1},
    {1016, 1016, 2}, {59, 59, 3}, {42, 42, 10}, {7, 7, 17}, {16, 16, 23},
    {15, 15, 28}, {88, 88, 28}, {80, 80, 49}, {81, 81, 49}, {83, 83, 49},
    {186, 186, 49}, {534, 534, 49}, {654, 654, 49}, {89, 89, 51}, {184, 184, 51},
    {537, 537, 51}, {720, 720, 51}, {723, 723, 51}, {2203, 2203, 51}, {2204, 2204, 51},
    {2447, 2447, 51}, {85, 85, 52}, {187, 187, 52}, {93, 93, 60}, {62, 62, 73},
    {115, 115, 73}, {75, 75, 75}, {74, 74, 76}, {56, 56, 81}, {58, 58, 81},
    {397, 397, 81}, {66, 66, 84}, {78, 78, 85}, {76, 76, 87}, {67, 67, 88},
    {84, 84, 94}, {129, 129, 115}, {381, 381, 115}, {136, 136, 122}, {272, 272, 122},
    {2005, 2005, 122}, {2022, 2022, 122}, {140, 140, 124}, {176, 176, 125}, {137, 137, 132},
    {54, 54, 140}, {90, 90, 147}, {91, 91, 147}, {92, 92, 147}, {185, 185, 147},
    {68, 68, 152}, {77, 77, 152}, {79, 79, 152}, {156, 156, 152}, {189, 189, 152},
    {2038, 2038, 152}, {153, 153, 170}, {159, 159, 181}, {192, 192, 182}, {736, 736, 182},
    {2449, 2449, 182}, {2304, 2304, 183}, {190, 190, 184}, {171, 171, 186}, {172, 172, 191},
    {188, 188, 192}, {178, 178, 193}, {179, 179, 194}, {180, 180, 195}, {181, 181, 196},
    {182, 182, 197}, {191, 191, 198}, {202, 202, 212}, {199, 199, 216}, {2210, 2210, 216},
    {200, 200, 217}, {341, 341, 452}, {722, 722, 1052}
};

// A run of skills with the casting effect and state they set; kKeep leaves
// the value chosen before.
constexpr int32_t kKeep = -1000;
struct CastRun {
    // In effect and state, -1 is a value that gets written, not a gap. {51, 51, -1, kKeep} sets
    // the effect to -1 and leaves the state alone.
    int32_t first, last, effect, state;
};

// Runs for GetSkillCastEffect. ApplyRuns takes the first match, so a new row that overlaps an
// earlier one does nothing for the shared ids. The rows need no sorting.
constexpr CastRun kCastRuns[] = {
    {9, 28, 12, kKeep}, {30, 33, 12, kKeep}, {35, 35, 12, kKeep}, {54, 54, 12, kKeep},
    {66, 70, 12, kKeep}, {72, 92, 12, kKeep}, {108, 108, 12, kKeep}, {156, 156, 12, kKeep},
    {157, 157, 12, kKeep}, {5, 5, kKeep, 2}, {7, 7, kKeep, 2}, {42, 42, kKeep, 2},
    {46, 46, kKeep, 2}, {110, 110, kKeep, 2}, {499, 499, kKeep, 2}, {1009, 1009, kKeep, 2},
    {5203, 5203, kKeep, 2}, {115, 125, kKeep, 5}, {688, 688, kKeep, 5}, {2239, 2239, kKeep, 5},
    {2253, 2253, kKeep, 5}, {2254, 2254, kKeep, 5}, {51, 51, -1, kKeep}, {55, 55, -1, kKeep},
    {60, 60, -1, kKeep}, {63, 63, -1, kKeep}, {64, 64, -1, kKeep}, {93, 93, -1, kKeep},
    {158, 192, -1, kKeep}, {258, 258, -1, kKeep}, {45, 45, 43, kKeep}, {57, 57, 144, 2},
    {317, 317, 441, kKeep}, {319, 322, 441, kKeep}, {411, 411, 441, kKeep}, {427, 427, 441, kKeep},
    {434, 434, 441, kKeep}, {444, 444, 441, kKeep}, {445, 445, 441, kKeep}, {447, 458, 441, kKeep},
    {460, 465, 441, kKeep}, {467, 472, 441, kKeep}, {494, 494, 441, kKeep}, {572, 575, 441, kKeep},
    {503, 505, 441, 41}, {512, 515, 441, 41}, {517, 517, 441, 41}, {518, 521, 441, 42},
    {534, 536, 55, 37}, {537, 539, 54, 37}, {540, 542, 57, 37}, {2326, 2330, 831, -1},
    {2332, 2332, 831, -1}, {2338, 2338, 831, -1}, {2340, 2340, 831, -1}, {2341, 2341, 831, -1},
    {2343, 2348, 831, -1}, {2517, 2517, 831, -1}, {2518, 2518, 831, -1}, {2350, 2350, 840, 16},
    {2351, 2351, 840, 16}, {2413, 2413, 840, 16}, {2417, 2417, 840, 16}, {2420, 2420, 840, 16},
    {2422, 2422, 840, 16}, {2424, 2424, 840, 16}, {2425, 2425, 840, 16}, {2600, 2604, 454, kKeep},
    {2606, 2606, 454, kKeep}, {2610, 2610, 454, kKeep}, {5026, 5026, -1, 50}, {5027, 5027, -1, 50},
    {5032, 5032, -1, 50}, {5033, 5033, -1, 50}, {5035, 5035, -1, 50}, {5036, 5036, -1, 50},
    {5038, 5038, -1, 50}, {5040, 5040, -1, 50}, {5043, 5043, -1, 50}
};

// Runs for GetSkillBeginEffect, kept apart because the same skill can differ between the two.
// Skill 445 gets effect 441 and its default state in kCastRuns, but effect -1 and state 23 here.
// Skill 28 has a row only in kCastRuns.
constexpr CastRun kBeginRuns[] = {
    {9, 27, 12, kKeep}, {30, 33, 12, kKeep}, {35, 35, 12, kKeep}, {54, 54, 12, kKeep},
    {65, 92, 12, kKeep}, {340, 342, 12, kKeep}, {400, 400, 12, kKeep}, {483, 483, 12, kKeep},
    {669, 669, 12, kKeep}, {694, 694, 12, kKeep}, {723, 723, 12, kKeep}, {769, 769, 12, kKeep},
    {770, 770, 12, kKeep}, {1006, 1006, 12, kKeep}, {2533, 2533, 12, kKeep}, {2534, 2534, 12, kKeep},
    {2536, 2536, 12, kKeep}, {2537, 2537, 12, kKeep}, {8222, 8222, 12, kKeep}, {5, 5, kKeep, 2},
    {7, 7, kKeep, 2}, {42, 42, kKeep, 2}, {46, 46, kKeep, 2}, {366, 366, kKeep, 2},
    {499, 499, kKeep, 2}, {1009, 1009, kKeep, 2}, {115, 125, kKeep, 5}, {688, 688, kKeep, 5},
    {2238, 2238, kKeep, 5}, {2239, 2239, kKeep, 5}, {2249, 2254, kKeep, 5}, {57, 57, 144, 2},
    {45, 45, 43, kKeep}, {306, 313, -1, 16}, {325, 325, -1, 16}, {327, 330, -1, 16},
    {395, 395, -1, 16}, {396, 396, -1, 16}, {488, 488, -1, 16}, {1011, 1011, -1, 16},
    {445, 445, -1, 23}, {447, 458, -1, 23}, {460, 460, -1, 23}, {461, 461, -1, 23},
    {494, 494, -1, 23}, {572, 575, -1, 23}, {523, 526, -1, 36}, {531, 531, -1, 36},
    {534, 534, -1, 36}, {539, 543, -1, 36}, {2494, 2497, 911, kKeep}
};

// The elemental casting circles: effect 12 becomes the circle of the element.
constexpr int32_t kElementCircle = 12;
// Indexed by element - 1, and the ids do not rise with the element: 2 gives 56 and 3 gives 55.
// Sorting the list would swap circles.
constexpr std::array<int32_t, 6> kElementEffects = {54, 56, 55, 57, 59, 58};  // elements 1 to 6

// Inclusive at both ends. It also serves as the range check for the element, not just for skill
// ids.
bool SkillIdIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// Without a matching run both references keep what they held, so the caller must set its defaults
// first.
void ApplyRuns(std::span<const CastRun> runs, int32_t skill, int32_t& effect, int32_t& state) {
    for (const CastRun& run : runs) {
        if (!SkillIdIn(skill, run.first, run.last)) continue;
        if (run.effect != kKeep) effect = run.effect;
        if (run.state != kKeep) state = run.state;
        return;
    }
}

// Resets the whole table to -1, so a skill without a run stays distinct from skill 0, whose hit
// value is a real 0. Where runs overlap the later one wins, the reverse of ApplyRuns.
void FillTable(std::vector<int32_t>& table, std::span<const SkillValueRun> runs) {
    table.assign(kSkillEffectTableSize, -1);
    for (const SkillValueRun& run : runs) {
        for (int32_t id = run.first; id <= run.last; ++id) table[static_cast<size_t>(id)] = run.value;
    }
}

// Song skills and the fourth-job spells play their own casting wave at the listener.
void PlayCastWave(const char* wave) {
    // Without a sound manager the wave is skipped, and the choice of effect and state goes on
    // unchanged.
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

}  // namespace

// The numbering is crossed: skillEffect2 takes the caster's effects and skillEffect1 the hit
// effects. Both tables are rebuilt from scratch, so a repeated call gives the same result.
void CClientData::InitSkillEffectTables() {
    FillTable(m_startupTables.skillEffect2, kUseEffects);
    FillTable(m_startupTables.skillEffect1, kHitEffects);
}

// The result -1 covers a script that does not describe the skill, a failed call and a script that
// itself answers -1. Both callers then fall back to the built-in choice, so a script cannot use -1
// to ask for no effect.
int32_t CClientData::GetScriptBeginEffect(int32_t skillId) {
    bool has = false;
    if (!CallDataScript(*this, "HaveSkillEffectInfo", "d>b", skillId, &has) || !has) return -1;
    int32_t effect = -1;
    return CallDataScript(*this, "GetBeginEffectID", "d>d", skillId, &effect) ? effect : -1;
}

// Each source overrides the one before: defaults, fixed states, then either the script's effect or
// the built-in choice. For skill 20 with element 3 and no script effect, the run {9, 28, 12,
// kKeep} gives effect 12 and keeps state 8, then the element turns 12 into 55.
void CClientData::GetSkillCastEffect(int32_t skillId, int32_t& effect, int32_t& state, int32_t element,
                                     int32_t casterJob) {
    effect = 16;
    state = 8;
    const int32_t script = GetScriptBeginEffect(skillId);
    // These states are set ahead of the script check, so they also hold when the script supplies
    // the effect.
    if (skillId == 3006 || skillId == 3009) state = 36;
    if (skillId == 3011 || SkillIdIn(skillId, 3013, 3018) || skillId == 3021 || skillId == 3026 || skillId == 3027 ||
        skillId == 3029)
        state = 37;
    // Leaving here skips the tables, the waves and the element swap, so a script effect of 12
    // stays 12 whatever the element.
    if (script != -1) {
        effect = script;
        return;
    }
    switch (skillId) {
        // Jobs up to 4015 get 328, and 4016 and above get 510. The state stays 8.
        case 271: effect = casterJob < 4016 ? 328 : 510; break;
        case 2222:
        case 2223:
        case 2224:
        case 2229:
            // Only the exact value 1 selects 1430. The wave is played as part of the choice, so
            // every call that gets here sounds it again.
            effect = m_minimalEffects == 1 ? 1430 : 1260;
            state = 7;
            PlayCastWave("effect\\EF_BeginSpell.wav");
            break;
        case 2352:
            effect = 840;
            state = 16;
            // The escapes fix the exact bytes of the file name, whatever encoding the source is
            // saved in. A hex escape swallows all hex digits that follow it, so a digit or a
            // letter from a to f must not be put directly after one.
            PlayCastWave("effect\\\xb4\xde\xba\xfb\xbc\xbc\xb7\xb9\xb3\xaa\xb5\xa5.wav");  // 달빛세레나데
            break;
        case 2419:
            effect = 840;
            state = 16;
            PlayCastWave("effect\\\xb3\xaa\xb6\xf4\xc0\xc7\xb3\xeb\xb7\xa1.wav");  // 나락의노래
            break;
        case 2431:
            effect = 843;
            state = 16;
            PlayCastWave("effect\\\xb7\xb9\xb6\xf3\xb5\xe5\xc0\xc7\xc0\xcc\xbd\xbd.wav");  // 레라드의이슬
            break;
        // Skills with a case of their own never reach the runs, so a row for 2222 or 2352 in
        // kCastRuns would have no effect.
        default: ApplyRuns(kCastRuns, skillId, effect, state); break;
    }
    // This has to follow the switch, because the 12 it looks for comes from the runs. An element
    // outside 1 to 6, such as 0, keeps the plain circle and never indexes the array.
    if (effect == kElementCircle && SkillIdIn(element, 1, 6)) effect = kElementEffects[static_cast<size_t>(element - 1)];
}

// Follows the same order as GetSkillCastEffect but starts from state 7, plays no wave and does not
// look at an element, so skill 20 without a script effect gives 12.
void CClientData::GetSkillBeginEffect(int32_t skillId, int32_t& effect, int32_t& state) {
    effect = 16;
    state = 7;
    const int32_t script = GetScriptBeginEffect(skillId);
    // The fixed states differ from those of GetSkillCastEffect: 3004 gets 9 here and stays at 8
    // there, and 3005 gets 36 only here.
    if (skillId == 3004) state = 9;
    if (SkillIdIn(skillId, 3005, 3007) || skillId == 3009 || skillId == 3020 || skillId == 3022 || skillId == 3023)
        state = 36;
    if (skillId == 3011 || SkillIdIn(skillId, 3013, 3018) || skillId == 3021 || skillId == 3026 || skillId == 3027 ||
        skillId == 3029)
        state = 37;
    // The script replaces the effect alone; the state keeps the value set above.
    if (script != -1) {
        effect = script;
        return;
    }
    ApplyRuns(kBeginRuns, skillId, effect, state);
}
