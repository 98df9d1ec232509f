#include "contents/replay/replaystartstate.h"

#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"

void RecordClientDataStartState(CReplayMgr& replay, const CClientData& data) {
    replay.SetRecordedChunk(3, data.WriteReplayCharacterState());
    replay.SetRecordedChunk(4, data.WriteReplayCharacterExtras());
    replay.SetRecordedChunk(6, data.WriteReplayQuests());
    replay.SetRecordedChunk(7, data.WriteReplayParty());
    replay.SetRecordedChunk(8, data.WriteReplayItems());
    replay.SetRecordedChunk(9, data.WriteReplayCompanions());
    replay.SetRecordedChunk(10, data.WriteReplayMemorialDungeon());
    replay.SetRecordedChunk(11, data.WriteReplayReserved());
    replay.SetRecordedChunk(12, data.WriteReplayEntryQueue());
    replay.SetRecordedChunk(13, data.WriteReplayShortcuts());
    for (uint16_t packetId : {uint16_t{271}, uint16_t{565}, uint16_t{669}})
        replay.RecordPacketBuffer(data.MakeReplaySkillListPacket(packetId), CReplayMgr::STAMP_NONE);
    if (data.m_equipWindowValue != 0) replay.RecordPacketBuffer(data.MakeReplayStatusPacket(), CReplayMgr::STAMP_NONE);
}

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
