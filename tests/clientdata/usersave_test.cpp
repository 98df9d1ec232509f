// The guild emblem cache files and the mini party places file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "platform/messagebox.h"
#include "support/temp_dir.h"
#include "ui/windows/guildinfo.h"

namespace fs = std::filesystem;

namespace {

// The saving code uses paths relative to the working directory, so each test works inside its own
// temporary folder. The folder must be declared before the working directory guard: the guard is
// built from its path and, as the later member, is destroyed first.
class UserSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CClientData::CreateInstance());
        data = InstanceCClientData();
        CGuildMgr::CreateInstance();
    }
    void TearDown() override {
        CGuildMgr::DestroyInstance();
        // The guild info is a global that outlives the fixture, so the guild id set by one test is
        // cleared before the next.
        g_guildInfo.Clear();
        CClientData::DestroyInstance();
    }
    // A file that cannot be opened reads as an empty string, so an empty result stands for a
    // missing file as well as an empty one.
    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> EmblemFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path() / "_tmpEmblem"))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    platform::RecordingMessageBoxes boxes;
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    CClientData* data = nullptr;
};

}  // namespace

TEST_F(UserSaveTest, EmblemSaveLeavesOneVersionPerServerAndGuild) {
    // Only the first two are older versions of guild 77 on Alpha. The others differ in guild
    // number, in server or by an extra part before the version, and a loose match on the name's
    // beginning would delete them too.
    for (const char* name : {"Alpha_77_1.ebm", "Alpha_77_2.ebm", "Alpha_771_1.ebm", "Beta_77_1.ebm",
                             "Alpha_77_x_1.ebm"})
        dir.Write(std::string("_tmpEmblem/") + name, "old");
    // A read-only older version has to go as well.
    fs::permissions(dir.Path() / "_tmpEmblem" / "Alpha_77_2.ebm", fs::perms::owner_read);
    data->m_serverName = "Alpha";
    g_guildInfo.guildId = 77;

    // The zero byte shows that the length is used and not a terminator. The last two bytes, CR and
    // LF, would change if the file were written in text mode.
    const uint8_t bytes[] = {'B', 'M', 0, 1, 2, 0x0d, 0x0a};
    data->SaveGuildEmblem(bytes, sizeof bytes, 77, 3);

    // The order is by byte value: '1' sorts before '_', so guild 771 comes before 77.
    EXPECT_EQ(EmblemFiles(),
              (std::vector<std::string>{"Alpha_771_1.ebm", "Alpha_77_3.ebm", "Alpha_77_x_1.ebm", "Beta_77_1.ebm"}));
    EXPECT_EQ(Read(dir.Path() / "_tmpEmblem" / "Alpha_77_3.ebm"), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    EXPECT_EQ(g_guildMgr->GetEmblemVersion(77), 3);

    // Another guild: the file is written, the version table is not touched.
    data->SaveGuildEmblem(bytes, sizeof bytes, 88, 5);
    EXPECT_TRUE(fs::exists(dir.Path() / "_tmpEmblem" / "Alpha_88_5.ebm"));
    EXPECT_EQ(g_guildMgr->GetEmblemVersion(88), 0);
}

TEST_F(UserSaveTest, EmblemServerNamesStayInsideTheFolder) {
    dir.Write("_tmpEmblem/keep_77_1.ebm", "other");
    // Each of the four characters becomes an underscore, and the separator before 77 makes the
    // fifth. The star must not act as a wildcard when older versions are removed, or the other
    // server's file would be lost.
    data->m_serverName = "../*";
    const uint8_t bytes[] = {1};
    data->SaveGuildEmblem(bytes, sizeof bytes, 77, 2);
    EXPECT_EQ(EmblemFiles(), (std::vector<std::string>{"_____77_2.ebm", "keep_77_1.ebm"}));
}

TEST_F(UserSaveTest, MiniPartySlotsAndTheirFile) {
    // The name contains a printf conversion. It must reach the file unchanged, so it may only be
    // passed as data, never as a format.
    data->SetCharName("Ha%sn");
    data->AddMiniPartySlot(501, 1);
    data->AddMiniPartySlot(502, 2);
    data->AddMiniPartySlot(501, 3);
    // Key 501 was added twice, with 1 and 3. The file below shows 7 in the first entry and 3 still
    // in the second.
    data->SetMiniPartySlot(501, 7);  // the first entry only
    data->SaveMiniPartyInfo();
    EXPECT_EQ(Read(dir.Path() / "savedata" / "MiniPartyInfo.lua"), "");  // no savedata folder yet: nothing written

    fs::create_directory(dir.Path() / "savedata");
    // The old content has one row more than the new one and a row under another name. Nothing of
    // it may remain after the save.
    dir.Write("savedata/MiniPartyInfo.lua", "{Ha%sn,1,900,1}\r\n{Ha%sn,1,901,2}\r\n{Ha%sn,1,902,3}\r\n{x,1,1,1}\r\n");
    struct stat before {};
    ASSERT_EQ(stat((dir.Path() / "savedata" / "MiniPartyInfo.lua").c_str(), &before), 0);
    data->SaveMiniPartyInfo();
    EXPECT_EQ(Read(dir.Path() / "savedata" / "MiniPartyInfo.lua"),
              "{Ha%sn,1,501,7}\r\n{Ha%sn,1,502,2}\r\n{Ha%sn,1,501,3}\r\n");
    // The same file, made anew (truncated), not another one put in its place.
    struct stat after {};
    ASSERT_EQ(stat((dir.Path() / "savedata" / "MiniPartyInfo.lua").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    data->RemoveMiniPartySlot(501);  // both entries of the key
    ASSERT_EQ(data->m_miniPartySlots.size(), 1u);
    EXPECT_EQ(data->m_miniPartySlots.front().key, 502);
    data->ClearMiniPartySlots();
    // Saving an empty list still rewrites the file, so the earlier rows do not come back.
    data->SaveMiniPartyInfo();
    EXPECT_EQ(Read(dir.Path() / "savedata" / "MiniPartyInfo.lua"), "");
    EXPECT_FALSE(fs::exists(dir.Path() / "savedata" / "MiniPartyInfo.lua.tmp"));
}
