#pragma once
// Steps the handlers of the actors in view share beyond their own packets.
#include <cstdint>
#include <span>

class CGameMode;

// The actor of the id (the player for the player's own id) heads from where
// it is for the cell (actor message 19 with the flag as its third value).
void MoveActorToCell(CGameMode& mode, uint32_t actorId, int32_t x, int32_t y, int32_t flag);
