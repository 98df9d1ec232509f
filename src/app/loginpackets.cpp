// The login mode's packet reader and the account server's answers.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/loginbox.h"
#include "app/loginmode.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/errormsg.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/securewipe.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/iphelper.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// The text kept with an accepted login for the game side.
constexpr int32_t kMsgLoginAccepted = 940;
// "비밀번호를 3회 잘못입력하였습니다. 비밀번호를 확인해주세요.              클라이언트 실행을 종료합니다."
constexpr const char* kThirdWrongPassword =
    "\xba\xf1\xb9\xd0\xb9\xf8\xc8\xa3\xb8\xa6 3\xc8\xb8 \xc0\xdf\xb8\xf8\xc0\xd4\xb7\xc2\xc7\xcf\xbf\xb4\xbd\xc0"
    "\xb4\xcf\xb4\xd9. \xba\xf1\xb9\xd0\xb9\xf8\xc8\xa3\xb8\xa6 \xc8\xae\xc0\xce\xc7\xd8\xc1\xd6\xbc\xbc\xbf\xe4."
    "              \xc5\xac\xb6\xf3\xc0\xcc\xbe\xf0\xc6\xae \xbd\xc7\xc7\xe0\xc0\xbb \xc1\xbe\xb7\xe1\xc7\xd5\xb4\xcf"
    "\xb4\xd9.";
// "비밀 번호 변경 후, 다시 접속 해주시기 바랍니다."
constexpr const char* kChangePassword =
    "\xba\xf1\xb9\xd0 \xb9\xf8\xc8\xa3 \xba\xaf\xb0\xe6 \xc8\xc4, \xb4\xd9\xbd\xc3 \xc1\xa2\xbc\xd3 \xc7\xd8\xc1\xd6"
    "\xbd\xc3\xb1\xe2 \xb9\xd9\xb6\xf8\xb4\xcf\xb4\xd9.";
// "메세지"
constexpr const char* kAltBoxCaption = "\xb8\xde\xbc\xbc\xc1\xf6";
// The service's web pages (account, password change). The addresses are the
// service's own; kept here in one place.
constexpr const char* kAccountPage = "https://tervalon.example.com/account";
constexpr const char* kPasswordPage = "https://tervalon.example.com/account/password";

// A number from a packet paired with the message table entry to show for it. Both tables below use
// this shape, so one lookup function serves them.
struct CodeMessage {
    int32_t code;
    int32_t msg;
};

// Refusal codes whose box shows just a message.
constexpr CodeMessage kRefusals[] = {
    {0, 6},       {2, 8},       {4, 266},     {5062, 266},  {5, 310},     {7, 439},     {8, 681},
    {9, 703},     {10, 704},    {11, 705},    {12, 706},    {13, 707},    {14, 708},    {15, 709},
    {18, 1381},   {19, 1751},   {20, 1752},   {21, 1786},   {5018, 1786}, {22, 3440},   {23, 3440},
    {24, 3440},   {25, 3440},   {26, 3440},   {27, 3440},   {30, 3440},   {28, 2731},   {29, 2732},
    {33, 2682},   {99, 368},    {102, 811},   {103, 859},   {104, 860},   {105, 1372},  {106, 1293},
    {108, 1393},  {109, 1394},  {112, 2410},  {242, 3439},  {243, 3687},  {5011, 1839}, {5013, 1789},
    {5054, 1789}, {5014, 1838}, {5016, 1838}, {5019, 1838}, {5021, 1838}, {5052, 1838}, {5053, 1838},
    {5055, 1838}, {5056, 1838}, {5057, 1838}, {5058, 1838}, {5059, 1838}, {5060, 1838}, {5061, 1838},
    {5015, 1840}, {5017, 1841}, {5050, 1830}, {5051, 5},    {5063, 1793}, {5064, 1794}, {5300, 3534},
    {5301, 3539},
};

// Disconnect reasons with their message.
constexpr CodeMessage kDisconnects[] = {
    {1, 4},       {2, 5},       {3, 241},     {4, 264},     {5, 305},     {7, 439},     {8, 440},
    {9, 529},     {10, 530},    {11, 575},    {12, 576},    {13, 577},    {14, 578},    {16, 606},
    {17, 607},    {18, 678},    {100, 1123},  {101, 1178},  {102, 1179},  {103, 1309},  {104, 1310},
    {105, 1311},  {108, 1582},  {109, 1583},  {110, 1589},  {113, 2021},  {114, 2344},  {116, 3635},
};

// Scans the table from the front, so the first entry wins should a code ever be listed twice. N is
// deduced from the array, which means rows can be added without keeping a count. The fallback
// decides what an unlisted code means: RefusalMessageId passes 0 for "no message",
// RecvDisconnectReason passes 3, a real message.
template <size_t N>
int32_t Lookup(const CodeMessage (&table)[N], int32_t code, int32_t fallback) {
    for (const CodeMessage& entry : table)
        if (entry.code == code) return entry.msg;
    return fallback;
}

// A text field of a packet: it ends at its first zero byte, at its width or
// at the packet's end, whichever comes first.
std::string PacketText(std::span<const uint8_t> packet, size_t at, size_t width) {
    // An offset at or past the end gives an empty text; without this check the subtraction on the
    // next line would wrap around.
    if (at >= packet.size()) return {};
    const size_t n = std::min(width, packet.size() - at);
    const auto* p = reinterpret_cast<const char*>(packet.data() + at);
    return std::string(p, strnlen(p, n));
}

// The account page opened after disconnect reason 6; none for service type 2.
// The home service has no portal configuration here, so it takes the page
// of message 528 like the others.
const char* DisconnectAccountPage(int32_t serviceType) {
    if (serviceType == 2) return nullptr;
    if (serviceType == 1 || serviceType == 3) return kAccountPage;
    return MsgStr(528);
}

// Asks the mode manager to quit and then returns, so callers go on running their remaining lines
// after it.
void QuitProgram() {
    if (CModeMgr* modes = InstanceCModeMgr()) modes->Quit();
}

// Goes through the mode manager instead of calling SendMsg on the login mode directly; with no
// manager or no current mode the message is dropped.
void SendCurrentMode(int32_t message, intptr_t value = 0) {
    CModeMgr* modes = InstanceCModeMgr();
    if (modes && modes->GetCurrentMode()) modes->GetCurrentMode()->SendMsg(message, value);
}

// The length field is the second 16-bit word, low byte first: bytes 0x24 0x00 give 36. A packet
// too short to hold it gives 0, which the caller rejects because a valid length is at least 4.
uint16_t ReadLength(std::span<const uint8_t> packet) {
    return packet.size() >= 4 ? static_cast<uint16_t>(packet[2] | (packet[3] << 8)) : 0;
}
}  // namespace

// Returns 0 when the code has no plain message, and the caller then builds a generic text with the
// number in it. Code 1 is answered here and not in the table; RecvRefuseLogin handles that code
// itself and never asks for it.
int32_t RefusalMessageId(int32_t code) {
    if (code == 1) return 267;
    return Lookup(kRefusals, code, 0);
}

// The row is the service type and the column follows from the server type. Service type 2 gives 9
// on server type 1, 28 on server type 5 and 3 on the others.
uint8_t GetClientType(int32_t serviceType, int32_t serverType) {
    // Columns: test server, server type 5, other server types.
    static constexpr uint8_t kTypes[21][3] = {
        {2, 0, 0},    {14, 0, 1},   {9, 28, 3},   {4, 0, 4},   {5, 0, 5},   {7, 29, 7},   {13, 34, 12},
        {18, 27, 15}, {16, 0, 16},  {17, 0, 17},  {20, 0, 20}, {21, 0, 21}, {22, 0, 22}, {23, 0, 23},
        {25, 0, 25},  {33, 32, 26}, {2, 0, 0},    {2, 0, 30},  {2, 0, 31},  {35, 0, 35}, {36, 0, 36},
    };
    // The bounds match the 21 rows; a new service type needs both a row and a higher limit.
    // Outside them the answer is 0, a value the table also holds in its middle column.
    if (serviceType < 0 || serviceType > 20) return 0;
    const int column = serverType == 1 ? 0 : serverType == 5 ? 1 : 2;
    return kTypes[serviceType][column];
}

uint8_t GetClientType() { return GetClientType(g_serviceType, g_serverType); }

// Six bytes as upper-case hex pairs joined by dashes. The fixed address returned when no adapter
// is found has the same 17-character form, so the result has one shape in both cases.
std::string GetLocalMacText() {
    uint8_t a[6];
    if (!platform::GetFirstAdapterAddress(a)) return "11-22-33-44-55-66";
    // Twelve hex digits, five dashes and the closing zero.
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    return text;
}

// Builds the text for one server: an optional marker for a new server, the name, and before them a
// coloured load label.
std::string ServerLine(const ServerListEntry& entry) {
    std::string line = entry.isNew == 1 ? MsgStr(482) : "";
    // The name field may fill all its 20 bytes without a closing zero, so its length is bounded by
    // the field.
    line.append(entry.name, strnlen(entry.name, sizeof entry.name));
    std::string label;
    static constexpr const char* kColours[] = {"^00B509", "^FF7800", "^FF0000", "^BA00FF"};
    // The user count serves as a load level here, indexing the colours and the messages 3261 to
    // 3264 together: level 2 takes ^FF0000 and message 3263. The limit of 3 keeps the index inside
    // kColours.
    if (entry.userCount <= 3)
        label = FormatMsg("%s%s  ^000000%s", kColours[entry.userCount], MsgStr(3261 + entry.userCount), line);
    // Types 2, 3 and 4 append messages 3258, 3259 and 3260.
    if (entry.type >= 2 && entry.type <= 4) label += MsgStr(3258 + entry.type - 2);
    // The finished label is cut to 63 bytes, colour codes included.
    if (!label.empty()) line = label.substr(0, 63);
    return line;
}

// Runs once per frame: polls the connection, then hands each complete packet to HandlePacket until
// none is left or the handler returns false. A replay has no live server to read from, so it
// leaves at once.
void CLoginMode::ProcessPackets() {
    if (ReplayMode) return;
    // One whole packet at a time; zeroed per frame so nothing of an earlier
    // frame's packet can be read as part of this one.
    static_assert(kPacketBufferSize == 65536);
    // Large enough for the longest packet a 16-bit length can describe, 65535 bytes.
    std::vector<uint8_t> buffer(kPacketBufferSize, 0);
    CTevConnection& connection = InstanceCTevConnection();
    if (!connection.Poll()) SendCurrentMode(1);
    // The account id comes as four bare bytes without a packet header, so it must be dealt with
    // before packets are framed. Until four bytes can be read the flag stays set, and packet
    // reading starts with the next frame at the earliest.
    if (g_login.rawAccountIdPending) {
        uint8_t aid[4];
        if (connection.Recv(aid, 4, true) == 4) g_login.rawAccountIdPending = 0;
        return;
    }
    std::span<uint8_t, kPacketBufferSize> span(buffer.data(), kPacketBufferSize);
    uint16_t length = 0;
    while (connection.RecvPacket(span, &length)) {
        // Only the bytes of this packet are passed on, so the size checks in the handlers measure
        // the packet and not the whole buffer.
        if (!HandlePacket(std::span<const uint8_t>(buffer.data(), length))) return;
    }
}

// Dispatches on the packet id in the first two bytes, low byte first. True lets ProcessPackets
// take the next packet, false ends reading for this frame. False therefore belongs to cases after
// which the following bytes must not be read by this loop: the two zone accepts and an unknown id.
bool CLoginMode::HandlePacket(std::span<const uint8_t> packet) {
    if (packet.size() < 2) return false;
    const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    ByteReader r(packet);
    CTevConnection& connection = InstanceCTevConnection();
    switch (id) {
        case 0x0069:
        case 0x0283:
        case 0x0187:
        case 0x0A73:
        case 0x0A79:
        case 0x0A7B:
        case 0x0AE0:
            // These ids are accepted and ignored; without the cases they would reach the default
            // branch, and if the character server handler did not take them either the queues
            // would be reset.
            return true;
        case 0x006A:
            RecvRefuseLogin(packet.size() > 2 ? packet[2] : 0, PacketText(packet, 3, 19));
            return true;
        case 0x083E:
        case 0x0B02: {
            r.Skip(2);
            // These two ids carry a 32-bit code, so their text starts at byte 6. Packet 0x006A has
            // a one-byte code and its text at byte 3.
            const int32_t code = r.I32();
            RecvRefuseLogin(code, PacketText(packet, 6, 20));
            return true;
        }
        case 0x09A5: {
            r.Skip(2);
            const uint8_t code = r.U8();
            // Must be stored before the call below: refusal code 36 turns this member into hours
            // and minutes.
            m_refuseSeconds = r.I32();
            RecvRefuseLogin(code, std::string());
            return true;
        }
        case 0x0081:
            RecvDisconnectReason(packet);
            return true;
        case 0x01B5:
            RecvAccountTimeNotice(packet);
            return true;
        case 0x01BE:
            if (ShowLoginBox(MsgStr(691), 2) == BOX_YES) {
                // The id 0x01BF, low byte first, followed by a single byte 1.
                LoginPacket answer{0xBF, 0x01, 1};
                SendLoginPacket(answer);
            } else {
                connection.Disconnect();
                ReturnToLogin();
            }
            return true;
        case 0x01C7:
            ErrorMsg("No Packet Encryption !!!");
            return true;
        case 0x01DC:
            RecvPasswordSalt(packet);
            return true;
        case 0x01F1:
            // This text has no fixed width; it runs from byte 4 to the first zero byte or the
            // packet's end.
            ShowLoginBox(PacketText(packet, 4, packet.size()), 0);
            ReturnToLogin();
            return true;
        case 0x023D:
            ShowLoginBox(MsgStr(1020), 0);
            return true;
        case 0x0AC9:
            // The second argument is the layout of the accept packet; RecvAcceptLogin uses it to
            // find the server list.
            RecvAcceptLogin(packet, 4);
            return true;
        case 0x0AC4:
            RecvAcceptLogin(packet, 5);
            return true;
        case 0x0B07:
            RecvAcceptLogin(packet, 6);
            return true;
        case 0x0ACA: {
            const uint8_t code = packet.size() > 2 ? packet[2] : 0;
            // Codes 1 to 6 map to messages 3196 to 3201, code 7 to 3214 and the rest to 3202. The
            // raw code is added in brackets, since several codes share that last message.
            const int32_t msg = code >= 1 && code <= 6 ? 3195 + code : code == 7 ? 3214 : 3202;
            connection.Disconnect();
            ShowLoginBox(FormatTemp("%s(%d)", MsgStr(msg), static_cast<int>(code)), 0);
            ReturnToLogin();
            return true;
        }
        case 0x0AD1:
            RecvWebLoginResult(packet);
            return true;
        case 0x0AE3:
            RecvWebLoginResult2(packet);
            return true;
        case 0x0071:
        case 0x0AC5: {
            r.Skip(2);
            const uint32_t charId = r.U32();
            const std::string map = PacketText(packet, 6, 16);
            // PacketText reads at a fixed offset and does not move the reader, so the map name has
            // to be skipped to reach the address at byte 22.
            r.Skip(16);
            uint8_t ip[4];
            r.Bytes(ip, 4);
            const uint16_t port = r.U16();
            // Only 0x0AC5 has a host name behind the port; for 0x0071 it stays empty.
            const std::string host = id == 0x0AC5 ? PacketText(packet, 28, 128) : std::string();
            // Checked after the last read, so one test covers all the fixed fields; a truncated
            // packet is dropped before an address is used.
            if (r.Failed()) return true;
            RecvZoneServerAddress(charId, map, ip, port, host);
            return true;
        }
        case 0x0073:
            RecvZoneAccept(packet);
            return false;
        case 0x02EB:
            RecvZoneAccept2(packet);
            return false;
        case 0x0074:
            ShowLoginBox(MsgStr(9), 0);
            connection.Disconnect();
            ReturnToLogin();
            return true;
        default:
            // Ids not listed above get a second chance here, so a packet counts as unknown only
            // when both handlers decline it.
            if (HandleCharServerPacket(id, packet)) return true;
            // A packet this mode does not know: the stream cannot be trusted.
            connection.ResetQueues();
            return false;
    }
}

// Second step of a digest login: the server has sent a salt, and the answer is a login request
// with a digest of salt and password in place of the password.
void CLoginMode::RecvPasswordSalt(std::span<const uint8_t> packet) {
    const uint16_t length = ReadLength(packet);
    // At least 4 keeps the subtraction below from wrapping; at most the packet size keeps the salt
    // inside the received bytes. A bad length drops the packet without an answer.
    if (length < 4 || length > packet.size()) return;
    const std::string_view salt(reinterpret_cast<const char*>(packet.data() + 4), length - 4u);
    const std::string_view password(m_password, strnlen(m_password, sizeof m_password));
    uint8_t digest[16];
    LoginDigest(salt, password, g_passwordEncrypt2, digest);
    // The PC flag is folded into the connection number by adding 10: connection 2 is sent as 2 or
    // as 12.
    const uint8_t connectionByte = static_cast<uint8_t>(m_selectedConnection + (PcFlag ? 10 : 0));
    LoginPacket request = BuildDigestLoginRequest(g_serviceType, static_cast<uint32_t>(g_clientVersion), m_userId,
                                                  digest, GetClientType(), connectionByte);
    // The digest stands in for the password, so the stack copy is erased once the request is
    // built.
    SecureWipe(digest, sizeof digest);
    SendLoginPacket(request);
    OpenWaitWindow(122);
}

// Common to three layouts that share their first 47 bytes. Kind 4 has the server list right behind
// them, kind 5 puts a 16-byte token and a flag in between, and kind 6 has no list. It stores the
// session in the client data, drops the account server and requests state 6.
void CLoginMode::RecvAcceptLogin(std::span<const uint8_t> packet, int kind) {
    ByteReader r(packet);
    r.Skip(2);
    // The smaller of the stated and the received length, so later offsets checked against it stay
    // inside the packet.
    const uint16_t length = std::min<uint16_t>(r.U16(), static_cast<uint16_t>(packet.size()));
    const uint32_t loginId1 = r.U32();
    const uint32_t aid = r.U32();
    const uint32_t loginId2 = r.U32();
    const uint32_t lastIp = r.U32();
    const std::string lastTime = PacketText(packet, 20, 26);
    r.Skip(26);
    uint8_t sex = r.U8();
    // The sex byte at offset 46 is the last common field, hence 47. Nothing has been stored yet,
    // so a short packet leaves the login state as it was.
    if (r.Failed() || length < 47) return;
    g_login.loginAcceptTime = platform::timeGetTime();
    g_login.firstMapEntry = true;
    {
        const char* text = MsgStr(kMsgLoginAccepted);
        // One byte is held back for the closing zero; a longer message is cut.
        const size_t n = strnlen(text, sizeof g_login.loginAcceptText - 1);
        std::memcpy(g_login.loginAcceptText, text, n);
        g_login.loginAcceptText[n] = '\0';
    }
    if (CClientData* data = InstanceCClientData()) {
        data->m_loginId1 = loginId1;
        data->m_accountId = aid;
        data->m_loginId2 = loginId2;
        // Values from 10 up carry the sex with 10 added: 11 is stored as 1.
        if (sex >= 10) sex = static_cast<uint8_t>(sex - 10);
        data->m_accountSex = data->m_sex = sex;
        data->m_lastLoginIp = lastIp;
        data->m_lastLoginTime = lastTime;
        // The token takes bytes 47 to 62 and the flag byte 63, so 64 bytes are needed. A shorter
        // packet of this kind leaves the earlier token in place.
        if (kind == 5 && length >= 64) {
            std::memcpy(data->m_webToken, packet.data() + 47, 16);
            data->m_webTokenFlag = packet[63];
        }
    }
    ApplyLoginNameTextFlags();
    // With kind 6 the server list and its count stay as they were.
    if (kind != 6) {
        const size_t start = kind == 5 ? 64 : 47;
        // Whole records only; an incomplete one at the end is ignored. A kind 5 packet of 384
        // bytes gives (384 - 64) / 160 = 2 servers. The comparison keeps the subtraction from
        // wrapping.
        const size_t count = length > start ? (length - start) / sizeof(ServerListEntry) : 0;
        // Servers beyond kMaxServers are dropped, which also bounds the copy below.
        m_serverCount = static_cast<int32_t>(std::min<size_t>(count, kMaxServers));
        std::memcpy(m_servers, packet.data() + start, m_serverCount * sizeof(ServerListEntry));
    }
    InstanceCTevConnection().Disconnect();
    g_login.wrongPasswordCount = 0;
    RequestState(6);
}

// Goes back to state 3 if the login window has been shown in this run. Otherwise there is no
// window to return to, so the start is marked as failed and the program quits.
void CLoginMode::LeaveAfterRefusal() {
    if (g_login.loginWindowShown) {
        RequestState(3);
        return;
    }
    MarkProgramStartFailed();
    QuitProgram();
}

// Shows why a login was refused, then leaves. Cases that need an answer or a web page show their
// own box and leave the message empty; the others only fill the message, which is shown once after
// the switch.
void CLoginMode::RecvRefuseLogin(int32_t code, const std::string& text) {
    // Code 18 is the one refusal that does not close the connection here.
    if (code != 18) InstanceCTevConnection().Disconnect();
    std::string message;
    switch (code) {
        case 1:
            // Only an accepted login resets the count: every further refusal
            // in a row shows the fixed text again.
            if (g_serviceType == 0 && ++g_login.wrongPasswordCount >= 3) {
                if (ShowLoginBox(kThirdWrongPassword, 0) == BOX_OK) {
                    platform::ShellExecuteA(nullptr, "open", kAccountPage);
                    QuitProgram();
                }
                break;
            }
            message = MsgStr(267);
            break;
        case 6: message = FormatMsg(MsgStr(449), text); break;
        case 16:
            if (g_serviceType == 0 && ShowLoginBox(kChangePassword, 0) == BOX_OK) {
                platform::ShellExecuteA(nullptr, "open", kPasswordPage);
                QuitProgram();
            }
            break;
        case 17:
            if (ShowLoginBox(FormatMsg(MsgStr(1380), text), 2) == BOX_YES) QuitProgram();
            break;
        case 36: {
            const int32_t seconds = std::max(0, m_refuseSeconds);
            const int32_t hours = seconds / 3600;
            // Adding 59 rounds a started minute up, so the wait is not understated: 3700 seconds
            // become 1 hour and (100 + 59) / 60 = 2 minutes.
            const int32_t minutes = (seconds % 3600 + 59) / 60;
            message = FormatMsg(MsgStr(3453), hours, minutes);
            break;
        }
        case 100: message = FormatMsg(MsgStr(809), text); break;
        case 101: message = FormatMsg(MsgStr(810), text); break;
        case 110:
            if (ShowLoginBox(MsgStr(2345), 0) == BOX_OK) {
                platform::ShellExecuteA(nullptr, "open", MsgStr(2346));
                QuitProgram();
            }
            break;
        case 5012: message = FormatMsg(MsgStr(823), text); break;
        default: {
            const int32_t id = RefusalMessageId(code);
            // A code without a message still shows its number behind message 9, so it can be
            // reported.
            message = id ? MsgStr(id) : std::string(FormatTemp("%s(%d)", MsgStr(9), static_cast<int>(code)));
            break;
        }
    }
    // Empty when the case has already shown its own box, or has nothing to say, as code 16 outside
    // service type 0.
    if (!message.empty()) ShowLoginBox(message, 0);
    // These two codes end the program even when the login window could be shown again; the start
    // counts as failed only if that window never appeared.
    if (code == 5 || code == 99) {
        if (!g_login.loginWindowShown) MarkProgramStartFailed();
        SendCurrentMode(MSG_QUIT);
        return;
    }
    LeaveAfterRefusal();
}

// The server closes the session with a one-byte reason. Reason 6 asks a question, 107 has a
// message for service type 0 only, and the rest come from kDisconnects. Afterwards it returns to
// state 3 or quits, by the same test as a refusal.
void CLoginMode::RecvDisconnectReason(std::span<const uint8_t> packet) {
    const uint8_t code = packet.size() > 2 ? packet[2] : 0;
    InstanceCTevConnection().Disconnect();
    int32_t msg = 0;
    if (code == 6) {
        if (ShowLoginBox(MsgStr(438), 2) == BOX_YES) {
            QuitProgram();
            if (const char* page = DisconnectAccountPage(g_serviceType))
                platform::ShellExecuteA(nullptr, "open", page);
        }
    } else if (code == 107) {
        msg = g_serviceType == 0 ? 1429 : 0;
    } else {
        msg = Lookup(kDisconnects, code, 3);
    }
    // Zero means no further box: reason 6 has asked its question already, and 107 is silent for
    // other service types.
    if (msg) {
        const std::string text = code == 107 ? FormatMsg(MsgStr(msg), 9) : std::string(MsgStr(msg));
        ShowLoginBox(FormatTemp("%s(%d)", text.c_str(), static_cast<int>(code)), 0);
    }
    if (g_login.loginWindowShown) {
        RequestState(3);
        return;
    }
    MarkProgramStartFailed();
    SendCurrentMode(MSG_QUIT);
}

// Turns two counters into a notice. Both are split as minutes: a first value of 1500 reads 1 day,
// 1 hour, 0 minutes, and a second value of 90 reads 1 hour, 30 minutes.
void CLoginMode::RecvAccountTimeNotice(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t v = r.U32();
    const uint32_t w = r.U32();
    const int32_t sv = static_cast<int32_t>(v);
    std::string text;
    // The values -1, -2 and -3 are markers, not times, and count as such only when both fields
    // hold the same one.
    if ((sv == -1 || sv == -2 || sv == -3) && w == v) {
        text = std::string(MsgStr(sv == -2 ? 680 : sv == -3 ? 1052 : 725)) + "\n";
    } else if (v == 0) {
        text = w ? std::string(MsgStr(541)) + "\n" + FormatMsg(MsgStr(679), w / 60, w % 60) : std::string("\n");
    } else if (w) {
        text = FormatMsg(MsgStr(726), v / 1440, (v / 60) % 24, v % 60, w / 60, w % 60);
    } else {
        text = std::string(MsgStr(533)) + "\n" + FormatMsg(MsgStr(677), v / 1440, (v / 60) % 24, v % 60);
    }
    // Puts the state time 90 seconds ahead, before the box opens.
    m_stateTime = platform::timeGetTime() + 90000;
    ShowLoginBox(text, 0);
}

// Shared end of both web login results. It is a free function, so the two members it changes are
// passed by reference.
static void FinishWebLogin(CLoginMode& mode, int32_t result, uint8_t timeoutShown, uint8_t& waiting,
                           uint32_t& stateTime) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Once the timeout has been shown, a late answer changes neither window nor state.
    if (timeoutShown) return;
    if (windows) windows->DeleteWindow(CLoginMode::WID_LOGIN_OTP);
    stateTime = platform::timeGetTime();
    // Result 500 opens a fresh code window for another try. The connection and the waiting flag,
    // set by WebLoginCommon, are kept for it.
    if (result == 500) {
        if (windows) windows->MakeWindow(CLoginMode::WID_LOGIN_OTP);
        return;
    }
    waiting = 0;
    InstanceCTevConnection().Disconnect();
    mode.RequestState(3);
}

// Handles the results both packets share. True means the packet is dealt with; false leaves the
// result to the caller, which shows its message and calls FinishWebLogin. The token offset is a
// parameter because the second packet has a 20-byte name before it.
bool CLoginMode::WebLoginCommon(std::span<const uint8_t> packet, size_t tokenAt, int32_t* result) {
    m_altWaiting = 1;
    ByteReader r(packet);
    r.Skip(2);
    const uint16_t length = std::min<uint16_t>(r.U16(), static_cast<uint16_t>(packet.size()));
    *result = r.I32();
    if (*result == 0) {
        // The token for the login that follows; it ends at the packet's end.
        const size_t n = length > tokenAt ? std::min<size_t>(length - tokenAt, sizeof LauncherToken - 1) : 0;
        // Clearing the whole buffer removes an older, longer token and supplies the closing zero,
        // since at most one byte less than the buffer is copied.
        std::memset(LauncherToken, 0, sizeof LauncherToken);
        if (n) std::memcpy(LauncherToken, packet.data() + tokenAt, n);
        // The connection is closed before message 10000 is sent, so the login that follows does
        // not start on the old one.
        InstanceCTevConnection().Disconnect();
        SendMsg(10000);
        return true;
    }
    if (*result == 400) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            // Deleted first so that the window opens anew and keeps no earlier input.
            windows->DeleteWindow(WID_LOGIN_OTP);
            windows->MakeWindow(WID_LOGIN_OTP);
        }
        m_altSecondFactor = 1;
        m_stateTime = platform::timeGetTime();
        return true;
    }
    return false;
}

void CLoginMode::RecvWebLoginResult(std::span<const uint8_t> packet) {
    int32_t result = 0;
    if (WebLoginCommon(packet, 8, &result)) return;
    const int32_t msg = result == 500 ? 1752 : result == 600 ? 7 : result == 700 ? 3252 : result == 800 ? 3440 : 1816;
    // Result 800 has its own caption and shows no number; the other results add theirs in
    // brackets.
    if (result == 800)
        ShowLoginBox(MsgStr(msg), 5, kAltBoxCaption, 1);
    else
        ShowLoginBox(FormatTemp("%s(%d)", MsgStr(msg), static_cast<int>(result)), 5);
    FinishWebLogin(*this, result, m_altTimeoutShown, m_altWaiting, m_stateTime);
}

void CLoginMode::RecvWebLoginResult2(std::span<const uint8_t> packet) {
    int32_t result = 0;
    if (WebLoginCommon(packet, 28, &result)) return;
    // The account page is opened and the program quits, so FinishWebLogin is skipped.
    if (result == 900) {
        ErrorMsg(MsgStr(3462));
        platform::ShellExecuteA(nullptr, "open", kAccountPage);
        SendCurrentMode(MSG_QUIT);
        return;
    }
    const int32_t msg = result == 500 ? 1752 : result == 600 ? 7 : result == 700 ? 3252 : 1816;
    const std::string name(PacketText(packet, 8, 20));
    ShowLoginBox(FormatTemp("%s(%d) [%s]", MsgStr(msg), static_cast<int>(result), name.c_str()), 5);
    FinishWebLogin(*this, result, m_altTimeoutShown, m_altWaiting, m_stateTime);
}

// Service types 6, 10 and 12 switch both name text flags off, the others switch both on. Accepted
// logins and the replay states 29 and 33 call it.
void ApplyLoginNameTextFlags() {
    const bool noLayout = g_serviceType == 6 || g_serviceType == 10 || g_serviceType == 12;
    SetNameTextFlags(noLayout ? 0 : 1, noLayout ? 0 : 1);
}
