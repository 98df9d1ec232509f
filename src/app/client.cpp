#include "app/client.h"

#include "3dlib/trig.h"
#include "app/commandline.h"
#include "app/errormsg.h"
#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "app/singletons.h"
#include "app/soundmgr.h"
#include "app/startupsteps.h"
#include "base/clientinfo.h"
#include "base/crashhandler.h"
#include "base/filemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "network/connection.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/window.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "ui/uiwindowmgr.h"

namespace {

// The update the patcher leaves beside the program, moved over it at start.
constexpr const char* kUpdateFileName = "Tervalon.new";
// The developers' game-starter page (launch tag "Dev").
constexpr const char* kDevStarterHost = "http://dev.tervalon.example.com";

void NoCrashCallback() {}

// Frees what start-up made, in reverse, without the saving steps of a normal
// end: the early exits of start-up and the end of shutdown.
void ReleaseShell() {
    CModeMgr::DestroyInstance();
    UIWindowMgr::DestroyInstance();
    if (g_hMainWnd) platform::DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    RunDestroys(FirstSingletonDestroys());
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->Stop();
    RunDestroys(LastSingletonDestroys());
    CClientData::DestroyInstance();
    if (CResMgr* res = InstanceCResMgr()) res->UnloadAll();
    CResMgr::DestroyInstance();
    CFileMgr::Instance().RemoveAllPaks();
    DestroyCTevConnection();
    CUnhandledExceptionHandler::DestroyInstance();
}

int EarlyExit(int code) {
    ReleaseShell();
    return code;
}

void Shutdown() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) windows->FreeWallpaper();
    InstanceCTevConnection().Disconnect();
    CConnection::Cleanup();
    if (windows) {
        windows->DeleteAllWindows();
        windows->SaveWindowInfo();
    }
    if (CClientData* data = InstanceCClientData()) data->WriteOptionFile();
    if (CResMgr* res = InstanceCResMgr()) res->UnloadAll();
    PumpMessages();
    platform::DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    RunDestroys(FirstSingletonDestroys());
    // Give account saves under way up to three seconds to finish.
    for (int pass = 0; pass < 30; ++pass) {
        if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->ProcessResponses(1000);
        CAccountLinkedUserDataMgr* account = InstanceCAccountLinkedUserDataMgr();
        if (!account || !account->IsSaving()) break;
        platform::Sleep(100);
    }
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->Stop();
    RunDestroys(LastSingletonDestroys());
    TimerPeriod = 0;
    if (RestartAfterSettings) platform::ShellExecuteA(nullptr, "OPEN", GameStarterPage());
}

}  // namespace

std::string GameStarterPage() {
    if (std::string(g_launchTag).find("Dev") != std::string::npos)
        return std::string(kDevStarterHost) + "/gamestarter/devqo.asp?GameCode=" + (g_serverType == 0 ? "4011" : "6011");
    const char* page = MsgStr(3445);
    return page ? page : "";
}

bool CreateSingletonsOrReport(const std::vector<SingletonStep>& steps) {
    SingletonChainResult result = CreateSingletons(steps);
    if (!result.ok) platform::MessageBoxA(nullptr, result.text, "ERROR", platform::MB_OK);
    return result.ok;
}

int RunClient(const std::string& commandLine) {
    // A crash writes its report through the handler; without it the program
    // does not start.
    if (!CUnhandledExceptionHandler::CreateInstance(NoCrashCallback)) {
        ErrorMsg("minidump install fail");
        return 1;
    }
    ApplyCommandLine(commandLine);

    CFileMgr& files = CFileMgr::Instance();
    // The archive added last is searched first.
    files.AddPak("data.vrf");
    files.AddPak("rdata.vrf");
    CResMgr::CreateInstance();
    RegisterResourceTypes();

    LoadClientInfo(ClientInfoFileName);
    ApplyAiPatchFolder();
    if (ApplySelfUpdate(g_programName, kUpdateFileName, g_serviceType)) return EarlyExit(0);
    EnsureSetupSettings(g_registryKey);
    MakeFolderIfMissing("savedata");
    TimerPeriod = 1;  // the clock already counts whole milliseconds

    CClientData::CreateInstance();
    if (!CSoundMgr::CreateInstance()) {
        ErrorMsg("Audio System Init Failed", platform::MB_OK);
        return EarlyExit(1);
    }
    InstanceCClientData()->Init();
    InstanceCResMgr()->LoadNameTable();
    UIWindowMgr::CreateInstance();
    CModeMgr::CreateInstance();
    if (!CreateMainWindow(platform::SW_SHOWNORMAL)) return EarlyExit(1);

    // Without the data archives the client cannot draw anything.
    if (!files.IsExist("data.vrf", true)) {
        ErrorMsg("Cannot init d3d OR vrf file has problem.", platform::MB_OK);
        return EarlyExit(1);
    }
    if (!CreateSingletonsOrReport(DefaultSingletonSteps())) return EarlyExit(1);
    if (!ReplayMode && !CConnection::Startup()) return EarlyExit(1);

    platform::SetFocus(g_hMainWnd);
    if (IsFullScreen()) platform::ShowCursor(false);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const CClientData::DisplayOptions& display = InstanceCClientData()->m_display;
    windows->SetScreenSize(display.width, display.height);
    windows->LoadWindowInfo();
    windows->m_viewHomePage = g_homePage;
    InitTrigTables();

    FirstLoginState = FirstLoginStateFor(g_serviceType, g_serverType);
    MakeFolderIfMissing("memo");
    if (ReplayMode) FirstLoginState = ReplayFileName(commandLine).empty() ? 29 : 33;
    MakeFolderIfMissing("Replay");
    MakeFolderIfMissing("Navigationdata");

    InstanceCModeMgr()->Run(CModeMgr::MODE_LOGIN, "login.rsw");

    Shutdown();
    ReleaseShell();
    return 0;
}
