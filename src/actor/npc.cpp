/*
 * Feeds a player-like NPC's appearance into a character compositor and draws the actor through it.
 * Placement messages go first to the base actor, then their record's looks are copied to the
 * compositor, which an appearance message creates if there is none. Drawing hands the compositor
 * the current action and motion, then queues the primitives it returns.
 */
#include "actor/npc.h"

#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "actor/actormsgid.h"
#include "actor/actorrecords.h"
#include "clientdata/clientdata.h"
#include "ui/windows/characterrender.h"

CCharacterNpc::CCharacterNpc() = default;
// Defined here, where CCharacterRender is complete, because the header only forward-declares it
// and unique_ptr needs the full type to delete it.
CCharacterNpc::~CCharacterNpc() = default;

// Needs an existing compositor. Position, job, sex and head come from the actor, so the base class
// must handle the message first; the rest comes from the record.
void CCharacterNpc::SyncCompositor(const ActorLookFields& looks) {
    CCharacterRender& c = *m_compositor;
    c.m_x = m_pos.x;
    c.m_y = m_pos.y;
    c.m_z = m_pos.z;
    c.m_renderJob = m_job;
    c.m_sex = m_sex;
    c.m_hairStyle = m_head;
    c.m_bodyPalette = looks.bodyPalette;
    c.m_hairPalette = looks.headPalette;
    c.m_headgearBottom = looks.headgearBottom;
    c.m_headgearTop = looks.headgearTop;
    c.m_headgearMid = looks.headgearMid;
    c.SetRobe(looks.costume);
    c.m_bodyCostume = looks.bodyStyle;
}

void CCharacterNpc::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                            int64_t arg4) {
    switch (message) {
    case ACTOR_MSG_PLACE_STANDING:
    case ACTOR_MSG_APPEAR_STANDING: {
        // Calls CGameActor directly, bypassing CNpc's handling, so visibility and guild are set
        // below.
        CGameActor::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        const auto* record = reinterpret_cast<const ACTOR_ENTRY*>(static_cast<intptr_t>(arg1));
        if (!record) return;
        if (message == ACTOR_MSG_APPEAR_STANDING) {
            m_isVisible = CClientData::IsOrdinaryNpcJob(record->job) ? 1 : 0;
            SetGuildInfo(record->guildId, record->emblemVersion);
            // A repeated appearance refreshes visibility and guild but leaves an existing
            // compositor's looks alone.
            if (m_compositor) return;
            m_compositor = std::make_unique<CCharacterRender>(0, 0);
        }
        if (m_compositor) SyncCompositor(LookFieldsOf(*record));
        return;
    }
    case ACTOR_MSG_REPATH:
    case ACTOR_MSG_REPATH_123:
    case ACTOR_MSG_APPEAR_WALKING:
    case ACTOR_MSG_APPEAR_WALKING_122: {
        CGameActor::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        // Walking messages carry an ACTOR_MOVE_ENTRY, not an ACTOR_ENTRY, so the two groups cannot
        // share a cast.
        const auto* record = reinterpret_cast<const ACTOR_MOVE_ENTRY*>(static_cast<intptr_t>(arg1));
        if (!record) return;
        if (message == ACTOR_MSG_APPEAR_WALKING || message == ACTOR_MSG_APPEAR_WALKING_122) {
            if (m_compositor) return;
            m_compositor = std::make_unique<CCharacterRender>(0, 0);
        }
        if (m_compositor) SyncCompositor(LookFieldsOf(*record));
        return;
    }
    default:
        CNpc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}

void CCharacterNpc::Render(const C3dMatrix&) {
    if (!m_isVisible || !m_notHidden || !m_compositor) return;
    m_compositor->m_actionIndex = m_curAction;
    m_compositor->m_motionIndex = m_curMotion;
    std::vector<std::pair<uint32_t, RenderPrim*>> pairs;
    int32_t drawn = 0;
    m_compositor->RenderForActor(pairs, m_pickable != 0, drawn);
    const CCharacterRender::PickRect& r = m_compositor->m_pickRect;
    // Only a drawn result of 1 updates the pick box; otherwise just the screen anchor moves.
    if (drawn == 1) {
        PickBox box;
        InitPickBox(box, r.left, r.top, r.right, r.bottom, r.rhw);
        UpdatePickRect(box, m_compositor->m_screenX, m_compositor->m_screenY);
    } else {
        SetScreenAnchor(m_compositor->m_screenX, m_compositor->m_screenY);
    }
    if (!g_renderer) return;
    for (const auto& [flags, prim] : pairs) g_renderer->AddPrimitive(prim, flags);
}
