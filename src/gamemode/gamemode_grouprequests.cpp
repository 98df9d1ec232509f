// The requests of the party, friend and messenger windows, the guild windows
// and the chat room windows: fixed requests filled from their arguments, and
// the ones checked against the client data and the guild first (names that
// fit their 24-byte fields, the party leadership handed over on leaving,
// guild names without blanks).
#include "gamemode/gamemodemsgs.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/adventureragencymgr.h"
#include "gamemode/chatoutput.h"
#include "gamemode/chatroominfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamerequest.h"
#include "ui/language.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kGroupChatRoomWnd = 28, kGroupMessengerWnd = 34, kGroupPartySettingWnd = 53,
                  kGroupPartyInviteWnd = 208, kGroupPartyBookingWnd = 207;
constexpr uint32_t kGroupNoticeColour = 0x6E96FF, kGroupInviteColour = 0x00FFFF00, kGroupLeaveColour = 255;
// A name field holds at most 23 bytes and its zero.
constexpr size_t kGroupNameField = 24;
constexpr int32_t kGroupNameTooLongMsg = 531;
constexpr int32_t kGroupBoxYes = 171;
// The chat room record of 0x00D5/0x00DE: its head, and the 8-byte password.
constexpr size_t kChatRoomRequestHead = 15, kChatRoomPasswordField = 8;
// The largest emblem a request carries (its head is 4 bytes).
constexpr size_t kGuildEmblemLimit = GameRequest::kMaxVariableRequest - 4;
// "Can NOT use space in Guild Name !!", shown when message 2427 is missing.
constexpr const char* kGuildBlankFallback = "Can NOT use space in Guild Name !!";
// The double-byte blank "　" (CP949).
constexpr std::string_view kWideBlank = "\xa1\xa1";

const char* GroupArgText(intptr_t value) { return value ? reinterpret_cast<const char*>(value) : ""; }

void GroupBox(int32_t message) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->ShowModalMessageBox(MsgStr(message), 0, 1, 1, 0, kGameBoxCaption, 280, 120, 0);
}

// A name that cannot fill a 24-byte field with its end is refused with a box.
bool GroupNameFits(std::string_view name) {
    if (name.size() < kGroupNameField) return true;
    GroupBox(kGroupNameTooLongMsg);
    return false;
}

// The charset tag of the keyboard layout (empty when tagging is off).
std::string GroupCharsetTag() { return g_language ? g_language->GetCharsetTag(0) : std::string(); }

// A reason or notice field of `size` bytes: the tag and the text, the text
// cut so that the field's last byte stays zero.
std::string GroupTaggedText(std::string_view text, size_t size) {
    const std::string tag = GroupCharsetTag();
    const size_t room = size - 1 > tag.size() ? size - 1 - tag.size() : 0;
    return tag + std::string(text.substr(0, room));
}

CGameActor* GroupPlayer(const CGameMode& mode) { return mode.m_world ? mode.m_world->m_player : nullptr; }

// Chat rooms: the settings are kept and recorded, then 0x00D5 or 0x00DE.
void SendChatRoomSettings(CGameMode& mode, uint16_t id, intptr_t recordValue) {
    if (!recordValue) return;
    const auto& room = *reinterpret_cast<const ChatRoomInfo*>(recordValue);
    mode.m_chatRoom = room;
    // The copy of the settings a recording keeps and its playback restores.
    mode.m_replayTexts[0] = room.title;
    mode.m_replayTexts[1] = room.password;
    const int32_t values[4] = {room.type, room.users, room.limit, room.roomId};
    std::copy(std::begin(values), std::end(values), std::begin(mode.m_replayValues));
    mode.RecordAction904();
    const size_t size = kChatRoomRequestHead + room.title.size();
    if (size > GameRequest::kMaxVariableRequest) return;
    GameRequest::Variable(id, size)
        .U16(4, static_cast<uint16_t>(room.limit))
        .U8(6, static_cast<uint8_t>(room.type))
        .Text(7, room.password, kChatRoomPasswordField)
        .Text(kChatRoomRequestHead, room.title, room.title.size())
        .Send();
}

bool ChatRoomWindowOpen() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(kGroupChatRoomWnd);
}

// Messages 58 and 285: a party is named before it is made.
void PrepareParty(int32_t message, const char* nameText) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (data->m_partyFlag != 0) {
        PrintChatLine(MsgStr(1387), kGroupNoticeColour);
        return;
    }
    if (data->GetPartyMemberCount() != 0) return;
    const std::string name(nameText);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (message == 58) {
        if (name.find('#') != std::string::npos) {
            GroupBox(2839);
            return;
        }
        if (!GroupNameFits(name)) return;
        if (windows) {
            windows->DeleteWindow(kGroupPartySettingWnd);
            windows->MakeWindow(kGroupPartySettingWnd);
        }
    } else if (windows) {
        windows->DeleteWindow(kGroupPartyBookingWnd);
    }
    data->m_partyName = name;
}

// Message 61: a leader of a party with others online hands the leadership
// to one on the same map first; with none there, leaving waits.
void LeaveParty(CGameMode& mode) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (data->m_partyValue2 == 1 || data->m_partyValue2 == 2) PrintChatLine(MsgStr(3027), kGroupLeaveColour);
    const int32_t members = data->GetPartyMemberCount();
    if (data->m_partyValue != 0 && members >= 2) {
        bool handedOver = false, othersOnline = false;
        for (int32_t i = 0; i < members && !handedOver; ++i) {
            const CPartyMemberInfo member = data->GetPartyMemberAt(i);
            if (static_cast<uint32_t>(member.accountId) == data->m_accountId || member.offline != 0) continue;
            othersOnline = true;
            if (member.mapName == mode.GetWorldName()) {
                mode.SendMsg(260, member.accountId);
                handedOver = true;
            }
        }
        if (!handedOver) {
            if (othersOnline) {
                PrintChatLine(MsgStr(3273), kGroupLeaveColour);
                return;
            }
            UIWindowMgr* windows = InstanceUIWindowMgr();
            if (!windows ||
                windows->ShowModalMessageBox(MsgStr(3257), 2, 1, 1, 0, kGameBoxCaption, 280, 120, 0) != kGroupBoxYes)
                return;
        }
    } else if (members == 1) {
        if (CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr()) agency->StopRecruiting();
    }
    if (UIWindowMgr* windows = InstanceUIWindowMgr(); windows && windows->GetWindow(kGroupPartyInviteWnd))
        windows->DeleteWindow(kGroupPartyInviteWnd);
    GameRequest(0x0100).Send();
}

// Message 112: a guild name has no blank at either end nor inside, no
// forbidden word, and fits its field.
void CreateGuild(const CGameMode& mode, const char* nameText) {
    const std::string name(nameText);
    const bool blank = name.find(' ') != std::string::npos || name.starts_with(kWideBlank) ||
                       (name.size() >= kWideBlank.size() && name.ends_with(kWideBlank));
    if (blank) {
        std::string text = MsgStr(2427);
        if (text.find("NO MSG") != std::string::npos) text = kGuildBlankFallback;
        PrintChatLine(text, kGroupNoticeColour);
        return;
    }
    if (g_wordFilter.HasForbiddenWord(name.c_str())) {
        PrintChatLine(std::string(MsgStr(3335)).substr(0, 255), kGroupNoticeColour);
        return;
    }
    if (g_serviceType == 12 && name.find('#') != std::string::npos) {
        GroupBox(1124);
        return;
    }
    if (!GroupNameFits(name)) return;
    const CGameActor* player = GroupPlayer(mode);
    if (player && player->GetGuildId() != 0) {
        PrintChatLine(MsgStr(2605), kGroupNoticeColour);
        return;
    }
    const CClientData* data = InstanceCClientData();
    GameRequest(0x0165).U32(2, data ? data->m_charId : 0).Text(6, name, 23).Send();
}

// Message 107 asks for a page of the guild data; the guild model notes it.
void RequestGuildPage(intptr_t page) {
    if (page >= 0 && page < static_cast<intptr_t>(g_guildInfo.pageRequested.size()))
        g_guildInfo.pageRequested[static_cast<size_t>(page)] = 1;
    GameRequest(0x014F).U32(2, static_cast<uint32_t>(page)).Send();
}

// Message 103: the members tab's position changes, in one request from the
// master; a list too long for one request is dropped like one that was sent.
void SendGuildMemberPositions() {
    constexpr size_t kEntry = 12;
    // Only the master sends the list; once sent (or too long to send) it is
    // emptied.
    std::map<int32_t, GUILD_MEMBER_POSITION>& pending = g_guildInfo.pendingMemberPositions;
    if (!g_guildInfo.isMaster || pending.empty()) return;
    GameRequest request = GameRequest::Variable(0x0155, 4 + kEntry * pending.size());
    size_t at = 4;
    for (const auto& [key, change] : pending) {
        request.U32(at, static_cast<uint32_t>(change.accountId))
            .U32(at + 4, static_cast<uint32_t>(change.charId))
            .U32(at + 8, static_cast<uint32_t>(change.positionId));
        at += kEntry;
    }
    pending.clear();
    request.Send();
}

// Message 104: the positions tab's edits, names cut to fit their field
// with its terminator.
void SendGuildPositions() {
    constexpr size_t kEntry = 40, kNameField = 24;
    // Only the master sends the list; once sent (or too long to send) it is
    // emptied.
    std::map<int32_t, GUILD_POSITION_RECORD>& pending = g_guildInfo.pendingPositions;
    if (!g_guildInfo.isMaster || pending.empty()) return;
    GameRequest request = GameRequest::Variable(0x0161, 4 + kEntry * pending.size());
    size_t at = 4;
    for (const auto& [key, position] : pending) {
        const std::string_view name(position.name);
        request.U32(at, static_cast<uint32_t>(position.positionId))
            .U32(at + 4, static_cast<uint32_t>(position.RightsWord()))
            .U32(at + 8, static_cast<uint32_t>(position.rank))
            .U32(at + 12, static_cast<uint32_t>(position.rate))
            .Text(at + 16, name.substr(0, kNameField - 1), kNameField);
        at += kEntry;
    }
    pending.clear();
    request.Send();
}

}  // namespace

bool HandleGroupRequestMsg(CGameMode& mode, int32_t message, intptr_t v1, intptr_t v2, intptr_t v3) {
    CClientData* data = InstanceCClientData();
    const uint32_t ownAid = data ? data->m_accountId : 0, ownGid = data ? data->m_charId : 0;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        case 43:
            SendChatRoomSettings(mode, 0x00D5, v1);
            return true;
        case 44:
            if (ChatRoomWindowOpen()) SendChatRoomSettings(mode, 0x00DE, v1);
            return true;
        case 46:
            GameRequest(0x00E0).U32(2, static_cast<uint32_t>(v2)).Text(6, GroupArgText(v1), kGroupNameField).Send();
            return true;
        case 47:
            GameRequest(0x00E2).Text(2, GroupArgText(v1), kGroupNameField).Send();
            return true;
        case 48:
            if (ChatRoomWindowOpen()) GameRequest(0x00E3).Send();
            return true;
        case 58:
        case 285:
            PrepareParty(message, GroupArgText(v1));
            return true;
        case 59: {
            const std::string name = GroupArgText(v1);
            if (!GroupNameFits(name)) return true;
            GameRequest(0x02C4).Text(2, name, kGroupNameField).Send();
            if (data && data->m_partyValue != 0)
                PrintChatLine(FormatMsg(MsgStr(2059), name.c_str()), kGroupInviteColour);
            return true;
        }
        case 60:
            if (v2 != 0) {
                if (windows) windows->MakeWindow(kGroupMessengerWnd);
            } else if (data) {
                data->m_partyText.clear();
            }
            GameRequest(0x02C7).U32(2, static_cast<uint32_t>(v1)).U8(6, v2 != 0 ? 1 : 0).Send();
            return true;
        case 61:
            LeaveParty(mode);
            return true;
        case 62: {
            if (!data || data->m_partyValue == 0) return true;
            const std::string name = GroupArgText(v1);
            GameRequest(0x0103)
                .U32(2, static_cast<uint32_t>(data->GetPartyMemberIdByName(name)))
                .Text(6, name, kGroupNameField)
                .Send();
            return true;
        }
        case 96:
            GameRequest(0x0102).U32(2, static_cast<uint32_t>(v1)).Send();
            return true;
        case 102: {
            // The emblem file's bytes; one that does not fit the request is not sent.
            if (!g_guildInfo.isMaster || !v1 || v2 <= 0 || static_cast<size_t>(v2) > kGuildEmblemLimit) return true;
            const std::string_view emblem(reinterpret_cast<const char*>(v1), static_cast<size_t>(v2));
            GameRequest::Variable(0x0153, 4 + emblem.size()).Text(4, emblem, emblem.size()).Send();
            return true;
        }
        case 103:
            SendGuildMemberPositions();
            return true;
        case 104:
            SendGuildPositions();
            return true;
        case 105:
            GameRequest(0x014D).Send();
            return true;
        case 106: {
            if (!g_guildInfo.isMaster) return true;
            const std::string name = GroupArgText(v1);
            if (name != g_guildInfo.guildName) {
                GroupBox(366);
                return true;
            }
            GameRequest(0x015D).Text(2, name, 39).Send();
            return true;
        }
        case 107:
            RequestGuildPage(v1);
            return true;
        case 109:
            GameRequest(0x0157).U32(2, static_cast<uint32_t>(v1)).Send();
            return true;
        case 110:
            GameRequest(0x0159)
                .U32(2, static_cast<uint32_t>(g_guildInfo.guildId))
                .U32(6, ownAid)
                .U32(10, ownGid)
                .Text(14, GroupTaggedText(GroupArgText(v1), 40), 39)
                .Send();
            return true;
        case 111: {
            if (!v1 || (!g_guildInfo.isMaster && !g_guildInfo.canExpel)) return true;
            const auto* member = reinterpret_cast<const int32_t*>(v1);
            GameRequest(0x015B)
                .U32(2, static_cast<uint32_t>(member[0]))
                .U32(6, static_cast<uint32_t>(member[1]))
                .U32(10, static_cast<uint32_t>(member[2]))
                .Text(14, GroupTaggedText(GroupArgText(v2), 40), 39)
                .Send();
            return true;
        }
        case 112:
            CreateGuild(mode, GroupArgText(v1));
            return true;
        case 114:
            GameRequest(0x016B).U32(2, static_cast<uint32_t>(v1)).U32(6, static_cast<uint32_t>(v2)).Send();
            return true;
        case 115: {
            const CGameActor* actor = mode.m_world ? mode.m_world->GetGameActorByAID(static_cast<uint32_t>(v1)) : nullptr;
            if (actor && actor->GetGuildId() == 0)
                GameRequest(0x0168).U32(2, static_cast<uint32_t>(v1)).U32(6, ownAid).U32(10, ownGid).Send();
            return true;
        }
        case 118:
            GameRequest(0x016E)
                .U32(2, static_cast<uint32_t>(v1))
                .Text(6, GroupTaggedText(GroupArgText(v2), 60), 59)
                .Text(66, GroupTaggedText(GroupArgText(v3), 120), 119)
                .Send();
            return true;
        case 119:
            GameRequest(0x0170).U32(2, static_cast<uint32_t>(v1)).U32(6, ownAid).U32(10, ownGid).Send();
            return true;
        case 120:
            GameRequest(0x0172).U32(2, static_cast<uint32_t>(v1)).U32(6, static_cast<uint32_t>(v2)).Send();
            return true;
        case 127:
            GameRequest(0x0183).U32(2, static_cast<uint32_t>(v1)).U32(6, static_cast<uint32_t>(v2)).Send();
            return true;
        case 168:
            GameRequest(0x01E8)
                .Text(2, data ? std::string_view(data->m_partyName) : std::string_view(), 24)
                .U8(26, static_cast<uint8_t>(v2))
                .U8(27, static_cast<uint8_t>(v3))
                .Send();
            return true;
        case 175:
            if (v3 != 0 && windows) {
                if (UIWindow* messenger = windows->MakeWindow(kGroupMessengerWnd))
                    messenger->SendMsg(nullptr, 6, 199, 1, 0);
            }
            GameRequest(0x0208)
                .U32(2, static_cast<uint32_t>(v1))
                .U32(6, static_cast<uint32_t>(v2))
                .U32(10, static_cast<uint32_t>(v3))
                .Send();
            return true;
        case 176:
            GameRequest(0x0203).U32(2, static_cast<uint32_t>(v1)).U32(6, static_cast<uint32_t>(v2)).Send();
            return true;
        case 259:
            GameRequest(0x07D7)
                .U32(2, static_cast<uint32_t>(v1))
                .U8(6, static_cast<uint8_t>(v2))
                .U8(7, static_cast<uint8_t>(v3))
                .Send();
            return true;
        case 260:
            if (CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr()) agency->StopRecruiting();
            GameRequest(0x07DA).U32(2, static_cast<uint32_t>(v1)).Send();
            return true;
        case 261:
            if (windows) windows->MakeWindow(168);
            return true;
        case 269:
            // Asked for while it is open, the window manager closes the list.
            if (windows) windows->MakeWindow(169);
            return true;
        case 264: {
            const auto* third = reinterpret_cast<const int32_t*>(v3);
            GameRequest(0x0AF8)
                .U32(2, static_cast<uint32_t>(v1))
                .U32(6, third ? static_cast<uint32_t>(*third) : 0)
                .U8(10, v2 != 0 ? 1 : 0)
                .Send();
            return true;
        }
        case 265: {
            const auto* first = reinterpret_cast<const int32_t*>(v1);
            const auto* second = reinterpret_cast<const int32_t*>(v2);
            GameRequest(0x0AE6)
                .U32(2, second ? static_cast<uint32_t>(*second) : 0)
                .U32(6, first ? static_cast<uint32_t>(*first) : 0)
                .Send();
            return true;
        }
        case 286: {
            if (g_guildInfo.guildId == 0 || !g_guildInfo.canInvite) return true;
            const std::string name = GroupArgText(v1);
            if (!GroupNameFits(name)) return true;
            GameRequest(0x0916).Text(2, name, kGroupNameField).Send();
            PrintChatLine(FormatMsg(MsgStr(382), name.c_str()), kGroupInviteColour);
            return true;
        }
        default:
            return false;
    }
}
