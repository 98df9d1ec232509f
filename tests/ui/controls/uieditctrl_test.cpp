// The single-line edit controls with a real text-input object: the length
// limit, the focus hand-over, masking, horizontal scrolling, Enter, and
// navigation links laid over their labels.
#include <memory>

#include "base/clientinfo.h"
#include "control_fixture.h"
#include "platform/winmsg.h"
#include "support/recording_drawing.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextbutton.h"
#include "ui/language.h"

namespace {

class EditCtrlTest : public TextInputControlTest {
protected:
    template <typename T = UIEditCtrl>
    T* MakeEdit(int32_t w, const char* text = "") {
        auto edit = std::make_unique<T>();
        edit->Create(w, 18);
        edit->Move(10, 10);
        edit->SetText(text);
        return Adopt(std::move(edit));
    }
    void Type(const char* text) {
        for (const char* p = text; *p; ++p) language.OnChar(static_cast<unsigned char>(*p));
    }
    int32_t Width(UIWindow& w, const std::string& text) {
        return text.empty() ? 0 : w.GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false);
    }
};

}  // namespace

TEST_F(EditCtrlTest, LimitCutsOnCharacterBoundariesAndPadsWithBlanks) {
    UIEditCtrl* edit = MakeEdit(100);
    // "가" (two bytes) would straddle byte 255.
    edit->SetText((std::string(254, 'a') + "\xB0\xA1").c_str());
    EXPECT_EQ(edit->GetText(), std::string(254, 'a') + " ");
    edit->m_maxLength = 4;
    edit->SetText("ab\xB0\xA1\xB0\xA1");
    EXPECT_EQ(edit->GetText(), "ab\xB0\xA1");
    edit->SetText("abc\xB0\xA1");
    EXPECT_EQ(edit->GetText(), "abc ");

    // A paste longer than the limit is cut when the control takes the line back.
    windows.SetFocus(edit);
    language.InsertText("0123456789");
    EXPECT_EQ(edit->GetText().size(), 4u);
    EXPECT_EQ(edit->GetCaret(), 4);
    int32_t anchor = -1, caret = -1;
    language.GetSelection(anchor, caret);
    EXPECT_EQ(caret, 4);  // handed back clamped
}

TEST_F(EditCtrlTest, FocusSelectsAllAndTypingReplacesAndEnterClearsUnlessKept) {
    UIEditCtrl* edit = MakeEdit(100, "hello");
    windows.SetFocus(edit);
    int32_t anchor = -1, caret = -1;
    language.GetSelection(anchor, caret);
    EXPECT_EQ(anchor, 0);
    EXPECT_EQ(caret, 5);
    Type("x");
    EXPECT_EQ(edit->GetText(), "x");
    EXPECT_EQ(edit->GetTextLength(), 1);

    edit->SendMsg(nullptr, 0);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{edit, 0, 0, 0, 0, 0}}));
    edit->OnDraw();
    EXPECT_EQ(edit->GetText(), "");

    edit->m_keepInput = true;
    Type("kept");
    edit->SendMsg(nullptr, 0);
    edit->OnDraw();
    EXPECT_EQ(edit->GetText(), "kept");

    // Losing the focus keeps the text; the control then owns it again.
    windows.SetFocus(nullptr);
    EXPECT_EQ(edit->GetText(), "kept");
    edit->SetCaretPos(99);
    EXPECT_EQ(edit->GetCaret(), 4);
}

TEST_F(EditCtrlTest, PasswordMasksEveryByteAndTheSelectionMapsByteForByte) {
    UIEditCtrl* edit = MakeEdit(120, "ab\xB0\xA1");
    edit->m_maskChar = '*';
    windows.SetFocus(edit);
    EXPECT_TRUE(language.IsMasked());
    edit->OnDraw();
    const int32_t masked = Width(*edit, "****");
    ASSERT_LT(3 + masked + 2, edit->GetWidth());
    // The selection highlight covers the top row over four mask characters.
    const uint32_t selection = Pixel(*edit, 3 + masked - 1, 0);
    EXPECT_NE(selection, 0xFFFFFFu);
    EXPECT_EQ(Pixel(*edit, 3, 0), selection);
    EXPECT_EQ(Pixel(*edit, 3 + masked + 1, 0), 0xFFFFFFu);
}

TEST_F(EditCtrlTest, CaretAtTheEndScrollsTheTailIntoViewAndHomeScrollsBack) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    UIEditCtrl* edit = MakeEdit(80, text.c_str());
    windows.SetFocus(edit);
    language.OnKeyDown(platform::VK_HOME);
    edit->OnDraw();
    EXPECT_EQ(edit->GetFirstVisible(), 0);
    language.OnKeyDown(platform::VK_END);
    edit->OnDraw();
    const int32_t first = edit->GetFirstVisible();
    ASSERT_GT(first, 0);
    const int32_t room = edit->GetWidth() - 15;
    EXPECT_LE(Width(*edit, text.substr(static_cast<size_t>(first))), room);
    EXPECT_GT(Width(*edit, text.substr(static_cast<size_t>(first - 1))), room);  // the shortest scroll
    language.OnKeyDown(platform::VK_HOME);
    edit->OnDraw();
    EXPECT_EQ(edit->GetFirstVisible(), 0);
}

TEST_F(EditCtrlTest, NavigationLinkShowsItsLabelAndGoesWholeWithABracket) {
    UIEditCtrl* edit = MakeEdit(300);
    windows.SetFocus(edit);
    Type("go ");
    edit->SendMsg(nullptr, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>("<NAVIL>valmere0a0b</NAVIL>"));
    EXPECT_EQ(edit->GetText(), "go <valmere 10,11>");
    ASSERT_EQ(edit->GetNaviLinkButtons().size(), 1u);
    UINaviLinkButton* button = edit->GetNaviLinkButtons()[0];
    EXPECT_EQ(button->GetParent(), edit);
    EXPECT_EQ(button->GetId(), 422u);
    edit->OnDraw();
    EXPECT_EQ(edit->GetLinkText(), "go <NAVIL>valmere0a0b</NAVIL>");
    EXPECT_EQ(button->GetX(), Width(*edit, "go ") + 2);

    // A second link replaces the first one's label and button.
    edit->SendMsg(nullptr, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>("<NAVIL>harbor0102</NAVIL>"));
    windows.ProcessPostDeletes();
    EXPECT_EQ(edit->GetText(), "go <harbor 1,2>");
    ASSERT_EQ(edit->GetNaviLinkButtons().size(), 1u);
    EXPECT_EQ(edit->Children().size(), 1u);
    Type("!");
    edit->OnDraw();
    EXPECT_EQ(edit->GetLinkText(), "go <NAVIL>harbor0102</NAVIL>!");

    // The caret never rests inside the label.
    language.SetSelection(5, 5);
    edit->OnDraw();
    EXPECT_EQ(language.GetCaret(), 15);  // nearer the start: jumps past it
    language.SetSelection(13, 13);
    edit->OnDraw();
    EXPECT_EQ(language.GetCaret(), 3);

    // Backspace on ">" takes the label and its button.
    language.SetSelection(15, 15);
    language.OnChar(platform::VK_BACK);
    edit->OnDraw();
    windows.ProcessPostDeletes();
    EXPECT_EQ(edit->GetText(), "go !");
    EXPECT_TRUE(edit->GetNaviLinkButtons().empty());
    EXPECT_TRUE(edit->Children().empty());

    // Bad links: no closing tag adds nothing but puts the caret at the end, and
    // the button it made goes with the next draw; a plain text replaces the text.
    language.SetSelection(1, 1);
    edit->SendMsg(nullptr, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>("<NAVIL>valmere0a0b"));
    EXPECT_EQ(edit->GetText(), "go !");
    int32_t anchor = -1, caret = -1;
    language.GetSelection(anchor, caret);
    EXPECT_EQ(anchor, 4);
    EXPECT_EQ(caret, 4);
    edit->OnDraw();
    windows.ProcessPostDeletes();
    EXPECT_TRUE(edit->GetNaviLinkButtons().empty());
    EXPECT_EQ(edit->GetLinkText(), "go !");
    edit->SendMsg(nullptr, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>("plain"));
    EXPECT_EQ(edit->GetText(), "plain");
    // A link that would pass the limit is not put in.
    edit->m_maxLength = 8;
    edit->SendMsg(nullptr, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>("<NAVIL>valmere0a0b</NAVIL>"));
    EXPECT_EQ(edit->GetText(), "plain");
    EXPECT_TRUE(edit->GetNaviLinkButtons().empty());
}

TEST_F(EditCtrlTest, EnterInTheSecondKindMovesTheFocusOnAndWraps) {
    UIEditCtrl2* first = MakeEdit<UIEditCtrl2>(100, "one");
    UIEditCtrl2* second = MakeEdit<UIEditCtrl2>(100, "two");
    auto button = std::make_unique<UIButton>();
    button->Create(20, 20);
    Adopt(std::move(button));
    windows.SetFocus(first);
    first->SendMsg(nullptr, 0);
    EXPECT_EQ(windows.GetFocus(), second);
    second->SendMsg(nullptr, 0);
    EXPECT_EQ(windows.GetFocus(), first);  // the buttons after it take no focus
    EXPECT_EQ(parent->Of(0).size(), 2u);
    EXPECT_EQ(second->GetText(), "two");  // the line is not cleared
    second->m_disabled = true;
    first->SendMsg(nullptr, 0);
    EXPECT_EQ(windows.GetFocus(), first);
}

// A click focuses and selects all, but a click on the field being typed in
// keeps the caret: typing on would otherwise replace the whole text.
TEST_F(EditCtrlTest, AClickFocusesAndSelectsAllButKeepsTheCaretOfTheFocusedField) {
    UIEditCtrl* edit = MakeEdit(100, "hello");
    edit->OnLBtnDown(5, 5);
    ASSERT_EQ(windows.GetFocus(), edit);
    int32_t anchor = -1, caret = -1;
    language.GetSelection(anchor, caret);
    EXPECT_EQ(anchor, 0);
    EXPECT_EQ(caret, 5);
    language.SetSelection(2, 2);
    edit->OnLBtnDown(5, 5);
    language.GetSelection(anchor, caret);
    EXPECT_EQ(anchor, 2);
    EXPECT_EQ(caret, 2);
    Type("y");
    EXPECT_EQ(edit->GetText(), "heyllo");
}

TEST_F(EditCtrlTest, EnterInTheOnlyFieldOfAFormFocusesItAfresh) {
    UIEditCtrl2* only = MakeEdit<UIEditCtrl2>(100, "");
    auto button = std::make_unique<UIButton>();
    button->Create(20, 20);
    Adopt(std::move(button));
    windows.SetFocus(only);
    Type("abc");
    only->SendMsg(nullptr, 0);
    EXPECT_EQ(windows.GetFocus(), only);
    int32_t anchor = -1, caret = -1;
    language.GetSelection(anchor, caret);
    EXPECT_EQ(anchor, 0);  // wrapped round to itself: its text selected
    EXPECT_EQ(caret, 3);
    EXPECT_EQ(only->GetText(), "abc");
}

// The text is drawn from the origin taken before the draw pulls the line
// back; the scroll that the pull makes shows from the next draw on.
TEST_F(EditCtrlTest, AScrollShowsFromTheDrawAfterTheOneThatMadeIt) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    UIEditCtrl* edit = MakeEdit(80, text.c_str());
    windows.SetFocus(edit);
    language.SetSelection(0, 0);
    edit->OnDraw();
    ASSERT_EQ(edit->GetFirstVisible(), 0);
    RecordingDrawing drawing;
    drawing.Attach(*edit);
    language.SetSelection(static_cast<int32_t>(text.size()), static_cast<int32_t>(text.size()));
    edit->OnDraw();
    const int32_t first = edit->GetFirstVisible();
    ASSERT_GT(first, 0);
    const RecordingDrawing::Call* drawn = drawing.FindText("quick");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->x, 3);
    drawing.Clear();
    edit->OnDraw();
    drawn = drawing.FindText("quick");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->x, 3 - Width(*edit, text.substr(0, static_cast<size_t>(first))));
}
