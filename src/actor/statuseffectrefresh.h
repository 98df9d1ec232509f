#pragma once
// The local player's status effects made again on a new map: effects belong
// to the map they were made on, so after a map change every status still in
// the player's list shows its effect anew, once per map.
#include <cstdint>

class CGameActor;

// Rebuilds the effects of every active status on the actor (the local
// player) and sets the client data's refresh-done switch; nothing for null.
void ApplyStatusEffects(CGameActor* actor);
// Statuses whose own status message shows them again.
bool IsRefreshableStatusEffect(int32_t statusId);
