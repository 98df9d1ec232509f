// The sample server's social side: the character's one friend, another
// player's character, who is on line; the players on the map seeing each
// other; whispers between them; and the one party they can make.
#include <algorithm>
#include <ctime>
#include <mutex>

#include "base/bytewriter.h"
#include "gamemode/actorappearlayouts.h"
#include "support/appearpacket.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

namespace {

constexpr uint16_t kPlayerWalkSpeed = 150;
// Roles are not stored with the party: SendPartyList derives them from the place in the member
// list, where the first member leads.
constexpr uint8_t kLeaderRole = 0, kMemberRole = 1;
// The friend's party booking: its number, and its place, the sample field
// (the first map of the booking scripts' region).
constexpr int32_t kFriendBookingId = 1;
constexpr uint16_t kFieldBookingPlace = 0x0100;

// Reads a party's member list, so callers hold mutex_ around the call.
bool PartyHas(const std::vector<uint32_t>& members, uint32_t accountId) {
    return std::find(members.begin(), members.end(), accountId) != members.end();
}

}  // namespace

// All three packets go out under one hold of mapSend_, so nothing else sent under that lock can
// come between them. Only constants are read, so mutex_ is not needed.
void SampleServer::ShowFriends(LoopbackServer& server) {
    std::lock_guard send(mapSend_);
    ByteWriter list;
    list.U32(kFriendAccountId).U32(kFriendCharId);
    server.Send(testsupport::VarPacket(0x0201, list.Take()));
    // The friend's name, then the friend coming on line.
    server.Send(ByteWriter().U16(0x0194).U32(kFriendCharId).FixedString(kFriendName, 24).Take());
    server.Send(ByteWriter()
                    .U16(0x0206)
                    .U32(kFriendAccountId)
                    .U32(kFriendCharId)
                    .U8(0)
                    .FixedString(kFriendName, 24)
                    .Take());
}

// The pointer leads into mapSessions_, so call this with mutex_ held and drop the result before
// releasing it. Null means that the sending connection has no session.
SampleServer::MapSession* SampleServer::SenderSession() {
    const auto it = mapSessions_.find(map_->Sender());
    return it == mapSessions_.end() ? nullptr : &it->second;
}

// Finds a player who is on the map by exact name, leaving out the connection `except`, so that
// players do not find themselves. 0 stands for nobody, and the loop runs on past a match, so the
// last one in the map's order wins. Call with mutex_ held.
int SampleServer::MapClientNamed(const std::string& name, int except) const {
    int found = 0;  // the latest connection of that player
    for (const auto& [client, session] : mapSessions_)
        if (client != except && session.inMap && session.character.name == name) found = client;
    return found;
}

// Unlike MapClientNamed, this also finds a session that is not on the map yet; callers to whom
// that matters test inMap themselves. 0 means that the account has no connection. Call with mutex_
// held.
int SampleServer::MapClientOf(uint32_t accountId) const {
    int found = 0;
    for (const auto& [client, session] : mapSessions_)
        if (session.accountId == accountId) found = client;
    return found;
}

// Introduces a newcomer both ways. With A and B on the map and C arriving, `others` holds the
// packets of A and B, which go to C, and `peers` holds their connections, which each get C's
// packet. Everything is built under mutex_ and sent only after its release, so the two locks are
// never held together here.
void SampleServer::ShowPlayers(LoopbackServer& server, int client) {
    // Under the lock: the sample player's worn tunic dyes its clothes for
    // those who come later too.
    const auto appear = [this](const MapSession& s) {
        ActorAppearFields f;
        f.objectType = 0;
        f.actorId = s.accountId;
        f.charId = s.character.id;
        f.speed = kPlayerWalkSpeed;
        f.job = s.character.job;
        f.head = s.character.hairStyle;
        f.sexByte = s.character.sex;
        f.accessoryTop = s.character.headTop;
        f.accessoryMid = s.character.headMid;
        testsupport::PackCell(f.position, s.cell.x, s.cell.y, 0);
        f.xSize = f.ySize = 5;
        // items_ is the sample player's own list, so without the account test its worn tunic would
        // dye every player.
        if (s.accountId == kAccountId && std::any_of(items_.begin(), items_.end(), [](const SampleItem& item) {
                return item.itemId == kTunicItem && item.worn != 0;
            }))
            f.bodyPalette = kWornTunicPalette;
        if (InGuild(s.accountId)) f.guildId = kGuildId;
        // A player's HP is the party's to know: no gauge over another player.
        f.maxHp = f.hp = -1;
        f.name = s.character.name;
        return testsupport::BuildAppearPacket(0x09FF, f);
    };
    std::vector<Bytes> others;
    std::vector<int> peers;
    Bytes self;
    {
        std::lock_guard lock(mutex_);
        // A client without a session ends here too, with nothing sent to anyone.
        const auto me = mapSessions_.find(client);
        // The cove is the sample player's alone.
        if (me == mapSessions_.end() || (me->second.accountId == kAccountId && onCove_)) return;
        self = appear(me->second);
        for (const auto& [other, session] : mapSessions_) {
            // Other connections of the same account are skipped, so that players are not shown a
            // second copy of themselves.
            if (other == client || !session.inMap || session.accountId == me->second.accountId) continue;
            // The other half of the cove rule: the return above keeps the sample player from
            // seeing others while there, and this keeps newcomers from seeing the sample player.
            if (session.accountId == kAccountId && onCove_) continue;
            others.push_back(appear(session));
            peers.push_back(other);
        }
    }
    std::lock_guard send(mapSend_);
    for (const Bytes& packet : others) server.Send(packet);
    for (int peer : peers) map_->SendToClient(peer, self);
}

// Sends to each connection on the map but `client`, chosen by inMap alone; neither the account nor
// the cove is looked at. It takes both locks in turn, so call it with neither held.
void SampleServer::TellOthers(int client, const Bytes& packet) {
    std::vector<int> peers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [other, session] : mapSessions_)
            if (other != client && session.inMap) peers.push_back(other);
    }
    std::lock_guard send(mapSend_);
    for (int peer : peers) map_->SendToClient(peer, packet);
}

// Returns false, with nothing sent, when the sender has no session or no other player of that name
// is on the map; telling the sender so is left to the caller.
bool SampleServer::RelayWhisper(LoopbackServer& server, const std::string& to, const std::string& text) {
    int client = 0;
    std::string from;
    uint32_t toCharId = 0;
    {
        std::lock_guard lock(mutex_);
        const MapSession* sender = SenderSession();
        client = MapClientNamed(to, map_->Sender());
        if (!sender || client == 0) return false;
        // The name and id are copied out because the session may be used only under mutex_, while
        // the sending below happens after its release.
        from = sender->character.name;
        toCharId = mapSessions_.at(client).character.id;
    }
    ByteWriter relayed;
    relayed.FixedString(from, 24).U32(0).Bytes(std::string_view(text));
    {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x09DF).U8(0).U32(toCharId).Take());
        map_->SendToClient(client, testsupport::VarPacket(0x0097, relayed.Take()));
    }
    Log(from + " whispers to " + to);
    return true;
}

// Registers the handlers that share party_ and invitations_. They keep party_ either unset or with
// at least one member, the leader in front, and the invitation handler's members.front() relies on
// that. Each one decides under mutex_, then sends under mapSend_.
void SampleServer::ScriptParty() {
    // Making a party: its maker leads it; the sample keeps one party.
    map_->OnPacket(0x01E8, [this](LoopbackServer& server, const Bytes& packet) {
        uint8_t result = kPartyMade;
        {
            std::lock_guard lock(mutex_);
            const MapSession* maker = SenderSession();
            if (!maker || !maker->inMap) return;
            // Tested before the plain party_ case, so that a member hears of being in the party
            // already and only an outsider hears that the one party is taken.
            if (party_ && PartyHas(party_->members, maker->accountId)) {
                result = kPartyAlreadyIn;
            } else if (party_) {
                result = kPartyTaken;
            } else {
                std::string name = SampleTextAt(packet, 2, 24);
                // An empty name turns into, say, "Mira's party" for a maker called Mira. The name
                // must not stay empty, because the invitation handler reads an empty partyName as
                // an invitation that failed.
                if (name.empty()) name = maker->character.name + "'s party";
                party_ = Party{name, {maker->accountId}, {{maker->accountId, maker->character}}};
                Log(maker->character.name + " made the party " + name);
            }
        }
        {
            std::lock_guard send(mapSend_);
            server.Send(ByteWriter().U16(0x00FA).U8(result).Take());
        }
        // SendPartyList takes both locks itself, so it runs after the blocks above have released
        // them. The other results changed nothing, so no list follows.
        if (result == kPartyMade) SendPartyList();
    });
    // An invitation by name: the leader's goes to the named player on the map.
    map_->OnPacket(0x02C4, [this](LoopbackServer& server, const Bytes& packet) {
        const std::string name = SampleTextAt(packet, 2, 24);
        uint32_t result = kInviteNotOnLine;
        int invitedClient = 0;
        std::string partyName;
        {
            std::lock_guard lock(mutex_);
            const MapSession* leader = SenderSession();
            invitedClient = MapClientNamed(name, map_->Sender());
            // The right to invite is checked first: anyone but the leader gets kInviteNoParty,
            // even when the named player is not on the map.
            if (!leader || !party_ || party_->members.front() != leader->accountId) {
                result = kInviteNoParty;
            } else if (invitedClient != 0) {
                const uint32_t invited = mapSessions_.at(invitedClient).accountId;
                if (PartyHas(party_->members, invited)) {
                    result = kInviteInParty;
                } else {
                    // Keyed by the invited account, so a newer invitation replaces an older one.
                    // The leader is kept as an account, not a connection, and is looked up again
                    // when the answer comes.
                    invitations_[invited] = leader->accountId;
                    partyName = party_->name;
                }
            }
        }
        std::lock_guard send(mapSend_);
        // partyName is filled only when an invitation was recorded. The leader then gets no reply
        // here, but hears the outcome from the answer's handler below.
        if (!partyName.empty()) {
            map_->SendToClient(invitedClient, ByteWriter().U16(0x02C6).U32(kPartyId).FixedString(partyName, 24).Take());
            return;
        }
        server.Send(ByteWriter().U16(0x02C5).FixedString(name, 24).U32(result).Take());
    });
    // The invited player's answer; its leader hears it.
    map_->OnPacket(0x02C7, [this](LoopbackServer&, const Bytes& packet) {
        // The answer byte follows the two bytes of the packet id and the four of the party id. A
        // packet of six bytes or fewer counts as a refusal.
        const bool accepted = packet.size() > 6 && packet[6] != 0;
        int leaderClient = 0;
        std::string name;
        bool joined = false;
        {
            std::lock_guard lock(mutex_);
            const MapSession* invited = SenderSession();
            if (!invited) return;
            const auto invitation = invitations_.find(invited->accountId);
            // An answer with the wrong party id leaves the invitation standing, so a later right
            // one can still use it.
            if (invitation == invitations_.end() || SampleU32At(packet, 2) != kPartyId) {
                Log("an answer to no invitation; ignored");
                return;
            }
            // The leader must be looked up before the erase, which invalidates the iterator.
            leaderClient = MapClientOf(invitation->second);
            invitations_.erase(invitation);
            name = invited->character.name;
            // The party may have ended, or the player may have joined, since the invitation. Then
            // `joined` stays false and the leader is told of a refusal even though the player
            // accepted.
            if (accepted && party_ && !PartyHas(party_->members, invited->accountId)) {
                party_->members.push_back(invited->accountId);
                party_->characters[invited->accountId] = invited->character;
                joined = true;
            }
        }
        // A leader without a connection misses the notice, but the joining stands.
        if (leaderClient != 0) {
            std::lock_guard send(mapSend_);
            map_->SendToClient(leaderClient, ByteWriter()
                                                 .U16(0x02C5)
                                                 .FixedString(name, 24)
                                                 .U32(joined ? kInviteJoined : kInviteRefused)
                                                 .Take());
        }
        if (joined) SendPartyList();
    });
    // Leaving: every member on the map hears it; the next member leads.
    map_->OnPacket(0x0100, [this](LoopbackServer&, const Bytes&) {
        std::vector<int> told;
        Bytes left;
        {
            std::lock_guard lock(mutex_);
            const MapSession* leaving = SenderSession();
            if (!leaving || !party_ || !PartyHas(party_->members, leaving->accountId)) return;
            // Gathered before the member is removed, so that the one leaving is told as well.
            for (uint32_t member : party_->members)
                if (const int client = MapClientOf(member); client != 0) told.push_back(client);
            // The rest keep their order: when A leaves A, B, C, B comes to the front and so leads.
            std::erase(party_->members, leaving->accountId);
            party_->characters.erase(leaving->accountId);
            if (party_->members.empty()) party_.reset();
            left = ByteWriter().U16(0x0105).U32(leaving->accountId).FixedString(leaving->character.name, 24).U8(0).Take();
        }
        {
            std::lock_guard send(mapSend_);
            for (int client : told) map_->SendToClient(client, left);
        }
        // Gives those who remain the new list and leader; when the last member has left, it
        // returns at once.
        SendPartyList();
    });
    // Party booking: every search finds the friend's one booking on the
    // field; the character's own registration, job update and cancellation
    // are taken.
    map_->OnPacket(0x0804, [this](LoopbackServer& server, const Bytes&) {
        ByteWriter body;
        body.U8(0);  // no further pages
        body.I32(kFriendBookingId).FixedString(kFriendName, 24).U32(static_cast<uint32_t>(std::time(nullptr)));
        body.I16(1).U16(kFieldBookingPlace);
        for (int16_t job : {1, 3, -1, -1, -1, -1}) body.I16(job);
        std::lock_guard send(mapSend_);
        server.Send(testsupport::VarPacket(0x0805, body.Take()));
    });
    map_->OnPacket(0x0802, [this](LoopbackServer& server, const Bytes&) {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x0803).I16(0).Take());
    });
    map_->OnPacket(0x0806, [this](LoopbackServer& server, const Bytes&) {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x0807).I16(0).Take());
    });
}

// Sends each member on the map the whole list, then the HP of each member on the map. With three
// members, two of them on the map, both get one list and two HP packets. Call it with neither lock
// held.
void SampleServer::SendPartyList() {
    Bytes list;
    std::vector<int> clients;
    std::vector<Bytes> hitPoints;
    {
        std::lock_guard lock(mutex_);
        if (!party_) return;
        ByteWriter body;
        body.FixedString(party_->name, 24);
        for (size_t i = 0; i < party_->members.size(); ++i) {
            const uint32_t accountId = party_->members[i];
            // MapClientOf gives 0 for a member without a connection, which finds no session here.
            const auto session = mapSessions_.find(MapClientOf(accountId));
            const bool here = session != mapSessions_.end() && session->second.inMap;
            const auto joined = party_->characters.find(accountId);
            // The live session's character comes first, then the copy saved at joining, so that
            // members who have disconnected keep their name and job in the list.
            const Character character = session != mapSessions_.end()    ? session->second.character
                                        : joined != party_->characters.end() ? joined->second
                                                                             : Character{};
            const bool cove = accountId == kAccountId && onCove_;
            body.U32(accountId)
                .U32(character.id)
                .FixedString(character.name, 24)
                .FixedString(std::string(cove ? kCoveMapName : kMapName) + ".gat", 16)
                .U8(i == 0 ? kLeaderRole : kMemberRole)
                .U8(here ? 0 : 1)
                .U16(character.job)
                .U16(kPlayerBaseLevel);
            // A member away from the map is already written into the list by now, but gets no
            // packets and has no HP shown.
            if (!here) continue;
            clients.push_back(session->first);
            hitPoints.push_back(MemberHp(accountId));
        }
        list = testsupport::VarPacket(0x0AE5, body.Take());
    }
    std::lock_guard send(mapSend_);
    for (int client : clients) {
        map_->SendToClient(client, list);
        for (const Bytes& hp : hitPoints) map_->SendToClient(client, hp);
    }
}

// Only the sample player's HP is tracked; others report the starting value. Callers hold mutex_
// while playerHp_ is read.
testsupport::Bytes SampleServer::MemberHp(uint32_t accountId) const {
    const int32_t hp = accountId == kAccountId ? playerHp_ : kPlayerStartHp;
    return ByteWriter().U16(0x080E).U32(accountId).I32(hp).I32(kPlayerMaxHp).Take();
}

// Sends one member's HP to the members on the map, that member included. Nothing happens without a
// party or for an account outside it. It takes both locks in turn, so call it with neither held.
void SampleServer::TellPartyHp(uint32_t accountId) {
    std::vector<int> clients;
    Bytes hp;
    {
        std::lock_guard lock(mutex_);
        if (!party_ || !PartyHas(party_->members, accountId)) return;
        for (uint32_t member : party_->members)
            if (const int client = MapClientOf(member); client != 0 && mapSessions_.at(client).inMap)
                clients.push_back(client);
        hp = MemberHp(accountId);
    }
    std::lock_guard send(mapSend_);
    for (int client : clients) map_->SendToClient(client, hp);
}

// Names come in member order, the leader first, from the characters saved at joining, so
// disconnected members are included. Without a party the result is empty.
std::vector<std::string> SampleServer::PartyMembers() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    if (!party_) return names;
    for (uint32_t member : party_->members) {
        const auto joined = party_->characters.find(member);
        names.push_back(joined != party_->characters.end() ? joined->second.name : std::string());
    }
    return names;
}

}  // namespace sample
