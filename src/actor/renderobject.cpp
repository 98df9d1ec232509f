/*
 * Gives a world object its look and its place: it holds counted references to sprite and action
 * resources, and answers questions of facing, distance and screen anchor from its position.
 * Construction runs Init, which loads a default look through the same two setters that later
 * replace it. Each setter gives up the old reference before taking the new one, and the destructor
 * gives up whatever is still held.
 */
#include "actor/renderobject.h"

#include <cmath>
#include <cstdio>

#include "3dlib/floatconv.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/direction.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "base/crashinfo.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

constexpr float kObjectRadiansToDegrees = 180.0f / 3.141592f;

// Null when there is no manager, or when the resource found is of another type than T. No
// reference is added here; the caller adds its own.
template <class T>
T* TakeResource(const std::string& name) {
    CResMgr* mgr = InstanceCResMgr();
    return mgr ? dynamic_cast<T*>(mgr->GetFromString(name)) : nullptr;
}

void ReleaseResource(CRes* res) {
    if (res) res->Release();
}

}  // namespace

CWorld* CurrentWorld() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game ? game->m_world : nullptr;
}

CRenderObject::CRenderObject() { Init(); }

// Any of the four may still be null, the shadow pair for instance when no shadow was ever drawn;
// ReleaseResource skips those.
CRenderObject::~CRenderObject() {
    ReleaseResource(m_sprRes);
    ReleaseResource(m_actRes);
    ReleaseResource(m_shadowSpr);
    ReleaseResource(m_shadowAct);
}

// The fields start at their declared values; Init adds what needs the clock
// and the resources.
void CRenderObject::Init() {
    m_overrideTime = platform::timeGetTime();
    m_instantVar.Clear();
    const CClientData* data = InstanceCClientData();
    const char* job = data ? data->LookupJobSpriteName(kDefaultSpriteJob, -1) : "";
    // A job without a sprite name has no files to look for.
    if (job && *job) {
        const std::string base = std::string("NPC\\") + job;
        SetSprName((base + ".spr").c_str());
        SetActName((base + ".act").c_str());
    }
}

void CRenderObject::SetScreenAnchor(float screenX, float screenY) {
    m_screenAnchorX = TruncToInt32(screenX);
    m_screenAnchorY = TruncToInt32(screenY);
}

void CRenderObject::ProjectAnchor(const C3dMatrix& viewMatrix) {
    if (!g_renderer) return;
    float x = 0.0f, y = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &x, &y, &rhw);
    // Goes through the virtual slot, so a class that overrides SetScreenAnchor receives the
    // projected point too.
    SetScreenAnchor(x, y);
}

void CRenderObject::TurnTo(float x, float z) {
    const float dx = x - m_pos.x;
    const float dz = z - m_pos.z;
    // A target on the object's own spot gives no direction, so the old facing stays.
    if (dx == 0.0f && dz == 0.0f) return;
    // Zero degrees looks towards falling z and 90 towards rising x: a target at dx 5, dz 0 gives
    // atan2(5, 0), a quarter turn.
    m_dirAngle = WrapAngle360(std::atan2(dx, -dz) * kObjectRadiansToDegrees);
}

float CRenderObject::GetDistance(float x, float z) const {
    const float dx = x - m_pos.x;
    const float dz = z - m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

float CRenderObject::GetDistance3D(float x, float y, float z) const {
    const float dx = x - m_pos.x;
    const float dz = z - m_pos.z;
    const float dy = y - m_pos.y;
    return std::sqrt(dx * dx + dz * dz + dy * dy);
}

bool CRenderObject::GetActorPosition(int32_t serverId, C3dVector& out) const {
    CWorld* world = CurrentWorld();
    const CGameActor* player = world ? world->m_player : nullptr;
    const CClientData* data = InstanceCClientData();
    if (player && data && static_cast<uint32_t>(serverId) == data->m_accountId) {
        out = player->m_pos;
        return true;
    }
    if (const CGameActor* actor = world ? world->GetGameActorByAID(static_cast<uint32_t>(serverId)) : nullptr) {
        out = actor->m_pos;
        return true;
    }
    // With the object at x 10 and the player at x 4 the result is 16. Without a player the origin
    // stands in, which doubles the object's position.
    const C3dVector from = player ? player->m_pos : C3dVector{};
    out = m_pos * 2.0f - from;
    return false;
}

void CRenderObject::SetSprName(const char* name) {
    ReleaseResource(m_sprRes);
    // A null name, or one that yields no sprite, leaves the object without one.
    m_sprRes = name ? TakeResource<CSprRes>(name) : nullptr;
    if (m_sprRes) m_sprRes->AddRef();
}

void CRenderObject::SetActName(const char* name) {
    ReleaseResource(m_actRes);
    m_actRes = name ? TakeResource<CActRes>(name) : nullptr;
    if (m_actRes) m_actRes->AddRef();
}

const char* CRenderObject::GetActName() const { return m_actRes ? m_actRes->GetName() : nullptr; }

void CRenderObject::SetArgb(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    const auto put = [this](int32_t value, int shift) {
        // Only the low byte of a value counts. From 0xFFFFFFFF, alpha 128 with -1 for the rest
        // gives 0x80FFFFFF.
        if (value == -1) return;
        m_color = (m_color & ~(0xFFu << shift)) | (static_cast<uint32_t>(value & 0xFF) << shift);
    };
    put(alpha, 24);
    put(red, 16);
    put(green, 8);
    put(blue, 0);
}
