// The mark-up layout on a real back buffer: colour escapes and style tags
// into runs, runs into lines of elements sharing their bottom edge, long
// words cut at character boundaries, link runs that show nothing.
#include <memory>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "ui/controls/createlineinfo.h"
#include "ui/controls/linecuttertext.h"

namespace {

class CreateLineInfoTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        viewer = std::make_unique<UIWindow>();
        viewer->Create(300, 200);
    }
    int32_t Width(const std::string& text, int32_t size = 12) {
        return viewer->GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, size, false);
    }
    static const LineCutter::UIText* Text(UIWindow* element) { return dynamic_cast<LineCutter::UIText*>(element); }
    // The texts of every line, in order.
    static std::vector<std::vector<std::string>> Texts(const CCreateLineInfo& layout) {
        std::vector<std::vector<std::string>> out;
        for (const auto& line : layout.GetLines()) {
            auto& texts = out.emplace_back();
            for (UIWindow* element : line) texts.push_back(Text(element) ? Text(element)->m_text : "?");
        }
        return out;
    }

    std::unique_ptr<UIWindow> viewer;
};

struct RunCase {
    const char* markup;
    std::vector<TagTextRun> runs;  // text, colour, size, bold, italic, kind
};

TEST_F(CreateLineInfoTest, MarkupBecomesRunsOfOneStyle) {
    const RunCase cases[] = {
        // The escape colours the text and becomes the colour /FONT returns to.
        {"^FF0000red<FONT SIZE=14>big</FONT>after",
         {{"red", 0x0000FF, 12, false, false, 550}, {"big", 0x0000FF, 14, false, false, 550},
          {"after", 0x0000FF, 12, false, false, 550}}},
        // SIZE=0 keeps the size.
        {"<FONT SIZE=0>a</FONT>b", {{"a", 0, 12, false, false, 550}, {"b", 0, 12, false, false, 550}}},
        // Five digits push nothing (no new run): its /FONT pops the enclosing entry.
        {"<FONT SIZE=16 COLOR=00FF00>x<FONT COLOR=12345>y</FONT>z</FONT>w",
         {{"xy", 0x00FF00, 16, false, false, 550}, {"z", 0, 12, false, false, 550},
          {"w", 0, 12, false, false, 550}}},
        // Style names in any case; nested bold keeps one run until the last close.
        {"<b>x<B>y</b>z</B>n<i>k</I>",
         {{"xyz", 0, 12, true, false, 550}, {"n", 0, 12, false, false, 550}, {"k", 0, 12, false, true, 550}}},
        // Link tags are case-sensitive: a lower-case one is plain text.
        {"<url>a<INFO>b</INFO></url>", {{"<url>a<INFO>b</INFO></url>", 0, 12, false, false, 550}}},
        // A word keeps its trailing spaces; a lone caret is text.
        {"ab  c^12 d", {{"ab  ", 0, 12, false, false, 550}, {"c^12 ", 0, 12, false, false, 550},
                        {"d", 0, 12, false, false, 550}}},
        // Link runs hold their whole tagged text; an unclosed one is text.
        {"<ITEML>0000001jn</ITEML><NAVIL>prt0a0b</NAVIL><NAVI>x",
         {{"<ITEML>0000001jn</ITEML>", 0, 12, false, false, 485}, {"<NAVIL>prt0a0b</NAVIL>", 0, 12, false, false, 546},
          {"<NAVI>x", 0, 12, false, false, 550}}},
        // A /FONT with nothing open returns to the defaults and goes on.
        {"</FONT></FONT>q", {{"q", 0, 12, false, false, 550}}},
        // A size no font has is refused.
        {"<FONT SIZE=99999>s", {{"s", 0, 12, false, false, 550}}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.markup);
        CCreateLineInfo layout(viewer.get(), c.markup, 280, 6, 0, 12, 0, false, 0xFFFFFF);
        const std::vector<TagTextRun>& runs = layout.GetRuns();
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << i;
            EXPECT_EQ(runs[i].colour, c.runs[i].colour) << i;
            EXPECT_EQ(runs[i].fontSize, c.runs[i].fontSize) << i;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << i;
            EXPECT_EQ(runs[i].italic, c.runs[i].italic) << i;
            EXPECT_EQ(runs[i].kind, c.runs[i].kind) << i;
        }
    }
}

TEST_F(CreateLineInfoTest, WordsWrapWithTheirSpacesAndShareTheBottomEdge) {
    const int32_t width = Width("aaa bbb") - 1;
    CCreateLineInfo wrapped(viewer.get(), "aaa bbb", width, 6, 0, 12, 0, false, 0xFFFFFF);
    EXPECT_EQ(Texts(wrapped), (std::vector<std::vector<std::string>>{{"aaa "}, {"bbb"}}));

    CCreateLineInfo mixed(viewer.get(), "<FONT SIZE=20>Big</FONT>small", 280, 6, 0, 12, 0, false, 0xFFFFFF);
    const auto lines = mixed.GetLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_GT(lines[0][0]->GetHeight(), lines[0][1]->GetHeight());
    EXPECT_EQ(lines[0][0]->GetY(), 0);
    EXPECT_EQ(lines[0][0]->GetY() + lines[0][0]->GetHeight(), lines[0][1]->GetY() + lines[0][1]->GetHeight());
    EXPECT_EQ(lines[0][1]->GetX(), lines[0][0]->GetWidth());

    // An empty line adds only the gap.
    CCreateLineInfo gaps(viewer.get(), "a\\n\\nb", 280, 6, 0, 12, 0, false, 0xFFFFFF);
    const auto rows = gaps.GetLines();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1].empty());
    EXPECT_EQ(rows[2][0]->GetY(), rows[0][0]->GetHeight() + 6 + 6);
}

TEST_F(CreateLineInfoTest, LongWordsAreCutAtCharacterBoundaries) {
    std::string word;
    for (int i = 0; i < 40; ++i) word += "\xB0\xA1";  // 가
    CCreateLineInfo layout(viewer.get(), ("x " + word).c_str(), 100, 6, 0, 12, 0, false, 0xFFFFFF);
    std::string joined;
    const auto texts = Texts(layout);
    ASSERT_GE(texts.size(), 3u);
    for (const auto& line : texts) {
        for (const std::string& piece : line) {
            joined += piece;
            if (piece != "x ") {
                EXPECT_EQ(piece.size() % 2, 0u) << "a double-byte character was split";
            }
        }
    }
    EXPECT_EQ(joined, "x " + word);
    for (const auto& line : layout.GetLines())
        for (UIWindow* element : line) EXPECT_LE(element->GetX() + element->GetWidth(), 100);

    // A line narrower than one character still ends, a character a line.
    CCreateLineInfo narrow(viewer.get(), "abc", 1, 0, 0, 12, 0, false, 0xFFFFFF);
    EXPECT_EQ(Texts(narrow), (std::vector<std::vector<std::string>>{{}, {"a"}, {"b"}, {"c"}}));

    // A 10,000-character word of a server text lays out in bounded pieces.
    const std::string huge(10000, 'm');
    CCreateLineInfo big(viewer.get(), huge.c_str(), 284, 6, 0, 12, 0, false, 0xFFFFFF);
    size_t total = 0;
    for (const auto& line : Texts(big))
        for (const std::string& piece : line) total += piece.size();
    EXPECT_EQ(total, huge.size());
}

TEST_F(CreateLineInfoTest, LinksThatShowNothingTakeNoRoom) {
    CCreateLineInfo dropped(viewer.get(), "<ITEML>0000001jn</ITEML><NAVIL>prt0a0b</NAVIL>", 280, 6, 0, 12, 0, false,
                            0xFFFFFF);
    for (const auto& line : dropped.GetLines()) EXPECT_TRUE(line.empty());
    // Without "<INFO>" or parameters a link makes nothing.
    CCreateLineInfo bare(viewer.get(), "<URL>here</URL><QUEST>q<INFO></INFO></QUEST>", 280, 6, 0, 12, 0, false,
                         0xFFFFFF);
    for (const auto& line : bare.GetLines()) EXPECT_TRUE(line.empty());
    // Without a viewer nothing is laid out.
    CCreateLineInfo none(nullptr, "text", 280, 6, 0, 12, 0, false, 0xFFFFFF);
    EXPECT_TRUE(none.GetLines().empty());
}

TEST_F(CreateLineInfoTest, TextElementsDrawTheirTextAndPassTheMouseUp) {
    CCreateLineInfo layout(viewer.get(), "^FF0000Red", 280, 6, 0, 12, 0, false, 0xFFFFFF);
    auto lines = layout.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 1u);
    UIWindow* element = lines[0][0].get();
    element->Move(20, 30);
    parent->AddChild(std::move(lines[0][0]));
    element->OnDraw();
    bool red = false;
    for (int32_t y = 0; y < element->GetHeight(); ++y)
        for (int32_t x = 0; x < element->GetWidth(); ++x)
            if (Pixel(*element, x, y) == 0xFF0000) red = true;
    EXPECT_TRUE(red);
    element->OnLBtnDown(2, 3);
    element->OnWheel(-120);
    EXPECT_EQ(parent->events, (std::vector<std::string>{"down 22,33", "wheel -120"}));
}

}  // namespace
