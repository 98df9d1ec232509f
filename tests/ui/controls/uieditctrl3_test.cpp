// The multi-line edit control with a real text-input object: line breaks as
// one character, scrolling and its bar, labels kept whole, caret moves between
// lines, navigation links taken back in link form and item links as buttons.
#include <filesystem>
#include <memory>

#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "control_fixture.h"
#include "platform/clock.h"
#include "platform/ime.h"
#include "platform/path.h"
#include "platform/winmsg.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uieditctrl3.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitextbutton.h"
#include "ui/imewindows.h"
#include "ui/language.h"

namespace {

// Drives a multi-line edit control through messages, keys and a focused text-input object, then
// reads back its text, lines and scroll position. MakeEdit hands the new control to the fixture
// and returns a plain pointer to it. Once a test gives it the focus, typed text and the caret are
// worked through the shared language object, so checks look at both sides. OnDraw brings the
// layout up to date, which is why tests draw before they read lines, the caret line or button
// positions. The fake clock starts at a moment when the caret shows.
class EditCtrl3Test : public TextInputControlTest {
protected:
    void TearDown() override {
        // The item table is shared beyond this fixture, so the entry that LoadItems adds is taken
        // out again, and only if it was added.
        if (!IsSkipped() && tablesLoaded) ItemDescTable().erase(1201);
        TextInputControlTest::TearDown();
    }
    UIEditCtrl3* MakeEdit(int32_t w, int32_t h, const char* text = "") {
        auto edit = std::make_unique<UIEditCtrl3>();
        edit->Create(w, h);
        edit->m_parentRefresh = 1;
        // Raised before SetText, because text is cut to the limit in force when it is set.
        edit->m_maxLength = 1000;
        edit->SetText(text);
        return Adopt(std::move(edit));
    }
    void Key(UIEditCtrl3* edit, uint32_t key) {
        EXPECT_EQ(edit->SendMsg(nullptr, UIEditCtrl3::MSG_KEY_DOWN, key), UIEditCtrl3::kKeyHandled);
    }
    // Call this before a text with item links is set: the name is looked up while the text is
    // taken in, not at the next draw.
    void LoadItems() {
        ItemDescTable()[1201].identifiedName = "Knife";
        tablesLoaded = true;
    }

    bool tablesLoaded = false;
    // The caret blinks on from 0 to 499 ms of each second.
    platform::ScopedFakeClock clock{1000};
};

}  // namespace

TEST_F(EditCtrl3Test, LineBreaksAreTypedDeletedAndSteppedAsOne) {
    UIEditCtrl3* edit = MakeEdit(200, 70);
    windows.SetFocus(edit);
    language.InsertText("ab");
    edit->SendMsg(nullptr, 0);  // Enter
    language.InsertText("cd");
    edit->OnDraw();
    EXPECT_EQ(edit->GetText(), "ab\r\ncd");
    ASSERT_EQ(edit->GetLines().size(), 2u);
    EXPECT_TRUE(edit->GetHardBreaks()[0]);
    EXPECT_TRUE(parent->Of(0).empty());

    // In "ab\r\ncd" the break fills bytes 2 and 3, so byte 4 starts the second line. A step left
    // must land on 2; 3 would leave the caret inside the pair.
    language.SetSelection(4, 4);
    Key(edit, platform::VK_LEFT);
    EXPECT_EQ(language.GetCaret(), 2);
    Key(edit, platform::VK_RIGHT);
    EXPECT_EQ(language.GetCaret(), 4);
    // Backspace arrives as a key and then as a character. Only after both must the two bytes of
    // the break be gone, without a letter lost.
    Key(edit, platform::VK_BACK);
    language.OnChar(platform::VK_BACK);  // the character message after the key
    EXPECT_EQ(language.GetText(), "abcd");
    language.SetSelection(0, 0);
    language.InsertText("\r\n");
    language.SetSelection(0, 0);
    // Delete has no character message after it, so the key alone must remove both bytes.
    Key(edit, platform::VK_DELETE);
    EXPECT_EQ(language.GetText(), "abcd");

    // With the extra line Enter goes to the parent instead.
    edit->m_extraLine = 1;
    edit->SendMsg(nullptr, 0);
    EXPECT_EQ(parent->Of(0).size(), 1u);
    EXPECT_EQ(language.GetText(), "abcd");
}

TEST_F(EditCtrl3Test, BarShowsOnlyOnceScrolledAndTheWheelMovesThreeLines) {
    UIEditCtrl3* edit = MakeEdit(200, 42, "a\r\nb\r\nc\r\nd");  // three lines fit
    edit->OnDraw();
    EXPECT_EQ(edit->GetLineCount(), 4);
    EXPECT_FALSE(edit->IsScrollActive());
    EXPECT_EQ(edit->GetScrollBar()->GetRangeMax(), 0);
    edit->OnWheel(-120);  // no bar: the wheel does nothing
    EXPECT_EQ(edit->GetFirstLine(), 0);
    EXPECT_EQ(edit->SendMsg(nullptr, UIScrollBar::MSG_VSCROLL, 1), 1);
    edit->OnDraw();
    EXPECT_TRUE(edit->IsScrollActive());
    EXPECT_EQ(edit->GetScrollBar()->GetPos(), 1);

    edit->SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    edit->SendMsg(nullptr, UIScrollBar::MSG_VSCROLL, -5);
    edit->OnDraw();
    ASSERT_TRUE(edit->IsScrollActive());
    edit->OnWheel(-120);
    EXPECT_EQ(edit->GetFirstLine(), 3);
    edit->OnWheel(-120);
    edit->OnWheel(-120);
    EXPECT_EQ(edit->GetFirstLine(), 7);  // ten lines, three visible
    edit->OnWheel(120);
    EXPECT_EQ(edit->GetFirstLine(), 4);
    // The result is a signed step and not a line number. With three lines visible a page moves
    // two, so one line stays in view.
    EXPECT_EQ(edit->SendMsg(nullptr, UIScrollBar::MSG_VPAGE_BACK), -2);
}

TEST_F(EditCtrl3Test, ALabelMovesWholeToTheNextLine) {
    UIEditCtrl3 probe;
    probe.Create(400, 20);
    // Wide enough for the text up to two letters into the label, so wrapping at the last character
    // that fits would split it.
    const int32_t w = probe.GetTextWidth("aaaa aaaa <bb", 0, 0, 12, false) + 6 + 1;
    UIEditCtrl3* edit = MakeEdit(w, 70, "aaaa aaaa <bbbbbb> c");
    edit->OnDraw();
    const auto& lines = edit->GetLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].find('<'), std::string::npos);
    EXPECT_EQ(lines[1].rfind("<bbbbbb>", 0), 0u);
}

TEST_F(EditCtrl3Test, UpThenDownReturnsToTheSameByte) {
    UIEditCtrl3* edit = MakeEdit(300, 70);
    windows.SetFocus(edit);
    language.InsertText("first line of text\r\nthe second line");
    // The first line has 18 bytes and its break two, so the second starts at 20 and ends at 35.
    // Byte 27 is seven bytes into it.
    language.SetSelection(27, 27);
    edit->OnDraw();
    EXPECT_EQ(edit->GetCaretLine(), 1);
    edit->SendMsg(nullptr, UIEditCtrl3::MSG_CARET_UP);
    const int32_t up = language.GetCaret();
    // The exact byte above depends on the letter widths, so only a place strictly inside the first
    // line is required.
    EXPECT_LT(up, 18);
    EXPECT_GT(up, 0);
    edit->OnDraw();
    EXPECT_EQ(edit->GetCaretLine(), 0);
    edit->SendMsg(nullptr, UIEditCtrl3::MSG_CARET_DOWN);
    EXPECT_EQ(language.GetCaret(), 27);
    // Home and End keep to the line.
    edit->OnDraw();
    Key(edit, platform::VK_HOME);
    EXPECT_EQ(language.GetCaret(), 20);
    edit->OnDraw();
    Key(edit, platform::VK_END);
    EXPECT_EQ(language.GetCaret(), 35);
}

TEST_F(EditCtrl3Test, TakeLinkTextGivesTheWholeBodyInLinkFormOnce) {
    UIEditCtrl3* edit = MakeEdit(300, 28);  // two lines show
    windows.SetFocus(edit);
    language.InsertText("one\r\n");
    edit->SendMsg(nullptr, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>("<NAVIL>valmere0a0b</NAVIL>"));
    language.InsertText("\r\nfour\r\nfive");
    edit->OnDraw();  // the view follows the caret to the bottom: the link's line is not drawn
    ASSERT_EQ(edit->GetFirstLine(), 2);
    EXPECT_EQ(edit->TakeLinkText(), "one\r\n<NAVIL>valmere0a0b</NAVIL>\r\nfour\r\nfive");
    // Taking the text empties it, and the next draw fills it again.
    EXPECT_EQ(edit->TakeLinkText(), "");
    edit->OnDraw();
    EXPECT_NE(edit->TakeLinkText(), "");
}

TEST_F(EditCtrl3Test, ItemLinksBecomeButtonsAndTakeTheirColourWithoutRepaint) {
    LoadItems();
    ITEM_RECORD knife;
    knife.SetItemId(1201);
    // The body lists six cards but the item has four slots: the check below expects the first
    // four, and the others are dropped.
    const std::string sixCards = "000001jn&00)01)02)03)04)05)06";
    ITEM_RECORD unknown;
    unknown.SetItemId(9999);
    // Three cases in one text: a known item turns into its bracketed name, an item without a table
    // entry vanishes with its tags, and an opening tag that is never closed is dropped while the
    // "x" after it stays.
    const std::string text = "see <ITEML>" + sixCards + "</ITEML> and <ITEML>" + CTagMgr::MakeItemLinkBody(unknown) +
                             "</ITEML>!<ITEML>x";
    UIEditCtrl3* edit = MakeEdit(300, 70, text.c_str());
    EXPECT_EQ(edit->GetText(), "see <Knife> and !x");
    size_t buttons = 0;
    UIItemTagButton* button = nullptr;
    for (const auto& group : edit->GetLinkGroups())
        for (UIItemTagButton* b : group) {
            ++buttons;
            button = b;
        }
    // The unknown item must leave no button behind, so the one found belongs to the knife.
    ASSERT_EQ(buttons, 1u);
    EXPECT_EQ(std::vector<int32_t>(std::begin(button->GetItem().slot), std::end(button->GetItem().slot)),
              (std::vector<int32_t>{1, 2, 3, 4}));
    edit->OnDraw();
    // Text starts 3 pixels in, and the button begins one pixel left of its label.
    EXPECT_EQ(button->GetX(), edit->GetTextWidth("see ", 0, 0, 12, false) + 3 - 1);

    // Both are rendered first, so that a dirty button at the end could only come from the colour
    // change.
    edit->Render(true);
    button->Render(true);
    edit->SetLinkColor(0xD630A9);
    EXPECT_EQ(button->GetCurrentColor(), 0xD630A9u);
    EXPECT_EQ(button->GetHoverColor(), 0xD630A9u);
    EXPECT_FALSE(button->IsDirty());
}

// The view follows the caret in the frames that show the caret, and waits
// through the frames of the blink that hide it.
TEST_F(EditCtrl3Test, TheViewFollowsTheCaretWhenTheBlinkShowsIt) {
    UIEditCtrl3* edit = MakeEdit(300, 28);  // two lines show
    windows.SetFocus(edit);
    language.InsertText("one\r\ntwo");
    edit->OnDraw();
    ASSERT_EQ(edit->GetFirstLine(), 0);
    language.InsertText("\r\nthree\r\nfour");
    clock.Set(1500);  // the caret's off half
    edit->OnDraw();
    EXPECT_EQ(edit->GetFirstLine(), 0);
    clock.Set(2000);
    edit->OnDraw();
    EXPECT_EQ(edit->GetFirstLine(), 2);
}

// While a composition is pending the input method's candidate window stands
// below the control at the composition's start in its line.
TEST_F(EditCtrl3Test, TheCandidateWindowStandsBelowAtTheCompositionsStart) {
    RegisterImeWindows();
    UIWindow* candidateWnd = windows.MakeWindow(UIWindowMgr::WID_CANDIDATE);
    ASSERT_NE(candidateWnd, nullptr);
    UIEditCtrl3* edit = MakeEdit(300, 42);
    windows.SetFocus(edit);
    language.InsertText("ab\r\ncd");
    // A made-up handle that is never used as a real window. It ties the messages, the state set
    // below and the context destroyed at the end together.
    const platform::HWND window = reinterpret_cast<platform::HWND>(0x5152);
    bool handled = false;
    language.OnImeMessage(window, platform::WM_IME_STARTCOMPOSITION, 0, 0, handled);
    // The state has to be in place before the composition message, whose flags tell the receiver
    // to fetch the string and cursor from it.
    platform::ImeSetState(window, platform::ImeState{u"x", 1, u"", {}, 0, 9});
    language.OnImeMessage(window, platform::WM_IME_COMPOSITION, 0, platform::GCS_COMPSTR | platform::GCS_CURSORPOS,
                          handled);
    ASSERT_EQ(language.GetCompositionText(), "x");
    edit->OnDraw();
    // Only "cd" counts, as "ab" is on the line above. GetScreenPos then turns both values into
    // screen coordinates in place.
    int32_t x = edit->GetTextWidth("cd", 0, 0, 12, false), y = edit->GetHeight() + 6;
    edit->GetScreenPos(x, y);
    EXPECT_EQ(candidateWnd->GetX(), x);
    EXPECT_EQ(candidateWnd->GetY(), y);
    platform::ImeDestroyContext(window);
    windows.DeleteWindow(UIWindowMgr::WID_CANDIDATE);
    // Deletion is deferred, so the queue is run here to keep the candidate window from outliving
    // the test.
    windows.ProcessPostDeletes();
}
