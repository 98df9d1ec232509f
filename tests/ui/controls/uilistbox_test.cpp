// List boxes on recorded SendMsg calls and drawn pixels: scroll ranges and
// the rows really moved, keyboard selection, clicks and double clicks,
// colour escapes carried across rows, the keyed rows' colours and ids.
#include <cstring>
#include <memory>
#include <set>

#include "3dlib/dc.h"
#include "control_fixture.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uilistboxkeyed.h"
#include "ui/controls/uiscrollbar.h"

namespace {

class ListBoxTest : public ControlTest {
protected:
    template <typename T>
    T* MakeList(int32_t w, int32_t h, int32_t style = 0) {
        auto list = std::make_unique<T>();
        list->CreateAt(10, 10, w, h, style);
        list->SetId(61);
        return Adopt(std::move(list));
    }
    // The colours drawn in one row band of a list.
    static std::set<uint32_t> RowColours(const UIWindow& list, int32_t top, int32_t height) {
        std::set<uint32_t> seen;
        for (int32_t y = top; y < top + height; ++y)
            for (int32_t x = 0; x < list.GetWidth() - 13; ++x) seen.insert(Pixel(list, x, y));
        return seen;
    }
};

}  // namespace

TEST_F(ListBoxTest, ScrollingMovesByRowsAndAnswersTheRowsMoved) {
    UIListBox* list = MakeList<UIListBox>(100, 80);
    EXPECT_EQ(list->GetCurSel(), 0);  // a new box selects row 0
    for (int i = 0; i < 10; ++i) list->AddItem(("row " + std::to_string(i)).c_str());
    UIScrollBar* bar = list->GetVerticalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRangeMax(), 5);
    EXPECT_EQ(bar->GetPage(), 5);
    EXPECT_EQ(bar->GetTotal(), 10);
    EXPECT_EQ(list->SendMsg(bar, 10), 4);
    EXPECT_EQ(list->GetTopRow(), 4);
    EXPECT_EQ(list->SendMsg(bar, 9), -4);
    EXPECT_EQ(list->SendMsg(bar, 7, 100), 5);
    EXPECT_EQ(list->GetTopRow(), 5);
    EXPECT_EQ(bar->GetPos(), 5);
    list->OnWheel(120);  // three rows up
    EXPECT_EQ(list->GetTopRow(), 2);
    // The bar's drag reaches the list through the same message.
    bar->OnLBtnDown(3, 40);
    list->SetExtraRows(2);
    list->UpdateScrollBar();
    EXPECT_EQ(bar->GetRangeMax(), 7);

    UIListBox* few = MakeList<UIListBox>(100, 80);
    few->AddItem("only");
    EXPECT_EQ(few->GetVerticalBar()->GetRangeMax(), 0);
    EXPECT_FALSE(few->IsScrolling());
    few->OnWheel(-120);
    EXPECT_EQ(few->SendMsg(nullptr, 7, 3), 0);
    EXPECT_EQ(few->GetTopRow(), 0);
    few->ClearItems();
    EXPECT_EQ(few->GetCurSel(), -1);
}

TEST_F(ListBoxTest, KeyboardSelectionScrollsOneRowAtMost) {
    UIListBox* list = MakeList<UIListBox>(100, 80);
    for (int i = 0; i < 30; ++i) list->AddItem("item");
    list->SendMsg(nullptr, 18);
    EXPECT_EQ(list->GetCurSel(), 0);  // stays at the first
    for (int i = 0; i < 5; ++i) list->SendMsg(nullptr, 19);
    EXPECT_EQ(list->GetCurSel(), 5);
    EXPECT_EQ(list->GetTopRow(), 1);  // one row down to keep it in view
    list->SendMsg(nullptr, 40, 20);  // far below: only one row of scrolling
    EXPECT_EQ(list->GetCurSel(), 20);
    EXPECT_EQ(list->GetTopRow(), 2);
    list->SendMsg(nullptr, 40, 500);
    EXPECT_EQ(list->GetCurSel(), 29);
    list->SendMsg(nullptr, 19);
    EXPECT_EQ(list->GetCurSel(), 29);  // stays at the last
    list->SendMsg(nullptr, 40, -5);
    EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(ListBoxTest, ClickBelowTheRowsClearsTheSelectionAndDoubleClicksReportTheRow) {
    UIListBox* list = MakeList<UIListBox>(100, 80);
    list->AddItem("a");
    list->AddItem("b");
    list->OnLBtnDown(5, 20);
    EXPECT_EQ(list->GetCurSel(), 1);
    list->OnLBtnDblClk(5, 20);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{list, 6, 61, 1, 0, 0}}));
    list->OnLBtnDown(5, 70);
    EXPECT_EQ(list->GetCurSel(), -1);
    list->OnLBtnDblClk(5, 70);
    EXPECT_EQ(parent->sent.size(), 1u);
    EXPECT_EQ(list->HitTestItem(-1, 5), -1);
    EXPECT_EQ(list->HitTestItem(100, 5), -1);
    list->SetHitTestable(false);
    EXPECT_EQ(list->HitTestItem(5, 5), -1);

    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    list->ClearItems();
    list->AddItem("ab");
    list->AddItem("cd");
    EXPECT_EQ(list->GetTotalTextLength(), 4);
    EXPECT_TRUE(list->CopyAllText(buffer, 0));
    EXPECT_EQ(std::string(buffer, 5), "abcd#");  // no terminator
    EXPECT_TRUE(list->CopyAllText(buffer, 3));
    EXPECT_EQ(std::string(buffer, 5), "abcd#");
    EXPECT_FALSE(list->CopyAllText(nullptr, 0));
}

TEST_F(ListBoxTest, ColourEscapeCarriesToTheRowsAfterIt) {
    UIListBox* list = MakeList<UIListBox>(120, 64);
    list->AddItem("^ff0000RED");
    list->AddItem("WWWW");
    list->AddItem("^zzzzzzplain");  // a malformed escape is shown as text, in the colour carried
    list->OnLBtnDown(5, 70);  // no selection box over the rows
    list->OnDraw();
    EXPECT_TRUE(RowColours(*list, 16, 15).count(0xFF0000));
    EXPECT_TRUE(RowColours(*list, 32, 15).count(0xFF0000));
    list->Resize(120, 64);
    list->OnDraw();  // each repaint starts again from the text colour
    EXPECT_TRUE(RowColours(*list, 0, 15).count(0xFF0000));

    UIListBox* see = MakeList<UIListBox>(120, 64, 1);
    parent->sent.clear();
    see->OnDraw();
    EXPECT_EQ(Pixel(*see, 100, 60), 0xFF00FFu);
}

TEST_F(ListBoxTest, KeyedRowsKeepTheirColoursAndIds) {
    UIListBoxEx* coloured = MakeList<UIListBoxEx>(120, 64);
    coloured->AddItem("AAAA^ff0000AAAA", 0xFF0000);  // blue (GDI order), then an escape to red
    coloured->AddItem("BBBB", 0xFF0000);             // blue again: escapes do not carry over
    coloured->OnLBtnDown(5, 40);                 // nothing under it
    coloured->OnDraw();
    EXPECT_TRUE(RowColours(*coloured, 16, 15).count(0x0000FF));
    EXPECT_FALSE(RowColours(*coloured, 16, 15).count(0xFF0000));
    coloured->OnLBtnDown(5, 20);
    coloured->OnLBtnDblClk(5, 20);

    UIListBoxID* ids = MakeList<UIListBoxID>(120, 64);
    ids->AddItem("ten", 10);
    ids->AddItem("twenty", 20);
    ids->AddItem("thirty", 30);
    ids->OnLBtnDown(5, 40);
    ids->OnLBtnDblClk(5, 40);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{coloured, 6, 61, 1, 0, 0}, {ids, 6, 61, 30, 0, 0}}));

    // Clearing leaves the bar's range until the next update; a resize keeps the top row.
    for (int i = 0; i < 10; ++i) ids->AddItem("more", i);
    ids->SendMsg(nullptr, 7, 3);
    ids->Resize(120, 48);
    EXPECT_EQ(ids->GetTopRow(), 3);
    const int32_t range = ids->GetVerticalBar()->GetRangeMax();
    ids->ClearItems();
    EXPECT_EQ(ids->GetVerticalBar()->GetRangeMax(), range);
    EXPECT_EQ(ids->GetCurSel(), -1);
    UIListBoxTitle title;
    EXPECT_EQ(title.GetRowHeight(), 15);
}
