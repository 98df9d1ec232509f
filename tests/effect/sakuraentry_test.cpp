// The petal weather on the handler bench: a map the weather list of
// "etcinfo.txt" names "sakura" lets petals fall around the player from map
// entry, as the running program reads the list at start-up and applies it
// when the map loads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "app/programlinks.h"
#include "base/clientinfo.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect/weathermgr.h"
#include "effect_fixture.h"
#include "support/clientinfo_reset.h"

namespace {

// "이팩트\sakura01" (effects folder, the petal).
constexpr const char* kPetalStem = "\xc0\xcc\xc6\xd1\xc6\xae\\sakura01";
constexpr int32_t kPetalPrim = 40;

class SakuraEntryTest : public effecttest::SkillBench {
protected:
    void SetUp() override {
        SkillBench::SetUp();
        if (HasFatalFailure()) return;
        WriteBall(1, kPetalStem);
        mode_.m_effectsOn = 1;
    }
    void TearDown() override {
        SkillBench::TearDown();
        ResetClientInfoSettings();
    }
    void ReadEtcInfo(const std::string& text) {
        dir_.Write("data/etcinfo.txt", text);
        ScopedProgramScriptLinks links;
        ReadClientInfo();
    }
    // The world reset and map load of a move within the same map.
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
    std::vector<CEffectPrim*> Petals(const CTevEffect& effect) const {
        std::vector<CEffectPrim*> out;
        for (CEffectPrim* prim : effect.GetPrimList())
            if (prim && prim->m_primId == kPetalPrim) out.push_back(prim);
        return out;
    }
};

TEST_F(SakuraEntryTest, MapEntryLetsAHundredAndFiftyPetalsFallAroundThePlayer) {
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
    const std::vector<CEffectPrim*> petals = Petals(*fall[0]);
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
