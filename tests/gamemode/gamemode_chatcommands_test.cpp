// The chat command processor on the handler bench: the switch commands by
// table, the requests, the dice, the block names, the chat log's numbering,
// the head nods, the build lines, "/help" through a script and "/where".
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/webbrowser.h"
#include "base/luabridge.h"
#include "base/random.h"
#include "chat_bench.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "support/fake_browser_control.h"
#include "ui/uiwindowmgr.h"

namespace chattest {
namespace {

using Text = testsupport::RecordingGameWindows::ChatText;

class ChatCommandTest : public ChatBench {
protected:
    // Hands over three arguments even when a command uses none, with empty strings for those not
    // given. The array lives just for the duration of the call.
    void Run(int32_t index, const std::string& a = "", const std::string& b = "", const std::string& c = "") {
        const std::string args[3] = {a, b, c};
        mode_.ExecuteCommand(index, args);
    }
    std::vector<std::string> Printed() const {
        std::vector<std::string> lines;
        for (const Text& text : Texts()) lines.push_back(text.text);
        return lines;
    }
    // Collects the first value of each recorded message with that number, in sending order and
    // since the start of the test, so repeated commands can be compared as a sequence.
    std::vector<int32_t> Messages(int32_t number) const {
        std::vector<int32_t> values;
        for (const auto& [message, value] : mode_.messages)
            if (message == number) values.push_back(static_cast<int32_t>(value));
        return values;
    }
};

// 205 opens an address in the window manager's shared browser (made at the
// screen's size on first use); 202 shows and hides that browser's address bar.
TEST_F(ChatCommandTest, TheWebCommandsOpenAPageInTheSharedBrowserAndToggleItsAddressBar) {
    testsupport::FakeBrowserControl* page = nullptr;
    int made = 0;
    // The factory writes to locals of this test by reference and therefore has to be removed
    // before the test ends. The browser takes ownership of the control; the raw pointer kept here
    // is good for as long as the browser lives.
    CWebBrowser::SetControlFactory([&] {
        auto control = std::make_unique<testsupport::FakeBrowserControl>();
        control->barHeight = 24;
        page = control.get();
        ++made;
        return control;
    });
    UIWindowMgr* windows = InstanceUIWindowMgr();
    ASSERT_NE(windows, nullptr);
    Run(202);
    EXPECT_EQ(windows->GetExistingMainBrowser(), nullptr) << "no browser: nothing to show";
    Run(205, "http://127.0.0.1:3000/");
    CWebBrowser* browser = windows->GetExistingMainBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navigated, (std::vector<std::string>{"http://127.0.0.1:3000/"}));
    // The height without the bar is the reference: showing the 24-pixel bar takes 24 off the page,
    // hiding it gives them back.
    const int32_t pageHeight = browser->GetControlHeight();
    Run(202);
    EXPECT_TRUE(browser->IsAddressBarShown());
    EXPECT_EQ(browser->GetControlHeight(), pageHeight - 24);
    Run(202);
    EXPECT_FALSE(browser->IsAddressBarShown());
    EXPECT_EQ(browser->GetControlHeight(), pageHeight);
    // A second address navigates the existing browser; the factory count staying at 1 shows that
    // no second control was made.
    Run(205, "http://127.0.0.1:3000/news");
    EXPECT_EQ(windows->GetExistingMainBrowser(), browser);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(page->navigated.back(), "http://127.0.0.1:3000/news");
    CWebBrowser::SetControlFactory(nullptr);
    windows->DestroyWebBrowser(browser->GetHostWindow());
}

TEST_F(ChatCommandTest, SwitchCommandsFlipAndSayTheirState) {
    struct Case {
        int32_t index, on, off;
        bool showsChat;
    };
    // The on and off messages are listed singly because they follow no fixed order: command 111
    // says 734 for on and 733 for off.
    const Case cases[] = {
        {44, 273, 274, true},   {45, 271, 272, true},   {52, 317, 318, true},   {110, 730, 731, true},
        {111, 734, 733, true},  {133, 805, 806, true},  {183, 1365, 1366, true},
        {210, 2180, 2181, true}, {218, 2805, 2806, false}, {238, 3511, 3512, false}, {240, 3527, 3528, true},
    };
    for (const Case& c : cases) {
        // Gives the address of the very value the command flips. Starting from 0, the first run
        // turns it on and the second off, so it must end at 0 with both messages printed in that
        // order.
        int32_t* value = GameCommandSwitch(mode_, c.index);
        ASSERT_NE(value, nullptr) << c.index;
        *value = 0;
        Forget();
        Run(c.index);
        Run(c.index);
        EXPECT_EQ(*value, 0) << c.index;
        EXPECT_EQ(Texts(), (std::vector<Text>{{1, "M" + std::to_string(c.on), 0x64FFFF, 0, ""},
                                              {1, "M" + std::to_string(c.off), 0x64FFFF, 0, ""}}))
            << c.index;
        // For most of these switches each flip also sends window message 3, hence two after two
        // runs; 218 and 238 send none.
        EXPECT_EQ(Count(3), c.showsChat ? 2 : 0) << c.index;
    }
    // The battleground switch sends typed lines to the battleground.
    mode_.m_battleChat = 1;
    windows_.SetLastChatText("charge");
    // The same typed line that is public elsewhere goes out as message 254 while the switch is on.
    mode_.SendMsg(42, 0);
    EXPECT_EQ(Messages(254).size(), 1u);
}

TEST_F(ChatCommandTest, RequestsOfTheCommands) {
    Run(179);
    Run(180);
    Run(221);
    Run(222, "1234");
    Run(224);
    Run(227);
    Run(236);
    // A name of exactly 24 bytes is accepted and sent with a zero byte after it; the 25-byte name
    // in the next command sends nothing.
    Run(17, std::string(24, 'a'));
    Run(18, std::string(25, 'b'));
    Run(139);  // not on a player-fight map
    ByteWriter camera;
    camera.U16(0x0A77).U8(1).F32(0).F32(0).F32(0);
    ByteWriter block;
    block.U16(0x00CF).Bytes(std::string(24, 'a')).U8(0);
    // Ten commands give eight packets: the overlong name and command 139 are missing.
    EXPECT_EQ(SentUntilMarker(),
              (std::vector<Bytes>{{0xC8, 0x02, 0}, {0xC8, 0x02, 1}, {0x68, 0x0A, 2},
                                  ByteWriter().U16(0x0A69).U32(1234).Take(), camera.Take(), {0x88, 0x0A},
                                  {0xE8, 0x0A}, block.Take()}));
    // With this map flag set, 139 does send its request, carrying the player's account and
    // character ids.
    World().m_mapModeFlags[0] = 1;
    Run(139);
    EXPECT_EQ(SentUntilMarker(), std::vector<Bytes>{ByteWriter().U16(0x020F).U32(data_->m_accountId).U32(data_->m_charId).Take()});
}

TEST_F(ChatCommandTest, TheIndexesThatDoNothingAndTheDice) {
    const size_t before = mode_.messages.size();
    // Includes a negative index and one far above the others; they must fall through without a
    // message, a printed line or a packet.
    for (int32_t index : {249, 250, 1000, -1, 2, 19, 241}) Run(index);
    EXPECT_EQ(mode_.messages.size(), before);
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(SentUntilMarker().empty());

    ClientSrand(99);
    std::vector<int32_t> expected;
    // Replays what the command should draw: one random number per throw, taken modulo 6 and added
    // to 58. A command that drew twice would drift from this sequence after the first throw.
    for (int i = 0; i < 20; ++i) expected.push_back(58 + ClientRand() % 6);
    ClientSrand(99);
    for (int i = 0; i < 20; ++i) Run(157);
    EXPECT_EQ(Messages(31), expected);
    for (int32_t emotion : Messages(31)) {
        EXPECT_GE(emotion, 58);
        EXPECT_LE(emotion, 63);
    }
}

TEST_F(ChatCommandTest, TheChatLogTakesTheFirstFreeNumber) {
    std::filesystem::create_directories(dir_.Path() / "Chat");
    // With the plain name and 001 taken, the search has to arrive at 002 and leave both older
    // files alone.
    dir_.Write("Chat/Chat.txt", "old");
    dir_.Write("Chat/Chat001.txt", "old");
    Run(101);
    EXPECT_EQ(Printed(), std::vector<std::string>{"M95"}) << "without the privilege only the notice";
    // The list of privileged accounts is global; the copy is put back at the end so that later
    // tests run without the privilege.
    const std::vector<int32_t> savedAdmins = g_adminAids;
    g_adminAids.push_back(static_cast<int32_t>(data_->m_accountId));
    Forget();
    Run(101);
    EXPECT_TRUE(mode_.m_chatAutoSave);
    EXPECT_EQ(std::filesystem::path(mode_.m_chatLogPath).filename(), "Chat002.txt");
    EXPECT_EQ(std::filesystem::path(mode_.m_chatLogPath).parent_path().filename(), "Chat");
    // Written while saving is on; the file on disk is checked straight after, before the second
    // command switches saving off.
    mode_.WriteChatLog("a logged line");
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "Chat" / "Chat002.txt"));
    Run(101);
    EXPECT_FALSE(mode_.m_chatAutoSave);
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Chatting Auto Save Start..", "Chatting Auto Save END"}));
    g_adminAids = savedAdmins;
}

TEST_F(ChatCommandTest, HeadNodsTurnsBuildLinesAndWhere) {
    CPlayer* player = World().m_player;
    player->m_headDirection = 0;
    player->m_dirAngle = 10.5f;
    // The head goes from 0 to 2 on the first nod and from 2 to 1 on the second, while the first
    // also moves the angle from 10.5 to 11. Each nod sends message 139.
    Run(107);
    EXPECT_EQ(player->m_headDirection, 2);
    EXPECT_FLOAT_EQ(player->m_dirAngle, 11.0f);
    Run(107);
    EXPECT_EQ(player->m_headDirection, 1);
    EXPECT_EQ(Messages(139).size(), 2u);
    // Six nods while seated within 1.5 to 3 seconds.
    player->m_state = 6;
    // Steps of 400 ms put 2000 ms between the first and the sixth nod, inside the allowed window.
    // Message 169 then comes once and the stored times are cleared, so a new series has to start
    // over.
    for (int i = 0; i < 6; ++i) {
        clock_.Advance(400);
        Run(107);
    }
    EXPECT_EQ(Messages(169).size(), 1u);
    EXPECT_EQ(mode_.m_nodTimes[0], 0u);

    Forget();
    Run(204);
    EXPECT_EQ(Printed(), (std::vector<std::string>{"build : Jan 21 2020 - 10:23:18", "ver : 14.2.3"}));

    Forget();
    mode_.SetWorldName("small.rsw");
    Run(9);
    ASSERT_EQ(Texts().size(), 1u);
    const std::string where = Texts()[0].text;
    // Just the map name without its extension is checked, since the rest of the line is not fixed
    // by this test.
    EXPECT_NE(where.find("(small) : "), std::string::npos) << where;
    EXPECT_EQ(Texts(19).size(), 1u);
}

TEST_F(ChatCommandTest, HelpReadsItsLinesFromTheScripts) {
    auto bridge = std::make_unique<CLuaBridge>();
    bridge->Init();
    // Taken before the move below, after which the client data owns the bridge; the pointer serves
    // to load the script and stays valid until the bridge is replaced.
    CLuaBridge* lua = bridge.get();
    data_->SetLuaBridge(std::move(bridge));
    // Stands in for the real help script with the two functions the command calls: one for the
    // table's size, one for a line by its number. The empty second entry is there to be skipped.
    ASSERT_EQ(luaL_dostring(lua->GetState(),
                            "HelpMsgStr = {'first help', '', 'third help'}\n"
                            "function GetTableSizeForC(name) return #_G[name] end\n"
                            "function getHelpMsg(i) return HelpMsgStr[i] end"),
              0);
    ClientSrand(5);
    Run(13);
    const std::vector<std::string> lines = Printed();
    // Must hold before the two lines are indexed. More lines than these are accepted, but all of
    // them need the help colour.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first help");
    EXPECT_EQ(lines[1], "third help") << "an empty help line is left out";
    for (const Text& text : Texts()) EXPECT_EQ(text.colour, 0xFFFF64u);
    data_->SetLuaBridge(nullptr);
}

}  // namespace
}  // namespace chattest
