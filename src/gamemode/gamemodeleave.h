#pragma once
// The messages that end the game mode: leaving after a lost connection (1),
// back to the login (141) and out of a replay (278, 281).
#include <cstdint>

class CGameMode;

// True when the message is one of them (it was then handled).
bool HandleGameLeaveMsg(CGameMode& mode, int32_t message);
