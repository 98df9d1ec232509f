#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "3dlib/displayoptions.h"
#include "3dlib/mappropertymgr.h"
#include "app/client.h"
#include "app/commandline.h"
#include "app/setupsettings.h"
#include "app/shellglobals.h"
#include "app/singletons.h"
#include "app/startupsteps.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "contents/signboard/signboardmgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/twitterdatamgr.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "support/data_script.h"
#include "support/temp_dir.h"
#include "ui/controls/tagmgr.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

void ResetCommandLineState() {
    std::memset(g_launchTag, 0, sizeof g_launchTag);
    g_customClientInfo = false;
}

// A working folder with the data scripts the chain loads.
// The data scripts' addresses of the social posting service, without which
// the chain stops.
constexpr const char* kChainPostingScript = R"(
    TwitterDataUrl = { Upload = "http://127.0.0.1:9/sns/upload", Auth = "https://127.0.0.1:9/sns/auth" }
    function GetTableStringValueForC(t, k)
        local v = rawget(_G, t)
        if type(v) == "table" then return v[k] end
    end
)";

struct ChainFolder {
    explicit ChainFolder(const char* script = kChainPostingScript) {
        for (const char* lub : {"System/Towninfo.lub", "System/monster_size_effect_plm_new.lub"}) {
            dir.Write(lub, "function main() return true, 'good' end");
        }
        // The map property table the chain reads after making its manager.
        dir.Write("data/MapInfoTable.scp", "0 7 // row 0 starts\r\n");
        madeData = CClientData::CreateInstance();
        // The effect manager asks the scripts how many hat effects there are,
        // and the queue manager reads the battleground queue list (none here).
        const std::string scripts =
            std::string("function GetTableSizeForC(t) return 0 end\nfunction ReadEntryQueueList() end\n") + script;
        if (CClientData* data = InstanceCClientData()) scriptError = testsupport::InstallDataScript(*data, scripts);
    }
    ~ChainFolder() {
        if (madeData) CClientData::DestroyInstance();
    }
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    bool madeData = false;
    std::string scriptError;
};

}  // namespace

TEST(CommandLine, ReplayLauncherFieldsAndTokens) {
    ResetCommandLineState();
    ApplyCommandLine("-t:TOKEN123 myaccount xxTAGGED");
    EXPECT_TRUE(LauncherLogin);
    EXPECT_STREQ(LauncherToken, "TOKEN123");
    EXPECT_STREQ(AccountId, "myaccount");
    EXPECT_STREQ(g_launchTag, "TAGGED");
    EXPECT_FALSE(ReplayMode);

    // Replay ignores the launcher fields and clears them.
    ApplyCommandLine("Replay -t:TOKEN other");
    EXPECT_TRUE(ReplayMode);
    EXPECT_FALSE(LauncherLogin);
    EXPECT_STREQ(LauncherToken, "");
    EXPECT_STREQ(AccountId, "");
    EXPECT_EQ(ReplayFileName("Replay Replay\\game 1.qrf"), "Replay\\game 1.qrf");
    EXPECT_EQ(ReplayFileName("Replay nofile"), "");

    // Over-long fields are cut to their widths.
    ResetCommandLineState();
    ApplyCommandLine("-t:" + std::string(600, 'T') + " " + std::string(40, 'A') + " xx" + std::string(40, 'G'));
    EXPECT_EQ(std::strlen(LauncherToken), 499u);
    EXPECT_EQ(std::strlen(AccountId), 23u);
    EXPECT_EQ(std::strlen(g_launchTag), 23u);

    // Without the second blank the later fields stay empty.
    ResetCommandLineState();
    ApplyCommandLine("-t:onlytoken");
    EXPECT_STREQ(LauncherToken, "onlytoken");
    EXPECT_STREQ(AccountId, "");
    EXPECT_STREQ(g_launchTag, "");

    ResetCommandLineState();
    ApplyCommandLine("1kv1 1plm1");
    EXPECT_STREQ(g_launchTag, "KvPelmor");
    ApplyCommandLine("1kv1");
    EXPECT_STREQ(g_launchTag, "Dev");
    EXPECT_FALSE(PcFlag);
    ApplyCommandLine("startpc");
    EXPECT_TRUE(PcFlag);
}

TEST(CommandLine, AccountFileEndsAtABlankOrTabAndIsBounded) {
    ResetCommandLineState();
    ApplyCommandLine("");
    EXPECT_STREQ(ClientInfoFileName, "sclientinfo.xml");
    EXPECT_FALSE(g_customClientInfo);
    ApplyCommandLine("/account:my.xml other words");
    EXPECT_STREQ(ClientInfoFileName, "my.xml");
    EXPECT_TRUE(g_customClientInfo);
    ApplyCommandLine("/account:tab.xml\tmore");
    EXPECT_STREQ(ClientInfoFileName, "tab.xml");
    ApplyCommandLine("/account:" + std::string(100, 'x'));
    EXPECT_EQ(std::strlen(ClientInfoFileName), 63u);
    ResetCommandLineState();
}

TEST(FirstLoginState, ServiceAndServerTypes) {
    struct Case {
        int s, t, state;
    } cases[] = {{0, 5, 0}, {4, 1, 1}, {12, 0, 1}, {6, 0, 1}, {6, 5, 2}, {6, 1, 0}, {2, 1, 2},
                 {19, 3, 2}, {7, 0, 2}, {7, 5, 2}, {7, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(FirstLoginStateFor(c.s, c.t), c.state) << c.s << "/" << c.t;
}

TEST(SingletonChain, InjectedFailureShowsOneBoxAndCreatesNothingAfter) {
    ChainFolder folder;
    std::vector<SingletonStep> steps = DefaultSingletonSteps();
    ASSERT_EQ(steps.size(), 33u);
    int afterFailure = 0;
    steps[17] = {"CCURLMgr::CreateInstance()", [] { return false; }};
    for (size_t i = 18; i < steps.size(); ++i) {
        auto original = steps[i].create;
        steps[i].create = [original, &afterFailure] {
            ++afterFailure;
            return original();
        };
    }
    RecordingMessageBoxes boxes;
    EXPECT_FALSE(CreateSingletonsOrReport(steps));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "CCURLMgr::CreateInstance()");
    EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(afterFailure, 0);
    EXPECT_NE(InstanceCEffectMgr(), nullptr);
    EXPECT_EQ(InstanceCCURLMgr(), nullptr);
    EXPECT_EQ(InstanceCTagMgr(), nullptr);
    RunDestroys(FirstSingletonDestroys());
    RunDestroys(LastSingletonDestroys());
    EXPECT_EQ(InstanceCEffectMgr(), nullptr);
}

TEST(SingletonChain, ScriptsWithoutThePostingAddressesStopTheStartUp) {
    for (const char* script : {"function GetTableStringValueForC(t, k) return nil end",
                               "TwitterDataUrl = { Upload = 'http://127.0.0.1:9/up' }\n"
                               "function GetTableStringValueForC(t, k) return rawget(_G, t)[k] end"}) {
        ChainFolder folder(script);
        ASSERT_EQ(folder.scriptError, "");
        RecordingMessageBoxes boxes;
        EXPECT_FALSE(CreateSingletonsOrReport(DefaultSingletonSteps())) << script;
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "CTwitterDataMgr::CreateInstance()");
        EXPECT_EQ(InstanceCTwitterDataMgr(), nullptr);
        RunDestroys(FirstSingletonDestroys());
        RunDestroys(LastSingletonDestroys());
    }
}

TEST(SingletonChain, WholeChainThenShutdownOrder) {
    ChainFolder folder;
    RecordingMessageBoxes boxes;
    SingletonChainResult result = CreateSingletons(DefaultSingletonSteps());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "good");
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_NE(InstanceCSignBoardMgr(), nullptr);
    ASSERT_NE(InstanceCTwitterDataMgr(), nullptr);
    EXPECT_EQ(InstanceCTwitterDataMgr()->GetUploadUrl(), "http://127.0.0.1:9/sns/upload");
    EXPECT_EQ(InstanceCTwitterDataMgr()->GetAuthUrl(), "https://127.0.0.1:9/sns/auth");
    ASSERT_NE(InstanceCMapPropertyMgr(), nullptr);
    EXPECT_EQ(InstanceCMapPropertyMgr()->GetProperty(0, 1), 7);
    // A second chain fails at its first step: the managers exist already.
    SingletonChainResult again = CreateSingletons(DefaultSingletonSteps());
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.text, "CConfigMgr::CreateInstance()");

    std::vector<std::string> order;
    for (const auto& d : FirstSingletonDestroys()) order.push_back(d.name);
    for (const auto& d : LastSingletonDestroys()) order.push_back(d.name);
    const std::vector<std::string> expected = {
        "CSignBoardMgr", "CConnectSnsMgr", "CTagMgr", "CEmblemDataMgr", "CGuildMgr", "CPlayerNameDictionary",
        "CWhisperBlockMgr", "CAsyncWorkMgr", "NMessageMgr", "CAccountLinkedUserDataMgr",
        "CCharacterLinkedUserDataMgr", "CTwitterDataMgr", "CCURLMgr", "CRoulletteMgr", "CVumalSystemMgr",
        "CMapPropertyMgr", "CSpriteDataInfoMgr", "CChampionMonsterMgr", "CClanInfoMgr", "CVessaQuestMgr",
        "CCooltimerMgr", "CTownInfoMgr", "CUIResourceMgr", "CTimeScheduler", "CEntryQueueMgr", "CEffectMemoryMgr",
        "CEffectMgr", "CReassemblyPacketMgr", "CConfigMgr", "CAdventurerAgencyMgr", "UIRequestJoinPartyMgr",
        "CSoundMgr"};
    EXPECT_EQ(order, expected);
    // An effect still holding pooled particles at shut-down outlives the
    // pools: its particles are deleted as they are freed.
    ASSERT_NE(InstanceCEffectMgr(), nullptr);
    ASSERT_NE(InstanceCEffectMgr()->CreateEffect(5, 435, 0.0f, 0.0f, 0.0f), nullptr);
    ASSERT_GT(g_effectMemoryMgr->InUseCount(CEffectMemoryMgr::POOL_PARTICLE), 0u);
    RunDestroys(FirstSingletonDestroys());
    RunDestroys(LastSingletonDestroys());
    EXPECT_EQ(InstanceCSignBoardMgr(), nullptr);
    EXPECT_TRUE(CreateSingletons(DefaultSingletonSteps()).ok);  // everything was freed
    RunDestroys(FirstSingletonDestroys());
    RunDestroys(LastSingletonDestroys());
}

TEST(StartupFiles, AiPatchFolderSwap) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    dir.Write("AI_patch/new.lua", "new");
    ApplyAiPatchFolder();  // without "AI" nothing moves
    EXPECT_TRUE(fs::exists("AI_patch/new.lua"));

    dir.Write("AI/old.lua", "old");
    dir.Write("AI_backup/older.lua", "older");
    ApplyAiPatchFolder();
    EXPECT_TRUE(fs::exists("AI/new.lua"));
    EXPECT_TRUE(fs::exists("AI_backup/old.lua"));
    EXPECT_FALSE(fs::exists("AI_backup/older.lua"));
    EXPECT_FALSE(fs::exists("AI_patch"));
}

TEST(StartupFiles, SelfUpdateAnsweredBothWays) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    dir.Write("Tervalon", "old program");
    dir.Write("Tervalon.new", "new program");
    dir.Write("PatchClient/data.vrf.qoup", "patched");
    std::vector<std::string> started;
    auto starter = [&started](const std::string& cmd) {
        started.push_back(cmd);
        return true;
    };
    {
        RecordingMessageBoxes boxes(IDCANCEL);
        EXPECT_EQ(ApplySelfUpdate("Tervalon", "Tervalon.new", 0, starter), SelfUpdate::kContinue);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Tervalon is changed. Press ok to restart");
        EXPECT_EQ(boxes.Boxes()[0].caption, "Alert");
        EXPECT_EQ(boxes.Boxes()[0].type, MB_OKCANCEL | MB_ICONASTERISK);
    }
    EXPECT_TRUE(started.empty());
    std::ifstream program("Tervalon");
    std::string text((std::istreambuf_iterator<char>(program)), {});
    EXPECT_EQ(text, "old program");  // cancelled: the old program stays
    EXPECT_TRUE(fs::exists("PatchClient/data.vrf"));  // the patch files are moved in any case

    {
        RecordingMessageBoxes boxes(IDOK);
        EXPECT_EQ(ApplySelfUpdate("Tervalon", "Tervalon.new", 12, starter), SelfUpdate::kRestarted);
        EXPECT_EQ(boxes.Boxes()[0].text, "Tervalon foi modificada. Clique em Ok para continuar.");
    }
    EXPECT_EQ(started, (std::vector<std::string>{"Tervalon"}));
    std::ifstream updated("Tervalon");
    std::string newText((std::istreambuf_iterator<char>(updated)), {});
    EXPECT_EQ(newText, "new program");
    EXPECT_FALSE(fs::exists("Tervalon.new"));

    // A pending folder is put in place like a file.
    dir.Write("PatchClient/skin.qoup/look.bmp", "new look");
    {
        RecordingMessageBoxes boxes(IDCANCEL);
        EXPECT_EQ(ApplySelfUpdate("Tervalon", "Tervalon.new", 0, starter), SelfUpdate::kContinue);
    }
    EXPECT_TRUE(fs::exists("PatchClient/skin/look.bmp"));
    EXPECT_FALSE(fs::exists("PatchClient/skin.qoup"));

    // Nothing pending: no box.
    {
        RecordingMessageBoxes none;
        EXPECT_EQ(ApplySelfUpdate("Tervalon", "Tervalon.new", 0, starter), SelfUpdate::kContinue);
        EXPECT_EQ(none.Count(), 0u);
    }

    // An updated program that does not start again is a failed start: its
    // box says so (the start's result was passed over, and the program
    // ended as if it had run).
    dir.Write("Tervalon.new", "newer program");
    RecordingMessageBoxes boxes(IDOK);
    EXPECT_EQ(ApplySelfUpdate("Tervalon", "Tervalon.new", 0, [](const std::string&) { return false; }),
              SelfUpdate::kRestartFailed);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, "Tervalon could not be started again after its update: start it once more.");
    EXPECT_EQ(boxes.Boxes()[1].caption, "Error");
}

TEST(StartupSettings, MissingSetupValuesFallBackToDefaults) {
    TempDir dir;
    ScopedRegistryFile registry(dir.Path() / "registry.json");
    const std::string mainKey = "Software\\Halvern Soft\\Tervalon";
    SetupSettings = SetupSettingsRecord{};
    EXPECT_FALSE(ReadSetupRegistry(mainKey));
    EnsureSetupSettings(mainKey);  // no setup program to wait for
    EXPECT_EQ(SetupSettings.soundMode, 1);
    EXPECT_EQ(SetupSettings.numSampleType, 2);  // missing: 16 samples
    EXPECT_EQ(SetupSettings.showTipsAtStartup, 1);
    EXPECT_TRUE(ReadSetupRegistry(mainKey));

    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, mainKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    uint32_t tips = 7, samples = 0, mode = 2;
    RegSetValueExA(key, "SHOWTIPSATSTARTUP", REG_DWORD, &tips, 4);
    RegSetValueExA(key, "NUMSAMPLETYPE", REG_DWORD, &samples, 4);
    RegSetValueExA(key, "SOUNDMODE", REG_DWORD, &mode, 4);
    RegSetValueExA(key, "DEVICENAME", REG_SZ, "card", 4);
    RegCloseKey(key);
    SetupSettings = SetupSettingsRecord{};
    EnsureSetupSettings(mainKey);
    EXPECT_EQ(SetupSettings.showTipsAtStartup, 1);  // anything but 0 or 1 becomes 1
    EXPECT_EQ(SetupSettings.numSampleType, 0);
    EXPECT_EQ(SetupSettings.soundMode, 2);
    EXPECT_STREQ(SetupSettings.deviceName, "card");
    SetupSettings = SetupSettingsRecord{};
}

// Setup values missing and "Setup.exe" present: it runs, start-up waits for
// it, then reads what it wrote. Without it, nothing is run.
TEST(StartupSettings, MissingSetupValuesRunTheSetupProgramAndReadAgain) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    ScopedRegistryFile registry(dir.Path() / "registry.json");
    const std::string mainKey = "Software\\Halvern Soft\\Tervalon";
    std::vector<std::string> runs;
    const auto setupProgram = [&](const std::string& line) {
        runs.push_back(line);
        HKEY key = 0;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSetupRegistryKey, &key) == ERROR_SUCCESS) RegCloseKey(key);
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, mainKey, &key) == ERROR_SUCCESS) {
            const uint32_t threeDimensional = 2, eightBits = 1;
            RegSetValueExA(key, "SOUNDMODE", REG_DWORD, &threeDimensional, 4);
            RegSetValueExA(key, "DIGITALBITSTYPE", REG_DWORD, &eightBits, 4);
            RegCloseKey(key);
        }
        return true;
    };
    SetupSettings = SetupSettingsRecord{};
    EnsureSetupSettings(mainKey, setupProgram);
    EXPECT_TRUE(runs.empty()) << "no setup program beside the client";
    EXPECT_EQ(SetupSettings.soundMode, 1);  // the values made in its place

    ScopedRegistryFile fresh(dir.Path() / "fresh.json");
    dir.Write("Setup.exe", "setup");
    SetupSettings = SetupSettingsRecord{};
    EnsureSetupSettings(mainKey, setupProgram);
    EXPECT_EQ(runs, (std::vector<std::string>{"Setup.exe"}));
    EXPECT_EQ(SetupSettings.soundMode, 2);
    EXPECT_EQ(SetupSettings.digitalBitsType, 1);
    SetupSettings = SetupSettingsRecord{};
}

TEST(StartupSettings, TheModelsTakeTheirCopyOfTheDisplayCardFlag) {
    TempDir dir;
    ScopedRegistryFile registry(dir.Path() / "registry.json");
    const std::string mainKey = "Software\\Halvern Soft\\Tervalon";
    SetupSettings = SetupSettingsRecord{};
    EnsureSetupSettings(mainKey);
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, mainKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    const uint32_t voodoo = 1;
    RegSetValueExA(key, "ISVOODOO", REG_DWORD, &voodoo, 4);
    RegCloseKey(key);
    EXPECT_TRUE(ReadSetupRegistry(mainKey));
    EXPECT_EQ(g_isVoodoo, 1);
    SetupSettings = SetupSettingsRecord{};
    g_isVoodoo = 0;
}

TEST(StartupFiles, GameStarterPageForDevelopers) {
    std::strcpy(g_launchTag, "Dev");
    g_serverType = 0;
    EXPECT_EQ(GameStarterPage(), "http://dev.tervalon.example.com/gamestarter/devqo.asp?GameCode=4011");
    g_serverType = 1;
    EXPECT_EQ(GameStarterPage(), "http://dev.tervalon.example.com/gamestarter/devqo.asp?GameCode=6011");
    g_serverType = 0;
    std::memset(g_launchTag, 0, sizeof g_launchTag);
}
