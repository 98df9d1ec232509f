// The sample server's fight: the player strikes the monster, by a plain
// blow or by its striking skill, and sees the monster's HP fall; the monster
// strikes back, which costs the player HP, until it falls (and leaves its
// loot); it comes back at its first cell a few steps later, once its loot
// was picked up.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>

#include "base/bytewriter.h"
#include "support/appearpacket.h"
#include "support/loginservers.h"
#include "support/sampleserver.h"

namespace sample {
namespace {

// The attack request's actions that strike: once and on and on.
constexpr uint8_t kStrikeOnce = 0;
constexpr uint8_t kStrikeOnAndOn = 7;
// How long the striker and the struck show their motions, in ms.
constexpr int32_t kFightAttackMs = 432;
constexpr int32_t kFightStruckMs = 288;
// The action requests that sit the player down and stand it up; the action
// answer tells the same type to every player on the map.
constexpr uint8_t kSitDown = 2, kStandUp = 3;
// The vanish type of an actor that died.
constexpr uint8_t kFightVanishDied = 1;
// The skill hit's action type: a blow with the skill's full show.
constexpr uint8_t kFightSkillAction = 6;
// The character's HP in the numbers the map server sends.
constexpr uint16_t kFightHpNumber = 5;
// An attack on and on: the time between its blows, and the time its
// attacker takes for a cell when the server walks it up to the monster.
constexpr std::chrono::milliseconds kFightAttackDelay{1000};
constexpr std::chrono::milliseconds kFightWalkPerCell{200};

testsupport::Bytes FightBlow(uint32_t from, uint32_t to, uint32_t tick, int16_t damage) {
    ByteWriter w;
    w.U16(0x008A).U32(from).U32(to).U32(tick).I32(kFightAttackMs).I32(kFightStruckMs);
    w.I16(damage).I16(1).U8(0).I16(0);
    return w.Take();
}

// A skill hit with its 32-bit damage, one blow.
testsupport::Bytes FightSkillHit(uint16_t skill, uint32_t from, uint32_t to, uint32_t tick, int32_t damage,
                                 int16_t level) {
    ByteWriter w;
    w.U16(0x01DE).U16(skill).U32(from).U32(to).U32(tick).I32(kFightAttackMs).I32(kFightStruckMs);
    w.I32(damage).I16(level).I16(1).U8(kFightSkillAction);
    return w.Take();
}

}  // namespace

void SampleServer::StrikeMonster(int client, int16_t damage, const testsupport::Bytes& blow) {
    bool fell;
    uint32_t hpLeft;
    int32_t playerHp;
    {
        std::lock_guard lock(mutex_);
        monsterHp_ = monsterHp_ > static_cast<uint32_t>(damage) ? monsterHp_ - static_cast<uint32_t>(damage) : 0;
        hpLeft = monsterHp_;
        fell = monsterHp_ == 0;
        if (fell) {
            monsterDown_ = kMonsterDownSteps;
            monsterLootWait_ = kMonsterLootWaitSteps;
            // As a server applies a blow once its motion has played: the
            // blow is shown on the monster while it still has its name.
            fallDue_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFightAttackMs + kFightStruckMs);
            fallClient_ = client;
            warpNew_ = true;
        } else {
            playerHp_ = std::max(kPlayerLeastHp, playerHp_ - kMonsterBlow);
        }
        playerHp = playerHp_;
    }
    {
        std::lock_guard send(mapSend_);
        map_->SendToClient(client, blow);
        // The monster's HP bar over it.
        map_->SendToClient(
            client, ByteWriter().U16(0x0977).U32(kMonsterId).I32(static_cast<int32_t>(hpLeft)).I32(kMonsterHp).Take());
        if (!fell) {
            map_->SendToClient(client, FightBlow(kMonsterId, kAccountId, Tick(), kMonsterBlow));
            map_->SendToClient(client, ByteWriter().U16(0x00B0).U16(kFightHpNumber).I32(playerHp).Take());
        }
    }
    if (fell) {
        wake_.notify_all();
        return;
    }
    TellPartyHp(kAccountId);  // the party windows follow the blows
}

std::vector<testsupport::Bytes> SampleServer::TakeFall() {
    fallDue_.reset();
    Log(std::string(kMonsterName) + " falls");
    std::vector<testsupport::Bytes> fall;
    fall.push_back(ByteWriter().U16(0x0080).U32(kMonsterId).U8(kFightVanishDied).Take());
    // The quest's hunt counts the fall.
    if (questHunted_ < kQuestHuntCount) {
        ++questHunted_;
        ByteWriter hunt;
        hunt.U16(0).U32(kQuestId).U32(kQuestHuntId).I16(kQuestHuntCount).I16(questHunted_);
        fall.push_back(testsupport::VarPacket(0x09FA, hunt.Take()));
    }
    if (testsupport::Bytes loot = DropLoot(); !loot.empty()) fall.push_back(std::move(loot));
    return fall;
}

void SampleServer::SitOrStand(testsupport::LoopbackServer& server, uint8_t action) {
    uint32_t sitter;
    {
        std::lock_guard lock(mutex_);
        const MapSession* session = SenderSession();
        if (!session || !session->inMap) return;
        sitter = session->accountId;
    }
    ByteWriter w;
    w.U16(0x008A).U32(sitter).U32(0).U32(Tick()).I32(0).I32(0).I16(0).I16(0).U8(action).I16(0);
    const testsupport::Bytes answer = w.Take();
    {
        std::lock_guard send(mapSend_);
        server.Send(answer);
    }
    TellOthers(server.Sender(), answer);
}

void SampleServer::AttackStep(std::unique_lock<std::mutex>& lock) {
    const PlayerAttack attack = *attack_;
    const auto session = mapSessions_.find(attack.client);
    if (session == mapSessions_.end() || !session->second.inMap || !inMap_ || onCove_ || monsterHp_ == 0 ||
        fallDue_) {
        attack_.reset();
        return;
    }
    const Cell striker = session->second.cell, monster = monster_;
    const int dx = striker.x - monster.x, dy = striker.y - monster.y;
    const int distance = std::max(std::abs(dx), std::abs(dy));
    const auto now = std::chrono::steady_clock::now();
    if (distance > kAttackReach) {
        // Up to the monster: the cell beside it on the attacker's side,
        // straight across (the monster's round leaves those cells clear).
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        const Cell to = std::abs(dx) >= std::abs(dy) ? Cell{monster.x + sign(dx), monster.y}
                                                     : Cell{monster.x, monster.y + sign(dy)};
        const uint32_t walker = session->second.accountId;
        session->second.cell = to;
        if (walker == kAccountId) player_ = to;
        attack_->due = now + kFightWalkPerCell * std::max(std::abs(to.x - striker.x), std::abs(to.y - striker.y));
        Log("the attacker walks up to the monster, to " + std::to_string(to.x) + "," + std::to_string(to.y));
        uint8_t move[6];
        testsupport::PackMove(move, striker.x, striker.y, to.x, to.y);
        const testsupport::Bytes own = ByteWriter().U16(0x0087).U32(Tick()).Bytes(move, 6).Take();
        const testsupport::Bytes seen = ByteWriter().U16(0x0086).U32(walker).Bytes(move, 6).U32(Tick()).Take();
        lock.unlock();
        {
            std::lock_guard send(mapSend_);
            map_->SendToClient(attack.client, own);
        }
        TellOthers(attack.client, seen);
        lock.lock();
        return;
    }
    ++playerBlows_;
    if (attack.onAndOn) {
        attack_->struck = true;
        attack_->due = now + kFightAttackDelay;
    } else {
        attack_.reset();
    }
    lock.unlock();
    StrikeMonster(attack.client, kPlayerBlow, FightBlow(kAccountId, kMonsterId, Tick(), kPlayerBlow));
    lock.lock();
}

void SampleServer::ScriptFight() {
    map_->OnPacket(0x0437, [this](testsupport::LoopbackServer& server, const testsupport::Bytes& packet) {
        if (packet.size() < 7) return;
        const uint32_t target = SampleU32At(packet, 2);
        const uint8_t action = packet[6];
        if (action == kSitDown || action == kStandUp) {
            SitOrStand(server, action);
            return;
        }
        if (target != kMonsterId || (action != kStrikeOnce && action != kStrikeOnAndOn)) return;
        Cell striker, monster;
        {
            std::lock_guard lock(mutex_);
            const MapSession* session = SenderSession();
            if (!session || !inMap_ || monsterHp_ == 0) return;
            striker = session->cell;
            monster = monster_;
            // An attack on and on goes after the monster wherever it is:
            // the server walks the attacker up to it and strikes, again and
            // again, until the monster falls or the attacker does something
            // else. A new request takes the place of the last.
            attack_.reset();
            if (action == kStrikeOnAndOn) {
                attack_ = PlayerAttack{server.Sender(), true, false, std::chrono::steady_clock::now()};
                warpNew_ = true;  // the wander thread's wait is cut short
            }
        }
        Log("an attack (" + std::to_string(action) + ") from " + std::to_string(striker.x) + "," +
            std::to_string(striker.y) + " on the monster at " + std::to_string(monster.x) + "," + std::to_string(monster.y));
        if (action == kStrikeOnAndOn) {
            wake_.notify_all();
            return;
        }
        if (std::max(std::abs(striker.x - monster.x), std::abs(striker.y - monster.y)) > kAttackReach) {
            // One blow from too far: where both stand and the range, for the
            // player to come closer before it strikes.
            std::lock_guard send(mapSend_);
            server.Send(ByteWriter()
                            .U16(0x0139)
                            .U32(kMonsterId)
                            .I16(static_cast<int16_t>(monster.x))
                            .I16(static_cast<int16_t>(monster.y))
                            .I16(static_cast<int16_t>(striker.x))
                            .I16(static_cast<int16_t>(striker.y))
                            .I16(kPlayerAttackRange)
                            .Take());
            return;
        }
        {
            std::lock_guard lock(mutex_);
            ++playerBlows_;
        }
        StrikeMonster(server.Sender(), kPlayerBlow, FightBlow(kAccountId, kMonsterId, Tick(), kPlayerBlow));
    });
    // The attack stops: an attack on and on ends, but one whose first blow
    // has not landed yet (its attacker still walking up) lands that one.
    map_->OnPacket(0x0118, [this](testsupport::LoopbackServer& server, const testsupport::Bytes&) {
        std::lock_guard lock(mutex_);
        if (!attack_ || attack_->client != server.Sender()) return;
        if (attack_->struck) attack_.reset();
        else attack_->onAndOn = false;
    });
    // A skill on an actor: level, skill, target. Only the striking skill on
    // the monster is answered.
    map_->OnPacket(0x0438, [this](testsupport::LoopbackServer& server, const testsupport::Bytes& packet) {
        if (packet.size() < 10) return;
        const uint16_t level = SampleU16At(packet, 2), skill = SampleU16At(packet, 4);
        const uint32_t target = SampleU32At(packet, 6);
        if (skill == kSampleSkill) {
            Mend(server, level, target);
            return;
        }
        if (skill != kSampleStrikeSkill || target != kMonsterId) {
            Log("a skill the sample does not answer: " + std::to_string(skill) + " on " + std::to_string(target));
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (!inMap_ || monsterHp_ == 0) return;
            ++skillBlows_;
        }
        const int16_t shownLevel = static_cast<int16_t>(std::clamp<uint16_t>(level, 1, kSampleStrikeSkillLevel));
        StrikeMonster(server.Sender(), kSkillBlow,
                      FightSkillHit(skill, kAccountId, kMonsterId, Tick(), kSkillBlow, shownLevel));
        std::lock_guard send(mapSend_);
        server.Send(ByteWriter().U16(0x01F3).U32(kAccountId).I32(kSampleStrikeStarEffect).Take());
    });
}

uint32_t SampleServer::MonsterHp() const {
    std::lock_guard lock(mutex_);
    return monsterHp_;
}

size_t SampleServer::PlayerBlows() const {
    std::lock_guard lock(mutex_);
    return playerBlows_;
}

size_t SampleServer::SkillBlows() const {
    std::lock_guard lock(mutex_);
    return skillBlows_;
}

int16_t SampleServer::QuestHunted() const {
    std::lock_guard lock(mutex_);
    return questHunted_;
}

int32_t SampleServer::PlayerHp() const {
    std::lock_guard lock(mutex_);
    return playerHp_;
}

}  // namespace sample
