#pragma once
// A living actor of the map (players, monsters, NPCs). The world indexes
// every actor but the local player in its actor list.
#include <cstdint>

#include "actor/renderobject.h"

class CGameActor : public CAbleToMakeEffect {
public:
    CGameActor() { m_serverId = -1; }

    int32_t GetAID() const { return m_serverId; }
    void SetAID(int32_t id) { m_serverId = id; }

    uint8_t m_objectType = 0;  // 0 player characters
    int32_t m_gid = 0;         // character id of a player character
};

// A player character.
class CPc : public CGameActor {};

// The local player.
class CPlayer : public CPc {};
