/*
 * Tests the folder helpers on real temporary trees: listing by pattern, creating a chain of
 * folders and deleting a tree. Paths are passed with backslashes and sometimes in the wrong letter
 * case, and the results are then checked through std::filesystem with the real names. The wildcard
 * matcher behind such patterns is also tested alone.
 */
#include "base/folderutil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <list>

#include "platform/folderops.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(FindFiles, ListsMatchingEntriesWithoutTheFolder) {
    TempDir dir;
    dir.Write("scripts/a.lua", "");
    dir.Write("scripts/B.LUA", "");
    dir.Write("scripts/c.txt", "");
    dir.Write("scripts/noext", "");
    dir.Write("scripts/sub.lua/x", "");  // a folder matching the pattern is listed too
    std::string folder = dir.Path().string() + "\\scripts\\";

    std::vector<std::string> lua;
    FindFilesToVector(lua, folder, "*.lua");
    // The expected order is by byte value, so the capital "B" comes before "a".
    EXPECT_EQ(lua, (std::vector<std::string>{"B.LUA", "a.lua", "sub.lua"}));

    std::list<std::string> all;
    all.push_back("kept");
    FindFilesToList(all, folder, "*.*");
    // Matches are appended, so what the caller already had stays in front. "*.*" also takes
    // "noext", which has no dot.
    EXPECT_EQ(all, (std::list<std::string>{"kept", "B.LUA", "a.lua", "c.txt", "noext", "sub.lua"}));

    // The folder is found whatever the letter case of the path.
    std::vector<std::string> anyCase;
    FindFilesToVector(anyCase, dir.Path().string() + "\\SCRIPTS\\", "*.txt");
    EXPECT_EQ(anyCase, std::vector<std::string>{"c.txt"});

    std::vector<std::string> none;
    // Neither a pattern without matches nor a missing folder adds anything.
    FindFilesToVector(none, folder, "*.bmp");
    FindFilesToVector(none, dir.Path().string() + "\\missing\\", "*.*");
    EXPECT_TRUE(none.empty());
}

TEST(FindFiles, WildcardMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*", "abc", true},          {"*.*", "noext", true},     {"a?c", "abc", true},
        {"a?c", "ac", false},        {"*.LUA", "x.lua", true},   {"*.lua", "x.luac", false},
        {"map*.rsw", "map01.rsw", true}, {"map*.rsw", "map01.gnd", false}, {"*a*b", "xaxxab", true},
    };
    // A "?" needs exactly one character, and a pattern must reach the end of the name, which rules
    // out "x.luac". For "*a*b" on "xaxxab" the second star has to stretch over "xxa".
    for (const auto& c : cases) EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(MakeDirectories, CreatesEachMissingFolder) {
    TempDir dir;
    std::string base = dir.Path().string();
    EXPECT_FALSE(MakeDirectories(""));
    EXPECT_TRUE(MakeDirectories(base + "\\a\\b\\c"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "a/b/c"));

    // An existing path answers true and creates nothing.
    auto before = fs::last_write_time(dir.Path() / "a/b");
    EXPECT_TRUE(MakeDirectories(base + "\\a\\b"));
    // Creating an entry in a folder changes its write time, so equal times show that nothing was
    // made inside.
    EXPECT_EQ(fs::last_write_time(dir.Path() / "a/b"), before);

    // Existing folders are matched whatever the letter case.
    EXPECT_TRUE(MakeDirectories(base + "\\A\\B\\d"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "a/b/d"));
    // Where letter case counts on disk, a plain create would have made a second tree named "A".
    EXPECT_FALSE(fs::exists(dir.Path() / "A"));

    // A file in the way makes it fail.
    dir.Write("file", "x");
    EXPECT_FALSE(MakeDirectories(base + "\\file\\sub"));
}

TEST(DeleteFolderTree, RemovesEverythingIncludingReadOnlyFiles) {
    TempDir dir;
    dir.Write("tree/a.txt", "a");
    auto ro = dir.Write("tree/sub/deeper/ro.txt", "r");
    fs::permissions(ro, fs::perms::owner_read, fs::perm_options::replace);
    // Deleting an entry needs write permission on its folder, not on the file itself. Without it
    // here, the deletion has to restore the permission before it can empty "deeper".
    fs::permissions(dir.Path() / "tree/sub/deeper", fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);

    // A link to an outside folder goes; the folder it points at stays whole.
    auto outside = dir.Write("outside/keep.txt", "k");
    fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "tree/link");

    // The link must be removed as a link. Descending into it would delete outside/keep.txt.
    DeleteFolderTree(dir.Path().string() + "\\tree");
    EXPECT_FALSE(fs::exists(dir.Path() / "tree"));
    EXPECT_TRUE(fs::exists(outside));

    DeleteFolderTree(dir.Path().string() + "\\missing");  // nothing to do, nothing breaks
}
