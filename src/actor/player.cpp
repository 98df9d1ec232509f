// The local player's orders: the messages the input and the windows send it,
// the state changes it watches, and the frame that walks toward an order's
// target and makes its request.
#include <algorithm>
#include <cmath>

#include "3dlib/pathfinder.h"
#include "3dlib/screeneffect.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actorrecords.h"
#include "actor/direction.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "actor/pctransformbubble.h"
#include "actor/playermsgid.h"
#include "actor/skill.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/camerainfoflag.h"
#include "gamemode/gamemode.h"
#include "navigation/navimgr.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// Game-mode messages the player sends.
constexpr int32_t kPlayerModeMsgDeath = 5;
constexpr int32_t kPlayerModeMsgInteraction = 26;
constexpr int32_t kPlayerModeMsgSkillOnActor = 69;
constexpr int32_t kPlayerModeMsgSkillOnGround = 70;
constexpr int32_t kPlayerModeMsgAttackEnded = 73;
constexpr int32_t kPlayerModeMsgSkillKind = 95;
constexpr int32_t kPlayerModeMsgPickUp = 136;
constexpr int32_t kPlayerModeMsgAction = 137;
constexpr int32_t kPlayerModeMsgMove = 138;
constexpr int32_t kPlayerModeMsgTurn = 139;

// Actions of message 137.
constexpr int32_t kPlayerActionAttackOnce = 0;
constexpr int32_t kPlayerActionSit = 2;
constexpr int32_t kPlayerActionStand = 3;
constexpr int32_t kPlayerActionAttackOn = 7;

// Option bit 1: a state in which the player may not act (hiding).
constexpr int32_t kPlayerOptionHidden = 0x2;
constexpr int32_t kPlayerStateSeated = 6;
constexpr int32_t kPlayerStateDead = 3;
constexpr int32_t kPlayerStateAttacking = 2;

// Skills allowed while hidden (with a ground form: the first four).
constexpr int32_t kPlayerHiddenSkills[] = {137, 212, 529, 530, 592};
// Ground skill objects that are attacked rather than used a skill on.
constexpr int32_t kPlayerAttackableObjectJobs[] = {141, 143, 152, 218, 222, 230};
// Wait in milliseconds between chase steps for ORDER_ATTACK; ORDER_ATTACK_SLOW waits
// kAttackInterval instead.
constexpr uint32_t kPlayerAttackChaseInterval = 450;
constexpr int32_t kPlayerDeathLauncherEffect = 372;
constexpr int32_t kPlayerDeathLauncherTime = 300;
constexpr int32_t kPlayerHomunMissingText = 3287;
// The camera information window, redrawn every frame while it is on.
constexpr int32_t kPlayerCameraInfoWnd = 289;
// A hit flash ends this long after the blow, back to the flash colour.
constexpr uint32_t kPlayerHitFlashMs = 100;
constexpr uint32_t kPlayerHitFlashColour = 0xFFFF0000u;

template <size_t N>
bool PlayerIsIn(const int32_t (&list)[N], int32_t value) {
    for (int32_t v : list)
        if (v == value) return true;
    return false;
}

// Takes the mode from the current world, so it is null while there is no world; the orders below
// either wait or cancel in that case.
CGameMode* PlayerPlayerGameMode() {
    CWorld* world = CurrentWorld();
    return world ? world->m_gameMode : nullptr;
}

uint32_t PlayerLocalMoveDelay() {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_localMoveDelay : CClientData::kDefaultLocalMoveDelay;
}

// The attack range the server last reported (packets 0x0139, 0x013A).
int32_t PlayerAttackRange() {
    // Without a mode the range counts as 1.
    const CGameMode* mode = PlayerPlayerGameMode();
    return mode ? mode->m_attackRange : 1;
}

// Returns 0 when there is no mode, which a caller cannot tell from a mode that answered 0.
int32_t PlayerModeMsg(int32_t message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    CGameMode* mode = PlayerPlayerGameMode();
    return mode ? static_cast<int32_t>(mode->SendMsg(message, a, b, c, d)) : 0;
}

// The states in which the attack order may act, by display job.
bool PlayerAttackStateAllowed(int32_t job, int32_t state) {
    // The base states apply to every job. Jobs 16, 4017 and 4039 may also act from 7 and 8, and
    // the last group from 16 upward as well: job 24 may act in state 17, job 16 may not. State 2
    // is refused for all, so an order waits while an attack plays.
    const bool base = state == 0 || state == 1 || state == 4;
    const bool extended = base || state == 7 || state == 8;
    if (job == 16 || job == 4017 || job == 4039) return extended;
    if ((job >= 4046 && job <= 4300) || job == 24 || job == 25) return extended || state >= 16;
    return base;
}

// Skills use one rule for all jobs: unlike some attacks they cannot start from 7 or 8, but states
// from 16 up are open to everyone.
bool PlayerSkillStateAllowed(int32_t state) { return state == 0 || state == 1 || state == 4 || state >= 16; }

}  // namespace

CPlayer::CPlayer() = default;
CPlayer::~CPlayer() = default;

// Guards the attack, chase, pick-up and skill object orders. The skill orders on an actor or on
// the ground make their own tests instead, because a few skills are allowed while hidden.
bool CPlayer::IsBlocked() const { return m_state == kPlayerStateSeated || (m_optionWord & kPlayerOptionHidden) != 0; }

// Runs one frame. A scheduled walk that has fallen due starts first, then the current order acts,
// then the state advances, so the order judges the state before this frame's motion can change it.
// The result is that of ProcessState.
bool CPlayer::OnProcess() {
    FreezeByBodyState();
    RunFrameServices(false);
    const uint32_t now = platform::timeGetTime();
    // A hit flash lasts its moment; left on, the player would keep the
    // flash's colour until the next blow.
    if (m_overrideColorActive && now - m_overrideTime >= kPlayerHitFlashMs) {
        m_overrideColor = kPlayerHitFlashColour;
        m_overrideColorActive = 0;
    }
    // The walk starts once more than half the local move delay has passed since it was scheduled.
    // The unsigned difference stays right when the millisecond clock wraps.
    if (m_localMovePending && now - m_localMoveTime > PlayerLocalMoveDelay() / 2) {
        if (CGameMode* mode = PlayerPlayerGameMode()) {
            // The record lives on the stack and is passed by address. That holds because SendMsg
            // handles it at once and OnLocalPath keeps only values from it, not the pointer.
            WalkPathRecord record;
            record.startTime = ServerNow();
            mode->WorldToCellSub(m_pos.x, m_pos.z, record.sourceX, record.sourceY, record.sourceSubX,
                                 record.sourceSubY);
            record.destX = m_localMoveX;
            record.destY = m_localMoveY;
            SendMsg(this, PLAYER_MSG_LOCAL_PATH, reinterpret_cast<intptr_t>(&record));
        } else {
            // Without a mode there is no start cell to compute, so the walk is dropped rather than
            // tried again each frame.
            m_localMovePending = 0;
        }
    }
    ProcessOrder();
    const bool keep = ProcessState();
    PlayMotionSounds();
    PlayPendingMotionSound();
    ShowTransformBubble(GetTransformId());
    if (g_cameraInfoFlag != 0) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (UIWindow* info = windows ? windows->GetWindow(kPlayerCameraInfoWnd) : nullptr) info->Invalidate();
    }
    return keep;
}

void CPlayer::ShowTransformBubble(int32_t transformId) { UpdatePcTransformBubble(*this, transformId); }

// State 3 is final. Otherwise the walk bookkeeping and the effects of death are dealt with first,
// while m_state still holds the old state, and CPc::SetState makes the change last.
void CPlayer::SetState(int32_t kind, int32_t flag) {
    if (m_state == kPlayerStateDead) return;
    // Any state but walking forgets the cell last walked to, so that WalkToward will ask for the
    // same cell again. This has to come before the deferred walk below, which may store a new cell
    // in these fields.
    if (kind != 1) {
        m_localMoveX = -1;
        m_localMoveY = -1;
    }
    // A walk ordered during an attack, state 5 or sitting was put aside by
    // PLAYER_MSG_WALK_TO_CELL; leaving that state sends it now. The flag is cleared and the cell
    // copied before the request, so it is sent once.
    if (m_deferredMove && (m_state == kPlayerStateAttacking || m_state == 5 || m_state == kPlayerStateSeated)) {
        m_deferredMove = 0;
        const int32_t x = m_deferredX, y = m_deferredY;
        m_deferredX = -1;
        m_deferredY = -1;
        SendMsg(this, PLAYER_MSG_MOVE_REQUEST, x, y);
    }
    if (kind == kPlayerStateDead) {
        PlayerModeMsg(kPlayerModeMsgDeath);
        CGameMode* mode = PlayerPlayerGameMode();
        if (mode) mode->MakeDummyEffectLauncher(m_pos, kPlayerDeathLauncherEffect, kPlayerDeathLauncherTime, 0);
        // Death ends the upside-down view.
        if (CClientData::IsViewUpsideDown()) {
            g_screenEffectCounter = 0;
            if (mode && mode->m_view) mode->m_view->SetUpVector(0.0f, 1.0f, 0.0f);
        }
    }
    CPc::SetState(kind, flag);
}

// Starts the walk on the player's own side. The pending flag is cleared before the search, so a
// cell that cannot be reached is not searched for again every frame.
void CPlayer::OnLocalPath(const int32_t* raw) {
    const auto& record = *reinterpret_cast<const WalkPathRecord*>(raw);
    m_localMovePending = 0;
    m_localPathServerTime = record.startTime;
    m_pathStartTime = record.startTime;
    bool found = FindPath(record.sourceX, record.sourceY, record.sourceSubX, record.sourceSubY, record.destX,
                          record.destY, m_walkSpeed);
    // When the recorded start gives no path, the search is repeated from where the character
    // stands now. If that fails too, the state and m_serverCellX and m_serverCellY stay as they
    // were.
    if (!found) {
        if (CGameMode* mode = PlayerPlayerGameMode()) {
            int32_t cx = 0, cy = 0, sx = 0, sy = 0;
            mode->WorldToCellSub(m_pos.x, m_pos.z, cx, cy, sx, sy);
            found = FindPath(cx, cy, sx, sy, record.destX, record.destY, m_walkSpeed);
        }
    }
    if (found) {
        // The destination is taken as the server's cell before the server's answer is in.
        m_serverCellX = record.destX;
        m_serverCellY = record.destY;
        // Calls CPc::SetState directly, so a deferred walk is not sent from here.
        CPc::SetState(1, 1);
        m_pathStep = 0;
        // The guidance follows where the player walks to.
        InstanceCNaviMgr().OnPlayerMove(record.destX, record.destY);
    }
}

// Turns head and body toward a cell. The head can lead the body by one step of 45 degrees, so a
// small turn moves the head first and a larger one brings the body to within a step of the goal.
// Works only when standing, in state 4 or seated.
void CPlayer::TurnToCell(int32_t cellX, int32_t cellY) {
    if (m_state != 0 && m_state != 4 && m_state != kPlayerStateSeated) return;
    CGameMode* mode = PlayerPlayerGameMode();
    if (!mode) return;
    float x = 0.0f, z = 0.0f;
    mode->CellToWorld(cellX, cellY, x, z);
    const float dx = x - m_pos.x, dz = z - m_pos.z;
    // The player's own cell point gives no direction, so the present facing is kept. 57.29578
    // turns radians into degrees.
    const float toward = (dx == 0.0f && dz == 0.0f) ? m_dirAngle : WrapAngle360(std::atan2(dx, -dz) * 57.29578f);
    const int32_t direction = CGameMode::AngleToDirection(toward + 22.5f);
    // Direction numbers are half a turn away from angles: direction 4 is 0 degrees, 0 is 180 and 7
    // is 135.
    const float directionAngle = static_cast<float>(((direction + 4) % 8) * 45);
    // Counts the 45 degree steps from the wanted angle to the body's angle. The mask turns a
    // rounded 8 into 0, as when the body is at 359 degrees and the goal is 0.
    const int32_t turn = static_cast<int32_t>(std::lround(WrapAngle360(m_dirAngle - directionAngle) / 45.0f)) & 7;
    switch (turn) {
    case 1:
    case 7: {
        const int32_t side = turn == 1 ? 1 : 2;
        // With the body at 90 and the goal at 45, turn is 1: the first request only sets the head
        // to 1, and a second one brings the body to 45 and the head back to 0.
        if (m_head == side) {
            m_dirAngle = directionAngle;
            m_head = 0;
        } else {
            m_head = side;
        }
        break;
    }
    case 2:
    case 3:
        // With the body at 135 and the goal at 45, turn is 2: the body goes to 90 and the head
        // covers the last step. Turns 5 and 6 mirror this on the other side.
        m_head = 1;
        m_dirAngle = WrapAngle360(directionAngle + 45.0f);
        break;
    case 5:
    case 6:
        m_head = 2;
        m_dirAngle = WrapAngle360(directionAngle - 45.0f);
        break;
    default:  // 0 and 4
        m_head = 0;
        m_dirAngle = directionAngle;
        break;
    }
    m_curMotion = m_head;
    // The body angle is snapped to one of eight directions before it is reported, so the angle
    // kept here matches the direction number sent.
    const int32_t bodyDirection = CGameMode::AngleToDirection(m_dirAngle + 22.5f);
    m_dirAngle = static_cast<float>(((bodyDirection + 4) % 8) * 45);
    PlayerModeMsg(kPlayerModeMsgTurn, bodyDirection, m_head);
}

void CPlayer::RequestMove(int32_t cellX, int32_t cellY) {
    const uint32_t now = platform::timeGetTime();
    // A request that comes too soon is dropped, not queued: the server is not asked and no local
    // walk is scheduled.
    if (now - m_lastMoveRequestTime <= kMoveRequestInterval) return;
    m_lastMoveRequestTime = now;
    PlayerModeMsg(kPlayerModeMsgMove, cellX, cellY);
    // The player starts walking on its own shortly after asking the server.
    SendMsg(this, PLAYER_MSG_SCHEDULE_MOVE, cellX, cellY);
}

// The order steps may call this every frame with the same cell; the stored cell keeps that from
// becoming a new request each time. SetState and PLAYER_MSG_CHASE reset it to -1, which opens the
// way for the same cell again.
void CPlayer::WalkToward(int32_t cellX, int32_t cellY) {
    if (cellX == m_localMoveX && cellY == m_localMoveY) return;
    m_localMoveX = cellX;
    m_localMoveY = cellY;
    SendMsg(this, PLAYER_MSG_MOVE_REQUEST, cellX, cellY);
}

void CPlayer::RequestGroundSkill() {
    CClientData* data = InstanceCClientData();
    CGameMode* mode = PlayerPlayerGameMode();
    if (!mode) return;
    // An actor id of 0 or -1 both count as having no homunculus; the player then gets a chat
    // message and no request is made.
    if (mode->m_homunculusFlag && CClientData::IsHomunSkill(m_skillId) && data && (data->m_homun.actorId == 0 || data->m_homun.actorId == -1)) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(1, reinterpret_cast<intptr_t>(MsgStr(kPlayerHomunMissingText)), 0xFF);
        return;
    }
    // A local array passed by address, so the receiver can rely on it only until this method
    // returns.
    int32_t record[4] = {m_skillId, m_groundX, m_groundY, m_skillLevel};
    // These two skills open a window that receives the record; the game mode is not told from
    // here.
    if (m_skillId == 125 || m_skillId == 220) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        UIWindow* window = windows ? windows->MakeWindow(m_skillId == 125 ? 84 : 101) : nullptr;
        if (window) window->SendMsg(nullptr, 68, reinterpret_cast<intptr_t>(record), 0, 0, 0);
        return;
    }
    int32_t pathLength = 0;
    // For these two skills the number of cells on the walking path goes along with the request. It
    // stays 0 for other skills and also when no path is found.
    if (m_skillId == 264 || m_skillId == 2564) {
        CWorld* world = CurrentWorld();
        CPathFinder* finder = world ? world->GetPathFinder() : nullptr;
        int32_t cx = 0, cy = 0;
        mode->WorldToCell(m_pos.x, m_pos.z, cx, cy);
        CPathInfo path;
        if (finder && finder->FindPath(ServerNow(), cx, cy, 8, 8, m_groundX, m_groundY, m_walkSpeed, path, 0))
            pathLength = static_cast<int32_t>(path.cells.size());
    }
    PlayerModeMsg(kPlayerModeMsgSkillOnGround, reinterpret_cast<intptr_t>(record), pathLength);
}

// The entry point for orders and for the steps they lead to: handlers and order steps send further
// messages back through here, and each is finished before the sender goes on. Messages without a
// case go to CPc.
void CPlayer::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t arg4) {
    // a1 and a2 are cut to 32 bits. Messages that carry a pointer must read arg1 or arg2 instead.
    const auto a1 = static_cast<int32_t>(arg1), a2 = static_cast<int32_t>(arg2);
    switch (message) {
    case PLAYER_MSG_LOCAL_PATH:
        if (arg1) OnLocalPath(reinterpret_cast<const int32_t*>(static_cast<intptr_t>(arg1)));
        return;
    case PLAYER_MSG_STAND:
        // Goes past CPlayer::SetState, so the stored walk cell and a deferred walk are left alone.
        CPc::SetState(0, 1);
        return;
    case PLAYER_MSG_SCHEDULE_MOVE:
        // A new schedule replaces one still waiting and starts the delay again.
        m_localMovePending = 1;
        m_localMoveTime = platform::timeGetTime();
        m_localMoveX = a1;
        m_localMoveY = a2;
        return;
    // A larger m_walkSpeed means a slower walker. With 150 for the player the limit is 200: a
    // target at 250 gets ORDER_ATTACK_SLOW, one at 200 gets ORDER_ATTACK.
    case PLAYER_MSG_ATTACK: {
        if (IsBlocked()) return;
        CWorld* world = CurrentWorld();
        CGameActor* target = world ? world->GetGameActorByAID(static_cast<uint32_t>(a1)) : nullptr;
        if (!target) return;
        // A target that walks much slower than the player is chased where it
        // stands, not where it goes.
        m_order = m_walkSpeed * 4 / 3 < target->m_walkSpeed ? ORDER_ATTACK_SLOW : ORDER_ATTACK;
        m_orderTarget = static_cast<uint32_t>(a1);
        m_attackMode = a2;
        // Lets the new order make its own request. m_lastAttackTime is not reset, so changing
        // targets does not shorten the wait between attacks.
        m_attackSent = 0;
        m_attackCount = 0;
        return;
    }
    case PLAYER_MSG_CANCEL_ORDER:
        // Leaves m_orderTarget and the skill fields in place. AttackInRange depends on this: for a
        // single blow it cancels first and then sends a request that still reads the target.
        m_order = ORDER_NONE;
        m_attackSent = 0;
        PlayerModeMsg(kPlayerModeMsgInteraction);
        return;
    case PLAYER_MSG_BUTTON_RELEASED:
        if ((m_order == ORDER_ATTACK || m_order == ORDER_ATTACK_SLOW || m_order == ORDER_SKILL_OBJECT) &&
            m_attackMode != 0) {
            // Letting go turns a held attack into a single blow. If a blow was already requested,
            // the order ends here; if not, it goes on until AttackInRange has made that one
            // request. An order given with mode 0 is not changed by the release.
            m_attackMode = 2;
            if (m_attackCount > 0) {
                SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
                PlayerModeMsg(kPlayerModeMsgAttackEnded);
            }
        } else if (m_order == ORDER_SKILL_ON_ACTOR) {
            PlayerModeMsg(kPlayerModeMsgInteraction);
        }
        return;
    case PLAYER_MSG_TURN_TO_CELL:
        TurnToCell(a1, a2);
        return;
    case PLAYER_MSG_WALK_TO_CELL:
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        // In these states the walk waits for SetState to leave them. Only the latest cell is kept,
        // so a second click replaces the first.
        if (m_state == kPlayerStateAttacking || m_state == 5 || m_state == kPlayerStateSeated) {
            m_deferredMove = 1;
            m_deferredX = a1;
            m_deferredY = a2;
        } else {
            m_deferredMove = 0;
            m_deferredX = -1;
            m_deferredY = -1;
            SendMsg(this, PLAYER_MSG_MOVE_REQUEST, a1, a2);
        }
        return;
    case PLAYER_MSG_PICK_UP:
        if (IsBlocked()) return;
        m_order = ORDER_PICKUP;
        m_orderTarget = static_cast<uint32_t>(a1);
        return;
    case PLAYER_MSG_ATTACK_ONCE:
        PlayerModeMsg(kPlayerModeMsgAction, kPlayerActionAttackOnce, m_orderTarget);
        return;
    case PLAYER_MSG_SIT:
    case PLAYER_MSG_SIT_31:
        // One message both sits and stands: state 0 asks to sit, the seated state asks to stand,
        // and any other state ignores it.
        if (m_optionWord & kPlayerOptionHidden) return;
        if (m_state == 0) PlayerModeMsg(kPlayerModeMsgAction, kPlayerActionSit, m_orderTarget);
        else if (m_state == kPlayerStateSeated) PlayerModeMsg(kPlayerModeMsgAction, kPlayerActionStand, m_orderTarget);
        return;
    case PLAYER_MSG_CONTINUOUS_ATTACK: {
        CWorld* world = CurrentWorld();
        CGameActor* target = world ? world->GetGameActorByAID(m_orderTarget) : nullptr;
        // Continuous attacks on pets are held back. A target that cannot be found does not stop
        // the request, which needs only the id.
        if (target && target->m_objectType == CGameActor::OBJECT_KIND_PET) return;
        PlayerModeMsg(kPlayerModeMsgAction, kPlayerActionAttackOn, m_orderTarget);
        return;
    }
    case PLAYER_MSG_SKILL_ON_ACTOR:
        if (m_state == kPlayerStateSeated) return;
        // The skill level is not part of this message; the order uses the level last set, for
        // example by PLAYER_MSG_SKILL_LEVEL.
        if ((m_optionWord & kPlayerOptionHidden) && !PlayerIsIn(kPlayerHiddenSkills, a2)) return;
        m_order = ORDER_SKILL_ON_ACTOR;
        m_orderTarget = static_cast<uint32_t>(a1);
        m_skillId = a2;
        return;
    case PLAYER_MSG_SKILL_REQUEST:
        PlayerModeMsg(kPlayerModeMsgSkillOnActor, m_skillId, m_orderTarget, m_skillLevel, 0);
        return;
    case PLAYER_MSG_CHASE:
        if (IsBlocked()) return;
        // Switches the way of chasing: ORDER_ATTACK becomes ORDER_ATTACK_SLOW and any other order
        // becomes ORDER_ATTACK, so repeated chases alternate between the target's server cell and
        // the place where it is drawn.
        m_order = m_order == ORDER_ATTACK ? ORDER_ATTACK_SLOW : ORDER_ATTACK;
        m_orderTarget = static_cast<uint32_t>(a1);
        // Sets the last chase back by kAttackInterval, so that much of the wait in
        // ProcessAttackOrder counts as already over.
        m_lastChaseTime = platform::timeGetTime() - kAttackInterval;
        m_attackSent = 0;
        m_attackCount = 0;
        // Without this, an approach cell equal to the last one would not be asked for again.
        m_localMoveX = -1;
        m_localMoveY = -1;
        return;
    case PLAYER_MSG_SKILL_ON_GROUND:
        if (m_state == kPlayerStateSeated) return;
        // Skill 592 is on the hidden list for use on an actor, but as a ground skill it is refused
        // while hidden.
        if ((m_optionWord & kPlayerOptionHidden) && (!PlayerIsIn(kPlayerHiddenSkills, a1) || a1 == 592)) return;
        m_order = ORDER_SKILL_ON_GROUND;
        m_skillId = a1;
        m_groundX = a2;
        m_groundY = static_cast<int32_t>(arg3);
        m_orderTarget = 0;
        return;
    case PLAYER_MSG_GROUND_SKILL_REQUEST:
        RequestGroundSkill();
        return;
    case PLAYER_MSG_SKILL_LEVEL:
        m_skillLevel = a1;
        return;
    case PLAYER_MSG_MOVE_REQUEST:
        RequestMove(a1, a2);
        return;
    case PLAYER_MSG_SKILL_OBJECT: {
        if (IsBlocked()) return;
        m_order = ORDER_SKILL_OBJECT;
        m_orderTarget = static_cast<uint32_t>(a1);
        const auto* record = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(arg2));
        // Without a record the skill id is 0, and ProcessSkillObjectOrder takes 0 to mean a plain
        // attack where the object's job allows one.
        m_skillId = record ? record[1] : 0;
        m_skillLevel = record ? record[3] : 0;
        m_attackMode = static_cast<int32_t>(arg3);
        m_attackSent = 0;
        m_attackCount = 0;
        return;
    }
    case PLAYER_MSG_RESET_PATH:
        m_path.ClearCells();
        m_path.ResetStep();
        return;
    default:
        break;
    }
    CPc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
}

// Distance to the target's edge instead of its centre, and not below 0. A large body takes off 20;
// otherwise a radius of 2 takes off (2 + 1) * 4 = 12, so 30 becomes 18. A radius of 0 takes off
// nothing.
float CPlayer::GetEdgeDistance(CGameActor* target, float distance) {
    if (!target) return distance;
    if (target->m_largeBody == 1) {
        distance -= 20.0f;
    } else {
        const int32_t radius = target->GetNpcLocationRadius();
        if (radius > 0) distance -= static_cast<float>((radius + 1) * 4);
    }
    return distance < 0.0f ? 0.0f : distance;
}

// Moves the approach cell further along the line to the target by the target's radius, or by 5 for
// a large body. The y cell comes before the x cell in the parameters, so callers must pass them in
// that order.
void CPlayer::AdjustApproachCell(CGameActor* target, float x, float z, int32_t& cellY, int32_t& cellX) {
    if (!target) return;
    const int32_t r = target->m_largeBody ? 5 : target->GetNpcLocationRadius();
    if (r == 0) return;
    // Angle 0 points toward smaller z, which is larger cell y, and 90 toward larger x. A target at
    // x + 10, z - 10 gives 45, so both cells grow by r. Each of the eight sectors is 45 degrees
    // wide, and the first one wraps past 0.
    const float a = WrapAngle360(std::atan2(x - m_pos.x, m_pos.z - z) * 57.29578f);
    if (a < 25.0f || a >= 340.0f) {
        cellY += r;
    } else if (a < 70.0f) {
        cellX += r;
        cellY += r;
    } else if (a < 115.0f) {
        cellX += r;
    } else if (a < 160.0f) {
        cellX += r;
        cellY -= r;
    } else if (a < 205.0f) {
        cellY -= r;
    } else if (a < 250.0f) {
        cellX -= r;
        cellY -= r;
    } else if (a < 295.0f) {
        cellX -= r;
    } else {
        cellX -= r;
        cellY += r;
    }
}

void CPlayer::AttackInRange() {
    const uint32_t now = platform::timeGetTime();
    const bool tooSoon = now - m_lastAttackTime < kAttackInterval;
    if (m_attackMode == 2) {
        // The one blow of a click is still owed while the last request is
        // too recent (a chase the server asked for after it): the order
        // waits for it. Ended first, the click's blow would be lost and the
        // character would stand beside the target doing nothing.
        if (tooSoon) return;
        // The cancel also clears m_attackSent, so the single blow passes the test below even if an
        // earlier request had set it.
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
    }
    // When the attack is held, one request is enough: m_attackSent blocks further ones until a new
    // order, a chase or a cancel clears it.
    if (m_attackSent || tooSoon) return;
    ++m_attackCount;
    m_lastAttackTime = now;
    m_attackSent = 1;
    SendMsg(this, m_attackMode == 2 ? PLAYER_MSG_ATTACK_ONCE : PLAYER_MSG_CONTINUOUS_ATTACK);
}

void CPlayer::ProcessOrder() {
    switch (m_order) {
    case ORDER_ATTACK:
    case ORDER_ATTACK_SLOW:
        ProcessAttackOrder();
        break;
    case ORDER_PICKUP:
        ProcessPickupOrder();
        break;
    case ORDER_SKILL_ON_ACTOR:
        ProcessSkillOrder();
        break;
    case ORDER_SKILL_ON_GROUND:
        ProcessGroundSkillOrder();
        break;
    case ORDER_SKILL_OBJECT:
        ProcessSkillObjectOrder();
        break;
    default:
        break;
    }
}

namespace {

// Each step of range adds 5 units to a base of 5.5: range 1 reaches 10.5, range 9 reaches 50.5. A
// player on the cell it was last sent to also counts as in range, so an approach that ends
// slightly too far still leads to the action. A null target means a plain point with no body to
// subtract.
bool PlayerInRange(CPlayer& player, CGameActor* target, float x, float z, int32_t range) {
    const float distance = player.GetEdgeDistance(target, player.GetDistance(x, z));
    if (distance <= static_cast<float>(range) * 5.0f + 5.5f) return true;
    CGameMode* mode = PlayerPlayerGameMode();
    if (!mode) return false;
    int32_t cx = 0, cy = 0;
    mode->WorldToCell(player.m_pos.x, player.m_pos.z, cx, cy);
    return cx == player.m_localMoveX && cy == player.m_localMoveY;
}

}  // namespace

void CPlayer::ProcessAttackOrder() {
    CWorld* world = CurrentWorld();
    CGameMode* mode = PlayerPlayerGameMode();
    CGameActor* target = world ? world->GetGameActorByAID(m_orderTarget) : nullptr;
    if (!target || !mode) {
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        return;
    }
    // The order is kept, not cancelled, while the target is in state 3.
    if (target->m_state == kPlayerStateDead) return;
    if (!PlayerAttackStateAllowed(GetDisplayJob(), m_state)) return;
    if (PlayerInRange(*this, target, target->m_pos.x, target->m_pos.z, PlayerAttackRange())) {
        AttackInRange();
        return;
    }
    float tx = target->m_pos.x, tz = target->m_pos.z;
    // ORDER_ATTACK heads for the target's server cell, ORDER_ATTACK_SLOW for the position it is
    // drawn at.
    if (m_order == ORDER_ATTACK) mode->CellToWorld(target->m_serverCellX, target->m_serverCellY, tx, tz);
    int32_t cx = 0, cy = 0;
    mode->GetRangeApproachCell(m_pos.x, m_pos.z, tx, tz, cx, cy, PlayerAttackRange());
    const uint32_t now = platform::timeGetTime();
    const uint32_t interval = m_order == ORDER_ATTACK_SLOW ? kAttackInterval : kPlayerAttackChaseInterval;
    // A new step needs a changed approach cell, no attack request outstanding and the interval
    // since the last step. This keeps a moving target from causing a walk request every frame.
    if ((cx != m_localMoveX || cy != m_localMoveY) && m_state != kPlayerStateAttacking && !m_attackSent &&
        now - m_lastChaseTime > interval) {
        WalkToward(cx, cy);
        m_lastChaseTime = now;
    }
}

void CPlayer::ProcessPickupOrder() {
    CWorld* world = CurrentWorld();
    CGameMode* mode = PlayerPlayerGameMode();
    CItem* item = world ? world->GetItem(m_orderTarget) : nullptr;
    if (!item || !mode) {
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        return;
    }
    int32_t ix = 0, iy = 0, px = 0, py = 0;
    mode->WorldToCell(item->m_pos.x, item->m_pos.z, ix, iy);
    mode->WorldToCell(m_pos.x, m_pos.z, px, py);
    int32_t ax = px, ay = py;
    mode->GetApproachCell(ix, iy, ax, ay);
    // The player acts only when standing or in a state from 16 up, so a walk under way is finished
    // first. The check for a vanished item comes earlier and can cancel the order during the walk.
    if (m_state != 0 && m_state < 16) return;
    if (CGameMode::IsWithinCells(px, py, ix, iy, 1)) {
        SendMsg(this, PLAYER_MSG_TURN_TO_CELL, ix, iy);
        const auto id = static_cast<int32_t>(m_orderTarget);
        // An item already asked for is not asked for twice, but the order ends either way.
        if (!mode->IsPickupRequested(id)) {
            mode->NotePickupRequest(id);
            PlayerModeMsg(kPlayerModeMsgPickUp, id);
        }
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        return;
    }
    WalkToward(ax, ay);
}

void CPlayer::ProcessSkillOrder() {
    CWorld* world = CurrentWorld();
    CGameMode* mode = PlayerPlayerGameMode();
    CGameActor* target = nullptr;
    // The player can be its own target, and is then found by id without searching the world.
    if (static_cast<int32_t>(m_orderTarget) == m_serverId) target = this;
    else if (world) target = world->GetGameActorByAID(m_orderTarget);
    if (!target || !mode) {
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        return;
    }
    const int32_t range = mode->GetSkillRange(m_skillId, m_skillLevel);
    int32_t cx = 0, cy = 0;
    mode->GetRangeApproachCell(m_pos.x, m_pos.z, target->m_pos.x, target->m_pos.z, cx, cy, range);
    if (!PlayerSkillStateAllowed(m_state)) return;
    // A skill on the player itself needs no range check. In range, the request goes out once and
    // the order ends.
    if (target == this || PlayerInRange(*this, target, target->m_pos.x, target->m_pos.z, range)) {
        SendMsg(this, PLAYER_MSG_SKILL_REQUEST);
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        return;
    }
    // Nothing is sent while the approach cell is still the one the player is heading for.
    if ((cx == m_localMoveX && cy == m_localMoveY) || m_state == kPlayerStateAttacking) return;
    WalkTowardTarget(target, cx, cy);
}

// Stores the approach cell as computed but asks for the one shifted by the target's radius. If
// RequestMove accepts, PLAYER_MSG_SCHEDULE_MOVE then stores the shifted cell. With a radius of 0
// the two are the same.
void CPlayer::WalkTowardTarget(CGameActor* target, int32_t cellX, int32_t cellY) {
    m_localMoveX = cellX;
    m_localMoveY = cellY;
    int32_t mx = cellX, my = cellY;
    AdjustApproachCell(target, target->m_pos.x, target->m_pos.z, my, mx);
    SendMsg(this, PLAYER_MSG_MOVE_REQUEST, mx, my);
}

void CPlayer::ProcessGroundSkillOrder() {
    CGameMode* mode = PlayerPlayerGameMode();
    // Without a mode the order simply waits, whereas the orders with a target cancel themselves.
    if (!mode) return;
    const int32_t range = mode->GetSkillRange(m_skillId, m_skillLevel);
    float gx = 0.0f, gz = 0.0f;
    mode->CellToWorld(m_groundX, m_groundY, gx, gz);
    int32_t cx = 0, cy = 0;
    mode->GetRangeApproachCell(m_pos.x, m_pos.z, gx, gz, cx, cy, range);
    if (!PlayerSkillStateAllowed(m_state)) return;
    // There is no body at a ground cell, so the full distance to the cell's point counts.
    if (PlayerInRange(*this, nullptr, gx, gz, range)) {
        SendMsg(this, PLAYER_MSG_GROUND_SKILL_REQUEST);
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        return;
    }
    if ((cx == m_localMoveX && cy == m_localMoveY) || m_state == kPlayerStateAttacking) return;
    WalkToward(cx, cy);
}

void CPlayer::ProcessSkillObjectOrder() {
    CWorld* world = CurrentWorld();
    CGameMode* mode = PlayerPlayerGameMode();
    CSkill* object = world ? world->GetSkill(m_orderTarget) : nullptr;
    if (!object || !mode) {
        SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        return;
    }
    // The skill's own range can be raised below: when the mode answers 0 to message 95, a range
    // under 5 becomes the larger of 5 and the attack range, except for skill 124. Range 1 with
    // attack range 3 gives 5, with attack range 9 gives 9.
    int32_t range = mode->GetSkillRange(m_skillId, m_skillLevel);
    if (mode->SendMsg(kPlayerModeMsgSkillKind) == 0 && range < 5 && m_skillId != 124)
        range = std::max(5, PlayerAttackRange());
    const int32_t job = object->GetJob();
    // Both conditions are needed: with a skill chosen, even these objects receive the skill
    // instead of a blow.
    const bool attackable = PlayerIsIn(kPlayerAttackableObjectJobs, job) && m_skillId == 0;
    int32_t cx = 0, cy = 0;
    mode->GetRangeApproachCell(m_pos.x, m_pos.z, object->m_pos.x, object->m_pos.z, cx, cy, range);
    if (!PlayerSkillStateAllowed(m_state)) return;
    if (PlayerInRange(*this, object, object->m_pos.x, object->m_pos.z, range)) {
        if (attackable) {
            // AttackInRange decides by the attack mode whether the order ends after one blow or
            // stays, so no cancel follows here.
            AttackInRange();
        } else {
            SendMsg(this, PLAYER_MSG_SKILL_REQUEST);
            SendMsg(this, PLAYER_MSG_CANCEL_ORDER);
        }
        return;
    }
    if (m_state == kPlayerStateAttacking && job != 141 && job != 143 && job != 152) return;
    if (cx == m_localMoveX && cy == m_localMoveY) return;
    WalkTowardTarget(object, cx, cy);
}
