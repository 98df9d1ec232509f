// Snapping dragged windows onto the screen and onto each other, docking
// groups around a root window, and the number texts of the windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/numberstring.h"
#include "ui/snapmgr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiminipartywnd.h"

namespace {

// A frame-like window that keeps its drag origin.
class Pane : public UIWindow {
public:
    void SaveOrigin() override { ox_ = GetX(), oy_ = GetY(); }
    void MoveFromOrigin(int32_t dx, int32_t dy) override { Move(ox_ + dx, oy_ + dy); }
    bool IsFrameWnd() const override { return true; }

private:
    int32_t ox_ = 0, oy_ = 0;
};

class Snapping : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        windows_.SetScreenSize(800, 600);
        InstanceSnapMgr().Clear();
    }
    void TearDown() override {
        InstanceSnapMgr().Clear();
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
    }
    // A window the manager owns, at the place, with its snap rectangle recorded.
    Pane* Make(int32_t x, int32_t y, int32_t w, int32_t h) {
        auto pane = std::make_unique<Pane>();
        pane->Create(w, h);
        pane->Move(x, y);
        Pane* raw = pane.get();
        windows_.AddWindow(std::move(pane));
        windows_.UpdateSnapRect(raw);
        return raw;
    }
    std::pair<int32_t, int32_t> Offset(UIWindow* w, int32_t group = 0) {
        int32_t dx = 0, dy = 0;
        windows_.GetSnapOffset(w, &dx, &dy, group);
        return {dx, dy};
    }
    // Drags the window by (dx, dy) as the frame window does: the larger
    // correction of its own and its group's per axis, then the group follows.
    void Drag(Pane* w, int32_t dx, int32_t dy) {
        CSnapMgr& snap = InstanceSnapMgr();
        w->SaveOrigin();
        snap.BeginDrag(w);
        int32_t gx = dx, gy = dy;
        snap.GetGroupSnapOffset(w, &gx, &gy);
        w->MoveFromOrigin(dx, dy);
        auto [cx, cy] = Offset(w);
        const int32_t fx = std::abs(gx) >= std::abs(cx) ? gx : cx;
        const int32_t fy = std::abs(gy) >= std::abs(cy) ? gy : cy;
        w->MoveFromOrigin(dx + fx, dy + fy);
        windows_.UpdateSnapRect(w);
        snap.MoveGroup(w, dx + fx, dy + fy);
        snap.EndDrag(w);
    }

    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
};

TEST_F(Snapping, ScreenEdgesPullAWindowWithinTenPixels) {
    struct Case {
        int32_t x, y, w, h, dx, dy;
    };
    const Case cases[] = {
        {8, 5, 200, 100, -8, -5},   // near the top-left corner: both axes
        {12, 5, 200, 100, 0, -5},   // 12 pixels off the left edge: only the top
        {595, 300, 200, 100, 5, 0}, // right edge at 795
        {300, 491, 200, 100, 0, 9}, // bottom at 591
        {300, 200, 200, 100, 0, 0}, // in the middle
    };
    for (const Case& c : cases) {
        Pane* w = Make(c.x, c.y, c.w, c.h);
        EXPECT_EQ(Offset(w), std::make_pair(c.dx, c.dy)) << c.x << "," << c.y;
        windows_.DeleteAllWindows();
    }
}

TEST_F(Snapping, NothingSnapsOntoAPlacedPartyMemberWindow) {
    auto member = std::make_unique<UIMiniPartyWnd>();
    member->Resize(UIMiniPartyWnd::kWidth, UIMiniPartyWnd::kHeight);
    member->Move(300, 200);
    UIMiniPartyWnd* placed = member.get();
    windows_.AddWindow(std::move(member));
    windows_.UpdateSnapRect(placed);
    Pane* near = Make(300, 200 + UIMiniPartyWnd::kHeight + 3, 200, 100);
    EXPECT_EQ(Offset(near), std::make_pair(0, 0));
    // A plain window at the same place does pull it.
    windows_.DeleteAllWindows();
    Make(300, 200, UIMiniPartyWnd::kWidth, UIMiniPartyWnd::kHeight);
    near = Make(300, 200 + UIMiniPartyWnd::kHeight + 3, 200, 100);
    EXPECT_EQ(Offset(near), std::make_pair(0, -3));
}

TEST_F(Snapping, ScreenWinsAndTheFirstWindowInMapOrderDecidesAnAxis) {
    Pane* dragged = Make(5, 200, 100, 100);
    Make(108, 150, 100, 300);  // its left edge 3 pixels right of the dragged window's right edge
    // The screen decides x; the neighbour would pull x too but only y is open and it gives none.
    EXPECT_EQ(Offset(dragged), std::make_pair(-5, 0));
    dragged->Move(300, 200);
    Pane* right = Make(404, 195, 100, 100);
    // Right edge 400 meets 404: x +4; tops within 10: y -5.
    EXPECT_EQ(Offset(dragged), std::make_pair(4, -5));
    // With the switch off nothing is recorded or removed; a deleted window leaves no record.
    windows_.m_snapSwitch = 0;
    windows_.RemoveSnapRect(right);
    EXPECT_EQ(Offset(dragged), std::make_pair(4, -5));
    windows_.PostDelete(right);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Offset(dragged), std::make_pair(0, 0));
}

TEST_F(Snapping, WindowsLinkOnlyByExactContact) {
    CSnapMgr& snap = InstanceSnapMgr();
    Pane* a = Make(100, 100, 100, 100);
    Pane* b = Make(210, 100, 100, 100);
    snap.AddWindow(a);
    snap.AddWindow(b);
    EXPECT_FALSE(snap.AreConnected(a, b));
    Drag(b, -10, 50);  // right edge of a on the left edge of b, spans overlap
    EXPECT_EQ(b->GetX(), 200);
    EXPECT_TRUE(snap.AreConnected(a, b));
    EXPECT_TRUE(snap.AreConnected(b, a));
    EXPECT_FALSE(snap.AreConnected(a, a));
    // Touching at one corner only: linked on the first edge of left, right, top, bottom.
    SnapObject pa(a), corner(b);
    b->Move(200, 200);
    EXPECT_EQ(pa.GetTouchingEdge(corner), 2);
    b->Move(0, 0);
    EXPECT_EQ(pa.GetTouchingEdge(corner), 0);
    b->Move(150, 0);
    EXPECT_EQ(pa.GetTouchingEdge(corner), 1);
}

TEST_F(Snapping, DraggingTheRootTakesTheJoinedGroupAlong) {
    CSnapMgr& snap = InstanceSnapMgr();
    Pane* root = Make(100, 100, 100, 100);
    Pane* member = Make(200, 100, 100, 100);  // on the root's right
    Pane* far = Make(300, 120, 100, 100);     // linked to the member only
    Pane* alone = Make(500, 400, 100, 100);
    snap.AddRootWindow(root);
    snap.AddWindow(member);
    snap.AddWindow(far);
    snap.AddWindow(alone);
    EXPECT_TRUE(snap.IsAttachedToRoot(far));
    EXPECT_FALSE(snap.IsAttachedToRoot(alone));

    Drag(member, 0, 150);  // a member moves alone and leaves the group
    EXPECT_EQ(member->GetY(), 250);
    EXPECT_EQ(root->GetY(), 100);
    EXPECT_EQ(far->GetY(), 120);
    EXPECT_FALSE(snap.IsAttachedToRoot(far));
    Drag(member, 0, -150);
    EXPECT_TRUE(snap.IsAttachedToRoot(far));

    Drag(root, 50, 50);
    EXPECT_EQ(std::make_pair(root->GetX(), root->GetY()), std::make_pair(150, 150));
    EXPECT_EQ(std::make_pair(member->GetX(), member->GetY()), std::make_pair(250, 150));
    EXPECT_EQ(std::make_pair(far->GetX(), far->GetY()), std::make_pair(350, 170));
    EXPECT_EQ(std::make_pair(alone->GetX(), alone->GetY()), std::make_pair(500, 400));

    // The group snaps as a whole: the far window 7 pixels from the right edge pulls everyone.
    Drag(root, 343, 0);
    EXPECT_EQ(far->GetX() + far->GetWidth(), 800);
    EXPECT_EQ(root->GetX(), 500);
    EXPECT_EQ(member->GetX(), 600);
}

TEST_F(Snapping, WithTheRootDeletedMembersMoveExactlyWithTheMouse) {
    CSnapMgr& snap = InstanceSnapMgr();
    Pane* root = Make(100, 100, 100, 100);
    Pane* member = Make(200, 100, 100, 100);
    Pane* far = Make(300, 100, 100, 100);
    snap.AddRootWindow(root);
    snap.AddWindow(member);
    snap.AddWindow(far);
    windows_.PostDelete(root);
    windows_.ProcessPostDeletes();
    EXPECT_FALSE(snap.IsRootWindow(root));
    int32_t gx = 40, gy = 40;
    snap.GetGroupSnapOffset(member, &gx, &gy);
    EXPECT_EQ(std::make_pair(gx, gy), std::make_pair(0, 0));
    Drag(member, 0, 150);
    EXPECT_EQ(std::make_pair(member->GetX(), member->GetY()), std::make_pair(200, 250));
    EXPECT_EQ(std::make_pair(far->GetX(), far->GetY()), std::make_pair(300, 100));
    EXPECT_FALSE(snap.AreConnected(member, far));
}

TEST_F(Snapping, AGrowingWindowPushesItsStackDownOrGrowsUpwardsAtTheBottom) {
    CSnapMgr& snap = InstanceSnapMgr();
    // Room below: the window docked under the item window moves down.
    Pane* item = Make(300, 100, 200, 150);
    Pane* status = Make(300, 250, 200, 100);
    snap.AddWindow(item);
    snap.AddWindow(status);
    item->Resize(200, 182);
    snap.MoveAttachedWindows(item, 0, 32, 3);
    EXPECT_EQ(item->GetY(), 100);
    EXPECT_EQ(status->GetY(), 282);
    EXPECT_TRUE(snap.AreConnected(item, status));

    // The stack ends at the bottom of the screen: the item window and the
    // window on its top move up instead.
    snap.Clear();
    windows_.DeleteAllWindows();
    Pane* top = Make(300, 250, 200, 100);
    item = Make(300, 350, 200, 150);
    status = Make(300, 500, 200, 100);
    snap.AddWindow(top);
    snap.AddWindow(item);
    snap.AddWindow(status);
    item->Resize(200, 182);
    snap.MoveAttachedWindows(item, 0, 32, 3);
    EXPECT_EQ(top->GetY(), 218);
    EXPECT_EQ(item->GetY(), 318);
    EXPECT_EQ(status->GetY(), 500);
    EXPECT_TRUE(snap.AreConnected(top, status));
}

TEST_F(Snapping, MadeWindowsJoinTheGroupAndLeaveItWhenDeleted) {
    UIWindowMgr::RegisterWindow(0, [] { return std::make_unique<Pane>(); });
    UIWindowMgr::RegisterWindow(8, [] { return std::make_unique<Pane>(); });
    UIWindow* basic = windows_.MakeWindow(0);
    UIWindow* item = windows_.MakeWindow(8);
    ASSERT_TRUE(basic && item);
    EXPECT_TRUE(InstanceSnapMgr().IsRootWindow(basic));
    EXPECT_TRUE(InstanceSnapMgr().IsInGroup(item));
    windows_.DeleteWindow(8);
    windows_.ProcessPostDeletes();
    EXPECT_FALSE(InstanceSnapMgr().IsInGroup(item));
    UIWindowMgr::RegisterWindow(0, nullptr);
    UIWindowMgr::RegisterWindow(8, nullptr);
}

TEST(NumberString, DigitsPaddingAndGroups) {
    EXPECT_EQ(MakeNumberString(12345, 3), "345");
    EXPECT_EQ(MakeNumberString(7, 4), "0007");
    EXPECT_EQ(MakeNumberString(-42, 0), "-42");
    EXPECT_EQ(MakeNumberString(7, 12), "0000000007");
    EXPECT_EQ(MakeGroupedNumberString(1234567, true, false), "1,234,567");
    EXPECT_EQ(MakeGroupedNumberString(999, true, true), "+999");
    EXPECT_EQ(MakeGroupedNumberString(0, true, true), "0");
    EXPECT_EQ(MakeGroupedNumberString(-2147483647 - 1, true, false), "-2,147,483,648");
    EXPECT_EQ(MakeGroupedNumberString(1234, false, true), "1234");
}

}  // namespace
