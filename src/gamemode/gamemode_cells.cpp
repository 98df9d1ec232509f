// The game mode's conversions between world positions and the server's cells
// of the current world's attribute map.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "3dlib/pathfinder.h"
#include "3dlib/pathinfo.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgformat.h"
#include "platform/clock.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace {

// Positions far outside any grid (or not numbers) land on the int range's
// ends instead of an undefined conversion.
int32_t FloorToCell(float v) {
    // NaN fails both range tests below and would reach the integer cast, so it is caught first and
    // becomes cell 0.
    if (std::isnan(v)) return 0;
    const float f = std::floor(v);
    if (f <= static_cast<float>(INT32_MIN)) return INT32_MIN;
    // INT32_MAX as a float rounds up to 2^31, so >= catches exactly the values that no longer fit;
    // everything below it converts.
    if (f >= static_cast<float>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(f);
}

// Null both without a world and for a world without an attribute map, so callers need one test for
// the two cases.
const C3dAttr* WorldAttr(const CWorld* world) { return world ? world->m_attr : nullptr; }

// The walking speed (ms per cell) and walker kind of the reachability tests.
constexpr int kReachWalkSpeed = 150;
constexpr int kReachWalkerKind = 14;

// Option bit 1: the actor is hidden.
constexpr int32_t kBlockerHiddenBit = 1 << 1;

bool IsUnwalkableCellType(int32_t type) { return type == 1 || type == 5; }

}  // namespace

// Does not check the cell against the map: a cell outside the grid gives a position outside it.
// Only a missing map yields 0, 0.
void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const {
    const C3dAttr* attr = WorldAttr(m_world);
    if (!attr) {
        x = z = 0.0f;
        return;
    }
    // The centre of the cell: eight sixteenths into it.
    const float size = static_cast<float>(attr->cellSize);
    // With width 100 and cell size 5, cell 50 gives (50 - 50) * 5 + 2.5 = 2.5, the middle of the
    // span 0 to 5.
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
    // Rounding down matters left of the grid: with width 100 and size 5, x = -251 gives -0.2 and
    // so cell -1, which IsBlockedCell rejects. Truncation would turn it into the valid cell 0.
    cellX = FloorToCell(static_cast<float>(attr->width / 2) + x / size);
    cellY = FloorToCell(static_cast<float>(attr->height / 2) + z / size);
}

// Same cell as WorldToCell, plus the position inside it in sixteenths. With width 100 and size 5,
// x = 3.75 gives 50.75, so cell 50 and sub-cell 12.
void CGameMode::WorldToCellSub(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX,
                               int32_t& subY) const {
    const C3dAttr* attr = WorldAttr(m_world);
    // Cleared before the early return, so the four outputs are defined even without a map.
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
        // An infinite grid value minus its floor is NaN, hence the finite test. The clamp covers a
        // tiny negative value, whose fraction can round up to 1.0 and would give 16.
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

// Sub-cell 0 is the cell's low edge and 8 its centre, where the result agrees with CellToWorld.
void CGameMode::SubCellToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& x, float& z) const {
    const C3dAttr* attr = WorldAttr(m_world);
    if (!attr) {
        x = z = 0.0f;
        return;
    }
    const float size = static_cast<float>(attr->cellSize);
    x = (static_cast<float>(cellX) - static_cast<float>(attr->width) * 0.5f) * size +
        static_cast<float>(subX) * size / 16.0f;
    z = (static_cast<float>(cellY) - static_cast<float>(attr->height) * 0.5f) * size +
        static_cast<float>(subY) * size / 16.0f;
}

int32_t CGameMode::GetMapWidth() const {
    const C3dAttr* attr = WorldAttr(m_world);
    return attr ? attr->width : 0;
}

int32_t CGameMode::GetMapHeight() const {
    const C3dAttr* attr = WorldAttr(m_world);
    return attr ? attr->height : 0;
}

std::string CGameMode::GetLocationText() const {
    std::string map = m_worldName;
    // Drops the last four characters of the name; a name of four or fewer is shown whole.
    if (map.size() > 4) map.resize(map.size() - 4);
    int32_t x = 0, y = 0;
    GetPlayerCell(x, y);
    return FormatMsg("Location: %s ( %d , %d )", map, x, y);
}

// Only the yes or no of the search is used; the path itself is local and discarded. The start
// sub-cell lets the search begin from the exact place within the cell.
bool CGameMode::HasPath(int32_t fromX, int32_t fromY, int32_t fromSubX, int32_t fromSubY, int32_t toX,
                        int32_t toY) const {
    if (!m_world || !m_world->m_attr) return false;
    CPathInfo path;
    return m_world->GetPathFinder()->FindPath(platform::timeGetTime(), fromX, fromY, fromSubX, fromSubY, toX, toY,
                                              kReachWalkSpeed, path, kReachWalkerKind);
}

// The area is a square with its edges included, not a circle: (10,10) and (13,12) are within 3 but
// not within 2. The 64-bit difference cannot overflow, even for the extreme cells FloorToCell can
// return.
bool CGameMode::IsWithinCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n) {
    return std::abs(static_cast<int64_t>(x1) - x2) <= n && std::abs(static_cast<int64_t>(y1) - y2) <= n;
}

bool CGameMode::IsBlockedCell(int32_t x, int32_t y) const {
    const C3dAttr* attr = WorldAttr(m_world);
    // Cells outside the map count as blocked, so callers can probe neighbours at the border
    // without their own range tests.
    if (!attr || x < 0 || y < 0 || x >= attr->width || y >= attr->height) return true;
    const CAttrCell* cell = attr->GetCell(x, y);
    return !cell || IsUnwalkableCellType(cell->type);
}

bool CGameMode::IsCellBlockedByActor(int32_t x, int32_t y) const {
    for (const auto& [actorId, cell] : m_blockingActors) {
        if (cell.first != x || cell.second != y) continue;
        // An id the world no longer knows still blocks its cell. A hidden actor only skips its own
        // entry, as another actor may be listed on the same cell.
        CGameActor* actor = m_world ? m_world->GetGameActorByAID(static_cast<uint32_t>(actorId)) : nullptr;
        // A hidden actor (option bit 1) lets others pass.
        if (!actor || (actor->m_optionWord & kBlockerHiddenBit) == 0) return true;
    }
    return false;
}

bool CGameMode::CanMoveTo(int32_t x, int32_t y) const {
    if (IsBlockedCell(x, y)) return false;
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) return false;
    int32_t px = 0, py = 0, sx = 0, sy = 0;
    WorldToCellSub(player->m_pos.x, player->m_pos.z, px, py, sx, sy);
    // The player's own cell is not a move, and testing it here also spares a path search.
    if (px == x && py == y) return false;
    return HasPath(px, py, sx, sy, x, y) && !IsCellBlockedByActor(x, y);
}

// On input x and y are the target; they are overwritten only on success and keep the target when
// the result is false.
bool CGameMode::FindReachableCellOnLine(int32_t& x, int32_t& y) const {
    static constexpr int32_t kLineOffsets[9][2] = {{0, 0},  {1, 0},   {1, 1},  {1, -1}, {-1, 0},
                                                   {-1, 1}, {-1, -1}, {0, 1},  {0, -1}};
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) return false;
    int32_t px = 0, py = 0, sx = 0, sy = 0;
    WorldToCellSub(player->m_pos.x, player->m_pos.z, px, py, sx, sy);
    const int32_t dx = px - x, dy = py - y;
    // The longer axis is walked, with ties going to x. Its difference is nonzero whenever the loop
    // runs, so the division below never divides by zero.
    const bool alongY = std::abs(dx) < std::abs(dy);
    // The walking coordinate runs from the target toward the player.
    const int32_t from = alongY ? y : x, to = alongY ? py : px;
    const int32_t step = to > from ? 1 : -1;
    // The player's own row or column is excluded, so a target on the player's cell gives no steps
    // and false.
    for (int32_t r = from; r != to; r += step) {
        // Target (10,10) and player (4,7) give dx = -6, dy = -3; at r = 8 the other coordinate is
        // 10 + (-2 * -3) / -6 = 9.
        const int32_t other = alongY ? x + (r - y) * dx / dy : y + (r - x) * dy / dx;
        const int32_t cx = alongY ? other : r, cy = alongY ? r : other;
        for (const auto& offset : kLineOffsets) {
            const int32_t tx = cx + offset[0], ty = cy + offset[1];
            if (IsBlockedCell(tx, ty) || IsCellBlockedByActor(tx, ty)) continue;
            // The first free cell decides.
            if (!HasPath(px, py, sx, sy, tx, ty)) return false;
            x = tx;
            y = ty;
            return true;
        }
    }
    return false;
}

namespace {
constexpr int32_t kApproachStepOffsets[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
}  // namespace

// Takes x and y as the starting cell and replaces them with a neighbour one step toward the
// target, diagonal if both axes differ. Actors are not considered, only the map's cells.
void CGameMode::GetApproachCell(int32_t targetX, int32_t targetY, int32_t& x, int32_t& y) const {
    const int32_t baseX = x, baseY = y;
    int32_t nx = x + (targetX > x ? 1 : targetX < x ? -1 : 0);
    int32_t ny = y + (targetY > y ? 1 : targetY < y ? -1 : 0);
    if (!IsBlockedCell(nx, ny)) {
        x = nx;
        y = ny;
        return;
    }
    // The neighbours are tried in table order, regardless of the target's direction. If all eight
    // are blocked, x and y are left at the last one tried, (0,-1) from the start.
    for (const auto& offset : kApproachStepOffsets) {
        x = baseX + offset[0];
        y = baseY + offset[1];
        if (!IsBlockedCell(x, y)) return;
    }
}

void CGameMode::GetRangeApproachCell(float towardX, float towardZ, float anchorX, float anchorZ, int32_t& cellX,
                                     int32_t& cellY, int32_t distanceFactor) const {
    float dx = towardX - anchorX, dz = towardZ - anchorZ;
    const float length = std::sqrt(dx * dx + dz * dz);
    // When both points coincide the direction stays zero, and the search starts from the anchor's
    // own cell instead of dividing by zero.
    if (length > 0.0f) {
        dx /= length;
        dz /= length;
    }
    // The reach is in world units and ignores the real distance between the points. Anchor (0,0),
    // toward (30,40) and factor 2 give the direction (0.6,0.8) and the point (6,8).
    const float reach = 5.0f * static_cast<float>(distanceFactor);
    WorldToCell(anchorX + dx * reach, anchorZ + dz * reach, cellX, cellY);
    if (!IsBlockedCell(cellX, cellY)) return;
    const int32_t baseX = cellX, baseY = cellY;
    for (const auto& offset : kApproachStepOffsets) {
        cellX = baseX + offset[0];
        cellY = baseY + offset[1];
        if (!IsBlockedCell(cellX, cellY)) return;
    }
}

int32_t CGameMode::AngleToDirection(float degrees) {
    const float clamped = std::isfinite(degrees) ? std::clamp(degrees, -1e6f, 1e6f) : 0.0f;
    // Whole degrees are shifted by 180 and cut into 45-degree sectors: -180 gives 0, 0 gives 4, 90
    // gives 6, and 180 wraps from 8 to 0. From -180 upward the result stays within 0 to 7.
    return ((static_cast<int32_t>(clamped) + 180) / 45) % 8;
}

bool CGameMode::IsPickupRequested(int32_t itemId) const {
    return std::find(m_pickupRequests.begin(), m_pickupRequests.end(), itemId) != m_pickupRequests.end();
}

void CGameMode::ForgetPickupRequest(int32_t itemId) {
    const auto it = std::find(m_pickupRequests.begin(), m_pickupRequests.end(), itemId);
    // Erases the first match only, and an id that is not listed changes nothing.
    if (it != m_pickupRequests.end()) m_pickupRequests.erase(it);
}

bool CGameMode::IsListedAccount(uint32_t accountId) const {
    return std::find(m_listedAccountIds.begin(), m_listedAccountIds.end(), accountId) != m_listedAccountIds.end();
}
