/*
 * Carries the client data's state into a recording and back out at playback. Recording appends
 * state blobs as numbered chunks, then puts state packets into the record stream. Restoring hands
 * the same numbers to the matching readers, so a number or layout changed on one side must change
 * on the other.
 */
#include "contents/replay/replaystartstate.h"

#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"

// Each call adds a directory entry, so a second run in one recording would enter these ids twice.
void RecordClientDataStartState(CReplayMgr& replay, const CClientData& data) {
    constexpr int32_t kAppend = CReplayMgr::CHUNK_APPEND;
    replay.WriteChunkData(3, data.WriteReplayCharacterState(), kAppend);
    replay.WriteChunkData(4, data.WriteReplayCharacterExtras(), kAppend);
    replay.WriteChunkData(6, data.WriteReplayQuests(), kAppend);
    replay.WriteChunkData(7, data.WriteReplayParty(), kAppend);
    replay.WriteChunkData(8, data.WriteReplayItems(), kAppend);
    replay.WriteChunkData(9, data.WriteReplayCompanions(), kAppend);
    replay.WriteChunkData(10, data.WriteReplayMemorialDungeon(), kAppend);
    replay.WriteChunkData(11, data.WriteReplayReserved(), kAppend);
    replay.WriteChunkData(12, data.WriteReplayEntryQueue(), kAppend);
    replay.WriteChunkData(13, data.WriteReplayShortcuts(), kAppend);
}

// Nothing is written unless the play state is already 2, as RecordPacketBuffer then returns false.
void RecordClientDataStatePackets(CReplayMgr& replay, const CClientData& data) {
    for (uint16_t packetId : {uint16_t{0x010F}, uint16_t{0x0235}, uint16_t{0x029D}})
        replay.RecordPacketBuffer(data.MakeReplaySkillListPacket(packetId), CReplayMgr::STAMP_NONE);
    if (data.m_equipWindowValue > 0) replay.RecordPacketBuffer(data.MakeReplayStatusPacket(), CReplayMgr::STAMP_NONE);
}

void CReplayMgr::RecordStatePackets() {
    // An id without a kept copy gives null and is skipped; kept packets precede the client data's
    // in the stream.
    for (uint16_t id : {uint16_t{0x099B}, uint16_t{0x01D6}})
        if (const std::vector<uint8_t>* kept = GetKeptPacket(id)) RecordPacketBuffer(*kept, STAMP_NONE);
    if (const CClientData* data = InstanceCClientData()) RecordClientDataStatePackets(*this, *data);
}

// An absent chunk reaches its reader as an empty vector.
void RestoreClientDataStartState(const CReplayMgr& replay, CClientData& data) {
    data.ReadReplayQuests(replay.ReadChunk(6));
    data.ReadReplayCharacterExtras(replay.ReadChunk(4));
    data.ReadReplayItems(replay.ReadChunk(8));
    data.ReadReplayCompanions(replay.ReadChunk(9));
    data.ReadReplayParty(replay.ReadChunk(7));
    data.ReadReplayMemorialDungeon(replay.ReadChunk(10));
    data.ReadReplayReserved(replay.ReadChunk(11));
    data.ReadReplayEntryQueue(replay.ReadChunk(12));
    data.ReadReplayShortcuts(replay.ReadChunk(13));
}
