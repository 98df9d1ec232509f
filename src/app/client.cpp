#include "app/client.h"

#include <algorithm>
#include <cstring>

#include "3dlib/3ddevice.h"
#include "3dlib/fontmgr.h"
#include "3dlib/pathfinder.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/setupsettings.h"
#include "app/modemgr.h"
#include "app/programlinks.h"
#include "app/resourcefailurechat.h"
#include "app/shellglobals.h"
#include "app/singletons.h"
#include "app/soundmgr.h"
#include "app/startupsteps.h"
#include "app/webbrowser.h"
#include "app/webserviceshutdown.h"
#include "app/videownd.h"
#include "ui/imewindows.h"
#include "ui/languagemakers.h"
#include "ui/windows/hudbarwindows.h"
#include "ui/windows/mergeitemwnd.h"
#include "ui/windows/uipreviewequipwnd.h"
#include "ui/windows/uirefiningwnd.h"
#include "ui/windows/uiskilllistwnd.h"
#include "base/clientinfo.h"
#include "base/crashhandler.h"
#include "base/errormsg.h"
#include "gamemode/crashsources.h"
#include "base/filemgr.h"
#include "base/programfiles.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/mapinfomgr.h"
#include "contents/replay/replayfilemgr.h"
#include "contents/replay/replaymgr.h"
#include "effect/weathermgr.h"
#include "navigation/navimgr.h"
#include "navigation/worldviewdata.h"
#include "ui/windows/uinavigationv4wnd.h"
#include "ui/windows/uidropdownwnd.h"
#include "ui/windows/uiminimapzoomwnd.h"
#include "ui/windows/uientryqueuewnd.h"
#include "ui/windows/uiillustwnd.h"
#include "ui/windows/minimapmemo.h"
#include "ui/windows/uiminimapwnd.h"
#include "ui/windows/uinewskilllistwnd.h"
#include "ui/windows/uiskilldescribewnd.h"
#include "ui/windows/skilldialogwnds.h"
#include "ui/windows/uinotifywnds.h"
#include "ui/windows/uiitemparamchangedisplaywnd.h"
#include "ui/windows/uitipboxwnd.h"
#include "ui/windows/uiqomapwnd.h"
#include "network/connection.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/folderops.h"
#include "platform/messagebox.h"
#include "platform/processsetup.h"
#include "platform/reservations.h"
#include "platform/stopsignal.h"
#include "platform/window.h"
#include "resource/grannyanimbank.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginflowwindows.h"
#include "ui/windows/sessionwindows.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uimenuiconwnd.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uisecondcostumewnd.h"
#include "ui/windows/uistylingshopwnd.h"
#include "ui/windows/uivumalwnds.h"
#include "ui/windows/uinotewnd.h"
#include "ui/windows/uiclanwnd.h"
#include "ui/windows/uiemotionwnd.h"
#include "ui/windows/uiguildstoragelog.h"
#include "ui/windows/uiroulettewnd.h"
#include "ui/windows/uivessadetailquestinfownd.h"
#include "ui/windows/uivessaquestwnd.h"
#include "ui/windows/uibookwnd.h"
#include "ui/windows/uiconnecttwitterwnd.h"
#include "ui/windows/uicontrolrectwnd.h"
#include "ui/windows/uigraphicsettingwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uibank_newwnd.h"
#include "ui/windows/uibargainsaletoolwnd.h"
#include "ui/windows/uihomuninfownd.h"
#include "ui/windows/uimerinfownd.h"
#include "ui/windows/uimonsterinfownd.h"
#include "ui/windows/uitalkboxtrapinputwnd.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uiguildwnd.h"
#include "ui/windows/uijoinacceptwnd.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uimessengergroupwnd.h"
#include "ui/windows/uifriendoptionwnd.h"
#include "ui/windows/uipartysettingwnd.h"
#include "ui/windows/uiadvenpartyboardwnd.h"
#include "ui/windows/partybookingsupport.h"
#include "ui/windows/uiquestdisplay.h"
#include "ui/windows/uiachievementwnd.h"
#include "ui/windows/uiachtracingwnd.h"
#include "ui/windows/uicheckattendancewnd.h"
#include "ui/windows/uicashshopwnd.h"
#include "ui/windows/uilcashwnd.h"
#include "ui/windows/uimemorialdunwnd.h"
#include "ui/windows/uiserachstoreinfownd.h"
#include "ui/windows/uimileagewnd.h"
#include "ui/windows/uiwhisperwnd.h"
#include "ui/windows/uipetinfownd.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uishortcutwnd.h"
#include "ui/windows/uistatuswnd.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/uiselectcartwnd.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/itemlistwnds.h"
#include "ui/windows/craftingwnds.h"
#include "ui/windows/uipetevolutionwnd.h"
#include "ui/windows/uimerchantitemlogwnd.h"
#include "ui/windows/uiparashopwnds.h"
#include "ui/windows/uibartermarketwnd.h"
#include "ui/windows/uilapineboxwnd.h"
#include "ui/windows/uiexchangewnd.h"
#include "ui/windows/uicarditemillustwnd.h"
#include "ui/windows/uiitemcollectionwnd.h"
#include "ui/windows/uimerchantitemshopwnd.h"
#include "ui/windows/uimerchantshopmakewnd.h"
#include "ui/windows/uiroundboxtooltipwnd.h"
#include "ui/windows/uicaptcharegisterwnd.h"
#include "ui/windows/uimacroreporterwnd.h"
#include "ui/windows/uiviewcamerainfownd.h"

namespace {

// The developers' game-starter page (launch tag "Dev").
constexpr const char* kDevStarterHost = "http://dev.tervalon.example.com";

// The flag guild members carry: the one skinned animation loaded at start.
constexpr const char* kGuildFlagAnimation = "model\\3dmob\\guildflag90_1.gr2";
constexpr int kGuildFlagModelId = 5;
constexpr int kGuildFlagMotion = 0;

void NoCrashCallback() {}

// Frees the renderer, the textures and the device (before the window goes).
void ReleaseDevice() {
    if (g_texMgr) g_texMgr->DestroyAll();
    if (g_renderer) g_3dDevice.DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    g_3dDevice.ReleaseAll();
    CTexMgr::DestroyInstance();
}

// Frees what start-up made, in reverse, without the saving steps of a normal
// end: the early exits of start-up and the end of shutdown.
void ReleaseShell() {
    g_pathFinder = nullptr;
    CModeMgr::DestroyInstance();
    // Its going removes the unpacked skins.
    CSkinMgr::DestroyInstance();
    UIWindowMgr::DestroyInstance();
    if (CResMgr* res = InstanceCResMgr()) res->UnloadAll();
    ReleaseDevice();
    g_grannyAnimBank.Clear();
    if (g_hMainWnd) platform::DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    RunDestroys(FirstSingletonDestroys());
    StopWebServiceWork();
    RunDestroys(LastSingletonDestroys());
    DestroyCNaviMgr();
    DestroyCWorldViewData();
    CClientData::DestroyInstance();
    CWeatherMgr::DestroyInstance();
    if (CResMgr* res = InstanceCResMgr()) res->UnloadAll();
    CResMgr::DestroyInstance();
    CFileMgr::Instance().RemoveAllPaks();
    DestroyCTevConnection();
    CUnhandledExceptionHandler::DestroyInstance();
    CFontMgr::DestroyInstance();
}

int EarlyExit(int code) {
    ReleaseShell();
    return code;
}

void Shutdown() {
    // A recording still running is saved whole before anything goes.
    InstanceCReplayMgr()->Close();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) windows->ReleaseWallpaper();
    InstanceCTevConnection().Disconnect();
    CConnection::Cleanup();
    if (windows) {
        windows->DeleteAllWindows();
        windows->SaveWindowInfo();
    }
    if (CClientData* data = InstanceCClientData()) data->SaveOptions();
    CMapInfoMgr::DestroyInstance();
    if (CResMgr* res = InstanceCResMgr()) res->UnloadAll();
    ReleaseDevice();
    PumpMessages();
    platform::DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    RunDestroys(FirstSingletonDestroys());
    WaitForPendingAccountSaves();
    StopWebServiceWork();
    RunDestroys(LastSingletonDestroys());
    if (TimerPeriod != 0) platform::timeEndPeriod(TimerPeriod);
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

int32_t OpenDevice() {
    const CClientData::DisplayOptions& display = InstanceCClientData()->m_display;
    platform::DDSURFACEDESC2 mode;
    mode.width = static_cast<uint32_t>(display.width);
    mode.height = static_cast<uint32_t>(display.height);
    mode.format.bitCount = static_cast<uint32_t>(display.bitsPerPixel);
    mode.refreshRate = 0;
    platform::GUID driver, device;
    static_assert(sizeof driver == sizeof SetupSettings.guidDriver && sizeof device == sizeof SetupSettings.guidDevice);
    std::memcpy(&driver, SetupSettings.guidDriver, sizeof driver);
    std::memcpy(&device, SetupSettings.guidDevice, sizeof device);
    // Without a setup program no device was ever chosen: take the hardware one.
    if (device == platform::GUID{}) device = platform::IID_IDirect3DHALDevice;
    const uint32_t flags = display.fullScreen ? 7u : 6u;
    return g_3dDevice.Init(g_hMainWnd, &driver, &device, &mode, flags);
}

bool CreateSingletonsOrReport(const std::vector<SingletonStep>& steps) {
    SingletonChainResult result = CreateSingletons(steps);
    if (!result.ok) platform::MessageBoxA(nullptr, result.text, "ERROR", platform::MB_OK);
    return result.ok;
}

void ScanSkins() {
    CSkinMgr::CreateInstance();
    CSkinMgr* skins = InstanceCSkinMgr();
    skins->SetProgramFolder(CurrentDir[0] ? CurrentDir : ".");
    // The skin the options saved is looked for among the scanned ones.
    if (const CClientData* data = InstanceCClientData()) skins->SetSelectedSkinName(data->m_skinName);
    skins->ScanSkins();
}

int RunClient(const std::string& commandLine) {
    // Before the first thread: the sound, the drawing driver and the client
    // make dozens, and at the system's defaults they held over 3 GB of
    // address space at the login window.
    platform::LimitThreadReservations();
    // The path resolver reaches the mode and the skins through these, and the
    // client configuration picks its text-input object from these makers.
    ScopedProgramScriptLinks links;
    InstallLanguageMakers();
    // The font cache lives for the whole run: text may be drawn from the
    // first error box on.
    CFontMgr::CreateInstance();
    // The client data comes before every step of start-up: its managers and
    // the display enumeration say what they miss before anything else runs.
    CClientData::CreateInstance();
    // A crash writes its report through the handler; without it the program
    // does not start.
    // The early exits of a start that failed end with code 1 (here, the sound
    // and the client data's fonts too): ending them with 0 told whoever
    // started the program that it ran and ended normally.
    if (!CUnhandledExceptionHandler::CreateInstance(NoCrashCallback)) {
        ErrorMsg("minidump install fail");
        CClientData::DestroyInstance();
        return 1;
    }
    CUnhandledExceptionHandler::SetMapNameSource(CrashReportMapName);
    CUnhandledExceptionHandler::SetJobNameSource(CrashReportJobName);
    ApplyCommandLine(commandLine);
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);

    CFileMgr& files = CFileMgr::Instance();
    // The archive added last is searched first. Either may be missing: an
    // installation may run from loose files alone.
    files.AddPak("data.vrf");
    files.AddPak("rdata.vrf");
    CResMgr::CreateInstance();
    RegisterResourceTypes();

    // The weather manager lives for the whole run; it is there before the
    // client configuration, whose "etcinfo.txt" fills its weather list.
    CWeatherMgr::CreateInstance();
    LoadClientInfo(ClientInfoFileName);
    ApplyAiPatchFolder();
    switch (ApplySelfUpdate(g_programName, g_updateFileName, g_serviceType)) {
        case SelfUpdate::kContinue: break;
        case SelfUpdate::kRestarted: return EarlyExit(0);
        case SelfUpdate::kRestartFailed: return EarlyExit(1);
    }
    // The client data's run state (install path, ban log, clock offset) is
    // set before the setup values are checked.
    InstanceCClientData()->InitRunState();
    EnsureSetupSettings(g_registryKey);
    MakeFolderIfMissing("savedata");
    platform::SetFloatingPointPrecision24();
    platform::TIMECAPS timerCaps;
    if (platform::timeGetDevCaps(&timerCaps) == platform::TIMERR_NOERROR) {
        TimerPeriod = std::min(std::max(timerCaps.periodMin, 1u), timerCaps.periodMax);
        platform::timeBeginPeriod(TimerPeriod);
    }

    if (!CSoundMgr::CreateInstance()) {
        ErrorMsg("Audio System Init Failed", platform::MB_OK);
        return EarlyExit(1);
    }
    // A missing embedded font has shown its box: the run ends there.
    if (!InstanceCClientData()->Init()) return EarlyExit(1);
    InstanceCResMgr()->LoadNameTable();
    UIWindowMgr::CreateInstance();
    RouteResourceFailuresToChat();
    InstanceUIWindowMgr()->m_changeChatMode = InstanceCClientData()->m_bCanSetChatMode;
    RegisterVideoWindow();
    RegisterImeWindows();
    RegisterHudBarWindows();
    RegisterMergeItemWindow();
    RegisterRefiningWindow();
    RegisterPreviewEquipWindow();
    RegisterCompanionSkillListWindows();
    RegisterRoundBoxTooltipWindow();
    RegisterViewCameraInfoWindow();
    RegisterMacroReporterWindow();
    RegisterCaptchaWindows();
    RegisterControlRectWindow();
    RegisterConnectTwitterWindow();
    RegisterGraphicSettingWindow();
    RegisterPetInfoWindow();
    RegisterItemWindows();
    RegisterBasicInfoWindow();
    RegisterButtonsOfBasicWindow();
    RegisterMenuIconWindow();
    RegisterVessaQuestWindow();
    RegisterVessaDetailQuestWindow();
    RegisterSmallWindows();
    RegisterStylingShopWindow();
    RegisterSecondCostumeWindow();
    RegisterVumalWindows();
    RegisterNoteWindow();
    RegisterRouletteWindow();
    RegisterGuildStorageLogWindow();
    RegisterClanWindow();
    RegisterEmotionWindows();
    RegisterStatusWindow();
    RegisterShortCutWindow();
    RegisterBookWindow();
    RegisterNpcTalkWindows();
    RegisterSelectCartWindows();
    RegisterShopWindows();
    RegisterItemListWindows();
    RegisterCraftingWindows();
    RegisterPetEvolutionWindow();
    RegisterMerchantItemLogWindows();
    RegisterParaShopWindows();
    RegisterBarterWindows();
    RegisterLapineBoxWindows();
    RegisterTradeWindows();
    RegisterItemCollectionWindows();
    RegisterCardIllustWindow();
    RegisterMerchantListWindows();
    RegisterShopMakeWindows();
    RegisterChatWindow();
    RegisterNavigationWindows();
    RegisterWorldMapWindow();
    RegisterMinimapZoomWindow();
    RegisterIllustWindow();
    RegisterEntryQueueWindows();
    RegisterMiniMapWindows();
    RegisterSkillListWindow();
    RegisterSkillDescribeWindow();
    RegisterSkillDialogWindows();
    RegisterNotifyWindows();
    RegisterItemParamChangeDisplayWindow();
    RegisterTipWindows();
    RegisterDropDownWindows();
    RegisterChatRoomWindow();
    RegisterBankWindow();
    RegisterMonsterInfoWindow();
    RegisterTalkboxTrapInputWindow();
    RegisterHomunInfoWindow();
    RegisterMerInfoWindow();
    RegisterBargainSaleToolWindow();
    RegisterMenuWindow();
    RegisterMessengerGroupWindow();
    RegisterFriendOptionWindow();
    RegisterGuildWindows();
    RegisterJoinAcceptWindows();
    RegisterPartySettingWindows();
    RegisterAdvenPartyWindows();
    RegisterPartyBookingWindows();
    RegisterQuestDisplay();
    RegisterAchievementWindows();
    RegisterAchTracingWindow();
    RegisterCheckAttendanceWindow();
    RegisterMileageWindow();
    RegisterMemorialDungeonWindow();
    RegisterStoreSearchWindow();
    RegisterCashShopWindow();
    RegisterCashShopWnd();
    RegisterWhisperWindow();
    RegisterLoginFlowWindows();
    RegisterSessionWindows();
    CModeMgr::CreateInstance();
    // Without a display there is no device either: stop with its box (on the
    // error output then) instead of running unseen.
    if (!platform::OpenVideo()) {
        ErrorMsg(kDeviceInitFailedText, platform::MB_OK);
        return EarlyExit(1);
    }
    // The video layer turns SIGTERM into the quit request the main window
    // ends the program on; the program then has a second or two to end.
    platform::InstallStopDeadline();
    if (!CreateMainWindow(platform::SW_SHOWNORMAL)) return EarlyExit(1);
    // Pages inside the game or in the desktop's browser: decided (and logged) once, here.
    CWebBrowser::UsesWebView();

    // The box names both causes: a device that cannot open, or data the
    // steps before could not find.
    if (OpenDevice() < 0) {
        ErrorMsg(kDeviceInitFailedText, platform::MB_OK);
        return EarlyExit(1);
    }
    CTexMgr::CreateInstance();
    if (g_texMgr) g_texMgr->m_textureDetailDivisor = InstanceCClientData()->m_textureDivisor;
    if (!CreateSingletonsOrReport(DefaultSingletonSteps())) return EarlyExit(1);
    g_renderer = g_3dDevice.CreateRenderer();
    // The game's path finder lives as long as the modes run.
    auto pathFinder = std::make_unique<CPathFinder>();
    g_pathFinder = pathFinder.get();
    if (!ReplayMode && !CConnection::Startup()) return EarlyExit(1);

    platform::SetFocus(g_hMainWnd);
    if (g_3dDevice.m_fullScreen) platform::ShowCursor(false);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    windows->SetScreenSize(g_renderer->m_width, g_renderer->m_height);
    windows->LoadWindowInfo();
    windows->m_viewHomePage = g_homePage;
    g_grannyAnimBank.LoadAnimation(kGuildFlagAnimation, kGuildFlagModelId, kGuildFlagMotion);
    ScanSkins();
    InitTrigTables();

    FirstLoginState = FirstLoginStateFor(g_serviceType, g_serverType);
    MakeFolderIfMissing(minimapmemo::kFolder);
    if (ReplayMode) {
        const std::string replayFile = ReplayFileName(commandLine);
        if (!replayFile.empty()) InstanceCReplayFileMgr()->SetFileName(replayFile);
        FirstLoginState = replayFile.empty() ? 29 : 33;
    }
    MakeFolderIfMissing("Replay");
    MakeFolderIfMissing("Navigationdata");

    InstanceCModeMgr()->Run(CModeMgr::MODE_LOGIN, "login.rsw");
    // A mode that could not start (a replay that cannot play, a refusal before
    // the login window) ends the program with the failed start's code.
    const int exitCode = InstanceCModeMgr()->ExitCode();

    Shutdown();
    ReleaseShell();
    return exitCode;
}
