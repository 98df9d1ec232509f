// Labels, pictures, check boxes, radio buttons, tab strips and resizers on
// recorded SendMsg calls, balloons and forwarded mouse events.
#include <memory>
#include <string>
#include <vector>

#include "contents/replay/replaymgr.h"
#include "control_fixture.h"
#include "support/recording_drawing.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"

namespace {

class StaticTest : public ControlTest {
protected:
    UIStaticText* MakeLabel(int32_t w, int32_t h) {
        auto label = std::make_unique<UIStaticText>();
        label->Create(w, h);
        label->Move(20, 30);
        return Adopt(std::move(label));
    }
};

}  // namespace

TEST_F(StaticTest, LabelOnePixelTooNarrowIsCutAndShowsTheFullTextWhenHovered) {
    const std::string text = "Shortened label";
    UIStaticText* probe = MakeLabel(10, 16);
    const int32_t width = probe->GetTextWidth(text.c_str(), 0, 0, 12, false);

    UIStaticText* fits = MakeLabel(width, 16);
    fits->SetTextEllipsis(text.c_str());
    EXPECT_FALSE(fits->IsCut());
    EXPECT_EQ(fits->GetText(), text);
    fits->OnMouseHover(1, 1);
    EXPECT_EQ(mode.GetBalloon(), nullptr);

    UIStaticText* cut = MakeLabel(width - 1, 16);
    cut->SetTextEllipsis(text.c_str());
    EXPECT_TRUE(cut->IsCut());
    const std::string shown = cut->GetText();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);
    EXPECT_LE(cut->GetTextWidth(shown.c_str(), 0, 0, 12, false), width - 1);
    // The longest prefix that fits: one character more would not.
    const std::string longer = text.substr(0, shown.size() - 2) + "...";
    EXPECT_GT(cut->GetTextWidth(longer.c_str(), 0, 0, 12, false), width - 1);
    cut->OnMouseMove(1, 1);  // its own hover first, then the parent's move
    EXPECT_EQ(BalloonText(), text);
    EXPECT_EQ(parent->events, (std::vector<std::string>{"move 21,31"}));
}

TEST_F(StaticTest, TextThatNeverFitsKeepsAtMostOneByte) {
    UIStaticText* label = MakeLabel(1, 16);
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"ab", "a..."},
        {"W", "W"},  // fewer than two bytes: nothing to drop
        {"\xB0\xA1\xB3\xAA", "..."},  // 가나: whole characters only, no stray lead byte
        {"a\xB0\xA1", "a..."},
    };
    for (const Case& c : cases) {
        label->SetTextEllipsis(c.text);
        const std::string expected = std::string(c.shown) + (std::string(c.shown) == "W" ? "..." : "");
        EXPECT_EQ(label->GetText(), expected) << c.text;
    }
    label->SetTextEllipsisWide("ab");
    EXPECT_EQ(label->GetText(), "a...");

    UIStaticText bare;  // no back buffer yet: shown whole
    bare.SetTextEllipsis("anything at all");
    EXPECT_EQ(bare.GetText(), "anything at all");
    EXPECT_FALSE(bare.IsCut());

    label->SetNumber(-42);
    EXPECT_EQ(label->GetText(), "-42");
    label->SetTextFitWidth("wide");
    EXPECT_EQ(label->GetWidth(), label->GetTextWidth("wide", 0, 0, 12, false) + 2);
    // An italic label is measured in its face, height and weight alone.
    label->SetFont(0, 12, 0, 1);
    label->SetTextFitWidth("Wavy italic");
    EXPECT_EQ(label->GetWidth(), label->GetTextWidth("Wavy italic", 0, 0, 12, false) + 2);
    EXPECT_NE(label->GetTextWidth("Wavy italic", 0, 0, 12, false, true), label->GetTextWidth("Wavy italic", 0, 0, 12, false));
    label->SetFont(0, 12, 0, 0);
    // Clicks and the wheel go to the owner at the point moved by the label's place.
    label->OnLBtnDown(2, 3);
    label->OnWheel(-120);
    EXPECT_EQ(parent->events, (std::vector<std::string>{"down 22,33", "wheel -120"}));
}

TEST_F(StaticTest, CheckBoxTellsItsGroupAfterAClickButSetCheckOnlyCommands) {
    WriteUIBitmap("on.bmp", 10, 10, 0x00FF00);
    WriteUIBitmap("off.bmp", 10, 10, 0xFF0000);
    auto owned = std::make_unique<UICheckBox>();
    EXPECT_EQ(owned->GetId(), UICheckBox::kDefaultId);
    owned->SetBitmap(controls::UIPath("on.bmp").c_str(), controls::UIPath("off.bmp").c_str());
    EXPECT_EQ(owned->GetWidth(), 10);
    owned->Create(10, 10);
    owned->SetId(31);
    owned->SetGroup(4, 1);
    UICheckBox* box = Adopt(std::move(owned));

    box->OnLBtnDown(1, 1);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{box, 6, 31, 1, 0, 0}, {box, 2, 4, 0, 0, 0}}));
    box->OnDraw();
    EXPECT_EQ(Pixel(*box, 5, 5), 0x00FF00u);

    parent->sent.clear();
    box->SetCheck(0);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{box, 6, 31, 0, 0, 0}}));
    box->SetCheckNoNotify(1);
    EXPECT_EQ(parent->sent.size(), 1u);
    EXPECT_EQ(box->GetCheck(), 1);

    // Disabled or during playback: presses do nothing.
    parent->sent.clear();
    ReplayPlaybackFlag = true;
    box->OnLBtnDown(1, 1);
    ReplayPlaybackFlag = false;
    box->SetDisabled(1);
    box->OnLBtnDown(1, 1);
    box->SetCheck(0);
    EXPECT_TRUE(parent->sent.empty());
    EXPECT_EQ(box->GetCheck(), 1);
    box->OnDraw();  // invisible
    EXPECT_EQ(Pixel(*box, 5, 5), 0xFF00FFu);
    mode.SetCursorType(controls::kCursorHand);
    box->OnSetCursor(1, 1);  // the cursor stays as it was
    EXPECT_EQ(mode.GetCursorType(), controls::kCursorHand);
    box->SetDisabled(0);
    mode.SetCursorType(controls::kCursorNormal);
    box->OnSetCursor(1, 1);
    EXPECT_EQ(mode.GetCursorType(), controls::kCursorHand);

    box->SetDisabled(0);
    box->SetBitmapAndText(controls::UIPath("on.bmp").c_str(), controls::UIPath("off.bmp").c_str(), "Label");
    EXPECT_EQ(box->GetWidth(), 10 + 3 + box->GetTextWidth("Label", 0, 0, 12, false));
}

TEST_F(StaticTest, RadioButtonWaitsForItsOwnerAndTabsSwitchByRow) {
    auto radio = std::make_unique<UIRadioBtn>();
    EXPECT_EQ(radio->GetId(), UIRadioBtn::kDefaultId);
    radio->Create(60, 14);
    radio->SetValue(8);
    UIRadioBtn* button = Adopt(std::move(radio));
    button->OnLBtnDown(1, 1);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{button, 6, UIRadioBtn::kDefaultId, 8, 0, 0}}));
    EXPECT_EQ(button->GetState(), 0);  // not selected until the owner says so
    EXPECT_EQ(button->SendMsg(parent, 13, 1), 0);
    EXPECT_EQ(button->GetState(), 1);
    button->SetEnabled(0);
    button->OnLBtnDown(1, 1);
    EXPECT_EQ(parent->sent.size(), 1u);

    auto strip = std::make_unique<UITab>();
    strip->Create(30, 60);
    UITab* tab = Adopt(std::move(strip));
    parent->sent.clear();
    tab->OnLBtnDown(5, 45);
    EXPECT_EQ(tab->GetState(), 2);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{tab, 22, 2, 0, 0, 0}}));
    tab->OnLBtnDown(5, 59);  // the current tab: nothing
    tab->OnLBtnDown(5, 500);  // clamped to the last: the current one
    EXPECT_EQ(parent->sent.size(), 1u);
    tab->SendMsg(parent, 13, 0);
    EXPECT_EQ(tab->GetState(), 0);
    EXPECT_EQ(parent->sent.size(), 1u);
    tab->Resize(30, 2);  // lower than its tab count: clicks are ignored
    tab->OnLBtnDown(5, 1);
    EXPECT_EQ(parent->sent.size(), 1u);
}

TEST_F(StaticTest, LeftResizerDraggedRightNarrowsTheParentAndSnapsOnRelease) {
    auto grip = std::make_unique<UIResizer>();
    grip->Create(4, 40);
    grip->Move(0, 10);
    grip->SetDirection(UIResizer::DIR_LEFT);
    UIResizer* resizer = Adopt(std::move(grip));
    resizer->OnMouseMove(12, 2);  // no capture: nothing
    EXPECT_TRUE(parent->sent.empty());
    resizer->OnLBtnDown(2, 2);
    EXPECT_EQ(windows.GetCapture(), resizer);
    resizer->OnMouseMove(12, 5);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{resizer, 14, 0, 390, 300, 0}}));
    resizer->OnSetCursor(12, 5);  // held: the hand even outside
    EXPECT_EQ(mode.GetCursorType(), controls::kCursorHand);
    resizer->OnLBtnUp(12, 5);
    EXPECT_EQ(parent->events, (std::vector<std::string>{"snap"}));
    EXPECT_EQ(windows.GetCapture(), nullptr);
    resizer->OnSetCursor(12, 5);
    EXPECT_EQ(mode.GetCursorType(), controls::kCursorNormal);

    resizer->SetDirection(UIResizer::DIR_RIGHT_BOTTOM);
    resizer->OnLBtnDown(0, 0);
    resizer->OnMouseMove(-5, 7);
    EXPECT_EQ(parent->sent.back(), (SentMsg{resizer, 14, 7, 395, 307, 0}));
}

// A check box's label keeps its descenders whatever the face: in a
// language whose face is taller than the 12 pixels asked for, the box
// grows to the label's height (its picture centred on it); in the 12-pixel
// face it keeps the height it was made with.
TEST_F(StaticTest, ACheckBoxHoldsItsWholeLabel) {
    WriteUIBitmap("on.bmp", 10, 10, 0x00FF00);
    WriteUIBitmap("off.bmp", 10, 10, 0xFF0000);
    for (const int32_t languageType : {0, 1}) {
        SCOPED_TRACE(languageType);
        g_languageType = languageType;
        g_serviceType = languageType;
        auto owned = std::make_unique<UICheckBox>();
        owned->Create(12, 12);
        owned->SetBitmapAndText(controls::UIPath("on.bmp").c_str(), controls::UIPath("off.bmp").c_str(), "Snap");
        UICheckBox* box = Adopt(std::move(owned));
        RecordingDrawing drawing;
        drawing.Attach(*box);
        box->OnDraw();
        const auto* label = drawing.FindText("Snap");
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->y, 0);
        EXPECT_LE(label->y + label->h, box->GetHeight());
        if (languageType == 0) {
            EXPECT_EQ(box->GetHeight(), 12);
        }
        const auto* picture = drawing.FindPicture("off.bmp");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->y, (box->GetHeight() - 10) / 2);
    }
}

// A bold label's shadow and outline are drawn in the plain weight; only the
// shown text is bold.
TEST_F(StaticTest, AShadowAndAnOutlineTakeThePlainWeight) {
    const char* text = "Harbour Wardens";
    UIStaticText* label = MakeLabel(200, 16);
    label->SetFont(0, 12, 1, 0);
    label->SetShadow(1);
    label->SetText(text, 1);
    const int32_t plain = label->GetTextWidth(text, 0, 0, 12, false);
    const int32_t bold = label->GetTextWidth(text, 0, 0, 12, true);
    if (plain == bold) GTEST_SKIP() << "the installed face draws bold no wider";
    RecordingDrawing drawing;
    drawing.Attach(*label);
    label->OnDraw();
    std::vector<int> widths;
    for (const RecordingDrawing::Call& call : drawing.calls)
        if (call.kind == RecordingDrawing::Kind::kText) widths.push_back(call.w);
    EXPECT_EQ(widths, (std::vector<int>{plain, plain, plain, plain, bold}));
}
