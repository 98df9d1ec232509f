// The set-up steps the effects' routines give a primitive they launch: its
// texture or sprite, its heading and a point ahead on it, and its braking.
#include <string>

#include "3dlib/texture.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"

void CEffectPrim::SetPrimTexture(const char* name) {
    AllocTextures(m_spriteFrameCount);
    SetTextureAt(0, g_texMgr && name ? g_texMgr->GetTexture(name, false, false) : nullptr);
}

void CEffectPrim::SetPrimSprite(const char* stem) {
    if (!stem) return;
    const std::string base(stem);
    SetSprName((base + ".spr").c_str());
    SetActName((base + ".act").c_str());
}

void CEffectPrim::HeadingXThenY(float pitch, float angle) { m_moveMatrix = effectprim::RotationXThenY(pitch, angle); }

void CEffectPrim::HeadingYThenX(float pitch, float angle) { m_moveMatrix = effectprim::RotationYThenX(angle, pitch); }

void CEffectPrim::HeadingY(float angle) { m_moveMatrix = effectprim::RotationY(angle); }

C3dVector CEffectPrim::Forward(float distance) const { return m_moveMatrix.TransformPoint({0.0f, 0.0f, distance}); }

void CEffectPrim::Brake() {
    // A life of 0 has no frames to brake over.
    if (m_lifeFrames != 0) m_moveAccel = -m_moveSpeed / static_cast<float>(m_lifeFrames) / 2.0f;
}
