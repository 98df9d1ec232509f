// The tip text files of the guild tip and tip-of-the-day windows: the tips a
// file's bytes make, which file each service reads from the disk or through
// the file manager, and the lists of the run that read their file once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "platform/path.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/tiptextlist.h"

namespace {

using Tips = std::vector<CTipTextList::Tip>;

class TipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        previousWindows_ = UIWindowMgr::ReplaceInstance(&windows_);
        previousLanguage_ = g_language;
        previousService_ = g_serviceType;
        g_language = &language_;
        CTipTextList::GuildTipList().Clear();
        CTipTextList::TipOfTheDayList().Clear();
    }
    void TearDown() override {
        CTipTextList::GuildTipList().Clear();
        CTipTextList::TipOfTheDayList().Clear();
        CFileMgr::Instance().RemoveAllPaks();
        g_serviceType = previousService_;
        g_language = previousLanguage_;
        UIWindowMgr::ReplaceInstance(previousWindows_);
        platform::ClearPathCache();
    }
    void MountArchive(const ArchiveWriter& archive) {
        archive.WriteTo((dir_.Path() / "data.vrf").string());
        ASSERT_TRUE(CFileMgr::Instance().AddPak("data.vrf"));
    }
    // Both lists start again, as in a new run.
    void NewRun() {
        CTipTextList::GuildTipList().Clear();
        CTipTextList::TipOfTheDayList().Clear();
        platform::ClearPathCache();
    }

    TempDir dir_;
    ScopedWorkingDir cwd_{dir_.Path()};
    UIWindowMgr windows_;
    CLanguage language_;
    UIWindowMgr* previousWindows_ = nullptr;
    CLanguage* previousLanguage_ = nullptr;
    int32_t previousService_ = 0;
};

}  // namespace

TEST(TipText, AnyBytesMakeSomeTips) {
    const std::string hugeLine(1 << 20, 'x');
    struct Case {
        const char* what;
        std::string text;
        Tips tips;
    } cases[] = {
        {"an empty file", "", {}},
        {"no hash sign", "A1\nA2\n", {}},
        {"two hash signs first", "##", {{""}, {""}}},
        {"a lone hash sign after each tip", "A1\nA2\n#\nB1\n#\n", {{"A1", "A2", ""}, {"", "B1", ""}}},
        {"tips on one line", "A#B#", {{"A"}, {"B"}}},
        {"an open last tip", "A#B\nC", {{"A"}}},
        {"a NUL cuts its line", std::string("A\0x\nB#", 6), {{"A", "B"}}},
        {"CR LF read raw", "A\r\nB\r\n#", {{"A\r", "B\r", ""}}},
        {"double-byte text", "\xC6\xC1\n#", {{"\xC6\xC1", ""}}},  // 팁 (tip)
        {"one huge line", hugeLine + "#", {{hugeLine}}},
    };
    for (const Case& c : cases) {
        CTipTextList list;
        list.AppendTips(c.text);
        EXPECT_EQ(list.tips, c.tips) << c.what;
    }
}

TEST_F(TipFiles, ServiceZeroReadsTheDiskInTextMode) {
    g_serviceType = kServiceKorea;
    dir_.Write("GuildTip.txt", "G1\r\nG2\r\n#\r\nG3#");
    dir_.Write("tipOfTheday.txt", "T1#T2\r\n#\x1AT3#");
    EXPECT_EQ(CTipTextList::GetGuildTips(), (Tips{{"G1", "G2", ""}, {"", "G3"}}));
    EXPECT_EQ(CTipTextList::GetTipOfTheDayCount(), 2);
    EXPECT_EQ(CTipTextList::GetTipOfTheDay(1), (CTipTextList::Tip{"T2", ""}));
    EXPECT_EQ(CTipTextList::GetTipOfTheDay(-1), CTipTextList::Tip{"T1"});
    EXPECT_EQ(CTipTextList::GetTipOfTheDay(2), CTipTextList::Tip{"T1"});

    // A file in the archive is not read for service 0.
    NewRun();
    ArchiveWriter archive;
    archive.Add("data\\GuildTip.txt", "packed#");
    MountArchive(archive);
    std::filesystem::remove(dir_.Path() / "GuildTip.txt");
    EXPECT_FALSE(CTipTextList::LoadGuildTips());
    EXPECT_TRUE(CTipTextList::GuildTipList().tips.empty());
}

TEST_F(TipFiles, ServiceNineteenChoosesByTheLanguageChosenAtLogin) {
    g_serviceType = kServiceUae;
    dir_.Write("tipoftheday.txt", "right to left#");
    dir_.Write("tipOfTheday_Eng.txt", "english\r\n#");
    windows_.m_rightToLeft = 1;
    EXPECT_EQ(CTipTextList::GetTipOfTheDay(0), CTipTextList::Tip{"right to left"});
    // A later change of the choice does not read again.
    windows_.m_rightToLeft = 0;
    EXPECT_EQ(CTipTextList::GetTipOfTheDay(0), CTipTextList::Tip{"right to left"});

    NewRun();
    EXPECT_EQ(CTipTextList::GetTipOfTheDay(0), (CTipTextList::Tip{"english", ""}));
}

TEST_F(TipFiles, OtherServicesReadTheLanguageFoldersCopyThroughTheFileManager) {
    g_serviceType = 1;
    language_.SetUserLanguage(9, "english\\");
    ArchiveWriter archive;
    archive.Add("data\\english\\tipofday.txt", "E1\r\n#E2#");
    archive.Add("data\\GuildTip.txt", "bare\r\n#");
    MountArchive(archive);
    // The bytes arrive as stored: CR stays at the line's end.
    EXPECT_EQ(CTipTextList::GetTipOfTheDayCount(), 2);
    EXPECT_EQ(CTipTextList::GetTipOfTheDay(0), (CTipTextList::Tip{"E1\r", ""}));
    EXPECT_EQ(CTipTextList::GetGuildTips(), (Tips{{"bare\r", ""}}));
}

TEST_F(TipFiles, AMissingFileIsNotLookedForAgain) {
    g_serviceType = kServiceKorea;
    EXPECT_TRUE(CTipTextList::GetGuildTips().empty());
    EXPECT_TRUE(CTipTextList::GuildTipList().loaded);
    EXPECT_EQ(CTipTextList::GetTipOfTheDayCount(), 0);
    // No tip to give: an empty one, not one read past the list.
    EXPECT_TRUE(CTipTextList::GetTipOfTheDay(0).empty());
    dir_.Write("GuildTip.txt", "late#");
    dir_.Write("tipOfTheday.txt", "late#");
    platform::ClearPathCache();
    EXPECT_TRUE(CTipTextList::GetGuildTips().empty());
    EXPECT_EQ(CTipTextList::GetTipOfTheDayCount(), 0);

    // Service 1: a file the file manager does not find fails the load.
    NewRun();
    g_serviceType = 1;
    std::filesystem::remove(dir_.Path() / "GuildTip.txt");
    EXPECT_FALSE(CTipTextList::LoadGuildTips());
    // The file object takes an empty file for a missing one.
    dir_.Write("data/GuildTip.txt", "");
    NewRun();
    EXPECT_FALSE(CTipTextList::LoadGuildTips());
    // From the disk in text mode an empty file is read, with no tips.
    NewRun();
    g_serviceType = kServiceKorea;
    dir_.Write("GuildTip.txt", "");
    EXPECT_TRUE(CTipTextList::LoadGuildTips());
    EXPECT_TRUE(CTipTextList::GuildTipList().tips.empty());
}
