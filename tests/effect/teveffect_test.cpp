// The classic effect object on the handler bench: launched by a packet's
// handler, launching primitives that the world updates and the view draws,
// its end by duration, owner, step or bad id; its set-up by id and the step
// table of the ids below 491.
#include <algorithm>
#include <memory>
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

constexpr uint32_t kCharacter = 110031;
constexpr uint32_t kCarrier = 440031;

// An effect whose own step (the slot of the ids from 491) launches a level
// square on its first frame, as the steps of the later ids do.
struct SquareLaunchingEffect : CTevEffect {
    bool ProcessIdsFrom491() override {
        if (m_frame == 0) {
            m_lastPrim = LaunchEffectPrim(26, 0.0f, 0.0f, 0.0f);
            if (!m_lastPrim) return true;
            m_lastPrim->m_size = 100.0f;  // two white additive quads a record
            PrimImage& image = m_lastPrim->m_images[0];
            image.active = 1;
            image.alpha = 0x5A;
            image.reach = 6.0f;
            image.tilt = 90;
        }
        return true;
    }
};

class TevEffectTest : public EffectBench {
protected:
    void WriteStr(const std::string& name, int32_t frames) {
        CEZKeyFrame first, last;
        first.frame = 0;
        last.frame = frames - 1;
        const std::vector<uint8_t> bytes = WriteStrKeys(frames, {{{}, {}}, {{"spark"}, {first, last}}});
        dir_.Write("data/texture/effect/" + name,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        platform::ClearPathCache();
    }
    bool InWorld(const void* object) const {
        const auto& list = mode_.m_world->m_gameObjectList;
        return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; });
    }
    void Pass() { mode_.m_world->ProcessActors(); }
    CGameActor* AddCharacter() {
        ActorAppearFields fields;
        fields.objectType = 0;
        fields.actorId = kCharacter;
        fields.job = 0;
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
    words.U16(0x028A).U32(kCharacter).U32(0).I32(0).U32(0x8);
    Feed(words.Take());
    CTevEffect* effect = pc->FindEffect(203);
    ASSERT_NE(effect, nullptr) << "the state word's effect";
    ASSERT_TRUE(InWorld(effect));
    EXPECT_EQ(effect->GetDuration(), GetEffectDuration(203));

    // A step that launches a primitive: it is updated later in the same pass
    // and drawn by the view's pass.
    auto owned = std::make_unique<SquareLaunchingEffect>();
    owned->Init(pc, 900, C3dVector{});
    auto* launcher = static_cast<SquareLaunchingEffect*>(mode_.m_world->AddGameObject(std::move(owned)));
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
    spark->m_lifeFrames = 100000;
    for (int32_t pass = 1; pass < 10; ++pass) Pass();
    EXPECT_EQ(effect->m_frame, 10);

    // The character leaves: its effect ends long before its duration, and
    // its primitive goes with it.
    ASSERT_TRUE(mode_.m_world->RemoveActor(kCharacter));
    int32_t left = 0;
    while (InWorld(effect) && left < 200) {
        Pass();
        ++left;
    }
    EXPECT_LT(left, GetEffectDuration(203) - 10);
    EXPECT_FALSE(InWorld(spark));
    EXPECT_FALSE(InWorld(launcher));
    EXPECT_FALSE(InWorld(square)) << "told by its effect's end";

    // An effect of the player lasts exactly its duration.
    CTevEffect* timed = mode_.m_world->m_player->LaunchEffect(203, C3dVector{}, 0.0f);
    ASSERT_NE(timed, nullptr);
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
    CTevEffect* effect = carrier->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_NE(effect, nullptr);

    // A primitive that ends leaves the effect's list (message 25).
    CEffectPrim* brief = effect->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    CEffectPrim* lasting = effect->LaunchEffectPrim(17, 0.0f, 0.0f, 0.0f);
    brief->m_lifeFrames = 0;
    lasting->m_lifeFrames = 1000;
    effect->m_lastPrim = brief;
    Pass();
    EXPECT_EQ(effect->GetPrimList(), std::list<CEffectPrim*>{lasting});
    EXPECT_EQ(effect->m_lastPrim, nullptr) << "a later message cannot reach a gone primitive";
    effect->SendMsg(nullptr, CTevEffect::MSG_FORWARD, 736, 9);

    // Message 143 sets the last primitive's variant for the orb ids only.
    effect->m_lastPrim = lasting;
    effect->SendMsg(nullptr, CTevEffect::MSG_FORWARD, 700, 5);
    EXPECT_EQ(lasting->m_variant, 0);
    effect->SendMsg(nullptr, CTevEffect::MSG_FORWARD, 737, 5);
    EXPECT_EQ(lasting->m_variant, 5);

    // Message 25 with a first argument lets every primitive go.
    effect->SendMsg(nullptr, CTevEffect::MSG_PRIM_GONE, 1);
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
        int32_t id, duration;
    } cases[] = {{161, -1}, {184, -1}, {105, 1}, {52, -1}};
    for (const Case& c : cases) {
        CTevEffect* e = carrier->LaunchEffect(c.id, C3dVector{}, 0.0f);
        ASSERT_NE(e, nullptr) << c.id;
        if (c.duration >= 0) e->SetDuration(c.duration);
        EXPECT_FALSE(e->OnProcess()) << c.id;
        EXPECT_EQ(e->m_frame, c.id == 52 ? 0 : 1) << c.id;
    }

    // An owner that lets go ends the effect at its next frame, without a step.
    CTevEffect* released = carrier->LaunchEffect(105, C3dVector{}, 0.0f);
    ASSERT_TRUE(released->OnProcess());
    released->SendMsg(carrier, CTevEffect::MSG_OWNER_GONE);
    EXPECT_FALSE(released->OnProcess());
    EXPECT_EQ(released->m_frame, 1);

    effect->SendMsg(nullptr, CTevEffect::MSG_LEVEL, 70);
    EXPECT_EQ(effect->m_level, 50);
    CTevEffect* spin = carrier->LaunchEffect(837, C3dVector{}, 0.0f);
    ASSERT_NE(spin, nullptr);
    spin->SetDuration(5);
    EXPECT_EQ(spin->GetDuration(), 60);
}

TEST_F(TevEffectTest, BadIdsAreReportedOnceAndEndIdsWithoutAStepOnlyCount) {
    CGameActor* carrier = AddMonster(kCarrier, PlayerPos());
    platform::RecordingMessageBoxes boxes;
    std::vector<CTevEffect*> bad;
    for (int32_t id : {19, 243, 19}) bad.push_back(carrier->LaunchEffect(id, C3dVector{}, 0.0f));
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
    EXPECT_EQ(texts, (std::vector<std::string>{"Invalid Effect Id 19", "Invalid Effect Id 243", "Invalid Effect Id -1"}));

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

TEST_F(TevEffectTest, EveryIdBelow491HasItsStepWithTheRoutinesConstantsAndCounts) {
    using K = EffectStepKind;
    using R = EffectRoutine;
    for (int32_t id = 0; id <= kLastSwitchedEffectId; ++id) {
        const EffectStep* step = FindEffectStep(id);
        ASSERT_NE(step, nullptr) << id;
        EXPECT_EQ(step->id, id);
        EXPECT_EQ(step->kind == K::Routine, step->routine != R::None) << id;
        EXPECT_GE(step->calls, 1) << id;
    }
    EXPECT_EQ(FindEffectStep(-1), nullptr);
    EXPECT_EQ(FindEffectStep(491), nullptr);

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
        int32_t id, frames;
    } durations[] = {{0, 50}, {8, 80}, {161, 0}, {184, 0}, {1100, 1100}, {1860, 9999}, {1861, 100}, {60000, 100}};
    for (const DurationCase& c : durations) EXPECT_EQ(GetEffectDuration(c.id), c.frames) << c.id;

    CClientData* data = InstanceCClientData();
    struct NameCase {
        int32_t id;
        bool reduced;
        std::string name;
    } names[] = {
        {10, false, "Maemor.str"},  {10, true, "memor_min.str"}, {112, false, "Kyrie.str"},
        {112, true, "kyrie_min.str"}, {40, true, "Cross.str"},    {717, true, "jong_mini.str"},
        {204, false, "\xBB\xA1\xB0\xA3\xC6\xF7\xBC\xC7.str"},  // 빨간포션.str
        {500, false, ""},           {1057, false, "AB_OFFERTORIUM_ring.str"},
    };
    for (const NameCase& c : names) {
        data->m_minimalEffects = c.reduced ? 1 : 0;
        EXPECT_EQ(CTevEffect::GetStrFileName(c.id), c.name) << c.id;
    }
    data->m_minimalEffects = 0;
    // "%d" names take the client's generator: 1 or 2 for the fire wall,
    // 1 to 3 for the hits, 1 to 4 for the bubbles.
    struct NumberedCase {
        int32_t id;
        const char* prefix;
        int variants;
        const char* suffix;
    } numbered[] = {{25, "Firewall", 2, ".str"}, {49, "FireHit", 3, ".str"}, {109, "Bubble", 4, ".str"},
                    {1020, "bubble", 4, "_1.str"}};
    for (const NumberedCase& c : numbered) {
        ClientSrand(77);
        const int expected = ClientRand() % c.variants + 1;
        ClientSrand(77);
        EXPECT_EQ(CTevEffect::GetStrFileName(c.id), c.prefix + std::to_string(expected) + c.suffix) << c.id;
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
    EXPECT_FALSE(missing->UpdateStrAnimation(0.0f, -80.0f, 0.0f));

    for (int n = 1; n <= 3; ++n) WriteStr("WindHit" + std::to_string(n) + ".str", 3);
    CTevEffect* hit = carrier->LaunchEffect(52, C3dVector{}, 0.0f);
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(hit->m_strRes, nullptr);
    EXPECT_EQ(hit->m_strLayersToFinish, 1) << "layer 0 has no keys";
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(hit->OnProcess()) << frame;
    EXPECT_FALSE(hit->OnProcess()) << "its only cycle is over";
    EXPECT_EQ(hit->m_frame, 3);

    WriteStr("dust.str", 2);
    CTevEffect* dust = carrier->LaunchEffect(1021, C3dVector{}, 0.0f);
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(dust->m_strRes, nullptr);
    int32_t shown = 0;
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
