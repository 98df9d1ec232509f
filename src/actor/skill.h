#pragma once
// A skill lying on the ground (traps, areas). While busy it must not be
// deleted; the world then keeps its id and deletes it once it is free.
#include <cstdint>

#include "actor/gameactor.h"

class CSkill : public CGameActor {
public:
    uint8_t m_busy = 0;
};
