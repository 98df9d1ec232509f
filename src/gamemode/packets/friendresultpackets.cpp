// The answer to a friend request: the new friend joins the friend list, or
// the line says why not.
#include <cstdint>
#include <span>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/partymemberinfo.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"

namespace {

// The handler reads fixed offsets of the packet: the result code at 2, the account and character
// ids at 4 and 8, and a 24-byte name at 12. The code selects the message string, and only code 0
// goes on to change client data. The handler is registered by name in the table at the end.
constexpr uint32_t kFriendAddedColour = 0xFFFF00, kFriendRefusedColour = 0x0000FF;
constexpr size_t kFriendNameField = 24;

void RecvFriendAddResult(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    // Runs before the result is looked at, so it happens even for codes that print nothing.
    ShowChatWindow();
    const auto result = static_cast<int16_t>(ChatPacketU16(packet, 2));
    const std::string name = ChatPacketField(packet, 12, kFriendNameField);
    switch (result) {
        case 0: {
            // Printed before the client data is fetched, so the line appears even when there is no
            // list to add to.
            PrintChatLine(FormatMsg(MsgStr(821), name), kFriendAddedColour);
            CClientData* data = InstanceCClientData();
            if (!data) return;
            CPartyMemberInfo added;
            added.accountId = static_cast<int32_t>(ChatPacketU32(packet, 4));
            added.charId = static_cast<int32_t>(ChatPacketU32(packet, 8));
            added.charName = name;
            data->AddFriend(added);
            // Must follow AddFriend, so that the refresh comes after the list has changed.
            data->RefreshMessengerGroupWnd();
            return;
        }
        case 1: PrintChatLine(FormatMsg(MsgStr(822), name), kFriendRefusedColour); return;
        case 2: PrintChatLine(MsgStr(819), kFriendRefusedColour); return;
        case 3: PrintChatLine(FormatMsg(MsgStr(820), name), kFriendRefusedColour); return;
        case 4: PrintChatLine(FormatMsg(MsgStr(2737), name), kFriendRefusedColour); return;
        case 6: PrintChatLine(FormatMsg(MsgStr(3448), name), kFriendRefusedColour); return;
        case 7: PrintChatLine(FormatMsg(MsgStr(3449), name), kFriendRefusedColour); return;
        case 8: PrintChatLine(FormatMsg(MsgStr(3450), name), kFriendRefusedColour); return;
        // Code 5, negative codes (0xFFFF reads as -1) and codes above 8 end here without a line.
        default: return;
    }
}

constexpr GameHandlerRoutine kFriendHandlers[] = {
    {"RecvFriendAddResult", RecvFriendAddResult},
};

}  // namespace

std::span<const GameHandlerRoutine> FriendHandlerRoutines() { return kFriendHandlers; }
