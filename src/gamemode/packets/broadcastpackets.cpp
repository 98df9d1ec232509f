// Broadcasts and server notices: the announcements to everybody with their
// prefixes, coloured broadcasts, plain server lines, item-obtained notices,
// the tracked target, the chat of players out of view and two listings. They
// go to the chat window and to the two balloons at the top of the screen.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/packets/chatpacketfields.h"
#include "gamemode/packets/itempacketlines.h"
#include "ui/controls/tagmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/wordfilter.h"

namespace {

constexpr size_t kBroadcastTextBytes = 1023;
constexpr size_t kBroadcastPrefixBytes = 4;
constexpr int32_t kBroadcastKind = 22, kBroadcastPlainKind = 13;
constexpr uint32_t kBroadcastBlue = 0xFFFF00;
constexpr uint32_t kBroadcastYellow = 0xFFFF;
// "블루", the blue prefix of the Korean service.
constexpr const char* kBroadcastBlueKorean = "\xba\xed\xb7\xe7";
// "micc": a name of 24 bytes, a colour of 6, then the text; a text longer
// than a chat line is dropped.
constexpr size_t kBroadcastMiccName = 24, kBroadcastMiccColour = 28, kBroadcastMiccText = 34;
constexpr size_t kBroadcastMiccLimit = 361;
constexpr size_t kBroadcastToolText = 10;
constexpr size_t kBroadcastColourDigits = 6;
// Coloured broadcasts: their font height is kept to what a balloon can draw.
constexpr int32_t kBroadcastMaxFont = 64;
constexpr uint32_t kItemNoticeColour = 0x62B0FF;
constexpr uint32_t kActorChat2Colour = 0x9B00FF;
constexpr size_t kActorChat2Limit = 256;
constexpr size_t kTrackedNameBytes = 51;
constexpr uint32_t kStatYellow = 0xFFFF, kStatGreen = 0xFF37;
// Server lines are at most as long as a packet holds.
constexpr size_t kServerTextBytes = 0xFFFF;

// The colour of six hexadecimal digits (red, green, blue) in chat order.
uint32_t BroadcastColour(const std::string& text, size_t at) {
    const std::string digits = at < text.size() ? text.substr(at, kBroadcastColourDigits) : std::string();
    const auto rgb = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

std::string TextFrom(const std::string& text, size_t at) { return at < text.size() ? text.substr(at) : std::string(); }

// "name#tag:words" becomes "name:words"; false when the text has no such tag.
bool CutBroadcastTag(std::string& text) {
    const size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0) return false;
    const size_t colon = text.find(':');
    std::string cut = text.substr(0, hash);
    if (colon != std::string::npos && colon > 0) cut += text.substr(colon);
    text = cut;
    return true;
}

// A line as the balloons show it: chat tags and the navigation link converted.
std::string BalloonText(const std::string& line) {
    return CTagMgr::ReplaceNaviLink(UINewChatWnd::ConvertChatTagsIfOpen(line));
}

std::string ItemFullName(uint32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(static_cast<int32_t>(itemId));
    item.isIdentified = 1;
    return itempackets::FullName(item);
}

void ShowServerLine(const std::string& text, uint32_t colour, int32_t kind) {
    ShowChatWindow();
    PrintChatLine(text, colour, kind);
    PrintChatLineAlt(text, colour, kind);
}

}  // namespace

// 0x009A: an announcement to everybody, shaped by its first four letters.
void CGameMode::RecvBroadcast(std::span<const uint8_t> packet) {
    std::string text = ChatPacketTail(packet, 4, kBroadcastTextBytes);
    std::string prefix = text.substr(0, kBroadcastPrefixBytes);
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string shown, partner;
    uint32_t colour = kBroadcastYellow;
    int32_t kind = kBroadcastKind;
    bool toNotice = false, secondList = true;
    if (prefix == "tool") {
        colour = BroadcastColour(text, kBroadcastPrefixBytes);
        shown = TextFrom(text, kBroadcastToolText);
    } else if (prefix == "blue" || prefix == kBroadcastBlueKorean) {
        colour = kBroadcastBlue;
        shown = TextFrom(text, kBroadcastPrefixBytes);
    } else if (prefix == "micc") {
        partner = text.substr(std::min(text.size(), kBroadcastPrefixBytes), kBroadcastMiccName);
        partner = partner.substr(0, partner.find('\0'));
        colour = BroadcastColour(text, kBroadcastMiccColour);
        shown = TextFrom(text, kBroadcastMiccText);
        if (shown.size() > kBroadcastMiccLimit) return;
        g_wordFilter.MaskText(shown);
        kind = 0;
        toNotice = true;
    } else if (prefix == "ssss") {
        shown = TextFrom(text, kBroadcastPrefixBytes);
        kind = kBroadcastPlainKind;
        toNotice = true;
        secondList = false;
    } else {
        shown = text;
        toNotice = CutBroadcastTag(shown);
    }
    ShowChatWindow();
    PrintChatLine(shown, colour, kind, partner.empty() ? nullptr : partner.c_str());
    if (secondList) PrintChatLineAlt(shown, colour, kind, partner.empty() ? nullptr : partner.c_str());
    if (toNotice) ShowNoticeBalloon(BalloonText(shown), colour, true);
    else ShowAnnouncementBalloon(BalloonText(shown), colour);
}

// 0x01C3: a broadcast in the sender's colour and font height.
void CGameMode::RecvBroadcastColored(std::span<const uint8_t> packet) {
    if (ChatPacketLength(packet) < 16) return;
    const uint32_t colour = static_cast<uint32_t>(ChatPacketU8(packet, 4)) << 16 |
                            static_cast<uint32_t>(ChatPacketU8(packet, 5)) << 8 | ChatPacketU8(packet, 6);
    // The sender's height as it stands, 0 (the font's default) included; only
    // the top is bounded, so that a sender cannot ask for a balloon of any size.
    const int32_t fontHeight = std::min<int32_t>(ChatPacketU16(packet, 10), kBroadcastMaxFont);
    std::string text = ChatPacketTail(packet, 16, kServerTextBytes);
    g_wordFilter.MaskText(text);
    CutBroadcastTag(text);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* chat = windows ? dynamic_cast<UINewChatWnd*>(windows->GetWindow(UINewChatWnd::kWindowId)) : nullptr;
    const std::string navi = CTagMgr::ReplaceNaviLink(text);
    ShowNoticeBalloon(chat ? chat->ConvertChatTags(navi) : navi, colour, false, fontHeight);
    ShowServerLine(text, colour, kBroadcastKind);
}

// 0x081F: one line in the server's colour and kind.
void CGameMode::RecvTextLine(std::span<const uint8_t> packet) {
    const std::string text = ChatPacketTail(packet, 9, kServerTextBytes);
    if (!text.empty()) PrintChatLine(text, ChatPacketU32(packet, 5), ChatPacketU8(packet, 4));
}

// 0x07FD: a player obtained an item, from an item, a named source or a box.
void CGameMode::RecvItemObtainNotice(std::span<const uint8_t> packet) {
    const size_t length = ChatPacketLength(packet);
    if (length < 9) return;
    ByteReader reader(packet.first(length));
    reader.Seek(4);
    const uint8_t type = reader.U8();
    const uint32_t itemId = reader.U32();
    const std::string player = reader.FixedString(reader.U8());
    const uint8_t sourceLength = reader.U8();
    std::string source;
    if (type == 0) source = ItemFullName(reader.U32());
    else if (type == 1) source = reader.FixedString(sourceLength);
    // A packet cut short keeps what it holds; the missing fields stay empty.
    const std::string item = ItemFullName(itemId);
    const std::string text =
        type == 2 ? FormatMsg(MsgStr(1868), player, item) : FormatMsg(MsgStr(1628), player, source, item);
    PrintChatLine(text, kStatYellow, 0);
    ShowNoticeBalloon(text, kItemNoticeColour, false);
}

// 0x0293: where the tracked target is, or how long until it shows.
void CGameMode::RecvTrackedTargetInfo(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Seek(2);
    const uint8_t kind = reader.U8();
    const int32_t x = reader.I32();
    const int32_t y = reader.I32();
    const uint16_t hours = reader.U16();
    const uint16_t minutes = reader.U16();
    reader.Seek(19);
    const std::string name = reader.FixedString(kTrackedNameBytes);
    m_trackedTargetX = m_trackedTargetY = -1;
    std::string text;
    switch (kind) {
        case 0:
            ShowServerLine(MsgStr(1223), kChatWhite, 0);
            return;
        case 1:
            m_trackedTargetX = x;
            m_trackedTargetY = y;
            return;
        case 2:
            m_trackedTargetX = x;
            m_trackedTargetY = y;
            text = FormatMsg(MsgStr(1225), name);
            break;
        case 3:
            if (hours != 0) text = FormatMsg(MsgStr(1224), name, hours, minutes);
            else if (minutes == 1) text = FormatMsg(MsgStr(1261), name);
            else text = FormatMsg(MsgStr(1224), name, 0, minutes);
            break;
        default: return;
    }
    ShowServerLine(text, kChatWhite, 0);
}

// 0x02DC: a line of a player who need not be in view.
void CGameMode::RecvActorChat2(std::span<const uint8_t> packet) {
    const uint32_t accountId = ChatPacketU32(packet, 4);
    const CClientData* data = InstanceCClientData();
    if (data && data->IsIgnoredAid(static_cast<int32_t>(accountId))) return;
    std::string text;
    if (!ChatPacketText(packet, 32, kActorChat2Limit, text)) return;
    g_wordFilter.MaskText(text);
    if (m_hideTalk != 1 && m_hideTalk2 != 1) PrintChatLine(text, kActorChat2Colour, 1);
    if (CGameActor* actor = m_world ? m_world->GetGameActorByAID(accountId) : nullptr)
        actor->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()));
    if (m_chatAutoSave) WriteChatLog(text);
}

// 0x0210: three values in a message's words.
void CGameMode::RecvFormattedValues(std::span<const uint8_t> packet) {
    ShowChatWindow();
    PrintChatLine(FormatMsg(MsgStr(853), ChatPacketU32(packet, 10), ChatPacketU32(packet, 14), ChatPacketU32(packet, 18)),
                  kBroadcastBlue, 0);
}

// 0x0214: the player's stats and derived values as five lines.
void CGameMode::RecvStatInfo(std::span<const uint8_t> packet) {
    const auto byteAt = [&](size_t at) { return static_cast<int32_t>(ChatPacketU8(packet, at)); };
    const auto shortAt = [&](size_t at) { return static_cast<int32_t>(static_cast<int16_t>(ChatPacketU16(packet, at))); };
    PrintChatLine(FormatMsg("             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%d",
                            byteAt(2), byteAt(4), byteAt(6), byteAt(8), byteAt(10), byteAt(12)),
                  kStatYellow, 0);
    PrintChatLine(FormatMsg("standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%2d",
                            byteAt(3), byteAt(5), byteAt(7), byteAt(9), byteAt(11), byteAt(13)),
                  kStatGreen, 0);
    PrintChatLine(FormatMsg("    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d       ASPD=%3d",
                            shortAt(14), shortAt(16), shortAt(18), shortAt(20), shortAt(38)),
                  kStatYellow, 0);
    PrintChatLine(FormatMsg("itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    plusASPD=%3d",
                            shortAt(22), shortAt(24), shortAt(26), shortAt(28), shortAt(40)),
                  kStatGreen, 0);
    PrintChatLine(FormatMsg("hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d", shortAt(30),
                            shortAt(32), shortAt(34)),
                  kStatYellow, 0);
}
