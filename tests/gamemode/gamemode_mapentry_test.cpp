// Map entry: the instance-name rule, the per-map colour and sky tables, the
// map's names, the name balloon position in the registry and a warp inside
// the same map.
#include "3dlib/world.h"
#include "base/clientinfo.h"
#include "gamemode/mapentrytables.h"
#include "gamemode_fixture.h"
#include "support/loopbackserver.h"

namespace gamemodetest {
namespace {

TEST(MapEntryTables, InstanceNamesKeepTheLastCharacterOfTheirPrefix) {
    struct Case {
        const char* name;
        const char* normalised;
    };
    const Case cases[] = {
        {"abc1@xyz.rsw", "1@xyz.rsw"},
        {"yrelle.rsw", "yrelle.rsw"},
        {"ab@cd.rsw", "ab@cd.rsw"},                  // fewer than 4 characters before the "@"
        {"abcdefghijklmnopqrst", "abcdefghijklmno"},  // cut to 15
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(NormalizeInstanceMapName(c.name), c.normalised) << c.name;
}

TEST(MapEntryTables, BackgroundColours) {
    struct Case {
        const char* name;
        uint32_t colour;
    };
    const Case cases[] = {
        {"yrelle.rsw", 0xFF99CCFF},      {"gorvanne.rsw", 0xFF6699CC}, {"thana_boss.rsw", 0xFFE0D5C2},
        {"bif_fild01.rsw", 0xFF0F3A93},  {"dali02.rsw", 0xFF061523},   {"t_crack.rsw", 0xFF172A48},
        {"abc5@tower.rsw", 0xFF330033},  {"abc6@tower.rsw", 0x00000000}, {"abc1@mist.rsw", 0xFF290086},
        {"velmoran.rsw", 0x00000000},    {"ab", 0x00000000},
    };
    for (const Case& c : cases) EXPECT_EQ(MapBackgroundColor(c.name), c.colour) << c.name;
}

TEST(MapEntryTables, SkyEffects) {
    struct Case {
        const char* name;
        int32_t option;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {
        {"yrelle.rsw", 1, {1}},        {"yrelle.rsw", 0, {}},         {"t_crack.rsw", 0, {11, 9}},
        {"first_sp.rsw", 1, {15}},     {"first_sp.rsw", 2, {}},       {"abc5@tower.rsw", 1, {8}},
        {"abc6@tower.rsw", 0, {7}},    {"abc1@mist.rsw", 1, {9}},     {"airplane.rsw", 1, {4}},
        {"ebrenholt.rsw", 1, {3}},     {"x", 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(MapSkyEffectKinds(c.name, c.option, 0).kinds, c.kinds) << c.name;
    EXPECT_TRUE(MapSkyEffectKinds("corvalo.rsw", 1, 8).fireflies);
    EXPECT_FALSE(MapSkyEffectKinds("corvalo.rsw", 0, 8).fireflies);
    EXPECT_FALSE(MapSkyEffectKinds("corvalo.rsw", 1, 1).fireflies);
}

class MapEntryTest : public GameModeFixture {
protected:
    void TearDown() override {
        if (entered_) mode_.OnExit();
        GameModeFixture::TearDown();
    }
    void Enter(const char* world) {
        mode_.OnInit(world);
        entered_ = true;
    }
    void StorePos(int32_t value) {
        using namespace platform;
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, PosKey(), &key), ERROR_SUCCESS);
        RegSetValueExA(key, "POS", REG_DWORD, &value, sizeof value);
        RegCloseKey(key);
    }
    int32_t StoredPos() {
        using namespace platform;
        HKEY key = 0;
        int32_t value = -1;
        uint32_t type = 0, size = sizeof value;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, PosKey(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return -1;
        RegQueryValueExA(key, "POS", &type, &value, &size);
        RegCloseKey(key);
        return value;
    }
    static std::string PosKey() { return std::string(g_registryKey) + "\\NameBaloon\\player1"; }

    CGameMode mode_;
    bool entered_ = false;
};

TEST_F(MapEntryTest, TheMiniMapPictureIsNamedInClientBytes) {
    Enter("small.rsw");
    EXPECT_EQ(mode_.GetWorldName(), "small.rsw");
    // "유저인터페이스\map\small.bmp"
    EXPECT_EQ(mode_.m_miniMapImage, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\small.bmp");
    EXPECT_EQ(mode_.m_bossMarkX, -1);
    EXPECT_EQ(mode_.m_stateIconId, -1);
    EXPECT_EQ(mode_.m_balloonSkillId, -1);
    EXPECT_NE(g_pingScheduleId, 0);
}

TEST_F(MapEntryTest, LongAndShortWorldNamesAreBounded) {
    const std::string longName(50, 'm');
    Enter(longName.c_str());
    EXPECT_EQ(mode_.GetWorldName(), std::string(39, 'm'));
    EXPECT_LE(mode_.m_miniMapImage.size(), CGameMode::kMiniMapImageSize - 1);
    mode_.OnExit();
    entered_ = false;
    boxes_.Clear();
    CGameMode shortName;
    shortName.OnInit("ab");
    EXPECT_EQ(shortName.m_miniMapImage, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\.bmp");
    EXPECT_EQ(shortName.GetMapWidth(), 0) << "no attribute map";
    shortName.OnExit();
}

TEST_F(MapEntryTest, TheNameBalloonPositionReadsOnlyZeroOrOneAndIsWrittenBack) {
    StorePos(7);
    Enter("small.rsw");
    EXPECT_EQ(mode_.m_nameBalloonPos, 0);
    StorePos(1);
    mode_.LoadMap();
    EXPECT_EQ(mode_.m_nameBalloonPos, 1);
    mode_.OnExit();
    entered_ = false;
    EXPECT_EQ(StoredPos(), 1);
}

TEST_F(MapEntryTest, AWarpInsideTheMapSendsTheLoadedNoticeAgainAndKeepsTheWorld) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    Enter("small.rsw");
    CWorld* world = mode_.m_world;
    mode_.m_pendingReplies[5] = 6;
    mode_.m_pickupRequests.push_back(9);
    mode_.m_tradeItemPending = 1;
    mode_.LoadMap();
    EXPECT_EQ(mode_.m_world, world);
    EXPECT_TRUE(mode_.m_pickupRequests.empty());
    EXPECT_EQ(mode_.m_pendingReplies.size(), 1u) << "kept over a warp";
    EXPECT_EQ(mode_.m_tradeItemPending, 0);
    size_t notices = 0;
    testsupport::PollUntil(connection, [&] {
        notices = 0;
        for (const Bytes& p : server.Packets()) notices += p == Bytes{0x7D, 0x00};
        return notices >= 2;
    });
    EXPECT_EQ(notices, 2u);
}

}  // namespace
}  // namespace gamemodetest
