/*
 * Keeps one ground marker that is moved, coloured, shown and hidden by messages and animated by
 * the per-frame step. The motion comes from the time since construction, so showing the marker
 * again doesn't restart it. A delayed hide is a counter that the message sets and OnProcess runs
 * down.
 */
#include "actor/mousepointer.h"

#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/attr.h"

namespace {
// Frame delays count in ticks of 24 ms: a delay of 4 holds each motion for 96 ms.
constexpr float kTickMs = 24.0f;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
}  // namespace

CMousePointer::CMousePointer() {
    m_screenLayer = 1;
    m_isVisible = 0;
    m_motionStartTime = platform::timeGetTime();
    SetSprName("cursors.spr");
    SetActName("cursors.act");
    UpdateMotionSpeed(kMarkerAction, 0, 0);
}

bool CMousePointer::OnProcess() {
    m_curAction = m_baseAction;
    const int32_t count = m_actRes ? m_actRes->GetMotionCount(static_cast<uint32_t>(std::max(0, m_curAction))) : 1;
    const float ticks = static_cast<float>(platform::timeGetTime() - m_motionStartTime) / kTickMs;
    const float frames = m_frameDelay > 0.0f ? ticks / m_frameDelay : 0.0f;
    m_curMotion = std::max(0, TruncToInt32(frames)) % count;
    if (m_framesLeft != 0) {
        // A count of 3 hides the marker on the third update.
        if (m_framesLeft == 1) m_isVisible = 0;
        --m_framesLeft;
    }
    return true;
}

void CMousePointer::SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t arg2, int64_t, int64_t) {
    if (message == MSG_SHOW_AT) {
        const auto* point = reinterpret_cast<const float*>(static_cast<intptr_t>(arg1));
        if (!point) return;
        m_pos.x = point[0];
        m_pos.z = point[1];
        CModeMgr* modes = InstanceCModeMgr();
        CGameMode* game = modes ? modes->GetGameMode() : nullptr;
        const C3dAttr* attr = game && game->m_world ? game->m_world->m_attr : nullptr;
        m_pos.y = attr ? attr->GetHeight(m_pos.x, m_pos.z) : 0.0f;
        m_isVisible = 1;
        // Drops a countdown left from an earlier hide, which would otherwise hide the marker at
        // its new place.
        m_framesLeft = 0;
        m_color = arg2 != 0 ? kRed : kWhite;
    } else if (message == MSG_HIDE) {
        if (arg1 != 0)
            m_framesLeft = static_cast<int32_t>(arg1);
        else
            m_isVisible = 0;
    }
}
