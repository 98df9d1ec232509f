// The text viewer: byte wrapping at 35 and 38 (outlined), texts with links
// shown without their mark-up, label offsets located in the wrapped lines,
// and colour escapes carried into the first visible row.
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "control_fixture.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitextviewer.h"

namespace {

// Tests built on this fixture add text mainly by message and read the wrapped rows back through
// GetItem. MakeViewer gives its viewer up to Adopt, so the pointer a test holds is borrowed and
// must not be deleted.
class TextViewerTest : public ControlTest {
protected:
    UITextViewer* MakeViewer(int32_t w, int32_t h) {
        auto viewer = std::make_unique<UITextViewer>();
        viewer->CreateAt(10, 10, w, h, 0);
        return Adopt(std::move(viewer));
    }
    // With lineBytes left at 0 the viewer wraps at its own default, which the first test pins at
    // 35 bytes.
    static void Add(UITextViewer* viewer, std::string text, intptr_t lineBytes = 0, intptr_t roomForBar = 0,
                    intptr_t pixelWrap = 0) {
        // The text is copied because the handler writes the unescaped form back into the buffer it
        // is given, so a string literal must not be passed. The copy is gone when Add returns, so
        // a test that checks the rewritten text has to send the message itself.
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        viewer->SendMsg(nullptr, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(buffer.data()), lineBytes,
                        roomForBar, pixelWrap);
    }
    // A line without the blanks the splitter leaves at its end.
    static std::string Trimmed(std::string line) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }
    // Rows are joined without a separator. The blanks the splitter leaves at row ends therefore
    // stand for the word gaps, and a comparison with the whole text does not depend on where it
    // was split.
    static std::string Joined(const UITextViewer* viewer) {
        std::string all;
        for (int32_t i = 0; i < viewer->GetItemCount(); ++i) all += viewer->GetItem(i);
        return all;
    }
};

TEST_F(TextViewerTest, PlainTextsWrapByBytesAndTheOutlineLookAt38) {
    UITextViewer* viewer = MakeViewer(300, 100);
    EXPECT_EQ(viewer->GetRowHeight(), 18);
    // The sentence is 98 bytes long. Two rows of 35 hold at most 70, so a correct split needs at
    // least three rows.
    const std::string text =
        "The quick brown fox jumps over the lazy dog while the patient reader waits for the end of the line";
    Add(viewer, text);
    ASSERT_GT(viewer->GetItemCount(), 2);
    for (int32_t i = 0; i < viewer->GetItemCount(); ++i) EXPECT_LE(Trimmed(viewer->GetItem(i)).size(), 35u) << i;
    EXPECT_FALSE(viewer->IsOutlineMode());

    viewer->ClearItems();
    // Words of twelve bytes: three fill 38 bytes, two fit in 35.
    std::string words;
    // Three words and the two blanks between them make 3 * 12 + 2 = 38 bytes, two words only 25. A
    // row longer than 35 bytes can thus appear only if the wider limit was really applied.
    for (int i = 0; i < 12; ++i) words += "abcdefghijkl ";
    // The byte limit doubles as the switch for the outlined look: passing this value turns it on,
    // and the next text added without it turns it off again.
    Add(viewer, words, UITextViewer::kOutlineLineBytes);
    bool reached = false;
    for (int32_t i = 0; i < viewer->GetItemCount(); ++i) {
        EXPECT_LE(Trimmed(viewer->GetItem(i)).size(), 38u) << i;
        reached = reached || Trimmed(viewer->GetItem(i)).size() > 35;
    }
    EXPECT_TRUE(reached);
    EXPECT_TRUE(viewer->IsOutlineMode());
    Add(viewer, "plain again");
    EXPECT_FALSE(viewer->IsOutlineMode());
}

TEST_F(TextViewerTest, LinkMarkupIsShownAsItsLabels) {
    UITextViewer* viewer = MakeViewer(300, 100);
    // The words inside "<INFO>" are the link's parameter. They must not reach the rows, where only
    // the label "here" remains.
    std::string text = "Go <URL>here<INFO>a page address</INFO></URL> now";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    viewer->SendMsg(nullptr, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(buffer.data()));
    EXPECT_EQ(Joined(viewer), "Go here now");

    // The unescaped text goes back into the caller's buffer.
    viewer->ClearItems();
    // The text holds a backslash followed by the letter n. Unescaping turns these two bytes into
    // one newline, so the result is shorter and still fits the caller's buffer. The mark-up stays
    // in the buffer and is dropped only from the rows.
    std::string escaped = "a\\nb <NAVI>Town<INFO>Town,1,2</INFO></NAVI>";
    std::vector<char> second(escaped.begin(), escaped.end());
    second.push_back('\0');
    viewer->SendMsg(nullptr, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(second.data()));
    EXPECT_STREQ(second.data(), "a\nb <NAVI>Town<INFO>Town,1,2</INFO></NAVI>");
    EXPECT_EQ(viewer->GetItemCount(), 2);
    EXPECT_EQ(viewer->GetItem(1), "b Town");

    // Unclosed and nested tags and a missing "<INFO>" stay readable text.
    viewer->ClearItems();
    // Here a URL closes around an unclosed ITEM, and a QUEST is left open at the end. Only the
    // presence of rows is checked, not how the text is split or shown.
    Add(viewer, "<URL>open <ITEM>x</URL> and <QUEST>q");
    EXPECT_GT(viewer->GetItemCount(), 0);
}

TEST_F(TextViewerTest, LabelOffsetsAreFoundInTheWrappedLines) {
    UITextViewer* viewer = MakeViewer(300, 100);
    Add(viewer, "first row");
    // The test does not assume where the ten-byte limit splits this text. It reads the rows back
    // and derives its offsets from them.
    Add(viewer, "^FF0000abc defgh ijk", 10);
    ASSERT_GE(viewer->GetItemCount(), 3);
    const std::string second = UIWindow::RemoveColorCodes(viewer->GetItem(1).c_str());
    const std::string third = UIWindow::RemoveColorCodes(viewer->GetItem(2).c_str());
    ASSERT_GE(third.size(), 2u);
    // One row belongs to "first row", the others to the text just added. LocateTextOffset counts
    // its offset from the start of these last rows, but the line it returns is an index into the
    // whole list.
    const int32_t added = viewer->GetItemCount() - 1;
    // Offsets count visible characters, including blanks at a row's end but not colour escapes. If
    // row 1 held "abc " the offset would be 6: four characters use up row 1, and two more lead
    // into row 2. The x is the width of those two plus the margin of 2.
    const auto [line, x] = viewer->LocateTextOffset(static_cast<int32_t>(second.size()) + 2, added);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(x, viewer->GetTextWidth(third.c_str(), 2, 0, 12, false) + 2);
    const auto [first, firstX] = viewer->LocateTextOffset(1, added);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(firstX, viewer->GetTextWidth("a", 1, 0, 12, false) + 2);
    // Past the lines: line 0 at x 0.
    EXPECT_EQ(viewer->LocateTextOffset(500, added), std::make_pair(0, 0));

    std::vector<TagSection> sections;
    // Searching for id 421 looks for URL links, so the ITEM link before it counts only by its
    // label. Neither the seven bytes of the colour escape nor the ITEM parameter "5" moves the
    // position.
    UITextViewer::FindTaggedLinks(UITextViewer::LinkSearchText("^FF0000Go <ITEM>it<INFO>5</INFO></ITEM> <URL>u<INFO>"
                                                               "http://a.example</INFO></URL>",
                                                               421),
                                  "<URL>", "</URL>", sections);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].position, 6);  // "Go it " before the label
    EXPECT_EQ(sections[0].display, "u");
    EXPECT_EQ(sections[0].info, "http://a.example");
    // An empty field between commas is kept so that later parameters keep their index. An empty
    // text gives no parameters at all, not a single empty one.
    EXPECT_EQ(UITextViewer::SetLinkParams("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(UITextViewer::SetLinkParams("").empty());
}

TEST_F(TextViewerTest, AColourAboveTheViewColoursTheFirstVisibleRow) {
    UITextViewer* viewer = MakeViewer(200, 40);
    // A white background keeps the backdrop from supplying the red or the black that the pixel
    // check looks for.
    viewer->SetBackgroundColour(0xFFFFFFFF);
    for (const char* row : {"^FF0000red starts here", "still red", "and red", "more", "rows", "to", "scroll"})
        viewer->AddItem(row);
    ASSERT_TRUE(viewer->IsScrolling());
    // This scrolls down by two rows. The row that holds the escape is then out of view, and "and
    // red" comes first, with no escape of its own.
    viewer->SendMsg(viewer->GetVerticalBar(), 7, 2);
    ASSERT_EQ(viewer->GetTopRow(), 2);
    viewer->OnDraw();
    std::set<uint32_t> colours;
    // The scan stays within the first visible row, which is 18 pixels high, so the rows below it
    // cannot affect the result.
    for (int32_t y = 4; y < 18; ++y)
        for (int32_t x = 0; x < 100; ++x) colours.insert(Pixel(*viewer, x, y));
    EXPECT_TRUE(colours.count(0xFF0000));
    EXPECT_FALSE(colours.count(0x000000));
    // Keys scroll one row while the text scrolls.
    viewer->SendMsg(nullptr, UIListBoxCore::MSG_SELECT_DOWN);
    EXPECT_EQ(viewer->GetTopRow(), 3);
}

}  // namespace

#include "platform/browser.h"
#include "ui/controls/uitextbutton.h"

namespace {

TEST_F(TextViewerTest, LinkButtonsLieOverTheirLabelsAndFollowTheScroll) {
    platform::RecordingBrowser browser;
    UITextViewer* viewer = MakeViewer(300, 40);  // two rows
    Add(viewer, "Go <URL>here<INFO>https://halvern.example/page</INFO></URL> now");
    ASSERT_EQ(viewer->GetLinks().size(), 1u);
    // ClearItems further down empties the list this entry comes from, so neither the entry nor its
    // button is used after that call.
    const UITextViewer::LinkEntry& link = viewer->GetLinks()[0];
    auto* button = dynamic_cast<UITextButton*>(link.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetCaption(), "here");
    EXPECT_EQ(button->GetId(), 421u);
    EXPECT_EQ(link.line, 0);
    // The button starts where its label does: the width of "Go " plus the text margin of 2.
    EXPECT_EQ(button->GetX(), viewer->GetTextWidth("Go ", 3, 0, 12, false) + 2);
    EXPECT_EQ(button->GetY(), 3);
    // The message is sent by hand in place of a click. The viewer finds the link by its button and
    // passes the address on to the browser, where the recorder picks it up.
    viewer->SendMsg(button, UITextViewer::MSG_LINK, 421);
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://halvern.example/page"}));

    // A link on a row scrolled out of view hides and comes back in place.
    viewer->ClearItems();
    for (const char* row : {"one", "two", "three"}) Add(viewer, row);
    Add(viewer, "at <NAVI>Town<INFO>Town,100,120</INFO></NAVI>");
    ASSERT_EQ(viewer->GetLinks().size(), 1u);
    UIButton* navi = viewer->GetLinks()[0].button;
    EXPECT_EQ(viewer->GetLinks()[0].line, 3);
    // Only rows 0 and 1 fit in the view, so the link on row 3 is out of sight, which shows as a
    // disabled button.
    EXPECT_TRUE(navi->IsDisabled());
    viewer->SendMsg(viewer->GetVerticalBar(), 7, 2);
    EXPECT_FALSE(navi->IsDisabled());
    // With row 2 on top the link is on the second visible row: 1 * 18 + 3 = 21.
    EXPECT_EQ(navi->GetY(), (3 - 2) * 18 + 3);
    viewer->SendMsg(viewer->GetVerticalBar(), 7, -2);
    EXPECT_TRUE(navi->IsDisabled());
    viewer->ClearItems();
    EXPECT_TRUE(viewer->GetLinks().empty());
}

}  // namespace

#include "navigation/navi_map.h"
#include "navigation/navimgr.h"

namespace {

TEST_F(TextViewerTest, EveryLinkSectionGetsAButtonCarryingItsParameters) {
    UITextViewer* viewer = MakeViewer(300, 100);
    // The three tags cover a link with parameters, one with an empty parameter text and one
    // without "<INFO>".
    Add(viewer, "<ITEM>sword<INFO>1201,4</INFO></ITEM> <TIPBOX>tip<INFO></INFO></TIPBOX> <QUEST>bare</QUEST>");
    // The empty parameter text still makes a link; a label without "<INFO>" does not.
    ASSERT_EQ(viewer->GetLinks().size(), 2u);
    auto* item = dynamic_cast<UITextButton*>(viewer->GetLinks()[0].button);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetId(), 448u);
    EXPECT_EQ(item->GetLinkParam(0), "1201");
    EXPECT_EQ(item->GetLinkParam(1), "4");
    // Asking for a parameter past the last one gives an empty string, so callers need not check
    // the count first.
    EXPECT_EQ(item->GetLinkParam(2), "");
    auto* tip = dynamic_cast<UITextButton*>(viewer->GetLinks()[1].button);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetCaption(), "tip");
    EXPECT_TRUE(tip->GetLinkParams().empty());
    EXPECT_TRUE(viewer->GetLinks()[1].params.empty());
}

TEST_F(TextViewerTest, ButtonsFollowTheHorizontalScrollByWhatEachMessageMoved) {
    UITextViewer* viewer = MakeViewer(80, 100);
    Add(viewer, "a long line that is wider than the viewer itself");
    // The message returns the distance really moved. The check makes sure the view is scrolled
    // before the link is added.
    ASSERT_GT(viewer->SendMsg(nullptr, UIScrollBar::MSG_HSCROLL, 20), 0);
    // Made while scrolled: the label's x as measured, not shifted again.
    Add(viewer, "<URL>x<INFO>https://halvern.example</INFO></URL>");
    ASSERT_EQ(viewer->GetLinks().size(), 1u);
    UIButton* button = viewer->GetLinks()[0].button;
    ASSERT_FALSE(button->IsDisabled());
    EXPECT_EQ(button->GetX(), 2);
    const intptr_t back = viewer->SendMsg(nullptr, UIScrollBar::MSG_HSCROLL, -20);
    ASSERT_EQ(back, -20);
    // Scrolling back by 20 shifts the button right by 20, from 2 to 22. Its place follows from the
    // distance moved, not from measuring the label again.
    EXPECT_EQ(button->GetX(), 22);
}

// Guidance on Town: a monster with id 55 at (20, 0).
class TextViewerNaviTest : public TextViewerTest {
protected:
    // The navigation manager is a single shared instance, so it is destroyed here to keep its maps
    // and targets from reaching the next test.
    void TearDown() override {
        DestroyCNaviMgr();
        TextViewerTest::TearDown();
    }
    static void Town() {
        CNaviMgr& navi = InstanceCNaviMgr();
        CNavi_Map* town = navi.AddMap(std::make_unique<CNavi_Map>(0, "Town", "", 300, 300, 5001));
        town->AddNpc(std::make_unique<CNavi_Object>(101, 0, "Smith", "", 100, 120, town));
        town->AddMob(std::make_unique<CNavi_Object>(300, 55, "Boar", "", 20, 0, town));
    }
};

TEST_F(TextViewerNaviTest, ANavigationLinkReadsItsSwitchesByThresholds) {
    // The fifth parameter sets a, b and c. The expected values agree with testing for 100, 10 and
    // 1 in turn and subtracting what was matched: 20 misses 100, passes 10 and leaves 10, so b and
    // c are set. 200 sets all three and -5 none. A sixth parameter of 0 hides the window. With
    // only three parameters, the target is the NPC on that cell, with a and c set.
    struct Case {
        const char* params;
        int32_t kind;
        bool a, b, c, hide;
    };
    // (a, b, c) are flag bits 1, 2 and 4; hide is the fourth argument.
    const Case cases[] = {
        {"Town,100,120", 2, true, false, true, false},
        {"Town,0,0,3,110,1,55", 3, true, true, false, false},
        {"Town,0,0,3,101,0,55", 3, true, false, true, true},
        {"Town,0,0,3,20,1,55", 3, false, true, true, false},
        {"Town,0,0,3,200,1,55", 3, true, true, true, false},
        {"Town,0,0,3,-5,1,55", 3, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh manager for each case keeps the switches and target of the last one from passing
        // the checks. It must be destroyed before Town runs, or the map would be added a second
        // time.
        DestroyCNaviMgr();
        Town();
        UITextViewer* viewer = MakeViewer(300, 100);
        Add(viewer, std::string("<NAVI>go<INFO>") + c.params + "</INFO></NAVI>");
        ASSERT_EQ(viewer->GetLinks().size(), 1u) << c.params;
        viewer->SendMsg(viewer->GetLinks()[0].button, UITextViewer::MSG_LINK, 422);
        // The reference is taken inside the loop because the manager is replaced on each turn,
        // which would leave an older reference dangling.
        const CNaviMgr& navi = InstanceCNaviMgr();
        EXPECT_EQ(navi.GetGuidanceTarget().kind, c.kind) << c.params;
        EXPECT_EQ(navi.m_routeOptionA, c.a) << c.params;
        EXPECT_EQ(navi.m_routeOptionB, c.b) << c.params;
        EXPECT_EQ(navi.m_routeOptionC, c.c) << c.params;
        EXPECT_EQ(navi.m_hideWindow, c.hide) << c.params;
    }
}

}  // namespace
