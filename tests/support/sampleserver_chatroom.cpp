// The sample server's chat rooms: a room asked for (0x00D5) is made at once
// (0x00D6, result 0), and the asker owns it.
#include <mutex>
#include <string>

#include "base/bytereader.h"
#include "base/bytewriter.h"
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
        Log("chat room made: " + title);
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00D6).U8(0).Take());
    });
}

}  // namespace sample
