// The manager's frame pass: what the mouse pass answers and delivers, the
// deferred deletions, and the delete-all that keeps the chat.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/roulette/roulettemgr.h"
#include "gamemode/cooltimermgr.h"
#include "platform/clock.h"
#include "platform/winmsg.h"
#include "support/recording_renderer.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

// Shared by all the windows of these tests and written even by their destructors, which is why it
// lives outside the windows and the fixture. Take() empties it between steps.
std::vector<std::string> g_frameEvents;

class PassWindow : public UIWindow {
public:
    explicit PassWindow(std::string name, bool passThrough = false) : name_(std::move(name)), pass_(passThrough) {}
    // This body runs before the base class destroys the children it owns, so a parent is logged
    // ahead of its children.
    ~PassWindow() override { g_frameEvents.push_back("destroyed " + name_); }
    bool IsPassThrough() override { return pass_; }
    bool CanGetFocus() override { return focusable; }
    void OnLBtnDown(int32_t x, int32_t y) override { Log("down", x, y); }
    void OnLBtnDblClk(int32_t x, int32_t y) override { Log("dbl", x, y); }
    void OnMouseMove(int32_t x, int32_t y) override { Log("move", x, y); }
    void OnSetCursor(int32_t x, int32_t y) override { Log("cursor", x, y); }
    bool focusable = false;

private:
    // Writes entries such as "down w8 10,10". The coordinates are logged as the handler got them,
    // relative to the window and not to the screen.
    void Log(const char* what, int32_t x, int32_t y) {
        g_frameEvents.push_back(std::string(what) + " " + name_ + " " + std::to_string(x) + "," + std::to_string(y));
    }
    std::string name_;
    bool pass_;
};

// Names windows and the message box without the factory.
class FrameMgr : public UIWindowMgr {
public:
    void SetMessageBox(UIWindow* box) { m_currentMessageBox = box; }
};

class FramePass : public ::testing::Test {
protected:
    void SetUp() override {
        g_frameEvents.clear();
        // From here on, code that asks for the global manager gets this fixture's own one.
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
    }
    // The windows go first, while this manager is still the global instance. Factories are
    // registered by id outside any one manager, so the ids that Open() noted are cleared for later
    // tests. The playback flag is reset here too, in case a test ended early.
    void TearDown() override {
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
        for (int32_t id : ids_) UIWindowMgr::RegisterWindow(id, nullptr);
        ReplayPlaybackFlag = false;
    }
    PassWindow* Open(int32_t id, int32_t x, int32_t y, bool passThrough = false) {
        ids_.push_back(id);
        // The factory has to be registered before MakeWindow() asks for the id. It captures by
        // value because it outlives this call.
        UIWindowMgr::RegisterWindow(id, [id, passThrough] {
            return std::make_unique<PassWindow>("w" + std::to_string(id), passThrough);
        });
        // The cast holds because the factory just registered for this id makes nothing but a
        // PassWindow.
        auto* window = static_cast<PassWindow*>(windows_.MakeWindow(id));
        if (window) window->Move(x, y);
        return window;
    }
    // One frame with the given window messages, all at (x, y).
    int32_t Frame(int32_t x, int32_t y, std::initializer_list<uint32_t> messages = {}) {
        // The move comes first, so that the position is known before any button message.
        // ReadState() then turns the queued messages into the state that ProcessInput() works on,
        // so the order of these steps matters.
        mouse_.OnWindowMessage(nullptr, platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(x, y));
        for (uint32_t message : messages) mouse_.OnWindowMessage(nullptr, message, 0, platform::MAKELPARAM(x, y));
        mouse_.ReadState();
        return windows_.ProcessInput(mouse_);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> events;
        events.swap(g_frameEvents);
        return events;
    }

    // No test in this fixture advances the clock, so two presses in successive frames happen at
    // the same instant and count as a double-click.
    platform::ScopedFakeClock clock_{100000};
    CMouse mouse_;
    FrameMgr windows_;
    UIWindowMgr* previous_ = nullptr;
    std::vector<int32_t> ids_;
};

using FrameEvents = std::vector<std::string>;

TEST_F(FramePass, ResultTellsWhetherTheWorldGetsTheMouse) {
    Open(8, 0, 0, true);  // 280 x 120, lets the world have the mouse
    Open(10, 400, 400);
    // The answers are 2 over a window that lets the mouse through, 1 over one that keeps it, and 0
    // where there is no window.
    EXPECT_EQ(Frame(10, 10), 2);
    EXPECT_EQ(Frame(410, 410), 1);
    EXPECT_EQ(Frame(900, 10), 0);
    PassWindow modal("modal");
    windows_.m_modalWindow = &modal;
    EXPECT_EQ(Frame(10, 10), 1);  // a modal window holds the mouse everywhere
    // `modal` is a local that the manager does not own, so the pointer has to be cleared before
    // the test returns and TearDown() runs.
    windows_.m_modalWindow = nullptr;
}

TEST_F(FramePass, DoubleClicksWithAndWithoutTheCapture) {
    PassWindow* window = Open(8, 0, 0);
    // Brings the mouse over the window before the first press. The events up to the second press
    // are dropped by Take(), which leaves just what that press delivers.
    Frame(10, 10);
    Frame(10, 10, {platform::WM_LBUTTONDOWN});
    Frame(10, 10, {platform::WM_LBUTTONUP});
    Take();
    Frame(10, 10, {platform::WM_LBUTTONDOWN});  // quick second press: a double-click
    // Without the capture, the second press arrives as a double-click and no plain press comes
    // with it.
    EXPECT_EQ(Take(), (FrameEvents{"dbl w8 10,10", "cursor w8 10,10"}));
    windows_.SetCapture(window);
    Frame(10, 10, {platform::WM_LBUTTONUP});
    Frame(10, 10, {platform::WM_LBUTTONDOWN});
    Frame(10, 10, {platform::WM_LBUTTONUP});
    // The capture is set again right before the measured press, so the result doesn't depend on
    // what the release before it did to the capture.
    windows_.SetCapture(window);
    Take();
    Frame(10, 10, {platform::WM_LBUTTONDOWN});
    // The window that holds the capture is given the plain press as well, ahead of the
    // double-click.
    EXPECT_EQ(Take(), (FrameEvents{"down w8 10,10", "dbl w8 10,10", "cursor w8 10,10"}));
}

TEST_F(FramePass, PressOutsideClosesThePopupLists) {
    PassWindow* popup = Open(26, 0, 0);
    // The child covers the point (5, 5), so the press hits the child and not the popup itself. It
    // must still count as a press inside the popup.
    auto child = std::make_unique<PassWindow>("item");
    child->Create(10, 10);
    popup->AddChild(std::move(child));
    Open(260, 500, 500);
    Frame(5, 5, {platform::WM_LBUTTONDOWN});  // inside 26 (on its child), outside 260
    Frame(5, 5, {platform::WM_LBUTTONUP});
    EXPECT_EQ(windows_.GetWindow(26), popup);
    EXPECT_EQ(windows_.GetWindow(260), nullptr);
    // This point lies outside 26 too, so it closes like 260 did, and no window is left active.
    Frame(900, 700, {platform::WM_LBUTTONDOWN});
    EXPECT_EQ(windows_.GetWindow(26), nullptr);
    EXPECT_EQ(windows_.GetActiveWindow(), nullptr);
}

TEST_F(FramePass, TheWindowLeftBehindDropsItsHoverLook) {
    Open(8, 0, 0);
    Open(10, 300, 0);
    Frame(10, 10);
    Take();
    Frame(310, 10);
    // The newly entered window is served first. The one left behind then gets one more move at
    // 310, a point beyond its width of 280, from which it can tell that the mouse is gone.
    EXPECT_EQ(Take(), (FrameEvents{"cursor w10 10,10", "move w10 10,10", "move w8 310,10", "cursor w8 310,10"}));
}

TEST_F(FramePass, DeferredDeletionsClearPointersAndWaitForTheModalLoop) {
    PassWindow* window = Open(8, 0, 0);
    auto field = std::make_unique<PassWindow>("field");
    field->focusable = true;
    PassWindow* inner = field.get();
    window->AddChild(std::move(field));
    EXPECT_EQ(windows_.SetFocus(inner), 0);  // the focus handlers answer nothing
    // Both pointers refer to a child of the window about to go, so the deletion has to clear
    // references into the whole tree and not just to its root.
    EXPECT_EQ(windows_.SetCapture(inner), inner);
    windows_.PostDelete(window);
    windows_.PostDelete(window);  // queued twice, destroyed once
    windows_.OnProcess();         // only the mouse pass destroys
    // With a null output the call just returns the count of windows.
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 1);
    PassWindow modal("modal");
    windows_.m_modalWindow = &modal;
    Frame(500, 500);
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 1);  // held while modal
    windows_.m_modalWindow = nullptr;
    Take();
    Frame(500, 500);
    // A single "destroyed w8" shows that the second request was harmless.
    EXPECT_EQ(Take(), (FrameEvents{"destroyed w8", "destroyed field"}));
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 0);
    EXPECT_EQ(windows_.GetFocus(), nullptr);
    EXPECT_EQ(windows_.GetCapture(), nullptr);
}

TEST_F(FramePass, IdOfNoWindowGivesTheMessageBoxOnlyDuringPlayback) {
    PassWindow box("box");
    windows_.SetMessageBox(&box);
    EXPECT_EQ(windows_.GetWindow(UIWindowMgr::kNoWindowId), nullptr);
    ReplayPlaybackFlag = true;
    EXPECT_EQ(windows_.GetWindow(UIWindowMgr::kNoWindowId), &box);
    ReplayPlaybackFlag = false;
    // `box` is destroyed when the test returns, before TearDown() uses the manager, so the pointer
    // must not stay behind.
    windows_.SetMessageBox(nullptr);
}

TEST_F(FramePass, ModeChangeKeepsTheChatItsTabsWhispersAndTheMacroDetector) {
    windows_.DeleteAllWindowsKeep();  // no chat: everything goes
    // True means that this test made the singleton. Only then may it destroy it at the end, since
    // otherwise it belongs to someone else.
    const bool created = CClientData::CreateInstance();
    InstanceCClientData()->m_memorialText = "dungeon";
    PassWindow* chat = Open(1, 0, 600);
    PassWindow* tab = Open(130, 0, 0);
    PassWindow* detector = Open(285, 0, 0);
    // The tab is kept because it is listed here.
    windows_.KeptWindows()[0] = tab;
    ASSERT_NE(Open(137, 44, 55), nullptr);
    auto whisper = std::make_unique<PassWindow>("whisper");
    // This window has no factory; it carries the id 67 and is added directly.
    whisper->SetId(67);
    windows_.AddWindow(std::move(whisper));
    Open(8, 0, 0);
    Take();
    windows_.DeleteAllWindowsKeep();
    EXPECT_EQ(Take(), (FrameEvents{"destroyed w137", "destroyed w8"}));
    EXPECT_EQ(windows_.GetWindow(1), chat);
    EXPECT_EQ(windows_.GetWindow(130), tab);
    EXPECT_EQ(windows_.GetWindow(285), detector);
    EXPECT_EQ(windows_.GetWindow(8), nullptr);
    // The four left are the chat 1, the tab 130, the detector 285 and the whisper 67.
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 4);
    // Window 137 does not survive, but the place it was opened at, (44, 55), is stored in the
    // layout options before it goes.
    EXPECT_EQ(windows_.GetLayouts().options.memorialX, 44);
    EXPECT_EQ(windows_.GetLayouts().options.memorialY, 55);
    InstanceCClientData()->m_memorialText.clear();
    if (created) CClientData::DestroyInstance();
}

// A window whose every drawing step leaves one quad of its own colour: the
// low byte names the step (1 box, 2 image, 3 screen quad, 4 clock, 5 extra;
// 6 the roulette's highlight over the roulette window).
class LayeredWindow : public UIWindow {
public:
    // `base` must have a zero low byte, because each step ORs its number into it: 0xFF00A000 gives
    // 0xFF00A001 for the box and 0xFF00A005 for the extra step.
    explicit LayeredWindow(uint32_t base) : base_(base) {}
    bool GetBoxInfo(BOXINFO* box) override {
        box->x = GetX();
        box->y = GetY();
        box->width = box->height = 4;
        box->color = base_ | 1;
        return true;
    }
    uint32_t GetColor() override { return base_ | 2; }
    // The quad and the clock are queued during painting, yet they must come out after the box and
    // the image, which is what their step numbers make visible.
    void OnDraw() override {
        ClearDC(0xFF808080u);
        // A quad of its own and a clock face, both queued while it is drawn.
        AddScreenQuadOfColour(base_ | 3);
        // Clocks go to one manager shared by all windows. They keep their place only if they are
        // emitted before the next window draws.
        if (CCooltimerMgr* clocks = InstanceCCooltimerMgr())
            clocks->QueueClock(MakeScreenQuad(RectCorners(0, 0, 2, 2, 0, 0, 1, 1), base_ | 4, nullptr, {}));
    }
    void RenderExtra() override { FillRect2D(GetX(), GetY(), 2, 2, base_ | 5); }

private:
    void AddScreenQuadOfColour(uint32_t colour) {
        RenderQuadPrim* quad = MakeScreenQuad(RectCorners(0, 0, 2, 2, 0, 0, 1, 1), colour, nullptr, {});
        m_screenQuads.push_back(quad);
    }
    uint32_t base_;
};

TEST_F(FramePass, EachWindowDrawsBoxImageQuadsClocksAndExtraInTurn) {
    ScopedRecordingRenderer renderer(1024, 768);
    const bool madeTextures = CTexMgr::CreateInstance();
    const bool madeClocks = CCooltimerMgr::CreateInstance();
    const bool madeRoulette = CRoulletteMgr::CreateInstance();
    // The highlight's quad gets the second window's base with step 6, so it can be recognised in
    // the same list.
    for (auto& vertex : InstanceCRoulletteMgr()->m_quad) vertex.diffuse = 0xFF00B006u;
    for (uint32_t base : {0xFF00A000u, 0xFF00B000u}) {
        auto window = std::make_unique<LayeredWindow>(base);
        window->Create(8, 8);
        // Both windows lie at the same place, so any mixing of their steps would show one through
        // the other.
        window->Move(10, 10);
        // The second is the roulette window: its highlight comes after the clocks.
        if (base == 0xFF00B000u) window->SetId(269);
        windows_.AddWindow(std::move(window));
    }
    windows_.Render();
    std::vector<uint32_t> steps;
    // The overlay list is read in its stored order. The low 16 bits keep the window's mark and the
    // step, as in 0xA003 for the first window's own quad.
    for (const KeyedPrim& entry : renderer->GetList(RenderList::Overlay))
        steps.push_back(entry.prim->vertices[0].diffuse & 0xFFFFu);
    // The image is one tile of the 8 x 8 back buffer.
    EXPECT_EQ(steps, (std::vector<uint32_t>{0xA001, 0xA002, 0xA003, 0xA004, 0xA005,  //
                                            0xB001, 0xB002, 0xB003, 0xB004, 0xB006, 0xB005}));
    // The windows go before the singletons that their drawing used, and the singletons then go in
    // the reverse order of their creation.
    windows_.DeleteAllWindows();
    if (madeRoulette) CRoulletteMgr::DestroyInstance();
    if (madeClocks) CCooltimerMgr::DestroyInstance();
    if (madeTextures) CTexMgr::DestroyInstance();
}

}  // namespace
