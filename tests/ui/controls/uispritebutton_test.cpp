// Sprite buttons: names of their sprite and action files, frame sizes read
// from the files, animation wrapping to action 0, frame 0, missing files
// drawing nothing, and mouse events handed to the top-level window.
#include <memory>
#include <string>

#include "control_fixture.h"
#include "support/sprite_writer.h"
#include "ui/controls/uispritebutton.h"

namespace {

class SpriteButtonTest : public ControlTest {
protected:
    void WriteButtonFiles() {
        SprFile spr;
        SprPicture small{6, 4, std::vector<uint8_t>(24, 1), {}, {}};
        SprPicture large{10, 8, std::vector<uint8_t>(80, 2), {}, {}};
        spr.palettePictures = {small, large};
        const std::vector<uint8_t> sprBytes = WriteSpr(spr);
        dir.Write("data/sprite/btn.spr", std::string_view(reinterpret_cast<const char*>(sprBytes.data()), sprBytes.size()));
        ActFile act;
        ActMotion first, second, third;
        first.clips.push_back(ActClip{});
        first.clips.back().sprIndex = 0;
        second.clips.push_back(ActClip{});
        second.clips.back().sprIndex = 1;
        third.clips.push_back(ActClip{});
        third.clips.back().sprIndex = 1;
        act.actions = {{first, second}, {third}};
        const std::vector<uint8_t> actBytes = WriteAct(act);
        dir.Write("data/sprite/btn.act", std::string_view(reinterpret_cast<const char*>(actBytes.data()), actBytes.size()));
    }
};

}  // namespace

TEST_F(SpriteButtonTest, NamesFramesAndAnimationWrap) {
    auto* button = Adopt(std::make_unique<UISpriteButton>());
    button->Create(20, 20);
    EXPECT_FALSE(button->SetSprName(nullptr));
    EXPECT_FALSE(button->SetSprName("ab"));  // shorter than its extension
    EXPECT_FALSE(button->SetSprName((std::string(255, 'n') + ".spr").c_str()));
    EXPECT_TRUE(button->SetSprName((std::string(254, 'n') + ".spr").c_str()));  // 255 before "spr"
    // Missing files: nothing is drawn and nothing is measured.
    button->SetAnimate(1);
    button->Render(true);
    EXPECT_EQ(button->GetFrameWidth(0, 0), 0);
    EXPECT_EQ(button->GetFrame(), 0);  // no files: the frame does not move

    WriteButtonFiles();
    ASSERT_TRUE(button->SetSprName("btn.xxx"));
    EXPECT_EQ(button->GetSprName(), "btn.spr");
    EXPECT_EQ(button->GetActName(), "btn.act");
    EXPECT_EQ(button->GetFrameWidth(0, 0), 6);
    EXPECT_EQ(button->GetFrameHeight(0, 1), 8);
    EXPECT_EQ(button->GetFrameWidth(-1, 0), 0);

    // One frame a draw; past the last frame back to the first.
    button->SetAction(0, 0);
    button->OnDraw();
    EXPECT_EQ(button->GetFrame(), 1);
    button->OnDraw();
    EXPECT_EQ(button->GetFrame(), 0);
    // An action past the file wraps to action 0, frame 0.
    button->SetAction(7, 3);
    button->OnDraw();
    EXPECT_EQ(button->GetAction(), 0);
    EXPECT_EQ(button->GetFrame(), 0);
}

TEST_F(SpriteButtonTest, MouseEventsGoToTheTopLevelWindow) {
    auto* button = Adopt(std::make_unique<UISpriteButton>());
    button->Create(20, 20);
    button->OnLBtnDown(3, 4);
    EXPECT_FALSE(parent->events.empty());
    // Without a parent the button is its own top-level window: nothing is passed on.
    UISpriteButton alone;
    alone.Create(20, 20);
    alone.OnLBtnDown(3, 4);
    alone.OnMouseMove(3, 4);
}
