// The modal loop: whole frames of a mode run inside the opener until the box
// answers, through the real window manager, mouse pass and message box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/mouse.h"
#include "platform/clock.h"
#include "platform/winmsg.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiframewnd.h"
#include "ui/windows/uimessagebox.h"

namespace {

// A mode whose frame runs the window manager's input and process passes and
// then a script step.
class ScriptedFrameMode : public CMode {
public:
    // Called after the frame's input and process passes, with the number of the frame, counted
    // from 0. Input posted here is therefore handled in the next frame. It may be left empty.
    std::function<void(int32_t frame)> script;
    CMouse mouse;
    // Also serves as the limit for runaway loops, so tests that run several loops set it back to 0
    // before each one.
    int32_t frames = 0;
    void OnUpdate() override {
        // The posted mouse messages must be read into the state before the manager's input pass
        // looks at it.
        mouse.ReadState();
        UIWindowMgr* windows = InstanceUIWindowMgr();
        windows->ProcessInput(mouse);
        windows->OnProcess();
        if (script) script(frames);
        ++frames;
        // A runaway loop fails the test instead of hanging it.
        if (frames > 200) QuitRequested = 1;
    }
    // Posts only the move and the press. The release is a call of its own, so that a frame can
    // pass between the two and the button sees them as separate states.
    void Click(int32_t x, int32_t y) {
        platform::Sleep(1000);  // never a double-click of the last case's press
        mouse.OnWindowMessage(nullptr, platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(x, y));
        mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(x, y));
        // Remembered so that Release lifts the button at the very point where it was pressed.
        pendingUpAt = {x, y};
    }
    void Release() {
        mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(pendingUpAt.first,
                                                                                        pendingUpAt.second));
    }
    std::pair<int32_t, int32_t> pendingUpAt;
};

class FieldWindow : public UIWindow {
public:
    explicit FieldWindow(bool focusable) : focusable_(focusable) {
        Create(50, 20);
        Move(5, 5);
    }
    // Decides whether the manager may choose this window for the focus; a window that refuses can
    // still hold a child that accepts.
    bool CanGetFocus() override { return focusable_; }

private:
    bool focusable_;
};

// The members are public because the case table's callbacks reach them through a plain ModalLoop
// reference.
class ModalLoop : public ::testing::Test {
public:
    void SetUp() override {
        // This flag is global and ends a modal loop, so a value left by another test would stop
        // the first loop here.
        QuitRequested = 0;
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        CModeMgr::CreateInstance();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    }
    void TearDown() override {
        QuitRequested = 0;
        // The mode manager points to mode_, a member of the fixture, so it goes first.
        CModeMgr::DestroyInstance();
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
    }
    // The screen point inside the box's button of a control id.
    std::pair<int32_t, int32_t> ButtonPoint(int32_t id) {
        UIWindow* box = windows_.GetCurrentMessageBox();
        for (const auto& child : box->Children())
            if (static_cast<int32_t>(child->GetId()) == id) {
                int32_t x = 0, y = 0;
                // The child's position is turned into screen coordinates because mouse messages
                // carry those; the 2 pixels added move the point off the button's corner.
                child->GetScreenPos(x, y);
                return {x + 2, y + 2};
            }
        // Records a failure without stopping, so the function still has to return some point.
        ADD_FAILURE() << "no button " << id;
        return {0, 0};
    }
    // Kind 2 shows the buttons 171 and 172. The following 1 makes Enter choose 171, and the zero
    // further on means no countdown.
    int32_t YesNo(const std::string& text = "Leave?") {
        return windows_.ShowModalMessageBox(text, 2, 1, 0, 0, "Message", 280, 120, 0);
    }
    int32_t WindowCount() const { return windows_.GetWindowIds(nullptr); }

    // Declared before the windows, so the fake time is in place when they are constructed and
    // lasts until after they are destroyed.
    platform::ScopedFakeClock clock_{5000};
    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
    ScriptedFrameMode mode_;
};

TEST_F(ModalLoop, ButtonsKeysAndTheCountdownEndTheLoop) {
    struct Case {
        const char* name;
        // Selects the buttons: kind 0 answers with 168 and kind 2 with 171 or 172, while the kind
        // 1 box answers 171 when its countdown ends.
        int32_t kind;
        uint32_t autoCloseMs;
        std::function<void(ModalLoop&, ScriptedFrameMode&, int32_t)> act;
        int32_t result;
    };
    // The press is posted after frame 0's input pass and handled in frame 1. The release is posted
    // at the end of frame 1 and handled in frame 2, which completes the click.
    auto click = [](int32_t id) {
        return [id](ModalLoop& test, ScriptedFrameMode& mode, int32_t frame) {
            if (frame == 0) {
                auto [x, y] = test.ButtonPoint(id);
                mode.Click(x, y);
            }
            if (frame == 1) mode.Release();
        };
    };
    // In the last row each frame sleeps 400 ms: six sleeps make 2400, still short of 2500, and the
    // seventh makes 2800, so the box then answers without any input.
    const Case cases[] = {
        {"yes", 2, 0, click(171), 171},
        {"no", 2, 0, click(172), 172},
        {"ok of an information box", 0, 0, click(168), 168},
        {"escape", 2, 0,
         [](ModalLoop& t, ScriptedFrameMode&, int32_t f) {
             if (f == 2) t.windows_.OnKeyDown(platform::VK_ESCAPE, 0x00010001, 1);
         },
         172},
        {"enter presses the default", 2, 0,
         [](ModalLoop& t, ScriptedFrameMode&, int32_t f) {
             if (f == 1) t.windows_.OnKeyDown(platform::VK_RETURN, 0x001C0001, 1);
         },
         171},
        {"countdown runs out", 1, 2500,
         [](ModalLoop&, ScriptedFrameMode&, int32_t) { platform::Sleep(400); }, 171},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callbacks act on frame numbers such as 0 and 1, so each case has to start counting
        // afresh.
        mode_.frames = 0;
        mode_.script = [&](int32_t frame) { c.act(*this, mode_, frame); };
        const int32_t result = windows_.ShowModalMessageBox("Go on? %d", c.kind, 1, 0, c.autoCloseMs, "Message",
                                                            280, 120, 0);
        EXPECT_EQ(result, c.result);
        // The modal pointer must be null when the call returns, or the manager would go on
        // refusing to close windows.
        EXPECT_EQ(windows_.m_modalWindow, nullptr);
        // The box is queued and goes at the next pass.
        EXPECT_EQ(WindowCount(), 1);
        windows_.ProcessPostDeletes();
        EXPECT_EQ(WindowCount(), 0);
    }
}

TEST_F(ModalLoop, CountdownShowsTheRemainingSeconds) {
    std::vector<std::string> shown;
    mode_.script = [&](int32_t) {
        // The script runs after the process pass of the same frame, so it records the text that
        // pass has just produced. That is why the frame that gives the answer also adds an entry.
        shown.push_back(static_cast<UIMessageBox*>(windows_.GetCurrentMessageBox())->GetShownText());
        platform::Sleep(500);
    };
    EXPECT_EQ(windows_.ShowModalMessageBox("Closing in %d s", 1, 0, 0, 1500, "Message", 280, 120, 0), 171);
    // 1500 ms count as two started seconds; the frame past the end answers.
    EXPECT_EQ(shown, (std::vector<std::string>{"Closing in 2 s", "Closing in 1 s", "Closing in 1 s",
                                               "Closing in 0 s", "Closing in 0 s"}));
}

TEST_F(ModalLoop, AYesNoBoxWithoutTheDefaultFlagAnswersEnterWithNo) {
    mode_.script = [&](int32_t frame) {
        if (frame == 1) windows_.OnKeyDown(platform::VK_RETURN, 0x001C0001, 1);
    };
    // The third argument is 0 here. The same box with 1 answers Enter with 171, as the table of
    // cases above shows.
    EXPECT_EQ(windows_.ShowModalMessageBox("Go on?", 2, 0, 0, 0, "Message", 280, 120, 0), 172);
    windows_.ProcessPostDeletes();
}

TEST_F(ModalLoop, TheFirstTextWrapsAtAWidthOf280Over7Point5AndEveryCountdownStepAt38) {
    std::vector<std::vector<std::string>> shown;
    mode_.script = [&](int32_t) {
        shown.push_back(static_cast<UIMessageBox*>(windows_.GetCurrentMessageBox())->GetLines());
        platform::Sleep(1000);
    };
    // 76 letters and the remaining seconds.
    EXPECT_EQ(windows_.ShowModalMessageBox(std::string(76, 'a') + "%d", 1, 0, 0, 2000, "Message", 280, 120, 0), 171);
    // Both entries are indexed below, so the test must stop here if the loop ended too early.
    ASSERT_GE(shown.size(), 2u);
    const auto lengths = [](const std::vector<std::string>& lines) {
        std::vector<size_t> sizes;
        for (const std::string& line : lines) sizes.push_back(line.size());
        return sizes;
    };
    // The text has 77 characters, 76 letters and one digit. 280 / 7.5 is 37.3, cut to 37, so the
    // lines hold 37, 37 and 3.
    EXPECT_EQ(lengths(shown[0]), (std::vector<size_t>{37, 37, 3}));
    // The digit changes from 2 to 1 and the length stays 77, but wrapping at 38 leaves 38, 38 and
    // 1.
    EXPECT_EQ(lengths(shown[1]), (std::vector<size_t>{38, 38, 1}));
}

TEST_F(ModalLoop, ReplacingTheTextIgnoresTheKeepTextFlag) {
    mode_.script = [&](int32_t frame) {
        if (frame != 0) return;
        auto* box = static_cast<UIMessageBox*>(windows_.GetCurrentMessageBox());
        box->SendMsg(nullptr, UIMessageBox::MSG_SET_KEEP_TEXT, 1);
        // Reads the flag back first, so the replacement below is known to happen while it is set.
        EXPECT_EQ(box->SendMsg(nullptr, UIMessageBox::MSG_IS_KEEP_TEXT), 1);
        box->SendMsg(nullptr, UIMessageBox::MSG_SET_TEXT, reinterpret_cast<intptr_t>("Replaced"));
        EXPECT_EQ(box->GetLines(), std::vector<std::string>{"Replaced"});
        // Ends the loop from the script without a button; the value given here is what the opening
        // call returns.
        windows_.SetModalResult(168);
    };
    EXPECT_EQ(windows_.ShowModalMessageBox("First", 0, 1, 0, 0, "Message", 280, 120, 0), 168);
    windows_.ProcessPostDeletes();
}

TEST_F(ModalLoop, QuittingEndsTheLoopWithoutQueueingTheBox) {
    mode_.script = [](int32_t frame) {
        if (frame == 1) QuitRequested = 1;
    };
    // No button was pressed, yet the caller gets 168, so that value alone does not prove that OK
    // was chosen.
    EXPECT_EQ(YesNo(), 168);
    EXPECT_EQ(windows_.m_modalWindow, nullptr);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(WindowCount(), 1);  // the box stays until the program ends
}

TEST_F(ModalLoop, ASecondRequestIsRefusedAndMayAppendItsText) {
    // This is the last argument of the first box: with 0 the refused request still changes the
    // shown text, with 1 the text stays as it was.
    for (const uint8_t lock : {0, 1}) {
        SCOPED_TRACE(int(lock));
        std::vector<int32_t> nested;
        std::vector<std::string> lines;
        mode_.frames = 0;
        mode_.script = [&](int32_t frame) {
            // The nested requests are made from inside the first box's loop. They must return at
            // once: a second loop would run this same script again.
            if (frame != 0) return;
            // The fourth argument is 1 here and asks for the text to be passed on to the box
            // already open. The answer is 169 whether or not that happens.
            nested.push_back(windows_.ShowModalMessageBox("Second text", 0, 1, 1, 0, "Message", 280, 120, 0));
            nested.push_back(windows_.ShowModalEmailAddressBox());
            // The lines are copied while the box is still open, since the checks run after the
            // loop has ended.
            lines = static_cast<UIMessageBox*>(windows_.GetCurrentMessageBox())->GetLines();
            windows_.SetModalResult(171);
        };
        EXPECT_EQ(windows_.ShowModalMessageBox("First text", 2, 1, 0, 0, "Message", 280, 120, lock), 171);
        EXPECT_EQ(nested, (std::vector<int32_t>{169, 169}));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], lock ? "First text" : "Second text");
        windows_.ProcessPostDeletes();
    }
}

TEST_F(ModalLoop, OnlyTheModalBoxTakesTheMouseAndDeletionsWait) {
    auto below = std::make_unique<UIFrameWnd>();
    // Large enough to cover the whole screen, so the click at (5, 5) would land on it if the modal
    // box did not keep the mouse to itself.
    below->Create(1024, 768);
    UIWindow* belowRaw = below.get();
    windows_.AddWindow(std::move(below));
    auto doomed = std::make_unique<UIFrameWnd>();
    doomed->Create(10, 10);
    UIWindow* doomedRaw = doomed.get();
    windows_.AddWindow(std::move(doomed));
    mode_.script = [&](int32_t frame) {
        if (frame == 0) {
            mode_.Click(5, 5);  // on the window under the box
            windows_.PostDelete(doomedRaw);
        }
        if (frame == 1) {
            mode_.Release();
            // The press posted in frame 0 has been through this frame's input pass; a null capture
            // shows that the window underneath did not take it.
            EXPECT_EQ(windows_.GetCapture(), nullptr);
            // The three are the large window, the one queued for deletion and the message box.
            // Pending deletions are held back while the loop runs, although frames go by.
            EXPECT_EQ(WindowCount(), 3);  // queued, not yet destroyed
        }
        if (frame == 2) windows_.SetModalResult(172);
    };
    EXPECT_EQ(YesNo(), 172);
    EXPECT_EQ(windows_.GetCapture(), nullptr);
    windows_.ProcessPostDeletes();
    // One pass removes both the queued window and the answered box, leaving the large window.
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 1);
    EXPECT_EQ(windows_.GetActiveWindow() == belowRaw, false);
}

TEST_F(ModalLoop, DestroyAllSparesTheDialogThatStartedTheLoopUntilTheNextFrame) {
    // A dialog that tells when it goes.
    struct Dialog : UIFrameWnd {
        explicit Dialog(bool* gone) : gone_(gone) {}
        // The flag lives in the test body, so it can still be read after the dialog is gone.
        ~Dialog() override { *gone_ = true; }
        bool* gone_;
    };
    bool gone = false;
    auto dialog = std::make_unique<Dialog>(&gone);
    dialog->Create(200, 100);
    auto button = std::make_unique<UIWindow>();
    button->Create(20, 10);
    UIWindow* buttonRaw = button.get();
    dialog->AddChild(std::move(button));
    UIFrameWnd* dialogRaw = dialog.get();
    windows_.AddWindow(std::move(dialog));
    auto other = std::make_unique<UIFrameWnd>();
    other->Create(10, 10);
    windows_.AddWindow(std::move(other));
    // The capture is on the child, yet it is the whole dialog that has to survive: freeing it
    // would free the button along with it.
    windows_.SetCapture(buttonRaw);  // the dialog's button is being clicked
    mode_.script = [&](int32_t frame) {
        if (frame == 1) windows_.DeleteAllWindows();
    };
    // Deleting all windows also ends the loop, and the caller gets 172 as if the box had been
    // declined.
    EXPECT_EQ(YesNo(), 172);
    // Out of the list (nothing draws or clicks it), yet still whole: its
    // button's code is still running.
    EXPECT_EQ(WindowCount(), 0);
    ASSERT_FALSE(gone);
    EXPECT_EQ(dialogRaw->Children().size(), 1u);
    // An ordinary deletion pass must not free the dialog; it goes only after CloseWindowAfterModal
    // has been called as well.
    windows_.ProcessPostDeletes();
    EXPECT_FALSE(gone);
    windows_.CloseWindowAfterModal();
    windows_.ProcessPostDeletes();
    EXPECT_TRUE(gone);
}

TEST_F(ModalLoop, FocusGoesToTheFirstFieldOfTheLowestShownWindow) {
    // The outer window refuses the focus itself, so the search has to go down to its child.
    auto lower = std::make_unique<FieldWindow>(false);
    auto lowerField = std::make_unique<FieldWindow>(true);
    UIWindow* lowerFieldRaw = lowerField.get();
    lower->AddChild(std::move(lowerField));
    windows_.AddWindow(std::move(lower));
    auto upper = std::make_unique<FieldWindow>(false);
    auto upperField = std::make_unique<FieldWindow>(true);
    UIWindow* upperFieldRaw = upperField.get();
    upper->AddChild(std::move(upperField));
    windows_.AddWindow(std::move(upper));
    // The upper field has the focus before the box opens, so the final check can tell a fresh
    // search from a return to the old field.
    windows_.SetFocus(upperFieldRaw);
    mode_.script = [&](int32_t frame) {
        // While the box is open no window holds the focus, so typed keys cannot reach a field
        // below it.
        EXPECT_EQ(windows_.GetFocus(), nullptr);
        if (frame == 0) windows_.SetModalResult(171);
    };
    EXPECT_EQ(YesNo(), 171);
    // The lower field gets the focus, not the upper one that had it before: the previous focus is
    // not restored.
    EXPECT_EQ(windows_.GetFocus(), lowerFieldRaw);
}

TEST_F(ModalLoop, EmailAddressBoxIsCentredAndAnswersWithItsControl) {
    mode_.script = [&](int32_t frame) {
        UIWindow* entry = windows_.m_modalWindow;
        // A failed assertion leaves only the script, not the test; the loop would then go on until
        // the frame limit ends it.
        ASSERT_NE(entry, nullptr);
        // The expected corner is (377, 324): half of 1024 - 640 is 192, plus 185, and half of 768
        // - 480 is 144, plus 180.
        EXPECT_EQ(entry->GetX(), (1024 - 640) / 2 + 185);
        EXPECT_EQ(entry->GetY(), (768 - 480) / 2 + 180);
        EXPECT_EQ(entry->GetWidth(), 280);
        // Enter is sent in the first frame and gives 168, the same value an information box
        // returns for OK.
        if (frame == 0) windows_.OnKeyDown(platform::VK_RETURN, 0x001C0001, 1);
    };
    EXPECT_EQ(windows_.ShowModalEmailAddressBox(), 168);
}

TEST(ModalLoopWithoutMode, NoModeMeansNoAnswer) {
    QuitRequested = 0;
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    // The mode manager exists but no mode is set, so there is no frame to run and the call must
    // return 168 instead of waiting for an answer.
    CModeMgr::CreateInstance();
    EXPECT_EQ(windows.ShowModalMessageBox("x", 0, 1, 0, 0, "t", 280, 120, 0), 168);
    CModeMgr::DestroyInstance();
    windows.DeleteAllWindows();
    UIWindowMgr::ReplaceInstance(previous);
}

}  // namespace
