#pragma once
// Actors that show status and skill effects: an actor that logs the classic
// effects it launches ("+id") and the removals it is told ("-id"), effects of
// the effect manager that record what is set on them, and a game mode that
// records the launchers, arrows and effects it is asked for.
#include <lua5.1/lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "actor/actormsgid.h"
#include "actor/attach_fixture.h"
#include "actor/dummyeffectlauncher.h"
#include "base/luabridge.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "support/data_script.h"
#include "support/effect_allocators.h"

class LoggingActor : public RecordingActor {
public:
    CTevEffect* LaunchEffect(int32_t effectId, const C3dVector& offset, float angle) override {
        log.push_back("+" + std::to_string(effectId));
        return RecordingActor::LaunchEffect(effectId, offset, angle);
    }
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override {
        if (message == CAbleToMakeEffect::EFFECT_MSG_REMOVE) log.push_back("-" + std::to_string(arg1));
        // Hit records are copied: the sender reuses its record.
        if ((message == ACTOR_MSG_QUEUE_HIT || message == ACTOR_MSG_QUEUE_HIT_TOTAL ||
             message == ACTOR_MSG_QUEUE_HIT_TOTAL_133) && arg1 != 0)
            queued.push_back({message, arg2, *reinterpret_cast<const HitRecord*>(static_cast<intptr_t>(arg1))});
        RecordingActor::SendMsg(sender, message, arg1, arg2, arg3, arg4);
    }
    void SetRenderJob(int32_t job) override { calls.push_back("render " + std::to_string(job)); }
    void SetBodyPalette(int32_t value) override { calls.push_back("palette " + std::to_string(value)); }
    void SetCostume(int32_t a, int32_t b) override {
        calls.push_back("costume " + std::to_string(a) + " " + std::to_string(b));
    }
    void Slot55(int32_t value) override { calls.push_back("slot55 " + std::to_string(value)); }
    std::vector<int32_t> Attached() const {
        std::vector<int32_t> ids;
        for (const CTevEffect* e : GetAttachedEffects()) ids.push_back(e->GetEffectId());
        return ids;
    }
    struct Queued {
        int64_t message;
        int64_t amount;
        HitRecord hit;
    };
    std::vector<std::string> log;
    std::vector<std::string> calls;
    std::vector<Queued> queued;
};

// An effect of the manager that records its start delay and fractions.
class RecordingEffect : public CEffect {
public:
    void Init() override { ++inits; }
    void SetStartDelay(int32_t ms) override { startDelay = ms; }
    void AdvanceFraction(float f) override { fraction = f; }
    void SetTextureName(std::string name) override { texture = std::move(name); }
    void SetColor(int32_t r, int32_t g, int32_t b) override { colour = {r, g, b}; }
    int inits = 0;
    int32_t startDelay = -1;
    float fraction = 0.0f;
    std::string texture;
    std::vector<int32_t> colour;
};

class EffectGameMode : public RecordingGameMode {
public:
    bool LaunchEffectOnActor(int32_t effectId, CGameActor* source, CGameActor* target, int32_t level) override {
        onActor.push_back(effectId);
        return CGameMode::LaunchEffectOnActor(effectId, source, target, level);
    }
    std::vector<int32_t> onActor;
};

class SkillEffectsTest : public AttachTest {
protected:
    void SetUp() override {
        AttachTest::SetUp();
        effectMode_.m_view = std::make_unique<CView>();
        effectMode_.m_world = &world_;
        world_.m_gameMode = &effectMode_;
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &effectMode_);
        caster_ = static_cast<LoggingActor*>(world_.AddActor(std::make_unique<LoggingActor>()));
        caster_->m_serverId = 5001;
        target_ = static_cast<LoggingActor*>(world_.AddActor(std::make_unique<LoggingActor>()));
        target_->m_serverId = 5002;
        target_->m_pos = {50.0f, 0.0f, 20.0f};
        InstanceCClientData()->m_accountId = 999999;
        InstanceCClientData()->m_charId = 999998;
    }
    // Registers manager effects that record what is set on them.
    void Register(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) testsupport::PlaceEffectClass(*InstanceCEffectMgr(), id, [] { return std::make_unique<RecordingEffect>(); });
    }
    RecordingEffect* Managed(int32_t owner, int32_t id) {
        return static_cast<RecordingEffect*>(InstanceCEffectMgr()->FindEffect(owner, id));
    }
    void Scripts(const std::string& code) {
        ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), code), "");
    }
    // The effect ids of the invisible launchers in the world, in order, with
    // their lifetimes.
    std::vector<std::pair<int32_t, int32_t>> Launchers() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& object : world_.m_gameObjectList)
            if (const auto* launcher = dynamic_cast<const CDummyEffectLauncher*>(object.get()))
                for (const CTevEffect* e : launcher->GetAttachedEffects())
                    out.emplace_back(e->GetEffectId(), launcher->m_lifetime);
        return out;
    }
    EffectGameMode effectMode_;
    LoggingActor* caster_ = nullptr;
    LoggingActor* target_ = nullptr;
};
