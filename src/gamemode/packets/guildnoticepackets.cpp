// The older guild packets the dispatcher handles in place: the result lines
// of guild requests, the notice of a member sent out, the player's guild
// and rights with the pages asked for once, the guild's emblem, the tabs the
// server allows, leaving the guild, and the two offers that open a window.
#include <iterator>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/wordfilter.h"

namespace {

constexpr uint32_t kGuildDoneColour = 0xFFFF00, kGuildNoteColour = 0x00FFFF, kGuildRefusedColour = 0x0000FF;
constexpr int32_t kGuildKind = 4;
constexpr int32_t kNoResultLine = 0;

// One result value's line: its message string and colour.
struct ResultLine {
    int32_t msg;
    uint32_t colour;
};

// Prints the line of `result` from `lines` (nothing for a result without one).
template <size_t N>
void PrintResult(const ResultLine (&lines)[N], uint32_t result, int32_t kind) {
    if (result >= N || lines[result].msg == kNoResultLine) return;
    PrintChatLine(MsgStr(lines[result].msg), lines[result].colour, kind);
}

CGameActor* GuildPlayer(CGameMode& mode) { return mode.m_world ? mode.m_world->m_player : nullptr; }

// 0x0167: the answer to making a guild; the making windows close on success.
void RecvGuildMade(CGameMode&, const GamePacketArgs& args) {
    static constexpr ResultLine kLines[] = {{374, kGuildDoneColour},
                                            {375, kGuildNoteColour},
                                            {376, kGuildNoteColour},
                                            {405, kGuildNoteColour},
                                            {2687, kGuildNoteColour}};
    const uint8_t result = ChatPacketU8(args.packet, 2);
    if (result == 0)
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            for (int32_t window : {214, 213, 212}) windows->DeleteWindow(window);
    PrintResult(kLines, result, kGuildKind);
}

// 0x0169: the answer to a guild invitation.
void RecvGuildInviteResult(CGameMode&, const GamePacketArgs& args) {
    static constexpr ResultLine kLines[] = {{378, kGuildRefusedColour},
                                            {379, kGuildRefusedColour},
                                            {380, kGuildDoneColour},
                                            {381, kGuildRefusedColour},
                                            {2090, kGuildRefusedColour}};
    ShowChatWindow();
    PrintResult(kLines, ChatPacketU8(args.packet, 2), kGuildKind);
}

// 0x0173: the answer to an alliance request.
void RecvAllianceResult(CGameMode&, const GamePacketArgs& args) {
    static constexpr ResultLine kLines[] = {{394, kGuildNoteColour}, {395, kGuildNoteColour},
                                            {396, kGuildDoneColour}, {397, kGuildNoteColour},
                                            {398, kGuildNoteColour}, {1717, kGuildNoteColour}};
    PrintResult(kLines, ChatPacketU8(args.packet, 2), kGuildKind);
}

// 0x0181: the answer to an opposition request.
void RecvOppositionResult(CGameMode&, const GamePacketArgs& args) {
    static constexpr ResultLine kLines[] = {
        {495, kGuildDoneColour}, {496, kGuildRefusedColour}, {497, kGuildRefusedColour}, {1718, kGuildRefusedColour}};
    PrintResult(kLines, ChatPacketU8(args.packet, 2), kGuildKind);
}

// 0x015E: the answer to breaking up the guild; on success the guild is gone.
void RecvGuildBrokenUp(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t result = ChatPacketU32(args.packet, 2);
    if (result == 0) {
        g_guildInfo.Clear();
        if (CGameActor* player = GuildPlayer(mode)) player->SetGuildId(0);
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(59);
    }
    static constexpr ResultLine kLines[] = {{400, kGuildNoteColour}, {401, kGuildNoteColour}, {402, kGuildNoteColour}};
    PrintResult(kLines, result, result == 1 ? 0 : kGuildKind);
}

// 0x015F: the reason given when a member was sent out.
void RecvExpelNotice(CGameMode&, const GamePacketArgs& args) {
    const std::string reason = ChatPacketField(args.packet, 2, 40);
    PrintChatLine(FormatMsg(MsgStr(367), reason), kGuildNoteColour, kGuildKind);
}

// 0x014A: the answer to a guild emblem or notice change.
void RecvGuildChangeResult(CGameMode&, const GamePacketArgs& args) {
    static constexpr ResultLine kLines[] = {{854, kGuildDoneColour}, {kNoResultLine, 0}, {kNoResultLine, 0},
                                            {830, kGuildNoteColour}, {833, kGuildNoteColour}};
    PrintResult(kLines, ChatPacketU32(args.packet, 2), 0);
}

// 0x014B: a character joined (result 0).
void RecvGuildJoined(CGameMode&, const GamePacketArgs& args) {
    if (ChatPacketU8(args.packet, 2) != 0) return;
    PrintChatLine(FormatMsg(MsgStr(387), ChatPacketName(args.packet, 3)), kGuildDoneColour);
}

// 0x014E: which guild tabs the server allows.
void RecvGuildMenuBits(CGameMode&, const GamePacketArgs& args) {
    g_guildInfo.menuBits = static_cast<int32_t>(ChatPacketU32(args.packet, 2));
}

// 0x016C: the player's guild, emblem and rights; the first time, the guild
// pages 3 and 1 are asked for.
void RecvOwnGuild(CGameMode& mode, const GamePacketArgs& args) {
    const auto guildId = static_cast<int32_t>(ChatPacketU32(args.packet, 2));
    const auto emblem = static_cast<int32_t>(ChatPacketU32(args.packet, 6));
    const uint32_t rights = ChatPacketU32(args.packet, 10);
    g_guildInfo.guildId = guildId;
    g_guildInfo.canInvite = (rights & 0x01) ? 1 : 0;
    g_guildInfo.canExpel = (rights & 0x10) ? 1 : 0;
    g_guildInfo.isMaster = ChatPacketU8(args.packet, 14);
    if (CGameActor* player = GuildPlayer(mode)) player->SetGuildInfo(guildId, emblem);
    for (int32_t page : {3, 1})
        if (!g_guildInfo.pageRequested[static_cast<size_t>(page)]) mode.SendMsg(107, page);
}

// 0x0152: a guild's emblem; the player's own guild shows it at once.
void RecvGuildEmblem(CGameMode& mode, const GamePacketArgs& args) {
    const size_t length = ChatPacketLength(args.packet);
    if (length < 12) return;
    const auto guildId = static_cast<int32_t>(ChatPacketU32(args.packet, 4));
    const auto version = static_cast<int32_t>(ChatPacketU32(args.packet, 8));
    if (CClientData* saver = InstanceCClientData())
        saver->SaveGuildEmblem(args.packet.data() + 12, length - 12, guildId, version);
    const CClientData* data = InstanceCClientData();
    if (!data || !data->IsMyGuild(guildId)) return;
    if (CGameActor* player = GuildPlayer(mode)) player->SetGuildInfo(guildId, version);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(60) : nullptr) window->SendMsg(nullptr, 60);
}

// 0x016A, 0x0171: an offer from a guild (to join, to ally): its window
// shows the value and the guild's name.
template <int32_t Window, int32_t Message>
void RecvGuildOffer(CGameMode&, const GamePacketArgs& args) {
    std::string name = ChatPacketName(args.packet, 6);
    g_wordFilter.MaskText(name);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->MakeWindow(Window) : nullptr)
        window->SendMsg(nullptr, Message, ChatPacketU32(args.packet, 2), reinterpret_cast<intptr_t>(name.c_str()));
}

constexpr GameInlineRow kGuildNoticeInlineRows[] = {
    {0x0167, RecvGuildMade},         {0x0169, RecvGuildInviteResult},  {0x0173, RecvAllianceResult},
    {0x0181, RecvOppositionResult},  {0x015E, RecvGuildBrokenUp},      {0x015F, RecvExpelNotice},
    {0x014A, RecvGuildChangeResult}, {0x014B, RecvGuildJoined},        {0x014E, RecvGuildMenuBits},
    {0x016C, RecvOwnGuild},          {0x0152, RecvGuildEmblem},        {0x016A, RecvGuildOffer<70, 73>},
    {0x0171, RecvGuildOffer<72, 74>},
};

}  // namespace

std::span<const GameInlineRow> GuildNoticeInlineRows() { return kGuildNoticeInlineRows; }
