#pragma once
// The login mode: takes the player from the account server through the
// character server to a map. It is a machine of numbered sub-states; windows
// report the player's actions through SendMsg, the servers' answers arrive in
// ProcessPackets, and time-outs bring the player back to the login window.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/loginrecords.h"
#include "app/loginshared.h"
#include "app/mode.h"

class CClientData;
class UIWindow;

class CLoginMode : public CMode {
public:
    // Window ids the login mode opens.
    enum : int32_t {
        WID_SELECT_SERVER = 2,
        WID_LOGIN = 3,
        WID_WAIT = 6,
        WID_SAY_DIALOG = 16,
        WID_MENU = 18,
        WID_NOTICE_CONFIRM = 20,
        WID_SEL_CHAR_USERVER = 127,
        WID_RENAME = 128,
        WID_LOGIN_OTP = 180,
        WID_PIN_INPUT = 199,
        WID_PIN_MAKE = 200,
        WID_SELECT_REPLAY = 186,
        WID_SELECT_CHAR = 277,
        WID_MAKE_CHAR = 278,
    };
    // Box results and kinds of the window manager's message box.
    enum : int32_t { BOX_OK = 168, BOX_YES = 171, BOX_NO = 172, BOX_STAY = 253 };

    struct ConnectionListEntry {
        std::string display, desc, balloon, extra1, extra2;
        int32_t value1 = 0, value2 = 0;
    };
    struct ZoneListEntry {
        int32_t index = 0;
        char mapName[16] = {};
    };

    static constexpr uint32_t kKeepAliveInterval = 12000;
    static constexpr int kMaxServers = 100;

    CLoginMode();
    ~CLoginMode() override;

    int Run() override { return RunLoop(); }
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
    void ProcessFrame() override { ProcessFrame(false); }
    void ProcessFrame(bool poll);
    intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                     intptr_t value4 = 0) override;
    void OnChangeState(int32_t state) override;

    void ProcessPackets();
    void CheckStateTimeouts(int32_t state);
    void SendKeepAlive();
    bool BuildConnectionList();
    bool BuildSubConnectionList(int index);
    int GetHighestCharSlot() const;
    bool OpenCharActionMenu(int32_t action, bool keepMenu);

    // What the windows and the tests read.
    int32_t GetNextSubState() const { return m_nextSubState; }
    int32_t GetServerCount() const { return m_serverCount; }
    const ServerListEntry& GetServer(int i) const { return m_servers[i]; }
    int32_t GetCharCount() const { return m_charCount; }
    const CHARACTER_INFO& GetChar(int i) const { return m_chars[i]; }
    const std::vector<ZoneListEntry>& GetZoneList() const { return m_zones; }
    const std::vector<ConnectionListEntry>& GetConnectionList() const { return m_connections; }
    uint32_t GetStateTime() const { return m_stateTime; }
    const uint8_t* GetAccountTimeBlock() const { return m_accountTime; }
    // The character under rename and its new name (the rename window sets them).
    void SetRename(uint32_t charId, const std::string& name) {
        m_renameCharId = charId;
        m_renameName = name;
    }
    uint32_t GetRenameCharId() const { return m_renameCharId; }
    const std::string& GetRenameName() const { return m_renameName; }
    // The current character record the make-character window fills.
    static CHARACTER_INFO& CurrentCharacter();

    // Handlers by packet (each takes the whole packet).
    void RecvAcceptLogin(std::span<const uint8_t> packet, int kind);
    void RecvPasswordSalt(std::span<const uint8_t> packet);
    void RecvRefuseLogin(int32_t code, const std::string& text);
    void RecvDisconnectReason(std::span<const uint8_t> packet);
    void RecvAccountTimeNotice(std::span<const uint8_t> packet);
    void RecvWebLoginResult(std::span<const uint8_t> packet);
    void RecvWebLoginResult2(std::span<const uint8_t> packet);
    void RecvCharListPage(std::span<const uint8_t> packet);
    void RecvCharListPlain(std::span<const uint8_t> packet);
    void RecvDeleteCharResult(std::span<const uint8_t> packet);
    void RecvDeleteReserveResult(std::span<const uint8_t> packet);
    void RecvCharRenameResult(std::span<const uint8_t> packet);
    void RecvCharRenameResult2(std::span<const uint8_t> packet);
    void RecvSecondPasswordState(std::span<const uint8_t> packet);
    void RecvSecondPasswordStateOld(std::span<const uint8_t> packet);
    void RecvZoneServerAddress(uint32_t charId, const std::string& mapName, const uint8_t ip[4], uint16_t port,
                               const std::string& host);
    void RecvZoneAccept(std::span<const uint8_t> packet);
    void RecvZoneAccept2(std::span<const uint8_t> packet);

private:
    // One packet of the reader; false when the reader must stop this frame.
    bool HandlePacket(std::span<const uint8_t> packet);
    bool HandleCharServerPacket(uint16_t id, std::span<const uint8_t> packet);
    void SendLoginRequest();
    void EnterWallpaper(const char* file = nullptr);
    void LoadWallpaper();
    // Steps of the frame that draw: wallpaper, rating mark, windows, cursor, fade.
    void DrawFrame();
    static bool ShowsRatingMark(int32_t serviceType);
    void OpenWaitWindow(int32_t msgId);
    void ConnectFailed();
    // Connects and, on success, resets the packet-id generator with the
    // value of that server (any non-zero value resets alike).
    static constexpr int32_t kIdResetLoginServers = 2, kIdResetMapServer = 1;
    bool ConnectTo(const SERVER_ADDR& address, int32_t idReset);
    void ReturnToLogin();
    void LeaveAfterRefusal();
    void TakeCharacters(std::span<const uint8_t> bytes, int count, int at);
    void FixCharacter(CHARACTER_INFO& c) const;
    void ReplaceMapNames();
    CHARACTER_INFO* FindCharBySlot(int slot);
    CHARACTER_INFO* FindCharById(uint32_t id);
    void TakeAccountTime(std::span<const uint8_t> block16);
    // The replay viewer's sub-states (25 to 29 and 33) and the command-line
    // replay (message 10031).
    void EnterReplayState(int32_t state);
    void ListReplays();
    void StartReplay();
    // Leaving a character (back to the character list, or into a replay):
    // mail attachments go back, then the inventory, worn and costume
    // equipment, the cart and both swap sets are emptied.
    static void ReleaseCharacterItems(CClientData& data);
    void OpenGivenReplay();
    // The results both web-login answers share; true when one was handled.
    bool WebLoginCommon(std::span<const uint8_t> packet, size_t tokenAt, int32_t* result);
    void ZoneAcceptCommon(std::span<const uint8_t> packet);
    std::string AccountTimeNotice() const;
    void PlaySelectedCharacter();
    void SelectServer(int32_t index);
    UIWindow* CharWindow();

    int32_t m_newCharValues[8] = {};
    char m_newCharName[64] = {};
    char m_deleteCode[128] = {};
    char m_password[64] = {};
    char m_userId[24] = {};
    char m_otpCode[12] = {};
    int32_t m_serverCount = 0;
    ServerListEntry m_servers[kMaxServers] = {};
    int32_t m_selectedServer = -1;
    int32_t m_charCount = 0;
    CHARACTER_INFO m_chars[kMaxCharacters] = {};
    int32_t m_charsReceived = 0;
    int32_t m_charsReceived2 = 0;
    uint8_t m_deleteAccepted = 0;
    uint32_t m_stateTime = 0;
    char m_otpCode2[8] = {};
    std::string m_wallpaper;
    uint8_t m_accountTime[16] = {};
    uint32_t m_keepAliveTime = 0;
    UIWindow* m_waitWnd = nullptr;
    int32_t m_pinFailures = 0;
    std::vector<int32_t> m_pendingActions;
    std::vector<ConnectionListEntry> m_connections;
    std::vector<ConnectionListEntry> m_subConnections;
    bool m_savedCharsetTag = false;
    int32_t m_selectedConnection = -1;
    int32_t m_selectedSubConnection = -1;
    std::vector<ZoneListEntry> m_zones;
    uint8_t m_altWaiting = 0;
    uint8_t m_altSecondFactor = 0;
    uint8_t m_altTimeoutShown = 0;
    int32_t m_refuseSeconds = 0;
    uint32_t m_renameCharId = 0;
    std::string m_renameName;
};

// The message text for a user count.
const char* GetCrowdLevelText(int32_t count);
// One line of the server list: the new-server prefix, the name and the crowd label.
std::string ServerLine(const ServerListEntry& entry);
// The client type of the login requests, by the configured service and server type.
uint8_t GetClientType();
uint8_t GetClientType(int32_t serviceType, int32_t serverType);
// The name-text flags every login applies (off for service types 6, 10 and 12).
void ApplyLoginNameTextFlags();
// The first adapter's hardware address as "XX-XX-XX-XX-XX-XX".
std::string GetLocalMacText();
// The box message of a login refusal code: the message id, or 0 for the
// codes with their own handling.
int32_t RefusalMessageId(int32_t code);
