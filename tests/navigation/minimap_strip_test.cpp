// The strip over the mini-map on the handler bench, made by the real window
// factory in the running game mode: its zoom buttons, the facility buttons
// the game mode places and hides, a facility click guiding the player there,
// and the mini-map and world map buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "clientdata/clientdata.h"
#include "clientdata/towninfomgr.h"
#include "navigation/navimgr.h"
#include "support/navibench.h"
#include "ui/controls/uibutton.h"
#include "ui/minimapsettings.h"
#include "ui/windows/uiminimapzoomwnd.h"
#include "ui/windows/uiqomapwnd.h"

namespace {

class MinimapStripBench : public testsupport::NaviBench {
protected:
    void SetUp() override {
        NaviBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterMinimapZoomWindow();
        windows_.realIds.insert(UIMinimapZoomWnd::kWindowId);
        madeTowns_ = CTownInfoMgr::CreateInstance();
        // Two facilities on the player's map ("small"), one elsewhere.
        CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
        towns->AddTownInfoEntry("small", "Tool Shop", 30, 40, 0);
        towns->AddTownInfoEntry("small", "Inn", 12, 8, 1);
        towns->AddTownInfoEntry("second", "Smithy", 5, 5, 2);
        saved_ = g_minimapSettings;
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        g_minimapSettings = saved_;
        if (madeTowns_) CTownInfoMgr::DestroyInstance();
        NaviBench::TearDown();
    }
    UIMinimapZoomWnd* Strip() {
        windows_.MakeWindow(UIMinimapZoomWnd::kWindowId);
        return dynamic_cast<UIMinimapZoomWnd*>(windows_.GetWindow(UIMinimapZoomWnd::kWindowId));
    }
    void Command(UIWindow* window, intptr_t id, intptr_t index = 0, intptr_t x = 0, intptr_t y = 0) {
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id, index, x, y);
    }

    bool madeTowns_ = false;
    MinimapSettings saved_;
};

}  // namespace

TEST_F(MinimapStripBench, ZoomsBetweenOneAndFour) {
    UIMinimapZoomWnd* strip = Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetStripButtons().size(), 5u);
    for (UIBitmapButton* button : strip->GetStripButtons()) EXPECT_TRUE(button->GetShow()) << "the strip is on";
    g_minimapSettings.zoom = 1.0f;
    const float in[] = {4.0f / 3, 16.0f / 9, 64.0f / 27, 256.0f / 81, 4.0f, 4.0f};
    for (float expected : in) {
        Command(strip, UIMinimapZoomWnd::ID_ZOOM_IN);
        EXPECT_NEAR(g_minimapSettings.zoom, expected, 1e-5f);
    }
    const float out[] = {3.0f, 2.25f, 1.6875f, 1.265625f, 1.0f, 1.0f};
    for (float expected : out) {
        Command(strip, UIMinimapZoomWnd::ID_ZOOM_OUT);
        EXPECT_NEAR(g_minimapSettings.zoom, expected, 1e-6f);
    }
}

TEST_F(MinimapStripBench, FacilityButtonsFollowTheGameModeAndGuideTheClick) {
    UIMinimapZoomWnd* strip = Strip();
    ASSERT_NE(strip, nullptr);
    UIBitmapButton* shop = strip->GetFacilityButton(0);
    UIBitmapButton* inn = strip->GetFacilityButton(1);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(inn, nullptr);
    EXPECT_EQ(strip->GetFacilityButton(2), nullptr) << "only the player's map's facilities";
    EXPECT_FALSE(shop->GetShow()) << "hidden until the game mode places it";
    EXPECT_EQ(shop->GetId(), 1000u);

    // Placed in screen pixels, kept relative to the strip.
    Command(strip, UIMinimapZoomWnd::ID_PLACE_FACILITY, 0, strip->GetX() + 40, strip->GetY() + 50);
    EXPECT_TRUE(shop->GetShow());
    EXPECT_EQ(shop->GetX(), 40);
    EXPECT_EQ(shop->GetY(), 50);
    Command(strip, UIMinimapZoomWnd::ID_PLACE_FACILITY, 7, 10, 10);  // no such facility: nothing
    Command(strip, UIMinimapZoomWnd::ID_HIDE_FACILITY, 7);
    EXPECT_TRUE(shop->GetShow());
    // Icons off hides them all at once; the game mode's next placement shows one again.
    Command(strip, UIMinimapZoomWnd::ID_FACILITIES);
    EXPECT_EQ(g_minimapSettings.facilities, 0);
    EXPECT_FALSE(shop->GetShow());
    Command(strip, UIMinimapZoomWnd::ID_PLACE_FACILITY, 0, strip->GetX() + 40, strip->GetY() + 50);
    EXPECT_TRUE(shop->GetShow());
    Command(strip, UIMinimapZoomWnd::ID_HIDE_FACILITY, 0);
    EXPECT_FALSE(shop->GetShow());

    // A click on the inn guides to its cell on the map without its ending.
    Command(strip, 1001);
    const CNaviMgr& navi = InstanceCNaviMgr();
    EXPECT_EQ(navi.GetTargetMapName(), "small");
    EXPECT_EQ(navi.m_hideWindow, true);
    EXPECT_EQ(windows_.GetWindow(203), nullptr) << "guided without the navigation window";
}

TEST_F(MinimapStripBench, MiniAndWorldMapButtons) {
    RegisterWorldMapWindow();
    windows_.realIds.insert(UIQoMapWnd::kWindowId);
    UIMinimapZoomWnd* strip = Strip();
    ASSERT_NE(strip, nullptr);
    // A map without a mini-map refuses it with its message.
    data_->Tables().minimapExceptions = {data_->m_mapName};
    Command(strip, UIMinimapZoomWnd::ID_MINIMAP);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], "M2767");
    EXPECT_EQ(windows_.GetWindow(273), nullptr);
    data_->Tables().minimapExceptions.clear();
    Command(strip, UIMinimapZoomWnd::ID_MINIMAP);
    EXPECT_NE(windows_.GetWindow(273), nullptr);
    Command(strip, UIMinimapZoomWnd::ID_MINIMAP);
    EXPECT_EQ(windows_.GetWindow(273), nullptr);
    // The world map toggles.
    Command(strip, UIMinimapZoomWnd::ID_WORLD_MAP);
    EXPECT_NE(windows_.GetWindow(UIQoMapWnd::kWindowId), nullptr);
    Command(strip, UIMinimapZoomWnd::ID_WORLD_MAP);
    EXPECT_EQ(windows_.GetWindow(UIQoMapWnd::kWindowId), nullptr);
    // The strip's value off hides its buttons.
    g_minimapSettings.strip = 0;
    Command(strip, UIMinimapZoomWnd::ID_STRIP);
    for (UIBitmapButton* button : strip->GetStripButtons()) EXPECT_FALSE(button->GetShow());
}

TEST_F(MinimapStripBench, AnInstanceCopyOfAMapWithoutMiniMapRefusesItToo) {
    UIMinimapZoomWnd* strip = Strip();
    ASSERT_NE(strip, nullptr);
    // The list names the map as the game mode cuts it: one character before the '@'.
    data_->Tables().minimapExceptions = {"1@tower"};
    data_->m_mapName = "abc1@tower";
    Command(strip, UIMinimapZoomWnd::ID_MINIMAP);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], "M2767");
    EXPECT_EQ(windows_.GetWindow(273), nullptr);
    // Another map's copy is not listed.
    data_->m_mapName = "abc1@mist";
    Command(strip, UIMinimapZoomWnd::ID_MINIMAP);
    EXPECT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_NE(windows_.GetWindow(273), nullptr);
    data_->Tables().minimapExceptions.clear();
}
