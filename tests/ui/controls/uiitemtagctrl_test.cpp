// Item links in text inputs through the real chat line, the real text-input
// object and the item tables: markers, the link limit, deleting markers, the
// text sent, button placement and caret snapping.
#include <filesystem>
#include <memory>

#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "control_fixture.h"
#include "platform/path.h"
#include "platform/winmsg.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uieditctrl3.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/uitextbutton.h"
#include "ui/language.h"

namespace {

// Gives each test its own text-input object and three named items. Typing goes through that object
// to whichever line has the focus, and drawing the line brings its text, links and buttons into
// step.
class ItemTagTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        previousLanguage = g_language;
        // The global now points at a member of this fixture. TearDown drops the focus and puts the
        // former pointer back before that member is destroyed.
        g_language = &language;
        ItemDescTable()[1201].identifiedName = "Knife";
        ItemDescTable()[1202].identifiedName = "Very Long Ceremonial Knife Of The Northern Coast";
        ItemDescTable()[1203].identifiedName = "Spoon";
    }
    void TearDown() override {
        if (!IsSkipped()) {
            windows.SetFocus(nullptr);
            g_language = previousLanguage;
            // The item table is shared, so the entries made in SetUp are removed again.
            for (int32_t id : {1201, 1202, 1203}) ItemDescTable().erase(id);
        }
        ControlTest::TearDown();
    }
    // The new line takes the focus, so text typed afterwards goes to it and no longer to a line
    // made earlier in the same test. Adopt takes ownership; the raw pointer is only for use during
    // the test.
    UIChatEditCtrl* MakeChatLine(int32_t w, uint32_t id = 474) {
        auto edit = std::make_unique<UIChatEditCtrl>();
        edit->Create(w, 18);
        edit->Move(5, 5);
        edit->SetId(id);
        UIChatEditCtrl* raw = Adopt(std::move(edit));
        windows.SetFocus(raw);
        return raw;
    }
    static ITEM_RECORD Item(int32_t id) {
        ITEM_RECORD item;
        item.SetItemId(id);
        // The names were set as identified names, so the item has to count as identified for them
        // to appear in markers.
        item.isIdentified = 1;
        return item;
    }
    // Builds the stored form of a link, against which the sent text is compared: the encoded item
    // between its tags, not the visible name.
    static std::string Link(int32_t id) { return "<ITEML>" + CTagMgr::MakeItemLinkBody(Item(id)) + "</ITEML>"; }
    size_t LinkCount(UIChatEditCtrl* line) {
        // The line drops its tag object when no link is left, so a missing object counts as zero
        // links.
        return line->GetItemTagCtrl() ? line->GetItemTagCtrl()->GetLinks().size() : 0;
    }

    CLanguage language;
    CLanguage* previousLanguage = nullptr;
};

}  // namespace

TEST_F(ItemTagTest, AFourthLinkIsRefusedUntilAMarkerGoes) {
    UIChatEditCtrl* line = MakeChatLine(300);
    line->InsertItemLink(Item(1201));
    // Drawn after each insertion, so the marker is taken into the line before the next link is
    // added.
    line->OnDraw();
    line->InsertItemLink(Item(1203));
    line->OnDraw();
    line->InsertItemLink(Item(1201));
    line->OnDraw();
    EXPECT_EQ(line->GetText(), "<Knife><Spoon><Knife>");
    EXPECT_EQ(LinkCount(line), 3u);
    // Each link owns one button, which is a child of the line, so the counts of links and children
    // go together.
    EXPECT_EQ(line->Children().size(), 3u);
    line->InsertItemLink(Item(1203));
    EXPECT_EQ(line->GetText(), "<Knife><Spoon><Knife>");
    EXPECT_EQ(LinkCount(line), 3u);

    // The spoon's marker goes: so does its link, and a new one fits.
    language.ClearInput();
    // The new text keeps the markers of the first and third links and leaves out the spoon's, so
    // that link has nothing to match.
    language.InsertText("<Knife><Knife>");
    line->OnDraw();
    line->OnDraw();
    // The button of a dropped link is deleted later, not on the spot, so the child count is right
    // only after this call.
    windows.ProcessPostDeletes();
    EXPECT_EQ(LinkCount(line), 2u);
    EXPECT_EQ(line->Children().size(), 2u);
    line->InsertItemLink(Item(1203));
    EXPECT_EQ(LinkCount(line), 3u);

    // Not a chat field and the chat input closed: no link, and the others go.
    windows.SetFocus(nullptr);
    line->InsertItemLink(Item(1201));
    EXPECT_EQ(LinkCount(line), 0u);
}

TEST_F(ItemTagTest, StoredTextEncodesEachMarkerInOrder) {
    UIChatEditCtrl* line = MakeChatLine(300);
    language.InsertText("ab");
    line->InsertItemLink(Item(1201));
    language.InsertText("cd");
    line->InsertItemLink(Item(1203));
    line->OnDraw();
    ASSERT_NE(line->GetItemTagCtrl(), nullptr);
    // Typed text stays as it is around the links, and each marker is replaced by its own link in
    // the order shown.
    EXPECT_EQ(line->GetItemTagCtrl()->GetStoredText(), "ab" + Link(1201) + "cd" + Link(1203));

    // A long name shows cut to half the line; the stored body is whole.
    UIChatEditCtrl* other = MakeChatLine(200, 478);
    other->InsertItemLink(Item(1202));
    other->OnDraw();
    const std::string& text = other->GetText();
    EXPECT_NE(text.find("...>"), std::string::npos);
    // Half of the 200 pixel line is 100; the further 20 leave room for what the cut adds to the
    // name.
    EXPECT_LE(other->GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, 12, false), 100 + 20);
    EXPECT_EQ(other->GetItemTagCtrl()->GetStoredText(), Link(1202));
}

TEST_F(ItemTagTest, DeletingABracketTakesTheMarkerAndTheLink) {
    UIChatEditCtrl* line = MakeChatLine(300);
    language.InsertText("ab");
    line->InsertItemLink(Item(1201));
    line->OnDraw();
    // "ab<Knife>" has 9 characters, so the caret stands at the end and backspace removes the
    // closing bracket. The rest of the marker must then go with it, leaving "ab".
    language.SetSelection(9, 9);
    language.OnChar(platform::VK_BACK);  // the ">"
    line->OnDraw();
    EXPECT_EQ(line->GetText(), "ab");
    line->OnDraw();
    windows.ProcessPostDeletes();
    EXPECT_EQ(line->GetItemTagCtrl(), nullptr);  // no link left: the line drops the object
    EXPECT_TRUE(line->Children().empty());

    // A character deleted inside the name leaves plain text behind.
    line->InsertItemLink(Item(1201));
    line->OnDraw();
    // Position 5 is just after "ab<Kn", so backspace takes the "n". Both brackets are still there
    // but the name no longer matches, so the link goes and the text stays.
    language.SetSelection(5, 5);
    language.OnChar(platform::VK_BACK);
    line->OnDraw();
    line->OnDraw();
    EXPECT_EQ(line->GetText(), "ab<Kife>");
    EXPECT_EQ(line->GetItemTagCtrl(), nullptr);
}

TEST_F(ItemTagTest, CaretSnapsOutOfMarkersAndButtonsFollowTheScroll) {
    UIChatEditCtrl* line = MakeChatLine(300);
    language.InsertText("ab");
    line->InsertItemLink(Item(1201));  // "ab<Knife>": o 2, n 5
    line->OnDraw();
    const int32_t x = line->GetItemTagCtrl()->GetLinks().front().button->GetX();
    // The button starts 2 pixels past the width of the text before its marker.
    EXPECT_EQ(x, line->GetTextWidth("ab", 2, 0, 12, false) + 2);
    language.SetSelection(4, 4);  // 4 < 2 + 5/2 + 1
    line->OnDraw();
    EXPECT_EQ(language.GetCaret(), 2);
    // The middle is 2 + 5/2 + 1 = 5 in whole numbers. Position 4 lies before it and snaps to the
    // marker's start at 2; 5 does not, and snaps past the closing bracket, to 2 + 5 + 2 = 9.
    language.SetSelection(5, 5);
    line->OnDraw();
    EXPECT_EQ(language.GetCaret(), 9);

    // A marker scrolled out at the left puts its button at x 1000.
    UIChatEditCtrl* narrow = MakeChatLine(80, 478);
    language.InsertText("aaaaaaaaaaaaaaaaaaaaaa");
    narrow->InsertItemLink(Item(1201));
    narrow->OnDraw();
    language.SetSelection(0, 0);
    narrow->OnDraw();
    language.OnKeyDown(platform::VK_END);
    language.InsertText("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    narrow->OnDraw();
    narrow->OnDraw();
    // 22 letters and a marker of 7 characters make 29, so a first visible position of 29 or more
    // means that the whole marker has scrolled out.
    ASSERT_GE(narrow->GetFirstVisible(), 29);
    EXPECT_EQ(narrow->GetItemTagCtrl()->GetLinks().front().button->GetX(), 1000);
}

TEST_F(ItemTagTest, MailAndDialogPlaceTheirButtons) {
    auto box = std::make_unique<UIEditCtrl3>();
    box->Create(200, 42);
    box->Move(10, 30);
    box->SetId(475);
    UIEditCtrl3* textBox = Adopt(std::move(box));
    UIItemTagOnMail mail;
    mail.SetHost(parent);
    mail.SetTextBox(textBox);
    // The order matters in this test: ask whether the name fits, set the text so far, append the
    // name, and only then add the link.
    ASSERT_TRUE(mail.CanAddLink("Knife", 200));
    mail.SetTagText("first\r\nab", 200);
    mail.AppendLinkName("Knife");
    ASSERT_TRUE(mail.AddItemLink(Item(1201), 0xD630A9));
    // The mail gets its text already split into lines, since a button's height depends on which
    // line holds its marker.
    mail.SetLines({"first\r\n", "ab<Knife>"});
    mail.BuildTaggedText();
    UIItemTagButton* button = mail.GetLinks().front().button;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetParent(), parent);
    // One line of 14 pixels down from the box's top at 30 gives 44.
    EXPECT_EQ(button->GetY(), 14 + 30);  // the second line
    EXPECT_EQ(mail.GetStoredText(), "first\r\nab" + Link(1201));

    auto input = std::make_unique<UIEditCtrl>();
    input->Create(100, 18);
    input->Move(10, 20);
    input->SetId(476);
    UIEditCtrl* dialogLine = Adopt(std::move(input));
    UIItemTagOnMegaPhone dialog;
    dialog.SetHost(parent);
    dialog.SetInputLine(dialogLine);
    ASSERT_TRUE(dialog.CanAddLink("Knife", 100));
    // The fit check also measures the marker, so its width is known before any link is added.
    EXPECT_GT(dialog.GetMarkerWidth(), 0);
    dialog.SetTagText("hi<Knife>", 100);
    ASSERT_TRUE(dialog.AddItemLink(Item(1201), 0x12B8A4));
    dialog.BuildTaggedText();
    // The x is the width of "hi", plus the input line's own x of 10, plus 2, because the button
    // belongs to the host and not to the line.
    EXPECT_EQ(dialog.GetLinks().front().button->GetX(), dialog.GetTextWidth("hi", 2, 0, 12, false) + 10 + 2);
    EXPECT_EQ(dialog.GetLinks().front().button->GetY(), 21);
    dialog.SetTagText("wwwwwwwwwwwwwwwwwwww<Knife>", 100);  // past the line's end: hidden
    // Setting the text does not move the button; the rebuild places it again.
    dialog.BuildTaggedText();
    EXPECT_EQ(dialog.GetLinks().front().button->GetX(), 1000);
}
