// The sample server's loot: the fallen monster leaves a tunic on its cell; a
// pick-up request for it takes it off the ground and puts it in the bag.
#include <algorithm>

#include "base/bytewriter.h"
#include "support/sampleserver.h"

namespace sample {
namespace {

// Where on its cell the loot lies (sixteenths of the cell).
constexpr uint8_t kLootSubCell = 6;

}  // namespace

testsupport::Bytes SampleServer::DropLoot() {
    if (lootOnGround_) return {};
    lootOnGround_ = true;
    const Cell at = monster_;
    Log("the loot falls");
    // An item falling to the ground: object, item, identified, cell, place
    // on the cell, count.
    ByteWriter w;
    w.U16(0x009E).U32(kLootId).U32(kLootItem).U8(1).I16(static_cast<int16_t>(at.x)).I16(static_cast<int16_t>(at.y));
    w.U8(kLootSubCell).U8(kLootSubCell).I16(1);
    return w.Take();
}

void SampleServer::ScriptLoot() {
    map_->OnPacket(0x0362, [this](testsupport::LoopbackServer& server, const testsupport::Bytes& packet) {
        if (packet.size() < 6 || SampleU32At(packet, 2) != kLootId) {
            Log("a pick-up of nothing that lies here");
            return;
        }
        uint16_t index = 0;
        {
            std::lock_guard lock(mutex_);
            if (!lootOnGround_) return;
            lootOnGround_ = false;
            ++lootPicked_;
            for (const SampleItem& item : items_) index = std::max(index, item.index);
            ++index;
            const Ware* ware = FindWare(kLootItem);
            items_.push_back({index, kLootItem, ware ? ware->type : uint8_t{4}, 1, ware ? ware->wear : 0u, 0});
        }
        Log("the loot is picked up");
        // Off the ground, into the bag: index, count, item, identified, no
        // cards, where it can be worn, type, no failure.
        ByteWriter gone, gained;
        gone.U16(0x00A1).U32(kLootId);
        const Ware* ware = FindWare(kLootItem);
        gained.U16(0x00A0).U16(index).U16(1).U32(kLootItem).U8(1).U8(0).U8(0).Zeros(16);
        gained.U16(static_cast<uint16_t>(ware ? ware->wear : 0)).U8(ware ? ware->type : 4).U8(0);
        std::lock_guard send(mapSend_);
        server.Send(gone.Take());
        server.Send(gained.Take());
    });
}

bool SampleServer::LootOnGround() const {
    std::lock_guard lock(mutex_);
    return lootOnGround_;
}

size_t SampleServer::LootPicked() const {
    std::lock_guard lock(mutex_);
    return lootPicked_;
}

}  // namespace sample
