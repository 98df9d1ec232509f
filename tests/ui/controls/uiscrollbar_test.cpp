// Scroll bars on recorded SendMsg calls: thumb sizes, hit parts, the
// messages of presses and drags, what the parent's answers do to a drag, and
// a bar with range 0 handing the mouse to its parent.
#include <memory>

#include "control_fixture.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uiscrollbar.h"

namespace {

class ScrollBarTest : public ControlTest {
protected:
    UIScrollBar* MakeBar(int32_t orientation, int32_t length) {
        auto bar = std::make_unique<UIScrollBar>();
        bar->CreateAt(30, 40, orientation, length);
        return Adopt(std::move(bar));
    }
};

}  // namespace

TEST_F(ScrollBarTest, ThumbSizeAndPositionRules) {
    UIScrollBar* bar = MakeBar(UIScrollBar::ORIENT_VERTICAL, 40);
    EXPECT_EQ(bar->GetWidth(), 13);
    EXPECT_EQ(bar->GetHeight(), 40);
    bar->SetRange(1, 1, 1000);
    EXPECT_EQ(bar->GetThumbSize(), 8);  // 14 x 1 / 1000 = 0, raised to the minimum
    bar->SetMinimumThumb(false);
    EXPECT_EQ(bar->GetThumbSize(), 0);
    bar->SetRange(5, 1, 0);  // total 0: the thumb fills the track
    EXPECT_EQ(bar->GetThumbSize(), 14);
    EXPECT_EQ(bar->GetFreeTrackLength(), 0);

    bar->SetPos(9);
    EXPECT_EQ(bar->GetPos(), 9);  // stored as given
    bar->SetRange(5, 1, 10);
    EXPECT_EQ(bar->GetPos(), 5);  // lowered to the new maximum
    bar->SetRange(0, 1, 10);
    EXPECT_EQ(bar->GetThumbPos(), 0);  // no division by a range of 0
    EXPECT_EQ(bar->HitTestPart(5, 5), UIScrollBar::PART_NONE);

    UIScrollBar sized;
    sized.CreateAtWithSize(0, 0, 100, UIScrollBar::ORIENT_VERTICAL, 10, 12);
    EXPECT_EQ(sized.GetWidth(), 12);
    EXPECT_EQ(sized.GetHeight(), 100);
    EXPECT_EQ(sized.GetArrowSize(), 10);
    sized.Resize(50, 60);  // the thickness stays across the track
    EXPECT_EQ(sized.GetWidth(), 12);
    EXPECT_EQ(sized.GetHeight(), 60);
    UIScrollBar odd;
    odd.CreateAtWithSize(0, 0, 100, 7, 10, 12);
    EXPECT_EQ(odd.GetWidth(), 0);
}

TEST_F(ScrollBarTest, PressesSendStepsAndPagesByPart) {
    UIScrollBar* bar = MakeBar(UIScrollBar::ORIENT_VERTICAL, 100);
    bar->SetRange(9, 24, 74);  // thumb 24, free track 50, at position 0: 13 to 36
    struct Case {
        int32_t y;
        int32_t part;
        SentMsg sent;
    };
    const Case cases[] = {
        {5, UIScrollBar::PART_FIRST_ARROW, {bar, 7, -1, 0, 0, 0}},
        {60, UIScrollBar::PART_TRACK_AFTER, {bar, 10, 0, 0, 0, 0}},
        {95, UIScrollBar::PART_SECOND_ARROW, {bar, 7, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        parent->sent.clear();
        EXPECT_EQ(bar->HitTestPart(3, c.y), c.part) << c.y;
        bar->OnLBtnDown(3, c.y);
        EXPECT_EQ(parent->sent, (std::vector<SentMsg>{c.sent})) << c.y;
    }
    bar->SetPos(9);  // thumb at the far end: the track before it pages back
    parent->sent.clear();
    bar->OnLBtnDown(3, 20);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{bar, 9, 0, 0, 0, 0}}));

    UIScrollBar* across = MakeBar(UIScrollBar::ORIENT_HORIZONTAL, 100);
    across->SetRange(9, 24, 74);
    parent->sent.clear();
    across->OnLBtnDown(5, 3);
    across->OnLBtnDown(60, 3);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{across, 8, -1, 0, 0, 0}, {across, 12, 0, 0, 0, 0}}));
}

TEST_F(ScrollBarTest, DragSendsTheStepsTheParentHasNotTakenYet) {
    UIScrollBar* bar = MakeBar(UIScrollBar::ORIENT_VERTICAL, 100);
    bar->SetRange(9, 24, 74);
    bar->OnLBtnDown(3, 20);  // on the thumb: captured, nothing sent
    EXPECT_EQ(windows.GetCapture(), bar);
    EXPECT_EQ(bar->GetHoverState(), UIScrollBar::HOVER_DRAGGING);
    EXPECT_TRUE(parent->sent.empty());
    parent->answer = 2;  // the parent moves only two rows
    bar->OnMouseMove(3, 40);
    bar->OnMouseMove(3, 45);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{bar, 7, 4, 0, 0, 0}, {bar, 7, 3, 0, 0, 0}}));
    bar->OnLBtnUp(3, 45);
    EXPECT_EQ(windows.GetCapture(), nullptr);
    parent->sent.clear();
    bar->OnMouseMove(3, 60);  // no capture: only the hover look
    EXPECT_TRUE(parent->sent.empty());

    bar->SetRange(9, 1, 0);  // the thumb fills the track: hovering and dragging do nothing
    bar->OnMouseMove(3, 5);
    EXPECT_EQ(bar->GetHoverState(), UIScrollBar::HOVER_NONE);
    bar->OnLBtnDown(3, 95);  // arrows still step
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{bar, 7, 1, 0, 0, 0}}));
}

TEST_F(ScrollBarTest, EmptyBarIsInvisibleAndPassesTheMouseToItsParent) {
    UIScrollBar* bar = MakeBar(UIScrollBar::ORIENT_VERTICAL, 60);
    bar->OnDraw();
    EXPECT_EQ(Pixel(*bar, 5, 30), 0xFF00FFu);
    bar->OnLBtnDown(2, 3);
    bar->OnLBtnDblClk(2, 3);
    bar->OnLBtnUp(2, 3);
    bar->OnRBtnUp(2, 3);
    bar->OnMouseMove(2, 3);
    bar->OnWheel(120);
    EXPECT_EQ(parent->events, (std::vector<std::string>{"down 32,43", "down 32,43", "dblclk 32,43", "up 32,43",
                                                        "rup 32,43", "move 32,43", "wheel 120"}));
    EXPECT_TRUE(parent->sent.empty());
    EXPECT_FALSE(bar->IsPassThrough());

    bar->SetRange(3, 1, 4);
    parent->events.clear();
    bar->OnRBtnUp(2, 3);
    bar->OnWheel(-120);  // the wheel always goes up
    EXPECT_EQ(parent->events, (std::vector<std::string>{"wheel -120"}));
    bar->OnSetCursor(2, 3);
    EXPECT_EQ(mode.GetCursorType(), controls::kCursorHand);
}

TEST_F(ScrollBarTest, LooksDrawTheirTrackAndThumb) {
    WriteUIBitmap("scroll0mid.bmp", 13, 13, 0x00FF00);
    WriteUIBitmap("scroll0bar_up.bmp", 13, 4, 0x0000FF);
    WriteUIBitmap("scroll0bar_mid.bmp", 13, 4, 0x0000FF);
    WriteUIBitmap("scroll0bar_down.bmp", 13, 4, 0x0000FF);
    UIScrollBar* bar = MakeBar(UIScrollBar::ORIENT_VERTICAL, 100);
    bar->SetRange(9, 24, 74);
    bar->OnDraw();
    EXPECT_EQ(Pixel(*bar, 5, 20), 0x0000FFu);  // the thumb
    EXPECT_EQ(Pixel(*bar, 5, 60), 0x00FF00u);  // the track
    EXPECT_EQ(Pixel(*bar, 5, 95), 0xFF00FFu);  // the missing arrow: nothing

    auto second = std::make_unique<UIScrollBar2>();
    second->CreateAt(0, 0, UIScrollBar::ORIENT_VERTICAL, 100);
    UIScrollBar2* dark = Adopt(std::move(second));
    EXPECT_EQ(dark->GetArrowSize(), 10);
    dark->SetRange(9, 40, 80);
    dark->OnDraw();
    EXPECT_EQ(Pixel(*dark, 5, 15), 0xA5AAAFu);  // the thumb box
    EXPECT_EQ(Pixel(*dark, 5, 80), 0x000000u);  // the track box

    auto third = std::make_unique<UIScrollBar3>();
    third->CreateAt(0, 0, UIScrollBar::ORIENT_VERTICAL, 100);
    UIScrollBar3* pale = Adopt(std::move(third));
    pale->SetRange(9, 1, 1000);
    EXPECT_EQ(pale->GetThumbSize(), 8);
    pale->OnDraw();  // from its first drawing on the minimum is off
    EXPECT_EQ(pale->GetThumbSize(), 0);
}
