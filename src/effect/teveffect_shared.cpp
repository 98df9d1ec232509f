// The steps the per-effect routines share: following the owner, a wave at
// the effect, the screen anchor, a launch at the effect and the facing.
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"
#include "gamemode/gamemode.h"

namespace tevroutines {

CWorld* EffectWorld() {
    if (CGameMode* mode = GetEffectGameMode())
        if (mode->m_world) return mode->m_world;
    return CurrentWorld();
}

void FollowOwner(CTevEffect& effect) {
    if (effect.m_owner) effect.m_pos = effect.m_owner->m_pos;
}

void PlayEffectWave(const CTevEffect& effect, const char* name) { effectprim::PlayPrimWave(name, effect.m_pos.x, effect.m_pos.z); }

void UpdateScreenAnchor(CTevEffect& effect) {
    const CView* view = effectprim::PrimView();
    if (!effect.m_owner || !view || !g_renderer) return;
    TLVertex projected;
    g_renderer->ProjectVertex(effect.m_owner->m_pos, view->m_viewMatrix, &projected);
    effect.m_strAnchorX = projected.x;
    effect.m_strAnchorY = projected.y;
}

CEffectPrim* Launch(CTevEffect& effect, int32_t primId) {
    effect.m_lastPrim = effect.LaunchEffectPrim(primId, 0.0f, 0.0f, 0.0f);
    return effect.m_lastPrim;
}

int32_t FacingAngle(const CTevEffect& effect) {
    // The difference is taken in floats and then made whole, so a fractional
    // heading moves the facing by its fraction too.
    const int32_t angle = effectprim::Whole(180.0f - (effect.m_owner ? effect.m_owner->m_dirAngle : 0.0f));
    return angle < 0 ? angle + 360 : angle;
}

}  // namespace tevroutines
