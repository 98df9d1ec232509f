/*
 * Builds hallucination copies, either from a temporary character dressed for the purpose or from
 * one already in the world. Both paths place the copy and then give its ownership to the world, so
 * callers receive a plain pointer they must not delete.
 */
#include "actor/actorimages.h"

#include <memory>

#include "3dlib/world.h"
#include "actor/actorcopies.h"
#include "clientdata/clientdata.h"

CHalluPC* SpawnPlayerImage(int32_t job, int32_t sex, int32_t head, const C3dVector& position, int32_t alpha,
                           int32_t bodyPalette, int32_t headPalette, int32_t bodyStyle) {
    CWorld* world = CurrentWorld();
    if (!world) return nullptr;
    CPc look;
    look.SetSex(sex);
    look.SetJob(job);
    look.SetHead(head);
    look.Slot29();
    look.SetBodyPalette(bodyPalette);
    look.SetHeadPalette(headPalette);
    look.SetBodyStyle(bodyStyle, 0);
    // The constructor takes the looks from this object, so every setter has to run before it.
    auto copy = std::make_unique<CHalluPC>(look);
    // Replaces the position the constructor took from the source.
    copy->m_pos = position;
    if (alpha != -1) copy->SetArgb(alpha, -1, -1, -1);
    copy->SetArgb(-1, 255, 255, 255);
    return static_cast<CHalluPC*>(world->AddGameObject(std::move(copy)));
}

CHalluPC* SpawnActorImage(uint32_t actorId, const C3dVector& position) {
    CWorld* world = CurrentWorld();
    if (!world) return nullptr;
    const CClientData* data = InstanceCClientData();
    CGameActor* actor = data && actorId == data->m_accountId ? world->m_player : world->GetGameActorByAID(actorId);
    // The cast yields null both for a missing actor and for one that is no player character.
    auto* pc = dynamic_cast<CPc*>(actor);
    if (!pc) return nullptr;
    auto copy = std::make_unique<CHalluPC>(*pc);
    copy->m_pos = position;
    return static_cast<CHalluPC*>(world->AddGameObject(std::move(copy)));
}
