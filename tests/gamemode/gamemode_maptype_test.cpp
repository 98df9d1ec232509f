// The map-type packet on the handler bench: the world's fight flags, the
// small-effects flag by type and map property, the player's status effects
// made again for the map; and the level aura the state words ask for.
#include <array>
#include <memory>

#include "3dlib/mappropertymgr.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/statuslists.h"
#include "support/handlerbench.h"
#include "support/effect_allocators.h"

namespace {

using testsupport::Bytes;

constexpr int32_t kMapTypeIndex = 7;  // the current map's index in the property manager

Bytes MapTypePacket(int16_t type) { return ByteWriter().U16(0x01D6).I16(type).Take(); }

class MapTypeTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        if (!InstanceCMapPropertyMgr()) {
            ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
            madeProperties_ = true;
        }
        InstanceCMapPropertyMgr()->Clear();
        InstanceCClientData()->m_mapType = kMapTypeIndex;
        g_statusIconList.clear();
    }
    void TearDown() override {
        g_statusIconList.clear();
        if (madeProperties_) CMapPropertyMgr::DestroyInstance();
        HandlerBench::TearDown();
    }
    void ClearFlags() {
        for (int32_t& flag : World().m_mapModeFlags) flag = 0;
        mode_.m_continuousAttack = 0;
    }
    bool madeProperties_ = false;
};

TEST_F(MapTypeTest, TheTypeAndTheMapsPropertiesSetTheFightFlagsAndTheSmallEffects) {
    struct Case {
        int16_t type;
        uint32_t propertyBits;  // bit 2: property 9, bit 3: property 15
        int32_t setting;        // the user's small-effects setting
        int32_t flags[4];
        int32_t continuousAttack;
        int32_t minimal;
    };
    const Case cases[] = {
        {5, 0, 0, {1, 0, 0, 0}, 1, 0},
        {6, 0x4, 1, {1, 0, 0, 0}, 1, 1},  // property 9 does not count on a fight map
        {11, 0x4, 0, {0, 0, 0, 0}, 0, 0},
        {8, 0, 0, {0, 1, 0, 0}, 0, 1},
        {18, 0, 0, {0, 1, 0, 0}, 0, 1},
        {0, 0x4, 0, {0, 1, 0, 0}, 0, 1},
        {19, 0, 0, {1, 0, 0, 1}, 0, 0},  // a battleground, where all fight
        {19, 0x4, 0, {0, 1, 0, 0}, 0, 1},  // the guild war comes first
        {0, 0x8, 0, {0, 0, 0, 0}, 0, 1},
        {12, 0x8, 0, {0, 0, 0, 0}, 0, 1},  // property 15 counts on every map
        {0, 0, 1, {0, 0, 0, 0}, 0, 1},
        {-3, 0, 0, {0, 0, 0, 0}, 0, 0},
    };
    CClientData& data = *InstanceCClientData();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " bits " << c.propertyBits);
        ClearFlags();
        InstanceCMapPropertyMgr()->SetPropertyFlags(kMapTypeIndex, c.propertyBits);
        data.m_minimalEffectsSetting = c.setting;
        data.m_minimalEffects = 1 - c.minimal;  // the last map's flag never stays
        Feed(MapTypePacket(c.type));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(World().m_mapModeFlags[i], c.flags[i]) << "flag " << i;
        EXPECT_EQ(mode_.m_continuousAttack, c.continuousAttack);
        EXPECT_EQ(data.m_minimalEffects, c.minimal);
        EXPECT_EQ(data.m_mapKind, c.type);
        EXPECT_EQ(data.m_mapType, kMapTypeIndex) << "the map index stays";
    }
    // A packet cut short changes nothing.
    ClearFlags();
    data.m_minimalEffects = 0;
    const Bytes cut = ByteWriter().U16(0x01D6).U8(8).Take();
    mode_.RecvMapType(cut);
    EXPECT_EQ(World().m_mapModeFlags[1], 0);
    EXPECT_EQ(data.m_minimalEffects, 0);
}

TEST_F(MapTypeTest, AMapOfType19OrWithProperty19IsOfKind19) {
    CClientData& data = *InstanceCClientData();
    EXPECT_FALSE(data.IsMapKind19());
    Feed(MapTypePacket(5));
    EXPECT_FALSE(data.IsMapKind19());
    // Type 19 counts even where property 9 makes it a guild war map first.
    InstanceCMapPropertyMgr()->SetPropertyFlags(kMapTypeIndex, 0x4);
    Feed(MapTypePacket(19));
    EXPECT_TRUE(data.IsMapKind19());

    World().m_isMapKind19 = 0;
    const auto propertyFlags = [](uint32_t bits) {
        return ByteWriter().U16(0x099B).U16(static_cast<uint16_t>(kMapTypeIndex)).U32(bits).Take();
    };
    Feed(propertyFlags(0x4));
    EXPECT_FALSE(data.IsMapKind19());
    Feed(propertyFlags(1u << 7));  // property 19
    EXPECT_TRUE(data.IsMapKind19());
    // The flag belongs to the world: without a game mode's world, none.
    CWorld* world = mode_.m_world;
    mode_.m_world = nullptr;
    EXPECT_FALSE(data.IsMapKind19());
    mode_.m_world = world;
}

TEST_F(MapTypeTest, TheMapFlagPacketSetsTheFourMapRuleFlagsFromProperties15To18) {
    CClientData& data = *InstanceCClientData();
    data.m_mapRuleDefault = 0;
    const auto propertyFlags = [](uint32_t bits) {
        return ByteWriter().U16(0x099B).U16(static_cast<uint16_t>(kMapTypeIndex)).U32(bits).Take();
    };
    struct Case {
        uint32_t bits;  // properties 15 to 18 from bits 3 to 6
        std::array<int32_t, 4> flags;
    } cases[] = {
        {0x78, {1, 1, 1, 1}}, {0x10, {0, 1, 0, 0}}, {0x40, {0, 0, 0, 1}}, {0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Feed(propertyFlags(c.bits));
        EXPECT_EQ(data.m_mapRuleFlags, c.flags) << c.bits;
    }
    data.m_mapRuleDefault = 1;  // the first flag's default comes back first
    Feed(propertyFlags(0));
    EXPECT_EQ(data.m_mapRuleFlags, (std::array<int32_t, 4>{1, 0, 0, 0}));
}

TEST_F(MapTypeTest, TheStatusEffectsOfTheMapFollowTheSmallEffectsFlagOncePerMap) {
    CEffectMgr& effects = *InstanceCEffectMgr();
    for (int32_t id : {1302, 1469}) testsupport::PlaceEffectClass(effects, id, [] { return std::make_unique<CEffect>(); });
    CClientData& data = *InstanceCClientData();
    g_statusIconList.push_back({339, StatusIconEntry::kNoEnd, 3, 0, 0});

    // While the world is being made the player's own set-up does it.
    mode_.m_startupFlag = 1;
    data.m_statusRefreshDone = 0;
    Feed(MapTypePacket(8));
    EXPECT_EQ(effects.OwnerEffectCount(kPlayerAid), 0u);
    EXPECT_EQ(data.m_statusRefreshDone, 0);

    mode_.m_startupFlag = 0;
    Feed(MapTypePacket(8));
    EXPECT_TRUE(effects.HasEffect(kPlayerAid, 1469)) << "the small form on a guild-war map";
    EXPECT_FALSE(effects.HasEffect(kPlayerAid, 1302));
    EXPECT_EQ(data.m_statusRefreshDone, 1);
    // Once per map: a second packet leaves the effects alone.
    const size_t made = effects.OwnerEffectCount(kPlayerAid);
    Feed(MapTypePacket(8));
    EXPECT_EQ(effects.OwnerEffectCount(kPlayerAid), made);
}

TEST_F(MapTypeTest, TheStateWordsShowTheLevelAuraUnlessBit6IsSet) {
    constexpr uint32_t kAuraPc = 110005;
    CGameActor* actor = StandPlayerCharacter(kAuraPc, 4);
    ASSERT_NE(actor, nullptr);
    InstanceCClientData()->Tables().levelCaps.baseLevel = 99;
    const auto stateWords = [](uint32_t option, int32_t level) {
        return ByteWriter().U16(0x028A).U32(kAuraPc).U32(option).I32(level).U32(0).Take();
    };
    Feed(stateWords(0x40, 99));
    EXPECT_EQ(actor->m_baseLevel, 99);
    EXPECT_EQ(actor->m_auraShown, 0) << "bit 6 keeps the aura as it is";
    Feed(stateWords(0, 98));
    EXPECT_EQ(actor->m_auraShown, 0);
    EXPECT_EQ(actor->m_auraPending, 0) << "below the cap nothing is pending";
    Feed(stateWords(0, 99));
    EXPECT_EQ(actor->m_auraShown, 99);
    EXPECT_EQ(actor->m_auraPending, 1);
}

}  // namespace
