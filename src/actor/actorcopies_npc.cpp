// The hallucination of an actor that is no player character, and the plant
// figure: one sprite each, tinted by message, ending by themselves.
#include <algorithm>
#include <iterator>

#include "actor/actorcopies.h"
#include "actor/mercenarylooks.h"
#include "resource/sprres.h"

namespace {

constexpr int64_t kNpcCopyMsgTint = 0;
constexpr int64_t kNpcCopyMsgAlpha = 1;
constexpr int64_t kNpcCopyMsgValue = 2;
constexpr int64_t kNpcCopyMsgFreeze = 3;
constexpr uint32_t kNpcCopyTintAlpha = 180;
constexpr uint32_t kNpcCopySlowFade = 8u << 24;
constexpr int32_t kNpcHalluEffect = 793;
constexpr int32_t kNpcHalluEffectFrame = 110;
constexpr int32_t kNpcHalluFadeFrom = 106;
constexpr int32_t kPlantLifeFrames = 60;
constexpr uint32_t kNpcCopyHiddenBits = (1u << 1) | (1u << 2) | (1u << 6);
// "sprite\몬스터\blue_plant.act".
constexpr const char kBluePlantAct[] = "sprite\\\xB8\xF3\xBD\xBA\xC5\xCD\\blue_plant.act";
constexpr const char kBluePlantSpr[] = "sprite\\\xB8\xF3\xBD\xBA\xC5\xCD\\blue_plant.spr";

uint32_t NpcCopyTint(int64_t red, int64_t green, int64_t blue) {
    return kNpcCopyTintAlpha << 24 | (static_cast<uint32_t>(red) & 0xFF) << 16 |
           (static_cast<uint32_t>(green) & 0xFF) << 8 | (static_cast<uint32_t>(blue) & 0xFF);
}

}  // namespace

CHalluNPC::CHalluNPC(const CGameActor& source) {
    SetSex(source.GetSex());
    std::copy(std::begin(source.m_transformIds), std::end(source.m_transformIds), std::begin(m_transformIds));
    m_transformLevel = source.m_transformLevel;
    m_optionWord = source.m_optionWord;
    SetJob(source.GetJob());
    m_pos = source.m_pos;
    m_projectedScale = source.m_projectedScale;
    m_scale = source.m_scale;
    m_baseAction = source.m_baseAction;
    m_curAction = source.m_curAction;
    m_curMotion = source.m_curMotion;
    m_dirAngle = source.m_dirAngle;
    if (source.GetActRes()) SetActName(source.GetActName());
    if (const CSprRes* spr = source.GetSprRes()) SetSprName(spr->GetName());
    m_isVisible = source.m_isVisible;
    m_notHidden = source.m_notHidden;
    m_state = source.m_state;
    SetGuildId(source.GetGuildId());
    m_serverId = 0;
}

bool CHalluNPC::OnProcess() {
    ++m_counter;
    if ((m_color >> 24) < (m_fadeStep >> 24)) return false;
    if (m_counter == kNpcHalluEffectFrame) LaunchEffect(kNpcHalluEffect, C3dVector{}, 0.0f);
    if (m_counter >= kNpcHalluFadeFrom && m_counter % 4 == 0) m_color -= m_fadeStep;
    return true;
}

void CHalluNPC::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                        int64_t arg4) {
    switch (message) {
    case kNpcCopyMsgTint:
        m_color = NpcCopyTint(arg1, arg2, arg3);
        m_fadeStep = kNpcCopySlowFade;
        return;
    case kNpcCopyMsgAlpha:
        m_color &= (static_cast<uint32_t>(arg1) & 0xFF) << 24 | 0x00FFFFFFu;
        m_fadeStep = (static_cast<uint32_t>(arg2) & 0xFF) << 24;
        return;
    case kNpcCopyMsgValue:
        m_value = static_cast<int32_t>(arg1);
        return;
    case kNpcCopyMsgFreeze:
        m_motionFrozen = 1;
        return;
    default:
        CNpc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}

void CHalluNPC::Render(const C3dMatrix& viewMatrix) {
    if ((static_cast<uint32_t>(m_optionWord) & kNpcCopyHiddenBits) != 0 || !m_isVisible) {
        ProjectAnchor(viewMatrix);
        return;
    }
    const int32_t job = GetDisplayJob();
    if (mercenary::IsMercenaryLookJob(job)) {
        if ((m_color >> 24) == 0xFF) RenderShadow(viewMatrix, m_scale);
        RenderMercenary(viewMatrix, job);
        return;
    }
    if (m_state != 3 && m_state != 6) RenderShadow(viewMatrix, m_scale);
    RenderBody(viewMatrix, false);
}

CHalluPlant::CHalluPlant() {
    SetJob(kPlantJob);
    SetActName(kBluePlantAct);
    SetSprName(kBluePlantSpr);
    m_scale = 1.0f;
    m_curAction = 4;
}

bool CHalluPlant::OnProcess() { return ++m_counter <= kPlantLifeFrames; }

void CHalluPlant::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                          int64_t arg4) {
    switch (message) {
    case kNpcCopyMsgTint:
        m_color = NpcCopyTint(arg1, arg2, arg3);
        return;
    case kNpcCopyMsgAlpha:
        m_color &= (static_cast<uint32_t>(arg1) & 0xFF) << 24 | 0x00FFFFFFu;
        return;
    case kNpcCopyMsgFreeze:
        m_motionFrozen = 1;
        return;
    default:
        CNpc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}

void CHalluPlant::Render(const C3dMatrix& viewMatrix) { RenderBody(viewMatrix, false); }
