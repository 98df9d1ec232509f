#include "clientdata/spritedatainfomgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "rebellion_남.act" (a body of the built-in tables); "tessar_남.act" and
// its name with an upper-case T, a body they do not hold.
const std::string kTableBody = "rebellion_\xB3\xB2.act";
const std::string kOtherBody = "tessar_\xB3\xB2.act";
const std::string kOtherBodyUpper = "Tessar_\xB3\xB2.act";
// "검용병2.act", a mercenary body the built-in tables do not hold.
const std::string kMercenary = "\xB0\xCB\xBF\xEB\xBA\xB4" "2.act";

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
    // The built-in rows are in; other bodies keep their action files' timing.
    EXPECT_EQ(mgr.GetFrameCount(kTableBody, 0), 3);
    EXPECT_EQ(mgr.GetFrameDelay(kTableBody, 0), 4.0f);
    EXPECT_EQ(mgr.GetFrameCount(kOtherBody, 0), 0);
    EXPECT_EQ(mgr.GetFrameDelay(kMercenary, 0), 0.0f);

    std::vector<int32_t> counts(104, 6);
    counts[0] = 8;
    mgr.InsertFrameCounts(kOtherBody, counts);
    mgr.InsertFrameDelays(kOtherBody, std::vector<float>(104, 4.0f));
    mgr.InsertFrameCounts(kMercenary, std::vector<int32_t>(40, 8));
    EXPECT_EQ(mgr.GetFrameCount(kOtherBody, 0), 8);
    EXPECT_GT(mgr.GetFrameCount(kOtherBody, 103), 0);
    EXPECT_EQ(mgr.GetFrameCount(kOtherBody, 104), 0);
    EXPECT_EQ(mgr.GetFrameCount(kOtherBody, -1), 0);
    EXPECT_EQ(mgr.GetFrameDelay(kOtherBody, 0), 4.0f);
    EXPECT_EQ(mgr.GetFrameDelay(kOtherBody, 104), 0.0f);
    EXPECT_EQ(mgr.GetFrameDelay(kOtherBodyUpper, 0), 0.0f);
    EXPECT_EQ(mgr.GetFrameCount(kOtherBodyUpper, 0), 0);
    EXPECT_EQ(mgr.GetFrameCount(kMercenary, 8), 8);
    EXPECT_EQ(mgr.GetFrameCount(kMercenary, 40), 0);
    EXPECT_EQ(mgr.GetFrameCount("tessar_.act", 0), 0);

    // A repeated name keeps its first row.
    mgr.InsertFrameCounts(kOtherBody, {99});
    mgr.InsertFrameDelays("new.act", {2.5f});
    EXPECT_EQ(mgr.GetFrameCount(kOtherBody, 0), 8);
    EXPECT_EQ(mgr.GetFrameDelay("new.act", 0), 2.5f);

    // A second instance is refused; the first keeps its tables.
    EXPECT_FALSE(CSpriteDataInfoMgr::CreateInstance());
    EXPECT_EQ(InstanceCSpriteDataInfoMgr(), &mgr);
    EXPECT_EQ(mgr.GetFrameDelay("new.act", 0), 2.5f);
}
