// The sample server's answers to the small requests the game's windows,
// keys and the map itself send: the names over actors, the clock, the
// player turning, the bank balance, skill levels raised with points, Mend,
// the weight that follows the bag, and the close notices of windows, which
// want no answer but are understood.
#include <algorithm>
#include <mutex>

#include "base/bytewriter.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {

using testsupport::Bytes;
using testsupport::LoopbackServer;

namespace {

// The skills of the sample as the skill list tells them: id, target kind,
// SP cost, range, identifier name; their levels are the server's.
struct RequestSkill {
    uint16_t id;
    uint32_t target;
    int16_t sp, range;
    const char* idName;
};
constexpr RequestSkill kRequestSkills[] = {{kSampleSkill, 16, 13, 9, kSampleSkillIdName},
                                           {1, 0, 0, 1, "TV_FIRSTSTEPS"},
                                           {kSampleStrikeSkill, 1, 8, 1, kSampleStrikeSkillIdName}};

// The unit weight of a piece, in tenths, by item id.
int32_t RequestUnitWeight(uint32_t itemId) {
    switch (itemId) {
        case kPotionItem: return 70;
        case kSwordItem: return 800;
        case kTunicItem: return 300;
        case kRingItem: return 100;
        case kLapineBoxItem: return 200;
        default: return 100;
    }
}

// The notices that a server takes without answering: the effects switched
// on or off, the NPC shop, the Lapine box and the cash
// shop closed, and the keep-alive of a client that sent nothing for a while.
constexpr uint16_t kQuietRequests[] = {0x021D, 0x09D4, 0x0A70, 0x084A, 0x0B1C};

constexpr uint16_t kRequestHpNumber = 5, kRequestSkillPointsNumber = 12, kRequestWeightNumber = 24;
// The bank's answers: done, refused for the money or the balance short.
constexpr int16_t kBankDone = 0, kBankShort = 3, kBankBalanceShort = 1;

}  // namespace

std::vector<Bytes> SampleServer::SkillsAndShortcuts() const {
    const auto level = [this](uint16_t id) {
        const auto it = skillLevels_.find(id);
        return it == skillLevels_.end() ? int16_t{0} : it->second;
    };
    ByteWriter skills;
    for (const RequestSkill& s : kRequestSkills) {
        const int16_t now = level(s.id);
        skills.U16(s.id).U32(s.target).I16(now).I16(s.sp).I16(s.range).FixedString(s.idName, 24);
        skills.U8(skillPoints_ > 0 && now < kSkillMostLevel ? 1 : 0);
    }
    // The first shortcut table (rotation 0, table 0, 38 slots of 7 bytes):
    // the potion, Mend and the strike.
    ByteWriter table;
    table.U16(0x0B20).U8(0).U16(0);
    table.U8(0).U32(kPotionItem).I16(0);
    table.U8(1).U32(kSampleSkill).I16(level(kSampleSkill));
    table.U8(1).U32(kSampleStrikeSkill).I16(level(kSampleStrikeSkill));
    table.Zeros(35 * 7);
    return {testsupport::VarPacket(0x010F, skills.Take()), table.Take()};
}

int64_t SampleServer::BankBalance(uint32_t accountId) const {
    std::lock_guard lock(mutex_);
    const auto it = bank_.find(accountId);
    return it == bank_.end() ? kStartBankBalance : it->second;
}

int32_t SampleServer::SkillPoints() const {
    std::lock_guard lock(mutex_);
    return skillPoints_;
}

int16_t SampleServer::SkillLevel(uint16_t skill) const {
    std::lock_guard lock(mutex_);
    const auto it = skillLevels_.find(skill);
    return it == skillLevels_.end() ? int16_t{0} : it->second;
}

int32_t SampleServer::WeightOfBag() const {
    int32_t weight = 0;
    for (const SampleItem& item : items_) weight += RequestUnitWeight(item.itemId) * std::max<int32_t>(item.count, 0);
    return weight;
}

int32_t SampleServer::BagWeight() const {
    std::lock_guard lock(mutex_);
    return WeightOfBag();
}

void SampleServer::FollowWeight(LoopbackServer& server) {
    int client;
    int32_t weight;
    {
        std::lock_guard lock(mutex_);
        client = MapClientOf(kAccountId);
        weight = WeightOfBag();
        if (client == 0 || toldWeight_ < 0 || weight == toldWeight_) return;
        toldWeight_ = weight;
    }
    std::lock_guard send(mapSend_);
    server.SendToClient(client, ByteWriter().U16(0x00B0).U16(kRequestWeightNumber).I32(weight).Take());
}

void SampleServer::Heal(LoopbackServer& server, int32_t amount) {
    int client;
    int32_t hp;
    {
        std::lock_guard lock(mutex_);
        playerHp_ = std::min(kPlayerMaxHp, playerHp_ + amount);
        hp = playerHp_;
        client = MapClientOf(kAccountId);
    }
    {
        std::lock_guard send(mapSend_);
        server.SendToClient(client, ByteWriter().U16(0x00B0).U16(kRequestHpNumber).I32(hp).Take());
    }
    TellPartyHp(kAccountId);
}

void SampleServer::Mend(LoopbackServer& server, uint16_t level, uint32_t target) {
    uint32_t caster = 0;
    {
        std::lock_guard lock(mutex_);
        if (const MapSession* session = SenderSession(); session && session->inMap) caster = session->accountId;
    }
    // Mend heals the caster (an aim at anyone else heals the caster too:
    // the sample keeps only the first character's HP).
    if (caster == 0 || (target != caster && target != 0)) {
        Log("Mend on " + std::to_string(target) + " is not answered");
        return;
    }
    const int16_t shown = static_cast<int16_t>(std::clamp<int>(level, 1, kSkillMostLevel) * kMendHealPerLevel);
    {
        // The skill's show for everyone near; for this skill the level field
        // carries the amount healed.
        std::lock_guard send(mapSend_);
        server.SendToAll(ByteWriter().U16(0x011A).U16(kSampleSkill).I16(shown).U32(caster).U32(caster).U8(1).Take());
    }
    if (caster == kAccountId) Heal(server, shown);
}

Bytes SampleServer::NameCard(uint32_t id) const {
    std::string name, party, guild, position;
    if (id == kMonsterId) {
        name = kMonsterName;
    } else if (id == kNpcId) {
        name = kNpcName;
    } else {
        for (const auto& [client, session] : mapSessions_)
            if (session.accountId == id && session.inMap) name = session.character.name;
        if (name.empty()) return {};
        if (party_ && std::find(party_->members.begin(), party_->members.end(), id) != party_->members.end())
            party = party_->name;
        if (id == kAccountId || id == kFriendAccountId) {
            guild = kGuildName;
            position = id == kAccountId ? kLeaderPosition : kMemberPosition;
        }
    }
    ByteWriter w;
    w.U16(0x0195).U32(id).FixedString(name, 24).FixedString(party, 24).FixedString(guild, 24).FixedString(position, 24);
    return w.Take();
}

void SampleServer::ScriptRequests() {
    for (const uint16_t id : kQuietRequests) map_->OnPacket(id, [](LoopbackServer&, const Bytes&) {});
    // The clock: the server's tick.
    map_->OnPacket(0x0360, [this](LoopbackServer& server, const Bytes&) {
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x007F).U32(Tick()).Take());
    });
    // A name card asked for an actor.
    map_->OnPacket(0x0368, [this](LoopbackServer& server, const Bytes& packet) {
        Bytes card;
        {
            std::lock_guard lock(mutex_);
            card = NameCard(SampleU32At(packet, 2));
        }
        if (card.empty()) return;
        std::lock_guard send(mapSend_);
        server.Send(card);
    });
    // A character's name asked by its character id: the answer names it, or
    // nothing when no one of that id is known.
    map_->OnPacket(0x0369, [this](LoopbackServer& server, const Bytes& packet) {
        const uint32_t charId = SampleU32At(packet, 2);
        std::string name;
        {
            std::lock_guard lock(mutex_);
            if (charId == kFriendCharId) name = kFriendName;
            for (const auto& [client, session] : mapSessions_)
                if (session.character.id == charId) name = session.character.name;
        }
        if (name.empty()) return;
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x0194).U32(charId).FixedString(name, 24).Take());
    });
    // The player turns: the others see it.
    map_->OnPacket(0x0361, [this](LoopbackServer& server, const Bytes& packet) {
        uint32_t turner = 0;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* session = SenderSession()) turner = session->accountId;
        }
        if (turner == 0) return;
        const auto head = static_cast<int16_t>(SampleU16At(packet, 2));
        const uint8_t body = packet.size() > 4 ? packet[4] : 0;
        TellOthers(server.Sender(), ByteWriter().U16(0x009C).U32(turner).I16(head).U8(body).Take());
    });
    // The bank's balance, asked by the menu icon bar (its answer opens the
    // bank window); deposits and withdrawals move money between the bank and
    // the player's purse.
    map_->OnPacket(0x09AB, [this](LoopbackServer& server, const Bytes&) {
        int64_t balance = kStartBankBalance;
        {
            std::lock_guard lock(mutex_);
            if (const MapSession* session = SenderSession()) balance = bank_.try_emplace(session->accountId, kStartBankBalance).first->second;
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x09A6).I64(balance).I16(0).Take());
    });
    for (const bool deposit : {true, false}) {
        map_->OnPacket(deposit ? 0x09A7 : 0x09A9, [this, deposit](LoopbackServer& server, const Bytes& packet) {
            const auto amount = static_cast<int32_t>(SampleU32At(packet, 6));
            int16_t result = kBankDone;
            int64_t balance;
            int32_t purse;
            {
                std::lock_guard lock(mutex_);
                const MapSession* session = SenderSession();
                if (!session) return;
                int64_t& bank = bank_.try_emplace(session->accountId, kStartBankBalance).first->second;
                int32_t& money = session->accountId == kAccountId ? money_ : friendMoney_;
                if (amount <= 0) result = deposit ? kBankShort : kBankBalanceShort;
                else if (deposit && amount > money) result = kBankShort;
                else if (!deposit && amount > bank) result = kBankBalanceShort;
                if (result == kBankDone) {
                    bank += deposit ? amount : -static_cast<int64_t>(amount);
                    money += deposit ? -amount : amount;
                }
                balance = bank;
                purse = money;
            }
            std::lock_guard send(mapSend_);
            server.Send(ByteWriter().U16(deposit ? 0x09A8 : 0x09AA).I16(result).I64(balance).U32(static_cast<uint32_t>(purse)).Take());
        });
    }
    // Another player's equipment, asked from the player's menu: the look and
    // what the character wears.
    map_->OnPacket(0x02D6, [this](LoopbackServer& server, const Bytes& packet) {
        const uint32_t target = SampleU32At(packet, 2);
        ByteWriter body;
        {
            std::lock_guard lock(mutex_);
            const MapSession* shown = nullptr;
            for (const auto& [client, session] : mapSessions_)
                if (session.accountId == target && session.inMap) shown = &session;
            if (!shown) {
                Log("the equipment of " + std::to_string(target) + ", who is not here");
                return;
            }
            const Character& c = shown->character;
            body.FixedString(c.name, 24).I16(static_cast<int16_t>(c.job)).I16(static_cast<int16_t>(c.hairStyle));
            body.I16(0).I16(0).I16(static_cast<int16_t>(c.headTop)).I16(static_cast<int16_t>(c.headMid));
            body.I16(static_cast<int16_t>(c.hairColor)).I16(0).U8(c.sex);
            // Equip-67 records: the worn pieces, identified.
            for (const SampleItem& item : target == kAccountId ? items_ : otherItems_) {
                if (item.worn == 0) continue;
                body.U16(item.index).U32(item.itemId).U8(item.type).U32(item.wear).U32(item.worn).U8(0).Zeros(16);
                body.U32(0).U16(0).U16(0).U8(0).Zeros(25).U8(item.identified ? 1 : 0);
            }
        }
        std::lock_guard send(mapSend_);
        server.Send(testsupport::VarPacket(0x0A2D, body.Take()));
    });
    // A skill raised by a point: its new level, the points left.
    map_->OnPacket(0x0112, [this](LoopbackServer& server, const Bytes& packet) {
        const uint16_t id = SampleU16At(packet, 2);
        const RequestSkill* skill = nullptr;
        for (const RequestSkill& s : kRequestSkills)
            if (s.id == id) skill = &s;
        int16_t level = 0;
        int32_t points;
        bool raised = false;
        {
            std::lock_guard lock(mutex_);
            if (skill && skillPoints_ > 0 && skillLevels_[id] < kSkillMostLevel) {
                level = ++skillLevels_[id];
                --skillPoints_;
                raised = true;
            }
            points = skillPoints_;
            if (skill && !raised) level = skillLevels_[id];
        }
        if (!skill) {
            Log("a skill the sample does not raise: " + std::to_string(id));
            return;
        }
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter()
                        .U16(0x010E)
                        .U16(id)
                        .I16(level)
                        .I16(skill->sp)
                        .I16(skill->range)
                        .U8(points > 0 && level < kSkillMostLevel ? 1 : 0)
                        .Take());
        server.Send(ByteWriter().U16(0x00B0).U16(kRequestSkillPointsNumber).I32(points).Take());
    });
    map_->AfterHandlers([this](LoopbackServer& server) { FollowWeight(server); });
}

}  // namespace sample
