// Ground clicks of the input pass: the cell under the pointer, the cell
// skill, companion moves, and walking or turning toward the clicked cell;
// and the marker that follows the target of the last attack.
#include "3dlib/geometry.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dlib/worldtree.h"
#include "actor/gameactor.h"
#include "actor/mousepointer.h"
#include "actor/playermsgid.h"
#include "base/mouse.h"
#include "gamemode/cellhighlights.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gametrace.h"
#include "gamemode/playerinput.h"
#include "gamemode/screencell.h"
#include "platform/clock.h"
#include "resource/attr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimacroreporterwnd.h"
#include "ui/windows/uimerchantshopmakewnd.h"

namespace {

constexpr int32_t kGroundModeMsgShowMarker = 4;
constexpr int32_t kGroundModeMsgHideMarker = 5;
constexpr int32_t kGroundStateSeated = 6;
// Colours of the cell information display.
constexpr uint32_t kGroundCellOutsideColour = 0xFEFF0000u;
constexpr uint32_t kGroundCellType5Colour = 0xFEFFFF00u;
constexpr uint32_t kGroundCellFreeColour = 0x6600FFAAu;
constexpr int32_t kGroundOptionBit2 = 0x4;
constexpr uint32_t kGroundReportAreaColour = 0x660000FFu;
constexpr uint32_t kGroundShopCellColour = 0x66FF0000u;

// A shop set-up choosing its cell, or holding the one chosen.
UIMerchantShopMakeWnd* PlacingShop() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return nullptr;
    // Vending is looked at before buying. An open set-up that is neither choosing a cell nor
    // holding one is passed over.
    for (int32_t id : {UIMerchantShopMakeWnd::kVendingId, UIMerchantShopMakeWnd::kBuyingId})
        if (auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(windows->GetWindow(id));
            setUp && (setUp->IsInPlaceMode() || setUp->HasPlaceCell()))
            return setUp;
    return nullptr;
}

}  // namespace

// ProcessGroundClick empties and refills this list on each call, so a cell added elsewhere lasts
// no longer than its next run.
std::vector<CellHighlight> g_cellHighlights;

// Turns the screen point into a ray from the eye, lets the world tree narrow it to the nodes it
// meets, then tests the cells of those nodes and keeps the nearest hit. cellX and cellY are
// written only when it returns true.
bool CellAtScreenPoint(const CGameMode& game, float screenX, float screenY, int32_t& cellX, int32_t& cellY) {
    if (!g_renderer || !game.m_view || !game.m_world) return false;
    C3dRay ray;
    g_renderer->ScreenToRay(screenX, screenY, game.m_view->m_eye, game.m_view->m_inverseMatrix, &ray);
    CWorldRayQuery query;
    query.Run(ray.origin, ray.direction, game.m_world->m_rootNode);
    float best = CWorldRayQuery::kNoLimit;
    int32_t bestX = 0, bestY = 0;
    for (const CWorldTreeNode* node : query.result) {
        // A node's own ground attributes go before the world's shared ones; with neither, the node
        // is skipped.
        const C3dAttr* attr = node->attr ? node->attr : game.m_world->m_attr;
        if (!attr) continue;
        // The bounds are inclusive, x from [0] to [2] and y from [1] to [3]: {4, 10, 5, 11} tests
        // four cells.
        for (int32_t y = node->attrCells[1]; y <= node->attrCells[3]; ++y)
            for (int32_t x = node->attrCells[0]; x <= node->attrCells[2]; ++x) {
                const float t = attr->IntersectRay(ray, x, y);
                // The ground answers 0 for a cell outside its grid and a
                // negative distance for a hit behind the eye: taken as the
                // nearest, either would pick a cell the pointer is not over.
                if (t > 0.0f && t < best) {
                    best = t;
                    bestX = x;
                    bestY = y;
                }
            }
    }
    // best still at its starting limit means that no cell was hit.
    if (best >= CWorldRayQuery::kNoLimit) return false;
    cellX = bestX;
    cellY = bestY;
    return true;
}

bool CGameMode::GetMouseCell(int32_t& cellX, int32_t& cellY) const {
    return CellAtScreenPoint(*this, static_cast<float>(g_mouse.GetXPos()), static_cast<float>(g_mouse.GetYPos()), cellX,
                             cellY);
}

// Takes the result left by the windows and the object step. 0 and 2 leave the click open to the
// ground; another value stops casting and walking. It comes back unchanged unless a ground skill
// is cast, which makes it 1.
int32_t CGameMode::ProcessGroundClick(int32_t result) {
    g_cellHighlights.clear();
    if (UIMacroReporterWnd* reporter = playerinput::PickingReporter(1)) {
        // The bot report's area: the cells around the pointer, reported by a
        // right press that goes no further.
        int32_t x = 0, y = 0;
        if (GetMouseCell(x, y)) {
            const int32_t r = reporter->GetRadius();
            // Marks a square of 2r + 1 cells a side: a radius of 2 gives 25 cells, from x - 2 to x
            // + 2.
            for (int32_t j = -r; j <= r; ++j)
                for (int32_t i = -r; i <= r; ++i) g_cellHighlights.push_back({x + i, y + j, kGroundReportAreaColour});
            if (playerinput::ButtonPressed(g_mouse.GetRBtn())) {
                reporter->SendAreaReport(x, y, r);
                return result;
            }
        }
    }
    bool choosingShopCell = false;
    if (UIMerchantShopMakeWnd* setUp = PlacingShop()) {
        choosingShopCell = setUp->IsInPlaceMode();
        // The shop's cell: the one under the pointer while choosing (a click
        // asks to confirm it; only Yes keeps the click from the ground), else
        // the one chosen.
        int32_t x = 0, y = 0;
        if (!setUp->IsInPlaceMode()) {
            const auto [cellX, cellY] = setUp->GetPlaceCell();
            g_cellHighlights.push_back({cellX, cellY, kGroundShopCellColour});
        } else if (GetMouseCell(x, y)) {
            g_cellHighlights.push_back({x, y, kGroundShopCellColour});
            if (playerinput::ButtonPressed(g_mouse.GetLBtn()) &&
                setUp->ChoosePlaceCell(static_cast<int16_t>(x), static_cast<int16_t>(y)))
                return result;
        }
    }
    const int32_t kind = m_skillTarget.useKind;
    // With a skill of these use kinds aimed, a click neither walks nor turns the player.
    if (kind == 2 || kind == 3 || kind == 4) return result;
    int32_t x = 0, y = 0;
    if (!GetMouseCell(x, y)) return result;
    if (playerinput::CompanionGroundCommand(*this, x, y)) return result;
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    const int32_t left = g_mouse.GetLBtn();
    // Setting the result to 1 makes the check below return, so the press that casts on the cell
    // does not also walk there.
    if (kind == 1 && playerinput::ButtonPressed(left) && (result == 0 || result == 2)) {
        result = 1;
        if (player) {
            player->SendMsg(nullptr, PLAYER_MSG_SKILL_ON_GROUND, m_skillTarget.skillId, x, y);
            player->SendMsg(nullptr, PLAYER_MSG_SKILL_LEVEL, m_skillTarget.level);
        }
    }
    if (playerinput::CtrlHeld() || m_leavePending || (result != 0 && result != 2) || (m_drag && m_drag->kind != 0))
        return result;
    if (m_cellInfoOn) {
        m_cellInfoX = x;
        m_cellInfoY = y;
        const CAttrCell* cell = m_world && m_world->m_attr ? m_world->m_attr->GetCell(x, y) : nullptr;
        // A cell that cannot be read counts as type 1 and gets the same colour and warning.
        const int32_t type = cell ? cell->type : 1;
        m_cellInfoColor = type == 1 ? kGroundCellOutsideColour : type == 5 ? kGroundCellType5Colour : kGroundCellFreeColour;
        m_cellInfoWarning = type == 1 || type == 5 || choosingShopCell;
    }
    const uint32_t now = platform::timeGetTime();
    if (player && player->m_order == CPlayer::ORDER_NONE && left == CMouse::kHeld) {
        // A held button walks on only after the repeat interval and while m_moveRepeat is 1.
        // Starting an attack sets that to 0 and the release sets it back, so holding the button
        // after an attack click does not become a walk.
        if (now - m_lastMoveRequestTime <= playerinput::kMoveRepeatInterval || m_moveRepeat != 1) return result;
    } else if (left != CMouse::kPressed || g_mouse.GetRBtn() == CMouse::kHeld) {
        return result;
    }
    // The window manager hears of the click (the navigation window shrinks
    // when its box asks for it).
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) windows->SendNaviRefresh();
    // Stamped before the cell is checked, so a held button over an unreachable cell also waits a
    // full interval before the next try.
    m_lastMoveRequestTime = now;
    if (!player) return result;
    const bool chatRoom = windows && windows->GetWindow(playerinput::kChatRoomWnd);
    // With SHIFT, in a chat room or seated, the click only turns the player toward the cell.
    if (playerinput::ShiftHeld() || chatRoom || player->m_state == kGroundStateSeated) {
        player->SendMsg(nullptr, PLAYER_MSG_TURN_TO_CELL, x, y);
        return result;
    }
    // The line is searched only when the cell itself is refused. If both fail, nothing is sent and
    // an open menu stays.
    if (!CanMoveTo(x, y) && !FindReachableCellOnLine(x, y)) return result;
    if (windows && windows->GetWindow(playerinput::kMenuWnd)) windows->DeleteWindow(playerinput::kMenuWnd);
    player->SendMsg(nullptr, PLAYER_MSG_WALK_TO_CELL, x, y);
    return result;
}

// Follows the traced actor if there is one, else the last attacked actor while an interaction is
// on. When the actor cannot be found, it returns without a message and the marker stays as it was.
void CGameMode::UpdateTargetMarker() {
    if (!m_world) return;
    const auto visibleActor = [](const CGameActor& actor) {
        return actor.m_isVisible == 1 && actor.m_notHidden == 1 && (actor.m_optionWord & kGroundOptionBit2) == 0;
    };
    CGameActor* actor = nullptr;
    if (g_traceTargetId != 0) {
        // The trace id is a GID, as ProcessPlayerTarget stores it, while m_lastTargetId is looked
        // up as an AID; the two lookups cannot be swapped.
        actor = m_world->GetPcByGID(g_traceTargetId);
        if (!actor) return;
        if (visibleActor(*actor)) ShowTargetName(*actor);
    } else {
        if (!m_actorInteraction) {
            SendMsg(kGroundModeMsgHideMarker);
            return;
        }
        actor = m_world->GetGameActorByAID(m_lastTargetId);
        if (!actor) return;
        if (actor->m_objectType == 0 && visibleActor(*actor)) {
            m_balloonFlags[1] = 0;
            ShowTargetName(*actor);
        }
    }
    const bool visible = visibleActor(*actor);
    // A warp portal gets neither message.
    if (actor->GetDisplayJob() == playerinput::kWarpPortalClass) return;
    // Actors of object type 0 must be visible to be marked; other types are marked regardless. The
    // position loses its fraction, so 12.9 is sent as 12.
    if (actor->m_objectType != 0 || visible)
        SendMsg(kGroundModeMsgShowMarker, static_cast<int32_t>(actor->m_pos.x), static_cast<int32_t>(actor->m_pos.z));
    else
        SendMsg(kGroundModeMsgHideMarker);
}
