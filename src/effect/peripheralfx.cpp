/*
 * Stateless helpers that look up the view, game mode and sound manager afresh at each call. Where
 * one of these is absent they give a fixed result or do nothing, so an effect can call them
 * unchecked. The heading and ring functions are plain arithmetic on whole-degree cosines and
 * sines.
 */
#include "effect/peripheralfx.h"

#include <cmath>
#include <limits>

#include "resource/attr.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/soundmgr.h"
#include "effect/effect.h"
#include "effect/particle.h"
#include "gamemode/gamemode.h"

namespace peripheralfx {

float CameraRotationDegrees() {
    const CView* view = GetEffectView();
    return view ? view->m_rotation : 0.0f;
}

float CameraLatitudeDegrees() {
    const CView* view = GetEffectView();
    return view ? view->m_latitude : 0.0f;
}

C3dMatrix FaceWorld() {
    C3dMatrix m;
    // The negative divisor converts to radians and flips the sign at once: 90 degrees gives about
    // -1.571.
    m.MakeYRotation(CameraRotationDegrees() / -180.0f * kPi);
    return m;
}

void PlayWaveNearPlayer(const CEffect& effect, const char* name) {
    CSoundMgr* sounds = InstanceCSoundMgr();
    if (!sounds || !name) return;
    C3dVector player;
    GetPlayerWorldPos(player);
    sounds->PlayWave(name, effect.m_pos.x - player.x, 0.0f, effect.m_pos.z - player.z, 250, 40, 1.0f);
}

float GroundHeight(float x, float z) {
    const CGameMode* mode = GetEffectGameMode();
    const CWorld* world = mode ? mode->m_world : nullptr;
    if (!world || !world->m_attr) return std::numeric_limits<float>::infinity();
    return world->m_attr->GetHeight(x, z);
}

int32_t GroundHeading(float dx, float dz, int32_t lastDegree) {
    const float length = std::sqrt(dx * dx + dz * dz);
    // Written as a negated test so that a NaN length is turned away along with zero.
    if (!(length > 0.0f) || !std::isfinite(length)) return 180;
    const float cosine = dx / length;
    int32_t degree = 180;
    const int32_t last = lastDegree < 0 ? 0 : lastDegree > 360 ? 360 : lastDegree;
    for (int32_t i = 0; i <= last; ++i) {
        if (cosine >= CosTable[i]) {
            degree = i;
            break;
        }
    }
    // Cosine alone can't tell the two sides apart; the sign of dz does. (3, -4) has cosine 0.6,
    // first reached at 54, so the heading is 306. A found degree of 0 becomes 360, not 0.
    if (dz / length < 0.0f) degree = 360 - degree;
    return degree;
}

void TiltedRingEdge(float r, int32_t q, float h, int32_t t, C3dVector& inner, C3dVector& outer) {
    const float cosQ = CosDeg(q), sinQ = SinDeg(q), cosT = CosDeg(t), sinT = SinDeg(t);
    inner = {r * cosQ, 0.0f, r * sinQ};
    outer = {inner.x + h * cosT * cosQ, -h * sinT, inner.z + h * cosT * sinQ};
}

}  // namespace peripheralfx
