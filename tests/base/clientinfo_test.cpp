/*
 * Feeds configuration XML to the client through a temporary data folder and checks the global
 * settings, message boxes and weather links that come out. A test writes its side files first and
 * then loads the XML, since one load reads both. The settings are globals that outlive a test, so
 * the fixture resets them before and after, and a test that loads twice resets them in between.
 * Some tests set the service type directly and call the language or connection function alone, to
 * check one step without a file.
 */
#include "base/clientinfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/filemgr.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "base/scriptlinks.h"
#include "base/xmlnode.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "support/clientinfo_reset.h"
#include "support/temp_dir.h"
#include "ui/language.h"
#include "ui/languagearb.h"
#include "ui/languagetc.h"

namespace {

// Stands in for the script side and records the pairs in arrival order, so a test can compare the
// whole list at once.
class WeatherLinks : public CScriptLinks {
public:
    void AddMapWeather(const std::string& map, const std::string& weather) override {
        pairs.emplace_back(map, weather);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
};

// Puts the process-wide state (path cache, paks, settings, resource manager) into a known
// condition for each test. TearDown repeats the cleaning so that nothing pointing at this test's
// folder or objects is left for the next one.
class ClientInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        ResetClientInfoSettings();
        CResMgr::DestroyInstance();
        CResMgr::CreateInstance();
        RegisterResourceTypes();
        SetScriptLinks(&links);
        // A fixed seed makes draws from the client's generator repeat from run to run.
        ClientSrand(7);
    }
    void TearDown() override {
        // The registered pointer leads to a member of this fixture, so it is withdrawn before that
        // member is destroyed.
        SetScriptLinks(nullptr);
        ResetClientInfoSettings();
        CResMgr::DestroyInstance();
        CFileMgr::Instance().RemoveAllPaks();
        platform::ClearPathCache();
    }

    // Replaces the configuration file and loads it. The path cache is cleared between the two
    // steps, because lookups made before the write may not know the file. Settings are not reset
    // here, so a second call starts from what the first one left.
    void Load(const std::string& xml) {
        dir.Write("data/sclientinfo.xml", xml);
        platform::ClearPathCache();
        LoadClientInfo("sclientinfo.xml");
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Boxes()) texts.push_back(box.text);
        return texts;
    }
    // Creates a loading screen file with a two-digit name, so 5 becomes "loading05.jpg". Its
    // content is no real image: the tests depend only on the file being there.
    void Screen(int i) {
        char name[32];
        std::snprintf(name, sizeof(name), "loading%02d.jpg", i);
        dir.Write(std::string("data/texture/유저인터페이스/") + name, "x");
    }

    // The order of these members matters: cwd is initialised from dir, so dir must come first, and
    // being destroyed in reverse order cwd is gone before the folder object is.
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    WeatherLinks links;
};

using Texts = std::vector<std::string>;
const std::string kUI = kUIFolder;

}  // namespace

// With no connection entry, the address, port and version come from defaults picked by service and
// server type: the version is 19 for "primary" and 29 for "pelmor".
TEST_F(ClientInfoTest, KoreanDefaultsWithoutConnectionEntry) {
    Load("<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype></clientinfo>");
    EXPECT_EQ(BoxTexts(), Texts{});
    EXPECT_EQ(g_serviceType, kServiceKorea);
    EXPECT_STREQ(g_loginPort, "6900");
    EXPECT_EQ(g_clientVersion, 19);
    EXPECT_STREQ(g_loginAddress, "127.0.0.1");
    // The port may be any of 6951 to 6953, so only the range is checked; the background variant
    // below is treated the same way.
    EXPECT_GE(g_secondPort, 6951);
    EXPECT_LE(g_secondPort, 6953);
    EXPECT_EQ(g_adminAids.size(), 45u);
    EXPECT_EQ(g_yellowAids.size(), 48u);
    EXPECT_EQ(g_codePage, 949);
    EXPECT_TRUE(g_nameTextBold);
    EXPECT_EQ(g_nameFontSize, 13);
    EXPECT_STREQ(g_registryKey, "Software\\Halvern Soft\\Tervalon");
    EXPECT_STREQ(g_programName, "Tervalon");
    EXPECT_STREQ(g_eulaFileName, "..\\licence.txt");
    EXPECT_GE(g_loginBackgroundVariant, 0);
    EXPECT_LE(g_loginBackgroundVariant, 3);

    ResetClientInfoSettings();
    Load("<clientinfo><servicetype>korea</servicetype><servertype>pelmor</servertype></clientinfo>");
    EXPECT_EQ(g_clientVersion, 29);
    // With this tag in place the default connection must give exactly 6951, no longer a range.
    std::strcpy(g_launchTag, "KvPelmor");
    SetDefaultConnection();
    EXPECT_EQ(g_secondPort, 6951);
}

TEST_F(ClientInfoTest, CustomConfigurationHasNoBuiltInDefaults) {
    // The flag has to be up before Load, and it is raised again after the reset further down for
    // the same reason.
    g_customClientInfo = true;
    Load("<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype></clientinfo>");
    EXPECT_STREQ(g_loginAddress, "");
    EXPECT_STREQ(g_loginPort, "");
    EXPECT_TRUE(g_adminAids.empty());

    ResetClientInfoSettings();
    g_customClientInfo = true;
    Load(R"(<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>
        <connection><address>10.0.0.5</address><port> 7000 </port><version>55</version></connection>
        </clientinfo>)");
    EXPECT_STREQ(g_loginAddress, "10.0.0.5");
    // The port is kept as text with its blanks, whereas the version is turned into a number.
    EXPECT_STREQ(g_loginPort, " 7000 ");
    EXPECT_EQ(g_clientVersion, 55);
}

TEST_F(ClientInfoTest, ServiceAndServerKeywords) {
    struct Case {
        const char* xml;
        int32_t service;
        int32_t server;
        Texts boxes;
    };
    // Keywords must match exactly: "Korea" and " korea" are both refused and leave service 0. An
    // error in one keyword does not stop the other, so "local" still gives server type 2 without a
    // service. In the "thai" case the box reports the keyword missing at the top level, yet the
    // one inside the connection still sets type 5.
    const Case cases[] = {
        {"<clientinfo><servicetype>Korea</servicetype><servertype>primary</servertype></clientinfo>", 0, 0,
         {"ServiceType Error !!"}},
        {"<clientinfo><servertype>local</servertype></clientinfo>", 0, 2, {"No ServiceType !!"}},
        {"<clientinfo><servicetype>japan</servicetype><servertype>live</servertype>"
         "<connection/></clientinfo>",
         2, 1, {"ServerType Error !!"}},
        {"<clientinfo><servicetype>thai</servicetype><connection><servertype>pk</servertype></connection>"
         "</clientinfo>",
         5, 5, {"No ServerType !!"}},
        {"<clientinfo><servicetype> korea</servicetype><servertype>primary</servertype></clientinfo>", 0, 0,
         {"ServiceType Error !!"}},
    };
    for (const Case& c : cases) {
        // Settings and recorded boxes are both cleared, otherwise a value or message of the
        // previous case could satisfy or spoil this one.
        ResetClientInfoSettings();
        boxes.Clear();
        Load(c.xml);
        EXPECT_EQ(g_serviceType, c.service) << c.xml;
        EXPECT_EQ(g_serverType, c.server) << c.xml;
        EXPECT_EQ(BoxTexts(), c.boxes) << c.xml;
        for (const auto& box : boxes.Boxes()) EXPECT_EQ(box.caption, "Error");
    }
}

TEST_F(ClientInfoTest, MissingFileUsesTheTestServerDefaults) {
    // Called directly instead of through Load, so no configuration file has been written.
    LoadClientInfo("sclientinfo.xml");
    EXPECT_EQ(BoxTexts(), Texts{});
    EXPECT_EQ(g_serviceType, kServiceKorea);
    EXPECT_EQ(g_serverType, kServerTest);
    EXPECT_EQ(g_clientVersion, 29);
    EXPECT_STREQ(g_loginPort, "6900");
    EXPECT_EQ(GetClientInfoNode(), nullptr);
}

TEST_F(ClientInfoTest, LanguageAndCodePage) {
    Load(R"(<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>
        <connection><langtype>12</langtype></connection></clientinfo>)");
    // The langtype number replaces the service that "america" had chosen, and code page and
    // language follow the new one.
    EXPECT_EQ(g_serviceType, kServiceBrazil);
    EXPECT_EQ(g_codePage, 1252);
    EXPECT_EQ(g_languageType, 6);
    EXPECT_FALSE(g_charsetTag);

    struct Case {
        int32_t service;
        int32_t codePage;
        int32_t languageType;
        bool tagAfter;  // starting from tags on
    };
    const Case cases[] = {{0, 949, 0, true},   {3, 936, 3, true},    {5, 874, 5, true},  {10, 0, 1, true},
                          {11, 0, 1, false},   {14, 1251, 1, false}, {15, 1258, 7, false}, {17, 1145, 1, false},
                          {19, 1256, 11, true}, {20, 0, 1, true}};
    for (const Case& c : cases) {
        g_serviceType = c.service;
        // Starting from true, a false in the table proves that the call cleared the flag; a true
        // shows only that it is on afterwards.
        g_charsetTag = true;
        SetLanguageByServiceType();
        EXPECT_EQ(g_codePage, c.codePage) << c.service;
        EXPECT_EQ(g_languageType, c.languageType) << c.service;
        EXPECT_EQ(g_charsetTag, c.tagAfter) << c.service;
    }
    g_serviceType = kServiceChina;
    SetLanguageByServiceType();
    // The numbers above do not show which language object was installed, so its class is checked
    // here.
    EXPECT_NE(dynamic_cast<CLanguageTC*>(g_language), nullptr);
    g_serviceType = kServiceUae;
    SetLanguageByServiceType();
    EXPECT_NE(dynamic_cast<CLanguageARB*>(g_language), nullptr);
    // Server type 3 tags every service.
    g_serviceType = kServiceIndia;
    g_serverType = kServerType3;
    SetLanguageByServiceType();
    EXPECT_TRUE(g_charsetTag);
}

TEST_F(ClientInfoTest, UnknownServiceTypes) {
    g_serviceType = kServiceNone;
    SetDefaultConnection();
    // Two separate complaints: one about the service itself and one about the language, which
    // falls back to type 1 with code page 0.
    EXPECT_EQ(BoxTexts(), (Texts{"Unknown ServiceType !!!", "no language setting !!!"}));
    EXPECT_EQ(g_codePage, 0);
    EXPECT_EQ(g_languageType, 1);
    boxes.Clear();
    Load(R"(<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>
        <connection><langtype>99</langtype><address>a</address></connection></clientinfo>)");
    // An unknown langtype is still stored as the service, and the rest of the connection entry is
    // applied: the address becomes "a". The language message appears twice within this single
    // load.
    EXPECT_EQ(g_serviceType, 99);
    EXPECT_STREQ(g_loginAddress, "a");
    EXPECT_EQ(BoxTexts(), (Texts{"no language setting !!!", "no language setting !!!"}));
}

TEST_F(ClientInfoTest, AccountListsAndConnections) {
    Load(R"(<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>
        <connection><display>One</display><address>one</address><domain>d1</domain>
          <aid><admin>30</admin><admin>10</admin><admin>20</admin></aid></connection>
        <connection><address>two</address>
          <aid><admin>5</admin></aid><yellow></yellow>
          <subconnection><address>two-a</address><port>1</port></subconnection>
          <subconnection><address>two-b</address><domain>ignored</domain>
            <aid><admin>8</admin></aid></subconnection>
        </connection></clientinfo>)");
    EXPECT_STREQ(g_loginAddress, "one");
    EXPECT_STREQ(g_domain, "d1");
    // The file lists 30, 10, 20, and the loaded list is in ascending order.
    EXPECT_EQ(g_adminAids, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(g_yellowAids, g_adminAids);  // no "yellow": a copy of the administrators
    EXPECT_TRUE(IsAdminAid(20));
    EXPECT_FALSE(IsAdminAid(21));
    EXPECT_TRUE(IsYellowAid(30));
    EXPECT_EQ(GetAidNameColor(20), 0);

    // Entries count from 0, so this is the second connection. Its lists replace the earlier ones
    // instead of adding to them: only 5 remains. It has no domain, so "d1" stays from the first
    // entry.
    SetConnectionInfo(1);
    EXPECT_STREQ(g_loginAddress, "two");
    EXPECT_EQ(g_adminAids, (std::vector<int32_t>{5}));
    EXPECT_TRUE(g_yellowAids.empty());  // "yellow" without admins

    // Both indexes count from 0: the second connection, then its second sub-entry.
    SetSubConnectionInfo(1, 1);
    EXPECT_STREQ(g_loginAddress, "two-b");
    EXPECT_STREQ(g_domain, "d1");  // sub-entries never set the domain
    EXPECT_EQ(g_adminAids, (std::vector<int32_t>{8}));
    SetSubConnectionInfo(1, 5);  // past the last: nothing but the language
    EXPECT_STREQ(g_loginAddress, "two-b");
    SetSubConnectionInfo(0, 0);  // no sub-entries: the entry itself, without domain
    EXPECT_STREQ(g_loginAddress, "one");
    // With two entries, 2 lies just past the end and -1 before the start; both calls leave the
    // settings alone and raise no box.
    SetConnectionInfo(2);
    SetConnectionInfo(-1);
    EXPECT_STREQ(g_loginAddress, "one");
    EXPECT_EQ(BoxTexts(), Texts{});
}

TEST_F(ClientInfoTest, OptionsArePresenceFlags) {
    const std::string longPage(300, 'p');
    Load("<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
         "<hideaccountlist/><passwordencrypt2/><readfolder/>"
         "<viewhomepage>" + longPage + "</viewhomepage></clientinfo>");
    EXPECT_TRUE(g_hideAccountList);
    EXPECT_TRUE(g_passwordEncrypt);
    // Only "passwordencrypt2" is in the file, so that one option turns on both encryption flags.
    EXPECT_TRUE(g_passwordEncrypt2);
    EXPECT_TRUE(g_readFolder);
    EXPECT_TRUE(CFileMgr::Instance().GetReadFolder());
    // Of the 300 characters given, the first 255 are kept and the rest is dropped without failing
    // the load.
    EXPECT_EQ(std::string(g_homePage), longPage.substr(0, 255));
    ResetClientInfoSettings();
    Load("<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
         "<viewhomepage></viewhomepage></clientinfo>");
    EXPECT_STREQ(g_homePage, "");
    EXPECT_FALSE(g_passwordEncrypt);
    // Name flags follow the service.
    EXPECT_FALSE(g_nameTextBold);
    // The same call with the same arguments is ignored under the service loaded here and takes
    // effect once the service is Brazil.
    SetNameTextFlags(1, 1);
    EXPECT_FALSE(g_nameTextBold);  // service 1 keeps them
    g_serviceType = kServiceBrazil;
    SetNameTextFlags(1, 1);
    EXPECT_TRUE(g_nameTextLayout);
    EXPECT_TRUE(g_nameTextBold);
}

TEST_F(ClientInfoTest, EtcInfoLoadingScreensEventAndWeather) {
    Screen(0);
    Screen(2);
    Screen(5);
    dir.Write("data/etcinfo.txt", "loadingscreen#3#\r\nweather#Zozevedo#SNOW#\r\nevent#1#\r\nother#9#\r\n");
    Load(R"(<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>
        <loading><image>top.jpg</image></loading>
        <connection><loading><image>conn.jpg</image></loading></connection></clientinfo>)");
    // The count 3 covers names 00 to 02: 01 has no file and is skipped, and 05 lies outside the
    // count. The connection's image replaces the top-level one, so "top.jpg" is absent, and
    // "conn.jpg" is listed although no such file was written.
    EXPECT_EQ(g_loadingScreens, (Texts{kUI + "loading00.jpg", kUI + "loading02.jpg", kUI + "conn.jpg"}));
    // Map and weather names arrive in lower case, though the table has "Zozevedo" and "SNOW".
    EXPECT_EQ(links.pairs, (std::vector<std::pair<std::string, std::string>>{{"zozevedo", "snow"}}));
}

TEST_F(ClientInfoTest, ServiceDefaultScreensOnlyWhenNoneWasAdded) {
    Screen(0);
    Screen(5);
    Screen(6);
    Screen(7);
    // A count of 0 adds no screen, which leaves the list empty and lets the service default step
    // in.
    dir.Write("data/etcinfo.txt", "loadingscreen#0#\r\n");
    Load("<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype></clientinfo>");
    // Korea's default is seven screens: 00 to 06.
    EXPECT_EQ(g_loadingScreens, (Texts{kUI + "loading00.jpg", kUI + "loading05.jpg", kUI + "loading06.jpg"}));

    g_loadingScreens.clear();
    AddLoadingScreens(-1);
    EXPECT_TRUE(g_loadingScreens.empty());
    AddLoadingScreens(2147483647);  // bounded by the two-digit names
    // Four files exist (00, 05, 06 and 07), so the huge count finds just those, including 07,
    // which the default of seven left out.
    EXPECT_EQ(g_loadingScreens.size(), 4u);
}

TEST_F(ClientInfoTest, EulaFallbackText) {
    g_eulaFileName = "..\\licence.txt";
    // No agreement file exists in the temporary folder; the message names it without the leading
    // "..\\".
    EXPECT_STREQ(GetEulaText(), "No EULA text file. (licence.txt)");
}

TEST_F(ClientInfoTest, EulaFileIsBesideTheProgram) {
    // The agreement's name leads out of the data folder to the program's own.
    dir.Write("licence.txt", "terms");
    CFile file;
    // From the data folder the name climbs one level, to the file written above at the top of the
    // temporary folder.
    ASSERT_TRUE(file.Open("..\\licence.txt", 0, true, false));
    // "terms" is five bytes, so the size confirms that this file was the one opened.
    EXPECT_EQ(file.GetSize(), 5u);
}
