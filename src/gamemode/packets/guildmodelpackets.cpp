// The older guild packets the dispatcher handles in place that fill the
// guild model: the guild's own data, the positions its members were given,
// members coming and going, and the guilds it is allied with or fights.
#include <span>
#include <string>

#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "gamemode/packets/guildfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/wordfilter.h"

namespace {

constexpr size_t kGuildNameField = 24;
constexpr size_t kPositionRecord = 12, kPositionListHead = 4;
// The guild's member tab, and its message to read the positions again.
constexpr int32_t kGuildMemberTab = 61, kGuildMemberTabPositions = 106;
// Game-mode messages: a member came or went (with its name), a member's mark forgotten.
constexpr int32_t kModeMemberOnlineMsg = 140, kModeForgetGuildMarkMsg = 171;

std::string GuildName(std::span<const uint8_t> packet, size_t offset) {
    std::string name = ChatPacketField(packet, offset, kGuildNameField);
    g_wordFilter.MaskText(name);
    return name;
}

// 0x0150: the guild's own data.
void RecvGuildData(CGameMode&, const GamePacketArgs& args) { ApplyGuildInfo(args.packet, GuildInfoLayout::kData); }

// 0x0156: the positions members were given.
void RecvGuildMemberPositions(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    const size_t length = ChatPacketLength(packet);
    const size_t count = length > kPositionListHead ? (length - kPositionListHead) / kPositionRecord : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> record = packet.subspan(kPositionListHead + i * kPositionRecord, kPositionRecord);
        const auto charId = static_cast<int32_t>(ChatPacketU32(record, 4));
        const auto positionId = static_cast<int32_t>(ChatPacketU32(record, 8));
        g_guildInfo.SetMemberPosition(static_cast<int32_t>(ChatPacketU32(record, 0)), charId, positionId);
        if (positionId == 0) g_guildInfo.SetMaster(charId);
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* tab = windows ? windows->GetWindow(kGuildMemberTab) : nullptr)
        tab->SendMsg(nullptr, kGuildMemberTabPositions);
    RefreshGuildWindows();
}

// 0x016D and 0x01F2: a member came or went; the newer packet also carries
// three of the member's values.
void RecvGuildMemberOnline(CGameMode& mode, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    const uint32_t accountId = ChatPacketU32(packet, 2);
    const uint32_t charId = ChatPacketU32(packet, 6);
    const auto online = static_cast<int32_t>(ChatPacketU32(packet, 10));
    if (ChatPacketU16(packet, 0) == 0x01F2)
        g_guildInfo.SetMemberStatus(static_cast<int32_t>(accountId), online, static_cast<int32_t>(charId),
                                    ChatPacketU16(packet, 14), ChatPacketU16(packet, 16), ChatPacketU16(packet, 18));
    else
        g_guildInfo.SetMemberOnline(static_cast<int32_t>(accountId), online);
    // Only a name the dictionary holds is told (it would otherwise give its placeholder).
    CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    if (names && names->HasName(charId)) {
        const std::string name = GetPlayerName(charId);
        mode.SendMsg(kModeMemberOnlineMsg, reinterpret_cast<intptr_t>(name.c_str()), online);
    }
    if (online == 0) mode.SendMsg(kModeForgetGuildMarkMsg, accountId);
}

// 0x0184: an alliance or hostility ended.
void RecvGuildRelationEnded(CGameMode&, const GamePacketArgs& args) {
    if (!g_guildInfo.PageRequested(CGuildInfo::kInfoPage)) return;
    g_guildInfo.RemoveRelation(static_cast<int32_t>(ChatPacketU32(args.packet, 2)),
                               static_cast<int32_t>(ChatPacketU32(args.packet, 6)));
}

// 0x0185: an alliance or hostility begun.
void RecvGuildRelationAdded(CGameMode&, const GamePacketArgs& args) {
    if (!g_guildInfo.PageRequested(CGuildInfo::kInfoPage)) return;
    g_guildInfo.AddRelation(GUILD_RELATION_RECORD{static_cast<int32_t>(ChatPacketU32(args.packet, 2)),
                                                  static_cast<int32_t>(ChatPacketU32(args.packet, 6)),
                                                  GuildName(args.packet, 10)});
    RefreshGuildWindows();
}

constexpr GameInlineRow kGuildModelInlineRows[] = {
    {0x0150, RecvGuildData},          {0x0156, RecvGuildMemberPositions}, {0x016D, RecvGuildMemberOnline},
    {0x01F2, RecvGuildMemberOnline},  {0x0184, RecvGuildRelationEnded},   {0x0185, RecvGuildRelationAdded},
};

}  // namespace

std::span<const GameInlineRow> GuildModelInlineRows() { return kGuildModelInlineRows; }
