// The faces the navigation window draws, on its drawn pixels: which page
// shows for which state, the route's path dots and the destination icon,
// the hint band's deadline and the cross-hair that stays on the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "base/mouse.h"
#include "navigation/navimgr.h"
#include "platform/path.h"
#include "support/image_writer.h"
#include "support/navibench.h"
#include "support/navidata.h"
#include "ui/windows/uinavigationv4wnd.h"

namespace {

constexpr uint32_t kGrey = 0xCCCCCC, kIconRgb = 0xFF0000;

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
    void AddNaviData(testsupport::NaviData& data) override { data.maps.push_back({"wide", "Wide Plain", 5001, 400, 200}); }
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
    CNaviMgr& navi = InstanceCNaviMgr();
    ASSERT_TRUE(navi.StartNavigationToPos("wide", CNaviMgr::kWholeMapX, 0));
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINavigationV4Wnd::ID_SHARE);
    ASSERT_EQ(navi.m_windowPage, UINavigationV4Wnd::PAGE_PREVIEW);
    int32_t wx = 0, wy = 0;
    window_->GetScreenPos(wx, wy);
    g_mouse.SetXPos(wx + 100);
    g_mouse.SetYPos(wy + 100);
    Draw();
    EXPECT_NE(Pixel(15, 300), kGrey) << "the band over the picture's foot";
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
