// The manager's message entry and the plain message boxes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "platform/messagebox.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimessagebox.h"

namespace {

// Messages sent to the manager are checked by what reaches a stub chat window, which writes each
// one into this log as number, text and colour. The fixture registers that stub for ids 1 and 51
// and installs its own manager. The remaining tests cover the limit on plain message boxes and a
// modal run of a window supplied by the caller.
std::vector<std::string> g_lines;

class ChatWindow : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t, intptr_t) override {
        // Only messages 37 and 115 carry a text pointer in wparam. Others carry plain numbers,
        // such as the 3 sent with the candidates, and reading those as a pointer would crash.
        const char* text = message == 37 || message == 115 ? reinterpret_cast<const char*>(wparam) : "";
        char colour[16];
        // At least six hex digits are written, so 0xFF becomes "0000FF".
        std::snprintf(colour, sizeof colour, "%06lX", static_cast<unsigned long>(lparam));
        g_lines.push_back(std::to_string(message) + " " + text + " " + colour);
        return 0;
    }
};

class MessageEntry : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        for (int32_t id : {1, 51}) UIWindowMgr::RegisterWindow(id, [] { return std::make_unique<ChatWindow>(); });
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
        for (int32_t id : {1, 51}) UIWindowMgr::RegisterWindow(id, nullptr);
    }
    // The text travels as an integer holding its address, so it must stay valid for the whole
    // call; the literals used here do.
    void Line(int32_t message, const char* text, uint32_t colour) {
        windows_.SendMsg(message, reinterpret_cast<intptr_t>(text), colour);
    }
    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
};

TEST_F(MessageEntry, ChatLinesGoToTheChatWindow) {
    Line(UIWindowMgr::MSG_CHAT_LINE, "lost", 0xFF);  // no chat window yet
    EXPECT_TRUE(g_lines.empty());
    windows_.MakeWindow(1);
    // Making the window may already have sent it messages, and only the chat lines are compared.
    g_lines.clear();
    // Colour 0 does not arrive as black: the window is handed FFFFFF instead.
    Line(UIWindowMgr::MSG_CHAT_LINE, "hello", 0);
    Line(UIWindowMgr::MSG_CHAT_LINE, "No Msg", 0xFF);
    // The filter goes by exact spelling: "No Msg" and "NO MSG" are dropped, while "no msg" comes
    // through.
    Line(UIWindowMgr::MSG_CHAT_LINE, "NO MSG", 0xFF);
    Line(UIWindowMgr::MSG_CHAT_LINE, "no msg", 0xFF);
    Line(UIWindowMgr::MSG_CHAT_LINE_ALT, "notice", 0x00FF00);
    EXPECT_EQ(g_lines, (std::vector<std::string>{"37 hello FFFFFF", "37 no msg 0000FF", "115 notice 00FF00"}));
}

TEST_F(MessageEntry, CandidateWindowIsMadeAndClosed) {
    windows_.SendMsg(UIWindowMgr::MSG_CANDIDATES, 3, 4);
    ASSERT_NE(windows_.GetWindow(51), nullptr);
    // The window receives message 65 with the second value, 4. The two spaces enclose an empty
    // text, since this message has none.
    EXPECT_EQ(g_lines.back(), "65  000004");
    windows_.SendMsg(UIWindowMgr::MSG_CLOSE_CANDIDATES);
    EXPECT_EQ(windows_.GetWindow(51), nullptr);
}

TEST_F(MessageEntry, AtMostSixPlainBoxesAreOpenAtATime) {
    platform::RecordingMessageBoxes system;
    for (int i = 0; i < 6; ++i) windows_.ShowMessageBox("note", 0, 1, 0, 0, "Message", 280, 120);
    EXPECT_EQ(windows_.GetMessageBoxCount(), 6);
    // The seventh request opens no window; the user gets a system message box instead, which the
    // recorder catches.
    windows_.ShowMessageBox("seventh", 0, 1, 0, 0, "Message", 280, 120);
    ASSERT_EQ(system.Count(), 1u);
    EXPECT_EQ(system.Boxes()[0].text, "Max MessageBox Count");
    EXPECT_EQ(system.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 6);
    // Its OK button closes a plain box; then a new one is taken.
    UIWindow* first = windows_.GetWindowAt(((1024 - 640) / 2 + 185) + 240, ((768 - 480) / 2 + 180) + 100);
    ASSERT_NE(first, nullptr);
    first->GetParent()->SendMsg(nullptr, 6, UIMessageBox::ID_OK);
    // The count drops once the closed box is really destroyed, so the pending deletes have to run
    // before the check.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetMessageBoxCount(), 5);
    windows_.ShowMessageBox("again", 0, 1, 0, 0, "Message", 280, 120);
    EXPECT_EQ(windows_.GetMessageBoxCount(), 6);
    EXPECT_EQ(system.Count(), 1u);
    windows_.DeleteAllWindows();
    EXPECT_EQ(windows_.GetMessageBoxCount(), 0);
}

class AnsweringMode : public CMode {
public:
    // The result is set in the first frame, so the modal loop ends after a single update.
    void OnUpdate() override { InstanceUIWindowMgr()->SetModalResult(250); }
};

TEST_F(MessageEntry, RunModalWindowRunsTheGivenWindow) {
    // Without a window there is nothing to run, and the call returns 169 at once.
    EXPECT_EQ(windows_.RunModalWindow(nullptr), 169);
    QuitRequested = 0;
    CModeMgr::CreateInstance();
    AnsweringMode mode;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    auto window = std::make_unique<UIWindow>();
    window->Create(10, 10);
    // Ownership moves to the manager below, so the plain pointer is taken beforehand.
    UIWindow* raw = window.get();
    windows_.AddWindow(std::move(window));
    // A capture is set so that the check after the run can show the modal call released it.
    windows_.SetCapture(raw);
    EXPECT_EQ(windows_.RunModalWindow(raw), 250);  // any value the window stores
    EXPECT_EQ(windows_.m_modalWindow, nullptr);
    EXPECT_EQ(windows_.GetCapture(), nullptr);
    // The mode is a local object, so the manager pointing to it is destroyed first.
    CModeMgr::DestroyInstance();
}

}  // namespace
