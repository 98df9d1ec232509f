// The map's emitters stay in the world and work near the player.
#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actor/actor_fixture.h"
#include "actor/gameactor.h"
#include "actor/mapemitters.h"
#include "effect/teveffect.h"
#include "resource/worldres.h"
#include "support/recording_sound.h"

namespace {

// Puts the player 20 units along x from the origin and records sounds by name instead of playing
// them. The recorder is opened after the base fixture and closed before it.
class MapEmittersTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        ASSERT_TRUE(sound_.emplace().ok());
        world_.CreatePlayer();
        world_.m_player->m_pos = {20.0f, 0.0f, 0.0f};
    }
    void TearDown() override {
        sound_.reset();
        ActorTest::TearDown();
    }
    // The maker gets its source record before it joins the world. The world then owns it, and the
    // returned pointer is only borrowed.
    CSoundMaker* AddSound(const CRswSound& source) {
        auto maker = std::make_unique<CSoundMaker>();
        maker->SendMsg(nullptr, CGameObject::MSG_SOURCE_RECORD, reinterpret_cast<intptr_t>(&source));
        return static_cast<CSoundMaker*>(world_.AddGameObject(std::move(maker)));
    }

    std::optional<RecordingSound> sound_;
    // Valid only between SetUp and TearDown, while the recorder exists.
    std::vector<std::string>& Played() { return sound_->played; }
};

TEST_F(MapEmittersTest, ASoundSourcePlaysOncePerPeriodNearThePlayer) {
    CRswSound wind;
    wind.waveName = "wind.wav";
    wind.width = wind.height = 10;
    wind.range = 100.0f;
    wind.volume = 1.0f;
    wind.cycle = 1.0f;
    AddSound(wind);
    CRswSound mute = wind;
    // This source keeps the wave name, so if it sounded, a second "wind.wav" would appear in the
    // list.
    mute.width = 0;
    AddSound(mute);
    CRswSound nameless = wind;
    nameless.waveName.clear();
    AddSound(nameless);
    world_.ProcessActors();
    EXPECT_EQ(Played(), std::vector<std::string>{"wind.wav"});
    // A cycle of 1.0 is 1000 ms, and the sound is due only when more than that has passed: silent
    // at 1000, played at 1001.
    clock_.Advance(1000);
    world_.ProcessActors();
    EXPECT_EQ(Played().size(), 1u);
    clock_.Advance(1);
    world_.ProcessActors();
    EXPECT_EQ(Played().size(), 2u);
    // Far away: silence.
    world_.m_player->m_pos = {1000.0f, 0.0f, 0.0f};
    // Several periods go by, so distance is the only thing left to keep the source silent.
    clock_.Advance(5000);
    world_.ProcessActors();
    EXPECT_EQ(Played().size(), 2u);
    // Every emitter and the player stay (the player may carry effects of its own).
    size_t emitters = 0;
    bool player = false;
    for (const auto& object : world_.m_gameObjectList) {
        emitters += dynamic_cast<const CSoundMaker*>(object.get()) != nullptr;
        player = player || object.get() == world_.m_player;
    }
    // The two sources that never sound are kept too.
    EXPECT_EQ(emitters, 3u);
    EXPECT_TRUE(player);
}

TEST_F(MapEmittersTest, AnEffectEmitterCountsOnAndDrawsNothing) {
    CRswEffect fountain;
    fountain.effectId = 61;
    fountain.emitSpeed = 10.0f;
    fountain.param[0] = 1.5f;
    auto maker = std::make_unique<CEffectMaker>();
    maker->SendMsg(nullptr, CGameObject::MSG_SOURCE_RECORD, reinterpret_cast<intptr_t>(&fountain));
    CEffectMaker* raw = static_cast<CEffectMaker*>(world_.AddGameObject(std::move(maker)));
    // The emit speed of 10.0 becomes a whole number of process calls.
    EXPECT_EQ(raw->m_period, 10);
    // Near the player a due emitter starts over.
    raw->m_counter = raw->m_period;
    world_.ProcessActors();
    // The counter goes back to the start and this call counts once, so it reads 1 and not 0.
    EXPECT_EQ(raw->m_counter, 1);
    // Taken after the launch, as the base for the far-away check below.
    const size_t objects = world_.m_gameObjectList.size();
    // The emitter wears the effect it launched, given the source's values.
    ASSERT_EQ(raw->GetAttachedEffects().size(), 1u);
    const CTevEffect* launched = raw->GetAttachedEffects().front();
    EXPECT_EQ(launched->GetEffectId(), 61);
    EXPECT_EQ(launched->m_params[0], 1.5f);
    // Far away its counter runs on.
    world_.m_player->m_pos = {500.0f, 0.0f, 0.0f};
    // The emitter is made due again, so that only the distance can hold the launch back. The
    // counter then goes from 10 to 11 instead of restarting at 1.
    raw->m_counter = raw->m_period;
    world_.ProcessActors();
    EXPECT_EQ(raw->m_counter, 11);
    // Far away it launches nothing more.
    EXPECT_EQ(world_.m_gameObjectList.size(), objects);
    EXPECT_EQ(raw->GetAttachedEffects().size(), 1u);
}

}  // namespace
