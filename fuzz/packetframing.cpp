// Frames fuzzed bytes as the server's packet stream, with the length table.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/connection.h"
#include "silentboxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    if (size > 1 << 20) return 0;
    CTevConnection connection;
    connection.InjectRecv(static_cast<int>(size), data);
    std::vector<uint8_t> buffer(kPacketBufferSize);
    std::span<uint8_t, kPacketBufferSize> span(buffer.data(), kPacketBufferSize);
    uint16_t length = 0;
    // Every packet taken shortens the queue: the loop ends.
    while (connection.RecvPacket(span, &length)) {
        if (length == 0) break;
    }
    return 0;
}
