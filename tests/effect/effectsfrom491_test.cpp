// The step of the classic effects from id 491: every id up to 1664 has
// exactly one kind of step or none, the rows that only call routines call
// them in order with their constants and counts, the ids without a case
// only count their frames, and the rows' routines run on the handler bench.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "effect/effectprim.h"
#include "effect/effectsteps.h"
#include "effect/effectsteps_from491.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "support/media_writer.h"

namespace effecttest {
namespace {

using SR = EffectRoutine;

// One call as a row makes it: routine, text ("-" for none), arguments.
struct Made {
    SR routine;
    // A null text is recorded as "-" and an empty one stays "", so the two remain distinct: the
    // calls of row 803 carry an empty text, those of row 515 none.
    std::string text;
    int32_t a0, a1, a2;
    // Compares the routine, the text by content and all three arguments, which lets whole call
    // lists be compared with one ==.
    bool operator==(const Made&) const = default;
};

// Lists the calls of a row without running any routine, with repeat counts already expanded: id
// 515 gives 80 equal entries. An id without a row gives an empty list, so a comparison of two
// lists alone doesn't prove that either row exists.
std::vector<Made> CallsOf(int32_t id, bool reduced = false) {
    std::vector<Made> made;
    const RoutineRow* row = FindRoutineRowFrom491(id);
    if (!row) return made;
    ForEachRoutineCall(*row, reduced, [&](const RoutineInvocation& call) {
        made.push_back({call.routine, call.text ? call.text : "-", call.args[0], call.args[1], call.args[2]});
    });
    return made;
}

// Repeats the round as a whole, so A, B twice becomes A, B, A, B and not A, A, B, B. The order
// matters because the lists are compared element by element.
std::vector<Made> Repeat(const std::vector<Made>& round, int times) {
    std::vector<Made> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), round.begin(), round.end());
    return out;
}

TEST(EffectsFrom491Table, EveryIdUpToTheLastHasOneKindOfStepOrNone) {
    for (int32_t id = kLastSwitchedEffectId + 1; id <= kLastSwitchedEffectIdFrom491; ++id) {
        const bool routines = FindRoutineRowFrom491(id) != nullptr;
        const bool inSwitch = FindAroundStep(id) != nullptr || FindDrawModeStep(id) != nullptr;
        // For two bools, not equal means exactly one is true: an id is either reported as having
        // no case or found in a row or the switch. An id that is both, or neither, fails.
        EXPECT_NE(HasNoCaseFrom491(id), routines || inSwitch) << id;
        // A routine row would hide a step written in the switch.
        EXPECT_FALSE(routines && inSwitch) << id;
    }
    for (int32_t id : {1665, 5000, 60000}) {
        EXPECT_TRUE(HasNoCaseFrom491(id)) << id;
        EXPECT_EQ(FindRoutineRowFrom491(id), nullptr) << id;
    }
    // The lookup must also hold below its range: 490 belongs to the earlier steps, and a negative
    // id finds no row.
    EXPECT_EQ(FindRoutineRowFrom491(490), nullptr);
    EXPECT_EQ(FindRoutineRowFrom491(-1), nullptr);
}

TEST(EffectsFrom491Table, OnlyTheListedIdsEndOnAFalseAnswer) {
    std::set<int32_t> routineRowsEnding;
    for (int32_t id = kLastSwitchedEffectId + 1; id <= kLastSwitchedEffectIdFrom491; ++id) {
        if (const AroundStep* step = FindAroundStep(id)) {
            // A step written in the switch carries its own flag, and the list of ids holds the
            // same fact a second time. Both must change together.
            EXPECT_EQ(step->falseEnds, EndsOnFalseFrom491(id)) << id;
        }
        // Routine rows are collected here, and the exact set is checked after the loop, so an id
        // added to the list by mistake fails as surely as one dropped from it.
        if (FindRoutineRowFrom491(id) && EndsOnFalseFrom491(id)) routineRowsEnding.insert(id);
        if (EndsOnFalseFrom491(id)) {
            // Without a case there is no routine to answer false, so such an id has no place in
            // the list.
            EXPECT_FALSE(HasNoCaseFrom491(id)) << id;
        }
    }
    EXPECT_EQ(routineRowsEnding, (std::set<int32_t>{756, 795}));
    EXPECT_FALSE(EndsOnFalseFrom491(926));  // restarts its animation instead
    EXPECT_FALSE(EndsOnFalseFrom491(883));  // its glass wall's answer is ignored
}

TEST(EffectsFrom491Table, RowsCallTheirRoutinesInOrderWithTheirConstantsAndCounts) {
    // "유저인터페이스\item\레드슬림포션.bmp" (the red slim potion).
    const std::string redPotion =
        "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb7\xb9\xb5\xe5\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp";
    std::vector<Made> mpa;
    // Ten calls with 2, 4, up to 20, appended after the two calls of row651, which makes twelve in
    // all.
    for (int k = 2; k <= 20; k += 2) mpa.push_back({SR::ProcessEffect651, "effect\\mpa3.tga", k, 0, 0});
    std::vector<Made> row651 = {{SR::ProcessEffect650Part2, "effect\\mjin2.tga", 2, 0, 0},
                                {SR::ProcessEffect650Part2, "effect\\mjin.tga", 3, 0, 0}};
    row651.insert(row651.end(), mpa.begin(), mpa.end());
    std::vector<Made> songs;
    // The first argument runs 1, 31, 61 up to 271, one step of 30 for each of the ten calls.
    for (int k = 0; k < 10; ++k) songs.push_back({SR::ProcessEffectGroup467, "", 30 * k + 1, 0, 0});
    std::vector<Made> layers;
    // One round is 11, 12, 13, 14; id 1115 plays it 40 times, which makes 160 calls.
    for (int k = 11; k <= 14; ++k) layers.push_back({SR::ProcessEffectGroup229, "-", k, 0, 0});
    // The parentheses ask for 30 copies of one call. The single ProcessEffect411 call has to come
    // after them, so the row makes 31 calls.
    std::vector<Made> glow(30, {SR::ProcessEffect411Part2, "effect\\whitelight.tga", 1, 0, 0});
    glow.push_back({SR::ProcessEffect411, "-", 1, 0, 0});

    struct Case {
        int32_t id;
        std::vector<Made> calls;
    } cases[] = {
        {497, {{SR::ProcessEffect365Part2, redPotion, 1, 0, 0}, {SR::ProcessEffect365, "effect\\bbbb.bmp", -16, 1, 0}}},
        {515, std::vector<Made>(80, {SR::ProcessEffectGroup229, "-", 3, 0, 0})},
        {1045, std::vector<Made>(30, {SR::ProcessEffectGroup229, "-", 5, 0, 0})},
        {1115, Repeat(layers, 40)},
        {738, {{SR::ProcessEffect228, "-", 13, 0, 0}}},
        {589, {{SR::ProcessEffectGroup570, "-", 13, 0, 0}}},
        {743, {{SR::ProcessEffectGroup570, "-", 50, 0, 0}}},
        {1610, {{SR::ProcessEffectGroup570, "-", 63, 0, 0}}},
        {921, {{SR::ProcessEffectGroup570, "-", 64, 0, 0}, {SR::ProcessEffectGroup570, "-", 65, 0, 0}}},
        {618, {{SR::ProcessEffect618, "-", 0, 0, 0},
               {SR::ProcessEffect366, "effect\\alpha_center.tga", 0, 2, 0},
               {SR::ProcessEffect366, "effect\\alpha_center.tga", 1, 2, 0}}},
        {651, row651},
        {703, {{SR::ProcessEffect703, "effect\\alpha_upper.tga", 0, 0, 0}, {SR::ProcessEffect202, "-", 4, 0, 0}}},
        {710, {{SR::ProcessEffectGroup348, "-", 0, 0, 0}, {SR::ProcessEffect202, "-", 5, 0, 0}}},
        {711, {{SR::ProcessEffect557, "-", 0, 10, 10}, {SR::ProcessEffect202, "-", 6, 0, 0},
               {SR::ProcessEffect202, "-", 6, 0, 0}}},
        {796, {{SR::ProcessEffect435, "effect\\storm2.tga", 10, 0, 0},
               {SR::ProcessEffect796, "effect\\white01.bmp", 0, 0, 0}}},
        {803, songs},
        {834, {{SR::ProcessEffect337, "-", 0, 0, 0}, {SR::ProcessEffect337, "-", 45, 0, 0}}},
        {836, Repeat({{SR::ProcessEffect836, "effect\\throw.bmp", 10, 0, 0},
                      {SR::ProcessEffect836, "effect\\throw.bmp", 11, 0, 0}}, 4)},
        {854, {{SR::ProcessEffect858, "effect\\line3.tga", 0, 0, 0},
               {SR::ProcessEffect858Part2, "effect\\melody_a.bmp", 0, 0, 0},
               {SR::ProcessEffect858Part2, "effect\\melody_b.bmp", 0, 0, 0}}},
        {878, {{SR::ProcessEffectGroup853, "-", 8, 0, 0}}},
        {888, {{SR::ProcessEffect888, "-", 0, 0, 0}, {SR::ProcessEffect888, "-", 0, 180, 0}}},
        {899, std::vector<Made>(6, {SR::ProcessEffect718, "effect\\ring_blue.tga", 12, 0, 0})},
        {1038, std::vector<Made>(50, {SR::ProcessEffect347, "effect\\white02.bmp", 1, 0, 0})},
        {1150, glow},
        {1204, {{SR::ProcessEffect551, "-", 99, 0, 0}}},
        {1409, Repeat({{SR::ProcessEffect1409, "-", 0, 0, 0}, {SR::ProcessEffect1409, "-", 1, 0, 0}}, 4)},
        {1569, {{SR::ProcessEffect856, "effect\\new_reverberation\\melody_a.bmp", 2, 0, 0},
                {SR::ProcessEffect1569, "-", 28, 0, 0}}},
        {744, {{SR::ProcessEffect120, "-", 0, 0, 0}}},
        {942, {{SR::ProcessEffect942, "-", 0, 0, 0}}},
    };
    for (Case& c : cases) {
        // Compares the full list, so an extra call, a missing one or a changed order fails just as
        // a wrong constant does.
        EXPECT_EQ(CallsOf(c.id), c.calls) << c.id;
    }
    // Ids that behave the same.
    for (const auto& [a, b] : {std::pair{919, 1610}, {772, 924}, {836, 904}, {715, 716}}) {
        // Two ids without rows would both give empty lists and pass as equal, so the list is first
        // required to hold something.
        EXPECT_FALSE(CallsOf(a).empty()) << a;
        EXPECT_EQ(CallsOf(a), CallsOf(b)) << a << " and " << b;
    }
}

TEST(EffectsFrom491Table, ReducedEffectsPickTheReducedTexturesOfTheRows) {
    const std::string full = "effect\\new_crossimpact\\new_crossimpact_line\\";
    const std::string reduced = "effect\\mineffect\\new_crossimpact\\new_crossimpact_line\\";
    for (const bool minimal : {false, true}) {
        // The reduced textures lie under the same path with one more folder, mineffect, right
        // after effect. Only the texts change with the setting; routines, arguments and counts
        // stay the same.
        const std::string& folder = minimal ? reduced : full;
        const std::vector<Made> round = {{SR::ProcessEffect836, folder + "line_pitch.tga", 10, 0, 0},
                                         {SR::ProcessEffect836, folder + "line_pitch.tga", 11, 0, 0},
                                         {SR::ProcessEffect836, folder + "line_red.tga", 10, 0, 0},
                                         {SR::ProcessEffect836, folder + "line_red.tga", 11, 0, 0}};
        // Four calls, pitch and red with 10 and 11 each, played twice: eight calls in either
        // setting.
        EXPECT_EQ(CallsOf(1568, minimal), Repeat(round, 2)) << minimal;
        const std::string notes = minimal ? "effect\\mineffect\\new_reverberation\\" : "effect\\new_reverberation\\";
        EXPECT_EQ(CallsOf(1594, minimal), (std::vector<Made>{{SR::ProcessEffect969, notes + "rev_note_01.tga", 3, 0, 0},
                                                            {SR::ProcessEffect969, notes + "rev_note_02.tga", 3, 0, 0}}))
            << minimal;
        // Only the first call of this row has a text; the second is recorded as "-" and is the
        // same in both settings.
        EXPECT_EQ(CallsOf(1569, minimal).front().text, notes + "melody_a.bmp") << minimal;
    }
    // Rows without a reduced texture keep theirs.
    EXPECT_EQ(CallsOf(796, true), CallsOf(796, false));
}

using EffectsFrom491Test = SkillBench;

TEST_F(EffectsFrom491Test, IdsWithoutACaseAnswerTrueAndEndAtTheirDuration) {
    for (const int32_t id : {511, 591, 1285, 1663, 1665, 5000}) {
        CTevEffect* effect = struck_->LaunchEffect(id, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr) << id;
        effect->SetDuration(4);
        // A duration of 4 is used up in exactly 4 passes, and ids beyond the last one with a step,
        // 1665 and 5000, behave the same.
        EXPECT_EQ(PassesUntilGone(effect, 50), 4) << id;
        EXPECT_EQ(PrimsInWorld(), 0u) << id;
    }
}

TEST_F(EffectsFrom491Test, ARoutineRowOfTheFalseEndsListEndsWhenItsRoutineAnswersFalse) {
    // Without its animation file the power swing's routine answers false on
    // the first frame: the effect ends there, its frame not advanced.
    CTevEffect* bare = struck_->LaunchEffect(795, C3dVector{}, 0.0f);
    ASSERT_NE(bare, nullptr);
    // OnProcess is called directly here, so its answer can be checked and the frame read
    // afterwards. This has to happen before the animation file is written below.
    EXPECT_FALSE(bare->OnProcess());
    EXPECT_EQ(bare->m_frame, 0);

    // With a five-frame animation it runs while the animation lasts, well
    // before its duration.
    WriteSparkStr("powerswing.str", 5);
    CTevEffect* swing = struck_->LaunchEffect(795, C3dVector{}, 0.0f);
    ASSERT_NE(swing, nullptr);
    // The duration is set far above the five frames, so that an end between 5 and 99 passes can
    // only come from the routine's false answer and not from the duration.
    swing->SetDuration(100);
    const int32_t passes = PassesUntilGone(swing, 100);
    EXPECT_GE(passes, 5);
    EXPECT_LT(passes, 100);
}

TEST_F(EffectsFrom491Test, RoutineRowsLaunchThroughTheRealRoutinesOnTheBench) {
    // The petals fifty times on the first frame, one primitive each.
    CTevEffect* petals = struck_->LaunchEffect(1038, C3dVector{}, 0.0f);
    ASSERT_NE(petals, nullptr);
    Pass();
    ASSERT_TRUE(InWorld(petals));
    // The table test lists 50 calls for id 1038; here the same row yields 50 primitives, so each
    // call launched one.
    EXPECT_EQ(Prims(*petals).size(), 50u);
    const size_t afterFirst = Prims(*petals).size();
    Pass();
    // The bound is not an equality because petals may end in the second pass; what must not happen
    // is a second round of launches.
    EXPECT_LE(Prims(*petals).size(), afterFirst);  // nothing more after the first frame

    // A potion: its picture and its splash, and the effect lives on.
    CTevEffect* potion = struck_->LaunchEffect(497, C3dVector{}, 0.0f);
    ASSERT_NE(potion, nullptr);
    Pass();
    ASSERT_TRUE(InWorld(potion));
    EXPECT_GE(Prims(*potion).size(), 1u);
    // Id 497 is not among the rows that end on a false answer, so it is brought to its end through
    // its duration.
    potion->SetDuration(0);
    PassesUntilGone(potion, 5);
    EXPECT_FALSE(InWorld(potion));

    // Routines still to come keep the row running to its duration.
    CTevEffect* clouds = struck_->LaunchEffect(1115, C3dVector{}, 0.0f);
    ASSERT_NE(clouds, nullptr);
    clouds->SetDuration(6);
    EXPECT_EQ(PassesUntilGone(clouds, 50), 6);
}

}  // namespace
}  // namespace effecttest
