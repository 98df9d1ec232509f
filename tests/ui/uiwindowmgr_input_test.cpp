// Where input goes: hot-key classification, the keys that go to particular
// windows, hover by serial, drops, focus and the per-frame mouse pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <lua5.1/lua.hpp>

#include "base/luabridge.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "platform/messagebox.h"
#include "platform/winmsg.h"
#include "support/data_script.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// Collects what the windows receive, in order, across all windows of a test. Tests compare it as a
// whole, so an extra or misplaced event fails too.
std::vector<std::string> g_inputEvents;

class InputWindow : public UIWindow {
public:
    explicit InputWindow(std::string name, bool focusable = false, bool frame = false)
        : name_(std::move(name)), focusable_(focusable), frame_(frame) {
        // Gives each window an area to hit from the start, including those that are built without
        // a factory.
        Create(100, 100);
    }
    bool CanGetFocus() override { return focusable_; }
    bool IsFrameWnd() const override { return frame_; }
    void OnMouseEnter() override { g_inputEvents.push_back("enter " + name_); }
    void OnMouseLeave() override { g_inputEvents.push_back("leave " + name_); }
    void OnSetFocus() override { g_inputEvents.push_back("focus " + name_); }
    void OnKillFocus() override { g_inputEvents.push_back("unfocus " + name_); }
    void OnLBtnDown(int32_t x, int32_t y) override { Log("down", x, y); }
    void OnLBtnUp(int32_t x, int32_t y) override { Log("up", x, y); }
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO*) override { Log("drop", x, y); }
    // Swallows the message: UIWindow's handling is not called, so nothing travels on to a parent.
    // Of the four arguments the first two are logged, as in "msg w36 41 8 1".
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t, intptr_t) override {
        g_inputEvents.push_back("msg " + name_ + " " + std::to_string(message) + " " + std::to_string(wparam) + " " +
                                std::to_string(lparam));
        return 0;
    }

private:
    void Log(const char* what, int32_t x, int32_t y) {
        g_inputEvents.push_back(std::string(what) + " " + name_ + " " + std::to_string(x) + "," + std::to_string(y));
    }
    std::string name_;
    bool focusable_, frame_;
};

class InputRouting : public ::testing::Test {
protected:
    void SetUp() override {
        g_inputEvents.clear();
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
    }
    // The windows are deleted while this manager is still the global instance, and the factories
    // registered by Open() are then cleared by id.
    void TearDown() override {
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
        for (int32_t id : ids_) UIWindowMgr::RegisterWindow(id, nullptr);
    }
    // A top-level window made by id at (x, y).
    InputWindow* Open(int32_t id, int32_t x, int32_t y, bool frame = false) {
        ids_.push_back(id);
        // The lambda keeps copies of `id` and `frame`, because the registration lasts beyond this
        // call.
        UIWindowMgr::RegisterWindow(id, [id, frame] {
            return std::make_unique<InputWindow>("w" + std::to_string(id), false, frame);
        });
        auto* window = static_cast<InputWindow*>(windows_.MakeWindow(id));
        window->Move(x, y);
        return window;
    }
    // Hands over the log and leaves it empty, so each comparison covers just the steps since the
    // last call.
    std::vector<std::string> Take() {
        std::vector<std::string> events;
        events.swap(g_inputEvents);
        return events;
    }

    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
    std::vector<int32_t> ids_;
};

using Events = std::vector<std::string>;

TEST_F(InputRouting, CaptureHotKeyClassifiesKeysAndModifiers) {
    using namespace platform;
    struct Case {
        std::initializer_list<int32_t> held;
        uint32_t key;
        // Laid out like the data of a key-down message: the scan code in bits 16 to 23 and, in bit
        // 30, whether the key was already down. 0x001E0001 is a first press of scan code 0x1E;
        // 0x401E0001 is a repeat of it.
        LPARAM data;
        // In the rows below, 4 goes with a key or combination that is taken. Escape answers 0, a
        // lone Control 2, and Shift+Tab and Tab+Alt 3. The captured key and modifier are stored in
        // each of these cases as well. Shift and Control give the same pair whichever is pressed
        // first: Shift as the key, Control as the modifier.
        int32_t result, capturedKey, capturedModifier;
    };
    const Case cases[] = {
        {{}, 0xE5, 0x001E0001, 4, 'A', 0},           // the letter at the scan code
        {{}, 0xE5, 0x401E0001, 4, 0xE5, 0},          // a repeated press keeps the composing key
        {{}, 0xE5, 0x00330001, 4, 0xBC, 0},
        {{}, VK_CONTROL, 0x001D0001, 2, VK_CONTROL, 0},
        {{}, VK_ESCAPE, 0x00010001, 0, VK_ESCAPE, 0},
        {{VK_SHIFT}, VK_TAB, 0x000F0001, 3, VK_TAB, VK_SHIFT},
        {{VK_CONTROL}, VK_TAB, 0x000F0001, 4, VK_TAB, VK_CONTROL},
        {{VK_CONTROL}, VK_MENU, 0x00380001, 4, VK_CONTROL, VK_MENU},
        {{VK_CONTROL}, VK_SHIFT, 0x002A0001, 4, VK_SHIFT, VK_CONTROL},
        {{VK_SHIFT}, VK_CONTROL, 0x001D0001, 4, VK_SHIFT, VK_CONTROL},
        {{VK_TAB}, VK_MENU, 0x00380001, 3, VK_MENU, VK_TAB},
        {{VK_MENU}, 'Q', 0x00100001, 4, 'Q', VK_MENU},
    };
    for (const Case& c : cases) {
        // Holds the row's keys down until the end of this round, so they don't leak into the next
        // row.
        ScopedHeldKeys held(c.held);
        EXPECT_EQ(windows_.CaptureHotKey(c.key, c.data), c.result) << c.key;
        EXPECT_EQ(windows_.GetCapturedKey(), c.capturedKey) << c.key;
        EXPECT_EQ(windows_.GetCapturedModifier(), c.capturedModifier) << c.key;
    }
    // With a modal window over the hot-key window nothing is captured. The
    // hot-key window takes its place from the scripts.
    const bool created = CClientData::CreateInstance();
    // The script must be in place before window 156 is opened, since opening it asks the script
    // for its place.
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), "function GetWindowInfo(id) return 100, 40, 0, 0 end"), "");
    ASSERT_NE(Open(156, 0, 0), nullptr);
    InputWindow modal("modal");
    windows_.m_modalWindow = &modal;
    EXPECT_EQ(windows_.CaptureHotKey('B', 0x00300001), 1);
    // 'Q' is left from the last row of the table: a refused capture answers 1 and keeps the
    // earlier key.
    EXPECT_EQ(windows_.GetCapturedKey(), 'Q');
    windows_.m_modalWindow = nullptr;
    // The script is detached first, because the client data may be shared and live on after this
    // test.
    InstanceCClientData()->SetLuaBridge(nullptr);
    if (created) CClientData::DestroyInstance();
    // 0x7B is the virtual key of F12.
    EXPECT_TRUE(UIWindowMgr::IsReservedHotKey(0x7B));
    EXPECT_FALSE(UIWindowMgr::IsReservedHotKey('Q'));
}

TEST_F(InputRouting, EnterGoesToTheNpcDialogBeforeTheFocus) {
    InputWindow* inventory = Open(8, 0, 0);
    auto field = std::make_unique<InputWindow>("field", true);
    InputWindow* fieldRaw = field.get();
    inventory->AddChild(std::move(field));
    windows_.SetFocus(fieldRaw);
    Open(16, 0, 0);
    Take();
    EXPECT_TRUE(windows_.OnEnterKey());
    // The field still has the focus, yet the dialog alone gets the message.
    EXPECT_EQ(Take(), (Events{"msg w16 0 0 0"}));
    windows_.DeleteWindow(16);
    // Flushes the deferred deletion, so the dialog is really gone before the key is sent again.
    windows_.ProcessPostDeletes();
    EXPECT_TRUE(windows_.OnEnterKey());
    EXPECT_EQ(Take(), (Events{"msg field 0 0 0"}));
    ReplayPlaybackFlag = true;
    // During playback the key is refused and nothing is sent, although the field still has the
    // focus.
    EXPECT_FALSE(windows_.OnEnterKey());
    ReplayPlaybackFlag = false;
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputRouting, ArrowKeysGoToTheirWindowsOrEveryFrame) {
    Open(8, 0, 0, true);
    Open(11, 0, 0, false);
    // Drops whatever the windows logged while they were being opened.
    Take();
    windows_.OnLeftKey();
    windows_.OnDownKey();
    // With neither special window open, the arrows go to the frame window 8 and pass over 11,
    // which is not a frame. Left is sent as message 20 and Down as 19.
    EXPECT_EQ(Take(), (Events{"msg w8 20 0 0", "msg w8 19 0 0"}));
    Open(106, 0, 0);
    Open(39, 0, 0);
    Take();
    windows_.OnLeftKey();
    windows_.OnDownKey();
    // Window 106 takes Left and 39 takes Down. The frame window 8 is still open but no longer gets
    // either.
    EXPECT_EQ(Take(), (Events{"msg w106 20 0 0", "msg w39 19 0 0"}));
}

TEST_F(InputRouting, ShortcutKeysUseTheBarByScanCode) {
    const bool created = CClientData::CreateInstance();
    CClientData& data = *InstanceCClientData();
    data.m_shortcutKeyMode = 1;
    Open(36, 0, 0);
    Take();
    // The key is 'Q' each time, so the scan code alone decides. In the messages the second number
    // is the slot and the third the row: 0x10 gives slot 0 of row 1, 0x18 gives slot 8 of that
    // row, 0x1E slot 0 of row 2 and 0x34 slot 8 of row 0. 0x19 is one past the first range and
    // sends nothing.
    for (int32_t scan : {0x10, 0x18, 0x1E, 0x34, 0x19}) windows_.OnShortcutScanKey('Q', (scan << 16) | 1);
    // Bit 30 is set, which marks the key as already down.
    EXPECT_FALSE(windows_.OnShortcutScanKey('Q', 0x40100001));  // repeated: nothing
    data.m_shortcutKeyPaused = 1;
    // The scan code that worked above must send nothing while the shortcuts are paused.
    windows_.OnShortcutScanKey('Q', 0x00100001);
    EXPECT_EQ(Take(), (Events{"msg w36 41 0 1", "msg w36 41 8 1", "msg w36 41 0 2", "msg w36 41 8 0"}));
    data.m_shortcutKeyPaused = 0;
    data.m_shortcutKeyMode = 0;
    if (created) CClientData::DestroyInstance();
}

TEST_F(InputRouting, HoverEntersAndLeavesOnceAndNeverCallsADestroyedWindow) {
    Open(8, 0, 0);
    Open(10, 50, 50);  // on top where they overlap
    Take();
    EXPECT_EQ(windows_.GetWindowAt(60, 60), windows_.GetWindow(10));
    // A second point in the same window adds no event.
    EXPECT_EQ(windows_.GetWindowAt(61, 61), windows_.GetWindow(10));
    EXPECT_EQ(windows_.GetWindowAt(10, 10), windows_.GetWindow(8));
    // When the hover moves from 10 to 8, the new window is entered before the old one is left.
    EXPECT_EQ(Take(), (Events{"enter w10", "enter w8", "leave w10"}));
    windows_.DeleteWindow(8);
    windows_.ProcessPostDeletes();
    // Window 8 was hovered when it was destroyed. Moving off it must not send a leave, since there
    // is no window left to receive it.
    EXPECT_EQ(windows_.GetWindowAt(500, 500), nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputRouting, FocusComesBackToAShownFieldAndIsForgottenWithItsWindow) {
    InputWindow* hidden = Open(8, 0, 0);
    // A field in a hidden window must be passed over, even though it can take the focus.
    hidden->SetShow(0);
    auto hiddenField = std::make_unique<InputWindow>("hidden", true);
    hiddenField->Move(5, 5);
    hidden->AddChild(std::move(hiddenField));
    InputWindow* dialog = Open(10, 0, 0);
    auto parked = std::make_unique<InputWindow>("parked", true);
    // This field's window is shown, but the field itself lies far off to the left, so it must be
    // passed over as well.
    parked->Move(-1000, 5);
    dialog->AddChild(std::move(parked));
    auto field = std::make_unique<InputWindow>("field", true);
    field->Move(10, 20);
    InputWindow* fieldRaw = field.get();
    dialog->AddChild(std::move(field));
    Take();  // the layout records the windows took
    windows_.RestoreFocus();
    EXPECT_EQ(windows_.GetFocus(), fieldRaw);
    EXPECT_EQ(Take(), (Events{"focus field"}));
    windows_.DeleteWindow(10);
    windows_.ProcessPostDeletes();
    // The focused field went down with its parent window, and the focus must not go on pointing at
    // it.
    EXPECT_EQ(windows_.GetFocus(), nullptr);
}

TEST_F(InputRouting, DropHandsWindowCoordinatesToTheWindowUnderThePoint) {
    InputWindow* inventory = Open(8, 100, 200);
    auto slot = std::make_unique<InputWindow>("slot");
    slot->Move(10, 10);
    inventory->AddChild(std::move(slot));
    Take();
    // The slot's screen place is (110, 210), so the point arrives as (5, 5). The hover is updated
    // first, which is why the slot is entered before the drop. The null drag data is fine here
    // because InputWindow's handler doesn't read it.
    EXPECT_TRUE(windows_.DropAt(115, 215, nullptr));
    EXPECT_EQ(Take(), (Events{"enter slot", "drop slot 5,5"}));
    // No window lies at this point, so the drop fails, but the hover is still updated and the slot
    // is left.
    EXPECT_FALSE(windows_.DropAt(900, 900, nullptr));
    EXPECT_EQ(Take(), (Events{"leave slot"}));
}

TEST_F(InputRouting, MousePassPressesCapturesAndReleases) {
    // A window takes the mouse only by asking for it; the manager neither
    // captures nor focuses a pressed window.
    struct Grabber : InputWindow {
        Grabber() : InputWindow("grab", true) {}
        void OnLBtnDown(int32_t x, int32_t y) override {
            InputWindow::OnLBtnDown(x, y);
            if (grab) InstanceUIWindowMgr()->SetCapture(this);
        }
        void OnLBtnUp(int32_t x, int32_t y) override {
            InputWindow::OnLBtnUp(x, y);
            // Records whether the capture is still in place while the handler runs, that is,
            // whether the manager had let it go before delivering the release.
            g_inputEvents.push_back(InstanceUIWindowMgr()->GetCapture() == this ? "still held" : "free");
            InstanceUIWindowMgr()->ReleaseCapture();
        }
        bool grab = false;
    };
    Open(8, 0, 0);
    auto owned = std::make_unique<Grabber>();
    Grabber* top = owned.get();
    // Added after window 8, so it lies above it where the two overlap.
    windows_.AddWindow(std::move(owned));
    top->Move(50, 50);
    platform::ScopedFakeClock clock{100000};
    CMouse mouse;
    auto pass = [&](uint32_t message, int32_t x, int32_t y) {
        // Each pass moves the mouse first, so a button message meets the new position. For a plain
        // move there is no second message to send.
        mouse.OnWindowMessage(nullptr, platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(x, y));
        if (message != platform::WM_MOUSEMOVE) mouse.OnWindowMessage(nullptr, message, 0, platform::MAKELPARAM(x, y));
        mouse.ReadState();
        windows_.ProcessInput(mouse);
    };
    pass(platform::WM_MOUSEMOVE, 60, 70);
    Take();
    pass(platform::WM_LBUTTONDOWN, 60, 70);
    EXPECT_EQ(windows_.GetCapture(), nullptr);
    EXPECT_EQ(windows_.GetFocus(), nullptr);  // focusable, yet not focused by the press
    pass(platform::WM_LBUTTONUP, 10, 10);
    Events events = Take();
    // The point less the window's place gives (60 - 50, 70 - 50) = (10, 20). Only the first and
    // last events are compared, because cursor and hover events may lie between them.
    EXPECT_EQ(events.front(), "down grab 10,20");
    EXPECT_EQ(events.back(), "up w8 10,10");  // the release goes to the window under the mouse

    top->grab = true;
    // Brings the mouse back over the window before the second round, so that the resulting hover
    // events are dropped with the rest.
    pass(platform::WM_MOUSEMOVE, 60, 70);
    Take();
    pass(platform::WM_LBUTTONDOWN, 60, 70);
    EXPECT_EQ(windows_.GetCapture(), top);
    pass(platform::WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(windows_.GetCapture(), nullptr);
    events = Take();
    EXPECT_EQ(events.front(), "down grab 10,20");
    // The window that holds the mouse gets the release and lets it go itself.
    EXPECT_EQ(events[events.size() - 2], "up grab -40,-40");
    EXPECT_EQ(events.back(), "still held");
}


TEST_F(InputRouting, HotKeyBehaviourComesFromTheScript) {
    platform::RecordingMessageBoxes boxes;
    const bool created = CClientData::CreateInstance();
    CClientData& data = *InstanceCClientData();
    EXPECT_EQ(windows_.GetHotKeyBehavior(), -1);  // no script state
    // The script answers in several ways so that each can be checked: a number is taken as it is,
    // while a string for 'W' (87) and an error for 'E' (69) must both end as -1. 'Q' (81) needs
    // the modifier 18, which is Alt. The key list holds A, Q, R and R at entries 0 to 3.
    ASSERT_EQ(testsupport::InstallDataScript(data, R"(
        function GetBehaviorOfHotKey(user, key, modifier)
            if key == 81 and modifier == 18 then return 107 end
            if key == 90 then return user == 2 and 150 or -1 end
            if key == 87 then return "none" end
            if key == 69 then error("broken") end
            return -1
        end
        function GetOriginalHotKeyListSize(page) return 4 end
        local keys = {[0] = 65, 81, 82, 82}
        function GetHotKey(page, index) return keys[index], 0, "", "" end)"), "");
    data.m_shortcutSlots[3].id = 501;  // entries 2 and 3 are Shift+R; only slot 3 holds something
    struct Case {
        std::initializer_list<int32_t> held;
        uint32_t key;
        int32_t behaviour;
    };
    // Shift+Q matches entry 1, whose slot is empty, so it gives -1. Shift+R matches entries 2 and
    // 3; slot 2 is empty and slot 3 is in use, so the answer is 3.
    const Case cases[] = {
        {{platform::VK_MENU}, 'Q', 107}, {{}, 'Q', -1}, {{}, 'W', -1}, {{}, 'E', -1},
        {{platform::VK_SHIFT}, 'Q', -1},  // its slot is empty
        {{platform::VK_SHIFT}, 'R', 3},   // the first entry of the key whose slot is in use
        {{}, 'R', -1},                    // the list answers Shift only
        {{}, 'Z', 150},                   // asked with the key table in use
    };
    // This value reaches the script as `user`. With 2 the script answers 150 for 'Z'; with another
    // value it would answer -1.
    data.SetUserValue(10, 2);
    for (const Case& c : cases) {
        platform::ScopedHeldKeys held(c.held);
        // GetHotKeyBehavior() works on the key and modifier stored by this call, so the capture
        // has to come first and while the keys are still held.
        windows_.CaptureHotKey(c.key, 0x00100001);
        EXPECT_EQ(windows_.GetHotKeyBehavior(), c.behaviour) << c.key;
    }
    // Not while the chat line takes the typing.
    windows_.m_chatInputOpen = 1;
    {
        platform::ScopedHeldKeys held({platform::VK_SHIFT});
        windows_.CaptureHotKey('R', 0x00130001);
        EXPECT_EQ(windows_.GetHotKeyBehavior(), -1);
    }
    windows_.m_chatInputOpen = 0;
    // The client data may outlive this test, so the slot, the user value and the script are all
    // put back to their empty state.
    data.m_shortcutSlots[3].id = 0;
    data.SetUserValue(10, 0);
    data.SetLuaBridge(nullptr);
    if (created) CClientData::DestroyInstance();
}

}  // namespace
