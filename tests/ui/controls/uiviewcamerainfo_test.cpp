// The camera information window: empty outside the game, the camera's
// values as three lines inside it.
#include <set>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "control_fixture.h"
#include "gamemode/gamemode.h"
#include "ui/windows/uiviewcamerainfownd.h"

namespace {

// Fixture for tests that make a CGameMode on their own stack the current mode.
class CameraInfoTest : public ControlTest {
protected:
    // The mode manager must get the fixture's mode back before the base class tears down, because
    // a test's own mode ended with its body. TearDown also runs after a skipped SetUp, hence the
    // check of cwd.
    void TearDown() override {
        if (cwd) InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        ControlTest::TearDown();
    }
    // One colour in the set means a uniform fill, more than one means something was drawn; no
    // glyph shape has to be known.
    static std::set<uint32_t> Colours(const UIWindow& window) {
        std::set<uint32_t> seen;
        for (int32_t y = 0; y < window.GetHeight(); ++y)
            for (int32_t x = 0; x < window.GetWidth(); ++x) seen.insert(Pixel(window, x, y));
        return seen;
    }
};

}  // namespace

TEST_F(CameraInfoTest, EmptyOutsideTheGameThreeLinesInside) {
    RegisterViewCameraInfoWindow();
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &mode);
    auto* info = static_cast<UIViewCameraInfoWnd*>(windows.MakeWindow(UIViewCameraInfoWnd::kWindowId));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::make_pair(info->GetWidth(), info->GetHeight()), std::make_pair(150, 100));
    EXPECT_TRUE(info->IsPassThrough());
    info->OnDraw();
    EXPECT_EQ(Colours(*info), (std::set<uint32_t>{0xFF00FFu}));

    CGameMode game;
    CWorld world;
    CPlayer player;
    game.m_world = &world;
    game.m_view = std::make_unique<CView>();
    // Only the distance is set, so the third line below shows the latitude still at zero.
    game.m_view->m_distance = 300.0f;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &game);
    info->OnDraw();  // a world without a player: still empty
    EXPECT_EQ(Colours(*info).size(), 1u);
    world.m_player = &player;
    info->OnDraw();
    EXPECT_GT(Colours(*info).size(), 1u);
    EXPECT_EQ(UIViewCameraInfoWnd::CameraLines(*game.m_view)[0], "range : 300.000");
    EXPECT_EQ(UIViewCameraInfoWnd::CameraLines(*game.m_view)[2], "latitude : 0.000");
    // Locals die in reverse order, player and world before game, so the raw pointers are cleared
    // first.
    world.m_player = nullptr;
    game.m_world = nullptr;
}
