// The chat room window's member menu and its part of a replay's window
// snapshot.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/controls/uichathisbox.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uimenuwnd.h"

namespace {

constexpr int32_t kRoomMenuSettingsWnd = 30;
constexpr int32_t kRoomMenuKickMsg = 47, kRoomMenuOwnerMsg = 46;
// The server type on which the friend entry is never offered.
constexpr int32_t kRoomMenuNoFriendServer = 3;
constexpr int32_t kRoomMenuRowHeight = 16;
constexpr int32_t kRoomRestoredMsg = 64;
constexpr uint32_t kRoomRestoredColour = 0xFFFF00;

// The result is empty when there is no client data or no character name, so callers get a usable
// string in either case.
std::string RoomOwnName() {
    const CClientData* data = InstanceCClientData();
    const char* own = data ? data->GetCharName() : nullptr;
    return own ? own : "";
}

// A dynamic_cast of a null pointer yields null, so one null result covers a missing mode manager,
// no current mode and a mode of another type. Callers need only that one check.
CGameMode* RoomGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return dynamic_cast<CGameMode*>(modes ? modes->GetCurrentMode() : nullptr);
}

// Without client data the friend lookup is skipped, so the entry can still be offered. The
// player's own name is refused here, which lets the owner branch call this without a check of its
// own.
bool OffersFriendship(const std::string& name, const std::string& own) {
    const CClientData* data = InstanceCClientData();
    return g_serverType != kRoomMenuNoFriendServer && name != own && !(data && data->IsFriendName(name));
}

// A payload shorter than four bytes gives 0, and bytes past the fourth are ignored. The copy
// through memcpy avoids reading an int32_t from an address that may not be aligned for one.
int32_t RoomI32(const uint8_t* payload, size_t size) {
    int32_t value = 0;
    if (size >= sizeof value) std::memcpy(&value, payload, sizeof value);
    return value;
}

}  // namespace

// Fills m_menuEntries from the player's role and the selected member, then passes the texts to the
// menu window in the same order. RunMenuCommand indexes this same vector, so the two orders must
// stay equal. Clearing it first means that each early return for an unusable role leaves no old
// command to run.
void UIChatRoomWnd::BuildMemberMenu() {
    m_menuEntries.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) windows->DeleteWindow(UIMenuWnd::kWindowId);
    const std::string own = RoomOwnName();
    const auto mine = m_members.find(own);
    // A role of -1 is treated like absence from the room, both for the player here and for the
    // selected member below.
    if (mine == m_members.end() || mine->second == -1) return;
    const int32_t myRole = mine->second;
    const auto add = [this](int32_t text, int32_t command) { m_menuEntries.push_back({MsgStr(text), command}); };
    const std::string name = SelectedMember();
    // With no member selected the menu is about the room: an owner gets settings and log saving,
    // any other role only log saving.
    if (name.empty()) {
        if (myRole == kOwnerRole) add(126, kMenuSettings);
        add(312, kMenuSaveLog);
    } else {
        const auto member = m_members.find(name);
        if (member == m_members.end() || member->second == -1) return;
        if (myRole == kOwnerRole) {
            // Kicking and handing over the room make no sense on the owner's own row. For another
            // member who is not yet a friend, the owner's texts are 127, 128, 129, 358 and 126, at
            // indexes 0 to 4.
            if (name != own) {
                add(127, kMenuKick);
                add(128, kMenuMakeOwner);
            }
            add(129, kMenuRules);
            if (OffersFriendship(name, own)) add(358, kMenuAddFriend);
            add(126, kMenuSettings);
        } else if (myRole == 1) {
            add(129, kMenuRules);
            if (OffersFriendship(name, own)) add(358, kMenuAddFriend);
        }
    }
    // A role that is neither owner nor 1 adds nothing for a selected member, so no empty menu
    // window is made.
    if (m_menuEntries.empty() || !windows) return;
    UIWindow* menu = windows->MakeWindow(UIMenuWnd::kWindowId);
    if (!menu) return;
    // The menu receives pointers into the strings held by m_menuEntries, so the vector must not
    // change while they are being sent.
    for (const MenuEntry& entry : m_menuEntries)
        menu->SendMsg(this, UIMenuWnd::kAddEntryMsg, reinterpret_cast<intptr_t>(entry.text.c_str()));
    menu->SendMsg(this, UIMenuWnd::kSetTargetMsg, kWindowId);
    // The fit message follows the last entry and comes before the width and height are read,
    // because the placement below depends on them.
    menu->SendMsg(this, UIMenuWnd::kFitMsg);
    // The menu opens one pixel right of and below the pointer, at 1 or more, and is then pulled
    // back from the far edge. On a screen 800 wide, a menu 100 wide with the pointer at 750 gives
    // 751, then min(700, 751) = 700.
    const int32_t x = std::min(windows->GetScreenWidth() - menu->GetWidth(), std::max(1, g_mouse.GetXPos() + 1));
    const int32_t y = std::min(windows->GetScreenHeight() - menu->GetHeight(), std::max(1, g_mouse.GetYPos() + 1));
    menu->Move(x, y);
}

void UIChatRoomWnd::RunMenuCommand(size_t index) {
    if (index >= m_menuEntries.size()) return;
    // The selection is read when the command runs, not when the menu was built. This local copy
    // also keeps the pointers sent below valid until the method returns.
    const std::string name = SelectedMember();
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (m_menuEntries[index].command) {
        case kMenuKick:
            if (!name.empty() && mode) mode->SendMsg(kRoomMenuKickMsg, reinterpret_cast<intptr_t>(name.c_str()));
            break;
        case kMenuMakeOwner:
            if (!name.empty() && mode) mode->SendMsg(kRoomMenuOwnerMsg, reinterpret_cast<intptr_t>(name.c_str()), 0);
            break;
        case kMenuSettings:
            if (UIWindow* settings = windows ? windows->MakeWindow(kRoomMenuSettingsWnd) : nullptr) {
                // The game mode's room record is preferred, and the window's own is used when no
                // game mode is running. The settings window gets the address of a local copy,
                // which is valid only during the call.
                const CGameMode* game = RoomGameMode();
                const ChatRoomInfo room = game ? game->m_chatRoom : m_room;
                settings->SendMsg(this, kMsgRoom, reinterpret_cast<intptr_t>(&room));
            }
            break;
        case kMenuRules: loginwindows::ShowBox(MsgStr(191), loginwindows::kKindOk); break;
        case kMenuSaveLog: SaveChatLog(); break;
        case kMenuAddFriend:
            if (!name.empty() && windows) windows->SendNameRequest(name.c_str());
            break;
        default: break;
    }
}

// The block order matters to RestoreState: the room id comes after the other room fields because
// it triggers the room message, and owners come before members because an owner block empties the
// list.
std::vector<uint8_t> UIChatRoomWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kTagBegin, {});
    // Without a saved record the window's own rectangle stands in.
    const int32_t rect[4] = {m_layout ? m_layout->X() : GetX(), m_layout ? m_layout->Y() : GetY(),
                             m_layout ? m_layout->W() : GetWidth(), m_layout ? m_layout->H() : GetHeight()};
    std::vector<uint8_t> layout;
    // Each value is written as four bytes, lowest first, so 300 (0x12C) becomes 2C 01 00 00. The
    // four together make the 16 bytes that RestoreState demands.
    for (const int32_t value : rect)
        for (int shift = 0; shift < 32; shift += 8) layout.push_back(static_cast<uint8_t>(value >> shift));
    MakeTlvBlock(state, kTagLayout, layout);
    MakeTlvTextBlock(state, kTagTitle, m_room.title);
    MakeTlvTextBlock(state, kTagPassword, m_room.password);
    MakeTlvI32Block(state, kTagType, m_room.type);
    MakeTlvI32Block(state, kTagUsers, m_room.users);
    MakeTlvI32Block(state, kTagLimit, m_room.limit);
    MakeTlvI32Block(state, kTagRoomId, m_room.roomId);
    for (const auto& [name, role] : m_members)
        if (role == kOwnerRole) MakeTlvTextBlock(state, kTagOwner, name);
    for (const auto& [name, role] : m_members)
        if (role != kOwnerRole) MakeTlvTextBlock(state, kTagMember, name);
    MakeTlvBlock(state, kTagEnd, {});
    return state;
}

void UIChatRoomWnd::RestoreState(intptr_t bytes, intptr_t length) {
    const std::span<const uint8_t> record = RestoreStateBytes(bytes, length);
    // The first two bytes, low byte first, must be the begin tag. Checking this before anything
    // else means a foreign record opens no chat and changes no room data.
    if (record.size() < 2 || (record[0] | record[1] << 8) != kTagBegin) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kRoomRestoredMsg)),
                         kRoomRestoredColour);
    }
    CGameMode* game = RoomGameMode();
    // Without a game mode this local takes the writes, so the handlers below need no null checks.
    // With one, the window's record and the mode's are updated together.
    ChatRoomInfo own;
    ChatRoomInfo& room = game ? game->m_chatRoom : own;
    WalkTlvBlocks(record, kTagBegin, kTagEnd, [&](uint16_t tag, const uint8_t* payload, size_t size) {
        switch (tag) {
            case kTagLayout:
                // Only a whole record of four values is taken.
                if (m_layout && size == 16)
                    for (int i = 0; i < 4; ++i) m_layout->values[static_cast<size_t>(i)] = RoomI32(payload + i * 4, 4);
                break;
            case kTagTitle: m_room.title = room.title = TlvText(payload, size); break;
            case kTagPassword: m_room.password = room.password = TlvText(payload, size); break;
            case kTagType: m_room.type = room.type = RoomI32(payload, size); break;
            case kTagUsers: m_room.users = room.users = RoomI32(payload, size); break;
            case kTagLimit: m_room.limit = room.limit = RoomI32(payload, size); break;
            // This is the last room field in the recorded order, so the room message carries a
            // record that is already filled in.
            case kTagRoomId:
                m_room.roomId = room.roomId = RoomI32(payload, size);
                SendMsg(this, kMsgRoom, reinterpret_cast<intptr_t>(&room));
                break;
            // The list is emptied before the owner is added, so members left from before the
            // restore do not mix with the recorded ones. The member blocks that follow only add.
            case kTagOwner: {
                const std::string name = TlvText(payload, size);
                SendMsg(this, kMsgClearMembers);
                SendMsg(this, kMsgAddMember, reinterpret_cast<intptr_t>(name.c_str()), kOwnerRole);
                break;
            }
            case kTagMember: {
                const std::string name = TlvText(payload, size);
                SendMsg(this, kMsgAddMember, reinterpret_cast<intptr_t>(name.c_str()), 1);
                break;
            }
            default: break;
        }
    });
}
