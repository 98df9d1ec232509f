// The hallucination of an actor that is no player character, and the plant
// figure: one sprite each, tinted by message, ending by themselves.
#include "actor/actorcopies.h"
#include "actor/actorcopybasics.h"
#include "actor/mercenarylooks.h"
#include "resource/sprres.h"

namespace {

constexpr int32_t kPlantLifeFrames = 60;
// "sprite\몬스터\blue_plant.act".
constexpr const char kBluePlantAct[] = "sprite\\\xB8\xF3\xBD\xBA\xC5\xCD\\blue_plant.act";
constexpr const char kBluePlantSpr[] = "sprite\\\xB8\xF3\xBD\xBA\xC5\xCD\\blue_plant.spr";

}  // namespace

CHalluNPC::CHalluNPC(const CGameActor& source) {
    actorcopy::TakeIdentity(source, *this);
    SetJob(source.GetJob());
    actorcopy::TakeStance(source, *this);
    // Names are taken over only for the resources the source has; without one, the copy keeps what
    // the calls above left.
    if (source.GetActRes()) SetActName(source.GetActName());
    if (const CSprRes* spr = source.GetSprRes()) SetSprName(spr->GetName());
    SetGuildId(source.GetGuildId());
    // Cleared after TakeIdentity, so the copy ends with 0 whatever that call stored.
    m_serverId = 0;
}

bool CHalluNPC::OnProcess() { return actorcopy::StepHallucination(*this, m_counter, m_fadeStep); }

void CHalluNPC::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                        int64_t arg4) {
    const auto tint = [this](int32_t red, int32_t green, int32_t blue) {
        m_color = actorcopy::TintColour(red, green, blue);
    };
    // False means the shared handler did not take the message, so it goes on to the ordinary
    // actor.
    if (!actorcopy::TakeFadingCopyMessage(*this, message, arg1, arg2, arg3, tint))
        CNpc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
}

void CHalluNPC::Render(const C3dMatrix& viewMatrix) {
    // A hidden copy draws nothing but still has its anchor projected on each call.
    if ((static_cast<uint32_t>(m_optionWord) & actorcopy::kHiddenOptionBits) != 0 || !m_isVisible) {
        ProjectAnchor(viewMatrix);
        return;
    }
    const int32_t job = GetDisplayJob();
    if (mercenary::IsMercenaryLookJob(job)) {
        // Only a fully opaque mercenary copy casts a shadow: at alpha 180 the top byte is 0xB4 and
        // the shadow is left out.
        if ((m_color >> 24) == 0xFF) RenderShadow(viewMatrix, m_scale);
        RenderMercenary(viewMatrix, job);
        return;
    }
    // Here the shadow does not depend on alpha, only on the state.
    if (m_state != 3 && m_state != 6) RenderShadow(viewMatrix, m_scale);
    // A monster's copy wears the monster disguise as the monster does.
    RenderBody(viewMatrix, IsMonsterJob(job));
}

CHalluPlant::CHalluPlant() {
    SetJob(kPlantJob);
    SetActName(kBluePlantAct);
    SetSprName(kBluePlantSpr);
    m_scale = 1.0f;
    m_curAction = 4;
}

// The counter is raised before the comparison, so starting from 0 the first 60 calls return true
// and the 61st returns false.
bool CHalluPlant::OnProcess() { return ++m_counter <= kPlantLifeFrames; }

void CHalluPlant::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3,
                          int64_t arg4) {
    switch (message) {
    case actorcopy::kMsgTint:
        m_color = actorcopy::TintColour(arg1, arg2, arg3);
        return;
    // Only the mask is used; the step in arg2 is ignored, since this figure ends by its frame
    // count and keeps no fade step.
    case actorcopy::kMsgAlpha:
        m_color = actorcopy::MaskAlpha(m_color, arg1);
        return;
    case actorcopy::kMsgFreeze:
        m_motionFrozen = 1;
        return;
    default:
        CNpc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}

void CHalluPlant::Render(const C3dMatrix& viewMatrix) { RenderBody(viewMatrix, IsMonsterJob(GetDisplayJob())); }
