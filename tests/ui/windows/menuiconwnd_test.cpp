// The menu icon bar under the basic information window: its grid and
// overlays, the marks, the collapsed hit test, the tool tips, the commands
// and their requests, the replay's blocked commands and the program-wide
// expanded flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "base/msgstringtable.h"
#include "base/mouse.h"
#include "platform/clock.h"
#include "platform/winmsg.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "support/sampleworld_parts.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uimenuiconwnd.h"

namespace {

using W = UIMenuIconWnd;
using testsupport::Bytes;

// "유저인터페이스" as the folder's name on the disk.
constexpr const char* kUIFolderOnDisk = "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98"
                                        "\xEC\x9D\xB4\xEC\x8A\xA4/";

// Each test starts with the real bar registered but not yet made, its sample pictures on disk and
// the program-wide flag collapsed. The bar comes into being at the first call of Bar(), so a test
// can set the job, the play state or the guild before it exists.
class MenuIconTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        for (auto [name, bytes] : sample::SampleMenuIconPictures()) {
            // The sample names use the client's backslashes. The files are written under forward
            // slashes so that they land in real subfolders of the test directory.
            std::replace(name.begin(), name.end(), '\\', '/');
            dir_.Write(kUIFolderOnDisk + name, bytes);
        }
        RegisterMenuIconWindow();
        // The id must count as real before anything makes the bar, or Bar() would find a window of
        // another type and its cast would give null.
        windows_.realIds.insert(W::kWindowId);
        // A stand-in the map entry may have made gives way to the real bar.
        windows_.DeleteWindow(W::kWindowId);
        windows_.ProcessPostDeletes();
        W::SetExpanded(false);
    }
    void TearDown() override {
        windows_.DeleteWindow(W::kWindowId);
        // Taking the maker away keeps later tests on the same window manager from getting a real
        // bar.
        UIWindowMgr::RegisterWindow(W::kWindowId, nullptr);
        windows_.ProcessPostDeletes();
        // The flag is static and outlives the bar, so a test that leaves it expanded would change
        // the starting state of the next one.
        W::SetExpanded(false);
        g_guildInfo.Clear();
        HandlerBench::TearDown();
    }
    // Makes the bar on demand and returns the existing one afterwards. The result is null when the
    // window under the id is not a UIMenuIconWnd.
    W* Bar() {
        if (!windows_.GetWindow(W::kWindowId)) windows_.MakeWindow(W::kWindowId);
        return dynamic_cast<W*>(windows_.GetWindow(W::kWindowId));
    }
    // Goes through Bar(), so a command also makes a missing bar. For kMarkCommand, lparam is the
    // icon's id and a5 is 1 to mark or 0 to unmark; plain icon and button commands leave both at
    // 0.
    void Command(int32_t control, intptr_t lparam = 0, intptr_t a5 = 0) {
        Bar()->SendMsg(nullptr, W::kCommandMsg, control, lparam, a5);
    }
    // Forces a repaint. The tests call this before they ask Shown(), so that the buttons' show
    // flags are read after the bar has been drawn in its new state.
    void Draw() {
        Bar()->Invalidate();
        windows_.Render();
    }
    bool Shown(UIWindow* button) { return button && button->GetShow() != 0; }
    bool Open(int32_t id) { return windows_.GetWindow(id) != nullptr; }
    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(MenuIconTest, TheGridHoldsNineteenIconsAndTheOverlaysSixPixelsHigher) {
    W* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetWidth(), W::kWidth);
    EXPECT_EQ(bar->GetY(), 221) << "made at (0, 225), placed 4 pixels higher";
    int32_t icons = 0;
    for (const W::IconEntry& icon : W::IconTable()) {
        UIBitmapButton* button = bar->GetIcon(icon.id);
        // A negative cell means that the entry is known to the table but has no place in the grid,
        // so the bar must hold no button for it.
        if (icon.cell < 0) {
            EXPECT_EQ(button, nullptr) << icon.id;
            continue;
        }
        ++icons;
        ASSERT_NE(button, nullptr) << icon.id;
        // Five columns, 42 pixels apart across and 43 down. Cell 7, for example, is column 2 of
        // row 1: x = 2 * 42 + 9 = 93 and y = 1 * 43 + 23 = 66, with its overlay at y = 60.
        EXPECT_EQ(button->GetX(), icon.cell % 5 * 42 + 9) << icon.id;
        EXPECT_EQ(button->GetY(), icon.cell / 5 * 43 + 23) << icon.id;
        const std::string& pressed = button->GetBitmapName(UIBitmapButton::BITMAP_PRESSED);
        const std::string ending = std::string("menu_icon\\bt_") + icon.name + "_press.bmp";
        // The name must be longer than the ending, so a folder has to stand in front of it.
        EXPECT_TRUE(pressed.size() > ending.size() && pressed.ends_with(ending)) << pressed;
        UIBitmapButton* overlay = bar->GetOverlay(icon.id);
        EXPECT_EQ(overlay != nullptr, icon.markable) << icon.id;
        if (overlay) {
            EXPECT_EQ(overlay->GetX(), button->GetX());
            EXPECT_EQ(overlay->GetY(), button->GetY() - 6);
        }
    }
    EXPECT_EQ(icons, 19);
    EXPECT_NE(bar->GetIcon(178)->GetWidth(), 0) << "the sample's pictures load";

    // A Doram character's status icon has its own pictures.
    windows_.DeleteWindow(W::kWindowId);
    // The bar is made anew because the job has to be set before the status icon gets its pictures.
    windows_.ProcessPostDeletes();
    data_->m_playerJob = 4218;
    ASSERT_TRUE(CClientData::IsDoramJob(4218));
    EXPECT_NE(Bar()->GetIcon(176)->GetBitmapName(UIBitmapButton::BITMAP_NORMAL).find("bt_status_doram.bmp"),
              std::string::npos);
}

TEST_F(MenuIconTest, TheBasicWindowMakesTheBarUnderItAndTheBarFollows) {
    RegisterBasicInfoWindow();
    windows_.realIds.insert(UIBasicInfoWnd::kWindowId);
    // As in the fixture, any window already under this id goes first, so that MakeWindow builds
    // the real basic window and the bar with it.
    windows_.DeleteWindow(UIBasicInfoWnd::kWindowId);
    windows_.ProcessPostDeletes();
    UIWindow* basic = windows_.MakeWindow(UIBasicInfoWnd::kWindowId);
    ASSERT_NE(basic, nullptr);
    W* bar = dynamic_cast<W*>(windows_.GetWindow(W::kWindowId));
    ASSERT_NE(bar, nullptr) << "made right after the basic window";
    EXPECT_EQ(bar->GetX(), basic->GetX());
    EXPECT_EQ(bar->GetY(), basic->GetY() + basic->GetHeight() - 4);
    windows_.DeleteWindow(UIBasicInfoWnd::kWindowId);
    windows_.ProcessPostDeletes();
    // The fixture's TearDown only knows the bar, so this test takes back its own registration.
    UIWindowMgr::RegisterWindow(UIBasicInfoWnd::kWindowId, nullptr);
}

TEST_F(MenuIconTest, MarksShowTheMenuNewButtonAndReplaceTheirIconWhileExpanded) {
    W* bar = Bar();
    Draw();
    EXPECT_TRUE(Shown(bar->GetMenuButton()));
    EXPECT_FALSE(Shown(bar->GetMenuNewButton()));
    EXPECT_FALSE(Shown(bar->GetIcon(178))) << "collapsed: no icons";
    Command(W::kMarkCommand, 460, 1);
    Command(W::kMarkCommand, 460, 1);
    Command(W::kMarkCommand, 178, 1);
    Command(W::kMarkCommand, 457, 0);  // not marked: nothing changes
    // The list keeps the order of marking and holds an id once: 460, 460, 178 gives {460, 178}.
    EXPECT_EQ(bar->GetMarked(), (std::vector<int32_t>{460, 178}));
    Draw();
    EXPECT_FALSE(Shown(bar->GetMenuButton()));
    EXPECT_TRUE(Shown(bar->GetMenuNewButton()));
    // Leaves 178 as the only mark, so opening the inventory below must empty the list.
    Command(W::kMarkCommand, 460, 0);

    Command(W::kMenuButton);
    Draw();
    EXPECT_TRUE(Shown(bar->GetCloseButton()));
    // A marked icon and its overlay never show together: 178 shows only the overlay, while the
    // unmarked 179 shows only the icon.
    EXPECT_FALSE(Shown(bar->GetIcon(178)));
    EXPECT_TRUE(Shown(bar->GetOverlay(178)));
    EXPECT_TRUE(Shown(bar->GetIcon(179)));
    EXPECT_FALSE(Shown(bar->GetOverlay(176)));
    ASSERT_EQ(bar->Quads().size(), 1u) << "the background";
    // The item icon opens the inventory and takes the mark away.
    Command(178);
    EXPECT_TRUE(Open(8));
    EXPECT_TRUE(bar->GetMarked().empty());
    Draw();
    EXPECT_TRUE(Shown(bar->GetIcon(178)));
    EXPECT_FALSE(Shown(bar->GetOverlay(178)));
    Command(178);
    EXPECT_FALSE(Open(8)) << "a second click closes it";
}

TEST_F(MenuIconTest, TheCollapsedBarTakesClicksOnlyOnItsHeader) {
    W* bar = Bar();
    Draw();
    const int32_t x = bar->GetX(), y = bar->GetY();
    EXPECT_EQ(bar->HitTest(x + 5, y + 2), bar->GetMenuButton());
    // The hit area is the whole header, not just the button's picture, so a point 200 pixels
    // across still gives the menu button.
    EXPECT_EQ(bar->HitTest(x + 200, y + 10), bar->GetMenuButton()) << "across the bar's width";
    EXPECT_EQ(bar->HitTest(x + 20, y + 60), nullptr) << "where the grid would be";
    Command(W::kMarkCommand, 176, 1);
    // No Draw comes between the mark and this hit test, so the choice between the two menu buttons
    // must follow the marks and not the last painting.
    EXPECT_EQ(bar->HitTest(x + 5, y + 2), bar->GetMenuNewButton());
    bar->SendMsg(nullptr, W::kToggleMsg);
    Draw();
    UIBitmapButton* map = bar->GetIcon(203);
    EXPECT_EQ(bar->HitTest(x + map->GetX() + 3, y + map->GetY() + 3), map);
    // x = 2 lies left of the first column, which starts at 9, so the bar itself takes the hit. Ten
    // pixels lower the point is already outside the expanded bar.
    EXPECT_EQ(bar->HitTest(x + 2, y + 190), bar) << "inside, on no icon";
    EXPECT_EQ(bar->HitTest(x + 2, y + 200), nullptr);
    bar->SendMsg(nullptr, W::kToggleMsg);
    EXPECT_FALSE(W::IsExpanded());
}

TEST_F(MenuIconTest, ClicksThroughTheWindowManagerUnfoldTheBarAndOpenTheQuestWindow) {
    // Each press repaints the bar before its release comes, as a frame does.
    platform::ScopedFakeClock clock{100000};
    CMouse mouse;
    auto click = [this, &mouse, &clock](const UIWindow* button) {
        int32_t x = button->GetX() + button->GetWidth() / 2, y = button->GetY() + button->GetHeight() / 2;
        // A button's place is relative to its parent, so the offsets of all parents are added to
        // turn its centre into screen coordinates for the mouse messages.
        for (const UIWindow* parent = button->GetParent(); parent; parent = parent->GetParent()) {
            x += parent->GetX();
            y += parent->GetY();
        }
        // Two seconds of fake time separate the clicks, so that each one stands alone.
        clock.Advance(2000);
        mouse.OnWindowMessage(nullptr, platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(x, y));
        mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(x, y));
        // ReadState takes in the messages before ProcessInput looks at the mouse. Press and
        // release go through separate passes, so the manager sees the button down and then up.
        mouse.ReadState();
        windows_.ProcessInput(mouse);
        Draw();
        mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(x, y));
        mouse.ReadState();
        windows_.ProcessInput(mouse);
        Draw();
    };
    W* bar = Bar();
    Draw();
    click(bar->GetMenuButton());
    EXPECT_TRUE(W::IsExpanded());
    // The icon can be hit only because the click before it expanded the bar and ended with a Draw.
    click(bar->GetIcon(345));
    EXPECT_TRUE(Open(321));
    click(bar->GetCloseButton());
    EXPECT_FALSE(W::IsExpanded());
}

TEST_F(MenuIconTest, ToolTipsNameTheTitleAndTheKey) {
    ASSERT_EQ(testsupport::InstallDataScript(*data_, "KEYS = { [8] = 'Alt+E', [346] = 'F10' }\n"
                                                     "function GetBeHaviorOfWindow(id) return KEYS[id] or '' end"),
              "");
    // The key is looked up by the id of the window that the icon opens, not by the icon's: 178
    // opens window 8, whose key in the script is Alt+E.
    EXPECT_EQ(UIMenuIcon::ToolTipOf(178), std::string(MsgStr(106)) + " (Alt+E)");
    EXPECT_EQ(UIMenuIcon::ToolTipOf(179), std::string(MsgStr(104))) << "no key: the title alone";
    // The script has no entry with this key, so Esc does not come from the key table.
    EXPECT_EQ(UIMenuIcon::ToolTipOf(177), std::string(MsgStr(265)) + " (Esc)");
    EXPECT_EQ(UIMenuIcon::ToolTipOf(354), std::string(MsgStr(3128)) + " (F10)");
    EXPECT_EQ(UIMenuIcon::ToolTipOf(363), "") << "no icon";
    Command(W::kMenuButton);
    Draw();
    UIBitmapButton* item = Bar()->GetIcon(178);
    // The button's own tip is checked after a mouse move over it, and must equal what ToolTipOf
    // gives.
    item->OnMouseMove(3, 3);
    EXPECT_EQ(item->GetToolTip(), std::string(MsgStr(106)) + " (Alt+E)");
}

TEST_F(MenuIconTest, CommandsOpenWindowsAndSendTheirRequests) {
    Command(445);
    EXPECT_EQ(Requests(0x09AB, 1).front(), ByteWriter().U16(0x09AB).U32(kPlayerAid).Take());
    Command(524);
    // The packet id goes out low byte first, 0x68 then 0x0A, followed by one byte with the value
    // 5.
    EXPECT_EQ(Requests(0x0A68, 1).front(), (Bytes{0x68, 0x0A, 0x05}));
    windows_.MakeWindow(328);
    Command(524);
    EXPECT_FALSE(Open(328)) << "an open attendance window is closed instead";
    // The request of the first command is still on record, so a count of 1 shows that closing the
    // window sent nothing.
    EXPECT_EQ(Requests(0x0A68, 1).size(), 1u);

    Command(357);
    EXPECT_TRUE(Open(212)) << "no guild: the guild helper";
    Command(357);
    // A guild id other than 0 is what turns the same command from the helper, window 212, to the
    // guild window, 59.
    g_guildInfo.guildId = 7;
    Command(357);
    EXPECT_TRUE(Open(59));
    Command(345);
    EXPECT_TRUE(Open(321));
    Command(414);
    EXPECT_TRUE(Open(203));
    Command(496);  // the shop entry has no icon: its id does nothing here
    EXPECT_FALSE(Open(318));
    EXPECT_TRUE(Requests(0x0844, 0).empty());

    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_RECORDING);
    Command(383);
    // The whole list is compared, so the command while recording must raise exactly one box.
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"REC End please"});
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
    Command(383);
    EXPECT_TRUE(Open(198));
}

TEST_F(MenuIconTest, PlaybackBlocksAllButTheBarsOwnCommandsAndTheRecordedWindows) {
    uint8_t options[10] = {};
    options[2] = 1;  // the replay holds the inventory
    InstanceCReplayMgr()->SetOptions(options, 10);
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_PLAYING);
    // These three ids stand for windows that the options do not list as recorded, so they must
    // open nothing. 178 passes because of options[2], and the menu button because it only folds
    // the bar.
    Command(203);
    Command(177);
    Command(179);
    Command(178);
    Command(W::kMenuButton);
    EXPECT_FALSE(Open(140));
    EXPECT_FALSE(Open(155));
    EXPECT_FALSE(Open(10));
    EXPECT_TRUE(Open(8));
    EXPECT_TRUE(W::IsExpanded());
    Command(W::kMarkCommand, 460, 1);
    EXPECT_EQ(Bar()->GetMarked(), std::vector<int32_t>{460}) << "marks pass";
    InstanceCReplayMgr()->SetOptions(options, 0);
}

TEST_F(MenuIconTest, TheExpandedFlagOutlivesTheBarButTheMarksDoNot) {
    Command(W::kMenuButton);
    Command(W::kMarkCommand, 457, 1);
    windows_.DeleteWindow(W::kWindowId);
    windows_.ProcessPostDeletes();
    EXPECT_TRUE(W::IsExpanded());
    // This is a new bar: the flag is static and carries over, while the marks are held by the bar
    // and went with it. So 457 shows its plain icon again without another click on the menu
    // button.
    W* again = Bar();
    Draw();
    EXPECT_TRUE(again->GetMarked().empty());
    EXPECT_TRUE(Shown(again->GetCloseButton()));
    EXPECT_TRUE(Shown(again->GetIcon(457)));
}

}  // namespace
