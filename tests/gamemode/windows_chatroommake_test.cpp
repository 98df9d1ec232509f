// The chat room forms as the running program makes them, on the handler
// bench: the make form's defaults, OK checks
// the form and sends the make request, the settings form takes the room from
// the chat room window's menu, and a drop-down's choice reaches the form that
// opened it.
#include <algorithm>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/mouse.h"
#include "chat_bench.h"
#include "gamemode/chatroominfo.h"
#include "ui/windowlayouts.h"
#include "ui/controls/uititleboards.h"
#include "platform/clock.h"
#include "platform/winmsg.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/uichatroommakewnd.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uidropdownwnd.h"
#include "ui/windows/uipasswordwnd.h"
#include "ui/wordfilter.h"
#include "gamemode/statuslists.h"

namespace chattest {
namespace {

using Make = UIChatRoomMakeWnd;
using Change = UIChatRoomChangeWnd;

// Fixture that makes the real forms through the window manager and drives them with clicks at
// screen positions, so a test passes through the same control lookup and command path as a
// player's click. Requests are read back afterwards with SentUntilMarker, and message boxes leave
// their texts in boxTexts.
class ChatRoomFormTest : public ClickingChatBench {
protected:
    void SetUp() override {
        ClickingChatBench::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so without this check
        // the registrations below would run on a half-built bench.
        if (HasFatalFailure()) return;
        RegisterChatRoomWindow();
        RegisterDropDownWindows();
        windows_.realIds.insert({Make::kWindowId, Change::kWindowId, UIComboBoxWnd::kWindowId,
                                 UIChatRoomWnd::kWindowId, UIPasswordWnd::kWindowId});
        // The expected positions in the tests are worked out from this screen size; changing it
        // moves the forms and the numbers checked.
        windows_.SetScreenSize(1024, 768);
    }
    void TearDown() override {
        // The forms go before the base class takes the bench down. The status list is a global of
        // the program, so a status left in it would reach the next test.
        for (int32_t id : {Make::kWindowId, Change::kWindowId, UIComboBoxWnd::kWindowId, UIChatRoomWnd::kWindowId,
                           UIPasswordWnd::kWindowId})
            windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        g_statusIconList.clear();
        ClickingChatBench::TearDown();
    }
    // Gives nullptr when no window is made or it is of another type, so callers assert on the
    // result before using it.
    Make* Form(int32_t id = Make::kWindowId) { return dynamic_cast<Make*>(windows_.MakeWindow(id)); }
    // Finds a direct child by its id and clicks its middle. A missing id is recorded as a failure
    // without stopping the test. The click is returned at once because OK or Cancel can close the
    // form, after which the loop must not go on through its children.
    void ClickControl(UIWindow& form, int32_t controlId) {
        for (const auto& child : form.Children())
            if (static_cast<int32_t>(child->GetId()) == controlId) {
                // The bench loads no pictures: a picture button gets the size of one.
                if (child->GetWidth() == 0) child->Resize(13, 13);
                // GetScreenPos takes the point inside the control and turns it in place into a
                // screen point. A 13 by 13 button is clicked at its own (6, 6).
                int32_t x = child->GetWidth() / 2, y = child->GetHeight() / 2;
                child->GetScreenPos(x, y);
                return Click(x, y);
            }
        ADD_FAILURE() << "no control " << controlId;
    }
    UIComboBoxWnd* DropDown() { return dynamic_cast<UIComboBoxWnd*>(windows_.GetWindow(UIComboBoxWnd::kWindowId)); }
    // Takes the row's index in the whole list and clicks it where it stands on the screen. The top
    // row is subtracted because the list may open scrolled. Rows are 16 pixels high and the extra
    // 8 hits the middle: row 2 with top row 0 is clicked at y 40. A row above the top one fails
    // the assert, which leaves this helper but not the calling test.
    void ChooseRow(int32_t row) {
        UIComboBoxWnd* list = DropDown();
        ASSERT_NE(list, nullptr);
        const int32_t shown = row - list->GetList()->GetTopRow();
        ASSERT_GE(shown, 0);
        Click(list->GetX() + 20, list->GetY() + shown * 16 + 8);
    }

};

TEST_F(ChatRoomFormTest, TheFormOpensWithItsDefaults) {
    Make* form = Form();
    ASSERT_NE(form, nullptr);
    // The x offset is centred for a 640 wide layout, 185 + 192 = 377, while y is scaled from a 480
    // high one, 300 * 768 / 480 = 480.
    EXPECT_EQ(form->GetX(), 185 + (1024 - 640) / 2);
    EXPECT_EQ(form->GetY(), 300 * 768 / 480);
    EXPECT_EQ(windows_.GetFocus(), form->GetTitleEdit());
    EXPECT_EQ(form->GetLimit(), 20);
    EXPECT_EQ(form->GetLimitLabel()->GetText(), "20 M131");
    EXPECT_EQ(form->GetChosenRadio(), Make::kPublicRadio);
    EXPECT_EQ(form->GetTitleEdit()->m_maxLength, 36);
    EXPECT_EQ(form->GetPasswordEdit()->m_maskChar, '*');
    ClickControl(*form, Make::kCancelId);
    EXPECT_EQ(windows_.GetWindow(Make::kWindowId), nullptr);
}

// With the forbidding status in the list the form must not survive its own making, and the player
// gets one chat line that says why.
TEST_F(ChatRoomFormTest, AStatusThatForbidsRoomsClosesTheFormAtOnce) {
    g_statusIconList.push_back({Make::kNoRoomStatus, StatusIconEntry::kNoEnd, 0, 0, 0});
    Forget();
    // Set to 0 beforehand so that the check below would notice the chat window being switched on
    // by the printed line.
    windows_.GetLayouts().options.chatShow = 0;
    // The result is dropped on purpose: the form closes itself, so a pointer to it would be of no
    // use after the deletions are processed.
    Form();
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(Make::kWindowId), nullptr);
    EXPECT_EQ(windows_.GetLayouts().options.chatShow, 0) << "the line is printed; the chat window is not brought up";
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "M661");
    EXPECT_EQ(Texts()[0].colour, 0x0000FFu);
}

// Each row of the table fills a new form, presses OK and expects either one message box with the
// form left open, or no box, a closed form and exactly one request.
TEST_F(ChatRoomFormTest, OkChecksTheFormBeforeTheMakeRequestGoesOut) {
    g_wordFilter.AddWord("zqxroom");  // the list is the program's one: a word of this test only
    // The rows walk the checks in pairs around their borders. The same Korean title is refused
    // under the American service and passes under service 0. A private room with no password gets
    // M15, with three characters M16, and with four the request goes out. A public room needs no
    // password.
    const struct {
        const char* title;
        bool isPrivate;
        const char* password;
        int32_t service;
        const char* box;  // empty: the request goes out
    } cases[] = {
        {"", false, "", 0, "M13"},
        {"a zqxroom here", false, "", 0, "M14"},
        {"\xb4\xeb\xc8\xad", false, "", kServiceAmerica, "M190"},  // "대화" (talk)
        {"\xb4\xeb\xc8\xad", false, "", 0, ""},
        {"Tea", true, "", 0, "M15"},
        {"Tea", true, "abc", 0, "M16"},
        {"Tea", true, "abcd", 0, ""},
        {"Tea", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.title + std::string("/") + c.password);
        // Set on every pass, so the American service of one row does not carry over to the next.
        g_serviceType = c.service;
        windows_.boxTexts.clear();
        Make* form = Form();
        ASSERT_NE(form, nullptr);
        form->GetTitleEdit()->SetText(c.title);
        form->GetPasswordEdit()->SetText(c.password);
        // A new form starts on the public radio, so only private rows click. The point (2, 2) lies
        // just inside the radio's corner. The assert stops the test here rather than letting a
        // public request be compared with a private row.
        if (c.isPrivate) {
            int32_t x = 2, y = 2;
            form->GetRadio(Make::kPrivateRadio)->GetScreenPos(x, y);
            Click(x, y);
            ASSERT_EQ(form->GetChosenRadio(), Make::kPrivateRadio);
        }
        ClickControl(*form, Make::kOkId);
        if (*c.box) {
            EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{c.box});
            EXPECT_NE(windows_.GetWindow(Make::kWindowId), nullptr);
            // A refused form stays open. It is deleted here so the next row gets a new one with
            // default values instead of this row's text and radio.
            windows_.DeleteWindow(Make::kWindowId);
            windows_.ProcessPostDeletes();
            continue;
        }
        EXPECT_TRUE(windows_.boxTexts.empty());
        EXPECT_EQ(windows_.GetWindow(Make::kWindowId), nullptr);
        const std::vector<Bytes> sent = SentUntilMarker();
        ASSERT_EQ(sent.size(), 1u);
        const Bytes& p = sent[0];
        const std::string title = c.title;
        // The request has 15 fixed bytes and then the title without a closing zero, so "Tea" makes
        // 18 bytes. The size is asserted first because the lines below index into the bytes.
        ASSERT_EQ(p.size(), 15 + title.size());
        // Numbers are sent low byte first: D5 00 reads back as 0x00D5. The limit follows at bytes
        // 4 and 5, still the default 20.
        EXPECT_EQ(p[0] | p[1] << 8, 0x00D5);
        EXPECT_EQ(p[4] | p[5] << 8, 20);
        // The flag is 1 for a public room and 0 for a private one, the same sense as the third
        // value of ChatRoomInfo in the tests below.
        EXPECT_EQ(p[6], c.isPrivate ? 0 : 1);
        // The password field runs from byte 7 to byte 14. Only the characters typed are compared,
        // so an empty password checks nothing here.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[7]), std::char_traits<char>::length(c.password)),
                  c.password);
        EXPECT_EQ(std::string(p.begin() + 15, p.end()), title);
    }
}

// Both forms are open at once in the second half, which shows that a choice goes to the form that
// opened the list and not to the other one.
TEST_F(ChatRoomFormTest, TheLimitListAnswersTheFormThatOpenedIt) {
    Make* make = Form();
    ASSERT_NE(make, nullptr);
    ClickControl(*make, Make::kLimitListId);
    UIComboBoxWnd* list = DropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetWidth(), 74);
    // Three rows of 16 pixels make the 48.
    EXPECT_EQ(list->GetHeight(), 48);  // six rows are cut to three
    EXPECT_EQ(list->GetX(), make->GetX() + 45);
    EXPECT_EQ(list->GetY(), make->GetY() + 64);
    ChooseRow(2);
    EXPECT_EQ(make->GetLimit(), 5);
    EXPECT_EQ(make->GetLimitLabel()->GetText(), "5 M131");

    // The settings form, opened with a room, hears its own list's choice.
    auto* change = dynamic_cast<Change*>(windows_.MakeWindow(Change::kWindowId));
    ASSERT_NE(change, nullptr);
    // The 0 makes the room private and the 7 is its limit; both must show in the form. The room is
    // passed by address, so it has to live through the SendMsg call.
    const ChatRoomInfo room{"Tea", "pass", 0, 2, 7, 77};
    change->SendMsg(nullptr, Change::kMsgRoom, reinterpret_cast<intptr_t>(&room));
    EXPECT_EQ(change->GetLimit(), 7);
    EXPECT_EQ(change->GetLimitLabel()->GetText(), "7 M131");
    EXPECT_EQ(change->GetTitleEdit()->GetText(), "Tea");
    EXPECT_EQ(change->GetChosenRadio(), Make::kPrivateRadio);
    ClickControl(*change, Make::kLimitListId);
    ChooseRow(1);
    EXPECT_EQ(change->GetLimit(), 3);
    // The make form keeps the 5 chosen earlier although it is still open.
    EXPECT_EQ(make->GetLimit(), 5);
    ClickControl(*change, Make::kOkId);
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 0u) << "a change goes out only while the player sits in a room";
}

// Follows the whole way from the room window's menu to the request, with the room set both in the
// mode and in the window.
TEST_F(ChatRoomFormTest, TheRoomsMenuOpensTheSettingsFormWhoseOkChangesTheRoom) {
    auto* roomWnd = dynamic_cast<UIChatRoomWnd*>(windows_.MakeWindow(UIChatRoomWnd::kWindowId));
    ASSERT_NE(roomWnd, nullptr);
    ChatRoomInfo info{"Tea", "secret", 1, 1, 20, 77};
    // The mode's own copy of the room is what the last check reads. The test above leaves it
    // unset, and there OK sends nothing.
    mode_.m_chatRoom = info;
    roomWnd->SendMsg(nullptr, UIChatRoomWnd::kMsgRoom, reinterpret_cast<intptr_t>(&info));
    roomWnd->SendMsg(nullptr, UIChatRoomWnd::kMsgClearMembers);
    roomWnd->SendMsg(nullptr, UIChatRoomWnd::kMsgAddMember, reinterpret_cast<intptr_t>("Mage"),
                     UIChatRoomWnd::kOwnerRole);
    roomWnd->SendMsg(nullptr, UIChatRoomWnd::kMsgMemberMenu);
    const auto& entries = roomWnd->GetMenuEntries();
    // The menu choice message carries the entry's position, not its command. The position is
    // looked up by command, so the test does not depend on the order of the entries.
    const auto settings = std::find_if(entries.begin(), entries.end(), [](const UIChatRoomWnd::MenuEntry& e) {
        return e.command == UIChatRoomWnd::kMenuSettings;
    });
    ASSERT_NE(settings, entries.end());
    roomWnd->SendMsg(nullptr, UIChatRoomWnd::kMsgMenuChoice, settings - entries.begin());
    auto* change = dynamic_cast<Change*>(windows_.GetWindow(Change::kWindowId));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetTitleEdit()->GetText(), "Tea");
    EXPECT_EQ(change->GetPasswordEdit()->GetText(), "secret");
    // The room's flag decides the radio: this room is public although it carries a password.
    EXPECT_EQ(change->GetChosenRadio(), Make::kPublicRadio);
    EXPECT_TRUE(change->GetCloseButton()->GetToolTip().empty());
    change->GetTitleEdit()->SetText("Coffee");
    ClickControl(*change, Make::kOkId);
    EXPECT_EQ(windows_.GetWindow(Change::kWindowId), nullptr);
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0] | sent[0][1] << 8, 0x00DE);
    // The title starts at byte 15, as in the make request.
    EXPECT_EQ(std::string(sent[0].begin() + 15, sent[0].end()), "Coffee");
    // The mode's room takes the new title as soon as OK is pressed; no answer from the server is
    // fed in between.
    EXPECT_EQ(mode_.m_chatRoom.title, "Coffee");
}

// Two boards with private rooms, 77 and 78, share one password box, and the request must name the
// room that was clicked last.
TEST_F(ChatRoomFormTest, APrivateRoomsBoardAsksThePasswordAndTheBoxSendsTheJoinRequest) {
    UIChatRoomTitle first, second;
    const ChatRoomInfo closed{"Tea", "", 0, 1, 5, 77}, otherClosed{"Cake", "", 0, 1, 5, 78};
    first.SendMsg(nullptr, UIChatRoomTitle::MSG_SET_TITLE, reinterpret_cast<intptr_t>(&closed), 0);
    second.SendMsg(nullptr, UIChatRoomTitle::MSG_SET_TITLE, reinterpret_cast<intptr_t>(&otherClosed), 0);
    first.OnLBtnDblClk(5, 5);
    auto* box = dynamic_cast<UIPasswordWnd*>(windows_.GetWindow(UIPasswordWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetRoomId(), 77);
    EXPECT_EQ(box->GetX(), 392);
    EXPECT_EQ(box->GetY(), 320);
    EXPECT_EQ(windows_.GetFocus(), box->GetPasswordEdit());
    EXPECT_EQ(box->GetPasswordEdit()->m_maxLength, 8);
    EXPECT_EQ(box->GetPasswordEdit()->m_maskChar, '*');
    box->GetPasswordEdit()->SetText("abcd");
    // Another private room while the box is open: the same box, the new room, the text kept.
    second.OnLBtnDblClk(5, 5);
    // The pointer is compared to prove that the box was reused and not closed and made again,
    // which would have lost the typed text.
    EXPECT_EQ(windows_.GetWindow(UIPasswordWnd::kWindowId), box);
    EXPECT_EQ(box->GetRoomId(), 78);
    EXPECT_EQ(box->GetPasswordEdit()->GetText(), "abcd");
    ClickControl(*box, UIPasswordWnd::kOkId);
    EXPECT_EQ(windows_.GetWindow(UIPasswordWnd::kWindowId), nullptr);
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u);
    // Two bytes of request id, four of room number with the low byte first, and eight of password
    // filled up with zeros: 14 bytes in all.
    EXPECT_EQ(sent[0], (Bytes{0xD9, 0x00, 78, 0, 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0}));
}

// Unlike the make form, which refuses a private room without a password, the join box sends an
// empty one and leaves the answer to the server.
TEST_F(ChatRoomFormTest, AnEmptyPasswordGoesOutAsEightZeroBytes) {
    UIChatRoomTitle board;
    const ChatRoomInfo closed{"Tea", "", 0, 1, 5, 77};
    board.SendMsg(nullptr, UIChatRoomTitle::MSG_SET_TITLE, reinterpret_cast<intptr_t>(&closed), 0);
    board.OnLBtnDblClk(5, 5);
    UIWindow* box = windows_.GetWindow(UIPasswordWnd::kWindowId);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 169);  // only OK acts
    ASSERT_EQ(windows_.GetWindow(UIPasswordWnd::kWindowId), box);
    box->SendMsg(nullptr, 0);  // the default key presses OK
    // Run before the lookup so that a deletion that was only posted has taken effect.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIPasswordWnd::kWindowId), nullptr);
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0xD9, 0x00, 77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace chattest
