// Placing and moving an actor by the server's word: standing and walking
// actors appearing, new paths, corrections, slides and dashes, and the small
// messages that stand an actor up, fade it out or store its target.
#include <cmath>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actorrecords.h"
#include "actor/direction.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/strcompanions.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace {

// Null when there is no mode manager, so callers test the result before using it.
CGameMode* PlacementGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// Without a world or its attributes the caller's fallback is returned; PlaceOnCell passes the
// current height, so the actor then keeps its y.
float PlacementGroundHeight(float x, float z, float fallback) {
    CWorld* world = CurrentWorld();
    const C3dAttr* attr = world ? world->m_attr : nullptr;
    return attr ? attr->GetHeight(x, z) : fallback;
}

bool ReplayIsPlaying() {
    const CReplayMgr* replay = InstanceCReplayMgr();
    return replay && replay->GetPlayState() == CReplayMgr::STATE_PLAYING;
}

// The server's directions 0..7 face (direction + 4) x 45 degrees, not
// wrapped: direction 4 faces 360. Widened so that no sent value overflows.
float FacingOfDirection(int32_t direction) {
    // Direction 0 gives 180 and direction 7 gives 495, so code that reads m_dirAngle must accept
    // angles above 360.
    const int64_t degrees = (static_cast<int64_t>(direction) + 4) * 45;
    return static_cast<float>(degrees);
}

constexpr uint32_t kTranslucentColor = 0x44FFFFFFu;
constexpr int32_t kAppearEffect = 344;
// Bit 6 of the option word. When it is set, an actor appearing in mode 2 shows no appear effect.
constexpr uint32_t kNoAppearEffectOption = 1u << 6;
// Jobs whose appearance names their guild (the castle guardians and the castle heart stone).
constexpr int32_t kGuildJobA = 722;
constexpr int32_t kGuildJobB = 1288;
// Used by OnSlideToCell when the message gives speed 0: this value normally, the next one while
// m_dashFlag is set.
constexpr int32_t kSlideMsPerCellWalking = 2;
constexpr int32_t kSlideMsPerCellDashing = 55;
constexpr int32_t kDashSlideSpeed = 15;
// The dash's trail, and the companion effect that moves with a dashing actor.
constexpr int32_t kDashTrailEffect = 166;
constexpr int64_t kDashTrailMessage = 44;
constexpr int32_t kDashTrailVariant = 243;
constexpr int32_t kDashTrailValue = 100;
constexpr int32_t kCompanionEffect = 1140;

}  // namespace

int CGameActor::GetDirection(float angle) { return GetCameraDirection(angle, true); }

// Without a game mode the position is left untouched. The height comes last because it is looked
// up at the new x and z.
void CGameActor::PlaceOnCell(int32_t cellX, int32_t cellY) {
    CGameMode* mode = PlacementGameMode();
    if (!mode) return;
    mode->CellToWorld(cellX, cellY, m_pos.x, m_pos.z);
    m_pos.y = PlacementGroundHeight(m_pos.x, m_pos.z, m_pos.y);
}

// Walks an actor that already exists. If no path is found it stands where it is, and the stored
// server cell keeps its old value.
void CGameActor::OnWalkPath(const WalkPathRecord& record) {
    m_pathStartTime = record.startTime;
    if (FindPath(record.sourceX, record.sourceY, record.sourceSubX, record.sourceSubY, record.destX, record.destY,
                 m_walkSpeed)) {
        // The server cell becomes the destination as soon as the walk starts, not on arrival, so
        // it can differ from where m_pos is.
        m_serverCellX = record.destX;
        m_serverCellY = record.destY;
        SetState(1, 1);
        m_pathStep = 0;
    } else {
        SetState(0, 1);
    }
}

// Re-places an existing actor: unlike OnAppearStanding it leaves the id, model and walk speed
// alone, and it sets the guild for every job.
void CGameActor::OnPlaceStanding(const ACTOR_ENTRY& record) {
    // Other kinds keep their m_ownerId, and the record's field is ignored.
    if (HasOwnerRecord(m_objectType)) m_ownerId = record.ownerId;
    PlaceOnCell(record.cellX, record.cellY);
    m_dirAngle = FacingOfDirection(record.direction);
    m_head = record.head;
    m_serverCellX = record.cellX;
    m_serverCellY = record.cellY;
    SetStatusWords(record.bodyState, record.option, record.healthState, 0);
    SetState(0, 1);
    SetGuildInfo(record.guildId, record.emblemVersion);
}

void CGameActor::OnAppearStanding(ACTOR_ENTRY& record, int64_t appearanceMode) {
    if (HasOwnerRecord(m_objectType)) m_ownerId = record.ownerId;
    m_serverId = record.id;
    // The mapped job is written back into the caller's record, so the model and the guild test
    // below both see the mapped job.
    record.job = MapJobForOption(record.job, record.option);
    InstantiateModel(record.job, record.sex, 0);
    PlaceOnCell(record.cellX, record.cellY);
    m_dirAngle = FacingOfDirection(record.direction);
    m_head = record.head;
    m_serverCellX = record.cellX;
    m_serverCellY = record.cellY;
    m_walkSpeed = record.walkSpeed;
    SetStatusWords(record.bodyState, record.option, record.healthState, 0);
    int32_t state = 0;
    // Only a playing replay restores the pose from the record: pose 1 becomes state 3, pose 2
    // state 6. Otherwise the actor starts standing in state 0.
    if (ReplayIsPlaying()) state = record.bodyPose == 1 ? 3 : record.bodyPose == 2 ? 6 : 0;
    SetState(state, 1);
    m_pickGroup = record.pickGroup;
    if (record.job == kGuildJobA || record.job == kGuildJobB) SetGuildInfo(record.guildId, record.emblemVersion);
    SetBodyState2(record.bodyState2Value1, record.bodyState2Value2);
    // Mode 1 tints the actor and mode 2 plays the appear effect unless the option forbids it;
    // other modes add nothing.
    if (appearanceMode == 1)
        m_color = kTranslucentColor;
    else if (appearanceMode == 2 && (static_cast<uint32_t>(record.option) & kNoAppearEffectOption) == 0)
        LaunchEffect(kAppearEffect, C3dVector{}, 0.0f);
}

// Serves both a new actor and one already on the map. A new one takes its id here and is put on
// the source position; a known one keeps its position and only gets a new path.
void CGameActor::OnWalk(ACTOR_MOVE_ENTRY& record, bool appearing) {
    if (HasOwnerRecord(m_objectType)) m_ownerId = record.ownerId;
    if (appearing) m_serverId = record.id;
    m_walkSpeed = record.walkSpeed;
    m_pathStartTime = record.startTime;
    record.job = MapJobForOption(record.job, record.option);
    m_head = record.head;
    InstantiateModel(record.job, record.sex, appearing ? 0 : 1);
    SetStatusWords(record.bodyState, record.option, record.healthState, 0);
    m_pickGroup = record.pickGroup;
    SetGuildInfo(record.guildId, record.emblemVersion);
    SetBodyState2(record.bodyState2Value1, record.bodyState2Value2);
    if (appearing) {
        CWorld* world = CurrentWorld();
        const C3dAttr* attr = world ? world->m_attr : nullptr;
        PlaceOnCell(record.sourceX, record.sourceY);
        const float size = attr ? static_cast<float>(attr->cellSize) : 0.0f;
        // Sub-cell positions are sixteenths of a cell and 8 adds nothing. With a cell size of 10,
        // sub-position 12 shifts x by 10 * 0.0625 * 4 = 2.5. Without attributes the size is 0 and
        // there is no shift.
        m_pos.x += size * 0.0625f * static_cast<float>(record.sourceSubX - 8);
        m_pos.z += size * 0.0625f * static_cast<float>(record.sourceSubY - 8);
        // The shift may have moved the actor onto sloping ground, so the height found by
        // PlaceOnCell is looked up again.
        m_pos.y = PlacementGroundHeight(m_pos.x, m_pos.z, m_pos.y);
    }
    if (FindPath(record.sourceX, record.sourceY, record.sourceSubX, record.sourceSubY, record.destX, record.destY,
                 m_walkSpeed)) {
        m_serverCellX = record.destX;
        m_serverCellY = record.destY;
        SetState(1, 1);
        m_pathStep = 0;
    } else if (appearing) {
        // A new actor without a path needs a first state, so it stands. A known actor keeps the
        // state it had.
        SetState(0, 1);
    }
}

void CGameActor::OnSlideToCell(int32_t cellX, int32_t cellY, int32_t speed, int32_t keepFlag) {
    // The message carries no start time, so the slide is timed from the current server time.
    m_pathStartTime = ServerNow();
    int32_t curX = 0, curY = 0, subX = 0, subY = 0;
    // The start has to be measured before PlaceOnCell below overwrites m_pos with the target cell.
    if (CGameMode* mode = PlacementGameMode()) mode->WorldToCellSub(m_pos.x, m_pos.z, curX, curY, subX, subY);
    int32_t msPerCell = speed;
    if (msPerCell == 0) msPerCell = m_dashFlag ? kSlideMsPerCellDashing : kSlideMsPerCellWalking;
    // The sense is inverted: keepFlag 0 becomes keep 1, which is handed to SetState and also makes
    // the hit point follow the slide.
    const int32_t keep = keepFlag == 0 ? 1 : 0;
    m_serverCellX = cellX;
    m_serverCellY = cellY;
    if (!FindPath(curX, curY, subX, subY, cellX, cellY, msPerCell)) {
        // No way: the cells the player last sent his companions to go too, as on standing.
        if (CGameMode* mode = PlacementGameMode()) mode->ClearCompanionMoveMarkers();
        // On this path the server cell already holds the target, but m_pos has not moved.
        SetState(0, keep);
        return;
    }
    // The path was found from the old position; m_pos itself goes straight to the target cell.
    PlaceOnCell(cellX, cellY);
    RemoveFromPositionMap();
    if (keep == 1) {
        // Copied after PlaceOnCell, so the hit point is the target cell and not the place the
        // slide began.
        m_hitPointX = m_pos.x;
        m_hitPointZ = m_pos.z;
    }
    SetState(1, keep);
    m_pathStep = 0;
    // Speed 0 marks the move as a slide, while an explicit speed clears that mark and freezes the
    // motion instead.
    if (speed == 0) {
        m_slideFlag = 1;
    } else {
        m_slideFlag = 0;
        m_motionFrozen = 1;
    }
}

// The trail and the companion effect are for player jobs; other actors get just the slide and the
// pose.
void CGameActor::OnDashToCell(int32_t cellX, int32_t cellY) {
    if (CClientData::IsPlayerJob(GetDisplayJob())) {
        if (CTevEffect* trail = LaunchEffect(kDashTrailEffect, C3dVector{}, 0.0f))
            trail->SendMsg(this, kDashTrailMessage, kDashTrailVariant, kDashTrailValue);
        CEffectMgr* manager = InstanceCEffectMgr();
        CGameMode* mode = PlacementGameMode();
        // The cast yields null both when no effect is found and when the effect found is of
        // another type, so either case skips the move.
        if (auto* companion = dynamic_cast<CFallenAngelEffect*>(
                manager ? manager->FindEffect(m_serverId, kCompanionEffect) : nullptr)) {
            // Starting from the companion's own x and z keeps it in place on both axes if there is
            // no game mode to convert the cell.
            float x = companion->m_pos.x, z = companion->m_pos.z;
            if (mode) mode->CellToWorld(cellX, cellY, x, z);
            companion->MoveTo(x, m_pos.y, z);
        }
    }
    // The non-zero speed replaces the default milliseconds per cell of the slide.
    SendMsg(this, ACTOR_MSG_SLIDE_TO_CELL, cellX, cellY, kDashSlideSpeed, 0);
    // Set after the slide message, so this motion and the freeze win over whatever the message
    // left in these fields.
    UpdateMotionSpeed(m_baseAction, 6, 1);
    m_curMotion = 7;
    m_motionFrozen = 1;
}
