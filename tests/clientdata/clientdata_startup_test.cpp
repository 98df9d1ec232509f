// The client data's construction, second start-up stage and destruction,
// the data script list and the options, over fixture scripts on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "3dlib/displayoptions.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientwindows_fixture.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/itemtables.h"
#include "contents/achievement/achievementmgr.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "contents/hotkey/userhotkeymgr.h"
#include "gamemode/gamecamera.h"
#include "navigation/navimgr.h"
#include "navigation/worldviewdata.h"
#include "network/connection.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/spritequality.h"
#include "support/clientinfo_reset.h"
#include "support/loopbackserver.h"
#include "support/temp_dir.h"
#include "ui/embedfont.h"

namespace {

// Every fixture script appends its own name to the global `order`.
std::string Appender(const std::string& name, const std::string& more = "") {
    // A fresh script state has no order yet, so the (order or '') part lets whichever script runs
    // first begin the string. The text in more follows on its own line and can define functions
    // that append to order later.
    return "order = (order or '') .. '" + name + ";'\n" + more;
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Runs the client data against a temporary folder that is also the working directory, so a script
// exists for it only when a test writes one. Message boxes are recorded instead of shown, and
// tests count them to see which failures were reported.
class ClientDataStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClientInfoSettings();
        platform::ClearPathCache();
        // Paks left mounted by an earlier test could answer for a script that a test here leaves
        // out on purpose.
        CFileMgr::Instance().RemoveAllPaks();
    }
    void TearDown() override {
        // Several tests destroy the client data or the navigation manager themselves, so these
        // calls also have to work when the instance is already gone. The client info settings are
        // reset too, because they are globals that outlive the fixture.
        CClientData::DestroyInstance();
        CItemInfoMgr::DestroyInstance();
        UnloadItemTables();
        DestroyCNaviMgr();
        DestroyCWorldViewData();
        ResetClientInfoSettings();
        platform::ClearPathCache();
    }

    // A script of the data form: "data\LuaFiles514\<name>.lua".
    void DataScript(const std::string& name, const std::string& body) {
        // The path cache is dropped after the write, because a lookup made before the file existed
        // may have been remembered.
        dir.Write("data/LuaFiles514/" + Slashes(name) + ".lua", body);
        platform::ClearPathCache();
    }
    // A script of the disk form: "<name>.lua" beside the program.
    void DiskScript(const std::string& name, const std::string& body) {
        dir.Write(Slashes(name) + ".lua", body);
        platform::ClearPathCache();
    }
    CClientData& Make() {
        // A failed creation is noted without ending the test, since ASSERT_TRUE cannot be used in
        // a function that returns a value. The reference ends with DestroyInstance, so tests that
        // start again call Make anew.
        EXPECT_TRUE(CClientData::CreateInstance());
        return *InstanceCClientData();
    }
    std::string Order(CClientData& data) {
        std::string order;
        // Needs a fixture script that defines getorder; the string is empty without a bridge. It
        // is also empty when no script has appended its name, because getorder then returns nil.
        if (data.GetLuaBridge()) data.GetLuaBridge()->Call("getorder", ">s", &order);
        return order;
    }
    size_t BoxesWithText(const std::string& text) const {
        const auto shown = boxes.Boxes();
        return static_cast<size_t>(
            std::count_if(shown.begin(), shown.end(), [&](const auto& box) { return box.text == text; }));
    }
    std::string ReadFile(const std::string& relative) const {
        // Binary mode keeps CR LF apart from LF, which the tests on saved options compare. A file
        // that cannot be opened reads as an empty string.
        std::ifstream in(dir.Path() / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The order matters: cwd takes its path from dir, and as members are destroyed in reverse, cwd
    // is undone before the folder it points to goes.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
};

}  // namespace

TEST_F(ClientDataStartupTest, AFailingManagerShowsOneBoxAndConstructionGoesOn) {
    struct Case {
        bool (*preMake)();
        const char* text;
    };
    const Case cases[] = {
        {&CUserHotkeyMgr::CreateInstance, "CUserHotkeyMgr::CreateInstance()"},
        {&CBarterMarketItemMgr::CreateInstance, "InstanceCBarterMarketItemMgr::CreateInstance()"},
        {&CExpandedBarterMarketItemMgr::CreateInstance, "InstanceCBarterMarketItem2Mgr::CreateInstance()"},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        ASSERT_TRUE(c.preMake());  // the second creation then fails
        CClientData& data = Make();
        EXPECT_EQ(BoxesWithText(c.text), 1u) << c.text;
        for (const auto& box : boxes.Boxes())
            if (box.text == c.text) {
                EXPECT_EQ(box.caption, "Error");
            }
        // The others were made all the same.
        EXPECT_NE(InstanceCUserHotkeyMgr(), nullptr);
        EXPECT_NE(InstanceCBarterMarketItemMgr(), nullptr);
        EXPECT_NE(InstanceCBarterMarketItem2Mgr(), nullptr);
        EXPECT_STREQ(data.GetNamedSlotText(0), "nothing");
        CClientData::DestroyInstance();
        // The destruction takes down all three managers, including the one that the test made and
        // the client data could not.
        EXPECT_EQ(InstanceCUserHotkeyMgr(), nullptr);
        EXPECT_EQ(InstanceCBarterMarketItemMgr(), nullptr);
        EXPECT_EQ(InstanceCBarterMarketItem2Mgr(), nullptr);
    }
    // Without its script the achievement manager is absent and says so.
    boxes.Clear();
    // The temporary folder holds no achievement script, so this run takes the failure path: no
    // achievement manager remains, yet the client data can still record a trace for id 5.
    CClientData& data = Make();
    EXPECT_EQ(BoxesWithText("CAchievementMgr file init"), 1u);
    EXPECT_EQ(InstanceCAchievementMgr(), nullptr);
    // The client data's achievement paths answer as for an unknown id.
    EXPECT_EQ(data.AddAchievementTitle(5), -1);
    EXPECT_TRUE(data.ToggleAchievementTrace(5));
    EXPECT_TRUE(data.IsAchievementTraced(5));
}

TEST_F(ClientDataStartupTest, AnAchievementScriptThatRunsKeepsTheManager) {
    // The file ends in .lub but holds plain script text. Its main answers true, and the manager
    // stays.
    dir.Write("system/Achievement_list.lub", "function main() return true, 'good' end\n");
    platform::ClearPathCache();
    Make();
    EXPECT_EQ(BoxesWithText("CAchievementMgr file init"), 0u);
    EXPECT_NE(InstanceCAchievementMgr(), nullptr);
    CClientData::DestroyInstance();
    EXPECT_EQ(InstanceCAchievementMgr(), nullptr);
}

TEST_F(ClientDataStartupTest, OtherServicesLoadNoEmbeddedFonts) {
    g_serviceType = 1;
    CClientData& data = Make();
    // With service type 1 Init loads no fonts. The tip box file is missing as well, which shows
    // one box but does not make Init fail.
    EXPECT_TRUE(data.Init());
    EXPECT_EQ(g_embedFont, nullptr);
    EXPECT_EQ(BoxesWithText("TipBox file Init"), 1u);
    EXPECT_NE(data.GetLuaBridge(), nullptr);
    CClientData::DestroyInstance();
    EXPECT_EQ(g_embedFont, nullptr);
}

TEST_F(ClientDataStartupTest, TheHomeServiceEndsTheRunAtTheFirstMissingFont) {
    g_serviceType = 0;
    // The first font is there (unreadable: its result is not looked at), the second is not.
    dir.Write("System/Font/RixSquirrel_10.eot", "not a font at all");
    platform::ClearPathCache();
    CClientData& data = Make();
    // The walk over the fonts stops at RixLoveangel_10.eot, so one box appears although later
    // fonts are missing too. The font object already exists with its reference string by then, and
    // destroying the client data releases it.
    EXPECT_FALSE(data.Init());
    ASSERT_NE(g_embedFont, nullptr);
    EXPECT_STREQ(g_embedFont->GetReferenceString(), "http://www.tervalon.example.com");
    std::vector<std::string> missing;
    for (const auto& box : boxes.Boxes())
        if (box.text.find(".eot \xc6\xc4\xc0\xcf \xbe\xf8\xc0\xbd!") != std::string::npos && box.caption == "Error")
            missing.push_back(box.text);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("RixLoveangel_10.eot"), std::string::npos);
    CClientData::DestroyInstance();
    EXPECT_EQ(g_embedFont, nullptr);
}

// The font layer reads the file and finds no font in it: that is the back
// end's invalid font data (-4); only a file that cannot be read at all is -2.
TEST_F(ClientDataStartupTest, AFontFileTheFontLayerCannotReadAnswersMinusFour) {
    dir.Write("System/Font/RixKid_10.eot", "not a font at all");
    platform::ClearPathCache();
    ASSERT_TRUE(CEmbedFont::CreateInstance());
    // The 7 shows that a failed load clears the reference: it must read 0 afterwards.
    uintptr_t ref = 7;
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixKid_10.eot"), -4);
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixMagic_10.eot"), CEmbedFont::kMissingFileEndsRun);
    std::string longText(300, 'x');
    CEmbedFont::SetReferenceString(longText.c_str());
    EXPECT_EQ(std::string(g_embedFont->GetReferenceString()), std::string(255, 'x'));
    CEmbedFont::Release();
}

TEST_F(ClientDataStartupTest, DataScriptsLoadInTheirOrderAndMissingOnesAreSkipped) {
    // This script runs first, so it defines what the later ones need: getorder for the test, and
    // two hot-key functions that write their calls into order. SetUserHotKey adds its fifth
    // argument, ResetTheHotKey its second, which gives UserKeys_s, Reset132 and Reset135 in the
    // result.
    DataScript("Lua Files\\DataInfo\\ChangeDirectoryList",
               Appender("ChangeDirectoryList", "function getorder() return order end\n"
                                               "function SetUserHotKey(p, i, k, m, d) order = order .. d .. ';' end\n"
                                               "function ResetTheHotKey(p, i, k, m) order = order .. 'Reset' .. i .. ';' end\n"));
    // The player's keys are in before the hot-key table resets its two fixed
    // bindings. A saved file reaches nothing the data scripts defined: the
    // keys come as the calls it may make, and the options file leaves a mark
    // the script after it reads.
    DiskScript("SaveData\\UserKeys_s", "SetUserHotKey(1, 2, 3, 4, 'UserKeys_s')\n");
    DataScript("xofyldas", Appender("xofyldas"));
    // The party booking list takes its regions right after its scripts.
    DataScript("lua files\\seekparty\\party_booking_function",
               Appender("booking", "function queryRegionInfo(i) if i == 2 then order = order .. 'Region;' "
                                   "return 0, 'Fields' end return 0, nil end\n"));
    DataScript("Lua Files\\ChatWndInfo\\ChatWndInfo_F", Appender("ChatWndInfo_F", "CanDragWnd = 1\n"));
    // The system script sets the mark to nil and the saved file sets it to 1. Had the saved file
    // run before it, the mark would be gone when _New_2DLayerDir_F looks, and SavedOptionInfo
    // would be absent from the order.
    DiskScript("System\\LuaFiles514\\OptionInfo", Appender("SysOptionInfo", "SavedOptionInfoRan = nil\n"));
    DiskScript("SaveData\\OptionInfo", "SavedOptionInfoRan = 1\n");
    DataScript("Lua Files\\SprEditInfo\\_New_2DLayerDir_F",
               "order = order .. (SavedOptionInfoRan and 'SavedOptionInfo;' or '') .. 'New2D;'\n");
    DataScript("Lua Files\\SprEditInfo\\_New_SmallLayerDir_female", Appender("NewSmallF"));
    DataScript("Lua Files\\Navigation\\Navi_f_krpri",
               Appender("Navi_f", "function queryNavi_MapInfo(i) if i == 1 then return 'navmap', '', 5001, 9, 9 end end\n"));
    DataScript("Lua Files\\Navigation\\navi_picknpc_krpri", Appender("picknpc"));
    DataScript("Lua Files\\worldviewdata\\worldviewdata_Language", Appender("wvLanguage"));
    DataScript("Lua Files\\transparentItem\\transparentItem_f", Appender("transparent_f"));
    DataScript("Lua Files\\service_korea\\ExternalSettings_kr", Appender("ExternalSettings_kr"));
    DataScript("Lua Files\\Agit\\AgitConfig_F", Appender("AgitConfig_F"));
    // Service 0 with server type 0 selects the krpri navigation files and the settings script
    // ExternalSettings_kr, the ones written above.
    g_serviceType = 0;
    g_serverType = 0;
    CClientData& data = Make();
    data.LoadDataScripts();
    // Scripts the loader asks for but the test did not write leave no trace here, so a missing
    // file neither stops the run nor changes the order of the rest.
    EXPECT_EQ(Order(data),
              "ChangeDirectoryList;UserKeys_s;Reset132;Reset135;xofyldas;ChatWndInfo_F;booking;Region;SysOptionInfo;"
              "SavedOptionInfo;New2D;NewSmallF;"
              "Navi_f;picknpc;wvLanguage;transparent_f;ExternalSettings_kr;AgitConfig_F;");
    EXPECT_EQ(data.m_bCanDragWnd, 1);
    // queryRegionInfo answers 0 for other numbers too, but with nil as the name, and those leave
    // no entry; number 2 alone yields Fields.
    EXPECT_EQ(data.m_partyBooking.regionNames, std::vector<std::string>{"Fields"});
    EXPECT_EQ(data.m_bNew2DLayerTable, 1);
    EXPECT_EQ(BoxesWithText("NO!! 2D_LAYER_NEW_TABLE"), 0u);
    EXPECT_NE(InstanceCNaviMgr().FindMap("navmap"), nullptr) << "the navigation data was built";
    EXPECT_EQ(InstanceCWorldViewData().m_loadedScripts, 1);  // the list script is missing
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data"));
}

TEST_F(ClientDataStartupTest, WithoutTheNewLayerTablesOneNoticeIsShown) {
    CClientData& data = Make();
    data.LoadDataScripts();
    EXPECT_EQ(data.m_bNew2DLayerTable, 0);
    ASSERT_EQ(BoxesWithText("NO!! 2D_LAYER_NEW_TABLE"), 1u);
    for (const auto& box : boxes.Boxes())
        if (box.text == "NO!! 2D_LAYER_NEW_TABLE") {
            EXPECT_EQ(box.caption, "\xbe\xcb\xb8\xb2");
        }
    // No first navigation script: nothing of the navigation data is asked.
    EXPECT_EQ(BoxesWithText("Map \xb7\xe7\xbe\xc6 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0 1"), 0u);
}

TEST_F(ClientDataStartupTest, TheSavedChatLayoutFallsBackToTheDefaultOne) {
    struct Case {
        const char* saved;  // null: no saved file
        bool defaultLoaded;
    };
    // A saved file counts when it defines ChatSubWnd_1. One that runs without defining it, x = 1,
    // is treated like a missing or broken one, and the default layout is loaded.
    const Case cases[] = {{nullptr, true}, {"x = 1", true}, {"ChatSubWnd_1 = {}", false}, {"this is not lua", true}};
    for (const Case& c : cases) {
        // A folder per case keeps a saved file of one case from reaching the next. caseCwd is
        // declared after caseDir so that the working directory is left before the folder is
        // removed.
        TempDir caseDir;
        ScopedWorkingDir caseCwd(caseDir.Path());
        platform::ClearPathCache();
        caseDir.Write("data/LuaFiles514/Lua Files/DataInfo/ChangeDirectoryList.lua",
                      "function getorder() return order end\n");
        if (c.saved) caseDir.Write("SaveData/ChatWndInfo_U.lua", c.saved);
        caseDir.Write("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua", Appender("default"));
        platform::ClearPathCache();
        CClientData& data = Make();
        data.LoadDataScripts();
        EXPECT_EQ(Order(data) == "default;", c.defaultLoaded) << (c.saved ? c.saved : "none");
        CClientData::DestroyInstance();
        // The navigation manager is a separate object that outlives the client data, so the loop
        // destroys it to give the next case a new one.
        DestroyCNaviMgr();
    }
}

TEST_F(ClientDataStartupTest, ASavedFileThatRunsOutOfMemoryIsSetAsideAndTheNextStartIsClean) {
    // One line that fills a table without end, in any saved file: the run
    // stops with a box, the file is kept aside and the defaults are used, so
    // the next start shows nothing.
    struct Case {
        const char* file;
        const char* line;
    };
    // Three of the lines grow a table or a list of key calls for up to a billion steps. The last
    // doubles one letter 40 times, which is about 10^12 bytes after few steps, so a limit on steps
    // alone would not stop it.
    const Case cases[] = {
        {"SaveData/ChatWndInfo_U.lua", "ChatSubWnd_1 = {} for i = 1, 1e9 do ChatSubWnd_1[i] = i end"},
        {"SaveData/UserKeys_s.lua", "for i = 1, 1e9 do SetUserHotKey(i, i, i, i) end"},
        {"SaveData/OptionInfo.lua", "OptionInfoList = {} for i = 1, 1e9 do OptionInfoList[i] = 'x' .. i end"},
        {"SaveData/ChatWndInfo_U.lua", "s = 'x' for i = 1, 40 do s = s .. s end"},
    };
    // One start of the data scripts: the boxes it showed for saved files.
    const auto start = [this] {
        // The second start must see that the file was renamed by the first, so the path cache goes
        // before the load. Clearing the boxes makes the count belong to this start alone.
        platform::ClearPathCache();
        boxes.Clear();
        Make().LoadDataScripts();
        CClientData::DestroyInstance();
        DestroyCNaviMgr();
        const auto shown = boxes.Boxes();
        // rfind with position 0 tests whether the caption begins with the SaveData folder, so
        // boxes about other missing files are left out.
        return std::count_if(shown.begin(), shown.end(),
                             [](const auto& box) { return box.caption.rfind("SaveData\\", 0) == 0; });
    };
    for (const Case& c : cases) {
        TempDir caseDir;
        ScopedWorkingDir caseCwd(caseDir.Path());
        caseDir.Write(c.file, c.line);
        // The first start reports the file and moves it to its name plus .bad; the second finds no
        // saved file and stays quiet. The content is kept under the new name, so nothing the
        // player had is lost.
        EXPECT_EQ(start(), 1) << c.line;
        EXPECT_FALSE(std::filesystem::exists(caseDir.Path() / c.file)) << c.line;
        EXPECT_TRUE(std::filesystem::exists(caseDir.Path() / (std::string(c.file) + ".bad"))) << c.line;
        EXPECT_EQ(start(), 0) << c.line;
    }
}

TEST_F(ClientDataStartupTest, TheExternalSettingsScriptFollowsServiceServerAndTag) {
    struct Case {
        int32_t service, server;
        const char* tag;
        const char* script;  // null: none
    };
    // The service picks the folder and stem, the server the ending: 1 adds _plm, 2 adds _indoor, 0
    // and 5 add nothing. In these cases a tag adds _kv with servers 0 and 1 and is ignored with
    // server 5. Service 9 has no script.
    const Case cases[] = {
        {0, 1, "xKvPelmorx", "Lua Files\\service_korea\\ExternalSettings_kr_plm_kv"},
        {0, 1, "", "Lua Files\\service_korea\\ExternalSettings_kr_plm"},
        {0, 0, "Dev", "Lua Files\\service_korea\\ExternalSettings_kr_kv"},
        {0, 0, "", "Lua Files\\service_korea\\ExternalSettings_kr"},
        {0, 2, "", "Lua Files\\service_korea\\ExternalSettings_kr_indoor"},
        {0, 5, "Dev", "Lua Files\\service_korea\\ExternalSettings_kr"},
        {1, 1, "", "Lua Files\\service_usa\\ExternalSettings_usa_plm"},
        {12, 0, "", "Lua Files\\service_brazil\\ExternalSettings_br"},
        {18, 1, "", "Lua Files\\service_france\\ExternalSettings_fr_plm"},
        {9, 0, "", nullptr},
    };
    for (const Case& c : cases) {
        TempDir caseDir;
        ScopedWorkingDir caseCwd(caseDir.Path());
        // The list script gives the loader its values without any settings script: 99 for the
        // level table, 7 for other numbers and false for the switches.
        caseDir.Write("data/LuaFiles514/Lua Files/DataInfo/ChangeDirectoryList.lua",
                      "function getorder() return order end\n"
                      "function GetTableIntValueForC(t, k) if t == 'MaxLevelTable' then return 99 end return 7 end\n"
                      "function GetTableBoolValueForC(t, k) return false end\n");
        if (c.script) caseDir.Write("data/LuaFiles514/" + Slashes(c.script) + ".lua", Appender("chosen"));
        platform::ClearPathCache();
        g_serviceType = c.service;
        g_serverType = c.server;
        std::snprintf(g_launchTag, sizeof g_launchTag, "%s", c.tag);
        CClientData& data = Make();
        data.LoadDataScripts();
        EXPECT_EQ(Order(data), c.script ? "chosen;" : "") << c.service << " " << c.server << " " << c.tag;
        // The values are read whatever was loaded.
        EXPECT_EQ(data.Tables().levelCaps.baseLevel, 99);
        EXPECT_EQ(data.Tables().levelCaps.jobLevelDoram, 99);
        EXPECT_EQ(data.m_Boss99LvAura_sub, 7);
        EXPECT_EQ(data.m_Default185LvAura_sub, 7);
        EXPECT_EQ(data.m_bDoramMakeable, 0);
        CClientData::DestroyInstance();
        DestroyCNaviMgr();
    }
}

TEST_F(ClientDataStartupTest, AMissingLevelLimitShowsOneBox) {
    // Two limits answer -1, yet one box covers both. The -1 is stored as read, and the other
    // limits keep their 50.
    DataScript("Lua Files\\DataInfo\\ChangeDirectoryList",
               "function GetTableIntValueForC(t, k) if k == 'JobLevel3rd' or k == 'BaseLevel' then return -1 end "
               "return 50 end\n");
    CClientData& data = Make();
    data.LoadDataScripts();
    EXPECT_EQ(BoxesWithText("Error ExternSettings Value"), 1u);
    EXPECT_EQ(data.Tables().levelCaps.jobLevel3rd, -1);  // stays stored
    EXPECT_EQ(data.Tables().levelCaps.jobLevelDoram, 50);
}

TEST_F(ClientDataStartupTest, TransparentItemsEndAtIdZeroAtTheLimitOrAtAFailure) {
    struct Case {
        const char* function;
        size_t entries;
        bool failBox;
    };
    // The index starts at 1 and the list ends at the first id of 0, so the first case stores 101
    // to 105. A function that does not return 0 is stopped at 999 entries, and an error at index 3
    // keeps the two before it. In the last case id 50 comes four times and is stored once.
    const Case cases[] = {
        {"function querytransparentiteminfo(i) if i <= 5 then return 100 + i, 10, 200, 300 end return 0, 0, 0, 0 end",
         5, false},
        {"function querytransparentiteminfo(i) return 100 + i, 10, 200, 300 end", 999, false},
        {"function querytransparentiteminfo(i) if i == 3 then error('bad') end return 100 + i, 1, 2, 3 end", 2,
         true},
        {"function querytransparentiteminfo(i) if i <= 4 then return 50, i, 2, 3 end return 0, 0, 0, 0 end", 1,
         false},
    };
    for (const Case& c : cases) {
        TempDir caseDir;
        ScopedWorkingDir caseCwd(caseDir.Path());
        caseDir.Write("data/LuaFiles514/Lua Files/transparentItem/transparentItem.lua", c.function);
        platform::ClearPathCache();
        boxes.Clear();
        CClientData& data = Make();
        data.LoadDataScripts();
        EXPECT_EQ(data.m_transparentItems.size(), c.entries) << c.function;
        // "querytransparentiteminfo // 3 읽기 실패" ("read failed")
        EXPECT_EQ(BoxesWithText("querytransparentiteminfo // 3 \xc0\xd0\xb1\xe2 \xbd\xc7\xc6\xd0"), c.failBox ? 1u : 0u);
        if (c.entries == 1) {
            // The four answers for id 50 differ in their second value, 1 to 4. A low of 1 shows
            // that later ones do not overwrite the first.
            EXPECT_EQ(data.m_transparentItems.at(50).low, 1);  // the first entry stays
        }
        if (c.entries == 5) {
            EXPECT_EQ(data.m_transparentItems.at(103).period, 300);
        }
        CClientData::DestroyInstance();
        DestroyCNaviMgr();
    }
}

TEST_F(ClientDataStartupTest, NavigationScriptsTakeTheServerTypesSuffix) {
    struct Case {
        int32_t server;
        const char* suffix;
        const char* distance;
    };
    const Case cases[] = {{0, "krpri", "Navi_NpcDistance_krpri"},
                          {1, "krPlm", "Navi_NpcDistance_krPlm"},
                          {5, "krLoc", "Navi_npcDistance_krLoc"}};
    for (const Case& c : cases) {
        TempDir caseDir;
        ScopedWorkingDir caseCwd(caseDir.Path());
        caseDir.Write("data/LuaFiles514/Lua Files/DataInfo/ChangeDirectoryList.lua",
                      "function getorder() return order end\n");
        // The map is named after the suffix, so finding it proves that the script of this server
        // type was loaded and that its data reached the navigation manager.
        caseDir.Write(std::string("data/LuaFiles514/Lua Files/Navigation/Navi_f_") + c.suffix + ".lua",
                      Appender("f", std::string("function queryNavi_MapInfo(i) if i == 1 then return '") + c.suffix +
                                        "', '', 5001, 9, 9 end end\n"));
        caseDir.Write(std::string("data/LuaFiles514/Lua Files/Navigation/") + c.distance + ".lua",
                      Appender("distance"));
        platform::ClearPathCache();
        g_serverType = c.server;
        CClientData& data = Make();
        data.LoadDataScripts();
        EXPECT_EQ(Order(data), "f;distance;") << c.suffix;
        EXPECT_NE(InstanceCNaviMgr().FindMap(c.suffix), nullptr);
        CClientData::DestroyInstance();
        DestroyCNaviMgr();
    }
}

namespace {

// The option scripts: a table filled by the saved lines, the getters, and a
// block writer that starts the saved file anew.
constexpr const char* kOptionScript =
    "OptionInfoList = OptionInfoList or {}\n"
    "function l_GetOptionValue(k) local v = OptionInfoList[k] if v == nil then return -1 end return v end\n"
    "function l_GetDefaultOptionValue(k) if k == '/fog' then return 1 end return -1 end\n"
    "function SetCmdOnOffList() cmdApplied = 1 end\n"
    "function SaveToFileCmdOnOffValueEx(n)\n"
    "  local f = io.open('SaveData/OptionInfo.lua', 'wb')\n"
    "  f:write('-- switches \\\"kept\\\"\\nOptionInfoList = OptionInfoList or {}\\n')\n"
    "  f:close()\n"
    "end\n";

}  // namespace

TEST_F(ClientDataStartupTest, OptionsTakeTheirDefaultsAndClampTheCamera) {
    // kOptionScript creates its table only when absent, and its getter answers -1 for a key that
    // is not set. No saved file exists here, so the options fall back to the client's own
    // defaults.
    DiskScript("System\\LuaFiles514\\OptionInfo", kOptionScript);
    // LoadOptions hands the volumes to the sound manager, so it has to exist first for the volume
    // to be read back below.
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    CClientData& data = Make();
    data.LoadDataScripts();
    data.LoadOptions();
    EXPECT_EQ(data.m_display.width, 1024);
    EXPECT_EQ(data.m_display.height, 768);
    EXPECT_EQ(data.m_display.bitsPerPixel, 16);
    EXPECT_EQ(data.m_display.mouseExclusive, 1);
    EXPECT_FLOAT_EQ(g_gameCamera.savedFreeLatitude, -45.0f);
    EXPECT_FLOAT_EQ(g_gameCamera.savedFixedDistance, 300.0f);
    EXPECT_FLOAT_EQ(g_gameCamera.maxFreeDistance, 400.0f);
    EXPECT_EQ(data.m_skinName, "<Basic Skin>");
    EXPECT_EQ(data.m_bNoPriceWarning, 1);
    EXPECT_EQ(data.m_textureDivisor, 1);
    EXPECT_EQ(InstanceCSoundMgr()->GetBGMVolume(), 100);
    EXPECT_EQ(data.GetDefaultOptionValue("/fog", 0), 1);
    // The script answers 1 for /fog, and that wins over the 0 passed in. For /snap it answers -1,
    // which means no default, so the caller's 5 comes back.
    EXPECT_EQ(data.GetDefaultOptionValue("/snap", 5), 5);
    CSoundMgr::DestroyInstance();
}

TEST_F(ClientDataStartupTest, SavedOptionsAreReadClampedAndConverted) {
    struct Case {
        const char* saved;
        void (*check)(const CClientData&);
    };
    const Case cases[] = {
        {"OptionInfoList['HEIGHT'] = 600 OptionInfoList['WIDTH'] = 800",
         [](const CClientData& d) {
             // 600 is too low, and the pair is dropped together: the width of 800 is not kept with
             // a default height. In the next case 664 is accepted, so both saved numbers stand.
             EXPECT_EQ(d.m_display.width, 1024);
             EXPECT_EQ(d.m_display.height, 768);
         }},
        {"OptionInfoList['HEIGHT'] = 664 OptionInfoList['WIDTH'] = 800",
         [](const CClientData& d) {
             EXPECT_EQ(d.m_display.width, 800);
             EXPECT_EQ(d.m_display.height, 664);
         }},
        {"OptionInfoList['Indoor_ViewDistance'] = 500 OptionInfoList['Outdoor_ViewDistance'] = 500",
         [](const CClientData& d) {
             // Distances out of range are brought back: 500 becomes 300 indoors and 400 outdoors.
             EXPECT_FLOAT_EQ(g_gameCamera.savedFixedDistance, 300.0f);
             EXPECT_FLOAT_EQ(g_gameCamera.savedFreeDistance, 400.0f);
         }},
        {"OptionInfoList['Outdoor_ViewDistance'] = 500 OptionInfoList[MSG3513] = 1",
         [](const CClientData&) {
             // The option keyed by the message text raises the outdoor limit from 400 to 480, so
             // 500 ends at 480.
             EXPECT_FLOAT_EQ(g_gameCamera.savedFreeDistance, 480.0f);
             EXPECT_FLOAT_EQ(g_gameCamera.maxFreeDistance, 480.0f);  // the wheel's limit too
         }},
        {"OptionInfoList['Indoor_ViewDistance'] = 100 OptionInfoList['Outdoor_ViewDistance'] = 100",
         [](const CClientData& d) {
             EXPECT_FLOAT_EQ(g_gameCamera.savedFixedDistance, 230.0f);
             EXPECT_FLOAT_EQ(g_gameCamera.savedFreeDistance, 230.0f);
         }},
        {"OptionInfoList['Outdoor_ViewLatitude'] = -80 OptionInfoList['Indoor_ViewLatitude'] = -20",
         [](const CClientData& d) {
             // The latitudes are brought into range from both sides: -80 rises to -65 and -20
             // falls to -35.
             EXPECT_FLOAT_EQ(g_gameCamera.savedFreeLatitude, -65.0f);
             EXPECT_FLOAT_EQ(g_gameCamera.savedFixedLatitude, -35.0f);
         }},
        {"OptionInfoList['Bgm_Volume'] = 200 OptionInfoList['Effect_Volume'] = -5",
         [](const CClientData&) {
             // Volumes run from 0 to 127, so 200 is cut to 127 and -5 is raised to 0.
             EXPECT_EQ(InstanceCSoundMgr()->GetBGMVolume(), 127);
             EXPECT_EQ(InstanceCSoundMgr()->GetEffectVolume(), 0);
         }},
        {"OptionInfoList['bWarningPriceCheck'] = 1 OptionInfoList['bSoundEffectInItemSellWnd'] = 1",
         [](const CClientData& d) {
             // The file stores these two switches the other way round: a saved 1 means the warning
             // is wanted, so m_bNoPriceWarning becomes 0.
             EXPECT_EQ(d.m_bNoPriceWarning, 0);
             EXPECT_EQ(d.m_bSellSoundEffect, 0);
         }},
        {"OptionInfoList['SPRITEMODE'] = 0 OptionInfoList['TEXTUREMODE'] = 0",
         [](const CClientData& d) {
             // Mode 0 is the coarsest: sprites are halved both ways and the texture divisor is 4.
             // Mode 1 in the next case halves the height alone and divides by 2.
             EXPECT_EQ(g_sprHalveWidth, 1);
             EXPECT_EQ(g_sprHalveHeight, 1);
             EXPECT_EQ(d.m_textureDivisor, 4);
         }},
        {"OptionInfoList['SPRITEMODE'] = 1 OptionInfoList['TEXTUREMODE'] = 1",
         [](const CClientData& d) {
             EXPECT_EQ(g_sprHalveWidth, 0);
             EXPECT_EQ(g_sprHalveHeight, 1);
             EXPECT_EQ(d.m_textureDivisor, 2);
         }},
        {"OptionInfoList['Trilinear'] = 1.9 OptionInfoList['LockMouse'] = 5 OptionInfoList['SkinName'] = 'Blue'",
         [](const CClientData& d) {
             EXPECT_EQ(Trilinear, 1);  // truncated
             EXPECT_EQ(d.m_bLockMouse, 1);
             EXPECT_EQ(d.m_skinName, "Blue");
         }},
        {"this is ( not a script",  // a broken saved file gives the defaults
         [](const CClientData& d) {
             EXPECT_EQ(d.m_display.width, 1024);
             EXPECT_EQ(d.m_skinName, "<Basic Skin>");
         }},
    };
    for (const Case& c : cases) {
        TempDir caseDir;
        ScopedWorkingDir caseCwd(caseDir.Path());
        std::string saved = c.saved;
        // One option is keyed by a message text: written as the script string of its bytes.
        const std::string marker = "MSG3513";
        if (auto at = saved.find(marker); at != std::string::npos) {
            std::string quoted = "\"";
            // Writing the bytes as decimal escapes keeps a text in any code page valid in the
            // script. unsigned char keeps bytes above 127 from turning negative. The codes need no
            // leading zeros, because a backslash or the closing quote follows, never a digit.
            for (unsigned char ch : std::string(MsgStr(3513) ? MsgStr(3513) : "")) quoted += "\\" + std::to_string(ch);
            saved.replace(at, marker.size(), quoted + "\"");
        }
        caseDir.Write("System/LuaFiles514/OptionInfo.lua", kOptionScript);
        caseDir.Write("SaveData/OptionInfo.lua", saved);
        platform::ClearPathCache();
        Trilinear = 0;
        // The camera, sprite and filter settings are globals, so a case would inherit the values
        // of the one before it if they were not put back.
        g_gameCamera = GameCameraValues{};
        g_sprHalveWidth = g_sprHalveHeight = 0;
        ASSERT_TRUE(CSoundMgr::CreateInstance());
        CClientData& data = Make();
        // The order is fixed: LoadDataScripts runs the system script and then the saved file into
        // the option table, and LoadOptions reads the client's values out of it.
        data.LoadDataScripts();
        data.LoadOptions();
        c.check(data);
        CClientData::DestroyInstance();
        CSoundMgr::DestroyInstance();
        DestroyCNaviMgr();
        Trilinear = 0;
    }
    g_gameCamera = GameCameraValues{};
    g_sprHalveWidth = g_sprHalveHeight = 0;
}

TEST_F(ClientDataStartupTest, SaveOptionsKeepsTheScriptBlockAndAppendsTheLinesThatReadBack) {
    DiskScript("System\\LuaFiles514\\OptionInfo", kOptionScript);
    std::filesystem::create_directory(dir.Path() / "SaveData");
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    {
        CClientData& data = Make();
        data.LoadDataScripts();
        data.LoadOptions();
        // The quote and the backslash are escaped and the newline is written as \010, so the name
        // stays one string on one line and the text after ]] does not run as code.
        data.m_skinName = "Sk\"in\\ \n]] os.exit()";  // would break out of an unescaped string
        data.m_bNoPriceWarning = 0;
        data.m_display.width = 1280;
        data.m_display.height = 1024;
        data.SaveOptions();
    }
    const std::string saved = ReadFile("SaveData/OptionInfo.lua");
    const std::string block = "-- switches \"kept\"\nOptionInfoList = OptionInfoList or {}\n";
    // The script writes the head of the file with LF line ends, and the client appends its own
    // lines with CR LF after it.
    ASSERT_EQ(saved.substr(0, block.size()), block);
    const std::string lines = saved.substr(block.size());
    EXPECT_EQ(lines.substr(0, 33), "OptionInfoList[\"Trilinear\"] = 0\r\n");
    const std::vector<std::string> inOrder = {
        "OptionInfoList[\"Bgm_Volume\"] = 100\r\n",
        "OptionInfoList[\"Outdoor_ViewDistance\"] = 300.000000\r\n",
        "OptionInfoList[\"SkinName\"] = \"Sk\\\"in\\\\ \\010]] os.exit()\"\r\n",
        "OptionInfoList[\"OLD_WIDTH\"] = 1280\r\n",
        "OptionInfoList[\"bWarningPriceCheck\"] = 1\r\n",
        "OptionInfoList[\"bShowMapName\"] = 1\r\n",
    };
    size_t at = 0;
    for (const std::string& line : inOrder) {
        // Searching from the end of the previous match makes the list a check of order as well as
        // of presence.
        const size_t found = lines.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + line.size();
    }
    EXPECT_EQ(at, lines.size());  // "bShowMapName" is the last line
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "SaveData/OptionInfo.lua.tmp"));

    // A fresh script state reads the saved values back.
    CClientData::DestroyInstance();
    DestroyCNaviMgr();
    platform::ClearPathCache();
    CClientData& again = Make();
    again.LoadDataScripts();
    again.LoadOptions();
    EXPECT_EQ(again.m_skinName, "Sk\"in\\ \n]] os.exit()");
    EXPECT_EQ(again.m_bNoPriceWarning, 0);
    EXPECT_EQ(again.m_display.oldWidth, 1280);
    EXPECT_EQ(again.m_display.height, 1024);
    CSoundMgr::DestroyInstance();
}

TEST_F(ClientDataStartupTest, OptionsSurviveARestartInTheFolderTheProgramMakesAndReplaceADamagedFile) {
    // The program makes its save folder as "savedata"; the data names it
    // "SaveData\". A damaged file from an earlier run (it loops for ever)
    // gives the defaults and is replaced by the next save.
    DiskScript("System\\LuaFiles514\\OptionInfo",
               std::string(kOptionScript) +
                   "function SaveToFileCmdOnOffValueEx(n)\n"
                   "  local f = io.open('SaveData\\\\OptionInfo.lua', 'wb')\n"
                   "  f:write('OptionInfoList = OptionInfoList or {}\\n')\n"
                   "  f:close()\n"
                   "end\n");
    std::filesystem::create_directory(dir.Path() / "savedata");
    // The name is assigned before the endless loop starts. It must not survive: a saved file that
    // does not run to its end contributes nothing, so the default skin is used.
    dir.Write("savedata/OptionInfo.lua", "OptionInfoList['SkinName'] = 'Damaged' while true do end");
    platform::ClearPathCache();
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    {
        CClientData& data = Make();
        data.LoadDataScripts();
        data.LoadOptions();
        EXPECT_EQ(data.m_skinName, "<Basic Skin>");
        EXPECT_EQ(BoxesWithText("SaveData\\OptionInfo: [string \"buf\"]:1: the script ran too long (past its step limit)\n"),
                  1u);
        data.m_skinName = "Blue";
        data.SaveOptions();
    }
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "savedata"))
        saved.push_back(entry.path().filename().string());
    std::sort(saved.begin(), saved.end());
    // The damaged file is kept aside, not lost; the next save writes a sound one.
    EXPECT_EQ(saved, (std::vector<std::string>{"OptionInfo.lua", "OptionInfo.lua.bad"}));
    EXPECT_NE(ReadFile("savedata/OptionInfo.lua").find("OptionInfoList[\"SkinName\"] = \"Blue\"\r\n"),
              std::string::npos);

    CClientData::DestroyInstance();
    DestroyCNaviMgr();
    platform::ClearPathCache();
    boxes.Clear();
    CClientData& again = Make();
    again.LoadDataScripts();
    again.LoadOptions();
    EXPECT_EQ(again.m_skinName, "Blue");
    for (const auto& box : boxes.Boxes()) EXPECT_NE(box.caption, "SaveData\\OptionInfo") << box.text;
    CSoundMgr::DestroyInstance();
}

// Something that is no file in the saved options' place (a named pipe, a
// folder) keeps every save from happening: the save says so in one box that
// names what stands there, and leaves it as it is. It was never said.
TEST_F(ClientDataStartupTest, OptionsThatCannotBeSavedForWhatStandsInTheirPlaceSaySoOnce) {
    // The writer here returns quietly when the file cannot be opened, so the box has to come from
    // SaveOptions and not from the script.
    DiskScript("System\\LuaFiles514\\OptionInfo",
               std::string(kOptionScript) +
                   "function SaveToFileCmdOnOffValueEx(n)\n"
                   "  local f = io.open('SaveData\\\\OptionInfo.lua', 'wb')\n"
                   "  if not f then return end\n"
                   "  f:write('OptionInfoList = OptionInfoList or {}\\n')\n"
                   "  f:close()\n"
                   "end\n");
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const char* why;
    } cases[] = {
        {"named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "a named pipe is in the file's place"},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
         "a folder of that name is in the file's place"},
    };
    std::filesystem::create_directory(dir.Path() / "savedata");
    const std::filesystem::path target = dir.Path() / "savedata" / "OptionInfo.lua";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(target);
        // Opening a pipe for writing waits until a reader comes, so a save that simply opened it
        // would hang here. The folder gets another one inside, so a plain remove would fail on it.
        c.make(target);
        platform::ClearPathCache();
        CClientData& data = Make();
        data.LoadDataScripts();
        data.LoadOptions();
        boxes.Clear();
        data.SaveOptions();
        EXPECT_EQ(BoxesWithText(std::string("Cannot write the file SaveData\\OptionInfo.lua:\n") + c.why), 1u);
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_FALSE(std::filesystem::is_regular_file(target)) << "what stands there is left as it is";
        CClientData::DestroyInstance();
        DestroyCNaviMgr();
    }
}

TEST_F(ClientDataStartupTest, TheSavedOptionsRunAsDataOutOfReachOfFiles) {
    DiskScript("System\\LuaFiles514\\OptionInfo", kOptionScript);
    // The first line is valid and the second fails, because a saved file has no io to call. The
    // whole file is then dropped, so Trilinear stays 0 although it was set before the error.
    DiskScript("SaveData\\OptionInfo",
               "OptionInfoList['Trilinear'] = 1\nio.open('written.txt', 'w'):write('x')\n");
    CClientData& data = Make();
    data.LoadDataScripts();
    data.LoadOptions();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "written.txt"));
    EXPECT_EQ(Trilinear, 0) << "a damaged file gives the defaults";
}

TEST_F(ClientDataStartupTest, WithoutAnOptionFileAtShutdownNothingIsWritten) {
    CClientData& data = Make();
    // No option script was loaded, so there is nothing to write the head of the file, and the save
    // must not create it.
    data.SaveOptions();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "SaveData/OptionInfo.lua"));
}

TEST_F(ClientDataStartupTest, SaveOptionsRewritesTheSameFileAndLeavesOutLinesPast199Characters) {
    DiskScript("System\\LuaFiles514\\OptionInfo", kOptionScript);
    std::filesystem::create_directory(dir.Path() / "SaveData");
    // The scripts' block is rewritten in place: the file stays the same file.
    dir.Write("SaveData/OptionInfo.lua", "OptionInfoList = OptionInfoList or {}\n");
    struct stat before {};
    // The inode is taken before two saves and compared after them. A save that wrote a new file
    // and renamed it over this one would change it.
    ASSERT_EQ(stat((dir.Path() / "SaveData/OptionInfo.lua").c_str(), &before), 0);
    struct Case {
        size_t skinLength;
        bool written;
    } cases[] = {{166, true}, {167, false}};  // the line is 33 characters around the name, CR LF included
    for (const Case& c : cases) {
        CClientData& data = Make();
        data.LoadDataScripts();
        data.m_skinName = std::string(c.skinLength, 's');
        data.SaveOptions();
        const std::string saved = ReadFile("SaveData/OptionInfo.lua");
        const std::string line = "OptionInfoList[\"SkinName\"] = \"" + data.m_skinName + "\"\r\n";
        // 166 + 33 = 199 fits and 167 + 33 = 200 does not. A line that is too long is left out
        // whole, and the lines after it are still written.
        EXPECT_EQ(saved.find(line) != std::string::npos, c.written) << c.skinLength;
        EXPECT_NE(saved.find("OptionInfoList[\"bShowMapName\"] = 1\r\n"), std::string::npos);
        CClientData::DestroyInstance();
        DestroyCNaviMgr();
        platform::ClearPathCache();
    }
    struct stat after {};
    ASSERT_EQ(stat((dir.Path() / "SaveData/OptionInfo.lua").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(ClientDataStartupTest, AShortcutNoticeIsAnsweredOnceOnTheConnection) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    CClientData& data = Make();
    RecordingClientWindows windows;
    windows.m_shortcutNoticeKey = 'Q';

    data.AckShortcutNotice();  // key 2 absent: nothing is sent or inserted
    EXPECT_EQ(data.m_userValues.Find(2), nullptr);
    // 1 << 32 has a low half of 0, so the notice counts as absent: the window's key Q stays and
    // nothing is sent.
    data.SetUserValue(2, int64_t{1} << 32);  // only the low 32 bits count
    data.AckShortcutNotice();
    EXPECT_EQ(windows.m_shortcutNoticeKey, static_cast<uint32_t>('Q'));
    data.SetUserValue(2, 1);
    data.AckShortcutNotice();
    EXPECT_EQ(windows.m_shortcutNoticeKey, 0u);  // the window manager's notice is answered too
    // The answer has set the value to 0, so this last call sends nothing; the four bytes received
    // are those of a single answer.
    data.AckShortcutNotice();
    ASSERT_TRUE(testsupport::PollUntil(connection, [&] { return server.Received().size() >= 4; }));
    EXPECT_EQ(server.Received(), (testsupport::Bytes{0x11, 0x0B, 0xF4, 0x07}));
    ASSERT_NE(data.m_userValues.Find(2), nullptr);
    EXPECT_EQ(data.GetUserValue(2), 0);
    DestroyCTevConnection();
}

TEST_F(ClientDataStartupTest, OptionsReachTheWindowManagerAndAreSavedFromIt) {
    DiskScript("System\\LuaFiles514\\OptionInfo", kOptionScript);
    DiskScript("SaveData\\OptionInfo", "OptionInfoList['ChangeChatMode'] = 0");
    RecordingClientWindows windows;
    windows.m_changeChatMode = 1;
    // No sound manager is made in this test, so loading and saving must also work without one.
    CClientData& data = Make();
    data.LoadDataScripts();
    data.LoadOptions();
    // The window manager began with 1; the 0 shows that LoadOptions passed the saved value on. The
    // save then asks the window manager, so it writes the 1 set during the run and not the loaded
    // 0.
    EXPECT_EQ(windows.m_changeChatMode, 0);
    // Changed during the run: the window manager's value is saved.
    windows.m_changeChatMode = 1;
    data.SaveOptions();
    EXPECT_NE(ReadFile("SaveData/OptionInfo.lua").find("OptionInfoList[\"ChangeChatMode\"] = 1\r\n"),
              std::string::npos);
}
