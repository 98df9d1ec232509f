// The sample server's items: what the character carries when it enters the
// map (a stack of potions, a tunic and an unidentified ring in the bag, a
// sword in the hand and the character's own headgear on its head), and the answers to drinking, dropping, putting on (a
// tunic dyes the clothes) and taking off.
#include <algorithm>
#include <iterator>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {
namespace {

using testsupport::Bytes;
using testsupport::LoopbackServer;

// The headgear a character wears, by the view its looks tell: the item
// and the position it is worn at. Each character wears its own, under bag
// indexes of their own.
struct SampleHeadgear {
    uint16_t view;
    uint32_t itemId;
    uint32_t location;
};
constexpr SampleHeadgear kSampleHeadgear[] = {
    {kCapView, kCapItem, 0x100}, {kGlassesView, kGlassesItem, 0x200}, {kFlowerBandView, kFlowerBandItem, 0x100}};
constexpr uint16_t kSampleHeadgearFirstIndex = 40;

uint16_t SampleHeadgearIndex(size_t headgear) { return static_cast<uint16_t>(kSampleHeadgearFirstIndex + headgear); }

bool IsSampleHeadgearIndex(uint16_t index) {
    return index >= kSampleHeadgearFirstIndex && index < kSampleHeadgearFirstIndex + std::size(kSampleHeadgear);
}

}  // namespace

SampleServer::SampleItem* SampleServer::FindItem(uint16_t index) {
    auto it = std::find_if(items_.begin(), items_.end(), [index](const SampleItem& i) { return i.index == index; });
    return it == items_.end() ? nullptr : &*it;
}

std::vector<SampleServer::SampleItem>& SampleServer::SenderBag() {
    const MapSession* session = SenderSession();
    return session && session->accountId != kAccountId ? otherItems_ : items_;
}

SampleServer::SampleItem* SampleServer::FindIn(std::vector<SampleItem>& bag, uint16_t index) {
    auto it = std::find_if(bag.begin(), bag.end(), [index](const SampleItem& i) { return i.index == index; });
    return it == bag.end() ? nullptr : &*it;
}

void SampleServer::ShowItems(LoopbackServer& server, bool sampleAccount, const Character& playing) {
    ByteWriter normal, equipment;
    for (size_t i = 0; i < std::size(kSampleHeadgear); ++i) {
        const SampleHeadgear& headgear = kSampleHeadgear[i];
        if (headgear.view != playing.headTop && headgear.view != playing.headMid) continue;
        // Equip-41, worn where it goes.
        equipment.U16(SampleHeadgearIndex(i)).U32(headgear.itemId).U8(4).U32(headgear.location).U32(headgear.location);
        equipment.U8(0).Zeros(16).U32(0).U16(0).U16(0).U8(1);
    }
    {
        std::lock_guard lock(mutex_);
        for (const SampleItem& item : sampleAccount ? items_ : otherItems_) {
            if (item.wear == 0) {
                // Normal-34: identified, no cards, no expiry.
                normal.U16(item.index).U32(item.itemId).U8(item.type).I16(item.count).U32(0).Zeros(16).U32(0).U8(1);
            } else {
                // Equip-41: identified or not.
                equipment.U16(item.index).U32(item.itemId).U8(item.type).U32(item.wear).U32(item.worn).U8(0);
                equipment.Zeros(16).U32(0).U16(0).U16(0).U8(item.identified ? 1 : 0);
            }
        }
    }
    std::lock_guard send(mapSend_);
    server.Send(testsupport::VarPacket(0x0991, normal.Take()));
    server.Send(testsupport::VarPacket(0x0992, equipment.Take()));
}

void SampleServer::SendTunicDye(LoopbackServer& server, uint32_t wearer, bool worn) {
    // The wearer's look by its account id, for every player on the map: the
    // body palette.
    constexpr uint8_t kBodyPalette = 7;
    const uint32_t palette = worn ? static_cast<uint32_t>(kWornTunicPalette) : 0u;
    server.SendToAll(ByteWriter().U16(0x01D7).U32(wearer).U8(kBodyPalette).U32(palette).U32(0).Take());
}

uint16_t SampleServer::WornClothesColour(uint32_t accountId) const {
    // The account's characters share its bag, and so what it has them wear.
    const std::vector<SampleItem>& bag = accountId == kAccountId ? items_ : otherItems_;
    const bool dyed = std::any_of(bag.begin(), bag.end(),
                                  [](const SampleItem& i) { return i.itemId == kTunicItem && i.worn != 0; });
    return dyed ? static_cast<uint16_t>(kWornTunicPalette) : uint16_t{0};
}

void SampleServer::ScriptItems() {
    // Drinking a potion: one less, the effect for everyone near.
    map_->OnPacket(0x0439, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t index = SampleU16At(packet, 2);
        ByteWriter w;
        bool opensLapineBox = false, healed = false;
        {
            std::lock_guard lock(mutex_);
            std::vector<SampleItem>& bag = SenderBag();
            SampleItem* item = FindIn(bag, index);
            // Using the Lapine box opens it; the box stays in the bag (the
            // use answered as not used, which lets the bag be used again).
            if (item && item->itemId == kLapineBoxItem) opensLapineBox = true;
            const bool drunk = !opensLapineBox && item && item->wear == 0 && item->count > 0;
            if (drunk) --item->count;
            const MapSession* session = SenderSession();
            const uint32_t user = session ? session->accountId : kAccountId;
            // The sample keeps the first character's HP only.
            healed = drunk && item->itemId == kPotionItem && user == kAccountId;
            w.U16(0x01C8).U16(index).U32(item ? item->itemId : 0).U32(user).I16(item ? item->count : 0);
            w.U8(drunk ? 1 : 0);
            bag.erase(std::remove_if(bag.begin(), bag.end(), [](const SampleItem& i) { return i.count <= 0; }), bag.end());
        }
        if (opensLapineBox) {
            std::lock_guard send(mapSend_);
            server.Send(ByteWriter().U16(0x00A8).U16(index).I16(1).U8(0).Take());
            server.Send(ByteWriter().U16(0x0A4E).U32(kLapineBoxItem).Take());
            return;
        }
        {
            std::lock_guard send(mapSend_);
            server.Send(w.Take());
        }
        // A red potion drunk heals.
        if (healed) Heal(server, kPotionHeal);
    });
    // The Lapine box's make: one ingredient of two red potions is used up
    // and the box closes; anything else fails (result 5: something missing).
    map_->OnPacket(0x0A4F, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t index = packet.size() >= 12 ? SampleU16At(packet, 8) : 0;
        const uint16_t amount = packet.size() >= 12 ? SampleU16At(packet, 10) : 0;
        ByteWriter used;
        uint16_t result = 5;
        {
            std::lock_guard lock(mutex_);
            std::vector<SampleItem>& bag = SenderBag();
            SampleItem* item = FindIn(bag, index);
            if (packet.size() == 12 && SampleU32At(packet, 4) == kLapineBoxItem && item &&
                item->itemId == kPotionItem && amount == kLapinePotionsPerIngredient && item->count >= amount) {
                item->count = static_cast<int16_t>(item->count - amount);
                bag.erase(std::remove_if(bag.begin(), bag.end(), [](const SampleItem& i) { return i.count <= 0; }), bag.end());
                used.U16(0x07FA).U16(0).U16(index).I16(static_cast<int16_t>(amount));
                result = 0;
            }
        }
        std::lock_guard send(mapSend_);
        if (result == 0) server.Send(used.Take());
        server.Send(ByteWriter().U16(0x0A50).U16(result).Take());
    });
    // Dropping: the amount leaves the bag.
    map_->OnPacket(0x0363, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t index = SampleU16At(packet, 2);
        const uint16_t amount = SampleU16At(packet, 4);
        ByteWriter w;
        {
            std::lock_guard lock(mutex_);
            std::vector<SampleItem>& bag = SenderBag();
            SampleItem* item = FindIn(bag, index);
            if (!item || item->worn != 0 || amount == 0 || amount > item->count) return;
            item->count -= amount;
            bag.erase(std::remove_if(bag.begin(), bag.end(), [](const SampleItem& i) { return i.count <= 0; }), bag.end());
            w.U16(0x07FA).U16(0).U16(index).I16(static_cast<int16_t>(amount));
        }
        std::lock_guard send(mapSend_);
        server.Send(w.Take());
    });
    // Putting on and taking off: where the piece can go.
    // An unidentified piece cannot be put on.
    map_->OnPacket(0x0998, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t index = SampleU16At(packet, 2);
        const uint32_t mask = SampleU32At(packet, 4);
        ByteWriter w;
        bool tunic = false;
        uint32_t wearer = kAccountId;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* session = SenderSession()) wearer = session->accountId;
            SampleItem* item = FindIn(SenderBag(), index);
            const uint32_t worn = item && item->identified ? item->wear & mask : 0;
            if (worn != 0) item->worn = worn;
            tunic = worn != 0 && item->itemId == kTunicItem;
            w.U16(0x0999).U16(index).U32(worn).U16(0).U8(worn != 0 ? 0 : 2);
        }
        std::lock_guard send(mapSend_);
        server.Send(w.Take());
        if (tunic) SendTunicDye(server, wearer, true);
    });
    map_->OnPacket(0x00AB, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t index = SampleU16At(packet, 2);
        ByteWriter w;
        bool tunic = false;
        uint32_t wearer = kAccountId;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* session = SenderSession()) wearer = session->accountId;
            SampleItem* item = FindIn(SenderBag(), index);
            if (!item && IsSampleHeadgearIndex(index)) {
                // The headgear stays on: the sample's looks keep it.
                w.U16(0x099A).U16(index).U32(0).U8(1);
            } else if (!item || item->worn == 0) {
                return;
            } else {
                w.U16(0x099A).U16(index).U32(item->worn).U8(0);
                item->worn = 0;
                tunic = item->itemId == kTunicItem;
            }
        }
        std::lock_guard send(mapSend_);
        server.Send(w.Take());
        if (tunic) SendTunicDye(server, wearer, false);
    });
}

}  // namespace sample
