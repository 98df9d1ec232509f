// The player character's entry messages. Until the character's layered
// looks exist, the extended forms 121 and 124 place it as the old forms 4
// and 3 do (position, facing, ids, status words, the appearance effect), and
// every entry gives the character the job and sex it shows.
#include "actor/actormsgid.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"

namespace {

template <typename Entry>
const Entry* PcEntryOf(int64_t word) {
    return reinterpret_cast<const Entry*>(static_cast<intptr_t>(word));
}

}  // namespace

void CPc::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t arg4) {
    int64_t baseMessage = message;
    if (message == ACTOR_MSG_APPEAR_STANDING_121) baseMessage = ACTOR_MSG_APPEAR_STANDING;
    if (message == ACTOR_MSG_PLACE_STANDING_124) baseMessage = ACTOR_MSG_PLACE_STANDING;
    CGameActor::SendMsg(sender, baseMessage, arg1, arg2, arg3, arg4);
    switch (baseMessage) {
    case ACTOR_MSG_PLACE_STANDING:
    case ACTOR_MSG_APPEAR_STANDING:
        if (const auto* entry = PcEntryOf<ACTOR_ENTRY>(arg1)) {
            SetJob(MapJobForOption(entry->job, entry->option));
            SetSex(entry->sex);
        }
        return;
    case ACTOR_MSG_REPATH:
    case ACTOR_MSG_REPATH_123:
    case ACTOR_MSG_APPEAR_WALKING:
    case ACTOR_MSG_APPEAR_WALKING_122:
        if (const auto* entry = PcEntryOf<ACTOR_MOVE_ENTRY>(arg1)) {
            SetJob(MapJobForOption(entry->job, entry->option));
            SetSex(entry->sex);
        }
        return;
    default:
        return;
    }
}
