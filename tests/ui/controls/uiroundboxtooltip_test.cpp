// The item move-restriction tool tip (window 276): hidden without
// restrictions, sized by its lines, its viewer drawing only the counted rows.
#include <filesystem>

#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/itemtables.h"
#include "control_fixture.h"
#include "platform/path.h"
#include "ui/windows/uiroundboxtooltipwnd.h"

namespace {

// Shows the tool tip for items whose restrictions the test puts in the global item move table,
// then checks whether it is visible, its size, its place and its viewer's rows. SetUp writes a
// message file, loads it and registers the window, in that order, before a test can make the tip.
// Tests then call Restrict and send kMsgShowItem. Table and messages are global, so TearDown
// empties the one and reloads the other.
class TooltipTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here.
        if (IsSkipped()) return;
        std::string messages;
        // The file carries no ids: a message is found by its position, so every id up to 3785
        // needs a line, even if it is just "M".
        for (int id = 0; id < 3786; ++id) {
            std::string text = "M";
            if (id == 2788) text = "No dropping";
            if (id == 2789) text = "No trading with other players at all";  // 36 bytes: wraps
            if (id == 2790) text = "No storage";
            if (id == 2792) text = "No cart";
            messages += text + "#\r\n";
        }
        dir.Write("data/msgStringTable.txt", messages);
        LoadMsgStringTable();
        RegisterRoundBoxTooltipWindow();
    }
    void TearDown() override {
        if (!cwd) return;
        ItemMoveTable().clear();
        // The file goes first, then the remembered paths, then the reload; in another order the
        // table could be filled from the test's file again.
        std::filesystem::remove(dir.Path() / "data/msgStringTable.txt");
        platform::ClearPathCache();
        LoadMsgStringTable();
        ControlTest::TearDown();
    }
    // Flag indexes are the table's columns less 2, so flag 0 is column 2 and flag 6 is column 8. A
    // second call for the same item replaces its entry.
    static void Restrict(int32_t itemId, std::initializer_list<int> flags) {
        ITEM_MOVE_INFO info;
        info.itemId = itemId;
        for (int flag : flags) info.flags[flag] = 1;
        ItemMoveTable()[itemId] = info;
    }
};

}  // namespace

TEST_F(TooltipTest, HiddenWithoutRestrictionsOrWithOnlyColumnEight) {
    Restrict(501, {6});
    auto* tip = static_cast<UIRoundBoxTooltipWnd*>(windows.MakeWindow(UIRoundBoxTooltipWnd::kWindowId));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetWidth(), 100);
    ASSERT_NE(tip->GetViewer(), nullptr);
    // Item 500 has no entry and 501 has only column 8; both must hide the tip. It is shown again
    // for each, so that the message itself has to do the hiding.
    for (int32_t item : {500, 501}) {
        ASSERT_TRUE(windows.SetWindowShow(UIRoundBoxTooltipWnd::kWindowId, 1));
        ASSERT_EQ(windows.GetRoundTooltipShown(), 1);
        tip->SendMsg(nullptr, UIRoundBoxTooltipWnd::kMsgShowItem, item);
        EXPECT_EQ(tip->GetShow(), 0) << item;
        // Hidden through the manager, which remembers it.
        EXPECT_EQ(windows.GetRoundTooltipShown(), 0) << item;
    }
    tip->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIRoundBoxTooltipWnd::kCloseCommand);
    // The close command's delete is carried out here, and tip must not be used afterwards.
    windows.ProcessPostDeletes();
    EXPECT_EQ(windows.GetWindow(UIRoundBoxTooltipWnd::kWindowId), nullptr);
}

TEST_F(TooltipTest, ThreeRestrictionsSizeTheTip) {
    Restrict(502, {0, 2, 1});  // columns 2, 4, 3: messages 2788, 2789, 2792
    int32_t lines = 0;
    std::string widest;
    // Needs no window: it returns the joined text and hands back the line count and the widest
    // line, from which the tip is sized. The flags were set out of order, but the text does not
    // follow that order.
    EXPECT_EQ(UIRoundBoxTooltipWnd::RestrictionText(502, &lines, &widest),
              "No dropping\nNo trading with other players at all\nNo cart");
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(widest, "No trading with other players at all");

    // The tip is placed from the mouse when the message arrives, so the position is set first: x
    // 200 + 26 = 226, y stays 150.
    g_mouse.SetXPos(200);
    g_mouse.SetYPos(150);
    auto* tip = static_cast<UIRoundBoxTooltipWnd*>(windows.MakeWindow(UIRoundBoxTooltipWnd::kWindowId));
    tip->SendMsg(nullptr, UIRoundBoxTooltipWnd::kMsgShowItem, 502);
    UIColoringTextViewer* viewer = tip->GetViewer();
    const int32_t lineHeight = viewer->GetTextHeight("No dropping", 0, 0, 12, false);
    // The additions come to 20.6 and the cast cuts the fraction, so the viewer is three line
    // heights and 20 pixels high.
    EXPECT_EQ(viewer->GetHeight(), static_cast<int32_t>(lineHeight * 3 + 10 + 9.6 + 1.0));
    EXPECT_EQ(viewer->GetWidth(), viewer->GetTextWidth(widest.c_str(), 0, 0, 12, false) + 15);
    EXPECT_EQ(tip->GetWidth(), viewer->GetWidth() + 2);
    EXPECT_EQ(tip->GetHeight(), viewer->GetHeight() + 2);
    EXPECT_EQ(std::make_pair(tip->GetX(), tip->GetY()), std::make_pair(226, 150));
    EXPECT_EQ(tip->GetShow(), 1);
    // The 36-byte line wraps: four rows, of which the row limit of 3 draws three.
    EXPECT_EQ(viewer->GetItemCount(), 4);
    EXPECT_EQ(viewer->GetRowLimit(), 3);
    // The wrapped line takes rows 1 and 2, which pushes "No cart" to row 3, past the limit of
    // three drawn rows.
    EXPECT_EQ(viewer->GetItem(3), "No cart");
    viewer->OnDraw();
    tip->OnDraw();

    // The next item replaces the text; a colour escape takes no room in a row.
    Restrict(503, {3});  // column 5: message 2790
    tip->SendMsg(nullptr, UIRoundBoxTooltipWnd::kMsgShowItem, 503);
    // One row, so the four of the item before are gone.
    ASSERT_EQ(viewer->GetItemCount(), 1);
    EXPECT_EQ(viewer->GetItem(0), "No storage");
    viewer->ClearItems();
    // Counting all 40 bytes would wrap this text as the 36-byte line did; with the 7 bytes of the
    // escape left out, 33 fit in one row.
    std::string coloured = "^ff0000" + std::string(33, 'x');  // 40 bytes, 33 of them shown
    viewer->SendMsg(nullptr, UIColoringTextViewer::kMsgSetText, reinterpret_cast<intptr_t>(coloured.c_str()));
    ASSERT_EQ(viewer->GetItemCount(), 1);
    EXPECT_EQ(viewer->GetItem(0), coloured);
    // With the break flag (the fifth argument) a carriage return ends a row.
    viewer->ClearItems();
    viewer->SendMsg(nullptr, UIColoringTextViewer::kMsgSetText, reinterpret_cast<intptr_t>("ab\rcd"), 0, 1);
    // Kept in a variable because the same viewer is cleared for the run without the flag.
    const int32_t withBreak = viewer->GetItemCount();
    viewer->ClearItems();
    viewer->SendMsg(nullptr, UIColoringTextViewer::kMsgSetText, reinterpret_cast<intptr_t>("ab\rcd"), 0, 0);
    EXPECT_EQ(withBreak, 2);
    EXPECT_EQ(viewer->GetItemCount(), 1);
    // The mouse is global, so it is put back for the tests that follow.
    g_mouse.SetXPos(0);
    g_mouse.SetYPos(0);
}
