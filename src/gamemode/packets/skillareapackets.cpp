// Small skill visuals on one actor: the warning squares over the cells a
// skill is about to hit (0x0A41), a move to a cell at once (0x08D2) and a
// counted effect with its count (0x08CF).
#include <algorithm>
#include <span>

#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "effect/effectmgr.h"
#include "effect/texturedquadeffects.h"
#include "gamemode/combatops.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"

namespace {

// A script cannot ask for a wider square than this many cells a side.
constexpr int32_t kMaxWarningSide = 31;

}  // namespace

void CGameMode::RecvSkillScale(uint32_t actorId, int32_t skillId, int32_t level, int32_t cellX, int32_t cellY,
                               uint32_t durationMs) {
    CClientData* data = InstanceCClientData();
    CGameActor* actor = data ? data->FindActor(static_cast<int32_t>(actorId)) : nullptr;
    if (!actor) return;
    // The area comes from the skill's script entry; a skill the script does
    // not answer for shows no warning at all.
    int32_t width = 0, height = 0;
    if (!CallDataScript(*data, "GetSkillScale", "dd>dd", skillId, level, &width, &height)) return;
    CEffectMgr* manager = InstanceCEffectMgr();
    CEffect* made = manager ? manager->CreateEffect(actor->GetAID(), CWarningPlaneEffect::kEffectId, 0.0f, 0.0f, 0.0f)
                            : nullptr;
    auto* warning = dynamic_cast<CWarningPlaneEffect*>(made);
    if (!warning) return;
    // The size comes from a script: a square wider than this would take
    // particles (and a loop) without bound.
    width = std::min(width, kMaxWarningSide);
    height = std::min(height, kMaxWarningSide);
    for (int32_t i = 0; i < width; ++i) {
        for (int32_t j = 0; j < height; ++j) {
            const C3dVector point = combat::CellPoint(*this, cellX - width / 2 + i, cellY - height / 2 + j);
            warning->AddPlane(point.x, point.y, point.z);
        }
    }
    // Armed even for an empty area: a warning without an end time would stay,
    // hidden, as long as its owner is in the world, and each such report for a
    // long-lived actor would add one more.
    // The end is on the system clock, as the effect's life is judged, also
    // while a replay plays.
    warning->m_endTime = platform::timeGetTime() + durationMs;
}

void CGameMode::RecvActorFastMove(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const int32_t cellX = reader.I16();
    const int32_t cellY = reader.I16();
    if (reader.Failed()) return;
    if (CGameActor* actor = combat::FindActor(*this, actorId)) actor->SendMsg(nullptr, ACTOR_MSG_DASH_TO_CELL, cellX, cellY);
}

void CGameMode::RecvCounterEffect(std::span<const uint8_t> packet) {
    ByteReader reader(packet);
    reader.Skip(2);
    const uint32_t actorId = reader.U32();
    const int32_t kind = reader.I16();
    const int32_t count = reader.I16();
    if (reader.Failed()) return;
    if (CGameActor* actor = combat::FindActor(*this, actorId)) actor->ShowPropertyAura(kind, count);
}
