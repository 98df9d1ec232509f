#include "support/effect_trace.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "3dlib/world.h"
#include "actor/renderobject.h"
#include "actor/gameobject.h"
#include "base/random.h"
#include "effect/teveffect.h"
#include "support/recording_sound.h"

namespace testsupport {

namespace {

// Objects are known by their object ids across passes: an object that left
// the world freed its memory, and one launched after it may take its address.
bool StandsInWorld(const CWorld& world, uint64_t objectId) {
    const auto& list = world.m_gameObjectList;
    return std::any_of(list.begin(), list.end(), [objectId](const auto& o) { return o->GetObjectId() == objectId; });
}

std::set<uint64_t> PrimsInWorld(const CWorld& world) {
    std::set<uint64_t> prims;
    for (const auto& object : world.m_gameObjectList)
        if (const auto* prim = dynamic_cast<const CEffectPrim*>(object.get())) prims.insert(prim->GetObjectId());
    return prims;
}

TracedPrim TakePrim(int32_t frame, const CEffectPrim& prim) {
    TracedPrim traced{frame,       prim.m_primId, prim.m_lifeFrames, prim.m_size, prim.m_primRenderFlags,
                      prim.GetTextureCount(), prim.m_pos, {}};
    std::copy(std::begin(prim.m_images), std::end(prim.m_images), traced.images);
    return traced;
}

// Stands last in the world's list for one pass: the objects before it have
// run their frame, those launched meanwhile stand after it and have not yet
// had their first update when it runs, so it sees them as launched.
class LaunchProbe : public CGameObject {
public:
    LaunchProbe(const std::set<uint64_t>& before, std::map<uint64_t, TracedPrim>& seen, const CWorld& world,
                int32_t frame)
        : m_before(before), m_seen(seen), m_world(world), m_frame(frame) {}
    bool OnProcess() override {
        for (const auto& object : m_world.m_gameObjectList)
            if (const auto* prim = dynamic_cast<const CEffectPrim*>(object.get());
                prim && !m_before.count(prim->GetObjectId()))
                m_seen.emplace(prim->GetObjectId(), TakePrim(m_frame, *prim));
        return false;  // one pass only
    }

private:
    const std::set<uint64_t>& m_before;
    std::map<uint64_t, TracedPrim>& m_seen;
    const CWorld& m_world;
    int32_t m_frame;
};

}  // namespace

std::vector<int32_t> EffectTrace::LaunchFrames() const {
    std::vector<int32_t> frames;
    for (const TracedPrim& prim : prims)
        if (frames.empty() || frames.back() != prim.frame) frames.push_back(prim.frame);
    return frames;
}

std::vector<int32_t> EffectTrace::PrimIdsOn(int32_t frame) const {
    std::vector<int32_t> ids;
    for (const TracedPrim& prim : prims)
        if (prim.frame == frame) ids.push_back(prim.primId);
    return ids;
}

EffectTrace TraceEffect(CWorld& world, CTevEffect* effect, int32_t passes, RecordingSound* sound,
                        const ModeMessages* modeMessages) {
    EffectTrace trace;
    const auto& list = world.m_gameObjectList;
    const auto found = std::find_if(list.begin(), list.end(), [effect](const auto& o) { return o.get() == effect; });
    if (!effect || found == list.end()) {
        trace.ended = true;
        return trace;
    }
    const uint64_t effectId = (*found)->GetObjectId();
    for (int32_t frame = 0; frame < passes; ++frame) {
        const std::set<uint64_t> before = PrimsInWorld(world);
        const size_t soundsBefore = sound ? sound->placed.size() : 0;
        const size_t messagesBefore = modeMessages ? modeMessages->size() : 0;
        std::map<uint64_t, TracedPrim> asLaunched;
        world.AddGameObject(std::make_unique<LaunchProbe>(before, asLaunched, world, frame));
        world.ProcessActors();
        ++trace.passes;
        const bool stays = StandsInWorld(world, effectId);
        // The primitives new in the world that belong to the effect (or that
        // it let go of as it left).
        for (const auto& object : world.m_gameObjectList) {
            const auto* prim = dynamic_cast<const CEffectPrim*>(object.get());
            if (!prim || before.count(prim->GetObjectId())) continue;
            const bool ours = stays ? prim->m_owner == effect : prim->m_owner == nullptr;
            if (!ours) continue;
            const auto launched = asLaunched.find(prim->GetObjectId());
            trace.prims.push_back(launched != asLaunched.end() ? launched->second : TakePrim(frame, *prim));
        }
        if (sound)
            for (size_t i = soundsBefore; i < sound->placed.size(); ++i) {
                const RecordingSound::Placed& placed = sound->placed[i];
                trace.sounds.push_back({frame, placed.name, placed.x, placed.y, placed.z});
            }
        if (modeMessages)
            for (size_t i = messagesBefore; i < modeMessages->size(); ++i)
                trace.messages.push_back({frame, (*modeMessages)[i].first, (*modeMessages)[i].second});
        // The owner is read through the effect, which learns when it goes.
        const CAbleToMakeEffect* owner = stays ? effect->GetOwner() : nullptr;
        trace.ownerColours.push_back(owner ? owner->m_color : 0u);
        if (!stays) {
            trace.ended = true;
            break;
        }
    }
    return trace;
}

EffectTrace RunEffect(CWorld& world, CAbleToMakeEffect& owner, int32_t effectId, int32_t passes, uint32_t seed,
                      RecordingSound* sound, const ModeMessages* modeMessages, int32_t duration) {
    ClientSrand(seed);
    CTevEffect* effect = owner.LaunchEffect(effectId, C3dVector{}, 0.0f);
    if (effect && duration > 0) effect->SetDuration(duration);
    return TraceEffect(world, effect, passes, sound, modeMessages);
}

}  // namespace testsupport
