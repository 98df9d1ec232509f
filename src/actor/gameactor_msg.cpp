// The actor's message handler: its own numbers, the rest to the effect
// carrier.
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "actor/skillrecords.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"

namespace {

// Option bits that hide an actor's effects from other players.
constexpr uint32_t kHiddenOptionBits = (1u << 1) | (1u << 2) | (1u << 6);
// A vanishing actor fades out over this time.
constexpr uint32_t kVanishFadeMs = 510;

// Only reinterprets the word and checks nothing. The message number alone decides the record type,
// so sender and case must agree on it, and each caller tests for null.
template <typename Record>
Record* RecordOf(int64_t word) {
    return reinterpret_cast<Record*>(static_cast<intptr_t>(word));
}

int32_t Word(int64_t value) { return static_cast<int32_t>(value); }

}  // namespace

// The player's own actor passes whatever its option bits say; other actors pass only with all
// three hiding bits clear. Ownership is judged by server id, and without a player no actor counts
// as own.
bool CGameActor::EffectDisplayGate() const {
    const CWorld* world = CurrentWorld();
    const CRenderObject* player = world ? reinterpret_cast<const CRenderObject*>(world->m_player) : nullptr;
    const bool own = player && player->m_serverId == m_serverId;
    return own || (static_cast<uint32_t>(m_optionWord) & kHiddenOptionBits) == 0;
}

// Numbers listed in the switch end here. The rest go to the hit handler, then to the attachment
// handler, and last to the effect carrier, and the first handler to return true stops the chain. A
// number added to the switch is therefore no longer seen by those three.
void CGameActor::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                         int64_t arg4) {
    // Records arrive as pointers; a null one is ignored.
    switch (message) {
    case ACTOR_MSG_WALK_PATH:
        if (const auto* record = RecordOf<const WalkPathRecord>(arg1)) OnWalkPath(*record);
        return;
    case ACTOR_MSG_PLACE_STANDING:
        if (const auto* record = RecordOf<const ACTOR_ENTRY>(arg1)) OnPlaceStanding(*record);
        return;
    case ACTOR_MSG_APPEAR_STANDING:
        if (auto* record = RecordOf<ACTOR_ENTRY>(arg1)) OnAppearStanding(*record, arg2);
        return;
    case ACTOR_MSG_REPATH:
    case ACTOR_MSG_REPATH_123:
        // The flag passed to OnWalk is the only difference from the two appear messages below:
        // false for an actor that changes its path, true for one that appears while walking.
        if (auto* record = RecordOf<ACTOR_MOVE_ENTRY>(arg1)) OnWalk(*record, false);
        return;
    case ACTOR_MSG_APPEAR_WALKING:
    case ACTOR_MSG_APPEAR_WALKING_122:
        if (auto* record = RecordOf<ACTOR_MOVE_ENTRY>(arg1)) OnWalk(*record, true);
        return;
    case ACTOR_MSG_SLIDE_TO_CELL:
        OnSlideToCell(Word(arg1), Word(arg2), Word(arg3), Word(arg4));
        return;
    case ACTOR_MSG_SET_CELL: {
        // The server cell is stored even without a game mode; only the world position needs one.
        // The conversion writes x and z and leaves the height as it was.
        m_serverCellX = Word(arg1);
        m_serverCellY = Word(arg2);
        CModeMgr* modes = InstanceCModeMgr();
        if (CGameMode* mode = modes ? modes->GetGameMode() : nullptr)
            mode->CellToWorld(m_serverCellX, m_serverCellY, m_pos.x, m_pos.z);
        return;
    }
    case ACTOR_MSG_SET_TARGET:
        m_attackTargetId = Word(arg1);
        return;
    case ACTOR_MSG_STAND_UP: {
        m_state = 0;
        m_isLying = 0;
        m_pickable = 1;
        CModeMgr* modes = InstanceCModeMgr();
        // m_requestHold belongs to the game mode, not to this actor, so standing up releases it
        // for the whole game.
        if (CGameMode* mode = modes ? modes->GetGameMode() : nullptr) mode->m_requestHold = 0;
        SetState(0, 1);
        return;
    }
    case ACTOR_MSG_VANISH: {
        // The world no longer finds the actor by its old id.
        m_serverId = -1;
        m_auraShown = 0;
        m_hasShadow = 0;
        // The sum is 32 bits wide and can wrap. A clock of 0xFFFFFE02 plus 510 gives exactly 0,
        // and 1 is stored instead, so that a vanishing actor never has an end time of 0.
        const uint32_t end = platform::timeGetTime() + kVanishFadeMs;
        m_fadeOutEndTime = end == 0 ? 1 : end;
        return;
    }
    case ACTOR_MSG_SKILL_ATTACK:
        if (const auto* record = RecordOf<const SKILLSTRUCT>(arg1)) UseSkillOnTarget(*record);
        return;
    case ACTOR_MSG_GROUND_SKILL:
        if (const auto* record = RecordOf<const GROUNDSKILLSTRUCT>(arg1)) UseSkillOnGround(*record);
        return;
    case ACTOR_MSG_STATUS_EFFECT:
        OnStatusEffect(arg1, arg2, arg3, arg4);
        return;
    case ACTOR_MSG_DASH_TO_CELL:
        OnDashToCell(Word(arg1), Word(arg2));
        return;
    case ACTOR_MSG_SET_STATUS_WORDS:
        // A null record is ignored.
        if (const auto* record = reinterpret_cast<const StatusRecord*>(arg1)) {
            SetStatusWords(record->bodyState, record->option, record->healthState, 1);
            m_pickGroup = record->pickGroup;
        }
        return;
    default:
        // The order decides who gets a number that more than one handler knows. OnHitMessage also
        // returns false for a hit message with a null record, so such a message travels on down
        // the chain.
        if (OnHitMessage(sender, message, arg1, arg2, arg3)) return;
        if (OnAttachmentMessage(sender, message, arg1, arg2, arg3)) return;
        CAbleToMakeEffect::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}
