// Files read in the Windows text mode: CR LF pairs become LF, 0x1A ends the text.
#include <gtest/gtest.h>

#include <string>

#include "platform/path.h"
#include "platform/textmodefile.h"
#include "support/temp_dir.h"

// Runs each byte string through the in-memory conversion and through a file read back by relative
// name, expecting the same text both ways, then checks that a missing file and a folder are
// refused.
TEST(TextModeFile, PairsFoldAndEndOfTextStops) {
    struct Case {
        const char* what;
        // Folding is a single pass: "a\r\r\n" gives "a\r\n", since only the CR right before the LF
        // goes and the new pair is not folded again.
        std::string bytes, text;
    } cases[] = {
        {"CR LF pairs", "a\r\nb\r\n", "a\nb\n"},
        {"a lone CR and a lone LF stay", "a\rb\nc\r", "a\rb\nc\r"},
        {"CR CR LF", "a\r\r\n", "a\r\n"},
        {"end of text", "a\r\n\x1A" "b\r\n", "a\n"},
        {"NUL bytes are text", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"empty", "", ""},
    };
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ToTextMode(c.bytes), c.text) << c.what;
        dir.Write("Tips.txt", c.bytes);
        platform::ClearPathCache();
        // Not empty, so the "empty" case shows that a successful read replaces old text.
        std::string text = "old";
        // Names match the disk in any letter case.
        ASSERT_TRUE(platform::ReadTextModeFile("tips.TXT", text)) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
    // Filled again to show that a failed read clears it.
    std::string text = "old";
    EXPECT_FALSE(platform::ReadTextModeFile("missing.txt", text));
    EXPECT_TRUE(text.empty());
    std::filesystem::create_directory(dir.Path() / "folder.txt");
    EXPECT_FALSE(platform::ReadTextModeFile("folder.txt", text));
    platform::ClearPathCache();
}
