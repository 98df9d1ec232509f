/*
 * Runs the start-up load of the client data tables over small files and scripts, then checks the
 * results through the table struct, the lookup methods, the map info manager and the word filter.
 * A second run with no files pins the defaults. The call counter kept by the scripts tells a full
 * load from a language reload, which must leave the script-made tables alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/msgstringtable.h"
#include "clientdata/mapinfomgr.h"
#include "tables_fixture.h"
#include "ui/wordfilter.h"

namespace {

// Scripts that count every call, so a reload can show it made none.
constexpr const char* kScripts = R"(
    calls = 0
    function ReqWeaponHitWaveName(t)
        calls = calls + 1
        if t == 2 then return "_hit_sword.wav" elseif t == 3 then return "" end
        return nil
    end
    function ReqshadowFactor(j)
        calls = calls + 1
        if j == 5 then return -1.0 elseif j == 6 then return 0.0 elseif j == 7 then return 1.5 end
        return -1
    end
    function Calls() return calls end
)";

class LoadDataTablesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_NE(InstanceCMapInfoMgr(), nullptr);  // the client data made it
    }
    // Starts at -1 so that a failed call can't pass for a count of zero. Calls() doesn't raise the
    // counter itself, so reading it leaves the next comparison intact.
    int32_t ScriptCalls() {
        int32_t calls = -1;
        EXPECT_TRUE(data->GetLuaBridge()->Call("Calls", ">d", &calls));
        return calls;
    }
};

TEST_F(LoadDataTablesTest, TablesOfTheStartUpSequence) {
    Scripts(kScripts);
    // 프론테라 in CP949 as a display name; a comment line between two pairs.
    Data("mp3NameTable.txt", "valmoore.rsw#bgm\\08.mp3#\r\n// a comment#x#\r\nsaltfen.rsw#bgm\\12.mp3#\r\n");
    Data("indoorRswTable.txt", "zz_in.rsw#\r\naa_in.rsw#\r\n");
    Data("mapNameTable.txt", "valmoore.rsw#\xc7\xc1\xb7\xd0\xc5\xd7\xb6\xf3#\r\nlone.rsw#\r\n");
    Data("BuyingStoreItemList.txt", "501#\r\nabc#\r\n-3#\r\n");
    Data("ExceptionMinimapNameTable.txt", "zmap#\r\namap#\r\n");
    Data("manner.txt", "BadWord\r\n  \r\n");

    const size_t words = g_wordFilter.Words().size();  // the list is the program's one
    // Succeeds although no position file was written, so one absent table doesn't fail the whole
    // load.
    EXPECT_TRUE(data->LoadDataTables());
    const StartupTables& t = data->Tables();
    ASSERT_EQ(t.mapMusic.size(), 2u);
    // The pairs are sorted by map name: "saltfen.rsw" comes first though the file lists it last.
    EXPECT_STREQ(t.mapMusic[0].first, "saltfen.rsw");
    EXPECT_STREQ(t.mapMusic[1].second, "bgm\\08.mp3");
    EXPECT_EQ(data->GetMapMusicName("valmoore.rsw"), "bgm\\08.mp3");
    // The prefixed name doesn't fall back to the plain "valmoore.rsw" row; it gets the same
    // default track as an unknown map.
    EXPECT_EQ(data->GetMapMusicName("1234@valmoore.rsw"), "bgm\\01.mp3");
    EXPECT_EQ(data->GetMapMusicName("nowhere.rsw"), "bgm\\01.mp3");
    ASSERT_EQ(t.indoorMaps.size(), 2u);
    EXPECT_STREQ(t.indoorMaps[0], "aa_in.rsw");
    EXPECT_TRUE(data->IsIndoorMap("zz_in.rsw"));
    // These rows keep file order, unlike the sorted name tables, and a row that isn't a number is
    // stored as 0 instead of being dropped.
    EXPECT_EQ(t.buyingStoreItems, (std::vector<int32_t>{501, 0, -3}));
    EXPECT_EQ(t.minimapExceptions, (std::vector<std::string>{"amap", "zmap"}));
    EXPECT_EQ(InstanceCMapInfoMgr()->GetMapDisplayName("valmoore.rsw"), "\xc7\xc1\xb7\xd0\xc5\xd7\xb6\xf3");
    EXPECT_EQ(InstanceCMapInfoMgr()->FindMapInfo("lone.rsw"), nullptr);  // no partner: dropped

    ASSERT_EQ(t.weaponHitSounds.size(), 105u);
    EXPECT_EQ(t.weaponHitSounds[2], "_hit_sword.wav");
    EXPECT_EQ(t.weaponHitSounds[3], "_hit_mace.wav");   // empty answer
    EXPECT_EQ(t.weaponHitSounds[4], "_hit_mace.wav");   // nil answer
    // Negative answers are left out, both the -1.0 for job 5 and the plain -1 for the rest, while
    // 0.0 is a real factor and stays.
    EXPECT_EQ(t.shadowFactors, (std::map<int32_t, float>{{6, 0.0f}, {7, 1.5f}}));

    ASSERT_EQ(t.bodyHitSounds.size(), 28051u);
    EXPECT_STREQ(data->GetJobHitSound(4050), "player_wooden_male.wav");
    EXPECT_STREQ(data->GetJobHitSound(4240), "player_clothes.wav");
    EXPECT_STREQ(data->GetJobHitSound(4239), "player_metal.wav");
    EXPECT_STREQ(data->GetJobHitSound(1), "player_metal.wav");
    EXPECT_EQ(t.chatWords.size(), 303u);
    EXPECT_EQ(t.skillEffect1.size(), 5390u);
    EXPECT_EQ(t.emotionShortcuts[0], MsgStr(544));
    EXPECT_EQ(t.mapPos.groupCount, -1);  // no position file
    EXPECT_EQ(data->GetNpcLocationRadius(7, false), 1.5f);
    EXPECT_EQ(data->GetNpcLocationRadius(8, false), 1.0f);
    // The blank line in the file adds no word, so the list grows by one, and the word is stored in
    // lower case.
    EXPECT_EQ(g_wordFilter.Words().size(), words + 1);
    EXPECT_STREQ(g_wordFilter.Words().back(), "badword");

    // The language reload repeats only its five steps: no script calls, the
    // other tables untouched, the display names and the word list read again.
    const int32_t calls = ScriptCalls();
    // One call for each of the 105 weapon sounds plus 32001 shadow factor queries, 32106 in all.
    EXPECT_EQ(calls, 105 + 32001);
    Data("mp3NameTable.txt", "");
    Data("mapNameTable.txt", "valmoore.rsw#Valmoore#\r\n");
    data->ReloadLanguageTables();
    EXPECT_EQ(ScriptCalls(), calls);
    // The music file is empty by now, so two remaining rows prove it wasn't read again; t is a
    // reference and shows the live tables.
    EXPECT_EQ(t.mapMusic.size(), 2u);
    EXPECT_EQ(InstanceCMapInfoMgr()->GetMapDisplayName("valmoore.rsw"), "Valmoore");
    // Reloading appends to the word list without clearing it: the unchanged file adds its one word
    // a second time.
    EXPECT_EQ(g_wordFilter.Words().size(), words + 2);
}

TEST_F(LoadDataTablesTest, MissingFilesGiveEmptyTables) {
    EXPECT_FALSE(data->LoadDataTables());
    const StartupTables& t = data->Tables();
    EXPECT_TRUE(t.mapMusic.empty());
    EXPECT_TRUE(t.indoorMaps.empty());
    EXPECT_TRUE(t.buyingStoreItems.empty());
    EXPECT_TRUE(t.fog.empty());
    EXPECT_TRUE(t.shadowFactors.empty());
    // With no script to answer, every one of the 105 entries still gets the default sound, so the
    // table keeps its full size.
    EXPECT_EQ(t.weaponHitSounds, std::vector<std::string>(105, "_hit_mace.wav"));
    EXPECT_EQ(data->GetMapMusicName("valmoore.rsw"), "bgm\\01.mp3");
}

}  // namespace
