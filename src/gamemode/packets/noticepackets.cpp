// The one-line notices the dispatcher shows in place: a ranking line, server
// lines in their colours, the result of a shop sale, the user count, an item
// or skill notice and the paid play time left.
#include <span>
#include <string>

#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/skillinfo.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"

namespace {

// Texts are cut to the client's 256-byte line buffers.
constexpr size_t kNoticeLineBytes = 255;
// Server lines are at most as long as a packet holds.
constexpr size_t kNoticeTextBytes = 0xFFFF;
constexpr uint32_t kNoticeRankColour = 0xFFFF00, kNoticeRoomColour = 0x222222;
constexpr uint32_t kNoticeVendColour = 0x0032FF, kNoticeSkillColour = 0xFFCDCD;
constexpr int32_t kNoticeKindPublic = 1, kNoticeKindSkill = 10;

// 0x07DD: a ranking line about a player.
void RecvRankingNotice(CGameMode& mode, const GamePacketArgs& args) {
    // The whole 24-byte field: unlike a whisper's sender, the name is not cut to 23.
    const std::string name = ChatPacketField(args.packet, 2, 24);
    const uint32_t job = ChatPacketU32(args.packet, 26);
    const uint32_t value = ChatPacketU32(args.packet, 30);
    const CClientData* data = InstanceCClientData();
    const char* sprite = data ? data->LookupJobSpriteName(static_cast<int32_t>(job), -1) : nullptr;
    const std::string text = FormatMsgCut(kNoticeLineBytes, MsgStr(1930), value, name, sprite ? sprite : "");
    if (InChatRoom()) PrintChatRoomLine(text, kNoticeRoomColour);
    else if (mode.m_hideTalk != 1 && mode.m_hideTalk2 != 1) PrintChatLine(text, kNoticeRankColour, kNoticeKindPublic);
    if (mode.m_chatAutoSave) mode.WriteChatLog(text);
}

// 0x0B55: a server line in yellow.
void RecvYellowLine(CGameMode&, const GamePacketArgs& args) {
    ShowChatLine(ChatPacketTail(args.packet, 4, kNoticeTextBytes), kChatYellow, 0);
}

// 0x0ADB: a server line in its own colour.
void RecvColouredLine(CGameMode&, const GamePacketArgs& args) {
    PrintChatLine(ChatPacketTail(args.packet, 8, kNoticeTextBytes), ChatPacketU32(args.packet, 4), 0);
}

// 0x00CD: whether the vending shop sale went through.
void RecvVendingResult(CGameMode&, const GamePacketArgs& args) {
    ShowChatLine(MsgStr(ChatPacketU8(args.packet, 2) != 0 ? 151 : 152), kNoticeVendColour, 0);
}

// 0x00C2: the number of players on the server, or for the third service
// a rough word for it unless the player is an administrator.
void RecvUserCount(CGameMode&, const GamePacketArgs& args) {
    const uint32_t count = ChatPacketU32(args.packet, 2);
    const CClientData* data = InstanceCClientData();
    std::string text;
    if (g_serviceType == 3 && !(data && IsAdminAid(static_cast<int32_t>(data->m_accountId)))) {
        const uint16_t shown = static_cast<uint16_t>(count);
        const int32_t message = shown <= 1000 ? 825 : shown <= 3000 ? 826 : shown <= 6000 ? 827 : shown <= 10000 ? 828 : 829;
        text = MsgStr(message);
    } else {
        text = FormatMsg(MsgStr(178), count);
    }
    ShowChatLine(text, kChatYellow, 0);
}

// 0x010A: the item the player got as a reward.
void RecvRewardItem(CGameMode&, const GamePacketArgs& args) {
    ITEM_RECORD item;
    item.SetItemId(static_cast<int32_t>(ChatPacketU32(args.packet, 2)));
    std::string name;
    item.MakeFullName(name);
    ShowChatLine(std::string(MsgStr(143)) + name, kChatCyan, kNoticeKindPublic);
}

// 0x010B and 0x010D: two fixed notices.
void RecvRewardExp(CGameMode&, const GamePacketArgs&) {
    ShowChatLine(FormatMsgCut(kNoticeLineBytes, "%s%s", MsgStr(145), MsgStr(146)), kChatCyan, 0);
}

void RecvRewardRefused(CGameMode&, const GamePacketArgs&) { ShowChatLine(MsgStr(147), kChatRed, 0); }

// 0x07E6: a message about a skill.
void RecvSkillMessage(CGameMode&, const GamePacketArgs& args) {
    const uint16_t skill = ChatPacketU16(args.packet, 2);
    const uint32_t message = ChatPacketU32(args.packet, 4);
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    const std::string skillName = lua ? GetSkillName(*lua, skill) : std::string();
    PrintChatLine(FormatMsg("[%s] %s", skillName, MsgStr(static_cast<int32_t>(message))), kNoticeSkillColour,
                  kNoticeKindSkill);
}

// The paid play time left, for the services that sell it: a chat line by
// the kind of time (0x01C1 and 0x01C2 carry the kind at 2, the seconds at 6).
void ShowPlayTimeLeft(std::span<const uint8_t> packet) {
    const uint32_t kind = ChatPacketU32(packet, 2);
    const int32_t seconds = static_cast<int32_t>(ChatPacketU32(packet, 6));
    std::string text;
    if (g_serviceType == 0) {
        const char* format = nullptr;
        switch (kind) {
            // "개인 정액제 시간이 %d분 %d초 남았습니다."
            case 100: format = "\xb0\xb3\xc0\xce \xc1\xa4\xbe\xd7\xc1\xa6 \xbd\xc3\xb0\xa3\xc0\xcc %d\xba\xd0 %d\xc3\xca \xb3\xb2\xbe\xd2\xbd\xc0\xb4\xcf\xb4\xd9."; break;
            // "개인 정량제 시간이 %d분 %d초 남았습니다."
            case 200: format = "\xb0\xb3\xc0\xce \xc1\xa4\xb7\xae\xc1\xa6 \xbd\xc3\xb0\xa3\xc0\xcc %d\xba\xd0 %d\xc3\xca \xb3\xb2\xbe\xd2\xbd\xc0\xb4\xcf\xb4\xd9."; break;
            // "PC방 정량제 시간이 %d분 %d초 남았습니다."
            case 300: format = "PC\xb9\xe6 \xc1\xa4\xb7\xae\xc1\xa6 \xbd\xc3\xb0\xa3\xc0\xcc %d\xba\xd0 %d\xc3\xca \xb3\xb2\xbe\xd2\xbd\xc0\xb4\xcf\xb4\xd9."; break;
            default: return;
        }
        text = FormatMsg(format, static_cast<uint32_t>(seconds) / 60, static_cast<uint32_t>(seconds) % 60);
    } else if (g_serviceType == 6) {
        text = FormatMsg("Sisa waktu voucher kamu adalah %d menit.", seconds / 60);
    } else {
        return;
    }
    PrintChatLine(text, kChatWhite, 0);
}

// 0x01C2: the time left, in place.
void RecvPlayTimeLeft(CGameMode&, const GamePacketArgs& args) { ShowPlayTimeLeft(args.packet); }

constexpr GameInlineRow kNoticeInlineRows[] = {
    {0x07DD, RecvRankingNotice}, {0x0B55, RecvYellowLine},    {0x0ADB, RecvColouredLine},
    {0x00CD, RecvVendingResult}, {0x00C2, RecvUserCount},     {0x010A, RecvRewardItem},
    {0x010B, RecvRewardExp},     {0x010D, RecvRewardRefused}, {0x07E6, RecvSkillMessage},
    {0x01C2, RecvPlayTimeLeft},
};

}  // namespace

std::span<const GameInlineRow> NoticeInlineRows() { return kNoticeInlineRows; }

// 0x01C1: the billing server's word on the time left; its last four bytes
// are not read.
void CGameMode::RecvBillingInfo(std::span<const uint8_t> packet) { ShowPlayTimeLeft(packet); }
