// The faces the navigation window draws, on its drawn pixels: which page
// shows for which state, the route's path dots and the destination icon,
// the hint band's deadline and the cross-hair that stays on the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "navigation/navi_map.h"
#include "navigation/navi_object.h"
#include "navigation/navimgr.h"
#include "platform/path.h"
#include "support/image_writer.h"
#include "support/navibench.h"
#include "support/navidata.h"
#include "support/npc_sprite.h"
#include "support/recording_renderer.h"
#include "support/temp_dir.h"
#include "ui/windows/uinavigationv4wnd.h"

namespace {

constexpr uint32_t kGrey = 0xCCCCCC, kIconRgb = 0xFF0000;
// The NPC whose figure is a sprite of its own, and that sprite's one colour.
constexpr int32_t kLampJob = 731;
constexpr uint32_t kLampGreen = 0x00FF00;
// The sprite's palette passes through 16 bits: pure green comes back nearly so.
bool IsLampGreen(uint32_t rgb) {
    return (rgb >> 8 & 0xFF) >= 0xE0 && (rgb & 0xFF) <= 0x20 && (rgb >> 16 & 0xFF) <= 0x20;
}

class NaviWindowDrawBench : public testsupport::NaviBench {
protected:
    void SetUp() override {
        NaviBench::SetUp();
        if (HasFatalFailure()) return;
        const std::vector<uint8_t> icon = WriteBmp24(4, 4, std::vector<uint32_t>(16, 0xFF000000u | kIconRgb));
        dir_.Write("data/texture/" + testsupport::kUiFolderOnDisk + "/navigation_interface3/ico_destination.bmp",
                   std::string(icon.begin(), icon.end()));
        platform::ClearPathCache();
        RegisterNavigationWindows();
        windows_.realIds.insert(UINavigationV4Wnd::kWindowId);
        window_ = dynamic_cast<UINavigationV4Wnd*>(windows_.MakeWindow(UINavigationV4Wnd::kWindowId));
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        NaviBench::TearDown();
    }
    void AddNaviData(testsupport::NaviData& data) override {
        data.maps.push_back({"wide", "Wide Plain", 5001, 400, 200});
        data.npcs.push_back({"wide", 7, 101, kLampJob, "Lamplighter", "lamplighter", 20, 20});
    }
    // Draws the window's own face (no picture: the tests look at what lies over it).
    void Draw() {
        InstanceCNaviMgr().m_previewPicture = nullptr;
        window_->OnDraw();
    }
    uint32_t Pixel(int32_t x, int32_t y) const {
        const CDCBitmap* dc = window_->GetDC();
        return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + static_cast<size_t>(x)] & 0xFFFFFF;
    }
    int32_t CountInRow(int32_t y, uint32_t rgb) const {
        int32_t n = 0;
        for (int32_t x = 0; x < window_->GetWidth(); ++x) n += Pixel(x, y) == rgb;
        return n;
    }

    UINavigationV4Wnd* window_ = nullptr;
};

}  // namespace

TEST_F(NaviWindowDrawBench, TheRoutePageNeedsGuidance) {
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_windowPage = UINavigationV4Wnd::PAGE_ROUTE;
    navi.m_guidanceState = CNaviMgr::STATE_SELECTED;
    Draw();
    EXPECT_EQ(Pixel(138, 100), kGrey) << "the search page's dividing line";
    EXPECT_NE(Pixel(60, 300), kGrey);
    navi.m_guidanceState = CNaviMgr::STATE_GUIDING;
    Draw();
    EXPECT_EQ(Pixel(60, 300), kGrey) << "the route page's picture box";
}

TEST_F(NaviWindowDrawBench, AOnePointPathIsADotUnderTheDestinationIcon) {
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_windowPage = UINavigationV4Wnd::PAGE_ROUTE;
    navi.m_guidanceState = CNaviMgr::STATE_GUIDING;
    navi.m_pathScreenPoints = {{50, 50}};
    Draw();
    // 50 on the 128-pixel picture is 103.9 on the 266-pixel one, from (3, 46).
    const uint32_t dot = Pixel(106, 149);
    EXPECT_NE(dot, kGrey);
    EXPECT_EQ(Pixel(107, 150), dot);
    EXPECT_EQ(Pixel(108, 149), kGrey) << "one dot of 2 x 2";
    EXPECT_EQ(Pixel(98, 128), kIconRgb) << "the icon 8 left and 21 above the last point";
    EXPECT_EQ(Pixel(101, 131), kIconRgb);
}

TEST_F(NaviWindowDrawBench, TheHintBandEndsAtItsDeadlineAndTheCrossHairStaysOnThePicture) {
    // A blue band bitmap: laid at 0x66 over the grey picture box, the grey shows through.
    const std::vector<uint8_t> back = WriteBmp24(4, 4, std::vector<uint32_t>(16, 0xFF0000FFu));
    dir_.Write("data/texture/" + testsupport::kUiFolderOnDisk + "/navigation_interface3/back.bmp",
               std::string(back.begin(), back.end()));
    platform::ClearPathCache();
    CNaviMgr& navi = InstanceCNaviMgr();
    ASSERT_TRUE(navi.StartNavigationToPos("wide", CNaviMgr::kWholeMapX, 0));
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINavigationV4Wnd::ID_SHARE);
    ASSERT_EQ(navi.m_windowPage, UINavigationV4Wnd::PAGE_PREVIEW);
    int32_t wx = 0, wy = 0;
    window_->GetScreenPos(wx, wy);
    g_mouse.SetXPos(wx + 100);
    g_mouse.SetYPos(wy + 100);
    Draw();
    EXPECT_EQ(Pixel(15, 300), 0x7A7AE0u) << "the band over the picture's foot";
    const uint32_t cross = Pixel(100, 200);
    EXPECT_NE(cross, kGrey);
    EXPECT_EQ(Pixel(50, 100), cross) << "both lines through the pointer";
    clock_.Advance(UINavigationV4Wnd::kHintMs);
    g_mouse.SetXPos(wx + 2);  // over the left 3 pixels
    g_mouse.SetYPos(wy + 20);  // above the picture
    Draw();
    EXPECT_EQ(Pixel(15, 300), kGrey) << "gone at its deadline";
    EXPECT_EQ(CountInRow(200, cross), 0);
    EXPECT_EQ(CountInRow(100, cross), 0);
}

// The search page shows a chosen NPC's figure: one of job 0 (its first pick
// value) as the sprite of its job's name, drawn like a monster; any other job
// as the layered figure of a player, which this NPC's sprite is not part of.
// The sprite's palette picture is drawn through the renderer's sprite cache.
TEST_F(NaviWindowDrawBench, AnNpcOfJobZeroIsDrawnAsItsSprite) {
    ScopedRecordingRenderer renderer;
    WriteNpcSprite(dir_, "lamp_keeper", 20, 30, kLampGreen);
    platform::ClearPathCache();
    CClientData* data = InstanceCClientData();
    ASSERT_NE(data, nullptr);
    data->SetJobName(kLampJob, "lamp_keeper");
    CNaviMgr& navi = InstanceCNaviMgr();
    CNavi_Map* wide = navi.FindMap("wide");
    CNavi_Object* npc = wide ? wide->FindNpcAt(20, 20) : nullptr;
    ASSERT_NE(npc, nullptr);
    navi.m_searchResults = {CNavi_SearchResult::OfObject(CNavi_SearchResult::KIND_NPC, npc, 20, 20, "Lamplighter")};
    ASSERT_TRUE(navi.SelectSearchResult(0));
    ASSERT_NE(navi.m_previewSprite, nullptr);
    navi.m_windowPage = UINavigationV4Wnd::PAGE_ROUTE;
    navi.m_guidanceState = CNaviMgr::STATE_SELECTED;
    const auto figurePixels = [&] {
        int32_t n = 0;
        for (int32_t y = 45; y < 45 + 116; ++y)
            for (int32_t x = 147; x < 147 + 116; ++x) n += IsLampGreen(Pixel(x, y));
        return n;
    };
    ASSERT_EQ(npc->m_pickValues[0], 0);
    Draw();
    // The whole picture, scaled to the 116-pixel box at most.
    EXPECT_GE(figurePixels(), 20 * 30);
    npc->m_pickValues[0] = 3;
    Draw();
    EXPECT_EQ(figurePixels(), 0);
}
