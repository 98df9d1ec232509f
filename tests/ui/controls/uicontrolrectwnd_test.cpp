// The screen rectangle picker: the rectangle handed to the posting window
// (its width a multiple of 12), the hole painted while dragging, the client
// area in the second mode, and nothing handed over without a posting window.
#include <memory>
#include <vector>

#include "3dlib/dc.h"
#include "app/mainwindow.h"
#include "control_fixture.h"
#include "platform/window.h"
#include "ui/windows/uiconnecttwitterwnd.h"
#include "ui/windows/uicontrolrectwnd.h"

namespace {

// Records what the picker hands over; none of the posting window's own
// children (their pictures are not in this test's data).
class FakePostingWnd : public UIConnectTwitterWnd {
public:
    void OnCreate(int32_t, int32_t) override {}
    void CapturePicture() override {
        captures.push_back(m_captureRect);
        SetShow(1);
    }
    std::vector<CaptureRect> captures;
};

class ControlRectTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        RegisterControlRectWindow();
        UIWindowMgr::RegisterWindow(UIConnectTwitterWnd::kWindowId, [] { return std::make_unique<FakePostingWnd>(); });
    }
    void TearDown() override {
        if (cwd) {
            UIWindowMgr::RegisterWindow(UIConnectTwitterWnd::kWindowId, nullptr);
            UIWindowMgr::RegisterWindow(UIControlRectWnd::kWindowId, nullptr);
        }
        ControlTest::TearDown();
    }
    UIControlRectWnd* Picker(int32_t mode) {
        auto* picker = dynamic_cast<UIControlRectWnd*>(windows.MakeWindow(UIControlRectWnd::kWindowId));
        if (picker) {
            picker->SetMode(mode);
            picker->Start();
        }
        return picker;
    }
    // The picker's pixel with its alpha.
    static uint32_t Argb(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* dc = window.GetDC();
        return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + static_cast<size_t>(x)];
    }
    bool Open() { return windows.GetWindow(UIControlRectWnd::kWindowId) != nullptr; }
    FakePostingWnd* Posting() {
        return static_cast<FakePostingWnd*>(windows.MakeWindow(UIConnectTwitterWnd::kWindowId));
    }
};

bool operator==(const UIConnectTwitterWnd::CaptureRect& a, const UIConnectTwitterWnd::CaptureRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(ControlRectTest, DragsHandOverWholeStepsOfTwelve) {
    std::vector<UIConnectTwitterWnd::CaptureRect>& captures = Posting()->captures;
    struct Case {
        int32_t toX, toY;
        UIConnectTwitterWnd::CaptureRect handed;
    };
    const Case cases[] = {
        {161, 90, {100, 50, 160, 90}},
        {45, 90, {52, 50, 100, 90}},
        {100, 50, {100, 50, 100, 50}},  // a click: empty
    };
    for (const Case& c : cases) {
        captures.clear();
        UIControlRectWnd* picker = Picker(UIControlRectWnd::MODE_DRAG);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->GetWidth(), windows.GetScreenWidth());
        EXPECT_EQ(picker->GetHeight(), windows.GetScreenHeight());
        EXPECT_EQ(Argb(*picker, 5, 5), UIControlRectWnd::kLayerColour);
        picker->OnLBtnDown(100, 50);
        picker->OnLBtnUp(c.toX, c.toY);
        ASSERT_EQ(captures.size(), 1u) << c.toX;
        EXPECT_TRUE(captures[0] == c.handed) << c.toX;
        EXPECT_FALSE(Open());
        windows.ProcessPostDeletes();
    }
}

TEST_F(ControlRectTest, HoleFollowsTheMouse) {
    UIControlRectWnd* picker = Picker(UIControlRectWnd::MODE_DRAG);
    ASSERT_NE(picker, nullptr);
    picker->OnLBtnDown(100, 50);
    picker->OnLBtnDown(300, 300);  // a second press keeps the start
    picker->OnMouseMove(45, 90);
    // The hole of a drag to the left: (45, 50)-(107, 90).
    EXPECT_EQ(Argb(*picker, 45, 50) & 0xFFFFFF, 0xFF00FFu);
    EXPECT_EQ(Argb(*picker, 106, 89) & 0xFFFFFF, 0xFF00FFu);
    EXPECT_EQ(Argb(*picker, 107, 60), UIControlRectWnd::kLayerColour);
    EXPECT_EQ(Argb(*picker, 44, 60), UIControlRectWnd::kLayerColour);
    // Without a posting window nothing is handed over and the picker stays.
    picker->OnLBtnUp(45, 90);
    EXPECT_TRUE(Open());

    picker->OnSetCursor(1, 1);
    EXPECT_TRUE(picker->IsDragging());
}

TEST_F(ControlRectTest, StartAtTheEdgePaintsNoHole) {
    UIControlRectWnd* picker = Picker(UIControlRectWnd::MODE_DRAG);
    ASSERT_NE(picker, nullptr);
    picker->OnLBtnDown(0, 40);
    picker->OnMouseMove(60, 80);
    EXPECT_EQ(Argb(*picker, 10, 50), UIControlRectWnd::kLayerColour);
}

TEST_F(ControlRectTest, ClientAreaModeHandsOverTheMainWindowsClientAreaAtTheFirstMove) {
    std::vector<UIConnectTwitterWnd::CaptureRect>& captures = Posting()->captures;
    // A main window whose client area differs from the screen size.
    platform::WindowDesc desc;
    desc.width = 640;
    desc.height = 480;
    desc.visible = false;
    platform::HWND const before = g_hMainWnd;
    g_hMainWnd = platform::CreateAppWindow(desc);
    ASSERT_NE(g_hMainWnd, nullptr);
    UIControlRectWnd* picker = Picker(UIControlRectWnd::MODE_CLIENT_AREA);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(captures.empty());  // Start does nothing in this mode
    picker->OnMouseMove(3, 4);
    platform::DestroyWindow(g_hMainWnd);
    g_hMainWnd = before;
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_TRUE(captures[0] == (UIConnectTwitterWnd::CaptureRect{0, 0, 640, 480}));
    EXPECT_FALSE(Open());
}
