#pragma once
// A game object with a place in the map and the id the server knows it by,
// and the object that can carry effects.
#include <cstdint>

#include "3dlib/matrix.h"
#include "actor/gameobject.h"

class CRenderObject : public CGameObject {
public:
    C3dVector m_pos;         // x, height, z
    int32_t m_serverId = 0;  // account or object id of the server
};

class CAbleToMakeEffect : public CRenderObject {
public:
    // Starts a classic skill effect of the id on this object at the offset.
    // The classic effect objects belong to the effect subsystem; until they
    // exist this only records the launch for crash reports and answers none.
    virtual CRenderObject* LaunchEffect(int32_t effectId, const C3dVector& offset, float angle);
};
