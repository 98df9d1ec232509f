// The effects' tick inside the game mode's frame: an effect follows its owner,
// goes with it, stands still while the player is far, and one that ends is
// retired before its owner's other effects step and destroyed after the frame.
#include <algorithm>
#include <memory>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "effect/effect.h"
#include "gamemode_fixture.h"
#include "support/recording_renderer.h"
#include "support/effect_allocators.h"

namespace gamemodetest {
namespace {

// Counts its ticks and ends after a set number of them.
struct CountingEffect : CEffect {
    explicit CountingEffect(std::vector<int32_t>* order) : order_(order) {}
    void Update() override { order_->push_back(m_effectId); }
    bool IsAlive() override { return IsOwnerPresent() && (endAfter_ < 0 || m_frameCount < endAfter_); }
    ~CountingEffect() override { order_->push_back(-m_effectId); }
    std::vector<int32_t>* order_;
    int32_t endAfter_ = -1;
};

class EffectStepTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        for (int32_t id : {501, 502, 503, 504, 505})
            testsupport::PlaceEffectClass(*g_effectMgr, id, [this] { return std::make_unique<CountingEffect>(&order_); });
    }
    void TearDown() override {
        if (entered_) mode_.OnExit();
        GameModeFixture::TearDown();
    }
    void Enter() {
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
        mode_.OnInit("small.rsw");
        entered_ = true;
        ASSERT_NE(mode_.m_world, nullptr);
        ASSERT_NE(mode_.m_world->m_player, nullptr);
    }
    CGameActor* AddMonster(uint32_t id, float x, float z) {
        std::unique_ptr<CGameActor> actor = mode_.NewNpcActor(1002);
        actor->SetAID(static_cast<int32_t>(id));
        actor->m_pos = {x, 0.0f, z};
        return mode_.m_world->AddActor(std::move(actor));
    }
    // One game-mode frame of exactly one world step, then the end of the
    // drawn frame, as the renderer's list reset does it.
    void Frame() {
        data_->BeginFrame();
        clock_.Advance(16);
        data_->EndFrame();
        mode_.OnUpdate();
        g_effectMgr->FlushDeleted();
    }

    ScopedRecordingRenderer renderer_{640, 480};
    CGameMode mode_;
    bool entered_ = false;
    std::vector<int32_t> order_;
};

TEST_F(EffectStepTest, EffectsFollowTheirOwnerAndGoWithIt) {
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    CPlayer* player = mode_.m_world->m_player;
    const C3dVector at = player->m_pos;
    CGameActor* monster = AddMonster(7001, at.x + 20.0f, at.z);
    CEffect* onPlayer = g_effectMgr->CreateEffect(player->GetAID(), 501, 0, 0, 0);
    CEffect* onMonster = g_effectMgr->CreateEffect(7001, 502, 0, 0, 0);
    CEffect* onMap = g_effectMgr->CreateEffect(0, 503, 1.0f, 2.0f, 3.0f);
    CEffect* ownerless = g_effectMgr->CreateEffect(7999, 504, 0, 0, 0);
    ASSERT_TRUE(onPlayer && onMonster && onMap && ownerless);

    Frame();
    EXPECT_FLOAT_EQ(onPlayer->m_pos.x, at.x);
    EXPECT_FLOAT_EQ(onMonster->m_pos.x, at.x + 20.0f);
    EXPECT_FLOAT_EQ(onMap->m_pos.z, 3.0f) << "the map's effects keep their place";
    EXPECT_EQ(onPlayer->m_frameCount, 1);
    EXPECT_FALSE(g_effectMgr->HasEffect(7999, 504)) << "no owner in the world: retired before it stepped";
    EXPECT_EQ(std::count(order_.begin(), order_.end(), 504), 0);
    EXPECT_EQ(std::count(order_.begin(), order_.end(), -504), 1);

    // The monster leaves the world: its effect goes on the next tick.
    mode_.m_world->RemoveActor(monster->GetAID());
    Frame();
    EXPECT_FALSE(g_effectMgr->HasEffect(7001, 502));
    EXPECT_TRUE(g_effectMgr->HasEffect(0, 503));
    EXPECT_EQ(onPlayer->m_frameCount, 2);
}

TEST_F(EffectStepTest, AFarEffectStandsStillAndAnEndingOneIsRetiredBeforeItsOwnerSteps) {
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    CPlayer* player = mode_.m_world->m_player;
    const C3dVector at = player->m_pos;
    AddMonster(7002, at.x + kEffectFarDistance + 1.0f, at.z);
    CEffect* far = g_effectMgr->CreateEffect(7002, 505, 0, 0, 0);
    auto* ending = static_cast<CountingEffect*>(g_effectMgr->CreateEffect(player->GetAID(), 501, 0, 0, 0));
    g_effectMgr->CreateEffect(player->GetAID(), 502, 0, 0, 0);
    ASSERT_TRUE(far && ending);
    ending->endAfter_ = 1;

    Frame();
    EXPECT_TRUE(far->m_isFar);
    EXPECT_EQ(far->m_frameCount, 0) << "a far effect is frozen in time";
    order_.clear();
    Frame();
    // 501 ended after one tick: destroyed at the frame's end, and its
    // owner's other effect stepped without it.
    EXPECT_EQ(order_, (std::vector<int32_t>{502, -501}));
    EXPECT_FALSE(g_effectMgr->HasEffect(player->GetAID(), 501));
}

}  // namespace
}  // namespace gamemodetest
