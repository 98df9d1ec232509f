#include "base/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/capture.h"
#include "platform/clock.h"

using namespace platform;

namespace {

class MouseTest : public testing::Test {
protected:
    void Send(uint32_t message, WPARAM wparam = 0, LPARAM lparam = 0) {
        mouse.OnWindowMessage(window, message, wparam, lparam);
    }
    void Move(int x, int y) { Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    // One press and release of the left button spread over frames.
    int32_t PressFrame() {
        Send(WM_LBUTTONDOWN);
        mouse.ReadState();
        return mouse.GetLBtn();
    }
    void ReleaseFrame() {
        Send(WM_LBUTTONUP);
        mouse.ReadState();
    }
    void TearDown() override { ReleaseCapture(); }

    ScopedFakeClock clock{100000};
    CMouse mouse;
    HWND window = reinterpret_cast<HWND>(0x1234);
};

}  // namespace

TEST_F(MouseTest, ButtonStatesThroughPressHoldRelease) {
    EXPECT_EQ(PressFrame(), CMouse::kPressed);
    EXPECT_EQ(GetCapture(), window) << "the left button captures the mouse";
    std::vector<int32_t> states;
    for (int i = 0; i < 2; ++i) {
        mouse.ReadState();
        states.push_back(mouse.GetLBtn());
    }
    ReleaseFrame();
    states.push_back(mouse.GetLBtn());
    EXPECT_EQ(GetCapture(), nullptr);
    mouse.ReadState();
    states.push_back(mouse.GetLBtn());
    EXPECT_EQ(states, (std::vector<int32_t>{CMouse::kHeld, CMouse::kHeld, CMouse::kReleased, CMouse::kUp}));

    Send(WM_RBUTTONDOWN);
    EXPECT_EQ(GetCapture(), nullptr) << "the right button never captures";
    Send(WM_RBUTTONUP);
    for (int i = 0; i < 3; ++i) mouse.ReadState();  // pressed, released, up
    EXPECT_EQ(mouse.GetRBtn(), CMouse::kUp);

    // The double-click messages themselves are ignored.
    Send(WM_RBUTTONDBLCLK);
    mouse.ReadState();
    EXPECT_EQ(mouse.GetRBtn(), CMouse::kUp);
}

// A button's presses and releases that arrive between two frames are taken
// one a frame, in order: a click quicker than one frame shows as a press and
// then a release, a quick double click as one, and a release and a new press
// of a held button as a release and then a press.
TEST_F(MouseTest, ChangesWithinOneFrameAreTakenOneAFrame) {
    struct Case {
        const char* what;
        bool heldBefore;  // the button went down in an earlier frame
        std::vector<uint32_t> messages;  // of the left button, all before one frame
        std::vector<int32_t> states;     // the frames that follow
    };
    const Case cases[] = {
        {"press and release", false, {WM_LBUTTONDOWN, WM_LBUTTONUP}, {CMouse::kPressed, CMouse::kReleased, CMouse::kUp}},
        {"double click", false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP},
         {CMouse::kPressed, CMouse::kReleased, CMouse::kDoubleClick, CMouse::kReleased, CMouse::kUp}},
        {"release and press again", true, {WM_LBUTTONUP, WM_LBUTTONDOWN},
         {CMouse::kReleased, CMouse::kPressed, CMouse::kHeld}},
        {"release, press and release", true, {WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP},
         {CMouse::kReleased, CMouse::kPressed, CMouse::kReleased, CMouse::kUp}},
        {"a repeated press is one press", false, {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP},
         {CMouse::kPressed, CMouse::kReleased, CMouse::kUp}},
    };
    for (const Case& c : cases) {
        mouse = CMouse();
        if (c.heldBefore) {
            EXPECT_EQ(PressFrame(), CMouse::kPressed) << c.what;
            clock.Advance(1000);
        }
        for (uint32_t message : c.messages) Send(message);
        EXPECT_EQ(GetCapture(), c.messages.back() == WM_LBUTTONDOWN ? window : nullptr) << c.what;
        std::vector<int32_t> states;
        for (size_t i = 0; i < c.states.size(); ++i) {
            mouse.ReadState();
            states.push_back(mouse.GetLBtn());
        }
        EXPECT_EQ(states, c.states) << c.what;
    }

    // The right button's quick click, beside a held left one.
    mouse = CMouse();
    EXPECT_EQ(PressFrame(), CMouse::kPressed);
    Send(WM_RBUTTONDOWN);
    Send(WM_RBUTTONUP);
    mouse.ReadState();
    EXPECT_EQ(mouse.GetRBtn(), CMouse::kPressed);
    EXPECT_EQ(mouse.GetLBtn(), CMouse::kHeld);
    mouse.ReadState();
    EXPECT_EQ(mouse.GetRBtn(), CMouse::kReleased);

    // A flood of clicks within one frame waits bounded and ends up.
    mouse = CMouse();
    for (int i = 0; i < 100; ++i) {
        Send(WM_LBUTTONDOWN);
        Send(WM_LBUTTONUP);
    }
    int frames = 0;
    do {
        mouse.ReadState();
    } while (mouse.GetLBtn() != CMouse::kUp && ++frames < 100);
    EXPECT_LE(frames, 9);

    // A reset drops what waits.
    mouse = CMouse();
    Send(WM_LBUTTONDOWN);
    Send(WM_LBUTTONUP);
    mouse.ResetButtons();
    mouse.ReadState();
    EXPECT_EQ(mouse.GetLBtn(), CMouse::kUp);
}

TEST_F(MouseTest, DoubleClickWithinTimeAndWithoutMovement) {
    struct Case {
        const char* what;
        uint32_t gap;
        bool move;
        int32_t second;
    };
    const Case cases[] = {
        {"quick, still", 300, false, CMouse::kDoubleClick},
        {"quick, moved one pixel", 300, true, CMouse::kPressed},
        {"late", 600, false, CMouse::kPressed},
        {"at the limit", 500, false, CMouse::kPressed},
    };
    for (const auto& c : cases) {
        mouse = CMouse();
        mouse.ReadState();
        EXPECT_EQ(PressFrame(), CMouse::kPressed) << c.what;
        ReleaseFrame();
        clock.Advance(c.gap);
        if (c.move) {
            Move(1, 0);
            mouse.ReadState();
        }
        EXPECT_EQ(PressFrame(), c.second) << c.what;
        ReleaseFrame();
    }

    // A third quick press after a double-click is an ordinary press.
    mouse = CMouse();
    PressFrame();
    ReleaseFrame();
    clock.Advance(300);
    EXPECT_EQ(PressFrame(), CMouse::kDoubleClick);
    ReleaseFrame();
    clock.Advance(200);
    EXPECT_EQ(PressFrame(), CMouse::kPressed);
}

TEST_F(MouseTest, PositionMovementAndWheel) {
    Move(10, 20);
    Move(30, 40);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -240));
    mouse.ReadState();
    EXPECT_EQ(mouse.GetXPos(), 30);
    EXPECT_EQ(mouse.GetYPos(), 40);
    EXPECT_EQ(mouse.GetXDelta(), 30);
    EXPECT_EQ(mouse.GetYDelta(), 40);
    EXPECT_EQ(mouse.GetWheel(), -240) << "the last wheel message counts";
    mouse.ReadState();
    EXPECT_EQ(mouse.GetWheel(), 0);
    EXPECT_EQ(mouse.GetXDelta(), 0);

    Move(-5, -7);  // beyond the window's left and top edges while captured
    mouse.ReadState();
    EXPECT_EQ(mouse.GetXPos(), -5);
    EXPECT_EQ(mouse.GetYPos(), -7);

    mouse.SetXPos(CMouse::kParkedPosition);
    mouse.SetYPos(CMouse::kParkedPosition);
    mouse.ReadState();
    EXPECT_EQ(mouse.GetXPos(), -100);
    EXPECT_EQ(mouse.GetXDelta(), 0);
    mouse.CenterPosition(1024, 767);
    EXPECT_EQ(mouse.GetXPos(), 512);
    EXPECT_EQ(mouse.GetYPos(), 383);
}

TEST_F(MouseTest, InertWhileDeactivated) {
    EXPECT_EQ(PressFrame(), CMouse::kPressed);
    mouse.OnActivate(MAKEWPARAM(WA_INACTIVE, 0));
    EXPECT_FALSE(mouse.IsEnabled());
    EXPECT_EQ(mouse.GetLBtn(), CMouse::kUp);
    clock.Advance(50);
    mouse.ReadState();
    EXPECT_EQ(mouse.GetLBtn(), CMouse::kUp);

    // Messages while inactive re-enable it (the first one after resetting).
    Move(3, 4);
    EXPECT_TRUE(mouse.IsEnabled());
    mouse.ReadState();
    EXPECT_EQ(mouse.GetXPos(), 3);

    mouse.OnActivate(MAKEWPARAM(WA_INACTIVE, 0));
    Move(9, 9);  // enables again and takes the move
    mouse.OnActivate(MAKEWPARAM(WA_INACTIVE, 0));
    mouse.ReadState();
    EXPECT_EQ(mouse.GetXPos(), 3) << "nothing changes while inactive";
    mouse.OnActivate(MAKEWPARAM(WA_CLICKACTIVE, 0));
    mouse.ReadState();
    EXPECT_EQ(mouse.GetXPos(), 9);
}

// WM_ACTIVATE resets the buttons only when it changes the focus.
TEST_F(MouseTest, ActivationResetsTheButtonsOnlyWhenTheFocusChanges) {
    struct Case {
        const char* what;
        bool inactiveFirst;
        uint32_t state;
        bool enabled;
        int32_t button;  // the left button in the next frame
    };
    const Case cases[] = {
        {"deactivated", false, WA_INACTIVE, false, CMouse::kUp},
        {"activated while active", false, WA_ACTIVE, true, CMouse::kHeld},
        {"clicked active while active", false, WA_CLICKACTIVE, true, CMouse::kHeld},
        {"activated after deactivation", true, WA_ACTIVE, true, CMouse::kUp},
        {"clicked active after deactivation", true, WA_CLICKACTIVE, true, CMouse::kUp},
        {"another state", false, 3, true, CMouse::kHeld},
    };
    for (const Case& c : cases) {
        mouse = CMouse();
        EXPECT_EQ(PressFrame(), CMouse::kPressed);
        if (c.inactiveFirst) mouse.OnActivate(MAKEWPARAM(WA_INACTIVE, 0));
        mouse.OnActivate(MAKEWPARAM(c.state, 0));
        EXPECT_EQ(mouse.IsEnabled(), c.enabled) << c.what;
        mouse.ReadState();
        EXPECT_EQ(mouse.GetLBtn(), c.button) << c.what;
        ReleaseCapture();
    }
}

TEST(GlobalMouse, StartsAtRest) {
    EXPECT_TRUE(g_mouse.IsEnabled());
    EXPECT_EQ(g_mouse.GetLBtn(), CMouse::kUp);
}
