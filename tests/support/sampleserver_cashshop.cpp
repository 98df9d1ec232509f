// The sample server's cash shop: the lists on the client's request (tab 0:
// red potions and the sword, tab 1: the tunic), the shop opened with the
// sample balances, and purchases paid from the cash and the points (the
// answer carries the new balances; one that the balances do not cover is
// refused with result 1).
#include <cstdint>
#include <utility>
#include <vector>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sample_setup.h"
#include "support/sampleserver.h"

namespace sample {
namespace {

using testsupport::Bytes;
using testsupport::LoopbackServer;

struct CashWare {
    int16_t tab;
    uint32_t itemId;
    uint32_t price;
};
constexpr CashWare kCashWares[] = {
    {0, kPotionItem, kCashShopPotionPrice}, {0, kSwordItem, kCashShopSwordPrice}, {1, kTunicItem, kCashShopTunicPrice}};

Bytes CashTabList(int16_t tab) {
    int16_t count = 0;
    for (const CashWare& ware : kCashWares)
        if (ware.tab == tab) ++count;
    ByteWriter w;
    w.U16(0x08CA).U16(static_cast<uint16_t>(8 + 8 * count)).I16(count).I16(tab);
    for (const CashWare& ware : kCashWares)
        if (ware.tab == tab) w.U32(ware.itemId).U32(ware.price);
    return w.Take();
}

const CashWare* FindCashWare(uint32_t itemId) {
    for (const CashWare& ware : kCashWares)
        if (ware.itemId == itemId) return &ware;
    return nullptr;
}

}  // namespace

void SampleServer::ScriptCashShop() {
    map_->OnPacket(0x08C9, [this](LoopbackServer& server, const Bytes&) {
        std::lock_guard send(mapSend_);
        server.Send(CashTabList(0));
        server.Send(CashTabList(1));
    });
    map_->OnPacket(0x0844, [this](LoopbackServer& server, const Bytes&) {
        ByteWriter w;
        {
            std::lock_guard lock(mutex_);
            w.U16(0x0845).U32(cash_).U32(points_);
        }
        std::lock_guard send(mapSend_);
        server.Send(w.Take());
    });
    map_->OnPacket(0x0848, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t entries = packet.size() >= 10 ? SampleU16At(packet, 4) : 0;
        const uint32_t points = packet.size() >= 10 ? SampleU32At(packet, 6) : 0;
        bool known = packet.size() == 10u + 10u * entries && entries > 0;
        uint64_t total = 0;
        for (size_t k = 0; known && k < entries; ++k) {
            const CashWare* ware = FindCashWare(SampleU32At(packet, 10 + 10 * k));
            const uint32_t count = SampleU32At(packet, 14 + 10 * k);
            known = ware && count >= 1 && count <= 100;
            if (known) total += static_cast<uint64_t>(ware->price) * count;
        }
        ByteWriter w;
        {
            std::lock_guard lock(mutex_);
            const bool paid = known && points <= points_ && points <= total && total - points <= cash_;
            if (paid) {
                cash_ -= static_cast<uint32_t>(total - points);
                points_ -= points;
            }
            w.U16(0x0849).U32(0).I16(paid ? 0 : 1).U32(cash_).U32(points_);
        }
        std::lock_guard send(mapSend_);
        server.Send(w.Take());
    });
}

}  // namespace sample
