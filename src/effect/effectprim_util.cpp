/*
 * Gives the primitives' routines ground geometry, whole-degree rotations and guarded access to the
 * running game mode. The camera and ground lookups start from GetEffectGameMode and fall back to
 * null, zero camera angles or infinity when the mode or what it holds is missing. The two wave
 * players first ask draw_worker::Refuse and return without a sound when it refuses.
 */
#include "effect/effectprim_util.h"

#include <cmath>
#include <limits>

#include "3dlib/trig.h"
#include "actor/direction.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/soundmgr.h"
#include "base/drawworker.h"
#include "effect/effect.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace effectprim {

float GroundDistance(const C3dVector& a, const C3dVector& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Negating the z difference puts 0 along -z and 90 along +x: from (0, 0) to (1, 0) the angle is
// 90.
float PointAngle(float x1, float z1, float x2, float z2) {
    constexpr float kRadiansToDegrees = 180.0f / 3.141592f;
    return WrapAngle360(std::atan2(x2 - x1, -(z2 - z1)) * kRadiansToDegrees);
}

C3dMatrix RotationXThenY(float pitch, float angle) {
    C3dMatrix m;
    m.MakeXRotation(DegToRad(Whole(pitch)));
    m.AppendYRotation(DegToRad(Whole(angle)));
    return m;
}

C3dMatrix RotationYThenX(float angle, float pitch) {
    C3dMatrix m;
    m.MakeYRotation(DegToRad(Whole(angle)));
    m.AppendXRotation(DegToRad(Whole(pitch)));
    return m;
}

C3dMatrix RotationY(float angle) {
    C3dMatrix m;
    m.MakeYRotation(DegToRad(Whole(angle)));
    return m;
}

const CView* PrimView() {
    const CGameMode* mode = GetEffectGameMode();
    return mode ? mode->m_view.get() : nullptr;
}

void TakeCameraAngles(PrimImage (&images)[CEffectPrim::kImageCount]) {
    const CView* view = PrimView();
    const int32_t rotation = view ? Whole(view->m_rotation) : 0;
    const int32_t latitude = view ? Whole(view->m_latitude) : 0;
    // The remainder comes first, so for latitudes from 0 up this starts at 91 to 450 and one
    // subtraction brings it below 360: latitude 50 gives 400, then 40.
    int32_t tilt = 450 - latitude % 360;
    if (tilt >= 360) tilt -= 360;
    StoreIfChanged(images[0].angle, static_cast<int16_t>(360 - rotation % 360));
    StoreIfChanged(images[1].angle, static_cast<int16_t>(tilt));
}

float GroundHeightAt(float x, float z) {
    const CGameMode* mode = GetEffectGameMode();
    const CWorld* world = mode ? mode->m_world : nullptr;
    // Smaller y is higher, so infinity lies below every point and a test for having reached the
    // ground fails.
    if (!world || !world->m_attr) return std::numeric_limits<float>::infinity();
    return world->m_attr->GetHeight(x, z);
}

void ProjectTriangle(RenderTriangle& triangle, const C3dMatrix& view, const ProjectedCorner (&corners)[3],
                     uint32_t diffuse, CTexture* texture) {
    for (int i = 0; i < 3; ++i) {
        TLVertex& v = triangle.vertices[i];
        v = TLVertex{};
        v.specular = 0xFF000000u;
        if (g_renderer) g_renderer->ProjectVertex(corners[i].point, view, &v);
        // Written after ProjectVertex, so colour and texture coordinates stand whatever the
        // projection stored in the vertex.
        v.diffuse = diffuse;
        v.u = corners[i].u;
        v.v = corners[i].v;
    }
    triangle.texture = texture;
}

// Sounds are the main thread's: a drawing worker plays none, and its pass is
// drawn again there.
void PlayPrimWave(const char* name, float x, float z, float y) {
    if (draw_worker::Refuse()) return;
    CSoundMgr* sounds = InstanceCSoundMgr();
    if (!sounds || !name) return;
    C3dVector player;
    GetPlayerWorldPos(player);
    // Only x and z are made relative to the player; y is passed as given.
    sounds->PlayWave(name, x - player.x, y, z - player.z, 250, 40, 1.0f);
}

void PlayListenerWave(const char* name, float y) {
    if (draw_worker::Refuse()) return;
    CSoundMgr* sounds = InstanceCSoundMgr();
    if (sounds && name) sounds->PlayWave(name, 0.0f, y, 0.0f, 250, 40, 1.0f);
}

}  // namespace effectprim
