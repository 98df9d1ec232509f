/*
 * Tests message loading, charset tags, letter mirroring and UI path lookup against files written
 * to a temporary directory. The fixture pairs that directory with a scoped working directory, so a
 * test writes its data first and then calls the loader or resolver with relative paths. The loaded
 * table, service type, script links and resource manager are shared by the whole process, so setup
 * and teardown reset them around each test. Tests that change files after a lookup also clear the
 * path cache.
 */
#include "base/msgstringtable.h"

#include <gtest/gtest.h>

#include <string>

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/scriptlinks.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "support/clientinfo_reset.h"
#include "support/temp_dir.h"
#include "ui/language.h"

namespace {

class MsgStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        ResetClientInfoSettings();
        CResMgr::DestroyInstance();
        CResMgr::CreateInstance();
        RegisterResourceTypes();
    }
    // The links go first because a test may have set them to a local object that no longer exists
    // here. The table outlives the test, so an empty file is loaded over its texts while the
    // directory is still there.
    void TearDown() override {
        SetScriptLinks(nullptr);
        ResetClientInfoSettings();
        dir.Write("data/msgStringTable.txt", "");
        LoadMsgStringTable();
        CResMgr::DestroyInstance();
        platform::ClearPathCache();
    }
    // Must stay declared before cwd, which is built from its path and destroyed before it.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
};

// A game mode with a selected skin.
class SkinLinks : public CScriptLinks {
public:
    bool IsGameModeRunning() override { return gameMode; }
    // Reports a skin every time, so gameMode alone decides whether the skin may be used.
    bool GetActiveSkinPath(std::string& path) override {
        path = "skin\\blue\\";
        return true;
    }
    bool gameMode = false;
};

const std::string kUIDir = kUIFolder;

}  // namespace

TEST_F(MsgStringTest, ReadsTheMessageFile) {
    // The comment line takes no index although it contains '#', so "last" gets 3. Line breaks do
    // not become part of the next text, and "tail", which no '#' closes, is not an entry.
    dir.Write("data/msgStringTable.txt", "a#b#\r\nz#\r\n//note#x#\r\nlast#tail\r\n");
    LoadMsgStringTable();
    EXPECT_STREQ(MsgStr(0), "a");
    EXPECT_STREQ(MsgStr(1), "b");
    EXPECT_STREQ(MsgStr(2), "z");
    EXPECT_STREQ(MsgStr(3), "last");
    EXPECT_STREQ(MsgStr(4), "NO MSG");
    EXPECT_STREQ(MsgStr(3785), "NO MSG");
    EXPECT_STREQ(GetMsgStrRaw(1), "b");
}

TEST_F(MsgStringTest, TableBoundsAndOverflowText) {
    std::string file;
    // Five texts more than the table holds, so loading must stop at its end.
    for (int i = 0; i < kMsgStringCount + 5; ++i) file += "m" + std::to_string(i) + "#";
    dir.Write("data/msgStringTable.txt", file + "\r\n");
    LoadMsgStringTable();
    EXPECT_STREQ(MsgStr(3785), "m3785");
    EXPECT_STREQ(MsgStr(3786), "NO MSG : 3786");
    EXPECT_STREQ(MsgStr(-5), "NO MSG : -5");
    // The full text has 20 characters, 9 for "NO MSG : " and 11 for the number; with the
    // terminator only 19 fit, so the final 8 is lost.
    EXPECT_STREQ(MsgStr(INT32_MIN), "NO MSG : -214748364");  // cut to the 20-byte text
    EXPECT_STREQ(GetMsgStrRaw(5000), "");
}

TEST_F(MsgStringTest, MissingFileGivesNoMsgEverywhere) {
    dir.Write("data/msgStringTable.txt", "a#\r\n");
    LoadMsgStringTable();
    ASSERT_STREQ(MsgStr(0), "a");
    std::filesystem::remove(dir.Path() / "data/msgStringTable.txt");
    // The first load found the file, so a cached path could hide its removal.
    platform::ClearPathCache();
    LoadMsgStringTable();
    EXPECT_STREQ(MsgStr(0), "NO MSG");
}

TEST_F(MsgStringTest, CharsetTagsGoInFrontOfTexts) {
    dir.Write("data/msgStringTable.txt", "x#y#/where#\r\n");
    g_serviceType = kServiceGermany;
    SetLanguageByServiceType();  // Germany switches tags on
    ASSERT_TRUE(g_charsetTag);
    ASSERT_NE(g_language, nullptr);
    LoadMsgStringTable();
    const std::string tag = g_language->GetCharsetTag(1);
    ASSERT_EQ(tag.size(), 3u);
    EXPECT_EQ(tag[0], '|');
    EXPECT_EQ(MsgStr(1), tag + "y");
    EXPECT_EQ(MsgStr(1), tag + "y");  // built once, then reused
    // A text that starts with a slash gets no tag.
    EXPECT_STREQ(MsgStr(2), "/where");
    EXPECT_STREQ(MsgStr(3), "NO MSG");
    // Switching tags off takes effect without a reload, so the plain text must survive the
    // tagging.
    g_charsetTag = false;
    EXPECT_STREQ(MsgStr(1), "y");
}

TEST_F(MsgStringTest, MirrorLettersIsItsOwnInverse) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    g_serviceType = kServiceKorea;
    std::string mirrored = all;
    MirrorLetters(mirrored);
    EXPECT_NE(mirrored, all);
    for (size_t i = 0; i < all.size(); ++i) {
        const auto b = static_cast<unsigned char>(all[i]);
        // Every byte in these three ranges must change, so none may be its own mirror, and all
        // others stay as they are.
        const bool paired = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= 0xB0 && b <= 0xBF);
        EXPECT_EQ(mirrored[i] != all[i], paired) << static_cast<int>(b);
    }
    std::string twice = mirrored;
    MirrorLetters(twice);
    EXPECT_EQ(twice, all);
    char text[] = "Monster_Action_Table 123 !";
    EXPECT_EQ(MirrorLetters(text), text);
    EXPECT_STREQ(MirrorLetters(text), "Monster_Action_Table 123 !");
    g_serviceType = kServiceAmerica;
    std::string same = all;
    MirrorLetters(same);
    EXPECT_EQ(same, all);
    EXPECT_FALSE(IsSpecialAid(2000001));
    g_serviceType = kServiceKorea;
    EXPECT_TRUE(IsSpecialAid(2000001));
    EXPECT_FALSE(IsSpecialAid(2000005));
}

TEST_F(MsgStringTest, UIPathsComeFromTheSkinOnlyInTheGameMode) {
    SkinLinks links;
    SetScriptLinks(&links);
    const std::string path = kUIDir + "basic_interface\\btn.bmp";
    dir.Write("data/texture/skin/blue/basic_interface/btn.bmp", "x");
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), path);  // the login mode never uses the skin
    links.gameMode = true;
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), "skin\\blue\\basic_interface\\btn.bmp");
    const std::string other = kUIDir + "other.bmp";
    // The skin has no copy of this file, so the path comes back unchanged.
    EXPECT_EQ(std::string(ResolveUIPath(other.c_str())), other);
    EXPECT_EQ(std::string(ResolveUIPath("")), "");
    EXPECT_STREQ(ResolveUIPath("plain.bmp"), "plain.bmp");
}

TEST_F(MsgStringTest, UIPathsOfOtherServices) {
    const std::string path = kUIDir + "login.bmp";
    dir.Write("data/texture/UI/login.bmp", "x");
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), path);  // Korea has no "UI\" copies
    g_serviceType = kServiceAmerica;
    SetLanguageByServiceType();
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), "UI\\login.bmp");
    // The language folder's copy comes first.
    const std::string folder = g_language->GetLanguageFolder();
    // The folder name ends in a separator, which is cut off here and replaced by a forward slash.
    dir.Write("data/texture/" + folder.substr(0, folder.size() - 1) + "/" + "유저인터페이스/login.bmp", "x");
    // The lookup above ran before this copy existed, so its cached result must go.
    platform::ClearPathCache();
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), folder + path);
}
