// The sample server's trade between two players on the map: one asks, the
// other accepts or refuses; each offers money, and the sample account's
// player also items from its bag; both lock their offers and both confirm,
// and the offers change hands. The friend's player carries no bag here: its
// money is all it can give, and the items it gets are only told to it.
#include <algorithm>
#include <array>
#include <mutex>

#include "base/bytewriter.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

namespace {

// The answers to a trade request (0x01F5) and to an offer (0x00EA).
constexpr uint8_t kTradeNoOne = 1, kTradeBusy = 2, kTradeOpened = 3, kTradeRefused = 4;
constexpr uint8_t kOfferTaken = 0, kOfferRefused = 1;
constexpr uint8_t kTradeAccept = 3;
constexpr uint8_t kLockedOwn = 0, kLockedPartner = 1;
constexpr uint8_t kTradeDone = 0;
constexpr int16_t kTraderLevel = static_cast<int16_t>(SampleServer::kPlayerBaseLevel);
// Ten offers a side, as the trade window holds.
constexpr size_t kOffersPerSide = 10;

// 0x01F5: the answer to a request, with the partner's character id and level.
Bytes TradeAnswer(uint8_t result, uint32_t charId) {
    return ByteWriter().U16(0x01F5).U8(result).U32(charId).U16(static_cast<uint16_t>(kTraderLevel)).Take();
}

// 0x080F: an offer of the partner (item id 0: money, the amount as its count).
Bytes PartnerOffer(uint32_t itemId, uint8_t type, int32_t amount) {
    return ByteWriter().U16(0x080F).U32(itemId).U8(type).I32(amount).U8(1).U8(0).U8(0).Zeros(16).Take();
}

// 0x00A0: an item the trade put in the bag (identified, no cards).
Bytes Gained(uint16_t index, int16_t amount, uint32_t itemId, uint8_t type, uint32_t wear) {
    ByteWriter w;
    w.U16(0x00A0).U16(index).U16(static_cast<uint16_t>(amount)).U32(itemId).U8(1).U8(0).U8(0).Zeros(16);
    w.U16(static_cast<uint16_t>(wear)).U8(type).U8(0);
    return w.Take();
}

}  // namespace

bool SampleServer::Trading() const {
    std::lock_guard lock(mutex_);
    return trade_.has_value();
}

int SampleServer::TradeSide(int client) const {
    if (!trade_) return -1;
    if (trade_->clients[0] == client) return 0;
    return trade_->clients[1] == client ? 1 : -1;
}

void SampleServer::ScriptTrade() {
    // A request to the player of an account on the map.
    map_->OnPacket(0x00E4, [this](LoopbackServer& server, const Bytes& packet) {
        const uint32_t accountId = SampleU32At(packet, 2);
        uint8_t refused = 0;
        int partner = 0;
        Bytes asked;
        {
            std::lock_guard lock(mutex_);
            const MapSession* asker = SenderSession();
            if (!asker || !asker->inMap) return;
            partner = MapClientOf(accountId);
            if (partner == 0 || partner == map_->Sender() || !mapSessions_.at(partner).inMap) {
                refused = kTradeNoOne;
            } else if (trade_) {
                refused = kTradeBusy;
            } else {
                trade_ = TradeState{};
                trade_->clients = {map_->Sender(), partner};
                trade_->accounts = {asker->accountId, accountId};
                asked = ByteWriter()
                            .U16(0x01F4)
                            .FixedString(asker->character.name, 24)
                            .U32(asker->character.id)
                            .I16(kTraderLevel)
                            .Take();
                Log(asker->character.name + " asks " + mapSessions_.at(partner).character.name + " to trade");
            }
        }
        std::lock_guard send(mapSend_);
        if (refused != 0) {
            server.Send(TradeAnswer(refused, 0));
            return;
        }
        map_->SendToClient(partner, asked);
    });
    // The asked player's answer opens the trade for both, or ends it.
    map_->OnPacket(0x00E6, [this](LoopbackServer&, const Bytes& packet) {
        const bool accepted = packet.size() > 2 && packet[2] == kTradeAccept;
        std::array<int, 2> clients{};
        std::array<uint32_t, 2> charIds{};
        {
            std::lock_guard lock(mutex_);
            if (TradeSide(map_->Sender()) != 1 || trade_->open) return;
            clients = trade_->clients;
            for (size_t side = 0; side < 2; ++side) charIds[side] = mapSessions_.at(clients[side]).character.id;
            if (accepted)
                trade_->open = true;
            else
                trade_.reset();
        }
        std::lock_guard send(mapSend_);
        if (!accepted) {
            map_->SendToClient(clients[0], TradeAnswer(kTradeRefused, charIds[1]));
            return;
        }
        map_->SendToClient(clients[0], TradeAnswer(kTradeOpened, charIds[1]));
        map_->SendToClient(clients[1], TradeAnswer(kTradeOpened, charIds[0]));
    });
    // An offer: money (index 0) from either side; items from the sample
    // account's bag only, neither worn nor more than carried.
    map_->OnPacket(0x00E8, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t index = SampleU16At(packet, 2);
        const auto amount = static_cast<int32_t>(SampleU32At(packet, 4));
        uint8_t result = kOfferRefused;
        int partner = 0;
        Bytes offered;
        {
            std::lock_guard lock(mutex_);
            const int side = TradeSide(map_->Sender());
            if (side < 0 || !trade_->open || trade_->locked[static_cast<size_t>(side)]) return;
            const auto s = static_cast<size_t>(side);
            const bool ownBag = trade_->accounts[s] == kAccountId;
            const int32_t purse = ownBag ? money_ : friendMoney_;
            if (index == 0) {
                if (amount > 0 && amount <= purse - trade_->money[s]) {
                    trade_->money[s] += amount;
                    result = kOfferTaken;
                    offered = PartnerOffer(0, 0, trade_->money[s]);
                }
            } else if (const SampleItem* item = ownBag ? FindItem(index) : nullptr;
                       item && item->worn == 0 && amount > 0 && amount <= item->count &&
                       trade_->items[s].size() < kOffersPerSide &&
                       std::none_of(trade_->items[s].begin(), trade_->items[s].end(),
                                    [&](const SampleItem& o) { return o.index == index; })) {
                SampleItem offer = *item;
                offer.count = static_cast<int16_t>(amount);
                trade_->items[s].push_back(offer);
                result = kOfferTaken;
                offered = PartnerOffer(offer.itemId, offer.type, amount);
            }
            partner = trade_->clients[1 - s];
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00EA).U16(index).U8(result).Take());
        if (result == kOfferTaken) map_->SendToClient(partner, offered);
    });
    // A side locks its offer: its own window and the partner's show it.
    map_->OnPacket(0x00EB, [this](LoopbackServer& server, const Bytes&) {
        int partner = 0;
        {
            std::lock_guard lock(mutex_);
            const int side = TradeSide(map_->Sender());
            if (side < 0 || !trade_->open) return;
            trade_->locked[static_cast<size_t>(side)] = true;
            partner = trade_->clients[static_cast<size_t>(1 - side)];
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00EC).U8(kLockedOwn).Take());
        map_->SendToClient(partner, ByteWriter().U16(0x00EC).U8(kLockedPartner).Take());
    });
    // Either side cancels: the trade ends for both, nothing changes hands.
    map_->OnPacket(0x00ED, [this](LoopbackServer&, const Bytes&) {
        std::array<int, 2> clients{};
        {
            std::lock_guard lock(mutex_);
            if (TradeSide(map_->Sender()) < 0) return;
            clients = trade_->clients;
            trade_.reset();
        }
        std::lock_guard send(mapSend_);
        for (int client : clients) map_->SendToClient(client, ByteWriter().U16(0x00EE).Take());
    });
    // Both sides confirm locked offers; then the offers change hands.
    map_->OnPacket(0x00EF, [this](LoopbackServer&, const Bytes&) {
        std::array<int, 2> clients{};
        std::array<std::vector<Bytes>, 2> told;
        {
            std::lock_guard lock(mutex_);
            const int side = TradeSide(map_->Sender());
            if (side < 0 || !trade_->open || !trade_->locked[0] || !trade_->locked[1]) return;
            trade_->confirmed[static_cast<size_t>(side)] = true;
            if (!trade_->confirmed[0] || !trade_->confirmed[1]) return;
            clients = trade_->clients;
            const TradeState done = *trade_;
            trade_.reset();
            for (size_t s = 0; s < 2; ++s) {
                const size_t other = 1 - s;
                const bool ownBag = done.accounts[s] == kAccountId;
                told[s].push_back(ByteWriter().U16(0x00F0).U8(kTradeDone).Take());
                // What leaves this side's bag.
                for (const SampleItem& offer : done.items[s]) {
                    SampleItem* item = ownBag ? FindItem(offer.index) : nullptr;
                    if (!item) continue;
                    item->count = static_cast<int16_t>(item->count - offer.count);
                    told[s].push_back(ByteWriter().U16(0x00AF).U16(offer.index).I16(offer.count).Take());
                }
                items_.erase(std::remove_if(items_.begin(), items_.end(), [](const SampleItem& i) { return i.count <= 0; }),
                             items_.end());
                // What comes from the other side: onto a stack of the same
                // item in this side's bag (as its client shows the bag),
                // else into the first free slot.
                std::vector<SampleItem>& bag = ownBag ? items_ : otherItems_;
                for (const SampleItem& offer : done.items[other]) {
                    uint16_t index;
                    const auto same = std::find_if(bag.begin(), bag.end(), [&](const SampleItem& i) {
                        return i.itemId == offer.itemId && i.worn == 0 && i.wear == 0 && offer.wear == 0;
                    });
                    if (same != bag.end()) {
                        same->count = static_cast<int16_t>(same->count + offer.count);
                        index = same->index;
                    } else {
                        uint16_t free = 2;
                        while (std::any_of(bag.begin(), bag.end(), [free](const SampleItem& i) { return i.index == free; }))
                            ++free;
                        bag.push_back({free, offer.itemId, offer.type, offer.count, offer.wear, 0});
                        index = free;
                    }
                    told[s].push_back(Gained(index, offer.count, offer.itemId, offer.type, offer.wear));
                }
                // Each side's money as the server keeps it: the client took
                // its own offer off already and learns the partner's here.
                int32_t& money = ownBag ? money_ : friendMoney_;
                money += done.money[other] - done.money[s];
                told[s].push_back(ByteWriter().U16(0x00B1).U16(20).I32(money).Take());
            }
            Log("the trade is done");
        }
        std::lock_guard send(mapSend_);
        for (size_t s = 0; s < 2; ++s)
            for (const Bytes& packet : told[s]) map_->SendToClient(clients[s], packet);
    });
}

}  // namespace sample
