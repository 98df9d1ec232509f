// The party packets: the older ones the dispatcher handles in place (the
// answer to making a party, an invitation, the party's option, a member's
// hit points, a member's place on the map and whether a member stands on the
// player's map, and the two offers that open their windows), and the handler
// operations that keep the member list in step (whole lists, a member added
// or changed, leaving, the leader handed on, a member's job, level and
// state) and answer invitations and agency joins.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/partymemberinfo.h"
#include "contents/webservice/adventureragencymgr.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kPartyWnd = 34, kPartyInviteWnd = 35, kPartySettingWnd = 53, kPartyMakeWnd = 207;
constexpr int32_t kPartyInviteMsg = 56, kPartyOptionMsg = 60, kPartyWndControlMsg = 6, kPartyHpControl = 34;
// The actor's message that carries a party member's hit points.
constexpr int32_t kActorPartyHpMsg = 34;
// Game-mode messages: a party member's mark, a guild member's mark, a mark forgotten.
constexpr int32_t kModePartyMarkMsg = 63, kModeGuildMarkMsg = 170, kModeForgetMarkMsg = 171;
constexpr uint32_t kPartyResultColour = 0xFFFF00, kPartyRefusedColour = 0x0000FF, kPartyOptionColour = 0x00FFFF;
constexpr int32_t kPartyOptionKind = 11;
constexpr size_t kPartyOptionLine = 128;
constexpr size_t kPartyMapNameField = 16;
// The two offers that name a character (a couple, an adoption): their
// windows and window messages.
constexpr int32_t kCoupleOfferWnd = 104, kCoupleOfferMsg = 90, kAdoptionOfferWnd = 105, kAdoptionOfferMsg = 91;

CGameActor* PartyActor(CGameMode& mode, uint32_t id) {
    return mode.m_world ? mode.m_world->GetGameActorByAID(id) : nullptr;
}

bool IsPlayerId(uint32_t id) {
    const CClientData* data = InstanceCClientData();
    return data && data->m_accountId == id;
}

// 0x00FA: the answer to making a party.
void RecvPartyMade(CGameMode&, const GamePacketArgs& args) {
    ShowChatWindow();
    const uint8_t result = ChatPacketU8(args.packet, 2);
    static constexpr int32_t kResultMsgs[] = {77, 78, 79, 1387};
    if (result >= std::size(kResultMsgs)) return;
    PrintChatLine(MsgStr(kResultMsgs[result]), result == 0 ? kPartyResultColour : kPartyRefusedColour);
    if (result == 0)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->MakeWindow(kPartyWnd);
}

// 0x00FE, 0x02C6: an invitation to a party; the party's name is kept for
// the answer.
void RecvPartyInvitation(CGameMode&, const GamePacketArgs& args) {
    std::string party = ChatPacketName(args.packet, 6);
    g_wordFilter.MaskText(party);
    if (CClientData* data = InstanceCClientData()) data->m_partyText = party;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->MakeWindow(kPartyInviteWnd) : nullptr)
        window->SendMsg(nullptr, kPartyInviteMsg, ChatPacketU32(args.packet, 2), reinterpret_cast<intptr_t>(party.c_str()));
}

// 0x0101: how the party shares experience and items.
void RecvPartyOption(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t option = ChatPacketU32(args.packet, 2);
    mode.m_partyOption = static_cast<int32_t>(option);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The settings or, before the party is made, the making form.
    UIWindow* setting = windows ? windows->GetWindow(kPartySettingWnd) : nullptr;
    if (!setting && windows) setting = windows->GetWindow(kPartyMakeWnd);
    if (setting) setting->SendMsg(nullptr, kPartyOptionMsg);
    ShowChatWindow();
    std::string line;
    switch (option) {
        case 0: line = FormatMsg("%s - %s : %s", MsgStr(291), MsgStr(292), MsgStr(287)); break;
        case 1: line = FormatMsg("%s - %s : %s", MsgStr(291), MsgStr(292), MsgStr(288)); break;
        case 2: line = FormatMsgCut(kPartyOptionLine, MsgStr(373), MsgStr(292), MsgStr(288)); break;
        default: return;
    }
    PrintChatLine(line, kPartyOptionColour, kPartyOptionKind);
}

// A member's hit points to its actor, the party window and its mini window.
void ShowMemberHp(CGameMode& mode, uint32_t id, int32_t value, int32_t maximum) {
    if (CGameActor* actor = PartyActor(mode, id)) actor->SendMsg(nullptr, kActorPartyHpMsg, value, maximum);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (UIWindow* party = windows->GetWindow(kPartyWnd))
        party->SendMsg(nullptr, kPartyWndControlMsg, kPartyHpControl, id, value, maximum);
    windows->SendMsgToMiniPartyWnds(static_cast<int32_t>(id), value, maximum);
}

// 0x0106: 16-bit hit points of a member (not of the player's mercenary).
void RecvMemberHp(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t id = ChatPacketU32(args.packet, 2);
    const CClientData* data = InstanceCClientData();
    if (data && data->IsMercId(static_cast<int32_t>(id))) return;
    ShowMemberHp(mode, id, static_cast<int16_t>(ChatPacketU16(args.packet, 6)),
                 static_cast<int16_t>(ChatPacketU16(args.packet, 8)));
}

// 0x080E: 32-bit hit points of a member (not of the player's companions).
void RecvMemberHp32(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t id = ChatPacketU32(args.packet, 2);
    const CClientData* data = InstanceCClientData();
    if (data && data->IsOwnCompanionId(static_cast<int32_t>(id))) return;
    ShowMemberHp(mode, id, static_cast<int32_t>(ChatPacketU32(args.packet, 6)),
                 static_cast<int32_t>(ChatPacketU32(args.packet, 10)));
}

void SendMark(CGameMode& mode, int32_t message, uint32_t id, size_t xOffset, std::span<const uint8_t> packet) {
    mode.SendMsg(message, id, static_cast<int16_t>(ChatPacketU16(packet, xOffset)),
                 static_cast<int16_t>(ChatPacketU16(packet, xOffset + 2)));
}

// 0x0107: a party member's place, marked on the maps.
void RecvMemberPosition(CGameMode& mode, const GamePacketArgs& args) {
    SendMark(mode, kModePartyMarkMsg, ChatPacketU32(args.packet, 2), 6, args.packet);
}

// 0x02DF: the same for a member's own id (the player's is not marked).
void RecvMemberPosition2(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t id = ChatPacketU32(args.packet, 2);
    if (!IsPlayerId(id)) SendMark(mode, kModePartyMarkMsg, id, 32, args.packet);
}

// 0x01EB: a guild member's place.
void RecvGuildMemberPosition(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t id = ChatPacketU32(args.packet, 2);
    if (!IsPlayerId(id)) SendMark(mode, kModeGuildMarkMsg, id, 6, args.packet);
}

// A map name without its extension (the last three characters) when it is
// longer than four characters.
std::string_view MapStem(std::string_view name) {
    return name.size() > 4 ? name.substr(0, name.size() - 3) : name;
}

// 0x01EC: whether a member stands on the player's map; one elsewhere loses
// its mark.
void RecvMemberMap(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t id = ChatPacketU32(args.packet, 6);
    ByteReader reader(args.packet);
    reader.Seek(10);
    const std::string map = reader.FixedString(kPartyMapNameField);
    const bool here = MapStem(map) == MapStem(mode.GetWorldName());
    if (!here) mode.SendMsg(kModeForgetMarkMsg, id);
    mode.SetActorPartyFlag(id, here ? 1 : 0);
}

// 0x01E2, 0x01F6: an offer that names a character; the two values answer it.
template <int32_t Window, int32_t Message>
void RecvNamedOffer(CGameMode& mode, const GamePacketArgs& args) {
    mode.m_offerIds[0] = ChatPacketU32(args.packet, 2);
    mode.m_offerIds[1] = ChatPacketU32(args.packet, 6);
    const std::string name = ChatPacketName(args.packet, 10);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->MakeWindow(Window) : nullptr)
        window->SendMsg(nullptr, Message, mode.m_offerIds[1], reinterpret_cast<intptr_t>(name.c_str()));
}

constexpr GameInlineRow kPartyInlineRows[] = {
    {0x00FA, RecvPartyMade},
    {0x00FE, RecvPartyInvitation},
    {0x02C6, RecvPartyInvitation},
    {0x0101, RecvPartyOption},
    {0x0106, RecvMemberHp},
    {0x080E, RecvMemberHp32},
    {0x0107, RecvMemberPosition},
    {0x02DF, RecvMemberPosition2},
    {0x01EB, RecvGuildMemberPosition},
    {0x01EC, RecvMemberMap},
    {0x01E2, RecvNamedOffer<kCoupleOfferWnd, kCoupleOfferMsg>},
    {0x01F6, RecvNamedOffer<kAdoptionOfferWnd, kAdoptionOfferMsg>},
};

}  // namespace

std::span<const GameInlineRow> PartyInlineRows() { return kPartyInlineRows; }

namespace {

constexpr size_t kListHead = 28;
constexpr size_t kNameField = 24;
// Record sizes of the three member list packets.
constexpr size_t kShortRecord = 46, kNoCharIdRecord = 50, kFullRecord = 54;
constexpr int32_t kForgetMarkMsg = 64, kForgetAllMarksMsg = 65;
constexpr int32_t kMemorialDungeonWnd = 137, kMemorialLeaderMsg = 60;
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00, kLeaderColour = 0x00FFFF, kAgencyJoinedColour = 0xFFFF64;
constexpr int32_t kLeaderKind = 11;
constexpr size_t kAgencyLineLimit = 500;

// The party's name from its 24 bytes, with forbidden words masked.
std::string PartyName(std::span<const uint8_t> packet, size_t offset) {
    std::string name = ChatPacketField(packet, offset, kNameField);
    g_wordFilter.MaskText(name);
    return name;
}

bool IsPlayer(const CClientData& data, int32_t accountId) {
    return static_cast<uint32_t>(accountId) == data.m_accountId;
}

// A member added or changed: the player's own record with role 0 makes the
// player the leader; another member who is away or on another map loses its
// mark on the maps.
void NoteMember(CGameMode& mode, CClientData& data, const CPartyMemberInfo& member) {
    if (IsPlayer(data, member.accountId)) {
        if (member.role == 0) data.m_partyValue = 1;
    } else if (member.offline == 1 || MapStem(member.mapName) != MapStem(mode.GetWorldName())) {
        mode.SendMsg(kForgetMarkMsg, member.accountId);
    }
}

// One record of a member list; the older layouts have no character id, the
// shortest no job and level either.
CPartyMemberInfo ListRecord(std::span<const uint8_t> record, bool hasCharId, bool hasJob) {
    const size_t shift = hasCharId ? 4 : 0;
    CPartyMemberInfo member;
    member.state = 1;
    member.accountId = static_cast<int32_t>(ChatPacketU32(record, 0));
    member.charId = hasCharId ? static_cast<int32_t>(ChatPacketU32(record, 4)) : 0;
    member.charName = ChatPacketField(record, 4 + shift, kNameField);
    member.mapName = ChatPacketField(record, 28 + shift, kPartyMapNameField);
    member.role = ChatPacketU8(record, 44 + shift);
    member.offline = ChatPacketU8(record, 45 + shift);
    if (hasJob) {
        member.jobId = ChatPacketU16(record, 46 + shift);
        member.baseLevel = ChatPacketU16(record, 48 + shift);
    }
    return member;
}

// The records of a member list packet: as many whole records as its length holds.
std::vector<CPartyMemberInfo> ListRecords(std::span<const uint8_t> packet, size_t size, bool hasCharId, bool hasJob) {
    std::vector<CPartyMemberInfo> members;
    const size_t length = ChatPacketLength(packet);
    if (length < kListHead) return members;
    const size_t count = (length - kListHead) / size;
    members.reserve(count);
    for (size_t i = 0; i < count; ++i)
        members.push_back(ListRecord(packet.subspan(kListHead + i * size, size), hasCharId, hasJob));
    return members;
}

// Results of an invitation: the message, whether the invited name leads the
// line, whether the message is a format for the name, and the colour.
struct InviteLine {
    int32_t result, message;
    bool namePrefix, formatted;
    uint32_t colour;
};
constexpr InviteLine kInviteLines[] = {
    {0, 80, false, false, kRed},     {1, 2060, true, false, kRed},    {2, 2061, true, false, kYellow},
    {3, 83, false, false, kRed},     {4, 608, false, false, kRed},    {5, 1324, false, false, kRed},
    {7, 71, false, false, kRed},     {8, 1388, false, true, kRed},    {9, 1871, false, false, kRed},
    {10, 3027, false, false, kRed},  {11, 3226, false, false, kRed},  {18, 3634, false, false, kRed},
};

void RecvInviteResult(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ShowChatWindow();
    const std::string name = ChatPacketField(packet, 2, kNameField);
    const uint16_t id = ChatPacketU16(packet, 0);
    const uint32_t result = id == 0x00FD ? ChatPacketU8(packet, 26) : ChatPacketU32(packet, 26);
    const auto line = std::find_if(std::begin(kInviteLines), std::end(kInviteLines),
                                   [result](const InviteLine& l) { return static_cast<uint32_t>(l.result) == result; });
    if (line == std::end(kInviteLines)) return;
    std::string text = line->formatted ? FormatMsg(MsgStr(line->message), name) : std::string(MsgStr(line->message));
    if (line->namePrefix) text = name + text;
    PrintChatLine(text, line->colour);
}

void ApplyPartyList(const std::string& partyName, std::span<const CPartyMemberInfo> members) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->ClearPartyMembers();
    data->m_partyName = partyName;
    for (const CPartyMemberInfo& member : members) {
        if (IsPlayer(*data, member.accountId) && member.role == 0) data->m_partyValue = 1;
        data->AddPartyMember(member);
    }
    data->LoadMiniPartyInfo();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->RebuildMiniPartyWnds();
    data->RefreshPartyDisplays();
}

void RecvPartyListShort(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->ClearPartyMembers();
    data->m_partyName = PartyName(packet, 4);
    if (ChatPacketLength(packet) == kListHead) return;
    for (const CPartyMemberInfo& member : ListRecords(packet, kShortRecord, false, false)) {
        data->AddPartyMember(member);
        if (IsPlayer(*data, member.accountId) && member.role == 0) data->m_partyValue = 1;
    }
    data->RefreshPartyDisplays();
}

void RecvPartyListNoCharId(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ApplyPartyList(PartyName(packet, 4), ListRecords(packet, kNoCharIdRecord, false, true));
}

void RecvPartyList(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ApplyPartyList(PartyName(packet, 4), ListRecords(packet, kFullRecord, true, true));
}

void ApplyPartyMember(CGameMode& mode, const CPartyMemberInfo& member, const std::string& partyName,
                      uint8_t itemOption1, uint8_t itemOption2) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    data->m_partyName = partyName;
    NoteMember(mode, *data, member);
    data->m_partyItemOption1 = itemOption1 != 0 ? 1 : 0;
    data->m_partyItemOption2 = itemOption2 != 0 ? 1 : 0;
    data->AddPartyMember(member);
    data->RefreshPartyDisplays();
    if (CGameActor* actor = PartyActor(mode, static_cast<uint32_t>(member.accountId))) actor->SetPartyMember(1);
}

void RecvPartyMemberAdd(CGameMode& mode, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    CPartyMemberInfo member;
    member.state = 1;
    member.accountId = static_cast<int32_t>(ChatPacketU32(packet, 2));
    if (ChatPacketU16(packet, 0) != 0x0104) {
        // The full layout: character id, job, level and the item options.
        member.charId = static_cast<int32_t>(ChatPacketU32(packet, 6));
        member.role = static_cast<int32_t>(ChatPacketU32(packet, 10));
        member.jobId = ChatPacketU16(packet, 14);
        member.baseLevel = ChatPacketU16(packet, 16);
        member.offline = ChatPacketU8(packet, 22);
        member.charName = ChatPacketField(packet, 47, kNameField);
        member.mapName = ChatPacketField(packet, 71, kPartyMapNameField);
        ApplyPartyMember(mode, member, PartyName(packet, 23), ChatPacketU8(packet, 87), ChatPacketU8(packet, 88));
        return;
    }
    // The oldest layout: no job nor level.
    member.role = static_cast<int32_t>(ChatPacketU32(packet, 6));
    member.offline = ChatPacketU8(packet, 14);
    member.charName = ChatPacketField(packet, 39, kNameField);
    member.mapName = ChatPacketField(packet, 63, kPartyMapNameField);
    data->m_partyName = PartyName(packet, 15);
    NoteMember(mode, *data, member);
    data->AddPartyMember(member);
    data->RefreshPartyDisplays();
}

void RecvPartyMemberAddNoCharId(CGameMode& mode, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    CPartyMemberInfo member;
    member.state = 1;
    member.accountId = static_cast<int32_t>(ChatPacketU32(packet, 2));
    member.role = static_cast<int32_t>(ChatPacketU32(packet, 6));
    member.jobId = ChatPacketU16(packet, 10);
    member.baseLevel = ChatPacketU16(packet, 12);
    member.offline = ChatPacketU8(packet, 18);
    member.charName = ChatPacketField(packet, 43, kNameField);
    member.mapName = ChatPacketField(packet, 67, kPartyMapNameField);
    ApplyPartyMember(mode, member, PartyName(packet, 19), ChatPacketU8(packet, 83), ChatPacketU8(packet, 84));
}

void RecvPartyMemberLeave(CGameMode& mode, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const auto accountId = static_cast<int32_t>(ChatPacketU32(packet, 2));
    const std::string name = ChatPacketField(packet, 6, kNameField);
    const uint8_t result = ChatPacketU8(packet, 30);
    if (result == 2 || result == 3) {
        ShowChatLine(MsgStr(result == 2 ? 1872 : 1873), kRed);
        return;
    }
    if (result == 0 || result == 1) {
        mode.SendMsg(kForgetMarkMsg, data->GetPartyMemberIdByName(name));
        data->RemovePartyMemberByName(name);
    }
    const char* own = data->GetCharName();
    if (own && name == own) {
        data->ClearPartyMembers();  // the leader flag and the party's name too
        ShowChatLine(MsgStr(84), kYellow);
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (windows) windows->DeleteWindow(kPartySettingWnd);
        mode.SendMsg(kForgetAllMarksMsg);
        if (windows && windows->GetWindow(kMemorialDungeonWnd)) windows->DeleteWindow(kMemorialDungeonWnd);
        data->ClearMiniPartySlots();
    }
    data->RefreshPartyDisplays();
    if (CGameActor* actor = PartyActor(mode, static_cast<uint32_t>(accountId))) actor->SetPartyMember(0);
}

void RecvPartyLeaderChange(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const auto oldLeader = static_cast<int32_t>(ChatPacketU32(packet, 2));
    const auto newLeader = static_cast<int32_t>(ChatPacketU32(packet, 6));
    const CPartyMemberInfo leader = data->GetPartyMemberByAid(newLeader);
    if (leader.state == 0) return;
    data->SetPartyMemberRole(oldLeader, 1);
    data->SetPartyMemberRole(newLeader, 0);
    data->m_partyValue = IsPlayer(*data, newLeader) ? 1 : 0;
    PrintChatLine(FormatMsg(MsgStr(1552), leader.charName), kLeaderColour, kLeaderKind);
    data->RefreshPartyDisplays();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* dungeon = windows ? windows->GetWindow(kMemorialDungeonWnd) : nullptr)
        dungeon->SendMsg(nullptr, kMemorialLeaderMsg);
}

void RecvPartyMemberJobLevel(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    CPartyMemberInfo member = data->GetPartyMemberByAid(static_cast<int32_t>(ChatPacketU32(packet, 2)));
    if (member.state == 0) return;
    member.jobId = ChatPacketU16(packet, 6);
    member.baseLevel = ChatPacketU16(packet, 8);
    data->AddPartyMember(member);  // the record of the same name is overwritten
    data->RefreshPartyDisplays();
}

void RecvPartyMemberStatus(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const auto accountId = static_cast<int32_t>(ChatPacketU32(packet, 2));
    if (data->GetPartyMemberByAid(accountId).state == 0) return;
    data->SetPartyMemberValue(accountId, ChatPacketU8(packet, 6));
    data->RefreshPartyDisplays();
}

void RecvAgencyJoinResult(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    ShowChatWindow();
    const uint32_t result = ChatPacketU32(packet, 54);
    if (result > 13) return;
    const std::string first = ChatPacketField(packet, 2, kNameField);
    const std::string second = ChatPacketField(packet, 26, kNameField);
    const CClientData* data = InstanceCClientData();
    const bool leader = data && data->m_partyValue == 1;
    auto formatted = [](int32_t message, const std::string& name) {
        return FormatMsgCut(kAgencyLineLimit, MsgStr(message), name);
    };
    std::string text;
    uint32_t colour = kRed;
    switch (result) {
        case 0:
            text = leader ? formatted(3501, first) : formatted(3498, second);
            colour = kAgencyJoinedColour;
            break;
        case 1: text = leader ? formatted(3502, first) : formatted(3499, second); break;
        case 2: text = MsgStr(3497); break;
        case 3: text = MsgStr(3442); break;
        case 4: text = MsgStr(3496); break;
        case 5:
        case 6: text = MsgStr(3492); break;
        case 7: text = formatted(3500, first); break;
        case 8: text = formatted(3503, first); break;
        case 9:
            text = MsgStr(3494);
            if (CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr())
                agency->StopRecruitingOf(ChatPacketU32(packet, 50));
            break;
        case 10: text = MsgStr(3443); break;
        case 11: text = MsgStr(3495); break;
        case 12: text = formatted(608, first); break;
        case 13: text = MsgStr(1816); break;
    }
    PrintChatLine(text, colour);
}

constexpr GameHandlerRoutine kPartyHandlers[] = {
    {"RecvPartyListShort", RecvPartyListShort},
    {"RecvPartyListNoCharId", RecvPartyListNoCharId},
    {"RecvPartyList", RecvPartyList},
    {"RecvPartyMemberAdd", RecvPartyMemberAdd},
    {"RecvPartyMemberAddNoCharId", RecvPartyMemberAddNoCharId},
    {"RecvPartyMemberLeave", RecvPartyMemberLeave},
    {"RecvPartyLeaderChange", RecvPartyLeaderChange},
    {"RecvPartyMemberJobLevel", RecvPartyMemberJobLevel},
    {"RecvPartyMemberStatus", RecvPartyMemberStatus},
    {"RecvInviteResult", RecvInviteResult},
    {"RecvAgencyJoinResult", RecvAgencyJoinResult},
};

}  // namespace

std::span<const GameHandlerRoutine> PartyHandlerRoutines() { return kPartyHandlers; }
