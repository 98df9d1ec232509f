// The actor's message handler: its own numbers, the rest to the effect
// carrier.
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"

namespace {

// Status record of message 43.
struct StatusRecord {
    int32_t bodyState;
    int32_t option;
    int32_t healthState;
    int32_t pickGroup;
};

// Option bits that hide an actor's effects from other players.
constexpr uint32_t kHiddenOptionBits = (1u << 1) | (1u << 2) | (1u << 6);

}  // namespace

bool CGameActor::EffectDisplayGate() const {
    const CWorld* world = CurrentWorld();
    const CRenderObject* player = world ? reinterpret_cast<const CRenderObject*>(world->m_player) : nullptr;
    const bool own = player && player->m_serverId == m_serverId;
    return own || (static_cast<uint32_t>(m_optionWord) & kHiddenOptionBits) == 0;
}

void CGameActor::SetStatusWords(int32_t bodyState, int32_t option, int32_t healthState, int32_t) {
    m_bodyState = bodyState;
    m_optionWord = option;
    m_healthState = healthState;
}

void CGameActor::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                         int64_t arg4) {
    switch (message) {
    case ACTOR_MSG_SET_STATUS_WORDS:
        // A null record is ignored.
        if (const auto* record = reinterpret_cast<const StatusRecord*>(arg1)) {
            SetStatusWords(record->bodyState, record->option, record->healthState, 1);
            m_pickGroup = record->pickGroup;
        }
        return;
    default:
        CAbleToMakeEffect::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}
