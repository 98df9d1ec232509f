// The game mode's conversions between world positions and the server's cells
// of the current world's attribute map.
#include <algorithm>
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

const C3dAttr* WorldAttr(const CWorld* world) { return world ? world->m_attr : nullptr; }

}  // namespace

void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const {
    const C3dAttr* attr = WorldAttr(m_world);
    if (!attr) {
        x = z = 0.0f;
        return;
    }
    // The centre of the cell: eight sixteenths into it.
    const float size = static_cast<float>(attr->cellSize);
    x = (static_cast<float>(cellX) - static_cast<float>(attr->width) * 0.5f) * size + size * 8 / 16;
    z = (static_cast<float>(cellY) - static_cast<float>(attr->height) * 0.5f) * size + size * 8 / 16;
}

void CGameMode::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const {
    const C3dAttr* attr = WorldAttr(m_world);
    if (!attr) {
        cellX = cellY = 0;
        return;
    }
    // The integer halves of the size, as the grid is centred on the origin.
    const float size = static_cast<float>(attr->cellSize);
    cellX = FloorToCell(static_cast<float>(attr->width / 2) + x / size);
    cellY = FloorToCell(static_cast<float>(attr->height / 2) + z / size);
}

void CGameMode::WorldToSubCell(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX,
                               int32_t& subY) const {
    const C3dAttr* attr = WorldAttr(m_world);
    cellX = cellY = subX = subY = 0;
    if (!attr || attr->cellSize == 0) return;
    const float size = static_cast<float>(attr->cellSize);
    const float gridX = static_cast<float>(attr->width / 2) + x / size;
    const float gridY = static_cast<float>(attr->height / 2) + z / size;
    cellX = FloorToCell(gridX);
    cellY = FloorToCell(gridY);
    // The place inside the cell; far-off points keep sub-cell 0.
    const auto sixteenths = [](float grid) {
        const float inside = grid - std::floor(grid);
        return std::isfinite(inside) ? std::clamp(static_cast<int32_t>(inside * 16.0f), 0, 15) : 0;
    };
    subX = sixteenths(gridX);
    subY = sixteenths(gridY);
}

void CGameMode::GetPlayerCell(int32_t& cellX, int32_t& cellY) const {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) {
        cellX = cellY = 0;
        return;
    }
    WorldToCell(player->m_pos.x, player->m_pos.z, cellX, cellY);
}
