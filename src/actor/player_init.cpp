// The local player's set-up when the world makes it: its place and facing on
// the map entry's start cell and its own ids. The order and appearance steps
// come with the player's order logic.
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

void CPlayer::Init(CGameMode* mode) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (mode) {
        float x = 0.0f, z = 0.0f;
        mode->CellToWorld(data->m_playerX, data->m_playerY, x, z);
        m_pos.x = x;
        m_pos.z = z;
        if (mode->m_world && mode->m_world->m_attr) m_pos.y = mode->m_world->m_attr->GetHeight(x, z);
        int32_t cellX = 0, cellY = 0;
        mode->WorldToCell(x, z, cellX, cellY);
        m_localMoveX = cellX;
        m_localMoveY = cellY;
        // Server directions count from south; direction 4 faces 0 degrees.
        m_dirAngle = static_cast<float>(((data->m_playerDir + 4) & 7) * 45);
    }
    SetAID(static_cast<int32_t>(data->m_accountId));
    m_pickable = 1;
    // The status-856 look outlives the player object.
    if (data->m_status856Value != 0) SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 856, 1, data->m_status856Value);
}

CTevEffect* CPlayer::GetStatus152Effect() const {
    return IsAttached(m_status152Effect) ? m_status152Effect : nullptr;
}
