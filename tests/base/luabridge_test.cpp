/*
 * Drives CLuaBridge with small scripts and checks results, message boxes and the Lua stack after
 * each step. Call and CallTableFunc move typed arguments and results according to a signature,
 * LoadFile finds program scripts, and LoadSandboxedFile runs saved files cut off from everything
 * else. Compiled chunks go through the chunk walker before Lua sees them. A failure is expected to
 * return false, show at most one box, leave the stack as it was and keep the state usable.
 */
#include "base/luabridge.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <lua5.1/lua.hpp>

#include <string>

#include "base/filemgr.h"
#include "base/luabudget.h"
#include "base/luachunk.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/archive_writer.h"
#include "support/lua_compile.h"
#include "support/temp_dir.h"

namespace {

// Each test gets a new bridge and its own box recorder, so box counts start at zero. dir has to
// stay declared before cwd, which is built from its path.
class LuaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        // Tests use the state directly through GetState, so Init has to run before any of them.
        bridge.Init();
        ASSERT_TRUE(bridge.IsOpen());
    }
    void TearDown() override { platform::ClearPathCache(); }

    void Run(const char* code) {
        // This goes straight to Lua and not through bridge.Call, so it does not end the lifetime
        // of text results from the last Call. On failure Lua leaves the message on top of the
        // stack, where the assertion picks it up.
        ASSERT_EQ(luaL_dostring(bridge.GetState(), code), 0) << lua_tostring(bridge.GetState(), -1);
        // Drops whatever the script returned, so that a later Top() check sees just what the
        // bridge itself left.
        lua_settop(bridge.GetState(), 0);
    }
    // The number of values on the Lua stack. Zero after a bridge call means that it removed all it
    // pushed.
    int Top() { return lua_gettop(bridge.GetState()); }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    CLuaBridge bridge;
};

}  // namespace

TEST_F(LuaBridgeTest, SignaturesPassArgumentsAndTakeResults) {
    Run(R"(
        calls = 0
        function none() calls = calls + 1 end
        function name(id) return "item" .. id end
        function add(a, b) return a + b end
        function four() return 1, 2, 3, 4 end
        function three(a, b, c) return a * b, c end
        function join(a, b) return a .. "+" .. b end
        function flags(a, b, c, d, e) return a + b + c + d + e > 10, e end
        function mixed(a, b) return a, b, "x" .. a, "y" end
        function half(x) return x / 2 end
        function negate(b) return not b end
        function textlen(s, n) return #s + n end
    )");
    // In a signature the letters before ">" are arguments and those after it are results, passed
    // as pointers: "d" is a 32-bit integer, "s" text, "b" a bool and "l" a double.
    EXPECT_TRUE(bridge.Call("none", ""));
    // Lua drops arguments that a function does not declare, so the extra 5 is no error.
    EXPECT_TRUE(bridge.Call("none", "d", 5));
    const char* text = nullptr;
    EXPECT_TRUE(bridge.Call("name", "d>s", 7, &text));
    EXPECT_STREQ(text, "item7");
    int32_t sum = 0;
    EXPECT_TRUE(bridge.Call("add", "dd>d", 2, 3, &sum));
    EXPECT_EQ(sum, 5);
    int32_t a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(bridge.Call("four", ">dddd", &a, &b, &c, &d));
    // Each result gets its own decimal digit, 1 + 20 + 300 + 4000, so swapped results would change
    // the sum.
    EXPECT_EQ(a + b * 10 + c * 100 + d * 1000, 4321);
    EXPECT_TRUE(bridge.Call("three", "ddd>dd", 6, 7, 9, &a, &b));
    EXPECT_EQ(a, 42);
    EXPECT_EQ(b, 9);
    std::string joined;
    // Text may also be passed and taken as std::string. A result taken this way is the caller's
    // own copy.
    EXPECT_TRUE(bridge.Call("join", "ss>s", "a", std::string("b"), &joined));
    EXPECT_EQ(joined, "a+b");
    EXPECT_TRUE(bridge.Call("textlen", "sd>d", "four", 1, &a));
    EXPECT_EQ(a, 5);
    bool big = false;
    // The arguments add up to 15, which is more than 10, so the comparison comes back as true and
    // the last argument as 5.
    EXPECT_TRUE(bridge.Call("flags", "ddddd>bd", 1, 2, 3, 4, 5, &big, &a));
    EXPECT_TRUE(big);
    EXPECT_EQ(a, 5);
    const char* s1 = nullptr;
    const char* s2 = nullptr;
    EXPECT_TRUE(bridge.Call("mixed", "dd>ddss", 3, 4, &a, &b, &s1, &s2));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_STREQ(s1, "x3");
    EXPECT_STREQ(s2, "y");
    double half = 0;
    EXPECT_TRUE(bridge.Call("half", "l>l", 5.0, &half));
    EXPECT_DOUBLE_EQ(half, 2.5);
    bool negated = true;
    EXPECT_TRUE(bridge.Call("negate", "b>b", true, &negated));
    EXPECT_FALSE(negated);
    EXPECT_EQ(bridge.GetNumber("calls"), 2);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Top(), 0);
}

TEST_F(LuaBridgeTest, ResultConversions) {
    Run(R"(
        function nothing() end
        function value(v) return v end
        function twelve() return 12 end
        function numtext() return "7" end
        function huge() return 1e12, -1e12, 0/0 end
    )");
    int32_t n = 99;
    const char* s = "old";
    bool b = true;
    double l = 9;
    // Results the function does not return arrive as nil, and each kind has its own empty value:
    // 0, null, false and 0.0. The old contents are overwritten.
    EXPECT_TRUE(bridge.Call("nothing", ">dsbl", &n, &s, &b, &l));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(s, nullptr);
    EXPECT_FALSE(b);
    EXPECT_EQ(l, 0);

    for (auto [in, out] : {std::pair{2.9, 2}, {-2.9, -2}, {0.5, 0}, {-0.5, 0}}) {
        // The double goes in as it is and is cut toward zero on the way out, so -2.9 becomes -2
        // and not -3.
        EXPECT_TRUE(bridge.Call("value", "l>d", in, &n));
        EXPECT_EQ(n, out) << in;
    }
    // Numbers and text convert into each other as Lua itself does it: 12 is read as "12", and "7"
    // as 7.
    EXPECT_TRUE(bridge.Call("twelve", ">s", &s));
    EXPECT_STREQ(s, "12");
    EXPECT_TRUE(bridge.Call("numtext", ">d", &n));
    EXPECT_EQ(n, 7);
    int32_t lo = 0, nan = 5;
    // Values outside the 32-bit range stop at its ends, and the undefined result of 0/0 becomes 0.
    EXPECT_TRUE(bridge.Call("huge", ">ddd", &n, &lo, &nan));
    EXPECT_EQ(n, INT32_MAX);
    EXPECT_EQ(lo, INT32_MIN);
    EXPECT_EQ(nan, 0);
    // A table is no text; false and nil are the only false values.
    Run("function tab() return {}, 0 end");
    EXPECT_TRUE(bridge.Call("tab", ">sb", &s, &b));
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(b);
}

TEST_F(LuaBridgeTest, TextResultOutlivesTheStackUntilTheNextCall) {
    Run("function make(n) return string.rep('z', n) .. '!' end");
    const char* text = nullptr;
    ASSERT_TRUE(bridge.Call("make", "d>s", 100, &text));
    // A full collection frees a Lua string that nothing refers to any more, so the text can only
    // survive as a copy held outside the Lua state.
    lua_gc(bridge.GetState(), LUA_GCCOLLECT, 0);
    EXPECT_EQ(std::string(text), std::string(100, 'z') + "!");
}

TEST_F(LuaBridgeTest, EachTextResultKeepsItsOwnCopyUntilTheNextCall) {
    Run(R"(
        function pair(n) return string.rep('a', n), string.rep('b', n + 1) end
        function grow() local t = {} for i = 1, 5000 do t[i] = 'filler' .. i end return #t end
    )");
    const char* first = nullptr;
    const char* second = nullptr;
    ASSERT_TRUE(bridge.Call("pair", "d>ss", 40, &first, &second));
    // The state allocating and collecting meanwhile does not reach them.
    Run("grow() collectgarbage('collect')");
    EXPECT_EQ(std::string(first), std::string(40, 'a'));
    EXPECT_EQ(std::string(second), std::string(41, 'b'));
    // A later call with a shorter and then a longer text answers its own.
    ASSERT_TRUE(bridge.Call("pair", "d>ss", 2, &first, &second));
    // Both pointers were filled again by the new call. Those from the earlier call must not be
    // read once another Call has been made.
    EXPECT_STREQ(first, "aa");
    EXPECT_STREQ(second, "bbb");
    ASSERT_TRUE(bridge.Call("pair", "d>ss", 300, &first, &second));
    EXPECT_EQ(std::string(second), std::string(301, 'b'));
}

// Calls larger than the room a state always has make the stack grow, also
// when the stack holds values already; a signature that names no results
// after ">" works as the plain one does.
TEST_F(LuaBridgeTest, LargeCallsGrowTheStackAndEveryWrittenFormWorks) {
    Run("function sum(...) local s = 0 for _, v in ipairs({...}) do s = s + v end return s end");
    int32_t total = 0;
    // Lua guarantees a C caller 20 free stack slots. Thirty arguments need more, so the bridge has
    // to ask for room. The sum is 30 x 31 / 2 = 465.
    ASSERT_TRUE(bridge.Call("sum", "dddddddddddddddddddddddddddddd>d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                            14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, &total));
    EXPECT_EQ(total, 465);
    lua_State* L = bridge.GetState();
    // These 18 values together with the function and four arguments make 23, past the guaranteed
    // 20 although the call itself is small.
    for (int i = 0; i < 18; ++i) lua_pushinteger(L, i);
    ASSERT_TRUE(bridge.Call("sum", "dddd>d", 1, 2, 3, 4, &total));
    EXPECT_EQ(total, 10);
    // What lay on the stack before the call is still there, so the bridge cleans up to the old
    // height and not down to zero.
    EXPECT_EQ(Top(), 18);
    lua_settop(L, 0);
    Run("calls = 0 function count() calls = calls + 1 end");
    EXPECT_TRUE(bridge.Call("count", ">"));
    EXPECT_TRUE(bridge.Call("count", "d>", 1));
    EXPECT_TRUE(bridge.Call("count", "d", 1));
    EXPECT_EQ(bridge.GetNumber("calls"), 3);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(LuaBridgeTest, ScriptErrorsShowABoxAndLeaveTheStackEmpty) {
    Run("function boom() error('bad thing') end function obj() error({}) end");
    int32_t n = 17;
    EXPECT_FALSE(bridge.Call("boom", ">d", &n));
    // A failed call does not write its results, so the caller keeps the value it had.
    EXPECT_EQ(n, 17);
    EXPECT_EQ(Top(), 0);
    // A global that does not exist is nil, and calling nil is an ordinary script error with its
    // own box.
    EXPECT_FALSE(bridge.Call("missing", "d", 1));
    // An error value can be a table, which has no text, so a fixed phrase is shown in its place.
    EXPECT_FALSE(bridge.Call("obj", ""));
    EXPECT_EQ(Top(), 0);
    auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, "boom");
    EXPECT_NE(shown[0].text.find("bad thing"), std::string::npos);
    EXPECT_EQ(shown[0].text.back(), '\n');
    EXPECT_EQ(shown[1].caption, "missing");
    EXPECT_NE(shown[1].text.find("attempt to call"), std::string::npos);
    EXPECT_EQ(shown[2].text, "(error object is not a string)\n");
    // A long error text is cut to the box's 499 bytes.
    Run("function long() error(string.rep('x', 2000)) end");
    EXPECT_FALSE(bridge.Call("long", ""));
    EXPECT_EQ(boxes.Boxes().back().text.size(), CLuaBridge::kShowErrorLimit);
    // The next call starts clean.
    Run("function ok() return 1 end");
    EXPECT_TRUE(bridge.Call("ok", ">d", &n));
    EXPECT_EQ(n, 1);
}

// The same error of the same function shows one box and nothing after it,
// so a window that calls a missing function every frame cannot bring a box
// or a line of output each time. Another function, or another text, has its
// own box.
TEST_F(LuaBridgeTest, ARepeatedScriptErrorIsReportedOnce) {
    Run("function fails(n) error('fails ' .. n) end");
    testing::internal::CaptureStderr();
    // A hundred failures still return false each time. Only the report is held back.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(bridge.Call("missing", "d", 1));
    EXPECT_FALSE(bridge.Call("other", "d", 1));
    for (int n : {1, 1, 2}) EXPECT_FALSE(bridge.Call("fails", "d", n));
    // When the table itself is missing the call fails quietly, so this adds no box to the four
    // counted below.
    EXPECT_FALSE(bridge.CallTableFunc("nowhere", "missing", "d", 1));
    const std::string written = testing::internal::GetCapturedStderr();
    const auto shown = boxes.Boxes();
    // The four are "missing", "other", "fails 1" and "fails 2". The second "fails 1" repeats both
    // function and text and is dropped.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].caption, "missing");
    EXPECT_EQ(shown[1].caption, "other");
    EXPECT_NE(shown[2].text.find("fails 1"), std::string::npos);
    EXPECT_NE(shown[3].text.find("fails 2"), std::string::npos);
    EXPECT_EQ(written, "");
    EXPECT_EQ(Top(), 0);
}

TEST_F(LuaBridgeTest, BadSignaturesAreRefusedBeforeTheCall) {
    Run("calls = 0 function count(...) calls = calls + 1 return 1 end");
    int32_t n = 0;
    const char* s = nullptr;
    // The signature is checked against the arguments before anything runs. The counter is still 0
    // after the eight refusals, so not even the calls whose first letters were valid reached the
    // function.
    EXPECT_FALSE(bridge.Call("count", "dx", 1, 2));
    EXPECT_FALSE(bridge.Call("count", "d>q", 1, &n));
    // A second ">" is treated as an unknown letter, which is why the box names ">" itself.
    EXPECT_FALSE(bridge.Call("count", "d>d>d", 1, &n, &n));
    EXPECT_FALSE(bridge.Call("count", "d", "text"));       // wrong kind
    EXPECT_FALSE(bridge.Call("count", "d>s", 1, &n));      // wrong result kind
    EXPECT_FALSE(bridge.Call("count", "dd", 1));           // too few
    EXPECT_FALSE(bridge.Call("count", "d", 1, 2));         // too many
    // The text argument is a null pointer here, but the refusal comes from the second value, an
    // integer where "d" needs the address of a result.
    EXPECT_FALSE(bridge.Call("count", "s>d", s, 1));       // a value where a pointer belongs
    EXPECT_EQ(bridge.GetNumber("calls"), 0);
    auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0].text, "invalid option (x)");
    EXPECT_EQ(shown[0].caption, "count");
    EXPECT_EQ(shown[1].text, "invalid option (q)");
    EXPECT_EQ(shown[2].text, "invalid option (>)");
    EXPECT_EQ(Top(), 0);
}

TEST_F(LuaBridgeTest, TableFunctionsAndGlobals) {
    Run(R"(
        Util = { twice = function(x) return x * 2 end }
        NotTable = 5
        CanDragWnd = "12"
        JobInheritTable = { [4001] = 1, [7] = "text", knight = 7, frac = 2.5 }
    )");
    int32_t n = 0;
    EXPECT_TRUE(bridge.CallTableFunc("Util", "twice", "d>d", 21, &n));
    EXPECT_EQ(n, 42);
    // A value that is no table and a table that does not exist are both answered with a quiet
    // false. A missing function inside a real table does show a box, named after the function and
    // not the table.
    EXPECT_FALSE(bridge.CallTableFunc("NotTable", "twice", "d>d", 1, &n));
    EXPECT_FALSE(bridge.CallTableFunc("Nowhere", "twice", "d>d", 1, &n));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(bridge.CallTableFunc("Util", "thrice", "d>d", 1, &n));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "thrice");

    // Text that reads as a number is converted. A missing global gives -1, which cannot be told
    // from a stored -1.
    EXPECT_EQ(bridge.GetNumber("CanDragWnd"), 12);
    EXPECT_EQ(bridge.GetNumber("NotTable"), 5);
    EXPECT_EQ(bridge.GetNumber("Missing"), -1);
    EXPECT_TRUE(bridge.IsTable("Util"));
    EXPECT_FALSE(bridge.IsTable("NotTable"));
    // The second argument says what kind of key follows: 0 for a number, 1 for text. Another kind,
    // or a key that does not fit it, gives -1, as the lines below show.
    EXPECT_EQ(bridge.GetTableValue("JobInheritTable", 0, 4001), 1);
    EXPECT_EQ(bridge.GetTableValue("JobInheritTable", 0, 7), -1);  // a text value
    EXPECT_EQ(bridge.GetTableValue("JobInheritTable", 1, "knight"), 7);
    // The stored 2.5 is cut to 2, as with integer results of a call.
    EXPECT_EQ(bridge.GetTableValue("JobInheritTable", 1, "frac"), 2);
    EXPECT_EQ(bridge.GetTableValue("JobInheritTable", 2, 4001), -1);
    EXPECT_EQ(bridge.GetTableValue("JobInheritTable", 1, 4001), -1);
    EXPECT_EQ(bridge.GetTableValue("NotTable", 0, 1), -1);
    EXPECT_EQ(Top(), 0);

    // With the state closed the getters answer 0, not the -1 they give for a missing value, and
    // calls and loads return false without a box. The count of 1 at the end is still the one for
    // "thrice".
    bridge.Close();
    EXPECT_EQ(bridge.GetNumber("CanDragWnd"), 0);
    EXPECT_EQ(bridge.GetTableValue("JobInheritTable", 0, 4001), 0);
    EXPECT_FALSE(bridge.IsTable("Util"));
    EXPECT_FALSE(bridge.Call("none", ""));
    EXPECT_FALSE(bridge.LoadFile("x", true, false));
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(LuaBridgeTest, GuardedGlobalsDoNotEscapeTheProtectedCall) {
    // A script that raises errors on unknown globals must not bring the
    // client down when it looks one up.
    Run("setmetatable(_G, { __index = function(t, k) error('undeclared ' .. k) end })");
    // The __index function raises an error for every unknown global. Outside a protected call that
    // error would reach Lua's panic handler and end the program, so the getters have to look names
    // up inside one and answer as for a missing value.
    EXPECT_EQ(bridge.GetNumber("Unknown"), -1);
    EXPECT_FALSE(bridge.IsTable("Unknown"));
    EXPECT_FALSE(bridge.Call("Unknown", ""));
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(LuaBridgeTest, ScriptsCannotStartProgramsOrLoadNativeCode) {
    // In Lua 5.1 the third and fourth package loaders search for C libraries, while the second
    // finds Lua files and has to remain. If a check fails, ok becomes its negated position, so -3
    // would point at package.loadlib.
    Run(R"(
        results = {
            os.execute == nil, io.popen == nil, package.loadlib == nil,
            package.loaders[3] == nil, package.loaders[4] == nil,
            package.loaders[2] ~= nil, string.format ~= nil,
            not pcall(require, "socket.core"),
        }
        ok = 1
        for i, v in ipairs(results) do if not v then ok = 0 - i end end
    )");
    EXPECT_EQ(bridge.GetNumber("ok"), 1);
}

TEST_F(LuaBridgeTest, InitStartsFromAnEmptyState) {
    Run("Leftover = 1");
    // A second Init discards the globals of the first, so scripts loaded earlier have to be loaded
    // again.
    bridge.Init();
    EXPECT_EQ(bridge.GetNumber("Leftover"), -1);
    EXPECT_EQ(bridge.GetNumber("RGB") , -1);
    lua_State* L = bridge.GetState();
    lua_getglobal(L, "c_GetMsgString");
    // Init also registers the client's own functions, so scripts can use them from their first
    // line.
    EXPECT_TRUE(lua_iscfunction(L, -1));
    lua_settop(L, 0);
}

TEST_F(LuaBridgeTest, LoadFilePrefersTheCompiledChunk) {
    dir.Write("data/LuaFiles514/Lua Files/Common.lub", CompileLua("Which = 'lub'"));
    dir.Write("data/LuaFiles514/Lua Files/Common.lua", "Which = 'lua'");
    // The name is given without folder prefix or extension. Both files exist here, so the result
    // shows that ".lub" is tried before ".lua".
    ASSERT_TRUE(bridge.LoadFile("Lua Files\\Common", true, false));
    const char* which = nullptr;
    Run("function which() return Which end");
    ASSERT_TRUE(bridge.Call("which", ">s", &which));
    EXPECT_STREQ(which, "lub");
    EXPECT_EQ(Top(), 0);
}

TEST_F(LuaBridgeTest, LoadFileLookUps) {
    dir.Write("data/LuaFiles514/Lua Files/Text.lua", "FromData = 1");
    dir.Write("LuaFiles514/Beside.lua", "Beside = 1");
    dir.Write("SaveData/UserKeys_s.lua", "Saved = 1");
    // The flags select the place: true, false looks in "data\LuaFiles514", false, false in
    // "LuaFiles514" beside the program, and false, true takes the name from the working folder
    // without a prefix.
    EXPECT_TRUE(bridge.LoadFile("Lua Files\\Text", true, false));
    EXPECT_FALSE(bridge.LoadFile("Beside", true, false));  // not under the data folder
    EXPECT_TRUE(bridge.LoadFile("Beside", false, false));  // beside the program
    EXPECT_TRUE(bridge.LoadFile("SaveData\\UserKeys_s", false, true));
    EXPECT_FALSE(bridge.LoadFile("Nothing", true, false));
    EXPECT_EQ(boxes.Count(), 0u);  // a missing script shows nothing
    // A script that did not run would leave its global missing and add -1 instead of 1, so the sum
    // is 3 only if all three ran.
    EXPECT_EQ(bridge.GetNumber("FromData") + bridge.GetNumber("Beside") + bridge.GetNumber("Saved"), 3);
}

TEST_F(LuaBridgeTest, ArchivesComeFirstExceptForDiskOnlyLoads) {
    ArchiveWriter archive;
    archive.Add("data\\LuaFiles514\\Arch.lua", "From = 'archive'");
    archive.Add("SaveData\\Packed.lua", "Packed = 1");
    archive.WriteTo((dir.Path() / "data.vrf").string());
    ASSERT_TRUE(CFileMgr::Instance().AddPak("data.vrf"));
    dir.Write("data/LuaFiles514/Arch.lua", "From = 'disk'");
    ASSERT_TRUE(bridge.LoadFile("Arch", true, false));
    std::string from;
    Run("function from() return From end");
    ASSERT_TRUE(bridge.Call("from", ">s", &from));
    EXPECT_EQ(from, "archive");
    // The user's saved scripts are read from the disk only.
    EXPECT_FALSE(bridge.LoadFile("SaveData\\Packed", false, true));
    EXPECT_EQ(bridge.GetNumber("Packed"), -1);
    // TearDown does not remove archives, and this one lies in the temporary folder that is about
    // to go.
    CFileMgr::Instance().RemoveAllPaks();
}

TEST_F(LuaBridgeTest, LoadFileErrorsShowTheScriptName) {
    dir.Write("data/LuaFiles514/Broken.lua", "function (");
    dir.Write("data/LuaFiles514/Throws.lua", "error('at load')");
    EXPECT_FALSE(bridge.LoadFile("Broken", true, false));
    EXPECT_FALSE(bridge.LoadFile("Throws", true, false));
    auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Broken");
    // Lua knows the script merely as "buf", so the position in the text does not tell which file
    // failed. The caption does.
    EXPECT_NE(shown[0].text.find("[string \"buf\"]:1:"), std::string::npos);
    EXPECT_EQ(shown[1].caption, "Throws");
    EXPECT_NE(shown[1].text.find("at load"), std::string::npos);
    EXPECT_EQ(Top(), 0);
}

TEST_F(LuaBridgeTest, SaveFolderNeverGivesCompiledChunks) {
    // A compiled chunk under the user's save folder is never taken, neither
    // as ".lub" nor disguised as ".lua".
    dir.Write("SaveData/Keys.lub", CompileLua("Compiled = 1"));
    dir.Write("SaveData/Keys.lua", "Text = 1");
    dir.Write("SaveData/Fake.lua", CompileLua("Compiled = 1"));
    // With the last flag set Keys.lub is not considered, although a program script would prefer
    // it, so the plain text runs.
    EXPECT_TRUE(bridge.LoadFile("SaveData\\Keys", false, true));
    EXPECT_EQ(bridge.GetNumber("Text"), 1);
    EXPECT_EQ(bridge.GetNumber("Compiled"), -1);
    // The content is judged as well as the extension: compiled bytes in a ".lua" file are refused
    // with a box.
    EXPECT_FALSE(bridge.LoadFile("SaveData\\Fake", false, true));
    EXPECT_EQ(bridge.GetNumber("Compiled"), -1);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "SaveData\\Fake");
}

TEST_F(LuaBridgeTest, ChunksOfThe32BitLayoutAreTranslated) {
    const std::string native = CompileLua(R"(
        local function inner(a) return a .. "!" end
        Greeting = inner("hello")
        Numbers = { 1.5, true, false, nil, "text" }
        function Nested() return function(x) return x * 3 end end
    )");
    // Byte 8 of a Lua 5.1 chunk header gives the width of size_t, which is 8 in the chunks
    // compiled here.
    ASSERT_EQ(native[8], 8);
    std::string old32;
    std::string error;
    ASSERT_TRUE(ConvertLuaChunk(native, 4, old32, error)) << error;
    EXPECT_EQ(old32[8], 4);
    // Each string in a chunk is preceded by its length in that width, so the narrower form saves
    // four bytes per string.
    EXPECT_LT(old32.size(), native.size());
    // Back again gives the very bytes luac wrote.
    std::string back;
    ASSERT_TRUE(ConvertLuaChunk(old32, 8, back, error)) << error;
    EXPECT_EQ(back, native);

    dir.Write("data/LuaFiles514/Old.lub", old32);
    ASSERT_TRUE(bridge.LoadFile("Old", true, false));
    const char* greeting = nullptr;
    // The nil in the list still takes position 4, so "text" is Numbers[5]. Together with 2 x 3
    // this gives "hello!text6" and exercises strings, constants and nested functions.
    Run("function get() return Greeting .. Numbers[5] .. Nested()(2) end");
    ASSERT_TRUE(bridge.Call("get", ">s", &greeting));
    EXPECT_STREQ(greeting, "hello!text6");
}

TEST_F(LuaBridgeTest, DamagedOrForeignChunksAreRefused) {
    const std::string native = CompileLua("X = 'a long enough string constant'");
    std::string old32;
    std::string error;
    ASSERT_TRUE(ConvertLuaChunk(native, 4, old32, error));
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // Each variant below changes one property of a valid chunk, so a refusal can be traced to it:
    // byte order at 6, int width at 7, size_t width at 8 and the version at 4.
    std::string bigEndian = old32;
    bigEndian[6] = 0;
    std::string shortInt = old32;
    shortInt[7] = 2;
    std::string oddSizeT = old32;
    oddSizeT[8] = 6;
    std::string lua50 = old32;
    lua50[4] = 0x50;
    std::string hugeString = old32;
    // The four bytes after the 12-byte header are the length of the source name, lowest byte
    // first. They now read 0x7FFFFFFF, far more than the chunk holds.
    hugeString[12] = '\xff';
    hugeString[13] = '\xff';
    hugeString[14] = '\xff';
    hugeString[15] = '\x7f';
    const Case cases[] = {
        {"Trunc", old32.substr(0, old32.size() - 3), "damaged"},
        {"Header", old32.substr(0, 9), "truncated"},
        {"Big", bigEndian, "unsupported machine layout"},
        {"Short", shortInt, "unsupported machine layout"},
        {"Odd", oddSizeT, "unsupported machine layout"},
        {"Lua50", lua50, "not of Lua 5.1"},
        {"Huge", hugeString, "damaged"},
    };
    for (const Case& c : cases) {
        // Boxes are cleared for each case, so the count of one below belongs to this chunk alone.
        boxes.Clear();
        dir.Write(std::string("data/LuaFiles514/") + c.name + ".lub", c.bytes);
        EXPECT_FALSE(bridge.LoadFile(c.name, true, false)) << c.name;
        ASSERT_EQ(boxes.Count(), 1u) << c.name;
        EXPECT_NE(boxes.Boxes()[0].text.find(c.message), std::string::npos) << c.name << ": " << boxes.Boxes()[0].text;
    }
    EXPECT_EQ(Top(), 0);
}

// Lua's own loader sizes its arrays from a chunk's counts before it reads
// them; chunks of this build's layout are walked first, so counts the bytes
// cannot hold are refused at once instead of asking for gigabytes.
TEST_F(LuaBridgeTest, NativeChunksWithImpossibleCountsAreRefused) {
    const std::string native = CompileLua("X = 1");
    ASSERT_EQ(native[8], 8) << "this build's chunks have 8-byte sizes";
    // The header is taken from a real chunk so that it passes the layout check and the refusal
    // comes from the counts behind it.
    const std::string header = native.substr(0, 12);
    const std::string emptySource(8, '\0');
    // Two 4-byte line numbers, then four single bytes for upvalues, parameters, the vararg flag
    // and the stack size. These precede the instruction count in a Lua 5.1 function.
    const std::string functionFields = std::string(8, '\0') + std::string("\0\0\0\2", 4);
    // The bytes are copied in the machine's own order, which is the order that a native chunk
    // uses.
    const auto count = [](uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        // A source name of exabytes in a 21-byte chunk.
        {"HugeSource", header + std::string("\xf0\xff\xff\xff\xff\xff\xff\x0f", 8) + "x"},
        // Two thousand million instructions announced, none there.
        {"HugeCode", header + emptySource + functionFields + count(0x7FFFFFFF)},
        // Two thousand million constants after an empty code vector.
        {"HugeConstants", header + emptySource + functionFields + count(0) + count(0x7FFFFFFF) + "\x03"},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        dir.Write(std::string("data/LuaFiles514/") + c.name + ".lub", c.bytes);
        EXPECT_FALSE(bridge.LoadFile(c.name, true, false)) << c.name;
        ASSERT_EQ(boxes.Count(), 1u) << c.name;
        EXPECT_NE(boxes.Boxes()[0].text.find("damaged"), std::string::npos) << c.name << ": " << boxes.Boxes()[0].text;
    }
    // A sound native chunk still loads as it is.
    dir.Write("data/LuaFiles514/Sound.lub", native);
    EXPECT_TRUE(bridge.LoadFile("Sound", true, false));
    EXPECT_EQ(Top(), 0);
}

TEST(NLuaState, OwnsABareState) {
    NLuaState state;
    ASSERT_TRUE(state.IsOk());
    lua_State* L = state.GetState();
    lua_getglobal(L, "print");
    // A bare state has no "print". Code that needs the libraries has to open them itself.
    EXPECT_TRUE(lua_isnil(L, -1));  // no libraries opened
}

TEST(LuaNumberToInt, TruncatesAndSaturates) {
    EXPECT_EQ(LuaNumberToInt(2.9), 2);
    EXPECT_EQ(LuaNumberToInt(-2.9), -2);
    EXPECT_EQ(LuaNumberToInt(3e9), INT32_MAX);
    EXPECT_EQ(LuaNumberToInt(-3e9), INT32_MIN);
    EXPECT_EQ(LuaNumberToInt(0.0 / 0.0 + 0), 0);
}

TEST(LuaChunk, DamagedChunksNeverReadOutsideTheirBytes) {
    const std::string native = CompileLua("local t = { 1, 'two', 3.5, false } function F(x) return t[x] end");
    std::string old32;
    std::string error;
    ASSERT_TRUE(ConvertLuaChunk(native, 4, old32, error));
    // A fixed seed makes the 2000 damaged chunks the same in every run, so a failure can be
    // repeated.
    uint32_t seed = 99;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = old32;
        const int changes = 1 + static_cast<int>(next() % 4);
        for (int i = 0; i < changes; ++i) {
            // Offsets start at 12, which keeps the header valid. Otherwise many chunks would be
            // turned away there and never reach the part that walks functions and strings.
            damaged[12 + next() % (damaged.size() - 12)] = static_cast<char>(next());
        }
        // About a third of the chunks are also cut short, to any length from the bare header up to
        // one byte less than the whole.
        if (next() % 3 == 0) damaged.resize(12 + next() % (damaged.size() - 12));
        std::string out;
        bool converted = false;
        // Some damage, such as a changed letter in a string, still leaves a well-formed chunk, so
        // acceptance is no failure. What counts is that each round ends without reading out of
        // bounds.
        if (!PrepareLuaChunk(damaged, out, converted, error)) ++refused;
    }
    EXPECT_GT(refused, 0);
}

TEST_F(LuaBridgeTest, ASavedFileThatRunsForeverIsStopped) {
    // A saved file is data: an endless loop written into it ends with an
    // error box instead of hanging the client, and the state stays usable.
    dir.Write("SaveData/Loop.lua", "Before = 1\nwhile true do end\n");
    dir.Write("SaveData/Plain.lua", "After = 2\n");
    // The first line of the file is valid and runs, so the file is stopped while running and not
    // refused when it is read.
    EXPECT_FALSE(bridge.LoadSandboxedFile("SaveData\\Loop"));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("ran too long"), std::string::npos);
    EXPECT_EQ(Top(), 0);
    // The limit applies to one run. The file stopped before does not use up the steps of this one.
    EXPECT_TRUE(bridge.LoadSandboxedFile("SaveData\\Plain"));
    // Scripts of the program itself are not counted.
    Run("local n = 0 for i = 1, 6000000 do n = n + 1 end Counted = n");
    EXPECT_EQ(bridge.GetNumber("Counted"), 6000000);  // more steps than a saved file may take
}

TEST_F(LuaBridgeTest, ADamagedSavedFileLeavesTheStateAsItWas) {
    // Past the step or memory limit, or reaching for what a saved file never
    // gets: the file is damaged, its box names it, and nothing it set stays.
    // (Each in a state of its own: the same error twice is boxed once.)
    const char* const damaged[] = {
        "OptionInfoList.Trilinear = 5 Written = 1 while true do end",
        "OptionInfoList.Trilinear = 5 local s = ('x'):rep(2^28) Written = #s",
        "OptionInfoList.Trilinear = 5 local t = {} for i = 1, 2^26 do t[i] = i end Written = #t",
        "OptionInfoList.Trilinear = 5 while true do pcall(function() while true do end end) end",
        "OptionInfoList.Trilinear = 5 getmetatable('').__index.rep = nil",
        "OptionInfoList.Trilinear = 5 collectgarbage('stop')",
        "OptionInfoList.Trilinear = 5 io.open('escaped.txt', 'w'):write('x')",
        "OptionInfoList.Trilinear = 5 os.remove('kept.txt')",
    };
    dir.Write("kept.txt", "x");
    // The texts all change Trilinear before they go wrong, so the value 1 checked below shows that
    // the change did not reach the real table. The pcall case also needs the limit to hold against
    // a script that catches errors.
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        boxes.Clear();
        CLuaBridge state;
        state.Init();
        ASSERT_EQ(luaL_dostring(state.GetState(), "OptionInfoList = { Trilinear = 1 }"), 0);
        dir.Write("SaveData/OptionInfo.lua", text);
        EXPECT_FALSE(state.LoadSandboxedFile("SaveData\\OptionInfo"));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "SaveData\\OptionInfo");
        EXPECT_EQ(state.GetTableValue("OptionInfoList", 1, "Trilinear"), 1);
        EXPECT_EQ(state.GetNumber("Written"), -1);
        EXPECT_EQ(lua_gettop(state.GetState()), 0);
        // The string library is whole for the scripts after it.
        ASSERT_EQ(luaL_dostring(state.GetState(), "Repeated = ('ab'):rep(3)"), 0);
        lua_getglobal(state.GetState(), "Repeated");
        // One of the files tries to remove rep from the string library, which the state shares
        // among its scripts.
        EXPECT_STREQ(lua_tostring(state.GetState(), -1), "ababab");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escaped.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "kept.txt"));

    // A file that runs to its end changes the table the data scripts hold.
    Run("OptionInfoList = { Trilinear = 1 } KeptList = OptionInfoList");
    dir.Write("SaveData/OptionInfo.lua", "OptionInfoList['Trilinear'] = 0 OptionInfoList.SkinName = 'Blue' Fresh = 3");
    EXPECT_TRUE(bridge.LoadSandboxedFile("SaveData\\OptionInfo"));
    // KeptList refers to the same table as OptionInfoList, so the saved values must be written
    // into that table. Replacing it would leave older references with the old settings.
    EXPECT_EQ(bridge.GetTableValue("KeptList", 1, "Trilinear"), 0);
    Run("assert(KeptList == OptionInfoList and KeptList.SkinName == 'Blue')");
    // A new global of the saved file is also carried over once the file has run to its end.
    EXPECT_EQ(bridge.GetNumber("Fresh"), 3);
}

// A saved file runs with what its sandbox gives and nothing else: the
// functions and values data scripts defined, in the globals, in a table it
// may add to or in a library, are out of its reach, also for the functions it
// defines that run later.
TEST_F(LuaBridgeTest, NothingADataScriptDefinedIsReachableFromASavedFile) {
    Run("Secret = 7 function Escape() Reached = 1 end "
        "OptionInfoList = { Trilinear = 1, Helper = function() Reached = 2 end } "
        "string.escape = function() Reached = 3 end table.escape = string.escape");
    const char* const reaching[] = {"Escape()", "OptionInfoList.Helper()", "string.escape()", "('x'):escape()",
                                    "table.escape()", "AddPrefix = Escape Escape()"};
    for (const char* text : reaching) {
        SCOPED_TRACE(text);
        dir.Write("SaveData/Probe.lua", text);
        EXPECT_FALSE(bridge.LoadSandboxedFile("SaveData\\Probe"));
        // The functions would set Reached to 1, 2 or 3. The value -1 shows that none of them ran,
        // not even before the error was raised.
        EXPECT_EQ(bridge.GetNumber("Reached"), -1);
    }
    dir.Write("SaveData/Probe.lua",
              "SawSecret = Secret SawHelper = type(OptionInfoList.Helper) SawKept = OptionInfoList.Trilinear "
              "OptionInfoList.Trilinear = 0 Padded = ('ab'):rep(2) "
              "function Later() return Escape, string.escape, OptionInfoList end");
    // The file sees OptionInfoList as an empty table: SawKept is nil although the real value is 1.
    // What it writes is merged afterwards, so Trilinear changes while Helper stays in place.
    EXPECT_TRUE(bridge.LoadSandboxedFile("SaveData\\Probe"));
    // Later is called after the load, and even then its names resolve inside the sandbox, so it
    // finds neither Escape nor the data script's helper.
    Run("assert(SawSecret == nil and SawHelper == 'nil' and SawKept == nil and Padded == 'abab') "
        "assert(OptionInfoList.Trilinear == 0 and type(OptionInfoList.Helper) == 'function') "
        "local escape, fromLibrary, options = Later() "
        "assert(escape == nil and fromLibrary == nil and options.Helper == nil) "
        "assert(type(string.escape) == 'function' and type(('x').escape) == 'function')");
    EXPECT_EQ(bridge.GetNumber("Reached"), -1);

    // A file of calls reaches the functions it may call only through notes:
    // plain arguments, the calls made once the whole file has run.
    Run("Bound = {} function SetKey(a, b) Bound[#Bound + 1] = a .. '=' .. tostring(b) end");
    const char* const kCalls[] = {"SetKey"};
    dir.Write("SaveData/Keys.lua", "SetKey('x', 1) SetKey('y', true) SawBound = #Bound");
    // Functions named in the list can be called by the file, others cannot. Its calls are noted
    // down and made in order after the file has ended.
    EXPECT_TRUE(bridge.LoadSandboxedFile("SaveData\\Keys", kCalls));
    Run("assert(#Bound == 2 and Bound[1] == 'x=1' and Bound[2] == 'y=true' and SawBound == 0) "
        "assert(type(SetKey) == 'function')");
    dir.Write("SaveData/Keys.lua", "SetKey('z', 2) SetKey('w', {})");
    // A table is not a plain argument, and one such call spoils the file as a whole: SetKey('z',
    // 2) is not made either, and Bound keeps its two entries.
    EXPECT_FALSE(bridge.LoadSandboxedFile("SaveData\\Keys", kCalls));
    Run("assert(#Bound == 2)");
}

TEST_F(LuaBridgeTest, ASavedFileLargerThanItsMemoryIsNotRead) {
    // The filler is a Lua comment, so the script would run if it were accepted. Size alone is the
    // reason to refuse it.
    dir.Write("SaveData/Huge.lua", "Big = 1 --" + std::string(kSavedFileMemoryLimit, 'x'));
    EXPECT_FALSE(bridge.LoadSandboxedFile("SaveData\\Huge"));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("too large"), std::string::npos);
    // Big is set in the first statement, so its absence shows that the file was turned away before
    // running.
    EXPECT_EQ(bridge.GetNumber("Big"), -1);
}

TEST_F(LuaBridgeTest, ADataScriptOrFunctionThatLoopsForeverEndsWithAnErrorNamingIt) {
    dir.Write("data/LuaFiles514/Lua Files/Endless.lua", "Started = 1 while true do end");
    dir.Write("data/LuaFiles514/Lua Files/Caught.lua",
              "while true do pcall(function() while true do end end) end");
    for (const char* name : {"Lua Files\\Endless", "Lua Files\\Caught"}) {
        SCOPED_TRACE(name);
        boxes.Clear();
        // The second script catches errors around its inner loop and starts it again, so one error
        // that pcall can swallow would not end it.
        EXPECT_FALSE(bridge.LoadFile(name, true, false));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, name);
        // Searching backwards from position 0 can match at the start alone, so this tests for a
        // prefix: the text opens with the script's name.
        EXPECT_EQ(boxes.Boxes()[0].text.rfind(std::string(name) + ": ", 0), 0u) << boxes.Boxes()[0].text;
        EXPECT_NE(boxes.Boxes()[0].text.find("ran too long"), std::string::npos);
    }
    // A function the client calls later is held to the same limit.
    boxes.Clear();
    // Running this merely defines Spin. The loop starts later, when the bridge calls it with n
    // above 0.
    Run("function Spin(n) while n > 0 do end return n end");
    int32_t out = 7;
    EXPECT_FALSE(bridge.Call("Spin", "d>d", 1, &out));
    EXPECT_EQ(out, 7);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Spin");
    // And the state goes on working.
    EXPECT_TRUE(bridge.Call("Spin", "d>d", 0, &out));
    // With n at 0 the loop is skipped and the function returns at once, so the stopped run has not
    // used up the allowance of later calls.
    EXPECT_EQ(out, 0);

    // A loop around a client function that calls back into the state is
    // stopped too: the inner calls count against the outer run.
    lua_pushlightuserdata(bridge.GetState(), &bridge);
    // The bridge travels as an upvalue because a Lua C function has to be a lambda without
    // captures.
    lua_pushcclosure(
        bridge.GetState(),
        [](lua_State* L) {
            int32_t ignored = 0;
            // Each inner call is short and ends normally. If it began a new allowance for the
            // outer script as well, the loop around it would never be stopped.
            static_cast<CLuaBridge*>(lua_touserdata(L, lua_upvalueindex(1)))->Call("Spin", "d>d", 0, &ignored);
            return 0;
        },
        1);
    lua_setglobal(bridge.GetState(), "c_CallsBack");
    boxes.Clear();
    dir.Write("data/LuaFiles514/Lua Files/Around.lua", "while true do c_CallsBack() end");
    EXPECT_FALSE(bridge.LoadFile("Lua Files\\Around", true, false));
}

TEST_F(LuaBridgeTest, ScriptsOpenDataPathsAndNeverWaitOnAPipe) {
    // "\\" and any letter case, as the client's own files are named.
    std::filesystem::create_directory(dir.Path() / "savedata");
    // The doubled escapes leave one backslash in the Lua string. The folder on disk is "savedata",
    // so both opens have to match it without regard to case.
    Run("local f = io.open('SaveData\\\\OptionInfo.lua', 'wb') f:write('x') f:close()"
        "local r = io.open('SAVEDATA\\\\optioninfo.lua', 'rb') ReadBack = r:read('*a') r:close()");
    // The existing folder is reused, while the new file gets the spelling the script gave.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "savedata" / "OptionInfo.lua"));
    lua_getglobal(bridge.GetState(), "ReadBack");
    EXPECT_STREQ(lua_tostring(bridge.GetState(), -1), "x");
    lua_settop(bridge.GetState(), 0);
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.lua").c_str(), 0600), 0);
    // Held open for writing here, so that an open that would wait for a
    // writer returns at once and the check below fails instead of hanging.
    const int writer = ::open((dir.Path() / "pipe.lua").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    Run("local f, e = io.open('pipe.lua', 'rb') PipeOpened = f ~= nil PipeError = e");
    lua_getglobal(bridge.GetState(), "PipeOpened");
    // io.open is expected to give nil and a message for the pipe, as it does for other failures,
    // so the script goes on running.
    EXPECT_FALSE(lua_toboolean(bridge.GetState(), -1));
    lua_settop(bridge.GetState(), 0);
    ::close(writer);
}
