// Server messages shown in the chat window: message texts by number (plain,
// coloured, formatted with the packet's texts), result and failure codes,
// gains of the account, the hunting list, the party's options, the cash shop
// and pet results, and the few values the server sets on its own word (the
// bought inventory room, the overweight threshold, the clan's member counts).
#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/loginshared.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/claninfomgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "clientdata/itemrecord.h"
#include "clientdata/priceditementry.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiparashopwnds.h"

namespace {

constexpr uint32_t kServerMsgLightYellow = 0x64FFFF, kServerMsgPale = 0xFFFF64, kServerMsgCode = 0x9B9BFF;
constexpr uint32_t kServerMsgGain = 0x00FFFF, kServerMsgGainPicked = 0xBE58BE;
constexpr uint32_t kServerMsgHuntRule = 0x9BCD9B, kServerMsgHuntText = 0xCDFFCD;
constexpr int32_t kServerMsgKindCode = 7, kServerMsgKindParty = 11, kServerMsgKindGain = 17;
constexpr int32_t kServerMsgKindSpecial = 21, kServerMsgSpecialText = 2962;
// A formatted message fills a 260-byte buffer with its terminator.
constexpr size_t kServerMsgFormattedBytes = 259;
constexpr size_t kServerMsgMostTexts = 3;
constexpr size_t kServerMsgHuntingBytes = 5000;
constexpr int32_t kServerMsgPartySettingWnd = 53, kServerMsgPartyMakeWnd = 207, kServerMsgCashShopWnd = 318, kServerMsgItemWnd = 8;
constexpr int32_t kServerMsgEquipWnd = 10;
constexpr int32_t kServerMsgRefreshMsg = 60, kServerMsgCashShopMsg = 122, kServerMsgItemRefreshMsg = 23;
constexpr int32_t kServerMsgMostExtraSlots = 100;
// The balloon notices: three values (their text for the Brazilian service),
// and what a skill found out about a target, with its effects and sound
// ("effect\T_piring.wav" in the data's own letters).
constexpr int32_t kServerMsgValues = 1271, kServerMsgValuesBrazil = 1125;
constexpr uint32_t kServerMsgBalloonBlue = 0x62B0FF, kServerMsgNoticeColour = 0xFFC8C8;
constexpr int32_t kServerMsgNoticeFontHeight = 14;
constexpr int32_t kServerMsgNoticeEffect = 543, kServerMsgValueEffect = 432;
// The rate information: a header of 16 bytes, records of 13, and the line
// format of four rates and the server's name.
constexpr size_t kServerMsgRateHeader = 16, kServerMsgRateRecord = 13, kServerMsgRateRuleWidth = 66;
constexpr int32_t kServerMsgRateLine = 3032;
// A bought item of a paid purchase, and the mode's message closing the shop.
constexpr size_t kServerMsgParaRecord = 10;
constexpr int32_t kServerMsgParaClosedMsg = 292;
constexpr int32_t kServerMsgParaResultWnd = 256;
constexpr const char* kServerMsgNoticeWave = "effect\\T_\xc7\xc7\xb8\xb5.wav";

UIWindow* ServerMsgWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetWindow(id) : nullptr;
}

// The "%s" conversions of a message text. A byte of 0x80 or above starts a
// double-byte character whose trail byte is never read as a '%'.
size_t TextConversionCount(const std::string& format) {
    size_t count = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const auto c = static_cast<unsigned char>(format[i]);
        if (c >= 0x80) {
            ++i;
        } else if (c == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            ++count;
            ++i;
        }
    }
    return count;
}

// The zero-terminated text at `at`, ending at the packet's end when no zero
// comes; `at` moves past it (never past the packet).
std::string ServerMsgNextText(std::span<const uint8_t> packet, size_t& at) {
    std::string text;
    while (at < packet.size() && packet[at] != 0) text.push_back(static_cast<char>(packet[at++]));
    if (at < packet.size()) ++at;
    return text;
}

// 0x02C2: a message text with up to three of the packet's texts.
void RecvFormattedMsg(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 6) return;
    const std::string format = MsgStr(ChatPacketU16(args.packet, 4));
    const size_t wanted = TextConversionCount(format);
    if (wanted > kServerMsgMostTexts) return;
    std::vector<std::string> texts;
    size_t at = 6;
    for (size_t i = 0; i < wanted; ++i) texts.push_back(ServerMsgNextText(args.packet, at));
    std::vector<MsgArg> list(texts.begin(), texts.end());
    PrintChatLine(FormatMsgArgs(format, list, kServerMsgFormattedBytes), kChatWhite, 0);
}

// 0x0291 and 0x09CD: a message by number, in the chat and the notice line;
// the warnings among them are always red.
void ShowMessageByNumber(int32_t number, uint32_t colour) {
    for (int32_t red : {1221, 1222, 1879, 1880, 2182})
        if (number == red) colour = kChatRed;
    const std::string text = MsgStr(number);
    ShowChatLine(text, colour, 0);
    PrintChatLineAlt(text, colour, 0);
}

void RecvMsg(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 4) return;
    ShowMessageByNumber(ChatPacketU16(args.packet, 2), kChatWhite);
}

void RecvColorMsg(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 8) return;
    ShowMessageByNumber(ChatPacketU16(args.packet, 2), ChatPacketU32(args.packet, 4));
}

// 0x0215: a code of the server's checks.
void RecvCodeMsg(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 6) return;
    const uint32_t code = ChatPacketU32(args.packet, 2);
    int32_t message = 0;
    if (code >= 21 && code <= 25) message = 889 + static_cast<int32_t>(code - 21);
    else if (code >= 28 && code <= 32) message = 894 + static_cast<int32_t>(code - 28);
    else if (code == 40) message = 915;
    else return;
    PrintChatLine(MsgStr(message), kServerMsgCode, kServerMsgKindCode);
}

// 0x013B: why an action failed; the last code depends on the job.
void RecvActionFailMsg(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 4) return;
    const auto code = static_cast<int16_t>(ChatPacketU16(args.packet, 2));
    switch (code) {
        case 0: ShowChatLine(MsgStr(242), kChatRed, 0); return;
        case 1: ShowChatLine(MsgStr(243), kServerMsgPale, 0); return;
        case 2: ShowChatLine(MsgStr(244), kServerMsgPale, 0); return;
        case 3: break;
        default: return;
    }
    const CClientData* data = InstanceCClientData();
    const int32_t job = data ? data->GetPlayerJobWithMount() : 0;
    int32_t message = 245;
    for (int32_t other : {12, 4013, 4035, 4059, 4065, 4101})
        if (job == other) message = 1040;
    if (job == 24) message = 1175;
    if (job == 25 || job == 4222) return;
    PrintChatLine(MsgStr(message), kServerMsgPale, 0);
}

// 0x0205: a message naming the player and another character.
void RecvNameMsg(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 26) return;
    const CClientData* data = InstanceCClientData();
    const char* own = data ? data->GetCharName() : "";
    ShowChatLine(FormatMsg(MsgStr(836), own, ChatPacketName(args.packet, 2)), kChatCyan, 0);
}

// 0x027A: the hunting list between two rules.
void RecvHuntingList(CGameMode&, const GamePacketArgs& args) {
    PrintChatLine("=========== HUNTING LIST =============", kServerMsgHuntRule, 0);
    PrintChatLine(ChatPacketTail(args.packet, 4, kServerMsgHuntingBytes), kServerMsgHuntText, 0);
    PrintChatLine("========================================", kServerMsgHuntRule, 0);
}

// 0x027B: three values in the notice balloon (and, for the Korean service,
// in the chat).
void RecvBalloonValues(CGameMode& mode, const GamePacketArgs& args) {
    if (args.packet.size() < 14) return;
    const std::string text =
        g_serviceType == kServiceBrazil
            ? std::string(MsgStr(kServerMsgValuesBrazil))
            : FormatMsg(MsgStr(kServerMsgValues), ChatPacketU32(args.packet, 2), ChatPacketU32(args.packet, 6),
                        ChatPacketU32(args.packet, 10));
    if (text.empty()) return;
    mode.ShowNoticeBalloon(text, kServerMsgBalloonBlue, false);
    if (g_serviceType == kServiceKorea) PrintChatLine(text, kServerMsgBalloonBlue, 0);
}

// 0x020E: what the player's skill found out about a target (a feeling, a
// hatred, a sense, the target's HP), with its effect and sound.
void RecvBalloonNotice(CGameMode& mode, const GamePacketArgs& args) {
    if (args.packet.size() < 32) return;
    std::string name = ChatPacketField(args.packet, 2, 24);
    const uint32_t value = ChatPacketU32(args.packet, 26);
    const uint8_t subKind = ChatPacketU8(args.packet, 30), kind = ChatPacketU8(args.packet, 31);
    const CClientData* data = InstanceCClientData();
    const std::string own = data ? data->GetCharName() : "";
    std::string text;
    int32_t effect = 0;
    bool ring = false;
    switch (kind) {
        case 0: case 1: case 10: case 11: {
            if (subKind > 2) return;
            if ((kind == 10 || kind == 11) && name.empty() && data)
                if (const char* job = data->LookupJobSpriteName(static_cast<int32_t>(value), -1)) name = job;
            const int32_t first = kind == 0 ? 837 : kind == 1 ? 840 : kind == 10 ? 843 : 846;
            text = FormatMsg(MsgStr(first + subKind), own, name);
            ring = kind == 1 || kind == 11;
            effect = ring ? kServerMsgNoticeEffect : 0;
            break;
        }
        case 20: text = FormatMsg(MsgStr(927), name, static_cast<int32_t>(subKind)), effect = kServerMsgNoticeEffect; break;
        case 21: text = FormatMsg(MsgStr(1190), name), effect = kServerMsgNoticeEffect; break;
        case 22: {
            ITEM_RECORD item;
            item.SetItemId(static_cast<int32_t>(value));
            text = FormatMsg(MsgStr(1265), item.GetItemName()), effect = kServerMsgNoticeEffect;
            break;
        }
        case 30: text = FormatMsg(MsgStr(1033), value), effect = kServerMsgValueEffect; break;
        case 40: text = FormatMsg("Target HP : %d", static_cast<int32_t>(value)); break;
        default: return;
    }
    CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr;
    if (effect != 0 && player) player->LaunchEffect(effect, C3dVector{}, 0.0f);
    if (ring)
        if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(kServerMsgNoticeWave, 0.0f, -250.0f, 0.0f, 250, 40, 1.0f);
    mode.ShowNoticeBalloon(text, kServerMsgNoticeColour, false, kServerMsgNoticeFontHeight);
}

// 0x08CB and 0x097B: the three rates of the world and their parts from
// each source, in the notice balloon and the chat. Rates are thousandths.
void RecvRateInfo(CGameMode& mode, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    // Whatever the packet holds, the skill list's current tab counts as seen.
    if (CClientData* data = InstanceCClientData()) data->m_skillListWndValue2 = data->m_skillListWndValue1;
    if (packet.size() < kServerMsgRateHeader) return;
    const size_t count = (packet.size() - kServerMsgRateHeader) / kServerMsgRateRecord;
    if (count == 0) return;
    // Parts of rates A, B and C by source kind; kind 1 and unknown kinds are skipped.
    int32_t parts[4][3] = {};
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kServerMsgRateHeader + i * kServerMsgRateRecord;
        const uint8_t kind = ChatPacketU8(packet, at);
        if (kind != 0 && kind != 2 && kind != 3) continue;
        for (size_t r = 0; r < 3; ++r) parts[kind][r] = static_cast<int32_t>(ChatPacketU32(packet, at + 1 + 4 * r));
    }
    const CClientData* data = InstanceCClientData();
    const std::string server = data ? data->m_serverName : "";
    auto rate = [](int32_t value) { return static_cast<double>(value) * 0.001; };
    // Lines of rates A, C and B, in this order.
    const int32_t titles[3] = {1933, 1934, 1935};
    const size_t rates[3] = {0, 2, 1};
    std::vector<std::string> lines;
    for (size_t line = 0; line < 3; ++line) {
        const size_t r = rates[line];
        const int32_t total = static_cast<int32_t>(ChatPacketU32(packet, 4 + 4 * r));
        lines.push_back(std::string(MsgStr(titles[line])) +
                        FormatMsg(MsgStr(kServerMsgRateLine), rate(total), rate(parts[0][r]), rate(parts[3][r]), server,
                                  rate(parts[2][r])));
    }
    mode.ShowQuestHuntBalloon(lines);
    const std::string rule(kServerMsgRateRuleWidth, '=');
    PrintChatLine(rule, kServerMsgBalloonBlue, 0);
    for (const std::string& line : lines) PrintChatLine(line, kServerMsgBalloonBlue, 0);
    PrintChatLine(rule, kServerMsgBalloonBlue, 0);
}

// 0x0B4E: the outcome of a paid purchase. Without bought items the shop's
// closing goes to the server (mode message 292); the items bought are the
// result window's (256), which asks for nothing.
void RecvParaResult(CGameMode& mode, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    if (packet.size() < 6) return;
    const auto result = static_cast<int16_t>(ChatPacketU16(packet, 4));
    int32_t text = 0;
    switch (result) {
        case 0: text = 54; break;
        case 1: text = 55; break;
        case 2: text = 56; break;
        case 3: text = 221; break;
        case 9: text = 1940; break;
        case -1: text = 3043; break;
        default: break;
    }
    if (text != 0) {
        ShowChatWindow();
        PrintChatLine(MsgStr(text), result == 0 ? kChatCyan : kChatRed, 0);
    }
    const size_t bought = (packet.size() - 6) / kServerMsgParaRecord;
    if (bought == 0) {
        mode.SendMsg(kServerMsgParaClosedMsg);
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* window = windows ? windows->MakeWindow(kServerMsgParaResultWnd) : nullptr;
    if (!window) return;
    auto* shown = dynamic_cast<UIParaResultWnd*>(window);
    for (size_t i = 0; shown && i < bought; ++i) {
        const size_t at = 6 + i * kServerMsgParaRecord;
        PRICED_ITEM_ENTRY entry;
        entry.price = entry.secondPrice = static_cast<int32_t>(ChatPacketU32(packet, at + 6));
        entry.isIdentified = 1;
        std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%u", ChatPacketU32(packet, at));
        shown->AddPricedItem(entry, static_cast<int16_t>(ChatPacketU16(packet, at + 4)));
    }
    window->SendMsg(nullptr, UIParaResultWnd::MSG_HEIGHT, UIParaResultWnd::HeightFor(static_cast<int32_t>(bought)));
    window->SendMsg(nullptr, UIParaResultWnd::MSG_TOTAL);
}

// 0x07F6 and 0x0ACC: what the player's account gained or lost.
void ShowGain(uint32_t account, int64_t amount, uint16_t kind, uint16_t colourSelector, int32_t firstKindMsg,
              int32_t secondKindMsg) {
    const CClientData* data = InstanceCClientData();
    if (!data || account != data->m_accountId || amount == 0) return;
    std::string text;
    if (kind == 1) text = FormatMsg(MsgStr(firstKindMsg), amount);
    else if (kind == 2) text = FormatMsg(MsgStr(secondKindMsg), amount);
    text += MsgStr(amount < 0 ? 1616 : 1615);
    PrintChatLine(text, colourSelector == 1 ? kServerMsgGainPicked : kServerMsgGain, kServerMsgKindGain);
}

void RecvGainMsg(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 14) return;
    ShowGain(ChatPacketU32(args.packet, 2), static_cast<int32_t>(ChatPacketU32(args.packet, 6)),
             ChatPacketU16(args.packet, 10), ChatPacketU16(args.packet, 12), 1613, 1614);
}

void RecvGainMsg64(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 18) return;
    const uint64_t amount = static_cast<uint64_t>(ChatPacketU32(args.packet, 6)) |
                            static_cast<uint64_t>(ChatPacketU32(args.packet, 10)) << 32;
    ShowGain(ChatPacketU32(args.packet, 2), static_cast<int64_t>(amount), ChatPacketU16(args.packet, 14),
             ChatPacketU16(args.packet, 16), 3220, 3227);
}

// 0x0849: the cash shop's answer; a purchase done shows nothing.
void RecvCashShopResult(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 16) return;
    const auto result = static_cast<int16_t>(ChatPacketU16(args.packet, 6));
    if (result == 0 || result == 8)
        if (UIWindow* shop = ServerMsgWindow(kServerMsgCashShopWnd))
            shop->SendMsg(nullptr, kServerMsgCashShopMsg, ChatPacketU32(args.packet, 8), ChatPacketU32(args.packet, 12));
    if (result == 0) return;
    int32_t message = 57;
    switch (result) {
        case 8: message = 1814; break;
        case 9: message = 1944; break;
        case 10: message = 1945; break;
        case 11: message = 1946; break;
        case 12: message = 1947; break;
        default: break;
    }
    ShowChatLine(MsgStr(message), kChatRed, 0);
}

// 0x09FC: a pet command's result; 6 puts the pet away.
void RecvPetResult(CGameMode&, const GamePacketArgs& args) {
    const int64_t result = args[0].value;
    if (result >= 0 && result <= 5) {
        PrintChatLine(MsgStr(2571 + static_cast<int32_t>(result)), kChatRed, 0);
    } else if (result == 6) {
        if (CClientData* data = InstanceCClientData()) data->ClearActivePet();
    }
}

// 0x07D8: the party's experience and item options, each told in a line.
void RecvPartyOptions(CGameMode& mode, const GamePacketArgs& args) {
    if (args.packet.size() < 8) return;
    const auto experience = static_cast<int32_t>(ChatPacketU32(args.packet, 2));
    const uint8_t item1 = args.packet[6], item2 = args.packet[7];
    mode.m_partyOption = experience;
    if (CClientData* data = InstanceCClientData()) {
        data->m_partyItemOption1 = item1;
        data->m_partyItemOption2 = item2;
    }
    // The settings or, before the party is made, the making form.
    UIWindow* settings = ServerMsgWindow(kServerMsgPartySettingWnd);
    if (!settings) settings = ServerMsgWindow(kServerMsgPartyMakeWnd);
    if (settings) settings->SendMsg(nullptr, kServerMsgRefreshMsg);
    ShowChatWindow();
    auto line = [](int32_t subject, int32_t value) {
        return FormatMsg("%s - %s : %s", MsgStr(291), MsgStr(subject), MsgStr(value));
    };
    std::string lines[3];
    if (experience == 0 || experience == 1) lines[0] = line(292, experience == 0 ? 287 : 288);
    else if (experience == 2) lines[0] = FormatMsg("%s - %s : %s(%s)", MsgStr(291), MsgStr(292), MsgStr(287), MsgStr(1535));
    if (item1 <= 1) lines[1] = line(293, item1 == 0 ? 287 : 290);
    if (item2 <= 1) lines[2] = line(738, item2 == 0 ? 287 : 288);
    for (const std::string& text : lines)
        if (!text.empty()) PrintChatLine(text, kChatYellow, kServerMsgKindParty);
}

// 0x02C9: an option switched on or off.
void RecvOptionMsg(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 3) return;
    PrintChatLine(MsgStr(args.packet[2] == 0 ? 1326 : 1325), kServerMsgLightYellow, 0);
}

// The equipment-open option as the server now holds it, told by the
// message; the equipment window's box shows it.
void SetEquipOpenOption(int32_t value, int32_t message) {
    if (CClientData* data = InstanceCClientData()) data->m_userOptions[0] = value;
    PrintChatLine(MsgStr(message), kServerMsgLightYellow, 0);
    if (UIWindow* equipment = ServerMsgWindow(kServerMsgEquipWnd)) equipment->SendMsg(nullptr, kServerMsgRefreshMsg);
}

void SetEquipOpenOption(int32_t value) { SetEquipOpenOption(value, value == 0 ? 1358 : 1359); }

// 0x02D9: one user option by its kind.
void RecvUserOption(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 10) return;
    const uint32_t kind = ChatPacketU32(args.packet, 2);
    const auto value = static_cast<int32_t>(ChatPacketU32(args.packet, 6));
    CClientData* data = InstanceCClientData();
    switch (kind) {
        case 0: SetEquipOpenOption(value); return;
        case 1:
            if (data) data->m_userOptions[1] = value;
            PrintChatLine(MsgStr(value == 1 ? 2979 : 2978), kServerMsgLightYellow, 0);
            return;
        case 2:
        case 3: {
            // Kinds 2 and 3 are the pet's and the homunculus' auto-feeding,
            // the switches their windows' check boxes show.
            const bool on = value > 0;
            if (data) (kind == 2 ? data->m_petAutoFeed : data->m_homunAutoFeed) = on ? 1 : 0;
            const int32_t message = kind == 2 ? (on ? 2579 : 2580) : (on ? 3282 : 3283);
            PrintChatLine(MsgStr(message), kServerMsgLightYellow, 0);
            return;
        }
        default: return;
    }
}

// 0x02DA: the equipment-open option alone.
void RecvEquipOpenOption(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 3) return;
    SetEquipOpenOption(args.packet[2]);
}

// 0x0A95, 0x0AA8, 0x0ADC: the options the server keeps, each told in a line
// whose message counts from the option's off text by its byte; the longer
// forms add the pet's and then the homunculus' auto-feeding.
void RecvUserOptions(CGameMode&, const GamePacketArgs& args) {
    if (args.count < 2) return;
    const auto first = static_cast<int32_t>(args[0].value);
    SetEquipOpenOption(first, 1358 + first);
    const auto second = static_cast<int32_t>(args[1].value);
    CClientData* data = InstanceCClientData();
    if (data) data->m_userOptions[1] = second;
    PrintChatLine(MsgStr(2978 + second), kServerMsgLightYellow, 0);
    if (!data) return;
    if (args.count >= 3) data->SetPetAutoFeed(static_cast<uint8_t>(args[2].value));
    if (args.count >= 4) data->SetHomunAutoFeed(static_cast<uint8_t>(args[3].value));
}

// 0x0A17: the result of making an NPC on the spot.
void RecvDynamicNpcResult(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 6) return;
    switch (ChatPacketU32(args.packet, 2)) {
        case 3: PrintChatLine(MsgStr(2631), kServerMsgLightYellow, 0); return;
        case 2: PrintChatLine("dynamic npc not found ", kServerMsgLightYellow, 0); return;
        case 1: PrintChatLine("dynamic npc create error found(unknown) ", kServerMsgLightYellow, 0); return;
        default: return;
    }
}

// 0x0B17: the answer to buying more inventory room.
void RecvInventoryExpansionResult(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 3) return;
    const uint8_t result = args.packet[2];
    if (result == 0) PrintChatLine(MsgStr(3566), kChatCyan, 0);
    else if (result <= 4) PrintChatLine(MsgStr(3561 + result), kChatRed, 0);
}

// 0x08CE: one fixed notice.
void RecvFixedNotice(CGameMode&, const GamePacketArgs&) { PrintChatLine(MsgStr(1950), kChatRed, 0); }

// 0x0B2E: a notice by code.
void RecvRedNotice(CGameMode&, const GamePacketArgs& args) {
    const int64_t code = args[0].value;
    if (code == 1) PrintChatLine(MsgStr(1090), kChatRed, 0);
    else if (code == 2) PrintChatLine(MsgStr(3633), kChatRed, 0);
}

// 0x0A6F: a message text with the packet's text, in the packet's colour.
void RecvFormattedColorMsg(CGameMode&, const GamePacketArgs& args) {
    const auto number = static_cast<int32_t>(args[0].value);
    size_t at = 0;
    const std::string value = ServerMsgNextText(args[2].bytes, at);
    const std::string text = FormatMsg(MsgStr(number), value);
    if (text.empty()) return;
    PrintChatLine(text, static_cast<uint32_t>(args[1].value),
                  number == kServerMsgSpecialText ? kServerMsgKindSpecial : 0);
}

// 0x0B18: the inventory room bought beyond the first 100 places (at most
// 100 more).
void RecvExtraInventorySlots(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 4) return;
    const auto slots = static_cast<int16_t>(ChatPacketU16(args.packet, 2));
    CClientData* data = InstanceCClientData();
    if (!data || slots > kServerMsgMostExtraSlots) return;
    data->m_extraInventorySlots = slots;
    if (UIWindow* items = ServerMsgWindow(kServerMsgItemWnd)) items->SendMsg(nullptr, kServerMsgItemRefreshMsg);
}

// 0x0ADE: the weight percentage from which the player is told of
// overweight; 0 or below keeps the one set.
void RecvOverweightPercent(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 6) return;
    const auto percent = static_cast<int32_t>(ChatPacketU32(args.packet, 2));
    if (percent > 0) g_login.overweightPercent = percent;
}

// 0x0988: the clan's members online and its second count.
void RecvClanMemberCounts(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < 6) return;
    CClanInfoMgr* clan = InstanceCClanInfoMgr();
    if (!clan) return;
    clan->m_memberCount1 = ChatPacketU16(args.packet, 2);
    clan->m_memberCount2 = ChatPacketU16(args.packet, 4);
}

constexpr GameHandlerRoutine kServerMessageHandlers[] = {
    {"RecvFormattedMsg", RecvFormattedMsg},
    {"RecvMsg", RecvMsg},
    {"RecvColorMsg", RecvColorMsg},
    {"RecvCodeMsg", RecvCodeMsg},
    {"RecvActionFailMsg", RecvActionFailMsg},
    {"RecvNameMsg", RecvNameMsg},
    {"RecvHuntingList", RecvHuntingList},
    {"RecvBalloonValues", RecvBalloonValues},
    {"RecvBalloonNotice", RecvBalloonNotice},
    {"RecvRateInfo", RecvRateInfo},
    {"RecvParaResult", RecvParaResult},
    {"RecvGainMsg", RecvGainMsg},
    {"RecvGainMsg64", RecvGainMsg64},
    {"RecvCashShopResult", RecvCashShopResult},
    {"RecvPetResult", RecvPetResult},
    {"RecvPartyOptions", RecvPartyOptions},
    {"RecvOptionMsg", RecvOptionMsg},
    {"RecvUserOption", RecvUserOption},
    {"RecvEquipOpenOption", RecvEquipOpenOption},
    {"RecvUserOptions", RecvUserOptions},
    {"RecvUserOptionsPet", RecvUserOptions},
    {"RecvUserOptionsHomun", RecvUserOptions},
    {"RecvDynamicNpcResult", RecvDynamicNpcResult},
    {"RecvInventoryExpansionResult", RecvInventoryExpansionResult},
    {"RecvFixedNotice", RecvFixedNotice},
    {"RecvRedNotice", RecvRedNotice},
    {"RecvFormattedColorMsg", RecvFormattedColorMsg},
    {"RecvExtraInventorySlots", RecvExtraInventorySlots},
    {"RecvClanMemberCounts", RecvClanMemberCounts},
    {"RecvOverweightPercent", RecvOverweightPercent},
};

}  // namespace

std::span<const GameHandlerRoutine> ServerMessageHandlerRoutines() { return kServerMessageHandlers; }
