// The sample server's NPC: a click on it starts a talk (its name over each
// page, a greeting, Next, a second line and a menu); the menu's answer says
// what comes once the talk is closed and offers Close; "Shop" then asks
// whether the player buys or sells. Buying opens its shop
// of potions and tunics, and a purchase puts the goods in the bag and takes
// the money; selling lists what of the bag it takes and pays for a sale;
// "Storage" opens its storage, into which stackable items go from the bag
// and from which they come back; "Barter" opens its barter market, a tunic
// for two potions; "Leave" ends the talk.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {
namespace {

using testsupport::Bytes;
using testsupport::LoopbackServer;

Bytes SampleNpcText(uint16_t id, const std::string& text) {
    ByteWriter w;
    w.U32(SampleServer::kNpcId).Bytes(std::string_view(text)).U8(0);
    return testsupport::VarPacket(id, w.Take());
}

// 0x00A0: the amount of an item put in the bag (identified, no cards).
// 0x0AA7: a move of the entry with the index is refused.
Bytes SampleMoveRefused(uint16_t index) { return ByteWriter().U16(0x0AA7).U16(index).U16(0).Take(); }

Bytes SampleNpcGained(uint16_t index, uint16_t amount, uint32_t itemId, uint16_t wear, uint8_t type) {
    ByteWriter w;
    w.U16(0x00A0).U16(index).U16(amount).U32(itemId).U8(1).U8(0).U8(0).Zeros(16).U16(wear).U8(type).U8(0);
    return w.Take();
}

}  // namespace

void SampleServer::ScriptNpc() {
    // The click: the greeting, and Next.
    map_->OnPacket(0x0090, [this](LoopbackServer& server, const Bytes& packet) {
        if (SampleU32At(packet, 2) != kNpcId) return;
        std::lock_guard send(mapSend_);
        // The portrait at the bottom right (kind 2), the clicks passing it.
        ByteWriter portrait;
        portrait.U16(0x01B3).FixedString(kNpcPortrait, 64).U8(2);
        server.Send(portrait.Take());
        server.Send(SampleNpcText(0x00B4, kNpcSpeaker));
        server.Send(SampleNpcText(0x00B4, kNpcGreeting));
        server.Send(ByteWriter().U16(0x00B5).U32(kNpcId).Take());
    });
    // Next: the second page, and the menu.
    map_->OnPacket(0x00B9, [this](LoopbackServer& server, const Bytes& packet) {
        if (SampleU32At(packet, 2) != kNpcId) return;
        {
            std::lock_guard lock(mutex_);
            talkRequests_.push_back(0x00B9);
        }
        std::lock_guard send(mapSend_);
        server.Send(SampleNpcText(0x00B4, kNpcSpeaker));
        server.Send(SampleNpcText(0x00B4, kNpcSecondLine));
        server.Send(SampleNpcText(0x00B7, kNpcMenu));
    });
    // The talk closed by its Close button; the shop, the storage or the
    // barter the menu chose opens then, as a server's script goes on only
    // once the talk is closed (the talk would otherwise stay open beside it
    // and take the Enter key of its count box).
    map_->OnPacket(0x0146, [this](LoopbackServer& server, const Bytes& packet) {
        if (SampleU32At(packet, 2) != kNpcId) return;
        int32_t row;
        {
            std::lock_guard lock(mutex_);
            talkRequests_.push_back(0x0146);
            row = rowAfterTalk_;
            rowAfterTalk_ = 0;
        }
        // The portrait goes with the talk (kind 255).
        ByteWriter portraitGone;
        portraitGone.U16(0x01B3).FixedString("", 64).U8(255);
        std::vector<Bytes> answers{portraitGone.Take()};
        if (row == kNpcShopRow) answers.push_back(ByteWriter().U16(0x00C4).U32(kNpcId).Take());
        if (row == kNpcStorageRow)
            for (Bytes& opened : StorageOpened()) answers.push_back(std::move(opened));
        if (row == kNpcBarterRow) answers.push_back(BarterOpened());
        std::lock_guard send(mapSend_);
        for (const Bytes& answer : answers) server.Send(answer);
    });
    // The menu's answer: a fresh page with the NPC's answer to the row, and
    // Close; what the row chose opens once the talk is closed.
    map_->OnPacket(0x00B8, [this](LoopbackServer& server, const Bytes& packet) {
        if (SampleU32At(packet, 2) != kNpcId || packet.size() < 7) return;
        {
            std::lock_guard lock(mutex_);
            menuAnswers_.push_back(packet[6]);
            rowAfterTalk_ = packet[6];
        }
        const size_t row = packet[6];
        std::lock_guard send(mapSend_);
        if (row >= 1 && row <= std::size(kNpcMenuAnswers)) {
            server.Send(ByteWriter().U16(0x08D6).U32(kNpcId).Take());
            server.Send(SampleNpcText(0x00B4, kNpcSpeaker));
            server.Send(SampleNpcText(0x00B4, kNpcMenuAnswers[row - 1]));
        }
        server.Send(ByteWriter().U16(0x00B6).U32(kNpcId).Take());
    });
    ScriptNpcStorage();
    ScriptNpcBarter();
    // Buy (0) or sell (1): the wares, or the bag's items it takes with its price.
    map_->OnPacket(0x00C5, [this](LoopbackServer& server, const Bytes& packet) {
        if (SampleU32At(packet, 2) != kNpcId || packet.size() < 7) return;
        ByteWriter list;
        if (packet[6] == 0) {
            for (const Ware& ware : kWares) list.I32(ware.price).I32(ware.price).U8(ware.type).U32(ware.itemId);
        } else {
            std::lock_guard lock(mutex_);
            for (const SampleItem& item : items_)
                if (item.worn == 0) list.U16(item.index).I32(SalePrice(item)).I32(SalePrice(item));
        }
        std::lock_guard send(mapSend_);
        server.Send(testsupport::VarPacket(packet[6] == 0 ? 0x00C6 : 0x00C7, list.Take()));
    });
    // A sale: paid for and taken from the bag, or refused whole when an entry
    // is not in the bag, is worn or is more than the bag holds.
    map_->OnPacket(0x00C9, [this](LoopbackServer& server, const Bytes& packet) {
        const size_t length = std::min<size_t>(SampleU16At(packet, 2), packet.size());
        std::vector<Bytes> answers;
        {
            std::lock_guard lock(mutex_);
            bool whole = true;
            int64_t pay = 0;
            for (size_t at = 4; at + 4 <= length; at += 4) {
                const SampleItem* item = FindItem(SampleU16At(packet, at));
                const uint16_t amount = SampleU16At(packet, at + 2);
                whole = whole && item && item->worn == 0 && amount > 0 && amount <= item->count;
                if (item) pay += static_cast<int64_t>(amount) * SalePrice(*item);
            }
            if (!whole) {
                answers.push_back(ByteWriter().U16(0x00CB).U8(1).Take());
            } else {
                for (size_t at = 4; at + 4 <= length; at += 4) {
                    const uint16_t index = SampleU16At(packet, at);
                    const uint16_t amount = SampleU16At(packet, at + 2);
                    FindItem(index)->count = static_cast<int16_t>(FindItem(index)->count - amount);
                    answers.push_back(ByteWriter().U16(0x00AF).U16(index).I16(static_cast<int16_t>(amount)).Take());
                }
                items_.erase(std::remove_if(items_.begin(), items_.end(), [](const SampleItem& i) { return i.count <= 0; }),
                             items_.end());
                money_ += static_cast<int32_t>(pay);
                answers.push_back(ByteWriter().U16(0x00B1).U16(20).I32(money_).Take());
                answers.push_back(ByteWriter().U16(0x00CB).U8(0).Take());
            }
        }
        std::lock_guard send(mapSend_);
        for (const Bytes& answer : answers) server.Send(answer);
    });
    // A purchase: paid for and put in the bag, or refused whole.
    map_->OnPacket(0x00C8, [this](LoopbackServer& server, const Bytes& packet) {
        const size_t length = std::min<size_t>(SampleU16At(packet, 2), packet.size());
        std::vector<Bytes> answers;
        {
            std::lock_guard lock(mutex_);
            int64_t cost = 0;
            bool known = true;
            for (size_t at = 4; at + 6 <= length; at += 6) {
                const Ware* ware = FindWare(SampleU32At(packet, at + 2));
                known = known && ware;
                if (ware) cost += static_cast<int64_t>(SampleU16At(packet, at)) * ware->price;
            }
            if (!known || cost > money_) {
                answers.push_back(ByteWriter().U16(0x00CA).U8(known ? 1 : 2).Take());
            } else {
                money_ -= static_cast<int32_t>(cost);
                answers.push_back(ByteWriter().U16(0x00CA).U8(0).Take());
                for (size_t at = 4; at + 6 <= length; at += 6) {
                    const uint16_t amount = SampleU16At(packet, at);
                    const Ware& ware = *FindWare(SampleU32At(packet, at + 2));
                    answers.push_back(SampleNpcGained(Stock(ware, amount), amount, ware.itemId,
                                                      static_cast<uint16_t>(ware.wear), ware.type));
                }
                answers.push_back(ByteWriter().U16(0x00B1).U16(20).I32(money_).Take());
            }
        }
        std::lock_guard send(mapSend_);
        for (const Bytes& answer : answers) server.Send(answer);
    });
}

std::vector<int> SampleServer::MenuAnswers() const {
    std::lock_guard lock(mutex_);
    return menuAnswers_;
}

std::vector<uint16_t> SampleServer::TalkRequests() const {
    std::lock_guard lock(mutex_);
    return talkRequests_;
}

const SampleServer::Ware* SampleServer::FindWare(uint32_t itemId) {
    for (const Ware& ware : kWares)
        if (ware.itemId == itemId) return &ware;
    return nullptr;
}

// What the NPC pays for one piece: half its own price for its wares, a
// little for anything else.
int32_t SampleServer::SalePrice(const SampleItem& item) {
    const Ware* ware = FindWare(item.itemId);
    return ware ? ware->price / 2 : kOtherSalePrice;
}

// The bag's index of the bought amount: a potion joins its stack, a piece to
// wear takes a new index.
// The storage's slots and its list: stackable records of 34 bytes after
// the storage's name.
std::vector<Bytes> SampleServer::StorageOpened() {
    std::lock_guard lock(mutex_);
    ByteWriter list;
    list.FixedString(kStorageName, 24);
    for (const SampleItem& item : stored_) {
        list.I16(static_cast<int16_t>(item.index)).U32(item.itemId).U8(item.type).I16(item.count).U32(0);
        list.Zeros(20).U8(1);
    }
    return {ByteWriter().U16(0x00F2).I16(static_cast<int16_t>(stored_.size())).I16(kStorageSlots).Take(),
            testsupport::VarPacket(0x0995, list.Take())};
}

void SampleServer::ScriptNpcStorage() {
    // In from the bag: the bag gives the pieces up, the storage adds them
    // (one entry per item id) and counts its slots again. Worn items, and
    // more than the bag holds, stay where they are: the move is refused, so
    // that the client frees the entry it marked as on its way.
    map_->OnPacket(0x0364, [this](LoopbackServer& server, const Bytes& packet) {
        if (packet.size() < 8) return;
        const uint16_t index = SampleU16At(packet, 2);
        const int32_t amount = static_cast<int32_t>(SampleU32At(packet, 4));
        std::vector<Bytes> answers;
        {
            std::lock_guard lock(mutex_);
            SampleItem* item = FindItem(index);
            if (!item || item->worn != 0 || item->wear != 0 || amount <= 0 || amount > item->count) {
                answers.push_back(SampleMoveRefused(index));
            } else {
                const SampleItem moved = *item;
                item->count = static_cast<int16_t>(item->count - amount);
                answers.push_back(ByteWriter().U16(0x00AF).U16(index).I16(static_cast<int16_t>(amount)).Take());
                items_.erase(std::remove_if(items_.begin(), items_.end(),
                                            [](const SampleItem& i) { return i.count <= 0; }),
                             items_.end());
                auto kept = std::find_if(stored_.begin(), stored_.end(),
                                         [&moved](const SampleItem& s) { return s.itemId == moved.itemId; });
                if (kept == stored_.end()) {
                    uint16_t next = 2;
                    for (const SampleItem& s : stored_)
                        next = std::max<uint16_t>(next, static_cast<uint16_t>(s.index + 1));
                    stored_.push_back({next, moved.itemId, moved.type, 0, 0, 0});
                    kept = stored_.end() - 1;
                }
                kept->count = static_cast<int16_t>(kept->count + amount);
                ByteWriter added;
                added.U16(0x01C4).U16(kept->index).U32(static_cast<uint32_t>(amount)).U32(kept->itemId).U8(kept->type);
                added.U8(1).U8(0).U8(0).Zeros(16);
                answers.push_back(added.Take());
                answers.push_back(
                    ByteWriter().U16(0x00F2).I16(static_cast<int16_t>(stored_.size())).I16(kStorageSlots).Take());
            }
        }
        std::lock_guard send(mapSend_);
        for (const Bytes& answer : answers) server.Send(answer);
    });
    // Out to the bag: the storage gives the pieces up, the bag gains them;
    // more than the entry holds is refused.
    map_->OnPacket(0x0365, [this](LoopbackServer& server, const Bytes& packet) {
        if (packet.size() < 8) return;
        const uint16_t index = SampleU16At(packet, 2);
        const int32_t amount = static_cast<int32_t>(SampleU32At(packet, 4));
        std::vector<Bytes> answers;
        {
            std::lock_guard lock(mutex_);
            auto kept = std::find_if(stored_.begin(), stored_.end(), [index](const SampleItem& s) { return s.index == index; });
            if (kept == stored_.end() || amount <= 0 || amount > kept->count) {
                answers.push_back(SampleMoveRefused(index));
            } else {
                const Ware ware{kept->itemId, kept->type, 0, 0};
                kept->count = static_cast<int16_t>(kept->count - amount);
                answers.push_back(ByteWriter().U16(0x00F6).U16(index).I32(amount).Take());
                answers.push_back(SampleNpcGained(Stock(ware, static_cast<uint16_t>(amount)),
                                                  static_cast<uint16_t>(amount), ware.itemId, 0, ware.type));
                if (kept->count <= 0) stored_.erase(kept);
                answers.push_back(
                    ByteWriter().U16(0x00F2).I16(static_cast<int16_t>(stored_.size())).I16(kStorageSlots).Take());
            }
        }
        std::lock_guard send(mapSend_);
        for (const Bytes& answer : answers) server.Send(answer);
    });
    // Closing: the storage window goes.
    map_->OnPacket(0x0193, [this](LoopbackServer& server, const Bytes&) {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00F8).Take());
    });
}

Bytes SampleServer::BarterOpened() const {
    std::lock_guard lock(mutex_);
    ByteWriter w;
    w.U16(0x0B0E).U16(4 + 25);
    w.U32(kTunicItem).U8(4).I32(barterStock_).U32(kPotionItem).I32(kBarterPotions).I32(100).I32(kBarterKey);
    return w.Take();
}

void SampleServer::ScriptNpcBarter() {
    // A purchase: every record must name the tunic's offer, and the bag must
    // hold the potions for all of them; then the potions go and the tunics come.
    map_->OnPacket(0x0B0F, [this](LoopbackServer& server, const Bytes& packet) {
        constexpr size_t kRecord = 14;
        const size_t length = std::min<size_t>(SampleU16At(packet, 2), packet.size());
        std::vector<Bytes> answers;
        {
            std::lock_guard lock(mutex_);
            int64_t tunics = 0;
            bool known = true;
            for (size_t at = 4; at + kRecord <= length; at += kRecord) {
                const int32_t count = static_cast<int32_t>(SampleU32At(packet, at + 4));
                known = known && SampleU32At(packet, at) == kTunicItem && SampleU32At(packet, at + 10) == kBarterKey &&
                        count > 0;
                tunics += count;
            }
            SampleItem* potions = nullptr;
            for (SampleItem& item : items_)
                if (item.itemId == kPotionItem) potions = &item;
            const int64_t cost = tunics * kBarterPotions;
            if (!known || tunics > barterStock_ || !potions || cost > potions->count) return;
            barterStock_ -= static_cast<int32_t>(tunics);
            potions->count = static_cast<int16_t>(potions->count - cost);
            answers.push_back(ByteWriter().U16(0x00AF).U16(potions->index).I16(static_cast<int16_t>(cost)).Take());
            items_.erase(std::remove_if(items_.begin(), items_.end(), [](const SampleItem& i) { return i.count <= 0; }),
                         items_.end());
            const Ware tunic{kTunicItem, 4, 0, 16};
            for (int64_t n = 0; n < tunics; ++n) answers.push_back(SampleNpcGained(Stock(tunic, 1), 1, kTunicItem, 16, 4));
        }
        std::lock_guard send(mapSend_);
        for (const Bytes& answer : answers) server.Send(answer);
    });
    // The market closed: nothing to answer.
    map_->OnPacket(0x0B12, [](LoopbackServer&, const Bytes&) {});
}

uint16_t SampleServer::Stock(const Ware& ware, uint16_t amount) {
    if (ware.wear == 0)
        for (SampleItem& item : items_)
            if (item.itemId == ware.itemId && item.wear == 0) {
                item.count = static_cast<int16_t>(item.count + amount);
                return item.index;
            }
    uint16_t index = 2;
    for (const SampleItem& item : items_) index = std::max<uint16_t>(index, static_cast<uint16_t>(item.index + 1));
    items_.push_back({index, ware.itemId, ware.type, static_cast<int16_t>(amount), ware.wear, 0});
    return index;
}

}  // namespace sample
