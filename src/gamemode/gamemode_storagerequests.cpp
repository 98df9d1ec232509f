// The storage's and the cart's moves: inventory to storage (55) and back
// (56), closing the storage (57), inventory to cart (76) and back (77),
// storage to cart (78) and back (79). The second storage takes ids of its
// own; each move first notes the index that moves and marks the entry that
// leaves the inventory, the cart or the storage as on its way.
#include <cstdint>

#include "clientdata/clientdata.h"
#include "gamemode/gamerequest.h"
#include "gamemode/gamemodemsgs.h"

namespace {

// The list whose entry is marked as on its way: it cannot be dragged again
// until the server's answer clears the mark.
enum class Marked { kNone, kInventory, kCart, kStorage };

struct StoreMove {
    int32_t message;
    uint16_t id;
    uint16_t secondId;  // 0: the same id for the second storage
    bool storageMove;  // noted as the storage's moving index (else the cart's)
    Marked marked;
};

constexpr StoreMove kStoreMoves[] = {
    {55, 0x0364, 0x09E1, true, Marked::kInventory}, {56, 0x0365, 0x09E2, true, Marked::kStorage},
    {78, 0x0128, 0x09E4, true, Marked::kStorage},   {76, 0x0126, 0, false, Marked::kNone},
    {77, 0x0127, 0, false, Marked::kNone},          {79, 0x0129, 0x09E3, false, Marked::kCart},
};

void MarkPending(CClientData& data, Marked marked, int32_t index) {
    switch (marked) {
        case Marked::kInventory: data.MarkInventoryItemPending(index); break;
        case Marked::kCart: data.MarkCartItemPending(index); break;
        case Marked::kStorage: data.MarkStorageItemPending(index); break;
        case Marked::kNone: break;
    }
}
constexpr int32_t kStorageCloseMsg = 57;

}  // namespace

bool HandleStorageRequestMsg(int32_t message, intptr_t v1, intptr_t v2) {
    CClientData* data = InstanceCClientData();
    if (!data) return false;
    // The alternative storage is open while its answer's flag stays set.
    const bool second = data->m_storageAccess[0] != 0;
    if (message == kStorageCloseMsg) {
        GameRequest(second ? 0x09BE : 0x0193).Send();
        return true;
    }
    for (const StoreMove& move : kStoreMoves) {
        if (move.message != message) continue;
        (move.storageMove ? data->m_storageMoveIndex : data->m_cartMoveIndex) = static_cast<int32_t>(v1);
        MarkPending(*data, move.marked, static_cast<int32_t>(v1));
        const uint16_t id = second && move.secondId != 0 ? move.secondId : move.id;
        GameRequest(id).U16(2, static_cast<uint16_t>(v1)).U32(4, static_cast<uint32_t>(v2)).Send();
        return true;
    }
    return false;
}
