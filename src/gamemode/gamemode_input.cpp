// The per-frame input pass of the game mode: the windows take the mouse
// first; then the object under the pointer is found in the pick tree, the
// cursor chosen, and a press talks to an NPC, attacks, aims the pending
// skill, picks up an item or commands a companion.
#include <algorithm>

#include "3dlib/actorpicktree.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/playermsgid.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "clientdata/skillinfo.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamerequest.h"
#include "gamemode/gametrace.h"
#include "gamemode/playerinput.h"
#include "platform/clock.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uimacroreporterwnd.h"
#include "ui/windows/uimenuwnd.h"

namespace {

constexpr int32_t kInputModeMsgDrop = 17;
constexpr int32_t kInputModeMsgInteraction = 26;
constexpr int32_t kInputModeMsgEndTargeting = 71;
constexpr int32_t kInputModeMsgLevelUp = 93;
constexpr int32_t kInputModeMsgLevelDown = 94;
constexpr uint16_t kInputNpcTalkRequest = 0x0090;
constexpr uint32_t kInputLeaveClearTime = 5000;
constexpr uint32_t kInputFlushInterval = 1000;
constexpr int32_t kInputCompanionSkill231 = 231;
// Ground skill objects that can be attacked on every map, and on guild-war maps.
constexpr int32_t kInputAttackableObjects[] = {141, 143, 152, 218, 222, 230};
constexpr int32_t kInputGuildWarAttackableObjects[] = {141, 143, 144, 145, 147, 148, 149, 150, 151, 152, 153, 190,
                                                  191, 192, 193, 194, 203, 210, 211, 212, 213, 214, 215, 216,
                                                  217, 218, 222, 229, 230, 231, 232, 233, 240, 264};

// The array's length is deduced from the argument, so a list can grow without a count to keep in
// step.
template <size_t N>
bool InputListHas(const int32_t (&list)[N], int32_t value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool InputLeftPressed() { return playerinput::ButtonPressed(g_mouse.GetLBtn()); }
bool InputRightPressed() { return playerinput::ButtonPressed(g_mouse.GetRBtn()); }
bool InputLeftHeld() { return g_mouse.GetLBtn() == CMouse::kHeld; }
bool InputRightHeld() { return g_mouse.GetRBtn() == CMouse::kHeld; }
bool InputLeftUp() { return g_mouse.GetLBtn() == CMouse::kUp; }

CPlayer* InputPlayerOf(const CGameMode& mode) { return mode.m_world ? mode.m_world->m_player : nullptr; }

// Does nothing when there is no world or player, so callers need not check first.
void InputSendToPlayer(const CGameMode& mode, int64_t message, int64_t a = 0, int64_t b = 0, int64_t c = 0) {
    if (CPlayer* player = InputPlayerOf(mode)) player->SendMsg(nullptr, message, a, b, c);
}

bool InputWindowOpen(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->GetWindow(id) != nullptr;
}

// An NPC by its object type (a player-shaped NPC has a player's job) or by
// its job.
bool InputIsNpcPick(const ActorPickEntry& pick) {
    const CClientData* data = InstanceCClientData();
    // Without client data only the job can decide, and the object id plays no part.
    return data ? data->IsNpcActor(static_cast<int32_t>(pick.objectId), pick.classValue)
                : CClientData::IsNpcJob(pick.classValue);
}

// A null actor counts as not alive, so the result of a failed lookup can be passed straight in.
bool InputAlive(const CGameActor* actor) { return actor && actor->m_state != playerinput::kStateDead; }

// The attack start on an actor (a click or a window).
void InputStartAttack(CGameMode& mode, uint32_t target) {
    mode.SendMsg(kInputModeMsgInteraction, 1);
    mode.m_lastTargetId = target;
    // Stops the held button from walking until its release sets this back to 1.
    mode.m_moveRepeat = 0;
    // Decides between attacking on and attacking once. CTRL on an ordinary map sends 0 and sets
    // m_continuousAttack to 1; on a guild-war map the call gets 1 and the flag becomes 0, whatever
    // CTRL or the option says.
    const bool continuous = !playerinput::IsGuildWarMap(mode) && (playerinput::CtrlHeld() || mode.m_autoAttackNoCtrl != 0);
    mode.AttackOrCastOn(target, continuous ? 0 : 1);
    mode.m_continuousAttack = continuous ? 1 : 0;
}

}  // namespace

// The steps share one result that tells who has the mouse: the windows set it first, then the
// object step and the ground step each receive what the one before left. 0 means it is still free.
// Moving a step changes who gets a click first.
void CGameMode::ProcessInput() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A press acts once: the second pass of a frame only runs the camera.
    if (m_inputFrame == m_frameCounter) {
        ProcessCameraWheel(false);
        return;
    }
    // Marked before the mouse is read, so ReadState runs once for a frame number and a press is
    // seen by one pass only.
    m_inputFrame = m_frameCounter;
    g_mouse.ReadState();
    int32_t result = 0;
    if (windows) {
        result = windows->ProcessInput(g_mouse);
        windows->OnProcess();
    }
    UpdateOverlayWindows();
    UpdateBalloonText();
    ProcessCameraInput();
    // Over a window the wheel zooms only with CTRL.
    ProcessCameraWheel(result != 0);
    const uint32_t now = platform::timeGetTime();
    // Unsigned subtraction keeps the interval right when the millisecond clock wraps to 0.
    if (windows && now - m_lastInputFlushTime > kInputFlushInterval) {
        windows->FlushInvalidates();
        m_lastInputFlushTime = now;
    }
    // From here a 2 from the windows counts as a free mouse. The camera wheel call above has to
    // come first, because it still needs to know that the pointer was over a window.
    if (result == 2) result = 0;
    // A wheel a window took leaves the aimed skill's level alone. The mark
    // lasts this frame only, aimed skill or not: an old scroll must not
    // swallow a later turn.
    CClientData* data = InstanceCClientData();
    // Read before the next line clears it; the other way round the mark would be lost.
    const bool windowTookWheel = data && data->m_wheelConsumed;
    if (data) data->m_wheelConsumed = 0;
    if (m_skillTarget.useKind != 0 && !windowTookWheel) {
        const int32_t wheel = g_mouse.GetWheel();
        // Only the direction of the wheel counts: a turn of any size changes the level by one step
        // in a frame.
        if (wheel > 0) SendMsg(kInputModeMsgLevelUp, 1);
        else if (wheel < 0) SendMsg(kInputModeMsgLevelDown, 1);
    }
    if (g_mouse.GetLBtn() == CMouse::kReleased) {
        InputSendToPlayer(*this, PLAYER_MSG_BUTTON_RELEASED);
        SendMsg(kInputModeMsgDrop, g_mouse.GetXPos(), g_mouse.GetYPos());
        // A menu its owner opened on this press stays for one release.
        if (UIWindow* menu = windows ? windows->GetWindow(playerinput::kMenuWnd) : nullptr) {
            auto* kept = dynamic_cast<UIMenuWnd*>(menu);
            if (kept && kept->m_ownerFlag)
                kept->m_ownerFlag = false;
            else
                windows->DeleteWindow(playerinput::kMenuWnd);
        }
        // Lets a held button repeat its walk again after an attack start had switched that off.
        m_moveRepeat = 1;
    }
    m_shiftHeld = playerinput::ShiftHeld() ? 1 : 0;
    // Null when nothing lies under the pointer. The same entry serves the right click, the cursor
    // snap and the object step, so they agree on the object.
    const ActorPickEntry* pick =
        g_actorPickTree.Find(static_cast<float>(g_mouse.GetXPos()), static_cast<float>(g_mouse.GetYPos()));
    if (!InputWindowOpen(playerinput::kExchangeWnd)) OnRightClickActor(pick, result);
    // Cursor snap onto monsters and items.
    m_cursorOffsetX = 0;
    m_cursorOffsetY = 0;
    if (result == 0 && pick) {
        // An aimed skill has its own snap setting, apart from the one for plain attacks.
        const int32_t snap = playerinput::SkillAim(*this) ? m_skillSnap : m_snap;
        bool centre = false;
        // With skill 231 aimed the cursor snaps to companions alone, and neither snap setting
        // matters.
        if (m_skillTarget.skillId == kInputCompanionSkill231)
            centre = pick->pickCategory == playerinput::kPickCompanion && CClientData::IsCompanionJob(pick->classValue);
        else
            centre = pick->pickCategory != playerinput::kPickPet && ((snap && CGameActor::IsMonsterJob(pick->classValue)) ||
                                                         (m_itemSnap && pick->pickCategory == playerinput::kPickItem));
        if (centre) {
            // The offset runs from the pointer to the middle of the pick box: a box from 100 to
            // 140 with the pointer at 110 gives 120 - 110 = 10.
            m_cursorOffsetX = (pick->left + pick->right) / 2 - static_cast<float>(g_mouse.GetXPos());
            m_cursorOffsetY = (pick->top + pick->bottom) / 2 - static_cast<float>(g_mouse.GetYPos());
        }
    }
    MarkOccludingObjects();
    CPlayer* player = InputPlayerOf(*this);
    const bool gaugeRunning = player && player->m_castGauge != nullptr;
    // A running cast gauge lifts the interaction block but not the input lock. An open exchange or
    // item store window also keeps clicks from the world.
    const bool worldInput = m_inputLocked == 0 && (m_interactionBlock == 0 || gaugeRunning) &&
                            !InputWindowOpen(playerinput::kExchangeWnd) && !InputWindowOpen(playerinput::kItemStoreWnd);
    if (worldInput) {
        // Objects come before the ground, and the ground step gets their result, so a click that
        // an object took with 1 does not also walk.
        result = ProcessMouseTarget(result, pick);
        result = ProcessGroundClick(result);
        UpdateTargetMarker();
        if (result != 1 && InputLeftPressed() && windows) windows->SetFocus(nullptr);
    } else if (pick && result == 0) {
        ShowActorName(pick->objectId);
    }
    if (InputLeftPressed()) {
        // Sent after the object and ground steps, since both read m_skillTarget for this same
        // press.
        SendMsg(kInputModeMsgEndTargeting);
        // A press more than 5000 ms after the leave clears the flag. The ground step of this frame
        // has already run with the flag set, so the clearing press does not itself start a walk.
        if (m_leavePending && now - m_leaveTime > kInputLeaveClearTime) m_leavePending = 0;
        // Makes a button that stays down wait a full repeat interval, counted from the press,
        // before it walks again.
        m_lastMoveRequestTime = now;
    }
    if (m_statusInfo && InstanceCReplayMgr()->GetPlayState() != CReplayMgr::STATE_PAUSED)
        ShowStatusIconTooltip(g_mouse.GetXPos(), g_mouse.GetYPos());
    if (result == 0) {
        if (m_skillTarget.useKind != 0) {
            // Reached only with the mouse free: 10 while a skill is aimed, 13 over a blocked cell,
            // otherwise 0. With the right button held and no skill aimed, the cursor is left as it
            // is.
            SetCursorType(10);
        } else if (!InputRightHeld()) {
            int32_t x = 0, y = 0;
            SetCursorType(GetMouseCell(x, y) && IsBlockedCell(x, y) ? 13 : 0);
        }
    }
    // Saved last, because the object steps compare against the position of the frame before. Saved
    // earlier, they would see no movement.
    m_lastMouseX = g_mouse.GetXPos();
    m_lastMouseY = g_mouse.GetYPos();
}

// Looks first at an interaction already running, then at the target or player remembered from an
// earlier frame, and last at the object now under the pointer. The remembered ids are used only
// while no continuous attack runs.
int32_t CGameMode::ProcessMouseTarget(int32_t result, const ActorPickEntry* pick) {
    if (pick && InputLeftPressed()) {
        // The bot report picks characters while its pick mode is on.
        if (UIMacroReporterWnd* reporter = playerinput::PickingReporter(0)) {
            reporter->AddUserFromPick(pick->objectId);
            // -1 is neither 0 nor 2, so the ground step does not cast or walk with the press that
            // picked a character.
            return -1;
        }
    }
    if (InputWindowOpen(playerinput::kCollectionWnd)) return result;
    if (m_world) m_world->PruneTargetIds();
    // Kind 1 is cast on a cell by ProcessGroundClick, so objects under the pointer are passed
    // over.
    if (m_skillTarget.useKind == 1) return result;
    const bool moved = g_mouse.GetXPos() != m_lastMouseX || g_mouse.GetYPos() != m_lastMouseY;
    if (m_actorInteraction) {
        SetCursorType(5);
        if (m_continuousAttack == 0) {
            // After a single attack the held button keeps the result at 1, which stops the ground
            // step from walking. The interaction ends once the button is no longer held and
            // nothing is picked or remembered.
            if (InputLeftHeld()) return 1;
            if (!pick && m_hoveredTargetId == 0 && m_hoveredActorId == 0) m_actorInteraction = 0;
        } else {
            // During a continuous attack a press sends the interaction message with 0. Without
            // one, the pointer is free to look at other objects.
            if (InputLeftPressed()) {
                SendMsg(kInputModeMsgInteraction, 0);
            } else {
                SetCursorType(0);
                if (!pick) return result;
                result = 0;
            }
        }
    }
    if (!m_actorInteraction && !pick) {
        // With nothing picked, the remembered ids are dropped only if the pointer moved, no button
        // was pressed and no continuous attack runs. A still pointer keeps them.
        if (m_continuousAttack == 1 || InputLeftPressed() || !moved) return result;
        m_hoveredActorId = 0;
        m_hoveredTargetId = 0;
        return result;
    }
    if (m_continuousAttack == 0) {
        // A remembered target outranks a remembered player and the fresh pick. Two picks go before
        // it: a pet frees the mouse for the ground, and a companion is handled as a new pick.
        if (m_hoveredTargetId != 0) {
            if (pick && pick->pickCategory == playerinput::kPickPet) {
                SetCursorType(0);
                return 0;
            }
            if (pick && pick->pickCategory == playerinput::kPickCompanion) {
                SetCursorType(0);
                ShowActorName(pick->objectId);
                return ProcessPick(pick, result);
            }
            CGameActor* actor = m_world ? m_world->GetGameActorByAID(m_hoveredTargetId) : nullptr;
            if (!actor) {
                // The actor has left the world, so its id is forgotten and a later frame can
                // choose afresh.
                m_hoveredTargetId = 0;
                return result;
            }
            ProcessAttackTarget(result, pick, actor);
            return result;
        }
        if (m_hoveredActorId != 0) {
            CGameActor* actor = m_world ? m_world->GetGameActorByAID(m_hoveredActorId) : nullptr;
            if (!actor) {
                m_hoveredActorId = 0;
                return result;
            }
            ProcessPlayerTarget(result, pick, actor);
            return result;
        }
    }
    if (pick && result == 0) {
        ShowActorName(pick->objectId);
        result = ProcessPick(pick, 0);
    }
    return result;
}

// Works in two steps: the hover step sets the cursor and result and remembers the actor for later
// frames, and the click step acts. Without a press it returns after the first.
int32_t CGameMode::ProcessPick(const ActorPickEntry* pick, int32_t result) {
    if (!pick) return result;
    CPlayer* player = InputPlayerOf(*this);
    const bool own = player && static_cast<int32_t>(pick->objectId) == player->GetAID();
    CGameActor* actor = m_world ? m_world->GetGameActorByAID(pick->objectId) : nullptr;
    // The player's own character is taken from the world directly and skips the hover step.
    if (own) actor = player;
    const bool aim = playerinput::SkillAim(*this);
    const int32_t cls = pick->classValue;
    const bool monster = pick->pickCategory == playerinput::kPickActor && CGameActor::IsMonsterJob(cls);
    const bool pc = pick->pickCategory == playerinput::kPickActor && CClientData::IsPlayerJob(cls);
    // Hover step.
    if (!own) {
        switch (pick->pickCategory) {
        case playerinput::kPickActor:
            if (cls == playerinput::kWarpPortalClass) {
                SetCursorType(7);
                // The ground step accepts 2, so a click on a warp portal walks to the cell under
                // the pointer.
                result = 2;
            } else if (InputIsNpcPick(*pick)) {
                SetCursorType(1);
                // With the left button held the result is 2, so a walk under way carries on across
                // the NPC; with 1 the ground step would stop it. Monsters, items and ground skill
                // objects below follow the same rule.
                result = InputLeftHeld() ? 2 : 1;
            } else if (monster) {
                const bool hostile = playerinput::MonsterHostile(*this, actor);
                // After an attack start m_moveRepeat is 0 until the release, and the cursor is
                // left alone meanwhile.
                if (m_moveRepeat == 1) {
                    if (hostile) SetCursorType(aim ? 11 : (actor && actor->m_objectType == 7 ? 0 : 5));
                    else SetCursorType(aim ? 10 : 0);
                }
                if (InputRightPressed() && playerinput::AltHeld() && m_world) m_world->AddTargetId(pick->objectId);
                // Remembered only with the button up, so dragging a walk across a monster does not
                // choose it. From the next frame ProcessAttackTarget handles it.
                if (InputLeftUp() && !m_actorInteraction) m_hoveredTargetId = pick->objectId;
                result = (InputLeftHeld() || InputRightHeld()) ? 2 : 1;
            } else if (pc) {
                const bool hostile = playerinput::PlayerHostile(*this, pick, actor);
                // A live hostile player takes the mouse with 1. Others leave it at 0, so the
                // ground beneath them can still be clicked.
                if (hostile && InputAlive(actor)) {
                    SetCursorType(aim ? 11 : 5);
                    m_hoveredActorId = pick->objectId;
                    result = 1;
                } else {
                    SetCursorType(aim && InputAlive(actor) ? 10 : 0);
                    result = 0;
                    // A remembered target is kept in preference to a player who is not hostile.
                    if (InputLeftUp() && !m_actorInteraction && m_hoveredTargetId == 0) m_hoveredActorId = pick->objectId;
                }
            } else {
                result = 1;
            }
            break;
        case playerinput::kPickItem:
            SetCursorType(9);
            result = InputLeftHeld() ? 2 : 1;
            break;
        case playerinput::kPickGroundSkill:
            // A skill of kind 5 is aimed at these objects whatever their class; otherwise the list
            // for the kind of map decides the cursor.
            if (m_skillTarget.useKind == 5) SetCursorType(10);
            else if (playerinput::IsGuildWarMap(*this) ? InputListHas(kInputGuildWarAttackableObjects, cls) : InputListHas(kInputAttackableObjects, cls))
                SetCursorType(5);
            else
                SetCursorType(0);
            result = InputLeftHeld() ? 2 : 1;
            break;
        case playerinput::kPickPet:
            SetCursorType(0);
            // Returns before the click step, so a press on a pet goes through to the ground.
            return 0;
        case playerinput::kPickCompanion:
            if (!CClientData::IsHomunJob(cls)) {
                const CClientData* data = InstanceCClientData();
                bool hostile = playerinput::ShiftHeld();
                // For these skills SHIFT works the other way round: the companion is a target
                // without it and spared with it.
                if (aim && IsPlayerTargetSkill(m_skillTarget.skillId)) hostile = !playerinput::ShiftHeld();
                const bool pvp = m_world && (m_world->m_mapModeFlags[0] || playerinput::IsGuildWarMap(*this));
                if ((pvp || m_pkFlag) && !(data && data->IsMercId(static_cast<int32_t>(pick->objectId))))
                    hostile = true;
                // Comes last so that it overrides SHIFT, the map and m_pkFlag.
                if (playerinput::GuildWarOwnerSpares(*this, actor)) hostile = false;
                if (hostile && InputAlive(actor)) {
                    SetCursorType(aim ? 11 : 5);
                    m_hoveredActorId = pick->objectId;
                    result = 1;
                } else {
                    SetCursorType(aim && InputAlive(actor) ? 10 : 0);
                    result = 0;
                }
            } else {
                SetCursorType(0);
                result = 0;
                const CClientData* data = InstanceCClientData();
                const bool ownHomun = data && data->IsHomunId(static_cast<int32_t>(pick->objectId));
                const bool pvp = m_world && (m_world->m_mapModeFlags[0] || playerinput::IsGuildWarMap(*this));
                // SHIFT plays no part for a homunculus: it needs a player-fighting map or
                // m_pkFlag, and must be neither the player's own nor spared through its owner.
                const bool hostile =
                    (pvp || m_pkFlag) && !ownHomun && !playerinput::GuildWarOwnerSpares(*this, actor);
                // Skill 231 accepts any living homunculus, the player's own included.
                if ((m_skillTarget.skillId == kInputCompanionSkill231 || hostile) && InputAlive(actor)) {
                    SetCursorType((!pvp || ownHomun) ? 11 : 5);
                    m_hoveredTargetId = pick->objectId;
                    result = 1;
                }
            }
            break;
        default:
            break;
        }
    }
    // Click step.
    if (!InputLeftPressed() && !InputRightPressed()) return result;
    switch (pick->pickCategory) {
    case playerinput::kPickActor:
        if (cls == playerinput::kWarpPortalClass) break;
        if (InputIsNpcPick(*pick) && !own) {
            // Either button talks: with the left held the right press does.
            if (!player || (player->m_state != 0 && player->m_state != 6)) break;
            // The turn is sent before the talk request. If the actor is not found, only the turn
            // is left out.
            if (actor) {
                int32_t x = 0, y = 0;
                WorldToCell(actor->m_pos.x, actor->m_pos.z, x, y);
                player->SendMsg(nullptr, PLAYER_MSG_TURN_TO_CELL, x, y);
            }
            GameRequest(kInputNpcTalkRequest).U32(2, pick->objectId).U8(6, 1).Send();
            break;
        }
        if (pc || own) {
            const bool hostile = playerinput::DirectClickHostile(*this, *pick) && (own || InputAlive(actor));
            if (hostile && InputLeftPressed() && !own) {
                const int32_t skill = m_skillTarget.skillId;
                // A homunculus skill goes to the homunculus as a command and the player does not
                // attack. Without one that has an AI, the press goes on to the player's own
                // attack. The mercenary test below works the same way.
                if (CClientData::IsHomunSkill(skill) && playerinput::CompanionWithAi(*this, 0)) {
                    playerinput::CompanionWithAi(*this, 0)->SetAiCommand(
                        AI_COMMAND{7, 0, 0, m_skillTarget.level, skill, pick->objectId}, 0);
                    break;
                }
                if (CClientData::IsMercSkill(skill) && playerinput::CompanionWithAi(*this, 1)) {
                    playerinput::CompanionWithAi(*this, 1)->SetAiCommand(
                        AI_COMMAND{7, 0, 0, m_skillTarget.level, skill, pick->objectId}, 1);
                    break;
                }
            }
            // The player's own character can be clicked as a target only with a skill of kind 4.
            if (own && m_skillTarget.useKind != 4) break;
            if ((hostile || own) && InputLeftPressed()) {
                // Remembers the target as well as attacking it, so the following frames go through
                // ProcessAttackTarget.
                m_hoveredTargetId = pick->objectId;
                InputStartAttack(*this, pick->objectId);
            }
            break;
        }
        if (monster) {
            const bool hostile = playerinput::MonsterHostile(*this, actor) && InputAlive(actor);
            // The companions are asked first; when one takes the command, the player does not
            // attack with the same press.
            if (playerinput::CompanionActorCommand(*this, pick->objectId, hostile)) break;
            if (InputLeftPressed() && hostile && !playerinput::AltHeld()) {
                m_hoveredTargetId = pick->objectId;
                InputStartAttack(*this, pick->objectId);
            }
        }
        break;
    case playerinput::kPickItem:
        // With a skill aimed, a click on an item picks nothing up.
        if (InputLeftPressed() && m_skillTarget.useKind == 0) InputSendToPlayer(*this, PLAYER_MSG_PICK_UP, pick->objectId);
        break;
    case playerinput::kPickGroundSkill: {
        if (!InputLeftPressed()) break;
        const int32_t aimed = m_skillTarget.skillId;
        if (InputListHas(kInputAttackableObjects, cls)) {
            // Skills 215 to 218 aimed leave these objects alone.
            if (aimed >= 215 && aimed <= 218) break;
            SendMsg(kInputModeMsgInteraction, 1);
            m_moveRepeat = 0;
            // CTRL or the option makes the attack go on; otherwise it is a single one.
            const bool once = !playerinput::CtrlHeld() && m_autoAttackNoCtrl == 0;
            InputSendToPlayer(*this, PLAYER_MSG_SKILL_OBJECT, pick->objectId, reinterpret_cast<intptr_t>(&m_skillTarget),
                         once ? 1 : 0);
            m_continuousAttack = once ? 0 : 1;
        } else if (m_skillTarget.useKind == 5) {
            InputSendToPlayer(*this, PLAYER_MSG_SKILL_OBJECT, pick->objectId, reinterpret_cast<intptr_t>(&m_skillTarget), 0);
        }
        break;
    }
    case playerinput::kPickCompanion: {
        if (!InputLeftPressed()) break;
        const CClientData* data = InstanceCClientData();
        const bool pvp = m_world && (m_world->m_mapModeFlags[0] || playerinput::IsGuildWarMap(*this));
        if (!CClientData::IsHomunJob(cls)) {
            SetCursorType(0);
            result = 0;
            bool hostile = playerinput::ShiftHeld();
            if (aim && IsPlayerTargetSkill(m_skillTarget.skillId)) hostile = !playerinput::ShiftHeld();
            // Beyond SHIFT, the entry's own mark, the map or m_pkFlag is enough. The player's own
            // mercenary still needs a skill of kind 4.
            hostile = hostile || pick->extra != 0 || pvp || m_pkFlag;
            const bool ownMerc = data && data->IsMercId(static_cast<int32_t>(pick->objectId));
            // Calls the attack directly, without InputStartAttack, so m_lastTargetId and the
            // marker that follows it are not set here.
            if (hostile && (!ownMerc || m_skillTarget.useKind == 4)) AttackOrCastOn(pick->objectId, 1);
        } else {
            SetCursorType(0);
            const bool ownHomun = data && data->IsHomunId(static_cast<int32_t>(pick->objectId));
            if (m_skillTarget.skillId == kInputCompanionSkill231 || ((pvp || m_pkFlag) && !ownHomun)) {
                if (pvp) SetCursorType(5);
                AttackOrCastOn(pick->objectId, 1);
                m_continuousAttack = 0;
                result = 0;
            }
        }
        break;
    }
    default:
        break;
    }
    return result;
}

// Handles a monster or other target remembered in m_hoveredTargetId. The actor must not be null.
// The result becomes 1 whatever is decided, so the ground step does not walk.
void CGameMode::ProcessAttackTarget(int32_t& result, const ActorPickEntry* /*pick*/, CGameActor* actor) {
    const bool shift = playerinput::ShiftHeld();
    bool hostile = !shift;
    if (playerinput::SkillAim(*this)) {
        SetCursorType(11);
        // Skills for player targets need SHIFT to work on this target; other skills, and plain
        // attacks, are held back by it.
        hostile = IsPlayerTargetSkill(m_skillTarget.skillId) ? shift : !shift;
    } else if (actor->m_objectType == 7) {
        SetCursorType(0);
    } else if (!playerinput::IsGuildWarMap(*this) && !playerinput::MapHasProperty(8)) {
        SetCursorType(5);
    } else {
        const CClientData* data = InstanceCClientData();
        // On a guild-war map, or one with property 8, members of the player's own guild are
        // spared.
        if (data && data->IsMyGuild(actor->GetGuildId())) {
            SetCursorType(0);
            hostile = false;
        }
    }
    result = 1;
    // Overrides the decisions above. Only the death check comes later.
    if (m_noShift) hostile = true;
    // A dead monster is no target: the hover step names it again on the next
    // frame, and a press then would attack the corpse.
    if (!InputAlive(actor)) hostile = false;
    const bool used = playerinput::CompanionActorCommand(*this, actor->GetAID(), hostile);
    const bool moved = g_mouse.GetXPos() != m_lastMouseX || g_mouse.GetYPos() != m_lastMouseY;
    if (!used && InputLeftPressed() && hostile && !playerinput::AltHeld()) {
        InputStartAttack(*this, m_hoveredTargetId);
    } else if (m_continuousAttack == 0 && g_mouse.GetLBtn() == CMouse::kReleased) {
        m_hoveredTargetId = 0;
    }
    // Moving away with the button up also forgets the target, so the next frame takes what is
    // under the pointer.
    if (m_continuousAttack == 0 && moved && InputLeftUp()) m_hoveredTargetId = 0;
    ShowActorName(m_hoveredTargetId);
    // Cleared after the name is shown, so a target that has just died still has its name shown in
    // this frame.
    if (actor->m_state == playerinput::kStateDead) m_hoveredTargetId = 0;
}

// Handles a player or companion remembered in m_hoveredActorId. The pick may be null, the actor
// may not. The result changes only for a live hostile actor; otherwise it stays as it came and the
// ground can take the click.
void CGameMode::ProcessPlayerTarget(int32_t& result, const ActorPickEntry* pick, CGameActor* actor) {
    const bool aim = playerinput::SkillAim(*this);
    const bool hostile = playerinput::PlayerHostile(*this, pick, actor);
    const bool alive = InputAlive(actor);
    if (hostile && alive) {
        SetCursorType(aim ? 11 : 5);
        result = 1;
    } else {
        SetCursorType(aim && alive ? 10 : 0);
    }
    const bool guildWar = playerinput::IsGuildWarMap(*this);
    const uint32_t id = static_cast<uint32_t>(actor->GetAID());
    const bool left = InputLeftPressed();
    const int32_t skill = m_skillTarget.skillId;
    const AI_COMMAND skillCommand{7, 0, 0, m_skillTarget.level, skill, id};
    // The homunculus: its selection, then a homunculus skill aimed at him.
    if ((hostile || guildWar) && alive && !aim) playerinput::CompanionActorSelect(*this, 0, id);
    // A homunculus skill ends the press here while a homunculus is present, even if none with an
    // AI takes the command, so the player does not attack in its place. The return also skips the
    // hover update at the end.
    if (left && CClientData::IsHomunSkill(skill) && playerinput::CompanionPresent(0)) {
        if (CGameActor* homun = playerinput::CompanionWithAi(*this, 0)) homun->SetAiCommand(skillCommand, 0);
        return;
    }
    // The mercenary, only at a foe or on a guild-war map.
    bool attack = true;
    if (hostile || guildWar) {
        if (alive && !aim) playerinput::CompanionActorSelect(*this, 1, id);
        if (hostile && playerinput::CompanionPresent(1)) {
            if (!left) {
                attack = false;
            } else if (CClientData::IsMercSkill(skill)) {
                if (CGameActor* merc = playerinput::CompanionWithAi(*this, 1)) merc->SetAiCommand(skillCommand, 1);
                return;
            }
        }
    }
    if (attack && left && hostile && alive && !playerinput::AltHeld()) {
        SendMsg(kInputModeMsgInteraction, 1);
        m_lastTargetId = static_cast<uint32_t>(actor->GetAID());
        m_moveRepeat = 0;
        if (!playerinput::IsGuildWarMap(*this) && (playerinput::CtrlHeld() || m_autoAttackNoCtrl != 0)) {
            AttackOrCastOn(static_cast<uint32_t>(actor->GetAID()), 0);
            // An aimed skill is cast without switching the continuous attack on.
            if (!aim) m_continuousAttack = 1;
        } else {
            AttackOrCastOn(static_cast<uint32_t>(actor->GetAID()), 1);
            m_continuousAttack = 0;
        }
    }
    // SHIFT with the right button starts following this actor. The id stored is the GID, which
    // UpdateTargetMarker looks up before it considers the last attacked target.
    if (InputRightPressed() && playerinput::ShiftHeld() && !IsOverweight90()) {
        SendMsg(kInputModeMsgInteraction, 1);
        g_traceTargetId = static_cast<uint32_t>(actor->m_gid);
        m_moveRepeat = 0;
    }
    const bool moved = g_mouse.GetXPos() != m_lastMouseX || g_mouse.GetYPos() != m_lastMouseY;
    if (!moved) {
        ShowActorName(m_hoveredActorId);
    } else {
        // A moved pointer forgets the actor, and the next frame picks again. A still one keeps him
        // even if he walks out from under it while an interaction runs.
        m_hoveredActorId = 0;
        ShowActorName(0);
    }
}

// Attacks or casts on an actor named by its id instead of by a pick. It still needs a left press
// in this frame, and the player's own id is accepted only with a skill of kind 4.
void CGameMode::ActOnActorId(uint32_t id) {
    if (m_inputLocked) return;
    const CClientData* data = InstanceCClientData();
    if (data && id == data->m_accountId && m_skillTarget.useKind != 4) return;
    // Without an aimed skill SHIFT alone makes the actor a target. With one, each test below can
    // only add hostility and none takes it away.
    bool hostile = playerinput::ShiftHeld();
    if (playerinput::SkillAim(*this)) {
        const int32_t skill = m_skillTarget.skillId;
        if (IsPlayerTargetSkill(skill)) hostile = true;
        if (IsOptionalPlayerTargetSkill(skill) && (m_noShift || playerinput::ShiftHeld())) hostile = true;
        CGameActor* actor = m_world ? m_world->GetGameActorByAID(id) : nullptr;
        const bool pvp = m_world && (m_world->m_mapModeFlags[0] || m_world->m_mapModeFlags[2]);
        // Party members are not made hostile by the map, though the tests before may already have
        // done so.
        if (pvp && !(data && data->IsPartyMember(static_cast<int32_t>(id), true))) hostile = true;
        // Needs the actor itself to read its guild: one that is not in the world is not made
        // hostile here, and neither are members of the player's own or an allied guild.
        if (playerinput::IsGuildWarMap(*this) && actor && !(data && data->IsMyGuild(actor->GetGuildId())) &&
            !g_guildInfo.IsAllyGuild(actor->GetGuildId()))
            hostile = true;
    }
    // The attack start also names the target the marker follows: without it
    // the marker would stay on the previous target.
    if (InputLeftPressed() && hostile && !playerinput::AltHeld()) InputStartAttack(*this, id);
}
