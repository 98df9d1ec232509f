// The world map's display preparation: the screen class from the screen
// width, and the one scaling of the client data's position table per run.
#include <gtest/gtest.h>

#include "clientdata/clientdata.h"
#include "navigation/worldviewdata.h"
#include "ui/uiwindowmgr.h"

namespace {

class ScreenOfWidth : public UIWindowMgr {
public:
    explicit ScreenOfWidth(int32_t width) { m_screenWidth = width, m_screenHeight = 768; }
};

}  // namespace

TEST(WorldViewDataTest, ScreenClassFollowsTheScreenWidth) {
    const std::pair<int32_t, int32_t> cases[] = {{640, 0}, {641, 1}, {800, 1}, {1024, 2}, {1280, 3}};
    for (const auto& [width, screenClass] : cases) {
        ScreenOfWidth windows(width);
        UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
        CWorldViewData data;
        data.PrepareDisplay();
        EXPECT_EQ(data.m_screenClass, screenClass) << width;
        UIWindowMgr::ReplaceInstance(previous);
    }
}
