#include "base/commonobject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/filemgr.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

// The fields of a text in one mode; null entries show as "|".
std::vector<std::string> Cut(std::string text, int mode) {
    std::vector<char*> fields;
    text.push_back('\0');
    CCommonObject::CutTextTable(text.data(), text.size() - 1, mode, fields);
    std::vector<std::string> out;
    for (char* f : fields) out.push_back(f ? f : "|");
    return out;
}

using Fields = std::vector<std::string>;

}  // namespace

TEST(CommonObject, CutsFieldsByMode) {
    struct Case {
        const char* text;
        Fields mode0, mode1, mode2;
    };
    const Case cases[] = {
        {"a##b#\r\n", {"a", "", "b"}, {"a", "", "b"}, {"a", "|", "", "|", "b", "|"}},
        {"key#text\r\n", {"key"}, {"key", "text"}, {"key", "|", "text"}},
        {"//note#x#\r\ny#\r\n", {"y"}, {"y"}, {"y", "|"}},
        {"x#//y#z#\r\n", {"x"}, {"x"}, {"x", "|"}},
        {"a#tail", {"a"}, {"a"}, {"a", "|"}},           // no carriage return: the tail is lost
        {"a#b\nc#\n", {"a", "c"}, {"a", "c"}, {"a", "|", "c", "|"}},  // bare line feeds
        {"a#b#\r\nz#\r\n", {"a", "b", "z"}, {"a", "b", "z"}, {"a", "|", "b", "|", "z", "|"}},
        {"", {}, {}, {}},
        {"\r\n\r\n", {}, {}, {}},
        {"/", {}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cut(c.text, 0), c.mode0) << c.text;
        EXPECT_EQ(Cut(c.text, 1), c.mode1) << c.text;
        EXPECT_EQ(Cut(c.text, 2), c.mode2) << c.text;
    }
}

TEST(CommonObject, LoadKeepsBuffersUntilFreed) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    platform::ClearPathCache();
    CFileMgr::Instance().RemoveAllPaks();
    dir.Write("data/one.txt", "a#b#\r\n");
    dir.Write("data/two.txt", "c#\r\n");
    CCommonObject reader;
    std::vector<char*> first, second;
    ASSERT_TRUE(reader.LoadTextTable(first, "one.txt", 0));
    ASSERT_TRUE(reader.LoadTextTable(second, "two.txt", 0));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_STREQ(first[1], "b");  // still valid after the second load
    EXPECT_STREQ(second[0], "c");
    EXPECT_GE(first.capacity(), 4096u);
    second.push_back(nullptr);
    EXPECT_FALSE(reader.LoadTextTable(second, "missing.txt", 0));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(reader.HeldBufferCount(), 2u);  // the failed load holds nothing
    reader.FreeTextBuffers();
    EXPECT_EQ(reader.HeldBufferCount(), 0u);

    // An empty file is a table without fields.
    dir.Write("data/empty.txt", "");
    platform::ClearPathCache();
    EXPECT_TRUE(reader.LoadTextTable(first, "empty.txt", 2));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(reader.HeldBufferCount(), 1u);

    // A folder in the table's place is there but cannot be read: a failed
    // load, not an empty table.
    dir.Write("data/folder.txt/inner", "x");
    platform::ClearPathCache();
    first.push_back(nullptr);
    EXPECT_FALSE(reader.LoadTextTable(first, "folder.txt", 1));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(reader.HeldBufferCount(), 1u);
    platform::ClearPathCache();
}
