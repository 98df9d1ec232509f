// The character server's answers: character lists, creation, deletion,
// renaming, the second password and the smaller notices.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>

#include "app/loginbox.h"
#include "app/loginmode.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/schedule/partialshutdownschedule.h"
#include "network/connection.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {
// Records are copied straight out of packets, so CHARACTER_INFO's size and layout have to match
// the wire record exactly; the counts and offsets below depend on it.
constexpr size_t kCharSize = sizeof(CHARACTER_INFO);

uint32_t NowSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }

void Box(int32_t msg) { ShowLoginBox(MsgStr(msg), 0); }

// The packet's length field, never more than the bytes that are there.
size_t PacketLength(std::span<const uint8_t> packet) {
    // Below four bytes there is no length field to read. A field claiming 200 in a packet of 120
    // bytes gives 120, so sizes taken from the result stay inside the span.
    if (packet.size() < 4) return packet.size();
    return std::min<size_t>(packet[2] | (packet[3] << 8), packet.size());
}

// Reads a little-endian 16-bit value, 0x34 0x12 giving 0x1234. A field past the packet's end reads
// as 0, which handlers cannot tell from a real 0.
int32_t U16At(std::span<const uint8_t> p, size_t at) {
    return at + 2 <= p.size() ? (p[at] | (p[at + 1] << 8)) : 0;
}

uint32_t U32At(std::span<const uint8_t> p, size_t at) {
    if (at + 4 > p.size()) return 0;
    // The bytes are widened to unsigned first: a top byte of 0x80 or more shifted by 24 as a plain
    // int would run into the sign bit.
    return uint32_t{p[at]} | (uint32_t{p[at + 1]} << 8) | (uint32_t{p[at + 2]} << 16) | (uint32_t{p[at + 3]} << 24);
}
}  // namespace

void CLoginMode::TakeAccountTime(std::span<const uint8_t> block16) {
    if (block16.size() >= sizeof m_accountTime) std::memcpy(m_accountTime, block16.data(), sizeof m_accountTime);
}

// Must run once per received record, because the deletion time changes its meaning here;
// RecvCharListPage therefore calls it just for the records of the page it has copied.
void CLoginMode::FixCharacter(CHARACTER_INFO& c) const {
    const CClientData* data = InstanceCClientData();
    if (c.sex == kCharSexOfAccount) c.sex = static_cast<uint8_t>(data ? data->m_accountSex : 0);
    // The received value is the seconds left and the list keeps an absolute time: 3600 left at
    // time 1000000 becomes 1003600. Zero means no deletion is pending and stays zero.
    if (c.deleteDate) c.deleteDate += NowSeconds();
    if (c.job >= 4001 && c.job <= 4007 && c.clothesColor < 1) c.clothesColor = 1;
}

// Overwrites the last three characters in place, so town.gat becomes town.rsw. Repeating it
// changes nothing, which lets handlers run it over the whole list after changing one entry. Names
// under three characters stay as they are.
void CLoginMode::ReplaceMapNames() {
    for (int i = 0; i < m_charCount && i < kMaxCharacters; ++i) {
        char* name = m_chars[i].mapName;
        const size_t n = strnlen(name, sizeof m_chars[i].mapName);
        if (n >= 3) std::memcpy(name + n - 3, "rsw", 3);
    }
}

// Copies records into the list from index at on, cut to the room left: with two places free, a
// count of 3 copies 2. The caller must see to it that bytes holds the records copied and that at
// is not above kMaxCharacters.
void CLoginMode::TakeCharacters(std::span<const uint8_t> bytes, int count, int at) {
    const int n = std::clamp(count, 0, kMaxCharacters - at);
    if (n > 0) std::memcpy(&m_chars[at], bytes.data(), static_cast<size_t>(n) * kCharSize);
}

void CLoginMode::RecvCharListPlain(std::span<const uint8_t> packet) {
    const size_t length = PacketLength(packet);
    const size_t count = length > 4 ? (length - 4) / kCharSize : 0;
    m_charCount = static_cast<int32_t>(std::min<size_t>(count, kMaxCharacters));
    // subspan with an offset beyond the span is undefined, so a packet under four bytes yields an
    // empty span, matching its count of 0.
    TakeCharacters(packet.subspan(4 <= packet.size() ? 4 : packet.size()), m_charCount, 0);
    ReplaceMapNames();
    g_login.charCount = m_charCount;
    RequestState(7);
}

// Collects a list sent in pages. m_charsReceived is the write position across calls, and
// m_charCount and state 7 follow only when a page arrives that does not hold three records.
void CLoginMode::RecvCharListPage(std::span<const uint8_t> packet) {
    const size_t length = PacketLength(packet);
    if (length < 4 || (length - 4) % kCharSize != 0) {
        ShowLoginBox(FormatMsg("CHARACTER_INFO size error!! CHARACTER_INFO size : %d", int(kCharSize)), 0);
        return;
    }
    const int count = static_cast<int>((length - 4) / kCharSize);
    // Checked before copying, so an oversized page is refused whole and the records collected so
    // far stay unchanged.
    if (m_charsReceived + count > kMaxCharacters) {
        ShowLoginBox(FormatMsg("CHARACTER_INFO Cnt Over %d / %d", m_charsReceived + count, kMaxCharacters), 0);
        return;
    }
    TakeCharacters(packet.subspan(4), count, m_charsReceived);
    for (int i = 0; i < count; ++i) FixCharacter(m_chars[m_charsReceived + i]);
    m_charsReceived += count;
    // Seven characters come as 3, 3 and 1; six need 3, 3 and an empty page, whose count of 0 ends
    // the list.
    if (count == 3) return;  // a full page: more follow
    m_charCount = g_login.charCount = m_charsReceived;
    m_charsReceived = m_charsReceived2 = 0;
    m_deleteAccepted = 0;
    ReplaceMapNames();
    RequestState(7);
}

void CLoginMode::RecvDeleteReserveResult(std::span<const uint8_t> packet) {
    const uint32_t charId = U32At(packet, 2);
    const int32_t result = static_cast<int32_t>(U32At(packet, 6));
    const uint32_t seconds = U32At(packet, 10);
    // Indexed by result - 3, so result 4 shows 1818. Other results show 1816, except 1, which
    // stores the deletion time, and 2, which does nothing.
    static constexpr int32_t kMsgs[] = {1817, 1818, 1819, 2981, 3092};
    if (result == 1) {
        if (CHARACTER_INFO* c = FindCharById(charId)) c->deleteDate = NowSeconds() + seconds;
        RequestState(7);
    } else if (result == 2) {
    } else {
        Box(result >= 3 && result <= 7 ? kMsgs[result - 3] : 1816);
    }
}

void CLoginMode::RecvDeleteCharResult(std::span<const uint8_t> packet) {
    const int32_t result = static_cast<int32_t>(U32At(packet, 6));
    static constexpr int32_t kMsgs[] = {1820, 1817, 1821, 1822, 2369, 301, 3044};
    if (result == 1)
        m_deleteAccepted = 1;
    else
        Box(result >= 2 && result <= 8 ? kMsgs[result - 2] : 1816);
    // An accepted deletion requests no state here; the list entry goes in the 0x006F case, which
    // requests state 7 itself. RecvCharListPage clears the flag after the last page.
    if (!m_deleteAccepted) RequestState(7);
}

void CLoginMode::RecvCharRenameResult(std::span<const uint8_t> packet) {
    const int32_t result = U16At(packet, 2);
    UIWindow* w = CharWindow();
    auto boxThen = [&](int32_t msg, int32_t then) {
        if (ShowLoginBox(MsgStr(msg), 0) == BOX_OK && w) w->SendMsg(nullptr, 6, then);
    };
    switch (result) {
        case 0: Box(1214); if (w) w->SendMsg(nullptr, 6, 336); break;
        case 1: boxThen(1218, 169); break;
        case 2: boxThen(1219, 169); break;
        case 3: boxThen(1215, 335); break;
        case 4: boxThen(1220, 335); break;
        case 5: boxThen(2022, 169); break;
        case 6: boxThen(2023, 169); break;
        case 10: boxThen(2024, 169); break;
        default: break;
    }
}

// Reads a 32-bit result where RecvCharRenameResult reads 16 bits, and for several results closes
// the rename window instead of sending a command to the character window.
void CLoginMode::RecvCharRenameResult2(std::span<const uint8_t> packet) {
    const int32_t result = static_cast<int32_t>(U32At(packet, 2));
    UIWindow* w = CharWindow();
    auto boxThen = [&](int32_t msg, int32_t then) {
        if (ShowLoginBox(MsgStr(msg), 0) == BOX_OK && w) w->SendMsg(nullptr, 6, then);
    };
    auto boxClose = [&](int32_t msg) {
        if (ShowLoginBox(MsgStr(msg), 0) == BOX_OK) DeleteWnd(WID_RENAME);
    };
    switch (result) {
        case 0: Box(1214); if (w) w->SendMsg(nullptr, 6, 336); break;
        case 1: boxClose(1218); break;
        case 2: boxThen(1219, 169); break;
        case 3: boxClose(1215); break;
        case 4: boxThen(1220, 335); break;
        case 5: boxClose(2022); break;
        case 6: boxClose(2023); break;
        case 7: boxThen(2027, 335); break;
        case 8: boxThen(2028, 335); break;
        case 9: boxThen(2029, 335); break;
        case 10: boxClose(2024); break;
        default: break;
    }
}

namespace {
// The part both second-password state packets share; false for the wrong-PIN
// state, which each handles its own way.
bool SecondPasswordCommon(CLoginMode& mode, int32_t state, uint32_t aid) {
    // The packet's state and the stored mode are numbered differently: states 0, 1, 2, 3, 4 and 7
    // set modes 0, 2, 4, 3, 5 and 1. Unknown states count as handled, so only 8 reaches the
    // caller's wrong-PIN code.
    switch (state) {
        case 0: DeleteWnd(CLoginMode::WID_PIN_INPUT); g_login.secondPasswordMode = 0; mode.RequestState(7); break;
        case 1: g_login.secondPasswordAid = aid; g_login.secondPasswordMode = 2; mode.RequestState(7); break;
        case 2: g_login.secondPasswordAid = aid; g_login.secondPasswordMode = 4; mode.RequestState(7); break;
        case 3: g_login.secondPasswordAid = aid; g_login.secondPasswordMode = 3; mode.RequestState(7); break;
        case 4: g_login.secondPasswordAid = aid; g_login.secondPasswordMode = 5; mode.RequestState(7); break;
        case 5:
        case 6:
            DeleteWnd(CLoginMode::WID_PIN_INPUT);
            mode.RequestState(7);
            Box(state == 5 ? 1896 : 1897);
            break;
        case 7: g_login.secondPasswordMode = 1; mode.RequestState(7); break;
        case 8: return false;
        case 9:
        case 10:
        case 11: ShowLoginBox(FormatTemp("%s(%d)", MsgStr(3201), static_cast<int>(state)), 0); break;
        default: break;
    }
    return true;
}
}  // namespace

void CLoginMode::RecvSecondPasswordState(std::span<const uint8_t> packet) {
    g_login.secondPasswordSeed = U32At(packet, 2);
    const int32_t state = U16At(packet, 10);
    if (state == 1) m_pinFailures = 0;
    if (SecondPasswordCommon(*this, state, U32At(packet, 6))) return;
    DeleteWnd(WID_PIN_INPUT);
    // This byte fills message 1892, the text RecvSecondPasswordStateOld fills with the tries left.
    // Zero, or a packet without the byte, leads to MSG_QUIT.
    const uint8_t failures = packet.size() > 12 ? packet[12] : 0;
    if (failures) {
        RequestState(7);
        ShowLoginBox(FormatMsg(MsgStr(1892), failures), 0);
    } else {
        Box(3454);
        SendMsg(MSG_QUIT);
    }
}

void CLoginMode::RecvSecondPasswordStateOld(std::span<const uint8_t> packet) {
    g_login.secondPasswordSeed = U32At(packet, 2);
    const int32_t state = U16At(packet, 10);
    if (state == 1) m_pinFailures = 0;
    if (SecondPasswordCommon(*this, state, U32At(packet, 6))) return;
    DeleteWnd(WID_PIN_INPUT);
    RequestState(7);
    // The client counts the failures itself: the first leaves 2, the second 1, and the third gives
    // 0 and quits. State 1 above sets the count back to zero.
    const int32_t left = 2 - m_pinFailures++;
    if (left > 0) {
        ShowLoginBox(FormatMsg(MsgStr(1892), left), 0);
    } else {
        Box(1907);
        SendMsg(MSG_QUIT);
    }
}

// Dispatches one packet by id. True means the id is known here, even when the packet was too short
// or its code unknown and it was dropped; false leaves it to the caller.
bool CLoginMode::HandleCharServerPacket(uint16_t id, std::span<const uint8_t> packet) {
    CTevConnection& connection = InstanceCTevConnection();
    const size_t length = PacketLength(packet);
    // A result code in the short answers; in packets with a length field this is that field's low
    // byte and goes unused.
    const uint8_t code = packet.size() > 2 ? packet[2] : 0;
    switch (id) {
        case 0x006B: {
            // The account time sits at bytes 4 to 19 and the records start at 27. The check also
            // keeps the unsigned subtraction below from wrapping around.
            if (length < 27) return true;
            TakeAccountTime(packet.subspan(4, 16));
            const size_t count = (length - 27) / kCharSize;
            m_charCount = static_cast<int32_t>(std::min<size_t>(count, kMaxCharacters));
            TakeCharacters(packet.subspan(27), m_charCount, 0);
            if ((length - 27) % kCharSize != 0)
                ShowLoginBox(FormatMsg("CHARACTER_INFO size error!! character num : %d  CHARACTER_INFO size : %d",
                                       int(count), int(kCharSize)),
                             0);
            ReplaceMapNames();
            g_login.charCount = m_charCount;
            return true;
        }
        case 0x028B: {
            if (length < 24) return true;
            TakeAccountTime(packet.subspan(4, 16));
            const size_t count = (length - 24) / kCharSize;
            m_charCount = static_cast<int32_t>(std::min<size_t>(count, kMaxCharacters));
            // Leftover bytes are skipped in front of the records here, not behind them: with 3 to
            // spare the first record starts at 27 instead of 24.
            TakeCharacters(packet.subspan(24 + (length - 24) % kCharSize), m_charCount, 0);
            ReplaceMapNames();
            g_login.charCount = m_charCount;
            RequestState(19);
            return true;
        }
        case 0x0448:
            RecvCharListPlain(packet);
            return true;
        case 0x082D: {
            if (packet.size() < 29) return true;
            g_login.normalSlots = packet[4];
            g_login.premiumSlots = packet[5];
            g_login.billingSlots = packet[6];
            g_login.producibleSlots = packet[7];
            g_login.validSlots = packet[8];
            // Empties the list before the pages arrive, since RecvCharListPage appends at
            // m_charsReceived; a leftover position would put new records behind old ones.
            std::memset(m_chars, 0, sizeof m_chars);
            m_charsReceived = 0;
            m_charCount = g_login.charCount = 0;
            TakeAccountTime(packet.subspan(9, 16));
            return true;
        }
        case 0x09A0: {
            const uint32_t pages = U32At(packet, 2);
            // One request per page; a page never holds fewer than one
            // character, so more pages than characters is nonsense.
            for (uint32_t i = 0; i < std::min<uint32_t>(pages, kMaxCharacters + 1); ++i) {
                // Built anew on each pass because SendLoginPacket wipes the bytes it has sent.
                LoginPacket request = BuildIdOnly(0x09A1);
                SendLoginPacket(request);
            }
            return true;
        }
        case 0x099D:
            RecvCharListPage(packet);
            return true;
        case 0x08E3: {
            if (packet.size() < 2 + kCharSize) return true;
            CHARACTER_INFO record;
            std::memcpy(&record, packet.data() + 2, kCharSize);
            CHARACTER_INFO* c = FindCharBySlot(record.slot);
            // The slot finds the entry and the id confirms it, so a record for a character other
            // than the one being renamed changes nothing.
            if (c && c->charId == m_renameCharId) {
                *c = record;
                ReplaceMapNames();
                RequestState(7);
            }
            return true;
        }
        case 0x006C: {
            connection.Disconnect();
            Box(code == 1 ? 208 : code == 111 ? 1865 : 9);
            ReturnToLogin();
            return true;
        }
        case 0x006D: {
            if (packet.size() < 2 + kCharSize) return true;
            // The new character becomes the current one even when the list is full; the list and
            // both counts grow only while there is room.
            std::memcpy(&CurrentCharacter(), packet.data() + 2, kCharSize);
            if (m_charCount < kMaxCharacters) {
                m_chars[m_charCount] = CurrentCharacter();
                ++m_charCount;
                ++g_login.charCount;
            }
            ReplaceMapNames();
            RequestState(7);
            return true;
        }
        case 0x006E: {
            const int32_t msg = code == 0 ? 10 : code == 1 ? 298 : code == 2 ? 1272 : code == 3 ? 1355
                              : code == 11 ? 1363 : code == 12 ? 2018 : 11;
            Box(msg);
            RequestState(7);
            return true;
        }
        case 0x006F: {
            const CClientData* data = InstanceCClientData();
            // No character id is read from this answer: the entry to remove is the one in the slot
            // selected in the client data.
            const int slot = data ? data->m_selectedSlot : -1;
            for (int i = 0; i < m_charCount; ++i) {
                if (m_chars[i].slot != slot) continue;
                // Closes the gap and clears the freed last entry: removing index 1 of 3 moves one
                // record from 2 to 1 and zeroes 2. For the last entry the move is zero bytes long.
                std::memmove(&m_chars[i], &m_chars[i + 1], (m_charCount - i - 1) * kCharSize);
                std::memset(&m_chars[m_charCount - 1], 0, kCharSize);
                --m_charCount;
                if (g_login.charCount > 0) --g_login.charCount;
                break;
            }
            RequestState(7);
            return true;
        }
        case 0x0070: {
            const int32_t msg = code == 0 ? (g_serviceType == 0 ? 303 : 301) : code == 1 ? 1356 : code == 2 ? 1928 : 12;
            Box(msg);
            RequestState(7);
            return true;
        }
        case 0x0828:
            RecvDeleteReserveResult(packet);
            return true;
        case 0x082A:
            RecvDeleteCharResult(packet);
            return true;
        case 0x082C: {
            const int32_t result = static_cast<int32_t>(U32At(packet, 6));
            if (result == 1) {
                if (CHARACTER_INFO* c = FindCharById(U32At(packet, 2))) c->deleteDate = 0;
                RequestState(7);
            } else {
                Box(result == 2 ? 1817 : 1816);
            }
            return true;
        }
        case 0x02CA: {
            static constexpr int32_t kMsgs[] = {1350, 1351, 1352, 1353, 1354, 1364};
            // Codes above 5 show no box; the state still changes, to 7 while the connection is
            // open and to 3 when it is closed.
            if (code <= 5) Box(kMsgs[code]);
            RequestState(connection.IsOpen() ? 7 : 3);
            return true;
        }
        case 0x08D5:
            if (U16At(packet, 4) == 1) Box(2017);
            return true;
        case 0x028E: {
            UIWindow* w = CharWindow();
            if (U16At(packet, 2) != 0) {
                if (ShowLoginBox(FormatMsg(MsgStr(1213), m_renameName), 2) == BOX_YES) {
                    // Six bytes: id 0x028F with its low byte first, then the character id copied
                    // over the four zeros.
                    LoginPacket request{0x8F, 0x02, 0, 0, 0, 0};
                    std::memcpy(request.data() + 2, &m_renameCharId, 4);
                    SendLoginPacket(request);
                } else if (w) {
                    w->SendMsg(nullptr, 6, 335);
                }
            } else if (ShowLoginBox(MsgStr(10), 0) == BOX_OK && w) {
                w->SendMsg(nullptr, 6, 335);
            }
            return true;
        }
        case 0x0290:
            RecvCharRenameResult(packet);
            return true;
        case 0x08FD:
            RecvCharRenameResult2(packet);
            return true;
        case 0x0AE9:
            RecvSecondPasswordState(packet);
            return true;
        case 0x08B9:
            RecvSecondPasswordStateOld(packet);
            return true;
        case 0x08BB: {
            g_login.secondPasswordSeed = U32At(packet, 4);
            const int32_t state = U16At(packet, 2);
            static constexpr int32_t kMsgs[] = {1889, 1898, 1896, 1897, 1893};
            // The upper bound guards the table index. An unknown state keeps the window open,
            // though the seed is already replaced.
            if (state < 0 || state > 4) return true;
            DeleteWnd(WID_PIN_MAKE);
            Box(kMsgs[state]);
            if (state) RequestState(7);
            return true;
        }
        case 0x08BD: {
            g_login.secondPasswordSeed = U32At(packet, 4);
            const int32_t state = U16At(packet, 2);
            if (state != 0 && state != 1) return true;
            DeleteWnd(WID_PIN_MAKE);
            Box(state == 0 ? 1890 : 1894);
            if (state) RequestState(7);
            return true;
        }
        case 0x08BF: {
            g_login.secondPasswordSeed = U32At(packet, 4);
            const int32_t state = U16At(packet, 2);
            static constexpr int32_t kMsgs[] = {1891, 1895, 1896, 1897};
            if (state < 0 || state > 3) return true;
            DeleteWnd(WID_PIN_INPUT);
            Box(kMsgs[state]);
            if (state) RequestState(7);
            return true;
        }
        case 0x08C4:
        case 0x08C6: {
            if (id == 0x08C4) g_login.secondPasswordSeed = U32At(packet, 4);
            const int32_t state = U16At(packet, 2);
            if (state != 0 && state != 1) return true;
            DeleteWnd(WID_PIN_INPUT);
            const bool check = id == 0x08C4;
            Box(state == 0 ? (check ? 1901 : 1903) : (check ? 1902 : 1904));
            if (state == 0) {
                // Button 402 of the character select window: enabled once the PIN checked out.
                if (UIWindow* w = CharWindow()) w->SendMsg(nullptr, check ? 46 : 47, 402);
                if (check) g_login.secondPasswordMode = 1;
            } else {
                RequestState(7);
            }
            return true;
        }
        case 0x020D: {
            // Entries are 24 bytes each and cut at kMaxCharacters, so g_login.blocked needs room
            // for that many. An incomplete last entry is ignored.
            const size_t count = length > 4 ? std::min<size_t>((length - 4) / 24, kMaxCharacters) : 0;
            g_login.blockedCount = static_cast<int32_t>(count);
            if (count) std::memcpy(g_login.blocked, packet.data() + 4, count * 24);
            return true;
        }
        case 0x0840: {
            if (length < 4 || (length - 4) % 20 != 0) {
                ShowLoginBox(FormatMsg("mismatch MapState size(size = %d)", 20), 0);
                RequestState(7);
                return true;
            }
            m_zones.clear();
            for (size_t i = 0; i < (length - 4) / 20; ++i) {
                const size_t at = 4 + i * 20;
                // An entry is a 32-bit number followed by the map name; just those with number 0
                // are offered.
                if (U32At(packet, at) != 0) continue;
                ZoneListEntry zone;
                // Keeps the position in the packet, not in m_zones: if entry 1 of 3 is skipped,
                // the two zones carry 0 and 2.
                zone.index = static_cast<int32_t>(i);
                std::memcpy(zone.mapName, packet.data() + at + 4, sizeof zone.mapName);
                // The copied name may fill its field without a terminator, so the last byte is
                // forced to zero.
                zone.mapName[sizeof zone.mapName - 1] = '\0';
                m_zones.push_back(zone);
            }
            if (!m_zones.empty()) {
                RequestState(30);
            } else {
                Box(1811);
                RequestState(7);
            }
            return true;
        }
        // These ids are consumed without effect; returning true keeps the caller from taking them
        // as unhandled.
        case 0x0851:
        case 0x08E4:
        case 0x09C2:
        case 0x0A4D:
            return true;
        case 0x09A2:
            g_login.pendingCodeRequest = static_cast<int32_t>(U32At(packet, 2));
            RequestState(24);
            return true;
        case 0x0986: {
            // Shutdown time, then the server's time; a shorter notice is dropped.
            if (packet.size() < 10) return true;
            const int32_t shutdownTime = static_cast<int32_t>(U32At(packet, 2));
            const int32_t serverTime = static_cast<int32_t>(U32At(packet, 6));
            ShowLoginBox(ShutdownTimeText(shutdownTime), 0);
            auto countdown = std::make_unique<CPartialShutDownSchedule>(serverTime, 3600, CSchedule::KIND_FIXED);
            countdown->SetTimes(shutdownTime, serverTime);
            // The countdown is handed to the scheduler; without one it is destroyed when the case
            // ends and the box is the only notice.
            if (CTimeScheduler* scheduler = InstanceCTimeScheduler()) scheduler->AddSchedule(std::move(countdown));
            return true;
        }
        case 0x0ADE: {
            const int32_t percent = static_cast<int32_t>(U32At(packet, 2));
            if (percent >= 1) g_login.overweightPercent = percent;
            return true;
        }
        case 0x0B18: {
            // Converted to signed 16 bits, so 0xFFF6 becomes -10 and is stored; values above 100
            // keep the earlier size.
            const int16_t extra = static_cast<int16_t>(U16At(packet, 2));
            if (extra <= 100) g_login.extraInventorySize = extra;
            return true;
        }
        default:
            return false;
    }
}
