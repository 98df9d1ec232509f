// Reads fuzzed bytes as a replay file: its info items, then the whole file
// through the player with every record released.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

#include "contents/replay/replayformat.h"
#include "contents/replay/replaymgr.h"
#include "scratchdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    replay::Info info;
    replay::ReadInfo(std::span<const uint8_t>(data, size), &info);

    ScratchDir();
    {
        std::ofstream out("fuzzed.qrf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CReplayMgr player;
    if (!player.OpenForReading("fuzzed.qrf")) return 0;
    for (int id = 0; id <= replay::kChunkCount; ++id) player.ReadChunk(id);
    player.SetPlayState(CReplayMgr::STATE_PLAYING);
    player.Seek(player.GetTotalTime() / 2);
    player.SetSeekTarget(UINT32_MAX);
    std::vector<uint8_t> buffer(0x10000);
    uint16_t id = 0, length = 0;
    while (player.ReadNextPacket(buffer.data(), buffer.size(), &id, &length)) {
    }
    player.SetPlayState(CReplayMgr::STATE_IDLE);
    return 0;
}
