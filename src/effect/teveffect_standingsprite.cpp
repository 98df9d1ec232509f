// The sprite that stands on the ground under its owner (effect id 1240): one
// sprite primitive made on the first frame, and on the last frame of each
// round the effect and its sprite begin again, so that both last until the
// owner lets them go.
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

namespace {

constexpr int32_t kStandingSpritePrim = 168;
constexpr int32_t kDigitalSpace = 1240;
// "이팩트\digital_space\digital_space" (effects folder).
constexpr const char* kDigitalSpaceStem = "\xc0\xcc\xc6\xd1\xc6\xae\\digital_space\\digital_space";
constexpr int32_t kDigitalSpaceDelay = 8;
constexpr int32_t kDigitalSpaceRenderFlags = 521;
constexpr uint32_t kOwnColours = 0x200;

}  // namespace

namespace tevroutines {

void ProcessEffect1240(CTevEffect& effect, int32_t which) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        CEffectPrim* sprite = Launch(effect, kStandingSpritePrim);
        if (sprite) {
            sprite->m_lifeFrames = effect.GetDuration();
            if (which == kDigitalSpace) {
                sprite->SetPrimSprite(kDigitalSpaceStem);
                sprite->m_actionIndex = 0;
                sprite->m_loop = 1;
                sprite->m_primFrameDelay = kDigitalSpaceDelay;
                sprite->m_primRenderFlags = kDigitalSpaceRenderFlags;
                sprite->m_flags |= kOwnColours;
            }
        }
    }
    if (effect.GetDuration() != effect.m_frame + 1) return;
    effect.m_frame = 0;
    for (CEffectPrim* prim : effect.GetPrimList())
        if (prim && prim->m_primId == kStandingSpritePrim) prim->m_frameCounter = 0;
}

}  // namespace tevroutines
