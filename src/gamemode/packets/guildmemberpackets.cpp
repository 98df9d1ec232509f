// The newer guild packets that fill the guild model: the guild's own data,
// its member lists in three layouts, members joining, leaving and sent out
// (by name or by character id), and the lists of members sent out.
#include <span>
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "gamemode/packets/guildfields.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/wordfilter.h"

namespace {

constexpr size_t kMemberListHead = 4, kMemberNameField = 24, kMemberReasonField = 40, kMemberMemoField = 50;
// The three member record layouts.
constexpr size_t kMemberFullRecord = 104, kMemberNoNameRecord = 80, kMemberShortRecord = 34;
constexpr int32_t kMemberGuildWnd = 59;
constexpr uint32_t kMemberRed = 0x0000FF, kMemberNote = 0x00FFFF;
constexpr int32_t kMemberKind = 4;
// Game-mode message: every guild member's mark forgotten.
constexpr int32_t kModeForgetGuildMarksMsg = 172;
// The member page of the guild data: joins and departures change the list
// only once it was asked for.
constexpr size_t kMemberPage = 1;
constexpr size_t kMemberReasonLine = 1024;

bool MembersLoaded() { return g_guildInfo.pageRequested[kMemberPage] != 0; }

CClientData* MemberData() { return InstanceCClientData(); }

bool IsOwnMemberName(const std::string& name) {
    const CClientData* data = MemberData();
    const char* own = data ? data->GetCharName() : nullptr;
    return own && name == own;
}

bool IsOwnMemberCharId(uint32_t charId) {
    const CClientData* data = MemberData();
    return data && data->m_charId == charId;
}

// One member record; the name is the record's own (full layout), else the
// player's own name or the dictionary's (the placeholder while it has none),
// and nothing for the others of the short layout.
GUILD_MEMBER_RECORD MemberRecord(std::span<const uint8_t> record, size_t size) {
    GUILD_MEMBER_RECORD member;
    member.accountId = static_cast<int32_t>(ChatPacketU32(record, 0));
    member.charId = static_cast<int32_t>(ChatPacketU32(record, 4));
    member.hairStyle = static_cast<int16_t>(ChatPacketU16(record, 8));
    member.hairColor = static_cast<int16_t>(ChatPacketU16(record, 10));
    member.sex = static_cast<int16_t>(ChatPacketU16(record, 12));
    member.job = static_cast<int16_t>(ChatPacketU16(record, 14));
    member.value408 = static_cast<int16_t>(ChatPacketU16(record, 16));
    member.contribution = static_cast<int32_t>(ChatPacketU32(record, 18));
    member.online = static_cast<int32_t>(ChatPacketU32(record, 22));
    member.positionId = static_cast<int32_t>(ChatPacketU32(record, 26));
    const auto charId = static_cast<uint32_t>(member.charId);
    if (size == kMemberShortRecord) {
        member.lastLogin = static_cast<int32_t>(ChatPacketU32(record, 30));
        if (IsOwnMemberCharId(charId)) member.name = MemberData()->GetCharName();
        return member;
    }
    member.memo = ChatPacketField(record, 30, kMemberMemoField);
    if (size == kMemberFullRecord)
        member.name = ChatPacketField(record, 80, kMemberNameField);
    else
        member.name = IsOwnMemberCharId(charId) ? std::string(MemberData()->GetCharName()) : GuildCharName(charId);
    return member;
}


void RecvGuildInfo(CGameMode&, const GamePacketArgs& args) { ApplyGuildInfo(args.packet, GuildInfoLayout::kInfo); }
void RecvGuildInfoById(CGameMode&, const GamePacketArgs& args) { ApplyGuildInfo(args.packet, GuildInfoLayout::kById); }

// The member lists: as many whole records as the length holds.
void ApplyMemberList(std::span<const uint8_t> packet, size_t size) {
    const size_t length = ChatPacketLength(packet);
    const size_t count = length > kMemberListHead ? (length - kMemberListHead) / size : 0;
    g_guildInfo.memberCount = static_cast<int32_t>(count);
    g_guildInfo.ClearMembers();
    for (size_t i = 0; i < count; ++i) g_guildInfo.AddMember(MemberRecord(packet.subspan(kMemberListHead + i * size, size), size));
    g_guildInfo.UpdateMemberShares();
    RefreshGuildWindows();
}

void RecvGuildMemberList(CGameMode&, const GamePacketArgs& args) { ApplyMemberList(args.packet, kMemberFullRecord); }
void RecvGuildMemberListNoName(CGameMode&, const GamePacketArgs& args) {
    ApplyMemberList(args.packet, kMemberNoNameRecord);
}
void RecvGuildMemberListShort(CGameMode&, const GamePacketArgs& args) {
    ApplyMemberList(args.packet, kMemberShortRecord);
}

// A member joined (once the members were asked for).
void ApplyMemberAdd(std::span<const uint8_t> packet, size_t size) {
    if (!MembersLoaded() || packet.size() < 2 + size) return;
    GUILD_MEMBER_RECORD member = MemberRecord(packet.subspan(2, size), size);
    // A join without a name takes the dictionary's, for the player's own
    // character too (the own-name rule is the member lists').
    if (size != kMemberFullRecord) member.name = GuildCharName(static_cast<uint32_t>(member.charId));
    g_guildInfo.AddMember(member);
    if (size == kMemberFullRecord)
        if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance())
            names->SetName(static_cast<uint32_t>(member.charId), member.name);
    g_guildInfo.UpdateMemberShares();
    RefreshGuildWindows();
}

void RecvGuildMemberAdd(CGameMode&, const GamePacketArgs& args) { ApplyMemberAdd(args.packet, kMemberFullRecord); }
void RecvGuildMemberAddNoName(CGameMode&, const GamePacketArgs& args) {
    ApplyMemberAdd(args.packet, kMemberNoNameRecord);
}
void RecvGuildMemberAddShort(CGameMode&, const GamePacketArgs& args) {
    ApplyMemberAdd(args.packet, kMemberShortRecord);
}

// A message string formatted with the reason, masked, bounded.
std::string ReasonLine(int32_t message, const std::string& reason) {
    std::string line = FormatMsgCut(kMemberReasonLine, MsgStr(message), reason);
    g_wordFilter.MaskText(line);
    return line;
}

// The player left: the guild is forgotten.
void OwnGuildLeft(CGameMode& mode) {
    g_guildInfo.Clear();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kMemberGuildWnd);
    PrintChatLine(MsgStr(489), kMemberRed, kMemberKind);
    if (CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr) player->SetGuildInfo(0, 0);
    mode.SendMsg(kModeForgetGuildMarksMsg);
}

void MemberLeftLines(const std::string& name, const std::string& reason) {
    PrintChatLine(FormatMsg(MsgStr(364), name), kMemberNote, kMemberKind);
    PrintChatLine(ReasonLine(365, reason), kMemberNote, kMemberKind);
}

// 0x015A: a member left, by name.
void RecvGuildMemberLeave(CGameMode& mode, const GamePacketArgs& args) {
    const std::string name = ChatPacketField(args.packet, 2, kMemberNameField);
    if (IsOwnMemberName(name)) {
        OwnGuildLeft(mode);
        return;
    }
    if (MembersLoaded()) g_guildInfo.RemoveMemberByName(name);
    MemberLeftLines(name, ChatPacketField(args.packet, 26, kMemberReasonField));
}

// The member of the id goes; its actor in view leaves the guild.
void RemoveMemberById(uint32_t charId) {
    if (MembersLoaded()) g_guildInfo.RemoveMemberByCharId(static_cast<int32_t>(charId));
}

// 0x0A83: a member left, by character id.
void RecvGuildMemberLeaveById(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t charId = ChatPacketU32(args.packet, 2);
    const std::string reason = ChatPacketField(args.packet, 6, kMemberReasonField);
    if (IsOwnMemberCharId(charId)) {
        MemberData()->RemoveGuildSkillShortcuts();
        OwnGuildLeft(mode);
        return;
    }
    RemoveMemberById(charId);
    MemberLeftLines(GuildCharName(charId), reason);
}

// The player was sent out: the guild's id is gone.
void OwnGuildExpelled(CGameMode& mode) {
    g_guildInfo.guildId = 0;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kMemberGuildWnd);
    PrintChatLine(MsgStr(490), kMemberRed, kMemberKind);
    mode.SendMsg(kModeForgetGuildMarksMsg);
}

void ExpelledLines(const GUILD_EXPELLED_RECORD& expelled) {
    PrintChatLine(FormatMsg(MsgStr(370), expelled.name), kMemberNote, kMemberKind);
    PrintChatLine(ReasonLine(371, expelled.reason), kMemberNote, kMemberKind);
    g_guildInfo.AddExpelled(expelled);
}

// 0x0839: a member sent out, by name.
void RecvGuildMemberExpel(CGameMode& mode, const GamePacketArgs& args) {
    GUILD_EXPELLED_RECORD expelled;
    expelled.name = ChatPacketField(args.packet, 2, kMemberNameField);
    expelled.reason = ChatPacketField(args.packet, 26, kMemberReasonField);
    if (IsOwnMemberName(expelled.name)) {
        OwnGuildExpelled(mode);
        return;
    }
    if (MembersLoaded()) g_guildInfo.RemoveMemberByName(expelled.name);
    ExpelledLines(expelled);
}

// 0x0A82: a member sent out, by character id; the player loses the
// guild's skills from both shortcut sets and the guild's agits.
void RecvGuildMemberExpelById(CGameMode& mode, const GamePacketArgs& args) {
    GUILD_EXPELLED_RECORD expelled;
    expelled.reason = ChatPacketField(args.packet, 2, kMemberReasonField);
    const uint32_t charId = ChatPacketU32(args.packet, 42);
    if (IsOwnMemberCharId(charId)) {
        MemberData()->RemoveGuildSkillShortcuts();
        OwnGuildExpelled(mode);
        if (CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr) player->SetGuildId(0);
        g_guildInfo.ClearIdList();
        return;
    }
    RemoveMemberById(charId);
    expelled.charId = static_cast<int32_t>(charId);
    expelled.name = GuildCharName(charId);
    ExpelledLines(expelled);
}

// 0x0163 (names, 64-byte records) and 0x0A87 (character ids, 44-byte ones).
void ApplyExpelList(std::span<const uint8_t> packet, bool byId) {
    const size_t size = byId ? 44 : 64;
    const size_t length = ChatPacketLength(packet);
    const size_t count = length > kMemberListHead ? (length - kMemberListHead) / size : 0;
    g_guildInfo.expelled.clear();
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> record = packet.subspan(kMemberListHead + i * size, size);
        GUILD_EXPELLED_RECORD expelled;
        if (byId) {
            expelled.charId = static_cast<int32_t>(ChatPacketU32(record, 0));
            if (expelled.charId == 0) continue;
            expelled.name = GuildCharName(static_cast<uint32_t>(expelled.charId));
            expelled.reason = ChatPacketField(record, 4, kMemberReasonField);
        } else {
            expelled.name = ChatPacketField(record, 0, kMemberNameField);
            expelled.reason = ChatPacketField(record, 24, kMemberReasonField);
        }
        g_guildInfo.expelled.push_back(expelled);
    }
    RefreshGuildWindows();
}

void RecvGuildExpelList(CGameMode&, const GamePacketArgs& args) { ApplyExpelList(args.packet, false); }
void RecvGuildExpelListById(CGameMode&, const GamePacketArgs& args) { ApplyExpelList(args.packet, true); }

constexpr GameHandlerRoutine kGuildMemberHandlers[] = {
    {"RecvGuildInfo", RecvGuildInfo},
    {"RecvGuildInfoById", RecvGuildInfoById},
    {"RecvGuildMemberList", RecvGuildMemberList},
    {"RecvGuildMemberListNoName", RecvGuildMemberListNoName},
    {"RecvGuildMemberListShort", RecvGuildMemberListShort},
    {"RecvGuildMemberAdd", RecvGuildMemberAdd},
    {"RecvGuildMemberAddNoName", RecvGuildMemberAddNoName},
    {"RecvGuildMemberAddShort", RecvGuildMemberAddShort},
    {"RecvGuildMemberLeave", RecvGuildMemberLeave},
    {"RecvGuildMemberLeaveById", RecvGuildMemberLeaveById},
    {"RecvGuildMemberExpel", RecvGuildMemberExpel},
    {"RecvGuildMemberExpelById", RecvGuildMemberExpelById},
    {"RecvGuildExpelList", RecvGuildExpelList},
    {"RecvGuildExpelListById", RecvGuildExpelListById},
};

}  // namespace

std::span<const GameHandlerRoutine> GuildMemberHandlerRoutines() { return kGuildMemberHandlers; }
