/*
 * Checks how the ten emotion shortcuts are filled: texts from the message table are the defaults,
 * and values stored in the registry replace them unless they are refused. The registry is kept in
 * a file in the test's own folder, and each load reads it again.
 */
#include <gtest/gtest.h>

#include "base/msgstringtable.h"
#include "platform/registry.h"
#include "tables_fixture.h"

namespace {

class ShortCutListTest : public TablesTest {
protected:
    // The size includes the closing zero byte. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void Store(const std::string& name, const std::string& text, uint32_t type = platform::REG_SZ) {
        platform::HKEY key = 0;
        ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, std::string(g_registryKey) + "\\ShortCutList\\",
                                            &key),
                  platform::ERROR_SUCCESS);
        platform::RegSetValueExA(key, name, type, text.c_str(), static_cast<uint32_t>(text.size() + 1));
        platform::RegCloseKey(key);
    }
    platform::ScopedRegistryFile registry{dir.Path() / "registry.json"};
};

TEST_F(ShortCutListTest, MessageTextsUnlessStored) {
    g_registryKey = "Software\\Tervalon Test";
    data->LoadShortCutList();
    // The numbers skip 548, so a row's message is not simply 544 plus the row: row 4 uses 549.
    const int32_t messages[] = {544, 545, 546, 547, 549, 550, 551, 552, 553, 554};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(data->Tables().emotionShortcuts[i], MsgStr(messages[i])) << i;

    Store("0", "/!");                         // the built-in text of its own row
    Store("1", "/!");                         // another row's: kept
    Store("2", "");                           // empty: the message stays
    Store("3", std::string(60, 'x'));         // too long to read
    Store("4", "/\xb6\xa1");                  // /땀, its own row
    Store("5", "/custom");
    Store("6", "/stored", platform::REG_BINARY);  // another type: its bytes still read as the text
    data->LoadShortCutList();
    // Rows 7 and 8 are not stored either, but only row 9 is checked for them.
    const auto& list = data->Tables().emotionShortcuts;
    EXPECT_EQ(list[0], MsgStr(544));
    EXPECT_EQ(list[1], "/!");
    EXPECT_EQ(list[2], MsgStr(546));
    EXPECT_EQ(list[3], MsgStr(547));
    EXPECT_EQ(list[4], MsgStr(549));
    EXPECT_EQ(list[5], "/custom");
    EXPECT_EQ(list[6], "/stored");
    EXPECT_EQ(list[9], MsgStr(554));
}

}  // namespace
