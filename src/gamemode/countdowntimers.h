#pragma once
// The running countdowns the clock primitives of the effects show: the
// player's active statuses, each with its id and its end time in ms (0 and
// 999999: a status without end). The status packet handlers keep the list.
#include <vector>

#include "gamemode/statuslists.h"

using CountdownTimer = StatusIconEntry;

// The one list, searched by id from its first entry.
std::vector<CountdownTimer>& CountdownTimerList();
