// The player's statuses shown again after a map change: the empty list, the
// effects made again only once, the level aura, the values without an effect, and the pass
// the player's set-up runs once per map.
#include <algorithm>
#include <memory>

#include "actor/attach_fixture.h"
#include "actor/statuseffectrefresh.h"
#include "effect/effect.h"
#include "effect/teveffect.h"
#include "effect/tetraballeffect.h"
#include "effect/weathermgr.h"
#include "gamemode/statuslists.h"
#include "support/effect_allocators.h"

namespace {

// Every test fills the global status list, runs the refresh on a fresh player and looks at what
// that player or the effect manager then holds. The list and the weather manager are globals, so
// both are put back around each test.
class StatusRefreshTest : public AttachTest {
protected:
    void SetUp() override {
        AttachTest::SetUp();
        if (!g_weatherMgr) {
            // A weather manager that already exists is used as it is. The flag makes TearDown
            // destroy just the one made here.
            ASSERT_TRUE(CWeatherMgr::CreateInstance());
            madeWeather_ = true;
        }
        g_statusIconList.clear();
        player_ = MakePlayer();
    }
    void TearDown() override {
        g_statusIconList.clear();
        // The world lets go of the player before the base fixture takes its own parts down.
        world_.m_player = nullptr;
        if (madeWeather_) CWeatherMgr::DestroyInstance();
        AttachTest::TearDown();
    }
    // Appends an entry without an end time, straight to the list and without a message, so nothing
    // is shown until a refresh runs.
    void Status(int32_t id, int32_t value = 0) { g_statusIconList.push_back({id, StatusIconEntry::kNoEnd, value, 0, 0}); }
    // Counts copies instead of asking whether one exists, since a doubled effect is the mistake to
    // catch. Empty slots in the list are skipped.
    size_t Attached(int32_t effectId) const {
        const auto& effects = player_->GetAttachedEffects();
        return static_cast<size_t>(std::count_if(effects.begin(), effects.end(), [effectId](const CTevEffect* e) {
            return e && e->GetEffectId() == effectId;
        }));
    }

    RecordingPlayer* player_ = nullptr;
    bool madeWeather_ = false;
};

TEST_F(StatusRefreshTest, AnEmptyListClearsTheDarknessCopiesTheLevelAndSetsTheSwitch) {
    CClientData* data = InstanceCClientData();
    data->m_baseLevel = 77;
    // The darkness is switched on first, so that finding it off shows the refresh cleared it.
    g_weatherMgr->SetDarkness();
    ApplyStatusEffects(player_);
    EXPECT_FALSE(g_weatherMgr->darkness);
    EXPECT_EQ(player_->m_baseLevel, 77);
    EXPECT_EQ(data->m_statusRefreshDone, 1);
    EXPECT_TRUE(player_->GetAttachedEffects().empty());
    ApplyStatusEffects(nullptr);  // nothing
}

TEST_F(StatusRefreshTest, TheLevelAuraComesBackWithTheCopiedLevel) {
    CClientData* data = InstanceCClientData();
    data->Tables().levelCaps.baseLevel = 99;
    // One level below the cap of 99 gives no aura. At the cap the aura is marked pending, judged
    // by the level the refresh has just copied to the player.
    data->m_baseLevel = 98;
    ApplyStatusEffects(player_);
    EXPECT_EQ(player_->m_auraShown, 0);
    EXPECT_EQ(player_->m_auraPending, 0);
    data->m_baseLevel = 99;
    ApplyStatusEffects(player_);
    EXPECT_EQ(player_->m_auraShown, 99);
    EXPECT_EQ(player_->m_auraPending, 1);
}

TEST_F(StatusRefreshTest, EffectsAreMadeAgainOnceAndDarknessComesBack) {
    // The same status stands twice in the list and still gives a single effect.
    Status(717);
    Status(717);
    Status(149);
    ApplyStatusEffects(player_);
    EXPECT_EQ(Attached(1048), 1u);
    EXPECT_EQ(Attached(424), 1u);
    EXPECT_TRUE(g_weatherMgr->darkness);
    // A second pass (the switch cleared again) still leaves one.
    ApplyStatusEffects(player_);
    EXPECT_EQ(Attached(1048), 1u);
}

TEST_F(StatusRefreshTest, ValuesWithoutAnEffectShowNothing) {
    CEffectMgr& manager = *InstanceCEffectMgr();
    testsupport::PlaceEffectClass(manager, 1308, [] { return std::make_unique<CEffect>(); });
    testsupport::PlaceEffectClass(manager, 1262, [] { return std::make_unique<CTetraBallEffect>(); });
    // The effect for status 339 is 1299 plus the value: 9 gives 1308, and 10 lies past the end and
    // gives none. Status 363 has an effect for 0 and none for 4.
    Status(339, 10);
    Status(363, 4);
    ApplyStatusEffects(player_);
    EXPECT_EQ(manager.OwnerEffectCount(player_->m_serverId), 0u);
    g_statusIconList.clear();
    Status(339, 9);
    Status(363, 0);
    ApplyStatusEffects(player_);
    EXPECT_TRUE(manager.HasEffect(player_->m_serverId, 1308));
    EXPECT_TRUE(manager.HasEffect(player_->m_serverId, 1262));
    EXPECT_TRUE(IsRefreshableStatusEffect(895));
    // Status 717 gets its effect back in the test above and yet is not refreshable by this
    // function, so the two questions must not be mixed up.
    EXPECT_FALSE(IsRefreshableStatusEffect(717));
}

TEST_F(StatusRefreshTest, ThePlayersSetUpShowsTheStatusesOncePerMap) {
    CClientData* data = InstanceCClientData();
    Status(86);
    // The switch holds back Init alone. ApplyStatusEffects called directly runs in full whatever
    // it says, as the repeated calls in the tests above show.
    data->m_statusRefreshDone = 0;
    player_->Init(&recMode_);
    EXPECT_EQ(Attached(203), 1u);
    EXPECT_EQ(data->m_statusRefreshDone, 1);
    player_->Init(&recMode_);
    EXPECT_EQ(Attached(203), 1u);  // the switch holds it back
}

TEST_F(StatusRefreshTest, TheCartComesBackOfTheClientDatasKindAndEveryValueUpToNineMakesAnEffect) {
    CClientData* data = InstanceCClientData();
    // The entry's own value 5 is ignored: the cart kind comes from the client data.
    data->m_equipWindowValue = 3;
    Status(673, 5);
    ApplyStatusEffects(player_);
    EXPECT_EQ(player_->m_cartType, 3);

    CEffectMgr& manager = *InstanceCEffectMgr();
    testsupport::PlaceEffectClass(manager, 1298, [] { return std::make_unique<CEffect>(); });
    g_statusIconList.clear();
    // There is no lower limit to the value, so -1 gives 1299 - 1 = 1298.
    Status(339, -1);
    ApplyStatusEffects(player_);
    EXPECT_TRUE(manager.HasEffect(player_->m_serverId, 1298));
}

}  // namespace
