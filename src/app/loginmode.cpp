/*
 * Runs the login from its first screen to the map server: OnInit enters the first step, OnUpdate
 * turns over one frame at a time, and OnChangeState builds the screen or sends the request
 * belonging to each numbered step. The steps that talk to a server connect, send one packet and
 * open a wait box; CheckStateTimeouts then measures the wait from m_stateTime, which each state
 * change restarts. Steps share the account and character values in CClientData and the addresses
 * and flags in g_login, so a later step relies on what an earlier one or its answer stored there.
 * The small window helpers accept a missing window or window manager, which lets the steps chain
 * them without tests.
 */
#include "app/loginmode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "app/loginbox.h"
#include "app/logincashcategory.h"
#include "app/loginrequests.h"
#include "app/loginwebservices.h"
#include "app/mainwindow.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/securewipe.h"
#include "base/xmlnode.h"
#include "clientdata/clientdata.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/quest/vessaquestmgr.h"
#include "contents/schedule/timescheduler.h"
#include "contents/replay/replaymgr.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "gamemode/gamecharvalues.h"
#include "network/connection.h"
#include "network/packetidgenerator.h"
#include "platform/clock.h"
#include "platform/iphelper.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uimemorialdunwnd.h"
#include "ui/windows/uiwaitwnd.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// "유저인터페이스\login_interface\warning.bmp"
constexpr const char* kWarningWallpaper =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\warning.bmp";
// The login screens' own wallpaper: "유저인터페이스\login_interface\login_bg.bmp".
constexpr const char* kLoginWallpaper =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\login_bg.bmp";
constexpr const char* kLoginMusic = "bgm\\01.mp3";
// Where the resource manager looks for pictures.
constexpr const char* kTextureFolder = "texture\\";
// Milliseconds, like the clock they are compared with. The wait for the character server in state
// 5 gets 80 seconds, while the map server in state 12 and the server list in state 6 get the 15
// seconds below.
constexpr uint32_t kCharServerTimeout = 80000;
constexpr uint32_t kShortTimeout = 15000;

// The name the zone list shows for a map of the zone packet: its display
// name, looked up as the map's world file ("name.rsw", whatever extension the
// packet gave); the name itself when the tables know none.
std::string LoginZoneDisplayName(const char* field, size_t size) {
    // The field comes from a fixed-size array that may be full to its last byte without a
    // terminator, so the length is bounded by the field size.
    const std::string name(field, strnlen(field, size));
    const CClientData* data = InstanceCClientData();
    if (!data || name.empty()) return name;
    // A name without a dot gives npos, and substr(0, npos) is then the whole name. So
    // "prontera.gat" and "prontera" are both looked up as "prontera.rsw".
    const size_t dot = name.rfind('.');
    const std::string shown = data->GetMapDisplayName(name.substr(0, dot) + ".rsw");
    return shown.empty() ? name : shown;
}

// Copies a text into a fixed field, zero-padded, always terminated.
template <size_t N>
void StoreText(char (&field)[N], const char* text) {
    // Clearing the whole field first does two jobs: strncpy copies at most N - 1 characters, so
    // the last byte stays zero, and a null text leaves an empty string instead of old bytes.
    std::memset(field, 0, N);
    if (text) std::strncpy(field, text, N - 1);
}

// Tells whether a modal box is already up, so that a time-out which is checked again on every
// frame does not put a second box over the first.
bool ModalOpen() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->m_modalWindow;
}
}  // namespace

// Returns null when there is no window manager. The result can go straight into WndMsg, which
// accepts null.
UIWindow* MakeWnd(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->MakeWindow(id) : nullptr;
}

UIWindow* GetWnd(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

void DeleteWnd(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

// Sends a message to a window that may be null and answers 0 in that case. That is why the state
// code can write WndMsg(MakeWnd(id), ...) without checking the window first.
intptr_t WndMsg(UIWindow* window, int32_t message, intptr_t a, intptr_t b, intptr_t c) {
    return window ? window->SendMsg(nullptr, message, a, b, c) : 0;
}

// Sends the packet and then wipes the caller's buffer, because login packets carry passwords,
// tokens and codes. The packet is taken by non-const reference for this reason and cannot be sent
// a second time; an empty packet is not sent at all.
void SendLoginPacket(LoginPacket& packet) {
    if (!packet.empty()) InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
    SecureWipe(packet.data(), packet.size());
}

// Shows a modal box and returns the player's answer. Without a window manager it answers BOX_OK,
// so callers that test for "not BOX_STAY" or for BOX_OK go on as if the player had confirmed.
int32_t ShowLoginBox(const std::string& text, int32_t kind, const char* caption, uint8_t lock) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return CLoginMode::BOX_OK;
    return windows->ShowModalMessageBox(text, kind, 1, 0, 0, caption ? caption : kLoginBoxCaption, 280, 120, lock);
}

// One record shared by the whole program, zeroed at first use. State 10 reads the name, slot,
// hair, job and sex of the character to create from it, so these must be filled in before that
// state is entered.
CHARACTER_INFO& CLoginMode::CurrentCharacter() {
    static CHARACTER_INFO current{};
    return current;
}

CLoginMode::CLoginMode() {
    m_fadeInPending = 1;
    m_countFrames = true;
    m_keepAliveTime = platform::timeGetTime() + kKeepAliveInterval;
    // Texts carry no charset tags while the login runs.
    m_savedCharsetTag = g_charsetTag;
    // The flag is global and outlives this mode. The destructor puts the saved value back, so the
    // save above has to come before this line.
    g_charsetTag = false;
}

// Besides restoring the charset flag, this wipes the typed password, the one-time codes and the
// delete code, so they do not linger in freed memory after the login mode is gone.
CLoginMode::~CLoginMode() {
    g_charsetTag = m_savedCharsetTag;
    SecureWipe(m_password, sizeof m_password);
    SecureWipe(m_otpCode, sizeof m_otpCode);
    SecureWipe(m_otpCode2, sizeof m_otpCode2);
    SecureWipe(m_deleteCode, sizeof m_deleteCode);
}

// Empties everything the last character carried. The mail attachments are put back first and the
// bag is cleared afterwards; in the other order the returned items would be left in the cleared
// bag for the next character.
void CLoginMode::ReleaseCharacterItems(CClientData& data) {
    data.ReturnMailAttachItems();
    // The slots are emptied with the put-back: left filled, the next map
    // entry would put them back again into another character's bag.
    data.ClearMailAttachItems();
    data.ClearInventoryAndEquipment();
    data.ClearEquipItems2();
    data.ClearCartItems();
    data.ClearSwapEquipItems();
    data.ClearSwapEquipItems2();
}

// Prepares a fresh login and enters its first state directly through OnChangeState. The wallpaper
// name, loop flag and state number are set before that call because the state's screen uses them;
// the lists, counters and time-out flags are reset after it.
void CLoginMode::OnInit(const char*) {
    CSoundMgr* sound = InstanceCSoundMgr();
    // The map's music stops; the login music starts afresh below.
    if (sound) sound->CloseStream();
    // No queue and no waiting carry over to the next character.
    if (CEntryQueueMgr* queues = InstanceCEntryQueueMgr()) {
        queues->CurrentQueue = nullptr;
        queues->Waiting = 0;
    }
    for (int i = 0; i < 6; ++i) m_newCharValues[i] = 5;
    m_newCharValues[6] = 0;
    m_newCharValues[7] = 1;
    std::memset(m_newCharName, 0, sizeof m_newCharName);
    m_wallpaper = kLoginWallpaper;
    m_loop = 1;
    m_nextSubState = -1;
    std::memset(m_deleteCode, 0, sizeof m_deleteCode);
    // The value is read before it is overwritten with 3 below, so only the first login mode of a
    // run can open at another state, such as the notice in state 0.
    m_subState = FirstLoginState;
    m_framesInState = 0;
    OnChangeState(m_subState);
    // Every later login mode (after leaving the game) starts at the login window.
    FirstLoginState = 3;
    // Every login starts without the last session's shops, storage, skills, friends and party.
    if (CClientData* data = InstanceCClientData()) {
        data->ClearLoginLists();
        // The last character's shortcut tables and guild are not the next one's.
        data->ClearShortcutSlots();
        data->ClearShortcutSlots2();
    }
    g_guildInfo.Clear();
    if (sound) sound->PlayBGM(kLoginMusic, 0);
    std::memset(m_accountTime, 0, sizeof m_accountTime);
    m_serverCount = 0;
    m_charCount = 0;
    m_altWaiting = m_altSecondFactor = m_altTimeoutShown = 0;
    m_refuseSeconds = 0;
    // The shadow, cursor and damage-number sprites stay loaded from here on.
    if (CClientData* data = InstanceCClientData()) {
        data->PreloadCommonSprites();
        // The mode's loop paces from its first frame, not from the last
        // mode's overrun.
        data->Reset();
    }
}

// Leaves the sound, balloon text and pictures of the login behind. The music stream is not stopped
// here, only the samples.
void CLoginMode::OnExit() {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->StopAllSamples();
    HideBalloonText();
    // The login screens' pictures are not wanted on the map.
    if (CResMgr* resources = InstanceCResMgr()) resources->UnloadUnreferenced();
    if (g_renderer) g_renderer->ClearSpriteCache();
}

// One turn of the main loop. Packets and input are handled before the time-outs, so an answer that
// has arrived is processed before its wait is judged to be over. Drawing comes last and shows the
// result of all of it.
void CLoginMode::OnUpdate() {
    PumpMessages();
    ProcessPackets();
    SendKeepAlive();
    g_mouse.ReadState();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->ProcessInput(g_mouse);
    if (m_loop) {
        CheckStateTimeouts(m_subState);
        UpdateBalloonText();
    }
    if (CTimeScheduler* scheduler = InstanceCTimeScheduler()) scheduler->Process();
    // The argument bounds the work done for finished background requests in one frame; this step
    // and the scheduler run here but not in ProcessFrame.
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->ProcessResponses(1000);
    DrawFrame();
}

// Draws one frame: lost surfaces are restored first, then the windows are processed and rendered
// over the wallpaper, then the cursor and the fade. The order is the stacking order on the screen,
// so a step moved up would be covered by the later ones.
void CLoginMode::DrawFrame() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The flag is cleared before the work, so one request leads to one restore. Restored surfaces
    // have lost their contents, hence every window is invalidated and the wallpaper is loaded
    // again.
    if (RestoreSurfacesPending) {
        RestoreSurfacesPending = 0;
        g_3dDevice.RestoreAllSurfaces();
        if (windows) windows->InvalidateAllWindows();
        LoadWallpaper();
    }
    // This test comes after the restore, so a pending restore is carried out even on a frame that
    // ends up not being drawn.
    if (!DrawingAllowed()) return;
    if (g_renderer) g_renderer->ClearBackground();
    // The windows run after the frame's time-outs, schedules and finished
    // background work, and not at all while the full-screen client is away.
    if (windows) windows->OnProcess();
    if (windows) {
        // For these service types the login backdrop is drawn on every screen and the wallpaper
        // only in state 0; the other types get the wallpaper in every state.
        if (ShowsRatingMark(g_serviceType)) {
            windows->DrawLoginBackdrop();
            if (m_subState == 0) windows->RenderWallpaper();
        } else {
            windows->RenderWallpaper();
        }
        windows->Render();
    }
    DrawCursor();
    UpdateFadeIn();
    // The back buffer is shown only when the scene was drawn. The backdrop notice goes in between,
    // so it lies over the scene and still makes it into the same flip.
    if (g_renderer && g_renderer->DrawScene()) {
        if (windows) windows->DrawBackdropNotice();
        g_renderer->Flip(1);
    }
    TakeScreenShot();
}

// Decides by service type which of the two backdrops DrawFrame uses. Types not listed, for example
// 2, 6, 13 and anything above 20, answer false.
bool CLoginMode::ShowsRatingMark(int32_t serviceType) {
    switch (serviceType) {
        case 0: case 1: case 3: case 4: case 5: case 7: case 8: case 9: case 10: case 11: case 12: case 14: case 20:
            return true;
        default:
            return false;
    }
}

// A frame run from outside the normal loop, without the scheduler and the background work of
// OnUpdate. With poll set it first polls the connection and goes on even when the mode is ending;
// without it, it returns at once if the loop has stopped or a quit was requested.
void CLoginMode::ProcessFrame(bool poll) {
    if (poll) {
        InstanceCTevConnection().Poll();
    } else if (!m_loop || QuitRequested) {
        return;
    }
    PumpMessages();
    ProcessPackets();
    SendKeepAlive();
    g_mouse.ReadState();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->ProcessInput(g_mouse);
    if (m_loop) {
        CheckStateTimeouts(m_subState);
        UpdateBalloonText();
    }
    DrawFrame();
}

// Keeps the connection alive in the states where the player may sit for a long time without
// sending anything: 7, 8, 11 and 19. In other states the due time is left as it is, so an overdue
// packet goes out on the first frame after entering one of these.
void CLoginMode::SendKeepAlive() {
    if (m_subState != 7 && m_subState != 8 && m_subState != 11 && m_subState != 19) return;
    const uint32_t now = platform::timeGetTime();
    // The signed difference survives the wrap of the 32-bit millisecond clock. With a due time of
    // 0xFFFFFFFB and a clock of 5 the difference is 10, so the packet is due; a plain comparison
    // of the two numbers would say it is not.
    if (static_cast<int32_t>(now - m_keepAliveTime) <= 0) return;
    m_keepAliveTime = now + kKeepAliveInterval;
    CClientData* data = InstanceCClientData();
    LoginPacket packet = BuildKeepAlive(data ? data->m_accountId : 0);
    SendLoginPacket(packet);
}

// Passing a file changes the remembered wallpaper; passing none reloads the one already set. So
// the picture chosen in state 0 stays for the following states until another file is given or
// OnInit runs again.
void CLoginMode::EnterWallpaper(const char* file) {
    if (file) m_wallpaper = file;
    LoadWallpaper();
}

// Loads the picture named by m_wallpaper and gives it to the window manager. An empty name, a
// missing file, a resource of another type or a bitmap without pixels all end in a null wallpaper,
// which also replaces the previous one.
void CLoginMode::LoadWallpaper() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CResMgr* res = InstanceCResMgr();
    if (!windows) return;
    CBitmapRes* bitmap = nullptr;
    if (res && !m_wallpaper.empty()) {
        // A missing picture leaves the screens without a wallpaper (and
        // without the resource manager's load-failure box).
        const std::string path = ResolveUIPath(m_wallpaper.c_str());
        if (CFile::IsExist(kTextureFolder + path)) bitmap = dynamic_cast<CBitmapRes*>(res->Get(path));
    }
    windows->SetWallpaper(bitmap && bitmap->m_pixels ? bitmap : nullptr);
    // The bitmap is released only after SetWallpaper has been given it, and also when it turned
    // out to have no pixels.
    if (bitmap) res->Unload(bitmap);
}

// Opens the wait box with a message from the string table. m_waitWnd keeps the new box because the
// time-out check for state 4 sends to it later.
void CLoginMode::OpenWaitWindow(int32_t msgId) {
    // The wait box is made anew on every request: the last one goes first.
    DeleteWnd(WID_WAIT);
    m_waitWnd = MakeWnd(WID_WAIT);
    if (auto* wait = dynamic_cast<UIWaitWnd*>(m_waitWnd)) wait->SetMsg(MsgStr(msgId));
}

// The common way back to the login window. The pending flag that state 5 raises is dropped first,
// so it does not affect the next login attempt.
void CLoginMode::ReturnToLogin() {
    g_login.rawAccountIdPending = 0;
    RequestState(3);
}

// Closes the connection and reports the failure. The login window is requested unless the player's
// answer is BOX_STAY, which leaves the current state in place.
void CLoginMode::ConnectFailed() {
    InstanceCTevConnection().Disconnect();
    if (ShowLoginBox(MsgStr(1), 1) != BOX_STAY) ReturnToLogin();
}

// Connects and records the outcome in m_stateFlag. On failure the box has already been shown and
// the way back requested, so a caller only has to leave its state and must not send anything.
bool CLoginMode::ConnectTo(const SERVER_ADDR& address, int32_t idReset) {
    CTevConnection& connection = InstanceCTevConnection();
    m_stateFlag = connection.Connect(address) ? 1 : 0;
    if (!m_stateFlag) {
        ConnectFailed();
        return false;
    }
    // The packet ids are restarted only once the connection stands and before the caller sends its
    // first packet; idReset says whether this is a login server or the map server.
    CPacketIdGenerator::Next(idReset);
    return true;
}

// Sends the login in one of two forms: services 0, 12 and 18 send the launcher's token with the
// machine's network details, the others send the typed id and password. Either way the id is kept
// as the account name.
void CLoginMode::SendLoginRequest() {
    CClientData* data = InstanceCClientData();
    const uint8_t clientType = GetClientType();
    const int service = g_serviceType;
    if (service == 0 || service == 12 || service == 18) {
        const std::string macText = GetLocalMacText();
        std::string ip = platform::GetHostIpv4Text();
        // The request carries an address as text, so a fixed one stands in when the machine's own
        // cannot be found.
        if (ip.empty()) ip = "111.111.111.111";
        const size_t tokenLength = strnlen(LauncherToken, sizeof LauncherToken);
        LoginPacket packet = BuildTokenLoginRequest(static_cast<uint32_t>(g_clientVersion), clientType, AccountId,
                                                    macText, ip, std::string_view(LauncherToken, tokenLength));
        SendLoginPacket(packet);
    } else {
        LoginPacket packet = BuildLoginRequest(static_cast<uint32_t>(g_clientVersion), m_userId, m_password,
                                               service, clientType);
        SendLoginPacket(packet);
    }
    if (data) data->m_accountName = m_userId;
}

// Enters a state: first the part common to all states, which clears the old screen and restarts
// the clock, then the state's own windows or request. Because all windows are deleted here, each
// state has to make every window it needs.
void CLoginMode::OnChangeState(int32_t state) {
    m_stateTime = platform::timeGetTime();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) windows->DeleteAllWindows();
    // A memorial dungeon's window does not come back for the next character.
    if (windows) memorialdungeon::SetWindowFlag(*windows, false);
    // The wait box was deleted with the other windows above, so the pointer would dangle.
    // CheckStateTimeouts tests it for null before using it.
    m_waitWnd = nullptr;
    m_stateFlag = 1;
    CClientData* data = InstanceCClientData();
    CTevConnection& connection = InstanceCTevConnection();
    // Every step of the login starts from fresh selection values and server time.
    if (data) data->ResetLoginState();

    switch (state) {
        case 0: {
            EnterWallpaper(kWarningWallpaper);
            WndMsg(MakeWnd(WID_NOTICE_CONFIRM), 80, 10018);
            break;
        }
        case 1: {
            EnterWallpaper();
            UIWindow* dialog = MakeWnd(WID_SAY_DIALOG);
            if (dialog) {
                const int32_t w = windows ? windows->GetScreenWidth() : 1024;
                const int32_t h = windows ? windows->GetScreenHeight() : 768;
                dialog->Create(400, 300);
                // Centres the 400 by 300 dialog: a 640 by 480 area is centred on the screen and
                // the dialog sits 120 and 90 inside it. On a 1024 by 768 screen this gives 312 and
                // 234, with the same margins on the far sides.
                dialog->Move((w - 640) / 2 + 120, (h - 480) / 2 + 90);
                WndMsg(dialog, 85, 185, reinterpret_cast<intptr_t>("btn_disagree"));
                WndMsg(dialog, 85, 202, reinterpret_cast<intptr_t>("btn_agree"));
                WndMsg(dialog, 26, reinterpret_cast<intptr_t>(GetEulaText()), g_serviceType == 6 ? 53 : 58);
                WndMsg(dialog, 80, 10018);
            }
            break;
        }
        case 2:
        case 13: {
            // States 2 and 13 share one window; only the list and the command sent with message 80
            // differ. When there is nothing to show, or the list is hidden, message 28 goes out
            // instead and no window is made.
            const bool show = state == 2 ? BuildConnectionList() : BuildSubConnectionList(m_selectedConnection);
            if (!show) {
                SendMsg(28);
                break;
            }
            EnterWallpaper();
            UIWindow* list = MakeWnd(WID_SELECT_SERVER);
            WndMsg(list, 80, state == 2 ? 10019 : 10022, reinterpret_cast<intptr_t>("NUMACCOUNT"));
            for (const ConnectionListEntry& entry : state == 2 ? m_connections : m_subConnections) {
                WndMsg(list, 31, reinterpret_cast<intptr_t>(entry.display.c_str()));
                WndMsg(list, 90, reinterpret_cast<intptr_t>(entry.balloon.c_str()));
            }
            WndMsg(list, 40);
            WndMsg(list, 89);
            break;
        }
        case 3: {
            ResetWebServiceSettings();
            EnterWallpaper();
            // Once the login window has been shown, every return to this state discards the
            // launcher's token before it is tested below, so the player gets the login window
            // again and not the token path.
            if (g_login.loginWindowShown) {
                m_stateTime = platform::timeGetTime();
                g_login.rawAccountIdPending = 0;
                m_altWaiting = 0;
                SecureWipe(LauncherToken, sizeof LauncherToken);
            }
            if (LauncherToken[0]) {
                // The token starts one login by itself. The flag is cleared before state 4 is
                // requested, so coming back here with the token still held, after a failed attempt
                // for instance, quits instead of retrying forever.
                if (LauncherLogin) {
                    LauncherLogin = false;
                    RequestState(4);
                } else if (CModeMgr* modes = InstanceCModeMgr()) {
                    modes->Quit();
                }
            } else {
                g_login.loginWindowShown = true;
                if (!GetWnd(WID_LOGIN)) MakeWnd(WID_LOGIN);
            }
            break;
        }
        case 4: {
            // Names of another account's acquaintances are not kept.
            if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance()) names->Clear();
            EnterWallpaper();
            SERVER_ADDR account;
            StoreText(account.ip, g_loginAddress);
            account.port = g_loginPort ? std::atoi(g_loginPort) : 0;
            StoreText(account.host, g_domain);
            // On failure ConnectTo has already dealt with the box and the way back, so the state
            // just ends without a packet or a wait box.
            if (!ConnectTo(account, kIdResetLoginServers)) break;
            // With password encryption on, only a bare packet id is sent at this point and the
            // login request is not; without it the request goes out at once.
            if (g_passwordEncrypt) {
                LoginPacket packet = BuildIdOnly(0x01DB);
                SendLoginPacket(packet);
            } else {
                SendLoginRequest();
            }
            OpenWaitWindow(122);
            break;
        }
        case 5: {
            EnterWallpaper();
            // A new character server lists its own party bookings.
            if (data) data->m_partyBooking.PartyBookingResetEntries();
            // The account server's connection is closed before the character server's is opened,
            // since both use the same connection object.
            connection.Disconnect();
            if (!ConnectTo(g_login.charServer, kIdResetLoginServers)) break;
            g_login.rawAccountIdPending = 1;
            LoginPacket packet = BuildCharServerEnter(data ? data->m_accountId : 0, data ? data->m_loginId1 : 0,
                                                      data ? data->m_loginId2 : 0,
                                                      static_cast<uint8_t>(data ? data->m_accountSex : 0));
            SendLoginPacket(packet);
            LoadAccountSettings(data ? data->m_accountId : 0);
            OpenWaitWindow(122);
            break;
        }
        case 6: {
            InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
            EnterWallpaper();
            UIWindow* list = MakeWnd(WID_SELECT_SERVER);
            WndMsg(list, 80, 10003, reinterpret_cast<intptr_t>("NUMSERVER"));
            for (int i = 0; i < m_serverCount; ++i) {
                const std::string line = ServerLine(m_servers[i]);
                WndMsg(list, 31, reinterpret_cast<intptr_t>(line.c_str()));
            }
            WndMsg(list, 40);
            break;
        }
        case 7: {
            ResetGameCharacterValues(true);
            if (data) {
                data->m_ammoIndex = 0;
                data->ClearLoginCaches();
            }
            if (CVessaQuestMgr* quests = InstanceCVessaQuestMgr()) quests->ClearOngoing();
            if (CVumalSystemMgr* vumal = InstanceCVumalSystemMgr()) vumal->Clear();
            EnterWallpaper();
            MakeWnd(WID_SELECT_CHAR);
            // The last character's store search and transformation are not
            // the next one's.
            if (data) {
                data->ClearSelectionState();
                data->ResetSelectionIds(1, 1, 1);
            }
            DeleteWnd(198);
            DeleteWnd(269);
            // Runs on every entry to the character selection, so whatever the last character held
            // is gone before another one can be chosen.
            if (data) ReleaseCharacterItems(*data);
            // The PIN windows read the registration look when they are made.
            if (g_login.secondPasswordMode == 4 || g_login.secondPasswordMode == 5) g_login.pinMaking = true;
            if (g_login.secondPasswordMode == 2 || g_login.secondPasswordMode == 3) g_login.pinMaking = false;
            // Modes 2 and 3 open the PIN entry and 4 and 5 the PIN registration; 3 and 4 also send
            // the window an extra message. Any other mode shows the character selection alone.
            switch (g_login.secondPasswordMode) {
                case 2: MakeWnd(WID_PIN_INPUT); break;
                case 3: WndMsg(MakeWnd(WID_PIN_INPUT), 6, 276); break;
                case 4: {
                    UIWindow* pin = MakeWnd(WID_PIN_MAKE);
                    WndMsg(pin, 6, 276);
                    WndMsg(pin, 6, 168, 1);
                    break;
                }
                case 5: MakeWnd(WID_PIN_MAKE); break;
                default: break;
            }
            break;
        }
        case 8:
            EnterWallpaper();
            MakeWnd(WID_MAKE_CHAR);
            break;
        case 9: {
            EnterWallpaper();
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                // A chosen character starts with its item, status, equipment and
                // similar windows closed. The chat and shortcut-bar flags stay as
                // saved: the character record carries no bytes that hold them.
                windows->ResetOpenFlags(nullptr);
            }
            LoginPacket packet = BuildSelectChar(static_cast<uint8_t>(data ? data->m_selectedSlot : 0));
            SendLoginPacket(packet);
            OpenWaitWindow(122);
            break;
        }
        case 10: {
            EnterWallpaper();
            // The name may fill its field without a terminator, so its length is bounded by the
            // size of the field.
            const CHARACTER_INFO& c = CurrentCharacter();
            LoginPacket packet = BuildMakeChar(std::string_view(c.name, strnlen(c.name, sizeof c.name)), c.slot,
                                               c.hairColor, c.hairStyle, c.job, c.sex);
            SendLoginPacket(packet);
            OpenWaitWindow(123);
            break;
        }
        case 11: {
            EnterWallpaper();
            // No character may be found in the selected slot; the request then carries the
            // character id 0.
            const CHARACTER_INFO* c = FindCharBySlot(data ? data->m_selectedSlot : 0);
            LoginPacket packet = BuildDeleteChar(g_serviceType, c ? c->charId : 0,
                                                 std::string_view(m_deleteCode, strnlen(m_deleteCode, 128)));
            SendLoginPacket(packet);
            OpenWaitWindow(124);
            break;
        }
        case 12: {
            // Needs the character id that RecvZoneServerAddress stored before it requested this
            // state. The settings are loaded before the connection is tried, so they are read even
            // if it fails.
            LoadCharacterSettings(data ? data->m_accountId : 0, data ? data->m_charId : 0);
            EnterWallpaper();
            if (!ConnectTo(g_login.mapServer, kIdResetMapServer)) break;
            ResetCashShopCategory();
            LoginPacket packet =
                BuildMapEnter(data ? data->m_accountId : 0, data ? data->m_charId : 0, data ? data->m_loginId1 : 0,
                              platform::timeGetTime(), static_cast<uint8_t>(data ? data->m_sex : 0));
            SendLoginPacket(packet);
            // The hold starts after the entry request has been sent and is lifted by
            // ZoneAcceptCommon once it has switched to the game mode.
            connection.SetHold(true);
            OpenWaitWindow(122);
            break;
        }
        case 19:
            ResetGameCharacterValues(false);
            if (data) data->m_ammoIndex = 0;
            EnterWallpaper();
            MakeWnd(WID_SEL_CHAR_USERVER);
            break;
        case 24:
            MakeWnd(WID_LOGIN_OTP);
            break;
        // The replay states share this entry, and EnterReplayState tells them apart by the number.
        // Windows and the clock have already been reset above.
        case 25:
        case 26:
        case 27:
        case 28:
        case 29:
        case 33:
            EnterReplayState(state);
            break;
        case 30: {
            UIWindow* list = MakeWnd(WID_SELECT_SERVER);
            WndMsg(list, 80, 10028, reinterpret_cast<intptr_t>("NUMZONE"));
            for (const ZoneListEntry& zone : m_zones) {
                const std::string name = LoginZoneDisplayName(zone.mapName, sizeof zone.mapName);
                WndMsg(list, 31, reinterpret_cast<intptr_t>(name.c_str()));
            }
            WndMsg(list, 40);
            break;
        }
        case 31: {
            LoginPacket packet = BuildZoneChoice(static_cast<uint8_t>(data ? data->m_selectedSlot : 0),
                                                 m_zones.empty() ? 0 : m_zones.front().index);
            SendLoginPacket(packet);
            break;
        }
        case 38: {
            SERVER_ADDR alt;
            StoreText(alt.ip, g_secondAddress);
            alt.port = g_secondPort;
            // This state connects on its own and not through ConnectTo, so the packet ids are not
            // restarted and m_stateFlag keeps the 1 set above.
            if (!connection.Connect(alt)) {
                connection.Disconnect();
                if (ShowLoginBox(MsgStr(1), 1) != BOX_STAY) RequestState(3);
                break;
            }
            LoginPacket packet = BuildAltLoginRequest(m_userId, m_password, m_otpCode2);
            SendLoginPacket(packet);
            // The clock is restarted after connecting, so the time spent on the connection does
            // not count against the wait for the answer.
            m_stateTime = platform::timeGetTime();
            OpenWaitWindow(122);
            break;
        }
        default:
            break;
    }
}

// Runs every frame while the mode's loop is active and acts on states that have waited too long.
// States without a case here may last as long as the player likes.
void CLoginMode::CheckStateTimeouts(int32_t state) {
    // Unsigned subtraction gives the right span even when the millisecond clock has wrapped since
    // the state began.
    const uint32_t elapsed = platform::timeGetTime() - m_stateTime;
    const bool longWait = g_serviceType == 5 || g_serviceType == 7;
    const uint32_t timeout = longWait ? 120000 : kShortTimeout;
    CTevConnection& connection = InstanceCTevConnection();
    switch (state) {
        case 4:
            // After 20 seconds, service types 5 and 7 are still within their 120 and only have
            // message 88 sent to the wait box, while for the other types the 15 seconds are over
            // and message 10021 is sent.
            if (elapsed > timeout) SendMsg(10021);
            if (longWait && elapsed > kShortTimeout && m_waitWnd) {
                WndMsg(m_waitWnd, 88);
                m_waitWnd->Invalidate();
            }
            break;
        case 5:
        case 12:
            if (elapsed > (state == 5 ? kCharServerTimeout : kShortTimeout)) {
                connection.Disconnect();
                if (ShowLoginBox(MsgStr(1), 0) != BOX_STAY) {
                    // Restarting the clock keeps the same time-out from firing again while the way
                    // back to the login is still pending.
                    m_stateTime = platform::timeGetTime();
                    ReturnToLogin();
                }
            }
            break;
        case 6:
            // A player who takes longer than the time-out to pick a server
            // goes back to the login window. (Ending the program here closed
            // it without the player asking: the box came up while the player
            // was choosing, and the Return meant for the list answered it.)
            if (elapsed > kShortTimeout) {
                connection.Disconnect();
                if (ShowLoginBox(MsgStr(1), 0) != BOX_STAY) {
                    m_stateTime = platform::timeGetTime();
                    ReturnToLogin();
                }
            }
            break;
        case 38:
            // The limit depends on the stage: 60 seconds while a second factor is being asked for,
            // 80 seconds otherwise.
            if (m_altSecondFactor) {
                if (elapsed <= 60000) break;
                connection.Disconnect();
                if (m_altWaiting && m_altSecondFactor) {
                    m_altTimeoutShown = 1;
                    // With another modal box open, no box is shown and the flags stay set, so the
                    // check comes round again on a later frame. The flags are cleared only after
                    // the player has answered with BOX_OK.
                    if (!ModalOpen() && ShowLoginBox(MsgStr(3350), 0) == BOX_OK) {
                        m_altSecondFactor = m_altTimeoutShown = m_altWaiting = 0;
                        m_stateTime = platform::timeGetTime();
                        RequestState(3);
                    }
                }
            } else if (elapsed > 80000) {
                connection.Disconnect();
                if (!m_altWaiting && ShowLoginBox(MsgStr(3440), 0) == BOX_OK) {
                    m_altWaiting = 0;
                    m_stateTime = platform::timeGetTime();
                    RequestState(3);
                }
            }
            break;
        default:
            break;
    }
}

// Fills m_connections from the client info once and keeps it for later calls. The result says
// whether to show the list: false without client info or connection nodes, and also when the list
// is hidden, though it has been filled by then.
bool CLoginMode::BuildConnectionList() {
    if (!m_connections.empty()) return !g_hideAccountList;
    CXmlNode* root = GetClientInfoNode();
    if (!root) return false;
    CXmlNode* node = root->FirstChild("connection");
    if (!node) return false;
    auto text = [](CXmlNode* parent, const char* name) -> std::string {
        CXmlNode* child = parent->FirstChild(name);
        return child ? child->GetText() : std::string();
    };
    for (; node; node = node->NextSibling("connection"))
        m_connections.push_back({text(node, "display"), text(node, "desc"), text(node, "balloon"), {}, {}, 0, 0});
    return !g_hideAccountList;
}

// Fills m_subConnections for the connection at the given zero-based index. The index matters only
// while the list is empty; a filled list is kept as it is. A negative index or one past the last
// connection adds nothing.
bool CLoginMode::BuildSubConnectionList(int index) {
    if (!m_subConnections.empty()) return !g_hideAccountList;
    CXmlNode* root = GetClientInfoNode();
    if (!root) return false;
    CXmlNode* node = root->FirstChild("connection");
    // Walks forward index times from the first connection, so index 0 stays on the first node and
    // index 2 ends on the third, or on null if there are fewer.
    for (int i = 0; node && i < index; ++i) node = node->NextSibling("connection");
    if (!node || index < 0) return !g_hideAccountList;
    auto text = [](CXmlNode* parent, const char* name) -> std::string {
        CXmlNode* child = parent->FirstChild(name);
        return child ? child->GetText() : std::string();
    };
    CXmlNode* sub = node->FirstChild("subconnection");
    // A connection without sub-entries is listed as its own single entry, so the player still has
    // something to pick. The loop below then has nothing to add.
    if (!sub) {
        m_subConnections.push_back({text(node, "display"), text(node, "desc"), text(node, "balloon"), {}, {}, 0, 0});
    }
    for (; sub; sub = sub->NextSibling("subconnection"))
        m_subConnections.push_back({text(sub, "display"), text(sub, "desc"), text(sub, "balloon"), {}, {}, 0, 0});
    return !g_hideAccountList;
}

// Returns the highest slot in use, or -1 with no characters. The scan stops at the first entry
// with a zero id, so the entries must be packed from the front, though their slots may have gaps:
// slots 0 and 4 give 4.
int CLoginMode::GetHighestCharSlot() const {
    int highest = -1;
    for (int i = 0; i < kMaxCharacters && m_chars[i].charId != 0; ++i) highest = std::max<int>(highest, m_chars[i].slot);
    return highest;
}

// Adds one action to the character menu and moves the menu to the mouse. A first call with
// keepMenu false starts a new menu, and further calls with it true add lines. The result is false
// when no action is pending.
bool CLoginMode::OpenCharActionMenu(int32_t action, bool keepMenu) {
    if (!keepMenu) {
        m_pendingActions.clear();
        DeleteWnd(WID_MENU);
        MakeWnd(WID_MENU);
    }
    const int32_t msg = action == '-' ? 2163 : action == '.' ? 2164 : action == '/' ? 2165 : 0;
    if (msg) {
        UIWindow* menu = GetWnd(WID_MENU);
        WndMsg(menu, 31, reinterpret_cast<intptr_t>(MsgStr(msg)));
        WndMsg(menu, 30);
        // The action is stored in the same step as its menu line, so the position in
        // m_pendingActions matches the order of the lines.
        m_pendingActions.push_back(action);
    }
    if (m_pendingActions.empty()) return false;
    if (UIWindow* menu = GetWnd(WID_MENU)) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        // The lower bound of 1 keeps the range valid for std::clamp even if the menu is larger
        // than the screen. With a 1024 wide screen and a 100 wide menu the limit is 924, so a
        // mouse at 1000 puts the menu at 924.
        const int32_t maxX = std::max(1, windows->GetScreenWidth() - menu->GetWidth());
        const int32_t maxY = std::max(1, windows->GetScreenHeight() - menu->GetHeight());
        menu->Move(std::clamp(g_mouse.GetXPos() + 1, 1, maxX), std::clamp(g_mouse.GetYPos() + 1, 1, maxY));
    }
    return true;
}

// Turns a user count into one of five crowd texts. Only the low 16 bits count, and each limit
// belongs to the lower level: 3000 gives message 826 and 3001 gives 827.
const char* GetCrowdLevelText(int32_t count) {
    const uint16_t users = static_cast<uint16_t>(count);
    if (users <= 1000) return MsgStr(825);
    if (users <= 3000) return MsgStr(826);
    if (users <= 6000) return MsgStr(827);
    if (users <= 10000) return MsgStr(828);
    return MsgStr(829);
}
