// Push buttons on recorded SendMsg calls and drawn pixels: clicks and their
// receivers, the capture, replay gating, hover reports, script tool tips and
// the looks of the bitmap, text and stretchable buttons.
#include <memory>

#include <lua5.1/lua.hpp>

#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "control_fixture.h"
#include "support/data_script.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitransballoontext.h"

namespace {

// Puts buttons on a recording parent. A test drives a button through its mouse handlers, with
// points in the button's own coordinates, and then reads the parent's sent list, the capture
// holder and the button state. The sent list keeps growing until a test clears it, so a check on
// the exact list depends on the clears before it.
class ButtonTest : public ControlTest {
protected:
    // The points in the tests rely on this size and place: x 60 lies outside the 40 wide button,
    // and the parent's point (50, 30) is its far corner. Ownership moves into Adopt, so callers
    // hold a plain pointer that they must not delete.
    UIButton* MakeButton(uint32_t id, int32_t value = 0) {
        auto button = std::make_unique<UIButton>();
        button->Create(40, 20);
        button->Move(10, 10);
        button->SetId(id);
        button->SetValue(value);
        return Adopt(std::move(button));
    }
};

}  // namespace

TEST_F(ButtonTest, ClickIsReportedOnlyOnAReleaseInsideWhileHoldingTheCapture) {
    UIButton* button = MakeButton(77, 5);
    struct Step {
        const char* what;
        int32_t x, y;
    };
    // A press and release inside: one command with id and value.
    button->OnLBtnDown(3, 3);
    EXPECT_EQ(windows.GetCapture(), button);
    EXPECT_EQ(button->GetState(), UIButton::STATE_PRESSED);
    button->OnMouseMove(60, 3);  // out while captured: normal look
    EXPECT_EQ(button->GetState(), UIButton::STATE_NORMAL);
    button->OnMouseMove(5, 5);  // back in: pressed again
    EXPECT_EQ(button->GetState(), UIButton::STATE_PRESSED);
    button->OnLBtnUp(5, 5);
    // Message 6 is the click, with the button's id first and its value second. The move out and
    // back in between added no message of its own.
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{button, 6, 77, 5, 0, 0}}));
    EXPECT_EQ(button->GetState(), UIButton::STATE_OVER);
    EXPECT_EQ(windows.GetCapture(), nullptr);

    // Released outside: nothing, state normal, capture released.
    parent->sent.clear();
    button->OnLBtnDown(3, 3);
    // With a width of 40 the columns run from 0 to 39, so a release at x 40 is already outside.
    button->OnLBtnUp(40, 3);
    EXPECT_TRUE(parent->sent.empty());
    EXPECT_EQ(button->GetState(), UIButton::STATE_NORMAL);
    EXPECT_EQ(windows.GetCapture(), nullptr);

    // A release without the capture (pressed while disabled) reports nothing.
    button->Enable(false);
    EXPECT_EQ(button->GetShow(), 0);
    button->OnLBtnDown(3, 3);
    EXPECT_EQ(windows.GetCapture(), nullptr);
    // Enabled again before the release, so that the missing report comes from the missing capture
    // and not from a button that is still disabled.
    button->Enable(true);
    EXPECT_EQ(button->GetShow(), 1);
    button->OnLBtnUp(3, 3);
    EXPECT_TRUE(parent->sent.empty());

    // A double click presses again.
    button->OnLBtnDblClk(3, 3);
    // The double click takes the capture just as a press does. Without that, the second click of a
    // quick pair would be lost at its release.
    EXPECT_EQ(windows.GetCapture(), button);
    button->OnLBtnUp(3, 3);
    EXPECT_EQ(parent->Of(6).size(), 1u);
}

TEST_F(ButtonTest, ButtonWithoutParentTellsTheModeAndPlaybackGatesTheParent) {
    UIButton orphan;
    orphan.Create(20, 20);
    orphan.SetId(42);
    orphan.SetValue(3);
    // With no parent to receive message 6, the same press and release end up at the mode as
    // message 0 with id 42 and value 3.
    orphan.OnLBtnDown(1, 1);
    orphan.OnLBtnUp(1, 1);
    EXPECT_EQ(mode.messages, (std::vector<RecordingControlMode::ModeMsg>{{0, 42, 3}}));

    UIButton* button = MakeButton(9);
    ReplayPlaybackFlag = true;
    parent->SetId(16);  // its flag 3 is off: clicks do not reach it during playback
    button->OnLBtnDown(1, 1);
    button->OnLBtnUp(1, 1);
    EXPECT_TRUE(parent->sent.empty());
    // Nothing but the parent's id changes between the two clicks. The list was still empty, so the
    // single message counted below belongs to this second click.
    parent->SetId(1);  // flag 3 on
    button->OnLBtnDown(1, 1);
    button->OnLBtnUp(1, 1);
    EXPECT_EQ(parent->Of(6).size(), 1u);
}

TEST_F(ButtonTest, MovesOverButtonsOfTheBasicWindowsAreReported) {
    UIButton* button = MakeButton(3);
    // Id 5 is neither 0 nor 182: the look still changes to over, but the parent hears nothing.
    parent->SetId(5);
    button->OnMouseMove(2, 2);
    EXPECT_TRUE(parent->sent.empty());
    EXPECT_EQ(button->GetState(), UIButton::STATE_OVER);
    for (uint32_t id : {0u, 182u}) {
        parent->SetId(id);
        parent->sent.clear();
        button->OnMouseMove(2, 2);   // unchanged state: reported all the same
        button->OnMouseMove(-1, 2);  // left
        // Hover reports share message 6 with clicks. The first value is 255 in place of the
        // button's id 3, and the second is 1 for over and 0 for left.
        EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{button, 6, 255, 1, 0, 0}, {button, 6, 255, 0, 0, 0}})) << id;
    }
    // The manager's hover pass in the button's own coordinates (both ends included).
    button->OnMouseMove(2, 2);
    // The button stands at (10, 10), so (50, 30) is (40, 20) inside it, equal to its width and
    // height, and still counts as over; 51 is one column too far. A release at x 40 counts as
    // outside, so the hover pass and the click use different right edges.
    button->UpdateHover(50, 30);
    EXPECT_EQ(button->GetState(), UIButton::STATE_OVER);
    button->UpdateHover(51, 30);
    EXPECT_EQ(button->GetState(), UIButton::STATE_NORMAL);
}

TEST_F(ButtonTest, BehaviourButtonsTakeTheirToolTipFromTheScript) {
    // The result tells whether this call made the instance. The test destroys it at the end only
    // in that case, so an instance that was already there survives.
    const bool created = CClientData::CreateInstance();
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), "function GetBeHaviorOfWindow(id) return 'tip ' .. id end"), "");
    struct Case {
        uint32_t buttonId, parentId;
        const char* tip;
    };
    // Button 185 passes its parent's id to the script, except in parent 203, where the old tip
    // stays. Button 186 takes the script's tip in parent 0 but ends with an empty one in parent 7.
    // Button 12 never asks the script.
    const Case cases[] = {
        {185, 7, "tip 7"}, {186, 7, ""}, {186, 0, "tip 0"}, {185, 203, "old"}, {12, 7, "old"},
    };
    for (const Case& c : cases) {
        UIButton* button = MakeButton(c.buttonId);
        parent->SetId(c.parentId);
        button->SetToolTip("old");
        button->OnMouseHover(1, 1);
        EXPECT_EQ(button->GetToolTip(), c.tip) << c.buttonId << " in " << c.parentId;
        EXPECT_EQ(BalloonText(), c.tip) << c.buttonId << " in " << c.parentId;
        // Hidden after each case, so that the next balloon text cannot be left over from this one.
        mode.HideBalloonText();
        parent->RemoveChild(button, true);
    }
    InstanceCClientData()->SetLuaBridge(nullptr);
    if (created) CClientData::DestroyInstance();

    // The balloon stands 20 pixels above the button.
    UIButton* button = MakeButton(1);
    button->SetToolTip("hello");
    button->SetToolTip(nullptr);  // ignored
    button->OnMouseHover(1, 1);
    ASSERT_NE(mode.GetBalloon(), nullptr);
    // The sum is the parent's top at 50 plus the button's y of 10, less the 20 pixels of distance.
    EXPECT_EQ(mode.GetBalloon()->GetY(), 50 + 10 - 20);
    button->OnSetCursor(1, 1);
    EXPECT_EQ(mode.GetCursorType(), controls::kCursorHand);
}

TEST_F(ButtonTest, BasicButtonStretchesItsPieces) {
    for (const char* set : {"btn_out", "btn_disable"}) {
        const std::string base = std::string("basic_interface\\") + set;
        // The pieces are 6 wide, each in its own colour, so one pixel tells which piece was drawn
        // last at that column.
        WriteUIBitmap(base + "_left.bmp", 6, 20, 0xFF0000);
        WriteUIBitmap(base + "_mid.bmp", 6, 20, 0x00FF00);
        WriteUIBitmap(base + "_right.bmp", 6, 20, 0x0000FF);
    }
    struct Case {
        int32_t width;
        std::vector<std::pair<int32_t, uint32_t>> columns;  // x and its colour (0xRRGGBB)
    };
    // At width 12 the left and right pieces fill the button, yet one middle piece is still drawn
    // over the left one, so x 1 is green. At width 30 the right piece starts at 24: x 20 is still
    // middle and x 25 is right.
    const Case cases[] = {
        {12, {{1, 0x00FF00}, {7, 0x0000FF}}},  // left at 0, one middle at 0, right at 6
        {30, {{1, 0xFF0000}, {7, 0x00FF00}, {20, 0x00FF00}, {25, 0x0000FF}}},
    };
    for (const Case& c : cases) {
        UIBasicButton button;
        EXPECT_EQ(button.GetHeight(), UIBasicButton::kHeight);
        button.Create(c.width, UIBasicButton::kHeight);
        EXPECT_TRUE(button.SetCaption(c.width, ""));
        button.OnDraw();
        for (auto [x, colour] : c.columns) EXPECT_EQ(Pixel(button, x, 1), colour) << c.width << " at " << x;
    }
    UIBasicButton wide;
    wide.Create(20, 20);
    // The result is false for a caption wider than the given width and for a null one; the empty
    // caption above fits.
    EXPECT_FALSE(wide.SetCaption(20, "a caption far wider than twenty pixels"));
    EXPECT_FALSE(wide.SetCaption(20, nullptr));
    wide.Enable(false);
    wide.OnDraw();  // the disabled set
    EXPECT_EQ(Pixel(wide, 1, 1), 0xFF0000u);
}

TEST_F(ButtonTest, BitmapButtonsPickTheLookOfTheirState) {
    WriteUIBitmap("n.bmp", 10, 8, 0x112233);
    WriteUIBitmap("h.bmp", 12, 6, 0x445566);
    WriteUIBitmap("d.bmp", 4, 4, 0x778899);
    const std::string folder = controls::UIPath("");
    UIBitmapButton button;
    EXPECT_TRUE(button.SetBitmapName((folder + "n.bmp").c_str(), 0));
    EXPECT_TRUE(button.SetBitmapName((folder + "h.bmp").c_str(), 1));
    EXPECT_FALSE(button.SetBitmapName((folder + "missing.bmp").c_str(), 2));
    EXPECT_TRUE(button.SetBitmapName((folder + "d.bmp").c_str(), 9));  // loads, stores nothing
    EXPECT_EQ(button.GetBitmapName(2), "");
    // Width and height are separate maxima: 12 comes from h.bmp and 8 from n.bmp, so no single
    // picture needs to have this size.
    EXPECT_EQ(button.GetLargestWidth(), 12);
    EXPECT_EQ(button.GetLargestHeight(), 8);
    button.Create(12, 8);
    button.OnDraw();
    EXPECT_EQ(Pixel(button, 1, 1), 0x112233u);
    button.SetState(UIButton::STATE_OVER);
    button.OnDraw();
    EXPECT_EQ(Pixel(button, 1, 1), 0x445566u);
    // Slot 3 holds the look of the disabled button. The d.bmp loaded for index 9 above was not
    // kept, so it has to be set here.
    button.SetBitmapName((folder + "d.bmp").c_str(), 3);
    button.Enable(false);
    button.OnDraw();
    EXPECT_EQ(Pixel(button, 1, 1), 0x778899u);
}

TEST_F(ButtonTest, TextStyleCentringIsFixedWhenTheStyleIsAdded) {
    UIBmpTextButton button;
    button.Create(100, 30);
    button.SetCaption("OK");
    // Measured for "OK" with the same text size as the style, because the expected centre belongs
    // to the caption and size at the moment the style is added.
    const int32_t width = button.GetTextWidth("OK", 2, 0, 12, false);
    const int32_t height = button.GetTextHeight("OK", 2, 0, 12, false);
    // Size and caption must be set before this call. If "OK" were 14 wide, x would become (100 -
    // 14) / 2 = 43 and stay 43 after the longer caption and the resize to 200 by 60.
    button.AddTextStyle(0, 12, 0x0000FF, 0, 1, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    button.AddTextStyle(0, 20, 0x00FF00, 0, 0, 1, 1);  // the state has a style: ignored
    button.SetCaption("a much longer caption");
    button.Resize(200, 60);
    ASSERT_EQ(button.GetTextStyles().size(), 1u);
    EXPECT_EQ(button.GetTextStyles()[0].x, (100 - width) / 2);
    EXPECT_EQ(button.GetTextStyles()[0].y, (30 - height) / 2);
    EXPECT_EQ(button.GetTextStyles()[0].colour, 0x0000FFu);
    button.OnDraw();  // no bitmaps: the caption on the colour key
    // The last pixel of the resized button, which also shows that drawing covers the new size and
    // not just the old 100 by 30.
    EXPECT_EQ(Pixel(button, 199, 59), 0xFF00FFu);
}

TEST_F(ButtonTest, CommandButtonsRecordTheParentsTypedTextsFirst) {
    CReplayMgr* replay = InstanceCReplayMgr();
    // The replay manager outlives this test, so its records and play state are reset here and
    // again at the end.
    replay->ClearRecords();
    replay->SetPlayState(CReplayMgr::STATE_RECORDING);
    parent->SetId(56);  // a window whose typed texts a replay keeps
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(50, 16);
    edit->SetText("abc");
    parent->AddChild(std::move(edit));
    for (uint32_t id : {12u, 168u, 305u}) {
        UIButton* button = MakeButton(id);
        button->OnLBtnDown(1, 1);
        button->OnLBtnUp(1, 1);
    }
    // The parent holds one edit control, so each recording button adds one record. Button 12 still
    // sends its click, which makes three messages but two records.
    EXPECT_EQ(replay->GetRecords().size(), 2u);  // 168 and 305 only
    EXPECT_EQ(parent->Of(6).size(), 3u);
    replay->SetPlayState(CReplayMgr::STATE_IDLE);
    replay->ClearRecords();
}
