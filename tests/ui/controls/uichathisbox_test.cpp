// Chat history boxes: the 240-line bound and the view that follows only a
// reader at the bottom, link lines that stay text, labels kept whole across
// a wrap, extras of wrapped pieces, the saved files byte for byte, the
// right-to-left rows and the member list's selection.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/clientinfo.h"
#include "control_fixture.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uiscrollbar.h"

namespace {

// Puts history boxes of the chosen class on the recording parent and reads back the files they
// save. Rows are 14 pixels high in these tests, so a y of 14 + 3 is a point in the second visible
// row.
class ChatHisBoxTest : public ControlTest {
protected:
    // The default is the transparent history box; tests that need the opaque box or the member
    // list name that class. The box is created before Adopt takes it over, so lines can be added
    // at once.
    template <typename T = UIChatHisBox>
    T* MakeBox(int32_t w = 300, int32_t h = 140) {
        auto box = std::make_unique<T>();
        box->CreateAt(10, 10, w, h, 1);
        return Adopt(std::move(box));
    }
    std::string ReadFile(const std::string& name) {
        // Binary mode keeps the carriage returns that the byte checks look for. A file that does
        // not exist reads as an empty string.
        std::ifstream in(dir.Path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(ChatHisBoxTest, TheOldestHalfGoesAtTheLimitAndTheViewFollowsOnlyFromTheBottom) {
    UIChatHisBox* box = MakeBox();
    for (int i = 0; i < 240; ++i) box->AddLine(("line " + std::to_string(i)).c_str(), 0xFFFFFF, nullptr);
    ASSERT_EQ(box->GetItemCount(), 240);
    const int32_t visible = box->GetVisibleRows();
    // The last line sits on the bottom row: with 10 visible rows the top row would be 230.
    EXPECT_EQ(box->GetTopRow(), 240 - visible);
    box->OnLBtnDown(5, 14 + 3);  // the second visible row
    ASSERT_EQ(box->GetCurSel(), 240 - visible + 1);
    box->AddLine("line 240", 0x00FF00, "Zadiro");
    EXPECT_EQ(box->GetItemCount(), 121);
    EXPECT_EQ(box->GetItem(0), "line 120");
    EXPECT_EQ(box->GetLineColours().size(), 121u);
    EXPECT_EQ(box->GetLineExtras().size(), 121u);
    EXPECT_STREQ(box->GetLineExtra(120), "Zadiro");
    EXPECT_EQ(box->GetCurSel(), 240 - visible + 1);  // the drop leaves the selected index as it was
    EXPECT_EQ(box->GetTopRow(), 121 - visible);

    // A reader scrolled up stays where they are.
    box->SendMsg(box->GetVerticalBar(), 7, -50);
    // Read after the scroll, so the check does not depend on how far the bar really moved the
    // view.
    const int32_t top = box->GetTopRow();
    box->AddLine("another", 0, nullptr);
    EXPECT_EQ(box->GetTopRow(), top);
    // The drop keeps a scrolled-up reader's top row index too.
    for (int i = 0; i < 118; ++i) box->AddLine("more", 0, nullptr);
    // 121 rows, one "another" and 118 more make 240 again, so the next line triggers the second
    // drop.
    ASSERT_EQ(box->GetItemCount(), 240);
    box->AddLine("over", 0, nullptr);
    EXPECT_EQ(box->GetItemCount(), 121);
    // The index stays but the lines under it moved up by 120, so the same top row now shows newer
    // text.
    EXPECT_EQ(box->GetTopRow(), top);
}

TEST_F(ChatHisBoxTest, AChatHistoryIsTransparentWhateverItsStyleAndTheOpaqueOneNever) {
    struct Case {
        bool opaque;
        int32_t style;
        bool parentRepaints;
    };
    // A transparent box repaints its parent when it scrolls.
    for (const Case& c : {Case{false, 0, true}, Case{false, 1, true}, Case{true, 1, false}, Case{true, 0, false}}) {
        UIChatHisBox* box = nullptr;
        // Both classes are run with style 0 and style 1, which shows that the class decides about
        // transparency and not the style passed in.
        if (c.opaque) {
            auto owned = std::make_unique<UIChatHisBox2>();
            owned->CreateAt(10, 10, 200, 60, c.style);
            box = Adopt(std::move(owned));
        } else {
            auto owned = std::make_unique<UIChatHisBox>();
            owned->CreateAt(10, 10, 200, 60, c.style);
            box = Adopt(std::move(owned));
        }
        for (int i = 0; i < 20; ++i) box->AddLine("row", 0, nullptr);
        // Twenty rows do not fit into 60 pixels. If the box were not scrolling, the bar message
        // below would move nothing and the case would prove nothing.
        ASSERT_TRUE(box->IsScrolling());
        // Drawing clears the parent's dirty mark left by adding the box and its lines, so a mark
        // seen afterwards comes from the scroll.
        parent->Render(false);
        ASSERT_FALSE(parent->IsDirty());
        box->SendMsg(box->GetVerticalBar(), UIScrollBar::MSG_VSCROLL, -3);
        EXPECT_EQ(parent->IsDirty(), c.parentRepaints) << c.opaque << " " << c.style;
        parent->RemoveChild(box, false);
    }
}

TEST_F(ChatHisBoxTest, LinkLinesThatCannotBeLinksStayText) {
    UIChatHisBox* box = MakeBox();
    // An opening tag without its closing tag, and below the reverse: both rows keep their text
    // unchanged and make no button.
    box->AddLine("look <ITEML>000001jn", 0, nullptr);
    EXPECT_EQ(box->GetItem(0), "look <ITEML>000001jn");
    box->AddLine("</ITEML> only", 0, nullptr);
    EXPECT_EQ(box->GetItem(1), "</ITEML> only");
    EXPECT_EQ(box->GetLinkButtonCount(), 0);
    // A 2 KB line wraps into bounded rows.
    box->AddText(std::string(2048, 'w').c_str(), 0, "x");
    // The text has no space to break at, so the wrap must also cut inside a word.
    EXPECT_GT(box->GetItemCount(), 10);
}

TEST_F(ChatHisBoxTest, ALabelSplitByTheWrapMovesWhole) {
    UIChatHisBox* box = MakeBox(300);
    std::vector<std::string> lines = {"say <Long", "Name> ok"};
    // The list is changed in place. "<Long" has no closing bracket on its own line, so it is taken
    // off there and put in front of "Name> ok".
    box->KeepLinkLabelsWhole(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"say ", "<LongName> ok"}));
    // A line too long for the box carries its overflow into the next line.
    const std::string wide(80, 'a');
    std::vector<std::string> carried = {wide + " tail", "next"};
    box->KeepLinkLabelsWhole(carried);
    ASSERT_GE(carried.size(), 2u);
    // Joined again because the exact cut depends on the font: whatever the split, no character may
    // be lost, doubled or reordered.
    std::string joined;
    for (const std::string& l : carried) joined += l;
    EXPECT_EQ(joined, wide + " tail" + "next");
    // The first line must fit into 284 pixels, the box width less 16.
    EXPECT_LE(box->GetTextWidth(carried[0].c_str(), 0, 0, 12, false), 300 - 16);
}

TEST_F(ChatHisBoxTest, WrappedPiecesCarryTheExtraAndRewrapRebuildsFromSources) {
    UIChatHisBox* box = MakeBox(120);
    const char* text = "a long line of chat that wraps onto several rows of the narrow box";
    // Two separate steps: this keeps the unwrapped text for later rewraps, while AddText makes the
    // visible rows. With AddText alone, Rewrap would have no source to build from.
    box->StoreSourceLine(text, 0x0000FF, "Sender");
    box->AddText(text, 0x0000FF, "Sender");
    const int32_t rows = box->GetItemCount();
    ASSERT_GT(rows, 1);
    for (int32_t i = 0; i < rows; ++i) EXPECT_STREQ(box->GetLineExtra(i), "Sender");
    box->OnLBtnDown(5, 14 + 3);
    box->OnLBtnDblClk(5, 14 + 3);
    ASSERT_EQ(parent->Of(6).size(), 1u);
    EXPECT_EQ(parent->Of(6)[0].wparam, 331);
    // The message carries a pointer to the text and not a copy, so it is read here before the rows
    // are rebuilt.
    EXPECT_STREQ(reinterpret_cast<const char*>(parent->Of(6)[0].lparam), "Sender");

    box->ResizeRewrap(400, 140, true);
    EXPECT_LT(box->GetItemCount(), rows);
    // Clearing removes the rows but keeps the source line, which is why Rewrap can bring them
    // back. The rewrap stores nothing new, so one source remains.
    box->ClearItems();
    EXPECT_EQ(box->GetItemCount(), 0);
    box->Rewrap();
    EXPECT_GT(box->GetItemCount(), 0);
    EXPECT_EQ(box->GetSourceLines().size(), 1u);
}

TEST_F(ChatHisBoxTest, SavedFilesAreByteExact) {
    UIChatHisBox2* box = MakeBox<UIChatHisBox2>();
    EXPECT_EQ(box->SaveToFileWithDigest("empty.txt"), 1);
    // An empty box still writes its key line. That line comes last and has no line break after it,
    // unlike the chat lines, which each end in a carriage return and a line feed.
    EXPECT_EQ(ReadFile("empty.txt"), "Key value:4GP0DO17QEWA10XQMN661GVW61Z0");
    box->AddLine("hi", 0, nullptr);
    box->AddLine("yo", 0, nullptr);
    EXPECT_EQ(box->SaveToFileWithDigest("chat.txt"), 1);
    EXPECT_EQ(ReadFile("chat.txt"), "hi\r\nyo\r\nKey value:PZ5AN318NQR8300RWH5J0TPZBKE0");
    EXPECT_EQ(box->SaveToFile("plain.txt"), 1);
    EXPECT_EQ(ReadFile("plain.txt"), "hi\r\nyo\r\n");
    // A folder that does not exist is not created; both save methods return 0, as SaveToFile does
    // for a null name.
    EXPECT_EQ(box->SaveToFile("missing\\folder.txt"), 0);
    EXPECT_EQ(box->SaveToFileWithDigest("missing\\folder.txt"), 0);
    EXPECT_EQ(box->SaveToFile(nullptr), 0);
}

TEST_F(ChatHisBoxTest, ServiceNineteenRowsRunRightToLeft) {
    UIChatHisBox2* box = MakeBox<UIChatHisBox2>(200, 60);
    box->AddLine("right", 0x000000, nullptr);
    // Redraws the box, then scans the first row column by column and returns the first x that is
    // not white, or -1 if there is none. It needs the opaque box, whose background is plain white.
    auto leftmostInk = [&] {
        box->OnDraw();
        for (int32_t x = 0; x < box->GetWidth(); ++x)
            for (int32_t y = 0; y < 14; ++y)
                if (Pixel(*box, x, y) != 0xFFFFFF) return x;
        return -1;
    };
    const int32_t leftToRight = leftmostInk();
    EXPECT_LT(leftToRight, 10);
    g_serviceType = 19;
    windows.m_rightToLeft = 1;
    // The word is short against the 200 pixel box, so when it is set from the right edge its first
    // ink lies beyond the middle.
    EXPECT_GT(leftmostInk(), 100);
    windows.m_rightToLeft = 0;
}

TEST_F(ChatHisBoxTest, TheMemberListSelectsAndAsksForItsMenu) {
    UIMemberListBox* list = MakeBox<UIMemberListBox>(200, 60);
    list->AddLine("Zadiro", 0, nullptr);
    list->AddLine("Mirela", 0, nullptr);
    list->OnLBtnDown(5, 14 + 5);
    EXPECT_EQ(list->GetCurSel(), 1);
    list->OnDraw();
    // x 150 is well to the right of the short name, so this reads the selection bar and not a
    // letter.
    EXPECT_EQ(Pixel(*list, 150, 14 + 8), 0x32C8C8u);  // red 50, green 200, blue 200
    list->OnRBtnUp(5, 5);
    ASSERT_EQ(parent->Of(49).size(), 1u);
    // The menu request, message 49, comes with a null sender, so a receiver cannot tell the list
    // by it.
    EXPECT_EQ(parent->Of(49)[0].sender, nullptr);
}

}  // namespace

namespace {

TEST_F(ChatHisBoxTest, RewrapMakesNoDuplicateLinkButtons) {
    UIChatHisBox* box = MakeBox(300);
    const char* line = "meet at <NAVIL>prt0a0b</NAVIL> soon";
    box->StoreSourceLine(line, 0, nullptr);
    box->AddText(line, 0, nullptr);
    EXPECT_EQ(box->GetLinkButtonCount(), 1);
    EXPECT_EQ(box->GetItem(0).find("<NAVIL>"), std::string::npos);
    // Two rewraps in a row, each building the row and its link button anew from the stored source.
    // The button of the earlier pass has to go each time, or the count would rise to 3.
    box->ResizeRewrap(400, 140, true);
    box->Rewrap();
    EXPECT_EQ(box->GetLinkButtonCount(), 1);
    // Removed buttons may wait for this pass, so the children are counted after it. The loop
    // checks the real children by id 422, apart from the box's own counter.
    windows.ProcessPostDeletes();
    size_t live = 0;
    for (const auto& child : box->Children())
        if (child->GetId() == 422) ++live;
    EXPECT_EQ(live, 1u);
}

}  // namespace
