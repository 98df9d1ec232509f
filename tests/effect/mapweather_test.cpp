// The map weather on the handler bench: the weather list read from
// "etcinfo.txt" starts the snow on the player at map entry, the snow falls
// around the player and thins out when stopped, the effects switch on the
// Christmas maps, the petals of a sakura map, the ambience of a map, and the
// darkness of a status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "actor/actormsgid.h"
#include "app/programlinks.h"
#include "base/clientinfo.h"
#include "effect/classic/auraweather.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect/weathermgr.h"
#include "effect_fixture.h"
#include "support/clientinfo_reset.h"

namespace {

// "이팩트\ef_snow" (effects folder, snow).
constexpr const char* kSnowStem = "\xc0\xcc\xc6\xd1\xc6\xae\\ef_snow";
// "이팩트\sakura01" (effects folder, the petal).
constexpr const char* kPetalStem = "\xc0\xcc\xc6\xd1\xc6\xae\\sakura01";
constexpr int32_t kPetalPrim = 40;

class MapWeatherTest : public effecttest::SkillBench {
protected:
    void SetUp() override {
        SkillBench::SetUp();
        if (HasFatalFailure()) return;
        WriteBall(1, kSnowStem);
        WriteBall(1, kPetalStem);
        mode_.m_effectsOn = 1;
    }
    void TearDown() override {
        SkillBench::TearDown();
        ResetClientInfoSettings();
    }
    // Reads the weather records as the start-up does.
    void ReadEtcInfo(const std::string& text) {
        dir_.Write("data/etcinfo.txt", text);
        ScopedProgramScriptLinks links;
        ReadClientInfo();
    }
    // A move within the same map as its handler makes it: the world reset
    // and the map load (the handler's fade-out is left out: it waits for
    // frames the recording renderer does not show).
    void ReenterMap() {
        mode_.ResetWorldForMapChange();
        mode_.LoadMap();
    }
    std::vector<CTevEffect*> PlayerEffects(int32_t id) const {
        std::vector<CTevEffect*> found;
        for (CTevEffect* effect : mode_.m_world->m_player->GetAttachedEffects())
            if (effect && effect->GetEffectId() == id) found.push_back(effect);
        return found;
    }
    // One game frame of the effects and the light step.
    void Frame() {
        Pass();
        g_weatherMgr->UpdateLight();
    }
    void ToggleEffects() { mode_.ExecuteCommand(8, nullptr); }
};

TEST_F(MapWeatherTest, TheListSnowsAroundThePlayerAndThinsOutWhenStopped) {
    // Two records for the bench map (one in capitals), one for another map,
    // and a keyword at the end without its fields.
    ReadEtcInfo("weather#SMALL.RSW#Snow#\r\nweather#small.rsw#snow#\r\nweather#elsewhere.rsw#snow#\r\nweather#small.rsw#");
    ASSERT_EQ(g_weatherMgr->weatherList.size(), 3u);
    EXPECT_EQ(g_weatherMgr->weatherList[0], (std::pair<std::string, std::string>{"small.rsw", "snow"}));
    // What the view queues without snow.
    DrawPass();
    const size_t queuedBare = Queued().size();
    EndFrame();
    ReenterMap();

    const std::vector<CTevEffect*> snow = PlayerEffects(CWeatherMgr::kSnowEffect);
    ASSERT_EQ(snow.size(), 2u);
    EXPECT_EQ(g_weatherMgr->weatherEffect, snow[1]);
    EXPECT_EQ(g_weatherMgr->weatherActor, mode_.m_world->m_player);

    for (int i = 0; i < 30; ++i) Frame();
    CTevEffect* remembered = snow[1];
    const std::vector<CEffectPrim*> flakes = Prims(*remembered);
    EXPECT_EQ(flakes.size(), 60u);  // two a frame
    const C3dVector player = PlayerPos();
    for (const CEffectPrim* flake : flakes) {
        const C3dVector at = flake->m_origin + flake->m_offset;
        EXPECT_LE(std::hypot(at.x - player.x, at.z - player.z), 301.0f);
        EXPECT_TRUE(std::isfinite(at.y));
    }
    // They fall: the height axis points down.
    const float before = flakes.front()->m_offset.y;
    Frame();
    EXPECT_GT(flakes.front()->m_offset.y, before);
    DrawPass();
    EXPECT_GT(Queued().size(), queuedBare);
    EndFrame();

    // Stopped, it ends within 300 frames and makes no flake in its last 160.
    g_weatherMgr->StopWeatherEffect();
    EXPECT_EQ(remembered->GetDuration() - remembered->m_frame, CWeatherMgr::kStopFrames);
    for (int i = 0; i < 140; ++i) Frame();
    const size_t made = remembered->m_primList.size();
    Frame();
    EXPECT_LE(remembered->m_primList.size(), made);
    EXPECT_LE(remembered->GetDuration() - remembered->m_frame, tevroutines::kSnowStopFrames);
    for (int i = 0; i < 200 && InWorld(remembered); ++i) Frame();
    EXPECT_FALSE(InWorld(remembered));
    EXPECT_EQ(g_weatherMgr->weatherEffect, nullptr);  // forgotten once it left the player
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kSnowEffect).size(), 1u);  // the first one still falls
}

TEST_F(MapWeatherTest, TheEffectsSwitchOnTheChristmasMapNeverRestartsAnEndingSnow) {
    mode_.SetWorldName("xmas.rsw");
    ToggleEffects();  // off: nothing to stop
    ToggleEffects();  // on: snow
    ASSERT_EQ(PlayerEffects(CWeatherMgr::kSnowEffect).size(), 1u);
    CTevEffect* first = PlayerEffects(CWeatherMgr::kSnowEffect)[0];
    for (int i = 0; i < 10; ++i) Frame();
    ToggleEffects();  // off: the snow ends
    for (int i = 0; i < 50; ++i) Frame();
    ToggleEffects();  // on again within 300 frames: not restarted
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kSnowEffect).size(), 1u);
    for (int i = 0; i < 300 && InWorld(first); ++i) Frame();
    EXPECT_TRUE(PlayerEffects(CWeatherMgr::kSnowEffect).empty());
    EXPECT_EQ(g_weatherMgr->weatherEffect, nullptr);
    // Once it has ended and been forgotten, the switch snows again.
    ToggleEffects();
    ToggleEffects();
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kSnowEffect).size(), 1u);

    // Elsewhere the switch leaves the weather alone.
    mode_.SetWorldName("small.rsw");
    ToggleEffects();
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kSnowEffect)[0]->GetDuration(), CTevEffect::kEndless);
}

TEST_F(MapWeatherTest, MapEntryStartsTheAmbienceOfTheMap) {
    struct Case {
        const char* map;
        int32_t effectsOn;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {"t_crack.rsw", 0, {1115, 945}},  // whatever the switch
        {"yrelle.rsw", 1, {230}},
        {"yrelle.rsw", 0, {}},
        {"gef_fild07.rsw", 1, {229}},
        {"first_sp.rsw", 1, {1145}},
        // Instance copies: four characters, then the copy's tag.
        {"abc6@tower.rsw", 1, {697}},
        {"xyz5@tower.rsw", 1, {698}},
        {"q0q1@mist.rsw", 1, {945}},
        {"abc6@tower.rsw", 0, {}},  // the copies' ambience needs the switch on as well
        {"q0q1@mist.rsw", 0, {}},
        {"6@tower.rsw", 1, {}},
    };
    const std::vector<int32_t> ambienceIds = {229, 230, 233, 515, 516, 592, 697, 698, 945, 1045, 1115, 1145};
    for (const Case& c : cases) {
        mode_.m_world->m_player->DetachEffects();
        g_weatherMgr->ForgetWeatherEffect();
        mode_.SetWorldName(c.map);
        mode_.m_effectsOn = c.effectsOn;
        mode_.LoadMap();
        std::vector<int32_t> started;
        for (CTevEffect* effect : mode_.m_world->m_player->GetAttachedEffects())
            if (std::count(ambienceIds.begin(), ambienceIds.end(), effect->GetEffectId())) started.push_back(effect->GetEffectId());
        EXPECT_EQ(started, c.ids) << c.map;
    }
    EXPECT_EQ(CWeatherMgr::AmbienceEffectId(0x100 + 11), 1115);  // only the low byte counts
    EXPECT_EQ(CWeatherMgr::AmbienceEffectId(6), 0);
    EXPECT_EQ(CWeatherMgr::AmbienceEffectId(-1), 0);
}

TEST_F(MapWeatherTest, FireworksAreOneSoundAndAHundredAndSixtyBursts) {
    g_weatherMgr->StartFireworks();
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kFireworkSoundEffect).size(), 1u);
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kFireworkBurstEffect).size(), 160u);
    EXPECT_EQ(g_weatherMgr->weatherEffect, nullptr);
    // A "pokjuk" record starts them with the map; the effects switch off starts nothing.
    g_weatherMgr->AddMapWeather("small.rsw", "pokjuk");
    mode_.m_effectsOn = 0;
    g_weatherMgr->ApplyMapWeather("small.rsw");
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kFireworkSoundEffect).size(), 1u);
    mode_.m_effectsOn = 1;
    g_weatherMgr->ApplyMapWeather("SMALL.RSW");
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kFireworkSoundEffect).size(), 1u);
    g_weatherMgr->ApplyMapWeather("small.rsw");
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kFireworkSoundEffect).size(), 2u);
}

TEST_F(MapWeatherTest, ADarkeningStatusOfThePlayerTurnsTheLightDarkBlue) {
    const float light[3] = {1.0f, 1.0f, 1.0f};
    const float ambient[3] = {0.3f, 0.3f, 0.3f};
    g_weatherMgr->SetMapLight(light, ambient);
    CPlayer* player = mode_.m_world->m_player;
    player->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 149, 1);
    EXPECT_TRUE(g_weatherMgr->darkness);
    for (int i = 0; i < 110; ++i) g_weatherMgr->UpdateLight();
    EXPECT_NEAR(g_weatherMgr->lightFactor[0], 0.65f, 0.01f);
    EXPECT_NEAR(g_weatherMgr->lightFactor[1], 0.65f, 0.01f);
    EXPECT_FLOAT_EQ(g_weatherMgr->lightFactor[2], 1.0f);
    // Another actor's status leaves the light alone.
    CGameActor* other = AddMonster(440099, PlayerPos());
    other->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 1056, 0);
    EXPECT_TRUE(g_weatherMgr->darkness);
    player->SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 149, 0);
    EXPECT_FALSE(g_weatherMgr->darkness);
    for (int i = 0; i < 102; ++i) g_weatherMgr->UpdateLight();
    for (float factor : g_weatherMgr->lightFactor) EXPECT_NEAR(factor, 1.0f, 0.005f);
}

TEST_F(MapWeatherTest, ASakuraMapLetsAHundredAndFiftyPetalsFallAroundThePlayerFromEntry) {
    ReadEtcInfo("weather#small.rsw#sakura#\r\nweather#elsewhere.rsw#sakura#\r\n");
    DrawPass();
    const size_t queuedBare = Queued().size();
    EndFrame();
    ReenterMap();

    const std::vector<CTevEffect*> fall = PlayerEffects(CWeatherMgr::kSakuraEffect);
    ASSERT_EQ(fall.size(), 1u) << "the one record of this map";
    EXPECT_EQ(g_weatherMgr->weatherEffect, fall[0]);
    EXPECT_EQ(g_weatherMgr->weatherActor, mode_.m_world->m_player);

    // A petal every other frame for 300 frames; then they keep falling.
    for (int i = 0; i < 320; ++i) Pass();
    ASSERT_TRUE(InWorld(fall[0]));
    const std::vector<CEffectPrim*> petals = PrimsOf(*fall[0], kPetalPrim);
    ASSERT_EQ(petals.size(), 150u);
    const C3dVector player = PlayerPos();
    // Dropped within 150 of the player, drifting at most 0.3 a frame since.
    for (const CEffectPrim* petal : petals) {
        const C3dVector& at = petal->m_images[0].points[2];
        EXPECT_LE(std::fabs(at.x - player.x), 150.0f + 0.3f * 320.0f);
        EXPECT_LE(std::fabs(at.z - player.z), 150.0f + 0.3f * 320.0f);
        EXPECT_LE(at.y, player.y) << "above the ground (the height axis points down)";
        EXPECT_GE(at.y, player.y - 200.0f);
    }
    // Where they are is up to the dice: one is put just above the player's
    // head, where the camera looks, so that some petal is in its sight.
    petals[0]->m_images[0].points[2] = player + C3dVector{0.0f, -20.0f, 0.0f};
    // They fall: downward is growing y, until a petal lands and starts over.
    size_t fell = 0;
    std::vector<float> before;
    for (const CEffectPrim* petal : petals) before.push_back(petal->m_images[0].points[2].y);
    Pass();
    for (size_t i = 0; i < petals.size(); ++i)
        if (petals[i]->m_images[0].points[2].y > before[i]) ++fell;
    EXPECT_GE(fell, 140u);
    // Those in the camera's sight are drawn (most are still above it).
    size_t inSight = 0;
    for (const CEffectPrim* petal : petals) {
        float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
        g_renderer->ProjectPoint(petal->m_parts[0].pos, mode_.m_view->m_viewMatrix, &sx, &sy, &rhw);
        if (rhw > 0.0f && sx >= 0.0f && sx < 640.0f && sy >= 0.0f && sy < 480.0f) ++inSight;
    }
    ASSERT_GT(inSight, 0u);
    DrawPass();
    EXPECT_GE(Queued().size(), queuedBare + inSight) << "the petals in sight are drawn";
    EndFrame();

    // Another map's record starts nothing here.
    mode_.SetWorldName("other.rsw");
    g_weatherMgr->ApplyMapWeather("other.rsw");
    EXPECT_EQ(PlayerEffects(CWeatherMgr::kSakuraEffect).size(), 1u);
}

}  // namespace
