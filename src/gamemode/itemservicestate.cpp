/*
 * Keeps the one ItemServiceState in a function-local slot; a reset destroys the old object, so
 * references must be fetched again afterwards.
 */
#include "gamemode/itemservicestate.h"

#include <memory>

namespace {

std::unique_ptr<ItemServiceState>& ItemServiceSlot() {
    static std::unique_ptr<ItemServiceState> state;
    return state;
}

}  // namespace

ItemServiceState& ItemServices() {
    std::unique_ptr<ItemServiceState>& state = ItemServiceSlot();
    if (!state) state = std::make_unique<ItemServiceState>();
    return *state;
}

void ResetItemServices() { ItemServiceSlot() = std::make_unique<ItemServiceState>(); }
