// A player character's frame: the actor's own services, the HP gauge that
// follows it, the hit flash, its states, the sounds its motion names, the
// transformation bubble and the homunculus target mark.
#include <algorithm>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "actor/pctransformbubble.h"
#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/controls/uigage.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kPcHitFlashMs = 100;
constexpr uint32_t kPcHitFlashColour = 0xFFFF0000u;
constexpr int32_t kPcTransformBubbleKind = 44;
// Option bits that hide the bubble (hidden, cloaked, the special cloak).
constexpr uint32_t kPcBubbleHiddenBits = (1u << 1) | (1u << 2) | (1u << 6);

CGameMode* PcFrameGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

}  // namespace

void UpdatePcTransformBubble(CPc& pc, int32_t transformId) {
    // The bubble may have ended on its own: only a listed one is ours.
    const auto& attached = pc.GetAttachedObjects();
    if (pc.m_transformBubble && std::find(attached.begin(), attached.end(), pc.m_transformBubble) == attached.end())
        pc.m_transformBubble = nullptr;
    const bool wanted =
        transformId > 0 && (static_cast<uint32_t>(pc.m_optionWord) & kPcBubbleHiddenBits) == 0;
    if (wanted && !pc.m_transformBubble) {
        if (CGameMode* mode = PcFrameGameMode())
            pc.AttachDisplayObject(mode->CreateMsgEffect(kPcTransformBubbleKind, pc.m_pos, pc.m_serverId, 1), &pc.m_transformBubble);
    } else if (!wanted && pc.m_transformBubble) {
        pc.DetachDisplayObject(pc.m_transformBubble);
    }
}

bool CPc::OnProcess() {
    if (IsWorldPlayer()) FreezeByBodyState();
    RunFrameServices(false);
    if (m_pcGauge) {
        const UIWindowMgr* windows = InstanceUIWindowMgr();
        const int32_t screenHeight = windows ? windows->GetScreenHeight() : 480;
        const int32_t drop = screenHeight * 12 / 480;
        m_pcGauge->Move(m_screenAnchorX - 30,
                        m_screenAnchorY + static_cast<int32_t>(m_projectedScale * static_cast<float>(drop)));
    }
    if (m_overrideColorActive && platform::timeGetTime() - m_overrideTime >= kPcHitFlashMs) {
        m_overrideColor = kPcHitFlashColour;
        m_overrideColorActive = 0;
    }
    const bool stays = ProcessState();
    PlayMotionSounds();
    if (m_eventFlag) {
        if (!m_eventText.empty()) PlayActorSound(m_eventText.c_str());
        m_eventText.clear();
        m_eventFlag = 0;
    }
    UpdatePcTransformBubble(*this, GetTransformId());
    if (CGameMode* mode = PcFrameGameMode()) {
        const CWorld* world = mode->m_world;
        const bool target = mode->m_homunculusFlag != 0 && world && world->IsTargetId(static_cast<uint32_t>(m_serverId));
        SendMsg(this, target ? ACTOR_MSG_SHOW_MARKER_134 : ACTOR_MSG_HIDE_MARKER_135);
    }
    return stays;
}
