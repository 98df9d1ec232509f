// Framing received packets through the receive queue and the length table,
// against a plain memcpy of the same bytes; and MD5 throughput.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "base/bytewriter.h"
#include "network/connection.h"
#include "network/md5.h"

namespace {

// A mix of fixed, variable and tiny packets, as a map server sends them.
std::vector<uint8_t> PacketStream(int& packets) {
    ByteWriter w;
    packets = 0;
    for (int i = 0; i < 2000; ++i) {
        w.U16(0x0064).Zeros(53);                                                  // fixed, 55 bytes
        w.U16(0x0069).U16(static_cast<uint16_t>(47 + i % 64)).Zeros(43 + i % 64);  // variable
        w.U16(0x0B1C);                                                            // 2 bytes
        w.U16(0x0B20).Zeros(269);                                                 // fixed, 271 bytes
        packets += 4;
    }
    return w.Take();
}

void BM_FramePackets(benchmark::State& state) {
    int packets = 0;
    const std::vector<uint8_t> stream = PacketStream(packets);
    CTevConnection connection;
    static std::array<uint8_t, kPacketBufferSize> buffer;
    for (auto _ : state) {
        connection.InjectRecv(static_cast<int>(stream.size()), stream.data());
        int taken = 0;
        while (connection.RecvPacket(buffer)) ++taken;
        benchmark::DoNotOptimize(taken);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * packets);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
// Read against BM_MemcpyPackets: this time over its time is framing received
// packets through the receive queue and the length table in plain copies of
// the same bytes in and out; 1 would say the framing costs no more.
BENCHMARK(BM_FramePackets);

// The same bytes copied into a queue-sized area and out again, packet by packet.
void BM_MemcpyPackets(benchmark::State& state) {
    int packets = 0;
    const std::vector<uint8_t> stream = PacketStream(packets);
    std::vector<uint8_t> queue(stream.size());
    static std::array<uint8_t, kPacketBufferSize> buffer;
    for (auto _ : state) {
        std::memcpy(queue.data(), stream.data(), stream.size());
        for (size_t at = 0; at < queue.size(); at += 55) {
            const size_t n = std::min<size_t>(55, queue.size() - at);
            std::memcpy(buffer.data(), queue.data() + at, n);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * packets);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
// The reference of BM_FramePackets: no ratio of its own, the same bytes
// copied into a queue-sized area and out again.
BENCHMARK(BM_MemcpyPackets);

void BM_MD5(benchmark::State& state) {
    std::vector<uint8_t> data(static_cast<size_t>(state.range(0)), 0x5A);
    uint8_t digest[16];
    for (auto _ : state) {
        MD5Context ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, data.data(), static_cast<int32_t>(data.size()));
        MD5Final(&ctx, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
// No reference: MD5 throughput for a short and a long input.
BENCHMARK(BM_MD5)->Arg(64)->Arg(1 << 20);

}  // namespace
