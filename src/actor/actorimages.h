#pragma once
// Hallucination copies made from a look alone or from a character in view.
#include <cstdint>

class CHalluPC;
struct C3dVector;

// A copy of a character of the given looks at the position, added to the
// world (null without one); alpha -1 keeps the copy opaque.
CHalluPC* SpawnPlayerImage(int32_t job, int32_t sex, int32_t head, const C3dVector& position, int32_t alpha,
                           int32_t bodyPalette, int32_t headPalette, int32_t bodyStyle);
// A copy of the looks of the player character of the id (the world's player
// for the player's own id) at the position; null when no such character is
// in the world.
CHalluPC* SpawnActorImage(uint32_t actorId, const C3dVector& position);
