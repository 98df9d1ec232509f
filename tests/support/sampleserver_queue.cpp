// The sample server's battleground queue: an application (0x08D7) is
// accepted (0x08D8, result 1) and the applicant stands first in line
// (0x08D9); a cancel of the waiting (0x08DA) is granted (0x08DB, result 1).
#include <mutex>
#include <string>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "support/sample_setup.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

void SampleServer::ScriptEntryQueue() {
    constexpr size_t kQueueNameField = 24;
    map_->OnPacket(0x08D7, [this](LoopbackServer& server, const Bytes& packet) {
        ByteReader reader(packet.data(), packet.size());
        reader.Skip(4);
        const std::string name = reader.FixedString(kQueueNameField);
        if (reader.Failed()) return;
        Log("queue application for " + name);
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x08D8).U8(1).FixedString(name, kQueueNameField).Take());
        server.Send(ByteWriter().U16(0x08D9).FixedString(name, kQueueNameField).I32(kQueueStandbyNumber).Take());
    });
    map_->OnPacket(0x08DA, [this](LoopbackServer& server, const Bytes& packet) {
        ByteReader reader(packet.data(), packet.size());
        reader.Skip(2);
        const std::string name = reader.FixedString(kQueueNameField);
        if (reader.Failed()) return;
        Log("queue cancel for " + name);
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x08DB).U8(1).FixedString(name, kQueueNameField).Take());
    });
}

}  // namespace sample
