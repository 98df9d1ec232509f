// The sample server's ends of a session: a player who quits the game or goes
// back to the character selection is told yes, and a player whose client
// goes (by either of those, or killed) leaves the other players' maps and
// shows as away in the party.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

namespace {

// The answer to the quit request that lets the player go.
constexpr int16_t kQuitGranted = 0;
// The restart request's kind that goes back to the character selection.
constexpr uint8_t kRestartToCharacters = 1;
// The vanish type of a player who logged out.
constexpr uint8_t kVanishLoggedOut = 2;

}  // namespace

void SampleServer::ScriptSessionEnds() {
    // The player has left before it hears so.
    map_->OnPacket(0x018A, [this](LoopbackServer& server, const Bytes&) {
        LeaveMap(server.Sender(), "quits the game");
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x018B).I16(kQuitGranted).Take());
    });
    // A restart (kind 0) stands the player up where it is: nobody dies on
    // the sample map, so it is only granted. The character selection
    // (kind 1) lets the player go; its client comes back through the
    // character server.
    map_->OnPacket(0x00B2, [this](LoopbackServer& server, const Bytes& packet) {
        const uint8_t kind = packet.size() > 2 ? packet[2] : 0;
        if (kind == kRestartToCharacters) LeaveMap(server.Sender(), "goes back to the character selection");
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x00B3).U8(kind).Take());
    });
    map_->OnClientGone([this](LoopbackServer&, int client) { LeaveMap(client, "is gone"); });
}

void SampleServer::LeaveMap(int client, const std::string& why) {
    std::string name;
    Bytes vanish;
    std::vector<int> peers;
    bool inParty = false;
    {
        std::lock_guard lock(mutex_);
        const auto it = mapSessions_.find(client);
        if (it == mapSessions_.end()) return;
        const MapSession left = it->second;
        mapSessions_.erase(it);
        invitations_.erase(left.accountId);
        if (left.accountId == kAccountId) {
            inMap_ = false;
            warpDue_.reset();
        }
        name = left.character.name;
        if (!left.inMap) return;
        vanish = ByteWriter().U16(0x0080).U32(left.accountId).U8(kVanishLoggedOut).Take();
        for (const auto& [other, session] : mapSessions_)
            if (session.inMap) peers.push_back(other);
        inParty = party_ && std::find(party_->members.begin(), party_->members.end(), left.accountId) !=
                                party_->members.end();
    }
    Log(name + " " + why);
    {
        std::lock_guard send(mapSend_);
        for (int peer : peers) map_->SendToClient(peer, vanish);
    }
    // The party keeps the member, shown away.
    if (inParty) SendPartyList();
}

}  // namespace sample
