/*
 * Runs small Lua scripts through a script data manager and checks three outcomes: the rows a host
 * function stores, whether loading succeeds, and the text of the message box shown on failure. The
 * parameterized tests run twice, with scripts stored as source text and as compiled chunks, inside
 * a temporary working folder. The manager's file list and result check are static, so they outlive
 * a test and the fixture sets them again before each one. Two plain tests at the end cover a chunk
 * converted to another layout and the life of the single instance.
 */
#include "clientdata/scriptdatamgr.h"

#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/filemgr.h"
#include "base/luachunk.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/lua_compile.h"
#include "support/temp_dir.h"

namespace {

// A manager of the family with one host function, AddRow (id, text), whose
// result check and loading at creation the tests choose.
class RowMgr : public CScriptDataMgr, public ScriptDataMgrInstance<RowMgr> {
public:
    // With true, CreateInstance also loads the script and keeps the manager only when that
    // succeeds.
    static constexpr bool kLoadAtCreation = true;
    // Static because Load takes no arguments, so a test must set this and the file list before it
    // calls Load.
    static inline ScriptResultCheck check = ScriptResultCheck::FormB;
    static inline std::vector<const char*> files = {"System/rows.lub"};

    RowMgr() { SetOk(); }
    bool Load() {
        static constexpr std::array<ScriptHostFunction, 1> kFunctions = {{{"AddRow", AddRow}}};
        return LoadScript({"RowMgr", files, kFunctions, check});
    }

    std::vector<std::pair<int32_t, std::string>> rows;

private:
    // Lua calls this as a plain function, so it finds its manager through the state. The text is
    // tested before the number, so a call with both wrong gets the message about the 2nd argument.
    // A refused call answers false and a message instead of raising a Lua error, and the script
    // goes on.
    static int AddRow(lua_State* L) {
        // The 2 is the number of arguments expected, and they are counted from the last one given:
        // in AddRow('extra', 3, 'three') argument 1 is 3 and argument 2 is 'three'.
        const ScriptArgs args(L, 2);
        if (!args.IsString(2)) return ScriptReply(L, false, "2nd argment is must string");
        if (!args.IsNumber(1)) return ScriptReply(L, false, "1st argment is must number");
        static_cast<RowMgr*>(FromState(L))->rows.emplace_back(args.Int(1), args.Text(2));
        return ScriptReplyGood(L);
    }
};

// The same manager created without loading.
class LazyRowMgr : public CScriptDataMgr, public ScriptDataMgrInstance<LazyRowMgr> {
public:
    static constexpr bool kLoadAtCreation = false;
    LazyRowMgr() { SetOk(); }
    // Answers false so that a creation that ran Load and heeded its result would fail.
    bool Load() { return false; }
};

// The parameter is true for compiled scripts and false for source text.
class ScriptDataMgrTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        RowMgr::check = ScriptResultCheck::FormB;
        RowMgr::files = {"System/rows.lub"};
    }
    void TearDown() override {
        RowMgr::DestroyInstance();
        platform::ClearPathCache();
    }

    // Writes the script as text or compiled, by the test's parameter.
    void Script(const std::string& source, const std::string& name = "System/rows.lub") {
        // Both forms get the same file name, so the loader has to tell them apart by content and
        // not by extension.
        dir.Write(name, GetParam() ? CompileLua(source) : source);
        // A path looked up before this write may be cached, and the old answer could hide the new
        // file.
        platform::ClearPathCache();
    }
    // Loads a fresh manager; the boxes shown are in `boxes`.
    bool Load(RowMgr& mgr) {
        boxes.Clear();
        return mgr.Load();
    }
    // Returns the text of the single box and checks its caption. ASSERT macros cannot be used in a
    // function that returns a value, so the count is tested again before the first box is read.
    std::string OnlyBox() {
        EXPECT_EQ(boxes.Count(), 1u);
        if (boxes.Count() != 1) return {};
        EXPECT_EQ(boxes.Boxes()[0].caption, "RowMgr");
        return boxes.Boxes()[0].text;
    }

    // The order of these members matters: the folder must exist before `cwd` takes its path, and
    // it is destroyed after `cwd`.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

}  // namespace

TEST_P(ScriptDataMgrTest, RowsAndBothTextFormsOfTheResult) {
    for (const char* result : {"'good'", "12"}) {
        // The loop pastes in the second result, first a string and then the number 12, which Lua
        // also counts as text. Rows convert both ways: '8' is stored as the number 8 and 9 as the
        // text "9".
        Script(std::string("function main()\n"
                           "  local ok, msg = AddRow(7, 'seven')\n"
                           "  assert(ok == true and msg == 'good')\n"
                           "  AddRow('8', 9)\n"  // a numeric text and a number pass the tests
                           "  return true, ") + result + "\nend\n");
        RowMgr mgr;
        EXPECT_TRUE(Load(mgr)) << result;
        EXPECT_EQ(boxes.Count(), 0u);
        const std::vector<std::pair<int32_t, std::string>> expected = {{7, "seven"}, {8, "9"}};
        EXPECT_EQ(mgr.rows, expected);
    }
}

TEST_P(ScriptDataMgrTest, FailuresShowTheBoxTitledWithTheManager) {
    struct Case {
        const char* source;
        ScriptResultCheck check;
        bool loads;
        const char* text;  // the box's text; with a leading "*" a part of it
    };
    // The second result is tested for text before the first is judged, so a bare return complains
    // about the string. A nil first result fails like false. FormA and FormB differ here in the
    // words before the message, and None ignores the results but still fails on a Lua error. The
    // '%d%s' case shows that the message is never used as a format.
    const Case cases[] = {
        {"function main() return true end", ScriptResultCheck::FormB, false, "second return value is not string..."},
        {"function main() return end", ScriptResultCheck::FormA, false, "second return value is not string..."},
        {"function main() return false, 'x' end", ScriptResultCheck::FormA, false, "error : x"},
        {"function main() return false, 'x' end", ScriptResultCheck::FormB, false, "error found :x"},
        {"function main() return nil, '%d%s' end", ScriptResultCheck::FormA, false, "error : %d%s"},
        {"function main() return false, 'x' end", ScriptResultCheck::None, true, nullptr},
        {"function main() return true end", ScriptResultCheck::None, true, nullptr},
        {"x = 1", ScriptResultCheck::FormB, false, "attempt to call a nil value"},
        {"function main() error('broken row') end", ScriptResultCheck::None, false, "*:1: broken row"},
        {"error('at load')", ScriptResultCheck::FormB, false, "*:1: at load"},
    };
    for (const Case& c : cases) {
        Script(c.source);
        RowMgr::check = c.check;
        RowMgr mgr;
        EXPECT_EQ(Load(mgr), c.loads) << c.source;
        // Lua puts the chunk name and line before an error's text, so these cases match only the
        // part from ":1:" on.
        if (c.text && c.text[0] == '*') {
            EXPECT_NE(OnlyBox().find(c.text + 1), std::string::npos) << c.source;
        } else if (c.text) {
            EXPECT_EQ(OnlyBox(), c.text) << c.source;
        } else {
            EXPECT_EQ(boxes.Count(), 0u) << c.source;
        }
    }
}

TEST_P(ScriptDataMgrTest, RowsStoredBeforeAFailureStay) {
    // The second call passes a table as the id and is refused, which leaves rows 1 and 2. The
    // false result then fails the load, but nothing is rolled back.
    Script("function main() AddRow(1, 'a') AddRow({}, 'b') AddRow(2, 'c') return false, 'stop' end");
    RowMgr mgr;
    EXPECT_FALSE(Load(mgr));
    EXPECT_EQ(OnlyBox(), "error found :stop");
    EXPECT_EQ(mgr.rows.size(), 2u);
}

TEST_P(ScriptDataMgrTest, ArgumentsAreFoundFromTheTop) {
    // Extra arguments in front are passed over; with too few the one given
    // counts as the last and the first is absent.
    Script("function main()\n"
           "  AddRow('extra', 3, 'three')\n"
           "  local ok, msg = AddRow('only')\n"
           "  assert(not ok and msg == '1st argment is must number')\n"
           "  ok, msg = AddRow(nil, 'x')\n"
           "  assert(not ok and msg == '1st argment is must number')\n"
           "  return true, 'good'\n"
           "end\n");
    RowMgr mgr;
    EXPECT_TRUE(Load(mgr)) << (boxes.Count() ? boxes.Boxes()[0].text : "");
    // The two refused calls leave no row behind.
    const std::vector<std::pair<int32_t, std::string>> expected = {{3, "three"}};
    EXPECT_EQ(mgr.rows, expected);
}

TEST_P(ScriptDataMgrTest, TheFirstFileThatLoadsRuns) {
    // The first file does not exist yet, so loading has to pass on to the second.
    RowMgr::files = {"System/first.lua", "System/second.lub"};
    Script("function main() AddRow(2, 'second') return true, 'good' end", "System/second.lub");
    RowMgr mgr;
    EXPECT_TRUE(Load(mgr));
    // ASSERT stops the test here, because reading rows[0] of an empty list would be out of range.
    ASSERT_EQ(mgr.rows.size(), 1u);
    EXPECT_EQ(mgr.rows[0].second, "second");

    // With both present the first is used and the second is never read.
    dir.Write("System/first.lua", "function main() AddRow(1, 'first') return true, 'good' end");
    dir.Write("System/second.lub", "this does not parse");
    platform::ClearPathCache();
    RowMgr both;
    EXPECT_TRUE(Load(both));
    ASSERT_EQ(both.rows.size(), 1u);
    EXPECT_EQ(both.rows[0].second, "first");
}

TEST_P(ScriptDataMgrTest, MissingOrBrokenFilesShowTheLoaderText) {
    RowMgr missing;
    EXPECT_FALSE(Load(missing));
    // The whole text is compared, including the path as it stands in the file list.
    EXPECT_EQ(OnlyBox(), "cannot open System/rows.lub: No such file or directory");

    if (GetParam()) {
        // A compiled chunk cut short is refused by the loader, not run.
        std::string chunk = CompileLua("function main() return true, 'good' end");
        // Written directly and not through Script, since the file must hold a damaged chunk.
        dir.Write("System/rows.lub", chunk.substr(0, chunk.size() / 2));
    } else {
        dir.Write("System/rows.lub", "function main( return end");
    }
    // The load above looked for this file while it was missing, so that answer must be dropped
    // from the cache first.
    platform::ClearPathCache();
    RowMgr broken;
    EXPECT_FALSE(Load(broken));
    EXPECT_NE(OnlyBox().find("rows.lub"), std::string::npos);
}

TEST_P(ScriptDataMgrTest, AScriptThatLoopsForeverOrGrowsWithoutEndEndsWithABoxNamingItsFile) {
    // At load, in its main function, and through a protected call that
    // would catch the stop; a string grown past the state's memory.
    for (const char* source :
         {"while true do end", "function main() while true do end end",
          "function main() while true do pcall(function() while true do end end) end end",
          "function main() local s = 'x' while true do s = s .. s end end"}) {
        Script(source);
        RowMgr mgr;
        EXPECT_FALSE(Load(mgr)) << source;
        const std::string text = OnlyBox();
        // Which limit ends the growing string is left open. Each pass doubles it, so from one byte
        // it would reach 2^30 bytes after 30 passes, and either the memory or the running time may
        // give out first.
        EXPECT_TRUE(text.find("ran too long") != std::string::npos || text.find("not enough memory") != std::string::npos)
            << text;
        // Lua's memory error is a fixed text without a position, so only the time limit can name
        // the file.
        if (text.find("ran too long") != std::string::npos) {
            EXPECT_NE(text.find("rows.lub"), std::string::npos) << text;
        }
    }
}

TEST_P(ScriptDataMgrTest, ScriptsCannotStartPrograms) {
    // The comparison is the first result, so a library function that is present turns it false and
    // the box reads "error found :libraries". The os and io tables themselves must exist, because
    // indexing nil would raise an error.
    Script("function main() return os.execute == nil and io.popen == nil, 'libraries' end");
    RowMgr mgr;
    // The streamed part is evaluated only when the check fails, so OnlyBox does not complain about
    // a missing box after a good load.
    EXPECT_TRUE(Load(mgr)) << OnlyBox();
}

INSTANTIATE_TEST_SUITE_P(TextAndCompiled, ScriptDataMgrTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Compiled" : "Text"; });

TEST(ScriptDataMgr, ChunksOfThe32BitLayoutLoad) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    platform::ClearPathCache();
    std::string narrow, error;
    // The chunk is compiled for this machine and then rewritten with the width 4, so no binary
    // file has to be kept with the tests.
    ASSERT_TRUE(ConvertLuaChunk(CompileLua("function main() AddRow(5, 'old') return true, 'good' end"), 4, narrow,
                                error))
        << error;
    dir.Write("System/rows.lub", narrow);
    platform::RecordingMessageBoxes boxes;
    RowMgr mgr;
    EXPECT_TRUE(mgr.Load());
    EXPECT_EQ(mgr.rows.size(), 1u);
    platform::ClearPathCache();
}

TEST(ScriptDataMgr, CreateInstanceKeepsTheFirst) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    platform::ClearPathCache();
    platform::RecordingMessageBoxes boxes;
    RowMgr::files = {"System/rows.lub"};
    RowMgr::check = ScriptResultCheck::FormB;

    // A manager that loads at creation is deleted when loading fails.
    EXPECT_FALSE(RowMgr::CreateInstance());
    EXPECT_EQ(RowMgr::GetInstance(), nullptr);

    dir.Write("System/rows.lub", "function main() AddRow(1, 'a') return true, 'good' end");
    platform::ClearPathCache();
    ASSERT_TRUE(RowMgr::CreateInstance());
    RowMgr* first = RowMgr::GetInstance();
    EXPECT_EQ(first->rows.size(), 1u);
    // A second creation answers false and does not load again: the pointer stays the same and
    // there is still one row.
    EXPECT_FALSE(RowMgr::CreateInstance());
    EXPECT_EQ(RowMgr::GetInstance(), first);
    EXPECT_EQ(first->rows.size(), 1u);
    RowMgr::DestroyInstance();
    EXPECT_EQ(RowMgr::GetInstance(), nullptr);
    RowMgr::DestroyInstance();  // twice is harmless

    // One that loads later is created whatever its script holds.
    EXPECT_TRUE(LazyRowMgr::CreateInstance());
    EXPECT_FALSE(LazyRowMgr::CreateInstance());
    LazyRowMgr::DestroyInstance();
    platform::ClearPathCache();
}
