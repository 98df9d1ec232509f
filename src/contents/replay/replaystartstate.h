#pragma once
// The client data's part of a replay's start state: its chunks (3, 4 and 6
// to 13) and the skill list and status packets recorded before the first
// received packet.
class CReplayMgr;
class CClientData;

// When a recording starts: the client data's chunks.
void RecordClientDataStartState(CReplayMgr& replay, const CClientData& data);
// After the info chunk: the three skill list packets and, while the
// equipment window's status value is positive, the status packet, as
// unstamped records.
void RecordClientDataStatePackets(CReplayMgr& replay, const CClientData& data);
// When playback enters the game mode: chunks 6, 4, 8, 9, 7, 10, 11, 12 and 13
// of the open replay file (chunk 3 is read earlier, by the login mode).
void RestoreClientDataStartState(const CReplayMgr& replay, CClientData& data);
