// The player's status icons on the handler bench: the effect the player
// carries lays out one screen quad per status down the right edge when a
// status packet arrives, each status once, at the first icon set that has a
// picture for it; the icon of a running status draws the status's clock
// there; a status going off lays the icons out again.
#include <algorithm>
#include <vector>

#include "3dlib/texture.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"
#include "gamemode/cooltimermgr.h"
#include "gamemode/statuslists.h"

namespace effecttest {
namespace {

using testsupport::Bytes;

constexpr int32_t kStatusIconsEffect = 164;

class StatusIconTest : public EffectBench {
protected:
    void SetUp() override {
        EffectBench::SetUp();
        g_statusIconList.clear();
    }
    void TearDown() override {
        g_statusIconList.clear();
        EffectBench::TearDown();
    }
    static Bytes StatusChange(int16_t status, uint8_t on, int32_t total, int32_t remaining) {
        ByteWriter w;
        w.U16(0x0983).I16(status).U32(kPlayerAid).U8(on).I32(total).I32(remaining).I32(0).I32(0).I32(0);
        return w.Take();
    }
    void Pass() { mode_.m_world->ProcessActors(); }
    CTevEffect* Icons() { return mode_.m_world->m_player->FindEffect(kStatusIconsEffect); }
    struct Icon {
        int32_t status;
        float x, y;
        bool operator==(const Icon&) const = default;
    };
    std::vector<Icon> Layout() {
        std::vector<Icon> icons;
        for (const CEffectPrim* prim : Icons()->GetPrimList())
            icons.push_back({prim->m_images[0].value, prim->m_anchorOffset.x, prim->m_anchorOffset.y});
        return icons;
    }
};

TEST_F(StatusIconTest, StatusesShowOnceDownTheRightEdgeWithTheClocksOfTheRunningOnes) {
    CTevEffect* icons = Icons();
    ASSERT_NE(icons, nullptr) << "the player carries its status icons from its set-up";
    EXPECT_EQ(icons, mode_.m_world->m_player->m_statusIconEffect);
    // 2, 4 to 7 and 23 are of the third icon set, 762 of the first, 12 of
    // the fifth; 42 shows as 12.
    Feed({StatusChange(2, 1, 60000, 30000), StatusChange(12, 1, 9999, 9999), StatusChange(42, 1, 9999, 9999),
          StatusChange(4, 1, 9999, 9999), StatusChange(5, 1, 9999, 9999), StatusChange(6, 1, 9999, 9999),
          StatusChange(7, 1, 9999, 9999), StatusChange(762, 1, 9999, 9999), StatusChange(23, 1, 9999, 9999)});
    Pass();
    // Seven rows of 35 from 185 fit above 480 - 50; the eighth icon starts
    // the next column 45 further left.
    const float right = 640.0f - 32.0f;
    std::vector<Icon> laid = Layout();
    EXPECT_EQ(laid, (std::vector<Icon>{{762, right, 185}, {2, right, 220}, {4, right, 255}, {5, right, 290},
                                       {6, right, 325}, {7, right, 360}, {23, right, 395}, {12, right - 45, 185}}))
        << "42 has no icon of its own";
    const CTexture* back = g_texMgr->GetTexture("effect\\white02.bmp", false, false);
    for (const CEffectPrim* prim : icons->GetPrimList()) {
        EXPECT_EQ(prim->m_primId, 0);
        EXPECT_EQ(prim->GetTextureCount(), 2);
        EXPECT_EQ(prim->GetTextureAt(1), back);
        EXPECT_EQ(prim->m_primRenderFlags, 513);
    }

    // The running status draws its clock where its icon stands; the others
    // have none.
    Pass();
    DrawPass();
    const CCooltimer* clock = InstanceCCooltimerMgr()->FindStatusClock(2);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->x, static_cast<int32_t>(right));
    EXPECT_EQ(clock->y, 220);
    EXPECT_FALSE(g_renderer->GetList(RenderList::Overlay).empty()) << "the clock over the icons";
    EndFrame();

    Feed(StatusChange(2, 0, 0, 0));
    Pass();
    laid = Layout();
    ASSERT_EQ(laid.size(), 7u);
    EXPECT_EQ(laid[1], (Icon{4, right, 220})) << "laid out again without 2";
    EXPECT_EQ(laid[6], (Icon{12, right, 395}));

    // Hiding the interface takes the icons away; showing it again brings
    // a new effect that lays them out.
    // (A press that closes windows first does only that.)
    for (int press = 0; press < 4 && Icons(); ++press) {
        windows_.ToggleInterface();
        Pass();
    }
    EXPECT_EQ(Icons(), nullptr) << "hidden with the windows";
    for (int press = 0; press < 4 && !Icons(); ++press) windows_.ToggleInterface();
    CTevEffect* again = Icons();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, mode_.m_world->m_player->m_statusIconEffect);
    Pass();
    EXPECT_EQ(Layout().size(), 7u);
}

}  // namespace
}  // namespace effecttest
