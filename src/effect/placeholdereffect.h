#pragma once
// The stand-in of a registered effect id whose class is not written yet: it
// draws nothing and lives while its owner does, so the manager answers every
// registered id as the finished client does and the game code takes the same
// path for it.
#include "effect/effect.h"

class CPlaceholderEffect final : public CEffect {};
