// The sample server's friends: the character has one friend, another
// player's character, who is on line.
#include <mutex>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::LoopbackServer;

void SampleServer::ShowFriends(LoopbackServer& server) {
    std::lock_guard send(mapSend_);
    ByteWriter list;
    list.U32(kFriendAccountId).U32(kFriendCharId);
    server.Send(testsupport::VarPacket(0x0201, list.Take()));
    // The friend's name, then the friend coming on line.
    server.Send(ByteWriter().U16(0x0194).U32(kFriendCharId).FixedString(kFriendName, 24).Take());
    server.Send(ByteWriter()
                    .U16(0x0206)
                    .U32(kFriendAccountId)
                    .U32(kFriendCharId)
                    .U8(0)
                    .FixedString(kFriendName, 24)
                    .Take());
}

}  // namespace sample
