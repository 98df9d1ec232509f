// The game mode's conversions from world positions to the server's cells.
#include <cmath>
#include <cstdint>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace {

// Positions far outside any grid (or not numbers) land on the int range's
// ends instead of an undefined conversion.
int32_t FloorToCell(float v) {
    if (std::isnan(v)) return 0;
    const float f = std::floor(v);
    if (f <= static_cast<float>(INT32_MIN)) return INT32_MIN;
    if (f >= static_cast<float>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(f);
}

}  // namespace

void CGameMode::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    if (!attr) {
        cellX = cellY = 0;
        return;
    }
    // The integer halves of the size, as the grid is centred on the origin.
    const float size = static_cast<float>(attr->cellSize);
    cellX = FloorToCell(static_cast<float>(attr->width / 2) + x / size);
    cellY = FloorToCell(static_cast<float>(attr->height / 2) + z / size);
}

void CGameMode::GetPlayerCell(int32_t& cellX, int32_t& cellY) const {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) {
        cellX = cellY = 0;
        return;
    }
    WorldToCell(player->m_pos.x, player->m_pos.z, cellX, cellY);
}
