// The actor's identity (display job, base job, transformations) and its state
// machine: entering states, the per-frame rules, walking, the slide, fading.
#include <memory>

#include "actor/actor_fixture.h"
#include "actor/actormsgid.h"
#include "actor/corpse.h"
#include "actor/gameactor.h"
#include "effect/teveffect.h"
#include "gamemode/gametrace.h"
#include "resource/attr.h"

namespace {

// Exercises CGameActor by itself: how job, option bits and transformations choose the displayed
// body, and how an actor passes through walking, hits, channelling, fading and death. SetState
// decides whether a state may be entered and picks its base action; ProcessState then does the
// work of one frame by the clock and answers false when the actor is to leave the world. The tests
// set fields, move a clock they control and call ProcessState directly, so an actor that has
// answered false still exists afterwards. The world owns the actor that the fixture makes.
class TestActor : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
    int32_t GetAltMountFlag() override { return altMount; }
    int32_t altMount = 0;
};

// Shifts an unsigned 1, so bit 31 can be given too. Bits({12, 5}) is 4096 + 32 = 4128, and an
// empty list gives 0.
constexpr int32_t Bits(std::initializer_list<int> bits) {
    int32_t word = 0;
    for (int b : bits) word |= static_cast<int32_t>(1u << b);
    return word;
}

class GameActorTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        CClientData* data = InstanceCClientData();
        // Walks and paths are timed by the server clock, so it gets a fixed start, far enough from
        // zero for a test to go back 10000 ms.
        data->SetServerTime(500000);
        actor_ = static_cast<TestActor*>(world_.AddGameObject(std::make_unique<TestActor>()));
    }
    TestActor* actor_ = nullptr;
};

// The companion commands and hosts, appearance records, elemental balls and
// property aura live in a block the actor makes when one is first written:
// a question about them must not make it (every actor would carry one more
// allocation into each removal).
TEST_F(GameActorTest, RarePartsAreMadeOnlyWhenWritten) {
    EXPECT_EQ(actor_->GetAiHost(0), nullptr);
    EXPECT_FALSE(actor_->HasHomunAi());
    EXPECT_FALSE(actor_->HasMercAi());
    actor_->DropAiHost(1);
    EXPECT_EQ(actor_->GetAiCommand(2), nullptr);  // no such side
    EXPECT_EQ(actor_->GetTetraBall(0), 0);
    EXPECT_EQ(actor_->GetTetraBall(9), 0);
    EXPECT_EQ(actor_->GetPropertyAuraKind(), 0);
    // Looks at the pointer itself, as the getters above answer the same whether or not the block
    // exists.
    EXPECT_EQ(actor_->m_rareParts.get(), nullptr);

    // The first write makes the block. It fills the reserved command of side 1 alone; the plain
    // command of that side keeps its zero.
    actor_->SetAiReservedCommand(AI_COMMAND{1, 4, 5, 0, 0, 0}, 1);
    ASSERT_NE(actor_->m_rareParts.get(), nullptr);
    EXPECT_EQ(actor_->GetAiReservedCommand(1)->x, 4);
    EXPECT_EQ(actor_->GetAiCommand(1)->command, 0);
    // A host made now goes with the actor at the fixture's end.
    CMercenaryAI* host = actor_->MakeAiHost(0);
    ASSERT_NE(host, nullptr);
    // A second call returns the host already made instead of replacing it.
    EXPECT_EQ(actor_->MakeAiHost(0), host);
    EXPECT_EQ(actor_->GetAiHost(0), host);
    actor_->DropAiHost(0);
    EXPECT_EQ(actor_->GetAiHost(0), nullptr);
}

TEST_F(GameActorTest, DisplayJobsBaseJobsAndTransformations) {
    // The rows show which bit wins. For job 7, bit 5 gives 13, bits 12 and 5 together give 22, and
    // bit 16 gives 26 unless bit 15 is set as well, which brings back 7. Bit 15 also cancels the
    // costume of job 10, yet for 4241 it selects 4244. The alternative mount turns 4058 into 4086.
    struct Case {
        int32_t job, option, costume, altMount, display;
    } cases[] = {
        {4054, Bits({19, 23}), 0, 0, 4080}, {4054, Bits({23, 24}), 0, 0, 4088}, {7, Bits({12, 5}), 0, 0, 22},
        {7, Bits({5}), 0, 0, 13},           {7, Bits({16}), 0, 0, 26},          {7, Bits({16, 15}), 0, 0, 7},
        {10, 0, 1, 0, 30},                  {10, Bits({15}), 1, 0, 10},         {4241, Bits({15}), 0, 0, 4244},
        {4058, 0, 0, 1, 4086},              {4058, Bits({22}), 0, 0, 4058},     {4060, Bits({26}), 0, 0, 4095},
    };
    for (const Case& c : cases) {
        actor_->m_job = c.job;
        actor_->m_optionWord = c.option;
        actor_->m_specialCostume = c.costume;
        actor_->altMount = c.altMount;
        EXPECT_EQ(actor_->GetDisplayJob(), c.display) << c.job << " " << c.option;
    }
    // MapJobForOption sees just a job and an option word, and it does not agree with GetDisplayJob
    // everywhere: bit 15 turns 4241 into 4244 there but leaves it alone here, and bit 22 leaves
    // 4058 alone there but makes it 4086 here. One cannot stand in for the other.
    struct MapCase {
        int32_t job, option, mapped;
    } maps[] = {{4241, Bits({15}), 4241}, {4239, Bits({15}), 4239}, {4058, Bits({22}), 4086},
                {4054, Bits({23, 24}), 4088}, {7, Bits({12}), 7},     {4226, Bits({15}), 4238}};
    for (const MapCase& m : maps) EXPECT_EQ(CGameActor::MapJobForOption(m.job, m.option), m.mapped) << m.job;

    actor_->m_optionWord = 0;
    actor_->m_specialCostume = 0;
    actor_->altMount = 0;
    // SetJob stores a base job: the displayed forms 13, 4244 and 4094 go back to 7, 4241 and 4054,
    // while 4243 and 1002 stay as they are.
    for (auto [given, stored] : {std::pair{4243, 4243}, {4244, 4241}, {13, 7}, {4094, 4054}, {1002, 1002}}) {
        actor_->SetJob(given);
        EXPECT_EQ(actor_->GetJob(), stored) << given;
    }

    // An index outside the two sides 0 and 1 gives null. The two sets of records are separate:
    // writing side 1 of the second set leaves side 1 of the first at zero.
    EXPECT_EQ(actor_->GetAppearanceRecord(2), nullptr);
    EXPECT_EQ(actor_->GetAppearanceRecord2(-1), nullptr);
    uint8_t record[CGameActor::kAppearanceRecordSize] = {7};
    actor_->SetAppearanceRecord2(record, 1);
    EXPECT_EQ(actor_->GetAppearanceRecord2(1)[0], 7);
    EXPECT_EQ(actor_->GetAppearanceRecord(1)[0], 0);

    EXPECT_EQ(actor_->GetTransformId(), -1);
    actor_->SetTransformId(9, 0);
    EXPECT_EQ(actor_->GetTransformId(), 9);
    // The override outranks the id: the answer changes from 9 to 5.
    actor_->SetTransformOverride(5);
    EXPECT_EQ(actor_->GetTransformId(), 5);
    actor_->RaiseTransformLevel(3);
    // The level only goes up through this call, so 2 after 3 changes nothing.
    actor_->RaiseTransformLevel(2);
    EXPECT_EQ(actor_->m_transformLevel, 3);

    actor_->SetGuildInfo(44, 1);
    // A guild id of 0 does not overwrite a known one, so 44 stays.
    actor_->SetGuildInfo(0, 1);
    EXPECT_EQ(actor_->GetGuildId(), 44);
    actor_->SetSex(3);
    EXPECT_EQ(actor_->GetSex(), 1);
}

TEST_F(GameActorTest, HeightOffsetsFollowMountsAndBodies) {
    // The outfit changes the heights of some bodies, and not always upwards: 4008 goes from 0 to 6
    // and 4023 from -1 to 4, but 4218 sinks from -2 to -3. Job 1002 has the outfit set and ignores
    // it.
    struct Case {
        int32_t job, outfit;
        int32_t mount;
        float mountHeight;
        int32_t effectHeight;
    } cases[] = {
        {13, 0, 3, 6.0f, 0},   {4036, 0, 3, 4.0f, -20}, {4090, 0, 5, 6.0f, 0},  {4008, 0, 0, 0.0f, 0},
        {4008, 1, 0, 6.0f, 30}, {4023, 0, 0, -1.0f, -20}, {4023, 1, 0, 4.0f, 10}, {4218, 0, 0, -2.0f, -30},
        {4218, 1, 0, -3.0f, -40}, {1002, 1, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        actor_->m_job = c.job;
        actor_->SetOutfit(c.outfit);
        EXPECT_EQ(actor_->GetMountType(), c.mount) << c.job;
        EXPECT_EQ(actor_->GetMountHeightOffset(), c.mountHeight) << c.job;
        EXPECT_EQ(actor_->GetEffectHeightOffset(), c.effectHeight) << c.job;
    }
}

TEST_F(GameActorTest, AnActorStartsAsObjectKind4UntilItsAppearanceNamesOne) {
    // Only an actor whose appearance says player character (type byte 0) is
    // found by its character id; a new actor is of kind 4.
    auto made = std::make_unique<TestActor>();
    EXPECT_EQ(made->m_objectType, 4);
    made->m_serverId = 7101;
    made->m_gid = 9101;
    world_.AddActor(std::move(made));
    EXPECT_EQ(world_.GetPcByGID(9101), nullptr);

    auto pc = std::make_unique<TestActor>();
    // Apart from its ids this actor differs from the first in its kind alone, so the kind is what
    // lets GetPcByGID find it.
    pc->m_objectType = 0;
    pc->m_serverId = 7102;
    pc->m_gid = 9102;
    CGameActor* added = world_.AddActor(std::move(pc));
    EXPECT_EQ(world_.GetPcByGID(9102), added);
}

TEST_F(GameActorTest, EveryStateHasItsBaseAction) {
    // A full body has its own base action for many states and falls back to 0; a transformed one
    // has far fewer and falls back to 16. The unknown state -7 takes both fallbacks.
    struct Case {
        int32_t state, full, transformed;
    } cases[] = {
        {0, 0, 0},    {1, 8, 8},    {2, 80, 16},  {3, 64, 32},  {4, 48, 24},  {5, 24, 16},  {6, 0, 16},
        {7, 0, 16},   {8, 0, 16},   {9, 88, 16},  {10, 0, 16},  {11, 32, 16}, {12, 40, 16}, {13, 80, 16},
        {14, 0, 16},  {16, 96, 16}, {18, 88, 16}, {19, 40, 16}, {20, 24, 16}, {25, 24, 16}, {26, 40, 16},
        {29, 0, 16},  {31, 0, 16},  {32, 88, 16}, {41, 96, 16}, {43, 80, 16}, {44, 80, 16}, {46, 0, 16},
        {48, 96, 16}, {49, 88, 16}, {50, 40, 16}, {51, 40, 16}, {52, 0, 16},  {-7, 0, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(actor_->GetStateAction(c.state), c.full) << c.state;
        EXPECT_EQ(CGameActor::GetTransformStateAction(c.state), c.transformed) << c.state;
    }
    actor_->m_job = 4049;
    // The job can change the action too: state 26 gives 40 in the table but 88 for job 4049.
    EXPECT_EQ(actor_->GetStateAction(26), 88);

    actor_->SetState(2, 1);
    EXPECT_EQ(actor_->m_baseAction, 80);
    actor_->SetState(0, 1);
    // The base action is picked when a state is entered. With a transform id set, entering state 2
    // picks 16 from the short table, where it was 80 before.
    actor_->SetTransformId(3, 1);
    actor_->SetState(2, 1);
    EXPECT_EQ(actor_->m_baseAction, 16);
}

TEST_F(GameActorTest, EntryRulesRefuseAndRemember) {
    // State 49 does not stay as the state: the actor ends up in 7 and the action is noted in
    // m_override.
    actor_->SetState(49, 1);
    EXPECT_EQ(actor_->m_state, 7);
    EXPECT_TRUE(actor_->m_override.singleActive);
    EXPECT_EQ(actor_->m_override.lastStep, 7);

    actor_->m_override = ActionOverride{};
    actor_->SetState(6, 1);
    actor_->SetState(7, 1);  // refused while seated
    EXPECT_EQ(actor_->m_state, 6);
    // State 2 is allowed from the seat, and the seated state 6 is remembered in m_prevRestState.
    actor_->SetState(2, 1);
    EXPECT_EQ(actor_->m_state, 2);
    EXPECT_EQ(actor_->m_prevRestState, 6);

    actor_->SetState(33, 1);  // an emote override runs
    actor_->SetState(4, 1);
    EXPECT_EQ(actor_->m_state, 33);

    actor_->m_stateLock = 1;
    actor_->SetState(0, 1);
    EXPECT_EQ(actor_->m_state, 33);
    actor_->m_stateLock = 0;
    // A negative number is no state to enter, so the current one stays.
    actor_->SetState(-1, 1);
    EXPECT_EQ(actor_->m_state, 33);

    // Sitting down with the right effect: old ones go, two new ones come.
    actor_->LaunchEffect(446, C3dVector{}, 0.0f);
    actor_->LaunchEffect(446, C3dVector{}, 0.0f);
    // The override begun by state 33 would still be running and could turn the next state away as
    // it did with 4, so it is emptied first.
    actor_->m_override = ActionOverride{};
    actor_->SetState(19, 1);
    EXPECT_FALSE(actor_->HasEffect(446));
    EXPECT_TRUE(actor_->HasEffect(445));
    EXPECT_TRUE(actor_->HasEffect(411));

    actor_->SetState(3, 1);
    actor_->SetState(0, 1);  // the dead stay dead
    EXPECT_EQ(actor_->m_state, 3);
    EXPECT_EQ(actor_->m_isLying, 1);
}

TEST_F(GameActorTest, AWalkerReachesTheLastCellAtItsArrivalAndStands) {
    actor_->m_pos = {10.0f, 0.0f, 20.0f};
    const uint32_t s = ServerNow();
    actor_->m_lastUpdateServerTime = s;
    // The arrival times set the pace: 0, 150 and 300 ms from s. The actor starts at x = 10 and the
    // cells lie at x = 0, so after 100 ms it must be somewhere between the two.
    actor_->m_path.cells = {{0, 0, 0, s}, {1, 0, 0, s + 150}, {2, 0, 0, s + 300}};
    actor_->SetState(1, 1);
    ASSERT_EQ(actor_->m_state, 1);
    actor_->m_slideFlag = 1;
    const float facing = actor_->m_dirAngle = 33.0f;
    clock_.Advance(100);
    EXPECT_TRUE(actor_->ProcessState());
    EXPECT_EQ(actor_->m_dirAngle, facing);  // sliding keeps the facing
    EXPECT_LT(actor_->m_pos.x, 10.0f);
    EXPECT_GT(actor_->m_pos.x, 0.0f);
    actor_->m_slideFlag = 0;
    g_traceRetryTime = 77;
    g_traceMissTime = 88;
    // 100 + 200 = 300 ms is exactly the arrival time of the last cell, so this frame must already
    // end the walk and not the one after it.
    clock_.Advance(200);
    EXPECT_TRUE(actor_->ProcessState());
    EXPECT_EQ(actor_->m_state, 0);
    // The follow logic starts afresh from the end of a walk.
    EXPECT_EQ(g_traceRetryTime, 0u);
    EXPECT_EQ(g_traceMissTime, 0u);
    EXPECT_EQ(actor_->m_pathStep, -1);
    EXPECT_GT(actor_->m_distanceWalked, 0.0f);
    // Without an attribute map every cell lies at the world's origin.
    EXPECT_EQ(actor_->m_pos.x, 0.0f);
    EXPECT_EQ(actor_->m_pos.z, 0.0f);

    // An empty path leaves a walker where it is.
    actor_->m_path.cells.clear();
    actor_->SetState(1, 1);
    actor_->m_pos = {4.0f, 0.0f, 4.0f};
    clock_.Advance(50);
    EXPECT_TRUE(actor_->ProcessState());
    EXPECT_EQ(actor_->m_pos.x, 4.0f);
    EXPECT_EQ(actor_->m_state, 1);
}

TEST_F(GameActorTest, APathAlreadyOverIsAskedAgainFromNowAtTenThirteenthsOfTheSpeed) {
    C3dAttr attr;
    attr.width = 10;
    attr.height = 10;
    attr.cells.assign(100, CAttrCell{});
    world_.m_attr = &attr;
    // The time from the second to the third cell. A path with fewer than three cells gives 0, so a
    // short result fails the comparison instead of reading past the end.
    const auto stepTime = [this] {
        const auto& cells = actor_->m_path.cells;
        return cells.size() < 3 ? 0u : cells[2].arrivalTime - cells[1].arrivalTime;
    };
    // A path that starts now keeps its speed.
    actor_->m_pathStartTime = ServerNow();
    ASSERT_TRUE(actor_->FindPath(1, 1, 8, 8, 4, 1, 150));
    EXPECT_EQ(stepTime(), 150u);
    // One that would have ended before now starts now, faster: 150 becomes 115.
    actor_->m_pathStartTime = ServerNow() - 10000;
    ASSERT_TRUE(actor_->FindPath(1, 1, 8, 8, 4, 1, 150));
    EXPECT_EQ(actor_->m_pathStartTime, ServerNow());
    EXPECT_EQ(actor_->m_path.cells.front().arrivalTime, ServerNow());
    // 150 * 10 / 13 is 115.4, kept as 115. The start of ten seconds ago is replaced by the
    // present, so the first cell is due now.
    EXPECT_EQ(stepTime(), 115u);
    // No way there: false.
    attr.cells[4 + 1 * 10].type = 1;
    // Index 4 + 1 * 10 is the cell at x = 4, y = 1 in rows of ten, the pair passed as the fifth
    // and sixth arguments; with type 1 it is closed.
    EXPECT_FALSE(actor_->FindPath(1, 1, 8, 8, 4, 1, 150));
    // attr is a local variable, so the world must drop its address before the test returns.
    world_.m_attr = nullptr;
}

TEST_F(GameActorTest, AChannellingActorFacesItsTargetOnEveryThirtyFourthTick) {
    CGameActor* target = world_.AddActor(std::make_unique<TestActor>());
    target->m_serverId = 4242;
    target->m_pos = {10.0f, 0.0f, 0.0f};
    actor_->m_pos = {0.0f, 0.0f, 0.0f};
    actor_->m_attackTargetId = 4242;
    actor_->SetState(8, 1);
    ASSERT_EQ(actor_->m_state, 8);
    // Ticks of 24 ms from the state's start: 0 and 34 turn, 1 and 33 do not.
    struct Case {
        uint32_t atMs;
        bool turns;
    } cases[] = {{0, true}, {24, false}, {33 * 24, false}, {34 * 24, true}, {34 * 24 + 23, true}, {35 * 24, false}};
    // Ticks are whole: 34 * 24 = 816 up to 839 ms all belong to tick 34, so 816 + 23 still turns
    // the actor, while 35 * 24 = 840 does not.
    const uint32_t start = actor_->m_motionStartTime;
    for (const Case& c : cases) {
        // The difference is unsigned, so the cases must go forward in time; an earlier one would
        // wrap round to a huge step.
        clock_.Advance(start + c.atMs - platform::timeGetTime());
        // 123 is a mark that a turn towards the target overwrites. It is set again for each case,
        // or one turn would count for the cases after it.
        actor_->m_dirAngle = 123.0f;
        actor_->ProcessState();
        EXPECT_EQ(actor_->m_dirAngle != 123.0f, c.turns) << c.atMs;
    }
}

TEST_F(GameActorTest, TheHitSlideTakesTwoHundredMilliseconds) {
    actor_->m_pos = {0.0f, 0.0f, 0.0f};
    actor_->m_hitPointX = 10.0f;
    actor_->m_hitPointZ = 0.0f;
    // The first frame measures its time from here, so it covers just the 50 ms of the first
    // Advance.
    actor_->m_lastUpdateTime = platform::timeGetTime();
    actor_->SetState(4, 1);
    ASSERT_EQ(actor_->m_state, 4);
    // Each frame covers its share of what is left of the way in what is left
    // of the 200 ms.
    clock_.Advance(50);
    // 150 ms are left after this frame, and it covers 50 / 150 of the 10 units: 3.33. In the next
    // one 100 ms are left, so it covers 50 / 100 of the remaining 6.67, another 3.33, and reaches
    // 6.67.
    actor_->ProcessState();
    EXPECT_NEAR(actor_->m_pos.x, 10.0f / 3.0f, 1e-4f);
    clock_.Advance(50);
    actor_->ProcessState();
    EXPECT_NEAR(actor_->m_pos.x, 20.0f / 3.0f, 1e-4f);
    const float reached = actor_->m_pos.x;
    clock_.Advance(150);
    actor_->ProcessState();
    EXPECT_EQ(actor_->m_pos.x, reached);  // the slide is over
    // The end of the motion puts the actor on the hit point itself, making up the 3.33 units still
    // open, and returns it to state 0.
    actor_->m_motionFinished = 1;
    actor_->ProcessState();
    EXPECT_EQ(actor_->m_pos.x, 10.0f);
    EXPECT_EQ(actor_->m_state, 0);
}

TEST_F(GameActorTest, FadingAndDeadMonstersLeaveTheWorld) {
    const uint32_t now = platform::timeGetTime();
    // The alpha is half the milliseconds left, capped at 255: 100 gives 50, 511 gives 255, and 600
    // would give 300. With 0 left the actor is invisible but still answers true.
    struct Case {
        uint32_t left;
        int alpha;
    } cases[] = {{100, 50}, {600, 255}, {511, 255}, {0, 0}};
    for (const Case& c : cases) {
        actor_->m_fadeOutEndTime = now + c.left;
        EXPECT_TRUE(actor_->ProcessState());
        EXPECT_EQ(actor_->GetAlpha(), c.alpha) << c.left;
    }
    // One millisecond past the end is the first moment at which the actor has to go.
    actor_->m_fadeOutEndTime = now - 1;
    EXPECT_FALSE(actor_->UpdateFadeOut());
    EXPECT_FALSE(actor_->ProcessState());
    // Zero means that no fade is running, so the death below is judged by its own rules.
    actor_->m_fadeOutEndTime = 0;

    actor_->m_job = 1002;  // a monster
    actor_->m_monsterJob = 1002;
    actor_->SetState(3, 1);
    actor_->m_motionFinished = 1;
    // Hits still waiting in the list keep a dead monster in the world even though its motion has
    // finished. Once the list is empty, the next frame leaves a corpse and answers false.
    actor_->m_hitList.Append(HitRecord{});
    actor_->m_hitList.Append(HitRecord{});
    EXPECT_TRUE(actor_->ProcessState());
    actor_->m_hitList.Clear();
    EXPECT_FALSE(actor_->ProcessState());
    // Its corpse stays in the dying pose.
    const CCorpse* corpse = nullptr;
    for (const auto& object : world_.m_gameObjectList)
        if (auto* found = dynamic_cast<const CCorpse*>(object.get())) corpse = found;
    ASSERT_NE(corpse, nullptr);
    // 64 is the base action that state 3 has for a full body.
    EXPECT_EQ(corpse->m_baseAction, 64);
    EXPECT_EQ(corpse->m_monsterJob, 1002);
    // A dead player character stays lying.
    actor_->m_job = 4;
    // m_monsterJob is still 1002 here, so it is m_job that makes the actor stay.
    EXPECT_TRUE(actor_->ProcessState());
}


TEST_F(GameActorTest, StatusWordsArriveByMessageAndOtherNumbersReachTheCarrier) {
    // Four words in a fixed order: body state, option word, health state, pick group. The message
    // carries the address of the array, not a copy.
    const int32_t record[4] = {2, 0x40, 8, 5};
    actor_->SendMsg(nullptr, ACTOR_MSG_SET_STATUS_WORDS, reinterpret_cast<intptr_t>(record));
    EXPECT_EQ(actor_->m_bodyState, 2);
    EXPECT_EQ(actor_->m_optionWord, 0x40);
    EXPECT_EQ(actor_->m_healthState, 8);
    EXPECT_EQ(actor_->m_pickGroup, 5);
    actor_->SendMsg(nullptr, ACTOR_MSG_SET_STATUS_WORDS, 0);  // a null record changes nothing
    EXPECT_EQ(actor_->m_optionWord, 0x40);
    // Cloaked: effects stay hidden unless it is the player's own character.
    EXPECT_FALSE(actor_->EffectDisplayGate());
    // With 0x40 in the option word the gate is closed; with 0x1 in its place it opens.
    actor_->m_optionWord = 0x1;
    EXPECT_TRUE(actor_->EffectDisplayGate());

    // The actor's own SendMsg has to pass the carrier's message numbers on, or the removal and the
    // query below would have no effect.
    for (int32_t id : {40, 40, 40}) actor_->LaunchEffect(id, C3dVector{}, 0.0f);
    actor_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, 40);
    EXPECT_EQ(actor_->GetAttachedEffects().size(), 2u);  // exactly one copy went
    int32_t query = 40;
    actor_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_QUERY, reinterpret_cast<intptr_t>(&query));
    EXPECT_EQ(query, -1);
    actor_->SendMsg(nullptr, 160);  // unknown: ignored
    actor_->SendMsg(nullptr, -5);
}

}  // namespace
