// The race buttons of the character-creation window: the selected race's
// preview advances its frame on the clock before it draws it, wrapping after
// the action's last motion; an unselected race stands at frame 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/sprite_writer.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/windows/funcdrawwndchar.h"

namespace {

class RacePreviewBench : public testsupport::HandlerBench {
protected:
    // A body or head file of `motions` motions in the selected action, one
    // picture each.
    void WriteLayer(std::string actName, int32_t motions) {
        SprFile spr;
        spr.palette.assign(1024, 0);
        spr.palette[4] = 0xFF;
        SprPicture picture;
        picture.width = picture.height = 4;
        picture.indices.assign(16, 1);
        spr.palettePictures.push_back(picture);
        ActMotion motion;
        ActClip shown;
        shown.sprIndex = 0;
        motion.clips.push_back(shown);
        ActFile act;
        act.actions.assign(UIDescriptRace::kSelectedAction + 1, {ActMotion{}});
        act.actions[UIDescriptRace::kSelectedAction].assign(static_cast<size_t>(motions), motion);
        for (char& c : actName)
            if (c == '\\') c = '/';
        const std::string stem = actName.substr(0, actName.size() - 4);
        const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
        dir_.Write("data/sprite/" + stem + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
        dir_.Write("data/sprite/" + stem + ".act", std::string(actBytes.begin(), actBytes.end()));
    }

    // The motion each drawing of a character preview drew.
    static inline std::vector<int32_t> s_drawn;
    static void Record(const FuncDrawWNDChar& drawer) { s_drawn.push_back(drawer.m_motionIndex); }
};

}  // namespace

TEST_F(RacePreviewBench, TheSelectedRaceAdvancesItsPreviewBeforeDrawingIt) {
    struct Names {
        bool made = !InstanceCUIResourceMgr() && CUIResourceMgr::CreateInstance();
        ~Names() {
            if (made) CUIResourceMgr::DestroyInstance();
        }
    } names;
    ASSERT_EQ(testsupport::InstallDataScript(
                  *data_, "function ReqAccName(v) return '' end function ReqWeaponName(v) return '' end"),
              "");
    data_->InitJobResourceNameTables();
    int32_t hair = 1;
    const std::string body = data_->GetBodyActName(UIDescriptRace::kHumanJob, 0, 0, 0);
    const std::string head = data_->GetHeadActName(UIDescriptRace::kHumanJob, 0, hair);
    ASSERT_GT(body.size(), 4u);
    ASSERT_GT(head.size(), 4u);
    WriteLayer(body, 3);
    WriteLayer(head, 3);
    platform::ClearPathCache();
    if (CResMgr* resources = InstanceCResMgr()) {
        resources->UnloadType("act");
        resources->UnloadType("spr");
    }

    struct Observer {
        Observer() {
            s_drawn.clear();
            FuncDrawWNDChar::s_drawObserver = &Record;
        }
        ~Observer() { FuncDrawWNDChar::s_drawObserver = nullptr; }
    } observer;
    platform::ScopedFakeClock clock(10000);
    UIDescriptRace human(UIDescriptRace::RACE_HUMAN);
    human.Create(300, 160);
    ASSERT_TRUE(human.IsSelected());
    // 60 ms a frame; the frame drawn is the one just reached: 1, 2, then 0 again
    // after the third motion.
    for (const uint32_t at : {10000u, 10059u, 10060u, 10119u, 10120u, 10180u}) {
        clock.Set(at);
        human.OnDraw();
    }
    EXPECT_EQ(s_drawn, (std::vector<int32_t>{0, 0, 1, 1, 2, 0}));
    EXPECT_EQ(human.GetPreviewFrame(), 0);

    // Unselected: frame 0, whatever the clock.
    human.SendMsg(nullptr, UIDescriptRace::MSG_SELECT, 0);
    s_drawn.clear();
    clock.Set(10300);
    human.OnDraw();
    EXPECT_EQ(s_drawn, (std::vector<int32_t>{0}));
}
