// The key path through the real window manager: text for a focused field,
// hot keys from a script key table, the fixed window keys, the chat macros,
// the emotion keys and the interface show/hide cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <lua5.1/lua.hpp>

#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "support/data_script.h"
#include "support/loopbackserver.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindow.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/uiwindowmgr.h"

namespace {

using KeyEvents = std::vector<std::string>;
KeyEvents g_keyEvents;

class KeyWindow : public UIWindow {
public:
    KeyWindow(std::string name, bool focusable = false, bool frame = false)
        : name_(std::move(name)), focusable_(focusable), frame_(frame) {
        Create(100, 100);
    }
    bool CanGetFocus() override { return focusable_; }
    bool IsFrameWnd() const override { return frame_; }
    void OnSetFocus() override { g_keyEvents.push_back("focus " + name_); }
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) override {
        g_keyEvents.push_back("msg " + name_ + " " + std::to_string(message) + " " + std::to_string(wparam));
        return 0;
    }

private:
    std::string name_;
    bool focusable_, frame_;
};

// The game mode with its messages recorded.
class RecordingGameMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        std::string text = "mode " + std::to_string(message);
        // Chat messages carry their text.
        if (message == 6 || message == 66 || message == 129 || message == 289)
            text += " " + std::string(reinterpret_cast<const char*>(value1));
        else
            text += " " + std::to_string(value1);
        g_keyEvents.push_back(text);
        return 0;
    }
};

// A manager whose modal boxes answer at once.
class KeyTestWindowMgr : public UIWindowMgr {
public:
    int32_t answer = MODAL_CANCEL;
    int32_t ShowModalMessageBox(const std::string& text, int32_t kind, int32_t, int32_t, uint32_t,
                                const std::string&, int32_t width, int32_t height, uint8_t) override {
        g_keyEvents.push_back("box " + text + " " + std::to_string(kind) + " " + std::to_string(width) + "x" +
                              std::to_string(height));
        return answer;
    }
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t value4) override {
        if (message == MSG_CHAT_LINE) g_keyEvents.push_back("chat line " + std::to_string(value2));
        return UIWindowMgr::SendMsg(message, value1, value2, value3, value4);
    }
};

constexpr platform::LPARAM kKeyPress = 0x00100001;  // a first press at a letter's scan code

class KeyRouting : public ::testing::Test {
protected:
    void SetUp() override {
        g_keyEvents.clear();
        QuitRequested = 0;
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        CModeMgr::CreateInstance();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
        createdData_ = CClientData::CreateInstance();
        // The key table: behaviours by key * 256 + modifier.
        ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), R"(
            keys = {}
            function GetBehaviorOfHotKey(user, key, modifier)
                return keys[key * 256 + modifier] or -1
            end)"), "");
        state_ = testsupport::DataScriptState(*InstanceCClientData());
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        InstanceCClientData()->SetLuaBridge(nullptr);
        if (createdData_) CClientData::DestroyInstance();
        CModeMgr::DestroyInstance();
        UIWindowMgr::ReplaceInstance(previous_);
        for (int32_t id : ids_) UIWindowMgr::RegisterWindow(id, nullptr);
        QuitRequested = 0;
    }
    void Bind(uint32_t key, int32_t modifier, int32_t behaviour) {
        const std::string line = "keys[" + std::to_string(key * 256 + static_cast<uint32_t>(modifier)) +
                                 "] = " + std::to_string(behaviour);
        ASSERT_EQ(luaL_dostring(state_, line.c_str()), 0);
    }
    // Makes the windows of these ids recording ones.
    void Register(std::initializer_list<int32_t> ids, bool frame = false) {
        for (int32_t id : ids) {
            ids_.push_back(id);
            UIWindowMgr::RegisterWindow(id, [id, frame] {
                return std::make_unique<KeyWindow>("w" + std::to_string(id), false, frame);
            });
        }
    }
    KeyWindow* Open(int32_t id, bool frame = false) {
        Register({id}, frame);
        return static_cast<KeyWindow*>(windows_.MakeWindow(id));
    }
    // A focusable field inside a window.
    KeyWindow* AddField(UIWindow* owner, const std::string& name) {
        auto field = std::make_unique<KeyWindow>(name, true);
        KeyWindow* raw = field.get();
        owner->AddChild(std::move(field));
        return raw;
    }
    bool Key(uint32_t key, std::initializer_list<int32_t> held = {}, int32_t firstPress = 1) {
        platform::ScopedHeldKeys keys(held);
        return windows_.OnKeyDown(key, kKeyPress, firstPress);
    }
    KeyEvents Take() {
        KeyEvents events;
        events.swap(g_keyEvents);
        return events;
    }

    KeyTestWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
    RecordingGameMode mode_;
    bool createdData_ = false;
    lua_State* state_ = nullptr;
    std::vector<int32_t> ids_;
};

TEST_F(KeyRouting, RepeatsNeverReachHotKeysAndUnknownBehavioursFallToTheWindowKeys) {
    Bind('Q', 0, 155);                // the shortcut bar's command 533
    Bind(platform::VK_UP, 0, 130);    // no such behaviour
    Open(36);
    Open(8, true);
    Take();
    EXPECT_FALSE(Key('Q', {}, 0));
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Key('Q'));
    EXPECT_EQ(Take(), (KeyEvents{"msg w36 6 533"}));
    // 130 has no row: ProcessHotKey refuses it and Up goes to the frame windows.
    windows_.CaptureHotKey(platform::VK_UP, kKeyPress);
    EXPECT_FALSE(windows_.ProcessHotKey(4));
    EXPECT_FALSE(Key(platform::VK_UP));
    EXPECT_EQ(Take(), (KeyEvents{"msg w8 18 0"}));
    // Only a complete key is a hot key; and nothing acts under the lock.
    windows_.CaptureHotKey('Q', kKeyPress);
    EXPECT_FALSE(windows_.ProcessHotKey(2));
    windows_.m_hotKeyLock = 1;
    EXPECT_FALSE(windows_.ProcessHotKey(4));
    windows_.m_hotKeyLock = 0;
    InstanceCClientData()->SetUserValue(5, 1);
    EXPECT_FALSE(windows_.ProcessHotKey(4));
    InstanceCClientData()->SetUserValue(5, 0);
    EXPECT_TRUE(Take().empty());
}

// The strip over the corner mini-map opens with the basic window; the
// mini-map key's cycle closes and opens it, and the basic window of the next
// map follows the player's last choice.
TEST_F(KeyRouting, TheMiniMapStripOpensWithTheBasicWindowUntilThePlayerClosesIt) {
    Bind('N', 0, 113);
    Register({14});
    WindowLayouts& layouts = windows_.GetLayouts();
    EXPECT_EQ(layouts.options.minimapZoomShow, 1);
    Open(0);
    EXPECT_NE(windows_.GetWindow(14), nullptr);
    layouts.options.minimapArgb = 0xAAFFFFFFu;
    EXPECT_TRUE(Key('N'));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(14), nullptr);
    EXPECT_EQ(layouts.options.minimapZoomShow, 0);
    EXPECT_EQ(layouts.options.minimapArgb, 0xFFFFFFFFu);
    windows_.DeleteWindow(0);
    windows_.ProcessPostDeletes();
    Open(0);
    EXPECT_EQ(windows_.GetWindow(14), nullptr) << "a closed strip stays closed on the next map";
    // The first press only fades the mini-map; the second opens the strip.
    EXPECT_TRUE(Key('N'));
    EXPECT_EQ(windows_.GetWindow(14), nullptr);
    EXPECT_TRUE(Key('N'));
    EXPECT_NE(windows_.GetWindow(14), nullptr);
    EXPECT_EQ(layouts.options.minimapZoomShow, 1);
}

// Both chat keys, the show key (118) and the chat window toggle (119), hide
// and show the chat window through its show value, and leave it as it is
// while a replay that hides the chat plays back.
TEST_F(KeyRouting, TheChatKeysGoThroughTheChatWindowsShowState) {
    Bind('C', 0, 118);
    Bind('X', 0, 119);
    Open(0);
    KeyWindow* chat = Open(1);
    CReplayMgr& replay = *InstanceCReplayMgr();
    const replay::Info saved = replay.GetInfo();
    for (uint32_t key : {uint32_t{'C'}, uint32_t{'X'}}) {
        SCOPED_TRACE(key);
        windows_.GetLayouts().options.chatShow = 1;
        chat->SetShow(1);
        EXPECT_TRUE(Key(key));
        EXPECT_EQ(windows_.GetLayouts().options.chatShow, 0);
        EXPECT_EQ(chat->GetShow(), 0);
        const uint8_t noChat[sizeof saved.options] = {};
        replay.SetOptions(noChat, static_cast<int32_t>(sizeof noChat));
        ReplayPlaybackFlag = true;
        EXPECT_TRUE(Key(key));
        ReplayPlaybackFlag = false;
        replay.SetOptions(saved.options, static_cast<int32_t>(sizeof saved.options));
        EXPECT_EQ(chat->GetShow(), 0);
        EXPECT_TRUE(Key(key));
        EXPECT_EQ(windows_.GetLayouts().options.chatShow, 1);
        EXPECT_EQ(chat->GetShow(), 1);
    }
}

TEST_F(KeyRouting, AFocusedFieldTypesShiftLettersWhileCtrlLettersAreHotKeys) {
    Bind('A', platform::VK_SHIFT, 155);
    Bind('A', platform::VK_CONTROL, 155);
    Bind('A', 0, 155);
    Open(36);
    KeyWindow* inventory = Open(8);
    windows_.SetFocus(AddField(inventory, "field"));
    Take();
    EXPECT_FALSE(Key('A', {platform::VK_SHIFT}));
    EXPECT_TRUE(windows_.m_textInput);
    EXPECT_FALSE(Key('A'));
    EXPECT_TRUE(windows_.m_textInput);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Key('A', {platform::VK_CONTROL}));
    EXPECT_FALSE(windows_.m_textInput);  // the character that follows is not typed
    EXPECT_EQ(Take(), (KeyEvents{"msg w36 6 533"}));
    // Without a focused field the plain letter is a hot key too, and the
    // game mode leaves no text input.
    windows_.SetFocus(nullptr);
    EXPECT_TRUE(Key('A'));
    EXPECT_FALSE(windows_.m_textInput);
    EXPECT_EQ(Take(), (KeyEvents{"msg w36 6 533"}));
}

// A click on the ground leaves no window with the focus: with the chat line
// open, a letter is then a hot key and no typed text (a letter the key table
// leaves unbound goes to the window keys and types nothing), and the focus
// stays away from the line. Enter, bound to the chat key, gives the line the
// focus, and the next letter is typed there.
TEST_F(KeyRouting, WithNothingFocusedLettersAreHotKeysUntilEnterOpensTheChatLine) {
    Bind('H', 0, 155);
    Bind(platform::VK_RETURN, 0, 131);
    Open(0);
    Open(36);
    KeyWindow* chat = Open(1, true);
    auto line = std::make_unique<UIEditCtrl>();
    line->Create(100, 14);
    UIEditCtrl* chatLine = line.get();
    chat->AddChild(std::move(line));
    windows_.m_chatInputOpen = 1;
    windows_.SetFocus(nullptr);
    Take();
    EXPECT_TRUE(Key('H'));
    EXPECT_EQ(windows_.GetFocus(), nullptr);
    EXPECT_EQ(Take(), (KeyEvents{"msg w36 6 533"}));
    for (uint32_t key : {uint32_t{'J'}, uint32_t{platform::VK_SPACE}, uint32_t{0xBC} /* comma */}) {
        EXPECT_FALSE(Key(key)) << key;
        EXPECT_EQ(windows_.GetFocus(), nullptr) << key;
    }
    // Enter: the frame windows are offered it first, then the chat key acts.
    EXPECT_TRUE(Key(platform::VK_RETURN));
    EXPECT_EQ(windows_.GetFocus(), chatLine);
    Take();
    EXPECT_FALSE(Key('H'));
    EXPECT_TRUE(windows_.m_textInput);
    EXPECT_TRUE(Take().empty()) << "typed into the chat line, not a hot key";
}

TEST_F(KeyRouting, TheHotKeyWindowTakesEveryKey) {
    Bind('Q', 0, 155);
    Open(36);
    // The hot-key window is placed by the scripts.
    ASSERT_EQ(luaL_dostring(state_, "function GetWindowInfo(id) return 300, 200, 10, 10 end"), 0);
    ASSERT_NE(Open(156), nullptr);
    Take();
    EXPECT_FALSE(Key('Q'));
    EXPECT_TRUE(Take().empty());
}

TEST_F(KeyRouting, EscapeLadderInTheGameMode) {
    Register({155});
    // A shop keeps itself open and is asked to finish (25: the shops of ids
    // 20 to 24 never enter the open-window list).
    Open(25);
    Take();
    EXPECT_FALSE(Key(platform::VK_ESCAPE));
    EXPECT_EQ(Take(), (KeyEvents{"msg w25 6 169"}));
    EXPECT_NE(windows_.GetWindow(25), nullptr);
    // A closable window closes.
    windows_.DeleteWindow(25);
    Open(8);
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(windows_.GetWindow(8), nullptr);
    windows_.ProcessPostDeletes();
    // Nothing left: the escape options open, and the next Escape closes them.
    Key(platform::VK_ESCAPE);
    EXPECT_NE(windows_.GetWindow(155), nullptr);
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(windows_.GetWindow(155), nullptr);
    // A repeated Escape does nothing; a modal window is cancelled.
    Key(platform::VK_ESCAPE, {}, 0);
    EXPECT_EQ(windows_.GetWindow(155), nullptr);
    KeyWindow modal("modal");
    windows_.m_modalWindow = &modal;
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(windows_.GetModalResult(), UIWindowMgr::MODAL_CANCEL);
    windows_.m_modalWindow = nullptr;
}

// The open chat line keeps the focus while the player plays; Escape then
// still closes the last window and opens the escape options, and the chat
// window is sent nothing (no Enter that would send what the line holds).
TEST_F(KeyRouting, EscapeWithTheChatLineFocusedClosesWindowsAndOpensTheEscapeOptions) {
    Register({155});
    KeyWindow* chat = Open(1, true);
    auto line = std::make_unique<UIEditCtrl>();
    line->Create(100, 14);
    line->Move(110, 76);
    UIEditCtrl* chatLine = line.get();
    chat->AddChild(std::move(line));
    windows_.m_chatInputOpen = 1;
    Open(8);
    windows_.SetFocus(chatLine);
    ASSERT_TRUE(windows_.IsChatEditFocused());
    Take();
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(windows_.GetWindow(8), nullptr) << "the inventory closes";
    windows_.ProcessPostDeletes();
    Key(platform::VK_ESCAPE);
    EXPECT_NE(windows_.GetWindow(155), nullptr) << "the escape options open";
    EXPECT_EQ(windows_.GetFocus(), chatLine);
    for (const std::string& event : Take()) EXPECT_NE(event.rfind("msg w1 ", 0), 0u) << event;
}

TEST_F(KeyRouting, EscapeInTheLoginModeAsksAndDisconnects) {
    CMode loginMode;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &loginMode);
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    const std::string question = "box " + std::string(MsgStr(17)) + " 2 280x120";
    windows_.answer = UIWindowMgr::MODAL_CANCEL;
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(Take(), (KeyEvents{question}));
    EXPECT_TRUE(connection.IsOpen());  // still connected
    windows_.answer = UIWindowMgr::MODAL_OK;
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(Take(), (KeyEvents{question}));
    EXPECT_FALSE(connection.IsOpen());  // the connection is closed
    EXPECT_FALSE(InstanceCModeMgr()->IsRunning());  // and the mode quits
    DestroyCTevConnection();
}

TEST_F(KeyRouting, EmotionKeysFollowTheServiceType) {
    struct Case {
        int32_t service, behaviour, emotion;  // -1: nothing sent
    };
    const Case cases[] = {
        {0, 210, 13}, {0, 218, 67}, {0, 219, -1}, {6, 210, 13}, {12, 210, 51}, {11, 210, 64}, {14, 210, 66},
        {20, 218, 64}, {7, 212, 48}, {8, 214, 50}, {4, 216, 64}, {4, 210, -1}, {9, 211, -1}, {20, 215, 49},
    };
    const int32_t saved = g_serviceType;
    for (const Case& c : cases) {
        g_serviceType = c.service;
        windows_.SendEmotionHotKey(c.behaviour);
        const KeyEvents expected =
            c.emotion < 0 ? KeyEvents{} : KeyEvents{"mode 31 " + std::to_string(c.emotion)};
        EXPECT_EQ(Take(), expected) << c.service << " " << c.behaviour;
    }
    g_serviceType = saved;
}

TEST_F(KeyRouting, ChatMacrosRefuseLinksAndGoByChatTarget) {
    // The macro keys send the client data's emotion shortcut texts.
    auto& macros = InstanceCClientData()->Tables().emotionShortcuts;
    const auto savedMacros = macros;
    Bind('1', platform::VK_MENU, 202);
    Bind('2', platform::VK_MENU, 203);
    Bind('3', platform::VK_MENU, 205);
    macros[2] = "look <ITEML>000001jn</ITEML>";
    macros[3] = "hello all";
    macros[4] = "/nosuchcommand";
    macros[5] = "/b  shout";
    Open(0);
    Take();
    EXPECT_TRUE(Key('1', {platform::VK_MENU}));
    EXPECT_EQ(Take(), (KeyEvents{"box " + std::string(MsgStr(3667)) + " 1 280x120"}));
    windows_.m_chatTarget = 1;  // party, but the player is in none: normal chat
    EXPECT_TRUE(Key('2', {platform::VK_MENU}));
    EXPECT_EQ(Take(), (KeyEvents{"mode 6 hello all"}));
    EXPECT_EQ(windows_.GetLastChatText(), "hello all");
    // A command text runs as a command, its message kept as the last chat text.
    EXPECT_TRUE(Key('3', {platform::VK_MENU}));
    EXPECT_EQ(Take(), (KeyEvents{"mode 42 1"}));
    EXPECT_EQ(windows_.GetLastChatText(), "shout");
    // An unknown command reaches the game mode as code 3, which tells the
    // player; an index past the ten macros sends nothing.
    windows_.SendChatMacro(4);
    EXPECT_EQ(Take(), (KeyEvents{"mode 42 3"}));
    windows_.SendChatMacro(10);
    EXPECT_TRUE(Take().empty());
    macros = savedMacros;
    // The game mode drops a line that links an item the player does not
    // hold and says so in red in the chat window.
    const std::string line = "see <ITEML>000000jn&00</ITEML>";
    windows_.SetLastChatText(line);
    mode_.CGameMode::SendMsg(6);
    EXPECT_EQ(Take(), (KeyEvents{"chat line 255"}));
}

TEST_F(KeyRouting, InterfaceToggleClosesHidesAndShowsAgain) {
    Register({14});
    KeyWindow* basic = Open(0);
    Open(8);  // listed: closed by the cycle
    Take();
    EXPECT_EQ(windows_.GetInterfaceToggle(), 0);
    windows_.ToggleInterface();
    EXPECT_EQ(windows_.GetInterfaceToggle(), 1);
    windows_.ToggleInterface();  // closes window 8 and stays
    EXPECT_EQ(windows_.GetWindow(8), nullptr);
    EXPECT_EQ(windows_.GetInterfaceToggle(), 1);
    windows_.ProcessPostDeletes();
    windows_.ToggleInterface();  // nothing to close: all hidden
    EXPECT_EQ(windows_.GetInterfaceToggle(), 2);
    EXPECT_EQ(basic->GetShow(), 0);
    windows_.ToggleInterface();  // shown again with the minimap zoom
    EXPECT_EQ(windows_.GetInterfaceToggle(), 1);
    EXPECT_NE(basic->GetShow(), 0);
    EXPECT_NE(windows_.GetWindow(14), nullptr);
    EXPECT_EQ(Take(), (KeyEvents{"msg w0 6 206", "msg w0 6 206"}));
    windows_.DeleteAllWindows();
    EXPECT_EQ(windows_.GetInterfaceToggle(), 0);
}

TEST_F(KeyRouting, HotKeysSendTheirRequests) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    CClientData& data = *InstanceCClientData();
    data.m_accountId = 0x01020304;
    data.SetUserValue(10, 1);
    data.m_shortcutPageShift[1] = 2;
    Bind('C', platform::VK_MENU, 137);
    Bind('B', platform::VK_MENU, 146);
    Bind('R', platform::VK_MENU, 148);
    Open(0);
    Open(36);
    Take();
    for (uint32_t key : {'C', 'B', 'R'}) EXPECT_TRUE(Key(key, {platform::VK_MENU}));
    EXPECT_EQ(Take(), (KeyEvents{"msg w36 143 1"}));
    ASSERT_TRUE(testsupport::PollUntil(connection, [&] { return server.Packets().size() >= 3; }));
    const std::vector<testsupport::Bytes> expected = {
        {0x44, 0x08}, {0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}, {0x22, 0x0B, 0x01, 0x00, 0x02}};
    EXPECT_EQ(server.Packets(), expected);
    data.m_accountId = 0;
    data.m_shortcutPageShift[1] = 0;
    DestroyCTevConnection();
}

// The party and friends window as the window manager sees it: told its tab
// by command 199 (2 the party tab, 1 the friends tab), and keeping the tab it
// shows in its layout record when it closes.
class TabbedMessengerWindow : public KeyWindow {
public:
    explicit TabbedMessengerWindow(UIWindowMgr& windows) : KeyWindow("w34"), windows_(windows) {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                     intptr_t y) override {
        if (message == windowmsg::CONTROL_COMMAND && wparam == 199) tab_ = lparam == 2 ? 1 : 0;
        return KeyWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
    void StoreInfo() override {
        if (LayoutRecord* record = windows_.GetLayouts().ByStem("MESSENGERGROUPWNDINFO"))
            if (int32_t* radio = record->Field("RADIO")) *radio = tab_;
    }

private:
    UIWindowMgr& windows_;
    int32_t tab_ = 1;
};

// The party key (Alt+Z, behaviour 105) opens the party and friends window
// on its party tab; the friends key (Alt+H, 104) turns the open window to its
// friends tab instead of closing it, and pressed again closes it; the party
// key then opens it on the party tab again.
TEST_F(KeyRouting, TheFriendsKeyTurnsTheOpenPartyWindowToItsFriendsTab) {
    constexpr int32_t kMessenger = 34, kPartyTab = 1, kFriendsTab = 0;
    Bind('Z', platform::VK_MENU, 105);
    Bind('H', platform::VK_MENU, 104);
    ids_.push_back(kMessenger);
    UIWindowMgr::RegisterWindow(kMessenger, [this] { return std::make_unique<TabbedMessengerWindow>(windows_); });
    Open(0);
    int32_t* radio = windows_.GetLayouts().ByStem("MESSENGERGROUPWNDINFO")->Field("RADIO");
    ASSERT_NE(radio, nullptr);
    struct Press {
        uint32_t key;
        bool open;
        int32_t tab;
    };
    const Press presses[] = {{'Z', true, kPartyTab},   {'H', true, kFriendsTab}, {'H', false, kFriendsTab},
                             {'Z', true, kPartyTab},   {'H', true, kFriendsTab}, {'Z', true, kPartyTab},
                             {'Z', false, kPartyTab}};
    for (size_t i = 0; i < std::size(presses); ++i) {
        const Press& p = presses[i];
        Take();
        EXPECT_TRUE(Key(p.key, {platform::VK_MENU})) << "press " << i;
        windows_.ProcessPostDeletes();
        EXPECT_EQ(windows_.GetWindow(kMessenger) != nullptr, p.open) << "press " << i;
        EXPECT_EQ(*radio, p.tab) << "press " << i;
        // An opened or turned window is told its tab once.
        const KeyEvents events = Take();
        EXPECT_EQ(std::count(events.begin(), events.end(), "msg w34 6 199"), p.open ? 1 : 0) << "press " << i;
    }
}

TEST_F(KeyRouting, TabCyclesTheFieldsAndPageKeysGoToTheActiveWindow) {
    KeyWindow* form = Open(8);
    KeyWindow* first = AddField(form, "first");
    AddField(form, "second");
    windows_.SetFocus(first);
    Take();
    Key(platform::VK_TAB);
    Key(platform::VK_TAB);  // wraps to the first
    Key(platform::VK_TAB, {platform::VK_SHIFT});  // back from the first wraps to the last
    EXPECT_EQ(Take(), (KeyEvents{"focus second", "focus first", "focus second"}));
    Key(platform::VK_NEXT);
    EXPECT_EQ(Take(), (KeyEvents{"msg w8 4 0", "msg first 4 0", "msg second 4 0"}));
}

}  // namespace
