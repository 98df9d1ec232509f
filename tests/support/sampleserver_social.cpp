// The sample server's answers to the status window's raises, the emotions,
// the count of players, and the party and friends window's own requests:
// the party's option, a member expelled, the leadership handed on, a friend
// removed.
#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

namespace {

// The status numbers of STR to LUK, and of the points left to raise them.
constexpr uint16_t kSocialFirstStat = 13, kSocialLastStat = 18, kSocialStatusPoints = 9;

}  // namespace

std::vector<uint8_t> SampleServer::Emotions() const {
    std::lock_guard lock(mutex_);
    return emotions_;
}

int32_t SampleServer::StatusPoints() const {
    std::lock_guard lock(mutex_);
    return statusPoints_;
}

std::array<int16_t, 14> SampleServer::DerivedValues(const std::array<uint8_t, 6>& stats) {
    const auto [str, agi, vit, intelligence, dex, luk] = stats;
    const auto v = [](int value) { return static_cast<int16_t>(value); };
    return {v(10 + str),         0, v(5 + intelligence), v(5 + intelligence), v(vit), 0, v(intelligence / 2), 0,
            v(7 + dex),          v(6 + agi), 0, v(1 + luk / 10), 1500, 0};
}

void SampleServer::ScriptSocial() {
    // A stat raised by one for its cost in status points.
    map_->OnPacket(0x00BB, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t stat = SampleU16At(packet, 2);
        if (stat < kSocialFirstStat || stat > kSocialLastStat) {
            Log("a raise of no stat: " + std::to_string(stat));
            return;
        }
        uint8_t value;
        bool raised = false;
        int32_t left;
        std::array<int16_t, 14> before{}, after{};
        {
            std::lock_guard lock(mutex_);
            before = DerivedValues(stats_);
            uint8_t& now = stats_[stat - kSocialFirstStat];
            if (statusPoints_ >= kStatRaiseCost && now < kStatMost) {
                ++now;
                statusPoints_ -= kStatRaiseCost;
                raised = true;
            }
            value = now;
            left = statusPoints_;
            after = DerivedValues(stats_);
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00BC).U16(stat).U8(raised ? 1 : 0).U8(value).Take());
        server.Send(ByteWriter().U16(0x00B0).U16(kSocialStatusPoints).I32(left).Take());
        // The values the stat goes into follow it, as a map server sends them.
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
                server.Send(ByteWriter()
                                .U16(0x00B0)
                                .U16(static_cast<uint16_t>(kFirstDerivedValue + i))
                                .I32(after[i])
                                .Take());
    });
    // An emotion, shown over the player to everyone near.
    map_->OnPacket(0x00BF, [this](LoopbackServer& server, const Bytes& packet) {
        uint32_t who = 0;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* session = SenderSession()) who = session->accountId;
            if (who != 0 && packet.size() >= 3) emotions_.push_back(packet[2]);
        }
        if (who == 0 || packet.size() < 3) return;
        std::lock_guard send(mapSend_);
        server.SendToAll(ByteWriter().U16(0x00C0).U32(who).U8(packet[2]).Take());
    });
    // How many play: the players on the map.
    map_->OnPacket(0x00C1, [this](LoopbackServer& server, const Bytes&) {
        uint32_t count;
        {
            std::lock_guard lock(mutex_);
            count = static_cast<uint32_t>(std::count_if(mapSessions_.begin(), mapSessions_.end(),
                                                        [](const auto& entry) { return entry.second.inMap; }));
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00C2).U32(count).Take());
    });
    // The party's option (how it shares): taken as asked, told to the asker.
    map_->OnPacket(0x0102, [this](LoopbackServer& server, const Bytes& packet) {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x0101).U32(SampleU32At(packet, 2)).Take());
    });
    // The leader expels a member: every member is told, the party's list follows.
    map_->OnPacket(0x0103, [this](LoopbackServer& server, const Bytes& packet) {
        const uint32_t expelled = SampleU32At(packet, 2);
        std::vector<int> told;
        Bytes left;
        {
            std::lock_guard lock(mutex_);
            const MapSession* leader = SenderSession();
            if (!leader || !party_ || party_->members.front() != leader->accountId || expelled == leader->accountId ||
                std::find(party_->members.begin(), party_->members.end(), expelled) == party_->members.end())
                return;
            for (uint32_t member : party_->members)
                if (const int client = MapClientOf(member); client != 0) told.push_back(client);
            const auto joined = party_->characters.find(expelled);
            const std::string name = joined != party_->characters.end() ? joined->second.name : std::string();
            std::erase(party_->members, expelled);
            party_->characters.erase(expelled);
            left = ByteWriter().U16(0x0105).U32(expelled).FixedString(name, 24).U8(1).Take();
        }
        {
            std::lock_guard send(mapSend_);
            for (int client : told) map_->SendToClient(client, left);
        }
        SendPartyList();
    });
    // The leader hands the party to another member.
    map_->OnPacket(0x07DA, [this](LoopbackServer&, const Bytes& packet) {
        const uint32_t next = SampleU32At(packet, 2);
        std::vector<int> told;
        Bytes change;
        {
            std::lock_guard lock(mutex_);
            const MapSession* leader = SenderSession();
            if (!leader || !party_ || party_->members.front() != leader->accountId) return;
            const auto it = std::find(party_->members.begin(), party_->members.end(), next);
            if (it == party_->members.end() || it == party_->members.begin()) return;
            std::iter_swap(party_->members.begin(), it);
            for (uint32_t member : party_->members)
                if (const int client = MapClientOf(member); client != 0) told.push_back(client);
            change = ByteWriter().U16(0x07FC).U32(leader->accountId).U32(next).Take();
        }
        std::lock_guard send(mapSend_);
        for (int client : told) map_->SendToClient(client, change);
    });
    // A friend removed from the list.
    map_->OnPacket(0x0203, [this](LoopbackServer& server, const Bytes& packet) {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x020A).U32(SampleU32At(packet, 2)).U32(SampleU32At(packet, 6)).Take());
    });
}

}  // namespace sample
