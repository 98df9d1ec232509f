// The sample world's labels fit the room their windows give them, measured
// as the sample's service draws them: face 0 at height 12 is the Latin face
// at a 15-pixel cell for the "america" service. A label longer than its room
// runs under the control beside it or is cut off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "support/font_fixture.h"
#include "support/sampleserver.h"
#include "support/sampleworld.h"
#include "ui/controls/control_fixture.h"
#include "ui/uiwindow.h"

namespace {

using SampleLabels = ControlTest;

TEST_F(SampleLabels, FitTheRoomTheirWindowsGiveThem) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font installed";
    g_languageType = 1;
    struct Label {
        const char* where;
        std::string text;
        int32_t room;
    };
    using sample::SampleMessageText;
    using sample::SampleServer;
    std::vector<Label> labels = {
        // Guild members: the position text at x 109, the row's drop-down at 150.
        {"the leader's position before the drop-down", SampleServer::kLeaderPosition, 150 - 109},
        {"a member's position before the drop-down", SampleServer::kMemberPosition, 150 - 109},
        // Its share column's head at x 269, the column's line at 304.
        {"the share column's head", SampleMessageText(506), 304 - 269},
        // The storage's title label is 70 wide; its sort box 62 wide, the
        // text at x 2 and the box's button, 14 wide, at its right end.
        {"the storage's name as its title", SampleServer::kStorageName, 70},
        {"the storage's own title", SampleMessageText(169), 70},
        {"the sort box's keeping order", SampleMessageText(3276), 62 - 2 - 14},
        {"the sort box's rising order", SampleMessageText(3274), 62 - 2 - 14},
        {"the sort box's falling order", SampleMessageText(3275), 62 - 2 - 14},
    };
    // The party settings window is 130 wide; its radios stand at x 20 and
    // their labels 13 further, inside the window's one-pixel edge.
    for (const int id : {287, 288, 289, 290, 739, 740})
        labels.push_back({"a party setting's radio label", SampleMessageText(id), 130 - 20 - 13 - 1});
    UIWindow measure;
    measure.Create(8, 8);
    for (const Label& label : labels) {
        const int32_t width = measure.GetTextWidth(label.text.c_str(), static_cast<int32_t>(label.text.size()), 0, 12,
                                                   false);
        EXPECT_LE(width, label.room) << label.where << ": \"" << label.text << "\"";
    }
}

}  // namespace
