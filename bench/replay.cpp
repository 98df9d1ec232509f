// Replay files: a second of recording at 1000 packets a second written to
// the file against writing the same records (head, copied and scrambled
// payload) to a file plainly, one write each, and a
// forward jump to 99 % of a 50 MB replay against reading and unscrambling
// the whole of it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "interleaved.h"
#include "contents/replay/replaymgr.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace {

constexpr int kPacketsPerSecond = 1000;
constexpr uint32_t kInfoDate = 2026u | 12u << 16 | 16u << 24, kInfoTime = 1u << 8 | 2u << 16 | 3u << 24;

// A recordable packet of 86 bytes.
std::vector<uint8_t> ShopBoard() {
    std::vector<uint8_t> packet(86, 0x41);
    packet[0] = 0x31;
    packet[1] = 0x01;
    return packet;
}

void StartRecording(CReplayMgr& recorder, const char* path) {
    const uint8_t map[replay::kMapItemSize] = {'s', 'm', 'a', 'l', 'l'};
    recorder.OpenFile(path, CReplayMgr::MODE_WRITE);
    recorder.SetRecordInfo(kInfoDate, kInfoTime, "Bench", map, 0, 1, 1, 0, 0, 0, 0);
    recorder.SetPlayState(CReplayMgr::STATE_RECORDING);
    recorder.WriteChunk(CReplayMgr::CHUNK_INFO);
    recorder.MarkRecordStart();
    recorder.StartTiming();
}

void BM_RecordOneSecond(benchmark::State& state) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    std::filesystem::create_directories(dir.Path() / "Replay");
    platform::ScopedFakeClock clock(1000);
    CReplayMgr recorder;
    StartRecording(recorder, "Replay\\bench.qrf");
    const std::vector<uint8_t> packet = ShopBoard();
    const int plainFile = ::open("Replay/plain.qrf", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (plainFile < 0) return state.SkipWithError("no file for the plain records");
    std::vector<uint8_t> record(replay::kRecordHeadSize + packet.size());
    uint32_t milliseconds = 0;
    bool written = true;
    // The ratio: the recorder's second of packets over the same records
    // (the 10-byte head of frames, milliseconds and length, then the copied
    // and scrambled payload) written plainly to a file, one write each.
    // 1 would say the recorder adds nothing to the writes it must make.
    effectbench::RunInterleaved(
        state,
        [&] {
            for (int i = 0; i < kPacketsPerSecond; ++i) {
                clock.Advance(1);
                recorder.RecordPacketBuffer(packet, CReplayMgr::STAMP_TIMED);
            }
        },
        [&] {
            for (int i = 0; i < kPacketsPerSecond; ++i) {
                ++milliseconds;
                const auto length = static_cast<uint16_t>(packet.size());
                std::memcpy(record.data(), &milliseconds, 4);
                std::memcpy(record.data() + 4, &milliseconds, 4);
                std::memcpy(record.data() + 8, &length, 2);
                uint8_t* payload = record.data() + replay::kRecordHeadSize;
                std::memcpy(payload, packet.data(), packet.size());
                replay::Scramble(std::span<uint8_t>(payload, packet.size()), kInfoDate, kInfoTime);
                written = ::write(plainFile, record.data(), record.size()) == static_cast<ssize_t>(record.size()) &&
                          written;
            }
        });
    ::close(plainFile);
    if (!written) state.SkipWithError("a plain record was not written");
    recorder.SetPlayState(CReplayMgr::STATE_IDLE);
    recorder.CloseFile();
}
BENCHMARK(BM_RecordOneSecond)->UseManualTime();

void BM_SeekToTheEnd(benchmark::State& state) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    std::filesystem::create_directories(dir.Path() / "Replay");
    platform::ScopedFakeClock clock(1000);
    {
        CReplayMgr recorder;
        StartRecording(recorder, "Replay\\long.qrf");
        const std::vector<uint8_t> packet = ShopBoard();
        // About 50 MB of records, one every 2 ms.
        const size_t count = 50u * 1024u * 1024u / (packet.size() + replay::kRecordHeadSize);
        for (size_t i = 0; i < count; ++i) {
            clock.Advance(2);
            recorder.RecordPacketBuffer(packet, CReplayMgr::STAMP_TIMED);
        }
        recorder.StopTiming();
        recorder.SetPlayState(CReplayMgr::STATE_IDLE);
        recorder.CloseFile();
    }
    CReplayMgr player;
    if (!player.OpenForReading("Replay/long.qrf")) {
        state.SkipWithError("the replay did not open");
        return;
    }
    player.SetPlayState(CReplayMgr::STATE_PLAYING);
    const uint32_t target = static_cast<uint32_t>(static_cast<uint64_t>(player.GetTotalTime()) * 99 / 100);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::filesystem::file_size(dir.Path() / "Replay" / "long.qrf")));
    effectbench::RunInterleavedPrepared(
        state,
        [&] {
            player.ResetCounters();
            player.StartPlayback();
        },
        [&] { benchmark::DoNotOptimize(player.Seek(target)); },
        [&] {
            std::FILE* file = std::fopen("Replay/long.qrf", "rb");
            if (!file) return;
            const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
            replay::Scramble(std::span<uint8_t>(bytes.data(), read), kInfoDate, kInfoTime);
            benchmark::DoNotOptimize(bytes.data());
        });
    player.SetPlayState(CReplayMgr::STATE_IDLE);
}
// Ratio: a forward jump to 99 % of a 50 MB replay over reading and
// unscrambling the whole file; below 1 the jump pays for itself, 1 would say
// it costs a whole read.
BENCHMARK(BM_SeekToTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
