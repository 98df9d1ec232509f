// The scrolling container: which bars its content needs (a bar taking room
// can call for the other), offsets clamped and answered, hidden children not
// counted, and the software drawing that leaves children out of view alone.
#include <memory>

#include "control_fixture.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uiscrollwnd.h"

namespace {

// Fills a scrolling container with plain blocks and checks the bars, the offsets and which blocks
// get drawn. A block is handed to the container, which works out from the blocks' far edges
// whether a bar is needed; scroll messages then move an offset that is taken off each block's
// position. Blocks are shown, hidden, moved and removed through pointers the test keeps but does
// not own.
class ScrollWndTest : public ControlTest {
protected:
    UIScrollWnd* MakeContainer(int32_t w, int32_t h) {
        auto container = std::make_unique<UIScrollWnd>(w, h, false);
        container->Move(20, 20);
        return Adopt(std::move(container));
    }
    static UIWindow* AddBlock(UIScrollWnd* container, int32_t x, int32_t y, int32_t w, int32_t h) {
        auto block = std::make_unique<UIWindow>();
        block->Create(w, h);
        block->Move(x, y);
        return container->AddScrollChild(std::move(block));
    }
};

TEST_F(ScrollWndTest, ABarThatTakesRoomCanCallForTheOther) {
    UIScrollWnd* container = MakeContainer(100, 100);
    // The width of 110 exceeds 100, so the horizontal bar appears and takes 13 pixels of height.
    // The 95 that would have fitted in 100 is now more than 87, so the vertical bar follows and
    // takes 13 of the width.
    AddBlock(container, 0, 0, 110, 95);
    EXPECT_TRUE(container->IsHorizontalNeeded());
    EXPECT_TRUE(container->IsVerticalNeeded());
    EXPECT_EQ(container->GetViewHeight(), 87);
    EXPECT_EQ(container->GetViewWidth(), 87);
    EXPECT_EQ(container->GetContentWidth(), 110);
    EXPECT_EQ(container->GetContentHeight(), 95);
    EXPECT_EQ(container->GetHorizontalBar()->GetShow(), 1);
    EXPECT_EQ(container->GetVerticalBar()->GetRangeMax(), 95 - 87);
    // The bars stay last, over the content.
    EXPECT_EQ(container->Children().back().get(), container->GetVerticalBar());
    // A bar has no content position, so scrolling does not shift it and it does not count as
    // content.
    EXPECT_FALSE(container->HasOrigin(container->GetVerticalBar()));
}

TEST_F(ScrollWndTest, ContentThatFitsNeedsNoBar) {
    UIScrollWnd* container = MakeContainer(100, 100);
    // The block ends at 60 both ways, well inside the 100.
    UIWindow* block = AddBlock(container, 10, 10, 50, 50);
    EXPECT_FALSE(container->IsHorizontalNeeded());
    EXPECT_FALSE(container->IsVerticalNeeded());
    EXPECT_EQ(container->GetScrollX(), 0);
    EXPECT_EQ(container->GetScrollY(), 0);
    EXPECT_EQ(container->GetVerticalBar()->GetShow(), 0);
    // A hidden child does not count.
    UIWindow* tall = AddBlock(container, 0, 0, 20, 400);
    EXPECT_TRUE(container->IsVerticalNeeded());
    tall->SetShow(0);
    // After the change of visibility the bars are worked out again by this call; the hidden 400
    // pixels no longer count.
    container->UpdateScrollBars();
    EXPECT_FALSE(container->IsVerticalNeeded());
    container->MoveScrollChild(block, 0, 200);
    EXPECT_TRUE(container->IsVerticalNeeded());
    // The far edge counts, 200 + 50, and no separate update is needed after MoveScrollChild.
    EXPECT_EQ(container->GetContentHeight(), 250);
    container->RemoveScrollChild(block, true);
    EXPECT_FALSE(container->HasOrigin(block));
    container->UpdateScrollBars();
    // The hidden tall block is still a child, yet calls for no bar.
    EXPECT_FALSE(container->IsVerticalNeeded());
}

TEST_F(ScrollWndTest, ScrollMessagesAnswerTheDistanceMoved) {
    UIScrollWnd* container = MakeContainer(100, 100);
    AddBlock(container, 0, 0, 50, 300);
    // The block is only 50 wide, so no horizontal bar takes height and the full 100 is in view.
    const int32_t bottom = 300 - 100;
    UIScrollBar* bar = container->GetVerticalBar();
    // The answer is the distance really moved, 200 of the 1000 asked for; a dragged bar relies on
    // it to know which steps are still to be sent.
    EXPECT_EQ(container->SendMsg(bar, 7, 1000), bottom);
    EXPECT_EQ(container->GetScrollY(), bottom);
    EXPECT_EQ(bar->GetPos(), bottom);
    // Already at the end, so a page forward moves nothing.
    EXPECT_EQ(container->SendMsg(bar, 10), 0);
    EXPECT_EQ(container->SendMsg(bar, 9), -1);
    container->OnWheel(120);
    // The page back moved one, 200 to 199, and the wheel three more, to 196.
    EXPECT_EQ(container->GetScrollY(), bottom - 4);
    // No horizontal room: the horizontal messages move nothing.
    EXPECT_EQ(container->SendMsg(bar, 12), 0);
    EXPECT_EQ(container->SendMsg(bar, 8, -5), 0);
}

TEST_F(ScrollWndTest, ChildrenOutOfViewAreNotDrawn) {
    UIScrollWnd* container = MakeContainer(100, 100);
    UIWindow* near = AddBlock(container, 0, 0, 50, 50);
    UIWindow* far = AddBlock(container, 0, 300, 50, 50);
    container->Render(true);
    // Drawing clears the dirty flag, so a block that is still dirty was left out.
    EXPECT_FALSE(near->IsDirty());
    EXPECT_TRUE(far->IsDirty());
    // Scrolled to it, the far child is shifted into view and drawn.
    container->SendMsg(container->GetVerticalBar(), 7, 1000);
    container->Render(false);
    // The content ends at 350, so the offset stops at 250 and the far block lands at y 50, inside
    // the view.
    EXPECT_EQ(far->GetY(), 300 - container->GetScrollY());
    EXPECT_FALSE(far->IsDirty());
    EXPECT_EQ(near->GetY(), -container->GetScrollY());

    // The bars go along with the blocks, so near and far must not be used after this.
    container->ClearContent();
    EXPECT_TRUE(container->Children().empty());
    EXPECT_EQ(container->GetVerticalBar(), nullptr);
    container->UpdateScrollBars();  // nothing without bars
    // Creating the container again gives it new bars.
    container->OnCreate(100, 100);
    EXPECT_NE(container->GetVerticalBar(), nullptr);
}

}  // namespace
