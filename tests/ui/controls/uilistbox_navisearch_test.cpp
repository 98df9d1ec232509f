// The navigation lists and their narrow scroll bar on drawn pixels and
// recorded messages: the kind icons and the indent, paging and the wheel,
// clicks, clearing, and the bar's track tiles.
#include <memory>
#include <string>

#include "3dlib/dc.h"
#include "control_fixture.h"
#include "ui/controls/uilistbox_navisearch.h"

namespace {

// Draws navigation lists and their narrow bars off screen, reads single pixels back, and drives
// the same controls with scroll messages, wheel turns and clicks. The bitmaps a test needs are
// written before its control is built, and each is one flat colour, so a single pixel tells which
// image covers it. Lists get their values and lines in pairs, and clicks are checked through the
// messages the parent records.
constexpr uint32_t kIconRgb = 0x00FF00, kTrackRgb = 0x0000FF, kArrowRgb = 0xFF0000;

class NaviListTest : public ControlTest {
protected:
    // The id 320 set here comes back as wparam in the click messages the parent records.
    UIListBox_NaviSearch* MakeList(int32_t w, int32_t h) {
        auto list = std::make_unique<UIListBox_NaviSearch>();
        list->CreateAt(0, 0, w, h, 0);
        list->SetId(320);
        list->ClearItems();
        return Adopt(std::move(list));
    }
    // The value goes in before its line, the order in which the list pairs them; row i gets value
    // 1 and the text "line i".
    static void Fill(UIListBox_NaviSearch* list, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            list->AddValue(1);
            list->AddItem(("line " + std::to_string(i)).c_str());
        }
    }
    // The first column of a row band that is not the background.
    static int32_t FirstInk(const UIWindow& list, int32_t top, int32_t height) {
        // Columns are the outer loop, so the first hit is the leftmost ink in the band. The last
        // 14 columns are left out because the 13 pixel bar and the right edge line lie there and
        // would count as text.
        for (int32_t x = 0; x < list.GetWidth() - 14; ++x)
            for (int32_t y = top; y < top + height; ++y)
                if (Pixel(list, x, y) != 0xFFFFFF) return x;
        return -1;
    }
};

}  // namespace

TEST_F(NaviListTest, KindIconsAndTheIndentOfOtherPositiveValues) {
    WriteUIBitmap("navigation_interface3\\icon_list_map.bmp", 8, 8, kIconRgb);
    UIListBox_NaviSearch* list = MakeList(140, 64);
    // One value for each case: 1 has an icon, 7 is positive without one, 0 and -3 are not
    // positive. Four rows of 16 fill the height of 64 exactly, so nothing scrolls.
    const std::pair<int32_t, const char*> lines[] = {{1, "map"}, {7, "word"}, {0, "word"}, {-3, "word"}};
    for (const auto& [value, text] : lines) {
        list->AddValue(value);
        list->AddItem(text);
    }
    list->OnDraw();
    EXPECT_EQ(Pixel(*list, 4, 2), kIconRgb) << "value 1 shows the map icon";
    EXPECT_NE(Pixel(*list, 4, 16 + 2), kIconRgb) << "value 7 has no icon";
    // A band of 15 stays inside one row of 16, so ink of the next row is not picked up.
    const int32_t indented = FirstInk(*list, 16, 15), plain = FirstInk(*list, 32, 15);
    // Two blank rows would both give -1 and pass the comparison of the negative row below.
    ASSERT_GE(plain, 0);
    EXPECT_EQ(indented - plain, UIListBox_NaviSearch::kIconAdvance) << "7 starts where an icon would end";
    EXPECT_EQ(FirstInk(*list, 48, 15), plain) << "a negative value is not indented";
    EXPECT_EQ(Pixel(*list, 139, 5), 0xDEDEEBu) << "the right edge line";
}

TEST_F(NaviListTest, PagesWheelsAndClamps) {
    UIListBox_NaviSearch* list = MakeList(100, 160);  // ten rows of 16
    Fill(list, 30);
    UIScrollBar* bar = list->GetVerticalBar();
    ASSERT_NE(dynamic_cast<UIScrollBar_Navi*>(bar), nullptr);
    EXPECT_EQ(bar->GetArrowSize(), 7);
    EXPECT_EQ(bar->GetRangeMax(), 20);
    // A page is nine rows, one less than the ten in view: 0 to 9, 9 to 18, then 27 is cut to the
    // maximum of 20.
    for (int32_t top : {9, 18, 20}) {
        list->SendMsg(bar, UIScrollBar::MSG_VPAGE_FORWARD);
        EXPECT_EQ(list->GetTopRow(), top);
    }
    list->OnWheel(120);
    EXPECT_EQ(list->GetTopRow(), 14) << "six rows up";
    // Six rows down from 14 is exactly the end again.
    list->OnWheel(-120);
    EXPECT_EQ(list->GetTopRow(), 20);
    // A resize lays the bars out again and keeps the row scrolled to.
    list->Resize(120, 160);
    EXPECT_EQ(list->GetTopRow(), 20);
    EXPECT_EQ(bar->GetX(), 120 - 13);
    EXPECT_EQ(bar->GetHeight(), 160);

    UIListBox_NaviSearch* few = MakeList(100, 160);
    Fill(few, 5);
    EXPECT_EQ(few->GetVerticalBar()->GetRangeMax(), 0);
    few->OnWheel(-120);
    EXPECT_EQ(few->GetTopRow(), 0) << "a list that cannot scroll ignores the wheel";
}

TEST_F(NaviListTest, OnlyAHitReportsAndClearingKeepsValuesPaired) {
    UIListBox_NaviSearch* list = MakeList(100, 160);
    Fill(list, 3);
    // With rows of 16, y 20 falls in row 1, which is the zero-based lparam expected below.
    list->OnLBtnDown(10, 20);
    ASSERT_EQ(parent->Of(6).size(), 1u);
    EXPECT_EQ(parent->Of(6)[0].wparam, 320);
    EXPECT_EQ(parent->Of(6)[0].lparam, 1);
    // 100 / 16 is row 6, past the last line at row 2: the selection goes to -1 and no second
    // message is sent.
    list->OnLBtnDown(10, 100);  // below the lines
    EXPECT_EQ(parent->Of(6).size(), 1u);
    EXPECT_EQ(list->GetCurSel(), -1);

    list->ClearItems();
    EXPECT_EQ(list->GetValueCount(), 0u);
    // If clearing dropped the lines but kept their values, "monster" would pair with an old 1
    // instead of this 3.
    list->AddValue(3);
    list->AddItem("monster");
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetValue(0), 3);
    // An index past the end answers 0.
    EXPECT_EQ(list->GetValue(5), 0);
}

TEST_F(NaviListTest, TheBarTilesItsTrackAndOnlyVerticalBarsDraw) {
    WriteUIBitmap("navigation_interface3\\Navi_scroll_mid.bmp", 7, 7, kTrackRgb);
    WriteUIBitmap("navigation_interface3\\Navi_scroll_up.bmp", 7, 7, kArrowRgb);
    WriteUIBitmap("navigation_interface3\\Navi_scroll_down.bmp", 7, 7, kArrowRgb);
    auto owned = std::make_unique<UIScrollBar_Navi>();
    owned->CreateAt(0, 0, UIScrollBar::ORIENT_VERTICAL, 60);
    UIScrollBar_Navi* bar = Adopt(std::move(owned));
    bar->OnDraw();
    EXPECT_EQ(Pixel(*bar, 3, 30), 0xFF00FFu) << "nothing to scroll: nothing drawn";
    // Maximum, page and total: 12 rows less the 2 in view leave 10 to scroll.
    bar->SetRange(10, 2, 12);
    bar->OnDraw();
    // The arrows are 7 high, so they cover y 0 to 6 and y 53 to 59.
    EXPECT_EQ(Pixel(*bar, 3, 2), kArrowRgb);
    EXPECT_EQ(Pixel(*bar, 3, 58), kArrowRgb);
    // (60 - 14) / 7 leaves a remainder: a seventh tile from y 49 shows above the lower arrow.
    EXPECT_EQ(Pixel(*bar, 3, 51), kTrackRgb);

    auto across = std::make_unique<UIScrollBar_Navi>();
    across->CreateAt(0, 0, UIScrollBar::ORIENT_HORIZONTAL, 60);
    UIScrollBar_Navi* horizontal = Adopt(std::move(across));
    // The same range as the vertical bar, so the direction alone decides that nothing is drawn.
    // The points checked lie at both ends and in the middle.
    horizontal->SetRange(10, 2, 12);
    horizontal->OnDraw();
    for (int32_t x : {1, 30, 58}) EXPECT_EQ(Pixel(*horizontal, x, 3), 0xFF00FFu);
}
