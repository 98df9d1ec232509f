/*
 * Runs small Lua chunks against the functions the client registers for its scripts and checks what
 * arrives on the C++ side. The fixture installs a recording object as the script links and then
 * initialises a real bridge. Tests either run a chunk directly in the bridge's Lua state, or
 * evaluate one expression through the bridge to read its return value. Results are then read from
 * the recorder's vectors, from process-wide lists such as the chat window and entry queue ones, or
 * from the recorded message boxes. Because those lists and the links pointer outlive a test, they
 * are reset around it.
 */
#include "base/luafunctions.h"

#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/programlinks.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/random.h"
#include "base/scriptlinks.h"
#include "clientdata/skillinfo.h"
#include "contents/entryqueue/entryqueueinfo.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/temp_dir.h"
#include "ui/chatsubwndlist.h"
#include "ui/mapservicelist.h"

namespace {

// Records what the script functions hand to the rest of the client.
class RecordingLinks : public CProgramScriptLinks {
public:
    // The last three arguments are folded into one sum, so a test can see with one compare that
    // they were left at zero.
    int SendModeMsg(int message, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4) override {
        modeMsgs.push_back({message, static_cast<int>(v1), static_cast<int>(v2 + v3 + v4)});
        return 0;
    }
    void SetCmdOption(const char* command, int32_t value) override { cmdOptions.emplace_back(command, value); }
    // Knows a single command; the rest get -1.
    int FindCmdOptionValue(const char* command) override { return std::string(command) == "/effect" ? 1 : -1; }
    CPlayerSkillBundle* GetPlayerSkillBundle() override { return &skills; }
    void AddLapineIngredient(int32_t itemId, int32_t amount) override { lapine.emplace_back(itemId, amount); }
    // Shares the vector with the plain ingredients. This call carries no amount, so -1 stands in
    // for it: item 1201 is kept as {1201, -1}.
    void AddLapineUpgradeIngredient(int32_t itemId) override { lapine.emplace_back(itemId, -1); }
    void AddCashShopBanner(const std::string& image, const std::string& link) override {
        banners.emplace_back(image, link);
    }
    void SetMapEffectInfo(MapEffectSetter setter, int32_t effectId, int32_t index, int32_t property,
                          std::span<const ScriptValue> values) override {
        // Flattens the values into one string, each ended by a semicolon, so a mixed list can be
        // compared in one go. Numbers go through std::to_string, which gives six decimals: 2.5 and
        // 3 become "2.500000;3.000000;".
        std::string text;
        for (const ScriptValue& v : values) text += v.isText ? v.text + ";" : std::to_string(v.number) + ";";
        effects.push_back({setter, effectId, index, property, text});
    }

    struct ModeMsg {
        int message, value, rest;
    };
    struct Effect {
        MapEffectSetter setter;
        int32_t id, index, property;
        std::string values;
    };
    std::vector<ModeMsg> modeMsgs;
    std::vector<std::pair<std::string, int32_t>> cmdOptions;
    // A real bundle, not a recording: scripts fill it through the pointer GetPlayerSkillBundle
    // returns, and the tests read the resulting trees.
    CPlayerSkillBundle skills;
    std::vector<std::pair<int32_t, int32_t>> lapine;
    std::vector<std::pair<std::string, std::string>> banners;
    std::vector<Effect> effects;
};

class LuaFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The links are a global pointer to a fixture member, so TearDown has to set it back to
        // null before that member is destroyed.
        SetScriptLinks(&links);
        g_chatSubWndOnList.Clear();
        g_chatSubWndOffList.Clear();
        // These containers are shared by the whole process. Clearing them here gives exact size
        // checks an empty start, whatever ran earlier.
        EntryQueueMap().clear();
        ServiceMapList().clear();
        ExceptionMiniMapPosList().clear();
        bridge.Init();
    }
    void TearDown() override {
        SetScriptLinks(nullptr);
        g_chatSubWndOnList.Clear();
        g_chatSubWndOffList.Clear();
        EntryQueueMap().clear();
    }

    // Runs a chunk; true when it ran without error.
    bool Run(const std::string& code) {
        lua_State* L = bridge.GetState();
        bool ok = luaL_dostring(L, code.c_str()) == 0;
        // The message is copied into lastError before the stack is cleared, since the pointer from
        // lua_tostring is good only while the string stays on the stack. A successful run leaves
        // the previous lastError in place.
        if (!ok) lastError = lua_tostring(L, -1);
        lua_settop(L, 0);
        return ok;
    }
    // Wraps the expression in a global function and calls it through the bridge, with ">d" asking
    // for one integer result. Defining the function does not evaluate the expression; the call
    // does, so a side effect is recorded once per Number. A failed call fails the test and gives
    // 0.
    int Number(const char* expression) {
        int32_t n = 0;
        Run(std::string("function __probe() return ") + expression + " end");
        EXPECT_TRUE(bridge.Call("__probe", ">d", &n)) << expression;
        return n;
    }
    // Works as Number does, with ">s" to fetch a string; a failed call fails the test.
    std::string Text(const char* expression) {
        std::string s;
        Run(std::string("function __probe() return ") + expression + " end");
        EXPECT_TRUE(bridge.Call("__probe", ">s", &s)) << expression;
        return s;
    }

    // Members are destroyed in reverse order, so the bridge and its Lua state go before the boxes
    // and links that script calls reach.
    RecordingLinks links;
    platform::RecordingMessageBoxes boxes;
    CLuaBridge bridge;
    std::string lastError;
};

}  // namespace

TEST_F(LuaFunctionsTest, RGBPacksTheLowBytes) {
    // Red sits in the lowest byte and green in the next: 255 + 128 * 256 = 33023. Each channel is
    // cut to an integer and keeps its low 8 bits, so 256 becomes 0, 1.9 becomes 1 and -1 becomes
    // 255.
    EXPECT_EQ(Number("RGB(255, 128, 0)"), 33023);
    EXPECT_EQ(Number("RGB(256, 0, 0)"), 0);
    EXPECT_EQ(Number("RGB(1.9, 0, 0)"), 1);
    EXPECT_EQ(Number("RGB(0, 0, 255)"), 0xFF0000);
    EXPECT_EQ(Number("RGB(-1, 0, 0)"), 255);
}

TEST_F(LuaFunctionsTest, GetMsgStringBounds) {
    // A negative number gives an empty string, while one past the end gives a text that names the
    // number.
    EXPECT_EQ(Text("c_GetMsgString(-1)"), "");
    EXPECT_EQ(Text("c_GetMsgString(5000)"), "NO MSG : 5000");
}

TEST_F(LuaFunctionsTest, SubChatWindowListsHoldTenRecords) {
    std::vector<int> keys;
    // Odd turns go to the On list and even ones to the Off list, eleven in all, one more than
    // fits.
    for (int i = 0; i < 11; ++i) {
        const char* state = i % 2 ? "On" : "Off";
        // A refused record gives back its last argument, the height.
        keys.push_back(Number((std::string("SetSubChatWndList('") + state + "', 'tab" + std::to_string(i) +
                               "', 1, 2, 300, 400)").c_str()));
    }
    // Each list numbers its own records from 0, so the keys come in pairs. The limit of ten counts
    // both lists together: On and Off hold five each when i = 10 is refused, and 400 comes back in
    // place of a key.
    EXPECT_EQ(keys, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 400}));
    EXPECT_EQ(g_chatSubWndOnList.Size() + g_chatSubWndOffList.Size(), 10u);
    ASSERT_NE(g_chatSubWndOnList.Find(0), nullptr);
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->tabName, "tab1");
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->width, 300);
}

TEST_F(LuaFunctionsTest, SubChatWindowStateIsCaseSensitiveAndOptionsAreBounded) {
    // Text other than the exact "On" does not fail here: 'on' lands in the Off list, where it gets
    // key 0.
    EXPECT_EQ(Number("SetSubChatWndList('on', 'a', 0, 0, 10, 10)"), 0);
    EXPECT_EQ(g_chatSubWndOnList.Size(), 0u);
    EXPECT_EQ(g_chatSubWndOffList.Size(), 1u);
    EXPECT_EQ(Number("SetSubChatWndList('On', 'b', 0, 0, 10, 10)"), 0);
    EXPECT_EQ(Number("SetSubChatWndOption('On', 0, 1, 5)"), 5);
    // Option numbers start at 1 and slots at 0, so option 1 is options[0]. The value is stored as
    // a flag: 5 is kept as 1, although the call itself returns 5.
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->options[0], 1);
    Run("SetSubChatWndOption('On', 0, 22, 1) SetSubChatWndOption('On', 0, 1, 0)");
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->options[0], 0);
    EXPECT_EQ(g_chatSubWndOnList.Find(0)->options[21], 1);
    // Options outside 1 to 22 and missing records change nothing.
    EXPECT_TRUE(Run("SetSubChatWndOption('On', 0, 0, 1) SetSubChatWndOption('On', 0, 23, 1) "
                    "SetSubChatWndOption('On', 0, -100000, 1) SetSubChatWndOption('On', 9, 1, 1)"));
    // Comparing the whole array with a fresh record plus the one flag set above shows that the
    // refused calls touched no other slot either.
    ChatSubWndInfo expected;
    expected.options[21] = 1;
    EXPECT_EQ(std::vector<uint8_t>(std::begin(g_chatSubWndOnList.Find(0)->options),
                                   std::end(g_chatSubWndOnList.Find(0)->options)),
              std::vector<uint8_t>(std::begin(expected.options), std::end(expected.options)));
}

TEST_F(LuaFunctionsTest, EmotionRequestsGoToTheMode) {
    // A fixed seed makes the draws repeatable, so the range checks below cannot pass on one run
    // and fail on the next.
    ClientSrand(1234);
    std::vector<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.push_back(Number("c_ReqEmotion(58)"));
    for (int e : drawn) {
        EXPECT_GE(e, 58);
        EXPECT_LE(e, 63);
    }
    // The upper end belongs to the range: 58 draws from 58 to 63, and 63 itself must turn up.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 63) > 0, true);
    // The same seed draws the same emotions.
    ClientSrand(1234);
    // The first pass also sent messages; dropping them lets the count of 200 and the index 0 below
    // refer to the second pass.
    links.modeMsgs.clear();
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Number("c_ReqEmotion(58)"), drawn[static_cast<size_t>(i)]);
    ASSERT_EQ(links.modeMsgs.size(), 200u);
    EXPECT_EQ(links.modeMsgs[0].message, 31);
    EXPECT_EQ(links.modeMsgs[0].value, drawn[0]);
    EXPECT_EQ(links.modeMsgs[0].rest, 0);
    for (int i = 0; i < 50; ++i) {
        int e = Number("c_ReqEmotion(81)");
        EXPECT_GE(e, 81);
        EXPECT_LE(e, 87);
    }
    links.modeMsgs.clear();
    // An emotion outside the drawn groups is passed on unchanged. A negative one is returned but
    // not sent, which is why one message is expected after two calls.
    EXPECT_EQ(Number("c_ReqEmotion(5)"), 5);
    EXPECT_EQ(Number("c_ReqEmotion(-1)"), -1);
    ASSERT_EQ(links.modeMsgs.size(), 1u);
    EXPECT_EQ(links.modeMsgs[0].value, 5);
}

TEST_F(LuaFunctionsTest, CommandOptions) {
    EXPECT_TRUE(Run("c_SetCmdOnOffList('/effect', 1) c_SetCmdOnOffList('/bgm', 0)"));
    ASSERT_EQ(links.cmdOptions.size(), 2u);
    EXPECT_EQ(links.cmdOptions[1], (std::pair<std::string, int32_t>("/bgm", 0)));
    EXPECT_EQ(Number("c_GetCmdOnOffValue('/effect')"), 1);
    EXPECT_EQ(Number("c_GetCmdOnOffValue('hello')"), -1);
    SetScriptLinks(nullptr);  // no game mode yet
    // The recorder would answer 1 for this command, so the -1 comes from the script function
    // itself when no links are set.
    EXPECT_EQ(Number("c_GetCmdOnOffValue('/effect')"), -1);
}

TEST_F(LuaFunctionsTest, SkillTrees) {
    // The three rows for tree 1 are each refused for one reason: an empty name, a -1 as fourth
    // argument, a -1 as fifth. A need with level -1 or for the unknown skill 99 is dropped too.
    // None of these raises a script error.
    EXPECT_TRUE(Run(R"(
        c_AddSkillList(0, 1, "TV_FIRSTSTEPS", 0, 9, 1)
        c_AddSkillList(0, 2, "TV_BLADEWORK", 1, 10, 0)
        c_AddSkillList(1, 3, "", 2, 10, 1)
        c_AddSkillList(1, 4, "X", -1, 10, 1)
        c_AddSkillList(1, 5, "Y", 3, -1, 1)
        c_AddNeedSkillList(2, 1, 3)
        c_AddNeedSkillList(2, 1, -1)
        c_AddNeedSkillList(99, 1, 1)
    )")) << lastError;
    const auto& trees = links.skills.Trees();
    // Refused rows do not leave an empty tree behind, so tree 1 must not exist at all.
    ASSERT_EQ(trees.size(), 1u);
    const auto& tree = trees.at(0);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].name, "TV_FIRSTSTEPS");
    EXPECT_EQ(tree[0].kind, 1);
    EXPECT_EQ(tree[0].maxLevel, 9);
    EXPECT_EQ(tree[1].learnable, 0);
    EXPECT_EQ(tree[1].needSkills, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
    EXPECT_EQ(Number("c_AddSkillList(0, 6, 'Z', 1, 2, 77)"), 77);  // returns its last argument
}

TEST_F(LuaFunctionsTest, ChangeDirectoryOfDatasStaysInsideTheProgramFolder) {
    TempDir dir;
    // The script passes relative paths, so the working directory has to be the temporary folder.
    // It is built from dir, which must therefore be declared first and is destroyed last.
    ScopedWorkingDir cwd(dir.Path());
    platform::ClearPathCache();
    dir.Write("old/AI/a.lua", "1");
    dir.Write("both/AI/b.lua", "1");
    dir.Write("both2/AI/c.lua", "1");
    dir.Write("outside/x.lua", "1");
    // The arguments are the folder, its present parent and its new parent. The first call moves
    // old/AI to new/deep/AI, creating the parents and taking the backslash as a separator. In the
    // second, both2 already has an AI folder, so both stay as they are. In the third the source is
    // missing, and the target parent is not created.
    EXPECT_TRUE(Run(R"(
        c_ChangeDirectoryOfDatas("AI", "old", "new\\deep")
        c_ChangeDirectoryOfDatas("AI", "both", "both2")
        c_ChangeDirectoryOfDatas("AI", "missing", "elsewhere")
        c_ChangeDirectoryOfDatas("outside", "..", "new")
        c_ChangeDirectoryOfDatas("AI", "old", "..\\escaped")
        c_ChangeDirectoryOfDatas("AI", "old", "/tmp")
    )")) << lastError;
    namespace fs = std::filesystem;
    EXPECT_TRUE(fs::exists(dir.Path() / "new/deep/AI/a.lua"));
    EXPECT_FALSE(fs::exists(dir.Path() / "old/AI"));
    EXPECT_TRUE(fs::exists(dir.Path() / "both/AI/b.lua"));
    EXPECT_TRUE(fs::exists(dir.Path() / "both2/AI/c.lua"));
    EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere"));
    EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escaped"));
    platform::ClearPathCache();
}

TEST_F(LuaFunctionsTest, WindowFunctionsReachTheWindows) {
    EXPECT_TRUE(Run(R"(
        add_ingredient(501, 3)
        add_ingredient_lapine_upgrade_box(1201)
        add_cashshop_banner("banner1.bmp", "https://tervalon.example/shop")
    )"));
    EXPECT_EQ(links.lapine, (std::vector<std::pair<int32_t, int32_t>>{{501, 3}, {1201, -1}}));
    ASSERT_EQ(links.banners.size(), 1u);
    EXPECT_EQ(links.banners[0].second, "https://tervalon.example/shop");
    // With no window open nothing happens, and the script can ask again later.
    SetScriptLinks(nullptr);
    EXPECT_TRUE(Run("add_cashshop_banner('b.bmp', 'l') add_ingredient(1, 1)"));
}

TEST_F(LuaFunctionsTest, MapEffectFunctionsNameTheirEffects) {
    EXPECT_TRUE(Run(R"(
        SetEmitterInfo(0, 1, 2.5, 3)
        SetMagicFloorInfo(1, 2, 3)
        SetEvilsPawInfo(2, 3, 4)
        SetOtherEffectInfo(777, 3, 4, 5)
        SetAnimatedEmitterInfo(4, 5, 6)
        SetEZ2STRInfo(5, 6, "effect.str")
    )")) << lastError;
    ASSERT_EQ(links.effects.size(), 6u);
    // SetOtherEffectInfo takes the effect id, 777, as its first argument; the other setters supply
    // a fixed one. The index is therefore its second argument and the first of the others, and the
    // script numbers the calls 0 to 5 to match the loop.
    const int ids[] = {974, 1025, 1039, 777, 1073, 1412};
    const MapEffectSetter setters[] = {MapEffectSetter::Emitter,         MapEffectSetter::MagicFloor,
                                       MapEffectSetter::EvilsPaw,        MapEffectSetter::Other,
                                       MapEffectSetter::AnimatedEmitter, MapEffectSetter::EZ2STR};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(links.effects[i].id, ids[i]);
        EXPECT_EQ(links.effects[i].setter, setters[i]);
        EXPECT_EQ(links.effects[i].index, static_cast<int>(i));
    }
    EXPECT_EQ(links.effects[0].values, "2.500000;3.000000;");
    // The text argument of SetEZ2STRInfo travels in the same value list as numbers do, marked as
    // text.
    EXPECT_EQ(links.effects[5].values, "effect.str;");
}

TEST_F(LuaFunctionsTest, EntryQueueAndMapServiceLists) {
    // Queue 2 is added twice to show that the first entry stays, and the 400-character name is
    // there to overrun the name's buffer.
    EXPECT_TRUE(Run(R"(
        AddEntryQueue(2, "Vardun", "Vardun Valley", 10, 5, 1, 2, 3, 260, 3, 80, 99, "i1", "i2", "i3", "i4", "img.bmp")
        AddEntryQueue(1, "Flavius", "Flavius", 1, 1, 0, 0, 0, 0, 1, 1, 1, "", "", "", "", "")
        AddEntryQueue(2, "Again", "Again", 1, 1, 0, 0, 0, 0, 1, 1, 1, "", "", "", "", "")
        AddEntryQueue(3, string.rep("n", 400), "", 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
        AddItmeTozovidServiceMapList("velmoran", "yrelle")
        AddItmeTozovidServiceMapList("velmoran", "yrelle")
        AddItmeToExceptionMiniMapPosList("tavol", 10.9, -3.5)
        AddItmeToExceptionMiniMapPosList("tavol", 1, 2)
    )")) << lastError;
    auto& queues = EntryQueueMap();
    ASSERT_EQ(queues.size(), 3u);
    // The map is ordered by queue id, not by the order of adding: 1 comes first though 2 was added
    // before it.
    EXPECT_EQ(queues.begin()->first, 1);
    const EntryQueueInfo& vardun = *queues.at(2);
    EXPECT_STREQ(vardun.Name, "Vardun");
    EXPECT_EQ(vardun.Extra4, 4);  // 260 keeps its low 8 bits
    EXPECT_EQ(vardun.ConditionKind, 3);
    EXPECT_EQ(vardun.ConditionValue2, 99);
    EXPECT_STREQ(vardun.ImageName, "img.bmp");
    // The long name is cut to 259 characters and still ends with a null, instead of being refused.
    EXPECT_EQ(std::string(queues.at(3)->Name).size(), 259u);
    // The two lists treat repeats differently: a repeated service map is kept twice, while a
    // second minimap position replaces the first.
    EXPECT_EQ(ServiceMapList().at("velmoran").size(), 2u);
    EXPECT_EQ(ExceptionMiniMapPosList().at("tavol"), (std::pair<float, float>(1, 2)));
}

TEST_F(LuaFunctionsTest, TraceValueShowsItsText) {
    EXPECT_EQ(Text("TraceValue('look here')"), "look here");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Lua error");
    EXPECT_EQ(boxes.Boxes()[0].text, "look here");
}

TEST_F(LuaFunctionsTest, MissingOrWrongArgumentsFailTheScript) {
    // Each call lacks an argument or has one of a type that does not convert. Lua would take a
    // numeric string for a number, so the wrong strings here are letters. AddEntryQueue takes 17
    // arguments and gets 16.
    const char* calls[] = {
        "TraceValue()",
        "c_GetMsgString('x')",
        "SetSubChatWndList('On', 'a', 1, 2, 3)",
        "SetSubChatWndOption('On', {}, 1, 1)",
        "c_ReqEmotion()",
        "c_SetCmdOnOffList('/x')",
        "c_GetCmdOnOffValue(nil)",
        "c_AddSkillList(0, 1, 'n', 1, 1)",
        "c_AddNeedSkillList(1, 2)",
        "RGB(1, 2)",
        "c_ChangeDirectoryOfDatas('a', 'b')",
        "SetEmitterInfo(1)",
        "SetMagicFloorInfo('a', 1)",
        "SetEvilsPawInfo()",
        "SetOtherEffectInfo(1, 2)",
        "SetAnimatedEmitterInfo(1, 2, {})",
        "SetEZ2STRInfo(1, 2, {})",
        "AddItmeTozovidServiceMapList('a')",
        "AddItmeToExceptionMiniMapPosList('a', 1)",
        "AddEntryQueue(1, 'a', 'b', 1, 1, 1, 1, 1, 1, 1, 1, 1, 'x', 'x', 'x', 'x')",
        "add_ingredient(1)",
        "add_ingredient_lapine_upgrade_box()",
        "add_cashshop_banner('a')",
    };
    for (const char* call : calls) {
        EXPECT_FALSE(Run(call)) << call;
        EXPECT_NE(lastError.find("bad argument"), std::string::npos) << call << ": " << lastError;
    }
    // The arguments are checked before anything is handed on, so a call that fails on a late
    // argument must leave no partial entry behind.
    EXPECT_TRUE(links.effects.empty());
    EXPECT_TRUE(EntryQueueMap().empty());
    // The first wrong argument is the one named.
    EXPECT_FALSE(Run("AddEntryQueue('x', {}, 'b', 1, 1, 1, 1, 1, 1, 1, 1, 1, 'x', 'x', 'x', 'x', 'x')"));
    EXPECT_NE(lastError.find("bad argument #1"), std::string::npos) << lastError;
    EXPECT_TRUE(links.banners.empty());
    // Run calls Lua directly, so its errors end up in lastError and open no box; the count of one
    // below then belongs to the bridge call alone.
    EXPECT_EQ(boxes.Count(), 0u);
    // Through the bridge the failure shows as the script error box.
    Run("function bad() return RGB() end");
    EXPECT_FALSE(bridge.Call("bad", ""));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("bad argument #1 to 'RGB'"), std::string::npos);
}
