#pragma once
// The ping log "PingLog.txt": a block at every accepted map entry, and one
// line per answered server tick while the option is on (g_login.pingLog).
#include <cstdint>
#include <deque>

// Appends the map-entry block (server, address, map, local time); nothing
// when the file cannot be opened.
void WriteMapEntryPingLog(const char* mapName);
// Appends the line of one answered tick request sent at `sentTime`, now
// `now`: seconds since the log's base time and the round trip in ms.
void WriteTickPingLog(uint32_t sentTime, uint32_t now);
// The send times of the tick requests not answered yet, oldest first.
std::deque<uint32_t>& OutstandingTickRequests();
