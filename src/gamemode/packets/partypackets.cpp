// The older party packets the dispatcher handles in place: the answer to
// making a party, an invitation, the party's option, a member's hit points,
// a member's place on the map and whether a member stands on the player's
// map, and the two offers that open their windows.
#include <iterator>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kPartyWnd = 34, kPartyInviteWnd = 35, kPartySettingWnd = 53;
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
    if (UIWindow* setting = windows ? windows->GetWindow(kPartySettingWnd) : nullptr)
        setting->SendMsg(nullptr, kPartyOptionMsg);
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
    if (CGameActor* actor = PartyActor(mode, id)) actor->SetPartyMember(here ? 1 : 0);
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
