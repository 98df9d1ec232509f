// The sample server's chat rooms: a room asked for (0x00D5) is made at once
// (0x00D6, result 0), and the asker owns it.
#include <mutex>
#include <string>
#include <string_view>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sample_setup.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

void SampleServer::ScriptChatRooms() {
    // The request's head: id, length, limit, public flag, 8-byte password.
    constexpr size_t kRoomRequestHead = 15;
    map_->OnPacket(0x00D5, [this](LoopbackServer& server, const Bytes& packet) {
        if (packet.size() < kRoomRequestHead) return;
        const std::string title(packet.begin() + kRoomRequestHead, packet.end());
        const auto limit = static_cast<int16_t>(SampleU16At(packet, 4));
        const uint8_t kind = packet[6];
        uint32_t owner = 0;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* session = SenderSession()) owner = session->accountId;
        }
        Log("chat room made: " + title);
        // The room as the map shows it: its sign over the owner for everyone
        // near, and to its owner the room with its one member (the answer
        // alone leaves the count of the room's request, no one).
        constexpr uint32_t kRoomId = 1;
        constexpr int16_t kMembers = 1;
        const auto room = [&](uint16_t id) {
            ByteWriter body;
            body.U32(owner).U32(kRoomId).I16(limit).I16(kMembers).U8(kind).Bytes(std::string_view(title));
            return testsupport::VarPacket(id, body.Take());
        };
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00D6).U8(0).Take());
        server.SendToAll(room(0x00D7));
        server.Send(room(0x00DF));
    });
    // Leaving (0x00E3): the room answers that the player left (0x00DD with
    // the player's own name), which closes the room on the client.
    map_->OnPacket(0x00E3, [this](LoopbackServer& server, const Bytes&) {
        std::string name;
        {
            std::lock_guard lock(mutex_);
            for (const Character& c : characters_)
                if (c.id == playingId_) name = c.name;
        }
        Log("chat room left by " + name);
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00DD).U16(0).FixedString(name, 24).U8(0).Take());
    });
}

}  // namespace sample
