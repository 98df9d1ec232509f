// The chat window on the real controls and manager: printed lines reaching
// the history with their speaker, the height steps, and what the input line
// hands the current mode.
#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "gamemode/chatroominfo.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/winmsg.h"
#include "support/data_script.h"
#include "support/font_fixture.h"
#include "support/recording_clipboard.h"
#include "support/recording_drawing.h"
#include "support/sampleworld_parts.h"
#include "support/scoped_current_dir.h"
#include "ui/chatlayoutfile.h"
#include "ui/chatsubwndlist.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uibattlemsgoptionwnd.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uidropdownwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uisubchathiswnd.h"
#include "ui/windows/uisubchatminiwnd.h"
#include "ui/windows/uiwhisperwnd.h"

namespace {

// Gives each test a chat window on the fixture's window manager with no saved layout, so that one
// tab box takes the printed lines. chat and box are plain pointers to windows that the manager
// deletes. After DeleteAllWindows both are stale, so code that makes the chat window again must
// fetch them again. ChatTabsTest::Rebuild renews chat but not box, which is why its tests go
// through GetTabBoxes().
class ChatWindowTest : public TextInputControlTest {
protected:
    void SetUp() override {
        TextInputControlTest::SetUp();
        // The base fixture may have skipped the test. Nothing below is set up then, and TearDown
        // makes the same check so that it does not undo what was not done.
        if (IsSkipped()) return;
        // The result is kept so that TearDown destroys the client data only when this call made
        // it. An instance that was there before stays.
        createdData = CClientData::CreateInstance();
        // Later expectations depend on this name: lines spoken by "Mage" carry no speaker, and the
        // reports are written to Report/Mage.txt.
        InstanceCClientData()->SetCharName("Mage");
        // The placement tests count on this size. A saved x of 2000 lies beyond 1024, and a window
        // set back to the lower left has its bottom edge at 768.
        windows.SetScreenSize(1024, 768);
        // With this mode at 0 the input line stays open. Both fields are set before MakeWindow
        // because the window settles the state of its input line as it is made: m_chatInputOpen
        // goes in as 0 and the first test finds it at 1.
        savedChatMode = windows.m_changeChatMode;
        windows.m_changeChatMode = 0;
        windows.m_chatInputOpen = 0;
        RegisterChatWindow();
        // Without a layout the window keeps one tab of every kind.
        ClearLayout();
        // The layout lists must be empty by now, since the window builds its tabs from them while
        // it is being made. The size assertion after this keeps front() from being called on an
        // empty vector.
        chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(UINewChatWnd::kWindowId));
        ASSERT_NE(chat, nullptr);
        ASSERT_EQ(chat->GetTabBoxes().size(), 1u);
        box = chat->GetTabBoxes().front();
    }
    // Both lists are globals that outlive the windows, so they are emptied before the window is
    // made and again in TearDown. The method is static because LoadSavedLayout, itself static,
    // calls it too.
    static void ClearLayout() {
        g_chatSubWndOnList.Clear();
        g_chatSubWndOffList.Clear();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            // The order matters: the focus is let go while its control still exists, then the
            // windows are deleted, and ProcessPostDeletes completes the deletions that were put
            // off. The client data goes last, after the windows that read it.
            windows.SetFocus(nullptr);
            windows.DeleteAllWindows();
            windows.ProcessPostDeletes();
            ClearLayout();
            windows.m_changeChatMode = savedChatMode;
            windows.m_chatInputOpen = 0;
            if (createdData) CClientData::DestroyInstance();
        }
        TextInputControlTest::TearDown();
    }
    // Sends the line through the window manager and not straight to a box, so the choice of tabs
    // by kind and the finding of the speaker are tested as well. The text travels as a bare
    // address in the message and has to stay valid until SendMsg returns.
    void Print(const char* text, uint32_t colour, int32_t kind) {
        windows.SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text), colour, kind);
    }
    // Fills both input fields and then presses the send control by message, as a click on it
    // would. The whisper field is written on each call, so a name left by an earlier Send does not
    // turn a plain line into a whisper.
    void Send(const std::string& text, const std::string& target = "") {
        chat->GetWhisperField()->SetText(target.c_str());
        chat->GetChatLine()->SetText(text.c_str());
        chat->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewChatWnd::kSendId);
    }
    // Keeps just the message numbers, in the order the mode received them. In these tests 11 is a
    // whisper and 42 a chat command. A test that needs the values reads mode.messages itself.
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

// The x places 110 and 6 are where the chat line and the whisper field stand while the input is
// open. Other tests use them as the sign of an open line: a control found elsewhere has been moved
// out of sight.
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

// Both input lines of the chat window, the chat line and the whisper name,
// show no caret while the chat takes no typing.
TEST_F(ChatWindowTest, NeitherInputLineShowsACaretWhileTheChatTakesNoTyping) {
    platform::ScopedFakeClock clock(1000);  // the blink's on half
    // The casts bring both controls to their shared base type, so that one loop can check the same
    // rule for each.
    for (UIEditCtrl* line : {static_cast<UIEditCtrl*>(chat->GetChatLine()),
                             static_cast<UIEditCtrl*>(chat->GetWhisperField())}) {
        windows.SetFocus(line);
        for (const uint8_t open : {uint8_t{0}, uint8_t{1}}) {
            windows.m_chatInputOpen = open;
            RecordingDrawing drawing;
            drawing.Attach(*line);
            line->OnDraw();
            // One comparison covers both directions: the caret must be drawn when open is 1 and
            // must be absent when it is 0. Since the clock stands still in the shown half of the
            // blink, an absent caret can come only from the closed input.
            EXPECT_EQ(drawing.FindText("|") != nullptr, open != 0) << line->GetId() << " open " << int{open};
        }
    }
}

// The flag for a line opened by Enter is set by hand here, which tests Escape without any hot-key
// script. The on/off mode test goes the whole way and lets a real Enter open the line.
TEST_F(ChatWindowTest, EscapeClosesTheLineThatEnterOpened) {
    windows.m_chatOpenedByEnter = 1;
    windows.ProcessEditKey(platform::VK_ESCAPE, 1);
    EXPECT_EQ(windows.m_chatInputOpen, 0);
    EXPECT_NE(chat->GetChatLine()->GetX(), 110);  // out of sight with the whisper field
    EXPECT_NE(chat->GetWhisperField()->GetX(), 6);
}

// The speaker is the part before " : ". The first line also has the player's name in its text, yet
// it counts as Ann's. The second begins with the player's own name and gets none. The third has
// the form of speech, but its kind is 0, so the text is not searched for a name.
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

// The line is 40 times "word ", 200 bytes in all. It must remain one source line while it is shown
// as at least three items, so the saved text stays whole and only the display is cut.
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
        // The length is measured without trailing blanks, because a piece broken at a blank may
        // carry that blank beyond the limit.
        EXPECT_LE(piece.size(), static_cast<size_t>(UINewChatWnd::kPieceBytes));
        joined += box->GetItem(i);
    }
    // Each word has exactly one "w", so 40 of them in the joined pieces show that no word was
    // dropped or doubled at a break. Blanks are left out of the check because a break may swallow
    // one.
    EXPECT_EQ(std::count(joined.begin(), joined.end(), 'w'), 40);
}

TEST_F(ChatWindowTest, TheHeightStepsRoundAndKeepTheBottomEdge) {
    chat->SetHeightLines(0);
    EXPECT_EQ(chat->GetHeight(), UINewChatWnd::kInputHeight);
    // Taken once before the loop and compared after every step: the window has to grow upwards,
    // its y falling by as much as its height rises.
    const int32_t bottom = chat->GetY() + chat->GetHeight();
    std::vector<int32_t> counts;
    for (int i = 0; i < 6; ++i) {
        // Parameter 0 steps upwards. From the collapsed window the counts go 1, 4, 7, 10, 13, and
        // the next step comes round to 0.
        chat->SendMsg(nullptr, UINewChatWnd::kMsgHeightStep, 0);
        counts.push_back(chat->GetLineCount());
        EXPECT_EQ(chat->GetY() + chat->GetHeight(), bottom);
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 4, 7, 10, 13, 0}));
    chat->SetHeightLines(1);
    EXPECT_EQ(chat->GetHeight(), 96);
    // Parameter 1 steps downwards: from 1 to 0, then round to the tallest size of 15 lines. The
    // heights fit 14 pixels for each added line: 96 at one line and 96 + 14 * 14 = 292 at fifteen.
    chat->SendMsg(nullptr, UINewChatWnd::kMsgHeightStep, 1);
    EXPECT_EQ(chat->GetLineCount(), 0);
    chat->SendMsg(nullptr, UINewChatWnd::kMsgHeightStep, 1);
    EXPECT_EQ(chat->GetLineCount(), 15);
    EXPECT_EQ(chat->GetHeight(), 292);
}

TEST_F(ChatWindowTest, ASavedPlaceOffScreenComesBackAtTheLowerLeft) {
    // A reference to the manager's own options, so the values set here are the ones the restore
    // message reads.
    UIOptions& options = windows.GetLayouts().options;
    options.chatX = 2000;
    options.chatY = 10;
    options.chatStatus = 4;
    // The saved x of 2000 is off the 1024 wide screen, so the whole place is given up, also the
    // usable y of 10. The saved status of 4 has nothing to do with the place and is still taken as
    // the line count.
    chat->SendMsg(nullptr, UINewChatWnd::kMsgRestoreLayout);
    EXPECT_EQ(chat->GetX(), 0);
    EXPECT_EQ(chat->GetY() + chat->GetHeight(), 768);
    EXPECT_EQ(chat->GetLineCount(), 4);
}

// The pair of icons at the chat window's lower right corner: made 64 x 32 by
// its id, kept at the corner when the chat window moves; a press on a half
// flips that half's state (the first half is 0 < x <= 32), as does message 6
// with the icon's number.
TEST_F(ChatWindowTest, TheMiniIconsStayAtTheCornerAndEachHalfFlipsItsOwnState) {
    auto* mini = dynamic_cast<UISubChatMiniWnd*>(windows.MakeWindow(UISubChatMiniWnd::kWindowId));
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->GetWidth(), 64);
    EXPECT_EQ(mini->GetHeight(), 32);
    // The icons are 32 high and share the chat window's bottom edge, hence 300 plus the height
    // less 32. Their x is the chat window's right edge.
    chat->Move(100, 300);
    EXPECT_EQ(mini->GetX(), 100 + UINewChatWnd::kWidth);
    EXPECT_EQ(mini->GetY(), 300 + chat->GetHeight() - 32);
    EXPECT_FALSE(mini->GetState(0));
    EXPECT_FALSE(mini->GetState(1));
    struct Press {
        int32_t x;
        bool first, second;
    };
    // The presses build on each other, so the order of the cases matters. x = 1 turns the first
    // state on and x = 32 turns it off again. x = 33 turns the second on. x = 0 fails 0 < x <= 32
    // and therefore counts as the second half, which it turns off.
    for (const Press& press : {Press{1, true, false}, Press{32, false, false}, Press{33, false, true},
                               Press{0, false, false}}) {
        mini->OnLBtnDown(press.x, 10);
        EXPECT_EQ(mini->GetState(0), press.first) << press.x;
        EXPECT_EQ(mini->GetState(1), press.second) << press.x;
    }
    // The message names icon 1, the second one. It leaves the states as off and on, an uneven
    // pair, so a swap of the two would show when the icons are made again below.
    mini->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISubChatMiniWnd::kPressId, 1);
    EXPECT_TRUE(mini->GetState(1));
    EXPECT_FALSE(mini->GetState(0));
    // The window manager keeps the two states: the icons made again show them.
    windows.DeleteWindow(UISubChatMiniWnd::kWindowId);
    windows.ProcessPostDeletes();
    auto* again = dynamic_cast<UISubChatMiniWnd*>(windows.MakeWindow(UISubChatMiniWnd::kWindowId));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetState(1));
    EXPECT_FALSE(again->GetState(0));
}

TEST_F(ChatWindowTest, TheInputLineGoesAsWhisperCommandOrNothing) {
    // The recording mode is cleared so that the checks see nothing but what the next Send causes.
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
    // The next test sends the same kind of tag successfully, because there the link comes from
    // InsertItemLink. A tag typed as plain text is turned away as a whole: nothing is sent, and
    // the line does not keep it.
    Send("look <ITEML>x</ITEML>");
    EXPECT_TRUE(mode.messages.empty());
    EXPECT_EQ(chat->GetChatLine()->GetText(), "");
}

TEST_F(ChatWindowTest, AnInsertedItemLinkGoesInItsStoredForm) {
    // The link's label takes the item's name from this shared table. The entry is erased at the
    // end of the test, so that other tests do not find it.
    ItemDescTable()[1201].identifiedName = "Knife";
    ITEM_RECORD knife;
    knife.SetItemId(1201);
    knife.isIdentified = 1;
    UIChatEditCtrl* line = chat->GetChatLine();
    // InsertText works on the focused control, so without the focus here the typed text would not
    // reach the chat line.
    ASSERT_EQ(windows.GetFocus(), line);
    language.InsertText("see ");
    line->InsertItemLink(knife);
    line->OnDraw();  // the frame's drawing keeps the stored form
    ASSERT_NE(line->GetItemTagCtrl(), nullptr);
    EXPECT_EQ(chat->ToggleChatInput(), line->GetItemTagCtrl()) << "Enter hands on the line's link part";
    // The line is filled a second time because the toggle above has already used up its first
    // content. The text expected below holds "see " and the link once, not twice.
    language.InsertText("see ");
    line->InsertItemLink(knife);
    line->OnDraw();
    mode.messages.clear();
    chat->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewChatWnd::kSendId);
    ASSERT_EQ(ModeMessages(), (std::vector<int32_t>{42}));
    EXPECT_EQ(windows.GetLastChatText(), "see <ITEML>" + CTagMgr::MakeItemLinkBody(knife) + "</ITEML>");
    // Two outcomes are accepted: the link part is gone, or it is still there with an empty list.
    EXPECT_TRUE(line->GetItemTagCtrl() == nullptr || line->GetItemTagCtrl()->GetLinks().empty())
        << "the link part is spent with the line";
    // Closing the input lets go of the links it still holds.
    const uint8_t wasOpen = windows.m_chatInputOpen;
    // In the on/off mode ToggleChatInput can close the input. The line must be empty for that,
    // since an Enter on a line with text sends it and leaves the input open. So the text is
    // emptied after the link went in, and the links are then checked to be gone as well.
    windows.m_changeChatMode = 1;
    windows.m_chatInputOpen = 1;
    line->InsertItemLink(knife);
    ASSERT_NE(line->GetItemTagCtrl(), nullptr);
    ASSERT_FALSE(line->GetItemTagCtrl()->GetLinks().empty());
    line->SetText("");
    chat->ToggleChatInput();
    EXPECT_EQ(windows.m_chatInputOpen, 0);
    EXPECT_TRUE(line->GetItemTagCtrl() == nullptr || line->GetItemTagCtrl()->GetLinks().empty());
    windows.m_changeChatMode = 0;
    windows.m_chatInputOpen = wasOpen;
    ItemDescTable().erase(1201);
}

TEST_F(ChatWindowTest, ATextViewerShowsItemLinksAsTheChatWindowLabelsThem) {
    ItemDescTable()[1201].identifiedName = "Knife";
    ITEM_RECORD knife;
    knife.SetItemId(1201);
    knife.isIdentified = 1;
    auto owned = std::make_unique<UITextViewer>();
    // The plain pointer is kept because AddChild takes over the ownership. The viewer then lives
    // as long as the chat window does.
    UITextViewer* viewer = owned.get();
    viewer->CreateAt(0, 0, 400, 100, 0);
    chat->AddChild(std::move(owned));
    std::string text = "see <ITEML>" + CTagMgr::MakeItemLinkBody(knife) +
                       "</ITEML> <URL>here<INFO>https://halvern.example</INFO></URL>";
    viewer->SendMsg(nullptr, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(text.data()));
    // The expected label comes from the chat window's own box and is not written out here, so the
    // test holds the two controls together whatever the wording of a label. The assertion after it
    // makes sure that the tag was really converted; otherwise two unconverted texts could match.
    const std::string label = box->ConvertItemLinks("<ITEML>" + CTagMgr::MakeItemLinkBody(knife) + "</ITEML>");
    ASSERT_EQ(label.find("<ITEML>"), std::string::npos);
    ASSERT_EQ(viewer->GetItemCount(), 1);
    EXPECT_EQ(viewer->GetItem(0), "see " + label + " here");
    // The web link's button still lies over its label.
    ASSERT_EQ(viewer->GetLinks().size(), 1u);
    const std::string before = "see " + label + " ";
    // The button starts at the width of everything shown before its label, plus 2. The width is
    // that of the converted item label and not of the stored tag, so a link button after an item
    // link must be placed by the shown text.
    EXPECT_EQ(viewer->GetLinks()[0].button->GetX(),
              viewer->GetTextWidth(before.c_str(), static_cast<int32_t>(before.size()), 0, 12, false) + 2);
    ItemDescTable().erase(1201);
}

TEST_F(ChatWindowTest, AWhisperWindowSendsAnInsertedItemLinkInItsStoredForm) {
    ItemDescTable()[1201].identifiedName = "Knife";
    ITEM_RECORD knife;
    knife.SetItemId(1201);
    knife.isIdentified = 1;
    RegisterWhisperWindow();
    // The message answers 1 when it opened a window for the name. The name has a colon in it,
    // which the window is still found by; the log test shows what becomes of it in a file name.
    ASSERT_EQ(windows.SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>("a:b"), 0, 0), 1);
    auto* whisper = dynamic_cast<UIWhisperWnd*>(windows.FindWhisperWnd("a:b"));
    ASSERT_NE(whisper, nullptr);
    UIChatEditCtrl* line = whisper->GetInputLine();
    // The whisper window's line has to be focused by hand, since InsertText would otherwise write
    // to whichever control has the focus.
    windows.SetFocus(line);
    language.InsertText("see ");
    line->InsertItemLink(knife);
    line->OnDraw();
    ASSERT_NE(line->GetItemTagCtrl(), nullptr);
    ASSERT_EQ(line->GetItemTagCtrl()->GetLinks().size(), 1u);
    whisper->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIWhisperWnd::kSendId);
    EXPECT_EQ(windows.GetLastChatText(), "see <ITEML>" + CTagMgr::MakeItemLinkBody(knife) + "</ITEML>");
    // Here the link part has to outlive the sending, with its links and its stored text empty. The
    // chat window's test is less strict and also accepts that the part is gone.
    ASSERT_NE(line->GetItemTagCtrl(), nullptr);
    EXPECT_TRUE(line->GetItemTagCtrl()->GetLinks().empty()) << "the links are spent with the line";
    EXPECT_TRUE(line->GetItemTagCtrl()->GetStoredText().empty());
    ItemDescTable().erase(1201);
}

TEST_F(ChatWindowTest, AWhisperSentLeavesTheWhisperNameListAsItWas) {
    windows.m_whisperNames.clear();
    mode.messages.clear();
    Send("psst", "Bob");
    ASSERT_EQ(ModeMessages(), (std::vector<int32_t>{11}));
    EXPECT_TRUE(windows.m_whisperNames.empty());
}

TEST_F(ChatWindowTest, CollapsedTheLockedStripKeepsItsOptionsButtonAndTheTopGripStays) {
    // Looks through the chat window's direct children for an id and answers null when none has it.
    // The lambda below takes such a null as not shown.
    auto button = [this](int32_t id) -> UIWindow* {
        for (const auto& child : chat->Children())
            if (child && static_cast<int32_t>(child->GetId()) == id) return child.get();
        return nullptr;
    };
    // Controls out of use are parked at negative coordinates, so being shown is read from the
    // place. A null pointer counts as not shown.
    auto shown = [](UIWindow* w) { return w && w->GetX() >= 0 && w->GetY() >= 0; };
    // 0 is the locked state. It is set before SetHeightLines so that the collapsed window is laid
    // out with the lock already closed.
    InstanceCClientData()->m_bCanDragWnd = 0;
    chat->SetHeightLines(0);
    ASSERT_EQ(chat->GetHeight(), UINewChatWnd::kInputHeight);
    EXPECT_TRUE(shown(button(UINewChatWnd::kOptionsId))) << "only the options button, collapsed or not";
    EXPECT_FALSE(shown(button(UINewChatWnd::kAddTabId)));
    // The top grip stays where it was made: dragging it up opens the window.
    UIWindow* grip = nullptr;
    // The grip is recognised by its size, 26 narrower than the window and 6 high, because the
    // window has other resizers among its children. If that size changes, the search finds nothing
    // and the assertion below stops the test.
    for (const auto& child : chat->Children())
        if (auto* resizer = dynamic_cast<UIResizer*>(child.get());
            resizer && resizer->GetWidth() == UINewChatWnd::kWidth - 26 && resizer->GetHeight() == 6)
            grip = resizer;
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->GetX(), 3);
    EXPECT_EQ(grip->GetY(), 16);
    // The lock's place opens it, collapsed too; then a collapsed window
    // shows none of the four.
    chat->OnLBtnDown(UINewChatWnd::kWidth - 15, 2);
    EXPECT_EQ(InstanceCClientData()->m_bCanDragWnd, 1);
    for (int32_t id : {UINewChatWnd::kOptionsId, UINewChatWnd::kAddTabId, UINewChatWnd::kDeleteTabId,
                       UINewChatWnd::kTearOffId})
        EXPECT_FALSE(shown(button(id))) << id;
    InstanceCClientData()->m_bCanDragWnd = 0;
}

TEST_F(ChatWindowTest, ALineStartingWithASlashIsNeverWhispered) {
    mode.messages.clear();
    // The same name in the whisper field turned "psst" into message 11 in the test above on
    // whispers. With the leading slash the line goes out as chat command 42 instead.
    Send("/sit", "Bob");
    ASSERT_EQ(ModeMessages().size(), 1u);
    EXPECT_EQ(ModeMessages()[0], 42);
}

TEST_F(ChatWindowTest, EnterOpensAndClosesTheLineInTheOnOffMode) {
    // Enter is hot-key behaviour 131 in the key table; it acts with the
    // basic information window open.
    ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), R"(
        function GetBehaviorOfHotKey(user, key, modifier)
            if key == 13 and modifier == 0 then return 131 end
            return -1
        end)"), "");
    struct BasicInfoStandIn : UIWindow {};
    UIWindowMgr::RegisterWindow(0, [] {
        auto window = std::make_unique<BasicInfoStandIn>();
        window->Create(10, 10);
        return window;
    });
    ASSERT_NE(windows.MakeWindow(0), nullptr);
    // One Enter as the program handles it: the key is captured first and acted on in
    // ProcessHotKey, which asks the script function above and gets 131 for key 13 without a
    // modifier.
    auto enter = [this] {
        windows.CaptureHotKey(platform::VK_RETURN, 0x001C0001);
        windows.ProcessHotKey(4);
    };
    windows.m_changeChatMode = 1;
    windows.m_chatInputOpen = 0;
    // Writing the two fields moves no control, so the line is laid out again to match the closed
    // state before the first Enter.
    chat->LayoutInputLine();
    windows.SetFocus(nullptr);

    enter();
    EXPECT_EQ(windows.m_chatInputOpen, 1) << "Enter opens the closed line";
    EXPECT_EQ(windows.GetFocus(), chat->GetChatLine());
    EXPECT_EQ(chat->GetChatLine()->GetX(), 110);
    windows.ProcessEditKey(platform::VK_ESCAPE, 1);
    EXPECT_EQ(windows.m_chatInputOpen, 0) << "Escape closes the line that Enter opened";

    enter();
    ASSERT_EQ(windows.m_chatInputOpen, 1);
    enter();
    EXPECT_EQ(windows.m_chatInputOpen, 0) << "Enter on the empty line closes it";
    EXPECT_EQ(windows.GetFocus(), nullptr);

    enter();
    chat->GetChatLine()->SetText("typed");
    mode.messages.clear();
    // Enter on a line with text sends it and leaves the input open; on an empty line, as above, it
    // closes the input.
    enter();
    EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{42})) << "a line with text is sent";
    EXPECT_EQ(windows.m_chatInputOpen, 1);

    windows.DeleteWindow(0);
    UIWindowMgr::RegisterWindow(0, nullptr);
    InstanceCClientData()->SetLuaBridge(nullptr);
}

// The default action takes the same path as a click on the send control: the text goes out as chat
// command 42, although no command id is given here.
TEST_F(ChatWindowTest, EnterPressesTheSendControl) {
    chat->GetChatLine()->SetText("via enter");
    mode.messages.clear();
    chat->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
    EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{42}));
}

TEST_F(ChatWindowTest, SavedLogsGoToTheFirstFreeFileAndSayWhere) {
    // The program folder is the test's own folder.
    testsupport::ScopedCurrentDir programFolder(dir.Path().string());
    const std::string folder = dir.Path().string();

    Print("hello", 0xFFFFFF, 0);
    // Message 6 saves the chat log and then prints where it went. That notice becomes a line of
    // the history, which is why the second save holds "hello" and the first notice, while the
    // first save holds "hello" alone.
    windows.SendMsg(6);
    EXPECT_EQ(ReadWholeFile(folder + "/Chat/Chat_General.txt"), "hello\r\n");
    const std::string first = std::string(CurrentDir) + "/Chat/Chat_General.txt";
    ASSERT_FALSE(box->GetSourceLines().empty());
    EXPECT_EQ(box->GetSourceLines().back(), first + " is Saved.");
    windows.SendMsg(6);
    EXPECT_EQ(ReadWholeFile(folder + "/Chat/Chat_General_001.txt"), "hello\r\n" + first + " is Saved.\r\n");

    // The chat room's log is named by its title, its report by the player;
    // a name never leaves its folder.
    RegisterChatRoomWindow();
    auto* room = dynamic_cast<UIChatRoomWnd*>(windows.MakeWindow(UIChatRoomWnd::kWindowId));
    ASSERT_NE(room, nullptr);
    ChatRoomInfo info;
    // Both kinds of slash become "_", so "..\Tea/Talk" gives the file name ".._Tea_Talk". The dots
    // may stay, because without a separator they lead to no other folder.
    info.title = "..\\Tea/Talk";
    info.users = 1;
    info.limit = 5;
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgRoom, reinterpret_cast<intptr_t>(&info));
    windows.SendMsg(UIWindowMgr::MSG_CHAT_ROOM_LINE, reinterpret_cast<intptr_t>("Ann : tea?"), 0xFFFFFF);
    windows.SendMsg(7);
    EXPECT_EQ(ReadWholeFile(folder + "/Chat/.._Tea_Talk.txt"), "Ann : tea?\r\n");
    // A room's second log gets the bare number 001 after its title, while the chat log's second
    // file has an underscore before it. The room's notices go to the chat window and not to the
    // room, so both room files are the same.
    windows.SendMsg(7);
    EXPECT_EQ(ReadWholeFile(folder + "/Chat/.._Tea_Talk001.txt"), "Ann : tea?\r\n");
    windows.SendMsg(18);
    const std::string report = ReadWholeFile(folder + "/Report/Mage.txt");
    // rfind with position 0 tests just the beginning of the report. What follows "Key value:" is
    // not compared, only that the talk comes first and the digest line after it.
    EXPECT_EQ(report.rfind("Ann : tea?\r\nKey value:", 0), 0u) << report;
    EXPECT_EQ(box->GetSourceLines().back(), std::string(CurrentDir) + "/Report/Mage.txt is Saved.");
}

// A layout of named tabs, each showing the kinds listed.
ChatSubWndInfo TabOf(const std::string& name, std::initializer_list<int> kinds) {
    ChatSubWndInfo info;
    info.tabName = name;
    // A kind is used directly as an index into options, so it has to lie between 0 and 21: the
    // layout file writes 22 of them, as option1 to option22. Kinds that are not listed stay off.
    for (int kind : kinds) info.options[kind] = 1;
    return info;
}

class ChatTabsTest : public ChatWindowTest {
protected:
    // The chat window made again from this layout.
    void Rebuild(const std::vector<ChatSubWndInfo>& tabs, const std::vector<ChatSubWndInfo>& tornOff) {
        // The old windows are deleted first, and the lists are filled before MakeWindow, since the
        // new window makes its tabs and the torn-off windows from them. After this box points to a
        // deleted control, and so do any tab or strip pointers a test has kept.
        windows.DeleteAllWindows();
        windows.ProcessPostDeletes();
        ClearLayout();
        for (const ChatSubWndInfo& tab : tabs) g_chatSubWndOnList.Append(tab);
        for (const ChatSubWndInfo& tab : tornOff) g_chatSubWndOffList.Append(tab);
        chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(UINewChatWnd::kWindowId));
        ASSERT_NE(chat, nullptr);
        chat->SetHeightLines(4);
    }
    // The saved layout read back as a start does: the lists emptied, the file
    // run in the saved files' sandbox and the sample's layout functions over it.
    static void LoadSavedLayout(CLuaBridge& lua) {
        ClearLayout();
        // The state has to exist before the functions are registered in it, and those have to be
        // registered before the layout functions run. An ASSERT in here ends only this helper, so
        // the callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        lua.Init();
        RegisterChatSubWndLuaFunctions(lua.GetState());
        ASSERT_TRUE(lua.LoadSandboxedFile("SaveData\\ChatWndInfo_U"));
        ASSERT_EQ(luaL_dostring(lua.GetState(), sample::SampleChatTabLayoutFunctions().c_str()), 0);
    }
    void SetDragLock(bool open) { InstanceCClientData()->m_bCanDragWnd = open ? 1 : 0; }
    void Command(int32_t id) { chat->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id); }
    // The index is that of the torn-off list, so window 0 belongs to g_chatSubWndOffList.Find(0).
    // The result is null when there is no such window, as after a tab is put back.
    UISubChatHisWnd* TabWindow(int32_t index) {
        return dynamic_cast<UISubChatHisWnd*>(windows.GetSubChatWnd(index));
    }
    // The names come in the list's own order, which the tests compare with the order of the labels
    // on the strip.
    std::vector<std::string> TabNames() const {
        std::vector<std::string> names;
        for (const auto& [key, info] : g_chatSubWndOnList) names.push_back(info.tabName);
        return names;
    }
};

TEST_F(ChatTabsTest, LinesGoToTheTabsWhoseFlagsTakeTheirKind) {
    Rebuild({TabOf("Talk", {1}), TabOf("Party", {2})}, {TabOf("Letters", {3})});
    ASSERT_EQ(chat->GetTabBoxes().size(), 2u);
    UISubChatHisWnd* letters = TabWindow(0);
    ASSERT_NE(letters, nullptr) << "a torn-off tab comes back in its own window";
    EXPECT_EQ(letters->GetName(), "Letters");
    struct Case {
        int32_t kind;
        uint32_t colour;
        int talk, party, letters;
    };
    // Each row gives the kind and colour, then how many lines each of the three tabs must gain. 22
    // lies past the last option and is shown everywhere, while 21 has an option that no tab here
    // turns on and so goes nowhere. -1 and 99 are out of range and reach no tab.
    const Case cases[] = {
        {1, 0xFFFFFF, 1, 0, 0},  {2, 0xFFFFFF, 0, 1, 0}, {3, 0xFFFFFF, 0, 0, 1},
        {22, 0xFFFFFF, 1, 1, 1},  // shown everywhere
        {0, 0x0000FF, 1, 1, 1},   // a red system line too
        {0, 0x00FFFF, 0, 0, 0},  {21, 0xFFFFFF, 0, 0, 0}, {-1, 0xFFFFFF, 0, 0, 0}, {99, 0xFFFFFF, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The boxes keep their lines from case to case, so each case compares the growth and not
        // the total.
        const size_t talk = chat->GetTabBoxes()[0]->GetSourceLines().size();
        const size_t party = chat->GetTabBoxes()[1]->GetSourceLines().size();
        const size_t torn = letters->GetBox()->GetSourceLines().size();
        Print("Ann : line", c.colour, c.kind);
        EXPECT_EQ(chat->GetTabBoxes()[0]->GetSourceLines().size() - talk, static_cast<size_t>(c.talk)) << c.kind;
        EXPECT_EQ(chat->GetTabBoxes()[1]->GetSourceLines().size() - party, static_cast<size_t>(c.party)) << c.kind;
        EXPECT_EQ(letters->GetBox()->GetSourceLines().size() - torn, static_cast<size_t>(c.letters)) << c.kind;
    }
    EXPECT_STREQ(chat->GetTabBoxes()[0]->GetLineExtra(0), "Ann");
}

TEST_F(ChatTabsTest, TabsAreAddedDeletedTornOffAndPutBackOnlyWithTheLockOpen) {
    Rebuild({TabOf("General", {0, 1}), TabOf("Talk", {1})}, {});
    UITabControl* strip = chat->GetTabStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetLabels(), (std::vector<std::string>{"General", "Talk"}));
    // The strip's rename line never takes the keys meant for the chat line.
    windows.SetFocus(nullptr);
    windows.FocusChatEdit();
    EXPECT_EQ(windows.GetFocus(), chat->GetChatLine());

    // Locked: tearing off is ignored.
    SetDragLock(false);
    // Changing the lock field alone moves no button. The title buttons are placed again after each
    // change, as they would be after a press on the lock.
    chat->PlaceTitleButtons();
    Command(UINewChatWnd::kTearOffId);
    EXPECT_EQ(chat->GetTabBoxes().size(), 2u);
    EXPECT_EQ(g_chatSubWndOffList.Size(), 0u);

    SetDragLock(true);
    chat->PlaceTitleButtons();
    Command(UINewChatWnd::kAddTabId);
    // The new name takes the next number after the tabs there are: two tabs give "NewTab_3".
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"General", "Talk", "NewTab_3"}));
    EXPECT_EQ(chat->GetCurrentTab(), 2);
    EXPECT_EQ(strip->GetTabCount(), 3);
    EXPECT_EQ(chat->GetTabWidth(), strip->GetWidth() / 3);
    UIChatHisBox* fresh = chat->GetTabBoxes()[2];
    EXPECT_EQ(fresh->GetX(), 5) << "the new tab is shown";
    Print("Ann : hi", 0xFFFFFF, 1);
    EXPECT_TRUE(fresh->GetSourceLines().empty()) << "a new tab takes no kind until its options are set";
    Print("notice", 0xFFFFFF, 22);
    EXPECT_EQ(fresh->GetSourceLines().size(), 1u);

    // Deletes the tab shown, which is the new one at index 2. The tab before it becomes current,
    // and that is what makes Talk the one torn off below.
    Command(UINewChatWnd::kDeleteTabId);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"General", "Talk"}));
    EXPECT_EQ(chat->GetCurrentTab(), 1);

    // Tear the current tab (Talk) off: its record and lines move to a window.
    const size_t talkLines = chat->GetTabBoxes()[1]->GetSourceLines().size();
    Command(UINewChatWnd::kTearOffId);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"General"}));
    ASSERT_EQ(g_chatSubWndOffList.Size(), 1u);
    EXPECT_EQ(g_chatSubWndOffList.Find(0)->tabName, "Talk");
    UISubChatHisWnd* talk = TabWindow(0);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->GetBox()->GetSourceLines().size(), talkLines);
    EXPECT_EQ(chat->GetCurrentTab(), 0);
    // The last tab stays in the window.
    Command(UINewChatWnd::kTearOffId);
    // Neither button may take the single tab that is left, even with the lock open.
    Command(UINewChatWnd::kDeleteTabId);
    EXPECT_EQ(chat->GetTabBoxes().size(), 1u);

    // The torn-off record follows its window.
    talk->Move(300, 200);
    EXPECT_EQ(g_chatSubWndOffList.Find(0)->x, 300);
    // Locked, the put-back button does nothing; open, it brings the tab back.
    SetDragLock(false);
    talk->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISubChatHisWnd::kPutBackId);
    EXPECT_EQ(g_chatSubWndOffList.Size(), 1u);
    SetDragLock(true);
    talk->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISubChatHisWnd::kPutBackId);
    windows.ProcessPostDeletes();
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"General", "Talk"}));
    EXPECT_EQ(g_chatSubWndOffList.Size(), 0u);
    EXPECT_EQ(windows.GetSubChatWnd(0), nullptr);
    // Moving the window had set x to 300 in the record. Putting the tab back clears that again.
    EXPECT_EQ(g_chatSubWndOnList.Find(1)->x, 0) << "a tab on the strip keeps no window place";
    EXPECT_EQ(chat->GetTabBoxes()[1]->GetSourceLines().size(), talkLines);
}

// Takes the place of the window manager while a test provokes a refusal. The real box would wait
// for an answer; this one notes its title and size, returns 0 at once and leaves the text out of
// the record.
struct BoxCountingWindowMgr : UIWindowMgr {
    int32_t ShowModalMessageBox(const std::string& text, int32_t, int32_t, int32_t, uint32_t, const std::string& title,
                                int32_t width, int32_t height, uint8_t) override {
        boxes.push_back(title + "|" + std::to_string(width) + "x" + std::to_string(height));
        (void)text;
        return 0;
    }
    std::vector<std::string> boxes;
};

TEST_F(ChatTabsTest, ADoubleClickOnTheCurrentTabRenamesIt) {
    Rebuild({TabOf("General", {0, 1}), TabOf("Talk", {1})}, {});
    SetDragLock(true);
    UITabControl* strip = chat->GetTabStrip();
    ASSERT_NE(strip, nullptr);
    strip->SelectTab(1);
    // TabOffset gives the left edge of the tab, so 5 further right is inside it. The tab is
    // selected beforehand because the double click renames the current one.
    strip->OnLBtnDblClk(strip->TabOffset(1) + 5, 5);
    UIEditCtrl2* edit = strip->GetRenameEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(windows.GetFocus(), edit);
    EXPECT_EQ(edit->GetText(), "Talk");
    edit->SetText("Trade");
    strip->SendMsg(edit, 0);  // Enter in the rename line
    EXPECT_EQ(strip->GetLabels(), (std::vector<std::string>{"General", "Trade"}));
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"General", "Trade"})) << "the layout keeps the new name";
    EXPECT_EQ(windows.GetFocus(), chat->GetChatLine());
}

// A tab window's title tab renames it (with the lock open); a name that
// leaves the title buttons no room is refused with the box. Any other Enter
// in the tab window is the chat window's.
TEST_F(ChatTabsTest, ADoubleClickOnATabWindowsTitleRenamesIt) {
    // The lock is opened before the windows are built and then switched between the clicks, so the
    // same double click is tried in both states.
    SetDragLock(true);
    Rebuild({TabOf("General", {0})}, {TabOf("Loot", {1})});
    UISubChatHisWnd* tab = TabWindow(0);
    ASSERT_NE(tab, nullptr);
    UIEditCtrl2* edit = tab->GetRenameEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetX(), -100) << "parked until asked for";
    SetDragLock(false);
    tab->OnLBtnDblClk(5, 5);
    EXPECT_EQ(edit->GetX(), -100) << "not with the lock closed";
    SetDragLock(true);
    // The point lies 5 past the title's right edge, so the lock is open but the place is wrong.
    tab->OnLBtnDblClk(tab->GetTitleWidth() + 5, 5);
    EXPECT_EQ(edit->GetX(), -100) << "only on the title tab";
    tab->OnLBtnDblClk(5, 5);
    EXPECT_EQ(edit->GetX(), 5);
    EXPECT_EQ(edit->GetY(), 2);
    // The rename line stands 5 in from the left and is 10 narrower than the title, which leaves 5
    // free on each side.
    EXPECT_EQ(edit->GetWidth(), tab->GetTitleWidth() - 10);
    EXPECT_EQ(windows.GetFocus(), edit);
    edit->SetText("Trade");
    tab->SendMsg(edit, UIWindow::MSG_DEFAULT_ACTION);
    EXPECT_EQ(tab->GetName(), "Trade");
    EXPECT_EQ(g_chatSubWndOffList.Find(0)->tabName, "Trade") << "the layout keeps the new name";
    EXPECT_EQ(edit->GetX(), -100);
    EXPECT_EQ(windows.GetFocus(), chat->GetChatLine());

    tab->OnLBtnDblClk(5, 5);
    // 120 wide letters cannot fit beside the title buttons. The refusal has to leave the old name
    // in place and still park the rename line.
    edit->SetText(std::string(120, 'W').c_str());
    BoxCountingWindowMgr boxes;
    // The recording manager is in place for this one message only. The windows belong to the
    // fixture's manager, so that one is put back before anything else is done with them.
    UIWindowMgr::ReplaceInstance(&boxes);
    tab->SendMsg(edit, UIWindow::MSG_DEFAULT_ACTION);
    UIWindowMgr::ReplaceInstance(&windows);
    EXPECT_EQ(boxes.boxes, (std::vector<std::string>{"\xb8\xde\xbd\xc3\xc1\xf6|280x120"}));
    EXPECT_EQ(tab->GetName(), "Trade") << "the old name stays";
    EXPECT_EQ(edit->GetX(), -100);

    // With no sender the default action is not a rename. The tab window passes it on, and the text
    // in the chat window's line is sent.
    chat->GetChatLine()->SetText("from the tab");
    mode.messages.clear();
    tab->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
    EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{42}));
}

TEST_F(ChatTabsTest, TheEleventhTabIsRefusedAndAFullStripOpensAWindow) {
    SetDragLock(true);
    Rebuild({TabOf("General", {0})}, {});
    // Nine more on top of the one tab make ten, the most there may be. Commands that find the
    // strip full open windows instead, but they count towards the same total, so the last one is
    // "NewTab_10".
    for (int i = 0; i < 9; ++i) Command(UINewChatWnd::kAddTabId);
    EXPECT_EQ(ChatSubWndTotal(), 10u);
    // The strip had room for some; the rest opened as tab windows, numbered on.
    EXPECT_GT(g_chatSubWndOffList.Size(), 0u);
    const std::string lastName = g_chatSubWndOffList.Find(static_cast<int32_t>(g_chatSubWndOffList.Size()) - 1)->tabName;
    EXPECT_EQ(lastName, "NewTab_10");
    EXPECT_EQ(windows.GetSubChatWnds().size(), g_chatSubWndOffList.Size());

    BoxCountingWindowMgr boxes;
    UIWindowMgr::ReplaceInstance(&boxes);
    Command(UINewChatWnd::kAddTabId);
    UIWindowMgr::ReplaceInstance(&windows);
    EXPECT_EQ(boxes.boxes, (std::vector<std::string>{"\xb8\xde\xbd\xc3\xc1\xf6|280x120"}));
    EXPECT_EQ(ChatSubWndTotal(), 10u);

    // Closing a tab window drops the tab; the later windows move down a number.
    UISubChatHisWnd* first = TabWindow(0);
    ASSERT_NE(first, nullptr);
    const size_t before = g_chatSubWndOffList.Size();
    // May be null, since how many tabs went to windows depends on the room on the strip. The check
    // of the numbering is then left out.
    UISubChatHisWnd* second = TabWindow(1);
    first->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kMiniButtonId);
    windows.ProcessPostDeletes();
    EXPECT_EQ(g_chatSubWndOffList.Size(), before - 1);
    if (second) {
        // The same window object is now found one number lower and knows its new index. Index and
        // list position must move together, because the window finds its record by that number.
        EXPECT_EQ(TabWindow(0), second);
        EXPECT_EQ(second->GetIndex(), 0);
    }
}

TEST_F(ChatTabsTest, ATabWindowWhoseNameDoesNotFitStaysOut) {
    SetDragLock(true);
    Rebuild({TabOf("General", {0})}, {TabOf(std::string(60, 'W'), {1})});
    UISubChatHisWnd* wide = TabWindow(0);
    ASSERT_NE(wide, nullptr);
    // Sixty wide letters do not fit on the strip, so the request to put the tab back changes
    // nothing: the record stays in the torn-off list and the strip keeps its one tab.
    chat->SendMsg(wide, UINewChatWnd::kMsgPutBack);
    EXPECT_EQ(g_chatSubWndOffList.Size(), 1u);
    EXPECT_EQ(chat->GetTabBoxes().size(), 1u);
    // A tab window resized by its grip snaps to the grid.
    wide->SendMsg(nullptr, UIResizer::kMsgResize, UIResizer::DIR_RIGHT_BOTTOM, 333, 1000);
    EXPECT_EQ(wide->GetWidth(), 312);
    EXPECT_EQ(wide->GetHeight(), 362);
    EXPECT_EQ(g_chatSubWndOffList.Find(0)->width, 312);
}

TEST_F(ChatTabsTest, TheLayoutFileIsDataThatReadsBackTheSameLists) {
    ChatSubWndInfo general = TabOf("General", {0, 21});
    ChatSubWndInfo talk = TabOf("Talk", {1});
    ChatSubWndInfo letters = TabOf("Letters", {3});
    letters.x = 10;
    letters.y = 20;
    letters.width = 280;
    letters.height = 74;
    ChatSubWndList on, off;
    on.Append(general);
    on.Append(talk);
    off.Append(letters);
    // Builds the text of one tab record as the file has it. option k stands for kind k - 1, so the
    // kinds {0, 21} come out as option1 and option22. The name is passed in with its quoting,
    // because the two lists are written differently.
    auto table = [](int n, const char* place, const char* state, const std::string& name, std::set<int> flags) {
        std::string out = "ChatSubWnd_" + std::to_string(n) + " = {\r\n" + place + "\tTabState = \"" + state +
                          "\",\r\n\tTabName = " + name + ",\r\n";
        for (int k = 1; k <= 22; ++k)
            out += "\toption" + std::to_string(k) + " = " + (flags.count(k - 1) ? "1" : "0") + ",\r\n";
        return out + "}\r\n\r\n";
    };
    const char* zero = "\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n";
    // The numbers run on from the tabs of the strip to the torn-off ones, so Letters is the third
    // record. Strip tabs are written with a place of zeros and their names in [[ ]]; the torn-off
    // tab has its real place and a quoted name.
    const std::string expected = "CanDragWnd = 1\r\n\r\n" + table(1, zero, "On", "[[General]]", {0, 21}) +
                                 table(2, zero, "On", "[[Talk]]", {1}) +
                                 table(3, "\tXPos = 10,\r\n\tYPos = 20,\r\n\tWidth = 280,\r\n\tHeight = 74,\r\n",
                                       "Off", "\"Letters\"", {3});
    EXPECT_EQ(chatlayout::Format(true, on, off), expected);

    // Names that would end a literal stay text and run nothing.
    on.Clear();
    off.Clear();
    // The names try the ends of both kinds of Lua text: "]]", a double quote, a backslash with a
    // closing bracket at the end, and a line break followed by an assignment. Each must come back
    // byte for byte.
    const std::vector<std::string> names = {"a]]os.exit()--", "a\"b", "x\\y]", "tab\r\nCanDragWnd = 7"};
    for (const std::string& name : names) on.Append(TabOf(name, {2}));
    off.Append(TabOf("a\"]]b", {4}));
    ASSERT_TRUE(chatlayout::WriteFile(chatlayout::kUserFile, chatlayout::Format(false, on, off)));
    CLuaBridge lua;
    ASSERT_NO_FATAL_FAILURE(LoadSavedLayout(lua));
    // The file was written with the lock closed, so 0 is right. A 7 would mean that the assignment
    // inside the last name had been run as script.
    EXPECT_EQ(lua.GetNumber("CanDragWnd"), 0);
    EXPECT_EQ(TabNames(), names);
    ASSERT_EQ(g_chatSubWndOffList.Size(), 1u);
    EXPECT_EQ(g_chatSubWndOffList.Find(0)->tabName, "a\"]]b");
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->options[2], 1);
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->options[1], 0);
}

TEST_F(ChatTabsTest, ADamagedLayoutLoadsWhatItCan) {
    // Three fields have the wrong type: a table for the name, a text for the place and a text for
    // option1. option2 is good. A bad field has to fall back to its empty value without taking the
    // rest of the record along.
    const std::string damaged =
        "CanDragWnd = 1\nChatSubWnd_1 = { TabState = \"On\", TabName = {}, XPos = \"x\", option1 = \"yes\", option2 = 1 }\n";
    std::string many = damaged;
    // Records 2 to 12 together with the first make twelve, two above the limit. The damaged first
    // one still takes one of the ten places.
    for (int i = 2; i <= 12; ++i) many += "ChatSubWnd_" + std::to_string(i) + " = { TabState = \"Off\", TabName = \"t\" }\n";
    dir.Write("SaveData/ChatWndInfo_U.lua", many);
    CLuaBridge lua;
    ASSERT_NO_FATAL_FAILURE(LoadSavedLayout(lua));
    EXPECT_EQ(ChatSubWndTotal(), 10u) << "no more than ten tabs";
    ASSERT_NE(g_chatSubWndOnList.Find(0), nullptr);
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->tabName, "");
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->options[0], 0);
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->options[1], 1);
}

TEST_F(ChatTabsTest, TheLayoutIsSavedWhereItIsReadAndReplacesADamagedOne) {
    // The program makes its save folder as "savedata"; the layout is named
    // "SaveData\ChatWndInfo_U.lua". A damaged file of an earlier run is
    // replaced, and no temporary file stays behind.
    std::filesystem::create_directory(dir.Path() / "savedata");
    dir.Write("savedata/ChatWndInfo_U.lua", "ChatSubWnd_1 = { while");
    // Paths that were looked up are remembered, so the cache is dropped once the folder and the
    // damaged file have been made behind its back.
    platform::ClearPathCache();
    Rebuild({TabOf("General", {0}), TabOf("Talk", {1})}, {});
    chat->SaveChatWndInfo();
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "savedata"))
        saved.push_back(entry.path().filename().string());
    // The single entry proves two things: the save went into the existing lower-case folder, and
    // nothing but the finished file was left there.
    EXPECT_EQ(saved, std::vector<std::string>{"ChatWndInfo_U.lua"});
    CLuaBridge lua;
    ASSERT_NO_FATAL_FAILURE(LoadSavedLayout(lua));
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"General", "Talk"}));
}

TEST_F(ChatTabsTest, TheOptionsWindowFlipsTheShownTabsKinds) {
    RegisterChatWindow();
    Rebuild({TabOf("General", {1}), TabOf("Talk", {1})}, {});
    Command(UINewChatWnd::kOptionsId);
    auto* options = dynamic_cast<UIBattleMsgOptionWnd*>(windows.GetWindow(UIBattleMsgOptionWnd::kWindowId));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetTabIndex(), 0);
    EXPECT_TRUE(options->ShowsMainTab());
    // Kind 1 is the one kind that General starts with. The window has to show the flags of the tab
    // it was opened for.
    EXPECT_EQ(options->GetFlags()[1], 1);

    // The first row is kind 0: a click turns it on for the tab, at once.
    EXPECT_EQ(options->HitTestRow(30, UIBattleMsgOptionWnd::kListTop + 5), 0);
    EXPECT_EQ(options->HitTestRow(30, 16), -1);
    options->OnLBtnDown(30, UIBattleMsgOptionWnd::kListTop + 5);
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->options[0], 1);
    // The line is of kind 0 and not red, so the flags alone decide where it goes: to General,
    // whose flag was just turned on, and not to Talk.
    Print("a system line", 0x00FFFF, 0);
    EXPECT_EQ(chat->GetTabBoxes()[0]->GetSourceLines().size(), 1u);
    EXPECT_TRUE(chat->GetTabBoxes()[1]->GetSourceLines().empty());
    EXPECT_FALSE(options->GetAllOn());

    // "all on" sets every kind, also the one the list leaves out.
    options->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBattleMsgOptionWnd::kAllOnId, 1);
    for (uint8_t flag : g_chatSubWndOnList.Find(0)->options) EXPECT_EQ(flag, 1);
    // Another tab chosen: the window follows it.
    chat->SendMsg(nullptr, UINewChatWnd::kMsgTabChosen, 1);
    EXPECT_EQ(options->GetTabIndex(), 1);
    EXPECT_EQ(options->GetFlags()[0], 0);
    // Scrolling stays within the range of all 22 labels (the unlisted one
    // counted: the last page ends on an empty row).
    options->SendMsg(nullptr, 7, 100);
    EXPECT_EQ(options->GetFirstListed() + options->GetVisibleRows(), 22);
    options->SendMsg(nullptr, 7, -100);
    EXPECT_EQ(options->GetFirstListed(), 0);
    // The options button again on the same tab closes the window.
    Command(UINewChatWnd::kOptionsId);
    windows.ProcessPostDeletes();
    EXPECT_EQ(windows.GetWindow(UIBattleMsgOptionWnd::kWindowId), nullptr);
}

// A shared whisper record that lies off the screen is set back to the
// whisper windows' default place and size before the window takes it.
TEST_F(ChatWindowTest, AWhisperWindowTakesTheDefaultsForAnOffScreenRecord) {
    RegisterWhisperWindow();
    LayoutRecord& record = windows.GetLayouts().Whisper();
    // Only x is off the screen, since y, width and height would do. The record is replaced as a
    // whole all the same, so the size becomes 280 x 120 and not 344 x 152.
    record.X() = windows.GetScreenWidth() + 100, record.Y() = 40, record.W() = 344, record.H() = 152;
    ASSERT_EQ(windows.SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>("Oda"), 0, 0), 1);
    auto* whisper = dynamic_cast<UIWhisperWnd*>(windows.FindWhisperWnd("Oda"));
    ASSERT_NE(whisper, nullptr);
    EXPECT_EQ(whisper->GetX(), 0);
    EXPECT_EQ(whisper->GetY(), 347);
    EXPECT_EQ(whisper->GetWidth(), 280);
    EXPECT_EQ(whisper->GetHeight(), 120);
}

TEST_F(ChatWindowTest, AWhisperWindowSizesOnItsGridCopiesItsCodeAndSavesItsTalk) {
    testsupport::ScopedCurrentDir programFolder(dir.Path().string());
    const std::string folder = dir.Path().string();

    RegisterWhisperWindow();
    // The name and the code both travel as addresses in the message, the code as the last
    // parameter. The answer is 1 for a new window and 0 when the name has one already.
    auto open = [this](const char* name, const char* code) {
        return windows.SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>(name), 0,
                               reinterpret_cast<intptr_t>(code));
    };
    ASSERT_EQ(open("a:b", "C-42"), 1);
    EXPECT_EQ(open("a:b", nullptr), 0) << "one window per name";
    auto* whisper = dynamic_cast<UIWhisperWnd*>(windows.FindWhisperWnd("a:b"));
    ASSERT_NE(whisper, nullptr);

    // Each row holds the width and height asked for, then those expected. The results fit steps of
    // 32 from the smallest size, 280 x 120: 345 gives 280 + 2 * 32 = 344, and 200 gives 120 + 2 *
    // 32 = 184. Larger requests end at 504 x 376.
    const int32_t sizes[][4] = {{300, 140, 280, 120}, {1000, 1000, 504, 376}, {100, 50, 280, 120}, {345, 200, 344, 184}};
    for (const auto& s : sizes) {
        whisper->SendMsg(nullptr, UIResizer::kMsgResize, UIResizer::DIR_RIGHT_BOTTOM, s[0], s[1]);
        EXPECT_EQ(whisper->GetWidth(), s[2]) << s[0];
        EXPECT_EQ(whisper->GetHeight(), s[3]) << s[1];
    }
    EXPECT_EQ(whisper->GetInputLine()->GetY(), whisper->GetHeight() - 18);

    testsupport::RecordingClipboard clipboard;
    // The recording store takes the place of the system's clipboard for the one double click and
    // is replaced right after it, before the checks, so a failing check cannot leave the local
    // store in use.
    platform::ClipboardStore* previous = platform::SetClipboardStore(&clipboard);
    whisper->OnLBtnDblClk(20, 5);
    platform::SetClipboardStore(previous);
    EXPECT_EQ(clipboard.utf8, "C-42");
    ASSERT_FALSE(box->GetSourceLines().empty());
    EXPECT_EQ(box->GetSourceLines().back(), UIWhisperWnd::kCodeCopied);

    whisper->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, reinterpret_cast<intptr_t>("a:b : hello"), 0);
    // Saved twice without a new line in between. Unlike the chat log, the whisper's own talk gains
    // no notice, so both files are the same. The colon of "a:b" becomes "_" in their names.
    whisper->SaveWhisperLog();
    whisper->SaveWhisperLog();
    EXPECT_EQ(ReadWholeFile(folder + "/Whisper/a_b.txt"), "a:b : hello\r\n");
    EXPECT_EQ(ReadWholeFile(folder + "/Whisper/a_b001.txt"), "a:b : hello\r\n");
    // The report names the player and ends in its digest line.
    whisper->SaveWhisperReport();
    const std::string report = ReadWholeFile(folder + "/Report/Mage.txt");
    EXPECT_EQ(report.rfind("a:b : hello\r\nKey value:", 0), 0u) << report;
    // A name of nothing but forbidden characters still names a file in the folder.
    ASSERT_EQ(open("\\/:*?", nullptr), 1);
    auto* odd = dynamic_cast<UIWhisperWnd*>(windows.FindWhisperWnd("\\/:*?"));
    ASSERT_NE(odd, nullptr);
    odd->SaveWhisperLog();
    EXPECT_EQ(ReadWholeFile(folder + "/Whisper/_____.txt"), "");
    // Needed besides the empty text, since reading alone may not tell an empty file from one that
    // was not written. The five forbidden characters give five underscores.
    EXPECT_TRUE(std::filesystem::exists(folder + "/Whisper/_____.txt"));

    // Every whisper stays in sight, also the one that takes the history to
    // its limit and has the older half dropped.
    ASSERT_EQ(open("Wren", nullptr), 1);
    auto* talkative = dynamic_cast<UIWhisperWnd*>(windows.FindWhisperWnd("Wren"));
    ASSERT_NE(talkative, nullptr);
    // Runs one line past the limit, so it covers the line that reaches it and the one after. The
    // check comes after every line, because the newest has to be the last item even at the moment
    // when the older half is dropped.
    for (int32_t i = 0; i <= UIChatHisBox::kLineLimit; ++i) {
        const std::string line = "Wren : line " + std::to_string(i);
        talkative->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, reinterpret_cast<intptr_t>(line.c_str()), 0);
        UIChatHisBox* history = talkative->GetHistory();
        ASSERT_GT(history->GetItemCount(), 0);
        ASSERT_EQ(history->GetItem(history->GetItemCount() - 1), line) << "after " << i << " lines";
    }
}


// The input line's buttons and drop-down lists, clicked through the window
// manager's mouse pass.
class ChatInputListsTest : public ChatWindowTest {
protected:
    // The base fixture has already made a chat window, but without pictures or message texts. Both
    // are put in place first and the window is then made a second time, so that its buttons and
    // tool tips pick them up.
    void SetUp() override {
        ChatWindowTest::SetUp();
        if (IsSkipped()) return;
        RegisterDropDownWindows();
        // The buttons take their pictures' sizes: the window is made again with them.
        for (const char* stem : {"dialog_btn0", "dialog_btn1", "dialog_btn2"})
            WriteUIBitmap(std::string("basic_interface\\") + stem + ".bmp", 11, 16, 0x808080);
        for (const char* stem : {"sys_base_off", "sys_base_on"})
            WriteUIBitmap(std::string("basic_interface\\") + stem + ".bmp", 11, 11, 0xC0C0C0);
        // Message texts "M<id>", so that a printed reason shows which it is.
        std::string table;
        // Each entry ends with "#", and the table has one for each message number. Every text is
        // therefore different, and an expectation with MsgStr(192) cannot be met by another
        // message.
        for (int id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
        dir.Write("data/msgStringTable.txt", table);
        // The path cache is dropped before loading, so that the table just written is looked up
        // afresh. TearDown repeats the pair after removing the file, since the loaded texts are
        // shared with other tests.
        platform::ClearPathCache();
        LoadMsgStringTable();
        windows.DeleteAllWindows();
        windows.ProcessPostDeletes();
        chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(UINewChatWnd::kWindowId));
        ASSERT_NE(chat, nullptr);
        box = chat->GetTabBoxes().front();
        // The drop-down lists open upwards from the input line. This place leaves room above it,
        // so the lists come out at the positions the tests work out.
        chat->Move(100, 500);
        savedNames = windows.m_whisperNames;
        savedSelected = windows.m_selectedWhisper;
        savedTarget = windows.m_chatTarget;
        windows.m_whisperNames.clear();
        windows.m_selectedWhisper = 0;
        windows.m_chatTarget = 0;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            windows.m_whisperNames = savedNames;
            windows.m_selectedWhisper = savedSelected;
            windows.m_chatTarget = savedTarget;
            std::filesystem::remove(dir.Path() / "data" / "msgStringTable.txt");
            platform::ClearPathCache();
            LoadMsgStringTable();
        }
        ChatWindowTest::TearDown();
    }
    // A press and release at a screen point, a frame each.
    void Click(int32_t x, int32_t y) {
        const auto at = platform::MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
        mouse.OnWindowMessage(nullptr, platform::WM_MOUSEMOVE, 0, at);
        mouse.ReadState();
        windows.ProcessInput(mouse);
        mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONDOWN, 0, at);
        mouse.ReadState();
        windows.ProcessInput(mouse);
        clock.Advance(50);
        mouse.OnWindowMessage(nullptr, platform::WM_LBUTTONUP, 0, at);
        mouse.ReadState();
        windows.ProcessInput(mouse);
        windows.ProcessPostDeletes();
        clock.Advance(500);
    }
    void ClickCentre(const UIWindow* control) {
        ASSERT_NE(control, nullptr);
        // Starts with the centre in the control's own coordinates. GetScreenPos turns both numbers
        // into screen coordinates in place, as Click expects them.
        int32_t x = control->GetWidth() / 2, y = control->GetHeight() / 2;
        control->GetScreenPos(x, y);
        Click(x, y);
    }
    UIComboBoxWnd* DropDown() { return dynamic_cast<UIComboBoxWnd*>(windows.GetWindow(UIComboBoxWnd::kWindowId)); }
    // Clicks row n of the open drop-down (scrolled to show its selection).
    void ChooseRow(int32_t row) {
        UIComboBoxWnd* list = DropDown();
        ASSERT_NE(list, nullptr);
        // The list may open scrolled, so the row is counted from the first one visible. With rows
        // of 16, the 8 added below hits the middle of a row. Example: row 2 with row 1 on top is
        // the second visible one, clicked 16 + 8 = 24 below the list's top.
        const int32_t shown = row - list->GetList()->GetTopRow();
        ASSERT_GE(shown, 0);
        Click(list->GetX() + 20, list->GetY() + shown * UINewChatWnd::kDropDownRowH + 8);
    }

    platform::ScopedFakeClock clock{100000};
    CMouse mouse;
    std::vector<std::string> savedNames;
    int32_t savedSelected = 0, savedTarget = 0;
};

TEST_F(ChatInputListsTest, TheButtonsSitOnTheOpenInputLineAndLeaveWithIt) {
    const int32_t h = chat->GetHeight();
    // The places depend on the 11 pixel wide pictures written in SetUp, since the buttons take
    // their sizes from them.
    EXPECT_EQ(chat->GetWhisperListButton()->GetX(), 97);
    EXPECT_EQ(chat->GetWhisperListButton()->GetY(), h - 21);
    EXPECT_EQ(chat->GetSizeButton()->GetX(), 586);
    EXPECT_EQ(chat->GetChatModeButton()->GetX(), 572);
    EXPECT_EQ(chat->GetChatModeButton()->GetY(), h - 17);
    EXPECT_EQ(chat->GetWhisperListButton()->GetToolTip(), MsgStr(3187));
    // The input closes on an empty line only in the on/off mode, and the buttons must go with it.
    // The mode is then set back and the input opened again, because the size button can be clicked
    // only while it is in sight.
    windows.m_changeChatMode = 1;
    chat->ToggleChatInput();  // the empty line closes the input
    EXPECT_EQ(windows.m_chatInputOpen, 0);
    EXPECT_EQ(chat->GetChatModeButton()->GetX(), -100);
    const int32_t lines = chat->GetLineCount();
    windows.m_changeChatMode = 0;
    chat->ToggleChatInput();
    ClickCentre(chat->GetSizeButton());
    EXPECT_NE(chat->GetLineCount(), lines) << "the size button steps the height";
}

TEST_F(ChatInputListsTest, WhisperNamesAreChosenFromTheListAndTheLastRowEmptiesTheField) {
    const size_t printed = box->GetSourceLines().size();
    ClickCentre(chat->GetWhisperListButton());
    EXPECT_EQ(DropDown(), nullptr);
    ASSERT_EQ(box->GetSourceLines().size(), printed + 1) << "no names: the reason is printed";
    EXPECT_EQ(box->GetSourceLines().back(), MsgStr(192));

    for (const char* name : {"Ann", "Bryn", "Cade", "Dora", "Esk"}) windows.AddWhisperName(name);
    chat->Move(100, 500);  // (shown again at its saved place: away from the screen's edge)
    ClickCentre(chat->GetWhisperListButton());
    UIComboBoxWnd* list = DropDown();
    ASSERT_NE(list, nullptr);
    // Five names and one empty row. At 16 each they would take 96, so the list is cut at 80 and
    // the sixth row has to be scrolled to.
    EXPECT_EQ(list->GetList()->GetItemCount(), 6) << "every name and the empty row";
    EXPECT_EQ(list->GetWidth(), 112);
    EXPECT_EQ(list->GetHeight(), 80) << "six rows of 16 are cut at 80";
    // The upper left corner of the input line, given in the chat window's coordinates and then
    // turned into screen coordinates in place. The list starts 1 to the right of it, and its last
    // pixel row lies on the line's top row.
    int32_t lineX = 0, lineY = chat->GetHeight() - UINewChatWnd::kInputHeight;
    chat->GetScreenPos(lineX, lineY);
    EXPECT_EQ(list->GetX(), lineX + 1);
    EXPECT_EQ(list->GetY() + list->GetHeight() - 1, lineY) << "its lower edge on the input line";

    ChooseRow(1);
    EXPECT_EQ(DropDown(), nullptr) << "a choice closes the list";
    EXPECT_EQ(chat->GetWhisperField()->GetText(), "Bryn");
    EXPECT_EQ(windows.m_selectedWhisper, 1);
    EXPECT_EQ(windows.GetFocus(), chat->GetChatLine());

    // With two names left, row 2 is the empty one. It clears the field and sets the selection to
    // 2, the number of names, which is how no selection is stored.
    windows.m_whisperNames.resize(2);
    ClickCentre(chat->GetWhisperListButton());
    ChooseRow(2);
    EXPECT_EQ(chat->GetWhisperField()->GetText(), "");
    EXPECT_EQ(windows.m_selectedWhisper, 2);

    // A name typed into the field and whispered to is not put in the list:
    // names come from double-clicked lines and whispers received.
    chat->GetWhisperField()->SetText("Fenn");
    chat->GetChatLine()->SetText("hello");
    chat->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewChatWnd::kSendId);
    EXPECT_EQ(windows.m_whisperNames, (std::vector<std::string>{"Ann", "Bryn"}));
}

TEST_F(ChatInputListsTest, AChatModeChoiceSetsTheModeAndTheLineColour) {
    ClickCentre(chat->GetChatModeButton());
    UIComboBoxWnd* list = DropDown();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetList()->GetItemCount(), 4);
    EXPECT_EQ(list->GetList()->GetItem(2), MsgStr(437));
    // Four modes but 48 pixels, so three rows are visible at a time. ChooseRow allows for a list
    // that is scrolled when it opens again.
    EXPECT_EQ(list->GetHeight(), 48);
    ChooseRow(1);
    EXPECT_EQ(windows.m_chatTarget, 1);
    EXPECT_EQ(chat->GetChatLine()->m_textColor, 0x800080u);
    EXPECT_EQ(chat->GetChatLine()->m_boldColor, -1) << "the mode's colour is drawn once";
    ClickCentre(chat->GetChatModeButton());
    ChooseRow(2);
    EXPECT_EQ(windows.m_chatTarget, 2);
    EXPECT_EQ(chat->GetChatLine()->m_textColor, 0x808000u);

    // The manager's own selection of a whisper name after the list closed is
    // a whisper name, not a chat mode.
    windows.SelectWhisperName("Ann");
    EXPECT_EQ(windows.m_chatTarget, 2);
    EXPECT_EQ(chat->GetWhisperField()->GetText(), "Ann");

    // Opening the height step closes an open list.
    ClickCentre(chat->GetChatModeButton());
    ASSERT_NE(DropDown(), nullptr);
    chat->SetHeightLines(7);
    windows.ProcessPostDeletes();
    EXPECT_EQ(DropDown(), nullptr);
}

TEST_F(ChatInputListsTest, ARemovedNameMovesTheSelectionWithIt) {
    struct Case {
        const char* removed;
        int32_t selectedBefore, selectedAfter;
        size_t namesAfter;
    };
    // A selection equal to the number of names means that none is selected. Removing Ann while 1
    // is selected moves it to 0, so it stays on Bryn. With 3 of 3 it becomes 2 of 2, still none.
    const Case cases[] = {
        {"Bryn", 1, 2, 2},  // the selected one: nothing selected (the new count)
        {"Ann", 1, 0, 2},   // one before the selection
        {"Cade", 1, 1, 2},  // one after it
        {"Zed", 1, 1, 3},   // not in the list
        {"Ann", 3, 2, 2},   // nothing selected stays nothing
    };
    for (const Case& c : cases) {
        // Names and selection are set anew for each case, because the removal before changed both.
        windows.m_whisperNames = {"Ann", "Bryn", "Cade"};
        windows.m_selectedWhisper = c.selectedBefore;
        chat->SendMsg(nullptr, UINewChatWnd::kMsgRemoveWhisperName, reinterpret_cast<intptr_t>(c.removed));
        EXPECT_EQ(windows.m_selectedWhisper, c.selectedAfter) << c.removed;
        EXPECT_EQ(windows.m_whisperNames.size(), c.namesAfter) << c.removed;
    }
}

}  // namespace

namespace {

// The whisper window is see-through but for its lines and texts: its lines
// stand on the shaded body it draws behind itself on the screen, not on a
// white box.
TEST_F(ChatWindowTest, AWhisperWindowsLinesStandOnItsShadedBody) {
    RegisterWhisperWindow();
    ASSERT_EQ(windows.SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>("Oswin"), 0, 0), 1);
    auto* whisper = dynamic_cast<UIWhisperWnd*>(windows.FindWhisperWnd("Oswin"));
    ASSERT_NE(whisper, nullptr);
    const UIWindow* history = nullptr;
    for (const auto& child : whisper->Children())
        if (child->GetId() == 168) history = child.get();
    ASSERT_NE(history, nullptr);
    whisper->OnDraw();
    const_cast<UIWindow*>(history)->OnDraw();
    constexpr uint32_t kSeeThrough = 0xFF00FF;
    // Both surfaces are read at their centre after drawing, where the body colour or a white box
    // would show. The key colour there means that neither control painted its background, so what
    // is seen behind the lines is the shaded box alone.
    EXPECT_EQ(Pixel(*whisper, whisper->GetWidth() / 2, whisper->GetHeight() / 2), kSeeThrough);
    EXPECT_EQ(Pixel(*history, history->GetWidth() / 2, history->GetHeight() / 2), kSeeThrough);
    // This local hides the fixture's box, the chat window's history, for the rest of the test. In
    // its colour the top byte is the alpha and the lower three are the colour itself, here black.
    BOXINFO box;
    ASSERT_TRUE(whisper->HasCustomBox(&box));
    EXPECT_EQ(box.color, 0x66000000u) << "the body behind the lines is black at alpha 0x66";
}

}  // namespace
