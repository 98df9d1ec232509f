// Copies of the owner: a yellow owner leaving a trail of purple
// hallucinations that closes in on it, every copy ending with the effect
// that made it (effect id 1081).
#include <memory>
#include <utility>

#include "3dlib/world.h"
#include "actor/actorcopies.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace {

constexpr int32_t kCopyPeriod = 5;
constexpr int64_t kCopyTintMsg = 0;

// A hallucination of the owner that lives no longer than the effect that
// made it: it ends at its first update after the effect has gone.
class CEffectTrailCopy final : public CHalluPC {
public:
    CEffectTrailCopy(CPc& source, std::weak_ptr<const int32_t> maker) : CHalluPC(source), m_maker(std::move(maker)) {}
    bool OnProcess() override { return !m_maker.expired() && CHalluPC::OnProcess(); }

private:
    std::weak_ptr<const int32_t> m_maker;
};

}  // namespace

namespace tevroutines {

void ProcessEffect1081(CTevEffect& effect) {
    CAbleToMakeEffect* owner = effect.m_owner;
    if (!owner) return;
    owner->SetArgb(-1, 200, 200, 0);
    if (effect.m_frame % kCopyPeriod != 0) return;
    // Only a player character has the looks a copy is made of.
    auto* source = dynamic_cast<CPc*>(owner);
    CWorld* world = EffectWorld();
    if (!source || !world) return;
    if (!effect.m_copyToken) effect.m_copyToken = std::make_shared<const int32_t>(0);
    auto copy = std::make_unique<CEffectTrailCopy>(*source, effect.m_copyToken);
    copy->m_pos = effect.m_targetPos;
    copy->SendMsg(&effect, kCopyTintMsg, 200, 0, 200, 0);
    world->AddGameObject(std::move(copy));
    const C3dVector to = owner->m_pos;
    effect.m_targetPos = {effect.m_targetPos.x + (to.x - effect.m_targetPos.x) / 2.0f,
                          effect.m_targetPos.y + (to.y - effect.m_targetPos.y) / 2.0f,
                          effect.m_targetPos.z + (to.z - effect.m_targetPos.z) / 2.0f};
}

}  // namespace tevroutines
