// The classic effect object on the handler bench: launched by a packet's
// handler, launching primitives that the world updates and the view draws,
// its end by duration, owner, step or bad id; its set-up by id and the step
// table of the ids below 491.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect/effectdurations.h"
#include "effect/effectprim.h"
#include "effect/effectsteps.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "gamemode/actorappearlayouts.h"
#include "platform/messagebox.h"
#include "support/appearpacket.h"
#include "support/media_writer.h"

namespace effecttest {
namespace {

// Both ids are shared by several calls, so they must stay single constants. kCharacter goes into
// the appear packet, the state packet and RemoveActor, which have to name the same actor. kCarrier
// is the id of the monster that carries the tested effects, and the facing test counts upward from
// it.
constexpr uint32_t kCharacter = 110031;
constexpr uint32_t kCarrier = 440031;

// An effect whose own step (the slot of the ids from 491) launches a level
// square on its first frame, as the steps of the later ids do.
struct SquareLaunchingEffect : CTevEffect {
    // The id 900 given to Init is what brings control into this slot. Launching at frame 0 only
    // keeps the primitive list at one entry, which the test compares exactly. If no primitive
    // comes back the step still returns true, and the null m_lastPrim is then caught by the test's
    // assertion.
    bool ProcessIdsFrom491() override {
        if (m_frame == 0) {
            m_lastPrim = LaunchEffectPrim(26, 0.0f, 0.0f, 0.0f);
            if (!m_lastPrim) return true;
            m_lastPrim->m_size = 100.0f;  // two white additive quads a record
            PrimImage& image = m_lastPrim->m_images[0];
            image.active = 1;
            // This alpha comes back as the top byte of the queued colour: 0x5A over white gives
            // 0x5AFFFFFF, the value the draw check counts. The two must be changed together.
            image.alpha = 0x5A;
            image.reach = 6.0f;
            image.tilt = 90;
        }
        return true;
    }
};

class TevEffectTest : public EffectBench {
protected:
    // Only addresses are compared and the object is not read, so the question may be asked about
    // an effect or primitive that the world has already destroyed. The tests rely on this after an
    // end.
    bool InWorld(const void* object) const {
        const auto& list = mode_.m_world->m_gameObjectList;
        return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; });
    }
    void Pass() { mode_.m_world->ProcessActors(); }
    // The character is made by feeding an appear packet, not by constructing an actor, so it
    // enters through the same handler path as in play. The result is a lookup by id afterwards,
    // which callers check for null before use.
    CGameActor* AddCharacter() {
        ActorAppearFields fields;
        fields.objectType = 0;
        fields.actorId = kCharacter;
        fields.job = 0;
        // The cell is packed as two ten-bit numbers, high bits first. For (41, 42): 41 >> 2 is 10;
        // the low two bits of 41 give 1 << 6 = 64, joined with 42 >> 4 = 2 to make 66; the low
        // four bits of 42 give 10 << 4 = 160. The bytes are therefore 0x0A, 0x42, 0xA0, with the
        // last four bits left at zero.
        fields.position[0] = 41 >> 2;  // cell (41, 42), beside the player
        fields.position[1] = static_cast<uint8_t>((41 & 3) << 6 | (42 >> 4));
        fields.position[2] = static_cast<uint8_t>((42 & 15) << 4);
        Feed(testsupport::BuildAppearPacket(0x09FF, fields));
        return Actor(kCharacter);
    }
};

TEST_F(TevEffectTest, APacketsEffectLaunchesDrawsAndEndsWithItsDurationOrItsOwner) {
    CGameActor* pc = AddCharacter();
    ASSERT_NE(pc, nullptr);
    ByteWriter words;
    // The field order and widths are the packet's layout: a 16-bit header, the actor's id, then
    // three 32-bit words. The last word, 0x8, is the one non-zero state here, and effect 203 is
    // expected on the character after it.
    words.U16(0x028A).U32(kCharacter).U32(0).I32(0).U32(0x8);
    Feed(words.Take());
    CTevEffect* effect = pc->FindEffect(203);
    ASSERT_NE(effect, nullptr) << "the state word's effect";
    ASSERT_TRUE(InWorld(effect));
    EXPECT_EQ(effect->GetDuration(), GetEffectDuration(203));

    // A step that launches a primitive: it is updated later in the same pass
    // and drawn by the view's pass.
    auto owned = std::make_unique<SquareLaunchingEffect>();
    // Init comes before the object is handed over, because the move leaves `owned` empty. From
    // then on the world owns the effect and `launcher` only borrows it. This way round also
    // bypasses the character's LaunchEffect, which is why the character does not know of this
    // effect.
    owned->Init(pc, 900, C3dVector{});
    auto* launcher = static_cast<SquareLaunchingEffect*>(mode_.m_world->AddGameObject(std::move(owned)));
    // One pass has to do two things in order: the launcher's frame 0 appends the square to the end
    // of the object list, and the same pass then reaches it there. The counter of 1 and the check
    // of the list's last entry below hold only with that order.
    Pass();
    ASSERT_NE(launcher->m_lastPrim, nullptr);
    CEffectPrim* square = launcher->m_lastPrim;
    EXPECT_EQ(square->m_frameCounter, 1) << "its first update came in the launching pass";
    EXPECT_EQ(mode_.m_world->m_gameObjectList.back().get(), square);
    EXPECT_EQ(launcher->GetPrimList(), std::list<CEffectPrim*>{square});
    DrawPass();
    EXPECT_EQ(QueuedWithColour(0x5AFFFFFFu), 4u) << "two additive quads of two triangles";
    EndFrame();
    // The test's own effect is on no list of the character: it lets go here.
    launcher->SendMsg(nullptr, CTevEffect::MSG_OWNER_GONE);

    // The state word's effect runs its duration, counting the passes.
    CEffectPrim* spark = effect->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    // The life is far longer than the test runs, so when the spark is later gone from the world it
    // cannot have expired by itself. Only the end of its effect explains it.
    spark->m_lifeFrames = 100000;
    // Nine passes run here. With the launching pass above, which also stepped this effect, that
    // makes the ten frames expected next. Another pass added earlier in the test would shift this
    // number and the bound on `left` below.
    for (int32_t pass = 1; pass < 10; ++pass) Pass();
    EXPECT_EQ(effect->m_frame, 10);

    // The character leaves: its effect ends long before its duration, and
    // its primitive goes with it.
    ASSERT_TRUE(mode_.m_world->RemoveActor(kCharacter));
    int32_t left = 0;
    // The limit of 200 keeps a failure from hanging the test: if the effect stayed, the loop would
    // stop and the checks below would report it.
    while (InWorld(effect) && left < 200) {
        Pass();
        ++left;
    }
    // Ten frames were already used, so an effect running to its natural end would still need its
    // duration minus 10 passes. Fewer than that shows that the owner's leaving ended it.
    EXPECT_LT(left, GetEffectDuration(203) - 10);
    EXPECT_FALSE(InWorld(spark));
    // The launcher was told earlier that its owner is gone, and this shows that the message alone
    // ends an effect. It had to be sent before the character was removed, as the character would
    // not have told an effect it does not list.
    EXPECT_FALSE(InWorld(launcher));
    EXPECT_FALSE(InWorld(square)) << "told by its effect's end";

    // An effect of the player lasts exactly its duration.
    CTevEffect* timed = mode_.m_world->m_player->LaunchEffect(203, C3dVector{}, 0.0f);
    ASSERT_NE(timed, nullptr);
    // The set duration replaces the one looked up by id. With 7, the seventh pass is both the last
    // step and the pass that takes the effect out of the world, so the loop counts 7 and not 8.
    timed->SetDuration(7);
    int32_t passes = 0;
    while (InWorld(timed) && passes < 100) {
        Pass();
        ++passes;
    }
    EXPECT_EQ(passes, 7);
}

TEST_F(TevEffectTest, EffectsAndPrimitivesLetEachOtherGo) {
    CGameActor* carrier = AddMonster(kCarrier, PlayerPos());
    // Id 105 suits this test because its step is of the kind Nothing: it launches no primitive of
    // its own. The effect's list therefore holds just what the test puts there, and can be
    // compared whole.
    CTevEffect* effect = carrier->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);

    // A primitive that ends leaves the effect's list (message 25).
    CEffectPrim* brief = effect->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    CEffectPrim* lasting = effect->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    // A life of 0 ends the first primitive in the very next pass, while 1000 carries the second
    // through it. Pointing m_lastPrim at the short one sets up the case where the remembered
    // primitive is the one that goes.
    brief->m_lifeFrames = 0;
    lasting->m_lifeFrames = 1000;
    effect->m_lastPrim = brief;
    Pass();
    EXPECT_EQ(effect->GetPrimList(), std::list<CEffectPrim*>{lasting});
    EXPECT_EQ(effect->m_lastPrim, nullptr) << "a later message cannot reach a gone primitive";
    // m_lastPrim is null at this point, so the message has no primitive to go to and must simply
    // be survived. The variant of 0 checked on the other primitive below also shows that the 9 was
    // not passed to it instead.
    effect->SendMsg(nullptr, CTevEffect::MSG_FORWARD, 736, 9);

    // Message 143 sets the last primitive's variant for the orb ids only.
    effect->m_lastPrim = lasting;
    // Two sends with the same value 5 differ only in the id: 700 must leave the variant at 0, and
    // 737 must set it to 5. The order matters, since the first check could not tell anything once
    // the variant is 5.
    effect->SendMsg(nullptr, CTevEffect::MSG_FORWARD, 700, 5);
    EXPECT_EQ(lasting->m_variant, 0);
    effect->SendMsg(nullptr, CTevEffect::MSG_FORWARD, 737, 5);
    EXPECT_EQ(lasting->m_variant, 5);

    // Message 25 with a first argument lets every primitive go.
    effect->SendMsg(nullptr, CTevEffect::MSG_PRIM_GONE, 1);
    // The link has two ends, the effect's list and the primitive's m_owner, and both must be
    // cleared. A pointer left on either side would outlive the object it names. The primitive
    // itself stays alive in the world, so it can still be read here.
    EXPECT_TRUE(effect->GetPrimList().empty());
    EXPECT_EQ(lasting->m_owner, nullptr);

    // A destroyed effect tells its primitives first, then its owner.
    auto loose = std::make_unique<CTevEffect>();
    loose->Init(carrier, 105, C3dVector{});
    CEffectPrim* left = loose->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    loose.reset();
    EXPECT_EQ(left->m_owner, nullptr);

    // Durations 0 and 1 give one step; a false-ends step ends at frame 0.
    struct Case {
        // A duration of -1 means that the test leaves the effect's own duration in place. Ids 161
        // and 184 have 0 by the duration table, 105 is set to 1 by hand, and 52 is the one whose
        // step ends the effect by returning false.
        int32_t id, duration;
    } cases[] = {{161, -1}, {184, -1}, {105, 1}, {52, -1}};
    for (const Case& c : cases) {
        CTevEffect* e = carrier->LaunchEffect(c.id, C3dVector{}, 0.0f);
        ASSERT_NE(e, nullptr) << c.id;
        if (c.duration >= 0) e->SetDuration(c.duration);
        // OnProcess is called directly, without a world pass, so exactly one step is run and the
        // effect stays readable afterwards. An end by duration has counted its frame, giving 1,
        // whereas an end by the step's false result leaves the counter at 0.
        EXPECT_FALSE(e->OnProcess()) << c.id;
        EXPECT_EQ(e->m_frame, c.id == 52 ? 0 : 1) << c.id;
    }

    // An owner that lets go ends the effect at its next frame, without a step.
    CTevEffect* released = carrier->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_TRUE(released->OnProcess());
    released->SendMsg(carrier, CTevEffect::MSG_OWNER_GONE);
    EXPECT_FALSE(released->OnProcess());
    // The counter still stands at 1, from the one step before the message. The ending call
    // returned early, so it neither ran the step nor counted a frame.
    EXPECT_EQ(released->m_frame, 1);

    effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 70);
    // The level is held to a ceiling: 70 is sent and 50 is kept.
    EXPECT_EQ(effect->m_level, 50);
    CTevEffect* spin = carrier->LaunchEffect(837, C3dVector{}, 0.0f);
    ASSERT_NE(spin, nullptr);
    spin->SetDuration(5);
    // Id 837 does not take the number it is asked for: 5 is set and 60 is read back. Other ids in
    // these tests do keep a small value, such as the 7 set on effect 203.
    EXPECT_EQ(spin->GetDuration(), 60);
}

TEST_F(TevEffectTest, EveryLaunchOfABadIdIsReportedAndEndIdsWithoutAStepOnlyCount) {
    CGameActor* carrier = AddMonster(kCarrier, PlayerPos());
    // The recorder must exist before the first launch, so that it catches the message whether
    // launching or processing raises it.
    platform::RecordingMessageBoxes boxes;
    std::vector<CTevEffect*> bad;
    // Id 19 is launched twice on purpose. Each launch must give its own message, so a report that
    // remembered ids already seen would fail the comparison of texts.
    for (int32_t id : {19, 243, 19}) bad.push_back(carrier->LaunchEffect(id, C3dVector{}, 0.0f));
    // The effect with id -1 is set up directly and stays owned by this test. `bad` only borrows
    // the pointer, so `negative` must live until the loop over `bad` is done.
    auto negative = std::make_unique<CTevEffect>();
    negative->Init(carrier, -1, C3dVector{});
    bad.push_back(negative.get());
    for (CTevEffect* e : bad) {
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->OnProcess()) << e->GetEffectId();
        EXPECT_EQ(e->m_frame, 0);
    }
    std::vector<std::string> texts;
    for (const platform::MessageBoxRecord& box : boxes.Boxes()) texts.push_back(box.text);
    // The whole vector is compared, so the order and the number of messages are checked along with
    // their wording. One message too many fails as surely as one missing.
    EXPECT_EQ(texts, (std::vector<std::string>{"Invalid Effect Id 19", "Invalid Effect Id 243", "Invalid Effect Id 19",
                                               "Invalid Effect Id -1"}));

    // The ids come from different kinds of step: some do nothing, 375 is a draw mode, 34 is made
    // in place, 221 and 300 are around routines, and 1500 lies beyond the step table. With a
    // duration of 3 they all behave alike: two calls return true, and the third counts its frame
    // and returns false.
    for (int32_t id : {357, 105, 198, 443, 489, 490, 375, 34, 221, 300, 1500}) {
        CTevEffect* e = carrier->LaunchEffect(id, C3dVector{}, 0.0f);
        ASSERT_NE(e, nullptr) << id;
        e->SetDuration(3);
        EXPECT_TRUE(e->OnProcess()) << id;
        EXPECT_TRUE(e->OnProcess()) << id;
        EXPECT_FALSE(e->OnProcess()) << id;
        EXPECT_EQ(e->m_frame, 3) << id;
    }
}

TEST_F(TevEffectTest, TheFacingAngleIsTheWholeOfTheDifferenceFromHalfATurn) {
    // Effect 0's ring takes the facing angle: 180 minus the owner's heading,
    // made whole after the subtraction, plus 360 below zero.
    struct Case {
        float heading;
        float facing;
    };
    // The id is raised before each use, so every case gets a new monster, starting at kCarrier +
    // 1. No heading or effect is carried over from the case before.
    uint32_t next = kCarrier;
    // The fractions fix the order of the sums. 180 - 10.5 = 169.5 becomes 169; cutting the heading
    // first would give 170. 180 - 190.5 = -10.5 is cut towards zero to -10 and then becomes 350;
    // rounding down, or adding 360 before the cut, would give 349. 179.75 leaves 0.25, which
    // becomes 0 and gets no 360.
    for (const Case c : {Case{0.0f, 180.0f}, Case{10.5f, 169.0f}, Case{179.75f, 0.0f}, Case{190.5f, 350.0f},
                         Case{200.0f, 340.0f}}) {
        CGameActor* carrier = AddMonster(++next, PlayerPos());
        ASSERT_NE(carrier, nullptr);
        // The heading is set before the launch and the first step, so it is in place whichever of
        // the two reads it.
        carrier->m_dirAngle = c.heading;
        CTevEffect* effect = carrier->LaunchEffect(0, C3dVector{}, 0.0f);
        ASSERT_NE(effect, nullptr);
        ASSERT_TRUE(effect->OnProcess());
        ASSERT_FALSE(effect->GetPrimList().empty()) << c.heading;
        // Exact comparison of floats is sound here because each expected angle is a whole number
        // that a float holds exactly.
        EXPECT_EQ(effect->GetPrimList().front()->m_angle, c.facing) << c.heading;
    }
}

TEST_F(TevEffectTest, EveryIdBelow491HasItsStepWithTheRoutinesConstantsAndCounts) {
    using K = EffectStepKind;
    using R = EffectRoutine;
    for (int32_t id = 0; id <= kLastSwitchedEffectId; ++id) {
        const EffectStep* step = FindEffectStep(id);
        ASSERT_NE(step, nullptr) << id;
        EXPECT_EQ(step->id, id);
        // The two fields must agree in both directions: a step of the kind Routine names a
        // routine, and a step of any other kind names none. Bad ids such as 19 still have an
        // entry, of the kind Invalid, so a null result means only that the id is outside the
        // table.
        EXPECT_EQ(step->kind == K::Routine, step->routine != R::None) << id;
        EXPECT_GE(step->calls, 1) << id;
    }
    EXPECT_EQ(FindEffectStep(-1), nullptr);
    EXPECT_EQ(FindEffectStep(491), nullptr);

    // The columns follow the fields of EffectStep that are compared below. A null text means that
    // the step has none. In these rows argStep is non-zero only where calls is above 1, as in 337,
    // 346 and 374, though several calls may also go with an argStep of 0, as in 229.
    struct Row {
        int32_t id;
        K kind;
        R routine;
        const char* text;
        int16_t a0, a1, a2, argStep;
        uint8_t calls;
        bool falseEnds;
    } rows[] = {
        {0, K::Routine, R::ProcessEffect0, nullptr, 0, 0, 0, 0, 1, false},
        {1, K::Routine, R::ProcessEffect1, nullptr, 0, 0, 0, 0, 1, false},
        {10, K::Routine, R::ProcessEffect10, nullptr, 0, 0, 0, 0, 1, true},
        {12, K::GroundCircleInSwitch, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {19, K::Invalid, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {25, K::KeyFrameInSwitch, R::None, nullptr, 0, 0, 0, 0, 1, false},
        // Launched in the switch itself, told as the step of its id.
        {34, K::Routine, R::MadeInPlace34, nullptr, 0, 0, 0, 0, 1, false},
        {52, K::Routine, R::ProcessEffectGroup52, nullptr, 0, 0, 0, 0, 1, true},
        {105, K::Nothing, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {125, K::Routine, R::ProcessEffect20, nullptr, 0, 0, 0, 0, 1, false},
        {184, K::Routine, R::ProcessEffect180, nullptr, 0, 0, 0, 0, 1, false},
        {195, K::Routine, R::ProcessEffect23, nullptr, 0, 0, 0, 0, 1, true},
        {221, K::AroundRoutinesInSwitch, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {229, K::Routine, R::ProcessEffectGroup229, nullptr, 0, 0, 0, 0, 40, false},
        {230, K::Routine, R::ProcessEffectGroup229, nullptr, 1, 0, 0, 0, 60, false},
        {233, K::Routine, R::ProcessEffectGroup229, nullptr, 2, 0, 0, 0, 40, false},
        {239, K::Routine, R::ProcessEffect239, "effect\\ring_red.tga", 0, 0, 0, 0, 1, false},
        {243, K::Invalid, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {264, K::Routine, R::ProcessEffect264, nullptr, 0, 0, 0, 0, 5, false},
        {281, K::Routine, R::ProcessEffectGroup278, "%s", 2, 0, 0, 0, 1, false},
        // "유저인터페이스\item\돌.bmp"
        {308, K::Routine, R::ProcessEffectGroup298,
         "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB5\xB9.bmp", 2, 0, 0, 0, 1, false},
        {300, K::AroundRoutinesInSwitch, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {305, K::KeyFrameInSwitch, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {315, K::Routine, R::ProcessEffect315, "effect\\alpha_down.tga", 0, 0, 0, 0, 1, true},
        {337, K::Routine, R::ProcessEffect337, nullptr, 0, 0, 0, 45, 2, false},
        {346, K::Routine, R::ProcessEffect346, "effect\\blue_ivy.bmp", 0, 0, 0, 9, 5, false},
        {353, K::AroundRoutinesInSwitch, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {357, K::Nothing, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {359, K::Routine, R::ProcessEffect358, nullptr, 1, 0, 0, 0, 1, false},
        {364, K::Routine, R::ProcessEffect363, nullptr, 1, 0, 0, 0, 1, false},
        {371, K::Routine, R::ProcessEffectGroup52, nullptr, 0, 0, 0, 0, 1, true},
        {373, K::Routine, R::ProcessEffect44, nullptr, 0, 0, 0, 0, 1, false},
        {374, K::Routine, R::ProcessEffect374, "effect\\alpha_down.tga", 0, 0, 0, 1, 2, false},
        {375, K::DrawModeInSwitch, R::None, nullptr, 0, 0, 0, 0, 1, false},
        {405, K::Routine, R::ProcessEffect318, "effect\\ring_white.tga", 2, 0, 0, 0, 1, false},
        {433, K::Routine, R::ProcessEffect433, nullptr, 0, 0, 0, 0, 2, false},
        {455, K::Routine, R::ProcessEffect203, nullptr, 2, 1, 0, 0, 1, false},
        {467, K::Routine, R::ProcessEffectGroup467, "effect\\hanmoon1.tga", 0, 0, 0, 0, 1, false},
        {471, K::Routine, R::ProcessEffectGroup467, "effect\\hanmoon7.tga", 0, 0, 0, 0, 1, false},
        {473, K::Routine, R::ProcessEffectGroup467, "effect\\hanmoon6.tga", 0, 0, 0, 0, 1, false},
        {475, K::Routine, R::ProcessEffectGroup334, nullptr, 1, 0, 0, 0, 1, false},
        {484, K::Routine, R::ProcessEffectGroup334, nullptr, 10, 0, 0, 0, 1, false},
        {487, K::Routine, R::ProcessEffect487, "effect\\ring_black.tga", 0, 0, 0, 0, 1, false},
        {490, K::Nothing, R::None, nullptr, 0, 0, 0, 0, 1, false},
    };
    for (const Row& r : rows) {
        const EffectStep* step = FindEffectStep(r.id);
        ASSERT_NE(step, nullptr) << r.id;
        EXPECT_EQ(step->kind, r.kind) << r.id;
        EXPECT_EQ(step->routine, r.routine) << r.id;
        // The texts are compared by content, not by pointer. The "-" stands in for null because a
        // std::string cannot be built from a null pointer, and it also keeps a missing text
        // distinct from an empty one.
        EXPECT_EQ(std::string(step->text ? step->text : "-"), std::string(r.text ? r.text : "-")) << r.id;
        EXPECT_EQ(step->args[0], r.a0) << r.id;
        EXPECT_EQ(step->args[1], r.a1) << r.id;
        EXPECT_EQ(step->args[2], r.a2) << r.id;
        EXPECT_EQ(step->argStep, r.argStep) << r.id;
        EXPECT_EQ(step->calls, r.calls) << r.id;
        EXPECT_EQ(step->falseEnds, r.falseEnds) << r.id;
    }
}

TEST_F(TevEffectTest, SetUpGivesDurationsFilesAndRepeatsById) {
    struct DurationCase {
        // 1860 and 1861 sit on either side of a boundary: the first still gives 9999, the second
        // gives 100, and so does the far larger 60000. The 0 for 161 and 184 is what the one-step
        // cases of the earlier test depend on.
        int32_t id, frames;
    } durations[] = {{0, 50}, {8, 80}, {60, 9999}, {161, 0}, {184, 0}, {1100, 1100}, {1860, 9999}, {1861, 100}, {60000, 100}};
    for (const DurationCase& c : durations) EXPECT_EQ(GetEffectDuration(c.id), c.frames) << c.id;

    // Every animation file by id, with the reduced name where there is one;
    // "%d" names take the client's generator: 1 to `variants`.
    CClientData* data = InstanceCClientData();
    struct NameCase {
        int32_t id;
        const char* name;
        const char* reduced;
        // A name with "%d" needs at least 1 here, because the expected number is a remainder by
        // this value and 0 would divide by zero. Names without the mark leave it at 0, and it is
        // not read for them.
        int variants;
    } names[] = {
        {10, "Maemor.str", "memor_min.str", 0},
        {13, "SafetyWall.str", nullptr, 0},
        {23, "StoneCurse.str", nullptr, 0},
        {25, "Firewall%d.str", nullptr, 2},
        {29, "Lightning.str", nullptr, 0},
        {30, "ThunderStorm.str", nullptr, 0},
        {40, "Cross.str", nullptr, 0},
        {41, "Angelus.str", "jong_mini.str", 0},
        {49, "FireHit%d.str", nullptr, 3},
        {52, "WindHit%d.str", nullptr, 3},
        {64, "ArrowShot.str", nullptr, 0},
        {65, "Invenom.str", nullptr, 0},
        {66, "Cure.str", "cure_min.str", 0},
        {67, "Provoke.str", nullptr, 0},
        {68, "Mvp.str", nullptr, 0},
        {69, "SkidTrap.str", nullptr, 0},
        {70, "Brandish.str", nullptr, 0},
        {75, "Gloria.str", "gloria_min.str", 0},
        {76, "Magnificat.str", "magnificat_min.str", 0},
        {77, "Resurrection.str", "resurrection_min.str", 0},
        {78, "Recovery.str", nullptr, 0},
        {83, "Sanctuary.str", nullptr, 0},
        {84, "Impositio.str", nullptr, 0},
        {85, "LexAeterna.str", "lexaeterna_min.str", 0},
        {86, "Aspersio.str", nullptr, 0},
        {87, "LexDivina.str", nullptr, 0},
        {88, "Suffragium.str", "suffragium_min.str", 0},
        {89, "StormGust.str", nullptr, 0},
        {90, "Lord.str", nullptr, 0},
        {91, "Benedictio.str", nullptr, 0},
        {92, "Meteor%d.str", nullptr, 3},
        {95, "Quagmire.str", nullptr, 0},
        {96, "FirePillar.str", nullptr, 0},
        {97, "FirePillarBomb.str", nullptr, 0},
        {101, "RepairWeapon.str", nullptr, 0},
        {102, "CrashEarth.str", nullptr, 0},
        {103, "WeaponPerfection.str", "WeaponPerfection_min.str", 0},
        {104, "MaximizePower.str", "maximize_min.str", 0},
        {106, "BlastMine.str", nullptr, 0},
        {107, "Claymore.str", nullptr, 0},
        {108, "Freezing.str", nullptr, 0},
        {109, "Bubble%d.str", nullptr, 4},
        {110, "GasPush.str", nullptr, 0},
        {111, "Spring.str", nullptr, 0},
        {112, "Kyrie.str", "kyrie_min.str", 0},
        {113, "Magnus.str", nullptr, 0},
        {124, "VenomDust.str", nullptr, 0},
        {126, "PoisonReact_1st.str", nullptr, 0},
        {127, "PoisonReact.str", nullptr, 0},
        {129, "VenomSplasher.str", nullptr, 0},
        {130, "TwoHand.str", nullptr, 0},
        {131, "AutoCounter.str", nullptr, 0},
        {133, "Freeze.str", nullptr, 0},
        {134, "Freezed.str", nullptr, 0},
        {135, "IceCrash.str", nullptr, 0},
        {136, "slowp.str", nullptr, 0},
        {139, "SandMan.str", nullptr, 0},
        {141, "Pneuma%d.str", nullptr, 3},
        {143, "SonicBlow.str", nullptr, 0},
        {144, "Brandish2.str", nullptr, 0},
        {145, "ShockWave.str", nullptr, 0},
        {146, "ShockWaveHit.str", nullptr, 0},
        {147, "EarthHit.str", nullptr, 0},
        {148, "Pierce.str", nullptr, 0},
        {149, "Bowling.str", nullptr, 0},
        {150, "SpearStab.str", nullptr, 0},
        {151, "SpearBoomerang.str", nullptr, 0},
        {152, "HolyHit.str", nullptr, 0},
        {153, "Concentration.str", nullptr, 0},
        {154, "bs_RefineSuccess.str", nullptr, 0},
        {155, "bs_RefineFailed.str", nullptr, 0},
        {156, "JobChange.str", nullptr, 0},
        {157, "LevelUP.str", nullptr, 0},
        {158, "JobLvUP.str", nullptr, 0},
        {167, "TamingSuccess.str", nullptr, 0},
        {168, "TamingFailed.str", nullptr, 0},
        {169, "EnergyCoat.str", nullptr, 0},
        {170, "CartRevolution.str", nullptr, 0},
        {181, "MentalBreak.str", nullptr, 0},
        {182, "magical.str", nullptr, 0},
        {183, "sui_explosion.str", nullptr, 0},
        {185, "suicide.str", nullptr, 0},
        {186, "yunta_1.str", nullptr, 0},
        {187, "yunta_2.str", nullptr, 0},
        {188, "yunta_3.str", nullptr, 0},
        {189, "yunta_4.str", nullptr, 0},
        {190, "yunta_5.str", nullptr, 0},
        {191, "homing.str", nullptr, 0},
        {192, "poison.str", nullptr, 0},
        {193, "silence.str", nullptr, 0},
        {194, "stun.str", nullptr, 0},
        {195, "StoneCurse.str", nullptr, 0},
        {197, "sleep.str", nullptr, 0},
        {199, "Pong%d.str", nullptr, 3},
        {204, "\xbb\xa1\xb0\xa3\xc6\xf7\xbc\xc7.str", nullptr, 0},  // 빨간포션.str
        {205, "\xc1\xd6\xc8\xab\xc6\xf7\xbc\xc7.str", nullptr, 0},  // 주홍포션.str
        {206, "\xb3\xeb\xb6\xf5\xc6\xf7\xbc\xc7.str", nullptr, 0},  // 노란포션.str
        {207, "\xc7\xcf\xbe\xe1\xc6\xf7\xbc\xc7.str", nullptr, 0},  // 하얀포션.str
        {208, "\xc6\xc4\xb6\xf5\xc6\xf7\xbc\xc7.str", nullptr, 0},  // 파란포션.str
        {209, "\xc3\xca\xb7\xcf\xc6\xf7\xbc\xc7.str", nullptr, 0},  // 초록포션.str
        {210, "fruit.str", nullptr, 0},
        {211, "fruit_.str", nullptr, 0},
        {213, "Deffender.str", nullptr, 0},
        {214, "Keeping.str", nullptr, 0},
        {218, "\xc1\xfd\xc1\xdf.str", nullptr, 0},  // 집중.str
        {219, "\xb0\xa2\xbc\xba.str", nullptr, 0},  // 각성.str
        {220, "\xb9\xf6\xbc\xad\xc5\xa9.str", nullptr, 0},  // 버서크.str
        {234, "spell.str", nullptr, 0},
        {235, "\xb5\xf0\xbd\xba\xc6\xe7.str", nullptr, 0},  // 디스펠.str
        {244, "\xb8\xc5\xc1\xf7\xb7\xce\xb5\xe5.str", nullptr, 0},  // 매직로드.str
        {245, "holy_cross.str", nullptr, 0},
        {246, "shield_charge.str", nullptr, 0},
        {248, "providence.str", nullptr, 0},
        {250, "TwoHand.str", nullptr, 0},
        {251, "devotion.str", nullptr, 0},
        {255, "enc_fire.str", nullptr, 0},
        {256, "enc_ice.str", nullptr, 0},
        {257, "enc_wind.str", nullptr, 0},
        {258, "enc_earth.str", nullptr, 0},
        {268, "steal_coin.str", nullptr, 0},
        {269, "strip_weapon.str", nullptr, 0},
        {270, "strip_shield.str", nullptr, 0},
        {271, "strip_armor.str", nullptr, 0},
        {272, "strip_helm.str", nullptr, 0},
        {273, "\xbf\xac\xc8\xaf.str", nullptr, 0},  // 연환.str
        {305, "p_success.str", nullptr, 0},
        {306, "p_failed.str", nullptr, 0},
        {311, "loud.str", nullptr, 0},
        {315, "SafetyWall.str", nullptr, 0},
        {337, "JobLvUP.str", nullptr, 0},
        {369, "TwoHand.str", nullptr, 0},
        {371, "angel.str", nullptr, 0},
        {372, "devil.str", nullptr, 0},
        {390, "melt.str", nullptr, 0},
        {391, "cart.str", nullptr, 0},
        {392, "sword.str", nullptr, 0},
        {406, "\xbc\xd2\xbf\xef\xb9\xf8.str", nullptr, 0},  // 소울번.str
        {407, "\xbb\xe7\xb6\xf7\xc8\xbf\xb0\xfa.str", nullptr, 0},  // 사람효과.str
        {440, "asum.str", nullptr, 0},
        {491, "\xc2\xfd\xbd\xd2\xb6\xb1.str", nullptr, 0},  // 찹쌀떡.str
        {492, "ramadan.str", nullptr, 0},
        {507, "mapae.str", nullptr, 0},
        {508, "itempokjuk.str", nullptr, 0},
        {565, "moonlight_1.str", nullptr, 0},
        {566, "moonlight_2.str", nullptr, 0},
        {567, "moonlight_3.str", nullptr, 0},
        {568, "h_levelup.str", nullptr, 0},
        {569, "defense.str", nullptr, 0},
        {593, "food_str.str", nullptr, 0},
        {594, "food_int.str", nullptr, 0},
        {595, "food_vit.str", nullptr, 0},
        {596, "food_agi.str", nullptr, 0},
        {597, "food_dex.str", nullptr, 0},
        {598, "food_luk.str", nullptr, 0},
        {603, "FireHit%d.str", nullptr, 3},
        {608, "cook_suc.str", nullptr, 0},
        {609, "cook_fail.str", nullptr, 0},
        {612, "itempokjuk.str", nullptr, 0},
        {635, "fire dragon.str", nullptr, 0},
        {636, "icy.str", nullptr, 0},
        {646, "\xc6\xae\xb7\xa2\xc5\xb7.str", nullptr, 0},  // 트랙킹.str
        {649, "\xba\xd2\xbd\xba\xbe\xc6\xc0\xcc.str", nullptr, 0},  // 불스아이.str
        {668, "dfear.str", nullptr, 0},
        {669, "wideb.str", nullptr, 0},
        {670, "dfear.str", nullptr, 0},
        {677, "cwound.str", nullptr, 0},
        {699, "flower_leaf.str", nullptr, 0},
        {704, "mobile_ef02.str", nullptr, 0},
        {705, "mobile_ef01.str", nullptr, 0},
        {706, "mobile_ef03.str", nullptr, 0},
        {708, "storm_min.str", nullptr, 0},
        {709, "pokjuk_jap.str", nullptr, 0},
        {717, "Angelus.str", "jong_mini.str", 0},
        {721, "ado.str", nullptr, 0},
        {722, "\xc0\xcc\xb1\xd7\xb4\xcf\xbc\xc7\xba\xea\xb7\xb9\xc0\xcc\xc5\xa9.str", nullptr, 0},  // 이그니션브레이크.str
        {727, "crimson_r.str", nullptr, 0},
        {728, "hell_in.str", nullptr, 0},
        {731, "dragon_h.str", nullptr, 0},
        {734, "chainlight.str", nullptr, 0},
        {745, "aimed.str", nullptr, 0},
        {746, "arrowstorm.str", nullptr, 0},
        {747, "laulamus.str", nullptr, 0},
        {748, "lauagnus.str", nullptr, 0},
        {749, "mil_shield.str", nullptr, 0},
        {750, "Concentration.str", nullptr, 0},
        {756, "\xb9\xf6\xbc\xad\xc5\xa9.str", nullptr, 0},  // 버서크.str
        {795, "powerswing.str", nullptr, 0},
        {813, "enervation.str", nullptr, 0},
        {814, "groomy.str", nullptr, 0},
        {815, "ignorance.str", nullptr, 0},
        {816, "laziness.str", nullptr, 0},
        {817, "unlucky.str", nullptr, 0},
        {818, "weakness.str", nullptr, 0},
        {920, "Firewall_per.str", nullptr, 0},
        {926, "hunter_shockwave_blue.str", nullptr, 0},
        {959, "poison_mist.str", nullptr, 0},
        {960, "eraser_cutter.str", nullptr, 0},
        {964, "lava_slide.str", nullptr, 0},
        {965, "sonic_claw.str", nullptr, 0},
        {966, "tinder.str", nullptr, 0},
        {967, "mid_frenzy.str", nullptr, 0},
        {975, "vash00.str", nullptr, 0},
        {987, "qwc2011.str", nullptr, 0},
        {988, "qwc2011_2.str", nullptr, 0},
        {1006, "100.str", nullptr, 0},
        {1015, "rune_success.str", nullptr, 0},
        {1016, "rune_fail.str", nullptr, 0},
        {1017, "changematerial_su.str", nullptr, 0},
        {1018, "changematerial_fa.str", nullptr, 0},
        {1019, "Guardian.str", nullptr, 0},
        {1020, "bubble%d_1.str", nullptr, 4},
        {1021, "dust.str", nullptr, 0},
        {1029, "dancingblade.str", nullptr, 0},
        {1031, "INVINCIBLEOFF2.str", nullptr, 0},
        {1033, "devil.str", nullptr, 0},
        {1040, "gc_darkcrow.str", nullptr, 0},
        {1042, "all_full_throttle.str", nullptr, 0},
        {1043, "sr_flashcombo.str", nullptr, 0},
        {1044, "rk_luxanima.str", nullptr, 0},
        {1046, "so_elemental_shield.str", nullptr, 0},
        {1047, "AB_OFFERTORIUM.str", nullptr, 0},
        {1048, "WL_TELEKINESIS_INTENSE.str", nullptr, 0},
        {1049, "GN_ILLUSIONDOPING.str", nullptr, 0},
        {1050, "NC_MAGMA_ERUPTION.str", nullptr, 0},
        {1055, "chill.str", nullptr, 0},
        {1057, "AB_OFFERTORIUM_ring.str", nullptr, 0},
    };
    const auto expected = [](const char* name, int variants) {
        const std::string text = name;
        const size_t mark = text.find("%d");
        if (mark == std::string::npos) return text;
        // The same seed is set here and in fileName below, so both take the same first draw. This
        // holds only as long as GetStrFileName draws once for the number and nothing draws before
        // it.
        ClientSrand(77);
        // The remainder runs from 0 to variants - 1, and adding 1 brings it to 1 to variants. With
        // 3 variants, a draw of 10 gives 10 % 3 + 1 = 2.
        const int number = ClientRand() % variants + 1;
        // The two characters of "%d" are replaced and the rest is kept. In "Firewall%d.str" the
        // mark is at 8, so the tail starts at 10, and the number 2 gives "Firewall2.str". A tail
        // such as "_1.str" survives in the same way.
        return text.substr(0, mark) + std::to_string(number) + text.substr(mark + 2);
    };
    const auto fileName = [](int32_t id) {
        ClientSrand(77);
        return CTevEffect::GetStrFileName(id);
    };
    std::set<int32_t> named;
    for (const NameCase& c : names) {
        named.insert(c.id);
        data->m_minimalEffects = 0;
        const std::string full = expected(c.name, c.variants);
        EXPECT_EQ(fileName(c.id), full) << c.id;
        data->m_minimalEffects = 1;
        // The reduced setting changes only the names that have a reduced form; the others must
        // give the same name as before. Since fileName seeds again for each call, a numbered name
        // comes out equal both times.
        EXPECT_EQ(fileName(c.id), c.reduced ? std::string(c.reduced) : full) << c.id << " reduced";
    }
    // The client data is a shared instance, so the setting is put back before the unnamed ids are
    // checked and before the launches further down.
    data->m_minimalEffects = 0;
    // This is the other half of the table's check: an id without a row must give an empty name.
    // Giving an animation to a new id in this range therefore needs a row above, or this loop
    // fails.
    for (int32_t id = -1; id <= 2000; ++id) {
        if (named.count(id) == 0) {
            EXPECT_EQ(CTevEffect::GetStrFileName(id), "") << id;
        }
    }
    EXPECT_EQ(CTevEffect::GetStrRepeatLimit(1021), 10);
    EXPECT_EQ(CTevEffect::GetStrRepeatLimit(1040), 9999);
    EXPECT_EQ(CTevEffect::GetStrRepeatLimit(1041), 0);

    // A missing file leaves the effect without animation; it runs its
    // duration. A loaded one plays its frames, then its repeats.
    CGameActor* carrier = AddMonster(kCarrier, PlayerPos());
    CTevEffect* missing = carrier->LaunchEffect(40, C3dVector{}, 0.0f);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->m_strRes, nullptr);
    // Without a loaded animation the update must return false and not touch the null m_strRes.
    EXPECT_FALSE(missing->UpdateStrAnimation(0.0f, -80.0f, 0.0f));

    // All three numbered files are written because the launch picks one of them by the generator.
    // With fewer, the test would depend on the draw.
    for (int n = 1; n <= 3; ++n) WriteSparkStr("WindHit" + std::to_string(n) + ".str", 3);
    CTevEffect* hit = carrier->LaunchEffect(52, C3dVector{}, 0.0f);
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(hit->m_strRes, nullptr);
    EXPECT_EQ(hit->m_strLayersToFinish, 1) << "layer 0 has no keys";
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(hit->OnProcess()) << frame;
    EXPECT_FALSE(hit->OnProcess()) << "its only cycle is over";
    // The call that ends the animation is not counted: three calls returned true and the counter
    // stays at 3. An end by duration differs, since there the last call is counted too.
    EXPECT_EQ(hit->m_frame, 3);

    WriteSparkStr("dust.str", 2);
    CTevEffect* dust = carrier->LaunchEffect(1021, C3dVector{}, 0.0f);
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(dust->m_strRes, nullptr);
    int32_t shown = 0;
    // The animation is driven here directly, without OnProcess, so the loop itself has to advance
    // m_frame; otherwise the animation would stay on its first frame. The limit of 1000 stops the
    // loop if the repeats never run out.
    while (dust->UpdateStrAnimation(0.0f, -80.0f, 0.0f) && shown < 1000) {
        ++dust->m_frame;
        ++shown;
    }
    // The call that finds the ten repeats used up counts an eleventh.
    EXPECT_EQ(dust->m_strRepeatCount, 11);
    EXPECT_EQ(shown, 2 * 11) << "the first cycle and ten repeats";
}

}  // namespace
}  // namespace effecttest
