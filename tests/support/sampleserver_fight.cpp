// The sample server's fight: the player strikes the monster, the monster
// strikes back until it falls (and leaves its loot), and it comes back at its
// first cell a few steps later.
#include "base/bytewriter.h"
#include "support/sampleserver.h"

namespace sample {
namespace {

// The attack request's actions that strike: once and on and on.
constexpr uint8_t kStrikeOnce = 0;
constexpr uint8_t kStrikeOnAndOn = 7;
// How long the striker and the struck show their motions, in ms.
constexpr int32_t kFightAttackMs = 432;
constexpr int32_t kFightStruckMs = 288;
// The vanish type of an actor that died.
constexpr uint8_t kFightVanishDied = 1;

testsupport::Bytes FightBlow(uint32_t from, uint32_t to, uint32_t tick, int16_t damage) {
    ByteWriter w;
    w.U16(0x008A).U32(from).U32(to).U32(tick).I32(kFightAttackMs).I32(kFightStruckMs);
    w.I16(damage).I16(1).U8(0).I16(0);
    return w.Take();
}

}  // namespace

void SampleServer::ScriptFight() {
    map_->OnPacket(0x0437, [this](testsupport::LoopbackServer& server, const testsupport::Bytes& packet) {
        if (packet.size() < 7) return;
        const uint32_t target = static_cast<uint32_t>(packet[2] | packet[3] << 8 | packet[4] << 16) |
                                static_cast<uint32_t>(packet[5]) << 24;
        const uint8_t action = packet[6];
        if (target != kMonsterId || (action != kStrikeOnce && action != kStrikeOnAndOn)) return;
        bool fell;
        {
            std::lock_guard lock(mutex_);
            if (!inMap_ || monsterHp_ == 0) return;
            ++playerBlows_;
            monsterHp_ = monsterHp_ > static_cast<uint32_t>(kPlayerBlow) ? monsterHp_ - kPlayerBlow : 0;
            fell = monsterHp_ == 0;
            if (fell) monsterDown_ = kMonsterDownSteps;
        }
        std::lock_guard send(mapSend_);
        server.Send(FightBlow(kAccountId, kMonsterId, Tick(), kPlayerBlow));
        if (!fell) {
            server.Send(FightBlow(kMonsterId, kAccountId, Tick(), kMonsterBlow));
            return;
        }
        Log(std::string(kMonsterName) + " falls");
        ByteWriter w;
        w.U16(0x0080).U32(kMonsterId).U8(kFightVanishDied);
        server.Send(w.Take());
        DropLoot(server);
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

}  // namespace sample
