#pragma once
// Runs data-manager scripts, as text or compiled, from a temporary working
// folder, and records the boxes they show.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/filemgr.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/lua_compile.h"
#include "support/temp_dir.h"

class ScriptMgrTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
    }
    void TearDown() override { platform::ClearPathCache(); }

    // Writes the script (compiled when the parameter says so) under the
    // manager's file name.
    template <typename Mgr>
    void WriteScript(const std::string& source) {
        std::string path = Mgr::kScriptFile;  // the file layer reads '\\' as a folder break
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        dir.Write(path, GetParam() ? CompileLua(source) : source);
        platform::ClearPathCache();
    }

    // Loads the script into the manager; `box` receives the one box shown
    // (titled `Mgr::kTitle`), if any.
    template <typename Mgr>
    bool Run(Mgr& mgr, const std::string& source, std::string* box = nullptr) {
        WriteScript<Mgr>(source);
        boxes.Clear();
        const bool loaded = mgr.Load();
        EXPECT_LE(boxes.Count(), 1u);
        if (boxes.Count() == 1) {
            EXPECT_EQ(boxes.Boxes()[0].caption, Mgr::kTitle);
            if (box) *box = boxes.Boxes()[0].text;
        }
        return loaded;
    }

    // The answer of one host function call as the script gets it: "true good",
    // "false <message>".
    template <typename Mgr>
    std::string Answer(Mgr& mgr, const std::string& call) {
        std::string box;
        Run(mgr, "function main() local ok, text = " + call + " error(tostring(ok) .. ' ' .. text, 0) end", &box);
        return box;
    }

    // One host function call per case, each in a fresh manager.
    struct AnswerCase {
        const char* call;
        const char* answer;
    };
    template <typename Mgr>
    void ExpectAnswers(std::initializer_list<AnswerCase> cases) {
        for (const AnswerCase& c : cases) {
            Mgr fresh;
            EXPECT_EQ(Answer(fresh, c.call), c.answer) << c.call;
        }
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};
