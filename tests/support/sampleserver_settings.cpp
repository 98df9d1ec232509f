// The sample server's answers to the settings the windows keep on the
// server and to the equipment swap set: the equipment window's "show to
// others" and the feeding switches, a quest run or rested from the quest
// windows, and the swap set filled, emptied and put on in place of what the
// character wears.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

namespace {

// The option kinds a client switches: 0 the equipment shown to others, 1 a
// second option, 2 the pet's and 3 the homunculus' feeding.
constexpr uint32_t kSettingsLastKind = 3;
// The swap set's answers: taken, and refused.
constexpr uint16_t kSwapDone = 0, kSwapRefused = 1;

}  // namespace

bool SampleServer::QuestActive() const {
    std::lock_guard lock(mutex_);
    return questActive_;
}

std::vector<uint16_t> SampleServer::SwapSet() const {
    std::lock_guard lock(mutex_);
    std::vector<uint16_t> indexes;
    for (const SwapEntry& entry : swapSet_) indexes.push_back(entry.index);
    return indexes;
}

std::vector<uint32_t> SampleServer::OptionsTold() const {
    std::lock_guard lock(mutex_);
    return optionsTold_;
}

Bytes SampleServer::SwapList() const {
    ByteWriter body;
    for (const SwapEntry& entry : swapSet_) body.U16(entry.index).U32(entry.location);
    return testsupport::VarPacket(0x0A9B, body.Take());
}

void SampleServer::ShowSwapSet(LoopbackServer& server) {
    Bytes list;
    {
        std::lock_guard lock(mutex_);
        list = SwapList();
    }
    std::lock_guard send(mapSend_);
    server.Send(list);
}

void SampleServer::ScriptSettings() {
    // An option switched: the server keeps it and tells it back, which is
    // what the client shows.
    map_->OnPacket(0x02D8, [this](LoopbackServer& server, const Bytes& packet) {
        const uint32_t kind = SampleU32At(packet, 2), value = SampleU32At(packet, 6) != 0 ? 1 : 0;
        if (kind > kSettingsLastKind) {
            Log("an option of no kind: " + std::to_string(kind));
            return;
        }
        {
            std::lock_guard lock(mutex_);
            optionsTold_.push_back(kind << 1 | value);
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x02D9).U32(kind).U32(value).Take());
    });
    // The running quest run or rested: its new state (another quest is
    // answered as it is asked, the sample has no other).
    map_->OnPacket(0x02B6, [this](LoopbackServer& server, const Bytes& packet) {
        const uint32_t quest = SampleU32At(packet, 2);
        const uint8_t active = packet.size() > 6 && packet[6] != 0 ? 1 : 0;
        {
            std::lock_guard lock(mutex_);
            if (quest == kQuestId) questActive_ = active != 0;
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x02B7).U32(quest).U8(active).Take());
    });
    // A piece of the bag into the swap set: where it would be worn.
    map_->OnPacket(0x0A97, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t index = SampleU16At(packet, 2);
        const uint32_t mask = SampleU32At(packet, 4);
        uint32_t location = 0;
        {
            std::lock_guard lock(mutex_);
            const SampleItem* item = FindIn(SenderBag(), index);
            if (item && item->identified && item->worn == 0) location = item->wear & mask;
            const bool held = std::any_of(swapSet_.begin(), swapSet_.end(),
                                          [index](const SwapEntry& e) { return e.index == index; });
            if (held) location = 0;
            // What it takes the place of in the set leaves the set.
            if (location != 0) {
                std::erase_if(swapSet_, [location](const SwapEntry& e) { return (e.location & location) != 0; });
                swapSet_.push_back({index, location});
            }
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x0A98).U16(index).U32(location).U16(location != 0 ? kSwapDone : kSwapRefused).Take());
    });
    // A piece out of the swap set.
    map_->OnPacket(0x0A99, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t index = SampleU16At(packet, 2);
        uint32_t location = 0;
        {
            std::lock_guard lock(mutex_);
            for (const SwapEntry& e : swapSet_)
                if (e.index == index) location = e.location;
            std::erase_if(swapSet_, [index](const SwapEntry& e) { return e.index == index; });
        }
        if (location == 0) {
            Log("a piece out of the swap set that it does not hold: " + std::to_string(index));
            return;
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x0A9A).U16(index).U32(location).U16(kSwapDone).Take());
    });
    // The swap: each piece of the set (or the one piece asked for) is put
    // on, what it takes the place of comes off and into the set; then the
    // set as it is now.
    const auto swap = [this](LoopbackServer& server, bool onePiece, uint16_t only) {
        std::vector<Bytes> answers;
        bool tunicOn = false, tunicOff = false;
        uint32_t wearer = kAccountId;
        size_t putOn = 0;
        Bytes list;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* session = SenderSession()) wearer = session->accountId;
            std::vector<SampleItem>& bag = SenderBag();
            std::vector<SwapEntry> next;
            for (const SwapEntry& entry : swapSet_) {
                SampleItem* piece = FindIn(bag, entry.index);
                if (onePiece && entry.index != only) {
                    next.push_back(entry);
                    continue;
                }
                if (!piece || piece->worn != 0) continue;
                for (SampleItem& other : bag) {
                    if (&other == piece || (other.worn & entry.location) == 0) continue;
                    answers.push_back(ByteWriter().U16(0x099A).U16(other.index).U32(other.worn).U8(0).Take());
                    next.push_back({other.index, other.worn});
                    tunicOff = tunicOff || other.itemId == kTunicItem;
                    other.worn = 0;
                }
                piece->worn = entry.location;
                tunicOn = tunicOn || piece->itemId == kTunicItem;
                answers.push_back(ByteWriter().U16(0x0999).U16(piece->index).U32(piece->worn).U16(0).U8(0).Take());
                ++putOn;
            }
            swapSet_ = std::move(next);
            list = SwapList();
        }
        Log("the swap set is put on: " + std::to_string(putOn) + " pieces");
        std::lock_guard send(mapSend_);
        for (const Bytes& answer : answers) server.Send(answer);
        if (tunicOn != tunicOff) SendTunicDye(server, wearer, tunicOn);
        server.Send(list);
    };
    map_->OnPacket(0x0A9C, [swap](LoopbackServer& server, const Bytes&) { swap(server, false, 0); });
    // One piece of the set dropped on the equipment window.
    map_->OnPacket(0x0ACE, [swap](LoopbackServer& server, const Bytes& packet) {
        swap(server, true, SampleU16At(packet, 2));
    });
}

}  // namespace sample
