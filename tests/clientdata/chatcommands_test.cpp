/*
 * Checks how a chat line becomes a command code, up to three arguments and a text position, and
 * what some commands do besides. The fixture installs its own window manager, which holds the last
 * chat text, and builds the word list that the parser works from. That list depends on the message
 * table, the service type and the server type, so tests that change one of them build it again.
 * Commands that send something need a running game mode, which InGame supplies through a mode that
 * records its messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "gamemode/gamemode.h"
#include "tables_fixture.h"
#include "ui/uiwindowmgr.h"

namespace {

class ChatCommandTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // The replaced manager is kept so that TearDown can put it back; it is swapped before the
        // command list is built.
        previous = UIWindowMgr::ReplaceInstance(&windows);
        data->InitChatCommandList();
    }
    void TearDown() override {
        // The global must stop pointing at this fixture's window manager before the member is
        // destroyed with the fixture.
        UIWindowMgr::ReplaceInstance(previous);
        TablesTest::TearDown();
    }

    UIWindowMgr windows;
    UIWindowMgr* previous = nullptr;
};

TEST_F(ChatCommandTest, LinesGiveCodesArgumentsAndPositions) {
    struct Case {
        const char* line;
        // Code 0 is ordinary talk and 3 is the answer for a line that matches no command or has
        // the wrong arguments: /deal takes one name, so two words give 3, and /cmt with two of its
        // three arguments does too. Case does not matter, as /DEAL shows.
        int32_t code;
        // For /b this is the byte index where the text starts, after any run of spaces: 3 for one
        // space, 6 for four. It counts bytes, so the two-byte letter in the fourth row makes it 4.
        // Commands that answer through their arguments mostly give -1.
        int32_t position;
        // Splitting differs by command. /invite and /item keep the rest of the line as one
        // argument, /red joins its words with a space after each, and /gc drops only the first
        // space. /mapmove with one number missing sets both to 0.
        const char* first;
        const char* second;
        const char* third;
    } cases[] = {
        {"/b hello", 1, 3, "", "", ""},
        {"/b    hello", 1, 6, "", "", ""},
        {"/b", 1, 2, "", "", ""},
        {"/\xa4\xd0 hi", 1, 4, "", "", ""},  // /ㅠ
        {"/DEAL Somebody", 24, -1, "Somebody", "", ""},
        {"/deal two words", 3, -1, "", "", ""},
        {"/mapmove valmoore 150 180", 48, -1, "valmoore", "150", "180"},
        {"/mapmove valmoore 150", 48, -1, "valmoore", "0", "0"},
        {"/v 50", 11, -1, "50", "", ""},
        {"/invite Sir Knight", 181, -1, "Sir Knight", "", ""},
        {"/invite", 181, -1, "", "", ""},
        {"hello there", 0, 0, "", "", ""},
        {"/sit", 21, -1, "", "", ""},
        {"/nonsense", 3, -1, "", "", ""},
        {"", 3, -1, "", "", ""},
        {"   ", 3, -1, "", "", ""},
        {"/gc  our  plan", 56, -1, " our  plan", "", ""},
        {"/\xc2\xf7\xb4\xdc Name", 17, -1, "Name", "", ""},  // /차단
        {"/red a b", 19, -1, "a b ", "", ""},
        {"/item red potion", 47, -1, "red potion", "", ""},
        {"/shift a b c d e", 93, -1, "a", "b", "c"},
        {"/cmt a b c", 62, -1, "a", "b", "c"},
        {"/cmt a b", 3, -1, "", "", ""},
        {"/setcamera 1 2", 225, -1, "1", "2", ""},
        {"/showname", 105, 0, "", "", ""},
        {"/web http", 205, 0, "http", "", ""},
        {"/navi valmoore 10", 206, -1, "valmoore", "10", ""},
        {"/clanchat hi all", 211, -1, "hi all", "", ""},
        {"/e3", 122, -1, "", "", ""},
        {"/str+ 5", 134, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        // No row expects -7, so a parser that left the code unset would fail here. The strings are
        // new for each row, so no argument can carry over from the row before.
        int32_t code = -7;
        std::string first, second, third;
        EXPECT_EQ(data->ProcessChatCommand(c.line, code, first, second, third), c.position) << c.line;
        EXPECT_EQ(code, c.code) << c.line;
        EXPECT_EQ(first, c.first) << c.line;
        EXPECT_EQ(second, c.second) << c.line;
        EXPECT_EQ(third, c.third) << c.line;
    }
    int32_t code = 0;
    std::string a, b, c;
    EXPECT_EQ(data->ProcessChatCommand(nullptr, code, a, b, c), -1);
    EXPECT_EQ(code, 3);
}

TEST_F(ChatCommandTest, LastChatTextsAndMessageWords) {
    int32_t code = 0;
    std::string a, b, c;
    data->ProcessChatCommand("/invite", code, a, b, c);
    EXPECT_EQ(windows.GetLastChatText(), MsgStr(2532));
    // The argument holds just the first word, while the last chat text keeps all of them, rejoined
    // with one space after each; the double space is gone and a trailing one is added.
    data->ProcessChatCommand("/hi  there you", code, a, b, c);
    EXPECT_EQ(code, 148);
    EXPECT_EQ(a, "there");
    EXPECT_EQ(windows.GetLastChatText(), "there you ");

    // Words that are message texts follow the message table of the service.
    std::string messages;
    // The table is read by position, one line per id, so every id needs a line. Only the three ids
    // under test get a command word, and the rest share a filler.
    for (int id = 0; id < kMsgStringCount; ++id)
        messages += id == 698 ? "/fewer#\r\n" : id == 2527 ? "/clanwnd#\r\n" : id == 544 ? "/wow#\r\n" : "x#\r\n";
    Data("msgStringTable.txt", messages);
    g_serviceType = kServiceAmerica;
    // The order matters: the file must exist before the table is loaded, and the command list
    // copies its words from the table, so it is built last.
    LoadMsgStringTable();
    data->InitChatCommandList();
    data->ProcessChatCommand("/fewer x", code, a, b, c);
    EXPECT_EQ(code, 226);
    data->ProcessChatCommand("/clanwnd", code, a, b, c);
    EXPECT_EQ(code, 213);
    data->ProcessChatCommand("/wow", code, a, b, c);
    EXPECT_EQ(code, 28);

    // "/v" alone answers the current volume (no sound manager here: 0).
    data->ProcessChatCommand("/v", code, a, b, c);
    EXPECT_EQ(a, "0");
}

TEST_F(ChatCommandTest, WordListSortedAndShortcutNames) {
    const auto& words = data->Tables().chatWords;
    EXPECT_EQ(words.size(), 303u);
    // The comparison is strict on the word alone, so equal neighbours would still pass as sorted.
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end(),
                               [](const WordCode& x, const WordCode& y) { return x.first < y.first; }));
    EXPECT_EQ(data->GetChatCommandNumber("/where"), 9);
    EXPECT_EQ(data->GetChatCommandNumber(MsgStr(544)), 28);
    EXPECT_EQ(data->GetChatCommandNumber("/nope"), 3);
    EXPECT_EQ(data->Tables().chatHelp.size(), 20u);
    EXPECT_EQ(data->Tables().chatHelp[4], (WordCode{"/help", 13}));
    ASSERT_EQ(data->Tables().windowShortcuts.size(), 17u);
    EXPECT_EQ(data->Tables().windowShortcuts[3], (std::pair<std::string, int32_t>{"Option", 'O'}));
    EXPECT_EQ(data->Tables().shortcutLabels[16], "Alt + J");

    // This server type leaves out exactly four words, 303 - 4 = 299, and these then answer 3 like
    // any unknown word.
    const int32_t serverType = g_serverType;
    g_serverType = kServerType3;
    data->InitChatCommandList();
    EXPECT_EQ(data->Tables().chatWords.size(), 299u);
    for (const char* word : {"/noshift", "/ns", "/noctrl", "/nc"}) EXPECT_EQ(data->GetChatCommandNumber(word), 3) << word;
    EXPECT_EQ(data->GetChatCommandNumber("/where"), 9);
    // The type is a global that would leak into later tests. The list itself stays as built until
    // the next InitChatCommandList.
    g_serverType = serverType;

    g_serviceType = kServiceBrazil;
    data->InitChatCommandList();
    const auto& names = data->Tables().windowShortcuts;
    EXPECT_EQ(names[3].first, "Configura\xe7\xe3o");
    EXPECT_EQ(names[4].first, "Invent?io");
    EXPECT_EQ(names[9].first, "Cl?");
    EXPECT_EQ(names[16], (std::pair<std::string, int32_t>{"Bicho de Est.", 'J'}));
}

// A game mode that records its messages and runs the test's body as its frame loop.
class RecordingGameMode : public CGameMode {
public:
    explicit RecordingGameMode(std::function<void(RecordingGameMode&)> body) : body_(std::move(body)) {}
    // Runs the body once and then asks the manager to stop, so that the Run call in InGame comes
    // back.
    int Run() override {
        body_(*this);
        InstanceCModeMgr()->StopRunning();
        return 0;
    }
    void OnInit(const char*) override {}
    void OnExit() override {}
    intptr_t SendMsg(int32_t message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4) override {
        // The text arrives as a pointer packed in an integer. It is copied into a string at once,
        // so the record does not depend on the sender's buffer.
        if (message == MSG_WHISPER) whispers.push_back(reinterpret_cast<const char*>(v1));
        if (message == MSG_RAISE_STAT) stats.emplace_back(static_cast<int32_t>(v1), static_cast<int32_t>(v2));
        return 0;
    }
    std::vector<std::string> whispers;
    std::vector<std::pair<int32_t, int32_t>> stats;

private:
    std::function<void(RecordingGameMode&)> body_;
};

void InGame(std::function<void(RecordingGameMode&)> body) {
    // Run blocks until the mode has finished, so the factory may capture the local body by
    // reference. The manager is destroyed afterwards because it still holds that factory, and a
    // new one is made for the caller, who destroys it.
    CModeMgr* modes = InstanceCModeMgr();
    modes->SetModeFactory([&](int32_t) -> std::unique_ptr<CMode> { return std::make_unique<RecordingGameMode>(body); });
    modes->Run(CModeMgr::MODE_GAME, "valmoore.rsw");
    CModeMgr::DestroyInstance();
    ASSERT_TRUE(CModeMgr::CreateInstance());
}

TEST_F(ChatCommandTest, GreetingWhispersEveryFriendAndStatsNeedAGameMode) {
    int32_t code = 0;
    std::string a, b, c;
    EXPECT_EQ(data->ProcessChatCommand("/vit+ 3", code, a, b, c), 0);  // no game mode: nothing sent
    EXPECT_EQ(code, 134);

    ASSERT_TRUE(CModeMgr::CreateInstance());
    // 45 friends are more than the 40 at which the silent whisper count ends up, so the test shows
    // that every friend is still whispered to.
    for (int i = 0; i < 45; ++i) {
        CPartyMemberInfo friendInfo;
        friendInfo.charName = "friend" + std::to_string(i);
        data->m_friends.push_back(friendInfo);
    }
    // The checks below sit in a callback. Without this flag the test would pass if the mode never
    // ran.
    bool ran = false;
    InGame([&](RecordingGameMode& game) {
        ran = true;
        data->SendHiToFriends(nullptr);
        ASSERT_EQ(game.whispers.size(), 45u);
        EXPECT_EQ(game.whispers[44], "friend44");
        EXPECT_EQ(game.m_silentWhisperCount, 40);
        EXPECT_EQ(windows.GetLastChatText(), "(Hi) *^_^*");
        data->SendHiToFriends("all");
        EXPECT_EQ(windows.GetLastChatText(), "(Hi) all");

        // The stat words share code 134, and the message tells them apart: 17 for dex, 13 for str.
        // An amount that is not a number is still sent, as 0, so /STR+ x records (13, 0).
        data->ProcessChatCommand("/dex+ 7", code, a, b, c);
        data->ProcessChatCommand("/STR+ x", code, a, b, c);
        EXPECT_EQ(game.stats, (std::vector<std::pair<int32_t, int32_t>>{{17, 7}, {13, 0}}));
    });
    EXPECT_TRUE(ran);
    CModeMgr::DestroyInstance();
}

}  // namespace
