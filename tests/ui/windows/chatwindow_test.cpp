// The chat window on the real controls and manager: printed lines reaching
// the history with their speaker, the height steps, and what the input line
// hands the current mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatroominfo.h"
#include "support/font_fixture.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

class ChatWindowTest : public TextInputControlTest {
protected:
    void SetUp() override {
        TextInputControlTest::SetUp();
        if (IsSkipped()) return;
        createdData = CClientData::CreateInstance();
        InstanceCClientData()->SetCharName("Mage");
        windows.SetScreenSize(1024, 768);
        savedChatMode = windows.m_changeChatMode;
        windows.m_changeChatMode = 0;
        windows.m_chatInputOpen = 0;
        RegisterChatWindow();
        chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(UINewChatWnd::kWindowId));
        ASSERT_NE(chat, nullptr);
        ASSERT_EQ(chat->GetTabs().size(), 1u);
        box = chat->GetTabs().front().box;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            windows.SetFocus(nullptr);
            windows.DeleteAllWindows();
            windows.ProcessPostDeletes();
            windows.m_changeChatMode = savedChatMode;
            windows.m_chatInputOpen = 0;
            if (createdData) CClientData::DestroyInstance();
        }
        TextInputControlTest::TearDown();
    }
    void Print(const char* text, uint32_t colour, int32_t kind) {
        windows.SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text), colour, kind);
    }
    void Send(const std::string& text, const std::string& target = "") {
        chat->GetWhisperField()->SetText(target.c_str());
        chat->GetChatLine()->SetText(text.c_str());
        chat->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewChatWnd::kSendId);
    }
    std::vector<int32_t> ModeMessages() const {
        std::vector<int32_t> out;
        for (const auto& m : mode.messages) out.push_back(m.message);
        return out;
    }

    bool createdData = false;
    uint8_t savedChatMode = 1;
    UINewChatWnd* chat = nullptr;
    UIChatHisBox* box = nullptr;
};

TEST_F(ChatWindowTest, OpensWithTheInputLineFocusedUnderTheHistory) {
    EXPECT_EQ(chat->GetWidth(), UINewChatWnd::kWidth);
    EXPECT_EQ(windows.m_chatInputOpen, 1) << "with the on/off mode off the input stays open";
    EXPECT_EQ(windows.GetFocus(), chat->GetChatLine());
    EXPECT_EQ(chat->GetChatLine()->GetX(), 110);
    EXPECT_EQ(chat->GetChatLine()->GetY(), chat->GetHeight() - 20);
    EXPECT_EQ(chat->GetWhisperField()->GetX(), 6);
    EXPECT_EQ(chat->GetChatLine()->m_maxLength, 70);
    EXPECT_EQ(chat->GetWhisperField()->m_maxLength, 24);
}

TEST_F(ChatWindowTest, PrintedLinesCarryTheirSpeakerButNotThePlayer) {
    Print("Ann : hi Mage", 0xFFFFFF, 1);
    Print("Mage : hello", 0x00FF00, 1);
    Print("Ann : a system line", 0x00FFFF, 0);
    ASSERT_EQ(box->GetItemCount(), 3);
    EXPECT_EQ(box->GetItem(0), "Ann : hi Mage");
    EXPECT_STREQ(box->GetLineExtra(0), "Ann");
    EXPECT_EQ(box->GetLineExtra(1), nullptr) << "the player's own lines carry no name";
    EXPECT_EQ(box->GetLineExtra(2), nullptr) << "kind 0 takes no name from the text";
    EXPECT_EQ(box->GetLineColours()[1], 0x00FF00u);
}

TEST_F(ChatWindowTest, ALongLineIsCutIntoPiecesBeforeWrapping) {
    std::string line;
    for (int i = 0; i < 40; ++i) line += "word ";
    Print(line.c_str(), 0xFFFFFF, 0);
    ASSERT_EQ(box->GetSourceLines().size(), 1u);
    ASSERT_GE(box->GetItemCount(), 3);
    std::string joined;
    for (int32_t i = 0; i < box->GetItemCount(); ++i) {
        // (A piece may keep the blank it was broken at.)
        std::string piece = box->GetItem(i);
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        EXPECT_LE(piece.size(), static_cast<size_t>(UINewChatWnd::kPieceBytes));
        joined += box->GetItem(i);
    }
    EXPECT_EQ(std::count(joined.begin(), joined.end(), 'w'), 40);
}

TEST_F(ChatWindowTest, TheHeightStepsRoundAndKeepTheBottomEdge) {
    chat->SetHeightLines(0);
    EXPECT_EQ(chat->GetHeight(), UINewChatWnd::kInputHeight);
    const int32_t bottom = chat->GetY() + chat->GetHeight();
    std::vector<int32_t> counts;
    for (int i = 0; i < 6; ++i) {
        chat->SendMsg(nullptr, UINewChatWnd::kMsgHeightStep, 0);
        counts.push_back(chat->GetLineCount());
        EXPECT_EQ(chat->GetY() + chat->GetHeight(), bottom);
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 4, 7, 10, 13, 0}));
    chat->SetHeightLines(1);
    EXPECT_EQ(chat->GetHeight(), 96);
    chat->SendMsg(nullptr, UINewChatWnd::kMsgHeightStep, 1);
    EXPECT_EQ(chat->GetLineCount(), 0);
    chat->SendMsg(nullptr, UINewChatWnd::kMsgHeightStep, 1);
    EXPECT_EQ(chat->GetLineCount(), 15);
    EXPECT_EQ(chat->GetHeight(), 292);
}

TEST_F(ChatWindowTest, ASavedPlaceOffScreenComesBackAtTheLowerLeft) {
    UIOptions& options = windows.GetLayouts().options;
    options.chatX = 2000;
    options.chatY = 10;
    options.chatStatus = 4;
    chat->SendMsg(nullptr, UINewChatWnd::kMsgRestoreLayout);
    EXPECT_EQ(chat->GetX(), 0);
    EXPECT_EQ(chat->GetY() + chat->GetHeight(), 768);
    EXPECT_EQ(chat->GetLineCount(), 4);
}

TEST_F(ChatWindowTest, TheInputLineGoesAsWhisperCommandOrNothing) {
    mode.messages.clear();
    Send("");
    EXPECT_TRUE(mode.messages.empty());
    // A name in the whisper field: the text is whispered to it.
    Send("psst", "Bob");
    ASSERT_EQ(ModeMessages(), (std::vector<int32_t>{11}));
    EXPECT_EQ(windows.GetLastChatText(), "psst");
    EXPECT_EQ(chat->GetChatLine()->GetText(), "");
    // A plain line goes as chat command 0 with the line as the chat text.
    mode.messages.clear();
    Send("hello all");
    ASSERT_EQ(ModeMessages(), (std::vector<int32_t>{42}));
    EXPECT_EQ(mode.messages[0].value1, 0);
    EXPECT_EQ(windows.GetLastChatText(), "hello all");
    EXPECT_EQ(chat->GetChatLine()->GetHistory().back(), "hello all");
    // A typed link tag is refused and the line emptied.
    mode.messages.clear();
    Send("look <ITEML>x</ITEML>");
    EXPECT_TRUE(mode.messages.empty());
    EXPECT_EQ(chat->GetChatLine()->GetText(), "");
}

TEST_F(ChatWindowTest, ALineStartingWithASlashIsNeverWhispered) {
    mode.messages.clear();
    Send("/sit", "Bob");
    ASSERT_EQ(ModeMessages().size(), 1u);
    EXPECT_EQ(ModeMessages()[0], 42);
}

TEST_F(ChatWindowTest, EnterPressesTheSendControl) {
    chat->GetChatLine()->SetText("via enter");
    mode.messages.clear();
    chat->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
    EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{42}));
}

TEST_F(ChatWindowTest, SavedLogsGoToTheFirstFreeFileAndSayWhere) {
    // The program folder is the test's own folder.
    char savedDir[sizeof CurrentDir];
    std::memcpy(savedDir, CurrentDir, sizeof CurrentDir);
    std::snprintf(CurrentDir, sizeof CurrentDir, "%s", dir.Path().string().c_str());
    struct Restore {
        char* saved;
        ~Restore() { std::memcpy(CurrentDir, saved, sizeof CurrentDir); }
    } restore{savedDir};
    const std::string folder = dir.Path().string();

    Print("hello", 0xFFFFFF, 0);
    windows.SendMsg(6);
    EXPECT_EQ(ReadWholeFile(folder + "/Chat/Chat_Chat.txt"), "hello\r\n");
    const std::string first = std::string(CurrentDir) + "\\Chat\\Chat_Chat.txt";
    ASSERT_FALSE(box->GetSourceLines().empty());
    EXPECT_EQ(box->GetSourceLines().back(), first + " is Saved.");
    windows.SendMsg(6);
    EXPECT_EQ(ReadWholeFile(folder + "/Chat/Chat_Chat_001.txt"), "hello\r\n" + first + " is Saved.\r\n");

    // The chat room's log is named by its title, its report by the player;
    // a name never leaves its folder.
    RegisterChatRoomWindow();
    auto* room = dynamic_cast<UIChatRoomWnd*>(windows.MakeWindow(UIChatRoomWnd::kWindowId));
    ASSERT_NE(room, nullptr);
    ChatRoomInfo info;
    info.title = "..\\Tea/Talk";
    info.users = 1;
    info.limit = 5;
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgRoom, reinterpret_cast<intptr_t>(&info));
    windows.SendMsg(UIWindowMgr::MSG_CHAT_ROOM_LINE, reinterpret_cast<intptr_t>("Ann : tea?"), 0xFFFFFF);
    windows.SendMsg(7);
    EXPECT_EQ(ReadWholeFile(folder + "/Chat/.._Tea_Talk.txt"), "Ann : tea?\r\n");
    windows.SendMsg(7);
    EXPECT_EQ(ReadWholeFile(folder + "/Chat/.._Tea_Talk001.txt"), "Ann : tea?\r\n");
    windows.SendMsg(18);
    const std::string report = ReadWholeFile(folder + "/Report/Mage.txt");
    EXPECT_EQ(report.rfind("Ann : tea?\r\nKey value:", 0), 0u) << report;
    EXPECT_EQ(box->GetSourceLines().back(), std::string(CurrentDir) + "\\Report\\Mage.txt is Saved.");
}

}  // namespace
