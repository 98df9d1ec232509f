// The login flow's windows on the real controls: the login window's
// remembered id, hints and masks, its refusals and what a connect hands the
// login mode; the list-choice window's remembered choice and its title.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "platform/browser.h"
#include "platform/registry.h"
#include "support/message_table.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextbutton.h"
#include "ui/windows/loginflowwindows.h"
#include "ui/windows/uicntwnd.h"
#include "ui/windows/uiloginotpwnd.h"
#include "ui/windows/uiloginwnd.h"
#include "ui/windows/uimessagebox.h"
#include "ui/windows/uinoticewnd.h"
#include "ui/windows/uiselectserverwnd.h"

namespace {

// SetUp points g_registryKey here, so the values the tests write with WriteNumber and WriteText
// are the ones the windows read.
constexpr const char* kTestRegistryKey = "Software\\Halvern Soft\\Tervalon";

// A login mode stand-in: keeps the texts the windows hand over, and answers
// every modal box at once, keeping its text.
class LoginRecordingMode : public CMode {
public:
    // For the four messages named here value1 is a pointer to a C string, and its text is copied
    // at once, so a test can compare it after the window is gone. For others value1 is recorded as
    // a number. A further message that carries text must join the list, or its pointer would be
    // logged as digits.
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        const bool text = message == 10007 || message == 10008 || message == 10038 || message == 10024;
        sent.push_back(std::to_string(message) + " " +
                       (text ? std::string(reinterpret_cast<const char*>(value1)) : std::to_string(value1)));
        return 0;
    }
    // Sets the modal result on each update, whether or not a box was found, so a test that raises
    // a box goes on without input. The text is kept first, while the box is still the current one.
    void OnUpdate() override {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (auto* box = dynamic_cast<UIMessageBox*>(windows->GetCurrentMessageBox())) boxes.push_back(box->GetShownText());
        windows->SetModalResult(answer);
    }
    // Writes the inherited state directly, so the change leaves no entry in sent.
    void SetSubState(int32_t state) { m_subState = state; }

    std::vector<std::string> sent;
    std::vector<std::string> boxes;
    int32_t answer = 168;
};

class LoginWindows : public TextInputControlTest {
protected:
    void SetUp() override {
        TextInputControlTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        // Kept before the key is replaced, because TearDown puts this pointer back.
        savedKey = g_registryKey;
        g_registryKey = kTestRegistryKey;
        windows.SetScreenSize(800, 600);
        // From here the windows' messages arrive in login.sent instead of the base fixture's mode.
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &login);
        registry = std::make_unique<platform::ScopedRegistryFile>(dir.Path() / "registry.json");
        RegisterLoginFlowWindows();
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp. Without this check g_registryKey would then be
        // set to savedKey, which is still null.
        if (!IsSkipped()) {
            windows.SetFocus(nullptr);
            // login is a member of this fixture and dies before the base part, so the mode manager
            // is given the base fixture's mode while both still exist.
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
            registry.reset();
            g_registryKey = savedKey;
        }
        TextInputControlTest::TearDown();
    }
    static void WriteNumber(const char* name, uint32_t value) {
        platform::HKEY key = 0;
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, kTestRegistryKey, &key), 0);
        platform::RegSetValueExA(key, name, platform::REG_DWORD, &value, sizeof value);
        platform::RegCloseKey(key);
    }
    static void WriteText(const char* name, const std::string& text, uint32_t type = platform::REG_SZ) {
        platform::HKEY key = 0;
        ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, kTestRegistryKey, &key), 0);
        // The size leaves out the terminating zero, so exactly the characters of text are stored.
        // The type is passed through as given.
        platform::RegSetValueExA(key, name, type, text.data(), static_cast<uint32_t>(text.size()));
        platform::RegCloseKey(key);
    }
    // A value as stored: its type and bytes.
    static std::pair<uint32_t, std::string> Read(const char* name) {
        platform::HKEY key = 0;
        if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, kTestRegistryKey, 0, 0, &key) != 0) return {};
        char buffer[128] = {};
        // size goes in as the room in buffer and comes back as the number of bytes stored.
        uint32_t type = 0, size = sizeof buffer;
        const long result = platform::RegQueryValueExA(key, name, &type, buffer, &size);
        // Closed before the result is looked at, so the early return for an absent value leaves no
        // key open.
        platform::RegCloseKey(key);
        if (result != 0) return {};
        // Built from the length and not as a C string, so zero bytes and padding survive and the
        // tests can compare them. An absent key or value gives type 0 and an empty string.
        return {type, std::string(buffer, size)};
    }
    // Gives null when the manager makes no window or one of another type.
    UILoginWnd* OpenLogin() { return dynamic_cast<UILoginWnd*>(windows.MakeWindow(UILoginWnd::kWindowId)); }
    // One frame, and the start of the next: its mouse pass destroys what
    // this one closed.
    void Frame() {
        windows.OnProcess();
        windows.ProcessPostDeletes();
    }

    // Supplies the texts the tests look for. The %d takes the required minimum, so 3029 with 4
    // reads "id needs 4"; 3445 is the address on the link box.
    ScopedMessageTable table{{{3029, "id needs %d"}, {3030, "password needs %d"}, {2082, "servers"},
                              {2083, "zones"}, {3249, "eight characters"}, {3445, "https://help.example.com/"}}};
    LoginRecordingMode login;
    std::unique_ptr<platform::ScopedRegistryFile> registry;
    const char* savedKey = nullptr;
};

// The id field gets the first focus unless a usable id is remembered. A stored "ID" equals the
// hint and counts as none, and "abcd" counts only while CHECKSAVE is 1.
TEST_F(LoginWindows, RememberedIdDecidesTheFirstFocus) {
    struct Case {
        const char* stored;
        uint32_t checkSave;
        const char* shownAfterFrame;
        bool idFocused;
    };
    for (const Case c : {Case{"ID", 1, "", true}, Case{"abcd", 1, "abcd", false}, Case{"abcd", 0, "", true}}) {
        WriteText("ID", c.stored);
        WriteNumber("CHECKSAVE", c.checkSave);
        UILoginWnd* wnd = OpenLogin();
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(wnd->GetSaveIdFlag(), static_cast<int32_t>(c.checkSave));
        EXPECT_EQ(windows.GetFocus() == wnd->GetIdField(), c.idFocused) << c.stored << c.checkSave;
        // Focusing a field empties its hint during the next frame, so the text is compared only
        // after one.
        Frame();
        if (c.idFocused) {
            EXPECT_EQ(wnd->GetIdField()->GetText(), c.shownAfterFrame) << c.stored << c.checkSave;
        }
        // The focused field belongs to the window about to go, so the focus is dropped first. The
        // deletes are then carried out, and the next case builds a new window that reads the
        // changed registry.
        windows.SetFocus(nullptr);
        windows.DeleteAllWindows();
        windows.ProcessPostDeletes();
    }
}

// Works in two rounds because a save flag of 0 already hides the id. First the flag is stored as
// text and reads as 0; then it is a proper number, and only the 60-character id is left to be
// rejected.
TEST_F(LoginWindows, BadRegistryValuesCountAsAbsent) {
    WriteText("ID", std::string(60, 'a'));
    WriteText("CHECKSAVE", "1");
    UILoginWnd* wnd = OpenLogin();
    EXPECT_EQ(wnd->GetSaveIdFlag(), 0);
    windows.SetFocus(nullptr);
    windows.DeleteAllWindows();
    windows.ProcessPostDeletes();
    WriteNumber("CHECKSAVE", 1);
    wnd = OpenLogin();
    EXPECT_EQ(wnd->GetSaveIdFlag(), 1);
    EXPECT_TRUE(wnd->ShowsIdHint()) << "an id longer than its field is no id";
    EXPECT_EQ(windows.GetFocus(), wnd->GetIdField());
}

// Follows both fields through changes of focus. The window adjusts hints and mask in its frame
// step, so each SetFocus is followed by a Frame before the fields are read.
TEST_F(LoginWindows, HintsAndMaskFollowTheFocusOverFrames) {
    UILoginWnd* wnd = OpenLogin();
    UIEditCtrl_Custom* id = wnd->GetIdField();
    UIEditCtrl_Custom* password = wnd->GetPasswordField();
    ASSERT_EQ(windows.GetFocus(), id);
    Frame();
    EXPECT_EQ(password->GetText(), "PASSWORD");
    EXPECT_EQ(password->m_maskChar, 0) << "the hint reads in clear";
    windows.SetFocus(password);
    Frame();
    EXPECT_EQ(id->GetText(), "ID") << "an empty id field shows its hint";
    EXPECT_TRUE(wnd->ShowsIdHint());
    EXPECT_EQ(password->GetText(), "");
    // The mask comes one frame later than the focus: the first frame removes the hint and leaves
    // the mask at 0, the second sets '*'.
    EXPECT_EQ(password->m_maskChar, 0);
    Frame();
    EXPECT_EQ(password->m_maskChar, '*');
    EXPECT_FALSE(wnd->ShowsPasswordHint());
    windows.SetFocus(id);
    Frame();
    EXPECT_EQ(id->GetText(), "") << "focusing the hint empties it";
    // Nothing was typed, so leaving the password field brings its hint back.
    EXPECT_EQ(password->GetText(), "PASSWORD");
}

TEST_F(LoginWindows, ShortIdsAndPasswordsAreRefusedWithTheirMinimum) {
    UILoginWnd* wnd = OpenLogin();
    struct Case {
        const char* id;
        const char* password;
        const char* box;
    };
    // In the first case both texts are too short, yet only the id's box appears, so the id is
    // checked first. In the second the four-character id passes and the five-character password is
    // refused.
    for (const Case c : {Case{"abc", "12345", "id needs 4"}, Case{"abcd", "12345", "password needs 6"}}) {
        windows.SetFocus(nullptr);
        wnd->GetIdField()->SetText(c.id);
        wnd->GetPasswordField()->SetText(c.password);
        Frame();
        login.boxes.clear();
        // A refusal leaves the window open, which is why both cases can use the same wnd.
        wnd->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UILoginWnd::ID_CONNECT);
        EXPECT_EQ(login.boxes, (std::vector<std::string>{c.box}));
    }
    EXPECT_TRUE(login.sent.empty());
}

// Follows a successful connect: what the mode receives and in which order, what is stored, and
// what a newly opened window takes from it.
TEST_F(LoginWindows, ConnectHandsOverInOrderAndRemembersTheId) {
    UILoginWnd* wnd = OpenLogin();
    wnd->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UILoginWnd::ID_SAVE_ID, 1);
    // Account class 1 is sent as "G007" in the 10038 message; without this line it would be
    // "G000", as in the Enter test.
    wnd->SendMsg(nullptr, UILoginWnd::kMsgAccountClass, 1);
    windows.SetFocus(nullptr);
    wnd->GetIdField()->SetText("tester");
    wnd->GetPasswordField()->SetText("secret1");
    Frame();
    wnd->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UILoginWnd::ID_CONNECT);
    // The whole vector is compared, so the order counts too: the password goes before the id, and
    // the account class comes last.
    EXPECT_EQ(login.sent, (std::vector<std::string>{"10037 38", "10007 secret1", "10008 tester", "10038 G007"}));
    // The id is stored in a fixed 51 bytes: six characters of "tester" and 45 zeros.
    EXPECT_EQ(Read("ID"), (std::pair<uint32_t, std::string>{platform::REG_SZ, "tester" + std::string(45, '\0')}));
    // The length of 4 is needed because a string built from the literal alone would end at its
    // first zero byte.
    EXPECT_EQ(Read("CHECKSAVE").second, std::string("\x01\0\0\0", 4));
    EXPECT_EQ(Read("BITWISE").second, std::string("\x01\0\0\0", 4));
    // Connecting closes the window, but it is destroyed only here; wnd must not be used again
    // until it is reassigned.
    windows.ProcessPostDeletes();
    EXPECT_EQ(windows.GetWindow(UILoginWnd::kWindowId), nullptr);

    login.sent.clear();
    wnd = OpenLogin();
    // The account class is not carried over: the new window starts at "G000" although the last one
    // connected with "G007".
    EXPECT_STREQ(wnd->GetAccountClass(), "G000");
    EXPECT_EQ(wnd->GetIdField()->GetText(), "tester");
}

// Enter connects from either field: in the id field with no password typed
// it is refused with the password's length.
TEST_F(LoginWindows, EnterConnectsFromTheIdFieldAndFromThePasswordField) {
    UILoginWnd* wnd = OpenLogin();
    ASSERT_EQ(windows.GetFocus(), wnd->GetIdField());
    Frame();
    // Characters go in through the language input like typed ones and reach whichever field has
    // the focus. The cast keeps a char from being passed as a negative value.
    for (char c : std::string("tester")) language.OnChar(static_cast<uint8_t>(c));
    Frame();
    windows.OnKeyDown(platform::VK_RETURN, 0, 1);
    // The same key press both tries to connect and moves the focus on to the password field.
    EXPECT_EQ(windows.GetFocus(), wnd->GetPasswordField());
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"password needs 6"})) << "Enter connects";
    EXPECT_TRUE(login.sent.empty());
    login.boxes.clear();
    windows.SetFocus(wnd->GetPasswordField());
    Frame();
    for (char c : std::string("secret1")) language.OnChar(static_cast<uint8_t>(c));
    Frame();
    windows.OnKeyDown(platform::VK_RETURN, 0, 1);
    EXPECT_TRUE(login.boxes.empty());
    EXPECT_EQ(login.sent, (std::vector<std::string>{"10037 38", "10007 secret1", "10008 tester", "10038 G000"}));
}

TEST_F(LoginWindows, OneTimePasswordCountsDownAndSendsOnlyEightCharacters) {
    // The text is the rest of 60000 ms, cut down to whole seconds: 1 ms leaves 59999, shown as 59,
    // and 1001 ms leaves 58999, shown as 58. Past a minute it stays at zero.
    const std::pair<uint32_t, const char*> countdown[] = {
        {0, "01 : 00"}, {1, "00 : 59"}, {1000, "00 : 59"}, {1001, "00 : 58"}, {59999, "00 : 00"}, {600000, "00 : 00"}};
    for (const auto& [elapsed, text] : countdown) EXPECT_EQ(UILoginOTPWnd::CountdownText(elapsed), text) << elapsed;

    auto* otp = dynamic_cast<UILoginOTPWnd*>(windows.MakeWindow(UILoginOTPWnd::kWindowId));
    ASSERT_NE(otp, nullptr);
    EXPECT_EQ(windows.GetFocus(), otp->GetCodeField());
    windows.SetFocus(nullptr);
    otp->GetCodeField()->SetText("1234567");
    // Seven characters raise the box and send nothing, and the window stays open for the second
    // try.
    otp->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UILoginOTPWnd::ID_SEND);
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"eight characters"}));
    EXPECT_TRUE(login.sent.empty());
    otp->GetCodeField()->SetText("12345678");
    // The default action takes the same path as the send button: the code goes first, then message
    // 39, and the window closes.
    otp->SendMsg(nullptr, UIFrameWnd::MSG_DEFAULT_ACTION);
    EXPECT_EQ(login.sent, (std::vector<std::string>{"10024 12345678", "39 0"}));
    windows.ProcessPostDeletes();
    EXPECT_EQ(windows.GetWindow(UILoginOTPWnd::kWindowId), nullptr);
}

TEST_F(LoginWindows, CountBoxSendsItsLeadingDigitsAndCloses) {
    for (const char* typed : {"12abc", ""}) {
        auto box = std::make_unique<UICntWnd>();
        // The manager takes ownership below, so raw is kept to reach the box. It is valid until
        // ProcessPostDeletes.
        UICntWnd* raw = box.get();
        raw->Create(182, 46);
        windows.AddWindow(std::move(box));
        EXPECT_EQ(windows.GetFocus(), raw->GetNumberField());
        // Sets the message number under which the box reports its count, which is why the results
        // below begin with 151.
        raw->SendMsg(nullptr, UICntWnd::MSG_SET_MODE_MESSAGE, 151);
        raw->SendMsg(nullptr, UICntWnd::MSG_SET_NUMBER, 1);
        EXPECT_EQ(raw->GetNumberField()->GetText(), "1");
        windows.SetFocus(nullptr);
        raw->GetNumberField()->SetText(typed);
        raw->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
        windows.ProcessPostDeletes();
    }
    // One entry for each pass: "12abc" stops at the first letter and gives 12, and an empty field
    // gives 0.
    EXPECT_EQ(login.sent, (std::vector<std::string>{"151 12", "151 0"}));
}

// The kind-5 box carries a link that shows the address it opens.
TEST_F(LoginWindows, LinkBoxOpensTheAddressItShows) {
    // While in scope it records the addresses the box asks to open, which Opened() returns.
    platform::RecordingBrowser browser;
    UIMessageBox box;
    box.Setup("text", 5, 1, 0, "title", 280, 120, 0);
    const UITextButton* link = nullptr;
    // The link is looked up by its id among the children; link stays null if there is none or it
    // is not a text button.
    for (const auto& child : box.Children())
        if (child->GetId() == static_cast<uint32_t>(UIMessageBox::ID_LINK)) link = dynamic_cast<const UITextButton*>(child.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetCaption(), "https://help.example.com/");
    EXPECT_EQ(box.GetDefaultControlId(), UIMessageBox::ID_OK);
    // Only a click reported for ID_LINK opens the address; the same message with another control's
    // id does nothing.
    box.SendMsg(nullptr, UIMessageBox::MSG_LINK_CLICK, UIMessageBox::ID_OK);
    EXPECT_TRUE(browser.Opened().empty());
    box.SendMsg(nullptr, UIMessageBox::MSG_LINK_CLICK, UIMessageBox::ID_LINK);
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://help.example.com/"}));
}

TEST_F(LoginWindows, ServerListPreselectsTheRememberedChoiceAndWritesItBack) {
    WriteNumber("NUMSERVER", 3);
    // The order matters: the setup names the message to send and the registry value to use, and
    // the entries must be in before the remembered index is selected, because it is limited to the
    // rows present.
    auto open = [this](const char* value) {
        auto* list = dynamic_cast<UISelectServerWnd*>(windows.MakeWindow(UISelectServerWnd::kWindowId));
        list->SendMsg(nullptr, UISelectServerWnd::MSG_SETUP, 10003, reinterpret_cast<intptr_t>(value));
        for (const char* entry : {"zero", "one", "two", "three", "four"})
            list->SendMsg(nullptr, UISelectServerWnd::MSG_ADD_ENTRY, reinterpret_cast<intptr_t>(entry));
        list->SendMsg(nullptr, UISelectServerWnd::MSG_SELECT_REMEMBERED);
        return list;
    };
    UISelectServerWnd* list = open("NUMSERVER");
    EXPECT_EQ(list->GetList()->GetCurSel(), 3);
    // The default action sends the chosen index under 10003 and writes it back under the name
    // given at setup.
    list->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
    EXPECT_EQ(login.sent, (std::vector<std::string>{"10003 3"}));
    EXPECT_EQ(Read("NUMSERVER").second, std::string("\x03\0\0\0", 4));
    windows.ProcessPostDeletes();

    // A double click on an entry chooses it like OK.
    login.sent.clear();
    list = open("NUMSERVER");
    list->GetList()->SendMsg(nullptr, UIListBoxCore::MSG_SELECT_DOWN);
    // The point lies one pixel past four full rows, so it falls in the fifth, index 4. The window
    // opened on index 3, so the 4 that is sent comes from the click.
    list->GetList()->OnLBtnDblClk(5, 1 + list->GetList()->GetRowHeight() * 4);
    EXPECT_EQ(login.sent, (std::vector<std::string>{"10003 4"}));
    windows.ProcessPostDeletes();

    // A remembered index past the list takes its last row, and OK chooses it.
    WriteNumber("NUMZONE", 9);
    login.sent.clear();
    list = open("NUMZONE");
    // Five entries have indexes 0 to 4, so the stored 9 becomes 4.
    EXPECT_EQ(list->GetList()->GetCurSel(), 4);
    list->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
    EXPECT_EQ(login.sent, (std::vector<std::string>{"10003 4"}));
}

TEST_F(LoginWindows, ServerListTitleNamesZonesOnlyInTheirSubState) {
    WriteUIBitmap("basic_interface\\titlebar_mid.bmp", 16, 17, 0x0000FF);
    auto* list = dynamic_cast<UISelectServerWnd*>(windows.MakeWindow(UISelectServerWnd::kWindowId));
    // Draws the window over a fixed colour and collects the left 120 by 17 pixels. Clearing first
    // keeps the previous title out of the comparison, so two results differ only if the drawing
    // does.
    auto titleInk = [list] {
        list->ClearDC(0xFFFF00FFu);
        list->OnDraw();
        std::vector<uint32_t> row;
        for (int32_t x = 0; x < 120; ++x)
            for (int32_t y = 0; y < 17; ++y) row.push_back(Pixel(*list, x, y));
        return row;
    };
    // Sub state 6 gives the server title to compare with; 30 must differ from it, and 31 must
    // match it again.
    login.SetSubState(6);
    const auto servers = titleInk();
    login.SetSubState(30);
    const auto zones = titleInk();
    EXPECT_NE(servers, zones);
    login.SetSubState(31);
    EXPECT_EQ(titleInk(), servers);
}

// The notice pager over files in the working folder.
class NoticeWindow : public LoginWindows {
protected:
    static std::string FileText(const char* name) {
        // Opened as binary so that line ends and stored bytes stay as they are. A file that cannot
        // be opened reads as an empty string.
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteFile(const char* name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // return.
        std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Lines(int32_t count, int32_t first = 0) {
        std::string text;
        for (int32_t i = first; i < first + count; ++i) text += "line " + std::to_string(i) + "\r\n";
        return text;
    }
    UINoticeWnd* Open() { return dynamic_cast<UINoticeWnd*>(windows.MakeWindow(UINoticeWnd::kWindowId)); }
    // OK on the open window; the byte it stored.
    int32_t PressOk(UINoticeWnd* notice) {
        notice->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
        Frame();
        EXPECT_EQ(windows.GetWindow(UINoticeWnd::kWindowId), nullptr);
        const std::string mark = FileText(UINoticeWnd::kReadFile);
        // The cast is needed because a stored 255 could otherwise come out as -1, the value that
        // stands here for a file that is not exactly one byte long.
        return mark.size() == 1 ? static_cast<uint8_t>(mark[0]) : -1;
    }
};

TEST_F(NoticeWindow, OkRemembersWhereReadingStoppedAcrossRuns) {
    WriteFile(UINoticeWnd::kNoticeFile, Lines(50));
    UINoticeWnd* notice = Open();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetLine(0)->GetText(), "line 0");
    EXPECT_EQ(notice->GetLine(18)->GetText(), "line 18");
    // A page shows 19 lines, so the last top position for 50 lines is 50 - 19 = 31.
    EXPECT_EQ(notice->GetScrollBar()->GetRangeMax(), 31);
    EXPECT_EQ(FileText(UINoticeWnd::kCheckFile), Lines(50));  // the copy of what was shown
    // Position 0 plus the 19 lines shown: the mark names the first line not yet seen.
    EXPECT_EQ(PressOk(notice), 19);

    notice = Open();  // unchanged: resumes at line 19
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetPosition(), 19);
    EXPECT_EQ(notice->GetLine(0)->GetText(), "line 19");
    EXPECT_EQ(PressOk(notice), 31);  // 50 - 19

    notice = Open();
    EXPECT_EQ(notice->GetPosition(), 31);
    EXPECT_EQ(notice->GetLine(18)->GetText(), "line 49");
    EXPECT_EQ(PressOk(notice), 255);  // read to the end

    ASSERT_NE(Open(), nullptr);  // read to the end and unchanged: it closes itself
    Frame();
    EXPECT_EQ(windows.GetWindow(UINoticeWnd::kWindowId), nullptr);

    // A changed notice starts over.
    WriteFile(UINoticeWnd::kNoticeFile, Lines(50, 1));
    notice = Open();
    Frame();
    ASSERT_EQ(windows.GetWindow(UINoticeWnd::kWindowId), notice);
    EXPECT_EQ(notice->GetPosition(), 0);
    EXPECT_EQ(FileText(UINoticeWnd::kReadFile), std::string(1, '\0'));
    EXPECT_EQ(notice->GetLine(0)->GetText(), "line 1");
}

TEST_F(NoticeWindow, MissingFilesArePlaceholdersAndTheWindowCloses) {
    ASSERT_NE(Open(), nullptr);
    Frame();
    EXPECT_EQ(windows.GetWindow(UINoticeWnd::kWindowId), nullptr);
    // "공지사항파일없음" and "없으니만들자" before it was overwritten by the notice shown.
    const std::string placeholder = "\xb0\xf8\xc1\xf6\xbb\xe7\xc7\xd7\xc6\xc4\xc0\xcf\xbe\xf8\xc0\xbd";
    EXPECT_EQ(FileText(UINoticeWnd::kNoticeFile), placeholder);
    EXPECT_EQ(FileText(UINoticeWnd::kCheckFile), placeholder);
    EXPECT_EQ(FileText(UINoticeWnd::kReadFile), std::string(1, '\0'));  // changed against "없으니만들자"
}

TEST_F(NoticeWindow, APipeInPlaceOfAnyNoticeFileReadsAsNoFileAtOnce) {
    for (const char* name : {UINoticeWnd::kNoticeFile, UINoticeWnd::kCheckFile, UINoticeWnd::kReadFile}) {
        SCOPED_TRACE(name);
        // All three files are removed, so each round starts with the pipe as the only one present.
        for (const char* other : {UINoticeWnd::kNoticeFile, UINoticeWnd::kCheckFile, UINoticeWnd::kReadFile})
            std::filesystem::remove(other);
        ASSERT_EQ(::mkfifo(name, 0600), 0);
        // The window opens on this thread; should it wait on the pipe, the
        // watchdog gives the pipe both ends after a few seconds so that the
        // test fails instead of hanging.
        std::atomic<bool> done{false}, rescued{false};
        std::thread watchdog([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!done && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done) return;
            rescued = true;
            // A non-blocking open for writing fails while nobody reads, so the watchdog holds a
            // reading end of its own first.
            const int reader = ::open(name, O_RDONLY | O_NONBLOCK);
            while (!done) {
                const int writer = ::open(name, O_WRONLY | O_NONBLOCK);
                // Opening and closing a writer lets a waiting reader go on and then meet the end
                // of the data. It is repeated until done, since the window may open the pipe more
                // than once.
                if (writer >= 0) ::close(writer);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (reader >= 0) ::close(reader);
        });
        ASSERT_NE(Open(), nullptr);
        Frame();
        // Set before the join, because the watchdog's last loop ends only on this flag.
        done = true;
        watchdog.join();
        EXPECT_FALSE(rescued);
        struct stat st;
        ASSERT_EQ(::stat(name, &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left as it was, neither read nor replaced
        // The window may have closed itself or still be open, so it is destroyed only if found;
        // the next round then makes a new one.
        if (UIWindow* open = windows.GetWindow(UINoticeWnd::kWindowId)) windows.DestroyWindowNow(open);
        std::filesystem::remove(name);
    }
}

TEST_F(NoticeWindow, SectionsPageWithBackAndNextAndScrollStaysInside) {
    WriteFile(UINoticeWnd::kNoticeFile, Lines(30) + "^\n" + Lines(5, 100) + "^^\n" + Lines(25, 200));
    UINoticeWnd* notice = Open();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetLastSection(), 2);
    EXPECT_EQ(notice->GetSectionEnd(0), 30);
    EXPECT_EQ(notice->GetSectionStart(1), 31);
    EXPECT_EQ(notice->GetSectionEnd(1), 36);
    EXPECT_EQ(notice->GetSectionStart(2), 37);
    EXPECT_EQ(notice->GetSectionEnd(2), 62);
    // One wheel notch is six lines; scrolling stops at the section's last page.
    notice->OnWheel(-120);
    EXPECT_EQ(notice->GetPosition(), 6);
    // The message returns the lines actually moved: the first section's last top position is 30 -
    // 19 = 11, so from 6 only 5 of the 40 are possible.
    EXPECT_EQ(notice->SendMsg(nullptr, UINoticeWnd::MSG_SCROLL, 40), 5);
    EXPECT_EQ(notice->GetLine(18)->GetText(), "line 29");
    notice->OnWheel(120);
    EXPECT_EQ(notice->GetPosition(), 5);

    notice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINoticeWnd::ID_NEXT);
    EXPECT_EQ(notice->GetPosition(), 31);
    EXPECT_EQ(notice->GetLine(0)->GetText(), "line 100");
    EXPECT_EQ(notice->GetLine(4)->GetText(), "line 104");
    EXPECT_EQ(notice->GetLine(5)->GetText(), "");  // a short section shows only its own lines
    // Five lines fit on one page, so there is nothing to scroll.
    EXPECT_EQ(notice->SendMsg(nullptr, UINoticeWnd::MSG_LINE_DOWN), 0);
    // The first step reaches the last section and the second has no effect. Going back below
    // likewise stops at section 0, and starts it at its top instead of the earlier position 5.
    for (int i = 0; i < 2; ++i) notice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINoticeWnd::ID_NEXT);
    EXPECT_EQ(notice->GetSection(), 2);
    EXPECT_EQ(notice->GetLine(0)->GetText(), "line 200");
    EXPECT_EQ(notice->GetScrollBar()->GetRangeMax(), 6);
    for (int i = 0; i < 3; ++i) notice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINoticeWnd::ID_BACK);
    EXPECT_EQ(notice->GetSection(), 0);
    EXPECT_EQ(notice->GetPosition(), 0);
    // OK beyond the first section counts as read to the end.
    notice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINoticeWnd::ID_NEXT);
    EXPECT_EQ(PressOk(notice), 255);
}

TEST(NoticeLayout, ChangesCountOnlyCharactersInTheFirstThousand) {
    const std::string text = "ab\ncd^e";
    // With nothing to compare against, the result is the full 1000 and not the length of the text.
    EXPECT_EQ(NoticeLayout::CountChanges(text, ""), 1000);
    EXPECT_EQ(NoticeLayout::CountChanges(text, text), 0);
    EXPECT_EQ(NoticeLayout::CountChanges(text, "abXcdYe"), 0);  // line breaks and carets are not compared
    // Only the first and last characters differ, giving 2.
    EXPECT_EQ(NoticeLayout::CountChanges(text, "xb\ncd^z"), 2);
    EXPECT_EQ(NoticeLayout::CountChanges(text, "ab"), 0);  // only the shorter length is compared
    // The differing characters are at index 1000, just past the compared range.
    EXPECT_EQ(NoticeLayout::CountChanges(std::string(1000, 'a') + "b", std::string(1000, 'a') + "c"), 0);
}

TEST(NoticeLayout, LongTextsAreCutAtTenSectionsOr2500Lines) {
    std::string sections;
    for (int i = 0; i < 12; ++i) sections += "text\n^\n";
    NoticeLayout layout = NoticeLayout::Split(sections);
    EXPECT_EQ(layout.lastSection, 9);
    // Every section here takes two lines, its text and its "^", so the tenth has its text at 18
    // and its "^" at 19. That "^" is still kept, which makes 20 lines.
    EXPECT_EQ(layout.ends[9], 19);  // the tenth "^" line ends the text
    EXPECT_EQ(layout.lines.size(), 20u);

    std::string lines;
    for (int i = 0; i < 3000; ++i) lines += "x\n";
    layout = NoticeLayout::Split(lines);
    EXPECT_EQ(layout.lines.size(), 2500u);
    // Without any "^" it is all one section, which ends where the lines were cut.
    EXPECT_EQ(layout.ends[0], 2500);
    // A last line without its line break is kept.
    EXPECT_EQ(NoticeLayout::Split("a\r\nb").lines, (std::vector<std::string>{"a", "b"}));
}

TEST(NoticeLayout, ReadMarks) {
    struct Case {
        int32_t section, position, firstEnd;
        int expected;
    };
    // The mark is the position plus 19, limited to the last top position and not below 0: a
    // ten-line section gives 0. It must fit a byte with 255 reserved for a finished notice, so 250
    // + 19 = 269 is held at 254. Any section after the first gives 255.
    for (const Case c : {Case{0, 0, 50, 19}, Case{0, 19, 50, 31}, Case{0, 31, 50, 255}, Case{1, 0, 50, 255},
                         Case{0, 0, 10, 0}, Case{0, 255, 600, 255}, Case{0, 250, 600, 254}})
        EXPECT_EQ(UINoticeWnd::ReadMarkAfterOk(c.section, c.position, c.firstEnd), c.expected)
            << c.section << " " << c.position << " " << c.firstEnd;
}

}  // namespace
