// The command list window on the handler bench: the game mode's on/off
// commands in two columns, run by a click, scrolled by the wheel and the
// bar's pages, and explained by the data script's help text on hover.
#include <string>
#include <vector>

#include <lua5.1/lua.hpp>

#include "app/programlinks.h"
#include "chat_bench.h"
#include "gamemode/gamemode.h"
#include "support/data_script.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/windows/uicommandlistwnd.h"

namespace chattest {
namespace {

constexpr const char* kCommandHelp = R"lua(
function l_GetCmdHelpMsg(command, state) return command .. " switches, state " .. state end
)lua";

class CommandListTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        data_->InitChatCommandList();
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kCommandHelp), "");
        RegisterCommandListWindow();
        windows_.realIds.insert(UICommandListWnd::kWindowId);
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        ChatBench::TearDown();
    }
    UICommandListWnd* Open() {
        return dynamic_cast<UICommandListWnd*>(windows_.MakeWindow(UICommandListWnd::kWindowId));
    }
};

TEST_F(CommandListTest, AClickRunsTheCommandUnderItAndTheTitleStripDrags) {
    mode_.SetCmdOnOffSwitch("/fog", 0);
    mode_.SetCmdOnOffSwitch("/snap", 1);
    UICommandListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetVisibleRows(), 8);
    EXPECT_FALSE(list->IsScrolling());
    // Two columns of half the window each, rows of 20 below the title.
    EXPECT_EQ(list->HitTest(30, 25), 0);
    EXPECT_EQ(list->HitTest(130, 25), 1);
    EXPECT_EQ(list->HitTest(30, 45), -1) << "past the end of the list";
    EXPECT_EQ(list->HitTest(30, 16), -1);
    EXPECT_EQ(list->HitTest(-1, 25), -1);

    list->OnLBtnDown(30, 25);
    EXPECT_EQ(mode_.m_fogOn, 1) << "the fog command ran";
    EXPECT_EQ(list->GetHovered(), 0);
    list->OnLBtnUp(30, 25);
    list->OnLBtnDblClk(30, 25);
    EXPECT_EQ(mode_.m_fogOn, 1) << "the second click of a double click runs nothing";
    list->OnLBtnDown(30, 10);
    EXPECT_EQ(mode_.m_fogOn, 1) << "the title strip drags the window";
    EXPECT_EQ(windows_.GetCapture(), list);
    windows_.ReleaseCapture();
    // The close button deletes the window.
    list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UICommandListWnd::kWindowId), nullptr);
}

TEST_F(CommandListTest, FortyCommandsScrollByTheWheelAndByPages) {
    for (int i = 0; i < 40; ++i) mode_.SetCmdOnOffSwitch(i % 2 ? "/snap" : "/fog", 0);
    UICommandListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsScrolling());
    list->OnWheel(-120);
    EXPECT_EQ(list->GetFirstRow(), 3);
    list->OnWheel(120);
    EXPECT_EQ(list->GetFirstRow(), 0);
    EXPECT_EQ(list->SendMsg(nullptr, UIScrollBar::MSG_VPAGE_FORWARD), 7);
    EXPECT_EQ(list->SendMsg(nullptr, UIScrollBar::MSG_VPAGE_FORWARD), 5) << "the last page shows rows 13 to 20";
    EXPECT_EQ(list->GetFirstRow(), 12);
    EXPECT_EQ(list->HitTest(130, 17 + 7 * 20), 39);
    // Turning to the second page and back keeps the rows where they were.
    list->SendMsg(nullptr, 22, 1);
    list->SendMsg(nullptr, 22, 0);
    EXPECT_EQ(list->GetFirstRow(), 12);
    // The second page holds nothing: nothing is hit, and its first scroll
    // finds nothing to scroll.
    list->SendMsg(nullptr, 22, 1);
    EXPECT_EQ(list->HitTest(30, 25), -1);
    list->OnWheel(-120);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_EQ(list->GetFirstRow(), 0);
}

TEST_F(CommandListTest, HoveringShowsTheScriptsHelpText) {
    mode_.SetCmdOnOffSwitch("/fog", 1);
    UICommandListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    list->OnMouseHover(30, 25);
    ASSERT_NE(mode_.GetBalloon(), nullptr);
    EXPECT_EQ(mode_.GetBalloon()->GetText(), "/fog switches, state -1");
    EXPECT_EQ(list->GetHovered(), 0);
}

}  // namespace
// The data scripts read an option through the game mode's switch: its low byte.
TEST_F(CommandListTest, ScriptsReadTheLowByteOfACommandsOption) {
    ScopedProgramScriptLinks links;
    lua_State* state = testsupport::DataScriptState(*data_);
    ASSERT_NE(state, nullptr);
    auto read = [&](const char* command) {
        const std::string code = std::string("return c_GetCmdOnOffValue('") + command + "')";
        EXPECT_EQ(luaL_dostring(state, code.c_str()), 0);
        const int value = static_cast<int>(lua_tonumber(state, -1));
        lua_settop(state, 0);
        return value;
    };
    const struct {
        int32_t stored;
        int expected;
    } cases[] = {{1, 1}, {257, 1}, {300, 44}, {-1, 255}};
    for (const auto& c : cases) {
        mode_.SetCmdOnOffSwitch("/fog", c.stored);
        EXPECT_EQ(read("/fog"), c.expected) << c.stored;
    }
    EXPECT_EQ(read("hello"), -1) << "no command";
}

}  // namespace chattest
