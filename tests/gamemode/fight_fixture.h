#pragma once
// The handler bench set up for fights: a monster and another player in view,
// message texts "M<id>" (with the formats the fight lines use), a recording
// sound manager, and probe effects registered with the effect manager for
// the ids a test names, so that what the handlers create can be counted.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "actor/gameactor.h"
#include "actor/hitrecord.h"
#include "effect/effect.h"
#include "support/handlerbench.h"
#include "support/recording_sound.h"

class CTevEffect;

namespace fighttest {

using testsupport::Bytes;

// An effect of the manager that keeps what it was told.
class ProbeEffect : public CEffect {
public:
    ProbeEffect();
    ~ProbeEffect() override;
    void Init() override { ++inits; }
    void SetStartDelay(int32_t ms) override { startDelay = ms; }
    void SetEndFrame(float frame) override { endFrame = frame; }
    int32_t inits = 0;
    int32_t startDelay = -1;
    float endFrame = -1.0f;
};

// An actor of the world that keeps the messages it gets (and the last
// action record) and then handles them as any actor does.
class ProbeActor : public CGameActor {
public:
    struct Message {
        int64_t id, a1, a2, a3;
    };
    bool OnProcess() override { return true; }
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    size_t Count(int64_t id) const;
    const Message* Last(int64_t id) const;
    std::vector<Message> messages;
    ACTSTRUCT action;
};

// Where a classic effect was aimed (effect message 14).
C3dVector AimOf(const CTevEffect* effect);

class FightBench : public testsupport::HandlerBench {
protected:
    static constexpr uint32_t kMonster = 330003;
    static constexpr int32_t kMonsterJob = 1002;
    static constexpr uint32_t kOtherPc = 110001;
    static constexpr uint32_t kGhost = 990099;  // no actor has this id

    void SetUp() override;
    void TearDown() override;

    // The manager makes probes for these ids from now on.
    static void RegisterProbes(std::initializer_list<int32_t> ids);
    // The manager has no class for these ids from now on, so the handlers
    // take their other branch.
    static void WithoutClasses(std::initializer_list<int32_t> ids);
    // The living probes of an owner and id, in creation order.
    static std::vector<ProbeEffect*> Probes(int32_t owner, int32_t effectId);
    static size_t Classic(const CGameActor* actor, int32_t effectId);
    // Classic effects launched by invisible launchers, and the arrows.
    size_t Dummies(int32_t effectId);
    size_t Arrows();
    void ClearChat();
    // Moves the monster to stand on a cell.
    void PlaceMonster(int32_t x, int32_t y);
    // A probe actor of the job standing on a cell.
    ProbeActor* AddProbe(uint32_t id, int32_t job, int32_t x = kPlayerX + 1, int32_t y = kPlayerY + 1);
    // The first classic effect of the id on the actor.
    static CTevEffect* FirstClassic(const CGameActor* actor, int32_t effectId);

    CGameActor* monster_ = nullptr;
    CGameActor* other_ = nullptr;
    CGameActor* player_ = nullptr;
    RecordingSound sound_;

private:
    int32_t savedService_ = 0;
};

// The packets of the fights.
Bytes ActionPacket(uint16_t id, uint32_t source, uint32_t target, int32_t damage, int32_t hits, uint8_t type,
                   int32_t attackMotion = 0, int32_t attackedMotion = 0, bool extra = false);
Bytes SkillHitPacket(uint16_t id, uint16_t skill, uint32_t source, uint32_t target, int32_t damage, int16_t level,
                     int16_t hits = 1, uint8_t type = 8);
Bytes SkillUsePacket(uint16_t skill, int32_t level, uint32_t target, uint32_t source, uint8_t result = 1,
                     bool wide = false);
Bytes GroundSkillPacket(uint16_t skill, uint32_t source, int16_t level, int16_t x, int16_t y);
Bytes CastPacket(uint16_t id, uint32_t caster, uint32_t target, uint16_t x, uint16_t y, uint16_t skill,
                 uint32_t castTime, uint8_t quiet = 0, int32_t value = 0);
Bytes ActorIdValue(uint16_t id, uint32_t actor, int32_t value);

}  // namespace fighttest
