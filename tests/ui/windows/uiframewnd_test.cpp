// The frame window base: dragging through the manager's mouse pass, snapping
// with a docked group, Enter and Escape, the nine-piece box, item counts,
// the title bar and text wrapped to a width.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "base/mouse.h"
#include "clientdata/itemrecord.h"
#include "platform/clock.h"
#include "platform/winmsg.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uibutton.h"
#include "ui/snapmgr.h"
#include "ui/windows/uiframewnd.h"

namespace {

constexpr uint32_t kFrameKey = 0xFF00FF;

// A frame window that records the commands its default and cancel send.
class ProbeFrame : public UIFrameWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override {
        if (message == kCommandMsg) commands.push_back(static_cast<int32_t>(wparam));
        return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
    void SetIds(int32_t defaultId, int32_t cancelId) {
        m_defaultControlId = defaultId;
        m_cancelControlId = cancelId;
    }
    std::vector<int32_t> commands;
};

class FrameWindow : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        windows.SetScreenSize(800, 600);
        InstanceSnapMgr().Clear();
    }
    void TearDown() override {
        InstanceSnapMgr().Clear();
        ControlTest::TearDown();
    }
    ProbeFrame* Open(int32_t x, int32_t y, int32_t w, int32_t h) {
        auto frame = std::make_unique<ProbeFrame>();
        frame->Create(w, h);
        frame->Move(x, y);
        ProbeFrame* raw = frame.get();
        windows.AddWindow(std::move(frame));
        windows.UpdateSnapRect(raw);
        return raw;
    }
    // One frame of the manager's mouse pass with the given messages.
    void Mouse(std::initializer_list<std::pair<uint32_t, std::pair<int32_t, int32_t>>> messages) {
        for (const auto& [message, at] : messages)
            mouse.OnWindowMessage(nullptr, message, 0, platform::MAKELPARAM(at.first, at.second));
        mouse.ReadState();
        windows.ProcessInput(mouse);
    }
    // Whether any pixel of the rectangle differs from the colour key.
    static bool Inked(const UIWindow& window, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                if (Pixel(window, x, y) != kFrameKey) return true;
        return false;
    }

    CMouse mouse;
};

TEST_F(FrameWindow, AReleaseOverAnotherWindowEndsTheDragAtFullAlpha) {
    platform::ScopedFakeClock clock{50000};
    ProbeFrame* dragged = Open(100, 100, 200, 100);
    ProbeFrame* other = Open(400, 300, 200, 100);
    Mouse({{platform::WM_MOUSEMOVE, {110, 110}}});
    Mouse({{platform::WM_LBUTTONDOWN, {110, 110}}});
    ASSERT_EQ(windows.GetCapture(), dragged);
    clock.Advance(5000);
    EXPECT_EQ(dragged->GetColor() >> 24, 128u);
    Mouse({{platform::WM_MOUSEMOVE, {250, 150}}});
    EXPECT_EQ(dragged->GetX(), 240);
    EXPECT_EQ(dragged->GetY(), 140);
    // Released over the other window: the drag still ends on the held one.
    Mouse({{platform::WM_MOUSEMOVE, {450, 320}}, {platform::WM_LBUTTONUP, {450, 320}}});
    EXPECT_EQ(windows.GetCapture(), nullptr);
    clock.Advance(5000);
    EXPECT_EQ(dragged->GetColor() >> 24, 255u);
    EXPECT_EQ(other->GetColor() >> 24, 255u);
    EXPECT_EQ(windows.m_lastTouchedWindowId, -1);
}

// A window that took the capture away (a message box let it go) ends the
// movement: the release then reaching the frame is not its drag's end and
// brings no fade-in.
TEST_F(FrameWindow, AReleaseAfterTheCaptureWentElsewhereIsNotTheDragsEnd) {
    platform::ScopedFakeClock clock{50000};
    ProbeFrame* dragged = Open(100, 100, 200, 100);
    Mouse({{platform::WM_MOUSEMOVE, {110, 110}}});
    Mouse({{platform::WM_LBUTTONDOWN, {110, 110}}});
    ASSERT_EQ(windows.GetCapture(), dragged);
    clock.Advance(5000);
    ASSERT_EQ(dragged->GetColor() >> 24, 128u);
    windows.ReleaseCapture();
    Mouse({{platform::WM_LBUTTONUP, {110, 110}}});
    clock.Advance(5000);
    EXPECT_EQ(dragged->GetColor() >> 24, 128u);
}

TEST_F(FrameWindow, MoveSnapsAndAGroupDragTakesTheLargerCorrection) {
    ProbeFrame* placed = Open(0, 0, 100, 50);
    placed->Move(6, 300);
    EXPECT_EQ(placed->GetX(), 0) << "pulled onto the left edge";
    placed->Move(300, 300);
    EXPECT_EQ(placed->GetX(), 300);

    CSnapMgr& snap = InstanceSnapMgr();
    ProbeFrame* root = Open(100, 100, 100, 100);
    ProbeFrame* member = Open(200, 150, 100, 100);  // docked on the root's right
    snap.AddRootWindow(root);
    snap.AddWindow(member);
    ASSERT_TRUE(snap.IsAttachedToRoot(member));
    Mouse({{platform::WM_MOUSEMOVE, {110, 110}}});
    Mouse({{platform::WM_LBUTTONDOWN, {110, 110}}});
    ASSERT_EQ(windows.GetCapture(), root);
    // Across: the member ends 7 pixels from the right edge, the root nowhere
    // near one: the member's pull wins. Up: the root is 7 pixels under the
    // top, the member far from it: the root's own pull wins.
    Mouse({{platform::WM_MOUSEMOVE, {603, 17}}});
    EXPECT_EQ(root->GetX(), 600);
    EXPECT_EQ(member->GetX() + member->GetWidth(), 800);
    EXPECT_EQ(root->GetY(), 0);
    EXPECT_EQ(member->GetY(), 50);
    Mouse({{platform::WM_LBUTTONUP, {603, 17}}});
    EXPECT_EQ(windows.GetCapture(), nullptr);
}

TEST_F(FrameWindow, EnterAndEscapePressTheDefaultAndCancelControls) {
    ProbeFrame* fresh = Open(0, 0, 50, 50);
    fresh->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
    fresh->SendMsg(nullptr, UIWindow::MSG_CANCEL);
    EXPECT_EQ(fresh->commands, (std::vector<int32_t>{550, 550}));
    ProbeFrame* set = Open(0, 0, 50, 50);
    set->SetIds(0, 172);
    set->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
    set->SendMsg(nullptr, UIWindow::MSG_CANCEL);
    EXPECT_EQ(set->commands, (std::vector<int32_t>{172})) << "a default id of 0 ignores Enter";
}

TEST_F(FrameWindow, SysBoxTilesAStartedFourteenPixels) {
    // Small corners leave the top row bare where no middle tile goes.
    for (const char* corner : {"sysbox_lu.bmp", "sysbox_ru.bmp", "sysbox_ld.bmp", "sysbox_rd.bmp"})
        WriteUIBitmap(corner, 4, 4, 0x00FF00);
    for (const char* piece : {"sysbox_mu.bmp", "sysbox_md.bmp", "sysbox_lm.bmp", "sysbox_rm.bmp"})
        WriteUIBitmap(piece, 14, 14, 0x0000FF);
    ProbeFrame* frame = Open(0, 0, 40, 40);
    struct Case {
        int32_t width;
        bool middleTile;
    };
    for (const Case c : {Case{28, false}, Case{29, true}}) {
        frame->ClearDC(0xFFFF00FFu);
        frame->DrawSysBox(0, 0, c.width, 40);
        EXPECT_EQ(Pixel(*frame, 14, 0) == 0x0000FFu, c.middleTile) << c.width;
        EXPECT_EQ(Pixel(*frame, 0, 0), 0x00FF00u);
        EXPECT_EQ(Pixel(*frame, c.width - 1, 0), 0x00FF00u);
    }
    frame->ClearDC(0xFFFF00FFu);
    frame->DrawSysBox(0, 0, 0, 0);
    EXPECT_EQ(Pixel(*frame, 39, 39), 0x00FF00u) << "0 frames the whole window";
}

// The system box fills its inside after the border: a side piece wider than a
// tile is covered where the inside begins. A frame box lays its inside first.
TEST_F(FrameWindow, SysBoxFillsOverItsBorderAndAFrameBoxUnderIt) {
    for (const char* corner : {"sysbox_lu.bmp", "sysbox_ru.bmp", "sysbox_ld.bmp", "sysbox_rd.bmp"})
        WriteUIBitmap(corner, 14, 14, 0x00FF00);
    for (const char* piece : {"sysbox_mu.bmp", "sysbox_md.bmp", "sysbox_rm.bmp"}) WriteUIBitmap(piece, 14, 14, 0x0000FF);
    WriteUIBitmap("sysbox_lm.bmp", 20, 14, 0x0000FF);
    ProbeFrame* frame = Open(0, 0, 56, 56);
    frame->ClearDC(0xFFFF00FFu);
    frame->DrawSysBox(0, 0, 56, 56);
    EXPECT_NE(Pixel(*frame, 16, 20), 0x0000FFu) << "the inside is filled over the wide side piece";
    EXPECT_EQ(Pixel(*frame, 10, 20), 0x0000FFu);
    frame->ClearDC(0xFFFF00FFu);
    frame->DrawFrameBox(nullptr, 0, 0, 56, 56, 0);
    EXPECT_EQ(Pixel(*frame, 16, 20), 0x0000FFu) << "the frame box's border goes over its inside";
}

TEST_F(FrameWindow, ItemCountsSkipNoneAndShiftFromAThousand) {
    ProbeFrame* frame = Open(0, 0, 60, 40);
    ITEM_RECORD item;
    item.itemIdText = "501";
    struct Case {
        int32_t count;
        bool tinted;
        bool written;
        bool startsAtX;
    };
    for (const Case c : {Case{-1, false, false, false}, Case{-1, true, true, false}, Case{0, true, false, false},
                         Case{999, false, true, false}, Case{1000, false, true, true}}) {
        item.count = c.count;
        frame->ClearDC(0xFFFF00FFu);
        if (c.tinted)
            frame->DrawItemIconTinted(0, 0, 0, item, true, false);
        else
            frame->DrawItemIconWithCount(0, 0, item, true, false);
        EXPECT_EQ(Inked(*frame, 0, 0, 60, 40), c.written) << c.count;
        if (c.written) {
            EXPECT_EQ(Inked(*frame, 0, 0, 13, 40), c.startsAtX) << c.count;
        }
    }
}

TEST_F(FrameWindow, TitleBarCoversTheWidthWithWholeTiles) {
    WriteUIBitmap("basic_interface\\titlebar_left.bmp", 10, 17, 0x00FF00);
    WriteUIBitmap("basic_interface\\titlebar_right.bmp", 10, 17, 0x00FF00);
    WriteUIBitmap("basic_interface\\titlebar_mid.bmp", 16, 17, 0x0000FF);
    ProbeFrame* frame = Open(0, 0, 75, 40);
    frame->ClearDC(0xFFFF00FFu);
    EXPECT_EQ(frame->DrawTitleBar(false, "", 0), 17);
    for (int32_t x = 0; x < 75; ++x) EXPECT_NE(Pixel(*frame, x, 5), kFrameKey) << x;
    EXPECT_EQ(Pixel(*frame, 40, 20), kFrameKey);
    // A body without a bitmap starts under the bar.
    frame->DrawBody(17, 0, nullptr);
    EXPECT_EQ(Pixel(*frame, 40, 5), 0x0000FFu);
    EXPECT_NE(Pixel(*frame, 40, 30), kFrameKey);
}

TEST_F(FrameWindow, SystemButtonsSitAtTheirPlacesWithTheirIds) {
    WriteUIBitmap("basic_interface\\sys_close_off.bmp", 11, 11, 0x808080);
    WriteUIBitmap("basic_interface\\big_sys_close_off.bmp", 20, 18, 0x808080);
    ProbeFrame* frame = Open(0, 0, 200, 100);
    UIBitmapButton* close = frame->MakeCloseButton("close", 0);
    UIBitmapButton* mini = frame->MakeMiniButton("mini", 150);
    UIBitmapButton* big = frame->MakeBigCloseButton(nullptr, 0);
    EXPECT_EQ(std::make_tuple(close->GetX(), close->GetY(), close->GetId()), std::make_tuple(186, 3, 185u));
    EXPECT_EQ(std::make_tuple(mini->GetX(), mini->GetId()), std::make_tuple(122, 186u));
    EXPECT_EQ(std::make_tuple(big->GetX(), big->GetY(), big->GetWidth()), std::make_tuple(180, 0, 20));
    EXPECT_EQ(frame->MakeImageButton(5, 0, 0, nullptr, nullptr), nullptr);
}

TEST_F(FrameWindow, TextWrapsOnlyWhenItDoesNotFit) {
    ProbeFrame* frame = Open(0, 0, 50, 50);
    std::vector<std::string> lines;
    EXPECT_FALSE(frame->WrapTextToWidth("ab\ncd", 500, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\ncd"}));
    lines.clear();
    const std::string text = "abcdefgh\n\xc7\xd1\xb1\xdb\xc7\xd1\xb1\xdb\xc7\xd1\xb1\xdb";  // 한글한글한글
    const int32_t width = frame->GetStdStringWidth("abcd", 4);
    EXPECT_TRUE(frame->WrapTextToWidth(text, width, lines));
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(frame->GetStdStringWidth(line.c_str(), static_cast<int32_t>(line.size())), width) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        joined += line;
    }
    EXPECT_EQ(joined, "abcdefgh\xc7\xd1\xb1\xdb\xc7\xd1\xb1\xdb\xc7\xd1\xb1\xdb") << "no byte lost or split";
    for (const std::string& line : lines)
        if (!line.empty() && (line[0] & 0x80)) {
            EXPECT_EQ(line.size() % 2, 0u) << "double-byte characters stay whole";
        }
    // Narrower than any character: the first one ends an empty line, then each stands alone.
    lines.clear();
    EXPECT_TRUE(frame->WrapTextToWidth("ab", 0, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"", "a", "b"}));
}

}  // namespace
