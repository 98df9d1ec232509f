#include "actor/gameobject.h"

#include <atomic>

#include "actor/direction.h"

namespace {
// Constant-initialised: objects may be made before anything else runs.
std::atomic<uint64_t> g_lastObjectId{0};
}  // namespace

uint64_t CGameObjectIDGenerator::Next() { return g_lastObjectId.fetch_add(1) + 1; }

uint64_t CGameObjectIDGenerator::Last() { return g_lastObjectId.load(); }

CGameObject::CGameObject() : m_objectId(CGameObjectIDGenerator::Next()) {}

int CGameObject::GetDirection(float angle) { return GetCameraDirection(angle, false); }
