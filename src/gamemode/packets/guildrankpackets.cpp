// The newer guild packets about the guild's ranks and standing: its
// positions and their names, the guilds it is allied with or fights, its
// notice, the agits it holds, and the guild and emblem of an actor in view.
#include <algorithm>
#include <span>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "gamemode/packets/guildfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/wordfilter.h"

namespace {

constexpr size_t kRankListHead = 4, kRankNameField = 24;
// The position page of the guild data: changes apply once it was asked for.
constexpr size_t kPositionPage = 2;
constexpr int32_t kGuildInfoTab = 60, kGuildInfoTabRefresh = 60;
constexpr uint32_t kNoticeColour = 0x80FFFF;
// The notice's fields end at their last byte.
constexpr size_t kNoticeSubjectChars = 59, kNoticeTextChars = 119;
constexpr size_t kAgitLine = 256;

size_t RankRecordCount(std::span<const uint8_t> packet, size_t size) {
    const size_t length = ChatPacketLength(packet);
    return length > kRankListHead ? (length - kRankListHead) / size : 0;
}

std::span<const uint8_t> RankRecord(std::span<const uint8_t> packet, size_t index, size_t size) {
    return packet.subspan(kRankListHead + index * size, size);
}

std::string RankMasked(std::string text) {
    g_wordFilter.MaskText(text);
    return text;
}

// The id, the rights (bits 0, 4 and 8 of the rights word), the rank and the
// rate that the position packets start their records with.
GUILD_POSITION_RECORD RankPosition(std::span<const uint8_t> record) {
    GUILD_POSITION_RECORD position;
    position.positionId = static_cast<int32_t>(ChatPacketU32(record, 0));
    position.SetRights(ChatPacketU32(record, 4));
    position.rank = static_cast<int32_t>(ChatPacketU32(record, 8));
    position.rate = static_cast<int32_t>(ChatPacketU32(record, 12));
    return position;
}

// 0x0160: the whole position list, named from the position names, by id.
void RecvGuildPositionInfo(CGameMode&, const GamePacketArgs& args) {
    g_guildInfo.positions.clear();
    const size_t count = RankRecordCount(args.packet, 16);
    for (size_t i = 0; i < count; ++i) {
        GUILD_POSITION_RECORD position = RankPosition(RankRecord(args.packet, i, 16));
        position.name = g_guildInfo.PositionName(position.positionId);
        g_guildInfo.positions.push_back(position);
    }
    std::stable_sort(g_guildInfo.positions.begin(), g_guildInfo.positions.end(),
                     [](const GUILD_POSITION_RECORD& a, const GUILD_POSITION_RECORD& b) {
                         return a.positionId < b.positionId;
                     });
    RefreshGuildWindows();
}

// 0x0166: the names of the positions.
void RecvGuildPositionNames(CGameMode&, const GamePacketArgs& args) {
    const size_t count = RankRecordCount(args.packet, 28);
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> record = RankRecord(args.packet, i, 28);
        g_guildInfo.positionNames[static_cast<int32_t>(ChatPacketU32(record, 0))] =
            RankMasked(ChatPacketField(record, 4, kRankNameField));
    }
    RefreshGuildWindows();
}

// 0x0174: positions changed (once the positions were asked for).
void RecvGuildPositionChange(CGameMode&, const GamePacketArgs& args) {
    if (!g_guildInfo.pageRequested[kPositionPage]) return;
    const size_t count = RankRecordCount(args.packet, 40);
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> record = RankRecord(args.packet, i, 40);
        GUILD_POSITION_RECORD position = RankPosition(record);
        position.name = RankMasked(ChatPacketField(record, 16, kRankNameField));
        g_guildInfo.positionNames[position.positionId] = position.name;
        g_guildInfo.UpdatePosition(position);
    }
    RefreshGuildWindows();
}

// 0x014C: the guilds allied with (relation 0) or fought.
void RecvGuildRelations(CGameMode&, const GamePacketArgs& args) {
    g_guildInfo.relations.clear();
    const size_t count = RankRecordCount(args.packet, 32);
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> record = RankRecord(args.packet, i, 32);
        g_guildInfo.relations.push_back(GUILD_RELATION_RECORD{static_cast<int32_t>(ChatPacketU32(record, 4)),
                                                       static_cast<int32_t>(ChatPacketU32(record, 0)),
                                                       RankMasked(ChatPacketField(record, 8, kRankNameField))});
    }
    RefreshGuildWindows();
}

// 0x016F: the guild's notice; while the notice switch is on it is also
// shown, and the masked texts are kept.
void RecvGuildNotice(CGameMode& mode, const GamePacketArgs& args) {
    g_guildInfo.noticeSubject = ChatPacketField(args.packet, 2, kNoticeSubjectChars);
    g_guildInfo.noticeText = ChatPacketField(args.packet, 62, kNoticeTextChars);
    if (!mode.m_friendNotice) return;
    for (std::string* text : {&g_guildInfo.noticeSubject, &g_guildInfo.noticeText}) {
        *text = RankMasked(*text);
        if (!text->empty()) PrintChatLine("[ " + *text + " ]", kNoticeColour);
    }
}

// 0x0B27: the agits the guild holds, one number a byte.
void RecvGuildAgitList(CGameMode&, const GamePacketArgs& args) {
    g_guildInfo.ClearIdList();
    const size_t length = ChatPacketLength(args.packet);
    for (size_t at = kRankListHead; at < length; ++at) g_guildInfo.AddId(ChatPacketU8(args.packet, at));
}

void TellGuildInfoTab() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* tab = windows ? windows->GetWindow(kGuildInfoTab) : nullptr)
        tab->SendMsg(nullptr, kGuildInfoTabRefresh);
}

// 0x0B2B: an agit changed hands.
void RecvGuildAgitChange(CGameMode&, const GamePacketArgs& args) {
    const auto agit = static_cast<int32_t>(args[0].value);
    const CClientData* data = InstanceCClientData();
    const bool lost = data && data->IsMyGuild(static_cast<int32_t>(args[1].value));
    const bool won = !lost && !(data && data->IsMyGuild(static_cast<int32_t>(args[2].value)));
    if (lost)
        g_guildInfo.RemoveId(agit);
    else if (won)
        g_guildInfo.AddId(agit);
    TellGuildInfoTab();
}

// 0x0B2D: a notice about an agit, in a box, while the guild's information
// tab is open.
void RecvGuildAgitNotice(CGameMode&, const GamePacketArgs& args) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !windows->GetWindow(kGuildInfoTab)) return;
    std::string name;
    const CClientData* data = InstanceCClientData();
    if (CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr)
        lua->Call("get_agit_name", "d>s", static_cast<int32_t>(args[0].value), &name);
    const std::string text = FormatMsgCut(kAgitLine - 1, MsgStr(3632), name, static_cast<int32_t>(args[2].value), 100,
                                          static_cast<int32_t>(args[1].value), 100);
    windows->ShowModalMessageBox(text, 0, 1, 1, 0, kGameBoxCaption, 250, 130, 0);
}

// 0x0B47: the guild of an actor in view, and that guild's emblem version.
void RecvActorGuildEmblem(CGameMode& mode, const GamePacketArgs& args) {
    const auto version = static_cast<int32_t>(args[0].value);
    const auto guildId = static_cast<int32_t>(args[2].value);
    if (CGameActor* actor = mode.m_world ? mode.m_world->GetGameActorByAID(static_cast<uint32_t>(args[1].value)) : nullptr)
        actor->SetGuildId(guildId);
    if (guildId != 0 && g_guildMgr) g_guildMgr->SetEmblemVersion(guildId, version);
}

constexpr GameHandlerRoutine kGuildRankHandlers[] = {
    {"RecvGuildPositionInfo", RecvGuildPositionInfo},
    {"RecvGuildPositionNames", RecvGuildPositionNames},
    {"RecvGuildPositionChange", RecvGuildPositionChange},
    {"RecvGuildRelations", RecvGuildRelations},
    {"RecvGuildNotice", RecvGuildNotice},
    {"RecvGuildAgitList", RecvGuildAgitList},
    {"RecvGuildAgitChange", RecvGuildAgitChange},
    {"RecvGuildAgitNotice", RecvGuildAgitNotice},
    {"RecvActorGuildEmblem", RecvActorGuildEmblem},
};

}  // namespace

std::span<const GameHandlerRoutine> GuildRankHandlerRoutines() { return kGuildRankHandlers; }
