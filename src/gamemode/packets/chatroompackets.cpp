// The chat room packets the dispatcher handles in place: the room the player
// made, a room changed, closed, entered and left by others, a member's new
// role; and the answers about the ignore list. They keep the game mode's room
// record and tell the chat room window.
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "3dlib/world.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uichatroomwnd.h"

namespace {

// The chat room window and the room settings window close together.
constexpr int32_t kRoomSettingsWnd = 30;
constexpr uint32_t kRoomResultColour = 0xFFFF00, kRoomRefusedColour = 0x0000FF;
constexpr uint32_t kRoomEnteredColour = 0x808000, kRoomLeftColour = 0x000080;
constexpr uint32_t kIgnoreColour = 0x00FFFF, kIgnoreListColour = 0xFFFF00;
constexpr size_t kRoomNameField = 24;

std::string PlayerName() {
    const CClientData* data = InstanceCClientData();
    const char* own = data ? data->GetCharName() : nullptr;
    return own ? own : "";
}

UIWindow* MakeRoomWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->MakeWindow(UIChatRoomWnd::kWindowId) : nullptr;
}

void CloseRoomWindows() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->DeleteWindow(UIChatRoomWnd::kWindowId);
        windows->DeleteWindow(kRoomSettingsWnd);
    }
}

void SendRoom(UIWindow* window, const ChatRoomInfo& room) {
    if (window) window->SendMsg(nullptr, UIChatRoomWnd::kMsgRoom, reinterpret_cast<intptr_t>(&room));
}

// A copy of the game mode's room with the user count at offset 2.
ChatRoomInfo RoomWithUsers(const CGameMode& mode, std::span<const uint8_t> packet) {
    ChatRoomInfo room = mode.m_chatRoom;
    room.users = static_cast<int16_t>(ChatPacketU16(packet, 2));
    return room;
}

// 0x00D6: whether the room the player asked for was made; the player owns it.
void RecvRoomCreated(CGameMode& mode, const GamePacketArgs& args) {
    mode.m_chatRoomRequest = 0;
    switch (ChatPacketU8(args.packet, 2)) {
        case 0: {
            ShowChatLine(MsgStr(64), kRoomResultColour);
            UIWindow* window = MakeRoomWindow();
            mode.m_chatRoomOwner = 1;
            if (!window) return;
            SendRoom(window, mode.m_chatRoom);
            window->SendMsg(nullptr, UIChatRoomWnd::kMsgClearMembers);
            const std::string own = PlayerName();
            window->SendMsg(nullptr, UIChatRoomWnd::kMsgAddMember, reinterpret_cast<intptr_t>(own.c_str()),
                            UIChatRoomWnd::kOwnerRole);
            return;
        }
        case 1: PrintChatLine(MsgStr(65), kRoomRefusedColour); return;
        case 2: PrintChatLine(MsgStr(66), kRoomRefusedColour); return;
        default: return;
    }
}

// 0x00DF: the room the player sits in was changed by its owner.
void RecvRoomChanged(CGameMode& mode, const GamePacketArgs& args) {
    uint32_t owner = 0;
    ChatRoomInfo room;
    if (!ReadChatRoomPacket(args.packet, owner, room)) return;
    mode.NoteChatRoomOwner(static_cast<uint32_t>(room.roomId), owner);
    // The game mode's record follows, so that later arrivals copy the new one.
    mode.m_chatRoom = room;
    SendRoom(MakeRoomWindow(), room);
}

// 0x00D8: a room was closed; its owner's board goes, and the player's room
// windows when it was the player's room.
void RecvRoomClosed(CGameMode& mode, const GamePacketArgs& args) {
    const uint32_t roomId = ChatPacketU32(args.packet, 2);
    if (auto owner = mode.m_chatRoomOwners.find(roomId); owner != mode.m_chatRoomOwners.end() && mode.m_world)
        if (CGameActor* actor = mode.m_world->GetGameActorByAID(owner->second))
            actor->SendMsg(nullptr, ACTOR_MSG_HIDE_CHAT_ROOM_TITLE);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->GetWindow(UIChatRoomWnd::kWindowId) &&
        static_cast<uint32_t>(mode.m_chatRoom.roomId) == roomId)
        CloseRoomWindows();
}

// 0x00DC: someone came into the room.
void RecvRoomMemberEntered(CGameMode& mode, const GamePacketArgs& args) {
    const std::string name = ChatPacketName(args.packet, 4);
    UIWindow* window = MakeRoomWindow();
    if (!window) return;
    SendRoom(window, RoomWithUsers(mode, args.packet));
    window->SendMsg(nullptr, UIChatRoomWnd::kMsgAddMember, reinterpret_cast<intptr_t>(name.c_str()), 1);
    PrintChatRoomLine(FormatMsg(MsgStr(179), name), kRoomEnteredColour);
}

// 0x00DD: someone left the room (or was sent out); the player's own name
// means the player is out.
void RecvRoomMemberLeft(CGameMode& mode, const GamePacketArgs& args) {
    const std::string name = ChatPacketName(args.packet, 4);
    if (name == PlayerName()) {
        CloseRoomWindows();
        return;
    }
    UIWindow* window = MakeRoomWindow();
    if (!window) return;
    SendRoom(window, RoomWithUsers(mode, args.packet));
    window->SendMsg(nullptr, UIChatRoomWnd::kMsgRemoveMember, reinterpret_cast<intptr_t>(name.c_str()));
    const uint8_t kind = ChatPacketU8(args.packet, 2 + 2 + kRoomNameField);
    if (kind == 0 || kind == 1) PrintChatRoomLine(FormatMsg(MsgStr(kind == 0 ? 180 : 181), name), kRoomLeftColour);
}

// 0x00E1: a member's role in the room (the owner's changed).
void RecvRoomMemberRole(CGameMode&, const GamePacketArgs& args) {
    const std::string name = ChatPacketName(args.packet, 6);
    if (UIWindow* window = MakeRoomWindow())
        window->SendMsg(nullptr, UIChatRoomWnd::kMsgMemberRole, reinterpret_cast<intptr_t>(name.c_str()),
                        static_cast<int32_t>(ChatPacketU32(args.packet, 2)));
}

// 0x00D2: the answer to ignoring (kind 0) or hearing again (kind 1) everyone.
void RecvIgnoreAllResult(CGameMode& mode, const GamePacketArgs& args) {
    ShowChatWindow();
    mode.m_ignoreRequest = 0;
    const uint8_t kind = ChatPacketU8(args.packet, 2), result = ChatPacketU8(args.packet, 3);
    if (kind > 1 || result > 1) return;
    PrintChatLine(MsgStr(3427 + kind * 2 + result), kIgnoreColour);
}

// 0x00D4: the names on the ignore list, each on its own line.
void RecvIgnoreList(CGameMode&, const GamePacketArgs& args) {
    ShowChatWindow();
    const size_t length = ChatPacketLength(args.packet);
    const size_t count = length > 4 ? (length - 4) / kRoomNameField : 0;
    PrintChatLine(MsgStr(count > 0 ? 3396 : 3395), kIgnoreListColour);
    for (size_t i = 0; i < count; ++i)
        PrintChatLine(ChatPacketName(args.packet, 4 + i * kRoomNameField), kIgnoreListColour);
}

constexpr GameInlineRow kChatRoomInlineRows[] = {
    {0x00D6, RecvRoomCreated},       {0x00DF, RecvRoomChanged},    {0x00D8, RecvRoomClosed},
    {0x00DC, RecvRoomMemberEntered}, {0x00DD, RecvRoomMemberLeft}, {0x00E1, RecvRoomMemberRole},
    {0x00D2, RecvIgnoreAllResult},   {0x00D4, RecvIgnoreList},
};

}  // namespace

std::span<const GameInlineRow> ChatRoomInlineRows() { return kChatRoomInlineRows; }
