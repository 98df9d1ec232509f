#include "clientdata/spritedatainfomgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "rebellion_남.act" and its name with an upper-case R.
const std::string kRebellionBody = "rebellion_\xB3\xB2.act";
const std::string kRebellionBodyUpper = "Rebellion_\xB3\xB2.act";
// "검용병.act".
const std::string kMercenary = "\xB0\xCB\xBF\xEB\xBA\xB4.act";

struct SpriteDataInstance {
    SpriteDataInstance() {
        EXPECT_TRUE(CSpriteDataInfoMgr::CreateInstance());
        mgr = InstanceCSpriteDataInfoMgr();
    }
    ~SpriteDataInstance() { CSpriteDataInfoMgr::DestroyInstance(); }
    CSpriteDataInfoMgr* mgr = nullptr;
};

}  // namespace

TEST(SpriteDataInfoMgr, LooksUpByIndexAndExactName) {
    SpriteDataInstance instance;
    CSpriteDataInfoMgr& mgr = *instance.mgr;
    EXPECT_TRUE(mgr.IsOk());
    ASSERT_TRUE(mgr.Init());
    // No generated rows yet: bodies keep their action files' own timing.
    EXPECT_EQ(mgr.GetFrameCount(kRebellionBody, 0), 0);
    EXPECT_EQ(mgr.GetFrameDelay(kMercenary, 0), 0.0f);

    std::vector<int32_t> counts(104, 6);
    counts[0] = 8;
    mgr.InsertFrameCounts(kRebellionBody, counts);
    mgr.InsertFrameDelays(kRebellionBody, std::vector<float>(104, 4.0f));
    mgr.InsertFrameCounts(kMercenary, std::vector<int32_t>(40, 8));
    EXPECT_EQ(mgr.GetFrameCount(kRebellionBody, 0), 8);
    EXPECT_GT(mgr.GetFrameCount(kRebellionBody, 103), 0);
    EXPECT_EQ(mgr.GetFrameCount(kRebellionBody, 104), 0);
    EXPECT_EQ(mgr.GetFrameCount(kRebellionBody, -1), 0);
    EXPECT_EQ(mgr.GetFrameDelay(kRebellionBody, 0), 4.0f);
    EXPECT_EQ(mgr.GetFrameDelay(kRebellionBody, 104), 0.0f);
    EXPECT_EQ(mgr.GetFrameDelay(kRebellionBodyUpper, 0), 0.0f);
    EXPECT_EQ(mgr.GetFrameCount(kRebellionBodyUpper, 0), 0);
    EXPECT_EQ(mgr.GetFrameCount(kMercenary, 8), 8);
    EXPECT_EQ(mgr.GetFrameCount(kMercenary, 40), 0);
    EXPECT_EQ(mgr.GetFrameCount("rebellion_.act", 0), 0);

    // A repeated name keeps its first row.
    mgr.InsertFrameCounts(kRebellionBody, {99});
    mgr.InsertFrameDelays("new.act", {2.5f});
    EXPECT_EQ(mgr.GetFrameCount(kRebellionBody, 0), 8);
    EXPECT_EQ(mgr.GetFrameDelay("new.act", 0), 2.5f);

    // A second instance is refused; the first keeps its tables.
    EXPECT_FALSE(CSpriteDataInfoMgr::CreateInstance());
    EXPECT_EQ(InstanceCSpriteDataInfoMgr(), &mgr);
    EXPECT_EQ(mgr.GetFrameDelay("new.act", 0), 2.5f);
}
