#pragma once
// What the effects made of plain quads about an actor or on the ground share:
// the camera's angles, taking a tagged quad from the pool, giving a list of
// quads back, and the matrices most of them face the camera with.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "effect/effect.h"
#include "effect/effectmemorymgr.h"
#include "effect/particle.h"

namespace quadfx {

inline constexpr float kPi = 3.141592f;

// The camera's latitude and rotation in radians; 0 outside the game mode.
inline float CameraLatitude() {
    const CView* view = GetEffectView();
    return view ? DegreesToRadians(view->m_latitude) : 0.0f;
}
inline float CameraRotation() {
    const CView* view = GetEffectView();
    return view ? DegreesToRadians(view->m_rotation) : 0.0f;
}
inline float CameraRotationDegrees() {
    const CView* view = GetEffectView();
    return view ? view->m_rotation : 0.0f;
}

// A quad at the effect's position with its tags written; null when the pool
// has none.
inline CParticle* TakeQuad(const CEffect& effect, int32_t renderFlags, int32_t kind, int32_t index, int32_t group) {
    CParticle* p = AllocParticle(effect.m_pos.x, effect.m_pos.y, effect.m_pos.z, renderFlags);
    if (!p) return nullptr;
    p->m_effectId = effect.m_effectId;
    p->m_kind = kind;
    p->m_index = index;
    p->m_group = group;
    return p;
}

// Every quad of the list back to its pool; the list is left empty.
inline void FreeAll(std::vector<CParticle*>& quads) {
    for (CParticle* p : quads) FreeParticle(p);
    quads.clear();
}

// Scale (sx, sy, 1) followed by a rotation about X by `pitch` radians.
inline C3dMatrix ScaleThenPitch(float sx, float sy, float pitch) {
    C3dMatrix m;
    m.MakeScale(sx, sy, 1.0f);
    m.AppendXRotation(pitch);
    return m;
}

// A whole-degree sine or cosine of the tables, for any whole degree (the
// index is wrapped into the tables, never read outside them).
inline float TableSin(int32_t degrees) { return SinDeg(degrees); }
inline float TableCos(int32_t degrees) { return CosDeg(degrees); }

// A channel value as a particle's alpha holds it: within 0..255.
inline int32_t ClampAlpha(int32_t alpha) { return std::clamp(alpha, 0, 255); }

}  // namespace quadfx
