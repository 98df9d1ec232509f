// The effect base in the running game mode: life in ticks, sounds by frame,
// the distance test and the draw gate; and the small shared functions.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "clientdata/clientdata.h"
#include "effect_fixture.h"
#include "support/recording_sound.h"

namespace effecttest {
namespace {

// The fixed seed makes the 400 draws the same in each run, so the check that all eleven tenths
// turn up cannot fail by chance.
TEST(EffectFunctionsTest, RandomTenthsAndPlaneAngles) {
    ClientSrand(7);
    EXPECT_EQ(RandomTenths(1.5f, 1.5f), 1.5f);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const float r = RandomTenths(0.0f, 1.0f);
        const int tenths = static_cast<int>(std::lround(r * 10.0f));
        // A draw must sit on a tenth: 0.3 rounds to 3 tenths, and 3 * 0.1 gives 0.3 back. A value
        // such as 0.34 would fail here.
        EXPECT_FLOAT_EQ(r, static_cast<float>(tenths) * 0.1f);
        seen.insert(tenths);
    }
    // Both 0 and 10 are in the set, so the two bounds can themselves be drawn.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Reversed bounds reach below the first one: [lo, 2 lo - hi].
    for (int i = 0; i < 50; ++i) {
        // With lo 1.0 and hi 0.5 the far end is 2 * 1.0 - 0.5 = 1.5; the checks leave a hundredth
        // on either side for float rounding.
        const float r = RandomTenths(1.0f, 0.5f);
        EXPECT_GE(r, 0.99f);
        EXPECT_LE(r, 1.51f);
    }
    EXPECT_EQ(RandomTenths(0.0f, 3.0e9f), 0.0f) << "tenths beyond the integers draw nothing";

    EXPECT_EQ(AngleDegrees2D(1.0f, 0.0f), 0.0f);
    // The angles are compared exactly, so the last digits are part of the contract: a more precise
    // conversion that gave 90.0 would fail.
    EXPECT_EQ(AngleDegrees2D(0.0f, 1.0f), 90.00002f);
    // A negative y wraps into the full circle and gives about 270, not -90.
    EXPECT_EQ(AngleDegrees2D(0.0f, -1.0f), 269.99997f);
    EXPECT_EQ(AngleDegrees2D(0.0f, 0.0f), 0.0f);
}

// Logs its updates and the sounds heard by then; ends with its life.
struct TimedEffect : CEffect {
    // Both pointers are borrowed from the fixture, which has to keep the log and the recorder
    // alive as long as the effect.
    TimedEffect(std::vector<std::string>* log, RecordingSound* sound) : log_(log), sound_(sound) {}
    void PlaySound() override {
        // Two entries share frame 0, which shows that one frame can start more than one sound.
        QueueSound(EffectSoundEntry::KIND_WAVE, "effect\\first.wav", 0, -5.0f);
        QueueSound(EffectSoundEntry::KIND_WAVE, "effect\\second.wav", 0, -5.0f);
        QueueSound(EffectSoundEntry::KIND_WAVE, "effect\\tenth.wav", 10, 0.0f);
        // An entry without a name must add nothing to the played list when frame 11 comes.
        QueueSound(EffectSoundEntry::KIND_WAVE, nullptr, 11, 0.0f);
        QueueSound(EffectSoundEntry::KIND_SHAKE, "ignored.wav", 12, 0.0f);
        QueueSound(7, "effect\\unknown.wav", 12, 0.0f);
    }
    void Update() override {
        // One line holds both the frame and the number of sounds heard so far, so the order of
        // sound and step within a tick can be read from the log.
        log_->push_back("update " + std::to_string(m_frameCount) + " after " + std::to_string(sound_->played.size()));
    }
    bool IsAlive() override { return IsOwnerPresent() && !IsLifeOver(); }
    std::vector<std::string>* log_;
    RecordingSound* sound_;
};

// Puts TimedEffect under id 45 in the running game's manager, with a recorder in place of real
// sound.
class EffectBaseTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        if (HasFatalFailure()) return;
        // After the bench: its world turns the sound off.
        sound_ = std::make_unique<RecordingSound>();
        // The lambda reads sound_ when an effect is made, not here, so effects must be created
        // while the recorder exists.
        testsupport::PlaceEffectClass(*g_effectMgr, 45, [this] { return std::make_unique<TimedEffect>(&log_, sound_.get()); });
    }
    // The bench goes down first because effects still living hold a plain pointer to the recorder;
    // resetting it earlier would leave them dangling.
    void TearDown() override {
        EffectBench::TearDown();
        sound_.reset();
    }
    CEffect* MakeAt(int32_t owner, const C3dVector& at) { return g_effectMgr->CreateEffect(owner, 45, at.x, at.y, at.z); }

    std::unique_ptr<RecordingSound> sound_;
    std::vector<std::string> log_;
};

TEST_F(EffectBaseTest, AnEffectLivesSixtyTicksAndPlaysItsSoundsOnTheirFrames) {
    ASSERT_TRUE(sound_->ok());
    CEffect* effect = MakeAt(0, PlayerPos());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_life, 60);
    EXPECT_EQ(effect->m_frameCount, 0);
    // Messages from the bench's own start are dropped, so the count of 122 below belongs to this
    // effect alone.
    mode_.messages.clear();
    for (int tick = 0; tick < 61; ++tick) Tick();
    ASSERT_EQ(log_.size(), 60u) << "stepped for frames 0 to 59";
    EXPECT_EQ(log_.front(), "update 0 after 2") << "frame 0's sounds before the first update";
    // Three sounds are two from frame 0 and one from frame 10; the nameless, shake and unknown
    // entries at frames 11 and 12 add none.
    EXPECT_EQ(log_.back(), "update 59 after 3");
    EXPECT_EQ(sound_->played, (std::vector<std::string>{"effect\\first.wav", "effect\\second.wav", "effect\\tenth.wav"}));
    EXPECT_EQ(std::count(mode_.messages.begin(), mode_.messages.end(), std::pair<int32_t, intptr_t>(122, 0)), 1)
        << "the shake entry asks the game mode once";
    EXPECT_FALSE(g_effectMgr->HasEffect(0, 45)) << "removed on the 61st tick";
}

TEST_F(EffectBaseTest, TheDistanceIsMeasuredInThreeDimensionsAndAFarEffectStandsStill) {
    const C3dVector p = PlayerPos();
    // The offset is in height only: a distance taken on the ground plane would be 0 and make both
    // effects near. 130 already counts as far, 129.99 does not.
    CEffect* far = MakeAt(0, {p.x, p.y - 130.0f, p.z});
    CEffect* near = MakeAt(0, {p.x, p.y - 129.99f, p.z});
    ASSERT_TRUE(far && near);
    Tick();
    EXPECT_TRUE(far->m_isFar);
    EXPECT_FALSE(near->m_isFar);
    EXPECT_EQ(far->m_frameCount, 0);
    EXPECT_EQ(near->m_frameCount, 1);
    EXPECT_EQ(far->m_pos.y, p.y - 130.0f) << "a map effect keeps its place";

    // However long it was far, its tenth frame comes after ten near ticks.
    for (int i = 0; i < 30; ++i) Tick();
    EXPECT_TRUE(far->IsAlive()) << "a map effect's owner is always there";
    far->m_pos = p;
    // The near effect has run 31 ticks and played its own tenth-frame sound, so clearing the
    // record leaves only what the far one plays from now on.
    sound_->played.clear();
    // These ten ticks run the moved effect's frames 0 to 9; its sound at frame 10 needs the
    // eleventh.
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(std::count(sound_->played.begin(), sound_->played.end(), "effect\\tenth.wav"), 0);
    Tick();
    EXPECT_EQ(std::count(sound_->played.begin(), sound_->played.end(), "effect\\tenth.wav"), 1);
}

// Draws one marker quad per draw.
struct MarkerEffect : CEffect {
    // Only counts the calls, which is enough to tell whether the gate let the effect through.
    void Render() override { ++draws; }
    int draws = 0;
};

TEST_F(EffectBaseTest, TheDrawGateHidesEffectsOfUnseenCharactersAndHonoursTheSwitch) {
    testsupport::PlaceEffectClass(*g_effectMgr, 46, [] { return std::make_unique<MarkerEffect>(); });
    CGameActor* other = StandPlayerCharacter(110001, 4);
    ASSERT_NE(other, nullptr);
    other->m_pos = PlayerPos();
    auto* onPlayer = static_cast<MarkerEffect*>(g_effectMgr->CreateEffect(kPlayerAid, 46, 0, 0, 0));
    auto* onOther = static_cast<MarkerEffect*>(g_effectMgr->CreateEffect(110001, 46, 0, 0, 0));
    ASSERT_TRUE(onPlayer && onOther);
    const auto draws = [&] {
        // Both counters start at zero each time, so a pair describes a single RenderAll.
        onPlayer->draws = onOther->draws = 0;
        g_effectMgr->RenderAll();
        return std::pair<int, int>(onPlayer->draws, onOther->draws);
    };
    EXPECT_EQ(draws(), std::make_pair(1, 1));
    // The player gets the same bit as the other character, so the differing results come from
    // whose character it is, not from the flag.
    mode_.m_world->m_player->m_optionWord = 4;
    other->m_optionWord = 4;
    EXPECT_EQ(draws(), std::make_pair(1, 0)) << "bit 2 hides only another character's effects";
    other->m_optionWord = 0;
    other->m_notHidden = 0;
    EXPECT_EQ(draws(), std::make_pair(1, 0));
    other->m_notHidden = 1;
    other->m_isVisible = 0;
    EXPECT_EQ(draws(), std::make_pair(1, 0));
    // The other character is fully visible again, so the next pair depends on the switch and the
    // force flag alone.
    other->m_isVisible = 1;

    mode_.m_effectsOn = 0;
    onOther->m_forceRender = true;
    EXPECT_EQ(draws(), std::make_pair(0, 1)) << "switched off: only the force-rendered";
    Tick();
    // The count is 1 after the one Tick: the RenderAll calls before it did not advance the effect.
    EXPECT_EQ(onPlayer->m_frameCount, 1) << "steps go on while effects are off";
    mode_.m_effectsOn = 1;
}

}  // namespace
}  // namespace effecttest
