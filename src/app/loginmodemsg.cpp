// The login mode's messages: what the login windows report.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/loginbox.h"
#include "app/loginmode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/language.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loadingscreen.h"

namespace {
// Jobs whose clothes colour is at least 1.
constexpr int32_t kFirstPaletteJob = 4001, kLastPaletteJob = 4007;

// Copies text that arrives as an integer-sized message argument into a fixed char array, whose
// size N is deduced from the field. Null text leaves the field empty. At most N - 1 characters are
// kept, so the last byte stays zero: the 12-byte m_otpCode holds up to 11 characters.
template <size_t N>
void StoreField(char (&field)[N], intptr_t text) {
    // Clearing the whole field first matters to readers that take a fixed number of bytes: after a
    // shorter text, no characters of the previous one remain behind the terminator.
    std::memset(field, 0, N);
    if (text) std::strncpy(field, reinterpret_cast<const char*>(text), N - 1);
}

// The service whose connection entries are regions with languages of their
// own: entry 1 reads right to left.
constexpr int32_t kRegionalLanguageService = 19;
constexpr int32_t kRightToLeftRegion = 1;
constexpr uint16_t kRightToLeftLanguage = 1, kDefaultRegionLanguage = 9;
constexpr const char* kRightToLeftFolder = "uae\\";
constexpr const char* kDefaultRegionFolder = "english\\";

// Region 1 gets the right-to-left language and folder; any other value, -1 included, gets the
// default pair. The language object and the window manager's flag are set before the client data
// reloads its tables.
void ApplyRegionLanguage(int32_t region) {
    const bool rightToLeft = region == kRightToLeftRegion;
    if (g_language)
        g_language->SetUserLanguage(rightToLeft ? kRightToLeftLanguage : kDefaultRegionLanguage,
                                    rightToLeft ? kRightToLeftFolder : kDefaultRegionFolder);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->m_rightToLeft = rightToLeft ? 1 : 0;
    if (CClientData* data = InstanceCClientData()) data->ReloadLanguageTables();
}

// Byte-order swap of a value the server sent in network order.
uint32_t FromNetwork(const uint8_t* p) {
    // Builds the number from single bytes, so p needs no alignment, just four readable bytes.
    // Bytes 00 00 01 2C give 300. The widening to uint32_t keeps a first byte of 0x80 or more from
    // being shifted into the sign bit of an int.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

// Returns a pointer into m_chars, not a copy, so a changed character list changes what the caller
// sees. The slot is the record's own field and need not equal its array index. The first match
// wins; a slot without a character gives null.
CHARACTER_INFO* CLoginMode::FindCharBySlot(int slot) {
    for (int i = 0; i < m_charCount && i < kMaxCharacters; ++i)
        if (m_chars[i].slot == slot) return &m_chars[i];
    return nullptr;
}

// The same bounded search by character id, for callers that know the id but not the slot. Null
// means that no listed character has it.
CHARACTER_INFO* CLoginMode::FindCharById(uint32_t id) {
    for (int i = 0; i < m_charCount && i < kMaxCharacters; ++i)
        if (m_chars[i].charId == id) return &m_chars[i];
    return nullptr;
}

// Null both when there is no window manager and when the manager returns no such window, so
// callers test the result before use.
UIWindow* CLoginMode::CharWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(WID_SELECT_CHAR) : nullptr;
}

// Turns a row of the server list into the character server's name and address in g_login, then
// asks for state 5. The index is recorded first, so -1 simply clears the selection, with no
// message and no state change.
void CLoginMode::SelectServer(int32_t index) {
    m_selectedServer = index;
    if (index == -1) return;
    if (index < 0 || index >= m_serverCount) return;
    const ServerListEntry& entry = m_servers[index];
    // An entry of type 3 can't be entered: the player gets message 764 and state 6 is requested,
    // while the name and address in g_login stay as they were.
    if (entry.type == 3) {
        ShowLoginBox(MsgStr(764), 0);
        RequestState(6);
        return;
    }
    // The copy takes the full width of entry.name, so g_login.serverName must be at least that
    // wide; the clearing zeroes whatever lies beyond it.
    std::memset(g_login.serverName, 0, sizeof g_login.serverName);
    std::memcpy(g_login.serverName, entry.name, sizeof entry.name);
    // The client data keeps the chosen server's name too (emblem file names, chat bans).
    if (CClientData* data = InstanceCClientData()) {
        data->m_serverName.assign(g_login.serverName, strnlen(g_login.serverName, sizeof g_login.serverName));
        // No exchange goes on from another server.
        data->m_exchangeFlag = 0;
    }
    SERVER_ADDR& addr = g_login.charServer;
    // Starts from an empty record so that nothing of a previously chosen server's address
    // survives.
    addr = SERVER_ADDR{};
    std::snprintf(addr.ip, sizeof addr.ip, "%d.%d.%d.%d", entry.ip[0], entry.ip[1], entry.ip[2], entry.ip[3]);
    addr.port = entry.port;
    std::memcpy(addr.host, entry.host, sizeof entry.host);
    std::memcpy(&g_login.serverAddress, entry.ip, 4);
    // Requested last, once the name and address in g_login are complete.
    RequestState(5);
}

// Builds the notice from the stored 16-byte block: the kind sits at offset 1 and two values, v and
// w, at offsets 5 and 9, in network order. The kind selects the message and which value fills it;
// an unknown kind falls back to message 100. Message 10020 hands the text to a window.
std::string CLoginMode::AccountTimeNotice() const {
    const uint32_t kind = FromNetwork(m_accountTime + 1);
    const uint32_t v = FromNetwork(m_accountTime + 5);
    const uint32_t w = FromNetwork(m_accountTime + 9);
    // Splits seconds into hours, minutes and seconds: 3725 gives 1, 2, 5. Hours don't roll over
    // into days, so 90000 gives 25, 0, 0.
    const auto hms = [](int32_t id, uint32_t s) { return FormatMsg(MsgStr(id), s / 3600, (s / 60) % 60, s % 60); };
    switch (kind) {
        // Whole minutes, rounded down: 150 seconds shows 2.
        case 100: return FormatMsg(MsgStr(533), v / 60);
        case 200: return hms(534, v);
        case 300: return MsgStr(535);
        // Shows the difference of the two values: v = 600 and w = 4200 leave 3600 seconds, shown
        // as 1, 0, 0.
        case 400: return hms(536, w - v);
        // A non-zero v takes precedence; w is shown, with a message of its own, when v is zero.
        case 500: return v ? hms(537, v) : hms(538, w);
        case 600: return MsgStr(539);
        case 700: return MsgStr(540);
        case 800: return MsgStr(541);
        default: return MsgStr(100);
    }
}

// Copies the chosen character's list record into the client data, mostly through SetPlayerValue.
// The choice is read from m_selectedSlot, which must be set beforehand; if no listed character has
// that slot, the player's values stay untouched.
void CLoginMode::PlaySelectedCharacter() {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // The character's registry values on this computer (its shortcut bar)
    // are keyed by its slot.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetCharacterSlot(data->m_selectedSlot);
    const CHARACTER_INFO* c = FindCharBySlot(data->m_selectedSlot);
    if (!c) return;
    // The character's numbers and looks as the list gave them: the windows
    // show them from the first frame on the map, before the map server tells
    // any. The name and the sex were taken when the character was chosen;
    // the weapon comes from the map server.
    data->SetPlayerValue(data->m_selectedSlot, c->slot);
    data->SetPlayerJob(c->job);
    data->SetPlayerValue(data->m_charId, c->charId);
    data->SetPlayerValue(data->m_moveSpeed, c->speed);
    data->SetPlayerValue(data->m_baseLevel, c->baseLevel);
    data->SetPlayerValue(data->m_statusPoints, c->statusPoints);
    data->SetPlayerValue(data->m_skillPoints, c->jobPoints);
    // The loop runs over the client data's base stats, so the record's stats array must have at
    // least as many entries, in the same order.
    for (size_t i = 0; i < data->m_baseStats.size(); ++i) data->SetPlayerValue(data->m_baseStats[i], c->stats[i]);
    data->SetPlayerValue(data->m_baseExp, static_cast<int64_t>(c->exp));
    // The health and spell point values are written just when they differ from the present ones;
    // the comparison uses the same 32-bit form that is stored.
    if (data->m_hp != static_cast<int32_t>(c->hp)) data->SetPlayerValue(data->m_hp, static_cast<int32_t>(c->hp));
    if (data->m_maxHp != static_cast<int32_t>(c->maxHp))
        data->SetPlayerValue(data->m_maxHp, static_cast<int32_t>(c->maxHp));
    if (data->m_sp != c->sp) data->SetPlayerValue(data->m_sp, c->sp);
    if (data->m_maxSp != c->maxSp) data->SetPlayerValue(data->m_maxSp, c->maxSp);
    data->SetPlayerValue(data->m_dude, static_cast<int32_t>(c->money));
    data->SetPlayerValue(data->m_jobExp, static_cast<int64_t>(c->jobExp));
    data->SetPlayerValue(data->m_statusValue3, c->virtue);
    data->SetPlayerValue(data->m_statusValue4, c->honor);
    data->SetPlayerValue(data->m_jobLevel, static_cast<int32_t>(c->jobLevel));
    data->SetPlayerValue(data->m_hairStyle, c->hairStyle);
    data->SetPlayerValue(data->m_headBottom, c->accessory);
    data->SetPlayerValue(data->m_shield, c->shield);
    // For jobs 4001 to 4007 colour 0 is raised to 1, while colour 3 stays 3. Job 4008 with colour
    // 0 keeps 0.
    const bool paletteJob = c->job >= kFirstPaletteJob && c->job <= kLastPaletteJob;
    data->SetPlayerValue(data->m_bodyPalette, paletteJob ? std::max<int32_t>(c->clothesColor, 1) : c->clothesColor);
    data->SetPlayerValue(data->m_hairPalette, c->hairColor);
    data->SetPlayerValue(data->m_headTop, c->accessory2);
    data->SetPlayerValue(data->m_headMid, c->accessory3);
    data->SetPlayerValue(data->m_garment, static_cast<int32_t>(c->robePalette));
    data->SetPlayerValue(data->m_bodyStyle, c->body);
    data->SetPlayerValue(data->m_bodyState, c->bodyState);
    data->SetPlayerValue(data->m_healthState, c->healthState);
    data->SetPlayerValue(data->m_effectState, c->effectState);
    // The map server tells the weapon (and with it the 64-bit look value)
    // afresh; a picture left over from an airplane's move of the last
    // character does not stand behind this one's first map load.
    data->m_appearance64 = 0;
    AirplaneMoveLoading = 0;
}

// The meaning of value1 depends on the message: a number, an index or a pointer to text or values.
// Some messages return a pointer into this object's own members, which is valid no longer than the
// mode itself. Unknown messages go to the base class.
intptr_t CLoginMode::SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3, intptr_t value4) {
    CTevConnection& connection = InstanceCTevConnection();
    switch (message) {
        case 0:
            switch (value1) {
                case 10001: RequestState(8); break;
                case 10002: RequestState(9); break;
                case 10004: RequestState(7); break;
                case 10006:
                    // Honoured in state 7 alone; in other states the command must not close the
                    // windows or drop the connection.
                    if (m_subState == 7) {
                        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteAllWindows();
                        connection.Disconnect();
                        RequestState(6);
                    }
                    break;
                case 10010: RequestState(11); break;
                default: break;
            }
            return 0;
        case 1:
            connection.Disconnect();
            // The connection is already dropped when the box appears. A BOX_STAY result leaves the
            // current state in place; any other result leads back to the login.
            if (ShowLoginBox(MsgStr(2), 0) != BOX_STAY) ReturnToLogin();
            return 0;
        case 8:
            return reinterpret_cast<intptr_t>(FindCharBySlot(static_cast<int>(value1)));
        case 23: {
            LoginPacket packet = BuildCodeAnswer(g_login.pendingCodeRequest,
                                                 std::string_view(m_otpCode, strnlen(m_otpCode, sizeof m_otpCode)));
            SendLoginPacket(packet);
            OpenWaitWindow(122);
            return 0;
        }
        case 24:
            // value1 is an index into m_pendingActions, not the action itself. The size is cast to
            // a signed type so that a negative index is compared correctly.
            if (value1 >= 0 && value1 < static_cast<intptr_t>(m_pendingActions.size())) {
                const int32_t action = m_pendingActions[static_cast<size_t>(value1)];
                // The actions are character codes: '-' sends command 416 to the character window,
                // '.' 417 and '/' 335. Any other action gives 0 and sends nothing.
                const int32_t id = action == '-' ? 416 : action == '.' ? 417 : action == '/' ? 335 : 0;
                if (id) {
                    if (UIWindow* w = CharWindow()) w->SendMsg(nullptr, 6, id);
                }
            }
            return 0;
        case 28:
            ReturnToLogin();
            return 0;
        case 39: {
            // Eleven bytes: the packet id 0x0AD0 with its low byte first, then nine bytes of code.
            // A shorter code is padded with zeros because StoreField cleared the field.
            LoginPacket packet(11, 0);
            packet[0] = 0xD0;
            packet[1] = 0x0A;
            std::memcpy(packet.data() + 2, m_otpCode, 9);
            SendLoginPacket(packet);
            OpenWaitWindow(122);
            return 0;
        }
        case 258:
            return m_charCount > 0 ? reinterpret_cast<intptr_t>(&m_chars[m_charCount - 1]) : 0;
        case 10000:
            RequestState(4);
            return 0;
        case 10003:
            SelectServer(static_cast<int32_t>(value1));
            return 0;
        case 10005:
            RequestState(10);
            return 0;
        case 10006:
            // The same message means different things by state: in 6 and 27 it acts as 10011,
            // disconnecting and returning to the login; in 30 it goes to state 7; elsewhere it
            // does nothing.
            if (m_subState == 6 || m_subState == 27) return SendMsg(10011);
            if (m_subState == 30) RequestState(7);
            return 0;
        case 10007:
            StoreField(m_password, value1);
            return 0;
        case 10008:
            StoreField(m_userId, value1);
            // Taken from the stored field, so the account name has the same 23-character limit as
            // m_userId.
            if (CClientData* data = InstanceCClientData()) data->m_accountName = m_userId;
            return 0;
        case 10009:
            PlaySelectedCharacter();
            return 0;
        case 10011:
            connection.Disconnect();
            ReturnToLogin();
            return 0;
        case 10012:
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->InvalidateAllWindows();
            StoreField(m_deleteCode, value1);
            return 0;
        case 10013:
            return reinterpret_cast<intptr_t>(m_deleteCode);
        case 10014:
            return reinterpret_cast<intptr_t>(m_newCharName);
        case 10015:
            StoreField(m_newCharName, value1);
            return 0;
        case 10016:
            return reinterpret_cast<intptr_t>(m_newCharValues);
        case 10017:
            // value1 must point to eight 32-bit values. Unlike the text messages, a null here
            // keeps the previous values instead of clearing them.
            if (value1) std::memcpy(m_newCharValues, reinterpret_cast<const int32_t*>(value1), sizeof m_newCharValues);
            return 0;
        case 10018:
            // For 185 the quit message goes to the mode that is current in the mode manager;
            // without one, the base class handles it directly, bypassing this override. Any other
            // value2 requests state 2.
            if (value2 == 185) {
                if (CModeMgr* modes = InstanceCModeMgr(); modes && modes->GetCurrentMode())
                    modes->GetCurrentMode()->SendMsg(MSG_QUIT);
                else
                    CMode::SendMsg(MSG_QUIT);
            } else {
                RequestState(2);
            }
            return 0;
        case 10019:
            m_selectedConnection = static_cast<int32_t>(value1);
            SetConnectionInfo(m_selectedConnection);
            if (g_serviceType == kRegionalLanguageService) ApplyRegionLanguage(m_selectedConnection);
            // Services 5 and 7 pass through state 13 first; the sub-connection choice in message
            // 10022 then requests state 3, where the other services go at once.
            RequestState(g_serviceType == 5 || g_serviceType == 7 ? 13 : 3);
            return 0;
        case 10020:
            if (value1) {
                const std::string text = AccountTimeNotice();
                // The window's buffer holds the client's usual 256 bytes.
                const size_t n = std::min<size_t>(text.size(), 255);
                // Cut to leave room for the terminator: a 300-byte text is copied as 255 bytes
                // with the zero at index 255.
                std::memcpy(reinterpret_cast<char*>(value1), text.data(), n);
                reinterpret_cast<char*>(value1)[n] = '\0';
            }
            return 0;
        case 10021:
            connection.Disconnect();
            if (ShowLoginBox(MsgStr(1), 0) != BOX_STAY) {
                m_stateTime = platform::timeGetTime();
                ReturnToLogin();
            }
            return 0;
        case 10022:
            m_selectedSubConnection = static_cast<int32_t>(value1);
            m_subConnections.clear();
            SetSubConnectionInfo(m_selectedConnection, m_selectedSubConnection);
            RequestState(3);
            return 0;
        case 10024:
            StoreField(m_otpCode, value1);
            return 0;
        case 10025:
            return 0;
        case 10026:
            connection.SetDropPackets();
            RequestState(27);
            return 0;
        case 10027:
            if (CClientData* data = InstanceCClientData()) data->m_sex = InstanceCReplayMgr()->GetInfo().sex;
            RequestState(28);
            return 0;
        case 10031:
            OpenGivenReplay();
            return 0;
        case 10028:
            if (value1 != -1 && value1 >= 0 && value1 < static_cast<intptr_t>(m_zones.size())) {
                // This must be a copy: assign replaces the vector's contents and may not be given
                // a reference to one of its own elements. Afterwards the chosen zone is the sole
                // entry, at index 0, when state 31 is requested.
                const ZoneListEntry kept = m_zones[static_cast<size_t>(value1)];
                m_zones.assign(1, kept);
                RequestState(31);
            }
            return 0;
        case 10037:
            // The sender passes the state number itself, with no translation or range check here,
            // and gets the stored delete code back.
            RequestState(static_cast<int32_t>(value1));
            return reinterpret_cast<intptr_t>(m_deleteCode);
        case 10038:
            StoreField(m_otpCode2, value1);
            return 0;
        default:
            return CMode::SendMsg(message, value1, value2, value3, value4);
    }
}
