// The sample world read back through the client's own loaders: what
// makesampledata writes must carry a new user from the login window to
// standing on the sample map.
#include <gtest/gtest.h>

#include <string>

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "platform/path.h"
#include "platform/messagebox.h"
#include "support/clientinfo_reset.h"
#include "support/sampleworld.h"
#include "support/temp_dir.h"

namespace {

class SampleWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sample::WriteSampleWorld(dir.Path(), kPort, &error)) << error;
        platform::ClearPathCache();
        ASSERT_TRUE(CFileMgr::Instance().AddPak("data.vrf"));
    }
    void TearDown() override {
        ResetClientInfoSettings();
        CFileMgr::Instance().RemoveAllPaks();
        platform::ClearPathCache();
    }

    static constexpr uint16_t kPort = 17345;
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

}  // namespace

TEST_F(SampleWorldTest, TheConfigurationPointsAtTheLoopbackServerOnTheGivenPort) {
    LoadClientInfo("sclientinfo.xml");
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_NE(g_loginAddress, nullptr);
    ASSERT_NE(g_loginPort, nullptr);
    EXPECT_STREQ(g_loginAddress, sample::kHost);
    EXPECT_EQ(std::string(g_loginPort), std::to_string(kPort));
    EXPECT_TRUE(g_hideAccountList);
}
