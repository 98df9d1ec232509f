#include "fuzzseeds/replayseeds.h"

#include <string>
#include <vector>

#include "clientdata/clientdata.h"
#include "clientdata/replaychunk.h"
#include "contents/replay/replayformat.h"
#include "contents/replay/replaymgr.h"
#include "contents/replay/replaystartstate.h"
#include "fuzzseeds/packetseeds.h"
#include "fuzzseeds/seedfiles.h"
#include "gamemode/actorappearlayouts.h"
#include "navigation/navimgr.h"
#include "support/appearpacket.h"
#include "support/replay_writer.h"

namespace {

std::vector<uint8_t> AsBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The chunks the game mode writes of the world: an actor standing, a ground
// item, a ground skill object, a status icon, a guild id and the interaction
// block, each tagged as the recorder tags them.
void PutWorldChunks(std::map<int, std::vector<uint8_t>>& chunks) {
    const testsupport::Bytes stand =
        testsupport::BuildAppearPacket(0x09FF, testsupport::PlayerAppearFields(2000002, 150004, 41, 41, "Oswin"));
    chunks[14] = ReplayChunkWriter(10000).Payload(217, stand).Finish();
    chunks[15] = ReplayChunkWriter(15000)
                     .Payload(207, testsupport::GroundItemPacket(0x009D, 9001, 501, 40, 42, 1))
                     .Finish();
    chunks[16] = ReplayChunkWriter(17000)
                     .Payload(205, testsupport::GroundSkillOldPacket(9002, 2000001, 42, 40, 0x7E))
                     .Finish();
    std::vector<uint8_t> status(20, 0);
    status[0] = 46;              // the icon
    status[4] = status[5] = 0xFF;  // no end
    status[6] = status[7] = 0xFF;
    chunks[17] = ReplayChunkWriter(19000).Payload(19011, status).Finish();
    chunks[21] = ReplayChunkWriter(13000).Int(13004, 77).Finish();
    chunks[22] = ReplayChunkWriter(14000).Int(14011, 1).Finish();
}

}  // namespace

void WriteReplaySeeds() {
    ReplayFileContent content;
    content.info = ReplayInfo(1, "Yrelle", "field", 0);
    // The client data's start state, as a recording starts it.
    CClientData::CreateInstance();
    const CClientData& data = *InstanceCClientData();
    CReplayMgr recorder;
    RecordClientDataStartState(recorder, data);
    for (const auto& [id, chunk] : recorder.GetRecordedChunks()) content.chunks[id] = chunk;
    content.chunks[3] = data.WriteReplayCharacterState();
    content.chunks[replay::kNavigationChunk] = InstanceCNaviMgr().WriteState();
    PutWorldChunks(content.chunks);
    // Records: the time, an actor, a chat line, a window action and a map change.
    uint32_t ms = 100;
    for (uint16_t id : {0x007F, 0x008E, 0x08AE, 0x0080, 0x0091}) {
        for (const std::string& packet : TypicalGamePackets(id)) content.records.push_back({ms / 40, ms, AsBytes(packet)});
        ms += 500;
    }
    content.records.push_back(
        {ms / 40, ms, testsupport::BuildAppearPacket(0x09FF, testsupport::PlayerAppearFields(2000003, 150005, 39, 40, "Ismarre"))});
    PutSeed("replay", "file.qrf", WriteReplayFile(content));
    PutSeed("replay", "info", replay::WriteInfo(content.info));
    ReplayFileContent bare;
    bare.info = content.info;
    bare.records.push_back({4, 100, {0x7F, 0x00, 1, 2, 3, 4}});
    PutSeed("replay", "bare.qrf", WriteReplayFile(bare));
}
